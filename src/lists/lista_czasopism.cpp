/*
 * Loads the journal table into one vector sorted by name and answers browsing, searching and
 * identification from memory. The filter, the current row and both hash tables work with indices
 * into that vector, so they are rebuilt together on each load. Filtering yields a second vector of
 * indices, and the searches walk that one and move the current row in it. Identification uses the
 * hash tables instead and so sees the whole list whatever the filter. `wczytaj` has to succeed
 * before the other methods find anything.
 */
#include "lists/lista_czasopism.h"

#include <QCollator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

#include "store/zapis_sekcji.h"
#include "store/zapis_wykazu.h"

namespace velmira {

bool ListaCzasopism::wczytaj(const QSqlDatabase& db, QString* blad)
{
    // Everything is emptied before the query, so a failed read leaves an empty list with
    // `m_wczytana` false rather than the rows of an earlier load. `m_filtr` is kept and applied
    // again at the end.
    m_wszystkie.clear();
    m_widoczne.clear();
    m_poNazwie.clear();
    m_poSkrocie.clear();
    m_biezacy = -1;
    m_wczytana = false;

    QSqlQuery q(db);
    // The rows are read once from first to last, so the query need not keep them for going back.
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select * from lista_ministerstwa order by czasopismo"))) {
        if (blad) *blad = q.lastError().text();
        return false;
    }
    const QSqlRecord rec = q.record();
    const int iNazwa = rec.indexOf(QStringLiteral("czasopismo"));
    const int iPunkty = rec.indexOf(QStringLiteral("punkty"));
    const int iRodzaj = rec.indexOf(QStringLiteral("rodzaj"));
    // `skrot` is optional: a missing column gives -1, which turns off the abbreviation lookup
    // instead of failing the load.
    const int iSkrot = rec.indexOf(QStringLiteral("skrot"));
    if (iNazwa < 0 || iPunkty < 0 || iRodzaj < 0) {
        if (blad) *blad = QStringLiteral("Lista czasopism nie ma kolumn czasopismo, punkty i rodzaj.");
        return false;
    }
    m_maSkrot = iSkrot >= 0;
    while (q.next()) {
        Pozycja p;
        p.dane.czasopismo = q.value(iNazwa).toString();
        p.dane.punkty = q.value(iPunkty).toString();
        // Lists imported before points were kept in one form may hold "12.5": the grids
        // and the list save read the comma form only.
        p.dane.punkty.replace(QLatin1Char('.'), QLatin1Char(','));
        p.dane.rodzaj = q.value(iRodzaj).toInt();
        if (m_maSkrot) p.dane.skrot = q.value(iSkrot).toString();
        p.mala = p.dane.czasopismo.toLower();
        m_wszystkie.append(std::move(p));
    }

    // Name order as a Polish reader expects it: letter case ignored, "ł" after "l".
    QCollator kolator{QLocale(QLocale::Polish, QLocale::Poland)};
    kolator.setCaseSensitivity(Qt::CaseInsensitive);
    kolator.setNumericMode(false);
    // A sort key is computed once per name, which makes the many comparisons of the sort cheap.
    QVector<QCollatorSortKey> klucze;
    klucze.reserve(m_wszystkie.size());
    for (const Pozycja& p : m_wszystkie) klucze.append(kolator.sortKey(p.dane.czasopismo));
    // Indices are sorted instead of records because the keys stand in a parallel vector and must
    // keep matching positions. The stable sort leaves names that compare equal in the order of the
    // query.
    QVector<int> kolejnosc(m_wszystkie.size());
    for (int i = 0; i < kolejnosc.size(); ++i) kolejnosc[i] = i;
    std::stable_sort(kolejnosc.begin(), kolejnosc.end(),
                     [&](int a, int b) { return klucze[a].compare(klucze[b]) < 0; });
    QVector<Pozycja> posortowane;
    posortowane.reserve(m_wszystkie.size());
    for (int i : kolejnosc) posortowane.append(std::move(m_wszystkie[i]));
    m_wszystkie = std::move(posortowane);

    for (int i = 0; i < m_wszystkie.size(); ++i) {
        const Pozycja& p = m_wszystkie[i];
        // On duplicate names the first in name order keeps the entry; the same holds for
        // abbreviations below, where blank ones get no entry.
        if (!m_poNazwie.contains(p.mala)) m_poNazwie.insert(p.mala, i);
        const QString skrot = przytnij(p.dane.skrot).toLower();
        if (!skrot.isEmpty() && !m_poSkrocie.contains(skrot)) m_poSkrocie.insert(skrot, i);
    }
    m_wczytana = true;
    // `m_widoczne` is still empty here, so a non-empty list passes the early return in
    // `ustawFiltr` and is filtered; the first visible row becomes current.
    ustawFiltr(m_filtr);
    return true;
}

