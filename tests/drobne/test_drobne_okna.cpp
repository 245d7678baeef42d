// The windows of the main window's periphery: hints panel, font rules and the font
// window, window states, the about window's version grid, the edit window, the field
// menu and the help viewer.
#include <QSqlQuery>
#include <QtTest>
#include <QtWidgets>

#include "lists/tstringgridpr2.h"
#include "shell/czcionka_okna.h"
#include "shell/drobne.h"
#include "shell/menu_pola.h"
#include "shell/panel_podpowiedzi.h"
#include "shell/plik_ini.h"
#include "shell/podpowiedzi.h"
#include "shell/stan_okna.h"
#include "shell/tf_about.h"
#include "shell/tf_edit.h"
#include "shell/tf_main.h"
#include "shell/tf_pomoc.h"
#include "shell/tf_setfont.h"
#include "testhome.h"
#include "runda_ini.h"

using namespace velmira;

namespace {

// The sub-page control `nazwa` of a section page with at least `ile` sub-pages: the one the
// section pages built, or a new one.
QTabWidget* dodajPodstrony(Tf_main& f, int strona, const QString& nazwa, int ile) {
    // The control is looked up by name first, so that a page does not end up with two controls of
    // one name, of which findChild would return just one.
    QWidget* s = f.strony()->widget(strona);
    auto* pc = s->findChild<QTabWidget*>(nazwa);
    if (!pc) {
        // A widget can have one layout only, so an existing one is reused; a new QVBoxLayout(s)
        // installs itself on the page.
        auto* l = s->layout() ? s->layout() : new QVBoxLayout(s);
        pc = new QTabWidget(s);
        pc->setObjectName(nazwa);
        l->addWidget(pc);
    }
    while (pc->count() < ile) pc->addTab(new QWidget(pc), QString::number(pc->count()));
    return pc;
}

// Shows a section by its index, which is the section number less one. setCurrentIndex does not
// emit activated(), which Qt keeps for a choice made by the user, so the signal is emitted by hand
// to run the same path as a real choice.
void wybierzSekcje(Tf_main& f, int indeks) {
    f.comboSekcji()->setCurrentIndex(indeks);
    Q_EMIT f.comboSekcji()->activated(indeks);
    QApplication::processEvents();  // the splitter lays the hints panel out
}

// Gives null when the menu bar has no action of that name; the callers trigger the result at once,
// so the name must exist.
QAction* akcja(Tf_main& f, const char* nazwa) { return f.menuBar()->findChild<QAction*>(QLatin1String(nazwa)); }

// Clicks an item with the mouse as a user would. The item is scrolled into view first, because
// visualItemRect gives viewport coordinates and a click outside the visible part would miss it. A
// failed QVERIFY leaves only this helper, not the test that called it.
void kliknijPozycje(QListWidget* lista, const QString& tekst) {
    const auto it = lista->findItems(tekst, Qt::MatchExactly);
    QVERIFY(!it.isEmpty());
    lista->scrollToItem(it.first());
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(it.first()).center());
}

// A grid that fits itself, and panels with their own resize handlers, as other windows have them.
class SiatkaZDopasowaniem : public QTableWidget {
    Q_OBJECT
public:
    using QTableWidget::QTableWidget;
    // Notes the row height in force at the moment of the call. A value equal to the final height
    // shows that the grid was fitted after its rows had been sized, not before.
    Q_INVOKABLE void DopasujSiatke() { wysokoscPrzyDopasowaniu = verticalHeader()->defaultSectionSize(); }
    int wysokoscPrzyDopasowaniu = 0;
};

// Panels that write their names to one shared list when their resize handler runs, so a test can
// read the order of the calls. The list is not owned and must still exist when a handler is
// called; the object name must be set before that.
class PanelZUkladem : public QFrame {
    Q_OBJECT
public:
    PanelZUkladem(QStringList* kolejnosc, QWidget* rodzic) : QFrame(rodzic), m_kolejnosc(kolejnosc) {}
    Q_INVOKABLE void przyZmianieRozmiaru() { m_kolejnosc->append(objectName()); }

private:
    QStringList* m_kolejnosc;
};

}  // namespace

// Drives the real windows with mouse and key events and then reads their state, the settings
// context and the saved ini file. Tests of the main window make a home folder first and build
// Tf_main on it; the section is changed through wybierzSekcje, and the hint windows are reached
// through drobne(). Smaller windows are tested alone, with a KontekstAplikacji of their own, so
// the values that they write back can be compared directly.
class TestDrobneOkna : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void podpowiedziNaStronach();
    void podpowiedziWylaczonePrzyciskiemX_data();
    void podpowiedziWylaczonePrzyciskiemX();
    void podpowiedziPodstronWidocznejSekcji();
    void podpowiedzWOknieEdycji();
    void menuUstawienIPomocy();
    void zmianaCzcionkiUkladaOknoGlowne();
    void regulyRozmiarow();
    void oknoCzcionki();
    void stanOknaEdycjiPrzezIni();
    void panelePrzezIni();
    void siatkaWersji_data();
    void siatkaWersji();
    void oknoEdycji();
    void menuPola_data();
    void menuPola();
    void pomocOtwieranaIZamykanaPrzyWyjsciu();
    void pomocBrakPliku();
    void stronyPomocySpojne();
};

void TestDrobneOkna::podpowiedziNaStronach() {
    test::TestHome dom;
    Tf_main f(dom.katalog());
    // Section 1 takes its hint from the current sub-page, so the control must exist: control 1 on
    // sub-page 0 gives hint 1.
    dodajPodstrony(f, 0, QStringLiteral("PageControl1"), 5);
    f.show();
    TPanelPodpowiedzi* panel = f.drobne()->panelPodpowiedzi();
    QCOMPARE(panel->objectName(), QStringLiteral("Panel117"));
    QVERIFY(panel->findChild<QFrame*>(QStringLiteral("Panel118")));
    QCOMPARE(f.findChild<QSplitter*>(QStringLiteral("Splitter1"))->widget(1), panel);

    wybierzSekcje(f, 2);  // section 3: R&D staff
    QVERIFY(panel->isVisible());
    // A visible panel could still be squeezed by the splitter to the height of its button, leaving
    // no room for the text.
    QVERIFY(panel->height() > panel->zamknij()->height());
    QCOMPARE(f.drobne()->biezacaPodpowiedz(), 7);
    QCOMPARE(panel->tekst(), liniePodpowiedzi(7).join(QLatin1Char('\n')));
    // A long hint must open at its first line, not where the text ends.
    QCOMPARE(panel->memo()->verticalScrollBar()->value(), 0);

    wybierzSekcje(f, 0);  // section 1 on "Rok sprawozdawczy"
    QVERIFY(panel->isVisible());
    QCOMPARE(f.drobne()->biezacaPodpowiedz(), 1);

    wybierzSekcje(f, 3);  // section 4: hint 8 is empty
    QVERIFY(!panel->isVisible());
    // Page 3 leads to hint 8, which has no text. The panel then hides and the current hint is 0,
    // not 8.
    QCOMPARE(f.drobne()->biezacaPodpowiedz(), 0);
}

