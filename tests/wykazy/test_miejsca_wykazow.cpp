// Where every column of every stored list kind goes, written out kind by kind: the grid
// titles, the table, the discriminator, and for each grid column its table column, a typed
// cell, the stored value (as SQL quote() writes it: 'text', 12.5, NULL) and the text the
// reloaded grid shows. The skip rule of each kind is checked by which rows come back.
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include "store/baza.h"
#include "store/zapis_wykazu.h"
#include "testhome.h"

using namespace velmira;

namespace {

// One grid column. `odczyt`: how the load shows a stored text padded with blanks:
// 'S' keeps the blanks (wide and plain), 'W' trims them (narrow), '-' not a text column.
struct Kol {
    // The pointers refer to string literals, so a Kol can be copied freely and owns nothing.
    const char* tytul;
    // Goes into the SQL as written, so it has to follow the spelling of the table, including
    // "cetryfikujacy" among the products.
    const char* kolumna;
    // Most texts are padded with a blank on both sides, so that trimming by the save or by the
    // load becomes visible.
    const char* wpis;
    // Comparing in quote() form tells the types apart: 12.5 is a number, '12.5' would be a text,
    // and NULL differs from ''.
    const char* zapisane;
    // What the grid shows after a save and a load, so trimming on either side has already taken
    // effect. odczyt describes the load alone.
    const char* pokazane;
    char odczyt;
};

// A table column without a grid cell and what a save leaves in it.
struct Stala {
    const char* kolumna;
    // Also in quote() form: NULL where the save leaves no value, '' where it stores an empty text.
    const char* zapisane;
};

// Everything the tests know about one list kind. rodzaj is the number given to ZapiszWykaz and
// WczytajWykaz; dyskryminator and wartosc form the condition that picks its rows from a shared
// table.
struct Rodzaj {
    int rodzaj;
    const char* tabela;
    const char* dyskryminator;  // nullptr: the table holds one list
    const char* wartosc;        // as quote() writes it: 'dr', 3
    // In grid order: the position here is the cell number that pomijane refers to.
    QVector<Kol> kolumny;
    QVector<int> pomijane;      // cells that must all be blank for a row to be skipped
    QVector<Stala> stale;
};

// Both cells are trimmed by the save already, so a round trip can't show whether the load trims
// too. odczytTekstow finds that out by writing padded texts directly.
const QVector<Kol> UPRAWNIENIA = {
    {"nazwa stopnia", "nazwa_stopnia", " nauk chemicznych ", "'nauk chemicznych'", "nauk chemicznych", 'W'},
    {"w zakresie", "zakres", " chemii;biochemii; ", "'chemii;biochemii;'", "chemii;biochemii;", 'W'},
};
// Texts keep their blanks both ways. The points are parsed into a number and shown with two
// decimals: "12,5" is stored as 12.5 and comes back as "12,50".
const QVector<Kol> PUBLIKACJE = {
    {"Czasopismo", "Czasopismo", " Acta Łódź ", "' Acta Łódź '", " Acta Łódź ", 'S'},
    {"Tytuł", "Tytul", " O żabach ", "' O żabach '", " O żabach ", 'S'},
    {"Autor (Autorzy)", "Autorzy", " Nowak J. ", "' Nowak J. '", " Nowak J. ", 'S'},
    {"Rok, nr, str.", "Rok_tom_str", " 2008, 3, 1-9 ", "' 2008, 3, 1-9 '", " 2008, 3, 1-9 ", 'S'},
    {"Czasopismo z listy Delvas.", "Czasopismo_Delvas", " ACTA LODZ ", "' ACTA LODZ '", " ACTA LODZ ", 'S'},
    {"L.punktów", "Liczba_punktow", "12,5", "12.5", "12,50", '-'},
};
// The ISSN is stored with its blanks and loses them only on loading, so zapisane and pokazane
// differ in this row.
const QVector<Kol> REDAKTORZY_CZASOPISM = {
    {"Nazwisko i imię", "nazwisko_imie", " Kowal Jan ", "' Kowal Jan '", " Kowal Jan ", 'S'},
    {"Tytuł czasopisma", "tytul_czasopisma", " Acta ", "' Acta '", " Acta ", 'S'},
    {"ISSN czasopisma", "ISSN", " 1234-5678 ", "' 1234-5678 '", "1234-5678", 'W'},
    {"Grupa czasopism", "grupa", " 8.1.b ", "' 8.1.b '", " 8.1.b ", 'S'},
};
// The typed points don't count for monographs: "99" is stored as 0.0 and the grid shows the fixed
// points of the group, passed in as punkty.
QVector<Kol> monografie(bool rozdzial, const char* punkty)
{
    QVector<Kol> k = {
        {"Wydawca", "Wydawca", " PWN ", "' PWN '", " PWN ", 'S'},
        {"Tytuł monografii", "Tytul", " Monografia ", "' Monografia '", " Monografia ", 'S'},
        {"Autor (Autorzy)", "Autorzy", " Lis A. ", "' Lis A. '", " Lis A. ", 'S'},
        {"Rok, tom, str.", "Miejsce_rok_tom_str", " Łódź 2008 ", "' Łódź 2008 '", " Łódź 2008 ", 'S'},
        {"L.punktów", "Liczba_punktow", "99", "0.0", punkty, '-'},
    };
    // Inserting at 2 moves the authors to cell 3. The skip cells 0, 1 and 2 then cover the chapter
    // title and no longer the authors.
    if (rozdzial) k.insert(2, {"Tytuł rozdziału", "Tytul_rozdzialu", " Rozdział ", "' Rozdział '", " Rozdział ", 'S'});
    return k;
}
const QVector<Kol> REDAKTORZY_MONOGRAFII = {
    {"Nazwisko i imię", "nazwisko_imie", " Wrona E. ", "' Wrona E. '", " Wrona E. ", 'S'},
    {"Tytuł", "tytul", " Seria ", "' Seria '", " Seria ", 'S'},
    {"Wydawnictwo", "wydawnictwo", " Ossolineum ", "' Ossolineum '", " Ossolineum ", 'S'},
    {"Rok wydania", "rok_wydania", " 2007 ", "' 2007 '", " 2007 ", 'S'},
    {"Język", "jezyk", " inny ", "' inny '", " inny ", 'S'},
};
// Neighbouring columns differ here: the symbol keeps its blanks in the table, while the
// registration number is stored trimmed.
const QVector<Kol> KONTRAKTY = {
    {"nazwa kontraktu", "nazwa", " Kontrakt ", "' Kontrakt '", " Kontrakt ", 'S'},
    {"symbol", "symbol", " FP7-1 ", "' FP7-1 '", " FP7-1 ", 'S'},
    {"nr ewidencyjny", "numer_ewid", " 123/08 ", "'123/08'", "123/08", 'W'},
};
const QVector<Kol> SIECI = {
    {"nazwa sieci", "nazwa_sieci", " Sieć ", "' Sieć '", " Sieć ", 'S'},
    {"opis specjalności", "opis_sieci", " optyka ", "' optyka '", " optyka ", 'S'},
    {"wykaz jednostek", "wykaz_jednostek", " IF, IC ", "' IF, IC '", " IF, IC ", 'S'},
};
const QVector<Kol> KONSORCJA = {
    {"nazwa konsorcjum", "nazwa", " Konsorcjum ", "' Konsorcjum '", " Konsorcjum ", 'S'},
    {"zakres działania", "zakres_dzialania", " energia ", "' energia '", " energia ", 'S'},
    {"wykaz jednostek", "wykaz_jednostek", " IE, IM ", "' IE, IM '", " IE, IM ", 'S'},
};
// These kinds share their table with REFERATY but have no cell for tytul_referatu. rodzaje() lists
// that column under stale, with the empty text the save leaves there.
const QVector<Kol> KONFERENCJE = {
    {"nazwa konferencji", "nazwa", " Konferencja ", "' Konferencja '", " Konferencja ", 'S'},
};
const QVector<Kol> REFERATY = {
    {"nazwa konferencji", "nazwa", " Konferencja ", "' Konferencja '", " Konferencja ", 'S'},
    {"tytuł referatu", "tytul_referatu", " Referat ", "' Referat '", " Referat ", 'S'},
};
// Only the title of the last column differs between the two project kinds. All the cells are
// stored trimmed, yet those marked 'S' would show blanks that were already in the table. naklady
// is a text column: "250000,00" keeps its comma and isn't turned into a number.
QVector<Kol> projekty(const char* ostatni)
{
    return {
        {"numer projektu", "symbol", " N N202 ", "'N N202'", "N N202", 'S'},
        {"tytuł projektu", "tytul", " Projekt ", "'Projekt'", "Projekt", 'S'},
        {"data rozpoczęcia", "data_rozpoczecia", " 01/02/2006 ", "'01/02/2006'", "01/02/2006", 'W'},
        {"data zakończenia", "data_zakonczenia", " 31/12/2008 ", "'31/12/2008'", "31/12/2008", 'W'},
        {"kierownik projektu", "kierownik", " Sowa K. ", "'Sowa K.'", "Sowa K.", 'S'},
        {ostatni, "naklady", " 250000,00 ", "'250000,00'", "250000,00", 'W'},
    };
}
// wartosc is a text like naklady of the projects, so "15000,00" is stored with its comma.
const QVector<Kol> UMOWY = {
    {"symbol umowy", "symbol", " U/1 ", "'U/1'", "U/1", 'S'},
    {"przedmiot umowy", "tytul", " Technologia ", "'Technologia'", "Technologia", 'S'},
    {"wartość", "wartosc", " 15000,00 ", "'15000,00'", "15000,00", 'W'},
    {"jednostka zlecająca", "zlecajacy", " Huta ", "'Huta'", "Huta", 'S'},
    {"data rozpoczęcia", "data_rozpoczecia", " 01/03/2007 ", "'01/03/2007'", "01/03/2007", 'W'},
    {"data zakończenia", "data_zakonczenia", " 30/06/2008 ", "'30/06/2008'", "30/06/2008", 'W'},
};
// The parameters are the titles that change from kind to kind, at cells 0, 1 and 4; the table
// columns stay the same.
QVector<Kol> patenty(const char* t0, const char* t1, const char* t4, bool dokument)
{
    QVector<Kol> k = {
        {t0, "numer", " PL 123 ", "'PL 123'", "PL 123", 'S'},
        {t1, "data", " 05/05/2007 ", "'05/05/2007'", "05/05/2007", 'W'},
        {"tytuł (nazwa)", "tytul", " Sposób ", "' Sposób '", " Sposób ", 'S'},
        {"nazwiska twórców", "nazwiska_tworcow", " Kos, Lis ", "' Kos, Lis '", " Kos, Lis ", 'S'},
        {t4, "uprawniony", " Instytut ", "' Instytut '", " Instytut ", 'S'},
    };
    // Appended at the end, so the numbers of the other cells, and with them the skip cells, stay
    // valid.
    if (dokument) k.append({"rodzaj dokumentu", "dokument", " inny dokument ", "' inny dokument '", " inny dokument ", 'S'});
    return k;
}
// Here the number is stored trimmed, while title, creators and applicant keep their blanks.
QVector<Kol> prawaOchronne(const char* t1)
{
    return {
        {"numer rejestracyjny", "numer", " W.1 ", "'W.1'", "W.1", 'S'},
        {t1, "data", " 06/06/2007 ", "'06/06/2007'", "06/06/2007", 'W'},
        {"tytuł (nazwa)", "tytul", " Wzór ", "' Wzór '", " Wzór ", 'S'},
        {"nazwiska twórców", "nazwiska_tworcow", " Sęk ", "' Sęk '", " Sęk ", 'S'},
        {"jednostka zgłaszająca", "zglaszajacy", " Politechnika ", "' Politechnika '", " Politechnika ", 'S'},
    };
}
// There is no number and no applicant, so the date moves to cell 0 and the creators to cell 2. The
// skip cells of this kind are therefore {0, 2} and differ from those of prawaOchronne().
const QVector<Kol> PRAWA_AUTORSKIE = {
    {"data uzyskania", "data", " 07/07/2007 ", "'07/07/2007'", "07/07/2007", 'W'},
    {"tytuł (nazwa)", "tytul", " Utwór ", "' Utwór '", " Utwór ", 'S'},
    {"nazwiska twórców", "nazwiska_tworcow", " Żuk ", "' Żuk '", " Żuk ", 'S'},
};
// The column rodzaj holds a typed text here. This table has no discriminator, so the name doesn't
// clash with one.
const QVector<Kol> PROCEDURY = {
    {"zasięg", "rodzaj", " krajowa ", "'krajowa'", "krajowa", 'W'},
    {"data wprowadzenia", "data", " 08/08/2007 ", "'08/08/2007'", "08/08/2007", 'W'},
    {"opis/tytuł (nazwa)", "opis", " Procedura ", "' Procedura '", " Procedura ", 'S'},
    {"nazwiska twórców", "nazwiska_tworcow", " Mak ", "' Mak '", " Mak ", 'S'},
};
// Two of the nine columns are numbers, and "1500,5" comes back as "1500,50". The first of them,
// cell 2, is also a skip cell of this kind.
const QVector<Kol> WDROZENIA = {
    {"tytuł przedsięwzięcia", "Tytul", " Wdrożenie ", "'Wdrożenie'", "Wdrożenie", 'S'},
    {"słowa kluczowe", "Slowa_klucz", " stal ", "'stal'", "stal", 'S'},
    {"przychody naukowej", "Przychody_jednostki", "1500,5", "1500.5", "1500,50", '-'},
    {"opis efektów", "Opis_efektow", " efekty ", "'efekty'", "efekty", 'S'},
    {"jednostka wdrażająca", "Jednostka_wdrazajaca", " Huta ", "'Huta'", "Huta", 'S'},
    {"forma prawna", "Forma_prawna", " licencja ", "'licencja'", "licencja", 'S'},
    {"wycena wartości", "Wycena_wartosci", " wycena ", "'wycena'", "wycena", 'S'},
    {"przychody wdrażającej", "Przychody_wdrazajacego", "2500,25", "2500.25", "2500,25", '-'},
    {"efekty niewymierne", "Niewymierne_efekty", " zdrowie ", "'zdrowie'", "zdrowie", 'S'},
};
const QVector<Kol> PRODUKTY = {
    {"nazwa/opis", "nazwa_opis", " Produkt ", "' Produkt '", " Produkt ", 'S'},
    {"nazwa jednostki certyfikującej", "cetryfikujacy", " PCBC ", "' PCBC '", " PCBC ", 'S'},
    {"numer certyfikatu", "numer", " C-1 ", "' C-1 '", " C-1 ", 'S'},
    {"data certyfikacji", "data", " 09/09/2007 ", "'09/09/2007'", "09/09/2007", 'W'},
    {"podmiot wdrażający", "wdrazajacy", " Firma ", "' Firma '", " Firma ", 'S'},
};
const QVector<Kol> TECHNOLOGIE = {
    {"nazwa/opis", "nazwa_opis", " Technologia ", "' Technologia '", " Technologia ", 'S'},
    {"numer świadectwa", "numer", " S-2 ", "' S-2 '", " S-2 ", 'S'},
    {"data uzyskania", "data", " 10/10/2007 ", "'10/10/2007'", "10/10/2007", 'W'},
    {"podmiot wdrażający", "wdrazajacy", " Zakład ", "' Zakład '", " Zakład ", 'S'},
};
const QVector<Kol> WDROZENIA_CHRONIONE = {
    {"nazwa/opis", "nazwa_opis", " Przedmiot ", "' Przedmiot '", " Przedmiot ", 'S'},
    {"data uzyskania", "data", " 11/11/2007 ", "'11/11/2007'", "11/11/2007", 'W'},
    {"podmiot wdrażający", "wdrazajacy", " Spółka ", "' Spółka '", " Spółka ", 'S'},
};
// The fee is a number: a typed "750000" is stored as a real, which quote() writes as 750000.0, and
// is shown with two decimals.
const QVector<Kol> LICENCJE = {
    {"nazwa/opis", "nazwa_opis", " Licencja ", "' Licencja '", " Licencja ", 'S'},
    {"data sprzedaży", "data", " 12/12/2007 ", "'12/12/2007'", "12/12/2007", 'W'},
    {"licencjonobiorca", "licencjonobiorca", " Nabywca ", "' Nabywca '", " Nabywca ", 'S'},
    {"wysokość opłaty", "oplata", "750000", "750000.0", "750000,00", '-'},
};
// The date cell is a plain text, so a bare year is accepted and only trimmed.
const QVector<Kol> DOKONANIA = {
    {"nazwa dokonań", "nazwa", " Wystawa ", "' Wystawa '", " Wystawa ", 'S'},
    {"data realizacji", "data", " 2007 ", "'2007'", "2007", 'W'},
    {"opis", "opis", " Galeria ", "' Galeria '", " Galeria ", 'S'},
    {"nazwiska twórców", "nazwiska_tworcow", " Bies ", "' Bies '", " Bies ", 'S'},
};
// The cell titled "rodzaj" goes to the column typ, because in this table the column rodzaj is the
// discriminator.
const QVector<Kol> NAGRODY = {
    {"krajowa/zagraniczna", "kraj_zagr", " krajowa ", "'krajowa'", "krajowa", 'W'},
    {"rodzaj", "typ", " medal ", "'medal'", "medal", 'S'},
    {"nadający", "przyznajacy", " PAN ", "'PAN'", "PAN", 'S'},
};

// Builds the whole table anew on each call. dane() hands out positions in it and the tests look
// them up in a later call, so the order must not vary between calls. The kind number isn't the
// position: 13 and 14 are absent.
QVector<Rodzaj> rodzaje()
{
    // Cell 1 isn't part of p023, so a row in which only cell 1 is filled counts as blank. For the
    // patents that is the date.
    const QVector<int> p012{0, 1, 2}, p023{0, 2, 3};
    // pat5 and pat6 are named after their number of columns. Kinds with pat5 have no cell for
    // dokument and list it under stale as NULL.
    const auto pat5 = patenty("numer patentu", "data opublikowania", "uprawniony z patentu", false);
    const auto pat6 = patenty("numer patentu", "data opublikowania", "uprawniony z patentu", true);
    const auto zgl = patenty("numer zgłoszenia", "data zgłoszenia", "jednostka zgłaszająca", false);
    return {
        {1, "dane_wykaz_uprawnien", "rodzaj", "'dr'", UPRAWNIENIA, {0, 1}, {}},
        {2, "dane_wykaz_uprawnien", "rodzaj", "'hab'", UPRAWNIENIA, {0, 1}, {}},
        {3, "dane_wykaz_publikacji", "grupa", "1", PUBLIKACJE, p012, {{"lista", "'2009'"}}},
        {4, "dane_wykaz_publikacji", "grupa", "2", PUBLIKACJE, p012, {{"lista", "'2009'"}}},
        {5, "dane_wykaz_publikacji", "grupa", "3", PUBLIKACJE, p012, {{"lista", "'2009'"}}},
        {6, "dane_wykaz_publikacji", "grupa", "4", PUBLIKACJE, p012, {{"lista", "'2009'"}}},
        {7, "dane_wykaz_redaktor_czasopism", nullptr, nullptr, REDAKTORZY_CZASOPISM, p012, {}},
        {8, "dane_wykaz_monografii", "grupa", "1", monografie(false, "24"), p012, {{"Tytul_rozdzialu", "NULL"}}},
        {9, "dane_wykaz_monografii", "grupa", "2", monografie(true, "7"), p012, {}},
        {10, "dane_wykaz_monografii", "grupa", "3", monografie(false, "12"), p012, {{"Tytul_rozdzialu", "NULL"}}},
        {11, "dane_wykaz_monografii", "grupa", "4", monografie(true, "3"), p012, {}},
        {12, "dane_wykaz_redaktor_monografii", nullptr, nullptr, REDAKTORZY_MONOGRAFII, p012, {}},
        {15, "dane_wykaz_kontraktow", "rodzaj", "1", KONTRAKTY, p012, {}},
        {16, "dane_wykaz_kontraktow", "rodzaj", "2", KONTRAKTY, p012, {}},
        {17, "dane_wykaz_kontraktow", "rodzaj", "3", KONTRAKTY, p012, {}},
        {18, "dane_wykaz_kontraktow", "rodzaj", "4", KONTRAKTY, p012, {}},
        {19, "dane_wykaz_sieci_nauk", nullptr, nullptr, SIECI, p012, {}},
        {20, "dane_wykaz_konsorcjow", nullptr, nullptr, KONSORCJA, p012, {}},
        {21, "dane_wykaz_konferencji", "rodzaj", "1", KONFERENCJE, {0}, {{"tytul_referatu", "''"}}},
        {22, "dane_wykaz_konferencji", "rodzaj", "2", REFERATY, {0}, {}},
        {23, "dane_wykaz_konferencji", "rodzaj", "3", KONFERENCJE, {0}, {{"tytul_referatu", "''"}}},
        {24, "dane_wykaz_konferencji", "rodzaj", "4", REFERATY, {0}, {}},
        {25, "dane_wykaz_projektow", "rodzaj", "1", projekty("nakłady"), p012, {}},
        {26, "dane_wykaz_projektow", "rodzaj", "2", projekty("udział wnioskodawcy"), p012, {}},
        {27, "dane_wykaz_umow", "rodzaj", "1", UMOWY, {0, 1, 2, 3}, {}},
        {28, "dane_wykaz_patentow", "rodzaj", "1", pat5, p023, {{"dokument", "NULL"}}},
        {29, "dane_wykaz_patentow", "rodzaj", "2", pat6, p023, {}},
        {30, "dane_wykaz_patentow", "rodzaj", "3", pat5, p023, {{"dokument", "NULL"}}},
        {31, "dane_wykaz_patentow", "rodzaj", "4", pat6, p023, {}},
        {32, "dane_wykaz_patentow", "rodzaj", "5", pat6, p023, {}},
        {33, "dane_wykaz_umowy_patenty", nullptr, nullptr,
         {{"Informacja o umowie", "opis", " Umowa z 1/2/2007 ", "' Umowa z 1/2/2007 '", " Umowa z 1/2/2007 ", 'S'}},
         {0}, {}},
        {34, "dane_wykaz_patentow", "rodzaj", "7", zgl, p023, {{"dokument", "NULL"}}},
        {35, "dane_wykaz_patentow", "rodzaj", "8", zgl, p023, {{"dokument", "NULL"}}},
        {36, "dane_wykaz_praw_ochronnych", "rodzaj", "1", prawaOchronne("data uzyskania"), p023, {}},
        {37, "dane_wykaz_praw_ochronnych", "rodzaj", "2", prawaOchronne("data zgłoszenia"), p023, {}},
        {38, "dane_wykaz_praw_ochronnych", "rodzaj", "3", PRAWA_AUTORSKIE, {0, 2},
         {{"numer", "NULL"}, {"zglaszajacy", "NULL"}}},
        {39, "dane_wykaz_procedur", nullptr, nullptr, PROCEDURY, p023, {}},
        {40, "dane_wykaz_wdrozen", nullptr, nullptr, WDROZENIA, p023, {}},
        {41, "dane_wykaz_produktow", "rodzaj", "1", PRODUKTY, p023, {}},
        {42, "dane_wykaz_produktow", "rodzaj", "2", PRODUKTY, p023, {}},
        {43, "dane_wykaz_technologii", nullptr, nullptr, TECHNOLOGIE, p023, {}},
        {44, "dane_wykaz_wdrozen_chronionych", nullptr, nullptr, WDROZENIA_CHRONIONE, {0, 2}, {}},
        {45, "dane_wykaz_licencji", nullptr, nullptr, LICENCJE, p023, {}},
        {46, "dane_wykaz_dokonan", nullptr, nullptr, DOKONANIA, p023, {}},
        {47, "dane_wykaz_nagrod", "rodzaj", "1", NAGRODY, p012, {}},
        {48, "dane_wykaz_nagrod", "rodzaj", "2", NAGRODY, p012, {}},
    };
}

// What an empty number column shows: "0,00", the points of a monograph group whatever is stored.
QString pustaLiczba(const Rodzaj& r, const Kol& k)
{
    // Kinds 8 to 11 show their fixed points even for a NULL: an empty cell of kind 8 reads "24",
    // while one of kind 3 reads "0,00".
    if (r.rodzaj >= 8 && r.rodzaj <= 11) return QString::fromUtf8(k.pokazane);
    return QStringLiteral("0,00");
}

// The header of the grid. It is row 0 of what is saved and of what comes back, so data starts at
// row 1.
QStringList tytuly(const Rodzaj& r)
{
    QStringList t;
    for (const Kol& k : r.kolumny) t << QString::fromUtf8(k.tytul);
    return t;
}

// One row as the user would type it, with the padding that pokazane() expects to be kept or
// removed.
QStringList wpisy(const Rodzaj& r)
{
    QStringList w;
    for (const Kol& k : r.kolumny) w << QString::fromUtf8(k.wpis);
    return w;
}

QStringList pokazane(const Rodzaj& r)
{
    QStringList w;
    for (const Kol& k : r.kolumny) w << QString::fromUtf8(k.pokazane);
    return w;
}

}  // namespace

