// The version file of an update and its signature: the bytes decoded as the update does,
// parsed into update objects, and the detached signature checked with the test key.
// Input: the version file, then a zero byte and the signature file (see klucz_testowy.h).

#include "klucz_testowy.h"
#include "update/plik_wersji.h"
#include "wspolne.h"

using namespace velmira;
using namespace velmira::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar)
{
    static const KluczTestowy klucz = kluczTestowy();
    const QByteArray wejscie(reinterpret_cast<const char*>(dane), static_cast<qsizetype>(rozmiar));
    const qsizetype sep = wejscie.lastIndexOf(SEPARATOR_PODPISU);
    const QByteArray wersja = sep < 0 ? wejscie : wejscie.left(sep);
    const QByteArray plikPodpisu = sep < 0 ? QByteArray() : wejscie.mid(sep + 1);

    int wiersz = 0;
    const std::optional<QVector<obiekt_aktualizacji>> lista = czytajPlikWersji(tekstPlikuWersji(wersja), &wiersz);
    if (lista) {
        for (const obiekt_aktualizacji& o : *lista) {
            VELMIRA_SPRAWDZ(o.dostepna >= 0, o.nazwa);
            VELMIRA_SPRAWDZ(!o.aktualny && o.zainstalowana == 0, o.nazwa);
            VELMIRA_SPRAWDZ(o.skrot.isEmpty() || (o.skrot.size() == 64 && o.skrot == o.skrot.toLower()), o.skrot);
            (void)tekstWersji(o.dostepna);
        }
    } else {
        VELMIRA_SPRAWDZ(wiersz >= 2, QString::number(wiersz));
    }

    const QByteArray podpis = podpisZPliku(plikPodpisu);
    VELMIRA_SPRAWDZ(podpis.isEmpty() || podpis.size() == 64, QString::number(podpis.size()));
    if (podpisPoprawny(wersja, podpis, klucz.publiczny)) {
        // A valid signature covers every byte: any changed byte or a cut-off end fails.
        QByteArray zmieniona = wersja;
        if (!zmieniona.isEmpty()) {
            zmieniona[zmieniona.size() / 2] = static_cast<char>(zmieniona[zmieniona.size() / 2] ^ 0x01);
            VELMIRA_SPRAWDZ(!podpisPoprawny(zmieniona, podpis, klucz.publiczny), QString());
            VELMIRA_SPRAWDZ(!podpisPoprawny(wersja.chopped(1), podpis, klucz.publiczny), QString());
        }
        VELMIRA_SPRAWDZ(!podpisPoprawny(wersja + '\n', podpis, klucz.publiczny), QString());
        VELMIRA_SPRAWDZ(!podpisPoprawny(wersja, podpis, QByteArray(32, '\0')), QString());
    }
    return 0;
}
