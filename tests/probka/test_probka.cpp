// velmira-cli sample: the filled-in survey passes the program's own checks, as the windows
// would run them on loading each section and list, and its lists hold N items each.
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include "cli.h"
#include "lists/lista_czasopism.h"
#include "lists/operacje_wykazu.h"
#include "lists/pola_szczegolow.h"
#include "lists/rodzaje_wykazow.h"
#include "store/baza.h"
#include "store/kontrole_pol.h"
#include "store/sekcje.h"
#include "store/zapis_sekcji.h"
#include "store/zapis_wykazu.h"
#include "testhome.h"

using namespace velmira;
using namespace velmira::test;

namespace {

// SHA-256 of the whole file, used to compare a database before and after a command. A file that
// cannot be opened gives an empty array, which differs from any real 32-byte digest, so a database
// that vanished in between shows as a change.
QByteArray skrotPliku(const QString& sciezka)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Runs the export command on the home and parses its standard output. A non-zero exit code or text
// that is not JSON gives an empty object, so callers have to check a size or isEmpty() before
// relying on the content.
QJsonObject eksport(const TestHome& dom)
{
    const WynikCli w = uruchomCli({QStringLiteral("--home"), dom.katalog(), QStringLiteral("export"), QStringLiteral("--json")});
    if (w.kod != 0) return {};
    return QJsonDocument::fromJson(w.out).object();
}

}  // namespace

// QtTest runs the slots in the order they are declared. The tests that read the sample share the
// home and the open database prepared by initTestCase; the tests that need an empty survey or
// another scale make a TestHome of their own.
class TestProbka : public QObject {
    Q_OBJECT

    TestHome m_dom;  // filled with `sample --scale 7` once
    // Declared after m_dom, so it is destroyed before the home whose files it has open.
    Baza m_baza;
    KontekstAplikacji m_k;

private Q_SLOTS:
    // QtTest calls this before the tests and skips them if it fails, so the other slots may rely
    // on a filled survey and an open m_baza.
    void initTestCase()
    {
        QVERIFY(m_dom.ok());
        const WynikCli w = uruchomCli({QStringLiteral("--home"), m_dom.katalog(), QStringLiteral("sample"),
                                       QStringLiteral("--scale"), QStringLiteral("7")});
        QCOMPARE(w.kod, 0);
        // Exit code 0 is not enough: anything written to stderr, a warning too, fails the run.
        QVERIFY2(w.err.isEmpty(), w.err.constData());
        const QString linia = QString::fromUtf8(w.out);
        QVERIFY2(linia.startsWith(QStringLiteral("Wpisano dane przykładowe do ")), qPrintable(linia));
        // 51 is the 46 kinds exported under "lists" plus the 5 section grids.
        QVERIFY2(linia.contains(QStringLiteral("wykazy 51 po 7 pozycji")), qPrintable(linia));
        QCOMPARE(linia.count(QLatin1Char('\n')), 1);
        m_k.katalog_programu = m_dom.katalog();
        m_k.sciezka_bazy = m_dom.sciezkaBazy();
        QString blad;
        // Opened after the sample command has finished. The second path is the journal list, which
        // czasopismaZListy reads through m_baza.lista().
        QVERIFY2(m_baza.otworz(m_dom.sciezkaBazy(), m_dom.sciezkaListy(), &blad), qPrintable(blad));
    }

