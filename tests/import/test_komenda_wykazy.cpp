// velmira-cli lists import-text / export-xml / import-xml, run as processes on a fresh program
// folder; the stored list is read back through the list store.
#include <QtTest>

#include "cli.h"
#include "lists/rodzaje_wykazow.h"
#include "store/baza.h"
#include "store/sekcje.h"
#include "store/zapis_sekcji.h"
#include "store/zapis_wykazu.h"
#include "testhome.h"

using namespace velmira;

namespace {

// Expected messages are compared as whole strings, so Polish letters in the literals are decoded
// as UTF-8 before they meet the decoded output of the process.
QString u(const char* s) { return QString::fromUtf8(s); }

// Title row for a publication list that a test stores directly. Row 0 of a stored list holds the
// titles, which is why most checks compare from mid(1). The first four columns are what an import
// file supplies; the last two hold the matched journal and its points.
const QStringList TYTULY_PUBLIKACJI{"Czasopismo",      "Tytuł", "Autor (Autorzy)", "Rok, nr, str.",
                                    "Czasopismo z listy Delvas.", "L.punktów"};

// The stored list of a kind, also of one kept in a section grid (titles without the sort mark).
Wykaz wczytaj(const test::TestHome& dom, int rodzaj)
{
    // The database is opened anew on each call, so a test sees what the finished process left in
    // the folder. A failed open gives an empty list without even a title row, which differs from a
    // list that merely has no items.
    Baza baza;
    if (!baza.otworzAnkiete(dom.sciezkaBazy())) return {};
    const OpisRodzajuWykazu* r = rodzajWykazu(rodzaj);
    // The kind must be a known one, since its description is used without a check. Kinds outside a
    // section are read through the list store; the others are a named grid within the data of
    // their section.
    if (!r->wSekcji()) return WczytajWykaz(baza, rodzaj).wykaz;
    DaneSekcji dane;
    KontekstAplikacji k;
    if (!WczytajSekcje(baza, r->identyfikatorZapisu, &dane, k)) return {};
    Wykaz w = dane.siatki.value(QString::fromLatin1(sekcja(r->identyfikatorZapisu)->siatka->nazwa));
    // Only the first title cell carries the mark, and it is taken out so that callers can compare
    // with the plain titles. The emptiness check must come first because the cell is indexed
    // directly.
    if (!w.isEmpty()) w[0][0].remove(QStringLiteral("* "));
    return w;
}

// The list passed in must start with its title row. Saving is not tried when the database does not
// open, and either failure gives false, so callers wrap the call in QVERIFY to stop before the
// process runs on a wrong starting state.
bool zapisz(const test::TestHome& dom, int rodzaj, const Wykaz& w)
{
    Baza baza;
    return baza.otworzAnkiete(dom.sciezkaBazy()) && ZapiszWykaz(baza, rodzaj, w).ok;
}

// The bytes are written without text mode, so line ends, byte order marks and NUL characters reach
// the program exactly as given. The file is closed when the function returns, before the caller
// starts the process. The path is returned even if the file could not be opened.
QString plik(const test::TestHome& dom, const QString& nazwa, const QByteArray& bajty)
{
    const QString sciezka = dom.sciezka(nazwa);
    QFile f(sciezka);
    if (f.open(QIODevice::WriteOnly)) f.write(bajty);
    return sciezka;
}

// The home folder option goes before the command, so each run works on the folder of the test that
// called it. The arguments start with the subcommand, such as "import-text".
test::WynikCli cli(const test::TestHome& dom, const QStringList& args)
{
    return test::uruchomCli(QStringList{"--home", dom.katalog(), "lists"} + args);
}

// Empty parts are dropped, so the final newline adds no extra entry; blank lines in the output
// therefore go unnoticed by the comparisons.
QStringList linie(const QByteArray& b) { return QString::fromUtf8(b).split('\n', Qt::SkipEmptyParts); }

}  // namespace

