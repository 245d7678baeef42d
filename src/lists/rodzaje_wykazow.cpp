/*
 * Holds the fixed description of the list kinds and the lookups that read it: where the rows of a
 * kind are stored, which grid columns it has, how each is saved and loaded, and which detail page
 * edits it. A kind is its index in RODZAJE, so rodzajWykazu reaches the entry directly, and the
 * entry refers to a column array and, for some kinds, to fixed columns. Kinds may share a database
 * table, and a discriminator column with a value then tells their rows apart. Choice lists are
 * found by editor name and kind together, because one editor can offer different items for
 * different kinds. The fields of science form a flat table in which disciplines stand right after
 * their field, and dyscyplinyDziedziny depends on that order. All of it is constant, so the spans
 * and pointers returned stay valid.
 */
#include "lists/rodzaje_wykazow.h"

#include <QHash>

namespace velmira {

namespace {

using Z = Zapis;
using O = Odczyt;
using N = Nastepstwo;

// Skip rule: the cells that must all be blank for a grid row to be passed over.
constexpr std::uint32_t P(int a) { return 1u << a; }
// The mask is the sum of the column bits: P(0, 1) is 1 | 2 = 3, the rule of kinds 1 and 2. A
// column index must lie between 0 and 31 to fit the 32-bit shift.
constexpr std::uint32_t P(int a, int b) { return P(a) | P(b); }
// P(0, 1, 2) gives 1 | 2 | 4 = 7 and P(0, 2, 3) gives 1 | 4 | 8 = 13. The second leaves out column
// 1, which for kind 28 is the date, so a row with nothing but a date still counts as blank.
constexpr std::uint32_t P(int a, int b, int c) { return P(a) | P(b) | P(c); }
// Used by kind 27: P(0, 1, 2, 3) is 15. Columns 4 and 5, the two dates, are not in the mask, so a
// row in which only dates are filled is passed over.
constexpr std::uint32_t P(int a, int b, int c, int d) { return P(a) | P(b) | P(c) | P(d); }

// --- grid columns: title, table column, save rule, load rule, limited detail fields ---

// Kinds kept in the main window's section grids (saved and loaded with the sections).
constexpr KolumnaWykazu K_KIEROWNICTWO[] = {
    {"Nazwisko i imię", "Nazwisko", Z::Szeroki, O::Szeroki, "e01"},
    {"Stanowisko służbowe", "Stanowisko", Z::Waski, O::Waski, "e02"},
    {"Telefon służbowy", "Telefon", Z::Waski, O::Waski, "e03"},
    {"E-mail", "Email", Z::Waski, O::Waski, "e04"},
};
// Column i is fed by editor i of mapowaniePol(13), so a column added, removed or moved here needs
// the same change there; this holds for the other arrays too. The fifth value names an editor in
// the exact spelling of the field table, edit13 but Edit14, and the last two columns name none.
constexpr KolumnaWykazu K_WYDAWNICTWA[] = {
    {"Tytuł", "Tytul", Z::Szeroki, O::Szeroki, "edit13"},
    {"Język", "Jezyk", Z::Waski, O::Waski, "Edit14"},
    {"Nakład", "Naklad", Z::TekstLiczby, O::Calkowity},
    {"Typ", "Typ", Z::Waski, O::Waski},
};
// For kind 14. The year of election goes to a column called Data_wyboru and uses the rule Waski
// both ways, unlike the year in K_APARATURA, which has TekstLiczby and Calkowity.
constexpr KolumnaWykazu K_CZLONKOSTWO[] = {
    {"Nazwisko i imię", "Nazwisko", Z::Szeroki, O::Szeroki, "edit15"},
    {"Nazwa organizacji/czasopisma", "Nazwa_organizacji", Z::Szeroki, O::Szeroki, "edit16"},
    {"Rok wyboru", "Data_wyboru", Z::Waski, O::Waski, "Edit11"},
    {"Rodzaj organizacji", "Rodzaj_organizacji", Z::Waski, O::Waski},
};
// The text columns are saved as Waski but loaded as Szeroki, so the two rules of a column are
// independent and both have to be looked at when one changes. Liczba_procedur is the one column
// here with TekstLiczby.
constexpr KolumnaWykazu K_LABORATORIA[] = {
    {"Nazwa laboratorium", "Nazwa", Z::Waski, O::Szeroki, "edit22"},
    {"Profil działalności", "Profil", Z::Waski, O::Szeroki},
    {"Jednostka akredytująca", "Jednostka_akredytujaca", Z::Waski, O::Szeroki, "edit1"},
    {"Liczba procedur", "Liczba_procedur", Z::TekstLiczby, O::Calkowity},
    {"Zakres procedur", "Zakres_procedur", Z::Waski, O::Szeroki},
};
// Eleven columns, as many as the editors mapped for kind 50. The blank at the end of "Rok
// produkcji " is part of the title and would matter to anything that compares it. Of the long
// descriptions only the last, memo5, is named as a limited editor.
constexpr KolumnaWykazu K_APARATURA[] = {
    {"Nazwa urządzenia", "Nazwa", Z::Waski, O::Szeroki, "edit23"},
    {"Producent", "Producent", Z::Waski, O::Szeroki, "edit20"},
    {"Rok produkcji ", "Rok_produkcji", Z::TekstLiczby, O::Calkowity},
    {"Typ urządzenia", "Typ_urzadzenia", Z::Waski, O::Szeroki, "edit25"},
    {"Typ wyposażenia ", "Typ_wyposazenia", Z::Waski, O::Waski},
    {"Nazwa laboratorium użytkującego aparaturę", "Nazwa_lab_uzytkujacego", Z::Waski, O::Szeroki, "edit6"},
    {"Opis danych technicznych", "Dane_techniczne", Z::Waski, O::Szeroki},
    {"Opis zastosowania ", "Zastosowanie", Z::Waski, O::Szeroki},
    {"Wartość brutto", "Wartosc_brutto", Z::TekstLiczby, O::DwaMiejsca},
    {"Źródła zakupu", "Zrodlo_zakupu", Z::Waski, O::Zwykly},
    {"Opis innego źródła zakupu", "Opis_innego_zrodla", Z::Waski, O::Szeroki, "memo5"},
};

// Kinds stored by the list window itself.
constexpr KolumnaWykazu K_UPRAWNIENIA[] = {
    {"nazwa stopnia", "nazwa_stopnia", Z::Waski, O::Waski},
    {"w zakresie", "zakres", Z::Waski, O::Waski},
};
// Shared by kinds 3 to 6, whose entries also carry S_PUBLIKACJE and the follow-up SumaPublikacji.
// The journal from the list is column 4 here although the page asks for it second; the mapping
// puts e185 in fifth place to match.
constexpr KolumnaWykazu K_PUBLIKACJE[] = {
    {"Czasopismo", "Czasopismo", Z::Szeroki, O::Szeroki, "e181"},
    {"Tytuł", "Tytul", Z::Szeroki, O::Szeroki},
    {"Autor (Autorzy)", "Autorzy", Z::Szeroki, O::Szeroki},
    {"Rok, nr, str.", "Rok_tom_str", Z::Szeroki, O::Szeroki},
    {"Czasopismo z listy Delvas.", "Czasopismo_Delvas", Z::Szeroki, O::Szeroki},
    {"L.punktów", "Liczba_punktow", Z::LiczbaLubZero, O::DwaMiejsca},
};
// Kind 7 has a table of its own, so its entry has no discriminator. The group cell is fed by
// c823_4, whose items are those of W_GRUPA.
constexpr KolumnaWykazu K_REDAKTOR_CZASOPISM[] = {
    {"Nazwisko i imię", "nazwisko_imie", Z::Szeroki, O::Szeroki, "e823_1"},
    {"Tytuł czasopisma", "tytul_czasopisma", Z::Szeroki, O::Szeroki},
    {"ISSN czasopisma", "ISSN", Z::Szeroki, O::Waski, "e823_3"},
    {"Grupa czasopism", "grupa", Z::Szeroki, O::Zwykly},
};
// For kinds 8 and 10. The points column is unlike the others: its save rule is Stala with the
// constant "0", its load rule PunktyGrupy, and the points stand in RODZAJE, "24" for kind 8 and
// "12" for kind 10. The nullptr holds the place of the limited editors so that "0" lands in the
// member after them.
constexpr KolumnaWykazu K_MONOGRAFIE[] = {
    {"Wydawca", "Wydawca", Z::Szeroki, O::Szeroki, "e21"},
    {"Tytuł monografii", "Tytul", Z::Szeroki, O::Szeroki},
    {"Autor (Autorzy)", "Autorzy", Z::Szeroki, O::Szeroki},
    {"Rok, tom, str.", "Miejsce_rok_tom_str", Z::Szeroki, O::Szeroki},
    {"L.punktów", "Liczba_punktow", Z::Stala, O::PunktyGrupy, nullptr, "0"},
};
// K_MONOGRAFIE with Tytul_rozdzialu added as column 2, which moves the authors, the place and the
// points one column to the right. Both arrays serve dane_wykaz_monografii, so the column names
// they share must stay equal. The points are "7" for kind 9 and "3" for kind 11.
constexpr KolumnaWykazu K_ROZDZIALY[] = {
    {"Wydawca", "Wydawca", Z::Szeroki, O::Szeroki, "e21"},
    {"Tytuł monografii", "Tytul", Z::Szeroki, O::Szeroki},
    {"Tytuł rozdziału", "Tytul_rozdzialu", Z::Szeroki, O::Szeroki},
    {"Autor (Autorzy)", "Autorzy", Z::Szeroki, O::Szeroki},
    {"Rok, tom, str.", "Miejsce_rok_tom_str", Z::Szeroki, O::Szeroki},
    {"L.punktów", "Liczba_punktow", Z::Stala, O::PunktyGrupy, nullptr, "0"},
};
// The year and the language use WaskiNieprzyciety and Zwykly, unlike the three columns before
// them. On the page the year is checked only as a whole number, with no range of years.
constexpr KolumnaWykazu K_REDAKTOR_MONOGRAFII[] = {
    {"Nazwisko i imię", "nazwisko_imie", Z::Szeroki, O::Szeroki, "e85_1"},
    {"Tytuł", "tytul", Z::Szeroki, O::Szeroki},
    {"Wydawnictwo", "wydawnictwo", Z::Szeroki, O::Szeroki, "e85_3"},
    {"Rok wydania", "rok_wydania", Z::WaskiNieprzyciety, O::Zwykly, "e85_4"},
    {"Język", "jezyk", Z::WaskiNieprzyciety, O::Zwykly},
};
// One array for kinds 15 to 18, which keep their rows apart in dane_wykaz_kontraktow by the rodzaj
// values "1" to "4". A change here reaches all four lists.
constexpr KolumnaWykazu K_KONTRAKTY[] = {
    {"nazwa kontraktu", "nazwa", Z::Szeroki, O::Szeroki, "e81"},
    {"symbol", "symbol", Z::Szeroki, O::Szeroki, "e82"},
    {"nr ewidencyjny", "numer_ewid", Z::Waski, O::Waski, "e83"},
};
// Kind 19 alone, with its own table and no discriminator. Only the name is tied to a limited
// editor; the two longer texts come from the multi-line editors m92 and m93.
constexpr KolumnaWykazu K_SIECI[] = {
    {"nazwa sieci", "nazwa_sieci", Z::Szeroki, O::Szeroki, "e91"},
    {"opis specjalności", "opis_sieci", Z::Szeroki, O::Szeroki},
    {"wykaz jednostek", "wykaz_jednostek", Z::Szeroki, O::Szeroki},
};
// The same shape as K_SIECI, but the name is stored in nazwa here and in nazwa_sieci there, so one
// array could not serve both.
constexpr KolumnaWykazu K_KONSORCJA[] = {
    {"nazwa konsorcjum", "nazwa", Z::Szeroki, O::Szeroki, "e101"},
    {"zakres działania", "zakres_dzialania", Z::Szeroki, O::Szeroki},
    {"wykaz jednostek", "wykaz_jednostek", Z::Szeroki, O::Szeroki},
};
// For kinds 21 and 23. The limited entry can name several editors parted by a blank: e111 belongs
// to page 10 and e121 to page 11. These two kinds are edited on page 10.
constexpr KolumnaWykazu K_KONFERENCJE[] = {
    {"nazwa konferencji", "nazwa", Z::Szeroki, O::Szeroki, "e111 e121"},
};
// Kinds 22 and 24 share these columns but not the page: 22 is edited on page 18 with c201 and
// e201, 24 on page 11 with e121 and e122. None of the limited editors named here is on page 18.
constexpr KolumnaWykazu K_REFERATY[] = {
    {"nazwa konferencji", "nazwa", Z::Szeroki, O::Szeroki, "e111 e121"},
    {"tytuł referatu", "tytul_referatu", Z::Szeroki, O::Szeroki, "e122"},
};
// For kind 25. The last column takes its text from e136, whose check rewrites a valid amount with
// two decimals.
constexpr KolumnaWykazu K_PROJEKTY_BADAWCZE[] = {
    {"numer projektu", "symbol", Z::SzerokiPrzyciety, O::Szeroki, "e131"},
    {"tytuł projektu", "tytul", Z::SzerokiPrzyciety, O::Szeroki, "e132"},
    {"data rozpoczęcia", "data_rozpoczecia", Z::Waski, O::Waski, "e133"},
    {"data zakończenia", "data_zakonczenia", Z::Waski, O::Waski, "e134"},
    {"kierownik projektu", "kierownik", Z::SzerokiPrzyciety, O::Szeroki, "e135"},
    {"nakłady", "naklady", Z::Waski, O::Waski},
};
// Differs from K_PROJEKTY_BADAWCZE in the last title only, not in the database column: naklady
// holds an amount for kind 25 and a range from W_UDZIAL for kind 26. Whoever reads naklady has to
// look at rodzaj first.
constexpr KolumnaWykazu K_PROJEKTY_CELOWE[] = {
    {"numer projektu", "symbol", Z::SzerokiPrzyciety, O::Szeroki, "e131"},
    {"tytuł projektu", "tytul", Z::SzerokiPrzyciety, O::Szeroki, "e132"},
    {"data rozpoczęcia", "data_rozpoczecia", Z::Waski, O::Waski, "e133"},
    {"data zakończenia", "data_zakonczenia", Z::Waski, O::Waski, "e134"},
    {"kierownik projektu", "kierownik", Z::SzerokiPrzyciety, O::Szeroki, "e135"},
    {"udział wnioskodawcy", "naklady", Z::Waski, O::Waski},
};
// The value uses the rule Waski both ways, like the dates, whereas the income columns of
// K_WDROZENIA have TekstLiczby and DwaMiejsca. The minimum of 10000 comes from the check of the
// field e143; nothing in this array enforces it.
constexpr KolumnaWykazu K_UMOWY[] = {
    {"symbol umowy", "symbol", Z::Waski, O::Szeroki, "e141"},
    {"przedmiot umowy", "tytul", Z::Waski, O::Szeroki, "e142"},
    {"wartość", "wartosc", Z::Waski, O::Waski},
    {"jednostka zlecająca", "zlecajacy", Z::Waski, O::Szeroki, "e144"},
    {"data rozpoczęcia", "data_rozpoczecia", Z::Waski, O::Waski, "e145"},
    {"data zakończenia", "data_zakonczenia", Z::Waski, O::Waski, "e146"},
};
// For kinds 28 and 30. Seven kinds share dane_wykaz_patentow under the rodzaj values 1 to 5, 7 and
// 8, while kind 33, which stands between them, has its own table. Giving one value to two kinds
// would mix their rows.
constexpr KolumnaWykazu K_PATENTY[] = {
    {"numer patentu", "numer", Z::Waski, O::Szeroki, "e161"},
    {"data opublikowania", "data", Z::Waski, O::Waski, "e162"},
    {"tytuł (nazwa)", "tytul", Z::Szeroki, O::Szeroki},
    {"nazwiska twórców", "nazwiska_tworcow", Z::Szeroki, O::Szeroki},
    {"uprawniony z patentu", "uprawniony", Z::Szeroki, O::Szeroki},
};
// The first five columns repeat K_PATENTY and dokument follows as the sixth, so the shared part
// keeps its column numbers. It is filled from c166, which the page shows for kinds 29, 31 and 32
// and hides for the other kinds of page 14.
constexpr KolumnaWykazu K_PATENTY_ZASTOSOWANE[] = {
    {"numer patentu", "numer", Z::Waski, O::Szeroki, "e161"},
    {"data opublikowania", "data", Z::Waski, O::Waski, "e162"},
    {"tytuł (nazwa)", "tytul", Z::Szeroki, O::Szeroki},
    {"nazwiska twórców", "nazwiska_tworcow", Z::Szeroki, O::Szeroki},
    {"uprawniony z patentu", "uprawniony", Z::Szeroki, O::Szeroki},
    {"rodzaj dokumentu", "dokument", Z::Szeroki, O::Szeroki},
};
// With a single column the skip rule of kind 33 is P(0), so a row counts as blank exactly when
// this cell is.
constexpr KolumnaWykazu K_UMOWY_PATENTY[] = {
    {"Informacja o umowie", "opis", Z::Szeroki, O::Szeroki},
};
// Kinds 34 and 35 reuse the database columns of K_PATENTY under other titles: uprawniony holds the
// applying unit here and the holder of the patent there. The page labels change in the same way
// through etykietaPola.
constexpr KolumnaWykazu K_ZGLOSZENIA[] = {
    {"numer zgłoszenia", "numer", Z::Waski, O::Szeroki, "e161"},
    {"data zgłoszenia", "data", Z::Waski, O::Waski, "e162"},
    {"tytuł (nazwa)", "tytul", Z::Szeroki, O::Szeroki},
    {"nazwiska twórców", "nazwiska_tworcow", Z::Szeroki, O::Szeroki},
    {"jednostka zgłaszająca", "uprawniony", Z::Szeroki, O::Szeroki},
};
// For kind 36, which shares dane_wykaz_praw_ochronnych with kinds 37 and 38. The applying unit is
// stored in zglaszajacy here, not in uprawniony as in the table of patents.
constexpr KolumnaWykazu K_WZORY_UZYSKANE[] = {
    {"numer rejestracyjny", "numer", Z::Waski, O::Szeroki, "e15_9_1"},
    {"data uzyskania", "data", Z::Waski, O::Waski, "e15_9_2"},
    {"tytuł (nazwa)", "tytul", Z::Szeroki, O::Szeroki},
    {"nazwiska twórców", "nazwiska_tworcow", Z::Szeroki, O::Szeroki},
    {"jednostka zgłaszająca", "zglaszajacy", Z::Szeroki, O::Szeroki},
};
// Equal to K_WZORY_UZYSKANE except for the title of column 1. The two must keep the same column
// order, because kinds 36 and 37 share one row of the editor mapping.
constexpr KolumnaWykazu K_WZORY_ZGLOSZONE[] = {
    {"numer rejestracyjny", "numer", Z::Waski, O::Szeroki, "e15_9_1"},
    {"data zgłoszenia", "data", Z::Waski, O::Waski, "e15_9_2"},
    {"tytuł (nazwa)", "tytul", Z::Szeroki, O::Szeroki},
    {"nazwiska twórców", "nazwiska_tworcow", Z::Szeroki, O::Szeroki},
    {"jednostka zgłaszająca", "zglaszajacy", Z::Szeroki, O::Szeroki},
};
// Kind 38 has neither a registration number nor an applying unit, so the date moves to column 0.
// This agrees with the two fields poleWidoczne hides for the kind and with its own mapping,
// e15_9_2 m15_9_3 m15_9_4.
constexpr KolumnaWykazu K_PRAWA_AUTORSKIE[] = {
    {"data uzyskania", "data", Z::Waski, O::Waski, "e15_9_2"},
    {"tytuł (nazwa)", "tytul", Z::Szeroki, O::Szeroki},
    {"nazwiska twórców", "nazwiska_tworcow", Z::Szeroki, O::Szeroki},
};
// The scope is stored in a column named rodzaj. Here that is ordinary data fed by c15_12_1 and not
// a discriminator: the entry of kind 39 has none, unlike the many kinds whose rodzaj tells lists
// apart.
constexpr KolumnaWykazu K_PROCEDURY[] = {
    {"zasięg", "rodzaj", Z::Waski, O::Waski},
    {"data wprowadzenia", "data", Z::Waski, O::Waski, "e15_12_2"},
    {"opis/tytuł (nazwa)", "opis", Z::Szeroki, O::Szeroki},
    {"nazwiska twórców", "nazwiska_tworcow", Z::Szeroki, O::Szeroki},
};
// The skip rule of kind 40 looks at three of the nine columns: the title, the unit's own income
// and the description of the effects. Both income columns have TekstLiczby and DwaMiejsca. The
// valuation has the same rules as the texts around it, and its field e177 has no check either, so
// it may hold words.
constexpr KolumnaWykazu K_WDROZENIA[] = {
    {"tytuł przedsięwzięcia", "Tytul", Z::Waski, O::Szeroki, "e171"},
    {"słowa kluczowe", "Slowa_klucz", Z::Waski, O::Szeroki, "e172"},
    {"przychody naukowej", "Przychody_jednostki", Z::TekstLiczby, O::DwaMiejsca},
    {"opis efektów", "Opis_efektow", Z::Waski, O::Szeroki},
    {"jednostka wdrażająca", "Jednostka_wdrazajaca", Z::Waski, O::Szeroki, "e175"},
    {"forma prawna", "Forma_prawna", Z::Waski, O::Szeroki, "e176"},
    {"wycena wartości", "Wycena_wartosci", Z::Waski, O::Szeroki, "e177"},
    {"przychody wdrażającej", "Przychody_wdrazajacego", Z::TekstLiczby, O::DwaMiejsca},
    {"efekty niewymierne", "Niewymierne_efekty", Z::Waski, O::Szeroki},
};
// For kinds 41 and 42. The name cetryfikujacy is handed on as the table column just as it stands,
// so respelling it here alone would address a different column.
constexpr KolumnaWykazu K_PRODUKTY[] = {
    {"nazwa/opis", "nazwa_opis", Z::Szeroki, O::Szeroki},
    {"nazwa jednostki certyfikującej", "cetryfikujacy", Z::Szeroki, O::Szeroki},
    {"numer certyfikatu", "numer", Z::Szeroki, O::Szeroki, "e15_15_3"},
    {"data certyfikacji", "data", Z::Waski, O::Waski, "e15_15_4"},
    {"podmiot wdrażający", "wdrazajacy", Z::Szeroki, O::Szeroki},
};
// K_PRODUKTY without the certifying unit, so the number and the date are columns 1 and 2 here and
// 2 and 3 there. Code that needs the date must not assume one position for all kinds.
constexpr KolumnaWykazu K_TECHNOLOGIE[] = {
    {"nazwa/opis", "nazwa_opis", Z::Szeroki, O::Szeroki},
    {"numer świadectwa", "numer", Z::Szeroki, O::Szeroki, "e15_17_2"},
    {"data uzyskania", "data", Z::Waski, O::Waski, "e15_17_3"},
    {"podmiot wdrażający", "wdrazajacy", Z::Szeroki, O::Szeroki},
};
// Has no number either, which puts the date in column 1. The cells on both sides of it come from
// multi-line editors, and only the date names a limited one.
constexpr KolumnaWykazu K_WDROZENIA_CHRONIONE[] = {
    {"nazwa/opis", "nazwa_opis", Z::Szeroki, O::Szeroki},
    {"data uzyskania", "data", Z::Waski, O::Waski, "e15_18_2"},
    {"podmiot wdrażający", "wdrazajacy", Z::Szeroki, O::Szeroki},
};
// The fee has the number rules, and its field m15_19_4 is checked as a plain amount. Kind 45 is
// the only entry with the follow-up Licencje.
constexpr KolumnaWykazu K_LICENCJE[] = {
    {"nazwa/opis", "nazwa_opis", Z::Szeroki, O::Szeroki},
    {"data sprzedaży", "data", Z::Waski, O::Waski, "e15_19_2"},
    {"licencjonobiorca", "licencjonobiorca", Z::Szeroki, O::Szeroki},
    {"wysokość opłaty", "oplata", Z::TekstLiczby, O::DwaMiejsca},
};
// The date is free text as far as the page is concerned: e15_20_2 has no check, unlike the date
// fields of the other kinds, so a year alone is accepted and the cell need not hold dd/mm/rrrr.
constexpr KolumnaWykazu K_DOKONANIA[] = {
    {"nazwa dokonań", "nazwa", Z::Szeroki, O::Szeroki},
    {"data realizacji", "data", Z::Waski, O::Waski, "e15_20_2"},
    {"opis", "opis", Z::Szeroki, O::Szeroki},
    {"nazwiska twórców", "nazwiska_tworcow", Z::Szeroki, O::Szeroki},
};
// For kinds 47 and 48. The awarding body can be typed in as well as chosen, and c193 is the only
// choice field named among the limited editors.
constexpr KolumnaWykazu K_NAGRODY[] = {
    {"krajowa/zagraniczna", "kraj_zagr", Z::Waski, O::Waski},
    {"rodzaj", "typ", Z::Waski, O::Szeroki, "e192"},
    {"nadający", "przyznajacy", Z::Waski, O::Szeroki, "c193"},
};

// Table columns without a grid cell, written on every insert.
constexpr StalaKolumna S_PUBLIKACJE[] = {{"lista", "2009"}};
// Kinds 21 and 23 have no grid column for tytul_referatu, while kinds 22 and 24 of the same table
// do. This entry gives the column a value on inserts that have no cell for it.
constexpr StalaKolumna S_BEZ_REFERATU[] = {{"tytul_referatu", ""}};

// kind, section (sub-page), button, Tag, table, discriminator column, value, text discriminator,
// detail page, page name,
// caption,
// columns, skip cells, fixed columns, group points, section save, title label, follow-up, scope count
const OpisRodzajuWykazu RODZAJE[LICZBA_RODZAJOW_WYKAZU] = {
    {0, "2", "bb22", -1, "dane_kierownictwo", nullptr, nullptr, false, 0, "TabSheet1",
     nullptr,
     K_KIEROWNICTWO, 0, {}, nullptr, 2, nullptr, N::Brak, false},
    {1, "7", "BitBtn36", 1, "dane_wykaz_uprawnien", "rodzaj", "dr", true, 6, "TabSheet7",
     "Wykaz posiadanych uprawnień do nadawania stopnia naukowego doktora",
     K_UPRAWNIENIA, P(0, 1), {}, nullptr, 0, nullptr, N::Brak, true},
    {2, "7", "BitBtn37", 2, "dane_wykaz_uprawnien", "rodzaj", "hab", true, 6, "TabSheet7",
     "Wykaz posiadanych uprawnień do nadawania stopnia naukowego doktora",
     K_UPRAWNIENIA, P(0, 1), {}, nullptr, 0, nullptr, N::Brak, true},
    {3, "8, \"Wykazy publikacji\"", "bb801", 25, "dane_wykaz_publikacji", "grupa", "1", false, 17, "TabSheet18",
     "8.1.a Publikacje w czasopismach wyróżnionych przez Journal Citation Reports",
     K_PUBLIKACJE, P(0, 1, 2), S_PUBLIKACJE, nullptr, 0, "Label60", N::SumaPublikacji, false},
    {4, "8, \"Wykazy publikacji\"", "bb802", 26, "dane_wykaz_publikacji", "grupa", "2", false, 17, "TabSheet18",
     "8.1.b Publikacje w czasopismach recenzowanych o zasięgu międzynarodowym, innych niż wyróżnione przez Journal Citation Reports, w dziedzinach, dla których narzędziem opisu jest język angielski lub podstawowy dla danej dyscypliny",
     K_PUBLIKACJE, P(0, 1, 2), S_PUBLIKACJE, nullptr, 0, "Label59", N::SumaPublikacji, false},
    {5, "8, \"Wykazy publikacji\"", "bb803", 27, "dane_wykaz_publikacji", "grupa", "3", false, 17, "TabSheet18",
     "8.1.c Publikacje w recenzowanych czasopismach zagranicznych innych niż wyróżnione przez Journal Citation Reports",
     K_PUBLIKACJE, P(0, 1, 2), S_PUBLIKACJE, nullptr, 0, "Label62", N::SumaPublikacji, false},
    {6, "8, \"Wykazy publikacji\"", "bb804", 28, "dane_wykaz_publikacji", "grupa", "4", false, 17, "TabSheet18",
     "8.1.d Publikacje w recenzowanych czasopismach polskich o zasięgu co najmniej krajowym",
     K_PUBLIKACJE, P(0, 1, 2), S_PUBLIKACJE, nullptr, 0, "Label61", N::SumaPublikacji, false},
    {7, "8, \"Redaktorzy naczelni publikacji i monografii\"", "BitBtn15", 39, "dane_wykaz_redaktor_czasopism", nullptr, nullptr, false, 19, "TabSheet21",
     "Redaktorzy naczelni czasopism wymienionych w p. 8.1.a - 8.1.d będący pracownikami jednostki",
     K_REDAKTOR_CZASOPISM, P(0, 1, 2), {}, nullptr, 0, nullptr, N::Brak, false},
    {8, "8, \"Wykazy monografii\"", "bb901", 29, "dane_wykaz_monografii", "grupa", "1", false, 1, "TabSheet2",
     "8.4.a Autorstwo monografii lub podręcznika akademickiego w języku angielskim lub podstawowym dla danej dyscypliny",
     K_MONOGRAFIE, P(0, 1, 2), {}, "24", 0, nullptr, N::Brak, false},
    {9, "8, \"Wykazy monografii\"", "bb902", 30, "dane_wykaz_monografii", "grupa", "2", false, 1, "TabSheet2",
     "8.4.b Autorstwo rozdziału w monografii lub podręczniku akademickim w języku angielskim lub podstawowym dla danej dyscypliny",
     K_ROZDZIALY, P(0, 1, 2), {}, "7", 0, nullptr, N::Brak, false},
    {10, "8, \"Wykazy monografii\"", "bb903", 31, "dane_wykaz_monografii", "grupa", "3", false, 1, "TabSheet2",
     "8.4.c Autorstwo monografii lub podręcznika akademickiego w języku polskim lub innym niż angielski i niepodstawowym dla danej dyscypliny",
     K_MONOGRAFIE, P(0, 1, 2), {}, "12", 0, nullptr, N::Brak, false},
    {11, "8, \"Wykazy monografii\"", "bb904", 32, "dane_wykaz_monografii", "grupa", "4", false, 1, "TabSheet2",
     "8.4.d Autorstwo rozdziału w monografii lub podręczniku akademickim w języku polskim lub innym niż angielski i niepodstawowym dla danej dyscypliny",
     K_ROZDZIALY, P(0, 1, 2), {}, "3", 0, nullptr, N::Brak, false},
    {12, "8, \"Redaktorzy naczelni publikacji i monografii\"", "bb905", 40, "dane_wykaz_redaktor_monografii", nullptr, nullptr, false, 20, "TabSheet22",
     "Redakorzy naczelni wieloautorskich monografii, podręczników akademickich lub serii wydawniczych będący pracownikami jednostki",
     K_REDAKTOR_MONOGRAFII, P(0, 1, 2), {}, nullptr, 0, nullptr, N::Brak, false},
    {13, "9", "BitBtn17", -1, "dane_wydawnictwa", nullptr, nullptr, false, 2, "TabSheet3",
     nullptr,
     K_WYDAWNICTWA, 0, {}, nullptr, 10, nullptr, N::Brak, false},
    {14, "10", "BitBtn20", -1, "dane_czlonkostwo", nullptr, nullptr, false, 3, "TabSheet4",
     nullptr,
     K_CZLONKOSTWO, 0, {}, nullptr, 11, nullptr, N::Brak, false},
    {15, "11", "bb1201", 3, "dane_wykaz_kontraktow", "rodzaj", "1", false, 7, "TabSheet8",
     "1) Liczba i wykaz (nazwa, symbol, numer ewidencyjny)  kontraktów w ramach projektów lub akcji Programu Ramowego Unii Europejskiej, zrealizowanych i rozliczonych z udziałem jednostki lub z udziałem pracowników jednostki, dla których jest ona podstawowym miejscem pracy",
     K_KONTRAKTY, P(0, 1, 2), {}, nullptr, 0, nullptr, N::Brak, false},
    {16, "11", "bb1202", 4, "dane_wykaz_kontraktow", "rodzaj", "2", false, 7, "TabSheet8",
     "2) Liczba i wykaz (nazwa, symbol, numer ewidencyjny) zrealizowanych przez jednostkę kontraktów na koordynowanie projektów w Programie Ramowym Unii Europejskiej",
     K_KONTRAKTY, P(0, 1, 2), {}, nullptr, 0, nullptr, N::Brak, false},
    {17, "11", "bb1203", 5, "dane_wykaz_kontraktow", "rodzaj", "3", false, 7, "TabSheet8",
     "3) Liczba i wykaz (nazwa, symbol, numer ewidencyjny) zrealizowanych i rozliczonych przez jednostkę kontraktów w ramach innych programów Unii Europejskiej",
     K_KONTRAKTY, P(0, 1, 2), {}, nullptr, 0, nullptr, N::Brak, false},
    {18, "11", "bb1204", 6, "dane_wykaz_kontraktow", "rodzaj", "4", false, 7, "TabSheet8",
     "4) Liczba i wykaz (nazwa, symbol, numer ewidencyjny) zrealizowanych i rozliczonych przez jednostkę kontraktów w ramach programów spoza Unii Europejskiej",
     K_KONTRAKTY, P(0, 1, 2), {}, nullptr, 0, nullptr, N::Brak, false},
    {19, "12", "bb1301", 7, "dane_wykaz_sieci_nauk", nullptr, nullptr, false, 8, "TabSheet9",
     "Liczba sieci naukowych, w których uczestniczy jednostka, opis specjalności naukowej sieci, wykaz jednostek naukowych tworzących sieć naukową",
     K_SIECI, P(0, 1, 2), {}, nullptr, 0, nullptr, N::Brak, false},
    {20, "12", "bb1302", 8, "dane_wykaz_konsorcjow", nullptr, nullptr, false, 9, "TabSheet10",
     "Liczba konsorcjów naukowych, w których skład wchodzi jednostka naukowa, nazwa konsorcjum, zakres działania konsorcjum, wykaz jednostek wchodzących w skład konsorcjum",
     K_KONSORCJA, P(0, 1, 2), {}, nullptr, 0, nullptr, N::Brak, false},
    {21, "13", "bb1401", 9, "dane_wykaz_konferencji", "rodzaj", "1", false, 10, "TabSheet11",
     "1) Liczba i nazwy konferencji międzynarodowych zorganizowanych przez jednostkę",
     K_KONFERENCJE, P(0), S_BEZ_REFERATU, nullptr, 0, nullptr, N::Brak, false},
    {22, "13", "bb1402", 10, "dane_wykaz_konferencji", "rodzaj", "2", false, 18, "TabSheet19",
     "2) Liczba i tytuły referatów zagranicznych przedstawionych na konferencjach międzynarodowych zorganizowanych przez jednostkę",
     K_REFERATY, P(0), {}, nullptr, 0, nullptr, N::Brak, false},
    {23, "13", "bb1403", 11, "dane_wykaz_konferencji", "rodzaj", "3", false, 10, "TabSheet11",
     "3) Liczba i nazwy konferencji krajowych zorganizowanych przez jednostkę",
     K_KONFERENCJE, P(0), S_BEZ_REFERATU, nullptr, 0, nullptr, N::Brak, false},
    {24, "13", "bb1404", 12, "dane_wykaz_konferencji", "rodzaj", "4", false, 11, "TabSheet12",
     "4) Liczba i tytuły referatów plenarnych na  konferencjach międzynarodowych wygłoszonych przez pracowników jednostki na zaproszenie",
     K_REFERATY, P(0), {}, nullptr, 0, nullptr, N::Brak, false},
    {25, "14", "bb1501", 13, "dane_wykaz_projektow", "rodzaj", "1", false, 12, "TabSheet13",
     "2) Liczba i wykaz zrealizowanych projektów badawczych ",
     K_PROJEKTY_BADAWCZE, P(0, 1, 2), {}, nullptr, 0, nullptr, N::Brak, false},
    {26, "14", "bb1502", 14, "dane_wykaz_projektow", "rodzaj", "2", false, 12, "TabSheet13",
     "3) Liczba i wykaz zrealizowanych projektów celowych ",
     K_PROJEKTY_CELOWE, P(0, 1, 2), {}, nullptr, 0, nullptr, N::SumaProjektow, false},
    {27, "14", "bb1505", 17, "dane_wykaz_umow", "rodzaj", "1", false, 13, "TabSheet14",
     "4) Liczba i wykaz zrealizowanych i zakończonych osiągnięciem celu umów o wartości powyżej 10 tys. zł na opracowanie nowych technologii, materiałów, wyrobów, systemów i usług, zawartych z innymi podmiotami",
     K_UMOWY, P(0, 1, 2, 3), {}, nullptr, 0, nullptr, N::Brak, false},
    {28, "15, \"Patenty\"", "bb1601", 151, "dane_wykaz_patentow", "rodzaj", "1", false, 14, "TabSheet15",
     "Uzyskane patenty międzynarodowe",
     K_PATENTY, P(0, 2, 3), {}, nullptr, 0, nullptr, N::Brak, false},
    {29, "15, \"Patenty\"", "bb1602", 152, "dane_wykaz_patentow", "rodzaj", "2", false, 14, "TabSheet15",
     "Zastosowane patenty międzynarodowe uzyskane przez jednostkę naukową",
     K_PATENTY_ZASTOSOWANE, P(0, 2, 3), {}, nullptr, 0, nullptr, N::Brak, false},
    {30, "15, \"Patenty\"", "bb1603", 153, "dane_wykaz_patentow", "rodzaj", "3", false, 14, "TabSheet15",
     "Uzyskane patenty krajowe",
     K_PATENTY, P(0, 2, 3), {}, nullptr, 0, nullptr, N::Brak, false},
    {31, "15, \"Patenty\"", "bb1604", 154, "dane_wykaz_patentow", "rodzaj", "4", false, 14, "TabSheet15",
     "Zastosowane patenty krajowe uzyskane przez jednostkę naukową",
     K_PATENTY_ZASTOSOWANE, P(0, 2, 3), {}, nullptr, 0, nullptr, N::Brak, false},
    {32, "15, \"Patenty\"", "bb1605", 155, "dane_wykaz_patentow", "rodzaj", "5", false, 14, "TabSheet15",
     "Zastosowane patenty, których właścicielem jest podmiot gospodarczy, a twórcami pracownicy jednostki",
     K_PATENTY_ZASTOSOWANE, P(0, 2, 3), {}, nullptr, 0, nullptr, N::Brak, false},
    {33, "15, \"Patenty\"", "bb1606", 156, "dane_wykaz_umowy_patenty", nullptr, nullptr, false, 28, "TabSheet30",
     "Umowy o wspólności prawa do patentu jednostki naukowej zawarte z podmiotem gospodarczym",
     K_UMOWY_PATENTY, P(0), {}, nullptr, 0, nullptr, N::Brak, false},
    {34, "15, \"Patenty\"", "bb1607", 157, "dane_wykaz_patentow", "rodzaj", "7", false, 14, "TabSheet15",
     "Zgłoszenia patentowe w Urzędzie Patentowym RP",
     K_ZGLOSZENIA, P(0, 2, 3), {}, nullptr, 0, nullptr, N::Brak, false},
    {35, "15, \"Patenty\"", "bb1608", 158, "dane_wykaz_patentow", "rodzaj", "8", false, 14, "TabSheet15",
     "Zgłoszenia w zagranicznych urzędach patentowych",
     K_ZGLOSZENIA, P(0, 2, 3), {}, nullptr, 0, nullptr, N::Brak, false},
    {36, "15, \"Prawa ochronne i autorskie\"", "bb1609", 159, "dane_wykaz_praw_ochronnych", "rodzaj", "1", false, 21, "TabSheet23",
     "Uzyskane prawa ochronne na wzory użytkowe ",
     K_WZORY_UZYSKANE, P(0, 2, 3), {}, nullptr, 0, nullptr, N::Brak, false},
    {37, "15, \"Prawa ochronne i autorskie\"", "bb1610", 160, "dane_wykaz_praw_ochronnych", "rodzaj", "2", false, 21, "TabSheet23",
     "Zgłoszone prawa ochronne na wzory użytkowe",
     K_WZORY_ZGLOSZONE, P(0, 2, 3), {}, nullptr, 0, nullptr, N::Brak, false},
    {38, "15, \"Prawa ochronne i autorskie\"", "bb1611", 161, "dane_wykaz_praw_ochronnych", "rodzaj", "3", false, 21, "TabSheet23",
     "Przysługujące prawa autorskie do utworu będącego wynikiem działalności twórczej o indywidualnym charakterze, w szczególności w zakresie architektury, urbanistyki, wzornictwa przemysłowego oraz sztuki",
     K_PRAWA_AUTORSKIE, P(0, 2, 3), {}, nullptr, 0, nullptr, N::Brak, false},
    {39, "15, \"Wdrożenia, licencje, nowe produkty i technologie\"", "bb1612", 162, "dane_wykaz_procedur", nullptr, nullptr, false, 22, "TabSheet24",
     "Opracowane i wprowadzone nowe procedury postępowania, np. terapeutycznego, leczniczego, hodowlanego, technologicznego",
     K_PROCEDURY, P(0, 2, 3), {}, nullptr, 0, nullptr, N::Brak, false},
    {40, "15, \"Wdrożenia, licencje, nowe produkty i technologie\"", "bb1613", 163, "dane_wykaz_wdrozen", nullptr, nullptr, false, 15, "TabSheet16",
     "Udokumentowane i wykorzystane poza jednostką wdrożenia wyników badań naukowych i prac rozwojowych prowadzonych w jednostce",
     K_WDROZENIA, P(0, 2, 3), {}, nullptr, 0, nullptr, N::Brak, false},
    {41, "15, \"Wdrożenia, licencje, nowe produkty i technologie\"", "bb1615", 165, "dane_wykaz_produktow", "rodzaj", "1", false, 23, "TabSheet25",
     "Nowe produkty, dla których uzyskano certyfikaty jakościowe w uprawnionych jednostkach",
     K_PRODUKTY, P(0, 2, 3), {}, nullptr, 0, nullptr, N::Brak, false},
    {42, "15, \"Wdrożenia, licencje, nowe produkty i technologie\"", "bb1616", 166, "dane_wykaz_produktow", "rodzaj", "2", false, 23, "TabSheet25",
     "Nowe produkty wprowadzone do obrotu handlowego, dla których uzyskano certyfikat zgodności z CE lub PN",
     K_PRODUKTY, P(0, 2, 3), {}, nullptr, 0, nullptr, N::Brak, false},
    {43, "15, \"Wdrożenia, licencje, nowe produkty i technologie\"", "bb1617", 167, "dane_wykaz_technologii", nullptr, nullptr, false, 24, "TabSheet26",
     "Technologie, dla których uzyskano standardy BAT (Najlepsza Dostępna Technika)",
     K_TECHNOLOGIE, P(0, 2, 3), {}, nullptr, 0, nullptr, N::Brak, false},
    {44, "15, \"Wdrożenia, licencje, nowe produkty i technologie\"", "bb1618", 168, "dane_wykaz_wdrozen_chronionych", nullptr, nullptr, false, 25, "TabSheet27",
     "Przedmioty wdrożenia objęte kompleksową ochroną własności",
     K_WDROZENIA_CHRONIONE, P(0, 2, 3), {}, nullptr, 0, nullptr, N::Brak, false},
    {45, "15, \"Wdrożenia, licencje, nowe produkty i technologie\"", "bb1619", 169, "dane_wykaz_licencji", nullptr, nullptr, false, 27, "TabSheet29",
     "Sprzedane licencje, know-how itp. ogółem",
     K_LICENCJE, P(0, 2, 3), {}, nullptr, 0, nullptr, N::Licencje, false},
    {46, "15, \"Dokonania twórcze\"", "bb1620", 170, "dane_wykaz_dokonan", nullptr, nullptr, false, 26, "TabSheet28",
     "Dokonania twórcze wnoszące znaczny wkład w rozwój sztuki",
     K_DOKONANIA, P(0, 2, 3), {}, nullptr, 0, nullptr, N::Brak, false},
    {47, "16", "bb1701", 23, "dane_wykaz_nagrod", "rodzaj", "1", false, 16, "TabSheet17",
     "1) Wykaz nagród krajowych i zagranicznych za działalność naukową",
     K_NAGRODY, P(0, 1, 2), {}, nullptr, 0, nullptr, N::Brak, false},
    {48, "16", "bb1702", 24, "dane_wykaz_nagrod", "rodzaj", "2", false, 16, "TabSheet17",
     "2) Wykaz nagród i wyróżnień za zastosowanie praktyczne wyników prac B+R",
     K_NAGRODY, P(0, 1, 2), {}, nullptr, 0, nullptr, N::Brak, false},
    {49, "20, \"Laboratoria badawcze\"", "bb2002", -1, "dane_laboratoria", nullptr, nullptr, false, 4, "TabSheet5",
     nullptr,
     K_LABORATORIA, 0, {}, nullptr, 21, nullptr, N::Brak, false},
    {50, "21", "bb212", -1, "dane_aparatura", nullptr, nullptr, false, 5, "TabSheet6",
     nullptr,
     K_APARATURA, 0, {}, nullptr, 22, nullptr, N::Brak, false},
};

// --- choice lists of the detail fields ---
constexpr const char* W_GRUPA[] = {"- wybierz -", "8.1.a", "8.1.b", "8.1.c", "8.1.d"};
// For c85_5 of kind 12. The items are plain texts without codes, so rewording one also changes
// what a cell must hold to match it.
constexpr const char* W_JEZYK[] = {"- wybierz -", "angielski lub podstawowy dla danej dyscypliny", "język polski",
                                   "inny"};
// For ComboBox2 of kind 13. The first item is a prompt and not a value, here as in the other
// lists, so a reader of the chosen text has to tell it from a real choice.
constexpr const char* W_TYP[] = {"- wybierz -", "periodyczne", "zwarte"};
// For ComboBox3 of kind 14, which feeds the column Rodzaj_organizacji.
constexpr const char* W_ORGANIZACJA[] = {"- wybierz -", "międzynarodowa organizacja naukowa", "Polska Akademia Nauk",
                                         "Polska Akademia Umiejętności", "inne"};
// Holds the prompt alone. The entry of c201 has the source Konferencje and not Stale, so the names
// of conferences are not fixed items and cannot be found in this table.
constexpr const char* W_KONFERENCJA[] = {"- wybierz -"};
// For c136 of kind 26. The middle item names both of its bounds and the outer ones say above and
// below, so 200.000 and 500.000 belong to the middle and each amount fits one item.
constexpr const char* W_UDZIAL[] = {"- wybierz -", "powyżej 500.000 zł", "od 200.000 do 500.000 zł",
                                    "poniżej 200.000 zł"};
// For kinds 29 and 32. The list of kind 31 has the same prompt and the same last item, so a change
// to either of those belongs in both lists.
constexpr const char* W_DOKUMENT[] = {
    "- wybierz -", "oświadczenie podmiotu gospodarczego o zastosowaniu patentu",
    "oświadczenie o uzyskaniu przez twórców z jednostki wynagrodzenia ze stosowania patentu", "inny dokument"};
// Only for kind 31. LISTY names c166 twice, and the kind decides which of the two lists is found.
constexpr const char* W_DOKUMENT_KRAJOWY[] = {
    "- wybierz -",
    "kopia zgłoszenia do polskiego Urzędu Patentowego podmiotu gospodarczego informującego o zastosowaniu patentu",
    "oświadczenie o uzyskaniu przez twórców wynagrodzenia ze stosowania wynalazku", "inny dokument"};
// The chosen scope fills column 0 of K_PROCEDURY.
constexpr const char* W_ZASIEG[] = {"- wybierz -", "krajowa", "międzynarodowa"};
// The choice in c191 also bears on c193: LISTY has a separate list of awarding bodies for the case
// that "zagraniczna" or the prompt is chosen. The entry is marked as sorted, but pozycjeWyboru
// returns the order written here.
constexpr const char* W_KRAJ_ZAGR[] = {"- wybierz -", "krajowa", "zagraniczna"};
// For kind 47. The field is editable, as its prompt says, so a cell may hold a text that is not
// among these items.
constexpr const char* W_NADAJACY_NAUKA[] = {"- wybierz lub wpisz -", "Prezesa Rady Ministrów",
                                           "ministra właściwego do spraw nauki", "Fundacji na Rzecz Nauki Polskiej",
                                           "Prezesa Polskiej Akademii Nauk im. Marii Skłodowskiej-Curie"};
// For kind 48, with medals and distinctions from trade fairs added. It hangs on the same editor as
// W_NADAJACY_NAUKA, and only the kind tells the two apart.
constexpr const char* W_NADAJACY_BR[] = {
    "- wybierz lub wpisz -", "Prezydenta Rzeczypospolitej Polskiej", "Prezesa Rady Ministrów",
    "ministra właściwego do spraw nauki", "innego ministra", "krajowej izby gospodarczej",
    "medal na targach krajowych", "medal na targach zagranicznych", "wyróżnienia na targach krajowych",
    "wyróżnienia na targach zagranicznych"};
// Offers no body to choose, so the user has to type one; the entry in LISTY must therefore stay
// editable.
constexpr const char* W_NADAJACY_ZAGR[] = {"- wpisz -"};
// For ComboBox4 of kind 50, which feeds column 4 of K_APARATURA.
constexpr const char* W_WYPOSAZENIE[] = {"- wybierz -", "urządzenie samodzielne", "element stanowiska badawczego",
                                         "wyposażenie laboratorium"};
// For ComboBox1 of kind 50. The item "inne" goes with a further field on page 5, memo5, for the
// description of another source; the field table declares it optional and read-only.
constexpr const char* W_ZRODLO[] = {"- wybierz -", "środki własne", "dotacja na inwestycję aparaturową ze środków na naukę",
                                    "dotacja na podstawową działalność statutową", "projekt badawczy", "projekt celowy",
                                    "inne"};
// The prompt alone, since ComboBox5 has the source Dziedziny. The names of the fields come from
// nazwyDziedzin, not from pozycjeWyboru.
constexpr const char* W_DZIEDZINA[] = {"- wybierz -"};

using ZW = ZrodloWyboru;
// field, kinds, what it asks, editable, sorted, source, items
const ListaWyboru LISTY[] = {
    {"c823_4", "7", "Grupa", false, false, ZW::Stale, W_GRUPA},
    {"c85_5", "12", "Język publikacji", false, false, ZW::Stale, W_JEZYK},
    {"ComboBox2", "13", "Typ", false, false, ZW::Stale, W_TYP},
    {"ComboBox3", "14", "Rodzaj organizacji", false, false, ZW::Stale, W_ORGANIZACJA},
    {"c201", "22", "Nazwa konferencji", false, false, ZW::Konferencje, W_KONFERENCJA},
    {"c136", "26", "Wysokość udziału finansowego wnioskodawcy", false, false, ZW::Stale, W_UDZIAL},
    {"c166", "29 32", "Rodzaj posiadanego dokumentu potwierdzającego", true, false, ZW::Stale, W_DOKUMENT},
    {"c166", "31", "Rodzaj posiadanego dokumentu potwierdzającego", true, false, ZW::Stale, W_DOKUMENT_KRAJOWY},
    {"c15_12_1", "39", "Zasięg procedury", false, false, ZW::Stale, W_ZASIEG},
    {"c191", "47 48", "Krajowa czy zagraniczna", false, true, ZW::Stale, W_KRAJ_ZAGR},
    {"c193", "47", "Przyznana przez", true, false, ZW::Stale, W_NADAJACY_NAUKA},
    {"c193", "48", "Przyznana przez", true, false, ZW::Stale, W_NADAJACY_BR},
    {"c193", "", "Przyznana przez, po wyborze \"zagraniczna\" lub \"- wybierz -\"", true, false, ZW::Stale,
     W_NADAJACY_ZAGR},
    {"ComboBox4", "50", "Typ wyposażenia", false, false, ZW::Stale, W_WYPOSAZENIE},
    {"ComboBox1", "50", "Źródło zakupu", false, false, ZW::Stale, W_ZRODLO},
    {"ComboBox5", "1 2", "dziedzina nauki", false, true, ZW::Dziedziny, W_DZIEDZINA},
};

// --- fields of science (code, nominative, genitive, parent code) ---
const Dziedzina DZIEDZINY[] = {
    {"0", "nauki chemiczne", "nauk chemicznych", ""},
    {"", "chemia", "chemii", "0"},
    {"", "biochemia", "biochemii", "0"},
    {"", "technologia chemiczna", "technologii chemicznej", "0"},
    {"", "biotechnologia", "biotechnologii", "0"},
    {"1", "nauki ekonomiczne", "nauk ekonomicznych", ""},
    {"", "ekonomia", "ekonomii", "1"},
    {"", "nauki o zarządzaniu", "nauk o zarządzaniu", "1"},
    {"", "towaroznawstwo", "towaroznawstwa", "1"},
    {"2", "nauki farmaceutyczne", "nauk farmaceutycznych", ""},
    {"3", "nauki fizyczne", "nauk fizycznych", ""},
    {"", "astronomia", "astronomii", "3"},
    {"", "fizyka", "fizyki", "3"},
    {"", "biofizyka", "biofizyki", "3"},
    {"", "geofizyka", "geofizyki", "3"},
    {"4", "nauki humanistyczne", "nauk humanistycznych", ""},
    {"", "archeologia", "archeologii", "4"},
    {"", "bibliologia", "bibliologii", "4"},
    {"", "filozofia", "filozofii", "4"},
    {"", "historia", "historii", "4"},
    {"", "językoznawstwo", "językoznawstwa", "4"},
    {"", "literaturoznawstwo", "literaturoznawstwa", "4"},
    {"", "nauki o polityce", "nauk o polityce", "4"},
    {"", "pedagogika", "pedagogiki", "4"},
    {"", "psychologia", "psychologii", "4"},
    {"", "socjologia", "socjologii", "4"},
    {"", "etnologia", "etnologii", "4"},
    {"", "nauki o poznaniu i komunikacji społecznej", "nauk o poznaniu i komunikacji społecznej", "4"},
    {"", "nauki o sztuce", "nauk o sztuce", "4"},
    {"", "nauki o zarządzaniu", "nauk o zarządzaniu", "4"},
    {"", "religioznawstwo", "religioznawstwa", "4"},
    {"", "historia sztuki", "historii sztuki", "4"},
    {"", "kulturoznawstwo", "kulturoznawstwa", "4"},
    {"5", "nauki leśne", "nauk leśnych", ""},
    {"", "leśnictwo", "leśnictwa", "5"},
    {"", "drzewnictwo", "drzewnictwa", "5"},
    {"6", "nauki matematyczne", "nauk matematycznych", ""},
    {"", "informatyka", "informatyki", "6"},
    {"", "matematyka", "matematyki", "6"},
    {"7", "nauki medyczne", "nauk medycznych", ""},
    {"", "biologia medyczna", "biologia medycznej", "7"},
    {"", "medycyna", "medycyny", "7"},
    {"", "stomatologia", "stomatologii", "7"},
    {"8", "nauki o kulturze fizycznej", "nauk o kulturze fizycznej", ""},
    {"9", "nauki prawne", "nauk prawnych", ""},
    {"", "nauki o administracji", "nauk o administracji", "9"},
    {"", "prawo", "prawa", "9"},
    {"", "prawo kanoniczne", "prawa kanonicznego", "9"},
    {"11", "nauki rolnicze", "nauk rolniczych", ""},
    {"", "agronomia", "agronomii", "11"},
    {"", "ogrodnictwo", "ogrodnictwa", "11"},
    {"", "rybactwo", "rybactwa", "11"},
    {"", "inżynieria rolnicza", "inżynierii rolniczej", "11"},
    {"", "technologia żywności i żywienia", "technologii żywności i żywienia", "11"},
    {"", "zootechnika", "zootechniki", "11"},
    {"", "kształtowanie środowiska", "kształtowania środowiska", "11"},
    {"12", "nauki techniczne", "nauk technicznych", ""},
    {"", "architektura i urbanistyka", "architektury i urbanistyki", "12"},
    {"", "automatyka i robotyka", "automatyki i robotyki", "12"},
    {"", "biocybernetyka i inżynieria biomedyczna", "biocybernetyki i inżynierii biomedycznej", "12"},
    {"", "budowa i eksploatacja maszyn", "budowy i eksploatacji maszyn", "12"},
    {"", "budownictwo", "budownictwa", "12"},
    {"", "elektronika", "elektroniki", "12"},
    {"", "elektrotechnika", "elektrotechniki", "12"},
    {"", "geodezja i kartografia", "geodezji i kartografii", "12"},
    {"", "informatyka", "informatyki", "12"},
    {"", "inżynieria chemiczna", "inżynierii chemicznej", "12"},
    {"", "inżynieria materiałowa", "inżynierii materiałowej", "12"},
    {"", "inżynieria środowiska", "inżynierii środowiska", "12"},
    {"", "mechanika", "mechaniki", "12"},
    {"", "metalurgia", "metalurgii", "12"},
    {"", "włókiennictwo", "włókiennictwa", "12"},
    {"", "technologia chemiczna", "technologii chemicznej", "12"},
    {"", "telekomunikacja", "telekomunikacji", "12"},
    {"", "transport", "transportu", "12"},
    {"", "górnictwo i geologia inżynierska", "górnictwa i geologii inżynierskiej", "12"},
    {"", "biotechnologia", "biotechnologii", "12"},
    {"13", "nauki weterynaryjne", "nauk weterynaryjnych", ""},
    {"14", "nauki wojskowe", "nauk wojskowych", ""},
    {"15", "nauki teologiczne", "nauk teologicznych", ""},
    {"16", "nauki o Ziemi", "nauk o Ziemi", ""},
    {"", "geofizyka", "geofizyki", "16"},
    {"", "geografia", "geografii", "16"},
    {"", "geologia", "geologii", "16"},
    {"", "oceanologia", "oceanologii", "16"},
    {"17", "nauki biologiczne", "nauk biologicznych", ""},
    {"", "biochemia", "biochemii", "17"},
    {"", "biologia", "biologii", "17"},
    {"", "biotechnologia", "biotechnologii", "17"},
    {"", "ekologia", "ekologii", "17"},
    {"", "biofizyka", "biofizyki", "17"},
    {"", "mikrobiologia", "mikrobiologii", "17"},
    {"18", "sztuki filmowe", "sztuk filmowych", ""},
    {"19", "sztuki muzyczne", "sztuk muzycznych", ""},
    {"", "dyrygentura", "dyrygentury", "19"},
    {"", "instrumentalistyka", "instrumentalistyki", "19"},
    {"", "kompozycja i teoria muzyki", "kompozycji i teorii muzyki", "19"},
    {"", "reżyseria dźwięku", "reżyserii dźwięku", "19"},
    {"", "rytmika i taniec", "rytmiki i tańca", "19"},
    {"", "wokalistyka", "wokalistyki", "19"},
    {"20", "sztuki plastyczne", "sztuk plastycznych", ""},
    {"", "sztuki piękne", "sztuk pięknych", "20"},
    {"", "sztuki użytkowe", "sztuk użytkowych", "20"},
    {"21", "sztuki teatralne", "sztuk teatralnych", ""},
};

// Compares whole numbers, so kind 4 is not found in "47 48" or "14". A token that is not a number
// reads as 0 and would match kind 0, so the lists may hold only numbers and blanks. The detail
// pages read their kind lists with the same logic in a function of their own, so a new notation
// has to be taught to both.
bool sluzyRodzajowi(const char* rodzaje, int rodzaj)
{
    // The list is a const local, which keeps the range loop from detaching it.
    const auto czesci = QString::fromLatin1(rodzaje).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& c : czesci)
        if (c.toInt() == rodzaj) return true;
    return false;
}

}  // namespace

