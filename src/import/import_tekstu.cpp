/*
 * Turns imported text into rows of a list, checks them and appends them to the existing list.
 * zbudujStrukture turns the user's settings into a structure with a field-to-column map;
 * parsujTekstWierszami reads the text by that map and hands over rows one at a time, which
 * parsujTekst gathers under a title row. KontrolaWierszy applies the checks of the kind's column
 * set to each row, and the errors become a report. dolaczWiersze joins the preview to the list
 * without checking anything itself, so the check has to come before it. In tables of rows, index 0
 * holds the titles and data starts at 1.
 */
#include "import/import_tekstu.h"

#include <QDate>
#include <QFileDevice>
#include <QSet>
#include <algorithm>
#include <span>

#include "import/identyfikacja.h"
#include "import/wykaz_xml.h"
#include "lists/pola_szczegolow.h"
#include "lists/rodzaje_wykazow.h"
#include "lists/siatka_dane.h"
#include "shell/opis_bledu.h"
#include "store/zapis_sekcji.h"

namespace velmira {

namespace {

// Column set of each list kind 0..50.
constexpr int ZESTAWY[LICZBA_RODZAJOW_WYKAZU] = {
    1,                               // 0
    2, 2,                            // 1, 2
    3, 3, 3, 3,                      // 3..6
    4,                               // 7
    5, 6, 5, 6,                      // 8..11
    7, 8, 9,                         // 12, 13, 14
    10, 10, 10, 10,                  // 15..18
    11, 12,                          // 19, 20
    13, 14, 13, 14,                  // 21..24
    15, 15, 16,                      // 25, 26, 27
    17, 18, 17, 18, 18,              // 28..32
    19, 20, 20, 21, 21,              // 33..37
    22, 23, 24, 25, 25,              // 38..42
    26, 27, 28, 29, 30, 30,          // 43..48
    31, 32,                          // 49, 50
};

// Picks the branch of KontrolaWierszy::sprawdz that tests a cell. The result there starts as true,
// so a new rule without its own branch would accept every cell.
enum class Regula {
    Dlugosc,     // the untrimmed text no longer than the detail field's limit
    Wybor,       // one of the choices of the detail field's list, its first entry excepted
    Calkowita,   // a whole number
    Rok,         // a whole number from `od` to the reporting year
    Data,        // dd/mm/rrrr, an existing date
    Dziesietna,  // a number with a decimal comma
    Dziedzina,   // set 2: "- wybierz -" or the genitive name of a field of science
    Dyscyplina,  // set 2: a discipline of the field in column 0
};

// One row of the check table. `pole` is read for Dlugosc, as the key of the limit, and for Wybor,
// as the name of the choice list; the other rules ignore it. `od` matters for Rok alone. In set
// 15, column 5 has two entries told apart by `rodzaj`, so kind 25 gets the number check and kind
// 26 the choice check.
struct Kontrola {
    int zestaw;
    int kolumna;
    Regula regula;
    const char* pole;  // detail field of the length limit or of the choice list
    int od;            // lower bound of a year
    const char* komunikat;
    bool zTytulem = false;  // the message names the column's title and goes on with KONIEC_Z_TYTULEM
    int rodzaj = -1;        // only for this kind of the set; -1: every kind of the set
};

constexpr char KONIEC_Z_TYTULEM[] = "\" - wiersz ";

using R = Regula;
// The checks of each column set in the order they are made; every message is followed by the
// row number.
constexpr Kontrola KONTROLE[] = {
    {1, 0, R::Dlugosc, "e01", 0, "Zbyt długie pole \"Nazwisko i imię\" - wiersz "},
    {1, 1, R::Dlugosc, "e02", 0, "Zbyt długie pole \"Stanowisko służbowe\" - wiersz- "},
    {1, 2, R::Dlugosc, "e03", 0, "Zbyt długie pole \"Telefon służbowy\" - wiersz "},
    {1, 3, R::Dlugosc, "e04", 0, "Zbyt długie pole \"E-mail\" - wiersz "},
    {2, 0, R::Dziedzina, "ComboBox5", 0,
     "Zawartość pola \"Nazwa stopnia\" nie należy do zakresu zatwierdzonego przez CKK - wiersz "},
    {2, 1, R::Dyscyplina, nullptr, 0,
     "Zawartość pola \"W zakresie\" nie należy do zakresu zatwierdzonego przez CKK - wiersz "},
    {3, 0, R::Dlugosc, "e181", 0, "Zbyt długie pole \"Czasopismo\" - wiersz "},
    {4, 0, R::Dlugosc, "e823_1", 0, "Zbyt długie pole \"Nazwisko i imię\" - wiersz "},
    {4, 2, R::Dlugosc, "e823_3", 0, "Zbyt długie pole \"ISSN czasopisma\" - wiersz "},
    {4, 3, R::Wybor, "c823_4", 0,
     "Zawartość pola \"Grupa czasopism\" nie należy do zakresu stosowanego w tej klasyfikacji - wiersz "},
    {5, 0, R::Dlugosc, "e21", 0, "Zbyt długie pole \"Wydawca\" - wiersz "},
    {6, 0, R::Dlugosc, "e21", 0, "Zbyt długie pole \"Wydawca\" - wiersz "},
    {7, 0, R::Dlugosc, "e85_1", 0, "Zbyt długie pole \"Nazwisko i imię\" - wiersz "},
    {7, 2, R::Dlugosc, "e85_3", 0, "Zbyt długie pole \"Wydawnictwo\" - wiersz "},
    {7, 3, R::Calkowita, nullptr, 0,
     "Nieprawidłowa zawartość pola \"Rok wydania\" (powinien być podany tylko rok) - wiersz "},
    {7, 4, R::Wybor, "c85_5", 0,
     "Zawartość pola \"Język\" nie należy do zakresu stosowanego w tej klasyfikacji - wiersz "},
    {8, 0, R::Dlugosc, "edit13", 0, "Zbyt długie pole \"Tytuł\" - wiersz "},
    {8, 1, R::Dlugosc, "Edit14", 0, "Zbyt długie pole \"Język\" - wiersz "},
    {8, 2, R::Calkowita, nullptr, 0,
     "Nieprawidłowa zawartość pola \"Nakład\" (powinna być liczba całkowita) - wiersz "},
    {8, 3, R::Wybor, "ComboBox2", 0,
     "Zawartość pola \"Typ\" nie należy do zakresu stosowanego w tej klasyfikacji - wiersz "},
    {9, 0, R::Dlugosc, "edit15", 0, "Zbyt długie pole \"Nazwisko i imię\" - wiersz "},
    {9, 1, R::Dlugosc, "edit16", 0, "Zbyt długie pole \"Nazwa organizacji/czasopisma\" - wiersz "},
    {9, 2, R::Rok, nullptr, 1930,
     "Nieprawidłowa zawartość pola \"Rok wyboru\" (powinien być podany tylko rok) - wiersz "},
    {9, 3, R::Wybor, "ComboBox3", 0,
     "Zawartość pola \"Rodzaj organizacji\" nie należy do zakresu stosowanego w tej klasyfikacji - wiersz "},
    {10, 0, R::Dlugosc, "e81", 0, "Zbyt długie pole \"Nazwa kontraktu\" - wiersz "},
    {10, 1, R::Dlugosc, "e82", 0, "Zbyt długie pole \"Symbol\" - wiersz "},
    {10, 2, R::Dlugosc, "e83", 0, "Zbyt długie pole \"Nr ewidencyjny\" - wiersz "},
    {11, 0, R::Dlugosc, "e91", 0, "Zbyt długie pole \"Nazwa sieci\" - wiersz "},
    {12, 0, R::Dlugosc, "e101", 0, "Zbyt długie pole \"Nazwa konsorcjum\" - wiersz "},
    {13, 0, R::Dlugosc, "e121", 0, "Zbyt długie pole \"Nazwa konferencji\" - wiersz "},
    {14, 0, R::Dlugosc, "e121", 0, "Zbyt długie pole \"Nazwa konferencji\" - wiersz "},
    {14, 1, R::Dlugosc, "e122", 0, "Zbyt długie pole \"Tytuł referatu\" - wiersz "},
    {15, 0, R::Dlugosc, "e131", 0, "Zbyt długie pole \"Numer projektu\" - wiersz "},
    {15, 1, R::Dlugosc, "e132", 0, "Zbyt długie pole \"Tytuł projektu\" - wiersz "},
    {15, 2, R::Data, nullptr, 0,
     "Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data rozpoczęcia\" - wiersz "},
    {15, 3, R::Data, nullptr, 0,
     "Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data zakończenia\" - wiersz "},
    {15, 4, R::Dlugosc, "e135", 0, "Zbyt długie pole \"Kierownik projektu\" - wiersz "},
    // Column 5 is the amount of a research project (kind 25) but the applicant's share, a choice
    // of the detail window, of a targeted project (kind 26).
    {15, 5, R::Dziesietna, nullptr, 0,
     "Błędnie podana wartość zmiennoprzecinkowa (jako separator części dziesiętnej musi być użyta kropka) w polu "
     "\"",
     true, 25},
    {15, 5, R::Wybor, "c136", 0,
     "Zawartość pola \"Wysokość udziału finansowego wnioskodawcy\" nie należy do zakresu stosowanego w tej "
     "klasyfikacji - wiersz ",
     false, 26},
    {16, 0, R::Dlugosc, "e141", 0, "Zbyt długie pole \"Symbol umowy\" - wiersz "},
    {16, 1, R::Dlugosc, "e142", 0, "Zbyt długie pole \"Przedmiot umowy\" - wiersz "},
    {16, 2, R::Dziesietna, nullptr, 0,
     "Błędnie podana wartość zmiennoprzecinkowa (jako separator części dziesiętnej musi być użyta kropka) w polu "
     "\"Wartość\" - wiersz "},
    {16, 3, R::Dlugosc, "e144", 0, "Zbyt długie pole \"jednostka zlecająca\" - wiersz "},
    {16, 4, R::Data, nullptr, 0,
     "Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data rozpoczęcia\" - wiersz "},
    {16, 5, R::Data, nullptr, 0,
     "Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data zakończenia\" - wiersz "},
    {17, 0, R::Dlugosc, "e161", 0, "Zbyt długie pole \"Numer patentu\" - wiersz "},
    {17, 1, R::Data, nullptr, 0,
     "Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data opublikowania\" - wiersz "},
    {18, 0, R::Dlugosc, "e161", 0, "Zbyt długie pole \"Numer patentu\" - wiersz "},
    {18, 1, R::Data, nullptr, 0,
     "Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data opublikowania\" - wiersz "},
    // The document kinds of the detail window's own list for the kind (29, 31, 32).
    {18, 5, R::Wybor, "c166", 0,
     "Zawartość pola \"Rodzaj dokumentu\" nie należy do zakresu stosowanego w tej klasyfikacji - wiersz "},
    {20, 0, R::Dlugosc, "e161", 0, "Zbyt długie pole \"Numer zgłoszenia\" - wiersz "},
    {20, 1, R::Data, nullptr, 0,
     "Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data zgłoszenia\" - wiersz "},
    {21, 0, R::Dlugosc, "e15_9_1", 0, "Zbyt długie pole \"Numer rejestracyjny\" - wiersz "},
    {21, 1, R::Data, nullptr, 0,
     "Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data uzyskania\" - wiersz "},
    {22, 0, R::Data, nullptr, 0,
     "Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data uzyskania\" - wiersz "},
    {23, 0, R::Wybor, "c15_12_1", 0,
     "Zawartość pola \"Zasięg\" nie należy do zakresu stosowanego w tej klasyfikacji - wiersz "},
    {23, 1, R::Data, nullptr, 0,
     "Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data uzyskania\" - wiersz "},
    {24, 0, R::Dlugosc, "e171", 0, "Zbyt długie pole \"Tytuł przedsięwzięcia\" - wiersz "},
    {24, 1, R::Dlugosc, "e172", 0, "Zbyt długie pole \"Słowa kluczowe\" - wiersz "},
    {24, 2, R::Dziesietna, nullptr, 0,
     "Błędnie podana wartość zmiennoprzecinkowa (jako separator części dziesiętnej musi być użyta kropka) w polu "
     "\"Przychody naukowej\" - wiersz "},
    {24, 4, R::Dlugosc, "e175", 0, "Zbyt długie pole \"Jednostka wdrażająca\" - wiersz "},
    {24, 5, R::Dlugosc, "e176", 0, "Zbyt długie pole \"Forma prawna\" - wiersz "},
    {24, 6, R::Dlugosc, "e177", 0, "Zbyt długie pole \"Wycena wartości\" - wiersz "},
    {24, 7, R::Dziesietna, nullptr, 0,
     "Błędnie podana wartość zmiennoprzecinkowa (jako separator części dziesiętnej musi być użyta kropka) w polu "
     "\"Przychody wdrażającej\" - wiersz "},
    {25, 2, R::Dlugosc, "e15_15_3", 0, "Zbyt długie pole \"Numer certyfikatu\" - wiersz "},
    {25, 3, R::Data, nullptr, 0,
     "Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data certyfikacji\" - wiersz "},
    {26, 1, R::Dlugosc, "e15_17_2", 0, "Zbyt długie pole \"Numer świadectwa\" - wiersz "},
    {26, 2, R::Data, nullptr, 0,
     "Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data uzyskania\" - wiersz "},
    {27, 1, R::Data, nullptr, 0,
     "Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data uzyskania\" - wiersz "},
    {28, 1, R::Data, nullptr, 0,
     "Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data sprzedaży\" - wiersz "},
    {28, 3, R::Dziesietna, nullptr, 0,
     "Błędnie podana wartość zmiennoprzecinkowa (jako separator części dziesiętnej musi być użyta kropka) w polu "
     "\"Wysokość opłaty\" - wiersz "},
    {29, 1, R::Dlugosc, "e15_20_2", 0, "Zbyt długie pole \"Data realizacji\" - wiersz "},
    {30, 0, R::Wybor, "c191", 0,
     "Zawartość pola \"Krajowa/zagraniczna\" nie należy do zakresu stosowanego w tej klasyfikacji - wiersz "},
    {30, 1, R::Dlugosc, "e192", 0, "Zbyt długie pole \"Rodzaj\" - wiersz "},
    {30, 2, R::Dlugosc, "c193", 0, "Zbyt długie pole \"Nadający\" - wiersz "},
    {31, 0, R::Dlugosc, "edit22", 0, "Zbyt długie pole \"Nazwa laboratorium "},
    {31, 2, R::Dlugosc, "edit1", 0, "Zbyt długie pole \"Jednostka akredytująca\" - wiersz "},
    {31, 3, R::Calkowita, nullptr, 0,
     "Nieprawidłowa zawartość pola \"Liczba procedur\" (powinna być liczba całkowita) - wiersz "},
    {32, 0, R::Dlugosc, "edit23", 0, "Zbyt długie pole \"Nazwa urządzenia"},
    {32, 1, R::Dlugosc, "edit20", 0, "Zbyt długie pole \"Producent\" - wiersz "},
    {32, 2, R::Rok, nullptr, 1950,
     "Nieprawidłowa zawartość pola \"Rok produkcji\" (powinien być podany tylko rok) - wiersz "},
    {32, 3, R::Dlugosc, "edit25", 0, "Zbyt długie pole \"Typ urządzenia\" - wiersz "},
    {32, 4, R::Wybor, "ComboBox4", 0,
     "Zawartość pola \"Typ wyposażenia\" nie należy do zakresu stosowanego w tej klasyfikacji - wiersz "},
    {32, 5, R::Dlugosc, "edit6", 0, "Zbyt długie pole \"Nazwa laboratorium użytkującego aparaturę\" - wiersz "},
    {32, 8, R::Dziesietna, nullptr, 0,
     "Błędnie podana wartość zmiennoprzecinkowa (jako separator części dziesiętnej musi być użyta kropka) w polu "
     "\"Wartość brutto\" - wiersz "},
    {32, 10, R::Dlugosc, "memo5", 0, "Zbyt długie pole \"Opis innego źródła zakupu\" - wiersz "},
};

// Fixed points written into the records of the monograph kinds: kind, column, text.
struct StalePunkty {
    int rodzaj;
    int kolumna;
    const char* punkty;
};
// zakonczOpis writes these over whatever the text put in the column, so for kind 8 column 4 ends
// as "24" in each completed record when the list has that column.
constexpr StalePunkty STALE_PUNKTY[] = {{8, 4, "24"}, {9, 5, "7"}, {10, 4, "12"}, {11, 5, "3"}};

QString u8(const char* s) { return QString::fromUtf8(s); }

bool calkowita(const QString& t, qint64* v = nullptr) { return czytajCalkowita(t, v); }

// dd/mm/rrrr: exactly ten characters; the day before the first "/", the month between the
// first and the second, the year the four characters after the second; an existing date.
bool CzyData(const QString& t)
{
    if (t.size() != 10) return false;
    const qsizetype p1 = t.indexOf(QLatin1Char('/'));
    if (p1 < 0) return false;
    const qsizetype p2 = t.indexOf(QLatin1Char('/'), p1 + 1);
    if (p2 < 0) return false;
    qint64 d = 0, m = 0, r = 0;
    // All three parts must read as whole numbers before the calendar is asked. "31/02/2010" gives
    // day 31, month 2, year 2010 and is refused by QDate, while "1/2/2010" already fails on its
    // length of 8.
    if (!calkowita(t.left(p1), &d) || !calkowita(t.mid(p1 + 1, p2 - p1 - 1), &m) || !calkowita(t.mid(p2 + 1, 4), &r))
        return false;
    return QDate::isValid(int(r), int(m), int(d));
}

bool rownyBezWielkosci(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool jedenZ(const QString& t, const QStringList& mozliwe)
{
    for (const QString& m : mozliwe)
        if (rownyBezWielkosci(t, m)) return true;
    return false;
}

// The choices of a detail field's list for a kind, its first entry ("- wybierz -") left out.
QStringList wyboryPola(const char* pole, int rodzaj)
{
    QStringList w;
    // A field with no choice list for this kind gives an empty result, and a Wybor check then
    // refuses any cell that is not an allowed blank.
    const ListaWyboru* l = listaWyboru(QString::fromLatin1(pole), rodzaj);
    if (!l) return w;
    for (std::size_t i = 1; i < l->pozycje.size(); ++i) w << u8(l->pozycje[i]);
    return w;
}

}  // namespace

// Set 0 stands for a kind out of range and has no entry in KONTROLE, so such a kind gets no column
// checks. Kind 33 maps to set 19, which has no entries either.
int zestawKolumn(int rodzaj)
{
    return rodzaj >= 0 && rodzaj < LICZBA_RODZAJOW_WYKAZU ? ZESTAWY[rodzaj] : 0;
}

std::optional<QString> sprawdzIloscLinii(const QString& tekst)
{
    // Empty input passes here, so a caller that needs a number has to test for emptiness first, as
    // zbudujStrukture does.
    if (tekst.isEmpty()) return std::nullopt;
    qint64 n = 0;
    if (!calkowita(przytnij(tekst), &n)) return u8(KOM_ZLA_WARTOSC);
    if (n < 1 || n > MAKS_LINII_OPISU) return u8(KOM_ZAKRES_LINII);
    return std::nullopt;
}

// Compares each choice with the ones after it and names the first that occurs again. POMIN may
// repeat freely, as several file fields can be skipped. Without this check two fields could map to
// one column, and the later one would overwrite the earlier.
std::optional<QString> powtorzonePole(const QStringList& wybory)
{
    const QString pomin = QString::fromUtf16(POMIN);
    for (int n = 0; n < wybory.size(); ++n) {
        if (wybory[n] == pomin) continue;
        for (int m = n + 1; m < wybory.size(); ++m)
            if (wybory[m] == wybory[n]) return u8(KOM_POWTORZONE_POLE) + wybory[n];
    }
    return std::nullopt;
}

// The index is the field's position in the file, the value its column in the list. With the
// choices POMIN, title of column 2, title of column 0 the map begins -1, 2, 0; positions beyond
// the choices and choices matching no title stay -1 and their text is dropped.
std::array<int, LICZBA_POL_IMPORTU> mapaPol(const QStringList& wybory, const QStringList& tytuly)
{
    std::array<int, LICZBA_POL_IMPORTU> mapa;
    mapa.fill(-1);
    const QString pomin = QString::fromUtf16(POMIN);
    for (int n = 0; n < LICZBA_POL_IMPORTU && n < wybory.size(); ++n) {
        const QString w = bezZnacznika(wybory[n]);
        if (wybory[n] == pomin) continue;
        for (int k = 0; k < tytuly.size(); ++k)
            if (rownyBezWielkosci(bezZnacznika(tytuly[k]), w)) {
                mapa[n] = k;
                break;
            }
    }
    return mapa;
}

// Keeps blank lines, since in line mode each line is a field and dropping one would shift the
// fields after it. "a\r\n\r\nb\r\n" gives "a", "" and "b"; the final break opens no further line.
QStringList linieTekstu(const QString& tekst)
{
    QStringList linie;
    qsizetype poczatek = 0;
    const qsizetype n = tekst.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = tekst[i];
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r')) continue;
        linie << tekst.mid(poczatek, i - poczatek);
        // CR LF is one break: skipping the LF prevents an empty line after every line of a Windows
        // text.
        if (c == QLatin1Char('\r') && i + 1 < n && tekst[i + 1] == QLatin1Char('\n')) ++i;
        poczatek = i + 1;
    }
    if (poczatek < n) linie << tekst.mid(poczatek);
    return linie;
}

namespace {

// przytnij on a view: the characters of code 32 or less at both ends dropped.
QStringView przytnijWidok(QStringView s)
{
    // Surrogates and letters lie above 32, so nothing but spaces and control characters is cut.
    // The view points into the caller's text and must not outlive it.
    qsizetype a = 0;
    qsizetype b = s.size();
    while (a < b && s[a].unicode() <= 32) ++a;
    while (b > a && s[b - 1].unicode() <= 32) --b;
    return s.mid(a, b - a);
}

// True when przytnij would leave nothing of the text.
bool pustyWidok(QStringView s)
{
    for (const QChar c : s)
        if (c.unicode() > 32) return false;
    return true;
}

bool koniecLinii(QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); }

// Past the line break at `i` (CR LF, LF or CR); `i` itself when there is none.
qsizetype zaKoncemLinii(const QString& t, qsizetype i)
{
    if (i >= t.size()) return i;
    if (t[i] == QLatin1Char('\r')) return i + 1 < t.size() && t[i + 1] == QLatin1Char('\n') ? i + 2 : i + 1;
    return t[i] == QLatin1Char('\n') ? i + 1 : i;
}

qsizetype koniecWiersza(const QString& t, qsizetype i)
{
    while (i < t.size() && !koniecLinii(t[i])) ++i;
    return i;
}

// A field in double quotes starting at `i` (blanks before the quote allowed): its text with
// "" read as ", and the position after the closing quote. Nothing when there is no opening
// quote or no closing one (the quote is then an ordinary character).
std::optional<std::pair<QString, qsizetype>> poleWCudzyslowach(const QString& t, qsizetype i)
{
    while (i < t.size() && (t[i] == QLatin1Char(' ') || t[i] == QLatin1Char('\t'))) ++i;
    // Only blanks may come before the quote, so in `ab"c"` the quotes are ordinary text.
    if (i >= t.size() || t[i] != QLatin1Char('"')) return std::nullopt;
    QString pole;
    // Line breaks and separators inside the quotes are copied as text. `"a ""b"""` becomes `a
    // "b"`: a doubled quote adds one and is stepped over, a single one ends the field.
    for (qsizetype j = i + 1; j < t.size(); ++j) {
        if (t[j] != QLatin1Char('"')) {
            pole += t[j];
        } else if (j + 1 < t.size() && t[j + 1] == QLatin1Char('"')) {
            pole += QLatin1Char('"');
            ++j;
        } else {
            return std::make_pair(pole, j + 1);
        }
    }
    return std::nullopt;
}

// Separator mode with quoted fields: one record ends at a line break outside quotes. `rekord`
// gets the raw fields of every record that is not blank.
template <typename F>
void rekordyWCudzyslowach(const QString& t, const QString& sep, F&& rekord)
{
    // Each turn of the outer loop reads one record, each turn of the inner loop one field. `sep`
    // must not be empty: on a line with text an empty one would match at once and never move `i`.
    // parsujTekstWierszami returns before the call in that case.
    qsizetype i = 0;
    const qsizetype n = t.size();
    while (i < n) {
        const qsizetype poczatek = i;
        QStringList pola;
        bool cosJest = false;  // a quoted field makes the record count even when empty
        for (;;) {
            const qsizetype kl = koniecWiersza(t, i);
            QString pole;
            if (const auto c = poleWCudzyslowach(t, i); c && c->second <= n) {
                // After the closing quote the text up to the separator or the end of the line.
                const qsizetype poCudzyslowie = c->second;
                // The line end is looked up again after the quote, because a quoted field may have
                // run past `kl`.
                const qsizetype kl2 = koniecWiersza(t, poCudzyslowie);
                qsizetype s = t.indexOf(sep, poCudzyslowie);
                if (s < 0 || s > kl2) s = kl2;
                pole = c->first + t.mid(poCudzyslowie, s - poCudzyslowie);
                i = s;
                cosJest = true;
            } else {
                qsizetype s = t.indexOf(sep, i);
                if (s < 0 || s > kl) s = kl;
                pole = t.mid(i, s - i);
                i = s;
            }
            pola << pole;
            const qsizetype kl3 = koniecWiersza(t, i);
            if (i < kl3 && QStringView(t).mid(i).startsWith(sep)) {
                i += sep.size();
                // A separator followed by nothing but blanks ends the record, as without quotes.
                const qsizetype k = koniecWiersza(t, i);
                // `a;b; ` with the separator `;` therefore has two fields, and `i` moves past the
                // break to start the next record.
                if (przytnij(t.mid(i, k - i)).isEmpty()) {
                    i = zaKoncemLinii(t, k);
                    break;
                }
                continue;
            }
            i = zaKoncemLinii(t, kl3);
            break;
        }
        // Records made of blanks alone are dropped, except that `""` on a line of its own counts.
        // The test looks at the raw text, so a line of separators such as `;;` is still a record.
        if (cosJest || !przytnij(t.mid(poczatek, i - poczatek)).isEmpty()) rekord(pola);
    }
}

// Line mode with quoted fields: every line is one field, a quoted one may run over line breaks.
template <typename F>
void liniePolWCudzyslowach(const QString& t, F&& pole)
{
    // Blank lines reach `pole` as empty fields, as in linieTekstu. After a quoted field the rest
    // of its last line is appended, so `"x`, a break and `y" z` make one field: `x`, the break, `y
    // z`.
    qsizetype i = 0;
    while (i < t.size()) {
        const qsizetype kl = koniecWiersza(t, i);
        if (const auto c = poleWCudzyslowach(t, i)) {
            const qsizetype k = koniecWiersza(t, c->second);
            pole(c->first + t.mid(c->second, k - c->second));
            i = zaKoncemLinii(t, k);
        } else {
            pole(t.mid(i, kl - i));
            i = zaKoncemLinii(t, kl);
        }
    }
}

}  // namespace

