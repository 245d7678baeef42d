// velmira-cli update: a release made with keygen and sign, served on loopback, checked and
// installed; refusals give a non-zero status; the offline update from a file.
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "cli.h"
#include "shell/blokada.h"
#include "pakiety.h"
#include "serwer_http.h"
#include "testhome.h"

using namespace velmira::test;

namespace {

// velmira-cli run while this process keeps serving HTTP (the server lives in this thread).
WynikCli cli(const QStringList& args, const QString& serwer = {}, const QByteArray& klucz = {},
             QProcessEnvironment env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    // An empty serwer or klucz leaves the variable as env holds it, so a call with the defaults
    // passes on whatever this process inherited. The default env is evaluated at each call and
    // therefore sees earlier qputenv changes.
    if (!serwer.isEmpty()) env.insert(QStringLiteral("VELMIRA_SERWER_AKTUALIZACJI"), serwer);
    if (!klucz.isEmpty()) env.insert(QStringLiteral("VELMIRA_KLUCZ_AKTUALIZACJI"), QString::fromLatin1(klucz));
    p.setProcessEnvironment(env);
    p.start(katalogBin() + QStringLiteral("velmira-cli"), args);
    WynikCli w;
    QElapsedTimer t;
    t.start();
    // Waits in short slices: processEvents lets the server answer, then waitForFinished lets the
    // child's state advance. One long waitForFinished would stall the thread the child is waiting
    // on for its reply, until the time limit.
    while (p.state() != QProcess::NotRunning && t.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        p.waitForFinished(10);
    }
    // Past 60 seconds the child is killed and reaped, so that p is not destroyed while running.
    // Its output is dropped and the caller gets w as it was constructed.
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
        return w;
    }
    // A crash becomes -2, which cannot be mistaken for the 0 and 1 the tests expect.
    w.kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    w.out = p.readAllStandardOutput();
    w.err = p.readAllStandardError();
    return w;
}

// A release folder signed by velmira-cli and published on the server; the public key it printed.
struct Wydanie {
    QTemporaryDir katalog;
    // Kept apart from katalog because przygotuj publishes each file it finds there; a secret key
    // stored beside the packages would be served too.
    QTemporaryDir klucze;
    SerwerHttp serwer;
    QByteArray publiczny;

    // The order matters: the packages and the version file must be in place before sign runs, and
    // publishing comes after it, because signing rewrites velmira_version.conf and adds
    // velmira_version.conf.sig. False means that keygen, sign or the server's start failed.
    bool przygotuj(const QByteArray& plikWersji, const QVector<QPair<QString, QByteArray>>& pakiety) {
        const WynikCli k = cli({QStringLiteral("update"), QStringLiteral("keygen"), klucze.filePath("tajny.key")});
        if (k.kod != 0) return false;
        // The public key is the last line printed. Without trimmed() the final newline would leave
        // an empty last element after split.
        publiczny = k.out.trimmed().split('\n').last();
        for (const auto& p : pakiety) zapiszPlik(katalog.filePath(p.first), p.second);
        zapiszPlik(katalog.filePath("velmira_version.conf"), plikWersji);
        const WynikCli s = cli({QStringLiteral("update"), QStringLiteral("sign"), QStringLiteral("--key"),
                                klucze.filePath("tajny.key"), katalog.path()});
        if (s.kod != 0) return false;
        // The folder is listed only now, so the signature file is picked up without being named
        // here. The server holds copies of the contents: a test can replace one there and leave
        // the folder as signed.
        for (const QString& n : QDir(katalog.path()).entryList(QDir::Files))
            serwer.ustaw("/download/velmira_update/" + n.toUtf8(), czytajPlik(katalog.filePath(n)));
        return serwer.uruchom();
    }
};

const QByteArray WERSJE =
    "wersje\n"
    "program:2.2.1.2;rodzaj:0;pakiet:velmira.zlb;strona:;katalog:;\n"
    "narzedzie:1.0.0.1;rodzaj:1;pakiet:n.zlb;strona:;katalog:dodatki;\n";

}  // namespace

