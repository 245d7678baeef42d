// The printing windows: selection list, view window, preview with zoom and page
// navigation, print range, and the menu "Drukowanie" of the main window.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include "akceleratory.h"
#include "okno_glowne.h"
#include "print/drukowanie.h"
#include "print/raport.h"
#include "print/tf_podglad.h"
#include "print/tf_richeditpr3_preview.h"
#include "print/tf_wydruk.h"
#include "print/trichedit.h"

using namespace velmira;

namespace {

// Fills a report with numbered paragraphs that alternate by parity: odd ones are bold, even ones
// italic. Four paragraphs therefore give two of each, which czcionkaWidoku() counts. The amount
// also sets the page count, so tests pick 3 for a single page and 200 or 600 for several. The body
// text never contains the word "strona", so stopkiPdf() can't mistake a paragraph for a footer.
void wypelnij(TRichEditPR3& k, int akapity) {
    ustawUkladRaportu(k, 2008);
    QTextCursor c(k.dokument());
    for (int i = 1; i <= akapity; ++i)
        DopiszTekst(c, QStringLiteral("Akapit %1\r\n").arg(i), 10, i % 2 ? Styl::Pogrubiony : Styl::Kursywa,
                    QStringLiteral("Arial"));
}

// Returns the page footers found in a PDF, in the order in which the text comes out. The names
// printed in the footers show which pages of the report were written, and a page count alone would
// not tell that. If the converter can't run or the file is missing, the list is empty and a
// comparison with expected pages fails.
QStringList stopkiPdf(const QString& pdf) {
    QProcess p;
    // The "-" argument makes pdftotext write to standard output, which is read below, instead of
    // creating a text file beside the PDF.
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    QStringList w;
    const QRegularExpression re(QStringLiteral("strona \\d+"));
    auto it = re.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
    while (it.hasNext()) w << it.next().captured(0);
    return w;
}

// Collects eight flags: four tool buttons, then four menu actions, each group in the order first,
// previous, next, last. On the first of several pages the result is false, false, true, true,
// given twice. Comparing the whole list shows that buttons and menu agree.
QList<bool> przyciskiStron(const Tf_RichEditPR3_Preview& p) {
    QList<bool> w;
    for (const char* n : {"SpeedButton1", "SpeedButton6", "SpeedButton7", "SpeedButton8"})
        w << p.findChild<QToolButton*>(QLatin1String(n))->isEnabled();
    for (const char* n : {"Pierwsza1", "Poprzednia1", "Nastepna1", "Ostatnia1"})
        w << p.findChild<QAction*>(QLatin1String(n))->isEnabled();
    return w;
}

}  // namespace

// Qt Test runs each private slot as a separate test, in the order of declaration. The tests build
// their own windows and reports, so the temporary directory is the only state they share.
class TestOknaWydruku : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void podgladJednejStrony();
    void nawigacjaStron();
    void powiekszanie();
    void zakresDrukowania();
    void drukZPodgladuDoPdf();
    void pustyZakresPrzedPytaniemOPlik();
    void drukujWidokDoPdf();
    void czcionkaWidoku();
    void wyborWpisow();
    void menuWidocznyZakres();
    void menuCalaAnkieta();
    void literyMenuPodgladow();

private:
    // Holds the PDF files of the two tests that print, under different file names so that one
    // can't read the other's output. The directory is removed together with the test object.
    QTemporaryDir m_tmp;
};

void TestOknaWydruku::podgladJednejStrony() {
    TRichEditPR3 k;
    wypelnij(k, 3);
    // The layout is a separate object passed to the preview. Locals are destroyed in reverse
    // order, so the preview goes first, then the layout, then the report.
    const UkladStron u(k, miaryPdf());
    Tf_RichEditPR3_Preview p(k, u);
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    QCOMPARE(p.liczbaStron(), 1);
    QCOMPARE(p.tekstStatusu(), QStringLiteral("strona 1/1"));
    // With a single page there is nowhere to go, so both directions are disabled at once.
    QCOMPARE(przyciskiStron(p), (QList<bool>{false, false, false, false, false, false, false, false}));
}

