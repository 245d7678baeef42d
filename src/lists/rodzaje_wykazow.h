#pragma once
// The 51 list kinds of the survey: where each is opened, its caption, its grid columns
// with their storage, the detail page that edits one item, and the choice lists of the
// detail fields. Everything that differs from one list to another is read from here.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>

namespace velmira {

inline constexpr int LICZBA_RODZAJOW_WYKAZU = 51;

// How a grid cell is written into its table column.
enum class Zapis : std::uint8_t {
    Szeroki,            // text unchanged
    SzerokiPrzyciety,   // text trimmed (characters of code 32 or less at both ends)
    Waski,              // trimmed; kept in full Unicode
    WaskiNieprzyciety,  // as narrow, without trimming
    TekstLiczby,        // number with "," as separator; empty stores NULL; anything else is refused
    LiczbaLubZero,      // number with "," as separator; anything that does not convert stores 0
    Stala,              // the column's fixed text, whatever the cell holds
    Brak,               // not written (the column is not this kind's)
};

// How a table column is shown in its grid cell.
enum class Odczyt : std::uint8_t {
    Szeroki,      // text unchanged
    Waski,        // trimmed
    Zwykly,       // text unchanged (plain)
    Calkowity,    // whole number, "0" when empty
    DwaMiejsca,   // "%.2f" with a comma, "0,00" when empty
    PunktyGrupy,  // the fixed points of the monograph group, the column is not read
    Brak,         // not read: the cell stays empty
};

struct KolumnaWykazu {
    const char* tytul;             // grid column title
    const char* pole;              // table column; nullptr when the cell is not stored
    Zapis zapis;
    Odczyt odczyt;
    const char* limit = nullptr;   // detail fields (blank-separated) limited by the column's length
    const char* stala = nullptr;   // text stored by Zapis::Stala
};

// A table column that has no grid cell but receives a fixed text on every insert.
struct StalaKolumna {
    const char* pole;
    const char* wartosc;
};

// What the main window does after a kind has been loaded.
enum class Nastepstwo : std::uint8_t {
    Brak,
    SumaPublikacji,  // kinds 3..6: title from the main window label, publication total `me8`
    SumaProjektow,   // kind 26: project count `me1501`
    Licencje,        // kind 45: licence counts `me1519_1`..`me1519_3`
};

struct OpisRodzajuWykazu {
    int rodzaj;
    const char* sekcja;           // section number and sub-page of the main window
    const char* przycisk;         // object name of the main window button
    int tag;                      // the button's Tag, -1 when it carries none
    const char* tabela;
    const char* dyskryminator;    // discriminator column, nullptr when the table holds one list
    const char* wartosc;          // discriminator value as text
    bool dyskryminatorTekstowy;   // compared as text (kinds 1, 2) rather than as integer
    int strona;                   // detail window page index
    const char* zakladka;         // detail window page name
    const char* tytul;            // window caption; nullptr: the section chosen in the main window
    std::span<const KolumnaWykazu> kolumny;
    std::uint32_t pomijane;       // bit i set: cell i takes part in the skip rule
    std::span<const StalaKolumna> stale;
    const char* punktyGrupy;      // fixed points of a monograph group, nullptr otherwise
    int identyfikatorZapisu;      // section save of kinds 0, 13, 14, 49, 50; 0 for the others
    const char* etykietaTytulu;   // main window label whose text titles the list (kinds 3..6)
    Nastepstwo nastepstwo;
    bool liczZakres;              // kinds 1, 2: the count is the number of disciplines

    bool wSekcji() const { return identyfikatorZapisu != 0; }  // kept in a main window grid
    int liczbaKolumn() const { return int(kolumny.size()); }
    QStringList tytuly() const;
    QString podpis() const;  // the caption, empty for the kinds shown by the main window
};

std::span<const OpisRodzajuWykazu> rodzajeWykazu();
// The kind's row; nullptr outside 0..50.
const OpisRodzajuWykazu* rodzajWykazu(int rodzaj);

// Choice lists of the detail fields. The first item stands for nothing chosen.
enum class ZrodloWyboru : std::uint8_t {
    Stale,        // the items below
    Konferencje,  // the first item, then the conference names stored under kind 21
    Dziedziny,    // the first item, then the genitive names of the fields of science
};

struct ListaWyboru {
    const char* pole;      // object name of the choice
    const char* rodzaje;   // kinds it serves, e.g. "29 32"
    const char* opis;      // what the field asks
    bool edytowalna;       // the user may type a text of their own
    bool posortowana;
    ZrodloWyboru zrodlo;
    std::span<const char* const> pozycje;
};

std::span<const ListaWyboru> listyWyboru();
// The list of a field for a kind; nullptr when the field has none for that kind.
const ListaWyboru* listaWyboru(const QString& pole, int rodzaj);
// The items after "krajowa" is chosen (national award bodies of kind 47 or 48).
QStringList pozycjeWyboru(const QString& pole, int rodzaj);

// The fields of science and their disciplines.
struct Dziedzina {
    const char* kod_dziedziny;     // set for a field of science, empty for a discipline
    const char* nazwa_mianownik;
    const char* nazwa_dopelniacz;  // shown and stored
    const char* kod_nadrzedny;     // the field's code for a discipline, empty for a field
};

std::span<const Dziedzina> tabelaDziedzin();
// Genitive names of the fields of science in table order.
QStringList nazwyDziedzin();
// Genitive names of the disciplines of the field whose genitive name equals `dziedzina`
// ignoring letter case; empty for an unknown field.
QStringList dyscyplinyDziedziny(const QString& dziedzina);

}  // namespace velmira
