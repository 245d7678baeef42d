// Saving and loading the 46 lists stored by the list window, on a copy of the shipped
// survey database.
#include <QSqlQuery>
#include <QtTest>

#include "liczby_tekstem.h"
#include "lists/rodzaje_wykazow.h"
#include "shell/kontekst.h"
#include "store/baza.h"
#include "store/zapis_sekcji.h"
#include "store/zapis_wykazu.h"
#include "testhome.h"

using namespace velmira;

namespace {

// The text a cell shows after a save and a load, by the rules of its column.
QString poZapisieIOdczycie(const OpisRodzajuWykazu& r, const KolumnaWykazu& k, const QString& wejscie)
{
    // This check comes first because reading overrides writing: a PunktyGrupy column shows the
    // kind's fixed points whatever was typed or stored, so the number rules below must not get to
    // it.
    if (k.odczyt == Odczyt::PunktyGrupy) return QString::fromLatin1(r.punktyGrupy);
    // The two number answers belong to the fixed inputs of wejscie(): " 1500,5 " comes back as
    // "1500,50" and "12,5" as "12,50". Change them together.
    if (k.zapis == Zapis::TekstLiczby) return QStringLiteral("1500,50");
    if (k.zapis == Zapis::LiczbaLubZero) return QStringLiteral("12,50");
    // Blanks at the ends can be lost on either side, by the column's write rule or by its read
    // rule, and one of them is enough. A column with neither gives the text back unchanged, blanks
    // included.
    const bool przycinany = k.zapis == Zapis::Waski || k.zapis == Zapis::SzerokiPrzyciety || k.odczyt == Odczyt::Waski;
    return przycinany ? wejscie.trimmed() : wejscie;
}

// The text to type into a cell of this column. Number columns get a fixed decimal-comma number
// instead of `tekst`, because letters there would either make the save fail or come back as 0,00.
QString wejscie(const KolumnaWykazu& k, const QString& tekst)
{
    if (k.zapis == Zapis::TekstLiczby) return QStringLiteral(" 1500,5 ");
    if (k.zapis == Zapis::LiczbaLubZero) return QStringLiteral("12,5");
    return tekst;
}

// Runs a query for a single number. A statement that fails or yields no row gives -1, so a
// misspelt table or column can't pass for a count of 0. The value is bound only when it is valid;
// the default, an invalid QVariant, is for SQL without a placeholder.
int policz(const QSqlDatabase& db, const QString& sql, const QVariant& wartosc = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    if (wartosc.isValid()) q.addBindValue(wartosc);
    if (!q.exec() || !q.next()) return -1;
    return q.value(0).toInt();
}

// The description holds the discriminator as text for every kind; it is bound as text or as a
// number according to the kind, to match how the column is stored. Use it only for a kind whose
// `dyskryminator` is set.
QVariant dyskryminator(const OpisRodzajuWykazu& r)
{
    if (r.dyskryminatorTekstowy) return QString::fromLatin1(r.wartosc);
    return QString::fromLatin1(r.wartosc).toInt();
}

// A column name can't be bound to a placeholder, so the callers put this one into the SQL with
// arg(). They check first that `dyskryminator` is not null.
QString kolumnaKindu(const OpisRodzajuWykazu& r) { return QString::fromLatin1(r.dyskryminator); }

}  // namespace

// QtTest calls init() and cleanup() around each data row, not just each function, so every case
// starts from a fresh database. The tests rely on this when they count whole tables or expect
// exactly one stored item.
class TestZapisWykazu : public QObject {
    Q_OBJECT

    test::TestHome* dom = nullptr;
    // Opened on files that `dom` provides, so it has to be deleted before `dom`.
    Baza* baza = nullptr;

    // Builds a grid in the shape the list functions take and return: row 0 holds the column titles
    // and the items start at row 1. The kind must exist, since the description's pointer is used
    // without a check.
    Wykaz wykaz(int rodzaj, const QVector<QStringList>& wiersze)
    {
        Wykaz w;
        w << rodzajWykazu(rodzaj)->tytuly();
        for (const QStringList& x : wiersze) w << x;
        return w;
    }

private Q_SLOTS:
    void init()
    {
        dom = new test::TestHome;
        QVERIFY(dom->ok());
        baza = new Baza;
        QString blad;
        QVERIFY2(baza->otworz(dom->sciezkaBazy(), dom->sciezkaListy(), &blad), qPrintable(blad));
    }
    void cleanup()
    {
        // The database goes first, while the home that holds its files still exists.
        delete baza;
        delete dom;
        baza = nullptr;
        dom = nullptr;
    }

    void kazdyRodzaj_data()
    {
        QTest::addColumn<int>("rodzaj");
        // Kinds kept in a section grid are left out because ZapiszWykaz and WczytajWykaz refuse
        // them; kindsOfSectionGridsAreNotListSaves covers that.
        for (const OpisRodzajuWykazu& r : rodzajeWykazu())
            if (!r.wSekcji()) QTest::addRow("rodzaj %d", r.rodzaj) << r.rodzaj;
    }

