#pragma once
// Polish plural forms of a noun after a count, for the program's own messages.

#include <QString>

namespace velmira {

// The three forms of a noun after a number: after 1 ("1 czasopismo", "wczytano 1 pozycję"),
// after 2-4 except 12-14 and their like ("2 czasopisma", "22 pozycje"), and otherwise
// ("5 czasopism", "12 pozycji", "0 pozycji").
struct FormyLiczebnika {
    const char* jeden;    // UTF-8
    const char* kilka;
    const char* wiele;
};

inline constexpr FormyLiczebnika CZASOPISMO{"czasopismo", "czasopisma", "czasopism"};
// The accusative ("wczytano 1 pozycję", "wykaz liczy 1 pozycję").
inline constexpr FormyLiczebnika POZYCJE{"pozycję", "pozycje", "pozycji"};
// The nominative, in a summary ("zapisano: 1 pozycja").
inline constexpr FormyLiczebnika POZYCJA_MIANOWNIK{"pozycja", "pozycje", "pozycji"};

// The form the count takes (the count's sign is ignored).
QString odmiana(qint64 liczba, const FormyLiczebnika& formy);
// The count and its noun: "2 czasopisma".
QString liczbaZOdmiana(qint64 liczba, const FormyLiczebnika& formy);

}  // namespace velmira
