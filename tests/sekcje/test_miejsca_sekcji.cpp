// Where every section field and grid cell is stored, and what the save and the load do to
// its value, written out field by field. Each page is saved with a distinct value in every
// field, the row is read back with plain SQL (`quote()` shows the stored type as well: 'text',
// 12, 12.5, NULL) and loaded again for display; the other direction puts padded values into
// the columns with SQL and compares what the load shows.
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include "store/baza.h"
#include "store/zapis_sekcji.h"
#include "testhome.h"

using namespace velmira;

namespace {

// Field -> column, typed text -> stored value (as SQL quote() writes it) -> shown text.
struct Pole {
    const char* pole;
    const char* kolumna;
    QString wpis;
    // Because quote() wraps text in apostrophes, '12' and 12 differ here, so a number stored as
    // text fails the comparison.
    QString zapisane;
    QString pokazane;
};

// One page of the form: the number handed to ZapiszSekcje and WczytajSekcje, the table its fields
// go to, and the fields themselves.
struct Strona {
    // Does not follow the digits in the field names: me221 belongs to id 25 and m251 to id 26.
    int id;
    const char* tabela;
    QVector<Pole> pola;
};

// The full map of single fields. The values within a page differ from each other, so two swapped
// columns show up as a mismatch. The list is built anew on each call, which lets the test tables
// carry a plain index instead of the structures.
QVector<Strona> strony()
{
    // Blanks are part of the expectations: e001 is stored with its outer blanks, while e003 and
    // e011 are trimmed before they are stored. Decimals go in with a full stop and come back with
    // a comma and two places, so 13,5 is stored as 13.5 and shown as 13,50.
    return {
        {100, "dane_szczegolowe", {{"c000", "Rok_sprawozdawczy", "2008", "'2008'", "2008"}}},
        {101,
         "dane_podstawowe",
         {
             {"e001", "nazwa", " Instytut Żółwi ", "' Instytut Żółwi '", " Instytut Żółwi "},
             {"e002", "Akronim", "IŻ ", "'IŻ '", "IŻ "},
             {"e003", "Regon", " 123456785 ", "'123456785'", "123456785"},
             {"e004", "DataZal", "01/02/1950 ", "'01/02/1950'", "01/02/1950"},
             {"c005", "Rodzaj", "jednostka badawczo-rozwojowa", "'jednostka badawczo-rozwojowa'",
              "jednostka badawczo-rozwojowa"},
             {"c006", "Kategoria", "M", "'M'", "M"},
             {"e007", "Nadrzedna_nazwa", " Uniwersytet Łódzki", "' Uniwersytet Łódzki'", " Uniwersytet Łódzki"},
             {"e008", "Nadrzedna_REGON", "\t000000001 ", "'000000001'", "000000001"},
             {"e009", "Nadzorujaca_nazwa", "Minister Nauki ", "'Minister Nauki '", "Minister Nauki "},
         }},
        {102,
         "dane_podstawowe",
         {
             {"e011", "Kod_pocztowy", " 90-001 ", "'90-001'", "90-001"},
             {"e012", "Miasto", "Łódź ", "'Łódź '", "Łódź "},
             {"c013", "Wojewodztwo", "łódzkie", "'łódzkie'", "łódzkie"},
             {"e014", "Ulica", " Piotrkowska", "' Piotrkowska'", " Piotrkowska"},
             {"e015", "Numer", " 12a ", "'12a'", "12a"},
             {"e016", "Tel", "42 111 11 11 ", "'42 111 11 11'", "42 111 11 11"},
             {"e017", "Fax", " 42 222 22 22", "'42 222 22 22'", "42 222 22 22"},
             {"e018", "Email", " biuro@iz.pl ", "'biuro@iz.pl'", "biuro@iz.pl"},
         }},
        {3,
         "dane_szczegolowe",
         {
             {"me311", "Zatr_BR_prof_N", "11", "11", "11"},
             {"me312", "Zatr_BR_prof_N_kobiet", "12", "12", "12"},
             {"me313", "Zatr_BR_prof_etat", "13,5", "13.5", "13,50"},
             {"me314", "Zatr_BR_prof_EPC", "14,25", "14.25", "14,25"},
             {"me321", "Zatr_BR_hab_N", "21", "21", "21"},
             {"me322", "Zatr_BR_hab_N_kobiet", "22", "22", "22"},
             {"me323", "Zatr_BR_hab_etat", "23,5", "23.5", "23,50"},
             {"me324", "Zatr_BR_hab_EPC", "24,25", "24.25", "24,25"},
             {"me331", "Zatr_BR_dr_N", "31", "31", "31"},
             {"me332", "Zatr_BR_dr_N_kobiet", "32", "32", "32"},
             {"me333", "Zatr_BR_dr_etat", "33,5", "33.5", "33,50"},
             {"me334", "Zatr_BR_dr_EPC", "34,25", "34.25", "34,25"},
             {"me341", "Zatr_BR_wyz_N", "41", "41", "41"},
             {"me342", "Zatr_BR_wyz_N_kobiet", "42", "42", "42"},
             {"me343", "Zatr_BR_wyz_etat", "43,5", "43.5", "43,50"},
             {"me344", "Zatr_BR_wyz_EPC", "44,25", "44.25", "44,25"},
             {"me351", "Zatr_BR_inne_N", "51", "51", "51"},
             {"me352", "Zatr_BR_inne_N_kobiet", "52", "52", "52"},
             {"me353", "Zatr_BR_inne_etat", "53,5", "53.5", "53,50"},
             {"me354", "Zatr_BR_inne_EPC", "54,25", "54.25", "54,25"},
         }},
        {4, "dane_szczegolowe", {{"me41", "Zatr_poza_BR", "41", "41", "41"}}},
        {5,
         "dane_szczegolowe",
         {
             {"me51", "Pow_teren_wlasny", "51,1", "51.1", "51,10"},
             {"me52", "Pow_teren_od_innych", "52,2", "52.2", "52,20"},
             {"me53", "Pow_teren_dla_innych", "53,3", "53.3", "53,30"},
             {"me54", "Pow_pom_wlasne", "54,4", "54.4", "54,40"},
             {"me55", "Pow_pom_wynaj_od", "55,5", "55.5", "55,50"},
             {"me56", "Pow_pom_wynaj_innym", "56,6", "56.6", "56,60"},
         }},
        {6,
         "dane_szczegolowe",
         {
             {"me61", "Liczba_ksiazek", "61", "61", "61"},
             {"me62", "Liczba_czasopism", "62", "62", "62"},
             {"me63", "Liczba_czas_pren_kraj", "63", "63", "63"},
             {"me64", "Liczba_czas_pren_zagr", "64", "64", "64"},
         }},
        {7,
         "dane_szczegolowe",
         {
             {"me711", "Liczba_uzysk_prof", "711", "711", "711"},
             {"me712", "Liczba_uzysk_prof_kobiety", "712", "712", "712"},
             {"me721", "Liczba_uzysk_hab", "721", "721", "721"},
             {"me722", "Liczba_uzysk_hab_kobiety", "722", "722", "722"},
             {"me731", "Liczba_uzysk_dr", "731", "731", "731"},
             {"me732", "Liczba_uzysk_dr_kobiety", "732", "732", "732"},
         }},
        {8,
         "dane_szczegolowe",
         {
             {"me86_1", "Liczba_cytowan_lista_A", "86", "86", "86"},
             {"e86_2", "Zrodlo_cytowan_lista_A", " Web of Science\n", "' Web of Science\n'", " Web of Science\n"},
         }},
        {18,
         "dane_szczegolowe",
         {
             {"me1801", "Naklady_BR_z_amort", "101,01", "101.01", "101,01"},
             {"me1802", "Naklady_biez_BR_ogolem", "102,02", "102.02", "102,02"},
             {"me1803", "Naklady_biez_BR_b_podst", "103,03", "103.03", "103,03"},
             {"me1804", "Naklady_biez_BR_b_stos", "104,04", "104.04", "104,04"},
             {"me1805", "Naklady_biez_BR_p_rozw", "105,05", "105.05", "105,05"},
             {"me1806", "Naklady_inw_ogolem", "106,06", "106.06", "106,06"},
             {"me1807", "Naklady_inw_aparat", "107,07", "107.07", "107,07"},
             {"me1808", "Naklady_inw_budynki", "108,08", "108.08", "108,08"},
             {"me1809", "Zrodla_fin_inwest_wlasne", "109,09", "109.09", "109,09"},
             {"me1810", "Zrodla_fin_inwest_budzet", "110,1", "110.1", "110,10"},
             {"me1811", "Zrodla_fin_inwest_budzet_nauka", "111,11", "111.11", "111,11"},
             {"me1812", "Zrodla_fin_inwest_inne", "112,12", "112.12", "112,12"},
             {"me1813", "Zrodla_fin_inwest_ogolem", "113,13", "113.13", "113,13"},
         }},
        {19,
         "dane_szczegolowe",
         {
             {"me1901", "Przych_BR_ogolem", "201,01", "201.01", "201,01"},
             {"me1902", "Przych_BR_sfn_ogolem", "202,02", "202.02", "202,02"},
             {"me1903", "Przych_BR_sfn_dot_statut", "203,03", "203.03", "203,03"},
             {"me1904", "Przych_BR_sfn_bad_wlas", "204,04", "204.04", "204,04"},
             {"me1905", "Przych_BR_sfn_spub", "205,05", "205.05", "205,05"},
             {"me1906", "Przych_BR_sfn_sieci", "206,06", "206.06", "206,06"},
             {"me1907", "Przych_BR_budzet_inne", "207,07", "207.07", "207,07"},
             {"me1908", "Przych_BR_um_sprzed_ogolem", "208,08", "208.08", "208,08"},
             {"me1909", "Przych_BR_um_sprzed_zagr", "209,09", "209.09", "209,09"},
             {"me1910", "Przych_BR_um_wyk_ogolem", "210,1", "210.1", "210,10"},
             {"me1911", "Przych_BR_um_wyk_zagr", "211,11", "211.11", "211,11"},
             {"me1912", "Przych_inne", "212,12", "212.12", "212,12"},
             {"me1913", "Przych_inne_dzial_gosp", "213,13", "213.13", "213,13"},
         }},
        {20,
         "dane_szczegolowe",
         {
             {"me2001", "Sr_trw_brutto_srodkow", "301,01", "301.01", "301,01"},
             {"me2002", "Sr_trw_brutto_aparat", "302,02", "302.02", "302,02"},
             {"me2003", "Sr_trw_umoz_aparat", "303,03", "303.03", "303,03"},
         }},
        {25,
         "dane_szczegolowe",
         {
             {"me221", "Liczba_syst_jakosci", "  3", "3", "3"},
             {"m222", "Opis_systemow_jakosci", " ISO 9001\n ", "' ISO 9001\n '", " ISO 9001\n "},
         }},
        {23, "dane_szczegolowe", {{"m231", "Najwazniejsze_osiagniecie", "  Odkrycie\n", "'Odkrycie'", "Odkrycie"}}},
        {24,
         "dane_szczegolowe",
         {
             {"e241", "Wypelniajacy_nazwisko", " Kowalska ", "'Kowalska'", "Kowalska"},
             {"e242", "Wypelniajacy_imie", " Anna", "'Anna'", "Anna"},
             {"e243", "Wypelniajacy_telefon", "42 333 ", "'42 333'", "42 333"},
             {"e244", "Wypelniajacy_fax", " 42 444 ", "'42 444'", "42 444"},
             {"e245", "Wypelniajacy_email", " anna@iz.pl", "'anna@iz.pl'", "anna@iz.pl"},
         }},
        {26, "dane_szczegolowe", {{"m251", "Inne_informacje", "\tInne\n", "'Inne'", "Inne"}}},
    };
}

// A grid section: its columns in grid order, one row typed -> stored -> shown.
struct Siatka {
    int id;
    const char* siatka;
    const char* tabela;
    // The position in this list is the grid column, and the three lists below must have the same
    // length, since the test walks them with one index.
    QStringList kolumny;
    QStringList wpis;
    QStringList zapisane;
    QStringList pokazane;
};

// One typed item per grid section. Trimming depends on the column and not just on its type: the
// Nazwisko of StringGridPR1 keeps its blanks, while the Stanowisko next to it and the text columns
// of StringGridPR5 and StringGridPR6 lose them on saving.
QVector<Siatka> siatki()
{
    return {
        {2,
         "StringGridPR1",
         "dane_kierownictwo",
         {"Nazwisko", "Stanowisko", "Telefon", "Email"},
         {" Nowak Jan ", " dyrektor ", " 42 100 ", " jan@iz.pl "},
         {"' Nowak Jan '", "'dyrektor'", "'42 100'", "'jan@iz.pl'"},
         {" Nowak Jan ", "dyrektor", "42 100", "jan@iz.pl"}},
        {10,
         "StringGridPR3",
         "dane_wydawnictwa",
         {"Tytul", "Jezyk", "Naklad", "Typ"},
         {" Zeszyty ", " polski ", "300", " zwarte "},
         {"' Zeszyty '", "'polski'", "300", "'zwarte'"},
         {" Zeszyty ", "polski", "300", "zwarte"}},
        {11,
         "StringGridPR4",
         "dane_czlonkostwo",
         {"Nazwisko", "Nazwa_organizacji", "Data_wyboru", "Rodzaj_organizacji"},
         {" Lis Ewa ", " Komitet ", " 1999 ", " inne "},
         {"' Lis Ewa '", "' Komitet '", "'1999'", "'inne'"},
         {" Lis Ewa ", " Komitet ", "1999", "inne"}},
        {21,
         "StringGridPR5",
         "dane_laboratoria",
         {"Nazwa", "Profil", "Jednostka_akredytujaca", "Liczba_procedur", "Zakres_procedur"},
         {" Lab A ", " chemia ", " PCA ", "7", " badania "},
         {"'Lab A'", "'chemia'", "'PCA'", "7", "'badania'"},
         {"Lab A", "chemia", "PCA", "7", "badania"}},
        {22,
         "StringGridPR6",
         "dane_aparatura",
         {"Nazwa", "Producent", "Rok_produkcji", "Typ_urzadzenia", "Typ_wyposazenia", "Nazwa_lab_uzytkujacego",
          "Dane_techniczne", "Zastosowanie", "Wartosc_brutto", "Zrodlo_zakupu", "Opis_innego_zrodla"},
         {" Mikroskop ", " Zeiss ", "2007", " SEM ", " urządzenie samodzielne ", " Lab B ", " 30 kV ", " badania ",
          "600000,5", " inne ", " darowizna "},
         {"'Mikroskop'", "'Zeiss'", "2007", "'SEM'", "'urządzenie samodzielne'", "'Lab B'", "'30 kV'", "'badania'",
          "600000.5", "'inne'", "'darowizna'"},
         {"Mikroskop", "Zeiss", "2007", "SEM", "urządzenie samodzielne", "Lab B", "30 kV", "badania", "600000,50",
          "inne", "darowizna"}},
    };
}

// Stored value -> shown text: padded values put into the columns with SQL, one per rule
// that differs from its neighbours.
struct Odczyt {
    int id;
    const char* pole;
    const char* tabela;
    const char* kolumna;
    // A QVariant, so that a row can bind text, a whole number, a decimal or, with an empty
    // QVariant(), NULL.
    QVariant zapisane;
    QString pokazane;
};

// Covers stored values that a save may not produce, such as padded text in a column the save
// trims: m231 is trimmed when saved, yet a stored " osiągnięcie " is shown with its blanks.
QVector<Odczyt> odczyty()
{
    // Lists are matched by differing rules: c005 ignores case and outer blanks, c013 ignores case
    // but shows nothing for a leading blank, and c006 turns unknown entries into an empty text.
    // NULL depends on the field too: 0 for me41, 0,00 for me51 and empty for me86_1. Large amounts
    // get no thousands separator, so 1234567.891 becomes 1234567,89.
    return {
        {101, "e001", "dane_podstawowe", "nazwa", " Wide ", " Wide "},
        {101, "e003", "dane_podstawowe", "Regon", " 123 ", "123"},
        {101, "c005", "dane_podstawowe", "Rodzaj", " JEDNOSTKA BADAWCZO-ROZWOJOWA ", "jednostka badawczo-rozwojowa"},
        {101, "c006", "dane_podstawowe", "Kategoria", "- wybierz kategorię - ", ""},
        {101, "c006", "dane_podstawowe", "Kategoria", "7", ""},
        {102, "c013", "dane_podstawowe", "Wojewodztwo", "Mazowieckie", "mazowieckie"},
        {102, "c013", "dane_podstawowe", "Wojewodztwo", " mazowieckie", ""},
        {102, "e012", "dane_podstawowe", "Miasto", " Łódź ", " Łódź "},
        {102, "e011", "dane_podstawowe", "Kod_pocztowy", " 90-001 ", "90-001"},
        {4, "me41", "dane_szczegolowe", "Zatr_poza_BR", QVariant(), "0"},
        {4, "me41", "dane_szczegolowe", "Zatr_poza_BR", -3, "-3"},
        {5, "me51", "dane_szczegolowe", "Pow_teren_wlasny", QVariant(), "0,00"},
        {5, "me51", "dane_szczegolowe", "Pow_teren_wlasny", -2.5, "-2,50"},
        {5, "me56", "dane_szczegolowe", "Pow_pom_wynaj_innym", 1234567.891, "1234567,89"},
        {8, "me86_1", "dane_szczegolowe", "Liczba_cytowan_lista_A", QVariant(), ""},
        {8, "e86_2", "dane_szczegolowe", "Zrodlo_cytowan_lista_A", " źródło ", " źródło "},
        {25, "me221", "dane_szczegolowe", "Liczba_syst_jakosci", QVariant(), "0"},
        {25, "m222", "dane_szczegolowe", "Opis_systemow_jakosci", " opis ", " opis "},
        {23, "m231", "dane_szczegolowe", "Najwazniejsze_osiagniecie", " osiągnięcie ", " osiągnięcie "},
        {24, "e241", "dane_szczegolowe", "Wypelniajacy_nazwisko", " Nowak ", " Nowak "},
        {24, "e242", "dane_szczegolowe", "Wypelniajacy_imie", " Jan ", " Jan "},
        {24, "e243", "dane_szczegolowe", "Wypelniajacy_telefon", " 42 ", "42"},
        {24, "e245", "dane_szczegolowe", "Wypelniajacy_email", " a@b.pl ", "a@b.pl"},
        {26, "m251", "dane_szczegolowe", "Inne_informacje", " inne ", " inne "},
        {19, "me1913", "dane_szczegolowe", "Przych_inne_dzial_gosp", 0.1, "0,10"},
        {20, "me2003", "dane_szczegolowe", "Sr_trw_umoz_aparat", QVariant(), "0,00"},
    };
}

// Grid cells from padded stored values: wide keeps blanks, narrow trims, plain keeps them,
// numbers are formatted.
struct OdczytSiatki {
    // Section number for WczytajSekcje; the table itself is named inside the insert statement.
    int id;
    const char* siatka;
    const char* wstaw;      // insert statement of one row
    QStringList pokazane;   // grid row 1
};

// The loading side of the grids, tested apart from saving. StringGridPR5 shows the blanks that its
// save would have removed, and in StringGridPR6 the fifth column is the one text cell that is
// trimmed.
QVector<OdczytSiatki> odczytySiatek()
{
    // The statements name no columns, so the values must match the number and order of the columns
    // in the table. A NULL in a whole-number column is shown as 0, and 500000 in an amount column
    // as 500000,00.
    return {
        {2, "StringGridPR1", "insert into dane_kierownictwo values (' N ', ' S ', ' T ', ' E ')", {" N ", "S", "T", "E"}},
        {10, "StringGridPR3", "insert into dane_wydawnictwa values (' T ', ' J ', NULL, ' Y ')", {" T ", "J", "0", "Y"}},
        {11, "StringGridPR4", "insert into dane_czlonkostwo values (' N ', ' O ', ' 2000 ', ' R ')",
         {" N ", " O ", "2000", "R"}},
        {21, "StringGridPR5", "insert into dane_laboratoria values (' N ', ' P ', ' J ', 12, ' Z ')",
         {" N ", " P ", " J ", "12", " Z "}},
        {22, "StringGridPR6",
         "insert into dane_aparatura values (' N ', ' P ', NULL, ' T ', ' W ', ' L ', ' D ', ' Z ', 500000, ' S ', ' O ')",
         {" N ", " P ", "0", " T ", "W", " L ", " D ", " Z ", "500000,00", " S ", " O "}},
    };
}

}  // namespace

