// The ZLB archive reader and its extraction. The input is an archive file; its trailer CRC
// is set to match before it is opened, so that mutations reach the directory and the entries
// instead of stopping at the checksum. Every archive that opens is listed and extracted into a
// folder inside a sandbox, without and (when an entry has one) with the stored folders: nothing
// may appear in the sandbox outside that folder.

#include <QFile>

#include "archive/tzlbarchive.h"
#include "wspolne.h"

using namespace velmira;
using namespace velmira::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar)
{
    static const QString piaskownica = katalogRoboczy() + QStringLiteral("piaskownica");
    static const QString plik = katalogRoboczy() + QStringLiteral("archiwum.zlb");
    const QString cel = piaskownica + QStringLiteral("/cel");
    // Between inputs the sandbox holds the empty target folder alone (see the end of the loop).
    static const bool przygotowana = QDir().mkpath(cel);
    if (!przygotowana) blad("nie można utworzyć piaskownicy");

    QByteArray bajty(reinterpret_cast<const char*>(dane), static_cast<qsizetype>(rozmiar));
    if (bajty.size() >= TZLBTrailer::ROZMIAR) {
        TZLBTrailer t = TZLBTrailer::zBajtow(bajty.constData() + bajty.size() - TZLBTrailer::ROZMIAR);
        t.ArchiveCrc = crc32(bajty.left(bajty.size() - TZLBTrailer::ROZMIAR));
        const QByteArray nowy = t.bajty();
        // Only the checksum field is replaced; the rest of the trailer stays as the input has it.
        bajty.replace(bajty.size() - TZLBTrailer::ROZMIAR, 4, nowy.left(4));
    }
    if (!zapiszPlik(plik, bajty)) blad("nie można zapisać archiwum");

    bool saKatalogi = false;
    for (const bool zeSciezkami : {false, true}) {
        // With no stored folder both passes write the same files: the second is left out.
        if (zeSciezkami && !saKatalogi) break;
        TZLBArchive a;
        a.CheckCRC = true;
        a.ExtractWithPath = zeSciezkami;
        try {
            if (!a.OpenArchive(plik)) blad("OpenArchive zwróciło false dla istniejącego pliku");
        } catch (const BladArchiwum& b) {
            VELMIRA_SPRAWDZ(!b.komunikat().isEmpty(), QString());
            return 0;
        }
        if (!zeSciezkami) {  // the directory as read is the same in both passes
            const int n = a.FileCount();
            VELMIRA_SPRAWDZ(n == a.trailer().EntryCount, QString::number(n));
            for (int i = 0; i < n; ++i) {
                const TZLBFileEntry w = a.GetFileEntry(i);
                VELMIRA_SPRAWDZ(w.FileName.size() <= 255 && w.FilePath.size() <= 255, QString::number(i));
                saKatalogi = saKatalogi || !w.FilePath.isEmpty();
                // Looking a stored name up must not fail, whatever bytes the name holds.
                (void)a.FindFile(w.sciezka() + w.nazwa());
            }
            try {
                a.GetFileEntry(n);
                blad("GetFileEntry poza zakresem nie zgłosiło błędu");
            } catch (const BladArchiwum&) {
            }
        }
        try {
            a.ExtractAll(cel);
        } catch (const BladArchiwum& b) {
            VELMIRA_SPRAWDZ(!b.komunikat().isEmpty(), QString());
        }
        a.CloseArchive();
        const QStringList pliki = zawartosc(piaskownica);
        for (const QString& p : pliki)
            VELMIRA_SPRAWDZ(p == QLatin1String("cel") || p.startsWith(QLatin1String("cel/")),
                            QStringLiteral("zapis poza katalogiem docelowym: %1").arg(p));
        VELMIRA_SPRAWDZ(pliki.contains(QLatin1String("cel")), QStringLiteral("katalog docelowy usunięty"));
        if (pliki.size() > 1) {
            QDir(cel).removeRecursively();
            if (!QDir().mkpath(cel)) blad("nie można odtworzyć katalogu docelowego");
        }
    }
    return 0;
}