// Checks each list kind of rodzaje() through ZapiszWykaz and WczytajWykaz, and through SQL of its
// own, so that a save and a load with the same mistake can't cover for each other. init() creates
// a new home folder and database for each data row, so row counts start from zero.
class TestMiejscaWykazow : public QObject {
    Q_OBJECT

    test::TestHome* m_dom = nullptr;
    // A pointer, because the object is built again for each data row.
    Baza* m_baza = nullptr;

    QSqlDatabase db() const { return m_baza->ankieta(); }
    // quote() of one column of every row of the kind, in stored order.
    QStringList cytaty(const Rodzaj& r, const QString& kolumna)
    {
        // The column name is put in double quotes, which lets it be any name the table uses.
        QString sql = QStringLiteral("select quote(\"%1\") from %2").arg(kolumna, QLatin1String(r.tabela));
        if (r.dyskryminator)
            sql += QStringLiteral(" where %1 = %2").arg(QLatin1String(r.dyskryminator), QLatin1String(r.wartosc));
        sql += QStringLiteral(" order by rowid");
        QStringList w;
        QSqlQuery q(db());
        // A failed query returns its error as the only entry, so the comparison in the caller
        // fails and shows the database's own message.
        if (!q.exec(sql)) return {QStringLiteral("<%1>").arg(q.lastError().text())};
        while (q.next()) w << q.value(0).toString();
        return w;
    }
    // Counts the rows of the whole table whatever their discriminator. A failed query gives -1,
    // which no expected count equals.
    int wierszy(const QString& tabela)
    {
        QSqlQuery q(db());
        return q.exec(QStringLiteral("select count(*) from ") + tabela) && q.next() ? q.value(0).toInt() : -1;
    }

