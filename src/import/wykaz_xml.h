#pragma once
// The list XML file: one list's cells column by column, for moving a list between
// installations. The writer lays the file out line by line (CR LF, one CDATA section a cell);
// the reader is tolerant (any element names, columns in any order or missing) but resolves no
// entity declared in a document type declaration and refuses such a declaration outright.

#include <QByteArray>
#include <QString>
#include <functional>

#include "store/zapis_wykazu.h"

class QIODevice;

namespace velmira {

class IdentyfikacjaCzasopism;

// The largest list XML file the import reads, and the export writes: a unit's list takes a few
// MB (5,000 publications of 6 columns are about 3 MB); the reader holds the cells once more.
inline constexpr qint64 MAKS_ROZMIAR_PLIKU_XML = 32 * 1024 * 1024;

inline constexpr char KOM_BRAK_DANYCH_EKSPORTU[] = "W wykazie brak danych do eksportu.";
inline constexpr char KOM_EKSPORT_ZAKONCZONY[] = "Eksport został zakończony";
inline constexpr int NR_EKSPORT_ZAKONCZONY = 13;
inline constexpr char KOM_IDENTYFIKACJA_XML[] =
    "Uwaga!\nPrzeprowadzona została automatyczna identyfikacja czasopism z list ministerstwa. Ponieważ jednak "
    "wymaga ona, aby nazwa czasopisma była W PEŁNI ZGODNA z zapisem na liście, identyfikacja może być "
    "niekompletna.";
inline constexpr int NR_IDENTYFIKACJA_XML = 14;
inline constexpr char KOM_IMPORT_ZAKONCZONY[] =
    "Import został zakończony.\nPonieważ program nie kontroluje poprawności importu, pzed zapisaniem danych proszę "
    "upewnić się, że zostały one wczytane prawidłowo.";
inline constexpr int NR_IMPORT_ZAKONCZONY = 15;

// Where the first character that an XML file cannot hold stands in `tekst` (a control
// character other than tab, line feed and carriage return, U+FFFE, U+FFFF, an unpaired
// surrogate), -1 when there is none.
qsizetype pierwszyZnakSpozaXml(QStringView tekst);

// True when the list has nothing to export: one data row whose every cell has length 0
// (a row of blanks is exported).
bool brakDanychDoEksportu(const Wykaz& wykaz);

// The file's bytes for the data rows of the list (row 0, the titles, is not written).
// A cell holding "]]>" or a carriage return is written in more than one CDATA section
// (a carriage return as the reference "&#13;" between them) so that it reads back unchanged.
// A character XML cannot hold (control characters other than tab and line breaks, U+FFFE,
// U+FFFF; the text import refuses them, an older list may hold them) is written as a space;
// `zmienioneKomorki` gets the number of cells so changed.
QByteArray wykazDoXml(const Wykaz& wykaz, int* zmienioneKomorki = nullptr);

// Writes the file whole (a temporary file renamed over the target); false and a Polish
// message when it cannot be written or would be larger than the import reads.
bool zapiszWykazXml(const QString& sciezka, const Wykaz& wykaz, QString* blad, int* zmienioneKomorki = nullptr);

// The message after an export that changed cells, empty when none was changed.
QString komunikatZmienionychKomorek(int zmienioneKomorki);

// The target of an export from the chooser's name field and folder: the folder put in front
// unless the name holds it; a file name without ".xml" (letter case counts) loses everything
// from its first "." and gets ".xml".
QString sciezkaEksportu(const QString& nazwa, const QString& katalog);

struct WynikCzytaniaXml {
    bool ok = false;
    QString blad;         // why the file was refused
    Wykaz wiersze;        // data rows only (at least one), `liczbaKolumn` cells each
    int liczbaPozycji = 0;  // items in the file (0 for a file without items)
};

// Reads the items of a list XML document into rows of `liczbaKolumn` cells. The document is
// read from the device as it is parsed. An entity the document does not declare is an error.
WynikCzytaniaXml czytajWykazXml(QIODevice& zrodlo, int liczbaKolumn);
WynikCzytaniaXml czytajWykazXml(const QByteArray& dane, int liczbaKolumn);
// A file larger than `limit` is refused before anything of it is read.
WynikCzytaniaXml czytajPlikWykazuXml(const QString& sciezka, int liczbaKolumn, qint64 limit = MAKS_ROZMIAR_PLIKU_XML);

// "Import wykazu z utworzonego pliku *.xml" for the window and velmira-cli: the list that
// replaces the grid (row 0 `tytuly`, then the file's items) with the journals of a
// publication list identified. `czasopisma` gives the journal list; it is asked only for
// publication lists and may refuse with a reason.
struct WynikImportuXml {
    bool ok = false;
    QString blad;
    Wykaz wykaz;
    int liczbaPozycji = 0;     // items read from the file
    bool publikacje = false;   // journals were identified
    int zidentyfikowane = 0;
};
WynikImportuXml importujWykazXml(const QString& sciezka, int rodzaj, const QStringList& tytuly,
                                 const std::function<bool(IdentyfikacjaCzasopism*, QString*)>& czasopisma);

// Publication lists after an XML import: every data row (row 0 titles) whose column 4 is
// blank gets its journal identified; rows with a list name keep columns 4 and 5. Returns the
// number of rows identified.
int identyfikujPoImporcie(Wykaz& wykaz, const IdentyfikacjaCzasopism& czasopisma);

}  // namespace velmira
