#pragma once
// The size a secondary window opens with when it has no size of its own yet: what its layout
// asks for at the user's font, widened so that its grids and lists show every column heading
// and item whole and made taller so that its read-only texts show whole, within the screen.

#include <QRect>
#include <QSize>

class QAbstractItemView;
class QPlainTextEdit;
class QWidget;

namespace velmira {

// The part of the screen a window of `okno` may take (the screen of its parent when it has one).
QRect dostepnyEkran(const QWidget* okno);
// The width an item view needs to show all its columns (a list: its widest item) without
// squeezing or a horizontal scroll bar, frame and vertical scroll bar included.
int potrzebnaSzerokoscWidoku(const QAbstractItemView* widok);
// First-use size of `okno` with its fonts and contents as they are now, bounded by the screen.
QSize rozmiarPierwszegoUzycia(QWidget* okno);
// A list, grid or text area with this dynamic property (an int) is given room for that many
// rows or lines at first use (a list never more than it has).
inline constexpr const char* WIDOCZNE_WIERSZE = "widoczneWiersze";

// Resizes `okno` to its first-use size (never below the size it has when `tylkoPowieksz`, nor
// below `najmniej` where the screen has room for it) and centres it over its parent or the screen.
void UstawRozmiarPierwszegoUzycia(QWidget* okno, bool tylkoPowieksz = false, QSize najmniej = {});

// Keeps the read-only text `tekst` tall enough for its whole text at its current width, up to
// `najwyzejCzescOkna` of its window's height; the rest scrolls.
void PelnyTekst(QPlainTextEdit* tekst, double najwyzejCzescOkna = 0.4);

}  // namespace velmira
