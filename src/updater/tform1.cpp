/*
 * Shows the waiting window and runs the update sequence from it. Showing the window starts Timer1,
 * and its first tick runs AktualizujProgram on the GUI thread, so the event loop can paint the
 * window first. The sequence runs once, guarded by m_wykonano, and m_koniec then lets the window
 * close.
 */
#include "tform1.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "updater/aktualizator.h"

namespace velmira {

TForm1::TForm1(const QStringList& argumenty, QWidget* parent) : QDialog(parent), m_argumenty(argumenty) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Velmira jednostki - aktualizacja"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(253, 239, 196));
    setPalette(p);
    setFont(QFont(QStringLiteral("Arial"), 10));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(8, 8, 8, 8);
    Label1 = new QLabel(QString::fromUtf8(TEKST_AKTUALIZATORA), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(360);
    l->addWidget(Label1);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    adjustSize();
    setFixedSize(sizeHint());
}

void TForm1::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    Timer1->start();
}

void TForm1::Timer1Timer() {
    // Stopped first, because the processEvents() call below would otherwise deliver more ticks
    // while the sequence waits for the lock.
    Timer1->stop();
    if (m_wykonano) return;
    m_wykonano = true;
    AktualizujProgram(m_argumenty, [] { QApplication::processEvents(QEventLoop::AllEvents, 50); });
    // Must come before close(): QDialog answers a close event through reject(), which does nothing
    // until this is set.
    m_koniec = true;
    close();
}

void TForm1::reject() {
    if (m_koniec) QDialog::reject();
}

}  // namespace velmira
