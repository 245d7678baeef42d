// Writing data files and archives when other writers, modes, links, newer files and
// crashed runs are about: the command-line tool run as separate processes, the data-file
// operations in this process, all on real files in temporary folders.
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "archive/laczenie.h"
#include "archive/pliki_danych.h"
#include "archive/platforma.h"
#include "archive/tzlbarchive.h"
#include "archive/zapis_plikow.h"
#include "shell/komunikaty.h"
#include "shell/kontekst.h"
#include "store/baza.h"
#include "testhome.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace velmira;

namespace {

// Part of the refusal text only, as the full message also names the file; the tests look for it
// with contains, both in the tool's error output and in the error string of functions called in
// this process.
const QString KOM_ZAJETY = QStringLiteral("jest właśnie zapisywany przez inny program lub inne polecenie");
// nowszyPlik expects this text in two places: after "Uwaga!\n" in the message shown on loading,
// and after the path and the same prefix in the error output of a merge.
const QString KOM_NOWSZY = QStringLiteral("Wczytywany plik danych pochodzi z nowszej wersji programu");

// Logs the statement and the database's own words on failure, so that a false result, checked by
// the caller, can be traced to the SQL that caused it.
bool wykonaj(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        qWarning() << sql << q.lastError().text();
        return false;
    }
    return true;
}

// A file that cannot be opened reads the same as an empty one, so before/after comparisons of
// content mean something only for files known to exist with data in them.
QByteArray czytaj(const QString& sciezka)
{
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates missing parent folders and replaces earlier content. Empty data counts as success (0 ==
// 0) and leaves a file of no bytes, which the tests use as an empty archive.
bool zapisz(const QString& sciezka, const QByteArray& dane)
{
    QDir().mkpath(QFileInfo(sciezka).absolutePath());
    QFile f(sciezka);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dane) == dane.size();
}

// Mode bits of a file as octal digits, e.g. 0644.
int tryb(const QString& sciezka)
{
    // The owner, group and other flags are read one by one; Qt's separate User flags, which speak
    // of the current user, are left out. Example: ReadOwner, WriteOwner and ReadGroup give 0400 |
    // 0200 | 040 = 0640.
    const QFileDevice::Permissions p = QFileInfo(sciezka).permissions();
    int t = 0;
    if (p & QFileDevice::ReadOwner) t |= 0400;
    if (p & QFileDevice::WriteOwner) t |= 0200;
    if (p & QFileDevice::ExeOwner) t |= 0100;
    if (p & QFileDevice::ReadGroup) t |= 040;
    if (p & QFileDevice::WriteGroup) t |= 020;
    if (p & QFileDevice::ExeGroup) t |= 010;
    if (p & QFileDevice::ReadOther) t |= 04;
    if (p & QFileDevice::WriteOther) t |= 02;
    if (p & QFileDevice::ExeOther) t |= 01;
    return t;
}

// The reverse of tryb for read and write bits only. Execute bits in t are dropped, so 0755 would
// set 0644; the modes used in these tests have none.
bool ustawTryb(const QString& sciezka, int t)
{
    QFileDevice::Permissions p;
    if (t & 0400) p |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (t & 0200) p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (t & 040) p |= QFileDevice::ReadGroup;
    if (t & 020) p |= QFileDevice::WriteGroup;
    if (t & 04) p |= QFileDevice::ReadOther;
    if (t & 02) p |= QFileDevice::WriteOther;
    return QFile::setPermissions(sciezka, p);
}

// What a finished run of the tool left. A kod of -1 means that the process did not start or did
// not end in time, -2 that it crashed; neither equals the 0 or 1 the tests expect, so both fail
// the check.
struct Wynik {
    int kod = -1;
    QString err;
    QString out;
};

// Returns without waiting, which is what lets two runs overlap. The given variables override
// inherited ones of the same name. The caller owns the process and hands it to koniec, which
// deletes it.
QProcess* start(const QStringList& args, const QMap<QString, QString>& srodowisko = {})
{
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = srodowisko.begin(); it != srodowisko.end(); ++it) env.insert(it.key(), it.value());
    p->setProcessEnvironment(env);
    p->start(test::katalogBin() + QStringLiteral("velmira-cli"), QStringList{"--home", test::katalogBin()} + args);
    return p;
}

// Takes over the process from start: waits up to 180000 ms (three minutes), collects both outputs,
// then deletes it. The outputs must be read before the delete, and the pointer must not be used
// afterwards.
Wynik koniec(QProcess* p)
{
    Wynik w;
    // An exit code has a meaning only after a normal exit, so a crash is turned into -2 here. When
    // the wait fails, kod keeps its initial -1.
    if (p->waitForFinished(180000))
        w.kod = p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -2;
    w.err = QString::fromUtf8(p->readAllStandardError());
    w.out = QString::fromUtf8(p->readAllStandardOutput());
    delete p;
    return w;
}

