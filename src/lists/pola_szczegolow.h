#pragma once
// The pages of the detail window and their fields: which page serves which list kinds,
// each page's fields in tab order, the labels and fields that change with the kind, the
// mapping of fields to grid columns, and the checks run when a field is left.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <QVector>
#include <span>

namespace velmira {

inline constexpr int LICZBA_STRON_SZCZEGOLOW = 29;

enum class EdytorPola : std::uint8_t {
    Linia,             // one-line text
    TekstEnter,        // a text field in which Enter moves on
    Wielowierszowy,    // multi-line text, Enter makes a new line
    Wybor,             // a fixed choice
    WyborEdytowalny,   // a choice the user may also type into
    ListaZaznaczen,    // checklist
};

enum class Sprawdzenie : std::uint8_t {
    Brak,
    Calkowita,     // a whole number
    Rok1930,       // a year from 1930 to the reporting year
    Rok1950,       // a year from 1950 to the reporting year
    Kwota,         // an amount, rewritten with two decimals
    Kwota500000,   // an amount of at least 500000, kept as typed
    Kwota10000,    // an amount of at least 10000, kept as typed
    Data,          // dd/mm/rrrr
};

struct PoleSzczegolow {
    int strona;
    int kolejnosc;
    const char* etykieta;
    const char* edytor;   // object name of the editor
    EdytorPola rodzaj;
    bool opcjonalne;
    bool tylkoOdczyt;
    Sprawdzenie sprawdzenie;
};

struct StronaSzczegolow {
    int strona;
    const char* nazwa;     // TabSheet..
    const char* rodzaje;   // kinds served, blank-separated
    const char* naglowek;  // the page's own heading, nullptr: the kind's caption
};

std::span<const StronaSzczegolow> stronySzczegolow();
std::span<const PoleSzczegolow> polaSzczegolow();
// The fields of one page in tab order.
QVector<const PoleSzczegolow*> polaStrony(int strona);
const PoleSzczegolow* poleSzczegolow(const QString& edytor);

// Page shown for a list kind, -1 for none.
int stronaRodzaju(int rodzaj);
// Heading of the page for a kind.
QString naglowekStrony(int rodzaj);
// The field's label for a kind (a few labels change with the kind).
QString etykietaPola(const PoleSzczegolow& pole, int rodzaj);
// False for the fields a kind does not show.
bool poleWidoczne(const PoleSzczegolow& pole, int rodzaj);
// Editors in grid column order for a kind (column i ↔ element i).
QStringList mapowaniePol(int rodzaj);

// Result of the check run when a field is left.
struct WynikSprawdzenia {
    bool ok = true;
    QString komunikat;  // shown when not ok
    QString tekst;      // the field's text afterwards
};
WynikSprawdzenia sprawdzPole(Sprawdzenie s, const QString& tekst, int rok_sprawozdania);

// Degree rights: the scope cell from the ticked disciplines ("chemii;biochemii;") and the
// pieces of a scope cell (text after the last ";" ignored).
QString zakresZZaznaczonych(const QStringList& zaznaczone);
QStringList czesciZakresu(const QString& zakres);

}  // namespace velmira
