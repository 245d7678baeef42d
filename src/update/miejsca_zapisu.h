#pragma once
// Where an update may write, unpack and delete: only inside the program folder, never through
// a symbolic link to a folder, and never onto the two databases except by their own kinds.
// The installer of every kind and the updater ask these functions, so that one rule holds for
// all of them.

#include <QString>

namespace velmira {

// A name used as a file or folder name under the program folder: no separators, no drive,
// no control characters, not "." or "..".
bool bezpiecznaNazwaPliku(const QString& nazwa);

// A folder relative to the program folder, made of safe names ('\' read as '/'; empty = the
// program folder itself).
bool bezpiecznyPodkatalog(const QString& podkatalog);

// True when `sciezka` lies inside `katalogProgramu` (after "." and ".." are resolved as text).
bool wewnatrzKatalogu(const QString& katalogProgramu, const QString& sciezka);

// Checks a place an update writes to. `sciezka` is a file (its last part may be a link of its
// own: a file is put in place by a rename, which replaces the link, not what it points at) or,
// with `katalog`, a folder (which must not be a link). Every folder between the program folder
// and it must be a real folder, not a symbolic link. Empty when the place is sound, otherwise the
// Polish reason, e.g. "folder /…/dodatki jest dowiązaniem symbolicznym do /…; aktualizacja nie
// zapisuje przez dowiązania".
QString sprawdzMiejsceZapisu(const QString& katalogProgramu, const QString& sciezka, bool katalog = false);

// Makes `katalog` (and the folders above it, up to the program folder) after checking the place
// with sprawdzMiejsceZapisu. Empty on success, otherwise the reason.
QString utworzKatalogAktualizacji(const QString& katalogProgramu, const QString& katalog);

// A fresh, empty working folder: whatever stands at `katalog` — a folder (emptied without
// following the links inside it), a file, or a symbolic link (the link alone is removed, never
// what it points at) — is removed, then a real folder is made. `katalog` must lie below
// `katalogProgramu`, whose folders on the way are checked as by sprawdzMiejsceZapisu. Empty on
// success, otherwise the reason.
QString nowyKatalogRoboczy(const QString& katalogProgramu, const QString& katalog);

// tmp/ of the program folder as a real folder: a symbolic link (or a file) standing there is
// removed, never followed. False when no folder can be made.
bool przygotujKatalogTmp(const QString& katalogProgramu);

// Removes a folder and all it holds without following links: a link inside (or the folder
// itself when it is a link) is removed as a link.
void usunKatalogBezDowiazan(const QString& katalog);

}  // namespace velmira