    // A filled row, a blank row, a row failing the skip rule and a second filled row: the two
    // filled rows are stored under the kind's discriminator, in grid order, and come back.
    void kazdyRodzaj()
    {
        QFETCH(int, rodzaj);
        const OpisRodzajuWykazu& r = *rodzajWykazu(rodzaj);
        const int n = r.liczbaKolumn();
        QSqlDatabase db = baza->ankieta();

        // A sibling list in the same table must survive the save.
        const OpisRodzajuWykazu* brat = nullptr;
        // A sibling is sought only when the kind has a discriminator. Without one the kind owns
        // its whole table and a save clears everything in it, so no other row could survive. The
        // loop doesn't stop at the first match; the last one is used, and any would do.
        for (const OpisRodzajuWykazu& b : rodzajeWykazu())
            if (b.rodzaj != rodzaj && !b.wSekcji() && qstrcmp(b.tabela, r.tabela) == 0 && r.dyskryminator) brat = &b;
        // The sibling's row is stored before the save under test, so that a delete reaching too
        // far would have something to destroy.
        if (brat) {
            QStringList w;
            for (int i = 0; i < brat->liczbaKolumn(); ++i)
                w << wejscie(brat->kolumny[i], QStringLiteral("brat %1").arg(i));
            const auto z = ZapiszWykaz(*baza, brat->rodzaj, wykaz(brat->rodzaj, {w}));
            QVERIFY2(z.ok, qPrintable(z.blad));
        }

        QStringList zapelniony, drugi, pusty, pominiety;
        for (int i = 0; i < n; ++i) {
            const KolumnaWykazu& k = r.kolumny[i];
            // "Zeta" before "Alfa": the load must keep grid order, not sort.
            zapelniony << wejscie(k, QStringLiteral("  Zeta żółć %1-%2 € ").arg(rodzaj).arg(i));
            drugi << wejscie(k, QStringLiteral("Alfa ŁĄKA %1-%2").arg(rodzaj).arg(i));
            pusty << QStringLiteral(" ");
            // Bit i of `pomijane` puts column i under the skip rule: a row is dropped when all the
            // marked columns are blank. With a mask of 5, columns 0 and 2 would get blanks and
            // column 1 would get text, which must not be enough to keep the row.
            if (r.pomijane & (1u << i)) {
                pominiety << QStringLiteral("  ");
            } else {
                pominiety << wejscie(k, QStringLiteral("bez wymaganych %1").arg(i));
            }
        }
        KontekstAplikacji kontekst;
        // Set beforehand so that the change is visible: a successful save has to clear the flag. A
        // refused save leaves it alone, as odrzuconyWierszNicNieNiszczy checks.
        kontekst.dane_zapisane = true;
        // The two rows to be dropped stand between the two good ones, so the load also shows that
        // no gap is left: grid rows 1 and 4 come back as rows 1 and 2.
        const auto zapis = ZapiszWykaz(*baza, rodzaj, wykaz(rodzaj, {zapelniony, pusty, pominiety, drugi}), &kontekst);
        QVERIFY2(zapis.ok, qPrintable(zapis.blad));
        // For kinds 1 and 2 the count goes by the semicolons in the scope, not by rows. The texts
        // used here have none, so each row still counts as 1 and the same expectation fits every
        // kind.
        QCOMPARE(zapis.liczba, 2);
        QVERIFY(!kontekst.dane_zapisane);
        // The count the list button shows without reading the items: the sibling's row is not counted.
        QCOMPARE(LiczbaPozycjiWykazu(*baza, rodzaj), std::optional<int>(2));

        const QString tabela = QString::fromLatin1(r.tabela);
        if (r.dyskryminator) {
            QCOMPARE(policz(db, QStringLiteral("select count(*) from %1 where %2 = ?").arg(tabela, kolumnaKindu(r)),
                            dyskryminator(r)),
                     2);
            if (brat) {
                // The kind's two rows plus the sibling's one. The total also shows that the save
                // left no skipped row behind under some other discriminator.
                QCOMPARE(policz(db, QStringLiteral("select count(*) from %1").arg(tabela)), 3);
                const auto b = WczytajWykaz(*baza, brat->rodzaj);
                QVERIFY(b.ok);
                QCOMPARE(b.liczba, 1);
            }
        } else {
            // With no discriminator the whole table is the list, so the plain row count must be
            // the same 2.
            QCOMPARE(policz(db, QStringLiteral("select count(*) from %1").arg(tabela)), 2);
        }
        // Fixed columns get the same value in each row of the kind. The sibling's row carries the
        // same `lista` value, so it is matched too and the count is 2 + 1 = 3; in any other fixed
        // column only the kind's own two rows match.
        for (const StalaKolumna& s : r.stale)
            QCOMPARE(policz(db,
                            QStringLiteral("select count(*) from %1 where %2 = ?").arg(tabela, QLatin1String(s.pole)),
                            QString::fromUtf8(s.wartosc)),
                     brat && qstrcmp(s.pole, "lista") == 0 ? 3 : 2);

        const auto odczyt = WczytajWykaz(*baza, rodzaj);
        QVERIFY2(odczyt.ok, qPrintable(odczyt.blad));
        QCOMPARE(odczyt.liczba, 2);
        QCOMPARE(odczyt.podpis, QStringLiteral("liczba=2 -> wykaz"));
        QCOMPARE(odczyt.przycisk, QString::fromLatin1(r.przycisk));
        // The title row and two items.
        QCOMPARE(odczyt.wykaz.size(), 3);
        QCOMPARE(odczyt.wykaz[0], r.tytuly());
        for (int i = 0; i < n; ++i) {
            const KolumnaWykazu& k = r.kolumny[i];
            QCOMPARE(odczyt.wykaz[1][i], poZapisieIOdczycie(r, k, zapelniony[i]));
            QCOMPARE(odczyt.wykaz[2][i], poZapisieIOdczycie(r, k, drugi[i]));
        }
        // Every detail field named for the kind gets the declared length of its column.
        for (const KolumnaWykazu& k : r.kolumny) {
            // `limit` is a blank-separated list of detail field names, so one column can set the
            // length of several fields. Null means that the column limits none.
            if (!k.limit) continue;
            for (const QString& pole : QString::fromLatin1(k.limit).split(QLatin1Char(' '))) {
                QVERIFY2(odczyt.limity.contains(pole), qPrintable(pole));
                QCOMPARE(odczyt.limity.value(pole), Baza::limitKolumny(db, tabela, QLatin1String(k.pole)));
                // Without this check the comparison above would also pass if both sides reported 0
                // for a column whose length was not found.
                QVERIFY(odczyt.limity.value(pole) > 0);
            }
        }

        // Saving the list again with only its blank row empties it.
        const auto pustyZapis = ZapiszWykaz(*baza, rodzaj, pustyWykaz(rodzaj));
        QVERIFY(pustyZapis.ok);
        QCOMPARE(pustyZapis.liczba, 0);
        const auto pustyOdczyt = WczytajWykaz(*baza, rodzaj);
        QCOMPARE(pustyOdczyt.podpis, QStringLiteral("liczba=0 -> wykaz"));
        // An empty list loads as the titles plus one blank row with the full number of cells, not
        // as the titles alone. Code that reads row 1 can therefore rely on it being there.
        QCOMPARE(pustyOdczyt.wykaz.size(), 2);
        QVERIFY(wykazPusty(pustyOdczyt.wykaz));
        QCOMPARE(pustyOdczyt.wykaz[1].size(), n);
        // Emptying the list removes only rows with its own discriminator.
        if (brat) QCOMPARE(WczytajWykaz(*baza, brat->rodzaj).liczba, 1);
    }

