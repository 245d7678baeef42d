/*
 * Builds the version rows of the about window from the update objects, or from four fixed names
 * and their version strings.
 */
#include "wersje.h"

namespace velmira {

QVector<WierszWersji> wierszeWersji(const QVector<WersjaObiektu>& obiekty, const QString& wersjaDanych,
                                    const QString& wersjaListy, const QString& wersjaPomocy) {
    QVector<WierszWersji> w;
    // Exactly three objects still give the fixed rows; from the fourth on, the three version
    // arguments are ignored.
    if (obiekty.size() > 3) {
        for (auto it = obiekty.crbegin(); it != obiekty.crend(); ++it) {
            QString n = it->nazwa;
            n.replace(QLatin1Char('_'), QLatin1Char(' '));
            w.append({n, it->wersja});
        }
        return w;
    }
    w.append({QStringLiteral("dane"), wersjaDanych});
    w.append({QStringLiteral("lista czasopism"), wersjaListy});
    w.append({QStringLiteral("pomoc"), wersjaPomocy});
    w.append({QStringLiteral("program"), QLatin1String(WERSJA_PROGRAMU)});
    return w;
}

}  // namespace velmira
