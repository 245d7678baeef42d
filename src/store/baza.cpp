/*
 * Gives access to two SQLite files through separate named connections: a survey opened for writing
 * and a list opened read-only. otworzPolaczenie checks the file and makes a first read before it
 * reports success. The methods fetch the QSqlDatabase from Qt by name when they need it, because a
 * handle kept alive would get in the way of removing the connection. The reading methods answer a
 * failed query with an empty or default result, not with an error.
 */
#include "baza.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "shell/opis_bledu.h"
#include "store/zapis_sekcji.h"

namespace velmira {

namespace {
// Qt keeps connections by name for the whole process, so a second Baza with the same names would
// replace the connections of the first.
QAtomicInt licznikPolaczen;

QString nowaNazwa(const char* rodzaj)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(rodzaj)).arg(licznikPolaczen.fetchAndAddRelaxed(1));
}

// VARCHAR(40) gives 40 and INTEGER gives 0. The pattern is tied to the start, so NVARCHAR(40)
// gives 0 as well.
int limitZTypu(const QString& typ)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(?:VAR)?CHAR\\s*\\(\\s*(\\d+)\\s*\\)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(typ);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Table names cannot be bound as parameters, so they go into the text quoted, with inner quotes
// doubled: a"b becomes "a""b".
QString cytujNazwe(const QString& nazwa)
{
    QString n = nazwa;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}
// Column names and every row of an executed query.
Tabela wyniki(QSqlQuery& q)
{
    Tabela t;
    // Taken before the rows, so an empty table still has its column names.
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) t.kolumny << rec.fieldName(i);
    while (q.next()) {
        QVector<QVariant> w(rec.count());
        for (int i = 0; i < rec.count(); ++i) w[i] = q.value(i);
        t.wiersze.append(std::move(w));
    }
    return t;
}

}  // namespace

int Tabela::indeks(const QString& kolumna) const
{
    for (int i = 0; i < kolumny.size(); ++i)
        if (kolumny[i].compare(kolumna, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

Baza::Baza() : m_nazwaAnkiety(nowaNazwa("ankieta")), m_nazwaListy(nowaNazwa("lista")) {}

Baza::~Baza() { zamknij(); }

bool Baza::czyBazaDanych(const QString& sciezka)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray naglowek = f.read(16);
    // The length is given because the header ends in a zero byte, where the plain constructor
    // would stop after 15.
    return naglowek == QByteArray("SQLite format 3\0", 16);
}

bool Baza::otworzPolaczenie(const QString& nazwa, const QString& sciezka, bool tylkoOdczyt, QString* blad)
{
    // Checked first because SQLite would create a missing file and accept an empty one as a new
    // database.
    if (!QFileInfo(sciezka).isFile() || !czyBazaDanych(sciezka)) {
        if (blad)
            *blad = QStringLiteral("Nie można otworzyć bazy danych:\n%1\nPlik nie istnieje lub nie jest bazą danych programu.")
                        .arg(QDir::toNativeSeparators(sciezka));
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nazwa);
    db.setDatabaseName(sciezka);
    if (tylkoOdczyt) db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        if (blad)
            *blad = QStringLiteral("Nie można otworzyć bazy danych:\n%1\n%2")
                        .arg(QDir::toNativeSeparators(sciezka), powodBleduBazy(db.lastError()));
        // removeDatabase needs the handles gone first, so the local one is reset before the call.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nazwa);
        return false;
    }
    // A probe read: a file with the right header but a damaged body fails here.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select count(*) from sqlite_master"))) {
        if (blad)
            *blad = QStringLiteral("Nie można otworzyć bazy danych:\n%1\n%2")
                        .arg(QDir::toNativeSeparators(sciezka), powodBleduBazy(q.lastError()));
        // The query holds the connection too, so it goes before the database.
        q = QSqlQuery();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nazwa);
        return false;
    }
    return true;
}

bool Baza::otworzAnkiete(const QString& sciezka, QString* blad)
{
    // The path is not compared: to change to another survey, call zamknijAnkiete first.
    if (ankietaOtwarta()) return true;
    if (!otworzPolaczenie(m_nazwaAnkiety, sciezka, false, blad)) return false;
    m_sciezkaAnkiety = sciezka;
    return true;
}

bool Baza::otworzListe(const QString& sciezka, QString* blad)
{
    if (listaOtwarta()) return true;
    if (!otworzPolaczenie(m_nazwaListy, sciezka, true, blad)) return false;
    m_sciezkaListy = sciezka;
    return true;
}

bool Baza::otworz(const QString& sciezkaAnkiety, const QString& sciezkaListy, QString* blad)
{
    // When the list cannot be opened, the survey stays open.
    return otworzAnkiete(sciezkaAnkiety, blad) && otworzListe(sciezkaListy, blad);
}

