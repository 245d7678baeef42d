/*
 * Moves whole sections between the texts of a form and the tables of the survey database.
 * ZapiszSekcje and WczytajSekcje look up a section's description and branch on its kind: one row,
 * a grid or a catalogue. When rows and grids are saved, every text goes through przeliczDoZapisu
 * and dopasujTekst before zapiszWTransakcji runs the first statement; when they are loaded, pokaz
 * turns stored values back into text. DaneSekcji carries the data both ways, while
 * KontekstAplikacji takes the report year on loading and has its dane_zapisane flag reset by a
 * successful save.
 */
#include "shell/opis_bledu.h"
#include "store/zapis_sekcji.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "lists/siatka_dane.h"
#include "store/katalogi.h"
#include "store/odczyt_wierszy.h"
#include "store/sekcje.h"

namespace velmira {

// ---- numbers and text ---------------------------------------------------------------

QString przytnij(const QString& s)
{
    // Cuts characters with codes up to 32 at both ends, so control characters go as well as
    // spaces, but a no-break space (160) stays, unlike with QString::trimmed. Text made only of
    // such characters comes out empty.
    qsizetype a = 0;
    qsizetype b = s.size();
    while (a < b && s[a].unicode() <= 32) ++a;
    while (b > a && s[b - 1].unicode() <= 32) --b;
    return s.mid(a, b - a);
}

namespace {

// QChar::isDigit would also accept the digits of other scripts.
bool cyfra(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The form ^[+-]?(\d+(,\d*)?|,\d+)$ checked by hand (a list save reads thousands of numbers):
// ASCII digits only, and, as "$" does, one line feed allowed at the very end.
bool postacLiczby(QStringView t)
{
    qsizetype n = t.size();
    if (n > 0 && t[n - 1] == QLatin1Char('\n')) --n;
    qsizetype i = 0;
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) ++i;
    const qsizetype poczatekCalosci = i;
    while (i < n && cyfra(t[i])) ++i;
    const bool calosci = i > poczatekCalosci;
    bool ulamek = false;
    if (i < n && t[i] == QLatin1Char(',')) {
        const qsizetype poczatekUlamka = ++i;
        while (i < n && cyfra(t[i])) ++i;
        ulamek = i > poczatekUlamka;
    }
    // Nothing may be left over, and a digit is needed on at least one side of the comma: "5," and
    // ",5" pass, "," and "+" do not.
    return i == n && (calosci || ulamek);
}

}  // namespace

// The comma is the only decimal separator taken: "12,5" is 12.5, "12.5" is refused. Blanks are not
// cut here, so callers pass trimmed text. v may be null when only the check matters, and *v is
// left alone on failure.
bool czytajLiczbe(const QString& tekst, double* v)
{
    // Plain digits (the common case: points, counts) are the whole number they spell, exactly
    // as a double holds it up to 15 digits.
    if (!tekst.isEmpty() && tekst.size() <= 15) {
        qint64 n = 0;
        bool cyfry = true;
        for (const QChar c : tekst) {
            if (c.unicode() < u'0' || c.unicode() > u'9') {
                cyfry = false;
                break;
            }
            n = n * 10 + (c.unicode() - u'0');
        }
        // A sign, a comma or a sixteenth digit leads to the general path below.
        if (cyfry) {
            if (v) *v = double(n);
            return true;
        }
    }
    if (!postacLiczby(tekst)) return false;
    QString t = tekst;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);  // QString::toDouble is locale-independent
    // Several hundred digits pass the check of the form but exceed the range of a double.
    if (!ok || !std::isfinite(d)) return false;
    if (v) *v = d;
    return true;
}

// *v is set only on success and v may be null. "+7" is 7; "7,0", an empty text and "2147483648"
// are refused, the last for its range.
bool czytajCalkowita(const QString& tekst, qint64* v)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?\\d+$"));
    if (!re.match(tekst).hasMatch()) return false;
    bool ok = false;
    const qint64 n = tekst.toLongLong(&ok);
    // Integer columns hold 32-bit numbers.
    if (!ok || n < -2147483648LL || n > 2147483647LL) return false;
    if (v) *v = n;
    return true;
}

bool czytajCalkowitaPola(const QString& tekst, qint64* v) { return czytajCalkowita(przytnij(tekst), v); }

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4. d
// must fit a qint64 for the cast to be defined.
qint64 zaokraglij(double d) { return static_cast<qint64>(std::nearbyint(d)); }

// Empty for null, for blank text and for text that is no number, so each caller picks its own
// default. SQLite can hold text in a column declared numeric, hence the second path: " 3.50 "
// becomes "3,50" and then 3.5.
std::optional<double> liczbaZBazy(const QVariant& v)
{
    if (v.isNull()) return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return v.toDouble();
    default:
        break;
    }
    QString t = przytnij(v.toString());
    if (t.isEmpty()) return std::nullopt;
    // czytajLiczbe knows only the comma, so this is what makes stored numbers readable with either
    // separator.
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    double d = 0;
    if (!czytajLiczbe(t, &d)) return std::nullopt;
    return d;
}

