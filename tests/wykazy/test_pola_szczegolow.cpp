// The detail window's pages and fields as data, the checks of a field when it is left,
// and the list window's row operations.
#include <QSet>
#include <QtTest>

#include "lists/operacje_wykazu.h"
#include "lists/pola_szczegolow.h"
#include "lists/rodzaje_wykazow.h"

using namespace velmira;
using S = Sprawdzenie;

// Calls the page, label, field check and row helpers of the lists module directly, without opening
// a window. Pages and fields are looked up by page number, editor name or list kind, and the
// results are held against each other and against the kind catalogue. A field check takes a text
// and a reporting year and gives back a verdict with a text and a message. The row operations work
// on a Wykaz whose row 0 is the header, so items are numbered from 1. Each slot builds its own
// data, so no state passes between slots.
class TestPolaSzczegolow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Walks the field table twice, first as a whole for unique editor names, then page by page and
    // kind by kind for the links between pages, fields and columns.
    void stronyIPola()
    {
        QCOMPARE(int(stronySzczegolow().size()), 29);
        QSet<QString> edytory;
        for (const PoleSzczegolow& p : polaSzczegolow()) {
            // The name is checked before it is inserted, so a repeated editor fails here under its
            // own name instead of only making the total below too small.
            QVERIFY2(!edytory.contains(QLatin1String(p.edytor)), p.edytor);
            edytory.insert(QLatin1String(p.edytor));
        }
        QCOMPARE(edytory.size(), 126);
        for (int s = 0; s < 29; ++s) {
            const auto pola = polaStrony(s);
            QVERIFY(!pola.isEmpty());
            // The position within a page must run 0, 1, 2 without gaps or repeats, in the same
            // order in which polaStrony returns the fields.
            for (int i = 0; i < pola.size(); ++i) QCOMPARE(pola[i]->kolejnosc, i);
        }
        // Every kind has a page that serves it, and the grid columns map onto that page's
        // visible fields, one field a column.
        for (const OpisRodzajuWykazu& r : rodzajeWykazu()) {
            const int s = stronaRodzaju(r.rodzaj);
            QCOMPARE(s, r.strona);
            QCOMPARE(QLatin1String(stronySzczegolow()[s].nazwa), QLatin1String(r.zakladka));
            const QStringList mapa = mapowaniePol(r.rodzaj);
            QCOMPARE(mapa.size(), r.liczbaKolumn());
            int widoczne = 0;
            // The bool counts as 0 or 1, so the sum is the number of fields this kind shows.
            // Fields of the page that belong only to other kinds add nothing.
            for (const PoleSzczegolow* p : polaStrony(s)) widoczne += poleWidoczne(*p, r.rodzaj);
            QCOMPARE(widoczne, mapa.size());
            for (const QString& e : mapa) {
                const PoleSzczegolow* p = poleSzczegolow(e);
                // A failed check leaves the slot, so a name in the mapping that matches no field
                // is reported here and the null pointer is never dereferenced below.
                QVERIFY2(p, qPrintable(e));
                QCOMPARE(p->strona, s);
                QVERIFY(poleWidoczne(*p, r.rodzaj));
            }
        }
    }

    // One page can serve several kinds, so the label and visibility of a field depend on the kind
    // passed in, not on the field alone.
    void etykietyIWidocznoscWgRodzaju()
    {
        const PoleSzczegolow& c5 = *poleSzczegolow("ComboBox5");
        // The two endings exclude each other: a label ending in "doktora habilitowanego" does not
        // end in "doktora", so one fixed label could not pass both lines.
        QVERIFY(etykietaPola(c5, 1).endsWith("doktora"));
        QVERIFY(etykietaPola(c5, 2).endsWith("doktora habilitowanego"));
        QCOMPARE(etykietaPola(*poleSzczegolow("e161"), 28), QStringLiteral("Numer patentu"));
        QCOMPARE(etykietaPola(*poleSzczegolow("e161"), 35), QStringLiteral("Numer zgłoszenia"));
        // The two spaces before the bracket are part of the expected label, as the comparison is
        // exact.
        QCOMPARE(etykietaPola(*poleSzczegolow("e15_9_2"), 37), QStringLiteral("Data zgłoszenia  (dd/mm/rrrr)"));
        QCOMPARE(etykietaPola(*poleSzczegolow("e15_9_2"), 38), QStringLiteral("Data uzyskania  (dd/mm/rrrr)"));
        // The edit e136 and the combo c136 trade places: kind 25 shows the first and hides the
        // second, kind 26 does the reverse.
        QVERIFY(poleWidoczne(*poleSzczegolow("e136"), 25) && !poleWidoczne(*poleSzczegolow("c136"), 25));
        QVERIFY(!poleWidoczne(*poleSzczegolow("e136"), 26) && poleWidoczne(*poleSzczegolow("c136"), 26));
        QVERIFY(!poleWidoczne(*poleSzczegolow("e29"), 8) && poleWidoczne(*poleSzczegolow("e29"), 9));
        // Column 2 of kind 9 is the chapter title, and kind 8 hides that same field, so the
        // mapping has to be asked for per kind.
        QCOMPARE(mapowaniePol(9).indexOf("e29"), 2);
        QCOMPARE(naglowekStrony(2), QStringLiteral("Wykaz posiadanych uprawnień do nadawania stopnia naukowego doktora habilitowanego"));
        QCOMPARE(naglowekStrony(13), QStringLiteral("Wydawnictwa własne"));
        QCOMPARE(naglowekStrony(3), rodzajWykazu(3)->podpis());
        QVERIFY(poleSzczegolow("e187")->tylkoOdczyt && poleSzczegolow("e185")->opcjonalne);
    }

    // The rows run with 2008 as the reporting year. The last column has two meanings: for an
    // accepted text it is the text after the check, for a refused one the message.
    void sprawdzenia_data()
    {
        QTest::addColumn<int>("sprawdzenie");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("wynik");  // text afterwards, or the message
        const QString ogolny = "Podana wartość jest nieprawidłowa";
        QTest::newRow("date 31/02") << int(S::Data) << "31/02/2007" << false << ogolny;
        QTest::newRow("date padded") << int(S::Data) << "5/3/2007" << true << "05/03/2007";
        // Digits past the fourth one of the year are cut off, so 20071 becomes 2007 and the date
        // is accepted.
        QTest::newRow("date long year") << int(S::Data) << "05/03/20071" << true << "05/03/2007";
        QTest::newRow("date 29/02 leap") << int(S::Data) << "29/02/2008" << true << "29/02/2008";
        QTest::newRow("date no slashes") << int(S::Data) << "05.03.2007" << false << ogolny;
        QTest::newRow("date letters") << int(S::Data) << "ab/03/2007" << false << ogolny;
        QTest::newRow("whole letters") << int(S::Calkowita) << "dużo" << false << ogolny;
        QTest::newRow("whole") << int(S::Calkowita) << "1200" << true << "1200";
        QTest::newRow("whole decimal") << int(S::Calkowita) << "12,5" << false << ogolny;
        // An empty text passes the whole number check and stays empty.
        QTest::newRow("empty optional") << int(S::Calkowita) << "" << true << "";
        QTest::newRow("year 1929") << int(S::Rok1930) << "1929" << false << ogolny;
        QTest::newRow("year 1930") << int(S::Rok1930) << "1930" << true << "1930";
        // The upper limit is inclusive: with reporting year 2008 the accepted range is 1930 to
        // 2008, and the next row shows 2009 refused.
        QTest::newRow("reporting year") << int(S::Rok1930) << "2008" << true << "2008";
        QTest::newRow("reporting year + 1") << int(S::Rok1930) << "2009" << false << ogolny;
        QTest::newRow("production 1949") << int(S::Rok1950) << "1949" << false << ogolny;
        QTest::newRow("apparatus under minimum") << int(S::Kwota500000) << "499999,99" << false
                                                 << "Podana wartość zakupu aparatury nie przekracza wymaganego minimum - 500.000 PLN";
        // The limit itself is enough, and the text comes back as typed. Unlike the plain amount
        // check further down, this one does not add ",00".
        QTest::newRow("apparatus minimum kept") << int(S::Kwota500000) << "500000" << true << "500000";
        QTest::newRow("agreement under minimum") << int(S::Kwota10000) << "9999" << false
                                                 << "Podana wartość umowy nie przekracza wymaganego minimum - 10.000 PLN";
        // The decimal mark is a comma, so "12.5" is no amount at all. It gets the general message,
        // not the one about the minimum, although 12.5 would also be too low.
        QTest::newRow("invalid amount, general only") << int(S::Kwota500000) << "12.5" << false << ogolny;
        QTest::newRow("amount rewritten") << int(S::Kwota) << "12,5" << true << "12,50";
        QTest::newRow("amount whole") << int(S::Kwota) << "1500" << true << "1500,00";
        QTest::newRow("amount letters") << int(S::Kwota) << "tysiąc" << false << ogolny;
    }
    // Runs once for each row above. The check travels through the table as an int and is cast back
    // to the enum for the call.
    void sprawdzenia()
    {
        QFETCH(int, sprawdzenie);
        QFETCH(QString, tekst);
        QFETCH(bool, ok);
        QFETCH(QString, wynik);
        const auto w = sprawdzPole(Sprawdzenie(sprawdzenie), tekst, 2008);
        QCOMPARE(w.ok, ok);
        if (ok) {
            QCOMPARE(w.tekst, wynik);
        } else {
            QCOMPARE(w.komunikat, wynik);
            QCOMPARE(w.tekst, tekst);  // a refused text is not changed
        }
    }

    // Joining puts a semicolon after every part, the last one included. Splitting relies on that:
    // only text closed by a semicolon counts as a part, so "reszta" is dropped and "chemii" alone
    // gives an empty list.
    void zakres()
    {
        QCOMPARE(zakresZZaznaczonych({"biochemii", "chemii"}), QStringLiteral("biochemii;chemii;"));
        QCOMPARE(czesciZakresu("chemii;biochemii;reszta"), (QStringList{"chemii", "biochemii"}));
        QVERIFY(czesciZakresu("chemii").isEmpty());
    }

    void duplikaty()
    {
        // Rows 1, 3 and 5 differ only in letter case and count as identical. Row 4 has a trailing
        // space and is a different item, so two rows are removed and three items stay.
        Wykaz w{{"a", "b"}, {"Ala", "Kot"}, {"x", "y"}, {"ALA", "kot"}, {"Ala ", "Kot"}, {"ala", "KOT"}};
        QCOMPARE(pierwszeDuplikaty(w), (std::optional<QPair<int, int>>({1, 3})));
        QCOMPARE(usunDuplikaty(w), 2);
        QCOMPARE(w, (Wykaz{{"a", "b"}, {"Ala", "Kot"}, {"x", "y"}, {"Ala ", "Kot"}}));
        QVERIFY(!pierwszeDuplikaty(w));
        Wykaz jeden{{"a"}, {"x"}};
        QVERIFY(!pierwszeDuplikaty(jeden));
    }

    // The duplicate check finds identical rows through a hash of their keys; the row-by-row
    // rule below is the one the list window promises, and both must give the same answer:
    // the same first pair and the same rows left after "Tak".
    void duplikatyJakParami_data()
    {
        QTest::addColumn<Wykaz>("wiersze");
        QTest::addColumn<int>("i");  // 0: no identical pair
        QTest::addColumn<int>("j");
        QTest::addColumn<Wykaz>("poUsunieciu");
        const QStringList t{"tytuł", "czasopismo"};
        QTest::newRow("wielkość liter") << Wykaz{t, {"Ala", "Kot"}, {"x", "y"}, {"ALA", "kot"}} << 1 << 3
                                        << Wykaz{t, {"Ala", "Kot"}, {"x", "y"}};
        // Case folding must cover Polish letters but not strip their marks: "Łódź" equals "łÓDŹ"
        // but not "lodz".
        QTest::newRow("polskie litery") << Wykaz{t, {"Łódź", "ŻÓŁW"}, {"łÓDŹ", "żółw"}, {"lodz", "zolw"}} << 1 << 2
                                        << Wykaz{t, {"Łódź", "ŻÓŁW"}, {"lodz", "zolw"}};
        QTest::newRow("odstęp na końcu") << Wykaz{t, {"Ala ", "Kot"}, {"Ala", "Kot"}, {"Ala", "Kot "}} << 0 << 0
                                         << Wykaz{t, {"Ala ", "Kot"}, {"Ala", "Kot"}, {"Ala", "Kot "}};
        // There are two pairs here, 1 with 3 and 2 with 4. Rows that are empty throughout count as
        // duplicates too.
        QTest::newRow("puste komórki") << Wykaz{t, {"", "x"}, {"", ""}, {"", "X"}, {"", ""}} << 1 << 3
                                       << Wykaz{t, {"", "x"}, {"", ""}};
        // A missing cell compares as an empty one; an empty cell before a filled one still counts.
        QTest::newRow("krótszy wiersz") << Wykaz{t, {"a", "", "b"}, {"a"}, {"A", ""}} << 2 << 3
                                        << Wykaz{t, {"a", "", "b"}, {"a"}};
        QTest::newRow("trzy identyczne") << Wykaz{t, {"q", "w"}, {"Q", "W"}, {"e", "r"}, {"q", "W"}} << 1 << 2
                                         << Wykaz{t, {"q", "w"}, {"e", "r"}};
        // Row 1's duplicate comes after row 2's: the search goes by the earlier row first.
        QTest::newRow("kolejność par") << Wykaz{t, {"A", "1"}, {"B", "2"}, {"b", "2"}, {"a", "1"}} << 1 << 4
                                       << Wykaz{t, {"A", "1"}, {"B", "2"}};
        // Both rows join to "abc", so a key built from the cells has to keep the borders between
        // them.
        QTest::newRow("sklejone komórki") << Wykaz{t, {"ab", "c"}, {"a", "bc"}} << 0 << 0
                                          << Wykaz{t, {"ab", "c"}, {"a", "bc"}};
        // Row 3 matches row 1 because final sigma equals capital sigma, while "straße" must not
        // equal "STRASSE". Plain lowercasing would keep the two small sigmas apart, and full
        // uppercasing would turn ß into SS.
        QTest::newRow("sigma i eszett") << Wykaz{t, {"ΟΔΟΣ", "straße"}, {"οδοσ", "STRASSE"}, {"οδος", "STRAßE"}}
                                        << 1 << 3 << Wykaz{t, {"ΟΔΟΣ", "straße"}, {"οδοσ", "STRASSE"}};
        QTest::newRow("jeden wiersz") << Wykaz{t, {"x", "y"}} << 0 << 0 << Wykaz{t, {"x", "y"}};
    }

    // Works out the answer by comparing pairs, holds it against the table, then holds the two
    // tested functions against the same values.
    void duplikatyJakParami()
    {
        QFETCH(Wykaz, wiersze);
        QFETCH(int, i);
        QFETCH(int, j);
        QFETCH(Wykaz, poUsunieciu);

        // The row-by-row rule, written out.
        std::optional<QPair<int, int>> paraParami;
        for (int a = 1; a + 1 < wiersze.size() && !paraParami; ++a)
            for (int b = a + 1; b < wiersze.size() && !paraParami; ++b)
                if (wierszeIdentyczne(wiersze[a], wiersze[b])) paraParami = QPair<int, int>(a, b);
        Wykaz parami = wiersze;
        const int naPoczatku = int(parami.size());
        // The starting size sets the limit, but the list shrinks as rows go, hence the second
        // condition. For "trzy identyczne" the first pass takes the size from 5 to 3, and the loop
        // ends at a = 3.
        for (int a = 1; a <= naPoczatku - 2 && a < parami.size(); ++a)
            for (int b = a + 1; b < parami.size();)
                if (wierszeIdentyczne(parami[a], parami[b]))
                    parami.removeAt(b);
                else
                    ++b;

        const std::optional<QPair<int, int>> oczekiwana =
            i ? std::optional<QPair<int, int>>(QPair<int, int>(i, j)) : std::nullopt;
        QCOMPARE(paraParami, oczekiwana);
        QCOMPARE(parami, poUsunieciu);
        QCOMPARE(pierwszeDuplikaty(wiersze), oczekiwana);
        // usunDuplikaty changes the list it is given, so it works on a copy and the size of the
        // original remains for the count.
        Wykaz w = wiersze;
        QCOMPARE(usunDuplikaty(w), int(wiersze.size() - poUsunieciu.size()));
        QCOMPARE(w, poUsunieciu);
    }

    void noweIUsuwanie()
    {
        Wykaz w{{"a", "b"}, {"", "coś"}};
        QCOMPARE(wierszNowejPozycji(w, 2), 1);  // column 0 empty: the row is reused
        w[1] = QStringList{"x", "y"};
        // Column 0 is filled now, so no row can be reused and a new one is appended, which takes
        // the list to three rows.
        QCOMPARE(wierszNowejPozycji(w, 2), 2);
        QCOMPARE(w.size(), 3);
        w[2] = QStringList{"z", "q"};
        w << QStringList{"u", "v"};
        // Both ends of the range are removed, here rows 2 and 3, and the result is the row to make
        // current.
        QCOMPARE(usunZaznaczone(w, 2, 3), 1);  // past the end: the last row becomes current
        QCOMPARE(w, (Wykaz{{"a", "b"}, {"x", "y"}}));
        QCOMPARE(usunZaznaczone(w, 1, 1), 1);  // the last item is emptied, not deleted
        QCOMPARE(w, (Wykaz{{"a", "b"}, {"", ""}}));
        w = Wykaz{{"a"}, {"1"}, {"2"}, {"3"}};
        // The header stays and one empty item remains, the same state as after deleting the last
        // item.
        usunWszystkie(w);
        QCOMPARE(w, (Wykaz{{"a"}, {""}}));
    }
};

// The guiless main starts only a core application, which is enough as no widget is created. The
// moc output is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPolaSzczegolow)
#include "test_pola_szczegolow.moc"
