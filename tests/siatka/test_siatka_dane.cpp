// Clipboard format, row deletion, sort order and column widths of the list grid, without widgets.
#include <QCollator>
#include <QRandomGenerator>
#include <QtTest>

#include "lists/siatka_dane.h"

using namespace velmira;

// Checks the functions that work on a WierszeSiatki, a plain list of rows of strings whose row 0
// holds the titles. Copying returns text, sorting keys returns an order and fitting returns
// widths, while pasting, deleting, sorting rows and moving the marker change their argument in
// place. Each slot therefore builds its own grid, calls one or two functions and compares the
// whole result, with no state kept between slots.
class TestSiatkaDane : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kopiowanieIWklejanie();
    // Qt Test runs a slot named like another plus "_data" first, to fill the table that QFETCH
    // reads; the two names must change together.
    void wklejanie_data();
    void wklejanie();
    void usuwanie_data();
    void usuwanie();
    void sortowanie_data();
    void sortowanie();
    void sortowanieWierszy();
    void sortowanieJakBabelkowe();
    void znacznik();
    void szerokosci_data();
    void szerokosci();
};

void TestSiatkaDane::kopiowanieIWklejanie()
{
    WierszeSiatki w = {{"A", "B", "C"}, {"1", "", "x#"}, {"ą", "b c", ""}, {"z", "z", "z"}};
    // The bounds are first row, last row, first column, last column, both ends included. A
    // separator follows each cell, the last one too, so empty cells survive; "x#" gives "x##$@",
    // which still splits at the full three characters.
    const QString t = kopiujKomorki(w, 1, 2, 0, 2);
    QCOMPARE(t, QStringLiteral("1#$@#$@x##$@ą#$@b c#$@#$@"));
    // Appended at the end of a grid of the same width: two rows with the same content.
    WierszeSiatki cel = w;
    // Starting at row 4 of a four-row grid means one past the end: six cells in three columns
    // append rows 4 and 5.
    QCOMPARE(wklejKomorki(cel, 3, int(cel.size()), t), 6);
    QCOMPARE(cel.size(), 6);
    QCOMPARE(cel[4], w[1]);
    QCOMPARE(cel[5], w[2]);
    QCOMPARE(cel.mid(0, 4), w);
    // Partial selection (one column) pasted into a wider grid fills cells in reading order.
    const QString kol = kopiujKomorki(w, 1, 3, 1, 1);
    QCOMPARE(kol, QStringLiteral("#$@b c#$@z#$@"));
    WierszeSiatki dwa = {{"t1", "t2"}, {"p", "q"}};
    // The cells "", "b c" and "z" run from row 1 across two columns. The empty cell overwrites
    // "p", and "z" opens a new row whose second cell stays empty.
    wklejKomorki(dwa, 2, 1, kol);
    QCOMPARE(dwa, (WierszeSiatki{{"t1", "t2"}, {"", "b c"}, {"z", ""}}));
}

void TestSiatkaDane::wklejanie_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("start");
    QTest::addColumn<WierszeSiatki>("wynik");
    const WierszeSiatki przed = {{"T1", "T2"}, {"a", "b"}};
    QTest::newRow("bez separatora") << "abc def" << 1 << przed;
    // Only cells closed by a separator are pasted: the tail "ignorowane" is dropped and "b" keeps
    // its value.
    QTest::newRow("jeden separator i reszta") << "x#$@ignorowane" << 1 << WierszeSiatki{{"T1", "T2"}, {"x", "b"}};
    // With the start clamped to 0 the paste overwrites the titles; row 0 is not protected here,
    // unlike in deletion.
    QTest::newRow("ujemny start liczy sie jako 0") << "n1#$@n2#$@" << -5 << WierszeSiatki{{"n1", "n2"}, {"a", "b"}};
    QTest::newRow("przejscie do nowego wiersza") << "1#$@2#$@3#$@" << 1 << WierszeSiatki{{"T1", "T2"}, {"1", "2"}, {"3", ""}};
    QTest::newRow("pusty tekst") << "" << 1 << przed;
}