    // Every list kind (the five kept in section grids too) holds 7 items, every stored
    // section field is answered, both pickers hold entries.
    void eksportPokazujeWszystko()
    {
        const QJsonObject j = eksport(m_dom);
        const QJsonObject wykazy = j.value(QStringLiteral("lists")).toObject();
        QCOMPARE(wykazy.size(), 46);  // kinds 1..48 without 13 and 14
        for (int r = 1; r <= 48; ++r) {
            if (r == 13 || r == 14) continue;
            // A kind missing from the export reads as an empty array here, so it fails on the size
            // like a list that is too short.
            QCOMPARE(wykazy.value(QString::number(r)).toObject().value(QStringLiteral("rows")).toArray().size(), 7);
        }
        // A grid carries its headings as row 0 of the array, whereas a list has "rows" without
        // headings, hence 8 here and 7 above.
        const QJsonObject siatki = j.value(QStringLiteral("grids")).toObject();
        for (const char* s : {"StringGridPR1", "StringGridPR3", "StringGridPR4", "StringGridPR5", "StringGridPR6"})
            QCOMPARE(siatki.value(QLatin1String(s)).toArray().size(), 8);  // headings + 7
        const QJsonObject pola = j.value(QStringLiteral("fields")).toObject();
        // Guards the loop below: with an empty "fields" object it would run zero times and pass.
        QVERIFY(pola.contains(QStringLiteral("e001")) && pola.contains(QStringLiteral("m251")));
        for (auto it = pola.begin(); it != pola.end(); ++it)
            QVERIFY2(!it.value().toString().isEmpty(), qPrintable(it.key()));
        QCOMPARE(pola.value(QStringLiteral("me8")).toString(), QStringLiteral("28"));  // 4 publication lists x 7
        // Two project lists x 7. In the same way liczbyPochodne in test_eksport_sekcji.cpp gets 3
        // from two rows of kind 25 and one of kind 26.
        QCOMPARE(pola.value(QStringLiteral("me1501")).toString(), QStringLiteral("14"));
        QCOMPARE(pola.value(QStringLiteral("c000")).toString(), QStringLiteral("2007"));
        // The report year is exported twice, as the text of c000 and as a number at the top level;
        // both have to agree.
        QCOMPARE(j.value(QStringLiteral("rok_sprawozdania")).toInt(), 2007);
        const QJsonObject wybory = j.value(QStringLiteral("pickers")).toObject();
        QVERIFY(!wybory.value(QStringLiteral("lb022")).toArray().isEmpty());
        QVERIFY(!wybory.value(QStringLiteral("lb032")).toArray().isEmpty());
    }

    // Each section loaded as the main window loads it: the check of every field leaves its
    // text as shown, the sum checks of sections 17 and 18 pass, no text exceeds its column.
    void sekcjePrzechodzaKontrole()
    {
        for (const int id : kolejnoscWczytywania()) {
            const SekcjaOpis* s = sekcja(id);
            // A fresh object for each section, so the checks see what this one load put there and
            // nothing left from the section before.
            DaneSekcji d;
            QString blad;
            QVERIFY2(WczytajSekcje(m_baza, id, &d, m_k, &blad), qPrintable(blad));
            for (const PoleSekcji& p : s->pola) {
                // Entries without a field name or without a check group have nothing to pass to
                // KontrolaPola.
                if (!p.pole || p.kontrola == GrupaKontroli::Brak) continue;
                const QString nazwa = QString::fromLatin1(p.pole);
                // The check gets the fields of the whole section, not just the one text, because
                // it may also answer with corrected values for other fields, returned in
                // poprawione.
                const WynikKontroli w = KontrolaPola(p.kontrola, nazwa, d.pola);
                QVERIFY2(w.ok, qPrintable(nazwa + QStringLiteral(": ") + d.pole(nazwa) + QStringLiteral(" ") + w.komunikat));
                // A check can accept a text and still hand it back changed. Equality means the
                // sample already holds the final form, so loading it alters nothing on screen.
                QCOMPARE(w.tekst, d.pole(nazwa));
                for (auto it = w.poprawione.cbegin(); it != w.poprawione.cend(); ++it)
                    QCOMPARE(it.value(), d.pole(it.key()));  // section 3 totals already right
            }
            if (id == 18) {
                // The loop above asks about one field at a time; this check takes the fields of
                // the section together and can fail although each of them passed.
                const WynikKontroli f = SprawdzFinanse(d.pola);
                QVERIFY2(f.ok, qPrintable(f.komunikat));
            }
            if (id == 19) {
                const WynikKontroli f = SprawdzPrzychody(d.pola);
                QVERIFY2(f.ok, qPrintable(f.komunikat));
            }
            QVERIFY2(DlugieTekstySekcji(m_baza, id, d).isEmpty(), qPrintable(QString::number(id)));
        }
        // Section 3 totals as the employment table adds them up.
        DaneSekcji d;
        QVERIFY(WczytajSekcje(m_baza, 3, &d, m_k));
        // Fixed expected texts, since the loop above compares the loaded totals with the check's
        // own arithmetic and would miss an error common to both. me361 is a whole number, me364
        // has a decimal comma and two places.
        QCOMPARE(d.pole(QStringLiteral("me361")), QStringLiteral("187"));
        QCOMPARE(d.pole(QStringLiteral("me364")), QStringLiteral("139,50"));
    }