void TestOknaWydruku::nawigacjaStron() {
    TRichEditPR3 k;
    wypelnij(k, 200);
    const UkladStron u(k, miaryPdf());
    const int n = u.liczbaStron();
    // At least three pages are needed for the checks on page 2: with only two, that page would
    // also be the last one and its "next" and "last" controls would be disabled.
    QVERIFY(n >= 3);
    Tf_RichEditPR3_Preview p(k, u);
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    QCOMPARE(p.tekstStatusu(), QStringLiteral("strona 1/%1").arg(n));
    QCOMPARE(przyciskiStron(p), (QList<bool>{false, false, true, true, false, false, true, true}));

    QTest::keyClick(&p, Qt::Key_PageDown);
    QCOMPARE(p.tekstStatusu(), QStringLiteral("strona 2/%1").arg(n));
    QCOMPARE(przyciskiStron(p), (QList<bool>{true, true, true, true, true, true, true, true}));
    QTest::keyClick(&p, Qt::Key_End);
    // Both places in the pattern are marked %1, so one arg() call fills them with the same number,
    // for example "strona 5/5".
    QCOMPARE(p.tekstStatusu(), QStringLiteral("strona %1/%1").arg(n));
    QCOMPARE(przyciskiStron(p), (QList<bool>{true, true, false, false, true, true, false, false}));
    p.nastepna();  // impossible: nothing happens
    // biezacaStrona() counts from 0 while the status text counts from 1, so the last of n pages is
    // n - 1 here and "strona n/n" there.
    QCOMPARE(p.biezacaStrona(), n - 1);
    QTest::keyClick(&p, Qt::Key_PageUp);
    QCOMPARE(p.biezacaStrona(), n - 2);
    QTest::keyClick(&p, Qt::Key_Home);
    QCOMPARE(p.tekstStatusu(), QStringLiteral("strona 1/%1").arg(n));
    // The mouse part starts from the first page, where Home has just led, so reaching n - 1 proves
    // that this button jumps to the end rather than stepping by one.
    QTest::mouseClick(p.findChild<QToolButton*>(QStringLiteral("SpeedButton8")), Qt::LeftButton);
    QCOMPARE(p.biezacaStrona(), n - 1);
    QTest::mouseClick(p.findChild<QToolButton*>(QStringLiteral("SpeedButton6")), Qt::LeftButton);
    QCOMPARE(p.biezacaStrona(), n - 2);
}

void TestOknaWydruku::powiekszanie() {
    TRichEditPR3 k;
    wypelnij(k, 3);
    const UkladStron u(k, miaryPdf());
    Tf_RichEditPR3_Preview p(k, u);
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    p.dopasuj();
    // The fitted rectangle is the reference for the whole test: both its size and its position
    // must come back after zooming in and out.
    const QRect dopasowany = p.prostokatStrony();
    QVERIFY(dopasowany.height() > 100);
    QCOMPARE(dopasowany.top(), 8);
    // The page keeps the proportions of A4.
    QCOMPARE(dopasowany.width(), najblizsza(2480.0 * dopasowany.height() / 3508));
    p.powieksz();
    QCOMPARE(p.prostokatStrony().height(), najblizsza(dopasowany.height() * 1.2));
    p.powieksz();
    // Two steps of 1.2 multiply to 1.44. The limit of 1.4 leaves room for rounding, yet a single
    // step could not pass it.
    QVERIFY(p.prostokatStrony().height() > dopasowany.height() * 1.4);
    p.pomniejsz();
    p.pomniejsz();
    QCOMPARE(p.prostokatStrony(), dopasowany);
    // Zooming out further stays at the fitted size.
    p.pomniejsz();
    QCOMPARE(p.prostokatStrony(), dopasowany);
}

