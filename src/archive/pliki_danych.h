#pragma once
// Data files (*.dvx) and backup archives (archiwum/a_YYYY_MM_DD-HH_MM.nar): ZLB archives
// whose single entry "velmira.mdb" is a copy of the survey database; loading a data file
// into the survey database; restore point names.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class QSqlDatabase;

namespace velmira {

class Baza;
class Komunikaty;
struct KontekstAplikacji;

inline constexpr const char* NAZWA_WPISU_BAZY = "velmira.mdb";

// Shown when no data file was chosen or the chosen one is gone.
QString komunikatBrakPliku();

// Progress of a long operation, shown by the caller (TProgressFrm in the program).
struct Postep {
    std::function<void(const QString& tytul, int maksimum)> pokaz;
    std::function<void(const QString& etykieta)> krok;  // advances by one
    std::function<void()> ukryj;
};

// The survey database file of a program folder.
QString sciezkaBazyAnkiety(const QString& katalogProgramu);

// "a_" + date and time + ".nar".
QString nazwaKopiiZapasowej(const QDateTime& chwila);

// Name typed in the save window turned into the data file path: the extension replaced by
// ".dvx" (added when there is none).
QString sciezkaPlikuDanych(const QString& katalog, const QString& nazwa);

// Writes a new data file `cel` holding the survey database (closed while it is packed and
// opened again). The file is built next to `cel` (next to the target of a symbolic link) and
// renamed over it under the file's lock, keeping its mode: a failure leaves an existing
// `cel` untouched. Raises BladArchiwum; false (with *blad) on a quiet failure.
bool zapiszPlikDanych(Baza& baza, const QString& katalogProgramu, const QString& cel, QString* blad = nullptr);

// Tables and columns (as "tabela.kolumna") of the database `ich` that the survey database
// `nasza` lacks: data a newer version of the program wrote.
QStringList nieznaneTabeleIKolumny(const QSqlDatabase& nasza, const QSqlDatabase& ich);

// "Zapisz dane": entry 0 of the data file `plik` replaced by the survey database (closed
// and reopened around it), under the file's lock. Raises BladArchiwum; false (with *blad)
// on a quiet failure, another writer holding the file included.
bool ZapiszDaneDoPliku(Baza& baza, const QString& katalogProgramu, const QString& plik, QString* blad = nullptr);

// Backup archive of the survey database in katalogProgramu/archiwum (made when missing);
// a backup of the same minute is replaced. True when the new archive holds "velmira.mdb";
// otherwise false with the reason in *blad. Failures of the archive component are raised
// (BladArchiwum).
bool MakeBackup(Baza& baza, const QString& katalogProgramu, const QDateTime& chwila = QDateTime::currentDateTime(),
                QString* blad = nullptr);

enum class WynikWczytania {
    Wczytano,            // the survey database holds the data file's content
    NieprawidlowyFormat, // the entry is not a survey database; nothing changed
    Przerwano,           // older file and the user answered "Nie"; nothing changed
    NowszaWersja,        // made by a newer version of the program (told through Komunikat); nothing changed
    Blad,                // copying failed; rolled back, nothing changed (*blad says why)
};

// Replaces the content of the survey database by that of the data file `sciezka`, table by
// table, in one transaction. Questions and messages go through `kom`. On success sets
// k.ostatni_plik and k.dane_zapisane (false when the file came from an earlier version).
// A file of a newer version (its `wersja` above the survey database's, or, at the same
// version, tables or columns the survey database lacks) is refused: loading it would drop
// what this program does not know. *blad on Blad is the Polish message of the step that
// failed followed by the database's own words.
// Archive failures (a damaged file) are raised as BladArchiwum before anything changes.
WynikWczytania LoadDataFile(Baza& baza, KontekstAplikacji& k, Komunikaty& kom, const QString& sciezka,
                            bool daneStartowe, const Postep& postep = {}, QString* blad = nullptr);

// "Nowa jednostka": every table but `wersja` emptied and dane_podstawowe given its one row
// (id -1), in one transaction. False (with *blad) when the database refused; then unchanged.
bool NowaJednostka(Baza& baza, QString* blad = nullptr);

// Restore points: the file names in katalogProgramu/archiwum (mask *.nar, by name) and the
// line shown for one of them ("dzień: 2009/06/01  godzina: 13:05").
QStringList punktyPrzywracania(const QString& katalogProgramu);
QString nazwaWyswietlanaPunktu(const QString& nazwaPliku);

}  // namespace velmira