// One complete run, started and waited for; a test that needs overlapping runs calls start and
// koniec itself.
Wynik cli(const QStringList& args, const QMap<QString, QString>& srodowisko = {}) { return koniec(start(args, srodowisko)); }

}  // namespace

// Each test prepares its files under m_dir with plikDanych or zapisz, runs the operation, and then
// checks what is on the disk. Content is mostly read back with nagrody, which loads the file into
// a separate environment, so data still held in memory by the writer cannot hide a failed write.
class TestZapisPlikow : public QObject {
    Q_OBJECT

    struct Srodowisko {
        // Declared first and so destroyed last: baza has a database open inside this home and must
        // go before it.
        test::TestHome home;
        Baza baza;
        KontekstAplikacji k;
        // Answers the program's questions in place of a user and keeps what was asked in zadane,
        // where nowszyPlik checks the text and the buttons.
        OdpowiedziZeSkryptu odpowiedzi;
        // Built from k and odpowiedzi, so it has to stay declared after both; members are
        // initialised in the order of declaration.
        Komunikaty kom{k.komunikaty, &odpowiedzi};
        Srodowisko()
        {
            // The tests pass this folder to the operations as the program folder, so it has to be
            // the temporary home. The survey database is opened here too, which makes db() usable
            // as soon as the object exists.
            k.katalog_programu = home.katalog();
            baza.otworzAnkiete(home.sciezkaBazy());
        }
        // The returned copy refers to the same connection as the original, so SQL run through it
        // acts on the database that baza saves and loads.
        QSqlDatabase db() const { return baza.ankieta(); }
    };
    QTemporaryDir m_dir;
    // Only builds the path; the folders are made later by zapisz, plikDanych or the test itself.
    QString p(const QString& n) const { return m_dir.filePath(n); }

    // A data file of one unit whose awards list holds the given givers (one row each).
    bool plikDanych(const QString& plik, const QStringList& nagrody, const QStringList& dodatkowe = {})
    {
        // A fresh environment for each file keeps rows and schema changes made for one file out of
        // the next.
        Srodowisko s;
        for (const QString& n : nagrody)
            if (!wykonaj(s.db(), QStringLiteral("insert into dane_wykaz_nagrod values (1,'Polska','medal','%1')").arg(n)))
                return false;
        // Must come after the inserts above: they name no columns and give four values, so they
        // would be refused once a statement such as "add column uwagi" had given the table a
        // fifth.
        for (const QString& sql : dodatkowe)
            if (!wykonaj(s.db(), sql)) return false;
        QDir().mkpath(QFileInfo(plik).absolutePath());
        QString blad;
        const bool ok = zapiszPlikDanych(s.baza, s.k.katalog_programu, plik, &blad);
        if (!ok) qWarning() << blad;
        return ok;
    }

    // The givers of awards a data file holds, in stored order.
    QStringList nagrody(const QString& plik)
    {
        // The marker returned on a failed load differs from every giver used here, so a comparison
        // shows "<nie wczytano>" instead of an empty list that could pass for a file without
        // awards.
        Srodowisko s;
        if (LoadDataFile(s.baza, s.k, s.kom, plik, false) != WynikWczytania::Wczytano) return {QStringLiteral("<nie wczytano>")};
        QSqlQuery q(s.db());
        // Ordering by rowid lets a test tell the target's own rows from those merged in after
        // them, as in the expected {"T", "S"}.
        q.exec(QStringLiteral("select przyznajacy from dane_wykaz_nagrod order by rowid"));
        QStringList w;
        while (q.next()) w << q.value(0).toString();
        return w;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // When this fails, QtTest skips the test functions, none of which could work without the
        // folder.
        QVERIFY(m_dir.isValid());
#ifdef Q_OS_UNIX
        ::umask(022);  // the children inherit it
#endif
    }

