// velmira-cli export --json on a survey database holding known values.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>
#include <optional>

#include "store/baza.h"
#include "store/zapis_sekcji.h"
#include "cli.h"
#include "testhome.h"
#include "wykazy_probne.h"

using namespace velmira;

// The tests follow one path: make a home, write known values into its survey database, close it,
// run the export and compare the JSON. Each works on its own home, so their order does not matter;
// the rows of wykazy() alone share one export, kept in m_wykazy.
class TestEksportSekcji : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void znaneWartosci();
    void pustaBaza();
    void bledy();
    void liczbyPochodne();
    void wykazy_data();
    void wykazy();
    void postacJakDokumentu();
    void komorkiZapisaneWBazie();

private:
    // "lists" of the export of a survey database holding zapiszProbneWykazy, made once.
    QJsonObject wykazyProbne();
    // Empty until an export succeeds. A failure is not stored, so the next data row tries again.
    // It lasts from row to row because QtTest runs them on the same object.
    std::optional<QJsonObject> m_wykazy;
};

// Takes values through ZapiszSekcje and back out through the export, to pin what is trimmed,
// formatted, sorted or filled in on the way.
void TestEksportSekcji::znaneWartosci()
{
    test::TestHome home;
    QVERIFY(home.ok());
    {
        // The block ends the life of the connection and of the query before the export opens the
        // same file.
        Baza baza;
        QVERIFY(baza.otworzAnkiete(home.sciezkaBazy()));
        KontekstAplikacji k;
        DaneSekcji d;
        d.pola["c000"] = "2008";
        d.pola["e001"] = "  Instytut Łączności  ";
        d.pola["c005"] = "jednostka badawczo-rozwojowa";
        // The prompt of the choice list, not an answer; below it is expected to come out as an
        // empty text.
        d.pola["c006"] = "- wybierz kategorię - ";
        d.pola["e012"] = "Kraków";
        d.pola["c013"] = "małopolskie";
        // Parts of the section 3 totals. No total is set here, so the values of me361 to me364
        // expected below have to be worked out by the program.
        d.pola["me311"] = "3";
        d.pola["me321"] = "4";
        d.pola["me313"] = "1,5";
        d.pola["me314"] = "2";
        d.pola["me312"] = "1";
        d.pola["me51"] = "12,5";
        d.pola["m231"] = "  Najważniejsze  ";
        // Given in descending order on purpose of the check below, which expects 05 before 28.
        d.wybory["lb022"] = QStringList{"28 - informatyka", "05 - psychologia"};
        d.siatki["StringGridPR1"] = {{"Nazwisko i imię", "Stanowisko służbowe", "Telefon służbowy", "E-mail"},
                                     {"Żółw Jan", " dyrektor ", "", "jan@x.pl"},
                                     {"Adamska Ewa", "", "", ""}};
        // One object holds the data of several sections, and each id is saved in a separate call.
        // A field set above whose section is not on this list would not reach the database.
        for (int id : {100, 101, 102, 103, 3, 5, 23, 2}) QVERIFY2(ZapiszSekcje(baza, id, d, k).zapisano, qPrintable(QString::number(id)));
        QSqlQuery q(baza.ankieta());
        // Written by SQL, past ZapiszSekcje, so the blanks really are in the column and it is the
        // reading side that has to trim them.
        QVERIFY(q.exec("update dane_podstawowe set Email='  biuro@il.pl '"));
    }
    const test::WynikCli w = test::uruchomCli({"--home", home.katalog(), "export", "--json"});
    QCOMPARE(w.kod, 0);
    QJsonParseError blad;
    const QJsonDocument doc = QJsonDocument::fromJson(w.out, &blad);
    QCOMPARE(blad.error, QJsonParseError::NoError);
    const QJsonObject o = doc.object();
    QCOMPARE(o.value("rok_sprawozdania").toInt(), 2008);
    const QJsonObject f = o.value("fields").toObject();
    QCOMPARE(f.value("c000").toString(), QStringLiteral("2008"));
    QCOMPARE(f.value("e001").toString(), QStringLiteral("  Instytut Łączności  "));  // wide: not trimmed
    QCOMPARE(f.value("e018").toString(), QStringLiteral("biuro@il.pl"));             // narrow: trimmed
    QCOMPARE(f.value("c005").toString(), QStringLiteral("jednostka badawczo-rozwojowa"));
    QCOMPARE(f.value("c006").toString(), QString());
    QCOMPARE(f.value("c013").toString(), QStringLiteral("małopolskie"));
    // Amounts come out with a decimal comma and two places: 12,5 becomes 12,50.
    QCOMPARE(f.value("me51").toString(), QStringLiteral("12,50"));
    // From here three fields that were not set: an amount reads 0,00, a count reads 0, and me86_1
    // stays an empty text.
    QCOMPARE(f.value("me52").toString(), QStringLiteral("0,00"));
    QCOMPARE(f.value("me41").toString(), QStringLiteral("0"));
    QCOMPARE(f.value("me86_1").toString(), QString());
    QCOMPARE(f.value("me331").toString(), QStringLiteral("0"));
    // me311 + me321 + me331 = 3 + 4 + 0 = 7. The other three totals have one non-zero part each:
    // 1, then 1,5 shown as 1,50, then 2 shown as 2,00.
    QCOMPARE(f.value("me361").toString(), QStringLiteral("7"));
    QCOMPARE(f.value("me362").toString(), QStringLiteral("1"));
    QCOMPARE(f.value("me363").toString(), QStringLiteral("1,50"));
    QCOMPARE(f.value("me364").toString(), QStringLiteral("2,00"));
    QCOMPARE(f.value("m231").toString(), QStringLiteral("Najważniejsze"));
    // A field is exported even though nothing was entered in it.
    QVERIFY(f.contains("e245"));
    // Pickers and grids have objects of their own and are not repeated among the fields.
    QVERIFY(!f.contains("lb022"));
    QVERIFY(!f.contains("StringGridPR1"));
    const QJsonObject p = o.value("pickers").toObject();
    QCOMPARE(p.value("lb022").toArray().toVariantList(),
             (QVariantList{"05 - psychologia", "28 - informatyka"}));
    QCOMPARE(p.value("lb032").toArray().size(), 0);
    QCOMPARE(p.value("pkd_rok").toInt(), 2004);
    const QJsonObject g = o.value("grids").toObject();
    // The five section grids are present although just one of them was filled.
    QCOMPARE(g.size(), 5);
    const QJsonArray pr1 = g.value("StringGridPR1").toArray();
    QCOMPARE(pr1.size(), 3);
    // The heading was saved without the asterisk and comes back with it, so row 0 is the program's
    // own heading and not the stored row.
    QCOMPARE(pr1.at(0).toArray().toVariantList(),
             (QVariantList{"* Nazwisko i imię", "Stanowisko służbowe", "Telefon służbowy", "E-mail"}));
    // Saved second, exported first: rows come out in name order. In the other row the blanks
    // around "dyrektor" are gone.
    QCOMPARE(pr1.at(1).toArray().toVariantList(), (QVariantList{"Adamska Ewa", "", "", ""}));
    QCOMPARE(pr1.at(2).toArray().toVariantList(), (QVariantList{"Żółw Jan", "dyrektor", "", "jan@x.pl"}));
    const QJsonArray pr6 = g.value("StringGridPR6").toArray();
    // An empty grid still has two rows, the headings and one blank row.
    QCOMPARE(pr6.size(), 2);
    QCOMPARE(pr6.at(0).toArray().size(), 11);
    // The blank at the end belongs to the heading and must survive the export.
    QCOMPARE(pr6.at(0).toArray().at(2).toString(), QStringLiteral("Rok produkcji "));
}