// Two menu commands switch the hints on again; the column holds the object name of the action, and
// the whole test runs once for each.
void TestDrobneOkna::podpowiedziWylaczonePrzyciskiemX_data() {
    QTest::addColumn<QString>("wlacz");
    QTest::newRow("Pokazuj podpowiedzi") << "PokazujPodpowiedzi";
    QTest::newRow("Przywroc komunikaty") << "PrzywrocKomunikaty";
}

void TestDrobneOkna::podpowiedziWylaczonePrzyciskiemX() {
    QFETCH(QString, wlacz);
    test::TestHome dom;
    Tf_main f(dom.katalog());
    f.resize(1000, 700);
    f.show();
    TPanelPodpowiedzi* panel = f.drobne()->panelPodpowiedzi();
    wybierzSekcje(f, 4);  // section 5: floor areas
    QVERIFY(panel->isVisible());

    QTest::mouseClick(panel->zamknij(), Qt::LeftButton);
    QVERIFY(!panel->isVisible());
    // The close button does more than hide the panel: it sets the switch to 0, and that is what
    // keeps the panel hidden on the pages visited next.
    QCOMPARE(f.kontekst().komunikaty[PRZELACZNIK_PODPOWIEDZI], 0);
    // These pages have hints 7, 10, 27 and 29, which all have a text, so only the switch can be
    // the reason that the panel stays hidden.
    for (int s : {2, 5, 16, 18}) {
        wybierzSekcje(f, s);
        QVERIFY2(!panel->isVisible(), qPrintable(QString::number(s)));
    }

    // Switching the hints on shows nothing until the page changes.
    QAction* a = f.menuBar()->findChild<QAction*>(wlacz);
    // The action may belong to the window and not to the menu bar, so the whole window is searched
    // when the first lookup finds nothing.
    if (!a) a = f.findChild<QAction*>(wlacz);
    QVERIFY(a);
    a->trigger();
    QCOMPARE(f.kontekst().komunikaty[PRZELACZNIK_PODPOWIEDZI], 1);
    QVERIFY(!panel->isVisible());
    wybierzSekcje(f, 5);  // section 6: library
    QVERIFY(panel->isVisible());
    // Page 5 gives hint 5 + 5 = 10. The panel came back because the page changed after the switch
    // was turned on.
    QCOMPARE(f.drobne()->biezacaPodpowiedz(), 10);

    // The switch is the notice entry 23 and is saved with the notices.
    QTest::mouseClick(panel->zamknij(), Qt::LeftButton);
    f.ZapiszUstawienia();
    PlikIni ini;
    QVERIFY(ini.wczytaj(f.kontekst().sciezkaUstawien()));
    // "Visible" keeps one character for each notice, counted from 0, while the array `komunikaty`
    // is indexed from 1, hence the - 1: entry 23 is the character at position 22.
    QCOMPARE(ini.czytaj(QStringLiteral("Messages"), QStringLiteral("Visible")).at(PRZELACZNIK_PODPOWIEDZI - 1),
             QLatin1Char('0'));
}

void TestDrobneOkna::podpowiedziPodstronWidocznejSekcji() {
    test::TestHome dom;
    Tf_main f(dom.katalog());
    // The four controls must exist before przygotujGlowneOkno is called below. Their page counts
    // cover the highest index used: index 4 in PageControl1 needs five sub-pages.
    QTabWidget* pc1 = dodajPodstrony(f, 0, QStringLiteral("PageControl1"), 5);
    QTabWidget* pc2 = dodajPodstrony(f, 7, QStringLiteral("PageControl2"), 4);
    QTabWidget* pc3 = dodajPodstrony(f, 14, QStringLiteral("PageControl3"), 4);
    QTabWidget* pc4 = dodajPodstrony(f, 19, QStringLiteral("PageControl4"), 2);
    f.resize(1000, 700);
    f.show();
    f.drobne()->przygotujGlowneOkno();  // as at start-up, once the section pages exist
    TPanelPodpowiedzi* panel = f.drobne()->panelPodpowiedzi();

    // Going to another section first makes the return to section 1 a real change of page.
    wybierzSekcje(f, 2);
    wybierzSekcje(f, 0);
    QCOMPARE(f.drobne()->biezacaPodpowiedz(), 1);
    pc1->setCurrentIndex(4);  // "Polska Klasyfikacja Działalności"
    QCOMPARE(f.drobne()->biezacaPodpowiedz(), 5);
    pc1->setCurrentIndex(1);  // "Dane podstawowe": hint 2 is empty
    QVERIFY(!panel->isVisible());

    wybierzSekcje(f, 7);
    pc2->setCurrentIndex(3);  // citations
    // Control 2 starts at hint 12, so sub-page 3 gives 15.
    QCOMPARE(f.drobne()->biezacaPodpowiedz(), 15);
    QVERIFY(panel->isVisible());

    // A sub-page control of a section that is not shown does not touch the panel.
    pc3->setCurrentIndex(1);
    QCOMPARE(f.drobne()->biezacaPodpowiedz(), 15);

    wybierzSekcje(f, 14);  // section 15 opens on "Patenty"; the page's hint 22 is empty
    // Sub-page 1 was chosen above while the section was hidden, yet entering the section goes back
    // to its first sub-page. The hint is then 22 + 0 = 22, which is empty.
    QCOMPARE(pc3->currentWidget()->objectName(), QStringLiteral("t151"));
    QVERIFY(!panel->isVisible());
    pc3->setCurrentIndex(1);
    // Sub-page 1 gives 22 + 1 = 23 and sub-page 2 gives 24; both have a text.
    QCOMPARE(f.drobne()->biezacaPodpowiedz(), 23);
    pc3->setCurrentIndex(2);
    QCOMPARE(f.drobne()->biezacaPodpowiedz(), 24);

    wybierzSekcje(f, 19);
    pc4->setCurrentIndex(1);
    // Control 4 has no hints, so the panel stays hidden on its sub-pages too.
    QVERIFY(!panel->isVisible());
}

