/*
 * Lets the user choose a font family and size and writes them into the application context only
 * when "zastosuj" is pressed. The two read-only edits hold the choice: wypelnij sets them from the
 * context at each showing, the lists copy picked rows into them, and nazwa, rozmiar and zastosuj
 * read the edits, not the lists.
 */
#include "tf_setfont.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/czcionka_okna.h"
#include "shell/kontekst.h"

namespace velmira {

Tf_setfont::Tf_setfont(KontekstAplikacji* k, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_k(k) {
    setObjectName(QStringLiteral("f_setfont"));
    setWindowTitle(QStringLiteral("Wybierz czcionkę"));
    setModal(true);

    auto* siatka = new QGridLayout;
    auto* l1 = new QLabel(QStringLiteral("Czcionka:"), this);
    l1->setObjectName(QStringLiteral("Label1"));
    auto* l3 = new QLabel(QStringLiteral("Rozmiar:"), this);
    l3->setObjectName(QStringLiteral("Label3"));
    m_nazwa = new QLineEdit(this);
    m_nazwa->setObjectName(QStringLiteral("Edit1"));
    m_nazwa->setReadOnly(true);
    m_rozmiar = new QLineEdit(this);
    m_rozmiar->setObjectName(QStringLiteral("Edit3"));
    m_rozmiar->setReadOnly(true);
    m_czcionki = new QListWidget(this);
    m_czcionki->setObjectName(QStringLiteral("ListBox1"));
    m_rozmiary = new QListWidget(this);
    m_rozmiary->setObjectName(QStringLiteral("ListBox3"));
    // Row n holds size n + 8, from row 0 for 8 to row 8 for 16; wypelnij relies on this offset.
    for (int s = 8; s <= 16; ++s) m_rozmiary->addItem(QString::number(s));
    siatka->addWidget(l1, 0, 0);
    siatka->addWidget(l3, 0, 1);
    siatka->addWidget(m_nazwa, 1, 0);
    siatka->addWidget(m_rozmiar, 1, 1);
    siatka->addWidget(m_czcionki, 2, 0);
    siatka->addWidget(m_rozmiary, 2, 1);
    siatka->setColumnStretch(0, 3);
    siatka->setColumnStretch(1, 1);
    siatka->setRowStretch(2, 1);

    auto* przyciski = new QHBoxLayout;
    auto* b1 = new QPushButton(QStringLiteral("zastosuj"), this);
    b1->setObjectName(QStringLiteral("Button1"));
    auto* b2 = new QPushButton(QStringLiteral("wróć"), this);
    b2->setObjectName(QStringLiteral("Button2"));
    przyciski->addStretch(1);
    przyciski->addWidget(b1);
    przyciski->addWidget(b2);
    przyciski->addStretch(1);

    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(siatka, 1);
    uklad->addLayout(przyciski);
    resize(460, 380);

    connect(m_czcionki, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { m_nazwa->setText(it->text()); });
    connect(m_rozmiary, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* it) { m_rozmiar->setText(it->text()); });
    // Covers moves with the arrow keys, while itemClicked covers a click on the row that is
    // already current. The focus test keeps the row selected by wypelnij from overwriting the
    // edit, and the item is null when no row is current.
    connect(m_czcionki, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* it) {
        if (it && m_czcionki->hasFocus()) m_nazwa->setText(it->text());
    });
    connect(m_rozmiary, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* it) {
        if (it && m_rozmiary->hasFocus()) m_rozmiar->setText(it->text());
    });
    connect(b1, &QPushButton::clicked, this, &Tf_setfont::zastosuj);
    connect(b2, &QPushButton::clicked, this, &QDialog::reject);

    if (k) PrzygotowujPrzyPokazaniu(this, k);
}

void Tf_setfont::wypelnij() {
    m_czcionki->clear();
    m_czcionki->addItems(QFontDatabase::families());
    const QString nazwa = m_k ? m_k->czcionkaNazwa : QString();
    const int rozmiar = m_k ? m_k->czcionkaRozmiar : 12;
    m_nazwa->setText(nazwa);
    // The match ignores case, so "arial" finds "Arial". A family that is not installed leaves no
    // row current, but its name stays in the edit and zastosuj keeps it.
    const auto znalezione = m_czcionki->findItems(nazwa, Qt::MatchFixedString);
    m_czcionki->setCurrentItem(znalezione.isEmpty() ? nullptr : znalezione.first());
    if (!znalezione.isEmpty()) m_czcionki->scrollToItem(znalezione.first(), QAbstractItemView::PositionAtCenter);
    m_rozmiar->setText(QString::number(rozmiar));
    // Size 12 selects row 4; size 20 selects none, yet the edit still shows 20 and zastosuj writes
    // it back.
    m_rozmiary->setCurrentRow(rozmiar >= 8 && rozmiar <= 16 ? rozmiar - 8 : -1);
}

void Tf_setfont::showEvent(QShowEvent* e) {
    wypelnij();
    QDialog::showEvent(e);
}

QString Tf_setfont::nazwa() const { return m_nazwa->text(); }

int Tf_setfont::rozmiar() const { return m_rozmiar->text().toInt(); }

// An empty name or a size that is not a positive number leaves that context value as it was; the
// other is still written.
void Tf_setfont::zastosuj() {
    if (m_k) {
        if (!nazwa().isEmpty()) m_k->czcionkaNazwa = nazwa();
        if (rozmiar() > 0) m_k->czcionkaRozmiar = rozmiar();
    }
    accept();
}

}  // namespace velmira