// Nothing is written to the new home, so these are the defaults: report year 2007, zero counts and
// amounts, empty texts.
void TestEksportSekcji::pustaBaza()
{
    test::TestHome home;
    QVERIFY(home.ok());
    const test::WynikCli w = test::uruchomCli({"--home", home.katalog(), "export", "--json"});
    QCOMPARE(w.kod, 0);
    const QJsonObject o = QJsonDocument::fromJson(w.out).object();
    QCOMPARE(o.value("rok_sprawozdania").toInt(), 2007);
    const QJsonObject f = o.value("fields").toObject();
    QCOMPARE(f.value("c000").toString(), QStringLiteral("2007"));
    QCOMPARE(f.value("me1801").toString(), QStringLiteral("0,00"));
    QCOMPARE(f.value("me221").toString(), QStringLiteral("0"));
    QCOMPARE(f.value("e001").toString(), QString());
    // With "brak" as the default, a field that is missing or is not a text shows up in the failure
    // message and is not mistaken for an empty one.
    for (const char* n : {"me8", "me1501", "me1519_1", "me1519_2", "me1519_3"})
        QCOMPARE(f.value(QLatin1String(n)).toString(QStringLiteral("brak")), QStringLiteral("0"));
    // Row 1 is the blank row that an empty grid is exported with.
    QCOMPARE(o.value("grids").toObject().value("StringGridPR3").toArray().at(1).toArray().toVariantList(),
             (QVariantList{"", "", "", ""}));
}

