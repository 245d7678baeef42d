// The message routine: results and remembered states for every combination of notice
// kind, button and box, the button captions, and the message window's layout rules.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "shell/komunikaty.h"
#include "shell/tf_wiadomosc.h"

using namespace velmira;

// Drives the notice routine without a screen by feeding it scripted answers, then checks the pure
// layout calculation and finally the real dialog with simulated clicks and keys. Qt Test calls
// each private slot and pairs a slot with the one named the same plus "_data", running the body
// once per row of that table. The class has no fields: every body builds its own states, script
// and window, so rows and tests cannot affect one another and may run in any order. In the state
// tests the same array is given to the routine and read back afterwards, which is how a remembered
// answer becomes visible.
class TestKomunikaty : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wynikIStan_data();
    void wynikIStan();
    void stlumionyNieJestPokazywany_data();
    void stlumionyNieJestPokazywany();
    void numerZeroNieCzytaStanow();
    void przywrocenie();
    void napisy_data();
    void napisy();
    void ukladProgu400_data();
    void ukladProgu400();
    void ukladJednegoIDwochPrzyciskow();
    void oknoPrzyciskiIPole_data();
    void oknoPrzyciskiIPole();
    void oknoSzerokoscEtykiety();
    void oknoKlawisze_data();
    void oknoKlawisze();
};

void TestKomunikaty::wynikIStan_data()
{
    QTest::addColumn<int>("nr");
    QTest::addColumn<int>("odpowiedz");
    QTest::addColumn<bool>("zaznaczone");
    QTest::addColumn<int>("stan");  // state of the notice afterwards
    // Confirm-and-forget notices store 2 whatever the answer.
    for (int nr : {1, 4, 5, 6, 8, 9, 10, 11, 13, 15, 16, 18}) {
        // Three rows per number: a ticked box gives 2 for either answer, and without the tick the
        // state stays 1, so the notice will be asked again.
        QTest::addRow("nr %d Nie zaznaczone", nr) << nr << WYNIK_DRUGI << true << 2;
        QTest::addRow("nr %d Tak zaznaczone", nr) << nr << WYNIK_PIERWSZY << true << 2;
        QTest::addRow("nr %d Nie bez pola", nr) << nr << WYNIK_DRUGI << false << 1;
    }
    // Notice 7 stores 0 when ticked.
    QTest::newRow("nr 7 Dalej zaznaczone") << 7 << WYNIK_PIERWSZY << true << 0;
    QTest::newRow("nr 7 bez pola") << 7 << WYNIK_PIERWSZY << false << 1;
    // The others remember the answer.
    for (int nr : {2, 3, 12, 14, 20, 22}) {
        QTest::addRow("nr %d Tak zaznaczone", nr) << nr << WYNIK_PIERWSZY << true << 2;
        QTest::addRow("nr %d Nie zaznaczone", nr) << nr << WYNIK_DRUGI << true << 0;
        QTest::addRow("nr %d Nie bez pola", nr) << nr << WYNIK_DRUGI << false << 1;
    }
    // Closing the window with the box ticked is remembered like "Nie": the state becomes 0, while
    // the caller still gets WYNIK_ZAMKNIETO.
    QTest::newRow("nr 3 zamkniete zaznaczone") << 3 << WYNIK_ZAMKNIETO << true << 0;
}

void TestKomunikaty::wynikIStan()
{
    QFETCH(int, nr);
    QFETCH(int, odpowiedz);
    QFETCH(bool, zaznaczone);
    QFETCH(int, stan);
    KontekstAplikacji k;
    OdpowiedziZeSkryptu skrypt;
    // The scripted answer must be queued before the call, because the routine takes it from the
    // script instead of opening a window.
    skrypt.dodaj(odpowiedz, zaznaczone);
    Komunikaty km(k.komunikaty, &skrypt);
    QCOMPARE(km.Komunikat(QStringLiteral("tekst"), TAK | NIE, nr), odpowiedz);
    // The count is checked before element 0 is read; a failed QCOMPARE leaves the function, so an
    // empty list is never indexed.
    QCOMPARE(skrypt.zadane.size(), 1);
    QVERIFY(skrypt.zadane[0].zPolemWyboru);
    QCOMPARE(k.komunikaty[nr], stan);
    // Guards against a write to the wrong slot: every other notice from 1 up must still hold its
    // starting value 1.
    for (int i = 1; i <= LICZBA_KOMUNIKATOW; ++i)
        if (i != nr) QCOMPARE(k.komunikaty[i], 1);
}