// Element i is the title of grid column i, in the order of the column array. Kind 21 gives a
// single title, kind 50 eleven.
QStringList OpisRodzajuWykazu::tytuly() const
{
    QStringList t;
    // Only spares reallocations; the result would be the same without it.
    t.reserve(liczbaKolumn());
    // The titles are UTF-8 literals with Polish letters, which fromLatin1 would garble.
    for (const KolumnaWykazu& k : kolumny) t << QString::fromUtf8(k.tytul);
    return t;
}

// Kinds 0, 13, 14, 49 and 50 have no caption, and the test turns their nullptr into an empty
// string. Their pages have headings of their own, so naglowekStrony does not ask for it.
QString OpisRodzajuWykazu::podpis() const { return tytul ? QString::fromUtf8(tytul) : QString(); }

// Positions in the span equal the kind numbers, so a caller can walk the kinds in order.
std::span<const OpisRodzajuWykazu> rodzajeWykazu() { return RODZAJE; }

// Takes the entry by index and does not compare the number stored in it, so entry n of RODZAJE
// must describe kind n. An entry inserted in the middle would shift the later ones away from the
// numbers that the page, mapping and choice tables use.
const OpisRodzajuWykazu* rodzajWykazu(int rodzaj)
{
    // The upper bound is the declared size of RODZAJE, so the index below stays inside the array.
    // stronaRodzaju relies on nullptr here to report that a kind has no page.
    if (rodzaj < 0 || rodzaj >= LICZBA_RODZAJOW_WYKAZU) return nullptr;
    return &RODZAJE[rodzaj];
}

