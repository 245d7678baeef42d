#pragma once
// Texts longer than the declared length of their table column (from merged or older files,
// shown whole by the windows). A save never shortens such a text on its own: before saving,
// the window lists them (DlugieTekstySekcji, DlugieTekstyWykazu) and asks the user with
// pytanieOSkroceniu; "Tak" saves with shortening allowed, "Nie" saves nothing. A save made
// without asking stores them whole.

#include <QString>
#include <QVector>

namespace velmira {

struct DlugiTekst {
    QString gdzie;    // the field's label or the column title, with the row of a grid or list
    QString pole;     // objectName of the field or grid to focus (may be empty)
    int dlugosc = 0;  // characters of the text as it would be stored
    int limit = 0;    // declared length of its column
};

// The Tak/Nie question for the texts (at least one): "Tak" shortens and saves, "Nie" saves nothing.
QString pytanieOSkroceniu(const QVector<DlugiTekst>& teksty);

// The text as a column of declared length `limit` (0: unbounded) can hold it. When it is
// longer: with `skroc` its first `limit` characters, otherwise unchanged and *dlugi set.
QString dopasujDoKolumny(const QString& tekst, int limit, bool skroc, bool* dlugi);

}  // namespace velmira
