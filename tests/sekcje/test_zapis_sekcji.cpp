// Saving and loading every section on a real survey database: values -> ZapiszSekcje ->
// stored columns -> WczytajSekcje -> shown values.
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include "liczby_tekstem.h"
#include "store/baza.h"
#include "store/dlugie_teksty.h"
#include "store/katalogi.h"
#include "store/sekcje.h"
#include "store/zapis_sekcji.h"
#include "testhome.h"

using namespace velmira;

namespace {

// What one value rule pair does to a typed text: stored value and shown text.
struct Przyklad {
    // Forms the search key together with odczyt. A pair may stand in the table once, as przyklad
    // returns the first match.
    RegulaZapisu zapis;
    // Part of the key because the same save rule is shown in different ways: LiczbaTekst gives
    // "12,50", "7" or "15" depending on it.
    RegulaOdczytu odczyt;
    // Text as a user would type it, with stray spaces, tabs or leading zeros where the rule has to
    // deal with them.
    QString wpis;
    // The type counts as well as the value, since rowne picks its way of comparing from it: 12.5
    // is compared as a double, 7 as an integer, the rest as text.
    QVariant zapisane;
    // Text expected after loading, which need not equal the typed one: " 12,5 " comes back as
    // "12,50" and "007 " as "7".
    QString pokazane;
};

// Holds one example for each pair of rules met by the walk over the sections. A field or grid
// column with a pair that is not listed fails that walk, so a new combination in the section
// tables needs a row here.
const QVector<Przyklad>& przyklady()
{
    using Z = RegulaZapisu;
    using O = RegulaOdczytu;
    // Static because przyklad hands out pointers into it. The rows show which rules trim: Waski
    // drops spaces and tabs at both ends, while Szeroki and WaskiNieprzyciety keep them, the
    // latter with its line break too.
    static const QVector<Przyklad> p = {
        {Z::Szeroki, O::Szeroki, "  Zażółć gęślą jaźń €  ", "  Zażółć gęślą jaźń €  ", "  Zażółć gęślą jaźń €  "},
        {Z::Waski, O::Waski, "  Łódź, ul. Ćmy 5\t", "Łódź, ul. Ćmy 5", "Łódź, ul. Ćmy 5"},
        {Z::Waski, O::Szeroki, " \tŚwiętokrzyska 12  ", "Świętokrzyska 12", "Świętokrzyska 12"},
        {Z::Waski, O::Zwykly, "  środki własne ", "środki własne", "środki własne"},
        {Z::WaskiNieprzyciety, O::Szeroki, " opis\r\nsystemu ", " opis\r\nsystemu ", " opis\r\nsystemu "},
        {Z::LiczbaTekst, O::DwaMiejsca, " 12,5 ", 12.5, "12,50"},
        {Z::LiczbaTekst, O::Calkowita, "007 ", 7, "7"},
        {Z::LiczbaTekst, O::Zwykly, "15", 15, "15"},
        {Z::LiczbaCalkowita, O::Calkowita, "12 ", 12, "12"},
        {Z::CalkowitaLubZero, O::Calkowita, "  3", 3, "3"},
    };
    return p;
}

// Gives null when no example fits; callers check that before they use the result.
const Przyklad* przyklad(RegulaZapisu z, RegulaOdczytu o)
{
    for (const Przyklad& p : przyklady())
        if (p.zapis == z && p.odczyt == o) return &p;
    return nullptr;
}

// The arguments are not interchangeable: a is what the database returned and b what is expected,
// and the type of b decides how they are compared.
bool rowne(const QVariant& a, const QVariant& b)
{
    // Null equals only null, so an empty text stored where NULL is expected counts as a
    // difference.
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    if (b.typeId() == QMetaType::Double) return qFuzzyCompare(a.toDouble(), b.toDouble());
    // A number stored as text is refused even if its digits agree: the text "7" is not the integer
    // 7. LongLong is covered because SQLite integers arrive in that type.
    if (b.typeId() == QMetaType::Int || b.typeId() == QMetaType::LongLong)
        return a.typeId() != QMetaType::QString && a.toLongLong() == b.toLongLong();
    return a.typeId() == QMetaType::QString && a.toString() == b.toString();
}

// Puts the type next to the value, as in double(12.5), so that a failure caused by the type alone
// can be read from the message.
QString opis(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("NULL") : QStringLiteral("%1(%2)").arg(v.typeName(), v.toString());
}

}  // namespace

// Sends values through the whole round trip: DaneSekcji goes into ZapiszSekcje, plain SQL reads
// the stored columns, and WczytajSekcje gives the shown texts. QtTest calls init and cleanup
// around each test function and each data row, so every run has its own home, Baza and context.
// The helpers work on the same connection as the code under test and therefore see its uncommitted
// changes. The flag dane_zapisane is raised before a save; a save that stores something must clear
// it, and a refused one must leave it alone.
class TestZapisSekcji : public QObject {
    Q_OBJECT
private:
    // Created in init and deleted in cleanup; it has to outlive m_baza, which is opened on its
    // path.
    test::TestHome* m_home = nullptr;
    Baza* m_baza = nullptr;
    // Handed to saves and loads, which both read and change it: the report year and the
    // dane_zapisane flag travel in it from one call to the next.
    KontekstAplikacji m_k;

    // QSqlDatabase is a handle, so the copy shares the connection of m_baza. Transactions begun
    // through it therefore enclose the saves as well.
    QSqlDatabase db() const { return m_baza->ankieta(); }
    // For set-up statements. QVERIFY2 leaves only this helper when the statement fails: the test
    // is marked as failed, but its remaining lines still run.
    void sql(const QString& s)
    {
        QSqlQuery q(db());
        QVERIFY2(q.exec(s), qPrintable(q.lastError().text() + QStringLiteral(": ") + s));
    }
    // Reads one column of the row with the lowest rowid. A failed query or an empty table gives a
    // marker text instead of null, so a check for NULL cannot pass merely because there is no row.
    QVariant pierwszy(const QString& tabela, const QString& kolumna)
    {
        QSqlQuery q(db());
        if (!q.exec(QStringLiteral("select \"%1\" from %2 order by rowid limit 1").arg(kolumna, tabela)) || !q.next())
            return QVariant(QStringLiteral("<brak wiersza>"));
        return q.value(0);
    }
    // Rows come in rowid order, which shows the order in which a save inserted them. A failed
    // query gives the same empty result as an empty table.
    QVector<QVariantList> wiersze(const QString& tabela, const QStringList& kolumny)
    {
        QVector<QVariantList> w;
        QSqlQuery q(db());
        // The column names go into the statement unquoted, so an expression works too;
        // liczbaWierszy relies on that.
        if (!q.exec(QStringLiteral("select %1 from %2 order by rowid").arg(kolumny.join(','), tabela))) return w;
        while (q.next()) {
            QVariantList r;
            for (int i = 0; i < kolumny.size(); ++i) r << q.value(i);
            w << r;
        }
        return w;
    }
    // Selects the constant 1 for each row and counts the results, so it needs no column name.
    int liczbaWierszy(const QString& tabela) { return wiersze(tabela, {"1"}).size(); }
    // Starts from an empty DaneSekcji, so no earlier grid rows or sort marks play a part; tests
    // about those call WczytajSekcje themselves. A failed load is only logged, and the values
    // checked afterwards have to reveal it.
    DaneSekcji wczytaj(int id)
    {
        DaneSekcji d;
        QString blad;
        if (!WczytajSekcje(*m_baza, id, &d, m_k, &blad)) qWarning() << "load" << id << blad;
        return d;
    }
    // Raises the flag first, so that a caller can see whether the save cleared it.
    WynikZapisu zapisz(int id, const DaneSekcji& d)
    {
        m_k.dane_zapisane = true;
        return ZapiszSekcje(*m_baza, id, d, m_k);
    }

private Q_SLOTS:
    void init();
    void cleanup();
    void czytanieLiczb_data();
    void czytanieLiczb();

    void kazdyIdentyfikator_data();
    void kazdyIdentyfikator();

