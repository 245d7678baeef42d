// The survey report built into a document: entries, headings, styles and renderers,
// checked on the document's text and character formats.
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include "print/raport.h"
#include "print/trichedit.h"

using namespace velmira;

namespace {

// The document as text with the style of every run: {N:...} normal, {I:...} italic,
// {B:...} bold, {BI:...} bold italic; "\n" between paragraphs.
QString zeStylami(const QTextDocument& d) {
    QString w;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        // The separator stands before every paragraph but the first, so each trailing "\n" in an
        // expected string is one more empty paragraph at the end of the document: "{B:x}\n\n" is x
        // followed by two empty paragraphs.
        if (b != d.begin()) w += QLatin1Char('\n');
        // An empty paragraph has no fragments and so adds nothing between two separators.
        // Neighbouring characters of equal format come as one fragment, so a new brace group means
        // that the format changed.
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat c = f.charFormat();
            const bool pog = c.fontWeight() >= QFont::Bold;
            const bool kur = c.fontItalic();
            const char* s = pog ? (kur ? "BI" : "B") : (kur ? "I" : "N");
            // Both values go in with one arg() call, so a "%1" or "%2" inside the report's own
            // text is not replaced a second time.
            w += QStringLiteral("{%1:%2}").arg(QLatin1String(s), f.text());
        }
    }
    return w;
}

// Ticks exactly the given entries by setting the flags directly. Unlike zaznaczWpis it takes no
// group along: tylko({22, 26}) leaves 23 to 25 unticked, and tylko({}) ticks nothing. An entry
// must lie in 0 to LICZBA_WPISOW_WYDRUKU - 1.
QVector<bool> tylko(std::initializer_list<int> wpisy) {
    QVector<bool> z(LICZBA_WPISOW_WYDRUKU, false);
    for (int w : wpisy) z[w] = true;
    return z;
}

// A small source: lists given by kind, every other kind an empty list of two columns.
ZrodloRaportu zrodlo(const QHash<int, Wykaz>& wykazy = {}) {
    ZrodloRaportu z;
    // The lambda keeps its own copy of the hash, because the source is used after the caller's
    // temporary is gone. The fallback list has a header row and one row of empty strings, which
    // the report counts as 0 entries; the "* " before a column name is not printed.
    z.wykaz = [wykazy](int rodzaj) { return wykazy.value(rodzaj, Wykaz{{"* Kolumna A", "Kolumna B"}, {"", ""}}); };
    return z;
}

// Plain text only, for tests that check wording and paragraph breaks. Tests that also check bold
// and italic build the control themselves and pass its document to zeStylami. The control dies on
// return, so the text is handed back as a string of its own.
QString raport(const QVector<bool>& z, const ZrodloRaportu& zr, int rok = 2008) {
    TRichEditPR3 k;
    BudujRaport(k, z, zr, rok, QStringLiteral("Arial"));
    return k.dokument()->toPlainText();
}

}  // namespace

// QtTest runs a slot that has a "_data" partner once for each row defined there, and the other
// slots once. The tests share no state: each one builds its own source, selection and control.
class TestRaport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wpisyListy();
    void grupy_data();
    void grupy();
    void widocznyZakres_data();
    void widocznyZakres();
    void tylkoPublikacje();
    void systemyJakosciBezNaglowkaSekcji20();
    void laboratoriaZNaglowkiem();
    void wyborPozycji_data();
    void wyborPozycji();
    void sekcja1ZPodtytulami();
    void tabelaSekcji3();
    void siatkaSekcji_data();
    void siatkaSekcji();
    void notatka();
    void grupa15JednaPrzerwa();
    void pustyRaport();
    void rozmiarICzcionka();
    void ukladStrony();
    void postep();
};

// Pins the list of entries and the positions that the other tests rely on: tylko({5}) stands for
// section 2 because entry 5 is that section's text. Inserting or moving an entry shifts the
// numbers used throughout these tests.
void TestRaport::wpisyListy() {
    const QStringList t = tekstyWpisowWydruku();
    QCOMPARE(t.size(), 38);
    QCOMPARE(t[0], QStringLiteral("1. Informacje o jednostce naukowej"));
    // The trailing space belongs to the entry's text. It comes back in the printed heading, which
    // siatkaSekcji compares with the space included.
    QCOMPARE(t[5], QStringLiteral("2. Informacje o kierowniku jednostki naukowej "));
    QCOMPARE(t[19], QStringLiteral("12. Udział w sieciach naukowych lub konsorcjach naukowo-przemysłoych"));
    QCOMPARE(t[33], QStringLiteral("  - wdrożone systemy jakości"));
    QCOMPARE(t[34], QStringLiteral("21. Aparatura naukowo-badawcza zakupiona w roku, którego dotyczy velmira i wartość "
                                   "jednostkowa zakupu (brutto), jeżeli wynosi powyżej 500.000 zł "));
    QCOMPARE(t[37], QStringLiteral("Inne ważne informacje"));
}

