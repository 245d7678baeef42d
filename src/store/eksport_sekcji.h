#pragma once
// The questionnaire as the main window shows it, as one JSON object (velmira-cli export).

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QPair>
#include <QVector>
#include <QTextStream>
#include <optional>

#include "store/zapis_sekcji.h"

namespace velmira {

// {"fields": {objectName: shown text, ...}, "pickers": {"lb022": [...], "lb032": [...],
//  "pkd_rok": 2004|2007}, "grids": {objectName: [[headings], [cells], ...]},
//  "rok_sprawozdania": 2007|2008}. Fields are every stored section field and the section 3
// totals; a drop-down gives its chosen item's text or "".
QJsonObject sekcjeJson(const DaneSekcji& dane);

class Baza;

// The lists opened from the main window's list buttons, kinds 1..48.
inline constexpr int PIERWSZY_WYKAZ = 1;
inline constexpr int OSTATNI_WYKAZ = 48;

// {"1": {"caption": window caption, "count": the number the list button shows,
//  "columns": [titles], "rows": [[cells], ...]}, ...} for the kinds read as lists (the kinds
// kept in a section grid are under "grids"); an empty list has no rows. nullopt (reason on
// `blad`) when a list cannot be read.
std::optional<QJsonObject> wykazyJson(const Baza& baza, QString* blad);

// The counts the main window derives from the lists and shows in read-only fields: `me8`
// (the sum of the counts of the list buttons bb801..bb804), `me1501` (bb1501 and bb1502) and
// the licence counts by fee `me1519_1`..`me1519_3`, each as the window shows it ("12").
QVector<QPair<QString, QString>> liczbyPochodne(const Baza& baza);

// Every section and list of the open survey database as one object: sekcjeJson, with the
// counts of liczbyPochodne among its "fields" and "lists": wykazyJson. nullopt (a Polish
// message on `blad`) when the database cannot be read.
std::optional<QJsonObject> ankietaJson(Baza& baza, KontekstAplikacji& k, QString* blad);

// Writes the object of ankietaJson as UTF-8, indented, as it reads the lists (no tree of the
// whole survey is built); the same bytes as QJsonDocument's indented form of ankietaJson. 0 on success, 1 (message on `err`) when the database cannot
// be read. With `niezapisane` the object ends with "unsaved_work": whether the program folder
// holds unsaved work of an interrupted run (dane/niezapisane.json).
int eksportBazy(Baza& baza, KontekstAplikacji& k, QTextStream& out, QTextStream& err,
                std::optional<bool> niezapisane = std::nullopt);

// velmira-cli export [--home DIR] --json: eksportBazy of the survey database of the program
// folder `katalog`, with "unsaved_work". 0 on success, 1 when the database cannot be read, 2 on wrong arguments.
int eksportSekcji(const QString& katalog, const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace velmira
