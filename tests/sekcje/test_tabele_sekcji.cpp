// The section tables against the shipped survey database and the catalogues.
#include <QSet>
#include <QtTest>

#include "store/baza.h"
#include "store/katalogi.h"
#include "store/sekcje.h"
#include "testhome.h"

using namespace velmira;

// Checks the static tables of sections, fields, grids and catalogues against one another and
// against a survey database opened through TestHome. Only the column test opens that database; the
// others read the tables alone, so they need no order among themselves. QtTest pairs a slot ending
// in _data with the slot of the same name and runs the latter once per row. Several checks compare
// addresses, so the lookup functions must hand out the table entries themselves and not copies.
class TestTabeleSekcji : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kolumnyIstniejaWBazie();
    void nazwyPolUnikalne();
    void identyfikatoryIKolejnosc();
    void przyciskiWykazowZgodneZTagami();
    void rodzajWykazu_data();
    void rodzajWykazu();
    void listyRozwijane();
    void siatki();
    void katalogi();
    void wybieraki();
    void grupyKontroli_data();
    void grupyKontroli();
};

void TestTabeleSekcji::kolumnyIstniejaWBazie()
{
    // Declared before baza and so destroyed after it: the home outlives the Baza that was opened
    // on its path.
    test::TestHome home;
    QVERIFY(home.ok());
    Baza baza;
    QVERIFY(baza.otworzAnkiete(home.sciezkaBazy()));
    // The comparison is case-sensitive, stricter than SQL's own column lookup, so a name that
    // differs from the database in letter case alone fails here.
    auto maKolumne = [&](const char* tabela, const char* kolumna) {
        for (const KolumnaInfo& k : Baza::kolumny(baza.ankieta(), QLatin1String(tabela)))
            if (k.nazwa == QLatin1String(kolumna)) return true;
        return false;
    };
    int stored = 0;
    for (const SekcjaOpis& s : sekcje()) {
        for (const PoleSekcji& p : s.pola) {
            if (!p.kolumna) continue;
            // A column needs the table of its section; the calls below would otherwise work on a
            // null table name.
            QVERIFY2(s.tabela, p.pole);
            QVERIFY2(maKolumne(s.tabela, p.kolumna), qPrintable(QStringLiteral("%1.%2").arg(s.tabela, p.kolumna)));
            // A field with a limit sits on a bounded text column.
            if (p.limit)
                QVERIFY2(Baza::limitKolumny(baza.ankieta(), QLatin1String(s.tabela), QLatin1String(p.kolumna)) > 0,
                         p.pole);
            ++stored;
        }
    }
    // Grid columns are not part of the stored count. The window limits name columns too, and those
    // must exist in the grid's own table.
    for (const SiatkaSekcji& g : siatkiSekcji()) {
        for (const KolumnaSiatki& k : g.kolumny) QVERIFY2(maKolumne(g.tabela, k.kolumna), k.kolumna);
        for (const LimitOkna& l : g.limityOkna) QVERIFY2(maKolumne(g.tabela, l.kolumna), l.pole);
    }
    // ids 100, 101, 102, 103, 104, 3, 4, 5, 6, 7, 8, 18, 19, 20, 25, 23, 24, 26
    QCOMPARE(stored, 97);
}

// znajdzPole takes a name without a section, so a name used in two sections would make one of the
// fields unreachable.
void TestTabeleSekcji::nazwyPolUnikalne()
{
    QSet<QString> nazwy;
    for (const SekcjaOpis& s : sekcje())
        for (const PoleSekcji& p : s.pola) {
            if (!p.pole) continue;
            QVERIFY2(!nazwy.contains(QLatin1String(p.pole)), p.pole);
            nazwy.insert(QLatin1String(p.pole));
            const SekcjaOpis* gdzie = nullptr;
            // Compares addresses, so the lookup must end at this very entry, and gdzie must point
            // at the section that owns it.
            QCOMPARE(znajdzPole(QLatin1String(p.pole), &gdzie), &p);
            QCOMPARE(gdzie, &s);
        }
    QVERIFY(!znajdzPole(QStringLiteral("me999")));
}

