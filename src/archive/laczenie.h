#pragma once
// Merging a sub-unit's data file into the survey database: the items of the chosen lists
// are appended (items already present skipped) and the figures of the chosen plain
// sections added up.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <vector>

#include "archive/pliki_danych.h"

namespace velmira {

class Baza;
class Komunikaty;

struct KrokLaczenia {
    enum Rodzaj { Wykaz, Pola } rodzaj;
    const char* tekst;   // progress text
    const char* tabela;  // Wykaz: the list table
    const char* pola;    // Pola: fields of dane_szczegolowe, separated by spaces
};

struct WpisLaczenia {
    const char* tytul;
    std::vector<KrokLaczenia> kroki;
};

// The 23 entries of the selection, in order.
const std::vector<WpisLaczenia>& wpisyLaczenia();

// "1.1.0.3" -> 1*1000 + 1*100 + 0*10 + 3; parts that are not numbers count as 0. 64-bit: the
// version text comes from a data file, and a part of up to ten digits must not overflow.
qint64 numerWersji(const QString& wersja);

// The keys of the survey tables' rows, kept across the merges of one run so that the target is
// read and keyed once per list, not once per merged file. Valid only while nothing but the
// merges of that run writes to those tables; a failed merge (rolled back) empties it.
class IndeksyLaczenia {
public:
    IndeksyLaczenia();
    ~IndeksyLaczenia();
    IndeksyLaczenia(const IndeksyLaczenia&) = delete;
    IndeksyLaczenia& operator=(const IndeksyLaczenia&) = delete;
    void wyczysc();
    struct Dane;
    std::unique_ptr<Dane> d;
};

// Appends the rows of `tabela` in `zrodlo` that the survey table lacks. Rows are equal when
// every column but `id` is: text without regard to letter case, other values by value.
// With `indeksy` the survey table's keys are read once and kept there for later merges.
// Returns the number of rows appended, -1 on a database failure (*blad).
int PolaczWykaz(QSqlDatabase& cel, const QSqlDatabase& zrodlo, const QString& tabela, QString* blad = nullptr,
                IndeksyLaczenia* indeksy = nullptr);

// Adds the named fields of the one row of dane_szczegolowe: numbers summed (an empty value
// counts as 0; two empty values stay empty), texts appended without a separator.
bool SumujPola(QSqlDatabase& cel, const QSqlDatabase& zrodlo, const QStringList& pola, QString* blad = nullptr);

enum class WynikLaczenia {
    Polaczono,
    BrakPliku,        // no existing file given
    NieprawidlowyPlik,// not a database of this version of the program
    InnaWersja,       // no version or an older one
    Blad,             // a database failure; rolled back (*blad)
};

// Merges the data file `plik` into the survey database; zaznaczone[i] ticks entry i of
// wpisyLaczenia() (missing = not ticked). One transaction: a failure changes nothing, and
// *blad is the Polish message naming the step that failed, the database's words after it.
// Messages go through `kom`; a damaged archive raises BladArchiwum before anything changes.
// Several files merged into one survey database in a row share `indeksy` (see above).
WynikLaczenia PolaczDane(Baza& baza, const QString& katalogProgramu, Komunikaty& kom, const QString& plik,
                         const QVector<bool>& zaznaczone, const Postep& postep = {}, QString* blad = nullptr,
                         IndeksyLaczenia* indeksy = nullptr);

}  // namespace velmira