void TestDrobneOkna::podpowiedzWOknieEdycji() {
    test::TestHome dom;
    Tf_main f(dom.katalog());
    f.resize(1000, 700);
    f.show();
    wybierzSekcje(f, 16);  // section 17: R&D expenditure
    TPanelPodpowiedzi* panel = f.drobne()->panelPodpowiedzi();
    QCOMPARE(f.drobne()->biezacaPodpowiedz(), 27);
    Tf_edit* e = f.drobne()->edit();
    // The window starts out editable and with another text, so the checks below can pass only if
    // the double click changes both.
    e->ustawTylkoDoOdczytu(false);
    e->editor()->setPlainText(QStringLiteral("wcześniejszy tekst"));

    // The edit window is modal; its state is read once its own event loop runs, then it is closed.
    bool sprawdzone = false;
    // The timer must be set before the double click, because that call does not return while the
    // modal window is open. QVERIFY in a lambda leaves only the lambda, so `sprawdzone` becomes
    // true just when the checks before it have passed.
    QTimer::singleShot(0, e, [&] {
        QVERIFY(e->isVisible());
        QVERIFY(e->editor()->isReadOnly());
        QVERIFY(!e->panelPrzyciskow()->isVisible());
        QCOMPARE(e->editor()->palette().color(QPalette::Base), KOLOR_PODPOWIEDZI);
        QCOMPARE(e->tytul()->text(), QStringLiteral("Podpowiedzi i wyjaśnienia"));
        QCOMPARE(e->editor()->toPlainText(), liniePodpowiedzi(27).join(QLatin1Char('\n')));
        sprawdzone = true;
        // Closing the window ends its event loop and lets the double click below return.
        e->reject();
    });
    // The click goes to the viewport, the child widget in which a scrolling text field receives
    // its mouse events.
    QTest::mouseDClick(panel->memo()->viewport(), Qt::LeftButton);
    QVERIFY(sprawdzone);
    // Afterwards the window is ready for editing again.
    QVERIFY(!e->editor()->isReadOnly());
    QCOMPARE(e->editor()->palette().color(QPalette::Base), QColor(Qt::white));
    // isVisible() is false for a child of a hidden window, so the window is shown before its
    // button panel is checked.
    e->show();
    QVERIFY(e->panelPrzyciskow()->isVisible());
    e->hide();
}

void TestDrobneOkna::menuUstawienIPomocy() {
    test::TestHome dom;
    Tf_main f(dom.katalog());
    QMenu* ustawienia = f.menuBar()->findChild<QMenu*>(QStringLiteral("mUstawienia"));
    QVERIFY(ustawienia);
    QStringList teksty;
    for (QAction* a : ustawienia->actions()) teksty << a->text();
    // The captions are compared with their "&" marks and in order, so a changed shortcut letter or
    // a moved item fails as well.
    QCOMPARE(teksty,
             QStringList({"&Czcionka", "&Przywróć wszystkie komunikaty programu", "Pokazuj podpowiedzi i &wyjaśnienia"}));
    QMenu* pomoc = f.menuBar()->findChild<QMenu*>(QStringLiteral("mPomoc"));
    QVERIFY(pomoc);
    teksty.clear();
    for (QAction* a : pomoc->actions()) teksty << a->text();
    // Only the first two items are fixed; others may follow them.
    QCOMPARE(teksty.mid(0, 2), QStringList({"&Pomoc do programu", "&O programie"}));
    // "Koniec" stays the last item of the bar, after "Pomoc".
    const QList<QAction*> pasek = f.menuBar()->actions();
    QCOMPARE(pasek.last()->text(), QStringLiteral("&Koniec"));
    // "Koniec" is last, so "Pomoc" must be at size - 2.
    QCOMPARE(pasek.at(pasek.size() - 2)->menu(), pomoc);
}

void TestDrobneOkna::zmianaCzcionkiUkladaOknoGlowne() {
    test::TestHome dom;
    Tf_main f(dom.katalog());
    // A section page with a masked amount and a button, as the section pages have them.
    // They sit in a row of their own below what the page already holds.
    QWidget* t2 = f.strony()->widget(2);
    auto* rzad = new QWidget(t2);
    (t2->layout() ? t2->layout() : new QVBoxLayout(t2))->addWidget(rzad);
    auto* l = new QHBoxLayout(rzad);
    auto* me = new QLineEdit(rzad);
    me->setObjectName(QStringLiteral("me311"));
    auto* bb = new QPushButton(QStringLiteral("wpisz/zmień dane"), rzad);
    bb->setObjectName(QStringLiteral("bb32"));
    auto* stale = new QLabel(QStringLiteral("bez zmian"), rzad);
    QFont wlasna(QStringLiteral("DejaVu Serif"));
    // 7 points differs from both sizes set below, 9 and 16, so a change by either pass would show.
    wlasna.setPointSize(7);
    stale->setFont(wlasna);
    stale->setProperty("tag", -1);
    l->addWidget(me);
    l->addWidget(bb);
    l->addWidget(stale);
    // The stretch takes the spare width of the row. Without it the layout could widen the
    // controls, and the widths checked below would no longer be the computed ones.
    l->addStretch(1);
    f.resize(1000, 700);
    f.show();
    wybierzSekcje(f, 2);

    // A first pass at 9 points gives a width to compare with. Events are processed before
    // measuring, because layouts place their widgets only when the event loop runs.
    f.kontekst().czcionkaRozmiar = 9;
    f.drobne()->przygotujGlowneOkno();
    QApplication::processEvents();
    QCOMPARE(me->font().pointSize(), 9);
    const int szer9 = me->width();
    // The width comes from a rule for masked fields, not from the text, since the field is still
    // empty here.
    QCOMPARE(szer9, szerokoscPolaMaski(me));

    // What follows "zastosuj" in the font window.
    f.kontekst().czcionkaRozmiar = 16;
    f.drobne()->zastosujCzcionke();
    QApplication::processEvents();
    QCOMPARE(f.strony()->currentIndex(), 2);  // back on the page it showed
    QVERIFY(f.drobne()->panelPodpowiedzi()->isVisible());
    QCOMPARE(me->font().pointSize(), 16);
    QCOMPARE(f.comboSekcji()->font().pointSize(), 16);
    QCOMPARE(f.drobne()->panelPodpowiedzi()->memo()->font().pointSize(), 16);
    QCOMPARE(me->width(), szerokoscPolaMaski(me));
    // Both widths were compared with the same function, so this also proves that the result
    // depends on the font.
    QVERIFY(me->width() > szer9);
    // The widest amount fits inside the edit.
    me->setText(QStringLiteral("999999999,99"));
    QStyleOptionFrame opt;
    // initFrom copies the field's rectangle and state to the option, and the style then gives the
    // part inside the frame where text is drawn. The amount is measured against that part, not
    // against the full width.
    opt.initFrom(me);
    const QRect tekst = me->style()->subElementRect(QStyle::SE_LineEditContents, &opt, me);
    QVERIFY2(
        QFontMetrics(me->font()).horizontalAdvance(me->text()) <= tekst.width(),
        qPrintable(
            QStringLiteral("%1 > %2").arg(QFontMetrics(me->font()).horizontalAdvance(me->text())).arg(tekst.width())));
    // Button: caption width + 16 by text height + 8.
    const QFontMetrics fm(bb->font());
    // The caption is measured in the font that the button has now, so a caption 120 pixels wide
    // gives a button of 136.
    QCOMPARE(bb->width(), fm.horizontalAdvance(bb->text()) + 16);
    QCOMPARE(bb->height(), fm.height() + 8);
    QVERIFY(bb->geometry().left() >= me->geometry().right());  // laid out side by side, not overlapping
    // A control with tag -1 keeps its own font.
    QCOMPARE(stale->font().pointSize(), 7);
    QCOMPARE(stale->font().family(), QStringLiteral("DejaVu Serif"));
}