    void nowaJednostka_data();
    void nowaJednostka();
    void rokSprawozdania_data();
    void rokSprawozdania();
    void listyRozwijane();
    void liczby_data();
    void liczby();
    void liczbyNiezaleznieOdUstawienRegionalnych();
    void sekcja3Sumy();
    void liczbyZapisaneZKropka();
    void sekcja3PustyPierwszyWiersz();
    void zlaLiczbaNieZapisujeNic();
    void stronyPodstawowaIAdresowaNiezalezne();
    void siatkaPustyWiersz();
    void siatkaOproznionaBezZer_data();
    void siatkaOproznionaBezZer();
    void liczbaSystemowJakosci_data();
    void liczbaSystemowJakosci();
    void pkdSpozaKatalogu_data();
    void pkdSpozaKatalogu();
    void tekstDluzszyNizKolumna();
    void pytanieOSkroceniuTekstow();
    void siatkaMniejWierszyNizPrzedtem();
    void siatkaSortowanaZeZnacznikiem();
    void siatkaZlaWartoscNicNieTraci();
    void odrzucenieWTrakcieZapisuNicNieTraci_data();
    void odrzucenieWTrakcieZapisuNicNieTraci();
    void zapisWewnatrzTransakcji();
    void katalogOdczyt();
    void katalogZmianaWydaniaPKD();
    void pustaListaCzysciTabele();
    void limity();
    void identyfikatorBezZapisu();
};

// A failed check here makes QtTest pass over the test function and go on to cleanup.
void TestZapisSekcji::init()
{
    m_home = new test::TestHome;
    QVERIFY(m_home->ok());
    m_baza = new Baza;
    QVERIFY(m_baza->otworzAnkiete(m_home->sciezkaBazy()));
    // Resets the year and the start flag that an earlier test may have left behind.
    m_k = KontekstAplikacji();
}

// Closes the database before its home goes away, the reverse of init. The pointers are cleared so
// that a later init that stops early leaves nothing to delete twice.
void TestZapisSekcji::cleanup()
{
    delete m_baza;
    m_baza = nullptr;
    delete m_home;
    m_home = nullptr;
}

// ---- the walk over every save identifier ----------------------------------------------

void TestZapisSekcji::kazdyIdentyfikator_data()
{
    QTest::addColumn<int>("id");
    // Rows come from the load order itself, so a new identifier is covered without a change here.
    for (int id : kolejnoscWczytywania()) QTest::newRow(qPrintable(QString::number(id))) << id;
}

// Takes one of three ways by the kind of section: grids and catalogues are checked in their own
// blocks and return early, and what remains is a section stored in a single row.
void TestZapisSekcji::kazdyIdentyfikator()
{
    QFETCH(int, id);
    const SekcjaOpis* s = sekcja(id);
    QVERIFY(s);
    DaneSekcji d;
    // Counts the compared columns, so that a section whose loop skipped everything cannot pass.
    int sprawdzone = 0;

    if (s->rodzaj == RodzajSekcji::Siatka) {
        // Two rows: column 0 "beta" then "Alfa", the other columns by their rules.
        const SiatkaSekcji& g = *s->siatka;
        // Row 0 holds the headings, as in a grid on screen; the two empty lists after it are
        // filled column by column.
        QVector<QStringList> w{naglowkiSiatki(g), {}, {}};
        for (size_t c = 0; c < g.kolumny.size(); ++c) {
            const Przyklad* p = przyklad(g.kolumny[c].zapis, g.kolumny[c].odczyt);
            QVERIFY2(p, g.kolumny[c].kolumna);
            w[1] << (c == 0 ? QStringLiteral("beta") : p->wpis);
            w[2] << (c == 0 ? QStringLiteral("Alfa") : p->wpis);
        }
        d.siatki[QLatin1String(g.nazwa)] = w;
        sql(QStringLiteral("insert into %1 (%2) values ('stary')").arg(g.tabela, g.kolumny[0].kolumna));
        const WynikZapisu z = zapisz(id, d);
        QVERIFY2(z.zapisano, qPrintable(z.blad));
        QVERIFY(!m_k.dane_zapisane);
        QStringList kolumny;
        for (const KolumnaSiatki& k : g.kolumny) kolumny << QLatin1String(k.kolumna);
        // Insertion order must still be beta, Alfa: the save keeps the order of the grid, and
        // sorting belongs to the load.
        const auto zapisane = wiersze(QLatin1String(g.tabela), kolumny);
        QCOMPARE(zapisane.size(), 2);  // the old row is gone, both rows in grid order
        QCOMPARE(zapisane[0][0].toString(), QStringLiteral("beta"));
        QCOMPARE(zapisane[1][0].toString(), QStringLiteral("Alfa"));
        for (size_t c = 1; c < g.kolumny.size(); ++c) {
            const Przyklad* p = przyklad(g.kolumny[c].zapis, g.kolumny[c].odczyt);
            // One row is enough, since both rows got the same texts in these columns.
            QVERIFY2(rowne(zapisane[0][int(c)], p->zapisane),
                     qPrintable(QStringLiteral("%1: %2").arg(g.kolumny[c].kolumna, opis(zapisane[0][int(c)]))));
            ++sprawdzone;
        }
        const DaneSekcji l = wczytaj(id);
        const QVector<QStringList> pokazane = l.siatki.value(QLatin1String(g.nazwa));
        QCOMPARE(pokazane.size(), 3);
        // Loading marks the column it sorted by, and the other headings stay as the table gives
        // them.
        QCOMPARE(pokazane[0][0], QStringLiteral("* ") + QString::fromUtf8(g.kolumny[0].naglowek));
        QCOMPARE(pokazane[0].mid(1), naglowkiSiatki(g).mid(1));
        QCOMPARE(pokazane[1][0], QStringLiteral("Alfa"));  // sorted by column 0
        QCOMPARE(pokazane[2][0], QStringLiteral("beta"));
        for (size_t c = 1; c < g.kolumny.size(); ++c)
            QCOMPARE(pokazane[1][int(c)], przyklad(g.kolumny[c].zapis, g.kolumny[c].odczyt)->pokazane);
        for (const LimitOkna& lo : g.limityOkna) {
            QVERIFY2(l.limity.contains(QLatin1String(lo.pole)), lo.pole);
            // The limit has to come from the column in the open database, so it is compared with
            // what Baza reports for that column.
            QCOMPARE(l.limity.value(QLatin1String(lo.pole)),
                     Baza::limitKolumny(db(), QLatin1String(g.tabela), QLatin1String(lo.kolumna)));
        }
        QVERIFY(sprawdzone > 0);
        return;
    }

    if (s->rodzaj == RodzajSekcji::Katalog) {
        if (id == 103) {
            // Four entries, two of which survive: the first matches in spite of its capitals, the
            // third fails on the capital Ł and the fourth has no catalogue entry.
            d.wybory[WYBOR_DYSCYPLIN] = QStringList{"24 - MATEMATYKA", "01 - nauki filozoficzne", "42 - wŁókiennictwo",
                                                    "99 - nieznana"};
        } else {
            // The year selects the edition in which the entries are looked up. 85.42.B is missing
            // from 2004 and must be dropped without failing the save.
            d.pkd_rok = 2004;
            d.wybory[WYBOR_PKD] = QStringList{"80.30.C - Szkolnictwo wyższe", "85.42.B - Szkoły wyższe"};
        }
        const WynikZapisu z = zapisz(id, d);
        QVERIFY2(z.zapisano, qPrintable(z.blad));
        QVERIFY(!m_k.dane_zapisane);
        const DaneSekcji l = wczytaj(id);
        if (id == 103) {
            // Only the code is stored, in list order 24, 01. The load sorts the entries and takes
            // the names from the catalogue, so the typed capitals are gone.
            QCOMPARE(wiersze("dane_dyscypliny", {"Dyscyplina"}),
                     (QVector<QVariantList>{{QVariant("24")}, {QVariant("01")}}));
            QCOMPARE(l.wybory.value(WYBOR_DYSCYPLIN),
                     (QStringList{"01 - nauki filozoficzne", "24 - matematyka"}));
        } else {
            // The edition is stored with the code, which is how the load knows the catalogue to
            // use.
            QCOMPARE(wiersze("dane_pkd", {"pkd", "rok"}), (QVector<QVariantList>{{QVariant("80.30.C"), QVariant(2004)}}));
            QCOMPARE(l.pkd_rok, 2004);
            QCOMPARE(l.wybory.value(WYBOR_PKD), QStringList{"80.30.C - Szkolnictwo wyższe"});
        }
        return;
    }

    // Single-row sections: every stored field gets the example of its rules.
    for (const PoleSekcji& p : s->pola) {
        if (!p.pole || !p.kolumna) continue;
        if (p.edytor == Edytor::Combo) {
            // Index 1 avoids the placeholder that most lists have in front. In the year list,
            // which has none, it picks "2008", the year expected at the end.
            d.pola[QLatin1String(p.pole)] = QString::fromUtf8(p.elementy[1]);
            continue;
        }
        const Przyklad* e = przyklad(p.zapis, p.odczyt);
        // Reports the field whose pair of rules has no example yet.
        QVERIFY2(e, p.pole);
        d.pola[QLatin1String(p.pole)] = e->wpis;
    }
    const WynikZapisu z = zapisz(id, d);
    QVERIFY2(z.zapisano, qPrintable(z.blad));
    QVERIFY(z.blad.isEmpty());
    QVERIFY(!m_k.dane_zapisane);
    const DaneSekcji l = wczytaj(id);
    for (const PoleSekcji& p : s->pola) {
        if (!p.pole || !p.kolumna) continue;
        // Reads the column directly, so an error in saving cannot be hidden by a matching error in
        // loading.
        const QVariant v = pierwszy(QLatin1String(s->tabela), QLatin1String(p.kolumna));
        const QString nazwa = QLatin1String(p.pole);
        if (p.edytor == Edytor::Combo) {
            QCOMPARE(v.toString(), QString::fromUtf8(p.elementy[1]));
            QCOMPARE(l.pole(nazwa), QString::fromUtf8(p.elementy[1]));
        } else {
            const Przyklad* e = przyklad(p.zapis, p.odczyt);
            QVERIFY2(rowne(v, e->zapisane), qPrintable(QStringLiteral("%1: %2").arg(nazwa, opis(v))));
            QCOMPARE(l.pole(nazwa), e->pokazane);
        }
        if (p.limit) {
            QVERIFY2(l.limity.value(nazwa) > 0, p.pole);
            QCOMPARE(l.limity.value(nazwa),
                     Baza::limitKolumny(db(), QLatin1String(s->tabela), QLatin1String(p.kolumna)));
        } else {
            // The other direction: a field not marked as limited must not get a limit from the
            // load.
            QVERIFY2(!l.limity.contains(nazwa), p.pole);
        }
        ++sprawdzone;
    }
    QVERIFY(sprawdzone > 0);
    if (id == 3) {
        // Every count column holds 12 in five rows, every decimal column 12,50.
        QCOMPARE(l.pole("me361"), QStringLiteral("60"));
        QCOMPARE(l.pole("me362"), QStringLiteral("60"));
        QCOMPARE(l.pole("me363"), QStringLiteral("62,50"));
        QCOMPARE(l.pole("me364"), QStringLiteral("62,50"));
        // poprawione returns the texts the save has rewritten: " 12,5 " was typed and "12,50" is
        // to be shown. The sum cell appears there although nobody typed it.
        QCOMPARE(z.poprawione.value("me313"), QStringLiteral("12,50"));
        QCOMPARE(z.poprawione.value("me361"), QStringLiteral("60"));
        QVERIFY(z.komunikaty.isEmpty());
    }
    if (id == 100) {
        // Loading this section sets the year both in the data and in the shared context.
        QCOMPARE(l.rok_sprawozdania, 2008);
        QCOMPARE(m_k.rok_sprawozdania, 2008);
    }
}

