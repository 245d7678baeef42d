#include "lists/operacje_wykazu.h"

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

std::optional<QPair<int, int>> pierwszeDuplikaty(const Wykaz& w)
{
    for (int i = 1; i + 1 < w.size(); ++i)
        for (int j = i + 1; j < w.size(); ++j)
            if (wierszeIdentyczne(w[i], w[j])) return QPair<int, int>(i, j);
    return std::nullopt;
}

int usunDuplikaty(Wykaz& w)
{
    const int naPoczatku = int(w.size());
    int usuniete = 0;
    for (int i = 1; i <= naPoczatku - 2 && i < w.size(); ++i) {
        int j = i + 1;
        while (j < w.size()) {
            if (wierszeIdentyczne(w[i], w[j])) {
                w.removeAt(j);
                ++usuniete;
            } else {
                ++j;
            }
        }
    }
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
