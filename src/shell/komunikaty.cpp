/*
 * Decides whether a message is shown or answered from a remembered state. A call by number takes
 * its text and buttons from the table and hands them to the general routine, which asks the
 * responder only while the notice's state is 1 and stores a new state when the box was ticked. The
 * state array belongs to the caller and is held by reference, so it must outlive the object, and
 * changes made here are seen there at once.
 */
#include "komunikaty.h"

namespace velmira {

namespace {
const Powiadomienie TABELA[] = {
    {1, "Czy na pewno chcesz zakończyć pracę programu?", TAK | NIE},
    {2, "Przypominamy o konieczności tworzenia kopii zapasowych danych na nośnikach wymiennych w celu zabezpieczenia danych przed utratą.Czy przed zamknięciem programu chcesz wykonać kopię danych?", TAK | NIE},
    {3, "Dane widoczne na ekranie zostały zmienione.\nUwaga! Nie zapisane zmiany zostaną utracone.\nCzy chcesz zapisać zmiany?", TAK | NIE},
    {6, "Uwaga!!!\nŁączenie danych spowoduje zmianę danych obecnie znajdujących się w systemie!\nCzy chcesz kontynuować?", TAK | NIE},
    {7, "Punkt przywracania danych został pomyślnie utworzony.", DALEJ},
    {8, "Czy na pewno chcesz pominąć wprowadzone zmiany?", TAK | NIE | DOMYSLNIE_NIE},
    {9, "Czy na pewno chcesz usunąć zaznaczoną pozycję?", TAK | NIE},
    {10, "Czy na pewno chcesz pominąć wprowadzone zmiany?", TAK | NIE | DOMYSLNIE_NIE},
    {11, "Czy na pewno chcesz usunąć wszystkie pozycje z wykazu?", TAK | NIE},
    {12, "Uwaga!\nPrzeprowadzona została automatyczna identyfikacja czasopism z listy ministerstwa. Ponieważ jednak wymaga ona, aby nazwa czasopisma była W PEŁNI ZGODNA z zapisem na liście, identyfikacja może być niekompletna.", DALEJ},
    {13, "Eksport został zakończony", DALEJ},
    {14, "Uwaga!\nPrzeprowadzona została automatyczna identyfikacja czasopism z list ministerstwa. Ponieważ jednak wymaga ona, aby nazwa czasopisma była W PEŁNI ZGODNA z zapisem na liście, identyfikacja może być niekompletna.", DALEJ},
    {15, "Import został zakończony.\nPonieważ program nie kontroluje poprawności importu, pzed zapisaniem danych proszę upewnić się, że zostały one wczytane prawidłowo.", DALEJ},
    {18, "Czy na pewno chcesz pominąć wprowadzone zmiany?", TAK | NIE | DOMYSLNIE_NIE},
    {20, "Nie można sprawdzić czy istnieją aktualizacje programu.\nBłąd połączenia z serwerem Tarnel.", DALEJ},
    {22, "Program 'Velmira jednostki' wykrył istnienie bardziej aktualnych wersji programu lub jego składników.\nCzy chcesz, aby zostały one teraz zainstalowane?", TAK | NIE},
};
const Powiadomienie PUSTE = {0, "", DALEJ};
}  // namespace

const Powiadomienie& powiadomienie(int nr)
{
    // The numbers have gaps, so an entry is found by its nr and not by its position. An unlisted
    // number such as 4 gives the empty notice, a namespace constant, so the returned reference
    // stays valid.
    for (const Powiadomienie& p : TABELA)
        if (p.nr == nr) return p;
    return PUSTE;
}

NapisyPrzyciskow napisyPrzyciskow(int przyciski)
{
    NapisyPrzyciskow n;
    if (przyciski & TAK) n.pierwszy = QStringLiteral("Tak");
    if (przyciski & NIE) n.drugi = QStringLiteral("Nie");
    // "Dalej" and "Wróć" count only when neither "Tak" nor "Nie" is asked for. TAK | NIE |
    // DOMYSLNIE_NIE is 19 and gives "Tak" and "Nie"; the default flag has no caption of its own.
    if (!(przyciski & (TAK | NIE))) {
        if (przyciski & WROC) n.drugi = QStringLiteral("Wróć");
        if (przyciski & DALEJ) n.pierwszy = QStringLiteral("Dalej");
    }
    return n;
}

Odpowiedz OdpowiedziZeSkryptu::pokaz(const QString& tekst, int przyciski, bool zPolemWyboru)
{
    // The question is recorded before an answer is looked for, so those the script had no answer
    // to are listed too.
    zadane.append({tekst, przyciski, zPolemWyboru});
    if (m_odpowiedzi.isEmpty()) {
        ++brakOdpowiedzi;
        return {WYNIK_PIERWSZY, false};
    }
    return m_odpowiedzi.takeFirst();
}

bool Komunikaty::potwierdzIZapomnij(int nr)
{
    switch (nr) {
    case 1: case 4: case 5: case 6: case 8: case 9: case 10: case 11: case 13: case 15: case 16: case 18:
        return true;
    default:
        return false;
    }
}

int Komunikaty::Komunikat(const QString& tekst, int przyciski, int nr)
{
    // This range check also guards the index into the state array. Any other number, 0 for
    // instance, is always put to the responder, without the suppressing box.
    const bool numerowany = nr > 0 && nr <= LICZBA_KOMUNIKATOW;
    // State 1 means ask. State 2 returns 6 and any other state returns 7, both without showing
    // anything.
    if (numerowany && m_stany[nr] != 1) return m_stany[nr] == 2 ? WYNIK_PIERWSZY : WYNIK_DRUGI;
    // A notice that discards work asks with "Nie" as its default whoever asks it.
    if (numerowany && (przyciski & NIE)) przyciski |= powiadomienie(nr).przyciski & DOMYSLNIE_NIE;
    // With no responder set, the first button is taken as pressed.
    const Odpowiedz o = m_odp ? m_odp->pokaz(tekst, przyciski, numerowany) : Odpowiedz{WYNIK_PIERWSZY, false};
    if (numerowany && o.zaznaczone) {
        // For the listed notices a ticked box stores 2 whichever button was pressed. For the rest,
        // except 7, the answer itself is kept: "Tak" stores 2, "Nie" or a closed window stores 0.
        if (potwierdzIZapomnij(nr))
            m_stany[nr] = 2;
        else if (nr == 7)
            m_stany[nr] = 0;
        else
            m_stany[nr] = o.wynik == WYNIK_PIERWSZY ? 2 : 0;
    }
    return o.wynik;
}

int Komunikaty::Komunikat(int nr)
{
    const Powiadomienie& p = powiadomienie(nr);
    return Komunikat(QString::fromUtf8(p.tekst), p.przyciski, nr);
}

void Komunikaty::przywrocWszystkie()
{
    for (int i = 1; i <= LICZBA_KOMUNIKATOW; ++i) m_stany[i] = 1;
}

}  // namespace velmira
