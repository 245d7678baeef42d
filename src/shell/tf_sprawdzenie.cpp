/*
 * Checks the stored survey from a menu action, lists the remarks found and takes the user from a
 * chosen remark to its place. sprawdz settles pending edits, runs the check and hands the remarks
 * to pokaz, which fills the tree; wybrano records the chosen index in m_wybrana and closes the
 * window, and sprawdz then passes that remark to przejdz. przejdz switches the section and either
 * focuses a field or presses the button that belongs to a list. The tree rows, the jump and the
 * printed report all work from the copy in m_uwagi.
 */
#include "shell/tf_sprawdzenie.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "lists/rodzaje_wykazow.h"
#include "lists/tf_wykazy.h"
#include "print/raport_sprawdzenia.h"
#include "print/tf_podglad.h"
#include "shell/strony_sekcji.h"
#include "shell/tf_main.h"
#include "shell/tprogressfrm.h"
#include "store/sekcje.h"

namespace velmira {

namespace {

// Remark rows keep their index into m_uwagi under this role. Group rows have no such value and
// would read as 0, a valid index, so biezaca rules them out by their missing parent before it
// reads the role.
constexpr int INDEKS_UWAGI = Qt::UserRole + 1;

// Shows every tab on the way from the main window down to `w`.
void pokazStroneZ(QWidget* w)
{
    QWidget* dziecko = w;
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget()) {
        if (auto* t = qobject_cast<QTabWidget*>(p)) {
            for (int i = 0; i < t->count(); ++i)
                if (t->widget(i) == dziecko || t->widget(i)->isAncestorOf(dziecko)) {
                    if (t->currentIndex() != i) t->setCurrentIndex(i);
                    break;
                }
        }
        dziecko = p;
    }
}

}  // namespace

Tf_sprawdzenie::Tf_sprawdzenie(Tf_main& f_main) : QDialog(&f_main), m_main(f_main)
{
    setObjectName(QStringLiteral("f_sprawdzenie"));
    setWindowTitle(QStringLiteral("Sprawdzenie ankiety"));
    resize(900, 520);
    auto* uklad = new QVBoxLayout(this);
    m_naglowek = new QLabel(this);
    m_naglowek->setObjectName(QStringLiteral("Label0"));
    m_naglowek->setWordWrap(true);
    QFont f = m_naglowek->font();
    f.setBold(true);
    m_naglowek->setFont(f);
    uklad->addWidget(m_naglowek);
    m_lista = new QTreeWidget(this);
    m_lista->setObjectName(QStringLiteral("lvUwagi"));
    m_lista->setHeaderLabels({QStringLiteral("Miejsce"), QStringLiteral("Wartość"), QStringLiteral("Komunikat")});
    m_lista->setUniformRowHeights(true);
    m_lista->setAlternatingRowColors(true);
    m_lista->header()->setStretchLastSection(true);
    uklad->addWidget(m_lista, 1);
    auto* przyciski = new QHBoxLayout;
    m_przejdz = new QPushButton(QStringLiteral("przejdź do miejsca błędu"), this);
    m_przejdz->setObjectName(QStringLiteral("Button1"));
    m_drukuj = new QPushButton(QStringLiteral("drukuj listę"), this);
    m_drukuj->setObjectName(QStringLiteral("Button2"));
    auto* zamknij = new QPushButton(QStringLiteral("zamknij"), this);
    zamknij->setObjectName(QStringLiteral("Button3"));
    // A button that is neither default nor auto-default ignores Enter, so the key reaches
    // keyPressEvent and acts on the current row, even while a button has the focus.
    for (QPushButton* b : {m_przejdz, m_drukuj, zamknij}) b->setAutoDefault(false);
    przyciski->addStretch();
    przyciski->addWidget(m_przejdz);
    przyciski->addWidget(m_drukuj);
    przyciski->addWidget(zamknij);
    przyciski->addStretch();
    uklad->addLayout(przyciski);

    // Needs the message object of the main window, which Tf_main's constructor creates before it
    // calls zbudujMenu.
    m_podglad = new Tf_podglad(&m_main.kontekst(), &m_main.komunikaty(), this);
    connect(m_przejdz, &QPushButton::clicked, this, &Tf_sprawdzenie::wybrano);
    connect(m_drukuj, &QPushButton::clicked, this, &Tf_sprawdzenie::drukuj);
    connect(zamknij, &QPushButton::clicked, this, &QDialog::reject);
    // The tree itself expands or collapses a group on a double click; calling wybrano for a group
    // row as well would toggle it back.
    connect(m_lista, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* i) {
        if (i && i->parent()) wybrano();
    });
    // sprawdz jumps only when this call returns QDialog::Accepted and wybrano has set m_wybrana,
    // so anything put in its place must keep both conditions.
    pokazOkno = [this] { return exec(); };
    pokazPodglad = [this] { m_podglad->exec(); };
}