    // Two merges into one target at once: both results end up in it, or the second is
    // refused with the message; never one of them silently lost.
    void rownoczesneLaczenie()
    {
        const QString cel = p("rownoczesne/T.dvx"), a = p("rownoczesne/A.dvx"), b = p("rownoczesne/B.dvx");
        QVERIFY(plikDanych(cel, {"T"}));
        QVERIFY(plikDanych(a, {"A"}));
        QVERIFY(plikDanych(b, {"B"}));
        // Both processes are started before either is waited for; calling cli twice would run them
        // one after the other and test nothing.
        QProcess* pa = start({"merge", cel, a});
        QProcess* pb = start({"merge", cel, b});
        const Wynik wa = koniec(pa), wb = koniec(pb);
        // Code 1 is accepted only together with the busy message, so a failure for another reason
        // still fails the test.
        for (const Wynik& w : {wa, wb})
            QVERIFY2(w.kod == 0 || (w.kod == 1 && w.err.contains(KOM_ZAJETY)), qPrintable(w.err));
        // Without this, two refusals would satisfy the loop above although nothing had been
        // merged.
        QVERIFY(wa.kod == 0 || wb.kod == 0);
        const QStringList wynik = nagrody(cel);
        // One row for T and one for each merge that reported success: 1 + 1 + 1 = 3 when both went
        // through, 2 when one was refused. A merge that returned 0 but was overwritten by the
        // other would leave the count short.
        QCOMPARE(wynik.size(), 1 + (wa.kod == 0) + (wb.kod == 0));
        // Only the first place is fixed. Which merge gets the lock first is left to chance, so A
        // and B are looked for anywhere in the list.
        QCOMPARE(wynik.first(), QStringLiteral("T"));
        QCOMPARE(wynik.contains(QStringLiteral("A")), wa.kod == 0);
        QCOMPARE(wynik.contains(QStringLiteral("B")), wb.kod == 0);
        // Neither the lock nor a temporary archive may remain, whether a merge succeeded or was
        // refused.
        QVERIFY(!QFileInfo::exists(cel + QStringLiteral(".lock")));
        QVERIFY(QDir(p("rownoczesne")).entryList({"ZLB*"}, QDir::Files).isEmpty());
    }

    // Another writer holds the file: every writer stops with the message, the file as it was.
    void zajetyPlik_data()
    {
        // The value does three jobs: it chooses the branch in the test, names the folder of the
        // row, and for the tool is split at the space into arguments, "zlb add" giving "zlb" and
        // "add".
        QTest::addColumn<QString>("zapis");
        QTest::newRow("merge") << "merge";
        QTest::newRow("zlb add") << "zlb add";
        QTest::newRow("zlb replace") << "zlb replace";
        QTest::newRow("Zapisz dane") << "ZapiszDaneDoPliku";
        QTest::newRow("Zapisz dane jako") << "zapiszPlikDanych";
    }
    void zajetyPlik()
    {
        QFETCH(QString, zapis);
        const QString cel = p("zajety/" + zapis + "/T.dvx"), zrodlo = p("zajety/" + zapis + "/S.dvx");
        QVERIFY(plikDanych(cel, {"T"}));
        QVERIFY(plikDanych(zrodlo, {"S"}));
        const QByteArray przed = czytaj(cel);
        // The test plays the other writer by taking the lock beside the target, under the target's
        // path with ".lock" added. It is held until the file has been compared, so the writer
        // under test cannot get through late.
        QLockFile inny(cel + QStringLiteral(".lock"));
        QVERIFY(inny.tryLock(0));
        // Shortens the wait for the lock. The variable is set in this process for the functions
        // called directly, and passed in krotko to the tool; it is removed below so that later
        // tests wait as usual.
        qputenv("VELMIRA_CZEKANIE_NA_BLOKADE", "200");
        const QMap<QString, QString> krotko{{"VELMIRA_CZEKANIE_NA_BLOKADE", "200"}};
        QString blad;
        if (zapis == QLatin1String("merge") || zapis.startsWith(QLatin1String("zlb"))) {
            QStringList args = zapis.split(QLatin1Char(' '));
            args << cel;
            // The entry number goes between the archive and the new file, so the command becomes:
            // zlb replace T.dvx 0 S.dvx.
            if (zapis == QLatin1String("zlb replace")) args << "0";
            args << zrodlo;
            const Wynik w = cli(args, krotko);
            QCOMPARE(w.kod, 1);
            blad = w.err;
        } else {
            Srodowisko s;
            const bool ok = zapis == QLatin1String("ZapiszDaneDoPliku") ? ZapiszDaneDoPliku(s.baza, s.k.katalog_programu, cel, &blad)
                                                                        : zapiszPlikDanych(s.baza, s.k.katalog_programu, cel, &blad);
            QVERIFY(!ok);
            // A refused save must not cost the user the open survey: the database has to be open
            // still.
            QVERIFY(s.baza.ankietaOtwarta());
        }
        qunsetenv("VELMIRA_CZEKANIE_NA_BLOKADE");
        QVERIFY2(blad.contains(KOM_ZAJETY), qPrintable(blad));
        QVERIFY2(blad.contains(QDir::toNativeSeparators(cel)), qPrintable(blad));
        // Compared byte for byte, so even a rewrite with equal data would show if it changed
        // anything in the file.
        QCOMPARE(czytaj(cel), przed);
        inny.unlock();
        QVERIFY(QDir(p("zajety/" + zapis)).entryList({"ZLB*"}, QDir::Files).isEmpty());
    }