    // Shared by the tests that run once for each kind. The row passes the position in rodzaje(),
    // while its tag shows the kind number, so a failure reads "rodzaj 28".
    static void dane()
    {
        QTest::addColumn<int>("indeks");
        const auto r = rodzaje();
        for (int i = 0; i < r.size(); ++i) QTest::addRow("rodzaj %d", r[i].rodzaj) << i;
    }

private Q_SLOTS:
    void init()
    {
        // The home folder comes first because the paths given to otworz() come from it.
        m_dom = new test::TestHome;
        QVERIFY(m_dom->ok());
        m_baza = new Baza;
        QString blad;
        QVERIFY2(m_baza->otworz(m_dom->sciezkaBazy(), m_dom->sciezkaListy(), &blad), qPrintable(blad));
    }
    void cleanup()
    {
        // Deleted in the opposite order to init(), so the database is closed while its folder
        // object still exists. The pointers are cleared so that none is left dangling.
        delete m_baza;
        m_baza = nullptr;
        delete m_dom;
        m_dom = nullptr;
    }

    void tytulyKolumn_data() { dane(); }
    void tytulyKolumn()
    {
        QFETCH(int, indeks);
        const Rodzaj r = rodzaje()[indeks];
        // An empty list made in memory and one loaded from an empty table must have the same
        // header. value(0) gives an empty row if there is none, so a missing header fails the
        // comparison and doesn't read past the end.
        QCOMPARE(pustyWykaz(r.rodzaj).value(0), tytuly(r));
        const WynikWczytaniaWykazu o = WczytajWykaz(*m_baza, r.rodzaj);
        QVERIFY2(o.ok, qPrintable(o.blad));
        QCOMPARE(o.wykaz.value(0), tytuly(r));
    }

