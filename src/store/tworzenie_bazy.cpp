/*
 * Builds SQLite database files from schema text and refills the journal list table from a
 * tab-separated file. utworzBazeZeSchematu opens its own connection on a fresh file and hands it
 * to wykonajSkrypt, which runs the pieces cut out by instrukcje. wczytajListeCzasopism decodes the
 * text and checks the header before it starts its transaction, then deletes the old rows and
 * inserts the new ones, with punktyListy judging each points value. Failures come back as false,
 * with the reason written through blad where the caller gave a pointer.
 */
#include "tworzenie_bazy.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>
#include <algorithm>

#include "import/dekodowanie.h"
#include "store/baza.h"

namespace velmira {

// Comment lines are dropped before the split, so a ';' inside one does not cut a statement: "--
// a;b" followed by "create table t(x);" gives one statement. The split knows no SQL syntax, so
// elsewhere a ';' must stand only at the end of a statement, not inside a literal.
static QStringList instrukcje(const QString& skrypt)
{
    QString bezKomentarzy;
    const QStringList linie = skrypt.split(QLatin1Char('\n'));
    for (const QString& l : linie) {
        const QString t = l.trimmed();
        if (t.startsWith(QLatin1String("--"))) continue;
        // The line feed is put back so that words of neighbouring lines stay apart and a "--"
        // comment after code still ends with its line.
        bezKomentarzy += l + QLatin1Char('\n');
    }
    QStringList wynik;
    for (const QString& s : bezKomentarzy.split(QLatin1Char(';'))) {
        const QString t = s.trimmed();
        if (!t.isEmpty()) wynik << t;
    }
    return wynik;
}

// Stops at the first statement that fails and rolls back those before it. The transaction is
// opened here, so the script must not begin one of its own: SQLite does not nest them.
bool wykonajSkrypt(QSqlDatabase& db, const QString& skrypt, QString* blad)
{
    db.transaction();
    QSqlQuery q(db);
    for (const QString& s : instrukcje(skrypt)) {
        if (!q.exec(s)) {
            // The two-argument arg() fills both places in one pass, so a "%2" inside the SQL text
            // is not taken for a placeholder.
            if (blad) *blad = QStringLiteral("%1\n%2").arg(s, q.lastError().text());
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

bool utworzBazeZeSchematu(const QString& sciezka, const QString& schemat, QString* blad)
{
    // SQLite would open an existing file with its tables, and the create statements would clash
    // with them. A file that is not there is no obstacle.
    QFile::remove(sciezka);
    const QString nazwa = QStringLiteral("tworzenie_%1").arg(quintptr(&sciezka));
    bool ok = false;
    {
        // The connection has a name so that it does not replace the default one. The inner block
        // ends the life of db before removeDatabase, which must not run while a handle to the
        // connection exists.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nazwa);
        db.setDatabaseName(sciezka);
        if (!db.open()) {
            if (blad) *blad = db.lastError().text();
        } else {
            ok = wykonajSkrypt(db, schemat, blad);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nazwa);
    return ok;
}

namespace {

// Points of a journal: a number that is not negative, "." or "," before the fraction. The
// list keeps them in the comma form the rest of the program reads ("12.5" -> "12,5").
enum class Punkty { Dobre, NieLiczba, Ujemne };
// *postac is written only for Dobre and never carries the sign: "+5" gives "5" and "-0,0" gives
// "0,0". Surrounding blanks do not match, so the caller trims first.
Punkty punktyListy(const QString& tekst, QString* postac)
{
    // Group 1 is the sign, group 2 the digits with their separator. At least one digit is needed:
    // "5," and ",5" pass, "," alone does not.
    static const QRegularExpression wzor(QStringLiteral("^([+-]?)(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    const QRegularExpressionMatch m = wzor.match(tekst);
    if (!m.hasMatch()) return Punkty::NieLiczba;
    QString liczba = m.captured(2);
    liczba.replace(QLatin1Char('.'), QLatin1Char(','));
    // Zero is judged from the digits, without conversion or rounding: "-0,00" is accepted while
    // "-0,05" is Ujemne.
    bool zero = true;
    for (QChar c : liczba)
        if (c.isDigit() && c != QLatin1Char('0')) zero = false;
    if (m.captured(1) == QLatin1String("-") && !zero) return Punkty::Ujemne;
    *postac = liczba;
    return Punkty::Dobre;
}

}  // namespace

bool wczytajListeCzasopism(QSqlDatabase& db, const QString& plikTsv, QString* blad, int* liczbaPozycji)
{
    QFile f(plikTsv);
    if (!f.open(QIODevice::ReadOnly)) {
        if (blad) *blad = QStringLiteral("Nie można otworzyć pliku %1.").arg(plikTsv);
        return false;
    }
    // The ministry's lists come as UTF-8 (with or without a byte-order mark), UTF-16 with a
    // mark, or Windows-1250; a file not valid in its encoding is refused, not read as mojibake.
    const WynikDekodowania tekst = dekodujTekst(f.readAll());
    f.close();
    if (tekst.wierszBledu > 0) {
        if (blad)
            *blad = QStringLiteral("Wiersz %1: tekst nie jest prawidłowy w kodowaniu %2.")
                        .arg(tekst.wierszBledu)
                        .arg(nazwaKodowania(tekst.kodowanie));
        return false;
    }
    // Text ending in a line feed yields one empty last element, which the row loop passes over as
    // a blank line.
    QStringList linie = tekst.tekst.split(QLatin1Char('\n'));
    for (QString& l : linie)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    const QString naglowek = linie.value(0);
    const QStringList nazwy = naglowek.split(QLatin1Char('\t'));
    auto kolumna = [&](const char* n) {
        for (int i = 0; i < nazwy.size(); ++i)
            if (nazwy[i].trimmed().compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return i;
        return -1;
    };
    const int kCz = kolumna("czasopismo"), kPkt = kolumna("punkty"), kRodz = kolumna("rodzaj"),
              kSkr = kolumna("skrot"), kIssn = kolumna("issn");
    if (kCz < 0 || kPkt < 0 || kRodz < 0 || kSkr < 0) {
        if (blad)
            *blad = QStringLiteral("Wiersz 1: nagłówek musi zawierać kolumny czasopismo, punkty, rodzaj i skrot.");
        return false;
    }
    // The highest index a row must reach: with the needed columns at 0 to 3 a row needs at least 4
    // fields. issn is left out, so a row may end before it.
    const int potrzebne = std::max({kCz, kPkt, kRodz, kSkr});

    // The declared length of the points column bounds what is stored there.
    const int limitPunktow = Baza::limitKolumny(db, QStringLiteral("lista_ministerstwa"), QStringLiteral("punkty"));

    if (!db.transaction()) {
        if (blad) *blad = db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("delete from lista_ministerstwa"))) {
        if (blad) *blad = q.lastError().text();
        db.rollback();
        return false;
    }
    // The select fails when the table has no issn column and returns no rows when it has. The
    // insert names issn only if both file and table have it.
    const bool maIssn = kIssn >= 0 && [&] {
        QSqlQuery t(db);
        return t.exec(QStringLiteral("select issn from lista_ministerstwa limit 0"));
    }();
    q.prepare(maIssn ? QStringLiteral("insert into lista_ministerstwa (czasopismo, punkty, rodzaj, skrot, issn) values (?,?,?,?,?)")
                     : QStringLiteral("insert into lista_ministerstwa (czasopismo, punkty, rodzaj, skrot) values (?,?,?,?)"));
    int nr = 1, ile = 0;
    // Reads nr by reference, so the message carries the line reached at the moment of the call. It
    // also ends the transaction, so the caller must return at once.
    auto zle = [&](const QString& co) {
        if (blad) *blad = QStringLiteral("Wiersz %1: %2").arg(nr).arg(co);
        db.rollback();
        return false;
    };
    for (qsizetype i = 1; i < linie.size(); ++i) {
        const QString& linia = linie[i];
        ++nr;
        if (linia.trimmed().isEmpty()) continue;
        const QStringList p = linia.split(QLatin1Char('\t'));
        if (p.size() <= potrzebne) return zle(QStringLiteral("za mało kolumn."));
        QString punkty;
        switch (punktyListy(p[kPkt].trimmed(), &punkty)) {
        case Punkty::NieLiczba: return zle(QStringLiteral("liczba punktów nie jest liczbą."));
        case Punkty::Ujemne: return zle(QStringLiteral("liczba punktów nie może być ujemna."));
        case Punkty::Dobre: break;
        }
        if (limitPunktow > 0 && punkty.size() > limitPunktow)
            return zle(QStringLiteral("liczba punktów jest dłuższa niż %1 znaków.").arg(limitPunktow));
        bool okRodz = false;
        const int rodzaj = p[kRodz].trimmed().toInt(&okRodz);
        if (!okRodz) return zle(QStringLiteral("rodzaj nie jest liczbą."));
        if (rodzaj < 0 || rodzaj > 2) return zle(QStringLiteral("rodzaj listy musi być liczbą 0, 1 albo 2."));
        // A title of blanks of any kind (a no-break space too) and control characters alone is
        // no title: stored trimmed it would be empty, and identification would never find it.
        const QString tytul = p[kCz].trimmed();
        if (std::all_of(tytul.cbegin(), tytul.cend(), [](QChar c) { return c.unicode() <= 32 || c.isSpace(); }))
            return zle(QStringLiteral("brak nazwy czasopisma."));
        // Values are bound by position and must follow the column order of the insert, with issn
        // last.
        q.addBindValue(tytul);
        q.addBindValue(punkty);
        q.addBindValue(rodzaj);
        q.addBindValue(p[kSkr].trimmed());
        if (maIssn) q.addBindValue(kIssn < p.size() ? p[kIssn].trimmed() : QString());
        if (!q.exec()) return zle(q.lastError().text());
        ++ile;
    }
    // A file with nothing after its header would leave the program without a journal list.
    if (ile == 0) {
        // The loop leaves nr at the last line, so it is set back to point at the first line after
        // the header.
        nr = 2;
        return zle(QStringLiteral("plik nie zawiera żadnego czasopisma; lista czasopism nie może być pusta."));
    }
    if (!db.commit()) {
        if (blad) *blad = db.lastError().text();
        db.rollback();
        return false;
    }
    if (liczbaPozycji) *liczbaPozycji = ile;
    return true;
}

}  // namespace velmira
