// Import of a list from text: parsing in both separator modes, the structure messages, the
// checks of the preview rows, journal identification and the appending rule.
#include <QSqlQuery>
#include <QtTest>

#include "archive/cp1250.h"
#include "import/dekodowanie.h"
#include "import/identyfikacja.h"
#include "import/import_tekstu.h"
#include "lists/lista_czasopism.h"
#include "store/baza.h"
#include "testhome.h"

using namespace velmira;

namespace {

// Kind 15: three columns "nazwa kontraktu", "symbol", "nr ewidencyjny".
const QStringList TYTULY_KONTRAKTOW{"* nazwa kontraktu", "symbol", "nr ewidencyjny"};
// Six columns of the publication kinds; the tests below use them with kinds 3, 4 and 5. Columns 4
// and 5 are not kept as read from the text when an identification index is passed: parsujTekst
// fills them with the journal's name and points from the list. Unlike the contract titles, the
// first title has no "* " sort marker.
const QStringList TYTULY_PUBLIKACJI{"Czasopismo",      "Tytuł", "Autor (Autorzy)", "Rok, nr, str.",
                                    "Czasopismo z listy Delvas.", "L.punktów"};

// The position in `kolumny` is the number of a field in the text and the value is the preview
// column it goes to, with -1 for a field that is skipped. So {1, -1, 0} sends field 0 to column 1,
// drops field 1 and sends field 2 to column 0.
StrukturaImportu separator(const QString& sep, std::initializer_list<int> kolumny)
{
    StrukturaImportu s;
    s.separator = sep;
    int n = 0;
    // The loop does not compare the list's length with the array, so a caller must not list more
    // fields than s.kolumny holds; the longest list in these tests has twelve.
    for (int k : kolumny) s.kolumny[n++] = k;
    return s;
}

// Line mode: `n` consecutive lines describe one item, and the k-th line of the group plays the
// part that the k-th field plays in separator mode. The mapping is therefore filled by the same
// helper, with a null separator, since line mode does not split on one.
StrukturaImportu linie(int n, std::initializer_list<int> kolumny)
{
    StrukturaImportu s = separator(QString(), kolumny);
    s.trybLinii = true;
    s.liniiNaOpis = n;
    return s;
}

QString u(const char* s) { return QString::fromUtf8(s); }

// One check of the preview rows: the kind it is tried on (one kind per column set), the column
// it reads, the detail field whose length limit it applies (length checks) or a value that
// passes and one that fails (the other checks), and its message, in the order the checks are
// made. Set 19 has none.
struct KontrolaKolumny {
    // With `kolumna` this names the check in the test row's name. It is also the key into
    // TYTULY_RODZAJOW, so a kind used here needs an entry there, or dobryWiersz would index into
    // an empty row.
    int rodzaj;
    int kolumna;
    // Non-null marks a length check, and then `dobra` and `zla` are null because dobraWartosc and
    // zlaWartosc build the texts from the limit. For the other checks it is null and both values
    // must be given.
    const char* pole;
    const char* dobra;
    const char* zla;
    // Stored without the leading "\r\n" and without the row number, which the tests add around it.
    // The trailing blank belongs to the text: a message ending in "wiersz " gives "wiersz 2", and
    // the one for kind 50, column 0, which has no blank, gives "urządzenia2".
    const char* komunikat;
};

// Order within one kind matters, because kontroleWiersza joins the messages in table order and
// compares the whole report. Several value pairs sit on a boundary: 1929 and 1949 are one year
// below the first accepted ones, and 31/02/2008 has the right form but is no calendar day, so a
// check of the form alone would let it through.
const KontrolaKolumny KONTROLE_KOLUMN[] = {
    {0, 0, "e01", nullptr, nullptr, "Zbyt długie pole \"Nazwisko i imię\" - wiersz "},
    {0, 1, "e02", nullptr, nullptr, "Zbyt długie pole \"Stanowisko służbowe\" - wiersz- "},
    {0, 2, "e03", nullptr, nullptr, "Zbyt długie pole \"Telefon służbowy\" - wiersz "},
    {0, 3, "e04", nullptr, nullptr, "Zbyt długie pole \"E-mail\" - wiersz "},
    {1, 0, nullptr, "nauk chemicznych", "chemia",
     "Zawartość pola \"Nazwa stopnia\" nie należy do zakresu zatwierdzonego przez CKK - wiersz "},
    {1, 1, nullptr, "chemii", "fizyki",
     "Zawartość pola \"W zakresie\" nie należy do zakresu zatwierdzonego przez CKK - wiersz "},
    {3, 0, "e181", nullptr, nullptr, "Zbyt długie pole \"Czasopismo\" - wiersz "},
    {7, 0, "e823_1", nullptr, nullptr, "Zbyt długie pole \"Nazwisko i imię\" - wiersz "},
    {7, 2, "e823_3", nullptr, nullptr, "Zbyt długie pole \"ISSN czasopisma\" - wiersz "},
    {7, 3, nullptr, "8.1.a", "- wybierz -",
     "Zawartość pola \"Grupa czasopism\" nie należy do zakresu stosowanego w tej klasyfikacji - wiersz "},
    {8, 0, "e21", nullptr, nullptr, "Zbyt długie pole \"Wydawca\" - wiersz "},
    {9, 0, "e21", nullptr, nullptr, "Zbyt długie pole \"Wydawca\" - wiersz "},
    {12, 0, "e85_1", nullptr, nullptr, "Zbyt długie pole \"Nazwisko i imię\" - wiersz "},
    {12, 2, "e85_3", nullptr, nullptr, "Zbyt długie pole \"Wydawnictwo\" - wiersz "},
    {12, 3, nullptr, "12", "12,5",
     "Nieprawidłowa zawartość pola \"Rok wydania\" (powinien być podany tylko rok) - wiersz "},
    {12, 4, nullptr, "inny", "- wybierz -",
     "Zawartość pola \"Język\" nie należy do zakresu stosowanego w tej klasyfikacji - wiersz "},
    {13, 0, "edit13", nullptr, nullptr, "Zbyt długie pole \"Tytuł\" - wiersz "},
    {13, 1, "Edit14", nullptr, nullptr, "Zbyt długie pole \"Język\" - wiersz "},
    {13, 2, nullptr, "12", "12,5", "Nieprawidłowa zawartość pola \"Nakład\" (powinna być liczba całkowita) - wiersz "},
    {13, 3, nullptr, "zwarte", "- wybierz -",
     "Zawartość pola \"Typ\" nie należy do zakresu stosowanego w tej klasyfikacji - wiersz "},
    {14, 0, "edit15", nullptr, nullptr, "Zbyt długie pole \"Nazwisko i imię\" - wiersz "},
    {14, 1, "edit16", nullptr, nullptr, "Zbyt długie pole \"Nazwa organizacji/czasopisma\" - wiersz "},
    {14, 2, nullptr, "1930", "1929",
     "Nieprawidłowa zawartość pola \"Rok wyboru\" (powinien być podany tylko rok) - wiersz "},
    {14, 3, nullptr, "inne", "- wybierz -",
     "Zawartość pola \"Rodzaj organizacji\" nie należy do zakresu stosowanego w tej klasyfikacji - wiersz "},
    {15, 0, "e81", nullptr, nullptr, "Zbyt długie pole \"Nazwa kontraktu\" - wiersz "},
    {15, 1, "e82", nullptr, nullptr, "Zbyt długie pole \"Symbol\" - wiersz "},
    {15, 2, "e83", nullptr, nullptr, "Zbyt długie pole \"Nr ewidencyjny\" - wiersz "},
    {19, 0, "e91", nullptr, nullptr, "Zbyt długie pole \"Nazwa sieci\" - wiersz "},
    {20, 0, "e101", nullptr, nullptr, "Zbyt długie pole \"Nazwa konsorcjum\" - wiersz "},
    {21, 0, "e121", nullptr, nullptr, "Zbyt długie pole \"Nazwa konferencji\" - wiersz "},
    {22, 0, "e121", nullptr, nullptr, "Zbyt długie pole \"Nazwa konferencji\" - wiersz "},
    {22, 1, "e122", nullptr, nullptr, "Zbyt długie pole \"Tytuł referatu\" - wiersz "},
    {25, 0, "e131", nullptr, nullptr, "Zbyt długie pole \"Numer projektu\" - wiersz "},
    {25, 1, "e132", nullptr, nullptr, "Zbyt długie pole \"Tytuł projektu\" - wiersz "},
    {25, 2, nullptr, "01/02/2008", "31/02/2008",
     "Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data rozpoczęcia\" - wiersz "},
    {25, 3, nullptr, "01/02/2008", "31/02/2008",
     "Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data zakończenia\" - wiersz "},
    {25, 4, "e135", nullptr, nullptr, "Zbyt długie pole \"Kierownik projektu\" - wiersz "},
    {25, 5, nullptr, "12,5", "12.5",
     "Błędnie podana wartość zmiennoprzecinkowa (jako separator części dziesiętnej musi być użyta kropka) w polu "
     "\"nakłady\" - wiersz "},
    {27, 0, "e141", nullptr, nullptr, "Zbyt długie pole \"Symbol umowy\" - wiersz "},
    {27, 1, "e142", nullptr, nullptr, "Zbyt długie pole \"Przedmiot umowy\" - wiersz "},
    {27, 2, nullptr, "12,5", "12.5",
     "Błędnie podana wartość zmiennoprzecinkowa (jako separator części dziesiętnej musi być użyta kropka) w polu "
     "\"Wartość\" - wiersz "},
    {27, 3, "e144", nullptr, nullptr, "Zbyt długie pole \"jednostka zlecająca\" - wiersz "},
    {27, 4, nullptr, "01/02/2008", "31/02/2008",
     "Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data rozpoczęcia\" - wiersz "},
    {27, 5, nullptr, "01/02/2008", "31/02/2008",
     "Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data zakończenia\" - wiersz "},
    {28, 0, "e161", nullptr, nullptr, "Zbyt długie pole \"Numer patentu\" - wiersz "},
    {28, 1, nullptr, "01/02/2008", "31/02/2008",
     "Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data opublikowania\" - wiersz "},
    {29, 0, "e161", nullptr, nullptr, "Zbyt długie pole \"Numer patentu\" - wiersz "},
    {29, 1, nullptr, "01/02/2008", "31/02/2008",
     "Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data opublikowania\" - wiersz "},
    {29, 5, nullptr, "inny dokument", "- wybierz -",
     "Zawartość pola \"Rodzaj dokumentu\" nie należy do zakresu stosowanego w tej klasyfikacji - wiersz "},
    {34, 0, "e161", nullptr, nullptr, "Zbyt długie pole \"Numer zgłoszenia\" - wiersz "},
    {34, 1, nullptr, "01/02/2008", "31/02/2008",
     "Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data zgłoszenia\" - wiersz "},
    {36, 0, "e15_9_1", nullptr, nullptr, "Zbyt długie pole \"Numer rejestracyjny\" - wiersz "},
    {36, 1, nullptr, "01/02/2008", "31/02/2008",
     "Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data uzyskania\" - wiersz "},
    {38, 0, nullptr, "01/02/2008", "31/02/2008",
     "Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data uzyskania\" - wiersz "},
    {39, 0, nullptr, "krajowa", "- wybierz -",
     "Zawartość pola \"Zasięg\" nie należy do zakresu stosowanego w tej klasyfikacji - wiersz "},
    {39, 1, nullptr, "01/02/2008", "31/02/2008",
     "Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data uzyskania\" - wiersz "},
    {40, 0, "e171", nullptr, nullptr, "Zbyt długie pole \"Tytuł przedsięwzięcia\" - wiersz "},
    {40, 1, "e172", nullptr, nullptr, "Zbyt długie pole \"Słowa kluczowe\" - wiersz "},
    {40, 2, nullptr, "12,5", "12.5",
     "Błędnie podana wartość zmiennoprzecinkowa (jako separator części dziesiętnej musi być użyta kropka) w polu "
     "\"Przychody naukowej\" - wiersz "},
    {40, 4, "e175", nullptr, nullptr, "Zbyt długie pole \"Jednostka wdrażająca\" - wiersz "},
    {40, 5, "e176", nullptr, nullptr, "Zbyt długie pole \"Forma prawna\" - wiersz "},
    {40, 6, "e177", nullptr, nullptr, "Zbyt długie pole \"Wycena wartości\" - wiersz "},
    {40, 7, nullptr, "12,5", "12.5",
     "Błędnie podana wartość zmiennoprzecinkowa (jako separator części dziesiętnej musi być użyta kropka) w polu "
     "\"Przychody wdrażającej\" - wiersz "},
    {41, 2, "e15_15_3", nullptr, nullptr, "Zbyt długie pole \"Numer certyfikatu\" - wiersz "},
    {41, 3, nullptr, "01/02/2008", "31/02/2008",
     "Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data certyfikacji\" - wiersz "},
    {43, 1, "e15_17_2", nullptr, nullptr, "Zbyt długie pole \"Numer świadectwa\" - wiersz "},
    {43, 2, nullptr, "01/02/2008", "31/02/2008",
     "Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data uzyskania\" - wiersz "},
    {44, 1, nullptr, "01/02/2008", "31/02/2008",
     "Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data uzyskania\" - wiersz "},
    {45, 1, nullptr, "01/02/2008", "31/02/2008",
     "Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data sprzedaży\" - wiersz "},
    {45, 3, nullptr, "12,5", "12.5",
     "Błędnie podana wartość zmiennoprzecinkowa (jako separator części dziesiętnej musi być użyta kropka) w polu "
     "\"Wysokość opłaty\" - wiersz "},
    {46, 1, "e15_20_2", nullptr, nullptr, "Zbyt długie pole \"Data realizacji\" - wiersz "},
    {47, 0, nullptr, "zagraniczna", "- wybierz -",
     "Zawartość pola \"Krajowa/zagraniczna\" nie należy do zakresu stosowanego w tej klasyfikacji - wiersz "},
    {47, 1, "e192", nullptr, nullptr, "Zbyt długie pole \"Rodzaj\" - wiersz "},
    {47, 2, "c193", nullptr, nullptr, "Zbyt długie pole \"Nadający\" - wiersz "},
    {49, 0, "edit22", nullptr, nullptr, "Zbyt długie pole \"Nazwa laboratorium "},
    {49, 2, "edit1", nullptr, nullptr, "Zbyt długie pole \"Jednostka akredytująca\" - wiersz "},
    {49, 3, nullptr, "12", "12,5",
     "Nieprawidłowa zawartość pola \"Liczba procedur\" (powinna być liczba całkowita) - wiersz "},
    {50, 0, "edit23", nullptr, nullptr, "Zbyt długie pole \"Nazwa urządzenia"},
    {50, 1, "edit20", nullptr, nullptr, "Zbyt długie pole \"Producent\" - wiersz "},
    {50, 2, nullptr, "1950", "1949",
     "Nieprawidłowa zawartość pola \"Rok produkcji\" (powinien być podany tylko rok) - wiersz "},
    {50, 3, "edit25", nullptr, nullptr, "Zbyt długie pole \"Typ urządzenia\" - wiersz "},
    {50, 4, nullptr, "urządzenie samodzielne", "- wybierz -",
     "Zawartość pola \"Typ wyposażenia\" nie należy do zakresu stosowanego w tej klasyfikacji - wiersz "},
    {50, 5, "edit6", nullptr, nullptr, "Zbyt długie pole \"Nazwa laboratorium użytkującego aparaturę\" - wiersz "},
    {50, 8, nullptr, "12,5", "12.5",
     "Błędnie podana wartość zmiennoprzecinkowa (jako separator części dziesiętnej musi być użyta kropka) w polu "
     "\"Wartość brutto\" - wiersz "},
    {50, 10, "memo5", nullptr, nullptr, "Zbyt długie pole \"Opis innego źródła zakupu\" - wiersz "},
};

// The columns of the kinds above.
const QMap<int, QStringList> TYTULY_RODZAJOW = {
    {0, {"Nazwisko i imię", "Stanowisko służbowe", "Telefon służbowy", "E-mail"}},
    {1, {"nazwa stopnia", "w zakresie"}},
    {3, {"Czasopismo", "Tytuł", "Autor (Autorzy)", "Rok, nr, str.", "Czasopismo z listy Delvas.", "L.punktów"}},
    {7, {"Nazwisko i imię", "Tytuł czasopisma", "ISSN czasopisma", "Grupa czasopism"}},
    {8, {"Wydawca", "Tytuł monografii", "Autor (Autorzy)", "Rok, tom, str.", "L.punktów"}},
    {9, {"Wydawca", "Tytuł monografii", "Tytuł rozdziału", "Autor (Autorzy)", "Rok, tom, str.", "L.punktów"}},
    {12, {"Nazwisko i imię", "Tytuł", "Wydawnictwo", "Rok wydania", "Język"}},
    {13, {"Tytuł", "Język", "Nakład", "Typ"}},
    {14, {"Nazwisko i imię", "Nazwa organizacji/czasopisma", "Rok wyboru", "Rodzaj organizacji"}},
    {15, {"nazwa kontraktu", "symbol", "nr ewidencyjny"}},
    {19, {"nazwa sieci", "opis specjalności", "wykaz jednostek"}},
    {20, {"nazwa konsorcjum", "zakres działania", "wykaz jednostek"}},
    {21, {"nazwa konferencji"}},
    {22, {"nazwa konferencji", "tytuł referatu"}},
    {25, {"numer projektu", "tytuł projektu", "data rozpoczęcia", "data zakończenia", "kierownik projektu", "nakłady"}},
    {27, {"symbol umowy", "przedmiot umowy", "wartość", "jednostka zlecająca", "data rozpoczęcia", "data zakończenia"}},
    {28, {"numer patentu", "data opublikowania", "tytuł (nazwa)", "nazwiska twórców", "uprawniony z patentu"}},
    {29,
     {"numer patentu", "data opublikowania", "tytuł (nazwa)", "nazwiska twórców", "uprawniony z patentu",
      "rodzaj dokumentu"}},
    {34, {"numer zgłoszenia", "data zgłoszenia", "tytuł (nazwa)", "nazwiska twórców", "jednostka zgłaszająca"}},
    {36, {"numer rejestracyjny", "data uzyskania", "tytuł (nazwa)", "nazwiska twórców", "jednostka zgłaszająca"}},
    {38, {"data uzyskania", "tytuł (nazwa)", "nazwiska twórców"}},
    {39, {"zasięg", "data wprowadzenia", "opis/tytuł (nazwa)", "nazwiska twórców"}},
    {40,
     {"tytuł przedsięwzięcia", "słowa kluczowe", "przychody naukowej", "opis efektów", "jednostka wdrażająca",
      "forma prawna", "wycena wartości", "przychody wdrażającej", "efekty niewymierne"}},
    {41,
     {"nazwa/opis", "nazwa jednostki certyfikującej", "numer certyfikatu", "data certyfikacji", "podmiot wdrażający"}},
    {43, {"nazwa/opis", "numer świadectwa", "data uzyskania", "podmiot wdrażający"}},
    {44, {"nazwa/opis", "data uzyskania", "podmiot wdrażający"}},
    {45, {"nazwa/opis", "data sprzedaży", "licencjonobiorca", "wysokość opłaty"}},
    {46, {"nazwa dokonań", "data realizacji", "opis", "nazwiska twórców"}},
    {47, {"krajowa/zagraniczna", "rodzaj", "nadający"}},
    {49, {"Nazwa laboratorium", "Profil działalności", "Jednostka akredytująca", "Liczba procedur", "Zakres procedur"}},
    {50,
     {"Nazwa urządzenia", "Producent", "Rok produkcji ", "Typ urządzenia", "Typ wyposażenia ",
      "Nazwa laboratorium użytkującego aparaturę", "Opis danych technicznych", "Opis zastosowania ", "Wartość brutto",
      "Źródła zakupu", "Opis innego źródła zakupu"}},
};

// A different limit for every detail field, so that a check that takes the limit of another
// field passes a value it must refuse or refuses one it must pass.
QHash<QString, int> limityKontroli() {
    // The limit is computed before the insertion, so the first field gets 5, the next 6 and so on:
    // e01 is 5, e02 is 6, e181 is 9. Fields named twice, such as e21, keep their first number.
    // Inserting e21 again would give it 13 and leave the size unchanged, and e85_1 would then get
    // 13 too, so the limits would no longer differ.
    QHash<QString, int> h;
    for (const KontrolaKolumny& k : KONTROLE_KOLUMN)
        if (k.pole && !h.contains(k.pole)) h.insert(k.pole, 5 + int(h.size()));
    return h;
}

// A length check passes the longest text its field takes and fails one blank more (the cell
// is measured untrimmed).
QString dobraWartosc(const KontrolaKolumny& k) {
    // For a length check the text is exactly as long as the limit: column 0 of kind 3 reads e181
    // with limit 9, so the value is nine letters "x". Each field named in the table is in the
    // hash, so the lookup does not fall back to 0.
    return k.pole ? QString(limityKontroli().value(k.pole), QLatin1Char('x')) : QString::fromUtf8(k.dobra);
}

// Going one character over the limit, and not far over, also shows that the limit itself is the
// last accepted length. For e181 this is nine letters and a blank, ten characters in all, which a
// check that trimmed first would count as nine.
QString zlaWartosc(const KontrolaKolumny& k) {
    return k.pole ? dobraWartosc(k) + QLatin1Char(' ') : QString::fromUtf8(k.zla);
}

// A row of the kind that passes every check.
QStringList dobryWiersz(int rodzaj) {
    // The row is as wide as the kind's title list and starts with "a" in each cell, so columns
    // without a check still hold text. The loop then replaces the checked columns with values that
    // pass. Kind 3, for instance, gets nine letters "x" in column 0 and "a" in the other five.
    QStringList w(QVector<QString>(TYTULY_RODZAJOW.value(rodzaj).size(), QStringLiteral("a")));
    for (const KontrolaKolumny& k : KONTROLE_KOLUMN)
        if (k.rodzaj == rodzaj) w[k.kolumna] = dobraWartosc(k);
    return w;
}

// Takes the structure by value and returns the changed copy, so one base structure can serve many
// test rows with different options. The argument order is header first, quotes second.
StrukturaImportu zOpcjami(StrukturaImportu s, bool naglowek, bool cudzyslowy)
{
    s.naglowek = naglowek;
    s.cudzyslowy = cudzyslowy;
    return s;
}

}  // namespace

