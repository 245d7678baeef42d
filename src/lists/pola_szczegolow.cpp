/*
 * Static tables give the fields of the detail window their page, label, editor and check, and
 * small lookups read from them what a list kind shows and stores. A kind number leads to its page
 * through the kind table behind rodzajWykazu; the page gives its fields, and the kind then hides
 * some, relabels others and sets the order of editors by grid column. Rows of different tables are
 * tied by editor name alone, letter case included, so a rename must reach each table that lists
 * the name. Typed text goes through sprawdzPole, which returns a verdict, a message and the text
 * to keep. Ticked disciplines are joined into one cell text and split again by the last two
 * functions. The tables are constant, so the pointers and spans handed out stay valid.
 */
#include "lists/pola_szczegolow.h"

#include <QDate>
#include <QRegularExpression>
#include <QVector>

#include "lists/rodzaje_wykazow.h"
#include "store/zapis_sekcji.h"
#include "store/zapis_wykazu.h"

namespace velmira {

namespace {

using E = EdytorPola;
using S = Sprawdzenie;

// page, name, kinds, own heading
const StronaSzczegolow STRONY[LICZBA_STRON_SZCZEGOLOW] = {
    {0, "TabSheet1", "0", "Informacje o kierowniku jednostki naukowej"},
    {1, "TabSheet2", "8 9 10 11", nullptr},
    {2, "TabSheet3", "13", "Wydawnictwa własne"},
    {3, "TabSheet4", "14",
     "Członkostwo z wyboru w organizacjach naukowych i komitetach redakcyjnych czasopism naukowych o zasięgu "
     "światowym"},
    {4, "TabSheet5", "49",
     "Laboratoria badawcze posiadające akredytację polskiego centrum  akredytacji lub inną równorzędną, systemy "
     "jakości"},
    {5, "TabSheet6", "50",
     "Aparatura naukowo-badawcza zakupiona w roku, którego dotyczy velmira i wartość jednostkowa zakupu (brutto), "
     "jeżeli wynosi powyżej 500.000 zł"},
    {6, "TabSheet7", "1 2", nullptr},
    {7, "TabSheet8", "15 16 17 18", nullptr},
    {8, "TabSheet9", "19",
     "Liczba sieci naukowych, w których uczestniczy jednostka, opis specjalności naukowej sieci, wykaz jednostek "
     "naukowych tworzących sieć naukową"},
    {9, "TabSheet10", "20",
     "   Liczba konsorcjów naukowych, w których skład wchodzi jednostka naukowa, nazwa konsorcjum, zakres działania "
     "konsorcjum, wykaz jednostek wchodzących w skład konsorcjum"},
    {10, "TabSheet11", "21 23", nullptr},
    {11, "TabSheet12", "24", nullptr},
    {12, "TabSheet13", "25 26", nullptr},
    {13, "TabSheet14", "27", nullptr},
    {14, "TabSheet15", "28 29 30 31 32 34 35", nullptr},
    {15, "TabSheet16", "40", nullptr},
    {16, "TabSheet17", "47 48", nullptr},
    {17, "TabSheet18", "3 4 5 6", nullptr},
    {18, "TabSheet19", "22", nullptr},
    {19, "TabSheet21", "7", nullptr},
    {20, "TabSheet22", "12", nullptr},
    {21, "TabSheet23", "36 37 38", nullptr},
    {22, "TabSheet24", "39", nullptr},
    {23, "TabSheet25", "41 42", nullptr},
    {24, "TabSheet26", "43", nullptr},
    {25, "TabSheet27", "44", nullptr},
    {26, "TabSheet28", "46", nullptr},
    {27, "TabSheet29", "45", nullptr},
    {28, "TabSheet30", "33", nullptr},
};

// page, order, label, editor, kind of editor, optional, read-only, check
const PoleSzczegolow POLA[] = {
    {0, 0, "Nazwisko i imię", "e01", E::TekstEnter, false, false, S::Brak},
    {0, 1, "Stanowisko służbowe ", "e02", E::TekstEnter, false, false, S::Brak},
    {0, 2, "Telefon służbowy", "e03", E::TekstEnter, false, false, S::Brak},
    {0, 3, "E-mail", "e04", E::TekstEnter, true, false, S::Brak},
    {1, 0, "Wydawca monografii", "e21", E::TekstEnter, false, false, S::Brak},
    {1, 1, "Tytuł monografii", "e22", E::TekstEnter, false, false, S::Brak},
    {1, 2, "Tytuł rozdziału", "e29", E::TekstEnter, false, false, S::Brak},
    {1, 3, "Autor (Autorzy)", "e23", E::TekstEnter, false, false, S::Brak},
    {1, 4, "Rok, tom, str.", "e24", E::TekstEnter, false, false, S::Brak},
    {1, 5, "Liczba punktów (zgodnie z kartą oceny parametrycznej)", "e25", E::Linia, false, true, S::Brak},
    {2, 0, "Tytuł", "edit13", E::TekstEnter, false, false, S::Brak},
    {2, 1, "Język", "Edit14", E::Linia, true, false, S::Brak},
    {2, 2, "Nakład", "Edit12", E::Linia, true, false, S::Calkowita},
    {2, 3, "Typ", "ComboBox2", E::Wybor, false, false, S::Brak},
    {3, 0, "Nazwisko i imię", "edit15", E::TekstEnter, false, false, S::Brak},
    {3, 1, "Nazwa organizacji /czasopisma", "edit16", E::TekstEnter, false, false, S::Brak},
    {3, 2, "Rok wyboru", "Edit11", E::Linia, false, false, S::Rok1930},
    {3, 3, "Rodzaj organizacji", "ComboBox3", E::Wybor, false, false, S::Brak},
    {4, 0, "Nazwa laboratorium", "edit22", E::TekstEnter, false, false, S::Brak},
    {4, 1, "Profil działalności", "memo7", E::Wielowierszowy, false, false, S::Brak},
    {4, 2, "Jednostka akredytująca", "edit1", E::TekstEnter, false, false, S::Brak},
    {4, 3, "Liczba procedur", "Edit21", E::Linia, true, false, S::Calkowita},
    {4, 4, "Zakres procedur", "Memo1", E::Wielowierszowy, true, false, S::Brak},
    {5, 0, "Nazwa urządzenia", "edit23", E::TekstEnter, false, false, S::Brak},
    {5, 1, "Producent", "edit20", E::TekstEnter, false, false, S::Brak},
    {5, 2, "Rok produkcji ", "MaskEdit29", E::Linia, false, false, S::Rok1950},
    {5, 3, "Typ urządzenia", "edit25", E::TekstEnter, true, false, S::Brak},
    {5, 4, "Typ wyposażenia ", "ComboBox4", E::Wybor, false, false, S::Brak},
    {5, 5, "Nazwa laboratorium użytkującego aparaturę", "edit6", E::TekstEnter, true, false, S::Brak},
    {5, 6, "Opis danych technicznych", "memo2", E::Wielowierszowy, false, false, S::Brak},
    {5, 7, "Opis zastosowania ", "memo3", E::Wielowierszowy, false, false, S::Brak},
    {5, 8, "Wartość brutto (PLN)", "MaskEdit2", E::Linia, false, false, S::Kwota500000},
    {5, 9, "Źródło zakupu", "ComboBox1", E::Wybor, false, false, S::Brak},
    {5, 10, "Opis innego źródła zakupu", "memo5", E::Wielowierszowy, true, true, S::Brak},
    {6, 0, "Jednostka posiada uprawnienia do nadawania stopnia naukowego doktora/doktora habilitowanego", "ComboBox5", E::Wybor, false, false, S::Brak},
    {6, 1, "w zakresie", "CheckListBox1", E::ListaZaznaczen, false, false, S::Brak},
    {7, 0, "Nazwa", "e81", E::TekstEnter, false, false, S::Brak},
    {7, 1, "Symbol", "e82", E::TekstEnter, true, false, S::Brak},
    {7, 2, "Numer ewidencyjny", "e83", E::TekstEnter, true, false, S::Brak},
    {8, 0, "Nazwa sieci", "e91", E::TekstEnter, false, false, S::Brak},
    {8, 1, "Opis specjalności naukowej sieci", "m92", E::Wielowierszowy, false, false, S::Brak},
    {8, 2, "Wykaz jednostek naukowych tworzących sieć naukową", "m93", E::Wielowierszowy, false, false, S::Brak},
    {9, 0, "Nazwa konsorcjum", "e101", E::TekstEnter, false, false, S::Brak},
    {9, 1, "Zakres działania konsorcjum", "m102", E::Wielowierszowy, false, false, S::Brak},
    {9, 2, "Wykaz jednostek wchodzących w skład konsorcjum", "m103", E::Wielowierszowy, false, false, S::Brak},
    {10, 0, "Nazwa konferencji", "e111", E::TekstEnter, false, false, S::Brak},
    {11, 0, "Nazwa konferencji", "e121", E::TekstEnter, false, false, S::Brak},
    {11, 1, "Tytuł referatu", "e122", E::TekstEnter, false, false, S::Brak},
    {12, 0, "Numer projektu", "e131", E::Linia, false, false, S::Brak},
    {12, 1, "Tytuł projektu", "e132", E::TekstEnter, false, false, S::Brak},
    {12, 2, "Data rozpoczęcia (dd/mm/rrrr)", "e133", E::Linia, false, false, S::Data},
    {12, 3, "Data zakończenia (dd/mm/rrrr)", "e134", E::Linia, false, false, S::Data},
    {12, 4, "Kierownik projektu", "e135", E::TekstEnter, false, false, S::Brak},
    {12, 5, "Nakłady na projekt w zł", "e136", E::Linia, false, false, S::Kwota},
    {12, 6, "Wysokość udziału finansowego wnioskodawcy", "c136", E::Wybor, false, false, S::Brak},
    {13, 0, "Symbol umowy", "e141", E::TekstEnter, true, false, S::Brak},
    {13, 1, "Przedmiot umowy", "e142", E::TekstEnter, false, false, S::Brak},
    {13, 2, "Jednostka zlecająca", "e144", E::TekstEnter, false, false, S::Brak},
    {13, 3, "Wartość", "e143", E::Linia, false, false, S::Kwota10000},
    {13, 4, "Data rozpoczęcia  (dd/mm/rrrr)", "e145", E::Linia, false, false, S::Data},
    {13, 5, "Data zakończenia (dd/mm/rrrr)", "e146", E::Linia, true, false, S::Data},
    {14, 0, "Numer patentu", "e161", E::Linia, false, false, S::Brak},
    {14, 1, "Data opublikowania  (dd/mm/rrrr)", "e162", E::Linia, false, false, S::Data},
    {14, 2, "Tytuł (nazwa)", "m163", E::TekstEnter, false, false, S::Brak},
    {14, 3, "Nazwiska twórców z jednostki naukowej", "m164", E::Wielowierszowy, false, false, S::Brak},
    {14, 4, "Uprawniony z patentu (właściciel/współwłaściciel)", "m165", E::Wielowierszowy, false, false, S::Brak},
    {14, 5, "Rodzaj posiadanego dokumentu potwierdzającego", "c166", E::WyborEdytowalny, false, false, S::Brak},
    {15, 0, "Tytuł przedsięwzięcia", "e171", E::TekstEnter, false, false, S::Brak},
    {15, 1, "Słowa kluczowe", "e172", E::TekstEnter, false, false, S::Brak},
    {15, 2, "Przychody jednostki naukowej (uzyskane wpływy) z tytułu wdrożenia", "e173", E::Linia, false, false, S::Kwota},
    {15, 3, "Opis efektów praktycznych, gospodarczych lub społecznych uzyskanych poza jednostką", "m174", E::Wielowierszowy, false, false, S::Brak},
    {15, 4, "Jednostka wdrażająca", "e175", E::TekstEnter, false, false, S::Brak},
    {15, 5, "Forma prawna przekazania wyników", "e176", E::TekstEnter, false, false, S::Brak},
    {15, 6, "Wycena wartości przekazanych wyników badań", "e177", E::TekstEnter, true, false, S::Brak},
    {15, 7, "Przychody z tytułu wdrożenia prac B + R jednostki wdrażającej", "e178", E::Linia, false, false, S::Kwota},
    {15, 8, "Informacja o niewymiernych efektach wdrożeniowych na podstawie wskaźników pozaekonomicznych w takich dziedzinach, jak ochrona środowiska, ochrona miejsc pracy, ochrona zdrowia, porządek i bezpieczeństwo publiczne, ochrona zabytków i dziedzictwa kulturowego.", "m179", E::Wielowierszowy, true, false, S::Brak},
    {16, 0, "Krajowa czy zagraniczna", "c191", E::Wybor, false, false, S::Brak},
    {16, 1, "Rodzaj nagrody lub wyróżnienia", "e192", E::TekstEnter, false, false, S::Brak},
    {16, 2, "Przyznana przez", "c193", E::WyborEdytowalny, false, false, S::Brak},
    {17, 0, "Czasopismo", "e181", E::TekstEnter, false, false, S::Brak},
    {17, 1, "Czasopismo z listy ministerstwa", "e185", E::TekstEnter, true, false, S::Brak},
    {17, 2, "Tytuł", "e182", E::TekstEnter, false, false, S::Brak},
    {17, 3, "Autor (Autorzy)", "e183", E::TekstEnter, false, false, S::Brak},
    {17, 4, "Rok, tom, str.", "e184", E::TekstEnter, false, false, S::Brak},
    {17, 5, "Liczba punktów (zgodnie z punktacją zamieszczoną na liście Ministerstwa)", "e187", E::Linia, false, true, S::Brak},
    {18, 0, "Nazwa konferencji", "c201", E::Wybor, false, false, S::Brak},
    {18, 1, "Tytuł referatu", "e201", E::TekstEnter, false, false, S::Brak},
    {19, 0, "Nazwisko i imię", "e823_1", E::TekstEnter, false, false, S::Brak},
    {19, 1, "Tytuł redagowanego czasopisma", "e823_2", E::TekstEnter, false, false, S::Brak},
    {19, 2, "Numer ISSN czasopisma", "e823_3", E::Linia, false, false, S::Brak},
    {19, 3, "Grupa, do której należy czasopismo (zgodnie z podziałem zamieszczonym w Rozporządzeniu)", "c823_4", E::Wybor, false, false, S::Brak},
    {20, 0, "Nazwisko i imię", "e85_1", E::TekstEnter, false, false, S::Brak},
    {20, 1, "Tytuł redagowanej pozycji", "e85_2", E::TekstEnter, false, false, S::Brak},
    {20, 2, "Wydawnictwo", "e85_3", E::TekstEnter, false, false, S::Brak},
    {20, 3, "Rok wydania", "e85_4", E::Linia, false, false, S::Calkowita},
    {20, 4, "Język publikacji", "c85_5", E::Wybor, false, false, S::Brak},
    {21, 0, "Numer rejestracyjny", "e15_9_1", E::Linia, false, false, S::Brak},
    {21, 1, "Data uzyskania  (dd/mm/rrrr)", "e15_9_2", E::Linia, false, false, S::Data},
    {21, 2, "Tytuł (nazwa)", "m15_9_3", E::TekstEnter, false, false, S::Brak},
    {21, 3, "Nazwiska twórców z jednostki naukowej", "m15_9_4", E::Wielowierszowy, false, false, S::Brak},
    {21, 4, "Jednostka zgłaszająca wzór do ochrony", "m15_9_5", E::TekstEnter, false, false, S::Brak},
    {22, 0, "Zasięg procedury", "c15_12_1", E::Wybor, false, false, S::Brak},
    {22, 1, "Data wprowadzenia  (dd/mm/rrrr)", "e15_12_2", E::Linia, false, false, S::Data},
    {22, 2, "Opis/tytuł (nazwa)", "m15_12_3", E::Wielowierszowy, false, false, S::Brak},
    {22, 3, "Nazwiska twórców z jednostki naukowej", "m15_12_4", E::Wielowierszowy, false, false, S::Brak},
    {23, 0, "Nazwa/opis produktu/efektu prac B + R jednostki naukowej", "m15_15_1", E::Wielowierszowy, false, false, S::Brak},
    {23, 1, "Nazwa jednostki certyfikującej", "m15_15_2", E::TekstEnter, false, false, S::Brak},
    {23, 2, "Numer certyfikatu", "e15_15_3", E::Linia, false, false, S::Brak},
    {23, 3, "Data certyfikacji  (dd/mm/rrrr)", "e15_15_4", E::Linia, false, false, S::Data},
    {23, 4, "Nazwa podmiotu gospodarczego wdrażającego", "m15_15_5", E::TekstEnter, false, false, S::Brak},
    {24, 0, "Nazwa/opis technologii", "m15_17_1", E::Wielowierszowy, false, false, S::Brak},
    {24, 1, "Numer świadectwa potwierdzającego uzyskanie pozwolenia zintegrowanego", "e15_17_2", E::Linia, false, false, S::Brak},
    {24, 2, "Data świadectwa potwierdzającego uzyskanie pozwolenia zintegrowanego (dd/mm/rrrr)", "e15_17_3", E::Linia, false, false, S::Data},
    {24, 3, "Nazwa podmiotu gospodarczego wdrażającego", "m15_17_4", E::Wielowierszowy, false, false, S::Brak},
    {25, 0, "Nazwa/opis produktu", "m15_18_1", E::Wielowierszowy, false, false, S::Brak},
    {25, 1, "Data uzyskania praw ochronnych  (dd/mm/rrrr)", "e15_18_2", E::Linia, false, false, S::Data},
    {25, 2, "Nazwa podmiotu gospodarczego wdrażającego", "m15_18_3", E::Wielowierszowy, false, false, S::Brak},
    {26, 0, "Nazwa dokonania", "m15_20_1", E::Wielowierszowy, false, false, S::Brak},
    {26, 1, "Data realizacji", "e15_20_2", E::Linia, false, false, S::Brak},
    {26, 2, "Opis dokonania, zakres upowszechniania, miejsce prezentacji, itp. ", "m15_20_3", E::TekstEnter, false, false, S::Brak},
    {26, 3, "Nazwiska twórców z jednostki naukowej", "m15_20_4", E::Wielowierszowy, false, false, S::Brak},
    {27, 0, "Nazwa/opis licencji", "m15_19_1", E::TekstEnter, false, false, S::Brak},
    {27, 1, "Data sprzedaży  (dd/mm/rrrr)", "e15_19_2", E::Linia, false, false, S::Data},
    {27, 2, "Licencjobiorca", "m15_19_3", E::TekstEnter, false, false, S::Brak},
    {27, 3, "Wysokość opłaty licencyjnej ( w PLN)", "m15_19_4", E::Linia, false, false, S::Kwota},
    {28, 0, "Informacja o umowie zawartej z podmiotem gospodarczym o wspólności prawa do patentu (data zawarcia umowy)", "m15_6_1", E::Wielowierszowy, false, false, S::Brak},
};

// Kinds, then the editors of the grid columns in column order.
struct Mapowanie {
    // A kind belongs in one row only: mapowaniePol stops at the first row that names it, so a
    // second row would be ignored.
    const char* rodzaje;
    // Editor names parted by exactly one blank. mapowaniePol keeps empty parts, so a doubled blank
    // would add an empty name and shift the later columns by one.
    const char* pola;
};
// Element i fills grid column i, so a row follows the column order of its kinds in the kind table,
// not the tab order. Kind 27 shows the difference: the page asks for e144 before e143, while the
// grid has the value (e143) in column 2 and the ordering unit (e144) in column 3.
const Mapowanie MAPOWANIE[] = {
    {"0", "e01 e02 e03 e04"},
    {"1 2", "ComboBox5 CheckListBox1"},
    {"3 4 5 6", "e181 e182 e183 e184 e185 e187"},
    {"7", "e823_1 e823_2 e823_3 c823_4"},
    {"8 10", "e21 e22 e23 e24 e25"},
    {"9 11", "e21 e22 e29 e23 e24 e25"},
    {"12", "e85_1 e85_2 e85_3 e85_4 c85_5"},
    {"13", "edit13 Edit14 Edit12 ComboBox2"},
    {"14", "edit15 edit16 Edit11 ComboBox3"},
    {"15 16 17 18", "e81 e82 e83"},
    {"19", "e91 m92 m93"},
    {"20", "e101 m102 m103"},
    {"21 23", "e111"},
    {"22", "c201 e201"},
    {"24", "e121 e122"},
    {"25", "e131 e132 e133 e134 e135 e136"},
    {"26", "e131 e132 e133 e134 e135 c136"},
    {"27", "e141 e142 e143 e144 e145 e146"},
    {"28 30 34 35", "e161 e162 m163 m164 m165"},
    {"29 31 32", "e161 e162 m163 m164 m165 c166"},
    {"33", "m15_6_1"},
    {"36 37", "e15_9_1 e15_9_2 m15_9_3 m15_9_4 m15_9_5"},
    {"38", "e15_9_2 m15_9_3 m15_9_4"},
    {"39", "c15_12_1 e15_12_2 m15_12_3 m15_12_4"},
    {"40", "e171 e172 e173 m174 e175 e176 e177 e178 m179"},
    {"41 42", "m15_15_1 m15_15_2 e15_15_3 e15_15_4 m15_15_5"},
    {"43", "m15_17_1 e15_17_2 e15_17_3 m15_17_4"},
    {"44", "m15_18_1 e15_18_2 m15_18_3"},
    {"45", "m15_19_1 e15_19_2 m15_19_3 m15_19_4"},
    {"46", "m15_20_1 e15_20_2 m15_20_3 m15_20_4"},
    {"47 48", "c191 e192 c193"},
    {"49", "edit22 memo7 edit1 Edit21 Memo1"},
    {"50", "edit23 edit20 MaskEdit29 edit25 ComboBox4 edit6 memo2 memo3 MaskEdit2 ComboBox1 memo5"},
};

// Labels that read differently for some kinds.
struct EtykietaRodzaju {
    const char* rodzaje;
    // Must equal the edytor of the POLA row letter for letter, since qstrcmp minds the case too.
    const char* edytor;
    // Holds Polish letters and is decoded with fromUtf8, while the kind lists and editor names are
    // plain ASCII and go through fromLatin1.
    const char* etykieta;
};
// A row is needed only where the label in POLA does not fit. Kinds 34 and 35 share page 14 with
// the patents but are applications, so e161 reads "Numer zgłoszenia" for kind 34 and keeps "Numer
// patentu" for kind 28.
const EtykietaRodzaju ETYKIETY[] = {
    {"1", "ComboBox5", "Jednostka posiada uprawnienia do nadawania stopnia naukowego doktora"},
    {"2", "ComboBox5", "Jednostka posiada uprawnienia do nadawania stopnia naukowego doktora habilitowanego"},
    {"34 35", "e161", "Numer zgłoszenia"},
    {"34 35", "e162", "Data zgłoszenia  (dd/mm/rrrr)"},
    {"34 35", "m165", "Nazwa jednostki zgłaszającej wynalazek do opatentowania"},
    {"37", "e15_9_2", "Data zgłoszenia  (dd/mm/rrrr)"},
};

// Fields a kind does not show.
struct UkrytePole {
    // Kinds whose page carries the field for the sake of the other kinds it serves.
    const char* rodzaje;
    const char* edytor;
};
// Keep this in step with MAPOWANIE: a field hidden for a kind has no column in that kind's row
// there. Kind 25 hides the choice c136 and maps the amount e136, kind 26 does the reverse, and
// both fill the sixth column.
const UkrytePole UKRYTE[] = {
    {"8 10", "e29"},
    {"26", "e136"},
    {"25", "c136"},
    {"28 30 34 35", "c166"},
    {"38", "e15_9_1"},
    {"38", "m15_9_5"},
};

// Compares whole tokens, so kind 1 is not found in "14" or "8 9 10 11". toInt gives 0 for a token
// that is not a number, which would then match kind 0, so the lists may hold only numbers and
// blanks.
bool wsrodRodzajow(const char* rodzaje, int rodzaj)
{
    for (const QString& r : QString::fromLatin1(rodzaje).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (r.toInt() == rodzaj) return true;
    return false;
}

// One message for the failures without wording of their own: bad whole numbers, years and dates,
// and amounts that cannot be read.
const QString& ogolny()
{
    // Built on the first call and kept; a local static outlives the function, which is why a
    // reference can be returned.
    static const QString t = QStringLiteral("Podana wartość jest nieprawidłowa");
    return t;
}

// Gives a number only when the whole text, after przytnij, is an optional sign followed by digits.
// "+7" gives 7, while "12a", "3.5" and a text without digits give nullopt.
std::optional<qint64> calkowita(const QString& tekst)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = przytnij(tekst);
    if (!re.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    // The pattern sets no limit on length, so the conversion can still fail: 9223372036854775808
    // is one above the largest qint64, ok turns false and the result is nullopt rather than a
    // wrapped number.
    const qint64 n = t.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

}  // namespace

// Row n has to describe page n, because naglowekStrony uses the page number as an index into
// STRONY.
std::span<const StronaSzczegolow> stronySzczegolow() { return STRONY; }
std::span<const PoleSzczegolow> polaSzczegolow() { return POLA; }

// Keeps the order of POLA and does not look at kolejnosc, so the rows of a page must stand in tab
// order in the table. The kind plays no part: page 1 gives six fields even for kind 8, where
// poleWidoczne is what tells that e29 is hidden.
QVector<const PoleSzczegolow*> polaStrony(int strona)
{
    QVector<const PoleSzczegolow*> wynik;
    // The loop variable is a reference so that &p is the address of the table row and not of a
    // copy that dies with the loop.
    for (const PoleSzczegolow& p : POLA)
        if (p.strona == strona) wynik << &p;
    return wynik;
}

// Letter case counts and the table mixes both forms, as in Edit11 and edit15, so the name must be
// passed as POLA spells it. An unknown name gives nullptr.
const PoleSzczegolow* poleSzczegolow(const QString& edytor)
{
    for (const PoleSzczegolow& p : POLA)
        if (edytor == QLatin1String(p.edytor)) return &p;
    return nullptr;
}

// The page comes from strona in the kind table. STRONY lists kinds per page as well but is not
// consulted, so both have to be changed when a kind moves to another page.
int stronaRodzaju(int rodzaj)
{
    const OpisRodzajuWykazu* r = rodzajWykazu(rodzaj);
    return r ? r->strona : -1;
}

// Tries the page's own text, then the fixed texts of page 6, then the caption of the kind. Kind 19
// gets the text of page 8; page 1 has none, so kind 8 gets its caption, which begins with "8.4.a".
QString naglowekStrony(int rodzaj)
{
    const int s = stronaRodzaju(rodzaj);
    // Has to come before STRONY[s], which -1 would index out of range. A kind without a page gets
    // an empty heading.
    if (s < 0) return {};
    if (STRONY[s].naglowek) return QString::fromUtf8(STRONY[s].naglowek);
    // Kinds 1 and 2 share page 6 and have the same caption in the kind table, so the wording for
    // the two degrees is chosen here.
    if (s == 6)
        return rodzaj == 2 ? QStringLiteral("Wykaz posiadanych uprawnień do nadawania stopnia naukowego doktora habilitowanego")
                           : QStringLiteral("Wykaz posiadanych uprawnień do nadawania stopnia naukowego doktora");
    // rodzajWykazu cannot return nullptr here, since s was read from its entry. Kinds without a
    // caption, such as 0 and 13, have pages with their own heading and do not get this far.
    return rodzajWykazu(rodzaj)->podpis();
}

// For e15_9_2, kind 37 finds its row in ETYKIETY and reads "Data zgłoszenia", while kind 36 falls
// through to the field's own "Data uzyskania".
QString etykietaPola(const PoleSzczegolow& pole, int rodzaj)
{
    for (const EtykietaRodzaju& e : ETYKIETY)
        if (qstrcmp(e.edytor, pole.edytor) == 0 && wsrodRodzajow(e.rodzaje, rodzaj)) return QString::fromUtf8(e.etykieta);
    return QString::fromUtf8(pole.etykieta);
}

// A field counts as visible unless UKRYTE names it together with the kind, so a new field needs no
// entry there. Whether the field's page serves the kind at all is not tested.
bool poleWidoczne(const PoleSzczegolow& pole, int rodzaj)
{
    for (const UkrytePole& u : UKRYTE)
        if (qstrcmp(u.edytor, pole.edytor) == 0 && wsrodRodzajow(u.rodzaje, rodzaj)) return false;
    return true;
}

// For kind 8 the list has five names, the last of them e25 for column 4. A kind without a row
// gives an empty list.
QStringList mapowaniePol(int rodzaj)
{
    for (const Mapowanie& m : MAPOWANIE)
        if (wsrodRodzajow(m.rodzaje, rodzaj)) return QString::fromLatin1(m.pola).split(QLatin1Char(' '));
    return {};
}

// The result starts as accepted with the text unchanged. Each rule then either refuses through zle
// or lets it pass, and only Kwota and Data rewrite the text. The reporting year matters to the two
// year rules alone.
WynikSprawdzenia sprawdzPole(Sprawdzenie s, const QString& tekst, int rok_sprawozdania)
{
    WynikSprawdzenia w;
    // Set before the checks, so a refused field keeps what was typed.
    w.tekst = tekst;
    // Captures w by reference, marks it as refused and returns a copy, so a failing test can leave
    // the function in one statement.
    auto zle = [&](const QString& komunikat) {
        w.ok = false;
        w.komunikat = komunikat;
        return w;
    };
    // An empty field passes whatever the rule; opcjonalne is not looked at here. A text of blanks
    // is not empty and goes on to its rule.
    if (tekst.isEmpty()) return w;
    switch (s) {
    case S::Brak:
        break;
    case S::Calkowita:
        // Only a test: the typed form is kept, so "+7" stays "+7".
        if (!calkowita(tekst)) return zle(ogolny());
        break;
    case S::Rok1930:
    case S::Rok1950: {
        const auto n = calkowita(tekst);
        const int od = s == S::Rok1930 ? 1930 : 1950;
        // Both ends are allowed. With a reporting year of 2009, Rok1950 takes 1950 and 2009 and
        // refuses 1949 and 2010. !n stands first because *n may be read only when there is a
        // number.
        if (!n || *n < od || *n > rok_sprawozdania) return zle(ogolny());
        break;
    }
    case S::Kwota:
    case S::Kwota500000:
    case S::Kwota10000: {
        const auto d = liczbaZTekstu(przytnij(tekst));
        if (!d) return zle(ogolny());
        // Strictly less, so exactly 500000 passes and 499999.99 is refused, with a message of its
        // own. The contract limit below works the same way at 10000.
        if (s == S::Kwota500000 && *d < 500000)
            return zle(QStringLiteral("Podana wartość zakupu aparatury nie przekracza wymaganego minimum - 500.000 PLN"));
        if (s == S::Kwota10000 && *d < 10000)
            return zle(QStringLiteral("Podana wartość umowy nie przekracza wymaganego minimum - 10.000 PLN"));
        // The two rules with a minimum leave the typed text alone; only the plain amount is
        // rewritten.
        if (s == S::Kwota) w.tekst = liczbaDwaMiejsca(*d);
        break;
    }
    case S::Data: {
        // The text is cut at the slashes and not at fixed positions, so one-digit days and months
        // are accepted. In "5/3/2009" p1 is 1 and p2 is 3. Without a first slash p2 becomes -1
        // too, so the single test of p2 covers both.
        const int p1 = int(tekst.indexOf(QLatin1Char('/')));
        const int p2 = p1 < 0 ? -1 : int(tekst.indexOf(QLatin1Char('/'), p1 + 1));
        if (p2 < 0) return zle(ogolny());
        const auto d = calkowita(tekst.left(p1));
        const auto m = calkowita(tekst.mid(p1 + 1, p2 - p1 - 1));
        // Takes at most four characters after the second slash and drops the rest, so "5/3/2009
        // r." still reads as 2009.
        const auto r = calkowita(tekst.mid(p2 + 1, 4));
        if (!d || !m || !r) return zle(ogolny());
        // QDate wants year, month, day, the reverse of the typed order.
        const QDate data{int(*r), int(*m), int(*d)};
        // isValid refuses days the calendar lacks: 29/02/2009 fails, 29/02/2008 passes. QDate also
        // knows years before 1, which the second test shuts out.
        if (!data.isValid() || *r < 1) return zle(ogolny());
        // Pads the day and month to two digits and the year to four, so "5/3/2009" becomes
        // "05/03/2009".
        w.tekst = QStringLiteral("%1/%2/%3")
                      .arg(data.day(), 2, 10, QLatin1Char('0'))
                      .arg(data.month(), 2, 10, QLatin1Char('0'))
                      .arg(data.year(), 4, 10, QLatin1Char('0'));
        break;
    }
    }
    return w;
}

// Puts ";" after each name, the last one too, because czesciZakresu counts only pieces closed by
// ";". A name must not contain ";" itself, or it would come back as two pieces.
QString zakresZZaznaczonych(const QStringList& zaznaczone)
{
    QString t;
    for (const QString& z : zaznaczone) t += z + QLatin1Char(';');
    return t;
}

// Undoes zakresZZaznaczonych: "chemii;biochemii;" splits into three parts, the last of them empty,
// and dropping it leaves the two names.
QStringList czesciZakresu(const QString& zakres)
{
    // split returns at least one element even for an empty text, so removeLast has something to
    // remove.
    QStringList czesci = zakres.split(QLatin1Char(';'));
    czesci.removeLast();  // text after the last ";" (or the whole text without one) is not a piece
    return czesci;
}

}  // namespace velmira