// Saves through ZapiszSekcje, inspects the tables with its own SQL, and loads through
// WczytajSekcje. Since the stored value is checked between the two, a save and a load that share
// the same mistake cannot cancel each other out. Qt Test calls init() and cleanup() around each
// data row, so each row starts with a fresh database.
class TestMiejscaSekcji : public QObject {
    Q_OBJECT

    test::TestHome* m_home = nullptr;
    // Owned by the test: created in init() and deleted in cleanup(), so it is valid just between
    // the two.
    Baza* m_baza = nullptr;
    KontekstAplikacji m_k;

    // Gives the helpers the connection that m_baza has opened, so their SQL sees the same database
    // as the saves and loads.
    QSqlDatabase db() const { return m_baza->ankieta(); }
    // Returns one stored cell as SQL text. Rows are counted from 0 in rowid order, which puts the
    // earliest insert first as long as nothing is deleted.
    QString cytat(const QString& tabela, const QString& kolumna, int wiersz = 0)
    {
        // Both names go into the statement text because SQL cannot bind identifiers. SQLite may
        // take an unknown name in double quotes as a string, so a mistyped column can come back as
        // its own quoted name and not as an error; the comparison with the expected value then
        // fails.
        QSqlQuery q(db());
        if (!q.exec(QStringLiteral("select quote(\"%1\") from %2 order by rowid limit 1 offset %3")
                        .arg(kolumna, tabela)
                        .arg(wiersz)) ||
            !q.next())
            return QStringLiteral("<brak wiersza>");
        return q.value(0).toString();
    }
    // Returns -1 when the query fails, which keeps a missing table apart from an empty one with 0
    // rows.
    int wierszy(const QString& tabela)
    {
        QSqlQuery q(db());
        return q.exec(QStringLiteral("select count(*) from ") + tabela) && q.next() ? q.value(0).toInt() : -1;
    }

private Q_SLOTS:
    void init()
    {
        // The test home comes first because it supplies the path of the database opened below.
        m_home = new test::TestHome;
        QVERIFY(m_home->ok());
        m_baza = new Baza;
        QVERIFY(m_baza->otworzAnkiete(m_home->sciezkaBazy()));
        // Qt Test uses one object for all the tests, so the context has to be reset here or flags
        // set by one row would leak into the next.
        m_k = KontekstAplikacji();
    }
    void cleanup()
    {
        // The reverse order of init(): the database goes before the home that holds its file.
        delete m_baza;
        // Cleared so that a later init() which stops early leaves null here, which delete accepts,
        // and not a pointer to a freed object.
        m_baza = nullptr;
        delete m_home;
        m_home = nullptr;
    }

