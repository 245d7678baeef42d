// Start-up and exit of the main window on a fresh program folder, the single-instance
// lock, and the weekly restore point at exit.
#include <QComboBox>
#include <QProcess>
#include <QTabWidget>
#include <QtTest>
#include <chrono>
#include <filesystem>

#include "shell/blokada.h"
#include "shell/tf_main.h"
#include "shell/tprogressfrm.h"
#include "shell/tytuly_sekcji.h"
#include "testhome.h"

using namespace velmira;

namespace {
// Drives the main window through start-up and exit in a temporary program folder, and checks the
// lock that allows one running instance. Most tests build a TestHome, prepare its files, attach a
// scripted answerer and any hooks to Tf_main, and then call uruchom(); that order matters because
// questions and loading happen inside that call. Closing the window then runs the exit questions,
// whose answers are queued in the order they are asked. The lock tests work with the lock folder
// named by VELMIRA_LOCK_DIR, and the last one starts the real program twice.
const QString NIEDOSTEPNY = QStringLiteral(
    "Uwaga! Ostatnio zapisany plik jest niedostępny.\nProgram wczyta dane z tymczasowej bazy danych.");

// Call this before uruchom(), which reads the settings. The local QFile closes on return, so the
// text is on disk by then. A failed QVERIFY in here marks the test as failed but returns from this
// helper alone; the calling test carries on.
void zapiszIni(const test::TestHome& home, const QString& tresc)
{
    QFile f(home.sciezka(QStringLiteral("velmira.ini")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(tresc.toUtf8());
}
}  // namespace

class TestStart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void pierwszyStart();
    void argumentWierszaPolecen_data();
    void argumentWierszaPolecen();
    void zapamietanyMdbNieJestWczytywany();
    void brakBazy_data();
    void brakBazy();
    void wczytywanieWszystkichSekcji();
    void zamkniecieNie();
    void zamkniecieTak();
    void punktPrzywracaniaPrzyZamknieciu_data();
    void punktPrzywracaniaPrzyZamknieciu();
    void sondaBlokady_data();
    void sondaBlokady();
    void drugaInstancja();

private:
    // Lock folder shared by this process and the programs started in drugaInstancja(); it is
    // deleted together with the test object.
    QTemporaryDir m_blokady;
};

void TestStart::initTestCase()
{
    // Qt Test runs initTestCase() before the other tests, so they start with the lock path inside
    // a private folder. sondaBlokady() changes the variable for a while and has to put this value
    // back.
    qputenv("VELMIRA_LOCK_DIR", m_blokady.path().toUtf8());
}

void TestStart::pierwszyStart()
{
    test::TestHome home;
    QVERIFY(home.ok());
    Tf_main okno(home.katalog());
    OdpowiedziZeSkryptu skrypt;
    okno.ustawOdpowiadajacego(&skrypt);
    QVERIFY(okno.uruchom({QStringLiteral("velmira")}));
    // A fresh folder has no remembered file, which leads to exactly one notice with a single
    // button and no suppress box.
    QCOMPARE(skrypt.zadane.size(), 1);
    QCOMPARE(skrypt.zadane[0].tekst, NIEDOSTEPNY);
    QCOMPARE(skrypt.zadane[0].przyciski, int(DALEJ));
    QVERIFY(!skrypt.zadane[0].zPolemWyboru);
    QCOMPARE(okno.windowTitle(), QStringLiteral("Velmira jednostki"));
    QCOMPARE(okno.kontekst().ostatni_plik, QString());
    QCOMPARE(okno.kontekst().dane_zapisane, false);
    QCOMPARE(okno.kontekst().czcionkaNazwa, QStringLiteral("Arial"));
    QCOMPARE(okno.kontekst().czcionkaRozmiar, 12);
    QCOMPARE(okno.kontekst().sciezka_bazy, home.sciezkaBazy());
    QVERIFY(okno.baza().ankietaOtwarta());
    QVERIFY(okno.baza().listaOtwarta());
    auto* combo = okno.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    QVERIFY(combo);
    // One entry for each of the 24 pages t0 to t23 looked up at the end of this test.
    QCOMPARE(combo->count(), 24);
    QCOMPARE(combo->currentIndex(), 0);
    // The trailing space belongs to the title: QCOMPARE is exact, so trimming it would fail here.
    QCOMPARE(combo->itemText(2), QStringLiteral("3. Zatrudnienie w działalności B+R (badania naukowe i prace rozwojowe)* "));
    QCOMPARE(combo->itemText(23), QStringLiteral("Inne ważne informacje"));
    auto* tmain = okno.findChild<QTabWidget*>(QStringLiteral("tmain"));
    QCOMPARE(tmain->currentWidget()->objectName(), QStringLiteral("t0"));
    for (int i = 0; i < 24; ++i) QVERIFY(okno.findChild<QWidget*>(QStringLiteral("t%1").arg(i)));
}

void TestStart::argumentWierszaPolecen_data()
{
    QTest::addColumn<QString>("nazwa");
    QTest::addColumn<bool>("wczytany");
    QTest::newRow("dvx") << "jednostka.dvx" << true;
    // The rule is that ".dvx" occurs somewhere in the name, in lower case. It need not be at the
    // end, so this name is loaded while "jednostka.DVX" below is not.
    QTest::newRow("dvx w srodku") << "kopia.dvx.old" << true;
    QTest::newRow("wielkie litery") << "jednostka.DVX" << false;
    QTest::newRow("inne rozszerzenie") << "jednostka.nar" << false;
}

void TestStart::argumentWierszaPolecen()
{
    QFETCH(QString, nazwa);
    QFETCH(bool, wczytany);
    test::TestHome home;
    const QString plik = home.sciezka(nazwa);
    QFile f(plik);
    // An empty file is enough: the hook below replaces the real loading, so what counts is that
    // the path exists and how it is named.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    Tf_main okno(home.katalog());
    OdpowiedziZeSkryptu skrypt;
    okno.ustawOdpowiadajacego(&skrypt);
    QStringList wczytane;
    // Records the path and reports success. The title and the dane_zapisane flag checked below are
    // therefore set by the start-up code around the hook, not by the loading itself.
    okno.LoadDataFile = [&](const QString& p) {
        wczytane << p;
        return true;
    };
    QVERIFY(okno.uruchom({QStringLiteral("velmira"), plik}));
    if (wczytany) {
        QCOMPARE(wczytane, QStringList{plik});
        QCOMPARE(okno.windowTitle(), QStringLiteral("Velmira jednostki - ") + plik);
        QVERIFY(okno.kontekst().dane_zapisane);
        QVERIFY(skrypt.zadane.isEmpty());
    } else {
        QVERIFY(wczytane.isEmpty());
        QCOMPARE(okno.windowTitle(), QStringLiteral("Velmira jednostki"));
        QCOMPARE(skrypt.zadane.size(), 1);  // nothing remembered: the unavailable-file notice
    }
}

void TestStart::zapamietanyMdbNieJestWczytywany()
{
    test::TestHome home;
    // The remembered path is the program's own database, a file that exists but is not a data file
    // to load.
    zapiszIni(home, QStringLiteral("[Dane]\nObiekt=%1\n").arg(home.sciezkaBazy()));
    Tf_main okno(home.katalog());
    OdpowiedziZeSkryptu skrypt;
    okno.ustawOdpowiadajacego(&skrypt);
    bool wczytano = false;
    // The assignment is also the return value, so a call would both report success and leave a
    // trace in wczytano.
    okno.LoadDataFile = [&](const QString&) { return wczytano = true; };
    QVERIFY(okno.uruchom({QStringLiteral("velmira")}));
    QVERIFY(!wczytano);
    QVERIFY(skrypt.zadane.isEmpty());  // the file exists, so no notice
    // The path from the ini is dropped as well, so the session starts as one without a named file.
    QCOMPARE(okno.kontekst().ostatni_plik, QString());
    QCOMPARE(okno.windowTitle(), QStringLiteral("Velmira jednostki"));
}

void TestStart::brakBazy_data()
{
    QTest::addColumn<QByteArray>("zawartosc");
    QTest::addColumn<bool>("usun");
    QTest::newRow("brak pliku") << QByteArray() << true;
    QTest::newRow("nie baza") << QByteArray("zwykły tekst") << false;
}

void TestStart::brakBazy()
{
    QFETCH(QByteArray, zawartosc);
    QFETCH(bool, usun);
    test::TestHome home;
    // The database is removed in both rows; the second row then puts a file that is not a database
    // in its place, so both must end in the same failed start.
    QFile::remove(home.sciezkaBazy());
    if (!usun) {
        // The inner block closes the file, which flushes the text before the window tries to open
        // it.
        QFile f(home.sciezkaBazy());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(zawartosc);
    }
    Tf_main okno(home.katalog());
    OdpowiedziZeSkryptu skrypt;
    okno.ustawOdpowiadajacego(&skrypt);
    QVERIFY(!okno.uruchom({QStringLiteral("velmira")}));
    QCOMPARE(skrypt.zadane.size(), 1);
    QVERIFY(skrypt.zadane[0].tekst.contains(QDir::toNativeSeparators(home.sciezkaBazy())));
    // The program ends without the exit questions.
    QVERIFY(okno.close());
    // Still the one message from start-up: closing after a failed start adds no question, and no
    // settings file is written.
    QCOMPARE(skrypt.zadane.size(), 1);
    QVERIFY(!QFile::exists(home.sciezka(QStringLiteral("velmira.ini"))));
}

void TestStart::wczytywanieWszystkichSekcji()
{
    test::TestHome home;
    Tf_main okno(home.katalog());
    OdpowiedziZeSkryptu skrypt;
    okno.ustawOdpowiadajacego(&skrypt);
    QStringList etykiety;
    QList<int> pozycje;
    QList<int> kroki;
    // The label and position are read during the step itself, so the checks below prove that the
    // progress window is updated before the step's work begins, not after it.
    okno.wczytajKrokSekcji = [&](int krok) {
        kroki << krok;
        etykiety << okno.progress()->tekst();
        pozycje << okno.progress()->pozycja();
    };
    QVERIFY(okno.uruchom({QStringLiteral("velmira")}));
    // 24 titles make 26 steps because two sections take two steps each: indexes 21 and 22 share
    // title 21, and indexes 24 and 25 share title 23. The step numbers passed to the hook start at
    // 1, the lists at 0.
    QCOMPARE(kroki.size(), 26);
    QCOMPARE(kroki.first(), 1);
    QCOMPARE(kroki.last(), 26);
    QCOMPARE(okno.progress()->maksimum(), 24);
    QCOMPARE(etykiety[0], QString::fromUtf8(TYTULY_SEKCJI[0]));
    QCOMPARE(etykiety[21], QString::fromUtf8(TYTULY_SEKCJI[21]));
    QCOMPARE(etykiety[22], QString::fromUtf8(TYTULY_SEKCJI[21]));  // section 22 for two steps
    QCOMPARE(etykiety[23], QString::fromUtf8(TYTULY_SEKCJI[22]));
    QCOMPARE(etykiety[24], QString::fromUtf8(TYTULY_SEKCJI[23]));
    QCOMPARE(etykiety[25], QString::fromUtf8(TYTULY_SEKCJI[23]));
    QCOMPARE(pozycje[0], 1);
    QCOMPARE(pozycje[23], 24);
    QCOMPARE(pozycje[25], 24);  // the gauge stops at its maximum
    QVERIFY(!okno.progress()->isVisible());
}

void TestStart::zamkniecieNie()
{
    test::TestHome home;
    Tf_main okno(home.katalog());
    OdpowiedziZeSkryptu skrypt;
    okno.ustawOdpowiadajacego(&skrypt);
    QVERIFY(okno.uruchom({QStringLiteral("velmira")}));
    // The window is shown so that isVisible() below can tell a refused close from an accepted one.
    okno.show();
    // Forgets the start-up notice, so that index 0 is the first exit question.
    skrypt.zadane.clear();
    // The second button is "Nie". The refusal has to leave things as they were: the window
    // visible, the database open and no ini written.
    skrypt.dodaj(WYNIK_DRUGI);
    QVERIFY(!okno.close());
    QCOMPARE(skrypt.zadane.size(), 1);
    QCOMPARE(skrypt.zadane[0].tekst, QString::fromUtf8(powiadomienie(1).tekst));
    QVERIFY(okno.isVisible());
    QVERIFY(!QFile::exists(home.sciezka(QStringLiteral("velmira.ini"))));
    QVERIFY(okno.baza().ankietaOtwarta());
}

void TestStart::zamkniecieTak()
{
    test::TestHome home;
    // Section and key names are deliberately in another case than the ones read back below, and
    // visible holds one digit instead of 26.
    zapiszIni(home, QStringLiteral("[font]\nname=DejaVu Sans\n[MESSAGES]\nvisible=1\n"));
    Tf_main okno(home.katalog());
    OdpowiedziZeSkryptu skrypt;
    okno.ustawOdpowiadajacego(&skrypt);
    int zapisy = 0, oknaZapisu = 0;
    // Counts the calls and returns true, since the counter is already 1 after the first. The save
    // is thus reported as successful, and the save window counted next to it must not open.
    okno.zapiszDane = [&] { return ++zapisy > 0; };
    okno.pokazOknoZapisu = [&] { ++oknaZapisu; };
    QVERIFY(okno.uruchom({QStringLiteral("velmira")}));
    okno.show();
    skrypt.zadane.clear();
    // Answers are used up in the order they are queued, so these three lines follow the order of
    // the exit questions. Swapping them would answer the wrong question.
    skrypt.dodaj(WYNIK_PIERWSZY, true);  // notice 1, box ticked
    skrypt.dodaj(WYNIK_PIERWSZY);        // save the unsaved data
    skrypt.dodaj(WYNIK_DRUGI);           // notice 2: no copy
    QVERIFY(okno.close());
    QCOMPARE(skrypt.zadane.size(), 3);
    QVERIFY(skrypt.zadane[1].tekst.startsWith(QStringLiteral("Wprowadzone dane nie zostały zapisane")));
    // This question has no suppress box, unlike the numbered notices, so it cannot be switched
    // off.
    QVERIFY(!skrypt.zadane[1].zPolemWyboru);
    QCOMPARE(skrypt.zadane[2].tekst, QString::fromUtf8(powiadomienie(2).tekst));
    QCOMPARE(zapisy, 1);
    QCOMPARE(oknaZapisu, 0);
    QVERIFY(!okno.baza().ankietaOtwarta());
    PlikIni ini;
    QVERIFY(ini.wczytaj(home.sciezka(QStringLiteral("velmira.ini"))));
    QCOMPARE(ini.czytaj(QStringLiteral("Font"), QStringLiteral("Name")), QStringLiteral("DejaVu Sans"));
    // The ticked box turned the digit of notice 1 from 1 to 2. The other 25 digits were absent
    // from the file and are written out as 1, which makes 26.
    QCOMPARE(ini.czytaj(QStringLiteral("Messages"), QStringLiteral("Visible")), QStringLiteral("2") + QString(25, QLatin1Char('1')));
}

void TestStart::punktPrzywracaniaPrzyZamknieciu_data()
{
    QTest::addColumn<int>("dni");
    QTest::addColumn<bool>("kopia");
    QTest::newRow("7 dni") << 7 << false;
    QTest::newRow("8 dni") << 8 << true;
    // -1 stands for no archive at all; the test then creates neither folder nor file.
    QTest::newRow("brak archiwum") << -1 << true;
}

void TestStart::punktPrzywracaniaPrzyZamknieciu()
{
    QFETCH(int, dni);
    QFETCH(bool, kopia);
    test::TestHome home;
    if (dni >= 0) {
        QDir().mkpath(home.sciezka(QStringLiteral("archiwum")));
        // Quoted parts of the format are copied literally, giving for example
        // a_2026_12_08-10_00.nar. The age must be taken from this name: the file itself is created
        // just now, so its modification time would make the 8-day row look fresh.
        const QString nazwa = QDate::currentDate().addDays(-dni).toString(QStringLiteral("'a_'yyyy_MM_dd'-10_00.nar'"));
        QFile f(home.sciezka(QStringLiteral("archiwum/") + nazwa));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    Tf_main okno(home.katalog());
    OdpowiedziZeSkryptu skrypt;
    okno.ustawOdpowiadajacego(&skrypt);
    int kopie = 0;
    okno.MakeBackup = [&] { return ++kopie > 0; };
    // Answered here, although other tests leave this notice without an answer, because
    // brakOdpowiedzi has to be 0 at the end.
    skrypt.dodaj(WYNIK_PIERWSZY);  // the start-up notice about the unavailable file
    QVERIFY(okno.uruchom({QStringLiteral("velmira")}));
    okno.zapiszDane = nullptr;  // no unsaved-data question here
    okno.show();
    skrypt.dodaj(WYNIK_PIERWSZY);  // notice 1
    skrypt.dodaj(WYNIK_DRUGI);     // notice 2: no copy
    QVERIFY(okno.close());
    QCOMPARE(skrypt.brakOdpowiedzi, 0);
    // The copy offered by notice 2 was declined, so a call counted here comes from the weekly
    // rule: none at 7 days, one at 8 days or without an archive.
    QCOMPARE(kopie, kopia ? 1 : 0);
    QVERIFY(QDir(home.sciezka(QStringLiteral("archiwum"))).exists());
}

void TestStart::sondaBlokady_data()
{
    QTest::addColumn<bool>("trzymana");
    QTest::newRow("wolna") << false;
    QTest::newRow("trzymana") << true;
}

// The probe the updater and the tests poll must not take the lock even for a moment: a
// program starting at that instant would see it taken and end as a second instance. Nothing
// may be created or removed in the lock folder, which keeps its modification time.
void TestStart::sondaBlokady()
{
    QFETCH(bool, trzymana);
    QTemporaryDir katalog;
    QVERIFY(katalog.isValid());
    // Kept for restoring below, as drugaInstancja() runs later and needs this process to look in
    // m_blokady again.
    const QByteArray poprzedni = qgetenv("VELMIRA_LOCK_DIR");
    qputenv("VELMIRA_LOCK_DIR", katalog.path().toUtf8());
    // sciezkaBlokady() must be called after the variable is changed, so that the lock file lies in
    // the temporary folder.
    QLockFile wlasciciel(sciezkaBlokady());
    // Taking the lock creates a file and so touches the folder; it has to happen before the
    // folder's time is set back. A timeout of 0 means no waiting.
    if (trzymana) QVERIFY(wlasciciel.tryLock(0));

    namespace fs = std::filesystem;
    const fs::path sciezka(QFile::encodeName(katalog.path()).toStdString());
    // One hour back is far more than any file system's time resolution, so creating or removing an
    // entry during the probe would visibly move the time to now.
    const fs::file_time_type dawno = fs::last_write_time(sciezka) - std::chrono::hours(1);
    fs::last_write_time(sciezka, dawno);
    // Results are stored first and compared after the variable is restored. A failing QCOMPARE
    // returns at once and would otherwise leave the variable pointing to a deleted folder.
    const bool zajeta = Blokada::zajeta();
    const bool nietkniety = fs::last_write_time(sciezka) == dawno;
    qputenv("VELMIRA_LOCK_DIR", poprzedni);

    QCOMPARE(zajeta, trzymana);
    QVERIFY2(nietkniety, "the probe wrote into the lock folder");
    // The lock file is there exactly when this test holds it: the probe neither removed a held
    // lock nor left one of its own.
    QCOMPARE(QFileInfo::exists(wlasciciel.fileName()), trzymana);
}

void TestStart::drugaInstancja()
{
    test::TestHome home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The children get the same lock folder as this process, which is what lets Blokada::zajeta()
    // here see the lock of the first one.
    env.insert(QStringLiteral("VELMIRA_LOCK_DIR"), m_blokady.path());
    env.insert(QStringLiteral("VELMIRA_HOME"), home.katalog());
    const QString program = test::katalogBin() + QStringLiteral("velmira");

    QProcess pierwsza;
    pierwsza.setProcessEnvironment(env);
    pierwsza.start(program, {});
    QVERIFY(pierwsza.waitForStarted());
    // The first instance holds the lock while it waits at its start-up notice. Should it end
    // instead, say so at once rather than wait for a lock that will never be taken.
    QTRY_VERIFY_WITH_TIMEOUT(Blokada::zajeta() || pierwsza.state() == QProcess::NotRunning, 60000);
    QVERIFY2(pierwsza.state() == QProcess::Running,
             qPrintable(QStringLiteral("the first instance ended with %1").arg(pierwsza.exitCode())));

    QProcess druga;
    druga.setProcessEnvironment(env);
    druga.start(program, {});
    // The second program must end by itself, with code 0 and nothing on standard output, while the
    // first keeps running.
    QVERIFY(druga.waitForFinished(60000));
    QCOMPARE(druga.exitStatus(), QProcess::NormalExit);
    QCOMPARE(druga.exitCode(), 0);
    QCOMPARE(druga.readAllStandardOutput(), QByteArray());
    QCOMPARE(pierwsza.state(), QProcess::Running);

    // kill() ends the process without letting it clean up, so its lock file is not released in the
    // normal way.
    pierwsza.kill();
    QVERIFY(pierwsza.waitForFinished(10000));
    // A lock left by a killed process does not keep the program from starting.
    QTRY_VERIFY_WITH_TIMEOUT(!Blokada::zajeta(), 10000);
}

// The tests create widgets, which need the QApplication that QTEST_MAIN sets up.
QTEST_MAIN(TestStart)
#include "test_start.moc"