void TestKomunikaty::stlumionyNieJestPokazywany_data()
{
    QTest::addColumn<int>("stan");
    QTest::addColumn<int>("wynik");
    QTest::newRow("2 daje Tak") << 2 << WYNIK_PIERWSZY;
    QTest::newRow("0 daje Nie") << 0 << WYNIK_DRUGI;
}

// The script is left empty on purpose, so the answer can only come from the stored state. The
// second identical call shows that answering from the state does not use it up.
void TestKomunikaty::stlumionyNieJestPokazywany()
{
    QFETCH(int, stan);
    QFETCH(int, wynik);
    KontekstAplikacji k;
    k.komunikaty[3] = stan;
    OdpowiedziZeSkryptu skrypt;
    Komunikaty km(k.komunikaty, &skrypt);
    QCOMPARE(km.Komunikat(3), wynik);
    QCOMPARE(km.Komunikat(3), wynik);
    QVERIFY(skrypt.zadane.isEmpty());
    QCOMPARE(k.komunikaty[3], stan);
}

void TestKomunikaty::numerZeroNieCzytaStanow()
{
    KontekstAplikacji k;
    // With every state at 0 a numbered notice would be answered "Nie" silently. Number 0 must
    // still ask and return the scripted WYNIK_PIERWSZY, offer no box, and store nothing even
    // though the script says the box was ticked.
    k.komunikaty.fill(0);
    OdpowiedziZeSkryptu skrypt;
    skrypt.dodaj(WYNIK_PIERWSZY, true);
    Komunikaty km(k.komunikaty, &skrypt);
    QCOMPARE(km.Komunikat(QStringLiteral("zwykły"), DALEJ, 0), WYNIK_PIERWSZY);
    QCOMPARE(skrypt.zadane.size(), 1);
    QVERIFY(!skrypt.zadane[0].zPolemWyboru);
    for (int i = 1; i <= LICZBA_KOMUNIKATOW; ++i) QCOMPARE(k.komunikaty[i], 0);
}

void TestKomunikaty::przywrocenie()
{
    KontekstAplikacji k;
    OdpowiedziZeSkryptu skrypt;
    Komunikaty km(k.komunikaty, &skrypt);
    skrypt.dodaj(WYNIK_DRUGI, true);
    km.Komunikat(1);  // ticked on "Nie": later exits proceed without asking
    // The answer given was "Nie", yet the repeat returns WYNIK_PIERWSZY, because notice 1 stores 2
    // when ticked. The count staying at 1 proves that nobody was asked again.
    QCOMPARE(km.Komunikat(1), WYNIK_PIERWSZY);
    QCOMPARE(skrypt.zadane.size(), 1);
    k.komunikaty[23] = 0;  // hints switched off
    km.przywrocWszystkie();
    for (int i = 1; i <= LICZBA_KOMUNIKATOW; ++i) QCOMPARE(k.komunikaty[i], 1);
    skrypt.dodaj(WYNIK_DRUGI);
    // After the reset the state is 1 again, so the call reaches the script a second time and its
    // "Nie" comes back as given.
    QCOMPARE(km.Komunikat(1), WYNIK_DRUGI);
    QCOMPARE(skrypt.zadane.size(), 2);
    QCOMPARE(skrypt.zadane[1].tekst, QStringLiteral("Czy na pewno chcesz zakończyć pracę programu?"));
}