// QtTest calls the private slots by itself. A slot ending in _data is not a test of its own: it
// fills the table from which the slot of the same name is run once per row. Every test body makes
// its own TestHome, so no stored list carries over from one test to another.
class TestKomendaWykazy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void importPublikacjiZIdentyfikacja();
    void importDopisujeDoIstniejacych();
    void bladWDalszymWierszuZostawiaWykaz();
    void importTrybLinii();
    void kodowania_data();
    void kodowania();
    void bledyNiczegoNieZapisuja_data();
    void bledyNiczegoNieZapisuja();
    void importDoSiatkiSekcji();
    void eksportDwochPozycjiRodzaju21();
    void eksportPustegoWykazu();
    void eksportIImportMiedzyJednostkami();
    void importXmlOdrzuconyZostawiaWykaz_data();
    void importXmlOdrzuconyZostawiaWykaz();
    void naglowekICudzyslowy();
    void eksportWKolejnosciOkna();
    void pustePlikiMowiaCoZapisano();
    void folderZamiastPliku();
};

void TestKomendaWykazy::importPublikacjiZIdentyfikacja()
{
    test::TestHome dom;
    QVERIFY(dom.ok());
    // The blank second line must not become an item, so four lines give three. The journals cover
    // a match despite lower case, a match despite capitals with Polish letters, and "Chemik
    // Polski", which must not match merely because it begins with "Chemik".
    const QString p = plik(dom, "publikacje.txt",
                           u("chemik;O solach;Żak A.;2008, 3\n"
                             "\n"
                             "PAMIĘĆ I SPRAWIEDLIWOŚĆ;Pamięć;Nowak J.;2008, 1\n"
                             "Chemik Polski;Inne;Kos B.;2008, 2\n")
                               .toUtf8());
    const test::WynikCli w = cli(dom, {"import-text", "4", p, "--columns", "0,1,2,3", "--separator", ";"});
    QCOMPARE(w.kod, 0);
    QCOMPARE(linie(w.out), (QStringList{u("Kodowanie pliku: UTF-8 (rozpoznane)."),
                                        u("Wczytano 3 pozycje; wykaz 4 liczy 3 pozycje."),
                                        u("Czasopisma zidentyfikowane na liście ministerstwa: 2 z 3.")}));
    const Wykaz zapisany = wczytaj(dom, 4);
    // The journal name stays as typed in the first column, while the name from the ministry list
    // goes to the fifth and its points to the sixth. The unmatched item gets an empty name and
    // "0,00".
    QCOMPARE(zapisany.mid(1), (Wykaz{{"chemik", "O solach", u("Żak A."), "2008, 3", "Chemik", "20,00"},
                                     {u("PAMIĘĆ I SPRAWIEDLIWOŚĆ"), u("Pamięć"), "Nowak J.", "2008, 1",
                                      u("Pamięć i Sprawiedliwość"), "70,00"},
                                     {"Chemik Polski", "Inne", "Kos B.", "2008, 2", "", "0,00"}}));
}

void TestKomendaWykazy::importDopisujeDoIstniejacych()
{
    test::TestHome dom;
    QVERIFY(dom.ok());
    QVERIFY(zapisz(dom, 15, {{"nazwa kontraktu", "symbol", "nr ewidencyjny"}, {"Stary", "S1", "1"}}));
    const QString p = plik(dom, "k.txt", "N1||X1||E1\nN2||X2\n");
    // Field 1 skipped, field 2 to "symbol", field 3 to the first column.
    const test::WynikCli w = cli(dom, {"import-text", "15", p, "--columns", "-,1,0", "--separator", "||"});
    QCOMPARE(w.kod, 0);
    // The existing item stays first and the new ones follow it. In "N1||X1||E1" the N1 is dropped,
    // X1 goes to column 1 and E1 to column 0. "N2||X2" has no third field, so its first column is
    // empty. Column 2 is mapped to nothing and stays empty in both.
    QCOMPARE(wczytaj(dom, 15).mid(1), (Wykaz{{"Stary", "S1", "1"}, {"E1", "X1", ""}, {"", "X2", ""}}));
}