QString liczbaDwaMiejsca(double v)
{
    // std::to_chars with a precision writes what printf's "%.2f" writes, without its locale
    // and formatting machinery.
    char bufor[400];
    // The largest finite double has 309 digits before the point; with sign, point and two decimals
    // that is 313 characters, so the buffer holds any finite value.
    const std::to_chars_result w = std::to_chars(bufor, bufor + sizeof bufor, v, std::chars_format::fixed, 2);
    QString s = QString::fromLatin1(bufor, w.ptr - bufor);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

void sortujWierszeSiatki(QVector<QStringList>& wiersze, int kolumna) { sortujWgKolumny(wiersze, kolumna, 1); }

void sortujWpisy(QStringList& wpisy)
{
    QStringList posortowane;
    posortowane.reserve(wpisy.size());
    // porzadekRosnaco yields indexes into wpisy, so the list must stay unchanged until all entries
    // are gathered.
    for (int i : porzadekRosnaco(wpisy)) posortowane.append(wpisy[i]);
    wpisy = std::move(posortowane);
}

// ---- section 3 column check ----------------------------------------------------------

bool KontrolaKolumnySekcji3(QHash<QString, QString>& pola, int kolumna, int wiersz)
{
    // The cell at wiersz decides: if it is not a valid number, false is returned and pola stays
    // unchanged. Otherwise the whole column is rewritten, with unreadable cells as zero, and the
    // total goes to row 6. In a two-decimal column "1,5", "x" and "2" become "1,50", "0,00" and
    // "2,00", and with the other cells blank the total is "3,50".
    if (kolumna < 1 || kolumna > KOLUMNY_SEKCJI3 || wiersz < 1 || wiersz > WIERSZE_SEKCJI3) return false;
    // Columns 1 and 2 hold whole numbers, the others two decimals.
    const bool calkowite = kolumna <= 2;
    const QString tekst = przytnij(pola.value(poleSekcji3(wiersz, kolumna)));
    if (calkowite ? !czytajCalkowita(tekst, nullptr) : !czytajLiczbe(tekst, nullptr)) return false;
    qint64 sumaC = 0;
    double sumaD = 0;
    for (int r = 1; r <= WIERSZE_SEKCJI3; ++r) {
        const QString nazwa = poleSekcji3(r, kolumna);
        const QString t = przytnij(pola.value(nazwa));
        if (calkowite) {
            qint64 n = 0;
            if (!czytajCalkowita(t, &n)) n = 0;
            pola[nazwa] = QString::number(n);
            sumaC += n;
        } else {
            double d = 0;
            if (!czytajLiczbe(t, &d)) d = 0;
            pola[nazwa] = liczbaDwaMiejsca(d);
            // The sum takes the number as read, not as rewritten: two cells of "0,004" each show
            // "0,00" but add up to "0,01".
            sumaD += d;
        }
    }
    pola[poleSekcji3(6, kolumna)] = calkowite ? QString::number(sumaC) : liczbaDwaMiejsca(sumaD);
    return true;
}

namespace {

const QString KOMUNIKAT_ZLA = QStringLiteral("Podana wartość jest nieprawidłowa");

QString u8(const char* s) { return QString::fromUtf8(s); }

// ---- save ---------------------------------------------------------------------------

struct Przeliczone {
    // With ok false, wartosc is unset and blad holds the message for the user. With ok true, a
    // null wartosc is a proper result and is stored as NULL.
    bool ok = true;
    QVariant wartosc;
    QString blad;
};

// Only LiczbaTekst and LiczbaCalkowita can refuse a text; the other rules give a value for
// whatever was typed.
Przeliczone przeliczDoZapisu(RegulaZapisu r, const QString& tekst, bool kolumnaCalkowita)
{
    Przeliczone w;
    switch (r) {
    case RegulaZapisu::Brak:
        w.wartosc = QVariant();
        break;
    case RegulaZapisu::Szeroki:
    case RegulaZapisu::WaskiNieprzyciety:
    case RegulaZapisu::Element:
        w.wartosc = tekst;
        break;
    case RegulaZapisu::SzerokiPrzyciety:
    case RegulaZapisu::Waski:
        w.wartosc = przytnij(tekst);
        break;
    case RegulaZapisu::LiczbaTekst: {
        const QString t = przytnij(tekst);
        // An empty field is stored as NULL here, whereas LiczbaCalkowita refuses it and
        // CalkowitaLubZero makes it 0.
        if (t.isEmpty()) {
            w.wartosc = QVariant();
            break;
        }
        double d = 0;
        // The range is tested before zaokraglij, because its cast needs a bounded value.
        if (!czytajLiczbe(t, &d) || (kolumnaCalkowita && std::fabs(d) > 2147483647.0)) {
            w.ok = false;
            w.blad = QStringLiteral("\"%1\" nie jest prawidłową wartością liczbową.").arg(t);
            break;
        }
        // A fraction typed for a whole-number column is rounded without a message: "2,5" is stored
        // as 2, "3,5" as 4.
        w.wartosc = kolumnaCalkowita ? QVariant(zaokraglij(d)) : QVariant(d);
        break;
    }
    case RegulaZapisu::LiczbaCalkowita: {
        const QString t = przytnij(tekst);
        qint64 n = 0;
        if (!czytajCalkowita(t, &n)) {
            w.ok = false;
            w.blad = QStringLiteral("\"%1\" nie jest prawidłową liczbą całkowitą.").arg(t);
            break;
        }
        w.wartosc = n;
        break;
    }
    case RegulaZapisu::CalkowitaLubZero: {
        // Read as the field's check reads it ("7 " is 7); what no check lets through stores 0.
        qint64 n = 0;
        if (!czytajCalkowitaPola(tekst, &n)) n = 0;
        w.wartosc = n;
        break;
    }
    }
    return w;
}

// Quoting lets a name be an SQL keyword. A double quote within the name is not doubled, so names
// must not contain one; they come from the section descriptions, not from typed text.
QString nazwaSql(const char* n) { return QLatin1Char('"') + QLatin1String(n) + QLatin1Char('"'); }

// Columns of a table whose declared type is a whole number.
QSet<QString> kolumnyCalkowite(const QSqlDatabase& db, const char* tabela)
{
    // The declared type only has to contain "INT", so "INTEGER" and "smallint" both count. Names
    // are lower-cased here because the callers look them up that way.
    QSet<QString> w;
    for (const KolumnaInfo& k : Baza::kolumny(db, QLatin1String(tabela)))
        if (k.typ.contains(QLatin1String("INT"), Qt::CaseInsensitive)) w.insert(k.nazwa.toLower());
    return w;
}

// Declared lengths of the text columns of a table, by lower-case name (0: unbounded).
QHash<QString, int> dlugosciKolumn(const QSqlDatabase& db, const char* tabela)
{
    // A column not found in this table is later read by value() as 0, which is the same as
    // unbounded.
    QHash<QString, int> w;
    for (const KolumnaInfo& k : Baza::kolumny(db, QLatin1String(tabela))) w.insert(k.nazwa.toLower(), k.limit);
    return w;
}

// A converted text checked against its column: shortened when allowed, else noted in *wynik.
void dopasujTekst(QVariant& wartosc, int limit, bool skroc, const QString& gdzie, const QString& pole, WynikZapisu* wynik)
{
    // Numbers and NULL have no length to check.
    if (wartosc.typeId() != QMetaType::QString) return;
    bool dlugi = false;
    // The text that comes back replaces the value in either case. An entry in zaDlugie does not
    // stop the save by itself; it travels to the caller with the result.
    const QString t = dopasujDoKolumny(wartosc.toString(), limit, skroc, &dlugi);
    if (dlugi) wynik->zaDlugie.append({gdzie, pole, int(t.size()), limit});
    wartosc = t;
}

// One transaction around a save, as a savepoint so that it also nests inside a caller's
// transaction; rolled back unless zatwierdz() succeeded.
class Transakcja {
public:
    // Outside a transaction SQLite lets SAVEPOINT start one, and releasing that outermost
    // savepoint commits it. If the statement fails, m_aktywna stays false and the destructor has
    // nothing to undo.
    explicit Transakcja(QSqlDatabase db) : m_db(std::move(db))
    {
        QSqlQuery q(m_db);
        m_aktywna = q.exec(QStringLiteral("SAVEPOINT zapis_sekcji"));
        if (!m_aktywna) m_blad = powodBleduBazy(q.lastError());
    }
    ~Transakcja()
    {
        if (!m_aktywna) return;
        QSqlQuery q(m_db);
        // ROLLBACK TO undoes the changes but keeps the savepoint open. Without the RELEASE after
        // it, the transaction would stay open too.
        q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT zapis_sekcji"));
        q.exec(QStringLiteral("RELEASE SAVEPOINT zapis_sekcji"));
    }
    bool aktywna() const { return m_aktywna; }
    QString blad() const { return m_blad; }
    bool zatwierdz()
    {
        if (!m_aktywna) return false;
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("RELEASE SAVEPOINT zapis_sekcji"))) {
            m_blad = powodBleduBazy(q.lastError());
            return false;  // the destructor rolls back
        }
        // Keeps the destructor from rolling back a savepoint that no longer exists.
        m_aktywna = false;
        return true;
    }

private:
    QSqlDatabase m_db;
    bool m_aktywna = false;
    QString m_blad;
};

