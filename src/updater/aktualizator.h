#pragma once
// The update sequence of the updater `aktualizuj`: wait until the main program has ended
// (its lock `VJ_dziala` is free), keep the old program file in a backup archive, unpack the
// package over the program folder and start the program again. When the package cannot be
// unpacked, the old program is put back from the backup and started, and a note for the
// user is left in the program folder's tmp/.

#include <QString>
#include <QStringList>
#include <functional>

namespace velmira {

// The argument the restarted program is given in the place of its own name: it means
// "started by the updater" and counts as no argument at all.
inline constexpr const char* ARGUMENT_PO_AKTUALIZACJI = "aktualizacja";

struct WynikAktualizatora {
    bool wykonano = false;     // the sequence ran (three arguments were given)
    bool przywrocono = false;  // the package failed; the old program was put back
    bool uruchomiono = false;  // the program was started again
    QString blad;              // what failed, for the user (Polish)
};

// Runs steps 3 to 7 for the arguments (program file, package, backup archive). `czekaj` is
// called between attempts to take the lock (the window keeps repainting there).
WynikAktualizatora AktualizujProgram(const QStringList& argumenty, const std::function<void()>& czekaj = {});

}  // namespace velmira
