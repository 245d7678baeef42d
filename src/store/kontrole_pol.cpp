/*
 * Checks the text of single questionnaire fields, returning it in normal form, and checks that
 * totals are not below the sum of their parts. KontrolaPola picks the check by the field's group
 * and gives back either the text to show or a message with the field's name. The sum rules are two
 * tables that bledySum runs through; its results go out one per failing rule or merged into one.
 * The map of field values passed in is not changed, so the caller has to apply the returned texts.
 */
#include "store/kontrole_pol.h"

#include <QDate>
#include <array>
#include <cmath>

#include "store/zapis_sekcji.h"

namespace velmira {

namespace {

QString zla() { return QString::fromUtf8(KOMUNIKAT_ZLA_WARTOSC); }

WynikKontroli porazka(const QString& nazwa, const QString& tekst)
{
    WynikKontroli w;
    w.ok = false;
    w.tekst = tekst;
    w.komunikat = zla();
    w.pole = nazwa;
    return w;
}

// A whole number as a field check reads it: blanks around it are allowed (the save of a
// whole-number field reads it the same way).
bool calkowita(const QString& t, qint64* n) { return czytajCalkowitaPola(t, n); }

}  // namespace

bool KontrolaKwoty(const QString& tekst, QString* wynik)
{
    double d = 0;
    if (!czytajLiczbe(przytnij(tekst), &d)) return false;
    if (wynik) *wynik = liczbaDwaMiejsca(d);
    return true;
}

// Only truly empty text passes without parsing; text made of blanks goes on to the number reader.
bool KontrolaCalkowitejLubPustej(const QString& tekst) { return tekst.isEmpty() || calkowita(tekst, nullptr); }

bool KontrolaDaty(const QString& tekst, QString* wynik)
{
    if (tekst.isEmpty()) {
        if (wynik) wynik->clear();
        return true;
    }
    // Day, month and year are cut out by the two slashes: "5/3/2007" has them at 1 and 3, giving
    // 5, 3 and 2007, and is returned as "05/03/2007".
    const qsizetype p1 = tekst.indexOf(QLatin1Char('/'));
    if (p1 < 0) return false;
    const qsizetype p2 = tekst.indexOf(QLatin1Char('/'), p1 + 1);
    if (p2 < 0) return false;
    qint64 d = 0, m = 0, r = 0;
    if (!calkowita(tekst.left(p1), &d) || !calkowita(tekst.mid(p1 + 1, p2 - p1 - 1), &m) ||
        !calkowita(tekst.mid(p2 + 1, 4), &r))
        return false;
    // QDate accepts negative years, so they have to be refused here; days that a month lacks, such
    // as 31/02, are left to isValid.
    if (r < 1 || r > 9999) return false;
    const QDate data(static_cast<int>(r), static_cast<int>(m), static_cast<int>(d));
    if (!data.isValid()) return false;
    if (wynik)
        *wynik = QStringLiteral("%1/%2/%3")
                     .arg(d, 2, 10, QLatin1Char('0'))
                     .arg(m, 2, 10, QLatin1Char('0'))
                     .arg(r, 4, 10, QLatin1Char('0'));
    return true;
}

bool KontrolaKoduPocztowego(const QString& tekst, QString* wynik)
{
    if (tekst.isEmpty()) {
        if (wynik) wynik->clear();
        return true;
    }
    qint64 a = 0, b = 0;
    // The parts are taken by position and the character between them is not read: "00-950" gives 0
    // and 950, and the zero padding below restores "00-950".
    if (!calkowita(tekst.left(2), &a) || !calkowita(tekst.mid(3, 3), &b)) return false;
    if (wynik)
        *wynik = QStringLiteral("%1-%2").arg(a, 2, 10, QLatin1Char('0')).arg(b, 3, 10, QLatin1Char('0'));
    return true;
}

WynikKontroli KontrolaPola(GrupaKontroli grupa, const QString& nazwa, const QHash<QString, QString>& pola)
{
    const QString tekst = pola.value(nazwa);
    WynikKontroli w;
    w.tekst = tekst;
    switch (grupa) {
    case GrupaKontroli::Brak:
        return w;
    case GrupaKontroli::CalkowitaKolumnaSumy:
    case GrupaKontroli::DziesietnaKolumnaSumy: {
        // me3 + row + column
        const int wiersz = nazwa.size() == 5 ? nazwa.mid(3, 1).toInt() : 0;
        const int kolumna = nazwa.size() == 5 ? nazwa.right(1).toInt() : 0;
        // The column check gets a copy, so a failure leaves nothing half changed and the caller's
        // values stay as they were.
        QHash<QString, QString> kopia = pola;
        if (!KontrolaKolumnySekcji3(kopia, kolumna, wiersz)) return porazka(nazwa, tekst);
        // Goes one row past WIERSZE_SEKCJI3 so that the column's last cell is returned too. The
        // checked field's own text goes to `tekst`, the rest of the column to `poprawione`.
        for (int r = 1; r <= WIERSZE_SEKCJI3 + 1; ++r) {
            const QString p = poleSekcji3(r, kolumna);
            if (p == nazwa)
                w.tekst = kopia.value(p);
            else
                w.poprawione[p] = kopia.value(p);
        }
        return w;
    }
    case GrupaKontroli::Kwota:
        if (!KontrolaKwoty(tekst, &w.tekst)) return porazka(nazwa, tekst);
        return w;
    case GrupaKontroli::CalkowitaLubPuste:
        if (!KontrolaCalkowitejLubPustej(tekst)) return porazka(nazwa, tekst);
        return w;
    case GrupaKontroli::Data:
        if (!KontrolaDaty(tekst, &w.tekst)) return porazka(nazwa, tekst);
        return w;
    case GrupaKontroli::KodPocztowy:
        if (!KontrolaKoduPocztowego(tekst, &w.tekst)) return porazka(nazwa, tekst);
        return w;
    }
    return w;
}

WynikKontroli KontrolaPola(const QString& nazwa, const QHash<QString, QString>& pola)
{
    const PoleSekcji* p = znajdzPole(nazwa);
    // A name that znajdzPole does not know counts as having no check, and its text comes back
    // unchanged.
    return KontrolaPola(p ? p->kontrola : GrupaKontroli::Brak, nazwa, pola);
}

namespace {

// One sum rule: the total may not be below the sum of its parts (less the tolerance).
struct RegulaSumy {
    const char* suma;
    std::array<const char*, 4> skladniki;  // nullptr-terminated when fewer
    bool tolerancja;                       // true: a cent of difference is allowed
    const char* etykieta;                  // label whose caption names the rule
    bool ogolem;                           // the message adds "ogółem" after the caption
};

// A part may be a total in another rule: me1802 counts towards me1801 and is itself compared with
// me1803 to me1805. The order matters, since the first failing rule gives the field to focus.
constexpr std::array<RegulaSumy, 5> FINANSE = {{
    {"me1801", {"me1802", "me1806"}, true, "Label101", false},
    {"me1802", {"me1803", "me1804", "me1805"}, true, "Label56", true},
    {"me1806", {"me1807", "me1808"}, true, "Label57", true},
    {"me1813", {"me1809", "me1810"}, true, "Label58", true},
    {"me1810", {"me1811", "me1812"}, true, "Label110", false},
}};

constexpr std::array<RegulaSumy, 5> PRZYCHODY = {{
    {"me1901", {"me1902", "me1907", "me1908"}, true, "Label63", true},
    {"me1902", {"me1903", "me1904", "me1905", "me1906"}, true, "Label132", false},
    {"me1908", {"me1909"}, false, "Label126", false},
    {"me1910", {"me1911"}, false, "Label124", false},
    {"me1912", {"me1913"}, false, "Label64", true},
}};

// A caption passed by the caller wins over the built-in one; when neither exists the message shows
// empty quotes.
QString podpis(const char* etykieta, const PodpisyEtykiet& podpisy)
{
    const QString nazwa = QString::fromLatin1(etykieta);
    const auto it = podpisy.constFind(nazwa);
    if (it != podpisy.cend()) return *it;
    for (const SekcjaOpis& s : sekcje())
        for (const PoleSekcji& p : s.pola)
            if (p.nazwaEtykiety && nazwa == QLatin1String(p.nazwaEtykiety)) return QString::fromUtf8(p.etykieta);
    return {};
}

// An amount that cannot be read ends the whole check: the single result names that field, and sum
// errors found before it are dropped.
QVector<WynikKontroli> bledySum(std::span<const RegulaSumy> reguly, const QHash<QString, QString>& pola,
                                const PodpisyEtykiet& podpisy)
{
    // Amounts compared in whole cents, so that the tolerance of 0,01 is exact.
    auto grosze = [&](const char* pole, qint64* g) {
        // The scaled value must be rounded, not cut: 0.29 * 100 is slightly below 29 in a double
        // and would become 28.
        double d = 0;
        if (!czytajLiczbe(przytnij(pola.value(QString::fromLatin1(pole))), &d)) return false;
        *g = std::llround(d * 100.0);
        return true;
    };
    QVector<WynikKontroli> bledy;
    for (const RegulaSumy& r : reguly) {
        qint64 suma = 0;
        qint64 czesci = 0;
        const char* zle = nullptr;
        if (!grosze(r.suma, &suma)) zle = r.suma;
        for (const char* s : r.skladniki) {
            // Slots a rule does not fill are null and end the loop early; a rule with four parts
            // ends with the array.
            if (!s || zle) break;
            qint64 g = 0;
            if (!grosze(s, &g))
                zle = s;
            else
                czesci += g;
        }
        if (zle) return {porazka(QString::fromLatin1(zle), QString())};
        // With the tolerance, a total of 10,00 passes against parts of 10,01 (1001 < 1001 is
        // false) and fails against 10,02. A total above its parts is no error.
        const bool blad = r.tolerancja ? suma + 1 < czesci : suma < czesci;
        if (!blad) continue;
        WynikKontroli w;
        w.ok = false;
        w.pole = QString::fromLatin1(r.suma);
        w.tekst = pola.value(w.pole);
        w.komunikat = QStringLiteral("Pole: \"") + podpis(r.etykieta, podpisy) +
                      (r.ogolem ? QStringLiteral("\" ogółem nie może byc mniejsze od sumy pól składowych")
                                : QStringLiteral("\" nie może byc mniejsze od sumy pól składowych"));
        bledy << w;
    }
    return bledy;
}

// All failing rules as one result: their lines joined, the first failing total to focus.
WynikKontroli sprawdzSumy(std::span<const RegulaSumy> reguly, const QHash<QString, QString>& pola,
                          const PodpisyEtykiet& podpisy)
{
    const QVector<WynikKontroli> bledy = bledySum(reguly, pola, podpisy);
    if (bledy.isEmpty()) return {};
    WynikKontroli w = bledy.first();
    // The merged result speaks for several fields, so it carries no field text, only the first
    // failing total's name.
    w.tekst.clear();
    QStringList linie;
    for (const WynikKontroli& b : bledy) linie << b.komunikat;
    w.komunikat = linie.join(QLatin1Char('\n'));
    return w;
}

}  // namespace

// Sections other than 18 and 19 have no sum rules and give an empty list, just as when every rule
// holds.
QVector<WynikKontroli> BledySum(int identyfikator, const QHash<QString, QString>& pola, const PodpisyEtykiet& podpisy)
{
    if (identyfikator == 18) return bledySum(FINANSE, pola, podpisy);
    if (identyfikator == 19) return bledySum(PRZYCHODY, pola, podpisy);
    return {};
}

WynikKontroli SprawdzFinanse(const QHash<QString, QString>& pola, const PodpisyEtykiet& podpisy)
{
    return sprawdzSumy(FINANSE, pola, podpisy);
}

WynikKontroli SprawdzPrzychody(const QHash<QString, QString>& pola, const PodpisyEtykiet& podpisy)
{
    return sprawdzSumy(PRZYCHODY, pola, podpisy);
}

}  // namespace velmira
