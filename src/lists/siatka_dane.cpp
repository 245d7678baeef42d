/*
 * Works on grid content as plain rows of strings. kopiujKomorki and wklejKomorki share one text
 * format in which a separator closes each cell but nothing marks the end of a row, so the paste
 * wraps by its own column count. Sorting goes in two steps: porzadekRosnaco turns the texts of a
 * column into a list of positions, and sortujWgKolumny then moves the rows into that order. The
 * title marker and column width functions work on values passed in and keep no state between
 * calls.
 */
#include "lists/siatka_dane.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <numeric>

namespace velmira {

namespace {
const QString& separator()
{
    static const QString s = QString::fromUtf16(SEPARATOR_SCHOWKA);
    return s;
}
}  // namespace

QString kopiujKomorki(const WierszeSiatki& w, int gora, int dol, int lewa, int prawa)
{
    QString tekst;
    for (int r = std::max(gora, 0); r <= dol && r < w.size(); ++r) {
        for (int c = std::max(lewa, 0); c <= prawa; ++c) {
            if (c < w[r].size()) tekst += w[r][c];
            // Written for missing cells too, so each row gives the same number of pieces. A 2 x 2
            // block of a, b, c, d becomes a#$@b#$@c#$@d#$@.
            tekst += separator();
        }
    }
    return tekst;
}

int wklejKomorki(WierszeSiatki& w, int liczbaKolumn, int wiersz, QString tekst)
{
    if (liczbaKolumn <= 0) return 0;
    int r = std::max(wiersz, 0);
    int c = 0;
    int zapisane = 0;
    const QString& sep = separator();
    qsizetype poz = 0;
    for (;;) {
        const qsizetype k = tekst.indexOf(sep, poz);
        if (k < 0) break;
        while (r >= w.size()) w.append(QStringList(liczbaKolumn, QString()));
        QStringList& wiersz_ = w[r];
        while (wiersz_.size() < liczbaKolumn) wiersz_.append(QString());
        wiersz_[c] = tekst.mid(poz, k - poz);
        ++zapisane;
        poz = k + sep.size();
        // Five pieces with three columns fill one row and two cells of the next; the third cell
        // there keeps its old text.
        if (++c >= liczbaKolumn) {
            c = 0;
            ++r;
        }
    }
    return zapisane;
}

void usunWiersze(WierszeSiatki& w, int gora, int dol, int stale)
{
    if (dol < gora) return;
    // Going upwards keeps the numbers of the rows still to be visited unchanged by a removal.
    for (int r = dol; r >= gora; --r) {
        if (r < stale || r >= w.size()) continue;
        // Tested again for each row: deleting 1..3 from a title and three data rows removes 3 and
        // 2, then only clears 1.
        if (w.size() < stale + 2) {
            for (QString& k : w[r]) k.clear();
        } else {
            w.removeAt(r);
        }
    }
}

QVector<int> porzadekRosnaco(const QStringList& klucze)
{
    QCollator kol{QLocale(QLocale::Polish, QLocale::Poland)};
    kol.setCaseSensitivity(Qt::CaseInsensitive);
    kol.setNumericMode(false);
    // One sort key per distinct text (a grid's column repeats its names and places), each
    // row pointing at its text's key.
    std::vector<QCollatorSortKey> k;
    QHash<QString, int> numerKlucza;
    QVector<int> kluczWiersza(klucze.size());
    for (qsizetype i = 0; i < klucze.size(); ++i) {
        auto it = numerKlucza.constFind(klucze[i]);
        if (it == numerKlucza.cend()) {
            it = numerKlucza.insert(klucze[i], int(k.size()));
            k.push_back(kol.sortKey(klucze[i]));
        }
        kluczWiersza[i] = *it;
    }
    QVector<int> p(klucze.size());
    std::iota(p.begin(), p.end(), 0);
    std::stable_sort(p.begin(), p.end(), [&](int a, int b) {
        // Equal numbers mean identical texts and skip the collator. Different numbers may still
        // compare equal, as with "Adam" and "ADAM", and the stable sort then keeps their order.
        const int ka = kluczWiersza[a], kb = kluczWiersza[b];
        return ka != kb && k[size_t(ka)].compare(k[size_t(kb)]) < 0;
    });
    return p;
}

void sortujWgKolumny(WierszeSiatki& w, int kolumna, int stale)
{
    if (w.size() <= stale + 1 || kolumna < 0) return;
    QStringList klucze;
    klucze.reserve(w.size() - stale);
    for (int r = stale; r < w.size(); ++r) klucze.append(kolumna < w[r].size() ? w[r][kolumna] : QString());
    const QVector<int> p = porzadekRosnaco(klucze);
    WierszeSiatki nowe;
    nowe.reserve(w.size());
    for (int r = 0; r < stale; ++r) nowe.append(std::move(w[r]));
    // Positions in p count from the first data row, hence the added stale.
    for (int i : p) nowe.append(std::move(w[stale + i]));
    w = std::move(nowe);
}

QString bezZnacznika(const QString& tytul)
{
    const QString z = QString::fromUtf16(ZNACZNIK_SORTOWANIA);
    return tytul.startsWith(z) ? tytul.mid(z.size()) : tytul;
}

void przeniesZnacznik(QStringList& tytuly, int kolumna)
{
    for (QString& t : tytuly)
        if (t.startsWith(u'*')) t = bezZnacznika(t);
    if (kolumna >= 0 && kolumna < tytuly.size()) tytuly[kolumna].prepend(QString::fromUtf16(ZNACZNIK_SORTOWANIA));
}

QVector<int> szerokosciKolumn(const QVector<int>& naturalne, const QVector<int>& minimalne, int szerokoscKlienta)
{
    QVector<int> s = naturalne;
    const qint64 suma = std::accumulate(s.begin(), s.end(), qint64(0));
    const int dostepne = szerokoscKlienta - 24;
    if (suma > szerokoscKlienta && suma > 0 && dostepne > 0) {
        // Widths 300, 200, 100 in a client of 424 have 400 available and become 200, 133, 66.
        for (int& x : s) x = int(qint64(x) * dostepne / suma);
        const qint64 nowa = std::accumulate(s.begin(), s.end(), qint64(0));
        if (nowa > dostepne && !s.isEmpty()) {
            auto naj = std::max_element(s.begin(), s.end());
            *naj -= int(nowa - dostepne);
        }
    }
    // Minimums come last, so the total may exceed the client width again.
    for (int i = 0; i < s.size() && i < minimalne.size(); ++i) s[i] = std::max(s[i], minimalne[i]);
    return s;
}

}  // namespace velmira
