// The check of the whole survey: a survey with one planted fault of each kind gives each
// once, at its place and with the message of the interactive check; a sample survey gives
// none; the field checks and the whole-survey check agree on a table of values; the command
// line's output and exit codes.
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QtTest>

#include "cli.h"
#include "lists/operacje_wykazu.h"
#include "shell/kontekst.h"
#include "shell/sprawdzenie_ankiety.h"
#include "store/baza.h"
#include "store/kontrole_pol.h"
#include "store/sekcje.h"
#include "store/zapis_sekcji.h"
#include "store/zapis_wykazu.h"
#include "testhome.h"
#include "zasiana_ankieta.h"

using namespace velmira;
using namespace velmira::test;

namespace {

// Runs the whole-survey check on surveys whose faults are known and compares the findings with
// tables of expected values. The same rules are reached by three ways: SprawdzAnkiete on an open
// database, KontrolaPola on a single field, and the "check" command through uruchomCli, which is
// given the home directory. The tests hold these against each other, so a change to a rule, a
// message or the order of findings shows up in several places. The hash helper serves the
// command-line test, which compares the database file before and after the runs.
QByteArray skrot(const QString& sciezka)
{
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

}  // namespace

// Each slot that needs a survey opens a fresh one, because the tests count findings exactly and a
// leftover value would add to them.
class TestSprawdzenieAnkiety : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void zasianeBledyZnalezioneRazPrzyMiejscu()
    {
        Ankieta a;
        QVERIFY(a.otworz());
        QVERIFY(zasiej(a));
        // `ok` says that the check could be carried out, not that the survey is free of faults:
        // here it is true along with seven findings.
        const WynikSprawdzeniaAnkiety w = SprawdzAnkiete(a.baza, a.k);
        QVERIFY2(w.ok, qPrintable(w.blad));
        QStringList linie;
        // The readable lines serve as failure messages below, so a wrong finding is shown in full.
        for (const UwagaSprawdzenia& x : w.uwagi) linie << x.linia();
        QCOMPARE(w.uwagi.size(), 7);

        // Section fields: section, page, caption, control, stored value, message.
        struct Pole {
            // Expected findings in fields, in the order the check reports them, by section number.
            // An empty page means that the finding names none.
            int sekcja;
            const char* tytul;
            const char* strona;
            const char* etykieta;
            const char* pole;
            const char* wartosc;
            const char* komunikat;
        };
        const Pole pola[] = {
            {1, "1. Informacje o jednostce naukowej", "Dane podstawowe", "Data założenia (dd/mm/rrrr)", "e004",
             "31/02/2008", "Podana wartość jest nieprawidłowa"},
            {4, "4. Ogólna liczba osób, dla których jednostka jest głównym miejscem pracy", "",
             "Ogółem liczba osób, dla których jednostka jest głównym miejscem pracy", "me41", "12,5",
             "Podana wartość jest nieprawidłowa"},
            {17, "17. Dane finansowe dotyczące działalności B+R", "", "ogółem (bez amortyzacji środków trwałych)*",
             "me1801", "100,00",
             "Pole: \"ogółem (bez amortyzacji środków trwałych)*\" nie może byc mniejsze od sumy pól składowych"},
        };
        // Findings 0 to 2 concern fields and 3 to 6 lists; both loops rely on this order and on
        // the size of 7 checked above.
        for (int i = 0; i < 3; ++i) {
            const UwagaSprawdzenia& x = w.uwagi[i];
            QVERIFY2(!x.wykaz(), qPrintable(linie[i]));
            QCOMPARE(x.sekcja, pola[i].sekcja);
            QCOMPARE(x.tytulSekcji, u(pola[i].tytul));
            QCOMPARE(x.strona, u(pola[i].strona));
            QCOMPARE(x.etykieta, u(pola[i].etykieta));
            QCOMPARE(x.pole, u(pola[i].pole));
            QCOMPARE(x.wartosc, u(pola[i].wartosc));
            QCOMPARE(x.komunikat, u(pola[i].komunikat));
        }

