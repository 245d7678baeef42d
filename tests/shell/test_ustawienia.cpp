// velmira.ini: defaults, case-insensitive names, the notice states, window states,
// and the weekly restore point rule.
#include <QtTest>

#include "shell/katalog.h"
#include "shell/kontekst.h"
#include "shell/plik_ini.h"
#include "runda_ini.h"

using namespace velmira;

// Checks how settings pass between velmira.ini and KontekstAplikacji, and the rules for restore
// points and the program folder. PlikIni holds the sections and keys; CzytajUstawienia() fills the
// context from it and ZapiszUstawienia() does the reverse. Several tests build a PlikIni in
// memory, without a file, to look at one direction alone, while the round trip goes through disk.
// The helpers for notice digits, archive age and command-line options are called directly.
class TestUstawienia : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void domyslneBezPliku();
    void nazwyBezWielkosciLiter();
    void rundaZapisOdczyt();
    void zapisKolejnoscIKlucze();
    void krotkiVisible_data();
    void krotkiVisible();
    void stanOknaMaksymalizacja_data();
    void stanOknaMaksymalizacja();
    void punktPrzywracania_data();
    void punktPrzywracania();
    void katalogProgramu();
};

void TestUstawienia::domyslneBezPliku()
{
    QTemporaryDir dir;
    PlikIni ini;
    // A missing file counts as read successfully and leaves the settings empty; the defaults come
    // from CzytajUstawienia().
    QVERIFY(ini.wczytaj(dir.filePath(QStringLiteral("velmira.ini"))));
    KontekstAplikacji k;
    // Preset to show that a missing key resets the field to empty instead of leaving the old value
    // in place.
    k.ostatni_plik = QStringLiteral("x");
    CzytajUstawienia(ini, k);
    QCOMPARE(k.ostatni_plik, QString());
    QCOMPARE(k.czcionkaNazwa, QStringLiteral("Arial"));
    QCOMPARE(k.czcionkaRozmiar, 12);
    for (int i = 0; i < LICZBA_OKIEN; ++i) {
        QCOMPARE(k.okna[i].width, 600);
        QCOMPARE(k.okna[i].height, 400);
        QCOMPARE(k.okna[i].left, 0);
        QCOMPARE(k.okna[i].top, 0);
        QCOMPARE(k.okno_zmaksymalizowane[i], false);
    }
    // Notices are numbered from 1, so element 0 of the array belongs to none.
    for (int i = 1; i <= LICZBA_KOMUNIKATOW; ++i) QCOMPARE(k.komunikaty[i], 1);
    QCOMPARE(k.panele, QString());
}

void TestUstawienia::nazwyBezWielkosciLiter()
{
    PlikIni ini;
    ini.zTekstu(QStringLiteral("[FONT]\nname=Liberation Serif\nSIZE=14\n[f_wykazy]\nleft=17\nstate=WSMAXIMIZED\n"
                               "[messages]\nvisible=21\n"));
    KontekstAplikacji k;
    CzytajUstawienia(ini, k);
    QCOMPARE(k.czcionkaNazwa, QStringLiteral("Liberation Serif"));
    QCOMPARE(k.czcionkaRozmiar, 14);
    QCOMPARE(k.okna[OKNO_WYKAZY].left, 17);
    QCOMPARE(k.okno_zmaksymalizowane[OKNO_WYKAZY], true);
    // Digit n of visible is the state of notice n: "21" gives 2 for the first and 1 for the
    // second, and the missing third digit counts as 1.
    QCOMPARE(k.komunikaty[1], 2);
    QCOMPARE(k.komunikaty[2], 1);
    QCOMPARE(k.komunikaty[3], 1);
    // Writing a key under another capitalisation replaces it rather than adding a second one.
    ini.pisz(QStringLiteral("Font"), QStringLiteral("Size"), QStringLiteral("9"));
    // The search is case-sensitive, so both spellings are counted and added. Whichever one is
    // kept, the sum must be 1.
    QCOMPARE(ini.doTekstu().count(QStringLiteral("SIZE=")) + ini.doTekstu().count(QStringLiteral("Size=")), 1);
    QCOMPARE(ini.czytajLiczbe(QStringLiteral("font"), QStringLiteral("size"), 0), 9);
}

