#pragma once
// The one message routine of the program (`Komunikat`) and its suppressible notices.
// The logic lives here; how a message is shown is up to an Odpowiadajacy: the message
// window in the program, scripted answers in tests and in the command-line tool.

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

#include "kontekst.h"

namespace velmira {

enum Przyciski { TAK = 1, NIE = 2, DALEJ = 4, WROC = 8, DOMYSLNIE_NIE = 16 };
// DOMYSLNIE_NIE goes with TAK | NIE on a question whose "Tak" throws the user's work away:
// "Nie" is then the default button and has the focus, so a hasty Enter keeps the work.
inline constexpr int WYNIK_PIERWSZY = 6;   // "Tak" or "Dalej"
inline constexpr int WYNIK_DRUGI = 7;      // "Nie" or "Wróć"
inline constexpr int WYNIK_ZAMKNIETO = 2;  // closed without a button

struct Powiadomienie {
    int nr;
    const char* tekst;  // UTF-8
    int przyciski;
};

// The notices that are asked with their number (the others are reserved or not messages).
const Powiadomienie& powiadomienie(int nr);

// Captions of the two buttons for a button set; an empty caption means the button is hidden.
struct NapisyPrzyciskow {
    QString pierwszy;
    QString drugi;
    int ileWidocznych() const { return (pierwszy.isEmpty() ? 0 : 1) + (drugi.isEmpty() ? 0 : 1); }
};
NapisyPrzyciskow napisyPrzyciskow(int przyciski);

struct Odpowiedz {
    int wynik = WYNIK_ZAMKNIETO;
    bool zaznaczone = false;  // "nie pokazuj więcej tego komunikatu" ticked
};

class Odpowiadajacy {
public:
    virtual ~Odpowiadajacy() = default;
    // Shows one message modally. zPolemWyboru: the suppressing box is offered.
    virtual Odpowiedz pokaz(const QString& tekst, int przyciski, bool zPolemWyboru) = 0;
};

// Answers from a script, in order; records every message it was asked. When the script
// runs out it answers with the first button and records that it had to.
class OdpowiedziZeSkryptu : public Odpowiadajacy {
public:
    struct Pytanie {
        QString tekst;
        int przyciski;
        bool zPolemWyboru;
    };
    void dodaj(int wynik, bool zaznaczone = false) { m_odpowiedzi.append({wynik, zaznaczone}); }
    Odpowiedz pokaz(const QString& tekst, int przyciski, bool zPolemWyboru) override;
    QVector<Pytanie> zadane;
    int brakOdpowiedzi = 0;

private:
    QVector<Odpowiedz> m_odpowiedzi;
};

// Notice states and the message routine.
class Komunikaty {
public:
    Komunikaty(std::array<int, LICZBA_KOMUNIKATOW + 1>& stany, Odpowiadajacy* odpowiadajacy)
        : m_stany(stany), m_odp(odpowiadajacy) {}
    void ustawOdpowiadajacego(Odpowiadajacy* o) { m_odp = o; }
    Odpowiadajacy* odpowiadajacy() const { return m_odp; }

    int Komunikat(const QString& tekst, int przyciski, int nr);
    int Komunikat(int nr);  // a numbered notice with its own text and buttons
    void przywrocWszystkie();
    std::array<int, LICZBA_KOMUNIKATOW + 1>& stany() { return m_stany; }

    static bool potwierdzIZapomnij(int nr);

private:
    std::array<int, LICZBA_KOMUNIKATOW + 1>& m_stany;
    Odpowiadajacy* m_odp;
};

}  // namespace velmira
