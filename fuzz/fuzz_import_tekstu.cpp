// The import of a list from text: the bytes decoded as a user's file is, parsed into preview
// rows with a structure the first bytes choose, checked by SprawdzWiersze and appended to an
// empty list.
// Input: byte 0 the list kind (mod 51); byte 1 bit 0 lines mode, bits 1..4 lines per record
// (1..12 after mod), bit 5 the reporting year 2007/2008; byte 2 the separator (of a small
// table); byte 3 the shift of the field-to-column map; the rest is the file.

#include <QHash>

#include "import/dekodowanie.h"
#include "import/identyfikacja.h"
#include "import/import_tekstu.h"
#include "store/baza.h"
#include "store/zapis_wykazu.h"
#include "wspolne.h"

using namespace velmira;
using namespace velmira::fuzz;

namespace {
constexpr int LICZBA_RODZAJOW = 51;
const char* const SEPARATORY[] = {";", "\t", ",", "|", " ", ";;", "ab", "\xC5\x82", "\r"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar)
{
    // The input length limits of the detail fields, as the survey database declares them.
    static const QVector<QHash<QString, int>> limity = [] {
        Baza baza;
        QString b;
        if (!baza.otworzAnkiete(katalogProgramu() + QStringLiteral("dane/velmira.mdb"), &b)) blad("baza ankiety", b);
        QVector<QHash<QString, int>> l;
        for (int r = 0; r < LICZBA_RODZAJOW; ++r) l << limityRodzaju(baza, r);
        baza.zamknij();
        return l;
    }();
    static const IdentyfikacjaCzasopism czasopisma = [] {
        IdentyfikacjaCzasopism c;
        c.dodaj(QStringLiteral("Acta Physica Polonica A"), QStringLiteral("15"));
        c.dodaj(QStringLiteral("Żywność. Nauka. Technologia. Jakość"), QStringLiteral("9,5"));
        return c;
    }();
    if (rozmiar < 4) return 0;

    const int rodzaj = dane[0] % LICZBA_RODZAJOW;
    StrukturaImportu s;
    s.trybLinii = dane[1] & 1;
    s.liniiNaOpis = 1 + ((dane[1] >> 1) & 0x0F) % MAKS_LINII_OPISU;
    const int rok = (dane[1] & 0x20) ? 2008 : 2007;
    s.separator = QString::fromUtf8(SEPARATORY[dane[2] % std::size(SEPARATORY)]);

    const Wykaz pusty = pustyWykaz(rodzaj);
    const QStringList tytuly = pusty.value(0);
    const int kolumn = int(tytuly.size());
    for (int n = 0; n < LICZBA_POL_IMPORTU; ++n) s.kolumny[n] = (n + dane[3]) % (kolumn + 1) - 1;

    const QByteArray bajty(reinterpret_cast<const char*>(dane + 4), static_cast<qsizetype>(rozmiar - 4));
    const WynikDekodowania tekst = dekodujTekst(bajty);
    if (tekst.wierszBledu > 0) return 0;

    const Wykaz podglad = parsujTekst(tekst.tekst, s, rodzaj, tytuly, &czasopisma);
    VELMIRA_SPRAWDZ(podglad.size() >= 2, QString::number(podglad.size()));
    VELMIRA_SPRAWDZ(podglad[0] == tytuly, QString());
    for (const QStringList& w : podglad) VELMIRA_SPRAWDZ(w.size() == kolumn, QString::number(w.size()));
    (void)naglowekPodgladu(int(podglad.size()) - 1);

    const QString raport = SprawdzWiersze(podglad, rodzaj, limity[rodzaj], rok);
    VELMIRA_SPRAWDZ(raport.isEmpty() || raport.startsWith(QLatin1String("\r\n")), raport.left(200));

    Wykaz lista = pusty;
    dolaczWiersze(lista, podglad);
    VELMIRA_SPRAWDZ(lista.size() == podglad.size(), QStringLiteral("%1 %2").arg(lista.size()).arg(podglad.size()));
    return 0;
}