void TestSiatkaDane::wklejanie()
{
    QFETCH(QString, tekst);
    QFETCH(int, start);
    QFETCH(WierszeSiatki, wynik);
    WierszeSiatki w = {{"T1", "T2"}, {"a", "b"}};
    wklejKomorki(w, 2, start, tekst);
    QCOMPARE(w, wynik);
}

void TestSiatkaDane::usuwanie_data()
{
    QTest::addColumn<WierszeSiatki>("przed");
    QTest::addColumn<int>("gora");
    QTest::addColumn<int>("dol");
    QTest::addColumn<WierszeSiatki>("wynik");
    // A grid keeps at least one data row, so deleting the last one blanks it instead of removing
    // it.
    QTest::newRow("ostatni wiersz zostaje pusty") << WierszeSiatki{{"T"}, {"a"}} << 1 << 1 << WierszeSiatki{{"T"}, {""}};
    QTest::newRow("wszystkie wiersze") << WierszeSiatki{{"T", "U"}, {"a", "1"}, {"b", "2"}, {"c", "3"}} << 1 << 3
                                       << WierszeSiatki{{"T", "U"}, {"", ""}};
    QTest::newRow("srodek") << WierszeSiatki{{"T"}, {"a"}, {"b"}, {"c"}} << 2 << 2 << WierszeSiatki{{"T"}, {"a"}, {"c"}};
    // The range 0 to 1 is taken as 1 to 1: the titles stay and only "a" goes.
    QTest::newRow("wiersz tytulow pominiety") << WierszeSiatki{{"T"}, {"a"}, {"b"}} << 0 << 1 << WierszeSiatki{{"T"}, {"b"}};
    QTest::newRow("dol nad gora") << WierszeSiatki{{"T"}, {"a"}, {"b"}} << 2 << 1 << WierszeSiatki{{"T"}, {"a"}, {"b"}};
}

void TestSiatkaDane::usuwanie()
{
    QFETCH(WierszeSiatki, przed);
    QFETCH(int, gora);
    QFETCH(int, dol);
    QFETCH(WierszeSiatki, wynik);
    usunWiersze(przed, gora, dol);
    QCOMPARE(przed, wynik);
}

void TestSiatkaDane::sortowanie_data()
{
    QTest::addColumn<QStringList>("klucze");
    // The expected order lists source indices: {1, 2, 0} means that key 1 comes first and key 0
    // last.
    QTest::addColumn<QVector<int>>("porzadek");
    QTest::newRow("wielkosc liter, stabilnie") << QStringList{"b", "A", "a"} << QVector<int>{1, 2, 0};
    // Together with the row above this shows a tie: "a" and "A" compare equal, so whichever stood
    // first stays first.
    QTest::newRow("wielkosc liter odwrotnie") << QStringList{"b", "a", "A"} << QVector<int>{1, 2, 0};
    // Polish collation treats "ą" as a letter of its own, so "az" sorts before it; comparing it as
    // an accented "a" would put "ą" before "az".
    QTest::newRow("ą po a, przed b") << QStringList{"b", "ą", "a", "az"} << QVector<int>{2, 3, 1, 0};
    QTest::newRow("ł po l") << QStringList{"m", "ł", "l", "lz"} << QVector<int>{2, 3, 1, 0};
    QTest::newRow("ś po s, ż i ź po z") << QStringList{"ż", "ź", "z", "ś", "s", "t"}
                                       << QVector<int>{4, 3, 5, 2, 1, 0};
    QTest::newRow("Ć i ć rowne, po c") << QStringList{"ć", "d", "Ć", "c"} << QVector<int>{3, 0, 2, 1};
    QTest::newRow("tekstowo, nie liczbowo") << QStringList{"9", "10", "2"} << QVector<int>{1, 2, 0};
    QTest::newRow("puste na poczatku") << QStringList{"x", "", "a"} << QVector<int>{1, 2, 0};
}

void TestSiatkaDane::sortowanie()
{
    QFETCH(QStringList, klucze);
    QFETCH(QVector<int>, porzadek);
    QCOMPARE(porzadekRosnaco(klucze), porzadek);
}

