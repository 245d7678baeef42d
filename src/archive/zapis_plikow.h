#pragma once
// Writing data files and archives safely: the file a write really changes (a symbolic link
// is written through), the final rename with the replaced file's mode and a flush to the
// disk, a lock that keeps two writers off one file, and removal of what a crashed run left.

#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <memory>

class QLockFile;
class QTemporaryDir;

namespace velmira {

// The file that writing `sciezka` changes: the end of a chain of symbolic links (also when
// that file does not exist yet), else `sciezka` itself; absolute.
QString rzeczywistyPlik(const QString& sciezka);

// Puts the finished file `tymczasowy` (in the folder of `cel`) in place of `cel` by one
// rename: it gets the mode of the file it replaces (the usual mode, umask applied, when
// `cel` is new), its data are flushed to the disk before the rename and the folder after
// it. `cel` must already be the real file (rzeczywistyPlik). False with *blad on failure;
// `tymczasowy` is then left for the caller to remove.
bool zastapPlik(const QString& tymczasowy, const QString& cel, QString* blad = nullptr);

// Puts `bajty` in place of the file `cel` in the real folder `folder`: written whole beside it
// (named as the archives' temporary files, so what a killed write leaves is removed at the next
// start), flushed and renamed over it. A link standing at `cel` is replaced, not written through.
// False with *blad; the old file then stays.
bool zapiszObok(const QString& folder, const QString& cel, const QByteArray& bajty, QString* blad = nullptr);

// A file written whole beside its target: a temporary file in the folder of the real file
// that writing `cel` changes, made and opened at construction, renamed over the target by
// zastap(). Removed when the object goes unless zastap() succeeded, so a failed write never
// leaves half a file in place of a good one.
class PlikObokCelu {
public:
    explicit PlikObokCelu(const QString& cel);
    ~PlikObokCelu();
    PlikObokCelu(const PlikObokCelu&) = delete;
    PlikObokCelu& operator=(const PlikObokCelu&) = delete;

    bool ok() const { return m_ok; }
    QString blad() const { return m_plik.errorString(); }
    QFile& plik() { return m_plik; }
    QString sciezka() const { return m_sciezka; }
    // Closes the file and puts it in place of the target (zastapPlik); false with *blad.
    bool zastap(QString* blad);

private:
    QString m_cel;
    QTemporaryFile m_plik;
    QString m_sciezka;
    bool m_ok = false;
    bool m_zastapiony = false;
};

// How long a writer waits for another one to finish with the same file; the variable
// VELMIRA_CZEKANIE_NA_BLOKADE (milliseconds) overrides it.
int czasCzekaniaNaBlokade();

// The lock of one data file or archive: "<file>.lock" beside the real file, held from the
// first read to the final rename. Within one process the same file may be locked again
// (an inner write of an operation that already holds it); the lock file is then shared.
class BlokadaPliku {
public:
    explicit BlokadaPliku(const QString& plik);
    ~BlokadaPliku();
    BlokadaPliku(const BlokadaPliku&) = delete;
    BlokadaPliku& operator=(const BlokadaPliku&) = delete;

    // Waits up to `ms` for the lock; false with a Polish message in *komunikat.
    bool zablokuj(int ms, QString* komunikat);
    bool zablokuj(QString* komunikat) { return zablokuj(czasCzekaniaNaBlokade(), komunikat); }
    void zwolnij();
    QString sciezkaBlokady() const { return m_sciezka; }

private:
    QString m_plik;
    QString m_sciezka;
    std::shared_ptr<QLockFile> m_blokada;
};

// "ZLB<pid>_XXXXXX.tmp": the template of an archive's temporary file.
QString wzorTymczasowegoPlikuArchiwum();

// A folder for temporary copies of the unit's data: "velmira-cli-<pid>-XXXXXX" in the
// system temporary folder, readable by its owner only.
std::unique_ptr<QTemporaryDir> utworzKatalogTymczasowy();

// Removes what a crashed run left in `katalog`: archive temporary files (ZLB*.tmp) and
// temporary folders (velmira-cli-*) whose process no longer runs, and those of the older
// name form once an hour old. Files of running processes and of other users stay.
// Returns the number of removed items.
int usunPozostalosci(const QString& katalog);

// The ending of the working file beside the survey database in which an update builds the new
// database (dane/velmira.mdb.nowa); it replaces the old one only by a rename.
inline constexpr const char* KONCOWKA_NOWEJ_BAZY = ".nowa";

// Removes a database file with its journals (-journal, -wal, -shm).
void usunBazeZDziennikami(const QString& plik);

// usunPozostalosci() for the system temporary folder, the program folder's dane/, archiwum/ and
// the folders in archiwum/ (not through links), and the working file of a survey database
// replacement that did not reach its rename (the old database stands whole beside it).
void usunPozostalosciProgramu(const QString& katalogProgramu);

}  // namespace velmira