QString bladBazy(const QString& tekst)
{
    return QStringLiteral("Błąd zapisu do bazy danych:\n%1").arg(tekst);
}

// Runs the statements of one save, `kroki(q)`, in one Transakcja: false from kroki means
// q's statement failed. Stored only when every statement and the commit went well.
template <class Kroki>
WynikZapisu zapiszWTransakcji(QSqlDatabase db, Kroki&& kroki)
{
    WynikZapisu w;
    Transakcja t(db);
    if (!t.aktywna()) {
        w.blad = bladBazy(t.blad());
        return w;
    }
    // Declared after t and so destroyed before it: on an early return the statement is finished by
    // the time the destructor of t rolls back.
    QSqlQuery q(db);
    if (!kroki(q)) {
        w.blad = bladBazy(powodBleduBazy(q.lastError()));
        return w;
    }
    if (!t.zatwierdz()) {
        w.blad = bladBazy(t.blad());
        return w;
    }
    w.zapisano = true;
    return w;
}

// Converts all fields first and writes afterwards, so a refused value leaves the table untouched.
// The first refusal ends the work, names its field in poleBledu and drops the length notes
// gathered so far. With tylkoSprawdz the function stops between the two phases and only zaDlugie
// is of use.
WynikZapisu zapiszJedenWiersz(QSqlDatabase db, const SekcjaOpis& s, const QHash<QString, QString>& pola, bool skroc,
                              bool tylkoSprawdz = false)
{
    WynikZapisu w;
    const QSet<QString> calkowite = kolumnyCalkowite(db, s.tabela);
    const QHash<QString, int> dlugosci = dlugosciKolumn(db, s.tabela);
    QStringList kolumny;
    QVariantList wartosci;
    for (const PoleSekcji& p : s.pola) {
        // A skipped field is not named in the statement, so an update leaves its column as it was.
        if (!p.pole || !p.kolumna || p.zapis == RegulaZapisu::Brak) continue;
        const QString kolumna = QString::fromLatin1(p.kolumna).toLower();
        // A field missing from pola reads as empty text, which each rule then treats in its own
        // way.
        Przeliczone v = przeliczDoZapisu(p.zapis, pola.value(u8(p.pole)), calkowite.contains(kolumna));
        if (!v.ok) {
            w.blad = v.blad;
            w.poleBledu = u8(p.pole);
            w.zaDlugie.clear();
            return w;
        }
        dopasujTekst(v.wartosc, dlugosci.value(kolumna), skroc, p.etykieta ? u8(p.etykieta) : u8(p.pole), u8(p.pole), &w);
        kolumny << nazwaSql(p.kolumna);
        wartosci << v.wartosc;
    }
    if (tylkoSprawdz) return w;
    // zapiszWTransakcji returns a new WynikZapisu, so the notes are set aside here and put back
    // after it.
    const QVector<DlugiTekst> dlugie = w.zaDlugie;
    WynikZapisu wynik = zapiszWTransakcji(db, [&](QSqlQuery& q) {
        // The row with the lowest rowid is the section's row. wczytajJedenWiersz picks it in the
        // same way, and the two must stay in step.
        if (!q.exec(QStringLiteral("select rowid from %1 order by rowid limit 1").arg(nazwaSql(s.tabela)))) return false;
        const bool jest = q.next();
        const qint64 rowid = jest ? q.value(0).toLongLong() : 0;
        // Ends the select before q is prepared for the write; rowid has to be read before this,
        // while the row is still there.
        q.finish();
        if (jest) {
            QStringList ustaw;
            for (const QString& k : kolumny) ustaw << k + QStringLiteral("=?");
            q.prepare(
                QStringLiteral("update %1 set %2 where rowid=?").arg(nazwaSql(s.tabela), ustaw.join(QLatin1Char(','))));
        } else {
            QStringList znaki;
            for (int i = 0; i < kolumny.size(); ++i) znaki << QStringLiteral("?");
            q.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                          .arg(nazwaSql(s.tabela), kolumny.join(QLatin1Char(',')), znaki.join(QLatin1Char(','))));
        }
        // The order of kolumny gives the order of binding, and the rowid of the where clause comes
        // last.
        for (const QVariant& v : wartosci) q.addBindValue(v);
        if (jest) q.addBindValue(rowid);
        return q.exec();
    });
    wynik.zaDlugie = dlugie;
    return wynik;
}