void TestKomendaWykazy::bladWDalszymWierszuZostawiaWykaz()
{
    // Rows are stored as they are read: the faulty third row must take the first two back out
    // and leave the rows the list had, and the rows after it are still checked.
    test::TestHome dom;
    QVERIFY(dom.ok());
    const Wykaz stary{{"nazwa kontraktu", "symbol", "nr ewidencyjny"}, {"Stary", "S1", "1"}, {"Drugi", "S2", "2"}};
    QVERIFY(zapisz(dom, 15, stary));
    // The literal is cut after \x01 and \x02 because a hex escape takes in all hex digits that
    // follow; uncut, the digits 3 and 5 would become part of the character code.
    const QString p = plik(dom, "k.txt",
                           "N1;X1\nN2;X2\nN\x01"
                           "3;X3\nN4;X4\nN5;X\x02"
                           "5\n");
    const test::WynikCli w = cli(dom, {"import-text", "15", p, "--columns", "0,1", "--separator", ";"});
    QCOMPARE(w.kod, 1);
    QCOMPARE(linie(w.err), (QStringList{u("W importowanych danych znaleziono błędy."),
                                        u("Niedozwolony znak sterujący (kod 1) w polu \"nazwa kontraktu\" - wiersz 3"),
                                        u("Niedozwolony znak sterujący (kod 2) w polu \"symbol\" - wiersz 5"),
                                        u("Dane nie zostały wprowadzone do bazy danych.")}));
    // A refused import prints nothing on standard output, not even the line about the file
    // encoding.
    QVERIFY(w.out.isEmpty());
    QCOMPARE(wczytaj(dom, 15).mid(1), stary.mid(1));
}

void TestKomendaWykazy::importTrybLinii()
{
    test::TestHome dom;
    QVERIFY(dom.ok());
    // Seven lines at three per item give two whole items and one cut short. The last is still
    // stored, with its missing fields empty, and the carriage returns must not end up in the
    // cells.
    const QString p = plik(dom, "k.txt", "N1\r\nS1\r\nE1\r\nN2\r\nS2\r\nE2\r\nN3\r\n");
    const test::WynikCli w = cli(dom, {"import-text", "15", p, "--columns", "0,1,2", "--lines", "3"});
    QCOMPARE(w.kod, 0);
    QCOMPARE(wczytaj(dom, 15).mid(1), (Wykaz{{"N1", "S1", "E1"}, {"N2", "S2", "E2"}, {"N3", "", ""}}));
}

void TestKomendaWykazy::kodowania_data()
{
    const QString tekst = u("Kwartalnik Historii Żydów;Źródła łódzkie;Żak Ś.;2008\r\n");
    QTest::addColumn<QByteArray>("bajty");
    QTest::addColumn<QString>("kodowanie");
    QTest::addColumn<QString>("wiersz");
    // The byte order mark FF FE comes first, then each UTF-16 unit with its low byte ahead of the
    // high one: "Ż" is U+017B and becomes 7B 01.
    QByteArray le("\xFF\xFE");
    for (QChar c : tekst) {
        le += char(c.unicode() & 0xFF);
        le += char(c.unicode() >> 8);
    }
    QTest::newRow("UTF-8 auto") << tekst.toUtf8() << "auto" << u("Kodowanie pliku: UTF-8 (rozpoznane).");
    // The mark changes nothing in the message. As the stored cells are compared too, it must not
    // remain in front of the first journal name.
    QTest::newRow("UTF-8 z BOM auto") << QByteArray("\xEF\xBB\xBF") + tekst.toUtf8() << "auto"
                                      << u("Kodowanie pliku: UTF-8 (rozpoznane).");
    QTest::newRow("UTF-16 auto") << le << "auto" << u("Kodowanie pliku: UTF-16 LE (rozpoznane).");
    // The word "(rozpoznane)" belongs to detected encodings only; with the encoding named on the
    // command line the message leaves it out. The option says just "utf-16", yet the message still
    // has to state the byte order.
    QTest::newRow("UTF-16 podane") << le << "utf-16" << u("Kodowanie pliku: UTF-16 LE.");
    // "Żydów;Źródła łódzkie;Żak Ś." in Windows-1250.
    const QByteArray cp = "Kwartalnik Historii \xAF" "yd\xF3" "w;\x8F" "r\xF3" "d\xB3" "a \xB3\xF3" "dzkie;\xAF" "ak \x8C" ".;2008\r\n";
    QTest::newRow("Windows-1250 auto") << cp << "auto" << u("Kodowanie pliku: Windows-1250 (rozpoznane).");
    QTest::newRow("Windows-1250 podane") << cp << "cp1250" << u("Kodowanie pliku: Windows-1250.");
}

void TestKomendaWykazy::kodowania()
{
    QFETCH(QByteArray, bajty);
    QFETCH(QString, kodowanie);
    QFETCH(QString, wiersz);
    test::TestHome dom;
    QVERIFY(dom.ok());
    const QString p = plik(dom, "p.txt", bajty);
    // All rows of the table carry the same text in different bytes, so one expected item serves
    // them all. The journal gets no match here, hence the empty name and "0,00" at the end.
    const test::WynikCli w =
        cli(dom, {"import-text", "6", p, "--columns", "0,1,2,3", "--separator", ";", "--encoding", kodowanie});
    QVERIFY2(w.kod == 0, w.err.constData());
    QCOMPARE(linie(w.out).value(0), wiersz);
    QCOMPARE(wczytaj(dom, 6).mid(1),
             (Wykaz{{u("Kwartalnik Historii Żydów"), u("Źródła łódzkie"), u("Żak Ś."), "2008", "", "0,00"}}));
}