    void kindsOfSectionGridsAreNotListSaves()
    {
        // Numbers outside the range of kinds (-1, 0 and 51) are refused through `ok` just like the
        // section grids, so an unknown kind must not be dereferenced. pustyWykaz() is called with
        // them as well and has to cope.
        for (int rodzaj : {0, 13, 14, 49, 50, -1, 51}) {
            QVERIFY(!ZapiszWykaz(*baza, rodzaj, pustyWykaz(rodzaj)).ok);
            QVERIFY(!WczytajWykaz(*baza, rodzaj).ok);
        }
    }

    // In these cases the count equals the number of semicolons, but is at least 1.
    // "chemii;biochemii;biotechnologii;" gives 3; a scope with no semicolon, or a blank one, gives
    // 1; in " fizyki;geofizyki " the text after the last semicolon adds nothing, so the result is
    // 1.
    void zakresUprawnien_data()
    {
        QTest::addColumn<int>("rodzaj");
        QTest::addColumn<QString>("zakres");
        QTest::addColumn<int>("liczba");
        QTest::newRow("three disciplines") << 1 << "chemii;biochemii;biotechnologii;" << 3;
        QTest::newRow("no semicolon") << 2 << "chemii biochemii fizyki" << 1;
        QTest::newRow("blank scope") << 1 << "   " << 1;
        QTest::newRow("text after the last semicolon") << 2 << " fizyki;geofizyki " << 1;
    }
    void zakresUprawnien()
    {
        QFETCH(int, rodzaj);
        QFETCH(QString, zakres);
        QFETCH(int, liczba);
        // A single row, so any count above 1 can come only from its scope.
        const auto z = ZapiszWykaz(*baza, rodzaj, wykaz(rodzaj, {{QStringLiteral("nauk chemicznych"), zakres}}));
        QVERIFY(z.ok);
        QCOMPARE(z.liczba, liczba);
        const auto o = WczytajWykaz(*baza, rodzaj);
        QCOMPARE(o.liczba, liczba);
        QCOMPARE(o.podpis, podpisLiczby(liczba));
        // Semicolons matter only for counting. The scope is stored in one piece and comes back
        // whole, trimmed at the ends.
        QCOMPARE(o.wykaz[1][1], zakres.trimmed());
        // The button's count reads only the scope, by the same rule.
        QCOMPARE(LiczbaPozycjiWykazu(*baza, rodzaj), std::optional<int>(liczba));
    }

    void uprawnieniaTrzymajaSieSwojegoRodzaju()
    {
        const auto dr = ZapiszWykaz(*baza, 1,
                                    wykaz(1, {{"nauk chemicznych", "chemii;biochemii;"}, {"nauk fizycznych", "fizyki;"}}));
        // Two semicolons in the first row and one in the second: 2 + 1 = 3 disciplines, although
        // the table query below finds only 2 rows for 'dr'.
        QCOMPARE(dr.liczba, 3);
        const auto hab = ZapiszWykaz(*baza, 2, wykaz(2, {{"nauk o Ziemi", "geologii;"}}));
        QCOMPARE(hab.liczba, 1);
        QCOMPARE(policz(baza->ankieta(), "select count(*) from dane_wykaz_uprawnien where rodzaj = 'dr'"), 2);
        QCOMPARE(policz(baza->ankieta(), "select count(*) from dane_wykaz_uprawnien where rodzaj = 'hab'"), 1);
        // The text discriminator is exact: "DR" belongs to neither list.
        QSqlQuery q(baza->ankieta());
        QVERIFY(q.exec("insert into dane_wykaz_uprawnien (rodzaj, nazwa_stopnia, zakres) values ('DR', 'x', 'y;')"));
        QCOMPARE(WczytajWykaz(*baza, 1).liczba, 3);
        QCOMPARE(LiczbaPozycjiWykazu(*baza, 1), std::optional<int>(3));
        QCOMPARE(LiczbaPozycjiWykazu(*baza, 2), std::optional<int>(1));
        QVERIFY(ZapiszWykaz(*baza, 1, pustyWykaz(1)).ok);
        // What remains is the 'hab' row and the 'DR' row inserted by hand. Emptying list 1 removed
        // its two 'dr' rows and nothing else.
        QCOMPARE(policz(baza->ankieta(), "select count(*) from dane_wykaz_uprawnien"), 2);
        QCOMPARE(WczytajWykaz(*baza, 2).liczba, 1);
    }

