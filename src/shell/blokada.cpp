#include "blokada.h"

#include <QDir>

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
    QLockFile proba(sciezkaBlokady());
    proba.setStaleLockTime(0);
    if (proba.tryLock(0)) {
        proba.unlock();
        return false;
    }
    return true;
}

}  // namespace velmira