// Lets StrukturaImportu travel in a QVariant, which the addColumn and QFETCH calls on it need. The
// macro has to stand outside any namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(StrukturaImportu)

class TestImportTekstu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest pairs slots by name: X_data fills the table and X then runs once for each of its
    // rows. Renaming one without the other would leave the test without its data, and QFETCH would
    // fail.
    void zestawyKolumn_data();
    void zestawyKolumn();
    void parsowanie_data();
    void parsowanie();
    void stalePunktyMonografii_data();
    void stalePunktyMonografii();
    void iloscLinii_data();
    void iloscLinii();
    void powtorzoneMapowanie_data();
    void powtorzoneMapowanie();
    // Has no _data partner, so it runs once. The same goes for the tests below that work on a
    // database or count progress steps.
    void mapaPoTytulach();
    void kontrole_data();
    void kontrole();
    void kontroleDlugosciZBazy();
    void kontrolaKolumny_data();
    void kontrolaKolumny();
    void kontroleWiersza_data();
    void kontroleWiersza();
    void dolaczanie_data();
    void dolaczanie();
    void identyfikacjaPrzyParsowaniu_data();
    void identyfikacjaPrzyParsowaniu();
    void identyfikacjaNaPelnejLiscie();
    void identyfikacjaZBazyJakZListy();
    void postepPublikacji();
    void kodowaniaDajaTeSameWiersze_data();
    void kodowaniaDajaTeSameWiersze();
    void czytaniePlikuZLimitem_data();
    void czytaniePlikuZLimitem();
    void naglowekICudzyslowy_data();
    void naglowekICudzyslowy();
    void polaNaglowkaWTytulach();
    void budowaStruktury_data();
    void budowaStruktury();
    void znakiSterujaceOdrzucone_data();
    void znakiSterujaceOdrzucone();
    void limitWklejanegoTekstu();
};