    // The counts of many kinds at once, tables shared by kinds read once: each as
    // LiczbaPozycjiWykazu gives it, rows of other kinds and of no kind left out.
    void liczbyWieluWykazow()
    {
        QSqlQuery q(baza->ankieta());
        // The tables are cleared first so that the expected numbers follow from these inserts
        // alone.
        for (const char* sql : {
                 "delete from dane_wykaz_konferencji", "delete from dane_wykaz_kontraktow",
                 "delete from dane_wykaz_sieci_nauk", "delete from dane_wykaz_uprawnien",
                 // '3' in the number column is stored as 3; the null belongs to no kind.
                 "insert into dane_wykaz_konferencji (rodzaj, nazwa) values (2, 'a'), (2, 'b'), (3, 'c'), "
                 "(NULL, 'd'), ('3', 'e')",
                 "insert into dane_wykaz_kontraktow (rodzaj, nazwa) values (4, 'x'), (4, 'y'), (4, 'z'), (1, 'v')",
                 "insert into dane_wykaz_sieci_nauk (nazwa_sieci) values ('s1'), ('s2')",
                 "insert into dane_wykaz_uprawnien (rodzaj, nazwa_stopnia, zakres) values ('dr', 'n', 'a;b;'), "
                 "('hab', 'm', 'c'), ('DR', 'x', 'y;')",
             })
            QVERIFY2(q.exec(QString::fromLatin1(sql)), sql);
        // Pairs of list kind and expected count. Kind 22 has rows 'a' and 'b'; kind 23 has 'c' and
        // the '3' stored as a number; 'd' and 'DR' are counted nowhere. Kinds 16 and 17 have no
        // rows, though their table holds rows of kinds 15 and 18. Kind 1 gets 2 from the
        // semicolons in 'a;b;'.
        const QVector<QPair<int, int>> oczekiwane{{22, 2}, {23, 2}, {15, 1}, {16, 0}, {17, 0}, {18, 3},
                                                  {19, 2}, {1, 2}, {2, 1}};
        QVector<int> rodzaje;
        for (const auto& [rodzaj, liczba] : oczekiwane) rodzaje << rodzaj;
        const std::optional<QHash<int, int>> liczby = LiczbyPozycjiWykazow(*baza, rodzaje);
        QVERIFY(liczby);
        QCOMPARE(liczby->size(), oczekiwane.size());
        for (const auto& [rodzaj, liczba] : oczekiwane) {
            // The default of -1 tells a missing kind from an empty one: kinds 16 and 17 must be in
            // the result with 0, not left out of it.
            QCOMPARE(liczby->value(rodzaj, -1), liczba);
            QCOMPARE(LiczbaPozycjiWykazu(*baza, rodzaj), std::optional<int>(liczba));
        }
        // A kind kept in a section grid is not counted as a list.
        QVERIFY(!LiczbyPozycjiWykazow(*baza, {22, 13}));
    }

    // A stored kind text with blanks around it: the list that shows the row is the one whose
    // save replaces it, so saving never copies it nor leaves it behind.
    void uprawnieniaZOdstepami_data()
    {
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<int>("wlasciciel");  // list kind showing the row; 0: neither
        QTest::newRow("spacje wokół dr") << " dr " << 1;
        // SQLite's trim() with one argument removes spaces only. A tab or a line break therefore
        // shows whether the load and the delete agree on what counts as a blank.
        QTest::newRow("tabulator po dr") << "dr\t" << 1;
        QTest::newRow("nowy wiersz przed hab") << "\r\nhab" << 2;
        QTest::newRow("spacja po hab") << "hab " << 2;
        // Only the blanks at the ends are forgiven. Letter case and blanks inside the text still
        // count, so this row and the next belong to neither list.
        QTest::newRow("wielkie litery") << " DR " << 0;
        QTest::newRow("spacja w środku") << "d r" << 0;
    }
    void uprawnieniaZOdstepami()
    {
        QFETCH(QString, rodzaj);
        QFETCH(int, wlasciciel);
        QSqlDatabase db = baza->ankieta();
        QSqlQuery q(db);
        // Inserted directly, because a save through ZapiszWykaz would write the kind's own
        // discriminator without the blanks.
        q.prepare("insert into dane_wykaz_uprawnien (rodzaj, nazwa_stopnia, zakres) values (?, 'nauk o Ziemi', 'geologii;')");
        q.addBindValue(rodzaj);
        QVERIFY(q.exec());
        const QString ileStarych = "select count(*) from dane_wykaz_uprawnien where nazwa_stopnia = 'nauk o Ziemi'";
        // Both lists load and save over the same stored row: the owner must replace it and the
        // other list must leave it alone.
        for (int r : {1, 2}) {
            const auto o = WczytajWykaz(*baza, r);
            QVERIFY(o.ok);
            QCOMPARE(o.liczba, r == wlasciciel ? 1 : 0);
            QCOMPARE(LiczbaPozycjiWykazu(*baza, r), std::optional<int>(r == wlasciciel ? 1 : 0));
            QCOMPARE(o.wykaz[1][0], r == wlasciciel ? QStringLiteral("nauk o Ziemi") : QString());
            for (int raz = 0; raz < 2; ++raz) {  // saving what was loaded, twice, changes nothing
                const auto z = ZapiszWykaz(*baza, r, o.wykaz);
                QVERIFY2(z.ok, qPrintable(z.blad));
                QCOMPARE(z.liczba, r == wlasciciel ? 1 : 0);
                // A count of 2 would mean that the owner's delete missed the padded row and added
                // a copy beside it; 0 would mean that a list that doesn't show the row removed it.
                QCOMPARE(policz(db, ileStarych), 1);
            }
        }
        // An emptied list removes the row it showed, and only that list does.
        for (int r : {1, 2}) QVERIFY(ZapiszWykaz(*baza, r, pustyWykaz(r)).ok);
        // With both lists emptied, the row is left only if neither of them showed it.
        QCOMPARE(policz(db, ileStarych), wlasciciel == 0 ? 1 : 0);
    }

