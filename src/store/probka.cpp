/*
 * Fills an empty survey database with made-up but consistent data and serves the command that asks
 * for it. cliProbka checks the arguments, opens the database, lets ankietaMaDane refuse one that
 * already holds data, and then runs wypelnijProbke. That function first has a Generator make the
 * rows of each list kind, saving the stand-alone lists at once and holding back the grids that
 * belong to sections. It then saves the sections in loading order, with the grids put in. Cell
 * values come from word pools indexed by the row number and from one seeded random stream, so the
 * order in which kinds and cells are made affects the result.
 */
#include "store/probka.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <array>

#include "import/identyfikacja.h"
#include "lists/lista_czasopism.h"
#include "lists/pola_szczegolow.h"
#include "lists/rodzaje_wykazow.h"
#include "store/baza.h"
#include "store/baza_katalogu.h"
#include "store/katalogi.h"
#include "store/sekcje.h"
#include "store/zapis_sekcji.h"
#include "store/zapis_wykazu.h"

namespace velmira {

namespace {

// Fixed seed of the random stream: with the same journal list and the same scale, a second run
// draws the same journals and amounts. A change here, or an extra draw anywhere, shifts the draws
// that follow it.
constexpr quint32 ZIARNO = 20071231;
// The survey year. Years and dates below are counted from it, but polaSekcji, the PKD year and
// several number patterns spell 2007 out, so changing this constant alone would leave them behind.
constexpr int ROK = 2007;

// ---- word pools ------------------------------------------------------------------------

constexpr std::array NAZWISKA = {
    "Nowak",       "Wiśniewska", "Dąbrowski",  "Łęcka",      "Żółkiewski", "Ślązak",     "Kwiatkowska",
    "Gałązka",     "Jóźwiak",    "Szczęsny",   "Ćwikła",     "Maćkowiak",  "Zięba",      "Przybył",
    "Bończak",     "Wróbel",     "Kaczmarek",  "Pietrzyńska", "Sołtysiak", "Grzegółka",
};
constexpr std::array IMIONA = {
    "Józef",    "Łucja",  "Grażyna", "Bożena",  "Małgorzata", "Jędrzej",   "Mikołaj",  "Żaneta",
    "Zdzisław", "Agnieszka", "Krzysztof", "Wojciech", "Halina",  "Stanisław", "Ewa",      "Paweł",
};
constexpr std::array STANOWISKA = {
    "dyrektor", "zastępca dyrektora ds. naukowych", "zastępca dyrektora ds. ekonomicznych", "kierownik zakładu",
    "sekretarz naukowy", "główny księgowy", "kierownik pracowni", "pełnomocnik ds. jakości",
};
constexpr std::array TEMATY = {
    "Wpływ zanieczyszczeń",   "Analiza właściwości",   "Badanie odporności",    "Modelowanie przepływu",
    "Ocena jakości",          "Zastosowanie metod spektroskopowych do badania", "Przegląd źródeł",
    "Synteza i charakterystyka",
};
// These phrases are in the genitive because they follow the words of TEMATY in a title. The sizes
// of TEMATY, PRZEDMIOTY and MIEJSCA also set how many titles tytul can make before it needs part
// numbers.
constexpr std::array PRZEDMIOTY = {
    "metali ciężkich",   "gleb lessowych",        "wód gruntowych",    "stopów aluminium",
    "żywności ekologicznej", "łożysk ślizgowych", "źródeł energii odnawialnej", "sieci ciepłowniczych",
};
constexpr std::array MIEJSCA = {
    "w dorzeczu Wisły", "w warunkach laboratoryjnych", "na Górnym Śląsku", "w Polsce północnej",
    "w przemyśle spożywczym", "w latach 2000-2007",
};
constexpr std::array INSTYTUCJE = {
    "Politechnika Wrocławska",  "Uniwersytet Łódzki",         "Akademia Górniczo-Hutnicza w Krakowie",
    "Instytut Chemii Przemysłowej", "Zakłady Azotowe „Puławy” S.A.", "Przedsiębiorstwo Wodociągów i Kanalizacji w Łodzi",
    "Uniwersytet Przyrodniczy w Poznaniu", "Instytut Technologii Drewna", "Huta Łabędy S.A.",
    "Żywiec Zdrój S.A.",
};
constexpr std::array WYDAWCY = {
    "Wydawnictwo Naukowe PWN", "Wydawnictwa Naukowo-Techniczne", "Oficyna Wydawnicza Politechniki Wrocławskiej",
    "Wydawnictwo Uniwersytetu Łódzkiego", "Springer", "Elsevier Science", "Wydawnictwo SGGW",
};
// City names in the locative, as they are used only after "w" in the conference names.
constexpr std::array MIASTA = {"Warszawie", "Krakowie", "Gdańsku", "Łodzi", "Poznaniu", "Wrocławiu", "Toruniu",
                               "Zakopanem"};
constexpr std::array URZADZENIA = {
    "spektrometr mas z plazmą wzbudzaną indukcyjnie", "chromatograf gazowy ze spektrometrem mas",
    "mikroskop elektronowy skaningowy", "dyfraktometr rentgenowski", "analizator węgla organicznego",
    "komora klimatyczna z regulacją wilgotności",
};
constexpr std::array PRODUCENCI = {"Thermo Fisher Scientific", "Agilent Technologies", "Zakłady Aparatury Naukowej",
                                   "Shimadzu", "Bruker", "Labomed Łódź"};
constexpr std::array NAGRODY = {"Nagroda zespołowa I stopnia", "Nagroda indywidualna", "Złoty medal",
                                "Wyróżnienie honorowe", "Nagroda im. Wojciecha Świętosławskiego"};
constexpr std::array ZAGRANICZNE = {"Royal Society of Chemistry", "European Science Foundation",
                                    "Międzynarodowe Targi Wynalazków w Genewie", "American Chemical Society"};
constexpr std::array FORMY = {"umowa licencyjna", "sprzedaż praw majątkowych", "umowa o wdrożenie",
                              "aport do spółki"};
// Titles for publications whose journal is not drawn from the list; they also stand in when the
// list is empty.
constexpr std::array CZASOPISMA_SPOZA_LISTY = {
    "Zeszyty Naukowe Instytutu Badań Środowiska Wodnego", "Biuletyn Pracowni Gospodarki Ściekowej",
    "Prace Zakładu Łożysk Ślizgowych", "Komunikaty Stacji Doświadczalnej w Żółwinie",
};

template <std::size_t N>
QString z(const std::array<const char*, N>& pula, qint64 i)
{
    // The index wraps round the pool: 25 on the 20 surnames gives entry 5, "Ślązak". i must not be
    // negative, since a negative remainder would turn into a huge index.
    return QString::fromUtf8(pula[std::size_t(i % qint64(N))]);
}

// Two-digit day and month, the form that KontrolaDaty gives as its normalised text, so a checked
// date needs no rewriting.
QString data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// A research title distinct for every i: the 384 combinations of the three pools first,
// then the same with a part number.
QString tytul(int i)
{
    // 8 topics, 8 subjects and 6 places give 384. k is read like a number with mixed digits: k =
    // 100 gives topic 100 % 8 = 4, subject 12 % 8 = 4 and place 100 / 64 = 1, that is "Ocena
    // jakości żywności ekologicznej w warunkach laboratoryjnych".
    const int kombinacje = int(TEMATY.size() * PRZEDMIOTY.size() * MIEJSCA.size());
    const int k = i % kombinacje;
    QString t = z(TEMATY, k) + QLatin1Char(' ') + z(PRZEDMIOTY, k / int(TEMATY.size())) + QLatin1Char(' ') +
                z(MIEJSCA, k / int(TEMATY.size() * PRZEDMIOTY.size()));
    // i = 384 starts again at combination 0 with ", cz. 2", so it still differs from i = 0, which
    // has no part number.
    if (i >= kombinacje) t += QStringLiteral(", cz. %1").arg(i / kombinacje + 1);
    return t;
}

QString osoba(int i)
{
    // The extra i / 20 shifts the first name on each pass through the surnames: i = 0 is "Nowak
    // Józef" and i = 20 is "Nowak Jędrzej" (21 % 16 = 5). The pairs stay distinct for 320 rows,
    // then repeat.
    return z(NAZWISKA, i) + QLatin1Char(' ') + z(IMIONA, i / int(NAZWISKA.size()) + i);
}

QString autorzy(int i)
{
    // One to four authors, by i % 4. The step of 7 keeps the surnames of one row different, as 0,
    // 7, 14 and 21 stay distinct modulo 20. i = 3 gives "Łęcka B., Ćwikła M., Pietrzyńska A.,
    // Żółkiewski H.".
    QStringList a;
    for (int j = 0; j <= i % 4; ++j)
        a << z(NAZWISKA, i + 7 * j) + QLatin1Char(' ') + z(IMIONA, i + 3 * j).left(1) + QLatin1Char('.');
    return a.join(QStringLiteral(", "));
}

// Amount with two decimals as the field check writes it ("125000,50").
QString kwota(qint64 grosze) { return liczbaDwaMiejsca(double(grosze) / 100.0); }

// ---- list items -------------------------------------------------------------------------

struct Publikacje {
    QVector<Czasopismo> wgRodzaju[3];  // journals of the list by list kind
    QVector<Czasopismo> wszystkie;
};

// Makes the rows of one list kind after another and remembers what later kinds need. It keeps
// references to the database, the journals and the identification, so all three must outlive it.
// One instance has to serve a whole run: the conference names, the used scopes and the random
// stream carry over between calls of wykaz.
class Generator {
public:
    Generator(const Baza& baza, const Publikacje& pub, const IdentyfikacjaCzasopism& ident)
        : m_baza(baza), m_pub(pub), m_ident(ident)
    {
    }