    void strona_data()
    {
        QTest::addColumn<int>("indeks");
        const auto s = strony();
        // The row name shows the section id in the test output, while the cell itself is the
        // position in strony().
        for (int i = 0; i < s.size(); ++i) QTest::addRow("id %d", s[i].id) << i;
    }
    // Takes one page through the whole circle: typed text is saved, the columns are compared with
    // plain SQL, and the page is loaded into a new object and compared with the shown text.
    void strona()
    {
        QFETCH(int, indeks);
        const Strona s = strony()[indeks];
        DaneSekcji d;
        for (const Pole& p : s.pola) d.pola[QLatin1String(p.pole)] = p.wpis;
        // Set beforehand so that the check after the save proves something: a successful save has
        // to turn the flag off.
        m_k.dane_zapisane = true;
        const WynikZapisu z = ZapiszSekcje(*m_baza, s.id, d, m_k);
        QVERIFY2(z.zapisano, qPrintable(z.blad));
        QVERIFY(!m_k.dane_zapisane);
        // A page is a set of columns in a single row, so saving it must leave exactly one row in
        // the table.
        QCOMPARE(wierszy(QLatin1String(s.tabela)), 1);
        for (const Pole& p : s.pola)
            QVERIFY2(cytat(QLatin1String(s.tabela), QLatin1String(p.kolumna)) == p.zapisane,
                     qPrintable(QStringLiteral("%1 -> %2: %3, expected %4")
                                    .arg(QLatin1String(p.pole), QLatin1String(p.kolumna),
                                         cytat(QLatin1String(s.tabela), QLatin1String(p.kolumna)), p.zapisane)));

        // A separate object, so the texts compared below come from the load and cannot be left
        // over from the typed input.
        DaneSekcji l;
        QString blad;
        QVERIFY2(WczytajSekcje(*m_baza, s.id, &l, m_k, &blad), qPrintable(blad));
        for (const Pole& p : s.pola)
            QVERIFY2(l.pole(QLatin1String(p.pole)) == p.pokazane,
                     qPrintable(QStringLiteral("%1 shows \"%2\", expected \"%3\"")
                                    .arg(QLatin1String(p.pole), l.pole(QLatin1String(p.pole)), p.pokazane)));
        // The me36 fields are absent from the list of columns above: the load works them out from
        // the five rows.
        if (s.id == 3) {
            // The "Ogółem" row: 11+21+31+41+51, 12+22+..+52, 13,5+..+53,5, 14,25+..+54,25.
            QCOMPARE(l.pole("me361"), QStringLiteral("155"));
            QCOMPARE(l.pole("me362"), QStringLiteral("160"));
            QCOMPARE(l.pole("me363"), QStringLiteral("167,50"));
            QCOMPARE(l.pole("me364"), QStringLiteral("171,25"));
        }
    }

