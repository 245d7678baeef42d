/*
 * Builds the section pages inside the main window's tabs from the table behind sekcje(), then runs
 * their view and edit modes, loading, saving and list windows. Named controls are registered by
 * object name, and the loading, collecting and checking steps find them through that name. Tf_main
 * drives the object through three callbacks set in the constructor: a loading step, a question
 * about pending changes, and a notice that a section was shown. Data goes from the store through
 * wczytaj and pokaz into the controls, and back through zbierz and zapiszZmiany. The flag
 * zmiany_w_toku in the shared context says that an edit is open; TrybEdycji raises it, while
 * TrybPodgladu leaves it to its callers to lower.
 */
#include "shell/czcionka_okna.h"
#include "shell/strony_sekcji.h"

#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "lists/siatka_dane.h"
#include "lists/tstringgridpr2.h"
#include "shell/tf_main.h"
#include "shell/tytuly_sekcji.h"
#include "store/katalogi.h"
#include "store/kontrole_pol.h"

namespace velmira {

namespace {

// The same property also holds the sort column of a picker's tree and the tag of a list button
// that RodzajWykazu turns into a list kind. UstawEdycje reads it too: a plain container tagged 1
// is not walked into.
const char* const TAG = "tag";  // the tag of a control (save id on save/discard buttons)

// A null name or title in the section tables becomes an empty string, which zarejestruj then
// ignores as a name.
QString u8(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

// Pages with these ids have their grid edited in the list window, so saving or discarding them
// does not go through TrybPodgladu.
bool stronaSiatki(int id) { return id == 2 || id == 10 || id == 11 || id == 21 || id == 22; }

// Sections 3 and the first column of section 7 move along their row on Enter.
bool enterWWierszu(const QString& nazwa)
{
    // The fourth character must be 1 to 5, and the fifth decides: me312 gives true and Enter goes
    // to the right neighbour, while me314 gives false and Enter goes down to the next row.
    if (nazwa.size() == 5 && nazwa.startsWith(QLatin1String("me3")) && nazwa[3] >= u'1' && nazwa[3] <= u'5')
        return nazwa[4] != u'4';
    return nazwa == QLatin1String("me711") || nazwa == QLatin1String("me721") || nazwa == QLatin1String("me731");
}

int liczbaZNapisu(const QString& napis)
{
    // "liczba=12 -> wykaz": drop the first 7 characters, trim, cut at the first blank.
    QString t = napis.mid(7).trimmed();
    // toInt() accepts nothing but a number, so "12 -> wykaz" has to be cut to "12" first; uncut it
    // would count as 0. A caption without a number also gives 0.
    const qsizetype spacja = t.indexOf(u' ');
    if (spacja >= 0) t.truncate(spacja);
    return t.toInt();
}

// The caption is also the storage for the count: sumyWykazow reads the number back from it. Keep
// the seven characters before the number, the blank after it, and the "=" and "->" signs, or the
// totals go wrong.
QString napisWykazu(int liczba) { return QStringLiteral("liczba=%1 -> wykaz").arg(liczba); }

}  // namespace

StronySekcji::StronySekcji(Tf_main* okno) : QObject(okno), m_okno(okno)
{
    setObjectName(QStringLiteral("StronySekcji"));
    // The pages must exist before the callbacks are handed out, because the callbacks look up
    // pages and controls. They capture this; the object is a child of the window and is deleted
    // with it.
    zbuduj();
    okno->wczytajKrokSekcji = [this](int krok) { wczytajKrok(krok); };
    okno->zatwierdzZmianySekcji = [this] { return ZatwierdzZmiany(); };
    okno->pokazanoSekcje = [this](int i) { pokazanoSekcje(i); };
}

// ------------------------------------------------------------------ building

void StronySekcji::zarejestruj(QWidget* w)
{
    // Widgets without a name cannot be looked up later. insert() replaces an entry with the same
    // name, so control names have to be unique across the sections, not just within a page.
    if (!w->objectName().isEmpty()) m_kontrolki.insert(w->objectName(), w);
}

void StronySekcji::zbuduj()
{
    // For sections with sub-pages, several descriptions share one section page: the first creates
    // the inner tab widget and the following ones add their tabs to it.
    QTabWidget* tmain = m_okno->strony();
    QHash<QString, QTabWidget*> podstrony;
    for (const SekcjaOpis& opis : sekcje()) {
        QWidget* strona = tmain->findChild<QWidget*>(u8(opis.strona));
        // A description whose page the main window does not have is skipped, so strona() later
        // returns null for its id.
        if (!strona) continue;
        QWidget* rodzic = strona;
        if (opis.kontrolkaPodstron) {
            // pc refers to the slot in the hash, so assigning the new tab widget below also stores
            // it for the next sub-page. A slot just created holds null, which is what the test
            // relies on.
            QTabWidget*& pc = podstrony[u8(opis.kontrolkaPodstron)];
            if (!pc) {
                auto* v = new QVBoxLayout(strona);
                v->setContentsMargins(0, 0, 0, 0);
                pc = new QTabWidget(strona);
                pc->setObjectName(u8(opis.kontrolkaPodstron));
                v->addWidget(pc);
                zarejestruj(pc);
                // The lambda copies the pointer, not the reference to the hash slot, so it stays
                // usable after podstrony goes out of scope.
                connect(pc, &QTabWidget::currentChanged, this, [this, pc](int i) { zmianaPodstrony(pc, i); });
            }
            rodzic = new QWidget(pc);
            rodzic->setObjectName(u8(opis.podstrona));
            // Adding the first tab emits currentChanged(0) at once. The new page is not in
            // m_strony yet, so zmianaPodstrony finds no page for it and stops there.
            pc->addTab(rodzic, u8(opis.tytulPodstrony));
            zarejestruj(rodzic);
        }
        // The page has to be in the list before TrybPodgladu runs below, since that method finds
        // the page by looking for its button in m_strony.
        m_strony.append(zbudujStrone(opis, rodzic));
    }
    for (auto it = podstrony.begin(); it != podstrony.end(); ++it) m_poprzedniaPodstrona[it.value()] = 0;
    // Every page starts in view mode, also one that has never been shown.
    for (const Strona& s : m_strony)
        if (s.zapisz) TrybPodgladu(s.zapisz);
    // Done last, when the fields and buttons have their final parents; setTabOrder needs both
    // widgets in the same window.
    for (const Strona& s : m_strony) ustawKolejnoscTab(s);
}

void StronySekcji::ustawKolejnoscTab(const Strona& s)
{
    // Tab goes through the page's fields in their order, then on to the page's buttons (built
    // above the fields, so first in the chain until moved here).
    if (!s.zapisz) return;
    QWidget* ostatnie = nullptr;
    // A drop-down list's popup is a child of its box but a window of its own: not in the chain.
    for (QWidget* w : s.panelPol->findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->window() == s.zapisz->window()) ostatnie = w;
    // A page with nothing that Tab can reach keeps the order in which its widgets were created.
    if (!ostatnie) return;
    // The three calls form one chain: last field, save, edit, discard. Hidden buttons are passed
    // over by Tab, so view mode stops at the edit button and edit mode at the other two.
    QWidget::setTabOrder(ostatnie, s.zapisz);
    QWidget::setTabOrder(s.zapisz, s.edycja);
    QWidget::setTabOrder(s.edycja, s.pomin);
}

StronySekcji::Strona StronySekcji::zbudujStrone(const SekcjaOpis& opis, QWidget* rodzic)
{
    Strona s;
    // The page keeps the address of its description, so the table behind sekcje() has to stay in
    // place as long as this object lives.
    s.opis = &opis;
    s.strona = rodzic;
    auto* uklad = new QVBoxLayout(rodzic);
    uklad->setContentsMargins(4, 4, 4, 4);
    // Sub-pages take their own name here; several of them share one opis.strona, which would give
    // their panels equal names.
    const QString nazwaStrony = u8(opis.podstrona ? opis.podstrona : opis.strona);

    // Without an edit button in the description the page gets no button bar, and the methods that
    // switch modes test s.zapisz for null.
    if (opis.przyciskEdycji) {
        auto* panel = new QWidget(rodzic);
        panel->setObjectName(QStringLiteral("pp_") + nazwaStrony);
        auto* h = new QHBoxLayout(panel);
        h->setContentsMargins(0, 0, 0, 0);
        h->addStretch(1);
        // Pages where entries are picked or listed get the caption about adding and removing;
        // pages with typed fields get the one about entering data.
        const bool wybor = opis.rodzaj == RodzajSekcji::Katalog || opis.rodzaj == RodzajSekcji::Siatka;
        auto przycisk = [&](const char* nazwa, const QString& napis, int tag) {
            auto* b = new QPushButton(napis, panel);
            b->setObjectName(u8(nazwa));
            b->setProperty(TAG, tag);
            h->addWidget(b);
            zarejestruj(b);
            return b;
        };
        s.zapisz = przycisk(opis.przyciskZapisz, QStringLiteral("zapisz zmiany"), opis.identyfikator);
        s.edycja = przycisk(opis.przyciskEdycji,
                            wybor ? QStringLiteral("dodaj, usuń lub zmień") : QStringLiteral("wpisz/zmień dane"), 0);
        s.pomin = przycisk(opis.przyciskPomin, QStringLiteral("pomiń zmiany"), opis.identyfikator);
        h->addStretch(1);
        s.zapisz->hide();
        s.pomin->hide();
        // The handlers capture copies of the id and of the button pointer, because s is a local
        // that is returned by value.
        const int id = opis.identyfikator;
        QPushButton* edycja = s.edycja;
        connect(s.zapisz, &QPushButton::clicked, this, [this, id] { zapiszZmiany(id); });
        connect(s.pomin, &QPushButton::clicked, this, [this, id] { pominZmiany(id); });
        connect(s.edycja, &QPushButton::clicked, this, [this, edycja] { TrybEdycji(edycja); });
        uklad->addWidget(panel);
    }

    // Created without a parent: either setParent below or the scroll area's setWidget takes
    // ownership of it.
    auto* pola = new QWidget;
    pola->setObjectName(QStringLiteral("pola_") + nazwaStrony);
    s.panelPol = pola;
    // Grids and picker lists scroll by themselves and should fill the page; the other pages can be
    // taller than the window and need an outer scroll area.
    const bool bezPrzewijania = opis.rodzaj == RodzajSekcji::Siatka || opis.rodzaj == RodzajSekcji::Katalog;
    if (bezPrzewijania) {
        pola->setParent(rodzic);
        uklad->addWidget(pola, 1);
    } else {
        auto* przewijanie = new QScrollArea(rodzic);
        przewijanie->setObjectName(QStringLiteral("sb_") + nazwaStrony);
        // Makes the field panel follow the width of the page; otherwise it would keep its own size
        // and the column stretches would have no effect.
        przewijanie->setWidgetResizable(true);
        przewijanie->setFrameShape(QFrame::NoFrame);
        przewijanie->setFocusPolicy(Qt::NoFocus);  // not a stop of its own between the fields
        przewijanie->setWidget(pola);
        uklad->addWidget(przewijanie, 1);
    }

    // A picker page is described by its first field alone, so opis.pola must not be empty here.
    // The field grid below is not built for it.
    if (opis.rodzaj == RodzajSekcji::Katalog) {
        zbudujWybor(s, opis.pola.front());
        return s;
    }

    auto* siatkaUkladu = new QGridLayout(pola);
    siatkaUkladu->setContentsMargins(4, 4, 4, 4);
    siatkaUkladu->setHorizontalSpacing(8);
    constexpr int KOLUMNY = 5;  // label + four fields at most; one more column takes the room left over
    // Starts at -1 because the first field opens row 0. That field must not have ciagWiersza set,
    // or there would be no row to append it to.
    int wiersz = -1, kol = 0;
    bool rozciagliwy = false;
    bool szerokiePola = false;
    const auto polaOpisu = opis.pola;
    for (size_t i = 0; i < polaOpisu.size(); ++i) {
        const PoleSekcji& p = polaOpisu[i];
        if (!p.ciagWiersza) {
            ++wiersz;
            kol = 0;
            // s.wiersze gets one entry per described row and drives Enter and the first focus. A
            // memo uses two layout rows, so after one the index in s.wiersze is smaller than
            // wiersz.
            s.wiersze.append(QVector<QWidget*>{});
        }
        // Looks one field ahead: a row that goes on needs its first field in a single column, so
        // that the next ones fit beside it.
        const bool dalejCiag = i + 1 < polaOpisu.size() && polaOpisu[i + 1].ciagWiersza;
        if (p.edytor == Edytor::Tytul) {
            auto* l = new QLabel(u8(p.etykieta), pola);
            l->setWordWrap(true);
            if (p.nazwaEtykiety) l->setObjectName(u8(p.nazwaEtykiety));
            zarejestruj(l);
            // A title has three uses: a centred caption in the next column of a running row, a
            // plain label in column 0 when fields follow in the same row, or a bold heading across
            // the whole width.
            if (p.ciagWiersza) {
                l->setAlignment(Qt::AlignCenter);
                siatkaUkladu->addWidget(l, wiersz, ++kol);
            } else if (dalejCiag) {
                siatkaUkladu->addWidget(l, wiersz, 0);
            } else {
                QFont f = l->font();
                f.setBold(true);
                l->setFont(f);
                // Lets UstawCzcionke make a registered heading bold again after it has set the
                // normal weight for the window.
                l->setProperty("naglowek", true);
                siatkaUkladu->addWidget(l, wiersz, 0, 1, KOLUMNY + 1);
            }
            // A title adds no widget to s.wiersze, so a row with nothing but a heading stays empty
            // there and nastepnePole steps over it.
            continue;
        }
        QWidget* w = nullptr;
        switch (p.edytor) {
            case Edytor::Edit: {
                auto* e = new QLineEdit(pola);
                w = e;
                break;
            }
            case Edytor::MaskEdit: {
                auto* e = new QLineEdit(pola);
                // The mark keeps the field in one layout column here and gives it the fixed number
                // width in UstawCzcionke.
                e->setProperty("maska", true);
                e->setAlignment(Qt::AlignRight);
                w = e;
                break;
            }
            case Edytor::Licznik:
            case Edytor::Suma: {
                auto* e = new QLineEdit(pola);
                // Computed fields are filled by the program. Being read-only also keeps them out
                // of UstawEdycje, the first focus, Enter and the check on leaving a field.
                e->setReadOnly(true);
                e->setProperty("maska", true);
                e->setAlignment(Qt::AlignRight);
                e->setText(p.edytor == Edytor::Suma ? QString() : QStringLiteral("0"));
                w = e;
                break;
            }
            case Edytor::Memo: {
                auto* m = new QPlainTextEdit(pola);
                // Tab leaves the memo instead of typing a tab character, so the chain set in
                // ustawKolejnoscTab is not broken here.
                m->setTabChangesFocus(true);
                w = m;
                rozciagliwy = true;
                siatkaUkladu->setRowStretch(wiersz, 1);
                break;
            }
            case Edytor::Combo: {
                auto* c = new QComboBox(pola);
                c->addItems(elementyJakoTekst(p.elementy));
                // Starts with nothing chosen; zbierz turns index -1 into an empty string.
                c->setCurrentIndex(-1);
                c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
                w = c;
                break;
            }
            case Edytor::PrzyciskWykazu: {
                auto* b = new QPushButton(napisWykazu(0), pola);
                b->setProperty(TAG, p.tag);
                // The presence of this property marks a list button: UstawEdycje leaves it enabled
                // in view mode and otworzWykazRodzaju searches for it. The kind passed to the list
                // window comes from TAG.
                b->setProperty("rodzaj", p.rodzajWykazu);
                connect(b, &QPushButton::clicked, this, [this, b] { klikPrzyciskuWykazu(b); });
                w = b;
                break;
            }
            case Edytor::Siatka: {
                auto* g = new TStringGridPR2(pola);
                g->Tag = 1;
                const SiatkaSekcji* opisSiatki = opis.siatka;
                if (opisSiatki) {
                    g->setColCount(int(opisSiatki->kolumny.size()));
                    // The grid starts with the heading row and one blank row, the same minimum
                    // that pokaz restores when the stored list is empty.
                    WierszeSiatki w0 = {naglowkiSiatki(*opisSiatki), QStringList(int(opisSiatki->kolumny.size()))};
                    g->ustawWiersze(w0);
                }
                g->setSelectionBehavior(QAbstractItemView::SelectRows);
                connect(g->horizontalHeader(), &QHeaderView::sectionPressed, g,
                        [g](int kol) { g->sortujPoNaglowku(kol); });
                QPushButton* edycja = s.edycja;
                // Double-clicking does the same as the edit button, which for a grid page opens
                // the list window. The button may be missing, hence the test.
                connect(g, &QAbstractItemView::doubleClicked, this, [this, edycja] {
                    if (edycja) TrybEdycji(edycja);
                });
                s.siatka = g;
                w = g;
                rozciagliwy = true;
                siatkaUkladu->setRowStretch(wiersz, 1);
                break;
            }
            default: break;
        }
        // An editor kind without a case above leaves no widget; its row then has no entry for this
        // field.
        if (!w) continue;
        w->setObjectName(u8(p.pole));
        zarejestruj(w);
        // The order of appending is the order in which Enter moves, so the order of the fields in
        // the description matters.
        s.wiersze.last().append(w);
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) w->installEventFilter(this);
        if (p.pole && (QLatin1String(p.pole) == QLatin1String("c005") || QLatin1String(p.pole) == QLatin1String("c006") ||
                       QLatin1String(p.pole) == QLatin1String("c013"))) {
            // The cast is unchecked: these three names must be described as Edytor::Combo. The
            // signal activated comes from the user's choice, so filling the box in pokaz does not
            // move the focus.
            auto* c = static_cast<QComboBox*>(w);
            connect(c, qOverload<int>(&QComboBox::activated), this, [this, c] { nastepnePole(c); });
        }
        if (p.pole && QLatin1String(p.pole) == QLatin1String("c000")) {
            auto* c = static_cast<QComboBox*>(w);
            // The chosen year goes to the context at once, without waiting for a save. Setting the
            // box from code does not emit activated and so does not change rok_sprawozdania.
            connect(c, qOverload<int>(&QComboBox::activated), this,
                    [this, c] { m_okno->kontekst().rok_sprawozdania = c->currentText().toInt(); });
        }

        if (p.ciagWiersza) {
            // A labelled first field leaves kol at 1, so the following ones take columns 2, 3 and
            // 4. With the label in column 0 that is the limit of four fields, and column 5 stays
            // free for the spare width.
            siatkaUkladu->addWidget(w, wiersz, ++kol);
        } else if (p.etykieta) {
            auto* l = new QLabel(u8(p.etykieta), pola);
            l->setWordWrap(true);
            if (p.nazwaEtykiety) l->setObjectName(u8(p.nazwaEtykiety));
            zarejestruj(l);
            l->setBuddy(w);
            siatkaUkladu->addWidget(l, wiersz, 0);
            // Number fields, buttons and fields followed by others in the row keep to one column;
            // the rest may spread to the last field column.
            const bool waski = w->property("maska").toBool() || qobject_cast<QPushButton*>(w) || dalejCiag;
            if (qobject_cast<QPlainTextEdit*>(w)) {
                // A memo takes the row's whole width, its label above it.
                siatkaUkladu->removeWidget(l);
                siatkaUkladu->addWidget(l, wiersz, 0, 1, KOLUMNY + 1);
                // The editor case gave the stretch to this row when it was still the memo's. The
                // label is here now, so the stretch moves down one row with the memo.
                siatkaUkladu->setRowStretch(wiersz, 0);
                ++wiersz;
                siatkaUkladu->addWidget(w, wiersz, 0, 1, KOLUMNY + 1);
                siatkaUkladu->setRowStretch(wiersz, 1);
            } else if (waski) {
                siatkaUkladu->addWidget(w, wiersz, 1);
            } else if (qobject_cast<QComboBox*>(w)) {
                // A choice is as wide as its longest item (a year is four digits), next to its label.
                siatkaUkladu->addWidget(w, wiersz, 1, 1, KOLUMNY - 1, Qt::AlignLeft);
            } else {
                siatkaUkladu->addWidget(w, wiersz, 1, 1, KOLUMNY - 1);
                // Room for about thirty characters in the current font, so long text fields do not
                // shrink to nothing beside wide labels.
                w->setMinimumWidth(w->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 30);
                szerokiePola = true;
            }
            kol = 1;
        } else {
            // A field without a label, such as a grid, takes the whole width of the page.
            siatkaUkladu->addWidget(w, wiersz, 0, 1, KOLUMNY + 1);
        }
    }
    if (szerokiePola) {
        // With at least one wide field, labels and fields share the width 2 to 3, so both grow
        // with the window.
        siatkaUkladu->setColumnStretch(0, 2);
        siatkaUkladu->setColumnStretch(1, 3);
    } else {
        // Only narrow fields: labels at their own width, the fields right after them and the
        // room left over at the right, as on a paper form.
        siatkaUkladu->setColumnStretch(KOLUMNY, 1);
    }
    // With no memo or grid to take the spare height, an empty row below the last one takes it and
    // the fields stay together at the top.
    if (!rozciagliwy) siatkaUkladu->setRowStretch(wiersz + 1, 1);
    return s;
}

void StronySekcji::zbudujWybor(Strona& s, const PoleSekcji& p)
{
    // The picker's description is found by the name of its list of chosen entries, which must
    // equal the name of the page's field. Without a match the page stays empty.
    const WybieraczOpis* opis = nullptr;
    for (const WybieraczOpis& w : wybieraki())
        if (QLatin1String(w.wybrane) == QLatin1String(p.pole)) opis = &w;
    if (!opis) return;
    // Picker 103 has one fixed catalogue. The other pickers get two radio buttons for the
    // catalogue year and are refilled when it changes.
    const bool dyscypliny = opis->identyfikator == 103;
    QWidget* pola = s.panelPol;
    auto* g = new QGridLayout(pola);
    auto nazwij = [this](QWidget* w, const char* n) {
        w->setObjectName(u8(n));
        zarejestruj(w);
        return w;
    };
    int wiersz = 0;
    if (!dyscypliny) {
        auto* rb1 = new QRadioButton(QStringLiteral("2004"), pola);
        auto* rb2 = new QRadioButton(QStringLiteral("2007"), pola);
        nazwij(rb1, RADIO_PKD_2004);
        nazwij(rb2, RADIO_PKD_2007);
        // Has to agree with the year passed to wypelnijPKD at the end of this method.
        rb2->setChecked(true);
        auto* h = new QHBoxLayout;
        h->addWidget(rb1);
        h->addWidget(rb2);
        h->addStretch(1);
        g->addLayout(h, wiersz++, 0, 1, 3);
        // Connected to clicked, not toggled: wypelnijPKD itself sets the radio button, and
        // setChecked does not emit clicked, so it is not called again from within.
        connect(rb1, &QRadioButton::clicked, this, [this] { wypelnijPKD(2004); });
        connect(rb2, &QRadioButton::clicked, this, [this] { wypelnijPKD(2007); });
        s.wiersze.append(QVector<QWidget*>{rb1, rb2});
    }
    auto* etykieta = new QLabel(u8(opis->etykietaSzukania), pola);
    auto* szukane = new QLineEdit(pola);
    nazwij(szukane, opis->szukane);
    auto* znajdz = new QPushButton(QStringLiteral("znajdź"), pola);
    nazwij(znajdz, opis->szukaj);
    etykieta->setBuddy(szukane);
    auto* h = new QHBoxLayout;
    h->addWidget(etykieta);
    h->addWidget(szukane, 1);
    h->addWidget(znajdz);
    g->addLayout(h, wiersz++, 0, 1, 3);

    auto* lista = new QTreeWidget(pola);
    nazwij(lista, opis->lista);
    lista->setRootIsDecorated(false);
    lista->setColumnCount(2);
    lista->setHeaderLabels({u8(opis->naglowki[0]), u8(opis->naglowki[1])});
    // The tree carries its own sort column. It must be set before the first fill, since
    // wypelnijPKD and posortujElementy read it.
    lista->setProperty(TAG, opis->kolumnaSortowania);
    lista->setProperty("szerokoscKodu", opis->szerokoscKodu);
    lista->header()->setSectionsClickable(true);
    lista->header()->setStretchLastSection(true);
    auto* wybrane = new QListWidget(pola);
    nazwij(wybrane, opis->wybrane);
    // Several entries can be marked and removed in one go, while adding takes the current entry of
    // the tree.
    wybrane->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* dodaj = new QPushButton(QStringLiteral("dodaj >>"), pola);
    auto* usun = new QPushButton(QStringLiteral("<< usuń"), pola);
    nazwij(dodaj, opis->dodaj);
    nazwij(usun, opis->usun);
    auto* srodek = new QVBoxLayout;
    srodek->addStretch(1);
    srodek->addWidget(dodaj);
    srodek->addWidget(usun);
    srodek->addStretch(1);
    g->addWidget(lista, wiersz, 0);
    g->addLayout(srodek, wiersz, 1);
    g->addWidget(wybrane, wiersz, 2);
    g->setColumnStretch(0, 3);
    g->setColumnStretch(2, 2);
    g->setRowStretch(wiersz, 1);
    // UstawFokus walks these rows too, so the order decides where the focus lands in edit mode:
    // the first radio button if there is one, otherwise the search text.
    s.wiersze.append(QVector<QWidget*>{szukane, znajdz});
    s.wiersze.append(QVector<QWidget*>{lista, dodaj, usun, wybrane});

    // Copied into a QString so that the handlers do not need the picker's description later.
    const QString nieZnaleziono = u8(opis->nieZnaleziono);
    connect(dodaj, &QPushButton::clicked, this, [this, lista, wybrane] { dodajWybrany(lista, wybrane); });
    connect(lista, &QTreeWidget::itemDoubleClicked, this, [this, lista, wybrane] { dodajWybrany(lista, wybrane); });
    connect(usun, &QPushButton::clicked, this, [wybrane] { usunWybrane(wybrane); });
    connect(znajdz, &QPushButton::clicked, this,
            [this, lista, szukane, nieZnaleziono] { szukaj(lista, szukane->text(), nieZnaleziono); });
    // Unlike the fields built in zbudujStrone, this one has no event filter from this class, so
    // Enter starts the search instead of moving to the next field.
    connect(szukane, &QLineEdit::returnPressed, this,
            [this, lista, szukane, nieZnaleziono] { szukaj(lista, szukane->text(), nieZnaleziono); });
    connect(lista->header(), &QHeaderView::sectionClicked, this, [lista](int kol) { sortujListe(lista, kol); });

    // The disciplines are loaded once here. The other catalogue comes from wypelnijPKD, which
    // finds the tree, the list and the radio buttons by name, so the call must follow their
    // registration.
    if (dyscypliny) {
        QList<QTreeWidgetItem*> elementy;
        for (const klas_pkd& k : katalog_dyscyplin()) elementy.append(new QTreeWidgetItem({k.kod, k.nazwa}));
        lista->addTopLevelItems(elementy);
        lista->setColumnWidth(0, opis->szerokoscKodu);
        posortujElementy(lista);
    } else {
        wypelnijPKD(2007);
    }
}

// ------------------------------------------------------------------ pickers

void StronySekcji::dodajWybrany(QTreeWidget* lista, QListWidget* wybrane)
{
    QTreeWidgetItem* e = lista->currentItem();
    // A tree can have a current item that is not selected, for example after the selection was
    // cleared; such an item is not added.
    if (!e || !e->isSelected()) return;
    // The joined text is the entry itself: it is compared for duplicates, sorted, and later
    // collected by zbierz, so a change of the separator changes what is passed on for saving.
    const QString wpis = e->text(0) + QStringLiteral(" - ") + e->text(1);
    if (!wybrane->findItems(wpis, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty()) return;
    QStringList wpisy;
    for (int i = 0; i < wybrane->count(); ++i) wpisy << wybrane->item(i)->text();
    wpisy << wpis;
    // porzadekRosnaco gives positions in wpisy, not texts. The list is rebuilt in that order, so
    // the new entry lands in its sorted place and not at the end.
    const QVector<int> p = porzadekRosnaco(wpisy);
    wybrane->clear();
    for (int i : p) wybrane->addItem(wpisy[i]);
}

void StronySekcji::usunWybrane(QListWidget* wybrane)
{
    // Goes from the end, because removing a row shifts the ones after it. takeItem hands over
    // ownership, so the item is deleted here.
    for (int i = wybrane->count() - 1; i >= 0; --i)
        if (wybrane->item(i)->isSelected()) delete wybrane->takeItem(i);
}

void StronySekcji::szukaj(QTreeWidget* lista, const QString& tekst, const QString& nieZnaleziono)
{
    // Looks for the text anywhere in the name column, ignoring case, and stops at the first match
    // from the top. Searching again for the same text therefore finds the same row. An empty text
    // goes straight to the "not found" message.
    const QString t = tekst.toLower();
    if (!t.isEmpty()) {
        for (int i = 0; i < lista->topLevelItemCount(); ++i) {
            QTreeWidgetItem* e = lista->topLevelItem(i);
            if (e->text(1).toLower().contains(t)) {
                lista->clearSelection();
                lista->setCurrentItem(e);
                e->setSelected(true);
                lista->scrollToItem(e);
                return;
            }
        }
    }
    m_okno->Komunikat(nieZnaleziono, DALEJ, 0);
}

void StronySekcji::wypelnijPKD(int rok)
{
    auto* lista = kontrolka<QTreeWidget>(QStringLiteral("lv031"));
    auto* wybrane = kontrolka<QListWidget>(QString::fromLatin1(WYBOR_PKD));
    // Without the tree or the list of chosen entries there is nothing to fill, and the radio
    // buttons are left as they were.
    if (!lista || !wybrane) return;
    if (auto* rb = kontrolka<QRadioButton>(QString::fromLatin1(rok == 2004 ? RADIO_PKD_2004 : RADIO_PKD_2007)))
        rb->setChecked(true);
    // Entries chosen from one year's catalogue are dropped when the catalogue is filled again.
    // That is why pokaz calls this method before it puts the stored choices in.
    wybrane->clear();
    lista->clear();
    QList<QTreeWidgetItem*> elementy;
    const QFontMetrics fm(lista->font());
    // The column is as wide as its widest text plus a margin. A 40 pixel heading counts as 48; if
    // the widest code has 60, the column gets 68.
    int szer0 = fm.horizontalAdvance(lista->headerItem()->text(0)) + 8;
    int szer1 = fm.horizontalAdvance(lista->headerItem()->text(1)) + 8;
    for (const klas_pkd& k : katalogPKD(rok)) {
        elementy.append(new QTreeWidgetItem({k.kod, k.nazwa}));
        szer0 = std::max(szer0, fm.horizontalAdvance(k.kod));
        szer1 = std::max(szer1, fm.horizontalAdvance(k.nazwa));
    }
    lista->addTopLevelItems(elementy);
    lista->setColumnWidth(0, szer0 + 8);
    lista->setColumnWidth(1, szer1 + 8);
    // With sort column 0 the entries stay in the order katalogPKD returned them.
    if (lista->property(TAG).toInt() != 0) posortujElementy(lista);
}

void StronySekcji::sortujListe(QTreeWidget* lista, int kolumna)
{
    // Clicking the column that is already sorted changes nothing; there is no descending order.
    if (lista->property(TAG).toInt() == kolumna) return;
    // Stored before sorting, because posortujElementy takes the column from this property.
    lista->setProperty(TAG, kolumna);
    QTreeWidgetItem* naglowek = lista->headerItem();
    QStringList tytuly;
    for (int c = 0; c < lista->columnCount(); ++c) tytuly << naglowek->text(c);
    przeniesZnacznik(tytuly, kolumna);
    for (int c = 0; c < tytuly.size(); ++c) naglowek->setText(c, tytuly[c]);
    posortujElementy(lista);
}

void StronySekcji::posortujElementy(QTreeWidget* lista)
{
    // By the name when the sort column is not 0, else by the code; case-insensitive, ascending.
    const int kolumna = lista->property(TAG).toInt() != 0 ? 1 : 0;
    QList<QTreeWidgetItem*> elementy;
    elementy.reserve(lista->topLevelItemCount());
    while (lista->topLevelItemCount() > 0) elementy.append(lista->takeTopLevelItem(lista->topLevelItemCount() - 1));
    // The items were taken from the bottom up, so this puts them back into the order shown before.
    std::reverse(elementy.begin(), elementy.end());
    QStringList klucze;
    for (QTreeWidgetItem* e : elementy) klucze << e->text(kolumna);
    // From here until addTopLevelItems the tree does not own the items, so the order must name
    // every index exactly once, or an item would be lost.
    QList<QTreeWidgetItem*> posortowane;
    for (int i : porzadekRosnaco(klucze)) posortowane.append(elementy[i]);
    lista->addTopLevelItems(posortowane);
}

// ------------------------------------------------------------------ edit model

void StronySekcji::ustawKolory(QWidget* w, unsigned kolor)
{
    QPalette p = w->palette();
    const QColor c = QColor::fromRgb(kolor);
    // Sets the background for the enabled and the disabled state alike, so a disabled field shows
    // the view colour and not the style's grey.
    p.setColor(QPalette::All, QPalette::Base, c);
    // Values in view mode stay readable.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(40, 40, 40));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(40, 40, 40));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(40, 40, 40));
    w->setPalette(p);
}

void StronySekcji::UstawEdycje(QWidget* panel, bool wlaczona)
{
    // Walks the direct children and calls itself for plain containers. The order of the type tests
    // matters: memos, lists and trees are scroll areas as well and must be caught before the
    // branch that skips scroll areas.
    if (!panel) return;
    const unsigned kolor = wlaczona ? KOLOR_EDYCJI : KOLOR_PODGLADU;
    const QObjectList dzieci = panel->children();
    for (QObject* o : dzieci) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || qobject_cast<QLabel*>(w)) continue;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (e->isReadOnly()) continue;  // read-only fields keep their colour and state
            ustawKolory(w, kolor);
            w->setEnabled(wlaczona);
        } else if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                   qobject_cast<QListWidget*>(w) || qobject_cast<QTreeWidget*>(w)) {
            ustawKolory(w, kolor);
            w->setEnabled(wlaczona);
        } else if (qobject_cast<QPushButton*>(w) || qobject_cast<QRadioButton*>(w)) {
            // List buttons open the list window in either mode.
            if (!w->property("rodzaj").isValid()) w->setEnabled(wlaczona);
        } else if (qobject_cast<TStringGridPR2*>(w) || qobject_cast<QAbstractScrollArea*>(w)) {
            // Grids keep their state because they are edited in the list window. Other scroll
            // areas are not walked into.
            continue;
        } else if (w->property(TAG).toInt() != 1) {
            // A container without the tag reads as 0 and is walked into.
            UstawEdycje(w, wlaczona);
        }
    }
}