    // The rows of a kind: titles, then n items.
    Wykaz wykaz(int rodzaj, int n);
    // Running totals over all kinds whose rows count as publications, read by wypelnijProbke once
    // every list is made.
    int publikacje = 0;
    int zidentyfikowane = 0;

private:
    // `wiersz` holds the cells already made to the left in the same row, for a cell that depends
    // on an earlier one. `i` is the row number from 0 and restarts with each kind.
    QString komorka(int rodzaj, const QString& edytor, int i, const QStringList& wiersz);
    QString czasopismo(int rodzaj);
    QStringList zakres(int limit);

    const Baza& m_baza;
    const Publikacje& m_pub;
    const IdentyfikacjaCzasopism& m_ident;
    QRandomGenerator m_los{ZIARNO};
    QStringList m_konferencje;            // names of kind 21, for the choice of kind 22
    QHash<int, int> m_wybraneZakresy;     // field of science -> scopes used
    // Turn counter over the fields of science. It is not reset between rows, so successive rows
    // move on to the next field.
    int m_dziedzina = 0;
};

QString Generator::czasopismo(int rodzaj)
{
    // About one publication in ten gets a journal from outside the list, so the sample also has
    // titles that were not taken from it.
    if (m_los.bounded(10) == 0) return z(CZASOPISMA_SPOZA_LISTY, m_los.bounded(int(CZASOPISMA_SPOZA_LISTY.size())));
    // 8.1.a: journals of list A; the others: list B, or the whole list when a kind is missing.
    const QVector<Czasopismo>& pula = rodzaj == 3 ? m_pub.wgRodzaju[0] : m_pub.wgRodzaju[1];
    // Falls back in two steps: an empty kind gives way to all journals, and an empty list to a
    // fixed title. This also keeps bounded and the index below from meeting an empty vector.
    const QVector<Czasopismo>& zrodlo = pula.isEmpty() ? m_pub.wszystkie : pula;
    if (zrodlo.isEmpty()) return z(CZASOPISMA_SPOZA_LISTY, 0);
    return zrodlo[int(m_los.bounded(int(zrodlo.size())))].czasopismo;
}

// Degree rights: a field of science and a set of its disciplines, a different set each time.
QStringList Generator::zakres(int limit)
{
    // The sets of a field are counted off as bit masks 1, 2, 3 and so on, where bit b stands for
    // discipline b: mask 5 (binary 101) takes the first and the third. Mask 0, the empty set, is
    // skipped because counting starts at 1.
    const QStringList dziedziny = nazwyDziedzin();
    for (;;) {
        const int d = m_dziedzina++ % int(dziedziny.size());
        const QStringList dyscypliny = dyscyplinyDziedziny(dziedziny[d]);
        if (dyscypliny.isEmpty() || dyscypliny.size() > 20) continue;
        const int uzyte = m_wybraneZakresy.value(d);
        const qint64 maska = uzyte + 1;
        // All sets of this field are used up, so the next field gets its turn. With 3 disciplines
        // the masks run from 1 to 7, and 8 stops here.
        if (maska >= (qint64(1) << dyscypliny.size())) continue;
        // The set is marked as used before its length is checked. A set that turns out too long is
        // thus not tried again when the turn comes back to this field.
        m_wybraneZakresy[d] = uzyte + 1;
        QStringList wybrane;
        for (int b = 0; b < dyscypliny.size(); ++b)
            if (maska & (qint64(1) << b)) wybrane << dyscypliny[b];
        const QString t = zakresZZaznaczonych(wybrane);
        if (limit > 0 && t.size() > limit) continue;  // a set the column cannot hold
        return {dziedziny[d], t};
    }
}

QString Generator::komorka(int rodzaj, const QString& e, int i, const QStringList& wiersz)
{
    // Null for an editor without a description; such a cell goes straight to the rules by name
    // further down.
    const PoleSzczegolow* pole = poleSzczegolow(e);
    // Fields with a check: values the check accepts and leaves as they are.
    if (pole) {
        switch (pole->sprawdzenie) {
        case Sprawdzenie::Data: {
            // Start dates fall in the four years before the survey year: i = 5 gives 06/06/2005.
            // Days stop at 28, so the date exists in every month, February included.
            if (e == QLatin1String("e133") || e == QLatin1String("e145"))  // start of a project or contract
                return data(QDate(ROK - 1 - i % 4, 1 + i % 12, 1 + i % 28));
            // Dates within the survey year. The factors 7 and 11 share no divisor with 12 and 28,
            // so twelve rows in a run fall in twelve different months: i = 5 gives 28/12/2007.
            return data(QDate(ROK, 1 + (i * 7) % 12, 1 + (i * 11) % 28));
        }
        case Sprawdzenie::Kwota:
            if (e == QLatin1String("m15_19_4")) {  // licence fees in each of the three ranges
                // Amounts are in grosze and the upper bound of a draw is exclusive, so the rows
                // take turns at 50000,00 to 449999,99, 500000,00 to 999999,99 and 1000001,00 to
                // 3000000,99.
                static constexpr std::array<qint64, 3> OD = {5000000, 50000000, 100000100};
                static constexpr std::array<qint64, 3> ZAKRES = {40000000, 50000000, 200000000};
                return kwota(OD[i % 3] + m_los.bounded(ZAKRES[i % 3]));
            }
            // From 10000,00 to 909999,99.
            return kwota(1000000 + qint64(m_los.bounded(90000000)));
        case Sprawdzenie::Kwota500000:
            // From 500000,00 to 1999999,99; a lower first number would let smaller amounts in.
            return kwota(50000000 + qint64(m_los.bounded(150000000)));
        case Sprawdzenie::Kwota10000:
            // From 10000,00 to 409999,99.
            return kwota(1000000 + qint64(m_los.bounded(40000000)));
        case Sprawdzenie::Rok1930:
            // Years from 1975 to 2007. The divisor 33 keeps the last one from passing the survey
            // year, as 13 does for the years from 1995 below.
            return QString::number(1975 + i % 33);
        case Sprawdzenie::Rok1950:
            return QString::number(1995 + i % 13);
        case Sprawdzenie::Calkowita:
            if (e == QLatin1String("e85_4")) return QString::number(ROK - i % 3);
            if (e == QLatin1String("Edit12")) return QString::number(100 * (1 + i % 20));
            return QString::number(1 + i % 40);
        case Sprawdzenie::Brak:
            // Only a field without a check gets here, since the other cases return. It may still
            // be a choice list, handled next, or be filled by its name.
            break;
        }
        if (pole->rodzaj == EdytorPola::Wybor || pole->rodzaj == EdytorPola::WyborEdytowalny) {
            // The rows share out the conference names collected when kind 21 was made. If kind 22
            // were made first, this cell would stay empty.
            if (e == QLatin1String("c201"))
                return m_konferencje.isEmpty() ? QString() : m_konferencje[i % m_konferencje.size()];
            if (e == QLatin1String("c193")) {
                // The first cell of the row decides: "krajowa" takes a name from the choice list,
                // anything else a foreign body. A choice list of one entry or none also ends with
                // the foreign pool.
                if (wiersz.value(0) == QLatin1String("krajowa")) {
                    const QStringList p = pozycjeWyboru(e, rodzaj);
                    if (p.size() > 1) return p[1 + i % (p.size() - 1)];
                }
                return z(ZAGRANICZNE, i);
            }
            QStringList p = pozycjeWyboru(e, rodzaj);
            if (e == QLatin1String("ComboBox1")) p.removeAll(QStringLiteral("inne"));  // no other source to describe
            // Entry 0 is passed over: with 4 entries the rows take 1, 2, 3, 1 and so on. A list of
            // one entry leaves the cell empty, and the size test also prevents a division by zero.
            if (p.size() > 1) return p[1 + i % (p.size() - 1)];
            return {};
        }
    }
    // Journal publications: the journal, its identification and points come from the list.
    if (e == QLatin1String("e181")) return czasopismo(rodzaj);
    if (e == QLatin1String("e185") || e == QLatin1String("e187")) return {};  // filled by identification
    if (e == QLatin1String("e25")) return QString::fromLatin1(rodzajWykazu(rodzaj)->punktyGrupy);
    if (e == QLatin1String("memo5")) return {};  // shown only for "inne" source
    if (e == QLatin1String("e15_20_2")) return data(QDate(ROK, 1 + i % 12, 1 + (i * 3) % 28));

    // Built once, on the first call, and shared by all later ones. The names are matched with
    // letter case, so "Memo1" and "memo2" must stay as written. A name listed in two groups would
    // keep the later group.
    static const QHash<QString, int> KATEGORIA = [] {
        QHash<QString, int> h;
        auto dodaj = [&](int k, const char* pola) {
            for (const QString& p : QString::fromLatin1(pola).split(QLatin1Char(' '))) h.insert(p, k);
        };
        dodaj(1, "e01 edit15 e135 e823_1 e85_1");                                   // one person
        dodaj(2, "e23 e183 m164 m15_9_4 m15_12_4 m15_20_4");                       // authors
        // Each name is separated by exactly one space. The space at the end of the first piece
        // matters: without it "m15_20_1" and "m15_19_1" would join into one unknown name.
        dodaj(3, "e22 e29 e182 e132 e142 m163 m15_9_3 m15_12_3 e171 m15_15_1 m15_17_1 m15_18_1 m15_20_1 "
                 "m15_19_1 e823_2 e85_2 edit13 e201 e122 e81");                      // titles
        dodaj(4, "edit16 e144 m165 m15_9_5 m15_15_2 m15_15_5 m15_17_4 m15_18_3 m15_19_3 e175 edit1 edit6 edit22");
        dodaj(5, "e21 e85_3");                                                      // publishers
        dodaj(6, "e111 e121");                                                      // conferences
        dodaj(7, "m92 m102 m174 m179 memo2 memo3 Memo1 memo7 m15_20_3 m15_6_1 m93 m103");  // descriptions
        return h;
    }();
    // A name in no group gives 0 and passes on to the single rules below.
    switch (KATEGORIA.value(e, 0)) {
    case 1: return osoba(i);
    case 2: return autorzy(i);
    case 3: return tytul(i);
    case 4: return z(INSTYTUCJE, i);
    case 5: return z(WYDAWCY, i);
    case 6:
        // The leading number keeps the names distinct although subjects and cities repeat; kind 22
        // picks from these names. i = 0 gives "1 Konferencja „Metali ciężkich” w Warszawie".
        return QStringLiteral("%1 Konferencja „%2” w %3")
            .arg(i + 1)
            .arg(z(PRZEDMIOTY, i).left(1).toUpper() + z(PRZEDMIOTY, i).mid(1))
            .arg(z(MIASTA, i));
    case 7:
        return QStringLiteral("Prace nad tematem: %1. Współpraca: %2; wyniki przedstawiono na seminarium "
                              "zakładu i w sprawozdaniu rocznym.")
            .arg(tytul(i), z(INSTYTUCJE, i + 3));
    default: break;
    }
    if (e == QLatin1String("e02")) return z(STANOWISKA, i);
    // Both number groups keep two digits, 40 to 99 and 10 to 99.
    if (e == QLatin1String("e03")) return QStringLiteral("22 621 %1 %2").arg(40 + i % 60).arg(10 + i % 90);
    if (e == QLatin1String("e04"))
        return QStringLiteral("pracownik%1@ibsw.waw.pl").arg(i + 1);
    if (e == QLatin1String("e82")) return QStringLiteral("FP6-%1").arg(500000 + i * 37);
    if (e == QLatin1String("e83")) return QStringLiteral("%1/6.PR UE/2006/7").arg(100 + i);
    if (e == QLatin1String("e91")) return QStringLiteral("Sieć Naukowa „%1” nr %2").arg(z(PRZEDMIOTY, i)).arg(i + 1);
    if (e == QLatin1String("e101")) return QStringLiteral("Konsorcjum „%1” nr %2").arg(z(PRZEDMIOTY, i)).arg(i + 1);
    if (e == QLatin1String("e131")) return QStringLiteral("N N305 %1 33").arg(1000 + i, 4, 10, QLatin1Char('0'));
    if (e == QLatin1String("e141")) return QStringLiteral("U/%1/2007").arg(i + 1);
    if (e == QLatin1String("e161")) return QStringLiteral("P.%1").arg(380000 + i);
    if (e == QLatin1String("e15_9_1")) return QStringLiteral("W.%1").arg(115000 + i);
    if (e == QLatin1String("e15_15_3")) return QStringLiteral("CERT/%1/2007").arg(i + 1);
    if (e == QLatin1String("e15_17_2")) return QStringLiteral("PZ-%1/2007").arg(i + 1);
    // The remainders hold both halves to four digits, 1230 to 9229 and 1000 to 9999, at any scale.
    if (e == QLatin1String("e823_3")) return QStringLiteral("%1-%2").arg(1230 + i % 8000, 4, 10, QLatin1Char('0')).arg(1000 + i % 9000);
    // Both page numbers use the same remainder, so the last page is always 11 after the first: i =
    // 5 gives "2007, 15(6), 6-17".
    if (e == QLatin1String("e184") || e == QLatin1String("e24"))
        return QStringLiteral("%1, %2(%3), %4-%5").arg(ROK).arg(10 + i % 50).arg(1 + i % 12).arg(1 + i % 300).arg(12 + i % 300);
    if (e == QLatin1String("Edit14")) return i % 3 ? QStringLiteral("polski") : QStringLiteral("angielski");
    if (e == QLatin1String("e172")) return QStringLiteral("%1; %2").arg(z(PRZEDMIOTY, i), z(PRZEDMIOTY, i + 3));
    if (e == QLatin1String("e176")) return z(FORMY, i);
    // The amount rises by 2500,00 a row, from 10000,00 to 107500,00, and then starts over.
    if (e == QLatin1String("e177")) return QStringLiteral("wycena rzeczoznawcy: %1 zł").arg(kwota(1000000 + 250000 * (i % 40)));
    // The number first: the column holds 100 characters, and a list may not hold two equal items.
    if (e == QLatin1String("e192"))
        return QStringLiteral("%1 nr %2 za cykl prac: %3").arg(z(NAGRODY, i)).arg(i + 1).arg(tytul(i));
    if (e == QLatin1String("edit23")) return z(URZADZENIA, i);
    if (e == QLatin1String("edit20")) return z(PRODUCENCI, i);
    if (e == QLatin1String("edit25")) return QStringLiteral("model %1-%2").arg(QChar(u'A' + i % 26)).arg(100 + i);
    if (e == QLatin1String("e173") || e == QLatin1String("e178")) return kwota(1000000 + m_los.bounded(50000000));
    // Any editor name not dealt with above gets a title, so a new column is filled without a rule
    // of its own, though perhaps with unfitting text.
    return tytul(i);
}

Wykaz Generator::wykaz(int rodzaj, int n)
{
    const OpisRodzajuWykazu* r = rodzajWykazu(rodzaj);
    // Editor names in column order; position c here, in `limity` and in the row must mean the same
    // column.
    const QStringList edytory = mapowaniePol(rodzaj);
    // The longest text of each column in the database, with 0 for no limit, also used where a
    // column has no database field.
    QVector<int> limity;
    for (const KolumnaWykazu& k : r->kolumny)
        limity << (k.pole ? Baza::limitKolumny(m_baza.ankieta(), QString::fromLatin1(r->tabela), QString::fromLatin1(k.pole))
                          : 0);
    Wykaz w{r->tytuly()};
    for (int i = 0; i < n; ++i) {
        QStringList wiersz;
        if (r->liczZakres) {
            // Both cells are made together, as the set depends on the field. Only the second is
            // held to its limit, and by choosing another set, not by cutting the text.
            wiersz = zakres(limity.value(1));
        } else {
            for (int c = 0; c < r->liczbaKolumn(); ++c) {
                QString t = komorka(rodzaj, edytory.value(c), i, wiersz);
                // Trimming after the cut removes a space left at the end: "Badanie odporności" cut
                // to 8 characters becomes "Badanie", not "Badanie " with a blank.
                if (limity[c] > 0 && t.size() > limity[c]) t = t.left(limity[c]).trimmed();
                wiersz << t;
            }
        }
        if (r->nastepstwo == Nastepstwo::SumaPublikacji) {
            ++publikacje;
            // Identification may fill cells of the row, so it has to run before the row is copied
            // into the list, and after all cells, the journal among them, are there.
            if (m_ident.identyfikuj(wiersz)) ++zidentyfikowane;
        }
        w << wiersz;
    }
    if (rodzaj == 21)
        for (qsizetype i = 1; i < w.size(); ++i) m_konferencje << w[i].value(0);
    return w;
}

// ---- sections ----------------------------------------------------------------------------

QHash<QString, QString> polaSekcji(int id)
{
    // The literals hold Polish letters in UTF-8, so they go through fromUtf8; fromLatin1 would
    // garble them.
    auto s = [](const char* t) { return QString::fromUtf8(t); };
    switch (id) {
    case 100: return {{s("c000"), s("2007")}};
    case 101:
        return {{s("e001"), s("Instytut Badań Środowiska Wodnego im. prof. Józefa Ślęzaka")},
                {s("e002"), s("IBŚW")},
                {s("e003"), s("000326525")},
                {s("e004"), s("15/05/1952")},
                {s("c005"), s("placówka naukowa Polskiej Akademii Nauk")},
                {s("c006"), s("2")},
                {s("e007"), s("Polska Akademia Nauk")},
                {s("e008"), s("000844311")},
                {s("e009"), s("Prezes Polskiej Akademii Nauk")}};
    case 102:
        return {{s("e011"), s("02-822")},       {s("e012"), s("Warszawa")},
                {s("c013"), s("mazowieckie")},  {s("e014"), s("ul. Źródlana")},
                {s("e015"), s("12/14")},        {s("e016"), s("22 621 45 80")},
                {s("e017"), s("22 621 45 81")}, {s("e018"), s("sekretariat@ibsw.waw.pl")}};
    // Equals the sum of the first staff column in sekcja3: 9 + 17 + 48 + 63 + 50 = 187. Change the
    // two together.
    case 4: return {{s("me41"), s("187")}};
    case 5:
        return {{s("me51"), s("12,50")},   {s("me52"), s("3,75")},  {s("me53"), s("0,80")},
                {s("me54"), s("8420,00")}, {s("me55"), s("640,50")}, {s("me56"), s("310,00")}};
    case 6: return {{s("me61"), s("45210")}, {s("me62"), s("12890")}, {s("me63"), s("64")}, {s("me64"), s("38")}};
    case 7:
        return {{s("me711"), s("2")},  {s("me712"), s("1")}, {s("me721"), s("5")},
                {s("me722"), s("2")},  {s("me731"), s("14")}, {s("me732"), s("6")}};
    case 8:
        return {{s("me86_1"), s("1342")},
                {s("e86_2"), s("Baza Web of Science, stan na 31/12/2007; zestawienie biblioteki Instytutu.")}};
    case 20: return {{s("me2001"), s("18500000,00")}, {s("me2002"), s("6400000,00")}, {s("me2003"), s("3900000,00")}};
    case 25:
        return {{s("me221"), s("2")},
                {s("m222"), s("System zarządzania jakością zgodny z normą PN-EN ISO 9001:2001; akredytacja "
                              "laboratoriów według PN-EN ISO/IEC 17025:2005.")}};
    case 23:
        return {{s("m231"), s("Opracowanie i wdrożenie w trzech oczyszczalniach ścieków metody usuwania związków "
                              "azotu i fosforu, która obniżyła zużycie energii o 18% (patent P.381234, "
                              "wdrożenie w Łodzi, Żyrardowie i Skierniewicach).")}};
    case 24:
        return {{s("e241"), s("Wiśniewska")},   {s("e242"), s("Małgorzata")},
                {s("e243"), s("22 621 45 87")}, {s("e244"), s("22 621 45 81")},
                {s("e245"), s("m.wisniewska@ibsw.waw.pl")}};
    case 26:
        return {{s("m251"), s("Instytut prowadzi studia doktoranckie (42 uczestników) oraz współpracuje z "
                              "samorządami województw łódzkiego i świętokrzyskiego w zakresie gospodarki wodnej.")}};
    // Sections filled another way, by a grid or by choices from a catalogue, have no fields here.
    default: return {};
    }
}

// Section 3: five rows of staff, the totals by the column check the window runs.
QHash<QString, QString> sekcja3()
{
    QHash<QString, QString> p;
    // In every row the second number is no larger than the first, and the same holds for the pairs
    // in ETAT. Both tables have five rows, so WIERSZE_SEKCJI3 must not exceed 5.
    static constexpr int N[5][2] = {{9, 2}, {17, 6}, {48, 21}, {63, 35}, {50, 31}};
    static constexpr double ETAT[5][2] = {{8.5, 7.25}, {16.0, 15.5}, {45.75, 44.0}, {58.5, 52.25}, {46.0, 20.5}};
    for (int w = 1; w <= WIERSZE_SEKCJI3; ++w) {
        p[poleSekcji3(w, 1)] = QString::number(N[w - 1][0]);
        p[poleSekcji3(w, 2)] = QString::number(N[w - 1][1]);
        p[poleSekcji3(w, 3)] = liczbaDwaMiejsca(ETAT[w - 1][0]);
        p[poleSekcji3(w, 4)] = liczbaDwaMiejsca(ETAT[w - 1][1]);
    }
    // Runs after all rows are in, because each call works on a whole column and writes its total
    // back into `p`.
    for (int k = 1; k <= KOLUMNY_SEKCJI3; ++k) KontrolaKolumnySekcji3(p, k);
    return p;
}

// Sections 17 and 18: parts first, every total the exact sum of its parts.
QHash<QString, QString> sumy(int id)
{
    // Whole numbers keep the sums exact; they become text only at the end.
    QHash<QString, qint64> g;  // in grosze
    // Adds the parts already in `g` and stores the total. `nadwyzka` is an amount in the total
    // that has no field of its own. A part not yet stored counts as 0, so subtotals must be
    // computed before the totals that use them.
    auto suma = [&](const char* wynik, std::initializer_list<const char*> czesci, qint64 nadwyzka = 0) {
        qint64 s = nadwyzka;
        for (const char* c : czesci) s += g.value(QLatin1String(c));
        g[QLatin1String(wynik)] = s;
    };
    if (id == 18) {
        g[QStringLiteral("me1803")] = 125000000;
        g[QStringLiteral("me1804")] = 83000050;
        g[QStringLiteral("me1805")] = 41500025;
        g[QStringLiteral("me1807")] = 95000000;
        g[QStringLiteral("me1808")] = 30000000;
        g[QStringLiteral("me1811")] = 40000000;
        g[QStringLiteral("me1812")] = 15000000;
        g[QStringLiteral("me1809")] = 70000000;
        // 1250000,00 + 830000,50 + 415000,25 = 2495000,75. With me1806 at 1250000,00, me1801 comes
        // to 3745000,75, which is why it follows both.
        suma("me1802", {"me1803", "me1804", "me1805"});
        suma("me1806", {"me1807", "me1808"});
        suma("me1801", {"me1802", "me1806"});
        suma("me1810", {"me1811", "me1812"});
        suma("me1813", {"me1809", "me1810"});
    } else {
        g[QStringLiteral("me1903")] = 210000000;
        g[QStringLiteral("me1904")] = 64000000;
        g[QStringLiteral("me1905")] = 18000000;
        g[QStringLiteral("me1906")] = 9500000;
        g[QStringLiteral("me1907")] = 42000000;
        g[QStringLiteral("me1909")] = 6000000;
        g[QStringLiteral("me1911")] = 8500000;
        g[QStringLiteral("me1913")] = 13000000;
        suma("me1902", {"me1903", "me1904", "me1905", "me1906"});
        // 60000,00 of the foreign part and 250000,00 besides make 310000,00, so the total is
        // larger than its one listed part.
        suma("me1908", {"me1909"}, 25000000);  // domestic revenue besides the foreign part
        suma("me1901", {"me1902", "me1907", "me1908"});
        suma("me1910", {"me1911"}, 43500000);
        suma("me1912", {"me1913"}, 14500000);
    }
    QHash<QString, QString> p;
    for (auto it = g.cbegin(); it != g.cend(); ++it) p[it.key()] = kwota(it.value());
    return p;
}

QStringList wybraneWpisy(const QVector<klas_pkd>& katalog, int ile, int krok)
{
    // Takes every krok-th entry from position 7, wrapping at the end: a step of 11 gives 7, 18, 29
    // and 40 in a catalogue that is long enough. Wrapping can hit an entry twice, so after
    // removing duplicates there may be fewer than `ile`. An empty catalogue gives an empty list.
    QStringList w;
    for (int i = 0; i < ile && !katalog.isEmpty(); ++i) w << wpisKatalogu(katalog[(7 + i * krok) % katalog.size()]);
    w.removeDuplicates();
    return w;
}

// Names a section in an error message; the subpage title is added only where there is one.
QString opisSekcji(const SekcjaOpis& s)
{
    QString t = QStringLiteral("sekcja %1").arg(s.numer);
    if (s.tytulPodstrony) t += QStringLiteral(" „%1”").arg(QString::fromUtf8(s.tytulPodstrony));
    return t;
}

}  // namespace

// Stops at the first failure with the reason in `blad`. Whatever was saved before that stays
// saved, as nothing is undone here. `ok` becomes true only after the last section.
WynikProbki wypelnijProbke(Baza& baza, KontekstAplikacji& k, int skala)
{
    WynikProbki wynik;
    ListaCzasopism lista;
    if (!lista.wczytaj(baza.lista(), &wynik.blad)) return wynik;
    Publikacje pub;
    for (int i = 0; i < lista.liczba(); ++i) {
        const Czasopismo& c = lista.pozycja(i);
        pub.wszystkie << c;
        // The range test guards the array of three; a journal of another kind remains available
        // through `wszystkie`.
        if (c.rodzaj >= 0 && c.rodzaj <= 2) pub.wgRodzaju[c.rodzaj] << c;
    }
    const IdentyfikacjaCzasopism ident(lista);
    Generator gen(baza, pub, ident);

    // Lists first (kinds 21 before 22: the papers name the conferences), the section grids
    // with their sections.
    QHash<int, Wykaz> siatki;
    for (const OpisRodzajuWykazu& r : rodzajeWykazu()) {
        Wykaz w = gen.wykaz(r.rodzaj, skala);
        // A grid is stored by the save of its section, so it waits here under that save's id and
        // is not written as a list of its own.
        if (r.wSekcji()) {
            siatki.insert(r.identyfikatorZapisu, w);
            continue;
        }
        const WynikZapisuWykazu z = ZapiszWykaz(baza, r.rodzaj, w, &k);
        if (!z.ok) {
            wynik.blad = QStringLiteral("Wykaz %1: %2").arg(r.rodzaj).arg(z.blad);
            return wynik;
        }
        // Counts the stand-alone lists; the grids are added to the same total when their sections
        // are prepared.
        ++wynik.wykazy;
    }

    for (const int id : kolejnoscWczytywania()) {
        const SekcjaOpis* s = sekcja(id);
        DaneSekcji d;
        // Section 3 and the two finance sections have computed totals, so they do not come from
        // the fixed texts.
        d.pola = id == 3 ? sekcja3() : (id == 18 || id == 19) ? sumy(id) : polaSekcji(id);
        if (s->rodzaj == RodzajSekcji::Siatka) {
            Wykaz w = siatki.value(id);
            // The grid's own headings replace the title row made by the generator. This needs a
            // row 0, so every grid section must have a list kind whose identyfikatorZapisu is this
            // id.
            w[0] = naglowkiSiatki(*s->siatka);
            d.siatki.insert(QString::fromLatin1(s->siatka->nazwa), w);
            ++wynik.wykazy;
        } else if (id == 103) {
            d.wybory.insert(QLatin1String(WYBOR_DYSCYPLIN), wybraneWpisy(katalog_dyscyplin(), 4, 11));
        } else if (id == 104) {
            // The year and the catalogue the entries are taken from must agree.
            d.pkd_rok = 2007;
            d.wybory.insert(QLatin1String(WYBOR_PKD), wybraneWpisy(katalogPKD(2007), 5, 97));
        }
        // Texts are kept within their columns by the values above and the list generator; a
        // longer one would be a fault of the sample, stored whole and seen by the checks.
        const WynikZapisu z = ZapiszSekcje(baza, id, d, k);
        if (!z.zapisano) {
            wynik.blad = opisSekcji(*s) + QStringLiteral(": ") + z.blad;
            return wynik;
        }
        ++wynik.sekcje;
    }
    wynik.publikacje = gen.publikacje;
    wynik.zidentyfikowane = gen.zidentyfikowane;
    wynik.ok = true;
    return wynik;
}

// Decides whether the sample may be written, and leans to "has data": a failed read counts as
// data, so nothing is overwritten on a doubt. It looks at section fields, choices and grids first,
// then at the stand-alone lists.
bool ankietaMaDane(Baza& baza, KontekstAplikacji& k)
{
    DaneSekcji d;
    if (!WczytajWszystkieDane(baza, &d, k)) return true;  // unreadable: treat as not empty
    for (const SekcjaOpis& s : sekcje())
        for (const PoleSekcji& p : s.pola) {
            // Entries without an editor or without a column hold nothing the user stored.
            if (!p.pole || !p.kolumna) continue;
            const QString nazwa = QString::fromLatin1(p.pole);
            // Only edit, memo and number fields are judged below; a value in another kind of
            // editor does not make the survey count as filled. A number field whose text cannot be
            // read as a number falls back to 1 and so counts as data.
            const QString t = przytnij(d.pole(nazwa));
            if ((p.edytor == Edytor::Edit || p.edytor == Edytor::Memo) && !t.isEmpty()) return true;
            // Numbers show 0 when nothing is stored; any other number was typed in.
            if (p.edytor == Edytor::MaskEdit && !t.isEmpty() && liczbaZTekstu(t).value_or(1) != 0) return true;
        }
    for (const QStringList& w : std::as_const(d.wybory))
        if (!w.isEmpty()) return true;
    for (const QVector<QStringList>& siatka : std::as_const(d.siatki))
        if (!wykazPusty(siatka)) return true;
    for (const OpisRodzajuWykazu& r : rodzajeWykazu()) {
        // These rows were already looked at among the grids of the sections.
        if (r.wSekcji()) continue;
        const WynikWczytaniaWykazu w = WczytajWykaz(baza, r.rodzaj);
        if (!w.ok || !wykazPusty(w.wykaz)) return true;
    }
    return false;
}

// Returns 0 on success, 2 for wrong arguments and 1 when the database cannot be opened, already
// holds data or refuses a save.
int cliProbka(const QString& katalog, const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString uzycie = QStringLiteral("Użycie: velmira-cli [--home KATALOG] sample [--scale N]\n");
    int skala = SKALA_PROBKI;
    if (!args.isEmpty()) {
        // Either no arguments or exactly the pair "--scale N"; a lone "--scale" gets the usage
        // text.
        if (args.size() != 2 || args[0] != QLatin1String("--scale")) {
            err << uzycie;
            return 2;
        }
        bool ok = false;
        skala = args[1].toInt(&ok);
        // "abc" and "1.5" fail the conversion, 0 and negative numbers the lower bound. The scale
        // is the number of items in each list, so it must be settled before anything is opened or
        // written.
        if (!ok || skala < 1 || skala > NAJWIEKSZA_SKALA_PROBKI) {
            err << "Skala musi być liczbą całkowitą od 1 do " << NAJWIEKSZA_SKALA_PROBKI << " (podano: \"" << args[1]
                << "\").\n"
                << uzycie;
            return 2;
        }
    }
    KontekstAplikacji k;
    Baza baza;
    if (!otworzBazeKatalogu(katalog, k, baza, true, err)) return 1;
    // Has to come before the filling, since wypelnijProbke itself does not look at what the survey
    // already holds.
    if (ankietaMaDane(baza, k)) {
        err << "Baza ankiety " << k.sciezka_bazy
            << " zawiera już dane jednostki; dane przykładowe wpisuje się tylko do pustej ankiety "
               "(osobny katalog programu: --home KATALOG).\n";
        return 1;
    }
    const WynikProbki w = wypelnijProbke(baza, k, skala);
    if (!w.ok) {
        err << "Nie udało się wpisać danych przykładowych: " << w.blad << "\n";
        return 1;
    }
    out << "Wpisano dane przykładowe do " << k.sciezka_bazy << ": sekcje " << w.sekcje << ", wykazy " << w.wykazy
        << " po " << skala << " pozycji, czasopisma znalezione na liście dla " << w.zidentyfikowane << " z "
        << w.publikacje << " publikacji.\n";
    return 0;
}

}  // namespace velmira
