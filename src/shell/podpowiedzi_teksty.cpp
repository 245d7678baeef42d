// Hint texts of the main window, numbered 1..30 (index n-1). "<br>" separates lines.
#include "podpowiedzi_teksty.h"

namespace velmira {

// Position is meaning here: podpowiedzStrony and podpowiedzPodstrony compute hint numbers and
// tekstPodpowiedzi reads entry n - 1, so page 2 leads to hint 2 + 5 = 7, stored at index 6. Empty
// strings must stay as placeholders, since removing one would shift every later hint. Neighbouring
// literals join into one entry and only a comma ends it; a lost comma would merge two hints and
// leave a null pointer at the end of the array. Two "<br>" in a row give an empty line. Hint 30
// has text, but podpowiedzDoPokazania stops at 29, so the panel check refuses it.
const char* const TEKSTY_PODPOWIEDZI[30] = {
    // 1: reporting year - documentation of the data
    "Jednostka ma obowiązek przechowywać dokumentację potwierdzającą wszystkie dane wykazane w ankiecie.<br>"
    "Na żądanie ministerstwa dokumentację tę trzeba udostępnić do sprawdzenia zgodności danych ze stanem faktycznym.",
    // 2..4
    "", "", "",
    // 5: PKD 2004 or PKD 2007
    "Klasyfikację PKD 2004 wybierają tylko te jednostki, które w rejestrze REGON mają jeszcze kody działalności "
    "według PKD 2004.<br>Wszystkie pozostałe jednostki podają kody według PKD 2007.",
    // 6
    "",
    // 7: research and development staff
    "Kogo wykazać jako zatrudnionych w działalności B+R<br>"
    "Wykazuje się osoby zatrudnione w jednostce na podstawie stosunku pracy (umowa o pracę, mianowanie, "
    "powołanie), które bezpośrednio wykonują prace badawcze lub rozwojowe albo bezpośrednio je obsługują. "
    "Działalność B+R to systematycznie prowadzone prace twórcze podejmowane w celu zwiększenia zasobu wiedzy "
    "oraz znalezienia nowych zastosowań dla tej wiedzy: badania podstawowe, badania stosowane i prace "
    "rozwojowe.<br><br>"
    "Grupy personelu B+R<br>"
    "1. Pracownicy naukowo-badawczy (badacze) – osoby zajmujące się tworzeniem nowej wiedzy, produktów, "
    "procesów, metod i systemów oraz kierowaniem takimi pracami; w uczelniach są to przede wszystkim "
    "nauczyciele akademiccy prowadzący badania, w instytutach – pracownicy naukowi i badawczo-techniczni. "
    "Do badaczy należą także kierownicy jednostki i jej komórek, o ile sami prowadzą lub bezpośrednio "
    "nadzorują prace B+R.<br>"
    "2. Technicy i pracownicy równorzędni – osoby, które wykonują zadania naukowo-techniczne pod kierunkiem "
    "badaczy: przygotowują i prowadzą doświadczenia, pomiary i analizy, obsługują aparaturę badawczą, "
    "przygotowują materiały, rysunki i dokumentację badań.<br>"
    "3. Pozostały personel – robotnicy wykwalifikowani, pracownicy sekretariatów i administracji oraz inne "
    "osoby, które uczestniczą w pracach B+R albo są z nimi bezpośrednio związane (np. obsługa finansowa "
    "projektów badawczych, obsługa laboratoriów).<br><br>"
    "Kogo nie wykazywać<br>"
    "- osób wykonujących prace wyłącznie na podstawie umów cywilnoprawnych (umowa zlecenia, umowa o "
    "dzieło);<br>"
    "- uczestników studiów doktoranckich, którzy nie są pracownikami jednostki;<br>"
    "- pracowników przebywających przez cały rok na urlopach bezpłatnych, wychowawczych lub długotrwałych "
    "zwolnieniach;<br>"
    "- pracowników, którzy nie uczestniczą w pracach B+R ani ich bezpośrednio nie obsługują (np. obsługa "
    "ogólna budynków, działalność produkcyjna, usługowa i handlowa, kształcenie bez udziału w badaniach).<br><br>"
    "Liczba osób<br>"
    "Osoby wykazuje się według stanu na dzień 31 grudnia roku sprawozdawczego, bez względu na wymiar czasu "
    "pracy. Każdą osobę liczy się jeden raz – w tej grupie, do której należy ze względu na rodzaj "
    "wykonywanej pracy, a nie ze względu na zajmowane stanowisko lub posiadane wykształcenie. Osobę "
    "zatrudnioną w jednostce na kilku umowach liczy się raz, w grupie odpowiadającej jej podstawowym "
    "zadaniom.<br><br>"
    "Ekwiwalenty pełnego czasu pracy (EPC)<br>"
    "EPC pokazują, ile pełnych etatów rocznie przypadło na prace B+R. Dla każdej osoby mnoży się trzy "
    "liczby: wymiar etatu, część roku, przez którą była zatrudniona, oraz część czasu pracy poświęconą "
    "pracom B+R; wyniki dla wszystkich osób z danej grupy sumuje się. Przykłady:<br>"
    "- pełny etat przez cały rok, w całości na B+R: 1 × 1 × 1 = 1,0 EPC;<br>"
    "- pełny etat przez cały rok, połowa czasu na B+R, reszta na dydaktykę: 1 × 1 × 0,5 = 0,5 EPC;<br>"
    "- pół etatu przez sześć miesięcy, w całości na B+R: 0,5 × 0,5 × 1 = 0,25 EPC;<br>"
    "- pełny etat od 1 października, 40% czasu na B+R: 1 × 0,25 × 0,4 = 0,1 EPC.<br>"
    "EPC obejmują cały rok sprawozdawczy, więc uwzględnia się w nich także osoby, które w ciągu roku "
    "odeszły z jednostki i nie są wykazane w stanie na 31 grudnia. Z tego powodu liczba EPC w danej grupie "
    "może być wyższa od liczby osób. Udział czasu poświęconego na B+R należy określić na podstawie "
    "dokumentów jednostki (np. planów i sprawozdań z pracy, kart czasu pracy w projektach, zakresów "
    "obowiązków); w uczelniach trzeba uwzględnić czas przeznaczony na zajęcia dydaktyczne i obowiązki "
    "organizacyjne, których nie wlicza się do B+R.<br><br>"
    "Wykształcenie i stopnie<br>"
    "W kolumnach według tytułów i stopni naukowych każdą osobę wykazuje się tylko raz, według najwyższego "
    "posiadanego stopnia lub tytułu (np. profesora z tytułem naukowym nie wykazuje się dodatkowo jako "
    "doktora habilitowanego). Kobiety wykazuje się w ogólnej liczbie osób i dodatkowo w kolumnie „w tym "
    "kobiety”, jeżeli formularz ją przewiduje.<br><br>"
    "Sprawdzenie<br>"
    "Suma osób w poszczególnych grupach musi być równa liczbie ogółem, a liczba osób zatrudnionych w "
    "działalności B+R nie może być większa od ogólnej liczby osób, dla których jednostka jest głównym "
    "miejscem pracy (sekcja 4), powiększonej o osoby zatrudnione w niepełnym wymiarze lub dodatkowo. "
    "Dane powinny być zgodne z dokumentacją kadrową i ze sprawozdaniem o działalności badawczej i "
    "rozwojowej przekazywanym do statystyki publicznej za ten sam rok.",
    // 8
    "",
    // 9: floor areas of faculties
    "Wydział uczelni podaje tylko powierzchnię, którą sam użytkuje; powierzchni jednostek ogólnouczelnianych "
    "się nie wlicza.",
    // 10: libraries of faculties
    "Wydział uczelni podaje dane biblioteki wydziałowej; zbiorów biblioteki głównej uczelni nie wykazuje się.",
    // 11..14
    "", "", "", "",
    // 15: citations
    "Podaje się liczbę cytowań publikacji, w których podano afiliację jednostki, zarejestrowanych w roku "
    "sprawozdawczym w bazie Web of Science (indeksy Science Citation Index Expanded, Social Sciences "
    "Citation Index oraz Arts & Humanities Citation Index).<br><br>"
    "Jak policzyć<br>"
    "1. Wyszukać w bazie wszystkie publikacje z afiliacją jednostki (wyszukiwanie według adresu – "
    "uwzględnić wszystkie spotykane warianty nazwy jednostki, także angielskie i skrócone).<br>"
    "2. Utworzyć raport cytowań dla znalezionych publikacji i odczytać liczbę cytowań z roku "
    "sprawozdawczego.<br>"
    "3. Wpisać tę liczbę w polu „Liczba”, a w polu „Źródło danych” opisać, skąd pochodzi: nazwę bazy, "
    "datę wyszukiwania, użyte zapytanie (warianty nazwy i adresu) oraz ewentualne zawężenia.<br><br>"
    "Podział między jednostki<br>"
    "Każda jednostka wykazuje cytowania publikacji, w których podano jej afiliację. Na uczelni cytowania "
    "przypisuje się wydziałom według afiliacji autorów podanej w publikacji. "
    "Tej samej publikacji nie liczy się dwa razy w jednej jednostce, nawet jeżeli ma kilku autorów z tej "
    "jednostki.<br>"
    "Wynik należy zachować w dokumentacji ankiety (np. wydruk lub plik raportu cytowań).",
    // 16..20
    "", "", "", "", "",
    // 21: completed projects and contracts
    "Projekty zrealizowane to projekty badawcze, celowe i rozwojowe zakończone w roku sprawozdawczym "
    "(przyjęte raportem końcowym).<br>Umowy z innymi podmiotami to umowy na prace badawcze lub rozwojowe "
    "zlecone jednostce przez przedsiębiorców, instytucje i inne podmioty, wykonane w tym roku.",
    // 22
    "",
    // 23: protection rights
    "Prawa ochronne w rozumieniu ustawy Prawo własności przemysłowej to:<br>"
    "- prawa ochronne na wzory użytkowe,<br>"
    "- prawa ochronne na znaki towarowe,<br>"
    "- prawa z rejestracji wzorów przemysłowych,<br>"
    "- prawa z rejestracji oznaczeń geograficznych,<br>"
    "- prawa z rejestracji topografii układów scalonych.<br>"
    "Wykazuje się prawa udzielone jednostce (albo jednostce wspólnie z innymi uprawnionymi) w roku "
    "sprawozdawczym przez Urząd Patentowy RP lub właściwy urząd zagraniczny czy międzynarodowy, na "
    "podstawie decyzji o udzieleniu prawa. Same zgłoszenia, które nie zakończyły się jeszcze udzieleniem "
    "prawa, wykazuje się osobno, tam gdzie formularz o nie pyta. Patenty na wynalazki wykazuje się na "
    "stronie „Patenty”, a nie tutaj.<br>"
    "Przy każdym prawie trzeba podać jego numer, datę udzielenia i urząd, który go udzielił.",
    // 24: implementations, plant varieties, animal breeds
    "Wdrożenie to zastosowanie w praktyce gospodarczej wyniku prac badawczych lub rozwojowych jednostki, "
    "potwierdzone przez podmiot, który je wdrożył.<br>"
    "Wykazuje się tylko wdrożenia potwierdzone dokumentem, np. protokołem odbioru, oświadczeniem "
    "odbiorcy o zastosowaniu wyniku, umową licencyjną lub umową sprzedaży praw wraz z dowodem "
    "uruchomienia produkcji albo zastosowania nowej technologii. Nie są wdrożeniem: samo przekazanie "
    "dokumentacji, ekspertyza, opinia ani prace zakończone prototypem, którego nikt nie zastosował.<br>"
    "Wdrożenie wykazuje się w roku, w którym zostało potwierdzone, tylko jeden raz, nawet jeżeli ten sam "
    "wynik zastosowało kilku odbiorców – wtedy w opisie podaje się wszystkich odbiorców.<br><br>"
    "Odmiany roślin i rasy zwierząt<br>"
    "Wykazuje się nowe odmiany roślin wpisane w roku sprawozdawczym do krajowego rejestru lub objęte "
    "wyłącznym prawem do odmiany oraz nowe rasy i linie zwierząt uznane w tym roku, jeżeli jednostka "
    "jest ich hodowcą lub współhodowcą. Przy każdej pozycji podaje się nazwę odmiany lub rasy, datę "
    "wpisu albo uznania i organ, który go dokonał.",
    // 25, 26
    "", "",
    // 27: research and development expenditure
    "Jakie nakłady wykazać<br>"
    "Wykazuje się nakłady wewnętrzne na działalność B+R, to jest wydatki na prace badawcze i rozwojowe "
    "wykonane w jednostce w roku sprawozdawczym, bez względu na źródło pochodzenia środków. Nakłady "
    "podaje się w złotych, z dokładnością do grosza, według danych księgowych.<br><br>"
    "Nakłady bieżące obejmują:<br>"
    "- wynagrodzenia osobowe i bezosobowe osób wykonujących prace B+R wraz z pochodnymi (składki na "
    "ubezpieczenia społeczne, Fundusz Pracy, odpisy na zakładowy fundusz świadczeń socjalnych) – w części "
    "odpowiadającej czasowi poświęconemu pracom B+R;<br>"
    "- zakup materiałów, odczynników, energii i usług potrzebnych do prac B+R;<br>"
    "- koszty podróży służbowych, udziału w konferencjach i współpracy naukowej związanej z pracami B+R;<br>"
    "- koszty pośrednie (administracja, utrzymanie budynków) w części przypadającej na działalność "
    "B+R;<br>"
    "- zakup aparatury i wyposażenia, którego nie zalicza się do środków trwałych.<br><br>"
    "Nakłady inwestycyjne obejmują wydatki na zakup lub wytworzenie środków trwałych służących pracom "
    "B+R: budynki, budowle i grunty oraz maszyny, urządzenia i aparaturę naukowo-badawczą. Środek "
    "trwały używany także do innych celów wykazuje się w części odpowiadającej jego wykorzystaniu w "
    "pracach B+R.<br><br>"
    "Czego nie wykazywać<br>"
    "- amortyzacji środków trwałych (w nakładach wykazuje się wydatek na zakup w roku, w którym go "
    "poniesiono, a nie rozłożony na lata odpis);<br>"
    "- kosztów prac B+R zleconych innym podmiotom i przez nie wykonanych – to nakłady zewnętrzne, które "
    "wykazuje wykonawca;<br>"
    "- środków przekazanych współwykonawcom projektów, jeśli jednostka była tylko pośrednikiem w ich "
    "przekazaniu;<br>"
    "- kosztów kształcenia studentów i doktorantów, działalności produkcyjnej, usługowej i handlowej oraz "
    "rutynowych badań, pomiarów i analiz, które nie są częścią prac B+R;<br>"
    "- kosztów finansowych (odsetki, prowizje) i strat.<br><br>"
    "Źródła finansowania<br>"
    "Nakłady dzieli się według źródeł, z których zostały sfinansowane: środki budżetowe (dotacja na "
    "działalność statutową, projekty badawcze, celowe i rozwojowe, inwestycje), środki własne jednostki, "
    "środki przedsiębiorstw i innych podmiotów krajowych (np. umowy na prace zlecone), środki "
    "zagraniczne, w tym z programów Unii Europejskiej, oraz inne źródła. Każdą kwotę wykazuje się tylko "
    "w jednym źródle; suma nakładów według źródeł musi być równa nakładom ogółem.<br><br>"
    "Rodzaje badań<br>"
    "Jeżeli formularz dzieli nakłady według rodzajów badań, przypisuje się je tak:<br>"
    "- badania podstawowe – prace teoretyczne lub doświadczalne podejmowane w celu zdobycia nowej "
    "wiedzy o podstawach zjawisk i faktów, bez nastawienia na praktyczne zastosowanie;<br>"
    "- badania stosowane – prace podejmowane w celu zdobycia nowej wiedzy mającej konkretne zastosowania "
    "praktyczne;<br>"
    "- prace rozwojowe – zastosowanie istniejącej wiedzy do opracowania nowych lub istotnie ulepszonych "
    "materiałów, urządzeń, produktów, procesów, systemów i usług, łącznie z budową prototypów.<br>"
    "Gdy jeden projekt obejmuje kilka rodzajów prac, nakłady dzieli się proporcjonalnie do czasu lub "
    "kosztów poszczególnych etapów.<br><br>"
    "Uwagi<br>"
    "Dane powinny być zgodne z ewidencją księgową jednostki i ze sprawozdaniem o działalności badawczej "
    "i rozwojowej składanym do statystyki publicznej za ten sam rok. Kwoty wpisuje się z przecinkiem "
    "jako separatorem części dziesiętnej (np. 125000,50). Program sprawdza przy zapisie, czy sumy "
    "części są równe wartościom ogółem; przy niezgodności sekcja nie zostanie zapisana, dopóki kwoty nie "
    "zostaną poprawione.",
    // 28
    "",
    // 29: book value of research equipment
    "Wartość środków trwałych podaje się według ksiąg rachunkowych jednostki na dzień 31 grudnia roku "
    "sprawozdawczego.<br>"
    "Wartość brutto (początkowa) to cena nabycia albo koszt wytworzenia środka trwałego, powiększone o "
    "ewentualne ulepszenia i aktualizację wyceny. Wartość netto to wartość brutto pomniejszona o dotychczasowe "
    "umorzenie (amortyzację).<br>"
    "Aparatura naukowo-badawcza to urządzenia, przyrządy i zestawy służące do prowadzenia badań: "
    "aparatura pomiarowa, analityczna, laboratoryjna, sprzęt komputerowy służący badaniom i ich "
    "oprogramowanie, jeśli zaliczono je do środków trwałych. Nie wykazuje się tu budynków, gruntów, "
    "środków transportu ani wyposażenia biurowego.<br>"
    "Aparaturę w pełni umorzoną, która nadal jest używana, wykazuje się w wartości brutto, z wartością "
    "netto równą zero.",
    // 30: dates of publications and patents
    "Można wpisać pełną datę publikacji lub udzielenia patentu albo tylko rok, jeśli dokładna data nie "
    "jest znana.",
};

}  // namespace velmira
