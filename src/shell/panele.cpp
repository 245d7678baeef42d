/*
 * Turns a list of panel heights into one line of text and back. Both directions share the same
 * form, so a change to the separators or to the name shortening has to be made in both functions.
 * Order and duplicates are kept each way.
 */
#include "panele.h"

#include <QStringList>

namespace velmira {

// For example, {"Panel12", 80} and {"Panel3", 45} give "p12=80;p3=45;". An empty list gives an
// empty string.
QString paneleDoTekstu(const QVector<WysokoscPanelu>& panele) {
    QString t;
    for (const WysokoscPanelu& p : panele) {
        QString n = p.nazwa;
        // The replacement works on a copy, so the caller's list keeps its full names.
        n.replace(QStringLiteral("Panel"), QStringLiteral("p"));
        t += n + QLatin1Char('=') + QString::number(p.wysokosc) + QLatin1Char(';');
    }
    return t;
}

// "p12=80;;x;p3=45;" gives Panel12 with 80 and Panel3 with 45: the empty piece is dropped by the
// split and "x" has no equals sign. One bad item doesn't stop the rest from being read.
QVector<WysokoscPanelu> paneleZTekstu(const QString& tekst) {
    QVector<WysokoscPanelu> wynik;
    for (const QString& pozycja : tekst.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int rowna = pozycja.indexOf(QLatin1Char('='));
        // indexOf gives -1 when there is no equals sign and 0 when nothing stands before it; both
        // cases are skipped.
        if (rowna <= 0) continue;
        bool ok = false;
        const int h = pozycja.mid(rowna + 1).trimmed().toInt(&ok);
        // Text that is not a whole int, such as "8.5" or nothing at all, drops the item instead of
        // giving it a height of 0.
        if (!ok) continue;
        QString n = pozycja.left(rowna).trimmed();
        n.replace(QLatin1Char('p'), QStringLiteral("Panel"));
        wynik.append({n, h});
    }
    return wynik;
}

}  // namespace velmira
