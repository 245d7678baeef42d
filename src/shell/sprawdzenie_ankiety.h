#pragma once
// The check of the whole survey before it is handed in: every stored value goes through the
// check the windows would run on it, and what fails is collected instead of shown.
//
// - section fields: the check of the field's group (KontrolaPola), on the value as stored;
// - sections 17 and 18: their sum rules (BledySum);
// - every list and section grid: the check table of its kind (bledyWierszy, the table the
//   text import applies to a row) and the list window's duplicate rule (wierszeIdentyczne).
//
// No rule is written here; the window "Sprawdzenie ankiety" and `velmira-cli check` both call
// SprawdzAnkiete.

#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QVector>
#include <QPair>
#include <functional>

#include "store/zapis_wykazu.h"

namespace velmira {

class Baza;
struct KontekstAplikacji;

// One finding: where, the stored value and the message the interactive check gives.
struct UwagaSprawdzenia {
    int sekcja = 0;          // section number 1..24 (of the page or of the list's button)
    QString tytulSekcji;     // as the section combo names it
    QString strona;          // sub-page caption ("Dane podstawowe"), "" for pages without one
    int identyfikator = 0;   // save id of the field's page; 0 for lists
    QString etykieta;        // field: the caption of its row (and the column title in a table)
    QString pole;            // field: objectName of the control
    int rodzaj = -1;         // list kind 0..50, -1 for a section field
    QString tytulWykazu;     // the list's caption (section title for the section grids)
    int pozycja = 0;         // item number in the order the list window shows (1..)
    QString kolumna;         // the column's title ("" for a duplicate item)
    QStringList komorki;     // the item's cells (to find it in the list window)
    QString wartosc;         // the stored value checked
    QString komunikat;       // the message

    bool wykaz() const { return rodzaj >= 0; }
    // "Sekcja 5. Warunki lokalowe*" or "Wykaz: <title>": the group of the finding.
    QString grupa() const;
    // The place within the group: "pole „Caption” (me51)" or "pozycja 3, kolumna „rok wyboru”".
    QString miejsce() const;
    // One line: group, place, value, message.
    QString linia() const;
};

struct WynikSprawdzeniaAnkiety {
    bool ok = false;   // false: the survey could not be read (`blad` says why)
    QString blad;
    QVector<UwagaSprawdzenia> uwagi;  // sections in screen order, then lists by kind
};

// Step callback: step n of `z` done (sections and lists), for a progress window.
using PostepSprawdzenia = std::function<void(int n, int z)>;

WynikSprawdzeniaAnkiety SprawdzAnkiete(Baza& baza, KontekstAplikacji& k, const PostepSprawdzenia& postep = {});

// Every data row that repeats an earlier one by the list window's rule, with the first row it
// repeats (row numbers of `w`, row 0 the titles), in row order. Linear: rows are indexed by
// their case-folded cells and only rows of one index entry are compared.
QVector<QPair<int, int>> powtorzonePozycje(const Wykaz& w);

// The findings as a JSON array of objects with the fields of UwagaSprawdzenia.
QJsonArray uwagiJson(const QVector<UwagaSprawdzenia>& uwagi);

// velmira-cli check [PLIK.dvx] [--json]: 0 no findings, 3 findings, 1 the data cannot be read,
// 2 wrong arguments.
int cliSprawdz(const QString& katalog, const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace velmira
