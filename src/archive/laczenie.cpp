/*
 * Merges the data file of another unit into the open survey database. PolaczDane() unpacks and
 * checks the file, then walks wpisyLaczenia() inside one transaction and runs the steps of each
 * selected section: PolaczWykaz() appends the list rows that are not there yet, SumujPola() adds
 * up the single-row figures. A failed step undoes the whole merge. IndeksyLaczenia can carry the
 * row keys of the target tables from one merged file to the next, so they need not be read again;
 * it has to be cleared whenever those tables change in another way.
 */
#include "laczenie.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "archive/baza_zrodlowa.h"
#include "shell/komunikaty.h"
#include "store/baza.h"
#include "store/zapis_sekcji.h"

namespace velmira {

namespace {

using K = KrokLaczenia;

const QString KOM_BRAK_PLIKU = komunikatBrakPliku();
const QString KOM_NIEPRAWIDLOWY = QStringLiteral(
    "Uwaga!\nWczytywany plik danych nie jest prwidłowym plikiem danych tej wersji programu (może być uszkodzony lub "
    "pochodzić z wcześniejszej jego wersji) - dane nie mogą zostać połączone.\nJeżeli plik pochodzi z wcześniejszej "
    "wersji programu należy:\n - do innej lokalizacji danych wczytać dane, które mają zostać połączone,\n - sprawdzić "
    "poprawność wczystkich wczytanych danych,\n - zapisać te dane jako plik dla Tarnel,\n - wykonać łączenie.");
const QString KOM_INNA_WERSJA = QStringLiteral(
    "Uwaga!\nWczytywany plik danych ma inną wersję niż aktualnie używany - dane nie mogą zostać połączone.\nAby "
    "dokonać połączenia należy:\n - do innej lokalizacji danych wczytać dane, które mają zostać połączone,\n - "
    "zapisać te dane jako plik dla Tarnel,\n - wykonać łączenie.");

// %1 is the step that was running, %2 the reason given by the database.
const QString KOM_NIE_POLACZONO = QStringLiteral(
    "Uwaga! Dane nie zostały połączone - błąd podczas łączenia danych (%1). Dotychczasowe dane pozostały bez "
    "zmian.\nSzczegóły: %2");

// Stands in a row key for a column that the merged table does not have.
const QVariant BRAK;

// An empty figure: no value, or a text of blanks only.
bool pustaLiczba(const QVariant& v) { return v.isNull() || przytnij(v.toString()).isEmpty(); }

// Integers are taken directly, since a detour through double loses exactness above 2^53. Other
// values go through liczbaZBazy() and are rounded; one that gives no number counts as 0.
qint64 calkowitaZBazy(const QVariant& v)
{
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) return v.toLongLong();
    return zaokraglij(liczbaZBazy(v).value_or(0.0));
}

// A value as it takes part in the equality of rows.
QString kluczWartosci(const QVariant& v, bool tekst)
{
    // Null and empty text give the same key, and letter case is ignored: "ABC" and "abc" both
    // become "tabc". Blanks are kept, so "abc " is a different value.
    if (tekst) {
        const QString t = v.isNull() ? QString() : v.toString();
        return t.isEmpty() ? QString() : QStringLiteral("t") + t.toCaseFolded();
    }
    if (v.isNull()) return QString();
    bool liczba = false;
    const double d = v.toDouble(&liczba);
    // An integer 3 and a real 3.0 both give "n3", so a column stored differently in the two files
    // still matches. 17 digits are enough to tell any two doubles apart. A string "3" in a column
    // not declared as text is left to the last line and gives "s3", which does not equal "n3".
    if (liczba && v.typeId() != QMetaType::QString) return QStringLiteral("n") + QString::number(d, 'g', 17);
    if (v.typeId() == QMetaType::QByteArray) return QStringLiteral("b") + QString::fromLatin1(v.toByteArray().toHex());
    return QStringLiteral("s") + v.toString();
}

// Three parallel lists: index i in each is the column at position i of the table, which is also
// how the values of a "select *" are addressed.
struct Kolumny {
    QStringList nazwy;
    QVector<bool> tekst;
    QVector<bool> id;
};

// A table that does not exist gives empty lists, not an error; the select that follows in
// PolaczWykaz() is what reports it.
Kolumny kolumny(const QSqlDatabase& db, const QString& tabela)
{
    Kolumny k;
    for (const KolumnaZrodla& c : kolumnyTabeli(db, tabela)) {
        k.nazwy << c.nazwa;
        k.tekst << typTekstowy(c.typ);
        k.id << (c.nazwa.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0);
    }
    return k;
}

// Key of a row: its columns but `id`, position by position (typed by the survey table).
QString kluczWiersza(const QSqlQuery& q, int liczba, int liczbaWZapytaniu, const Kolumny& k)
{
    QString klucz;
    for (int i = 0; i < liczba; ++i) {
        // The id is a number local to its own database, so equal rows of two files may differ in
        // it.
        if (k.id[i]) continue;
        klucz += kluczWartosci(i < liczbaWZapytaniu ? q.value(i) : BRAK, k.tekst[i]);
        // The separator keeps neighbouring values apart: without it "a" beside a null and a null
        // beside "a" would give the same key.
        klucz += QChar(0x1F);
    }
    return klucz;
}

}  // namespace

