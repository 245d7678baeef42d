#pragma once
// Widget-free operations of the list window on the rows of its grid (row 0 titles).

#include <QPair>
#include <optional>

#include "store/zapis_wykazu.h"

namespace velmira {

// Two data rows are identical when every column's texts are equal ignoring letter case
// (blanks count, nothing is trimmed).
bool wierszeIdentyczne(const QStringList& a, const QStringList& b);
// The first identical pair (i < j) in the order the save looks for it.
std::optional<QPair<int, int>> pierwszeDuplikaty(const Wykaz& w);
// Removes every later row identical to an earlier one; the first stays as it is.
// Returns the number of rows removed.
int usunDuplikaty(Wykaz& w);
// Row of a new item: the only data row when it is the list's only row and its column 0 is
// empty, otherwise a row appended at the end (filled with empty cells).
int wierszNowejPozycji(Wykaz& w, int liczbaKolumn);
// Deletes data rows gora..dol as "usuń zaznaczoną" does; returns the new current row.
int usunZaznaczone(Wykaz& w, int gora, int dol);
// Deletes every data row but one and empties it.
void usunWszystkie(Wykaz& w);

}  // namespace velmira