// ---- loads of an empty survey -------------------------------------------------------------

void TestZapisSekcji::nowaJednostka_data()
{
    // With no year stored, the start flag decides the default: 2008 with it, 2007 without.
    QTest::addColumn<bool>("startowe");
    QTest::addColumn<QString>("rok");
    QTest::newRow("nowa jednostka") << true << "2008";
    QTest::newRow("zwykle wczytanie") << false << "2007";
}

// Loads all sections from a survey without entries and works out the expected text of a field from
// its read rule: "0" for whole numbers, "0,00" for two decimals, otherwise empty.
void TestZapisSekcji::nowaJednostka()
{
    QFETCH(bool, startowe);
    QFETCH(QString, rok);
    m_k.dane_startowe = startowe;
    m_k.dane_zapisane = true;
    DaneSekcji d;
    QString blad;
    QVERIFY2(WczytajWszystkieDane(*m_baza, &d, m_k, &blad), qPrintable(blad));
    QVERIFY(m_k.dane_zapisane);  // a load does not touch the flag
    QCOMPARE(d.pole("c000"), rok);
    QCOMPARE(d.rok_sprawozdania, rok.toInt());
    QCOMPARE(m_k.rok_sprawozdania, rok.toInt());
    // With no PKD rows to give a year, the edition defaults to 2004.
    QCOMPARE(d.pkd_rok, 2004);
    for (const SekcjaOpis& s : sekcje()) {
        // Section 100 is left out because its year never loads as empty; it was compared above.
        if (s.identyfikator == 100) continue;
        for (const PoleSekcji& p : s.pola) {
            if (!p.pole || !p.kolumna || p.odczyt == RegulaOdczytu::Brak) continue;
            QString oczekiwane;
            if (p.odczyt == RegulaOdczytu::Calkowita) oczekiwane = QStringLiteral("0");
            if (p.odczyt == RegulaOdczytu::DwaMiejsca) oczekiwane = QStringLiteral("0,00");
            // Asks for the key itself, to tell a field loaded as empty from one the load passed
            // over.
            QVERIFY2(d.pola.contains(QLatin1String(p.pole)), p.pole);
            QCOMPARE(d.pole(QLatin1String(p.pole)), oczekiwane);
        }
    }
    QCOMPARE(d.pole("me86_1"), QString());  // the citation count stays empty
    QCOMPARE(d.pole("c005"), QString());
    // The sums have no column of their own, yet the load must fill them even if there is no row to
    // add up.
    QCOMPARE(d.pole("me361"), QStringLiteral("0"));
    QCOMPARE(d.pole("me362"), QStringLiteral("0"));
    QCOMPARE(d.pole("me363"), QStringLiteral("0,00"));
    QCOMPARE(d.pole("me364"), QStringLiteral("0,00"));
    for (const SiatkaSekcji& g : siatkiSekcji()) {
        const QVector<QStringList> w = d.siatki.value(QLatin1String(g.nazwa));
        // An empty table is shown as the headings and one blank row, not as headings alone.
        QCOMPARE(w.size(), 2);
        QVERIFY(w[0][0].startsWith(QStringLiteral("* ")));
        QCOMPARE(w[1], QStringList(QVector<QString>(qsizetype(g.kolumny.size()))));
    }
    QCOMPARE(d.wybory.value(WYBOR_DYSCYPLIN), QStringList());
    QCOMPARE(d.wybory.value(WYBOR_PKD), QStringList());
}

// A stored year counts only if it is one of the two in the list, after trimming. 2009 is not, so
// it gives way to the same defaults as a missing year: 2007, or 2008 with the start flag.
void TestZapisSekcji::rokSprawozdania_data()
{
    QTest::addColumn<QString>("zapisany");
    QTest::addColumn<bool>("startowe");
    QTest::addColumn<QString>("pokazany");
    QTest::newRow("2008") << "2008" << false << "2008";
    QTest::newRow("2007 startowe") << "2007" << true << "2007";
    QTest::newRow("obcięty") << " 2008 " << false << "2008";
    QTest::newRow("2009") << "2009" << false << "2007";
    QTest::newRow("2009 startowe") << "2009" << true << "2008";
}

void TestZapisSekcji::rokSprawozdania()
{
    QFETCH(QString, zapisany);
    QFETCH(bool, startowe);
    QFETCH(QString, pokazany);
    QSqlQuery q(db());
    QVERIFY(q.prepare("insert into dane_szczegolowe (Rok_sprawozdawczy) values (?)"));
    q.addBindValue(zapisany);
    QVERIFY(q.exec());
    m_k.dane_startowe = startowe;
    const DaneSekcji d = wczytaj(100);
    QCOMPARE(d.pole("c000"), pokazany);
    // The context must follow the year that is shown, not the one that is stored; for a stored
    // 2009 they differ.
    QCOMPARE(m_k.rok_sprawozdania, pokazany.toInt());
}