// Checks the size rules on a plain window with one control of each kind. UstawCzcionke sets the
// font first and UlozKontrolki then works out the sizes from it. With a text height of 22, for
// example, list rows are 25, grid rows 32, the memo is at least 28 high, the combo box at least 31
// and the radio button at least 32.
void TestDrobneOkna::regulyRozmiarow() {
    QWidget okno;
    auto* l = new QVBoxLayout(&okno);
    auto* lista = new QListWidget(&okno);
    lista->addItems({"a", "b", "c"});
    auto* combo = new QComboBox(&okno);
    combo->addItems({"x", "y"});
    auto* radio = new QRadioButton(QStringLiteral("2007"), &okno);
    auto* memo = new QPlainTextEdit(&okno);
    auto* siatka = new SiatkaZDopasowaniem(3, 2, &okno);
    auto* siatkaPR = new TStringGridPR2(&okno);
    siatkaPR->setColCount(2);
    siatkaPR->setCell(0, 0, QStringLiteral("Tytuł"));
    siatkaPR->setCell(1, 0, QStringLiteral("Rok"));
    l->addWidget(siatkaPR);
    QStringList kolejnosc;
    auto* zewnetrzny = new PanelZUkladem(&kolejnosc, &okno);
    zewnetrzny->setObjectName(QStringLiteral("zewnetrzny"));
    // Nested in the other panel, so that the order of the two handler calls can be checked.
    auto* wewnetrzny = new PanelZUkladem(&kolejnosc, zewnetrzny);
    wewnetrzny->setObjectName(QStringLiteral("wewnetrzny"));
    l->addWidget(zewnetrzny);
    auto* gruby = new QPushButton(QStringLiteral("zapisz zmiany"), &okno);
    QFont fg = gruby->font();
    // Only the name and size of the font are to be replaced; the bold style set here must survive.
    fg.setBold(true);
    gruby->setFont(fg);
    // The type of the list is written out because the pointers have different types and could not
    // be deduced to one.
    for (QWidget* w : std::initializer_list<QWidget*>{lista, combo, radio, memo, siatka, gruby}) l->addWidget(w);
    QFont c(QStringLiteral("DejaVu Sans"));
    c.setPointSize(14);
    UstawCzcionke(&okno, c);
    UlozKontrolki(&okno);
    okno.show();
    QApplication::processEvents();
    const int th = wysokoscTekstu(c);
    QCOMPARE(lista->visualItemRect(lista->item(1)).height(), th + 3);
    // The row height for the drop-down list is read from a property on its view, so the list need
    // not be opened.
    QCOMPARE(combo->view()->property("wysokoscPozycji").toInt(), th + 3);
    QVERIFY(combo->height() >= th + 9);
    QVERIFY(radio->width() >= QFontMetrics(radio->font()).horizontalAdvance(radio->text()) + 32);
    QVERIFY(radio->height() >= th + 10);
    QCOMPARE(memo->minimumHeight(), th + 6);
    QCOMPARE(siatka->verticalHeader()->defaultSectionSize(), th + 10);
    QCOMPARE(siatka->wysokoscPrzyDopasowaniu, th + 10);              // fitted after the row height was set
    QCOMPARE(kolejnosc, QStringList({"wewnetrzny", "zewnetrzny"}));  // deepest first
    // Bold stays bold; the caption is measured in the button's own font.
    QVERIFY(gruby->font().bold());
    QCOMPARE(gruby->font().pointSize(), 14);
    QCOMPARE(gruby->width(), QFontMetrics(gruby->font()).horizontalAdvance(gruby->text()) + 16);
    // A list grid is fitted to the new font: its title row grows with the text height.
    const int wysokoscTytulow = siatkaPR->horizontalHeader()->height();
    QFont duza = c;
    duza.setPointSize(20);
    UstawCzcionke(&okno, duza);
    // Only UstawCzcionke is called this second time, so setting the font is enough to fit a list
    // grid; UlozKontrolki is not needed for it.
    QVERIFY(siatkaPR->horizontalHeader()->height() > wysokoscTytulow);
    QCOMPARE(siatkaPR->horizontalHeader()->height(), wysokoscTekstu(duza) + 8);
}