void StronySekcji::UstawFokus(QWidget* panel)
{
    // Takes the first control, in the order of the rows, that is enabled, accepts focus and is not
    // a read-only field. Call it after UstawEdycje, or the fields are still disabled and passed
    // over.
    for (const Strona& s : m_strony) {
        if (s.panelPol != panel) continue;
        for (const auto& wiersz : s.wiersze)
            for (QWidget* w : wiersz) {
                auto* e = qobject_cast<QLineEdit*>(w);
                if (w->isEnabled() && !(e && e->isReadOnly()) && w->focusPolicy() != Qt::NoFocus) {
                    w->setFocus(Qt::OtherFocusReason);
                    return;
                }
            }
    }
}

StronySekcji::Strona* StronySekcji::stronaWidgetu(QWidget* w)
{
    // First an exact match with one of the page's own widgets, then the search by containment. The
    // returned pointer refers into m_strony, which grows in zbuduj and not afterwards.
    for (Strona& s : m_strony)
        if (s.zapisz == w || s.edycja == w || s.pomin == w || s.panelPol == w || s.strona == w) return &s;
    for (Strona& s : m_strony)
        if (s.panelPol && s.panelPol->isAncestorOf(w)) return &s;
    return nullptr;
}

StronySekcji::Strona* StronySekcji::strona(int identyfikator)
{
    // Ids of 0 and below mark pages that wczytajKrok does not load; several pages may share such
    // an id, so they are not searched for.
    if (identyfikator <= 0) return nullptr;
    for (Strona& s : m_strony)
        if (s.opis->identyfikator == identyfikator) return &s;
    return nullptr;
}

