#pragma once
// The questionnaire's section pages as data: every page and sub-page of the main window,
// the rows of fields on it in screen order, where each field is stored and how its value
// is converted on save and on load, the check run when the field is left, the items of the
// drop-down lists, the list buttons, and the five section grids.
//
// The window side builds the pages from these tables (one row panel per row, a label with
// `etykieta` and the field controls named `pole`); the store side (zapis_sekcji.h) saves
// and loads sections by walking the same tables. Nothing here needs widgets.
//
// Reading the table of one page:
//   for (const PoleSekcji& p : sekcja(101)->pola) {
//       if (!p.ciagWiersza) -> a new row panel starts
//       if (p.edytor == Edytor::Tytul)
//                           -> a label alone with text p.etykieta (object name p.nazwaEtykiety
//                              when set): a heading row, or a column title of a title row
//       else                -> a field control named p.pole of kind p.edytor; when it starts
//                              the row, the row's label reads p.etykieta (object name
//                              p.nazwaEtykiety when the program refers to it)
//   }
// The section 3 table is a title row ("", "Liczba N ogółem", ...) followed by rows of a
// label and four fields (`ciagWiersza` true on the 2nd..4th field); section 7 likewise.

#include <QString>
#include <QStringList>
#include <span>

namespace velmira {

// Kind of control of a field.
enum class Edytor {
    Tytul,           // a label only: heading row or column title; text in `etykieta`
    Edit,            // one-line edit (`e001`)
    MaskEdit,        // masked edit for numbers (`me311`)
    Memo,            // multi-line text (`m231`, `e86_2`, `m222`)
    Combo,           // drop-down list, items in `elementy` (`c005`)
    PrzyciskWykazu,  // list button "liczba=N -> wykaz" opening list kind `rodzajWykazu` (`bb801`)
    Licznik,         // read-only count derived from lists, never stored (`me8`, `me1501`, `me1519_1`)
    Suma,            // read-only total of the section 3 table (`me361` .. `me364`), never stored
    Siatka,          // a section grid, see SiatkaSekcji (`StringGridPR1`)
    Wybor,           // chosen-entries list box of a picker (`lb022`, `lb032`)
};

// How a field's text is turned into the stored value.
enum class RegulaZapisu {
    Brak,               // not stored
    Szeroki,            // text unchanged, full Unicode
    SzerokiPrzyciety,   // text trimmed (code <= 32 at both ends), full Unicode
    Waski,              // text trimmed; the program keeps full Unicode for these columns too
    WaskiNieprzyciety,  // as Waski without trimming
    Element,            // the chosen item's text, untrimmed; "" when none is chosen
    LiczbaTekst,        // trimmed text read with "," as decimal separator; "" stores an empty value;
                        // anything else that is not a number rejects the save
    LiczbaCalkowita,    // trimmed text as a whole number; anything else (also "") rejects the save
    CalkowitaLubZero,   // text as a whole number, read as its field check reads it (blanks at
                        // both ends allowed); otherwise 0
};

// How a stored value is shown.
enum class RegulaOdczytu {
    Brak,
    Szeroki,     // text unchanged; empty shows ""
    Waski,       // text trimmed; empty shows ""
    Zwykly,      // text unchanged, not trimmed; empty shows ""
    Calkowita,   // whole number "-12"; empty shows "0"
    DwaMiejsca,  // "%.2f" with a comma: "12,50", "-3,00"; empty shows "0,00"
    Element,     // trimmed, then the first item equal ignoring case is chosen; none matches: ""
    ElementNieprzyciety,  // as Element without trimming before the lookup (`c013`)
};

// The check run when the user leaves a field in edit mode (kontrole_pol.h).
enum class GrupaKontroli {
    Brak,
    CalkowitaKolumnaSumy,   // section 3 columns 1, 2: whole number, then column total into `me36`c
    DziesietnaKolumnaSumy,  // section 3 columns 3, 4: decimal, then column total with two decimals
    Kwota,                  // decimal amount, rewritten with two decimals
    CalkowitaLubPuste,      // whole number, may be empty, not rewritten
    Data,                   // dd/mm/rrrr, may be empty
    KodPocztowy,            // 12-345, may be empty
};

// How a page is saved and loaded.
enum class RodzajSekcji {
    Rok,          // id 100: the reporting year
    JedenWiersz,  // single-row save/load of `tabela`
    Siatka,       // grid save/load (ids 2, 10, 11, 21, 22)
    Katalog,      // chosen disciplines (103) or activities (104)
    Wykazy,       // list buttons only; no save id, nothing saved by ZapiszSekcje
};

struct PoleSekcji {
    const char* etykieta = nullptr;       // label text (UTF-8); nullptr when the field has no label
    const char* nazwaEtykiety = nullptr;  // objectName of that label where the program uses it
    const char* pole = nullptr;           // objectName of the field; nullptr: heading row
    Edytor edytor = Edytor::Edit;
    const char* kolumna = nullptr;        // column of the section's table; nullptr: not stored
    RegulaZapisu zapis = RegulaZapisu::Brak;
    RegulaOdczytu odczyt = RegulaOdczytu::Brak;
    bool limit = false;                   // input limit = declared length of `kolumna`
    GrupaKontroli kontrola = GrupaKontroli::Brak;
    std::span<const char* const> elementy{};  // items of a Combo, in list order
    int rodzajWykazu = -1;                // PrzyciskWykazu: list kind opened
    int tag = 0;                          // PrzyciskWykazu: the button's tag (RodzajWykazu(tag))
    bool ciagWiersza = false;             // true: in the same row as the entry before
};

// One column of a section grid.
struct KolumnaSiatki {
    const char* naglowek;  // heading as written at window creation (trailing blanks kept)
    const char* kolumna;
    RegulaZapisu zapis;
    RegulaOdczytu odczyt;
};

// A detail-window field whose input limit the grid load sets from a column.
struct LimitOkna {
    const char* pole;     // objectName in Tf_popupy (`e01`, `edit13`, `memo5`)
    const char* kolumna;
};

struct SiatkaSekcji {
    const char* nazwa;  // `StringGridPR1`, `StringGridPR3` .. `StringGridPR6`
    const char* tabela;
    int rodzajWykazu;   // 0, 13, 14, 49, 50
    std::span<const KolumnaSiatki> kolumny;
    std::span<const LimitOkna> limityOkna;
};

struct SekcjaOpis {
    int identyfikator;               // identyfikator_zapisu; 0 for pages without a save
    int numer;                       // section 1..24 (combo item numer-1, page index numer-1)
    const char* strona;              // "t0" .. "t23"
    const char* kontrolkaPodstron;   // "PageControl1".."PageControl4" or nullptr
    const char* podstrona;           // "t05", "t01", "t81", ... or nullptr
    const char* tytulPodstrony;      // tab caption of the sub-page or nullptr
    const char* tabela;              // table of a single-row, catalogue or grid save
    RodzajSekcji rodzaj;
    const char* przyciskZapisz;      // "zapisz zmiany" (tag = identyfikator), nullptr when none
    const char* przyciskEdycji;      // "wpisz/zmień dane"; "dodaj, usuń lub zmień" on picker and grid pages
    const char* przyciskPomin;       // "pomiń zmiany"
    std::span<const PoleSekcji> pola;
    const SiatkaSekcji* siatka = nullptr;
};

// A page's fields must all be given to ZapiszSekcje: a stored field missing from the
// values is saved as an empty text.
//
// Every page and sub-page in screen order (section 1 `t05` first, section 24 last),
// including the list-button pages without a save id.
std::span<const SekcjaOpis> sekcje();
// The page of a save id (100-104, 2-8, 10, 11, 18-26); nullptr for any other number.
const SekcjaOpis* sekcja(int identyfikator);
// The field of that objectName on any page (combo, edit, list button, ...), or nullptr;
// *wSekcji receives its page.
const PoleSekcji* znajdzPole(const QString& nazwa, const SekcjaOpis** wSekcji = nullptr);
// The five section grids.
std::span<const SiatkaSekcji> siatkiSekcji();
const SiatkaSekcji* siatka(const QString& nazwa);
// Headings of a grid as written at window creation (row 0 before any load).
QStringList naglowkiSiatki(const SiatkaSekcji& s);
// The save ids in the order of a whole-survey load (WczytajWszystkieSekcje).
std::span<const int> kolejnoscWczytywania();

// List kind of a list button's tag; -1 for a tag no button carries.
int RodzajWykazu(int tag);

// Items of the drop-down lists.
std::span<const char* const> elementyListy(const QString& pole);  // empty when not a combo
QStringList elementyJakoTekst(std::span<const char* const> elementy);

// Section 3: the employment table, `me3` + row (1..5) + column (1..4), totals `me36` + column.
inline constexpr int WIERSZE_SEKCJI3 = 5;
inline constexpr int KOLUMNY_SEKCJI3 = 4;
QString poleSekcji3(int wiersz, int kolumna);  // "me311"; wiersz 6 gives the totals row

// The two pickers of section 1 and their edition radio buttons.
inline constexpr const char* WYBOR_DYSCYPLIN = "lb022";
inline constexpr const char* WYBOR_PKD = "lb032";
inline constexpr const char* RADIO_PKD_2004 = "rb031";
inline constexpr const char* RADIO_PKD_2007 = "rb032";  // captions "2004", "2007"; rb032 checked at start

// The controls of a picker page (t03, t04): a list view of the catalogue, the chosen list
// (the Wybor field of the page), add/remove buttons and a search edit with its button.
struct WybieraczOpis {
    int identyfikator;               // 103 or 104
    const char* lista;               // list view `lv021` / `lv031`
    const char* naglowki[2];         // its column headings (the sort mark included)
    int szerokoscKodu;               // width of the code column in pixels
    int kolumnaSortowania;           // sort column at start (kept in the list view's tag)
    const char* wybrane;             // `lb022` / `lb032`
    const char* dodaj;               // `BitBtn3` / `BitBtn1`
    const char* usun;                // `BitBtn4` / `BitBtn2`
    const char* szukane;             // search edit `Edit2` / `Edit1`
    const char* etykietaSzukania;    // "Dyscyplina" / "PKD:"
    const char* szukaj;              // button `BitBtn9` / `BitBtn8`, caption "znajdź"
    const char* nieZnaleziono;       // message when no name contains the searched text
};
std::span<const WybieraczOpis> wybieraki();

// Heading sort mark of grids and list views.
inline constexpr const char* ZnacznikSortowania = "* ";

}  // namespace velmira
