/*
 * Wraps the native calls behind durable file replacement, new-file permissions and process checks,
 * with a Windows and a POSIX branch chosen at compile time. The functions share no state and can
 * be called in any order, but a durable rename needs both flushes: the file's data first, then,
 * after the rename, its folder.
 */
#include "platforma.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <limits>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace velmira::platforma {

bool utrwalPlik(const QString& sciezka, QString* blad)
{
    QFile f(sciezka);
#ifdef Q_OS_WIN
    const QIODevice::OpenMode tryb = QIODevice::ReadWrite | QIODevice::ExistingOnly;  // _commit needs write access
#else
    // A read-only descriptor is enough for fsync, so a file without write permission can be
    // flushed too.
    const QIODevice::OpenMode tryb = QIODevice::ReadOnly;
#endif
    if (!f.open(tryb)) {
        if (blad) *blad = f.errorString();
        return false;
    }
#ifdef Q_OS_WIN
    const bool ok = _commit(f.handle()) == 0;
#else
    const bool ok = ::fsync(f.handle()) == 0;
#endif
    if (!ok && blad) *blad = QString::fromLocal8Bit(std::strerror(errno));
    return ok;
}

bool utrwalKatalog(const QString& katalog)
{
#ifdef Q_OS_WIN
    Q_UNUSED(katalog);
    return true;
#else
    const int fd = ::open(QFile::encodeName(katalog).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const int r = ::fsync(fd);
    ::close(fd);
    // Some file systems cannot flush a folder (EINVAL); the rename is then as durable as they allow.
    return r == 0 || errno == EINVAL;
#endif
}

QFileDevice::Permissions uprawnieniaNowegoPliku()
{
#ifdef Q_OS_WIN
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser |
           QFileDevice::ReadGroup | QFileDevice::ReadOther;
#else
    // umask() both reads and sets: put the value back at once.
    const mode_t maska = ::umask(0);
    ::umask(maska);
    // No execute bit is ever granted; a umask of 022 gives 0666 & ~022 = 0644, so the owner reads
    // and writes while group and others only read.
    const mode_t tryb = 0666 & ~maska;
    QFileDevice::Permissions p;
    if (tryb & S_IRUSR) p |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (tryb & S_IWUSR) p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (tryb & S_IRGRP) p |= QFileDevice::ReadGroup;
    if (tryb & S_IWGRP) p |= QFileDevice::WriteGroup;
    if (tryb & S_IROTH) p |= QFileDevice::ReadOther;
    if (tryb & S_IWOTH) p |= QFileDevice::WriteOther;
    return p;
#endif
}

bool procesDziala(qint64 pid)
{
    // To kill(), 0 and negative ids mean process groups, not one process.
    if (pid <= 0) return false;
#ifdef Q_OS_WIN
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    // Access denied still proves that the process exists.
    if (!h) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD kod = 0;
    // An ended process can still be opened while another handle to it remains, so the exit code
    // decides.
    const bool dziala = GetExitCodeProcess(h, &kod) && kod == STILL_ACTIVE;
    CloseHandle(h);
    return dziala;
#else
    // A larger id would be narrowed by the cast below and test some other process.
    if (pid > static_cast<qint64>(std::numeric_limits<pid_t>::max())) return false;
    // Signal 0 delivers nothing and only checks the target; EPERM means it exists but may not be
    // signalled by this user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#endif
}

uint uzytkownik()
{
#ifdef Q_OS_WIN
    return uint(-2);  // what QFileInfo::ownerId() gives there
#else
    return static_cast<uint>(::getuid());
#endif
}

}  // namespace velmira::platforma