        // List items: kind, item, column title, stored value, message.
        struct Pozycja {
            // Items are counted from 1 and follow one another by list kind: 3, 14, 19, 25.
            int rodzaj;
            int pozycja;
            const char* kolumna;
            // A QString rather than a literal, because the overlong value is built as 300 letters.
            QString wartosc;
            const char* komunikat;
        };
        // The repeated item of kind 19 has no column: the finding concerns the whole row, so its
        // value joins the cells with " | ".
        const Pozycja pozycje[] = {
            {3, 1, "Czasopismo", QString(300, QLatin1Char('A')), "Zbyt długie pole \"Czasopismo\" - wiersz 1"},
            {14, 1, "Rok wyboru", u("1929"),
             "Nieprawidłowa zawartość pola \"Rok wyboru\" (powinien być podany tylko rok) - wiersz 1"},
            {19, 2, "", u("SIEĆ A | OPIS | JEDNOSTKI"),
             "Pozycja 2 ma identyczną zawartość jak pozycja 1 (wielkość liter nie ma znaczenia). Przed zapisaniem "
             "wykazu trzeba ją usunąć."},
            {25, 1, "nakłady", u("12.5"),
             "Błędnie podana wartość zmiennoprzecinkowa (jako separator części dziesiętnej musi być użyta kropka) "
             "w polu \"nakłady\" - wiersz 1"},
        };
        for (int i = 0; i < 4; ++i) {
            // The list findings start after the three fields, so entry 0 of the table meets
            // finding 3.
            const UwagaSprawdzenia& x = w.uwagi[3 + i];
            QVERIFY2(x.wykaz(), qPrintable(linie[3 + i]));
            QCOMPARE(x.rodzaj, pozycje[i].rodzaj);
            QCOMPARE(x.pozycja, pozycje[i].pozycja);
            QCOMPARE(x.kolumna, u(pozycje[i].kolumna));
            QCOMPARE(x.wartosc, pozycje[i].wartosc);
            QCOMPARE(x.komunikat, u(pozycje[i].komunikat));
        }
        // The section grid of kind 14 is placed in its section; a list under its caption.
        QCOMPARE(w.uwagi[4].grupa(), u("Wykaz: 10. Członkostwo z wyboru w organizacjach naukowych i komitetach "
                                       "redakcyjnych czasopism naukowych o zasięgu światowym"));
        QCOMPARE(w.uwagi[5].grupa(), u("Wykaz: Liczba sieci naukowych, w których uczestniczy jednostka, opis "
                                       "specjalności naukowej sieci, wykaz jednostek naukowych tworzących sieć "
                                       "naukową"));
        // The cells are also kept separately, so the row can be compared without splitting the
        // joined value, where a cell might itself contain " | ".
        QCOMPARE(w.uwagi[5].komorki, (QStringList{u("SIEĆ A"), u("OPIS"), u("JEDNOSTKI")}));
    }

    // The field check a window runs when the field is left and the check of the stored
    // survey give the same verdict and message on the same value.
    void kontrolaPolaIZgodnoscZCalosciowa_data()
    {
        QTest::addColumn<QString>("pole");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("komunikat");  // "" when the value passes
        const QString zla = u("Podana wartość jest nieprawidłowa");
        // A decimal comma is refused in a whole-number field, while the sign in "-3" below is
        // accepted.
        QTest::newRow("całkowita 12,5") << "me41" << "12,5" << zla;
        QTest::newRow("całkowita 12") << "me41" << "12" << "";
        QTest::newRow("całkowita -3") << "me41" << "-3" << "";
        QTest::newRow("całkowita litery") << "me41" << "dwanaście" << zla;
        QTest::newRow("data 31/02/2008") << "e004" << "31/02/2008" << zla;
        // 2008 is a leap year, so 29 February exists; 31 February in the row above has the right
        // form but is no date.
        QTest::newRow("data 29/02/2008") << "e004" << "29/02/2008" << "";
        // Single-digit days and months and a two-digit year pass, but the slashes are required, as
        // the next row shows.
        QTest::newRow("data 5/6/07") << "e004" << "5/6/07" << "";
        QTest::newRow("data bez ukośników") << "e004" << "05062007" << zla;
        // Five plain digits pass for this field; in the next row the letter makes the value wrong.
        QTest::newRow("kod 12345") << "e011" << "12345" << "";
        QTest::newRow("kod z literą") << "e011" << "1a-345" << zla;
        QTest::newRow("kwota 1500") << "me1801" << "1500" << "";
        QTest::newRow("kwota tekst") << "me1801" << "abc" << zla;
    }

