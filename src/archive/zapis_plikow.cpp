/*
 * Replaces data files and archives whole and keeps two writers off one file. A writer finds the
 * real file behind any links, takes its BlokadaPliku, fills a temporary file in the same folder
 * and hands it to zastapPlik, where both PlikObokCelu and zapiszObok end. Locks are shared inside
 * the process through one table guarded by mutexBlokad, while other processes see only the lock
 * file. Archive temporary files and temporary folders carry the process id in their names, and
 * usunPozostalosci reads it back to tell a crashed run's items from those in use.
 */
#include "zapis_plikow.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include "archive/platforma.h"
#include "archive/tzlbarchive.h"

namespace velmira {

namespace {

// Used when the environment variable is unset, not a number or negative.
constexpr int CZEKANIE_NA_BLOKADE_MS = 30000;
constexpr int BLOKADA_PORZUCONA_MS = 60 * 60 * 1000;
// Leftovers of the older name form (no process id) are removed once they are this old.
constexpr qint64 WIEK_POZOSTALOSCI_S = 3600;

// Lock files this process holds: every BlokadaPliku of one file shares its QLockFile,
// which is unlocked when the last of them lets it go.
QMutex mutexBlokad;
// The table holds weak pointers, so an entry alone never keeps a file locked. The callers hold
// mutexBlokad while they use the returned reference.
QHash<QString, std::weak_ptr<QLockFile>>& blokadyProcesu()
{
    static QHash<QString, std::weak_ptr<QLockFile>> h;
    return h;
}

QString pid() { return QString::number(QCoreApplication::applicationPid()); }

}  // namespace

QString rzeczywistyPlik(const QString& sciezka)
{
    QString p = QFileInfo(sciezka).absoluteFilePath();
    // The step limit ends a ring of links such as a -> b -> a; the path reached after 40 steps is
    // then returned although it is still a link.
    for (int i = 0; i < 40; ++i) {
        const QFileInfo fi(p);
        if (!fi.isSymLink()) return p;
        const QString cel = fi.symLinkTarget();  // absolute, also when the target is missing
        if (cel.isEmpty()) return p;
        p = cel;
    }
    return p;
}

bool zastapPlik(const QString& tymczasowy, const QString& cel, QString* blad)
{
    // The old file's mode has to be read before the rename, after which this name belongs to the
    // new file.
    const QFileInfo stary(cel);
    const QFileDevice::Permissions tryb =
        stary.exists() ? stary.permissions() : platforma::uprawnieniaNowegoPliku();
    // Flushed before the mode is taken over: on some systems flushing needs write access.
    QString powod;
    if (!platforma::utrwalPlik(tymczasowy, &powod)) {
        if (blad) *blad = QStringLiteral("nie można zapisać na dysk pliku %1: %2").arg(QDir::toNativeSeparators(tymczasowy), powod);
        return false;
    }
    // Set while the file still has its temporary name, so that nobody finds the target with the
    // narrower mode of a temporary file.
    if (!QFile::setPermissions(tymczasowy, tryb)) {
        if (blad) *blad = QStringLiteral("nie można ustawić uprawnień pliku %1").arg(QDir::toNativeSeparators(tymczasowy));
        return false;
    }
    // The first step that touches `cel`: a failure in the steps above leaves the old file as it
    // was.
    if (!zamienPlikAtomowo(tymczasowy, cel, &powod)) {
        if (blad) *blad = QStringLiteral("nie można zastąpić pliku %1: %2").arg(QDir::toNativeSeparators(cel), powod);
        return false;
    }
    // The new name is an entry of the folder, which flushing the file itself does not cover. The
    // replacement has already happened here, so this step cannot turn the result into false.
    platforma::utrwalKatalog(stary.absolutePath());
    return true;
}

PlikObokCelu::PlikObokCelu(const QString& cel) : m_cel(rzeczywistyPlik(cel))
{
    const QFileInfo i(m_cel);
    // For /d/a.dvx this gives a name like /d/.a.dvx.Ab12Cd.tmp. The temporary file must be in the
    // target's own folder, since a rename is atomic only within one file system.
    m_plik.setFileTemplate(i.absolutePath() + QStringLiteral("/.") + i.fileName() + QStringLiteral(".XXXXXX.tmp"));
    // The destructor decides on removal, because QTemporaryFile does not learn that its file was
    // renamed by zastapPlik.
    m_plik.setAutoRemove(false);
    m_ok = m_plik.open();
    // Left empty when opening failed, which tells the destructor that there is nothing to remove.
    if (m_ok) m_sciezka = m_plik.fileName();
}

PlikObokCelu::~PlikObokCelu()
{
    // Closed before the removal, as some systems refuse to delete an open file.
    m_plik.close();
    if (!m_sciezka.isEmpty() && !m_zastapiony) QFile::remove(m_sciezka);
}

bool PlikObokCelu::zastap(QString* blad)
{
    // close() returns no result, so a caller that wants to hear of a failed last write calls
    // flush() on plik() first, as eksportJsonl does.
    m_plik.close();
    if (!m_ok || !zastapPlik(m_sciezka, m_cel, blad)) return false;
    m_zastapiony = true;
    return true;
}

int czasCzekaniaNaBlokade()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("VELMIRA_CZEKANIE_NA_BLOKADE", &ok);
    // Zero is a valid setting: the lock is then tried once, without waiting. A value of -5 or
    // "abc" falls back to 30000.
    return ok && ms >= 0 ? ms : CZEKANIE_NA_BLOKADE_MS;
}