void TestUstawienia::rundaZapisOdczyt()
{
    QTemporaryDir dir;
    const QString sciezka = dir.filePath(QStringLiteral("velmira.ini"));
    KontekstAplikacji k;
    k.ostatni_plik = QStringLiteral("/dane/jednostka ąę.dvx");
    k.czcionkaNazwa = QStringLiteral("DejaVu Sans");
    k.czcionkaRozmiar = 16;
    // The members are height, width, left, top in that order. Four different values make a swap of
    // two of them show up below.
    k.okna[OKNO_POPUPY] = {321, 654, 10, 20};
    k.okno_zmaksymalizowane[OKNO_EDIT] = true;
    k.panele = QStringLiteral("p12=40;p13=80;");
    k.komunikaty[3] = 0;
    // 26 is the last notice, so a digit lost at the end of the Visible text would be noticed.
    k.komunikaty[26] = 2;
    const KontekstAplikacji w = test::rundaPrzezIni(k, sciezka);
    QCOMPARE(w.ostatni_plik, k.ostatni_plik);
    QCOMPARE(w.czcionkaNazwa, k.czcionkaNazwa);
    QCOMPARE(w.czcionkaRozmiar, 16);
    QCOMPARE(w.okna[OKNO_POPUPY].height, 321);
    QCOMPARE(w.okna[OKNO_POPUPY].width, 654);
    QCOMPARE(w.okna[OKNO_POPUPY].left, 10);
    QCOMPARE(w.okna[OKNO_POPUPY].top, 20);
    QCOMPARE(w.okno_zmaksymalizowane[OKNO_EDIT], true);
    QCOMPARE(w.okno_zmaksymalizowane[OKNO_POPUPY], false);
    QCOMPARE(w.panele, k.panele);
    QCOMPARE(w.komunikaty, k.komunikaty);
}

void TestUstawienia::zapisKolejnoscIKlucze()
{
    KontekstAplikacji k;
    PlikIni ini;
    ZapiszUstawienia(ini, k);
    const QString t = ini.doTekstu();
    // Sections in the order they are written, Messages last, Visible of 26 digits.
    QStringList sekcje;
    for (const QString& l : t.split(QLatin1Char('\n')))
        if (l.startsWith(QLatin1Char('['))) sekcje << l;
    // The whole list is compared, so adding, dropping or moving a section in ZapiszUstawienia()
    // means changing this list too.
    QCOMPARE(sekcje, QStringList({"[Dane]", "[Font]", "[f_popupy]", "[f_wykazy]", "[f_import_wykazu]",
                                  "[f_lista_delvas]", "[f_laczenie]", "[f_wydruk]", "[f_podglad]", "[f_edit]",
                                  "[Messages]"}));
    // The line break in the searched text closes the value, so a 27th digit would not pass.
    QVERIFY(t.contains(QStringLiteral("Visible=") + QString(26, QLatin1Char('1')) + QLatin1Char('\n')));
    QVERIFY(t.contains(QStringLiteral("State=wsNormal")));
    QCOMPARE(t.count(QStringLiteral("Panels=")), 1);
}

void TestUstawienia::krotkiVisible_data()
{
    QTest::addColumn<QString>("visible");
    QTest::addColumn<QString>("oczekiwane");
    QTest::newRow("pusty") << "" << QString(26, QLatin1Char('1'));
    QTest::newRow("trzy znaki") << "020" << "020" + QString(23, QLatin1Char('1'));
    // Text longer than 26 digits is cut: the 2 and the first 25 zeros stay, and the remaining 14
    // are ignored.
    QTest::newRow("40 znakow") << "2" + QString(39, QLatin1Char('0')) << "2" + QString(25, QLatin1Char('0'));
    QTest::newRow("26 znakow") << "12012012012012012012012012" << "12012012012012012012012012";
}

void TestUstawienia::krotkiVisible()
{
    QFETCH(QString, visible);
    QFETCH(QString, oczekiwane);
    // One element more than there are notices, so that the notice number is the index. The array
    // starts as zeros, so each 1 expected for a missing digit must be written by
    // komunikatyZTekstu().
    std::array<int, LICZBA_KOMUNIKATOW + 1> k{};
    komunikatyZTekstu(visible, k);
    QCOMPARE(komunikatyDoTekstu(k), oczekiwane);
}