    // A lock left by a writer that no longer runs does not keep the file locked.
    void blokadaPoAwarii()
    {
        const QString cel = p("awaria/T.dvx"), zrodlo = p("awaria/S.dvx");
        QVERIFY(plikDanych(cel, {"T"}));
        QVERIFY(plikDanych(zrodlo, {"S"}));
        QByteArray tresc;
        {
            // A real lock is taken just to get the content that QLockFile writes. The end of this
            // block releases it and removes the file, leaving the path free for the forged one.
            QLockFile l(cel + QStringLiteral(".lock"));
            QVERIFY(l.tryLock(0));
            tresc = czytaj(cel + QStringLiteral(".lock"));
        }
        // The same lock, written by a process id that does not exist.
        const qsizetype koniecPid = tresc.indexOf('\n');
        // The process id is the first line; a position above 0 shows that there is an id to
        // replace.
        QVERIFY(koniecPid > 0);
        // Only the id changes. The rest has to stay, since QLockFile also weighs the other
        // recorded details, such as the host name, when it decides whether the owner is gone.
        // Linux does not hand out ids as high as 99999999.
        QVERIFY(zapisz(cel + QStringLiteral(".lock"), "99999999" + tresc.mid(koniecPid)));
        const Wynik w = cli({"merge", cel, zrodlo}, {{"VELMIRA_CZEKANIE_NA_BLOKADE", "2000"}});
        QVERIFY2(w.kod == 0, qPrintable(w.err));
        // The merge must have done its work as well as got past the dead lock: the target's row
        // first, then the source's.
        QCOMPARE(nagrody(cel), (QStringList{"T", "S"}));
        QVERIFY(!QFileInfo::exists(cel + QStringLiteral(".lock")));
    }

    // A replaced file keeps its mode; a new one gets the usual mode (umask 022: 0644).
    void trybPlikow_data()
    {
        // None of the modes for existing files equals 0644, so a file made anew with the usual
        // mode cannot pass for one that kept its own. For 0664, creation under umask 022 would
        // give 0664 & ~022 = 0644, which the test would notice.
        QTest::addColumn<QString>("zapis");
        QTest::addColumn<int>("przed");  // 0: the file is new
        QTest::addColumn<int>("po");
        QTest::newRow("merge, istniejący 0640") << "merge" << 0640 << 0640;
        QTest::newRow("merge, istniejący 0664") << "merge" << 0664 << 0664;
        QTest::newRow("zlb add, nowe archiwum") << "zlb add" << 0 << 0644;
        QTest::newRow("zlb add, istniejące 0660") << "zlb add" << 0660 << 0660;
        QTest::newRow("zlb replace, 0604") << "zlb replace" << 0604 << 0604;
        QTest::newRow("Zapisz dane jako, nowy") << "zapiszPlikDanych" << 0 << 0644;
        QTest::newRow("Zapisz dane jako, istniejący 0664") << "zapiszPlikDanych" << 0664 << 0664;
        QTest::newRow("Zapisz dane, 0640") << "ZapiszDaneDoPliku" << 0640 << 0640;
        QTest::newRow("kopia zapasowa") << "MakeBackup" << 0 << 0644;
    }
    void trybPlikow()
    {
#ifndef Q_OS_UNIX
        QSKIP("file modes are a Unix matter");
#endif
        QFETCH(QString, zapis);
        QFETCH(int, przed);
        QFETCH(int, po);
        // The row's name serves as the folder, so no row meets files or modes left by another.
        const QString katalog = p("tryb/") + QTest::currentDataTag();
        const QString cel = katalog + QStringLiteral("/T.dvx"), zrodlo = katalog + QStringLiteral("/S.dvx");
        QVERIFY(plikDanych(zrodlo, {"S"}));
        if (przed) {
            if (zapis == QLatin1String("zlb add"))
                QVERIFY(zapisz(cel, QByteArray()));  // an empty archive
            else
                QVERIFY(plikDanych(cel, {"T"}));
            // Set after the file has been written, as the mode is to be that of the finished file.
            // Reading it back next shows that the file system really took it; otherwise the final
            // comparison would prove nothing.
            QVERIFY(ustawTryb(cel, przed));
            QCOMPARE(tryb(cel), przed);
        }
        int wynik = -1;
        test::TestHome home;  // its dane/velmira.mdb replaces entry 0 of the same name
        if (zapis == QLatin1String("merge") || zapis.startsWith(QLatin1String("zlb"))) {
            // Splits the row's value into the command's words; the archive follows, and then
            // either the source file or, for replace, the entry number and the database.
            QStringList args = zapis.split(QLatin1Char(' '));
            args << cel;
            if (zapis == QLatin1String("zlb replace")) args << "0" << home.sciezkaBazy();
            else args << zrodlo;
            const Wynik w = cli(args);
            QVERIFY2(w.kod == 0, qPrintable(w.err));
            wynik = tryb(cel);
        } else {
            Srodowisko s;
            QString blad;
            bool ok;
            if (zapis == QLatin1String("ZapiszDaneDoPliku")) {
                ok = ZapiszDaneDoPliku(s.baza, s.k.katalog_programu, cel, &blad);
                wynik = tryb(cel);
            } else if (zapis == QLatin1String("zapiszPlikDanych")) {
                ok = zapiszPlikDanych(s.baza, s.k.katalog_programu, cel, &blad);
                wynik = tryb(cel);
            } else {
                // A backup goes into the archiwum folder of the home and not to cel. Its name
                // comes from the time passed in: 2009-06-01 13:05 gives a_2009_06_01-13_05.nar, so
                // a fixed time makes the path known beforehand.
                ok = MakeBackup(s.baza, s.k.katalog_programu, QDateTime(QDate(2009, 6, 1), QTime(13, 5)));
                wynik = tryb(s.home.sciezka(QStringLiteral("archiwum/a_2009_06_01-13_05.nar")));
            }
            QVERIFY2(ok, qPrintable(blad));
        }
        // Compared as octal text, so a failure reads 640 and not 416.
        QCOMPARE(QString::number(wynik, 8), QString::number(po, 8));
    }