    // Two pages share dane_podstawowe and twelve share dane_szczegolowe: each save leaves the
    // columns of the others as they were.
    void stronyNieRuszajaCudzychKolumn()
    {
        // All the pages go into one database here, unlike in strona(), where each page has its
        // own.
        const auto wszystkie = strony();
        for (const Strona& s : wszystkie) {
            DaneSekcji d;
            for (const Pole& p : s.pola) d.pola[QLatin1String(p.pole)] = p.wpis;
            QVERIFY2(ZapiszSekcje(*m_baza, s.id, d, m_k).zapisano, qPrintable(QString::number(s.id)));
        }
        // Starts after the last save on purpose. Reading within the first loop would miss a later
        // page that overwrites the columns of an earlier one.
        for (const Strona& s : wszystkie)
            for (const Pole& p : s.pola)
                QVERIFY2(cytat(QLatin1String(s.tabela), QLatin1String(p.kolumna)) == p.zapisane, p.pole);
        // Pages that share a table must also share its row. If each save inserted a new one, the
        // count would grow with the number of pages.
        QCOMPARE(wierszy("dane_podstawowe"), 1);
        QCOMPARE(wierszy("dane_szczegolowe"), 1);
        // The saves of both pages leave the id of the row at -1, and the missing apostrophes show
        // that it is a number.
        QCOMPARE(cytat("dane_podstawowe", "id"), QStringLiteral("-1"));
    }

