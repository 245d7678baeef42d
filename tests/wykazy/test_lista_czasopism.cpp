// Searching the shipped journal list, identifying journal names, and replacing the list
// with velmira-cli journals import.
#include <QCollator>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

#include "lists/lista_czasopism.h"
#include "store/baza.h"
#include "store/zapis_wykazu.h"
#include "testhome.h"

using namespace velmira;
using W = ListaCzasopism::Wynik;

// Runs the searching, filtering and identifying of ListaCzasopism against the shipped list. The
// cases share one loaded lista, whose filter and current row outlive a call, so init() resets both
// and no case depends on what an earlier one left behind.
class TestListaCzasopism : public QObject {
    Q_OBJECT

    test::TestHome dom;
    // Members are destroyed in reverse order, so lista and baza go before the home folder that
    // holds their files.
    Baza baza;
    ListaCzasopism lista;

    // The name of the current row, or an empty QString when biezace() holds nothing, so a check
    // made without a current row compares text instead of dereferencing nothing.
    QString nazwaBiezacej() const { return lista.biezace() ? lista.biezace()->czasopismo : QString(); }

private Q_SLOTS:
    // QtTest calls this once before the cases, and a failed check here keeps them from running.
    // The order matters: lista loads through the connection that baza.otworz() opens.
    void initTestCase()
    {
        QVERIFY(dom.ok());
        QString blad;
        QVERIFY2(baza.otworz(dom.sciezkaBazy(), dom.sciezkaListy(), &blad), qPrintable(blad));
        QVERIFY2(lista.wczytaj(baza.lista(), &blad), qPrintable(blad));
        // identyfikacja looks a journal up by its abbreviation "2D Mater.", so the loaded list has
        // to report that it has abbreviations.
        QVERIFY(lista.maSkrot());
    }
    // QtTest calls this before each case and each data row.
    void init()
    {
        // The filter goes first because row numbers count within the filtered list: row 0 is the
        // first journal of the whole list only once filter 0 is set.
        lista.ustawFiltr(0);
        lista.ustawBiezacy(0);
    }

    void wczytanaCalaWKolejnosciNazw()
    {
        // The expected count comes straight from the table, so a row dropped while loading shows
        // up as a difference.
        QSqlQuery q(baza.lista());
        QVERIFY(q.exec("select count(*) from lista_ministerstwa") && q.next());
        QCOMPARE(lista.liczbaWszystkich(), q.value(0).toInt());
        QCOMPARE(lista.liczba(), lista.liczbaWszystkich());
        // Names follow Polish collation, not code points: Ł sorts between L and M, while by code
        // point it would come after Z.
        QCollator kolator{QLocale(QLocale::Polish, QLocale::Poland)};
        kolator.setCaseSensitivity(Qt::CaseInsensitive);
        // Checking neighbours is enough to prove the whole order. Equal names may stand side by
        // side, hence <= 0.
        for (int i = 1; i < lista.liczba(); ++i)
            QVERIFY2(kolator.compare(lista.pozycja(i - 1).czasopismo, lista.pozycja(i).czasopismo) <= 0,
                     qPrintable(lista.pozycja(i).czasopismo));
    }

    // The filter position is one more than the rodzaj it selects, because position 0 stands for no
    // filter: position 2 shows the rows with rodzaj 1.
    void filtrRodzajuListy_data()
    {
        QTest::addColumn<int>("pozycja");
        QTest::addColumn<int>("rodzaj");
        QTest::newRow("lista A") << 1 << 0;
        QTest::newRow("lista B") << 2 << 1;
        QTest::newRow("grupy") << 3 << 2;
    }
    void filtrRodzajuListy()
    {
        QFETCH(int, pozycja);
        QFETCH(int, rodzaj);
        QSqlQuery q(baza.lista());
        q.prepare("select count(*) from lista_ministerstwa where rodzaj = ?");
        q.addBindValue(rodzaj);
        QVERIFY(q.exec() && q.next());
        lista.ustawFiltr(pozycja);
        QCOMPARE(lista.liczba(), q.value(0).toInt());
        // The count alone would accept the right number of wrong rows, so the rodzaj of each shown
        // row is compared too.
        for (int i = 0; i < lista.liczba(); ++i) QCOMPARE(lista.pozycja(i).rodzaj, rodzaj);
        // Going back to position 0 must bring all the rows back, which shows that filtering hides
        // rows and doesn't discard them.
        lista.ustawFiltr(0);
        QCOMPARE(lista.liczba(), lista.liczbaWszystkich());
    }