void TestZapisSekcji::listyRozwijane()
{
    DaneSekcji d;
    d.pola["c005"] = QString();
    d.pola["c006"] = QStringLiteral("- wybierz kategorię - ");
    QVERIFY(zapisz(101, d).zapisano);
    // The save writes the placeholder like any other choice, with its trailing space; making it
    // empty is left to the load.
    QCOMPARE(pierwszy("dane_podstawowe", "Kategoria").toString(), QStringLiteral("- wybierz kategorię - "));
    QCOMPARE(pierwszy("dane_podstawowe", "Rodzaj").toString(), QString());
    DaneSekcji l = wczytaj(101);
    QCOMPARE(l.pole("c006"), QString());  // trimmed, the placeholder no longer matches
    QCOMPARE(l.pole("c005"), QString());

    // Case-insensitive match after trimming; the voivodeship is not trimmed.
    sql("update dane_podstawowe set Rodzaj=' JEDNOSTKA BADAWCZO-ROZWOJOWA ', Kategoria='m', "
        "Wojewodztwo='MAZOWIECKIE'");
    l = wczytaj(101);
    QCOMPARE(l.pole("c005"), QStringLiteral("jednostka badawczo-rozwojowa"));
    QCOMPARE(l.pole("c006"), QStringLiteral("M"));
    QCOMPARE(wczytaj(102).pole("c013"), QStringLiteral("mazowieckie"));
    sql("update dane_podstawowe set Wojewodztwo=' mazowieckie'");
    // One leading space is enough to lose the voivodeship, while the trimmed type above still
    // matched.
    QCOMPARE(wczytaj(102).pole("c013"), QString());
    sql("update dane_podstawowe set Kategoria='6'");
    // A stored value that is not in the list is shown as empty instead of being added to it.
    QCOMPARE(wczytaj(101).pole("c006"), QString());
}

// Rounding concerns the display alone: 1234567.891 stays whole in the database and is shown as
// "1234567,89". An empty or blank text is stored as NULL, not as zero, although both are shown as
// "0,00".
void TestZapisSekcji::liczby_data()
{
    QTest::addColumn<QString>("wpis");
    QTest::addColumn<QVariant>("zapisane");
    QTest::addColumn<QString>("pokazane");
    QTest::newRow("12,5") << "12,5" << QVariant(12.5) << "12,50";
    QTest::newRow("minus") << "-3" << QVariant(-3.0) << "-3,00";
    QTest::newRow("zaokrąglenie") << "1234567,891" << QVariant(1234567.891) << "1234567,89";
    QTest::newRow("przecinek na początku") << ",5" << QVariant(0.5) << "0,50";
    QTest::newRow("pusty") << "" << QVariant() << "0,00";
    QTest::newRow("same spacje") << "   " << QVariant() << "0,00";
}

void TestZapisSekcji::liczby()
{
    QFETCH(QString, wpis);
    QFETCH(QVariant, zapisane);
    QFETCH(QString, pokazane);
    DaneSekcji d;
    d.pola["me51"] = wpis;
    const WynikZapisu z = zapisz(5, d);
    QVERIFY2(z.zapisano, qPrintable(z.blad));
    // For the empty rows this asks for a real NULL in an existing row; the marker text from
    // pierwszy would not pass.
    QVERIFY(rowne(pierwszy("dane_szczegolowe", "Pow_teren_wlasny"), zapisane));
    QCOMPARE(wczytaj(5).pole("me51"), pokazane);
}

// The numbers use a decimal comma whatever the default locale says. Under US English a comma
// separates thousands, so code leaning on the default would misread 1000,25.
void TestZapisSekcji::liczbyNiezaleznieOdUstawienRegionalnych()
{
    // A default-constructed QLocale copies the current default, which is put back below.
    const QLocale przed;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    DaneSekcji d;
    d.pola["me2001"] = QStringLiteral("1000,25");
    const bool ok = zapisz(20, d).zapisano;
    const QString pokazane = wczytaj(20).pole("me2001");
    // Restored before the first check, because a failing QVERIFY returns at once and would leave
    // the US locale to the tests that follow.
    QLocale::setDefault(przed);
    QVERIFY(ok);
    QCOMPARE(pokazane, QStringLiteral("1000,25"));
}

// An empty or unreadable count in rows 2 and 3 becomes 0 and does not stop the save, unlike an
// empty one in row 1. The sums follow: 7 + 0 + 0 = 7 and 1,5 + 0,25 = 1,75.
void TestZapisSekcji::sekcja3Sumy()
{
    DaneSekcji d;
    d.pola["me311"] = "7";
    d.pola["me321"] = "";
    d.pola["me331"] = "abc";
    d.pola["me312"] = "2";
    d.pola["me313"] = "1,5";
    d.pola["me323"] = "0,25";
    d.pola["me314"] = "3";
    const WynikZapisu z = zapisz(3, d);
    QVERIFY2(z.zapisano, qPrintable(z.blad));
    QVERIFY(z.komunikaty.isEmpty());
    QCOMPARE(z.poprawione.value("me321"), QStringLiteral("0"));
    QCOMPARE(z.poprawione.value("me331"), QStringLiteral("0"));
    QCOMPARE(z.poprawione.value("me361"), QStringLiteral("7"));
    QCOMPARE(z.poprawione.value("me363"), QStringLiteral("1,75"));
    // The value is the same but its text changes, so the field is reported back.
    QCOMPARE(z.poprawione.value("me314"), QStringLiteral("3,00"));
    QVERIFY(!z.poprawione.contains("me311"));  // unchanged text is not reported
    QCOMPARE(pierwszy("dane_szczegolowe", "Zatr_BR_hab_N").toLongLong(), 0);
    QCOMPARE(pierwszy("dane_szczegolowe", "Zatr_BR_dr_N").toLongLong(), 0);
    QCOMPARE(pierwszy("dane_szczegolowe", "Zatr_BR_hab_etat").toDouble(), 0.25);
    const DaneSekcji l = wczytaj(3);
    QCOMPARE(l.pole("me361"), QStringLiteral("7"));
    QCOMPARE(l.pole("me362"), QStringLiteral("2"));
    QCOMPARE(l.pole("me363"), QStringLiteral("1,75"));
    QCOMPARE(l.pole("me364"), QStringLiteral("3,00"));
    // This cell was never given a text; it is still shown as a zero with two decimals.
    QCOMPARE(l.pole("me353"), QStringLiteral("0,00"));
}

// Numbers another program stored as text with a full stop are read as the numbers they are:
// a field, the whole numbers and the decimals of section 3 and their "Ogółem" row.
void TestZapisSekcji::liczbyZapisaneZKropka() {
    // A numeric column in SQLite turns '12.5' into a number on insert, so the columns must hold
    // text for this test. The first comparison below proves that the value really stayed text.
    QVERIFY(test::kolumnyTekstowe(db(), "dane_szczegolowe",
                                  {"Pow_teren_wlasny", "Zatr_BR_prof_N", "Zatr_BR_prof_etat", "Zatr_BR_hab_etat"}));
    // Leaves the row inserted next as the only one, the one both pierwszy and the load read.
    sql("delete from dane_szczegolowe");
    sql("insert into dane_szczegolowe (Pow_teren_wlasny, Zatr_BR_prof_N, Zatr_BR_prof_etat, Zatr_BR_hab_etat) "
        "values ('12.5', '7.0', '1.5', ' 0.25 ')");
    QCOMPARE(pierwszy("dane_szczegolowe", "Pow_teren_wlasny"), QVariant(QStringLiteral("12.5")));
    QCOMPARE(wczytaj(5).pole("me51"), QStringLiteral("12,50"));
    const DaneSekcji s3 = wczytaj(3);
    QCOMPARE(s3.pole("me311"), QStringLiteral("7"));
    QCOMPARE(s3.pole("me313"), QStringLiteral("1,50"));
    // Stored with spaces around it as ' 0.25 ' and still read as a number, so the sum below comes
    // to 1.5 + 0.25 = 1,75.
    QCOMPARE(s3.pole("me323"), QStringLiteral("0,25"));
    QCOMPARE(s3.pole("me361"), QStringLiteral("7"));
    QCOMPARE(s3.pole("me363"), QStringLiteral("1,75"));
}