    // Texts longer than their columns are named for the question and kept whole unless the
    // save was allowed to shorten them.
    void tekstDluzszyNizKolumna()
    {
        const QString nazwa = QString(300, QChar(0x17C));  // "ż" x 300; `nazwa` holds 255
        // Only the second item is too long, and in two cells: 300 characters against 255, and 51
        // against 50. The first item must not be reported.
        const Wykaz w = wykaz(15, {{"Krótki", "S1", "N1"}, {nazwa, "S2", QString(51, QLatin1Char('9'))}});
        const QVector<DlugiTekst> dlugie = DlugieTekstyWykazu(*baza, 15, w);
        QCOMPARE(dlugie.size(), 2);
        // The position counts items from 1 and leaves out the title row, so the second item is
        // "pozycja 2".
        QCOMPARE(dlugie[0].gdzie, QStringLiteral("nazwa kontraktu, pozycja 2"));
        QCOMPARE(dlugie[0].dlugosc, 300);
        QCOMPARE(dlugie[0].limit, 255);
        QCOMPARE(dlugie[1].dlugosc, 51);
        QCOMPARE(dlugie[1].limit, 50);
        // SQLite doesn't enforce declared text lengths, so without permission to shorten the save
        // stores all 300 characters and the load returns them.
        QVERIFY(ZapiszWykaz(*baza, 15, w).ok);
        QCOMPARE(WczytajWykaz(*baza, 15).wykaz[2][0], nazwa);
        // The last argument allows shortening. Texts are cut at the end to the declared length,
        // 300 to 255 and 51 to 50, and texts that fit stay as they are.
        QVERIFY(ZapiszWykaz(*baza, 15, w, nullptr, true).ok);
        const auto o = WczytajWykaz(*baza, 15);
        QCOMPARE(o.wykaz[2][0], QString(255, QChar(0x17C)));
        QCOMPARE(o.wykaz[2][2], QString(50, QLatin1Char('9')));
        QCOMPARE(o.wykaz[1], (QStringList{"Krótki", "S1", "N1"}));
        // After shortening there is nothing left to ask about.
        QVERIFY(DlugieTekstyWykazu(*baza, 15, o.wykaz).isEmpty());
    }

    // In this column a text that is not a number doesn't stop the save, it becomes 0. "12.5" is
    // one of these, because only a comma is taken as the decimal sign; it shows 0,00 and not
    // 12,50.
    void punktyPublikacji_data()
    {
        QTest::addColumn<QString>("punkty");
        QTest::addColumn<QString>("pokazane");
        QTest::newRow("blank") << "" << "0,00";
        QTest::newRow("not a number") << "dwadzieścia" << "0,00";
        QTest::newRow("full stop") << "12.5" << "0,00";
        QTest::newRow("comma") << "12,5" << "12,50";
        QTest::newRow("whole") << " 140 " << "140,00";
        QTest::newRow("negative") << "-3" << "-3,00";
    }
    void punktyPublikacji()
    {
        QFETCH(QString, punkty);
        QFETCH(QString, pokazane);
        // The save must succeed for the invalid texts too, unlike the income and fee columns in
        // odrzuconyWierszNicNieNiszczy, where such a text refuses the whole list.
        const auto z = ZapiszWykaz(*baza, 4, wykaz(4, {{"Czasopismo", "Tytuł", "Autor", "2008, 1, 1-10", "", punkty}}));
        QVERIFY2(z.ok, qPrintable(z.blad));
        QCOMPARE(z.liczba, 1);
        QCOMPARE(WczytajWykaz(*baza, 4).wykaz[1][5], pokazane);
        QCOMPARE(policz(baza->ankieta(), "select count(*) from dane_wykaz_publikacji where grupa = 2 and lista = '2009'"),
                 1);
    }

    // The points shown depend on the kind alone, so each kind has one expected number whatever its
    // row contains.
    void punktyMonografiiZGrupy_data()
    {
        QTest::addColumn<int>("rodzaj");
        QTest::addColumn<QString>("punkty");
        QTest::newRow("8.4.a") << 8 << "24";
        QTest::newRow("8.4.b") << 9 << "7";
        QTest::newRow("8.4.c") << 10 << "12";
        QTest::newRow("8.4.d") << 11 << "3";
    }
    void punktyMonografiiZGrupy()
    {
        QFETCH(int, rodzaj);
        QFETCH(QString, punkty);
        QStringList w{"Wydawca", "Monografia", "Rozdział", "Autor", "2008"};
        // Kinds 8 and 10 have no chapter column, so their rows have five cells with the points and
        // those of kinds 9 and 11 have six.
        if (rodzaj == 8 || rodzaj == 10) w.removeAt(2);
        w << QStringLiteral("99");  // typed points are not kept
        QVERIFY(ZapiszWykaz(*baza, rodzaj, wykaz(rodzaj, {w})).ok);
        // The typed 99 is replaced with 0 in the table; the number shown is supplied when the list
        // is loaded.
        QCOMPARE(policz(baza->ankieta(), "select count(*) from dane_wykaz_monografii where Liczba_punktow = 0"), 1);
        const auto o = WczytajWykaz(*baza, rodzaj);
        QCOMPARE(o.wykaz[1].last(), punkty);
        QCOMPARE(o.wykaz[1].size(), w.size());
        // A stored points value is not read either.
        QSqlQuery q(baza->ankieta());
        QVERIFY(q.exec("update dane_wykaz_monografii set Liczba_punktow = 55"));
        QCOMPARE(WczytajWykaz(*baza, rodzaj).wykaz[1].last(), punkty);
    }

    void konferencjeNieRuszajaInnychRodzajow()
    {
        // Three neighbours of kind 22 in the same table, each with one row that the two saves of
        // kind 22 must not touch.
        for (int r : {21, 23, 24})
            QVERIFY(ZapiszWykaz(*baza, r, wykaz(r, {{QStringLiteral("Konferencja %1").arg(r), "Referat"}})).ok);
        QVERIFY(ZapiszWykaz(*baza, 22, wykaz(22, {{"K1", "R1"}, {"K2", "R2"}})).ok);
        // The second save replaces the list instead of adding to it: K1 and K2 go and only K3 is
        // left.
        QVERIFY(ZapiszWykaz(*baza, 22, wykaz(22, {{"K3", "R3"}})).ok);
        for (int r : {21, 23, 24}) {
            const auto o = WczytajWykaz(*baza, r);
            QCOMPARE(o.liczba, 1);
            QCOMPARE(o.wykaz[1][0], QStringLiteral("Konferencja %1").arg(r));
        }
        QCOMPARE(WczytajWykaz(*baza, 24).wykaz[1][1], QStringLiteral("Referat"));
        const auto k22 = WczytajWykaz(*baza, 22);
        QCOMPARE(k22.liczba, 1);
        QCOMPARE(k22.wykaz[1], (QStringList{"K3", "R3"}));
        // Lists 1 and 3 store no paper title, even when the grid holds one.
        QCOMPARE(policz(baza->ankieta(),
                        "select count(*) from dane_wykaz_konferencji where rodzaj in (1, 3) and tytul_referatu = ''"),
                 2);
        // Only the conference of kind 21 is returned, though rows of kinds 22, 23 and 24 are in
        // the table as well.
        QCOMPARE(baza->nazwyKonferencjiMiedzynarodowych(), QStringList{"Konferencja 21"});
    }

