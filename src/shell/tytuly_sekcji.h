/*
 * Holds the section titles as a compile-time table of UTF-8 strings, looked up by section number
 * less one.
 */
#pragma once
// Titles of the 24 sections as the section combo shows them (blanks are part of the texts).
#include <array>

namespace velmira {

// The array takes its length from this constant: an extra title would not compile, while a missing
// one would leave a null pointer at the end.
inline constexpr int LICZBA_SEKCJI = 24;
// The order is the key. Section 13 is entry 12, and the last entry, for section 24, carries no
// number in its text. store/arkusz_ankiety.cpp reads the table this way and trims the blanks at
// the ends.
inline constexpr std::array<const char*, LICZBA_SEKCJI> TYTULY_SEKCJI = {
    "1. Informacje o jednostce naukowej",
    "2. Informacje o kierowniku jednostki naukowej ",
    "3. Zatrudnienie w działalności B+R (badania naukowe i prace rozwojowe)* ",
    "4. Ogólna liczba osób, dla których jednostka jest głównym miejscem pracy ",
    "5. Warunki lokalowe*",
    "6. Dane o bazie bibliotecznej*",
    "7. Uprawnienia do nadawania stopni",
    "8. Dane o publikacjach naukowych i monografiach",
    "9. Wydawnictwa własne",
    "10. Członkostwo z wyboru w organizacjach naukowych i komitetach redakcyjnych czasopism naukowych o zasięgu światowym",
    "11. Udział w międzynarodowych programach naukowych",
    "12. Udział w sieciach naukowych lub konsorcjach naukowo-przemysłowych",
    "13. Konferencje naukowe ",
    "14. Zrealizowane projekty*  badawcze, projekty celowe, projekty rozwojowe, umowy**  z innymi podmiotami",
    "15. Patenty i wdrożenia",
    "16. Nagrody i wyróżnienia",
    "17. Dane finansowe dotyczące działalności B+R ",
    "18. Przychody ogółem ",
    "19. Środki trwałe ",
    "20. Laboratoria badawcze posiadające akredytację polskiego centrum akredytacji",
    "21. Aparatura naukowo-badawcza zakupiona w roku, którego dotyczy velmira i wartość jednostkowa zakupu (brutto), jeżeli wynosi powyżej 500.000 zł ",
    "22. Informacja o najważniejszym osiągnięciu jednostki w roku, którego dotyczy velmira",
    "23. Informacje o osobie odpowiedzialnej za sporządzenie ankiety",
    "Inne ważne informacje",
};

}  // namespace velmira