void TestZapisSekcji::sekcja3PustyPierwszyWiersz()
{
    // Gives the row a known count beforehand, so that the end of the test can tell an untouched
    // row from one written with zero.
    sql("insert into dane_szczegolowe (Zatr_BR_prof_N, Pow_teren_wlasny) values (5, 1.5)");
    DaneSekcji d;
    d.pola["me311"] = "";  // an empty row 1 count refuses the save
    d.pola["me312"] = "1";
    d.pola["me313"] = "2";
    d.pola["me314"] = "2";
    m_k.dane_zapisane = true;
    const WynikZapisu z = ZapiszSekcje(*m_baza, 3, d, m_k);
    QVERIFY(!z.zapisano);
    // The refusal names the field at fault.
    QCOMPARE(z.poleBledu, QStringLiteral("me311"));
    QVERIFY(!z.blad.isEmpty());
    QCOMPARE(z.komunikaty, QStringList{"Podana wartość jest nieprawidłowa"});
    QVERIFY(m_k.dane_zapisane);
    QCOMPARE(pierwszy("dane_szczegolowe", "Zatr_BR_prof_N").toLongLong(), 5);
    // This column was NULL before the save and must still be, so the refusal left no half-written
    // row behind.
    QVERIFY(pierwszy("dane_szczegolowe", "Zatr_BR_prof_N_kobiet").isNull());
}

// All or nothing: me51 is valid and comes first, but its new value 5,00 must not reach the
// database when me53 is refused. The column keeps the 1,00 of the first save.
void TestZapisSekcji::zlaLiczbaNieZapisujeNic()
{
    DaneSekcji d;
    d.pola["me51"] = "1,00";
    d.pola["me52"] = "2,00";
    QVERIFY(zapisz(5, d).zapisano);
    d.pola["me51"] = "5,00";
    d.pola["me53"] = "12.5";  // a full stop is no decimal separator
    m_k.dane_zapisane = true;
    const WynikZapisu z = ZapiszSekcje(*m_baza, 5, d, m_k);
    QVERIFY(!z.zapisano);
    QCOMPARE(z.poleBledu, QStringLiteral("me53"));
    QVERIFY(z.blad.contains("12.5"));
    QVERIFY(m_k.dane_zapisane);
    QCOMPARE(pierwszy("dane_szczegolowe", "Pow_teren_wlasny").toDouble(), 1.0);
    QCOMPARE(liczbaWierszy("dane_szczegolowe"), 1);
}

// Several sections share one row of a table, so a save may touch just the columns of its own
// section. Deleting and inserting the row anew would lose the address entered first.
void TestZapisSekcji::stronyPodstawowaIAdresowaNiezalezne()
{
    DaneSekcji a;
    a.pola["e011"] = "00-950";
    a.pola["e012"] = "Warszawa";
    QVERIFY(zapisz(102, a).zapisano);
    DaneSekcji b;
    b.pola["e001"] = "Instytut";
    QVERIFY(zapisz(101, b).zapisano);
    QCOMPARE(liczbaWierszy("dane_podstawowe"), 1);
    QCOMPARE(pierwszy("dane_podstawowe", "id").toInt(), -1);  // the row kept its other columns
    QCOMPARE(wczytaj(102).pole("e012"), QStringLiteral("Warszawa"));
    QCOMPARE(wczytaj(101).pole("e001"), QStringLiteral("Instytut"));
    // Sections sharing dane_szczegolowe leave each other's columns alone too.
    DaneSekcji c;
    c.pola["me41"] = "40";
    QVERIFY(zapisz(4, c).zapisano);
    DaneSekcji e;
    e.pola["c000"] = "2008";
    QVERIFY(zapisz(100, e).zapisano);
    // The first save creates the row and the second has to find it: another insert would give two
    // rows, and the load would see one of them.
    QCOMPARE(liczbaWierszy("dane_szczegolowe"), 1);
    QCOMPARE(wczytaj(4).pole("me41"), QStringLiteral("40"));
}

void TestZapisSekcji::siatkaPustyWiersz()
{
    for (const char* nazwa : {"StringGridPR1", "StringGridPR4"}) {
        const SiatkaSekcji* g = siatka(QLatin1String(nazwa));
        // QByteArray makes this a comparison of the texts; two char pointers would be compared by
        // address.
        const int id = nazwa == QByteArray("StringGridPR1") ? 2 : 11;
        DaneSekcji d;
        // The blank row is made of null strings, which QString treats as equal to empty ones, so
        // the same list serves as the expected result.
        d.siatki[QLatin1String(nazwa)] = {naglowkiSiatki(*g), QStringList(QVector<QString>(4))};
        QVERIFY(zapisz(id, d).zapisano);
        QCOMPARE(liczbaWierszy(QLatin1String(g->tabela)), 1);  // the blank row is stored
        const QVector<QStringList> w = wczytaj(id).siatki.value(QLatin1String(nazwa));
        QCOMPARE(w.size(), 2);
        QCOMPARE(w[1], QStringList(QVector<QString>(4)));
    }
}

// "usuń wszystko" leaves one blank row, which is stored; it comes back blank, not as an item
// of "0" and "0,00", in each grid with number columns.
void TestZapisSekcji::siatkaOproznionaBezZer_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("nazwa");
    // The number of columns, needed to build a blank row of the right width.
    QTest::addColumn<int>("kolumn");
    QTest::newRow("sekcja 9") << 10 << "StringGridPR3" << 4;
    QTest::newRow("sekcja 20") << 21 << "StringGridPR5" << 5;
    QTest::newRow("sekcja 21") << 22 << "StringGridPR6" << 11;
}

// Saves a blank row and goes round twice. If a load showed zeros in the number columns, the next
// save would store them and the blank row would become an item.
void TestZapisSekcji::siatkaOproznionaBezZer()
{
    QFETCH(int, id);
    QFETCH(QString, nazwa);
    QFETCH(int, kolumn);
    const SiatkaSekcji* g = siatka(nazwa);
    QVERIFY(g);
    DaneSekcji d;
    d.siatki[nazwa] = {naglowkiSiatki(*g), QStringList(QVector<QString>(kolumn))};
    QVERIFY(zapisz(id, d).zapisano);
    QCOMPARE(liczbaWierszy(QLatin1String(g->tabela)), 1);
    for (int raz = 0; raz < 2; ++raz) {  // load, save what was shown, load again
        const QVector<QStringList> w = wczytaj(id).siatki.value(nazwa);
        QCOMPARE(w.size(), 2);
        QCOMPARE(w[1], QStringList(QVector<QString>(kolumn)));
        d.siatki[nazwa] = w;
        QVERIFY(zapisz(id, d).zapisano);
    }
    // A row with a name keeps the "0" of its empty number columns.
    sql(QStringLiteral("delete from %1").arg(g->tabela));
    sql(QStringLiteral("insert into %1 (%2) values ('Lab')").arg(g->tabela, g->kolumny[0].kolumna));
    const QStringList wiersz = wczytaj(id).siatki.value(nazwa).value(1);
    QCOMPARE(wiersz.value(0), QStringLiteral("Lab"));
    // With a name in column 0 the row is no longer blank, so its NULL numbers are shown as zeros
    // again.
    QVERIFY(wiersz.contains(QStringLiteral("0")));
}

// Section 20's count of quality systems: what its check accepts is what is stored.
void TestZapisSekcji::liczbaSystemowJakosci_data()
{
    // Spaces and tabs around the number are dropped. An empty text or one with a letter is stored
    // as 0 and does not refuse the save.
    QTest::addColumn<QString>("wpis");
    QTest::addColumn<int>("zapisane");
    QTest::newRow("spacja po") << "7 " << 7;
    QTest::newRow("spacje wokół") << "  12  " << 12;
    QTest::newRow("tabulator przed") << "\t3" << 3;
    QTest::newRow("pusty") << "" << 0;
    QTest::newRow("nie liczba") << "7a" << 0;
}

void TestZapisSekcji::liczbaSystemowJakosci()
{
    QFETCH(QString, wpis);
    QFETCH(int, zapisane);
    DaneSekcji d;
    d.pola["me221"] = wpis;
    d.pola["m222"] = "ISO 9001";
    QVERIFY(zapisz(25, d).zapisano);
    QCOMPARE(pierwszy("dane_szczegolowe", "Liczba_syst_jakosci").toInt(), zapisane);
    // The shown text must follow the stored number, so a typed "7a" comes back as "0".
    QCOMPARE(wczytaj(25).pole("me221"), QString::number(zapisane));
}

// Codes the shipped PKD catalogues lack are shown by themselves and kept by the next save.
void TestZapisSekcji::pkdSpozaKatalogu_data()
{
    // The last row is a code of the 2004 edition in a survey of 2007: it is missing from the
    // catalogue in use, and that alone decides.
    QTest::addColumn<int>("rok");
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("wpis");
    QTest::newRow("dział 2004") << 2004 << "02" << "02 - (brak nazwy w katalogu)";
    QTest::newRow("podklasa 2004") << 2004 << "80.10.A" << "80.10.A - (brak nazwy w katalogu)";
    QTest::newRow("kod 2004 w wydaniu 2007") << 2007 << "73.10.G" << "73.10.G - (brak nazwy w katalogu)";
}

