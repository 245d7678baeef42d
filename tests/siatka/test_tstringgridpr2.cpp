// The list grid widget: menu, Ctrl keys, clipboard round trip, deletion, sorting, fitting.
#include <QtTest>
#include <QtWidgets>

#include "lists/tstringgridpr2.h"

using namespace velmira;

class TestTStringGridPR2 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void menuPop();
    void prawyPrzycisk_data();
    void prawyPrzycisk();
    void schowekKlawiszami();
    void wklejNaKoncuZMenu();
    void usuniecieOstatniegoWiersza();
    void sortowaniePoNaglowku();
    void wzrostWiersza();
    void dopasowanie();
    void dopasowaniePrzyPokazaniu();
};

namespace {
WierszeSiatki przyklad()
{
    return {{"Nazwa", "Rok", "Opis"}, {"b", "2001", "x"}, {"A", "2002", "y"}, {"a", "2003", "z"}};
}
}  // namespace

void TestTStringGridPR2::menuPop()
{
    TStringGridPR2 s;
    QStringList napisy;
    for (QAction* a : s.Pop->actions()) napisy << a->text();
    QCOMPARE(napisy, (QStringList{"Wytnij", "Kopiuj", "Wklej", "Wklej - dodaj na końcu", "Usuń", "Zaznacz wszystko"}));
    s.setColAlign(1);
    QCOMPARE(s.ColAlign(), 1);
    s.setColAlign(7);
    QCOMPARE(s.ColAlign(), 0);
}

void TestTStringGridPR2::prawyPrzycisk_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("wlaczona");
    QTest::addColumn<bool>("menu");
    QTest::newRow("zwykla siatka") << 0 << true << true;
    QTest::newRow("siatka sekcji (Tag 1)") << 1 << true << false;
    QTest::newRow("wylaczona") << 0 << false << false;
}

void TestTStringGridPR2::prawyPrzycisk()
{
    QFETCH(int, tag);
    QFETCH(bool, wlaczona);
    QFETCH(bool, menu);
    TStringGridPR2 s;
    s.Tag = tag;
    s.setEnabled(wlaczona);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), s.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(s.viewport(), &e);
    QCOMPARE(s.Pop->isVisible(), menu);
    s.Pop->hide();
    // Ctrl keys work whatever the Tag.
    s.setColCount(1);
    s.ustawWiersze({{"T"}, {"a"}, {"b"}});
    s.zaznacz(1, 1, 0, 0);
    if (wlaczona) {
        QTest::keyClick(&s, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(s.RowCount(), 2);
        QCOMPARE(s.Cells(0, 1), QStringLiteral("b"));
    }
}