void ListaCzasopism::ustawFiltr(int pozycja)
{
    // A choice outside 0 to 3 counts as 0, the whole list.
    pozycja = (pozycja >= 0 && pozycja <= 3) ? pozycja : 0;
    if (pozycja == 0 && m_filtr == 0 && m_widoczne.size() == m_wszystkie.size()) return;  // already the whole list
    m_filtr = pozycja;
    // Row numbers change with the filter, so the current journal is remembered by its index in
    // `m_wszystkie`.
    const int poprzedni = m_biezacy >= 0 && m_biezacy < m_widoczne.size() ? m_widoczne[m_biezacy] : -1;
    m_widoczne.clear();
    m_widoczne.reserve(m_wszystkie.size());
    // Going through the list in order keeps `m_widoczne` ascending, which the binary search below
    // relies on. Choice 2, for example, takes the journals with `rodzaj` 1.
    for (int i = 0; i < m_wszystkie.size(); ++i)
        if (m_filtr == 0 || m_wszystkie[i].dane.rodzaj == m_filtr - 1) m_widoczne.append(i);
    // The current journal stays current when it passes the new filter, else the first row is.
    m_biezacy = m_widoczne.isEmpty() ? -1 : 0;
    if (poprzedni >= 0) {
        // With visible indices 0, 3, 7 and a previous journal 3, the search stops at row 1. For a
        // previous journal 4 it stops at 7, which differs, so row 0 stays current.
        const auto it = std::lower_bound(m_widoczne.begin(), m_widoczne.end(), poprzedni);
        if (it != m_widoczne.end() && *it == poprzedni) m_biezacy = int(it - m_widoczne.begin());
    }
}

void ListaCzasopism::ustawBiezacy(int i) { m_biezacy = (i >= 0 && i < m_widoczne.size()) ? i : -1; }

// The pointer leads into `m_wszystkie` and is valid until the next `wczytaj`; without a current
// row it is null.
const Czasopismo* ListaCzasopism::biezace() const
{
    return (m_biezacy >= 0 && m_biezacy < m_widoczne.size()) ? &m_wszystkie[m_widoczne[m_biezacy]].dane : nullptr;
}

ListaCzasopism::WynikSzukania ListaCzasopism::szukajPoczatku(const QString& tekst)
{
    const QString t = tekst.toLower();
    for (int i = 0; i < m_widoczne.size(); ++i) {
        // An empty text is a prefix of every name, so it selects the first visible row.
        if (m_wszystkie[m_widoczne[i]].mala.startsWith(t)) {
            m_biezacy = i;
            return {Wynik::Znaleziono, {}};
        }
    }
    return {Wynik::NieZnaleziono, QStringLiteral("Nie znaleziono czasopisma: \"") + tekst + QLatin1Char('"')};
}

ListaCzasopism::WynikSzukania ListaCzasopism::szukajFragmentu(const QString& tekst)
{
    // A blank text gives `Nic` and leaves both the current row and the state of "następny" alone.
    if (przytnij(tekst).isEmpty()) return {};
    const QString t = tekst.toLower();
    for (int i = 0; i < m_widoczne.size(); ++i) {
        if (m_wszystkie[m_widoczne[i]].mala.contains(t)) {
            m_biezacy = i;
            m_nastepny = true;
            return {Wynik::Znaleziono, {}};
        }
    }
    m_nastepny = false;
    return {Wynik::NieZnaleziono, QStringLiteral("Nie znaleziono podanego ciągu znaków")};
}

ListaCzasopism::WynikSzukania ListaCzasopism::szukajNastepnego(const QString& tekst)
{
    if (m_biezacy < 0 || m_biezacy >= m_widoczne.size() || przytnij(tekst).isEmpty()) return {};
    const QString t = tekst.toLower();
    // The search starts below the current row and does not wrap round; a miss leaves the current
    // row where it was.
    for (int i = m_biezacy + 1; i < m_widoczne.size(); ++i) {
        if (m_wszystkie[m_widoczne[i]].mala.contains(t)) {
            m_biezacy = i;
            return {Wynik::Znaleziono, {}};
        }
    }
    return {Wynik::NieZnaleziono, QStringLiteral("Nie znaleziono już podanego ciągu znaków")};
}

std::optional<Czasopismo> ListaCzasopism::identyfikuj(const QString& nazwa) const
{
    if (przytnij(nazwa).isEmpty()) return std::nullopt;
    const QString t = nazwa.toLower();
    auto it = m_poNazwie.constFind(t);
    if (it != m_poNazwie.constEnd()) return m_wszystkie[*it].dane;
    if (m_maSkrot) {
        it = m_poSkrocie.constFind(t);
        if (it != m_poSkrocie.constEnd()) return m_wszystkie[*it].dane;
    }
    return std::nullopt;
}

std::optional<Czasopismo> ListaCzasopism::AutoIdentyfikacja(const QString& nazwa)
{
    // The filter goes first, even for a blank or unknown name, because the index found below
    // counts as a browse row only when the whole list is visible.
    ustawFiltr(0);
    if (przytnij(nazwa).isEmpty()) return std::nullopt;
    const QString t = nazwa.toLower();
    int indeks = m_poNazwie.value(t, -1);
    if (indeks < 0 && m_maSkrot) indeks = m_poSkrocie.value(t, -1);
    if (indeks < 0) return std::nullopt;
    m_biezacy = indeks;  // without a filter the browse list is the whole list
    return m_wszystkie[indeks].dane;
}

}  // namespace velmira
