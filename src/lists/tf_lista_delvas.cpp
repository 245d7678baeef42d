/*
 * Shows the journals of a ListaCzasopism and lets the user filter, search and take one. The list
 * object is held by reference and keeps the filter and the current position; the model reads its
 * rows directly from it, while the window copies the current position into the table's selection
 * and the user's selection back into the list. An opener calls przygotuj and then shows the
 * window, which clears the previous choice and may start a delayed search. The window ends through
 * przypisz, which fills the two result texts, or through wroc or closing, which leave them empty.
 */
#include "lists/tf_lista_delvas.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/czcionka_okna.h"
#include "shell/stan_okna.h"

namespace velmira {

ModelListyCzasopism::ModelListyCzasopism(ListaCzasopism& lista, QObject* parent)
    : QAbstractTableModel(parent), m_lista(lista)
{
}

// The table is flat: a valid parent is a cell, and cells have no children, so both counts are 0
// for it.
int ModelListyCzasopism::rowCount(const QModelIndex& p) const { return p.isValid() ? 0 : m_lista.liczba(); }
int ModelListyCzasopism::columnCount(const QModelIndex& p) const { return p.isValid() ? 0 : 2; }

QVariant ModelListyCzasopism::data(const QModelIndex& i, int rola) const
{
    // The list can be refiltered before the model is reset, so the row is checked against the
    // present count and not only for validity.
    if (!i.isValid() || i.row() >= m_lista.liczba()) return {};
    if (rola == Qt::DisplayRole) {
        const Czasopismo& c = m_lista.pozycja(i.row());
        return i.column() == 0 ? c.czasopismo : c.punkty;
    }
    if (rola == Qt::TextAlignmentRole && i.column() == 1) return int(Qt::AlignCenter);
    return {};
}

QVariant ModelListyCzasopism::headerData(int sekcja, Qt::Orientation o, int rola) const
{
    if (o != Qt::Horizontal) return {};
    // The leading "* " is the same mark that siatka_dane puts before the title of a sorted column.
    if (rola == Qt::DisplayRole) return sekcja == 0 ? QStringLiteral("* Czasopismo") : QStringLiteral("L.punktów");
    if (rola == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return {};
}

// The rows change inside m_lista without the model's knowledge, so the whole content is announced
// as new. A reset makes the view lose its current row, which is why both callers go on to
// pokazBiezacy.
void ModelListyCzasopism::odswiez()
{
    beginResetModel();
    endResetModel();
}

Tf_lista_delvas::Tf_lista_delvas(ListaCzasopism& lista, Komunikaty& komunikaty, KontekstAplikacji& kontekst,
                                 QWidget* parent)
    : QDialog(parent), m_lista(lista), m_kom(komunikaty), m_k(kontekst)
{
    setObjectName(QStringLiteral("f_lista_delvas"));
    setWindowTitle(QStringLiteral("Lista czasopism Delvas"));
    setMinimumSize(380, 320);

    auto* naglowek = new QLabel(QStringLiteral("Aktualny wykaz czasopism punktowanych Delvas"), this);
    naglowek->setAlignment(Qt::AlignCenter);
    QFont f = naglowek->font();
    f.setBold(true);
    naglowek->setFont(f);

    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("ComboBox1"));
    m_combo->addItems({QStringLiteral("wszystkie"),
                       QStringLiteral("lista A - czasopisma wyróżnione w Journal Citation Reports (JCR)"),
                       QStringLiteral("lista B - pozostałe czasopisma zagraniczne i czasopisma polskie"),
                       QStringLiteral("grupy określające punktowane czasopisma, których brak na liście B")});
    m_edit1 = new QLineEdit(this);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit2 = new QLineEdit(this);
    m_edit2->setObjectName(QStringLiteral("Edit2"));
    m_znajdz1 = new QPushButton(QStringLiteral("znajdź"), this);
    m_znajdz1->setObjectName(QStringLiteral("Button3"));
    m_znajdz1->setToolTip(QStringLiteral("wyszukiwanie po początku nazwy czasopisma (np. po pierwszej literze)"));
    m_znajdz2 = new QPushButton(QStringLiteral("znajdź"), this);
    m_znajdz2->setObjectName(QStringLiteral("Button4"));
    m_znajdz2->setToolTip(QStringLiteral("znajduje pierwsze wystąpienie podanego fragmentu nazwy czasopisma"));
    m_nastepny = new QPushButton(QStringLiteral("następny"), this);
    m_nastepny->setObjectName(QStringLiteral("Button5"));
    m_nastepny->setToolTip(QStringLiteral("znajduje kolejne wystąpienia podanego fragmentu nazwy czasopisma"));
    m_nastepny->setEnabled(m_lista.nastepnyAktywny());
    // Buttons in a QDialog are autoDefault unless told otherwise and would then react to Enter,
    // which here belongs to the search fields.
    for (QPushButton* b : {m_znajdz1, m_znajdz2, m_nastepny}) b->setAutoDefault(false);

    m_model = new ModelListyCzasopism(m_lista, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    // At least 62 pixels, more when the title needs it in the current font. eventFilter repeats
    // this formula after a font change, so the two must stay alike.
    m_grid->setColumnWidth(1, std::max(62, m_grid->fontMetrics().horizontalAdvance(QStringLiteral("L.punktów")) + 16));
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);

    auto* przypisz = new QPushButton(QStringLiteral("przypisz"), this);
    przypisz->setObjectName(QStringLiteral("Button1"));
    auto* wroc = new QPushButton(QStringLiteral("wróć"), this);
    wroc->setObjectName(QStringLiteral("Button2"));
    for (QPushButton* b : {przypisz, wroc}) b->setAutoDefault(false);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // showEvent starts this timer, so the first search, with its possible "not found" message,
    // runs after the show event has been handled.
    m_timer->setInterval(100);
    m_timer->setSingleShot(true);

    auto* siatka = new QGridLayout;
    siatka->addWidget(new QLabel(QStringLiteral("Rodzaj listy"), this), 0, 0);
    siatka->addWidget(m_combo, 0, 1, 1, 3);
    siatka->addWidget(new QLabel(QStringLiteral("Początek nazwy"), this), 1, 0);
    siatka->addWidget(m_edit1, 1, 1, 1, 2);
    siatka->addWidget(m_znajdz1, 1, 3);
    siatka->addWidget(new QLabel(QStringLiteral("Fragment nazwy"), this), 2, 0);
    siatka->addWidget(m_edit2, 2, 1);
    siatka->addWidget(m_znajdz2, 2, 2);
    siatka->addWidget(m_nastepny, 2, 3);
    siatka->setColumnStretch(1, 1);
    auto* dol = new QHBoxLayout;
    dol->addStretch();
    dol->addWidget(przypisz);
    dol->addSpacing(8);
    dol->addWidget(wroc);
    dol->addStretch();
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(4, 4, 4, 4);
    uklad->addWidget(naglowek);
    uklad->addLayout(siatka);
    uklad->addWidget(m_grid, 1);
    uklad->addLayout(dol);

    // activated reports the user's choices only, so setCurrentIndex inside ustawFiltr does not
    // call ustawFiltr again.
    connect(m_combo, &QComboBox::activated, this, [this](int i) { ustawFiltr(i); });
    connect(m_znajdz1, &QPushButton::clicked, this, &Tf_lista_delvas::szukajPoczatku);
    connect(m_znajdz2, &QPushButton::clicked, this, &Tf_lista_delvas::szukajFragmentu);
    connect(m_nastepny, &QPushButton::clicked, this, &Tf_lista_delvas::szukajNastepnego);
    connect(przypisz, &QPushButton::clicked, this, &Tf_lista_delvas::przypisz);
    connect(wroc, &QPushButton::clicked, this, &Tf_lista_delvas::wroc);
    connect(m_grid, &QTableView::doubleClicked, this, &Tf_lista_delvas::przypisz);
    // Has to follow setModel, which gives the view a new selection model. It also fires for the
    // selection made by pokazBiezacy and then hands the list the row it already reported.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { m_lista.ustawBiezacy(i.row()); });
    connect(m_timer, &QTimer::timeout, this, &Tf_lista_delvas::szukajPoczatku);
    m_edit1->installEventFilter(this);
    m_edit2->installEventFilter(this);
    m_grid->installEventFilter(this);  // the points column follows the grid's font
    PrzygotowujPrzyPokazaniu(this, &m_k);
    PilnujStanuOkna(this, &m_k, OKNO_LISTA_DELVAS);
}

// Meant to be called before the window is shown: it puts the same name into both search fields and
// applies the filter even when the user may not change it. The search itself waits for showEvent.
void Tf_lista_delvas::przygotuj(const QString& nazwa, int pozycjaListy, bool zmienialna, bool bezWyszukiwania)
{
    m_edit1->setText(nazwa);
    m_edit2->setText(nazwa);
    m_combo->setEnabled(zmienialna);
    ustawFiltr(pozycjaListy);
    bez_wyszukiwania = bezWyszukiwania;
}

// The order matters: the list is filtered first, the model then announces the new rows, and only
// after that can the current row be selected, because a reset would drop an earlier selection.
void Tf_lista_delvas::ustawFiltr(int pozycja)
{
    m_combo->setCurrentIndex(pozycja);
    m_lista.ustawFiltr(pozycja);
    m_model->odswiez();
    pokazBiezacy();
}

void Tf_lista_delvas::pokazBiezacy()
{
    const int w = m_lista.biezacy();
    // A negative position means that the list has no current journal; the table is then left as it
    // is.
    if (w < 0) return;
    const QModelIndex i = m_model->index(w, 0);
    m_grid->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_grid->scrollTo(i, QAbstractItemView::PositionAtCenter);
}

void Tf_lista_delvas::szukajPoczatku()
{
    // Enter may be pressed before the timer fires; without the stop the same search, and its
    // message, would come twice.
    m_timer->stop();
    const auto w = m_lista.szukajPoczatku(m_edit1->text());
    if (w.wynik == ListaCzasopism::Wynik::NieZnaleziono) m_kom.Komunikat(w.komunikat, DALEJ, 0);
    pokazBiezacy();
}

void Tf_lista_delvas::szukajFragmentu()
{
    const auto w = m_lista.szukajFragmentu(m_edit2->text());
    // Wynik::Nic ends the call with no message and no change to the selection or to the "następny"
    // button.
    if (w.wynik == ListaCzasopism::Wynik::Nic) return;
    // Whether "następny" can be used is decided by the list, so it is asked again after each
    // fragment search that gave a result.
    m_nastepny->setEnabled(m_lista.nastepnyAktywny());
    if (w.wynik == ListaCzasopism::Wynik::NieZnaleziono) m_kom.Komunikat(w.komunikat, DALEJ, 0);
    pokazBiezacy();
    repaint();
}

void Tf_lista_delvas::szukajNastepnego()
{
    const auto w = m_lista.szukajNastepnego(m_edit2->text());
    if (w.wynik == ListaCzasopism::Wynik::Nic) return;
    if (w.wynik == ListaCzasopism::Wynik::NieZnaleziono) m_kom.Komunikat(w.komunikat, DALEJ, 0);
    pokazBiezacy();
    repaint();
}

void Tf_lista_delvas::przypisz()
{
    const Czasopismo* c = m_lista.biezace();
    // With no current journal the button does nothing and the window stays open.
    if (!c) return;
    wybrane_czasopismo = c->czasopismo;
    wybrane_punkty = c->punkty;
    lista_zatwierdzona = true;
    done(QDialog::Accepted);
}

void Tf_lista_delvas::wroc()
{
    // The flag says that the window was left on purpose, not that a journal was taken. The caller
    // tells the two apart by the dialog result, and the result texts stay empty here since
    // showEvent cleared them.
    lista_zatwierdzona = true;
    done(QDialog::Rejected);
}

void Tf_lista_delvas::showEvent(QShowEvent* e)
{
    lista_zatwierdzona = false;
    // Without this a window that is opened again and then left through wroc would still hold the
    // journal of the previous use.
    wybrane_czasopismo.clear();
    wybrane_punkty.clear();
    m_model->odswiez();
    pokazBiezacy();
    // The delay applies to the automatic search only; the buttons and Enter search at once.
    if (!bez_wyszukiwania) m_timer->start();
    QDialog::showEvent(e);
}

void Tf_lista_delvas::closeEvent(QCloseEvent* e)
{
    // Closing by the window frame counts as leaving and asks no question.
    if (!lista_zatwierdzona) lista_zatwierdzona = true;
    QDialog::closeEvent(e);
}

void Tf_lista_delvas::keyPressEvent(QKeyEvent* e)
{
    // Enter belongs to the search fields; it never closes the window.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(e);
}

bool Tf_lista_delvas::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_grid && e->type() == QEvent::FontChange)
        m_grid->setColumnWidth(1, std::max(62, m_grid->fontMetrics().horizontalAdvance(QStringLiteral("L.punktów")) + 16));
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (o == m_edit1) szukajPoczatku();
            if (o == m_edit2) szukajFragmentu();
            // Enter is consumed for the grid as well, which has this filter too: there neither
            // search runs, so Enter on a row does not assign the journal.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace velmira