void TestZapisSekcji::pkdSpozaKatalogu()
{
    QFETCH(int, rok);
    QFETCH(QString, kod);
    QFETCH(QString, wpis);
    // A code the chosen edition does have, so that a known and an unknown entry go through the
    // same load and save.
    const QString znany = rok == 2004 ? QStringLiteral("80.30.C") : QStringLiteral("62.01.Z");
    const QString znanyWpis = rok == 2004 ? QStringLiteral("80.30.C - Szkolnictwo wyższe")
                                          : QStringLiteral("62.01.Z - Działalność związana z oprogramowaniem");
    QSqlQuery q(db());
    QVERIFY(q.prepare("insert into dane_pkd (pkd, rok) values (?, ?), (?, ?)"));
    q.addBindValue(znany);
    q.addBindValue(rok);
    // Stored with a leading space. The load must trim it, and the save then writes the code
    // without it.
    q.addBindValue(QStringLiteral(" ") + kod);
    q.addBindValue(rok);
    QVERIFY(q.exec());
    DaneSekcji d = wczytaj(104);
    QCOMPARE(d.pkd_rok, rok);
    // Entries in sorted list box order, and saved in that order.
    const bool najpierwNieznany = wpis < znanyWpis;
    const QStringList pokazane = najpierwNieznany ? QStringList{wpis, znanyWpis} : QStringList{znanyWpis, wpis};
    QCOMPARE(d.wybory.value(WYBOR_PKD), pokazane);
    QVERIFY(zapisz(104, d).zapisano);
    const QVariantList nieznany{QVariant(kod), QVariant(rok)}, znanyWiersz{QVariant(znany), QVariant(rok)};
    const QVector<QVariantList> zapisane = najpierwNieznany ? QVector<QVariantList>{nieznany, znanyWiersz}
                                                            : QVector<QVariantList>{znanyWiersz, nieznany};
    QCOMPARE(wiersze("dane_pkd", {"pkd", "rok"}), zapisane);
    // Removed from the list box, it is gone.
    d.wybory[WYBOR_PKD] = QStringList{znanyWpis};
    // The save replaces the whole table, so a code that is absent from the list box does not stay
    // behind.
    QVERIFY(zapisz(104, d).zapisano);
    QCOMPARE(wiersze("dane_pkd", {"pkd"}), (QVector<QVariantList>{{QVariant(znany)}}));
}

// A 300-character name (merged or older file) in a column of 255: loaded whole, named before a
// save, stored whole unless the user agreed to shorten it.
void TestZapisSekcji::tekstDluzszyNizKolumna()
{
    // 290 letters and a tail of 10 characters make 300. The tail lies wholly past position 255, so
    // a shortened name consists of the letter n alone.
    const QString nazwa300 = QString(290, QLatin1Char('n')) + QStringLiteral("Instytut Ż");
    QSqlQuery q(db());
    // An update and not an insert: dane_podstawowe already has its row in this survey.
    QVERIFY(q.prepare("update dane_podstawowe set nazwa = ?"));
    q.addBindValue(nazwa300);
    QVERIFY(q.exec());
    DaneSekcji d = wczytaj(101);
    QCOMPARE(d.pole("e001").size(), 300);
    QCOMPARE(d.pole("e001"), nazwa300);
    QCOMPARE(d.limity.value("e001"), 255);
    // A short text next to the long one: it must not be reported and must be stored unchanged when
    // the other is cut.
    d.pola["e002"] = "IŻ";

    // To be called before the save, as it looks at the texts in d. It returns the label, the field
    // name, the length and the limit for a message.
    const QVector<DlugiTekst> dlugie = DlugieTekstySekcji(*m_baza, 101, d);
    QCOMPARE(dlugie.size(), 1);
    QCOMPARE(dlugie[0].gdzie, QStringLiteral("Pełna nazwa jednostki"));
    QCOMPARE(dlugie[0].pole, QStringLiteral("e001"));
    QCOMPARE(dlugie[0].dlugosc, 300);
    QCOMPARE(dlugie[0].limit, 255);

    QVERIFY(zapisz(101, d).zapisano);  // not asked: nothing is cut
    QCOMPARE(pierwszy("dane_podstawowe", "nazwa").toString(), nazwa300);
    // Consent is carried in the data handed to the save, and without it the same save kept all 300
    // characters.
    d.skrocDlugie = true;
    QVERIFY(zapisz(101, d).zapisano);
    QCOMPARE(pierwszy("dane_podstawowe", "nazwa").toString(), QString(255, QLatin1Char('n')));
    QCOMPARE(pierwszy("dane_podstawowe", "Akronim").toString(), QStringLiteral("IŻ"));
    // Once the name is cut there is nothing left to ask about.
    QVERIFY(DlugieTekstySekcji(*m_baza, 101, wczytaj(101)).isEmpty());

    // A grid: the column title and the row.
    DaneSekcji g;
    g.siatki["StringGridPR3"] = {naglowkiSiatki(*siatka("StringGridPR3")), {"Biuletyn", "pl", "100", "kwartalnik"},
                                 {QString(256, QLatin1Char('t')), "", "", ""}};
    const QVector<DlugiTekst> wSiatce = DlugieTekstySekcji(*m_baza, 10, g);
    QCOMPARE(wSiatce.size(), 1);
    // Rows are numbered from 1 without the heading, so the second data row is "wiersz 2". Its
    // title is over the limit by one character.
    QCOMPARE(wSiatce[0].gdzie, QStringLiteral("Tytuł, wiersz 2"));
    QCOMPARE(wSiatce[0].pole, QStringLiteral("StringGridPR3"));
    QCOMPARE(wSiatce[0].dlugosc, 256);
    QCOMPARE(wSiatce[0].limit, 255);
    // Values the save refuses are the save's to report, not a length question.
    g.siatki["StringGridPR3"][1][2] = "sto";
    QVERIFY(DlugieTekstySekcji(*m_baza, 10, g).isEmpty());
}

void TestZapisSekcji::pytanieOSkroceniuTekstow()
{
    QCOMPARE(pytanieOSkroceniu({{"Pełna nazwa jednostki", "e001", 300, 255}, {"Tytuł, wiersz 2", "StringGridPR3", 256, 255}}),
             QStringLiteral("Uwaga!\nNastępujące teksty są dłuższe, niż pozwala baza danych (liczba znaków / dopuszczalna "
                            "liczba znaków):\n - Pełna nazwa jednostki: 300 / 255\n - Tytuł, wiersz 2: 256 / 255\nCzy "
                            "skrócić je do dopuszczalnej długości i zapisać?\nWybierz \"Nie\", aby niczego nie zapisywać "
                            "i samemu poprawić teksty."));
    QVector<DlugiTekst> wiele;
    // Twelve texts are two more than the question lists: ten are named and the rest appear as a
    // count, "jeszcze 2".
    for (int i = 1; i <= 12; ++i) wiele.append({QStringLiteral("pozycja %1").arg(i), {}, 60, 50});
    const QString t = pytanieOSkroceniu(wiele);
    QVERIFY(t.contains("\n - pozycja 10: 60 / 50\n - ... (jeszcze 2)\n"));
    QVERIFY(!t.contains("pozycja 11"));
}

// The grid holds ten rows before the load and the table has three. The result must be the heading
// and three rows, with none of the old ones left below.
void TestZapisSekcji::siatkaMniejWierszyNizPrzedtem()
{
    sql("insert into dane_wydawnictwa (Tytul, Naklad) values ('C', 300), ('A', 100), ('B', NULL)");
    DaneSekcji d;
    QVector<QStringList> stare{naglowkiSiatki(*siatka("StringGridPR3"))};
    for (int i = 0; i < 10; ++i) stare << QStringList{QString::number(i), "", "", ""};
    d.siatki["StringGridPR3"] = stare;
    QString blad;
    // Called directly because the wczytaj helper would start from an empty grid.
    QVERIFY(WczytajSekcje(*m_baza, 10, &d, m_k, &blad));
    const QVector<QStringList> w = d.siatki.value("StringGridPR3");
    QCOMPARE(w.size(), 4);
    QCOMPARE(w[1], (QStringList{"A", "", "100", ""}));
    // The NULL in Naklad is shown as "0" here because the row has a title.
    QCOMPARE(w[2], (QStringList{"B", "", "0", ""}));
    QCOMPARE(w[3], (QStringList{"C", "", "300", ""}));
}