// Only works out the names; nothing is locked before zablokuj(). As links are resolved first, a
// link and its target lead to the same lock file. m_sciezka is built from m_plik, so m_plik must
// stay declared before it.
BlokadaPliku::BlokadaPliku(const QString& plik)
    : m_plik(rzeczywistyPlik(plik)), m_sciezka(m_plik + QStringLiteral(".lock"))
{
}

BlokadaPliku::~BlokadaPliku() { zwolnij(); }

namespace {

// A lock file is written in one go right after it is made; one that stays empty was left by
// a process killed between the two and names no process to check, so it is removed once it
// has been seen empty and unchanged for this long.
constexpr int PUSTA_BLOKADA_PORZUCONA_MS = 2000;

// Tries every 50 ms instead of waiting inside tryLock(ms), so that an empty lock file can be
// watched between the tries. With ms = 30000, a file seen empty at 0 ms and unchanged since is
// removed after about 2000 ms and the lock is tried again at once; with ms = 1000 the wait ends
// first and the result is false.
bool zablokujPomijajacPusta(QLockFile& blokada, const QString& sciezka, int ms)
{
    QElapsedTimer czas;
    czas.start();
    QElapsedTimer pustaOd;
    QDateTime zmianaPustej;
    for (;;) {
        if (blokada.tryLock(0)) return true;
        // Only LockFailedError means that another holder has the lock; other errors, such as a
        // missing right to write, would not go away by waiting.
        if (blokada.error() != QLockFile::LockFailedError) return false;
        const QFileInfo info(sciezka);
        if (info.exists() && info.size() == 0) {
            // A new modification time means that another lock file was made meanwhile, so its two
            // seconds are counted from the start.
            if (!pustaOd.isValid() || info.lastModified() != zmianaPustej) {
                zmianaPustej = info.lastModified();
                pustaOd.start();
            } else if (pustaOd.elapsed() >= PUSTA_BLOKADA_PORZUCONA_MS) {
                QFile::remove(sciezka);
                pustaOd.invalidate();
                // Goes straight to another try, past the time limit below, so a removal at the
                // last moment is still followed by an attempt.
                continue;
            }
        } else {
            pustaOd.invalidate();
        }
        if (czas.elapsed() >= ms) return false;
        QThread::msleep(50);
    }
}

}  // namespace

bool BlokadaPliku::zablokuj(int ms, QString* komunikat)
{
    // Calls on one object are not counted: however often it locked, a single zwolnij() gives up
    // its share.
    if (m_blokada) return true;
    {
        // The mutex covers only the lookup, not the wait below; otherwise one thread's wait would
        // stop the others from releasing their locks.
        QMutexLocker l(&mutexBlokad);
        if (std::shared_ptr<QLockFile> wspolna = blokadyProcesu().value(m_sciezka).lock()) {
            m_blokada = std::move(wspolna);
            return true;
        }
    }
    auto blokada = std::make_shared<QLockFile>(m_sciezka);
    // A lock of a crashed process on this machine is recognised by its pid; one left by
    // another machine on a shared folder counts as abandoned once it is this old.
    blokada->setStaleLockTime(BLOKADA_PORZUCONA_MS);
    if (!zablokujPomijajacPusta(*blokada, m_sciezka, ms)) {
        const QString plik = QDir::toNativeSeparators(m_plik);
        const QString nazwa = QDir::toNativeSeparators(m_sciezka);
        if (komunikat) {
            if (blokada->error() == QLockFile::LockFailedError)
                *komunikat = QStringLiteral("Plik %1 jest właśnie zapisywany przez inny program lub inne polecenie "
                                            "(blokada %2) - nic nie zostało zmienione.\nProszę spróbować ponownie, gdy "
                                            "tamten zapis się zakończy.")
                                 .arg(plik, nazwa);
            else
                *komunikat = QStringLiteral("Nie można zablokować pliku %1 do zapisu: nie można utworzyć pliku blokady "
                                            "%2 (brak prawa zapisu w katalogu?) - nic nie zostało zmienione.")
                                 .arg(plik, nazwa);
        }
        return false;
    }
    QMutexLocker l(&mutexBlokad);
    blokadyProcesu().insert(m_sciezka, blokada);
    m_blokada = std::move(blokada);
    return true;
}

void BlokadaPliku::zwolnij()
{
    // Also right for an object that holds nothing, as when the destructor follows an explicit
    // call. Release and table clean-up happen under one hold of the mutex; the entry stays while
    // another BlokadaPliku still shares the lock.
    QMutexLocker l(&mutexBlokad);
    m_blokada.reset();  // the last holder unlocks
    auto it = blokadyProcesu().find(m_sciezka);
    if (it != blokadyProcesu().end() && it.value().expired()) blokadyProcesu().erase(it);
}

