#pragma once
// For the spreadsheet tests: what the real readers (tests/arkusze/czytaj_arkusz.py: openpyxl,
// Python's csv) see in a file velmira wrote.
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QtTest>

namespace velmira::test {

// What the real reader saw; empty object when it failed (the reason is logged).
inline QJsonObject czytaj(const QString& rodzaj, const QString& plik) {
    // The system's Python, which has the Debian package python3-openpyxl (a Python of the
    // user's own earlier on PATH may not have it).
    const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                 : QStringLiteral("python3");
    QProcess p;
    p.start(python, {QStringLiteral(VELMIRA_SOURCE_DIR "/tests/arkusze/czytaj_arkusz.py"), rodzaj, plik});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        qWarning().noquote() << "czytaj_arkusz.py:" << p.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

inline QJsonArray arkusze(const QJsonObject& skoroszyt) { return skoroszyt.value(QStringLiteral("sheets")).toArray(); }

inline QStringList nazwyArkuszy(const QJsonObject& skoroszyt) {
    QStringList n;
    for (const QJsonValue& a : arkusze(skoroszyt)) n << a.toObject().value(QStringLiteral("name")).toString();
    return n;
}

// A cell as the reader gave it: [type, value, number format, bold].
inline QJsonArray komorka(const QJsonObject& arkusz, int wiersz, int kolumna) {
    return arkusz.value(QStringLiteral("rows")).toArray().at(wiersz).toArray().at(kolumna).toArray();
}

// The cells of one row as "type:value" texts, numbers written out in full.
inline QStringList wiersz(const QJsonObject& arkusz, int nr) {
    QStringList w;
    for (const QJsonValue& k : arkusz.value(QStringLiteral("rows")).toArray().at(nr).toArray()) {
        const QJsonArray c = k.toArray();
        const QJsonValue v = c.at(1);
        const QString tekst = v.isDouble() ? QString::number(v.toDouble(), 'g', 15) : v.toString();
        w << c.at(0).toString() + QLatin1Char(':') + tekst;
    }
    return w;
}

}  // namespace velmira::test
