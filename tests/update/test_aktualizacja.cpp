// The update check and the installer against a real HTTP server on loopback, with a key pair
// made by the test; the offline update from a real update file.
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "archive/tzlbarchive.h"
#include "pakiety.h"
#include "serwer_http.h"
#include "shell/komunikaty.h"
#include "shell/kontekst.h"
#include "shell/plik_ini.h"
#include "store/baza.h"
#include "testhome.h"
#include "update/aktualizacja.h"
#include "update/pobieranie.h"
#include "archive/pliki_danych.h"

using namespace velmira;
using namespace velmira::test;

namespace {

// Serves both as the key in the server's table and as the tail of the address given to the check.
// The signature lies at the same path with ".sig" added.
const char* SCIEZKA_WERSJI = "/download/velmira_update/velmira_version.conf";
// Expected when the check ends in BrakPolaczenia. The tests compare the whole text, so a change of
// wording in the program has to be made here too.
const QString KOM_20 =
    QStringLiteral("Nie można sprawdzić czy istnieją aktualizacje programu.\nBłąd połączenia z serwerem Tarnel.");
// The consent question asked before an installation. Its number is the index used in k.komunikaty,
// where a test can store a suppressed answer.
const QString KOM_22 = QStringLiteral(
    "Program 'Velmira jednostki' wykrył istnienie bardziej aktualnych wersji programu lub jego składników.\n"
    "Czy chcesz, aby zostały one teraz zainstalowane?");
// Shown when an update file is readable and signed but offers nothing newer than what is
// installed.
const QString KOM_NIC =
    QStringLiteral("Pobrany pakiet nie zawiera elementów nowszych od zainstalowanych na tym komputerze.");
// One text covers a signature by another key, a missing signature and a version file changed after
// signing. A program without a key gives a different message.
const QString KOM_PODPIS = QStringLiteral(
    "Aktualizacje programu nie zostaną zainstalowane: plik wersji nie ma prawidłowego podpisu "
    "(mógł zostać zmieniony albo pochodzi z niezaufanego źródła).");

// The update server's side: packages, the version file with their digests, its signature.
struct Wydanie {
    // Not started by Wydanie itself: tests that need the network call serwer.uruchom() first,
    // while the offline tests leave it closed and only use the bytes prepared here.
    SerwerHttp serwer;
    // A new pair for each Wydanie. The secret half signs in publikuj, the public half is handed to
    // the installer by Stanowisko.
    ParaKluczy klucz = nowaParaKluczy();
    // The bytes from which publikuj computes digests. They are kept apart from the server's table,
    // so a test can make the served package differ from the described one.
    QHash<QString, QByteArray> pakiety;
    // The exact bytes that were signed, also packed into update files by the offline tests.
    QByteArray plikWersji;
    QByteArray podpis;

    // Has to run before publikuj, because a package not yet known there gets no digest. A second
    // call with the same name replaces both the remembered bytes and the served ones, but the
    // digest changes only with the next publikuj.
    void pakiet(const QString& nazwa, const QVector<WpisPakietu>& wpisy) {
        pakiety[nazwa] = archiwumZlb(wpisy);
        serwer.ustaw("/download/velmira_update/" + nazwa.toUtf8(), pakiety[nazwa]);
    }
    // Lines "name:version;label:kind;label:package;label:page;label:folder;"; the digest of a
    // known package is appended as the sixth field.
    void publikuj(const QStringList& linie) {
        // The first line is a heading and describes no component, so publikuj({}) still makes a
        // well-formed version file.
        plikWersji = "Velmira jednostki - wersje\r\n";
        for (const QString& l : linie) {
            QByteArray linia = l.toUtf8();
            const QString pakiet = l.section(QLatin1Char(';'), 2, 2).section(QLatin1Char(':'), 1).trimmed();
            // The given lines end with ';', so the digest lands in a field of its own. A package
            // missing from pakiety leaves the line without one, which the "bezSkrotu" case relies
            // on.
            if (pakiety.contains(pakiet))
                linia +=
                    "sha256:" + QCryptographicHash::hash(pakiety[pakiet], QCryptographicHash::Sha256).toHex() + ";";
            plikWersji += linia + "\r\n";
        }
        // Signed last, over the finished file including the digests; a byte changed afterwards
        // makes the signature invalid. The signature is sent as hexadecimal text.
        podpis = podpisz(plikWersji, klucz.tajny).toHex();
        serwer.ustaw(SCIEZKA_WERSJI, plikWersji, 200, "text/plain");
        serwer.ustaw(QByteArray(SCIEZKA_WERSJI) + ".sig", podpis, 200, "text/plain");
    }
    QString zrodlo() const { return serwer.adres() + QString::fromLatin1(SCIEZKA_WERSJI); }
    QString pobieranie() const { return serwer.adres() + QStringLiteral("/download/"); }
    // Counts by the end of the path, so "velmira_version.conf" does not count requests for its
    // ".sig", and ".zlb" counts every package with that extension. A result of 0 shows that
    // something was not even asked for.
    int zapytaniaO(const QByteArray& koncowka) const {
        int n = 0;
        for (const auto& z : serwer.zadania) n += z.sciezka.endsWith(koncowka) ? 1 : 0;
        return n;
    }
};

// A program folder with its databases, settings and the installer, answering from a script.
struct Stanowisko {
    // Declared first, so the temporary folder is removed after the members below, the database
    // connections among them, have been destroyed.
    TestHome dom;
    KontekstAplikacji k;
    Baza baza;
    OdpowiedziZeSkryptu odp;
    // Built from k.komunikaty and odp, which have to stand above it because members are
    // initialised in the order of declaration.
    Komunikaty kom{k.komunikaty, &odp};
    PlikIni ini;
    // Works on k, baza, kom and ini of this object; declared after them, so it is destroyed before
    // them. Changes a test makes in ini or k after construction are seen by the installer.
    std::unique_ptr<Aktualizacja> a;
    // One request to start a program, as the installer made it. Nothing is really started, so
    // tests check the path, the arguments and whether the installer wanted to wait for the end.
    struct Uruchomienie {
        QString program;
        QStringList argumenty;
        bool czekaj;
    };
    QVector<Uruchomienie> uruchomione;
    QStringList strony;

    // Only the public key is taken from the release, so packages may be prepared and published
    // after this constructor has run.
    explicit Stanowisko(const Wydanie& w) {
        k.katalog_programu = dom.katalog();
        k.sciezka_bazy = dom.sciezkaBazy();
        nowyInstalator(w);
    }
    // As at the next start of the program: settings read again from disk.
    void nowyInstalator(const Wydanie& w) {
        // The same ini object is refilled, so whatever a test wrote with ini.pisz but did not save
        // to disk is lost here. The result of wczytaj is not checked, because a fresh folder has
        // no settings file yet.
        ini = PlikIni();
        ini.wczytaj(k.sciezkaUstawien());
        // The new installer starts with its own defaults, so a test that wants no question has to
        // set zArgumentami again after each call.
        a = std::make_unique<Aktualizacja>(k, baza, kom, ini);
        a->kluczPubliczny = w.klucz.publiczny;
        // Records the request and reports success. The list belongs to Stanowisko and not to the
        // installer, so it goes on counting across several simulated starts.
        a->uruchomProgram = [this](const QString& p, const QStringList& args, bool czekaj) {
            uruchomione.append({p, args, czekaj});
            return true;
        };
        a->otworzStrone = [this](const QString& s) { strony << s; };
    }
    // Everything put to the user so far, questions and plain notices alike. An empty list means
    // that the program stayed silent.
    QStringList teksty() const {
        QStringList t;
        for (const auto& p : odp.zadane) t << p.tekst;
        return t;
    }
    QString sciezka(const QString& wzgledna) const { return dom.sciezka(wzgledna); }
};

// The entries of a ZLB archive on disk (name → content).
QMap<QString, QByteArray> zawartosc(const QString& archiwum) {
    // The archive is unpacked into a temporary folder and read back by entry name, so the
    // comparison covers what extraction really yields. A file that cannot be read shows up with
    // empty content.
    QMap<QString, QByteArray> m;
    QTemporaryDir d;
    TZLBArchive a;
    a.OpenArchive(archiwum);
    a.ExtractAll(d.path());
    for (int i = 0; i < a.FileCount(); ++i) {
        const QString n = a.GetFileEntry(i).nazwa();
        m[n] = czytajPlik(d.filePath(n));
    }
    a.CloseArchive();
    return m;
}

// First column of the first row as text. A file that does not open, a failing query and an empty
// result all give an empty string, so a comparison with a non-empty value also proves that the
// query worked.
QString wartosc(const QString& bazaPlik, const QString& zapytanie) {
    QString wynik;
    {
        // The inner block ends the life of db and of the query before removeDatabase, since Qt
        // warns about a connection still in use. The separate connection name keeps the program's
        // own connections untouched.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sprawdzenie"));
        db.setDatabaseName(bazaPlik);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(zapytanie) && q.next()) wynik = q.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("sprawdzenie"));
    return wynik;
}

// Changes a database file directly, behind the program's back, to prepare a test. It gives false
// when the file does not open or the statement fails, so callers wrap it in QVERIFY.
bool wykonaj(const QString& bazaPlik, const QString& polecenie) {
    bool ok = false;
    {
        // Same scoping as in wartosc: the connection object has to be gone before its name is
        // removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("zmiana"));
        db.setDatabaseName(bazaPlik);
        if (db.open()) ok = QSqlQuery(db).exec(polecenie);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("zmiana"));
    return ok;
}

}  // namespace

