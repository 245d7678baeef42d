#pragma once
// The survey report: the print selection list as data and BudujRaport, which renders the
// ticked entries into the document of a TRichEditPR3 from the values the main window shows
// (its fields, pickers, grids and memos, walked through the section tables of sekcje.h) and
// from every list loaded as the list window loads it. Nothing here needs a window, so the
// command-line tool builds the same report from the survey database.

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <span>

#include "store/zapis_sekcji.h"
#include "store/zapis_wykazu.h"

class QTextCursor;

namespace velmira {

class Baza;
class TRichEditPR3;
struct KontekstAplikacji;

// What an entry of the selection list renders.
enum class TrescWpisu {
    Grupa,    // the heading of a group, due when one of its sub-entries is ticked
    Strona,   // a page of fields (by its page or sub-page name, `t01`, `t2`, `t81` ...)
    Lista,    // a chosen-entries list box (`lb022`, `lb032`)
    Siatka,   // a section grid (`StringGridPR1` ...)
    Notatka,  // a memo (`m231`, `m251`)
};

struct WpisWydruku {
    const char* tekst;  // entry text, also the heading (trailing blanks kept)
    TrescWpisu tresc;
    const char* zrodlo;  // page, list box, grid or memo; nullptr for a group
    int grupa;           // index of the group entry this one belongs to, -1 for none
};

// The selection list of `Tf_wydruk` (`CheckListBox1`), entries 0..37.
inline constexpr int LICZBA_WPISOW_WYDRUKU = 38;
std::span<const WpisWydruku> wpisyWydruku();
QStringList tekstyWpisowWydruku();

// Ticking or unticking a group entry gives its sub-entries the same state
// (0 -> 1..4, 11 -> 12..15, 22 -> 23..26, 31 -> 32..33).
void zaznaczWpis(QVector<bool>& zaznaczone, int wpis, bool stan);

// "Widoczny zakres danych": the entry of the section chosen in the main window (index
// 0..23) and the shown sub-page of its sub-page control (0-based); -1 when nothing is ticked.
int wpisWidocznegoZakresu(int sekcja, int podstrona);

// Text styles of the report.
enum class Styl { Normalny, Kursywa, Pogrubiony, PogrubionaKursywa };

// Appends text at the end of the document in a style, `rozmiar` points and font `czcionka`;
// "\r\n" (or "\n") ends a paragraph.
void DopiszTekst(QTextCursor& kursor, const QString& tekst, int rozmiar, Styl styl, const QString& czcionka);

// What the report is built from.
struct ZrodloRaportu {
    DaneSekcji dane;  // every field, counter, grid, memo and picker as the main window shows it
    // A list kind 1..48 as the list window loads it into its grid: titles (the first with the
    // sort mark) and rows sorted by the first column; at least one data row.
    std::function<Wykaz(int rodzaj)> wykaz;
};

// Progress of BudujRaport: started with the number of ticked entries, one step per rendered
// entry or group heading with the entry text, ended at the end.
struct PostepRaportu {
    std::function<void(int maksimum)> start;
    std::function<void(const QString& tekst)> krok;
    std::function<void()> koniec;
};

// The page layout of the report: header "Velmira jednostki za rok " + rok (Times New Roman
// 9 pt bold, centred, 15 mm, rule 100 %), footer "strona &p" (Times New Roman 8 pt, centred,
// 15 mm, rule 70 %), margins of 20 mm.
void ustawUkladRaportu(TRichEditPR3& kontrolka, int rok);

// Clears the control, sets the page layout for `rok` and renders the ticked entries
// (`zaznaczone` indexed by entry, missing ones unticked) in 10-point `czcionka`.
void BudujRaport(TRichEditPR3& kontrolka, const QVector<bool>& zaznaczone, const ZrodloRaportu& zrodlo, int rok,
                 const QString& czcionka, const PostepRaportu& postep = {});

// A list as the list window shows it after loading (see ZrodloRaportu::wykaz).
// On a failed load: the empty list, the reason on *blad.
Wykaz wykazListy(const Baza& baza, int rodzaj, QString* blad = nullptr);

// The report source from the open survey database: every section loaded as the main window
// loads it, the counters of the list pages (`me8`, `me1501`, `me1519_1`..`me1519_3`) and
// the lists. False with *blad set when the database cannot be read.
bool zrodloZBazy(Baza& baza, KontekstAplikacji& k, ZrodloRaportu* zrodlo, QString* blad);

}  // namespace velmira
