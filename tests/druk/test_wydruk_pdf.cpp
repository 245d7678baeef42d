// The print engine: page geometry on a known device, and real PDF files read back with
// pdftotext and pdfinfo, written by the engine and by velmira-cli report.
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include "archive/pliki_danych.h"
#include "cli.h"
#include "print/raport.h"
#include "print/trichedit.h"
#include "store/baza.h"
#include "store/sekcje.h"
#include "store/zapis_sekcji.h"
#include "testhome.h"
#include "wykazy_probne.h"

using namespace velmira;

namespace {

// Text of one page, or of the whole file when strona is 0. The final "-" sends the text to
// standard output. If the tool cannot be started or takes over a minute, a marker text comes back,
// which a failed check then prints.
QString tekstPdf(const QString& pdf, int strona = 0) {
    QProcess p;
    QStringList a;
    if (strona > 0)
        a << QStringLiteral("-f") << QString::number(strona) << QStringLiteral("-l") << QString::number(strona);
    a << pdf << QStringLiteral("-");
    p.start(QStringLiteral("pdftotext"), a);
    if (!p.waitForFinished(60000)) return QStringLiteral("<pdftotext nie zakończył pracy>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Page count as pdfinfo reports it, or -1 when the tool does not finish or prints no such line, so
// a failure cannot be mistaken for a real count.
int stronyPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(60000)) return -1;
    // MultilineOption lets "^" match at the start of the "Pages:" line, which stands in the middle
    // of the tool's output.
    const QRegularExpression re(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const auto m = re.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A report control with the report's page layout and `akapity` paragraphs of text.
void wypelnij(TRichEditPR3& k, int akapity, int rok = 2008) {
    // The layout has to be set before pages are counted or printed, since its margins decide how
    // many lines fit. Each text ends with CR LF, so every call closes one paragraph and the cursor
    // stands in a new, empty one.
    ustawUkladRaportu(k, rok);
    QTextCursor c(k.dokument());
    for (int i = 1; i <= akapity; ++i)
        DopiszTekst(c, QStringLiteral("Akapit %1: Zażółć gęślą jaźń\r\n").arg(i), 10, Styl::Normalny,
                    QStringLiteral("Arial"));
}

// The page numbers of the footers, in page order.
QList<int> numeryStopek(const QString& pdf, int strony) {
    // Each page is extracted separately, so a number is tied to the page it was found on, and -1
    // marks a page without a footer. The first match counts, so the body text must not contain
    // "strona" followed by a number.
    QList<int> w;
    const QRegularExpression re(QStringLiteral("strona (\\d+)"));
    for (int s = 1; s <= strony; ++s) {
        const auto m = re.match(tekstPdf(pdf, s));
        w << (m.hasMatch() ? m.captured(1).toInt() : -1);
    }
    return w;
}

}  // namespace

class TestWydrukPdf : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void zaokraglenie_data();
    void zaokraglenie();
    void geometria();
    void linie_data();
    void linie();
    void marginesyZerowe();
    void stopka_data();
    void stopka();
    void czcionkaNaglowka();
    void zakres_data();
    void zakres();
    void pdfStron();
    void pdfWybraneStrony();
    void pustyDokumentJednaStrona();
    void ampersandWNaglowku();
    void raportZWiersza();
    void raportZPlikuDanych();
    void raportBledy_data();
    void raportBledy();
    void akapitPrzezGraniceStronyRaz();
    void naglowekZNastepnaLinia();
    void etykietyITytulRaportu();
    void raportBezEkranu();
    void probkaKazdaLiniaRaz();
    void wydrukStronPodgladu();

private:
    // One folder for all tests of the class, removed with the object. The tests use different file
    // names in it. "x.pdf", "nie_ma.dvx" and the folder "nie_ma" must not be created by any test,
    // because others rely on their absence.
    QTemporaryDir m_tmp;
};

// Halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. The last two rows are 20 mm across
// and 5 mm down at 300 dpi, 20 x 11.8095 = 236.19 and 5 x 11.8114 = 59.057, values that the
// geometry tests meet again.
void TestWydrukPdf::zaokraglenie_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("wynik");
    QTest::newRow("2,5") << 2.5 << 2;
    QTest::newRow("3,5") << 3.5 << 4;
    QTest::newRow("-2,5") << -2.5 << -2;
    QTest::newRow("236,19") << 236.19 << 236;
    QTest::newRow("59,057") << 59.057 << 59;
}

void TestWydrukPdf::zaokraglenie() {
    QFETCH(double, x);
    QFETCH(int, wynik);
    QCOMPARE(najblizsza(x), wynik);
}