// Replaces the whole table with the rows of the grid, blank ones included. An empty wiersze, which
// is also what the caller gets for a grid missing from its data, leaves the table empty.
WynikZapisu zapiszSiatke(QSqlDatabase db, const SiatkaSekcji& g, const QVector<QStringList>& wiersze, bool skroc,
                         bool tylkoSprawdz = false)
{
    WynikZapisu w;
    const QSet<QString> calkowite = kolumnyCalkowite(db, g.tabela);
    const QHash<QString, int> dlugosci = dlugosciKolumn(db, g.tabela);
    QVector<QVariantList> dane;
    // Row 0 holds the headings, so r is also the row number, counted from 1, that the messages
    // give.
    for (qsizetype r = 1; r < wiersze.size(); ++r) {
        QVariantList wiersz;
        for (qsizetype c = 0; c < qsizetype(g.kolumny.size()); ++c) {
            const KolumnaSiatki& k = g.kolumny[c];
            const QString kolumna = QString::fromLatin1(k.kolumna).toLower();
            // value(c) gives an empty text where a row is shorter than the list of columns.
            Przeliczone v = przeliczDoZapisu(k.zapis, wiersze[r].value(c), calkowite.contains(kolumna));
            if (!v.ok) {
                w.blad = QStringLiteral("%1\n(wiersz %2, kolumna \"%3\")").arg(v.blad).arg(r).arg(u8(k.naglowek).trimmed());
                w.poleBledu = u8(g.nazwa);
                w.zaDlugie.clear();
                return w;
            }
            dopasujTekst(v.wartosc, dlugosci.value(kolumna), skroc,
                         QStringLiteral("%1, wiersz %2").arg(u8(k.naglowek).trimmed()).arg(r), u8(g.nazwa), &w);
            wiersz << v.wartosc;
        }
        dane << wiersz;
    }
    if (tylkoSprawdz) return w;
    const QVector<DlugiTekst> dlugie = w.zaDlugie;
    // Every cell has been converted by now, so the delete is not reached when a cell is refused.
    // If an insert fails, the savepoint brings the old rows back.
    WynikZapisu wynik = zapiszWTransakcji(db, [&](QSqlQuery& q) {
        if (!q.exec(QStringLiteral("delete from %1").arg(nazwaSql(g.tabela)))) return false;
        QStringList kolumny, znaki;
        for (const KolumnaSiatki& k : g.kolumny) {
            kolumny << nazwaSql(k.kolumna);
            znaki << QStringLiteral("?");
        }
        if (!q.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                           .arg(nazwaSql(g.tabela), kolumny.join(QLatin1Char(',')), znaki.join(QLatin1Char(',')))))
            return false;
        for (const QVariantList& wiersz : dane) {
            for (const QVariant& v : wiersz) q.addBindValue(v);
            if (!q.exec()) return false;
        }
        return true;
    });
    wynik.zaDlugie = dlugie;
    return wynik;
}

