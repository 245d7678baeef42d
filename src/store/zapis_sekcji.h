#pragma once
// Saving and loading the questionnaire's sections (tables in sekcje.h) on plain data.
//
// The window collects the values of one page into DaneSekcji, calls ZapiszSekcje, and
// shows what WczytajSekcje gives back. Values are texts exactly as the controls hold them:
//   pola    field objectName -> text. A drop-down gives the text of its chosen item, ""
//           when none is chosen. The section 3 totals `me361`..`me364` are filled by the
//           load and by KontrolaKolumnySekcji3.
//   siatki  grid objectName -> rows of cells; row 0 holds the headings, data from row 1.
//           A save with only the heading row stores nothing; a load gives at least one
//           (blank) data row.
//   wybory  "lb022" / "lb032" -> the chosen list-box entries ("01 - nauki filozoficzne").
//   pkd_rok the PKD edition of page t04: 2004 when `rb031` is checked, otherwise 2007.
//
// Numbers are always written and read with "," as decimal separator, whatever the locale.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

#include "shell/kontekst.h"
#include "store/baza.h"
#include "store/dlugie_teksty.h"

namespace velmira {

struct DaneSekcji {
    QHash<QString, QString> pola;
    QHash<QString, QVector<QStringList>> siatki;
    QHash<QString, QStringList> wybory;
    int pkd_rok = 2007;

    // Filled by WczytajSekcje: maximum input length per field objectName (main window
    // fields and, for grid sections, detail window fields `e01`, `edit13`, ...). Only fields
    // marked with a limit appear; 0 means the column has no bound.
    QHash<QString, int> limity;
    // Filled by WczytajSekcje: the value stored for each field of a single-row page, as read
    // from its column (null when none), before the display rule turned it into the field's text.
    QHash<QString, QVariant> zapisane;
    // Filled by WczytajSekcje(100): the reporting year, 2007 or 2008 (0 for other ids).
    int rok_sprawozdania = 0;

    // For ZapiszSekcje: a text longer than its column is shortened to the column's declared
    // length (the window sets it when the user agreed, see DlugieTekstySekcji). Without it
    // such a text is stored whole.
    bool skrocDlugie = false;

    QString pole(const QString& nazwa) const { return pola.value(nazwa); }
};

struct WynikZapisu {
    bool zapisano = false;  // false: nothing of the section was stored
    // Message for the user when the save was refused or the store failed (shown with
    // "Dalej"), and the field to focus (objectName; may be empty).
    QString blad;
    QString poleBledu;
    // Messages of the section 3 column checks run before the save ("Podana wartość jest
    // nieprawidłowa"), in the order they arose; each goes to the user before `blad`.
    QStringList komunikaty;
    // Field texts the save rewrote (section 3 cells and totals): the window shows them.
    QHash<QString, QString> poprawione;
    // Texts longer than their columns that the save met (stored whole unless shortened).
    QVector<DlugiTekst> zaDlugie;
};

// Writes one section into the survey database (see sekcje.h for what each id holds).
// The whole save is one transaction: when a value is refused or the store fails, nothing
// of the section is stored and the rows held before stay. On success the context's
// `dane_zapisane` is cleared; an id without a save writes nothing and returns zapisano=true
// without touching the flag.
WynikZapisu ZapiszSekcje(Baza& baza, int identyfikator, const DaneSekcji& dane, KontekstAplikacji& k);

// The texts of a section's values that are longer than the declared lengths of their
// columns, as ZapiszSekcje would store them; the window asks before saving such texts
// (pytanieOSkroceniu): "Tak" saves them shortened (DaneSekcji::skrocDlugie), "Nie" saves nothing.
QVector<DlugiTekst> DlugieTekstySekcji(Baza& baza, int identyfikator, const DaneSekcji& dane);

// Reads one section for display into *wynik: sets that section's fields, grid (row 0 keeps
// the headings *wynik already holds for the grid, else those of window creation; column 0
// gets the "* " mark; rows sorted by column 0), picker entries (sorted, no duplicates) and
// pkd_rok, and its limits; other entries of *wynik stay. Id 100 also sets the context's `rok_sprawozdania`
// (2008 fallback while `dane_startowe`, otherwise 2007). Returns false with *blad set when
// the table or a column is missing (fields read until then are in *wynik).
bool WczytajSekcje(Baza& baza, int identyfikator, DaneSekcji* wynik, KontekstAplikacji& k, QString* blad = nullptr);

// Every section in whole-survey order, merged into one DaneSekcji (all fields, grids,
// pickers, limits; rok_sprawozdania of id 100).
bool WczytajWszystkieDane(Baza& baza, DaneSekcji* wynik, KontekstAplikacji& k, QString* blad = nullptr);
// WczytajWszystkieDane without the rows of the section grids (for a reader that takes them one
// grid at a time): each grid's select is run without rows, so that a grid that cannot be read
// fails here, in the same order and with the same reason; *wynik gets no grids.
bool WczytajDaneBezSiatek(Baza& baza, DaneSekcji* wynik, KontekstAplikacji& k, QString* blad = nullptr);

// Section 3 column check, as when the user leaves a field of column `kolumna` (1..4):
// when `me3` + `wiersz` + kolumna holds a valid number (whole for columns 1, 2, decimal with
// comma for 3, 4), every cell of the column is rewritten ("" or a non-number becomes 0;
// decimals get two places) and the total goes into `me36` + kolumna; returns true.
// Otherwise changes nothing and returns false.
bool KontrolaKolumnySekcji3(QHash<QString, QString>& pola, int kolumna, int wiersz = 1);

// Sorts data rows (row 0 stays) by one column: case-insensitive Polish collation, stable;
// the list grid's sort (sortujWgKolumny).
void sortujWierszeSiatki(QVector<QStringList>& wiersze, int kolumna);
// Sorts picker entries as the chosen lists keep them, in the same order (porzadekRosnaco).
void sortujWpisy(QStringList& wpisy);

// Number texts with "," as decimal separator.
QString liczbaDwaMiejsca(double v);  // "12,50", "-3,00"
// Decimal with ",": optional sign, digits, optional "," and digits; no blanks or thousands.
bool czytajLiczbe(const QString& tekst, double* v);
// Whole number: optional sign and digits only.
bool czytajCalkowita(const QString& tekst, qint64* v);
// Text with characters of code 32 or less removed at both ends.
QString przytnij(const QString& s);

// A value read from a table as a number, the one way every reader (loads, counts, merge)
// reads stored numbers: numbers as they are; a text trimmed and read with "," as decimal
// separator ("12,5"; "12.5" from files written elsewhere is read too). nullopt for a null
// or empty value and for a text that is not a number.
std::optional<double> liczbaZBazy(const QVariant& v);
// Whole numbers from stored numbers: halves go to the even neighbour (12,5 -> 12).
qint64 zaokraglij(double d);

// A whole-number field as its check reads it: blanks at both ends allowed. The check and
// the save of a field both use this, so that what the check accepts is what is stored.
bool czytajCalkowitaPola(const QString& tekst, qint64* v);

}  // namespace velmira
