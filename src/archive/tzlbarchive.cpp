/*
 * Reads, extends and unpacks ZLB archives: a data area, then a directory of fixed-size records,
 * then a trailer whose CRC covers all bytes before it. OpenArchive has to come first; it checks
 * that CRC and loads the directory into m_wpisy and m_trailer, which lookup, adding, replacing and
 * extraction then work from. No file handle outlives a call: the archive is opened again by
 * m_nazwa when its data is needed. AddFile and ReplaceFile supply a copying step to przepisz,
 * which builds a whole new archive in a temporary file, swaps it in and reopens it. Failures of
 * that rewriting come back as false with the reason in m_ostatniBlad, while opening, lookup and
 * extraction raise BladArchiwum.
 */
#include "tzlbarchive.h"

#include "archive/zapis_plikow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryFile>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>
#include <zlib.h>

namespace velmira {

namespace {

// Indexed by CompressionLevel, whose value must therefore stay within 0..3.
constexpr int ZLIB_POZIOM[4] = {0, 1, Z_DEFAULT_COMPRESSION, 9};
// Sizes and offsets are stored as signed 32-bit numbers, so lengths are compared with this limit
// before they are narrowed.
constexpr qint64 MAKS_32 = std::numeric_limits<qint32>::max();
constexpr int BLOK_CRC = 10240;
constexpr int BLOK_ROZPAKOWANIA = 4096;
// An extracted file is read from the archive and written out in pieces this large, with
// progress still reported for every BLOK_ROZPAKOWANIA bytes of them.
constexpr int WEJSCIE_ROZPAKOWANIA = 64 * 1024;
constexpr int WYJSCIE_ROZPAKOWANIA = 256 * 1024;
constexpr int BLOK_KOMPRESJI = 64 * 1024;
// Deflate expands at most 1032 times (a run of 258-byte matches at one bit each).
constexpr qint64 MAKS_ROZWINIECIE = 1032;

const QString KOM_BRAK_ZBIORU = QStringLiteral("Nie można odnaleźć wskazanego zbioru");
const QString KOM_NIE_MOZNA_OTWORZYC = QStringLiteral("nie można otworyć pliku (%1)");
const QString KOM_USZKODZONY = QStringLiteral("Skompresowany zbiór jest uszkodzony");
const QString KOM_LISTA = QStringLiteral("Nie można odczytać listy zbiorów znajdujących się w archiwum");
const QString KOM_NIE_OTWARTO = QStringLiteral("Nie otwarto żadnego zbioru skompresowanego");
const QString KOM_INDEKS = QStringLiteral("Index out of bounds");
const QString KOM_ISTNIEJE = QStringLiteral("Plik już istnieje");
const QString KOM_NIE_ISTNIEJE = QStringLiteral("W pliku skompresowanym nie istnieje taki zbiór");
const QString KOM_KARTOTEKA = QStringLiteral("Docelowa kartoteka nie może zostać utworzona");
const QString KOM_PLIK_USZKODZONY = QStringLiteral("Plik (%1) jest uszkodzony");

// A failure inside AddFile/ReplaceFile: caught there, never raised to the caller.
struct Niepowodzenie {
    // przepisz copies this text to m_ostatniBlad. OpenArchive throws it empty, because its own
    // catch turns whatever was thrown into one fixed message.
    QString powod;
};

int procent(qint64 zrobione, qint64 razem)
{
    // An empty file has a total of 0; this avoids dividing by it. Halves to even means that 1 of 8
    // (12.5) gives 12 and 3 of 8 (37.5) gives 38.
    if (razem <= 0) return 0;
    // Nearest integer, halves to even (the default rounding mode).
    return static_cast<int>(std::nearbyint(100.0 * static_cast<double>(zrobione) / static_cast<double>(razem)));
}

// The fields are little-endian on disk whatever the processor, and going through a byte pointer
// puts no alignment demand on p.
void zapisz32(char* p, quint32 v) { qToLittleEndian<quint32>(v, p); }
quint32 czytaj32(const char* p) { return qFromLittleEndian<quint32>(p); }

// Stores a string as one length byte followed by its bytes. The field is 256 bytes wide, so
// anything beyond 255 bytes is cut; bytes after the text are left as the caller prepared them
// (zeros in bajty).
void zapiszNapis(char* p, const QByteArray& napis)
{
    const int n = static_cast<int>(std::min<qsizetype>(napis.size(), 255));
    p[0] = static_cast<char>(n);
    std::memcpy(p + 1, napis.constData(), static_cast<size_t>(n));
}

QByteArray czytajNapis(const char* p)
{
    // The cast to unsigned matters: with a signed char a length of 200 would be read as -56.
    const int n = static_cast<unsigned char>(p[0]);
    return QByteArray(p + 1, n);
}

bool separator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'); }

// Folder part of a path: everything up to and including the last separator, with '\'
// as the separator (the form stored in FilePath).
QString czescKatalogu(const QString& plik)
{
    // Without a separator the loop ends at -1, so left(0) gives an empty folder. "C:/dane/x.mdb"
    // gives "C:\dane\", with the last separator kept so that folder and name can simply be joined.
    qsizetype i = plik.size() - 1;
    while (i >= 0 && !separator(plik.at(i))) --i;
    QString k = plik.left(i + 1);
    k.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return k;
}

QString czescNazwy(const QString& plik)
{
    // Splits at the same place as czescKatalogu, so the two results together cover the whole path.
    // A path ending in a separator gives an empty name.
    qsizetype i = plik.size() - 1;
    while (i >= 0 && !separator(plik.at(i))) --i;
    return plik.mid(i + 1);
}

QString bezDysku(const QString& katalog)
{
    // "C:\dane\" becomes "\dane\"; a folder without a colon is returned unchanged.
    const qsizetype dwukropek = katalog.indexOf(QLatin1Char(':'));
    return dwukropek < 0 ? katalog : katalog.mid(dwukropek + 1);
}

char naMale(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares names byte by byte, folding just A-Z. Letters outside ASCII must match exactly, so
// names that differ in the case of an accented letter count as different.
bool rowneBezWielkosciAscii(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (naMale(a[i]) != naMale(b[i])) return false;
    return true;
}

}  // namespace

// Moves `zrodlo` over `cel`, replacing a file already there. The error_code overload reports
// failure instead of throwing; *blad is written on failure and left alone on success. Callers
// should keep both paths on one file system, since a rename cannot be counted on across two.
bool zamienPlikAtomowo(const QString& zrodlo, const QString& cel, QString* blad)
{
#ifdef Q_OS_WIN
    const std::filesystem::path z(zrodlo.toStdWString()), c(cel.toStdWString());
#else
    const std::filesystem::path z(QFile::encodeName(zrodlo).toStdString()), c(QFile::encodeName(cel).toStdString());
#endif
    std::error_code ec;
    std::filesystem::rename(z, c, ec);
    if (ec && blad) *blad = QString::fromStdString(ec.message());
    return !ec;
}

namespace {

// Target folder of an extraction: '\' read as '/', doubled separators reduced to one,
// one trailing separator removed.
QString katalogDocelowy(QString k)
{
    // "cel\\a\" ends as "cel/a". The root "/" ends as an empty string, which ExtractAll has to
    // turn back into "/" before creating the folder.
    k.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (k.contains(QLatin1String("//"))) k.replace(QLatin1String("//"), QLatin1String("/"));
    if (k.endsWith(QLatin1Char('/'))) k.chop(1);
    return k;
}

// An entry may only write inside the target folder.
bool bezpiecznaNazwa(const QString& nazwa)
{
    // "." and ".." name folders, not files, and an empty name would leave just the folder path.
    // Separators are refused because the name is appended to a folder that has already been
    // checked.
    if (nazwa.isEmpty() || nazwa == QLatin1String(".") || nazwa == QLatin1String("..")) return false;
    for (QChar c : nazwa)
        if (separator(c) || c == QChar(0)) return false;
    return true;
}

bool bezpiecznaSciezka(const QString& sciezka)
{
    // A colon could bring in a drive, and a zero character could end the path early in a system
    // call. A leading separator is allowed, as ExtractAll joins the stored folder below the
    // target.
    if (sciezka.contains(QLatin1Char(':')) || sciezka.contains(QChar(0))) return false;
    QString s = sciezka;
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Whole components are compared: "a\..\b" is refused, while "a..b" passes as an ordinary name.
    // Backslashes were turned into slashes first so that both spellings split the same way.
    for (const QString& czesc : s.split(QLatin1Char('/')))
        if (czesc == QLatin1String("..")) return false;
    return true;
}

// The first symbolic link below the folder `baza` on the way to `cel` (a path that begins
// with `baza`): a stored folder or the file itself; `baza`, the target folder, may be a link of
// its own. Empty when there is none.
QString dowiazanieNaDrodze(const QString& baza, const QString& cel)
{
    // With baza "cel" and cel "cel/a/b.txt" the loop looks at "cel/a" and then at "cel/a/b.txt";
    // "cel" itself is not tested.
    if (!cel.startsWith(baza)) return {};
    QString droga = baza;
    for (const QString& czesc : cel.mid(baza.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        droga += QLatin1Char('/') + czesc;
        const QFileInfo fi(droga);
        // Must be tested before exists(): QFileInfo::exists() follows links, so a link whose
        // target is gone would look like a missing entry and end the walk unnoticed.
        if (fi.isSymLink()) return droga;
        if (!fi.exists()) break;  // nothing lies below a missing folder
    }
    return {};
}

// Owns a zlib compression stream and frees it on every way out, exceptions included. deflateEnd
// runs when deflateInit succeeded, so users must look at `gotowy` first. Keep the object in place
// once made: zlib's internal state points back to this z_stream.
struct Deflater {
    z_stream s{};
    bool gotowy = false;
    explicit Deflater(int poziom) { gotowy = deflateInit(&s, poziom) == Z_OK; }
    ~Deflater()
    {
        if (gotowy) deflateEnd(&s);
    }
};

// The decompressing counterpart of Deflater, with the same rules: check `gotowy` before use and do
// not copy or move it.
struct Inflater {
    z_stream s{};
    bool gotowy = false;
    Inflater() { gotowy = inflateInit(&s) == Z_OK; }
    ~Inflater()
    {
        if (gotowy) inflateEnd(&s);
    }
};

// Deflates `dane` whole; false when zlib fails.
bool kompresujCalosc(const QByteArray& dane, int poziom, QByteArray& wynik)
{
    // compressBound gives the worst-case length, so compress2 cannot run out of room. On return dl
    // holds the real length, to which the buffer is then shortened.
    uLongf dl = compressBound(static_cast<uLong>(dane.size()));
    wynik.resize(static_cast<qsizetype>(dl));
    const int r = compress2(reinterpret_cast<Bytef*>(wynik.data()), &dl,
                            reinterpret_cast<const Bytef*>(dane.constData()), static_cast<uLong>(dane.size()), poziom);
    if (r != Z_OK) return false;
    wynik.resize(static_cast<qsizetype>(dl));
    return true;
}

}  // namespace

// ---------------------------------------------------------------- CRC-32

// zlib's CRC-32 is the same function, computed several bytes at a time; it takes and
// returns the complemented state.
quint32 crc32Dalej(quint32 stan, const char* dane, qint64 n)
{
    // The complement on the way in and out converts between the running state kept by callers and
    // the finished value zlib works with. This lets a CRC be carried across blocks: feeding "ab"
    // and then "c" gives the same state as feeding "abc".
    if (n <= 0) return stan;
    return ~static_cast<quint32>(
        crc32_z(~stan & 0xFFFFFFFFu, reinterpret_cast<const Bytef*>(dane), static_cast<z_size_t>(n)));
}

quint32 crc32(const QByteArray& dane) { return crc32Koniec(crc32Dalej(CRC32_START, dane.constData(), dane.size())); }

// ---------------------------------------------------------------- records

QByteArray TZLBTrailer::bajty() const
{
    // The buffer starts as zeros, so bytes that no field covers are written as zeros and equal
    // trailers give equal bytes.
    QByteArray b(ROZMIAR, '\0');
    char* p = b.data();
    zapisz32(p + 0, ArchiveCrc);
    zapisz32(p + 4, static_cast<quint32>(EntryCount));
    zapisz32(p + 8, static_cast<quint32>(FormatVersion));
    zapisz32(p + 12, static_cast<quint32>(DirectorySize));
    zapisz32(p + 16, static_cast<quint32>(DirectoryOffset));
    p[20] = static_cast<char>(DirectoryCompressed);
    return b;
}

// Expects ROZMIAR readable bytes at p and must use the same offsets as bajty. Stored values above
// 2147483647 come out negative; OpenArchive refuses such an EntryCount or DirectoryOffset.
TZLBTrailer TZLBTrailer::zBajtow(const char* p)
{
    TZLBTrailer t;
    t.ArchiveCrc = czytaj32(p + 0);
    t.EntryCount = static_cast<qint32>(czytaj32(p + 4));
    t.FormatVersion = static_cast<qint32>(czytaj32(p + 8));
    t.DirectorySize = static_cast<qint32>(czytaj32(p + 12));
    t.DirectoryOffset = static_cast<qint32>(czytaj32(p + 16));
    t.DirectoryCompressed = static_cast<quint8>(p[20]);
    return t;
}

QByteArray TZLBFileEntry::bajty() const
{
    // Zero-filling keeps the unused tail of both name fields and the bytes after Level defined.
    // The names occupy 0..255 and 256..511, which is why the numbers start at 512.
    QByteArray b(ROZMIAR, '\0');
    char* p = b.data();
    zapiszNapis(p, FileName);
    zapiszNapis(p + 256, FilePath);
    zapisz32(p + 512, static_cast<quint32>(UncompressedSize));
    zapisz32(p + 516, static_cast<quint32>(StoredSize));
    zapisz32(p + 520, static_cast<quint32>(DataOffset));
    zapisz32(p + 524, FileCrc);
    p[528] = static_cast<char>(StoredRaw);
    p[529] = static_cast<char>(Level);
    return b;
}

// Reads the layout written by bajty from ROZMIAR bytes at p and checks nothing. Negative sizes and
// offsets get through here and are refused where the entry's data is used.
TZLBFileEntry TZLBFileEntry::zBajtow(const char* p)
{
    TZLBFileEntry w;
    w.FileName = czytajNapis(p);
    w.FilePath = czytajNapis(p + 256);
    w.UncompressedSize = static_cast<qint32>(czytaj32(p + 512));
    w.StoredSize = static_cast<qint32>(czytaj32(p + 516));
    w.DataOffset = static_cast<qint32>(czytaj32(p + 520));
    w.FileCrc = czytaj32(p + 524);
    w.StoredRaw = static_cast<quint8>(p[528]);
    w.Level = static_cast<quint8>(p[529]);
    return w;
}

// ---------------------------------------------------------------- the component

// The temporary file an add or replace writes: its running length and CRC.
struct TZLBArchive::Zapis {
    QFile plik;
    quint32 crc = CRC32_START;
    qint64 dlugosc = 0;