void TestKomendaWykazy::bledyNiczegoNieZapisuja_data()
{
    QTest::addColumn<int>("rodzaj");
    QTest::addColumn<QByteArray>("tekst");
    QTest::addColumn<QStringList>("opcje");
    QTest::addColumn<int>("kod");
    QTest::addColumn<QStringList>("bledy");  // stderr lines

    // Two kinds of bad date: "1/1/2008" lacks the two-digit day and month, while "31/02/2008" has
    // the right shape but names a day that does not exist. The faults of both rows are reported in
    // one run, each with its field and row.
    QTest::newRow("kontrole wierszy")
        << 25 << QByteArray("P1;T;1/1/2008;31/12/2008;K;12,5\nP2;T;01/01/2008;31/02/2008;K;12.5\n")
        << QStringList{"--columns", "0,1,2,3,4,5", "--separator", ";"} << 1
        << QStringList{u("W importowanych danych znaleziono błędy."),
                       u("Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data rozpoczęcia\" - "
                         "wiersz 1"),
                       u("Błędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data zakończenia\" - "
                         "wiersz 2"),
                       u("Błędnie podana wartość zmiennoprzecinkowa (jako separator części dziesiętnej musi być użyta "
                         "kropka) w polu \"nakłady\" - wiersz 2"),
                       u("Dane nie zostały wprowadzone do bazy danych.")};
    // All three values are four-digit years, so the check is on the range and not only on the
    // form: 2007 passes, while 1929 and 2008 are refused.
    QTest::newRow("rok wyboru 1929 i rok po sprawozdaniu")
        << 14 << QByteArray("Nowak;PAN;1929;inne\nKos;PAN;2007;inne\nZyg;PAN;2008;inne\n")
        << QStringList{"--columns", "0,1,2,3", "--separator", ";"} << 1
        << QStringList{u("W importowanych danych znaleziono błędy."),
                       u("Nieprawidłowa zawartość pola \"Rok wyboru\" (powinien być podany tylko rok) - wiersz 1"),
                       u("Nieprawidłowa zawartość pola \"Rok wyboru\" (powinien być podany tylko rok) - wiersz 3"),
                       u("Dane nie zostały wprowadzone do bazy danych.")};
    // Column 0 is given to fields 1 and 3, so the first column counts as a duplicate like any
    // other. This is a fault in the options, so its message stands alone, without the two lines
    // that frame row errors.
    QTest::newRow("ta sama kolumna dwa razy, także pierwsza")
        << 15 << QByteArray("a;b;c") << QStringList{"--columns", "0,1,0", "--separator", ";"} << 1
        << QStringList{u("Do conajmniej dwóch pól przypisano taką samą zawartość tematyczną: nazwa kontraktu")};
    // Twelve lines per item is the highest number allowed, so 13 is the first value past the
    // limit.
    QTest::newRow("linii 13") << 15 << QByteArray("a") << QStringList{"--columns", "0", "--lines", "13"} << 1
                              << QStringList{u("Ilość linii, które obejmują jeden opis, nie może być większa niż 12 "
                                               "(ani mniejsza od 1).")};
    QTest::newRow("linii nie liczba") << 15 << QByteArray("a") << QStringList{"--columns", "0", "--lines", "x"} << 1
                                      << QStringList{u("Podana wartość jest nieprawidłowa")};
    QTest::newRow("pusty separator") << 15 << QByteArray("a") << QStringList{"--columns", "0", "--separator", ""} << 1
                                     << QStringList{u("Nie podano znaku separatora")};
    // Kind 15 has columns 0 to 2, making 3 the first one outside. This is the one row of the table
    // that expects exit code 2; the others expect 1.
    QTest::newRow("kolumna spoza wykazu") << 15 << QByteArray("a") << QStringList{"--columns", "0,3", "--separator", ";"}
                                          << 2
                                          << QStringList{u("Nieprawidłowa kolumna \"3\" w --columns: wykaz 15 ma "
                                                           "kolumny 0..2.")};
    // The length 10 is given because a QByteArray built from the bare literal would end at the
    // NUL, after "abc". The character must be reported by its code and not cut the field short.
    QTest::newRow("NUL przy podanym UTF-8")
        << 15 << QByteArray("abc\0def;x\n", 10)
        << QStringList{"--columns", "0,1", "--separator", ";", "--encoding", "utf-8"} << 1
        << QStringList{u("W importowanych danych znaleziono błędy."),
                       u("Niedozwolony znak sterujący (kod 0) w polu \"nazwa kontraktu\" - wiersz 1"),
                       u("Dane nie zostały wprowadzone do bazy danych.")};
    // A vertical tab does not end a line: the fault is reported for row 2, in the field that
    // contains it, and not as a separate row.
    QTest::newRow("tabulator pionowy z edytora")
        << 15 << QByteArray("a;b\nlinia\vdruga;c\n") << QStringList{"--columns", "0,1", "--separator", ";"} << 1
        << QStringList{u("W importowanych danych znaleziono błędy."),
                       u("Niedozwolony znak sterujący (kod 11) w polu \"nazwa kontraktu\" - wiersz 2"),
                       u("Dane nie zostały wprowadzone do bazy danych.")};
    // The byte AF can only continue a character in UTF-8, never start one, so decoding fails on
    // the first line. The message comes from reading the file, before rows are checked, and so has
    // no framing lines.
    QTest::newRow("plik nie w UTF-8") << 15 << QByteArray("\xAFyd;a\n") 
                                      << QStringList{"--columns", "0,1", "--separator", ";", "--encoding", "utf-8"} << 1
                                      << QStringList{u("Plik nie jest zapisany w kodowaniu UTF-8 (wiersz 1).")};
}

