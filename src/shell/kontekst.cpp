/*
 * Moves the application context to and from the settings file and works out when a new restore
 * point is due. Reading supplies a default for most keys, so an empty file still gives a usable
 * context, and writing uses the same sections and keys, so the two functions must be changed
 * together. Notice states travel as one string with a digit per notice. The restore point check
 * relies only on the dates in archive names, not on file times.
 */
#include "kontekst.h"

#include <QStringList>

namespace velmira {

// The array is zeroed by its declaration, and 0 would count as a suppressed notice; 1 makes each
// one ask until settings are read.
KontekstAplikacji::KontekstAplikacji() { komunikaty.fill(1); }

void komunikatyZTekstu(const QString& tekst, std::array<int, LICZBA_KOMUNIKATOW + 1>& komunikaty)
{
    // Notice i sits at character i - 1. The text "102" sets notices 1, 2 and 3 to 1, 0 and 2, and
    // notices 4 to 26 to 1; a character that is no digit also gives 1.
    for (int i = 1; i <= LICZBA_KOMUNIKATOW; ++i) {
        int v = 1;
        if (tekst.size() >= i) {
            const QChar c = tekst.at(i - 1);
            v = c.isDigit() ? c.digitValue() : 1;
        }
        komunikaty[i] = v;
    }
}

QString komunikatyDoTekstu(const std::array<int, LICZBA_KOMUNIKATOW + 1>& komunikaty)
{
    QString t;
    // Each state must stay a single digit, or all later notices would shift when the text is read
    // back.
    for (int i = 1; i <= LICZBA_KOMUNIKATOW; ++i) t += QString::number(komunikaty[i]);
    return t;
}

void CzytajUstawienia(const PlikIni& ini, KontekstAplikacji& k)
{
    k.ostatni_plik = ini.czytaj(QStringLiteral("Dane"), QStringLiteral("Obiekt"));
    k.ostatni_folder = ini.czytaj(QStringLiteral("Dane"), QStringLiteral("Folder"));
    k.czcionkaNazwa = ini.czytaj(QStringLiteral("Font"), QStringLiteral("Name"), QStringLiteral("Arial"));
    k.czcionkaRozmiar = ini.czytajLiczbe(QStringLiteral("Font"), QStringLiteral("Size"), 12);
    for (int i = 0; i < LICZBA_OKIEN; ++i) {
        const QString s = QLatin1String(NAZWY_OKIEN[i]);
        StanOkna& o = k.okna[i];
        o.height = ini.czytajLiczbe(s, QStringLiteral("Height"), 400);
        o.width = ini.czytajLiczbe(s, QStringLiteral("Width"), 600);
        o.left = ini.czytajLiczbe(s, QStringLiteral("Left"), 0);
        o.top = ini.czytajLiczbe(s, QStringLiteral("Top"), 0);
        const QString stan = ini.czytaj(s, QStringLiteral("State"));
        k.okno_zmaksymalizowane[i] = !stan.isEmpty() && stan.compare(QLatin1String("wsMaximized"), Qt::CaseInsensitive) == 0;
    }
    k.panele = ini.czytaj(QStringLiteral("f_popupy"), QStringLiteral("Panels"));
    // The default is longer than the 26 notices; the surplus characters are ignored.
    komunikatyZTekstu(ini.czytaj(QStringLiteral("Messages"), QStringLiteral("Visible"),
                                 QString(40, QLatin1Char('1'))),
                      k.komunikaty);
}

void ZapiszUstawienia(PlikIni& ini, const KontekstAplikacji& k)
{
    ini.pisz(QStringLiteral("Dane"), QStringLiteral("Obiekt"), k.ostatni_plik);
    // An empty folder is not written, so a value already in the settings object is left alone.
    if (!k.ostatni_folder.isEmpty()) ini.pisz(QStringLiteral("Dane"), QStringLiteral("Folder"), k.ostatni_folder);
    ini.pisz(QStringLiteral("Font"), QStringLiteral("Name"), k.czcionkaNazwa);
    ini.piszLiczbe(QStringLiteral("Font"), QStringLiteral("Size"), k.czcionkaRozmiar);
    for (int i = 0; i < LICZBA_OKIEN; ++i) {
        const QString s = QLatin1String(NAZWY_OKIEN[i]);
        const StanOkna& o = k.okna[i];
        ini.piszLiczbe(s, QStringLiteral("Height"), o.height);
        ini.piszLiczbe(s, QStringLiteral("Width"), o.width);
        ini.piszLiczbe(s, QStringLiteral("Left"), o.left);
        ini.piszLiczbe(s, QStringLiteral("Top"), o.top);
        ini.pisz(s, QStringLiteral("State"),
                 k.okno_zmaksymalizowane[i] ? QStringLiteral("wsMaximized") : QStringLiteral("wsNormal"));
        // Only the detail window has this key; its section name is the "f_popupy" that the reading
        // side uses.
        if (i == OKNO_POPUPY) ini.pisz(s, QStringLiteral("Panels"), k.panele);
    }
    ini.pisz(QStringLiteral("Messages"), QStringLiteral("Visible"), komunikatyDoTekstu(k.komunikaty));
}

QDate dataPunktuPrzywracania(const QString& nazwaPliku)
{
    // a_YYYY_MM_DD-HH_MM.nar: year at characters 3-6, month 8-9, day 11-12 (1-based).
    if (nazwaPliku.size() < 12) return {};
    bool ok1 = false, ok2 = false, ok3 = false;
    // mid counts from 0, so the year at character 3 starts at index 2. The separators are not
    // checked, only that the three pieces are numbers.
    const int r = nazwaPliku.mid(2, 4).toInt(&ok1);
    const int m = nazwaPliku.mid(7, 2).toInt(&ok2);
    const int d = nazwaPliku.mid(10, 2).toInt(&ok3);
    if (!ok1 || !ok2 || !ok3) return {};
    // Numbers that form no real date, such as month 13, give an invalid QDate, which the caller
    // skips.
    return QDate(r, m, d);
}

bool potrzebnyPunktPrzywracania(const QStringList& nazwyArchiwow, const QDate& dzis)
{
    QDate najnowsza(1980, 1, 1);
    for (const QString& n : nazwyArchiwow) {
        const QDate d = dataPunktuPrzywracania(n);
        if (d.isValid() && d > najnowsza) najnowsza = d;
    }
    // A newest point exactly 7 days old is not yet due, one 8 days old is. A date later than dzis
    // gives a negative count and so false.
    return najnowsza.daysTo(dzis) > 7;
}

}  // namespace velmira
