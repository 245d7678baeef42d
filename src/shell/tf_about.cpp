/*
 * Builds a modal window with the product name, the support text and a two-column table of
 * component versions, and fits it to its contents. The constructor leaves the table empty;
 * ustawWiersze fills it and calls dopasuj, which measures the texts and fixes the table's size.
 * showEvent runs dopasuj again, as the font may have changed since the rows were filled, then
 * sizes the memo and centres the window. RysowanieWersji paints the cells with margins that fit
 * the allowances dopasuj adds.
 */
#include "tf_about.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shell/czcionka_okna.h"
#include "shell/kontekst.h"

namespace velmira {

QString tekstWsparcia() {
    // The macro must expand to a string literal, because QStringLiteral builds its data at compile
    // time.
    return QStringLiteral(
               "Pomoc techniczna dla użytkowników programu:\n"
               "e-mail: %1\n"
               "w dni robocze w godzinach 8:00–16:00.\n"
               "W wiadomości prosimy podać wersje składników programu widoczne obok oraz opis problemu; "
               "wiele odpowiedzi można też znaleźć w pomocy do programu (menu „Pomoc”).")
        .arg(QStringLiteral(VELMIRA_ADRES_WSPARCIA));
}

namespace {

// Cells of the version grid: a grey frame filled with the grid's colour, the text 5 pixels
// inside it, "&" shown as it is.
class RysowanieWersji : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override {
        p->save();
        // drawRect with a one-pixel pen reaches one pixel past the rectangle's right and bottom,
        // so the frame is drawn one pixel smaller to stay inside the cell.
        const QRect r = opt.rect.adjusted(0, 0, -1, -1);
        p->fillRect(r, opt.palette.color(QPalette::Base));
        p->setPen(QColor(128, 128, 128));
        p->drawRect(r);
        p->setPen(opt.palette.color(QPalette::Text));
        p->setFont(opt.font);
        // Without Qt::TextShowMnemonic drawText leaves "&" alone instead of turning it into an
        // underline.
        p->drawText(opt.rect.adjusted(5, 5, -5, -5), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    idx.data().toString());
        p->restore();
    }
    // Uses the same allowances as dopasuj: 12 for the width covers the 5-pixel margins and 2
    // spare, 10 for the height covers the margins above and below. Change both places together.
    QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& idx) const override {
        const QFontMetrics fm(opt.font);
        return {fm.horizontalAdvance(idx.data().toString()) + 12, fm.height() + 10};
    }
};

}  // namespace

// The window flags ask for a title bar but no close button, so the window is left with the button
// below or with Esc. A null k only skips the preparation at the end.
Tf_about::Tf_about(const KontekstAplikacji* k, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("f_about"));
    setWindowTitle(QStringLiteral("O programie ..."));
    setModal(true);

    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(16, 12, 16, 12);
    uklad->setSpacing(8);

    auto* tytul = new QLabel(QStringLiteral("Velmira jednostki 2008"), this);
    tytul->setObjectName(QStringLiteral("Label1"));
    tytul->setAlignment(Qt::AlignCenter);
    QFont ft = tytul->font();
    ft.setBold(true);
    tytul->setFont(ft);
    uklad->addWidget(tytul);

    auto* producent = new QLabel(QStringLiteral("Velmira — oprogramowanie dla jednostek naukowych"), this);
    producent->setObjectName(QStringLiteral("Label2"));
    producent->setAlignment(Qt::AlignCenter);
    producent->setWordWrap(true);
    uklad->addWidget(producent);

    auto* srodek = new QHBoxLayout;
    srodek->setSpacing(12);
    m_memo = new QPlainTextEdit(tekstWsparcia(), this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    srodek->addWidget(m_memo, 1);

    auto* kolumna = new QVBoxLayout;
    auto* wersja = new QLabel(QStringLiteral("wersja:"), this);
    wersja->setObjectName(QStringLiteral("Label3"));
    kolumna->addWidget(wersja);
    m_grid = new QTableWidget(0, 2, this);
    m_grid->setObjectName(QStringLiteral("StringGrid1"));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setShowGrid(true);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setFocusPolicy(Qt::NoFocus);
    // setItemDelegate does not take ownership; the grid as parent deletes the delegate.
    m_grid->setItemDelegate(new RysowanieWersji(m_grid));
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    kolumna->addWidget(m_grid);
    kolumna->addStretch(1);
    srodek->addLayout(kolumna);
    uklad->addLayout(srodek, 1);

    auto* dol = new QHBoxLayout;
    auto* wroc = new QPushButton(QStringLiteral("wróć"), this);
    wroc->setObjectName(QStringLiteral("Button1"));
    dol->addStretch(1);
    dol->addWidget(wroc);
    dol->addStretch(1);
    uklad->addLayout(dol);
    connect(wroc, &QPushButton::clicked, this, &QDialog::accept);

    if (k) PrzygotowujPrzyPokazaniu(this, k);
}

void Tf_about::ustawWiersze(const QVector<WierszWersji>& wiersze) {
    // The row count comes first, since setItem needs an existing row. On a repeated call surplus
    // rows are dropped, and setItem deletes the item it replaces.
    m_grid->setRowCount(int(wiersze.size()));
    for (int i = 0; i < wiersze.size(); ++i) {
        m_grid->setItem(i, 0, new QTableWidgetItem(wiersze[i].nazwa));
        m_grid->setItem(i, 1, new QTableWidgetItem(wiersze[i].wersja));
    }
    dopasuj();
}

void Tf_about::dopasuj() {
    // Columns and rows fitted to the texts in the current font; the grid shows all rows.
    const QFontMetrics fm(m_grid->font());
    const int wysokosc = fm.height() + 10;
    int szer[2] = {0, 0};
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        m_grid->setRowHeight(r, wysokosc);
        for (int c = 0; c < 2; ++c)
            if (auto* it = m_grid->item(r, c)) szer[c] = qMax(szer[c], fm.horizontalAdvance(it->text()) + 12);
    }
    // A column is at least 40 pixels wide, also when the table is empty.
    for (int c = 0; c < 2; ++c) m_grid->setColumnWidth(c, qMax(szer[c], 40));
    const int ramka = 2 * m_grid->frameWidth();
    // At most 8 rows are visible. With 10 rows the height covers 8, and 20 pixels are added to the
    // width for the vertical scroll bar; with none, the height of one row is kept.
    const int widoczne = qMin(m_grid->rowCount(), 8);
    m_grid->setFixedWidth(szer[0] + szer[1] + ramka + (m_grid->rowCount() > widoczne ? 20 : 0));
    m_grid->setFixedHeight(qMax(1, widoczne) * wysokosc + ramka);
}

void Tf_about::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    dopasuj();
    // The support text is shown whole: the memo is as tall as the text wrapped at its width.
    const QFontMetrics fm(m_memo->font());
    // One phrase of the text sets the memo's width; the 24 pixels are taken off again for
    // wrapping, so lines break at the phrase's own width.
    const int szer = fm.horizontalAdvance(QStringLiteral("W wiadomości prosimy podać wersje składników")) + 24;
    const int wys = fm.boundingRect(QRect(0, 0, szer - 24, 100000), Qt::TextWordWrap, m_memo->toPlainText()).height();
    m_memo->setFixedSize(szer, wys + 2 * m_memo->frameWidth() + 16);
    // The size must be final before the move, because centring subtracts the middle of the
    // window's own rectangle.
    adjustSize();
    if (QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen())
        move(ekran->availableGeometry().center() - rect().center());
}

}  // namespace velmira
