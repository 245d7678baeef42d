/*
 * Builds a panel from a coloured title bar above a read-only memo and reports two user actions as
 * signals. The constructor creates all the widgets and wires them, so the other methods can use
 * the memo without checking it. Text goes in as a list of lines and comes back as one string. The
 * close button hides the panel before it signals, while a double-click in the memo only signals
 * and leaves any reaction to whoever is connected.
 */
#include "panel_podpowiedzi.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmira {

TPanelPodpowiedzi::TPanelPodpowiedzi(const QString& nazwaPanelu, const QString& nazwaPaska, QWidget* parent)
    : QFrame(parent) {
    setObjectName(nazwaPanelu);
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);

    m_pasek = new QFrame(this);
    m_pasek->setObjectName(nazwaPaska);
    m_pasek->setFrameShape(QFrame::StyledPanel);
    // A plain frame doesn't paint its Window colour by itself. Without this the colour set below
    // might not show.
    m_pasek->setAutoFillBackground(true);
    QPalette pp = m_pasek->palette();
    pp.setColor(QPalette::Window, QColor(236, 233, 216));
    m_pasek->setPalette(pp);
    auto* up = new QHBoxLayout(m_pasek);
    up->setContentsMargins(6, 2, 2, 2);  // the close button 2 pixels in from the right edge
    m_tytul = new QLabel(QStringLiteral("Podpowiedzi i wyjaśnienia"), m_pasek);
    m_tytul->setObjectName(nazwaPaska + QStringLiteral("_tytul"));
    QFont ft = m_tytul->font();
    ft.setBold(true);
    m_tytul->setFont(ft);
    m_x = new QToolButton(m_pasek);
    m_x->setObjectName(QStringLiteral("SpeedButton1"));
    m_x->setText(QStringLiteral("X"));
    m_x->setAutoRaise(true);
    m_x->setToolTip(QStringLiteral("Ukryj podpowiedzi"));
    // The stretch of 1 gives the title all the spare width, which keeps the button at the right
    // edge.
    up->addWidget(m_tytul, 1);
    up->addWidget(m_x);
    uklad->addWidget(m_pasek);

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("podpowiedz"));
    m_memo->setReadOnly(true);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pm = m_memo->palette();
    pm.setColor(QPalette::Base, KOLOR_PODPOWIEDZI);
    pm.setColor(QPalette::Text, Qt::black);
    m_memo->setPalette(pm);
    // Mouse events of a scroll area arrive at its viewport, not at the memo itself, so the filter
    // has to sit there for eventFilter to see double-clicks.
    m_memo->viewport()->installEventFilter(this);
    uklad->addWidget(m_memo, 1);

    // The panel is already hidden when connected slots run. The signal comes only from this
    // button: calling hide() from elsewhere doesn't send it.
    connect(m_x, &QToolButton::clicked, this, [this] {
        hide();
        Q_EMIT zamknietoPrzyciskiem();
    });
}

void TPanelPodpowiedzi::ustawLinie(const QStringList& linie) {
    m_memo->clear();
    // Each list item becomes a line of its own and an empty item an empty line: {"a", "", "b"} is
    // shown as three lines. An empty list leaves the memo blank.
    m_memo->setPlainText(linie.join(QLatin1Char('\n')));
    // Both the cursor and the scroll bar go back to the start, so a long hint shown earlier
    // doesn't leave the new one scrolled down.
    m_memo->moveCursor(QTextCursor::Start);
    m_memo->verticalScrollBar()->setValue(0);
}

QString TPanelPodpowiedzi::tekst() const { return m_memo->toPlainText(); }

// Only double-clicks on the memo's viewport are taken; every other event goes on to QFrame
// unchanged.
bool TPanelPodpowiedzi::eventFilter(QObject* o, QEvent* e) {
    if (o == m_memo->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        Q_EMIT podwojneKlikniecie();
        // Returning true ends the event here, so the memo doesn't also select the word under the
        // mouse.
        return true;
    }
    return QFrame::eventFilter(o, e);
}

}  // namespace velmira