StronySekcji::Strona* StronySekcji::pokazanaStrona()
{
    QWidget* w = m_okno->strony()->currentWidget();
    if (!w) return nullptr;
    // When the section has its own tab widget, the page in question is that widget's current tab.
    // Searching direct children keeps deeper tab widgets out.
    if (auto* pc = w->findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly)) w = pc->currentWidget();
    for (Strona& s : m_strony)
        if (s.strona == w) return &s;
    return nullptr;
}

void StronySekcji::TrybEdycji(QPushButton* przyciskEdycji)
{
    Strona* s = stronaWidgetu(przyciskEdycji);
    if (!s) return;
    // This branch returns before the flag is raised and the buttons are swapped, so a grid page
    // stays in view mode.
    if (s->opis->rodzaj == RodzajSekcji::Siatka && s->siatka) {
        // Grid pages are edited in the list window.
        if (otworzWykaz) otworzWykaz(s->opis->siatka ? s->opis->siatka->rodzajWykazu : -1);
        DopasujSiatke(s->siatka);
        return;
    }
    // Enabling comes before the focus, since UstawFokus skips disabled fields.
    UstawEdycje(s->panelPol, true);
    UstawFokus(s->panelPol);
    s->zapisz->show();
    s->edycja->hide();
    s->pomin->show();
    // From now on ZatwierdzZmiany and zmianaPodstrony ask about the changes before the page is
    // left.
    m_okno->kontekst().zmiany_w_toku = true;
}

