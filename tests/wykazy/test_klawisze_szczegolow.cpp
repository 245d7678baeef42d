// Keys and focus in the detail window: Enter on a focused button presses it, and the
// journal field of a publication is entered only through the journal list.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QtTest>

#include "lists/lista_czasopism.h"
#include "lists/tf_lista_delvas.h"
#include "lists/tf_popupy.h"
#include "lists/tf_wykazy.h"
#include "lists/tstringgridpr2.h"
#include "shell/komunikaty.h"
#include "store/baza.h"
#include "testhome.h"

using namespace velmira;

namespace {

const QString PUSTE_POLA = QStringLiteral(
    "Pole \"Czasopismo\" nie może być puste\n"
    "Pole \"Tytuł\" nie może być puste\n"
    "Pole \"Autor (Autorzy)\" nie może być puste\n"
    "Pole \"Rok, tom, str.\" nie może być puste");
const QString POMINAC = QStringLiteral("Czy na pewno chcesz pominąć wprowadzone zmiany?");

struct Szczegoly {
    test::TestHome dom;
    Baza baza;
    KontekstAplikacji k;
    OdpowiedziZeSkryptu skrypt;
    Komunikaty kom{k.komunikaty, &skrypt};
    ListaCzasopism lista;
    std::unique_ptr<Tf_lista_delvas> delvas;
    std::unique_ptr<Tf_popupy> p;
    int listaPokazana = 0;

    bool przygotuj(int rodzaj) {
        if (!dom.ok() || !baza.otworz(dom.sciezkaBazy(), dom.sciezkaListy()) || !lista.wczytaj(baza.lista()))
            return false;
        delvas = std::make_unique<Tf_lista_delvas>(lista, kom, k);
        p = std::make_unique<Tf_popupy>(baza, kom, k, lista, delvas.get());
        p->pokazListeCzasopism = [this](Tf_lista_delvas& l) {
            ++listaPokazana;
            l.szukajPoczatku();
            l.przypisz();
            return l.result();
        };
        p->przygotujDodawanie(rodzaj);
        p->show();
        return QTest::qWaitForWindowExposed(p.get());
    }
    ~Szczegoly() {
        if (p) p->hide();
    }
    QPushButton* przycisk(const char* n) const { return p->findChild<QPushButton*>(QLatin1String(n)); }
    QStringList pytania() const {
        QStringList t;
        for (const auto& z : skrypt.zadane) t << z.tekst;
        return t;
    }
};

// The focused field lies wholly inside the visible part of its page's scroll area.
bool wWidoku(QWidget* pole, QString* opis) {
    QScrollArea* obszar = nullptr;
    for (QWidget* w = pole ? pole->parentWidget() : nullptr; w && !obszar; w = w->parentWidget())
        obszar = qobject_cast<QScrollArea*>(w);
    if (!obszar) {
        *opis = QStringLiteral("bez obszaru przewijania");
        return false;
    }
    const QRect r(pole->mapTo(obszar->viewport(), QPoint(0, 0)), pole->size());
    *opis = QStringLiteral("%1: %2,%3 %4x%5 w %6x%7")
                .arg(pole->objectName())
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height())
                .arg(obszar->viewport()->width())
                .arg(obszar->viewport()->height());
    return obszar->viewport()->rect().contains(r);
}

QScrollBar* pasekStrony(QWidget* pole) {
    for (QWidget* w = pole->parentWidget(); w; w = w->parentWidget())
        if (auto* a = qobject_cast<QScrollArea*>(w)) return a->verticalScrollBar();
    return nullptr;
}

}  // namespace

class TestKlawiszeSzczegolow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void enterNaPrzycisku_data();
    void enterNaPrzycisku();
    void czasopismoZListyKlawiatura_data();
    void czasopismoZListyKlawiatura();
    void czasopismoZListyBezPisania();
    void klawiszeListy();
    void polePrzewinieteDoWidoku();
    void odmowaPrzewijaDoPola();
};

void TestKlawiszeSzczegolow::enterNaPrzycisku_data() {
    QTest::addColumn<QString>("przycisk");
    QTest::addColumn<int>("klawisz");
    QTest::addColumn<QString>("pytanie");
    QTest::newRow("zapamiętaj zmiany, Enter") << "Button1" << int(Qt::Key_Return) << PUSTE_POLA;
    QTest::newRow("zapamiętaj zmiany, Enter numeryczny") << "Button1" << int(Qt::Key_Enter) << PUSTE_POLA;
    QTest::newRow("zapamiętaj zmiany, spacja") << "Button1" << int(Qt::Key_Space) << PUSTE_POLA;
    QTest::newRow("pomiń zmiany, Enter") << "Button2" << int(Qt::Key_Return) << POMINAC;
}

