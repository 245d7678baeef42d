#pragma once
// Progress window: caption, label text, bar maximum and position.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace velmira {

class TProgressFrm : public QDialog {
    Q_OBJECT
public:
    explicit TProgressFrm(QWidget* parent = nullptr);
    void rozpocznij(const QString& tytul, int maksimum, int pozycja = 0);
    void krok(const QString& tekst, int n = 1);  // adds n (capped at the maximum) and shows the text
    void ustawTekst(const QString& tekst);
    void zakoncz();
    int pozycja() const;
    int maksimum() const;
    QString tekst() const;
    // A "Przerwij" button under the bar (hidden by default); przerwano() tells whether it was
    // pressed since it was shown.
    void pokazPrzerwij(bool pokaz);
    bool przerwano() const { return m_przerwano; }

private:
    void odswiez();
    QLabel* m_lbl;
    QProgressBar* m_pasek;
    QPushButton* m_przerwij;
    bool m_przerwano = false;
};

}  // namespace velmira
