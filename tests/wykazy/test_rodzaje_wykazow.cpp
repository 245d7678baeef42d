// The catalogue of list kinds against the shipped survey database, and the fields of science.
#include <QSet>
#include <QtTest>

#include "lists/rodzaje_wykazow.h"
#include "store/baza.h"
#include "testhome.h"

using namespace velmira;

// Checks the catalogue of list kinds from three sides: its own consistency, its table and column
// names against a real database, and chosen entries against values written out here. The choice
// lists and the table of sciences are checked in the same way, by their links and by samples.
// Kinds are addressed by number, and that number is also the position in the catalogue, which the
// other slots rely on when they look a kind up. Only the slot that compares column names opens a
// database, and it sets up and drops its own test home.
class TestRodzajeWykazow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Looks up each kind by number and gathers tags and button names in sets, so that a repeated
    // value fails at the kind that repeats it.
    void katalogPelny()
    {
        QCOMPARE(int(rodzajeWykazu().size()), 51);
        QSet<int> tagi;
        QSet<QString> przyciski;
        for (int i = 0; i < 51; ++i) {
            const OpisRodzajuWykazu& r = *rodzajWykazu(i);
            QCOMPARE(r.rodzaj, i);
            QVERIFY(r.liczbaKolumn() > 0);
            QVERIFY(!przyciski.contains(QLatin1String(r.przycisk)));
            przyciski.insert(QLatin1String(r.przycisk));
            // A negative tag means the kind has none, so it stays out of the set and several kinds
            // may share it.
            if (r.tag >= 0) {
                QVERIFY(!tagi.contains(r.tag));
                tagi.insert(r.tag);
            }
            // Kinds shown by the main window take their caption from the section; the rest have their own.
            QCOMPARE(r.wSekcji(), r.tytul == nullptr);
            // Together with the line above this ties three things: a kind shown in a section has
            // neither a title nor a tag, and any other kind has both.
            QCOMPARE(r.wSekcji(), r.tag < 0);
        }
        // A number just outside either end of 0 to 50 gives null, not a neighbouring entry.
        QCOMPARE(rodzajWykazu(-1), nullptr);
        QCOMPARE(rodzajWykazu(51), nullptr);
        // Tags were found to be unique, so 46 of them among 51 kinds leaves five kinds without
        // one.
        QCOMPARE(tagi.size(), 46);
        QVERIFY(!tagi.contains(164));
    }

    // Compares names only and reads no list rows. The catalogue spells its tables and columns as
    // plain text, so a wrong name would otherwise show up only when a query runs.
    void tabeleIKolumnyIstnieja()
    {
        // Declared before the database object, so it is destroyed after it, and the paths it
        // supplies outlast the open database.
        test::TestHome dom;
        QVERIFY(dom.ok());
        Baza baza;
        QVERIFY(baza.otworz(dom.sciezkaBazy(), dom.sciezkaListy()));
        for (const OpisRodzajuWykazu& r : rodzajeWykazu()) {
            QSet<QString> kolumny;
            for (const KolumnaInfo& k : Baza::kolumny(baza.ankieta(), QLatin1String(r.tabela)))
                kolumny.insert(k.nazwa.toLower());
            // An empty set means that no columns were found for the table, and the message names
            // that table.
            QVERIFY2(!kolumny.isEmpty(), r.tabela);
            // A kind without a discriminator has a null pointer here, which must not reach
            // fromLatin1.
            if (r.dyskryminator) QVERIFY2(kolumny.contains(QString::fromLatin1(r.dyskryminator).toLower()), r.tabela);
            // A grid column may have no database field behind it, and such a column is passed
            // over.
            for (const KolumnaWykazu& k : r.kolumny)
                if (k.pole) QVERIFY2(kolumny.contains(QString::fromLatin1(k.pole).toLower()), k.pole);
            // These names are looked up as they stand in a set of lowercase names, so the
            // catalogue has to write them in lowercase.
            for (const StalaKolumna& s : r.stale) QVERIFY2(kolumny.contains(QLatin1String(s.pole)), s.pole);
        }
    }

    // The row name is the kind number. An empty value stands for a kind without a discriminator
    // value, and the last column lists the grid columns to be skipped as plain indexes, counted
    // from 0.
    void wybraneWiersze_data()
    {
        QTest::addColumn<int>("rodzaj");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("wartosc");
        QTest::addColumn<int>("strona");
        QTest::addColumn<QStringList>("tytuly");
        QTest::addColumn<QList<int>>("pomijane");
        QTest::newRow("1") << 1 << "dane_wykaz_uprawnien" << "dr" << 6 << QStringList{"nazwa stopnia", "w zakresie"}
                           << QList<int>{0, 1};
        QTest::newRow("3") << 3 << "dane_wykaz_publikacji" << "1" << 17
                           << QStringList{"Czasopismo", "Tytuł", "Autor (Autorzy)", "Rok, nr, str.",
                                          "Czasopismo z listy Delvas.", "L.punktów"}
                           << QList<int>{0, 1, 2};
        QTest::newRow("9") << 9 << "dane_wykaz_monografii" << "2" << 1
                           << QStringList{"Wydawca", "Tytuł monografii", "Tytuł rozdziału", "Autor (Autorzy)",
                                          "Rok, tom, str.", "L.punktów"}
                           << QList<int>{0, 1, 2};
        QTest::newRow("22") << 22 << "dane_wykaz_konferencji" << "2" << 18
                            << QStringList{"nazwa konferencji", "tytuł referatu"} << QList<int>{0};
        QTest::newRow("27") << 27 << "dane_wykaz_umow" << "1" << 13
                            << QStringList{"symbol umowy", "przedmiot umowy", "wartość", "jednostka zlecająca",
                                           "data rozpoczęcia", "data zakończenia"}
                            << QList<int>{0, 1, 2, 3};
        QTest::newRow("28") << 28 << "dane_wykaz_patentow" << "1" << 14
                            << QStringList{"numer patentu", "data opublikowania", "tytuł (nazwa)", "nazwiska twórców",
                                           "uprawniony z patentu"}
                            << QList<int>{0, 2, 3};
        // Kind 29 reads the same table as kind 28 and opens the same page. The discriminator value
        // tells them apart, and one more column, the kind of document, is added at the end.
        QTest::newRow("29") << 29 << "dane_wykaz_patentow" << "2" << 14
                            << QStringList{"numer patentu", "data opublikowania", "tytuł (nazwa)", "nazwiska twórców",
                                           "uprawniony z patentu", "rodzaj dokumentu"}
                            << QList<int>{0, 2, 3};
        QTest::newRow("35") << 35 << "dane_wykaz_patentow" << "8" << 14
                            << QStringList{"numer zgłoszenia", "data zgłoszenia", "tytuł (nazwa)", "nazwiska twórców",
                                           "jednostka zgłaszająca"}
                            << QList<int>{0, 2, 3};
        QTest::newRow("38") << 38 << "dane_wykaz_praw_ochronnych" << "3" << 21
                            << QStringList{"data uzyskania", "tytuł (nazwa)", "nazwiska twórców"} << QList<int>{0, 2, 3};
        QTest::newRow("39") << 39 << "dane_wykaz_procedur" << "" << 22
                            << QStringList{"zasięg", "data wprowadzenia", "opis/tytuł (nazwa)", "nazwiska twórców"}
                            << QList<int>{0, 2, 3};
        QTest::newRow("48") << 48 << "dane_wykaz_nagrod" << "2" << 16
                            << QStringList{"krajowa/zagraniczna", "rodzaj", "nadający"} << QList<int>{0, 1, 2};
        // The trailing spaces in some titles are part of the expected text. No column is skipped
        // here, so the expected mask is 0.
        QTest::newRow("50") << 50 << "dane_aparatura" << "" << 5
                            << QStringList{"Nazwa urządzenia", "Producent", "Rok produkcji ", "Typ urządzenia",
                                           "Typ wyposażenia ", "Nazwa laboratorium użytkującego aparaturę",
                                           "Opis danych technicznych", "Opis zastosowania ", "Wartość brutto",
                                           "Źródła zakupu", "Opis innego źródła zakupu"}
                            << QList<int>{};
    }
    void wybraneWiersze()
    {
        QFETCH(int, rodzaj);
        QFETCH(QString, tabela);
        QFETCH(QString, wartosc);
        QFETCH(int, strona);
        QFETCH(QStringList, tytuly);
        QFETCH(QList<int>, pomijane);
        const OpisRodzajuWykazu& r = *rodzajWykazu(rodzaj);
        QCOMPARE(QLatin1String(r.tabela), tabela);
        // The pointer may be null, and it is turned into an empty text so that it can be compared
        // with the table.
        QCOMPARE(QString::fromLatin1(r.wartosc ? r.wartosc : ""), wartosc);
        QCOMPARE(r.strona, strona);
        QCOMPARE(r.tytuly(), tytuly);
        std::uint32_t maska = 0;
        // Each index sets one bit: 0, 2 and 3 give 1 + 4 + 8 = 13, and 0, 1 and 2 give 7. The
        // masks are compared whole, so an extra skipped column fails as well as a missing one.
        for (int i : pomijane) maska |= 1u << i;
        QCOMPARE(r.pomijane, maska);
    }

    // Captions are matched character by character, with the double space inside one and the space
    // at the end of another. Tidying these texts in the catalogue would fail here.
    void podpisyIZapisySekcji()
    {
        QCOMPARE(rodzajWykazu(2)->podpis(), rodzajWykazu(1)->podpis());
        QCOMPARE(rodzajWykazu(12)->podpis().left(10), QStringLiteral("Redakorzy "));
        QVERIFY(rodzajWykazu(15)->podpis().contains(QStringLiteral("ewidencyjny)  kontraktów")));
        QVERIFY(rodzajWykazu(25)->podpis().endsWith(QLatin1Char(' ')));
        // The record identifier is not the kind number: kind 13 has 10 and kind 50 has 22. The
        // pairs are therefore fixed one by one.
        const QList<QPair<int, int>> sekcje{{0, 2}, {13, 10}, {14, 11}, {49, 21}, {50, 22}};
        for (const auto& [rodzaj, id] : sekcje) QCOMPARE(rodzajWykazu(rodzaj)->identyfikatorZapisu, id);
        QCOMPARE(QLatin1String(rodzajWykazu(26)->przycisk), QLatin1String("bb1502"));
        QCOMPARE(rodzajWykazu(45)->tag, 169);
    }

    // A choice list is found by editor name and kind together, because one combo box can offer
    // different entries for different kinds.
    void listyWyboru()
    {
        QCOMPARE(pozycjeWyboru("c166", 29), pozycjeWyboru("c166", 32));
        QVERIFY(pozycjeWyboru("c166", 29) != pozycjeWyboru("c166", 31));
        QCOMPARE(pozycjeWyboru("c166", 31).at(1),
                 QStringLiteral("kopia zgłoszenia do polskiego Urzędu Patentowego podmiotu gospodarczego informującego "
                                "o zastosowaniu patentu"));
        // An editor without a list for the given kind yields null, even though the same editor has
        // one for other kinds.
        QCOMPARE(listaWyboru("c166", 28), nullptr);
        QVERIFY(listaWyboru("c166", 31)->edytowalna);
        QCOMPARE(pozycjeWyboru("c193", 47).size(), 5);
        QCOMPARE(pozycjeWyboru("c193", 48).size(), 10);
        // The prompt is an ordinary first entry and is included in the ten counted above.
        QCOMPARE(pozycjeWyboru("c193", 48).first(), QStringLiteral("- wybierz lub wpisz -"));
        QCOMPARE(pozycjeWyboru("ComboBox1", 50).last(), QStringLiteral("inne"));
        QCOMPARE(listaWyboru("c201", 22)->zrodlo, ZrodloWyboru::Konferencje);
        QCOMPARE(listaWyboru("ComboBox5", 2)->zrodlo, ZrodloWyboru::Dziedziny);
        // The namespace has to be written out, since inside the class the bare name means this
        // slot, which returns nothing to loop over.
        for (const ListaWyboru& l : velmira::listyWyboru()) QVERIFY(!l.pozycje.empty());
    }

    // Reads the table in order, because the position of a row matters: disciplines stand directly
    // after the field they belong to.
    void tabelaDziedzin()
    {
        const auto t = velmira::tabelaDziedzin();
        QCOMPARE(int(t.size()), 104);
        QString dziedzina;
        int dziedzin = 0;
        for (const Dziedzina& d : t) {
            // A filled field code marks a field, which has no parent. A row without one is a
            // discipline, and its parent code must be that of the last field passed.
            if (*d.kod_dziedziny) {
                QCOMPARE(QLatin1String(d.kod_nadrzedny), QLatin1String(""));
                dziedzina = QLatin1String(d.kod_dziedziny);
                ++dziedzin;
            } else {
                QCOMPARE(QLatin1String(d.kod_nadrzedny), dziedzina);
            }
            QVERIFY(*d.nazwa_mianownik && *d.nazwa_dopelniacz);
        }
        // With 21 fields, the other 83 of the 104 rows are disciplines.
        QCOMPARE(dziedzin, 21);
        QCOMPARE(nazwyDziedzin().first(), QStringLiteral("nauk chemicznych"));
        QCOMPARE(nazwyDziedzin().last(), QStringLiteral("sztuk teatralnych"));
        // The field is found regardless of letter case, and its disciplines come in a fixed order
        // that is not alphabetical.
        QCOMPARE(dyscyplinyDziedziny("NAUK CHEMICZNYCH"),
                 (QStringList{"chemii", "biochemii", "technologii chemicznej", "biotechnologii"}));
        QVERIFY(dyscyplinyDziedziny("nauk farmaceutycznych").isEmpty());
        // A discipline name is not accepted as a field. The answer is the same empty list as for a
        // field that has no disciplines, so a caller cannot tell the two apart by it.
        QVERIFY(dyscyplinyDziedziny("chemii").isEmpty());
        QCOMPARE(dyscyplinyDziedziny("nauk technicznych").size(), 20);
        QCOMPARE(dyscyplinyDziedziny("nauk humanistycznych").size(), 17);
        // The same discipline also stands under the chemical sciences above, so its name alone
        // does not determine the field.
        QVERIFY(dyscyplinyDziedziny("nauk biologicznych").contains("biochemii"));
        QCOMPARE(dyscyplinyDziedziny("sztuk plastycznych"), (QStringList{"sztuk pięknych", "sztuk użytkowych"}));
    }
};

QTEST_GUILESS_MAIN(TestRodzajeWykazow)
#include "test_rodzaje_wykazow.moc"
