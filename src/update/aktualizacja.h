#pragma once
// The update check and the installer (online and from a local update file). Every version
// file is checked against its signature and every package against its digest before
// anything outside tmp/ is written; a package is unpacked first into a folder of its own
// under tmp/ (the archive's safe extraction), and only a complete, sound unpack replaces the
// installed file.

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "update/plik_wersji.h"

namespace velmira {

class BladDowiazania;
class Baza;
class Komunikaty;
class PlikIni;
struct KontekstAplikacji;

// Source of the check and the installer when the version file and the packages are taken
// from tmp/ (offline update).
inline constexpr const char* LOKALNIE = "lokalnie";

// Left by the updater in tmp/ when it had to put the old program back; shown at the next start.
inline constexpr const char* PLIK_BLEDU_AKTUALIZACJI = "aktualizacja_blad.txt";

inline constexpr const char* KOM_NIC_NOWEGO =
    "Pobrany pakiet nie zawiera elementów nowszych od zainstalowanych na tym komputerze.";
inline constexpr const char* KOM_STRONA =
    "Niestandardowy przypadek aktualizacji. Za chwilę zostanie otwarta strona internetowa ze szczegółowym opisem "
    "jakie czynności należy wykonać.";
inline constexpr const char* KOM_BRAK_AKTUALIZACJI_W_PLIKU =
    "Podany plik nie zawiera poprawnej aktualizacji programu \"Velmira jednostki\"";
inline constexpr const char* KOM_ZLY_PODPIS =
    "Aktualizacje programu nie zostaną zainstalowane: plik wersji nie ma prawidłowego podpisu "
    "(mógł zostać zmieniony albo pochodzi z niezaufanego źródła).";
inline constexpr const char* KOM_BRAK_KLUCZA =
    "Aktualizacje programu nie zostaną zainstalowane: program nie ma klucza, którym sprawdza się ich podpis.";

// Starts a program with arguments. With `czekaj` it runs hidden and the call returns when it
// has ended; otherwise it is started on its own and the call returns at once.
bool UruchomProgram(const QString& program, const QStringList& argumenty, bool czekaj);

struct WynikInstalacji {
    bool przerwano = false;                // "Nie" to the consent question: nothing was touched
    QStringList zainstalowane;             // names of the objects installed
    QStringList odrzucone;                 // "name: reason" of the objects refused
    bool uruchomionoAktualizator = false;  // the program is replaced by the updater and must end
    bool koniecProgramu = false;           // the program should end (updater started or web page opened)
};

class Aktualizacja {
public:
    // `ini` is the settings file as the program holds it; generic objects record their
    // versions in it and it is written to disk at once.
    Aktualizacja(KontekstAplikacji& k, Baza& baza, Komunikaty& kom, PlikIni& ini);

    // Started with command-line arguments: offered updates are installed without asking.
    bool zArgumentami = false;
    // The key the version file's signature is checked with (32 bytes).
    QByteArray kluczPubliczny;

    // What the program around the installer supplies (each has a working default).
    std::function<void(const QString& pakiet, qint64 odebrane, qint64 razem)> postepPobierania;
    std::function<void()> koniecPobierania;
    std::function<bool(const QString& program, const QStringList& argumenty, bool czekaj)> uruchomProgram;
    std::function<void(const QString& adres)> otworzStrone;
    // Loads a data file (the backup of the replaced survey database) into the survey database.
    std::function<bool(const QString& plik)> wczytajDane;

    // The list filled by the last check, in the version file's order.
    QVector<obiekt_aktualizacji> obiekty;
    enum class Stan { Sprawdzono, BrakPolaczenia, Odrzucono };
    Stan stan = Stan::Sprawdzono;  // outcome of the last check

    // `zrodlo`: the version file's address or LOKALNIE. True when nothing newer is offered
    // (also when the server could not be reached or the version file was refused).
    bool SprawdzAktualizacje(const QString& zrodlo);
    // `zrodlo`: the download folder's address or LOKALNIE.
    WynikInstalacji ZainstalujAktualizacje(const QString& zrodlo);

    QString katalogTmp() const;       // program folder + "tmp/"
    QString sciezkaProgramu() const;  // the main program file
    QString sciezkaAktualizatora() const;
    QString sciezkaPomocy() const;  // the help file

    Komunikaty& komunikaty() { return m_kom; }

    // A note the updater left about a failed update (empty when none); removed once read.
    QString odbierzBladAktualizatora();

private:
    void ustalZainstalowane(obiekt_aktualizacji& o);
    bool zainstalujObiekt(obiekt_aktualizacji& o, const QString& zrodlo, WynikInstalacji& w, QString& kopiaBazy);
    void odrzuc(const obiekt_aktualizacji& o, const QString& powod, WynikInstalacji& w);
    void posprzataj();

    KontekstAplikacji& m_k;
    Baza& m_baza;
    Komunikaty& m_kom;
    PlikIni& m_ini;
};

// What the user is told when unpacking an update into `katalog` stopped at a symbolic link
// there: "plik … w folderze … jest dowiązaniem …".
QString opisDowiazania(const BladDowiazania& b, const QString& katalog);

// The offline update of a chosen update file (*.dat): unpacked into tmp/, then the check and
// the installer with the source LOKALNIE. Archive failures (not an archive, damaged) are
// raised as BladArchiwum.
// BrakPlikuWersji: the file holds no version file (the user has been told); Odrzucono: its
// version file failed verification (told); NicNowego: nothing newer (told).
enum class WynikAktualizacjiZPliku { BrakPlikuWersji, Odrzucono, NicNowego, Zainstalowano };
WynikAktualizacjiZPliku aktualizujZPliku(Aktualizacja& a, const QString& plik, WynikInstalacji* wynik = nullptr);
// The confirmation after an update installed the named components (object names with "_" shown
// as blanks, as the about window lists them).
QString potwierdzenieAktualizacji(const QStringList& zainstalowane);

}  // namespace velmira
