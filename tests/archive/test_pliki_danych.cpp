// Data files, backups, loading a data file, restore point names and merging, on real
// SQLite files in a fresh program folder and real archives on disk.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include "archive/laczenie.h"
#include "archive/pliki_danych.h"
#include "archive/tzlbarchive.h"
#include "archive/zgodnosc_pliku.h"
#include "shell/komunikaty.h"
#include "shell/kontekst.h"
#include "store/baza.h"
#include "store/tworzenie_bazy.h"
#include "testhome.h"

using namespace velmira;

namespace {

// Exercises the save, backup, load and merge functions from start to end and judges them by what
// is left in the databases and on disk. A typical test opens a Srodowisko with its own survey
// database, puts rows in with wypelnij or plain SQL, packs them into a file under m_dir, then
// loads or merges that file into the same or a second Srodowisko. Results are checked by comparing
// Migawka snapshots taken before and after, by reading single values with wartosc, and by the
// questions that the scripted answers recorded. The files in m_dir are shared by the test
// functions, while each Srodowisko is built anew.
const QString KOM_ZLY_FORMAT = QStringLiteral("Zbiór danych nie może być wczytany - nieprawidłowy format bazy danych.");
// starszyUklad compares this letter by letter with the question that was asked, line breaks
// included, so a change of wording in the program has to be made here too.
const QString KOM_STARSZA = QStringLiteral(
    "Uwaga!\nWczytywany plik danych pochodzi z wcześniejszej wersji programu - dane mogą zostać wczytane "
    "nieprawidłowo.\nCzy chcesz kontynuować?");

using Migawka = QMap<QString, Tabela>;

// Takes in each user table, `wersja` included, keyed by table name. QMap keeps its keys sorted, so
// two snapshots can be compared whatever order the tables were listed in.
Migawka migawka(const QSqlDatabase& db)
{
    Migawka m;
    for (const QString& t : Baza::tabeleUzytkownika(db)) m.insert(t, Baza::czytajTabele(db, t));
    return m;
}

// Stops at the first difference and puts the table's name in `roznica`, which the callers hand to
// QVERIFY2 as the failure message. Row order and column order both count: the same rows in another
// order are a difference.
bool rowne(const Migawka& a, const Migawka& b, QString* roznica = nullptr)
{
    // Has to come before the loop, which walks only the keys of `a`: a table present only in `b`
    // would otherwise go unnoticed.
    if (a.keys() != b.keys()) {
        if (roznica) *roznica = QStringLiteral("inne tabele");
        return false;
    }
    for (auto it = a.begin(); it != a.end(); ++it) {
        const Tabela& x = it.value();
        // `b` is const, so operator[] returns a temporary by value and the reference keeps it
        // alive for this pass. After the key check it can't be a default value standing in for an
        // absent key.
        const Tabela& y = b[it.key()];
        if (x.kolumny != y.kolumny || x.wiersze != y.wiersze) {
            if (roznica) *roznica = it.key();
            return false;
        }
    }
    return true;
}

// Runs one statement, with `wartosci` bound to the ? marks in order; an invalid QVariant is stored
// as NULL. Qt's SQLite driver takes a single statement per call, which is why callers chain calls
// instead of joining statements with semicolons.
bool wykonaj(const QSqlDatabase& db, const QString& sql, const QVariantList& wartosci = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : wartosci) q.addBindValue(v);
    if (!q.exec()) {
        // The callers check only the bool, so the statement and SQLite's reason are logged here,
        // where they are still known.
        qWarning() << sql << q.lastError().text();
        return false;
    }
    return true;
}

// Gives the first column of the first row. A failed query and a result without rows both give the
// text "<brak>", which is not null, so a check with isNull() fails when the row is missing instead
// of passing by accident.
QVariant wartosc(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next()) return QVariant(QStringLiteral("<brak>"));
    return q.value(0);
}

// The table name is joined into the text because SQL can't bind identifiers. If the query fails,
// "<brak>" turns into 0, so a result of 0 doesn't by itself show that the table exists.
int liczba(const QSqlDatabase& db, const QString& tabela)
{
    return wartosc(db, QStringLiteral("select count(*) from ") + tabela).toInt();
}

// Fills the survey database with one unit's data: plain sections and some rows in many lists.
bool wypelnij(const QSqlDatabase& db)
{
    // The && chain stops at the first statement that fails. The figures are used by later tests:
    // 3, 7, 12.5 and 1.5 are the addends in laczenieTegoSamegoPliku, and 7 gives the sums 8 and 17
    // in odmowaLaczenia and polecenieMerge. Inne_informacje is left NULL on purpose, for the check
    // that empty joined with empty stays empty. Changing a value here means changing those checks.
    return wykonaj(db, QStringLiteral("update dane_podstawowe set nazwa=?, Miasto=? where id=-1"),
                   {QStringLiteral("Instytut Żółwi Ąę"), QStringLiteral("Łódź")}) &&
           wykonaj(db,
                   QStringLiteral("insert into dane_szczegolowe (Rok_sprawozdawczy, Zatr_BR_prof_N, Zatr_poza_BR, "
                                  "Pow_teren_wlasny, Liczba_uzysk_dr, Liczba_uzysk_dr_kobiety, Liczba_zreal_proj, "
                                  "Najwazniejsze_osiagniecie, Inne_informacje, Liczba_licencji_do_500, "
                                  "Wypelniajacy_nazwisko) values (?,?,?,?,?,?,?,?,?,?,?)"),
                   {QStringLiteral("2008"), 3, 7, 12.5, 4, 2, 1.5, QStringLiteral("Odkrycie"), QVariant(), 2.0,
                    QStringLiteral("Kowalska")}) &&
           wykonaj(db, QStringLiteral("insert into dane_dyscypliny values ('biologia'),('chemia')")) &&
           wykonaj(db, QStringLiteral("insert into dane_kierownictwo values ('Nowak','dyrektor','123',null)")) &&
           wykonaj(db, QStringLiteral("insert into dane_wykaz_uprawnien values ('dr','doktor','biologia')")) &&
           wykonaj(db, QStringLiteral("insert into dane_wykaz_publikacji (grupa, Czasopismo, Tytul, Autorzy, "
                                      "Liczba_punktow) values (1,'Acta','Żaby Polski','A. Kowal',6.5),"
                                      "(2,'Nature','Frogs',null,24)")) &&
           wykonaj(db, QStringLiteral("insert into dane_wykaz_monografii (grupa, Wydawca, Tytul) values "
                                      "(1,'PWN','Monografia')")) &&
           wykonaj(db, QStringLiteral("insert into dane_wykaz_konferencji values (1,'Konf A','Referat')")) &&
           wykonaj(db, QStringLiteral("insert into dane_wykaz_nagrod values (1,'Polska','medal','PAN')")) &&
           wykonaj(db, QStringLiteral("insert into dane_laboratoria values ('Lab 1','chemia','PCA',3,'zakres')")) &&
           wykonaj(db, QStringLiteral("insert into dane_wykaz_sieci_nauk values ('Sieć','opis','jednostki')"));
}

// A data file holding the database file `baza` under the entry name velmira.mdb.
bool spakuj(const QString& baza, const QString& plikDanych, const QString& nazwaWpisu = QStringLiteral("velmira.mdb"))
{
    // AddFile gets nothing but a path, so the entry's name has to come from the file's name. The
    // database is therefore first copied under the wanted name into a folder that disappears when
    // the function returns.
    QTemporaryDir d;
    const QString kopia = d.filePath(nazwaWpisu);
    QFile::remove(plikDanych);
    if (!QFile::copy(baza, kopia)) return false;
    // Leaves an empty file at the target path, so the archive is opened on an existing file of
    // zero bytes and not on one from an earlier data row.
    QFile f(plikDanych);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.close();
    TZLBArchive a;
    a.OpenArchive(plikDanych);
    return a.AddFile(kopia);
}

// A fresh database file from statements (each one executed as given).
bool utworzBaze(const QString& sciezka, const QStringList& instrukcje)
{
    // Starts from no file at all; otherwise the CREATE TABLE statements would meet the tables of
    // the previous data row. The folder must already exist, since SQLite creates the file but not
    // its directory.
    QFile::remove(sciezka);
    // A named connection leaves Qt's default connection alone and lets removeDatabase below take
    // away exactly this one.
    const QString nazwa = QStringLiteral("tworzenie_") + QFileInfo(sciezka).fileName();
    bool ok = true;
    {
        // The handle lives in its own block because removeDatabase must run when no QSqlDatabase
        // object for that name is left; otherwise Qt warns that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nazwa);
        db.setDatabaseName(sciezka);
        ok = db.open();
        // Once `ok` is false the && skips the remaining statements, so a failed CREATE TABLE is
        // logged once and not followed by an error for each insert that depends on it.
        for (const QString& s : instrukcje) ok = ok && wykonaj(db, s);
        db.close();
    }
    QSqlDatabase::removeDatabase(nazwa);
    return ok;
}

}  // namespace

// Each private slot is a test, and a slot with the same name plus `_data` supplies its rows. Tests
// don't share a survey database, since each builds its own Srodowisko; they do share m_dir, so a
// file name used by two tests would carry content from one to the other.
class TestPlikiDanych : public QObject {
    Q_OBJECT