    void kolumny_data() { dane(); }
    void kolumny()
    {
        QFETCH(int, indeks);
        const Rodzaj r = rodzaje()[indeks];
        // Saves one padded row, reads it back by SQL column by column, then loads it, so a failure
        // tells whether the save or the load is at fault.
        const WynikZapisuWykazu z = ZapiszWykaz(*m_baza, r.rodzaj, {tytuly(r), wpisy(r)});
        QVERIFY2(z.ok, qPrintable(z.blad));
        QCOMPARE(wierszy(QLatin1String(r.tabela)), 1);
        // cytaty() already selects by the discriminator, so a row stored under another value gives
        // an empty list here and not a wrong text.
        if (r.dyskryminator)
            QCOMPARE(cytaty(r, QLatin1String(r.dyskryminator)), QStringList{QLatin1String(r.wartosc)});
        // Comparing with a list of one entry also proves that exactly one row belongs to the kind.
        for (const Kol& k : r.kolumny)
            QVERIFY2(cytaty(r, QLatin1String(k.kolumna)) == QStringList{QString::fromUtf8(k.zapisane)},
                     qPrintable(QStringLiteral("%1 -> %2: %3, expected %4")
                                    .arg(QString::fromUtf8(k.tytul), QLatin1String(k.kolumna),
                                         cytaty(r, QLatin1String(k.kolumna)).join(QLatin1Char('|')),
                                         QString::fromUtf8(k.zapisane))));
        // These columns have no cell in the grid, so only the table can show what the save did
        // with them.
        for (const Stala& s : r.stale)
            QCOMPARE(cytaty(r, QLatin1String(s.kolumna)), QStringList{QString::fromUtf8(s.zapisane)});

        const WynikWczytaniaWykazu o = WczytajWykaz(*m_baza, r.rodzaj);
        QVERIFY2(o.ok, qPrintable(o.blad));
        // Header and one row. It has to be checked before index 1 is used, because a failed
        // comparison leaves the function.
        QCOMPARE(o.wykaz.size(), 2);
        QCOMPARE(o.wykaz[1], pokazane(r));
    }