    // Every item of every list as the detail window would take it: each field's check passes
    // and leaves the text as it is, required fields are filled, fixed choices hold one of
    // their items, no two items are identical, no text exceeds its column.
    void wykazyPrzechodzaKontrole()
    {
        // Loaded once for the kinds kept in section grids; the other kinds are read one by one
        // with WczytajWykaz.
        DaneSekcji wszystko;
        QVERIFY(WczytajWszystkieDane(m_baza, &wszystko, m_k));
        for (const OpisRodzajuWykazu& r : rodzajeWykazu()) {
            Wykaz w;
            // Both branches give the same shape, headings in row 0 and items from row 1, so the
            // checks below need not know where the list came from.
            if (r.wSekcji()) {
                const SekcjaOpis* s = sekcja(r.identyfikatorZapisu);
                w = wszystko.siatki.value(QString::fromLatin1(s->siatka->nazwa));
            } else {
                const WynikWczytaniaWykazu o = WczytajWykaz(m_baza, r.rodzaj);
                QVERIFY2(o.ok, qPrintable(o.blad));
                w = o.wykaz;
            }
            QCOMPARE(w.size(), 8);
            QVERIFY2(!pierwszeDuplikaty(w).has_value(), qPrintable(QString::number(r.rodzaj)));
            if (!r.wSekcji()) QVERIFY(DlugieTekstyWykazu(m_baza, r.rodzaj, w).isEmpty());
            // The editor name for each column, by column index. A column without a known editor
            // ends in a null p and fails, so a new column must be mapped as well.
            const QStringList edytory = mapowaniePol(r.rodzaj);
            for (qsizetype i = 1; i < w.size(); ++i)
                for (int c = 0; c < r.liczbaKolumn(); ++c) {
                    const PoleSzczegolow* p = poleSzczegolow(edytory.value(c));
                    QVERIFY(p);
                    // value() gives an empty text for a row shorter than the column count, where
                    // an index would go out of range.
                    const QString komorka = w[i].value(c);
                    // The two texts go into one arg() call, which replaces both places in a single
                    // pass, so a percent sign with a digit inside a cell is not taken for a
                    // placeholder.
                    const QString gdzie = QStringLiteral("wykaz %1, pozycja %2, %3: \"%4\"")
                                              .arg(r.rodzaj).arg(i).arg(QString::fromLatin1(p->edytor), komorka);
                    // 2007 is the report year of the sample, the same one eksportPokazujeWszystko
                    // finds in c000. Changing the year in the sample means changing it here.
                    const WynikSprawdzenia s = sprawdzPole(p->sprawdzenie, komorka, 2007);
                    QVERIFY2(s.ok, qPrintable(gdzie + QLatin1Char(' ') + s.komunikat));
                    QVERIFY2(s.tekst == komorka, qPrintable(gdzie));
                    // An empty cell is allowed in three cases: the field is optional, it is
                    // read-only, or it is not visible for this kind.
                    if (!p->opcjonalne && !p->tylkoOdczyt && poleWidoczne(*p, r.rodzaj))
                        QVERIFY2(!komorka.trimmed().isEmpty(), qPrintable(gdzie));
                    const ListaWyboru* l = listaWyboru(QString::fromLatin1(p->edytor), r.rodzaj);
                    // Choices with another source are skipped here; the conferences offered to
                    // kind 22 are compared further down.
                    if (p->rodzaj == EdytorPola::Wybor && l && l->zrodlo == ZrodloWyboru::Stale) {
                        const QStringList pozycje = pozycjeWyboru(QString::fromLatin1(p->edytor), r.rodzaj);
                        // At least 1, not 0: a text that is not on the list gives -1, and entry 0
                        // does not count as an answer either.
                        QVERIFY2(pozycje.indexOf(komorka) >= 1, qPrintable(gdzie));
                    }
                }
        }
        // Papers of kind 22 name conferences of kind 21, as its choice offers them.
        const QStringList konferencje = m_baza.nazwyKonferencjiMiedzynarodowych();
        // The result is not checked again: the loop over the kinds has already found 8 rows in
        // this list, so the loop below has 7 papers to look at.
        const WynikWczytaniaWykazu referaty = WczytajWykaz(m_baza, 22);
        for (qsizetype i = 1; i < referaty.wykaz.size(); ++i)
            QVERIFY(konferencje.contains(referaty.wykaz[i].value(0)));
        // Kind 1, 2: a field of science and disciplines of that field.
        for (int rodzaj : {1, 2}) {
            const WynikWczytaniaWykazu u = WczytajWykaz(m_baza, rodzaj);
            for (qsizetype i = 1; i < u.wykaz.size(); ++i) {
                // Column 0 holds the field of science, column 1 the scope, which czesciZakresu
                // splits into single disciplines. An empty list here means the field itself is not
                // known.
                const QStringList dyscypliny = dyscyplinyDziedziny(u.wykaz[i].value(0));
                QVERIFY2(!dyscypliny.isEmpty(), qPrintable(u.wykaz[i].value(0)));
                const QStringList czesci = czesciZakresu(u.wykaz[i].value(1));
                QVERIFY(!czesci.isEmpty());
                for (const QString& c : czesci) QVERIFY2(dyscypliny.contains(c), qPrintable(c));
            }
        }
        // Licence fees fall into each of the three ranges the main window counts.
        const LiczbyLicencji l = m_baza.liczbyLicencji();
        QVERIFY(l.do500 > 0 && l.od500do1mln > 0 && l.od1mln > 0);
        // Together with the line above: a fee left out of the ranges or counted in two of them
        // would move the sum away from 7.
        QCOMPARE(l.do500 + l.od500do1mln + l.od1mln, 7);
    }

