// The survey database and the journal list database as shipped: every table and column
// with its type and input limit, and the operations the program issues on them.
#include <QSqlQuery>
#include <QtTest>

#include "store/baza.h"
#include "store/tworzenie_bazy.h"
#include "testhome.h"

using namespace velmira;

namespace {
// I integer, N number, T text, L text with an input limit, M long text.
const QVector<QPair<QString, QString>> WYMAGANE = {
    {"dane_podstawowe", "id:I kod:T nazwa:L Akronim:L Regon:L DataZal:L Rodzaj:T Kategoria:T Nadrzedna_nazwa:L "
                        "Nadrzedna_REGON:L Nadzorujaca_nazwa:L Kod_pocztowy:L Miasto:L Wojewodztwo:T Ulica:L Numer:L "
                        "Tel:L Fax:L Email:L"},
    {"dane_dyscypliny", "Dyscyplina:T"},
    {"dane_pkd", "pkd:T rok:I"},
    {"dane_kierownictwo", "Nazwisko:L Stanowisko:L Telefon:L Email:L"},
    {"dane_wydawnictwa", "Tytul:L Jezyk:L Naklad:I Typ:T"},
    {"dane_czlonkostwo", "Nazwisko:L Nazwa_organizacji:L Data_wyboru:L Rodzaj_organizacji:T"},
    {"dane_laboratoria", "Nazwa:L Profil:T Jednostka_akredytujaca:L Liczba_procedur:I Zakres_procedur:T"},
    {"dane_aparatura", "Nazwa:L Producent:L Rok_produkcji:I Typ_urzadzenia:L Typ_wyposazenia:T "
                       "Nazwa_lab_uzytkujacego:L Dane_techniczne:T Zastosowanie:T Wartosc_brutto:N Zrodlo_zakupu:T "
                       "Opis_innego_zrodla:L"},
    {"dane_wykaz_uprawnien", "rodzaj:T nazwa_stopnia:T zakres:T"},
    {"dane_wykaz_publikacji", "grupa:I Czasopismo:L Tytul:T Autorzy:T Rok_tom_str:T Czasopismo_Delvas:T "
                              "Liczba_punktow:N lista:T"},
    {"dane_wykaz_redaktor_czasopism", "nazwisko_imie:L tytul_czasopisma:T ISSN:L grupa:T"},
    {"dane_wykaz_monografii", "grupa:I Wydawca:L Tytul:T Tytul_rozdzialu:T Autorzy:T Miejsce_rok_tom_str:T "
                              "Liczba_punktow:N"},
    {"dane_wykaz_redaktor_monografii", "nazwisko_imie:L tytul:T wydawnictwo:L rok_wydania:L jezyk:T"},
    {"dane_wykaz_kontraktow", "rodzaj:I nazwa:L symbol:L numer_ewid:L"},
    {"dane_wykaz_sieci_nauk", "nazwa_sieci:L opis_sieci:T wykaz_jednostek:T"},
    {"dane_wykaz_konsorcjow", "nazwa:L zakres_dzialania:T wykaz_jednostek:T"},
    {"dane_wykaz_konferencji", "rodzaj:I nazwa:L tytul_referatu:L"},
    {"dane_wykaz_projektow", "rodzaj:I symbol:L tytul:L data_rozpoczecia:L data_zakonczenia:L kierownik:L naklady:T"},
    {"dane_wykaz_umow", "rodzaj:I symbol:L tytul:L wartosc:T zlecajacy:L data_rozpoczecia:L data_zakonczenia:L"},
    {"dane_wykaz_patentow", "rodzaj:I numer:L data:L tytul:T nazwiska_tworcow:T uprawniony:T dokument:T"},
    {"dane_wykaz_umowy_patenty", "opis:T"},
    {"dane_wykaz_praw_ochronnych", "rodzaj:I numer:L data:L tytul:T nazwiska_tworcow:T zglaszajacy:T"},
    {"dane_wykaz_procedur", "rodzaj:T data:L opis:T nazwiska_tworcow:T"},
    {"dane_wykaz_wdrozen", "Tytul:L Slowa_klucz:L Przychody_jednostki:N Opis_efektow:T Jednostka_wdrazajaca:L "
                           "Forma_prawna:L Wycena_wartosci:L Przychody_wdrazajacego:N Niewymierne_efekty:T"},
    {"dane_wykaz_produktow", "rodzaj:I nazwa_opis:T cetryfikujacy:T numer:L data:L wdrazajacy:T"},
    {"dane_wykaz_technologii", "nazwa_opis:T numer:L data:L wdrazajacy:T"},
    {"dane_wykaz_wdrozen_chronionych", "nazwa_opis:T data:L wdrazajacy:T"},
    {"dane_wykaz_licencji", "nazwa_opis:T data:L licencjonobiorca:T oplata:N"},
    {"dane_wykaz_dokonan", "nazwa:T data:L opis:T nazwiska_tworcow:T"},
    {"dane_wykaz_nagrod", "rodzaj:I kraj_zagr:T typ:L przyznajacy:L"},
};

// The 84 merged columns of dane_szczegolowe, in their order.
const char* const KOLEJNOSC_LACZENIA =
    "Zatr_BR_prof_N Zatr_BR_prof_N_kobiet Zatr_BR_hab_N Zatr_BR_hab_N_kobiet Zatr_BR_dr_N Zatr_BR_dr_N_kobiet "
    "Zatr_BR_wyz_N Zatr_BR_wyz_N_kobiet Zatr_BR_inne_N Zatr_BR_inne_N_kobiet Zatr_BR_prof_etat "
    "Zatr_BR_prof_etat_kobiet Zatr_BR_prof_EPC Zatr_BR_hab_etat Zatr_BR_hab_etat_kobiet Zatr_BR_hab_EPC "
    "Zatr_BR_dr_etat Zatr_BR_dr_etat_kobiet Zatr_BR_dr_EPC Zatr_BR_wyz_etat Zatr_BR_wyz_etat_kobiet Zatr_BR_wyz_EPC "
    "Zatr_BR_sre_etat Zatr_BR_sre_etat_kobiet Zatr_BR_sre_EPC Zatr_BR_inne_etat Zatr_BR_inne_etat_kobiet "
    "Zatr_BR_inne_EPC Zatr_poza_BR Pow_teren_wlasny Pow_teren_od_innych Pow_teren_dla_innych Pow_pom_wlasne "
    "Pow_pom_wynaj_od Pow_pom_wynaj_innym Liczba_ksiazek Liczba_czasopism Liczba_czas_pren_kraj "
    "Liczba_czas_pren_zagr Liczba_uzysk_dr Liczba_uzysk_dr_kobiety Liczba_uzysk_hab Liczba_uzysk_hab_kobiety "
    "Liczba_uzysk_prof Liczba_uzysk_prof_kobiety Liczba_zreal_proj Liczba_licencji_od_1mln "
    "Liczba_licencji_500_1mln Liczba_licencji_do_500 Naklady_BR_z_amort Naklady_biez_BR_ogolem "
    "Naklady_biez_BR_b_podst Naklady_biez_BR_b_stos Naklady_biez_BR_p_rozw Naklady_inw_ogolem Naklady_inw_budynki "
    "Naklady_inw_aparat Zrodla_fin_inwest_ogolem Zrodla_fin_inwest_wlasne Zrodla_fin_inwest_budzet "
    "Zrodla_fin_inwest_budzet_nauka Zrodla_fin_inwest_inne Przych_BR_ogolem Przych_BR_sfn_ogolem "
    "Przych_BR_sfn_dot_statut Przych_BR_sfn_bad_wlas Przych_BR_sfn_spub Przych_BR_sfn_sieci Przych_BR_budzet_inne "
    "Przych_BR_um_sprzed_ogolem Przych_BR_um_sprzed_zagr Przych_BR_um_wyk_ogolem Przych_BR_um_wyk_zagr Przych_inne "
    "Przych_inne_dzial_gosp Sr_trw_brutto_srodkow Sr_trw_brutto_aparat Sr_trw_umoz_aparat Najwazniejsze_osiagniecie "
    "Liczba_syst_jakosci Opis_systemow_jakosci Inne_informacje Liczba_cytowan_lista_A Zrodlo_cytowan_lista_A";

char rodzajTypu(const KolumnaInfo& k)
{
    const QString t = k.typ.toUpper();
    if (t.startsWith(QLatin1String("INT"))) return 'I';
    if (t.startsWith(QLatin1String("DOUBLE")) || t.startsWith(QLatin1String("REAL"))) return 'N';
    if (k.limit > 0) return 'L';
    return 'T';
}
}  // namespace