// Entries 0, 11, 22 and 31 head a group, so ticking one of them takes its sub-entries along.
// Ticking a sub-entry such as 13 changes neither its head, 11, nor its neighbours.
void TestRaport::grupy_data() {
    QTest::addColumn<int>("wpis");
    QTest::addColumn<QList<int>>("zaznaczone");
    QTest::newRow("sekcja 1") << 0 << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("sekcja 8") << 11 << QList<int>{11, 12, 13, 14, 15};
    QTest::newRow("sekcja 15") << 22 << QList<int>{22, 23, 24, 25, 26};
    QTest::newRow("sekcja 20") << 31 << QList<int>{31, 32, 33};
    QTest::newRow("pozycja podrzędna") << 13 << QList<int>{13};
    QTest::newRow("zwykła pozycja") << 5 << QList<int>{5};
}

void TestRaport::grupy() {
    QFETCH(int, wpis);
    QFETCH(QList<int>, zaznaczone);
    QVector<bool> z(LICZBA_WPISOW_WYDRUKU, false);
    zaznaczWpis(z, wpis, true);
    QList<int> w;
    for (int i = 0; i < z.size(); ++i)
        if (z[i]) w << i;
    QCOMPARE(w, zaznaczone);
    // Unticking the entry gives the same entries the same state again.
    zaznaczWpis(z, wpis, false);
    QCOMPARE(z.count(true), 0);
}

// Maps the section and sub-page open on screen, both counted from 0, to an entry of the list.
// Where a section has sub-pages the result is the sub-entry and not the group's head: section
// index 7, sub-page 3 gives 12 + 3 = 15, while the head of that group is 11.
void TestRaport::widocznyZakres_data() {
    QTest::addColumn<int>("sekcja");
    QTest::addColumn<int>("podstrona");
    QTest::addColumn<int>("wpis");
    // The first sub-page of section 1 has no entry of its own, hence -1. The other sub-pages of
    // that section then match entries 1 to 4 by number.
    QTest::newRow("1 rok sprawozdawczy") << 0 << 0 << -1;
    QTest::newRow("1 dane podstawowe") << 0 << 1 << 1;
    QTest::newRow("1 PKD") << 0 << 4 << 4;
    QTest::newRow("2") << 1 << 0 << 5;
    QTest::newRow("7") << 6 << 0 << 10;
    QTest::newRow("8 publikacje") << 7 << 0 << 12;
    QTest::newRow("8 cytowania") << 7 << 3 << 15;
    QTest::newRow("9") << 8 << 0 << 16;
    QTest::newRow("14") << 13 << 0 << 21;
    QTest::newRow("15 patenty") << 14 << 0 << 23;
    QTest::newRow("15 dokonania") << 14 << 3 << 26;
    QTest::newRow("16") << 15 << 0 << 27;
    QTest::newRow("19") << 18 << 0 << 30;
    QTest::newRow("20 laboratoria") << 19 << 0 << 32;
    QTest::newRow("20 systemy jakości") << 19 << 1 << 33;
    QTest::newRow("21") << 20 << 0 << 34;
    QTest::newRow("inne") << 23 << 0 << 37;
}

void TestRaport::widocznyZakres() {
    QFETCH(int, sekcja);
    QFETCH(int, podstrona);
    QFETCH(int, wpis);
    QCOMPARE(wpisWidocznegoZakresu(sekcja, podstrona), wpis);
}

