// Checks of the section fields and the sum checks of sections 17 and 18.
#include <QtTest>

#include "store/kontrole_pol.h"
#include "store/zapis_sekcji.h"

using namespace velmira;

// Drives KontrolaPola, SprawdzFinanse and SprawdzPrzychody with plain maps from field name to
// text, so no database is opened here. Qt Test pairs a slot with the one of the same name plus
// "_data": the data slot fills a table, then the test slot runs once per row and takes its cells
// with QFETCH. Renaming one half of a pair breaks the link.
class TestKontrolePol : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pojedynczePole_data();
    void pojedynczePole();
    void kolumnaSekcji3_data();
    void kolumnaSekcji3();
    void finanse_data();
    void finanse();
    void przychody_data();
    void przychody();
    void finanseBezLiczby();
    void podpisyZOkna();
};

void TestKontrolePol::pojedynczePole_data()
{
    // The column order fixes the order of the << values in the rows below, and QFETCH asks for the
    // cells by the same names and types.
    QTest::addColumn<QString>("pole");
    QTest::addColumn<QString>("wpis");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("wynik");
    // decimal amounts
    QTest::newRow("12,5") << "me51" << "12,5" << true << "12,50";
    // The decimal mark is the comma. A refused text comes back in the result just as it was typed.
    QTest::newRow("12.5") << "me51" << "12.5" << false << "12.5";
    // An empty amount is refused, unlike the empty whole number further down.
    QTest::newRow("kwota pusta") << "me1801" << "" << false << "";
    QTest::newRow("kwota ujemna") << "me2001" << "-7" << true << "-7,00";
    // A blank inside the digits spoils the amount, while blanks around it, as in the next row, are
    // dropped.
    QTest::newRow("kwota z tysiącami") << "me1901" << "1 000,00" << false << "1 000,00";
    // Amounts are rewritten with two decimals and rounded, so 3,456 becomes 3,46.
    QTest::newRow("kwota spacje") << "me1902" << " 3,456 " << true << "3,46";
    // whole numbers that may be empty
    QTest::newRow("całkowita pusta") << "me41" << "" << true << "";
    QTest::newRow("całkowita") << "me61" << "120" << true << "120";
    // Whole numbers are checked but not rewritten: the leading zeros stay, where an amount would
    // be reformatted.
    QTest::newRow("całkowita nie przepisana") << "me711" << "007" << true << "007";
    QTest::newRow("całkowita ułamek") << "me86_1" << "1,5" << false << "1,5";
    QTest::newRow("całkowita litery") << "me221" << "x" << false << "x";
    // dates
    QTest::newRow("data pusta") << "e004" << "" << true << "";
    // Day and month are read in that order and padded to two digits each.
    QTest::newRow("data 1/2/2007") << "e004" << "1/2/2007" << true << "01/02/2007";
    QTest::newRow("data 31/02/2007") << "e004" << "31/02/2007" << false << "31/02/2007";
    // A short year is padded to four digits and not moved into a century, so 07 is the year 7.
    QTest::newRow("data 5/6/07") << "e004" << "5/6/07" << true << "05/06/0007";
    QTest::newRow("data 29/02/2008") << "e004" << "29/02/2008" << true << "29/02/2008";
    // 1900 divides by 100 but not by 400, so it has no 29 February. 2008 in the row above divides
    // by 4 and has one.
    QTest::newRow("data 29/02/1900") << "e004" << "29/02/1900" << false << "29/02/1900";
    // The first four digits of the year count: 200712 is cut to 2007 and the date is accepted.
    QTest::newRow("data rok ucięty") << "e004" << "1/1/200712" << true << "01/01/2007";
    QTest::newRow("data bez ukośnika") << "e004" << "01.02.2007" << false << "01.02.2007";
    QTest::newRow("data rok 0") << "e004" << "1/1/0" << false << "1/1/0";
    // postal codes
    QTest::newRow("kod pusty") << "e011" << "" << true << "";
    // The 3 stands where 12-345 has its dash and drops out of the result: 12 goes before the dash
    // and the remaining 45 is padded to 045.
    QTest::newRow("kod 12345") << "e011" << "12345" << true << "12-045";
    QTest::newRow("kod 12-345") << "e011" << "12-345" << true << "12-345";
    QTest::newRow("kod 00 950") << "e011" << "00 950" << true << "00-950";
    // A short last part is filled with zeros on the left, so 3 becomes 003.
    QTest::newRow("kod krótki") << "e011" << "12-3" << true << "12-003";
    QTest::newRow("kod 1") << "e011" << "1" << false << "1";
    QTest::newRow("kod litery") << "e011" << "ab-123" << false << "ab-123";
    // no check
    QTest::newRow("bez kontroli") << "e001" << " cokolwiek " << true << " cokolwiek ";
}