void StronySekcji::TrybPodgladu(QPushButton* przycisk)
{
    Strona* s = stronaWidgetu(przycisk);
    // Pages without a button bar have no modes to switch.
    if (!s || !s->zapisz) return;
    UstawEdycje(s->panelPol, false);
    s->zapisz->hide();
    s->edycja->show();
    s->pomin->hide();
}

bool StronySekcji::zapiszZmiany(int id)
{
    Strona* s = strona(id);
    if (!s) return false;
    KontekstAplikacji& k = m_okno->kontekst();
    // Taken once before the checks, so the checks and the save work on the same values.
    const DaneSekcji d = zbierz(*s->opis);
    auto skupNa = [this](const QString& nazwa) {
        if (QWidget* w = kontrolka(nazwa)) w->setFocus(Qt::OtherFocusReason);
    };
    // These two pages have checks across their fields, which also get the captions of the page's
    // labels by name. A failed check shows its message, puts the focus on the named field and
    // stops before anything is written.
    if (id == 18 || id == 19) {
        PodpisyEtykiet podpisy;
        for (QLabel* l : s->panelPol->findChildren<QLabel*>())
            if (l->objectName().startsWith(QLatin1String("Label"))) podpisy.insert(l->objectName(), l->text());
        const WynikKontroli w = id == 18 ? SprawdzFinanse(d.pola, podpisy) : SprawdzPrzychody(d.pola, podpisy);
        if (!w.ok) {
            m_okno->Komunikat(w.komunikat, DALEJ, 0);
            skupNa(w.pole);
            return false;
        }
    }
    // Texts longer than their columns are shortened only when the user says so.
    const QVector<DlugiTekst> dlugie = DlugieTekstySekcji(m_okno->baza(), id, d);
    // Asked just when some text is too long. An answer other than the first one cancels the save
    // and leads to the first long field, with the text untouched.
    if (!dlugie.isEmpty() && m_okno->Komunikat(pytanieOSkroceniu(dlugie), TAK | NIE, 0) != WYNIK_PIERWSZY) {
        skupNa(dlugie.first().pole);
        return false;
    }
    DaneSekcji doZapisu = d;
    doZapisu.skrocDlugie = !dlugie.isEmpty();
    const WynikZapisu z = ZapiszSekcje(m_okno->baza(), id, doZapisu, k);
    const bool skrocone = z.zapisano && !dlugie.isEmpty();
    // Messages and corrected values are shown before the result is tested, so they also appear
    // when the save was refused.
    for (const QString& m : z.komunikaty) m_okno->Komunikat(m, DALEJ, 0);
    for (auto it = z.poprawione.begin(); it != z.poprawione.end(); ++it)
        if (auto* e = kontrolka<QLineEdit>(it.key())) e->setText(it.value());
    if (!z.zapisano) {
        if (!z.blad.isEmpty()) m_okno->Komunikat(z.blad, DALEJ, 0);
        // On refusal the page stays in edit mode and this method leaves zmiany_w_toku as it found
        // it.
        skupNa(z.poleBledu);
        return false;
    }
    if (!stronaSiatki(id)) TrybPodgladu(s->zapisz);
    if (skrocone) wczytaj(id);  // the page shows what is stored now
    k.zmiany_w_toku = false;
    return true;
}