// The row keys of the target tables, by table name. An entry that exists is taken as complete, so
// a partly read one must not stay here.
struct IndeksyLaczenia::Dane {
    struct Tabela {
        Kolumny k;
        QSet<QString> klucze;
    };
    QHash<QString, Tabela> tabele;
};

IndeksyLaczenia::IndeksyLaczenia() : d(std::make_unique<Dane>()) {}
IndeksyLaczenia::~IndeksyLaczenia() = default;
// Makes the next PolaczWykaz() read its table from the database again.
void IndeksyLaczenia::wyczysc() { d->tabele.clear(); }

// The position of an entry is its number in the `zaznaczone` argument of PolaczDane(): index 0 is
// section 1, index 22 the closing "Inne ważne informacje". Inserting or moving an entry shifts the
// meaning of every selection made by position.
const std::vector<WpisLaczenia>& wpisyLaczenia()
{
    // A Wykaz step names a table and leaves the last text empty; a Pola step leaves the table
    // empty and lists columns of dane_szczegolowe, separated by spaces. A column may stand in one
    // step only: listed twice, the merged figure would be added twice.
    static const std::vector<WpisLaczenia> tabela = {
        {"1. Informacje o jednostce naukowej",
         {{K::Wykaz, "dyscypliny naukowe", "dane_dyscypliny", ""}, {K::Wykaz, "PKD", "dane_pkd", ""}}},
        {"2. Informacje o kierowniku jednostki naukowej ", {{K::Wykaz, "kierownictwo", "dane_kierownictwo", ""}}},
        {"3. Zatrudnienie w działalności B+R (badania naukowe i prace rozwojowe)* ",
         {{K::Pola, "zatrudnienie w B+R", "",
           "Zatr_BR_prof_N Zatr_BR_prof_N_kobiet Zatr_BR_hab_N Zatr_BR_hab_N_kobiet Zatr_BR_dr_N Zatr_BR_dr_N_kobiet "
           "Zatr_BR_wyz_N Zatr_BR_wyz_N_kobiet Zatr_BR_inne_N Zatr_BR_inne_N_kobiet Zatr_BR_prof_etat "
           "Zatr_BR_prof_etat_kobiet Zatr_BR_prof_EPC Zatr_BR_hab_etat Zatr_BR_hab_etat_kobiet Zatr_BR_hab_EPC "
           "Zatr_BR_dr_etat Zatr_BR_dr_etat_kobiet Zatr_BR_dr_EPC Zatr_BR_wyz_etat Zatr_BR_wyz_etat_kobiet "
           "Zatr_BR_wyz_EPC Zatr_BR_sre_etat Zatr_BR_sre_etat_kobiet Zatr_BR_sre_EPC Zatr_BR_inne_etat "
           "Zatr_BR_inne_etat_kobiet Zatr_BR_inne_EPC"}}},
        {"4. Ogólna liczba osób, dla których jednostka jest podstawowym miejscem pracy ",
         {{K::Pola, "zatrudnienie ogolem", "", "Zatr_poza_BR"}}},
        {"5. Warunki lokalowe*",
         {{K::Pola, "warunki lokalowe", "",
           "Pow_teren_wlasny Pow_teren_od_innych Pow_teren_dla_innych Pow_pom_wlasne Pow_pom_wynaj_od "
           "Pow_pom_wynaj_innym"}}},
        {"6. Dane o bazie bibliotecznej*",
         {{K::Pola, "baza biblioteczna", "",
           "Liczba_ksiazek Liczba_czasopism Liczba_czas_pren_kraj Liczba_czas_pren_zagr"}}},
        {"7. Uprawnienia do nadawania stopni",
         {{K::Pola, "uprawnienia do nadawania stopni", "",
           "Liczba_uzysk_dr Liczba_uzysk_dr_kobiety Liczba_uzysk_hab Liczba_uzysk_hab_kobiety Liczba_uzysk_prof "
           "Liczba_uzysk_prof_kobiety"},
          {K::Wykaz, "uprawnienia do nadawania stopni", "dane_wykaz_uprawnien", ""}}},
        {"8. Dane o publikacjach naukowych i monografiach",
         {{K::Wykaz, "publikacje", "dane_wykaz_publikacji", ""},
          {K::Wykaz, "redaktorzy czasopism", "dane_wykaz_redaktor_czasopism", ""},
          {K::Wykaz, "monografie", "dane_wykaz_monografii", ""},
          {K::Wykaz, "redaktorzy monografii", "dane_wykaz_redaktor_monografii", ""},
          {K::Pola, "liczba cytowań", "", "Liczba_cytowan_lista_A Zrodlo_cytowan_lista_A"}}},
        {"9. Wydawnictwa własne", {{K::Wykaz, "wydawnictwa", "dane_wydawnictwa", ""}}},
        {"10. Członkostwo z wyboru w organizacjach naukowych i komitetach redakcyjnych czasopism naukowych o zasięgu "
         "światowym",
         {{K::Wykaz, "członkostwo w org. mnar.", "dane_czlonkostwo", ""}}},
        {"11. Udział w międzynarodowych programach naukowych",
         {{K::Wykaz, "kontakty mnar.", "dane_wykaz_kontraktow", ""}}},
        {"12. Udział w sieciach naukowych lub konsorcjach naukowo-przemysłowych",
         {{K::Wykaz, "sieci naukowe", "dane_wykaz_sieci_nauk", ""},
          {K::Wykaz, "konsorcja", "dane_wykaz_konsorcjow", ""}}},
        {"13. Konferencje naukowe ", {{K::Wykaz, "konferencje", "dane_wykaz_konferencji", ""}}},
        {"14. Zrealizowane projekty*  badawcze, projekty celowe, projekty rozwojowe, umowy**  z innymi podmiotami",
         {{K::Pola, "projekty", "", "Liczba_zreal_proj"},
          {K::Wykaz, "wykazy projektów", "dane_wykaz_projektow", ""},
          {K::Wykaz, "wykazy umów", "dane_wykaz_umow", ""}}},
        {"15. Patenty i wdrożenia",
         {{K::Wykaz, "patenty", "dane_wykaz_patentow", ""},
          {K::Wykaz, "umowy patentowe", "dane_wykaz_umowy_patenty", ""},
          {K::Wykaz, "prawa ochronne", "dane_wykaz_praw_ochronnych", ""},
          {K::Wykaz, "procedury", "dane_wykaz_procedur", ""},
          {K::Wykaz, "wdrożenia", "dane_wykaz_wdrozen", ""},
          {K::Wykaz, "produkty", "dane_wykaz_produktow", ""},
          {K::Wykaz, "technologie", "dane_wykaz_technologii", ""},
          {K::Wykaz, "wdrożenia chronione", "dane_wykaz_wdrozen_chronionych", ""},
          {K::Wykaz, "licencje", "dane_wykaz_licencji", ""},
          {K::Wykaz, "dokonania", "dane_wykaz_dokonan", ""}}},
        {"16. Nagrody i wyróżnienia", {{K::Wykaz, "nagrody i wyróżnienia", "dane_wykaz_nagrod", ""}}},
        {"17. Dane finansowe dotyczące działalności B+R ",
         {{K::Pola, "dane finansowe", "",
           "Naklady_BR_z_amort Naklady_biez_BR_ogolem Naklady_biez_BR_b_podst Naklady_biez_BR_b_stos "
           "Naklady_biez_BR_p_rozw Naklady_inw_ogolem Naklady_inw_budynki Naklady_inw_aparat Zrodla_fin_inwest_ogolem "
           "Zrodla_fin_inwest_wlasne Zrodla_fin_inwest_budzet Zrodla_fin_inwest_budzet_nauka Zrodla_fin_inwest_inne"}}},
        {"18. Przychody ogółem ",
         {{K::Pola, "przychody", "",
           "Przych_BR_ogolem Przych_BR_sfn_ogolem Przych_BR_sfn_dot_statut Przych_BR_sfn_bad_wlas Przych_BR_sfn_spub "
           "Przych_BR_sfn_sieci Przych_BR_budzet_inne Przych_BR_um_sprzed_ogolem Przych_BR_um_sprzed_zagr "
           "Przych_BR_um_wyk_ogolem Przych_BR_um_wyk_zagr Przych_inne Przych_inne_dzial_gosp"}}},
        {"19. Środki trwałe ",
         {{K::Pola, "środki trwałe", "", "Sr_trw_brutto_srodkow Sr_trw_brutto_aparat Sr_trw_umoz_aparat"}}},
        {"20. Laboratoria badawcze posiadające akredytację polskiego centrum akredytacji",
         {{K::Wykaz, "laboratoria", "dane_laboratoria", ""},
          {K::Pola, "systemy jakości", "", "Liczba_syst_jakosci Opis_systemow_jakosci"}}},
        {"21. Aparatura naukowo-badawcza zakupiona w roku, którego dotyczy velmira i wartość jednostkowa zakupu "
         "(brutto), jeżeli wynosi powyżej 500.000 zł ",
         {{K::Wykaz, "aparatura", "dane_aparatura", ""}}},
        {"22. Informacja o najważniejszym osiągnięciu jednostki w roku, którego dotyczy velmira",
         {{K::Pola, "najważniejsze osiągnięcie", "", "Najwazniejsze_osiagniecie"}}},
        {"Inne ważne informacje", {{K::Pola, "inne ważne informacje", "", "Inne_informacje"}}},
    };
    return tabela;
}