    void konferencjaBezNazwyPominieta()
    {
        // The conference name decides: a paper title alone doesn't keep the row, while a name
        // without a title does. The kept row moves up to be the first item.
        const auto z = ZapiszWykaz(*baza, 24, wykaz(24, {{"", "Referat bez konferencji"}, {"Konf", ""}}));
        QCOMPARE(z.liczba, 1);
        const auto o = WczytajWykaz(*baza, 24);
        QCOMPARE(o.wykaz.size(), 2);
        QCOMPARE(o.wykaz[1], (QStringList{"Konf", ""}));
    }

    void redaktorzyUsuwajaCalaTabele()
    {
        QSqlQuery q(baza->ankieta());
        QVERIFY(q.exec("insert into dane_wykaz_redaktor_czasopism (nazwisko_imie, grupa) values ('Obcy', '8.1.a')"));
        QVERIFY(ZapiszWykaz(*baza, 7, wykaz(7, {{"Kowalski Jan", "Czasopismo", " 1234-5678 ", "8.1.b"}})).ok);
        // 1 and not 2: this kind has no discriminator, so its save clears the whole table, the row
        // inserted by hand included.
        QCOMPARE(policz(baza->ankieta(), "select count(*) from dane_wykaz_redaktor_czasopism"), 1);
        const auto o = WczytajWykaz(*baza, 7);
        QCOMPARE(o.wykaz[1], (QStringList{"Kowalski Jan", "Czasopismo", "1234-5678", "8.1.b"}));
    }

    // A row of kind 38 is kept when it has a date or creators. The title alone doesn't count, so
    // such a row is dropped.
    void prawaAutorskieRegulaPomijania_data()
    {
        QTest::addColumn<QStringList>("wiersz");
        QTest::addColumn<int>("liczba");
        QTest::addColumn<QStringList>("pokazany");  // the row reloaded, when it was stored
        QTest::newRow("date and creators, no title") << QStringList{"01/02/2007", "", "Nowak"} << 1
                                                     << QStringList{"01/02/2007", "", "Nowak"};
        QTest::newRow("title only") << QStringList{"", "Utwór", ""} << 0 << QStringList{};
        // The blank in the creators cell comes back as it was, while the blank date in the next
        // case comes back empty. The two columns follow different trimming rules.
        QTest::newRow("date only") << QStringList{"01/02/2007", "", " "} << 1 << QStringList{"01/02/2007", "", " "};
        QTest::newRow("creators only") << QStringList{" ", "", "Nowak"} << 1 << QStringList{"", "", "Nowak"};
    }
    void prawaAutorskieRegulaPomijania()
    {
        QFETCH(QStringList, wiersz);
        QFETCH(int, liczba);
        QFETCH(QStringList, pokazany);
        const auto z = ZapiszWykaz(*baza, 38, wykaz(38, {wiersz}));
        QVERIFY(z.ok);
        QCOMPARE(z.liczba, liczba);
        QCOMPARE(policz(baza->ankieta(), "select count(*) from dane_wykaz_praw_ochronnych where rodzaj = 3"), liczba);
        const auto o = WczytajWykaz(*baza, 38);
        // The size is 2 either way: the titles with the stored row, or the titles with the blank
        // row of an empty list.
        QCOMPARE(o.wykaz.size(), 2);
        QCOMPARE(o.wykaz[1], (liczba ? pokazany : QStringList{"", "", ""}));
    }

    // Each bad row has one cell that can't be read as a number: "sto", and "1.000,00" with its
    // full stop.
    void odrzuconyWierszNicNieNiszczy_data()
    {
        QTest::addColumn<int>("rodzaj");
        QTest::addColumn<QStringList>("dobry");
        QTest::addColumn<QStringList>("zly");
        QTest::newRow("income") << 40 << QStringList{"T", "S", "100,5", "O", "J", "F", "W", "0", "N"}
                                << QStringList{"T2", "S2", "sto", "O2", "J2", "F2", "W2", "0", "N2"};
        QTest::newRow("licence fee") << 45 << QStringList{"Licencja", "01/01/2008", "Firma", "1000"}
                                     << QStringList{"Licencja 2", "01/01/2008", "Firma", "1.000,00"};
    }
    void odrzuconyWierszNicNieNiszczy()
    {
        QFETCH(int, rodzaj);
        QFETCH(QStringList, dobry);
        QFETCH(QStringList, zly);
        QVERIFY(ZapiszWykaz(*baza, rodzaj, wykaz(rodzaj, {dobry})).ok);
        KontekstAplikacji kontekst;
        kontekst.dane_zapisane = true;
        // The bad row is last, so the old items have been replaced and two new ones added by the
        // time it is refused. Getting the old list back depends on the whole save being one
        // transaction.
        const auto z = ZapiszWykaz(*baza, rodzaj, wykaz(rodzaj, {dobry, dobry, zly}), &kontekst);
        QVERIFY(!z.ok);
        QVERIFY(!z.blad.isEmpty());
        // A refused save changed nothing, so the flag stays set.
        QVERIFY(kontekst.dane_zapisane);
        const auto o = WczytajWykaz(*baza, rodzaj);
        QCOMPARE(o.liczba, 1);
        QCOMPARE(o.wykaz[1][0], dobry[0]);
        // The connection is usable afterwards: a good save goes through.
        QVERIFY(ZapiszWykaz(*baza, rodzaj, wykaz(rodzaj, {dobry, zly.mid(0, 1) + dobry.mid(1)})).ok);
        QCOMPARE(WczytajWykaz(*baza, rodzaj).liczba, 2);
    }

