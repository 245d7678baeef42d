#include "blokada.h"

#include <QDir>
#include <QFileInfo>

namespace velmira {

QString sciezkaBlokady()
{
    QString katalog = qEnvironmentVariable("VELMIRA_LOCK_DIR");
    if (katalog.isEmpty()) katalog = QDir::tempPath();
    return QDir(katalog).filePath(QStringLiteral("VJ_dziala.lock"));
}

Blokada::Blokada() : m_plik(std::make_unique<QLockFile>(sciezkaBlokady()))
{
    m_plik->setStaleLockTime(0);  // a lock left by a crashed process is detected by its pid
}

Blokada::~Blokada() { zwolnij(); }

bool Blokada::zajmij() { return m_plik->tryLock(0); }

void Blokada::zwolnij()
{
    if (m_plik->isLocked()) m_plik->unlock();
}

bool Blokada::zajeta()
{
    // A free lock is only looked at, never taken: even a moment's hold by this probe would
    // turn away a program starting at that instant, which then ends silently as a second
    // instance. Only an existing lock file is tried, to tell a live holder from one left by
    // a process that ended without unlocking (such a file is cleared on the way).
    if (!QFileInfo::exists(sciezkaBlokady())) return false;
    QLockFile proba(sciezkaBlokady());
    proba.setStaleLockTime(0);
    if (proba.tryLock(0)) {
        proba.unlock();
        return false;
    }
    return true;
}

}  // namespace velmira
