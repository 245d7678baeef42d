/*
 * Unpacks a data file into a working folder, opens the database found there read-only, and offers
 * small helpers for reading table layouts and ending transactions. A caller creates a
 * KatalogRoboczy, calls rozpakuj(), then passes sciezkaBazy() to BazaZrodlowa::otworz() and reads
 * through db(). The BazaZrodlowa should be declared after the KatalogRoboczy, so that it is
 * destroyed first and the connection is closed before the folder's files are deleted.
 */
#include "baza_zrodlowa.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include "archive/pliki_danych.h"
#include "archive/tzlbarchive.h"
#include "store/baza.h"

namespace velmira {

namespace {
// Numbers the connections, so that several BazaZrodlowa objects can be open at once under
// different names.
QAtomicInt licznik;
}

// The folder name is appended without a separator, so katalogProgramu must end with one: "/x/"
// gives "/x/dane.tmp".
KatalogRoboczy::KatalogRoboczy(const QString& katalogProgramu) : m_katalog(katalogProgramu + QStringLiteral("dane.tmp"))
{
    QDir().mkpath(m_katalog);
}

namespace {
// The database with the files the engine keeps beside it: a file in write-ahead-log mode opened
// read-only leaves its log and shared-memory index behind, and a log left by an earlier run
// must never be replayed into a newly unpacked database.
void usunBazeZPlikamiPobocznymi(const QString& sciezka)
{
    QFile::remove(sciezka);
    // The suffix follows the whole file name: "a.mdb" has its log in "a.mdb-wal".
    for (const char* przyrostek : {"-wal", "-shm", "-journal"}) QFile::remove(sciezka + QLatin1String(przyrostek));
}
}  // namespace

KatalogRoboczy::~KatalogRoboczy()
{
    for (const QString& p : m_pliki) QFile::remove(p);
    usunBazeZPlikamiPobocznymi(sciezkaBazy());
    QDir().rmdir(m_katalog);  // only when empty
}

QString KatalogRoboczy::sciezkaBazy() const { return m_katalog + QLatin1Char('/') + QLatin1String(NAZWA_WPISU_BAZY); }

void KatalogRoboczy::rozpakuj(const QString& plikDanych)
{
    usunBazeZPlikamiPobocznymi(sciezkaBazy());
    TZLBArchive arch;
    arch.OpenArchive(plikDanych);
    for (int i = 0; i < arch.FileCount(); ++i) {
        const QString nazwa = arch.GetFileEntry(i).nazwa();
        // Names are noted before the extraction starts, so the destructor also clears up after one
        // that raises an error halfway. Names with a path separator are left out, which keeps the
        // deletion inside the working folder.
        if (!nazwa.contains(QLatin1Char('/')) && !nazwa.contains(QLatin1Char('\\')) && nazwa != QLatin1String("..") &&
            !nazwa.isEmpty() && nazwa != QLatin1String("."))
            m_pliki << m_katalog + QLatin1Char('/') + nazwa;
    }
    arch.ExtractAll(m_katalog);
    arch.CloseArchive();
}

BazaZrodlowa::BazaZrodlowa() : m_nazwa(QStringLiteral("zrodlo_%1").arg(licznik.fetchAndAddRelaxed(1))) {}

BazaZrodlowa::~BazaZrodlowa() { zamknij(); }

// Closes any earlier connection first, so one object can open several files in turn. After a false
// result there is no connection and db() is invalid.
bool BazaZrodlowa::otworz(const QString& sciezka)
{
    zamknij();
    if (!QFile::exists(sciezka) || !Baza::czyBazaDanych(sciezka)) return false;
    {
        // The braces end the life of d and q before zamknij() below removes the connection they
        // use.
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nazwa);
        d.setDatabaseName(sciezka);
        d.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (d.open()) {
            QSqlQuery q(d);
            // Triggers and views are code inside the file, never part of a survey database: such a
            // file is refused before any of it is read.
            if (q.exec(QStringLiteral("select count(*) from sqlite_master where type in ('trigger', 'view')")) &&
                q.next() && q.value(0).toInt() == 0)
                return true;
        }
    }
    zamknij();
    return false;
}

void BazaZrodlowa::zamknij()
{
    if (!QSqlDatabase::contains(m_nazwa)) return;
    {
        QSqlDatabase d = QSqlDatabase::database(m_nazwa, false);
        d.close();
    }
    QSqlDatabase::removeDatabase(m_nazwa);
}

// The false keeps Qt from opening the connection as a side effect. Copies of this handle should be
// gone before zamknij() runs.
QSqlDatabase BazaZrodlowa::db() const { return QSqlDatabase::database(m_nazwa, false); }

// Matches parts of the declared type: "varchar(50)" is text, "INTEGER" and an empty type are not.
bool typTekstowy(const QString& typ)
{
    const QString t = typ.trimmed().toUpper();
    return t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("MEMO")) ||
           t.contains(QLatin1String("CLOB"));
}

QVector<KolumnaZrodla> kolumnyTabeli(const QSqlDatabase& db, const QString& tabela)
{
    QVector<KolumnaZrodla> wynik;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(cytuj(tabela)))) return wynik;
    int kluczy = 0;
    int kluczCalkowity = -1;
    while (q.next()) {
        KolumnaZrodla k;
        k.nazwa = q.value(1).toString();
        k.typ = q.value(2).toString();
        // Field 5 of table_info is the column's place in the primary key, counted from 1, and 0
        // outside it. A key of two columns makes kluczy 2, so neither is marked as autonumer.
        if (q.value(5).toInt() > 0) {
            ++kluczy;
            if (k.typ.trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                kluczCalkowity = static_cast<int>(wynik.size());
        }
        wynik.append(k);
    }
    // A single INTEGER PRIMARY KEY is the row number the database assigns itself.
    if (kluczy == 1 && kluczCalkowity >= 0) wynik[kluczCalkowity].autonumer = true;
    return wynik;
}

QString nazwaTabeli(const QStringList& tabele, const QString& tabela)
{
    for (const QString& t : tabele)
        if (t.compare(tabela, Qt::CaseInsensitive) == 0) return t;
    return QString();
}

// Quotes an identifier for SQL, doubling quotes inside it: a"b becomes "a""b".
QString cytuj(const QString& nazwa)
{
    QString n = nazwa;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

bool zakonczTransakcje(QSqlDatabase db, bool ok, const QString& powod, QString* blad)
{
    QString dlaczego = powod;
    if (ok && !db.commit()) {
        // Read before the rollback, which could replace it with an error of its own.
        dlaczego = db.lastError().text();
        ok = false;
    }
    if (!ok) {
        db.rollback();
        if (blad) *blad = dlaczego;
    }
    return ok;
}

}  // namespace velmira
