// The list XML file: the writer's exact layout, the round trip for every column count, the
// reader's tolerance, refused documents, the export target name and the identification of
// imported publications.
#include <QtTest>


#include "import/identyfikacja.h"
#include "import/import_tekstu.h"
#include "import/wykaz_xml.h"

using namespace velmira;

namespace {
// Checks the XML form of a list (Wykaz), a table of strings whose row 0 holds the column titles.
// The writer leaves that title row out, so the round-trip tests compare what the reader returns
// with w.mid(1). The reader takes the wanted column count from its caller, and reports failure
// through ok and blad rather than by throwing. Later tests join neighbouring steps to this pair:
// text import before export, journal identification after import, and importujWykazXml, which runs
// reading and identification together. Tests that need files make them in a temporary folder of
// their own.
QString u(const char* s) { return QString::fromUtf8(s); }
}  // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data is not a test:
// it builds the rows for the slot of the same name without the suffix, which then runs once per
// row.
class TestWykazXml : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dwiePozycjeRodzaju21();
    void trzyKolumnyZPustaKomorka();
    void zapisIOdczyt_data();
    void zapisIOdczyt();
    void tolerancjaCzytnika_data();
    void tolerancjaCzytnika();
    void odrzucone_data();
    void odrzucone();
    void plikNaDysku();
    void sciezkaEksportu_data();
    void sciezkaEksportu();
    void brakDanych_data();
    void brakDanych();
    void identyfikacjaPoImporcie();
    void tekstEksportImportBezZmian();
    void eksportZnakowSterujacych();
    void encjaZewnetrznejDefinicji();
    void plikPonadLimit();
    void bladParseraPoPolsku();
    void importWykazuXml();
};

void TestWykazXml::dwiePozycjeRodzaju21()
{
    // Row 0 is the title row and must not reach the file, so three rows here give two records.
    const QByteArray x = wykazDoXml({{"* nazwa konferencji"}, {"Konferencja A"}, {u("Optyka & <lasery> – Łódź")}});
    // The literal is split before the d because a hex escape takes as many hex digits as follow
    // it: \xB3d would be read as one escape.
    const QByteArray oczekiwany =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<eksport>\r\n"
        "<rekord>\r\n"
        " <kolumna_1><![CDATA[Konferencja A]]></kolumna_1>\r\n"
        "</rekord>\r\n"
        "<rekord>\r\n"
        " <kolumna_1><![CDATA[Optyka & <lasery> \xE2\x80\x93 \xC5\x81\xC3\xB3" "d\xC5\xBA]]></kolumna_1>\r\n"
        "</rekord>\r\n"
        "</eksport>\r\n";
    QCOMPARE(x, oczekiwany);
    // Nine line ends: the declaration, the opening and closing eksport, and three lines for each
    // of the two records. The last line ends with CRLF too.
    QCOMPARE(x.count("\r\n"), 9);
}

void TestWykazXml::trzyKolumnyZPustaKomorka()
{
    // Spaces around a value are kept and an empty cell still gets its element. A CDATA section
    // ends at the first ]]>, so the writer splits that sequence over two sections: y]] closes one
    // and >z opens the next.
    QCOMPARE(wykazDoXml({{"a", "b", "c"}, {" x ", "", "y]]>z"}}),
             QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                        "<eksport>\r\n"
                        "<rekord>\r\n"
                        " <kolumna_1><![CDATA[ x ]]></kolumna_1>\r\n"
                        " <kolumna_2><![CDATA[]]></kolumna_2>\r\n"
                        " <kolumna_3><![CDATA[y]]]]><![CDATA[>z]]></kolumna_3>\r\n"
                        "</rekord>\r\n"
                        "</eksport>\r\n"));
}

void TestWykazXml::zapisIOdczyt_data()
{
    QTest::addColumn<int>("kolumny");
    for (int n = 1; n <= 11; ++n) QTest::addRow("%d kolumn", n) << n;
}

