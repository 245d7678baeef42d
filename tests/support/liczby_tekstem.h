#pragma once
// A survey database as a program that keeps numbers as text leaves it: the named columns of a
// table declared TEXT, so that a value such as "12.5" stays the text it was written as (a
// column declared DOUBLE or INTEGER would turn it into a number on the way in).

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

namespace velmira::test {

inline bool kolumnyTekstowe(QSqlDatabase db, const QString& tabela, const QStringList& kolumny) {
    QString sql;
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("select sql from sqlite_master where type='table' and name=?"));
        q.addBindValue(tabela);
        if (!q.exec() || !q.next()) return false;
        sql = q.value(0).toString();
    }
    for (const QString& k : kolumny) {
        const QRegularExpression re(
            QStringLiteral("(\\b%1\\s+)[A-Za-z]+(\\(\\d+\\))?").arg(QRegularExpression::escape(k)),
            QRegularExpression::CaseInsensitiveOption);
        if (!sql.contains(re)) return false;
        sql.replace(re, QStringLiteral("\\1TEXT"));
    }
    const QString stara = tabela + QStringLiteral("_przed");
    const QStringList polecenia{QStringLiteral("alter table %1 rename to %2").arg(tabela, stara), sql,
                                QStringLiteral("insert into %1 select * from %2").arg(tabela, stara),
                                QStringLiteral("drop table %1").arg(stara)};
    for (const QString& p : polecenia) {
        QSqlQuery q(db);
        if (!q.exec(p)) return false;
    }
    return true;
}

}  // namespace velmira::test
