/*
 * Words the question about texts too long for their columns, and fits one text to its column's
 * limit.
 */
#include "store/dlugie_teksty.h"

namespace velmira {

QString pytanieOSkroceniu(const QVector<DlugiTekst>& teksty)
{
    constexpr int NAJWYZEJ = 10;
    QString t = QStringLiteral(
        "Uwaga!\nNastępujące teksty są dłuższe, niż pozwala baza danych (liczba znaków / dopuszczalna liczba znaków):");
    for (int i = 0; i < teksty.size() && i < NAJWYZEJ; ++i)
        t += QStringLiteral("\n - %1: %2 / %3").arg(teksty[i].gdzie).arg(teksty[i].dlugosc).arg(teksty[i].limit);
    // With 13 texts, ten are listed and this line reports the remaining 3.
    if (teksty.size() > NAJWYZEJ) t += QStringLiteral("\n - ... (jeszcze %1)").arg(teksty.size() - NAJWYZEJ);
    t += QStringLiteral("\nCzy skrócić je do dopuszczalnej długości i zapisać?\nWybierz \"Nie\", aby niczego nie "
                        "zapisywać i samemu poprawić teksty.");
    return t;
}

QString dopasujDoKolumny(const QString& tekst, int limit, bool skroc, bool* dlugi)
{
    if (limit <= 0 || tekst.size() <= limit) return tekst;
    // With limit 5 and a high surrogate at index 4, 4 units are kept, so no pair is cut in half.
    if (skroc) return tekst.left(tekst[limit - 1].isHighSurrogate() ? limit - 1 : limit);
    if (dlugi) *dlugi = true;
    return tekst;
}

}  // namespace velmira