    // Stored texts padded with blanks: wide and plain columns show them, narrow ones trim.
    void odczytTekstow_data() { dane(); }
    void odczytTekstow()
    {
        // The row is written by SQL and not by ZapiszWykaz, since a save that trims would hide
        // whether the load does.
        QFETCH(int, indeks);
        const Rodzaj r = rodzaje()[indeks];
        // The three lists grow together: column name, value to insert and text expected in the
        // grid. The insert works only while names and values pair up.
        QStringList kolumny, wartosci, oczekiwane;
        for (const Kol& k : r.kolumny) {
            kolumny << QStringLiteral("\"%1\"").arg(QLatin1String(k.kolumna));
            // A number column gets NULL, which shows how the load displays a missing number.
            if (k.odczyt == '-') {
                wartosci << QStringLiteral("NULL");
                oczekiwane << pustaLiczba(r, k);
                continue;
            }
            // The text is the name of the column itself between blanks, so a value that lands in
            // the wrong cell is recognised.
            const QString t = QStringLiteral(" %1 ").arg(QLatin1String(k.kolumna));
            wartosci << QStringLiteral("'%1'").arg(t);
            // For the ISSN, marked 'W', the stored " ISSN " must appear as "ISSN", while the title
            // beside it keeps both blanks.
            oczekiwane << (k.odczyt == 'S' ? t : t.trimmed());
        }
        // Added after the grid columns and without an expected text, since the discriminator isn't
        // shown. Without it the load wouldn't count the row as this kind's.
        if (r.dyskryminator) {
            kolumny << QLatin1String(r.dyskryminator);
            wartosci << QLatin1String(r.wartosc);
        }
        QSqlQuery q(db());
        QVERIFY2(q.exec(QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(QLatin1String(r.tabela), kolumny.join(QLatin1Char(',')), wartosci.join(QLatin1Char(',')))),
                 qPrintable(q.lastError().text()));
        const WynikWczytaniaWykazu o = WczytajWykaz(*m_baza, r.rodzaj);
        QVERIFY2(o.ok, qPrintable(o.blad));
        QCOMPARE(o.wykaz.size(), 2);
        QCOMPARE(o.wykaz[1], oczekiwane);
    }

