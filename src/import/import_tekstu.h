#pragma once
// Import of one list from free text: the column sets of the list kinds, the structure
// (separator or lines per record, twelve input fields mapped to grid columns), parsing into
// preview rows, the checks of the preview rows (`SprawdzWiersze`) and the appending of the
// checked rows to the list. No widgets: the import window, velmira-cli and the tests share it.

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "store/zapis_wykazu.h"

class QFileDevice;

namespace velmira {

class IdentyfikacjaCzasopism;

inline constexpr int LICZBA_POL_IMPORTU = 12;
inline constexpr int MAKS_LINII_OPISU = 12;
// Choice of an input field that goes nowhere.
inline constexpr char16_t POMIN[] = u"- pomiń -";
// Column set of the publication lists (kinds 3..6): journals are identified.
inline constexpr int ZESTAW_PUBLIKACJI = 3;

// The column set of a list kind 0..50 (1..32); 0 outside.
int zestawKolumn(int rodzaj);

// Messages of the structure page.
inline constexpr char KOM_BRAK_SEPARATORA[] = "Nie podano znaku separatora";
inline constexpr char KOM_BRAK_ILOSCI_LINII[] = "Nie podano ilości linii jaką zajmuje opis jednej pozycji";
inline constexpr char KOM_ZLA_WARTOSC[] = "Podana wartość jest nieprawidłowa";
inline constexpr char KOM_ZAKRES_LINII[] =
    "Ilość linii, które obejmują jeden opis, nie może być większa niż 12 (ani mniejsza od 1).";
inline constexpr char KOM_POWTORZONE_POLE[] = "Do conajmniej dwóch pól przypisano taką samą zawartość tematyczną: ";
// Warning after journals were identified while parsing text (notice 12).
inline constexpr char KOM_IDENTYFIKACJA_TEKSTU[] =
    "Uwaga!\nPrzeprowadzona została automatyczna identyfikacja czasopism z listy ministerstwa. Ponieważ jednak "
    "wymaga ona, aby nazwa czasopisma była W PEŁNI ZGODNA z zapisem na liście, identyfikacja może być "
    "niekompletna.";
inline constexpr int NR_IDENTYFIKACJI_TEKSTU = 12;
inline constexpr char TYTUL_POSTEPU_IMPORTU[] = "Wczytywanie i identyfikacja publikacji";

// The line count field when it is left: nothing for an empty or valid value, else the message.
std::optional<QString> sprawdzIloscLinii(const QString& tekst);

// The twelve choices ("- pomiń -" or a column title): the duplicate message for the first
// choice that a later box repeats, nothing when every column is chosen at most once.
std::optional<QString> powtorzonePole(const QStringList& wybory);

// Input field n (0..11) -> grid column whose title equals the choice ignoring letter case
// (the sort marker stripped), -1 for "- pomiń -" or an unknown title.
std::array<int, LICZBA_POL_IMPORTU> mapaPol(const QStringList& wybory, const QStringList& tytuly);

struct StrukturaImportu {
    bool trybLinii = false;        // each field on its own line, `liniiNaOpis` lines a record
    QString separator = QStringLiteral(";");
    int liniiNaOpis = 1;
    std::array<int, LICZBA_POL_IMPORTU> kolumny{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    bool naglowek = false;    // the first record names the fields and is not imported
    bool cudzyslowy = false;  // a field in double quotes may hold the separator, line breaks and "" for "
};

// What the structure page says (or the command line for it), before it is checked.
struct UstawieniaStruktury {
    bool trybLinii = false;
    QString separator;     // separator mode: the separator as typed (one or more characters)
    QString iloscLinii;    // line mode: the number of lines of one record as typed
    QStringList wybory;    // the twelve choices, "- pomiń -" or a column title
    bool naglowek = false;
    bool cudzyslowy = false;
};

// Why the structure cannot be used: the message and the field it is about.
struct BladStruktury {
    enum Pole { SEPARATOR, ILOSC_LINII, KOLEJNOSC_POL };
    QString komunikat;
    Pole pole;
};

// Checks the structure page's settings in the order the page does and builds the structure
// for `tytuly` (the grid's titles); the first fault when they cannot be used.
std::optional<BladStruktury> zbudujStrukture(const UstawieniaStruktury& u, const QStringList& tytuly,
                                             StrukturaImportu* s);

// The largest text file the import reads: a unit's list is a few MB at most, and the text is
// held several times over (bytes, decoded text, lines, preview rows, the text area).
inline constexpr qint64 MAKS_ROZMIAR_PLIKU_IMPORTU = 10 * 1024 * 1024;

// Reads an open file for the import, at most `limit` bytes: a larger file (also one whose size
// is not known in advance, such as a device or a pipe) is refused before it fills the memory.
// Nothing when read, else the message for the user.
std::optional<QString> czytajPlikImportu(QFileDevice& plik, QByteArray* bajty,
                                         qint64 limit = MAKS_ROZMIAR_PLIKU_IMPORTU);

// Text pasted into the import window is bounded as a file is: at most as many characters as
// the file limit has bytes. Nothing when it fits, else the message for the user.
std::optional<QString> sprawdzRozmiarWklejanego(qint64 liczbaZnakow);
inline std::optional<QString> sprawdzRozmiarWklejanego(const QString& tekst)
{
    return sprawdzRozmiarWklejanego(tekst.size());
}

// The lines of a text as the text area shows them: split at CR LF, LF or CR; a final line
// break does not start a line of its own; an empty text has no lines.
QStringList linieTekstu(const QString& tekst);

// Parses the text into preview rows: row 0 the titles, then one row per record (at least one
// row, empty when nothing was read). For the publication lists every finished record is
// identified on `czasopisma` (when given); kinds 8..11 get their fixed points. `krokPola` is
// called once per parsed field (the progress of the publication import). With a header the
// first record is skipped; its fields (trimmed, by input field) go to `polaNaglowka`.
// The window and velmira-cli both parse the decoded text with this function.
Wykaz parsujTekst(const QString& tekst, const StrukturaImportu& s, int rodzaj, const QStringList& tytuly,
                  const IdentyfikacjaCzasopism* czasopisma = nullptr, const std::function<void()>& krokPola = {},
                  QStringList* polaNaglowka = nullptr);

// parsujTekst without holding the rows: `wiersz` gets each row after the titles in order (its
// cells may be taken), as soon as it is finished; the number of rows given is returned. The
// rows are those parsujTekst returns, the blank row of a text with nothing read included.
int parsujTekstWierszami(const QString& tekst, const StrukturaImportu& s, int rodzaj, int liczbaKolumn,
                         const IdentyfikacjaCzasopism* czasopisma, const std::function<void()>& krokPola,
                         QStringList* polaNaglowka, const std::function<void(QStringList&)>& wiersz);

// The column titles of the preview when the text has a header: the list's title followed by
// the name the header gives the input field mapped to that column.
QStringList tytulyZNaglowkiem(const QStringList& tytuly, const StrukturaImportu& s, const QStringList& polaNaglowka);

// The preview heading after parsing.
QString naglowekPodgladu(int liczbaPozycji);

// One failed check of a row: the row (1..), the column, and the message as the report
// writes it before the row number.
struct BladWiersza {
    int wiersz = 0;
    int kolumna = 0;
    QString komunikat;
};

// The checks of the kind's column set on rows 1.. of `wiersze` (row 0 the titles), in the
// order the report lists them. `limity`: maximum input lengths of the detail fields (0 or
// missing: none); `rokSprawozdania`: upper bound of years. The one rule table of list items:
// the text import and the check of the whole survey both run it.
QVector<BladWiersza> bledyWierszy(const Wykaz& wiersze, int rodzaj, const QHash<QString, int>& limity,
                                  int rokSprawozdania);

// The same checks one row at a time, for rows that are not held together: what does not
// depend on the row is worked out once. `tytuly`: the titles (row 0 of the rows checked).
class KontrolaWierszy {
public:
    KontrolaWierszy(int rodzaj, const QHash<QString, int>& limity, int rokSprawozdania, const QStringList& tytuly);
    ~KontrolaWierszy();
    KontrolaWierszy(const KontrolaWierszy&) = delete;
    KontrolaWierszy& operator=(const KontrolaWierszy&) = delete;
    // Appends the failed checks of data row `r` to `bledy`, in the order bledyWierszy gives them.
    void sprawdz(const QStringList& wiersz, int r, QVector<BladWiersza>& bledy) const;

private:
    struct Stan;
    std::unique_ptr<Stan> m;
};

// The report of SprawdzWiersze for the failed checks given.
QString raportBledow(const QVector<BladWiersza>& bledy);

// Checks of the preview rows for the kind's column set: the report, one line per failed
// check, each line preceded by CR LF and ended by the row number; empty when all pass.
QString SprawdzWiersze(const Wykaz& podglad, int rodzaj, const QHash<QString, int>& limity, int rokSprawozdania);

// Appends the preview's data rows to the list (row 0 titles): a list whose only data row is
// blank after trimming has that row overwritten.
void dolaczWiersze(Wykaz& lista, const Wykaz& podglad);
// The data rows of the list that dolaczWiersze keeps before the appended ones: all of them,
// or none when its only data row is blank.
int wierszeZachowane(const Wykaz& lista);

}  // namespace velmira