void TestKomendaWykazy::bledyNiczegoNieZapisuja()
{
    QFETCH(int, rodzaj);
    QFETCH(QByteArray, tekst);
    QFETCH(QStringList, opcje);
    QFETCH(int, kod);
    QFETCH(QStringList, bledy);
    test::TestHome dom;
    QVERIFY(dom.ok());
    const Wykaz przed = wczytaj(dom, rodzaj);
    // Without this check, a database that failed to open both times would give two empty lists and
    // the final comparison would pass. A list without items still has its title row.
    QVERIFY(!przed.isEmpty());
    const QString p = plik(dom, "t.txt", tekst);
    const test::WynikCli w = cli(dom, QStringList{"import-text", QString::number(rodzaj), p} + opcje);
    QCOMPARE(w.kod, kod);
    QCOMPARE(linie(w.err), bledy);
    QCOMPARE(wczytaj(dom, rodzaj), przed);
}

void TestKomendaWykazy::importDoSiatkiSekcji()
{
    // Kind 0 is kept in a section grid, so this covers that way of storing for both import and
    // export. The title row is compared as well, after wczytaj has removed the sort mark.
    test::TestHome dom;
    QVERIFY(dom.ok());
    const QString p = plik(dom, "k.txt", u("Nowak Jan;dyrektor;22 111 22 33;nowak@example.pl\n").toUtf8());
    const test::WynikCli w = cli(dom, {"import-text", "0", p, "--columns", "0,1,2,3", "--separator", ";"});
    QVERIFY2(w.kod == 0, w.err.constData());
    QCOMPARE(wczytaj(dom, 0), (Wykaz{{u("Nazwisko i imię"), u("Stanowisko służbowe"), u("Telefon służbowy"), "E-mail"},
                                     {"Nowak Jan", "dyrektor", "22 111 22 33", "nowak@example.pl"}}));
    const test::WynikCli x = cli(dom, {"export-xml", "0", dom.sciezka("kier.xml")});
    QCOMPARE(x.kod, 0);
    QFile f(dom.sciezka("kier.xml"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Element names count from 1, so the e-mail in column index 3 is written as kolumna_4.
    QVERIFY2(f.readAll().contains(" <kolumna_4><![CDATA[nowak@example.pl]]></kolumna_4>\r\n"), "kolumna 4");
}

void TestKomendaWykazy::eksportDwochPozycjiRodzaju21()
{
    test::TestHome dom;
    QVERIFY(dom.ok());
    // The items are stored in the opposite order to the one expected in the file. The second also
    // has "&", "<" and ">", which must appear unescaped inside CDATA, and letters beyond ASCII,
    // which must come out as UTF-8.
    QVERIFY(zapisz(dom, 21, {{"nazwa konferencji"}, {"Konferencja Optyki"}, {u("Fale & <impulsy> – Łódź")}}));
    const QString cel = dom.sciezka("konferencje.xml");
    const test::WynikCli w = cli(dom, {"export-xml", "21", cel});
    QCOMPARE(w.kod, 0);
    QCOMPARE(linie(w.out), QStringList{u("Eksport został zakończony: ") + cel + u(", 2 pozycje.")});
    QFile f(cel);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // In the list window's order: sorted by the first column ("Fale" before "Konferencja").
    QCOMPARE(f.readAll(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                     "<eksport>\r\n"
                                     "<rekord>\r\n"
                                     " <kolumna_1><![CDATA[Fale & <impulsy> \xE2\x80\x93 \xC5\x81\xC3\xB3" "d\xC5\xBA]]>"
                                     "</kolumna_1>\r\n"
                                     "</rekord>\r\n"
                                     "<rekord>\r\n"
                                     " <kolumna_1><![CDATA[Konferencja Optyki]]></kolumna_1>\r\n"
                                     "</rekord>\r\n"
                                     "</eksport>\r\n"));
}

void TestKomendaWykazy::eksportPustegoWykazu()
{
    test::TestHome dom;
    QVERIFY(dom.ok());
    // A fresh folder has no items of this kind. The export has to fail without leaving a file
    // behind, not even one with an empty root element.
    const QString cel = dom.sciezka("pusty.xml");
    const test::WynikCli w = cli(dom, {"export-xml", "21", cel});
    QCOMPARE(w.kod, 1);
    QCOMPARE(linie(w.err), QStringList{u("W wykazie brak danych do eksportu.")});
    QVERIFY(!QFileInfo::exists(cel));
}

void TestKomendaWykazy::eksportIImportMiedzyJednostkami()
{
    test::TestHome a, b;
    QVERIFY(a.ok() && b.ok());
    // Unit A: a journal identified by hand, one left for the importer, one not on the list.
    QVERIFY(zapisz(a, 3, {TYTULY_PUBLIKACJI,
                          {"Chemik", "O solach", u("Żak A."), "2008, 3", "", "0"},
                          {"Mój Biuletyn", "Raport", "Kos B.", "2008, 1", "Biuletyn (ręcznie)", "12,5"},
                          {"Nieznane", "Tekst]]>z", "Nowak J.", "2008", "", ""}}));
    const QString xml = a.sciezka("publikacje.xml");
    QCOMPARE(cli(a, {"export-xml", "3", xml}).kod, 0);

    // Unit B had other publications; the import replaces them.
    QVERIFY(zapisz(b, 3, {TYTULY_PUBLIKACJI, {"Stare", "T", "A", "2007", "", "0"}}));
    const test::WynikCli w = cli(b, {"import-xml", "3", xml});
    QVERIFY2(w.kod == 0, w.err.constData());
    QCOMPARE(linie(w.out), (QStringList{u("Wczytano 3 pozycje; wykaz 3 liczy 3 pozycje."),
                                        u("Zidentyfikowano na liście ministerstwa 1 czasopismo.")}));
    // "Chemik" came without a match and is identified on import, its "0" turning into "20,00". The
    // name entered by hand is kept and does not count as identified; its points only change form,
    // from "12,5" to "12,50". Empty points become "0,00".
    QCOMPARE(wczytaj(b, 3).mid(1), (Wykaz{{"Chemik", "O solach", u("Żak A."), "2008, 3", "Chemik", "20,00"},
                                          {u("Mój Biuletyn"), "Raport", "Kos B.", "2008, 1", "Biuletyn (ręcznie)", "12,50"},
                                          {"Nieznane", "Tekst]]>z", "Nowak J.", "2008", "", "0,00"}}));

    // The same file into a list of fewer columns (kind 21, one column), and that list into
    // one of more columns (kind 22).
    QCOMPARE(cli(b, {"import-xml", "21", xml}).kod, 0);
    // Columns beyond those of the target list are dropped, so just the journal names remain.
    QCOMPARE(wczytaj(b, 21).mid(1), (Wykaz{{"Chemik"}, {u("Mój Biuletyn")}, {"Nieznane"}}));
    const QString xml21 = b.sciezka("konferencje.xml");
    QCOMPARE(cli(b, {"export-xml", "21", xml21}).kod, 0);
    QCOMPARE(cli(b, {"import-xml", "22", xml21}).kod, 0);
    // A column for which the file has no value is stored as an empty cell.
    QCOMPARE(wczytaj(b, 22).mid(1), (Wykaz{{"Chemik", ""}, {u("Mój Biuletyn"), ""}, {"Nieznane", ""}}));
}

void TestKomendaWykazy::importXmlOdrzuconyZostawiaWykaz_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("blad");
    // The entities are declared inside the document itself. The file is refused because of the
    // declarations, whatever the text that uses them would expand to.
    QTest::newRow("encje") << QByteArray("<!DOCTYPE e [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]>"
                                         "<e><r><k_1>&b;</k_1></r></e>")
                           << u("Plik XML zawiera deklaracje encji w definicji typu dokumentu. Taki plik nie jest "
                                "plikiem wykazu i nie zostanie wczytany.");
    // The expected text stops before the column number, since the test compares only the start of
    // the message and leaves the exact position to the parser.
    QTest::newRow("uszkodzony") << QByteArray("<eksport><rekord><kolumna_1>a</kolumna_2></rekord></eksport>")
                                << u("Nie można wczytać pliku XML: plik nie jest poprawnym dokumentem XML (wiersz 1, "
                                     "kolumna ");
    QTest::newRow("pusty") << QByteArray() << u("Nie można wczytać pliku XML: plik urywa się przed końcem dokumentu XML");
    // The document names an external definition but declares no entity itself. The reference must
    // be reported as undeclared, with its line, instead of being resolved or silently dropped.
    QTest::newRow("nieznana encja z zewnętrznej definicji")
        << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE eksport SYSTEM \"/etc/hostname\">\n"
                      "<eksport><rekord><kolumna_1>&xxe;</kolumna_1></rekord></eksport>")
        << u("Plik XML zawiera odwołanie do encji \"&xxe;\", której nie deklaruje (wiersz 3).");
}

