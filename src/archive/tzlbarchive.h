#pragma once
// TZLBArchive: several files kept in one compressed container file (the ZLB archive).
// Data files, backup archives and update packages are ZLB archives.
//
// Layout (all integers little-endian):
//   data area   offset 0: the stored data of every entry, back to back, in directory order
//   directory   DirectoryOffset: EntryCount records of 532 bytes, one zlib stream (or raw)
//   trailer     the last 36 bytes: TZLBTrailer, whose ArchiveCrc covers everything before it
// A file of 0 bytes is an archive with no entries.
//
// Failures are raised as BladArchiwum with a fixed Polish message. AddFile and ReplaceFile
// never raise once they start writing: they report failure by returning false, the archive
// left as it was; the reason is in ostatniBlad().

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <exception>
#include <functional>

#include "archive/cp1250.h"

class QFile;
class QIODevice;

namespace velmira {

class BladArchiwum : public std::exception {
public:
    explicit BladArchiwum(QString komunikat) : m_komunikat(std::move(komunikat)), m_utf8(m_komunikat.toUtf8()) {}
    const QString& komunikat() const { return m_komunikat; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_komunikat;
    QByteArray m_utf8;
};

// Extraction refused before writing anything: `plik`, a path below the target folder (an
// entry's file or a stored folder on its way), is a symbolic link. Nothing is written through
// a link, nor is a link replaced.
class BladDowiazania : public BladArchiwum {
public:
    BladDowiazania(const QString& plik, const QString& folder, const QString& cel)
        : BladArchiwum(QStringLiteral("Plik %1 w folderze %2 jest dowiązaniem symbolicznym do %3; pliki nie zostały "
                                      "rozpakowane")
                           .arg(plik, folder, cel)),
          m_plik(plik),
          m_cel(cel)
    {
    }
    const QString& plik() const { return m_plik; }
    // Where the link points, as it reads.
    const QString& cel() const { return m_cel; }

private:
    QString m_plik;
    QString m_cel;
};

enum TFileCompressionLevel { fcNone = 0, fcFastest = 1, fcDefault = 2, fcMaximum = 3 };

struct TZLBTrailer {
    static constexpr int ROZMIAR = 36;
    quint32 ArchiveCrc = 0;
    qint32 EntryCount = 0;
    qint32 FormatVersion = 0;
    qint32 DirectorySize = 0;
    qint32 DirectoryOffset = 0;
    quint8 DirectoryCompressed = 0;

    QByteArray bajty() const;
    static TZLBTrailer zBajtow(const char* p);  // p points at 36 bytes
};

struct TZLBFileEntry {
    static constexpr int ROZMIAR = 532;
    QByteArray FileName;  // Windows-1250 bytes, at most 255
    QByteArray FilePath;  // Windows-1250 bytes, at most 255; folder with '\' separators
    qint32 UncompressedSize = 0;
    qint32 StoredSize = 0;
    qint32 DataOffset = 0;
    quint32 FileCrc = 0;
    quint8 StoredRaw = 0;
    quint8 Level = 0;

    QString nazwa() const { return zCp1250(FileName); }
    QString sciezka() const { return zCp1250(FilePath); }
    QByteArray bajty() const;
    static TZLBFileEntry zBajtow(const char* p);  // p points at 532 bytes
};

// Standard reflected CRC-32 (polynomial 0xEDB88320). Feed blocks through crc32Dalej
// starting from CRC32_START and complement the result with crc32Koniec.
inline constexpr quint32 CRC32_START = 0xFFFFFFFFu;
quint32 crc32Dalej(quint32 stan, const char* dane, qint64 n);
inline quint32 crc32Koniec(quint32 stan) { return ~stan; }
quint32 crc32(const QByteArray& dane);

// Puts `zrodlo` in place of `cel` by one rename; an existing `cel` is replaced atomically.
bool zamienPlikAtomowo(const QString& zrodlo, const QString& cel, QString* blad = nullptr);

class TZLBArchive {
public:
    // The operation a progress report belongs to.
    enum Operacja { CzytanieKatalogu, Rozpakowywanie, Dodawanie, Zastepowanie, ZapisKatalogu, Bezczynnosc };

    TZLBArchive();
    virtual ~TZLBArchive();
    TZLBArchive(const TZLBArchive&) = delete;
    TZLBArchive& operator=(const TZLBArchive&) = delete;

    // Properties.
    TFileCompressionLevel CompressionLevel = fcDefault;
    bool ExtractWithPath = false;
    bool CheckCRC = false;
    bool SavePaths = false;
    bool RecursePaths = false;

    // Events. OnReplaceFile answers whether an existing target is overwritten (unset:
    // always overwritten). OnProgress gets the message and a percentage 0..100.
    std::function<bool(const QString& plik)> OnReplaceFile;
    std::function<void(const QString& plik)> OnFileExtracted;
    std::function<void()> OnArchiveOpened;
    std::function<void(const QString& komunikat, int procent)> OnProgress;

    bool OpenArchive(const QString& nazwa);
    void CloseArchive();
    int FileCount() const;
    TZLBFileEntry GetFileEntry(int indeks) const;
    int FindFile(const QString& nazwa) const;
    bool AddFile(const QString& plik);
    bool ReplaceFile(const QString& plik, int indeks);
    void ExtractAll(const QString& katalog);
    // Creates a new empty file whose name begins with "ZLB" in `katalog` (the system
    // temporary folder when empty) and returns its path.
    virtual QString MakeTempName(const QString& katalog = QString());
    virtual void CollectFolderFiles(const QString& katalog, QStringList& lista);

    QString nazwaArchiwum() const { return m_nazwa; }
    bool otwarte() const { return !m_nazwa.isEmpty(); }
    const TZLBTrailer& trailer() const { return m_trailer; }
    QString ostatniBlad() const { return m_ostatniBlad; }

private:
    struct Zapis;
    void wymagajOtwartego() const;
    QByteArray kluczWpisu(const QString& plik) const;
    void wypelnijNazwe(TZLBFileEntry& wpis, const QString& plik) const;
    void raport(Operacja op, const QString& komunikat, qint64 zrobione, qint64 razem);
    void zapiszPlikDoWpisu(Zapis& wyjscie, const QString& plik, TZLBFileEntry& wpis, Operacja op);
    void WriteDirectory(Zapis& wyjscie, const QVector<TZLBFileEntry>& wpisy);
    bool przepisz(const std::function<void(Zapis&, QFile& archiwum, QVector<TZLBFileEntry>& wpisy)>& krok);
    void rozpakujWpis(QFile& archiwum, int i, const QString& cel);

    QString m_nazwa;
    TZLBTrailer m_trailer;
    QVector<TZLBFileEntry> m_wpisy;
    QString m_ostatniBlad;
    bool m_niszczenie = false;
};

}  // namespace velmira