void TestWykazXml::zapisIOdczyt()
{
    // Only the width varies by row; the cell contents are the same set of samples each time.
    QFETCH(int, kolumny);
    // Samples that break a careless writer. An XML parser turns a raw CR or CRLF into a single LF,
    // so the two samples with carriage returns come back intact only if the writer protects them.
    // The last sample looks like markup but must return as plain text.
    const QStringList komorki{u("zażółć gęślą jaźń ŻÓŁW"), "<a href=\"x\">&amp;</a>", "]]>", "a]]>b]]>]]>c",
                              "", " ", "linia 1\nlinia 2", "okno\r\nWindows", "sam\rpowrót", "  wcięcie\t",
                              "&#13; <![CDATA[ ]]"};
    // The title row has the right width but empty titles, since the titles play no part in the
    // comparison.
    Wykaz w{QStringList(QVector<QString>(kolumny))};
    for (int r = 0; r < 4; ++r) {
        QStringList wiersz;
        // Each row starts three samples further on, so from three columns up the four rows use all
        // eleven samples: with three, the last row takes samples 9, 10 and 0.
        for (int c = 0; c < kolumny; ++c) wiersz << komorki[(r * 3 + c) % komorki.size()];
        w << wiersz;
    }
    const WynikCzytaniaXml odczyt = czytajWykazXml(wykazDoXml(w), kolumny);
    QVERIFY2(odczyt.ok, qPrintable(odczyt.blad));
    QCOMPARE(odczyt.wiersze, w.mid(1));
}

void TestWykazXml::tolerancjaCzytnika_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<int>("kolumny");
    QTest::addColumn<Wykaz>("wiersze");

    // The number after the underscore picks the column, so neither the names before it nor the
    // order of elements matters. Spaces inside a value stay, and an empty item still gives a row
    // of full width.
    QTest::newRow("inne nazwy, kolejność i odstępy")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lista>\n  <poz>\n    <k_3>trzy</k_3>\n"
                      "    <x_1> jeden </x_1>\n  </poz>\n  <poz/>\n</lista>")
        << 3 << Wykaz{{" jeden ", "", "trzy"}, {"", "", ""}};
    // Rows have the width the caller asked for: missing columns are filled with empty cells, and
    // in the next case surplus ones are dropped.
    QTest::newRow("mniej kolumn w pliku") << QByteArray("<e><r><kolumna_1>a</kolumna_1></r></e>") << 4
                                          << Wykaz{{"a", "", "", ""}};
    QTest::newRow("więcej kolumn w pliku")
        << QByteArray("<e><r><kolumna_1>a</kolumna_1><kolumna_2>b</kolumna_2><kolumna_3>c</kolumna_3></r></e>") << 2
        << Wykaz{{"a", "b"}};
    // A name without a number ends the reading of that item: a is kept, but c is lost although
    // kolumna_2 is a valid name. The next item starts afresh.
    QTest::newRow("nazwa bez numeru pomija resztę pozycji")
        << QByteArray("<e><r><kolumna_1>a</kolumna_1><kolumna_x>b</kolumna_x><kolumna_2>c</kolumna_2></r>"
                      "<r><kolumna_2>d</kolumna_2></r></e>")
        << 2 << Wykaz{{"a", ""}, {"", "d"}};
    // The same rule when the bad name comes first: nothing of the item is read, not even the valid
    // kolumna_1 after it.
    QTest::newRow("nazwa bez podkreślenia") << QByteArray("<e><r><k2>a</k2><kolumna_1>b</kolumna_1></r></e>") << 2
                                            << Wykaz{{"", ""}};
    // Unlike a name without a number, a number outside 1 to 2 skips just its own element, so
    // kolumna_2 is still read.
    QTest::newRow("numer poza zakresem pominięty, reszta czytana")
        << QByteArray("<e><r><kolumna_0>z</kolumna_0><kolumna_9>y</kolumna_9><kolumna_2>b</kolumna_2></r></e>") << 2
        << Wykaz{{"", "b"}};
    // An element with child elements gives an empty cell, not the joined text xyz, and reading
    // goes on with the next column.
    QTest::newRow("element pusty i treść mieszana")
        << QByteArray("<e><r><kolumna_1/><kolumna_2>x<b>y</b>z</kolumna_2><kolumna_3>c</kolumna_3></r></e>") << 3
        << Wykaz{{"", "", "c"}};
    QTest::newRow("encje znakowe") << QByteArray("<e><r><kolumna_1>a &amp; b &lt;c&gt; &#322;</kolumna_1></r></e>")
                                   << 1 << Wykaz{{u("a & b <c> ł")}};
    // A list without items becomes one blank row rather than an empty table. brakDanychDoEksportu
    // treats the same shape as nothing to export.
    QTest::newRow("plik bez pozycji") << QByteArray("<?xml version=\"1.0\"?><eksport>\r\n</eksport>") << 3
                                      << Wykaz{{"", "", ""}};
    // A DOCTYPE alone is accepted; it is the entity declarations inside one that lead to refusal.
    QTest::newRow("DOCTYPE bez encji") << QByteArray("<!DOCTYPE eksport><eksport><r><k_1>a</k_1></r></eksport>") << 1
                                       << Wykaz{{"a"}};
}