    // Most publications name a journal of the list; those carry its name and points, the
    // others an empty name and no points.
    void czasopismaZListy()
    {
        ListaCzasopism lista;
        QVERIFY(lista.wczytaj(m_baza.lista()));
        int wszystkie = 0;
        int znalezione = 0;
        // Kinds 3 to 6 are the four publication lists. Column 0 is the journal as typed, column 4
        // its name on the journal list and column 5 its points.
        for (int rodzaj = 3; rodzaj <= 6; ++rodzaj) {
            const WynikWczytaniaWykazu w = WczytajWykaz(m_baza, rodzaj);
            for (qsizetype i = 1; i < w.wykaz.size(); ++i) {
                const QStringList& p = w.wykaz[i];
                ++wszystkie;
                const std::optional<Czasopismo> c = lista.identyfikuj(p[0]);
                if (c) {
                    ++znalezione;
                    QCOMPARE(p[4], c->czasopismo);
                    // Compared as numbers, so a different number of decimal places in the journal
                    // list does not matter.
                    QCOMPARE(liczbaZTekstu(p[5]), liczbaZTekstu(c->punkty));
                } else {
                    QCOMPARE(p[4], QString());
                    QCOMPARE(p[5], QStringLiteral("0,00"));
                }
            }
        }
        // 4 lists x 7. A list that failed to load would add nothing and be caught here.
        QCOMPARE(wszystkie, 28);
        // At least 80 percent, in whole numbers: 28 x 8 = 224, so 23 found journals pass (230) and
        // 22 do not (220).
        QVERIFY2(znalezione * 10 >= wszystkie * 8, qPrintable(QStringLiteral("%1 z %2").arg(znalezione).arg(wszystkie)));
    }