// A4 printed whole at 300 dpi: 2480 x 3508 pixels, 11.8095 px/mm across, 11.8114 down.
void TestWydrukPdf::geometria() {
    const MiaryUrzadzenia m = miaryPdf();
    QCOMPARE(m.W, 2480);
    QCOMPARE(m.H, 3508);
    QCOMPARE(m.dpiX, 300);
    TRichEditPR3 k;
    ustawUkladRaportu(k, 2008);
    // A margin of 20 mm is 236 px on each side, which leaves 2480 - 472 = 2008 across and 3508 -
    // 472 = 3036 down.
    QCOMPARE(k.prostokatTekstu(m), QRect(236, 236, 2008, 3036));
    // At 300 dpi one pixel is 4.8 twips, so the sheet measures 11904 x 16838 twips and a margin
    // 1133. The far corner is 11904 - 1133 = 10771 and 16838 - 1133 = 15705, each less one because
    // QRect's corner points are inclusive.
    QCOMPARE(k.prostokatTekstuTwips(m), QRect(QPoint(1133, 1133), QPoint(10770, 15704)));
    // The header runs from 5 mm (59 px) to the top of the text area (236 px), hence a height of
    // 177. The same number in the rule tests is a position instead: 15 mm x 11.8114 = 177.
    QCOMPARE(k.prostokatNaglowka(m), QRect(236, 59, 2008, 177));
    // The footer's text 13 mm to 5 mm above the paper's edge, under its rule at 15 mm.
    QCOMPARE(k.prostokatStopki(m), QRect(236, 3354, 2008, 95));
    // A page rectangle of its own: its sides moved inwards by the margins.
    k.PageRect = QRect(100, 200, 1000, 2000);
    // The far corner of this page rectangle is (1099, 2199), as QRect counts the last pixel in.
    // Less the margin of 236 that gives 863 and 1963; the near corner becomes 100 + 236 and 200 +
    // 236.
    QCOMPARE(k.prostokatTekstu(m), QRect(QPoint(336, 436), QPoint(863, 1963)));
}

void TestWydrukPdf::linie_data() {
    QTest::addColumn<int>("procent");
    QTest::addColumn<QLine>("naglowek");
    QTest::addColumn<QLine>("stopka");
    // Width between 20 mm margins: 2480 - 40 x 11.8095 = 2007.6 px.
    QTest::newRow("100") << 100 << QLine(236, 177, 2244, 177) << QLine(236, 3331, 2244, 3331);
    // 70 % of 2007.6 px is 1405 px. The remaining 602.3 is split between both sides, so the rule
    // starts at 236.19 + 301.14 = 537 and ends at 537 + 1405 = 1942.
    QTest::newRow("70") << 70 << QLine(537, 177, 1942, 177) << QLine(537, 3331, 1942, 3331);
    // Zero or a negative percentage means no rule at all, given back as a null QLine.
    QTest::newRow("0") << 0 << QLine() << QLine();
    QTest::newRow("-5") << -5 << QLine() << QLine();
}

void TestWydrukPdf::linie() {
    QFETCH(int, procent);
    QFETCH(QLine, naglowek);
    QFETCH(QLine, stopka);
    TRichEditPR3 k;
    ustawUkladRaportu(k, 2008);
    // The lengths are changed after the layout is set, while the heights stay at 15 mm. The rules
    // therefore keep their y positions, 177 and 3508 - 177 = 3331, in both rows that draw one.
    k.header_line = procent;
    k.footer_line = procent;
    QCOMPARE(k.liniaNaglowka(miaryPdf()), naglowek);
    QCOMPARE(k.liniaStopki(miaryPdf()), stopka);
}

// A control without ustawUkladRaportu has no margins, so the text area is the whole sheet. In
// twips the far corner is (11903, 16837), one less than the size in each direction.
void TestWydrukPdf::marginesyZerowe() {
    TRichEditPR3 k;
    QCOMPARE(k.prostokatTekstu(miaryPdf()), QRect(0, 0, 2480, 3508));
    QCOMPARE(k.prostokatTekstuTwips(miaryPdf()), QRect(QPoint(0, 0), QPoint(11903, 16837)));
}

// Every "&p" in the pattern is replaced by the page number, also when it occurs twice. An
// ampersand that is not followed by "p" is ordinary text and stays.
void TestWydrukPdf::stopka_data() {
    QTest::addColumn<QString>("wzor");
    QTest::addColumn<int>("strona");
    QTest::addColumn<QString>("tekst");
    QTest::newRow("strona &p") << "strona &p" << 1 << "strona 1";
    QTest::newRow("dwa razy") << "&p / &p" << 12 << "12 / 12";
    QTest::newRow("bez numeru") << "Wydruk & koniec" << 3 << "Wydruk & koniec";
}

void TestWydrukPdf::stopka() {
    QFETCH(QString, wzor);
    QFETCH(int, strona);
    QFETCH(QString, tekst);
    TRichEditPR3 k;
    k.footer_text = wzor;
    QCOMPARE(k.tekstStopki(strona), tekst);
}

void TestWydrukPdf::czcionkaNaglowka() {
    TRichEditPR3 k;
    ustawUkladRaportu(k, 2008);
    // The point size is turned into pixels for the given resolution, so the printed size does not
    // depend on the screen. Weight is carried over, which the bold header and the normal footer
    // show.
    const QFont n = TRichEditPR3::czcionkaUrzadzenia(k.header_Font, 300);
    QCOMPARE(n.pixelSize(), 38);  // 300 x 9 / 72 = 37.5, halves to even
    QCOMPARE(n.weight(), QFont::Bold);
    const QFont s = TRichEditPR3::czcionkaUrzadzenia(k.footer_Font, 300);
    QCOMPARE(s.pixelSize(), 33);  // 33.3
    QCOMPARE(s.weight(), QFont::Normal);
}