void TestOknaWydruku::zakresDrukowania() {
    Tf_RichEditPR3_PrintRange z;
    z.przygotuj(9);
    z.show();
    auto* od = z.findChild<QLineEdit*>(QStringLiteral("MaskEdit1"));
    auto* do_ = z.findChild<QLineEdit*>(QStringLiteral("MaskEdit2"));
    QCOMPARE(z.windowTitle(), QStringLiteral("Zakres drukowania"));
    QCOMPARE(od->text(), QStringLiteral("1"));
    QCOMPARE(do_->text(), QStringLiteral("9"));
    QVERIFY(!od->isEnabled());
    QVERIFY(!do_->isEnabled());
    // With RadioButton1 chosen the limits are disabled and the result is every page up to the
    // given count.
    QCOMPARE(z.strony(9), (QVector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    z.findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->setChecked(true);
    QVERIFY(od->isEnabled());
    QVERIFY(do_->isEnabled());
    od->setText(QStringLiteral("2"));
    do_->setText(QStringLiteral("7"));
    auto* tryb = z.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    QCOMPARE(tryb->itemText(1), QStringLiteral("Strony nieparzystte"));
    tryb->setCurrentIndex(1);
    // Parity is applied to the page number, not to the position within the range: from 2 to 7 the
    // first page is dropped and 3, 5, 7 remain.
    QCOMPARE(z.strony(9), (QVector<int>{3, 5, 7}));
    tryb->setCurrentIndex(2);
    // The same limits with the even filter give 2, 4, 6; here it is the upper limit, 7, that falls
    // out.
    QCOMPARE(z.strony(9), (QVector<int>{2, 4, 6}));
    z.findChild<QRadioButton*>(QStringLiteral("RadioButton1"))->setChecked(true);
    QVERIFY(!od->isEnabled());
    // Five digits cannot be typed.
    QTest::keyClicks(do_, QStringLiteral("12345"));
    QVERIFY(do_->text().size() <= 4);
}

// Follows a print job through both windows: podglad() hands the preview to pokazPodglad, the
// preview's drukuj() asks for the range through zapytajOZakres, and the file name comes from
// zapytajOPlikPdf. The replaced callbacks answer in place of a user, so no dialog waits for input.
void TestOknaWydruku::drukZPodgladuDoPdf() {
    KontekstAplikacji k;
    OdpowiedziZeSkryptu odp;
    Komunikaty kom(k.komunikaty, &odp);
    Tf_podglad v(nullptr, &kom);
    wypelnij(v.raport(), 600);
    v.drukarkiSystemu = [] { return QStringList(); };  // a machine without a printer
    const QString pdf = m_tmp.filePath(QStringLiteral("z_podgladu.pdf"));
    v.zapytajOPlikPdf = [pdf] { return pdf; };
    // Stays 0 if the preview is never handed over, which makes the page count check after
    // podglad() fail.
    int stronyPodgladu = 0;
    v.pokazPodglad = [&](Tf_RichEditPR3_Preview& p) {
        stronyPodgladu = p.liczbaStron();
        // A failed check inside a lambda normally leaves only the lambda. The test function then
        // goes on, but drukuj() has not been called, so no PDF is written.
        QVERIFY(p.findChild<QToolButton*>(QStringLiteral("SpeedButton5"))->isEnabled());
        QCOMPARE(p.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->currentText(), QStringLiteral("Plik PDF"));
        // Pages 2 to 7 with the odd filter, index 1, leave 3, 5 and 7. Returning true stands for
        // accepting the dialog.
        p.zapytajOZakres = [](Tf_RichEditPR3_PrintRange& z) {
            z.findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->setChecked(true);
            z.findChild<QLineEdit*>(QStringLiteral("MaskEdit1"))->setText(QStringLiteral("2"));
            z.findChild<QLineEdit*>(QStringLiteral("MaskEdit2"))->setText(QStringLiteral("7"));
            z.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentIndex(1);
            return true;
        };
        p.drukuj();
    };
    v.show();
    QVERIFY(v.findChild<QToolButton*>(QStringLiteral("SpeedButton1"))->isEnabled());
    QVERIFY(v.findChild<QToolButton*>(QStringLiteral("SpeedButton2"))->isEnabled());
    v.podglad();
    // The report must reach page 7, otherwise the requested range would run past its end and the
    // expected footers could not all appear.
    QVERIFY(stronyPodgladu >= 7);
    // No message was asked for along the way, so the job went through without a warning or a
    // question.
    QCOMPARE(odp.zadane.size(), 0);
    QCOMPARE(stopkiPdf(pdf), (QStringList{"strona 3", "strona 5", "strona 7"}));
}

void TestOknaWydruku::pustyZakresPrzedPytaniemOPlik() {
    // "od 5 do 2": refused at once; the PDF file is never asked for.
    KontekstAplikacji k;
    OdpowiedziZeSkryptu odp;
    Komunikaty kom(k.komunikaty, &odp);
    Tf_podglad v(nullptr, &kom);
    wypelnij(v.raport(), 600);
    v.drukarkiSystemu = [] { return QStringList(); };
    int pytaniaOPlik = 0;
    // Counts the calls instead of supplying a usable name; the count must still be 0 at the end.
    v.zapytajOPlikPdf = [&pytaniaOPlik] {
        ++pytaniaOPlik;
        return QString();
    };
    v.pokazPodglad = [&](Tf_RichEditPR3_Preview& p) {
        // The combo box is left alone, so the reversed limits by themselves make the range empty.
        p.zapytajOZakres = [](Tf_RichEditPR3_PrintRange& z) {
            z.findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->setChecked(true);
            z.findChild<QLineEdit*>(QStringLiteral("MaskEdit1"))->setText(QStringLiteral("5"));
            z.findChild<QLineEdit*>(QStringLiteral("MaskEdit2"))->setText(QStringLiteral("2"));
            return true;
        };
        p.drukuj();
    };
    v.show();
    v.podglad();
    QCOMPARE(pytaniaOPlik, 0);
    // The size is compared before the element is read: a mismatch ends the test here, so zadane[0]
    // is not reached on an empty list.
    QCOMPARE(odp.zadane.size(), 1);
    QCOMPARE(odp.zadane[0].tekst, QStringLiteral("W podanym zakresie nie ma żadnej strony do wydrukowania."));
}

void TestOknaWydruku::drukujWidokDoPdf() {
    KontekstAplikacji k;
    OdpowiedziZeSkryptu odp;
    Komunikaty kom(k.komunikaty, &odp);
    Tf_podglad v(nullptr, &kom);
    wypelnij(v.raport(), 200);
    v.drukarkiSystemu = [] { return QStringList(); };
    // The name has no extension on purpose of the check below: the output is looked for under
    // "widok.pdf", so printing has to append the suffix.
    const QString pdf = m_tmp.filePath(QStringLiteral("widok"));
    v.zapytajOPlikPdf = [pdf] { return pdf; };
    v.show();
    // With no system printers the list still offers one entry, so printing to a file stays
    // possible.
    QCOMPARE(v.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->count(), 1);
    v.drukuj();
    QCOMPARE(v.result(), int(QDialog::Accepted));
    // The expected page count comes from laying out the same report with the PDF measures. A fixed
    // number would depend on the fonts of the machine.
    const int n = UkladStron(v.raport(), miaryPdf()).liczbaStron();
    QStringList oczekiwane;
    for (int s = 1; s <= n; ++s) oczekiwane << QStringLiteral("strona %1").arg(s);
    QCOMPARE(stopkiPdf(pdf + QStringLiteral(".pdf")), oczekiwane);
}

void TestOknaWydruku::czcionkaWidoku() {
    KontekstAplikacji k;
    OdpowiedziZeSkryptu odp;
    Komunikaty kom(k.komunikaty, &odp);
    Tf_podglad v(nullptr, &kom);
    wypelnij(v.raport(), 4);
    // Only the family and the size may change; the loop below also checks that bold and italic
    // survive.
    v.zastosujCzcionke(QStringLiteral("Liberation Mono"), 14);
    int pogrubione = 0, kursywa = 0;
    // Walks the text run by run, a fragment being a stretch with one character format. Blocks
    // without text have no fragments and add nothing to the counts. The formats hold the requested
    // family, so the check doesn't need that font to be installed.
    for (QTextBlock b = v.raport().dokument()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            QCOMPARE(f.fontFamilies().toStringList(), QStringList{QStringLiteral("Liberation Mono")});
            QCOMPARE(f.fontPointSize(), 14.0);
            pogrubione += f.fontWeight() >= QFont::Bold ? 1 : 0;
            kursywa += f.fontItalic() ? 1 : 0;
        }
    // Paragraphs 1 and 3 are bold, 2 and 4 italic, each as one fragment.
    QCOMPARE(pogrubione, 2);
    QCOMPARE(kursywa, 2);
}

void TestOknaWydruku::wyborWpisow() {
    KontekstAplikacji k;
    Tf_wydruk w(&k);
    auto* lista = w.findChild<QListWidget*>(QStringLiteral("CheckListBox1"));
    QCOMPARE(lista->count(), LICZBA_WPISOW_WYDRUKU);
    // Positions in the list are not section numbers: section 8 stands at index 11. Code that uses
    // the ticks must go by index.
    QCOMPARE(lista->item(11)->text(), QStringLiteral("8. Dane o publikacjach naukowych i monografiach"));
    lista->item(22)->setCheckState(Qt::Checked);  // as a click on the box does
    QVector<bool> z = w.zaznaczone();
    // The slice covers indexes 21 to 27. Ticking item 22 also ticked 23 to 26, while its
    // neighbours 21 and 27 stayed clear.
    QCOMPARE(z.mid(21, 7), (QVector<bool>{false, true, true, true, true, true, false}));
    lista->item(22)->setCheckState(Qt::Unchecked);
    // Clearing item 22 clears the four entries that followed it as well, so nothing is left
    // ticked.
    QCOMPARE(w.zaznaczone().count(true), 0);

    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("Button3")), Qt::LeftButton);  // "wszystkie"
    QCOMPARE(w.zaznaczone().count(true), LICZBA_WPISOW_WYDRUKU);
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("Button4")), Qt::LeftButton);  // "żaden"
    QCOMPARE(w.zaznaczone().count(true), 0);

    QVector<bool> drukowane;
    // Receives the ticks that the button passes on. The vector starts empty, so if the callback is
    // not called the count check fails before index 33 is read.
    w.drukuj = [&](const QVector<bool>& d) { drukowane = d; };
    lista->item(33)->setCheckState(Qt::Checked);
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);  // "drukuj"
    QCOMPARE(drukowane.count(true), 1);
    QVERIFY(drukowane[33]);
    // Showing the window again unticks everything.
    w.show();
    QCOMPARE(w.zaznaczone().count(true), 0);
    w.hide();
}