void TestKomunikaty::napisy_data()
{
    QTest::addColumn<int>("przyciski");
    QTest::addColumn<QString>("pierwszy");
    QTest::addColumn<QString>("drugi");
    QTest::newRow("Tak/Nie") << (TAK | NIE) << "Tak" << "Nie";
    // Qt Test requires the streamed type to match the column's type, hence the cast to int for a
    // single flag; TAK | NIE is already an int.
    QTest::newRow("Dalej") << int(DALEJ) << "Dalej" << "";
    QTest::newRow("Wróć") << int(WROC) << "" << "Wróć";
    QTest::newRow("Dalej/Wróć") << (DALEJ | WROC) << "Dalej" << "Wróć";
    // Mixed pairs do not combine: TAK or NIE takes precedence and the caption from the other pair
    // is left empty.
    QTest::newRow("Tak z Wróć") << (TAK | WROC) << "Tak" << "";
    QTest::newRow("Nie z Dalej") << (NIE | DALEJ) << "" << "Nie";
}

void TestKomunikaty::napisy()
{
    QFETCH(int, przyciski);
    QFETCH(QString, pierwszy);
    QFETCH(QString, drugi);
    const NapisyPrzyciskow n = napisyPrzyciskow(przyciski);
    QCOMPARE(n.pierwszy, pierwszy);
    QCOMPARE(n.drugi, drugi);
}

void TestKomunikaty::ukladProgu400_data()
{
    QTest::addColumn<int>("szerokosc");
    QTest::addColumn<bool>("zawijanie");
    QTest::addColumn<int>("etykieta");
    // 400 is the last width that does not wrap; one pixel more wraps, and the label is then held
    // at 400.
    QTest::newRow("400 bez zawijania") << 400 << false << 400;
    QTest::newRow("401 zawijane do 400") << 401 << true << 400;
    QTest::newRow("krotki") << 120 << false << 120;
}

void TestKomunikaty::ukladProgu400()
{
    QFETCH(int, szerokosc);
    QFETCH(bool, zawijanie);
    QFETCH(int, etykieta);
    // The values are matched to the fields by position, so reordering the structure's int fields
    // would still compile but change the meaning. For a width of 401 the label is 400 by 60, the
    // client area 448 by 60 + 34 + 16 = 110, and the label's top (110 - 34 - 60) / 2 = 8.
    WymiaryWiadomosci w{szerokosc, 20, 60, 18, 230, 17, 34, 33, 2, false};
    const UkladWiadomosci u = obliczUklad(w);
    QCOMPARE(u.zawijanie, zawijanie);
    QCOMPARE(u.etykietaSzerokosc, etykieta);
    QCOMPARE(u.etykietaWysokosc, zawijanie ? 60 : 20);
    QCOMPARE(u.szerokoscKlienta, etykieta + 48);
    QCOMPARE(u.etykietaLewo, 24);
    QCOMPARE(u.wysokoscKlienta, u.etykietaWysokosc + 34 + 16);
    QCOMPARE(u.etykietaGora, (u.wysokoscKlienta - 34 - u.etykietaWysokosc) / 2);
    QCOMPARE(u.przyciskWysokosc, 26);
}

void TestKomunikaty::ukladJednegoIDwochPrzyciskow()
{
    // A short text with the box: the window is as wide as the box + 8.
    WymiaryWiadomosci w{50, 20, 20, 18, 230, 17, 34, 33, 1, true};
    // Here the box decides the width: it takes 251, so the client area is 259, more than the 50 +
    // 48 = 98 the text needs. The label starts at 104, the single button at (259 - 77) / 2 = 91
    // and the box at 4.
    UkladWiadomosci u = obliczUklad(w);
    QCOMPARE(u.poleSzerokosc, 230 + 17 + 4);
    QCOMPARE(u.szerokoscKlienta, u.poleSzerokosc + 8);
    QCOMPARE(u.etykietaLewo, (u.szerokoscKlienta - 50) / 2);
    QCOMPARE(u.wysokoscKlienta, 20 + 34 + 16 + 33);
    QCOMPARE(u.etykietaGora, (u.wysokoscKlienta - 34 - 33 - 20) / 2);
    QCOMPARE(u.przycisk1Lewo, (u.szerokoscKlienta - 77) / 2);
    // With one button both positions coincide, so whichever button is the visible one ends up
    // centred.
    QCOMPARE(u.przycisk2Lewo, u.przycisk1Lewo);
    QCOMPARE(u.poleLewo, (u.szerokoscKlienta - u.poleSzerokosc) / 2);
    w.liczbaPrzyciskow = 2;
    u = obliczUklad(w);
    // Integer division matters: 259 / 2 is 129, so the buttons start at 48 and 133. The step of 85
    // is the 77 pixel button plus a gap of 8.
    QCOMPARE(u.przycisk1Lewo, u.szerokoscKlienta / 2 - 77 - 4);
    QCOMPARE(u.przycisk2Lewo, u.przycisk1Lewo + 85);
}