    // The skip rule by content: a row whose skip cells are all blank (every other cell
    // filled) is not stored; a row holding only one of its skip cells is.
    void pomijanie_data() { dane(); }
    void pomijanie()
    {
        QFETCH(int, indeks);
        const Rodzaj r = rodzaje()[indeks];
        const int n = r.kolumny.size();
        Wykaz w{tytuly(r)};
        QStringList pominiety;
        // The skip cells get two blanks and not an empty text, so the rule has to look at trimmed
        // content.
        for (int i = 0; i < n; ++i)
            pominiety << (r.pomijane.contains(i) ? QStringLiteral("  ") : QString::fromUtf8(r.kolumny[i].wpis));
        w << pominiety;
        QStringList oczekiwaneKomorki;
        // One row for each skip cell, with all its other cells empty. Kind 27 has four skip cells,
        // so five rows go in under the header and four must come back.
        for (int i : r.pomijane) {
            QStringList jeden(n, QString());
            jeden[i] = QString::fromUtf8(r.kolumny[i].wpis);
            w << jeden;
            oczekiwaneKomorki << QString::fromUtf8(r.kolumny[i].pokazane);
        }
        const WynikZapisuWykazu z = ZapiszWykaz(*m_baza, r.rodzaj, w);
        QVERIFY2(z.ok, qPrintable(z.blad));
        const WynikWczytaniaWykazu o = WczytajWykaz(*m_baza, r.rodzaj);
        // Also guards the indexing below. One row too many means the blank one was stored; one too
        // few means a single filled skip cell wasn't enough.
        QCOMPARE(o.wykaz.size(), 1 + r.pomijane.size());
        for (int j = 0; j < r.pomijane.size(); ++j) {
            const int i = r.pomijane[j];
            // The rows come back in the order they were saved, so row 1 + j is the one that held
            // only skip cell j.
            QCOMPARE(o.wykaz[1 + j][i], oczekiwaneKomorki[j]);
            // The other skip cells of that row are empty: it is the row that held only cell i.
            for (int k : r.pomijane)
                if (k != i) QCOMPARE(o.wykaz[1 + j][k], r.kolumny[k].odczyt == '-' ? pustaLiczba(r, r.kolumny[k]) : QString());
        }
    }

