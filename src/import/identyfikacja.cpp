#include "import/identyfikacja.h"

#include "lists/lista_czasopism.h"

namespace velmira {

IdentyfikacjaCzasopism::IdentyfikacjaCzasopism(ListaCzasopism& lista)
{
    lista.ustawFiltr(0);
    m_wpisy.reserve(lista.liczba());
    for (int i = 0; i < lista.liczba(); ++i) {
        const Czasopismo& c = lista.pozycja(i);
        dodaj(c.czasopismo, c.punkty);
    }
}

void IdentyfikacjaCzasopism::dodaj(const QString& czasopismo, const QString& punkty)
{
    const QString klucz = czasopismo.toCaseFolded();
    if (!m_wpisy.contains(klucz)) m_wpisy.insert(klucz, Trafienie{czasopismo, punkty});
}

std::optional<IdentyfikacjaCzasopism::Trafienie> IdentyfikacjaCzasopism::znajdz(const QString& nazwa) const
{
    const auto it = m_wpisy.constFind(nazwa.toCaseFolded());
    if (it == m_wpisy.constEnd()) return std::nullopt;
    return *it;
}

bool IdentyfikacjaCzasopism::identyfikuj(QStringList& wiersz) const
{
    while (wiersz.size() <= KOLUMNA_PUNKTOW) wiersz << QString();
    const std::optional<Trafienie> t = znajdz(wiersz.at(KOLUMNA_CZASOPISMA));
    wiersz[KOLUMNA_CZASOPISMA_Z_LISTY] = t ? t->czasopismo : QString();
    wiersz[KOLUMNA_PUNKTOW] = t ? t->punkty : QStringLiteral("0");
    return bool(t);
}

}  // namespace velmira
