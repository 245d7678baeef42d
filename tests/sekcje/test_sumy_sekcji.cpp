// The sum checks of sections 17 and 18, rule by rule: every part left out of its total must
// fail the rule, and each rule is tried at its tolerance and one cent past it.
#include <QtTest>

#include "store/kontrole_pol.h"

using namespace velmira;

namespace {

// Both endings begin with the quote that closes the caption opened after "Pole:". Here "ogółem"
// follows that quote; with KONIEC, any "ogółem" belongs to the caption itself, as in P2. These
// constants must stay above P1 to P5, which are built from them at start-up in order of
// definition.
const QString KONIEC_OGOLEM = QStringLiteral("\" ogółem nie może byc mniejsze od sumy pól składowych");
const QString KONIEC = QStringLiteral("\" nie może byc mniejsze od sumy pól składowych");

// Section 18's lines, as the user reads them.
const QString P1 = QStringLiteral("Pole: \"1) Przychody w zakresie działalności B+R") + KONIEC_OGOLEM;
const QString P2 = QStringLiteral("Pole: \"a) przychody ze środków finansowych na naukę, ogółem") + KONIEC;
const QString P3 = QStringLiteral(
                       "Pole: \"c) przychody z tytułu umów zawartych z innymi podmiotami ze sprzedaży gotowych "
                       "rozwiązań uzyskanych w wyniku prac B+R wykonanych w jednostce bez udziału środków "
                       "finansowych na naukę ogółem") +
                   KONIEC;
// przychody() compares the whole message exactly, so every space at a join between these literal
// pieces counts.
const QString P4 = QStringLiteral(
                       "Pole: \"d) przychody z tytułu umów zawartych z innymi podmiotami na wykonanie w jednostce "
                       "prac B+R bez udziału środków finansowych na naukę, zakończonych w roku objętym ankietą "
                       "osiągnięciem zakładanego celu (podaje się łącznie przychody ze wszystkich lat realizacji "
                       "zakończonej umowy; nie podaje się przychodów z umowy niezakończonej w roku objętym ankietą) "
                       "ogółem") +
                   KONIEC;
const QString P5 = QStringLiteral("Pole: \"2) Inne przychody") + KONIEC_OGOLEM;

// Section 17's captions; which ending each line takes is not fixed, the caption is.
const QStringList F = {
    QStringLiteral("Pole: \"ogółem (bez amortyzacji środków trwałych)*\""),
    QStringLiteral("Pole: \"2) Nakłady bieżące na działalność B+R**\""),
    QStringLiteral("Pole: \"3) Nakłady inwestycyjne na środki trwałe***\""),
    QStringLiteral("Pole: \"4) Źródła finansowania inwestycji\""),
    QStringLiteral("Pole: \"b) środki z budżetu państwa, ogółem\""),
};

// Builds a full page of thirteen fields set to "0,00", then overwrites those a row names, so a row
// lists only the values that matter to it. Section 17 uses the prefix me18 and section 18 uses
// me19.
QHash<QString, QString> strona(const QString& przedrostek, const QStringList& wartosci)
{
    QHash<QString, QString> p;
    // The number is padded to two digits, so 1 gives me1801 and 13 gives me1813, matching the keys
    // in the rows.
    for (int i = 1; i <= 13; ++i) p[przedrostek + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))] = "0,00";
    for (const QString& w : wartosci) {
        // For "me1801=100,00" r is 6, giving the key me1801 and the value "100,00". Each entry
        // needs its "=": without one r is -1 and the whole text becomes both key and value. If a
        // key is repeated, the last value wins.
        const int r = w.indexOf(QLatin1Char('='));
        p[w.left(r)] = w.mid(r + 1);
    }
    return p;
}

}  // namespace

