#pragma once
// The whole survey as one workbook: a sheet "Sekcje" with every field of the section pages
// (section, page, field caption, control name, value as the main window shows it), then one
// sheet per list that has items, laid out as a list's own export.

#include <QString>
#include <QVector>
#include <optional>

#include "lists/arkusz.h"

namespace velmira {

class Baza;
struct KontekstAplikacji;

// The sheets of the open survey database; nullopt (a Polish message on `blad`) when it
// cannot be read.
std::optional<QVector<ArkuszDanych>> arkuszeAnkiety(Baza& baza, KontekstAplikacji& k, QString* blad);

// arkuszeAnkiety written to the XLSX file `sciezka` (through a temporary file beside it).
bool zapiszAnkieteXlsx(Baza& baza, KontekstAplikacji& k, const QString& sciezka, QString* blad);

}  // namespace velmira