// Clicks in the two lists change only the edits. The context gets the new name and size when
// Button1 is pressed, while Button2 leaves it as it was. Each show fills the window again from the
// context, so a choice that was dropped does not come back.
void TestDrobneOkna::oknoCzcionki() {
    KontekstAplikacji k;
    k.czcionkaNazwa = QStringLiteral("Arial");
    k.czcionkaRozmiar = 12;
    Tf_setfont okno(&k);
    QCOMPARE(okno.windowTitle(), QStringLiteral("Wybierz czcionkę"));
    okno.show();
    auto* lb1 = okno.findChild<QListWidget*>(QStringLiteral("ListBox1"));
    auto* lb3 = okno.findChild<QListWidget*>(QStringLiteral("ListBox3"));
    auto* e1 = okno.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    auto* e3 = okno.findChild<QLineEdit*>(QStringLiteral("Edit3"));
    QVERIFY(lb1 && lb3 && e1 && e3);
    QVERIFY(e1->isReadOnly() && e3->isReadOnly());
    QCOMPARE(lb1->count(), QFontDatabase::families().size());
    QVERIFY(lb1->count() > 0);
    // The sizes run from 8 to 16 in steps of one, nine rows in all, so the row is the size less 8.
    QCOMPARE(lb3->count(), 9);
    QCOMPARE(lb3->item(0)->text(), QStringLiteral("8"));
    QCOMPARE(lb3->item(8)->text(), QStringLiteral("16"));
    QCOMPARE(e1->text(), QStringLiteral("Arial"));
    QCOMPARE(e3->text(), QStringLiteral("12"));
    // Size 12 is at row 12 - 8 = 4.
    QCOMPARE(lb3->currentRow(), 4);

    // The last family may lie below the visible part of the list, which is why kliknijPozycje
    // scrolls before it clicks.
    const QString rodzina = lb1->item(lb1->count() - 1)->text();
    kliknijPozycje(lb1, rodzina);
    kliknijPozycje(lb3, QStringLiteral("16"));
    QCOMPARE(e1->text(), rodzina);
    QCOMPARE(e3->text(), QStringLiteral("16"));
    // "wróć" changes nothing.
    QTest::mouseClick(okno.findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
    QCOMPARE(okno.result(), int(QDialog::Rejected));
    QCOMPARE(k.czcionkaRozmiar, 12);
    QCOMPARE(k.czcionkaNazwa, QStringLiteral("Arial"));

    okno.show();  // filled again from the context
    QCOMPARE(e3->text(), QStringLiteral("12"));
    kliknijPozycje(lb1, rodzina);
    kliknijPozycje(lb3, QStringLiteral("16"));
    QTest::mouseClick(okno.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    QCOMPARE(okno.result(), int(QDialog::Accepted));
    QCOMPARE(k.czcionkaRozmiar, 16);
    QCOMPARE(k.czcionkaNazwa, rodzina);

    // A stored size outside the list shows in the edit with nothing selected.
    k.czcionkaRozmiar = 20;
    okno.show();
    QCOMPARE(e3->text(), QStringLiteral("20"));
    // Size 20 would be row 12, but the last row is 8, so there is nothing to select.
    QCOMPARE(lb3->currentRow(), -1);
    okno.hide();
}

// Follows the state of a window from the context to the screen, back to the context, and through
// the ini file to a second context. The state is stored when the window is hidden, so each step
// hides the window before it reads the context.
void TestDrobneOkna::stanOknaEdycjiPrzezIni() {
    QTemporaryDir dir;
    const QString sciezka = dir.filePath(QStringLiteral("velmira.ini"));
    KontekstAplikacji k;
    // Height comes before width here: these values mean 500 wide and 300 high.
    k.okna[OKNO_EDIT] = {300, 500, 10, 20};
    {
        Tf_edit e(&k);
        // Maximized by default on its first show.
        e.show();
        QVERIFY(e.isMaximized());
        e.hide();
        QCOMPARE(k.okno_zmaksymalizowane[OKNO_EDIT], true);
        QVERIFY(!e.isMaximized());  // returned to the normal state when closed
        // The stored size is still the normal one. Saving the size of the maximized window would
        // leave the user nothing sensible to return to.
        QCOMPARE(k.okna[OKNO_EDIT].width, 500);
        QCOMPARE(k.okna[OKNO_EDIT].height, 300);

        // Shown again: maximized because of the flag; the user then makes it normal and smaller.
        e.show();
        QVERIFY(e.isMaximized());
        // The maximized state is left first, so that the new geometry is that of a normal window.
        // The events are then processed, because the window system may report state and size
        // later.
        e.setWindowState(Qt::WindowNoState);
        e.setGeometry(30, 40, 640, 480);
        QApplication::processEvents();
        e.hide();
        QCOMPARE(k.okno_zmaksymalizowane[OKNO_EDIT], false);
        QCOMPARE(k.okna[OKNO_EDIT].width, 640);
        QCOMPARE(k.okna[OKNO_EDIT].height, 480);
        PlikIni ini;
        ZapiszUstawienia(ini, k);
        QVERIFY(ini.zapisz(sciezka));
    }
    PlikIni ini;
    QVERIFY(ini.wczytaj(sciezka));
    QCOMPARE(ini.czytaj(QStringLiteral("f_edit"), QStringLiteral("State")), QStringLiteral("wsNormal"));
    // A new context, so the values compared below can come only from the file.
    KontekstAplikacji w;
    CzytajUstawienia(ini, w);
    QCOMPARE(w.okna[OKNO_EDIT].width, 640);
    QCOMPARE(w.okna[OKNO_EDIT].height, 480);
    QCOMPARE(w.okno_zmaksymalizowane[OKNO_EDIT], false);

    // A window kept maximized in the settings opens maximized; a normal one with its size.
    w.okno_zmaksymalizowane[OKNO_WYKAZY] = true;
    QWidget wykazy;
    // A plain QWidget is enough: the watching is attached from outside, and the index chooses the
    // entry of the context that belongs to the window.
    PilnujStanuOkna(&wykazy, &w, OKNO_WYKAZY);
    wykazy.show();
    QVERIFY(wykazy.isMaximized());
    wykazy.hide();
    QWidget laczenie;
    w.okna[OKNO_LACZENIE] = {350, 450, 5, 6};
    PilnujStanuOkna(&laczenie, &w, OKNO_LACZENIE);
    laczenie.show();
    QVERIFY(!laczenie.isMaximized());
    // {350, 450, ...} is height and then width, so the window opens 450 wide and 350 high.
    QCOMPARE(laczenie.size(), QSize(450, 350));
    laczenie.hide();
    QCOMPARE(w.okno_zmaksymalizowane[OKNO_LACZENIE], false);
    QCOMPARE(w.okna[OKNO_LACZENIE].width, 450);
}

void TestDrobneOkna::panelePrzezIni() {
    // The same window is built twice: one gives the heights, the other receives them. Panel13 sits
    // in a scroll area on a tab page, so the search for panels must pass through both kinds of
    // container.
    auto zbuduj = [](QWidget& okno) {
        auto* l = new QVBoxLayout(&okno);
        auto* strony = new QTabWidget(&okno);
        auto* strona = new QWidget(strony);
        auto* ls = new QVBoxLayout(strona);
        auto* p12 = new QFrame(strona);
        p12->setObjectName(QStringLiteral("Panel12"));
        auto* wewnatrz = new QFrame(p12);
        wewnatrz->setObjectName(QStringLiteral("Panel99"));  // inside a panel: not walked into
        auto* scroll = new QScrollArea(strona);
        // Made without a parent, because setWidget below hands it over to the scroll area, which
        // then owns it.
        auto* zawartosc = new QWidget;
        auto* lz = new QVBoxLayout(zawartosc);
        auto* p13 = new QFrame(zawartosc);
        p13->setObjectName(QStringLiteral("Panel13"));
        lz->addWidget(p13);
        scroll->setWidget(zawartosc);
        scroll->setWidgetResizable(true);
        ls->addWidget(p12);
        ls->addWidget(scroll);
        strony->addTab(strona, QStringLiteral("a"));
        l->addWidget(strony);
    };
    QWidget a;
    zbuduj(a);
    // A fixed height stops the layout from stretching the panel, so exactly 44 and 77 are saved.
    a.findChild<QWidget*>(QStringLiteral("Panel12"))->setFixedHeight(44);
    a.findChild<QWidget*>(QStringLiteral("Panel13"))->setFixedHeight(77);
    a.show();
    QApplication::processEvents();
    const QString panele = ZapiszPanele(&a);
    // Panel99 is not in the text: the search stops at a panel and does not look inside it.
    QCOMPARE(panele, QStringLiteral("p12=44;p13=77;"));

    QTemporaryDir dir;
    const QString sciezka = dir.filePath(QStringLiteral("velmira.ini"));
    KontekstAplikacji k;
    k.panele = panele + QStringLiteral("p500=10;");  // a panel the window no longer has
    const KontekstAplikacji w = test::rundaPrzezIni(k, sciezka);

    QWidget b;
    zbuduj(b);
    // The heights are set before the window is first shown. The unknown p500 is passed over
    // without an error.
    ZastosujPanele(&b, w.panele);
    b.show();
    QApplication::processEvents();
    QCOMPARE(b.findChild<QWidget*>(QStringLiteral("Panel12"))->height(), 44);
    QCOMPARE(b.findChild<QWidget*>(QStringLiteral("Panel13"))->height(), 77);
    // Saving again gives the text without p500, so an entry for a missing panel is not carried
    // along.
    QCOMPARE(ZapiszPanele(&b), panele);
}

void TestDrobneOkna::siatkaWersji_data() {
    QTest::addColumn<int>("ileObiektow");
    QTest::newRow("trzy") << 3;
    QTest::newRow("cztery") << 4;
}

void TestDrobneOkna::siatkaWersji() {
    QFETCH(int, ileObiektow);
    test::TestHome dom;
    QVERIFY(dom.ok());
    {
        PlikIni ini;
        // Written before the main window is built, so that the fixed rows have a help version to
        // show.
        ini.pisz(QStringLiteral("Pomoc"), QStringLiteral("Wersja"), QStringLiteral("1.2.3.4"));
        QVERIFY(ini.zapisz(dom.sciezka(QStringLiteral("velmira.ini"))));
    }
    Tf_main f(dom.katalog());
    QVERIFY(f.baza().otworz(dom.sciezkaBazy(), dom.sciezkaListy()));
    {
        QSqlQuery q(f.baza().ankieta());
        // The table is left with one row, so the database version shown in the grid is known. The
        // inner block ends the query before the database is closed.
        QVERIFY(q.exec(QStringLiteral("delete from wersja")));
        QVERIFY(q.exec(QStringLiteral("insert into wersja values ('3.0.0.1')")));
    }
    const QVector<WersjaObiektu> wszystkie = {
        {"pomoc", "1.2.3.4"}, {"lista_czasopism", "2.0.0.7"}, {"baza_danych", "3.0.0.1"}, {"program", "2.2.1.2"}};
    // The lambda keeps references to `wszystkie` and `ileObiektow`, so both must exist for as long
    // as it may be called. mid(0, 3) drops the program entry, which selects the fixed rows.
    f.drobne()->obiektyAktualizacji = [&] { return wszystkie.mid(0, ileObiektow); };
    f.drobne()->wypelnijWersje();
    QTableWidget* g = f.drobne()->about()->findChild<QTableWidget*>(QStringLiteral("StringGrid1"));
    QVERIFY(g);
    QCOMPARE(g->columnCount(), 2);
    auto wiersz = [g](int r) { return QStringList{g->item(r, 0)->text(), g->item(r, 1)->text()}; };
    QCOMPARE(g->rowCount(), 4);
    if (ileObiektow == 3) {
        QCOMPARE(wiersz(0), QStringList({"dane", "3.0.0.1"}));
        QCOMPARE(wiersz(1)[0], QStringLiteral("lista czasopism"));
        QCOMPARE(wiersz(1)[1], f.baza().wersjaListy());
        // Both sides of the comparison above could hold an empty default, so this makes sure that
        // a real version was read.
        QVERIFY(wiersz(1)[1] != QStringLiteral("0.0.0.0"));
        QCOMPARE(wiersz(2), QStringList({"pomoc", "1.2.3.4"}));
        QCOMPARE(wiersz(3), QStringList({"program", "2.2.1.2"}));
    } else {
        // Four objects are shown in reverse order, so "program", last in the list, is in the first
        // row.
        QCOMPARE(wiersz(0), QStringList({"program", "2.2.1.2"}));
        QCOMPARE(wiersz(1), QStringList({"baza danych", "3.0.0.1"}));
        QCOMPARE(wiersz(2), QStringList({"lista czasopism", "2.0.0.7"}));
        QCOMPARE(wiersz(3), QStringList({"pomoc", "1.2.3.4"}));
    }
    // Shown whole: every row visible, no column cut.
    Tf_about* about = f.drobne()->about();
    about->show();
    QApplication::processEvents();
    for (int r = 0; r < g->rowCount(); ++r)
        for (int c = 0; c < 2; ++c) {
            // The rectangle is in viewport coordinates, so being inside the viewport's own
            // rectangle means that no part of the cell needs scrolling.
            const QRect kom = g->visualRect(g->model()->index(r, c));
            QVERIFY(g->viewport()->rect().contains(kom));
            // 10 pixels are added to the text width as a margin; without them a text could fit by
            // its width and still be cut by the cell's padding.
            QVERIFY(QFontMetrics(g->font()).horizontalAdvance(g->item(r, c)->text()) + 10 <= kom.width());
        }
    QCOMPARE(about->windowTitle(), QStringLiteral("O programie ..."));
    // The support address is the edition's build setting.
    const QPlainTextEdit* wsparcie = about->findChild<QPlainTextEdit*>();
    QVERIFY(wsparcie);
    QVERIFY(wsparcie->toPlainText().startsWith(QStringLiteral("Pomoc techniczna dla użytkowników programu:\ne-mail: ")
                                               + QStringLiteral(VELMIRA_ADRES_WSPARCIA) + QStringLiteral("\n")));
    QVERIFY(about->windowFlags() & Qt::WindowStaysOnTopHint);
    // With no close button in the title bar, Button1 is the way to close the window that the test
    // uses next.
    QVERIFY(!(about->windowFlags() & Qt::WindowCloseButtonHint));
    QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    QVERIFY(!about->isVisible());
    // The databases are closed while the home folder that holds their files still exists, as `dom`
    // is destroyed after `f`.
    f.baza().zamknij();
}

void TestDrobneOkna::oknoEdycji() {
    KontekstAplikacji k;
    Tf_edit e(&k);
    QCOMPARE(e.windowTitle(), QStringLiteral("Edycja"));
    QVERIFY(e.findChild<QFrame*>(QStringLiteral("Panel185"))->findChild<QLabel*>(QStringLiteral("Label145")));
    // Read-only in the hint colour without buttons, as the hints panel opens it.
    e.ustawTylkoDoOdczytu(true, KOLOR_PODPOWIEDZI);
    e.przygotuj(QStringLiteral("Podpowiedzi i wyjaśnienia"), QStringLiteral("a\nb"));
    e.show();
    QVERIFY(e.editor()->isReadOnly());
    QVERIFY(!e.panelPrzyciskow()->isVisible());
    QCOMPARE(e.editor()->palette().color(QPalette::Base), KOLOR_PODPOWIEDZI);
    e.hide();
    // Back to editing: white, with the buttons.
    e.ustawTylkoDoOdczytu(false);
    e.przygotuj(QStringLiteral("Opis"), QStringLiteral("abc"));
    e.show();
    QVERIFY(!e.editor()->isReadOnly());
    QVERIFY(e.panelPrzyciskow()->isVisible());
    // Going back to editing must reset the colour as well, since one window serves both uses.
    QCOMPARE(e.editor()->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(e.tytul()->text(), QStringLiteral("Opis"));
    // Enter does not break the line; Ctrl+Enter does.
    e.editor()->moveCursor(QTextCursor::End);
    // The cursor is at the end of "abc", so a line break made by this key would show as "abc"
    // followed by a new line.
    QTest::keyClick(e.editor(), Qt::Key_Return);
    QCOMPARE(e.editor()->toPlainText(), QStringLiteral("abc"));
    QTest::keyClick(e.editor(), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(e.editor(), QStringLiteral("d"));
    // Ctrl+Enter adds the break and the key "d" follows it: "abc" becomes "abc", a new line and
    // "d".
    QCOMPARE(e.editor()->toPlainText(), QStringLiteral("abc\nd"));
    QTest::mouseClick(e.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    QCOMPARE(e.result(), int(QDialog::Accepted));
    QVERIFY(!e.isVisible());
    QCOMPARE(e.findChild<QPushButton*>(QStringLiteral("Button2"))->text(), QStringLiteral("pomiń zmiany"));
}

void TestDrobneOkna::menuPola_data() {
    QTest::addColumn<bool>("memo");
    QTest::newRow("edit") << false;
    QTest::newRow("memo") << true;
}

// Runs the same commands on a one-line and on a many-line field. The three functions below hide
// the differences between the two classes, so the steps are written once and both kinds must
// behave alike.
void TestDrobneOkna::menuPola() {
    QFETCH(bool, memo);
    QWidget okno;
    QWidget* pole = nullptr;
    std::function<QString()> tekst;
    std::function<void(int, int)> zaznacz;
    std::function<void(bool)> tylkoOdczyt;
    if (memo) {
        auto* m = new QPlainTextEdit(QStringLiteral("abcdef"), &okno);
        pole = m;
        tekst = [m] { return m->toPlainText(); };
        // The first setPosition drops the old selection and sets the anchor; the second moves only
        // the cursor. Start 1 and length 3 select "bcd" in "abcdef".
        zaznacz = [m](int od, int ile) {
            QTextCursor c = m->textCursor();
            c.setPosition(od);
            c.setPosition(od + ile, QTextCursor::KeepAnchor);
            m->setTextCursor(c);
        };
        tylkoOdczyt = [m](bool b) { m->setReadOnly(b); };
    } else {
        auto* e = new QLineEdit(QStringLiteral("abcdef"), &okno);
        pole = e;
        tekst = [e] { return e->text(); };
        zaznacz = [e](int od, int ile) { e->setSelection(od, ile); };
        tylkoOdczyt = [e](bool b) { e->setReadOnly(b); };
    }
    // Builds a new menu for each command, after the selection has been made, so the items can be
    // enabled to match it. An item that is disabled is left alone, as a user could not choose it,
    // and the text then stays as it was.
    auto komenda = [&](const QString& nazwa) {
        std::unique_ptr<QMenu> menu(utworzMenuPola(pole, &okno));
        QCOMPARE(menu->objectName(), QStringLiteral("PopupMenu1"));
        QStringList n;
        for (QAction* a : menu->actions()) n << a->text();
        QCOMPARE(n, QStringList({"Wytnij", "Kopiuj", "Wklej", "Usuń"}));
        for (QAction* a : menu->actions())
            if (a->text() == nazwa && a->isEnabled()) a->trigger();
    };
    QApplication::clipboard()->clear();
    zaznacz(1, 3);
    komenda(QStringLiteral("Kopiuj"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("bcd"));
    QCOMPARE(tekst(), QStringLiteral("abcdef"));
    zaznacz(0, 2);
    komenda(QStringLiteral("Wytnij"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("ab"));
    QCOMPARE(tekst(), QStringLiteral("cdef"));
    // A length of 0 only places the cursor, here at the end of "cdef", so "ab" is pasted after it.
    zaznacz(4, 0);
    komenda(QStringLiteral("Wklej"));
    QCOMPARE(tekst(), QStringLiteral("cdefab"));
    zaznacz(0, 1);
    komenda(QStringLiteral("Usuń"));
    QCOMPARE(tekst(), QStringLiteral("defab"));
    // Unlike "Wytnij", "Usuń" does not touch the clipboard, which still holds "ab" from the cut
    // above.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("ab"));
    // "Usuń" without a selection deletes nothing.
    zaznacz(2, 0);
    komenda(QStringLiteral("Usuń"));
    QCOMPARE(tekst(), QStringLiteral("defab"));
    // A read-only field can be copied from, not changed.
    tylkoOdczyt(true);
    zaznacz(0, 3);
    komenda(QStringLiteral("Wytnij"));
    komenda(QStringLiteral("Wklej"));
    komenda(QStringLiteral("Usuń"));
    QCOMPARE(tekst(), QStringLiteral("defab"));
    komenda(QStringLiteral("Kopiuj"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("def"));

    zainstalujMenuPolWszedzie(&okno);
    // Qt reports a right click through a signal under this policy instead of opening the field's
    // own menu, which lets the program show its menu.
    QCOMPARE(pole->contextMenuPolicy(), Qt::CustomContextMenu);
}

void TestDrobneOkna::pomocOtwieranaIZamykanaPrzyWyjsciu() {
    test::TestHome dom;
    QVERIFY(QDir().mkpath(dom.sciezka(QStringLiteral("pomoc"))));
    // The real help pages are copied to the home folder, because the viewer reads them from there.
    const QString zrodlo = QStringLiteral(VELMIRA_SOURCE_DIR "/data/pomoc/");
    for (const QString& n : QDir(zrodlo).entryList({QStringLiteral("*.html"), QStringLiteral("*.css")}, QDir::Files))
        QVERIFY(QFile::copy(zrodlo + n, dom.sciezka(QStringLiteral("pomoc/") + n)));
    Tf_main f(dom.katalog());
    // Answers the program's questions from a prepared list, so no message box waits for a user.
    OdpowiedziZeSkryptu odp;
    f.ustawOdpowiadajacego(&odp);
    f.show();
    akcja(f, "PomocDoProgramu")->trigger();
    Tf_pomoc* p = f.drobne()->pomoc();
    QVERIFY(p);
    QVERIFY(p->isVisible());
    // Without a parent the viewer is a window of its own, and closing the main window would not
    // hide it. The exit must close it explicitly, which is checked at the end.
    QVERIFY(!p->parentWidget());
    QCOMPARE(p->przegladarka()->source(), QUrl::fromLocalFile(dom.sciezka(QStringLiteral("pomoc/index.html"))));
    QVERIFY(p->przegladarka()->toPlainText().contains(QStringLiteral("Velmira jednostki")));
    QVERIFY(odp.zadane.isEmpty());

    // Exit: "Tak" to leaving, "Nie" to saving the data and to the copy; the viewer closes.
    f.kontekst().dane_zapisane = true;
    odp.dodaj(WYNIK_PIERWSZY);
    odp.dodaj(WYNIK_DRUGI);
    QVERIFY(f.close());
    QVERIFY(!p->isVisible());
    // The two answers were enough: no further question was asked on the way out.
    QCOMPARE(odp.brakOdpowiedzi, 0);
}

void TestDrobneOkna::pomocBrakPliku() {
    test::TestHome dom;
    Tf_main f(dom.katalog());
    OdpowiedziZeSkryptu odp;
    f.ustawOdpowiadajacego(&odp);
    akcja(f, "PomocDoProgramu")->trigger();
    QCOMPARE(odp.zadane.size(), 1);
    // The message must name the file that could not be found.
    QVERIFY(odp.zadane[0].tekst.contains(QStringLiteral("pomoc/index.html")));
    // The viewer may not have been created at all, so the pointer is tested before it is used.
    QVERIFY(!f.drobne()->pomoc() || !f.drobne()->pomoc()->isVisible());
}

void TestDrobneOkna::stronyPomocySpojne() {
    // Every page of the help is reachable from the index and every local link leads to a page.
    const QString katalog = QStringLiteral(VELMIRA_SOURCE_DIR "/data/pomoc/");
    const QStringList strony = QDir(katalog).entryList({QStringLiteral("*.html")}, QDir::Files);
    QVERIFY(strony.contains(QStringLiteral("index.html")));
    QVERIFY(strony.size() >= 6);
    // The first group takes the link up to a "#", the second the optional anchor. "a.html#b" gives
    // "a.html", and "#b" gives an empty first group.
    const QRegularExpression href(QStringLiteral("href=\"([^\"#]*)(#[^\"]*)?\""));
    QSet<QString> osiagalne;
    for (const QString& s : strony) {
        QFile f(katalog + s);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        QVERIFY2(html.contains(QStringLiteral("<title>")), qPrintable(s));
        for (auto it = href.globalMatch(html); it.hasNext();) {
            const QString cel = it.next().captured(1);
            // Links within the same page and links with a scheme, such as "mailto:", do not lead
            // to a local file and are passed over.
            if (cel.isEmpty() || cel.contains(QLatin1Char(':'))) continue;
            QVERIFY2(QFileInfo::exists(katalog + cel), qPrintable(s + QStringLiteral(" -> ") + cel));
            // Only links in the index itself count, so a page linked just from another page fails
            // the check below.
            if (s == QLatin1String("index.html")) osiagalne.insert(cel);
        }
    }
    for (const QString& s : strony)
        if (s != QLatin1String("index.html")) QVERIFY2(osiagalne.contains(s), qPrintable(s));
}

QTEST_MAIN(TestDrobneOkna)
#include "test_drobne_okna.moc"