// Wrong usage gives exit code 2, a database that cannot be read gives 1.
void TestEksportSekcji::bledy()
{
    test::TestHome home;
    QVERIFY(home.ok());
    QCOMPARE(test::uruchomCli({"--home", home.katalog(), "export"}).kod, 2);
    QCOMPARE(test::uruchomCli({"--home", home.katalog(), "export", "--xml"}).kod, 2);
    // TestHome has already created the database, so it is removed to get the case of a missing
    // file.
    QVERIFY(QFile::remove(home.sciezkaBazy()));
    const test::WynikCli w = test::uruchomCli({"--home", home.katalog(), "export", "--json"});
    QCOMPARE(w.kod, 1);
    // The export is written while it is read, so a missing database has to be noticed before the
    // first byte goes out; otherwise the reader would get half a document.
    QVERIFY(w.out.isEmpty());
    QVERIFY(QString::fromUtf8(w.err).contains("velmira.mdb"));
}

// The read-only counts the main window shows beside the list buttons of sections 8 and 14
// and under the licence list of section 15.
void TestEksportSekcji::liczbyPochodne()
{
    test::TestHome home;
    QVERIFY(home.ok());
    {
        Baza baza;
        QVERIFY(baza.otworzAnkiete(home.sciezkaBazy()));
        QVERIFY(test::zapiszProbneWykazy(baza));  // kind 3: two publications; kind 22: one paper
        // Row 0 of each list is its headings. The rows give just the leading columns; a
        // publication has six, as wykazy_data shows.
        const QVector<QPair<int, Wykaz>> wykazy{
            {4,
             {{"Czasopismo", "Tytuł", "Autor (Autorzy)"},
              {"Optica", "A", "Lis K."},
              {"Optica", "B", "Lis K."},
              {"Optica", "C", "Lis K."}}},
            {5,
             {{"Czasopismo", "Tytuł", "Autor (Autorzy)"},
              {"Nature", "A", "Lis K."},
              {"Nature", "B", "Lis K."},
              {"Nature", "C", "Lis K."},
              {"Nature", "D", "Lis K."}}},
            {6, {{"Czasopismo", "Tytuł", "Autor (Autorzy)"}, {"Przegląd Polski", "O miedzi", "Lis K."}}},
            {25, {{"numer projektu", "tytuł projektu"}, {"N N202 1", "Lasery"}, {"N N202 2", "Światłowody"}}},
            {26, {{"numer projektu", "tytuł projektu"}, {"R 01 1", "Spawarka"}}},
            // Fees just below, at both ends of and just above 500 000 .. 1 000 000.
            {45,
             {{"nazwa/opis", "data sprzedaży", "licencjonobiorca", "wysokość opłaty"},
              {"Licencja A", "", "Firma A", "499999,99"},
              {"Licencja B", "", "Firma B", "500000"},
              {"Licencja C", "", "Firma C", "1000000"},
              {"Licencja D", "", "Firma D", "1000000,01"}}},
        };
        for (const auto& [rodzaj, wykaz] : wykazy)
            QVERIFY2(ZapiszWykaz(baza, rodzaj, wykaz).ok, qPrintable(QString::number(rodzaj)));
    }
    const test::WynikCli w = test::uruchomCli({"--home", home.katalog(), "export", "--json"});
    QCOMPARE(w.kod, 0);
    const QJsonObject f = QJsonDocument::fromJson(w.out).object().value("fields").toObject();
    // 2 + 3 + 4 + 1 publications: leaving any list out gives another sum.
    QCOMPARE(f.value("me8").toString(), QStringLiteral("10"));
    // Two projects of kind 25 and one of kind 26.
    QCOMPARE(f.value("me1501").toString(), QStringLiteral("3"));
    // The three licence ranges: 499999,99 alone is below; 500000 and 1000000 both belong to the
    // middle one, which includes its ends; 1000000,01 alone is above.
    QCOMPARE(f.value("me1519_1").toString(), QStringLiteral("1"));
    QCOMPARE(f.value("me1519_2").toString(), QStringLiteral("2"));
    QCOMPARE(f.value("me1519_3").toString(), QStringLiteral("1"));
}

