#include "pliki_danych.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "archive/baza_zrodlowa.h"
#include "archive/laczenie.h"
#include "archive/tzlbarchive.h"
#include "archive/zapis_plikow.h"
#include "archive/zgodnosc_pliku.h"
#include "shell/komunikaty.h"
#include "shell/kontekst.h"
#include "store/baza.h"
#include "store/dziennik_niezapisanych.h"

namespace velmira {

namespace {

// Lists left empty when a data file is loaded as starting data for the next year.
constexpr const char* LISTY_POMIJANE_W_DANYCH_STARTOWYCH[] = {
    "dane_aparatura",          "dane_wykaz_dokonan",          "dane_wykaz_konferencji",
    "dane_wykaz_konsorcjow",   "dane_wykaz_kontraktow",       "dane_wykaz_licencji",
    "dane_wykaz_monografii",   "dane_wykaz_nagrod",           "dane_wykaz_patentow",
    "dane_wykaz_praw_ochronnych", "dane_wykaz_procedur",      "dane_wykaz_produktow",
    "dane_wykaz_projektow",    "dane_wykaz_publikacji",       "dane_wykaz_redaktor_czasopism",
    "dane_wykaz_redaktor_monografii", "dane_wykaz_technologii", "dane_wykaz_umow",
    "dane_wykaz_umowy_patenty", "dane_wykaz_wdrozen",         "dane_wykaz_wdrozen_chronionych",
};
// As starting data, dane_szczegolowe takes only the columns that describe the unit and carry over
// to the next year: its staff (section 3), the persons employed (4), land and premises (5) and
// library (6). Never the reporting year, nor the year's own figures (degrees obtained in the
// year, outlays, revenue, lists, texts, the person filling in). Columns are named, so the set
// does not depend on the column order of the loaded file.
constexpr const char* KOLUMNY_SZCZEGOLOWE_W_DANYCH_STARTOWYCH[] = {
    "Zatr_BR_prof_N",        "Zatr_BR_prof_N_kobiet",    "Zatr_BR_hab_N",       "Zatr_BR_hab_N_kobiet",
    "Zatr_BR_dr_N",          "Zatr_BR_dr_N_kobiet",      "Zatr_BR_wyz_N",       "Zatr_BR_wyz_N_kobiet",
    "Zatr_BR_inne_N",        "Zatr_BR_inne_N_kobiet",    "Zatr_BR_prof_etat",   "Zatr_BR_prof_etat_kobiet",
    "Zatr_BR_prof_EPC",      "Zatr_BR_hab_etat",         "Zatr_BR_hab_etat_kobiet", "Zatr_BR_hab_EPC",
    "Zatr_BR_dr_etat",       "Zatr_BR_dr_etat_kobiet",   "Zatr_BR_dr_EPC",      "Zatr_BR_wyz_etat",
    "Zatr_BR_wyz_etat_kobiet", "Zatr_BR_wyz_EPC",        "Zatr_BR_sre_etat",    "Zatr_BR_sre_etat_kobiet",
    "Zatr_BR_sre_EPC",       "Zatr_BR_inne_etat",        "Zatr_BR_inne_etat_kobiet", "Zatr_BR_inne_EPC",
    "Zatr_poza_BR",
    "Pow_teren_wlasny",      "Pow_teren_od_innych",      "Pow_teren_dla_innych",
    "Pow_pom_wlasne",        "Pow_pom_wynaj_od",         "Pow_pom_wynaj_innym",
    "Liczba_ksiazek",        "Liczba_czasopism",         "Liczba_czas_pren_kraj", "Liczba_czas_pren_zagr",
};

// The older layout kept publications and monographs in one table told apart by `typ`.
constexpr const char* TABELA_STAREGO_UKLADU = "dane_wykaz_pub_mono";
struct ZrodloStaregoUkladu {
    const char* tabela;
    const char* typ;
};
constexpr ZrodloStaregoUkladu ZRODLA_STAREGO_UKLADU[] = {
    {"dane_wykaz_monografii", "M"},
    {"dane_wykaz_publikacji", "P"},
};
struct PoleStaregoUkladu {
    const char* tabela;
    const char* pole;
    const char* cel;
};
constexpr PoleStaregoUkladu POLA_STAREGO_UKLADU[] = {
    {"dane_wykaz_monografii", "Czasopismo_wydawca", "wydawca"},
    {"dane_wykaz_monografii", "Rok_tom_str", "Miejsce_rok_tom_str"},
    {"dane_wykaz_publikacji", "Czasopismo_wydawca", "czasopismo"},
};

const QString KOM_ZLY_FORMAT = QStringLiteral("Zbiór danych nie może być wczytany - nieprawidłowy format bazy danych.");
const QString KOM_STARSZA_WERSJA = QStringLiteral(
    "Uwaga!\nWczytywany plik danych pochodzi z wcześniejszej wersji programu - dane mogą zostać wczytane "
    "nieprawidłowo.\nCzy chcesz kontynuować?");

const QString KOM_NOWSZA_WERSJA = QStringLiteral(
    "Uwaga!\nWczytywany plik danych pochodzi z nowszej wersji programu (wersja danych: %1, wersja tego programu: %2) "
    "- dane nie mogą zostać wczytane, bo ta wersja programu nie zna części z nich i utraciłaby je.\nNależy "
    "zainstalować nowszą wersję programu.");
const QString KOM_NIEZNANE_DANE = QStringLiteral("\nNieznane tabele i kolumny: %1.");
const QString KOM_NIE_WCZYTANO = QStringLiteral(
    "Uwaga! Dane nie zostały wczytane - błąd podczas kopiowania danych (%1). Dotychczasowe dane pozostały bez "
    "zmian.\nSzczegóły: %2");
const QString KOM_NIE_UTWORZONO = QStringLiteral(
    "Uwaga! Dane nowej jednostki nie zostały utworzone - błąd bazy danych (%1). Dotychczasowe dane pozostały bez "
    "zmian.\nSzczegóły: %2");

// Tables and columns (as "tabela.kolumna") of the loaded database that the survey database lacks.
QStringList nieznaneDane(const QSqlDatabase& nasza, const QSqlDatabase& ich)
{
    const QStringList nasze = Baza::tabeleUzytkownika(nasza);
    QStringList nieznane;
    for (const QString& t : Baza::tabeleUzytkownika(ich)) {
        if (t.compare(QLatin1String(TABELA_STAREGO_UKLADU), Qt::CaseInsensitive) == 0) continue;
        const QString nasza_t = nazwaTabeli(nasze, t);
        if (nasza_t.isEmpty()) {
            nieznane << t;
            continue;
        }
        QStringList kolumny;
        for (const KolumnaZrodla& k : kolumnyTabeli(nasza, nasza_t)) kolumny << k.nazwa;
        for (const KolumnaZrodla& k : kolumnyTabeli(ich, t))
            if (!kolumny.contains(k.nazwa, Qt::CaseInsensitive)) nieznane << t + QLatin1Char('.') + k.nazwa;
    }
    return nieznane;
}

bool jest(const char* const* od, const char* const* doK, const QString& nazwa)
{
    for (auto p = od; p != doK; ++p)
        if (nazwa.compare(QLatin1String(*p), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The survey connection is closed while its file is packed and opened again afterwards,
// whatever happens in between.
class ZamknietaAnkieta {
public:
    explicit ZamknietaAnkieta(Baza& b) : m_baza(b), m_sciezka(b.ankietaOtwarta() ? b.sciezkaAnkiety() : QString())
    {
        m_baza.zamknijAnkiete();
    }
    ~ZamknietaAnkieta()
    {
        if (!m_sciezka.isEmpty()) m_baza.otworzAnkiete(m_sciezka);
    }

private:
    Baza& m_baza;
    QString m_sciezka;
};

struct UkryjPostep {
    const Postep& p;
    bool pokazany = false;
    ~UkryjPostep()
    {
        if (pokazany && p.ukryj) p.ukryj();
    }
};

// Copies the rows of one source table (optionally only those of one `typ`) into table T,
// matching fields by name without regard to case; row numbers are left to the database.
// The name under which LoadDataFile attaches the unpacked database to the survey connection.
const QString SCHEMAT_ZRODLA = QStringLiteral("zrodlo_pliku");

// Copies a table of the unpacked database into the survey database. With `dolaczony` (the
// unpacked file attached to the survey connection as SCHEMAT_ZRODLA) the rows go in one
// insert ... select inside the database engine; otherwise row by row through the driver.
// Both carry every value with its own storage class into the same columns.
bool kopiujTabele(QSqlDatabase& cel, const QString& tabela, const QSqlDatabase& zrodlo, const QString& tabelaZrodla,
                  const QString& typ, bool starszyUklad, bool daneStartowe, bool dolaczony, QString* blad)
{
    const QVector<KolumnaZrodla> kolumnyCelu = kolumnyTabeli(cel, tabela);
    const QVector<KolumnaZrodla> kolumnyZrodla = kolumnyTabeli(zrodlo, tabelaZrodla);
    const bool szczegolowe = tabela.compare(QLatin1String("dane_szczegolowe"), Qt::CaseInsensitive) == 0;

    QVector<int> pozycje;  // source field positions copied, in order
    QStringList nazwy;     // target column of each
    for (int i = 0; i < kolumnyZrodla.size(); ++i) {
        if (kolumnyZrodla[i].autonumer) continue;
        QString nazwa = kolumnyZrodla[i].nazwa;
        if (daneStartowe && szczegolowe &&
            !jest(std::begin(KOLUMNY_SZCZEGOLOWE_W_DANYCH_STARTOWYCH), std::end(KOLUMNY_SZCZEGOLOWE_W_DANYCH_STARTOWYCH),
                  nazwa))
            continue;
        if (starszyUklad)
            for (const PoleStaregoUkladu& z : POLA_STAREGO_UKLADU)
                if (tabela.compare(QLatin1String(z.tabela), Qt::CaseInsensitive) == 0 &&
                    nazwa.compare(QLatin1String(z.pole), Qt::CaseInsensitive) == 0)
                    nazwa = QLatin1String(z.cel);
        for (const KolumnaZrodla& k : kolumnyCelu) {
            if (k.nazwa.compare(nazwa, Qt::CaseInsensitive) != 0) continue;
            if (!k.autonumer && !nazwy.contains(k.nazwa, Qt::CaseInsensitive)) {
                pozycje << i;
                nazwy << k.nazwa;
            }
            break;
        }
    }

    if (dolaczony) {
        QStringList doCelu, zZrodla;
        for (int j = 0; j < pozycje.size(); ++j) {
            doCelu << cytuj(nazwy[j]);
            zZrodla << cytuj(kolumnyZrodla[pozycje[j]].nazwa);
        }
        const QString gdzie = typ.isEmpty() ? QString() : QStringLiteral(" where typ=?");
        // Every column of the source, in the target's order, into a target of the same columns,
        // neither table indexed: "select *", which the database copies row record by row
        // record (without taking the values apart), numbering the rows anew in the source's
        // order as the insert below does.
        bool calaTabela = typ.isEmpty() && !nazwy.isEmpty() && pozycje.size() == kolumnyZrodla.size() &&
                          nazwy.size() == kolumnyCelu.size();
        for (int j = 0; calaTabela && j < pozycje.size(); ++j)
            calaTabela = pozycje[j] == j && nazwy[j] == kolumnyCelu[j].nazwa;
        if (calaTabela) {
            QSqlQuery indeksy(cel);
            indeksy.prepare(QStringLiteral("select (select count(*) from main.sqlite_master where type = 'index' and "
                                           "tbl_name = ? collate nocase) + (select count(*) from %1.sqlite_master "
                                           "where type = 'index' and tbl_name = ? collate nocase)")
                                .arg(SCHEMAT_ZRODLA));
            indeksy.addBindValue(tabela);
            indeksy.addBindValue(tabelaZrodla);
            calaTabela = indeksy.exec() && indeksy.next() && indeksy.value(0).toInt() == 0;
        }
        if (calaTabela) {
            QSqlQuery wstaw(cel);
            if (wstaw.exec(QStringLiteral("insert into main.%1 select * from %2.%3")
                               .arg(cytuj(tabela), SCHEMAT_ZRODLA, cytuj(tabelaZrodla))))
                return true;
            // Not copied (a failed statement leaves nothing behind): the insert below.
        }
        QString sql;
        if (nazwy.isEmpty()) {
            // A table of nothing but its own numbering: one row of defaults per source row.
            sql = QStringLiteral("insert into main.%1 (rowid) select null from %2.%3%4")
                      .arg(cytuj(tabela), SCHEMAT_ZRODLA, cytuj(tabelaZrodla), gdzie);
        } else {
            sql = QStringLiteral("insert into main.%1 (%2) select %3 from %4.%5%6")
                      .arg(cytuj(tabela), doCelu.join(QLatin1Char(',')), zZrodla.join(QLatin1Char(',')), SCHEMAT_ZRODLA,
                           cytuj(tabelaZrodla), gdzie);
        }
        QSqlQuery wstaw(cel);
        auto wykonaj = [&](bool porzadek) {
            if (!wstaw.prepare(sql + (porzadek ? QStringLiteral(" order by rowid") : QString()))) return false;
            if (!typ.isEmpty()) wstaw.addBindValue(typ);
            return wstaw.exec();
        };
        if (!wykonaj(true) && !wykonaj(false)) {
            if (blad) *blad = QStringLiteral("%1: %2").arg(tabela, wstaw.lastError().text());
            return false;
        }
        return true;
    }

    QSqlQuery odczyt(zrodlo);
    odczyt.setForwardOnly(true);
    const QString select = QStringLiteral("select * from %1%2").arg(cytuj(tabelaZrodla), typ.isEmpty() ? QString() : QStringLiteral(" where typ=?"));
    auto wykonajOdczyt = [&](bool porzadek) {
        odczyt.prepare(select + (porzadek ? QStringLiteral(" order by rowid") : QString()));
        if (!typ.isEmpty()) odczyt.addBindValue(typ);
        return odczyt.exec();
    };
    if (!wykonajOdczyt(true) && !wykonajOdczyt(false)) {
        if (blad) *blad = odczyt.lastError().text();
        return false;
    }

    QStringList znaki;
    for (const QString& n : nazwy) znaki << cytuj(n);
    QSqlQuery wstaw(cel);
    const QString insert =
        nazwy.isEmpty() ? QStringLiteral("insert into %1 default values").arg(cytuj(tabela))
                        : QStringLiteral("insert into %1 (%2) values (%3)")
                              .arg(cytuj(tabela), znaki.join(QLatin1Char(',')),
                                   QStringList(nazwy.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    if (!wstaw.prepare(insert)) {
        if (blad) *blad = wstaw.lastError().text();
        return false;
    }
    while (odczyt.next()) {
        for (int j = 0; j < pozycje.size(); ++j) wstaw.bindValue(j, odczyt.value(pozycje[j]));
        if (!wstaw.exec()) {
            if (blad) *blad = QStringLiteral("%1: %2").arg(tabela, wstaw.lastError().text());
            return false;
        }
    }
    return true;
}

}  // namespace

QString komunikatBrakPliku()
{
    return QStringLiteral(
        "Dane nie mogą zostać wczytane - nie wskazano skompresowanego zbioru z danymi lub zbiór nie istnieje.");
}

QString sciezkaBazyAnkiety(const QString& katalogProgramu)
{
    return katalogProgramu + QStringLiteral("dane/") + QLatin1String(NAZWA_WPISU_BAZY);
}

QString nazwaKopiiZapasowej(const QDateTime& chwila)
{
    const QDate d = chwila.date();
    const QTime t = chwila.time();
    return QStringLiteral("a_%1_%2_%3-%4_%5.nar")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'));
}

QString sciezkaPlikuDanych(const QString& katalog, const QString& nazwa)
{
    QString k = katalog;
    while (k.endsWith(QLatin1Char('/')) || k.endsWith(QLatin1Char('\\'))) k.chop(1);
    QString n = nazwa;
    const qsizetype sep = std::max(n.lastIndexOf(QLatin1Char('/')), n.lastIndexOf(QLatin1Char('\\')));
    const qsizetype kropka = n.lastIndexOf(QLatin1Char('.'));
    if (kropka > sep) n.truncate(kropka);
    return k + QLatin1Char('/') + n + QStringLiteral(".dvx");
}

QStringList nieznaneTabeleIKolumny(const QSqlDatabase& nasza, const QSqlDatabase& ich) { return nieznaneDane(nasza, ich); }

bool zapiszPlikDanych(Baza& baza, const QString& katalogProgramu, const QString& celPodany, QString* blad)
{
    // A symbolic link stays a link: its target gets the new content.
    const QString cel = rzeczywistyPlik(celPodany);
    BlokadaPliku blokada(cel);
    if (!blokada.zablokuj(blad)) return false;
    usunPozostalosci(QFileInfo(cel).absolutePath());
    TZLBArchive arch;
    const QString tymczasowy = arch.MakeTempName(QFileInfo(cel).absolutePath());
    if (tymczasowy.isEmpty()) {
        if (blad) *blad = QStringLiteral("nie można otworyć pliku (%1)").arg(cel);
        return false;
    }
    struct Sprzatanie {
        QString plik;
        ~Sprzatanie()
        {
            if (!plik.isEmpty()) QFile::remove(plik);
        }
    } sprzatanie{tymczasowy};
    QString spakowana;  // the state of the database the file holds
    {
        ZamknietaAnkieta zamknieta(baza);
        spakowana = odciskBazy(sciezkaBazyAnkiety(katalogProgramu));
        arch.OpenArchive(tymczasowy);
        if (!arch.AddFile(sciezkaBazyAnkiety(katalogProgramu))) {
            if (blad) *blad = arch.ostatniBlad();
            return false;
        }
        arch.CloseArchive();
    }
    QString powod;
    if (!zastapPlik(tymczasowy, cel, &powod)) {
        if (blad) *blad = QStringLiteral("nie można otworyć pliku (%1): %2").arg(cel, powod);
        return false;
    }
    sprzatanie.plik.clear();
    zapamietajZgodnosc(katalogProgramu, cel, odciskPlikuDanych(cel), spakowana);
    return true;
}

bool ZapiszDaneDoPliku(Baza& baza, const QString& katalogProgramu, const QString& plik, QString* blad)
{
    BlokadaPliku blokada(plik);
    if (!blokada.zablokuj(blad)) return false;
    QString spakowana;  // the state of the database the file holds
    {
        ZamknietaAnkieta zamknieta(baza);
        spakowana = odciskBazy(sciezkaBazyAnkiety(katalogProgramu));
        TZLBArchive arch;
        arch.OpenArchive(plik);
        if (!arch.ReplaceFile(sciezkaBazyAnkiety(katalogProgramu), 0)) {
            if (blad) *blad = arch.ostatniBlad();
            return false;
        }
        arch.CloseArchive();
    }
    zapamietajZgodnosc(katalogProgramu, plik, odciskPlikuDanych(plik), spakowana);
    return true;
}

bool MakeBackup(Baza& baza, const QString& katalogProgramu, const QDateTime& chwila, QString* blad)
{
    const QString katalog = katalogProgramu + QStringLiteral("archiwum");
    QDir().mkpath(katalog);
    const QString nazwa = katalog + QLatin1Char('/') + nazwaKopiiZapasowej(chwila);
    if (!zapiszPlikDanych(baza, katalogProgramu, nazwa, blad)) return false;
    TZLBArchive arch;
    arch.OpenArchive(nazwa);
    const bool jest = arch.FindFile(QLatin1String(NAZWA_WPISU_BAZY)) >= 0;
    arch.CloseArchive();
    if (!jest && blad) *blad = QStringLiteral("kopia %1 nie zawiera bazy ankiety").arg(nazwa);
    return jest;
}

WynikWczytania LoadDataFile(Baza& baza, KontekstAplikacji& k, Komunikaty& kom, const QString& sciezka,
                            bool daneStartowe, const Postep& postep, QString* blad)
{
    const QString odciskPliku = odciskPlikuDanych(sciezka);
    KatalogRoboczy roboczy(k.katalog_programu);
    roboczy.rozpakuj(sciezka);

    BazaZrodlowa zrodlo;
    if (!zrodlo.otworz(roboczy.sciezkaBazy())) {
        kom.Komunikat(KOM_ZLY_FORMAT, DALEJ, 0);
        return WynikWczytania::NieprawidlowyFormat;
    }
    bool zapisane = true;
    QSqlDatabase db = baza.ankieta();
    {
        QSqlQuery q(zrodlo.db());
        if (!q.exec(QStringLiteral("select * from wersja"))) {
            q = QSqlQuery();
            if (kom.Komunikat(KOM_STARSZA_WERSJA, TAK | NIE, 0) != WYNIK_PIERWSZY) return WynikWczytania::Przerwano;
            zapisane = false;
        } else {
            // Loading a newer file would silently drop what this version does not know.
            const QString ich = q.next() ? q.value(0).toString() : QString();
            q = QSqlQuery();
            const QString nasza = Baza::wersja(db).value_or(QString());
            const qint64 roznica = numerWersji(ich) - numerWersji(nasza);
            const QStringList nieznane = roznica >= 0 ? nieznaneDane(db, zrodlo.db()) : QStringList();
            if (roznica > 0 || !nieznane.isEmpty()) {
                QString tekst = KOM_NOWSZA_WERSJA.arg(ich.trimmed(), nasza.trimmed());
                if (!nieznane.isEmpty()) tekst += KOM_NIEZNANE_DANE.arg(nieznane.join(QStringLiteral(", ")));
                kom.Komunikat(tekst, DALEJ, 0);
                return WynikWczytania::NowszaWersja;
            }
        }
    }

    const QStringList tabele = Baza::tabeleUzytkownika(db);
    const QStringList tabeleZrodla = Baza::tabeleUzytkownika(zrodlo.db());
    const QString staryUklad = nazwaTabeli(tabeleZrodla, QLatin1String(TABELA_STAREGO_UKLADU));

    UkryjPostep ukryj{postep};
    if (postep.pokaz) {
        postep.pokaz(QStringLiteral("Kopiowanie danych"), static_cast<int>(tabele.size()));
        ukryj.pokazany = true;
    }

    // The unpacked file is attached to the survey connection so that its tables are copied
    // inside the database engine; when that cannot be done they are copied row by row.
    struct Dolaczenie {
        QSqlDatabase db;
        bool ok = false;
        ~Dolaczenie()
        {
            if (ok) QSqlQuery(db).exec(QStringLiteral("detach database %1").arg(SCHEMAT_ZRODLA));
        }
    } dolaczenie{db};
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("attach database ? as %1").arg(SCHEMAT_ZRODLA));
        q.addBindValue(roboczy.sciezkaBazy());
        dolaczenie.ok = q.exec();
    }

    QString powod;
    QString krok = QStringLiteral("rozpoczęcie zapisu w bazie ankiety");
    bool ok = db.transaction();
    if (!ok) powod = db.lastError().text();
    for (const QString& tabela : tabele) {
        if (!ok) break;
        if (tabela.compare(QLatin1String("wersja"), Qt::CaseInsensitive) == 0) continue;
        if (postep.krok) postep.krok(tabela);
        krok = QStringLiteral("tabela %1").arg(tabela);
        QSqlQuery usun(db);
        if (!usun.exec(QStringLiteral("delete from %1").arg(cytuj(tabela)))) {
            powod = QStringLiteral("%1: %2").arg(tabela, usun.lastError().text());
            ok = false;
            break;
        }
        if (daneStartowe && jest(std::begin(LISTY_POMIJANE_W_DANYCH_STARTOWYCH),
                                 std::end(LISTY_POMIJANE_W_DANYCH_STARTOWYCH), tabela))
            continue;
        QString zrodloTabeli;
        QString typ;
        if (!staryUklad.isEmpty())
            for (const ZrodloStaregoUkladu& z : ZRODLA_STAREGO_UKLADU)
                if (tabela.compare(QLatin1String(z.tabela), Qt::CaseInsensitive) == 0) {
                    zrodloTabeli = staryUklad;
                    typ = QLatin1String(z.typ);
                }
        if (zrodloTabeli.isEmpty()) zrodloTabeli = nazwaTabeli(tabeleZrodla, tabela);
        if (zrodloTabeli.isEmpty()) continue;  // not in the data file: stays empty
        ok = kopiujTabele(db, tabela, zrodlo.db(), zrodloTabeli, typ, !staryUklad.isEmpty(), daneStartowe,
                          dolaczenie.ok, &powod);
    }
    if (ok) krok = QStringLiteral("zatwierdzenie zmian w bazie ankiety");
    QString szczegoly;
    if (!zakonczTransakcje(db, ok, powod, &szczegoly)) {
        if (blad) *blad = KOM_NIE_WCZYTANO.arg(krok, szczegoly);
        return WynikWczytania::Blad;
    }
    // The database now holds what the file holds, unless a file of an earlier version was
    // converted on the way or starting data left some of it out.
    if (zapisane && !daneStartowe)
        zapamietajZgodnosc(k.katalog_programu, sciezka, odciskPliku);
    k.ostatni_plik = sciezka;
    k.dane_zapisane = zapisane;
    return WynikWczytania::Wczytano;
}

bool NowaJednostka(Baza& baza, QString* blad)
{
    QSqlDatabase db = baza.ankieta();
    QString krok = QStringLiteral("rozpoczęcie zapisu w bazie ankiety");
    bool ok = db.transaction();
    QString powod = ok ? QString() : db.lastError().text();
    for (const QString& tabela : Baza::tabeleUzytkownika(db)) {
        if (!ok) break;
        if (tabela.compare(QLatin1String("wersja"), Qt::CaseInsensitive) == 0) continue;
        krok = QStringLiteral("usuwanie danych z tabeli %1").arg(tabela);
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("delete from %1").arg(cytuj(tabela)))) {
            powod = QStringLiteral("%1: %2").arg(tabela, q.lastError().text());
            ok = false;
        }
    }
    if (ok) {
        krok = QStringLiteral("tabela dane_podstawowe");
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("insert into dane_podstawowe (id) values (-1)"))) {
            powod = q.lastError().text();
            ok = false;
        }
    }
    if (ok) krok = QStringLiteral("zatwierdzenie zmian w bazie ankiety");
    QString szczegoly;
    if (zakonczTransakcje(db, ok, powod, &szczegoly)) return true;
    if (blad) *blad = KOM_NIE_UTWORZONO.arg(krok, szczegoly);
    return false;
}

QStringList punktyPrzywracania(const QString& katalogProgramu)
{
    return QDir(katalogProgramu + QStringLiteral("archiwum"))
        .entryList({QStringLiteral("*.nar")}, QDir::Files, QDir::Name);
}

QString nazwaWyswietlanaPunktu(const QString& nazwaPliku)
{
    QString dzien = nazwaPliku.mid(2, 10);
    dzien.replace(QLatin1Char('_'), QLatin1Char('/'));
    QString godzina = nazwaPliku.mid(2 + 11, 5);
    godzina.replace(QLatin1Char('_'), QLatin1Char(':'));
    // A point made in a minute that already had one carries its seconds: a_..-HH_MM_SS.nar.
    if (nazwaPliku.size() > 22 && nazwaPliku.at(18) == QLatin1Char('_'))
        godzina += QLatin1Char(':') + nazwaPliku.mid(19, 2);
    return QStringLiteral("dzień: ") + dzien + QStringLiteral("  godzina: ") + godzina;
}

}  // namespace velmira
