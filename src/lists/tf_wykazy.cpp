/*
 * Lets the user edit the items of one list kind in a grid and hand them to the database or to the
 * calling section. otworz loads the rows and takes up any work waiting to be restored; after that,
 * edits change only the grid, the counters of added, changed and removed items and the
 * unsaved-change flags. Items are typed in the detail window, whose fields come back as a grid row
 * when it is accepted. zapisz is the one path that stores the rows, while pomin and closeEvent
 * drop them after a question. Row 0 of the grid holds the column titles, so items start at row 1.
 */
#include "lists/tf_wykazy.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "lists/operacje_wykazu.h"
#include "lists/rodzaje_wykazow.h"
#include "lists/tf_lista_delvas.h"
#include "lists/tf_popupy.h"
#include "lists/tstringgridpr2.h"
#include "shell/czcionka_okna.h"
#include "shell/rozmiar_okna.h"
#include "shell/stan_okna.h"
#include "store/baza.h"

namespace velmira {

namespace {
const QString PYTANIE_POMIN = QStringLiteral("Czy na pewno chcesz pominąć wprowadzone zmiany?");
}

// Builds the widgets once; what depends on the kind is set later by otworz. The detail window and
// the journal list window may be null: the methods that need them then return without doing
// anything.
Tf_wykazy::Tf_wykazy(Baza& baza, Komunikaty& komunikaty, KontekstAplikacji& kontekst, Tf_popupy* popupy,
                     Tf_lista_delvas* oknoListy, QWidget* parent)
    : QDialog(parent), m_baza(baza), m_kom(komunikaty), m_k(kontekst), m_popupy(popupy), m_oknoListy(oknoListy)
{
    setObjectName(QStringLiteral("f_wykazy"));
    setWindowTitle(QStringLiteral("Wykazy"));
    setMinimumSize(300, 300);
    // Both child windows are shown through replaceable functions, so a caller can answer them
    // without a modal loop. A replacement must return a QDialog result code, because the callers
    // go on only with Accepted.
    pokazSzczegoly = [](Tf_popupy& p) { return p.exec(); };
    pokazListeCzasopism = [](Tf_lista_delvas& l) { return l.exec(); };

    // Every button has its own Alt letter: t g e x (tools), n m s w (items), z i (save, discard);
    // none is a letter of the main window's menu bar (o u d p k), so no letter means two things.
    auto przycisk = [this](const char* nazwa, const QString& tekst, const QString& podpowiedz = {}) {
        auto* b = new QPushButton(tekst, this);
        b->setObjectName(QLatin1String(nazwa));
        // Push buttons in a QDialog are auto-default, so Enter could press whichever of them has
        // the focus. Here Enter has one meaning, given in keyPressEvent.
        b->setAutoDefault(false);
        if (!podpowiedz.isEmpty()) b->setToolTip(podpowiedz);
        return b;
    };

    auto* panel1 = new QFrame(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    auto* b1 = przycisk("BitBtn1", QStringLiteral("Import z pliku &tekstowego"),
                        QStringLiteral("Import danych z dowolnego pliku tekstowego"));
    m_grupowa = przycisk("BitBtn2", QStringLiteral("&Grupowa identyfikacja czasopism"),
                         QStringLiteral("Grupowa identyfikacja czasopism z listy Delvas dla pozycji wykazu"));
    auto* b3 = przycisk("BitBtn3", QStringLiteral("&Eksport wykazu do pliku *xml"),
                        QStringLiteral("Eksport danych do pliku w formacie *.xml "));
    auto* b4 = przycisk("BitBtn4", QStringLiteral("Import wykazu z utworzonego pliku *.&xml"),
                        QStringLiteral("Import danych z utworzonego za pomocą tego programu pliku w formacie *.xml "));
    // Alt+K: a letter no other control of this window carries.
    auto* b5 = przycisk("BitBtn5", QStringLiteral("eksport do ar&kusza"),
                        QStringLiteral("Eksport wykazu do arkusza kalkulacyjnego (*.xlsx albo *.csv)"));
    auto* ukladNarzedzi = new QHBoxLayout(panel1);
    ukladNarzedzi->addStretch();
    for (QPushButton* b : {b1, m_grupowa, b3, b4, b5}) {
        // The button was created as a child of the window and moves to its panel, so hiding Panel1
        // hides it too. findChild searches the whole tree, so it is still found by name.
        b->setParent(panel1);
        ukladNarzedzi->addWidget(b);
    }
    ukladNarzedzi->setSpacing(8);
    ukladNarzedzi->addStretch();

    auto* panel13 = new QFrame(this);
    panel13->setObjectName(QStringLiteral("Panel13"));
    m_label0 = new QLabel(panel13);
    m_label0->setObjectName(QStringLiteral("Label0"));
    m_label0->setWordWrap(true);
    m_label0->setAlignment(Qt::AlignCenter);
    QFont f = m_label0->font();
    f.setBold(true);
    m_label0->setFont(f);
    (new QVBoxLayout(panel13))->addWidget(m_label0);

    auto* panel14 = new QFrame(this);
    panel14->setObjectName(QStringLiteral("Panel14"));
    auto* bb1 = przycisk("bb1", QStringLiteral("dodaj &nową pozycję"));
    auto* bb2 = przycisk("bb2", QStringLiteral("z&mień zaznaczoną"));
    auto* bb3 = przycisk("bb3", QStringLiteral("u&suń zaznaczoną"));
    auto* bb4 = przycisk("bb4", QStringLiteral("usuń &wszystko"));
    auto* ukladEdycji = new QHBoxLayout(panel14);
    ukladEdycji->setSpacing(4);
    ukladEdycji->addStretch();
    for (QPushButton* b : {bb1, bb2, bb3, bb4}) {
        b->setParent(panel14);
        ukladEdycji->addWidget(b);
    }
    ukladEdycji->addStretch();

    m_siatka = new TStringGridPR2(this);
    m_siatka->setObjectName(QStringLiteral("StringGridPR"));
    m_siatka->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_siatka->horizontalHeader()->setSectionsClickable(true);
    m_siatka->setProperty(WIDOCZNE_WIERSZE, 12);  // at first use, a dozen rows

    auto* panel11 = new QFrame(this);
    panel11->setObjectName(QStringLiteral("Panel11"));
    auto* zapiszPrzycisk = przycisk("Button1", QStringLiteral("&zapisz zmiany"));
    auto* pominPrzycisk = przycisk("Button2", QStringLiteral("pom&iń zmiany"));
    auto* ukladZapisu = new QHBoxLayout(panel11);
    ukladZapisu->addStretch();
    zapiszPrzycisk->setParent(panel11);
    pominPrzycisk->setParent(panel11);
    ukladZapisu->addWidget(zapiszPrzycisk);
    ukladZapisu->addSpacing(8);
    ukladZapisu->addWidget(pominPrzycisk);
    ukladZapisu->addStretch();

    m_panelPodpowiedzi = new QFrame(this);
    m_panelPodpowiedzi->setObjectName(QStringLiteral("Panel102"));
    auto* pasek = new QFrame(m_panelPodpowiedzi);
    pasek->setObjectName(QStringLiteral("Panel152"));
    auto* zamknij = new QToolButton(pasek);
    zamknij->setObjectName(QStringLiteral("SpeedButton1"));
    zamknij->setText(QStringLiteral("X"));
    auto* ukladPaska = new QHBoxLayout(pasek);
    ukladPaska->setContentsMargins(4, 0, 2, 0);
    ukladPaska->addWidget(new QLabel(QStringLiteral("Podpowiedzi i wyjaśnienia"), pasek), 1);
    ukladPaska->addWidget(zamknij);
    auto* podpowiedz = new QPlainTextEdit(m_panelPodpowiedzi);
    podpowiedz->setObjectName(QStringLiteral("podpowiedz"));
    podpowiedz->setReadOnly(true);
    auto* ukladPodp = new QVBoxLayout(m_panelPodpowiedzi);
    ukladPodp->setContentsMargins(0, 0, 0, 0);
    ukladPodp->addWidget(pasek);
    ukladPodp->addWidget(podpowiedz);
    m_panelPodpowiedzi->hide();

    auto* gora = new QWidget(this);
    auto* ukladGory = new QVBoxLayout(gora);
    ukladGory->setContentsMargins(0, 0, 0, 0);
    ukladGory->addWidget(panel1);
    ukladGory->addWidget(panel13);
    ukladGory->addWidget(panel14);
    ukladGory->addWidget(m_siatka, 1);
    ukladGory->addWidget(panel11);
    // The hint panel sits in the splitter below everything else; while it is hidden it takes no
    // height and the list has the whole window.
    auto* rozdzielacz = new QSplitter(Qt::Vertical, this);
    rozdzielacz->addWidget(gora);
    rozdzielacz->addWidget(m_panelPodpowiedzi);
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(4, 4, 4, 4);
    uklad->addWidget(rozdzielacz);

    connect(b1, &QPushButton::clicked, this, [this] {
        // The import works on the grid through this window and returns no count, so the number of
        // new items is the difference between the counts before and after it.
        const int przed = liczbaPozycji();
        if (importTekstu) importTekstu(*this);
        policzImport(przed);
        dopasuj();
    });
    connect(m_grupowa, &QPushButton::clicked, this, &Tf_wykazy::GrupowaIdentyfikacja);
    connect(b3, &QPushButton::clicked, this, [this] {
        if (eksportXml) eksportXml(*this);
    });
    connect(b4, &QPushButton::clicked, this, [this] {
        const int przed = liczbaPozycji();
        // A copy of the rows from before the import, needed below to tell a replaced list from an
        // import that changed nothing.
        const Wykaz stare = m_siatka->wiersze();
        if (importXml) importXml(*this);
        // The file's items replace the list when the user agreed to it.
        if (m_siatka->wiersze() != stare && liczbaPozycji() <= przed) {
            m_usuniete += przed;
            m_dodane += liczbaPozycji();
            m_zmieniony = true;
        } else {
            policzImport(przed);
        }
        dopasuj();
    });
    connect(b5, &QPushButton::clicked, this, [this] {
        if (eksportArkusza) eksportArkusza(*this);
    });
    connect(bb1, &QPushButton::clicked, this, [this] { dodaj(); });
    connect(bb2, &QPushButton::clicked, this, [this] { zmien(); });
    connect(bb3, &QPushButton::clicked, this, &Tf_wykazy::usunZaznaczone);
    connect(bb4, &QPushButton::clicked, this, &Tf_wykazy::usunWszystko);
    connect(zapiszPrzycisk, &QPushButton::clicked, this, &Tf_wykazy::zapisz);
    connect(pominPrzycisk, &QPushButton::clicked, this, &Tf_wykazy::pomin);
    connect(m_siatka, &QTableView::doubleClicked, this, [this] { zmien(); });
    connect(m_siatka->horizontalHeader(), &QHeaderView::sectionPressed, this, [this](int kolumna) {
        // With the split cursor the press is the start of a column resize, so it must not sort the
        // list.
        if (m_siatka->horizontalHeader()->cursor().shape() == Qt::SplitHCursor) return;
        m_siatka->sortujPoNaglowku(kolumna);
    });
    connect(zamknij, &QToolButton::clicked, this, [this] {
        m_k.komunikaty[23] = 0;
        m_panelPodpowiedzi->hide();
    });
    PrzygotowujPrzyPokazaniu(this, &m_k);
    PilnujStanuOkna(this, &m_k, OKNO_WYKAZY);
}

Wykaz Tf_wykazy::wiersze() const { return m_siatka->wiersze(); }

QString Tf_wykazy::tytul() const { return m_label0->text(); }

bool Tf_wykazy::pusty() const { return wykazPusty(m_siatka->wiersze()); }

void Tf_wykazy::dopasuj() { DopasujSiatke(m_siatka); }

// Prepares the window for a kind and must run before it is shown. It returns false for an unknown
// kind, with nothing changed, and for a failed load, after telling the user. The import and export
// functions have to be set beforehand, because the visibility of their buttons is decided here.
bool Tf_wykazy::otworz(int rodzaj, const Wykaz& siatkaSekcji, const QString& podpisSekcji)
{
    const OpisRodzajuWykazu* r = rodzajWykazu(rodzaj);
    if (!r) return false;
    m_rodzaj = rodzaj;
    wykaz_zatwierdzony = false;
    m_dodane = m_zmienione = m_usuniete = 0;
    m_zmieniony = false;
    // Group identification writes into columns 4 and 5 of the rows, so it is offered for kinds 3
    // to 6 only.
    m_grupowa->setVisible(rodzaj >= 3 && rodzaj <= 6);
    // The import and exchange buttons appear only where their work is wired in.
    const std::pair<const char*, bool> wymiana[] = {
        {"BitBtn1", bool(importTekstu)},
        {"BitBtn3", bool(eksportXml)},
        {"BitBtn4", bool(importXml)},
        {"BitBtn5", bool(eksportArkusza)}};
    // isHidden is asked instead of isVisible: before the window is shown, isVisible is false for
    // every child, while isHidden tells what was set just above. The panel stays if at least one
    // of its buttons does.
    bool panelWidoczny = !m_grupowa->isHidden();
    for (const auto& [nazwa, jest] : wymiana) {
        if (auto* b = findChild<QPushButton*>(QLatin1String(nazwa))) b->setVisible(jest);
        panelWidoczny = panelWidoczny || jest;
    }
    if (auto* panel1 = findChild<QFrame*>(QStringLiteral("Panel1"))) panel1->setVisible(panelWidoczny);
    m_wczytanie = WynikWczytaniaWykazu();
    Wykaz w;
    // Rows of a section kind come from the caller together with their title; the other kinds are
    // read from the database, which also yields the input limits for the detail window.
    if (r->wSekcji()) {
        m_label0->setText(podpisSekcji);
        w = siatkaSekcji.isEmpty() ? pustyWykaz(rodzaj) : siatkaSekcji;
        // The grid needs a title row and at least one row under it. A section grid with titles
        // alone gets the blank row of an empty list.
        if (w.size() < 2) w << pustyWykaz(rodzaj).at(1);
    } else {
        m_label0->setText(r->podpis());
        m_wczytanie = WczytajWykaz(m_baza, rodzaj);
        if (!m_wczytanie.ok) {
            m_kom.Komunikat(m_wczytanie.blad, DALEJ, 0);
            return false;
        }
        w = m_wczytanie.wykaz;
        if (m_popupy) m_popupy->ustawLimity(m_wczytanie.limity);
    }
    m_siatka->setColCount(int(w[0].size()));
    m_siatka->ustawWiersze(w);
    // The sort marker is part of the title's text, so a title that already has an asterisk is left
    // as it is.
    if (!m_siatka->Cells(0, 0).contains(QLatin1Char('*')))
        m_siatka->setCell(0, 0, QString::fromUtf16(ZNACZNIK_SORTOWANIA) + m_siatka->Cells(0, 0));
    m_siatka->Sortcol(0);
    if (przywrocenie) {
        // Unsaved work brought back: the grid as it was, marked unsaved.
        const Wykaz& p = przywrocenie->wiersze;
        // Restored rows are taken only if they have as many columns as the list just loaded;
        // otherwise the loaded rows stay. Either way the restore data is dropped below, so it
        // can't come back at the next opening. The reference p points into that data and must not
        // be used after the reset.
        if (!p.isEmpty() && p[0].size() == w[0].size()) {
            m_siatka->ustawWiersze(p);
            m_dodane = przywrocenie->dodane;
            m_zmienione = przywrocenie->zmienione;
            m_usuniete = przywrocenie->usuniete;
            m_zmieniony = przywrocenie->zmieniony;
            // The shared flag is only raised here, never cleared, because other work may have set
            // it.
            if (m_zmieniony) m_k.zmiany_w_toku = true;
        }
        przywrocenie.reset();
    }
    dopasuj();
    // The row to select is found by comparing all its cells, and the first equal row wins. This
    // comes after loading and restoring, since the row number holds only for the final order.
    if (!pozycjaDoZaznaczenia.isEmpty()) {
        const WierszeSiatki& wiersze = m_siatka->wiersze();
        for (int r = 1; r < wiersze.size(); ++r)
            if (wiersze[r] == pozycjaDoZaznaczenia) {
                m_siatka->zaznacz(r, r, 0, m_siatka->ColCount() - 1);
                // The model has no row for the titles, so grid row 1 is model row 0.
                m_siatka->scrollTo(m_siatka->model()->index(r - 1, 0));
                break;
            }
        // Cleared even when no row matched, so the request applies to this opening only.
        pozycjaDoZaznaczenia.clear();
    }
    return true;
}

// The number of items without the title row. An empty list still keeps a blank row, which must not
// count: titles and 4 items give 4, titles and the blank row give 0.
int Tf_wykazy::liczbaPozycji() const
{
    const Wykaz& w = m_siatka->wiersze();
    return wykazPusty(w) ? 0 : int(w.size()) - 1;
}

// Counts an import that added rows: from 4 items to 7 adds 3. An equal or lower count changes
// neither the counter nor the flag.
void Tf_wykazy::policzImport(int przed)
{
    const int po = liczbaPozycji();
    if (po > przed) {
        m_dodane += po - przed;
        m_zmieniony = true;
    }
}

// Shows the detail window and records, for as long as it is open, whether it adds or changes and
// which row it works on. Row -1 afterwards means that no item is being edited. The callers check
// that the detail window exists.
int Tf_wykazy::pokazSzczegolyJako(bool dodawanie, int wiersz)
{
    m_szczegolyDodawanie = dodawanie;
    m_szczegolyWiersz = wiersz;
    const int wynik = pokazSzczegoly(*m_popupy);
    m_szczegolyWiersz = -1;
    return wynik;
}

void Tf_wykazy::dodaj() { dodaj(nullptr); }

// Adds an item typed in the detail window, which starts with the given values if there are any.
// Without acceptance neither the grid nor the counters change.
void Tf_wykazy::dodaj(const QStringList* wartosci)
{
    if (!m_popupy) return;
    m_popupy->przygotujDodawanie(m_rodzaj);
    // This must follow the page setup, which empties the fields and would wipe the given values.
    if (wartosci) m_popupy->wypelnij(m_rodzaj, *wartosci);
    if (pokazSzczegolyJako(true, 0) != QDialog::Accepted) return;
    Wykaz w = m_siatka->wiersze();
    const int wiersz = wierszNowejPozycji(w, m_siatka->ColCount());
    const QStringList pola = m_popupy->wiersz();
    // Copies up to the shorter of the two rows, so a page with fewer fields than columns leaves
    // the remaining cells as they were.
    for (int i = 0; i < pola.size() && i < w[wiersz].size(); ++i) w[wiersz][i] = pola[i];
    m_siatka->ustawWiersze(w);
    m_k.zmiany_w_toku = true;
    m_zmieniony = true;
    ++m_dodane;
    m_siatka->zaznacz(wiersz, wiersz, 0, m_siatka->ColCount() - 1);
    dopasuj();
}

// Changes the first row of the selection, even when several are selected. A blank row of an empty
// list is not opened.
void Tf_wykazy::zmien()
{
    if (pusty()) return;
    const int wiersz = m_siatka->zaznaczenie().gora;
    if (wiersz < 1 || wiersz >= m_siatka->RowCount()) return;
    zmien(wiersz, nullptr);
}

// Changes the item in the given row. The range is checked again because the row may come from
// restored work and not fit the present list.
void Tf_wykazy::zmien(int wiersz, const QStringList* wartosci)
{
    if (!m_popupy || wiersz < 1 || wiersz >= m_siatka->RowCount()) return;
    m_popupy->przygotujZmiane(m_rodzaj, m_siatka->wiersze()[wiersz]);
    // The stored row goes into the fields first and the restored text over it, so the user goes on
    // from what had been typed.
    if (wartosci) m_popupy->wypelnij(m_rodzaj, *wartosci);
    if (pokazSzczegolyJako(false, wiersz) != QDialog::Accepted) return;
    const QStringList pola = m_popupy->wiersz();
    for (int i = 0; i < pola.size() && i < m_siatka->ColCount(); ++i) m_siatka->setCell(i, wiersz, pola[i]);
    m_k.zmiany_w_toku = true;
    m_zmieniony = true;
    ++m_zmienione;
    dopasuj();
}

// Removes the selected rows from the grid after a question; the stored list stays as it is until
// zapisz.
void Tf_wykazy::usunZaznaczone()
{
    if (pusty()) return;
    const auto z = m_siatka->zaznaczenie();
    if (z.gora < 1 || z.dol < z.gora) return;
    if (m_kom.Komunikat(QStringLiteral("Czy na pewno chcesz usunąć zaznaczoną pozycję?"), TAK | NIE, 9) !=
        WYNIK_PIERWSZY)
        return;
    Wykaz w = m_siatka->wiersze();
    const int przed = liczbaPozycji();
    // The qualified name is needed: inside the class the plain name means this method, which hides
    // the free function. The result is the row to select next.
    const int biezacy = velmira::usunZaznaczone(w, z.gora, z.dol);
    m_siatka->ustawWiersze(w);
    m_siatka->zaznacz(biezacy, biezacy, 0, m_siatka->ColCount() - 1);
    m_k.zmiany_w_toku = true;
    m_zmieniony = true;
    // The difference of the counts gives the removed items: 10 before and 7 after adds 3.
    m_usuniete += przed - liczbaPozycji();
    dopasuj();
}

void Tf_wykazy::usunWszystko()
{
    if (pusty()) return;
    if (m_siatka->zaznaczenie().gora < 1) return;
    if (m_kom.Komunikat(QStringLiteral("Czy na pewno chcesz usunąć wszystkie pozycje z wykazu?"), TAK | NIE, 11) !=
        WYNIK_PIERWSZY)
        return;
    Wykaz w = m_siatka->wiersze();
    // Counted before the rows are removed, since afterwards the count would no longer tell how
    // many there were.
    m_usuniete += liczbaPozycji();
    usunWszystkie(w);
    m_siatka->ustawWiersze(w);
    m_k.zmiany_w_toku = true;
    m_zmieniony = true;
    dopasuj();
}

// Stores the list and closes the window. Each refusal or error returns early, so the window stays
// open with its rows and the unsaved flags are not cleared.
void Tf_wykazy::zapisz()
{
    Wykaz w = m_siatka->wiersze();
    // A list with identical rows is never stored in this pass. If the user agrees, the repeated
    // rows go from the grid and the window stays open, so the result can be looked at before
    // saving again; 10 items cut to 8 add 2 to the removed count.
    if (pierwszeDuplikaty(w)) {
        const int odp = m_kom.Komunikat(
            QStringLiteral("Uwaga!\nTen wykaz zawiera co najmniej dwie pozycje o identycznej zawartości. Trzeba je "
                           "usunąć przed zapisaniem.\nCzy program ma automatycznie usunąć identyczne wiersze?"),
            TAK | NIE, 0);
        if (odp == WYNIK_PIERWSZY) {
            const int przed = liczbaPozycji();
            usunDuplikaty(w);
            m_siatka->ustawWiersze(w);
            m_usuniete += przed - liczbaPozycji();
            m_zmieniony = true;
            dopasuj();
        }
        return;
    }
    const OpisRodzajuWykazu* r = rodzajWykazu(m_rodzaj);
    if (!r) return;
    liczba_pozycji = 0;
    if (r->wSekcji()) {
        // The section can refuse the rows by returning false. For these kinds liczba_pozycji stays
        // 0, as only the database path sets it.
        if (zapiszSekcje && !zapiszSekcje(r->identyfikatorZapisu, w)) return;
    } else {
        // Texts longer than their columns are shortened only when the user says so.
        const QVector<DlugiTekst> dlugie = DlugieTekstyWykazu(m_baza, m_rodzaj, w);
        if (!dlugie.isEmpty() && m_kom.Komunikat(pytanieOSkroceniu(dlugie), TAK | NIE, 0) != WYNIK_PIERWSZY) return;
        // The last argument permits shortening. It is true only when there are texts that are too
        // long, and in that case this line is reached only after the user agreed.
        const WynikZapisuWykazu z = ZapiszWykaz(m_baza, m_rodzaj, w, &m_k, !dlugie.isEmpty());
        if (!z.ok) {
            m_kom.Komunikat(z.blad, DALEJ, 0);
            return;
        }
        liczba_pozycji = z.liczba;
    }
    m_k.zmiany_w_toku = false;
    m_zmieniony = false;
    // Set before closing, so that closeEvent has nothing left to ask.
    wykaz_zatwierdzony = true;
    done(QDialog::Accepted);
}

void Tf_wykazy::pomin()
{
    if (m_kom.Komunikat(PYTANIE_POMIN, TAK | NIE, 10) != WYNIK_PIERWSZY) return;
    m_k.zmiany_w_toku = false;
    m_zmieniony = false;
    // The flag means that the user has decided about the changes, not that they were stored; the
    // caller tells the two apart by the Rejected result.
    wykaz_zatwierdzony = true;
    done(QDialog::Rejected);
}

// Gives one journal, picked in the journal list window, to all selected items: its name goes into
// column 4 and its points into column 5.
void Tf_wykazy::GrupowaIdentyfikacja()
{
    if (!m_oknoListy) return;
    const Wykaz w = m_siatka->wiersze();
    bool brak = w.size() == 2;
    if (brak)
        for (const QString& c : w[1]) brak = brak && c.isEmpty();
    if (brak || w.size() < 2) {
        m_kom.Komunikat(QStringLiteral("W wykazie brak pozycji do identyfikacji."), DALEJ, 0);
        return;
    }
    const auto z = m_siatka->zaznaczenie();
    // At least one item row is certain here, so the bounds of the clamp are in order. With titles
    // and 4 items the row is kept within 1 to 4.
    const int biezacy = std::clamp(z.gora, 1, int(w.size()) - 1);
    m_oknoListy->przygotuj(w[biezacy].value(0), 3, true, true);
    if (pokazListeCzasopism(*m_oknoListy) != QDialog::Accepted) return;
    // The range is cut to the item rows. Rows 2 to 4 give three changed items; if the lower end is
    // below 1, the loop does not run and nothing is counted.
    const int gora = std::max(z.gora, 1), dol = std::min(z.dol, int(w.size()) - 1);
    for (int r = gora; r <= dol; ++r) {
        m_siatka->setCell(4, r, m_oknoListy->wybrane_czasopismo);
        m_siatka->setCell(5, r, m_oknoListy->wybrane_punkty);
    }
    if (dol >= gora) {
        m_zmienione += dol - gora + 1;
        m_zmieniony = true;
    }
    dopasuj();
}

void Tf_wykazy::showEvent(QShowEvent* e)
{
    // The window object can be shown again, so the decision of the last opening must not let this
    // one close without a question.
    wykaz_zatwierdzony = false;
    QDialog::showEvent(e);
    // Room for the four edit buttons side by side and a few grid rows.
    int szerokosc = 24, wysokosc = 200;
    for (const char* n : {"bb1", "bb2", "bb3", "bb4"})
        if (auto* b = findChild<QPushButton*>(QLatin1String(n))) szerokosc += b->sizeHint().width();
    for (const char* n : {"Panel11", "Panel13", "Panel14"})
        if (auto* p = findChild<QFrame*>(QLatin1String(n))) wysokosc += p->sizeHint().height();
    setMinimumSize(std::max(300, szerokosc), std::max(300, wysokosc));
    dopasuj();
    // Every opening starts in the grid, whatever had the focus when the window last closed.
    m_siatka->setFocus(Qt::OtherFocusReason);
    if (szczegolyDoPrzywrocenia) {
        // An item that was being typed when the work stopped: its detail window again, with
        // what had been typed, once this window is up.
        QTimer::singleShot(0, this, [this] {
            // Taken out before use, so the item is offered once only. It is discarded when the
            // window was opened for another kind or has been closed in the meantime.
            const std::optional<NiezapisaneSzczegoly> z = std::exchange(szczegolyDoPrzywrocenia, std::nullopt);
            if (!z || z->rodzaj != m_rodzaj || !isVisible()) return;
            if (z->dodawanie)
                dodaj(&z->pola);
            else
                zmien(z->wiersz, &z->pola);
        });
    }
}

void Tf_wykazy::closeEvent(QCloseEvent* e)
{
    // Reached by Escape and by the window frame. The question depends on wykaz_zatwierdzony alone,
    // so it is also asked when nothing was changed.
    if (!wykaz_zatwierdzony) {
        if (m_kom.Komunikat(PYTANIE_POMIN, TAK | NIE, 10) == WYNIK_PIERWSZY) {
            m_k.zmiany_w_toku = false;
            m_zmieniony = false;
            wykaz_zatwierdzony = true;
        }
        if (!wykaz_zatwierdzony) {
            // Any answer but yes cancels the closing and leaves the rows and flags alone.
            e->ignore();
            return;
        }
    }
    QDialog::closeEvent(e);
}

void Tf_wykazy::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        // close() goes through closeEvent and its question, which the dialog's own reject() on
        // Escape is not relied on to do.
        close();
        return;
    }
    // Insert adds, Delete removes the selected item, Enter changes it: each as its button,
    // only where that button is offered.
    const char* przycisk = nullptr;
    // The keypad modifier is let through so that the keypad's Enter works too; with Ctrl, Shift or
    // Alt these keys do not act on the items.
    if (!(e->modifiers() & ~Qt::KeypadModifier)) {
        if (e->key() == Qt::Key_Insert) przycisk = "bb1";
        else if (e->key() == Qt::Key_Delete) przycisk = "bb3";
        else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) przycisk = "bb2";
    }
    if (przycisk) {
        auto* b = findChild<QPushButton*>(QLatin1String(przycisk));
        // Going through the button keeps the key bound to the button's state: a hidden or disabled
        // one makes the key do nothing.
        if (b && b->isVisible() && b->isEnabled()) b->click();
        return;
    }
    // Only Enter with a modifier gets this far. It is swallowed so that QDialog does not press a
    // default button with it.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(e);
}

void Tf_wykazy::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // Before the window is visible its size is not final; showEvent fits the grid once it is.
    if (isVisible()) dopasuj();
}

}  // namespace velmira