// Ticking sub-entry 12 without its head 11 still prints the heading of section 8, in bold and
// followed by an empty paragraph. The lists of the entry then follow in order, 8.1.a to 8.1.d.
void TestRaport::tylkoPublikacje() {
    // Just list kind 3 has rows here. The other kinds fall back to the empty list of zrodlo(), so
    // filled and empty lists show up side by side in one report.
    ZrodloRaportu z = zrodlo({{3,
                               {{"* Czasopismo", "Tytuł", "L.punktów"},
                                {"Acta Physica", "O falach", "12,50"},
                                {"Chemia Stosowana", "O solach", "0,00"}}}});
    z.dane.pola.insert(QStringLiteral("me8"), QStringLiteral("2"));
    TRichEditPR3 k;
    BudujRaport(k, tylko({12}), z, 2008, QStringLiteral("Arial"));
    // What an empty list leaves in the report: a count of 0 and the line with the column names,
    // without any " - " row. Sub-headings 8.1.b to 8.1.d are each followed by this block.
    const QString pusty = QStringLiteral("{I:Liczba: }{N:0}\n{I:Wykaz: / Kolumna A; Kolumna B /}\n");
    QCOMPARE(zeStylami(*k.dokument()),
             QStringLiteral("{B:8. Dane o publikacjach naukowych i monografiach}\n\n"
                            "{BI:8.1.a Publikacje w czasopismach wyróżnionych przez Journal Citation Reports: }\n"
                            "{I:Liczba: }{N:2}\n"
                            "{I:Wykaz: / Czasopismo; Tytuł; L.punktów /}\n"
                            "{I: - }{N:Acta Physica; O falach; 12,50}\n"
                            "{I: - }{N:Chemia Stosowana; O solach; 0,00}\n"
                            "{BI:8.1.b Publikacje w czasopismach recenzowanych o zasięgu międzynarodowym, innych niż "
                            "wyróżnione przez Journal Citation Reports, w dziedzinach, dla których narzędziem opisu "
                            "jest język angielski lub podstawowy dla danej dyscypliny: }\n") +
                 pusty +
                 QStringLiteral("{BI:8.1.c Publikacje w recenzowanych czasopismach zagranicznych innych niż "
                                "wyróżnione przez Journal Citation Reports: }\n") +
                 pusty +
                 QStringLiteral("{BI:8.1.d Publikacje w recenzowanych czasopismach polskich o zasięgu co najmniej "
                                "krajowym: }\n") +
                 pusty + QStringLiteral("{I:Liczba publikacji ogółem: }{N:2}\n\n"));
    QVERIFY(!k.dokument()->toPlainText().contains(QStringLiteral("1. Informacje o jednostce naukowej")));
}

// Entry 33 alone prints its own bold italic title and no heading of section 20. Entry 32, tested
// next, is the one that brings that heading.
void TestRaport::systemyJakosciBezNaglowkaSekcji20() {
    ZrodloRaportu z = zrodlo();
    z.dane.pola.insert(QStringLiteral("me221"), QStringLiteral("3"));
    // A CR LF pair in a stored text becomes one paragraph break, so the two standards come out as
    // two separate normal runs with no stray character between them.
    z.dane.pola.insert(QStringLiteral("m222"), QStringLiteral("ISO 9001\r\nISO 14001"));
    TRichEditPR3 k;
    BudujRaport(k, tylko({33}), z, 2008, QStringLiteral("Arial"));
    QCOMPARE(zeStylami(*k.dokument()),
             QStringLiteral("{BI:Wdrożone systemy jakości}\n"
                            "{I:Liczba wdrożonych systemów jakości: }{N:3}\n"
                            "{I:Opis wdrożonych międzynarodowych systemów jakości, przyjętych w Unii Europejskiej: }\n"
                            "{N:ISO 9001}\n{N:ISO 14001}\n\n\n"));
}

void TestRaport::laboratoriaZNaglowkiem() {
    ZrodloRaportu z = zrodlo();
    // This list is read from the grids in the section data, not through the wykaz callback. It
    // prints as a line of column names and " - " rows, without the "Liczba:" and "Wykaz:" labels
    // that callback lists get.
    z.dane.siatki.insert(QStringLiteral("StringGridPR5"),
                         {{"* Nazwa laboratorium", "Profil działalności"}, {"Lab. Optyki", "pomiary"}});
    QCOMPARE(raport(tylko({32}), z),
             QStringLiteral("20. Laboratoria badawcze posiadające akredytację polskiego centrum akredytacji\n"
                            "/ Nazwa laboratorium; Profil działalności /\n"
                            " - Lab. Optyki; pomiary\n\n"));
}