void TestWykazXml::tolerancjaCzytnika()
{
    QFETCH(QByteArray, xml);
    QFETCH(int, kolumny);
    QFETCH(Wykaz, wiersze);
    const WynikCzytaniaXml w = czytajWykazXml(xml, kolumny);
    QVERIFY2(w.ok, qPrintable(w.blad));
    QCOMPARE(w.wiersze, wiersze);
}

void TestWykazXml::odrzucone_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("poczatekBledu");
    const QString encje = u("Plik XML zawiera deklaracje encji");
    QByteArray smiech = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n";
    // Each entity holds ten references to the one before it, and lol1 refers to the plain lol.
    // Expanded, lol9 would be 10^9 copies of a three-letter word, so the file has to be refused
    // before expansion.
    for (int i = 1; i <= 9; ++i) {
        smiech += " <!ENTITY lol" + QByteArray::number(i) + " \"";
        for (int j = 0; j < 10; ++j) smiech += "&lol" + (i > 1 ? QByteArray::number(i - 1) : QByteArray()) + ";";
        smiech += "\">\n";
    }
    smiech += "]>\n<eksport><rekord><kolumna_1>&lol9;</kolumna_1></rekord></eksport>";
    QTest::newRow("rozwijanie encji") << smiech << encje;
    // An entity that points to a file gets the same refusal as one declared inline, so the file is
    // not read into a cell.
    QTest::newRow("encja zewnętrzna")
        << QByteArray("<!DOCTYPE e [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><e><r><k_1>&x;</k_1></r></e>") << encje;
    QTest::newRow("nie XML") << QByteArray("a;b;c\nd;e") << u("Nie można wczytać pliku XML");
    QTest::newRow("pusty plik") << QByteArray() << u("Nie można wczytać pliku XML");
    QTest::newRow("ucięty") << QByteArray("<eksport><rekord><kolumna_1><![CDATA[a") << u("Nie można wczytać pliku XML");
    // With no DOCTYPE an undeclared entity is an ordinary parse error and gets the general
    // message; encjaZewnetrznejDefinicji covers the case with a DOCTYPE.
    QTest::newRow("nieznana encja") << QByteArray("<e><r><k_1>&nic;</k_1></r></e>") << u("Nie można wczytać pliku XML");
}

void TestWykazXml::odrzucone()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, poczatekBledu);
    const WynikCzytaniaXml w = czytajWykazXml(xml, 2);
    QVERIFY(!w.ok);
    // A refused document returns no rows at all, even when it breaks off inside a cell, so a
    // caller cannot take a partial list for a whole one.
    QVERIFY(w.wiersze.isEmpty());
    // Only the start is compared, because the rest of the message carries details of the
    // particular failure.
    QVERIFY2(w.blad.startsWith(poczatekBledu), qPrintable(w.blad));
}

