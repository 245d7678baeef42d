// Storing operations killed with SIGKILL at their system calls: the write of data, the flush
// to the disk, the renames and the removals, each counted separately, at every call for the
// first ones and then at spread calls up to the end of the operation. After every kill the
// survey database opens whole and holds exactly the state before or the state after the
// operation, every file the operation writes is byte for byte the old or the new one, the
// next start of the program removes what the killed run left, and the operation then succeeds.
// Traced once more, every file an operation puts in place by a rename was flushed to the disk
// after its last write and before that rename.
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "wspolne.h"

using namespace velmira;
using namespace velmira::test;

namespace {

// One step: "P" runs the helper on the folder, "C" the command-line tool with --home, "U" the
// helper's update installation; "%D" in an argument becomes the folder.
using Krok = QStringList;

struct Scenariusz {
    QVector<Krok> przygotowanie;
    Krok operacja;
    QStringList pliki;  // files the operation may change, relative to the folder
    bool baza = true;   // the survey database is compared too
    // Run again after it has ended, the operation gives the same state (a merge adds again).
    bool powtarzalna = true;
};

QByteArray skrypt(const QByteArray& kto) { return "#!/bin/sh\necho " + kto + " > /dev/null\n"; }

const QMap<QString, Scenariusz>& scenariusze() {
    static const QMap<QString, Scenariusz> m = {
        {QStringLiteral("zapis_sekcji"), {{{"P", "przygotuj"}}, {"P", "sekcja"}, {}}},
        {QStringLiteral("zapis_wykazu"), {{{"P", "przygotuj"}}, {"P", "wykaz"}, {}}},
        {QStringLiteral("zapisz_dane"),
         {{{"P", "zapisz-jako", "%D/dane/jednostka.dvx"}, {"P", "przygotuj"}},
          {"P", "zapisz-dane", "%D/dane/jednostka.dvx"},
          {QStringLiteral("dane/jednostka.dvx")}}},
        {QStringLiteral("zapisz_dane_jako"),
         {{{"P", "przygotuj"}}, {"P", "zapisz-jako", "%D/dane/nowy.dvx"}, {QStringLiteral("dane/nowy.dvx")}}},
        {QStringLiteral("wczytanie_pliku"),
         {{{"P", "przygotuj"}, {"P", "zapisz-jako", "%D/dane/zrodlo.dvx"}, {"P", "sekcja"}, {"P", "wykaz"}},
          {"P", "wczytaj", "%D/dane/zrodlo.dvx"},
          {QStringLiteral("dane/zrodlo.dvx")}}},
        {QStringLiteral("laczenie"),
         {{{"P", "przygotuj"}, {"P", "sekcja"}, {"P", "zapisz-jako", "%D/dane/zrodlo.dvx"}, {"P", "wykaz"}},
          {"P", "polacz", "%D/dane/zrodlo.dvx"},
          {QStringLiteral("dane/zrodlo.dvx")},
          true,
          false}},
        {QStringLiteral("merge"),
         {{{"P", "zapisz-jako", "%D/dane/cel.dvx"}, {"P", "przygotuj"}, {"P", "sekcja"},
           {"P", "zapisz-jako", "%D/dane/zrodlo.dvx"}},
          {"C", "merge", "%D/dane/cel.dvx", "%D/dane/zrodlo.dvx"},
          {QStringLiteral("dane/cel.dvx"), QStringLiteral("dane/zrodlo.dvx")},
          true,
          false}},
        {QStringLiteral("zlb_add"),
         {{{"P", "zapisz-jako", "%D/dane/cel.dvx"}},
          {"C", "zlb", "add", "%D/dane/cel.dvx", "%D/dodatek.txt"},
          {QStringLiteral("dane/cel.dvx"), QStringLiteral("dodatek.txt")},
          true,
          false}},
        {QStringLiteral("zlb_replace"),
         {{{"P", "przygotuj"}, {"P", "zapisz-jako", "%D/dane/cel.dvx"}, {"C", "zlb", "add", "%D/dane/cel.dvx", "%D/dodatek.txt"}},
          {"C", "zlb", "replace", "%D/dane/cel.dvx", "1", "%D/inny/dodatek.txt"},
          {QStringLiteral("dane/cel.dvx")}}},
        {QStringLiteral("dziennik_niezapisanych"),
         {{{"P", "dziennik", "stary tekst"}},
          {"P", "dziennik", "nowy tekst, dłuższy niż stary"},
          {QStringLiteral("dane/niezapisane.json")}}},
        {QStringLiteral("przeniesienie_bazy"),
         {{{"P", "nowa-baza", "%D/nowa.mdb"}, {"P", "przygotuj"}, {"P", "sekcja"}},
          {"P", "przenies", "%D/nowa.mdb"},
          {}}},
        {QStringLiteral("aktualizacja"),
         {{},
          {"U", "aktualizuj", "%D/velmira", "%D/tmp/velmira.zlb", "%D/archiwum/program/2212.nar"},
          {QStringLiteral("velmira")},
          false}},
    };
    return m;
}

// The groups of system calls a run is killed at, each with its own count.
const QList<QByteArray>& grupyWywolan() {
    static const QList<QByteArray> g = {"write,pwrite64,writev", "fsync,fdatasync", "rename,renameat,renameat2",
                                        "unlink,unlinkat"};
    return g;
}

// Every call for the first twelve, then spread: half as far again each time.
int nastepnyNumer(int n) { return n < 12 ? n + 1 : n + n / 2; }

QStringList rozwin(const QStringList& args, const QString& folder) {
    QStringList w;
    for (const QString& a : args) w << QString(a).replace(QStringLiteral("%D"), folder);
    return w;
}

}  // namespace