void TestKomunikaty::oknoPrzyciskiIPole_data()
{
    QTest::addColumn<int>("przyciski");
    QTest::addColumn<bool>("pole");
    QTest::addColumn<bool>("widac1");
    QTest::addColumn<bool>("widac2");
    QTest::addColumn<int>("wynikKlikniecia");  // result of clicking the visible first-or-only button
    QTest::newRow("Tak/Nie z polem") << (TAK | NIE) << true << true << true << WYNIK_PIERWSZY;
    QTest::newRow("Dalej") << int(DALEJ) << false << true << false << WYNIK_PIERWSZY;
    QTest::newRow("Wróć") << int(WROC) << false << false << true << WYNIK_DRUGI;
}

void TestKomunikaty::oknoPrzyciskiIPole()
{
    QFETCH(int, przyciski);
    QFETCH(bool, pole);
    QFETCH(bool, widac1);
    QFETCH(bool, widac2);
    QFETCH(int, wynikKlikniecia);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    Tf_wiadomosc okno(QStringLiteral("Pytanie?"), przyciski, pole, f);
    // A child widget reports itself visible only once its window is shown, so this has to come
    // before the visibility checks.
    okno.show();
    QCOMPARE(okno.windowTitle(), QStringLiteral("Velmira jednostki"));
    auto* p1 = okno.findChild<QPushButton*>(QStringLiteral("SpeedButtonPR1"));
    auto* p2 = okno.findChild<QPushButton*>(QStringLiteral("SpeedButtonPR2"));
    auto* box = okno.findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
    // The lookup by object name yields null if a name changes, so the pointers are checked before
    // use.
    QVERIFY(p1 && p2 && box);
    QCOMPARE(p1->isVisible(), widac1);
    QCOMPARE(p2->isVisible(), widac2);
    QCOMPARE(box->isVisible(), pole);
    QCOMPARE(box->text(), QStringLiteral("nie pokazuj więcej tego komunikatu"));
    if (widac1 && widac2) {
        QCOMPARE(p1->x(), okno.width() / 2 - 77 - 4);
        QCOMPARE(p2->x(), p1->x() + 85);
    } else {
        QCOMPARE((widac1 ? p1 : p2)->x(), (okno.width() - 77) / 2);
    }
    if (pole) box->setChecked(true);
    QTest::mouseClick(widac1 ? p1 : p2, Qt::LeftButton);
    QCOMPARE(okno.result(), wynikKlikniecia);
    // The box was ticked only if it was offered, so the reported tick must equal the flag passed
    // to the constructor.
    QCOMPARE(okno.zaznaczone(), pole);
}

void TestKomunikaty::oknoSzerokoscEtykiety()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    // A long message wraps at 400 pixels; a short one keeps its own width.
    Tf_wiadomosc dlugi(QString::fromUtf8(powiadomienie(2).tekst), TAK | NIE, true, f);
    QCOMPARE(dlugi.etykieta()->width(), 400);
    QVERIFY(dlugi.etykieta()->wordWrap());
    QCOMPARE(dlugi.width(), 448);
    Tf_wiadomosc krotki(QStringLiteral("OK"), DALEJ, false, f);
    QVERIFY(!krotki.etykieta()->wordWrap());
    // Measured with the same font that was given to the window; another font would give a
    // different width.
    QCOMPARE(krotki.etykieta()->width(), QFontMetrics(f).horizontalAdvance(QStringLiteral("OK")));
    QCOMPARE(krotki.width(), krotki.etykieta()->width() + 48);
}

