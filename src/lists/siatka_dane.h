#pragma once
// The widget-free part of the list grid: the grid's clipboard format, row deletion that
// keeps one data row, the stable Polish sort by one column, the sort marker of column
// titles and the column-width arithmetic of grid fitting.
//
// A grid's content is a vector of rows; row 0 holds the column titles, rows 1.. the data.

#include <QString>
#include <QStringList>
#include <QVector>

namespace velmira {

using WierszeSiatki = QVector<QStringList>;

// Separator that terminates every cell in the grid's clipboard text.
inline constexpr char16_t SEPARATOR_SCHOWKA[] = u"#$@";
// Two characters put before the title of the column a grid is sorted by.
inline constexpr char16_t ZNACZNIK_SORTOWANIA[] = u"* ";

// The text of the cells in rows gora..dol and columns lewa..prawa, row by row, each cell
// followed by the separator. Cells missing from a short row count as empty.
QString kopiujKomorki(const WierszeSiatki& w, int gora, int dol, int lewa, int prawa);

// Lays the pieces of `tekst` into the grid from column 0 of row `wiersz` (a negative row
// counts as 0), `liczbaKolumn` cells a row, adding rows at the end as needed. Text after
// the last separator is ignored. Returns the number of cells written.
int wklejKomorki(WierszeSiatki& w, int liczbaKolumn, int wiersz, QString tekst);

// Deletes rows dol..gora (bottom up), skipping the `stale` fixed rows; when only the title
// row and one data row are left, that row is emptied instead of deleted.
void usunWiersze(WierszeSiatki& w, int gora, int dol, int stale = 1);

// Positions 0..n-1 of `klucze` in ascending case-insensitive Polish collation order;
// equal keys keep their order.
QVector<int> porzadekRosnaco(const QStringList& klucze);

// Sorts the data rows (below the `stale` fixed rows) ascending by column `kolumna`.
void sortujWgKolumny(WierszeSiatki& w, int kolumna, int stale = 1);

// Column title without the sort marker, and a set of titles with the marker moved to one column.
QString bezZnacznika(const QString& tytul);
void przeniesZnacznik(QStringList& tytuly, int kolumna);

// Column widths of grid fitting: natural widths (widest text + 16) are scaled down by
// (szerokoscKlienta - 24) / sum when their sum exceeds the client width, the widest column
// takes any excess that truncation leaves, and no column ends narrower than its minimum
// (title width + 8).
QVector<int> szerokosciKolumn(const QVector<int>& naturalne, const QVector<int>& minimalne, int szerokoscKlienta);

}  // namespace velmira