void TestWykazXml::plikNaDysku()
{
    QTemporaryDir dir;
    const QString sciezka = dir.filePath("wykaz.xml");
    // The last row is blank on purpose: it must come back as a row and not be dropped as an empty
    // item.
    const Wykaz w{{"a", "b"}, {u("ćma"), "x\ny"}, {"", ""}};
    QString blad;
    QVERIFY(zapiszWykazXml(sciezka, w, &blad));
    // An existing file is overwritten.
    QVERIFY(zapiszWykazXml(sciezka, w, &blad));
    const WynikCzytaniaXml odczyt = czytajPlikWykazuXml(sciezka, 2);
    QVERIFY(odczyt.ok);
    QCOMPARE(odczyt.wiersze, w.mid(1));
    // The writer does not create a missing folder; it returns false and puts the reason in blad.
    QVERIFY(!zapiszWykazXml(dir.filePath("brak/wykaz.xml"), w, &blad));
    QVERIFY(blad.startsWith(u("Nie można zapisać pliku")));
    const WynikCzytaniaXml brak = czytajPlikWykazuXml(dir.filePath("nie_ma.xml"), 2);
    QVERIFY(!brak.ok);
    QVERIFY2(brak.blad.startsWith(u("Plik %1 nie istnieje.\nSzczegóły: ").arg(dir.filePath("nie_ma.xml"))),
             qPrintable(brak.blad));
    // A folder in place of the file.
    const WynikCzytaniaXml folder = czytajPlikWykazuXml(dir.path(), 2);
    QVERIFY(!folder.ok);
    QVERIFY2(folder.blad.startsWith(u("Wskazana ścieżka %1 jest folderem, a nie plikiem.").arg(dir.path())),
             qPrintable(folder.blad));
}

void TestWykazXml::sciezkaEksportu_data()
{
    QTest::addColumn<QString>("nazwa");
    QTest::addColumn<QString>("katalog");
    QTest::addColumn<QString>("sciezka");
    QTest::newRow("sama nazwa") << "wykaz" << "/dom/jan" << "/dom/jan/wykaz.xml";
    QTest::newRow("katalog z ukośnikiem") << "wykaz" << "/dom/jan/" << "/dom/jan/wykaz.xml";
    QTest::newRow(".txt") << "wykaz.txt" << "/dom/jan" << "/dom/jan/wykaz.xml";
    QTest::newRow(".XML z wielkimi literami") << "wykaz.XML" << "/dom/jan" << "/dom/jan/wykaz.xml";
    // The name is cut at its first dot, not its last, so both 2008 and txt go.
    QTest::newRow("od pierwszej kropki") << "wykaz.2008.txt" << "/dom/jan" << "/dom/jan/wykaz.xml";
    QTest::newRow(".xml zostaje") << "eksport.xml" << "/dom/jan" << "/dom/jan/eksport.xml";
    QTest::newRow("kropka w katalogu") << "wykaz" << "/dom/jan.kowalski" << "/dom/jan.kowalski/wykaz.xml";
    // A full path given as the name wins over the folder. The cut looks only at the last part of
    // the path, so the dot in a.b survives.
    QTest::newRow("pełna ścieżka w nazwie") << "/dom/jan/a.b/lista" << "/dom/jan" << "/dom/jan/a.b/lista.xml";
}

void TestWykazXml::sciezkaEksportu()
{
    QFETCH(QString, nazwa);
    QFETCH(QString, katalog);
    QFETCH(QString, sciezka);
    // The qualifier is needed: inside the class the plain name finds this test slot, which hides
    // the function being tested.
    QCOMPARE(velmira::sciezkaEksportu(nazwa, katalog), sciezka);
}

void TestWykazXml::brakDanych_data()
{
    QTest::addColumn<Wykaz>("wykaz");
    QTest::addColumn<bool>("brak");
    // Only a single row with all cells empty counts as no data. The cases below show that one
    // space, or a second empty row, is enough for an export.
    QTest::newRow("jeden pusty wiersz") << Wykaz{{"a", "b"}, {"", ""}} << true;
    QTest::newRow("wiersz odstępów jest eksportowany") << Wykaz{{"a", "b"}, {" ", ""}} << false;
    QTest::newRow("dwa puste wiersze") << Wykaz{{"a", "b"}, {"", ""}, {"", ""}} << false;
    QTest::newRow("pozycja") << Wykaz{{"a", "b"}, {"x", ""}} << false;
}

