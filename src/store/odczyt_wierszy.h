#pragma once
// Reading the rows of a long select without the copying of QSqlQuery's row cache: a select
// prepared by QSqlQuery (so that a select that does not compile fails there, with its usual
// error) is stepped on SQLite's own statement, and each value is made the way the SQLite
// driver makes it (integer -> qlonglong, real -> double, null -> null QString, blob ->
// QByteArray, text -> QString), the text from UTF-8 without the driver's round trip through
// SQLite's UTF-16 conversion. A driver other than SQLite is read through the QSqlQuery.
// ZapisWierszy does the same for a statement run once a row (an insert of many rows): the
// values are bound on SQLite's statement as the driver binds them, without the driver's
// naming of every positional placeholder.

#include <QSqlError>
#include <QSqlQuery>
#include <QByteArray>
#include <QVariant>
#include <QVector>

struct sqlite3_stmt;

namespace velmira {

class OdczytWierszy {
public:
    // `q` is prepared (q.prepare succeeded) and outlives the reader.
    explicit OdczytWierszy(QSqlQuery& q);
    ~OdczytWierszy();
    OdczytWierszy(const OdczytWierszy&) = delete;
    OdczytWierszy& operator=(const OdczytWierszy&) = delete;

    // Values of the placeholders in order: whole numbers and texts.
    void dodajWartosc(const QVariant& v);
    // Runs the select; false with blad() set when it fails.
    bool wykonaj();
    // The next row; false at the end and on a failure (blad() is then set).
    bool nastepny();
    QVariant wartosc(int kolumna) const;
    // The current row's value of a column as SQLite stores it, without a QVariant: true with
    // the stored UTF-8 bytes of a text (not checked as UTF-8; valid until the next row or
    // until wartosc of the same column), true with no bytes for a null; false for a number or
    // a blob and when the rows come through the QSqlQuery (wartosc gives those).
    bool tekstUtf8(int kolumna, QByteArrayView* tekst) const;
    // The position of a result column by its name, letter case ignored (as QSqlRecord::indexOf);
    // -1 when there is none. Known once the select has run.
    int indeksKolumny(const QString& nazwa) const;
    QSqlError blad() const { return m_blad; }

private:
    QSqlQuery& m_q;
    sqlite3_stmt* m_stmt = nullptr;
    QVariantList m_wartosciZapytania;
    // The values of the current row, each made when first asked for (m_gotowe).
    mutable QVector<QVariant> m_wiersz;
    mutable QVector<bool> m_gotowe;
    QSqlError m_blad;
};

class ZapisWierszy {
public:
    // `q` is prepared (q.prepare succeeded) and outlives the writer.
    explicit ZapisWierszy(QSqlQuery& q);
    ~ZapisWierszy();
    ZapisWierszy(const ZapisWierszy&) = delete;
    ZapisWierszy& operator=(const ZapisWierszy&) = delete;

    // The value of the next placeholder of this run: null, whole numbers, doubles, texts,
    // byte arrays (stored as the driver stores them; dates are not bound here).
    void dodajWartosc(const QVariant& v);
    // The same for a text, without the QVariant: a null text is bound as null, as
    // dodajWartosc binds it. The UTF-8 bytes go into a buffer of the placeholder that is
    // reused from run to run.
    void dodajTekst(const QString& t);
    // Runs the statement with the values given since the last run; false with blad() set.
    bool wykonaj();
    QSqlError blad() const { return m_blad; }

private:
    QSqlQuery& m_q;
    sqlite3_stmt* m_stmt = nullptr;
    int m_nastepny = 1;     // index of the next placeholder
    int m_kodWiazania = 0;  // first failure of a bind in this run (SQLITE_OK: none)
    QVector<QByteArray> m_teksty;  // UTF-8 of the texts bound in this run, one per placeholder
    QSqlError m_blad;
};

}  // namespace velmira