// A prompt such as "- wybierz -" can be stored as the value of a choice field. It counts as
// nothing chosen, so the label is printed with an empty value, just as for an empty string.
void TestRaport::wyborPozycji_data() {
    QTest::addColumn<QString>("pole");
    QTest::addColumn<QString>("wartosc");
    QTest::addColumn<QString>("wiersz");
    QTest::newRow("rodzaj - wybierz -") << "c005"
                                        << "- wybierz -"
                                        << "Rodzaj jednostki: \n";
    QTest::newRow("rodzaj nic") << "c005"
                                << ""
                                << "Rodzaj jednostki: \n";
    QTest::newRow("rodzaj wybrany") << "c005"
                                    << "jednostka badawczo-rozwojowa"
                                    << "Rodzaj jednostki: jednostka badawczo-rozwojowa\n";
    // The prompt of this field is stored with a trailing space, and in that form too it must be
    // recognised as no choice.
    QTest::newRow("kategoria - wybierz kategorię -") << "c006"
                                                     << "- wybierz kategorię - "
                                                     << "Kategoria jednostki: \n";
    QTest::newRow("kategoria M") << "c006"
                                 << "M"
                                 << "Kategoria jednostki: M\n";
}

void TestRaport::wyborPozycji() {
    QFETCH(QString, pole);
    QFETCH(QString, wartosc);
    QFETCH(QString, wiersz);
    ZrodloRaportu z = zrodlo();
    z.dane.pola.insert(pole, wartosc);
    const QString t = raport(tylko({1}), z);
    // The line break in front and the one that ends wiersz make this a match of the whole line.
    // "Rodzaj jednostki: \n" is therefore found just when nothing follows the label. It relies on
    // the heading standing before the line.
    QVERIFY2(t.contains(QLatin1Char('\n') + wiersz), qPrintable(t));
}

// Three sub-entries of section 1 are ticked without the head and without entry 1. The section
// heading appears once, before the first of them, and each sub-entry has its own bold italic
// subtitle.
void TestRaport::sekcja1ZPodtytulami() {
    ZrodloRaportu z = zrodlo();
    z.dane.pola.insert(QStringLiteral("e011"), QStringLiteral("00-950"));
    z.dane.pola.insert(QStringLiteral("e012"), QStringLiteral("Łódź"));
    z.dane.pola.insert(QStringLiteral("c013"), QStringLiteral("łódzkie"));
    // Several choices of one list are printed on a single line, joined with a comma and a space.
    z.dane.wybory.insert(QStringLiteral("lb022"), {"01 - nauki filozoficzne", "02 - nauki historyczne"});
    TRichEditPR3 k;
    BudujRaport(k, tylko({2, 3, 4}), z, 2008, QStringLiteral("Arial"));
    // Address fields that were not set keep their label and print nothing after it, so the lines
    // from "Ulica" to "E-mail" hold an italic run alone. A PKD list without choices leaves an
    // empty paragraph under its subtitle.
    QCOMPARE(zeStylami(*k.dokument()),
             QStringLiteral("{B:1. Informacje o jednostce naukowej}\n\n"
                            "{BI:Dane adresowe:}\n"
                            "{I:Kod pocztowy: }{N:00-950}\n"
                            "{I:Miejscowość: }{N:Łódź}\n"
                            "{I:Województwo: }{N:łódzkie}\n"
                            "{I:Ulica: }\n{I:Numer: }\n{I:Telefon: }\n{I:Fax: }\n{I:E-mail: }\n\n"
                            "{BI:Dyscypliny naukowe:}\n"
                            "{N:01 - nauki filozoficzne, 02 - nauki historyczne}\n\n"
                            "{BI:Polska Klasyfikacja Działalności:}\n"
                            "\n\n"));
}

void TestRaport::tabelaSekcji3() {
    ZrodloRaportu z = zrodlo();
    // me311 to me314 fill the four columns of the first row in that order, and me361 the first
    // column of the "Ogółem" row. Columns without a value stay empty between their separators, as
    // in "Ogółem: 5; ; ; ". Decimal commas are printed as stored.
    z.dane.pola.insert(QStringLiteral("me311"), QStringLiteral("5"));
    z.dane.pola.insert(QStringLiteral("me312"), QStringLiteral("2"));
    z.dane.pola.insert(QStringLiteral("me313"), QStringLiteral("1,50"));
    z.dane.pola.insert(QStringLiteral("me314"), QStringLiteral("1,00"));
    z.dane.pola.insert(QStringLiteral("me361"), QStringLiteral("5"));
    const QString t = raport(tylko({6}), z);
    QVERIFY2(t.startsWith(QStringLiteral(
                 "3. Zatrudnienie w działalności B+R (badania naukowe i prace rozwojowe) \n"
                 "/ ; Liczba N ogółem; Liczba N kobiety; PWCP ogółem; EPC ogółem /\n"
                 "1) Osoby z tytułem naukowym profesora i tytułem profesora w zakresie sztuki: 5; 2; 1,50; 1,00\n"
                 "2) Osoby ze stopniem naukowym doktora habilitowanego i stopniem doktora habilitowanego w zakresie "
                 "sztuki: ; ; ; \n")),
             qPrintable(t));
    QVERIFY2(t.endsWith(QStringLiteral("\nOgółem: 5; ; ; \n\n")), qPrintable(t));
}