void TestWykazXml::brakDanych()
{
    QFETCH(Wykaz, wykaz);
    QFETCH(bool, brak);
    QCOMPARE(brakDanychDoEksportu(wykaz), brak);
}

void TestWykazXml::identyfikacjaPoImporcie()
{
    // The cells that matter are the journal name in column 0, the matched name in column 4 and the
    // points in column 5.
    IdentyfikacjaCzasopism id;
    id.dodaj("Chemik", "20");
    id.dodaj(u("Pamięć i Sprawiedliwość"), "70");
    Wykaz w{{"Czasopismo", "Tytuł", "Autor (Autorzy)", "Rok, nr, str.", "Czasopismo z listy Delvas.", "L.punktów"},
            {" chemik ", "T1", "A", "2008", "", ""},
            {"Nieznane Czasopismo", "T2", "A", "2008", "  ", "15"},
            {u("Pamięć i Sprawiedliwość"), "T3", "A", "2008", "Z pliku", "3,5"},
            {"", "", "", "", "", ""}};
    // Counts the rows matched in this call. Only chemik qualifies: the third item already has a
    // name in column 4, so it is left alone and not counted.
    QCOMPARE(identyfikujPoImporcie(w, id), 1);
    // Matching ignores case and outer spaces, while the cell from the file stays as it was.
    QCOMPARE(w[1], (QStringList{" chemik ", "T1", "A", "2008", "Chemik", "20"}));
    // For a journal not on the list, the blank column 4 is cleared and the points from the file
    // are replaced: 15 becomes 0.
    QCOMPARE(w[2], (QStringList{"Nieznane Czasopismo", "T2", "A", "2008", "", "0"}));
    // A filled column 4 protects the row: it keeps 3,5 although the list gives this journal 70.
    QCOMPARE(w[3], (QStringList{u("Pamięć i Sprawiedliwość"), "T3", "A", "2008", "Z pliku", "3,5"}));
    QCOMPARE(w[4], (QStringList{"", "", "", "", "", "0"}));
}

void TestWykazXml::tekstEksportImportBezZmian()
{
    // Every class of character the text import stores: a quoted field carries line breaks;
    // the cells are passed through the checks, the export and the import.
    const QString tekst = u("\"zażółć ĘŚĄ\";\"<&>]]>\";\" odstępy \";\"a\tb\";\"w1\r\nw2\nw3\rw4\";\"\"\"cytat\"\"\";"
                            "x\u00a0y\u2028z\u2029q;😀 𝄞;\u0085\u007f\u0080\u009f;\ufffd\ufdd0;\"\";\" \"");
    // Twelve fields are mapped straight to columns 0 to 11, with quoting on so that separators and
    // line breaks inside quotes belong to the cell.
    StrukturaImportu s;
    s.cudzyslowy = true;
    QStringList tytuly;
    for (int i = 0; i < 12; ++i) {
        s.kolumny[i] = i;
        tytuly << QStringLiteral("k%1").arg(i);
    }
    const Wykaz w = parsujTekst(tekst, s, 19, tytuly);  // kind 19: column set 11
    // One title row and one item: the line breaks inside the fifth field have not split the
    // record.
    QCOMPARE(w.size(), 2);
    // The text import trims outer spaces, even inside quotes, so the last field, a single space,
    // arrives empty. Inner tabs and line breaks stay exactly as typed, and doubled quotes become
    // single ones.
    const QStringList oczekiwane{u("zażółć ĘŚĄ"), "<&>]]>", u("odstępy"), "a\tb", "w1\r\nw2\nw3\rw4", "\"cytat\"",
                                 u("x\u00a0y\u2028z\u2029q"), u("😀 𝄞"), u("\u0085\u007f\u0080\u009f"),
                                 u("\ufffd\ufdd0"), "", ""};
    QCOMPARE(w[1], oczekiwane);
    // An empty string means the checks found nothing to object to.
    QCOMPARE(SprawdzWiersze(w, 19, {}, 2008), QString());
    // Starts at -1 so that the 0 below shows the writer sets the counter itself, even when it
    // changes nothing.
    int zmienione = -1;
    const WynikCzytaniaXml odczyt = czytajWykazXml(wykazDoXml(w, &zmienione), 12);
    QCOMPARE(zmienione, 0);
    QVERIFY2(odczyt.ok, qPrintable(odczyt.blad));
    QCOMPARE(odczyt.wiersze, w.mid(1));
}

