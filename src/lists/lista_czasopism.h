#pragma once
// The ministry's journal list, read once from the journal list database and kept in memory
// in name order: the browse list of the journal list window (narrowed by list kind), its
// searches, and the identification of a typed journal name.
//
// Searches compare in memory, so the user's text never reaches SQL and "%" or "_" match
// themselves; letter case is ignored for Polish letters as well.

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

namespace velmira {

struct Czasopismo {
    QString czasopismo;
    QString punkty;  // as the list stores it, in the comma form ("12,5")
    int rodzaj = 0;  // 0 list A, 1 list B, 2 groups missing from list B
    QString skrot;
};

class ListaCzasopism {
public:
    // Reads `lista_ministerstwa` whole, ordered by name (Polish collation, letter case ignored).
    bool wczytaj(const QSqlDatabase& db, QString* blad = nullptr);
    bool wczytana() const { return m_wczytana; }
    bool maSkrot() const { return m_maSkrot; }
    int liczbaWszystkich() const { return int(m_wszystkie.size()); }

    // List kind choice: 0 "wszystkie", k = 1..3 shows the journals of `rodzaj` k - 1.
    void ustawFiltr(int pozycja);
    int filtr() const { return m_filtr; }

    // The browse list (filtered) and its current row, -1 when there is none.
    int liczba() const { return int(m_widoczne.size()); }
    const Czasopismo& pozycja(int i) const { return m_wszystkie[m_widoczne[i]].dane; }
    int biezacy() const { return m_biezacy; }
    void ustawBiezacy(int i);
    const Czasopismo* biezace() const;

    enum class Wynik { Znaleziono, NieZnaleziono, Nic };
    struct WynikSzukania {
        Wynik wynik = Wynik::Nic;
        QString komunikat;  // the message to show when nothing was found
    };

    // "Początek nazwy": the first journal of the browse list whose name begins with the text.
    WynikSzukania szukajPoczatku(const QString& tekst);
    // "Fragment nazwy": the first journal of the browse list whose name contains the text;
    // enables or disables "następny".
    WynikSzukania szukajFragmentu(const QString& tekst);
    // "następny": the next journal after the current one whose name contains the text.
    WynikSzukania szukajNastepnego(const QString& tekst);
    bool nastepnyAktywny() const { return m_nastepny; }
    void ustawNastepnyAktywny(bool a) { m_nastepny = a; }

    // The journal whose name, or else whose abbreviation, equals the text ignoring letter
    // case, the first in name order; nothing for a blank text. Does not move the browse list.
    std::optional<Czasopismo> identyfikuj(const QString& nazwa) const;
    // The detail window's identification: removes the filter, identifies the name and makes
    // the journal found the current one.
    std::optional<Czasopismo> AutoIdentyfikacja(const QString& nazwa);

private:
    struct Pozycja {
        Czasopismo dane;
        QString mala;  // the name lower-cased
    };
    QVector<Pozycja> m_wszystkie;    // name order
    QVector<int> m_widoczne;         // indices into m_wszystkie that pass the filter
    QHash<QString, int> m_poNazwie;  // lower-cased name -> first index
    QHash<QString, int> m_poSkrocie; // lower-cased abbreviation -> first index
    int m_filtr = 0;
    int m_biezacy = -1;
    bool m_nastepny = false;
    bool m_maSkrot = false;
    bool m_wczytana = false;
};

}  // namespace velmira