// The export is written as it is read; its bytes are those of the indented JSON document of
// its content: parsed and written again whole, nothing changes. The texts need escapes,
// several UTF-8 lengths and a character outside the basic plane.
void TestEksportSekcji::postacJakDokumentu()
{
    // The space after \x7f ends the escape; a hexadecimal digit directly behind it would be read
    // as part of the number. The letters take two bytes in UTF-8, the euro sign three and the
    // emoji four.
    const QString trudny = QString::fromUtf8("cudzysłów \" ukośnik \\ / tab\t nowa\nlinia \r \x01\x1f\x7f é ł € 😀");
    test::TestHome home;
    QVERIFY(home.ok());
    {
        Baza baza;
        QVERIFY(baza.otworzAnkiete(home.sciezkaBazy()));
        QVERIFY(test::zapiszProbneWykazy(baza));
        // The hard text goes in as a list item, and below also as a grid cell and as a field, so
        // the three parts of the export that carry texts each have to escape it.
        QVERIFY(ZapiszWykaz(baza, 23, {{"nazwa konferencji"}, {trudny}, {"druga"}}).ok);
        // A section grid of several rows, one of them the hard text, stored out of name order.
        KontekstAplikacji k;
        DaneSekcji d;
        d.siatki["StringGridPR1"] = {{"Nazwisko i imię", "Stanowisko służbowe", "Telefon służbowy", "E-mail"},
                                     {"Żak Ewa", "dyrektor", "", ""},
                                     {trudny, "", "1", ""},
                                     {"adamska Ewa", "", "", "a@x.pl"}};
        QVERIFY(ZapiszSekcje(baza, 2, d, k).zapisano);
        QSqlQuery q(baza.ankieta());
        // The value is bound, so its quotes and backslashes need no escaping in the SQL.
        q.prepare("update dane_podstawowe set nazwa=?");
        q.addBindValue(trudny);
        QVERIFY(q.exec());
    }
    const test::WynikCli w = test::uruchomCli({"--home", home.katalog(), "export", "--json"});
    QCOMPARE(w.kod, 0);
    QJsonParseError blad;
    const QJsonDocument doc = QJsonDocument::fromJson(w.out, &blad);
    QCOMPARE(blad.error, QJsonParseError::NoError);
    const QJsonObject wykaz = doc.object().value("lists").toObject().value("23").toObject();
    // "rows" starts with the first item, since the headings of a list are not part of it; hence
    // index 0 here but 1 in the grid below.
    QCOMPARE(wykaz.value("rows").toArray().at(0).toArray().at(0).toString(), trudny);
    QCOMPARE(wykaz.value("count").toInt(), 2);
    QCOMPARE(doc.object().value("fields").toObject().value("e001").toString(), trudny);
    // The grid in name order (Polish, letter case ignored): "adamska", "cudzysłów...", "Żak".
    const QJsonArray siatka = doc.object().value("grids").toObject().value("StringGridPR1").toArray();
    QCOMPARE(siatka.size(), 4);
    QCOMPARE(siatka.at(1).toArray().at(0).toString(), QStringLiteral("adamska Ewa"));
    QCOMPARE(siatka.at(2).toArray().at(0).toString(), trudny);
    QCOMPARE(siatka.at(3).toArray().at(0).toString(), QStringLiteral("Żak Ewa"));
    // Compares bytes, not content. QJsonObject keeps its keys sorted, so the export has to write
    // keys in that order too, list numbers as texts ("10" before "2"), with the same indent and
    // line ends. A repeated key would also show, because parsing keeps one of them.
    QCOMPARE(w.out, doc.toJson(QJsonDocument::Indented));
}

