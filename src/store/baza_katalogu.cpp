/*
 * Points the context of one command at its program folder and opens the databases found there.
 */
#include "store/baza_katalogu.h"

#include <QTextStream>

#include "shell/kontekst.h"
#include "store/baza.h"

namespace velmira {

bool otworzBazeKatalogu(const QString& katalog, KontekstAplikacji& k, Baza& baza, bool zListaCzasopism,
                        QTextStream& err)
{
    // Both context fields are set before the open and keep their values when it fails.
    k.katalog_programu = katalog;
    k.sciezka_bazy = katalog + QStringLiteral("dane/velmira.mdb");
    QString blad;
    const bool ok = zListaCzasopism ? baza.otworz(k.sciezka_bazy, k.sciezkaListyCzasopism(), &blad)
                                    : baza.otworzAnkiete(k.sciezka_bazy, &blad);
    if (!ok) err << blad << "\n";
    return ok;
}

}  // namespace velmira