void StronySekcji::pominZmiany(int id)
{
    Strona* s = strona(id);
    if (!s) return;
    // The mode changes first and the stored values are loaded after that, overwriting what was
    // typed.
    if (!stronaSiatki(id)) TrybPodgladu(s->pomin);
    wczytaj(id);
    m_okno->kontekst().zmiany_w_toku = false;
    if (s->siatka) DopasujSiatke(s->siatka);
}

bool StronySekcji::ZatwierdzZmiany()
{
    KontekstAplikacji& k = m_okno->kontekst();
    if (!k.zmiany_w_toku) return true;
    // With the flag down while the question is open, a nested call returns at once instead of
    // asking a second time. It is raised again below when the save is refused.
    k.zmiany_w_toku = false;
    const int odp = m_okno->Komunikat(3);
    Strona* s = pokazanaStrona();
    // Without a shown page that has a save button there is nothing to save or reload, and the
    // caller may go on.
    if (!s || !s->zapisz) return true;
    if (odp != WYNIK_PIERWSZY) {
        pominZmiany(s->opis->identyfikator);
        return true;
    }
    if (!zapiszZmiany(s->opis->identyfikator)) {
        // The save was refused: its one message named a field of this page and gave it the
        // focus. The page stays shown in edit mode with its changes pending, and whatever was
        // leaving it (another section, the page keys, the menu, closing) does not go on.
        k.zmiany_w_toku = true;
        return false;
    }
    return true;
}

