#pragma once
// Polish wording of the usual causes of file and database failures, for the windows and
// velmira-cli alike: one sentence per cause, the system's own words after "Szczegóły: ".

#include <QString>

class QFileDevice;
class QSqlError;

namespace velmira {

// Why `sciezka` could not be opened for reading through `plik`: a folder, a missing file,
// no permission, or another cause; the system's text follows on a line "Szczegóły: ".
QString powodNieotwarciaPliku(const QString& sciezka, const QFileDevice& plik);

// Why `sciezka` could not be written through `plik`: a missing folder, a folder in its place,
// no permission, a full disk or a file too large, or another cause; details as above.
QString powodNiezapisaniaPliku(const QString& sciezka, const QFileDevice& plik);

// Why a database operation failed: a locked database, a read-only one, a full disk, or the
// database's own words; the system's text follows on a line "Szczegóły: ".
QString powodBleduBazy(const QSqlError& blad);

// The system's words as the last line of a Polish message ("Szczegóły: " + text), or nothing
// when there are none.
QString szczegoly(const QString& tekstSystemu);

}  // namespace velmira
