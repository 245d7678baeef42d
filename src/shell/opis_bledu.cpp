/*
 * Turns failed file and database operations into Polish messages for the user. Each function picks
 * a main sentence by testing causes from the most specific to the general one, then appends the
 * system's own text as details. The file functions look at the disk at the time of the call and
 * also read the error held by the file object, so they should be called right after the failure,
 * before that object is used again.
 */
#include "shell/opis_bledu.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QSqlError>
#include <cerrno>
#include <cstring>

namespace velmira {

QString szczegoly(const QString& tekstSystemu)
{
    // An empty system text adds nothing, not even the heading.
    return tekstSystemu.isEmpty() ? QString() : QStringLiteral("\nSzczegóły: ") + tekstSystemu;
}

QString powodNieotwarciaPliku(const QString& sciezka, const QFileDevice& plik)
{
    const QFileInfo i(sciezka);
    QString powod;
    // The folder test comes first, because a folder also exists and would otherwise reach the
    // permission or general message.
    if (i.isDir())
        powod = QStringLiteral("Wskazana ścieżka %1 jest folderem, a nie plikiem.").arg(sciezka);
    else if (!i.exists())
        powod = QStringLiteral("Plik %1 nie istnieje.").arg(sciezka);
    else if (plik.error() == QFileDevice::PermissionsError || !i.isReadable())
        powod = QStringLiteral("Brak uprawnień do odczytu pliku %1.").arg(sciezka);
    else
        powod = QStringLiteral("Nie można otworzyć pliku %1.").arg(sciezka);
    return powod + szczegoly(plik.errorString());
}

QString powodNiezapisaniaPliku(const QString& sciezka, const QFileDevice& plik)
{
    const QFileInfo i(sciezka);
    // absolutePath resolves a bare file name against the current folder, so the folder tests work
    // for relative paths too.
    const QFileInfo folder(i.absolutePath());
    QString powod;
    // The texts for ENOSPC and EFBIG are compared before the permission tests, so a full disk is
    // named as such even when the error code is a general one. Remaining write and resize errors
    // get the same sentence, but only after permissions are ruled out.
    if (i.isDir())
        powod = QStringLiteral("Nie można zapisać pliku %1: pod tą nazwą jest folder.").arg(sciezka);
    else if (!folder.exists())
        powod = QStringLiteral("Nie można zapisać pliku %1: folder %2 nie istnieje.").arg(sciezka, folder.filePath());
    else if (plik.errorString() == QString::fromLocal8Bit(std::strerror(ENOSPC)) ||
             plik.errorString() == QString::fromLocal8Bit(std::strerror(EFBIG)))
        powod = QStringLiteral("Nie można zapisać pliku %1: brak miejsca na dysku albo plik jest za duży.").arg(sciezka);
    else if (plik.error() == QFileDevice::PermissionsError || !folder.isWritable() || (i.exists() && !i.isWritable()))
        powod = QStringLiteral("Nie można zapisać pliku %1: brak uprawnień do zapisu.").arg(sciezka);
    else if (plik.error() == QFileDevice::WriteError || plik.error() == QFileDevice::ResizeError)
        powod = QStringLiteral("Nie można zapisać pliku %1: brak miejsca na dysku albo plik jest za duży.").arg(sciezka);
    else
        powod = QStringLiteral("Nie można zapisać pliku %1.").arg(sciezka);
    return powod + szczegoly(plik.errorString());
}

QString powodBleduBazy(const QSqlError& blad)
{
    const QString kod = blad.nativeErrorCode();
    const QString tekst = blad.text().trimmed();
    // SQLite's result codes (the primary code is the low byte of an extended one).
    bool ok = false;
    // The mask reduces an extended code to its primary one: 261 becomes 5, the busy case. If the
    // code is not a number, ok is false and the general sentence is used.
    const int n = kod.toInt(&ok) & 0xff;
    QString powod;
    if (ok && (n == 5 || n == 6))
        powod = QStringLiteral("Baza danych jest zajęta przez inny program (np. drugą kopię programu). Spróbuj "
                               "ponownie, gdy tamten program skończy pracę.");
    else if (ok && n == 8)
        powod = QStringLiteral("Baza danych jest tylko do odczytu: brak uprawnień do zapisu pliku bazy lub jej "
                               "folderu.");
    else if (ok && n == 13)
        powod = QStringLiteral("Brak miejsca na dysku: baza danych nie może zostać zapisana.");
    else
        powod = QStringLiteral("Błąd bazy danych.");
    return powod + szczegoly(tekst);
}

}  // namespace velmira