void TestKomendaWykazy::importXmlOdrzuconyZostawiaWykaz()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, blad);
    test::TestHome dom;
    QVERIFY(dom.ok());
    const Wykaz stary{{"nazwa konferencji"}, {"Konferencja Optyki"}};
    QVERIFY(zapisz(dom, 21, stary));
    const test::WynikCli w = cli(dom, {"import-xml", "21", plik(dom, "zly.xml", xml)});
    QCOMPARE(w.kod, 1);
    const QStringList bledy = linie(w.err);
    // value(0) gives an empty string when there was no error output, so the check fails with a
    // message instead of reading past the end.
    QVERIFY2(bledy.value(0).startsWith(blad), w.err.constData());
    // The parser's own words, when given, stand on a line of their own after "Szczegóły: ".
    QVERIFY2(bledy.size() == 2 || (bledy.size() == 3 && bledy[1].startsWith(u("Szczegóły: "))), w.err.constData());
    QCOMPARE(bledy.last(), u("Wykaz nie został zmieniony."));
    QCOMPARE(wczytaj(dom, 21).mid(1), stary.mid(1));
}

void TestKomendaWykazy::naglowekICudzyslowy()
{
    test::TestHome dom;
    QVERIFY(dom.ok());
    // In the first quoted field the doubled quotes stand for single ones. The next has the
    // separator inside quotes, and the last item has a line break inside them; neither may split
    // the field or the item.
    const QString p = plik(dom, "arkusz.csv",
                           u("Nazwa;Symbol\r\n\"Analiza \"\"smart grid\"\"\";\"S;1\"\r\n\"Dwie\r\nlinie\";S2\r\n").toUtf8());
    const test::WynikCli w =
        cli(dom, {"import-text", "15", p, "--columns", "0,1", "--separator", ";", "--header", "--quoted"});
    QCOMPARE(w.kod, 0);
    // The first output line is about the encoding, so the count is in the second. The header line
    // is not counted.
    QCOMPARE(linie(w.out).value(1), u("Wczytano 2 pozycje; wykaz 15 liczy 2 pozycje."));
    QCOMPARE(wczytaj(dom, 15).mid(1),
             (Wykaz{{u("Analiza \"smart grid\""), "S;1", ""}, {"Dwie\r\nlinie", "S2", ""}}));
    // Without the options the header is an item and the quotes stay.
    test::TestHome dom2;
    QVERIFY(dom2.ok());
    const QString p2 = plik(dom2, "arkusz.csv", "Nazwa;Symbol\r\n\"a\";b\r\n");
    QCOMPARE(cli(dom2, {"import-text", "15", p2, "--columns", "0,1", "--separator", ";"}).kod, 0);
    QCOMPARE(wczytaj(dom2, 15).mid(1), (Wykaz{{"Nazwa", "Symbol", ""}, {"\"a\"", "b", ""}}));
}