// The three rows show when a grid row is printed: one made of empty strings is left out, but a
// single space in one cell is enough to keep it.
void TestRaport::siatkaSekcji_data() {
    QTest::addColumn<Wykaz>("siatka");
    QTest::addColumn<QString>("tekst");
    const QString naglowek = QStringLiteral("2. Informacje o kierowniku jednostki naukowej \n");
    QTest::newRow("pusta") << Wykaz{{"* Nazwisko i imię", "Stanowisko służbowe"}, {"", ""}}
                           << naglowek + "/ Nazwisko i imię; Stanowisko służbowe /\n\n";
    // The kept row reads " - ", then the cell holding one space, then "; " and the empty cell,
    // which gives " -  ; " with two spaces after the dash.
    QTest::newRow("wiersz z samymi odstępami") << Wykaz{{"* Nazwisko i imię", "Stanowisko służbowe"}, {" ", ""}}
                                               << naglowek + "/ Nazwisko i imię; Stanowisko służbowe /\n -  ; \n\n";
    // The "* " mark is removed from whichever column carries it, here the second one.
    QTest::newRow("dwa wiersze") << Wykaz{{"Nazwisko i imię", "* Stanowisko służbowe"},
                                          {"Kowalski Jan", "dyrektor"},
                                          {"Nowak Anna", "zastępca"}}
                                 << naglowek +
                                        "/ Nazwisko i imię; Stanowisko służbowe /\n"
                                        " - Kowalski Jan; dyrektor\n - Nowak Anna; zastępca\n\n";
}

void TestRaport::siatkaSekcji() {
    QFETCH(Wykaz, siatka);
    QFETCH(QString, tekst);
    ZrodloRaportu z = zrodlo();
    z.dane.siatki.insert(QStringLiteral("StringGridPR1"), siatka);
    QCOMPARE(raport(tylko({5}), z), tekst);
}

void TestRaport::notatka() {
    ZrodloRaportu z = zrodlo();
    // The empty line inside the note stays as an empty paragraph. Here the lines end with a bare
    // LF, while the quality systems test uses CR LF; both are split into paragraphs.
    z.dane.pola.insert(QStringLiteral("m231"), QStringLiteral("Pierwsza linia\n\nTrzecia linia\n"));
    TRichEditPR3 k;
    BudujRaport(k, tylko({35}), z, 2008, QStringLiteral("Arial"));
    QCOMPARE(
        zeStylami(*k.dokument()),
        QStringLiteral("{B:22. Informacja o najważniejszym osiągnięciu jednostki w roku, którego dotyczy velmira}\n"
                       "{N:Pierwsza linia}\n\n{N:Trzecia linia}\n\n"));
}

// Ticking the head 22 together with 26 adds nothing but the section heading, which 26 would bring
// anyway. The text of sub-entries 23 to 25 is absent because tylko did not tick them.
void TestRaport::grupa15JednaPrzerwa() {
    ZrodloRaportu z = zrodlo({{46, {{"* Tytuł", "Twórcy"}, {"Pieśń", "Zespół"}}}});
    QCOMPARE(raport(tylko({22, 26}), z), QStringLiteral("15. Patenty i wdrożenia\n\n"
                                                        "Dokonania twórcze wnoszące znaczny wkład w rozwój sztuki: \n"
                                                        "Liczba: 1\nWykaz: / Tytuł; Twórcy /\n - Pieśń; Zespół\n\n"));
    // With two sub-entries the break follows the last one only.
    const QString dwa = raport(tylko({25, 26}), z);
    // The last line of entry 25 is followed by a single break and then the title of entry 26, so
    // there is no empty paragraph between the two.
    QVERIFY2(dwa.contains(QStringLiteral("- o wartości powyżej 1 mln zł: \nDokonania twórcze")), qPrintable(dwa));
    QVERIFY2(dwa.endsWith(QStringLiteral(" - Pieśń; Zespół\n\n")), qPrintable(dwa));
}