    void kontrolaPolaIZgodnoscZCalosciowa()
    {
        QFETCH(QString, pole);
        QFETCH(QString, tekst);
        QFETCH(QString, komunikat);

        // The second argument maps control names to texts. It holds only the field under test, so
        // the verdict rests on that one value.
        const WynikKontroli interaktywna = KontrolaPola(pole, {{pole, tekst}});
        QCOMPARE(interaktywna.ok, komunikat.isEmpty());
        // The message is compared only for a refused value; for an accepted one the test asks
        // nothing of it.
        if (!interaktywna.ok) QCOMPARE(interaktywna.komunikat, komunikat);

        Ankieta a;
        QVERIFY(a.otworz());
        // The same text is stored in a fresh survey, so any finding that follows comes from this
        // value.
        QVERIFY(a.ustaw(pole, tekst));
        const WynikSprawdzeniaAnkiety w = SprawdzAnkiete(a.baza, a.k);
        QVERIFY(w.ok);
        QStringList znalezione;
        for (const UwagaSprawdzenia& x : w.uwagi) znalezione << x.linia();
        if (komunikat.isEmpty()) {
            QVERIFY2(w.uwagi.isEmpty(), qPrintable(znalezione.join(QLatin1Char('\n'))));
        } else {
            // Exactly one finding is required: a second one would mean that the value is reported
            // twice or has upset another rule.
            QCOMPARE(w.uwagi.size(), 1);
            QCOMPARE(w.uwagi[0].pole, pole);
            QCOMPARE(w.uwagi[0].wartosc, tekst);
            QCOMPARE(w.uwagi[0].komunikat, komunikat);
        }
    }

    // The duplicate rule of the list window: letter case does not count, blanks do; every
    // repetition names the first item it repeats.
    void powtorzonePozycjeJakOknoWykazu()
    {
        // Rows 8, 9: Polish letters; rows 10, 11: a letter outside the basic plane (DESERET
        // CAPITAL and SMALL LONG I, a surrogate pair each) in both cases.
        const Wykaz w = {{"a", "b"},
                         {"Ala", "kot"},
                         {"ALA", "KOT"},
                         {"Ala ", "kot"},
                         {"ala", "Kot"},
                         {"x", ""},
                         {"X", ""},
                         {"Ala", "kot2"},
                         {u("Łódź"), u("żółw")},
                         {u("ŁÓDŹ"), u("ŻÓŁW")},
                         {QString::fromUcs4(U"\U00010400"), "z"},
                         {QString::fromUcs4(U"\U00010428"), "Z"}};
        // Each pair is the first item, then its repetition. Row 4 names row 1, not row 2, though
        // it equals both. Row 3 has a blank after "Ala" and row 7 ends in "kot2", so neither
        // appears. Row 0 holds the titles, so row numbers are item numbers.
        const QVector<QPair<int, int>> oczekiwane = {{1, 2}, {1, 4}, {5, 6}, {8, 9}, {10, 11}};
        // Case folding has to reach past ASCII: these rows differ only in the case of Polish
        // letters.
        QVERIFY(wierszeIdentyczne(w[8], w[9]));
        // Here one letter takes two UTF-16 units, so folding each QChar on its own would miss the
        // match.
        QVERIFY(wierszeIdentyczne(w[10], w[11]));
        QCOMPARE(powtorzonePozycje(w), oczekiwane);
        // The window's own first pair agrees.
        QCOMPARE(pierwszeDuplikaty(w), std::optional(QPair<int, int>(1, 2)));
        // Different items give an empty list, not a pair with some marker value.
        QVERIFY(powtorzonePozycje({{"a"}, {"Ala"}, {"Ola"}}).isEmpty());
    }

    void probkaBezBledow()
    {
        TestHome dom;
        QVERIFY(dom.ok());
        // The default scale: at 200 items a list the award names once repeated.
        WynikCli w = uruchomCli({QStringLiteral("--home"), dom.katalog(), QStringLiteral("sample")});
        QCOMPARE(w.kod, 0);
        // The second command checks what the first one wrote, so both must get the same home
        // directory and run in this order.
        w = uruchomCli({QStringLiteral("--home"), dom.katalog(), QStringLiteral("check")});
        // The output is the failure message, so an unexpected finding can be read straight from
        // the test log.
        QVERIFY2(w.kod == 0, w.out.constData());
        QCOMPARE(QString::fromUtf8(w.out), u("Nie znaleziono błędów w ankiecie.\n"));
        QVERIFY(w.err.isEmpty());
    }

