#pragma once
// Secondary windows remember their normal size and position and whether they were
// maximized (KontekstAplikacji::okna and okno_zmaksymalizowane, saved in velmira.ini).
// The detail window also remembers the heights of its panels (`Panels`).

#include <QString>

class QWidget;

namespace velmira {

struct KontekstAplikacji;
struct StanOkna;

// When shown: size and position from k.okna[indeks], then maximized when the flag is set
// (or, on the first show only, when the window is maximized by default). A window whose state
// is still the default one (600×400 at 0,0: never closed by the user, as the settings file
// writes it for every window) gets its first-use size (rozmiar_okna.h) at the user's font,
// at least that default size where the screen has room.
bool stanNiezapamietany(const StanOkna& s);
void przywrocStanOkna(QWidget* okno, const KontekstAplikacji& k, int indeks, bool maksymalizuj);
// When closed: store whether it is maximized into the flag, return to the normal state and
// store the normal size and position.
void zapamietajStanOkna(QWidget* okno, KontekstAplikacji& k, int indeks);
// Applies both to `okno` on every show and hide (closing a dialog hides it).
void PilnujStanuOkna(QWidget* okno, KontekstAplikacji* k, int indeks, bool domyslnieZmaksymalizowane = false);

// `Panels` of a window: every widget whose name starts with "Panel", found by walking the
// window's containers (a panel is not walked into); in a splitter the height is its pane's.
QString ZapiszPanele(const QWidget* okno);
// Sets the heights of the named panels that the window has; unknown names are skipped.
void ZastosujPanele(QWidget* okno, const QString& panele);

}  // namespace velmira
