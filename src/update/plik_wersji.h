#pragma once
// The version file `velmira_version.conf`: the update objects it lists, version numbers, and
// the verification of what the update server (or an offline update file) delivers — the
// version file's detached Ed25519 signature and each package's SHA-256 digest.

#include <QByteArray>
#include <QString>
#include <QVector>
#include <optional>

namespace velmira {

inline constexpr const char* PLIK_WERSJI = "velmira_version.conf";
inline constexpr const char* PLIK_PODPISU = "velmira_version.conf.sig";

// Kinds of update objects: how an object is installed.
enum RodzajObiektu {
    RODZAJ_PROGRAM = 0,         // the main program, through the updater
    RODZAJ_PLIK = 1,            // a plain file
    RODZAJ_LISTA = 2,           // the journal list database
    RODZAJ_BAZA = 3,            // the survey database; the unit's data are carried over
    RODZAJ_DO_URUCHOMIENIA = 4  // a program run once
};

// One line of the version file.
struct obiekt_aktualizacji {
    QString nazwa;          // text before the first ':'; built-in names: program, dane, Lista_czasopism, pomoc
    int dostepna = 0;       // available version as a version number
    int zainstalowana = 0;  // installed version as a version number
    int rodzaj = 0;         // RodzajObiektu
    QString pakiet;         // file name of the object's ZLB archive
    QString strona;         // web page: when non-empty the object is not installed automatically
    QString sciezka;        // local path of the installed file; may be empty
    QString podkatalog;     // folder (relative to the program folder) for an object without a local path
    bool aktualny = false;  // the installed version is not older than the available one
    QString skrot;          // SHA-256 of the package, 64 lower-case hex digits; empty when the line has none
};

// "a.b.c.d" (four whole numbers, each without a sign) as a×1000 + b×100 + c×10 + d.
std::optional<int> liczbaWersji(const QString& tekst);
// The number written back as four parts: ⌊v/1000⌋, ⌊(v mod 1000)/100⌋, ⌊(v mod 100)/10⌋, v mod 10.
QString tekstWersji(int v);

// Parses the version file: the first line is a header and is ignored; every other non-blank
// line is one object (installed version 0, not current). nullopt when some line is not an
// object line (a value not closed by ';', a version that is not dotted, a kind that is not a
// whole number): such a text is not a version file. *wiersz receives the 1-based line.
std::optional<QVector<obiekt_aktualizacji>> czytajPlikWersji(const QString& tekst, int* wiersz = nullptr);

// The version file's bytes as text (UTF-8 when valid, else Windows-1250).
QString tekstPlikuWersji(const QByteArray& bajty);

// ---- digests and signatures ----

// SHA-256 of a file as 64 lower-case hex digits; empty when it cannot be read.
QString skrotPliku(const QString& sciezka);

// The public key the updates are checked with: VELMIRA_KLUCZ_AKTUALIZACJI when set, else the
// key built into the program. Empty when neither gives 64 hex digits (32 bytes).
QByteArray kluczPublicznyAktualizacji();

// A new key pair: the secret key (64 bytes) and its public half (32 bytes).
struct ParaKluczy {
    QByteArray tajny;
    QByteArray publiczny;
};
ParaKluczy nowaParaKluczy();
// Detached signature (64 bytes) of `dane` with the secret key; empty when the key is not 64 bytes.
QByteArray podpisz(const QByteArray& dane, const QByteArray& tajny);
// True when `podpis` (64 bytes) is a valid signature of `dane` by `publiczny` (32 bytes).
bool podpisPoprawny(const QByteArray& dane, const QByteArray& podpis, const QByteArray& publiczny);
// The signature file holds the signature as 128 hex digits (blanks around are ignored); the
// raw 64 bytes are accepted too.
QByteArray podpisZPliku(const QByteArray& zawartosc);

// For releases: writes each named package's SHA-256 (of the file of that name in `katalog`)
// as the sixth field of its line of `katalog/velmira_version.conf`, replacing an earlier one,
// and writes the signature file beside it. False with a Polish reason in *blad.
bool podpiszKatalogWydania(const QString& katalog, const QByteArray& tajny, QString* blad);

}  // namespace velmira