    // The same scale gives the same data: benchmarks repeat.
    void tenSamWynik()
    {
        TestHome a, b;
        QVERIFY(a.ok() && b.ok());
        for (const TestHome* d : {&a, &b})
            QCOMPARE(uruchomCli({QStringLiteral("--home"), d->katalog(), QStringLiteral("sample"),
                                 QStringLiteral("--scale"), QStringLiteral("3")})
                         .kod,
                     0);
        const QJsonObject ja = eksport(a);
        // Two failed exports would both be empty and so equal; this rules that out before the
        // comparison.
        QVERIFY(!ja.isEmpty());
        QVERIFY(ja == eksport(b));
    }

    // Without --scale the command writes 200 items per list.
    void domyslnaSkala()
    {
        TestHome d;
        QVERIFY(d.ok());
        const WynikCli w = uruchomCli({QStringLiteral("--home"), d.katalog(), QStringLiteral("sample")});
        QCOMPARE(w.kod, 0);
        QVERIFY(QString::fromUtf8(w.out).contains(QStringLiteral("po 200 pozycji")));
        const QJsonObject j = eksport(d);
        QCOMPARE(j.value(QStringLiteral("lists")).toObject().value(QStringLiteral("27")).toObject()
                     .value(QStringLiteral("rows")).toArray().size(), 200);
        // Headings plus 200 items.
        QCOMPARE(j.value(QStringLiteral("grids")).toObject().value(QStringLiteral("StringGridPR6")).toArray().size(), 201);
    }

    // Two groups of rows: a value that is not a whole number in range gets the scale message,
    // while a missing value, an unknown option or an extra argument gets the usage line.
    void zleArgumenty_data()
    {
        QTest::addColumn<QStringList>("argumenty");
        QTest::addColumn<QString>("komunikat");
        const QString skala = QStringLiteral("Skala musi być liczbą całkowitą od 1 do 10000");
        const QString uzycie = QStringLiteral("Użycie: velmira-cli [--home KATALOG] sample [--scale N]");
        QTest::newRow("zero") << QStringList{"--scale", "0"} << skala;
        QTest::newRow("ujemna") << QStringList{"--scale", "-3"} << skala;
        QTest::newRow("nie liczba") << QStringList{"--scale", "dwieście"} << skala;
        QTest::newRow("ułamek") << QStringList{"--scale", "2,5"} << skala;
        // The first value above the upper limit.
        QTest::newRow("za duża") << QStringList{"--scale", "10001"} << skala;
        // More than a 32-bit int can hold; it has to be refused, not wrapped round into the
        // allowed range.
        QTest::newRow("poza int") << QStringList{"--scale", "99999999999"} << skala;
        QTest::newRow("bez liczby") << QStringList{"--scale"} << uzycie;
        QTest::newRow("inna opcja") << QStringList{"--skala", "5"} << uzycie;
        QTest::newRow("nadmiar") << QStringList{"--scale", "5", "6"} << uzycie;
    }

    // Wrong arguments: exit 2, the reason on stderr, the database untouched.
    void zleArgumenty()
    {
        QFETCH(QStringList, argumenty);
        QFETCH(QString, komunikat);
        // The survey is new and empty, so the arguments are the one reason for a refusal. Exit
        // code 2 tells this apart from code 1, used when the survey already holds data.
        TestHome d;
        QVERIFY(d.ok());
        const QByteArray przed = skrotPliku(d.sciezkaBazy());
        const WynikCli w = uruchomCli(QStringList{QStringLiteral("--home"), d.katalog(), QStringLiteral("sample")} + argumenty);
        QCOMPARE(w.kod, 2);
        QVERIFY2(QString::fromUtf8(w.err).contains(komunikat), w.err.constData());
        QVERIFY(w.out.isEmpty());
        QCOMPARE(skrotPliku(d.sciezkaBazy()), przed);
    }