    void poczatekNazwy_data()
    {
        QTest::addColumn<int>("filtr");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("znaleziona");  // empty: not found
        QTest::newRow("exact") << 0 << "2D Materials" << "2D Materials";
        QTest::newRow("lower case") << 0 << "2d mat" << "2D Materials";
        // The title is stored in capitals and typed in small letters, so this row passes only if
        // ł, ń and the like are folded as well as the ASCII letters.
        QTest::newRow("Polish capitals") << 0 << "społeczeństwo i pol" << "SPOŁECZEŃSTWO I POLITYKA. Pismo Edukacyjne";
        // The title exists with rodzaj 1, but filter position 1 shows rodzaj 0. The search must
        // not look past the filter.
        QTest::newRow("list B title under list A") << 1 << "3 Biotech" << "";
        QTest::newRow("list B title under list B") << 2 << "3 biotech" << "3 Biotech";
        // Read as an SQL LIKE pattern, "%" would match the first name it met, and "2_ Materials"
        // in the row below would match "2D Materials".
        QTest::newRow("percent is no wildcard") << 0 << "%" << "";
        QTest::newRow("underscore is no wildcard") << 0 << "2_ Materials" << "";
        QTest::newRow("unknown") << 0 << "Nieistniejące czasopismo xyz" << "";
    }
    void poczatekNazwy()
    {
        QFETCH(int, filtr);
        QFETCH(QString, tekst);
        QFETCH(QString, znaleziona);
        lista.ustawFiltr(filtr);
        // Starting from row 5 gives the not-found rows a position to keep. From row 0, a search
        // that wrongly jumped to the top would look the same as one that stayed put.
        lista.ustawBiezacy(5);
        const QString przed = nazwaBiezacej();
        const auto w = lista.szukajPoczatku(tekst);
        // An empty znaleziona picks the failure branch: the message must quote the text as typed
        // and the current row must still be the one noted in przed. For "%" that is the journal at
        // row 5.
        if (znaleziona.isEmpty()) {
            QCOMPARE(w.wynik, W::NieZnaleziono);
            QCOMPARE(w.komunikat, QStringLiteral("Nie znaleziono czasopisma: \"") + tekst + QStringLiteral("\""));
            QCOMPARE(nazwaBiezacej(), przed);
        } else {
            QCOMPARE(w.wynik, W::Znaleziono);
            QVERIFY(w.komunikat.isEmpty());
            QCOMPARE(nazwaBiezacej(), znaleziona);
        }
    }

    void pustyPoczatekToPierwsza_data()
    {
        QTest::addColumn<int>("filtr");
        QTest::newRow("wszystkie") << 0;
        QTest::newRow("lista A") << 1;
    }
    // An empty text counts as found and leads to the first row of the filtered list. The current
    // row starts at 10, so reaching 0 proves that the call moved it.
    void pustyPoczatekToPierwsza()
    {
        QFETCH(int, filtr);
        lista.ustawFiltr(filtr);
        lista.ustawBiezacy(10);
        const auto w = lista.szukajPoczatku(QString());
        QCOMPARE(w.wynik, W::Znaleziono);
        QVERIFY(w.komunikat.isEmpty());
        QCOMPARE(lista.biezacy(), 0);
    }