void TestKomendaWykazy::eksportWKolejnosciOkna()
{
    test::TestHome dom;
    QVERIFY(dom.ok());
    QVERIFY(zapisz(dom, 21, {{"nazwa konferencji"}, {"Zeta"}, {u("Łódź")}, {"Alfa"}, {"lody"}}));
    const QString xml = dom.sciezka("k.xml");
    QCOMPARE(cli(dom, {"export-xml", "21", xml}).kod, 0);
    QFile f(xml);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString tekst = QString::fromUtf8(f.readAll());
    QStringList kolejnosc;
    // The opening " <kolumna_1><![CDATA[" takes 21 characters and the closing "]]></kolumna_1>"
    // takes 15. For "Alfa" the line has 40 characters, and 40 - 21 - 15 leaves the 4 of the name.
    for (const QString& l : tekst.split(QStringLiteral("\r\n")))
        if (l.startsWith(QStringLiteral(" <kolumna_1>"))) kolejnosc << l.mid(21, l.size() - 21 - 15);
    // Sorted by the first column as the list window shows the list: Polish letter order.
    QCOMPARE(kolejnosc, (QStringList{"Alfa", "lody", u("Łódź"), "Zeta"}));
}

void TestKomendaWykazy::pustePlikiMowiaCoZapisano()
{
    test::TestHome dom;
    QVERIFY(dom.ok());
    const Wykaz stary{{"nazwa kontraktu", "symbol", "nr ewidencyjny"}, {"Stary", "S1", "1"}};
    QVERIFY(zapisz(dom, 15, stary));
    // A line with only spaces counts as blank, like an empty one. Text import adds to the list, so
    // a file without items leaves it as it was, and that still ends with code 0.
    const test::WynikCli t =
        cli(dom, {"import-text", "15", plik(dom, "pusty.txt", "\r\n  \r\n"), "--columns", "0", "--separator", ";"});
    QCOMPARE(t.kod, 0);
    QCOMPARE(linie(t.out), QStringList{u("Plik nie zawiera żadnej pozycji; wykaz 15 nie został zmieniony.")});
    QCOMPARE(wczytaj(dom, 15).mid(1), stary.mid(1));

    QVERIFY(zapisz(dom, 21, {{"nazwa konferencji"}, {"Konferencja"}}));
    // XML import replaces the list, so a valid document without records empties it. The message
    // therefore gives a count of zero instead of saying that nothing changed.
    const test::WynikCli x = cli(dom, {"import-xml", "21", plik(dom, "pusty.xml", "<eksport>\r\n</eksport>\r\n")});
    QCOMPARE(x.kod, 0);
    QCOMPARE(linie(x.out), QStringList{u("Wczytano 0 pozycji; wykaz 21 liczy 0 pozycji.")});
}