// Identifier 104 is the PKD page and any other is handled as the disciplines. What is stored is
// the code of each chosen entry, not its text.
WynikZapisu zapiszKatalog(QSqlDatabase db, int identyfikator, const DaneSekcji& dane)
{
    const bool pkd = identyfikator == 104;
    // Any year other than 2004 is treated as 2007, both for the choice of catalogue and for the
    // stored column.
    const int rok = dane.pkd_rok == 2004 ? 2004 : 2007;
    const QVector<klas_pkd>& katalog = pkd ? katalogPKD(rok) : katalog_dyscyplin();
    const QStringList wpisy = dane.wybory.value(QLatin1String(pkd ? WYBOR_PKD : WYBOR_DYSCYPLIN));
    QStringList kody;
    // An entry is looked up in the catalogue by its text. A PKD entry not found there may still
    // carry a bare code; a discipline not found is left out of the save.
    for (const QString& wpis : wpisy) {
        if (const klas_pkd* k = szukajWpisu(katalog, wpis))
            kody << k->kod;
        else if (const QString kod = pkd ? kodWpisuBezNazwy(wpis) : QString(); !kod.isEmpty())
            kody << kod;  // a stored code the catalogue has no name for stays stored
    }

    return zapiszWTransakcji(db, [&](QSqlQuery& q) {
        if (!q.exec(pkd ? QStringLiteral("delete from dane_pkd") : QStringLiteral("delete from dane_dyscypliny")))
            return false;
        q.prepare(pkd ? QStringLiteral("insert into dane_pkd (pkd, rok) values (?, ?)")
                      : QStringLiteral("insert into dane_dyscypliny (Dyscyplina) values (?)"));
        for (const QString& kod : kody) {
            q.addBindValue(kod);
            // Every row carries the same year, so wczytajKatalog can take it from the first one.
            if (pkd) q.addBindValue(rok);
            if (!q.exec()) return false;
        }
        return true;
    });
}

// ---- load ---------------------------------------------------------------------------

QString pokaz(RegulaOdczytu r, const QVariant& v, std::span<const char* const> elementy = {})
{
    // A numeric 0 is not blank, only NULL and empty text are.
    const bool pusta = v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
    switch (r) {
    case RegulaOdczytu::Brak:
        return {};
    case RegulaOdczytu::Szeroki:
    case RegulaOdczytu::Zwykly:
        return pusta ? QString() : v.toString();
    case RegulaOdczytu::Waski:
        return pusta ? QString() : przytnij(v.toString());
    // Integers are printed as they are; anything else is read as a number and rounded, so the text
    // "12,5" shows as "12" and NULL as "0".
    case RegulaOdczytu::Calkowita: {
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) return QString::number(v.toLongLong());
        return QString::number(zaokraglij(liczbaZBazy(v).value_or(0.0)));
    }
    case RegulaOdczytu::DwaMiejsca:
        return liczbaDwaMiejsca(liczbaZBazy(v).value_or(0.0));
    case RegulaOdczytu::Element:
    case RegulaOdczytu::ElementNieprzyciety: {
        // The result is the spelling from elementy, not the stored one, as the comparison ignores
        // case. A value that matches no element shows as blank.
        const QString t = r == RegulaOdczytu::Element ? przytnij(v.toString()) : v.toString();
        for (const char* e : elementy) {
            const QString el = u8(e);
            if (el.compare(t, Qt::CaseInsensitive) == 0) return el;
        }
        return {};
    }
    }
    return {};
}

double liczba(const QVariant& v) { return liczbaZBazy(v).value_or(0.0); }

