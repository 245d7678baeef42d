#include "store/odczyt_wierszy.h"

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

QSqlError bladSqlite(sqlite3_stmt* s, int kod)
{
    sqlite3* db = sqlite3_db_handle(s);
    const void* tekst = sqlite3_errmsg16(db);
    return QSqlError(QStringLiteral("Unable to fetch row"), QString(reinterpret_cast<const QChar*>(tekst)),
                     QSqlError::ConnectionError, QString::number(kod));
}

}  // namespace

OdczytWierszy::OdczytWierszy(QSqlQuery& q) : m_q(q)
{
    const QSqlResult* r = q.result();
    const QVariant uchwyt = r ? r->handle() : QVariant();
    if (uchwyt.isValid() && qstrcmp(uchwyt.typeName(), "sqlite3_stmt*") == 0)
        m_stmt = *static_cast<sqlite3_stmt* const*>(uchwyt.constData());
}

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
    for (int i = 0; i < m_wiersz.size(); ++i) {
        switch (sqlite3_column_type(m_stmt, i)) {
        case SQLITE_INTEGER: m_wiersz[i] = qlonglong(sqlite3_column_int64(m_stmt, i)); break;
        case SQLITE_FLOAT: m_wiersz[i] = sqlite3_column_double(m_stmt, i); break;
        case SQLITE_NULL: m_wiersz[i] = QVariant(QMetaType::fromType<QString>()); break;
        case SQLITE_BLOB:
            m_wiersz[i] = QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, i)), sqlite3_column_bytes(m_stmt, i));
            break;
        default: m_wiersz[i] = tekstKolumny(m_stmt, i); break;
        }
    }
    return true;
}

QVariant OdczytWierszy::wartosc(int kolumna) const
{
    if (!m_stmt) return m_q.value(kolumna);
    return kolumna >= 0 && kolumna < m_wiersz.size() ? m_wiersz[kolumna] : QVariant();
}

}  // namespace velmira