// Fills one row buffer from the text and passes each finished row to `dalej`, which may move the
// list away. Field n of a record goes to column s.kolumny[n], trimmed. `dalej` is called at least
// once: empty text, an empty separator or liniiNaOpis below 1 still produce one blank row. Returns
// the number of rows handed over. The header is not counted; its fields go to `polaNaglowka`,
// which may be null, as may `czasopisma`, while `krokPola` may be empty.
int parsujTekstWierszami(const QString& tekst, const StrukturaImportu& s, int rodzaj, int liczbaKolumn,
                         const IdentyfikacjaCzasopism* czasopisma, const std::function<void()>& krokPola,
                         QStringList* polaNaglowka, const std::function<void(QStringList&)>& dalej)
{
    const bool publikacje = zestawKolumn(rodzaj) == ZESTAW_PUBLIKACJI;
    if (polaNaglowka) polaNaglowka->clear();

    // Row r is filled in `biezacy`. Rows 1..istniejace exist: row 1 always (the rows are never
    // none), a later one once something is written to it or to a row after it; a row before
    // that was never written to is blank. A row is handed on when the next one is begun, the
    // last one at the end.
    QStringList biezacy = QStringList(QVector<QString>(liczbaKolumn));
    int istniejace = 1;
    int oddane = 0;
    auto oddaj = [&](QStringList& wiersz) {
        ++oddane;
        dalej(wiersz);
    };
    // Marks row r as existing and first hands on blanks for the rows skipped since the last
    // existing one. With istniejace 1 and r 4, rows 2 and 3 go out blank, which keeps the row
    // order.
    auto zapewnijWiersz = [&](int r) {
        if (r <= istniejace) return;
        for (int i = istniejace + 1; i < r; ++i) {
            QStringList pusty = QStringList(QVector<QString>(liczbaKolumn));
            oddaj(pusty);
        }
        istniejace = r;
    };
    int r = 1;
    // Closes row r. A row that was never written to is not handed on here but left for
    // zapewnijWiersz, so such rows at the end of the text leave no trace.
    auto nastepnyWiersz = [&] {
        if (r <= istniejace) {
            oddaj(biezacy);
            // When `dalej` moved the list out, it no longer has its full size and a new one is
            // made; otherwise the cells are cleared in place, so no value of the previous row
            // carries over into the next.
            if (biezacy.size() != liczbaKolumn)
                biezacy = QStringList(QVector<QString>(liczbaKolumn));
            else
                for (QString& c : biezacy) c = QString();
        }
        ++r;
    };
    // `n` counts fields in the file from 0. Fields past the map and those mapped to -1 are dropped
    // before zapewnijWiersz, so they do not bring a row into being.
    auto wpisz = [&](int r, int n, const QString& pole) {
        if (n >= LICZBA_POL_IMPORTU) return;
        const int k = s.kolumny[n];
        if (k < 0 || k >= liczbaKolumn) return;
        zapewnijWiersz(r);
        biezacy[k] = przytnij(pole);
    };
    // The same as wpisz for a field that is a view of the text: one copy, of the trimmed field.
    auto wpiszWidok = [&](int r, int n, QStringView pole) {
        if (n >= LICZBA_POL_IMPORTU) return;
        const int k = s.kolumny[n];
        if (k < 0 || k >= liczbaKolumn) return;
        zapewnijWiersz(r);
        biezacy[k] = przytnijWidok(pole).toString();
    };
    // Called after the last field of a record, since identification reads the finished name in
    // column 0. The width test keeps identyfikuj, which pads a row to six cells, from making it
    // wider than liczbaKolumn.
    auto zakonczOpis = [&](int r) {
        if (publikacje && czasopisma && liczbaKolumn > KOLUMNA_PUNKTOW) {
            zapewnijWiersz(r);
            czasopisma->identyfikuj(biezacy);
        }
        for (const StalePunkty& p : STALE_PUNKTY)
            if (p.rodzaj == rodzaj && p.kolumna < liczbaKolumn) {
                zapewnijWiersz(r);
                biezacy[p.kolumna] = QString::fromLatin1(p.punkty);
            }
    };
    // The header record: its fields are kept, nothing goes into the rows.
    bool naglowekDoPominiecia = s.naglowek;
    auto dopiszNaglowek = [&](const QString& pole) {
        if (polaNaglowka && polaNaglowka->size() < LICZBA_POL_IMPORTU) *polaNaglowka << przytnij(pole);
    };

    // Called on the spot so that each `return` inside leaves the parsing alone; the last row is
    // still handed on after it.
    [&] {
        if (!s.trybLinii) {
            const QString& sep = s.separator;
            if (sep.isEmpty()) return;
            auto rekord = [&](const QStringList& pola) {
                if (naglowekDoPominiecia) {
                    naglowekDoPominiecia = false;
                    for (const QString& p : pola) dopiszNaglowek(p);
                    return;
                }
                zapewnijWiersz(r);
                for (int n = 0; n < pola.size(); ++n) {
                    wpisz(r, n, pola[n]);
                    if (publikacje && krokPola) krokPola();
                }
                zakonczOpis(r);
                nastepnyWiersz();
            };
            if (s.cudzyslowy) {
                rekordyWCudzyslowach(tekst, sep, rekord);
                return;
            }
            // The lines are taken as views of the text: a blank line (an empty one between CR and
            // LF included) is skipped, so a line ends at any CR or LF.
            const char16_t* const z = reinterpret_cast<const char16_t*>(tekst.constData());
            const qsizetype dlugosc = tekst.size();
            qsizetype poczatek = 0;
            while (poczatek < dlugosc) {
                qsizetype koniec = poczatek;
                while (koniec < dlugosc && z[koniec] != u'\n' && z[koniec] != u'\r') ++koniec;
                const QStringView linia(tekst.constData() + poczatek, koniec - poczatek);
                poczatek = koniec + 1;
                if (pustyWidok(linia)) continue;
                zapewnijWiersz(r);
                int n = 0;
                QStringView reszta(linia);
                for (;;) {
                    const qsizetype p = reszta.indexOf(sep);
                    // Ends the line once nothing but blanks is left: `a;b;` has two fields, while
                    // `a;;b` has three with an empty one in the middle.
                    if (p < 0 && pustyWidok(reszta)) break;
                    QStringView pole;
                    if (p >= 0) {
                        pole = reszta.left(p);
                        reszta = reszta.mid(p + sep.size());
                    } else {
                        pole = reszta;
                        reszta = QStringView();
                    }
                    if (naglowekDoPominiecia) {
                        dopiszNaglowek(pole.toString());
                        continue;
                    }
                    wpiszWidok(r, n, pole);
                    ++n;
                    if (publikacje && krokPola) krokPola();
                }
                if (naglowekDoPominiecia) {
                    naglowekDoPominiecia = false;
                    continue;
                }
                zakonczOpis(r);
                nastepnyWiersz();
            }
        } else {
            const int N = s.liniiNaOpis;
            if (N < 1) return;
            int n = 0;
            int naglowekLinii = s.naglowek ? N : 0;
            auto linia = [&](const QString& tekstLinii) {
                if (naglowekLinii > 0) {
                    --naglowekLinii;
                    dopiszNaglowek(tekstLinii);
                    return;
                }
                wpisz(r, n, tekstLinii);
                if (publikacje && krokPola) krokPola();
                ++n;
                if (n >= N) {
                    zakonczOpis(r);
                    nastepnyWiersz();
                    n = 0;
                }
            };
            if (s.cudzyslowy) {
                liniePolWCudzyslowach(tekst, linia);
            } else {
                for (const QString& l : linieTekstu(tekst)) linia(l);
            }
        }
    }();
    // After a complete record r is already one past the last existing row, so nothing more goes
    // out. The condition holds for a last record shorter than N lines that had a field written,
    // and for a text that gave no records, where the untouched row 1 is handed on blank.
    if (r <= istniejace) oddaj(biezacy);
    return oddane;
}

