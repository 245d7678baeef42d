// Lists and the whole survey to spreadsheets, many data files to one JSON Lines table.
// What velmira-cli writes is read back by real readers: openpyxl for XLSX, Python's csv for
// CSV (tests/arkusze/czytaj_arkusz.py), QJsonDocument for JSON Lines.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include "archive/pliki_danych.h"
#include "cli.h"
#include "czytnik.h"
#include "lists/arkusz.h"
#include "shell/kontekst.h"
#include "store/baza.h"
#include "store/zapis_sekcji.h"
#include "store/zapis_wykazu.h"
#include "testhome.h"

using namespace velmira;
using namespace velmira::test;

namespace {

// Stores the same three fields under section 100 and then section 101, and is true only when both
// were stored; a failed 100 means 101 is not tried. Calling it again on the same Baza, as jsonl
// does, gives the survey a new name and REGON.
bool zapiszSekcjeJednostki(Baza& baza, const QString& nazwa, const QString& regon) {
    KontekstAplikacji k;
    DaneSekcji d;
    d.pola[QStringLiteral("c000")] = QStringLiteral("2008");
    d.pola[QStringLiteral("e001")] = nazwa;
    d.pola[QStringLiteral("e003")] = regon;
    return ZapiszSekcje(baza, 100, d, k).zapisano && ZapiszSekcje(baza, 101, d, k).zapisano;
}

// Row 0 is the header, the rest are items. The first item has a value that fits every typed
// column, plus leading zeros, a semicolon, quotes and a line break. The second has values that
// don't fit: "2007" where a full date goes, an empty date, "brak" as an amount. Several tests
// spell out the resulting cells, bytes and counts, so a change here has to be carried into them.
const Wykaz PROJEKTY = {
    {"numer projektu", "tytuł projektu", "data rozpoczęcia", "data zakończenia", "kierownik projektu", "nakłady"},
    {"0012345", "Źródła; \"smart grid\"\nczęść 2", "15/03/2007", "31/12/2008", "Żółkiewska Ą.", "1500,5"},
    {"N R 17", "Zwykły", "2007", "", "Kowalski", "brak"},
};
// "83123" looks like a number but stands in a text column, and "ok. 2006" stands in a whole-number
// column without being one; both have to come out as text.
const Wykaz REDAKTORZY = {
    {"Nazwisko i imię", "Tytuł", "Wydawnictwo", "Rok wydania", "Język"},
    {"Ąbacki Ł.", "Monografia", "83123", "2007", "język polski"},
    {"Nowak", "Tom", "PWN", "ok. 2006", "inny"},
};

}  // namespace