    // Input limits set by the loads: main window fields and the detail fields of the grid
    // sections, with the declared length of their column; unbounded and number fields have none.
    void limity()
    {
        // Nothing has been saved in this test, so the limits have to appear without any typed
        // data. They match the formats too: 10 characters for 01/02/1950 in e004 and 6 for 90-001
        // in e011.
        DaneSekcji d;
        QString blad;
        QVERIFY2(WczytajWszystkieDane(*m_baza, &d, m_k, &blad), qPrintable(blad));
        // Names are compared with their case, so Edit14 and edit14 would be different entries.
        const QStringList oczekiwane = {
            "e001=255", "e002=50",    "e003=14",  "e004=10",    "e007=255",  "e008=14",   "e009=255",
            "e011=6",   "e012=60",    "e014=100", "e015=20",    "e016=50",   "e017=50",   "e018=100",
            "e241=60",  "e242=40",    "e243=50",  "e244=50",    "e245=100",  "e01=100",   "e02=100",
            "e03=50",   "e04=100",    "edit13=255", "Edit14=50", "edit15=100", "edit16=255", "Edit11=20",
            "edit22=255", "edit1=255", "edit23=255", "edit20=255", "edit25=255", "edit6=255", "memo5=255",
        };
        // Each limit is turned into "name=length" and both lists are sorted, which makes the order
        // of the map irrelevant. Comparing whole lists also reports a field that has gained a
        // limit, not just one that has lost it.
        QStringList wynik;
        for (auto it = d.limity.cbegin(); it != d.limity.cend(); ++it)
            wynik << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
        wynik.sort();
        QStringList o = oczekiwane;
        o.sort();
        QCOMPARE(wynik, o);
    }