// Collects the rows in a table whose row 0 is `tytuly`; the number of titles sets the width of
// each row. An empty text still gives the titles and one blank row.
Wykaz parsujTekst(const QString& tekst, const StrukturaImportu& s, int rodzaj, const QStringList& tytuly,
                  const IdentyfikacjaCzasopism* czasopisma, const std::function<void()>& krokPola,
                  QStringList* polaNaglowka)
{
    Wykaz w;
    w.reserve(64);
    w << tytuly;
    parsujTekstWierszami(tekst, s, rodzaj, int(tytuly.size()), czasopisma, krokPola, polaNaglowka,
                         [&w](QStringList& wiersz) { w << std::move(wiersz); });
    return w;
}

// A column "Tytuł" fed by a field headed "Title" becomes "Tytuł (w pliku: Title)". Columns without
// a mapped header field, or with an empty one, keep their title.
QStringList tytulyZNaglowkiem(const QStringList& tytuly, const StrukturaImportu& s, const QStringList& polaNaglowka)
{
    QStringList t = tytuly;
    for (int n = 0; n < LICZBA_POL_IMPORTU && n < polaNaglowka.size(); ++n) {
        const int k = s.kolumny[n];
        if (k < 0 || k >= t.size() || polaNaglowka[n].isEmpty()) continue;
        // Both values go in through one arg call, so a "%2" inside a title is not taken for a
        // placeholder.
        t[k] = QStringLiteral("%1 (w pliku: %2)").arg(t[k], polaNaglowka[n]);
    }
    return t;
}