// Mode 0 takes all pages, 1 the odd and 2 the even ones. Odd and even refer to the page number,
// not to the place in the range: 2 to 7 gives 3, 5, 7 in mode 1.
void TestWydrukPdf::zakres_data() {
    QTest::addColumn<int>("od");
    QTest::addColumn<int>("do_");
    QTest::addColumn<int>("tryb");
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<int>>("strony");
    QTest::newRow("nieparzyste 2-7") << 2 << 7 << 1 << 9 << QList<int>{3, 5, 7};
    QTest::newRow("parzyste 2-7") << 2 << 7 << 2 << 9 << QList<int>{2, 4, 6};
    QTest::newRow("wszystkie 2-4") << 2 << 4 << 0 << 9 << QList<int>{2, 3, 4};
    // The range is cut to the document first, 0 to 12 becoming 1 to 4, and the odd pages are
    // picked from that.
    QTest::newRow("poza dokumentem") << 0 << 12 << 1 << 4 << QList<int>{1, 3};
    // Reversed limits select nothing; they are not swapped.
    QTest::newRow("od większe niż do") << 5 << 2 << 0 << 9 << QList<int>{};
    QTest::newRow("jedna parzysta z 1-1") << 1 << 1 << 2 << 1 << QList<int>{};
}

void TestWydrukPdf::zakres() {
    QFETCH(int, od);
    QFETCH(int, do_);
    QFETCH(int, tryb);
    QFETCH(int, n);
    QFETCH(QList<int>, strony);
    // The rows hold plain numbers that are cast here, so the enumerators of TrybZakresu must keep
    // the values 0, 1 and 2 for these rows to stay right.
    QCOMPARE(stronyZakresu(od, do_, TrybZakresu(tryb), n), strony);
}

void TestWydrukPdf::pdfStron() {
    TRichEditPR3 k;
    wypelnij(k, 260);
    // Pages are counted by laying the document out for the same device that zapiszPdf prints on.
    // The count, the return value, and the number pdfinfo reads back must agree; at least three
    // pages are asked for so that a middle page exists.
    const int podglad = UkladStron(k, miaryPdf()).liczbaStron();
    QVERIFY2(podglad >= 3, qPrintable(QString::number(podglad)));
    const QString pdf = m_tmp.filePath(QStringLiteral("strony.pdf"));
    QString blad;
    // Passing {} for the pages prints the whole document. An empty list that comes from
    // stronyZakresu is something else: it prints nothing, as pdfWybraneStrony checks.
    QCOMPARE(zapiszPdf(pdf, k, {}, &blad), podglad);
    QCOMPARE(stronyPdf(pdf), podglad);
    QList<int> oczekiwane;
    for (int s = 1; s <= podglad; ++s) oczekiwane << s;
    QCOMPARE(numeryStopek(pdf, podglad), oczekiwane);
    for (int s = 1; s <= podglad; ++s)
        QVERIFY2(tekstPdf(pdf, s).contains(QStringLiteral("Velmira jednostki za rok 2008")),
                 qPrintable(QString::number(s)));
    const QString calosc = tekstPdf(pdf);
    QVERIFY(calosc.contains(QStringLiteral("Akapit 1: Zażółć gęślą jaźń")));
    QVERIFY(calosc.contains(QStringLiteral("Akapit 260: Zażółć gęślą jaźń")));
    // Every paragraph is printed once: none is lost or repeated at a page break.
    QCOMPARE(calosc.count(QStringLiteral("Zażółć gęślą jaźń")), 260);
}

void TestWydrukPdf::pdfWybraneStrony() {
    TRichEditPR3 k;
    // Six hundred paragraphs give at least seven pages; with fewer, the range 2 to 7 would be cut
    // and the expected list would no longer hold.
    wypelnij(k, 600);
    const int n = UkladStron(k, miaryPdf()).liczbaStron();
    QVERIFY2(n >= 7, qPrintable(QString::number(n)));
    const QString pdf = m_tmp.filePath(QStringLiteral("nieparzyste.pdf"));
    QString blad;
    QCOMPARE(zapiszPdf(pdf, k, stronyZakresu(2, 7, StronyNieparzyste, n), &blad), 3);
    QCOMPARE(stronyPdf(pdf), 3);
    // The footers show the page numbers of the document, not the position in the file: the first
    // page of this PDF says 3.
    QCOMPARE(numeryStopek(pdf, 3), (QList<int>{3, 5, 7}));
    // An empty range writes no file.
    const QString brak = m_tmp.filePath(QStringLiteral("brak.pdf"));
    // Page 1 is not even, so the range is empty. The caller gets 0, no file, and an explanation in
    // blad.
    QCOMPARE(zapiszPdf(brak, k, stronyZakresu(1, 1, StronyParzyste, n), &blad), 0);
    QVERIFY(!QFile::exists(brak));
    QVERIFY(!blad.isEmpty());
}

