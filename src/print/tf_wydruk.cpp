/*
 * Lets the user tick report entries in a modal window and hands the ticks, one bool per list row,
 * to the drukuj callback. A tick in the list raises itemChanged, which goes through zaznacz: the
 * rows are read into a vector, zaznaczWpis adjusts it, and ustaw writes the whole vector back.
 * While ustaw writes, m_wZmianie keeps the signals it causes from starting that path again. Ticks
 * do not outlive a showing, because showEvent clears them.
 */
#include "print/tf_wydruk.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "print/raport.h"
#include "shell/czcionka_okna.h"
#include "shell/kontekst.h"
#include "shell/rozmiar_okna.h"
#include "shell/stan_okna.h"

namespace velmira {

Tf_wydruk::Tf_wydruk(KontekstAplikacji* k, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint) {
    setObjectName(QStringLiteral("f_wydruk"));
    setWindowTitle(QStringLiteral("Wydruk"));
    setModal(true);
    auto* v = new QVBoxLayout(this);

    auto* gora = new QHBoxLayout;
    auto* wszystkie = new QPushButton(QStringLiteral("wszystkie"), this);
    wszystkie->setObjectName(QStringLiteral("Button3"));
    auto* zaden = new QPushButton(QStringLiteral("żaden"), this);
    zaden->setObjectName(QStringLiteral("Button4"));
    gora->addWidget(wszystkie);
    gora->addWidget(zaden);
    gora->addStretch(1);
    v->addLayout(gora);

    m_lista = new QListWidget(this);
    m_lista->setObjectName(QStringLiteral("CheckListBox1"));
    // Row i must stay entry i, since zaznaczone and zaznacz use the row number as the entry's
    // index; sorting the list would break that.
    for (const QString& t : tekstyWpisowWydruku()) {
        auto* p = new QListWidgetItem(t, m_lista);
        p->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        p->setCheckState(Qt::Unchecked);
    }
    v->addWidget(m_lista, 1);

    auto* dol = new QHBoxLayout;
    auto* drukujB = new QPushButton(QStringLiteral("drukuj"), this);
    drukujB->setObjectName(QStringLiteral("Button1"));
    auto* wroc = new QPushButton(QStringLiteral("wróć"), this);
    wroc->setObjectName(QStringLiteral("Button2"));
    dol->addStretch(1);
    dol->addWidget(drukujB);
    dol->addWidget(wroc);
    dol->addStretch(1);
    v->addLayout(dol);

    // Enter prints, as the window is for (a focused button still answers Enter itself); ticking
    // all or none never happens by Enter in the list.
    drukujB->setDefault(true);
    // Room for every entry at first use, where the screen has it.
    m_lista->setProperty(WIDOCZNE_WIERSZE, m_lista->count());

    connect(wszystkie, &QPushButton::clicked, this, [this] { zaznaczWszystkie(true); });
    connect(zaden, &QPushButton::clicked, this, [this] { zaznaczWszystkie(false); });
    connect(wroc, &QPushButton::clicked, this, &QDialog::reject);
    // Printing does not close the window, and without a callback the button does nothing.
    connect(drukujB, &QPushButton::clicked, this, [this] {
        if (drukuj) drukuj(zaznaczone());
    });
    // The row already has its new state when this arrives, so zaznacz only has to carry it over to
    // the other rows concerned.
    connect(m_lista, &QListWidget::itemChanged, this, [this](QListWidgetItem* p) {
        if (m_wZmianie) return;
        zaznacz(m_lista->row(p), p->checkState() == Qt::Checked);
    });
    // Double-click ticks, as a check list box does.
    connect(m_lista, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* p) { zaznacz(m_lista->row(p), p->checkState() != Qt::Checked); });

    resize(640, 560);
    // A null k leaves the window usable, just without these two services.
    if (k) {
        PrzygotowujPrzyPokazaniu(this, k);
        PilnujStanuOkna(this, k, OKNO_WYDRUK);
    }
}

QVector<bool> Tf_wydruk::zaznaczone() const {
    QVector<bool> z(m_lista->count());
    for (int i = 0; i < m_lista->count(); ++i) z[i] = m_lista->item(i)->checkState() == Qt::Checked;
    return z;
}

// A vector shorter than the list unticks the remaining rows, as value(i) gives false past the end.
// Without the flag, the first changed row would re-enter zaznacz while the other rows still hold
// old states.
void Tf_wydruk::ustaw(const QVector<bool>& z) {
    m_wZmianie = true;
    for (int i = 0; i < m_lista->count(); ++i)
        m_lista->item(i)->setCheckState(z.value(i) ? Qt::Checked : Qt::Unchecked);
    m_wZmianie = false;
}

void Tf_wydruk::zaznacz(int wpis, bool stan) {
    QVector<bool> z = zaznaczone();
    zaznaczWpis(z, wpis, stan);
    ustaw(z);
}

void Tf_wydruk::zaznaczWszystkie(bool stan) { ustaw(QVector<bool>(m_lista->count(), stan)); }

void Tf_wydruk::showEvent(QShowEvent* e) {
    zaznaczWszystkie(false);
    QDialog::showEvent(e);
}

}  // namespace velmira