    // The detail fields whose input length a load limits, with the declared length of their
    // column (the survey database's VARCHAR sizes).
    void limity_data()
    {
        // One row for each kind. The load must return exactly these fields, so an empty list means
        // that it limits none.
        QTest::addColumn<int>("rodzaj");
        QTest::addColumn<QStringList>("limity");  // "field=length"
        QTest::newRow("1") << 1 << QStringList{};
        for (int r : {3, 4, 5, 6}) QTest::addRow("%d", r) << r << QStringList{"e181=255"};
        QTest::newRow("7") << 7 << QStringList{"e823_1=100", "e823_3=20"};
        for (int r : {8, 9, 10, 11}) QTest::addRow("%d", r) << r << QStringList{"e21=255"};
        QTest::newRow("12") << 12 << QStringList{"e85_1=100", "e85_3=255", "e85_4=10"};
        for (int r : {15, 16, 17, 18}) QTest::addRow("%d", r) << r << QStringList{"e81=255", "e82=50", "e83=50"};
        QTest::newRow("19") << 19 << QStringList{"e91=255"};
        QTest::newRow("20") << 20 << QStringList{"e101=255"};
        // Kinds 21 and 23 have no cell for the paper's title, and e122 is absent from their
        // limits; kinds 22 and 24 have both.
        for (int r : {21, 23}) QTest::addRow("%d", r) << r << QStringList{"e111=255", "e121=255"};
        for (int r : {22, 24}) QTest::addRow("%d", r) << r << QStringList{"e111=255", "e121=255", "e122=255"};
        for (int r : {25, 26})
            QTest::addRow("%d", r) << r << QStringList{"e131=50", "e132=255", "e133=10", "e134=10", "e135=100"};
        QTest::newRow("27") << 27 << QStringList{"e141=50", "e142=255", "e144=255", "e145=10", "e146=10"};
        // 33 is left out of this range because it isn't a patent list: it has its own table and,
        // as the next row says, no limits.
        for (int r : {28, 29, 30, 31, 32, 34, 35}) QTest::addRow("%d", r) << r << QStringList{"e161=50", "e162=10"};
        QTest::newRow("33") << 33 << QStringList{};
        for (int r : {36, 37}) QTest::addRow("%d", r) << r << QStringList{"e15_9_1=50", "e15_9_2=10"};
        // Kind 38 has no cell for the number, and accordingly only the limit of e15_9_2 remains
        // from the pair above.
        QTest::newRow("38") << 38 << QStringList{"e15_9_2=10"};
        QTest::newRow("39") << 39 << QStringList{"e15_12_2=10"};
        QTest::newRow("40") << 40 << QStringList{"e171=255", "e172=255", "e175=255", "e176=255", "e177=255"};
        for (int r : {41, 42}) QTest::addRow("%d", r) << r << QStringList{"e15_15_3=50", "e15_15_4=10"};
        QTest::newRow("43") << 43 << QStringList{"e15_17_2=50", "e15_17_3=10"};
        QTest::newRow("44") << 44 << QStringList{"e15_18_2=10"};
        QTest::newRow("45") << 45 << QStringList{"e15_19_2=10"};
        QTest::newRow("46") << 46 << QStringList{"e15_20_2=10"};
        // The second field begins with c, unlike the others in this table.
        for (int r : {47, 48}) QTest::addRow("%d", r) << r << QStringList{"e192=100", "c193=255"};
    }
    void limity()
    {
        QFETCH(int, rodzaj);
        QFETCH(QStringList, limity);
        // The database is still empty, so the limits must come with a load that finds no rows.
        const WynikWczytaniaWykazu o = WczytajWykaz(*m_baza, rodzaj);
        QVERIFY2(o.ok, qPrintable(o.blad));
        QStringList wynik;
        for (auto it = o.limity.cbegin(); it != o.limity.cend(); ++it)
            wynik << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
        // Both sides are sorted because the order of the fields carries no meaning. Comparing the
        // full lists also catches a limit that nobody expected.
        wynik.sort();
        limity.sort();
        QCOMPARE(wynik, limity);
    }