// Opens the databases of a TestHome through Baza and checks their tables, the queries Baza offers,
// and how bad files are refused. Tests that insert rows or replace the journal list make a
// TestHome of their own, so their changes do not reach the others. The remaining tests that open
// both databases share m_home. Qt Test runs the slots in the order they are declared, which
// matters for the shared folder because wersjaIListaTabel drops a table there.
class TestSchemat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tabeleIKolumny_data();
    void tabeleIKolumny();
    void szczegoloweWKolejnosciLaczenia();
    void wersjaIListaTabel();
    void zapisDoPustejSzczegolowej();
    void nazwyKolumnBezWielkosciLiter();
    void liczbyLicencji();
    void liczbyLicencjiZTekstu();
    void konferencjeIPublikacje();
    void otwarcieZlegoPliku_data();
    void otwarcieZlegoPliku();
    void listaCzasopism();
    void wczytanieListyOdrzucaZlyPlik_data();
    void wczytanieListyOdrzucaZlyPlik();

private:
    // Lives as long as the test object, so whatever a test changes in these files is still changed
    // for the tests after it.
    test::TestHome m_home;
};

void TestSchemat::tabeleIKolumny_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("kolumny");
    for (const auto& p : WYMAGANE) QTest::newRow(qPrintable(p.first)) << p.first << p.second;
}

