#pragma once
// A few list items stored through ZapiszWykaz, for tests that read the lists back:
// kind 3 two publications (12,5 and no points) with a blank row between them,
// kind 1 two degree rights covering 3 + 1 disciplines, kind 22 one paper.

#include "store/baza.h"
#include "store/zapis_wykazu.h"

namespace velmira::test {

inline bool zapiszProbneWykazy(Baza& baza) {
    const WynikZapisuWykazu publikacje = ZapiszWykaz(
        baza, 3,
        {{"Czasopismo", "Tytuł", "Autor (Autorzy)", "Rok, nr, str.", "Czasopismo z listy Delvas.", "L.punktów"},
         {"Acta Physica", "O falach", "Nowak J.", "2008, 12, 1-10", "", "12,5"},
         {"", "", "", "", "", ""},
         {"Chemia Stosowana", "O solach", "Żak A.", "2008, 3, 5-9", "", ""}});
    const WynikZapisuWykazu uprawnienia = ZapiszWykaz(
        baza, 1,
        {{"nazwa stopnia", "w zakresie"}, {"doktor", " fizyki; chemii; biologii; "}, {"doktor", "astronomii"}});
    const WynikZapisuWykazu referaty = ZapiszWykaz(
        baza, 22, {{"nazwa konferencji", "tytuł referatu"}, {"Konferencja Optyki 2008", "Lasery włóknowe"}});
    return publikacje.ok && publikacje.liczba == 2 && uprawnienia.ok && uprawnienia.liczba == 4 && referaty.ok &&
           referaty.liczba == 1;
}

}  // namespace velmira::test