// The first two tests call nazwaArkusza and typKolumny directly. The others run velmira-cli
// through uruchomCli on a TestHome of their own, so no test depends on what another one stored.
class TestArkusze : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives titles in the order they are asked for and the sheet names expected back in
    // that order. XLSX programs limit a sheet name to 31 characters.
    void nazwyZTytulow_data() {
        QTest::addColumn<QStringList>("tytuly");
        QTest::addColumn<QStringList>("nazwy");
        // The 31st character of this title is the blank after "do", so the cut leaves 30
        // characters once that blank is dropped.
        QTest::newRow("cut to 31, trailing blank dropped")
            << QStringList{"Wykaz posiadanych uprawnień do nadawania stopnia naukowego doktora"}
            << QStringList{"Wykaz posiadanych uprawnień do"};
        // The number has to fit inside the 31 characters as well: " (2)" takes 4, which leaves 27
        // for the title, exactly "Wykaz posiadanych uprawnień".
        QTest::newRow("same title twice")
            << QStringList{"Wykaz posiadanych uprawnień do nadawania stopnia naukowego doktora",
                           "Wykaz posiadanych uprawnień do nadawania stopnia naukowego doktora"}
            << QStringList{"Wykaz posiadanych uprawnień do", "Wykaz posiadanych uprawnień (2)"};
        // The third title gets (3), because "sekcje (2)" would differ from the "SEKCJE (2)"
        // already taken by letter case alone.
        QTest::newRow("letter case does not make names differ")
            << QStringList{"Sekcje", "SEKCJE", "sekcje"} << QStringList{"Sekcje", "SEKCJE (2)", "sekcje (3)"};
        // Seven characters that a sheet name may not hold, each replaced by one underscore, so the
        // length stays the same.
        QTest::newRow("forbidden characters") << QStringList{"a/b\\c[d]e:f*g?h"} << QStringList{"a_b_c_d_e_f_g_h"};
        // Apostrophes inside the outer blanks go too, so trimming blanks alone is not enough. A
        // title with nothing left becomes "Arkusz", since a sheet can't have an empty name.
        QTest::newRow("blanks and apostrophes at the ends")
            << QStringList{"  'Nagrody'  ", "   "} << QStringList{"Nagrody", "Arkusz"};
    }
    void nazwyZTytulow() {
        QFETCH(QStringList, tytuly);
        QFETCH(QStringList, nazwy);
        // One set serves all titles of a row: nazwaArkusza has to remember in it the names given
        // so far, otherwise the second and third equal titles would get no number.
        QSet<QString> zajete;
        QStringList wynik;
        for (const QString& t : tytuly) wynik << nazwaArkusza(t, &zajete);
        QCOMPARE(wynik, nazwy);
    }

    // Rows are list kind, zero-based column and expected type. The type decides whether the XLSX
    // export may turn a cell's text into a number or a date.
    void typyKolumn_data() {
        QTest::addColumn<int>("rodzaj");
        QTest::addColumn<int>("kolumna");
        QTest::addColumn<int>("typ");
        // The enum goes through the test table as int, so QtTest needs no metatype for it.
        const int tekst = int(TypKolumny::Tekst), calk = int(TypKolumny::Calkowita), kwota = int(TypKolumny::Kwota),
                  data = int(TypKolumny::Data);
        QTest::newRow("publication points") << 3 << 5 << kwota;
        QTest::newRow("journal title") << 3 << 0 << tekst;
        QTest::newRow("monograph group points") << 8 << 4 << calk;
        QTest::newRow("ISSN") << 7 << 2 << tekst;
        QTest::newRow("year of editing") << 12 << 3 << calk;
        // Text although the values are often all digits: as a number "0012345" would lose its
        // leading zeros.
        QTest::newRow("project number") << 25 << 0 << tekst;
        QTest::newRow("project start") << 25 << 2 << data;
        QTest::newRow("project outlays") << 25 << 5 << kwota;
        QTest::newRow("contract value") << 27 << 2 << kwota;
        QTest::newRow("patent number") << 28 << 0 << tekst;
        QTest::newRow("patent date") << 28 << 1 << data;
        QTest::newRow("implementation revenue") << 40 << 7 << kwota;
        QTest::newRow("licence fee") << 45 << 3 << kwota;
        QTest::newRow("edition size (section grid)") << 13 << 2 << calk;
        QTest::newRow("year of production (section grid)") << 50 << 2 << calk;
        QTest::newRow("gross value (section grid)") << 50 << 8 << kwota;
        // Kind 25 has columns 0 to 5, so 6 is the first index outside; the answer is text, not a
        // failure.
        QTest::newRow("past the last column") << 25 << 6 << tekst;
    }
    void typyKolumn() {
        QFETCH(int, rodzaj);
        QFETCH(int, kolumna);
        QFETCH(int, typ);
        QCOMPARE(int(typKolumny(rodzaj, kolumna)), typ);
    }

    // One list to XLSX: title, bold frozen header with an autofilter, typed cells.
    void wykazXlsx_data() {
        QTest::addColumn<int>("rodzaj");
        QTest::addColumn<Wykaz>("wykaz");
        QTest::addColumn<QString>("arkusz");
        QTest::addColumn<QString>("tytul");
        QTest::addColumn<QString>("filtr");
        QTest::addColumn<QList<QStringList>>("dane");
        // The sheet name is the title cut at 31 characters. The filter A2:F4 runs from the header
        // in row 2 over six columns and two items. "n:" is how wiersz shows an empty cell: the
        // reader gives it type n and no value. "2007" in a date column and "brak" in an amount
        // column stay text, unchanged.
        QTest::newRow("projects: number-like text, dates, amount")
            << 25 << PROJEKTY << "2) Liczba i wykaz zrealizowanyc"
            << "2) Liczba i wykaz zrealizowanych projektów badawczych"
            << "A2:F4"
            << QList<QStringList>{{"s:0012345", "s:Źródła; \"smart grid\"\nczęść 2", "d:2007-03-15", "d:2008-12-31",
                                   "s:Żółkiewska Ą.", "n:1500.5"},
                                  {"s:N R 17", "s:Zwykły", "s:2007", "n:", "s:Kowalski", "s:brak"}};
        // Of the two years, "2007" becomes a number and "ok. 2006" stays text: the type is settled
        // cell by cell, with the column type only saying what to try.
        QTest::newRow("editors: whole year, a year that is not one")
            << 12 << REDAKTORZY << "Redakorzy naczelni wieloautorsk"
            << "Redakorzy naczelni wieloautorskich monografii, podręczników akademickich lub serii "
               "wydawniczych będący pracownikami jednostki"
            << "A2:E4"
            << QList<QStringList>{{"s:Ąbacki Ł.", "s:Monografia", "s:83123", "n:2007", "s:język polski"},
                                  {"s:Nowak", "s:Tom", "s:PWN", "s:ok. 2006", "s:inny"}};
    }
    // Stores the list, exports it through the command line and compares what openpyxl finds. Row
    // indexes in the JSON start at 0, so 0 is the title, 1 the header, and 2 and 3 are the items.
    void wykazXlsx() {
        QFETCH(int, rodzaj);
        QFETCH(Wykaz, wykaz);
        QFETCH(QString, arkusz);
        QFETCH(QString, tytul);
        QFETCH(QString, filtr);
        QFETCH(QList<QStringList>, dane);
        test::TestHome home;
        {
            // The block ends the life of this Baza before velmira-cli works on the same home.
            Baza baza;
            QVERIFY(baza.otworzAnkiete(home.sciezkaBazy()));
            QVERIFY(ZapiszWykaz(baza, rodzaj, wykaz).ok);
        }
        const QString plik = home.sciezka(QStringLiteral("wykaz.xlsx"));
        const test::WynikCli w = test::uruchomCli({QStringLiteral("--home"), home.katalog(), QStringLiteral("lists"),
                                                   QStringLiteral("export"), QString::number(rodzaj), plik});
        QVERIFY2(w.kod == 0, w.err.constData());
        // The count leaves out the header row. Polish plurals differ: 2 takes "pozycje", while
        // 10000 in dziesiecTysiecyPozycji takes "pozycji".
        QVERIFY(w.out.contains("2 pozycje"));

        const QJsonObject s = czytaj(QStringLiteral("xlsx"), plik);
        QCOMPARE(nazwyArkuszy(s), QStringList{arkusz});
        const QJsonObject a = arkusze(s).at(0).toObject();
        // A3 is the first cell that scrolls, so the title and the header, rows 1 and 2, stay in
        // view.
        QCOMPARE(a.value(QStringLiteral("freeze")).toString(), QStringLiteral("A3"));
        QCOMPARE(a.value(QStringLiteral("filter")).toString(), filtr);
        // Title, header and two items; a stray row after the data would raise this.
        QCOMPARE(a.value(QStringLiteral("max_row")).toInt(), 4);
        QCOMPARE(komorka(a, 0, 0).at(1).toString(), tytul);
        QVERIFY2(komorka(a, 0, 0).at(3).toBool(), "title not bold");
        for (int c = 0; c < wykaz[0].size(); ++c) {
            QCOMPARE(komorka(a, 1, c).at(1).toString(), wykaz[0][c]);
            QVERIFY2(komorka(a, 1, c).at(3).toBool(), "header cell not bold");
            // The item row is checked too, so that bold set on a whole column would be caught.
            QVERIFY2(!komorka(a, 2, c).at(3).toBool(), "data cell bold");
        }
        // wiersz joins type and value, so a number stored as text fails here: "s:1500,5" is not
        // "n:1500.5".
        QCOMPARE(wiersz(a, 2), dane[0]);
        QCOMPARE(wiersz(a, 3), dane[1]);
        // Amounts show two decimals, dates as the program writes them.
        for (int r = 2; r <= 3; ++r)
            for (int c = 0; c < wykaz[0].size(); ++c) {
                const QJsonArray k = komorka(a, r, c);
                if (k.at(0).toString() == QLatin1String("d"))
                    QCOMPARE(k.at(2).toString(), QStringLiteral("dd/mm/yyyy"));
                // In kind 25 the outlays are the one column with number values. The numbers of
                // kind 12 are years, which are whole, hence the condition.
                if (k.at(1).isDouble() && rodzaj == 25) QCOMPARE(k.at(2).toString(), QStringLiteral("0.00"));
            }
        // Columns sized to their content: the long title column is wider than a short one.
        const QJsonArray szer = a.value(QStringLiteral("widths")).toArray();
        QCOMPARE(szer.size(), wykaz[0].size());
        // The longest line of column 1, 'Źródła; "smart grid"', has 20 characters; column 4 is
        // widest in its header, "kierownik projektu", with 18.
        if (rodzaj == 25) QVERIFY2(szer.at(1).toDouble() > szer.at(4).toDouble(), "width not by content");
        QVERIFY2(szer.at(0).toDouble() >= 10.0, "first column narrower than its header");
    }

    // CSV for a Polish spreadsheet: BOM, ";", CRLF, quoted where needed; read back by csv.
    void wykazCsv() {
        test::TestHome home;
        {
            Baza baza;
            QVERIFY(baza.otworzAnkiete(home.sciezkaBazy()));
            QVERIFY(ZapiszWykaz(baza, 25, PROJEKTY).ok);
        }
        // The capital extension is deliberate test input: the format has to be recognised whatever
        // the letter case.
        const QString plik = home.sciezka(QStringLiteral("Projekty.CSV"));
        const test::WynikCli w = test::uruchomCli({QStringLiteral("--home"), home.katalog(), QStringLiteral("lists"),
                                                   QStringLiteral("export"), QStringLiteral("25"), plik});
        QVERIFY2(w.kod == 0, w.err.constData());
        QFile f(plik);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Compared byte by byte, since a CSV reader would hide the BOM, the line ends and the
        // quoting. Cells keep the text as stored, with decimal comma and day/month/year, and there
        // is no title row as in XLSX. The break inside the quoted cell stays a bare LF, while
        // records end in CRLF.
        QCOMPARE(
            f.readAll(),
            QByteArray("\xEF\xBB\xBF"
                       "numer projektu;tytuł projektu;data rozpoczęcia;data zakończenia;kierownik projektu;nakłady\r\n"
                       "0012345;\"Źródła; \"\"smart grid\"\"\nczęść 2\";15/03/2007;31/12/2008;Żółkiewska Ą.;1500,5\r\n"
                       "N R 17;Zwykły;2007;;Kowalski;brak\r\n"));
        // The second look at the same file: Python's csv must split it into three records, header
        // included, although the quoted cell spreads the first item over two physical lines.
        const QJsonArray rekordy = czytaj(QStringLiteral("csv"), plik).value(QStringLiteral("rows")).toArray();
        QCOMPARE(rekordy.size(), 3);
        for (int r = 0; r < 3; ++r) {
            QStringList pola;
            for (const QJsonValue& v : rekordy.at(r).toArray()) pola << v.toString();
            QCOMPARE(pola, PROJEKTY[r]);
        }
    }

    // The CSV read back by the text import ("pierwszy wiersz to nagłówek", "pola w
    // cudzysłowach") gives the same items: semicolons, quotes and line breaks in cells.
    void csvPrzezImportTekstu() {
        // Each troublesome character has its cell: the separator, quotes inside and at both ends,
        // a line break. "\"cytat\"" is the hardest, as its own quotes touch the enclosing ones.
        // "00017" would show a detour through numbers.
        const Wykaz kontrakty{{"nazwa kontraktu", "symbol", "nr ewidencyjny"},
                              {"Sieć; \"Łódź\" i okolice", "SYM;1", "00017"},
                              {"Dwie\nlinie", "\"cytat\"", "18"},
                              {"Zwykły", "S3", "0019"}};
        test::TestHome zrodlo;
        {
            Baza baza;
            QVERIFY(baza.otworzAnkiete(zrodlo.sciezkaBazy()));
            QVERIFY(ZapiszWykaz(baza, 15, kontrakty).ok);
        }
        const QString plik = zrodlo.sciezka(QStringLiteral("kontrakty.csv"));
        test::WynikCli w = test::uruchomCli({QStringLiteral("--home"), zrodlo.katalog(), QStringLiteral("lists"),
                                             QStringLiteral("export"), QStringLiteral("15"), plik});
        QVERIFY2(w.kod == 0, w.err.constData());

        // A second, empty home receives the import, so the items compared at the end can't be left
        // over from the export side.
        test::TestHome cel;
        // Column numbers start at 0. Without --header the first line would become a fourth item,
        // and without --quoted the semicolon in "SYM;1" would split the cell.
        w = test::uruchomCli({QStringLiteral("--home"), cel.katalog(), QStringLiteral("lists"),
                              QStringLiteral("import-text"), QStringLiteral("15"), plik, QStringLiteral("--columns"),
                              QStringLiteral("0,1,2"), QStringLiteral("--separator"), QStringLiteral(";"),
                              QStringLiteral("--header"), QStringLiteral("--quoted")});
        QVERIFY2(w.kod == 0, w.err.constData());
        Baza baza;
        QVERIFY(baza.otworzAnkiete(cel.sciezkaBazy()));
        const WynikWczytaniaWykazu wczytany = WczytajWykaz(baza, 15);
        QVERIFY(wczytany.ok);
        // The whole list is compared, so row 0, the header, has to match along with the three
        // items.
        QCOMPARE(wczytany.wykaz, kontrakty);
    }

    // Nothing is stored in this home, yet the export succeeds: an empty list is no error and gives
    // a file with the header line alone.
    void pustyWykazCsv() {
        test::TestHome home;
        const QString plik = home.sciezka(QStringLiteral("pusty.csv"));
        const test::WynikCli w = test::uruchomCli({QStringLiteral("--home"), home.katalog(), QStringLiteral("lists"),
                                                   QStringLiteral("export"), QStringLiteral("47"), plik});
        QVERIFY2(w.kod == 0, w.err.constData());
        QFile f(plik);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // In C++ a hex escape swallows any hex digits that follow it. Here "k" ends \xBF; a header
        // beginning with a letter from a to f would need the literal split, as in wykazCsv.
        QCOMPARE(f.readAll(), QByteArray("\xEF\xBB\xBFkrajowa/zagraniczna;rodzaj;nadający\r\n"));
    }

    // Checks that a large list arrives complete and in order. The item number is part of three
    // cells, so a lost, doubled or swapped row shows up at once.
    void dziesiecTysiecyPozycji() {
        test::TestHome home;
        Wykaz w{{"Czasopismo", "Tytuł", "Autor (Autorzy)", "Rok, nr, str.", "Czasopismo z listy Delvas.", "L.punktów"}};
        for (int i = 1; i <= 10000; ++i)
            w << QStringList{
                QStringLiteral("Czasopismo %1").arg(i), QStringLiteral("Tytuł %1").arg(i), "Ćwik", "2008", "",
                QStringLiteral("%1,25").arg(i)};
        {
            Baza baza;
            QVERIFY(baza.otworzAnkiete(home.sciezkaBazy()));
            // liczba counts items without the header.
            QCOMPARE(ZapiszWykaz(baza, 3, w).liczba, 10000);
        }
        const QString plik = home.sciezka(QStringLiteral("duzy.xlsx"));
        const test::WynikCli r = test::uruchomCli({QStringLiteral("--home"), home.katalog(), QStringLiteral("lists"),
                                                   QStringLiteral("export"), QStringLiteral("3"), plik});
        QVERIFY2(r.kod == 0, r.err.constData());
        QVERIFY(r.out.contains("10000 pozycji"));
        const QJsonObject a = arkusze(czytaj(QStringLiteral("xlsx"), plik)).at(0).toObject();
        // 10000 items below the title and the header.
        QCOMPARE(a.value(QStringLiteral("max_row")).toInt(), 10002);
        QCOMPARE(a.value(QStringLiteral("filter")).toString(), QStringLiteral("A2:F10002"));
        for (int i = 1; i <= 10000; ++i) {
            const QStringList oczekiwany{
                QStringLiteral("s:Czasopismo %1").arg(i), QStringLiteral("s:Tytuł %1").arg(i), "s:Ćwik", "s:2008", "n:",
                QStringLiteral("n:%1.25").arg(i)};
            // Item i is at index i + 1, after the title at 0 and the header at 1; item 1 is thus
            // at index 2, which is row 3 of the sheet.
            const QStringList jest = wiersz(a, i + 1);
            // QCOMPARE is reached just for a row that differs; it then reports the difference and
            // ends the test at the first one.
            if (jest != oczekiwany) QCOMPARE(jest, oczekiwany);
        }
    }

    // A failed export leaves nothing of its own behind and changes no file.
    void nieudanyEksport_data() {
        // Status 1 stands for a target that can't be written, 2 for a command that can't be
        // carried out as given, here because the extension names no known format.
        QTest::addColumn<QString>("cel");
        QTest::addColumn<int>("kod");
        QTest::newRow("target is a folder") << "folder.xlsx" << 1;
        QTest::newRow("target is a folder (csv)") << "folder.csv" << 1;
        QTest::newRow("folder missing") << "brak/wykaz.xlsx" << 1;
        QTest::newRow("unknown extension") << "wykaz.ods" << 2;
    }
    void nieudanyEksport() {
        QFETCH(QString, cel);
        QFETCH(int, kod);
        test::TestHome home;
        QTemporaryDir dir;
        // The folders are not empty: the inner "w" lets the end of the test tell an untouched
        // folder from one that was removed and made again.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("folder.xlsx/w")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("folder.csv/w")));
        // The home holds no items, which is no reason to fail, as pustyWykazCsv shows for another
        // kind; the status comes from the target.
        const test::WynikCli w = test::uruchomCli({QStringLiteral("--home"), home.katalog(), QStringLiteral("lists"),
                                                   QStringLiteral("export"), QStringLiteral("25"), dir.filePath(cel)});
        QCOMPARE(w.kod, kod);
        QVERIFY(!w.err.isEmpty());
        // Hidden entries are listed as well, so a temporary file left beside the target would be
        // seen, and so would a "brak" folder made on the way.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"folder.csv", "folder.xlsx"}));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder.xlsx/w"))).isDir());
    }

    // The whole survey: "Sekcje", then one sheet per list with items, names unique.
    void ankietaXlsx() {
        // Fills sections, one section grid and three lists, so that all the sources of sheets meet
        // in one workbook.
        test::TestHome home;
        {
            Baza baza;
            QVERIFY(baza.otworzAnkiete(home.sciezkaBazy()));
            QVERIFY(zapiszSekcjeJednostki(baza, QStringLiteral("Instytut Łączności"), QStringLiteral("012345678")));
            KontekstAplikacji k;
            DaneSekcji d;
            // A grid inside a section has the same form as a list, with the header in row 0, and
            // gets a sheet of its own after "Sekcje".
            d.siatki[QStringLiteral("StringGridPR1")] = {
                {"Nazwisko i imię", "Stanowisko służbowe", "Telefon służbowy", "E-mail"},
                {"Żółw Jan", "dyrektor", "22 123", "jan@x.pl"}};
            QVERIFY(ZapiszSekcje(baza, 2, d, k).zapisano);
            // Lists 1 and 2 share a title, which forces the numbered sheet name in a real export,
            // not just in nazwaArkusza.
            QVERIFY(ZapiszWykaz(baza, 1, {{"nazwa stopnia", "w zakresie"}, {"nauk chemicznych", "chemii;"}}).ok);
            QVERIFY(ZapiszWykaz(baza, 2, {{"nazwa stopnia", "w zakresie"}, {"nauk fizycznych", "fizyki;"}}).ok);
            QVERIFY(ZapiszWykaz(baza, 25, PROJEKTY).ok);
        }
        const QString plik = home.sciezka(QStringLiteral("ankieta.xlsx"));
        const test::WynikCli w = test::uruchomCli(
            {QStringLiteral("--home"), home.katalog(), QStringLiteral("export"), QStringLiteral("--xlsx"), plik});
        QVERIFY2(w.kod == 0, w.err.constData());
        const QJsonObject s = czytaj(QStringLiteral("xlsx"), plik);
        // The order matters: the later checks pick sheets by position, 0 for "Sekcje", 1 for the
        // grid and 4 for the projects.
        QCOMPARE(nazwyArkuszy(s),
                 (QStringList{"Sekcje", "2. Informacje o kierowniku jedn", "Wykaz posiadanych uprawnień do",
                              "Wykaz posiadanych uprawnień (2)", "2) Liczba i wykaz zrealizowanyc"}));
        const QJsonObject sekcje = arkusze(s).at(0).toObject();
        QCOMPARE(wiersz(sekcje, 0), (QStringList{"s:Sekcja", "s:Strona", "s:Pole", "s:Kontrolka", "s:Wartość"}));
        // This sheet has no title row, so just the header is frozen: A2 here, A3 on list sheets.
        QCOMPARE(sekcje.value(QStringLiteral("freeze")).toString(), QStringLiteral("A2"));
        // Rows are found by control name and not by position, so fields added to the form don't
        // disturb the checks.
        QHash<QString, QStringList> wgKontrolki;
        const int wierszy = sekcje.value(QStringLiteral("max_row")).toInt();
        // max_row counts the header, so indexes 1 to max_row - 1 are all the field rows.
        for (int r = 1; r < wierszy; ++r) {
            const QStringList x = wiersz(sekcje, r);
            // Column 3 holds the control; mid(2) cuts the type mark, turning "s:e001" into "e001".
            wgKontrolki.insert(x.value(3).mid(2), x);
        }
        QCOMPARE(wgKontrolki.value(QStringLiteral("e001")),
                 (QStringList{"s:1. Informacje o jednostce naukowej", "s:Dane podstawowe", "s:Pełna nazwa jednostki",
                              "s:e001", "s:Instytut Łączności"}));
        // The test itself puts nothing into bb1501 or me1501; their values come from the code it
        // calls.
        QCOMPARE(wgKontrolki.value(QStringLiteral("bb1501")).value(4), QStringLiteral("s:2"));
        QCOMPARE(wgKontrolki.value(QStringLiteral("me1501")).value(4), QStringLiteral("s:2"));
        // Must be text, or the leading zero of the number would be gone.
        QCOMPARE(wgKontrolki.value(QStringLiteral("e003")).value(4), QStringLiteral("s:012345678"));

        const QJsonObject kierownictwo = arkusze(s).at(1).toObject();
        QCOMPARE(komorka(kierownictwo, 0, 0).at(1).toString(),
                 QStringLiteral("2. Informacje o kierowniku jednostki naukowej"));
        // Index 2, since grid sheets are laid out like list sheets with a title and a header on
        // top.
        QCOMPARE(wiersz(kierownictwo, 2), (QStringList{"s:Żółw Jan", "s:dyrektor", "s:22 123", "s:jan@x.pl"}));
        const QJsonObject projekty = arkusze(s).at(4).toObject();
        QCOMPARE(wiersz(projekty, 2).value(2), QStringLiteral("d:2007-03-15"));
        QCOMPARE(wiersz(projekty, 2).value(5), QStringLiteral("n:1500.5"));
    }

    // Many data files to one table: a line per readable file, a damaged one named and skipped.
    void jsonl() {
        test::TestHome zrodlo;
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("a.dvx")), b = dir.filePath(QStringLiteral("b.dvx")),
                      c = dir.filePath(QStringLiteral("c.dvx"));
        {
            Baza baza;
            QVERIFY(baza.otworzAnkiete(zrodlo.sciezkaBazy()));
            QVERIFY(zapiszSekcjeJednostki(baza, QStringLiteral("Instytut Łączności"), QStringLiteral("012345678")));
            QVERIFY(ZapiszWykaz(baza, 25, PROJEKTY).ok);
            // The data file takes the state of the survey at this moment. The same Baza is then
            // changed to make c, so the order of these steps decides what a and c contain.
            QVERIFY(zapiszPlikDanych(baza, zrodlo.katalog(), a));
            QVERIFY(zapiszSekcjeJednostki(baza, QStringLiteral("Zakład Źródeł"), QStringLiteral("987654321")));
            // Replaces the two projects stored for a; without it c would carry them too.
            QVERIFY(ZapiszWykaz(baza, 25, pustyWykaz(25)).ok);
            QVERIFY(zapiszPlikDanych(baza, zrodlo.katalog(), c));
        }
        QFile uszkodzony(b);
        QVERIFY(uszkodzony.open(QIODevice::WriteOnly));
        uszkodzony.write(QByteArray(4096, 'x'));
        // Closing flushes the bytes, so the export reads the full 4096 and not an empty file.
        uszkodzony.close();

        // The export runs from a home without this survey, so names and counts in the output must
        // come from the data files.
        test::TestHome home;
        const QString wyjscie = dir.filePath(QStringLiteral("jednostki.jsonl"));
        // Every run writes to the same output path, which lets the later steps see whether the
        // table was replaced or kept.
        auto eksport = [&](const QStringList& pliki) {
            return test::uruchomCli(QStringList{QStringLiteral("--home"), home.katalog(), QStringLiteral("export"),
                                                QStringLiteral("--jsonl"), wyjscie} +
                                    pliki);
        };
        auto linie = [&] {
            QFile f(wyjscie);
            if (!f.open(QIODevice::ReadOnly)) return QList<QByteArray>();
            QList<QByteArray> l = f.readAll().split('\n');
            // The newline after the last record leaves an empty piece at the end of split; it is
            // dropped so that the size is the number of lines. Blank lines elsewhere would still
            // count.
            if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
            return l;
        };

        // A damaged file in the middle: reported by name, skipped, status 1, the others written.
        test::WynikCli w = eksport({a, b, c});
        QCOMPARE(w.kod, 1);
        QVERIFY2(w.err.contains(b.toUtf8()), w.err.constData());
        QVERIFY(!w.err.contains(a.toUtf8()));
        QList<QByteArray> l = linie();
        QCOMPARE(l.size(), 2);
        const QStringList pliki{a, c}, nazwy{"Instytut Łączności", "Zakład Źródeł"}, regony{"012345678", "987654321"};
        const QList<int> projekty{2, 0};
        for (int i = 0; i < 2; ++i) {
            QJsonParseError e;
            const QJsonObject o = QJsonDocument::fromJson(l[i], &e).object();
            QVERIFY2(e.error == QJsonParseError::NoError, qPrintable(e.errorString()));
            QCOMPARE(o.value(QStringLiteral("file")).toString(), pliki[i]);
            QCOMPARE(o.value(QStringLiteral("unit_name")).toString(), nazwy[i]);
            QCOMPARE(o.value(QStringLiteral("unit_regon")).toString(), regony[i]);
            // Lists are keyed by their kind written as text.
            const QJsonObject wykaz =
                o.value(QStringLiteral("lists")).toObject().value(QStringLiteral("25")).toObject();
            QCOMPARE(wykaz.value(QStringLiteral("count")).toInt(), projekty[i]);
        }

        // A line is what export --json writes for that file, with the three names beside it.
        const test::WynikCli json = test::uruchomCli(
            {QStringLiteral("--home"), home.katalog(), QStringLiteral("export"), a, QStringLiteral("--json")});
        QCOMPARE(json.kod, 0);
        QJsonObject pierwsza = QJsonDocument::fromJson(l[0]).object();
        // With these three gone the two objects must be equal; the order of keys plays no part in
        // comparing QJsonObject.
        for (const char* k : {"file", "unit_name", "unit_regon"}) pierwsza.remove(QLatin1String(k));
        QCOMPARE(pierwsza, QJsonDocument::fromJson(json.out).object());

        // Every file readable: one line each, status 0.
        w = eksport({c, a, c});
        QVERIFY2(w.kod == 0, w.err.constData());
        l = linie();
        QCOMPARE(l.size(), 3);
        QCOMPARE(QJsonDocument::fromJson(l[1]).object().value(QStringLiteral("unit_name")).toString(),
                 QStringLiteral("Instytut Łączności"));

        // Nothing readable: the table written before stays as it was.
        QFile f(wyjscie);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray przed = f.readAll();
        // Closed for the run and opened again afterwards: a handle kept open could go on showing
        // the old contents if the file had been replaced.
        f.close();
        // One damaged and one absent file: neither gives a line, so there is nothing to write.
        w = eksport({b, dir.filePath(QStringLiteral("brak.dvx"))});
        QCOMPARE(w.kod, 1);
        QVERIFY(w.err.contains("brak.dvx"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), przed);
        // No temporary file remains from the three runs, and naming brak.dvx did not create it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"a.dvx", "b.dvx", "c.dvx", "jednostki.jsonl"}));
    }

    // Each row must be refused for its arguments alone. The data files named here don't exist, and
    // status 2 instead of 1 shows that the arguments are judged first.
    void argumentyEksportu_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("--jsonl without files") << QStringList{"export", "--jsonl", "x.jsonl"};
        QTest::newRow("--jsonl without output") << QStringList{"export", "--jsonl"};
        QTest::newRow("--xlsx and --json") << QStringList{"export", "--xlsx", "x.xlsx", "--json"};
        QTest::newRow("--xlsx with two files") << QStringList{"export", "a.dvx", "b.dvx", "--xlsx", "x.xlsx"};
        QTest::newRow("--xlsx to a csv name") << QStringList{"export", "--xlsx", "x.csv"};
        QTest::newRow("lists export without file") << QStringList{"lists", "export", "25"};
        QTest::newRow("lists export of an unknown kind") << QStringList{"lists", "export", "51", "x.xlsx"};
    }
    void argumentyEksportu() {
        QFETCH(QStringList, args);
        test::TestHome home;
        QTemporaryDir dir;
        // The rows use relative names such as "x.xlsx", so an output written by mistake would land
        // in this empty folder, where the last check finds it. The current directory holds for the
        // whole process.
        QVERIFY(QDir::setCurrent(dir.path()));
        const test::WynikCli w = test::uruchomCli(QStringList{QStringLiteral("--home"), home.katalog()} + args);
        QCOMPARE(w.kod, 2);
        QVERIFY(!w.err.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
};

// Runs on QCoreApplication, so the tests need no display. The class is declared in a .cpp, which
// is why its moc output is included below.
QTEST_GUILESS_MAIN(TestArkusze)
#include "test_arkusze.moc"