// Checks the separator or the line count first, then repeated fields, and returns the first
// problem together with the setting it concerns. `*s` is assigned only when all checks pass, so a
// refusal leaves the caller's structure as it was.
std::optional<BladStruktury> zbudujStrukture(const UstawieniaStruktury& u, const QStringList& tytuly,
                                             StrukturaImportu* s)
{
    StrukturaImportu wynik;
    wynik.trybLinii = u.trybLinii;
    if (!u.trybLinii) {
        if (u.separator.isEmpty()) return BladStruktury{u8(KOM_BRAK_SEPARATORA), BladStruktury::SEPARATOR};
        wynik.separator = u.separator;
    } else {
        const QString t = przytnij(u.iloscLinii);
        if (t.isEmpty()) return BladStruktury{u8(KOM_BRAK_ILOSCI_LINII), BladStruktury::ILOSC_LINII};
        if (const std::optional<QString> blad = sprawdzIloscLinii(t))
            return BladStruktury{*blad, BladStruktury::ILOSC_LINII};
        wynik.liniiNaOpis = t.toInt();
    }
    if (const std::optional<QString> blad = powtorzonePole(u.wybory))
        return BladStruktury{*blad, BladStruktury::KOLEJNOSC_POL};
    wynik.kolumny = mapaPol(u.wybory, tytuly);
    wynik.naglowek = u.naglowek;
    wynik.cudzyslowy = u.cudzyslowy;
    *s = wynik;
    return std::nullopt;
}