// Ties the load order, the identifiers in the section table and the page numbers together. The
// order is compared as a list and the table as a set, so a section may stand in another place in
// the table than in the load order, where 25 comes between 21 and 22.
void TestTabeleSekcji::identyfikatoryIKolejnosc()
{
    const QList<int> oczekiwane = {100, 101, 102, 103, 104, 2, 3, 4, 5, 6, 7, 8, 10, 11, 18, 19, 20, 21, 25, 22, 23, 24, 26};
    // The function is called twice, so both calls must return the same container or the two
    // iterators would not belong together.
    QList<int> kolejnosc(kolejnoscWczytywania().begin(), kolejnoscWczytywania().end());
    QCOMPARE(kolejnosc, oczekiwane);
    QSet<int> zTabeli;
    for (const SekcjaOpis& s : sekcje())
        if (s.identyfikator) {
            QVERIFY(!zTabeli.contains(s.identyfikator));
            zTabeli.insert(s.identyfikator);
            QCOMPARE(sekcja(s.identyfikator), &s);
            QVERIFY(s.przyciskZapisz && s.przyciskPomin && s.tabela);
        }
    // Set equality works both ways: an identifier missing from the load order fails just as one
    // missing from the table does.
    QCOMPARE(zTabeli, QSet<int>(oczekiwane.begin(), oczekiwane.end()));
    // Gaps inside the range, values next to its ends and a negative number must all give null.
    for (int brak : {0, 1, 9, 12, 17, 27, 105, -3}) QVERIFY(!sekcja(brak));
    // Every section 1..24 has a page, in order.
    int poprzedni = 0;
    for (const SekcjaOpis& s : sekcje()) {
        // Neighbouring entries may share a number, but none may be skipped or come back later:
        // after 5, only 5 or 6 passes. With the final comparison to 24 this proves that each
        // number occurs.
        QVERIFY(s.numer == poprzedni || s.numer == poprzedni + 1);
        // Page names count from zero, so section 1 is on t0 and section 24 on t23.
        QCOMPARE(QString::fromLatin1(s.strona), QStringLiteral("t%1").arg(s.numer - 1));
        poprzedni = s.numer;
    }
    QCOMPARE(poprzedni, 24);
}

// A list button states its kind twice, in rodzajWykazu and through its tag, and the two must
// agree. Kinds go into a set, so buttons that share a kind count once.
void TestTabeleSekcji::przyciskiWykazowZgodneZTagami()
{
    QSet<int> rodzaje;
    for (const SekcjaOpis& s : sekcje())
        for (const PoleSekcji& p : s.pola)
            if (p.edytor == Edytor::PrzyciskWykazu) {
                QCOMPARE(RodzajWykazu(p.tag), p.rodzajWykazu);
                rodzaje.insert(p.rodzajWykazu);
            }
    // Kinds 1..48 except the section grids 13 and 14 have a button.
    QCOMPARE(rodzaje.size(), 46);
    // Together with the size of 46 this also rules out kinds beyond 48: the loop accounts for all
    // 46 members and leaves no room for another.
    for (int r = 1; r <= 48; ++r) QCOMPARE(rodzaje.contains(r), r != 13 && r != 14);
}

// The tags do not map by one formula, so rows sit where the offset changes: 3 to 15 and 14 to 26
// add 12, 25 to 3 and 28 to 6 take away 22, 29 to 8 and 32 to 11 take away 21. A tag without a
// kind gives -1.
void TestTabeleSekcji::rodzajWykazu_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("rodzaj");
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("2") << 2 << 2;
    QTest::newRow("3") << 3 << 15;
    QTest::newRow("14") << 14 << 26;
    QTest::newRow("15 none") << 15 << -1;
    QTest::newRow("17") << 17 << 27;
    QTest::newRow("23") << 23 << 47;
    QTest::newRow("24") << 24 << 48;
    QTest::newRow("25") << 25 << 3;
    QTest::newRow("28") << 28 << 6;
    QTest::newRow("29") << 29 << 8;
    QTest::newRow("32") << 32 << 11;
    QTest::newRow("39") << 39 << 7;
    QTest::newRow("40") << 40 << 12;
    QTest::newRow("151") << 151 << 28;
    QTest::newRow("163") << 163 << 40;
    QTest::newRow("164 none") << 164 << -1;
    QTest::newRow("165") << 165 << 41;
    QTest::newRow("170") << 170 << 46;
    QTest::newRow("0 none") << 0 << -1;
}

void TestTabeleSekcji::rodzajWykazu()
{
    QFETCH(int, tag);
    QFETCH(int, rodzaj);
    QCOMPARE(RodzajWykazu(tag), rodzaj);
}