    struct Srodowisko {
        // The order of the members matters. `home` comes first so that the folder is there before
        // `baza` opens a file in it and is destroyed after it. `kom` comes last because it is
        // built from `k` and from the address of `odpowiedzi`.
        test::TestHome home;
        Baza baza;
        KontekstAplikacji k;
        OdpowiedziZeSkryptu odpowiedzi;
        Komunikaty kom{k.komunikaty, &odpowiedzi};
        Srodowisko()
        {
            k.katalog_programu = home.katalog();
            baza.otworzAnkiete(home.sciezkaBazy());
        }
        // Copies of a QSqlDatabase refer to the same connection, so returning the handle by value
        // still gives access to the one open survey database.
        QSqlDatabase db() const { return baza.ankieta(); }
    };
    // Lives as long as the test object, so files stay between test functions and between data
    // rows. A test with several rows therefore writes over its own file from the row before.
    QTemporaryDir m_dir;
    QString p(const QString& n) const { return m_dir.filePath(n); }

private Q_SLOTS:
    void nazwyPlikow()
    {
        // The seconds are cut off, not rounded: 13:05:59 gives 13_05. Month, day, hour and minute
        // are padded to two digits, so names sort by time.
        QCOMPARE(nazwaKopiiZapasowej(QDateTime(QDate(2009, 6, 1), QTime(13, 5, 59))), QStringLiteral("a_2009_06_01-13_05.nar"));
        QCOMPARE(nazwaKopiiZapasowej(QDateTime(QDate(2026, 12, 31), QTime(0, 0))), QStringLiteral("a_2026_12_31-00_00.nar"));
        QCOMPARE(nazwaWyswietlanaPunktu(QStringLiteral("a_2009_06_01-13_05.nar")),
                 QStringLiteral("dzień: 2009/06/01  godzina: 13:05"));
        // A name with seconds is shown with them, although nazwaKopiiZapasowej itself makes names
        // that end at the minute.
        QCOMPARE(nazwaWyswietlanaPunktu(QStringLiteral("a_2009_06_01-13_05_42.nar")),
                 QStringLiteral("dzień: 2009/06/01  godzina: 13:05:42"));
        QCOMPARE(sciezkaPlikuDanych(QStringLiteral("/x/y"), QStringLiteral("dane")), QStringLiteral("/x/y/dane.dvx"));
        // A different extension is replaced, not extended: dane.txt becomes dane.dvx. The slash at
        // the end of the folder must not be doubled either.
        QCOMPARE(sciezkaPlikuDanych(QStringLiteral("/x/y/"), QStringLiteral("dane.txt")), QStringLiteral("/x/y/dane.dvx"));
        // Only the last extension is looked at. The name already ends in .dvx, so the inner
        // ".2008" stays.
        QCOMPARE(sciezkaPlikuDanych(QStringLiteral("/x"), QStringLiteral("raport.2008.dvx")),
                 QStringLiteral("/x/raport.2008.dvx"));
        // The dot belongs to the folder kat.v1 and not to the file name, so nothing may be cut off
        // there and .dvx is simply added.
        QCOMPARE(sciezkaPlikuDanych(QStringLiteral("/x"), QStringLiteral("kat.v1/plik")), QStringLiteral("/x/kat.v1/plik.dvx"));
    }

    void zapisIWczytanie()
    {
        Srodowisko s;
        QVERIFY(s.home.ok());
        QVERIFY(wypelnij(s.db()));
        // The expected state after the load. It is taken before the save, so it also shows a value
        // that the save itself would change.
        const Migawka przed = migawka(s.db());
        const QString plik = p(QStringLiteral("jednostka.dvx"));
        QString blad;
        QVERIFY2(zapiszPlikDanych(s.baza, s.k.katalog_programu, plik, &blad), qPrintable(blad));
        QVERIFY(s.baza.ankietaOtwarta());
        {
            // The inner block ends the archive object's life before the same file is opened again
            // by the load below.
            TZLBArchive a;
            a.OpenArchive(plik);
            QCOMPARE(a.FileCount(), 1);
            QCOMPARE(a.GetFileEntry(0).nazwa(), QStringLiteral("velmira.mdb"));
            // The entry must hold the whole database file: its uncompressed size is compared with
            // the size of the survey file on disk.
            QCOMPARE(a.GetFileEntry(0).UncompressedSize, QFileInfo(s.home.sciezkaBazy()).size());
        }
        // Change everything, then load the file back.
        for (const QString& t : Baza::tabeleUzytkownika(s.db()))
            if (t != QLatin1String("wersja")) QVERIFY(wykonaj(s.db(), QStringLiteral("delete from ") + t));
        // The saved file has no rows in this table, so the row disappears only if the load also
        // empties tables for which the file brings nothing. `wersja` was spared in the loop above
        // because the load doesn't copy it, and its rows would not come back.
        QVERIFY(wykonaj(s.db(), QStringLiteral("insert into dane_wykaz_patentow (numer) values ('P1')")));
        // Set to the opposite of what is expected, so the check after the load proves that the
        // load itself set the flag.
        s.k.dane_zapisane = false;
        QStringList kroki;
        QString tytul;
        int maksimum = -1;
        bool ukryty = false;
        // The three callbacks are, in order, the start with a title and a maximum, one step with a
        // table name, and the end. The start values of -1 and false would show a callback that was
        // not called.
        Postep postep{[&](const QString& t, int m) { tytul = t; maksimum = m; }, [&](const QString& e) { kroki << e; },
                      [&] { ukryty = true; }};
        // The false asks for a full load; daneStartowe passes true in this place to take over only
        // part of the file.
        QCOMPARE(LoadDataFile(s.baza, s.k, s.kom, plik, false, postep, &blad), WynikWczytania::Wczytano);
        const Migawka po = migawka(s.db());
        QString roznica;
        QVERIFY2(rowne(przed, po, &roznica), qPrintable(roznica));
        QCOMPARE(s.k.ostatni_plik, plik);
        QVERIFY(s.k.dane_zapisane);
        // A file written by the same version loads without a question. The older layout in
        // starszyUklad is the case that asks.
        QVERIFY(s.odpowiedzi.zadane.isEmpty());
        QCOMPARE(tytul, QStringLiteral("Kopiowanie danych"));
        // The maximum counts all tables while the steps leave out `wersja`, so the last step
        // stands one below the maximum.
        QCOMPARE(maksimum, static_cast<int>(przed.size()));
        QCOMPARE(kroki.size(), przed.size() - 1);  // every table but wersja
        QVERIFY(!kroki.contains(QStringLiteral("wersja")));
        QVERIFY(ukryty);
        QVERIFY(!QFileInfo::exists(s.home.sciezka(QStringLiteral("dane.tmp"))));
    }

