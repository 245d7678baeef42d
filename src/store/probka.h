#pragma once
// A realistic filled-in questionnaire for trying the program out and for measuring it:
// every section answered, every list kind (0..50) holding the same number of items.
// Everything goes through the saves the windows use (ZapiszSekcje, ZapiszWykaz), so what
// is written is what the program itself writes. The values are fixed by one seed: two runs
// of the same scale give the same data.
//
// Values keep to the field rules: dates dd/mm/rrrr within the reporting year 2007, amounts
// with two decimals, whole numbers where a whole number is asked, texts within the declared
// lengths of their columns, the section 3 totals and the sums of sections 17 and 18
// consistent. Publications name journals of the journal list (about nine in ten; the rest
// are journals the list lacks), identified the way the detail window identifies them.

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace velmira {

class Baza;
struct KontekstAplikacji;

inline constexpr int SKALA_PROBKI = 200;            // items per list kind by default
inline constexpr int NAJWIEKSZA_SKALA_PROBKI = 10000;

struct WynikProbki {
    bool ok = false;
    QString blad;              // why the fill stopped (the section or list named)
    int sekcje = 0;            // sections saved
    int wykazy = 0;            // list kinds filled (those kept in section grids included)
    int publikacje = 0;        // items of kinds 3..6
    int zidentyfikowane = 0;   // of those, journals found on the journal list
};

// Fills the open survey database (both databases of `baza` open) with `skala` items per
// list kind. Stops at the first save that fails.
WynikProbki wypelnijProbke(Baza& baza, KontekstAplikacji& k, int skala);

// True when the survey already holds a unit's data: a text or a number other than 0 in a
// section field, a discipline or activity chosen, or an item on any list or section grid.
bool ankietaMaDane(Baza& baza, KontekstAplikacji& k);

// velmira-cli sample [--scale N]: fills the survey database of the program folder.
// 0 done, 1 the database cannot be read or written or already holds data, 2 wrong arguments.
int cliProbka(const QString& katalog, const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace velmira