    // The writer row by row: a save given up before zakoncz (the writer dropped, or przerwij)
    // leaves the stored items as they were, and a refused row names its position.
    void zapisWierszamiPrzerwany_data()
    {
        // Both ways of giving up must have the same effect. In the first, only the writer's
        // destructor can undo the work.
        QTest::addColumn<bool>("porzucony");  // dropped without przerwij
        QTest::newRow("porzucony") << true;
        QTest::newRow("przerwany") << false;
    }
    void zapisWierszamiPrzerwany()
    {
        QFETCH(bool, porzucony);
        const QStringList stary{"Stara", "S", "100,5", "O", "J", "F", "W", "0", "N"};
        QVERIFY(ZapiszWykaz(*baza, 40, wykaz(40, {stary})).ok);
        {
            // The block matters: the writer is destroyed at its end, so the changes are undone
            // before the list is read again on the same connection.
            ZapisWykazu zapis(*baza, 40);
            QVERIFY2(zapis.rozpocznij(), qPrintable(zapis.blad()));
            QVERIFY(zapis.dodaj({"Nowa", "S", "1", "O", "J", "F", "W", "0", "N"}));
            QVERIFY(zapis.dodaj({"Nowa 2", "S", "2", "O", "J", "F", "W", "0", "N"}));
            QCOMPARE(zapis.liczba(), 2);
            if (!porzucony) {
                // przerwij() returns false, so a caller can hand its result on as the failed save.
                // It keeps the reason for blad(), and after it no further row is accepted.
                QVERIFY(!zapis.przerwij(QStringLiteral("powód")));
                QCOMPARE(zapis.blad(), QStringLiteral("powód"));
                QVERIFY(!zapis.dodaj({"Po przerwaniu", "S", "3", "O", "J", "F", "W", "0", "N"}));
            }
        }
        const auto o = WczytajWykaz(*baza, 40);
        QCOMPARE(o.liczba, 1);
        QCOMPARE(o.wykaz[1][0], QStringLiteral("Stara"));

        // A new writer must be able to start on the same connection, which shows that the one
        // before left no transaction open.
        ZapisWykazu zapis(*baza, 40);
        QVERIFY(zapis.rozpocznij());
        QVERIFY(zapis.dodaj({"A", "S", "1", "O", "J", "F", "W", "0", "N"}));
        QVERIFY(zapis.dodaj({"B", "S", "2", "O", "J", "F", "W", "0", "N"}));
        QVERIFY(!zapis.dodaj({"C", "S", "sto", "O", "J", "F", "W", "0", "N"}));
        // The message names the row by its place among the dodaj() calls, counted from 1: two
        // accepted rows, so the refused one is 3.
        QVERIFY2(zapis.blad().startsWith(QStringLiteral("\"sto\" nie jest prawidłową wartością liczbową (pozycja 3, ")),
                 qPrintable(zapis.blad()));
        // Once a row has been refused the save can't be completed. The two good rows before it are
        // not stored, and the old item is back while this writer still exists.
        QVERIFY(!zapis.zakoncz());
        QCOMPARE(WczytajWykaz(*baza, 40).wykaz[1][0], QStringLiteral("Stara"));
    }

    void pustaLiczbaToPustaWartosc()
    {
        QVERIFY(ZapiszWykaz(*baza, 40, wykaz(40, {{"T", "S", "", "O", "J", "F", "W", "  ", "N"}})).ok);
        // An empty number cell is stored as null, not as 0 and not as an error; the load then
        // shows it as 0,00. A text such as "sto" in the same column would refuse the save.
        QCOMPARE(policz(baza->ankieta(), "select count(*) from dane_wykaz_wdrozen where Przychody_jednostki is null"), 1);
        QCOMPARE(WczytajWykaz(*baza, 40).wykaz[1][2], QStringLiteral("0,00"));
    }

    void nastepstwaWczytania()
    {
        // The fees lie on the edges of the ranges. 100 falls in the first; 500000 and 1000000 both
        // fall in the second, which includes its two ends; 1000000,01 and 2000000 fall in the
        // third. This gives 1, 2 and 2.
        QVERIFY(ZapiszWykaz(*baza, 45,
                            wykaz(45, {{"a", "", "x", "100"},
                                       {"b", "", "x", "500000"},
                                       {"c", "", "x", "1000000"},
                                       {"d", "", "x", "1000000,01"},
                                       {"e", "", "x", "2000000"}}))
                    .ok);
        const auto l = WczytajWykaz(*baza, 45);
        QCOMPARE(l.nastepstwo.pola.size(), 3);
        QCOMPARE(l.nastepstwo.pola[0], (QPair<QString, QString>("me1519_1", "1")));
        QCOMPARE(l.nastepstwo.pola[1], (QPair<QString, QString>("me1519_2", "2")));
        QCOMPARE(l.nastepstwo.pola[2], (QPair<QString, QString>("me1519_3", "2")));

        // In the order of kinds 3 to 6. The label numbers don't rise with the kind, so keep this
        // order.
        const QStringList etykiety{"Label60", "Label59", "Label62", "Label61"};
        for (int r = 3; r <= 6; ++r) {
            const auto o = WczytajWykaz(*baza, r);
            QCOMPARE(o.nastepstwo.etykietaTytulu, etykiety[r - 3]);
            QCOMPARE(o.nastepstwo.przeliczenie, QStringLiteral("me8"));
        }
        QCOMPARE(WczytajWykaz(*baza, 26).nastepstwo.przeliczenie, QStringLiteral("me1501"));
        const auto k25 = WczytajWykaz(*baza, 25);
        // Not every list has consequences: for kind 25 both parts stay empty.
        QVERIFY(k25.nastepstwo.przeliczenie.isEmpty());
        QVERIFY(k25.nastepstwo.pola.isEmpty());
    }

