#include "shell/sprawdzenie_ankiety.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMultiHash>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "archive/zlb_cli.h"
#include "import/import_tekstu.h"
#include "lists/operacje_wykazu.h"
#include "lists/rodzaje_wykazow.h"
#include "lists/siatka_dane.h"
#include "shell/kontekst.h"
#include "shell/tytuly_sekcji.h"
#include "store/baza.h"
#include "store/kontrole_pol.h"
#include "store/sekcje.h"
#include "store/zapis_sekcji.h"

namespace velmira {

namespace {

QString u8(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

QString tytulSekcji(int numer)
{
    return numer >= 1 && numer <= LICZBA_SEKCJI ? przytnij(u8(TYTULY_SEKCJI[numer - 1])) : QString();
}

// A stored number as text with the decimal comma, without rounding it to what the field shows:
// 12.5 in a whole-number column is "12,5", so that the field's check sees what is stored.
QString liczbaJakTekst(double d)
{
    if (std::fabs(d) < 1e15 && d == std::trunc(d)) return QString::number(qint64(d));
    // Plain digits (no exponent), at most ten decimals, trailing zeros dropped.
    QString t = QString::number(d, 'f', 10);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// The text a field's check is run on. A field shown as a number displays its stored value
// rounded ("12,5" as "12") or "0" for a text that is no number: the check gets the stored value
// itself. Nothing stored, and every other field: the text the field shows.
QString tekstDoKontroli(const PoleSekcji& p, const DaneSekcji& d)
{
    const QString nazwa = u8(p.pole);
    const QString pokazany = d.pola.value(nazwa);
    if (p.odczyt != RegulaOdczytu::Calkowita && p.odczyt != RegulaOdczytu::DwaMiejsca) return pokazany;
    const QVariant v = d.zapisane.value(nazwa);
    if (v.isNull()) return pokazany;
    if (v.typeId() == QMetaType::QString) {
        const QString t = przytnij(v.toString());
        if (t.isEmpty()) return pokazany;
        const std::optional<double> n = liczbaZBazy(v);
        return n ? liczbaJakTekst(*n) : t;
    }
    const std::optional<double> n = liczbaZBazy(v);
    return n ? liczbaJakTekst(*n) : pokazany;
}

// Caption of every field of a page: the label of its row and, in a table (a title row above
// rows of several fields), the title of its column.
QHash<QString, QString> etykietyPol(const SekcjaOpis& s)
{
    QHash<QString, QString> wynik;
    QStringList tytulyKolumn;
    const auto pola = s.pola;
    for (std::size_t i = 0; i < pola.size(); ++i) {
        const PoleSekcji& p = pola[i];
        if (p.edytor == Edytor::Tytul) {
            if (!p.ciagWiersza) tytulyKolumn.clear();
            tytulyKolumn << u8(p.etykieta);
            continue;
        }
        if (p.ciagWiersza) continue;
        // A row: this field and those continuing it.
        std::size_t koniec = i + 1;
        while (koniec < pola.size() && pola[koniec].ciagWiersza && pola[koniec].edytor != Edytor::Tytul) ++koniec;
        const QString wiersz = przytnij(u8(p.etykieta));
        const bool tabela = koniec - i > 1 && tytulyKolumn.size() > 1;
        for (std::size_t j = i; j < koniec; ++j) {
            if (!pola[j].pole) continue;
            QString e = wiersz;
            const int kolumna = int(j - i) + 1;
            if (tabela && kolumna < tytulyKolumn.size())
                e += QStringLiteral(" – ") + przytnij(tytulyKolumn[kolumna]);
            wynik.insert(u8(pola[j].pole), e);
        }
    }
    return wynik;
}

UwagaSprawdzenia uwagaPola(const SekcjaOpis& s, const QHash<QString, QString>& etykiety, const QString& pole,
                           const QString& wartosc, const QString& komunikat)
{
    UwagaSprawdzenia u;
    u.sekcja = s.numer;
    u.tytulSekcji = tytulSekcji(s.numer);
    u.strona = u8(s.tytulPodstrony);
    u.identyfikator = s.identyfikator;
    u.etykieta = etykiety.value(pole);
    u.pole = pole;
    u.wartosc = wartosc;
    u.komunikat = komunikat;
    return u;
}

void sprawdzPolaSekcji(const SekcjaOpis& s, const DaneSekcji& d, QVector<UwagaSprawdzenia>& uwagi)
{
    const QHash<QString, QString> etykiety = etykietyPol(s);
    QSet<QString> zgloszone;
    for (const PoleSekcji& p : s.pola) {
        if (!p.pole || p.kontrola == GrupaKontroli::Brak) continue;
        const QString nazwa = u8(p.pole);
        const QString tekst = tekstDoKontroli(p, d);
        QHash<QString, QString> pola = d.pola;
        pola[nazwa] = tekst;
        const WynikKontroli w = KontrolaPola(p.kontrola, nazwa, pola);
        if (w.ok) continue;
        uwagi << uwagaPola(s, etykiety, nazwa, tekst, w.komunikat);
        zgloszone.insert(nazwa);
    }
    // The sum rules read the fields as the page shows them, as before the section's save.
    for (const WynikKontroli& w : BledySum(s.identyfikator, d.pola)) {
        if (zgloszone.contains(w.pole) && w.komunikat == QString::fromUtf8(KOMUNIKAT_ZLA_WARTOSC)) continue;
        uwagi << uwagaPola(s, etykiety, w.pole, d.pola.value(w.pole), w.komunikat);
    }
}

// `w` in stored order; `posortowany`: already in the order the list window shows (a section
// grid, sorted by its load). Items are numbered as the window shows them: the list window sorts
// by the first column (stable), which keeps identical items in their order, so the checks run
// on the stored order and only a list with findings is sorted to number them.
void sprawdzWykaz(const OpisRodzajuWykazu& r, const Wykaz& w, bool posortowany, const QHash<QString, int>& limity,
                  int rok, QVector<UwagaSprawdzenia>& uwagi)
{
    if (w.size() < 2 || wykazPusty(w)) return;
    const QVector<BladWiersza> bledy = bledyWierszy(w, r.rodzaj, limity, rok);
    const QVector<QPair<int, int>> powtorzone = powtorzonePozycje(w);
    if (bledy.isEmpty() && powtorzone.isEmpty()) return;

    // Row of the stored order -> item number in the window.
    QVector<int> numer(w.size());
    std::iota(numer.begin(), numer.end(), 0);
    if (!posortowany) {
        QStringList klucze;
        klucze.reserve(w.size() - 1);
        for (int i = 1; i < w.size(); ++i) klucze << w[i].value(0);
        const QVector<int> porzadek = porzadekRosnaco(klucze);
        for (int p = 0; p < porzadek.size(); ++p) numer[porzadek[p] + 1] = p + 1;
    }

    UwagaSprawdzenia wzor;
    wzor.rodzaj = r.rodzaj;
    if (r.wSekcji()) {
        const SekcjaOpis* s = sekcja(r.identyfikatorZapisu);
        wzor.sekcja = s ? s->numer : 0;
        wzor.tytulSekcji = tytulSekcji(wzor.sekcja);
        wzor.tytulWykazu = wzor.tytulSekcji;
    } else {
        // The section number leads the kind's place ("8, \"Wykazy publikacji\"", "14").
        for (const QChar c : QString::fromUtf8(r.sekcja)) {
            if (!c.isDigit()) break;
            wzor.sekcja = wzor.sekcja * 10 + c.digitValue();
        }
        wzor.tytulSekcji = tytulSekcji(wzor.sekcja);
        wzor.tytulWykazu = przytnij(r.podpis());
    }
    const QStringList& tytuly = w[0];
    QVector<UwagaSprawdzenia> wykazu;
    for (const BladWiersza& b : bledy) {
        UwagaSprawdzenia u = wzor;
        u.pozycja = numer[b.wiersz];
        u.kolumna = przytnij(bezZnacznika(tytuly.value(b.kolumna)));
        u.komorki = w[b.wiersz];
        u.wartosc = w[b.wiersz].value(b.kolumna);
        u.komunikat = b.komunikat + QString::number(u.pozycja);
        wykazu << u;
    }
    for (const auto& [pierwsza, powtorzona] : powtorzone) {
        UwagaSprawdzenia u = wzor;
        u.pozycja = numer[powtorzona];
        u.komorki = w[powtorzona];
        u.wartosc = w[powtorzona].join(QStringLiteral(" | "));
        u.komunikat = QStringLiteral("Pozycja %1 ma identyczną zawartość jak pozycja %2 (wielkość liter nie ma "
                                     "znaczenia). Przed zapisaniem wykazu trzeba ją usunąć.")
                          .arg(u.pozycja)
                          .arg(numer[pierwsza]);
        wykazu << u;
    }
    // In item order, the row checks before the repetition of one item.
    std::stable_sort(wykazu.begin(), wykazu.end(),
                     [](const UwagaSprawdzenia& a, const UwagaSprawdzenia& b) { return a.pozycja < b.pozycja; });
    uwagi += wykazu;
}

}  // namespace

QString UwagaSprawdzenia::grupa() const
{
    if (wykaz()) return QStringLiteral("Wykaz: ") + tytulWykazu;
    QString g = QStringLiteral("Sekcja ") + tytulSekcji;
    if (!strona.isEmpty()) g += QStringLiteral(", strona „") + strona + QStringLiteral("”");
    return g;
}

QString UwagaSprawdzenia::miejsce() const
{
    if (!wykaz()) return QStringLiteral("pole „%1” (%2)").arg(etykieta, pole);
    QString m = QStringLiteral("pozycja %1").arg(pozycja);
    if (!kolumna.isEmpty()) m += QStringLiteral(", kolumna „%1”").arg(kolumna);
    return m;
}

QString UwagaSprawdzenia::linia() const
{
    return grupa() + QStringLiteral("; ") + miejsce() + QStringLiteral("; wartość „") + wartosc +
           QStringLiteral("”: ") + QString(komunikat).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

namespace {

// A hash of a row that is equal for rows equal by wierszeIdentyczne: every character case-folded
// (a surrogate pair as its code point), cells separated, empty cells at the end left out (a short
// row equals one with empty cells in their place). No text is copied.
quint64 skrotWiersza(const QStringList& wiersz)
{
    qsizetype n = wiersz.size();
    while (n > 0 && wiersz[n - 1].isEmpty()) --n;
    quint64 h = 14695981039346656037ull;  // FNV-1a
    auto dodaj = [&h](char32_t z) {
        h ^= quint64(z);
        h *= 1099511628211ull;
    };
    for (qsizetype c = 0; c < n; ++c) {
        const QString& t = wiersz[c];
        const qsizetype dl = t.size();
        for (qsizetype i = 0; i < dl; ++i) {
            char32_t z = t[i].unicode();
            if (QChar::isHighSurrogate(z) && i + 1 < dl && t[i + 1].isLowSurrogate()) {
                z = QChar::surrogateToUcs4(t[i].unicode(), t[i + 1].unicode());
                ++i;
            }
            dodaj(QChar::toCaseFolded(z));
        }
        dodaj(0x110000);  // no character has this value: the end of a cell
    }
    return h;
}

}  // namespace

QVector<QPair<int, int>> powtorzonePozycje(const Wykaz& w)
{
    // The index only narrows the comparisons; the rule itself is wierszeIdentyczne.
    QVector<QPair<int, int>> wynik;
    QMultiHash<quint64, int> indeks;
    indeks.reserve(w.size());
    for (int j = 1; j < w.size(); ++j) {
        const quint64 klucz = skrotWiersza(w[j]);
        int pierwsza = 0;
        for (auto it = indeks.constFind(klucz); it != indeks.cend() && it.key() == klucz; ++it)
            if ((pierwsza == 0 || *it < pierwsza) && wierszeIdentyczne(w[*it], w[j])) pierwsza = *it;
        if (pierwsza)
            wynik << QPair<int, int>(pierwsza, j);
        else
            indeks.insert(klucz, j);
    }
    return wynik;
}

WynikSprawdzeniaAnkiety SprawdzAnkiete(Baza& baza, KontekstAplikacji& k, const PostepSprawdzenia& postep)
{
    WynikSprawdzeniaAnkiety wynik;
    DaneSekcji d;
    if (!WczytajWszystkieDane(baza, &d, k, &wynik.blad)) return wynik;
    const int rok = d.rok_sprawozdania ? d.rok_sprawozdania : k.rok_sprawozdania;

    const auto strony = sekcje();
    const auto rodzaje = rodzajeWykazu();
    const int krokow = int(strony.size() + rodzaje.size());
    int krok = 0;
    for (const SekcjaOpis& s : strony) {
        if (s.rodzaj == RodzajSekcji::JedenWiersz) sprawdzPolaSekcji(s, d, wynik.uwagi);
        if (postep) postep(++krok, krokow);
    }
    for (const OpisRodzajuWykazu& r : rodzaje) {
        if (r.wSekcji()) {
            const SekcjaOpis* s = sekcja(r.identyfikatorZapisu);
            const Wykaz w = s && s->siatka ? d.siatki.value(u8(s->siatka->nazwa)) : Wykaz();
            sprawdzWykaz(r, w, true, limityRodzaju(baza, r.rodzaj), rok, wynik.uwagi);
        } else {
            WynikWczytaniaWykazu w = WczytajWykaz(baza, r.rodzaj);
            if (!w.ok) {
                wynik.blad = w.blad;
                wynik.uwagi.clear();
                return wynik;
            }
            sprawdzWykaz(r, w.wykaz, false, w.limity, rok, wynik.uwagi);
        }
        if (postep) postep(++krok, krokow);
    }
    wynik.ok = true;
    return wynik;
}

QJsonArray uwagiJson(const QVector<UwagaSprawdzenia>& uwagi)
{
    QJsonArray a;
    for (const UwagaSprawdzenia& u : uwagi) {
        QJsonObject o;
        o.insert(QStringLiteral("section"), u.sekcja);
        o.insert(QStringLiteral("section_title"), u.tytulSekcji);
        if (u.wykaz()) {
            o.insert(QStringLiteral("list_kind"), u.rodzaj);
            o.insert(QStringLiteral("list_title"), u.tytulWykazu);
            o.insert(QStringLiteral("item"), u.pozycja);
            o.insert(QStringLiteral("column"), u.kolumna);
        } else {
            o.insert(QStringLiteral("page"), u.strona);
            o.insert(QStringLiteral("caption"), u.etykieta);
            o.insert(QStringLiteral("control"), u.pole);
        }
        o.insert(QStringLiteral("value"), u.wartosc);
        o.insert(QStringLiteral("message"), u.komunikat);
        a.append(o);
    }
    return a;
}

int cliSprawdz(const QString& katalog, const QStringList& args, QTextStream& out, QTextStream& err)
{
    QStringList a = args;
    const bool json = a.removeAll(QStringLiteral("--json")) > 0;
    if (a.size() > 1 || (a.size() == 1 && a[0].startsWith(QLatin1String("--")))) {
        err << "Użycie: velmira-cli [--home KATALOG] check [PLIK.dvx] [--json]\n";
        return 2;
    }
    return naDanychAnkiety(katalog, a.value(0), err, [&](Baza& baza, KontekstAplikacji& k) {
        const WynikSprawdzeniaAnkiety w = SprawdzAnkiete(baza, k);
        if (!w.ok) {
            err << "Nie można odczytać danych ankiety: " << w.blad << "\n";
            return 1;
        }
        out.setEncoding(QStringConverter::Utf8);
        if (json) {
            out << QString::fromUtf8(QJsonDocument(uwagiJson(w.uwagi)).toJson(QJsonDocument::Indented));
        } else if (w.uwagi.isEmpty()) {
            out << "Nie znaleziono błędów w ankiecie.\n";
        } else {
            for (const UwagaSprawdzenia& u : w.uwagi) out << u.linia() << "\n";
            out << "Liczba znalezionych błędów: " << w.uwagi.size() << "\n";
        }
        out.flush();
        return w.uwagi.isEmpty() ? 0 : 3;
    });
}

}  // namespace velmira
