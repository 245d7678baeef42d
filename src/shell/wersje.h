#pragma once
// Rows of the version grid of the about window.

#include <QString>
#include <QVector>

namespace velmira {

inline constexpr const char* WERSJA_PROGRAMU = "2.2.1.2";

// An update object as the about window lists it: its name and installed dotted version.
struct WersjaObiektu {
    QString nazwa;
    QString wersja;
};

struct WierszWersji {
    QString nazwa;
    QString wersja;
    bool operator==(const WierszWersji&) const = default;
};

// More than three update objects: one row per object, the last object first, "_" in the
// name shown as a blank. Otherwise the four fixed rows "dane", "lista czasopism", "pomoc"
// and "program".
QVector<WierszWersji> wierszeWersji(const QVector<WersjaObiektu>& obiekty, const QString& wersjaDanych,
                                    const QString& wersjaListy, const QString& wersjaPomocy);

}  // namespace velmira