    // A data file reached through a symbolic link: the link stays, its target gets the data.
    void dowiazanie_data()
    {
        QTest::addColumn<QString>("zapis");
        QTest::newRow("merge") << "merge";
        QTest::newRow("zlb replace") << "zlb replace";
        QTest::newRow("Zapisz dane") << "ZapiszDaneDoPliku";
        QTest::newRow("Zapisz dane jako") << "zapiszPlikDanych";
    }
    void dowiazanie()
    {
#ifndef Q_OS_UNIX
        QSKIP("symbolic links need no special rights only on Unix");
#endif
        QFETCH(QString, zapis);
        const QString katalog = p("link/") + QTest::currentDataTag();
        // The real file and the link lie in different folders, so the checks at the end can look
        // for leftover temporary files on each side separately.
        const QString prawdziwy = katalog + QStringLiteral("/wspolne/T.dvx");
        const QString link = katalog + QStringLiteral("/moje/T.dvx");
        const QString zrodlo = katalog + QStringLiteral("/S.dvx");
        QVERIFY(plikDanych(prawdziwy, {"T"}));
        QVERIFY(plikDanych(zrodlo, {"S"}));
        QVERIFY(QDir().mkpath(katalog + QStringLiteral("/moje")));
        QVERIFY(QFile::link(prawdziwy, link));
        QStringList oczekiwane;
        if (zapis == QLatin1String("merge")) {
            const Wynik w = cli({"merge", link, zrodlo});
            QVERIFY2(w.kod == 0, qPrintable(w.err));
            oczekiwane = QStringList{"T", "S"};
        } else if (zapis == QLatin1String("zlb replace")) {
            // Entry 0 replaced by the source's database: the target holds S's data.
            QTemporaryDir rozpakowane;
            // The replace command is given a database file and not a whole archive, so velmira.mdb
            // is first unpacked from S.dvx.
            TZLBArchive a;
            a.OpenArchive(zrodlo);
            a.ExtractAll(rozpakowane.path());
            a.CloseArchive();
            const Wynik w = cli({"zlb", "replace", link, "0", rozpakowane.filePath("velmira.mdb")});
            QVERIFY2(w.kod == 0, qPrintable(w.err));
            oczekiwane = QStringList{"S"};
        } else {
            Srodowisko s;
            // Saving writes the whole current survey in place of the target's content, so
            // afterwards only U is expected and the T put there before must be gone.
            QVERIFY(wykonaj(s.db(), "insert into dane_wykaz_nagrod values (1,'Polska','medal','U')"));
            QString blad;
            const bool ok = zapis == QLatin1String("ZapiszDaneDoPliku")
                                ? ZapiszDaneDoPliku(s.baza, s.k.katalog_programu, link, &blad)
                                : zapiszPlikDanych(s.baza, s.k.katalog_programu, link, &blad);
            QVERIFY2(ok, qPrintable(blad));
            oczekiwane = QStringList{"U"};
        }
        // Renaming a finished temporary file onto the link's own path would turn the link into a
        // plain file; this check catches that.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(link).symLinkTarget(), prawdziwy);
        // Read through the real path and not the link, which proves that the data reached the
        // shared file.
        QCOMPARE(nagrody(prawdziwy), oczekiwane);
        QVERIFY(QDir(katalog + QStringLiteral("/moje")).entryList({"ZLB*"}, QDir::Files).isEmpty());
        QVERIFY(QDir(katalog + QStringLiteral("/wspolne")).entryList({"ZLB*"}, QDir::Files).isEmpty());
    }