// Checks one table against its description. The check goes one way: each described column must
// exist with the right letter, while a column that the description leaves out is not reported.
void TestSchemat::tabeleIKolumny()
{
    QFETCH(QString, tabela);
    QFETCH(QString, kolumny);
    Baza b;
    QVERIFY(b.otworz(m_home.sciezkaBazy(), m_home.sciezkaListy()));
    const QVector<KolumnaInfo> jest = Baza::kolumny(b.ankieta(), tabela);
    QVERIFY2(!jest.isEmpty(), qPrintable(tabela));
    // Each item is a name and a letter around a colon: "nazwa:L" gives the name nazwa and the
    // letter L.
    for (const QString& opis : kolumny.split(QLatin1Char(' '))) {
        const QString nazwa = opis.section(QLatin1Char(':'), 0, 0);
        const char typ = opis.section(QLatin1Char(':'), 1, 1).at(0).toLatin1();
        // The names are compared with their case, although SQLite would find the column in either
        // case; a column renamed from Akronim to akronim fails here.
        auto it = std::find_if(jest.begin(), jest.end(), [&](const KolumnaInfo& k) { return k.nazwa == nazwa; });
        QVERIFY2(it != jest.end(), qPrintable(tabela + QLatin1Char('.') + nazwa));
        QCOMPARE(QString(QLatin1Char(rodzajTypu(*it))), QString(QLatin1Char(typ)));
        // The limit is asked for a second time through limitKolumny, which looks up a single
        // column by name and must also find one.
        if (typ == 'L') QVERIFY(Baza::limitKolumny(b.ankieta(), tabela, nazwa) > 0);
    }
}

