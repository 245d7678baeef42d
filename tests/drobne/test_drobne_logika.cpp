// Hint numbers and texts, the `Panels` format and the rows of the version grid.
#include <QtTest>

#include "shell/kontekst.h"
#include "shell/panele.h"
#include "shell/plik_ini.h"
#include "shell/podpowiedzi.h"
#include "shell/wersje.h"
#include "runda_ini.h"

using namespace velmira;

// Compares the functions behind the hints, the panel heights and the version grid with fixed
// tables of expected results, without opening a window. A slot ending in `_data` fills rows, and
// the slot of the same name runs once for each row and fetches its columns by name. Panel heights
// are checked from list to text, back again, and through a settings file on disk. Hint 0 stands
// for "no hint" in the page tables.
class TestDrobneLogika : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void podpowiedzStrony_data();
    void podpowiedzStrony();
    void podpowiedzPodstrony_data();
    void podpowiedzPodstrony();
    void tekstyPodpowiedzi();
    void podpowiedzDoPokazania_data();
    void podpowiedzDoPokazania();
    void liniePodpowiedzi();
    void paneleFormat_data();
    void paneleFormat();
    void paneleOdczytBledow();
    void paneleRundaPrzezIni();
    void wierszeWersji_data();
    void wierszeWersji();
};

// The number passed in counts from 0, the labels count from 1. In these rows the hint is page + 5
// up to page 7, page + 8 for pages 9 and 14, and page + 11 for pages 16 and 18; so section 3 is
// page 2 and gives 7.
void TestDrobneLogika::podpowiedzStrony_data() {
    QTest::addColumn<int>("strona");
    QTest::addColumn<int>("podpowiedz");
    QTest::newRow("sekcja 1 (strona 0)") << 0 << 0;
    QTest::newRow("sekcja 2") << 1 << 6;
    QTest::newRow("sekcja 3") << 2 << 7;
    QTest::newRow("sekcja 4") << 3 << 8;
    QTest::newRow("sekcja 8") << 7 << 12;
    QTest::newRow("sekcja 9 (strona 8)") << 8 << 0;
    QTest::newRow("sekcja 10") << 9 << 17;
    QTest::newRow("sekcja 15") << 14 << 22;
    QTest::newRow("sekcja 16 (strona 15)") << 15 << 0;
    QTest::newRow("sekcja 17") << 16 << 27;
    QTest::newRow("sekcja 19") << 18 << 29;
    QTest::newRow("sekcja 20") << 19 << 0;
    QTest::newRow("sekcja 24") << 23 << 0;
    QTest::newRow("TabSheet1") << 24 << 0;
    QTest::newRow("ujemna") << -1 << 0;
}

void TestDrobneLogika::podpowiedzStrony() {
    QFETCH(int, strona);
    QFETCH(int, podpowiedz);
    // The slot has the same name as the function it tests, so without `velmira::` the call would
    // find the slot, which takes no arguments.
    QCOMPARE(velmira::podpowiedzStrony(strona), podpowiedz);
}

// The first hint depends on the control: 1 for control 1, 12 for control 2 and 22 for control 3,
// with the sub-page index added. Control 2, sub-page 3 gives 12 + 3 = 15.
void TestDrobneLogika::podpowiedzPodstrony_data() {
    QTest::addColumn<int>("kontrolka");
    QTest::addColumn<int>("podstrona");
    QTest::addColumn<int>("podpowiedz");
    QTest::newRow("t05 Rok sprawozdawczy") << 1 << 0 << 1;
    QTest::newRow("t04 PKD") << 1 << 4 << 5;
    QTest::newRow("t81") << 2 << 0 << 12;
    QTest::newRow("t84 cytowania") << 2 << 3 << 15;
    QTest::newRow("t151") << 3 << 0 << 22;
    QTest::newRow("t152 prawa ochronne") << 3 << 1 << 23;
    QTest::newRow("t155") << 3 << 3 << 25;
    QTest::newRow("PageControl4 t201") << 4 << 0 << 0;
    QTest::newRow("PageControl4 t202") << 4 << 1 << 0;
    QTest::newRow("nieznana kontrolka") << 5 << 0 << 0;
    QTest::newRow("brak podstrony") << 1 << -1 << 0;
}