    // A survey holding data is not overwritten.
    void pelnaAnkietaZostaje()
    {
        const QByteArray przed = skrotPliku(m_dom.sciezkaBazy());
        // The arguments are valid, so the refusal comes from the content of the survey.
        const WynikCli w = uruchomCli({QStringLiteral("--home"), m_dom.katalog(), QStringLiteral("sample"),
                                       QStringLiteral("--scale"), QStringLiteral("2")});
        QCOMPARE(w.kod, 1);
        QVERIFY2(QString::fromUtf8(w.err).contains(QStringLiteral("zawiera już dane jednostki")), w.err.constData());
        QCOMPARE(skrotPliku(m_dom.sciezkaBazy()), przed);
    }

    // One thing typed in makes the survey not empty: sample refuses it and changes nothing.
    void jednaWartoscToDane_data()
    {
        QTest::addColumn<int>("identyfikator");   // section saved, 0: a list item instead
        // Read according to the kind of section: the name of a field, of a grid or of a picker.
        // wartosc is the field's text or the first cell of the grid row; the picker and list rows
        // leave it empty because their text is fixed in the test.
        QTest::addColumn<QString>("pole");
        QTest::addColumn<QString>("wartosc");
        QTest::newRow("pozycja wykazu") << 0 << QString() << QString();
        QTest::newRow("nazwa jednostki") << 101 << QStringLiteral("e001") << QStringLiteral("Instytut Łączności");
        QTest::newRow("kwota") << 20 << QStringLiteral("me2001") << QStringLiteral("1250,00");
        QTest::newRow("liczba woluminów") << 6 << QStringLiteral("me61") << QStringLiteral("12");
        QTest::newRow("siatka sekcji 2") << 2 << QStringLiteral("StringGridPR1") << QStringLiteral("Nowak Józef");
        QTest::newRow("dyscyplina") << 103 << QStringLiteral("lb022") << QString();
    }
    void jednaWartoscToDane()
    {
        QFETCH(int, identyfikator);
        QFETCH(QString, pole);
        QFETCH(QString, wartosc);
        TestHome d;
        QVERIFY(d.ok());
        {
            // The inner block closes this database before the file is hashed and the command
            // started.
            Baza b;
            QVERIFY(b.otworz(d.sciezkaBazy(), d.sciezkaListy()));
            if (identyfikator == 0) {
                // Row 0 is the heading and row 1 the single item, the shape ZapiszWykaz takes.
                QVERIFY(ZapiszWykaz(b, 33, {{"Informacja o umowie"}, {"Umowa z 12/03/2007 z Żywiec Zdrój S.A."}}).ok);
            } else {
                KontekstAplikacji k;
                DaneSekcji dane;
                const SekcjaOpis* s = sekcja(identyfikator);
                // The same three kinds of section data that DaneSekcji keeps apart: grids, pickers
                // and plain fields.
                if (s->rodzaj == RodzajSekcji::Siatka)
                    dane.siatki.insert(pole, {naglowkiSiatki(*s->siatka), {wartosc, "dyrektor", "22 621 45 80", ""}});
                else if (s->rodzaj == RodzajSekcji::Katalog)
                    dane.wybory.insert(pole, {QStringLiteral("08 - socjologia")});
                else
                    dane.pola.insert(pole, wartosc);
                QVERIFY(ZapiszSekcje(b, identyfikator, dane, k).zapisano);
            }
        }
        // Taken after the value has been saved, so the comparison at the end shows what the sample
        // command did and not the preparation.
        const QByteArray przed = skrotPliku(d.sciezkaBazy());
        const WynikCli w = uruchomCli({QStringLiteral("--home"), d.katalog(), QStringLiteral("sample"),
                                       QStringLiteral("--scale"), QStringLiteral("1")});
        QCOMPARE(w.kod, 1);
        QVERIFY2(QString::fromUtf8(w.err).contains(QStringLiteral("zawiera już dane jednostki")), w.err.constData());
        QCOMPARE(skrotPliku(d.sciezkaBazy()), przed);
    }
};

// A main() with QCoreApplication, so the tests run without a display. The .moc include after it is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestProbka)
#include "test_probka.moc"
