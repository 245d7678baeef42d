#pragma once
// Checks of the section fields, run when the user leaves a field in edit mode, and the
// sum checks of sections 17 and 18 run before their save. Pure functions: the window shows
// `komunikat` with "Dalej" and focuses `pole` when a check fails, and shows `tekst` in the
// field when it passes.

#include <QHash>
#include <QString>
#include <QVector>

#include "store/sekcje.h"

namespace velmira {

inline constexpr const char* KOMUNIKAT_ZLA_WARTOSC = "Podana wartość jest nieprawidłowa";

struct WynikKontroli {
    bool ok = true;
    QString tekst;      // the field's text after the check (normalised when ok)
    QString komunikat;  // when !ok: the message to show
    QString pole;       // when !ok: the field to focus
    // Other fields the check rewrote (section 3 column cells and its total).
    QHash<QString, QString> poprawione;
};

// Check of one field by its group. `pola` holds the current texts of the page (needed by
// the section 3 column checks); `nazwa` is the field left.
WynikKontroli KontrolaPola(GrupaKontroli grupa, const QString& nazwa, const QHash<QString, QString>& pola);
// The same, the group looked up in the section tables (no check: always ok).
WynikKontroli KontrolaPola(const QString& nazwa, const QHash<QString, QString>& pola);

// The single-field rules; each gives the normalised text or false.
bool KontrolaKwoty(const QString& tekst, QString* wynik);              // "12,5" -> "12,50"
bool KontrolaCalkowitejLubPustej(const QString& tekst);                // "" ok, "12" ok
bool KontrolaDaty(const QString& tekst, QString* wynik);               // "1/2/2007" -> "01/02/2007"
bool KontrolaKoduPocztowego(const QString& tekst, QString* wynik);     // "12345" -> "12-045"

// Label captions used in the sum-check messages, by label objectName (`Label101`, ...).
// Empty map: the captions of the section tables are used.
using PodpisyEtykiet = QHash<QString, QString>;

// Section 17 (save id 18) and section 18 (save id 19). ok=false: `komunikat` holds one line
// per failing rule ("\n" between), `pole` the total field of the first failing rule.
// A field that holds no number refuses the save with "Podana wartość jest nieprawidłowa"
// and that field to focus.
//
// BledySum gives the same rules of section `identyfikator` (18 or 19; nothing for any other)
// one failing rule at a time: `pole` its total, `komunikat` its line; or the one result of a
// field that holds no number.
QVector<WynikKontroli> BledySum(int identyfikator, const QHash<QString, QString>& pola,
                                const PodpisyEtykiet& podpisy = {});
WynikKontroli SprawdzFinanse(const QHash<QString, QString>& pola, const PodpisyEtykiet& podpisy = {});
WynikKontroli SprawdzPrzychody(const QHash<QString, QString>& pola, const PodpisyEtykiet& podpisy = {});

}  // namespace velmira
