#pragma once
// Hints of the main window: which hint each page and sub-page explains, and the texts.

#include <QString>
#include <QStringList>

namespace velmira {

inline constexpr int LICZBA_PODPOWIEDZI = 30;
// Entry of the notice table that doubles as the switch of the hints panel (1 shown, 0 hidden).
inline constexpr int PRZELACZNIK_PODPOWIEDZI = 23;

// Sub-page controls of the section pages, in the order of their names PageControl1..4.
inline constexpr int LICZBA_KONTROLEK_PODSTRON = 4;
// Page of `tmain` that holds PageControl<k> (k = 1..4).
int stronaKontrolkiPodstron(int kontrolka);

// Hint shown when page `strona` of `tmain` is shown; 0 when the page has none.
int podpowiedzStrony(int strona);
// Hint shown when sub-page `podstrona` of PageControl<kontrolka> is shown; 0 when none.
int podpowiedzPodstrony(int kontrolka, int podstrona);
// Whether choosing the section of sub-page control `kontrolka` runs its sub-page step, so the
// shown sub-page's hint replaces the page's own.
bool krokPodstronyPrzyWyborzeSekcji(int kontrolka);

// Text of hint n (1..30) with "<br>" between lines; empty for an empty or unknown hint.
QString tekstPodpowiedzi(int n);
// The text cut at every "<br>" (an empty piece is an empty line).
QStringList liniePodpowiedzi(int n);
// True when the hints panel shows hint n: the switch is on, n is within 1..29 and the hint has text.
bool podpowiedzDoPokazania(int przelacznik, int n);

}  // namespace velmira