// Qt Test runs each private slot as a test and calls the slot with the _data suffix first to fill
// its table. Renaming one of a pair without the other breaks the link.
class TestSumySekcji : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the fields to set, the rules that must fail and the field that must get the
    // focus. The values must follow the column order and types declared here.
    void finanse_data()
    {
        QTest::addColumn<QStringList>("wartosci");
        QTest::addColumn<QList<int>>("reguly");  // failing rules, 1-based, in order
        QTest::addColumn<QString>("pole");
        // A total big enough to keep the rule above satisfied when a row tests a lower one, so
        // that only the intended rule fails.
        const QString duzo = QStringLiteral("1000000,00");
        // With all fields at zero every total equals its sum, so no rule may fail.
        QTest::newRow("empty page") << QStringList{} << QList<int>{} << "";
        // Rule 1: me1801 >= me1802 + me1806.
        QTest::newRow("r1 without me1802") << QStringList{"me1802=10,00"} << QList<int>{1} << "me1801";
        QTest::newRow("r1 without me1806") << QStringList{"me1806=10,00"} << QList<int>{1} << "me1801";
        // The parts add up to 100,01 against a total of 100,00, and one cent over is still
        // accepted. The next row reaches 100,02 and must fail.
        QTest::newRow("r1 at tolerance") << QStringList{"me1801=100,00", "me1802=50,00", "me1806=50,01"} << QList<int>{}
                                         << "";
        QTest::newRow("r1 past tolerance") << QStringList{"me1801=100,00", "me1802=50,00", "me1806=50,02"}
                                           << QList<int>{1} << "me1801";
        // Rule 2: me1802 >= me1803 + me1804 + me1805.
        for (const char* c : {"me1803", "me1804", "me1805"})
            QTest::addRow("r2 without %s", c) << QStringList{"me1801=" + duzo, QLatin1String(c) + "=10,00"}
                                              << QList<int>{2} << "me1802";
        // me1802 is itself a part in rule 1, so its 100,00 would fail that rule if me1801 stayed
        // at zero.
        QTest::newRow("r2 at tolerance") << QStringList{"me1801=" + duzo, "me1802=100,00", "me1803=50,00",
                                                        "me1805=50,01"}
                                         << QList<int>{} << "";
        QTest::newRow("r2 past tolerance") << QStringList{"me1801=" + duzo, "me1802=100,00", "me1803=50,00",
                                                          "me1805=50,02"}
                                           << QList<int>{2} << "me1802";
        // Rule 3: me1806 >= me1807 + me1808.
        for (const char* c : {"me1807", "me1808"})
            QTest::addRow("r3 without %s", c) << QStringList{"me1801=" + duzo, QLatin1String(c) + "=10,00"}
                                              << QList<int>{3} << "me1806";
        QTest::newRow("r3 at tolerance") << QStringList{"me1801=" + duzo, "me1806=100,00", "me1807=50,00",
                                                        "me1808=50,01"}
                                         << QList<int>{} << "";
        QTest::newRow("r3 past tolerance") << QStringList{"me1801=" + duzo, "me1806=100,00", "me1807=50,00",
                                                          "me1808=50,02"}
                                           << QList<int>{3} << "me1806";
        // Rule 4: me1813 >= me1809 + me1810.
        for (const char* c : {"me1809", "me1810"})
            QTest::addRow("r4 without %s", c) << QStringList{QLatin1String(c) + "=10,00"} << QList<int>{4} << "me1813";
        QTest::newRow("r4 at tolerance") << QStringList{"me1813=100,00", "me1809=50,00", "me1810=50,01"}
                                         << QList<int>{} << "";
        QTest::newRow("r4 past tolerance") << QStringList{"me1813=100,00", "me1809=50,00", "me1810=50,02"}
                                           << QList<int>{4} << "me1813";
        // Rule 5: me1810 >= me1811 + me1812.
        for (const char* c : {"me1811", "me1812"})
            QTest::addRow("r5 without %s", c) << QStringList{"me1813=" + duzo, QLatin1String(c) + "=10,00"}
                                              << QList<int>{5} << "me1810";
        // me1810 is the total here but a part in rule 4, hence the large me1813.
        QTest::newRow("r5 at tolerance") << QStringList{"me1813=" + duzo, "me1810=100,00", "me1811=50,00",
                                                        "me1812=50,01"}
                                         << QList<int>{} << "";
        QTest::newRow("r5 past tolerance") << QStringList{"me1813=" + duzo, "me1810=100,00", "me1811=50,00",
                                                          "me1812=50,02"}
                                           << QList<int>{5} << "me1810";
        // All rules are evaluated; the first failing one gets the focus.
        QTest::newRow("rules 2 and 5") << QStringList{"me1803=10,00", "me1812=5,00"} << QList<int>{2, 5} << "me1802";
    }
    void finanse()
    {
        QFETCH(QStringList, wartosci);
        QFETCH(QList<int>, reguly);
        QFETCH(QString, pole);
        const WynikKontroli w = SprawdzFinanse(strona(QStringLiteral("me18"), wartosci));
        QCOMPARE(w.ok, reguly.isEmpty());
        // QString comparison treats null and empty as equal, so a passing page may leave the field
        // name either way.
        QCOMPARE(w.pole, pole);
        // Splitting an empty string yields one empty element, not an empty list. Without this
        // guard a passing page would count as one line and fail the size check.
        const QStringList linie = w.komunikat.isEmpty() ? QStringList() : w.komunikat.split(QLatin1Char('\n'));
        // A failed QCOMPARE leaves the function, so the loop below never indexes past the end of
        // linie.
        QCOMPARE(linie.size(), reguly.size());
        for (int i = 0; i < reguly.size(); ++i) {
            // Rules count from 1 and F from 0, so rule 2 uses F[1]. Comparing by position also
            // checks that the lines come in rule order.
            QVERIFY2(linie[i].startsWith(F[reguly[i] - 1]), qPrintable(linie[i]));
            // This tail is shared by KONIEC and KONIEC_OGOLEM, so either ending passes.
            QVERIFY2(linie[i].endsWith(QStringLiteral(" nie może byc mniejsze od sumy pól składowych")), qPrintable(linie[i]));
        }
    }

    // Unlike finanse_data(), this table holds the complete expected message, so the choice of
    // ending is checked too.
    void przychody_data()
    {
        QTest::addColumn<QStringList>("wartosci");
        QTest::addColumn<QString>("komunikat");
        QTest::addColumn<QString>("pole");
        const QString duzo = QStringLiteral("1000000,00");
        QTest::newRow("empty page") << QStringList{} << "" << "";
        // Rule 1: me1901 >= me1902 + me1907 + me1908, ending with "ogółem".
        for (const char* c : {"me1902", "me1907", "me1908"})
            QTest::addRow("r1 without %s", c) << QStringList{QLatin1String(c) + "=10,00"} << P1 << "me1901";
        // 50,00 and 50,01 exceed the total by one cent, which rule 1 allows; me1907 stays at zero
        // and is covered by its own row above.
        QTest::newRow("r1 at tolerance") << QStringList{"me1901=100,00", "me1902=50,00", "me1908=50,01"} << ""
                                         << "";
        QTest::newRow("r1 past tolerance") << QStringList{"me1901=100,00", "me1902=50,00", "me1908=50,02"} << P1
                                           << "me1901";
        // Rule 2: me1902 >= me1903 + me1904 + me1905 + me1906.
        for (const char* c : {"me1903", "me1904", "me1905", "me1906"})
            QTest::addRow("r2 without %s", c) << QStringList{"me1901=" + duzo, QLatin1String(c) + "=10,00"} << P2
                                              << "me1902";
        QTest::newRow("r2 at tolerance") << QStringList{"me1901=" + duzo, "me1902=100,00", "me1903=50,00",
                                                        "me1906=50,01"}
                                         << "" << "";
        QTest::newRow("r2 past tolerance") << QStringList{"me1901=" + duzo, "me1902=100,00", "me1903=50,00",
                                                          "me1906=50,02"}
                                           << P2 << "me1902";
        // Rules 3-5 have no tolerance.
        QTest::newRow("r3 without me1909") << QStringList{"me1901=" + duzo, "me1909=10,00"} << P3 << "me1908";
        // Equality passes, while the next row fails at 10,01 against 10,00, a difference rules 1
        // and 2 would accept. me1908 is also a part in rule 1, so me1901 must be large.
        QTest::newRow("r3 equal") << QStringList{"me1901=" + duzo, "me1908=10,00", "me1909=10,00"} << "" << "";
        QTest::newRow("r3 a cent over") << QStringList{"me1901=" + duzo, "me1908=10,00", "me1909=10,01"} << P3
                                        << "me1908";
        // me1910 to me1913 are not parts in rules 1 to 3, so these rows need no large total.
        QTest::newRow("r4 without me1911") << QStringList{"me1911=10,00"} << P4 << "me1910";
        QTest::newRow("r4 equal") << QStringList{"me1910=10,00", "me1911=10,00"} << "" << "";
        QTest::newRow("r4 a cent over") << QStringList{"me1910=10,00", "me1911=10,01"} << P4 << "me1910";
        QTest::newRow("r5 without me1913") << QStringList{"me1913=10,00"} << P5 << "me1912";
        QTest::newRow("r5 equal") << QStringList{"me1912=10,00", "me1913=10,00"} << "" << "";
        QTest::newRow("r5 a cent over") << QStringList{"me1912=10,00", "me1913=10,01"} << P5 << "me1912";
        // The three totals are zero, so each part alone breaks its rule. Messages are joined by a
        // newline with none at the end, and the focus goes to the first failing rule's total.
        QTest::newRow("rules 1, 4 and 5") << QStringList{"me1907=1,00", "me1911=2,00", "me1913=3,00"}
                                          << P1 + "\n" + P4 + "\n" + P5 << "me1901";
    }
    void przychody()
    {
        QFETCH(QStringList, wartosci);
        QFETCH(QString, komunikat);
        QFETCH(QString, pole);
        const WynikKontroli w = SprawdzPrzychody(strona(QStringLiteral("me19"), wartosci));
        QCOMPARE(w.ok, komunikat.isEmpty());
        QCOMPARE(w.komunikat, komunikat);
        QCOMPARE(w.pole, pole);
    }

    // The captions are the labels' current ones when the window passes them.
    void podpisyZOkna()
    {
        // Only rule 5 fails, as 1,00 exceeds the zero in me1912. The text given for Label64
        // replaces "2) Inne przychody", while the "Pole:" opening and the ending stay the same.
        const WynikKontroli w =
            SprawdzPrzychody(strona(QStringLiteral("me19"), {"me1913=1,00"}), {{"Label64", QStringLiteral("Inne")}});
        QCOMPARE(w.komunikat, QStringLiteral("Pole: \"Inne") + KONIEC_OGOLEM);
    }
};

// The checks take a hash of strings and need no widgets, so the test runs without a GUI
// application. Q_OBJECT sits in a .cpp file, so the moc output has to be included after the class.
QTEST_GUILESS_MAIN(TestSumySekcji)
#include "test_sumy_sekcji.moc"