void TestWydrukPdf::pustyDokumentJednaStrona() {
    TRichEditPR3 k;
    ustawUkladRaportu(k, 2007);
    const QString pdf = m_tmp.filePath(QStringLiteral("pusty.pdf"));
    QString blad;
    // A document without text still takes one page, which carries the header and the footer.
    QCOMPARE(zapiszPdf(pdf, k, {}, &blad), 1);
    QCOMPARE(stronyPdf(pdf), 1);
    const QString t = tekstPdf(pdf);
    QVERIFY2(t.contains(QStringLiteral("Velmira jednostki za rok 2007")), qPrintable(t));
    QVERIFY2(t.contains(QStringLiteral("strona 1")), qPrintable(t));
}

// Qt reads "&" as a shortcut mark when text is drawn with TextShowMnemonic, and the character
// would then vanish from the print. The header must come out exactly as it was set.
void TestWydrukPdf::ampersandWNaglowku() {
    TRichEditPR3 k;
    ustawUkladRaportu(k, 2008);
    k.header_text = QStringLiteral("Badania & Rozwój");
    const QString pdf = m_tmp.filePath(QStringLiteral("ampersand.pdf"));
    QString blad;
    QCOMPARE(zapiszPdf(pdf, k, {}, &blad), 1);
    const QString t = tekstPdf(pdf);
    QVERIFY2(t.contains(QStringLiteral("Badania & Rozwój")), qPrintable(t));
}

namespace {

// Section values and lists stored in a fresh program folder.
bool zapiszProbneDane(const QString& sciezkaBazy) {
    Baza baza;
    if (!baza.otworzAnkiete(sciezkaBazy)) return false;
    KontekstAplikacji k;
    DaneSekcji rok;
    rok.pola.insert(QStringLiteral("c000"), QStringLiteral("2008"));
    DaneSekcji podst;
    // Each named field of section 101 is first filled with an empty string, so the section is
    // saved complete. The inserts that follow replace three of those values; entries whose pole is
    // null have no field to fill.
    for (const PoleSekcji& p : sekcja(101)->pola)
        if (p.pole) podst.pola.insert(QString::fromLatin1(p.pole), QString());
    podst.pola.insert(QStringLiteral("e001"), QStringLiteral("Instytut Źródeł Światła"));
    // Choice prompts are stored as if they were values. The full report must leave them out, which
    // raportZWiersza checks with the text "- wybierz -".
    podst.pola.insert(QStringLiteral("c005"), QStringLiteral("- wybierz -"));
    podst.pola.insert(QStringLiteral("c006"), QStringLiteral("- wybierz kategorię - "));
    // The chain stops at the first save that fails and returns false, so the tests see an
    // incomplete database at once. The year goes in first, then the basic data, then the lists.
    return ZapiszSekcje(baza, 100, rok, k).zapisano && ZapiszSekcje(baza, 101, podst, k).zapisano &&
           test::zapiszProbneWykazy(baza);
}

}  // namespace

void TestWydrukPdf::raportZWiersza() {
    test::TestHome home;
    QVERIFY(home.ok());
    QVERIFY(zapiszProbneDane(home.sciezkaBazy()));
    const QString pdf = m_tmp.filePath(QStringLiteral("cala.pdf"));
    // The command works on the temporary program folder and prints every entry, as --entries is
    // not given.
    const test::WynikCli w = test::uruchomCli({"--home", home.katalog(), "report", "--pdf", pdf});
    QVERIFY2(w.kod == 0, w.err.constData());
    const int strony = stronyPdf(pdf);
    // The command's standard output is exactly this one line, and its count has to match the one
    // pdfinfo reads from the file.
    QCOMPARE(QString::fromUtf8(w.out), QStringLiteral("strony: %1\n").arg(strony));

    // The same report built here gives the preview's page count.
    Baza baza;
    QVERIFY(baza.otworzAnkiete(home.sciezkaBazy()));
    KontekstAplikacji k;
    ZrodloRaportu z;
    QString blad;
    QVERIFY(zrodloZBazy(baza, k, &z, &blad));
    TRichEditPR3 r;
    // Selection, year and font have to be the ones the command uses. Another font could break the
    // lines elsewhere and give a different page count.
    BudujRaport(r, QVector<bool>(LICZBA_WPISOW_WYDRUKU, true), z, k.rok_sprawozdania, QStringLiteral("Arial"));
    QCOMPARE(UkladStron(r, miaryPdf()).liczbaStron(), strony);

    QList<int> oczekiwane;
    for (int s = 1; s <= strony; ++s) oczekiwane << s;
    QCOMPARE(numeryStopek(pdf, strony), oczekiwane);
    for (int s = 1; s <= strony; ++s)
        QVERIFY(tekstPdf(pdf, s).contains(QStringLiteral("Velmira jednostki za rok 2008")));
    const QString t = tekstPdf(pdf);
    QVERIFY2(t.contains(QStringLiteral("Pełna nazwa jednostki: Instytut Źródeł Światła")), qPrintable(t));
    QVERIFY2(t.contains(QStringLiteral("Rodzaj jednostki:")), qPrintable(t));
    // The stored prompt must not reach the paper, although the label of its field is printed, as
    // the check above shows.
    QVERIFY(!t.contains(QStringLiteral("- wybierz -")));
    // The publications list, sorted by its first column as the list window sorts it.
    QVERIFY(t.contains(QStringLiteral("Acta Physica; O falach; Nowak J.")));
    QVERIFY(t.indexOf(QStringLiteral("Acta Physica")) < t.indexOf(QStringLiteral("Chemia Stosowana")));
    QVERIFY(t.contains(QStringLiteral("Inne ważne informacje")));

    // --entries: entry 12 alone.
    const QString jedna = m_tmp.filePath(QStringLiteral("publikacje.pdf"));
    const test::WynikCli w12 =
        test::uruchomCli({"--home", home.katalog(), "report", "--pdf", jedna, "--entries", "12"});
    QVERIFY2(w12.kod == 0, w12.err.constData());
    const QString t12 = tekstPdf(jedna);
    QVERIFY(t12.contains(QStringLiteral("8. Dane o publikacjach naukowych i monografiach")));
    QVERIFY(t12.contains(QStringLiteral("Liczba: 2")));
    // The number given to --entries is the position in the list of entries: 12 is the first
    // sub-entry of section 8, so its heading appears and that of section 1 does not.
    QVERIFY(!t12.contains(QStringLiteral("1. Informacje o jednostce naukowej")));
}