void TestWykazXml::eksportZnakowSterujacych()
{
    // An older list may hold characters the import now refuses: the file stays readable.
    const Wykaz w{{"a", "b"},
                  {QString("x") + QChar(0x0b) + "y", QString("ok")},
                  {QString(QChar(1)) + QChar(0x1f) + "z", QString("p") + QChar(0xFFFE)}};
    int zmienione = 0;
    const QByteArray x = wykazDoXml(w, &zmienione);
    // Cells are counted, not characters: four forbidden characters sit in three cells, because the
    // first cell of the second item holds two.
    QCOMPARE(zmienione, 3);
    const WynikCzytaniaXml odczyt = czytajWykazXml(x, 2);
    QVERIFY2(odczyt.ok, qPrintable(odczyt.blad));
    // One space stands in for each forbidden character, so the cell with two of them begins with
    // two spaces.
    QCOMPARE(odczyt.wiersze, (Wykaz{{"x y", "ok"}, {"  z", "p "}}));
    QCOMPARE(komunikatZmienionychKomorek(3),
             u("Komórki wykazu ze znakami sterującymi, których plik XML nie może zawierać: 3. W pliku te znaki "
               "zastąpiono spacjami."));
    QVERIFY(komunikatZmienionychKomorek(0).isEmpty());
}

void TestWykazXml::encjaZewnetrznejDefinicji()
{
    QTemporaryDir dir;
    QFile tajny(dir.filePath("tajny.txt"));
    QVERIFY(tajny.open(QIODevice::WriteOnly));
    tajny.write("TAJNE");
    tajny.close();
    const QByteArray xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE eksport SYSTEM \"" + dir.filePath("def.dtd").toUtf8() +
                           "\">\n<eksport><rekord><kolumna_1>&xxe;</kolumna_1></rekord></eksport>";
    const WynikCzytaniaXml w = czytajWykazXml(xml, 2);
    QVERIFY(!w.ok);
    QCOMPARE(w.blad, u("Plik XML zawiera odwołanie do encji \"&xxe;\", której nie deklaruje (wiersz 3). Taki plik nie "
                       "jest plikiem wykazu i nie zostanie wczytany."));
}

void TestWykazXml::plikPonadLimit()
{
    QTemporaryDir dir;
    const QString sciezka = dir.filePath("duzy.xml");
    {
        // The inner block closes the file before it is read.
        QFile f(sciezka);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A sparse file far over the limit: read whole it would take seconds and the memory.
        QVERIFY(f.resize(MAKS_ROZMIAR_PLIKU_XML + 1));
    }
    QElapsedTimer t;
    t.start();
    // The file is one byte over the limit, the smallest size that must be refused.
    const WynikCzytaniaXml w = czytajPlikWykazuXml(sciezka, 2);
    QVERIFY(!w.ok);
    QCOMPARE(w.blad, u("Plik %1 jest za duży: plik XML wykazu może mieć najwyżej 32 MB. Plik nie został wczytany.")
                         .arg(sciezka));
    // A smaller limit: a valid file of 200 bytes is refused at 100 and read at 1000.
    const QString maly = dir.filePath("maly.xml");
    QString blad;
    QVERIFY(zapiszWykazXml(maly, {{"a", "b"}, {"1", "2"}}, &blad));
    // The third argument replaces the default limit, so the same small file can be tried on both
    // sides of it.
    QVERIFY(!czytajPlikWykazuXml(maly, 2, 100).ok);
    QVERIFY(czytajPlikWykazuXml(maly, 2, 1000).ok);
}