    void wierszPolecen()
    {
        Ankieta a;
        QVERIFY(a.otworz());
        QVERIFY(zasiej(a));
        const QString katalog = a.dom.katalog();
        // Taken after the faults are planted and before the first command, so that only the
        // commands could account for a difference.
        const QByteArray przed = skrot(a.dom.sciezkaBazy());

        WynikCli w = uruchomCli({QStringLiteral("--home"), katalog, QStringLiteral("check")});
        // Code 3 stands for a check that ran and found faults; 0 is a survey without findings, 2
        // wrong arguments and 1 a file that cannot be read.
        QCOMPARE(w.kod, 3);
        // Dropping empty parts removes the one after the last line break, which would otherwise
        // count as a ninth line.
        const QStringList linie = QString::fromUtf8(w.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Seven findings, one to a line, and the total at the end.
        QCOMPARE(linie.size(), 8);
        QCOMPARE(linie[0], u("Sekcja 1. Informacje o jednostce naukowej, strona „Dane podstawowe”; pole „Data "
                             "założenia (dd/mm/rrrr)” (e004); wartość „31/02/2008”: Podana wartość jest "
                             "nieprawidłowa"));
        QCOMPARE(linie[6], u("Wykaz: 2) Liczba i wykaz zrealizowanych projektów badawczych; pozycja 1, kolumna "
                             "„nakłady”; wartość „12.5”: Błędnie podana wartość zmiennoprzecinkowa (jako separator "
                             "części dziesiętnej musi być użyta kropka) w polu \"nakłady\" - wiersz 1"));
        QCOMPARE(linie[7], u("Liczba znalezionych błędów: 7"));

        w = uruchomCli({QStringLiteral("--home"), katalog, QStringLiteral("check"), QStringLiteral("--json")});
        QCOMPARE(w.kod, 3);
        // The JSON output is a bare array of findings with no total, hence 7 entries against 8
        // lines; the exit code is the same.
        const QJsonArray j = QJsonDocument::fromJson(w.out).array();
        QCOMPARE(j.size(), 7);
        // Entries keep the order of the text output, so index 1 is the second finding, the one in
        // section 4.
        const QJsonObject pole = j[1].toObject();
        QCOMPARE(pole.value(QStringLiteral("section")).toInt(), 4);
        QCOMPARE(pole.value(QStringLiteral("control")).toString(), u("me41"));
        QCOMPARE(pole.value(QStringLiteral("value")).toString(), u("12,5"));
        QCOMPARE(pole.value(QStringLiteral("message")).toString(), u("Podana wartość jest nieprawidłowa"));
        // A list finding carries its kind and item, and also the number of the section the list
        // belongs to: kind 19 is in section 12.
        const QJsonObject pozycja = j[5].toObject();
        QCOMPARE(pozycja.value(QStringLiteral("list_kind")).toInt(), 19);
        QCOMPARE(pozycja.value(QStringLiteral("item")).toInt(), 2);
        QCOMPARE(pozycja.value(QStringLiteral("section")).toInt(), 12);

        // Wrong arguments; a data file that cannot be read.
        for (const QStringList& zle : {QStringList{QStringLiteral("--xml")},
                                       QStringList{QStringLiteral("a.dvx"), QStringLiteral("b.dvx")}}) {
            // An unknown option and a second file name both end with code 2, apart from the code
            // for findings, so a script can tell misuse from a faulty survey.
            w = uruchomCli(QStringList{QStringLiteral("--home"), katalog, QStringLiteral("check")} + zle);
            QCOMPARE(w.kod, 2);
        }
        w = uruchomCli({QStringLiteral("--home"), katalog, QStringLiteral("check"), katalog + "brak.dvx"});
        QCOMPARE(w.kod, 1);
        // The reason goes to the error stream, which stays empty after a successful check of the
        // sample.
        QVERIFY(!w.err.isEmpty());
        // After five runs, the failed ones included, the file has the same SHA-256: checking only
        // reads and must not rewrite the database.
        QCOMPARE(skrot(a.dom.sciezkaBazy()), przed);
    }
};

// QCoreApplication is enough, since the check and the command line are used without windows; no
// display is needed.
QTEST_GUILESS_MAIN(TestSprawdzenieAnkiety)
#include "test_sprawdzenie_ankiety.moc"
