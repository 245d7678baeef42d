#pragma once
// Journal identification of imported publications: the whole journal list read once into a
// hash of case-folded names, one lookup per row. A name matches only as a whole, letter case
// ignored (Polish letters included); the first journal in name order wins among names that
// differ only in letter case.

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

#include "store/zapis_wykazu.h"

namespace velmira {

class ListaCzasopism;

// Columns of a publication row.
inline constexpr int KOLUMNA_CZASOPISMA = 0;
inline constexpr int KOLUMNA_CZASOPISMA_Z_LISTY = 4;
inline constexpr int KOLUMNA_PUNKTOW = 5;

class IdentyfikacjaCzasopism {
public:
    struct Trafienie {
        QString czasopismo;
        QString punkty;
    };

    IdentyfikacjaCzasopism() = default;
    // Every journal of the list, whatever its list kind: the list's filter is removed first.
    explicit IdentyfikacjaCzasopism(ListaCzasopism& lista);

    // The same from the journal list database (table lista_ministerstwa) without building
    // the list window's sorted list: the names are read once and only names that collide
    // ignoring case are compared in name order. false with the reason on `blad` when the list
    // cannot be read (the reasons of ListaCzasopism::wczytaj).
    bool wczytaj(const QSqlDatabase& db, QString* blad);

    // Journals are added in name order; a later name equal to an earlier one ignoring case is
    // not taken.
    void dodaj(const QString& czasopismo, const QString& punkty);
    int liczba() const { return int(m_wpisy.size()); }

    std::optional<Trafienie> znajdz(const QString& nazwa) const;

    // Fills columns 4 and 5 of a publication row from column 0: the list's name and points,
    // or an empty name and "0". Returns true when identified.
    bool identyfikuj(QStringList& wiersz) const;

private:
    QHash<QString, Trafienie> m_wpisy;
};

}  // namespace velmira