void TestSiatkaDane::sortowanieWierszy()
{
    // The Nr column shows that whole rows move with their key, and the title with its star stays
    // in row 0.
    WierszeSiatki w = {{"* Nazwa", "Nr"}, {"b", "1"}, {"A", "2"}, {"a", "3"}, {"Ą", "4"}};
    sortujWgKolumny(w, 0);
    QCOMPARE(w, (WierszeSiatki{{"* Nazwa", "Nr"}, {"A", "2"}, {"a", "3"}, {"Ą", "4"}, {"b", "1"}}));
    // Sorting an already sorted grid changes nothing.
    const WierszeSiatki kopia = w;
    sortujWgKolumny(w, 0);
    QCOMPARE(w, kopia);
}

// The stable sort gives exactly what repeated passes of neighbour swaps give.
void TestSiatkaDane::sortowanieJakBabelkowe()
{
    QCollator kol{QLocale(QLocale::Polish, QLocale::Poland)};
    kol.setCaseSensitivity(Qt::CaseInsensitive);
    const QString litery = QStringLiteral("aAąĄbcćĆeęlłŁnńoósśzźżŻ -1");
    // A fixed seed yields the same 300 rows on each run, so a failure can be repeated.
    QRandomGenerator los(7);
    WierszeSiatki w = {{"Tytuł", "Nr"}};
    for (int i = 0; i < 300; ++i) {
        QString t;
        for (int j = 0, n = 1 + los.bounded(4); j < n; ++j) t += litery[los.bounded(litery.size())];
        // Short keys of one to four characters often collide; the row number tells equal keys
        // apart, so a lost tie order shows up in the comparison.
        w.append({t, QString::number(i)});
    }
    WierszeSiatki oczekiwane = w;
    for (bool zamiana = true; zamiana;) {
        zamiana = false;
        // Row 0 is left out of the passes. Only a strictly greater neighbour is swapped, so equal
        // keys never pass each other, which makes this reference order stable.
        for (int i = 1; i + 1 < oczekiwane.size(); ++i)
            if (kol.compare(oczekiwane[i][0], oczekiwane[i + 1][0]) > 0) {
                std::swap(oczekiwane[i], oczekiwane[i + 1]);
                zamiana = true;
            }
    }
    sortujWgKolumny(w, 0);
    QCOMPARE(w, oczekiwane);
}

void TestSiatkaDane::znacznik()
{
    QStringList t = {"* Nazwa", "Rok", "*Typ"};
    // The marker is a star and a blank. It leaves "Nazwa" and goes to "Rok", while "*Typ", which
    // has no blank, counts as ordinary text.
    przeniesZnacznik(t, 1);
    QCOMPARE(t, (QStringList{"Nazwa", "* Rok", "*Typ"}));
    QCOMPARE(bezZnacznika(QStringLiteral("* Rok")), QStringLiteral("Rok"));
    QCOMPARE(bezZnacznika(QStringLiteral("Rok")), QStringLiteral("Rok"));
}

void TestSiatkaDane::szerokosci_data()
{
    QTest::addColumn<QVector<int>>("naturalne");
    QTest::addColumn<QVector<int>>("minimalne");
    QTest::addColumn<int>("klient");
    QTest::addColumn<QVector<int>>("wynik");
    QTest::newRow("mieszcza sie") << QVector<int>{100, 200} << QVector<int>{20, 20} << 400 << QVector<int>{100, 200};
    // The natural widths add up to 800 and 424 - 24 leaves 400, so each is halved: 300 to 150 and
    // 500 to 250.
    QTest::newRow("skalowane do szerokosci - 24") << QVector<int>{300, 500} << QVector<int>{10, 10} << 424
                                                  << QVector<int>{150, 250};
    // Each column gets at least its minimum: 16 grows to 60, but the second keeps 16 because its
    // minimum is only 8.
    QTest::newRow("poszerzone do tytulu") << QVector<int>{16, 16} << QVector<int>{60, 8} << 400 << QVector<int>{60, 16};
}

void TestSiatkaDane::szerokosci()
{
    QFETCH(QVector<int>, naturalne);
    QFETCH(QVector<int>, minimalne);
    QFETCH(int, klient);
    QFETCH(QVector<int>, wynik);
    const QVector<int> s = szerokosciKolumn(naturalne, minimalne, klient);
    QCOMPARE(s, wynik);
}

QTEST_GUILESS_MAIN(TestSiatkaDane)
#include "test_siatka_dane.moc"
