#pragma once
// Right after a data file was loaded into the survey database, or the database was saved into
// a data file, the two hold the same survey. That is noted in dane/zgodnosc_pliku.json: the
// database's fingerprint and, for each such file, its own. While neither has changed since,
// loading that file again would copy in what the database already holds, and the start-up
// skips it. Any commit to the database, or any change of the file, ends the agreement.

#include <QString>

namespace velmira {

// What a data file is now: size, modification time, identity and a checksum of its bytes;
// empty when it cannot be read.
QString odciskPlikuDanych(const QString& plik);

// Notes that the survey database of `katalogProgramu` holds what the data file `plik` held
// when it was `odciskPliku`: the database as it is now, or, given `odciskBazy` (its state when
// it was packed into the file), only while it is still in that state. Noted only while the
// file is still as it was; other files noted for the same database state are kept, those of an
// older state dropped. A failure to write the note only costs a later start its shortcut.
void zapamietajZgodnosc(const QString& katalogProgramu, const QString& plik, const QString& odciskPliku,
                        const QString& odciskBazy = {});

// Whether the survey database of `katalogProgramu` still holds exactly what `plik` holds.
bool bazaZgodnaZPlikiem(const QString& katalogProgramu, const QString& plik);

}  // namespace velmira