class TestPrzerwanie : public QObject {
    Q_OBJECT

    QString m_strace;
    QTemporaryDir m_blokady;

    QProcessEnvironment srodowisko(const QString& folder) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        QDir().mkpath(folder + QStringLiteral("/.systmp"));
        env.insert(QStringLiteral("TMPDIR"), folder + QStringLiteral("/.systmp"));
        env.insert(QStringLiteral("VELMIRA_LOCK_DIR"), m_blokady.path());
        env.insert(QStringLiteral("VELMIRA_CZEKANIE_NA_BLOKADE"), QStringLiteral("3000"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        return env;
    }

    // The program and arguments of a step in `folder`.
    QPair<QString, QStringList> polecenie(const Krok& k, const QString& folder) const {
        const QStringList reszta = rozwin(k.mid(1), folder);
        if (k[0] == QLatin1String("C"))
            return {katalogBin() + QStringLiteral("velmira-cli"), QStringList{QStringLiteral("--home"), folder} + reszta};
        return {pomocnik(), QStringList{folder} + reszta};
    }

    WynikProcesu wykonaj(const Krok& k, const QString& folder, const QByteArray& wywolania = {}, int numer = 0) const {
        const auto [program, args] = polecenie(k, folder);
        if (wywolania.isEmpty()) return uruchom(program, args, srodowisko(folder));
        const QStringList s = {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                               QStringLiteral("-e"), QStringLiteral("trace=") + QString::fromLatin1(wywolania), QStringLiteral("-e"),
                               QStringLiteral("inject=%1:signal=SIGKILL:when=%2").arg(QString::fromLatin1(wywolania)).arg(numer),
                               program};
        // LeakSanitizer stops the process's threads with ptrace, which a traced process refuses:
        // in a sanitizer build the traced run checks memory errors but not leaks.
        QProcessEnvironment env = srodowisko(folder);
        const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
        env.insert(QStringLiteral("ASAN_OPTIONS"), (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("detect_leaks=0"));
        return uruchom(m_strace, s + args, env);
    }

    struct Stan {
        StanBazy baza;
        QMap<QString, QByteArray> pliki;
    };
    Stan stan(const QString& folder, const Scenariusz& sc) const {
        Stan s;
        if (sc.baza) s.baza = czytajBaze(folder + QStringLiteral("/dane/velmira.mdb"));
        for (const QString& p : sc.pliki) s.pliki[p] = trescLubBrak(folder + QLatin1Char('/') + p);
        return s;
    }

    // What a killed run may leave and the next start must remove.
    static QStringList pozostalosci(const QString& folder) {
        return plikiWedlugWzoru(folder, {QStringLiteral("ZLB*.tmp"), QStringLiteral("velmira-cli-*"),
                                         QStringLiteral("*.lock"), QStringLiteral("velmira.mdb.nowa*")});
    }

    // A program folder as the operation finds it: the shipped databases, the files the
    // operations add or replace, an old program and its update package, then the scenario's
    // preparing steps.
    void przygotujFolder(const QString& w, const Scenariusz& sc) const {
        TestHome dom;
        QVERIFY(dom.ok());
        QVERIFY(kopiujDrzewo(dom.katalog(), w));
        QVERIFY(zapiszPlik(w + QStringLiteral("/dodatek.txt"), QByteArray("dodatek ").repeated(3000)));
        QDir().mkpath(w + QStringLiteral("/inny"));
        QVERIFY(zapiszPlik(w + QStringLiteral("/inny/dodatek.txt"), QByteArray("nowa treść ").repeated(2000)));
        QDir().mkpath(w + QStringLiteral("/tmp"));
        QDir().mkpath(w + QStringLiteral("/archiwum/program"));
        QVERIFY(zapiszPlik(w + QStringLiteral("/velmira"), skrypt("stary")));
        QVERIFY(QFile::setPermissions(
            w + QStringLiteral("/velmira"),
            QFile::permissions(w + QStringLiteral("/velmira")) | QFileDevice::ExeOwner | QFileDevice::ExeUser));
        QVERIFY(zapiszPlik(w + QStringLiteral("/tmp/velmira.zlb"),
                           archiwumZlb({{"velmira", skrypt("nowy") + QByteArray(40000, '#')}})));
        for (const Krok& k : sc.przygotowanie) {
            const WynikProcesu r = wykonaj(k, w);
            QVERIFY2(r.kod == 0 && !r.zabity, r.err.constData());
        }
        QDir(w + QStringLiteral("/.systmp")).removeRecursively();
    }

    // Runs a step under strace, its writes, flushes, links and renames (with the paths of the
    // file descriptors) written to `dziennik`.
    WynikProcesu sledz(const Krok& k, const QString& folder, const QString& dziennik) const {
        const auto [program, args] = polecenie(k, folder);
        const QStringList s = {
            QStringLiteral("-f"),
            QStringLiteral("-qq"),
            QStringLiteral("-y"),
            QStringLiteral("-s"),
            QStringLiteral("0"),
            QStringLiteral("-o"),
            dziennik,
            QStringLiteral("-e"),
            QStringLiteral("trace=write,pwrite64,writev,fsync,fdatasync,linkat,rename,renameat,renameat2"),
            program};
        QProcessEnvironment env = srodowisko(folder);
        const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("detect_leaks=0"));
        return uruchom(m_strace, s + args, env);
    }

private Q_SLOTS:
    void initTestCase() {
        m_strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        if (m_strace.isEmpty()) QSKIP("strace is not installed: the kill points cannot be set");
        // strace needs ptrace; a container may forbid it.
        QProcess p;
        p.start(m_strace, {QStringLiteral("-qq"), QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("true")});
        if (!p.waitForFinished(10000) || p.exitCode() != 0) QSKIP("strace cannot trace processes here (ptrace refused)");
        QVERIFY(QFileInfo(pomocnik()).isExecutable());
    }

    void przerwanie_data() {
        QTest::addColumn<QString>("nazwa");
        for (const QString& n : scenariusze().keys()) QTest::newRow(qPrintable(n)) << n;
    }

    void przerwanie() {
        QFETCH(QString, nazwa);
        const Scenariusz sc = scenariusze().value(nazwa);

        // The folder before the operation.
        QTemporaryDir wzor;
        const QString w = wzor.path();
        przygotujFolder(w, sc);
        if (QTest::currentTestFailed()) return;
        const Stan stary = stan(w, sc);

        // The folder after it, run to its end.
        QTemporaryDir nowyDir;
        QVERIFY(kopiujDrzewo(w, nowyDir.path()));
        const WynikProcesu calosc = wykonaj(sc.operacja, nowyDir.path());
        QVERIFY2(calosc.kod == 0 && !calosc.zabity, calosc.err.constData());
        const Stan nowy = stan(nowyDir.path(), sc);
        if (sc.baza) {
            QVERIFY(stary.baza.otwarta && nowy.baza.otwarta);
            QCOMPARE(nowy.baza.integralnosc, QStringLiteral("ok"));
        }
        QVERIFY2(stary.baza.tresc != nowy.baza.tresc || stary.pliki != nowy.pliki, "the operation changed nothing");
        // The operation is repeatable: a second full run in a fresh copy ends in the same state.
        {
            QTemporaryDir drugi;
            QVERIFY(kopiujDrzewo(w, drugi.path()));
            QVERIFY(wykonaj(sc.operacja, drugi.path()).kod == 0);
            const Stan s = stan(drugi.path(), sc);
            QCOMPARE(s.baza.tresc, nowy.baza.tresc);
            QVERIFY(s.pliki == nowy.pliki);
        }

        int zabicia = 0;
        for (const QByteArray& grupa : grupyWywolan()) {
            for (int n = 1;; n = nastepnyNumer(n)) {
                const QString opis = QStringLiteral("%1 #%2").arg(QString::fromLatin1(grupa)).arg(n);
                QTemporaryDir proba;
                QVERIFY(kopiujDrzewo(w, proba.path()));
                const QString f = proba.path();
                const WynikProcesu r = wykonaj(sc.operacja, f, grupa, n);
                if (!r.zabity) {
                    // The operation ended before the n-th call of this group: it must have succeeded.
                    QVERIFY2(r.kod == 0, qPrintable(opis + QLatin1Char(' ') + QString::fromUtf8(r.err)));
                    const Stan s = stan(f, sc);
                    QVERIFY2(s.baza.tresc == nowy.baza.tresc && s.pliki == nowy.pliki, qPrintable(opis));
                    break;
                }
                ++zabicia;
                const Stan s = stan(f, sc);
                if (sc.operacja[0] == QLatin1String("U") && s.pliki.value(QStringLiteral("velmira")) != "<brak>")
                    QVERIFY2(QFileInfo(f + QStringLiteral("/velmira")).isExecutable(), qPrintable(opis));
                if (sc.baza) {
                    QVERIFY2(s.baza.otwarta, qPrintable(opis));
                    QVERIFY2(s.baza.integralnosc == QLatin1String("ok"), qPrintable(opis + QLatin1Char(' ') + s.baza.integralnosc));
                    QVERIFY2(s.baza.tresc == stary.baza.tresc || s.baza.tresc == nowy.baza.tresc,
                             qPrintable(opis + QStringLiteral(": the database holds a mixture")));
                }
                for (const QString& p : sc.pliki)
                    QVERIFY2(s.pliki[p] == stary.pliki[p] || s.pliki[p] == nowy.pliki[p],
                             qPrintable(opis + QStringLiteral(": ") + p + QStringLiteral(" is neither old nor new")));

                // The next start cleans up; then the operation succeeds and gives the new state.
                if (sc.operacja[0] != QLatin1String("U")) {
                    const WynikProcesu start = wykonaj({"C", "zlb", "list", "%D/dodatek.txt"}, f);
                    QVERIFY2(!start.zabity, qPrintable(opis));
                    const QStringList zostalo = plikiWedlugWzoru(
                        f, {QStringLiteral("ZLB*.tmp"), QStringLiteral("velmira-cli-*"), QStringLiteral("velmira.mdb.nowa*")});
                    QVERIFY2(zostalo.isEmpty(), qPrintable(opis + QStringLiteral(": left ") + zostalo.join(QLatin1Char(' '))));
                }
                const bool juzZrobiona = s.baza.tresc == nowy.baza.tresc && s.pliki == nowy.pliki;
                const WynikProcesu ponownie = wykonaj(sc.operacja, f);
                QVERIFY2(!ponownie.zabity && (ponownie.kod == 0 || (!sc.powtarzalna && juzZrobiona)),
                         qPrintable(opis + QStringLiteral(" then: ") + QString::fromUtf8(ponownie.err)));
                if (sc.powtarzalna || !juzZrobiona) {
                    const Stan po = stan(f, sc);
                    QVERIFY2(po.baza.tresc == nowy.baza.tresc && po.pliki == nowy.pliki,
                             qPrintable(opis + QStringLiteral(": the repeated operation did not give the new state")));
                }
                const QStringList zostalo = pozostalosci(f);
                QVERIFY2(zostalo.isEmpty(), qPrintable(opis + QStringLiteral(": left ") + zostalo.join(QLatin1Char(' '))));
            }
        }
        qInfo("%s: killed at %d points", qPrintable(nazwa), zabicia);
        QVERIFY2(zabicia > 0, "no kill point was reached");
    }

    // A file an operation puts in place by a rename has its content on the disk first: a
    // flush (fsync or fdatasync) of the new file after its last write and before the rename,
    // so that a power cut leaves the old file or the whole new one. (Loading a data file
    // replaces the database's content inside the database, without a rename.)
    void utrwalenieZanimNazwa_data() {
        QTest::addColumn<QString>("nazwa");
        for (const char* n : {"zapisz_dane", "zapisz_dane_jako", "merge", "zlb_add", "zlb_replace", "aktualizacja"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }

    void utrwalenieZanimNazwa() {
        QFETCH(QString, nazwa);
        const Scenariusz sc = scenariusze().value(nazwa);
        QTemporaryDir katalog;
        const QString w = QDir(katalog.path()).canonicalPath();
        przygotujFolder(w, sc);
        if (QTest::currentTestFailed()) return;
        QTemporaryDir slady;
        const QString dziennik = slady.filePath(QStringLiteral("strace.txt"));
        const WynikProcesu r = sledz(sc.operacja, w, dziennik);
        QVERIFY2(r.kod == 0 && !r.zabity, r.err.constData());

        // One call a line, "PID name(args) = result", a descriptor shown as FD<path>. The state
        // of every file name: written since its last flush or not. A rename carries the state
        // to the new name; a file written unnamed (O_TMPFILE) gets its name by linkat from
        // /proc/self/fd/FD, and its state with it.
        QStringList cele;
        for (const QString& p : sc.pliki) cele << w + QLatin1Char('/') + p;
        if (sc.baza) cele << w + QStringLiteral("/dane/velmira.mdb");
        QHash<QString, bool> utrwalony;       // path -> flushed after its last write
        QHash<QString, QString> deskryptory;  // "pid/fd" -> path last shown for it
        const QRegularExpression deskryptor(QStringLiteral("[(, ](\\d+)<([^>]*)>"));
        const QRegularExpression naDeskryptorze(
            QStringLiteral("^\\d+\\s+(write|pwrite64|writev|fsync|fdatasync)\\(\\d+<([^>]*)>"));
        const QRegularExpression dowiazanie(
            QStringLiteral("^(\\d+)\\s+linkat\\([^,]*, \"/proc/self/fd/(\\d+)\", (?:AT_FDCWD|\\d+)(?:<([^>]*)>)?, "
                           "\"([^\"]*)\".*\\) = 0"));
        const QRegularExpression zmianaNazwy(QStringLiteral(
            "^\\d+\\s+(?:rename|renameat|renameat2)\\((?:(?:AT_FDCWD|\\d+)(?:<([^>]*)>)?, )?\"([^\"]*)\", "
            "(?:(?:AT_FDCWD|\\d+)(?:<([^>]*)>)?, )?\"([^\"]*)\".*\\) = 0"));
        const auto sciezka = [](const QString& katalogFd, const QString& p) {
            return QDir::cleanPath(
                p.startsWith(QLatin1Char('/')) || katalogFd.isEmpty() ? p : katalogFd + QLatin1Char('/') + p);
        };
        int sprawdzone = 0;
        for (const QByteArray& linia : czytajPlik(dziennik).split('\n')) {
            const QString l = QString::fromUtf8(linia);
            const QString pid = l.section(QLatin1Char(' '), 0, 0);
            if (const auto m = naDeskryptorze.match(l); m.hasMatch()) {
                if (m.captured(1).contains(QLatin1String("write")))
                    utrwalony[m.captured(2)] = false;
                else if (utrwalony.contains(m.captured(2)))
                    utrwalony[m.captured(2)] = true;
            } else if (const auto d = dowiazanie.match(l); d.hasMatch()) {
                const QString bezNazwy = deskryptory.value(pid + QLatin1Char('/') + d.captured(2));
                if (utrwalony.contains(bezNazwy))
                    utrwalony[sciezka(d.captured(3), d.captured(4))] = utrwalony.value(bezNazwy);
            } else if (const auto z = zmianaNazwy.match(l); z.hasMatch()) {
                const QString zrodlo = sciezka(z.captured(1), z.captured(2));
                const QString cel = sciezka(z.captured(3), z.captured(4));
                if (cele.contains(cel)) {
                    ++sprawdzone;
                    QVERIFY2(utrwalony.contains(zrodlo),
                             qPrintable(QStringLiteral("no write of %1 seen before it became %2").arg(zrodlo, cel)));
                    QVERIFY2(utrwalony.value(zrodlo),
                             qPrintable(QStringLiteral("%1 renamed to %2 without a flush after "
                                                       "its last write")
                                            .arg(zrodlo, cel)));
                }
                if (utrwalony.contains(zrodlo)) utrwalony[cel] = utrwalony.take(zrodlo);
            }
            for (auto it = deskryptor.globalMatch(l); it.hasNext();) {
                const auto d = it.next();
                deskryptory[pid + QLatin1Char('/') + d.captured(1)] = d.captured(2);
            }
        }
        QVERIFY2(sprawdzone > 0, qPrintable(QStringLiteral("no file of the operation was put in place by a rename:\n") +
                                            QString::fromUtf8(czytajPlik(dziennik))));
    }
};

QTEST_GUILESS_MAIN(TestPrzerwanie)
#include "test_przerwanie.moc"