// Each test builds its own release and program folder, so no state passes from one to the next.
// SprawdzAktualizacje returns true when there is nothing to install and false when something is on
// offer; it fills obiekty and stan, on which ZainstalujAktualizacje then works. Tests set
// zArgumentami to leave out the consent question.
class TestAktualizacja : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this before every test function. A key variable set in the surrounding
    // environment would otherwise reach the tests, which bring their own keys.
    void init() { qunsetenv("VELMIRA_KLUCZ_AKTUALIZACJI"); }

    // A signed version file with no components is valid: the check ends as Sprawdzono, without a
    // message, and not as a refusal.
    void tylkoNaglowek() {
        Wydanie w;
        QVERIFY(w.serwer.uruchom());
        w.publikuj({});
        Stanowisko s(w);
        QVERIFY(s.a->SprawdzAktualizacje(w.zrodlo()));
        QVERIFY(s.a->obiekty.isEmpty());
        QCOMPARE(s.a->stan, Aktualizacja::Stan::Sprawdzono);
        QVERIFY(s.odp.zadane.isEmpty());
        QCOMPARE(w.serwer.zadania.size(), 2);  // the version file and its signature
        // Both requests have to carry the same User-Agent.
        for (const auto& z : w.serwer.zadania) QCOMPARE(z.agent, QByteArray("internet"));
        QCOMPARE(w.serwer.zadania[0].sciezka, QByteArray("/download/velmira_update/velmira_version.conf"));
        QCOMPARE(w.serwer.zadania[1].sciezka, QByteArray("/download/velmira_update/velmira_version.conf.sig"));
    }

    // Installed program 2.2.1.2 = 2212.
    void wersjaProgramu_data() {
        QTest::addColumn<QString>("oferowana");
        QTest::addColumn<bool>("nicNowego");
        QTest::newRow("2.2.0.12 = 2212, nie nowsza") << "2.2.0.12" << true;
        QTest::newRow("2.2.1.2 ta sama") << "2.2.1.2" << true;
        QTest::newRow("2.2.1.10 = 2220, nowsza") << "2.2.1.10" << false;
        QTest::newRow("2.2.1.1 starsza") << "2.2.1.1" << true;
    }
    void wersjaProgramu() {
        QFETCH(QString, oferowana);
        Wydanie w;
        QVERIFY(w.serwer.uruchom());
        // The package has to be known before publikuj so that its digest gets into the line.
        w.pakiet(QStringLiteral("velmira.zlb"), {{"velmira", "nowy program"}});
        w.publikuj({QStringLiteral("program:%1;rodzaj:0;pakiet:velmira.zlb;strona:;katalog:;").arg(oferowana)});
        Stanowisko s(w);
        // QTEST compares the result with the nicNowego column of the current row.
        QTEST(s.a->SprawdzAktualizacje(w.zrodlo()), "nicNowego");
        // The object is listed even when it is up to date; the difference shows in aktualny.
        QCOMPARE(s.a->obiekty.size(), 1);
        QCOMPARE(s.a->obiekty[0].zainstalowana, 2212);
        QCOMPARE(s.a->obiekty[0].sciezka, s.sciezka(QStringLiteral("velmira")));
        QFETCH(bool, nicNowego);
        QCOMPARE(s.a->obiekty[0].aktualny, nicNowego);
    }

    // Objects before "program" are installed before the updater starts; those after it wait.
    void obiektyPrzedIPoProgramie() {
        // The order of lines in the version file is the order of installation, which is why the
        // program stands between two plain objects here.
        Wydanie w;
        QVERIFY(w.serwer.uruchom());
        w.pakiet(QStringLiteral("przed.zlb"), {{"przed.txt", "przed"}});
        w.pakiet(QStringLiteral("velmira.zlb"), {{"velmira", "nowy program"}});
        w.pakiet(QStringLiteral("po.zlb"), {{"po.txt", "po"}});
        w.publikuj({QStringLiteral("przed:1.0.0.1;rodzaj:1;pakiet:przed.zlb;strona:;katalog:dodatki;"),
                    QStringLiteral("program:2.2.1.10;rodzaj:0;pakiet:velmira.zlb;strona:;katalog:;"),
                    QStringLiteral("po:1.0.0.1;rodzaj:1;pakiet:po.zlb;strona:;katalog:dodatki;")});
        Stanowisko s(w);
        // As if the program had been started with arguments: the installation goes ahead without
        // asking.
        s.a->zArgumentami = true;
        QVERIFY(!s.a->SprawdzAktualizacje(w.zrodlo()));
        const WynikInstalacji r = s.a->ZainstalujAktualizacje(w.pobieranie());
        // The program counts as installed once the updater has been started, although its file has
        // not been replaced yet.
        QCOMPARE(r.zainstalowane, QStringList({QStringLiteral("przed"), QStringLiteral("program")}));
        QVERIFY(r.odrzucone.isEmpty());
        QVERIFY(r.uruchomionoAktualizator);
        QVERIFY(s.k.zmiany_w_toku);
        QCOMPARE(czytajPlik(s.sciezka(QStringLiteral("dodatki/przed.txt"))), QByteArray("przed"));
        QVERIFY(!QFileInfo::exists(s.sciezka(QStringLiteral("dodatki/po.txt"))));
        // The object after the program is not even downloaded; it is left for a later check.
        QCOMPARE(w.zapytaniaO("/po.zlb"), 0);
        QCOMPARE(s.uruchomione.size(), 1);
        QCOMPARE(s.uruchomione[0].program, s.sciezka(QStringLiteral("aktualizuj")));
        QCOMPARE(s.uruchomione[0].argumenty,
                 QStringList({s.sciezka(QStringLiteral("velmira")), s.sciezka(QStringLiteral("tmp/velmira.zlb")),
                              s.sciezka(QStringLiteral("archiwum/program/2212.nar"))}));
        // The installer does not wait for the updater, unlike for a program of kind 4.
        QVERIFY(!s.uruchomione[0].czekaj);
        // The folder for the backup already exists when the updater is asked to start, so the path
        // in its third argument has a place to go.
        QVERIFY(QFileInfo(s.sciezka(QStringLiteral("archiwum/program"))).isDir());
        // The package stays for the updater; nothing is cleaned up.
        QCOMPARE(czytajPlik(s.sciezka(QStringLiteral("tmp/velmira.zlb"))), w.pakiety[QStringLiteral("velmira.zlb")]);
        QVERIFY(s.odp.zadane.isEmpty());  // started with arguments: no question
    }

    // Without the updater the program does not end: the object is refused, the others go on.
    void aktualizatorNieUruchomiony() {
        // The program comes first in the version file, so the second object shows that a failed
        // start does not end the whole installation.
        Wydanie w;
        QVERIFY(w.serwer.uruchom());
        w.pakiet(QStringLiteral("velmira.zlb"), {{"velmira", "nowy program"}});
        w.pakiet(QStringLiteral("po.zlb"), {{"po.txt", "po"}});
        w.publikuj({QStringLiteral("program:2.2.1.10;rodzaj:0;pakiet:velmira.zlb;strona:;katalog:;"),
                    QStringLiteral("po:1.0.0.1;rodzaj:1;pakiet:po.zlb;strona:;katalog:dodatki;")});
        Stanowisko s(w);
        // Takes the place of the recording callback and reports a failed start, so nothing is
        // added to s.uruchomione in this test.
        s.a->uruchomProgram = [](const QString&, const QStringList&, bool) { return false; };
        s.a->zArgumentami = true;
        QVERIFY(!s.a->SprawdzAktualizacje(w.zrodlo()));
        const WynikInstalacji r = s.a->ZainstalujAktualizacje(w.pobieranie());
        QVERIFY(!r.uruchomionoAktualizator);
        QVERIFY(!r.koniecProgramu);
        // The flag that a successful start sets must not stay behind after a failed one.
        QVERIFY(!s.k.zmiany_w_toku);
        QCOMPARE(r.zainstalowane, QStringList{QStringLiteral("po")});
        // An entry of odrzucone is the object's name, a colon and the reason.
        QCOMPARE(r.odrzucone, QStringList{QStringLiteral("program: Nie można uruchomić programu aktualizującego %1.")
                                              .arg(s.sciezka(QStringLiteral("aktualizuj")))});
        QCOMPARE(czytajPlik(s.sciezka(QStringLiteral("dodatki/po.txt"))), QByteArray("po"));
    }

    // Declining the question has to leave the folder as it was: no tmp, no target folder, no
    // backups, no settings file and no request for the package.
    void odmowaNieZmieniaNiczego() {
        Wydanie w;
        QVERIFY(w.serwer.uruchom());
        w.pakiet(QStringLiteral("n.zlb"), {{"n.txt", "n"}});
        w.publikuj({QStringLiteral("narzedzie:1.0.0.1;rodzaj:1;pakiet:n.zlb;strona:;katalog:dodatki;")});
        Stanowisko s(w);
        QVERIFY(!s.a->SprawdzAktualizacje(w.zrodlo()));
        // The scripted answer has to be added before the installation asks. WYNIK_DRUGI declines,
        // WYNIK_PIERWSZY accepts.
        s.odp.dodaj(WYNIK_DRUGI);
        const WynikInstalacji r = s.a->ZainstalujAktualizacje(w.pobieranie());
        QVERIFY(r.przerwano);
        QCOMPARE(s.teksty(), QStringList{KOM_22});
        QVERIFY(!QFileInfo::exists(s.sciezka(QStringLiteral("tmp"))));
        QVERIFY(!QFileInfo::exists(s.sciezka(QStringLiteral("dodatki"))));
        QVERIFY(!QFileInfo::exists(s.sciezka(QStringLiteral("archiwum"))));
        QCOMPARE(w.zapytaniaO("/n.zlb"), 0);
        // Not even the settings are written after a refusal.
        QVERIFY(!QFileInfo::exists(s.k.sciezkaUstawien()));

        // Suppressed with "Nie": never installed at start-up, and not asked.
        s.odp.zadane.clear();
        // The installer reads the stored answer at the time of the call, so the change works
        // without making a new one. The list of earlier questions was cleared first, so that an
        // empty list speaks for this call alone.
        s.k.komunikaty[22] = 0;
        QVERIFY(s.a->ZainstalujAktualizacje(w.pobieranie()).przerwano);
        QVERIFY(s.odp.zadane.isEmpty());
        QVERIFY(!QFileInfo::exists(s.sciezka(QStringLiteral("tmp"))));
    }

    // A generic object records its version and local path, so the next check finds it current.
    void obiektOgolny() {
        // Follows one object through a whole cycle: offered, accepted, unpacked, recorded in the
        // settings and found current at the next start.
        Wydanie w;
        QVERIFY(w.serwer.uruchom());
        w.pakiet(QStringLiteral("narzedzie.zlb"), {{"narzedzie.txt", "narzędzie 1.2.3.4"}});
        // The folder holds a backslash followed by "nowe", not a line break. The installer has to
        // treat it as a path separator, so the file is expected in dodatki/nowe.
        w.publikuj({QStringLiteral("narzedzie:1.2.3.4;rodzaj:1;pakiet:narzedzie.zlb;strona:;katalog:dodatki\\nowe;")});
        Stanowisko s(w);
        QVERIFY(!s.a->SprawdzAktualizacje(w.zrodlo()));
        s.odp.dodaj(WYNIK_PIERWSZY);
        const WynikInstalacji r = s.a->ZainstalujAktualizacje(w.pobieranie());
        QCOMPARE(r.zainstalowane, QStringList{QStringLiteral("narzedzie")});
        QCOMPARE(s.teksty(), QStringList{KOM_22});
        QCOMPARE(czytajPlik(s.sciezka(QStringLiteral("dodatki/nowe/narzedzie.txt"))), QByteArray("narzędzie 1.2.3.4"));
        QVERIFY(!QFileInfo::exists(s.sciezka(QStringLiteral("tmp"))));  // cleaned up

        // Read into a separate object from the disk, which proves that the settings were saved and
        // not just changed in memory.
        PlikIni naDysku;
        QVERIFY(naDysku.wczytaj(s.k.sciezkaUstawien()));
        QCOMPARE(naDysku.czytaj(QStringLiteral("narzedzie"), QStringLiteral("wersja")), QStringLiteral("1.2.3.4"));
        // The recorded path is the target folder with the name of the package, though the unpacked
        // file is narzedzie.txt.
        QCOMPARE(naDysku.czytaj(QStringLiteral("narzedzie"), QStringLiteral("Obiekt")),
                 s.sciezka(QStringLiteral("dodatki/nowe/narzedzie.zlb")));

        // Drops what the first installer held in memory, so the second check can know the version
        // from the disk alone.
        s.nowyInstalator(w);
        s.odp.zadane.clear();
        QVERIFY(s.a->SprawdzAktualizacje(w.zrodlo()));
        QVERIFY(s.a->obiekty[0].aktualny);
        QCOMPARE(s.a->obiekty[0].zainstalowana, 1234);
    }

    // "pomoc" replaces the help pages; the old page is kept in archiwum/pomoc/<version>.nar.
    void pomocZKopia() {
        // The package brings one page that exists and one that does not, to tell replaced files
        // from added ones.
        Wydanie w;
        QVERIFY(w.serwer.uruchom());
        w.pakiet(QStringLiteral("pomoc.zlb"), {{"index.html", "nowa"}, {"rozdzial2.html", "drugi"}});
        w.publikuj({QStringLiteral("pomoc:1.0.0.1;rodzaj:1;pakiet:pomoc.zlb;strona:;katalog:pomoc;")});
        Stanowisko s(w);
        QDir().mkpath(s.sciezka(QStringLiteral("pomoc")));
        QVERIFY(zapiszPlik(s.sciezka(QStringLiteral("pomoc/index.html")), "stara"));
        // Written in memory only; that is enough, because the installer shares this ini object and
        // no restart follows.
        s.ini.pisz(QStringLiteral("pomoc"), QStringLiteral("wersja"), QStringLiteral("1.0.0.0"));
        s.a->zArgumentami = true;
        QVERIFY(!s.a->SprawdzAktualizacje(w.zrodlo()));
        QCOMPARE(s.a->obiekty[0].zainstalowana, 1000);
        QCOMPARE(s.a->ZainstalujAktualizacje(w.pobieranie()).zainstalowane, QStringList{QStringLiteral("pomoc")});
        QCOMPARE(czytajPlik(s.sciezka(QStringLiteral("pomoc/index.html"))), QByteArray("nowa"));
        QCOMPARE(czytajPlik(s.sciezka(QStringLiteral("pomoc/rozdzial2.html"))), QByteArray("drugi"));
        const QMap<QString, QByteArray> kopia = zawartosc(s.sciezka(QStringLiteral("archiwum/pomoc/1000.nar")));
        // The backup holds just the file that was replaced. rozdzial2.html had no earlier content,
        // so it is not there.
        QCOMPARE(kopia.keys(), QStringList{QStringLiteral("index.html")});
        QCOMPARE(kopia.value(QStringLiteral("index.html")), QByteArray("stara"));
        PlikIni naDysku;
        naDysku.wczytaj(s.k.sciezkaUstawien());
        QCOMPARE(naDysku.czytaj(QStringLiteral("pomoc"), QStringLiteral("wersja")), QStringLiteral("1.0.0.1"));
    }

    // Kind 3: the new survey database takes over the unit's data; both backups stay.
    void bazaAnkietyZDanymiJednostki() {
        // The station is made before the package here, because the new database is built from a
        // copy of the one in its folder.
        Wydanie w;
        QVERIFY(w.serwer.uruchom());
        Stanowisko s(w);
        QTemporaryDir robocze;
        const QString nowa = robocze.filePath(QStringLiteral("velmira.mdb"));
        QVERIFY(QFile::copy(s.dom.sciezkaBazy(), nowa));
        // The version is the one thing in which the offered database differs from the shipped one.
        QVERIFY(wykonaj(nowa, QStringLiteral("UPDATE wersja SET wersja = '1.0.0.5'")));
        w.pakiet(QStringLiteral("baza.zlb"), {{"velmira.mdb", czytajPlik(nowa)}});
        w.publikuj({QStringLiteral("dane:1.0.0.5;rodzaj:3;pakiet:baza.zlb;strona:;katalog:dane;")});
        // Set in the installed database after the package was built, so the name can appear in the
        // updated database only by being carried over.
        QVERIFY(wykonaj(s.dom.sciezkaBazy(), QStringLiteral("UPDATE dane_podstawowe SET nazwa = 'Instytut Próbny'")));
        // Read after the change and before the program opens the file, so these are the bytes the
        // backup has to contain.
        const QByteArray staraBaza = czytajPlik(s.dom.sciezkaBazy());

        // The connection is open as in a running program. The installer has to let go of the file
        // to replace it and then open it again, which ankietaOtwarta confirms below.
        QVERIFY(s.baza.otworzAnkiete(s.k.sciezka_bazy));
        s.a->zArgumentami = true;
        QVERIFY(!s.a->SprawdzAktualizacje(w.zrodlo()));
        QCOMPARE(s.a->obiekty[0].zainstalowana, 1000);
        const WynikInstalacji r = s.a->ZainstalujAktualizacje(w.pobieranie());
        QCOMPARE(r.zainstalowane, QStringList{QStringLiteral("dane")});
        QVERIFY(s.baza.ankietaOtwarta());
        // Closed before wartosc reads the same file through its own connection.
        s.baza.zamknij();

        QCOMPARE(wartosc(s.dom.sciezkaBazy(), QStringLiteral("SELECT wersja FROM wersja")), QStringLiteral("1.0.0.5"));
        QCOMPARE(wartosc(s.dom.sciezkaBazy(), QStringLiteral("SELECT nazwa FROM dane_podstawowe")),
                 QStringLiteral("Instytut Próbny"));
        // The first backup keeps the replaced file byte for byte, under the object's name and old
        // version.
        QCOMPARE(zawartosc(s.sciezka(QStringLiteral("archiwum/dane/1000.nar"))).value(QStringLiteral("velmira.mdb")),
                 staraBaza);
        // The second backup is the restore point of the unit's data, directly in archiwum. Its
        // name depends on the time, so it is found by pattern.
        const QStringList kopie =
            QDir(s.sciezka(QStringLiteral("archiwum"))).entryList({QStringLiteral("a_*.nar")}, QDir::Files);
        QCOMPARE(kopie.size(), 1);
        // The working folders are gone as well once the exchange has succeeded.
        QVERIFY(!QFileInfo::exists(s.sciezka(QStringLiteral("dane.tmp"))));
        QVERIFY(!QFileInfo::exists(s.sciezka(QStringLiteral("tmp"))));
    }

    // Kind 2: the journal list database replaced, its connection open again.
    void listaCzasopism() {
        // Unlike the survey database, the journal list has no data of the unit to take over: the
        // new file simply takes the old one's place.
        Wydanie w;
        QVERIFY(w.serwer.uruchom());
        Stanowisko s(w);
        QTemporaryDir robocze;
        const QString nowa = robocze.filePath(QStringLiteral("lista_czasopism.mdb"));
        QVERIFY(QFile::copy(s.dom.sciezkaListy(), nowa));
        QVERIFY(wykonaj(nowa, QStringLiteral("UPDATE wersja SET wersja = '1.0.0.7'")));
        w.pakiet(QStringLiteral("lista.zlb"), {{"lista_czasopism.mdb", czytajPlik(nowa)}});
        w.publikuj({QStringLiteral("Lista_czasopism:1.0.0.7;rodzaj:2;pakiet:lista.zlb;strona:;katalog:dane;")});
        const QByteArray stara = czytajPlik(s.dom.sciezkaListy());
        // Opened beforehand, so the test also covers the replacement of a database that is in use.
        QVERIFY(s.baza.otworzListe(s.dom.sciezkaListy()));
        s.a->zArgumentami = true;
        QVERIFY(!s.a->SprawdzAktualizacje(w.zrodlo()));
        QCOMPARE(s.a->obiekty[0].zainstalowana, 1000);
        QCOMPARE(s.a->ZainstalujAktualizacje(w.pobieranie()).zainstalowane,
                 QStringList{QStringLiteral("Lista_czasopism")});
        QVERIFY(s.baza.listaOtwarta());
        // Read through the program's own connection, which shows that it was opened on the new
        // file. A missing version becomes an empty string and fails the comparison.
        QCOMPARE(Baza::wersja(s.baza.lista()).value_or(QString()), QStringLiteral("1.0.0.7"));
        s.baza.zamknij();
        QCOMPARE(zawartosc(s.sciezka(QStringLiteral("archiwum/Lista_czasopism/1000.nar")))
                     .value(QStringLiteral("lista_czasopism.mdb")),
                 stara);
    }

    // Kind 4: unpacked, run once and waited for; its version recorded like a plain file's.
    void programDoUruchomienia() {
        // The package is a ZLB archive in spite of its ".sh" name, and its entry has the same name
        // as the package. The file that gets started is the unpacked entry in the target folder.
        Wydanie w;
        QVERIFY(w.serwer.uruchom());
        w.pakiet(QStringLiteral("popraw.sh"), {{"popraw.sh", "#!/bin/sh\nexit 0\n"}});
        w.publikuj({QStringLiteral("poprawka:1.0.0.3;rodzaj:4;pakiet:popraw.sh;strona:;katalog:dodatki;")});
        Stanowisko s(w);
        s.a->zArgumentami = true;
        QVERIFY(!s.a->SprawdzAktualizacje(w.zrodlo()));
        QCOMPARE(s.a->ZainstalujAktualizacje(w.pobieranie()).zainstalowane, QStringList{QStringLiteral("poprawka")});
        QCOMPARE(s.uruchomione.size(), 1);
        QCOMPARE(s.uruchomione[0].program, s.sciezka(QStringLiteral("dodatki/popraw.sh")));
        QVERIFY(s.uruchomione[0].argumenty.isEmpty());
        // The installer has to wait for this program, unlike for the updater.
        QVERIFY(s.uruchomione[0].czekaj);
        // The test sets no execute permission itself and the package entry carries none, so the
        // installer has to grant it.
        QVERIFY(QFileInfo(s.sciezka(QStringLiteral("dodatki/popraw.sh"))).isExecutable());
        // A new installer with settings from the disk finds the object current, so the program is
        // not run again at the next start.
        s.nowyInstalator(w);
        QVERIFY(s.a->SprawdzAktualizacje(w.zrodlo()));
    }

    // An object with a page address is not installed: the user gets a notice, the page is opened
    // and the program is to end. This holds even for kind 3, which otherwise replaces the survey
    // database.
    void objektZeStrona() {
        Wydanie w;
        QVERIFY(w.serwer.uruchom());
        // No such package is registered, so the line carries no digest; the page makes the package
        // irrelevant.
        w.publikuj(
            {QStringLiteral("dane:9.0.0.0;rodzaj:3;pakiet:baza.zlb;strona:https://velmira.example/opis;katalog:;")});
        Stanowisko s(w);
        s.a->zArgumentami = true;
        QVERIFY(!s.a->SprawdzAktualizacje(w.zrodlo()));
        const WynikInstalacji r = s.a->ZainstalujAktualizacje(w.pobieranie());
        QVERIFY(r.koniecProgramu);
        QVERIFY(r.zainstalowane.isEmpty());
        QCOMPARE(s.strony, QStringList{QStringLiteral("https://velmira.example/opis")});
        QCOMPARE(s.teksty(),
                 QStringList{QStringLiteral("Niestandardowy przypadek aktualizacji. Za chwilę zostanie otwarta strona "
                                            "internetowa ze szczegółowym opisem jakie czynności należy wykonać.")});
        // The package is not requested when a page is given.
        QCOMPARE(w.zapytaniaO("/baza.zlb"), 0);
    }

    // Four different failures that have to look the same to the user: one message about the
    // connection, no objects and the state BrakPolaczenia.
    void serwerNiedostepny_data() {
        QTest::addColumn<QString>("przypadek");
        QTest::newRow("brak serwera") << "brak";
        QTest::newRow("404") << "404";
        QTest::newRow("strona HTML ze statusem 500") << "html500";
        QTest::newRow("pusta odpowiedź") << "pusta";
    }
    // The "404" case has no branch below: nothing was published, so the server answers with its
    // reply for unknown paths.
    void serwerNiedostepny() {
        QFETCH(QString, przypadek);
        Wydanie w;
        QVERIFY(w.serwer.uruchom());
        QString zrodlo = w.zrodlo();
        const QByteArray html = "<!DOCTYPE html>\n<html><head><title>Błąd</title></head><body>Błąd</body></html>\n";
        if (przypadek == QLatin1String("brak")) {
            // Listening for a moment and closing again yields a port on which nothing answers, so
            // the connection is refused.
            QTcpServer zamkniety;
            QVERIFY(zamkniety.listen(QHostAddress::LocalHost, 0));
            zrodlo = QStringLiteral("http://127.0.0.1:%1%2").arg(zamkniety.serverPort()).arg(SCIEZKA_WERSJI);
            zamkniety.close();
        } else if (przypadek == QLatin1String("html500")) {
            // The status decides here, not the content: the same kind of page sent with status 200
            // is reported as a malformed version file instead, see zlyPlikWersji.
            w.serwer.ustaw(SCIEZKA_WERSJI, html, 500, "text/html");
        } else if (przypadek == QLatin1String("pusta")) {
            // An empty body counts as a failed connection even with status 200.
            w.serwer.ustaw(SCIEZKA_WERSJI, QByteArray(), 200, "text/plain");
        }
        Stanowisko s(w);
        QVERIFY(s.a->SprawdzAktualizacje(zrodlo));
        QCOMPARE(s.a->stan, Aktualizacja::Stan::BrakPolaczenia);
        QVERIFY(s.a->obiekty.isEmpty());
        QCOMPARE(s.teksty(), QStringList{KOM_20});
    }

    // The version file must carry a valid signature by the program's key.
    void podpisPlikuWersji_data() {
        // In each case the version file itself can be downloaded, so the check has to end as
        // Odrzucono and not as a connection failure.
        QTest::addColumn<QString>("przypadek");
        QTest::newRow("podpis innym kluczem") << "innyKlucz";
        QTest::newRow("brak pliku podpisu") << "brak";
        QTest::newRow("plik wersji zmieniony po podpisaniu") << "zmieniony";
        QTest::newRow("program bez klucza") << "bezKlucza";
    }
    void podpisPlikuWersji() {
        QFETCH(QString, przypadek);
        Wydanie w;
        QVERIFY(w.serwer.uruchom());
        w.pakiet(QStringLiteral("n.zlb"), {{"n.txt", "n"}});
        w.publikuj({QStringLiteral("narzedzie:1.0.0.1;rodzaj:1;pakiet:n.zlb;strona:;katalog:dodatki;")});
        // The cases act after publikuj, so that each one spoils a single thing: the key, the
        // presence of the signature, or the content it was made for. In the first case the
        // signature is well formed and fits the file, but belongs to another pair.
        if (przypadek == QLatin1String("innyKlucz"))
            w.serwer.ustaw(QByteArray(SCIEZKA_WERSJI) + ".sig", podpisz(w.plikWersji, nowaParaKluczy().tajny).toHex());
        else if (przypadek == QLatin1String("brak"))
            w.serwer.usun(QByteArray(SCIEZKA_WERSJI) + ".sig");
        else if (przypadek == QLatin1String("zmieniony"))
            w.serwer.ustaw(SCIEZKA_WERSJI, QByteArray(w.plikWersji).replace("1.0.0.1", "1.0.0.2"));
        Stanowisko s(w);
        // Cleared after construction, because nowyInstalator has already copied the key in.
        if (przypadek == QLatin1String("bezKlucza")) s.a->kluczPubliczny.clear();
        s.a->zArgumentami = true;
        QVERIFY(s.a->SprawdzAktualizacje(w.zrodlo()));
        QCOMPARE(s.a->stan, Aktualizacja::Stan::Odrzucono);
        QVERIFY(s.a->obiekty.isEmpty());
        // One message and no more, whichever part of the check failed.
        QCOMPARE(s.teksty().size(), 1);
        if (przypadek == QLatin1String("bezKlucza"))
            QCOMPARE(s.teksty()[0], QStringLiteral("Aktualizacje programu nie zostaną zainstalowane: program nie ma "
                                                   "klucza, którym sprawdza się ich podpis."));
        else
            QCOMPARE(s.teksty()[0], KOM_PODPIS);
        // After a refused check the list of objects is empty, so a call to install finds nothing
        // to do and fetches nothing.
        QVERIFY(s.a->ZainstalujAktualizacje(w.pobieranie()).zainstalowane.isEmpty());
        QCOMPARE(w.zapytaniaO("/n.zlb"), 0);
        QVERIFY(!QFileInfo::exists(s.sciezka(QStringLiteral("dodatki"))));
    }

    // A package that is not what the signed version file describes, or that would write
    // outside its folder, installs nothing and leaves the installed file as it was.
    void pakietOdrzucony_data() {
        // The first column picks the case, the second is a piece of text that the reason for the
        // refusal has to contain.
        QTest::addColumn<QString>("przypadek");
        QTest::addColumn<QString>("powod");
        QTest::newRow("pakiet zmieniony na serwerze") << "zmieniony"
                                                      << "niezgodna suma kontrolna";
        // A missing digest is treated like a wrong one, so a package cannot get in just because
        // its line says nothing about it.
        QTest::newRow("brak skrótu w pliku wersji") << "bezSkrotu"
                                                    << "niezgodna suma kontrolna";
        // From here the digest matches the served bytes, so the refusal has to come from reading
        // the archive itself.
        QTest::newRow("nazwa z ..") << "wyjscie"
                                    << "jest uszkodzony";
        QTest::newRow("nazwa z ukośnikiem") << "ukosnik"
                                            << "jest uszkodzony";
        QTest::newRow("pakiet nie jest archiwum") << "smieci"
                                                  << "jest uszkodzony";
        // The line keeps its digest, but the server answers 404 for the package.
        QTest::newRow("brak pakietu na serwerze") << "brak"
                                                  << "Nie można pobrać pakietu";
    }
    void pakietOdrzucony() {
        QFETCH(QString, przypadek);
        QFETCH(QString, powod);
        Wydanie w;
        QVERIFY(w.serwer.uruchom());
        // The harmless entry comes first, so the test also shows that a bad name later in the
        // archive keeps the good file from being installed.
        QVector<WpisPakietu> wpisy = {{"index.html", "nowa"}};
        // Both kinds of separator are tried, since a backslash in an entry name also has to count
        // as one.
        if (przypadek == QLatin1String("wyjscie")) wpisy.append(WpisPakietu("..\\poza.html", "poza"));
        if (przypadek == QLatin1String("ukosnik")) wpisy.append(WpisPakietu("../poza.html", "poza"));
        w.pakiet(QStringLiteral("pomoc.zlb"), wpisy);
        if (przypadek == QLatin1String("smieci")) w.pakiet(QStringLiteral("pomoc.zlb"), {});
        // Replaces the remembered bytes before publikuj, so the digest is computed from the text
        // that is no archive. The same text is put on the server further down; otherwise the
        // digest would fail first.
        if (przypadek == QLatin1String("smieci")) w.pakiety[QStringLiteral("pomoc.zlb")] = "to nie jest archiwum";
        // Takes the package out of the digest computation only; the server still delivers it.
        if (przypadek == QLatin1String("bezSkrotu")) w.pakiety.remove(QStringLiteral("pomoc.zlb"));
        w.publikuj({QStringLiteral("pomoc:1.0.0.1;rodzaj:1;pakiet:pomoc.zlb;strona:;katalog:pomoc;")});
        // A well-formed archive with other content, set after publikuj, so that nothing but the
        // digest can give it away.
        if (przypadek == QLatin1String("zmieniony"))
            w.serwer.ustaw("/download/velmira_update/pomoc.zlb", archiwumZlb({{"index.html", "podmieniona"}}));
        if (przypadek == QLatin1String("smieci"))
            w.serwer.ustaw("/download/velmira_update/pomoc.zlb", "to nie jest archiwum");
        if (przypadek == QLatin1String("brak")) w.serwer.usun("/download/velmira_update/pomoc.zlb");

        Stanowisko s(w);
        QDir().mkpath(s.sciezka(QStringLiteral("pomoc")));
        // An installed page with known content, to show afterwards that the refused package left
        // it alone.
        QVERIFY(zapiszPlik(s.sciezka(QStringLiteral("pomoc/index.html")), "stara"));
        s.a->zArgumentami = true;
        QVERIFY(!s.a->SprawdzAktualizacje(w.zrodlo()));
        const WynikInstalacji r = s.a->ZainstalujAktualizacje(w.pobieranie());
        QVERIFY(r.zainstalowane.isEmpty());
        // The refusal appears twice: in odrzucone for the caller and as one message to the user.
        QCOMPARE(r.odrzucone.size(), 1);
        QVERIFY2(r.odrzucone[0].startsWith(QStringLiteral("pomoc: ")) && r.odrzucone[0].contains(powod),
                 qPrintable(r.odrzucone[0]));
        QCOMPARE(s.teksty().size(), 1);
        QVERIFY(s.teksty()[0].startsWith(QStringLiteral("Składnik „pomoc” nie został zaktualizowany.\n")));
        QCOMPARE(czytajPlik(s.sciezka(QStringLiteral("pomoc/index.html"))), QByteArray("stara"));
        // The two places where the extra entry could land: pomoc/../poza.html is the program
        // folder itself, and with the ".." dropped it would be pomoc/poza.html.
        QVERIFY(!QFileInfo::exists(s.sciezka(QStringLiteral("poza.html"))));
        QVERIFY(!QFileInfo::exists(s.sciezka(QStringLiteral("pomoc/poza.html"))));
        // No backup either, so the package was refused before the installer began to replace
        // files.
        QVERIFY(!QFileInfo::exists(s.sciezka(QStringLiteral("archiwum/pomoc"))));
        QVERIFY(!QFileInfo::exists(s.sciezka(QStringLiteral("tmp"))));
        PlikIni naDysku;
        naDysku.wczytaj(s.k.sciezkaUstawien());
        // Without a recorded version the object is offered again at the next check.
        QVERIFY(!naDysku.zawiera(QStringLiteral("pomoc"), QStringLiteral("wersja")));
    }

    // A version file with a name leaving the program folder is refused as a whole object.
    void nazwyZPlikuWersji_data() {
        QTest::addColumn<QString>("linia");
        // The labels are cut to one letter, and the object is still listed: what counts is the
        // position of a field. This package name, two dots, a backslash and "n.zlb", is not a
        // registered one, so the line gets no digest.
        QTest::newRow("pakiet z ..") << "narzedzie:1.0.0.1;r:1;p:..\\n.zlb;s:;k:dodatki;";
        QTest::newRow("podkatalog z ..") << "narzedzie:1.0.0.1;r:1;p:n.zlb;s:;k:..\\..\\poza;";
        // The object's name matters as well, because it becomes a folder name under archiwum.
        QTest::newRow("nazwa obiektu z ..") << "..:1.0.0.1;r:1;p:n.zlb;s:;k:dodatki;";
    }
    void nazwyZPlikuWersji() {
        QFETCH(QString, linia);
        Wydanie w;
        QVERIFY(w.serwer.uruchom());
        w.pakiet(QStringLiteral("n.zlb"), {{"n.txt", "n"}});
        w.publikuj({linia});
        Stanowisko s(w);
        s.a->zArgumentami = true;
        // The check still offers the object; the refusal follows when it is to be installed.
        QVERIFY(!s.a->SprawdzAktualizacje(w.zrodlo()));
        const WynikInstalacji r = s.a->ZainstalujAktualizacje(w.pobieranie());
        QVERIFY(r.zainstalowane.isEmpty());
        QCOMPARE(r.odrzucone.size(), 1);
        // No package was requested, so the names are judged before the download.
        QCOMPARE(w.zapytaniaO(".zlb"), 0);
        QVERIFY(!QFileInfo::exists(s.sciezka(QStringLiteral("dodatki"))));
    }

    // Offline: the update file is unpacked into tmp/ and installed without asking.
    // The confirmation after an installation names the components as the about window does.
    void potwierdzenieInstalacji_data() {
        QTest::addColumn<QStringList>("zainstalowane");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("jeden") << QStringList{"pomoc"}
                               << "Aktualizacja została zainstalowana.\nZaktualizowane składniki: pomoc.";
        // Names are joined with a comma and a space, and underscores become spaces:
        // "lista_czasopism" is shown as "lista czasopism".
        QTest::newRow("dwa, podkreślenie jako odstęp")
            << QStringList{"lista_czasopism", "dane"}
            << "Aktualizacja została zainstalowana.\nZaktualizowane składniki: lista czasopism, dane.";
    }
    void potwierdzenieInstalacji() {
        QFETCH(QStringList, zainstalowane);
        QFETCH(QString, tekst);
        QCOMPARE(potwierdzenieAktualizacji(zainstalowane), tekst);
    }

    // The server is never started here: the version file, its signature and the package all come
    // out of one file. The packages inside are complete ZLB archives, stored as entries of an
    // outer one.
    void aktualizacjaZPliku() {
        Wydanie w;
        w.pakiet(QStringLiteral("n.zlb"), {{"n.txt", "z pliku"}});
        w.publikuj({QStringLiteral("narzedzie:1.0.0.1;rodzaj:1;pakiet:n.zlb;strona:;katalog:dodatki;")});
        Stanowisko s(w);
        QTemporaryDir nosnik;
        const QString dat = nosnik.filePath(QStringLiteral("aktualizacja.dat"));
        // The entry names have to be those of the server's files, since the installer looks for
        // them under these names once they are in tmp/.
        QVERIFY(zapiszPlik(dat, archiwumZlb({{"velmira_version.conf", w.plikWersji},
                                             {"velmira_version.conf.sig", w.podpis},
                                             {"n.zlb", w.pakiety[QStringLiteral("n.zlb")]}})));
        WynikInstalacji r;
        // The third argument receives the details of the installation; the second call below does
        // without it.
        QCOMPARE(aktualizujZPliku(*s.a, dat, &r), WynikAktualizacjiZPliku::Zainstalowano);
        QCOMPARE(r.zainstalowane, QStringList{QStringLiteral("narzedzie")});
        QVERIFY(s.odp.zadane.isEmpty());  // the user chose the file: no consent question
        QCOMPARE(czytajPlik(s.sciezka(QStringLiteral("dodatki/n.txt"))), QByteArray("z pliku"));
        QVERIFY(!QFileInfo::exists(s.sciezka(QStringLiteral("tmp"))));

        // The same file again: nothing newer.
        s.nowyInstalator(w);
        // The version recorded by the first run makes the same file offer nothing. The notice
        // about it is the only message of the whole test, as the first run was silent.
        QCOMPARE(aktualizujZPliku(*s.a, dat), WynikAktualizacjiZPliku::NicNowego);
        QCOMPARE(s.teksty(), QStringList{KOM_NIC});
    }

    // Two ways of choosing a wrong file. A sound archive without a version file gives a result
    // code and a message, while a file that is no archive ends in an exception, which the caller
    // has to catch.
    void plikBezAktualizacji() {
        Wydanie w;
        Stanowisko s(w);
        QTemporaryDir nosnik;
        const QString dat = nosnik.filePath(QStringLiteral("inne.dat"));
        QVERIFY(zapiszPlik(dat, archiwumZlb({{"cos.txt", "cos"}})));
        QCOMPARE(aktualizujZPliku(*s.a, dat), WynikAktualizacjiZPliku::BrakPlikuWersji);
        QCOMPARE(s.teksty(), QStringList{QStringLiteral(
                                 "Podany plik nie zawiera poprawnej aktualizacji programu \"Velmira jednostki\"")});

        // Not an archive at all: the archive's own error.
        QVERIFY(zapiszPlik(dat, "zwykły tekst, nie archiwum"));
        // Stays empty when nothing is thrown, so the comparison below fails in that case too.
        QString blad;
        try {
            aktualizujZPliku(*s.a, dat);
        } catch (const BladArchiwum& b) {
            blad = b.komunikat();
        }
        QCOMPARE(blad, QStringLiteral("Skompresowany zbiór jest uszkodzony"));
    }

    // An update file held to the same rules: a version file signed by another key offers
    // nothing and is not kept in tmp/ for the next start.
    void plikZObcymPodpisem() {
        // The release is consistent in itself; what differs is the key the installer expects.
        Wydanie w;
        w.pakiet(QStringLiteral("n.zlb"), {{"n.txt", "obcy"}});
        w.publikuj({QStringLiteral("narzedzie:1.0.0.1;rodzaj:1;pakiet:n.zlb;strona:;katalog:dodatki;")});
        Stanowisko s(w);
        // Replaces the key that Stanowisko copied from the release.
        s.a->kluczPubliczny = nowaParaKluczy().publiczny;
        QTemporaryDir nosnik;
        const QString dat = nosnik.filePath(QStringLiteral("obcy.dat"));
        QVERIFY(zapiszPlik(dat, archiwumZlb({{"velmira_version.conf", w.plikWersji},
                                             {"velmira_version.conf.sig", w.podpis},
                                             {"n.zlb", w.pakiety[QStringLiteral("n.zlb")]}})));
        QCOMPARE(aktualizujZPliku(*s.a, dat), WynikAktualizacjiZPliku::Odrzucono);
        QCOMPARE(s.teksty(), QStringList{KOM_PODPIS});
        QVERIFY(!QFileInfo::exists(s.sciezka(QStringLiteral("dodatki"))));
        // Left in tmp/, the file would be taken up by the next check in place of the server's.
        QVERIFY(!QFileInfo::exists(s.sciezka(QStringLiteral("tmp/velmira_version.conf"))));
    }

    // A version file left in tmp/ is used instead of the server's and suppresses the question.
    void plikWersjiWTmp() {
        // The situation at a start after an update file has been placed: the version file and its
        // signature wait in tmp/, the package does not.
        Wydanie w;
        QVERIFY(w.serwer.uruchom());
        w.pakiet(QStringLiteral("n.zlb"), {{"n.txt", "z tmp"}});
        w.publikuj({QStringLiteral("narzedzie:1.0.0.1;rodzaj:1;pakiet:n.zlb;strona:;katalog:dodatki;")});
        Stanowisko s(w);
        QDir().mkpath(s.sciezka(QStringLiteral("tmp")));
        QVERIFY(zapiszPlik(s.sciezka(QStringLiteral("tmp/velmira_version.conf")), w.plikWersji));
        // The signature has to be staged too, since a file from tmp/ is checked like a downloaded
        // one.
        QVERIFY(zapiszPlik(s.sciezka(QStringLiteral("tmp/velmira_version.conf.sig")), w.podpis));
        // If the installer turned to the server after all, it would get a 404 and end the check as
        // a failed connection.
        w.serwer.usun(SCIEZKA_WERSJI);
        QVERIFY(!s.a->SprawdzAktualizacje(w.zrodlo()));
        QCOMPARE(w.zapytaniaO("velmira_version.conf"), 0);
        const WynikInstalacji r = s.a->ZainstalujAktualizacje(w.pobieranie());
        QCOMPARE(r.zainstalowane, QStringList{QStringLiteral("narzedzie")});
        // No question, although zArgumentami was not set: the staged file alone has this effect.
        QVERIFY(s.odp.zadane.isEmpty());
        // The package is not in tmp/, so it is fetched from the server once.
        QCOMPARE(w.zapytaniaO("/n.zlb"), 1);
        QVERIFY(!QFileInfo::exists(s.sciezka(QStringLiteral("tmp"))));
    }

    // ---- An update never costs the unit its data ----

    // Kind 3 whose backups cannot be written: the object is refused, the survey database keeps
    // its bytes, the next object still goes on.
    void bazaBezKopiiNieJestZastepowana_data() {
        // The survey database gets two backups, one of the component and one of the unit's data,
        // and each row makes another of them fail. The second text is the beginning of a reason
        // whose middle part is not compared.
        QTest::addColumn<QString>("przeszkoda");
        QTest::addColumn<QString>("powod");  // %D: the program folder
        QTest::newRow("kopia składnika") << "archiwum"
                                         << "dane: Nie można zapisać kopii zapasowej %Darchiwum/dane/1000.nar: nie "
                                            "można utworzyć folderu %Darchiwum/dane. Składnik nie został zmieniony.";
        QTest::newRow("punkt przywracania") << "punkt"
                                            << "dane: Nie można wykonać kopii zapasowej danych jednostki: ";
    }
    void bazaBezKopiiNieJestZastepowana() {
        QFETCH(QString, przeszkoda);
        QFETCH(QString, powod);
        Wydanie w;
        QVERIFY(w.serwer.uruchom());
        Stanowisko s(w);
        QTemporaryDir robocze;
        const QString nowa = robocze.filePath(QStringLiteral("velmira.mdb"));
        QVERIFY(QFile::copy(s.dom.sciezkaBazy(), nowa));
        QVERIFY(wykonaj(nowa, QStringLiteral("UPDATE wersja SET wersja = '1.0.0.5'")));
        w.pakiet(QStringLiteral("baza.zlb"), {{"velmira.mdb", czytajPlik(nowa)}});
        w.pakiet(QStringLiteral("po.zlb"), {{"po.txt", "po"}});
        w.publikuj({QStringLiteral("dane:1.0.0.5;rodzaj:3;pakiet:baza.zlb;strona:;katalog:dane;"),
                    QStringLiteral("po:1.0.0.1;rodzaj:1;pakiet:po.zlb;strona:;katalog:dodatki;")});
        QVERIFY(wykonaj(s.dom.sciezkaBazy(), QStringLiteral("UPDATE dane_podstawowe SET nazwa = 'Instytut Próbny'")));
        // The obstacle is set up after the package is ready and before the check, so that nothing
        // but the backup can go wrong.
        if (przeszkoda == QLatin1String("archiwum")) {
            // A file where the backup folder should be: no backup can be written at all.
            QVERIFY(zapiszPlik(s.sciezka(QStringLiteral("archiwum")), "to nie jest folder"));
        } else {
            // A folder where this minute's (and the next minute's) restore point should be.
            const QDateTime teraz = QDateTime::currentDateTime();
            // The name of a restore point contains the minute. Blocking the following one as well
            // keeps the test from failing when the clock moves on between here and the
            // installation.
            for (const QDateTime& t : {teraz, teraz.addSecs(60)})
                QVERIFY(QDir().mkpath(s.sciezka(QStringLiteral("archiwum/") + nazwaKopiiZapasowej(t))));
        }
        // Taken after the unit's name was set, so a lost change would be noticed too.
        const QByteArray staraBaza = czytajPlik(s.dom.sciezkaBazy());
        QVERIFY(s.baza.otworzAnkiete(s.k.sciezka_bazy));
        s.a->zArgumentami = true;
        QVERIFY(!s.a->SprawdzAktualizacje(w.zrodlo()));
        const WynikInstalacji r = s.a->ZainstalujAktualizacje(w.pobieranie());
        // The second object needs no backup, as dodatki/po.txt does not exist yet. It can
        // therefore be installed even when archiwum is a file.
        QCOMPARE(r.zainstalowane, QStringList{QStringLiteral("po")});
        QCOMPARE(r.odrzucone.size(), 1);
        // Works on a copy, because replace changes the string it is called on.
        const QString oczekiwany = QString(powod).replace(QStringLiteral("%D"), s.dom.katalog());
        QVERIFY2(r.odrzucone[0].startsWith(oczekiwany), qPrintable(r.odrzucone[0]));
        // The closing sentence is required for the restore point only; in the other case the
        // comparison of the beginning already covers the complete reason.
        QVERIFY2(r.odrzucone[0].endsWith(QStringLiteral("Dane jednostki nie zostały zmienione.")) ||
                     przeszkoda == QLatin1String("archiwum"),
                 qPrintable(r.odrzucone[0]));
        // After a refusal the program has to be able to go on working with its database.
        QVERIFY(s.baza.ankietaOtwarta());
        s.baza.zamknij();
        QCOMPARE(czytajPlik(s.dom.sciezkaBazy()), staraBaza);
        QCOMPARE(wartosc(s.dom.sciezkaBazy(), QStringLiteral("SELECT wersja FROM wersja")), QStringLiteral("1.0.0.0"));
        // The prepared database next to the installed one has been removed as well.
        QVERIFY(!QFileInfo::exists(s.dom.sciezkaBazy() + QStringLiteral(".nowa")));
    }

    // The carried-over database is complete: every list and section row of a filled survey.
    void bazaAnkietyZCalaAnkieta() {
        // Where the earlier test follows one field, this one checks that a long table is carried
        // over to its last row.
        Wydanie w;
        QVERIFY(w.serwer.uruchom());
        Stanowisko s(w);
        QTemporaryDir robocze;
        const QString nowa = robocze.filePath(QStringLiteral("velmira.mdb"));
        QVERIFY(QFile::copy(s.dom.sciezkaBazy(), nowa));
        QVERIFY(wykonaj(nowa, QStringLiteral("UPDATE wersja SET wersja = '1.0.0.5'")));
        // Packed before the rows are inserted, so the new database has none of them and the rows
        // found later come from the old one.
        w.pakiet(QStringLiteral("baza.zlb"), {{"velmira.mdb", czytajPlik(nowa)}});
        w.publikuj({QStringLiteral("dane:1.0.0.5;rodzaj:3;pakiet:baza.zlb;strona:;katalog:dane;")});
        // Each row gets a number in both texts, which makes the last one recognisable.
        for (int n = 1; n <= 800; ++n)
            QVERIFY(wykonaj(s.dom.sciezkaBazy(),
                            QStringLiteral("INSERT INTO dane_wykaz_publikacji (grupa, czasopismo, tytul) VALUES (1, "
                                           "'Acta %1', 'Publikacja %1')")
                                .arg(n)));
        QVERIFY(s.baza.otworzAnkiete(s.k.sciezka_bazy));
        // Carrying over goes through a data file of its own; the test makes sure that this does
        // not change which file the unit is working with.
        s.k.ostatni_plik = QStringLiteral("/dokumenty/jednostka.dvx");
        s.a->zArgumentami = true;
        QVERIFY(!s.a->SprawdzAktualizacje(w.zrodlo()));
        QCOMPARE(s.a->ZainstalujAktualizacje(w.pobieranie()).zainstalowane, QStringList{QStringLiteral("dane")});
        s.baza.zamknij();
        QCOMPARE(wartosc(s.dom.sciezkaBazy(), QStringLiteral("SELECT count(*) FROM dane_wykaz_publikacji")),
                 QStringLiteral("800"));
        // The row with the highest rowid is the one inserted last, so together with the count this
        // shows that nothing was cut off at the end.
        QCOMPARE(wartosc(s.dom.sciezkaBazy(), QStringLiteral("SELECT tytul FROM dane_wykaz_publikacji WHERE rowid = "
                                                             "(SELECT max(rowid) FROM dane_wykaz_publikacji)")),
                 QStringLiteral("Publikacja 800"));
        QCOMPARE(wartosc(s.dom.sciezkaBazy(), QStringLiteral("SELECT wersja FROM wersja")), QStringLiteral("1.0.0.5"));
        // The unit's data file stays the one it works with, not the backup the data came from.
        QCOMPARE(s.k.ostatni_plik, QStringLiteral("/dokumenty/jednostka.dvx"));
    }

    // Folder links inside the program folder are never written, unpacked into or emptied
    // through; a link of tmp/ or of the package's working folder is removed and made afresh.
    void dowiazaniaFolderow_data() {
        // The second column tells whether the installation still succeeds. The installer may
        // replace a link at tmp/ or at the unpacking folder inside it, but refuses the object when
        // its target folder or backup folder is one.
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("zainstalowano");
        QTest::newRow("tmp/<pakiet>.d") << "tmp/n.zlb.d" << true;
        QTest::newRow("tmp") << "tmp" << true;
        QTest::newRow("dodatki") << "dodatki" << false;
        QTest::newRow("archiwum/narzedzie") << "archiwum/narzedzie" << false;
    }
    void dowiazaniaFolderow() {
        QFETCH(QString, link);
        QFETCH(bool, zainstalowano);
        Wydanie w;
        QVERIFY(w.serwer.uruchom());
        w.pakiet(QStringLiteral("n.zlb"), {{"n.txt", "z pakietu"}});
        w.publikuj({QStringLiteral("narzedzie:1.0.0.1;rodzaj:1;pakiet:n.zlb;strona:;katalog:dodatki;")});
        Stanowisko s(w);
        // Stands for a folder that is none of the program's business. The file n.txt has the name
        // of the package entry, so writing through the link would overwrite it, and inny.txt would
        // disappear if the folder were emptied.
        QTemporaryDir zewnatrz;
        QVERIFY(zapiszPlik(zewnatrz.filePath(QStringLiteral("n.txt")), "cudzy plik"));
        QVERIFY(zapiszPlik(zewnatrz.filePath(QStringLiteral("inny.txt")), "też cudzy"));
        QDir().mkpath(s.sciezka(QStringLiteral("dodatki")));
        QVERIFY(zapiszPlik(s.sciezka(QStringLiteral("dodatki/n.txt")), "stary"));  // so that a backup is made
        // Makes the parent of the link, for example archiwum for "archiwum/narzedzie". The link
        // itself has to be the missing last part.
        QDir().mkpath(QFileInfo(s.sciezka(link)).absolutePath());
        // The real folder has to go first, because a link cannot be created under a name that
        // exists.
        if (link == QLatin1String("dodatki")) QDir(s.sciezka(QStringLiteral("dodatki"))).removeRecursively();
        QVERIFY(QFile::link(zewnatrz.path(), s.sciezka(link)));
        const QMap<QString, QByteArray> przed = {{QStringLiteral("inny.txt"), "też cudzy"},
                                                 {QStringLiteral("n.txt"), "cudzy plik"}};
        s.a->zArgumentami = true;
        QVERIFY(!s.a->SprawdzAktualizacje(w.zrodlo()));
        const WynikInstalacji r = s.a->ZainstalujAktualizacje(w.pobieranie());
        // The outside folder is read again after the installation. Comparing whole maps shows a
        // changed file as well as a missing or an added one.
        QMap<QString, QByteArray> poza;
        for (const QString& n : QDir(zewnatrz.path()).entryList(QDir::Files)) poza[n] = czytajPlik(zewnatrz.filePath(n));
        // Holds for every row, whether or not the object was installed.
        QCOMPARE(poza, przed);
        if (zainstalowano) {
            QCOMPARE(r.zainstalowane, QStringList{QStringLiteral("narzedzie")});
            QCOMPARE(czytajPlik(s.sciezka(QStringLiteral("dodatki/n.txt"))), QByteArray("z pakietu"));
        } else {
            QVERIFY(r.zainstalowane.isEmpty());
            QCOMPARE(r.odrzucone.size(), 1);
            const QString oczekiwany = QStringLiteral("narzedzie: Nie można zapisać kopii zapasowej ");
            // The reason names both the link and the folder it leads to, so the user can tell
            // which one to look at.
            QVERIFY2(r.odrzucone[0].contains(QStringLiteral("folder %1 jest dowiązaniem symbolicznym do %2; "
                                                            "aktualizacja nie zapisuje przez dowiązania")
                                                 .arg(s.sciezka(link), zewnatrz.path())),
                     qPrintable(r.odrzucone[0] + QLatin1Char(' ') + oczekiwany));
        }
    }

    // The two databases are replaced only by their own kinds: no other object may land on them.
    void bazyTylkoWlasnymRodzajem_data() {
        // What counts is the file that would be replaced, not the object's name or kind alone:
        // "dane" as a plain file is refused, and so is the journal list kind when its package
        // holds the survey database.
        QTest::addColumn<QString>("linia");
        QTest::addColumn<QString>("wpis");
        QTest::addColumn<QString>("plik");  // the database it would replace, relative
        QTest::newRow("plik do dane/ jako velmira.mdb")
            << "narzedzie:1.0.0.1;rodzaj:1;pakiet:z.zlb;strona:;katalog:dane;" << "velmira.mdb" << "dane/velmira.mdb";
        QTest::newRow("obiekt dane jako plik") << "dane:9.0.0.0;rodzaj:1;pakiet:z.zlb;strona:;katalog:dane;"
                                               << "velmira.mdb" << "dane/velmira.mdb";
        QTest::newRow("plik do dane/ jako lista czasopism")
            << "narzedzie:1.0.0.1;rodzaj:1;pakiet:z.zlb;strona:;katalog:dane;" << "lista_czasopism.mdb"
            << "dane/lista_czasopism.mdb";
        // Kind 4 has to be refused before the start of the program, so the test also checks that
        // nothing was run.
        QTest::newRow("program do uruchomienia jako baza")
            << "narzedzie:1.0.0.1;rodzaj:4;pakiet:z.zlb;strona:;katalog:dane;" << "velmira.mdb" << "dane/velmira.mdb";
        QTest::newRow("lista czasopism na bazę ankiety")
            << "Lista_czasopism:9.0.0.0;rodzaj:2;pakiet:z.zlb;strona:;katalog:dane;" << "velmira.mdb"
            << "dane/velmira.mdb";
    }
    void bazyTylkoWlasnymRodzajem() {
        QFETCH(QString, linia);
        QFETCH(QString, wpis);
        QFETCH(QString, plik);
        Wydanie w;
        QVERIFY(w.serwer.uruchom());
        // The content is no database, so a replacement would be noticed at once in the byte
        // comparison below.
        w.pakiet(QStringLiteral("z.zlb"), {{wpis.toUtf8(), "nie baza"}});
        w.publikuj({linia});
        Stanowisko s(w);
        // Both databases are remembered, though each row threatens one of them.
        const QByteArray ankieta = czytajPlik(s.dom.sciezkaBazy());
        const QByteArray lista = czytajPlik(s.dom.sciezkaListy());
        s.a->zArgumentami = true;
        QVERIFY(!s.a->SprawdzAktualizacje(w.zrodlo()));
        const WynikInstalacji r = s.a->ZainstalujAktualizacje(w.pobieranie());
        QVERIFY(r.zainstalowane.isEmpty());
        QCOMPARE(r.odrzucone.size(), 1);
        // Cuts off the object's name, which differs between the rows: of "narzedzie: Pakiet z.zlb
        // ..." the part after the first ": " remains, and that has to be the same for all of them.
        QCOMPARE(r.odrzucone[0].section(QStringLiteral(": "), 1),
                 QStringLiteral("Pakiet z.zlb zastąpiłby plik bazy %1, który zastępuje tylko jej własny składnik.")
                     .arg(s.sciezka(plik)));
        QCOMPARE(czytajPlik(s.dom.sciezkaBazy()), ankieta);
        QCOMPARE(czytajPlik(s.dom.sciezkaListy()), lista);
        QVERIFY(s.uruchomione.isEmpty());
    }

    // Kind 0 belongs to the program alone; a generic object's recorded file outside the program
    // folder is not written.
    void obiektyNiedozwolone() {
        // Both objects use the same package, so the refusals come from what the version file and
        // the settings say, not from the content.
        Wydanie w;
        QVERIFY(w.serwer.uruchom());
        w.pakiet(QStringLiteral("x.zlb"), {{"x.txt", "x"}});
        w.publikuj({QStringLiteral("inny:1.0.0.1;rodzaj:0;pakiet:x.zlb;strona:;katalog:;"),
                    QStringLiteral("narzedzie:1.0.0.1;rodzaj:1;pakiet:x.zlb;strona:;katalog:dodatki;")});
        Stanowisko s(w);
        QTemporaryDir zewnatrz;
        const QString poza = zewnatrz.filePath(QStringLiteral("x.txt"));
        QVERIFY(zapiszPlik(poza, "poza folderem"));
        // The version file names the folder dodatki, but a path recorded earlier in the settings
        // counts as well and leads outside the program folder.
        s.ini.pisz(QStringLiteral("narzedzie"), QStringLiteral("Obiekt"), poza);
        s.a->zArgumentami = true;
        QVERIFY(!s.a->SprawdzAktualizacje(w.zrodlo()));
        const WynikInstalacji r = s.a->ZainstalujAktualizacje(w.pobieranie());
        QVERIFY(r.zainstalowane.isEmpty());
        // The reasons are expected in the order of the lines in the version file.
        QCOMPARE(r.odrzucone,
                 QStringList({QStringLiteral("inny: Rodzaj 0 (program główny) może mieć tylko składnik „program”."),
                              QStringLiteral("narzedzie: Ustawienia podają dla niego plik %1 poza folderem programu; "
                                             "aktualizacja zapisuje tylko w folderze programu.")
                                  .arg(poza)}));
        QVERIFY(s.uruchomione.isEmpty());
        QCOMPARE(czytajPlik(poza), QByteArray("poza folderem"));
        QVERIFY(!QFileInfo::exists(s.sciezka(QStringLiteral("dodatki"))));
    }

    // A program package whose program still reports the old version starts the updater once:
    // at the next start the same version is refused, and nothing loops.
    void aktualizatorRazDlaWersji() {
        // The updater is merely recorded and replaces nothing, which is just the situation meant
        // here: after the "restart" the program has the same version as before.
        Wydanie w;
        QVERIFY(w.serwer.uruchom());
        w.pakiet(QStringLiteral("velmira.zlb"), {{"velmira", "ten sam stary program"}});
        w.publikuj({QStringLiteral("program:2.2.1.10;rodzaj:0;pakiet:velmira.zlb;strona:;katalog:;")});
        Stanowisko s(w);
        s.a->zArgumentami = true;
        QVERIFY(!s.a->SprawdzAktualizacje(w.zrodlo()));
        QVERIFY(s.a->ZainstalujAktualizacje(w.pobieranie()).uruchomionoAktualizator);
        // The next start: the program still has 2.2.1.2.
        s.nowyInstalator(w);
        s.a->zArgumentami = true;
        QVERIFY(!s.a->SprawdzAktualizacje(w.zrodlo()));
        const WynikInstalacji r = s.a->ZainstalujAktualizacje(w.pobieranie());
        QVERIFY(!r.uruchomionoAktualizator);
        QCOMPARE(r.odrzucone, QStringList{QStringLiteral(
                                  "program: Program aktualizujący był już uruchomiony dla wersji 2.2.2.0, a program "
                                  "nadal ma wersję 2.2.1.2: pakiet velmira.zlb nie zawiera nowszego programu.")});
        // Counts over both starts, as the list outlives the installer.
        QCOMPARE(s.uruchomione.size(), 1);
        // At the first start the package stayed in tmp/ for the updater; now nobody needs it and
        // the folder is removed.
        QVERIFY(!QFileInfo::exists(s.sciezka(QStringLiteral("tmp"))));
    }

    // A second update of a generic object backs up the files it replaces (the recorded path is
    // the package's name, which never exists as a file).
    void drugaAktualizacjaObiektuOgolnego() {
        // Goes through two releases with one key and one program folder, so the second update
        // meets what the first one left.
        Wydanie w;
        QVERIFY(w.serwer.uruchom());
        w.pakiet(QStringLiteral("n.zlb"), {{"n.txt", "pierwsza"}});
        w.publikuj({QStringLiteral("narzedzie:1.0.0.1;rodzaj:1;pakiet:n.zlb;strona:;katalog:dodatki;")});
        Stanowisko s(w);
        s.a->zArgumentami = true;
        QVERIFY(!s.a->SprawdzAktualizacje(w.zrodlo()));
        QCOMPARE(s.a->ZainstalujAktualizacje(w.pobieranie()).zainstalowane, QStringList{QStringLiteral("narzedzie")});
        QVERIFY(!QFileInfo::exists(s.sciezka(QStringLiteral("archiwum/narzedzie"))));  // nothing to back up
        // The same package name with new content; publikuj has to follow, so that the new digest
        // and signature fit.
        w.pakiet(QStringLiteral("n.zlb"), {{"n.txt", "druga"}});
        w.publikuj({QStringLiteral("narzedzie:1.0.0.2;rodzaj:1;pakiet:n.zlb;strona:;katalog:dodatki;")});
        s.nowyInstalator(w);
        // The flag belongs to the installer, so it has to be set again for the new one.
        s.a->zArgumentami = true;
        QVERIFY(!s.a->SprawdzAktualizacje(w.zrodlo()));
        QCOMPARE(s.a->ZainstalujAktualizacje(w.pobieranie()).zainstalowane, QStringList{QStringLiteral("narzedzie")});
        QCOMPARE(czytajPlik(s.sciezka(QStringLiteral("dodatki/n.txt"))), QByteArray("druga"));
        QCOMPARE(zawartosc(s.sciezka(QStringLiteral("archiwum/narzedzie/1001.nar"))),
                 (QMap<QString, QByteArray>{{QStringLiteral("n.txt"), "pierwsza"}}));
    }

    // A version file that is not one, or is too large, is said to be malformed.
    void zlyPlikWersji_data() {
        QTest::addColumn<QByteArray>("tresc");
        QTest::addColumn<QString>("komunikat");
        // The first line of the page passes as the heading, so the first line found to be wrong is
        // the second.
        QTest::newRow("strona HTML ze statusem 200")
            << QByteArray("<!DOCTYPE html>\n<html><body>Błąd</body></html>\n")
            << "Aktualizacje programu nie zostaną zainstalowane: plik wersji jest nieprawidłowy (wiersz 2 nie opisuje "
               "składnika programu).";
        // Seven bytes of heading plus 1024 * 1024 make the file just larger than 1024 KB. The size
        // is reported and not the content.
        QTest::newRow("ponad 1 MB") << QByteArray("wersje\n") + QByteArray(1024 * 1024, 'x')
                                    << "Aktualizacje programu nie zostaną zainstalowane: plik wersji jest "
                                       "nieprawidłowy (jest większy niż 1024 KB).";
    }
    void zlyPlikWersji() {
        QFETCH(QByteArray, tresc);
        QFETCH(QString, komunikat);
        Wydanie w;
        QVERIFY(w.serwer.uruchom());
        // Set directly, without publikuj, so there is no signature on the server. The message
        // still speaks of the malformed file and not of the signature.
        w.serwer.ustaw(SCIEZKA_WERSJI, tresc, 200, "text/html");
        Stanowisko s(w);
        QVERIFY(s.a->SprawdzAktualizacje(w.zrodlo()));
        // The server did answer, so this is a refusal and not a failed connection.
        QCOMPARE(s.a->stan, Aktualizacja::Stan::Odrzucono);
        QCOMPARE(s.teksty(), QStringList{komunikat});
    }

    // A server that accepts the connection and never answers ends the check as an unreachable
    // one, within the check's deadline.
    void serwerMilczy() {
        // A bare QTcpServer is enough, since SerwerHttp would answer.
        QTcpServer milczacy;
        QVERIFY(milczacy.listen(QHostAddress::LocalHost, 0));
        // Keeps the accepted sockets for counting. They are children of the server, which deletes
        // them.
        QVector<QTcpSocket*> polaczenia;
        connect(&milczacy, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket* p = milczacy.nextPendingConnection()) polaczenia << p;
        });
        // Supplies only the public key; its own server is not started.
        Wydanie w;
        Stanowisko s(w);
        QVERIFY(s.a->SprawdzAktualizacje(
            QStringLiteral("http://127.0.0.1:%1%2").arg(milczacy.serverPort()).arg(SCIEZKA_WERSJI)));
        QCOMPARE(s.a->stan, Aktualizacja::Stan::BrakPolaczenia);
        QCOMPARE(s.teksty(), QStringList{KOM_20});
        // The check tried once; it did not open a second connection after the first one went
        // unanswered.
        QCOMPARE(polaczenia.size(), 1);
    }

    // A package larger than its limit is stopped while it arrives, and nothing stays on disk.
    void pakietPonadLimit() {
        // Calls PobierzPlik directly, because here the limit is set by the test and no version
        // file is needed.
        SerwerHttp serwer;
        QVERIFY(serwer.uruchom());
        serwer.ustaw("/duzy", QByteArray(50000, 'd'));
        QTemporaryDir d;
        OpcjePobierania o;
        // Less than half of the 50000 bytes the server sends.
        o.limitRozmiaru = 20000;
        QCOMPARE(PobierzPlik(serwer.adres() + QStringLiteral("/duzy"), d.filePath(QStringLiteral("p.zlb")), o),
                 WynikPobierania::ZaDuzy);
        // Hidden files are listed too, so a partial file under a temporary name would be found as
        // well.
        QVERIFY(QDir(d.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        // A file of exactly the permitted size is accepted, so the limit itself still belongs to
        // the allowed range.
        o.limitRozmiaru = 50000;
        QCOMPARE(PobierzPlik(serwer.adres() + QStringLiteral("/duzy"), d.filePath(QStringLiteral("p.zlb")), o),
                 WynikPobierania::Pobrano);
        QCOMPARE(QFileInfo(d.filePath(QStringLiteral("p.zlb"))).size(), 50000);
    }

    // A staged version file serves one check: an update file that offers nothing newer leaves
    // nothing in tmp/, and the next start asks the server again.
    void plikWersjiNaJedenRaz() {
        // Two steps: an update file with nothing new, then a check against the server that must
        // not be influenced by it.
        Wydanie w;
        QVERIFY(w.serwer.uruchom());
        w.pakiet(QStringLiteral("n.zlb"), {{"n.txt", "n"}});
        w.publikuj({QStringLiteral("narzedzie:1.0.0.0;rodzaj:1;pakiet:n.zlb;strona:;katalog:dodatki;")});
        Stanowisko s(w);
        // The recorded version equals the offered one, so nothing is newer. It is saved to the
        // disk because the later restart reads the settings again.
        s.ini.pisz(QStringLiteral("narzedzie"), QStringLiteral("wersja"), QStringLiteral("1.0.0.0"));
        QVERIFY(s.ini.zapisz(s.k.sciezkaUstawien()));
        QTemporaryDir nosnik;
        const QString dat = nosnik.filePath(QStringLiteral("stary.dat"));
        QVERIFY(zapiszPlik(dat, archiwumZlb({{"velmira_version.conf", w.plikWersji},
                                             {"velmira_version.conf.sig", w.podpis},
                                             {"n.zlb", w.pakiety[QStringLiteral("n.zlb")]},
                                             {"aktualizacja_blad.txt", "podrzucony komunikat"}})));
        QCOMPARE(aktualizujZPliku(*s.a, dat), WynikAktualizacjiZPliku::NicNowego);
        // The whole folder is gone, together with the extra entry the file brought along.
        QVERIFY(!QFileInfo::exists(s.sciezka(QStringLiteral("tmp"))));
        // The server now offers a newer version: the next start sees it.
        w.publikuj({QStringLiteral("narzedzie:1.0.0.1;rodzaj:1;pakiet:n.zlb;strona:;katalog:dodatki;")});
        s.nowyInstalator(w);
        QVERIFY(!s.a->SprawdzAktualizacje(w.zrodlo()));
        // The single request belongs to the last check; the update file was handled without the
        // server.
        QCOMPARE(w.zapytaniaO("velmira_version.conf"), 1);
    }

    // An update file refused for its signature leaves none of its entries in tmp/, so a planted
    // note is never shown as the program's own.
    void odrzuconyPlikNieZostawiaWpisow() {
        // The file differs from a good one in two points: the signature is missing and it holds an
        // additional text entry.
        Wydanie w;
        w.pakiet(QStringLiteral("n.zlb"), {{"n.txt", "n"}});
        w.publikuj({QStringLiteral("narzedzie:1.0.0.1;rodzaj:1;pakiet:n.zlb;strona:;katalog:dodatki;")});
        Stanowisko s(w);
        QTemporaryDir nosnik;
        const QString dat = nosnik.filePath(QStringLiteral("bez_podpisu.dat"));
        QVERIFY(zapiszPlik(dat, archiwumZlb({{"velmira_version.conf", w.plikWersji},
                                             {"n.zlb", w.pakiety[QStringLiteral("n.zlb")]},
                                             {"aktualizacja_blad.txt", "podrzucony komunikat"}})));
        QCOMPARE(aktualizujZPliku(*s.a, dat), WynikAktualizacjiZPliku::Odrzucono);
        // A missing signature gives the same message as a wrong one.
        QCOMPARE(s.teksty(), QStringList{KOM_PODPIS});
        QVERIFY(!QFileInfo::exists(s.sciezka(QStringLiteral("tmp"))));
        // An empty string means that there is no message from the updater to show.
        QCOMPARE(s.a->odbierzBladAktualizatora(), QString());
    }

    // A component whose second file cannot be put in place: the first one comes back from the
    // backup, a file the package added is removed again, and the version is not recorded.
    void nieudanaPodmianaPrzywracaKopie() {
        // Covers the way back when the replacement fails halfway.
        Wydanie w;
        QVERIFY(w.serwer.uruchom());
        // The order of the entries matters: a.txt replaces a file, c.txt is new, and b.txt fails
        // last, so at that moment there is both something to restore and something to remove.
        w.pakiet(QStringLiteral("n.zlb"), {{"a.txt", "nowe a"}, {"c.txt", "nowe c"}, {"b.txt", "nowe b"}});
        w.publikuj({QStringLiteral("narzedzie:1.0.0.1;rodzaj:1;pakiet:n.zlb;strona:;katalog:dodatki;")});
        Stanowisko s(w);
        // The folder is not empty, so it cannot simply give way to a file of the same name.
        QDir().mkpath(s.sciezka(QStringLiteral("dodatki/b.txt/zajete")));  // a folder where b.txt should go
        QVERIFY(zapiszPlik(s.sciezka(QStringLiteral("dodatki/a.txt")), "stare a"));
        s.a->zArgumentami = true;
        QVERIFY(!s.a->SprawdzAktualizacje(w.zrodlo()));
        const WynikInstalacji r = s.a->ZainstalujAktualizacje(w.pobieranie());
        QVERIFY(r.zainstalowane.isEmpty());
        QCOMPARE(r.odrzucone.size(), 1);
        // The beginning and the end of the reason are compared separately, as the part between
        // them comes from the failed write.
        QVERIFY2(r.odrzucone[0].startsWith(QStringLiteral("narzedzie: Nie można zapisać pliku %1: ")
                                               .arg(s.sciezka(QStringLiteral("dodatki/b.txt")))),
                 qPrintable(r.odrzucone[0]));
        // No version was recorded for this object, so its installed version counts as 0 and the
        // backup is called 0.nar.
        QVERIFY2(r.odrzucone[0].endsWith(QStringLiteral(" Poprzednie pliki zostały przywrócone z kopii %1.")
                                             .arg(s.sciezka(QStringLiteral("archiwum/narzedzie/0.nar")))),
                 qPrintable(r.odrzucone[0]));
        QCOMPARE(czytajPlik(s.sciezka(QStringLiteral("dodatki/a.txt"))), QByteArray("stare a"));
        QVERIFY(!QFileInfo::exists(s.sciezka(QStringLiteral("dodatki/c.txt"))));
        // The obstacle itself is left as it was.
        QVERIFY(QFileInfo(s.sciezka(QStringLiteral("dodatki/b.txt"))).isDir());
        PlikIni naDysku;
        naDysku.wczytaj(s.k.sciezkaUstawien());
        QVERIFY(!naDysku.zawiera(QStringLiteral("narzedzie"), QStringLiteral("wersja")));
    }

    // "Przerwij" during a download: that object is refused, the ones after it are not fetched.
    void pobieraniePrzerwane() {
        // Two objects with separate packages, so the requests show which of them was still
        // attempted.
        Wydanie w;
        QVERIFY(w.serwer.uruchom());
        w.pakiet(QStringLiteral("n.zlb"), {{"n.txt", "n"}});
        w.pakiet(QStringLiteral("m.zlb"), {{"m.txt", "m"}});
        w.publikuj({QStringLiteral("narzedzie:1.0.0.1;rodzaj:1;pakiet:n.zlb;strona:;katalog:dodatki;"),
                    QStringLiteral("inne:1.0.0.1;rodzaj:1;pakiet:m.zlb;strona:;katalog:dodatki;")});
        Stanowisko s(w);
        // Reports the interruption every time it is asked, so the first download is stopped as
        // soon as the installer looks.
        s.a->przerwanoPobieranie = [] { return true; };
        s.a->zArgumentami = true;
        QVERIFY(!s.a->SprawdzAktualizacje(w.zrodlo()));
        const WynikInstalacji r = s.a->ZainstalujAktualizacje(w.pobieranie());
        QVERIFY(r.zainstalowane.isEmpty());
        // The two reasons differ: the first names the package whose download was stopped, the
        // second says that the downloading as a whole had been interrupted.
        QCOMPARE(r.odrzucone, QStringList({QStringLiteral("narzedzie: Pobieranie pakietu n.zlb zostało przerwane."),
                                           QStringLiteral("inne: pobieranie aktualizacji zostało przerwane.")}));
        // Nothing is claimed about n.zlb, whose request may already have gone out before the
        // interruption was noticed.
        QCOMPARE(w.zapytaniaO("/m.zlb"), 0);
        QVERIFY(!QFileInfo::exists(s.sciezka(QStringLiteral("dodatki"))));
        QVERIFY(!QFileInfo::exists(s.sciezka(QStringLiteral("tmp"))));
    }
};

// Runs with a QCoreApplication, which gives the sockets their event loop without needing a
// display. The moc file is included below because the class with Q_OBJECT is defined in this
// source file.
QTEST_GUILESS_MAIN(TestAktualizacja)
#include "test_aktualizacja.moc"