void TestImportTekstu::zestawyKolumn_data()
{
    QTest::addColumn<int>("rodzaj");
    QTest::addColumn<int>("zestaw");
    // Pairs of kind and column set. Many kinds share a set, such as 1 and 2 in set 2 or 29, 31 and
    // 32 in set 18, which is why the table of checks can try one kind per set. Kinds outside the
    // range, here 51 and -1, must give 0 and not a neighbouring set.
    const int pary[][2] = {{0, 1},   {1, 2},   {2, 2},   {3, 3},   {6, 3},   {7, 4},   {8, 5},   {9, 6},
                           {10, 5},  {11, 6},  {12, 7},  {13, 8},  {14, 9},  {15, 10}, {18, 10}, {19, 11},
                           {20, 12}, {21, 13}, {22, 14}, {23, 13}, {24, 14}, {25, 15}, {26, 15}, {27, 16},
                           {28, 17}, {29, 18}, {30, 17}, {31, 18}, {32, 18}, {33, 19}, {34, 20}, {35, 20},
                           {36, 21}, {37, 21}, {38, 22}, {39, 23}, {40, 24}, {41, 25}, {42, 25}, {43, 26},
                           {44, 27}, {45, 28}, {46, 29}, {47, 30}, {48, 30}, {49, 31}, {50, 32}, {51, 0},
                           {-1, 0}};
    // The kind goes into the row's name so that a failure tells which pair broke.
    for (const auto& p : pary) QTest::addRow("rodzaj %d", p[0]) << p[0] << p[1];
}

void TestImportTekstu::zestawyKolumn()
{
    QFETCH(int, rodzaj);
    QFETCH(int, zestaw);
    QCOMPARE(zestawKolumn(rodzaj), zestaw);
}

void TestImportTekstu::parsowanie_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<StrukturaImportu>("struktura");
    QTest::addColumn<Wykaz>("wiersze");  // data rows expected

    // The blank line makes no row, and the short line "d;e" is padded: each row of the result is
    // as wide as the title row, here three cells, whatever the number of fields in the text.
    QTest::newRow("pusta linia pominięta") << "a;b;c\n\nd;e" << separator(";", {0, 1, 2})
                                            << Wykaz{{"a", "b", "c"}, {"d", "e", ""}};
    QTest::newRow("linia z samych odstępów pominięta")
        << "a;b;c\r\n  \t \r\nd;e\r\n" << separator(";", {0, 1, 2}) << Wykaz{{"a", "b", "c"}, {"d", "e", ""}};
    // The separator is matched as a whole string. "a||b" gives two fields; splitting on each bar
    // would give an empty field between them and put "b" out of its column.
    QTest::newRow("separator dwuznakowy") << "a||b" << separator("||", {0, 1}) << Wykaz{{"a", "b", ""}};
    QTest::newRow("pojedyncza kreska zostaje w polu")
        << "a|x||b" << separator("||", {0, 1}) << Wykaz{{"a|x", "b", ""}};
    QTest::newRow("pola przycięte") << "  a ;\tb  ; c" << separator(";", {0, 1, 2}) << Wykaz{{"a", "b", "c"}};
    // The mapping is reversed here: "a" goes to column 2 and "b" to column 1. Column 0 waits for a
    // third field, which the text does not have, and stays empty.
    QTest::newRow("separator na końcu nie daje pola") << "a;b;" << separator(";", {2, 1, 0})
                                                      << Wykaz{{"", "b", "a"}};
    QTest::newRow("puste pole w środku") << "a;;c" << separator(";", {0, 1, 2}) << Wykaz{{"a", "", "c"}};
    QTest::newRow("pominięte pole") << "x;y;z" << separator(";", {-1, 0, -1}) << Wykaz{{"y", "", ""}};
    // Twelve fields are the most that can be mapped. The first eleven are skipped, the twelfth
    // goes to column 0, and the thirteenth has no place in the mapping and must neither overwrite
    // it nor spill into another row.
    QTest::newRow("pola ponad dwunaste pominięte")
        << "1;2;3;4;5;6;7;8;9;10;11;12;13" << separator(";", {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0})
        << Wykaz{{"12", "", ""}};
    // Even empty text gives a title row and one data row, so code that works on the preview finds
    // a row there.
    QTest::newRow("pusty tekst daje jeden pusty wiersz") << "" << separator(";", {0, 1, 2}) << Wykaz{{"", "", ""}};
    // The number of rows is rounded up: seven lines in groups of three give two full rows and a
    // third with only "c1", its missing cells left empty.
    QTest::newRow("7 linii po 3 daje trzy wiersze")
        << "a1\na2\na3\nb1\nb2\nb3\nc1" << linie(3, {0, 1, 2})
        << Wykaz{{"a1", "a2", "a3"}, {"b1", "b2", "b3"}, {"c1", "", ""}};
    // In line mode a blank line holds a place. Dropping it, as separator mode does, would shift
    // the following lines into wrong columns. The line end after "f" does not open a seventh line,
    // otherwise a third, empty row would appear.
    QTest::newRow("puste linie są polami") << "a\n\nc\r\nd\r\n\r\nf\r\n" << linie(3, {0, 1, 2})
                                           << Wykaz{{"a", "", "c"}, {"d", "", "f"}};
    QTest::newRow("linie: pole niezmapowane") << "a\nb\nc\nd" << linie(2, {-1, 0})
                                              << Wykaz{{"b", "", ""}, {"d", "", ""}};
    // One line per item: the semicolon stays in the cell because line mode takes the whole line as
    // a single field.
    QTest::newRow("linie: separator bez znaczenia") << "a;b\nc" << linie(1, {0})
                                                    << Wykaz{{"a;b", "", ""}, {"c", "", ""}};
    QTest::newRow("polskie litery") << u("zażółć;gęślą;jaźń") << separator(";", {0, 1, 2})
                                    << Wykaz{{u("zażółć"), u("gęślą"), u("jaźń")}};
}

void TestImportTekstu::parsowanie()
{
    QFETCH(QString, tekst);
    QFETCH(StrukturaImportu, struktura);
    QFETCH(Wykaz, wiersze);
    // Kind 15 gets neither journal identification nor fixed points, so the rows show only what
    // parsing did. Row 0 of the result is the title list as passed in, with the sort marker still
    // on it.
    const Wykaz w = parsujTekst(tekst, struktura, 15, TYTULY_KONTRAKTOW);
    QCOMPARE(w.value(0), TYTULY_KONTRAKTOW);
    // Comparing everything after the titles also catches surplus rows, not just wrong cells.
    QCOMPARE(w.mid(1), wiersze);
}

void TestImportTekstu::stalePunktyMonografii_data()
{
    // The fixed points go to the last column: column 4 for kinds 8 and 10, which have five
    // columns, and column 5 for kinds 9 and 11, which have six. For kind 9 the 99 in column 4
    // therefore stays and only column 5 turns into 7.
    QTest::addColumn<int>("rodzaj");
    QTest::addColumn<QStringList>("wiersz");
    QTest::newRow("8") << 8 << QStringList{"W", "T", "", "", "24"};
    QTest::newRow("9") << 9 << QStringList{"W", "T", "", "", "99", "7"};
    QTest::newRow("10") << 10 << QStringList{"W", "T", "", "", "12"};
    QTest::newRow("11") << 11 << QStringList{"W", "T", "", "", "99", "3"};
    QTest::newRow("12 bez punktów") << 12 << QStringList{"W", "T", "", "", "99"};
}