// An empty table is not a failure: every field then gets what pokaz makes of NULL, for example
// "0,00" under DwaMiejsca. The shown text goes to pola and the raw value to zapisane.
bool wczytajJedenWiersz(QSqlDatabase db, const SekcjaOpis& s, DaneSekcji* wynik, QString* blad)
{
    QStringList kolumny;
    // Runs parallel to kolumny, so column i of the select belongs to pola[i]. The pointers lead
    // into s.pola and are used only within this call.
    QVector<const PoleSekcji*> pola;
    for (const PoleSekcji& p : s.pola) {
        if (!p.pole || !p.kolumna || p.odczyt == RegulaOdczytu::Brak) continue;
        kolumny << nazwaSql(p.kolumna);
        pola << &p;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select %1 from %2 order by rowid limit 1")
                    .arg(kolumny.join(QLatin1Char(',')), nazwaSql(s.tabela)))) {
        if (blad) *blad = powodBleduBazy(q.lastError());
        return false;
    }
    const bool jest = q.next();
    QVector<QVariant> wartosci(pola.size());
    for (qsizetype i = 0; i < pola.size(); ++i) {
        wartosci[i] = jest ? q.value(int(i)) : QVariant();
        const PoleSekcji& p = *pola[i];
        wynik->pola[u8(p.pole)] = pokaz(p.odczyt, wartosci[i], p.elementy);
        wynik->zapisane[u8(p.pole)] = wartosci[i];
        if (p.limit)
            wynik->limity[u8(p.pole)] = Baza::limitKolumny(db, QLatin1String(s.tabela), QLatin1String(p.kolumna));
    }
    if (s.identyfikator == 3) {
        // The "Ogółem" row from the same stored row.
        for (int c = 1; c <= KOLUMNY_SEKCJI3; ++c) {
            // Added up from the stored values, not the shown texts. In columns 1 and 2 each value
            // is rounded before adding: 1.5 and 2.5 count as 2 + 2 = 4.
            double suma = 0;
            for (int r = 1; r <= WIERSZE_SEKCJI3; ++r) {
                const QString nazwa = poleSekcji3(r, c);
                for (qsizetype i = 0; i < pola.size(); ++i)
                    if (nazwa == QLatin1String(pola[i]->pole)) {
                        suma += c <= 2 ? double(zaokraglij(liczba(wartosci[i]))) : liczba(wartosci[i]);
                        break;
                    }
            }
            wynik->pola[poleSekcji3(6, c)] = c <= 2 ? QString::number(qint64(suma)) : liczbaDwaMiejsca(suma);
        }
    }
    return true;
}

// bezWierszy: the grid's select is only run without rows (does the grid read at all?), nothing
// of *wynik changes.
bool wczytajSiatke(QSqlDatabase db, const SiatkaSekcji& g, DaneSekcji* wynik, QString* blad, bool bezWierszy = false)
{
    if (bezWierszy) {
        QStringList kolumny;
        for (const KolumnaSiatki& k : g.kolumny) kolumny << nazwaSql(k.kolumna);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // With limit 0 SQLite still has to prepare the select, so a missing table shows up without
        // any row being read.
        if (!q.exec(QStringLiteral("select %1 from %2 limit 0").arg(kolumny.join(QLatin1Char(',')), nazwaSql(g.tabela)))) {
            if (blad) *blad = powodBleduBazy(q.lastError());
            return false;
        }
        return true;
    }
    const QString nazwa = u8(g.nazwa);
    const int n = int(g.kolumny.size());
    for (const LimitOkna& l : g.limityOkna)
        wynik->limity[u8(l.pole)] = Baza::limitKolumny(db, QLatin1String(g.tabela), QLatin1String(l.kolumna));

    // Headings: those the grid shows now when given, else the ones written at creation.
    QStringList naglowki = naglowkiSiatki(g);
    // Headings already in *wynik are kept only if their number fits the n columns; others could
    // not line up with the rows.
    const auto istniejaca = wynik->siatki.constFind(nazwa);
    if (istniejaca != wynik->siatki.cend() && !istniejaca->isEmpty() && istniejaca->first().size() == n)
        naglowki = istniejaca->first();

    QVector<QStringList> wiersze;
    // One blank row follows the headings from the start, so an empty table gives a grid with one
    // empty row.
    wiersze << naglowki << QStringList(QVector<QString>(n));

    QStringList kolumny;
    for (const KolumnaSiatki& k : g.kolumny) kolumny << nazwaSql(k.kolumna);
    QSqlQuery zapytanie(db);
    zapytanie.setForwardOnly(true);
    if (!zapytanie.prepare(QStringLiteral("select %1 from %2 order by rowid").arg(kolumny.join(QLatin1Char(',')), nazwaSql(g.tabela)))) {
        if (blad) *blad = powodBleduBazy(zapytanie.lastError());
        return false;
    }
    OdczytWierszy q(zapytanie);
    if (!q.wykonaj()) {
        if (blad) *blad = powodBleduBazy(q.blad());
        return false;
    }
    int numer = 0;
    while (q.nastepny()) {
        ++numer;
        // The first stored row fills the blank row made above (size 2, numer 1); from the second
        // on, a row is added.
        if (wiersze.size() < numer + 1) wiersze << QStringList(QVector<QString>(n));
        QStringList& w = wiersze[numer];
        // A row stored from a blank grid row (every grid row is saved, the emptied grid's
        // one blank row too) comes back blank, not as an item of "0" and "0,00".
        bool pusty = true;
        // Stops at the first cell with text. A stored 0 reads as "0", so it makes the row count as
        // filled.
        for (int c = 0; c < n && pusty; ++c) pusty = przytnij(q.wartosc(c).toString()).isEmpty();
        for (int c = 0; c < n; ++c) w[c] = pusty ? QString() : pokaz(g.kolumny[size_t(c)].odczyt, q.wartosc(c));
    }
    // The loop also ends when reading fails, so the error is looked at only here. The rows are
    // still in a local list, and the grid in *wynik keeps its former content.
    if (q.blad().isValid()) {
        if (blad) *blad = powodBleduBazy(q.blad());
        return false;
    }
    // Headings kept from before may already carry a '*', and then no marker is added. The rows are
    // sorted by the first column in either case.
    if (!wiersze[0][0].contains(QLatin1Char('*'))) wiersze[0][0].prepend(QLatin1String(ZnacznikSortowania));
    sortujWierszeSiatki(wiersze, 0);
    wynik->siatki[nazwa] = wiersze;
    return true;
}