// List cells as the database holds them, not as the list window saves them: texts that are
// not valid UTF-8, characters the database driver converts its own way, numbers and nulls in
// a text column, a narrow column with blanks around, a blank first row. Each cell is exported
// as the list window shows it, escaped as the indented JSON document escapes it.
void TestEksportSekcji::komorkiZapisaneWBazie()
{
    // One stored cell and the text the export should give for it. wartoscSql is an SQL expression
    // pasted into the statement, not a bound value, so it can build bytes that no QString could
    // carry.
    struct Przypadek {
        const char* opis;
        const char* wartoscSql;  // the stored `nazwa` of a kind 23 row
        QString oczekiwany;
    };
    // The order matters: row i of the export is compared with entry i. The bytes EF BF BD are
    // U+FFFD, the replacement character; the literal is split before "B" because B is a
    // hexadecimal digit and would be drawn into the escape. A sequence cut off at the end is
    // different: E2 82 is expected as U+0082. U+FEFF is dropped at the start of a text and kept
    // inside it. The text with a zero byte needs its length of 3, or it would end after "A".
    const Przypadek przypadki[] = {
        {"tekst z cudzysłowem i znakami spoza BMP", "'zażółć \"gęślą\" \\ 😀'",
         QString::fromUtf8("zażółć \"gęślą\" \\ 😀")},
        {"znaki sterujące", "'a' || char(1) || char(9) || char(10) || 'b' || char(127)", QString::fromUtf8("a\x01\t\nb\x7f")},
        {"bajt spoza UTF-8", "CAST(X'41FF42' AS TEXT)", QString::fromUtf8("A\xEF\xBF\xBD" "B")},
        {"U+FFFE", "CAST(X'41EFBFBE42' AS TEXT)", QString::fromUtf8("A\xEF\xBF\xBD" "B")},
        {"zakodowany surogat", "CAST(X'41EDA08042' AS TEXT)", QString::fromUtf8("A\xEF\xBF\xBD" "B")},
        {"zbyt długa postać znaku", "CAST(X'41C08042' AS TEXT)", QString::fromUtf8("A\xEF\xBF\xBD" "B")},
        {"znak ucięty na końcu", "CAST(X'41E282' AS TEXT)", QStringLiteral("A") + QChar(0x82)},
        {"U+FEFF na początku", "CAST(X'EFBBBF78' AS TEXT)", QStringLiteral("x")},
        {"U+FEFF w środku", "CAST(X'41EFBBBF42' AS TEXT)", QStringLiteral("A") + QChar(0xfeff) + QStringLiteral("B")},
        {"bajt zerowy", "CAST(X'410042' AS TEXT)", QString::fromUtf8("A\0B", 3)},
        {"liczba całkowita", "123", QStringLiteral("123")},
        {"liczba rzeczywista", "1.5", QStringLiteral("1.5")},
        {"null", "NULL", QStringLiteral("")},
    };
    test::TestHome home;
    QVERIFY(home.ok());
    {
        Baza baza;
        QVERIFY(baza.otworzAnkiete(home.sciezkaBazy()));
        QSqlQuery q(baza.ankieta());
        // Clears both tables, so the counts below come from the rows inserted here.
        QVERIFY(q.exec("delete from dane_wykaz_konferencji"));
        QVERIFY(q.exec("delete from dane_wykaz_kontraktow"));
        // The column rodzaj numbers the lists within one table: here 2 and 3 are exported as kinds
        // 22 and 23, while in dane_wykaz_kontraktow 3 and 4 are kinds 17 and 18.
        for (const Przypadek& p : przypadki)
            QVERIFY2(q.exec(QStringLiteral("insert into dane_wykaz_konferencji (rodzaj, nazwa) values (3, %1)")
                                .arg(QString::fromUtf8(p.wartoscSql))),
                     p.opis);
        // Kind 22: a blank first row followed by another is kept; kind 17: a blank only row
        // is an empty list (counted on its button all the same).
        QVERIFY(q.exec("insert into dane_wykaz_konferencji (rodzaj, nazwa, tytul_referatu) values (2, '  ', NULL), "
                       "(2, 'Optyka', 'Lasery')"));
        QVERIFY(q.exec("insert into dane_wykaz_kontraktow (rodzaj, nazwa, symbol, numer_ewid) values (3, ' ', '', "
                       "char(9))"));
        // Kind 18: the narrow number trimmed of blanks (an invalid byte among them too), the
        // wide name not.
        QVERIFY(q.exec("insert into dane_wykaz_kontraktow (rodzaj, nazwa, symbol, numer_ewid) values "
                       "(4, ' Kontrakt ', NULL, ' ' || char(9) || 'N-1 ż' || char(13, 10)), "
                       "(4, 'Drugi', 'S', CAST(X'2020FF2009' AS TEXT))"));
    }
    const test::WynikCli w = test::uruchomCli({"--home", home.katalog(), "export", "--json"});
    QCOMPARE(w.kod, 0);
    QJsonParseError blad;
    const QJsonDocument doc = QJsonDocument::fromJson(w.out, &blad);
    QCOMPARE(blad.error, QJsonParseError::NoError);
    const QJsonObject wykazy = doc.object().value("lists").toObject();

    const QJsonObject konferencje = wykazy.value("23").toObject();
    // One row for each entry of przypadki, the NULL one included: an empty cell does not remove
    // its row.
    QCOMPARE(konferencje.value("count").toInt(), 13);
    const QJsonArray wiersze = konferencje.value("rows").toArray();
    QCOMPARE(wiersze.size(), 13);
    for (qsizetype i = 0; i < wiersze.size(); ++i)
        QVERIFY2(wiersze.at(i).toArray() == QJsonArray{przypadki[i].oczekiwany}, przypadki[i].opis);

    const QJsonObject referaty = wykazy.value("22").toObject();
    QCOMPARE(referaty.value("count").toInt(), 2);
    // The two blanks stay as they are in the name, and the NULL title reads as an empty text.
    QCOMPARE(referaty.value("rows").toArray(), (QJsonArray{QJsonArray{"  ", ""}, QJsonArray{"Optyka", "Lasery"}}));
    const QJsonObject pusty = wykazy.value("17").toObject();
    // count is taken from the stored rows, so it is 1 although "rows" is empty.
    QCOMPARE(pusty.value("count").toInt(), 1);
    QCOMPARE(pusty.value("rows").toArray(), QJsonArray{});
    const QJsonObject kontrakty = wykazy.value("18").toObject();
    QCOMPARE(kontrakty.value("count").toInt(), 2);
    // In the first row a space and a tab before the number and CR LF after it are cut off, leaving
    // "N-1 ż". In the second, the bytes 20 20 FF 20 09 lose their blanks at both ends and FF
    // becomes U+FFFD.
    QCOMPARE(kontrakty.value("rows").toArray(),
             (QJsonArray{QJsonArray{" Kontrakt ", "", QString::fromUtf8("N-1 ż")},
                         QJsonArray{"Drugi", "S", QString::fromUtf8("\xEF\xBF\xBD")}}));
    // Every escape as the document writes it.
    QCOMPARE(w.out, doc.toJson(QJsonDocument::Indented));
}

