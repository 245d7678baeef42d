/*
 * Keeps a table as a list of string rows whose row 0 holds the column headings, shows it, edits it
 * and fits its sizes. Model row r is stored row r + 1, and the grid's own methods use the stored
 * numbering, so data starts at 1. Paste, delete and sort go through ModelSiatki::zmien, which
 * resets the model, so they read the selection or row heights first. The delegate draws wrapped
 * text and can raise a row after painting. DopasujSiatke sets all widths and heights from the
 * current viewport width, and DopasujSiatkeGdyWidoczna delays that until the grid is visible.
 */
#include "lists/tstringgridpr2.h"

#include <QEvent>

#include <QApplication>
#include <QFontMetricsF>
#include <array>
#include <cmath>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTimer>

namespace velmira {

namespace {

// Measuring and drawing must share these flags, or a height worked out for wrapped text would not
// match what is painted.
constexpr int TEKST_FLAGI = Qt::TextWordWrap;

Qt::Alignment wyrownanieDanych(int colAlign)
{
    switch (colAlign) {
        case 1: return Qt::AlignRight | Qt::AlignTop;
        case 2: return Qt::AlignHCenter | Qt::AlignTop;
        default: return Qt::AlignLeft | Qt::AlignTop;
    }
}

// Draws a data cell word-wrapped inside a 4/2 pixel margin; a row too low for its text
// grows (it is lowered again only by DopasujSiatke).
class RysowanieKomorki : public QStyledItemDelegate {
public:
    explicit RysowanieKomorki(TStringGridPR2* s) : QStyledItemDelegate(s), m_s(s) {}
    void paint(QPainter* p, const QStyleOptionViewItem& opcje, const QModelIndex& idx) const override
    {
        QStyleOptionViewItem o = opcje;
        initStyleOption(&o, idx);
        const QString tekst = o.text;
        // The style draws only the background, selection and focus; with the text left in, it
        // would be painted twice.
        o.text.clear();
        QStyle* styl = o.widget ? o.widget->style() : QApplication::style();
        styl->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        if (tekst.isEmpty()) return;
        QRect r = opcje.rect.adjusted(4, 2, -4, -2);
        const int potrzebna = o.fontMetrics.boundingRect(QRect(0, 0, std::max(r.width(), 1), 100000),
                                                         TEKST_FLAGI, tekst).height();
        // The row is resized from a zero timer, because changing the layout inside paint would
        // disturb the painting in progress. For now the text is drawn at full height and clipped
        // to the cell.
        if (potrzebna > r.height()) {
            const int wiersz = idx.row();
            const int nowa = potrzebna + 4;
            r.setHeight(potrzebna);
            QPointer<TStringGridPR2> s = m_s;
            QTimer::singleShot(0, m_s, [s, wiersz, nowa] {
                // By the time this runs the grid may be gone or the row removed, so both are
                // checked again. Several cells of a row may each queue a height; as a row is only
                // raised here, 34 and 50 end at 50 in either order.
                if (s && wiersz < s->verticalHeader()->count() && s->rowHeight(wiersz) < nowa)
                    s->setRowHeight(wiersz, nowa);
            });
        }
        p->save();
        p->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        p->setClipRect(opcje.rect);
        p->drawText(r, int(wyrownanieDanych(m_s->ColAlign())) | TEKST_FLAGI, tekst);
        p->restore();
    }

private:
    TStringGridPR2* m_s;
};

}  // namespace

// ---------------------------------------------------------------- model

ModelSiatki::ModelSiatki(QObject* parent) : QAbstractTableModel(parent)
{
    m_w = {QStringList(1), QStringList(1)};
}

// The heading row is not counted: three stored rows give two model rows. A valid parent gives 0
// because a table has no child rows.
int ModelSiatki::rowCount(const QModelIndex& p) const { return p.isValid() ? 0 : std::max<int>(int(m_w.size()) - 1, 0); }
int ModelSiatki::columnCount(const QModelIndex& p) const { return p.isValid() ? 0 : m_kolumny; }

QVariant ModelSiatki::data(const QModelIndex& i, int rola) const
{
    if (!i.isValid()) return {};
    if (rola == Qt::DisplayRole || rola == Qt::ToolTipRole) return komorka(i.column(), i.row() + 1);
    return {};
}

QVariant ModelSiatki::headerData(int sekcja, Qt::Orientation o, int rola) const
{
    if (o == Qt::Horizontal) {
        if (rola == Qt::DisplayRole) return komorka(sekcja, 0);
        if (rola == Qt::TextAlignmentRole) return int(Qt::AlignCenter | Qt::TextWordWrap);
        return {};
    }
    if (rola == Qt::DisplayRole) return sekcja + 1;
    return {};
}

// Positions outside the table give an empty string, so callers need no range check of their own.
QString ModelSiatki::komorka(int kol, int wiersz) const
{
    if (wiersz < 0 || wiersz >= m_w.size() || kol < 0 || kol >= m_w[wiersz].size()) return {};
    return m_w[wiersz][kol];
}

// Writing below the last row adds the rows in between, but a column outside the table is ignored.
// Row 0 is not a model row, so its change is announced as a heading change.
void ModelSiatki::ustawKomorke(int kol, int wiersz, const QString& tekst)
{
    if (kol < 0 || kol >= m_kolumny || wiersz < 0) return;
    if (wiersz >= m_w.size()) ustawLiczbeWierszy(wiersz + 1);
    m_w[wiersz][kol] = tekst;
    if (wiersz == 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, kol, kol);
    else
        Q_EMIT dataChanged(index(wiersz - 1, kol), index(wiersz - 1, kol));
}

// Restores the invariant the other methods index by: at least a heading row, and exactly m_kolumny
// cells in each row. Short rows get empty cells; surplus cells are cut off and lost.
void ModelSiatki::wyrownaj(WierszeSiatki& w) const
{
    if (w.isEmpty()) w.append(QStringList());
    for (QStringList& r : w) {
        while (r.size() < m_kolumny) r.append(QString());
        while (r.size() > m_kolumny) r.removeLast();
    }
}

void ModelSiatki::ustawWiersze(WierszeSiatki w)
{
    beginResetModel();
    m_w = std::move(w);
    wyrownaj(m_w);
    endResetModel();
}

// Lets f rearrange the stored rows freely, headings included, since the reset makes the view read
// everything again and the row lengths are evened afterwards. The price is that the view loses its
// selection and current cell.
void ModelSiatki::zmien(const std::function<void(WierszeSiatki&)>& f)
{
    beginResetModel();
    f(m_w);
    wyrownaj(m_w);
    endResetModel();
}

void ModelSiatki::ustawLiczbeKolumn(int n)
{
    beginResetModel();
    m_kolumny = std::max(n, 1);
    wyrownaj(m_w);
    endResetModel();
}

// n includes the heading row, so 1 means no data and smaller values are raised to 1.
void ModelSiatki::ustawLiczbeWierszy(int n)
{
    n = std::max(n, 1);
    if (n == m_w.size()) return;
    if (n > m_w.size()) {
        // The signals use model rows, one less than stored ones: growing from 3 to 5 stored rows
        // inserts model rows 2 to 3.
        beginInsertRows({}, int(m_w.size()) - 1, n - 2);
        while (m_w.size() < n) m_w.append(QStringList(m_kolumny, QString()));
        endInsertRows();
    } else {
        // Shrinking from 5 to 3 stored rows removes model rows 2 to 3.
        beginRemoveRows({}, n - 1, int(m_w.size()) - 2);
        m_w.resize(n);
        endRemoveRows();
    }
}

// ---------------------------------------------------------------- view

TStringGridPR2::TStringGridPR2(QWidget* parent) : QTableView(parent), m_model(new ModelSiatki(this))
{
    setModel(m_model);
    setItemDelegate(new RysowanieKomorki(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A contiguous selection is a rectangle, which is what zaznaczenie() reduces it to.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setWordWrap(true);
    setTextElideMode(Qt::ElideNone);
    // Tab and Shift+Tab move the focus to the window's next or previous control; the arrow
    // keys move between cells.
    setTabKeyNavigation(false);
    verticalHeader()->hide();  // no fixed column
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setTextElideMode(Qt::ElideNone);
    horizontalHeader()->setDefaultAlignment(Qt::Alignment(int(Qt::AlignCenter) | int(Qt::TextWordWrap)));
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setStretchLastSection(false);
    // Without this the style's own minimum could widen the narrow columns that DopasujSiatke asks
    // for; the row minimum below does the same for heights.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);

    Pop = new QMenu(this);
    Pop->setObjectName(QStringLiteral("Pop"));
    struct Pozycja {
        const char* napis;
        void (*akcja)(TStringGridPR2*);
    };
    static const Pozycja POZYCJE[] = {
        {"Wytnij", [](TStringGridPR2* s) { s->CopytoClipboard(); s->DeleteRows(); }},
        {"Kopiuj", [](TStringGridPR2* s) { s->CopytoClipboard(); }},
        {"Wklej", [](TStringGridPR2* s) { s->PasteFromClipboard(0); }},
        {"Wklej - dodaj na końcu", [](TStringGridPR2* s) { s->PasteFromClipboard(1); }},
        {"Usuń", [](TStringGridPR2* s) { s->DeleteRows(); }},
        {"Zaznacz wszystko", [](TStringGridPR2* s) { s->SelectAll(); }},
    };
    for (const Pozycja& p : POZYCJE) {
        auto f = p.akcja;
        Pop->addAction(QString::fromUtf8(p.napis), this, [this, f] { f(this); });
    }
}

// Values other than 0, 1 and 2 become 0, left. The alignment is read only while painting, so a
// repaint is enough.
void TStringGridPR2::setColAlign(int a)
{
    m_model->wyrownanie = (a >= 0 && a <= 2) ? a : 0;
    viewport()->update();
}

// Returns the box around the selected cells, rows in stored numbering and columns from 0: model
// rows 2 to 4 give gora 3 and dol 5. With nothing selected, the current cell stands for the
// selection.
TStringGridPR2::Zaznaczenie TStringGridPR2::zaznaczenie() const
{
    Zaznaczenie z;
    const QModelIndexList idx = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList{};
    if (idx.isEmpty()) {
        const QModelIndex b = currentIndex();
        if (b.isValid()) z = {b.row() + 1, b.row() + 1, b.column(), b.column()};
        return z;
    }
    z = {INT_MAX, INT_MIN, INT_MAX, INT_MIN};
    for (const QModelIndex& i : idx) {
        z.gora = std::min(z.gora, i.row() + 1);
        z.dol = std::max(z.dol, i.row() + 1);
        z.lewa = std::min(z.lewa, i.column());
        z.prawa = std::max(z.prawa, i.column());
    }
    return z;
}

void TStringGridPR2::zaznacz(int gora, int dol, int lewa, int prawa)
{
    if (!selectionModel()) return;
    const int n = m_model->rowCount();
    gora = std::clamp(gora, 1, std::max(n, 1));
    dol = std::clamp(dol, 1, std::max(n, 1));
    if (n == 0) return;
    const QItemSelection sel(m_model->index(gora - 1, std::max(lewa, 0)),
                             m_model->index(dol - 1, std::clamp(prawa, 0, ColCount() - 1)));
    selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current cell without touching the selection just made.
    selectionModel()->setCurrentIndex(m_model->index(gora - 1, std::max(lewa, 0)), QItemSelectionModel::NoUpdate);
}

void TStringGridPR2::SelectAll() { zaznacz(1, RowCount() - 1, 0, ColCount() - 1); }

void TStringGridPR2::CopytoClipboard()
{
    const Zaznaczenie z = zaznaczenie();
    const QString tekst = kopiujKomorki(m_model->wiersze(), z.gora, z.dol, z.lewa, z.prawa);
    QClipboard* s = QApplication::clipboard();
    s->clear();
    s->setText(tekst);
}

// Mode 1 starts after the last row, any other mode at the top row of the selection. Clipboard text
// lacking the separator leaves the grid unchanged.
void TStringGridPR2::PasteFromClipboard(int tryb)
{
    const QString tekst = QApplication::clipboard()->text();
    if (!tekst.contains(QString::fromUtf16(SEPARATOR_SCHOWKA))) return;
    const int start = tryb == 1 ? RowCount() : zaznaczenie().gora;
    const int kolumny = ColCount();
    m_model->zmien([&](WierszeSiatki& w) { wklejKomorki(w, kolumny, start, tekst); });
}

// Removes whole rows even when only some of their cells are selected.
void TStringGridPR2::DeleteRows()
{
    const Zaznaczenie z = zaznaczenie();
    if (z.dol < z.gora) return;
    m_model->zmien([&](WierszeSiatki& w) { usunWiersze(w, z.gora, z.dol, 1); });
}

// Row 0 is refused, so the headings cannot be removed this way.
void TStringGridPR2::RemoveRow(int wiersz)
{
    if (wiersz < 1 || wiersz >= RowCount()) return;
    m_model->zmien([&](WierszeSiatki& w) { w.removeAt(wiersz); });
}

void TStringGridPR2::Sortcol(int kolumna)
{
    if (kolumna < 0 || kolumna >= ColCount()) return;
    // Only the cell contents move; row heights stay with their positions.
    QVector<int> wysokosci(m_model->rowCount());
    // Heights are read before the sort because the model reset can put rows back to their default
    // height.
    for (int r = 0; r < wysokosci.size(); ++r) wysokosci[r] = rowHeight(r);
    m_model->zmien([&](WierszeSiatki& w) { sortujWgKolumny(w, kolumna, 1); });
    for (int r = 0; r < wysokosci.size() && r < m_model->rowCount(); ++r)
        if (rowHeight(r) != wysokosci[r]) setRowHeight(r, wysokosci[r]);
}

// Moves the marker in the headings first, writing back only those that changed, then sorts. The
// first data row is selected last, since the sort's reset would drop an earlier selection.
void TStringGridPR2::sortujPoNaglowku(int kolumna)
{
    if (kolumna < 0 || kolumna >= ColCount()) return;
    QStringList tytuly = m_model->wiersze().value(0);
    przeniesZnacznik(tytuly, kolumna);
    for (int c = 0; c < tytuly.size(); ++c)
        if (tytuly[c] != Cells(c, 0)) setCell(c, 0, tytuly[c]);
    Sortcol(kolumna);
    zaznacz(1, 1, 0, ColCount() - 1);
}

// The 8 pixels taken off are the left and right margins used in paint, so a 100 pixel column wraps
// its text at 92.
int TStringGridPR2::wysokoscTekstu(const QString& t, int szerokosc) const
{
    if (t.isEmpty()) return 0;
    return fontMetrics().boundingRect(QRect(0, 0, std::max(szerokosc - 8, 1), 100000), TEKST_FLAGI, t).height();
}

void TStringGridPR2::keyPressEvent(QKeyEvent* e)
{
    // Handled keys return before the base class, whose own copy takes just the current cell. The
    // test also passes when Shift is held together with Ctrl.
    if (e->modifiers() & Qt::ControlModifier) {
        switch (e->key()) {
            case Qt::Key_A: SelectAll(); return;
            case Qt::Key_C: CopytoClipboard(); return;
            case Qt::Key_V: PasteFromClipboard(0); return;
            case Qt::Key_X: CopytoClipboard(); DeleteRows(); return;
            case Qt::Key_Delete: DeleteRows(); return;
            default: break;
        }
    }
    QTableView::keyPressEvent(e);
}

// A Tag of 1 switches off the grid's own menu and leaves the event to the base class.
void TStringGridPR2::contextMenuEvent(QContextMenuEvent* e)
{
    if (isEnabled() && Tag != 1) {
        Pop->popup(e->globalPos());
        e->accept();
        return;
    }
    QTableView::contextMenuEvent(e);
}

// ---------------------------------------------------------------- fitting

namespace {

// Width of a one-line cell text for fitting. Shaping every cell of a long list through the
// font engine costs far more than the rest of the fit, so a text of Latin letters (Polish
// ones included) is measured as the sum of its characters' advances, each shaped once; the
// sum differs from the shaped width only by kerning, a pixel or two, which the column
// margins absorb (a row's wrapped height is still laid out by the font engine). Any other
// text is shaped whole.
class SzerokosciTekstu {
public:
    explicit SzerokosciTekstu(const QFont& f) : m_fm(f), m_fmF(f) {}
    int operator()(const QString& t)
    {
        qreal suma = 0;
        for (const QChar ch : t) {
            const char16_t u = ch.unicode();
            // One character outside the range, a line break included, drops the partial sum and
            // has the whole text measured at once.
            if (u < 0x20 || u >= 0x0250) return m_fm.horizontalAdvance(t);
            qreal& w = m_znaki[u];
            if (w == 0) w = m_fmF.horizontalAdvance(ch) + 1e-9;  // 0 marks "not yet measured"
            suma += w;
        }
        // Rounds up so the result errs on the wide side: ten advances of exactly 7 give 71,
        // because of the tiny amount added to each.
        return int(std::ceil(suma));
    }

private:
    QFontMetrics m_fm;
    QFontMetricsF m_fmF;
    // Indexed by character code, which the test above keeps below 0x0250. The widths hold for one
    // font only, so each fit builds a new object.
    std::array<qreal, 0x0250> m_znaki{};
};

}  // namespace

// Works in a fixed order: text widths, then column widths, then row heights, as wrapping depends
// on the final column width.
void DopasujSiatke(TStringGridPR2* s)
{
    if (!s) return;
    s->setUpdatesEnabled(false);
    const QFontMetrics fm(s->font());
    const WierszeSiatki& w = s->wiersze();
    const int kolumny = s->ColCount();
    // Widths of every one-line cell text, measured once; -1 for a text with line breaks.
    QVector<int> szerokosciTekstu(w.size() * kolumny, 0);
    QVector<int> naturalne(kolumny, 16), minimalne(kolumny, 0);
    SzerokosciTekstu szerokosc(s->font());
    for (int r = 0; r < w.size(); ++r) {
        for (int c = 0; c < kolumny && c < w[r].size(); ++c) {
            const QString& t = w[r][c];
            if (t.isEmpty()) continue;
            const int x = szerokosc(t);
            // The -1 sends a text with line breaks to the font engine in the height pass, however
            // wide its column is.
            szerokosciTekstu[r * kolumny + c] = t.contains(u'\n') ? -1 : x;
            // A text 100 pixels wide asks for 116, while the height pass counts it as one line up
            // to 108; the spare 8 absorb the kerning difference.
            naturalne[c] = std::max(naturalne[c], x + 16);
        }
    }
    for (int c = 0; c < kolumny; ++c) minimalne[c] = fm.horizontalAdvance(w.value(0).value(c)) + 8;
    // The result depends on the viewport width at this moment, so a grid not yet laid out would be
    // fitted to the wrong width.
    const QVector<int> szer = szerokosciKolumn(naturalne, minimalne, s->viewport()->width());
    for (int c = 0; c < kolumny; ++c) s->setColumnWidth(c, szer[c]);

    // Starts from one line, so an empty row keeps a normal height, and lays out only cells that
    // may wrap. The 4 added at the end are the top and bottom margins of paint.
    auto wysokoscWiersza = [&](int r) {
        int h = fm.height();
        for (int c = 0; c < kolumny && c < w[r].size(); ++c) {
            const int x = szerokosciTekstu[r * kolumny + c];
            if (x == 0 || (x > 0 && x <= szer[c] - 8)) continue;  // empty or one line
            h = std::max(h, fm.boundingRect(QRect(0, 0, std::max(szer[c] - 8, 1), 100000), TEKST_FLAGI, w[r][c]).height());
        }
        return h + 4;
    };
    s->horizontalHeader()->setFixedHeight(wysokoscWiersza(0) + 4);
    for (int r = 1; r < w.size(); ++r) s->setRowHeight(r - 1, wysokoscWiersza(r));
    s->setUpdatesEnabled(true);
    s->viewport()->update();
}

namespace {
// Name of a dynamic property on the grid that is true while a fit is waiting, so repeated requests
// install one filter.
constexpr const char* DOPASUJ_PRZY_POKAZANIU = "dopasujPrzyPokazaniu";

// Fits its grid at the grid's next show event, then goes.
class DopasowaniePrzyPokazaniu : public QObject {
public:
    // The grid is the parent, so a filter whose grid is never shown is deleted with it.
    explicit DopasowaniePrzyPokazaniu(TStringGridPR2* s) : QObject(s), m_siatka(s) { s->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_siatka && e->type() == QEvent::Show) {
            // The filter and the flag are cleared before the fit, so a later request on a hidden
            // grid can be queued again. Deletion is deferred because this object's own method is
            // still running.
            m_siatka->removeEventFilter(this);
            m_siatka->setProperty(DOPASUJ_PRZY_POKAZANIU, false);
            DopasujSiatke(m_siatka);
            deleteLater();
        }
        // The event is not consumed; the grid still handles its own showing.
        return false;
    }

private:
    TStringGridPR2* m_siatka;
};
}  // namespace

// A visible grid is fitted at once. For a hidden one the cells are read only when it appears, so
// changes made in the meantime are covered by that single fit.
void DopasujSiatkeGdyWidoczna(TStringGridPR2* s)
{
    if (!s) return;
    if (s->isVisible()) {
        DopasujSiatke(s);
        return;
    }
    if (s->property(DOPASUJ_PRZY_POKAZANIU).toBool()) return;
    s->setProperty(DOPASUJ_PRZY_POKAZANIU, true);
    new DopasowaniePrzyPokazaniu(s);
}

// Adds up the widths the columns would like, without resizing anything. Cells are capped at 40
// average characters but headings are not: with an average of 7, a 400 pixel text counts as 280,
// yet a 300 pixel heading still gives 308.
int szerokoscNaturalnaSiatki(const TStringGridPR2* s)
{
    if (!s) return 0;
    const QFontMetrics fm(s->font());
    const int najwyzej = fm.averageCharWidth() * 40;
    const WierszeSiatki& w = s->wiersze();
    int suma = 0;
    for (int c = 0; c < s->ColCount(); ++c) {
        int naturalna = 16;
        for (int r = 1; r < w.size(); ++r)
            if (c < w[r].size() && !w[r][c].isEmpty()) naturalna = std::max(naturalna, fm.horizontalAdvance(w[r][c]) + 16);
        const int naglowek = fm.horizontalAdvance(w.value(0).value(c)) + 8;
        suma += std::max(naglowek, std::min(naturalna, najwyzej));
    }
    // DopasujSiatke keeps this margin free when it has to narrow the columns.
    return suma + 24;
}

}  // namespace velmira