void TestZapisSekcji::siatkaSortowanaZeZnacznikiem()
{
    sql("insert into dane_czlonkostwo (Nazwisko) values ('Żak'), ('b'), ('Łoś'), ('A'), ('a'), ('Lis'), ('Zięba')");
    DaneSekcji d;
    // The grid was sorted by column 2 before: that mark stays, column 0 gets one too.
    QStringList naglowki = naglowkiSiatki(*siatka("StringGridPR4"));
    naglowki[2].prepend("* ");
    d.siatki["StringGridPR4"] = {naglowki};
    QVERIFY(WczytajSekcje(*m_baza, 11, &d, m_k));
    const QVector<QStringList> w = d.siatki.value("StringGridPR4");
    QStringList kolumna0;
    for (int r = 1; r < w.size(); ++r) kolumna0 << w[r][0];
    // Order of the Polish alphabet without regard to case: Ł follows L and Ż follows Z. By
    // character codes "b" would come after "Zięba", and "Łoś" and "Żak" would be last.
    QCOMPARE(kolumna0, (QStringList{"A", "a", "b", "Lis", "Łoś", "Zięba", "Żak"}));
    QCOMPARE(w[0][0], QStringLiteral("* Nazwisko i imię"));
    QCOMPARE(w[0][2], QStringLiteral("* Rok wyboru"));
    // A heading already marked is not marked twice.
    d.siatki["StringGridPR4"] = {w[0]};
    QVERIFY(WczytajSekcje(*m_baza, 11, &d, m_k));
    QCOMPARE(d.siatki.value("StringGridPR4")[0][0], QStringLiteral("* Nazwisko i imię"));
}

// The fault sits in the last of three rows, behind two good ones. The old row must still be there,
// so neither the emptying of the table nor the first inserts may last.
void TestZapisSekcji::siatkaZlaWartoscNicNieTraci()
{
    sql("insert into dane_laboratoria (Nazwa, Liczba_procedur) values ('Stare', 4)");
    DaneSekcji d;
    d.siatki["StringGridPR5"] = {naglowkiSiatki(*siatka("StringGridPR5")),
                                 {"L1", "", "", "1", ""},
                                 {"L2", "", "", "2", ""},
                                 {"L3", "", "", "trzy", ""}};
    m_k.dane_zapisane = true;
    const WynikZapisu z = ZapiszSekcje(*m_baza, 21, d, m_k);
    QVERIFY(!z.zapisano);
    QVERIFY(z.blad.contains("trzy"));
    // For a grid the refusal names the grid as a whole; the faulty text itself is found in blad.
    QCOMPARE(z.poleBledu, QStringLiteral("StringGridPR5"));
    QVERIFY(m_k.dane_zapisane);
    QCOMPARE(wiersze("dane_laboratoria", {"Nazwa", "Liczba_procedur"}),
             (QVector<QVariantList>{{QVariant("Stare"), QVariant(4)}}));
}

// One row for each way of storing: a grid, the two catalogues and a single-row section. It gives
// the condition under which the trigger refuses, the content beforehand and the columns to
// compare.
void TestZapisSekcji::odrzucenieWTrakcieZapisuNicNieTraci_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("wyzwalacz");
    QTest::addColumn<QString>("przedtem");
    QTest::addColumn<QStringList>("kolumny");
    QTest::newRow("siatka") << 2 << "dane_kierownictwo" << "NEW.Nazwisko = 'BOOM'"
                            << "insert into dane_kierownictwo (Nazwisko, Email) values ('Stary', 'a@b'), ('Starszy', '')"
                            << QStringList{"Nazwisko", "Email"};
    QTest::newRow("dyscypliny") << 103 << "dane_dyscypliny" << "NEW.Dyscyplina = '25'"
                                << "insert into dane_dyscypliny values ('01'), ('02')" << QStringList{"Dyscyplina"};
    QTest::newRow("pkd") << 104 << "dane_pkd" << "NEW.pkd = '72.19.Z'"
                         << "insert into dane_pkd values ('01', 2007), ('62.01.Z', 2007)" << QStringList{"pkd", "rok"};
    QTest::newRow("jeden wiersz") << 24 << "dane_szczegolowe" << "NEW.Wypelniajacy_nazwisko = 'BOOM'"
                                  << "insert into dane_szczegolowe (Wypelniajacy_nazwisko, Wypelniajacy_imie) "
                                     "values ('Stary', 'Adam')"
                                  << QStringList{"Wypelniajacy_nazwisko", "Wypelniajacy_imie"};
}

void TestZapisSekcji::odrzucenieWTrakcieZapisuNicNieTraci()
{
    QFETCH(int, id);
    QFETCH(QString, tabela);
    QFETCH(QString, wyzwalacz);
    QFETCH(QString, przedtem);
    QFETCH(QStringList, kolumny);
    sql(przedtem);
    // The store refuses one row part-way through the save.
    for (const char* zdarzenie : {"INSERT", "UPDATE"})
        sql(QStringLiteral("create trigger odmowa_%1 before %1 on %2 when %3 begin select raise(abort, 'odmowa'); end")
                .arg(QLatin1String(zdarzenie), tabela, wyzwalacz));
    // Taken after the triggers exist and before the save. It must not be empty, or the comparison
    // at the end would hold for a table that was wiped.
    const auto przed = wiersze(tabela, kolumny);
    QVERIFY(!przed.isEmpty());

    DaneSekcji d;
    // One set of data serves all the rows of the test, as a save takes only the part that belongs
    // to its section. In the grid the refused row is the second, so one insert has already gone
    // through.
    d.siatki["StringGridPR1"] = {naglowkiSiatki(*siatka("StringGridPR1")),
                                 {"Nowy", "", "", ""},
                                 {"BOOM", "", "", ""},
                                 {"Trzeci", "", "", ""}};
    d.wybory[WYBOR_DYSCYPLIN] = QStringList{"24 - matematyka", "25 - fizyka", "26 - nauki chemiczne"};
    d.pkd_rok = 2007;
    d.wybory[WYBOR_PKD] = QStringList{"01 - UPRAWY ROLNE, CHÓW I HODOWLA ZWIERZĄT, ŁOWIECTWO, WŁĄCZAJĄC DZIAŁALNOŚĆ "
                                      "USŁUGOWĄ",
                                      "72.19.Z - Badania naukowe i prace rozwojowe w dziedzinie pozostałych nauk "
                                      "przyrodniczych i technicznych"};
    d.pola["e241"] = "BOOM";
    d.pola["e242"] = "Jan";
    m_k.dane_zapisane = true;
    const WynikZapisu z = ZapiszSekcje(*m_baza, id, d, m_k);
    QVERIFY(!z.zapisano);
    // The text raised by the trigger must reach the caller.
    QVERIFY(z.blad.contains("odmowa"));
    QVERIFY(m_k.dane_zapisane);
    // Content and order are both compared, so putting the old rows back in another order would
    // fail too.
    QCOMPARE(wiersze(tabela, kolumny), przed);
}