StronySekcji::Strona* StronySekcji::stronaWEdycji()
{
    // Uses isHidden, which reports an explicit hide(), and not visibility: a page in edit mode on
    // a tab that is not in front is found as well.
    for (Strona& s : m_strony)
        if (s.zapisz && s.edycja && !s.zapisz->isHidden() && s.edycja->isHidden()) return &s;
    return nullptr;
}

StronySekcji::Polozenie StronySekcji::polozenie(const Strona& s) const
{
    // A page sits in its page control's stack; a sub-page's control sits on the section page.
    QTabWidget* tmain = m_okno->strony();
    QWidget* w = s.strona;
    Polozenie p;
    // The parent of a page is the tab widget's internal stack, and the parent of that is the tab
    // widget itself. For a section page this gives the main tabs, which are then reset to null to
    // mean "no sub-pages".
    p.podstrony = qobject_cast<QTabWidget*>(w && w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
    if (p.podstrony == tmain) p.podstrony = nullptr;
    const int i = tmain->indexOf(p.podstrony ? p.podstrony->parentWidget() : w);
    // Tabs outside the known sections give -1, which callers must test before using it as an
    // index.
    p.sekcja = i >= 0 && i < LICZBA_SEKCJI ? i : -1;
    return p;
}

QString StronySekcji::nazwaStrony(const Strona& s) const
{
    const Polozenie p = polozenie(s);
    // The section title comes first, and for a sub-page a dash and the text of its tab follow.
    QString nazwa = p.sekcja >= 0 ? QString::fromUtf8(TYTULY_SEKCJI[p.sekcja]).trimmed() : QString();
    if (p.podstrony) nazwa += QStringLiteral(" – ") + p.podstrony->tabText(p.podstrony->indexOf(s.strona));
    return nazwa;
}

bool StronySekcji::przywrocEdycje(int identyfikator, const DaneSekcji& d)
{
    Strona* s = strona(identyfikator);
    if (!s || !s->zapisz || !s->edycja) return false;
    const Polozenie p = polozenie(*s);
    if (p.sekcja < 0) return false;
    // Lowered first, so that the page changes below do not ask about saving.
    m_okno->kontekst().zmiany_w_toku = false;
    m_okno->comboSekcji()->setCurrentIndex(p.sekcja);
    m_okno->pokazSekcje(p.sekcja);
    if (p.podstrony && p.podstrony->currentWidget() != s->strona) p.podstrony->setCurrentWidget(s->strona);  // its change step runs
    // Must come after the page changes, since their steps put the page back into view mode. It
    // also raises the flag again.
    TrybEdycji(s->edycja);
    // The given values go in last, replacing whatever the page was showing.
    pokaz(d);
    UstawFokus(s->panelPol);
    return true;
}

bool StronySekcji::otworzWykazRodzaju(int rodzaj)
{
    // Grid pages are tried first, then the list buttons. Both ways use the same method as a click,
    // so captions and totals are refreshed as well.
    for (Strona& s : m_strony)
        if (s.opis->rodzaj == RodzajSekcji::Siatka && s.siatka && s.edycja && s.opis->siatka &&
            s.opis->siatka->rodzajWykazu == rodzaj) {
            TrybEdycji(s.edycja);
            return true;
        }
    for (QWidget* w : std::as_const(m_kontrolki)) {
        auto* b = qobject_cast<QPushButton*>(w);
        if (b && b->property("rodzaj").isValid() && RodzajWykazu(b->property(TAG).toInt()) == rodzaj) {
            klikPrzyciskuWykazu(b);
            return true;
        }
    }
    return false;
}

void StronySekcji::zapiszRokSprawozdania()
{
    Strona* s = strona(100);
    if (!s) return;
    // Saves what page 100 currently shows, without the length question and without needing edit
    // mode.
    const WynikZapisu z = ZapiszSekcje(m_okno->baza(), 100, zbierz(*s->opis), m_okno->kontekst());
    if (!z.zapisano && !z.blad.isEmpty()) m_okno->Komunikat(z.blad, DALEJ, 0);
}

void StronySekcji::zmianaPodstrony(QTabWidget* t, int nowa)
{
    // The tab has already changed when this runs, so the page being left is known just from the
    // remembered index.
    const int poprzednia = m_poprzedniaPodstrona.value(t, 0);
    m_poprzedniaPodstrona[t] = nowa;
    KontekstAplikacji& k = m_okno->kontekst();
    if (k.zmiany_w_toku) {
        // Lowered before the question, so a further tab change while it is open does not ask
        // again.
        k.zmiany_w_toku = false;
        const int odp = m_okno->Komunikat(3);
        if (Strona* s = stronaWidgetu(t->widget(poprzednia)); s && s->zapisz) {
            if (odp == WYNIK_PIERWSZY)
                zapiszZmiany(s->opis->identyfikator);
            else
                pominZmiany(s->opis->identyfikator);
        }
    }
    // Whatever happened to the old page, the new one gets its grid fitted and starts in view mode.
    Strona* s = stronaWidgetu(t->widget(nowa));
    if (!s) return;
    if (s->siatka) DopasujSiatke(s->siatka);
    if (s->zapisz) TrybPodgladu(s->zapisz);
    if (t->objectName() == QLatin1String("PageControl1")) k.zmiany_w_toku = false;
}

void StronySekcji::pokazanoSekcje(int indeks)
{
    QWidget* strona = m_okno->strony()->widget(indeks);
    if (!strona) return;
    if (auto* pc = strona->findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (pc->objectName() == QLatin1String("PageControl3")) {
            // Section 15 goes back to its first sub-page without the change step: the hint
            // shown with the page stays.
            const QSignalBlocker cicho(pc);
            pc->setCurrentIndex(0);
            // With the signal blocked zmianaPodstrony does not run, so the index is stored here.
            // Otherwise the next change would take a wrong tab as the one being left.
            m_poprzedniaPodstrona[pc] = 0;
            return;
        }
        // Setting the index that is already current emits nothing, so in that case the step is
        // called directly.
        if (pc->currentIndex() != 0)
            pc->setCurrentIndex(0);  // its change step runs
        else
            zmianaPodstrony(pc, 0);
        return;
    }
    for (Strona& s : m_strony) {
        if (s.strona != strona) continue;
        // Grids are fitted when their page is shown, because pokaz skips the ones that are not
        // visible.
        if (s.siatka) DopasujSiatke(s.siatka);
        if (s.zapisz) TrybPodgladu(s.zapisz);
    }
}

// ------------------------------------------------------------------ field checks and Enter

bool StronySekcji::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        auto* pole = qobject_cast<QLineEdit*>(o);
        // Opening a popup menu or switching to another window is not leaving the field, so those
        // two reasons do not start a check.
        const auto powod = static_cast<QFocusEvent*>(e)->reason();
        // A field leaving the screen with its page is not checked: its message would be about a
        // field the user no longer sees.
        if (pole && !m_wKontroli && powod != Qt::PopupFocusReason && powod != Qt::ActiveWindowFocusReason &&
            pole->isEnabled() && !pole->isReadOnly() && pole->isVisible())
            sprawdzPole(pole);
    } else if (e->type() == QEvent::KeyPress) {
        const int klawisz = static_cast<QKeyEvent*>(e)->key();
        if ((klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter) && qobject_cast<QLineEdit*>(o)) {
            // Moving the focus sends FocusOut to this field, so Enter runs its check as well. The
            // key is consumed here and does not reach the field.
            nastepnePole(static_cast<QWidget*>(o));
            return true;
        }
    }
    return QObject::eventFilter(o, e);
}