QString naglowekPodgladu(int liczbaPozycji)
{
    return QStringLiteral("Weryfikacja wyników i ładowanie danych - wczytano %1 pozycji").arg(liczbaPozycji);
}

// Everything derived once from the kind, so that each row reuses it. The pointers lead into the
// constexpr table KONTROLE, which lives as long as the program, and they also serve as keys, which
// keeps the limits and choices of separate checks apart.
struct KontrolaWierszy::Stan {
    QVector<const Kontrola*> kontrole;
    QHash<const Kontrola*, QStringList> wybory;
    QSet<int> mozePustej;
    QHash<const Kontrola*, int> dlugosci;
    QStringList dziedziny;
    QStringList tytuly;
    int rokSprawozdania = 0;
};

KontrolaWierszy::KontrolaWierszy(int rodzaj, const QHash<QString, int>& limity, int rokSprawozdania,
                                 const QStringList& tytuly)
    : m(std::make_unique<Stan>())
{
    const int zestaw = zestawKolumn(rodzaj);
    // Keeps the order of the table, which the Dyscyplina check relies on: in set 2 the field of
    // science in column 0 has to be judged before it.
    QVector<const Kontrola*>& kontrole = m->kontrole;
    for (const Kontrola& k : KONTROLE)
        if (k.zestaw == zestaw && (k.rodzaj < 0 || k.rodzaj == rodzaj)) kontrole << &k;
    for (const Kontrola* k : kontrole)
        if (k->regula == R::Wybor) m->wybory.insert(k, wyboryPola(k->pole, rodzaj));
    // A column whose detail field may stay empty is not refused for being empty: the window
    // stores such an item with the cell empty.
    const QStringList pola = mapowaniePol(rodzaj);
    for (const Kontrola* k : kontrole) {
        const PoleSzczegolow* p = poleSzczegolow(pola.value(k->kolumna));
        if (p && p->opcjonalne) m->mozePustej.insert(k->kolumna);
    }
    // A field absent from `limity` gets 0, which sprawdz treats as no limit. The keys are
    // case-sensitive, so "edit13" and "Edit14" must be spelled as the table has them.
    for (const Kontrola* k : kontrole)
        if (k->regula == R::Dlugosc) m->dlugosci.insert(k, limity.value(QString::fromLatin1(k->pole), 0));
    m->dziedziny = nazwyDziedzin();
    m->tytuly = tytuly;
    m->rokSprawozdania = rokSprawozdania;
}

