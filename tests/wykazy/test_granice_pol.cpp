// The bounds of the detail window's field checks, reached through the fields themselves:
// each bound and one past it, for the year fields with both reporting years, and the
// amount minimums against the amounts that are only rewritten.
#include <QtTest>

#include "lists/pola_szczegolow.h"

using namespace velmira;

namespace {
const QString OGOLNY = QStringLiteral("Podana wartość jest nieprawidłowa");
const QString MINIMUM_APARATURY =
    QStringLiteral("Podana wartość zakupu aparatury nie przekracza wymaganego minimum - 500.000 PLN");
const QString MINIMUM_UMOWY = QStringLiteral("Podana wartość umowy nie przekracza wymaganego minimum - 10.000 PLN");
}  // namespace

class TestGranicePol : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void granice_data()
    {
        QTest::addColumn<QString>("pole");
        QTest::addColumn<int>("rok");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("komunikat");  // empty: accepted
        QTest::addColumn<QString>("wynik");      // the field's text afterwards
        // "Rok wyboru": 1930 .. rok_sprawozdania.
        QTest::newRow("Edit11 1929") << "Edit11" << 2008 << "1929" << OGOLNY << "1929";
        QTest::newRow("Edit11 1930") << "Edit11" << 2008 << "1930" << "" << "1930";
        QTest::newRow("Edit11 2008 of 2008") << "Edit11" << 2008 << "2008" << "" << "2008";
        QTest::newRow("Edit11 2009 of 2008") << "Edit11" << 2008 << "2009" << OGOLNY << "2009";
        QTest::newRow("Edit11 2007 of 2007") << "Edit11" << 2007 << "2007" << "" << "2007";
        QTest::newRow("Edit11 2008 of 2007") << "Edit11" << 2007 << "2008" << OGOLNY << "2008";
        QTest::newRow("Edit11 letters") << "Edit11" << 2008 << "rok" << OGOLNY << "rok";
        // "Rok produkcji ": 1950 .. rok_sprawozdania.
        QTest::newRow("MaskEdit29 1949") << "MaskEdit29" << 2008 << "1949" << OGOLNY << "1949";
        QTest::newRow("MaskEdit29 1950") << "MaskEdit29" << 2008 << "1950" << "" << "1950";
        QTest::newRow("MaskEdit29 2008 of 2008") << "MaskEdit29" << 2008 << "2008" << "" << "2008";
        QTest::newRow("MaskEdit29 2009 of 2008") << "MaskEdit29" << 2008 << "2009" << OGOLNY << "2009";
        QTest::newRow("MaskEdit29 2008 of 2007") << "MaskEdit29" << 2007 << "2008" << OGOLNY << "2008";
        // "Wartość brutto (PLN)": at least 500000, kept as typed.
        QTest::newRow("MaskEdit2 499999,99") << "MaskEdit2" << 2008 << "499999,99" << MINIMUM_APARATURY << "499999,99";
        QTest::newRow("MaskEdit2 500000") << "MaskEdit2" << 2008 << "500000" << "" << "500000";
        QTest::newRow("MaskEdit2 500000,5") << "MaskEdit2" << 2008 << "500000,5" << "" << "500000,5";
        QTest::newRow("MaskEdit2 full stop") << "MaskEdit2" << 2008 << "600000.00" << OGOLNY << "600000.00";
        // "Wartość" of an agreement: at least 10000, kept as typed.
        QTest::newRow("e143 9999,99") << "e143" << 2008 << "9999,99" << MINIMUM_UMOWY << "9999,99";
        QTest::newRow("e143 10000") << "e143" << 2008 << "10000" << "" << "10000";
        QTest::newRow("e143 letters") << "e143" << 2008 << "dużo" << OGOLNY << "dużo";
        // The other amounts have no minimum and are rewritten with two decimals.
        QTest::newRow("e136 12,5") << "e136" << 2008 << "12,5" << "" << "12,50";
        QTest::newRow("e136 0") << "e136" << 2008 << "0" << "" << "0,00";
        QTest::newRow("e173 1500") << "e173" << 2008 << "1500" << "" << "1500,00";
        QTest::newRow("e178 9999,99") << "e178" << 2008 << "9999,99" << "" << "9999,99";
        QTest::newRow("m15_19_4 499999") << "m15_19_4" << 2008 << "499999" << "" << "499999,00";
        QTest::newRow("m15_19_4 full stop") << "m15_19_4" << 2008 << "1.5" << OGOLNY << "1.5";
        // Whole numbers without bounds.
        QTest::newRow("Edit12 0") << "Edit12" << 2008 << "0" << "" << "0";
        QTest::newRow("Edit12 1929") << "Edit12" << 2008 << "1929" << "" << "1929";
        QTest::newRow("Edit21 decimal") << "Edit21" << 2008 << "2,5" << OGOLNY << "2,5";
        QTest::newRow("e85_4 3000") << "e85_4" << 2008 << "3000" << "" << "3000";
        // Dates: a valid calendar date, rewritten dd/mm/rrrr.
        QTest::newRow("e133 31/02") << "e133" << 2008 << "31/02/2007" << OGOLNY << "31/02/2007";
        QTest::newRow("e133 1/3") << "e133" << 2008 << "1/3/2007" << "" << "01/03/2007";
        QTest::newRow("e146 29/02/2007") << "e146" << 2008 << "29/02/2007" << OGOLNY << "29/02/2007";
        QTest::newRow("e15_19_2 29/02/2008") << "e15_19_2" << 2008 << "29/02/2008" << "" << "29/02/2008";
        // "Data realizacji" of kind 46 is free text.
        QTest::newRow("e15_20_2 free") << "e15_20_2" << 2008 << "wiosna 2007" << "" << "wiosna 2007";
    }
    void granice()
    {
        QFETCH(QString, pole);
        QFETCH(int, rok);
        QFETCH(QString, tekst);
        QFETCH(QString, komunikat);
        QFETCH(QString, wynik);
        const PoleSzczegolow* p = poleSzczegolow(pole);
        QVERIFY(p);
        const WynikSprawdzenia w = sprawdzPole(p->sprawdzenie, tekst, rok);
        QCOMPARE(w.ok, komunikat.isEmpty());
        QCOMPARE(w.komunikat, komunikat);
        QCOMPARE(w.tekst, wynik);
    }
};

QTEST_GUILESS_MAIN(TestGranicePol)
#include "test_granice_pol.moc"
