/*
 * Chooses the Polish noun form for a count and joins the two.
 */
#include "shell/odmiana.h"

namespace velmira {

QString odmiana(qint64 liczba, const FormyLiczebnika& formy)
{
    const qint64 n = liczba < 0 ? -liczba : liczba;
    if (n == 1) return QString::fromUtf8(formy.jeden);
    const qint64 jednosci = n % 10, dziesiatki = n % 100;
    // 22 ends in 2 and takes kilka; 112 leaves 12 and takes wiele, as does 21, since jeden is for
    // exactly 1.
    if (jednosci >= 2 && jednosci <= 4 && !(dziesiatki >= 12 && dziesiatki <= 14)) return QString::fromUtf8(formy.kilka);
    return QString::fromUtf8(formy.wiele);
}

QString liczbaZOdmiana(qint64 liczba, const FormyLiczebnika& formy)
{
    return QString::number(liczba) + QLatin1Char(' ') + odmiana(liczba, formy);
}

}  // namespace velmira