void TestOknaWydruku::menuWidocznyZakres() {
    test::OknoGlowne o;
    auto* okna = o.f->findChild<OknaWydruku*>(QStringLiteral("OknaWydruku"));
    QVERIFY(okna);
    int pokazano = 0;
    // Replaces showing the view window with a counter, so trigger() returns at once and the
    // prepared report can be read from f_podglad().
    okna->pokazPodglad = [&] { ++pokazano; };
    auto* widoczny = o.f->findChild<QAction*>(QStringLiteral("WidocznyZakresDanych"));
    QVERIFY(widoczny);

    // Section 1 on its sub-page "Rok sprawozdawczy": a report with header and footer only.
    o.wybierz(0);
    widoczny->trigger();
    QCOMPARE(pokazano, 1);
    // The header is kept in header_text, outside the document, so the document can be empty while
    // the header is set.
    QVERIFY(okna->f_podglad()->raport().dokument()->isEmpty());
    QCOMPARE(okna->f_podglad()->raport().header_text,
             QStringLiteral("Velmira jednostki za rok %1").arg(o.f->kontekst().rok_sprawozdania));

    // Section 20 on "Systemy jakości": its sub-heading without the heading of section 20.
    o.wybierz(19);
    o.k<QTabWidget>(QStringLiteral("PageControl4"))->setCurrentIndex(1);
    widoczny->trigger();
    // In plain text each paragraph break reads as a single "\n", which is why the expected strings
    // have no "\r".
    const QString t = okna->f_podglad()->raport().dokument()->toPlainText();
    QVERIFY2(t.startsWith(QStringLiteral("Wdrożone systemy jakości\nLiczba wdrożonych systemów jakości: ")),
             qPrintable(t));
    QVERIFY(!t.contains(QStringLiteral("20. Laboratoria")));

    // Section 8 on its first sub-page: the publication lists, with what the main window shows.
    o.wybierz(7);
    widoczny->trigger();
    const QString t8 = okna->f_podglad()->raport().dokument()->toPlainText();
    // The text starts with section 8 although section 20 was reported just before, so each use of
    // the menu replaces the earlier report instead of adding to it.
    QVERIFY2(t8.startsWith(QStringLiteral("8. Dane o publikacjach naukowych i monografiach\n\n8.1.a")), qPrintable(t8));
    QVERIFY2(t8.contains(QStringLiteral("Liczba publikacji ogółem: 0\n")), qPrintable(t8));
    QCOMPARE(pokazano, 3);
}