void TestWydrukPdf::raportZPlikuDanych() {
    // A data file made from one program folder, reported from another that stays as it was.
    test::TestHome zrodlo;
    QVERIFY(zrodlo.ok());
    QVERIFY(zapiszProbneDane(zrodlo.sciezkaBazy()));
    const QString dvx = m_tmp.filePath(QStringLiteral("dane.dvx"));
    {
        // The block ends the life of this Baza before the command is started in another process.
        Baza b;
        QVERIFY(b.otworzAnkiete(zrodlo.sciezkaBazy()));
        QVERIFY(zapiszPlikDanych(b, zrodlo.katalog(), dvx));
    }

    test::TestHome home;
    QVERIFY(home.ok());
    QFile baza(home.sciezkaBazy());
    QVERIFY(baza.open(QIODevice::ReadOnly));
    // The whole database file is kept as bytes. Comparing it again after the command shows that a
    // report from a data file writes nothing into the program folder's own database.
    const QByteArray przed = baza.readAll();
    baza.close();
    const QString pdf = m_tmp.filePath(QStringLiteral("z_pliku.pdf"));
    const test::WynikCli w =
        test::uruchomCli({"--home", home.katalog(), "report", dvx, "--pdf", pdf, "--entries", "1"});
    QVERIFY2(w.kod == 0, w.err.constData());
    const QString t = tekstPdf(pdf);
    // The institute's name was stored in the other folder only, so finding it proves that the
    // report took its data from the file named on the command line.
    QVERIFY2(t.contains(QStringLiteral("Instytut Źródeł Światła")), qPrintable(t));
    QVERIFY(baza.open(QIODevice::ReadOnly));
    QCOMPARE(baza.readAll(), przed);
}

// Code 2 stands for a command line that cannot be accepted, code 1 for a correct one that fails
// while running, here over a data file that does not exist. Entry 38 is the first number past the
// end of the list, 0 to 37, and one bad item spoils a whole --entries list.
void TestWydrukPdf::raportBledy_data() {
    QTest::addColumn<QStringList>("argumenty");
    QTest::addColumn<int>("kod");
    QTest::newRow("bez --pdf") << QStringList{"report"} << 2;
    QTest::newRow("--pdf bez nazwy") << QStringList{"report", "--pdf"} << 2;
    QTest::newRow("pozycja 38") << QStringList{"report", "--pdf", "x.pdf", "--entries", "38"} << 2;
    QTest::newRow("pozycja nie liczba") << QStringList{"report", "--pdf", "x.pdf", "--entries", "1,a"} << 2;
    QTest::newRow("dwa pliki danych") << QStringList{"report", "a.dvx", "b.dvx", "--pdf", "x.pdf"} << 2;
    QTest::newRow("brak pliku danych") << QStringList{"report", "nie_ma.dvx", "--pdf", "x.pdf"} << 1;
}

void TestWydrukPdf::raportBledy() {
    QFETCH(QStringList, argumenty);
    QFETCH(int, kod);
    test::TestHome home;
    QVERIFY(home.ok());
    // File names are turned into paths in the temporary folder, so nothing in the working
    // directory is read or written and the last check looks where x.pdf would have been put.
    // QFETCH made a local copy of the row, so changing it is harmless.
    for (QString& a : argumenty)
        if (a.endsWith(QLatin1String(".pdf")) || a.endsWith(QLatin1String(".dvx"))) a = m_tmp.filePath(a);
    const test::WynikCli w = test::uruchomCli(QStringList{"--home", home.katalog()} + argumenty);
    QCOMPARE(w.kod, kod);
    QVERIFY(!w.err.isEmpty());
    QVERIFY(!QFile::exists(m_tmp.filePath(QStringLiteral("x.pdf"))));
}

