#pragma once
// Moving one list between the survey database and the rows of the list grid.
// A list travels as plain data: row 0 the column titles, then one row of text cells per
// item; a list always has at least one data row, and one row of blank cells is an empty list.

#include <QByteArrayView>
#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

#include "store/dlugie_teksty.h"

class QSqlDatabase;

namespace velmira {

class Baza;
struct KontekstAplikacji;
struct OpisRodzajuWykazu;

using Wykaz = QVector<QStringList>;

// "liczba=" N " -> wykaz", the caption of a list button.
QString podpisLiczby(int liczba);
// The count of a caption as the section 8 total reads it: drop the first seven characters,
// trim, cut at the first blank, read the integer.
std::optional<int> liczbaZPodpisu(const QString& podpis);
// The count of a caption as the section 14 total reads it: the text between "=" and "->".
std::optional<int> liczbaMiedzyZnakami(const QString& podpis);

// A number with "," as decimal separator ("12,5", "-3", "1500,00"); nullopt otherwise.
std::optional<double> liczbaZTekstu(const QString& tekst);

// The titles of a kind followed by one blank row.
Wykaz pustyWykaz(int rodzaj);
// True when the list holds its only data row with every cell blank after trimming.
bool wykazPusty(const Wykaz& wykaz);

struct WynikZapisuWykazu {
    bool ok = false;
    int liczba = 0;   // items stored (kinds 1, 2: disciplines covered)
    QString blad;     // why nothing was changed
};

// Replaces the stored items of a kind 1..48 (except 13, 14) by the data rows of the list, in one
// transaction: a row the store refuses leaves the kind's items as they were. On success
// clears `dane_zapisane` of the context when one is given. A text longer than its column is
// shortened to the column's declared length with `skrocDlugie` (the window sets it when the
// user agreed, see DlugieTekstyWykazu); without it the text is stored whole.
WynikZapisuWykazu ZapiszWykaz(Baza& baza, int rodzaj, const Wykaz& wykaz, KontekstAplikacji* kontekst = nullptr,
                              bool skrocDlugie = false);

// ZapiszWykaz row by row, for rows that are not held together: rozpocznij() opens the
// transaction and deletes the kind's stored items, dodaj() stores the next data row (the first
// is row 1), zakoncz() commits. A failure rolls everything back and leaves its reason in
// blad(); so does dropping the writer before zakoncz() (or calling przerwij), which leaves the
// kind's items as they were.
class ZapisWykazu {
public:
    ZapisWykazu(Baza& baza, int rodzaj, bool skrocDlugie = false);
    ~ZapisWykazu();
    ZapisWykazu(const ZapisWykazu&) = delete;
    ZapisWykazu& operator=(const ZapisWykazu&) = delete;

    bool rozpocznij();
    bool dodaj(const QStringList& wiersz);
    // Commits; on success clears `dane_zapisane` of the context when one is given.
    bool zakoncz(KontekstAplikacji* kontekst = nullptr);
    // Rolls back with the reason given; returns false.
    bool przerwij(const QString& blad);
    int liczba() const;  // items stored so far (kinds 1, 2: disciplines covered)
    QString blad() const;

private:
    struct Stan;
    std::unique_ptr<Stan> m;
};

// The texts of the items that are longer than the declared lengths of their columns, as
// ZapiszWykaz would store them; the list window asks before saving such texts.
QVector<DlugiTekst> DlugieTekstyWykazu(const Baza& baza, int rodzaj, const Wykaz& wykaz);

// What the main window does after a load.
struct NastepstwoWczytania {
    QString etykietaTytulu;                  // kinds 3..6: the label whose text titles the list
    QString przeliczenie;                    // "me8" (kinds 3..6) or "me1501" (kind 26)
    QVector<QPair<QString, QString>> pola;   // kind 45: `me1519_1`..`me1519_3` and their counts
};

struct WynikWczytaniaWykazu {
    bool ok = false;
    QString blad;
    Wykaz wykaz;                 // titles, then the items (at least one row)
    int liczba = 0;
    QString przycisk;            // the list button of the kind
    QString podpis;              // its new caption
    QHash<QString, int> limity;  // detail field -> maximum input length (0: none)
    NastepstwoWczytania nastepstwo;
};

// Reads the stored items of a kind 1..48 (except 13, 14) in stored order.
WynikWczytaniaWykazu WczytajWykaz(const Baza& baza, int rodzaj);
// The count WczytajWykaz of the kind gives, without reading the items where a count query
// gives it; nullopt when the list cannot be read.
std::optional<int> LiczbaPozycjiWykazu(const Baza& baza, int rodzaj);
struct OpisRodzajuWykazu;
class OdczytWierszy;

// The row being read by CzytajWierszeWykazu: its cells as WczytajWykaz gives them. Valid only
// during the call it is handed to.
class KomorkiWykazu {
public:
    int liczba() const { return m_liczba; }
    // The cell as the grid shows it.
    QString tekst(int i) const;
    // True with the UTF-8 bytes of the cell taken straight from the database, where the cell
    // is a stored text shown as it is or trimmed (a null gives no bytes). The bytes are those
    // stored, not checked: where they are not valid UTF-8 (or hold characters the driver
    // converts its own way, as U+FFFD..U+FFFF) the characters of tekst(i) are what counts. False where only
    // tekst(i) gives the cell. Valid until tekst(i) of the same cell.
    bool bajty(int i, QByteArrayView* b) const;

private:
    friend std::optional<QString> czytajKomorki(const OpisRodzajuWykazu&, const QSqlDatabase&,
                                                const std::function<void(const KomorkiWykazu&)>&, int*);
    KomorkiWykazu(const OpisRodzajuWykazu& r, const OdczytWierszy& q, const int* kolumnaWyboru);
    const OpisRodzajuWykazu& m_r;
    const OdczytWierszy& m_q;         // on the kind's select, at the row
    const int* m_kolumnaWyboru;       // select column of each grid column, -1 for one not read
    int m_liczba = 0;
};

// The counts LiczbaPozycjiWykazu gives for each of the kinds `rodzaje`, a table shared by
// kinds told apart by a number read once for all of them; nullopt when one cannot be counted.
std::optional<QHash<int, int>> LiczbyPozycjiWykazow(const Baza& baza, const QVector<int>& rodzaje);

// The rows WczytajWykaz of the kind would give after its titles, handed over one by one as they
// are read (none for a list without stored items); the reason when the list cannot be read.
// *liczba (when given) gets the count the list button shows, as LiczbaPozycjiWykazu gives it.
std::optional<QString> CzytajWierszeWykazu(const Baza& baza, int rodzaj,
                                           const std::function<void(const KomorkiWykazu&)>& wiersz,
                                           int* liczba = nullptr);
// Why WczytajWykaz of the kind would fail before reading a row (the database cannot compile
// its select), nullopt when it would not.
std::optional<QString> bladOdczytuWykazu(const Baza& baza, int rodzaj);

// Maximum input lengths of the detail fields of a kind (any kind 0..50), from the declared
// lengths of their table columns.
QHash<QString, int> limityRodzaju(const Baza& baza, int rodzaj);

// The counts of the licence fees (`me1519_1`..`me1519_3`).
QVector<QPair<QString, QString>> liczbyLicencjiPol(const Baza& baza);

}  // namespace velmira
