#pragma once
// The journal of unsaved work: what the user has typed and not yet saved (a section page in
// edit mode, a list window with unsaved changes, an open detail window), kept in
// dane/niezapisane.json so that a crash, a kill or a power cut takes none of it. The journal
// never changes the survey database; it is written whole beside its place and renamed over it,
// so it is always the last complete state or the one before.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "store/zapis_sekcji.h"
#include "store/zapis_wykazu.h"

class QTextStream;

namespace velmira {

// A section page in edit mode with the values on the screen.
struct NiezapisanaSekcja {
    int identyfikator = 0;  // identyfikator_zapisu of the page
    QString nazwa;          // section title (and sub-page), as the user knows it
    DaneSekcji dane;        // pola, siatki, wybory, pkd_rok
};

// A list window with its grid as it is now, and what was done to it since it was opened.
struct NiezapisanyWykaz {
    int rodzaj = -1;
    QString tytul;
    Wykaz wiersze;  // title row included
    int dodane = 0, zmienione = 0, usuniete = 0;
    bool zmieniony = false;  // false: only open under an open detail window
};

// An open detail window: its fields as the row they would give.
struct NiezapisaneSzczegoly {
    int rodzaj = -1;
    bool dodawanie = true;  // add mode; else the change of row `wiersz` of the list
    int wiersz = 0;
    QStringList pola;
};

struct StanNiezapisany {
    QDateTime czas;      // when it was last typed
    QString odciskBazy;  // the survey database it was typed into (odciskBazy())
    std::optional<NiezapisanaSekcja> sekcja;
    std::optional<NiezapisanyWykaz> wykaz;
    std::optional<NiezapisaneSzczegoly> szczegoly;
    // The data file the survey database was last loaded from or saved to, when the database has
    // saved changes that the file does not hold yet (the start-up would load the file over them).
    QString plikDanych;

    bool pusty() const { return !sekcja && !wykaz && !szczegoly && plikDanych.isEmpty(); }
};

// The journal's bytes (compact JSON, format version 1) and back; nullopt with *blad when the
// bytes are not a journal.
QByteArray zapiszStan(const StanNiezapisany& s);
std::optional<StanNiezapisany> czytajStan(const QByteArray& dane, QString* blad);

// What the survey database file is now: its identity, size, modification time and SQLite's
// change counter. Saving anything, loading a data file, a restore or an update changes it.
QString odciskBazy(const QString& sciezkaBazy);

// One line per part of the work, in the program's words, e.g. "sekcja „5. Warunki lokalowe*”
// (w trybie edycji)" or "wykaz „…”: dodane pozycje: 2, zmienione: 1, usunięte: 0".
QStringList opisStanu(const StanNiezapisany& s);

class DziennikNiezapisanych {
public:
    explicit DziennikNiezapisanych(const QString& katalogProgramu);

    QString sciezka() const { return m_sciezka; }
    QString katalogProgramu() const { return m_katalog; }

    // Puts `dane` in place of the journal (a file beside it, flushed, renamed over it). A link
    // in place of dane/ is never written through. False with *blad; the old journal then stays.
    bool zapisz(const QByteArray& dane, QString* blad = nullptr) const;
    // Removes the journal.
    void usun() const;
    bool istnieje() const;

    enum class Odczyt { Brak, Jest, Uszkodzony };
    Odczyt wczytaj(StanNiezapisany* stan, QString* blad = nullptr) const;

    // Moves the journal into archiwum/ as "niezapisane_RRRR-MM-DD_GG-MM-SS.json" (a number is
    // added when that name is taken); the path of the kept file, empty with *blad on failure.
    QString odlozDoArchiwum(const QDateTime& kiedy, QString* blad = nullptr) const;

private:
    QString m_katalog;
    QString m_sciezka;
};

// For velmira-cli commands that replace the survey or its data file: with pending work in the
// program folder they refuse (message on `err`, false) unless `wymus`, in which case the work is
// first kept in archiwum/ (its place written to `err`). True when the command may go on.
bool pozwolMimoNiezapisanych(const QString& katalogProgramu, bool wymus, QTextStream& err);

// Writes the journal off the caller's thread: zlec() hands over the newest state and returns at
// once (the state's lists are shared, not copied; it is turned into bytes on the writing
// thread); a newer hand-over replaces one not yet written. usun() waits for a write in progress,
// drops what is waiting and removes the journal, so nothing written later brings it back.
class ZapisDziennikaWTle {
public:
    explicit ZapisDziennikaWTle(const QString& katalogProgramu);
    ~ZapisDziennikaWTle();
    ZapisDziennikaWTle(const ZapisDziennikaWTle&) = delete;
    ZapisDziennikaWTle& operator=(const ZapisDziennikaWTle&) = delete;

    void zlec(const StanNiezapisany& stan);
    void usun();
    void poczekaj();  // until what was handed over is written
    const DziennikNiezapisanych& dziennik() const { return m_dziennik; }
    // The reason of the last failed write (empty after a good one).
    QString ostatniBlad() const;

private:
    void petla();

    DziennikNiezapisanych m_dziennik;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::optional<StanNiezapisany> m_oczekujace;
    bool m_wToku = false;
    bool m_koniec = false;
    QString m_blad;
    std::thread m_watek;
};

}  // namespace velmira
