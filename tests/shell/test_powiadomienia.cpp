// The numbered notices as Komunikat asks them: each with its own text and buttons, and with
// the box that lets the user suppress it; the captions its buttons get.
#include <QtTest>

#include "shell/komunikaty.h"
#include "shell/kontekst.h"

using namespace velmira;

class TestPowiadomienia : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each numbered notice is asked with its text and buttons and offers its box.
    void powiadomienia_data()
    {
        QTest::addColumn<int>("nr");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("przyciski");
        QTest::newRow("1") << 1 << "Czy na pewno chcesz zakończyć pracę programu?" << (TAK | NIE);
        QTest::newRow("3") << 3
                           << "Dane widoczne na ekranie zostały zmienione.\nUwaga! Nie zapisane zmiany zostaną "
                              "utracone.\nCzy chcesz zapisać zmiany?"
                           << (TAK | NIE);
        QTest::newRow("6") << 6
                           << "Uwaga!!!\nŁączenie danych spowoduje zmianę danych obecnie znajdujących się w "
                              "systemie!\nCzy chcesz kontynuować?"
                           << (TAK | NIE);
        QTest::newRow("7") << 7 << "Punkt przywracania danych został pomyślnie utworzony." << int(DALEJ);
        QTest::newRow("8") << 8 << "Czy na pewno chcesz pominąć wprowadzone zmiany?" << (TAK | NIE | DOMYSLNIE_NIE);
        QTest::newRow("9") << 9 << "Czy na pewno chcesz usunąć zaznaczoną pozycję?" << (TAK | NIE);
        QTest::newRow("11") << 11 << "Czy na pewno chcesz usunąć wszystkie pozycje z wykazu?" << (TAK | NIE);
        QTest::newRow("13") << 13 << "Eksport został zakończony" << int(DALEJ);
        QTest::newRow("18") << 18 << "Czy na pewno chcesz pominąć wprowadzone zmiany?" << (TAK | NIE | DOMYSLNIE_NIE);
    }
    void powiadomienia()
    {
        QFETCH(int, nr);
        QFETCH(QString, tekst);
        QFETCH(int, przyciski);
        KontekstAplikacji k;
        OdpowiedziZeSkryptu odp;
        Komunikaty kom(k.komunikaty, &odp);
        odp.dodaj(WYNIK_DRUGI);
        QCOMPARE(kom.Komunikat(nr), WYNIK_DRUGI);
        QCOMPARE(odp.zadane.size(), 1);
        QCOMPARE(odp.zadane[0].tekst, tekst);
        QCOMPARE(odp.zadane[0].przyciski, przyciski);
        QVERIFY(odp.zadane[0].zPolemWyboru);
        // The window shows the choice the notice offers.
        const NapisyPrzyciskow n = napisyPrzyciskow(przyciski);
        QCOMPARE(n.pierwszy, przyciski & TAK ? QStringLiteral("Tak") : QStringLiteral("Dalej"));
        QCOMPARE(n.drugi, przyciski & NIE ? QStringLiteral("Nie") : QString());
    }
};

QTEST_GUILESS_MAIN(TestPowiadomienia)
#include "test_powiadomienia.moc"