    void pisz(const char* dane, qint64 n)
    {
        if (n <= 0) return;
        if (plik.write(dane, n) != n)
            throw Niepowodzenie{KOM_NIE_MOZNA_OTWORZYC.arg(QDir::toNativeSeparators(plik.fileName()))};
        // Updated after the write succeeded, so crc and dlugosc describe exactly the bytes handed
        // to the file. WriteDirectory takes the directory offset and the archive CRC from them, so
        // all output has to go through pisz.
        crc = crc32Dalej(crc, dane, n);
        dlugosc += n;
    }
    void pisz(const QByteArray& b) { pisz(b.constData(), b.size()); }

    // Copies n bytes from the current position of `z`; a short read is a failure.
    void kopiuj(QFile& z, qint64 n)
    {
        QByteArray blok(BLOK_KOMPRESJI, Qt::Uninitialized);
        while (n > 0) {
            // Reading at most n keeps the copy from running into whatever follows the range, and
            // leaves `z` positioned just after it for the next copy.
            const qint64 ile = z.read(blok.data(), std::min<qint64>(n, blok.size()));
            if (ile <= 0) throw Niepowodzenie{KOM_USZKODZONY};
            pisz(blok.constData(), ile);
            n -= ile;
        }
    }
};

TZLBArchive::TZLBArchive() = default;

TZLBArchive::~TZLBArchive()
{
    // Set before closing so that raport stays silent: the handler may belong to an object that is
    // already going away.
    m_niszczenie = true;
    CloseArchive();
}

void TZLBArchive::raport(Operacja op, const QString& komunikat, qint64 zrobione, qint64 razem)
{
    if (m_niszczenie || !OnProgress) return;
    // Writing the directory and being idle have no measurable progress and are reported as 0.
    const int p = (op == ZapisKatalogu || op == Bezczynnosc) ? 0 : procent(zrobione, razem);
    OnProgress(komunikat, p);
}

void TZLBArchive::wymagajOtwartego() const
{
    // A non-empty m_nazwa is what marks an archive as open.
    if (m_nazwa.isEmpty()) throw BladArchiwum(KOM_NIE_OTWARTO);
}

void TZLBArchive::CloseArchive()
{
    // Closing just clears the state, since no handle is held. It happens before the report, so a
    // handler called from raport already sees a closed archive and gets an empty message.
    m_wpisy.clear();
    m_nazwa.clear();
    m_trailer = TZLBTrailer();
    raport(Bezczynnosc, m_nazwa, 0, 0);
}

bool TZLBArchive::OpenArchive(const QString& nazwa)
{
    // Closing first means that any failure below leaves the object closed rather than still
    // showing the previous archive. An empty name is a way to close: it returns false without
    // raising.
    CloseArchive();
    if (nazwa.isEmpty()) return false;
    if (!QFileInfo(nazwa).isFile()) throw BladArchiwum(KOM_BRAK_ZBIORU);
    QFile f(nazwa);
    if (!f.open(QIODevice::ReadOnly)) throw BladArchiwum(KOM_NIE_MOZNA_OTWORZYC.arg(nazwa));

    const qint64 rozmiar = f.size();
    // 1..35 bytes cannot hold a trailer.
    if (rozmiar > 0 && rozmiar < TZLBTrailer::ROZMIAR) throw BladArchiwum(KOM_USZKODZONY);
    TZLBTrailer trailer;
    quint32 crc = 0;
    // An empty file is accepted as an archive without entries: nothing is read and a CRC of 0 is
    // compared with the default trailer.
    if (rozmiar > 0) {
        const qint64 dane = rozmiar - TZLBTrailer::ROZMIAR;
        quint32 stan = CRC32_START;
        QByteArray blok(BLOK_CRC, Qt::Uninitialized);
        // Everything but the trailer goes through the CRC, and the read stops exactly where the
        // trailer begins, so the next read picks it up without a seek.
        for (qint64 zostalo = dane; zostalo > 0;) {
            const qint64 ile = f.read(blok.data(), std::min<qint64>(zostalo, BLOK_CRC));
            if (ile <= 0) throw BladArchiwum(KOM_USZKODZONY);
            stan = crc32Dalej(stan, blok.constData(), ile);
            zostalo -= ile;
        }
        crc = crc32Koniec(stan);
        const QByteArray t = f.read(TZLBTrailer::ROZMIAR);
        if (t.size() != TZLBTrailer::ROZMIAR) throw BladArchiwum(KOM_USZKODZONY);
        trailer = TZLBTrailer::zBajtow(t.constData());
    }
    if (crc != trailer.ArchiveCrc) throw BladArchiwum(KOM_USZKODZONY);

    // Set before the directory is read, so that a handler called during the load, OnArchiveOpened
    // above all, can already use the methods that need an open archive. The catch below undoes it.
    m_nazwa = nazwa;
    m_trailer = trailer;
    try {
        // For an empty file the subtraction would be negative; 0 is then the end of the directory.
        const qint64 koniecKatalogu = std::max<qint64>(0, rozmiar - TZLBTrailer::ROZMIAR);
        if (trailer.EntryCount < 0 || trailer.DirectoryOffset < 0 || trailer.DirectoryOffset > koniecKatalogu)
            throw Niepowodzenie{};
        // Multiplied in 64 bits, since a large EntryCount times the record size would not fit in
        // 32.
        const qint64 razem = qint64(trailer.EntryCount) * TZLBFileEntry::ROZMIAR;
        // The directory's length is taken from its position, not from DirectorySize. In a file of
        // 1000 bytes with DirectoryOffset 864, the trailer starts at 964 and wejscie is 100, so a
        // compressed directory may claim at most 101 * 1032 = 104232 bytes.
        const qint64 wejscie = koniecKatalogu - trailer.DirectoryOffset;
        // The directory is bounded by the file: stored raw it is at most the bytes between
        // its offset and the trailer, compressed at most what deflate can expand them to.
        // A count beyond that is refused before anything is read or reserved.
        if (trailer.DirectoryCompressed == 1 ? razem > (wejscie + 1) * MAKS_ROZWINIECIE : razem > wejscie)
            throw Niepowodzenie{};
        // Records are taken one by one as they come out of the stream, so a directory that
        // repeats one record (a run of zeros expands a thousandfold) is refused at its
        // second record instead of after unpacking all of it: an archive never holds two
        // entries of one name.
        QSet<QByteArray> nazwy;
        QByteArray rekord;
        // Collects bytes until a record is complete. Blocks do not line up with records, so
        // `rekord` carries an unfinished one over to the next call.
        auto przyjmij = [&](const char* dane, qint64 n) {
            while (n > 0) {
                const qint64 ile = std::min<qint64>(n, TZLBFileEntry::ROZMIAR - rekord.size());
                rekord.append(dane, ile);
                dane += ile;
                n -= ile;
                if (rekord.size() < TZLBFileEntry::ROZMIAR) continue;
                TZLBFileEntry wpis = TZLBFileEntry::zBajtow(rekord.constData());
                rekord.clear();
                QByteArray klucz = wpis.FilePath;
                // The zero byte keeps the two parts apart: folder "ab" with file "c" and folder
                // "a" with file "bc" would otherwise give one key.
                klucz.append('\0').append(wpis.FileName);
                if (nazwy.contains(klucz)) throw Niepowodzenie{};
                nazwy.insert(klucz);
                m_wpisy.append(std::move(wpis));
            }
        };
        qint64 odczytane = 0;
        if (razem > 0) {
            if (!f.seek(trailer.DirectoryOffset)) throw Niepowodzenie{};
            qint64 zostalo = wejscie;
            if (trailer.DirectoryCompressed == 1) {
                Inflater inf;
                if (!inf.gotowy) throw Niepowodzenie{};
                QByteArray we(BLOK_ROZPAKOWANIA, Qt::Uninitialized);
                char wy[BLOK_ROZPAKOWANIA];
                while (odczytane < razem) {
                    if (inf.s.avail_in == 0) {
                        // Once the bytes before the trailer are used up this asks for 0, gets 0
                        // and fails, so the trailer is never fed to inflate as directory data.
                        const qint64 ile = f.read(we.data(), std::min<qint64>(zostalo, we.size()));
                        if (ile <= 0) throw Niepowodzenie{};
                        zostalo -= ile;
                        inf.s.next_in = reinterpret_cast<Bytef*>(we.data());
                        inf.s.avail_in = static_cast<uInt>(ile);
                    }
                    // Output is capped at what is still expected, so a stream that would unpack to
                    // more than razem bytes cannot add extra records.
                    const qint64 chce = std::min<qint64>(BLOK_ROZPAKOWANIA, razem - odczytane);
                    inf.s.next_out = reinterpret_cast<Bytef*>(wy);
                    inf.s.avail_out = static_cast<uInt>(chce);
                    const int r = inflate(&inf.s, Z_NO_FLUSH);
                    // Z_BUF_ERROR is no damage in itself: it means no progress was possible in
                    // this call, which is normal when the input has just run out. The two checks
                    // after the records are taken sort out the real failures.
                    if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR) throw Niepowodzenie{};
                    const qint64 wyszlo = chce - inf.s.avail_out;
                    przyjmij(wy, wyszlo);
                    odczytane += wyszlo;
                    if (wyszlo > 0)
                        raport(CzytanieKatalogu, QStringLiteral("Rozpakowywanie rejestrów kompresji"), odczytane, razem);
                    // The stream ended before giving all the records the trailer promised.
                    if (r == Z_STREAM_END && odczytane < razem) throw Niepowodzenie{};
                    // Input is left but inflate cannot go on; looping again would never finish.
                    if (r == Z_BUF_ERROR && inf.s.avail_in > 0) throw Niepowodzenie{};
                }
            } else {
                QByteArray blok(BLOK_ROZPAKOWANIA, Qt::Uninitialized);
                while (odczytane < razem) {
                    const qint64 ile = f.read(blok.data(), std::min<qint64>(blok.size(), razem - odczytane));
                    if (ile <= 0) throw Niepowodzenie{};
                    przyjmij(blok.constData(), ile);
                    odczytane += ile;
                }
            }
        }
        if (m_wpisy.size() != trailer.EntryCount) throw Niepowodzenie{};
        // Called inside the try, so an exception from the handler also closes the archive and is
        // raised as the directory error.
        if (OnArchiveOpened) OnArchiveOpened();
    } catch (...) {
        CloseArchive();
        throw BladArchiwum(KOM_LISTA);
    }
    f.close();
    raport(Bezczynnosc, m_nazwa, 0, 0);
    return true;
}

int TZLBArchive::FileCount() const
{
    wymagajOtwartego();
    return static_cast<int>(m_wpisy.size());
}

TZLBFileEntry TZLBArchive::GetFileEntry(int indeks) const
{
    // Needs no separate check for an open archive: a closed one has no entries, so any index is
    // out of range.
    if (indeks < 0 || indeks >= m_wpisy.size()) throw BladArchiwum(KOM_INDEKS);
    return m_wpisy[indeks];
}

// Builds the form in which FindFile compares names. With SavePaths "C:\dane\x.mdb" gives
// "\dane\x.mdb", as wypelnijNazwe stores it. Without SavePaths the folder stays in the key while
// stored folders are empty, which is why AddFile and ReplaceFile then pass the bare name.
QByteArray TZLBArchive::kluczWpisu(const QString& plik) const
{
    QString katalog = czescKatalogu(plik);
    if (SavePaths) katalog = bezDysku(katalog);
    return doCp1250(katalog + czescNazwy(plik));
}

// Returns the index of the first entry whose folder and name, joined, equal the key apart from
// ASCII case, or -1. The index holds until the archive is changed or reopened, as m_wpisy is then
// rebuilt.
int TZLBArchive::FindFile(const QString& nazwa) const
{
    wymagajOtwartego();
    const QByteArray klucz = kluczWpisu(nazwa);
    for (int i = 0; i < m_wpisy.size(); ++i)
        if (rowneBezWielkosciAscii(m_wpisy[i].FilePath + m_wpisy[i].FileName, klucz)) return i;
    return -1;
}

void TZLBArchive::wypelnijNazwe(TZLBFileEntry& wpis, const QString& plik) const
{
    // Cut after the conversion, so 255 counts the bytes that fit behind the length byte and not
    // characters.
    wpis.FileName = doCp1250(czescNazwy(plik)).left(255);
    wpis.FilePath = SavePaths ? doCp1250(bezDysku(czescKatalogu(plik))).left(255) : QByteArray();
}

QString TZLBArchive::MakeTempName(const QString& katalog)
{
    const QString k = katalog.isEmpty() ? QDir::tempPath() : katalog;
    QTemporaryFile t(QDir(k).filePath(wzorTymczasowegoPlikuArchiwum()));
    // The file has to survive the QTemporaryFile object: its existence reserves the name. The
    // caller owns it and must rename or remove it; an empty result means that none could be
    // created.
    t.setAutoRemove(false);
    if (!t.open()) return QString();
    const QString nazwa = t.fileName();
    t.close();
    return nazwa;
}

// Appends to `lista` without clearing it. Contents of subfolders come before the folder's own
// entries: for a.txt and sub/b.txt the order is sub/b.txt, a.txt and, with SavePaths, sub.
void TZLBArchive::CollectFolderFiles(const QString& katalog, QStringList& lista)
{
    QString k = katalog;
    if (k.endsWith(QLatin1Char('/')) || k.endsWith(QLatin1Char('\\'))) k.chop(1);
    QStringList wlasne;
    const QDir dir(k);
    const auto wpisy = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                         QDir::Name | QDir::DirsLast);
    for (const QFileInfo& fi : wpisy) {
        const QString sciezka = k + QLatin1Char('/') + fi.fileName();
        // A link to a folder is listed as an entry and not entered, so links that form a loop
        // cannot make the recursion endless.
        if (fi.isDir() && !fi.isSymLink()) {
            if (RecursePaths) CollectFolderFiles(sciezka, lista);
            if (SavePaths) wlasne << sciezka;
        } else {
            wlasne << sciezka;
        }
    }
    lista << wlasne;
}

// Reads `plik` whole, computes its CRC and compresses it; appends either the zlib stream
// (when strictly shorter) or the plain bytes to the output and fills the record.
void TZLBArchive::zapiszPlikDoWpisu(Zapis& wyjscie, const QString& plik, TZLBFileEntry& wpis, Operacja op)
{
    QFile zrodlo(plik);
    if (!zrodlo.open(QIODevice::ReadOnly)) throw Niepowodzenie{KOM_NIE_MOZNA_OTWORZYC.arg(plik)};
    const qint64 rozmiar = zrodlo.size();
    // The record holds the size as a signed 32-bit number, so a longer file is refused before any
    // work.
    if (rozmiar > MAKS_32) throw Niepowodzenie{KOM_NIE_MOZNA_OTWORZYC.arg(plik)};
    const QString komunikat = QStringLiteral("Aktualizacja %1").arg(plik);

    // A zlib stream of level 0 is always longer than its input, so fcNone stores raw.
    bool kompresja = CompressionLevel != fcNone && rozmiar > 0;
    std::unique_ptr<Deflater> def;
    if (kompresja) {
        def = std::make_unique<Deflater>(ZLIB_POZIOM[CompressionLevel]);
        if (!def->gotowy) throw Niepowodzenie{KOM_NIE_MOZNA_OTWORZYC.arg(plik)};
    }
    QByteArray skompresowane;
    QByteArray blok(BLOK_KOMPRESJI, Qt::Uninitialized);
    QByteArray wy(BLOK_KOMPRESJI, Qt::Uninitialized);
    // Runs deflate until it has nothing more to give: without flushing, output space left over
    // means all input was taken; with Z_FINISH it goes on to Z_STREAM_END. A Z_BUF_ERROR is let
    // through, because it can follow a call that filled the buffer exactly.
    auto deflateDo = [&](int flush) {
        int r;
        do {
            def->s.next_out = reinterpret_cast<Bytef*>(wy.data());
            def->s.avail_out = static_cast<uInt>(wy.size());
            r = deflate(&def->s, flush);
            if (r == Z_STREAM_ERROR) throw Niepowodzenie{KOM_NIE_MOZNA_OTWORZYC.arg(plik)};
            skompresowane.append(wy.constData(), wy.size() - def->s.avail_out);
        } while (def->s.avail_out == 0 || (flush == Z_FINISH && r != Z_STREAM_END));
    };

    quint32 crc = CRC32_START;
    qint64 przeczytane = 0;
    int ostatniProcent = -1;
    // Reading continues after compression was given up, since the CRC of the whole file is still
    // needed. The length taken at the start is the limit, so bytes appended meanwhile are ignored
    // and a shortened file is a failure.
    while (przeczytane < rozmiar) {
        const qint64 ile = zrodlo.read(blok.data(), std::min<qint64>(blok.size(), rozmiar - przeczytane));
        if (ile <= 0) throw Niepowodzenie{KOM_NIE_MOZNA_OTWORZYC.arg(plik)};
        crc = crc32Dalej(crc, blok.constData(), ile);
        przeczytane += ile;
        if (kompresja) {
            def->s.next_in = reinterpret_cast<Bytef*>(blok.data());
            def->s.avail_in = static_cast<uInt>(ile);
            deflateDo(Z_NO_FLUSH);
            // Already as long as the file: it will be stored raw, stop compressing.
            if (skompresowane.size() >= rozmiar) {
                kompresja = false;
                skompresowane.clear();
            }
        }
        const int p = procent(przeczytane, rozmiar);
        // Reported when the whole percentage changes: a 1 GB file takes 16384 blocks but at most
        // 101 reports.
        if (p != ostatniProcent) {
            ostatniProcent = p;
            raport(op, komunikat, przeczytane, rozmiar);
        }
    }
    if (kompresja) {
        // Finishing writes out what zlib still held back, so the size has to be compared again.
        // Equal length counts as no gain: 1000 bytes compressed to 1000 are stored raw.
        deflateDo(Z_FINISH);
        if (skompresowane.size() >= rozmiar) kompresja = false;
    }
    crc = crc32Koniec(crc);

    // The CRC is that of the original bytes, whichever way they are stored, because rozpakujWpis
    // computes it over the unpacked output.
    wpis.FileCrc = crc;
    wpis.UncompressedSize = static_cast<qint32>(rozmiar);
    if (kompresja) {
        wyjscie.pisz(skompresowane);
        wpis.StoredSize = static_cast<qint32>(skompresowane.size());
        wpis.StoredRaw = 0;
        wpis.Level = static_cast<quint8>(CompressionLevel);
    } else {
        // The compressed attempt is of no use any more; its memory is released before the file is
        // read a second time.
        skompresowane = QByteArray();
        if (!zrodlo.seek(0)) throw Niepowodzenie{KOM_NIE_MOZNA_OTWORZYC.arg(plik)};
        quint32 crcKopii = CRC32_START;
        for (qint64 zostalo = rozmiar; zostalo > 0;) {
            const qint64 ile = zrodlo.read(blok.data(), std::min<qint64>(blok.size(), zostalo));
            if (ile <= 0) throw Niepowodzenie{KOM_NIE_MOZNA_OTWORZYC.arg(plik)};
            crcKopii = crc32Dalej(crcKopii, blok.constData(), ile);
            wyjscie.pisz(blok.constData(), ile);
            zostalo -= ile;
        }
        // The file changed between the two reads: the record would not match the data.
        if (crc32Koniec(crcKopii) != crc) throw Niepowodzenie{KOM_NIE_MOZNA_OTWORZYC.arg(plik)};
        wpis.StoredSize = static_cast<qint32>(rozmiar);
        wpis.StoredRaw = 1;
        wpis.Level = 0;
    }
}

// Appends the directory and then the trailer, so it must be the last thing written to `wyjscie`. A
// directory that zlib fails to compress is stored raw, with DirectoryCompressed 0 telling
// OpenArchive how to read it.
void TZLBArchive::WriteDirectory(Zapis& wyjscie, const QVector<TZLBFileEntry>& wpisy)
{
    TZLBTrailer t;
    // Checked before the narrowing below, where a longer data area would turn into a wrong offset.
    if (wyjscie.dlugosc > MAKS_32) throw Niepowodzenie{QStringLiteral("archiwum przekroczyłoby 2 GB")};
    t.DirectoryOffset = static_cast<qint32>(wyjscie.dlugosc);
    QByteArray rekordy;
    rekordy.reserve(wpisy.size() * TZLBFileEntry::ROZMIAR);
    for (const TZLBFileEntry& w : wpisy) rekordy.append(w.bajty());
    raport(ZapisKatalogu, QStringLiteral("Zapisuje rejestru kompresji"), 0, 0);
    QByteArray skompresowane;
    if (kompresujCalosc(rekordy, ZLIB_POZIOM[CompressionLevel], skompresowane)) {
        wyjscie.pisz(skompresowane);
        t.DirectorySize = static_cast<qint32>(skompresowane.size());
        t.DirectoryCompressed = 1;
    } else {
        wyjscie.pisz(rekordy);
        t.DirectorySize = 0;
        t.DirectoryCompressed = 0;
    }
    if (wyjscie.dlugosc + TZLBTrailer::ROZMIAR > MAKS_32)
        throw Niepowodzenie{QStringLiteral("archiwum przekroczyłoby 2 GB")};
    t.EntryCount = static_cast<qint32>(wpisy.size());
    t.FormatVersion = 1;
    // Has to be taken before the trailer is written: pisz would add the trailer to the running
    // CRC, while OpenArchive computes it without the trailer.
    t.ArchiveCrc = crc32Koniec(wyjscie.crc);
    wyjscie.pisz(t.bajty());
}

// Writes a new archive into a temporary file next to the old one (the step fills the data
// area and the records), then puts it in place of the archive by one rename and reopens.
// Any failure before the rename leaves the archive as it was and returns false.
bool TZLBArchive::przepisz(const std::function<void(Zapis&, QFile&, QVector<TZLBFileEntry>&)>& krok)
{
    m_ostatniBlad.clear();
    // A copy is needed: CloseArchive clears m_nazwa, and the archive is reopened under this name
    // at the end.
    const QString nazwa = m_nazwa;
    // A symbolic link is written through: the new archive replaces the link's target.
    const QString cel = rzeczywistyPlik(nazwa);
    // The temporary file goes into the folder of the real target, so the final replacement stays
    // within one file system.
    const QString katalog = QFileInfo(cel).absolutePath();
    usunPozostalosci(katalog);
    QString tymczasowy;
    try {
        tymczasowy = MakeTempName(katalog);
        if (tymczasowy.isEmpty()) throw Niepowodzenie{KOM_NIE_MOZNA_OTWORZYC.arg(katalog)};
        Zapis wyjscie;
        wyjscie.plik.setFileName(tymczasowy);
        if (!wyjscie.plik.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Niepowodzenie{KOM_NIE_MOZNA_OTWORZYC.arg(tymczasowy)};
        QFile archiwum(nazwa);
        if (!archiwum.open(QIODevice::ReadOnly)) throw Niepowodzenie{KOM_NIE_MOZNA_OTWORZYC.arg(nazwa)};
        // The step changes a copy of the records. On failure m_wpisy still describes the untouched
        // archive, which stays open for further calls.
        QVector<TZLBFileEntry> wpisy = m_wpisy;
        krok(wyjscie, archiwum, wpisy);
        WriteDirectory(wyjscie, wpisy);
        archiwum.close();
        // Buffered data may fail to reach the disk as late as here. Flush, close and the error
        // state are checked before the old archive is replaced, so a full disk does not cost the
        // old content.
        if (!wyjscie.plik.flush()) throw Niepowodzenie{KOM_NIE_MOZNA_OTWORZYC.arg(tymczasowy)};
        wyjscie.plik.close();
        if (wyjscie.plik.error() != QFileDevice::NoError) throw Niepowodzenie{KOM_NIE_MOZNA_OTWORZYC.arg(tymczasowy)};
        QString blad;
        if (!zastapPlik(tymczasowy, cel, &blad))
            throw Niepowodzenie{KOM_NIE_MOZNA_OTWORZYC.arg(nazwa) + QStringLiteral(": ") + blad};
    } catch (const Niepowodzenie& n) {
        m_ostatniBlad = n.powod;
    } catch (const std::exception& e) {
        m_ostatniBlad = QString::fromLocal8Bit(e.what());
    }
    // The text is the sole sign of failure, so whatever a step throws must carry a non-empty
    // reason. The file objects were local to the try and are closed by now, which Windows requires
    // before the temporary file can be removed.
    if (!m_ostatniBlad.isEmpty()) {
        if (!tymczasowy.isEmpty()) QFile::remove(tymczasowy);
        return false;
    }
    CloseArchive();
    // Loads the new directory and offsets. This runs outside the try: by now the archive has been
    // replaced, and a failure to reopen it is raised, not returned as false.
    OpenArchive(nazwa);
    return true;
}

// Adds `plik` as the last entry. A name already present is raised as BladArchiwum; failures while
// reading or writing give false.
bool TZLBArchive::AddFile(const QString& plik)
{
    wymagajOtwartego();
    TZLBFileEntry wpis;
    wypelnijNazwe(wpis, plik);
    if (FindFile(SavePaths ? plik : czescNazwy(plik)) >= 0) throw BladArchiwum(KOM_ISTNIEJE);
    return przepisz([&](Zapis& wyjscie, QFile& archiwum, QVector<TZLBFileEntry>& wpisy) {
        // Copies the data area alone and leaves the old directory behind. The new entry starts
        // where that directory stood: with DirectoryOffset 500 its DataOffset is 500.
        wyjscie.kopiuj(archiwum, m_trailer.DirectoryOffset);
        wpis.DataOffset = static_cast<qint32>(wyjscie.dlugosc);
        zapiszPlikDoWpisu(wyjscie, plik, wpis, Dodawanie);
        wpisy.append(wpis);
    });
}

bool TZLBArchive::ReplaceFile(const QString& plik, int indeks)
{
    wymagajOtwartego();
    // The file must carry the name of the entry it replaces. FindFile's -1 would equal an indeks
    // of -1, so negative values are refused separately.
    if (indeks < 0 || FindFile(SavePaths ? plik : czescNazwy(plik)) != indeks) throw BladArchiwum(KOM_NIE_ISTNIEJE);
    return przepisz([&](Zapis& wyjscie, QFile& archiwum, QVector<TZLBFileEntry>& wpisy) {
        TZLBFileEntry& wpis = wpisy[indeks];
        if (wpis.DataOffset < 0 || wpis.StoredSize < 0) throw Niepowodzenie{KOM_USZKODZONY};
        // What precedes the entry is copied unchanged, so its DataOffset stays right; its stored
        // name and folder are kept too. The seek then skips the old data.
        wyjscie.kopiuj(archiwum, wpis.DataOffset);
        if (!archiwum.seek(qint64(wpis.DataOffset) + wpis.StoredSize)) throw Niepowodzenie{KOM_USZKODZONY};
        zapiszPlikDoWpisu(wyjscie, plik, wpis, Zastepowanie);
        // Later entries move by the difference in size: with entries of 100 and 50 bytes at 0 and
        // 100, replacing the first by 80 bytes puts the second at 80. They are read straight on
        // from the seek, which relies on the data lying back to back in directory order.
        for (qsizetype i = indeks + 1; i < wpisy.size(); ++i) {
            TZLBFileEntry& nast = wpisy[i];
            if (nast.StoredSize < 0) throw Niepowodzenie{KOM_USZKODZONY};
            if (wyjscie.dlugosc > MAKS_32) throw Niepowodzenie{QStringLiteral("archiwum przekroczyłoby 2 GB")};
            nast.DataOffset = static_cast<qint32>(wyjscie.dlugosc);
            wyjscie.kopiuj(archiwum, nast.StoredSize);
        }
    });
}

// Unpacks entry i to `cel`. Output goes to a QSaveFile, so an exception before commit drops the
// partial file and leaves an existing `cel` as it was.
void TZLBArchive::rozpakujWpis(QFile& archiwum, int i, const QString& cel)
{
    const TZLBFileEntry& w = m_wpisy[i];
    const BladArchiwum uszkodzony(KOM_PLIK_USZKODZONY.arg(i));
    // The entry's data must end at or before the directory. The sum is made in 64 bits, since two
    // large 32-bit values could overflow and pass the test.
    if (w.DataOffset < 0 || w.StoredSize < 0 || w.UncompressedSize < 0 ||
        qint64(w.DataOffset) + w.StoredSize > m_trailer.DirectoryOffset)
        throw uszkodzony;
    // A raw entry cannot give more bytes than it stores; without this the copy would read on into
    // the next entry.
    if (w.StoredRaw == 1 && w.UncompressedSize > w.StoredSize) throw uszkodzony;
    if (!archiwum.seek(w.DataOffset)) throw uszkodzony;

    // Unbuffered: every piece goes to the file in one write, with no copy through a buffer.
    QSaveFile wyjscie(cel);
    if (!wyjscie.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw BladArchiwum(KOM_NIE_MOZNA_OTWORZYC.arg(cel));
    const QString komunikat = QStringLiteral("Rozpakowywanie %1").arg(w.nazwa());
    quint32 crc = CRC32_START;
    qint64 zapisane = 0;
    // The pieces are no larger than the entry needs: a small file gets a small buffer.
    QByteArray blok(static_cast<qsizetype>(std::clamp<qint64>(w.UncompressedSize, 1, WYJSCIE_ROZPAKOWANIA)),
                    Qt::Uninitialized);
    auto zapiszBlok = [&](const char* d, qint64 n) {
        if (wyjscie.write(d, n) != n) throw BladArchiwum(KOM_NIE_MOZNA_OTWORZYC.arg(cel));
        if (CheckCRC) crc = crc32Dalej(crc, d, n);
        if (OnProgress) {
            // Intermediate reports keep the fine progress steps although the write was one piece:
            // 10000 bytes give reports at 4096 and 8192 here and at 10000 below.
            for (qint64 w4 = BLOK_ROZPAKOWANIA; w4 < n; w4 += BLOK_ROZPAKOWANIA)
                raport(Rozpakowywanie, komunikat, zapisane + w4, w.UncompressedSize);
        }
        zapisane += n;
        raport(Rozpakowywanie, komunikat, zapisane, w.UncompressedSize);
    };
    if (w.StoredRaw == 1) {
        while (zapisane < w.UncompressedSize) {
            const qint64 ile =
                archiwum.read(blok.data(), std::min<qint64>(blok.size(), w.UncompressedSize - zapisane));
            if (ile <= 0) throw uszkodzony;
            zapiszBlok(blok.constData(), ile);
        }
    } else {
        Inflater inf;
        if (!inf.gotowy) throw uszkodzony;
        QByteArray we(static_cast<qsizetype>(std::clamp<qint64>(w.StoredSize, 1, WEJSCIE_ROZPAKOWANIA)),
                      Qt::Uninitialized);
        qint64 wejscie = w.StoredSize;  // never read into the next entry
        while (zapisane < w.UncompressedSize) {
            if (inf.s.avail_in == 0) {
                const qint64 ile = wejscie > 0 ? archiwum.read(we.data(), std::min<qint64>(wejscie, we.size())) : 0;
                if (ile <= 0) throw uszkodzony;
                wejscie -= ile;
                inf.s.next_in = reinterpret_cast<Bytef*>(we.data());
                inf.s.avail_in = static_cast<uInt>(ile);
            }
            // Limits the output to the recorded size, so a stream that unpacks to more than it
            // declares cannot make the file grow beyond it.
            const qint64 chce = std::min<qint64>(blok.size(), w.UncompressedSize - zapisane);
            inf.s.next_out = reinterpret_cast<Bytef*>(blok.data());
            inf.s.avail_out = static_cast<uInt>(chce);
            const int r = inflate(&inf.s, Z_NO_FLUSH);
            if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR) throw uszkodzony;
            const qint64 wyszlo = chce - inf.s.avail_out;
            if (wyszlo > 0) zapiszBlok(blok.constData(), wyszlo);
            // Order matters: the bytes from this call were already written and counted, so an end
            // of stream together with the last piece is accepted and an earlier end is damage.
            if (r == Z_STREAM_END && zapisane < w.UncompressedSize) throw uszkodzony;
            if (r == Z_BUF_ERROR && inf.s.avail_in > 0 && wyszlo == 0) throw uszkodzony;
        }
    }
    // Checked before commit, so content with a wrong CRC never takes the place of `cel`.
    if (CheckCRC && crc32Koniec(crc) != w.FileCrc) throw uszkodzony;
    // commit() does not see a failed write of the buffer (a full disk): flush it first.
    if (!wyjscie.flush() || !wyjscie.commit()) throw BladArchiwum(KOM_NIE_MOZNA_OTWORZYC.arg(cel));
}

// Unpacks the entries in directory order and stops at the first failure; files already written
// stay. Both stored names and links on the way are checked before a file is created.
void TZLBArchive::ExtractAll(const QString& katalog)
{
    wymagajOtwartego();
    QFile archiwum(m_nazwa);
    if (!archiwum.open(QIODevice::ReadOnly)) throw BladArchiwum(KOM_NIE_MOZNA_OTWORZYC.arg(m_nazwa));
    // Whatever happens, the archive file is closed and idle is reported.
    struct Koniec {
        TZLBArchive* a;
        QFile* f;
        ~Koniec()
        {
            f->close();
            a->raport(Bezczynnosc, a->m_nazwa, 0, 0);
        }
    } koniec{this, &archiwum};

    // An empty folder argument means the current folder, never the root. A stored folder
    // lies below the target folder even when it does not begin with a separator (joined
    // without one, the target "cel" and the stored folder "obok" would make "celobok").
    const QString baza = katalog.isEmpty() ? QStringLiteral(".") : katalog;
    // With target "cel" and stored folder "obok\" this gives "cel/obok"; without ExtractWithPath
    // all entries land directly in the target.
    auto folderWpisu = [&](const TZLBFileEntry& w) {
        return katalogDocelowy(baza + (ExtractWithPath ? QLatin1Char('/') + w.sciezka() : QString()));
    };
    auto bezpiecznyWpis = [&](const TZLBFileEntry& w) {
        return bezpiecznaNazwa(w.nazwa()) && (!ExtractWithPath || bezpiecznaSciezka(w.sciezka()));
    };

    // A file is never written through a symbolic link, whether the link has the entry's name or
    // stands for a stored folder on its way: such a link stops the extraction before the first
    // file is written.
    const QString folderBazy = katalogDocelowy(baza);
    // A separate pass over all entries, so that a link met by the last one is found while nothing
    // has been written yet.
    for (const TZLBFileEntry& w : std::as_const(m_wpisy)) {
        if (!bezpiecznyWpis(w)) continue;  // refused in order below
        const QString dowiazanie = dowiazanieNaDrodze(folderBazy, folderWpisu(w) + QLatin1Char('/') + w.nazwa());
        if (!dowiazanie.isEmpty())
            throw BladDowiazania(dowiazanie.mid(folderBazy.size() + 1), QDir::cleanPath(baza),
                                 QFileInfo(dowiazanie).symLinkTarget());
    }

    for (int i = 0; i < m_wpisy.size(); ++i) {
        const TZLBFileEntry& w = m_wpisy[i];
        const QString nazwa = w.nazwa();
        if (!bezpiecznyWpis(w)) throw BladArchiwum(KOM_PLIK_USZKODZONY.arg(i));
        const QString folder = folderWpisu(w);
        // The root folder comes back from katalogDocelowy as an empty string, and an empty path
        // would not name it.
        const QString folderDoUtworzenia = folder.isEmpty() ? QStringLiteral("/") : folder;
        QDir().mkpath(folderDoUtworzenia);
        // The result of mkpath is not used; what counts is that a folder exists now. This also
        // catches a plain file standing where the folder should be.
        if (!QFileInfo(folderDoUtworzenia).isDir()) throw BladArchiwum(KOM_KARTOTEKA);
        const QString cel = folder + QLatin1Char('/') + nazwa;
        // The handler is asked just for files that exist. Answering false skips the entry and goes
        // on with the next; without a handler an existing file is replaced.
        if (QFileInfo::exists(cel) && OnReplaceFile && !OnReplaceFile(cel)) continue;
        rozpakujWpis(archiwum, i, cel);
        if (OnFileExtracted) OnFileExtracted(katalog + nazwa);
    }
}

}  // namespace velmira