// Returns an empty object when a step fails, and the caller checks for that: QVERIFY cannot be
// used here, since it leaves the function with a plain return and this one has a result.
QJsonObject TestEksportSekcji::wykazyProbne()
{
    if (m_wykazy) return *m_wykazy;
    test::TestHome home;
    if (!home.ok()) return {};
    {
        Baza baza;
        // The order counts: the lists are written only if the database has been opened.
        if (!baza.otworzAnkiete(home.sciezkaBazy()) || !test::zapiszProbneWykazy(baza)) return {};
    }
    const test::WynikCli w = test::uruchomCli({"--home", home.katalog(), "export", "--json"});
    if (w.kod != 0) return {};
    m_wykazy = QJsonDocument::fromJson(w.out).object().value("lists").toObject();
    return *m_wykazy;
}

void TestEksportSekcji::wykazy_data()
{
    QTest::addColumn<QString>("rodzaj");
    QTest::addColumn<QString>("podpis");
    // The expected "count", which need not equal the number of rows: kind 1 has two rows and
    // counts 4 disciplines.
    QTest::addColumn<int>("liczba");
    QTest::addColumn<QVariantList>("kolumny");
    QTest::addColumn<QVariantList>("wiersze");
    const QVariantList publikacje{"Czasopismo", "Tytuł", "Autor (Autorzy)", "Rok, nr, str.", "Czasopismo z listy Delvas.",
                                  "L.punktów"};
    const QVariantList uprawnienia{"nazwa stopnia", "w zakresie"};
    const QString doktor = "Wykaz posiadanych uprawnień do nadawania stopnia naukowego doktora";
    // The blank row between the publications is not stored; points read back with two places.
    QTest::newRow("publikacje JCR") << "3" << "8.1.a Publikacje w czasopismach wyróżnionych przez Journal Citation Reports"
                                    << 2 << publikacje
                                    << QVariantList{QVariantList{"Acta Physica", "O falach", "Nowak J.", "2008, 12, 1-10", "", "12,50"},
                                                    QVariantList{"Chemia Stosowana", "O solach", "Żak A.", "2008, 3, 5-9", "", "0,00"}};
    // A list without items is still exported with its caption and columns; just "rows" is empty.
    QTest::newRow("pusta grupa publikacji")
        << "4"
        << "8.1.b Publikacje w czasopismach recenzowanych o zasięgu międzynarodowym, innych niż wyróżnione przez "
           "Journal Citation Reports, w dziedzinach, dla których narzędziem opisu jest język angielski lub podstawowy "
           "dla danej dyscypliny"
        << 0 << publikacje << QVariantList{};
    // Kinds 1 and 2 count the disciplines: three ";" and one scope without any.
    QTest::newRow("uprawnienia doktorskie") << "1" << doktor << 4 << uprawnienia
                                            << QVariantList{QVariantList{"doktor", "fizyki; chemii; biologii;"},
                                                            QVariantList{"doktor", "astronomii"}};
    QTest::newRow("uprawnienia habilitacyjne puste") << "2" << doktor << 0 << uprawnienia << QVariantList{};
    QTest::newRow("referaty") << "22"
                              << "2) Liczba i tytuły referatów zagranicznych przedstawionych na konferencjach "
                                 "międzynarodowych zorganizowanych przez jednostkę"
                              << 1 << QVariantList{"nazwa konferencji", "tytuł referatu"}
                              // QVariant(...) keeps the one row nested: clang reads a lone
                              // QVariantList in braces as a copy.
                              << QVariantList{QVariant(QVariantList{"Konferencja Optyki 2008", "Lasery włóknowe"})};
    QTest::newRow("konferencje krajowe puste") << "23" << "3) Liczba i nazwy konferencji krajowych zorganizowanych przez jednostkę"
                                               << 0 << QVariantList{"nazwa konferencji"} << QVariantList{};
}

