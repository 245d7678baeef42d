// The ZLB archive: layout written by hand (so reading is checked apart from writing),
// the storage rules, damage detection, names, extraction targets and the command line.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <zlib.h>

#include "archive/cp1250.h"
#include "archive/tzlbarchive.h"
#include "testhome.h"

using namespace velmira;

namespace {

// A file that can't be opened gives the same empty array as a file of zero bytes. Tests that
// expect an empty file therefore also ask QFileInfo whether it exists or what its size is.
QByteArray czytaj(const QString& sciezka)
{
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole content. Empty data still creates the file and returns true, because write()
// then returns 0, which equals the size; the tests use this to make a zero-byte archive. The
// folder must already exist, or the open fails and the result is false.
bool zapisz(const QString& sciezka, const QByteArray& dane)
{
    QFile f(sciezka);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dane) == dane.size();
}

// The generator is seeded, so the same length and seed give the same bytes again. Tests call it a
// second time for the expected value instead of keeping the first array. Bytes without a pattern
// don't get smaller under deflate, which makes them the input for entries that must be stored raw.
QByteArray losowe(int n, quint32 ziarno = 7)
{
    QRandomGenerator g(ziarno);
    QByteArray b(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i) b[i] = static_cast<char>(g.bounded(256));
    return b;
}

// Repetitive text that deflate shrinks well. A line is 29 bytes plus the digits of its number, so
// tekst(10) is 300 bytes and tekst(30000) is 1,008,890; the tests of large entries depend on these
// sizes.
QByteArray tekst(int wierszy)
{
    QByteArray b;
    for (int i = 0; i < wierszy; ++i) b += "Wiersz numer " + QByteArray::number(i) + " danych ankiety\n";
    return b;
}

// The leading :: selects zlib's own three-argument crc32. The expected values thus come from zlib
// and not from the one-argument crc32 that crcIStronaKodowa checks.
quint32 zlibCrc(const QByteArray& b)
{
    return static_cast<quint32>(::crc32(0L, reinterpret_cast<const Bytef*>(b.constData()), static_cast<uInt>(b.size())));
}

QByteArray zlibKompresja(const QByteArray& b, int poziom)
{
    // compressBound gives the largest size the result can have, so compress2 can't run out of
    // room. It then puts the real length into dl, and the resize below cuts the array to that.
    uLongf dl = compressBound(static_cast<uLong>(b.size()));
    QByteArray w(static_cast<qsizetype>(dl), '\0');
    compress2(reinterpret_cast<Bytef*>(w.data()), &dl, reinterpret_cast<const Bytef*>(b.constData()),
              static_cast<uLong>(b.size()), poziom);
    w.resize(static_cast<qsizetype>(dl));
    return w;
}

// `rozmiar` is the most the result may take. A stream that expands to more makes uncompress fail
// and gives an empty array, one that expands to less gives a shorter array, so a caller that
// compares the size notices both.
QByteArray zlibRozpakuj(const QByteArray& b, qsizetype rozmiar)
{
    QByteArray w(rozmiar, '\0');
    uLongf dl = static_cast<uLongf>(rozmiar);
    if (uncompress(reinterpret_cast<Bytef*>(w.data()), &dl, reinterpret_cast<const Bytef*>(b.constData()),
                   static_cast<uLong>(b.size())) != Z_OK)
        return QByteArray();
    w.resize(static_cast<qsizetype>(dl));
    return w;
}

// Appends the number with its lowest byte first on any host, so archives built here have the same
// bytes on every platform. 1 is appended as 01 00 00 00.
void le32(QByteArray& b, quint32 v)
{
    char p[4];
    qToLittleEndian<quint32>(v, p);
    b.append(p, 4);
}
// The caller must make sure that four bytes are present from `off` on. The offset needs no
// alignment, which matters because the trailer starts wherever the directory happens to end.
quint32 odczyt32(const QByteArray& b, qsizetype off) { return qFromLittleEndian<quint32>(b.constData() + off); }

// A fixed field of 256 bytes: one length byte, the characters, then zeros. "a.txt" gives the byte
// 5, five characters and 250 zeros. At most 255 characters fit, and the caller has to keep to that
// because the copy isn't limited here.
QByteArray napis256(const QByteArray& s)
{
    QByteArray b(256, '\0');
    b[0] = static_cast<char>(s.size());
    std::memcpy(b.data() + 1, s.constData(), static_cast<size_t>(s.size()));
    return b;
}

// One entry of an archive built by hand from the layout rules.
struct Reczny {
    QByteArray nazwa;  // bytes as stored (Windows-1250)
    // The content before compression. The size and CRC in the record are computed from these
    // bytes, also for a compressed entry.
    QByteArray dane;
    // False stores the content as it is and sets the raw flag in the record, with level 0.
    bool skompresowany = true;
    // Stored folder, with its trailing separator, such as "x\\"; empty for an entry without one.
    QByteArray sciezka = {};
    std::optional<quint32> crc = {};  // default: the true CRC
};

// Lays the file out as the entry data back to back, then the directory of 532-byte records, then a
// trailer of 36 bytes. It uses zlib and the helpers above and nothing of TZLBArchive, so a mistake
// shared by that class's writer and reader would still show up in the tests.
QByteArray zbudujArchiwum(const QVector<Reczny>& wpisy, bool katalogSkompresowany = true)
{
    QByteArray plik, katalog;
    for (const Reczny& w : wpisy) {
        const QByteArray zapisane = w.skompresowany ? zlibKompresja(w.dane, 6) : w.dane;
        QByteArray rek = napis256(w.nazwa) + napis256(w.sciezka);
        le32(rek, static_cast<quint32>(w.dane.size()));
        le32(rek, static_cast<quint32>(zapisane.size()));
        // The size of the data so far is where this entry will start, so it has to be taken before
        // the entry is appended below. With the raw entries "ok" and "zle" the offsets are 0 and
        // 2.
        le32(rek, static_cast<quint32>(plik.size()));
        // value_or tells a CRC that was not given from one given as 0, so a test can plant any
        // wrong value.
        le32(rek, w.crc.value_or(zlibCrc(w.dane)));
        // Two single bytes follow the four numbers: the flag StoredRaw, which is 1 for
        // uncompressed data, and the level. Level 2 is what ukladPoDodaniu finds in an entry added
        // with fcDefault. With two reserved bytes the record comes to 512 + 16 + 4 = 532 bytes.
        rek.append(static_cast<char>(w.skompresowany ? 0 : 1));
        rek.append(static_cast<char>(w.skompresowany ? 2 : 0));
        rek.append(2, '\0');
        katalog += rek;
        plik += zapisane;
    }
    // Taken before the directory is appended, so it is the length of the data area and at the same
    // time the start of the directory.
    const quint32 offset = static_cast<quint32>(plik.size());
    const QByteArray k = katalogSkompresowany ? zlibKompresja(katalog, 6) : katalog;
    plik += k;
    QByteArray tr;
    // The CRC covers the data and the directory as they are stored, compressed or not, but no byte
    // of the trailer. Tests can therefore change a trailer field after the CRC without recomputing
    // it.
    le32(tr, zlibCrc(plik));
    le32(tr, static_cast<quint32>(wpisy.size()));
    le32(tr, 1);
    // The size is filled in for a compressed directory and is 0 for a raw one, whose length
    // follows from the entry count: count times 532.
    le32(tr, katalogSkompresowany ? static_cast<quint32>(k.size()) : 0u);
    le32(tr, offset);
    // Five numbers of four bytes, this flag and 15 reserved bytes make the 36 bytes of the
    // trailer.
    tr.append(static_cast<char>(katalogSkompresowany ? 1 : 0));
    tr.append(15, '\0');
    return plik + tr;
}

// A zlib stream of `n` zero bytes, deflated piece by piece (never holding them all).
QByteArray skompresowaneZera(qint64 n)
{
    // The braces set every field to zero. deflateInit reads the allocator fields and takes null
    // there as a request for its default allocator.
    z_stream z{};
    deflateInit(&z, 9);
    QByteArray zera(64 * 1024, '\0'), wynik;
    char wy[16 * 1024];
    // Each pass feeds at most 64 KiB and the last one asks deflate to finish. For the 53,200,000
    // zeros of the directory test that is 812 passes, the last with 50,304 bytes. With n = 0 a
    // single finishing pass still yields a valid empty stream.
    for (qint64 zostalo = n;;) {
        const qint64 ile = std::min<qint64>(zostalo, zera.size());
        // deflate moves next_in forward as it reads, so every pass has to point it back at the
        // start of the same block of zeros.
        z.next_in = reinterpret_cast<Bytef*>(zera.data());
        z.avail_in = static_cast<uInt>(ile);
        zostalo -= ile;
        const int flush = zostalo == 0 ? Z_FINISH : Z_NO_FLUSH;
        int r = Z_OK;
        // A full output buffer means that more may be waiting, so deflate is called again until it
        // leaves room. After that all input of this pass is consumed, and on the finishing pass
        // the stream is complete.
        do {
            z.next_out = reinterpret_cast<Bytef*>(wy);
            z.avail_out = sizeof wy;
            r = deflate(&z, flush);
            wynik.append(wy, static_cast<qsizetype>(sizeof wy - z.avail_out));
        } while (z.avail_out == 0);
        if (flush == Z_FINISH) break;
    }
    deflateEnd(&z);
    return wynik;
}

// An archive without data whose directory (stored as given) declares `liczba` entries.
QByteArray archiwumZKatalogiem(const QByteArray& katalog, qint32 liczba, bool skompresowany)
{
    // The directory is written as given: `skompresowany` states what form it is already in and
    // compresses nothing. `liczba` isn't compared with the records either, which lets a test
    // declare 5,000,000 entries over a directory of two. The directory offset is 0 because no data
    // comes before it.
    QByteArray plik = katalog;
    QByteArray tr;
    le32(tr, zlibCrc(plik));
    le32(tr, static_cast<quint32>(liczba));
    le32(tr, 1);
    le32(tr, skompresowany ? static_cast<quint32>(katalog.size()) : 0u);
    le32(tr, 0);
    tr.append(static_cast<char>(skompresowany ? 1 : 0));
    tr.append(15, '\0');
    return plik + tr;
}

// Directory records of empty entries with the given names.
QByteArray rekordy(const QList<QByteArray>& nazwy)
{
    QByteArray k;
    for (const QByteArray& n : nazwy) {
        QByteArray rek = napis256(n) + napis256(QByteArray());
        // The 20 bytes after the two strings are both sizes, the offset, the CRC, the two flag
        // bytes and the reserved pair. All of them may be zero for an empty entry, as the CRC-32
        // of no bytes is 0.
        rek.append(20, '\0');
        k += rek;
    }
    return k;
}

// Runs a call that must raise; returns the message (empty when nothing was raised).
template <typename F>
QString blad(F&& f)
{
    // Only BladArchiwum is turned into a message. An exception of an unrelated type goes on to the
    // caller, so it can't be mistaken for a call that went well.
    try {
        f();
    } catch (const BladArchiwum& b) {
        return b.komunikat();
    }
    return QString();
}

// The pattern has to match from the start of the name, so archives such as "dup.zlb" are not
// counted, just names beginning with ZLB. An empty list after an add or replace means that no
// working file stayed beside the archive.
QStringList plikiTymczasowe(const QString& katalog)
{
    return QDir(katalog).entryList({QStringLiteral("ZLB*")}, QDir::Files);
}

}  // namespace

