#pragma once
// The updater's only window `TForm1`: a waiting message while the update sequence runs.

#include <QDialog>
#include <QStringList>

class QLabel;
class QTimer;

namespace velmira {

inline constexpr const char* TEKST_AKTUALIZATORA =
    "Aktualizacja programu Velmira jednostki - proszę czekać. Za chwilę program zostanie ponownie uruchomiony.";

class TForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TForm1(const QStringList& argumenty, QWidget* parent = nullptr);
    QLabel* Label1;
    QTimer* Timer1;

    // Escape (and closing the window) does nothing while the update runs: the window goes
    // only when the sequence has ended.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Timer1Timer();
    QStringList m_argumenty;
    bool m_wykonano = false;
    bool m_koniec = false;
};

}  // namespace velmira