void TestDrobneLogika::podpowiedzPodstrony() {
    QFETCH(int, kontrolka);
    QFETCH(int, podstrona);
    QFETCH(int, podpowiedz);
    QCOMPARE(velmira::podpowiedzPodstrony(kontrolka, podstrona), podpowiedz);
}

void TestDrobneLogika::tekstyPodpowiedzi() {
    // Numbers of the hints that have a text; the others up to LICZBA_PODPOWIEDZI must be empty, so
    // a text added or removed means a change here too.
    const QList<int> niepuste = {1, 5, 7, 9, 10, 15, 21, 23, 24, 27, 29, 30};
    for (int n = 1; n <= LICZBA_PODPOWIEDZI; ++n) {
        const QString t = tekstPodpowiedzi(n);
        // `!=` between two bools is an exclusive or: 8 is not in the list and its text is empty,
        // false != true, which passes. A listed hint without text and an unlisted one with text
        // both fail.
        QVERIFY2(niepuste.contains(n) != t.isEmpty(), qPrintable(QStringLiteral("podpowiedź %1").arg(n)));
        // Lines are separated by "<br>" only: no raw line breaks, no other markup.
        QVERIFY(!t.contains(QLatin1Char('\n')));
        QVERIFY(!t.contains(QLatin1String("<p>")));
    }
    // Numbers just outside the range give an empty string instead of an error.
    QVERIFY(tekstPodpowiedzi(0).isEmpty());
    QVERIFY(tekstPodpowiedzi(31).isEmpty());
    // The long explanations are long, the notes short.
    QVERIFY(tekstPodpowiedzi(7).size() > 3000);
    QVERIFY(tekstPodpowiedzi(27).size() > 2500);
    QVERIFY(tekstPodpowiedzi(10).size() < 200);
    QVERIFY(tekstPodpowiedzi(23).contains(QStringLiteral("wzory użytkowe")));
}

void TestDrobneLogika::podpowiedzDoPokazania_data() {
    QTest::addColumn<int>("przelacznik");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("pokaz");
    QTest::newRow("wlaczone, 1") << 1 << 1 << true;
    QTest::newRow("wylaczone, 1") << 0 << 1 << false;
    QTest::newRow("pusta 8") << 1 << 8 << false;
    QTest::newRow("29") << 1 << 29 << true;
    // Hint 30 has a text, yet the panel must refuse it, so a check for an empty text is not
    // enough.
    QTest::newRow("30 nigdy w panelu") << 1 << 30 << false;
    QTest::newRow("0") << 1 << 0 << false;
    // A switch value other than 0 and 1 counts as on.
    QTest::newRow("stan zapamietany 2") << 2 << 7 << true;
}

void TestDrobneLogika::podpowiedzDoPokazania() {
    QFETCH(int, przelacznik);
    QFETCH(int, n);
    QFETCH(bool, pokaz);
    QCOMPARE(velmira::podpowiedzDoPokazania(przelacznik, n), pokaz);
}

void TestDrobneLogika::liniePodpowiedzi() {
    const QStringList l = velmira::liniePodpowiedzi(24);
    QCOMPARE(l.join(QStringLiteral("<br>")), tekstPodpowiedzi(24));
    QVERIFY(l.size() > 3);
    QVERIFY(l.contains(QString()));  // "<br><br>" gives an empty line
    // Splitting an empty string keeps one empty entry by default in Qt, so an empty hint needs its
    // own case to give a list with no lines.
    QVERIFY(velmira::liniePodpowiedzi(8).isEmpty());
}