void TestImportTekstu::stalePunktyMonografii()
{
    QFETCH(int, rodzaj);
    QFETCH(QStringList, wiersz);
    // Only the number of titles matters here: it sets the width of the row. With five titles the
    // field mapped to column 5 has nowhere to go and is dropped, so the row for kind 12 ends with
    // the 99 of column 4.
    QStringList tytuly;
    for (int i = 0; i < wiersz.size(); ++i) tytuly << QStringLiteral("k%1").arg(i);
    // The fixed points overwrite a value given in the text.
    const Wykaz w = parsujTekst("W;T;;;99;99", separator(";", {0, 1, -1, -1, 4, 5}), rodzaj, tytuly);
    // Checked first, since w[1] below would read outside the table if no data row came back.
    QCOMPARE(w.size(), 2);
    QCOMPARE(w[1], wiersz);
}

void TestImportTekstu::iloscLinii_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("komunikat");
    const QString zla = u("Podana wartość jest nieprawidłowa");
    const QString zakres = u("Ilość linii, które obejmują jeden opis, nie może być większa niż 12 (ani mniejsza od 1).");
    // Empty text passes this check on its own. That a count is required in line mode is decided in
    // zbudujStrukture, which has its own message for a missing one.
    QTest::newRow("puste") << "" << "";
    QTest::newRow("1") << "1" << "";
    QTest::newRow("12") << "12" << "";
    QTest::newRow("0") << "0" << zakres;
    QTest::newRow("13") << "13" << zakres;
    // A negative number is still a number, so it gets the range message. The other message is kept
    // for text that is no whole number, such as "trzy" or "2,5".
    QTest::newRow("-2") << "-2" << zakres;
    QTest::newRow("litery") << "trzy" << zla;
    QTest::newRow("ułamek") << "2,5" << zla;
}

void TestImportTekstu::iloscLinii()
{
    QFETCH(QString, tekst);
    QFETCH(QString, komunikat);
    // An empty expected text stands for no message at all, since value_or turns an absent result
    // into an empty string.
    QCOMPARE(sprawdzIloscLinii(tekst).value_or(QString()), komunikat);
}

void TestImportTekstu::powtorzoneMapowanie_data()
{
    QTest::addColumn<QStringList>("wybory");
    QTest::addColumn<QString>("komunikat");
    // The choice that skips a field. It may occur any number of times, so it has to be left out of
    // the search for repeated columns.
    const QString p = u("- pomiń -");
    QTest::newRow("pola 1 i 3 w tej samej kolumnie")
        << QStringList{"symbol", p, "symbol", p} << u("Do conajmniej dwóch pól przypisano taką samą zawartość tematyczną: symbol");
    QTest::newRow("pierwsza kolumna wykazu")
        << QStringList{p, "nazwa kontraktu", "symbol", "nazwa kontraktu"}
        << u("Do conajmniej dwóch pól przypisano taką samą zawartość tematyczną: nazwa kontraktu");
    // Both titles occur twice. Reading from the left, the first repetition met is "nr ewidencyjny"
    // at field 2, yet "symbol" is reported, because the pair is judged by its earlier member,
    // field 0.
    QTest::newRow("pierwsza powtórzona para wygrywa")
        << QStringList{"symbol", "nr ewidencyjny", "nr ewidencyjny", "symbol"}
        << u("Do conajmniej dwóch pól przypisano taką samą zawartość tematyczną: symbol");
    QTest::newRow("wiele pominiętych to nie powtórzenie") << QStringList{p, p, "symbol", p, p} << "";
    QTest::newRow("różne kolumny") << QStringList{"nazwa kontraktu", "symbol", "nr ewidencyjny"} << "";
}

void TestImportTekstu::powtorzoneMapowanie()
{
    QFETCH(QStringList, wybory);
    QFETCH(QString, komunikat);
    QCOMPARE(powtorzonePole(wybory).value_or(QString()), komunikat);
}

void TestImportTekstu::mapaPoTytulach()
{
    // The skip choice and a title that is not in the list both map to -1, so "nieznana" is dropped
    // quietly and gives no error.
    const QString p = u("- pomiń -");
    // Titles are compared without the sort marker and ignoring letter case.
    const auto m = mapaPol({"NAZWA KONTRAKTU", p, "Nr Ewidencyjny", "nieznana"}, TYTULY_KONTRAKTOW);
    QCOMPARE(m[0], 0);
    QCOMPARE(m[1], -1);
    QCOMPARE(m[2], 2);
    QCOMPARE(m[3], -1);
    // Positions past the end of the choices must be -1 as well. A 0 left there would send further
    // fields of the text into column 0.
    for (int n = 4; n < LICZBA_POL_IMPORTU; ++n) QCOMPARE(m[n], -1);
}

void TestImportTekstu::kontrole_data()
{
    QTest::addColumn<int>("rodzaj");
    QTest::addColumn<Wykaz>("wiersze");
    QTest::addColumn<int>("rok");
    QTest::addColumn<QString>("raport");

    // Each message in the report opens with its own line break, so even a report of one message
    // begins with "\r\n". The row number is joined on at the end, which is why these texts stop
    // just before it.
    const QString dataRozp = u("\r\nBłędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data rozpoczęcia\" - wiersz ");
    const QString dataZak = u("\r\nBłędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data zakończenia\" - wiersz ");
    const QString rokWyboru = u("\r\nNieprawidłowa zawartość pola \"Rok wyboru\" (powinien być podany tylko rok) - wiersz ");
    // Kind 25: numer, tytuł, data rozpoczęcia, data zakończenia, kierownik, nakłady.
    auto projekt = [](const char* od, const char* doDaty, const char* naklady) {
        // Only the two dates and the amount vary; the other cells hold ordinary text that passes,
        // so any message comes from columns 2, 3 or 5.
        return QStringList{"P-1", "Tytuł", od, doDaty, "Kowalski", naklady};
    };
    QTest::newRow("projekt poprawny") << 25 << Wykaz{projekt("01/01/2008", "31/12/2008", "12,5")} << 2008 << "";
    // The date is real but written without leading zeros. The form dd/mm/rrrr is taken strictly,
    // with two digits for day and month.
    QTest::newRow("data 1/1/2008 za krótka") << 25 << Wykaz{projekt("1/1/2008", "31/12/2008", "12,5")} << 2008
                                             << dataRozp + "1";
    QTest::newRow("data 31/02/2008 nie istnieje") << 25 << Wykaz{projekt("01/01/2008", "31/02/2008", "12,5")}
                                                  << 2008 << dataZak + "1";
    // Shows the order of the report: row by row, and within a row in the order of the checks. Row
    // 1 passes its start date, as 2008 is a leap year, and fails the empty end date; row 2 fails
    // both. An amount without decimals, "1", passes.
    QTest::newRow("data pusta i 29/02/2008") << 25
                                             << Wykaz{projekt("29/02/2008", "", "1"), projekt("", "", "1")}
                                             << 2008 << dataZak + "1" + dataRozp + "2" + dataZak + "2";
    QTest::newRow("12.5 z kropką nie przechodzi (kind 25)")
        << 25 << Wykaz{projekt("01/01/2008", "31/12/2008", "12.5")} << 2008
        << u("\r\nBłędnie podana wartość zmiennoprzecinkowa (jako separator części dziesiętnej musi być użyta "
             "kropka) w polu \"nakłady\" - wiersz 1");
    // Kind 26 keeps in column 5 the applicant's share as the detail window's choice writes it.
    QTest::newRow("udział wnioskodawcy: tekst wyboru (kind 26)")
        << 26 << Wykaz{projekt("01/01/2008", "31/12/2008", "powyżej 500.000 zł"),
                       projekt("01/01/2008", "31/12/2008", "PONIŻEJ 200.000 zł ")}
        << 2008 << "";
    // Kinds 25 and 26 share a column set, yet column 5 is checked differently: the amount "12,5"
    // that passes for kind 25 is refused here, and so is an empty cell, because only the texts of
    // the choice count.
    QTest::newRow("udział wnioskodawcy: kwota albo pusty (kind 26)")
        << 26 << Wykaz{projekt("01/01/2008", "31/12/2008", "12,5"), projekt("01/01/2008", "31/12/2008", "")} << 2008
        << u("\r\nZawartość pola \"Wysokość udziału finansowego wnioskodawcy\" nie należy do zakresu stosowanego "
             "w tej klasyfikacji - wiersz 1"
             "\r\nZawartość pola \"Wysokość udziału finansowego wnioskodawcy\" nie należy do zakresu stosowanego "
             "w tej klasyfikacji - wiersz 2");
    // Kind 27: the end date may stay empty in the detail window, the start date may not.
    QTest::newRow("umowa: pusta data zakończenia (kind 27)")
        << 27 << Wykaz{{"U1", "Przedmiot", "10000,00", "Firma", "01/02/2008", ""},
                       {"U2", "Przedmiot", "10000,00", "Firma", "", ""}}
        << 2008 << dataRozp + "2";

    // Kind 14: nazwisko, organizacja, rok wyboru, rodzaj organizacji.
    auto czlonek = [](const char* rok, const char* rodzaj) {
        // Both parameters matter to the checks: the year against its range, the last cell against
        // the list of choices. The latter goes through fromUtf8 because its test values hold
        // Polish letters.
        return QStringList{"Nowak", "PAN", rok, QString::fromUtf8(rodzaj)};
    };
    QTest::newRow("rok 1929 za wcześnie") << 14 << Wykaz{czlonek("1929", "inne")} << 2008 << rokWyboru + "1";
    QTest::newRow("rok 1930 i rok sprawozdania")
        << 14 << Wykaz{czlonek("1930", "inne"), czlonek("2008", "Polska Akademia Nauk")} << 2008 << "";
    // The upper bound is the year handed to SprawdzWiersze, not a fixed one: 2008 passes when that
    // year is 2008 and fails when it is 2007. Together with the two rows above this pins both ends
    // of the range, 1930 to the given year.
    QTest::newRow("rok po roku sprawozdania") << 14 << Wykaz{czlonek("2008", "inne")} << 2007 << rokWyboru + "1";
    // A choice is compared after trimming and without regard to case, including the letters Ę and
    // Ś. The first item of the list, "- wybierz -", is the prompt and counts as nothing chosen.
    QTest::newRow("wybór bez wielkości liter, nie pierwsza pozycja")
        << 14 << Wykaz{czlonek("2000", " POLSKA akademia UMIEJĘTNOŚCI "), czlonek("2000", "- wybierz -")} << 2008
        << u("\r\nZawartość pola \"Rodzaj organizacji\" nie należy do zakresu stosowanego w tej klasyfikacji - "
             "wiersz 2");

    QTest::newRow("grupa czasopism (kind 7)")
        << 7 << Wykaz{{"Nowak", "Chemik", "0009-2886", "8.1.b"}, {"Nowak", "Chemik", "0009-2886", "8.1.e"}} << 2008
        << u("\r\nZawartość pola \"Grupa czasopism\" nie należy do zakresu stosowanego w tej klasyfikacji - wiersz 2");
    // Each row breaks one rule and keeps the other, so the messages cannot mask each other:
    // "2008r" is not a bare year, while "polski" is only part of the item "język polski".
    QTest::newRow("rok wydania i język (kind 12)")
        << 12 << Wykaz{{"Nowak", "T", "PWN", "2008r", u("język polski")}, {"Nowak", "T", "PWN", "2008", "polski"}}
        << 2008
        << u("\r\nNieprawidłowa zawartość pola \"Rok wydania\" (powinien być podany tylko rok) - wiersz 1"
             "\r\nZawartość pola \"Język\" nie należy do zakresu stosowanego w tej klasyfikacji - wiersz 2");

    // Kind 1: the field of science, then a discipline of that field.
    QTest::newRow("uprawnienia poprawne") << 1 << Wykaz{{"nauk chemicznych", "chemii"}, {"NAUK FIZYCZNYCH", "Fizyki"}}
                                          << 2008 << "";
    const QString stopien = u("\r\nZawartość pola \"Nazwa stopnia\" nie należy do zakresu zatwierdzonego przez CKK - wiersz ");
    const QString zakres = u("\r\nZawartość pola \"W zakresie\" nie należy do zakresu zatwierdzonego przez CKK - wiersz ");
    // Physics is a valid discipline, only not one of the chemical sciences, so the field passes
    // and the message concerns column 1 alone.
    QTest::newRow("dyscyplina innej dziedziny") << 1 << Wykaz{{"nauk chemicznych", "fizyki"}} << 2008 << zakres + "1";
    // What the detail window stores: each ticked discipline followed by ";", or nothing ticked.
    QTest::newRow("zakres zapisany przez okno szczegółów")
        << 2 << Wykaz{{"nauk chemicznych", "chemii;"}, {"nauk chemicznych", "biochemii;CHEMII;"},
                      {"nauk chemicznych", ""}}
        << 2008 << "";
    // The cell is split at ";" and each part has to belong to the field, so one foreign discipline
    // fails the whole cell, with one message. In row 2 the scope is empty: that passes under a
    // real field, as in the case above, but not under "- wybierz -".
    QTest::newRow("jedna obca dyscyplina w zakresie")
        << 1 << Wykaz{{"nauk chemicznych", "biochemii;fizyki;"}, {"- wybierz -", ""}} << 2008
        << zakres + "1" + zakres + "2";
    QTest::newRow("- wybierz - przechodzi, zakres nie") << 1 << Wykaz{{"- wybierz -", "chemii"}} << 2008
                                                        << zakres + "1";
    // With an unknown field there is no list to hold the discipline against, so only the first
    // message appears. This differs from "- wybierz -", which passes as a field but still has its
    // scope checked.
    QTest::newRow("nieznana dziedzina: zakres nie sprawdzany") << 1 << Wykaz{{"chemia", "chemii"}} << 2008
                                                               << stopien + "1";

    // Kind 33 belongs to set 19. The cell contains an impossible date to show that nothing in this
    // set is read as one.
    QTest::newRow("zestaw 19 bez kontroli") << 33 << Wykaz{{"cokolwiek 31/02/2008"}} << 2008 << "";
    // The document kinds of kinds 29, 31 and 32 are those of the detail window's list.
    QTest::newRow("rodzaj dokumentu (kind 29)")
        << 29
        << Wykaz{{"PL1", "01/02/2008", "", "", "", "inny dokument"}, {"PL2", "01/02/2008", "", "", "", "do 1 mln zł"}}
        << 2008
        << u("\r\nZawartość pola \"Rodzaj dokumentu\" nie należy do zakresu stosowanego w tej klasyfikacji - wiersz 2");
    QTest::newRow("rodzaj dokumentu (kind 31)")
        << 31
        << Wykaz{{"PL1", "01/02/2008", "", "", "",
                  u("oświadczenie o uzyskaniu przez twórców wynagrodzenia ze stosowania wynalazku")}}
        << 2008 << "";
    QTest::newRow("liczba procedur (kind 49)") << 49 << Wykaz{{"Lab", "", "PCA", "12,0", ""}} << 2008
                                               << u("\r\nNieprawidłowa zawartość pola \"Liczba procedur\" (powinna być "
                                                    "liczba całkowita) - wiersz 1");
    // Row 1 fails on the year alone, and its amount with a comma passes. Row 2 has the first
    // accepted year but an unknown type and an amount with a dot. The report keeps both messages
    // of row 2 in column order after that of row 1.
    QTest::newRow("aparatura: rok 1949, wybór, kwota")
        << 50
        << Wykaz{{"Mikroskop", "Zeiss", "1949", "T1", u("wyposażenie laboratorium"), "Lab", "", "", "1000,50", "", ""},
                 {"Mikroskop", "Zeiss", "1950", "T1", "inne", "Lab", "", "", "1000.50", "", ""}}
        << 2008
        << u("\r\nNieprawidłowa zawartość pola \"Rok produkcji\" (powinien być podany tylko rok) - wiersz 1"
             "\r\nZawartość pola \"Typ wyposażenia\" nie należy do zakresu stosowanego w tej klasyfikacji - wiersz 2"
             "\r\nBłędnie podana wartość zmiennoprzecinkowa (jako separator części dziesiętnej musi być użyta kropka) "
             "w polu \"Wartość brutto\" - wiersz 2");
    // A capital letter and a trailing blank are forgiven, as for the other choices, while an empty
    // cell is refused because a choice is required.
    QTest::newRow("nagrody: krajowa/zagraniczna (kind 47)")
        << 47 << Wykaz{{"Zagraniczna", "medal", "x"}, {"krajowa ", "medal", "x"}, {"", "medal", "x"}} << 2008
        << u("\r\nZawartość pola \"Krajowa/zagraniczna\" nie należy do zakresu stosowanego w tej klasyfikacji - "
             "wiersz 3");
}