bool StronySekcji::sprawdzPole(QLineEdit* pole)
{
    const PoleSekcji* opis = znajdzPole(pole->objectName());
    // A field without a description or a check group counts as correct.
    if (!opis || opis->kontrola == GrupaKontroli::Brak) return true;
    Strona* s = stronaWidgetu(pole);
    if (!s) return true;
    // The check gets the texts of the page's line edits, because a rule may compare fields, and
    // its result may correct others through poprawione.
    QHash<QString, QString> pola;
    for (const auto& wiersz : s->wiersze)
        for (QWidget* w : wiersz)
            if (auto* e = qobject_cast<QLineEdit*>(w)) pola.insert(e->objectName(), e->text());
    const WynikKontroli w = KontrolaPola(opis->kontrola, pole->objectName(), pola);
    if (w.ok) {
        // Written just when it differs, since setText moves the cursor and drops the selection and
        // undo history.
        if (pole->text() != w.tekst) pole->setText(w.tekst);
        for (auto it = w.poprawione.begin(); it != w.poprawione.end(); ++it)
            if (auto* e = kontrolka<QLineEdit>(it.key())) e->setText(it.value());
        return true;
    }
    // The message box takes the focus itself. While this is set, fields losing focus are not
    // checked, so one bad value does not lead to a chain of messages.
    m_wKontroli = true;
    m_okno->Komunikat(w.komunikat.isEmpty() ? QString::fromUtf8(KOMUNIKAT_ZLA_WARTOSC) : w.komunikat, DALEJ, 0);
    m_wKontroli = false;
    QPointer<QLineEdit> p = pole;
    // The focus is still moving when this runs, so setting it here would be overridden. The zero
    // timer brings it back once the event loop continues, and the call is dropped if the field is
    // gone by then.
    QTimer::singleShot(0, pole, [p] {
        if (p) p->setFocus(Qt::OtherFocusReason);
    });
    return false;
}

void StronySekcji::nastepnePole(QWidget* pole)
{
    Strona* s = stronaWidgetu(pole);
    if (!s) return;
    int wiersz = -1, pozycja = -1;
    // Finds the field's row and position; a widget that is not in s.wiersze leaves the focus where
    // it is.
    for (int r = 0; r < s->wiersze.size() && wiersz < 0; ++r) {
        const int i = int(s->wiersze[r].indexOf(pole));
        if (i >= 0) {
            wiersz = r;
            pozycja = i;
        }
    }
    if (wiersz < 0) return;
    if (enterWWierszu(pole->objectName())) {
        // On the last field of such a row Enter does nothing.
        if (pozycja + 1 < s->wiersze[wiersz].size()) s->wiersze[wiersz][pozycja + 1]->setFocus(Qt::TabFocusReason);
        return;
    }
    // Enter goes to the first field of the next row. A row that begins with a read-only field is
    // skipped whole, and after the last row the focus goes to the save button.
    for (int r = wiersz + 1; r < s->wiersze.size(); ++r) {
        if (s->wiersze[r].isEmpty()) continue;  // heading row
        QWidget* w = s->wiersze[r].first();
        auto* e = qobject_cast<QLineEdit*>(w);
        if (e && e->isReadOnly()) continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
    if (s->zapisz) s->zapisz->setFocus(Qt::TabFocusReason);
}

// ------------------------------------------------------------------ list buttons

void StronySekcji::klikPrzyciskuWykazu(QPushButton* b)
{
    const int rodzaj = RodzajWykazu(b->property(TAG).toInt());
    std::optional<int> wynik;
    if (otworzWykaz) wynik = otworzWykaz(rodzaj);
    // No value means there is no new count, or no list window is connected; the caption then keeps
    // its old number.
    if (wynik) {
        b->setText(napisWykazu(*wynik));
        DopasujDoNapisu(b);
    }
    const QString n = b->objectName();
    if (n == QLatin1String("bb1619") && wynik) {
        // The licence counts are read again from the database, since the list behind this button
        // has just been open.
        const LiczbyLicencji l = m_okno->baza().liczbyLicencji();
        if (auto* e = kontrolka<QLineEdit>(QStringLiteral("me1519_1"))) e->setText(QString::number(l.do500));
        if (auto* e = kontrolka<QLineEdit>(QStringLiteral("me1519_2"))) e->setText(QString::number(l.od500do1mln));
        if (auto* e = kontrolka<QLineEdit>(QStringLiteral("me1519_3"))) e->setText(QString::number(l.od1mln));
    }
    sumyWykazow();
}

void StronySekcji::sumyWykazow()
{
    // The totals come from the captions, not from the database, so the captions must be up to date
    // first. A button that does not exist adds 0.
    int suma8 = 0;
    for (const char* n : {"bb801", "bb802", "bb803", "bb804"})
        if (auto* b = kontrolka<QPushButton>(QLatin1String(n))) suma8 += liczbaZNapisu(b->text());
    if (auto* e = kontrolka<QLineEdit>(QStringLiteral("me8"))) e->setText(QString::number(suma8));
    int suma15 = 0;
    for (const char* n : {"bb1501", "bb1502"})
        if (auto* b = kontrolka<QPushButton>(QLatin1String(n))) {
            const QString t = b->text();
            const qsizetype od = t.indexOf(u'='), doo = t.indexOf(QLatin1String("->"));
            // Takes what stands between "=" and "->": in "liczba=4 -> wykaz" they are at 6 and 9,
            // so the two characters "4 " are cut out and give 4. A caption without both signs in
            // that order is left out.
            if (od >= 0 && doo > od) suma15 += t.mid(od + 1, doo - od - 1).trimmed().toInt();
        }
    if (auto* e = kontrolka<QLineEdit>(QStringLiteral("me1501"))) e->setText(QString::number(suma15));
}

// ------------------------------------------------------------------ loading and collecting

void StronySekcji::wczytaj(int identyfikator)
{
    DaneSekcji d;
    QString blad;
    const bool ok = WczytajSekcje(m_okno->baza(), identyfikator, &d, m_okno->kontekst(), &blad);
    // Shown even when loading failed, so the page displays whatever was read before the message
    // appears.
    pokaz(d);
    if (!ok && !blad.isEmpty()) m_okno->Komunikat(blad, DALEJ, 0);
}

void StronySekcji::wczytajKrok(int krok)
{
    // Steps 1..26: sections 1..24, with 22 and 24 taking two steps each.
    static constexpr int SEKCJA_KROKU[26] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                             14, 15, 16, 17, 18, 19, 20, 21, 22, 22, 23, 24, 24};
    // Steps outside the table are ignored, which also protects the index below.
    if (krok < 1 || krok > 26) return;
    // The font is set before the first data arrives, because the widths of fields, buttons and
    // grid columns are measured with it.
    if (krok == 1) UstawCzcionke();
    const int numer = SEKCJA_KROKU[krok - 1];
    // The second step of a doubled section does nothing: steps 22 and 23 both give section 22, so
    // step 23 returns here, and step 24 goes on with section 23.
    if (krok > 1 && SEKCJA_KROKU[krok - 2] == numer) return;
    for (const Strona& s : m_strony) {
        if (s.opis->numer != numer) continue;
        if (s.opis->identyfikator > 0) wczytaj(s.opis->identyfikator);
        if (liczbaWykazu)
            for (const PoleSekcji& p : s.opis->pola)
                if (p.edytor == Edytor::PrzyciskWykazu)
                    if (auto* b = kontrolka<QPushButton>(u8(p.pole))) {
                        // The counts come from the liczbaWykazu callback; when it is not set the
                        // buttons keep the caption they had.
                        b->setText(napisWykazu(liczbaWykazu(p.rodzajWykazu)));
                        DopasujDoNapisu(b);
                    }
    }
    // Must follow the loop above, since the totals are read from the new captions.
    if (numer == 8 || numer == 14) sumyWykazow();
    if (numer == 15) {
        const LiczbyLicencji l = m_okno->baza().liczbyLicencji();
        if (auto* e = kontrolka<QLineEdit>(QStringLiteral("me1519_1"))) e->setText(QString::number(l.do500));
        if (auto* e = kontrolka<QLineEdit>(QStringLiteral("me1519_2"))) e->setText(QString::number(l.od500do1mln));
        if (auto* e = kontrolka<QLineEdit>(QStringLiteral("me1519_3"))) e->setText(QString::number(l.od1mln));
    }
}

