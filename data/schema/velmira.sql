-- Survey database (dane/velmira.mdb). VARCHAR(n) marks a text column with an input limit;
-- TEXT is unbounded; INTEGER whole numbers; DOUBLE decimal numbers.
-- Multi-row tables carry no key: rows are read back in insertion order (rowid).

CREATE TABLE wersja (wersja VARCHAR(20));
INSERT INTO wersja VALUES ('1.0.0.0');

CREATE TABLE dane_podstawowe (
  id INTEGER,
  kod TEXT,
  nazwa VARCHAR(255),
  Akronim VARCHAR(50),
  Regon VARCHAR(14),
  DataZal VARCHAR(10),
  Rodzaj TEXT,
  Kategoria TEXT,
  Nadrzedna_nazwa VARCHAR(255),
  Nadrzedna_REGON VARCHAR(14),
  Nadzorujaca_nazwa VARCHAR(255),
  Kod_pocztowy VARCHAR(6),
  Miasto VARCHAR(60),
  Wojewodztwo TEXT,
  Ulica VARCHAR(100),
  Numer VARCHAR(20),
  Tel VARCHAR(50),
  Fax VARCHAR(50),
  Email VARCHAR(100)
);
INSERT INTO dane_podstawowe (id) VALUES (-1);

CREATE TABLE dane_szczegolowe (
  Rok_sprawozdawczy VARCHAR(4),
  Zatr_BR_prof_N INTEGER,
  Zatr_BR_prof_N_kobiet INTEGER,
  Zatr_BR_hab_N INTEGER,
  Zatr_BR_hab_N_kobiet INTEGER,
  Zatr_BR_dr_N INTEGER,
  Zatr_BR_dr_N_kobiet INTEGER,
  Zatr_BR_wyz_N INTEGER,
  Zatr_BR_wyz_N_kobiet INTEGER,
  Zatr_BR_inne_N INTEGER,
  Zatr_BR_inne_N_kobiet INTEGER,
  Zatr_BR_prof_etat DOUBLE,
  Zatr_BR_prof_etat_kobiet DOUBLE,
  Zatr_BR_prof_EPC DOUBLE,
  Zatr_BR_hab_etat DOUBLE,
  Zatr_BR_hab_etat_kobiet DOUBLE,
  Zatr_BR_hab_EPC DOUBLE,
  Zatr_BR_dr_etat DOUBLE,
  Zatr_BR_dr_etat_kobiet DOUBLE,
  Zatr_BR_dr_EPC DOUBLE,
  Zatr_BR_wyz_etat DOUBLE,
  Zatr_BR_wyz_etat_kobiet DOUBLE,
  Zatr_BR_wyz_EPC DOUBLE,
  Zatr_BR_sre_etat DOUBLE,
  Zatr_BR_sre_etat_kobiet DOUBLE,
  Zatr_BR_sre_EPC DOUBLE,
  Zatr_BR_inne_etat DOUBLE,
  Zatr_BR_inne_etat_kobiet DOUBLE,
  Zatr_BR_inne_EPC DOUBLE,
  Zatr_poza_BR INTEGER,
  Pow_teren_wlasny DOUBLE,
  Pow_teren_od_innych DOUBLE,
  Pow_teren_dla_innych DOUBLE,
  Pow_pom_wlasne DOUBLE,
  Pow_pom_wynaj_od DOUBLE,
  Pow_pom_wynaj_innym DOUBLE,
  Liczba_ksiazek INTEGER,
  Liczba_czasopism INTEGER,
  Liczba_czas_pren_kraj INTEGER,
  Liczba_czas_pren_zagr INTEGER,
  Liczba_uzysk_dr INTEGER,
  Liczba_uzysk_dr_kobiety INTEGER,
  Liczba_uzysk_hab INTEGER,
  Liczba_uzysk_hab_kobiety INTEGER,
  Liczba_uzysk_prof INTEGER,
  Liczba_uzysk_prof_kobiety INTEGER,
  Liczba_zreal_proj DOUBLE,
  Liczba_licencji_od_1mln DOUBLE,
  Liczba_licencji_500_1mln DOUBLE,
  Liczba_licencji_do_500 DOUBLE,
  Naklady_BR_z_amort DOUBLE,
  Naklady_biez_BR_ogolem DOUBLE,
  Naklady_biez_BR_b_podst DOUBLE,
  Naklady_biez_BR_b_stos DOUBLE,
  Naklady_biez_BR_p_rozw DOUBLE,
  Naklady_inw_ogolem DOUBLE,
  Naklady_inw_budynki DOUBLE,
  Naklady_inw_aparat DOUBLE,
  Zrodla_fin_inwest_ogolem DOUBLE,
  Zrodla_fin_inwest_wlasne DOUBLE,
  Zrodla_fin_inwest_budzet DOUBLE,
  Zrodla_fin_inwest_budzet_nauka DOUBLE,
  Zrodla_fin_inwest_inne DOUBLE,
  Przych_BR_ogolem DOUBLE,
  Przych_BR_sfn_ogolem DOUBLE,
  Przych_BR_sfn_dot_statut DOUBLE,
  Przych_BR_sfn_bad_wlas DOUBLE,
  Przych_BR_sfn_spub DOUBLE,
  Przych_BR_sfn_sieci DOUBLE,
  Przych_BR_budzet_inne DOUBLE,
  Przych_BR_um_sprzed_ogolem DOUBLE,
  Przych_BR_um_sprzed_zagr DOUBLE,
  Przych_BR_um_wyk_ogolem DOUBLE,
  Przych_BR_um_wyk_zagr DOUBLE,
  Przych_inne DOUBLE,
  Przych_inne_dzial_gosp DOUBLE,
  Sr_trw_brutto_srodkow DOUBLE,
  Sr_trw_brutto_aparat DOUBLE,
  Sr_trw_umoz_aparat DOUBLE,
  Najwazniejsze_osiagniecie TEXT,
  Liczba_syst_jakosci INTEGER,
  Opis_systemow_jakosci TEXT,
  Inne_informacje TEXT,
  Liczba_cytowan_lista_A INTEGER,
  Zrodlo_cytowan_lista_A TEXT,
  Wypelniajacy_nazwisko VARCHAR(60),
  Wypelniajacy_imie VARCHAR(40),
  Wypelniajacy_telefon VARCHAR(50),
  Wypelniajacy_fax VARCHAR(50),
  Wypelniajacy_email VARCHAR(100)
);