void TestZapisSekcji::zapisWewnatrzTransakcji()
{
    // A caller's transaction around several saves: a failing save keeps what the caller did
    // before it, and the caller's rollback takes every save back.
    sql("create trigger odmowa before insert on dane_kierownictwo when NEW.Nazwisko = 'BOOM' "
        "begin select raise(abort, 'odmowa'); end");
    // SQLite does not nest BEGIN, so a save inside this transaction has to undo its own work
    // without ending the caller's.
    QVERIFY(db().transaction());
    sql("insert into dane_dyscypliny values ('07')");
    sql("insert into dane_kierownictwo (Nazwisko) values ('Stary')");
    DaneSekcji d;
    d.pola["e241"] = "Nowak";
    QVERIFY(zapisz(24, d).zapisano);
    d.siatki["StringGridPR1"] = {naglowkiSiatki(*siatka("StringGridPR1")), {"Nowy", "", "", ""}, {"BOOM", "", "", ""}};
    QVERIFY(!zapisz(2, d).zapisano);  // refused after its delete and first insert
    // The row the refused save had deleted is back, and neither of its new rows remains.
    QCOMPARE(wiersze("dane_kierownictwo", {"Nazwisko"}), (QVector<QVariantList>{{QVariant("Stary")}}));
    QCOMPARE(liczbaWierszy("dane_dyscypliny"), 1);
    // The earlier save in the same transaction succeeded and must not be undone along with the
    // failed one.
    QCOMPARE(pierwszy("dane_szczegolowe", "Wypelniajacy_nazwisko").toString(), QStringLiteral("Nowak"));
    // Takes back the successful save too: inside a caller's transaction, success is not yet
    // permanent.
    QVERIFY(db().rollback());
    QCOMPARE(liczbaWierszy("dane_dyscypliny"), 0);
    QCOMPARE(liczbaWierszy("dane_kierownictwo"), 0);
    QCOMPARE(liczbaWierszy("dane_szczegolowe"), 0);
    // Without a caller's transaction a save is kept at once.
    QVERIFY(zapisz(24, d).zapisano);
    // A second Baza on the same file sees committed data alone, so finding the name there proves
    // that the save did not leave a transaction open.
    Baza druga;
    QVERIFY(druga.otworzAnkiete(m_home->sciezkaBazy()));
    QSqlQuery q(druga.ankieta());
    QVERIFY(q.exec("select Wypelniajacy_nazwisko from dane_szczegolowe") && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Nowak"));
}

void TestZapisSekcji::katalogOdczyt()
{
    sql("insert into dane_dyscypliny values ('28'), (' 28 '), ('99'), (''), ('05'), (NULL)");
    // Six rows give two entries: ' 28 ' repeats 28 once trimmed, and the unknown, empty and NULL
    // codes are left out. The result is sorted, not in stored order.
    QCOMPARE(wczytaj(103).wybory.value(WYBOR_DYSCYPLIN), (QStringList{"05 - psychologia", "28 - informatyka"}));
    // First row says 2007, the others hold 2004 codes: looked up in the 2007 catalogue; a code
    // it lacks is shown by itself rather than hidden.
    sql("insert into dane_pkd values ('72.19.Z', 2007), ('73.10.G', 2004), ('01', 2004), ('62.01.z', 2004)");
    const DaneSekcji d = wczytaj(104);
    // The first row sets the edition although the three after it say 2004.
    QCOMPARE(d.pkd_rok, 2007);
    QCOMPARE(d.wybory.value(WYBOR_PKD),
             (QStringList{"01 - UPRAWY ROLNE, CHÓW I HODOWLA ZWIERZĄT, ŁOWIECTWO, WŁĄCZAJĄC DZIAŁALNOŚĆ USŁUGOWĄ",
                          "62.01.Z - Działalność związana z oprogramowaniem",
                          "72.19.Z - Badania naukowe i prace rozwojowe w dziedzinie pozostałych nauk przyrodniczych i "
                          "technicznych",
                          "73.10.G - (brak nazwy w katalogu)"}));
}

void TestZapisSekcji::katalogZmianaWydaniaPKD()
{
    DaneSekcji d;
    d.pkd_rok = 2004;  // the user switched to 2004 but kept 2007 entries
    d.wybory[WYBOR_PKD] = QStringList{"62.01.Z - Działalność związana z oprogramowaniem", "72.22.Z - Działalność w "
                                                                                          "zakresie oprogramowania, "
                                                                                          "pozostała"};
    QVERIFY(zapisz(104, d).zapisano);
    // 62.01.Z is missing from the 2004 edition and is dropped. This differs from a code shown with
    // "(brak nazwy w katalogu)", which a save keeps.
    QCOMPARE(wiersze("dane_pkd", {"pkd", "rok"}), (QVector<QVariantList>{{QVariant("72.22.Z"), QVariant(2004)}}));
    const DaneSekcji l = wczytaj(104);
    QCOMPARE(l.pkd_rok, 2004);
    QCOMPARE(l.wybory.value(WYBOR_PKD),
             QStringList{"72.22.Z - Działalność w zakresie oprogramowania, pozostała"});
}

// An absent list means the same as an empty one: the save empties the table and reports success.
// Data has to be loaded before it is saved, or the stored codes are lost.
void TestZapisSekcji::pustaListaCzysciTabele()
{
    sql("insert into dane_dyscypliny values ('01')");
    sql("insert into dane_pkd values ('01', 2007)");
    DaneSekcji d;
    QVERIFY(zapisz(103, d).zapisano);
    QVERIFY(zapisz(104, d).zapisano);
    QCOMPARE(liczbaWierszy("dane_dyscypliny"), 0);
    QCOMPARE(liczbaWierszy("dane_pkd"), 0);
}

void TestZapisSekcji::limity()
{
    DaneSekcji d;
    QVERIFY(WczytajWszystkieDane(*m_baza, &d, m_k));
    // Limits are counted in characters and come from the columns of the loaded survey; they differ
    // from field to field.
    QCOMPARE(d.limity.value("e001"), 255);
    QCOMPARE(d.limity.value("e011"), 6);
    QCOMPARE(d.limity.value("e243"), 50);
    QCOMPARE(d.limity.value("e01"), 100);
    QCOMPARE(d.limity.value("Edit11"), 20);
    QCOMPARE(d.limity.value("memo5"), 255);
    // Lists and number fields get no entry at all, not a limit of zero.
    QVERIFY(!d.limity.contains("c005"));
    QVERIFY(!d.limity.contains("me51"));
}

// For an identifier without a section both calls report success and do nothing: the flag stays
// raised, no field is loaded and e001 does not reach the database.
void TestZapisSekcji::identyfikatorBezZapisu()
{
    DaneSekcji d;
    d.pola["e001"] = "X";
    m_k.dane_zapisane = true;
    for (int id : {0, 1, 9, 12, 17, 99}) {
        const WynikZapisu z = ZapiszSekcje(*m_baza, id, d, m_k);
        QVERIFY(z.zapisano);
        QVERIFY(m_k.dane_zapisane);
        DaneSekcji l;
        QVERIFY(WczytajSekcje(*m_baza, id, &l, m_k));
        QVERIFY(l.pola.isEmpty());
    }
    // This needs the existing row with a NULL name, since without a row pierwszy would return its
    // marker text.
    QVERIFY(pierwszy("dane_podstawowe", "nazwa").isNull());
}

// The one number form of the saves: plain digits (read without the general parse), the comma
// form, signs; anything else is not a number.
void TestZapisSekcji::czytanieLiczb_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<bool>("liczba");
    QTest::addColumn<double>("wartosc");
    QTest::newRow("cyfry") << "20" << true << 20.0;
    QTest::newRow("zero") << "0" << true << 0.0;
    QTest::newRow("zera z przodu") << "007" << true << 7.0;
    QTest::newRow("15 cyfr") << "123456789012345" << true << 123456789012345.0;
    // Still below 2 to the power 53, so a double holds all 16 digits exactly and the comparison
    // can be exact.
    QTest::newRow("16 cyfr") << "1234567890123456" << true << 1234567890123456.0;
    QTest::newRow("przecinek") << "12,5" << true << 12.5;
    QTest::newRow("minus") << "-3" << true << -3.0;
    QTest::newRow("plus") << "+4,25" << true << 4.25;
    QTest::newRow("pusty") << "" << false << 0.0;
    // No thousands separator is accepted, not even a space, and the full stop in the next row is
    // refused as well.
    QTest::newRow("spacja w środku") << "1 000" << false << 0.0;
    QTest::newRow("kropka") << "12.5" << false << 0.0;
    // Unicode counts these as digits too, so the reading must accept the characters 0 to 9 and no
    // other digits.
    QTest::newRow("cyfry arabskie") << QString::fromUtf8("\u0661\u0662") << false << 0.0;
    QTest::newRow("litera po cyfrach") << "12a" << false << 0.0;
}

void TestZapisSekcji::czytanieLiczb()
{
    QFETCH(QString, tekst);
    QFETCH(bool, liczba);
    QFETCH(double, wartosc);
    // A value that no row expects, so a call that reports success without writing a result fails
    // the comparison.
    double v = -1;
    QCOMPARE(czytajLiczbe(tekst, &v), liczba);
    // The result is compared only for accepted texts; what v holds after a refusal is left open.
    if (liczba) QCOMPARE(v, wartosc);
}

QTEST_GUILESS_MAIN(TestZapisSekcji)
#include "test_zapis_sekcji.moc"