void TestImportTekstu::kontrole()
{
    QFETCH(int, rodzaj);
    QFETCH(Wykaz, wiersze);
    QFETCH(int, rok);
    QFETCH(QString, raport);
    QStringList tytuly;
    // Kinds 25 and 26 get their real titles, which differ in column 5. The other kinds get empty
    // titles of the right width, so their results cannot depend on the wording of the titles.
    if (rodzaj == 25 || rodzaj == 26)
        tytuly = QStringList{"* numer projektu", "tytuł projektu", "data rozpoczęcia", "data zakończenia",
                             "kierownik projektu", rodzaj == 25 ? u("nakłady") : u("udział wnioskodawcy")};
    else
        tytuly = QStringList(QVector<QString>(wiersze.value(0).size()));
    // Row 0 must be the title row, so the first data row is reported as "wiersz 1".
    Wykaz podglad{tytuly};
    podglad += wiersze;
    // The limits are passed empty. A field without an entry has no length limit, so a length
    // message cannot turn up among the expected ones.
    QCOMPARE(SprawdzWiersze(podglad, rodzaj, {}, rok), raport);
}

void TestImportTekstu::kontroleDlugosciZBazy()
{
    // Declared before `baza`, so it is destroyed after it: the database object goes away before
    // the home that provides its path.
    test::TestHome dom;
    QVERIFY(dom.ok());
    Baza baza;
    QVERIFY(baza.otworzAnkiete(dom.sciezkaBazy()));
    // `Czasopismo` holds 255 characters.
    const QHash<QString, int> limity = limityRodzaju(baza, 3);
    QCOMPARE(limity.value("e181"), 255);
    // Two rows around the limit: 255 characters pass and 256 fail. The message must name row 2
    // only.
    const Wykaz w{TYTULY_PUBLIKACJI,
                  {QString(255, 'x'), "", "", "", "", "0"},
                  {QString(256, 'x'), "", "", "", "", "0"}};
    QCOMPARE(SprawdzWiersze(w, 3, limity, 2008), u("\r\nZbyt długie pole \"Czasopismo\" - wiersz 2"));

    // The two messages without " - wiersz ", and the odd spacing of set 1, column 1.
    const QHash<QString, int> male{{"edit22", 3}, {"edit23", 3}, {"e02", 3}, {"edit1", 0}};
    // "Labo" has four characters against a limit of 3. The accrediting body is far longer than its
    // limit of 0 and still passes, so 0 means no limit. The number follows "laboratorium "
    // directly because this message has no "wiersz" part.
    QCOMPARE(SprawdzWiersze({{"a", "b", "c", "d", "e"}, {"Labo", "", "PCA długa bez limitu", "1", ""}}, 49, male, 2008),
             u("\r\nZbyt długie pole \"Nazwa laboratorium 1"));
    // Same limit of 3, but this message ends without a blank, so the number touches the word:
    // "urządzenia1". Only the device name can fail, as the other length-checked columns have no
    // entry in `male`.
    QCOMPARE(SprawdzWiersze({QStringList(11), {"Tokamak", "Z", "2000", "T", u("urządzenie samodzielne"), "", "", "", "1",
                                                "", ""}},
                            50, male, 2008),
             u("\r\nZbyt długie pole \"Nazwa urządzenia1"));
    // "dyrektor" is over the limit of 3. "Nowak" is longer than 3 too, but e01 has no entry, so
    // column 0 stays silent and only the message for column 1 appears.
    QCOMPARE(SprawdzWiersze({QStringList(4), {"Nowak", "dyrektor", "", ""}}, 0, male, 2008),
             u("\r\nZbyt długie pole \"Stanowisko służbowe\" - wiersz- 1"));
}

// Every check of every column set: a row valid except in the one column the check reads gives
// exactly that check's message.
void TestImportTekstu::kontrolaKolumny_data() {
    // The table index travels as the test value instead of the struct, so the struct needs no
    // registration as a metatype.
    QTest::addColumn<int>("indeks");
    // The bound comes from the table itself, so a check added there is tried here without further
    // changes.
    for (int i = 0; i < int(std::size(KONTROLE_KOLUMN)); ++i) {
        const KontrolaKolumny& k = KONTROLE_KOLUMN[i];
        QTest::addRow("rodzaj %d kolumna %d", k.rodzaj, k.kolumna) << i;
    }
}

void TestImportTekstu::kontrolaKolumny() {
    QFETCH(int, indeks);
    const KontrolaKolumny& k = KONTROLE_KOLUMN[indeks];
    // Starts from a row that passes and spoils a single cell, so one message is the most that may
    // appear. For kind 1 with a wrong field, the discipline is left valid, but it would not be
    // read anyway.
    QStringList zly = dobryWiersz(k.rodzaj);
    zly[k.kolumna] = zlaWartosc(k);
    // The good row comes first on purpose. The expected report has only the message for row 2, so
    // the test also fails if the limits or the good values themselves raise a message.
    const Wykaz podglad{TYTULY_RODZAJOW.value(k.rodzaj), dobryWiersz(k.rodzaj), zly};
    QCOMPARE(SprawdzWiersze(podglad, k.rodzaj, limityKontroli(), 2008),
             QStringLiteral("\r\n") + u(k.komunikat) + QStringLiteral("2"));
}