// Finds the first merged column and compares the 84 names from there with the expected list. The
// six other columns may stand before or after that block.
void TestSchemat::szczegoloweWKolejnosciLaczenia()
{
    Baza b;
    QVERIFY(b.otworz(m_home.sciezkaBazy(), m_home.sciezkaListy()));
    const QVector<KolumnaInfo> k = Baza::kolumny(b.ankieta(), QStringLiteral("dane_szczegolowe"));
    QStringList nazwy;
    for (const KolumnaInfo& x : k) nazwy << x.nazwa;
    const QStringList oczekiwane = QString::fromLatin1(KOLEJNOSC_LACZENIA).split(QLatin1Char(' '));
    // Guards the list itself: it is joined from several literals, and a space lost between two of
    // them would fuse two names and leave 83.
    QCOMPARE(oczekiwane.size(), 84);
    // The merged columns follow each other in exactly this order.
    const int start = nazwy.indexOf(oczekiwane.first());
    QVERIFY(start >= 0);
    // mid() returns fewer names when the table ends early, so a cut-off block fails the comparison
    // too.
    QCOMPARE(nazwy.mid(start, 84), oczekiwane);
    for (const char* n : {"Rok_sprawozdawczy", "Wypelniajacy_nazwisko", "Wypelniajacy_imie", "Wypelniajacy_telefon",
                          "Wypelniajacy_fax", "Wypelniajacy_email"})
        QVERIFY2(nazwy.contains(QLatin1String(n)), n);
    QCOMPARE(Baza::limitKolumny(b.ankieta(), QStringLiteral("dane_szczegolowe"), QStringLiteral("Wypelniajacy_email")) > 0, true);
    // 84 merged columns and the 6 checked above make 90, so a new column in this table must be
    // added to one of the two lists.
    QCOMPARE(nazwy.size(), 90);
}

void TestSchemat::wersjaIListaTabel()
{
    Baza b;
    QVERIFY(b.otworz(m_home.sciezkaBazy(), m_home.sciezkaListy()));
    QVERIFY(b.wersjaAnkiety().count(QLatin1Char('.')) == 3);
    QVERIFY(b.wersjaListy().count(QLatin1Char('.')) == 3);
    const QStringList t = Baza::tabeleUzytkownika(b.ankieta());
    QVERIFY(t.contains(QStringLiteral("wersja")));
    QVERIFY(t.contains(QStringLiteral("dane_szczegolowe")));
    for (const auto& p : WYMAGANE) QVERIFY2(t.contains(p.first), qPrintable(p.first));
    // Names starting with sqlite_ are reserved for SQLite's own tables, which tabeleUzytkownika
    // must leave out.
    for (const QString& n : t) QVERIFY(!n.startsWith(QLatin1String("sqlite_")));

    // A database without `wersja`: the query fails and the caller substitutes.
    QSqlQuery q(b.ankieta());
    // This removes the table from the shared m_home for good. A test that needs the stored version
    // has to run before this one or use its own TestHome.
    QVERIFY(q.exec(QStringLiteral("drop table wersja")));
    QVERIFY(!Baza::wersja(b.ankieta()).has_value());
    // Baza::wersja reports the failure as an empty optional, and wersjaAnkiety is the caller that
    // turns it into 0.0.0.0.
    QCOMPARE(b.wersjaAnkiety(), QStringLiteral("0.0.0.0"));
}