void TestWykazXml::bladParseraPoPolsku()
{
    // The closing tag does not match on the second line. The test fixes the line number but leaves
    // the column open.
    const WynikCzytaniaXml w = czytajWykazXml("<eksport>\n<rekord><kolumna_1>a</kolumna_2></rekord></eksport>", 2);
    QVERIFY(!w.ok);
    QVERIFY2(w.blad.startsWith(u("Nie można wczytać pliku XML: plik nie jest poprawnym dokumentem XML (wiersz 2, "
                                 "kolumna ")),
             qPrintable(w.blad));
    QVERIFY2(w.blad.contains(u("\nSzczegóły: ")), qPrintable(w.blad));
    // A document that simply stops gets its own wording, so the user can tell a cut-off file from
    // a malformed one.
    const WynikCzytaniaXml uciety = czytajWykazXml("<eksport><rekord>", 2);
    QVERIFY(uciety.blad.startsWith(u("Nie można wczytać pliku XML: plik urywa się przed końcem dokumentu XML")));
}

void TestWykazXml::importWykazuXml()
{
    QTemporaryDir dir;
    const QString plik = dir.filePath("p.xml");
    const QStringList tytuly{"Czasopismo", "Tytuł", "Autor (Autorzy)", "Rok, nr, str.", "Czasopismo z listy Delvas.",
                             "L.punktów"};
    QString blad;
    QVERIFY(zapiszWykazXml(plik, {tytuly, {"chemik", "T", "A", "2008", "", ""}, {"Inne", "U", "B", "2007", "", ""}},
                           &blad));
    int pytania = 0;
    // Stands in for the reading of the journal list and counts how often it is asked for.
    const auto lista = [&pytania](IdentyfikacjaCzasopism* id, QString*) {
        ++pytania;
        id->dodaj("Chemik", "20");
        return true;
    };
    const WynikImportuXml p = importujWykazXml(plik, 3, tytuly, lista);
    QVERIFY2(p.ok, qPrintable(p.blad));
    QCOMPARE(p.liczbaPozycji, 2);
    QVERIFY(p.publikacje);
    QCOMPARE(p.zidentyfikowane, 1);
    // The title row comes from the caller, as the file holds none. The unmatched journal ends with
    // 0 points.
    QCOMPARE(p.wykaz, (Wykaz{tytuly, {"chemik", "T", "A", "2008", "Chemik", "20"}, {"Inne", "U", "B", "2007", "", "0"}}));
    // A list of another kind: no journal list is asked for.
    const WynikImportuXml k = importujWykazXml(plik, 21, {"nazwa"}, lista);
    QVERIFY(k.ok);
    QVERIFY(!k.publikacje);
    QCOMPARE(k.wykaz, (Wykaz{{"nazwa"}, {"chemik"}, {"Inne"}}));
    // Still one request, made by the first import.
    QCOMPARE(pytania, 1);
    // A file without items: one empty row, no item read.
    const QString pusty = dir.filePath("pusty.xml");
    QFile f(pusty);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<eksport/>");
    f.close();
    const WynikImportuXml e = importujWykazXml(pusty, 21, {"nazwa"}, lista);
    QVERIFY(e.ok);
    // The blank row below is not an item, so the count has to be taken from here and not from the
    // size of the table.
    QCOMPARE(e.liczbaPozycji, 0);
    QCOMPARE(e.wykaz, (Wykaz{{"nazwa"}, {""}}));
    // The journal list cannot be read: the import stops with the reason.
    const WynikImportuXml b = importujWykazXml(plik, 3, tytuly, [](IdentyfikacjaCzasopism*, QString* powod) {
        *powod = "brak pliku";
        return false;
    });
    // A failed journal list fails the whole import, although the XML itself was readable; the
    // callback's reason is passed on after the fixed text.
    QVERIFY(!b.ok);
    QCOMPARE(b.blad, u("Nie można odczytać listy czasopism.\nSzczegóły: brak pliku"));
}

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestWykazXml)
#include "test_wykaz_xml.moc"
