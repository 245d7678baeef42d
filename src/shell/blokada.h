#pragma once
// The single-instance lock `VJ_dziala`: a lock file in the system temporary folder
// (or in VELMIRA_LOCK_DIR when set). Held by the program for its whole run; the
// updater waits until it can be taken.

#include <QLockFile>
#include <QString>
#include <memory>

namespace velmira {

QString sciezkaBlokady();

class Blokada {
public:
    Blokada();
    ~Blokada();
    bool zajmij();  // false when another process holds the lock
    void zwolnij();
    // True while some process holds it. Never takes a free lock, so it may be polled while
    // the program starts.
    static bool zajeta();

private:
    std::unique_ptr<QLockFile> m_plik;
};

}  // namespace velmira