// Gives whole entries, with the source and the editable and sorted flags that pozycjeWyboru leaves
// out.
std::span<const ListaWyboru> listyWyboru() { return LISTY; }

// Returns the first entry that names both the editor and the kind. Both are needed: c193 leads to
// W_NADAJACY_NAUKA for kind 47 and to W_NADAJACY_BR for kind 48. A later entry for the same pair
// would never be reached.
const ListaWyboru* listaWyboru(const QString& pole, int rodzaj)
{
    // Taken by reference, so that &l points into LISTY and outlives the call. The editor name is
    // compared with its letter case.
    for (const ListaWyboru& l : LISTY)
        if (pole == QLatin1String(l.pole) && sluzyRodzajowi(l.rodzaje, rodzaj)) return &l;
    // Reached also by a known editor with a kind it does not serve: c136 with kind 25 gives
    // nullptr.
    return nullptr;
}

// Returns the fixed items in table order, prompt first; it neither sorts them nor adds names from
// another source. "c191" with kind 47 gives "- wybierz -", "krajowa", "zagraniczna", while "c201"
// with kind 22 gives the prompt alone.
QStringList pozycjeWyboru(const QString& pole, int rodzaj)
{
    QStringList wynik;
    // Without a matching entry the result stays empty, which a caller can tell from a list that
    // holds only its prompt.
    if (const ListaWyboru* l = listaWyboru(pole, rodzaj))
        for (const char* p : l->pozycje) wynik << QString::fromUtf8(p);
    return wynik;
}