    void siatka_data()
    {
        QTest::addColumn<int>("indeks");
        const auto s = siatki();
        // The rows are named after the grid, while the cell is the index into siatki().
        for (int i = 0; i < s.size(); ++i) QTest::addRow("%s", s[i].siatka) << i;
    }
    // Saves two items and checks the first in full. The second is there to show that the number
    // and the order of the rows survive the save.
    void siatka()
    {
        QFETCH(int, indeks);
        const Siatka g = siatki()[indeks];
        // Row 1 typed, row 2 a second item whose cells hold "2": saved in grid order.
        QStringList drugi;
        // The text "2" is valid in text, whole-number and amount columns alike, so one filler
        // serves all the grids.
        for (int c = 0; c < g.kolumny.size(); ++c) drugi << QStringLiteral("2");
        DaneSekcji d;
        QStringList naglowki;
        // Row 0 of a grid holds the headings and is not saved: three grid rows give two table
        // rows.
        for (int c = 0; c < g.kolumny.size(); ++c) naglowki << QStringLiteral("k%1").arg(c);
        d.siatki[QLatin1String(g.siatka)] = {naglowki, g.wpis, drugi};
        const WynikZapisu z = ZapiszSekcje(*m_baza, g.id, d, m_k);
        QVERIFY2(z.zapisano, qPrintable(z.blad));
        QCOMPARE(wierszy(QLatin1String(g.tabela)), 2);
        // Reads table row 0, the typed item, because the rows are written in grid order and
        // cytat() sorts by rowid.
        for (int c = 0; c < g.kolumny.size(); ++c)
            QVERIFY2(cytat(QLatin1String(g.tabela), g.kolumny[c]) == g.zapisane[c],
                     qPrintable(QStringLiteral("column %1 -> %2: %3, expected %4")
                                    .arg(c)
                                    .arg(g.kolumny[c], cytat(QLatin1String(g.tabela), g.kolumny[c]), g.zapisane[c])));
        DaneSekcji l;
        QVERIFY(WczytajSekcje(*m_baza, g.id, &l, m_k));
        const QVector<QStringList> w = l.siatki.value(QLatin1String(g.siatka));
        // The load puts the heading row back, so the two stored items are rows 1 and 2.
        QCOMPARE(w.size(), 3);
        // "2" sorts before every typed text of column 0, which starts with a blank or a letter.
        const int typed = w[1][0] == QStringLiteral("2") ? 2 : 1;
        // The loaded order need not be the saved one. If the filler stands in row 1, the typed
        // item is in row 2, otherwise it is in row 1.
        QCOMPARE(w[typed], g.pokazane);
    }