    // A data file of a newer program (version 1.0.0.0 here) is neither loaded nor merged
    // into: what this version does not know would be dropped.
    void nowszyPlik_data()
    {
        // zmiany are run on the database before it is packed. wymienione is the version, table or
        // column that the refusal has to name; it is not looked at when odmowa is false.
        QTest::addColumn<QStringList>("zmiany");
        QTest::addColumn<bool>("odmowa");
        QTest::addColumn<QString>("wymienione");
        QTest::newRow("wersja 1.0.0.1") << QStringList{"update wersja set wersja='1.0.0.1'"} << true << "1.0.0.1";
        QTest::newRow("wersja 2.0.0.0") << QStringList{"update wersja set wersja='2.0.0.0'"} << true << "2.0.0.0";
        // 4294968 * 1000 does not fit in 32 bits (it would wrap to 704, an "older" file).
        QTest::newRow("wersja 4294968.0.0.0")
            << QStringList{"update wersja set wersja='4294968.0.0.0'"} << true << "4294968.0.0.0";
        // This row and the next leave the version as it is: a table or column unknown to the
        // program is enough for refusal. The last row adds the same column under an older version,
        // and there the file is accepted.
        QTest::newRow("nieznana tabela") << QStringList{"create table dane_nowe (opis TEXT)"} << true << "dane_nowe";
        QTest::newRow("nieznana kolumna")
            << QStringList{"alter table dane_wykaz_nagrod add column uwagi TEXT"} << true << "dane_wykaz_nagrod.uwagi";
        QTest::newRow("ta sama wersja") << QStringList{} << false << "";
        QTest::newRow("starsza z kolumną, której już nie ma")
            << QStringList{"update wersja set wersja='0.9.0.0'", "alter table dane_wykaz_nagrod add column uwagi TEXT"}
            << false << "";
    }
    void nowszyPlik()
    {
        QFETCH(QStringList, zmiany);
        QFETCH(bool, odmowa);
        QFETCH(QString, wymienione);
        const QString katalog = p("nowszy/") + QTest::currentDataTag();
        const QString cel = katalog + QStringLiteral("/T.dvx"), zrodlo = katalog + QStringLiteral("/S.dvx");
        QVERIFY(plikDanych(cel, {"T"}, zmiany));
        QVERIFY(plikDanych(zrodlo, {"S"}));
        const QByteArray przed = czytaj(cel);

        // Loading, as the program does.
        Srodowisko s;
        // A row of the user's own, to tell the two outcomes apart: a refused load leaves "moje", a
        // successful one replaces it with "T".
        QVERIFY(wykonaj(s.db(), "insert into dane_wykaz_nagrod values (1,'Polska','medal','moje')"));
        // Set to a known value so that a refused load can be shown not to record the refused file
        // as the last one used.
        s.k.ostatni_plik = QStringLiteral("poprzedni.dvx");
        const WynikWczytania w = LoadDataFile(s.baza, s.k, s.kom, cel, false);
        QSqlQuery q(s.db());
        // All givers are joined into one string, so the comparisons below also fail if an extra
        // row is present, for example "moje" left beside "T".
        QVERIFY(q.exec("select group_concat(przyznajacy) from dane_wykaz_nagrod") && q.next());
        if (odmowa) {
            QCOMPARE(w, WynikWczytania::NowszaWersja);
            // Exactly one message, with DALEJ as its only button: the user is told of the refusal
            // and is not offered a way to load the file all the same.
            QCOMPARE(s.odpowiedzi.zadane.size(), 1);
            QCOMPARE(s.odpowiedzi.zadane[0].przyciski, int(DALEJ));
            QVERIFY2(s.odpowiedzi.zadane[0].tekst.startsWith("Uwaga!\n" + KOM_NOWSZY), qPrintable(s.odpowiedzi.zadane[0].tekst));
            QVERIFY(s.odpowiedzi.zadane[0].tekst.contains(wymienione));
            QCOMPARE(q.value(0).toString(), QStringLiteral("moje"));
            QCOMPARE(s.k.ostatni_plik, QStringLiteral("poprzedni.dvx"));
        } else {
            QCOMPARE(w, WynikWczytania::Wczytano);
            QCOMPARE(q.value(0).toString(), QStringLiteral("T"));
        }

        // Merging into it from the command line.
        const Wynik m = cli({"merge", cel, zrodlo});
        if (odmowa) {
            QCOMPARE(m.kod, 1);
            QVERIFY2(m.err.startsWith(cel + QStringLiteral(": Uwaga!\n") + KOM_NOWSZY), qPrintable(m.err));
            QCOMPARE(czytaj(cel), przed);
        } else {
            QVERIFY2(m.kod == 0, qPrintable(m.err));
            // Holds for the older file with the extra column too: it can be merged into and then
            // loaded again.
            QCOMPARE(nagrody(cel), (QStringList{"T", "S"}));
        }
    }

