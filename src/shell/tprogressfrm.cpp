/*
 * Shows the progress of work that runs on the GUI thread. The caller starts with rozpocznij,
 * reports through krok or ustawTekst and ends with zakoncz, which only hides the window and leaves
 * it ready for another run. While the window is visible, these reports are drawn at once by
 * odswiez. Przerwij stops nothing by itself: it sets a flag that the caller must poll.
 */
#include "tprogressfrm.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmira {

TProgressFrm::TProgressFrm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("ProgressFrm"));
    setWindowTitle(QStringLiteral("Wczytywanie danych"));
    setModal(true);
    auto* l = new QVBoxLayout(this);
    m_lbl = new QLabel(this);
    m_lbl->setObjectName(QStringLiteral("Lbl"));
    m_lbl->setWordWrap(true);
    m_lbl->setAlignment(Qt::AlignCenter);
    m_lbl->setMinimumWidth(360);
    m_pasek = new QProgressBar(this);
    m_pasek->setObjectName(QStringLiteral("Pasek"));
    m_pasek->setTextVisible(false);
    m_pasek->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: #0000ff; }"));
    l->addWidget(m_lbl);
    l->addWidget(m_pasek);
    m_przerwij = new QPushButton(QStringLiteral("&Przerwij"), this);
    m_przerwij->setObjectName(QStringLiteral("Przerwij"));
    m_przerwij->setAutoDefault(false);
    m_przerwij->hide();
    connect(m_przerwij, &QPushButton::clicked, this, [this] {
        m_przerwano = true;
        m_przerwij->setEnabled(false);
    });
    l->addWidget(m_przerwij, 0, Qt::AlignHCenter);
}

// Clears an earlier press; rozpocznij does not, so call this before a run that can be interrupted.
void TProgressFrm::pokazPrzerwij(bool pokaz)
{
    m_przerwano = false;
    m_przerwij->setEnabled(true);
    m_przerwij->setVisible(pokaz);
}

void TProgressFrm::rozpocznij(const QString& tytul, int maksimum, int pozycja)
{
    setWindowTitle(tytul);
    // The range goes first, since QProgressBar ignores a value outside its range.
    m_pasek->setRange(0, maksimum);
    m_pasek->setValue(pozycja);
    m_lbl->clear();
    show();
    odswiez();
}

void TProgressFrm::krok(const QString& tekst, int n)
{
    // Capped because setValue ignores a value beyond the maximum: at 95 of 100 a step of 10 must
    // give 100, not stay at 95.
    m_pasek->setValue(qMin(m_pasek->maximum(), m_pasek->value() + n));
    m_lbl->setText(tekst);
    odswiez();
}

void TProgressFrm::ustawTekst(const QString& tekst)
{
    m_lbl->setText(tekst);
    odswiez();
}

void TProgressFrm::zakoncz() { hide(); }

int TProgressFrm::pozycja() const { return m_pasek->value(); }
int TProgressFrm::maksimum() const { return m_pasek->maximum(); }
QString TProgressFrm::tekst() const { return m_lbl->text(); }

void TProgressFrm::odswiez()
{
    // The caller's work keeps the event loop from running, so painting is forced here; a hidden
    // window is left alone.
    if (isVisible()) {
        repaint();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

}  // namespace velmira
