/*
 * Matches journal names from imported rows against the journal list and supplies the listed name
 * with its points. One hash keyed by the case-folded name holds the list; it is filled either from
 * an already built list object or straight from the database, and both ways keep a single entry
 * per key. Lookups fold the searched name with the same function, so filling and searching must go
 * on sharing it. An object that was never filled answers every lookup with no match.
 */
#include "import/identyfikacja.h"

#include <QCollator>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

#include "lists/lista_czasopism.h"
#include "store/odczyt_wierszy.h"

namespace velmira {

namespace {

// The case-folded name: ASCII folds to its lower case (what toCaseFolded gives it), any
// other text goes through toCaseFolded.
QString kluczNazwy(const QString& nazwa)
{
    // Stops at the first capital or non-ASCII character; the tail from there decides the path.
    // "chemia" is returned as it is, "Acta" is lowered in place to "acta", and a name with "ł"
    // anywhere takes the full folding.
    const char16_t* z = reinterpret_cast<const char16_t*>(nazwa.constData());
    const qsizetype n = nazwa.size();
    qsizetype i = 0;
    while (i < n && z[i] < 0x80 && !(z[i] >= u'A' && z[i] <= u'Z')) ++i;
    if (i == n) return nazwa;  // nothing to fold
    for (qsizetype j = i; j < n; ++j)
        if (z[j] >= 0x80) return nazwa.toCaseFolded();
    QString wynik = nazwa;
    // The non-const data() detaches wynik, so the caller's string keeps its capitals.
    char16_t* w = reinterpret_cast<char16_t*>(wynik.data());
    for (qsizetype j = i; j < n; ++j)
        if (w[j] >= u'A' && w[j] <= u'Z') w[j] = char16_t(w[j] + 32);
    return wynik;
}

}  // namespace

IdentyfikacjaCzasopism::IdentyfikacjaCzasopism(ListaCzasopism& lista)
{
    // The filter set here stays on the caller's list afterwards.
    lista.ustawFiltr(0);
    m_wpisy.reserve(lista.liczba());
    for (int i = 0; i < lista.liczba(); ++i) {
        const Czasopismo& c = lista.pozycja(i);
        dodaj(c.czasopismo, c.punkty);
    }
}

// Replaces earlier entries. Every failure leaves the hash empty, and `blad` may be null.
bool IdentyfikacjaCzasopism::wczytaj(const QSqlDatabase& db, QString* blad)
{
    m_wpisy.clear();
    QSqlQuery zapytanie(db);
    zapytanie.setForwardOnly(true);
    if (!zapytanie.prepare(QStringLiteral("select * from lista_ministerstwa order by czasopismo"))) {
        if (blad) *blad = zapytanie.lastError().text();
        return false;
    }
    OdczytWierszy q(zapytanie);
    if (!q.wykonaj()) {
        if (blad) *blad = q.blad().text();
        return false;
    }
    const int iNazwa = q.indeksKolumny(QStringLiteral("czasopismo"));
    const int iPunkty = q.indeksKolumny(QStringLiteral("punkty"));
    const int iRodzaj = q.indeksKolumny(QStringLiteral("rodzaj"));
    if (iNazwa < 0 || iPunkty < 0 || iRodzaj < 0) {
        if (blad) *blad = QStringLiteral("Lista czasopism nie ma kolumn czasopismo, punkty i rodzaj.");
        return false;
    }
    // Names equal ignoring case, each group in the order read (the select's order).
    QHash<QString, QVector<Trafienie>> remisy;
    while (q.nastepny()) {
        Trafienie t{q.wartosc(iNazwa).toString(), q.wartosc(iPunkty).toString()};
        t.punkty.replace(QLatin1Char('.'), QLatin1Char(','));  // as the list keeps its points
        const QString klucz = kluczNazwy(t.czasopismo);
        const auto it = m_wpisy.constFind(klucz);
        if (it == m_wpisy.cend()) {
            m_wpisy.insert(klucz, t);
            continue;
        }
        QVector<Trafienie>& grupa = remisy[klucz];
        // The entry already in the hash was read first, so it opens the group; later ones follow
        // in reading order.
        if (grupa.isEmpty()) grupa << *it;
        grupa << std::move(t);
    }
    if (q.blad().isValid()) {
        if (blad) *blad = q.blad().text();
        m_wpisy.clear();
        return false;
    }
    // Of colliding names the first in the list's name order (its collation, stable) wins.
    if (!remisy.isEmpty()) {
        QCollator kolator{QLocale(QLocale::Polish, QLocale::Poland)};
        kolator.setCaseSensitivity(Qt::CaseInsensitive);
        kolator.setNumericMode(false);
        for (auto it = remisy.cbegin(); it != remisy.cend(); ++it) {
            qsizetype najlepszy = 0;
            QCollatorSortKey kluczNajlepszego = kolator.sortKey(it->at(0).czasopismo);
            for (qsizetype i = 1; i < it->size(); ++i) {
                QCollatorSortKey k = kolator.sortKey(it->at(i).czasopismo);
                // Strictly less: names with equal sort keys leave the earlier one as winner.
                if (k.compare(kluczNajlepszego) < 0) {
                    najlepszy = i;
                    kluczNajlepszego = std::move(k);
                }
            }
            // insert overwrites the entry that was provisionally kept for this key.
            m_wpisy.insert(it.key(), it->at(najlepszy));
        }
    }
    return true;
}

void IdentyfikacjaCzasopism::dodaj(const QString& czasopismo, const QString& punkty)
{
    const QString klucz = kluczNazwy(czasopismo);
    if (!m_wpisy.contains(klucz)) m_wpisy.insert(klucz, Trafienie{czasopismo, punkty});
}

std::optional<IdentyfikacjaCzasopism::Trafienie> IdentyfikacjaCzasopism::znajdz(const QString& nazwa) const
{
    const auto it = m_wpisy.constFind(kluczNazwy(nazwa));
    if (it == m_wpisy.constEnd()) return std::nullopt;
    return *it;
}

bool IdentyfikacjaCzasopism::identyfikuj(QStringList& wiersz) const
{
    while (wiersz.size() <= KOLUMNA_PUNKTOW) wiersz << QString();
    // The padding above gives the row at least six cells, so indexes 0, 4 and 5 exist even for an
    // empty row.
    const std::optional<Trafienie> t = znajdz(wiersz.at(KOLUMNA_CZASOPISMA));
    wiersz[KOLUMNA_CZASOPISMA_Z_LISTY] = t ? t->czasopismo : QString();
    wiersz[KOLUMNA_PUNKTOW] = t ? t->punkty : QStringLiteral("0");
    return bool(t);
}

}  // namespace velmira