// Turns a dotted version into one number for comparison: "1.2.3" gives 1000 + 200 + 30 = 1230.
// Absent parts and parts that are not numbers count as 0, parts after the fourth are ignored, and
// an empty text gives 0.
qint64 numerWersji(const QString& wersja)
{
    static const qint64 wagi[] = {1000, 100, 10, 1};
    const QStringList czesci = wersja.trimmed().split(QLatin1Char('.'));
    qint64 wynik = 0;
    for (int i = 0; i < 4 && i < czesci.size(); ++i) wynik += czesci[i].trimmed().toInt() * wagi[i];
    return wynik;
}

// Appends to `tabela` in `cel` the rows of `zrodlo` whose key is not there yet and returns how
// many were added, or -1 with the reason in *blad. It leaves rows already inserted in place on
// failure, so the caller must hold a transaction and roll it back. Merging the same file again
// adds nothing.
int PolaczWykaz(QSqlDatabase& cel, const QSqlDatabase& zrodlo, const QString& tabela, QString* blad,
                IndeksyLaczenia* indeksy)
{
    IndeksyLaczenia::Dane::Tabela wlasny;
    IndeksyLaczenia::Dane::Tabela* t = &wlasny;
    bool wczytaj = true;
    if (indeksy) {
        const auto it = indeksy->d->tabele.find(tabela);
        wczytaj = it == indeksy->d->tabele.end();
        // operator[] creates the entry, still empty, and the block below fills it. The pointer
        // stays good because no other table is added to the hash during this call.
        t = wczytaj ? &indeksy->d->tabele[tabela] : &it.value();
    }
    auto porazka = [&](const QSqlQuery& q) {
        if (blad) *blad = QStringLiteral("%1: %2").arg(tabela, q.lastError().text());
        // The entry may be half filled at this point; kept, it would let later merges insert rows
        // that the table already has. The error text is taken above, and t must not be used after
        // this.
        if (indeksy) indeksy->wyczysc();
        return -1;
    };

    if (wczytaj) {
        t->k = kolumny(cel, tabela);
        const int liczba = static_cast<int>(t->k.nazwy.size());
        QSqlQuery q(cel);
        // Rows are read once from first to last, so Qt need not keep those already passed.
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("select * from %1").arg(cytuj(tabela)))) return porazka(q);
        const int wZapytaniu = q.record().count();
        while (q.next()) t->klucze.insert(kluczWiersza(q, liczba, wZapytaniu, t->k));
    }
    const Kolumny& k = t->k;
    const int liczba = static_cast<int>(k.nazwy.size());
    QSet<QString>& obecne = t->klucze;

    QSqlQuery odczyt(zrodlo);
    odczyt.setForwardOnly(true);
    // Rows are added in the order in which the other unit entered them, as far as rowid shows it.
    // A table without a rowid fails the first query and is read in whatever order the database
    // gives.
    if (!odczyt.exec(QStringLiteral("select * from %1 order by rowid").arg(cytuj(tabela))) &&
        !odczyt.exec(QStringLiteral("select * from %1").arg(cytuj(tabela))))
        return porazka(odczyt);
    const int liczbaZrodla = odczyt.record().count();

    QVector<int> pozycje;
    QStringList znaki;
    // Columns are paired by position, up to the shorter of the two tables. Target columns past the
    // end of the merged table are left out of the insert and take their default.
    for (int i = 0; i < liczba && i < liczbaZrodla; ++i) {
        if (k.id[i]) continue;
        pozycje << i;
        znaki << cytuj(k.nazwy[i]);
    }
    QSqlQuery wstaw(cel);
    // For columns a and b this gives insert into "t" ("a","b") values (?,?). A table with no
    // column to copy needs the "default values" form, as an empty column list is not valid SQL.
    const QString insert = znaki.isEmpty()
                               ? QStringLiteral("insert into %1 default values").arg(cytuj(tabela))
                               : QStringLiteral("insert into %1 (%2) values (%3)")
                                     .arg(cytuj(tabela), znaki.join(QLatin1Char(',')),
                                          QStringList(znaki.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    if (!wstaw.prepare(insert)) return porazka(wstaw);

    int dodane = 0;
    while (odczyt.next()) {
        // Built with the column types of the target, like the stored keys; with the types of the
        // merged file, equal rows could get different keys.
        const QString klucz = kluczWiersza(odczyt, liczba, liczbaZrodla, k);
        if (obecne.contains(klucz)) continue;
        // j counts placeholders, pozycje[j] table columns: with id in column 0, placeholder 0
        // takes column 1.
        for (int j = 0; j < pozycje.size(); ++j) wstaw.bindValue(j, odczyt.value(pozycje[j]));
        if (!wstaw.exec()) return porazka(wstaw);
        obecne.insert(klucz);  // duplicates inside the merged file are added once
        ++dodane;
    }
    // With B in the target and A, A, B in the merged file the result is 1: the second A and the B
    // are skipped.
    return dodane;
}

// Adds the figures of the merged file to the first row of dane_szczegolowe. `pola` must not be
// empty, or the select is not valid SQL. Unlike the lists, sums cannot recognise what they already
// contain: merging the same file twice adds its figures twice.
bool SumujPola(QSqlDatabase& cel, const QSqlDatabase& zrodlo, const QStringList& pola, QString* blad)
{
    const QString tabela = QStringLiteral("dane_szczegolowe");
    QHash<QString, QString> typy;
    // Keyed in lower case because SQLite ignores the case of column names, so the spelling in the
    // step table need not match the schema.
    for (const KolumnaZrodla& c : kolumnyTabeli(cel, tabela)) typy.insert(c.nazwa.toLower(), c.typ);

    QStringList wybrane;
    for (const QString& p : pola) wybrane << cytuj(p);
    // rowid comes first, so field i of `pola` is value(i + 1), and value(0) finds the row again
    // for the update.
    const QString select = QStringLiteral("select rowid, %1 from %2 order by rowid limit 1")
                               .arg(wybrane.join(QLatin1Char(',')), cytuj(tabela));
    QSqlQuery nasz(cel), ich(zrodlo);
    if (!nasz.exec(select) || !ich.exec(select)) {
        // A query that succeeded has no valid error, so the text comes from the one that failed.
        if (blad) *blad = (nasz.lastError().isValid() ? nasz : ich).lastError().text();
        return false;
    }
    if (!ich.next()) return true;  // the merged database has no figures to add
    const bool jestWiersz = nasz.next();

    QStringList przypisania;
    QVariantList wartosci;
    for (int i = 0; i < pola.size(); ++i) {
        const QVariant a = jestWiersz ? nasz.value(i + 1) : QVariant(), b = ich.value(i + 1);
        const QString typ = typy.value(pola[i].toLower());
        QVariant w;
        if (typTekstowy(typ)) {
            // Texts are joined, the target's first, with nothing put between them. Two nulls stay
            // null.
            w = (a.isNull() && b.isNull()) ? QVariant() : QVariant(a.toString() + b.toString());
        } else if (pustaLiczba(a) && pustaLiczba(b)) {
            // A figure that neither unit filled in stays empty and does not turn into 0.
            w = QVariant();
        } else if (typ.trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0) {
            // Integer columns are added as whole numbers; an empty side counts as 0, so 3 and
            // empty give 3.
            w = calkowitaZBazy(a) + calkowitaZBazy(b);
        } else {
            // Stored numbers are read as every load reads them: a text "12,5" is 12.5.
            w = liczbaZBazy(a).value_or(0.0) + liczbaZBazy(b).value_or(0.0);
        }
        przypisania << cytuj(pola[i]) + QStringLiteral("=?");
        wartosci << w;
    }
    QSqlQuery zmien(cel);
    if (jestWiersz) {
        zmien.prepare(
            QStringLiteral("update %1 set %2 where rowid=?").arg(cytuj(tabela), przypisania.join(QLatin1Char(','))));
        for (const QVariant& w : wartosci) zmien.addBindValue(w);
        // Bound last, because its placeholder follows those of the assignments.
        zmien.addBindValue(nasz.value(0));
    } else {
        // The unit has not saved these sections yet: its row starts with the merged figures.
        zmien.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                          .arg(cytuj(tabela), wybrane.join(QLatin1Char(',')),
                               QStringList(wybrane.size(), QStringLiteral("?")).join(QLatin1Char(','))));
        for (const QVariant& w : wartosci) zmien.addBindValue(w);
    }
    if (!zmien.exec()) {
        if (blad) *blad = zmien.lastError().text();
        return false;
    }
    return true;
}