    void fragmentINastepny()
    {
        // Upper and lower case find the same journals.
        const auto duze = lista.szukajFragmentu("NAUKOWE POLITECHNIKI");
        QCOMPARE(duze.wynik, W::Znaleziono);
        const int pierwsza = lista.biezacy();
        // A successful fragment search switches on "następny".
        QVERIFY(lista.nastepnyAktywny());
        // This search starts while the first match is current and must land on it again, so
        // szukajFragmentu begins from the top. Going on from the current row would give the second
        // match, whose existence is checked below.
        const auto male = lista.szukajFragmentu("naukowe politechniki");
        QCOMPARE(male.wynik, W::Znaleziono);
        QCOMPARE(lista.biezacy(), pierwsza);

        // "następny" walks every match in browse order, then reports the end and stays put.
        int ile = 1;
        QString poprzednia = nazwaBiezacej();
        while (true) {
            const auto n = lista.szukajNastepnego("Naukowe Politechniki");
            // Any result but Znaleziono leaves the loop, and the comparison below then insists on
            // NieZnaleziono, so an unexpected Nic fails the test instead of passing for the end of
            // the list.
            if (n.wynik != W::Znaleziono) {
                QCOMPARE(n.wynik, W::NieZnaleziono);
                QCOMPARE(n.komunikat, QStringLiteral("Nie znaleziono już podanego ciągu znaków"));
                break;
            }
            QVERIFY(nazwaBiezacej().toLower().contains("naukowe politechniki"));
            // Catches a search that reports success without moving. It relies on two successive
            // matches having different names.
            QVERIFY(nazwaBiezacej() != poprzednia);
            poprzednia = nazwaBiezacej();
            // ile started at 1 for the match szukajFragmentu had already found. With three matches
            // the walk makes two successful calls, ends with ile at 3, and the third call reports
            // the end.
            ++ile;
            // Turns a walk that would go round for ever into a failure.
            QVERIFY(ile < 1000);
        }
        // Counts the matches independently by scanning the rows; each contains() adds 0 or 1. A
        // skipped match makes ile too small, a repeated one too large.
        int oczekiwane = 0;
        for (int i = 0; i < lista.liczba(); ++i)
            oczekiwane += lista.pozycja(i).czasopismo.toLower().contains("naukowe politechniki");
        QCOMPARE(ile, oczekiwane);
        // With a single match the walk would end at once and the checks inside the loop would
        // never run.
        QVERIFY(ile > 1);
        QCOMPARE(nazwaBiezacej(), poprzednia);
        // Reaching the end leaves "następny" on, unlike a failed szukajFragmentu, which
        // fragmentZeZnakamiWzorca shows switching it off.
        QVERIFY(lista.nastepnyAktywny());
        // Asking again past the last match gives the same answer.
        QCOMPARE(lista.szukajNastepnego("Naukowe Politechniki").wynik, W::NieZnaleziono);
        QCOMPARE(nazwaBiezacej(), poprzednia);
    }

    void fragmentZeZnakamiWzorca()
    {
        // The underscore has to match itself, here inside "Architecture_MPS" with the letters in
        // other case. As a wildcard it would accept any character between e and m, and the next
        // search would then find further titles.
        const auto w = lista.szukajFragmentu("E_M");
        QCOMPARE(w.wynik, W::Znaleziono);
        QCOMPARE(nazwaBiezacej(), QStringLiteral("Architecture_MPS"));
        QCOMPARE(lista.szukajNastepnego("E_M").wynik, W::NieZnaleziono);
        // As a pattern, "a%b" would match a name with an a anywhere before a b. Taken literally it
        // matches none.
        const auto procent = lista.szukajFragmentu("a%b");
        QCOMPARE(procent.wynik, W::NieZnaleziono);
        QCOMPARE(procent.komunikat, QStringLiteral("Nie znaleziono podanego ciągu znaków"));
        QVERIFY(!lista.nastepnyAktywny());
    }

    void fragmentZSamychSpacji()
    {
        lista.ustawBiezacy(7);
        // Switched on by hand, so that a blank search that wrongly cleared it would be noticed at
        // the end.
        lista.ustawNastepnyAktywny(true);
        // Blanks alone are no search at all: the result is Nic, neither found nor not found, and
        // the row and the "następny" state stay as they were.
        QCOMPARE(lista.szukajFragmentu("   ").wynik, W::Nic);
        QCOMPARE(lista.szukajNastepnego("   ").wynik, W::Nic);
        QCOMPARE(lista.biezacy(), 7);
        QVERIFY(lista.nastepnyAktywny());
    }

    void fragmentPozaFiltrem()
    {
        lista.ustawFiltr(1);  // list A only
        QCOMPARE(lista.szukajFragmentu("3 Biotech").wynik, W::NieZnaleziono);
        lista.ustawFiltr(2);
        QCOMPARE(lista.szukajFragmentu("3 Biotech").wynik, W::Znaleziono);
        // biezace() can be dereferenced here because the search just before has found a row.
        QCOMPARE(lista.biezace()->rodzaj, 1);
    }