    // What a crashed run left is removed at the next run: temporary archive files and
    // temporary folders of processes that no longer run (and of the older name form once
    // an hour old). Those of running processes stay.
    void pozostalosciPoAwarii()
    {
        const QString tmp = p("pozostalosci/tmp");
        test::TestHome home;
        const QString archiwum = home.sciezka(QStringLiteral("archiwum"));
        // The id of this test, which certainly runs while the tool does its cleaning, stands for a
        // living owner; 99999999 stands for a dead one.
        const QString zywy = QString::number(QCoreApplication::applicationPid());
        struct Plik {
            QString sciezka;
            bool zostaje;
        };
        const QList<Plik> pliki = {
            {tmp + "/ZLB99999999_abc123.tmp", false},
            {tmp + "/ZLB" + zywy + "_abc123.tmp", true},
            {tmp + "/ZLBstary1.tmp", false},  // older name form, two hours old
            {tmp + "/ZLBswiezy.tmp", true},   // older name form, just made
            {tmp + "/velmira-cli-99999999-Ab12Cd/dane/velmira.mdb", false},
            {tmp + "/velmira-cli-" + zywy + "-Ab12Cd/dane/velmira.mdb", true},
            {tmp + "/ZLB99999999_inny.txt", true},  // not a temporary archive
            {archiwum + "/ZLB99999999_xyz789.tmp", false},
            {archiwum + "/a_2009_06_01-13_05.nar", true},
            // A killed updater's backup of the program, and an update object's backup folder.
            {archiwum + "/program/ZLB99999999_prg001.tmp", false},
            {archiwum + "/program/2212.nar", true},
            {archiwum + "/dane/ZLB99999999_dan001.tmp", false},
            // The new survey database of an update killed before its rename; the old one stays.
            {home.sciezka("dane/velmira.mdb.nowa"), false},
            {home.sciezka("dane/velmira.mdb.nowa-journal"), false},
            {home.sciezka("dane/velmira.mdb"), true},
        };
        // Files already there are left alone, so the home keeps its real velmira.mdb, while the
        // other names get one byte of content.
        for (const Plik& f : pliki)
            if (!QFileInfo::exists(f.sciezka)) QVERIFY(zapisz(f.sciezka, "x"));
        {
            QFile stary(tmp + "/ZLBstary1.tmp");
            QVERIFY(stary.open(QIODevice::ReadWrite));
            // 7200 seconds puts the file two hours back, past the one-hour limit. The older name
            // form carries no process id, so age is all that can tell whether it is abandoned.
            QVERIFY(stary.setFileTime(QDateTime::currentDateTime().addSecs(-7200), QFileDevice::FileModificationTime));
        }
        // An empty archive gives the tool a short command that ends with code 0; the cleaning
        // during that run is what is being tested.
        QVERIFY(zapisz(p("pozostalosci/X.dvx"), QByteArray()));
        QProcess pr;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Set for the child only, so it cleans the prepared folder while this process keeps its
        // own temporary folder.
        env.insert("TMPDIR", tmp);
        pr.setProcessEnvironment(env);
        // Started by hand because start always passes the folder of the binaries as --home, and
        // here the leftovers lie in a home of their own.
        pr.start(test::katalogBin() + QStringLiteral("velmira-cli"),
                 {"--home", home.katalog(), "zlb", "list", p("pozostalosci/X.dvx")});
        QVERIFY(pr.waitForFinished(60000));
        QCOMPARE(pr.exitCode(), 0);
        for (const Plik& f : pliki) QVERIFY2(QFileInfo::exists(f.sciezka) == f.zostaje, qPrintable(f.sciezka));
        // The folder has to disappear as well, not just the database checked in the list.
        QVERIFY(!QFileInfo::exists(tmp + "/velmira-cli-99999999-Ab12Cd"));
    }

    // Temporary copies of the unit's data live in a folder only its owner can open.
    void katalogTymczasowy()
    {
#ifndef Q_OS_UNIX
        QSKIP("file modes are a Unix matter");
#else
        // With no umask to take bits away, mode 700 can come only from the function itself. The
        // old mask is put back before the checks, since a failed check leaves the test at once.
        const mode_t stara = ::umask(0);
        std::unique_ptr<QTemporaryDir> d = utworzKatalogTymczasowy();
        ::umask(stara);
        QVERIFY(d->isValid());
        QCOMPARE(QString::number(tryb(d->path()), 8), QStringLiteral("700"));
        // The process id in the name is what ties the folder to its owner, in the same form as the
        // folders in pozostalosciPoAwarii.
        QVERIFY(QFileInfo(d->path()).fileName().startsWith(
            QStringLiteral("velmira-cli-%1-").arg(QCoreApplication::applicationPid())));
#endif
    }