CREATE TABLE dane_dyscypliny (Dyscyplina TEXT);
CREATE TABLE dane_pkd (pkd TEXT, rok INTEGER);

CREATE TABLE dane_kierownictwo (
  Nazwisko VARCHAR(100), Stanowisko VARCHAR(100), Telefon VARCHAR(50), Email VARCHAR(100));
CREATE TABLE dane_wydawnictwa (
  Tytul VARCHAR(255), Jezyk VARCHAR(50), Naklad INTEGER, Typ TEXT);
CREATE TABLE dane_czlonkostwo (
  Nazwisko VARCHAR(100), Nazwa_organizacji VARCHAR(255), Data_wyboru VARCHAR(20), Rodzaj_organizacji TEXT);
CREATE TABLE dane_laboratoria (
  Nazwa VARCHAR(255), Profil TEXT, Jednostka_akredytujaca VARCHAR(255), Liczba_procedur INTEGER,
  Zakres_procedur TEXT);
CREATE TABLE dane_aparatura (
  Nazwa VARCHAR(255), Producent VARCHAR(255), Rok_produkcji INTEGER, Typ_urzadzenia VARCHAR(255),
  Typ_wyposazenia TEXT, Nazwa_lab_uzytkujacego VARCHAR(255), Dane_techniczne TEXT,
  Zastosowanie TEXT, Wartosc_brutto DOUBLE, Zrodlo_zakupu TEXT, Opis_innego_zrodla VARCHAR(255));

CREATE TABLE dane_wykaz_uprawnien (rodzaj TEXT, nazwa_stopnia TEXT, zakres TEXT);
CREATE TABLE dane_wykaz_publikacji (
  grupa INTEGER, Czasopismo VARCHAR(255), Tytul TEXT, Autorzy TEXT, Rok_tom_str TEXT,
  Czasopismo_Delvas TEXT, Liczba_punktow DOUBLE, lista TEXT);