    // Points and fees another program stored as text with a full stop are read as numbers:
    // the list cells, and the licence counts of section 15 by the fee's range.
    void liczbyZapisaneZKropka() {
        QSqlDatabase db = baza->ankieta();
        // The columns are made text columns first; with a numeric type SQLite would turn '12.5'
        // into a number on insert and the case would not be tested. The typeof() query below
        // confirms that the text was kept.
        QVERIFY(test::kolumnyTekstowe(db, "dane_wykaz_publikacji", {"Liczba_punktow"}));
        QVERIFY(test::kolumnyTekstowe(db, "dane_wykaz_licencji", {"oplata"}));
        QSqlQuery q(db);
        QVERIFY(
            q.exec("insert into dane_wykaz_publikacji (grupa, Czasopismo, Liczba_punktow) values (1, 'Acta', '12.5')"));
        // One fee for each range. Compared as text, '1000000.01' would sort before '499999.99', so
        // the counts come out right only if the values are compared as numbers.
        QVERIFY(
            q.exec("insert into dane_wykaz_licencji (nazwa_opis, oplata) values "
                   "('a', '499999.99'), ('b', '500000.5'), ('c', '1000000.01')"));
        QVERIFY(q.exec("select typeof(Liczba_punktow) from dane_wykaz_publikacji"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("text"));

        // A full stop is accepted in stored values only. The same "12.5" typed into the grid
        // becomes 0,00, as punktyPublikacji shows.
        QCOMPARE(WczytajWykaz(*baza, 3).wykaz.value(1).value(5), QStringLiteral("12,50"));
        const auto licencje = WczytajWykaz(*baza, 45);
        QCOMPARE(licencje.wykaz.mid(1),
                 (Wykaz{{"a", "", "", "499999,99"}, {"b", "", "", "500000,50"}, {"c", "", "", "1000000,01"}}));
        // The section's own counts and the fields set after loading the list must agree on the
        // same three rows.
        const LiczbyLicencji l = baza->liczbyLicencji();
        QCOMPARE(l.do500, 1);
        QCOMPARE(l.od500do1mln, 1);
        QCOMPARE(l.od1mln, 1);
        QCOMPARE(licencje.nastepstwo.pola,
                 (QVector<QPair<QString, QString>>{{"me1519_1", "1"}, {"me1519_2", "1"}, {"me1519_3", "1"}}));
    }

    void podpisyLiczb_data()
    {
        QTest::addColumn<QString>("podpis");
        QTest::addColumn<int>("liczba");
        QTest::newRow("zero") << podpisLiczby(0) << 0;
        QTest::newRow("many") << podpisLiczby(12345) << 12345;
    }
    void podpisyLiczb()
    {
        QFETCH(QString, podpis);
        QFETCH(int, liczba);
        QVERIFY(podpis.startsWith(QLatin1String("liczba=")));
        QVERIFY(podpis.endsWith(QLatin1String(" -> wykaz")));
        // The caption is also read back: both functions must recover the number that
        // podpisLiczby() put into it, so a change to its wording has to suit them too.
        QCOMPARE(liczbaZPodpisu(podpis), std::optional<int>(liczba));
        QCOMPARE(liczbaMiedzyZnakami(podpis), std::optional<int>(liczba));
    }

    // The accepted form is an optional sign, then ASCII digits with at most one comma and at least
    // one digit on either side of it. Blanks are refused even at the ends.
    void liczbyZPrzecinkiem_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("liczba");
        QTest::addColumn<double>("wartosc");
        QTest::newRow("comma") << "12,5" << true << 12.5;
        QTest::newRow("full stop") << "12.5" << false << 0.0;
        QTest::newRow("negative") << "-0,25" << true << -0.25;
        QTest::newRow("letters") << "12a" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("infinity") << "inf" << false << 0.0;
        QTest::newRow("exponent") << "1e5" << false << 0.0;
        QTest::newRow("blank inside") << "1 000" << false << 0.0;
        QTest::newRow("plus sign") << "+7" << true << 7.0;
        QTest::newRow("comma first") << ",5" << true << 0.5;
        QTest::newRow("comma last") << "5," << true << 5.0;
        QTest::newRow("sign and comma first") << "-,75" << true << -0.75;
        QTest::newRow("sign only") << "-" << false << 0.0;
        QTest::newRow("comma only") << "," << false << 0.0;
        QTest::newRow("sign and comma") << "+," << false << 0.0;
        QTest::newRow("two commas") << "1,2,3" << false << 0.0;
        QTest::newRow("two signs") << "--1" << false << 0.0;
        QTest::newRow("sign after digits") << "1-" << false << 0.0;
        QTest::newRow("leading blank") << " 1" << false << 0.0;
        QTest::newRow("trailing blank") << "1 " << false << 0.0;
        // QChar::isDigit() is true for these characters too, so the check must compare with '0' to
        // '9' instead.
        QTest::newRow("non-ASCII digits") << QString::fromUtf8("\u0661\u0662") << false << 0.0;
        QTest::newRow("full-width digit") << QString::fromUtf8("\uFF11") << false << 0.0;
        // Zeros at either end don't change the value, however many there are.
        QTest::newRow("many digits") << "000000000000000000001,25000000000000000000" << true << 1.25;
        // The form check always let one final line feed through; every caller trims first.
        QTest::newRow("final line feed") << "3,5\n" << true << 3.5;
        QTest::newRow("two final line feeds") << "3,5\n\n" << false << 0.0;
        QTest::newRow("line feed first") << "\n3" << false << 0.0;
    }
    void liczbyZPrzecinkiem()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, liczba);
        QFETCH(double, wartosc);
        const auto d = liczbaZTekstu(tekst);
        QCOMPARE(d.has_value(), liczba);
        // The value is looked at only when there is one; for refused texts the 0.0 in the data is
        // just a filler.
        if (liczba) QCOMPARE(*d, wartosc);
        // The opposite direction, the same for every data row: always two decimals, a comma, and
        // no separator between thousands.
        QCOMPARE(liczbaDwaMiejsca(1500), QStringLiteral("1500,00"));
        QCOMPARE(liczbaDwaMiejsca(-2.5), QStringLiteral("-2,50"));
    }
};

// Runs with a QCoreApplication, so the test needs no display. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestZapisWykazu)
#include "test_zapis_wykazu.moc"
