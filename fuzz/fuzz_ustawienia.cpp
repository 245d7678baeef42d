// The settings file velmira.ini: read from disk as the program reads it at start, its keys
// taken into the application context, written back and read again. The text written must
// read back to the same settings.

#include "shell/kontekst.h"
#include "shell/plik_ini.h"
#include "wspolne.h"

using namespace velmira;
using namespace velmira::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar)
{
    static const QString plik = katalogRoboczy() + QStringLiteral("velmira.ini");
    if (!zapiszPlik(plik, QByteArray(reinterpret_cast<const char*>(dane), static_cast<qsizetype>(rozmiar))))
        blad("nie można zapisać pliku ustawień");

    PlikIni ini;
    VELMIRA_SPRAWDZ(ini.wczytaj(plik), QString());
    KontekstAplikacji k;
    k.katalog_programu = katalogRoboczy();
    CzytajUstawienia(ini, k);

    // What the program writes back is read back unchanged.
    const QString tekst = ini.doTekstu();
    PlikIni drugi;
    drugi.zTekstu(tekst);
    VELMIRA_SPRAWDZ(drugi.doTekstu() == tekst, tekst);

    PlikIni zapisany;
    ZapiszUstawienia(zapisany, k);
    KontekstAplikacji k2;
    k2.katalog_programu = k.katalog_programu;
    PlikIni odczytany;
    odczytany.zTekstu(zapisany.doTekstu());
    CzytajUstawienia(odczytany, k2);
    PlikIni jeszczeRaz;
    ZapiszUstawienia(jeszczeRaz, k2);
    VELMIRA_SPRAWDZ(jeszczeRaz.doTekstu() == zapisany.doTekstu(), zapisany.doTekstu());
    return 0;
}