    // Lists sharing a table keep to their discriminator: saving one kind leaves its
    // neighbours' rows in place, and a load shows only its own rows.
    void sasiedzi()
    {
        // All the kinds are saved into one database before the first load, so a save that deleted
        // or overwrote the rows of another kind shows in the second loop.
        const auto wszystkie = rodzaje();
        for (const Rodzaj& r : wszystkie) {
            const WynikZapisuWykazu z = ZapiszWykaz(*m_baza, r.rodzaj, {tytuly(r), wpisy(r)});
            // Kinds 1 and 2 report 2 for their single grid row, the others 1. The table still gets
            // one row, as kolumny() checks.
            QVERIFY2(z.ok && z.liczba == (r.rodzaj <= 2 ? 2 : 1), qPrintable(QString::number(r.rodzaj)));
        }
        for (const Rodzaj& r : wszystkie) {
            const WynikWczytaniaWykazu o = WczytajWykaz(*m_baza, r.rodzaj);
            // A load that ignored the discriminator would bring more than the header and one row.
            // The size is checked first so that index 1 exists.
            QVERIFY2(o.wykaz.size() == 2, qPrintable(QString::number(r.rodzaj)));
            QVERIFY2(o.wykaz[1] == pokazane(r), qPrintable(QString::number(r.rodzaj)));
        }
        // One row for each kind sharing the table: 3 to 6 for the publications, 28 to 32 with 34
        // and 35 for the patents, and 21 to 24 for the conferences.
        QCOMPARE(wierszy("dane_wykaz_publikacji"), 4);
        QCOMPARE(wierszy("dane_wykaz_patentow"), 7);
        QCOMPARE(wierszy("dane_wykaz_konferencji"), 4);
    }
};

// Runs the class with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestMiejscaWykazow)
#include "test_miejsca_wykazow.moc"
