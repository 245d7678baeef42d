/*
 * Keeps a note of which data files agree with the survey database, by comparing fingerprints
 * instead of contents. zapamietajZgodnosc writes the note and bazaZgodnaZPlikiem checks it; both
 * read it through czytajNotatke and find a file by klucz. An absent, unreadable or unfamiliar note
 * counts as an empty one, which means no agreement.
 */
#include "archive/zgodnosc_pliku.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>
#include <zlib.h>

#include "archive/pliki_danych.h"
#include "archive/zapis_plikow.h"
#include "store/dziennik_niezapisanych.h"

namespace velmira {

namespace {

constexpr int WERSJA_FORMATU = 1;
// 1 MiB: the size of one read and also the largest note that is accepted.
constexpr qint64 BLOK = 1 << 20;

QString sciezkaNotatki(const QString& katalogProgramu) { return katalogProgramu + QStringLiteral("dane/zgodnosc_pliku.json"); }

// Absolute but with links unresolved, so a link and its target are two separate entries.
QString klucz(const QString& plik) { return QFileInfo(plik).absoluteFilePath(); }

QJsonObject czytajNotatke(const QString& katalogProgramu)
{
    const QFileInfo i(sciezkaNotatki(katalogProgramu));
    if (i.isSymLink() || !i.isFile() || i.size() > BLOK) return {};
    QFile f(i.filePath());
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    return o.value(QStringLiteral("wersja")).toInt() == WERSJA_FORMATU ? o : QJsonObject();
}

}  // namespace

QString odciskPlikuDanych(const QString& plik)
{
    struct stat st {};
    // Taken before the bytes are read: after a write of equal length during the reading, the
    // fingerprint still carries the earlier time and will not match the changed file.
    if (::stat(QFile::encodeName(plik).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly)) return {};
    uLong crc = crc32_z(0L, Z_NULL, 0);
    QByteArray bufor(BLOK, Qt::Uninitialized);
    qint64 razem = 0;
    for (;;) {
        const qint64 n = f.read(bufor.data(), BLOK);
        if (n < 0) return {};
        if (n == 0) break;
        crc = crc32_z(crc, reinterpret_cast<const Bytef*>(bufor.constData()), static_cast<z_size_t>(n));
        razem += n;
    }
    if (razem != st.st_size) return {};  // changed while it was read
    // Gives for example 12:34.5:77:0000beef, that is size, seconds.nanoseconds, inode and the CRC
    // padded to eight hex digits.
    return QStringLiteral("%1:%2.%3:%4:%5")
        .arg(qlonglong(st.st_size))
        .arg(qlonglong(st.st_mtim.tv_sec))
        .arg(qlonglong(st.st_mtim.tv_nsec))
        .arg(qulonglong(st.st_ino))
        .arg(qulonglong(crc), 8, 16, QLatin1Char('0'));
}

void zapamietajZgodnosc(const QString& katalogProgramu, const QString& plik, const QString& odciskPliku,
                        const QString& spakowana)
{
    const QString baza = odciskBazy(sciezkaBazyAnkiety(katalogProgramu));
    // An empty `spakowana` accepts the database as it is now. The file is read again here, so a
    // change since `odciskPliku` was taken stops the note.
    if (odciskPliku.isEmpty() || (!spakowana.isEmpty() && spakowana != baza) || odciskPlikuDanych(plik) != odciskPliku)
        return;
    QJsonObject o = czytajNotatke(katalogProgramu);
    QJsonObject pliki;
    if (o.value(QStringLiteral("baza")).toString() == baza) pliki = o.value(QStringLiteral("pliki")).toObject();
    pliki.insert(klucz(plik), odciskPliku);
    o = QJsonObject{{QStringLiteral("wersja"), WERSJA_FORMATU}, {QStringLiteral("baza"), baza}, {QStringLiteral("pliki"), pliki}};
    const QFileInfo folder(katalogProgramu + QStringLiteral("dane"));
    if (folder.isSymLink() || !folder.isDir()) return;
    zapiszObok(folder.absoluteFilePath(), sciezkaNotatki(katalogProgramu), QJsonDocument(o).toJson(QJsonDocument::Compact));
}

bool bazaZgodnaZPlikiem(const QString& katalogProgramu, const QString& plik)
{
    const QJsonObject o = czytajNotatke(katalogProgramu);
    const QString zapisany = o.value(QStringLiteral("pliki")).toObject().value(klucz(plik)).toString();
    // The costly step comes last: the whole data file is read only if it has an entry and the
    // database still matches.
    return !zapisany.isEmpty() && o.value(QStringLiteral("baza")).toString() == odciskBazy(sciezkaBazyAnkiety(katalogProgramu)) &&
           odciskPlikuDanych(plik) == zapisany;
}

}  // namespace velmira