void TestKomunikaty::oknoKlawisze_data()
{
    QTest::addColumn<int>("przyciski");
    QTest::addColumn<QList<int>>("klawisze");
    QTest::addColumn<int>("wynik");  // 0: the window stays open
    QTest::newRow("Tak/Nie, Enter") << (TAK | NIE) << QList<int>{Qt::Key_Return} << WYNIK_PIERWSZY;
    QTest::newRow("Tak/Nie, Escape") << (TAK | NIE) << QList<int>{Qt::Key_Escape} << 0;
    QTest::newRow("Dalej/Wróć, Enter") << (DALEJ | WROC) << QList<int>{Qt::Key_Return} << WYNIK_PIERWSZY;
    QTest::newRow("Dalej/Wróć, Escape") << (DALEJ | WROC) << QList<int>{Qt::Key_Escape} << 0;
    QTest::newRow("Dalej, Enter") << int(DALEJ) << QList<int>{Qt::Key_Return} << WYNIK_PIERWSZY;
    // With a single button Escape gives that button's result, whereas with two it leaves the
    // window open, since neither answer can be assumed.
    QTest::newRow("Dalej, Escape") << int(DALEJ) << QList<int>{Qt::Key_Escape} << WYNIK_PIERWSZY;
    QTest::newRow("Wróć, Enter") << int(WROC) << QList<int>{Qt::Key_Return} << WYNIK_DRUGI;
    QTest::newRow("Wróć, Escape") << int(WROC) << QList<int>{Qt::Key_Escape} << WYNIK_DRUGI;
    // A question that discards work: Enter keeps it; Shift+Tab reaches "Tak".
    QTest::newRow("Tak/Nie domyślnie Nie, Enter") << (TAK | NIE | DOMYSLNIE_NIE) << QList<int>{Qt::Key_Return} << WYNIK_DRUGI;
    QTest::newRow("Tak/Nie domyślnie Nie, Escape") << (TAK | NIE | DOMYSLNIE_NIE) << QList<int>{Qt::Key_Escape} << 0;
    QTest::newRow("Tak/Nie domyślnie Nie, Shift+Tab, Enter")
        << (TAK | NIE | DOMYSLNIE_NIE) << QList<int>{Qt::Key_Backtab, Qt::Key_Return} << WYNIK_PIERWSZY;
}

void TestKomunikaty::oknoKlawisze()
{
    // The key goes where a user's key goes: to the widget with the window's focus.
    QFETCH(int, przyciski);
    QFETCH(QList<int>, klawisze);
    QFETCH(int, wynik);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    // The box is offered only when both TAK and NIE are set; the mask keeps an added DOMYSLNIE_NIE
    // from affecting the comparison.
    Tf_wiadomosc okno(QStringLiteral("Pytanie?"), przyciski, (przyciski & (TAK | NIE)) == (TAK | NIE), f);
    okno.show();
    QVERIFY(QTest::qWaitForWindowExposed(&okno));
    QVERIFY(okno.focusWidget());
    // The focus widget is looked up again for each key, because Backtab moves the focus and Enter
    // must go to the newly focused button. Once a key has closed the window, the remaining ones
    // are not sent.
    for (int klawisz : klawisze)
        if (okno.isVisible()) QTest::keyClick(okno.focusWidget(), Qt::Key(klawisz));
    if (wynik == 0) {
        QVERIFY(okno.isVisible());
        return;
    }
    QVERIFY(!okno.isVisible());
    QCOMPARE(okno.result(), wynik);
}

// Supplies a main() with a QApplication, which the widgets need. The .moc include below is
// required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestKomunikaty)
#include "test_komunikaty.moc"