bool zapiszObok(const QString& folder, const QString& cel, const QByteArray& bajty, QString* blad)
{
    QTemporaryFile tmp(QDir(folder).filePath(wzorTymczasowegoPlikuArchiwum()));
    // flush() is part of the check because a full disk may show only when the buffered bytes are
    // written out.
    if (!tmp.open() || tmp.write(bajty) != bajty.size() || !tmp.flush()) {
        if (blad) *blad = QStringLiteral("nie można zapisać pliku %1: %2").arg(QDir::toNativeSeparators(cel), tmp.errorString());
        return false;
    }
    tmp.close();
    if (!zastapPlik(tmp.fileName(), cel, blad)) return false;
    // Until here each failure lets QTemporaryFile delete its file. After the rename that name is
    // no longer ours, so the deletion is switched off.
    tmp.setAutoRemove(false);
    return true;
}

// Process 4321 gets names like ZLB4321_aB3dE9.tmp. The form must stay in step with the patterns in
// usunPozostalosci.
QString wzorTymczasowegoPlikuArchiwum() { return QStringLiteral("ZLB") + pid() + QStringLiteral("_XXXXXX.tmp"); }

std::unique_ptr<QTemporaryDir> utworzKatalogTymczasowy()
{
    auto d = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("velmira-cli-") + pid() +
                                                                               QStringLiteral("-XXXXXX")));
    // A folder that could not be made is returned all the same; the caller has to ask isValid().
    if (d->isValid())
        QFile::setPermissions(d->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                             QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    return d;
}

int usunPozostalosci(const QString& katalog)
{
    static const QRegularExpression plikZPid(QStringLiteral("^ZLB(\\d+)_.*\\.tmp$"));
    static const QRegularExpression plikBezPid(QStringLiteral("^ZLB.*\\.tmp$"));
    static const QRegularExpression folderZPid(QStringLiteral("^velmira-cli-(\\d+)-.+$"));
    static const QRegularExpression folderBezPid(QStringLiteral("^velmira-cli-.+$"));
    const qint64 mojPid = QCoreApplication::applicationPid();
    const QDateTime teraz = QDateTime::currentDateTimeUtc();
    int usuniete = 0;

    auto porzucony = [&](const QFileInfo& fi, const QRegularExpression& zPid, const QRegularExpression& bezPid) {
        if (fi.ownerId() != platforma::uzytkownik()) return false;
        // The form with a process id is tried first and is never judged by age, since a long run
        // may own files older than an hour. ZLB4321_x.tmp depends on process 4321, ZLBab.tmp on
        // its age. A number too large for qint64 makes ok false, and the item stays.
        const QRegularExpressionMatch m = zPid.match(fi.fileName());
        if (m.hasMatch()) {
            bool ok = false;
            const qint64 p = m.captured(1).toLongLong(&ok);
            return ok && p != mojPid && !platforma::procesDziala(p);
        }
        return bezPid.match(fi.fileName()).hasMatch() &&
               fi.lastModified().toUTC().secsTo(teraz) > WIEK_POZOSTALOSCI_S;
    };

    const QDir dir(katalog);
    for (const QFileInfo& fi : dir.entryInfoList({QStringLiteral("ZLB*.tmp")}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (fi.isSymLink() || !porzucony(fi, plikZPid, plikBezPid)) continue;
        if (QFile::remove(fi.absoluteFilePath())) ++usuniete;
    }
    for (const QFileInfo& fi : dir.entryInfoList({QStringLiteral("velmira-cli-*")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // A link is passed over, so that the recursive removal cannot reach into the folder it
        // points to.
        if (fi.isSymLink() || !porzucony(fi, folderZPid, folderBezPid)) continue;
        if (QDir(fi.absoluteFilePath()).removeRecursively()) ++usuniete;
    }
    return usuniete;
}

void usunBazeZDziennikami(const QString& plik)
{
    // The empty ending stands for the database itself. Files that do not exist are no error, as
    // the results are ignored.
    for (const char* k : {"", "-journal", "-wal", "-shm"}) QFile::remove(plik + QLatin1String(k));
}

void usunPozostalosciProgramu(const QString& katalogProgramu)
{
    usunPozostalosci(QDir::tempPath());
    // Without this return the names below would become relative and the clean-up would work in the
    // current folder. A given katalogProgramu must end with a slash, because the parts are
    // appended directly.
    if (katalogProgramu.isEmpty()) return;
    const QString archiwum = katalogProgramu + QStringLiteral("archiwum");
    usunPozostalosci(archiwum);
    // The backups of update objects (archiwum/program/, archiwum/dane/, ...).
    for (const QFileInfo& fi : QDir(archiwum).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        if (!fi.isSymLink()) usunPozostalosci(fi.absoluteFilePath());
    usunPozostalosci(katalogProgramu + QStringLiteral("dane"));
    usunBazeZDziennikami(katalogProgramu + QStringLiteral("dane/velmira.mdb") + QLatin1String(KONCOWKA_NOWEJ_BAZY));
}

}  // namespace velmira