void TestOknaWydruku::menuCalaAnkieta() {
    test::OknoGlowne o;
    auto* okna = o.f->findChild<OknaWydruku*>(QStringLiteral("OknaWydruku"));
    QVERIFY(okna);
    okna->pokazPodglad = [] {};
    // A value typed on a page in edit mode is saved first (notice 3 answered "Tak").
    o.wybierz(22);
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb232")), Qt::LeftButton);
    o.k<QLineEdit>(QStringLiteral("e241"))->setText(QStringLiteral("Źrebięcka"));
    // The answer has to be queued before the action is triggered, because the notice is raised and
    // answered while trigger() runs.
    o.odp.dodaj(WYNIK_PIERWSZY);
    o.f->findChild<QAction*>(QStringLiteral("CalaAnkiete"))->trigger();
    QVERIFY(!o.f->kontekst().zmiany_w_toku);
    const QString t = okna->f_podglad()->raport().dokument()->toPlainText();
    QVERIFY(t.startsWith(QStringLiteral("1. Informacje o jednostce naukowej\n\nDane podstawowe:\n")));
    // The typed value reaches the report, so saving comes before the report is built. Its Polish
    // letters must also arrive unchanged.
    QVERIFY(t.contains(QStringLiteral("Nazwisko: Źrebięcka\n")));
    QVERIFY(t.endsWith(QStringLiteral("Inne ważne informacje\n\n")));
    // The view window's control shows the same document.
    QCOMPARE(okna->f_podglad()->RichEditPR31()->document(), okna->f_podglad()->raport().dokument());
}