    // Whichever way a table is copied (whole rows when the tables match and neither has an
    // index, column by column otherwise), the rows are numbered anew from 1 in the file's
    // order and every value keeps its storage class.
    void wczytanieNumerujeWierszeOdNowa_data()
    {
        QTest::addColumn<QString>("indeks");  // "", "ankieta": index in the survey, "plik": in the data file
        // The null text matches neither of the comparisons below, so no index is created and both
        // databases have the same tables.
        QTest::newRow("bez indeksów") << QString();
        QTest::newRow("indeks w bazie ankiety") << QStringLiteral("ankieta");
        QTest::newRow("indeks w pliku danych") << QStringLiteral("plik");
    }
    void wczytanieNumerujeWierszeOdNowa()
    {
        QFETCH(QString, indeks);
        Srodowisko s;
        QVERIFY(s.home.ok());
        // Telefon is given as a number, a text, NULL and a fraction. The column keeps text, so 123
        // and 7.5 are already stored as '123' and '7.5' and must come back as text.
        QVERIFY(wykonaj(s.db(), QStringLiteral("insert into dane_kierownictwo values ('Adamska','dyrektor',123,null),"
                                               "('Bielak','zastępca','456',null),('Cieślak','sekretarz',null,'c@x.pl'),"
                                               "('Dudek','kierownik',7.5,'d@x.pl')")));
        // Deleting the second of four rows leaves rowids 1, 3 and 4. Without such a gap, a copy
        // that kept the old numbers would look the same as one that numbers anew.
        QVERIFY(wykonaj(s.db(), QStringLiteral("delete from dane_kierownictwo where Nazwisko = 'Bielak'")));
        // Liczba_punktow gets a value that can't become a number ('abc'), a NULL and a fraction,
        // so the check sees three storage classes in one column. The first row is deleted below to
        // make numbering start at 2 in the file.
        QVERIFY(wykonaj(s.db(), QStringLiteral("insert into dane_wykaz_publikacji (grupa, Tytul, Liczba_punktow) values "
                                               "(1,'a',6),(1,'b','abc'),(2,'c',null),(3,'d',2.5)")));
        QVERIFY(wykonaj(s.db(), QStringLiteral("delete from dane_wykaz_publikacji where Tytul = 'a'")));
        // The index has to exist while the file is being saved in order to get into it; it is
        // dropped from the survey right after the save, which leaves it on the file's side only.
        if (indeks == QLatin1String("plik"))
            QVERIFY(wykonaj(s.db(), QStringLiteral("create index k_nazwisko on dane_kierownictwo (Nazwisko)")));
        const QString plik = p(QStringLiteral("numeracja.dvx"));
        QString blad;
        QVERIFY2(zapiszPlikDanych(s.baza, s.k.katalog_programu, plik, &blad), qPrintable(blad));
        if (indeks == QLatin1String("plik")) QVERIFY(wykonaj(s.db(), QStringLiteral("drop index k_nazwisko")));
        // Created after the save, so here the index exists in the survey and not in the file.
        if (indeks == QLatin1String("ankieta"))
            QVERIFY(wykonaj(s.db(), QStringLiteral("create index k_nazwisko on dane_kierownictwo (Nazwisko)")));
        // Rows numbered higher than the file's stand in the survey before the load.
        for (int i = 0; i < 3; ++i)
            QVERIFY(wykonaj(s.db(), QStringLiteral("insert into dane_kierownictwo (Nazwisko) values ('stary')")));
        // None of the callbacks is set, so the load must also work without anyone listening to its
        // progress.
        Postep postep;
        QCOMPARE(LoadDataFile(s.baza, s.k, s.kom, plik, false, postep, &blad), WynikWczytania::Wczytano);

        QSqlQuery q(s.db());
        // typeof() is asked of SQLite because the values are turned into QString below, where the
        // number 123 and the text '123' would look the same.
        QVERIFY(q.exec("select rowid, Nazwisko, Telefon, typeof(Telefon), Email from dane_kierownictwo order by rowid"));
        QVector<QStringList> kierownictwo;
        while (q.next())
            kierownictwo << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                        q.value(3).toString(), q.value(4).toString()};
        // Rowids 1, 3, 4 from the file have become 1, 2, 3, and the "stary" rows, which stood at 5
        // to 7, are gone. The extra parentheses around the expected list keep its commas from
        // being read as separators of macro arguments.
        QCOMPARE(kierownictwo, (QVector<QStringList>{{"1", "Adamska", "123", "text", ""},
                                                     {"2", "Cieślak", "", "null", "c@x.pl"},
                                                     {"3", "Dudek", "7.5", "text", "d@x.pl"}}));
        QVERIFY(q.exec("select rowid, Tytul, typeof(Liczba_punktow), Liczba_punktow from dane_wykaz_publikacji order by rowid"));
        QVector<QStringList> publikacje;
        while (q.next())
            publikacje << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                      q.value(3).toString()};
        // Rowids 2, 3, 4 in the file have become 1, 2, 3; 'abc' is still text, the empty value is
        // still NULL and not 0, and 2.5 is still a real number.
        QCOMPARE(publikacje, (QVector<QStringList>{{"1", "b", "text", "abc"}, {"2", "c", "null", ""}, {"3", "d", "real", "2.5"}}));
    }

    void zapiszDaneZastepujeWpis()
    {
        Srodowisko s;
        QVERIFY(wypelnij(s.db()));
        const QString plik = p(QStringLiteral("zapisz_dane.dvx"));
        QVERIFY(zapiszPlikDanych(s.baza, s.k.katalog_programu, plik));
        // The file was saved with one award. This second row exists only in the survey until
        // ZapiszDaneDoPliku runs, so a count of 2 after loading proves that the entry was really
        // replaced.
        QVERIFY(wykonaj(s.db(), QStringLiteral("insert into dane_wykaz_nagrod values (2,'Niemcy','order','X')")));
        QString blad;
        QVERIFY2(ZapiszDaneDoPliku(s.baza, s.k.katalog_programu, plik, &blad), qPrintable(blad));
        QVERIFY(s.baza.ankietaOtwarta());
        QCOMPARE(liczba(s.db(), QStringLiteral("dane_wykaz_nagrod")), 2);
        // A second program folder loads what the file now holds.
        Srodowisko inne;
        // Loading into a separate program folder makes sure the rows come from the file and not
        // from the survey that wrote it.
        QCOMPARE(LoadDataFile(inne.baza, inne.k, inne.kom, plik, false), WynikWczytania::Wczytano);
        QCOMPARE(liczba(inne.db(), QStringLiteral("dane_wykaz_nagrod")), 2);
        QString roznica;
        QVERIFY2(rowne(migawka(s.db()), migawka(inne.db()), &roznica), qPrintable(roznica));
        // A file whose entry 0 is not the database is refused and left as it was.
        QVERIFY(zapisz_inny_wpis(p(QStringLiteral("inny.dvx"))));
        // The bytes are kept before the attempt because the file must come out identical, not
        // merely still readable.
        const QByteArray bajty = czytaj(p(QStringLiteral("inny.dvx")));
        // If no exception came, the comparison inside the catch would never run and the test would
        // pass; the flag turns that case into a failure.
        bool rzucil = false;
        try {
            ZapiszDaneDoPliku(s.baza, s.k.katalog_programu, p(QStringLiteral("inny.dvx")));
        } catch (const BladArchiwum& b) {
            rzucil = true;
            QCOMPARE(b.komunikat(), QStringLiteral("W pliku skompresowanym nie istnieje taki zbiór"));
        }
        QVERIFY(rzucil);
        // The exception must not leave the survey closed: the user goes on working in it after a
        // refused save.
        QVERIFY(s.baza.ankietaOtwarta());
        QCOMPARE(czytaj(p(QStringLiteral("inny.dvx"))), bajty);
    }

    void kopiaZapasowa()
    {
        Srodowisko s;
        // A fresh program folder has no `archiwum`. Listing the restore points must give an empty
        // list then, and the first MakeBackup has to create the folder.
        QVERIFY(!QFileInfo::exists(s.home.sciezka(QStringLiteral("archiwum"))));
        QVERIFY(punktyPrzywracania(s.k.katalog_programu).isEmpty());
        const QDateTime chwila(QDate(2009, 6, 1), QTime(13, 5, 10));
        QVERIFY(MakeBackup(s.baza, s.k.katalog_programu, chwila));
        QVERIFY(s.baza.ankietaOtwarta());
        // Added between two backups of the same minute, so the number of rows tells which of them
        // the file holds. 13:05:10 plus 40 seconds is 13:05:50, which gives the same name.
        QVERIFY(wykonaj(s.db(), QStringLiteral("insert into dane_dyscypliny values ('fizyka')")));
        QVERIFY(MakeBackup(s.baza, s.k.katalog_programu, chwila.addSecs(40)));  // same minute: replaced
        QVERIFY(MakeBackup(s.baza, s.k.katalog_programu, QDateTime(QDate(2008, 12, 24), QTime(9, 0))));
        // The backup for 2008 was made last yet is listed first: the order follows the date in the
        // name, not the time of writing. Three calls leave two files, because two shared a name.
        QCOMPARE(punktyPrzywracania(s.k.katalog_programu),
                 (QStringList{"a_2008_12_24-09_00.nar", "a_2009_06_01-13_05.nar"}));
        const QString punkt = s.home.sciezka(QStringLiteral("archiwum/a_2009_06_01-13_05.nar"));
        Srodowisko inne;
        QCOMPARE(LoadDataFile(inne.baza, inne.k, inne.kom, punkt, false), WynikWczytania::Wczytano);
        // One row means that the second backup took the place of the first, which was made before
        // the row was added.
        QCOMPARE(liczba(inne.db(), QStringLiteral("dane_dyscypliny")), 1);
        QCOMPARE(inne.k.ostatni_plik, punkt);
        // No file beginning with ZLB may be left beside the backups after an entry was written or
        // replaced.
        QVERIFY(QDir(s.home.sciezka(QStringLiteral("archiwum"))).entryList({"ZLB*"}, QDir::Files).isEmpty());
    }

    // After a data file was saved from the survey database or loaded into it, the two agree
    // until either changes; what happens in between decides whether they still do.
    void zgodnoscZPlikiem_data()
    {
        // `zdarzenie` picks a branch in the test and `zgodne` is the answer expected at its end. A
        // new row needs its own branch there, or the last comparison of the chain fails.
        QTest::addColumn<QString>("zdarzenie");
        QTest::addColumn<bool>("zgodne");
        QTest::newRow("nic się nie zmieniło") << "nic" << true;
        QTest::newRow("zapis w bazie ankiety") << "zapis w bazie" << false;
        QTest::newRow("zapis w bazie i jego wycofanie") << "wycofany zapis" << true;
        QTest::newRow("plik danych zmieniony") << "nowy czas pliku" << false;
        QTest::newRow("inna treść pliku o tej samej wielkości i czasie") << "inna tresc" << false;
        QTest::newRow("plik danych usunięty") << "plik usuniety" << false;
        QTest::newRow("notatka uszkodzona") << "notatka uszkodzona" << false;
        QTest::newRow("notatka usunięta") << "notatka usunieta" << false;
        QTest::newRow("dowiązanie w miejscu notatki") << "dowiazanie" << false;
        QTest::newRow("dowiązanie w miejscu notatki, potem \"Zapisz dane\"") << "dowiazanie i zapisz dane" << true;
        QTest::newRow("plik wczytany ponownie po zapisie w bazie") << "zapis i wczytanie" << true;
        QTest::newRow("\"Zapisz dane\" po zapisie w bazie") << "zapis i zapisz dane" << true;
        QTest::newRow("kopia zapasowa") << "kopia" << true;
        QTest::newRow("wczytane dane startowe") << "dane startowe" << false;
    }
    void zgodnoscZPlikiem()
    {
        QFETCH(QString, zdarzenie);
        QFETCH(bool, zgodne);
        Srodowisko s;
        QVERIFY(wypelnij(s.db()));
        const QString plik = p(QStringLiteral("zgodnosc.dvx"));
        QString blad;
        QVERIFY2(zapiszPlikDanych(s.baza, s.k.katalog_programu, plik, &blad), qPrintable(blad));
        // Checks the starting point first: a row that expects false would prove nothing if the two
        // had not agreed before the event.
        QVERIFY(bazaZgodnaZPlikiem(s.k.katalog_programu, plik));
        // Agreement holds for the path that was saved; another path is refused, here one where no
        // file was written.
        QVERIFY(!bazaZgodnaZPlikiem(s.k.katalog_programu, p(QStringLiteral("inny_niz_zapisany.dvx"))));
        const QString notatka = s.home.sciezka(QStringLiteral("dane/zgodnosc_pliku.json"));
        const QString nagrody = QStringLiteral("insert into dane_wykaz_nagrod (typ) values ('medal')");
        if (zdarzenie == QLatin1String("zapis w bazie")) {
            QVERIFY(wykonaj(s.db(), nagrody));
        } else if (zdarzenie == QLatin1String("wycofany zapis")) {
            // The row is written inside the transaction and taken back, so the content is as it
            // was and the agreement must survive.
            QVERIFY(s.db().transaction());
            QVERIFY(wykonaj(s.db(), nagrody));
            QVERIFY(s.db().rollback());
        } else if (zdarzenie == QLatin1String("nowy czas pliku") || zdarzenie == QLatin1String("inna tresc")) {
            QFile f(plik);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Read before the write below, which would change it; the "inna tresc" case later puts
            // exactly this time back.
            const QDateTime czas = f.fileTime(QFileDevice::FileModificationTime);
            QByteArray b = f.readAll();
            // Changing the last byte by XOR always gives a different byte and keeps the length, so
            // the size alone can't reveal the change.
            b[b.size() - 1] = static_cast<char>(b[b.size() - 1] ^ 0x5a);
            // readAll left the position at the end; without going back, the write would append and
            // double the size.
            QVERIFY(f.seek(0));
            QCOMPARE(f.write(b), b.size());
            // Closing writes out the buffered data before the time is set. If the data went out
            // afterwards, the system would put the current time on the file again.
            f.close();
            QVERIFY(f.open(QIODevice::ReadWrite));
            // In the "inna tresc" case size and time equal the old ones and only the content
            // differs. The other case sets the time 60 seconds back, so the time differs as well.
            QVERIFY(f.setFileTime(zdarzenie == QLatin1String("inna tresc") ? czas : czas.addSecs(-60),
                                  QFileDevice::FileModificationTime));
            f.close();
        } else if (zdarzenie == QLatin1String("plik usuniety")) {
            QVERIFY(QFile::remove(plik));
        } else if (zdarzenie == QLatin1String("notatka uszkodzona")) {
            QFile f(notatka);
            // The text written here breaks off after a key, so it isn't valid JSON. An unreadable
            // note has to count as no agreement.
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("{\"wersja\":1,\"baza\":");
        } else if (zdarzenie == QLatin1String("notatka usunieta")) {
            QVERIFY(QFile::remove(notatka));
        } else if (zdarzenie.startsWith(QLatin1String("dowiazanie"))) {
            // A link with the very note behind it: not followed when read, replaced when written.
            const QString cel = p(QStringLiteral("notatka_obok.json"));
            // The row before this one leaves its file behind in m_dir, and QFile::rename doesn't
            // overwrite an existing target.
            QFile::remove(cel);
            // The genuine note is moved aside and a link to it takes its place. Following the link
            // would find a matching note, so the answer false shows that it isn't followed.
            QVERIFY(QFile::rename(notatka, cel));
            QVERIFY(QFile::link(cel, notatka));
            const QByteArray tresc = czytaj(cel);
            // Only the second of the two link rows saves again. The note must then be an ordinary
            // file in place of the link.
            if (zdarzenie.endsWith(QLatin1String("zapisz dane"))) {
                QVERIFY2(ZapiszDaneDoPliku(s.baza, s.k.katalog_programu, plik, &blad), qPrintable(blad));
                QVERIFY(!QFileInfo(notatka).isSymLink());
            }
            // Checked for both link rows: the file behind the link must not be written through it.
            QCOMPARE(czytaj(cel), tresc);
        } else if (zdarzenie == QLatin1String("zapis i wczytanie")) {
            QVERIFY(wykonaj(s.db(), nagrody));
            // The load replaces the added award with the file's content and so restores the
            // agreement. The empty braces stand for progress without callbacks.
            QCOMPARE(LoadDataFile(s.baza, s.k, s.kom, plik, false, {}, &blad), WynikWczytania::Wczytano);
            QCOMPARE(liczba(s.db(), QStringLiteral("dane_wykaz_nagrod")), 1);  // the file's one row
        } else if (zdarzenie == QLatin1String("zapis i zapisz dane")) {
            QVERIFY(wykonaj(s.db(), nagrody));
            // Confirms that the insert broke the agreement, so the final check is sure to measure
            // what ZapiszDaneDoPliku did.
            QVERIFY(!bazaZgodnaZPlikiem(s.k.katalog_programu, plik));
            QVERIFY2(ZapiszDaneDoPliku(s.baza, s.k.katalog_programu, plik, &blad), qPrintable(blad));
        } else if (zdarzenie == QLatin1String("kopia")) {
            QVERIFY(MakeBackup(s.baza, s.k.katalog_programu, QDateTime(QDate(2009, 6, 1), QTime(13, 5))));
            // After a backup the survey agrees with two files at once: the backup tested here and
            // the data file tested at the end.
            QVERIFY(bazaZgodnaZPlikiem(s.k.katalog_programu, s.home.sciezka(QStringLiteral("archiwum/a_2009_06_01-13_05.nar"))));
        } else if (zdarzenie == QLatin1String("dane startowe")) {
            // Starting data take only part of the file, so the survey can't be taken for a copy of
            // it even though the load succeeded.
            QCOMPARE(LoadDataFile(s.baza, s.k, s.kom, plik, true, {}, &blad), WynikWczytania::Wczytano);
        } else {
            // Catches a row whose event has no branch above, for example after a misspelled name,
            // which would otherwise pass as a case where nothing happened.
            QCOMPARE(zdarzenie, QStringLiteral("nic"));
        }
        QCOMPARE(bazaZgodnaZPlikiem(s.k.katalog_programu, plik), zgodne);
    }

    // Starting data: the 21 lists stay empty, the rest is copied, dane_szczegolowe only in
    // the columns that describe the unit.
    void daneStartowe()
    {
        Srodowisko zrodlo;
        QVERIFY(wypelnij(zrodlo.db()));
        // Each text is a table with one column and goes into the insert as it stands. Together
        // with wypelnij this gives rows to all 21 lists that should stay empty, 17 here and 4
        // there. The last three tables here are not among the 21, so their rows must be copied.
        for (const char* t : {"dane_aparatura (Nazwa)", "dane_wykaz_dokonan (nazwa)", "dane_wykaz_konsorcjow (nazwa)",
                              "dane_wykaz_kontraktow (nazwa)", "dane_wykaz_licencji (nazwa_opis)",
                              "dane_wykaz_patentow (numer)", "dane_wykaz_praw_ochronnych (numer)",
                              "dane_wykaz_procedur (opis)", "dane_wykaz_produktow (numer)",
                              "dane_wykaz_projektow (symbol)", "dane_wykaz_redaktor_czasopism (ISSN)",
                              "dane_wykaz_redaktor_monografii (tytul)", "dane_wykaz_technologii (numer)",
                              "dane_wykaz_umow (symbol)", "dane_wykaz_umowy_patenty (opis)", "dane_wykaz_wdrozen (Tytul)",
                              "dane_wykaz_wdrozen_chronionych (data)", "dane_wydawnictwa (Tytul)",
                              "dane_czlonkostwo (Nazwisko)", "dane_pkd (pkd)"})
            QVERIFY(wykonaj(zrodlo.db(), QStringLiteral("insert into %1 values ('x')").arg(QLatin1String(t))));
        {
            // A value in every column of dane_szczegolowe (its position), then a few telling ones.
            const Tabela sz = Baza::czytajTabele(zrodlo.db(), QStringLiteral("dane_szczegolowe"));
            // Each column gets its own position as value: column 0 gets 0, column 1 gets 1 and so
            // on. None is NULL then, so a NULL after the load can only mean that the column was
            // left out.
            QStringList ustaw;
            for (int i = 0; i < sz.kolumny.size(); ++i) ustaw << sz.kolumny[i] + QStringLiteral("=?");
            QVariantList wartosci;
            for (int i = 0; i < sz.kolumny.size(); ++i) wartosci << QVariant(i);
            QVERIFY(wykonaj(zrodlo.db(), QStringLiteral("update dane_szczegolowe set ") + ustaw.join(QLatin1Char(',')),
                            wartosci));
            // Replaces a few of those positions with recognisable values. 12 and 4 are looked for
            // after the load, while the year, the person and the achievement must not come across.
            QVERIFY(wykonaj(zrodlo.db(),
                            QStringLiteral("update dane_szczegolowe set Rok_sprawozdawczy='2007', Zatr_BR_prof_N=12, "
                                           "Liczba_czas_pren_zagr=4, Wypelniajacy_nazwisko='Kowalska', "
                                           "Najwazniejsze_osiagniecie='osiągnięcie'")));
        }
        const QString plik = p(QStringLiteral("startowe.dvx"));
        QVERIFY(zapiszPlikDanych(zrodlo.baza, zrodlo.k.katalog_programu, plik));

        Srodowisko s;
        QCOMPARE(LoadDataFile(s.baza, s.k, s.kom, plik, true), WynikWczytania::Wczytano);
        const QStringList puste = {
            "dane_aparatura", "dane_wykaz_dokonan", "dane_wykaz_konferencji", "dane_wykaz_konsorcjow",
            "dane_wykaz_kontraktow", "dane_wykaz_licencji", "dane_wykaz_monografii", "dane_wykaz_nagrod",
            "dane_wykaz_patentow", "dane_wykaz_praw_ochronnych", "dane_wykaz_procedur", "dane_wykaz_produktow",
            "dane_wykaz_projektow", "dane_wykaz_publikacji", "dane_wykaz_redaktor_czasopism",
            "dane_wykaz_redaktor_monografii", "dane_wykaz_technologii", "dane_wykaz_umow", "dane_wykaz_umowy_patenty",
            "dane_wykaz_wdrozen", "dane_wykaz_wdrozen_chronionych"};
        // Guards the list itself: a table dropped from it by mistake would be checked by the other
        // branch, with a less clear message.
        QCOMPARE(puste.size(), 21);
        for (const QString& t : Baza::tabeleUzytkownika(s.db())) {
            const Tabela nasza = Baza::czytajTabele(s.db(), t);
            const Tabela ich = Baza::czytajTabele(zrodlo.db(), t);
            if (puste.contains(t)) {
                QVERIFY2(nasza.wiersze.isEmpty(), qPrintable(t));
                QVERIFY2(!ich.wiersze.isEmpty(), qPrintable(t));  // the source had rows there
            } else if (t != QLatin1String("dane_szczegolowe")) {
                // Tables outside the 21 must equal the source exactly, in values and in row order.
                QVERIFY2(nasza.wiersze == ich.wiersze, qPrintable(t));
            }
        }
        // dane_szczegolowe: every column of the source row has a value; the starting data take
        // the unit's staff, persons, land, premises and library, nothing of the year itself.
        const QStringList przeniesione = {
            "Zatr_BR_prof_N", "Zatr_BR_prof_N_kobiet", "Zatr_BR_hab_N", "Zatr_BR_hab_N_kobiet", "Zatr_BR_dr_N",
            "Zatr_BR_dr_N_kobiet", "Zatr_BR_wyz_N", "Zatr_BR_wyz_N_kobiet", "Zatr_BR_inne_N", "Zatr_BR_inne_N_kobiet",
            "Zatr_BR_prof_etat", "Zatr_BR_prof_etat_kobiet", "Zatr_BR_prof_EPC", "Zatr_BR_hab_etat",
            "Zatr_BR_hab_etat_kobiet", "Zatr_BR_hab_EPC", "Zatr_BR_dr_etat", "Zatr_BR_dr_etat_kobiet", "Zatr_BR_dr_EPC",
            "Zatr_BR_wyz_etat", "Zatr_BR_wyz_etat_kobiet", "Zatr_BR_wyz_EPC", "Zatr_BR_sre_etat",
            "Zatr_BR_sre_etat_kobiet", "Zatr_BR_sre_EPC", "Zatr_BR_inne_etat", "Zatr_BR_inne_etat_kobiet",
            "Zatr_BR_inne_EPC", "Zatr_poza_BR", "Pow_teren_wlasny", "Pow_teren_od_innych", "Pow_teren_dla_innych",
            "Pow_pom_wlasne", "Pow_pom_wynaj_od", "Pow_pom_wynaj_innym", "Liczba_ksiazek", "Liczba_czasopism",
            "Liczba_czas_pren_kraj", "Liczba_czas_pren_zagr"};
        const Tabela sz = Baza::czytajTabele(s.db(), QStringLiteral("dane_szczegolowe"));
        const Tabela szZrodla = Baza::czytajTabele(zrodlo.db(), QStringLiteral("dane_szczegolowe"));
        QCOMPARE(szZrodla.wiersze.size(), 1);
        // Makes sure of the precondition for the loop below, which treats NULL as "not taken over"
        // and would misread a column that was empty in the source.
        for (int i = 0; i < szZrodla.kolumny.size(); ++i)
            QVERIFY2(!szZrodla.wiersze[0][i].isNull(), qPrintable(szZrodla.kolumny[i]));
        QCOMPARE(sz.wiersze.size(), 1);
        QStringList wzieto;
        for (int i = 0; i < sz.kolumny.size(); ++i) {
            // The columns taken over are found by their having a value, not from the expected
            // list, so a column copied in excess shows up too.
            if (sz.wiersze[0][i].isNull()) continue;
            wzieto << sz.kolumny[i];
            // The source column is looked up by name, so the comparison doesn't rely on equal
            // positions in the two tables.
            QVERIFY2(sz.wiersze[0][i] == szZrodla.wiersze[0][szZrodla.kolumny.indexOf(sz.kolumny[i])],
                     qPrintable(sz.kolumny[i]));
        }
        // Compared as a sequence: `przeniesione` must name the columns in the order in which
        // sz.kolumny gives them.
        QCOMPARE(wzieto, przeniesione);
        QCOMPARE(wartosc(s.db(), QStringLiteral("select Zatr_BR_prof_N from dane_szczegolowe")).toInt(), 12);
        QCOMPARE(wartosc(s.db(), QStringLiteral("select Liczba_czas_pren_zagr from dane_szczegolowe")).toInt(), 4);
    }

    // A database of the older layout: no `wersja`, publications and monographs in one table,
    // names in other letter case, a row-number key, a table the survey lacks.
    void starszyUklad_data()
    {
        QTest::addColumn<bool>("tak");
        QTest::newRow("Tak") << true;
        QTest::newRow("Nie") << false;
    }
    void starszyUklad()
    {
        QFETCH(bool, tak);
        const QString stara = p(QStringLiteral("stara/velmira.mdb"));
        // utworzBaze needs an existing folder, since SQLite doesn't create directories.
        QDir().mkpath(p(QStringLiteral("stara")));
        // Each oddity is tested below: NAZWA and NAZWISKO in capitals, Stare_pole without a
        // counterpart, keys 7 and 9 that are not a plain 1 and 2, and the shared table in which
        // typ 'P' marks a publication and 'M' a monograph.
        QVERIFY(utworzBaze(stara, {
            "CREATE TABLE dane_podstawowe (id INTEGER, NAZWA VARCHAR(255), miasto VARCHAR(60), Stare_pole TEXT)",
            "INSERT INTO dane_podstawowe VALUES (-1, 'Stary Instytut', 'Poznań', 'pominięte')",
            "CREATE TABLE dane_kierownictwo (id INTEGER PRIMARY KEY AUTOINCREMENT, NAZWISKO VARCHAR(100), Stanowisko TEXT)",
            "INSERT INTO dane_kierownictwo VALUES (7, 'Zięba', 'dyrektor')",
            "INSERT INTO dane_kierownictwo VALUES (9, 'Wrona', 'zastępca')",
            "CREATE TABLE dane_wykaz_pub_mono (id INTEGER PRIMARY KEY AUTOINCREMENT, typ VARCHAR(1), grupa INTEGER, "
            "Czasopismo_wydawca VARCHAR(255), Tytul TEXT, Autorzy TEXT, Rok_tom_str TEXT, Liczba_punktow DOUBLE)",
            "INSERT INTO dane_wykaz_pub_mono (typ, grupa, Czasopismo_wydawca, Tytul, Autorzy, Rok_tom_str, Liczba_punktow) "
            "VALUES ('P', 1, 'Acta Zoologica', 'Ptaki', 'Kos', '2005, 3, 1-9', 6)",
            "INSERT INTO dane_wykaz_pub_mono (typ, grupa, Czasopismo_wydawca, Tytul, Autorzy, Rok_tom_str, Liczba_punktow) "
            "VALUES ('M', 2, 'PWN', 'Księga ptaków', 'Sowa', 'Warszawa 2005', 12)",
            "INSERT INTO dane_wykaz_pub_mono (typ, grupa, Czasopismo_wydawca, Tytul) VALUES ('P', 2, 'Nature', 'Wings')",
            "CREATE TABLE dane_stara_tabela (x TEXT)",
            "INSERT INTO dane_stara_tabela VALUES ('ignorowana')",
        }));
        const QString plik = p(QStringLiteral("stary.dvx"));
        QVERIFY(spakuj(stara, plik));

        Srodowisko s;
        // The survey is filled first, so that tables the old file lacks have to be emptied by the
        // load and were not simply empty from the start.
        QVERIFY(wypelnij(s.db()));
        const Migawka przed = migawka(s.db());
        // Both fields get known values, so the "Nie" row can show that they were left alone and
        // the "Tak" row that they were changed.
        s.k.ostatni_plik = QStringLiteral("/poprzedni.dvx");
        s.k.dane_zapisane = true;
        // The answer is queued before the call, because the question is asked in the middle of the
        // load. The first result stands for Tak and the second for Nie.
        s.odpowiedzi.dodaj(tak ? WYNIK_PIERWSZY : WYNIK_DRUGI);
        const WynikWczytania w = LoadDataFile(s.baza, s.k, s.kom, plik, false);
        QCOMPARE(s.odpowiedzi.zadane.size(), 1);
        QCOMPARE(s.odpowiedzi.zadane[0].tekst, KOM_STARSZA);
        QCOMPARE(s.odpowiedzi.zadane[0].przyciski, TAK | NIE);
        // Refusing must cost nothing: the same rows, the same last file and the same saved flag as
        // before the question.
        if (!tak) {
            QCOMPARE(w, WynikWczytania::Przerwano);
            QVERIFY(rowne(przed, migawka(s.db())));
            QCOMPARE(s.k.ostatni_plik, QStringLiteral("/poprzedni.dvx"));
            QVERIFY(s.k.dane_zapisane);
            return;
        }
        QCOMPARE(w, WynikWczytania::Wczytano);
        // Unlike after a load of the current layout, the data count as not saved here, although
        // the flag was true before: what is now in the survey differs from what the file holds.
        QVERIFY(!s.k.dane_zapisane);
        QCOMPARE(s.k.ostatni_plik, plik);
        const QSqlDatabase db = s.db();
        // Joining with || gives NULL as soon as one part is NULL, so this single comparison shows
        // that the name, the town and the id all arrived, despite the different letter case.
        QCOMPARE(wartosc(db, "select nazwa || '|' || Miasto || '|' || id from dane_podstawowe").toString(),
                 QStringLiteral("Stary Instytut|Poznań|-1"));
        QCOMPARE(liczba(db, "dane_kierownictwo"), 2);
        // Both persons are there in the order of the old table, and the keys 7 and 9 did not get
        // in the way of matching the other columns.
        QCOMPARE(wartosc(db, "select group_concat(Nazwisko || ':' || Stanowisko, ';') from dane_kierownictwo").toString(),
                 QStringLiteral("Zięba:dyrektor;Wrona:zastępca"));
        // The two 'P' rows land here and the 'M' row in the monographs. Czasopismo_wydawca fills
        // Czasopismo here and Wydawca there; Rok_tom_str keeps its name here and becomes
        // Miejsce_rok_tom_str there.
        const Tabela pub = Baza::czytajTabele(db, "dane_wykaz_publikacji");
        QCOMPARE(pub.wiersze.size(), 2);
        QCOMPARE(pub.wiersze[0][pub.indeks("Czasopismo")].toString(), QStringLiteral("Acta Zoologica"));
        QCOMPARE(pub.wiersze[0][pub.indeks("Rok_tom_str")].toString(), QStringLiteral("2005, 3, 1-9"));
        QCOMPARE(pub.wiersze[0][pub.indeks("Liczba_punktow")].toDouble(), 6.0);
        QCOMPARE(pub.wiersze[1][pub.indeks("Czasopismo")].toString(), QStringLiteral("Nature"));
        const Tabela mon = Baza::czytajTabele(db, "dane_wykaz_monografii");
        QCOMPARE(mon.wiersze.size(), 1);
        QCOMPARE(mon.wiersze[0][mon.indeks("Wydawca")].toString(), QStringLiteral("PWN"));
        QCOMPARE(mon.wiersze[0][mon.indeks("Miejsce_rok_tom_str")].toString(), QStringLiteral("Warszawa 2005"));
        QCOMPARE(mon.wiersze[0][mon.indeks("Tytul")].toString(), QStringLiteral("Księga ptaków"));
        // Tables the old file lacks end up empty; `wersja` keeps the program's own.
        QCOMPARE(liczba(db, "dane_wykaz_nagrod"), 0);
        QCOMPARE(liczba(db, "dane_szczegolowe"), 0);
        // The old file has no version to offer, and the survey's own must stay, as it describes
        // the survey's layout and not the file's.
        QCOMPARE(Baza::czytajTabele(db, "wersja").wiersze, przed["wersja"].wiersze);
        QVERIFY(!Baza::tabeleUzytkownika(db).contains(QStringLiteral("dane_stara_tabela")));
    }

    // Refusals and failures leave the survey database and the context as they were.
    void nieudaneWczytanie_data()
    {
        QTest::addColumn<QString>("rodzaj");
        QTest::newRow("wpis nie jest bazą") << "tekst";
        QTest::newRow("brak wpisu velmira.mdb") << "inna nazwa";
        QTest::newRow("uszkodzone archiwum") << "uszkodzone";
        QTest::newRow("błąd w trakcie kopiowania") << "wyzwalacz";
    }
    void nieudaneWczytanie()
    {
        QFETCH(QString, rodzaj);
        Srodowisko zrodlo;
        QVERIFY(wypelnij(zrodlo.db()));
        // Makes the file differ from the survey, which is filled with the same rows. Otherwise a
        // load that went through in spite of the error could leave equal tables and pass
        // unnoticed.
        QVERIFY(wykonaj(zrodlo.db(), "insert into dane_wykaz_nagrod values (3,'Czechy','dyplom','X')"));
        const QString plik = p(QStringLiteral("nieudane.dvx"));
        QVERIFY(zapiszPlikDanych(zrodlo.baza, zrodlo.k.katalog_programu, plik));
        // The entry has the right name but is plain text, so the refusal must come from the
        // content.
        if (rodzaj == QLatin1String("tekst")) {
            QVERIFY(zapisz(p("tekst/velmira.mdb"), "to nie jest baza danych"));
            QVERIFY(spakuj(p("tekst/velmira.mdb"), plik));
        } else if (rodzaj == QLatin1String("inna nazwa")) {
            // The reverse case: a complete database under another entry name must not be picked up
            // just because it is the only entry.
            QVERIFY(spakuj(zrodlo.home.sciezkaBazy(), plik, QStringLiteral("inna.mdb")));
        } else if (rodzaj == QLatin1String("uszkodzone")) {
            QByteArray b = czytaj(plik);
            // One flipped bit in the middle of the file leaves its size unchanged, so the damage
            // has to be found while the archive is being read.
            b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x10);
            QVERIFY(zapisz(plik, b));
        }

        Srodowisko s;
        QVERIFY(wypelnij(s.db()));
        // A row that the file lacks: if a failed load had already emptied this table, the
        // comparison of snapshots would show it.
        QVERIFY(wykonaj(s.db(), "insert into dane_wykaz_patentow (numer) values ('PL1')"));
        if (rodzaj == QLatin1String("wyzwalacz"))
            QVERIFY(wykonaj(s.db(), "create trigger stop before insert on dane_wykaz_nagrod "
                                    "begin select raise(abort, 'zablokowane'); end"));
        // A stale working copy of a complete database must not be taken for the file's content.
        QDir().mkpath(s.home.sciezka("dane.tmp"));
        // The source database is complete and loadable, so taking it by mistake would give a
        // successful load where a refusal is expected.
        QVERIFY(QFile::copy(zrodlo.home.sciezkaBazy(), s.home.sciezka("dane.tmp/velmira.mdb")));
        const Migawka przed = migawka(s.db());
        s.k.ostatni_plik = QStringLiteral("/poprzedni.dvx");
        s.k.dane_zapisane = false;

        QString blad;
        WynikWczytania w = WynikWczytania::Wczytano;
        // Collects the text of an exception, because failures arrive in two ways: the damaged
        // archive throws BladArchiwum, while the other cases come back as a result value.
        QString wyjatek;
        try {
            w = LoadDataFile(s.baza, s.k, s.kom, plik, false, {}, &blad);
        } catch (const BladArchiwum& b) {
            wyjatek = b.komunikat();
        }
        if (rodzaj == QLatin1String("uszkodzone")) {
            QCOMPARE(wyjatek, QStringLiteral("Skompresowany zbiór jest uszkodzony"));
        } else if (rodzaj == QLatin1String("wyzwalacz")) {
            // The trigger aborts the insert into dane_wykaz_nagrod in the course of copying. The
            // caller gets Blad with SQLite's own text in `blad`, and the comparison below shows
            // that nothing of the copy remained.
            QCOMPARE(w, WynikWczytania::Blad);
            QVERIFY2(blad.contains(QLatin1String("zablokowane")), qPrintable(blad));
        } else {
            QCOMPARE(w, WynikWczytania::NieprawidlowyFormat);
            // A wrong format is reported in one message with a single button, so there is nothing
            // to choose and the load simply ends.
            QCOMPARE(s.odpowiedzi.zadane.size(), 1);
            QCOMPARE(s.odpowiedzi.zadane[0].tekst, KOM_ZLY_FORMAT);
            QCOMPARE(s.odpowiedzi.zadane[0].przyciski, int(DALEJ));
        }
        QString roznica;
        QVERIFY2(rowne(przed, migawka(s.db()), &roznica), qPrintable(roznica));
        QCOMPARE(s.k.ostatni_plik, QStringLiteral("/poprzedni.dvx"));
        QVERIFY(!s.k.dane_zapisane);
        // The working copy must be gone after a failure too, including the stale one placed there
        // by this test.
        QVERIFY(!QFileInfo::exists(s.home.sciezka("dane.tmp/velmira.mdb")));
    }

    void tabelaLaczenia()
    {
        const auto& wpisy = wpisyLaczenia();
        // This number is the length of the bool vectors passed to PolaczDane in the tests below,
        // one place for each entry.
        QCOMPARE(wpisy.size(), size_t(23));
        QCOMPARE(QString::fromUtf8(wpisy.front().tytul), QStringLiteral("1. Informacje o jednostce naukowej"));
        // The title ends with a space, which is part of the expected text.
        QCOMPARE(QString::fromUtf8(wpisy[3].tytul),
                 QStringLiteral("4. Ogólna liczba osób, dla których jednostka jest podstawowym miejscem pracy "));
        QCOMPARE(QString::fromUtf8(wpisy.back().tytul), QStringLiteral("Inne ważne informacje"));
        Srodowisko s;
        const QStringList tabele = Baza::tabeleUzytkownika(s.db());
        QStringList kolumnySzczegolowe;
        for (const KolumnaInfo& k : Baza::kolumny(s.db(), "dane_szczegolowe")) kolumnySzczegolowe << k.nazwa;
        QSet<QString> wykazy, pola;
        for (const WpisLaczenia& w : wpisy) {
            // The last entry carries no number, and none may be titled as section 23, whose data
            // are not merged.
            QVERIFY(!QString::fromUtf8(w.tytul).startsWith(QLatin1String("23.")));
            QVERIFY(!w.kroki.empty());
            for (const KrokLaczenia& k : w.kroki) {
                // A step either names a whole list table or gives column names of dane_szczegolowe
                // separated by spaces. Both are plain text in the table of entries, so only a
                // check against a real database finds a misspelled one.
                if (k.rodzaj == KrokLaczenia::Wykaz) {
                    QVERIFY2(tabele.contains(QLatin1String(k.tabela)), k.tabela);
                    wykazy.insert(QLatin1String(k.tabela));
                } else {
                    for (const QString& f : QString::fromLatin1(k.pola).split(' ', Qt::SkipEmptyParts)) {
                        QVERIFY2(kolumnySzczegolowe.contains(f), qPrintable(f));
                        // A column listed twice would be added twice when both entries are ticked,
                        // giving ours plus two times theirs.
                        QVERIFY2(!pola.contains(f), qPrintable(f));
                        pola.insert(f);
                    }
                }
            }
        }
        QCOMPARE(wykazy.size(), 29);
        // The sum is 81. As no column may repeat, the size of the set equals the number of columns
        // named in all steps together.
        QCOMPARE(pola.size(), 28 + 1 + 6 + 4 + 6 + 2 + 1 + 13 + 13 + 3 + 2 + 1 + 1);
        // These must stay out of the merge; laczenieTegoSamegoPliku checks on real rows that three
        // of them keep their values.
        for (const char* nigdy : {"Liczba_licencji_od_1mln", "Liczba_licencji_500_1mln", "Liczba_licencji_do_500",
                                  "Rok_sprawozdawczy", "Wypelniajacy_nazwisko"})
            QVERIFY(!pola.contains(QLatin1String(nigdy)));
    }

    void numeryWersji_data()
    {
        QTest::addColumn<QString>("wersja");
        QTest::addColumn<qint64>("numer");
        QTest::newRow("1.0.0.0") << "1.0.0.0" << qint64(1000);
        QTest::newRow("1.1.0.3") << "1.1.0.3" << qint64(1103);
        // Parts are not limited to one digit: 2000 + 10 * 100 = 3000. A second part of 10 thus
        // weighs as much as one more in the first part.
        QTest::newRow("2.10.0.0") << "2.10.0.0" << qint64(3000);
        QTest::newRow("pusta") << "" << qint64(0);
        // Parts too large for 32 bits once weighted: a data file may carry any text here.
        QTest::newRow("4294968.0.0.0") << "4294968.0.0.0" << qint64(4294968000);
        // 2147483647 * 1000 + 99 * 100 = 2147483656900, so the multiplication itself has to be
        // done in 64 bits, not only the final sum.
        QTest::newRow("2147483647.99.0.0") << "2147483647.99.0.0" << qint64(2147483656900);
        // The smallest 32-bit value is accepted as well: -2147483648 * 1000 + 1 = -2147483647999.
        QTest::newRow("-2147483648.0.0.1") << "-2147483648.0.0.1" << qint64(-2147483647999);
    }
    void numeryWersji()
    {
        QFETCH(QString, wersja);
        QFETCH(qint64, numer);
        QCOMPARE(numerWersji(wersja), numer);
    }

    // The same file merged twice: lists unchanged, figures added each time, texts appended.
    void laczenieTegoSamegoPliku()
    {
        Srodowisko s;
        QVERIFY(wypelnij(s.db()));
        const QString plik = p(QStringLiteral("ten_sam.dvx"));
        QVERIFY(zapiszPlikDanych(s.baza, s.k.katalog_programu, plik));
        const Migawka przed = migawka(s.db());
        const QVector<bool> wszystkie(23, true);
        QStringList kroki;
        int maksimum = 0;
        // The third callback is left empty, so the merge must cope with a progress that is only
        // partly connected.
        Postep postep{[&](const QString&, int m) { maksimum = m; }, [&](const QString& e) { kroki << e; }, {}};
        // The survey is not reset between the passes, so the second starts from the sums of the
        // first. The file still holds the original values.
        for (int raz = 1; raz <= 2; ++raz) {
            QString blad;
            QCOMPARE(PolaczDane(s.baza, s.k.katalog_programu, s.kom, plik, wszystkie, postep, &blad), WynikLaczenia::Polaczono);
            const Migawka po = migawka(s.db());
            // The file's rows are all in the survey already, so the lists must not grow.
            // dane_szczegolowe is left out here because it holds the figures that are added.
            for (const QString& t : po.keys())
                if (t != QLatin1String("dane_szczegolowe")) QVERIFY2(po[t].wiersze == przed[t].wiersze, qPrintable(t));
            const QSqlDatabase db = s.db();
            // The file brings 3 each time: 3 + 3 = 6 after the first pass and 6 + 3 = 9 after the
            // second, which is 3 * (raz + 1).
            QCOMPARE(wartosc(db, "select Zatr_BR_prof_N from dane_szczegolowe").toInt(), 3 * (raz + 1));
            QCOMPARE(wartosc(db, "select Zatr_poza_BR from dane_szczegolowe").toInt(), 7 * (raz + 1));
            QCOMPARE(wartosc(db, "select Pow_teren_wlasny from dane_szczegolowe").toDouble(), 12.5 * (raz + 1));
            QCOMPARE(wartosc(db, "select Liczba_zreal_proj from dane_szczegolowe").toDouble(), 1.5 * (raz + 1));
            // Texts are joined with nothing between them, so the second pass gives the word three
            // times in a row.
            QCOMPARE(wartosc(db, "select Najwazniejsze_osiagniecie from dane_szczegolowe").toString(),
                     QString("Odkrycie").repeated(raz + 1));
            // Both sides are empty, and the result must be NULL again and not an empty text.
            QVERIFY(wartosc(db, "select Inne_informacje from dane_szczegolowe").isNull());
            QVERIFY(wartosc(db, "select Zatr_BR_hab_N from dane_szczegolowe").isNull());  // empty + empty
            // Never merged: the licence counts and the person of section 23.
            QCOMPARE(wartosc(db, "select Liczba_licencji_do_500 from dane_szczegolowe").toDouble(), 2.0);
            QCOMPARE(wartosc(db, "select Wypelniajacy_nazwisko from dane_szczegolowe").toString(), QStringLiteral("Kowalska"));
            QCOMPARE(wartosc(db, "select Rok_sprawozdawczy from dane_szczegolowe").toString(), QStringLiteral("2008"));
        }
        // With all 23 entries ticked the maximum reported is 22, one less than their number.
        QCOMPARE(maksimum, 22);
        // The steps of both passes are collected in one list, so its first two elements come from
        // the first pass: the title of an entry, then the name of a list within it.
        QCOMPARE(kroki.first(), QStringLiteral("1. Informacje o jednostce naukowej"));
        QCOMPARE(kroki[1], QStringLiteral("dyscypliny naukowe"));
        QVERIFY(!QFileInfo::exists(s.home.sciezka("dane.tmp")));
    }

    // Rows are compared without regard to letter case (Polish letters too) and without `id`;
    // duplicates inside the merged file are added once; empty numbers count as 0.
    void laczenieWykazow()
    {
        Srodowisko pod;
        QVERIFY(wykonaj(pod.db(), "insert into dane_szczegolowe (Zatr_poza_BR, Liczba_ksiazek, Opis_systemow_jakosci) "
                                  "values (4, null, 'ISO')"));
        QVERIFY(wykonaj(pod.db(), "insert into dane_wykaz_publikacji (grupa, Czasopismo, Tytul, Autorzy, Liczba_punktow) "
                                  "values (1, 'ACTA', 'ŻABY POLSKI', 'a. KOWAL', 6.5),"  // ours but for letter case
                                  "(1, 'Acta', 'Żaby Polski', 'A. Kowal', 7),"         // other points: another item
                                  "(1, 'Acta', 'Ropuchy', null, 6.5),"
                                  "(1, 'acta', 'ROPUCHY', '', 6.5),"  // duplicate inside the merged file
                                  "(3, 'Acta', 'Żaby Polski', 'A. Kowal', 6.5)"));  // other group
        // BIOLOGIA is already there in small letters, fizyka is new, and NULL and the empty text
        // count as one and the same empty row, so two rows are added.
        QVERIFY(wykonaj(pod.db(), "insert into dane_dyscypliny values ('BIOLOGIA'), ('fizyka'), (null), ('')"));
        // The first row is one the survey has and the second would be new, so a count that stays
        // at 1 shows that the unticked section was left alone.
        QVERIFY(wykonaj(pod.db(), "insert into dane_wykaz_konferencji values (1, 'Konf A', 'Referat'), (2, 'Konf A', 'Referat')"));
        const QString plik = p(QStringLiteral("podjednostka.dvx"));
        QVERIFY(zapiszPlikDanych(pod.baza, pod.k.katalog_programu, plik));

        Srodowisko s;
        QVERIFY(wypelnij(s.db()));
        // Each column has a value on one side only: 100 against NULL for the books, NULL against
        // 'ISO' for the description. Zatr_poza_BR is NULL against 4, but its section isn't ticked
        // and it must stay NULL.
        QVERIFY(wykonaj(s.db(), "update dane_szczegolowe set Liczba_ksiazek=100, Zatr_poza_BR=null, Opis_systemow_jakosci=null"));
        QVector<bool> wybrane(23, false);
        wybrane[0] = wybrane[5] = wybrane[7] = wybrane[19] = true;  // 1, 6, 8, 20 (not 4, not 13)
        QCOMPARE(PolaczDane(s.baza, s.k.katalog_programu, s.kom, plik, wybrane), WynikLaczenia::Polaczono);
        const QSqlDatabase db = s.db();
        // Two rows of our own come first, then three of the five from the file: the one with 7
        // points, Ropuchy once, and the one in group 3. The inner query sorts by rowid so that the
        // joined text has the order of insertion.
        QCOMPARE(wartosc(db, "select group_concat(Tytul || '/' || grupa || '/' || Liczba_punktow, ';') from "
                             "(select * from dane_wykaz_publikacji order by rowid)").toString(),
                 QStringLiteral("Żaby Polski/1/6.5;Frogs/2/24.0;Żaby Polski/1/7.0;Ropuchy/1/6.5;Żaby Polski/3/6.5"));
        QCOMPARE(wartosc(db, "select count(*) from dane_dyscypliny").toInt(), 2 + 2);  // fizyka and one empty row
        QCOMPARE(liczba(db, "dane_wykaz_konferencji"), 1);                             // 13 not ticked
        QVERIFY(wartosc(db, "select Zatr_poza_BR from dane_szczegolowe").isNull());    // 4 not ticked
        QCOMPARE(wartosc(db, "select Liczba_ksiazek from dane_szczegolowe").toInt(), 100);  // 100 + empty
        QCOMPARE(wartosc(db, "select Opis_systemow_jakosci from dane_szczegolowe").toString(), QStringLiteral("ISO"));
        // Nothing ticked: the file is still checked, nothing changes.
        const Migawka przed = migawka(db);
        // Success is also the answer when no entry is ticked, and no message is shown.
        QCOMPARE(PolaczDane(s.baza, s.k.katalog_programu, s.kom, plik, QVector<bool>(23, false)), WynikLaczenia::Polaczono);
        QVERIFY(rowne(przed, migawka(db)));
        QVERIFY(s.odpowiedzi.zadane.isEmpty());
    }

    // Several sub-units merged in one run share the index of the unit's lists: rows appended
    // from an earlier file are found for a later one, and the unit's own rows for all.
    void laczenieKilkuPlikow()
    {
        Srodowisko a, b;
        QVERIFY(wykonaj(a.db(), "insert into dane_wykaz_publikacji (grupa, Tytul, Liczba_punktow) "
                                "values (1, 'Traszki', 4)"));
        // TRASZKI with 4 points is the row that the first file brings, Salamandry is new, and
        // traszki with 5 points is another item, because the points are compared too.
        QVERIFY(wykonaj(b.db(), "insert into dane_wykaz_publikacji (grupa, Tytul, Liczba_punktow) "
                                "values (1, 'TRASZKI', 4), (1, 'Salamandry', 4), (1, 'traszki', 5)"));
        const QString plikA = p(QStringLiteral("kilka_a.dvx")), plikB = p(QStringLiteral("kilka_b.dvx"));
        QVERIFY(zapiszPlikDanych(a.baza, a.k.katalog_programu, plikA));
        QVERIFY(zapiszPlikDanych(b.baza, b.k.katalog_programu, plikB));

        Srodowisko s;
        QVERIFY(wypelnij(s.db()));
        // Declared outside the loop so that all three merges work on the same object. Creating it
        // inside would give each file a new one and miss what this test is about.
        IndeksyLaczenia indeksy;
        for (const QString& plik : {plikA, plikB, plikA})
            QCOMPARE(PolaczDane(s.baza, s.k.katalog_programu, s.kom, plik, QVector<bool>(23, true), {}, nullptr, &indeksy),
                     WynikLaczenia::Polaczono);
        // Our own two rows, one from the first file and two from the second. Merging the first
        // file again at the end adds nothing.
        QCOMPARE(wartosc(s.db(), "select group_concat(Tytul || '/' || Liczba_punktow, ';') from "
                                 "(select * from dane_wykaz_publikacji order by rowid)").toString(),
                 QStringLiteral("Żaby Polski/6.5;Frogs/24.0;Traszki/4.0;Salamandry/4.0;traszki/5.0"));
    }

    // Figures kept as text ("12,5" from a merged or older file) are added as the sections
    // show them, not as 0; an empty text is an empty figure.
    void sumowaniePolZTekstu_data()
    {
        QTest::addColumn<QString>("pole");
        QTest::addColumn<QVariant>("nasze");
        QTest::addColumn<QVariant>("ich");
        QTest::addColumn<QVariant>("suma");
        QTest::newRow("tekst z przecinkiem") << "Pow_teren_wlasny" << QVariant("12,5") << QVariant(2.0) << QVariant(14.5);
        // Spaces around the number are ignored and the comma is the decimal sign on both sides:
        // 1.25 + 2.5 = 3.75.
        QTest::newRow("oba teksty") << "Pow_teren_wlasny" << QVariant(" 1,25 ") << QVariant("2,5") << QVariant(3.75);
        QTest::newRow("pusty tekst i liczba") << "Pow_teren_wlasny" << QVariant("") << QVariant(4.0) << QVariant(4.0);
        // A text made of spaces alone counts as empty, and empty plus empty stays NULL, not 0.
        QTest::newRow("pusty tekst i brak") << "Pow_teren_wlasny" << QVariant("  ") << QVariant() << QVariant();
        QTest::newRow("całkowita jako tekst") << "Zatr_poza_BR" << QVariant(" 7 ") << QVariant("3") << QVariant(10);
        // In a column of whole numbers a text with a decimal part of zero is still read as its
        // value: 1200 + 35 = 1235.
        QTest::newRow("całkowita z przecinkiem") << "Liczba_ksiazek" << QVariant("1200,0") << QVariant(35) << QVariant(1235);
    }
    void sumowaniePolZTekstu()
    {
        QFETCH(QString, pole);
        QFETCH(QVariant, nasze);
        QFETCH(QVariant, ich);
        QFETCH(QVariant, suma);
        Srodowisko s, pod;
        // cast: the column's affinity must not turn the texts into numbers before the merge.
        const QString wstaw = QStringLiteral("insert into dane_szczegolowe (%1) values (%2)");
        auto wartoscSql = [](const QVariant& v) {
            return v.typeId() == QMetaType::QString ? QStringLiteral("cast(? as text)") : QStringLiteral("?");
        };
        QVERIFY(wykonaj(s.db(), wstaw.arg(pole, wartoscSql(nasze)), {nasze}));
        QVERIFY(wykonaj(pod.db(), wstaw.arg(pole, wartoscSql(ich)), {ich}));
        // A named handle, as db() returns a temporary. It refers to the same connection, so the
        // sum can be read back through s.db() afterwards.
        QSqlDatabase cel = s.db();
        QString blad;
        // Calls the adding step directly on two open databases, without a file or an archive, so a
        // failure here points at the arithmetic.
        QVERIFY2(SumujPola(cel, pod.db(), {pole}, &blad), qPrintable(blad));
        const QVariant wynik = wartosc(s.db(), QStringLiteral("select %1 from dane_szczegolowe").arg(pole));
        if (suma.isNull()) {
            QVERIFY2(wynik.isNull(), qPrintable(wynik.toString()));
        } else {
            QVERIFY2(wynik.typeId() != QMetaType::QString, qPrintable(wynik.toString()));
            QCOMPARE(wynik.toDouble(), suma.toDouble());
        }
    }

    void odmowaLaczenia_data()
    {
        QTest::addColumn<QString>("rodzaj");
        // The expected result is carried as an int, which QTest can store without the enum being
        // registered as a meta type.
        QTest::addColumn<int>("wynik");
        QTest::newRow("brak pliku") << "brak" << int(WynikLaczenia::BrakPliku);
        QTest::newRow("nie baza") << "tekst" << int(WynikLaczenia::NieprawidlowyPlik);
        // A file without a version is refused outright by the merge, whereas the full load in
        // starszyUklad asks and can go on.
        QTest::newRow("bez wersji") << "bez wersji" << int(WynikLaczenia::InnaWersja);
        QTest::newRow("starsza wersja") << "0.9.9.9" << int(WynikLaczenia::InnaWersja);
        QTest::newRow("nowsza wersja") << "1.0.0.1" << int(WynikLaczenia::Polaczono);
        QTest::newRow("błąd w trakcie") << "wyzwalacz" << int(WynikLaczenia::Blad);
    }
    void odmowaLaczenia()
    {
        QFETCH(QString, rodzaj);
        QFETCH(int, wynik);
        Srodowisko pod;
        QVERIFY(wypelnij(pod.db()));
        QVERIFY(wykonaj(pod.db(), "insert into dane_wykaz_nagrod values (5,'Chile','medal','Y')"));
        QVERIFY(wykonaj(pod.db(), "insert into dane_wykaz_publikacji (grupa, Tytul) values (1,'Nowa')"));
        // Has to happen before the save below, so that the table is missing from the file and not
        // only from the open database.
        if (rodzaj == QLatin1String("bez wersji")) QVERIFY(wykonaj(pod.db(), "drop table wersja"));
        // Only the two version rows contain a dot, so the name of the case serves as the version
        // text itself.
        if (rodzaj.contains(QLatin1Char('.'))) QVERIFY(wykonaj(pod.db(), "update wersja set wersja=?", {rodzaj}));
        QString plik = p(QStringLiteral("odmowa.dvx"));
        QVERIFY(zapiszPlikDanych(pod.baza, pod.k.katalog_programu, plik));
        // Changed after the save: the file written above stays unused and the merge is given a
        // path where nothing exists.
        if (rodzaj == QLatin1String("brak")) plik = p(QStringLiteral("nie_ma.dvx"));
        if (rodzaj == QLatin1String("tekst")) {
            // The text begins like a SQLite file but has no database behind it, so looking at the
            // first words alone would not be enough to refuse it.
            QVERIFY(zapisz(p("tekst2/velmira.mdb"), "SQLite format 3 - ale nie baza"));
            QVERIFY(spakuj(p("tekst2/velmira.mdb"), plik));
        }
        Srodowisko s;
        // The survey isn't filled by wypelnij here. One figure and one publication are enough to
        // show a merge that was begun and not taken back.
        QVERIFY(wykonaj(s.db(), "insert into dane_szczegolowe (Zatr_poza_BR) values (1)"));
        QVERIFY(wykonaj(s.db(), "insert into dane_wykaz_publikacji (grupa, Tytul) values (1,'Stara')"));
        if (rodzaj == QLatin1String("wyzwalacz"))
            QVERIFY(wykonaj(s.db(), "create trigger stop before insert on dane_wykaz_nagrod "
                                    "begin select raise(abort, 'zablokowane'); end"));
        const Migawka przed = migawka(s.db());
        QString blad;
        QCOMPARE(int(PolaczDane(s.baza, s.k.katalog_programu, s.kom, plik, QVector<bool>(23, true), {}, &blad)), wynik);
        const WynikLaczenia w = WynikLaczenia(wynik);
        if (w == WynikLaczenia::Polaczono) {
            // One award comes from wypelnij and one was added above; the figure is our 1 plus the
            // 7 from the file. A newer version is merged without objection.
            QCOMPARE(liczba(s.db(), "dane_wykaz_nagrod"), 2);
            QCOMPARE(wartosc(s.db(), "select Zatr_poza_BR from dane_szczegolowe").toInt(), 8);
            return;
        }
        QString roznica;
        QVERIFY2(rowne(przed, migawka(s.db()), &roznica), qPrintable(roznica));
        // An error during writing is handed back through `blad` and no question is asked, while
        // the refusals below show a message themselves.
        if (w == WynikLaczenia::Blad) {
            QVERIFY(blad.contains(QLatin1String("zablokowane")));
            QVERIFY(s.odpowiedzi.zadane.isEmpty());
            return;
        }
        QCOMPARE(s.odpowiedzi.zadane.size(), 1);
        QCOMPARE(s.odpowiedzi.zadane[0].przyciski, int(DALEJ));
        // The fragments are compared with the message letter by letter, in the spelling the
        // program shows.
        const QString tekst = s.odpowiedzi.zadane[0].tekst;
        if (w == WynikLaczenia::BrakPliku)
            QVERIFY(tekst.startsWith(QStringLiteral("Dane nie mogą zostać wczytane - nie wskazano")));
        else if (w == WynikLaczenia::NieprawidlowyPlik)
            QVERIFY(tekst.contains(QStringLiteral("nie jest prwidłowym plikiem danych tej wersji programu")));
        else
            QVERIFY(tekst.contains(QStringLiteral("ma inną wersję niż aktualnie używany")));
    }

    void polecenieMerge()
    {
        const QString cli = test::katalogBin() + QStringLiteral("velmira-cli");
        Srodowisko a, b, stary;
        QVERIFY(wypelnij(a.db()));
        // The text starts with a space because texts are joined without a separator. Here it must
        // not arrive at all, as its section isn't among those chosen.
        QVERIFY(wykonaj(b.db(), "insert into dane_szczegolowe (Zatr_poza_BR, Najwazniejsze_osiagniecie) values (10, ' i więcej')"));
        QVERIFY(wykonaj(b.db(), "insert into dane_wykaz_publikacji (grupa, Tytul) values (1,'żaby polski'), (1, 'Traszki')"));
        // Lowers the version so that this source is refused by the merge.
        QVERIFY(wykonaj(stary.db(), "update wersja set wersja='0.5.0.0'"));
        const QString cel = p("merge/cel.dvx"), zrodlo = p("merge/zrodlo.dvx"), zly = p("merge/stary.dvx");
        QDir().mkpath(p("merge"));
        QVERIFY(zapiszPlikDanych(a.baza, a.k.katalog_programu, cel));
        QVERIFY(zapiszPlikDanych(b.baza, b.k.katalog_programu, zrodlo));
        QVERIFY(zapiszPlikDanych(stary.baza, stary.k.katalog_programu, zly));
        // The target is the file that the command would overwrite, so its bytes are kept to prove
        // that a refused run didn't touch it.
        const QByteArray celPrzed = czytaj(cel);
        test::TestHome dom;  // the databases as built, not the program folder's live data
        QVERIFY(dom.ok());
        // Starts the program as a separate process with its own program folder, waits up to two
        // minutes and returns the exit code, with the error output in `bledy`. A process that
        // crashed gives -1, which can't be mistaken for success.
        auto uruchom = [&](const QStringList& args, QString* bledy) {
            QProcess pr;
            pr.start(cli, QStringList{"--home", dom.katalog()} + args);
            pr.waitForFinished(120000);
            *bledy = QString::fromUtf8(pr.readAllStandardError());
            return pr.exitStatus() == QProcess::NormalExit ? pr.exitCode() : -1;
        };
        QString err;
        // The good source stands before the refused one, so the target stays unchanged only if
        // nothing is written until all sources have been accepted.
        QVERIFY(uruchom({"merge", cel, zrodlo, zly}, &err) != 0);
        // The message is preceded by the path, which tells the user which of several sources was
        // refused.
        QVERIFY2(err.contains(zly + QStringLiteral(": Uwaga!\nWczytywany plik danych ma inną wersję")), qPrintable(err));
        QCOMPARE(czytaj(cel), celPrzed);
        // Runs against the same target as the refused attempt, so the sums below also show that
        // nothing was added then.
        QVERIFY(uruchom({"merge", cel, zrodlo, "--sections", "4,8"}, &err) == 0);
        QVERIFY2(err.isEmpty(), qPrintable(err));
        // An unknown section number ends with an error. It is the last run before the target is
        // read, so the values below also show that it added nothing.
        QVERIFY(uruchom({"merge", cel, zrodlo, "--sections", "99"}, &err) != 0);

        Srodowisko wynik;
        QCOMPARE(LoadDataFile(wynik.baza, wynik.k, wynik.kom, cel, false), WynikWczytania::Wczytano);
        // 7 from the target and 10 from the source, added once although the command was run three
        // times.
        QCOMPARE(wartosc(wynik.db(), "select Zatr_poza_BR from dane_szczegolowe").toInt(), 17);
        QCOMPARE(wartosc(wynik.db(), "select Najwazniejsze_osiagniecie from dane_szczegolowe").toString(),
                 QStringLiteral("Odkrycie"));  // 22 not in --sections
        // The title "żaby polski" matches ours but for letter case, yet the row has no journal,
        // author or points and so counts as another item.
        QCOMPARE(wartosc(wynik.db(), "select group_concat(Tytul, ';') from dane_wykaz_publikacji").toString(),
                 QStringLiteral("Żaby Polski;Frogs;żaby polski;Traszki"));
        QVERIFY(QDir(p("merge")).entryList({"ZLB*"}, QDir::Files).isEmpty());
    }

private:
    // A file that can't be opened gives an empty array, the same as an empty file, so callers
    // should compare with content known not to be empty.
    static QByteArray czytaj(const QString& sciezka)
    {
        QFile f(sciezka);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Creates the missing folders first and reports success only when the whole length was taken,
    // so a partly written file doesn't pass as test data.
    static bool zapisz(const QString& sciezka, const QByteArray& dane)
    {
        QDir().mkpath(QFileInfo(sciezka).absolutePath());
        QFile f(sciezka);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dane) == dane.size();
    }
    // Makes an intact archive whose only entry isn't the database, for the test that
    // ZapiszDaneDoPliku refuses it.
    bool zapisz_inny_wpis(const QString& plik)
    {
        return zapisz(p("inny_wpis/notatka.txt"), "notatka") && spakuj(p("inny_wpis/notatka.txt"), plik, "notatka.txt");
    }
};

// Runs the tests with a core application only, so they need no display. The .moc file is included
// afterwards because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPlikiDanych)
#include "test_pliki_danych.moc"