    void odczyt_data()
    {
        QTest::addColumn<int>("indeks");
        const auto o = odczyty();
        // The stored value is part of the row name because some fields occur more than once, such
        // as c006 with two different texts. A null value is written as NULL so that it stays
        // visible.
        for (int i = 0; i < o.size(); ++i)
            QTest::addRow("%s %s", o[i].pole, qPrintable(o[i].zapisane.isNull() ? "NULL" : o[i].zapisane.toString()))
                << i;
    }
    // Puts a value into the column without the help of ZapiszSekcje, so the result depends on the
    // load alone.
    void odczyt()
    {
        QFETCH(int, indeks);
        const Odczyt o = odczyty()[indeks];
        QSqlQuery q(db());
        // A fresh database already has its row in dane_podstawowe, so that row is updated.
        // dane_szczegolowe starts empty and needs an insert. An update that matches no row would
        // still succeed, and the mistake would show up later in the comparison.
        if (QLatin1String(o.tabela) == QLatin1String("dane_podstawowe")) {
            QVERIFY(q.prepare(QStringLiteral("update dane_podstawowe set \"%1\" = ?").arg(QLatin1String(o.kolumna))));
        } else {
            QVERIFY(q.prepare(QStringLiteral("insert into %1 (\"%2\") values (?)")
                                  .arg(QLatin1String(o.tabela), QLatin1String(o.kolumna))));
        }
        // Binding keeps the type of the value: -3 arrives as a number and an empty QVariant as
        // NULL, which text pasted into the statement would not ensure.
        q.addBindValue(o.zapisane);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        DaneSekcji l;
        QVERIFY(WczytajSekcje(*m_baza, o.id, &l, m_k));
        // Presence is checked apart from the value because some rows, such as those of c006,
        // expect an empty text.
        QVERIFY2(l.pola.contains(QLatin1String(o.pole)), o.pole);
        QCOMPARE(l.pole(QLatin1String(o.pole)), o.pokazane);
    }

