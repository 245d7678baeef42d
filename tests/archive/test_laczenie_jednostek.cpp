// Merging a sub-unit into the unit, entry by entry of the selection: two units with a row in
// every list table and a value in every merged field, one entry ticked at a time. The
// entry's lists gain the sub-unit's row after the unit's own, its figures are added up, its
// texts become the unit's text followed by the sub-unit's, and nothing else changes.
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include "archive/laczenie.h"
#include "archive/pliki_danych.h"
#include "shell/komunikaty.h"
#include "shell/kontekst.h"
#include "store/baza.h"
#include "testhome.h"

using namespace velmira;

namespace {

// Every list table with the column that tells the two units' rows apart.
const QVector<QPair<const char*, const char*>> WYKAZY = {
    {"dane_dyscypliny", "Dyscyplina"},
    {"dane_pkd", "pkd"},
    {"dane_kierownictwo", "Nazwisko"},
    {"dane_wykaz_uprawnien", "nazwa_stopnia"},
    {"dane_wykaz_publikacji", "Tytul"},
    {"dane_wykaz_redaktor_czasopism", "nazwisko_imie"},
    {"dane_wykaz_monografii", "Tytul"},
    {"dane_wykaz_redaktor_monografii", "nazwisko_imie"},
    {"dane_wydawnictwa", "Tytul"},
    {"dane_czlonkostwo", "Nazwisko"},
    {"dane_wykaz_kontraktow", "nazwa"},
    {"dane_wykaz_sieci_nauk", "nazwa_sieci"},
    {"dane_wykaz_konsorcjow", "nazwa"},
    {"dane_wykaz_konferencji", "nazwa"},
    {"dane_wykaz_projektow", "tytul"},
    {"dane_wykaz_umow", "tytul"},
    {"dane_wykaz_patentow", "tytul"},
    {"dane_wykaz_umowy_patenty", "opis"},
    {"dane_wykaz_praw_ochronnych", "tytul"},
    {"dane_wykaz_procedur", "opis"},
    {"dane_wykaz_wdrozen", "Tytul"},
    {"dane_wykaz_produktow", "nazwa_opis"},
    {"dane_wykaz_technologii", "nazwa_opis"},
    {"dane_wykaz_wdrozen_chronionych", "nazwa_opis"},
    {"dane_wykaz_licencji", "nazwa_opis"},
    {"dane_wykaz_dokonan", "nazwa"},
    {"dane_wykaz_nagrod", "typ"},
    {"dane_laboratoria", "Nazwa"},
    {"dane_aparatura", "Nazwa"},
};

// Text columns of dane_szczegolowe that a merge may append to.
const QStringList TEKSTY = {"Zrodlo_cytowan_lista_A", "Opis_systemow_jakosci", "Najwazniejsze_osiagniecie",
                            "Inne_informacje"};

// Numeric columns of dane_szczegolowe; each unit holds the same figure in all of them.
const QStringList LICZBY = {
    "Zatr_BR_prof_N", "Zatr_BR_prof_N_kobiet", "Zatr_BR_hab_N", "Zatr_BR_hab_N_kobiet", "Zatr_BR_dr_N",
    "Zatr_BR_dr_N_kobiet", "Zatr_BR_wyz_N", "Zatr_BR_wyz_N_kobiet", "Zatr_BR_inne_N", "Zatr_BR_inne_N_kobiet",
    "Zatr_BR_prof_etat", "Zatr_BR_prof_etat_kobiet", "Zatr_BR_prof_EPC", "Zatr_BR_hab_etat",
    "Zatr_BR_hab_etat_kobiet", "Zatr_BR_hab_EPC", "Zatr_BR_dr_etat", "Zatr_BR_dr_etat_kobiet", "Zatr_BR_dr_EPC",
    "Zatr_BR_wyz_etat", "Zatr_BR_wyz_etat_kobiet", "Zatr_BR_wyz_EPC", "Zatr_BR_sre_etat",
    "Zatr_BR_sre_etat_kobiet", "Zatr_BR_sre_EPC", "Zatr_BR_inne_etat", "Zatr_BR_inne_etat_kobiet",
    "Zatr_BR_inne_EPC", "Zatr_poza_BR", "Pow_teren_wlasny", "Pow_teren_od_innych", "Pow_teren_dla_innych",
    "Pow_pom_wlasne", "Pow_pom_wynaj_od", "Pow_pom_wynaj_innym", "Liczba_ksiazek", "Liczba_czasopism",
    "Liczba_czas_pren_kraj", "Liczba_czas_pren_zagr", "Liczba_uzysk_dr", "Liczba_uzysk_dr_kobiety",
    "Liczba_uzysk_hab", "Liczba_uzysk_hab_kobiety", "Liczba_uzysk_prof", "Liczba_uzysk_prof_kobiety",
    "Liczba_zreal_proj", "Liczba_licencji_od_1mln", "Liczba_licencji_500_1mln", "Liczba_licencji_do_500",
    "Naklady_BR_z_amort", "Naklady_biez_BR_ogolem", "Naklady_biez_BR_b_podst", "Naklady_biez_BR_b_stos",
    "Naklady_biez_BR_p_rozw", "Naklady_inw_ogolem", "Naklady_inw_budynki", "Naklady_inw_aparat",
    "Zrodla_fin_inwest_ogolem", "Zrodla_fin_inwest_wlasne", "Zrodla_fin_inwest_budzet",
    "Zrodla_fin_inwest_budzet_nauka", "Zrodla_fin_inwest_inne", "Przych_BR_ogolem", "Przych_BR_sfn_ogolem",
    "Przych_BR_sfn_dot_statut", "Przych_BR_sfn_bad_wlas", "Przych_BR_sfn_spub", "Przych_BR_sfn_sieci",
    "Przych_BR_budzet_inne", "Przych_BR_um_sprzed_ogolem", "Przych_BR_um_sprzed_zagr", "Przych_BR_um_wyk_ogolem",
    "Przych_BR_um_wyk_zagr", "Przych_inne", "Przych_inne_dzial_gosp", "Sr_trw_brutto_srodkow",
    "Sr_trw_brutto_aparat", "Sr_trw_umoz_aparat", "Liczba_syst_jakosci", "Liczba_cytowan_lista_A",
};

// One unit with its own program folder and database. The order of the members matters: `k` and
// `odp` must exist before `kom`, which is built from them, and `baza` stands below `home`, so it
// is destroyed before the folder its file lies in.
struct Jednostka {
    test::TestHome home;
    Baza baza;
    KontekstAplikacji k;
    // Keeps the questions that were put in `zadane`, which wpis checks to be empty.
    OdpowiedziZeSkryptu odp;
    Komunikaty kom{k.komunikaty, &odp};
    Jednostka()
    {
        k.katalog_programu = home.katalog();
        baza.otworzAnkiete(home.sciezkaBazy());
    }
    QSqlDatabase db() const { return baza.ankieta(); }
};

// The statement is printed with the error, because the callers build their SQL from tables of
// names and a bare false would not tell which one failed.
bool wykonaj(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (q.exec(sql)) return true;
    qWarning() << sql << q.lastError().text();
    return false;
}

// One unit: a row marked `znak` in every list table, `liczba` in every numeric field, and
// "<column> <znak>." in the text fields; the person of section 23 and the year too.
bool wypelnij(const QSqlDatabase& db, const QString& znak, int liczba)
{
    // For dane_pkd and the mark B this runs: insert into dane_pkd ("pkd") values ('pkd B'). The
    // column name within the value makes a row copied into the wrong column easy to spot.
    for (const auto& [tabela, kolumna] : WYKAZY)
        if (!wykonaj(db, QStringLiteral("insert into %1 (\"%2\") values ('%3 %4')")
                             .arg(QLatin1String(tabela), QLatin1String(kolumna), QLatin1String(kolumna), znak)))
            return false;
    // The two lists grow in step, as the value at one position belongs to the column at the same
    // position. Texts carry their own quotes, figures do not.
    QStringList kolumny{"Rok_sprawozdawczy", "Wypelniajacy_nazwisko"}, wartosci{"'2008'", "'Osoba " + znak + "'"};
    for (const QString& l : LICZBY) {
        kolumny << l;
        wartosci << QString::number(liczba);
    }
    // The full stop ends each unit's text, so a joined text shows where one unit stops and the
    // next begins.
    for (const QString& t : TEKSTY) {
        kolumny << t;
        wartosci << QStringLiteral("'%1 %2.'").arg(t, znak);
    }
    // All the fields go into a single row, the one that pole() reads back.
    return wykonaj(db, QStringLiteral("insert into dane_szczegolowe (%1) values (%2)")
                           .arg(kolumny.join(QLatin1Char(',')), wartosci.join(QLatin1Char(','))));
}

// Ordered by rowid, so that the unit's own row comes before the one the merge adds; the tests
// compare the order as well as the contents. A failed query gives an empty list, which no test
// expects.
QStringList znaczniki(const QSqlDatabase& db, const QString& tabela, const QString& kolumna)
{
    QStringList w;
    QSqlQuery q(db);
    q.exec(QStringLiteral("select \"%1\" from %2 order by rowid").arg(kolumna, tabela));
    while (q.next()) w << q.value(0).toString();
    return w;
}

// A failed query or an empty table gives "<brak>". As a number this is 0, which is none of the
// expected 1, 11 or 21, and as a text it equals no expected value either, so a misread field
// cannot pass unnoticed.
QVariant pole(const QSqlDatabase& db, const QString& kolumna)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select \"%1\" from dane_szczegolowe").arg(kolumna)) || !q.next())
        return QStringLiteral("<brak>");
    return q.value(0);
}

}  // namespace