// Fields and disciplines stand mixed in one table; a row with a code of its own is a field, and
// the others point to their field by the parent code.
std::span<const Dziedzina> tabelaDziedzin() { return DZIEDZINY; }

// Names of the fields without their disciplines, in table order. They are in the genitive, the
// form dyscyplinyDziedziny compares with, so a name from here can be passed straight on to it.
QStringList nazwyDziedzin()
{
    QStringList wynik;
    // Looks at the first character of the code, so the pointer must not be null; a row without a
    // code uses an empty literal.
    for (const Dziedzina& d : DZIEDZINY)
        if (*d.kod_dziedziny) wynik << QString::fromUtf8(d.nazwa_dopelniacz);
    return wynik;
}

// Finds the field by its genitive name, then collects the rows after it while their parent code
// equals its code. "nauk chemicznych" has code "0" and gives chemii, biochemii, technologii
// chemicznej and biotechnologii, then stops at the economic sciences. An unknown name, and the
// nominative "nauki chemiczne" as well, gives an empty list.
QStringList dyscyplinyDziedziny(const QString& dziedzina)
{
    QStringList wynik;
    // The span gives the size and access by index, which the inner loop needs to go on from the
    // row the outer one has reached.
    const std::span<const Dziedzina> t = DZIEDZINY;
    for (size_t i = 0; i < t.size(); ++i) {
        // Disciplines are passed over before names are compared, so "informatyki", which stands
        // under two fields, is not taken for a field.
        if (!*t[i].kod_dziedziny) continue;
        // Ignores letter case and nothing else; an extra blank makes the name unknown.
        if (QString::fromUtf8(t[i].nazwa_dopelniacz).compare(dziedzina, Qt::CaseInsensitive) != 0) continue;
        // As a QByteArray the code is compared by content below, where two const char* would be
        // compared by address. Whole codes are compared, so "1" does not collect the rows of "11".
        const QByteArray kod(t[i].kod_dziedziny);
        // Stops at the first row with another parent, so the disciplines must follow their field
        // without a gap; one placed elsewhere in the table would be left out. The bound on j is
        // tested first, which covers a field in the last row.
        for (size_t j = i + 1; j < t.size() && kod == t[j].kod_nadrzedny; ++j)
            wynik << QString::fromUtf8(t[j].nazwa_dopelniacz);
        // The first field with this name ends the search even when it has no disciplines, as with
        // "nauk farmaceutycznych", for which the result is empty.
        break;
    }
    return wynik;
}

}  // namespace velmira