    // A failure is told by the step that failed, in Polish, with the database's words after it.
    void komunikatyBledow_data()
    {
        // Each expected beginning names the operation, the step or table that failed, and that the
        // earlier data are unchanged; the database's own words follow after "Szczegóły: ".
        QTest::addColumn<QString>("operacja");
        QTest::addColumn<QString>("tabela");  // its inserts are refused
        QTest::addColumn<QString>("poczatek");
        QTest::newRow("wczytanie") << "wczytanie" << "dane_wykaz_nagrod"
                                   << "Uwaga! Dane nie zostały wczytane - błąd podczas kopiowania danych (tabela "
                                      "dane_wykaz_nagrod). Dotychczasowe dane pozostały bez zmian.\nSzczegóły: ";
        QTest::newRow("łączenie") << "łączenie" << "dane_wykaz_nagrod"
                                  << "Uwaga! Dane nie zostały połączone - błąd podczas łączenia danych (nagrody i "
                                     "wyróżnienia). Dotychczasowe dane pozostały bez zmian.\nSzczegóły: ";
        QTest::newRow("nowa jednostka") << "nowa jednostka" << "dane_podstawowe"
                                        << "Uwaga! Dane nowej jednostki nie zostały utworzone - błąd bazy danych "
                                           "(tabela dane_podstawowe). Dotychczasowe dane pozostały bez zmian.\nSzczegóły: ";
    }
    void komunikatyBledow()
    {
        QFETCH(QString, operacja);
        QFETCH(QString, tabela);
        QFETCH(QString, poczatek);
        const QString plik = p("bledy/") + QTest::currentDataTag() + QStringLiteral(".dvx");
        QVERIFY(plikDanych(plik, {"S"}));
        Srodowisko s;
        // The trigger makes the database refuse inserts into one table with a known text, so the
        // operation fails at a chosen step. It is created after the data file has been written
        // from its own environment, so the file is not affected.
        QVERIFY(wykonaj(s.db(), QStringLiteral("create trigger stop before insert on %1 "
                                               "begin select raise(abort, 'zablokowane przez wyzwalacz'); end")
                                    .arg(tabela)));
        QString blad;
        // The operations report failure in different ways, two with a result value and
        // NowaJednostka with false, but they fill the same error string, which is checked in
        // common below.
        if (operacja == QLatin1String("wczytanie"))
            QCOMPARE(LoadDataFile(s.baza, s.k, s.kom, plik, false, {}, &blad), WynikWczytania::Blad);
        else if (operacja == QStringLiteral("łączenie"))
            QCOMPARE(PolaczDane(s.baza, s.k.katalog_programu, s.kom, plik, QVector<bool>(23, true), {}, &blad),
                     WynikLaczenia::Blad);
        else
            QVERIFY(!NowaJednostka(s.baza, &blad));
        QVERIFY2(blad.startsWith(poczatek), qPrintable(blad));
        QVERIFY2(blad.contains(QStringLiteral("zablokowane przez wyzwalacz")), qPrintable(blad));
    }

    // The command-line tool names the archive its message is about.
    void zlbNazywaPlik()
    {
        const QString brak = p("bledy/nie_ma.dvx");
        const Wynik w = cli({"zlb", "list", brak});
        QCOMPARE(w.kod, 1);
        QCOMPARE(w.err, QDir::toNativeSeparators(brak) + QStringLiteral(": Nie można odnaleźć wskazanego zbioru\n"));
        // Forty equal letters do not form an archive, so this file exists and can be opened but
        // has to be reported as damaged, unlike the missing one above.
        QVERIFY(zapisz(p("bledy/uszkodzony.dvx"), QByteArray(40, 'x')));
        const Wynik u = cli({"zlb", "list", p("bledy/uszkodzony.dvx")});
        QCOMPARE(u.kod, 1);
        QCOMPARE(u.err, QDir::toNativeSeparators(p("bledy/uszkodzony.dvx")) +
                            QStringLiteral(": Skompresowany zbiór jest uszkodzony\n"));
        // Both the archive and the file to be added are bad here. The expected message is about
        // the archive, so its state has to be reported ahead of the missing source.
        const Wynik d = cli({"zlb", "add", "--level", "none", p("bledy/uszkodzony.dvx"), p("bledy/nie_ma.txt")});
        QCOMPARE(d.kod, 1);
        QCOMPARE(d.err, QDir::toNativeSeparators(p("bledy/uszkodzony.dvx")) +
                            QStringLiteral(": Skompresowany zbiór jest uszkodzony\n"));
    }

    // Flushing to the disk works on a real file and folder and reports a missing file.
    void utrwalenie()
    {
        QVERIFY(zapisz(p("utrwal/plik"), "dane"));
        QVERIFY(platforma::utrwalPlik(p("utrwal/plik")));
        QVERIFY(platforma::utrwalKatalog(p("utrwal")));
        QString blad;
        // A missing file must give false and also a reason, so that a caller has something to
        // show.
        QVERIFY(!platforma::utrwalPlik(p("utrwal/nie_ma"), &blad));
        QVERIFY(!blad.isEmpty());
    }
};

// Provides a QCoreApplication, which the process id calls rely on, without needing a display.
QTEST_GUILESS_MAIN(TestZapisPlikow)
#include "test_zapis_plikow.moc"