namespace {

// The text of a part of a page, in points from the top-left corner.
QString tekstObszaru(const QString& pdf, int strona, int y, int h) {
    // The area options of pdftotext count in pixels at its default 72 dpi, which makes one pixel
    // one point. The width 595 is the full width of A4, so just y and h narrow the area.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {"-f", QString::number(strona), "-l", QString::number(strona), "-x", "0", "-y",
                                          QString::number(y), "-W", "595", "-H", QString::number(h), pdf, "-"});
    if (!p.waitForFinished(60000)) return QStringLiteral("<pdftotext nie zakończył pracy>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// An empty string means either that the file has no title or that pdfinfo did not finish.
QString tytulPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(60000)) return {};
    const QRegularExpression re(QStringLiteral("^Title:\\s+(.*)$"), QRegularExpression::MultilineOption);
    const auto m = re.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

}  // namespace

void TestWydrukPdf::akapitPrzezGraniceStronyRaz() {
    // One paragraph of numbered words over several pages: the extracted text holds every word
    // once, and above each page's text area there is nothing but the header.
    TRichEditPR3 k;
    ustawUkladRaportu(k, 2008);
    QStringList slowa;
    // The number is padded to four digits, so "s0001" to "s3000" all fit the pattern used below
    // and no word is the beginning of another.
    for (int i = 1; i <= 3000; ++i) slowa << QStringLiteral("s%1").arg(i, 4, 10, QLatin1Char('0'));
    QTextCursor c(k.dokument());
    DopiszTekst(c, QStringLiteral("Początek\r\n") + slowa.join(QLatin1Char(' ')) + QStringLiteral("\r\n"), 10,
                Styl::Normalny, QStringLiteral("Arial"));
    const QString pdf = m_tmp.filePath(QStringLiteral("akapit.pdf"));
    QString blad;
    const int strony = zapiszPdf(pdf, k, {}, &blad);
    QVERIFY2(strony >= 2, qPrintable(blad));
    const QString t = tekstPdf(pdf);
    const QRegularExpression slowo(QStringLiteral("s\\d{4}"));
    QHash<QString, int> ile;
    for (auto it = slowo.globalMatch(t); it.hasNext();) ++ile[it.next().captured(0)];
    // 3000 different words show that none was lost at a page break; the loop after it shows that
    // none was printed twice.
    QCOMPARE(ile.size(), 3000);
    for (auto it = ile.cbegin(); it != ile.cend(); ++it) QVERIFY2(it.value() == 1, qPrintable(it.key()));
    // Page 1 is skipped because nothing can run over onto it. On the later pages a line drawn
    // across the break would leave text in the strip between the header's rule and the text area.
    for (int s = 2; s <= strony; ++s) {
        // From the header's rule (15 mm, 42.5 pt) to the text area (20 mm, 56.7 pt).
        QCOMPARE(tekstObszaru(pdf, s, 44, 12).trimmed(), QString());
    }
}