void Tf_sprawdzenie::pokaz(const QVector<UwagaSprawdzenia>& uwagi)
{
    m_uwagi = uwagi;
    m_wybrana = -1;
    m_lista->clear();
    if (uwagi.isEmpty()) {
        m_naglowek->setText(QStringLiteral("Nie znaleziono błędów w ankiecie."));
        setWindowTitle(QStringLiteral("Sprawdzenie ankiety"));
    } else {
        m_naglowek->setText(QStringLiteral("Liczba znalezionych błędów: %1. Enter albo dwukrotne kliknięcie "
                                           "przenosi do miejsca błędu.")
                                .arg(uwagi.size()));
        setWindowTitle(QStringLiteral("Sprawdzenie ankiety - liczba błędów: %1").arg(uwagi.size()));
    }
    QTreeWidgetItem* pierwsza = nullptr;
    // Gathers neighbouring remarks with the same group name under one bold row, so the order of
    // the remarks decides the grouping. With groups A, A, B the first pass finds j = 2 and makes
    // "A (2)", the inner loop moves i to 2, and the next pass makes "B (1)". A name that came back
    // later would get a second row.
    for (int i = 0; i < uwagi.size();) {
        const QString grupa = uwagi[i].grupa();
        int j = i;
        while (j < uwagi.size() && uwagi[j].grupa() == grupa) ++j;
        auto* g = new QTreeWidgetItem(m_lista, {QStringLiteral("%1 (%2)").arg(grupa).arg(j - i)});
        g->setFirstColumnSpanned(true);
        QFont f = g->font(0);
        f.setBold(true);
        g->setFont(0, f);
        for (; i < j; ++i) {
            const UwagaSprawdzenia& u = uwagi[i];
            // Rows share one height, so line breaks in the message become spaces here; the tooltip
            // keeps the message as it was.
            auto* w = new QTreeWidgetItem(g, {u.miejsce(), u.wartosc, QString(u.komunikat).replace(u'\n', u' ')});
            w->setData(0, INDEKS_UWAGI, i);
            w->setToolTip(2, u.komunikat);
            if (!pierwsza) pierwsza = w;
        }
        g->setExpanded(true);
    }
    m_lista->resizeColumnToContents(0);
    // Long place names must not push the message out of view: contents 600 pixels wide give 420,
    // while 300 stays 300.
    m_lista->setColumnWidth(0, std::min(m_lista->columnWidth(0), 420));
    m_lista->setColumnWidth(1, 160);
    if (pierwsza) m_lista->setCurrentItem(pierwsza);
    m_przejdz->setEnabled(!uwagi.isEmpty());
    m_lista->setFocus();
}

const UwagaSprawdzenia* Tf_sprawdzenie::biezaca() const
{
    const QTreeWidgetItem* i = m_lista->currentItem();
    if (!i || !i->parent()) return nullptr;
    const int n = i->data(0, INDEKS_UWAGI).toInt();
    return n >= 0 && n < m_uwagi.size() ? &m_uwagi[n] : nullptr;
}

// Shared by the button, the double click and Enter. On a group row it only toggles the group and
// the window stays open; with no current row it does nothing.
void Tf_sprawdzenie::wybrano()
{
    QTreeWidgetItem* i = m_lista->currentItem();
    if (i && !i->parent()) {
        i->setExpanded(!i->isExpanded());
        return;
    }
    if (!biezaca()) return;
    m_wybrana = i->data(0, INDEKS_UWAGI).toInt();
    accept();
}

void Tf_sprawdzenie::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        wybrano();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Tf_sprawdzenie::sprawdz()
{
    // The check reads the database, so edits still pending on the page must be settled first; if
    // they are not, no check is run.
    if (!m_main.ZatwierdzZmiany()) return;
    WynikSprawdzeniaAnkiety w;
    {
        TProgressFrm* postep = m_main.progress();
        postep->rozpocznij(QStringLiteral("Sprawdzenie ankiety"), int(sekcje().size() + rodzajeWykazu().size()), 0);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        w = SprawdzAnkiete(m_main.baza(), m_main.kontekst(), [postep](int, int) {
            postep->krok(QStringLiteral("Sprawdzanie danych ankiety"));
        });
        postep->zakoncz();
        QApplication::restoreOverrideCursor();
    }
    if (!w.ok) {
        m_main.Komunikat(QStringLiteral("Nie można odczytać danych ankiety.\nSzczegóły: ") + w.blad, DALEJ, 0);
        return;
    }
    pokaz(w.uwagi);
    if (pokazOkno() != QDialog::Accepted || m_wybrana < 0 || m_wybrana >= m_uwagi.size()) return;
    przejdz(m_uwagi[m_wybrana]);
}

