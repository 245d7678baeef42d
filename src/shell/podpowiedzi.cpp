#include "podpowiedzi.h"

#include "podpowiedzi_teksty.h"

namespace velmira {

namespace {

// Pages of `tmain` with a hint: pages od..do show hint page + przesuniecie.
struct ZakresStron {
    int od;
    int do_;
    int przesuniecie;
};
constexpr ZakresStron PODPOWIEDZI_STRON[] = {
    {1, 1, 5},     // page 1 -> 6
    {2, 7, 5},     // pages 2..7 -> page + 5
    {9, 14, 8},    // pages 9..14 -> page + 8
    {16, 18, 11},  // pages 16..18 -> page + 11
};

// Sub-page controls: the page that holds them and the hint of their sub-page i (i + przesuniecie).
struct KontrolkaPodstron {
    int strona;
    int przesuniecie;       // -1: no hints
    bool krokPrzyWyborze;   // choosing the section runs the sub-page step (and shows its hint)
};
constexpr KontrolkaPodstron KONTROLKI_PODSTRON[LICZBA_KONTROLEK_PODSTRON] = {
    {0, 1, true},     // PageControl1, section 1
    {7, 12, true},    // PageControl2, section 8
    {14, 22, false},  // PageControl3, section 15: back on its first sub-page without the step
    {19, -1, true},   // PageControl4, section 20
};

}  // namespace

int stronaKontrolkiPodstron(int kontrolka) {
    if (kontrolka < 1 || kontrolka > LICZBA_KONTROLEK_PODSTRON) return -1;
    return KONTROLKI_PODSTRON[kontrolka - 1].strona;
}

int podpowiedzStrony(int strona) {
    for (const ZakresStron& z : PODPOWIEDZI_STRON)
        if (strona >= z.od && strona <= z.do_) return strona + z.przesuniecie;
    return 0;
}

bool krokPodstronyPrzyWyborzeSekcji(int kontrolka) {
    return kontrolka >= 1 && kontrolka <= LICZBA_KONTROLEK_PODSTRON && KONTROLKI_PODSTRON[kontrolka - 1].krokPrzyWyborze;
}

int podpowiedzPodstrony(int kontrolka, int podstrona) {
    if (kontrolka < 1 || kontrolka > LICZBA_KONTROLEK_PODSTRON || podstrona < 0) return 0;
    const int p = KONTROLKI_PODSTRON[kontrolka - 1].przesuniecie;
    return p < 0 ? 0 : podstrona + p;
}

QString tekstPodpowiedzi(int n) {
    if (n < 1 || n > LICZBA_PODPOWIEDZI) return {};
    return QString::fromUtf8(TEKSTY_PODPOWIEDZI[n - 1]);
}

QStringList liniePodpowiedzi(int n) {
    const QString t = tekstPodpowiedzi(n);
    if (t.isEmpty()) return {};
    return t.split(QStringLiteral("<br>"));
}

bool podpowiedzDoPokazania(int przelacznik, int n) {
    return przelacznik != 0 && n >= 1 && n <= 29 && !tekstPodpowiedzi(n).isEmpty();
}

}  // namespace velmira