void TestKlawiszeSzczegolow::enterNaPrzycisku() {
    QFETCH(QString, przycisk);
    QFETCH(int, klawisz);
    QFETCH(QString, pytanie);
    Szczegoly s;
    QVERIFY(s.przygotuj(4));
    QPushButton* b = s.przycisk(przycisk.toLatin1().constData());
    QVERIFY(b);
    b->setFocus();
    QTRY_VERIFY(b->hasFocus());
    s.skrypt.dodaj(WYNIK_DRUGI);  // "Nie" / the only button: the window stays
    QTest::keyClick(b, Qt::Key(klawisz));
    if (klawisz == Qt::Key_Space) QApplication::processEvents();
    QCOMPARE(s.pytania(), QStringList{pytanie});
    QVERIFY(s.p->isVisible());
    QVERIFY(!s.p->pozycja_zatwierdzona);
}

void TestKlawiszeSzczegolow::czasopismoZListyKlawiatura_data() {
    QTest::addColumn<QString>("od");
    QTest::addColumn<int>("klawisz");
    QTest::newRow("Tab z pola Czasopismo") << "e181" << int(Qt::Key_Tab);
    QTest::newRow("Shift+Tab z pola Tytuł") << "e182" << int(Qt::Key_Backtab);
}

void TestKlawiszeSzczegolow::czasopismoZListyKlawiatura() {
    // Entering "Czasopismo z listy ministerstwa" with the keyboard opens the journal list
    // searching the typed journal, as a click does.
    QFETCH(QString, od);
    QFETCH(int, klawisz);
    Szczegoly s;
    QVERIFY(s.przygotuj(3));
    s.p->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.p.get()));
    s.p->ustawTekstPola(QStringLiteral("e181"), QStringLiteral("2D Mat"));
    QWidget* start = s.p->edytor(od);
    start->setFocus();
    QTRY_VERIFY(start->hasFocus());
    QTest::keyClick(start, Qt::Key(klawisz),
                    klawisz == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QTRY_COMPARE(s.listaPokazana, 1);
    QCOMPARE(s.p->tekstPola(QStringLiteral("e185")), QStringLiteral("2D Materials"));
    QCOMPARE(s.p->tekstPola(QStringLiteral("e187")), QStringLiteral("140"));
    QTRY_COMPARE(QApplication::focusWidget(), s.p->edytor(QStringLiteral("e182")));
    QCOMPARE(s.listaPokazana, 1);  // not opened again on the way out
}

void TestKlawiszeSzczegolow::czasopismoZListyBezPisania() {
    // No free text in the field of every publication kind: a typed name would be stored as the
    // ministry's journal with no points.
    for (int rodzaj : {3, 4, 5, 6}) {
        Szczegoly s;
        QVERIFY(s.przygotuj(rodzaj));
        auto* e185 = qobject_cast<QLineEdit*>(s.p->edytor(QStringLiteral("e185")));
        QVERIFY(e185);
        QTest::keyClicks(e185, QStringLiteral("Moj Czasopis"));
        QCOMPARE(e185->text(), QString());
        QCOMPARE(s.p->wiersz().value(4), QString());
        s.p->ustawTekstPola(QStringLiteral("e185"), QStringLiteral("2D Materials"));
        QTest::keyClick(e185, Qt::Key_Backspace);
        QCOMPARE(e185->text(), QStringLiteral("2D Materials"));
    }
}

void TestKlawiszeSzczegolow::klawiszeListy() {
    // In the list window Insert adds an item, Enter changes the selected one and Delete removes
    // it after the usual question.
    Szczegoly s;
    QVERIFY(s.przygotuj(15));
    s.p->hide();
    Tf_wykazy wykazy(s.baza, s.kom, s.k, s.p.get(), s.delvas.get());
    QList<QStringList> pokazane;  // mode and row of the detail window each time it is shown
    wykazy.pokazSzczegoly = [&](Tf_popupy& p) {
        pokazane << p.wiersz();
        return int(QDialog::Rejected);
    };
    QVERIFY(wykazy.otworz(15));
    wykazy.siatka()->ustawWiersze({wykazy.wiersze()[0], {"Kontrakt", "S1", "N1"}, {"Umowa", "S2", "N2"}});
    wykazy.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wykazy));
    wykazy.siatka()->zaznacz(2, 2, 0, 2);
    wykazy.siatka()->setFocus();

    QTest::keyClick(wykazy.siatka(), Qt::Key_Insert);
    QCOMPARE(pokazane.size(), 1);
    QCOMPARE(pokazane[0], (QStringList{"", "", ""}));
    QTest::keyClick(wykazy.siatka(), Qt::Key_Return);
    QCOMPARE(pokazane.size(), 2);
    QCOMPARE(pokazane[1], (QStringList{"Umowa", "S2", "N2"}));
    QVERIFY(s.skrypt.zadane.isEmpty());

    s.skrypt.dodaj(WYNIK_PIERWSZY);
    QTest::keyClick(wykazy.siatka(), Qt::Key_Delete);
    QCOMPARE(s.pytania(), QStringList{"Czy na pewno chcesz usunąć zaznaczoną pozycję?"});
    QCOMPARE(wykazy.wiersze().size(), 2);
    QCOMPARE(wykazy.wiersze()[1], (QStringList{"Kontrakt", "S1", "N1"}));
    wykazy.hide();
}