void TestKomendaWykazy::folderZamiastPliku()
{
    test::TestHome dom;
    QVERIFY(dom.ok());
    const QString folder = dom.sciezka("folder");
    // The folder must really exist, so that the message tested is the one for a folder and not one
    // for a missing path.
    QVERIFY(QDir().mkpath(folder));
    const test::WynikCli t = cli(dom, {"import-text", "15", folder, "--columns", "0", "--separator", ";"});
    QCOMPARE(t.kod, 1);
    QCOMPARE(linie(t.err).value(0), u("Wskazana ścieżka %1 jest folderem, a nie plikiem.").arg(folder));
    // The system's own explanation follows on a second line, and only its opening is compared
    // because the wording after it may vary.
    QVERIFY2(linie(t.err).value(1).startsWith(u("Szczegóły: ")), t.err.constData());
    const test::WynikCli x = cli(dom, {"import-xml", "21", folder});
    QCOMPARE(x.kod, 1);
    QCOMPARE(linie(x.err).value(0), u("Wskazana ścieżka %1 jest folderem, a nie plikiem.").arg(folder));
}

// The guiless form of main sets up a QCoreApplication, so the tests run without a display. The
// .moc file has to be included here because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TestKomendaWykazy)
#include "test_komenda_wykazy.moc"