void TestUstawienia::stanOknaMaksymalizacja_data()
{
    QTest::addColumn<QString>("stan");
    QTest::addColumn<bool>("zmaksymalizowane");
    QTest::newRow("wsMaximized") << "wsMaximized" << true;
    QTest::newRow("male litery") << "wsmaximized" << true;
    QTest::newRow("wsNormal") << "wsNormal" << false;
    QTest::newRow("pusty") << "" << false;
    // The whole word has to match, apart from case; a longer word that merely begins with
    // wsMaximized counts as not maximized.
    QTest::newRow("inny") << "wsMaximizedX" << false;
}

void TestUstawienia::stanOknaMaksymalizacja()
{
    QFETCH(QString, stan);
    QFETCH(bool, zmaksymalizowane);
    PlikIni ini;
    ini.pisz(QStringLiteral("f_laczenie"), QStringLiteral("State"), stan);
    KontekstAplikacji k;
    CzytajUstawienia(ini, k);
    QCOMPARE(k.okno_zmaksymalizowane[OKNO_LACZENIE], zmaksymalizowane);
}

void TestUstawienia::punktPrzywracania_data()
{
    QTest::addColumn<QStringList>("nazwy");
    QTest::addColumn<QDate>("dzis");
    QTest::addColumn<bool>("potrzebny");
    const QDate d(2026, 12, 15);
    QTest::newRow("brak archiwow") << QStringList() << d << true;
    // 15 - 8 = 7 days, which is still recent enough.
    QTest::newRow("7 dni") << QStringList{"a_2026_12_08-10_30.nar"} << d << false;
    // 15 - 7 = 8 days, so a new point is due. Calendar dates are compared and the time is ignored:
    // counted from 23:59, barely more than 7 days would have passed when the 15th begins.
    QTest::newRow("8 dni") << QStringList{"a_2026_12_07-23_59.nar"} << d << true;
    QTest::newRow("najnowszy decyduje") << QStringList{"a_2020_01_01-00_00.nar", "a_2026_12_10-08_00.nar"} << d << false;
    // From 25 December to 1 January is 7 days, so the difference must be taken between full dates,
    // not between day numbers.
    QTest::newRow("przez koniec roku") << QStringList{"a_2026_12_25-00_00.nar"} << QDate(2027, 1, 1) << false;
    // A name that does not follow the dated pattern gives no date, so the result is the same as
    // with no archives.
    QTest::newRow("nazwa niepasujaca") << QStringList{"kopia.nar"} << d << true;
}

void TestUstawienia::punktPrzywracania()
{
    QFETCH(QStringList, nazwy);
    QFETCH(QDate, dzis);
    QFETCH(bool, potrzebny);
    QCOMPARE(potrzebnyPunktPrzywracania(nazwy, dzis), potrzebny);
}

void TestUstawienia::katalogProgramu()
{
    QTemporaryDir dir;
    const QString k = velmira::katalogProgramu({QStringLiteral("prog"), QStringLiteral("--home"), dir.path()});
    // The trailing slash is part of the result; QDir::absolutePath() below evens it out for the
    // comparison.
    QVERIFY(k.endsWith(QLatin1Char('/')));
    QCOMPARE(QDir(k).absolutePath(), QDir(dir.path()).absolutePath());
    // Without --home on the command line, the folder comes from this variable. It is removed again
    // right after the check, so that it does not stay set for the process.
    qputenv("VELMIRA_HOME", dir.path().toUtf8());
    QCOMPARE(QDir(velmira::katalogProgramu({QStringLiteral("prog")})).absolutePath(), QDir(dir.path()).absolutePath());
    qunsetenv("VELMIRA_HOME");
    // Both the option and its value are dropped, while the program name and the data file keep
    // their order.
    QCOMPARE(bezOpcjiHome({"prog", "--home", "x", "plik.dvx"}), QStringList({"prog", "plik.dvx"}));
}

QTEST_GUILESS_MAIN(TestUstawienia)
#include "test_ustawienia.moc"