// All rows are read before any code is looked up, because the year in the first row chooses the
// catalogue for the whole list.
bool wczytajKatalog(QSqlDatabase db, int identyfikator, DaneSekcji* wynik, QString* blad)
{
    const bool pkd = identyfikator == 104;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(pkd ? QStringLiteral("select pkd, rok from dane_pkd order by rowid")
                    : QStringLiteral("select Dyscyplina from dane_dyscypliny order by rowid"))) {
        if (blad) *blad = powodBleduBazy(q.lastError());
        return false;
    }
    QVector<QVariantList> wiersze;
    while (q.next()) wiersze << QVariantList{q.value(0), pkd ? q.value(1) : QVariant()};

    const QVector<klas_pkd>* katalog = &katalog_dyscyplin();
    if (pkd) {
        // An empty table gives year 0, which sets pkd_rok to 2004; there is then no code to look
        // up.
        const int rok = wiersze.isEmpty() ? 0 : int(zaokraglij(liczba(wiersze.first().value(1))));
        wynik->pkd_rok = rok == 2007 ? 2007 : 2004;
        katalog = &katalogPKD(rok == 2004 ? 2004 : 2007);
    }
    QStringList wpisy;
    for (const QVariantList& w : wiersze) {
        const QString kod = przytnij(w.value(0).toString());
        if (kod.isEmpty()) continue;
        const klas_pkd* k = szukajKodu(*katalog, kod);
        // The PKD catalogues are incomplete: a code they lack is shown by itself, so that it
        // is neither hidden nor dropped by the next save of the page.
        if (!k && !pkd) continue;
        const QString wpis = k ? wpisKatalogu(*k) : wpisBezNazwy(kod);
        // An entry equal to an earlier one, apart from case, is listed once, so repeated codes in
        // the table do not show twice.
        bool jest = false;
        for (const QString& e : wpisy)
            if (e.compare(wpis, Qt::CaseInsensitive) == 0) {
                jest = true;
                break;
            }
        if (!jest) wpisy << wpis;
    }
    sortujWpisy(wpisy);
    wynik->wybory[QLatin1String(pkd ? WYBOR_PKD : WYBOR_DYSCYPLIN)] = wpisy;
    return true;
}

}  // namespace

// ---- public -------------------------------------------------------------------------

WynikZapisu ZapiszSekcje(Baza& baza, int identyfikator, const DaneSekcji& dane, KontekstAplikacji& k)
{
    // An unknown identifier or a Wykazy section counts as saved at once, without a look at the
    // database or at k.
    WynikZapisu w;
    const SekcjaOpis* s = sekcja(identyfikator);
    if (!s || s->rodzaj == RodzajSekcji::Wykazy) {
        w.zapisano = true;  // nothing to save for this id
        return w;
    }
    QSqlDatabase db = baza.ankieta();
    if (!db.isOpen()) {
        w.blad = bladBazy(QStringLiteral("baza danych ankiety nie jest otwarta"));
        return w;
    }
    switch (s->rodzaj) {
    case RodzajSekcji::Rok:
    case RodzajSekcji::JedenWiersz:
        if (identyfikator == 3) {
            // The column check rewrites fields and dane is const, so it works on a copy, and that
            // copy is what gets saved.
            QHash<QString, QString> pola = dane.pola;
            // Row 1 is the cell that decides for each column. If it is invalid, the column stays
            // as typed and a message is added, but the save still goes on and applies its own
            // rules to those texts.
            for (int c = 1; c <= KOLUMNY_SEKCJI3; ++c)
                if (!KontrolaKolumnySekcji3(pola, c, 1)) w.komunikaty << KOMUNIKAT_ZLA;
            // Lists only what the check altered or added, so that "5" turned into "5,00" is
            // reported and an untouched "5,00" is not. contains() is needed because value() cannot
            // tell a missing field from an empty one.
            for (auto it = pola.cbegin(); it != pola.cend(); ++it)
                if (dane.pola.value(it.key()) != it.value() || !dane.pola.contains(it.key()))
                    w.poprawione[it.key()] = it.value();
            WynikZapisu z = zapiszJedenWiersz(db, *s, pola, dane.skrocDlugie);
            // The save returns a result of its own, so the messages and corrections gathered
            // before it are carried over.
            z.komunikaty = w.komunikaty;
            z.poprawione = w.poprawione;
            w = z;
        } else {
            w = zapiszJedenWiersz(db, *s, dane.pola, dane.skrocDlugie);
        }
        break;
    case RodzajSekcji::Siatka:
        w = zapiszSiatke(db, *s->siatka, dane.siatki.value(u8(s->siatka->nazwa)), dane.skrocDlugie);
        break;
    case RodzajSekcji::Katalog:
        w = zapiszKatalog(db, identyfikator, dane);
        break;
    case RodzajSekcji::Wykazy:
        break;
    }
    // A failed save leaves the flag as it was.
    if (w.zapisano) k.dane_zapisane = false;
    return w;
}