// The sub-unit B is written once to a data file, and each test merges that file into a newly
// filled unit A. The tables WYKAZY, LICZBY and TEKSTY drive both the filling and the checking, so
// a column added there is filled in both units and checked in every row of wpis.
class TestLaczenieJednostek : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // The sub-unit's data file, written by initTestCase and passed to each merge.
    QString m_plik;

private Q_SLOTS:
    void initTestCase()
    {
        Jednostka pod;
        // B holds 10 in each figure and A holds 1, which keeps the outcomes apart: 1 means not
        // merged, 10 overwritten, 11 added once and 21 added twice.
        QVERIFY(wypelnij(pod.db(), QStringLiteral("B"), 10));
        m_plik = m_dir.filePath(QStringLiteral("podjednostka.dvx"));
        QVERIFY(zapiszPlikDanych(pod.baza, pod.k.katalog_programu, m_plik));
    }

    void wpis_data()
    {
        // Zero-based position in wpisyLaczenia(), so the row named "1" has 0 and the last one,
        // "Inne", has 22. A table or field named in a row is checked only if WYKAZY, LICZBY or
        // TEKSTY also holds it, so a new one has to be entered in both places.
        QTest::addColumn<int>("wpis");
        QTest::addColumn<QString>("tytul");
        QTest::addColumn<QStringList>("tabele");  // lists appended
        QTest::addColumn<QStringList>("pola");    // fields of dane_szczegolowe added up
        // Each table of WYKAZY belongs to exactly one entry, so a row of this data also shows that
        // its entry leaves the tables of all the others alone.
        QTest::newRow("1") << 0 << "1. Informacje o jednostce naukowej" << QStringList{"dane_dyscypliny", "dane_pkd"}
                           << QStringList{};
        QTest::newRow("2") << 1 << "2. Informacje o kierowniku jednostki naukowej " << QStringList{"dane_kierownictwo"}
                           << QStringList{};
        // All 28 figures that start with Zatr_BR_ belong here. Zatr_poza_BR is left to entry 4, so
        // the two rows together show that ticking one entry does not bring in the other.
        QTest::newRow("3") << 2 << "3. Zatrudnienie w działalności B+R (badania naukowe i prace rozwojowe)* "
                           << QStringList{}
                           << QStringList{"Zatr_BR_prof_N", "Zatr_BR_prof_N_kobiet", "Zatr_BR_hab_N",
                                          "Zatr_BR_hab_N_kobiet", "Zatr_BR_dr_N", "Zatr_BR_dr_N_kobiet",
                                          "Zatr_BR_wyz_N", "Zatr_BR_wyz_N_kobiet", "Zatr_BR_inne_N",
                                          "Zatr_BR_inne_N_kobiet", "Zatr_BR_prof_etat", "Zatr_BR_prof_etat_kobiet",
                                          "Zatr_BR_prof_EPC", "Zatr_BR_hab_etat", "Zatr_BR_hab_etat_kobiet",
                                          "Zatr_BR_hab_EPC", "Zatr_BR_dr_etat", "Zatr_BR_dr_etat_kobiet",
                                          "Zatr_BR_dr_EPC", "Zatr_BR_wyz_etat", "Zatr_BR_wyz_etat_kobiet",
                                          "Zatr_BR_wyz_EPC", "Zatr_BR_sre_etat", "Zatr_BR_sre_etat_kobiet",
                                          "Zatr_BR_sre_EPC", "Zatr_BR_inne_etat", "Zatr_BR_inne_etat_kobiet",
                                          "Zatr_BR_inne_EPC"};
        QTest::newRow("4") << 3 << "4. Ogólna liczba osób, dla których jednostka jest podstawowym miejscem pracy "
                           << QStringList{} << QStringList{"Zatr_poza_BR"};
        QTest::newRow("5") << 4 << "5. Warunki lokalowe*" << QStringList{}
                           << QStringList{"Pow_teren_wlasny", "Pow_teren_od_innych", "Pow_teren_dla_innych",
                                          "Pow_pom_wlasne", "Pow_pom_wynaj_od", "Pow_pom_wynaj_innym"};
        QTest::newRow("6") << 5 << "6. Dane o bazie bibliotecznej*" << QStringList{}
                           << QStringList{"Liczba_ksiazek", "Liczba_czasopism", "Liczba_czas_pren_kraj",
                                          "Liczba_czas_pren_zagr"};
        // An entry can have both kinds: the list gains a row while the six figures are added up.
        QTest::newRow("7") << 6 << "7. Uprawnienia do nadawania stopni" << QStringList{"dane_wykaz_uprawnien"}
                           << QStringList{"Liczba_uzysk_dr", "Liczba_uzysk_dr_kobiety", "Liczba_uzysk_hab",
                                          "Liczba_uzysk_hab_kobiety", "Liczba_uzysk_prof",
                                          "Liczba_uzysk_prof_kobiety"};
        // `pola` mixes figures and texts. Liczba_cytowan_lista_A is found by the loop over LICZBY
        // and expected to be 11, while Zrodlo_cytowan_lista_A is found by the loop over TEKSTY and
        // expected to be the two texts joined.
        QTest::newRow("8") << 7 << "8. Dane o publikacjach naukowych i monografiach"
                           << QStringList{"dane_wykaz_publikacji", "dane_wykaz_redaktor_czasopism",
                                          "dane_wykaz_monografii", "dane_wykaz_redaktor_monografii"}
                           << QStringList{"Liczba_cytowan_lista_A", "Zrodlo_cytowan_lista_A"};
        QTest::newRow("9") << 8 << "9. Wydawnictwa własne" << QStringList{"dane_wydawnictwa"} << QStringList{};
        QTest::newRow("10") << 9
                            << "10. Członkostwo z wyboru w organizacjach naukowych i komitetach redakcyjnych "
                               "czasopism naukowych o zasięgu światowym"
                            << QStringList{"dane_czlonkostwo"} << QStringList{};
        QTest::newRow("11") << 10 << "11. Udział w międzynarodowych programach naukowych"
                            << QStringList{"dane_wykaz_kontraktow"} << QStringList{};
        QTest::newRow("12") << 11 << "12. Udział w sieciach naukowych lub konsorcjach naukowo-przemysłowych"
                            << QStringList{"dane_wykaz_sieci_nauk", "dane_wykaz_konsorcjow"} << QStringList{};
        QTest::newRow("13") << 12 << "13. Konferencje naukowe " << QStringList{"dane_wykaz_konferencji"}
                            << QStringList{};
        // Two lists and one figure: Liczba_zreal_proj becomes 11, although each list holds only
        // two rows after the merge. The figure is the sum of both units' figures and is not
        // counted from the rows.
        QTest::newRow("14") << 13
                            << "14. Zrealizowane projekty*  badawcze, projekty celowe, projekty rozwojowe, umowy**  "
                               "z innymi podmiotami"
                            << QStringList{"dane_wykaz_projektow", "dane_wykaz_umow"}
                            << QStringList{"Liczba_zreal_proj"};
        // Ten lists and no figures. The three Liczba_licencji_ fields are not named here or in any
        // other row, so they must stay at 1 even when dane_wykaz_licencji gains the sub-unit's
        // row.
        QTest::newRow("15") << 14 << "15. Patenty i wdrożenia"
                            << QStringList{"dane_wykaz_patentow", "dane_wykaz_umowy_patenty",
                                           "dane_wykaz_praw_ochronnych", "dane_wykaz_procedur", "dane_wykaz_wdrozen",
                                           "dane_wykaz_produktow", "dane_wykaz_technologii",
                                           "dane_wykaz_wdrozen_chronionych", "dane_wykaz_licencji",
                                           "dane_wykaz_dokonan"}
                            << QStringList{};
        QTest::newRow("16") << 15 << "16. Nagrody i wyróżnienia" << QStringList{"dane_wykaz_nagrod"}
                            << QStringList{};
        // Naklady_inw_ogolem is added up like any other field, 1 + 10 = 11. If it were worked out
        // anew from Naklady_inw_budynki and Naklady_inw_aparat, it would be 11 + 11 = 22 and the
        // test would fail.
        QTest::newRow("17") << 16 << "17. Dane finansowe dotyczące działalności B+R " << QStringList{}
                            << QStringList{"Naklady_BR_z_amort", "Naklady_biez_BR_ogolem", "Naklady_biez_BR_b_podst",
                                           "Naklady_biez_BR_b_stos", "Naklady_biez_BR_p_rozw", "Naklady_inw_ogolem",
                                           "Naklady_inw_budynki", "Naklady_inw_aparat", "Zrodla_fin_inwest_ogolem",
                                           "Zrodla_fin_inwest_wlasne", "Zrodla_fin_inwest_budzet",
                                           "Zrodla_fin_inwest_budzet_nauka", "Zrodla_fin_inwest_inne"};
        QTest::newRow("18") << 17 << "18. Przychody ogółem " << QStringList{}
                            << QStringList{"Przych_BR_ogolem", "Przych_BR_sfn_ogolem", "Przych_BR_sfn_dot_statut",
                                           "Przych_BR_sfn_bad_wlas", "Przych_BR_sfn_spub", "Przych_BR_sfn_sieci",
                                           "Przych_BR_budzet_inne", "Przych_BR_um_sprzed_ogolem",
                                           "Przych_BR_um_sprzed_zagr", "Przych_BR_um_wyk_ogolem",
                                           "Przych_BR_um_wyk_zagr", "Przych_inne", "Przych_inne_dzial_gosp"};
        QTest::newRow("19") << 18 << "19. Środki trwałe " << QStringList{}
                            << QStringList{"Sr_trw_brutto_srodkow", "Sr_trw_brutto_aparat", "Sr_trw_umoz_aparat"};
        // Like entry 8, this one covers all three kinds at once: a list, a figure and a text.
        QTest::newRow("20") << 19 << "20. Laboratoria badawcze posiadające akredytację polskiego centrum akredytacji"
                            << QStringList{"dane_laboratoria"}
                            << QStringList{"Liczba_syst_jakosci", "Opis_systemow_jakosci"};
        QTest::newRow("21") << 20
                            << "21. Aparatura naukowo-badawcza zakupiona w roku, którego dotyczy velmira i wartość "
                               "jednostkowa zakupu (brutto), jeżeli wynosi powyżej 500.000 zł "
                            << QStringList{"dane_aparatura"} << QStringList{};
        // Only a text is merged here, so every list keeps one row and every figure stays at 1.
        QTest::newRow("22") << 21 << "22. Informacja o najważniejszym osiągnięciu jednostki w roku, którego dotyczy velmira"
                            << QStringList{} << QStringList{"Najwazniejsze_osiagniecie"};
        QTest::newRow("Inne") << 22 << "Inne ważne informacje" << QStringList{} << QStringList{"Inne_informacje"};
    }
    void wpis()
    {
        QFETCH(int, wpis);
        QFETCH(QString, tytul);
        QFETCH(QStringList, tabele);
        QFETCH(QStringList, pola);
        // Ties the position to its entry before anything is merged: if the entries were moved,
        // this fails on the title and not on some table further down. The titles are compared
        // exactly, with their trailing and double spaces.
        QCOMPARE(QString::fromUtf8(wpisyLaczenia().at(size_t(wpis)).tytul), tytul);

        Jednostka j;
        QVERIFY(wypelnij(j.db(), QStringLiteral("A"), 1));
        // One flag for each of the 23 entries, in the order of wpisyLaczenia(); only the tested
        // one is set.
        QVector<bool> zaznaczone(23, false);
        zaznaczone[wpis] = true;
        QString blad;
        QCOMPARE(PolaczDane(j.baza, j.k.katalog_programu, j.kom, m_plik, zaznaczone, {}, &blad),
                 WynikLaczenia::Polaczono);
        QVERIFY2(blad.isEmpty(), qPrintable(blad));
        // A plain merge must run without asking the user anything.
        QVERIFY(j.odp.zadane.isEmpty());

        // All the list tables are checked, not only those of the ticked entry, since a row
        // appearing in any other table is an error as well. The message shows the rows that were
        // found.
        for (const auto& [tabela, kolumna] : WYKAZY) {
            const QString t = QLatin1String(tabela), k = QLatin1String(kolumna);
            const QStringList oczekiwane = tabele.contains(t) ? QStringList{k + " A", k + " B"} : QStringList{k + " A"};
            QVERIFY2(znaczniki(j.db(), t, k) == oczekiwane,
                     qPrintable(t + ": " + znaczniki(j.db(), t, k).join(QLatin1String(" | "))));
        }
        // Exact comparison is fine here, as small whole numbers such as 1 and 11 have an exact
        // value in a double.
        for (const QString& l : LICZBY)
            QVERIFY2(pole(j.db(), l).toDouble() == (pola.contains(l) ? 11.0 : 1.0),
                     qPrintable(l + " = " + pole(j.db(), l).toString()));
        for (const QString& t : TEKSTY) {
            // The texts are joined with nothing between them: for Inne_informacje the result is
            // "Inne_informacje A.Inne_informacje B.".
            const QString oczekiwany = pola.contains(t) ? t + " A." + t + " B." : t + " A.";
            QCOMPARE(pole(j.db(), t).toString(), oczekiwany);
        }
        // Never merged: the reporting year and the person filling in the survey.
        QCOMPARE(pole(j.db(), "Rok_sprawozdawczy").toString(), QStringLiteral("2008"));
        // The sub-unit holds "Osoba B" here, so a name that was replaced or joined would show.
        QCOMPARE(pole(j.db(), "Wypelniajacy_nazwisko").toString(), QStringLiteral("Osoba A"));
    }

    // Every entry ticked: the licence counts are the only figures left alone, and an
    // entry's lists take each sub-unit row once even when merged twice.
    void wszystkieDwaRazy()
    {
        // A starts at 1 and gets the same file twice. Figures and texts keep no trace of an
        // earlier merge, so they grow each time, while the rows of the lists are recognised and
        // not added again.
        Jednostka j;
        QVERIFY(wypelnij(j.db(), QStringLiteral("A"), 1));
        for (int raz = 1; raz <= 2; ++raz)
            QCOMPARE(PolaczDane(j.baza, j.k.katalog_programu, j.kom, m_plik, QVector<bool>(23, true)),
                     WynikLaczenia::Polaczono);
        for (const auto& [tabela, kolumna] : WYKAZY) {
            const QString k = QLatin1String(kolumna);
            // Still two rows after the second merge, with the unit's own first.
            QCOMPARE(znaczniki(j.db(), QLatin1String(tabela), k), (QStringList{k + " A", k + " B"}));
        }
        for (const QString& l : LICZBY) {
            // The prefix matches just the three licence counts. All the other figures belong to
            // some entry and end at 1 + 10 + 10 = 21.
            const bool nigdy = l.startsWith(QLatin1String("Liczba_licencji_"));
            QVERIFY2(pole(j.db(), l).toDouble() == (nigdy ? 1.0 : 21.0), qPrintable(l));
        }
        // The sub-unit's text is appended by both merges, so it stands there twice.
        QCOMPARE(pole(j.db(), "Inne_informacje").toString(),
                 QStringLiteral("Inne_informacje A.Inne_informacje B.Inne_informacje B."));
    }
};

// No window is opened, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestLaczenieJednostek)
#include "test_laczenie_jednostek.moc"
