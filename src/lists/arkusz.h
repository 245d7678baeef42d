#pragma once
// Lists and tables to spreadsheet files: XLSX workbooks (numbers, amounts and dates as typed
// cells, a bold frozen header row with an autofilter, columns sized to their content) and
// CSV for Polish spreadsheets (UTF-8 with a byte-order mark, ";", CRLF, quoted fields).
// Every file is written beside its target and renamed over it when complete.

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

namespace velmira {

// What a column holds, as a spreadsheet cell. A cell that does not read as its column's type
// is written as text, as it stands.
enum class TypKolumny : std::uint8_t {
    Tekst,      // text, also when it looks like a number (ISBN, REGON, "0012")
    Calkowita,  // whole number
    Kwota,      // amount with "," as decimal separator, shown with two decimals
    Data,       // "dd/mm/rrrr"
};

// The type of column `kolumna` of list kind `rodzaj`: amounts and whole numbers where the
// list shows the stored value so ("0,00", "0"), the fixed points of a monograph group, and
// where the detail window checks its field as a whole number, a year, an amount or a date.
TypKolumny typKolumny(int rodzaj, int kolumna);
QVector<TypKolumny> typyKolumn(int rodzaj);

// One sheet: a title line, the header (row 0 of `wiersze`) and the data rows below it.
struct ArkuszDanych {
    QString nazwa;                 // sheet name (nazwaArkusza)
    QString tytul;                 // first line of the sheet; none when empty
    QVector<QStringList> wiersze;  // row 0: column titles
    QVector<TypKolumny> typy;      // per column; missing columns are text
};

// A sheet name from a title: trimmed, the characters a sheet name may not hold ([]:*?/\)
// replaced by "_", cut to 31 characters, and made unique among `zajete` (compared ignoring
// letter case) by " (2)", " (3)", ... at its end. The name is added to `zajete`.
QString nazwaArkusza(const QString& tytul, QSet<QString>* zajete);

// Writes the sheets into an XLSX workbook at `sciezka` (through a temporary file beside it).
// False with a Polish message in *blad; the file that was there stays as it was.
bool zapiszXlsx(const QString& sciezka, const QVector<ArkuszDanych>& arkusze, QString* blad);

// The rows as CSV: UTF-8 with a byte-order mark, fields separated by ";", records ended by
// CRLF; a field holding ";", a quote or a line break is quoted, its quotes doubled.
QByteArray wierszeDoCsv(const QVector<QStringList>& wiersze);
bool zapiszCsv(const QString& sciezka, const QVector<QStringList>& wiersze, QString* blad);

// Writes `dane` beside `sciezka` into a temporary file and renames it over `sciezka`
// (a symbolic link is written through). False with a Polish message in *blad.
bool zapiszPlikPrzezTymczasowy(const QString& sciezka, const QByteArray& dane, QString* blad);

// Spreadsheet format of a file name: by its extension, ignoring letter case.
enum class FormatArkusza : std::uint8_t { Xlsx, Csv, Nieznany };
FormatArkusza formatArkusza(const QString& sciezka);

// The file a name typed in the file chooser stands for: the name in folder `katalog` (an
// absolute name as it is), with ".xlsx" added when it does not end in ".xlsx" (or ".csv"
// where `csv` allows that). Empty for an empty name.
QString sciezkaArkusza(const QString& nazwa, const QString& katalog, bool csv);

// The title a list's sheet carries: the kind's caption, or for the kinds kept in a section
// grid the title of that section.
QString tytulWykazu(int rodzaj);

// One list to a spreadsheet file: XLSX (one sheet named after the title) or CSV (the header
// and the items), chosen by the extension of `sciezka`. The titles lose the sort marker; an
// empty list (one blank row) writes the header alone.
bool zapiszWykazArkusz(const QString& sciezka, int rodzaj, const QString& tytul, const QVector<QStringList>& wykaz,
                       QString* blad);

}  // namespace velmira