void TestWydrukPdf::naglowekZNastepnaLinia() {
    // How many one-line paragraphs fill the first page.
    auto zbuduj = [](TRichEditPR3& k, int linie, bool naglowek) {
        ustawUkladRaportu(k, 2008);
        QTextCursor c(k.dokument());
        for (int i = 1; i <= linie; ++i)
            DopiszTekst(c, QStringLiteral("Linia %1\r\n").arg(i), 10, Styl::Normalny, QStringLiteral("Arial"));
        // The cursor stands in the empty paragraph that will become the heading. Its number has to
        // be taken now, because the heading's own line break moves the cursor on to the next
        // paragraph.
        const int blok = c.block().blockNumber();
        DopiszTekst(c, QStringLiteral("6. Dane o bazie bibliotecznej\r\n"), 10, Styl::Pogrubiony,
                    QStringLiteral("Arial"));
        if (naglowek) {
            // A second cursor sets the property, so the first keeps its place at the end for the
            // last line. The format is read from the paragraph and written back, which leaves its
            // other properties as they were.
            QTextCursor h(k.dokument()->findBlockByNumber(blok));
            QTextBlockFormat f = h.blockFormat();
            f.setProperty(TRZYMAJ_Z_NASTEPNYM, true);
            h.setBlockFormat(f);
        }
        // The last line: no line break after it, so it is the line that goes over the page.
        DopiszTekst(c, QStringLiteral("Powierzchnia: 100"), 10, Styl::Kursywa, QStringLiteral("Arial"));
    };
    int naStronie = 0;
    // Looks for the smallest number of lines at which a second page appears. As one line is added
    // at a time, what overflows is the last line alone, while the heading is still at the foot of
    // page 1. A new control is built for each try.
    for (int n = 1; n < 200; ++n) {
        TRichEditPR3 k;
        zbuduj(k, n, false);
        if (UkladStron(k, miaryPdf()).liczbaStron() == 2) {
            naStronie = n;
            break;
        }
    }
    // With naStronie lines before it the heading's next line is the first of page 2.
    QVERIFY(naStronie > 10);
    TRichEditPR3 bez;
    zbuduj(bez, naStronie, false);
    const QString pdfBez = m_tmp.filePath(QStringLiteral("naglowek_bez.pdf"));
    QString blad;
    // Without the property the page break falls between the heading and its line. This is the
    // control case that shows the setup really reaches the border.
    QCOMPARE(zapiszPdf(pdfBez, bez, {}, &blad), 2);
    QVERIFY(tekstPdf(pdfBez, 1).contains(QStringLiteral("6. Dane o bazie bibliotecznej")));
    QVERIFY(tekstPdf(pdfBez, 2).contains(QStringLiteral("Powierzchnia: 100")));

    TRichEditPR3 z;
    zbuduj(z, naStronie, true);
    const QString pdf = m_tmp.filePath(QStringLiteral("naglowek.pdf"));
    // With the property the heading moves to page 2 along with its line. The number of pages does
    // not change, and the last ordinary line stays on page 1, so nothing more than the heading was
    // moved.
    QCOMPARE(zapiszPdf(pdf, z, {}, &blad), 2);
    QVERIFY(!tekstPdf(pdf, 1).contains(QStringLiteral("6. Dane o bazie bibliotecznej")));
    const QString druga = tekstPdf(pdf, 2);
    QVERIFY2(druga.contains(QStringLiteral("6. Dane o bazie bibliotecznej\nPowierzchnia: 100")), qPrintable(druga));
    QVERIFY(tekstPdf(pdf, 1).contains(QStringLiteral("Linia %1").arg(naStronie)));
}

void TestWydrukPdf::etykietyITytulRaportu() {
    // No list callback is set. Entry 8 is printed from field values alone and has to work without
    // one.
    ZrodloRaportu z;
    TRichEditPR3 r;
    QVector<bool> zaznaczone(LICZBA_WPISOW_WYDRUKU, false);
    zaznaczone[8] = true;  // "5. Warunki lokalowe"
    BudujRaport(r, zaznaczone, z, 2008, QStringLiteral("Arial"));
    const QString t = r.dokument()->toPlainText();
    QVERIFY2(t.contains(QStringLiteral("1) Powierzchnia terenu: ")), qPrintable(t));
    QVERIFY2(t.contains(QStringLiteral("2) Powierzchnia pomieszczeń: ")), qPrintable(t));
    // A label gets one colon, whether or not the text it is made from already ends with one.
    QVERIFY2(!t.contains(QStringLiteral("::")), qPrintable(t));
    // Without the unit's name in e001 the title is the same text as the page header. With a name,
    // trimmed of its outer spaces, the second build adds a dash and the name.
    QCOMPARE(r.tytul_dokumentu, QStringLiteral("Velmira jednostki za rok 2008"));

    z.dane.pola.insert(QStringLiteral("e001"), QStringLiteral(" Instytut Źródeł Światła "));
    // The same control is built a second time, and the title must follow the new year and name
    // instead of keeping the earlier ones.
    BudujRaport(r, zaznaczone, z, 2007, QStringLiteral("Arial"));
    QCOMPARE(r.tytul_dokumentu, QStringLiteral("Velmira jednostki za rok 2007 – Instytut Źródeł Światła"));
    const QString pdf = m_tmp.filePath(QStringLiteral("tytul.pdf"));
    QString blad;
    QVERIFY(zapiszPdf(pdf, r, {}, &blad) > 0);
    QCOMPARE(tytulPdf(pdf), QStringLiteral("Velmira jednostki za rok 2007 – Instytut Źródeł Światła"));
}

void TestWydrukPdf::raportBezEkranu() {
    // A display that is set but cannot be reached, and no XDG_RUNTIME_DIR: the report is
    // written all the same, and nothing is said about either.
    test::TestHome home;
    QVERIFY(home.ok());
    const QString pdf = m_tmp.filePath(QStringLiteral("bez_ekranu.pdf"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":999"));
    // A platform chosen for the test run itself would be inherited and hide the case, so it is
    // removed. The command has to manage without a reachable screen by its own means.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    p.setProcessEnvironment(env);
    p.start(test::katalogBin() + QStringLiteral("velmira-cli"),
            {"--home", home.katalog(), "report", "--pdf", pdf, "--entries", "9"});
    QVERIFY(p.waitForFinished(60000));
    // The exit code is meaningful only after a normal end, so the status is checked first.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()), QString());
    QVERIFY(tekstPdf(pdf).contains(QStringLiteral("6. Dane o bazie bibliotecznej")));

    // A folder that does not exist: said in Polish, the system's words as details.
    const QString brak = m_tmp.filePath(QStringLiteral("nie_ma/raport.pdf"));
    const test::WynikCli w = test::uruchomCli({"--home", home.katalog(), "report", "--pdf", brak, "--entries", "9"});
    QCOMPARE(w.kod, 1);
    const QStringList linie = QString::fromUtf8(w.err).split(QLatin1Char('\n'));
    // The first line names both the full target path and the missing folder; the second starts
    // with "Szczegóły: " and carries the system's message.
    QCOMPARE(linie.value(0), QStringLiteral("Nie można zapisać pliku %1: folder %2 nie istnieje.")
                                 .arg(brak, m_tmp.filePath(QStringLiteral("nie_ma"))));
    QVERIFY2(linie.value(1).startsWith(QStringLiteral("Szczegóły: ")), w.err.constData());
}