// Exercises TZLBArchive from both sides: archives it writes are read back with zlib, and archives
// written by hand are read by it. All tests share one temporary folder for the whole run, so files
// of one test and of earlier data rows are still there later. That is why tests use their own
// archive names and many clear their output folder first. For a test with a _data method, Qt Test
// runs the body once for each row.
class TestZlb : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Builds a path inside the shared temporary folder; it creates nothing.
    QString p(const QString& n) const { return m_dir.filePath(n); }

    // A fresh empty archive with the given files added at a level.
    QString noweArchiwum(const QString& nazwa, const QStringList& pliki, TFileCompressionLevel poziom = fcDefault)
    {
        const QString a = p(nazwa);
        QFile::remove(a);
        // The archive has to exist as a zero-byte file before it is opened: OpenArchive takes such
        // a file as an archive without entries, but raises an error for a missing one.
        zapisz(a, QByteArray());
        TZLBArchive arch;
        arch.CompressionLevel = poziom;
        arch.OpenArchive(a);
        for (const QString& f : pliki) {
            // A null string tells the caller that an add failed, so callers test the result with
            // isEmpty() before using it as a path.
            if (!arch.AddFile(f)) return QString();
        }
        // Closed before returning, so that the caller reads or opens a finished file.
        arch.CloseArchive();
        return a;
    }