// A row failing every check of its set gets every message, in the order of the checks; the
// discipline of kinds 1 and 2 is not checked when the field of science failed.
void TestImportTekstu::kontroleWiersza_data() {
    QTest::addColumn<int>("rodzaj");
    for (auto it = TYTULY_RODZAJOW.cbegin(); it != TYTULY_RODZAJOW.cend(); ++it)
        QTest::addRow("rodzaj %d", it.key()) << it.key();
}

void TestImportTekstu::kontroleWiersza() {
    QFETCH(int, rodzaj);
    // All checked cells are spoiled one after another in the same row, while the expected report
    // grows alongside, so a missing, extra or misplaced message shows up as a difference.
    QStringList zly = dobryWiersz(rodzaj);
    QString raport;
    for (const KontrolaKolumny& k : KONTROLE_KOLUMN) {
        if (k.rodzaj != rodzaj) continue;
        // Set before the exception for kind 1 below, so the discipline really is wrong in the row
        // ("fizyki" under "chemia") and its message is missing because the check was not made, not
        // because the value was good.
        zly[k.kolumna] = zlaWartosc(k);
        if (rodzaj == 1 && k.kolumna == 1) continue;
        raport += QStringLiteral("\r\n") + u(k.komunikat) + QStringLiteral("1");
    }
    QCOMPARE(SprawdzWiersze(Wykaz{TYTULY_RODZAJOW.value(rodzaj), zly}, rodzaj, limityKontroli(), 2008), raport);
}

void TestImportTekstu::dolaczanie_data()
{
    QTest::addColumn<Wykaz>("lista");
    QTest::addColumn<Wykaz>("podglad");
    QTest::addColumn<Wykaz>("wynik");
    const QStringList t{"a", "b"};
    // A fresh list holds one empty row. If its cells contain nothing but white space, the import
    // takes its place instead of leaving a blank line on top.
    QTest::newRow("wiersz z samych odstępów nadpisany")
        << Wykaz{t, {" ", "\t"}} << Wykaz{t, {"1", "2"}, {"3", "4"}} << Wykaz{t, {"1", "2"}, {"3", "4"}};
    // One filled cell is enough to keep the row, and the imported rows go after it.
    QTest::newRow("dopisane za pozycją") << Wykaz{t, {"x", ""}} << Wykaz{t, {"1", "2"}}
                                         << Wykaz{t, {"x", ""}, {"1", "2"}};
    // The replacement applies only when the empty row is the sole data row. Here the list has two,
    // so the blank first row is left in its place.
    QTest::newRow("pusty wiersz w dłuższym wykazie zostaje")
        << Wykaz{t, {"", ""}, {"y", ""}} << Wykaz{t, {"1", "2"}} << Wykaz{t, {"", ""}, {"y", ""}, {"1", "2"}};
    QTest::newRow("pusty import do pustego wykazu") << Wykaz{t, {"", ""}} << Wykaz{t, {"", ""}}
                                                    << Wykaz{t, {"", ""}};
}

void TestImportTekstu::dolaczanie()
{
    QFETCH(Wykaz, lista);
    QFETCH(Wykaz, podglad);
    QFETCH(Wykaz, wynik);
    // Changes `lista` in place. The preview's own title row must not be copied, otherwise a row
    // {"a", "b"} would appear between the data.
    dolaczWiersze(lista, podglad);
    QCOMPARE(lista, wynik);
}

void TestImportTekstu::identyfikacjaPrzyParsowaniu_data()
{
    QTest::addColumn<QString>("czasopismo");
    QTest::addColumn<QString>("zListy");
    QTest::addColumn<QString>("punkty");
    // The cell in column 0 keeps the spelling from the text. The spelling of the list goes to
    // column 4 and its points to column 5.
    QTest::newRow("inna wielkość liter") << "acta physica polonica a" << "ACTA PHYSICA POLONICA A" << "40";
    QTest::newRow("polskie litery") << u("PAMIĘĆ I SPRAWIEDLIWOŚĆ") << u("Pamięć i Sprawiedliwość") << "70";
    QTest::newRow("ł i Ł") << u("łódzkie studia") << u("Łódzkie Studia") << "6";
    // Names match only as a whole. One word more, one word less or an added comma means no match,
    // and then the name is empty and the points are "0".
    QTest::newRow("dodatkowe słowo") << "Acta Physica Polonica A Supplement" << "" << "0";
    QTest::newRow("brak słowa") << "Acta Physica Polonica" << "" << "0";
    QTest::newRow("inna interpunkcja") << "Acta Physica Polonica, A" << "" << "0";
    QTest::newRow("pierwsza w kolejności nazw") << "chemik" << "Chemik" << "20";
}

void TestImportTekstu::identyfikacjaPrzyParsowaniu()
{
    QFETCH(QString, czasopismo);
    QFETCH(QString, zListy);
    QFETCH(QString, punkty);
    // The index is filled by hand, so this test needs no database and fixes the order in which
    // names are added.
    IdentyfikacjaCzasopism id;
    id.dodaj("ACTA PHYSICA POLONICA A", "40");
    id.dodaj(u("Pamięć i Sprawiedliwość"), "70");
    id.dodaj(u("Łódzkie Studia"), "6");
    id.dodaj("Chemik", "20");
    // Equal to "Chemik" apart from case. The name added first wins, so "chemik" must give 20
    // points and this entry with 99 must not replace it.
    id.dodaj("CHEMIK", "99");
    // Columns 4 and 5 are mapped to fields of the text on purpose, with "coś z pliku" and 77.
    // Identification must overwrite both, also when it finds nothing, so no points from the text
    // survive.
    const Wykaz w = parsujTekst(czasopismo + ";Tytuł;Autor;2008;coś z pliku;77", separator(";", {0, 1, 2, 3, 4, 5}),
                                4, TYTULY_PUBLIKACJI, &id);
    QCOMPARE(w.size(), 2);
    QCOMPARE(w[1], (QStringList{czasopismo, u("Tytuł"), "Autor", "2008", zListy, punkty}));
}

void TestImportTekstu::identyfikacjaNaPelnejLiscie()
{
    test::TestHome dom;
    QVERIFY(dom.ok());
    Baza baza;
    QVERIFY(baza.otworzListe(dom.sciezkaListy()));
    ListaCzasopism lista;
    QVERIFY(lista.wczytaj(baza.lista()));
    lista.ustawFiltr(1);  // list A only, as the journal list window may have left it
    const IdentyfikacjaCzasopism id(lista);
    // Building the index has cleared the filter set just above. This matters because the names
    // would otherwise come from list A alone and "Chemik" would not be found. The caller has to
    // know that its list is left unfiltered.
    QCOMPARE(lista.filtr(), 0);
    QCOMPARE(lista.liczba(), lista.liczbaWszystkich());
    // "Chemik" stands on list B; an abbreviation is not a name.
    const Wykaz w = parsujTekst("Chemik\nActa Phys. Pol. A\n\nchemik", linie(1, {0}), 3, TYTULY_PUBLIKACJI, &id);
    // In line mode the blank line is a row too. It goes through identification like the others and
    // gets "0" points, as does the abbreviation, while "Chemik" and "chemik" find the same entry.
    QCOMPARE(w.mid(1), (Wykaz{{"Chemik", "", "", "", "Chemik", "20"},
                              {"Acta Phys. Pol. A", "", "", "", "", "0"},
                              {"", "", "", "", "", "0"},
                              {"chemik", "", "", "", "Chemik", "20"}}));
}

// The identification read straight from the journal list database and the one built from
// the list window's sorted list agree: of names equal ignoring case the first in name order
// wins (ties in the collation keep the database's order of names).
void TestImportTekstu::identyfikacjaZBazyJakZListy()
{
    test::TestHome dom;
    QVERIFY(dom.ok());
    // The list is changed through a connection of its own (the program opens it read-only).
    auto zmienListe = [&](const QStringList& polecenia) {
        // Runs the commands in order and stops at the first failure, since `ok && q.exec(p)` no
        // longer calls exec once `ok` is false. The result reaches the caller, who wraps it in
        // QVERIFY.
        bool ok = true;
        {
            // `db` and `q` live in a block of their own because removeDatabase below must run
            // after both are gone; Qt warns about a connection still in use otherwise. The
            // connection has its own name so that it does not replace the default one.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("zmiana_listy"));
            db.setDatabaseName(dom.sciezkaListy());
            ok = db.open();
            QSqlQuery q(db);
            for (const QString& p : polecenia) ok = ok && q.exec(p);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("zmiana_listy"));
        return ok;
    };
    // Six rows but three names when case is ignored. The variants differ in points and list, so
    // the result shows which of them was chosen. They are inserted with the lower-case form first,
    // so picking by insertion order would give the wrong one.
    QVERIFY(zmienListe({"delete from lista_ministerstwa",
                        QString::fromUtf8("insert into lista_ministerstwa (czasopismo, punkty, rodzaj) values "
                                          "('acta zoologica','5',0), ('Acta Zoologica','10',0), ('ACTA ZOOLOGICA','15.5',1), "
                                          "('Łódzkie Studia','6',0), ('ŁÓDZKIE STUDIA','7',2), ('Chemik','20',1)")}));
    Baza baza;
    QVERIFY(baza.otworzListe(dom.sciezkaListy()));
    ListaCzasopism lista;
    QVERIFY(lista.wczytaj(baza.lista()));
    const IdentyfikacjaCzasopism zListy(lista);
    IdentyfikacjaCzasopism zBazy;
    QString blad;
    QVERIFY2(zBazy.wczytaj(baza.lista(), &blad), qPrintable(blad));
    // The same checks run on both indexes. The cast gives the second pointer the same const type
    // as the first, as the elements of a braced list in a range loop must have one type.
    for (const IdentyfikacjaCzasopism* id : {&zListy, const_cast<const IdentyfikacjaCzasopism*>(&zBazy)}) {
        QCOMPARE(id->liczba(), 3);
        const auto acta = id->znajdz("Acta zoologica");
        QVERIFY(acta);
        // In name order the all-capitals form comes first, although it was inserted third and the
        // name searched for is spelled in yet another way.
        QCOMPARE(acta->czasopismo, QStringLiteral("ACTA ZOOLOGICA"));
        // The database holds '15.5'. The points come back with a decimal comma, and both ways of
        // building the index have to do this alike.
        QCOMPARE(acta->punkty, QStringLiteral("15,5"));
        // Checks that case is ignored for letters outside ASCII as well, here Ł and Ó.
        const auto lodz = id->znajdz(QString::fromUtf8("łódzkie studia"));
        QVERIFY(lodz);
        QCOMPARE(lodz->czasopismo, QString::fromUtf8("ŁÓDZKIE STUDIA"));
        QCOMPARE(lodz->punkty, QStringLiteral("7"));
        QCOMPARE(id->znajdz("CHEMIK")->czasopismo, QStringLiteral("Chemik"));
        // The beginning of a name is not a match.
        QVERIFY(!id->znajdz("Chemi"));
    }
    // A list without the columns it needs is refused with the list's own reason.
    baza.zamknijListe();
    // The new table lacks the column `rodzaj`. The list was closed before the change and is opened
    // again after it, so the reading below works on the new columns.
    QVERIFY(zmienListe({"drop table lista_ministerstwa", "create table lista_ministerstwa (czasopismo text, punkty text)"}));
    QVERIFY(baza.otworzListe(dom.sciezkaListy()));
    QVERIFY(!zBazy.wczytaj(baza.lista(), &blad));
    QCOMPARE(blad, QStringLiteral("Lista czasopism nie ma kolumn czasopismo, punkty i rodzaj."));
    // The index held three names from the earlier reading. After a refused one it is empty, so
    // names of the old list cannot be used by mistake.
    QCOMPARE(zBazy.liczba(), 0);
}