QVector<DlugiTekst> DlugieTekstySekcji(Baza& baza, int identyfikator, const DaneSekcji& dane)
{
    // Takes the path of a real save with shortening off and stops before the write, so lengths are
    // judged on the converted values. If some value is refused, the list comes back empty.
    // Catalogue sections have no length check here.
    const SekcjaOpis* s = sekcja(identyfikator);
    QSqlDatabase db = baza.ankieta();
    if (!s || !db.isOpen()) return {};
    switch (s->rodzaj) {
    case RodzajSekcji::Rok:
    case RodzajSekcji::JedenWiersz:
        return zapiszJedenWiersz(db, *s, dane.pola, false, true).zaDlugie;
    case RodzajSekcji::Siatka:
        return zapiszSiatke(db, *s->siatka, dane.siatki.value(u8(s->siatka->nazwa)), false, true).zaDlugie;
    case RodzajSekcji::Katalog:
    case RodzajSekcji::Wykazy:
        break;
    }
    return {};
}

bool WczytajSekcje(Baza& baza, int identyfikator, DaneSekcji* wynik, KontekstAplikacji& k, QString* blad)
{
    const SekcjaOpis* s = sekcja(identyfikator);
    if (!s || s->rodzaj == RodzajSekcji::Wykazy) return true;
    QSqlDatabase db = baza.ankieta();
    switch (s->rodzaj) {
    case RodzajSekcji::Rok: {
        if (!wczytajJedenWiersz(db, *s, wynik, blad)) return false;
        // The field c000 holds the report year. A stored year wins; without one the default is
        // 2008 when k.dane_startowe is set and 2007 otherwise. The default goes into *wynik and k
        // only and reaches the table with the next save of this section.
        const QString rok = wynik->pola.value(QStringLiteral("c000"));
        if (!rok.isEmpty()) {
            k.rok_sprawozdania = rok.toInt();
        } else if (k.dane_startowe) {
            wynik->pola[QStringLiteral("c000")] = QStringLiteral("2008");
            k.rok_sprawozdania = 2008;
        } else {
            wynik->pola[QStringLiteral("c000")] = QStringLiteral("2007");
            k.rok_sprawozdania = 2007;
        }
        wynik->rok_sprawozdania = k.rok_sprawozdania;
        return true;
    }
    case RodzajSekcji::JedenWiersz:
        return wczytajJedenWiersz(db, *s, wynik, blad);
    case RodzajSekcji::Siatka:
        return wczytajSiatke(db, *s->siatka, wynik, blad);
    case RodzajSekcji::Katalog:
        return wczytajKatalog(db, identyfikator, wynik, blad);
    case RodzajSekcji::Wykazy:
        break;
    }
    return true;
}

bool WczytajWszystkieDane(Baza& baza, DaneSekcji* wynik, KontekstAplikacji& k, QString* blad)
{
    // Stops at the first section that fails; what the earlier ones put into *wynik and k stays
    // there.
    for (int id : kolejnoscWczytywania())
        if (!WczytajSekcje(baza, id, wynik, k, blad)) return false;
    return true;
}

bool WczytajDaneBezSiatek(Baza& baza, DaneSekcji* wynik, KontekstAplikacji& k, QString* blad)
{
    // Grids are only probed, so a table that cannot be read fails here while its rows are left for
    // a later WczytajSekcje. The other sections are loaded in full, in the same order as by
    // WczytajWszystkieDane.
    for (int id : kolejnoscWczytywania()) {
        const SekcjaOpis* s = sekcja(id);
        if (s && s->rodzaj == RodzajSekcji::Siatka) {
            if (!wczytajSiatke(baza.ankieta(), *s->siatka, wynik, blad, true)) return false;
        } else if (!WczytajSekcje(baza, id, wynik, k, blad)) {
            return false;
        }
    }
    return true;
}

}  // namespace velmira
