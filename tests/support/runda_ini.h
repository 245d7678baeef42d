#pragma once
// Writes a context into a real velmira.ini at `sciezka` and reads it back into a fresh one.

#include <QtTest>

#include "shell/kontekst.h"
#include "shell/plik_ini.h"

namespace velmira::test {

inline KontekstAplikacji rundaPrzezIni(const KontekstAplikacji& k, const QString& sciezka)
{
    PlikIni zapis;
    ZapiszUstawienia(zapis, k);
    [&] { QVERIFY(zapis.zapisz(sciezka)); }();
    PlikIni odczyt;
    [&] { QVERIFY(odczyt.wczytaj(sciezka)); }();
    KontekstAplikacji w;
    CzytajUstawienia(odczyt, w);
    return w;
}

}  // namespace velmira::test