void TestKontrolePol::pojedynczePole()
{
    QFETCH(QString, pole);
    QFETCH(QString, wpis);
    QFETCH(bool, ok);
    QFETCH(QString, wynik);
    // The map holds just the checked field, which is enough for these rows. Section 3 fields
    // depend on their whole column and have their own test below.
    const WynikKontroli w = KontrolaPola(pole, {{pole, wpis}});
    QCOMPARE(w.ok, ok);
    QCOMPARE(w.tekst, wynik);
    // A refusal carries the general message and the name of the field it concerns. An accepted
    // value must leave the message empty.
    if (!ok) {
        QCOMPARE(w.komunikat, QStringLiteral("Podana wartość jest nieprawidłowa"));
        QCOMPARE(w.pole, pole);
    } else {
        QVERIFY(w.komunikat.isEmpty());
    }
}

// In section 3 the check of one cell also repairs the other cells of its column and recomputes the
// total in row 6, so these rows compare the whole column.
void TestKontrolePol::kolumnaSekcji3_data()
{
    QTest::addColumn<QString>("pole");
    QTest::addColumn<QStringList>("kolumna");  // rows 1..5 before
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("po");  // rows 1..5 and the total after
    // The checked cell is row 1. The four empty neighbours become 0 and the total is 7.
    QTest::newRow("7 przy pustym me321") << "me311" << QStringList{"7", "", "", "", ""} << true
                                          << QStringList{"7", "0", "0", "0", "0", "7"};
    // The checked cell is row 2. In a whole-number column both x and 3,5 turn into 0 and " 4 " is
    // trimmed, so the total is 1+2+0+0+4 = 7.
    QTest::newRow("liczby i śmieci") << "me322" << QStringList{"1", "2", "x", "3,5", " 4 "} << true
                                      << QStringList{"1", "2", "0", "0", "4", "7"};
    // The checked cell, row 3, is itself empty and is refused. Nothing else may change then: rows
    // 4 and 5 stay empty and no total appears.
    QTest::newRow("pusty opuszczany") << "me331" << QStringList{"1", "2", "", "", ""} << false
                                       << QStringList{"1", "2", "", "", "", ""};
    // Columns 3 and 4 hold decimals. Here 0,256 is rounded to 0,26 and the total is 1,50+2,00+0,26
    // = 3,76.
    QTest::newRow("dziesiętne") << "me333" << QStringList{"1,5", "", "2", "abc", "0,256"} << true
                                 << QStringList{"1,50", "0,00", "2,00", "0,00", "0,26", "3,76"};
    QTest::newRow("kropka") << "me314" << QStringList{"1.5", "", "", "", ""} << false
                             << QStringList{"1.5", "", "", "", "", ""};
}

void TestKontrolePol::kolumnaSekcji3()
{
    QFETCH(QString, pole);
    QFETCH(QStringList, kolumna);
    QFETCH(bool, ok);
    QFETCH(QStringList, po);
    // The last digit of a section 3 name is its column and the digit before it the row: me322 is
    // row 2, column 2.
    const int c = pole.right(1).toInt();
    QHash<QString, QString> pola;
    for (int r = 1; r <= 5; ++r) pola[poleSekcji3(r, c)] = kolumna[r - 1];
    pola[QStringLiteral("me3%1%2").arg(1).arg(c == 1 ? 2 : 1)] = QStringLiteral("obca");  // other columns untouched
    const WynikKontroli w = KontrolaPola(pole, pola);
    QCOMPARE(w.ok, ok);
    // Applies the answer to a copy of the fields: first the text of the checked cell, then the
    // corrections on top of it.
    QHash<QString, QString> wynik = pola;
    wynik[pole] = w.tekst;
    for (auto it = w.poprawione.cbegin(); it != w.poprawione.cend(); ++it) wynik[it.key()] = it.value();
    QStringList otrzymane;
    // Row 6 is missing from the map when the check refused the cell, and value() then gives the
    // empty text that such rows expect.
    for (int r = 1; r <= 6; ++r) otrzymane << wynik.value(poleSekcji3(r, c));
    QCOMPARE(otrzymane, po);
    // The comparison above looks at column c alone, so a correction aimed at another column has to
    // be caught here.
    QVERIFY(!w.poprawione.contains(QStringLiteral("me3%1%2").arg(1).arg(c == 1 ? 2 : 1)));
}

namespace {
// Builds a complete section 17: me1801 to me1813 are all present with a valid amount, and the
// three arguments steer rule 1, where me1801 must cover me1802 plus me1806.
QHash<QString, QString> polaFinansow(const QString& me1801, const QString& me1802, const QString& me1806)
{
    QHash<QString, QString> p;
    for (int i = 1; i <= 13; ++i) p[QStringLiteral("me18%1").arg(i, 2, 10, QLatin1Char('0'))] = "0,00";
    p["me1801"] = me1801;
    p["me1802"] = me1802;
    p["me1806"] = me1806;
    p["me1803"] = me1802;  // rule 2 holds
    return p;
}
}  // namespace

