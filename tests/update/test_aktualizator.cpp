// The updater `aktualizuj` end to end in a temporary program folder: it waits for the main
// program's lock, keeps the old program in the backup archive, unpacks the package and
// starts the program with "aktualizacja"; a damaged package puts the old program back.
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "archive/tzlbarchive.h"
#include "pakiety.h"
#include "shell/blokada.h"
#include "testhome.h"

using namespace velmira;
using namespace velmira::test;

namespace {

// A "program" that records how it was started, in the folder it lies in.
QByteArray skrypt(const QByteArray& kto) {
    // The script writes its tag and its arguments into uruchomiono.txt beside itself. $(dirname
    // "$0") makes that independent of the working directory it is started from. Thus
    // skrypt("nowy") started with "aktualizacja" leaves "nowy aktualizacja\n", and the same bytes
    // serve to tell the old program file from the new one.
    return "#!/bin/sh\necho " + kto + " \"$@\" > \"$(dirname \"$0\")/uruchomiono.txt\"\n";
}

// Unpacks the archive into a temporary folder and reads each entry back under its stored name. The
// map holds the bytes themselves, so they outlive the folder, and its sorted keys make keys()
// independent of the order of entries.
QMap<QString, QByteArray> zawartosc(const QString& archiwum) {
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

// Waits (the event loop running) until the file exists with some content.
QByteArray poczekajNa(const QString& plik, int ms = 20000) {
    // Emptiness counts as "not yet": the shell creates the redirected file before echo has written
    // to it, so its existence alone would let a test read too early.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        const QByteArray b = czytajPlik(plik);
        if (!b.isEmpty()) return b;
        QTest::qWait(50);
    }
    // After the time limit the caller gets an empty array, so its comparison fails instead of the
    // test hanging.
    return {};
}

// A fresh program folder for one test: the old program as "velmira", an empty tmp for the package
// and archiwum/program for the backup. Both temporary folders vanish with the object, so it must
// outlive the processes started on it.
struct Folder {
    QTemporaryDir dir;
    QTemporaryDir blokady;
    QString k(const QString& w = {}) const { return dir.path() + QLatin1Char('/') + w; }
    Folder() {
        // Locks go to a folder of their own, not to that of a program really in use. The variable
        // has to be set before a Blokada is taken or the updater is started, since a QProcess
        // child inherits the environment of the test.
        qputenv("VELMIRA_LOCK_DIR", blokady.path().toUtf8());
        QDir().mkpath(k(QStringLiteral("tmp")));
        QDir().mkpath(k(QStringLiteral("archiwum/program")));
        zapiszPlik(k(QStringLiteral("velmira")), skrypt("stary"));
        // The script is written as plain data, so the execute bits are added to the permissions it
        // already has; without them it could not be started directly.
        QFile::setPermissions(k(QStringLiteral("velmira")), QFile::permissions(k(QStringLiteral("velmira"))) |
                                                                QFileDevice::ExeOwner | QFileDevice::ExeUser);
    }
    // The order is the updater's command line: program to replace, package to unpack, backup to
    // write. The package itself is not created here; each test decides what lies in tmp.
    QStringList argumenty() const {
        return {k(QStringLiteral("velmira")), k(QStringLiteral("tmp/velmira.zlb")),
                k(QStringLiteral("archiwum/program/2212.nar"))};
    }
};

// The name is appended with no separator, so katalogBin() has to end with a slash.
QString aktualizator() { return katalogBin() + QStringLiteral("aktualizuj"); }

}  // namespace

class TestAktualizator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
#ifndef Q_OS_UNIX
        QSKIP("The stand-in programs are shell scripts");