void TestKlawiszeSzczegolow::polePrzewinieteDoWidoku() {
    // The apparatus page in a small window: Enter (Tab out of the descriptions) goes down the
    // fields, and every field that gets the focus is scrolled into view.
    Szczegoly s;
    QVERIFY(s.przygotuj(50));
    s.p->resize(500, 400);
    s.p->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.p.get()));
    QWidget* pierwsze = s.p->edytor(QStringLiteral("edit23"));
    QTRY_COMPARE(QApplication::focusWidget(), pierwsze);
    QScrollBar* pasek = pasekStrony(pierwsze);
    QVERIFY(pasek);
    QTRY_VERIFY(pasek->maximum() > 0);  // the page does not fit: there is a fold
    QCOMPARE(pasek->value(), 0);
    const QStringList kolejno = {"edit20", "MaskEdit29", "edit25", "ComboBox4", "edit6",
                                 "memo2",  "memo3",      "MaskEdit2", "ComboBox1"};
    for (const QString& nazwa : kolejno) {
        QWidget* teraz = QApplication::focusWidget();
        if (auto* c = qobject_cast<QComboBox*>(teraz)) {
            c->setCurrentIndex(1);
            Q_EMIT c->activated(1);  // a choice moves on
        } else {
            QTest::keyClick(teraz, qobject_cast<QPlainTextEdit*>(teraz) ? Qt::Key_Tab : Qt::Key_Return);
        }
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), nazwa);
        QString opis;
        QTRY_VERIFY2(wWidoku(QApplication::focusWidget(), &opis), qPrintable(opis));
    }
    QVERIFY(pasek->value() > 0);
    // Back up with Shift+Tab to the first field: scrolled back.
    for (int i = 0; i < 20 && QApplication::focusWidget() != pierwsze; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), pierwsze);
    QString opis;
    QTRY_VERIFY2(wWidoku(pierwsze, &opis), qPrintable(opis));
}

void TestKlawiszeSzczegolow::odmowaPrzewijaDoPola() {
    // "zapamiętaj zmiany" with only "Wartość brutto (PLN)" empty, far below the fold: the
    // window stays with the field focused and in view.
    Szczegoly s;
    QVERIFY(s.przygotuj(50));
    s.p->resize(500, 400);
    s.p->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.p.get()));
    for (const char* n : {"edit23", "edit20", "memo2", "memo3"})
        s.p->ustawTekstPola(QLatin1String(n), QStringLiteral("x"));
    s.p->ustawTekstPola(QStringLiteral("MaskEdit29"), QStringLiteral("2005"));
    for (const char* n : {"ComboBox4", "ComboBox1"})
        qobject_cast<QComboBox*>(s.p->edytor(QLatin1String(n)))->setCurrentIndex(1);
    QWidget* pierwsze = s.p->edytor(QStringLiteral("edit23"));
    pierwsze->setFocus();
    QTRY_COMPARE(pasekStrony(pierwsze)->value(), 0);
    QWidget* wartosc = s.p->edytor(QStringLiteral("MaskEdit2"));
    QString opis;
    QVERIFY2(!wWidoku(wartosc, &opis), qPrintable(opis));  // below the fold before

    s.skrypt.dodaj(WYNIK_PIERWSZY);
    QTest::keyClick(s.przycisk("Button1"), Qt::Key_Return);
    QCOMPARE(s.pytania(), QStringList{QStringLiteral("Pole \"Wartość brutto (PLN)\" nie może być puste")});
    QVERIFY(s.p->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), wartosc);
    QTRY_VERIFY2(wWidoku(wartosc, &opis), qPrintable(opis));
}

QTEST_MAIN(TestKlawiszeSzczegolow)
#include "test_klawisze_szczegolow.moc"