    void identyfikacja_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("czasopismo");
        QTest::addColumn<QString>("punkty");
        QTest::newRow("name") << "2D Materials" << "2D Materials" << "140";
        QTest::newRow("name in other case") << "2d MATERIALS" << "2D Materials" << "140";
        QTest::newRow("abbreviation") << "2D Mater." << "2D Materials" << "140";
        // szukajPoczatku would accept this beginning; identification wants the whole name or the
        // whole abbreviation.
        QTest::newRow("beginning is not enough") << "2D Mat" << "" << "";
        QTest::newRow("list B") << "3 Biotech" << "3 Biotech" << "70";
        // Empty points beside a non-empty journal mean that the points aren't compared, not that
        // the journal has none.
        QTest::newRow("Polish letters") << "człowiek niepełnosprawność społeczeństwo"
                                        << "CZŁOWIEK NIEPEŁNOSPRAWNOŚĆ SPOŁECZEŃSTWO" << "";
        QTest::newRow("blank") << "  " << "" << "";
        QTest::newRow("empty") << "" << "" << "";
    }
    void identyfikacja()
    {
        QFETCH(QString, nazwa);
        QFETCH(QString, czasopismo);
        QFETCH(QString, punkty);
        // Identification has to work on the whole list and leave filter 0 behind, even when
        // nothing is found. With filter 1 kept, "3 Biotech" would stay hidden.
        lista.ustawFiltr(1);
        const auto c = lista.AutoIdentyfikacja(nazwa);
        QCOMPARE(lista.filtr(), 0);
        QCOMPARE(c.has_value(), !czasopismo.isEmpty());
        // identyfikuj is held to the same answer as AutoIdentyfikacja on whether the name is
        // known.
        QCOMPARE(lista.identyfikuj(nazwa).has_value(), !czasopismo.isEmpty());
        if (!c) return;
        QCOMPARE(c->czasopismo, czasopismo);
        if (!punkty.isEmpty()) QCOMPARE(c->punkty, punkty);
        // A successful AutoIdentyfikacja also makes the journal the current row.
        QCOMPARE(nazwaBiezacej(), czasopismo);
    }
};

// velmira-cli journals import against a copy of the program folder.
class TestImportListy : public QObject {
    Q_OBJECT

    static int uruchom(const test::TestHome& dom, const QStringList& args, QString* wyjscie = nullptr)
    {
        // Returns the exit code of velmira-cli, or -1 when the process didn't start or ran longer
        // than 60 seconds. -1 differs from the codes 0, 1 and 2 that the tests expect.
        QProcess p;
        p.start(test::katalogBin() + "velmira-cli", QStringList{"--home", dom.katalog(), "journals"} + args);
        if (!p.waitForFinished(60000)) return -1;
        // Standard output comes first in the joined text, so startsWith() sees the success message
        // there, while contains() finds an error message on either channel.
        if (wyjscie) *wyjscie = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        return p.exitCode();
    }
    // Writes the bytes exactly as given, so the caller chooses encoding and line ends. The QFile
    // closes as the function returns, so the content is on disk before velmira-cli opens the path.
    static QString zapisz(const test::TestHome& dom, const QString& nazwa, const QByteArray& tresc)
    {
        const QString sciezka = dom.sciezka(nazwa);
        QFile f(sciezka);
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write(tresc);
        return sciezka;
    }
    // Opens the list file afresh on each call, so it shows what the other process stored. The
    // entries have the form "name|points" and stand in the browse order of ListaCzasopism.
    static QStringList nazwy(const test::TestHome& dom)
    {
        Baza b;
        if (!b.otworzListe(dom.sciezkaListy())) return {};
        ListaCzasopism l;
        l.wczytaj(b.lista());
        QStringList w;
        for (int i = 0; i < l.liczba(); ++i) w << l.pozycja(i).czasopismo + "|" + l.pozycja(i).punkty;
        return w;
    }

private Q_SLOTS:
    void importIZlyPlik()
    {
        test::TestHome dom;
        QVERIFY(dom.ok());
        // The file is unsorted, has a column uwagi that the list doesn't need, and holds an empty
        // line. That line isn't counted: three journals come in.
        const QString dobry = zapisz(dom, "lista.tsv",
                                     "czasopismo\tpunkty\trodzaj\tskrot\tuwagi\n"
                                     "Żurnal Testowy\t12,5\t1\t\tx\n"
                                     "Acta Testowa\t20\t0\tActa T.\ty\n"
                                     "\n"
                                     "Zeszyty 100%_pewne\t6\t2\t\tz\n");
        QString wyjscie;
        QCOMPARE(uruchom(dom, {"import", dobry}, &wyjscie), 0);
        QVERIFY2(wyjscie.startsWith(QStringLiteral("Wczytano 3 czasopisma do listy ")), qPrintable(wyjscie));
        // The expected order is the collated one, not that of the file: Ż follows Z, so "Żurnal
        // Testowy" moves from first to last.
        QCOMPARE(nazwy(dom), (QStringList{"Acta Testowa|20", "Zeszyty 100%_pewne|6", "Żurnal Testowy|12,5"}));

        const QString zly = zapisz(dom, "zla.tsv",
                                   "czasopismo\tpunkty\trodzaj\tskrot\n"
                                   "Nowe Czasopismo\t10\t1\t\n"
                                   "Złe Czasopismo\tdużo\t1\t\n");
        QVERIFY(uruchom(dom, {"import", zly}, &wyjscie) != 0);
        QVERIFY2(wyjscie.contains("Wiersz 3: "), qPrintable(wyjscie));
        QCOMPARE(nazwy(dom).size(), 3);

        const QString bezKolumny = zapisz(dom, "bez.tsv", "czasopismo\tpunkty\n" "A\t1\n");
        QVERIFY(uruchom(dom, {"import", bezKolumny}, &wyjscie) != 0);
        QVERIFY2(wyjscie.contains("Wiersz 1: "), qPrintable(wyjscie));
        QCOMPARE(nazwy(dom).size(), 3);

        QVERIFY(uruchom(dom, {"import", dom.sciezka("brak.tsv")}) != 0);
        // An unknown subcommand exits with 2, apart from the 1 of a refused file in
        // odrzuconePliki.
        QCOMPARE(uruchom(dom, {"eksport"}), 2);
        QCOMPARE(nazwy(dom).size(), 3);

        // One journal takes the singular "czasopismo", where three took "czasopisma".
        const QString jedno = zapisz(dom, "jedno.tsv", "czasopismo\tpunkty\trodzaj\tskrot\n" "Jedyne\t5\t1\t\n");
        QCOMPARE(uruchom(dom, {"import", jedno}, &wyjscie), 0);
        QVERIFY2(wyjscie.startsWith(QStringLiteral("Wczytano 1 czasopismo do listy ")), qPrintable(wyjscie));
    }