// The slots share no members: releases, keys and home folders are locals, so a slot can be run
// alone. What they do share is the process environment, which programUruchomiony changes for its
// own duration.
class TestUpdateCli : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keygenPodpisSprawdzenieInstalacja() {
        Wydanie w;
        QVERIFY(w.przygotuj(WERSJE, {{QStringLiteral("velmira.zlb"), archiwumZlb({{"velmira", "program"}})},
                                     {QStringLiteral("n.zlb"), archiwumZlb({{"n.txt", "narzędzie"}})}}));
        QCOMPARE(w.publiczny.size(), 64);
        QCOMPARE(czytajPlik(w.klucze.filePath("tajny.key")).trimmed().size(), 128);
        // WERSJE ends this line after "katalog:dodatki;", so the sha256 field can only have been
        // added by sign. It ties the package's contents to the signed file.
        QVERIFY(
            czytajPlik(w.katalog.filePath("velmira_version.conf")).contains("n.zlb;strona:;katalog:dodatki;sha256:"));
        QCOMPARE(czytajPlik(w.katalog.filePath("velmira_version.conf.sig")).trimmed().size(), 128);

        TestHome dom;
        const QStringList home = {QStringLiteral("--home"), dom.katalog(), QStringLiteral("update")};
        // Nothing is recorded in this home yet, so narzedzie is shown as 0.0.0.0. The status is 0
        // even with something newer on offer: it tells that the check could be made, not what it
        // found.
        WynikCli r = cli(home + QStringList{QStringLiteral("check")}, w.serwer.adres(), w.publiczny);
        QCOMPARE(r.kod, 0);
        QCOMPARE(r.out, QByteArray("program\t2.2.1.2\t2.2.1.2\taktualny\n"
                                   "narzedzie\t0.0.0.0\t1.0.0.1\tnowszy\n"));

        r = cli(home + QStringList{QStringLiteral("install")}, w.serwer.adres(), w.publiczny);
        QCOMPARE(r.kod, 0);
        QCOMPARE(r.out, QByteArray("zainstalowano: narzedzie\n"));
        QCOMPARE(czytajPlik(dom.sciezka(QStringLiteral("dodatki/n.txt"))), QByteArray("narzędzie"));