// Each row lists just the fields that differ from an all-zero section. A total may exceed its
// parts; it fails when the parts are larger by more than 0,01.
void TestKontrolePol::finanse_data()
{
    QTest::addColumn<QVariantMap>("zmiany");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("komunikat");
    QTest::addColumn<QString>("pole");
    QTest::newRow("równe") << QVariantMap{{"me1801", "100,00"}, {"me1802", "60,00"}, {"me1806", "40,00"}} << true << ""
                           << "";
    QTest::newRow("tolerancja 0,01") << QVariantMap{{"me1801", "100,00"}, {"me1802", "60,00"}, {"me1806", "40,01"}}
                                     << true << "" << "";
    QTest::newRow("0,02 za dużo") << QVariantMap{{"me1801", "100,00"}, {"me1802", "60,00"}, {"me1806", "40,02"}}
                                  << false
                                  << "Pole: \"ogółem (bez amortyzacji środków trwałych)*\" nie może byc mniejsze od "
                                     "sumy pól składowych"
                                  << "me1801";
    // Rule 1 fails with 0 < 1+0, rule 3 with 0 < 5 and the budget rule with 1 < 2, while 9,00 in
    // me1813 keeps rule 4 quiet. The messages are joined by line breaks in rule order, and the
    // reported field belongs to the first broken rule.
    QTest::newRow("trzy reguły")
        << QVariantMap{{"me1801", "0,00"}, {"me1802", "1,00"}, {"me1806", "0,00"}, {"me1807", "5,00"},
                       {"me1810", "1,00"}, {"me1811", "2,00"}, {"me1813", "9,00"}}
        << false
        << "Pole: \"ogółem (bez amortyzacji środków trwałych)*\" nie może byc mniejsze od sumy pól składowych\n"
           "Pole: \"3) Nakłady inwestycyjne na środki trwałe***\" ogółem nie może byc mniejsze od sumy pól "
           "składowych\n"
           "Pole: \"b) środki z budżetu państwa, ogółem\" nie może byc mniejsze od sumy pól składowych"
        << "me1801";
    QTest::newRow("reguła 4") << QVariantMap{{"me1801", "0,00"}, {"me1802", "0,00"}, {"me1806", "0,00"},
                                             {"me1809", "3,00"}, {"me1813", "2,98"}}
                              << false
                              << "Pole: \"4) Źródła finansowania inwestycji\" ogółem nie może byc mniejsze od sumy pól "
                                 "składowych"
                              << "me1813";
    // The parts give 0,50+0,52 = 1,02 against 1,00, just past the tolerance. The 9,00 in me1801
    // keeps rule 1 out of the result.
    QTest::newRow("reguła 2") << QVariantMap{{"me1801", "9,00"}, {"me1802", "1,00"}, {"me1803", "0,50"},
                                             {"me1804", "0,52"}, {"me1806", "0,00"}}
                              << false
                              << "Pole: \"2) Nakłady bieżące na działalność B+R**\" ogółem nie może byc mniejsze od "
                                 "sumy pól składowych"
                              << "me1802";
}

void TestKontrolePol::finanse()
{
    QFETCH(QVariantMap, zmiany);
    QFETCH(bool, ok);
    QFETCH(QString, komunikat);
    QFETCH(QString, pole);
    QHash<QString, QString> p = polaFinansow("0,00", "0,00", "0,00");
    p["me1803"] = "0,00";
    for (auto it = zmiany.cbegin(); it != zmiany.cend(); ++it) p[it.key()] = it.value().toString();
    const WynikKontroli w = SprawdzFinanse(p);
    QCOMPARE(w.ok, ok);
    QCOMPARE(w.komunikat, komunikat);
    QCOMPARE(w.pole, pole);
}