void TestTStringGridPR2::schowekKlawiszami()
{
    TStringGridPR2 s;
    s.setColCount(3);
    s.ustawWiersze(przyklad());
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    s.zaznacz(1, 2, 0, 2);
    QTest::keyClick(&s, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("b#$@2001#$@x#$@A#$@2002#$@y#$@"));
    // Ctrl+X: copied, then the two rows are gone.
    QTest::keyClick(&s, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(s.RowCount(), 2);
    QCOMPARE(s.Cells(0, 1), QStringLiteral("a"));
    // Ctrl+V at the selection overwrites from column 0 of the selected row and adds a row.
    s.zaznacz(1, 1, 2, 2);
    QTest::keyClick(&s, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(s.RowCount(), 3);
    QCOMPARE(s.wiersze(), (WierszeSiatki{{"Nazwa", "Rok", "Opis"}, {"b", "2001", "x"}, {"A", "2002", "y"}}));
    // Ctrl+A selects all data cells.
    QTest::keyClick(&s, Qt::Key_A, Qt::ControlModifier);
    const auto z = s.zaznaczenie();
    QCOMPARE(z.gora, 1);
    QCOMPARE(z.dol, 2);
    QCOMPARE(z.lewa, 0);
    QCOMPARE(z.prawa, 2);
    // Ctrl+Delete on everything keeps one empty data row.
    QTest::keyClick(&s, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(s.wiersze(), (WierszeSiatki{{"Nazwa", "Rok", "Opis"}, {"", "", ""}}));
}

void TestTStringGridPR2::wklejNaKoncuZMenu()
{
    TStringGridPR2 s;
    s.setColCount(3);
    s.ustawWiersze(przyklad());
    s.zaznacz(2, 3, 0, 2);
    s.Pop->actions().at(1)->trigger();  // Kopiuj
    s.Pop->actions().at(3)->trigger();  // Wklej - dodaj na końcu
    QCOMPARE(s.RowCount(), 6);
    QCOMPARE(s.wiersze().mid(4), przyklad().mid(2, 2));
    // Text without a separator changes nothing.
    QApplication::clipboard()->setText(QStringLiteral("zwykły tekst"));
    s.Pop->actions().at(2)->trigger();
    QCOMPARE(s.RowCount(), 6);
    QCOMPARE(s.Cells(0, 1), QStringLiteral("b"));
    // Wytnij of the whole selection, then Zaznacz wszystko + Usuń.
    s.Pop->actions().at(5)->trigger();
    s.Pop->actions().at(4)->trigger();
    QCOMPARE(s.RowCount(), 2);
}

void TestTStringGridPR2::usuniecieOstatniegoWiersza()
{
    TStringGridPR2 s;
    s.setColCount(2);
    s.ustawWiersze({{"T", "U"}, {"jedyny", "wiersz"}});
    s.zaznacz(1, 1, 0, 1);
    s.DeleteRows();
    QCOMPARE(s.RowCount(), 2);
    QCOMPARE(s.wiersze().at(1), (QStringList{"", ""}));
    s.RemoveRow(0);  // the title row is never removed
    QCOMPARE(s.Cells(0, 0), QStringLiteral("T"));
    QCOMPARE(s.RowCount(), 2);
}

void TestTStringGridPR2::sortowaniePoNaglowku()
{
    TStringGridPR2 s;
    s.Tag = 1;
    s.setColCount(3);
    s.ustawWiersze(przyklad());
    s.sortujPoNaglowku(0);
    QCOMPARE(s.Cells(0, 0), QStringLiteral("* Nazwa"));
    QCOMPARE(s.Cells(0, 1), QStringLiteral("A"));
    QCOMPARE(s.Cells(0, 2), QStringLiteral("a"));
    QCOMPARE(s.Cells(0, 3), QStringLiteral("b"));
    QCOMPARE(s.zaznaczenie().gora, 1);
    s.sortujPoNaglowku(2);
    QCOMPARE(s.Cells(0, 0), QStringLiteral("Nazwa"));
    QCOMPARE(s.Cells(2, 0), QStringLiteral("* Opis"));
    QCOMPARE(s.Cells(0, 1), QStringLiteral("b"));
}

void TestTStringGridPR2::wzrostWiersza()
{
    TStringGridPR2 s;
    s.resize(300, 300);
    s.setColCount(1);
    s.ustawWiersze({{"T"}, {"krótki"}, {QString("długi tekst ").repeated(20)}});
    s.setColumnWidth(0, 80);
    s.setRowHeight(0, 20);
    s.setRowHeight(1, 20);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    QTRY_VERIFY(s.rowHeight(1) > 100);
    QCOMPARE(s.rowHeight(0), 20);
    // Fitting to a wider column lowers the row again.
    s.resize(2000, 300);
    DopasujSiatke(&s);
    QVERIFY(s.rowHeight(1) < 100);
}

void TestTStringGridPR2::dopasowanie()
{
    TStringGridPR2 s;
    s.resize(400, 300);
    s.setColCount(3);
    s.ustawWiersze({{"Nazwa", "", "Bardzo długi tytuł kolumny"}, {QString("słowo ").repeated(80), "", ""}});
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    DopasujSiatke(&s);
    const QFontMetrics fm(s.font());
    // Wider than the window: scaled down, empty columns widened to their titles.
    QVERIFY(s.columnWidth(0) <= s.viewport()->width() - 24);
    QVERIFY(s.columnWidth(1) >= 8);
    QVERIFY(s.columnWidth(1) < 16);
    QVERIFY(s.columnWidth(2) >= fm.horizontalAdvance("Bardzo długi tytuł kolumny") + 8);
    QVERIFY(s.rowHeight(0) > 2 * fm.height());  // the long text wraps
}

// A hidden grid is fitted when it is first shown, once; a shown one at once.
void TestTStringGridPR2::dopasowaniePrzyPokazaniu()
{
    QWidget okno;
    okno.resize(600, 300);
    auto* s = new TStringGridPR2(&okno);
    s->resize(600, 300);
    s->setColCount(2);
    s->ustawWiersze({{"A", "B"}, {QString("słowo ").repeated(10), "x"}});
    s->setColumnWidth(0, 30);
    s->hide();
    okno.show();
    QVERIFY(QTest::qWaitForWindowExposed(&okno));
    DopasujSiatkeGdyWidoczna(s);
    DopasujSiatkeGdyWidoczna(s);
    QCOMPARE(s->columnWidth(0), 30);  // not yet: the grid is hidden
    s->show();
    const QFontMetrics fm(s->font());
    QTRY_VERIFY(s->columnWidth(0) >= fm.horizontalAdvance(QString("słowo ").repeated(10)));
    // Fitted once: a width set afterwards stays through hiding and showing again.
    s->setColumnWidth(0, 30);
    s->hide();
    s->show();
    QCoreApplication::processEvents();
    QCOMPARE(s->columnWidth(0), 30);
    DopasujSiatkeGdyWidoczna(s);  // shown: fitted at once
    QVERIFY(s->columnWidth(0) > 30);
}

QTEST_MAIN(TestTStringGridPR2)
#include "test_tstringgridpr2.moc"