void StronySekcji::pokaz(const DaneSekcji& d)
{
    if (d.wybory.contains(QString::fromLatin1(WYBOR_PKD))) {
        auto* rb = kontrolka<QRadioButton>(QString::fromLatin1(d.pkd_rok == 2004 ? RADIO_PKD_2004 : RADIO_PKD_2007));
        auto* lista = kontrolka<QTreeWidget>(QStringLiteral("lv031"));
        // Refilled when the stored year differs from the marked one or the tree is empty. This
        // clears the chosen entries, so it has to come before d.wybory is put in below.
        if (rb && lista && (!rb->isChecked() || lista->topLevelItemCount() == 0)) wypelnijPKD(d.pkd_rok);
    }
    for (auto it = d.pola.begin(); it != d.pola.end(); ++it) {
        QWidget* w = kontrolka(it.key());
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // A stored text longer than the field's limit (from a merged or older file) is shown
            // whole: the limit stops typing, it does not cut what is there.
            if (const auto l = d.limity.constFind(it.key()); l != d.limity.cend())
                e->setMaxLength(l.value() > 0 ? l.value() : 32767);
            if (it.value().size() > e->maxLength()) e->setMaxLength(int(it.value().size()));
            // The limit had to be raised first: setText cuts a text longer than maxLength.
            e->setText(it.value());
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
            m->setPlainText(it.value());
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            // Compares without regard to case. A value that is not among the items gives -1, which
            // shows an empty box.
            c->setCurrentIndex(it.value().isEmpty() ? -1 : c->findText(it.value(), Qt::MatchFixedString));
        }
    }
    for (auto it = d.siatki.begin(); it != d.siatki.end(); ++it) {
        auto* g = kontrolka<TStringGridPR2>(it.key());
        if (!g) continue;
        WierszeSiatki w = it.value();
        // An empty list still needs its heading, so row 0 is taken over from the grid, and the
        // next line pads to the heading and one blank row.
        if (w.isEmpty()) w.append(g->wiersze().value(0));
        while (w.size() < 2) w.append(QStringList(g->ColCount()));
        g->ustawWiersze(w);
        // A hidden grid is fitted later, when its page is shown.
        if (g->isVisible()) DopasujSiatke(g);
    }
    for (auto it = d.wybory.begin(); it != d.wybory.end(); ++it) {
        auto* l = kontrolka<QListWidget>(it.key());
        if (!l) continue;
        l->clear();
        l->addItems(it.value());
    }
    // Covers also the fields that have a limit but no value in d.pola. A limit of 20 on a text of
    // 26 characters gives 26; a limit of 0 means none and gives 32767, Qt's own default.
    for (auto it = d.limity.begin(); it != d.limity.end(); ++it)
        if (auto* e = kontrolka<QLineEdit>(it.key()))
            e->setMaxLength(std::max(it.value() > 0 ? it.value() : 32767, int(e->text().size())));
}

DaneSekcji StronySekcji::zbierz(const SekcjaOpis& opis) const
{
    DaneSekcji d;
    for (const PoleSekcji& p : opis.pola) {
        // Descriptions without a field name, such as headings, hold no data.
        if (!p.pole) continue;
        const QString nazwa = u8(p.pole);
        QWidget* w = kontrolka(nazwa);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // Read-only fields are collected as well, so computed values are passed on with the
            // typed ones.
            d.pola.insert(nazwa, e->text());
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
            d.pola.insert(nazwa, m->toPlainText());
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            // No choice is passed as an empty string, which pokaz turns back into index -1.
            d.pola.insert(nazwa, c->currentIndex() >= 0 ? c->currentText() : QString());
        } else if (auto* g = qobject_cast<TStringGridPR2*>(w)) {
            d.siatki.insert(nazwa, g->wiersze());
        } else if (auto* l = qobject_cast<QListWidget*>(w)) {
            QStringList wpisy;
            for (int i = 0; i < l->count(); ++i) wpisy << l->item(i)->text();
            d.wybory.insert(nazwa, wpisy);
        }
    }
    // The section 3 totals travel with the page.
    if (opis.identyfikator == 3)
        for (int c = 1; c <= KOLUMNY_SEKCJI3; ++c)
            if (auto* e = kontrolka<QLineEdit>(poleSekcji3(6, c))) d.pola.insert(e->objectName(), e->text());
    // Filled for whichever page is collected, provided the radio button exists, so it is not a
    // sign that the page has a picker.
    if (auto* rb = kontrolka<QRadioButton>(QString::fromLatin1(RADIO_PKD_2004))) d.pkd_rok = rb->isChecked() ? 2004 : 2007;
    return d;
}

// ------------------------------------------------------------------ font

void StronySekcji::UstawCzcionke()
{
    const KontekstAplikacji& k = m_okno->kontekst();
    QFont f(k.czcionkaNazwa, k.czcionkaRozmiar);
    f.setStyle(QFont::StyleNormal);
    f.setWeight(QFont::Normal);
    // Set on the window first; child widgets without a font of their own take it over.
    m_okno->setFont(f);
    const QFontMetrics fm(f);
    // Number fields are as wide as this sample in the chosen font plus a margin, so the width has
    // to be computed again after a font change.
    const int szerMaski = fm.horizontalAdvance(QStringLiteral("999999999,99")) + 12;
    for (QWidget* w : std::as_const(m_kontrolki)) {
        if (w->property("maska").toBool()) w->setFixedWidth(szerMaski);
        if (w->property("naglowek").toBool()) {
            // A heading keeps its own bold font, so it does not follow the window's font and gets
            // a new bold copy here.
            QFont b = f;
            b.setBold(true);
            w->setFont(b);
        }
        if (auto* g = qobject_cast<TStringGridPR2*>(w)) {
            // Row height follows the font, and the columns are then fitted again where the grid
            // can be seen.
            g->verticalHeader()->setDefaultSectionSize(fm.height() + 10);
            DopasujSiatkeGdyWidoczna(g);
        }
    }
}

}  // namespace velmira