void TestKontrolePol::przychody_data()
{
    QTest::addColumn<QVariantMap>("zmiany");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("komunikat");
    QTest::addColumn<QString>("pole");
    QTest::newRow("wszystko zero") << QVariantMap{} << true << "" << "";
    QTest::newRow("reguła 1 tolerancja") << QVariantMap{{"me1901", "10,00"}, {"me1907", "10,01"}} << true << "" << "";
    QTest::newRow("reguła 1") << QVariantMap{{"me1901", "10,00"}, {"me1907", "10,02"}} << false
                              << "Pole: \"1) Przychody w zakresie działalności B+R\" ogółem nie może byc mniejsze od "
                                 "sumy pól składowych"
                              << "me1901";
    // Here the limit is exact: 10,01 against 10,00 is refused, although rule 1 accepts the same
    // difference two rows up.
    QTest::newRow("reguła 3 bez tolerancji")
        << QVariantMap{{"me1901", "10,00"}, {"me1908", "10,00"}, {"me1909", "10,01"}} << false
        << "Pole: \"c) przychody z tytułu umów zawartych z innymi podmiotami ze sprzedaży gotowych rozwiązań "
           "uzyskanych w wyniku prac B+R wykonanych w jednostce bez udziału środków finansowych na naukę ogółem\" nie "
           "może byc mniejsze od sumy pól składowych"
        << "me1908";
    QTest::newRow("reguła 3 równe") << QVariantMap{{"me1901", "10,00"}, {"me1908", "10,00"}, {"me1909", "10,00"}}
                                    << true << "" << "";
    // Rule 5 is exact as well, since 0,01 in me1913 against 0,00 in me1912 already breaks it. Both
    // messages appear, and the field is that of rule 2.
    QTest::newRow("reguły 2 i 5")
        << QVariantMap{{"me1901", "5,00"}, {"me1902", "5,00"}, {"me1906", "5,02"}, {"me1913", "0,01"}} << false
        << "Pole: \"a) przychody ze środków finansowych na naukę, ogółem\" nie może byc mniejsze od sumy pól "
           "składowych\n"
           "Pole: \"2) Inne przychody\" ogółem nie może byc mniejsze od sumy pól składowych"
        << "me1902";
    // The expected message is left empty on a refused row, which makes the test compare just the
    // beginning and the end of the text.
    QTest::newRow("reguła 4") << QVariantMap{{"me1910", "1,00"}, {"me1911", "1,01"}, {"me1901", "1,00"},
                                             {"me1908", "0,00"}}
                              << false << "" << "me1910";
}

void TestKontrolePol::przychody()
{
    QFETCH(QVariantMap, zmiany);
    QFETCH(bool, ok);
    QFETCH(QString, komunikat);
    QFETCH(QString, pole);
    QHash<QString, QString> p;
    for (int i = 1; i <= 13; ++i) p[QStringLiteral("me19%1").arg(i, 2, 10, QLatin1Char('0'))] = "0,00";
    for (auto it = zmiany.cbegin(); it != zmiany.cend(); ++it) p[it.key()] = it.value().toString();
    const WynikKontroli w = SprawdzPrzychody(p);
    QCOMPARE(w.ok, ok);
    // An accepted row must have an exactly empty message. A refused row with no expected text
    // takes the other branch.
    if (!komunikat.isEmpty() || ok) QCOMPARE(w.komunikat, komunikat);
    else QVERIFY(w.komunikat.startsWith("Pole: \"d) przychody z tytułu umów") && w.komunikat.endsWith("\" nie może byc mniejsze od sumy pól składowych"));
    QCOMPARE(w.pole, pole);
}

void TestKontrolePol::finanseBezLiczby()
{
    // The amounts leave 50,00 of room under me1801, so the empty me1806 is the sole reason to
    // refuse. It gets the general message of a field check and not the message of a sum rule.
    QHash<QString, QString> p = polaFinansow("100,00", "50,00", "");
    const WynikKontroli w = SprawdzFinanse(p);
    QVERIFY(!w.ok);
    QCOMPARE(w.komunikat, QStringLiteral("Podana wartość jest nieprawidłowa"));
    QCOMPARE(w.pole, QStringLiteral("me1806"));
    p["me1806"] = "50,00";
    p["me1912"] = "x";  // a section 18 field does not matter to section 17
    QVERIFY(SprawdzFinanse(p).ok);
    QHash<QString, QString> q;
    for (int i = 1; i <= 13; ++i) q[QStringLiteral("me19%1").arg(i, 2, 10, QLatin1Char('0'))] = "1,00";
    // The full stop spoils the last field while the twelve before it are valid, so the number
    // check has to reach the end of the section.
    q["me1913"] = "1.00";
    const WynikKontroli w2 = SprawdzPrzychody(q);
    QVERIFY(!w2.ok);
    QCOMPARE(w2.pole, QStringLiteral("me1913"));
}

void TestKontrolePol::podpisyZOkna()
{
    // 1,00 < 2,00+0,00 breaks rule 1, and me1803 is set to 2,00 as well, so rule 2 adds no second
    // message.
    QHash<QString, QString> p = polaFinansow("1,00", "2,00", "0,00");
    // The optional second argument maps label names to captions. The caption of Label101 replaces
    // the built-in title inside the quotes, and the rest of the sentence stays.
    const WynikKontroli w = SprawdzFinanse(p, {{"Label101", "Nakłady ogółem"}});
    QCOMPARE(w.komunikat, QStringLiteral("Pole: \"Nakłady ogółem\" nie może byc mniejsze od sumy pól składowych"));
}

// Runs the tests under QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestKontrolePol)
#include "test_kontrole_pol.moc"