void TestOknaWydruku::literyMenuPodgladow() {
    // Both preview windows: every menu item has an underlined letter, unique within its menu.
    TRichEditPR3 k;
    wypelnij(k, 3);
    const UkladStron u(k, miaryPdf());
    Tf_RichEditPR3_Preview p(k, u);
    auto* pasek = p.findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
    QVERIFY(pasek);
    // The "&" stands before the underlined letter. Uniqueness counts within one menu only, so D
    // may serve both "Drukuj" on the bar and "Dopasuj do strony" in a submenu.
    QCOMPARE(test::teksty(pasek->actions()), (QStringList{"&Drukuj", "&Widok", "&Strona", "&Zamknij"}));
    QCOMPARE(test::teksty(p.findChild<QMenu*>(QStringLiteral("Widok1"))->actions()),
             (QStringList{"Po&większ", "&Dopasuj do strony", "Po&mniejsz"}));
    QCOMPARE(test::teksty(p.findChild<QMenu*>(QStringLiteral("Strona1"))->actions()),
             (QStringList{"&Pierwsza\tHome", "Pop&rzednia\tPgUp", "&Następna\tPgDown", "&Ostatnia\tEnd"}));
    // The helper returns a list of problems found from the menu bar; an empty list means success,
    // and otherwise the joined text becomes the failure message.
    QStringList bledy = test::bledyAkceleratorow(pasek);
    QVERIFY2(bledy.isEmpty(), qPrintable(bledy.join(QLatin1Char('\n'))));

    OdpowiedziZeSkryptu odp;
    KontekstAplikacji kontekst;
    Komunikaty kom(kontekst.komunikaty, &odp);
    Tf_podglad v(nullptr, &kom);
    auto* pasekV = v.findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
    QVERIFY(pasekV);
    // The last entry uses W because P already belongs to "Podgląd wydruku". A new entry has to
    // take a letter still free on this bar.
    QCOMPARE(test::teksty(pasekV->actions()), (QStringList{"&Drukuj", "&Podgląd wydruku", "&Ustawienia", "Po&wrót"}));
    bledy = test::bledyAkceleratorow(pasekV);
    QVERIFY2(bledy.isEmpty(), qPrintable(bledy.join(QLatin1Char('\n'))));
}

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestOknaWydruku)
#include "test_okna_wydruku.moc"