void TestSchemat::zapisDoPustejSzczegolowej()
{
    test::TestHome home;
    Baza b;
    QVERIFY(b.otworz(home.sciezkaBazy(), home.sciezkaListy()));
    QSqlQuery q(b.ankieta());
    QVERIFY(q.exec(QStringLiteral("select count(*) from dane_szczegolowe")) && q.next());
    // A new survey has no row in this table, so an update would change nothing; the first values
    // have to come in by an insert.
    QCOMPARE(q.value(0).toInt(), 0);
    QVERIFY(q.exec(QStringLiteral("insert into dane_szczegolowe (Zatr_poza_BR) values (5)")));
    const Tabela t = Baza::czytajTabele(b.ankieta(), QStringLiteral("dane_szczegolowe"));
    QCOMPARE(t.wiersze.size(), 1);
    QCOMPARE(t.wiersze[0][t.indeks(QStringLiteral("Zatr_poza_BR"))].toInt(), 5);
    // The insert named one column, so the others are null. The null must survive reading, because
    // toInt() alone gives 0 both for a missing number and for a stored zero.
    QVERIFY(t.wiersze[0][t.indeks(QStringLiteral("Liczba_ksiazek"))].isNull());
    QCOMPARE(t.wiersze[0][t.indeks(QStringLiteral("Liczba_ksiazek"))].toInt(), 0);
}