void TestWydrukPdf::probkaKazdaLiniaRaz() {
    // A filled survey over many pages: above every page's text area only the header.
    test::TestHome home;
    QVERIFY(home.ok());
    const test::WynikCli s = test::uruchomCli({"--home", home.katalog(), "sample", "--scale", "20"});
    QVERIFY2(s.kod == 0, s.err.constData());
    const QString pdf = m_tmp.filePath(QStringLiteral("probka.pdf"));
    const test::WynikCli w = test::uruchomCli({"--home", home.katalog(), "report", "--pdf", pdf});
    QVERIFY2(w.kod == 0, w.err.constData());
    const int strony = stronyPdf(pdf);
    // Enough pages to make rows of long lists fall on page breaks, where a line cut in two would
    // show up in the margins.
    QVERIFY(strony > 5);
    for (int n = 1; n <= strony; ++n) {
        // The strip ends at 55 pt, just above the text area at 56.7 pt. simplified() reduces the
        // white space, and the anchored pattern then allows the header and nothing else.
        const QString gora = tekstObszaru(pdf, n, 0, 55).simplified();
        QVERIFY2(QRegularExpression(QStringLiteral("^Velmira jednostki za rok \\d{4}$")).match(gora).hasMatch(),
                 qPrintable(QStringLiteral("strona %1: %2").arg(n).arg(gora)));
        // Below the text area only the page number.
        QCOMPARE(tekstObszaru(pdf, n, 787, 55).simplified(), QStringLiteral("strona %1").arg(n));
    }
}

void TestWydrukPdf::wydrukStronPodgladu() {
    // The preview laid out for a smaller sheet (150 x 200 mm) is printed onto A4 page for page
    // as shown: as many pages as the preview has, not as many as A4 would need.
    TRichEditPR3 k;
    ustawUkladRaportu(k, 2008);
    QStringList slowa;
    for (int i = 1; i <= 3000; ++i) slowa << QStringLiteral("s%1").arg(i, 4, 10, QLatin1Char('0'));
    QTextCursor c(k.dokument());
    DopiszTekst(c, slowa.join(QLatin1Char(' ')) + QStringLiteral("\r\n"), 10, Styl::Normalny, QStringLiteral("Arial"));
    // This layout is passed to zapiszPdf by pointer, so it must live through both calls. Counting
    // the A4 pages next makes another layout of the same control, and this one must stay usable
    // after that.
    const UkladStron maly(k, MiaryUrzadzenia::arkusz(150, 200, DPI_PDF));
    const int naA4 = UkladStron(k, miaryPdf()).liczbaStron();
    // The smaller sheet has to need more pages, otherwise the counts below could not tell which of
    // the two layouts was printed.
    QVERIFY(maly.liczbaStron() > naA4);

    const QString pdf = m_tmp.filePath(QStringLiteral("jak_podglad.pdf"));
    QString blad;
    QCOMPARE(zapiszPdf(pdf, k, {}, &blad, &maly), maly.liczbaStron());
    QCOMPARE(stronyPdf(pdf), maly.liczbaStron());
    // Every word once, the pages in order, each page's footer its own number.
    const QRegularExpression slowo(QStringLiteral("s\\d{4}"));
    QStringList kolejne;
    for (int n = 1; n <= maly.liczbaStron(); ++n)
        for (auto it = slowo.globalMatch(tekstPdf(pdf, n)); it.hasNext();) kolejne << it.next().captured(0);
    // The words are gathered page by page, so one comparison with the original list shows loss,
    // repetition and wrong page order alike.
    QCOMPARE(kolejne, slowa);
    QList<int> numery;
    for (int n = 1; n <= maly.liczbaStron(); ++n) numery << n;
    QCOMPARE(numeryStopek(pdf, maly.liczbaStron()), numery);
    // Pages 2 and 3 only.
    const QString dwie = m_tmp.filePath(QStringLiteral("jak_podglad_2_3.pdf"));
    QCOMPARE(zapiszPdf(dwie, k, QVector<int>{2, 3}, &blad, &maly), 2);
    // Page 1 of this file is page 2 of the full print, its footer included, so the number shown is
    // still that of the preview.
    QCOMPARE(tekstPdf(dwie, 1), tekstPdf(pdf, 2));
}

// QTEST_MAIN creates the application object before the tests run; the fonts and the text layout
// used here need it.
QTEST_MAIN(TestWydrukPdf)
#include "test_wydruk_pdf.moc"