void TestDrobneLogika::paneleFormat_data() {
    QTest::addColumn<QVector<WysokoscPanelu>>("panele");
    QTest::addColumn<QString>("tekst");
    // "Panel" is written as "p", then "=", the height and a closing ";".
    QTest::newRow("dwa") << QVector<WysokoscPanelu>{{"Panel12", 40}, {"Panel13", 80}} << "p12=40;p13=80;";
    QTest::newRow("pusty") << QVector<WysokoscPanelu>{} << "";
    QTest::newRow("zero") << QVector<WysokoscPanelu>{{"Panel7", 0}} << "p7=0;";
    // Each "Panel" in the name is shortened, not just the first, and reading must expand both
    // again.
    QTest::newRow("dwa razy Panel") << QVector<WysokoscPanelu>{{"PanelPanel1", 5}} << "pp1=5;";
}

void TestDrobneLogika::paneleFormat() {
    QFETCH(QVector<WysokoscPanelu>, panele);
    QFETCH(QString, tekst);
    QCOMPARE(paneleDoTekstu(panele), tekst);
    QCOMPARE(paneleZTekstu(tekst), panele);
}

void TestDrobneLogika::paneleOdczytBledow() {
    // Items without "=" or with a height that is not a number are skipped; blanks are trimmed.
    const QVector<WysokoscPanelu> p = paneleZTekstu(QStringLiteral("p1=10;zle;p2=x;=5;p3 = 7 ;p4=12"));
    // An item without a name, "=5", is skipped as well, and the last item counts although no ";"
    // closes it.
    QCOMPARE(p, (QVector<WysokoscPanelu>{{"Panel1", 10}, {"Panel3", 7}, {"Panel4", 12}}));
}

void TestDrobneLogika::paneleRundaPrzezIni() {
    QTemporaryDir dir;
    const QString sciezka = dir.filePath(QStringLiteral("velmira.ini"));
    KontekstAplikacji k;
    k.panele = paneleDoTekstu({{"Panel12", 44}, {"Panel30", 120}});
    // The text holds "=" and ";", which must come back from the settings file unchanged.
    const KontekstAplikacji w = test::rundaPrzezIni(k, sciezka);
    QCOMPARE(paneleZTekstu(w.panele), (QVector<WysokoscPanelu>{{"Panel12", 44}, {"Panel30", 120}}));
}

void TestDrobneLogika::wierszeWersji_data() {
    QTest::addColumn<QVector<WersjaObiektu>>("obiekty");
    QTest::addColumn<QVector<WierszWersji>>("wiersze");
    const QVector<WierszWersji> stale = {
        {"dane", "3.1.0.0"}, {"lista czasopism", "2.0.0.7"}, {"pomoc", "1.0.0.2"}, {"program", "2.2.1.2"}};
    QTest::newRow("brak obiektow") << QVector<WersjaObiektu>{} << stale;
    QTest::newRow("trzy obiekty") << QVector<WersjaObiektu>{{"a_b", "1.0.0.0"}, {"c", "2.0.0.0"}, {"d", "3.0.0.0"}}
                                  << stale;
    QTest::newRow("cztery obiekty") << QVector<WersjaObiektu>{{"pomoc", "1.0.0.2"},
                                                              {"lista_czasopism", "2.0.0.7"},
                                                              {"baza_danych", "3.1.0.0"},
                                                              {"program_glowny_", "2.2.1.3"}}
                                    << QVector<WierszWersji>{{"program glowny ", "2.2.1.3"},
                                                             {"baza danych", "3.1.0.0"},
                                                             {"lista czasopism", "2.0.0.7"},
                                                             {"pomoc", "1.0.0.2"}};
}

void TestDrobneLogika::wierszeWersji() {
    QFETCH(QVector<WersjaObiektu>, obiekty);
    QFETCH(QVector<WierszWersji>, wiersze);
    QCOMPARE(velmira::wierszeWersji(obiekty, "3.1.0.0", "2.0.0.7", "1.0.0.2"), wiersze);
}

QTEST_GUILESS_MAIN(TestDrobneLogika)
#include "test_drobne_logika.moc"