void TestImportTekstu::postepPublikacji()
{
    int kroki = 0;
    const auto licz = [&] { ++kroki; };
    // Progress is counted per field read: two non-blank lines of three fields give 6, even though
    // only two fields of each are mapped. The index is null, so progress does not depend on
    // identification.
    parsujTekst("a;b;c\n\nd;e;f", separator(";", {0, 1}), 5, TYTULY_PUBLIKACJI, nullptr, licz);
    QCOMPARE(kroki, 6);
    kroki = 0;
    // In line mode each line is a step, blank ones and skipped ones included: a, b, the empty line
    // and c give 4.
    parsujTekst("a\nb\n\nc", linie(2, {0}), 3, TYTULY_PUBLIKACJI, nullptr, licz);
    QCOMPARE(kroki, 4);
    kroki = 0;
    // A kind outside the publications gives no steps, so the callback cannot be relied on to run
    // for each import.
    parsujTekst("a;b;c", separator(";", {0}), 15, TYTULY_KONTRAKTOW, nullptr, licz);
    QCOMPARE(kroki, 0);
}

void TestImportTekstu::kodowaniaDajaTeSameWiersze_data()
{
    // Letters from across the Polish alphabet, both cases, and "\r\n" line ends, so an encoding
    // that confuses bytes or line ends changes the rows.
    const QString tekst = u("Kwartalnik Historii Żydów;Źródła łódzkie;Żak Ś.;2008, 3\r\n"
                            "Chemik;Ćwiczenia z gęślą;Nowak Ł.;2008, 1\r\n");
    QTest::addColumn<QByteArray>("bajty");
    QTest::addColumn<QString>("kodowanie");
    QTest::newRow("UTF-8") << tekst.toUtf8() << "UTF-8";
    QTest::newRow("UTF-8 z BOM") << QByteArray("\xEF\xBB\xBF") + tekst.toUtf8() << "UTF-8";
    QByteArray le("\xFF\xFE"), be("\xFE\xFF");
    // Writes each 16-bit unit by hand, low byte first for one array and high byte first for the
    // other. For "ż", U+017C, that is 7C 01 and 01 7C. The marks at the start, FF FE and FE FF,
    // tell the two orders apart.
    for (QChar c : tekst) {
        le += char(c.unicode() & 0xFF);
        le += char(c.unicode() >> 8);
        be += char(c.unicode() >> 8);
        be += char(c.unicode() & 0xFF);
    }
    QTest::newRow("UTF-16 LE") << le << "UTF-16 LE";
    QTest::newRow("UTF-16 BE") << be << "UTF-16 BE";
    QTest::newRow("Windows-1250") << doCp1250(tekst) << "Windows-1250";
}

void TestImportTekstu::kodowaniaDajaTeSameWiersze()
{
    QFETCH(QByteArray, bajty);
    QFETCH(QString, kodowanie);
    // No encoding is passed, so the decoder has to recognise it from the bytes. The rows expected
    // below are the same for all five inputs.
    const WynikDekodowania d = dekodujTekst(bajty);
    QCOMPARE(nazwaKodowania(d.kodowanie), kodowanie);
    IdentyfikacjaCzasopism id;
    id.dodaj("Chemik", "20");
    const Wykaz w = parsujTekst(d.tekst, separator(";", {0, 1, 2, 3}), 3, TYTULY_PUBLIKACJI, &id);
    QCOMPARE(w.mid(1), (Wykaz{{u("Kwartalnik Historii Żydów"), u("Źródła łódzkie"), u("Żak Ś."), "2008, 3", "", "0"},
                              {"Chemik", u("Ćwiczenia z gęślą"), u("Nowak Ł."), "2008, 1", "Chemik", "20"}}));
}

// The import reads a file up to its limit (here 1 MB) and refuses anything larger, also a
// device that never ends, without reading it whole.
void TestImportTekstu::czytaniePlikuZLimitem_data()
{
    QTest::addColumn<QString>("plik");    // "" for a file of `rozmiar` bytes made by the test
    QTest::addColumn<qint64>("rozmiar");
    QTest::addColumn<bool>("przyjety");
    QTest::newRow("pusty") << QString() << qint64(0) << true;
    // The limit is inclusive: 1048576 bytes are accepted, and one byte more is refused.
    QTest::newRow("równo 1 MB") << QString() << qint64(1048576) << true;
    QTest::newRow("1 MB i bajt") << QString() << qint64(1048577) << false;
    QTest::newRow("100 MB") << QString() << qint64(104857600) << false;
    // Reports no useful size and delivers zeros without end, so the limit has to be enforced while
    // reading and not by asking for the size beforehand.
    QTest::newRow("urządzenie bez końca") << QStringLiteral("/dev/zero") << qint64(-1) << false;
}

void TestImportTekstu::czytaniePlikuZLimitem()
{
    QFETCH(QString, plik);
    QFETCH(qint64, rozmiar);
    QFETCH(bool, przyjety);
    QTemporaryDir dir;
    QByteArray tresc;
    if (plik.isEmpty()) {
        plik = dir.filePath("wykaz.txt");
        // Local to this block, so it is closed and its buffer written out before the same path is
        // opened for reading below.
        QFile z(plik);
        QVERIFY(z.open(QIODevice::WriteOnly));
        // The sizes around the limit are written with real content, which the accepted cases
        // compare afterwards. The 100 MB case must be refused, so its content is of no interest.
        if (rozmiar <= 1048577) {
            for (qint64 i = 0; i < rozmiar; ++i) tresc += char('a' + i % 26);
            QCOMPARE(z.write(tresc), rozmiar);
        } else {
            QVERIFY(z.resize(rozmiar));  // sparse: nothing to write
        }
    }
    QFile f(plik);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Filled beforehand to show what happens to the old content: success replaces it and does not
    // append, and a refusal leaves the array empty.
    QByteArray bajty("poprzednie");
    const std::optional<QString> blad = czytajPlikImportu(f, &bajty, 1048576);
    if (przyjety) {
        QVERIFY2(!blad, qPrintable(blad.value_or(QString())));
        QCOMPARE(bajty, tresc);
    } else {
        // The message names the path and gives the limit in megabytes, worked out from the number
        // passed in: 1048576 appears as "1 MB".
        QCOMPARE(blad.value_or(QString()), u("Plik %1 jest za duży: plik tekstowy importowany do wykazu może mieć "
                                             "najwyżej 1 MB. Plik nie został wczytany.")
                                               .arg(plik));
        QVERIFY(bajty.isEmpty());
    }
}


void TestImportTekstu::naglowekICudzyslowy_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<StrukturaImportu>("struktura");
    QTest::addColumn<Wykaz>("wiersze");
    // Three fields mapped straight to three columns, both options off. zOpcjami copies it, so each
    // row below starts from the same state.
    const StrukturaImportu sr = separator(";", {0, 1, 2});
    // With the option off a quote is ordinary text: the separator inside still splits and both
    // quotes stay in the cells.
    QTest::newRow("bez opcji cudzysłów jest zwykłym znakiem")
        << "\"a;b\";c" << sr << Wykaz{{"\"a", "b\"", "c"}};
    QTest::newRow("separator w cudzysłowie")
        << "\"a;b\";c" << zOpcjami(sr, false, true) << Wykaz{{"a;b", "c", ""}};
    // Two quotes inside a quoted field stand for one. The closing quote is the third of the three
    // at the end.
    QTest::newRow("podwojony cudzysłów")
        << u("\"Analiza \"\"smart grid\"\"\";x") << zOpcjami(sr, false, true)
        << Wykaz{{u("Analiza \"smart grid\""), "x", ""}};
    // A line end inside quotes belongs to the field and is kept as written, "\r\n" included. Text
    // must therefore not be cut into lines before the quotes are read.
    QTest::newRow("koniec linii w cudzysłowie")
        << "\"linia 1\r\nlinia 2\";b\r\nc;d\r\n" << zOpcjami(sr, false, true)
        << Wykaz{{"linia 1\r\nlinia 2", "b", ""}, {"c", "d", ""}};
    QTest::newRow("pole bez cudzysłowu obok pola w cudzysłowie")
        << "a;\"b\";c" << zOpcjami(sr, false, true) << Wykaz{{"a", "b", "c"}};
    QTest::newRow("puste pole w cudzysłowie")
        << "\"\";b" << zOpcjami(sr, false, true) << Wykaz{{"", "b", ""}};
    // A quote that is never closed must not swallow the rest of the text. It is taken back as a
    // plain character, and both the separator and the line end after it work as usual.
    QTest::newRow("niezamknięty cudzysłów zostaje znakiem")
        << "\"a;b\nc;d" << zOpcjami(sr, false, true) << Wykaz{{"\"a", "b", ""}, {"c", "d", ""}};
    QTest::newRow("pusta linia pominięta z cudzysłowami")
        << "a;b\n\n  \nc" << zOpcjami(sr, false, true) << Wykaz{{"a", "b", ""}, {"c", "", ""}};
    QTest::newRow("separator na końcu nie daje pola z cudzysłowami")
        << "a;b;\nc" << zOpcjami(separator(";", {2, 1, 0}), false, true) << Wykaz{{"", "b", "a"}, {"", "", "c"}};
    QTest::newRow("separator dwuznakowy w cudzysłowie")
        << "\"a||b\"||c" << zOpcjami(separator("||", {0, 1}), false, true) << Wykaz{{"a||b", "c", ""}};
    QTest::newRow("nagłówek pominięty")
        << "Nazwa;Symbol\na;b\nc;d" << zOpcjami(sr, true, false) << Wykaz{{"a", "b", ""}, {"c", "d", ""}};
    // The header is the first line that is not blank. Dropping simply the first line would leave
    // "Nazwa;Symbol" among the data.
    QTest::newRow("nagłówek po pustych liniach")
        << "\n\nNazwa;Symbol\na;b" << zOpcjami(sr, true, false) << Wykaz{{"a", "b", ""}};
    QTest::newRow("nagłówek i cudzysłowy")
        << "\"Nazwa\";\"Symbol\"\n\"a\";\"b\"" << zOpcjami(sr, true, true) << Wykaz{{"a", "b", ""}};
    // Taking away the header leaves nothing, and the result is the same single empty row that
    // empty text gives.
    QTest::newRow("sam nagłówek daje pusty wiersz") << "Nazwa;Symbol\n" << zOpcjami(sr, true, false)
                                                    << Wykaz{{"", "", ""}};
    // In line mode the header is as long as one description, here two lines, so the data start
    // with "a".
    QTest::newRow("linie: nagłówek to pierwsze N linii")
        << "Nazwa\nSymbol\na\nb\nc\nd" << zOpcjami(linie(2, {0, 1}), true, false)
        << Wykaz{{"a", "b", ""}, {"c", "d", ""}};
    // The group is counted in fields, not in physical lines. The five lines hold four fields, as
    // the first spans two lines, and make two full rows.
    QTest::newRow("linie: pole w cudzysłowie na dwóch liniach")
        << "\"a\nb\"\nc\nd\ne" << zOpcjami(linie(2, {0, 1}), false, true)
        << Wykaz{{"a\nb", "c", ""}, {"d", "e", ""}};
}