void TestTabeleSekcji::listyRozwijane()
{
    QCOMPARE(elementyJakoTekst(elementyListy(QStringLiteral("c000"))), (QStringList{"2007", "2008"}));
    QCOMPARE(elementyJakoTekst(elementyListy(QStringLiteral("c006"))),
             (QStringList{"- wybierz kategorię - ", "1", "2", "3", "4", "5", "M"}));
    const QStringList c005 = elementyJakoTekst(elementyListy(QStringLiteral("c005")));
    QCOMPARE(c005.first(), QStringLiteral("- wybierz -"));
    QVERIFY(c005.size() > 2);
    const QStringList c013 = elementyJakoTekst(elementyListy(QStringLiteral("c013")));
    // Sixteen voivodeships and the placeholder in front of them.
    QCOMPARE(c013.size(), 17);
    QCOMPARE(c013.first(), QStringLiteral("- wybierz -"));
    QCOMPARE(c013.at(1), QStringLiteral("dolnośląskie"));
    QCOMPARE(c013.at(5), QStringLiteral("łódzkie"));
    QCOMPARE(c013.last(), QStringLiteral("zachodniopomorskie"));
    for (const QString& w : c013.mid(1)) QCOMPARE(w, w.toLower());
    // A field that is no list gives an empty result, not an error.
    QVERIFY(elementyListy(QStringLiteral("e001")).empty());
}

void TestTabeleSekcji::siatki()
{
    const QStringList oczekiwane = {"StringGridPR1", "StringGridPR3", "StringGridPR4", "StringGridPR5", "StringGridPR6"};
    QStringList nazwy;
    for (const SiatkaSekcji& g : siatkiSekcji()) nazwy << QString::fromLatin1(g.nazwa);
    QCOMPARE(nazwy, oczekiwane);
    QCOMPARE(naglowkiSiatki(*siatka(QStringLiteral("StringGridPR1"))),
             (QStringList{"Nazwisko i imię", "Stanowisko służbowe", "Telefon służbowy", "E-mail"}));
    const QStringList pr6 = naglowkiSiatki(*siatka(QStringLiteral("StringGridPR6")));
    QCOMPARE(pr6.size(), 11);
    // The trailing space belongs to the heading, and the comparison is exact.
    QCOMPARE(pr6.at(2), QStringLiteral("Rok produkcji "));
    QCOMPARE(pr6.at(7), QStringLiteral("Opis zastosowania "));
    QCOMPARE(naglowkiSiatki(*siatka(QStringLiteral("StringGridPR5"))).size(), 5);
    // These identifiers belong to the grid sections. Their table is named both in the section and
    // in its grid, and the two names must be the same.
    for (int id : {2, 10, 11, 21, 22}) {
        QVERIFY(sekcja(id)->siatka);
        QCOMPARE(sekcja(id)->rodzaj, RodzajSekcji::Siatka);
        QCOMPARE(QString::fromLatin1(sekcja(id)->tabela), QString::fromLatin1(sekcja(id)->siatka->tabela));
    }
}

void TestTabeleSekcji::katalogi()
{
    QCOMPARE(katalog_dyscyplin().size(), 64);
    QCOMPARE(wpisKatalogu(katalog_dyscyplin().first()), QStringLiteral("01 - nauki filozoficzne"));
    QCOMPARE(wpisKatalogu(katalog_dyscyplin().last()), QStringLiteral("64 - interdyscyplinarne"));
    QCOMPARE(katalog_PKD_2007().size(), 1014);
    QCOMPARE(katalog_PKD_2004().size(), 1180);
    QCOMPARE(wpisKatalogu(katalog_PKD_2007().first()),
             QStringLiteral("01 - UPRAWY ROLNE, CHÓW I HODOWLA ZWIERZĄT, ŁOWIECTWO, WŁĄCZAJĄC DZIAŁALNOŚĆ USŁUGOWĄ"));
    // The code is typed with a small b: looking up a code ignores letter case.
    QCOMPARE(szukajKodu(katalog_PKD_2007(), QStringLiteral("85.42.b"))->nazwa, QStringLiteral("Szkoły wyższe"));
    QCOMPARE(szukajKodu(katalog_PKD_2004(), QStringLiteral("80.30.C"))->nazwa, QStringLiteral("Szkolnictwo wyższe"));
    // This code belongs to the 2007 edition, so finding it here would mean that the two editions
    // were mixed.
    QVERIFY(!szukajKodu(katalog_PKD_2004(), QStringLiteral("85.42.B")));
    QCOMPARE(&katalogPKD(2004), &katalog_PKD_2004());
    QCOMPARE(&katalogPKD(2007), &katalog_PKD_2007());
    // A year that is neither edition falls back to 2007.
    QCOMPARE(&katalogPKD(0), &katalog_PKD_2007());
    // Case: A-Z only.
    QVERIFY(szukajWpisu(katalog_dyscyplin(), QStringLiteral("24 - MATEMATYKA")));
    // The small ł and ó match the catalogue as they are, and the plain letters match in either
    // case. The next check fails to match because its capital Ł is not folded.
    QVERIFY(szukajWpisu(katalog_dyscyplin(), QStringLiteral("42 - WłóKIENNICTWO")));
    QVERIFY(!szukajWpisu(katalog_dyscyplin(), QStringLiteral("42 - wŁókiennictwo")));
    // No code twice, no blank names.
    for (const auto* k : {&katalog_PKD_2004(), &katalog_PKD_2007()}) {
        QSet<QString> kody;
        for (const klas_pkd& p : *k) {
            QVERIFY(!p.nazwa.trimmed().isEmpty());
            QVERIFY2(!kody.contains(p.kod), qPrintable(p.kod));
            kody.insert(p.kod);
        }
    }
}