    void odczytSiatki_data()
    {
        QTest::addColumn<int>("indeks");
        const auto o = odczytySiatek();
        // The rows carry the grid name, which occurs once in the list.
        for (int i = 0; i < o.size(); ++i) QTest::addRow("%s", o[i].siatka) << i;
    }
    void odczytSiatki()
    {
        QFETCH(int, indeks);
        const OdczytSiatki o = odczytySiatek()[indeks];
        QSqlQuery q(db());
        // Writes the row directly, so the blanks reach the table even in columns where a save
        // would trim them.
        QVERIFY2(q.exec(QLatin1String(o.wstaw)), qPrintable(q.lastError().text()));
        DaneSekcji l;
        QVERIFY(WczytajSekcje(*m_baza, o.id, &l, m_k));
        const QVector<QStringList> w = l.siatki.value(QLatin1String(o.siatka));
        // The heading row plus the one inserted item, which is therefore row 1.
        QCOMPARE(w.size(), 2);
        QCOMPARE(w[1], o.pokazane);
    }

    // Typed text -> stored value for the rules whose edge values differ: the whole-number
    // rule of section 3 against "whole number or 0" (me221) and the number text of sections 4-7.
    void regulyLiczb_data()
    {
        // The id, the field and the column all stand in the row, since each row leads to a section
        // of its own choice. The last column stays empty for refused values, where nothing is
        // stored to compare with.
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("pole");
        QTest::addColumn<QString>("kolumna");
        QTest::addColumn<QString>("wpis");
        QTest::addColumn<bool>("zapisano");
        QTest::addColumn<QString>("zapisane");
        // Saving is more lenient here than the check of the single field: KontrolaPola refuses
        // letters in me221, while ZapiszSekcje stores 0 for them.
        QTest::newRow("me221 letters -> 0") << 25 << "me221" << "Liczba_syst_jakosci" << "abc" << true << "0";
        QTest::newRow("me221 empty -> 0") << 25 << "me221" << "Liczba_syst_jakosci" << "" << true << "0";
        QTest::newRow("me221 leading blanks") << 25 << "me221" << "Liczba_syst_jakosci" << "   12" << true << "12";
        // An empty me41 is kept as NULL and not as 0, although the load later shows 0 for it.
        // Empty me221 above is stored as a real 0.
        QTest::newRow("me41 empty -> NULL") << 4 << "me41" << "Zatr_poza_BR" << "" << true << "NULL";
        QTest::newRow("me41 letters refused") << 4 << "me41" << "Zatr_poza_BR" << "dużo" << false << "";
        QTest::newRow("me61 empty -> NULL") << 6 << "me61" << "Liczba_ksiazek" << "" << true << "NULL";
        QTest::newRow("me51 comma") << 5 << "me51" << "Pow_teren_wlasny" << "12,5" << true << "12.5";
        // The full stop is refused in typed text, although the stored number is written with one:
        // 12,5 in the row above becomes 12.5.
        QTest::newRow("me51 full stop refused") << 5 << "me51" << "Pow_teren_wlasny" << "12.5" << false << "";
        QTest::newRow("me2001 negative") << 20 << "me2001" << "Sr_trw_brutto_srodkow" << "-3,25" << true << "-3.25";
        QTest::newRow("me86_1 empty -> NULL") << 8 << "me86_1" << "Liczba_cytowan_lista_A" << "" << true << "NULL";
    }
    void regulyLiczb()
    {
        QFETCH(int, id);
        QFETCH(QString, pole);
        QFETCH(QString, kolumna);
        QFETCH(QString, wpis);
        QFETCH(bool, zapisano);
        QFETCH(QString, zapisane);
        DaneSekcji d;
        // The other fields of the section are left out. The accepted rows show that their absence
        // does not stop the save.
        d.pola[pole] = wpis;
        const WynikZapisu z = ZapiszSekcje(*m_baza, id, d, m_k);
        QCOMPARE(z.zapisano, zapisano);
        // An accepted value is compared in the column, where NULL and 0 stay distinct.
        if (zapisano) {
            QCOMPARE(cytat("dane_szczegolowe", kolumna), zapisane);
        } else {
            // A refusal must name the field at fault and leave the table without a row, so nothing
            // is half saved.
            QCOMPARE(z.poleBledu, pole);
            QCOMPARE(wierszy("dane_szczegolowe"), 0);
        }
    }
};

// Starts the tests without a graphical interface, as databases and plain data objects are all they
// touch. The moc file included below provides the code that Q_OBJECT requires.
QTEST_GUILESS_MAIN(TestMiejscaSekcji)
#include "test_miejsca_sekcji.moc"