#endif
        // Checked once up front: when initTestCase fails, Qt Test runs none of the test functions,
        // so a missing updater is reported here and not as a series of timeouts.
        QVERIFY(QFileInfo(aktualizator()).isExecutable());
    }

    void czekaNaProgramIPodmienia() {
        Folder f;
        QVERIFY(zapiszPlik(f.k(QStringLiteral("tmp/velmira.zlb")),
                           archiwumZlb({{"velmira", skrypt("nowy")}, {"czytaj.txt", "nowy plik obok"}})));
        // A backup of the same name from before is replaced, not appended to.
        QVERIFY(zapiszPlik(f.k(QStringLiteral("archiwum/program/2212.nar")), "stara kopia"));

        // The lock is taken before the updater starts; the other way round the updater could be
        // finished before there was anything to wait for.
        Blokada program;  // the main program still running
        QVERIFY(program.zajmij());
        QProcess p;
        p.start(aktualizator(), f.argumenty());
        QVERIFY(p.waitForStarted());
        // Gives an updater that ignores the lock time to do harm. After 1.5 s it must still be
        // running, with both the program and the earlier backup untouched, so even the backup is
        // made only after the lock is free.
        QTest::qWait(1500);
        QCOMPARE(p.state(), QProcess::Running);
        QCOMPARE(czytajPlik(f.k(QStringLiteral("velmira"))), skrypt("stary"));
        QCOMPARE(czytajPlik(f.k(QStringLiteral("archiwum/program/2212.nar"))), QByteArray("stara kopia"));

        program.zwolnij();
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        // The started program writes its file on its own time, possibly after the updater has
        // ended, hence the polling. The text proves both that the new script ran and that it got
        // the argument "aktualizacja".
        QCOMPARE(poczekajNa(f.k(QStringLiteral("uruchomiono.txt"))), QByteArray("nowy aktualizacja\n"));
        QCOMPARE(czytajPlik(f.k(QStringLiteral("velmira"))), skrypt("nowy"));
        QCOMPARE(czytajPlik(f.k(QStringLiteral("czytaj.txt"))), QByteArray("nowy plik obok"));
        // The backup lists just "velmira": czytaj.txt is new in the package and had no old version
        // to keep, and nothing of "stara kopia" is left.
        const QMap<QString, QByteArray> kopia = zawartosc(f.k(QStringLiteral("archiwum/program/2212.nar")));
        QCOMPARE(kopia.keys(), QStringList{QStringLiteral("velmira")});
        QCOMPARE(kopia.value(QStringLiteral("velmira")), skrypt("stary"));
        QVERIFY(!QFileInfo::exists(f.k(QStringLiteral("tmp/aktualizacja_blad.txt"))));
    }

    void uszkodzonyPakietPrzywracaStaryProgram_data() {
        QTest::addColumn<QByteArray>("pakiet");
        // XOR with 0x20 flips one bit, so the byte differs whatever its value was, while the
        // length of the package stays the same.
        QByteArray zlaSuma = archiwumZlb({{"velmira", skrypt("nowy")}});
        zlaSuma[10] = char(zlaSuma[10] ^ 0x20);
        QTest::newRow("zła suma kontrolna") << zlaSuma;
        // The package also carries a proper "velmira" entry, so one bad name must be enough to
        // bring the old program back.
        QTest::newRow("nazwa poza katalogiem") << archiwumZlb({{"velmira", skrypt("nowy")}, {"..\\poza", "x"}});
        QTest::newRow("pakiet bez programu") << archiwumZlb({{"inny", "x"}});
        // An empty array stands for "no file": the test then writes no package at all.
        QTest::newRow("brak pakietu") << QByteArray();
    }
    void uszkodzonyPakietPrzywracaStaryProgram() {
        QFETCH(QByteArray, pakiet);
        Folder f;
        if (!pakiet.isEmpty()) QVERIFY(zapiszPlik(f.k(QStringLiteral("tmp/velmira.zlb")), pakiet));
        QProcess p;
        p.start(aktualizator(), f.argumenty());
        QVERIFY(p.waitForFinished(30000));
        // No lock is held here, so the updater goes straight to work. Whatever was wrong with the
        // package, it is the old program that must be started, with the same argument as after a
        // successful update.
        QCOMPARE(poczekajNa(f.k(QStringLiteral("uruchomiono.txt"))), QByteArray("stary aktualizacja\n"));
        QCOMPARE(czytajPlik(f.k(QStringLiteral("velmira"))), skrypt("stary"));
        // Equal contents are not enough; a program put back without its execute bits could not be
        // started next time.
        QVERIFY(QFileInfo(f.k(QStringLiteral("velmira"))).isExecutable());
        // The path leads to the parent of the temporary folder, where "..\\poza" would land if the
        // backslash were taken as a separator.
        QVERIFY(!QFileInfo::exists(f.k(QStringLiteral("../poza"))));
        const QString notatka = QString::fromUtf8(czytajPlik(f.k(QStringLiteral("tmp/aktualizacja_blad.txt"))));
        // Only the beginning and the end are compared, because the reason in the brackets differs
        // from row to row.
        QVERIFY2(notatka.startsWith(QStringLiteral("Aktualizacja programu nie powiodła się (")), qPrintable(notatka));
        QVERIFY(notatka.endsWith(QStringLiteral("Uruchomiono poprzednią wersję programu.")));
        QCOMPARE(zawartosc(f.k(QStringLiteral("archiwum/program/2212.nar"))).value(QStringLiteral("velmira")),
                 skrypt("stary"));
    }

    // The old program is not touched when its backup cannot be written: the package is not
    // unpacked, the note says why, and the old program is started again.
    void kopiaNieZapisanaProgramZostaje_data() {
        // The words are matched in the test below. "brak" has no branch there: removing the backup
        // folder, done for every row, is the whole obstacle.
        QTest::addColumn<QString>("przeszkoda");
        QTest::newRow("folder kopii jest plikiem") << QStringLiteral("plik");
        QTest::newRow("brak folderu kopii") << QStringLiteral("brak");
        QTest::newRow("kopia jest folderem z plikiem") << QStringLiteral("folder");
    }
    void kopiaNieZapisanaProgramZostaje() {
        QFETCH(QString, przeszkoda);
        Folder f;
        QVERIFY(zapiszPlik(f.k(QStringLiteral("tmp/velmira.zlb")),
                           archiwumZlb({{"velmira", skrypt("nowy")}, {"czytaj.txt", "nowy plik obok"}})));
        const QString folderKopii = f.k(QStringLiteral("archiwum/program"));
        const QString kopia = f.k(QStringLiteral("archiwum/program/2212.nar"));
        QVERIFY(QDir(folderKopii).removeRecursively());
        if (przeszkoda == QLatin1String("plik")) QVERIFY(zapiszPlik(folderKopii, "to nie folder"));
        if (przeszkoda == QLatin1String("folder")) {
            // mkpath creates the missing parent folders too. The file inside keeps the folder from
            // being empty, so it cannot be cleared away with a plain remove to make room for the
            // backup.
            QVERIFY(QDir().mkpath(kopia));
            QVERIFY(zapiszPlik(kopia + QStringLiteral("/w_srodku.txt"), "x"));
        }

        QProcess p;
        p.start(aktualizator(), f.argumenty());
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(poczekajNa(f.k(QStringLiteral("uruchomiono.txt"))), QByteArray("stary aktualizacja\n"));
        QCOMPARE(czytajPlik(f.k(QStringLiteral("velmira"))), skrypt("stary"));
        // czytaj.txt exists only in the package, so its absence shows that unpacking never began.
        QVERIFY(!QFileInfo::exists(f.k(QStringLiteral("czytaj.txt"))));
        QCOMPARE(QString::fromUtf8(czytajPlik(f.k(QStringLiteral("tmp/aktualizacja_blad.txt")))),
                 QStringLiteral("Aktualizacja programu nie powiodła się (Nie można zapisać kopii programu w %1; "
                                "program nie został zmieniony.).\nUruchomiono poprzednią wersję programu.")
                     .arg(kopia));
    }

    // Two arguments instead of three: the backup path is missing. The updater then ends with code
    // 0, makes no backup and starts nothing.
    void bezArgumentowNicNieRobi() {
        Folder f;
        QProcess p;
        p.start(aktualizator(), {f.k(QStringLiteral("velmira")), f.k(QStringLiteral("tmp/velmira.zlb"))});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(czytajPlik(f.k(QStringLiteral("velmira"))), skrypt("stary"));
        QVERIFY(!QFileInfo::exists(f.k(QStringLiteral("archiwum/program/2212.nar"))));
        // A program started by mistake would write its file a little later, so the check for the
        // file waits a moment.
        QTest::qWait(300);
        QVERIFY(!QFileInfo::exists(f.k(QStringLiteral("uruchomiono.txt"))));
    }
};

// A QCoreApplication is enough here: the tests need the event loop and child processes but no
// window.
QTEST_GUILESS_MAIN(TestAktualizator)
#include "test_aktualizator.moc"
