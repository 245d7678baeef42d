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

#include "archive/pliki_danych.h"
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
// %1: what is wrong with it.
inline constexpr const char* KOM_ZLY_PLIK_WERSJI =
    "Aktualizacje programu nie zostaną zainstalowane: plik wersji jest nieprawidłowy (%1).";

// Limits of the update check and the downloads.
inline constexpr qint64 LIMIT_PLIKU_WERSJI = 1024 * 1024;        // the version file and its signature
inline constexpr int LIMIT_CZASU_SPRAWDZENIA_MS = 15000;          // both, from the first request to the last byte
inline constexpr qint64 LIMIT_PAKIETU = 512LL * 1024 * 1024;      // one package

// Left in tmp/ when the updater is started: the program version it was started for. A program
// started again with that version still older does not start the updater for it once more.
inline constexpr const char* PLIK_PROBY_AKTUALIZATORA = "aktualizator_uruchomiony";

// Set in the environment of an updater started without a screen (velmira-cli): it then works
// without its window.
inline constexpr const char* ZMIENNA_AKTUALIZATOR_BEZ_OKNA = "VELMIRA_AKTUALIZATOR_BEZ_OKNA";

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
    // Polled while a package downloads: true stops it ("Przerwij" of the progress window).
    std::function<bool()> przerwanoPobieranie;
    // Progress of carrying the unit's data over into a new survey database.
    Postep postepDanych;

    // The list filled by the last check, in the version file's order.
    QVector<obiekt_aktualizacji> obiekty;
    enum class Stan { Sprawdzono, BrakPolaczenia, Odrzucono };
    Stan stan = Stan::Sprawdzono;  // outcome of the last check

    // `zrodlo`: the version file's address or LOKALNIE. True when nothing newer is offered
    // (also when the server could not be reached or the version file was refused).
    bool SprawdzAktualizacje(const QString& zrodlo);
    // `zrodlo`: the download folder's address or LOKALNIE.
    WynikInstalacji ZainstalujAktualizacje(const QString& zrodlo);

    QString katalogProgramu() const;  // with a trailing '/'
    QString katalogTmp() const;       // program folder + "tmp/"
    QString sciezkaProgramu() const;  // the main program file
    QString sciezkaAktualizatora() const;
    QString sciezkaPomocy() const;  // the help file

    Komunikaty& komunikaty() { return m_kom; }

    // A note the updater left about a failed update (empty when none); removed once read.
    QString odbierzBladAktualizatora();

    // Removes what the last check and installation staged in tmp/: the packages named in the
    // version file, the version file, its signature and the updater's note of its last start;
    // tmp/ itself when it is then empty.
    void posprzataj();

private:
    // One object's installation: its package unpacked, where its files go, its backup.
    struct Instalacja;
    void ustalZainstalowane(obiekt_aktualizacji& o);
    bool zainstalujObiekt(obiekt_aktualizacji& o, const QString& zrodlo, WynikInstalacji& w);
    bool przygotujPakiet(Instalacja& i, const QString& zrodlo);
    bool zrobKopie(Instalacja& i);
    bool rozmiescPliki(Instalacja& i);
    void zapiszWersje(const obiekt_aktualizacji& o);
    // The installers of the kinds (the table in zainstalujObiekt).
    bool instalujProgram(Instalacja& i);
    bool instalujPlik(Instalacja& i);
    bool instalujListe(Instalacja& i);
    bool instalujBaze(Instalacja& i);
    bool instalujDoUruchomienia(Instalacja& i);
    bool odrzuc(const obiekt_aktualizacji& o, const QString& powod, WynikInstalacji& w);
    bool m_przerwano = false;  // the user stopped a download: nothing further is installed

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
