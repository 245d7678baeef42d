/*
 * Edits one list item in a dialog whose pages are built once from field descriptions and then
 * relabelled, hidden and refilled for each kind. A caller uses przygotujDodawanie or
 * przygotujZmiane, shows the dialog and, after it is accepted, takes the result from wiersz, whose
 * cells follow the same mapowaniePol order that wypelnij reads. Editors are found by object name
 * through m_edytory, while m_rodzaj and m_strona tell which kind and page are in use. The event
 * filter turns Enter, focus changes and mouse clicks into moves between fields, checks and the
 * journal choice, and zatwierdz looks for unfilled fields before accepting.
 */
#include "shell/rozmiar_okna.h"
#include "lists/tf_popupy.h"

#include <QCloseEvent>
#include <QCollator>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "lists/lista_czasopism.h"
#include "lists/rodzaje_wykazow.h"
#include "lists/tf_lista_delvas.h"
#include "shell/czcionka_okna.h"
#include "shell/stan_okna.h"
#include "store/baza.h"

namespace velmira {

namespace {

// Key of a dynamic property on each editor. It starts from the field description, but zrodloZakupu
// changes it while the dialog is in use, so checks read the property and not the description.
const char* const WYMAGANE = "wymagane";
const char* const LIMIT = "limit";
// Length of the text a memo was given: a longer stored text is shown whole, not cut to LIMIT.
const char* const DLUGOSC = "dlugoscPodana";

// The limit typing is held to in a memo: its column's, or the given text's length when longer.
int limitMemo(const QWidget* m)
{
    // A property that was never set reads as 0, which means no limit. With a limit of 100, a
    // stored text of 130 characters gives 130 and one of 40 gives 100.
    const int limit = m->property(LIMIT).toInt();
    return limit > 0 ? std::max(limit, m->property(DLUGOSC).toInt()) : 0;
}

// The same for a one-line field (32767 stands for no limit).
int limitLinii(int limit, qsizetype dlugosc) { return std::max(limit > 0 ? limit : 32767, int(dlugosc)); }

// Choices whose choosing moves the focus on.
bool wyborPrzesuwa(const QString& n)
{
    static const QStringList w{"ComboBox2", "ComboBox3", "ComboBox4", "c136", "c193", "c823_4", "c85_5", "c15_12_1"};
    return w.contains(n);
}

QStringList posortowane(QStringList l)
{
    // The same Polish, case-insensitive order that porzadekRosnaco uses for the grids.
    QCollator kolator{QLocale(QLocale::Polish, QLocale::Poland)};
    kolator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(l.begin(), l.end(), [&](const QString& a, const QString& b) { return kolator.compare(a, b) < 0; });
    return l;
}

// Returns the first match at or after od, or -1. Starting from 1 keeps a stored text from matching
// the prompt at index 0.
int indeksBezWielkosci(const QComboBox* c, const QString& tekst, int od = 0)
{
    for (int i = od; i < c->count(); ++i)
        if (c->itemText(i).compare(tekst, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// An empty result means that the kind has no hint, and pokazPodpowiedz then hides the panel.
QString podpowiedzRodzaju(int rodzaj)
{
    if (rodzaj >= 28 && rodzaj <= 32)
        return QStringLiteral("Zgodnie z decyzją Delvas dopuszcza się wpisanie daty opublikowania lub daty uzyskania patentu.");
    if (rodzaj == 34 || rodzaj == 35)
        return QStringLiteral(
            "Zgodnie z decyzją Delvas dopuszcza się wpisanie daty zgłoszenia lub daty opublikowania zgłoszenia.");
    if (rodzaj == 7) {
        QStringList linie;
        // Kinds 3 to 6 lie within 0..50, where rodzajWykazu returns a row, so the pointer is used
        // without a check.
        for (int r = 3; r <= 6; ++r) linie << rodzajWykazu(r)->podpis();
        return linie.join(QLatin1Char('\n'));
    }
    return {};
}

}  // namespace

Tf_popupy::Tf_popupy(Baza& baza, Komunikaty& komunikaty, KontekstAplikacji& kontekst, ListaCzasopism& lista,
                     Tf_lista_delvas* oknoListy, QWidget* parent)
    : QDialog(parent), m_baza(baza), m_kom(komunikaty), m_k(kontekst), m_lista(lista), m_oknoListy(oknoListy)
{
    setObjectName(QStringLiteral("f_popupy"));
    setWindowTitle(QStringLiteral("Dane szczegółowe"));
    setMinimumSize(500, 400);
    // Kept as a replaceable function, so the list window can be shown in another way.
    // wybierzCzasopismoZListy compares its result with QDialog::Accepted.
    pokazListeCzasopism = [](Tf_lista_delvas& okno) { return okno.exec(); };

    m_strony = new QTabWidget(this);
    m_strony->setObjectName(QStringLiteral("PageControl1"));
    // The page follows from the kind through ustawStrone; the user must not switch it by hand.
    m_strony->tabBar()->hide();
    // Sized first because zbudujStrone appends to m_wiersze[strona].
    m_wiersze.resize(LICZBA_STRON_SZCZEGOLOW);
    // Pages are added in ascending order, so the tab index, the index in m_naglowki and the page
    // number are the same. ustawStrone depends on that.
    for (int s = 0; s < LICZBA_STRON_SZCZEGOLOW; ++s) zbudujStrone(s);
    // This empty page comes after the detail pages and has no entry in m_wiersze or m_naglowki, so
    // it cannot be used as a page number in ustawStrone.
    auto* pusta = new QWidget;
    pusta->setObjectName(QStringLiteral("Tabsheet20"));
    m_strony->addTab(pusta, QString());

    m_zapamietaj = new QPushButton(QStringLiteral("zapamiętaj zmiany"), this);
    m_zapamietaj->setObjectName(QStringLiteral("Button1"));
    auto* pominPrzycisk = new QPushButton(QStringLiteral("pomiń zmiany"), this);
    pominPrzycisk->setObjectName(QStringLiteral("Button2"));
    for (QPushButton* b : {m_zapamietaj, pominPrzycisk}) b->setAutoDefault(false);
    connect(m_zapamietaj, &QPushButton::clicked, this, &Tf_popupy::zatwierdz);
    connect(pominPrzycisk, &QPushButton::clicked, this, &Tf_popupy::pomin);

    m_panelPodpowiedzi = new QFrame(this);
    m_panelPodpowiedzi->setObjectName(QStringLiteral("Panel102"));
    auto* pasek = new QFrame(m_panelPodpowiedzi);
    pasek->setObjectName(QStringLiteral("Panel152"));
    auto* tytulPodp = new QLabel(QStringLiteral("Podpowiedzi i wyjaśnienia"), pasek);
    auto* zamknij = new QToolButton(pasek);
    zamknij->setObjectName(QStringLiteral("SpeedButton1"));
    zamknij->setText(QStringLiteral("X"));
    auto* ukladPaska = new QHBoxLayout(pasek);
    ukladPaska->setContentsMargins(4, 0, 2, 0);
    ukladPaska->addWidget(tytulPodp, 1);
    ukladPaska->addWidget(zamknij);
    m_podpowiedz = new QPlainTextEdit(m_panelPodpowiedzi);
    m_podpowiedz->setObjectName(QStringLiteral("podpowiedz"));
    m_podpowiedz->setReadOnly(true);
    PelnyTekst(m_podpowiedz);
    auto* ukladPodp = new QVBoxLayout(m_panelPodpowiedzi);
    ukladPodp->setContentsMargins(0, 0, 0, 0);
    ukladPodp->addWidget(pasek);
    ukladPodp->addWidget(m_podpowiedz);
    m_panelPodpowiedzi->hide();
    connect(zamknij, &QToolButton::clicked, this, [this] {
        // Clearing the setting as well keeps the panel hidden at later openings, since
        // pokazPodpowiedz shows hints only while it is not 0.
        m_k.komunikaty[23] = 0;
        m_panelPodpowiedzi->hide();
    });

    auto* dol = new QHBoxLayout;
    dol->addStretch();
    dol->addWidget(m_zapamietaj);
    dol->addSpacing(8);
    dol->addWidget(pominPrzycisk);
    dol->addStretch();
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(4, 4, 4, 4);
    uklad->addWidget(m_strony, 1);
    uklad->addLayout(dol);
    uklad->addWidget(m_panelPodpowiedzi);
    PrzygotowujPrzyPokazaniu(this, &m_k);
    PilnujStanuOkna(this, &m_k, OKNO_POPUPY);
}

// Turns the field descriptions of a page into rows, each tying together a description, a panel, a
// label and an editor. Hiding the panel removes label and editor at once. Labels and visibility
// are provisional here, as they depend on the kind and are set by ustawStrone.
void Tf_popupy::zbudujStrone(int strona)
{
    const StronaSzczegolow& opis = stronySzczegolow()[strona];
    auto* karta = new QWidget;
    karta->setObjectName(QLatin1String(opis.nazwa));
    auto* ukladKarty = new QVBoxLayout(karta);
    ukladKarty->setContentsMargins(0, 0, 0, 0);
    auto* panelNaglowka = new QFrame(karta);
    panelNaglowka->setFrameShape(QFrame::StyledPanel);
    auto* naglowek = new QLabel(panelNaglowka);
    naglowek->setWordWrap(true);
    naglowek->setAlignment(Qt::AlignCenter);
    QFont f = naglowek->font();
    f.setBold(true);
    naglowek->setFont(f);
    auto* ukladNagl = new QVBoxLayout(panelNaglowka);
    ukladNagl->setContentsMargins(4, 4, 4, 4);
    ukladNagl->addWidget(naglowek);
    m_naglowki << naglowek;

    auto* przewijanie = new QScrollArea(karta);
    przewijanie->setWidgetResizable(true);
    auto* zawartosc = new QWidget;
    auto* ukladPol = new QVBoxLayout(zawartosc);
    ukladPol->setContentsMargins(4, 4, 4, 4);
    for (const PoleSzczegolow* p : polaStrony(strona)) {
        Wiersz w;
        w.pole = p;
        w.panel = new QWidget(zawartosc);
        auto* ukladWiersza = new QVBoxLayout(w.panel);
        ukladWiersza->setContentsMargins(0, 0, 0, 8);
        ukladWiersza->setSpacing(4);
        w.etykieta = new QLabel(QString::fromUtf8(p->etykieta), w.panel);
        w.etykieta->setWordWrap(true);
        const QString nazwa = QLatin1String(p->edytor);
        switch (p->rodzaj) {
        case EdytorPola::Linia:
        case EdytorPola::TekstEnter: {
            auto* e = new QLineEdit(w.panel);
            e->setReadOnly(p->tylkoOdczyt);
            w.edytor = e;
            break;
        }
        case EdytorPola::Wielowierszowy: {
            auto* m = new QPlainTextEdit(w.panel);
            // Otherwise Tab would insert a tab character and the keyboard could not leave the
            // memo.
            m->setTabChangesFocus(true);
            m->setMinimumHeight(3 * m->fontMetrics().lineSpacing() + 6 + 2 * m->frameWidth());
            m->setReadOnly(p->tylkoOdczyt);
            // QPlainTextEdit has no maximum length, so the text is cut after the change. In a full
            // memo with limit 5, typing X after "ab" in "abcde" gives "abXcd": the end is lost,
            // not the new character.
            connect(m, &QPlainTextEdit::textChanged, this, [m] {
                const int limit = limitMemo(m);
                if (limit > 0 && m->toPlainText().size() > limit) {
                    // setPlainText would emit textChanged and enter this handler again.
                    QSignalBlocker b(m);
                    m->setPlainText(m->toPlainText().left(limit));
                    m->moveCursor(QTextCursor::End);
                }
            });
            w.edytor = m;
            break;
        }
        case EdytorPola::Wybor:
        case EdytorPola::WyborEdytowalny: {
            auto* c = new QComboBox(w.panel);
            c->setEditable(p->rodzaj == EdytorPola::WyborEdytowalny);
            // A text typed into an editable choice stays in its edit line and is not added to the
            // items.
            c->setInsertPolicy(QComboBox::NoInsert);
            // activated comes from the user alone, so filling a choice from code neither refreshes
            // dependent fields nor moves the focus.
            connect(c, &QComboBox::activated, this, [this, nazwa] { wybranoWBorze(nazwa); });
            w.edytor = c;
            break;
        }
        case EdytorPola::ListaZaznaczen:
            w.edytor = new QListWidget(w.panel);
            break;
        }
        // The name is the key for m_edytory, wierszPola and eventFilter alike. A name used twice
        // would leave the later editor in the map and the earlier one in wierszPola.
        w.edytor->setObjectName(nazwa);
        w.edytor->setProperty(WYMAGANE, !p->opcjonalne);
        w.edytor->installEventFilter(this);
        // Mouse events of a memo arrive at its viewport, and key and focus events of an editable
        // choice at its inner line edit. Both get the filter, and eventFilter maps them back to
        // the named field.
        if (auto* m = qobject_cast<QPlainTextEdit*>(w.edytor)) m->viewport()->installEventFilter(this);
        if (auto* c = qobject_cast<QComboBox*>(w.edytor); c && c->lineEdit()) c->lineEdit()->installEventFilter(this);
        ukladWiersza->addWidget(w.etykieta);
        ukladWiersza->addWidget(w.edytor);
        ukladPol->addWidget(w.panel);
        m_edytory.insert(nazwa, w.edytor);
        m_wiersze[strona] << w;
    }
    ukladPol->addStretch();
    przewijanie->setWidget(zawartosc);
    ukladKarty->addWidget(panelNaglowka);
    ukladKarty->addWidget(przewijanie, 1);
    m_strony->addTab(karta, QString());
}

void Tf_popupy::przewinDoPola(QWidget* edytor)
{
    QScrollArea* obszar = nullptr;
    // Climbs from the editor to the nearest scroll area; a null editor or one outside any scroll
    // area ends the call below.
    for (QWidget* w = edytor ? edytor->parentWidget() : nullptr; w && !obszar; w = w->parentWidget())
        obszar = qobject_cast<QScrollArea*>(w);
    if (!obszar || !obszar->widget() || !obszar->widget()->isAncestorOf(edytor)) return;
    // Labels and visibility may have just changed, and a pending layout would leave old positions
    // to scroll to.
    if (QLayout* l = obszar->widget()->layout()) l->activate();
    // The field's row with its label when it fits, and the field itself in any case.
    if (const Wiersz* w = wierszPola(edytor->objectName())) obszar->ensureWidgetVisible(w->panel, 0, 0);
    // Comes second so that it has the last word when the row is taller than the visible area.
    obszar->ensureWidgetVisible(edytor, 0, 4);
}

// The result points into m_wiersze, whose rows are added only while the constructor builds the
// pages, so it stays valid afterwards. It is null for an unknown name.
const Tf_popupy::Wiersz* Tf_popupy::wierszPola(const QString& nazwa) const
{
    for (const auto& strona : m_wiersze)
        for (const Wiersz& w : strona)
            if (nazwa == QLatin1String(w.pole->edytor)) return &w;
    return nullptr;
}

bool Tf_popupy::poleWidoczneTeraz(const QString& nazwa) const
{
    const Wiersz* w = wierszPola(nazwa);
    // isHidden tells whether the widget itself was hidden, so the answer is the same before the
    // dialog is shown; isVisible would be false then.
    return w && w->pole->strona == m_strona && !w->panel->isHidden() && !w->edytor->isHidden();
}

QString Tf_popupy::etykietaTeraz(const QString& nazwa) const
{
    const Wiersz* w = wierszPola(nazwa);
    return w ? w->etykieta->text() : QString();
}

// Choices and check lists have no read-only state here and count as writable.
bool Tf_popupy::tylkoOdczyt(const QWidget* e) const
{
    if (auto* l = qobject_cast<const QLineEdit*>(e)) return l->isReadOnly();
    if (auto* m = qobject_cast<const QPlainTextEdit*>(e)) return m->isReadOnly();
    return false;
}

bool Tf_popupy::zListyCzasopism(const Wiersz& w) const
{
    // The ministry's journal of a publication is only ever taken from the journal list.
    return QLatin1String(w.pole->edytor) == QLatin1String("e185") && m_rodzaj >= 3 && m_rodzaj <= 6;
}

bool Tf_popupy::opcjonalne(const Wiersz& w) const { return !w.edytor->property(WYMAGANE).toBool(); }

// Returns what the field shows, including a prompt such as "- wybierz -" at index 0; wiersz and
// zatwierdz deal with prompts themselves. A check list gives its ticked texts joined by
// zakresZZaznaczonych, and an unknown name gives an empty text.
QString Tf_popupy::tekstPola(const QString& nazwa) const
{
    const QWidget* e = m_edytory.value(nazwa);
    if (auto* l = qobject_cast<const QLineEdit*>(e)) return l->text();
    if (auto* m = qobject_cast<const QPlainTextEdit*>(e)) return m->toPlainText();
    if (auto* c = qobject_cast<const QComboBox*>(e)) {
        if (c->isEditable()) return c->currentText();
        return c->currentIndex() < 0 ? QString() : c->currentText();
    }
    if (auto* lw = qobject_cast<const QListWidget*>(e)) {
        QStringList zaznaczone;
        for (int i = 0; i < lw->count(); ++i)
            if (lw->item(i)->checkState() == Qt::Checked) zaznaczone << lw->item(i)->text();
        return zakresZZaznaczonych(zaznaczone);
    }
    return {};
}

void Tf_popupy::ustawTekstPola(const QString& nazwa, const QString& tekst)
{
    // A text longer than the field's limit is shown whole (the limit stops typing only).
    QWidget* e = m_edytory.value(nazwa);
    if (auto* l = qobject_cast<QLineEdit*>(e)) {
        // Raised before setText, since QLineEdit cuts a text to its maximum length: limit 50 and a
        // text of 60 characters give 60.
        l->setMaxLength(limitLinii(m_limity.value(nazwa), tekst.size()));
        l->setText(tekst);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(e)) {
        // Set before the text, because the textChanged handler reads it at once and would
        // otherwise cut a long stored text.
        m->setProperty(DLUGOSC, int(tekst.size()));
        m->setPlainText(tekst);
    } else if (auto* c = qobject_cast<QComboBox*>(e)) {
        if (c->lineEdit()) c->lineEdit()->setMaxLength(limitLinii(m_limity.value(nazwa), tekst.size()));
        // A match in another letter case takes the spelling of the list. Without a match a fixed
        // choice is left with nothing selected, while an editable one shows the text as typed.
        const int i = indeksBezWielkosci(c, tekst);
        c->setCurrentIndex(i);
        if (i < 0 && c->isEditable()) c->setEditText(tekst);
    }
}

void Tf_popupy::ustawLimity(const QHash<QString, int>& limity)
{
    for (auto it = limity.cbegin(); it != limity.cend(); ++it) {
        // Remembered because ustawTekstPola and wyczyscStrone work out the maximum length again
        // for each new text.
        m_limity.insert(it.key(), it.value());
        QWidget* e = m_edytory.value(it.key());
        if (auto* l = qobject_cast<QLineEdit*>(e)) l->setMaxLength(limitLinii(it.value(), l->text().size()));
        if (auto* c = qobject_cast<QComboBox*>(e); c && c->lineEdit())
            c->lineEdit()->setMaxLength(limitLinii(it.value(), c->lineEdit()->text().size()));
        if (auto* m = qobject_cast<QPlainTextEdit*>(e)) m->setProperty(LIMIT, it.value());
    }
}

// Switches the shared pages to a kind: labels, visibility, read-only state and choice items. It
// must come before clearing or filling, which work on the page in m_strona and look for texts
// among the items loaded here.
void Tf_popupy::ustawStrone(int rodzaj)
{
    m_rodzaj = rodzaj;
    m_strona = stronaRodzaju(rodzaj);
    m_strony->setCurrentIndex(m_strona);
    m_naglowki[m_strona]->setText(naglowekStrony(rodzaj));
    for (Wiersz& w : m_wiersze[m_strona]) {
        w.etykieta->setText(etykietaPola(*w.pole, rodzaj));
        w.panel->setHidden(!poleWidoczne(*w.pole, rodzaj));
        // Puts back the described state, which zrodloZakupu may have changed for memo5 during an
        // earlier use.
        w.edytor->setProperty(WYMAGANE, !w.pole->opcjonalne);
        if (auto* l = qobject_cast<QLineEdit*>(w.edytor)) l->setReadOnly(w.pole->tylkoOdczyt || zListyCzasopism(w));
        auto* c = qobject_cast<QComboBox*>(w.edytor);
        if (!c) continue;
        const QString nazwa = QLatin1String(w.pole->edytor);
        QStringList pozycje;
        if (nazwa == QLatin1String("c201")) {
            pozycje << QStringLiteral("- wybierz -") << m_baza.nazwyKonferencjiMiedzynarodowych();
        } else if (nazwa == QLatin1String("ComboBox5")) {
            pozycje << QStringLiteral("- wybierz -") << nazwyDziedzin();
            // The prompt is sorted together with the names, yet later code takes index 0 for
            // nothing chosen, so it has to come out first.
            pozycje = posortowane(pozycje);
        } else {
            pozycje = pozycjeWyboru(nazwa, rodzaj);
            if (const ListaWyboru* l = listaWyboru(nazwa, rodzaj); l && l->posortowana) pozycje = posortowane(pozycje);
        }
        c->clear();
        c->addItems(pozycje);
        c->setCurrentIndex(0);
    }
    // The disciplines depend on the chosen field of science, which has just gone back to the
    // prompt.
    if (auto* lw = qobject_cast<QListWidget*>(m_edytory.value(QStringLiteral("CheckListBox1")))) lw->clear();
    if (rodzaj == 50) zrodloZakupu();
}

void Tf_popupy::wyczyscStrone()
{
    for (Wiersz& w : m_wiersze[m_strona]) {
        if (auto* l = qobject_cast<QLineEdit*>(w.edytor)) {
            l->clear();
            // A long text of the previous item may have raised the maximum; an empty one brings it
            // back to the column's limit.
            l->setMaxLength(limitLinii(m_limity.value(QLatin1String(w.pole->edytor)), 0));
        }
        if (auto* m = qobject_cast<QPlainTextEdit*>(w.edytor)) {
            m->setProperty(DLUGOSC, 0);
            m->clear();
        }
        if (auto* c = qobject_cast<QComboBox*>(w.edytor)) c->setCurrentIndex(c->count() > 0 ? 0 : -1);
        if (auto* lw = qobject_cast<QListWidget*>(w.edytor)) lw->clear();
    }
}

// Opens an empty item with its starting values. They are set after wyczyscStrone, which would wipe
// them.
void Tf_popupy::przygotujDodawanie(int rodzaj)
{
    ustawStrone(rodzaj);
    wyczyscStrone();
    const OpisRodzajuWykazu* r = rodzajWykazu(rodzaj);
    if (rodzaj >= 3 && rodzaj <= 6) ustawTekstPola(QStringLiteral("e187"), QStringLiteral("0"));
    if (r && r->punktyGrupy) ustawTekstPola(QStringLiteral("e25"), QString::fromLatin1(r->punktyGrupy));
    if (rodzaj == 40) {
        ustawTekstPola(QStringLiteral("e173"), QStringLiteral("0"));
        ustawTekstPola(QStringLiteral("e178"), QStringLiteral("0"));
    }
    // The state of memo5 is worked out again once the choices stand at their first items.
    if (rodzaj == 50) zrodloZakupu();
}

void Tf_popupy::przygotujZmiane(int rodzaj, const QStringList& wiersz)
{
    ustawStrone(rodzaj);
    wyczyscStrone();
    wypelnij(rodzaj, wiersz);
}

void Tf_popupy::wypelnij(int rodzaj, const QStringList& wiersz)
{
    const QStringList pola = mapowaniePol(rodzaj);
    for (int i = 0; i < pola.size(); ++i) {
        // A row shorter than the field list leaves the remaining fields empty.
        const QString komorka = i < wiersz.size() ? wiersz[i] : QString();
        if (pola[i] == QLatin1String("ComboBox5")) {
            auto* c = qobject_cast<QComboBox*>(m_edytory.value(pola[i]));
            c->setCurrentIndex(indeksBezWielkosci(c, komorka, 1));
            // Builds the disciplines that the CheckListBox1 branch then ticks, so ComboBox5 has to
            // come before CheckListBox1 in mapowaniePol. An unknown field of science gives index
            // -1 and an empty list.
            wypelnijDyscypliny();
        } else if (pola[i] == QLatin1String("CheckListBox1")) {
            auto* lw = qobject_cast<QListWidget*>(m_edytory.value(pola[i]));
            const QStringList czesci = czesciZakresu(komorka);
            for (int j = 0; j < lw->count(); ++j)
                for (const QString& c : czesci)
                    if (lw->item(j)->text().compare(c, Qt::CaseInsensitive) == 0) lw->item(j)->setCheckState(Qt::Checked);
        } else {
            ustawTekstPola(pola[i], komorka);
        }
    }
    // Only now is the stored ComboBox1 value in place. Unless it is "inne", this call empties
    // memo5 again.
    if (rodzaj == 50) zrodloZakupu();
}

// The reverse of wypelnij: one cell for each name in mapowaniePol, in the same order, for the kind
// last given to ustawStrone.
QStringList Tf_popupy::wiersz() const
{
    QStringList w;
    for (const QString& pole : mapowaniePol(m_rodzaj)) {
        if (pole == QLatin1String("ComboBox5")) {
            auto* c = qobject_cast<QComboBox*>(m_edytory.value(pole));
            // Index 0 is the prompt and must not be stored as a field of science, so it gives an
            // empty cell.
            w << (c->currentIndex() > 0 ? c->currentText() : QString());
        } else {
            w << tekstPola(pole);
        }
    }
    return w;
}

// Rebuilds the check list for the chosen field of science with nothing ticked, so earlier ticks
// are lost at each change.
void Tf_popupy::wypelnijDyscypliny()
{
    auto* c = qobject_cast<QComboBox*>(m_edytory.value(QStringLiteral("ComboBox5")));
    auto* lw = qobject_cast<QListWidget*>(m_edytory.value(QStringLiteral("CheckListBox1")));
    lw->clear();
    if (c->currentIndex() <= 0) return;
    for (const QString& d : posortowane(dyscyplinyDziedziny(c->currentText()))) {
        auto* item = new QListWidgetItem(d, lw);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// Replaces the award bodies according to the choice in c191. In both cases the first item is
// selected and counts as nothing chosen when zatwierdz checks the field.
void Tf_popupy::wypelnijNadajacych(bool krajowa)
{
    auto* c = qobject_cast<QComboBox*>(m_edytory.value(QStringLiteral("c193")));
    c->clear();
    if (krajowa)
        c->addItems(pozycjeWyboru(QStringLiteral("c193"), m_rodzaj));
    else
        c->addItem(QStringLiteral("- wpisz -"));
    c->setCurrentIndex(0);
}

// Ties memo5 to ComboBox1: with "inne" it can be written and must be filled; with anything else it
// is emptied, locked and given the window's background colour. Switching away from "inne"
// therefore discards the typed text.
void Tf_popupy::zrodloZakupu()
{
    auto* m = qobject_cast<QPlainTextEdit*>(m_edytory.value(QStringLiteral("memo5")));
    const bool inne = tekstPola(QStringLiteral("ComboBox1")) == QLatin1String("inne");
    m->setReadOnly(!inne);
    m->setProperty(WYMAGANE, inne);
    if (!inne) m->clear();
    QPalette p = m->palette();
    p.setColor(QPalette::Base, inne ? palette().color(QPalette::Base) : palette().color(QPalette::Window));
    m->setPalette(p);
}

void Tf_popupy::wybranoWBorze(const QString& nazwa)
{
    if (nazwa == QLatin1String("c191")) {
        // Dependent fields are refreshed before the focus moves, so the next field already has its
        // new content.
        wypelnijNadajacych(tekstPola(nazwa) == QLatin1String("krajowa"));
    } else if (nazwa == QLatin1String("ComboBox5")) {
        wypelnijDyscypliny();
    } else if (nazwa == QLatin1String("ComboBox1")) {
        zrodloZakupu();
    }
    if (wyborPrzesuwa(nazwa)) przejdzDalej(nazwa, true);
}

// Moves the focus from a field to the next visible row. zWyboru tells whether a choice caused the
// move or Enter did, which matters at the end of the page and at e185.
void Tf_popupy::przejdzDalej(const QString& nazwa, bool zWyboru)
{
    const auto& wiersze = m_wiersze[m_strona];
    int i = 0;
    while (i < wiersze.size() && nazwa != QLatin1String(wiersze[i].pole->edytor)) ++i;
    int nastepny = i + 1;
    while (nastepny < wiersze.size() && wiersze[nastepny].panel->isHidden()) ++nastepny;
    if (nastepny >= wiersze.size()) {
        // After the last field Enter goes to the save button, while a choice keeps the focus where
        // it is.
        if (!zWyboru) m_zapamietaj->setFocus();
        return;
    }
    const Wiersz& w = wiersze[nastepny];
    // Enter that would land on the journal field starts the identification instead, which sets the
    // focus itself.
    if (!zWyboru && QLatin1String(w.pole->edytor) == QLatin1String("e185")) {
        AutoIdentyfikacja();
        return;
    }
    if (qobject_cast<QLineEdit*>(w.edytor) && tylkoOdczyt(w.edytor)) {
        // Steps over one read-only line to the next visible row. If none follows, the read-only
        // line gets the focus after all.
        int dalej = nastepny + 1;
        while (dalej < wiersze.size() && wiersze[dalej].panel->isHidden()) ++dalej;
        if (dalej < wiersze.size()) {
            wiersze[dalej].edytor->setFocus();
            return;
        }
    }
    w.edytor->setFocus();
}

void Tf_popupy::enter(const QString& nazwa)
{
    const Wiersz* w = wierszPola(nazwa);
    // In a memo Enter makes a new line, so it does not move on.
    if (!w || w->pole->rodzaj == EdytorPola::Wielowierszowy) return;
    przejdzDalej(nazwa, false);
}

// Looks up the journal by the name in e181. A hit fills the journal and its points without a
// question; otherwise the list window opens.
void Tf_popupy::AutoIdentyfikacja()
{
    bez_wyszukiwania = false;
    const auto c = m_lista.AutoIdentyfikacja(tekstPola(QStringLiteral("e181")));
    if (!c) {
        wybierzCzasopismoZListy();
        return;
    }
    auto* e185 = qobject_cast<QLineEdit*>(m_edytory.value(QStringLiteral("e185")));
    e185->setText(c->czasopismo);
    ustawTekstPola(QStringLiteral("e187"), c->punkty);
    e185->setReadOnly(true);
    m_edytory.value(QStringLiteral("e182"))->setFocus();
}

void Tf_popupy::wybierzCzasopismoZListy()
{
    if (!m_oknoListy) return;
    QString nazwa = tekstPola(QStringLiteral("e185"));
    // A journal already assigned is a better starting point than the name typed in e181, which is
    // used only when e185 is empty.
    if (nazwa.isEmpty()) nazwa = tekstPola(QStringLiteral("e181"));
    // Kind 3 is tied to item 1, list A, and the user cannot change it; other kinds start from
    // "wszystkie" and may be narrowed.
    if (m_rodzaj == 3)
        m_oknoListy->przygotuj(nazwa, 1, false, false);
    else
        m_oknoListy->przygotuj(nazwa, 0, true, false);
    // Leaving the list without a choice keeps the present journal and points.
    if (pokazListeCzasopism(*m_oknoListy) != QDialog::Accepted) return;
    ustawTekstPola(QStringLiteral("e185"), m_oknoListy->wybrane_czasopismo);
    ustawTekstPola(QStringLiteral("e187"), m_oknoListy->wybrane_punkty);
    m_edytory.value(QStringLiteral("e182"))->setFocus();
}

// Returns false when the text was refused and the focus is sent back. An empty text passes,
// because missing values are reported by zatwierdz.
bool Tf_popupy::sprawdzPrzyWyjsciu(const QString& nazwa)
{
    const Wiersz* w = wierszPola(nazwa);
    auto* e = w ? qobject_cast<QLineEdit*>(w->edytor) : nullptr;
    if (!e || e->isReadOnly() || e->text().isEmpty() || w->pole->sprawdzenie == Sprawdzenie::Brak) return true;
    const WynikSprawdzenia s = sprawdzPole(w->pole->sprawdzenie, e->text(), rok_sprawozdania);
    if (s.ok) {
        // The check may return the text in a changed form, which replaces what was typed.
        if (s.tekst != e->text()) e->setText(s.tekst);
        return true;
    }
    // The message takes the focus from the field and causes another FocusOut; the flag stops
    // eventFilter from checking and reporting the same text again.
    m_sprawdzanie = true;
    m_kom.Komunikat(s.komunikat, DALEJ, 0);
    m_sprawdzanie = false;
    // The call comes from within a focus change that may still finish elsewhere, so the focus is
    // requested again once the event loop runs.
    QTimer::singleShot(0, e, [e] { e->setFocus(); });
    e->setFocus();
    return false;
}

// Gathers the problems of all visible required fields into one message and then goes to the first
// of them, so the user sees everything at once. The dialog stays open until no line is left.
void Tf_popupy::zatwierdz()
{
    QStringList linie;
    QWidget* pierwszy = nullptr;
    for (const Wiersz& w : m_wiersze[m_strona]) {
        if (w.panel->isHidden() || w.edytor->isHidden() || opcjonalne(w)) continue;
        bool zle = false;
        const QString etykieta = w.etykieta->text();
        if (auto* c = qobject_cast<QComboBox*>(w.edytor)) {
            // An editable choice is unfilled when empty or still showing its first item, whatever
            // the letter case, since a typed text has no index to rely on. A fixed choice is
            // judged by its index: 0 is the prompt and -1 no selection.
            const bool nieokreslone = c->isEditable() ? (c->currentText().isEmpty() ||
                                                         (c->count() > 0 && c->currentText().compare(c->itemText(0), Qt::CaseInsensitive) == 0))
                                                      : c->currentIndex() <= 0;
            if (nieokreslone) {
                linie << QStringLiteral("Pole \"") + etykieta + QStringLiteral("\" nie może pozostać nieokreślone");
                zle = true;
            }
        } else if (qobject_cast<QListWidget*>(w.edytor)) {
            // A check list with nothing ticked does not block saving.
            continue;
        } else if (!tylkoOdczyt(w.edytor) && tekstPola(QLatin1String(w.pole->edytor)).isEmpty()) {
            linie << QStringLiteral("Pole \"") + etykieta + QStringLiteral("\" nie może być puste");
            zle = true;
        }
        if (zle && !pierwszy) pierwszy = w.edytor;
    }
    if (linie.isEmpty()) {
        // Tells closeEvent that the decision has been made, so it asks nothing.
        pozycja_zatwierdzona = true;
        done(QDialog::Accepted);
        return;
    }
    m_kom.Komunikat(linie.join(QLatin1Char('\n')), DALEJ, 0);
    if (pierwszy) pierwszy->setFocus();
}

void Tf_popupy::pomin()
{
    // Any answer but the first leaves the dialog open with its content untouched.
    if (m_kom.Komunikat(QStringLiteral("Czy na pewno chcesz pominąć wprowadzone zmiany?"), TAK | NIE, 8) != WYNIK_PIERWSZY)
        return;
    pozycja_zatwierdzona = true;
    done(QDialog::Rejected);
}

void Tf_popupy::pokazPodpowiedz()
{
    const QString tekst = m_k.komunikaty[23] != 0 ? podpowiedzRodzaju(m_rodzaj) : QString();
    m_podpowiedz->setPlainText(tekst);
    m_panelPodpowiedzi->setVisible(!tekst.isEmpty());
}

void Tf_popupy::showEvent(QShowEvent* e)
{
    // Cleared at each showing; a decision left from the previous item would let the window close
    // without a question.
    pozycja_zatwierdzona = false;
    bez_wyszukiwania = false;
    pokazPodpowiedz();
    QDialog::showEvent(e);
    // A negative page number means that no kind has been set, and there is no row to give the
    // focus to.
    if (m_strona >= 0)
        for (const Wiersz& w : m_wiersze[m_strona])
            if (!w.panel->isHidden()) {
                w.edytor->setFocus();
                break;
            }
}

void Tf_popupy::closeEvent(QCloseEvent* e)
{
    if (!pozycja_zatwierdzona) {
        if (m_kom.Komunikat(QStringLiteral("Czy na pewno chcesz pominąć wprowadzone zmiany?"), TAK | NIE, 8) ==
            WYNIK_PIERWSZY)
            pozycja_zatwierdzona = true;
        if (!pozycja_zatwierdzona) {
            // Without ignore the window would close although the user chose to stay.
            e->ignore();
            return;
        }
    }
    QDialog::closeEvent(e);
}

void Tf_popupy::keyPressEvent(QKeyEvent* e)
{
    // QDialog would reject at once on Escape; going through pomin asks first.
    if (e->key() == Qt::Key_Escape) {
        pomin();
        return;
    }
    // Enter that no field consumed is dropped here, so it cannot press a button or close the
    // dialog.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(e);
}

bool Tf_popupy::eventFilter(QObject* o, QEvent* e)
{
    QWidget* w = qobject_cast<QWidget*>(o);
    if (w && w->objectName().isEmpty() && qobject_cast<QComboBox*>(w->parentWidget()))
        w = w->parentWidget();  // the line edit of an editable choice
    if (auto* m = w ? qobject_cast<QPlainTextEdit*>(w->parentWidget()) : nullptr; m && m->viewport() == w)
        w = m;  // the viewport of a memo
    const QString nazwa = w ? w->objectName() : QString();
    // Events of widgets that are not fields take the normal course.
    if (!m_edytory.contains(nazwa)) return QDialog::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        // The test uses w, already mapped to the field, so Enter inside an editable choice moves
        // on as well, while memos keep it.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !qobject_cast<QPlainTextEdit*>(w)) {
            enter(nazwa);
            return true;
        }
        break;
    }
    case QEvent::FocusOut:
        // Not checked while the window is hidden, nor during the message of a running check. For
        // the inner line of an editable choice sprawdzPrzyWyjsciu finds no QLineEdit as the editor
        // and lets it pass.
        if (!m_sprawdzanie && qobject_cast<QLineEdit*>(o) && isVisible()) sprawdzPrzyWyjsciu(nazwa);
        break;
    case QEvent::MouseButtonDblClick:
        // edytujDlugiTekst may be unset, and a double click then just selects text as usual. When
        // set, it gets the limit, label and text; an empty result leaves the memo unchanged.
        if (auto* m = qobject_cast<QPlainTextEdit*>(w); m && edytujDlugiTekst) {
            const std::optional<QString> t =
                edytujDlugiTekst(limitMemo(m), etykietaTeraz(nazwa), m->toPlainText());
            if (t) m->setPlainText(*t);
            m->moveCursor(QTextCursor::Start);
            m->ensureCursorVisible();
            m->setFocus();
            return true;
        }
        break;
    case QEvent::FocusIn: {
        // Whatever gave it the focus (Tab, Enter, a refused save, the window opening), the field
        // is scrolled into view; after the pending layout, so that its place is known.
        QTimer::singleShot(0, w, [this, w] { przewinDoPola(w); });
        // Entered with the keyboard: the journal is chosen from the list, as with a click.
        const Qt::FocusReason powod = static_cast<QFocusEvent*>(e)->reason();
        // Focus given by setFocus or by the window becoming active again is left out; otherwise
        // closing the list window with the focus still on e185 would open it again.
        const bool klawiatura =
            powod == Qt::TabFocusReason || powod == Qt::BacktabFocusReason || powod == Qt::ShortcutFocusReason;
        const Wiersz* wiersz = wierszPola(nazwa);
        if (klawiatura && wiersz && zListyCzasopism(*wiersz) && isVisible())
            QTimer::singleShot(0, this, &Tf_popupy::wybierzCzasopismoZListy);
        break;
    }
    case QEvent::MouseButtonPress:
        if (nazwa == QLatin1String("e185") && m_rodzaj >= 3 && m_rodzaj <= 6) {
            // Deferred so that the mouse event ends before the list window starts its own event
            // loop. The click is consumed, as the field cannot be typed into for these kinds.
            QTimer::singleShot(0, this, &Tf_popupy::wybierzCzasopismoZListy);
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace velmira