KontrolaWierszy::~KontrolaWierszy() = default;

// Appends to `bledy` without clearing it, at most one error per check, so one row can add several.
// `r` is only copied into the errors as the number to report. Cells missing at the end of a short
// row count as empty.
void KontrolaWierszy::sprawdz(const QStringList& wiersz, int r, QVector<BladWiersza>& bledy) const
{
    const QStringList& tytuly = m->tytuly;
    const int rokSprawozdania = m->rokSprawozdania;
    // Set by the Dziedzina check for this row; when that one failed or passed over an empty cell,
    // the discipline check is skipped, so that a bad field does not yield two errors.
    bool dziedzinaDobra = false;
    for (const Kontrola* k : m->kontrole) {
        const QString komorka = wiersz.value(k->kolumna);
        if (k->regula == R::Dlugosc) {
            // The untrimmed text; an empty cell is never too long.
            const int limit = m->dlugosci.value(k);
            if (limit <= 0 || komorka.size() <= limit) continue;
        }
        const QString t = k->regula == R::Dlugosc ? komorka : przytnij(komorka);
        if (t.isEmpty() && m->mozePustej.contains(k->kolumna)) continue;
        bool dobrze = true;
        switch (k->regula) {
        case R::Dlugosc:
            dobrze = false;
            break;
        case R::Wybor:
            dobrze = jedenZ(t, m->wybory.value(k));
            break;
        case R::Calkowita:
            dobrze = calkowita(t);
            break;
        case R::Rok: {
            qint64 n = 0;
            // Both ends count: with `od` 1930 and reporting year 2010, 1930 and 2010 pass, 1929
            // and 2011 do not. The comparison runs only when the text is a whole number.
            dobrze = calkowita(t, &n) && n >= k->od && n <= rokSprawozdania;
            break;
        }
        case R::Data:
            dobrze = CzyData(t);
            break;
        case R::Dziesietna:
            dobrze = czytajLiczbe(t, nullptr);
            break;
        case R::Dziedzina:
            dobrze = rownyBezWielkosci(t, QStringLiteral("- wybierz -")) || jedenZ(t, m->dziedziny);
            dziedzinaDobra = dobrze;
            break;
        case R::Dyscyplina: {
            if (!dziedzinaDobra) continue;
            // The detail window writes every ticked discipline followed by ";" and may
            // leave none ticked; a file may give one name without ";". Each piece must be
            // a discipline of the field in column 0.
            // "- wybierz -" names no field, so nothing can be its discipline.
            const QString dziedzina = przytnij(wiersz.value(0));
            if (rownyBezWielkosci(dziedzina, QStringLiteral("- wybierz -"))) {
                dobrze = false;
                break;
            }
            const QStringList wlasne = dyscyplinyDziedziny(dziedzina);
            // A trailing ";" gives an empty last piece, which is ignored: "x;y;" is tested as x
            // and y. An empty cell has no names to test and passes. One foreign name refuses the
            // whole cell with one error.
            for (const QString& czesc : komorka.split(QLatin1Char(';'))) {
                const QString c = przytnij(czesc);
                if (!c.isEmpty() && !jedenZ(c, wlasne)) dobrze = false;
            }
            break;
        }
        }
        if (dobrze) continue;
        BladWiersza b;
        b.wiersz = r;
        b.kolumna = k->kolumna;
        b.komunikat = u8(k->komunikat);
        if (k->zTytulem) b.komunikat += bezZnacznika(tytuly.value(k->kolumna)) + u8(KONIEC_Z_TYTULEM);
        bledy << b;
    }
    // Whatever the kind: a control character (other than tab and line breaks) is not
    // stored, as the list's XML file could not hold it.
    for (int c = 0; c < wiersz.size(); ++c) {
        // One error per cell, for the first such character; it comes in addition to an error from
        // the checks above. The loop runs over the whole row, not just the columns that have
        // checks.
        const qsizetype i = pierwszyZnakSpozaXml(wiersz[c]);
        if (i < 0) continue;
        BladWiersza b;
        b.wiersz = r;
        b.kolumna = c;
        b.komunikat = QStringLiteral("Niedozwolony znak sterujący (kod %1) w polu \"%2\" - wiersz ")
                          .arg(int(wiersz[c][i].unicode()))
                          .arg(bezZnacznika(tytuly.value(c)));
        bledy << b;
    }
}