CREATE TABLE dane_wykaz_redaktor_czasopism (
  nazwisko_imie VARCHAR(100), tytul_czasopisma TEXT, ISSN VARCHAR(20), grupa TEXT);
CREATE TABLE dane_wykaz_monografii (
  grupa INTEGER, Wydawca VARCHAR(255), Tytul TEXT, Tytul_rozdzialu TEXT, Autorzy TEXT,
  Miejsce_rok_tom_str TEXT, Liczba_punktow DOUBLE);
CREATE TABLE dane_wykaz_redaktor_monografii (
  nazwisko_imie VARCHAR(100), tytul TEXT, wydawnictwo VARCHAR(255), rok_wydania VARCHAR(10), jezyk TEXT);
CREATE TABLE dane_wykaz_kontraktow (
  rodzaj INTEGER, nazwa VARCHAR(255), symbol VARCHAR(50), numer_ewid VARCHAR(50));
CREATE TABLE dane_wykaz_sieci_nauk (nazwa_sieci VARCHAR(255), opis_sieci TEXT, wykaz_jednostek TEXT);
CREATE TABLE dane_wykaz_konsorcjow (nazwa VARCHAR(255), zakres_dzialania TEXT, wykaz_jednostek TEXT);
CREATE TABLE dane_wykaz_konferencji (rodzaj INTEGER, nazwa VARCHAR(255), tytul_referatu VARCHAR(255));
CREATE TABLE dane_wykaz_projektow (
  rodzaj INTEGER, symbol VARCHAR(50), tytul VARCHAR(255), data_rozpoczecia VARCHAR(10),
  data_zakonczenia VARCHAR(10), kierownik VARCHAR(100), naklady TEXT);
CREATE TABLE dane_wykaz_umow (
  rodzaj INTEGER, symbol VARCHAR(50), tytul VARCHAR(255), wartosc TEXT, zlecajacy VARCHAR(255),
  data_rozpoczecia VARCHAR(10), data_zakonczenia VARCHAR(10));
CREATE TABLE dane_wykaz_patentow (
  rodzaj INTEGER, numer VARCHAR(50), data VARCHAR(10), tytul TEXT, nazwiska_tworcow TEXT,
  uprawniony TEXT, dokument TEXT);
CREATE TABLE dane_wykaz_umowy_patenty (opis TEXT);
CREATE TABLE dane_wykaz_praw_ochronnych (
  rodzaj INTEGER, numer VARCHAR(50), data VARCHAR(10), tytul TEXT, nazwiska_tworcow TEXT, zglaszajacy TEXT);
CREATE TABLE dane_wykaz_procedur (rodzaj TEXT, data VARCHAR(10), opis TEXT, nazwiska_tworcow TEXT);
CREATE TABLE dane_wykaz_wdrozen (
  Tytul VARCHAR(255), Slowa_klucz VARCHAR(255), Przychody_jednostki DOUBLE, Opis_efektow TEXT,
  Jednostka_wdrazajaca VARCHAR(255), Forma_prawna VARCHAR(255), Wycena_wartosci VARCHAR(255),
  Przychody_wdrazajacego DOUBLE, Niewymierne_efekty TEXT);
CREATE TABLE dane_wykaz_produktow (
  rodzaj INTEGER, nazwa_opis TEXT, cetryfikujacy TEXT, numer VARCHAR(50), data VARCHAR(10), wdrazajacy TEXT);
CREATE TABLE dane_wykaz_technologii (nazwa_opis TEXT, numer VARCHAR(50), data VARCHAR(10), wdrazajacy TEXT);
CREATE TABLE dane_wykaz_wdrozen_chronionych (nazwa_opis TEXT, data VARCHAR(10), wdrazajacy TEXT);
CREATE TABLE dane_wykaz_licencji (nazwa_opis TEXT, data VARCHAR(10), licencjonobiorca TEXT, oplata DOUBLE);
CREATE TABLE dane_wykaz_dokonan (nazwa TEXT, data VARCHAR(10), opis TEXT, nazwiska_tworcow TEXT);
CREATE TABLE dane_wykaz_nagrod (rodzaj INTEGER, kraj_zagr TEXT, typ VARCHAR(100), przyznajacy VARCHAR(255));
