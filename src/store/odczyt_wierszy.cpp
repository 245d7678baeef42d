#include "store/odczyt_wierszy.h"

#include <QSqlRecord>
#include <QSqlResult>
#include <sqlite3.h>

namespace velmira {

namespace {

// A text value as the SQLite driver gives it. The UTF-8 form is taken when it converts to the
// same characters: a valid UTF-8 text of no U+FFFE/U+FFFF (SQLite turns those and every
// malformed sequence into U+FFFD its own way, so a text holding U+FFFD after the fast
// conversion is converted by SQLite, as the driver does).
QString tekstKolumny(sqlite3_stmt* s, int i)
{
    const char* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    const int dlugosc = sqlite3_column_bytes(s, i);
    QString t = QString::fromUtf8(utf8, dlugosc);
    for (const QChar c : std::as_const(t)) {
        if (c.unicode() < 0xfffd) continue;
        const void* utf16 = sqlite3_column_text16(s, i);
        return QString(reinterpret_cast<const QChar*>(utf16), sqlite3_column_bytes16(s, i) / int(sizeof(QChar)));
    }
    return t;
}

// The prepared statement behind a QSqlQuery of the SQLite driver, nullptr for another driver.
sqlite3_stmt* uchwytZapytania(const QSqlQuery& q)
{
    const QSqlResult* r = q.result();
    const QVariant uchwyt = r ? r->handle() : QVariant();
    if (uchwyt.isValid() && qstrcmp(uchwyt.typeName(), "sqlite3_stmt*") == 0)
        return *static_cast<sqlite3_stmt* const*>(uchwyt.constData());
    return nullptr;
}

// Binds a value as the SQLite driver binds it: null of any type as null, byte arrays as
// blobs, booleans and ints as ints, other whole numbers as 64-bit, doubles as doubles, the
// rest as text. A text is given to SQLite as UTF-8 (the same characters as the driver's UTF-16)
// unless it holds a surrogate that could be unpaired: that one goes as UTF-16, as SQLite's
// own conversion decides its fate there.
// `tekst` keeps the UTF-8 bytes of a text until the statement has run (bound without a copy).
int wiaz(sqlite3_stmt* s, int i, const QVariant& v, QByteArray& tekst)
{
    // Null as the driver takes it: no value, or a null text or byte array in the variant.
    if (v.isNull() || (v.typeId() == QMetaType::QString && static_cast<const QString*>(v.constData())->isNull()) ||
        (v.typeId() == QMetaType::QByteArray && static_cast<const QByteArray*>(v.constData())->isNull()))
        return sqlite3_bind_null(s, i);
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Bool:
    case QMetaType::Int: return sqlite3_bind_int(s, i, v.toInt());
    case QMetaType::UInt:
    case QMetaType::LongLong: return sqlite3_bind_int64(s, i, v.toLongLong());
    case QMetaType::ULongLong: return sqlite3_bind_int64(s, i, sqlite3_int64(v.toULongLong()));
    case QMetaType::Double: return sqlite3_bind_double(s, i, v.toDouble());
    default: break;
    }
    const QString t = v.toString();
    for (const QChar c : t)
        if (c.isSurrogate())
            return sqlite3_bind_text16(s, i, t.utf16(), int(t.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    tekst = t.toUtf8();
    return sqlite3_bind_text(s, i, tekst.constData(), int(tekst.size()), SQLITE_STATIC);
}

// Encodes a text without surrogates as UTF-8 into `bufor`, whose memory is kept from one call
// to the next (resized, not reallocated, once it is large enough). false, with `bufor` left
// undefined, when the text holds a surrogate: such a text goes to SQLite as UTF-16.
bool utf8BezSurogatow(const QString& t, QByteArray& bufor)
{
    const char16_t* z = reinterpret_cast<const char16_t*>(t.constData());
    const qsizetype n = t.size();
    if (bufor.capacity() < n * 3) bufor.reserve(n * 3);
    bufor.resize(n * 3);
    unsigned char* w = reinterpret_cast<unsigned char*>(bufor.data());
    unsigned char* const poczatek = w;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = z[i];
        if (c < 0x80) {
            *w++ = static_cast<unsigned char>(c);
        } else if (c < 0x800) {
            *w++ = static_cast<unsigned char>(0xC0 | (c >> 6));
            *w++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            return false;
        } else {
            *w++ = static_cast<unsigned char>(0xE0 | (c >> 12));
            *w++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            *w++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        }
    }
    bufor.resize(w - poczatek);
    return true;
}

QSqlError bladSqlite(sqlite3_stmt* s, int kod)
{
    sqlite3* db = sqlite3_db_handle(s);
    const void* tekst = sqlite3_errmsg16(db);
    return QSqlError(QStringLiteral("Unable to fetch row"), QString(reinterpret_cast<const QChar*>(tekst)),
                     QSqlError::ConnectionError, QString::number(kod));
}

}  // namespace

OdczytWierszy::OdczytWierszy(QSqlQuery& q) : m_q(q), m_stmt(uchwytZapytania(q)) {}

OdczytWierszy::~OdczytWierszy()
{
    if (m_stmt) sqlite3_reset(m_stmt);
}

void OdczytWierszy::dodajWartosc(const QVariant& v)
{
    if (m_stmt)
        m_wartosciZapytania << v;
    else
        m_q.addBindValue(v);
}

bool OdczytWierszy::wykonaj()
{
    if (!m_stmt) {
        if (m_q.exec()) return true;
        m_blad = m_q.lastError();
        return false;
    }
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    for (int i = 0; i < m_wartosciZapytania.size(); ++i) {
        const QVariant& v = m_wartosciZapytania[i];
        int kod = SQLITE_OK;
        if (v.isNull()) {
            kod = sqlite3_bind_null(m_stmt, i + 1);
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
            kod = sqlite3_bind_int64(m_stmt, i + 1, v.toLongLong());
        } else {
            const QString t = v.toString();
            kod = sqlite3_bind_text16(m_stmt, i + 1, t.utf16(), int(t.size() * sizeof(QChar)), SQLITE_TRANSIENT);
        }
        if (kod != SQLITE_OK) {
            m_blad = bladSqlite(m_stmt, kod);
            return false;
        }
    }
    m_wiersz.resize(sqlite3_column_count(m_stmt));
    m_gotowe.resize(m_wiersz.size());
    return true;
}

bool OdczytWierszy::nastepny()
{
    if (!m_stmt) {
        if (m_q.next()) return true;
        if (m_q.lastError().isValid()) m_blad = m_q.lastError();
        return false;
    }
    const int kod = sqlite3_step(m_stmt);
    if (kod == SQLITE_DONE) return false;
    if (kod != SQLITE_ROW) {
        m_blad = bladSqlite(m_stmt, kod);
        return false;
    }
    m_gotowe.fill(false);
    return true;
}

int OdczytWierszy::indeksKolumny(const QString& nazwa) const
{
    if (!m_stmt) return m_q.record().indexOf(nazwa);
    for (int i = 0; i < sqlite3_column_count(m_stmt); ++i)
        if (QString::fromUtf8(sqlite3_column_name(m_stmt, i)).compare(nazwa, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

ZapisWierszy::ZapisWierszy(QSqlQuery& q) : m_q(q), m_stmt(uchwytZapytania(q))
{
    if (m_stmt) {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
}

ZapisWierszy::~ZapisWierszy()
{
    if (m_stmt) {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);  // the texts bound without a copy go with the writer
    }
}

void ZapisWierszy::dodajWartosc(const QVariant& v)
{
    if (!m_stmt) {
        m_q.addBindValue(v);
        return;
    }
    if (m_teksty.size() < m_nastepny) m_teksty.resize(m_nastepny);
    const int kod = wiaz(m_stmt, m_nastepny, v, m_teksty[m_nastepny - 1]);
    ++m_nastepny;
    if (kod != SQLITE_OK && m_kodWiazania == SQLITE_OK) m_kodWiazania = kod;
}

void ZapisWierszy::dodajTekst(const QString& t)
{
    if (!m_stmt) {
        m_q.addBindValue(t);
        return;
    }
    if (m_teksty.size() < m_nastepny) m_teksty.resize(m_nastepny);
    QByteArray& bufor = m_teksty[m_nastepny - 1];
    int kod;
    if (t.isNull())
        kod = sqlite3_bind_null(m_stmt, m_nastepny);
    else if (utf8BezSurogatow(t, bufor))
        kod = sqlite3_bind_text(m_stmt, m_nastepny, bufor.constData(), int(bufor.size()), SQLITE_STATIC);
    else
        kod = sqlite3_bind_text16(m_stmt, m_nastepny, t.utf16(), int(t.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    ++m_nastepny;
    if (kod != SQLITE_OK && m_kodWiazania == SQLITE_OK) m_kodWiazania = kod;
}

bool ZapisWierszy::wykonaj()
{
    if (!m_stmt) {
        if (m_q.exec()) return true;
        m_blad = m_q.lastError();
        return false;
    }
    const int wiazanie = m_kodWiazania;
    const int podane = m_nastepny - 1;
    m_nastepny = 1;
    m_kodWiazania = SQLITE_OK;
    if (wiazanie != SQLITE_OK || podane != sqlite3_bind_parameter_count(m_stmt)) {
        m_blad = wiazanie != SQLITE_OK ? bladSqlite(m_stmt, wiazanie)
                                       : QSqlError(QStringLiteral("Parameter count mismatch"), QString(),
                                                   QSqlError::StatementError);
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        return false;
    }
    // Every placeholder is bound anew for the next run (the count is checked above), so the
    // bindings are left as they are.
    const int kod = sqlite3_step(m_stmt);
    sqlite3_reset(m_stmt);
    if (kod == SQLITE_DONE || kod == SQLITE_ROW) return true;
    m_blad = bladSqlite(m_stmt, kod);
    return false;
}

bool OdczytWierszy::tekstUtf8(int kolumna, QByteArrayView* tekst) const
{
    if (!m_stmt || kolumna < 0 || kolumna >= m_wiersz.size()) return false;
    switch (sqlite3_column_type(m_stmt, kolumna)) {
    case SQLITE_NULL: *tekst = QByteArrayView(); return true;
    case SQLITE_TEXT: {
        const char* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, kolumna));
        *tekst = QByteArrayView(utf8, sqlite3_column_bytes(m_stmt, kolumna));
        return true;
    }
    default: return false;
    }
}

QVariant OdczytWierszy::wartosc(int kolumna) const
{
    if (!m_stmt) return m_q.value(kolumna);
    if (kolumna < 0 || kolumna >= m_wiersz.size()) return QVariant();
    if (!m_gotowe[kolumna]) {
        QVariant& w = m_wiersz[kolumna];
        switch (sqlite3_column_type(m_stmt, kolumna)) {
        case SQLITE_INTEGER: w = qlonglong(sqlite3_column_int64(m_stmt, kolumna)); break;
        case SQLITE_FLOAT: w = sqlite3_column_double(m_stmt, kolumna); break;
        case SQLITE_NULL: w = QVariant(QMetaType::fromType<QString>()); break;
        case SQLITE_BLOB:
            w = QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, kolumna)),
                           sqlite3_column_bytes(m_stmt, kolumna));
            break;
        default: w = tekstKolumny(m_stmt, kolumna); break;
        }
        m_gotowe[kolumna] = true;
    }
    return m_wiersz[kolumna];
}

}  // namespace velmira