// SQLite ignores the case of column names by itself, which the select shows. Tabela::indeks and
// Baza::limitKolumny do their own lookups and have to follow the same rule.
void TestSchemat::nazwyKolumnBezWielkosciLiter()
{
    test::TestHome home;
    Baza b;
    QVERIFY(b.otworz(home.sciezkaBazy(), home.sciezkaListy()));
    QSqlQuery q(b.ankieta());
    QVERIFY(q.exec(QStringLiteral("insert into dane_szczegolowe (Inne_informacje) values ('abc')")));
    QVERIFY(q.exec(QStringLiteral("select inne_informacje from dane_szczegolowe")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("abc"));
    const Tabela t = Baza::czytajTabele(b.ankieta(), QStringLiteral("dane_szczegolowe"));
    QVERIFY(t.indeks(QStringLiteral("inne_informacje")) >= 0);
    QVERIFY(Baza::limitKolumny(b.ankieta(), QStringLiteral("DANE_PODSTAWOWE"), QStringLiteral("NAZWA")) > 0);
}

// Places one fee on each side of both limits. 499999.99 falls in do500, 500000 and 1000000 both
// belong to od500do1mln, and 1000000.01 falls in od1mln, so the middle range includes both its
// ends.
void TestSchemat::liczbyLicencji()
{
    test::TestHome home;
    Baza b;
    QVERIFY(b.otworz(home.sciezkaBazy(), home.sciezkaListy()));
    QSqlQuery q(b.ankieta());
    for (double v : {499999.99, 500000.0, 1000000.0, 1000000.01}) {
        q.prepare(QStringLiteral("insert into dane_wykaz_licencji (oplata) values (?)"));
        q.addBindValue(v);
        QVERIFY(q.exec());
    }
    const LiczbyLicencji l = b.liczbyLicencji();
    QCOMPARE(l.do500, 1);
    QCOMPARE(l.od500do1mln, 2);
    QCOMPARE(l.od1mln, 1);
}

// Fees kept as text (merged or older files) are counted as the list shows them.
void TestSchemat::liczbyLicencjiZTekstu()
{
    test::TestHome home;
    Baza b;
    QVERIFY(b.otworz(home.sciezkaBazy(), home.sciezkaListy()));
    QSqlQuery q(b.ankieta());
    // Comma and point both work as the decimal sign, and spaces around the number are ignored. The
    // empty text and "brak" are counted nowhere: if they were read as 0, do500 would be 4 instead
    // of 2.
    for (const char* v : {"12,5", " 600000,50 ", "1000000,01", "499999.99", "", "brak"}) {
        // The column has a number type, so SQLite still converts text that reads as a number:
        // 499999.99 ends up as a real, while 12,5 with its comma stays text. The counting has to
        // handle both forms in one column.
        q.prepare(QStringLiteral("insert into dane_wykaz_licencji (oplata) values (cast(? as text))"));
        q.addBindValue(QString::fromUtf8(v));
        QVERIFY(q.exec());
    }
    const LiczbyLicencji l = b.liczbyLicencji();
    QCOMPARE(l.do500, 2);       // 12,5 and 499999.99
    QCOMPARE(l.od500do1mln, 1);  // 600000,50
    QCOMPARE(l.od1mln, 1);       // 1000000,01
}

void TestSchemat::konferencjeIPublikacje()
{
    test::TestHome home;
    Baza b;
    QVERIFY(b.otworz(home.sciezkaBazy(), home.sciezkaListy()));
    QSqlQuery q(b.ankieta());
    // Gamma has rodzaj 2 and must be left out. Beta is entered twice and before Alfa, so the
    // expected Alfa, Beta shows that repeated names are merged and the result is sorted.
    QVERIFY(q.exec(QStringLiteral("insert into dane_wykaz_konferencji (rodzaj, nazwa) values (1,'Beta'),(1,'Alfa'),"
                                  "(2,'Gamma'),(1,'Beta')")));
    QCOMPARE(b.nazwyKonferencjiMiedzynarodowych(), QStringList({QStringLiteral("Alfa"), QStringLiteral("Beta")}));
    QVERIFY(q.exec(QStringLiteral("insert into dane_wykaz_publikacji (grupa, Tytul) values (2,'z'),(1,'a'),(2,'b')")));
    const Tabela t = b.publikacjeGrupy(2);
    QCOMPARE(t.wiersze.size(), 2);
    const int kol = t.indeks(QStringLiteral("Tytul"));
    QCOMPARE(t.wiersze[0][kol].toString(), QStringLiteral("z"));  // stored order, not sorted
    QCOMPARE(t.wiersze[1][kol].toString(), QStringLiteral("b"));
}

void TestSchemat::otwarcieZlegoPliku_data()
{
    QTest::addColumn<QByteArray>("zawartosc");
    QTest::addColumn<bool>("istnieje");
    // SQLite by default creates a file that is missing, so the refusal has to come from
    // otworzAnkiete.
    QTest::newRow("brak pliku") << QByteArray() << false;
    QTest::newRow("tekst") << QByteArray("to nie jest baza danych") << true;
    // SQLite takes a file of zero bytes for a new, empty database and opens it without an error; a
    // successful open is therefore not enough to accept the file.
    QTest::newRow("pusty") << QByteArray() << true;
    // The length is given because the text holds a NUL: the 16 bytes of SQLite's file signature
    // and 21 bytes of garbage make 37. Without it the array would end after 15 bytes.
    QTest::newRow("uszkodzony naglowek sqlite") << QByteArray("SQLite format 3\0garbagegarbagegarbage", 37) << true;
}

void TestSchemat::otwarcieZlegoPliku()
{
    QFETCH(QByteArray, zawartosc);
    QFETCH(bool, istnieje);
    QTemporaryDir dir;
    const QString sciezka = dir.filePath(QStringLiteral("velmira.mdb"));
    if (istnieje) {
        QFile f(sciezka);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The QFile is closed when the block ends, so the content is on disk before Baza opens the
        // path.
        f.write(zawartosc);
    }
    Baza b;
    QString blad;
    QVERIFY(!b.otworzAnkiete(sciezka, &blad));
    // The message shows the path with the platform's own separators, so the expected path is
    // converted the same way.
    QVERIFY(blad.contains(QDir::toNativeSeparators(sciezka)));
    // A refused file must not leave a half-open survey behind.
    QVERIFY(!b.ankietaOtwarta());
}

void TestSchemat::listaCzasopism()
{
    Baza b;
    QVERIFY(b.otworz(m_home.sciezkaBazy(), m_home.sciezkaListy()));
    QSqlQuery q(b.lista());
    QVERIFY(q.exec(QStringLiteral("select count(*) from lista_ministerstwa")) && q.next());
    // The lower bound catches a list that was shipped empty or cut short, without fixing its exact
    // size.
    QVERIFY(q.value(0).toInt() > 20000);
    QVERIFY(q.exec(QStringLiteral("select czasopismo, punkty, rodzaj, skrot from lista_ministerstwa order by czasopismo")));
    QVERIFY(q.next());
    // The journal list is read only.
    QSqlQuery w(b.lista());
    QVERIFY(!w.exec(QStringLiteral("delete from lista_ministerstwa")));
}

// The column wiersz is how the error message must begin. Lines are counted from 1 with the header
// included, so a bad second journal is reported as "Wiersz 3".
void TestSchemat::wczytanieListyOdrzucaZlyPlik_data()
{
    QTest::addColumn<QString>("tresc");
    QTest::addColumn<QString>("wiersz");
    QTest::newRow("brak kolumny") << "czasopismo\tpunkty\trodzaj\nA\t1\t0\n" << "Wiersz 1";
    // The first journal is valid and the error comes after it, so a loader that wrote rows as it
    // read them would already have changed the list.
    QTest::newRow("punkty nie liczba") << "czasopismo\tpunkty\trodzaj\tskrot\nA\t10\t0\tA.\nB\tdużo\t1\t\n" << "Wiersz 3";
    QTest::newRow("rodzaj nie liczba") << "czasopismo\tpunkty\trodzaj\tskrot\nA\t10\tx\tA.\n" << "Wiersz 2";
    QTest::newRow("za malo pol") << "czasopismo\tpunkty\trodzaj\tskrot\nA\t10\n" << "Wiersz 2";
}

// Tries a bad file and then a good one on the same connection, so it also shows that a refused
// load does not block the next one.
void TestSchemat::wczytanieListyOdrzucaZlyPlik()
{
    QFETCH(QString, tresc);
    QFETCH(QString, wiersz);
    test::TestHome home;
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("lista.tsv"));
    QFile f(plik);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(tresc.toUtf8());
    f.close();
    {
        // The list is opened here by a connection of its own, since the one Baza gives is read
        // only and the loader has to write.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lista_test"));
        db.setDatabaseName(home.sciezkaListy());
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("select count(*) from lista_ministerstwa")) && q.next());
        const int przed = q.value(0).toInt();
        QString blad;
        QVERIFY(!wczytajListeCzasopism(db, plik, &blad));
        QVERIFY2(blad.startsWith(wiersz), qPrintable(blad));
        QVERIFY(q.exec(QStringLiteral("select count(*) from lista_ministerstwa")) && q.next());
        QCOMPARE(q.value(0).toInt(), przed);  // the old list is kept

        // A good file replaces the list.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The fifth column, issn, is not among the four required ones and must not make the file
        // fail. The second journal has a decimal comma in 15,5 and an empty skrot, and both are
        // accepted.
        f.write("czasopismo\tpunkty\trodzaj\tskrot\tissn\nAlfa\t20\t1\tAlf.\t1234-5678\nBeta\t15,5\t0\t\t\n");
        f.close();
        int ile = 0;
        QVERIFY2(wczytajListeCzasopism(db, plik, &blad, &ile), qPrintable(blad));
        // The header is not counted: three lines give two journals.
        QCOMPARE(ile, 2);
        // Rows in rowid order come in the order they were inserted, so Alfa, the first journal of
        // the file, is expected first.
        QVERIFY(q.exec(QStringLiteral("select czasopismo, punkty, rodzaj, skrot from lista_ministerstwa order by rowid")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Alfa"));
        QCOMPARE(q.value(2).toInt(), 1);
        db.close();
    }
    // The block above ends the life of q and db first; removeDatabase needs every query and handle
    // of the connection to be gone.
    QSqlDatabase::removeDatabase(QStringLiteral("lista_test"));
}

// The guiless main starts a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestSchemat)
#include "test_schemat.moc"