// Compares one list from the shared export with its data row: caption, count, columns and rows.
void TestEksportSekcji::wykazy()
{
    QFETCH(QString, rodzaj);
    QFETCH(QString, podpis);
    QFETCH(int, liczba);
    QFETCH(QVariantList, kolumny);
    QFETCH(QVariantList, wiersze);
    const QJsonObject wykazy = wykazyProbne();
    // A failed preparation is reported here, before the comparisons with an empty object would
    // blur the cause.
    QVERIFY(!wykazy.isEmpty());
    // Kinds 13 and 14 are section grids and come under "grids".
    QCOMPARE(wykazy.size(), 46);
    // The keys are the kind numbers as texts. 0 and 49 lie just outside the range, and 48 kinds
    // less the two grids make the 46 above.
    QVERIFY(!wykazy.contains("13") && !wykazy.contains("14") && !wykazy.contains("0") && !wykazy.contains("49"));
    const QJsonObject w = wykazy.value(rodzaj).toObject();
    QCOMPARE(w.value("caption").toString(), podpis);
    // The default of -1 keeps a missing count apart from a real 0, which two of the empty lists
    // and more rows like them expect.
    QCOMPARE(w.value("count").toInt(-1), liczba);
    QCOMPARE(w.value("columns").toArray().toVariantList(), kolumny);
    QCOMPARE(w.value("rows").toArray().toVariantList(), wiersze);
}

// Runs without a display, like the other test program; the .moc include below belongs to the
// Q_OBJECT class defined in this .cpp.
QTEST_GUILESS_MAIN(TestEksportSekcji)
#include "test_eksport_sekcji.moc"