    // Files in every encoding a ministry list comes in, points with "." or ",": the list
    // keeps the points in the comma form.
    void kodowaniaIPunkty_data()
    {
        QTest::addColumn<QByteArray>("tresc");
        QTest::addColumn<QStringList>("lista");
        const QByteArray naglowek = "czasopismo\tpunkty\trodzaj\tskrot\n";
        // Only the separator changes: ".5" becomes ",5" with no zero put in front. Delta comes
        // before Gamma in the expected list because nazwy() returns sorted names.
        QTest::newRow("kropka i przecinek") << naglowek + "Acta\t12.5\t0\t\nBeta\t7,25\t1\t\nGamma\t40\t2\t\nDelta\t.5\t2\t\n"
                                            << QStringList{"Acta|12,5", "Beta|7,25", "Delta|,5", "Gamma|40"};
        // The literal is split after \xF3 because a hex escape takes in all the hex digits that
        // follow, and the d of "dzki" is one.
        QTest::newRow("Windows-1250") << naglowek + "\xAFurnal \xA3\xF3" "dzki\t20\t1\t\n"
                                      << QStringList{"Żurnal Łódzki|20"};
        // The three leading bytes must not stick to the first column name, nor the carriage return
        // to the last, or the header wouldn't be recognised.
        QTest::newRow("UTF-8 z BOM i CRLF")
            << QByteArray("\xEF\xBB\xBF") + "czasopismo\tpunkty\trodzaj\tskrot\r\n" + QString("Żaba\t5\t0\tŻ.\r\n").toUtf8()
            << QStringList{"Żaba|5"};
        QString utf16 = QStringLiteral("czasopismo\tpunkty\trodzaj\tskrot\nŁosoś\t2.5\t1\t\n");
        QByteArray le("\xFF\xFE");
        // Puts the low byte first whatever the byte order of the machine: Ł is U+0141 and becomes
        // 0x41, 0x01.
        for (QChar c : utf16) le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        QTest::newRow("UTF-16 LE z BOM") << le << QStringList{"Łosoś|2,5"};
    }
    void kodowaniaIPunkty()
    {
        QFETCH(QByteArray, tresc);
        QFETCH(QStringList, lista);
        test::TestHome dom;
        QVERIFY(dom.ok());
        QString wyjscie;
        QCOMPARE(uruchom(dom, {"import", zapisz(dom, "lista.tsv", tresc)}, &wyjscie), 0);
        QCOMPARE(nazwy(dom), lista);
    }

