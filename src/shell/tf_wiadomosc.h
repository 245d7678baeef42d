#pragma once
// The message window of `Komunikat`, and the responder that shows it.

#include <QDialog>
#include <QFont>

#include "shell/komunikaty.h"

class QLabel;
class QCheckBox;
class QPushButton;
class QFrame;

namespace velmira {

// Geometry of the message window, computed from measured text sizes.
struct UkladWiadomosci {
    int szerokoscKlienta = 0;
    int wysokoscKlienta = 0;
    int etykietaLewo = 0, etykietaGora = 0, etykietaSzerokosc = 0, etykietaWysokosc = 0;
    bool zawijanie = false;
    int przyciskWysokosc = 0;
    int przycisk1Lewo = 0, przycisk2Lewo = 0;
    int poleSzerokosc = 0, poleLewo = 0;
};

struct WymiaryWiadomosci {
    int szerokoscTekstu;         // the whole text measured as one line
    int wysokoscTekstuBezZaw;    // label height without word wrap at that width
    int wysokoscTekstuZaw400;    // label height word-wrapped at 400
    int wysokoscTj;              // height of "Tj"
    int szerokoscNapisuPola;     // caption width of the box
    int wysokoscPola;            // height of the box
    int wysokoscPaneluPrzyciskow;
    int wysokoscPaneluPola;
    int liczbaPrzyciskow;        // 1 or 2 visible buttons
    bool zPolem;
};
UkladWiadomosci obliczUklad(const WymiaryWiadomosci& w);

class Tf_wiadomosc : public QDialog {
    Q_OBJECT
public:
    Tf_wiadomosc(const QString& tekst, int przyciski, bool zPolemWyboru, const QFont& czcionka,
                 QWidget* parent = nullptr);
    bool zaznaczone() const;
    QLabel* etykieta() const { return m_label; }
    const UkladWiadomosci& uklad() const { return m_uklad; }
    QPushButton* przycisk1() const { return m_p1; }
    QPushButton* przycisk2() const { return m_p2; }

    void reject() override;  // Escape

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QLabel* m_label;
    QCheckBox* m_pole;
    QPushButton* m_p1;
    QPushButton* m_p2;
    QFrame* m_panel0;
    QFrame* m_panel1;
    QFrame* m_panel3;
    UkladWiadomosci m_uklad;
    bool m_zPolem = false;
    QPushButton* m_jedenPrzycisk = nullptr;  // the only button in use, else null
    bool m_zamykanieSystemowe = false;
};

// Shows Tf_wiadomosc modally with the user's font.
class OdpowiadajacyOkno : public Odpowiadajacy {
public:
    explicit OdpowiadajacyOkno(const KontekstAplikacji* k) : m_k(k) {}
    Odpowiedz pokaz(const QString& tekst, int przyciski, bool zPolemWyboru) override;

private:
    const KontekstAplikacji* m_k;
};

}  // namespace velmira