// Row 0 supplies the titles for the messages and is not checked, so error row numbers start at 1.
// An empty table gives no errors.
QVector<BladWiersza> bledyWierszy(const Wykaz& wiersze, int rodzaj, const QHash<QString, int>& limity,
                                  int rokSprawozdania)
{
    const KontrolaWierszy kontrola(rodzaj, limity, rokSprawozdania, wiersze.value(0));
    QVector<BladWiersza> bledy;
    for (int r = 1; r < wiersze.size(); ++r) kontrola.sprawdz(wiersze[r], r, bledy);
    return bledy;
}

// Each error opens with a line break, so a report with errors begins with one; no errors give an
// empty string. The row number is joined straight onto the message.
QString raportBledow(const QVector<BladWiersza>& bledy)
{
    QString raport;
    for (const BladWiersza& b : bledy) raport += QStringLiteral("\r\n") + b.komunikat + QString::number(b.wiersz);
    return raport;
}

QString SprawdzWiersze(const Wykaz& podglad, int rodzaj, const QHash<QString, int>& limity, int rokSprawozdania)
{
    return raportBledow(bledyWierszy(podglad, rodzaj, limity, rokSprawozdania));
}

// Counts the data rows to keep, titles excluded. A single row with nothing but blanks counts as 0,
// the form parsujTekst also gives to an empty text. With two or more rows the blank ones count
// too. A table without even titles gives -1 first, raised to 0.
int wierszeZachowane(const Wykaz& lista)
{
    const int k = int(lista.size()) - 1;
    if (k == 1) {
        for (const QString& c : lista[1])
            if (!przytnij(c).isEmpty()) return 1;
        return 0;
    }
    return std::max(k, 0);
}

