#include "lists/operacje_wykazu.h"

#include <QHash>

namespace velmira {

namespace {
QStringList pustyWiersz(int n)
{
    QStringList w;
    for (int i = 0; i < n; ++i) w << QString(QLatin1String(""));
    return w;
}
}  // namespace

bool wierszeIdentyczne(const QStringList& a, const QStringList& b)
{
    const int n = int(std::max(a.size(), b.size()));
    for (int i = 0; i < n; ++i) {
        const QString x = i < a.size() ? a[i] : QString();
        const QString y = i < b.size() ? b[i] : QString();
        if (x.compare(y, Qt::CaseInsensitive) != 0) return false;
    }
    return true;
}

namespace {
// Key of a row for the duplicate check: its cells case-folded, trailing empty cells dropped
// (a missing cell compares as an empty one). Two rows are identical exactly when their keys
// are equal; as a list of cells the key needs no separator that a cell could contain.
QStringList kluczDuplikatu(const QStringList& wiersz)
{
    qsizetype n = wiersz.size();
    while (n > 0 && wiersz[n - 1].isEmpty()) --n;
    QStringList k;
    k.reserve(n);
    for (qsizetype i = 0; i < n; ++i) k << wiersz[i].toCaseFolded();
    return k;
}

// For every data row, the first data row identical to it (itself when none comes before).
QVector<int> pierwszeIdentyczne(const Wykaz& w)
{
    QVector<int> pierwszy(w.size(), 0);
    QHash<QStringList, int> indeks;
    indeks.reserve(w.size());
    for (int i = 1; i < w.size(); ++i) {
        QStringList k = kluczDuplikatu(w[i]);
        const auto it = indeks.constFind(k);
        pierwszy[i] = it != indeks.constEnd() ? it.value() : i;
        if (it == indeks.constEnd()) indeks.insert(std::move(k), i);
    }
    return pierwszy;
}
}  // namespace

std::optional<QPair<int, int>> pierwszeDuplikaty(const Wykaz& w)
{
    // The pair the row-by-row search meets first: the smallest earlier row that has a
    // duplicate, and its nearest duplicate.
    const QVector<int> pierwszy = pierwszeIdentyczne(w);
    std::optional<QPair<int, int>> para;
    for (int j = 1; j < w.size(); ++j)
        if (pierwszy[j] != j && (!para || pierwszy[j] < para->first)) para = QPair<int, int>(pierwszy[j], j);
    return para;
}

int usunDuplikaty(Wykaz& w)
{
    // Removing every later row identical to row i, for i from the first row on, keeps exactly
    // the first row of each group of identical rows, in order.
    const QVector<int> pierwszy = pierwszeIdentyczne(w);
    Wykaz zostaja;
    zostaja.reserve(w.size());
    for (int i = 0; i < w.size(); ++i)
        if (i == 0 || pierwszy[i] == i) zostaja << w[i];
    const int usuniete = int(w.size() - zostaja.size());
    if (usuniete > 0) w = std::move(zostaja);
    return usuniete;
}

int wierszNowejPozycji(Wykaz& w, int liczbaKolumn)
{
    if (w.size() < 2) {
        w << pustyWiersz(liczbaKolumn);
        return 1;
    }
    if (w.size() == 2 && (w[1].isEmpty() || w[1][0].isEmpty())) return 1;
    w << pustyWiersz(liczbaKolumn);
    return int(w.size()) - 1;
}

int usunZaznaczone(Wykaz& w, int gora, int dol)
{
    if (gora < 1) gora = 1;
    for (int k = 0; k < dol - gora + 1; ++k) {
        if (w.size() <= 2) {
            if (w.size() == 2) w[1] = pustyWiersz(int(w[1].size()));
        } else if (gora < w.size()) {
            w.removeAt(gora);
        }
    }
    return gora < w.size() ? gora : int(w.size()) - 1;
}

void usunWszystkie(Wykaz& w)
{
    while (w.size() > 2) w.removeLast();
    if (w.size() == 2) w[1] = pustyWiersz(int(w[1].size()));
}

}  // namespace velmira