        r = cli(home + QStringList{QStringLiteral("check")}, w.serwer.adres(), w.publiczny);
        QCOMPARE(r.out, QByteArray("program\t2.2.1.2\t2.2.1.2\taktualny\n"
                                   "narzedzie\t1.0.0.1\t1.0.0.1\taktualny\n"));
        // Having nothing to install is a success, not a refusal.
        r = cli(home + QStringList{QStringLiteral("install")}, w.serwer.adres(), w.publiczny);
        QCOMPARE(r.kod, 0);
        QCOMPARE(r.out, QByteArray("Brak nowszych składników.\n"));
    }

    // Versions are compared as numbers a*1000 + b*100 + c*10 + d, whatever the number of
    // digits of their parts: installed (velmira.ini) against offered, and the verdict.
    void werdyktWersji() {
        struct Przypadek {
            const char* nazwa;
            const char* zainstalowana;
            const char* dostepna;
            const char* wiersz;  // what update check prints
        };
        const Przypadek przypadki[] = {
            {"a", "0.9.9.9", "1.0.0.0", "a\t0.9.9.9\t1.0.0.0\tnowszy\n"},
            {"b", "2.2.1.9", "2.2.1.10", "b\t2.2.1.9\t2.2.2.0\tnowszy\n"},
            {"c", "9.9.9.9", "10.0.0.0", "c\t9.9.9.9\t10.0.0.0\tnowszy\n"},
            {"d", "1.0.0.0", "0.9.9.9", "d\t1.0.0.0\t0.9.9.9\taktualny\n"},
            {"e", "2.2.1.10", "2.2.1.9", "e\t2.2.2.0\t2.2.1.9\taktualny\n"},
            {"f", "2.2.0.12", "2.2.1.2", "f\t2.2.1.2\t2.2.1.2\taktualny\n"},
            {"g", "2.2.1.2", "2.2.0.12", "g\t2.2.1.2\t2.2.1.2\taktualny\n"},
        };
        QByteArray wersje = "wersje\n";
        QByteArray ini;
        QByteArray oczekiwane;
        QVector<QPair<QString, QByteArray>> pakiety;
        // One pass builds the offer, the installed state and the expected output, so the expected
        // lines follow the order of the version file. The names must stay unique, as each is also
        // an ini section and a package file name.
        for (const Przypadek& p : przypadki) {
            wersje += QByteArray(p.nazwa) + ":" + p.dostepna + ";rodzaj:1;pakiet:" + p.nazwa +
                      ".zlb;strona:;katalog:dodatki;\n";
            ini += QByteArray("[") + p.nazwa + "]\r\nwersja=" + p.zainstalowana + "\r\n";
            oczekiwane += p.wiersz;
            pakiety << qMakePair(QString::fromLatin1(p.nazwa) + QStringLiteral(".zlb"),
                                 archiwumZlb({{QByteArray(p.nazwa) + ".txt", "x"}}));
        }
        Wydanie w;
        QVERIFY(w.przygotuj(wersje, pakiety));
        TestHome dom;
        QVERIFY(zapiszPlik(dom.sciezka(QStringLiteral("velmira.ini")), ini));
        const WynikCli r =
            cli({QStringLiteral("--home"), dom.katalog(), QStringLiteral("update"), QStringLiteral("check")},
                w.serwer.adres(), w.publiczny);
        QCOMPARE(r.kod, 0);
        // Comparing the whole output also catches a missing, extra or reordered line.
        QCOMPARE(r.out, oczekiwane);
    }

    void odmowy() {
        Wydanie w;
        QVERIFY(w.przygotuj(WERSJE, {{QStringLiteral("velmira.zlb"), archiwumZlb({{"velmira", "program"}})},
                                     {QStringLiteral("n.zlb"), archiwumZlb({{"n.txt", "narzędzie"}})}}));
        TestHome dom;
        const QStringList home = {QStringLiteral("--home"), dom.katalog(), QStringLiteral("update")};

        // A package changed after signing.
        w.serwer.ustaw("/download/velmira_update/n.zlb", archiwumZlb({{"n.txt", "podmienione"}}));
        // Only the served copy of n.zlb has changed. The version file and its signature are still
        // intact, so the refusal has to come from comparing the package with its signed
        // description.
        WynikCli r = cli(home + QStringList{QStringLiteral("install")}, w.serwer.adres(), w.publiczny);
        QCOMPARE(r.kod, 1);
        QVERIFY2(r.out.contains("odrzucono: narzedzie: Pakiet n.zlb różni się od opisanego w podpisanym pliku wersji"),
                 r.out.constData());
        // The refused package leaves no trace: even its target folder is not created.
        QVERIFY(!QFileInfo::exists(dom.sciezka(QStringLiteral("dodatki"))));

        // Another key: the version file is refused.
        r = cli(home + QStringList{QStringLiteral("check")}, w.serwer.adres(), QByteArray(64, 'a'));
        // The key used has 64 characters, the length keygen prints, so it is wrong only in its
        // value. This refusal is reported on standard output.
        QCOMPARE(r.kod, 1);
        QCOMPARE(r.out, QByteArray("Aktualizacje programu nie zostaną zainstalowane: plik wersji nie ma "
                                   "prawidłowego podpisu (mógł zostać zmieniony albo pochodzi z niezaufanego "
                                   "źródła).\n"));

        // No server.
        QTcpServer zamkniety;
        // Port 0 lets the system pick a free port. Once the socket is closed, that port should
        // have no listener, so the connection fails.
        QVERIFY(zamkniety.listen(QHostAddress::LocalHost, 0));
        // The port has to be read before close(), since a server that is not listening reports 0.
        const QString adres = QStringLiteral("http://127.0.0.1:%1").arg(zamkniety.serverPort());
        zamkniety.close();
        r = cli(home + QStringList{QStringLiteral("check")}, adres, w.publiczny);
        QCOMPARE(r.kod, 1);
        QCOMPARE(r.out, QByteArray("Nie można sprawdzić czy istnieją aktualizacje programu.\n"
                                   "Błąd połączenia z serwerem Tarnel.\n"));
    }

    void offline() {
        Wydanie w;
        QVERIFY(w.przygotuj(WERSJE, {{QStringLiteral("velmira.zlb"), archiwumZlb({{"velmira", "program"}})},
                                     {QStringLiteral("n.zlb"), archiwumZlb({{"n.txt", "z nośnika"}})}}));
        QTemporaryDir nosnik;
        const QString dat = nosnik.filePath("aktualizacja.dat");
        // velmira.zlb is left out although the signed version file lists it. That is enough here,
        // because the program is not newer and its package is not needed.
        QVERIFY(zapiszPlik(
            dat, archiwumZlb({{"velmira_version.conf", czytajPlik(w.katalog.filePath("velmira_version.conf"))},
                              {"velmira_version.conf.sig", czytajPlik(w.katalog.filePath("velmira_version.conf.sig"))},
                              {"n.zlb", czytajPlik(w.katalog.filePath("n.zlb"))}})));
        TestHome dom;
        const QStringList home = {QStringLiteral("--home"), dom.katalog(), QStringLiteral("update")};
        // No server address is passed, and the text "z nośnika" is found only in this release, so
        // the installed file must come from the archive.
        WynikCli r = cli(home + QStringList{QStringLiteral("offline"), dat}, {}, w.publiczny);
        QCOMPARE(r.kod, 0);
        QCOMPARE(r.out, QByteArray("zainstalowano: narzedzie\n"));
        QCOMPARE(czytajPlik(dom.sciezka(QStringLiteral("dodatki/n.txt"))), QByteArray("z nośnika"));

        r = cli(home + QStringList{QStringLiteral("offline"), dat}, {}, w.publiczny);
        QCOMPARE(r.kod, 0);
        QCOMPARE(r.out,
                 QByteArray("Pobrany pakiet nie zawiera elementów nowszych od zainstalowanych na tym komputerze.\n"));
    }

    void keygenNieNadpisuje() {
        QTemporaryDir d;
        // The old content is not a real key, so the refusal rests on the file being there, not on
        // what it holds.
        QVERIFY(zapiszPlik(d.filePath("istniejacy.key"), "stary klucz"));
        const WynikCli r = cli({QStringLiteral("update"), QStringLiteral("keygen"), d.filePath("istniejacy.key")});
        QCOMPARE(r.kod, 1);
        QCOMPARE(czytajPlik(d.filePath("istniejacy.key")), QByteArray("stary klucz"));
    }

    // While the program runs on the folder (its single-instance lock is held), install and
    // offline replace nothing.
    void programUruchomiony() {
        Wydanie w;
        QVERIFY(w.przygotuj(WERSJE, {{QStringLiteral("velmira.zlb"), archiwumZlb({{"velmira", "program"}})},
                                     {QStringLiteral("n.zlb"), archiwumZlb({{"n.txt", "narzędzie"}})}}));
        QTemporaryDir blokady;
        const QByteArray poprzedni = qgetenv("VELMIRA_LOCK_DIR");
        // Set in this process and before zajmij(), so that the lock taken here and the velmira-cli
        // children, which inherit the environment, use the same folder.
        qputenv("VELMIRA_LOCK_DIR", blokady.path().toUtf8());
        velmira::Blokada program;
        QVERIFY(program.zajmij());
        TestHome dom;
        QTemporaryDir nosnik;
        const QString dat = nosnik.filePath("aktualizacja.dat");
        // The archive lacks the signature and the package, yet the loop below expects the message
        // about the running program, so the lock has to be reported ahead of any fault in the
        // file.
        QVERIFY(zapiszPlik(dat, archiwumZlb({{"velmira_version.conf", czytajPlik(w.katalog.filePath("velmira_version.conf"))}})));
        const QStringList home = {QStringLiteral("--home"), dom.katalog(), QStringLiteral("update")};
        for (const QStringList& polecenie : {QStringList{QStringLiteral("install")}, QStringList{QStringLiteral("offline"), dat}}) {
            const WynikCli r = cli(home + polecenie, w.serwer.adres(), w.publiczny);
            QCOMPARE(r.kod, 1);
            // This refusal is written to standard error, unlike those in odmowy, which are read
            // from standard output.
            QCOMPARE(QString::fromUtf8(r.err),
                     QStringLiteral("Program Velmira jednostki jest uruchomiony; zamknij go przed instalacją "
                                    "aktualizacji. Nic nie zostało zmienione.\n"));
            QVERIFY(!QFileInfo::exists(dom.sciezka(QStringLiteral("dodatki"))));
            QVERIFY(!QFileInfo::exists(dom.sciezka(QStringLiteral("tmp"))));
        }
        // Checking only reads: it still answers.
        QCOMPARE(cli(home + QStringList{QStringLiteral("check")}, w.serwer.adres(), w.publiczny).kod, 0);
        program.zwolnij();
        // Same home, server and key as in the refused run; only the lock is gone, so it alone had
        // stopped the installation.
        QCOMPARE(cli(home + QStringList{QStringLiteral("install")}, w.serwer.adres(), w.publiczny).kod, 0);
        QCOMPARE(czytajPlik(dom.sciezka(QStringLiteral("dodatki/n.txt"))), QByteArray("narzędzie"));
        qputenv("VELMIRA_LOCK_DIR", poprzedni);
    }

    // Without a usable screen the updater started by the command line replaces the program all
    // the same (it works without its window).
    void programBezEkranu() {
        const QByteArray nowy = "#!/bin/sh\nexit 0\n";
        Wydanie w;
        QVERIFY(w.przygotuj("wersje\nprogram:2.2.1.10;rodzaj:0;pakiet:velmira.zlb;strona:;katalog:;\n",
                            {{QStringLiteral("velmira.zlb"), archiwumZlb({{"velmira", nowy}})}}));
        TestHome dom;
        QVERIFY(QFile::copy(katalogBin() + QStringLiteral("aktualizuj"), dom.sciezka(QStringLiteral("aktualizuj"))));
        QVERIFY(zapiszPlik(dom.sciezka(QStringLiteral("velmira")), "#!/bin/sh\necho stary\n"));
        // The execute bit is added to whatever permissions the file was written with, so the old
        // program is a runnable script like the one that replaces it.
        QVERIFY(QFile::setPermissions(dom.sciezka(QStringLiteral("velmira")),
                                      QFile::permissions(dom.sciezka(QStringLiteral("velmira"))) | QFileDevice::ExeOwner));
        QTemporaryDir blokady;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A lock folder of its own keeps a program running elsewhere on this machine from causing
        // the refusal seen in programUruchomiony.
        env.insert(QStringLiteral("VELMIRA_LOCK_DIR"), blokady.path());
        // The display number is meant to have no server behind it. The Wayland and platform
        // variables are removed as well, otherwise Qt could still find a screen or use an
        // inherited offscreen platform.
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":999"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        const WynikCli r = cli({QStringLiteral("--home"), dom.katalog(), QStringLiteral("update"), QStringLiteral("install")},
                               w.serwer.adres(), w.publiczny, env);
        QCOMPARE(r.kod, 0);
        QCOMPARE(r.out, QByteArray("zainstalowano: program\nuruchomiono program aktualizujący\n"));
        // velmira-cli returns once the updater has been started, and the file is replaced by that
        // separate process, so the result is polled for instead of being compared once.
        QTRY_COMPARE_WITH_TIMEOUT(czytajPlik(dom.sciezka(QStringLiteral("velmira"))), nowy, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(dom.sciezka(QStringLiteral("archiwum/program/2212.nar"))), 10000);
        QVERIFY(QFileInfo(dom.sciezka(QStringLiteral("velmira"))).isExecutable());
        // Checked once, after both waits, when the replacement and the archive are already in
        // place.
        QVERIFY(!QFileInfo::exists(dom.sciezka(QStringLiteral("tmp/aktualizacja_blad.txt"))));
    }
};

// The guiless main creates a QCoreApplication: the event loop the server needs, without requiring
// a display for the test itself.
QTEST_GUILESS_MAIN(TestUpdateCli)
#include "test_update_cli.moc"