void Tf_sprawdzenie::przejdz(const UwagaSprawdzenia& u)
{
    // After exec() has returned the window is hidden already; this closes it when the jump is made
    // while it is still shown.
    if (isVisible()) accept();
    StronySekcji* strony = m_main.stronySekcji();
    QComboBox* combo = m_main.comboSekcji();
    if (!strony || !combo || !m_main.ZatwierdzZmiany()) return;
    // Sections count from 1 and combo items from 0, so section 5 is item 4. setCurrentIndex does
    // not emit activated, and the page changes in the handler of that signal, so it is emitted by
    // hand. A section already selected is not shown afresh, and an index outside the combo changes
    // nothing.
    const int indeks = u.sekcja - 1;
    if (indeks >= 0 && indeks < combo->count() && combo->currentIndex() != indeks) {
        combo->setCurrentIndex(indeks);
        Q_EMIT combo->activated(indeks);
    }
    if (!u.wykaz()) {
        QWidget* pole = strony->kontrolka(u.pole);
        if (!pole) return;
        pokazStroneZ(pole);
        // Fields take no focus in view mode: the page goes into edit mode, as its button
        // "wpisz/zmień dane" does, so that the value can be mended at once.
        if (!pole->isEnabled())
            if (StronySekcji::Strona* s = strony->strona(u.identyfikator); s && s->edycja && s->edycja->isEnabled())
                strony->TrybEdycji(s->edycja);
        pole->setFocus(Qt::OtherFocusReason);
        // Once the closed window has given the activation back, the main window would restore
        // the focus it had before: the field takes it again then.
        QPointer<QWidget> p(pole);
        QTimer::singleShot(0, pole, [p] {
            if (p) p->setFocus(Qt::OtherFocusReason);
        });
        return;
    }
    const OpisRodzajuWykazu* r = rodzajWykazu(u.rodzaj);
    if (!r) return;
    QPushButton* otworz = nullptr;
    if (r->wSekcji()) {
        if (StronySekcji::Strona* s = strony->strona(r->identyfikatorZapisu)) otworz = s->edycja;
    } else {
        otworz = strony->kontrolka<QPushButton>(QLatin1String(r->przycisk));
    }
    if (!otworz) return;
    pokazStroneZ(otworz);
    // Must be set before click(), which runs the connected handlers before it returns.
    if (auto* wykazy = m_main.findChild<Tf_wykazy*>(QStringLiteral("f_wykazy"))) wykazy->pozycjaDoZaznaczenia = u.komorki;
    otworz->click();
}

void Tf_sprawdzenie::drukuj()
{
    // The report takes the whole list, collapsed groups included, and can also be made when there
    // are no remarks.
    BudujRaportSprawdzenia(m_podglad->raport(), m_uwagi, m_main.kontekst().rok_sprawozdania,
                           m_main.kontekst().czcionkaNazwa);
    m_podglad->pokazRaport();
    if (pokazPodglad) pokazPodglad();
}

Tf_sprawdzenie* zbudujSprawdzenie(Tf_main& f_main)
{
    auto* okno = new Tf_sprawdzenie(f_main);
    QMenu* menu = f_main.menuBar()->findChild<QMenu*>(QStringLiteral("mOperacjeNaDanych"));
    // Without this menu the window is still returned, but it gets neither a menu item nor a
    // shortcut.
    if (!menu) return okno;
    // Right after the saves, before which it is offered; the items after it keep their order.
    auto* a = new QAction(QStringLiteral("Sprawdź &ankietę"), menu);
    a->setObjectName(QStringLiteral("SprawdzAnkiete"));
    const QList<QAction*> pozycje = menu->actions();
    QAction* przed = nullptr;
    // Finds the item that follows "ZapiszDaneJako". If that one is last or absent, przed stays
    // null and insertAction appends the new item at the end of the menu.
    for (qsizetype i = 0; i + 1 < pozycje.size(); ++i)
        if (pozycje[i]->objectName() == QLatin1String("ZapiszDaneJako")) przed = pozycje[i + 1];
    menu->insertAction(przed, a);
    // Ctrl with a letter only: Ctrl+Alt combinations are AltGr, which types Polish letters.
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    QObject::connect(a, &QAction::triggered, okno, &Tf_sprawdzenie::sprawdz);
    return okno;
}

}  // namespace velmira