private Q_SLOTS:
    void crcIStronaKodowa()
    {
        // 0xCBF43926 is the standard check value of CRC-32 for the digits 1 to 9, and the CRC of
        // no bytes is 0.
        QCOMPARE(crc32(QByteArray("123456789")), 0xCBF43926u);
        QCOMPARE(crc32(QByteArray()), 0u);
        // Every byte survives a round trip; the Polish letters sit where the code page puts them.
        QByteArray wszystkie;
        // All 256 byte values are tried, including the few to which Windows-1250 assigns no
        // character, because a name read from an archive must turn back into the same bytes.
        for (int i = 0; i < 256; ++i) wszystkie.append(static_cast<char>(i));
        QCOMPARE(doCp1250(zCp1250(wszystkie)), wszystkie);
        QCOMPARE(doCp1250(QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ")),
                 QByteArray("\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF"));
        // The expected literal is split in two because a hex escape takes every hex digit after
        // it: written as one, the "b" would become part of the escape.
        QCOMPARE(doCp1250(QStringLiteral("a€b")), QByteArray("a\x80" "b"));
        QCOMPARE(doCp1250(QStringLiteral("日本")), QByteArray("??"));
        // The emoji takes two UTF-16 units but must give a single question mark, so the conversion
        // has to treat a surrogate pair as one character.
        QCOMPARE(doCp1250(QString::fromUcs4(U"x\U0001F600y")), QByteArray("x?y"));
    }

    void pustyPlikToPusteArchiwum()
    {
        const QString a = p(QStringLiteral("puste.zlb"));
        QVERIFY(zapisz(a, QByteArray()));
        TZLBArchive arch;
        QVERIFY(arch.OpenArchive(a));
        QCOMPARE(arch.FileCount(), 0);
        // With an archive open, a name that isn't found gives -1; without one the same call raises
        // an error, as bledyBezOtwartegoArchiwum shows.
        QCOMPARE(arch.FindFile(QStringLiteral("cokolwiek")), -1);
        const QString cel = p(QStringLiteral("puste_wyjscie"));
        arch.ExtractAll(cel);
        QVERIFY(QDir(cel).isEmpty());
    }

    // The layout of a one-file archive, read back with zlib alone.
    void ukladPoDodaniu()
    {
        const QByteArray dane = tekst(2000);
        QVERIFY(zapisz(p(QStringLiteral("dane.txt")), dane));
        const QString a = noweArchiwum(QStringLiteral("uklad.zlb"), {p(QStringLiteral("dane.txt"))});
        QVERIFY(!a.isEmpty());
        const QByteArray b = czytaj(a);
        // The trailer has a fixed size and sits at the very end, so everything else is located
        // from here: the CRC covers all bytes before t, and the directory runs from its offset up
        // to t.
        const qsizetype t = b.size() - 36;
        QVERIFY(t > 0);
        QCOMPARE(odczyt32(b, t), zlibCrc(b.left(t)));
        QCOMPARE(odczyt32(b, t + 4), 1u);  // EntryCount
        QCOMPARE(odczyt32(b, t + 8), 1u);  // FormatVersion
        const quint32 offset = odczyt32(b, t + 16);
        QCOMPARE(odczyt32(b, t + 12), static_cast<quint32>(t - offset));  // DirectorySize
        QCOMPARE(static_cast<int>(b[t + 20]), 1);                        // DirectoryCompressed
        QCOMPARE(b.mid(t + 21, 15), QByteArray(15, '\0'));
        // Room is given for exactly one record. A directory holding more would make the unpacking
        // fail and return an empty array, so the size check below catches too many records as well
        // as too few.
        const QByteArray rek = zlibRozpakuj(b.mid(offset, t - offset), 532);
        QCOMPARE(rek.size(), 532);
        QCOMPARE(static_cast<int>(rek[0]), 8);
        QCOMPARE(rek.mid(1, 8), QByteArray("dane.txt"));
        // One length byte, 8 characters and 247 zeros fill the 256-byte name field. The padding is
        // checked too, so no leftover memory may end up in the archive.
        QCOMPARE(rek.mid(9, 247), QByteArray(247, '\0'));
        QCOMPARE(rek.mid(256, 256), QByteArray(256, '\0'));  // SavePaths off
        QCOMPARE(odczyt32(rek, 512), static_cast<quint32>(dane.size()));
        const quint32 zapisane = odczyt32(rek, 516);
        QCOMPARE(offset, zapisane);  // the data area holds this one entry
        QCOMPARE(odczyt32(rek, 520), 0u);
        QCOMPARE(odczyt32(rek, 524), zlibCrc(dane));
        QCOMPARE(static_cast<int>(rek[528]), 0);
        QCOMPARE(static_cast<int>(rek[529]), 2);
        QCOMPARE(rek.mid(530, 2), QByteArray(2, '\0'));
        // The stored entry is a complete zlib stream of its own, starting at offset 0, and needs
        // nothing from the rest of the file to unpack.
        QCOMPARE(zlibRozpakuj(b.left(zapisane), dane.size()), dane);
    }

    // The rule behind the rows: an entry is kept raw when the level is fcNone or when compression
    // doesn't make it smaller. An empty file becomes 8 bytes as a zlib stream and a single "x"
    // becomes 9, so both stay raw. The text rows shrink, so they are compressed at the level asked
    // for.
    void zasadaPrzechowywania_data()
    {
        QTest::addColumn<QByteArray>("dane");
        QTest::addColumn<int>("poziom");
        QTest::addColumn<bool>("surowy");
        QTest::newRow("pusty plik") << QByteArray() << int(fcDefault) << true;
        QTest::newRow("pusty plik, maximum") << QByteArray() << int(fcMaximum) << true;
        QTest::newRow("losowe dane, default") << losowe(20000) << int(fcDefault) << true;
        QTest::newRow("losowe dane, maximum") << losowe(20000) << int(fcMaximum) << true;
        QTest::newRow("tekst, none") << tekst(500) << int(fcNone) << true;
        QTest::newRow("losowe dane, none") << losowe(3000) << int(fcNone) << true;
        QTest::newRow("tekst, fastest") << tekst(500) << int(fcFastest) << false;
        QTest::newRow("tekst, default") << tekst(500) << int(fcDefault) << false;
        QTest::newRow("tekst, maximum") << tekst(500) << int(fcMaximum) << false;
        QTest::newRow("jeden bajt") << QByteArray("x") << int(fcDefault) << true;
        QTest::newRow("ponad blok kompresji") << tekst(20000) << int(fcDefault) << false;
    }
    void zasadaPrzechowywania()
    {
        QFETCH(QByteArray, dane);
        QFETCH(int, poziom);
        QFETCH(bool, surowy);
        const QString zrodlo = p(QStringLiteral("plik.bin"));
        QVERIFY(zapisz(zrodlo, dane));
        const QString a = noweArchiwum(QStringLiteral("zasada.zlb"), {zrodlo}, TFileCompressionLevel(poziom));
        QVERIFY(!a.isEmpty());
        TZLBArchive arch;
        arch.OpenArchive(a);
        QCOMPARE(arch.FileCount(), 1);
        const TZLBFileEntry w = arch.GetFileEntry(0);
        QCOMPARE(w.nazwa(), QStringLiteral("plik.bin"));
        QCOMPARE(w.UncompressedSize, dane.size());
        QCOMPARE(w.FileCrc, zlibCrc(dane));
        QCOMPARE(w.StoredRaw == 1, surowy);
        // A raw entry must report level 0 whatever level was requested, and its bytes must stand
        // unchanged at the start of the file. A compressed one must be strictly smaller than its
        // source.
        if (surowy) {
            QCOMPARE(w.StoredSize, dane.size());
            QCOMPARE(int(w.Level), 0);
            QCOMPARE(czytaj(a).left(dane.size()), dane);
        } else {
            QVERIFY(w.StoredSize < dane.size());
            QCOMPARE(int(w.Level), poziom);
        }
        // With a single entry at offset 0, the data area ends and the directory begins at its
        // stored size.
        QCOMPARE(arch.trailer().DirectoryOffset, w.StoredSize);
        arch.CheckCRC = true;
        const QString cel = p(QStringLiteral("zasada_wyjscie"));
        // Every row extracts to the same folder, so the output of the row before has to go or it
        // could pass for this row's result.
        QDir(cel).removeRecursively();
        arch.ExtractAll(cel);
        // Checked apart from the content because czytaj returns an empty array for a missing file
        // too, which would satisfy the rows with an empty source.
        QVERIFY(QFileInfo::exists(cel + QStringLiteral("/plik.bin")));
        QCOMPARE(czytaj(cel + QStringLiteral("/plik.bin")), dane);
    }

    // Changing any byte covered by the CRC, or the CRC itself, is caught on opening. The
    // fields of the trailer after the CRC are not covered: those that locate the directory
    // make it unreadable, the others are not used on reading.
    void zmianaKazdegoBajtu()
    {
        QVERIFY(zapisz(p(QStringLiteral("a.txt")), "ala ma kota, ala ma kota, ala ma kota\n"));
        QVERIFY(zapisz(p(QStringLiteral("b.bin")), losowe(40, 3)));
        const QString a = noweArchiwum(QStringLiteral("bajty.zlb"), {p(QStringLiteral("a.txt")), p(QStringLiteral("b.bin"))});
        const QByteArray oryginal = czytaj(a);
        const qsizetype t = oryginal.size() - 36;
        QVERIFY(t > 0);
        const QString kopia = p(QStringLiteral("zmieniony.zlb"));
        // Counts the positions where a change goes unnoticed; the total is compared at the end, so
        // a byte can't slip into this group without failing the test.
        int nieuzywane = 0;
        for (qsizetype i = 0; i < oryginal.size(); ++i) {
            QByteArray b = oryginal;
            // XOR with a value other than zero changes the byte whatever it was. The low byte of
            // EntryCount goes from 2 to 88, and the directory flag from 1 to 0x5B, which must be
            // refused although it isn't zero.
            b[i] = static_cast<char>(b[i] ^ 0x5A);
            QVERIFY(zapisz(kopia, b));
            TZLBArchive arch;
            const QString k = blad([&] { arch.OpenArchive(kopia); });
            // Negative for bytes before the trailer. The test for less than 4 below therefore
            // takes in the data, the directory and the four bytes of the CRC itself, which all
            // give the same message.
            const qsizetype wTrailerze = i - t;
            if (wTrailerze < 4) {
                QVERIFY2(k == QStringLiteral("Skompresowany zbiór jest uszkodzony"), qPrintable(QString::number(i)));
            } else if ((wTrailerze >= 4 && wTrailerze < 8) || (wTrailerze >= 16 && wTrailerze <= 20)) {
                QVERIFY2(k == QStringLiteral("Nie można odczytać listy zbiorów znajdujących się w archiwum"),
                         qPrintable(QString::number(i)));
            } else {
                // FormatVersion, DirectorySize, reserved: the archive still reads whole.
                QVERIFY2(k.isEmpty(), qPrintable(k));
                QCOMPARE(arch.FileCount(), 2);
                arch.CheckCRC = true;
                const QString cel = p(QStringLiteral("bajty_wyjscie"));
                arch.ExtractAll(cel);
                QCOMPARE(czytaj(cel + QStringLiteral("/b.bin")), losowe(40, 3));
                ++nieuzywane;
            }
            // A failed open must leave the object closed: it may be open only when no error was
            // raised.
            QVERIFY(!arch.otwarte() || k.isEmpty());
        }
        // FormatVersion at 8 to 11, DirectorySize at 12 to 15 and the reserved bytes at 21 to 35
        // of the trailer, 23 positions in all.
        QCOMPARE(nieuzywane, 4 + 4 + 15);
    }

    // A negative size stands for that many zero bytes and a positive one for random bytes. 35 is
    // one byte short of a trailer, the longest file that can't hold one. The file of zeros shows
    // that the length alone decides, as its content looks like an empty trailer.
    void zaKrotkiPlik_data()
    {
        QTest::addColumn<int>("rozmiar");
        QTest::newRow("1 bajt") << 1;
        QTest::newRow("35 bajtów") << 35;
        QTest::newRow("35 zer") << -35;
    }
    void zaKrotkiPlik()
    {
        QFETCH(int, rozmiar);
        const QString a = p(QStringLiteral("krotki.zlb"));
        QVERIFY(zapisz(a, rozmiar < 0 ? QByteArray(-rozmiar, '\0') : losowe(rozmiar)));
        TZLBArchive arch;
        QCOMPARE(blad([&] { arch.OpenArchive(a); }), QStringLiteral("Skompresowany zbiór jest uszkodzony"));
        QVERIFY(!arch.otwarte());
    }

    void odczytRecznegoArchiwum_data()
    {
        QTest::addColumn<bool>("katalogSkompresowany");
        QTest::newRow("katalog skompresowany") << true;
        QTest::newRow("katalog surowy") << false;
    }
    void odczytRecznegoArchiwum()
    {
        QFETCH(bool, katalogSkompresowany);
        // d3 stays empty, so the third entry covers a record with no data between the others and
        // the directory.
        const QByteArray d1 = tekst(300), d2 = losowe(5000), d3;
        const QByteArray polska = doCp1250(QStringLiteral("zażółć gęślą.txt"));
        QCOMPARE(polska, QByteArray("za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9.txt"));
        const QString a = p(QStringLiteral("reczne.zlb"));
        QVERIFY(zapisz(a, zbudujArchiwum({{"pierwszy.txt", d1, true}, {polska, d2, false}, {"pusty", d3, false}},
                                         katalogSkompresowany)));
        TZLBArchive arch;
        QVERIFY(arch.OpenArchive(a));
        QCOMPARE(arch.FileCount(), 3);
        QCOMPARE(arch.GetFileEntry(1).nazwa(), QStringLiteral("zażółć gęślą.txt"));
        // Names are compared without regard to case for ASCII letters alone. Here Ś differs from
        // the stored ś, so nothing is found; in the next line just ASCII letters differ and entry
        // 1 matches.
        QCOMPARE(arch.FindFile(QStringLiteral("ZAżółć GęŚlą.TXT")), -1);
        QCOMPARE(arch.FindFile(QStringLiteral("ZAżółć gęślą.TXT")), 1);
        // Three entries make 0 to 2 the valid indexes, so 3 and -1 are the nearest values outside
        // on either side.
        QCOMPARE(blad([&] { arch.GetFileEntry(3); }), QStringLiteral("Index out of bounds"));
        QCOMPARE(blad([&] { arch.GetFileEntry(-1); }), QStringLiteral("Index out of bounds"));
        arch.CheckCRC = true;
        const QString cel = p(QStringLiteral("reczne_wyjscie"));
        QDir(cel).removeRecursively();
        arch.ExtractAll(cel);
        QCOMPARE(czytaj(cel + QStringLiteral("/pierwszy.txt")), d1);
        QCOMPARE(czytaj(cel + QStringLiteral("/zażółć gęślą.txt")), d2);
        // A missing file would also read as empty, so its existence is checked before its size.
        QVERIFY(QFileInfo(cel + QStringLiteral("/pusty")).isFile());
        QCOMPARE(QFileInfo(cel + QStringLiteral("/pusty")).size(), 0);
    }

    void uszkodzonyWpis()
    {
        // The CRC of the archive is right, but the record's FileCrc of entry 1 is not.
        const QString a = p(QStringLiteral("zly_crc.zlb"));
        QVERIFY(zapisz(a, zbudujArchiwum({{"a.txt", tekst(10), true}, {"b.txt", tekst(20), true, {}, 0x12345678u},
                                          {"c.txt", tekst(30), true}})));
        const QString cel = p(QStringLiteral("zly_crc_wyjscie"));
        {
            TZLBArchive arch;
            arch.OpenArchive(a);
            arch.CheckCRC = true;
            QCOMPARE(blad([&] { arch.ExtractAll(cel); }), QStringLiteral("Plik (1) jest uszkodzony"));
            QCOMPARE(czytaj(cel + QStringLiteral("/a.txt")), tekst(10));  // extracted before stays
            QVERIFY(!QFileInfo::exists(cel + QStringLiteral("/b.txt")));  // the damaged one is not left
            QVERIFY(!QFileInfo::exists(cel + QStringLiteral("/c.txt")));
        }
        {
            TZLBArchive arch;  // without the check the content is written as stored
            arch.OpenArchive(a);
            arch.ExtractAll(cel);
            QCOMPARE(czytaj(cel + QStringLiteral("/b.txt")), tekst(20));
        }
        // A compressed entry whose stream is garbage (and whose archive CRC is right).
        QByteArray zle = zbudujArchiwum({{"a.txt", tekst(10), false}, {"b.txt", tekst(50), true}});
        TZLBArchive arch;
        const QString a2 = p(QStringLiteral("zly_strumien.zlb"));
        {
            // Overwrite the stream of entry 1 and fix the trailer CRC.
            const qsizetype start = tekst(10).size();
            // Entry 0 is raw, so the stream of entry 1 starts after its 300 bytes. The two-byte
            // zlib header is left alone and the ten bytes after it become 0xFF. The first of them
            // then announces a block of the reserved type 3, which inflate has to reject.
            for (qsizetype i = start + 2; i < start + 12; ++i) zle[i] = static_cast<char>(0xFF);
            const qsizetype t = zle.size() - 36;
            QByteArray crc;
            // Without a new CRC the archive would already be refused on opening, and the damaged
            // stream would never be reached.
            le32(crc, zlibCrc(zle.left(t)));
            zle.replace(t, 4, crc);
            QVERIFY(zapisz(a2, zle));
        }
        arch.OpenArchive(a2);
        // CheckCRC is not set here: a stream that can't be unpacked is reported even when the
        // check is off.
        QCOMPARE(blad([&] { arch.ExtractAll(p(QStringLiteral("zly_strumien_wyjscie"))); }),
                 QStringLiteral("Plik (1) jest uszkodzony"));
        // A directory that is not a zlib stream, under a correct CRC.
        QByteArray zlyKatalog = zbudujArchiwum({{"a.txt", tekst(10), false}}, false);
        // Position 20 of the trailer is the flag for a compressed directory. It lies outside the
        // CRC, so the file stays consistent while its raw records are now taken for a zlib stream.
        zlyKatalog[zlyKatalog.size() - 36 + 20] = 1;  // claims compressed
        const QString a3 = p(QStringLiteral("zly_katalog.zlb"));
        QVERIFY(zapisz(a3, zlyKatalog));
        QCOMPARE(blad([&] { arch.OpenArchive(a3); }),
                 QStringLiteral("Nie można odczytać listy zbiorów znajdujących się w archiwum"));
        // The object had another archive open before this call, so a failed open doesn't fall back
        // to the earlier archive.
        QVERIFY(!arch.otwarte());
    }

    // A directory is bounded by the file that holds it. One declaring far more records than
    // its bytes can expand to is refused before any record is read; one that repeats a
    // record (zeros expand a thousandfold) at its second record, not after unpacking it all.
    void katalogOgraniczonyPlikiem_data()
    {
        QTest::addColumn<QByteArray>("archiwum");
        QTest::addColumn<bool>("otwarte");
        // The highest progress of reading the directory; -1 when it was refused before the
        // first block of records was taken.
        QTest::addColumn<int>("najwiekszyRaport");
        // Two records, 1,064 bytes unpacked. With a declared count of 5,000,000 they would have to
        // be 2,660,000,000 bytes, far more than so small a directory can expand to.
        const QByteArray dwa = rekordy({"a.txt", "b.txt"});
        QTest::newRow("miliony wpisow, maly katalog")
            << archiwumZKatalogiem(zlibKompresja(dwa, 9), 5000000, true) << false << -1;
        QTest::newRow("miliony wpisow, surowy katalog") << archiwumZKatalogiem(dwa, 5000000, false) << false << -1;
        // The bytes do expand to the declared 100,000 records, so the size test can't refuse this
        // one. But a record of zeros has an empty name and folder, and the second one repeats the
        // first.
        QTest::newRow("100000 wpisow z samych zer")
            << archiwumZKatalogiem(skompresowaneZera(qint64(100000) * 532), 100000, true) << false << -1;
        // The repeated name is third and not next to its twin, so comparing neighbouring records
        // wouldn't be enough.
        QTest::newRow("powtorzona nazwa")
            << archiwumZKatalogiem(zlibKompresja(rekordy({"a.txt", "b.txt", "a.txt"}), 9), 3, true) << false << -1;
        QTest::newRow("rozne nazwy") << archiwumZKatalogiem(zlibKompresja(dwa, 9), 2, true) << true << 100;
        // A duplicate means the same name in the same folder. Here one a.txt has the stored folder
        // "x\\" and the other has none, so both are accepted.
        QTest::newRow("ta sama nazwa w innym katalogu")
            << zbudujArchiwum({{"a.txt", "1", false, "x\\"}, {"a.txt", "2", false}}) << true << 100;
    }
    void katalogOgraniczonyPlikiem()
    {
        QFETCH(QByteArray, archiwum);
        QFETCH(bool, otwarte);
        QFETCH(int, najwiekszyRaport);
        const QString a = p(QStringLiteral("katalog.zlb"));
        QVERIFY(zapisz(a, archiwum));
        TZLBArchive arch;
        // Starts below any real percentage, so -1 at the end means that no report came at all,
        // which differs from a report of 0.
        int raport = -1;
        arch.OnProgress = [&](const QString& k, int pr) {
            // OnProgress also gets other texts, such as the archive's own name, so the reports are
            // filtered by the one for reading the directory.
            if (k == QStringLiteral("Rozpakowywanie rejestrów kompresji")) raport = std::max(raport, pr);
        };
        const QString b = blad([&] { arch.OpenArchive(a); });
        if (otwarte) {
            QCOMPARE(b, QString());
            QVERIFY(arch.otwarte());
        } else {
            QCOMPARE(b, QStringLiteral("Nie można odczytać listy zbiorów znajdujących się w archiwum"));
            QVERIFY(!arch.otwarte());
        }
        QCOMPARE(raport, najwiekszyRaport);
    }

    void bledyBezOtwartegoArchiwum()
    {
        TZLBArchive arch;
        const QString nieOtwarto = QStringLiteral("Nie otwarto żadnego zbioru skompresowanego");
        // An empty name is the quiet case: false and no error, with the object still closed. The
        // calls after it must then raise the error for no open archive.
        QCOMPARE(arch.OpenArchive(QString()), false);
        QCOMPARE(blad([&] { arch.FileCount(); }), nieOtwarto);
        QCOMPARE(blad([&] { arch.FindFile(QStringLiteral("a")); }), nieOtwarto);
        QCOMPARE(blad([&] { arch.AddFile(p(QStringLiteral("a.txt"))); }), nieOtwarto);
        QCOMPARE(blad([&] { arch.ReplaceFile(p(QStringLiteral("a.txt")), 0); }), nieOtwarto);
        QCOMPARE(blad([&] { arch.ExtractAll(p(QStringLiteral("x"))); }), nieOtwarto);
        QCOMPARE(blad([&] { arch.OpenArchive(p(QStringLiteral("nie_ma.zlb"))); }),
                 QStringLiteral("Nie można odnaleźć wskazanego zbioru"));
        QVERIFY(!arch.otwarte());
    }

    void dodanieIstniejacejNazwy()
    {
        QVERIFY(zapisz(p(QStringLiteral("Raport.TXT")), tekst(50)));
        const QString a = noweArchiwum(QStringLiteral("dup.zlb"), {p(QStringLiteral("Raport.TXT"))});
        const QByteArray przed = czytaj(a);
        QDir().mkpath(p(QStringLiteral("inny")));
        // The second file has another folder and other letter case but the same name for the
        // archive: SavePaths is off, so no folder is stored, and ASCII case doesn't count.
        QVERIFY(zapisz(p(QStringLiteral("inny/raport.txt")), tekst(60)));
        TZLBArchive arch;
        arch.OpenArchive(a);
        QCOMPARE(blad([&] { arch.AddFile(p(QStringLiteral("Raport.TXT"))); }), QStringLiteral("Plik już istnieje"));
        QCOMPARE(blad([&] { arch.AddFile(p(QStringLiteral("inny/raport.txt"))); }), QStringLiteral("Plik już istnieje"));
        // The refused adds must leave every byte as it was, not just the same number of entries.
        QCOMPARE(czytaj(a), przed);
        QCOMPARE(arch.FileCount(), 1);
        QVERIFY(plikiTymczasowe(m_dir.path()).isEmpty());
    }

    // A source that cannot be read ends the add quietly: false, archive and state unchanged,
    // no temporary file left behind.
    void nieudaneDodanie()
    {
        QVERIFY(zapisz(p(QStringLiteral("jest.txt")), tekst(5)));
        const QString a = noweArchiwum(QStringLiteral("cicho.zlb"), {p(QStringLiteral("jest.txt"))});
        const QByteArray przed = czytaj(a);
        TZLBArchive arch;
        arch.OpenArchive(a);
        QVERIFY(!arch.AddFile(p(QStringLiteral("brak.txt"))));
        // The failed add raises nothing, so the reason has to be read from ostatniBlad().
        QCOMPARE(arch.ostatniBlad(), QStringLiteral("nie można otworyć pliku (%1)").arg(p(QStringLiteral("brak.txt"))));
        QCOMPARE(czytaj(a), przed);
        QCOMPARE(arch.FileCount(), 1);
        QCOMPARE(arch.nazwaArchiwum(), a);
        QVERIFY(plikiTymczasowe(m_dir.path()).isEmpty());
    }

    void zastapieniePierwszegoWpisu()
    {
        QVERIFY(zapisz(p(QStringLiteral("pierwszy.txt")), tekst(100)));
        QVERIFY(zapisz(p(QStringLiteral("drugi.bin")), losowe(3000, 11)));
        const QString a = noweArchiwum(QStringLiteral("zamiana.zlb"),
                                       {p(QStringLiteral("pierwszy.txt")), p(QStringLiteral("drugi.bin"))});
        TZLBArchive arch;
        arch.OpenArchive(a);
        // Kept from before the replacement, because entry 1 has to move while its stored size and
        // CRC stay the same.
        const TZLBFileEntry przed1 = arch.GetFileEntry(1);
        QCOMPARE(przed1.DataOffset, arch.GetFileEntry(0).StoredSize);

        QVERIFY(zapisz(p(QStringLiteral("pierwszy.txt")), tekst(5000) + losowe(2000, 5)));
        // The index alone isn't enough: the name of the source file must match the entry at that
        // index. Here pierwszy.txt is entry 0, so index 1 is refused.
        QCOMPARE(blad([&] { arch.ReplaceFile(p(QStringLiteral("pierwszy.txt")), 1); }),
                 QStringLiteral("W pliku skompresowanym nie istnieje taki zbiór"));
        QCOMPARE(blad([&] { arch.ReplaceFile(p(QStringLiteral("trzeci.txt")), 0); }),
                 QStringLiteral("W pliku skompresowanym nie istnieje taki zbiór"));
        QVERIFY(arch.ReplaceFile(p(QStringLiteral("pierwszy.txt")), 0));
        QCOMPARE(arch.FileCount(), 2);
        const TZLBFileEntry po0 = arch.GetFileEntry(0), po1 = arch.GetFileEntry(1);
        QCOMPARE(po0.DataOffset, 0);
        QCOMPARE(po0.UncompressedSize, (tekst(5000) + losowe(2000, 5)).size());
        // The new content of entry 0 is larger than the old, so the data after it shifts. Its
        // offset must follow or the second file would be read from the wrong place; the next
        // checks confirm that the entries still lie back to back and the directory follows them.
        QVERIFY(po1.DataOffset > przed1.DataOffset);
        QCOMPARE(po1.DataOffset, po0.StoredSize);
        QCOMPARE(po1.StoredSize, przed1.StoredSize);
        QCOMPARE(po1.FileCrc, przed1.FileCrc);
        QCOMPARE(arch.trailer().DirectoryOffset, po0.StoredSize + po1.StoredSize);
        arch.CheckCRC = true;
        const QString cel = p(QStringLiteral("zamiana_wyjscie"));
        arch.ExtractAll(cel);
        QCOMPARE(czytaj(cel + QStringLiteral("/pierwszy.txt")), tekst(5000) + losowe(2000, 5));
        QCOMPARE(czytaj(cel + QStringLiteral("/drugi.bin")), losowe(3000, 11));
        // Replacing the last entry with an empty file.
        QVERIFY(zapisz(p(QStringLiteral("drugi.bin")), QByteArray()));
        // Replacing the last entry with nothing leaves it with no bytes in the data area, and the
        // entry before it must stay readable.
        QVERIFY(arch.ReplaceFile(p(QStringLiteral("drugi.bin")), 1));
        arch.ExtractAll(cel);
        QCOMPARE(QFileInfo(cel + QStringLiteral("/drugi.bin")).size(), 0);
        QCOMPARE(czytaj(cel + QStringLiteral("/pierwszy.txt")), tekst(5000) + losowe(2000, 5));
        QVERIFY(plikiTymczasowe(m_dir.path()).isEmpty());
    }

    // Each archive holds a single entry, so the result is 0 for a match and -1 otherwise. Upper
    // and lower case are equal for A to Z, but ł and Ł, or ó and Ó, are different letters. A
    // folder in the searched name counts as well: "katalog/dane.txt" doesn't match an entry stored
    // without one.
    void wielkoscLiterWNazwach_data()
    {
        QTest::addColumn<QString>("zapisana");
        QTest::addColumn<QString>("szukana");
        QTest::addColumn<int>("wynik");
        QTest::newRow("wielkie ASCII") << "dane.txt" << "DANE.TXT" << 0;
        QTest::newRow("mieszane ASCII") << "Velmira.MDB" << "velmira.mdb" << 0;
        QTest::newRow("polska litera innej wielkości") << "łódź.txt" << "Łódź.txt" << -1;
        QTest::newRow("polska litera tej samej wielkości") << "łódź.txt" << "łÓDź.TXT" << -1;
        QTest::newRow("tylko ASCII zmienione") << "łódź.txt" << "łóDź.TXT" << 0;
        QTest::newRow("nazwa z katalogiem") << "dane.txt" << "katalog/dane.txt" << -1;
        QTest::newRow("inna nazwa") << "dane.txt" << "dane.txt2" << -1;
    }
    void wielkoscLiterWNazwach()
    {
        QFETCH(QString, zapisana);
        QFETCH(QString, szukana);
        QFETCH(int, wynik);
        const QString a = p(QStringLiteral("nazwy.zlb"));
        QVERIFY(zapisz(a, zbudujArchiwum({{doCp1250(zapisana), "x", false}})));
        TZLBArchive arch;
        arch.OpenArchive(a);
        QCOMPARE(arch.FindFile(szukana), wynik);
    }

    // Repeated and trailing separators of both kinds must lead to the same folder cel/pod, also
    // where a backslash is an ordinary character in file names.
    void katalogDocelowy_data()
    {
        QTest::addColumn<QString>("dopisek");
        QTest::newRow("podwojony ukośnik i końcowy") << "cel//pod/";
        QTest::newRow("odwrotne ukośniki") << "cel\\\\pod\\";
        QTest::newRow("potrojony") << "cel///pod//";
    }
    void katalogDocelowy()
    {
        QFETCH(QString, dopisek);
        const QString a = p(QStringLiteral("cel.zlb"));
        QVERIFY(zapisz(a, zbudujArchiwum({{"plik.txt", "zawartosc", false}})));
        const QString baza = p(QStringLiteral("docelowy"));
        QDir(baza).removeRecursively();
        TZLBArchive arch;
        QStringList wypakowane;
        arch.OnFileExtracted = [&](const QString& s) { wypakowane << s; };
        arch.OpenArchive(a);
        arch.ExtractAll(baza + QLatin1Char('/') + dopisek);
        QCOMPARE(czytaj(baza + QStringLiteral("/cel/pod/plik.txt")), QByteArray("zawartosc"));
        QCOMPARE(QDir(baza + QStringLiteral("/cel/pod")).entryList(QDir::Files), QStringList{"plik.txt"});
        // The callback gets the target folder as the caller wrote it with the name added, not the
        // cleaned path. For "cel//pod/" it ends in "cel//pod/plik.txt".
        QCOMPARE(wypakowane, QStringList{baza + QLatin1Char('/') + dopisek + QStringLiteral("plik.txt")});
    }

    void pustyKatalogToBiezacy()
    {
        const QString a = p(QStringLiteral("biezacy.zlb"));
        QVERIFY(zapisz(a, zbudujArchiwum({{"w_biezacym.txt", "tu", false}})));
        const QString biezacy = p(QStringLiteral("biezacy"));
        QDir().mkpath(biezacy);
        const QString poprzedni = QDir::currentPath();
        QVERIFY(QDir::setCurrent(biezacy));
        TZLBArchive arch;
        arch.OpenArchive(a);
        // blad catches the archive error, so the line that puts the working folder back is reached
        // either way. The checks come after it because a failing QVERIFY returns from the method
        // at once, which would leave later tests in the wrong folder.
        const QString k = blad([&] { arch.ExtractAll(QString()); });
        QDir::setCurrent(poprzedni);
        QVERIFY2(k.isEmpty(), qPrintable(k));
        QCOMPARE(czytaj(biezacy + QStringLiteral("/w_biezacym.txt")), QByteArray("tu"));
    }

    void kartotekaNieDoUtworzenia()
    {
        const QString a = p(QStringLiteral("kartoteka.zlb"));
        QVERIFY(zapisz(a, zbudujArchiwum({{"plik.txt", "x", false}})));
        // A plain file takes the place where a folder would be needed, so creating "zajete/pod"
        // must fail.
        QVERIFY(zapisz(p(QStringLiteral("zajete")), "to jest plik"));
        TZLBArchive arch;
        arch.OpenArchive(a);
        QCOMPARE(blad([&] { arch.ExtractAll(p(QStringLiteral("zajete/pod"))); }),
                 QStringLiteral("Docelowa kartoteka nie może zostać utworzona"));
        QCOMPARE(arch.FileCount(), 1);  // still open
    }

    void nadpisywanie()
    {
        const QString a = p(QStringLiteral("nadpis.zlb"));
        QVERIFY(zapisz(a, zbudujArchiwum({{"a.txt", "nowe a", false}, {"b.txt", tekst(40), true}})));
        const QString cel = p(QStringLiteral("nadpis_wyjscie"));
        QDir().mkpath(cel);
        QVERIFY(zapisz(cel + QStringLiteral("/a.txt"), "stare a"));
        QVERIFY(zapisz(cel + QStringLiteral("/b.txt"), "stare b"));
        {
            TZLBArchive arch;  // no handler: overwritten
            arch.OpenArchive(a);
            arch.ExtractAll(cel);
            QCOMPARE(czytaj(cel + QStringLiteral("/a.txt")), QByteArray("nowe a"));
            QCOMPARE(czytaj(cel + QStringLiteral("/b.txt")), tekst(40));
        }
        // Both files get their old content back, because the first extraction has already
        // overwritten them.
        QVERIFY(zapisz(cel + QStringLiteral("/a.txt"), "stare a"));
        QVERIFY(zapisz(cel + QStringLiteral("/b.txt"), "stare b"));
        TZLBArchive arch;
        QStringList pytania;
        // The handler is asked with the full target path, and its answer decides: true overwrites
        // the file, false leaves it and goes on with the next entry. Only b.txt gets a yes here.
        arch.OnReplaceFile = [&](const QString& plik) {
            pytania << plik;
            return plik.endsWith(QLatin1String("b.txt"));
        };
        arch.OpenArchive(a);
        arch.ExtractAll(cel);
        // One question for each existing target, in the order of the entries.
        QCOMPARE(pytania, (QStringList{cel + QStringLiteral("/a.txt"), cel + QStringLiteral("/b.txt")}));
        QCOMPARE(czytaj(cel + QStringLiteral("/a.txt")), QByteArray("stare a"));
        QCOMPARE(czytaj(cel + QStringLiteral("/b.txt")), tekst(40));
        // A target that does not exist is written without asking.
        pytania.clear();
        QFile::remove(cel + QStringLiteral("/a.txt"));
        arch.ExtractAll(cel);
        QCOMPARE(pytania, QStringList{cel + QStringLiteral("/b.txt")});
        QCOMPARE(czytaj(cel + QStringLiteral("/a.txt")), QByteArray("nowe a"));
    }

    // Entry names may only write inside the target folder.
    void nazwyWychodzaceZKatalogu_data()
    {
        QTest::addColumn<QByteArray>("nazwa");
        QTest::addColumn<QByteArray>("sciezka");
        QTest::addColumn<bool>("zeSciezka");
        QTest::newRow("..") << QByteArray("..") << QByteArray() << false;
        QTest::newRow("../x") << QByteArray("../zly.txt") << QByteArray() << false;
        QTest::newRow("odwrotny ukośnik") << QByteArray("..\\zly.txt") << QByteArray() << false;
        QTest::newRow("ukośnik") << QByteArray("pod/zly.txt") << QByteArray() << false;
        QTest::newRow("dysk") << QByteArray("c:zly.txt") << QByteArray() << false;
        QTest::newRow("pusta") << QByteArray() << QByteArray() << false;
        // These two rows have a harmless name and a bad stored folder. The folder matters just
        // when extracting with paths, so they switch that on.
        QTest::newRow("ścieżka z ..") << QByteArray("zly.txt") << QByteArray("\\..\\..\\") << true;
        QTest::newRow("ścieżka z dyskiem") << QByteArray("zly.txt") << QByteArray("c:\\tmp\\") << true;
    }
    void nazwyWychodzaceZKatalogu()
    {
        QFETCH(QByteArray, nazwa);
        QFETCH(QByteArray, sciezka);
        QFETCH(bool, zeSciezka);
        const QString a = p(QStringLiteral("trawers.zlb"));
        // A valid entry comes first, so the test sees both that extraction began and that it
        // stopped at entry 1.
        QVERIFY(zapisz(a, zbudujArchiwum({{"dobry.txt", "ok", false}, {nazwa, "zle", false, sciezka}})));
        const QString baza = p(QStringLiteral("trawers"));
        QDir(baza).removeRecursively();
        // The target lies two levels below baza, so a name that climbs one or two folders up would
        // still land inside baza and appear in the search below.
        const QString cel = baza + QStringLiteral("/a/b");
        TZLBArchive arch;
        arch.ExtractWithPath = zeSciezka;
        arch.OpenArchive(a);
        QCOMPARE(blad([&] { arch.ExtractAll(cel); }), QStringLiteral("Plik (1) jest uszkodzony"));
        QStringList wszystkie;
        for (QDirIterator it(baza, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) wszystkie << it.next();
        // One exact list covers everything: the good file is there and nothing else was written
        // anywhere below baza.
        QCOMPARE(wszystkie, QStringList{cel + QStringLiteral("/dobry.txt")});
        QVERIFY(!QFileInfo::exists(p(QStringLiteral("zly.txt"))));
    }

    void zapisSciezek()
    {
        QDir().mkpath(p(QStringLiteral("zrodla/pod")));
        QVERIFY(zapisz(p(QStringLiteral("zrodla/pod/plik.txt")), tekst(30)));
        const QString a = p(QStringLiteral("sciezki.zlb"));
        QVERIFY(zapisz(a, QByteArray()));
        TZLBArchive arch;
        arch.SavePaths = true;
        arch.OpenArchive(a);
        QVERIFY(arch.AddFile(p(QStringLiteral("zrodla/pod/plik.txt"))));
        const TZLBFileEntry w = arch.GetFileEntry(0);
        QString oczekiwana = QFileInfo(p(QStringLiteral("zrodla/pod"))).absoluteFilePath() + QLatin1Char('/');
        // A drive such as "C:" is cut off and the stored folder starts with the separator after
        // it. On a system without drives there is no colon to find, and the path stays whole.
        if (oczekiwana.indexOf(QLatin1Char(':')) >= 0) oczekiwana = oczekiwana.mid(oczekiwana.indexOf(QLatin1Char(':')) + 1);
        oczekiwana.replace(QLatin1Char('/'), QLatin1Char('\\'));
        QCOMPARE(w.sciezka(), oczekiwana);
        // With SavePaths on, an entry is identified by folder and name together, so the full path
        // finds it and the bare name below does not. The case of the ASCII letters in the name
        // still doesn't matter.
        QCOMPARE(arch.FindFile(p(QStringLiteral("zrodla/pod/PLIK.txt"))), 0);
        QCOMPARE(arch.FindFile(QStringLiteral("plik.txt")), -1);
        arch.ExtractWithPath = true;
        const QString cel = p(QStringLiteral("ze_sciezka"));
        arch.ExtractAll(cel);
        QString wzgledna = oczekiwana;
        wzgledna.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // The stored folder begins with a separator once the drive is gone, so it can be put
        // straight after the target folder.
        QCOMPARE(czytaj(cel + wzgledna + QStringLiteral("plik.txt")), tekst(30));
    }

    // A stored folder is joined to the target folder with a separator: one that does not begin
    // with a separator (a relative folder given to SavePaths, or a hand-made archive) stays
    // below the target instead of making a sibling folder of it.
    void sciezkaWzglednaPodKatalogiem_data()
    {
        QTest::addColumn<QByteArray>("sciezka");
        QTest::addColumn<QString>("oczekiwany");
        // Simply joining the two strings would turn "cel" and "obok\\" into the folder "celobok"
        // beside the target.
        QTest::newRow("bez separatora na początku") << QByteArray("obok\\") << "cel/obok/plik.txt";
        QTest::newRow("dwa poziomy") << QByteArray("pomoc\\obrazy\\") << "cel/pomoc/obrazy/plik.txt";
        QTest::newRow("z separatorem na początku") << QByteArray("\\pod\\") << "cel/pod/plik.txt";
        QTest::newRow("ukośniki") << QByteArray("a/b/") << "cel/a/b/plik.txt";
        QTest::newRow("pusta") << QByteArray() << "cel/plik.txt";
    }
    void sciezkaWzglednaPodKatalogiem()
    {
        QFETCH(QByteArray, sciezka);
        QFETCH(QString, oczekiwany);
        const QString a = p(QStringLiteral("wzgledna.zlb"));
        QVERIFY(zapisz(a, zbudujArchiwum({{"plik.txt", "tresc", false, sciezka}})));
        const QString baza = p(QStringLiteral("wzgledna"));
        // The check lists every file below baza, so leftovers of the previous row would make it
        // fail.
        QDir(baza).removeRecursively();
        TZLBArchive arch;
        arch.ExtractWithPath = true;
        arch.OpenArchive(a);
        arch.ExtractAll(baza + QStringLiteral("/cel"));
        QStringList wszystkie;
        for (QDirIterator it(baza, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            wszystkie << QDir(baza).relativeFilePath(it.next());
        QCOMPARE(wszystkie, QStringList{oczekiwany});
        QCOMPARE(czytaj(baza + QLatin1Char('/') + oczekiwany), QByteArray("tresc"));
    }

    // A symbolic link below the target folder, of an entry's name or standing for a stored
    // folder, to a file or folder outside it or to nothing: the extraction stops before its
    // first file, writes nothing through the link and leaves the link itself in place.
    void dowiazaniaWCelu_data()
    {
        QTest::addColumn<QByteArray>("sciezka");   // stored folder of the second entry
        QTest::addColumn<QString>("dowiazanie");   // made in the target folder
        QTest::addColumn<QString>("wskazuje");     // what it points at, below poza/
        QTest::newRow("plik do pliku") << QByteArray() << "plik.txt" << "plik.txt";
        // A link to nothing needs its own row because QFileInfo::exists reports such a link as
        // missing, although opening it for writing could create the file it names.
        QTest::newRow("plik do niczego") << QByteArray() << "plik.txt" << "brak.txt";
        QTest::newRow("folder do folderu") << QByteArray("pod\\") << "pod" << "folder";
        QTest::newRow("głębszy folder") << QByteArray("a\\pod\\") << "a/pod" << "folder";
    }
    void dowiazaniaWCelu()
    {
        QFETCH(QByteArray, sciezka);
        QFETCH(QString, dowiazanie);
        QFETCH(QString, wskazuje);
        const QString baza = p(QStringLiteral("dowiazania"));
        QDir(baza).removeRecursively();
        const QString poza = baza + QStringLiteral("/poza");
        const QString cel = baza + QStringLiteral("/cel");
        QVERIFY(QDir().mkpath(poza + QStringLiteral("/folder")));
        QVERIFY(QDir().mkpath(cel + QStringLiteral("/a")));
        QVERIFY(zapisz(poza + QStringLiteral("/plik.txt"), "nie do ruszenia"));
        // The first argument is what the link points at, the second where the link is made. The
        // folder cel/a was created above because the last row puts its link inside it.
        QVERIFY(QFile::link(poza + QLatin1Char('/') + wskazuje, cel + QLatin1Char('/') + dowiazanie));
        const QString a = p(QStringLiteral("dowiazania.zlb"));
        QVERIFY(zapisz(a, zbudujArchiwum({{"pierwszy.txt", "nowy", false}, {"plik.txt", "z archiwum", false, sciezka}})));

        TZLBArchive arch;
        arch.ExtractWithPath = true;
        arch.OpenArchive(a);
        // Stays empty when nothing is raised, so the comparison after the try block fails in that
        // case too.
        QString plik;
        try {
            arch.ExtractAll(cel);
        } catch (const BladDowiazania& b) {
            plik = b.plik();
            QCOMPARE(b.cel(), poza + QLatin1Char('/') + wskazuje);
            QCOMPARE(b.komunikat(), QStringLiteral("Plik %1 w folderze %2 jest dowiązaniem symbolicznym do %3; pliki nie "
                                                   "zostały rozpakowane")
                                        .arg(dowiazanie, cel, poza + QLatin1Char('/') + wskazuje));
        }
        QCOMPARE(plik, dowiazanie);
        QCOMPARE(QFileInfo(cel + QLatin1Char('/') + dowiazanie).symLinkTarget(), poza + QLatin1Char('/') + wskazuje);
        // The first entry has no link in its way, yet it must not be written: all targets have to
        // be examined before the first file is extracted.
        QVERIFY(!QFileInfo::exists(cel + QStringLiteral("/pierwszy.txt")));
        // Lists all that lies outside the target. A file written through a link would add an
        // entry, such as brak.txt for the link to nothing.
        QStringList wszystkie;
        for (QDirIterator it(poza, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories); it.hasNext();)
            wszystkie << QDir(poza).relativeFilePath(it.next());
        wszystkie.sort();
        QCOMPARE(wszystkie, (QStringList{QStringLiteral("folder"), QStringLiteral("plik.txt")}));
        QCOMPARE(czytaj(poza + QStringLiteral("/plik.txt")), QByteArray("nie do ruszenia"));
    }

    // The target folder may itself be a link: the files go where it points.
    void celJestDowiazaniem()
    {
        const QString baza = p(QStringLiteral("cel_dowiazanie"));
        QDir(baza).removeRecursively();
        QVERIFY(QDir().mkpath(baza + QStringLiteral("/prawdziwy")));
        QVERIFY(QFile::link(baza + QStringLiteral("/prawdziwy"), baza + QStringLiteral("/cel")));
        const QString a = p(QStringLiteral("cel_dowiazanie.zlb"));
        QVERIFY(zapisz(a, zbudujArchiwum({{"plik.txt", "tresc", false, "pod\\"}})));
        TZLBArchive arch;
        arch.ExtractWithPath = true;
        arch.OpenArchive(a);
        arch.ExtractAll(baza + QStringLiteral("/cel"));
        QCOMPARE(czytaj(baza + QStringLiteral("/prawdziwy/pod/plik.txt")), QByteArray("tresc"));
    }

    // A folder longer than 255 bytes is cut to 255 in the record.
    void dlugaSciezkaObcieta()
    {
        QString k = p(QStringLiteral("dlugie"));
        // Six folder names of 50 letters with their separators add 306 characters, so the path is
        // longer than 255 whatever the temporary folder is called.
        for (int i = 0; i < 6; ++i) k += QLatin1Char('/') + QString(50, QLatin1Char('a' + i));
        QVERIFY(QDir().mkpath(k));
        QVERIFY(zapisz(k + QStringLiteral("/x.txt"), "x"));
        const QString a = p(QStringLiteral("dluga.zlb"));
        QVERIFY(zapisz(a, QByteArray()));
        TZLBArchive arch;
        arch.SavePaths = true;
        arch.OpenArchive(a);
        QVERIFY(arch.AddFile(k + QStringLiteral("/x.txt")));
        const TZLBFileEntry w = arch.GetFileEntry(0);
        // 255 is the most that the length byte of the field can express. The name has a field of
        // its own and isn't affected by the cut.
        QCOMPARE(w.FilePath.size(), 255);
        QCOMPARE(w.FileName, QByteArray("x.txt"));
        QVERIFY(QString(k).replace(QLatin1Char('/'), QLatin1Char('\\')).startsWith(w.sciezka()));
    }

    void raportyPostepu()
    {
        QVERIFY(zapisz(p(QStringLiteral("postep.txt")), tekst(30000)));
        const QString a = p(QStringLiteral("postep.zlb"));
        QVERIFY(zapisz(a, QByteArray()));
        TZLBArchive arch;
        QVector<QPair<QString, int>> raporty;
        arch.OnProgress = [&](const QString& k, int pr) { raporty.append({k, pr}); };
        arch.OpenArchive(a);
        QCOMPARE(raporty.last(), qMakePair(a, 0));
        raporty.clear();
        QVERIFY(arch.AddFile(p(QStringLiteral("postep.txt"))));
        const QString aktualizacja = QStringLiteral("Aktualizacja %1").arg(p(QStringLiteral("postep.txt")));
        // One add passes through several stages that report under different texts: copying the
        // file, writing the directory and reading it back.
        QVERIFY(raporty.contains(qMakePair(aktualizacja, 100)));
        QVERIFY(raporty.contains(qMakePair(QStringLiteral("Zapisuje rejestru kompresji"), 0)));
        QVERIFY(raporty.contains(qMakePair(QStringLiteral("Rozpakowywanie rejestrów kompresji"), 100)));
        int poprzedni = -1;
        for (const auto& r : raporty)
            if (r.first == aktualizacja) {
                // Within one file the percentage may repeat but never fall, and it stays at 100 or
                // below.
                QVERIFY(r.second >= poprzedni && r.second <= 100);
                poprzedni = r.second;
            }
        raporty.clear();
        arch.ExtractAll(p(QStringLiteral("postep_wyjscie")));
        QVERIFY(raporty.size() > 2);
        // The file ends at 100, and the very last report carries the archive name with 0, as after
        // opening. The size check above keeps the index below from going negative.
        QCOMPARE(raporty[raporty.size() - 2], qMakePair(QStringLiteral("Rozpakowywanie postep.txt"), 100));
        QCOMPARE(raporty.last(), qMakePair(a, 0));
    }

    // Entries much larger than one read: a raw one of 1,000,000 bytes, a compressed one of
    // about 1 MB and a small one after them come out byte for byte, with or without the
    // CRC check, and progress still comes for every 4,096 bytes written.
    void duzeWpisy_data()
    {
        QTest::addColumn<bool>("sprawdzCrc");
        QTest::newRow("CheckCRC") << true;
        QTest::newRow("bez CheckCRC") << false;
    }
    void duzeWpisy()
    {
        QFETCH(bool, sprawdzCrc);
        // The raw entry has 1,000,000 bytes and the text one 1,008,890. The small one comes last,
        // so it shows that reading continues at the right place after two large entries.
        const QByteArray surowy = losowe(1000000, 21), tekstowy = tekst(30000), maly = tekst(3);
        QVERIFY(tekstowy.size() > 1000000);
        const QString a = p(QStringLiteral("duze.zlb"));
        QVERIFY(zapisz(a, zbudujArchiwum({{"surowy.bin", surowy, false}, {"tekst.txt", tekstowy, true},
                                          {"maly.txt", maly, false}})));
        TZLBArchive arch;
        arch.CheckCRC = sprawdzCrc;
        QVector<int> raportySurowego, raportyTekstu;
        arch.OnProgress = [&](const QString& k, int pr) {
            if (k == QStringLiteral("Rozpakowywanie surowy.bin")) raportySurowego << pr;
            if (k == QStringLiteral("Rozpakowywanie tekst.txt")) raportyTekstu << pr;
        };
        arch.OpenArchive(a);
        const QString cel = p(QStringLiteral("duze_wyjscie"));
        QDir(cel).removeRecursively();
        arch.ExtractAll(cel);
        QCOMPARE(czytaj(cel + QStringLiteral("/surowy.bin")), surowy);
        QCOMPARE(czytaj(cel + QStringLiteral("/tekst.txt")), tekstowy);
        QCOMPARE(czytaj(cel + QStringLiteral("/maly.txt")), maly);
        QCOMPARE(QDir(cel).entryList(QDir::Files | QDir::Hidden).size(), 3);  // no temporary file left

        // 1,000,000 bytes in blocks of 4,096: 244 full blocks and one of 576 bytes.
        QCOMPARE(raportySurowego.size(), 245);
        // The values are rounded to the nearest whole number and not cut off: 0.41 gives 0, 50.38
        // gives 50, and 99.94 already gives 100 one block before the end.
        QCOMPARE(raportySurowego[0], 0);     // 4,096 bytes = 0.41 %
        QCOMPARE(raportySurowego[122], 50);  // 503,808 bytes = 50.38 %
        QCOMPARE(raportySurowego[243], 100); // 999,424 bytes = 99.94 %
        QCOMPARE(raportySurowego[244], 100);
        // The division rounds up, so an incomplete last block counts: 1,008,890 bytes make 246
        // full blocks and one of 1,274 bytes, 247 reports at least.
        QVERIFY(raportyTekstu.size() >= (tekstowy.size() + 4095) / 4096);
        QVERIFY(std::is_sorted(raportyTekstu.begin(), raportyTekstu.end()));
        QCOMPARE(raportyTekstu.last(), 100);
    }

    // A compressed entry of 2 MB damaged near the end of its stream is refused as a whole,
    // though most of it was already written out: the file it would replace keeps its content
    // and no temporary file is left beside it.
    void uszkodzonyDuzyWpisNieRuszaCelu()
    {
        const QByteArray dane = tekst(60000);
        QByteArray zle = zbudujArchiwum({{"duzy.txt", dane, true}});
        const qsizetype t = zle.size() - 36;
        // Position 16 of the trailer is the offset of the directory. With one entry starting at 0
        // it equals the stored size of that entry, and so the end of its stream.
        const quint32 zapisane = odczyt32(zbudujArchiwum({{"duzy.txt", dane, true}}), t + 16);
        QVERIFY(zapisane > 100000);
        // A hundred bytes about 2,000 before the end are overwritten, so that most of the
        // 2,028,890 bytes can be unpacked before the damage is met.
        for (qsizetype i = zapisane - 2000; i < zapisane - 1900; ++i) zle[i] = static_cast<char>(0x55);
        QByteArray crc;
        le32(crc, zlibCrc(zle.left(t)));
        zle.replace(t, 4, crc);
        const QString a = p(QStringLiteral("duzy_zly.zlb"));
        QVERIFY(zapisz(a, zle));
        const QString cel = p(QStringLiteral("duzy_zly_wyjscie"));
        QDir(cel).removeRecursively();
        QDir().mkpath(cel);
        QVERIFY(zapisz(cel + QStringLiteral("/duzy.txt"), "stara zawartość"));
        TZLBArchive arch;
        arch.CheckCRC = true;
        arch.OpenArchive(a);
        QCOMPARE(blad([&] { arch.ExtractAll(cel); }), QStringLiteral("Plik (0) jest uszkodzony"));
        QCOMPARE(czytaj(cel + QStringLiteral("/duzy.txt")), QByteArray("stara zawartość"));
        // Hidden files are listed as well, so a temporary file with a leading dot would also be
        // noticed.
        QCOMPARE(QDir(cel).entryList(QDir::Files | QDir::Hidden), QStringList{"duzy.txt"});
    }

    void zbieraniePlikow()
    {
        const QString k = p(QStringLiteral("drzewo"));
        QDir().mkpath(k + QStringLiteral("/pod"));
        QVERIFY(zapisz(k + QStringLiteral("/a.txt"), "a"));
        QVERIFY(zapisz(k + QStringLiteral("/pod/b.txt"), "b"));
        TZLBArchive arch;
        QStringList l;
        arch.CollectFolderFiles(k + QLatin1Char('/'), l);
        // RecursePaths has not been set yet, so the file in the subfolder is left out. The
        // trailing separator of the folder must not be doubled in the result.
        QCOMPARE(l, QStringList{k + QStringLiteral("/a.txt")});
        l.clear();
        arch.RecursePaths = true;
        arch.SavePaths = true;
        arch.CollectFolderFiles(k, l);
        // With both options set the order is fixed: files of the subfolder first, then the
        // folder's own files, then the path of the subfolder itself.
        QCOMPARE(l, (QStringList{k + QStringLiteral("/pod/b.txt"), k + QStringLiteral("/a.txt"), k + QStringLiteral("/pod")}));
    }

    void wierszPolecen()
    {
        const QString cli = test::katalogBin() + QStringLiteral("velmira-cli");
        QVERIFY(QFileInfo(cli).isExecutable());
        // Runs the program in the temporary folder, so that the arguments may be relative paths,
        // and returns its exit code. A crash gives -1 and can't be taken for one of the codes 0, 1
        // and 2 expected below.
        auto uruchom = [&](const QStringList& args, QString* wyjscie = nullptr, QString* bledy = nullptr) {
            QProcess pr;
            pr.setWorkingDirectory(m_dir.path());
            pr.start(cli, args);
            pr.waitForFinished(60000);
            if (wyjscie) *wyjscie = QString::fromUtf8(pr.readAllStandardOutput());
            if (bledy) *bledy = QString::fromUtf8(pr.readAllStandardError());
            return pr.exitStatus() == QProcess::NormalExit ? pr.exitCode() : -1;
        };
        QDir().mkpath(p(QStringLiteral("cli")));
        const QByteArray t = tekst(3000), l = losowe(10000, 99);
        QVERIFY(zapisz(p(QStringLiteral("cli/tekst.txt")), t));
        QVERIFY(zapisz(p(QStringLiteral("cli/łódź.bin")), l));
        const QString a = p(QStringLiteral("cli/nowe.dvx"));
        QString out, err;
        // The archive doesn't exist yet: the command creates it, unlike OpenArchive, which raises
        // an error for a missing file.
        QCOMPARE(uruchom({"zlb", "add", a, p(QStringLiteral("cli/tekst.txt")), "--level", "maximum"}), 0);
        QCOMPARE(uruchom({"zlb", "add", "cli/nowe.dvx", "cli/łódź.bin", "--level", "none"}), 0);
        QCOMPARE(uruchom({"zlb", "list", a}, &out), 0);
        const QStringList linie = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(linie.size(), 2);
        // The fields are index, name, size, stored size, kind and CRC, separated by tabs, with the
        // CRC as eight hex digits padded with zeros. The expected stored size comes from zlib at
        // level 9, which "maximum" has to equal byte for byte in length.
        QCOMPARE(linie[0], QStringLiteral("0\ttekst.txt\t%1\t%2\tcompressed\t%3")
                               .arg(t.size())
                               .arg(zlibKompresja(t, 9).size())
                               .arg(zlibCrc(t), 8, 16, QLatin1Char('0')));
        QCOMPARE(linie[1], QStringLiteral("1\tłódź.bin\t%1\t%1\traw\t%2").arg(l.size()).arg(zlibCrc(l), 8, 16, QLatin1Char('0')));

        QCOMPARE(uruchom({"zlb", "add", a, p(QStringLiteral("cli/tekst.txt"))}, nullptr, &err), 1);
        QCOMPARE(err.trimmed(), a + QStringLiteral(": Plik już istnieje"));
        // Exit code 2 marks wrong arguments, here an unknown level name, while 1 is used for
        // errors of the archive or its files.
        QCOMPARE(uruchom({"zlb", "add", a, p(QStringLiteral("cli/tekst.txt")), "--level", "max"}, nullptr, &err), 2);
        QCOMPARE(uruchom({"zlb", "list", p(QStringLiteral("cli/brak.dvx"))}, nullptr, &err), 1);
        QCOMPARE(err.trimmed(), p(QStringLiteral("cli/brak.dvx")) + QStringLiteral(": Nie można odnaleźć wskazanego zbioru"));
        QCOMPARE(uruchom({"zlb", "add", p(QStringLiteral("cli/nowe2.dvx")), p(QStringLiteral("cli/brak.txt"))}, nullptr, &err), 1);
        QVERIFY(err.contains(QStringLiteral("nie można otworyć pliku")));
        // A failed add to a new archive must not leave an empty archive file behind.
        QVERIFY(!QFileInfo::exists(p(QStringLiteral("cli/nowe2.dvx"))));

        const QByteArray t2 = tekst(6000);
        // The first write fails while the folder "inne" doesn't exist; then the folder is made and
        // the write is tried again.
        QVERIFY(zapisz(p(QStringLiteral("cli/inne/tekst.txt")), t2) ||
                (QDir().mkpath(p(QStringLiteral("cli/inne"))) && zapisz(p(QStringLiteral("cli/inne/tekst.txt")), t2)));
        // Entry 1 is łódź.bin, so replacing it with a file called tekst.txt is refused, while
        // index 0 in the next command fits the name.
        QCOMPARE(uruchom({"zlb", "replace", a, "1", p(QStringLiteral("cli/inne/tekst.txt"))}, nullptr, &err), 1);
        QCOMPARE(err.trimmed(), a + QStringLiteral(": W pliku skompresowanym nie istnieje taki zbiór"));
        QCOMPARE(uruchom({"zlb", "replace", a, "0", p(QStringLiteral("cli/inne/tekst.txt"))}), 0);

        QCOMPARE(uruchom({"zlb", "extract", a, p(QStringLiteral("cli/wyjscie")), "--check-crc"}), 0);
        QCOMPARE(czytaj(p(QStringLiteral("cli/wyjscie/tekst.txt"))), t2);
        QCOMPARE(czytaj(p(QStringLiteral("cli/wyjscie/łódź.bin"))), l);

        QByteArray zepsute = czytaj(a);
        // Changes one bit in the data area, which the archive CRC covers. The command below must
        // fail even without --check-crc, because this CRC is tested on opening.
        zepsute[10] = static_cast<char>(zepsute[10] ^ 1);
        QVERIFY(zapisz(a, zepsute));
        QCOMPARE(uruchom({"zlb", "extract", a, p(QStringLiteral("cli/wyjscie"))}, nullptr, &err), 1);
        QCOMPARE(err.trimmed(), a + QStringLiteral(": Skompresowany zbiór jest uszkodzony"));
    }
};

// Generates a main() with a QCoreApplication, so the tests and the started processes need no
// display. The .moc file below holds the meta-object code that Q_OBJECT requires for a class
// defined in a source file.
QTEST_GUILESS_MAIN(TestZlb)
#include "test_zlb.moc"
