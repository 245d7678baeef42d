// The list XML reader: any document is read into rows of a list's width, as the XML import
// of a list does; a document that reads is written back by the exporter and must read back
// to the same rows; publication rows then get their journals identified.

#include "import/identyfikacja.h"
#include "import/wykaz_xml.h"
#include "wspolne.h"

using namespace velmira;
using namespace velmira::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar)
{
    static const IdentyfikacjaCzasopism czasopisma = [] {
        IdentyfikacjaCzasopism c;
        c.dodaj(QStringLiteral("Acta Physica Polonica A"), QStringLiteral("15"));
        c.dodaj(QStringLiteral("Żywność. Nauka. Technologia. Jakość"), QStringLiteral("9,5"));
        return c;
    }();
    const QByteArray bajty(reinterpret_cast<const char*>(dane), static_cast<qsizetype>(rozmiar));
    for (const int kolumn : {4, 13}) {
        const WynikCzytaniaXml w = czytajWykazXml(bajty, kolumn);
        if (!w.ok) {
            VELMIRA_SPRAWDZ(!w.blad.isEmpty(), QString());
            continue;
        }
        VELMIRA_SPRAWDZ(!w.wiersze.isEmpty(), QString());
        for (const QStringList& r : w.wiersze) VELMIRA_SPRAWDZ(r.size() == kolumn, QString::number(r.size()));

        Wykaz wykaz;
        QStringList tytuly;
        for (int c = 1; c <= kolumn; ++c) tytuly << QStringLiteral("Kolumna %1").arg(c);
        wykaz << tytuly << w.wiersze;
        const WynikCzytaniaXml znowu = czytajWykazXml(wykazDoXml(wykaz), kolumn);
        VELMIRA_SPRAWDZ(znowu.ok, znowu.blad);
        for (qsizetype r = 0; r < w.wiersze.size(); ++r)
            for (int c = 0; c < kolumn; ++c)
                VELMIRA_SPRAWDZ(znowu.wiersze.value(r).value(c) == w.wiersze[r][c],
                                QStringLiteral("wiersz %1 kolumna %2: \"%3\" -> \"%4\"")
                                    .arg(r)
                                    .arg(c)
                                    .arg(w.wiersze[r][c], znowu.wiersze.value(r).value(c)));
        VELMIRA_SPRAWDZ(znowu.wiersze.size() == w.wiersze.size(), QString());

        if (kolumn == 13) {
            const int n = identyfikujPoImporcie(wykaz, czasopisma);
            VELMIRA_SPRAWDZ(n >= 0 && n <= w.wiersze.size(), QString::number(n));
        }
    }
    return 0;
}