// Appends the preview's data rows to `lista`, which keeps its own titles. The resize drops a lone
// blank row: titles, one blank row and a preview of three rows end as titles and three rows. A
// list without a title row is left alone, as its width is unknown.
void dolaczWiersze(Wykaz& lista, const Wykaz& podglad)
{
    if (lista.isEmpty()) return;
    const int liczbaKolumn = int(lista[0].size());
    lista.resize(1 + wierszeZachowane(lista));
    for (int i = 1; i < podglad.size(); ++i) {
        QStringList wiersz;
        wiersz.reserve(liczbaKolumn);
        // value() fills missing cells with empty text, and cells beyond the list's width are left
        // behind, so each added row has exactly liczbaKolumn cells.
        for (int c = 0; c < liczbaKolumn; ++c) wiersz << podglad[i].value(c);
        lista << wiersz;
    }
}

std::optional<QString> sprawdzRozmiarWklejanego(qint64 liczbaZnakow)
{
    if (liczbaZnakow <= MAKS_ROZMIAR_PLIKU_IMPORTU) return std::nullopt;
    return QStringLiteral("Tekst w schowku jest za duży: tekst importowany do wykazu może mieć najwyżej %1 MB. "
                          "Tekst nie został wklejony.")
        .arg(MAKS_ROZMIAR_PLIKU_IMPORTU / (1024 * 1024));
}

// Reads from a file the caller has opened, and neither opens nor closes it. On success it returns
// nothing and `bajty` holds the contents; when a message is returned `bajty` is empty, so a partly
// read file is not passed on.
std::optional<QString> czytajPlikImportu(QFileDevice& plik, QByteArray* bajty, qint64 limit)
{
    bajty->clear();
    const auto zaDuzy = [&] {
        bajty->clear();
        return QStringLiteral("Plik %1 jest za duży: plik tekstowy importowany do wykazu może mieć najwyżej %2 MB. "
                              "Plik nie został wczytany.")
            .arg(plik.fileName())
            .arg(limit / (1024 * 1024));
    };
    // A regular file says its size: a larger one is not read at all. A device or a pipe says
    // nothing; it is read in blocks until its end or one byte past the limit.
    if (plik.size() > limit) return zaDuzy();
    if (!plik.isSequential() && plik.size() > 0) bajty->reserve(plik.size());
    constexpr qint64 BLOK = 1024 * 1024;
    while (bajty->size() <= limit) {
        const qint64 byl = bajty->size();
        // Asks for at most one byte over the limit. With limit 10, a file of ten bytes is read,
        // the next request for 1 byte returns 0 and the file is accepted; an eleventh byte ends
        // the loop and refuses it.
        const qint64 ile = std::min<qint64>(BLOK, limit + 1 - byl);
        bajty->resize(byl + ile);
        const qint64 przeczytane = plik.read(bajty->data() + byl, ile);
        if (przeczytane < 0) {
            bajty->clear();
            return QStringLiteral("Nie można odczytać pliku %1.").arg(plik.fileName()) + szczegoly(plik.errorString());
        }
        // Cuts off the part of the block that read() did not fill; a short read is normal and the
        // loop goes on until it gets 0.
        bajty->resize(byl + przeczytane);
        if (przeczytane == 0) return std::nullopt;
    }
    return zaDuzy();
}

}  // namespace velmira