// Refusals before the transaction are shown through `kom` and leave *blad untouched; a failure
// while merging is not shown here but returned in *blad. An archive error raised by rozpakuj()
// passes through to the caller, before the survey has been changed.
WynikLaczenia PolaczDane(Baza& baza, const QString& katalogProgramu, Komunikaty& kom, const QString& plik,
                         const QVector<bool>& zaznaczone, const Postep& postep, QString* blad,
                         IndeksyLaczenia* indeksy)
{
    if (plik.isEmpty() || !QFileInfo(plik).isFile()) {
        kom.Komunikat(KOM_BRAK_PLIKU, DALEJ, 0);
        return WynikLaczenia::BrakPliku;
    }
    // Must be declared before zrodlo: locals are destroyed in reverse order, so the connection
    // closes before the unpacked database is deleted.
    KatalogRoboczy roboczy(katalogProgramu);
    roboczy.rozpakuj(plik);
    BazaZrodlowa zrodlo;
    if (!zrodlo.otworz(roboczy.sciezkaBazy())) {
        kom.Komunikat(KOM_NIEPRAWIDLOWY, DALEJ, 0);
        return WynikLaczenia::NieprawidlowyPlik;
    }
    QSqlDatabase db = baza.ankieta();
    // The merged file must state a version not lower than the survey's: 1230 into 1200 passes this
    // test, 1200 into 1230 does not. A survey without a version counts as 0.
    const std::optional<QString> naszaWersja = Baza::wersja(db);
    const std::optional<QString> ichWersja = Baza::wersja(zrodlo.db());
    // A file of a newer layout (tables or columns this program does not know) would be merged
    // without them: refused like one of another version.
    if (!ichWersja || numerWersji(*ichWersja) < numerWersji(naszaWersja.value_or(QString())) ||
        !nieznaneTabeleIKolumny(db, zrodlo.db()).isEmpty()) {
        kom.Komunikat(KOM_INNA_WERSJA, DALEJ, 0);
        return WynikLaczenia::InnaWersja;
    }

    // Hides the progress display on each way out from here on, exceptions included.
    struct Ukryj {
        const Postep& p;
        ~Ukryj()
        {
            if (p.ukryj) p.ukryj();
        }
    } ukryj{postep};
    if (postep.pokaz) postep.pokaz(QStringLiteral("Łączenie danych"), 22);

    QString powod;
    QString opisKroku = QStringLiteral("rozpoczęcie zapisu w bazie ankiety");
    // One transaction covers all sections, so a failure in a late one also undoes the earlier
    // ones.
    bool ok = db.transaction();
    if (!ok) powod = db.lastError().text();
    const auto& wpisy = wpisyLaczenia();
    for (size_t i = 0; ok && i < wpisy.size(); ++i) {
        // Reported before the selection is tested, so the display also moves on for sections that
        // are skipped.
        if (postep.krok) postep.krok(QString::fromUtf8(wpisy[i].tytul));
        // A selection shorter than the table leaves the remaining sections out; an empty one
        // merges nothing and still ends as Polaczono.
        if (static_cast<qsizetype>(i) >= zaznaczone.size() || !zaznaczone[static_cast<qsizetype>(i)]) continue;
        for (const KrokLaczenia& krok : wpisy[i].kroki) {
            // Kept up to date so that the error message can name the step that failed.
            opisKroku = QString::fromUtf8(krok.tekst);
            if (postep.krok) postep.krok(QString::fromUtf8(krok.tekst));
            // 0 is a success too: each row of the merged list was already present.
            if (krok.rodzaj == KrokLaczenia::Wykaz)
                ok = PolaczWykaz(db, zrodlo.db(), QLatin1String(krok.tabela), &powod, indeksy) >= 0;
            else
                ok = SumujPola(db, zrodlo.db(), QString::fromLatin1(krok.pola).split(QLatin1Char(' '), Qt::SkipEmptyParts),
                               &powod);
            if (!ok) break;
        }
    }
    // Past the loop the commit is the only step left that can fail, so it becomes the step named
    // in the message.
    if (ok) opisKroku = QStringLiteral("zatwierdzenie zmian w bazie ankiety");
    QString szczegoly;
    if (!zakonczTransakcje(db, ok, powod, &szczegoly)) {
        if (indeksy) indeksy->wyczysc();  // the keys of rows rolled back are gone with them
        // Both texts go into one arg() call, so a "%2" inside the first is not taken for a
        // placeholder.
        if (blad) *blad = KOM_NIE_POLACZONO.arg(opisKroku, szczegoly);
        return WynikLaczenia::Blad;
    }
    return WynikLaczenia::Polaczono;
}

}  // namespace velmira