static void zamknijPolaczenie(const QString& nazwa)
{
    if (!QSqlDatabase::contains(nazwa)) return;
    {
        // The block ends the life of db before removeDatabase; false keeps Qt from opening a
        // closed connection just to close it.
        QSqlDatabase db = QSqlDatabase::database(nazwa, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(nazwa);
}

void Baza::zamknijAnkiete() { zamknijPolaczenie(m_nazwaAnkiety); }
void Baza::zamknijListe() { zamknijPolaczenie(m_nazwaListy); }
void Baza::zamknij()
{
    zamknijAnkiete();
    zamknijListe();
}

bool Baza::ankietaOtwarta() const
{
    return QSqlDatabase::contains(m_nazwaAnkiety) && QSqlDatabase::database(m_nazwaAnkiety, false).isOpen();
}

bool Baza::listaOtwarta() const
{
    return QSqlDatabase::contains(m_nazwaListy) && QSqlDatabase::database(m_nazwaListy, false).isOpen();
}

QSqlDatabase Baza::ankieta() const { return QSqlDatabase::database(m_nazwaAnkiety, false); }
QSqlDatabase Baza::lista() const { return QSqlDatabase::database(m_nazwaListy, false); }

QVector<KolumnaInfo> Baza::kolumny(const QSqlDatabase& db, const QString& tabela)
{
    QVector<KolumnaInfo> wynik;
    QSqlQuery q(db);
    // table_info gives the name in column 1 and the declared type in column 2; an unknown table
    // gives no rows.
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(cytujNazwe(tabela)))) return wynik;
    while (q.next()) {
        KolumnaInfo k;
        k.nazwa = q.value(1).toString();
        k.typ = q.value(2).toString();
        k.limit = limitZTypu(k.typ);
        wynik.append(k);
    }
    return wynik;
}

int Baza::limitKolumny(const QSqlDatabase& db, const QString& tabela, const QString& kolumna)
{
    for (const KolumnaInfo& k : kolumny(db, tabela))
        if (k.nazwa.compare(kolumna, Qt::CaseInsensitive) == 0) return k.limit;
    return 0;
}

Tabela Baza::czytajTabele(const QSqlDatabase& db, const QString& tabela)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // A failure returns no columns, which tells it from an empty table.
    if (!q.exec(QStringLiteral("select * from %1 order by rowid").arg(cytujNazwe(tabela)))) return {};
    return wyniki(q);
}

QStringList Baza::tabeleUzytkownika(const QSqlDatabase& db)
{
    QStringList wynik;
    QSqlQuery q(db);
    // The underscore is escaped, as in LIKE it would match any character.
    if (!q.exec(QStringLiteral(
            "select name from sqlite_master where type='table' and name not like 'sqlite\\_%' escape '\\' order by rowid")))
        return wynik;
    while (q.next()) wynik << q.value(0).toString();
    return wynik;
}

std::optional<QString> Baza::wersja(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    // A missing table and a table without rows both give nullopt, which wersjaAnkiety and
    // wersjaListy turn into 0.0.0.0.
    if (!q.exec(QStringLiteral("select * from wersja")) || !q.next()) return std::nullopt;
    return q.value(0).toString();
}

Tabela Baza::publikacjeGrupy(int grupa) const
{
    QSqlQuery q(ankieta());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select * from dane_wykaz_publikacji where grupa=? order by rowid"));
    q.addBindValue(grupa);
    if (!q.exec()) return {};
    return wyniki(q);
}

LiczbyLicencji Baza::liczbyLicencji() const
{
    // The fees are read as every load reads numbers, so that a fee kept as the text "600000,50"
    // counts where the list shows it.
    LiczbyLicencji l;
    QSqlQuery q(ankieta());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select oplata from dane_wykaz_licencji"))) return l;
    while (q.next()) {
        const std::optional<double> oplata = liczbaZBazy(q.value(0));
        // A fee with no readable number falls in no group, so the three counts may add up to less
        // than the number of rows.
        if (!oplata) continue;
        // Both limits belong to the middle group: 500000 and 1000000 count there, 499999.99 below
        // and 1000000.01 above.
        if (*oplata < 500000)
            ++l.do500;
        else if (*oplata <= 1000000)
            ++l.od500do1mln;
        else
            ++l.od1mln;
    }
    return l;
}

QStringList Baza::nazwyKonferencjiMiedzynarodowych() const
{
    QStringList wynik;
    QSqlQuery q(ankieta());
    if (!q.exec(QStringLiteral("select distinct nazwa from dane_wykaz_konferencji where rodzaj=1 order by nazwa")))
        return wynik;
    while (q.next()) wynik << q.value(0).toString();
    return wynik;
}

QString Baza::wersjaAnkiety() const { return wersja(ankieta()).value_or(QStringLiteral("0.0.0.0")); }
QString Baza::wersjaListy() const { return wersja(lista()).value_or(QStringLiteral("0.0.0.0")); }

}  // namespace velmira