void TestImportTekstu::naglowekICudzyslowy()
{
    QFETCH(QString, tekst);
    QFETCH(StrukturaImportu, struktura);
    QFETCH(Wykaz, wiersze);
    const Wykaz w = parsujTekst(tekst, struktura, 15, TYTULY_KONTRAKTOW);
    QCOMPARE(w.value(0), TYTULY_KONTRAKTOW);
    QCOMPARE(w.mid(1), wiersze);
}

void TestImportTekstu::polaNaglowkaWTytulach()
{
    // Field 1 -> column 1, field 2 skipped, field 3 -> column 0.
    StrukturaImportu s = zOpcjami(separator(";", {1, -1, 0}), true, true);
    QStringList naglowek;
    // Header fields are trimmed and freed of quotes like data, so " Symbol " becomes "Symbol", and
    // the separator inside "Nazwa; pełna" does not split it. They are returned in file order and
    // include the skipped "Uwagi".
    const Wykaz w = parsujTekst(" Symbol ;\"Uwagi\";\"Nazwa; pełna\"\nS1;x;N1", s, 15, TYTULY_KONTRAKTOW, nullptr, {},
                                &naglowek);
    QCOMPARE(naglowek, (QStringList{"Symbol", "Uwagi", u("Nazwa; pełna")}));
    QCOMPARE(w.mid(1), (Wykaz{{"N1", "S1", ""}}));
    // Each title gets the header of the field mapped to its column: field 0 goes to column 1 and
    // field 2 to column 0. Column 2 has no field and keeps its plain title, and the sort marker
    // stays in front.
    QCOMPARE(tytulyZNaglowkiem(TYTULY_KONTRAKTOW, s, naglowek),
             (QStringList{u("* nazwa kontraktu (w pliku: Nazwa; pełna)"), "symbol (w pliku: Symbol)",
                          "nr ewidencyjny"}));
    // Without a header nothing is collected.
    s.naglowek = false;
    // The list still holds three names from the call above. It has to be emptied, or the preview
    // would show headers of an earlier reading.
    parsujTekst("a;b;c", s, 15, TYTULY_KONTRAKTOW, nullptr, {}, &naglowek);
    QVERIFY(naglowek.isEmpty());
}

void TestImportTekstu::budowaStruktury_data()
{
    QTest::addColumn<bool>("trybLinii");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("iloscLinii");
    QTest::addColumn<QStringList>("wybory");
    QTest::addColumn<QString>("komunikat");
    QTest::addColumn<int>("pole");
    const QString p = u("- pomiń -");
    // Gives the mapping 1, -1, 0, which the success branch of the test checks value by value.
    const QStringList dobre{"symbol", p, "nazwa kontraktu"};
    QTest::newRow("separator") << false << ";" << "" << dobre << "" << -1;
    // The line count "3" is filled in but has no say in separator mode; it must not stand in for
    // the missing separator.
    QTest::newRow("brak separatora") << false << "" << "3" << dobre << "Nie podano znaku separatora"
                                     << int(BladStruktury::SEPARATOR);
    // Blanks around the count are accepted, and the missing separator is no error in line mode.
    QTest::newRow("linie") << true << "" << " 2 " << dobre << "" << -1;
    QTest::newRow("brak ilości linii") << true << ";" << "  " << dobre
                                       << u("Nie podano ilości linii jaką zajmuje opis jednej pozycji")
                                       << int(BladStruktury::ILOSC_LINII);
    QTest::newRow("ilość linii nie liczbą") << true << ";" << "dwie" << dobre
                                            << u("Podana wartość jest nieprawidłowa") << int(BladStruktury::ILOSC_LINII);
    QTest::newRow("ilość linii 13")
        << true << ";" << "13" << dobre
        << u("Ilość linii, które obejmują jeden opis, nie może być większa niż 12 (ani mniejsza od 1).")
        << int(BladStruktury::ILOSC_LINII);
    // Two things are wrong here, the separator and the repeated column. Only the first is
    // reported, together with the field of the window it belongs to.
    QTest::newRow("separator sprawdzany przed polami")
        << false << "" << "" << QStringList{"symbol", "symbol"} << "Nie podano znaku separatora"
        << int(BladStruktury::SEPARATOR);
    QTest::newRow("powtórzone pole") << false << ";" << "" << QStringList{"symbol", p, "symbol"}
                                     << u("Do conajmniej dwóch pól przypisano taką samą zawartość tematyczną: symbol")
                                     << int(BladStruktury::KOLEJNOSC_POL);
}

void TestImportTekstu::budowaStruktury()
{
    QFETCH(bool, trybLinii);
    QFETCH(QString, separator);
    QFETCH(QString, iloscLinii);
    QFETCH(QStringList, wybory);
    QFETCH(QString, komunikat);
    QFETCH(int, pole);
    // Hides the helper u() inside this function, so Polish literals cannot be converted with it
    // here; the messages arrive ready from the data table.
    UstawieniaStruktury u;
    u.trybLinii = trybLinii;
    u.separator = separator;
    u.iloscLinii = iloscLinii;
    u.wybory = wybory;
    // Both options are switched on so that the assertions at the end can tell a copied value from
    // a default of false.
    u.naglowek = true;
    u.cudzyslowy = true;
    StrukturaImportu s;
    const std::optional<BladStruktury> b = zbudujStrukture(u, TYTULY_KONTRAKTOW, &s);
    if (!komunikat.isEmpty()) {
        QVERIFY(b);
        QCOMPARE(b->komunikat, komunikat);
        QCOMPARE(int(b->pole), pole);
        // After an error the structure is not examined: its content counts only when
        // zbudujStrukture returns no error.
        return;
    }
    QVERIFY(!b);
    QCOMPARE(s.trybLinii, trybLinii);
    // Only the setting that the chosen mode uses is compared, so the other one may hold anything.
    if (trybLinii) QCOMPARE(s.liniiNaOpis, 2);
    else QCOMPARE(s.separator, QStringLiteral(";"));
    QCOMPARE(s.kolumny[0], 1);
    QCOMPARE(s.kolumny[1], -1);
    QCOMPARE(s.kolumny[2], 0);
    QVERIFY(s.naglowek);
    QVERIFY(s.cudzyslowy);
}

void TestImportTekstu::znakiSterujaceOdrzucone_data()
{
    QTest::addColumn<QString>("komorka");
    QTest::addColumn<QString>("raport");
    // Tab, carriage return and line feed are the control characters a cell may contain; quoted
    // fields can bring line ends in.
    QTest::newRow("tabulator i końce linii przechodzą") << "a\tb\r\nc\nd\re" << "";
    QTest::newRow("polskie litery, U+2028, twarda spacja, emoji")
        << u("zażółć\u2028x\u00a0y 😀") << "";
    QTest::newRow("tabulator pionowy")
        << "a\vb" << u("\r\nNiedozwolony znak sterujący (kod 11) w polu \"symbol\" - wiersz 1");
    QTest::newRow("znak 1") << QString("a") + QChar(1) << u("\r\nNiedozwolony znak sterujący (kod 1) w polu \"symbol\" - wiersz 1");
    QTest::newRow("znak 31") << QString(QChar(0x1f)) << u("\r\nNiedozwolony znak sterujący (kod 31) w polu \"symbol\" - wiersz 1");
    // Joined from parts because a plain string literal would end at the zero character and the
    // test would see only "abc".
    QTest::newRow("NUL") << QString("abc") + QChar(0) + "def"
                         << u("\r\nNiedozwolony znak sterujący (kod 0) w polu \"symbol\" - wiersz 1");
    // Not a control character by its code, but refused with the same message, which shows the code
    // in decimal: 0xFFFF is 65535.
    QTest::newRow("U+FFFF") << QString(QChar(0xFFFF)) << u("\r\nNiedozwolony znak sterujący (kod 65535) w polu \"symbol\" - wiersz 1");
}

void TestImportTekstu::znakiSterujaceOdrzucone()
{
    QFETCH(QString, komorka);
    QFETCH(QString, raport);
    // Kind 15 (set 10): column 1 "symbol" has a length check only, which passes here.
    const Wykaz w{TYTULY_KONTRAKTOW, {"nazwa", komorka, "nr"}};
    QCOMPARE(SprawdzWiersze(w, 15, {}, 2008), raport);
}

void TestImportTekstu::limitWklejanegoTekstu()
{
    // The limit is inclusive: 10485760 passes and 10485761 is refused, as for files read from
    // disk.
    QVERIFY(!sprawdzRozmiarWklejanego(10 * 1024 * 1024));
    QCOMPARE(sprawdzRozmiarWklejanego(10 * 1024 * 1024 + 1).value_or(QString()),
             u("Tekst w schowku jest za duży: tekst importowany do wykazu może mieć najwyżej 10 MB. Tekst nie został "
               "wklejony."));
}

// Runs the tests with a core application only, so no display is needed. The moc file is included
// after it because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestImportTekstu)
#include "test_import_tekstu.moc"