    // Files that would wreck the list are refused with their line, the old list kept.
    void odrzuconePliki_data()
    {
        QTest::addColumn<QByteArray>("tresc");
        QTest::addColumn<QString>("komunikat");
        const QByteArray naglowek = "czasopismo\tpunkty\trodzaj\tskrot\n";
        QTest::newRow("sam naglowek") << naglowek << "Wiersz 2: plik nie zawiera żadnego czasopisma";
        QTest::newRow("naglowek i puste wiersze") << naglowek + "\n\t\n" << "Wiersz 2: plik nie zawiera żadnego czasopisma";
        QTest::newRow("rodzaj 7") << naglowek + "Acta\t20\t0\t\nBeta\t20\t7\t\n"
                                  << "Wiersz 3: rodzaj listy musi być liczbą 0, 1 albo 2.";
        QTest::newRow("rodzaj -1") << naglowek + "Acta\t20\t-1\t\n" << "Wiersz 2: rodzaj listy musi być liczbą 0, 1 albo 2.";
        QTest::newRow("punkty ujemne") << naglowek + "Acta\t-5\t0\t\n" << "Wiersz 2: liczba punktów nie może być ujemna.";
        QTest::newRow("punkty ujemne z ulamkiem") << naglowek + "Acta\t-0,5\t0\t\n"
                                                  << "Wiersz 2: liczba punktów nie może być ujemna.";
        // The number has 11 digits, one more than the column allows.
        QTest::newRow("punkty dluzsze niz kolumna") << naglowek + "Acta\t12345678901\t0\t\n"
                                                    << "Wiersz 2: liczba punktów jest dłuższa niż 10 znaków.";
        QTest::newRow("dwa separatory") << naglowek + "Acta\t1.2.3\t0\t\n" << "Wiersz 2: liczba punktów nie jest liczbą.";
        // A title of control characters alone is no title: identification would never find it.
        QTest::newRow("nazwa ze znakow sterujacych") << naglowek + "Acta\t1\t0\t\n\x01\x04\t9,5\t0\t\n"
                                                     << "Wiersz 3: brak nazwy czasopisma.";
        // Nor is one of blanks outside ASCII: stored trimmed it would be an empty title.
        QTest::newRow("nazwa z twardej spacji") << naglowek + "Acta\t1\t0\t\n\xC2\xA0\t9,5\t0\t\n"
                                                << "Wiersz 3: brak nazwy czasopisma.";
        // The byte \xAF can't begin a UTF-8 character, so this file isn't UTF-8, and in
        // Windows-1250 the hard space is the single byte \xA0.
        QTest::newRow("nazwa z twardej spacji w Windows-1250") << naglowek + "\xAFurnal\t1\t0\t\n\xA0\t9,5\t1\t\n"
                                                               << "Wiersz 3: brak nazwy czasopisma.";
        QTest::newRow("znak sterujący i twarda spacja") << naglowek + "Acta\t1\t0\t\n\x01\xC2\xA0\x03\t9,5\t0\t\n"
                                                        << "Wiersz 3: brak nazwy czasopisma.";
        // \xC3 opens a two-byte character, but \x28 can't continue it. After a UTF-8 mark the file
        // is held to UTF-8 and isn't tried as Windows-1250.
        QTest::newRow("zly UTF-8 po BOM") << QByteArray("\xEF\xBB\xBF") + naglowek + "Acta\t1\t0\t\n\xC3\x28\t1\t0\t\n"
                                          << "Wiersz 3: tekst nie jest prawidłowy w kodowaniu UTF-8.";
        // \xAF already rules out UTF-8, and Windows-1250 assigns no character to \x81, so neither
        // encoding fits.
        QTest::newRow("bajt spoza Windows-1250") << naglowek + "\xAFurnal\t1\t0\t\nB\x81\t1\t0\t\n"
                                                 << "Wiersz 3: tekst nie jest prawidłowy w kodowaniu Windows-1250.";
    }
    void odrzuconePliki()
    {
        QFETCH(QByteArray, tresc);
        QFETCH(QString, komunikat);
        test::TestHome dom;
        QVERIFY(dom.ok());
        // A known one-journal list goes in first, so the last comparison can show that the refused
        // file neither replaced it nor added to it.
        QCOMPARE(uruchom(dom, {"import", zapisz(dom, "stara.tsv", "czasopismo\tpunkty\trodzaj\tskrot\nStara Lista\t20\t0\t\n")}), 0);
        QString wyjscie;
        QCOMPARE(uruchom(dom, {"import", zapisz(dom, "zla.tsv", tresc)}, &wyjscie), 1);
        QVERIFY2(wyjscie.contains(komunikat), qPrintable(wyjscie));
        QVERIFY2(wyjscie.contains("Lista czasopism nie została zmieniona."), qPrintable(wyjscie));
        QCOMPARE(nazwy(dom), QStringList{"Stara Lista|20"});
    }