void TestRaport::pustyRaport() {
    // "Widoczny zakres danych" on sub-page "Rok sprawozdawczy" ticks nothing.
    QVector<bool> z(LICZBA_WPISOW_WYDRUKU, false);
    // wpisWidocznegoZakresu gives -1 here, and zaznaczWpis must accept it without touching the
    // vector.
    zaznaczWpis(z, wpisWidocznegoZakresu(0, 0), true);
    TRichEditPR3 k;
    BudujRaport(k, z, zrodlo(), 2007, QStringLiteral("Arial"));
    QVERIFY(k.dokument()->isEmpty());
    // Header and footer are set even when no entry is ticked. The "&p" is still a placeholder at
    // this point; tekstStopki puts the page number in when a page is printed.
    QCOMPARE(k.header_text, QStringLiteral("Velmira jednostki za rok 2007"));
    QCOMPARE(k.footer_text, QStringLiteral("strona &p"));
}

void TestRaport::rozmiarICzcionka() {
    ZrodloRaportu z = zrodlo({{3, {{"* Czasopismo"}, {"Acta"}}}});
    TRichEditPR3 k;
    // With every entry ticked the loop below meets the runs of all sections, so a run inserted
    // without the given size or font family would be caught.
    QVector<bool> wszystkie(LICZBA_WPISOW_WYDRUKU, true);
    BudujRaport(k, wszystkie, z, 2008, QStringLiteral("Liberation Serif"));
    int fragmenty = 0;
    for (QTextBlock b = k.dokument()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            QCOMPARE(f.fontPointSize(), 10.0);
            QCOMPARE(f.fontFamilies().toStringList(), QStringList{QStringLiteral("Liberation Serif")});
            ++fragmenty;
        }
    // Keeps the loop from passing merely because the document held few or no runs to check.
    QVERIFY(fragmenty > 100);
    // The whole questionnaire holds every heading, the last one last.
    const QString t = k.dokument()->toPlainText();
    QVERIFY(t.startsWith(QStringLiteral("1. Informacje o jednostce naukowej\n\nDane podstawowe:\n")));
    QVERIFY(t.endsWith(QStringLiteral("Inne ważne informacje\n\n")));
}

// The page layout does not depend on the selection, so an empty one is enough. Heights and margins
// are in millimetres, and the line values are a percentage of the width between the margins.
void TestRaport::ukladStrony() {
    TRichEditPR3 k;
    BudujRaport(k, tylko({}), zrodlo(), 2008, QStringLiteral("Arial"));
    QCOMPARE(k.header_text, QStringLiteral("Velmira jednostki za rok 2008"));
    QCOMPARE(k.header_height, 15);
    QCOMPARE(k.header_line, 100);
    QCOMPARE(k.header_Font.family(), QStringLiteral("Times New Roman"));
    QCOMPARE(k.header_Font.pointSize(), 9);
    QVERIFY(k.header_Font.bold());
    QCOMPARE(k.header_align, mal_center);
    QCOMPARE(k.footer_height, 15);
    QCOMPARE(k.footer_line, 70);
    QCOMPARE(k.footer_Font.family(), QStringLiteral("Times New Roman"));
    QCOMPARE(k.footer_Font.pointSize(), 8);
    QVERIFY(!k.footer_Font.bold());
    QCOMPARE(k.footer_align, mal_center);
    QCOMPARE(k.Margin_left, 20);
    QCOMPARE(k.Margin_right, 20);
    QCOMPARE(k.Margin_top, 20);
    QCOMPARE(k.Margin_bottom, 20);
}

void TestRaport::postep() {
    QStringList kroki;
    int maksimum = -1;
    bool koniec = false;
    // The callbacks write into the locals by reference. BudujRaport calls them before it returns,
    // so the results can be compared right after the call.
    PostepRaportu p;
    p.start = [&](int m) { maksimum = m; };
    p.krok = [&](const QString& t) { kroki << t; };
    p.koniec = [&] { koniec = true; };
    TRichEditPR3 k;
    BudujRaport(k, tylko({13, 37}), zrodlo(), 2008, QStringLiteral("Arial"), p);
    // The maximum is the number of ticked entries, 2, but three steps are reported: entry 13 also
    // brings the heading of section 8. A progress display must cope with more steps than the
    // maximum.
    QCOMPARE(maksimum, 2);
    QCOMPARE(kroki, (QStringList{"8. Dane o publikacjach naukowych i monografiach", "  - wykazy monografii",
                                 "Inne ważne informacje"}));
    QVERIFY(koniec);
}

// The test class is defined in this .cpp, so the moc output has to be included below it; without
// that the class has no meta-object and the program does not link.
QTEST_MAIN(TestRaport)
#include "test_raport.moc"
