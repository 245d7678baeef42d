#include "store/sekcje.h"

#include <array>

namespace velmira {

namespace {

using E = Edytor;
using Z = RegulaZapisu;
using O = RegulaOdczytu;
using G = GrupaKontroli;

// ---- row builders -------------------------------------------------------------------

// A field starting a new row with its label.
constexpr PoleSekcji F(const char* etykieta, const char* pole, E edytor, const char* kolumna, Z zapis, O odczyt,
                       bool limit = false, G kontrola = G::Brak, const char* nazwaEtykiety = nullptr)
{
    PoleSekcji p;
    p.etykieta = etykieta;
    p.nazwaEtykiety = nazwaEtykiety;
    p.pole = pole;
    p.edytor = edytor;
    p.kolumna = kolumna;
    p.zapis = zapis;
    p.odczyt = odczyt;
    p.limit = limit;
    p.kontrola = kontrola;
    return p;
}

// A field in the same row as the entry before it.
constexpr PoleSekcji D(const char* pole, E edytor, const char* kolumna, Z zapis, O odczyt, G kontrola)
{
    PoleSekcji p = F(nullptr, pole, edytor, kolumna, zapis, odczyt, false, kontrola);
    p.ciagWiersza = true;
    return p;
}

// A drop-down field.
constexpr PoleSekcji C(const char* etykieta, const char* pole, const char* kolumna, O odczyt,
                       std::span<const char* const> elementy)
{
    PoleSekcji p = F(etykieta, pole, E::Combo, kolumna, Z::Element, odczyt);
    p.elementy = elementy;
    return p;
}

// A heading row (a label alone) or, with ciag, a column title in a title row.
constexpr PoleSekcji T(const char* etykieta, const char* nazwaEtykiety = nullptr, bool ciag = false)
{
    PoleSekcji p;
    p.etykieta = etykieta;
    p.nazwaEtykiety = nazwaEtykiety;
    p.edytor = E::Tytul;
    p.ciagWiersza = ciag;
    return p;
}

// A list button: label, button, tag, list kind.
constexpr PoleSekcji W(const char* etykieta, const char* przycisk, int tag, int rodzaj)
{
    PoleSekcji p;
    p.etykieta = etykieta;
    p.pole = przycisk;
    p.edytor = E::PrzyciskWykazu;
    p.tag = tag;
    p.rodzajWykazu = rodzaj;
    return p;
}

// A read-only count or total, never stored.
constexpr PoleSekcji L(const char* etykieta, const char* pole, E edytor = E::Licznik)
{
    PoleSekcji p;
    p.etykieta = etykieta;
    p.pole = pole;
    p.edytor = edytor;
    return p;
}
constexpr PoleSekcji LD(const char* pole)
{
    PoleSekcji p = L(nullptr, pole, E::Suma);
    p.ciagWiersza = true;
    return p;
}

// ---- drop-down items ----------------------------------------------------------------

constexpr std::array<const char*, 2> c000 = {"2007", "2008"};

constexpr std::array<const char*, 7> c005 = {
    "- wybierz -",
    "podstawowa jednostka organizacyjna uczelni",
    "placówka naukowa Polskiej Akademii Nauk",
    "jednostka badawczo-rozwojowa",
    "centrum naukowe uczelni",
    "Polska Akademia Umiejętności",
    "inna jednostka organizacyjna posiadająca siedzibę na terytorium Rzeczypospolitej Polskiej",
};

constexpr std::array<const char*, 7> c006 = {"- wybierz kategorię - ", "1", "2", "3", "4", "5", "M"};

constexpr std::array<const char*, 17> c013 = {
    "- wybierz -",     "dolnośląskie", "kujawsko-pomorskie", "lubelskie",      "lubuskie",
    "łódzkie",         "małopolskie",  "mazowieckie",        "opolskie",       "podkarpackie",
    "podlaskie",       "pomorskie",    "śląskie",            "świętokrzyskie", "warmińsko-mazurskie",
    "wielkopolskie",   "zachodniopomorskie",
};

// ---- section pages ------------------------------------------------------------------

// Section 1, "Rok sprawozdawczy" (id 100).
constexpr std::array s100 = {
    C("Sprawozdanie za rok", "c000", "Rok_sprawozdawczy", O::Element, c000),
};

// Section 1, "Dane podstawowe" (id 101), dane_podstawowe.
constexpr std::array s101 = {
    F("Pełna nazwa jednostki", "e001", E::Edit, "nazwa", Z::Szeroki, O::Szeroki, true),
    F("Nazwa skrócona", "e002", E::Edit, "Akronim", Z::Szeroki, O::Szeroki, true),
    F("REGON", "e003", E::Edit, "Regon", Z::Waski, O::Waski, true),
    F("Data założenia (dd/mm/rrrr)", "e004", E::Edit, "DataZal", Z::Waski, O::Waski, true, G::Data),
    C("Rodzaj jednostki", "c005", "Rodzaj", O::Element, c005),
    C("Kategoria jednostki", "c006", "Kategoria", O::Element, c006),
    F("Nazwa jednostki nadrzędnej (jeżeli dotyczy)", "e007", E::Edit, "Nadrzedna_nazwa", Z::Szeroki, O::Szeroki, true),
    F("REGON jednostki nadrzędnej", "e008", E::Edit, "Nadrzedna_REGON", Z::Waski, O::Waski, true),
    F("Organ sprawujący nadzór nad jednostką (jeżeli dotyczy)", "e009", E::Edit, "Nadzorujaca_nazwa", Z::Szeroki,
      O::Szeroki, true),
};

// Section 1, "Dane adresowe" (id 102), dane_podstawowe.
constexpr std::array s102 = {
    F("Kod pocztowy", "e011", E::Edit, "Kod_pocztowy", Z::Waski, O::Waski, true, G::KodPocztowy),
    F("Miejscowość", "e012", E::Edit, "Miasto", Z::Szeroki, O::Szeroki, true),
    C("Województwo", "c013", "Wojewodztwo", O::ElementNieprzyciety, c013),
    F("Ulica", "e014", E::Edit, "Ulica", Z::Szeroki, O::Szeroki, true),
    F("Numer", "e015", E::Edit, "Numer", Z::Waski, O::Waski, true),
    F("Telefon", "e016", E::Edit, "Tel", Z::Waski, O::Waski, true),
    F("Fax", "e017", E::Edit, "Fax", Z::Waski, O::Waski, true),
    F("E-mail", "e018", E::Edit, "Email", Z::Waski, O::Waski, true),
};

// Section 1, "Dyscypliny naukowe" (id 103) and "Polska Klasyfikacja Działalności" (id 104).
constexpr std::array s103 = {
    F(nullptr, "lb022", E::Wybor, "Dyscyplina", Z::Brak, O::Brak),
};
constexpr std::array s104 = {
    F(nullptr, "lb032", E::Wybor, "pkd", Z::Brak, O::Brak),
};

// Section 2 (id 2), section 9 (id 10), section 10 (id 11), section 20 t201 (id 21),
// section 21 (id 22): one grid each.
constexpr std::array s2 = {F(nullptr, "StringGridPR1", E::Siatka, nullptr, Z::Brak, O::Brak)};
constexpr std::array s10 = {F(nullptr, "StringGridPR3", E::Siatka, nullptr, Z::Brak, O::Brak)};
constexpr std::array s11 = {F(nullptr, "StringGridPR4", E::Siatka, nullptr, Z::Brak, O::Brak)};
constexpr std::array s21 = {F(nullptr, "StringGridPR5", E::Siatka, nullptr, Z::Brak, O::Brak)};
constexpr std::array s22 = {F(nullptr, "StringGridPR6", E::Siatka, nullptr, Z::Brak, O::Brak)};

// Section 3 (id 3): five rows of N ogółem, N kobiety (whole numbers), PWCP, EPC (decimals),
// and the read-only totals row.
#define VJ_S3(nr, etykieta, n, nk, etat, epc)                                                         \
    F(etykieta, "me3" #nr "1", E::MaskEdit, n, Z::LiczbaCalkowita, O::Calkowita, false, G::CalkowitaKolumnaSumy), \
        D("me3" #nr "2", E::MaskEdit, nk, Z::LiczbaCalkowita, O::Calkowita, G::CalkowitaKolumnaSumy),            \
        D("me3" #nr "3", E::MaskEdit, etat, Z::LiczbaTekst, O::DwaMiejsca, G::DziesietnaKolumnaSumy),            \
        D("me3" #nr "4", E::MaskEdit, epc, Z::LiczbaTekst, O::DwaMiejsca, G::DziesietnaKolumnaSumy)
constexpr std::array s3 = {
    T(""), T("Liczba N ogółem", nullptr, true), T("Liczba N kobiety", nullptr, true),
    T("PWCP ogółem", nullptr, true), T("EPC ogółem", nullptr, true),
    VJ_S3(1, "1) Osoby z tytułem naukowym profesora i tytułem profesora w zakresie sztuki", "Zatr_BR_prof_N",
          "Zatr_BR_prof_N_kobiet", "Zatr_BR_prof_etat", "Zatr_BR_prof_EPC"),
    VJ_S3(2, "2) Osoby ze stopniem naukowym doktora habilitowanego i stopniem doktora habilitowanego w zakresie sztuki",
          "Zatr_BR_hab_N", "Zatr_BR_hab_N_kobiet", "Zatr_BR_hab_etat", "Zatr_BR_hab_EPC"),
    VJ_S3(3, "3) Osoby ze stopniem naukowym doktora i stopniem doktora w zakresie sztuki", "Zatr_BR_dr_N",
          "Zatr_BR_dr_N_kobiet", "Zatr_BR_dr_etat", "Zatr_BR_dr_EPC"),
    VJ_S3(4, "4) Pozostałe osoby z wyższym wykształceniem", "Zatr_BR_wyz_N", "Zatr_BR_wyz_N_kobiet",
          "Zatr_BR_wyz_etat", "Zatr_BR_wyz_EPC"),
    VJ_S3(5, "5) Pozostałe osoby", "Zatr_BR_inne_N", "Zatr_BR_inne_N_kobiet", "Zatr_BR_inne_etat",
          "Zatr_BR_inne_EPC"),
    L("Ogółem", "me361", E::Suma), LD("me362"), LD("me363"), LD("me364"),
};
#undef VJ_S3

// Section 4 (id 4).
constexpr std::array s4 = {
    F("Ogółem liczba osób, dla których jednostka jest głównym miejscem pracy", "me41", E::MaskEdit, "Zatr_poza_BR",
      Z::LiczbaTekst, O::Calkowita, false, G::CalkowitaLubPuste),
};

// Section 5 (id 5): amounts with two decimals.
#define VJ_KW(etykieta, pole, kolumna) \
    F(etykieta, pole, E::MaskEdit, kolumna, Z::LiczbaTekst, O::DwaMiejsca, false, G::Kwota)
constexpr std::array s5 = {
    T("1) Powierzchnia terenu:"),
    VJ_KW("- własnego [ha] ", "me51", "Pow_teren_wlasny"),
    VJ_KW("- użytkowanego, stanowiącego własność innych podmiotów [ha]", "me52", "Pow_teren_od_innych"),
    VJ_KW("- przekazanego do użytkowania innym podmiotom w celu uzyskania przychodów [ha]", "me53",
          "Pow_teren_dla_innych"),
    T("2) Powierzchnia pomieszczeń:"),
    VJ_KW("- własnych [m2]", "me54", "Pow_pom_wlasne"),
    VJ_KW("- wynajmowanych od innych podmiotów [m2]", "me55", "Pow_pom_wynaj_od"),
    VJ_KW("- wynajmowanych innym podmiotom w celu uzyskania przychodów [m2]", "me56", "Pow_pom_wynaj_innym"),
};

// Whole numbers that may be empty (sections 6, 7, 8).
#define VJ_CP(etykieta, pole, kolumna) \
    F(etykieta, pole, E::MaskEdit, kolumna, Z::LiczbaTekst, O::Calkowita, false, G::CalkowitaLubPuste)
#define VJ_CPD(pole, kolumna) D(pole, E::MaskEdit, kolumna, Z::LiczbaTekst, O::Calkowita, G::CalkowitaLubPuste)

// Section 6 (id 6).
constexpr std::array s6 = {
    T("1) Liczba woluminów książek"),
    VJ_CP("ogółem", "me61", "Liczba_ksiazek"),
    T("2) Liczba woluminów czasopism"),
    VJ_CP("ogółem", "me62", "Liczba_czasopism"),
    VJ_CP("- prenumerowanych krajowych", "me63", "Liczba_czas_pren_kraj"),
    VJ_CP("- prenumerowanych zagranicznych", "me64", "Liczba_czas_pren_zagr"),
};

// Section 7 (id 7): the two rights lists, then degrees obtained, "Wszyscy" and "Kobiety".
constexpr std::array s7 = {
    W("Wykaz posiadanych uprawnień do nadawania stopnia naukowego doktora", "BitBtn36", 1, 1),
    W("Wykaz posiadanych uprawnień do nadawania stopnia naukowego doktora habilitowanego", "BitBtn37", 2, 2),
    T("Liczba nadanych w roku sprawozdawczym tytułów i stopni naukowych"),
    T(""), T("Wszyscy", nullptr, true), T("Kobiety", nullptr, true),
    VJ_CP("1) tytuł naukowy profesora", "me711", "Liczba_uzysk_prof"),
    VJ_CPD("me712", "Liczba_uzysk_prof_kobiety"),
    VJ_CP("2) stopień naukowy doktora habilitowanego", "me721", "Liczba_uzysk_hab"),
    VJ_CPD("me722", "Liczba_uzysk_hab_kobiety"),
    VJ_CP("3) stopień naukowy doktora", "me731", "Liczba_uzysk_dr"),
    VJ_CPD("me732", "Liczba_uzysk_dr_kobiety"),
};

// Section 8: the list pages t81..t83 and the citation page t84 (id 8).
constexpr std::array s81 = {
    W("8.1.a Publikacje w czasopismach wyróżnionych przez Journal Citation Reports", "bb801", 25, 3),
    W("8.1.b Publikacje w czasopismach recenzowanych o zasięgu międzynarodowym, innych niż wyróżnione przez Journal "
      "Citation Reports, w dziedzinach, dla których narzędziem opisu jest język angielski lub podstawowy dla danej "
      "dyscypliny",
      "bb802", 26, 4),
    W("8.1.c Publikacje w recenzowanych czasopismach zagranicznych innych niż wyróżnione przez Journal Citation "
      "Reports",
      "bb803", 27, 5),
    W("8.1.d Publikacje w recenzowanych czasopismach polskich o zasięgu co najmniej krajowym", "bb804", 28, 6),
    L("Liczba publikacji ogółem", "me8"),
};
constexpr std::array s82 = {
    W("8.4.a Autorstwo monografii lub podręcznika akademickiego w języku angielskim lub podstawowym dla danej "
      "dyscypliny",
      "bb901", 29, 8),
    W("8.4.b Autorstwo rozdziału w monografii lub podręczniku akademickim w języku angielskim lub podstawowym dla "
      "danej dyscypliny",
      "bb902", 30, 9),
    W("8.4.c Autorstwo monografii lub podręcznika akademickiego w języku polskim lub innym niż angielski i "
      "niepodstawowym dla danej dyscypliny",
      "bb903", 31, 10),
    W("8.4.d Autorstwo rozdziału w monografii lub podręczniku akademickim w języku polskim lub innym niż angielski i "
      "niepodstawowym dla danej dyscypliny",
      "bb904", 32, 11),
};
constexpr std::array s83 = {
    W("Redaktorzy naczelni czasopism wymienionych w p. 8.1.a - 8.1.d będący pracownikami jednostki", "BitBtn15", 39,
      7),
    W("Redakorzy naczelni wieloautorskich monografii, podręczników akademickich lub serii wydawniczych będący "
      "pracownikami jednostki",
      "bb905", 40, 12),
};
constexpr std::array s8 = {
    F("Liczba", "me86_1", E::MaskEdit, "Liczba_cytowan_lista_A", Z::LiczbaTekst, O::Zwykly, false,
      G::CalkowitaLubPuste),
    F("Źródło danych", "e86_2", E::Memo, "Zrodlo_cytowan_lista_A", Z::Szeroki, O::Szeroki),
};

// Sections 11 to 16: list pages.
constexpr std::array s_11 = {
    W("1) Liczba i wykaz (nazwa, symbol, numer ewidencyjny)  kontraktów w ramach projektów lub akcji Programu "
      "Ramowego Unii Europejskiej, zrealizowanych i rozliczonych z udziałem jednostki lub z udziałem pracowników "
      "jednostki, dla których jest ona podstawowym miejscem pracy",
      "bb1201", 3, 15),
    W("2) Liczba i wykaz (nazwa, symbol, numer ewidencyjny) zrealizowanych przez jednostkę kontraktów na "
      "koordynowanie projektów w Programie Ramowym Unii Europejskiej",
      "bb1202", 4, 16),
    W("3) Liczba i wykaz (nazwa, symbol, numer ewidencyjny) zrealizowanych i rozliczonych przez jednostkę "
      "kontraktów w ramach innych programów Unii Europejskiej",
      "bb1203", 5, 17),
    W("4) Liczba i wykaz (nazwa, symbol, numer ewidencyjny) zrealizowanych i rozliczonych przez jednostkę "
      "kontraktów w ramach programów spoza Unii Europejskiej",
      "bb1204", 6, 18),
};
constexpr std::array s_12 = {
    W("Liczba sieci naukowych, w których uczestniczy jednostka, opis specjalności naukowej sieci, wykaz jednostek "
      "naukowych tworzących sieć naukową",
      "bb1301", 7, 19),
    W("Liczba konsorcjów naukowych, w których skład wchodzi jednostka naukowa, nazwa konsorcjum, zakres działania "
      "konsorcjum, wykaz jednostek wchodzących w skład konsorcjum",
      "bb1302", 8, 20),
};
constexpr std::array s_13 = {
    W("1) Liczba i nazwy konferencji międzynarodowych zorganizowanych przez jednostkę", "bb1401", 9, 21),
    W("2) Liczba i tytuły referatów zagranicznych przedstawionych na konferencjach międzynarodowych zorganizowanych "
      "przez jednostkę",
      "bb1402", 10, 22),
    W("3) Liczba i nazwy konferencji krajowych zorganizowanych przez jednostkę", "bb1403", 11, 23),
    W("4) Liczba i tytuły referatów plenarnych na  konferencjach międzynarodowych wygłoszonych przez pracowników "
      "jednostki na zaproszenie",
      "bb1404", 12, 24),
};
constexpr std::array s_14 = {
    L("1) Liczba zrealizowanych projektów ogółem", "me1501"),
    W("2) Liczba i wykaz zrealizowanych projektów badawczych ", "bb1501", 13, 25),
    W("3) Liczba i wykaz zrealizowanych projektów celowych ", "bb1502", 14, 26),
    W("4) Liczba i wykaz zrealizowanych i zakończonych osiągnięciem celu umów o wartości powyżej 10 tys. zł na "
      "opracowanie nowych technologii, materiałów, wyrobów, systemów i usług, zawartych z innymi podmiotami",
      "bb1505", 17, 27),
};
constexpr std::array s_151 = {
    W("Uzyskane patenty międzynarodowe", "bb1601", 151, 28),
    W("Zastosowane patenty międzynarodowe uzyskane przez jednostkę naukową", "bb1602", 152, 29),
    W("Uzyskane patenty krajowe", "bb1603", 153, 30),
    W("Zastosowane patenty krajowe uzyskane przez jednostkę naukową", "bb1604", 154, 31),
    W("Zastosowane patenty, których właścicielem jest podmiot gospodarczy, a twórcami pracownicy jednostki", "bb1605",
      155, 32),
    W("Umowy o wspólności prawa do patentu jednostki naukowej zawarte z podmiotem gospodarczym", "bb1606", 156, 33),
    W("Zgłoszenia patentowe w Urzędzie Patentowym RP", "bb1607", 157, 34),
    W("Zgłoszenia w zagranicznych urzędach patentowych", "bb1608", 158, 35),
};
constexpr std::array s_152 = {
    W("Uzyskane prawa ochronne na wzory użytkowe ", "bb1609", 159, 36),
    W("Zgłoszone prawa ochronne na wzory użytkowe", "bb1610", 160, 37),
    W("Przysługujące prawa autorskie do utworu będącego wynikiem działalności twórczej o indywidualnym charakterze, "
      "w szczególności w zakresie architektury, urbanistyki, wzornictwa przemysłowego oraz sztuki",
      "bb1611", 161, 38),
};
constexpr std::array s_153 = {
    W("Opracowane i wprowadzone nowe procedury postępowania, np. terapeutycznego, leczniczego, hodowlanego, "
      "technologicznego",
      "bb1612", 162, 39),
    W("Udokumentowane i wykorzystane poza jednostką wdrożenia wyników badań naukowych i prac rozwojowych "
      "prowadzonych w jednostce",
      "bb1613", 163, 40),
    W("Nowe produkty, dla których uzyskano certyfikaty jakościowe w uprawnionych jednostkach", "bb1615", 165, 41),
    W("Nowe produkty wprowadzone do obrotu handlowego, dla których uzyskano certyfikat zgodności z CE lub PN",
      "bb1616", 166, 42),
    W("Technologie, dla których uzyskano standardy BAT (Najlepsza Dostępna Technika)", "bb1617", 167, 43),
    W("Przedmioty wdrożenia objęte kompleksową ochroną własności", "bb1618", 168, 44),
    W("Sprzedane licencje, know-how itp. ogółem", "bb1619", 169, 45),
    L("- o wartości poniżej 500 tys. zł", "me1519_1"),
    L("- o wartości od 500 tys. zł do 1 mln zł", "me1519_2"),
    L("- o wartości powyżej 1 mln zł", "me1519_3"),
};
constexpr std::array s_155 = {
    W("Dokonania twórcze wnoszące znaczny wkład w rozwój sztuki", "bb1620", 170, 46),
};
constexpr std::array s_16 = {
    W("1) Wykaz nagród krajowych i zagranicznych za działalność naukową", "bb1701", 23, 47),
    W("2) Wykaz nagród i wyróżnień za zastosowanie praktyczne wyników prac B+R", "bb1702", 24, 48),
};

// Section 17 (id 18): R&D outlays, written in this order.
#define VJ_KWE(etykieta, nazwa, pole, kolumna) \
    F(etykieta, pole, E::MaskEdit, kolumna, Z::LiczbaTekst, O::DwaMiejsca, false, G::Kwota, nazwa)
constexpr std::array s18 = {
    T("1) Nakłady na działalność B+R"),
    VJ_KWE("ogółem (bez amortyzacji środków trwałych)*", "Label101", "me1801", "Naklady_BR_z_amort"),
    T("2) Nakłady bieżące na działalność B+R**", "Label56"),
    VJ_KW("ogółem", "me1802", "Naklady_biez_BR_ogolem"),
    VJ_KW("a) badania podstawowe", "me1803", "Naklady_biez_BR_b_podst"),
    VJ_KW("b) badania przemysłowe", "me1804", "Naklady_biez_BR_b_stos"),
    VJ_KW("c) prace rozwojowe", "me1805", "Naklady_biez_BR_p_rozw"),
    T("3) Nakłady inwestycyjne na środki trwałe***", "Label57"),
    VJ_KW("ogółem", "me1806", "Naklady_inw_ogolem"),
    VJ_KW("a) nakłady inwestycyjne na zakup aparatury naukowo-badawczej****", "me1807", "Naklady_inw_aparat"),
    VJ_KW("b) nakłady inwestycyjne na budynki i lokale, obiekty inżynierii lądowej i wodnej oraz grunty", "me1808",
          "Naklady_inw_budynki"),
    T("4) Źródła finansowania inwestycji", "Label58"),
    VJ_KW("ogółem", "me1813", "Zrodla_fin_inwest_ogolem"),
    VJ_KW("a) środki własne (fundusz jednostki)", "me1809", "Zrodla_fin_inwest_wlasne"),
    VJ_KWE("b) środki z budżetu państwa, ogółem", "Label110", "me1810", "Zrodla_fin_inwest_budzet"),
    VJ_KW("- środki finansowe na naukę", "me1811", "Zrodla_fin_inwest_budzet_nauka"),
    VJ_KW("- inne źródła, ogółem", "me1812", "Zrodla_fin_inwest_inne"),
};

// Section 18 (id 19): revenue.
constexpr std::array s19 = {
    T("1) Przychody w zakresie działalności B+R", "Label63"),
    VJ_KW("ogółem", "me1901", "Przych_BR_ogolem"),
    VJ_KWE("a) przychody ze środków finansowych na naukę, ogółem", "Label132", "me1902", "Przych_BR_sfn_ogolem"),
    VJ_KW("- dotacja na finansowanie podstawowej działalności statutowej", "me1903", "Przych_BR_sfn_dot_statut"),
    VJ_KW("- dotacja na badania własne", "me1904", "Przych_BR_sfn_bad_wlas"),
    VJ_KW("- dotacja na utrzymanie specjalnego urządzenia badawczego", "me1905", "Przych_BR_sfn_spub"),
    VJ_KW("- dotacja na badania wspólne sieci naukowej", "me1906", "Przych_BR_sfn_sieci"),
    VJ_KW("b) przychody z innych części budżetu państwa", "me1907", "Przych_BR_budzet_inne"),
    VJ_KWE("c) przychody z tytułu umów zawartych z innymi podmiotami ze sprzedaży gotowych rozwiązań uzyskanych w "
           "wyniku prac B+R wykonanych w jednostce bez udziału środków finansowych na naukę ogółem",
           "Label126", "me1908", "Przych_BR_um_sprzed_ogolem"),
    VJ_KW("- przychody ze źródeł zagranicznych", "me1909", "Przych_BR_um_sprzed_zagr"),
    VJ_KWE("d) przychody z tytułu umów zawartych z innymi podmiotami na wykonanie w jednostce prac B+R bez udziału "
           "środków finansowych na naukę, zakończonych w roku objętym ankietą osiągnięciem zakładanego celu (podaje "
           "się łącznie przychody ze wszystkich lat realizacji zakończonej umowy; nie podaje się przychodów z umowy "
           "niezakończonej w roku objętym ankietą) ogółem",
           "Label124", "me1910", "Przych_BR_um_wyk_ogolem"),
    VJ_KW("- przychody ze źródeł zagranicznych", "me1911", "Przych_BR_um_wyk_zagr"),
    T("2) Inne przychody", "Label64"),
    VJ_KW("ogółem", "me1912", "Przych_inne"),
    VJ_KW("- przychody z wydzielonej działalności gospodarczej", "me1913", "Przych_inne_dzial_gosp"),
};

// Section 19 (id 20): fixed assets.
constexpr std::array s20 = {
    VJ_KW("1) Wartość brutto środków trwałych na koniec roku", "me2001", "Sr_trw_brutto_srodkow"),
    VJ_KW("2) Wartość brutto aparatury naukowo-badawczej zaliczanej do środków trwałych na koniec roku*", "me2002",
          "Sr_trw_brutto_aparat"),
    VJ_KW("3) Umorzenie aparatury naukowo-badawczej zaliczanej do środków trwałych na koniec roku**", "me2003",
          "Sr_trw_umoz_aparat"),
};

// Section 20, "Systemy jakości" (id 25).
constexpr std::array s25 = {
    F("Liczba wdrożonych systemów jakości", "me221", E::MaskEdit, "Liczba_syst_jakosci", Z::CalkowitaLubZero,
      O::Calkowita, false, G::CalkowitaLubPuste),
    F("Opis wdrożonych międzynarodowych systemów jakości, przyjętych w Unii Europejskiej", "m222", E::Memo,
      "Opis_systemow_jakosci", Z::WaskiNieprzyciety, O::Szeroki),
};

// Section 22 (id 23) and section 24 (id 26): one memo each.
constexpr std::array s23 = {
    F(nullptr, "m231", E::Memo, "Najwazniejsze_osiagniecie", Z::Waski, O::Szeroki),
};
constexpr std::array s26 = {
    F(nullptr, "m251", E::Memo, "Inne_informacje", Z::Waski, O::Szeroki),
};

// Section 23 (id 24): the person filling in the survey.
constexpr std::array s24 = {
    F("Nazwisko", "e241", E::Edit, "Wypelniajacy_nazwisko", Z::Waski, O::Szeroki, true),
    F("Imię", "e242", E::Edit, "Wypelniajacy_imie", Z::Waski, O::Szeroki, true),
    F("Telefon", "e243", E::Edit, "Wypelniajacy_telefon", Z::Waski, O::Waski, true),
    F("Fax", "e244", E::Edit, "Wypelniajacy_fax", Z::Waski, O::Waski, true),
    F("E-mail", "e245", E::Edit, "Wypelniajacy_email", Z::Waski, O::Waski, true),
};

#undef VJ_KW
#undef VJ_KWE
#undef VJ_CP
#undef VJ_CPD

// ---- section grids ------------------------------------------------------------------

constexpr std::array k1 = {
    KolumnaSiatki{"Nazwisko i imię", "Nazwisko", Z::Szeroki, O::Szeroki},
    KolumnaSiatki{"Stanowisko służbowe", "Stanowisko", Z::Waski, O::Waski},
    KolumnaSiatki{"Telefon służbowy", "Telefon", Z::Waski, O::Waski},
    KolumnaSiatki{"E-mail", "Email", Z::Waski, O::Waski},
};
constexpr std::array l1 = {LimitOkna{"e01", "Nazwisko"}, LimitOkna{"e02", "Stanowisko"},
                           LimitOkna{"e03", "Telefon"}, LimitOkna{"e04", "Email"}};

constexpr std::array k3 = {
    KolumnaSiatki{"Tytuł", "Tytul", Z::Szeroki, O::Szeroki},
    KolumnaSiatki{"Język", "Jezyk", Z::Waski, O::Waski},
    KolumnaSiatki{"Nakład", "Naklad", Z::LiczbaTekst, O::Calkowita},
    KolumnaSiatki{"Typ", "Typ", Z::Waski, O::Waski},
};
constexpr std::array l3 = {LimitOkna{"edit13", "Tytul"}, LimitOkna{"Edit14", "Jezyk"}};

constexpr std::array k4 = {
    KolumnaSiatki{"Nazwisko i imię", "Nazwisko", Z::Szeroki, O::Szeroki},
    KolumnaSiatki{"Nazwa organizacji/czasopisma", "Nazwa_organizacji", Z::Szeroki, O::Szeroki},
    KolumnaSiatki{"Rok wyboru", "Data_wyboru", Z::Waski, O::Waski},
    KolumnaSiatki{"Rodzaj organizacji", "Rodzaj_organizacji", Z::Waski, O::Waski},
};
constexpr std::array l4 = {LimitOkna{"edit15", "Nazwisko"}, LimitOkna{"edit16", "Nazwa_organizacji"},
                           LimitOkna{"Edit11", "Data_wyboru"}};

constexpr std::array k5 = {
    KolumnaSiatki{"Nazwa laboratorium", "Nazwa", Z::Waski, O::Szeroki},
    KolumnaSiatki{"Profil działalności", "Profil", Z::Waski, O::Szeroki},
    KolumnaSiatki{"Jednostka akredytująca", "Jednostka_akredytujaca", Z::Waski, O::Szeroki},
    KolumnaSiatki{"Liczba procedur", "Liczba_procedur", Z::LiczbaTekst, O::Calkowita},
    KolumnaSiatki{"Zakres procedur", "Zakres_procedur", Z::Waski, O::Szeroki},
};
constexpr std::array l5 = {LimitOkna{"edit22", "Nazwa"}, LimitOkna{"edit1", "Jednostka_akredytujaca"}};

constexpr std::array k6 = {
    KolumnaSiatki{"Nazwa urządzenia", "Nazwa", Z::Waski, O::Szeroki},
    KolumnaSiatki{"Producent", "Producent", Z::Waski, O::Szeroki},
    KolumnaSiatki{"Rok produkcji ", "Rok_produkcji", Z::LiczbaTekst, O::Calkowita},
    KolumnaSiatki{"Typ urządzenia", "Typ_urzadzenia", Z::Waski, O::Szeroki},
    KolumnaSiatki{"Typ wyposażenia ", "Typ_wyposazenia", Z::Waski, O::Waski},
    KolumnaSiatki{"Nazwa laboratorium użytkującego aparaturę", "Nazwa_lab_uzytkujacego", Z::Waski, O::Szeroki},
    KolumnaSiatki{"Opis danych technicznych", "Dane_techniczne", Z::Waski, O::Szeroki},
    KolumnaSiatki{"Opis zastosowania ", "Zastosowanie", Z::Waski, O::Szeroki},
    KolumnaSiatki{"Wartość brutto", "Wartosc_brutto", Z::LiczbaTekst, O::DwaMiejsca},
    KolumnaSiatki{"Źródła zakupu", "Zrodlo_zakupu", Z::Waski, O::Zwykly},
    KolumnaSiatki{"Opis innego źródła zakupu", "Opis_innego_zrodla", Z::Waski, O::Szeroki},
};
constexpr std::array l6 = {LimitOkna{"edit23", "Nazwa"}, LimitOkna{"edit20", "Producent"},
                           LimitOkna{"edit25", "Typ_urzadzenia"}, LimitOkna{"edit6", "Nazwa_lab_uzytkujacego"},
                           LimitOkna{"memo5", "Opis_innego_zrodla"}};

constexpr std::array<SiatkaSekcji, 5> SIATKI = {{
    {"StringGridPR1", "dane_kierownictwo", 0, k1, l1},
    {"StringGridPR3", "dane_wydawnictwa", 13, k3, l3},
    {"StringGridPR4", "dane_czlonkostwo", 14, k4, l4},
    {"StringGridPR5", "dane_laboratoria", 49, k5, l5},
    {"StringGridPR6", "dane_aparatura", 50, k6, l6},
}};

// ---- pages in screen order ----------------------------------------------------------

using R = RodzajSekcji;
constexpr const char* DS = "dane_szczegolowe";

const std::array SEKCJE = {
    // id, section, page, sub-page control, sub-page, tab caption, table, kind, save, edit, discard, fields, grid
    SekcjaOpis{100, 1, "t0", "PageControl1", "t05", "Rok sprawozdawczy", DS, R::Rok, "bb0001", "bb0002", "bb0003", s100},
    SekcjaOpis{101, 1, "t0", "PageControl1", "t01", "Dane podstawowe", "dane_podstawowe", R::JedenWiersz, "bb001",
               "bb002", "bb003", s101},
    SekcjaOpis{102, 1, "t0", "PageControl1", "t02", "Dane adresowe", "dane_podstawowe", R::JedenWiersz, "bb011",
               "bb012", "bb013", s102},
    SekcjaOpis{103, 1, "t0", "PageControl1", "t03", "Dyscypliny naukowe", "dane_dyscypliny", R::Katalog, "bb021",
               "bb022", "bb023", s103},
    SekcjaOpis{104, 1, "t0", "PageControl1", "t04", "Polska Klasyfikacja Działalności", "dane_pkd", R::Katalog,
               "bb031", "bb032", "bb033", s104},
    SekcjaOpis{2, 2, "t1", nullptr, nullptr, nullptr, "dane_kierownictwo", R::Siatka, "bb21", "bb22", "bb23", s2,
               &SIATKI[0]},
    SekcjaOpis{3, 3, "t2", nullptr, nullptr, nullptr, DS, R::JedenWiersz, "bb31", "bb32", "bb33", s3},
    SekcjaOpis{4, 4, "t3", nullptr, nullptr, nullptr, DS, R::JedenWiersz, "bb41", "bb42", "bb43", s4},
    SekcjaOpis{5, 5, "t4", nullptr, nullptr, nullptr, DS, R::JedenWiersz, "bb51", "bb52", "bb53", s5},
    SekcjaOpis{6, 6, "t5", nullptr, nullptr, nullptr, DS, R::JedenWiersz, "bb61", "bb62", "bb63", s6},
    SekcjaOpis{7, 7, "t6", nullptr, nullptr, nullptr, DS, R::JedenWiersz, "bb71", "bb72", "bb73", s7},
    SekcjaOpis{0, 8, "t7", "PageControl2", "t81", "Wykazy publikacji", nullptr, R::Wykazy, nullptr, nullptr, nullptr,
               s81},
    SekcjaOpis{0, 8, "t7", "PageControl2", "t82", "Wykazy monografii", nullptr, R::Wykazy, nullptr, nullptr, nullptr,
               s82},
    SekcjaOpis{0, 8, "t7", "PageControl2", "t83", "Redaktorzy naczelni publikacji i monografii", nullptr, R::Wykazy,
               nullptr, nullptr, nullptr, s83},
    SekcjaOpis{8, 8, "t7", "PageControl2", "t84", "Liczba cytowań z afiliacją jednostki *", DS, R::JedenWiersz,
               "bb81", "bb82", "bb83", s8},
    SekcjaOpis{10, 9, "t8", nullptr, nullptr, nullptr, "dane_wydawnictwa", R::Siatka, "bb91", "BitBtn17", "bb93", s10,
               &SIATKI[1]},
    SekcjaOpis{11, 10, "t9", nullptr, nullptr, nullptr, "dane_czlonkostwo", R::Siatka, "bb101", "BitBtn20", "bb103",
               s11, &SIATKI[2]},
    SekcjaOpis{0, 11, "t10", nullptr, nullptr, nullptr, nullptr, R::Wykazy, nullptr, nullptr, nullptr, s_11},
    SekcjaOpis{0, 12, "t11", nullptr, nullptr, nullptr, nullptr, R::Wykazy, nullptr, nullptr, nullptr, s_12},
    SekcjaOpis{0, 13, "t12", nullptr, nullptr, nullptr, nullptr, R::Wykazy, nullptr, nullptr, nullptr, s_13},
    SekcjaOpis{0, 14, "t13", nullptr, nullptr, nullptr, nullptr, R::Wykazy, nullptr, nullptr, nullptr, s_14},
    SekcjaOpis{0, 15, "t14", "PageControl3", "t151", "Patenty", nullptr, R::Wykazy, nullptr, nullptr, nullptr, s_151},
    SekcjaOpis{0, 15, "t14", "PageControl3", "t152", "Prawa ochronne i autorskie", nullptr, R::Wykazy, nullptr,
               nullptr, nullptr, s_152},
    SekcjaOpis{0, 15, "t14", "PageControl3", "t153", "Wdrożenia, licencje, nowe produkty i technologie", nullptr,
               R::Wykazy, nullptr, nullptr, nullptr, s_153},
    SekcjaOpis{0, 15, "t14", "PageControl3", "t155", "Dokonania twórcze", nullptr, R::Wykazy, nullptr, nullptr,
               nullptr, s_155},
    SekcjaOpis{0, 16, "t15", nullptr, nullptr, nullptr, nullptr, R::Wykazy, nullptr, nullptr, nullptr, s_16},
    SekcjaOpis{18, 17, "t16", nullptr, nullptr, nullptr, DS, R::JedenWiersz, "bb171", "bb172", "bb173", s18},
    SekcjaOpis{19, 18, "t17", nullptr, nullptr, nullptr, DS, R::JedenWiersz, "bb181", "bb182", "bb183", s19},
    SekcjaOpis{20, 19, "t18", nullptr, nullptr, nullptr, DS, R::JedenWiersz, "bb191", "bb192", "bb193", s20},
    SekcjaOpis{21, 20, "t19", "PageControl4", "t201", "Laboratoria badawcze", "dane_laboratoria", R::Siatka, "bb2001",
               "bb2002", "bb2003", s21, &SIATKI[3]},
    SekcjaOpis{25, 20, "t19", "PageControl4", "t202", "Systemy jakości", DS, R::JedenWiersz, "bb2011", "bb2012",
               "bb2013", s25},
    SekcjaOpis{22, 21, "t20", nullptr, nullptr, nullptr, "dane_aparatura", R::Siatka, "bb211", "bb212", "bb213", s22,
               &SIATKI[4]},
    SekcjaOpis{23, 22, "t21", nullptr, nullptr, nullptr, DS, R::JedenWiersz, "bb221", "bb222", "bb223", s23},
    SekcjaOpis{24, 23, "t22", nullptr, nullptr, nullptr, DS, R::JedenWiersz, "bb231", "bb232", "bb233", s24},
    SekcjaOpis{26, 24, "t23", nullptr, nullptr, nullptr, DS, R::JedenWiersz, "bb241", "bb242", "bb243", s26},
};

constexpr std::array<WybieraczOpis, 2> WYBIERAKI = {{
    {103, "lv021", {"kod", "* dyscyplina"}, 40, 1, "lb022", "BitBtn3", "BitBtn4", "Edit2", "Dyscyplina", "BitBtn9",
     "Nie znaleziono dyscypliny zawierającej podany ciąg znaków"},
    {104, "lv031", {"* kod", "PKD"}, 40, 0, "lb032", "BitBtn1", "BitBtn2", "Edit1", "PKD:", "BitBtn8",
     "Nie znaleziono opisu działalności zawierającej podany ciąg znaków"},
}};

constexpr std::array<int, 23> KOLEJNOSC = {100, 101, 102, 103, 104, 2,  3,  4,  5,  6,  7, 8,
                                          10,  11,  18,  19,  20,  21, 25, 22, 23, 24, 26};

}  // namespace

std::span<const SekcjaOpis> sekcje() { return SEKCJE; }

const SekcjaOpis* sekcja(int identyfikator)
{
    if (identyfikator <= 0) return nullptr;
    for (const SekcjaOpis& s : SEKCJE)
        if (s.identyfikator == identyfikator) return &s;
    return nullptr;
}

const PoleSekcji* znajdzPole(const QString& nazwa, const SekcjaOpis** wSekcji)
{
    for (const SekcjaOpis& s : SEKCJE)
        for (const PoleSekcji& p : s.pola)
            if (p.pole && nazwa == QLatin1String(p.pole)) {
                if (wSekcji) *wSekcji = &s;
                return &p;
            }
    return nullptr;
}

std::span<const SiatkaSekcji> siatkiSekcji() { return SIATKI; }

std::span<const WybieraczOpis> wybieraki() { return WYBIERAKI; }

const SiatkaSekcji* siatka(const QString& nazwa)
{
    for (const SiatkaSekcji& s : SIATKI)
        if (nazwa == QLatin1String(s.nazwa)) return &s;
    return nullptr;
}

QStringList naglowkiSiatki(const SiatkaSekcji& s)
{
    QStringList w;
    for (const KolumnaSiatki& k : s.kolumny) w << QString::fromUtf8(k.naglowek);
    return w;
}

std::span<const int> kolejnoscWczytywania() { return KOLEJNOSC; }

int RodzajWykazu(int tag)
{
    struct Zakres {
        int od, doTagu, rodzaj;
    };
    static constexpr std::array<Zakres, 11> MAPA = {{
        {1, 1, 1},
        {2, 2, 2},
        {3, 14, 15},
        {17, 17, 27},
        {23, 23, 47},
        {24, 24, 48},
        {25, 28, 3},
        {29, 32, 8},
        {39, 39, 7},
        {40, 40, 12},
        {151, 163, 28},
    }};
    for (const Zakres& z : MAPA)
        if (tag >= z.od && tag <= z.doTagu) return z.rodzaj + (tag - z.od);
    if (tag >= 165 && tag <= 170) return 41 + (tag - 165);
    return -1;
}

std::span<const char* const> elementyListy(const QString& nazwa)
{
    const PoleSekcji* p = znajdzPole(nazwa);
    if (!p || p->edytor != Edytor::Combo) return {};
    return p->elementy;
}

QStringList elementyJakoTekst(std::span<const char* const> elementy)
{
    QStringList w;
    for (const char* e : elementy) w << QString::fromUtf8(e);
    return w;
}

QString poleSekcji3(int wiersz, int kolumna)
{
    return QStringLiteral("me3%1%2").arg(wiersz).arg(kolumna);
}

}  // namespace velmira
