#pragma once
// A new survey database from an update takes the unit's data over without ever leaving the
// program folder with an empty or missing database: the new file is filled beside the old one
// (dane/velmira.mdb.nowa, KONCOWKA_NOWEJ_BAZY), checked, flushed to the disk and only then renamed over the old one.
// A run killed before the rename leaves the old database whole and a working file that the
// next start removes (usunPozostalosciProgramu); the next update run then does the carry-over again.

#include <QDateTime>
#include <QString>

#include "archive/pliki_danych.h"
#include "archive/zapis_plikow.h"

namespace velmira {

class Baza;
class Komunikaty;
struct KontekstAplikacji;

struct WynikPrzeniesienia {
    bool ok = false;
    QString kopia;  // the restore point made before anything changed (empty when none was made)
    QString blad;   // Polish reason when !ok
};

// Replaces the survey database (k.sciezka_bazy) by `nowaBaza` (a database file, e.g. unpacked
// from an update package) holding the unit's data:
// 1. a restore point of the current data (MakeBackup at `chwila`) — a failure stops here;
// 2. `nowaBaza` copied beside the survey database and the restore point loaded into it;
// 3. the copy checked (integrity, the number of rows of every table both databases have);
// 4. flushed and renamed over the survey database.
// On any failure the survey database is left as it was and the working file removed. The
// connection `baza` is closed while the file is replaced and open again on return. The data
// file last saved or loaded (k.ostatni_plik) and whether the data equal it stay as they were:
// the unit's data did not change.
WynikPrzeniesienia zastapBazeAnkiety(Baza& baza, KontekstAplikacji& k, Komunikaty& kom, const QString& nowaBaza,
                                     const QDateTime& chwila = QDateTime::currentDateTime(),
                                     const Postep& postep = {});

}  // namespace velmira