void TestTabeleSekcji::wybieraki()
{
    // The namespace is needed because inside the class the bare name means this test slot.
    QCOMPARE(velmira::wybieraki().size(), size_t(2));
    for (const WybieraczOpis& w : velmira::wybieraki()) {
        const SekcjaOpis* s = sekcja(w.identyfikator);
        QVERIFY(s);
        QCOMPARE(s->rodzaj, RodzajSekcji::Katalog);
        const SekcjaOpis* gdzie = nullptr;
        const PoleSekcji* p = znajdzPole(QLatin1String(w.wybrane), &gdzie);
        QVERIFY(p);
        QCOMPARE(p->edytor, Edytor::Wybor);
        QCOMPARE(gdzie, s);
        // The sort mark sits on the heading of the sort column.
        QVERIFY(QString::fromUtf8(w.naglowki[w.kolumnaSortowania]).startsWith(QLatin1String(ZnacznikSortowania)));
        // Taking the index from 1 picks the other of the two headings, so the sort column has to
        // be 0 or 1.
        QVERIFY(!QString::fromUtf8(w.naglowki[1 - w.kolumnaSortowania]).startsWith(QLatin1Char('*')));
    }
    // The position in the table counts: disciplines come first, PKD second.
    QCOMPARE(QLatin1String(velmira::wybieraki()[0].wybrane), QLatin1String(WYBOR_DYSCYPLIN));
    QCOMPARE(QLatin1String(velmira::wybieraki()[1].wybrane), QLatin1String(WYBOR_PKD));
}

void TestTabeleSekcji::grupyKontroli_data()
{
    QTest::addColumn<QString>("pole");
    QTest::addColumn<int>("grupa");
    const auto g = [](GrupaKontroli x) { return int(x); };
    // In these names the middle digit runs over five rows and the last one over the columns: 1 and
    // 2 are whole numbers, 3 and 4 decimals.
    for (const char* p : {"me311", "me312", "me321", "me322", "me331", "me332", "me341", "me342", "me351", "me352"})
        QTest::newRow(p) << p << g(GrupaKontroli::CalkowitaKolumnaSumy);
    for (const char* p : {"me313", "me314", "me323", "me324", "me333", "me334", "me343", "me344", "me353", "me354"})
        QTest::newRow(p) << p << g(GrupaKontroli::DziesietnaKolumnaSumy);
    QStringList kwoty = {"me51", "me52", "me53", "me54", "me55", "me56", "me2001", "me2002", "me2003"};
    // The number is padded to two digits, so i = 1 gives me1801 and me1901 and i = 13 gives me1813
    // and me1913: 26 names on top of the nine above.
    for (int i = 1; i <= 13; ++i) kwoty << QStringLiteral("me18%1").arg(i, 2, 10, QLatin1Char('0'))
                                        << QStringLiteral("me19%1").arg(i, 2, 10, QLatin1Char('0'));
    for (const QString& p : kwoty) QTest::newRow(qPrintable(p)) << p << g(GrupaKontroli::Kwota);
    for (const char* p : {"me41", "me61", "me62", "me63", "me64", "me711", "me712", "me721", "me722", "me731", "me732",
                          "me86_1", "me221"})
        QTest::newRow(p) << p << g(GrupaKontroli::CalkowitaLubPuste);
    QTest::newRow("e004") << "e004" << g(GrupaKontroli::Data);
    QTest::newRow("e011") << "e011" << g(GrupaKontroli::KodPocztowy);
    QTest::newRow("e001") << "e001" << g(GrupaKontroli::Brak);
    // A cell of the sum row has no check of its own, while the cells above it do.
    QTest::newRow("me361") << "me361" << g(GrupaKontroli::Brak);
}

void TestTabeleSekcji::grupyKontroli()
{
    QFETCH(QString, pole);
    QFETCH(int, grupa);
    const PoleSekcji* p = znajdzPole(pole);
    // Stops a row with an unknown name before the pointer is used.
    QVERIFY(p);
    QCOMPARE(int(p->kontrola), grupa);
}

QTEST_GUILESS_MAIN(TestTabeleSekcji)
#include "test_tabele_sekcji.moc"