    // Points imported with a dot reach a publication list as the number: identification
    // gives the cell "12,5" and the list save stores 12.5. A list imported before the points
    // were kept in one form ("12.5" stored) reads the same.
    void punktyZKropkaWWykazie_data()
    {
        QTest::addColumn<bool>("zapisaneWprost");
        QTest::newRow("przez import") << false;
        QTest::newRow("stara lista z kropka") << true;
    }
    void punktyZKropkaWWykazie()
    {
        QFETCH(bool, zapisaneWprost);
        test::TestHome dom;
        QVERIFY(dom.ok());
        if (zapisaneWprost) {
            {
                // The inner block destroys q and db before removeDatabase(), which Qt requires: no
                // query or handle may still use a connection being removed.
                QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "stara_lista");
                db.setDatabaseName(dom.sciezkaListy());
                QVERIFY(db.open());
                QSqlQuery q(db);
                // Writing by SQL goes round the import, which would have turned "12.5" into "12,5"
                // before storing it.
                QVERIFY(q.exec("insert into lista_ministerstwa (czasopismo, punkty, rodzaj, skrot) "
                               "values ('Żurnal Testowy', '12.5', 1, '')"));
            }
            QSqlDatabase::removeDatabase("stara_lista");
        } else {
            QCOMPARE(uruchom(dom, {"import", zapisz(dom, "lista.tsv", "czasopismo\tpunkty\trodzaj\tskrot\nŻurnal Testowy\t12.5\t1\t\n")}),
                     0);
        }
        Baza baza;
        QString blad;
        QVERIFY2(baza.otworz(dom.sciezkaBazy(), dom.sciezkaListy(), &blad), qPrintable(blad));
        ListaCzasopism lista;
        QVERIFY(lista.wczytaj(baza.lista()));
        const auto c = lista.AutoIdentyfikacja("żurnal testowy");
        QVERIFY(c);
        // Both data rows must give the comma here, so a dot that is still in the table is
        // converted when the list is read.
        QCOMPARE(c->punkty, QStringLiteral("12,5"));
        // Kind 3 is a publication list. Its last two cells come from the identified journal, so
        // the points travel as the text "12,5" and the save has to parse the comma.
        const WynikZapisuWykazu w = ZapiszWykaz(
            baza, 3,
            {{"Czasopismo", "Tytuł", "Autor (Autorzy)", "Rok, nr, str.", "Czasopismo z listy Delvas.", "L.punktów"},
             {"Żurnal Testowy", "O falach", "Nowak J.", "2008, 1, 1-2", c->czasopismo, c->punkty}});
        QVERIFY2(w.ok, qPrintable(w.blad));
        QSqlQuery q(baza.ankieta());
        QVERIFY(q.exec("select Liczba_punktow from dane_wykaz_publikacji") && q.next());
        // 12.5 is exact in binary, so the comparison needs no tolerance.
        QCOMPARE(q.value(0).toDouble(), 12.5);
    }
};

// The classes run one after the other, each in its own block, so the first has closed its database
// before the second starts. The results are OR-ed, which keeps the exit code non-zero if either
// run fails.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int wynik = 0;
    {
        TestListaCzasopism t;
        wynik |= QTest::qExec(&t, argc, argv);
    }
    {
        TestImportListy t;
        wynik |= QTest::qExec(&t, argc, argv);
    }
    return wynik;
}
#include "test_lista_czasopism.moc"
