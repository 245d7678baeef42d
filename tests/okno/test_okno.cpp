// The main window's section pages: every section reached through the combo with all its
// controls, edit and view mode, notice 3 on leaving a section or sub-page, field checks,
// Enter navigation, pickers, section grids, save and reload.
// With VELMIRA_ZRZUTY=<folder> every section page is also saved there as a PNG.
#include <QtTest>
#include <QtWidgets>
#include <QSqlQuery>

#include "lists/okna_wykazow.h"
#include "lists/tstringgridpr2.h"
#include "shell/komunikaty.h"
#include "shell/strony_sekcji.h"
#include "shell/tf_main.h"
#include "shell/tytuly_sekcji.h"
#include "store/katalogi.h"
#include "store/sekcje.h"
#include "okno_glowne.h"
#include "testhome.h"
#include "wykazy_probne.h"

using namespace velmira;

namespace {

// View-mode background expected on a field. trybPodgladuIEdycji compares it with tlo() and expects
// plain white once editing starts, so a change of the view colour in the program has to be
// repeated here.
const QColor PODGLAD(244, 244, 234);

// A started main window (see OknoGlowne) that counts notice 3.
struct Okno : test::OknoGlowne {
    using OknoGlowne::OknoGlowne;
    // Recognises notice 3 by its opening sentence among the questions recorded in odp.zadane. The
    // tests do not clear that list, so the count is cumulative: notice3PrzyZmianiePodstrony
    // expects 1, then 2, then 3 within one window.
    int ileNotice3() const
    {
        int n = 0;
        for (const auto& p : odp.zadane)
            if (p.tekst.startsWith(QStringLiteral("Dane widoczne na ekranie zostały zmienione."))) ++n;
        return n;
    }
};

QColor tlo(QWidget* w) { return w->palette().color(QPalette::Base); }

}  // namespace

// The test functions build their own window, so no test depends on what another one left behind.
// Where state has to outlive a window, as in zapisIPonowneWczytanie, a TestHome declared in the
// same function holds the folder.
class TestOkno : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wszystkieSekcje();
    void trybPodgladuIEdycji();
    // Qt Test pairs a slot ending in _data with the test of the same name and runs that test once
    // per row. Renaming one without the other breaks the pairing, and QFETCH then finds no data.
    void notice3PrzyZmianieSekcji_data();
    void notice3PrzyZmianieSekcji();
    void notice3PrzyZmianiePodstrony();
    void kontrolaPola_data();
    void kontrolaPola();
    void sumySekcji3();
    void sprawdzFinansePrzedZapisem();
    void enterPrzechodzi();
    void wyborDyscyplinIPKD();
    void siatkaSekcji();
    void zapisIPonowneWczytanie();
    void menuPolaSekcji();
    void liczbyWykazowPoStarcie();
    void dlugiTekstPokazanyCaly();
};

// Compares the descriptors from sekcje() with the live widgets. A field added to a descriptor is
// covered here without further work, provided its control carries the declared object name.
void TestOkno::wszystkieSekcje()
{
    Okno o;
    const QString zrzuty = qEnvironmentVariable("VELMIRA_ZRZUTY");
    for (int i = 0; i < LICZBA_SEKCJI; ++i) {
        o.wybierz(i);
        QCOMPARE(o.f->strony()->currentIndex(), i);
        QWidget* strona = o.f->strony()->currentWidget();
        QCOMPARE(strona->objectName(), QStringLiteral("t%1").arg(i));
        for (const SekcjaOpis& opis : sekcje()) {
            // Descriptors count sections from 1 and the combo from 0, so index 0 matches numer 1.
            // The loop goes on after a match because a section with sub-pages can have several
            // descriptors under the same number.
            if (opis.numer != i + 1) continue;
            // The sub-page has to be brought to the front before its fields are examined, since
            // isVisible() is false for widgets on a hidden tab.
            if (opis.kontrolkaPodstron) {
                auto* pc = o.k<QTabWidget>(QString::fromLatin1(opis.kontrolkaPodstron));
                QVERIFY(pc);
                QWidget* pod = o.k(QString::fromLatin1(opis.podstrona));
                QVERIFY2(pod, opis.podstrona);
                QCOMPARE(pc->tabText(pc->indexOf(pod)), QString::fromUtf8(opis.tytulPodstrony));
                pc->setCurrentWidget(pod);
                // Lets pending show and layout events run, so that the geometry checks below
                // measure the final sizes.
                QApplication::processEvents();
            }
            for (const PoleSekcji& p : opis.pola) {
                if (p.etykieta && p.nazwaEtykiety) {
                    auto* l = o.k<QLabel>(QString::fromLatin1(p.nazwaEtykiety));
                    QVERIFY2(l, p.nazwaEtykiety);
                    QCOMPARE(l->text(), QString::fromUtf8(p.etykieta));
                }
                // A row may declare a caption without a control. Its label was checked above and
                // nothing else applies to it.
                if (!p.pole) continue;
                QWidget* w = o.k(QString::fromLatin1(p.pole));
                QVERIFY2(w, p.pole);
                QVERIFY2(w->isVisible(), p.pole);
                // The lookup by name does not say which page a control sits on. This catches one
                // that exists and is visible but was built outside the current section.
                QVERIFY2(strona->isAncestorOf(w), p.pole);
                // Reachable at 1280x800: scrolled into view, the field shows whole.
                for (QWidget* a = w->parentWidget(); a; a = a->parentWidget())
                    if (auto* sa = qobject_cast<QScrollArea*>(a)) {
                        sa->ensureWidgetVisible(w);
                        QApplication::processEvents();
                        break;
                    }
                // The visible region is clipped by the parent widgets, so a field partly outside
                // the scroll viewport gives a smaller rectangle. A field 200 pixels wide with 20
                // cut off gives 180 and fails.
                QVERIFY2(w->visibleRegion().boundingRect().size() == w->size(), p.pole);
                // Qt returns a negative size hint for a widget that has no recommended minimum.
                // The second half of the condition lets such widgets through.
                QVERIFY2(w->width() >= w->minimumSizeHint().width() || w->minimumSizeHint().width() <= 0, p.pole);
                if (p.etykieta && p.edytor != Edytor::Wybor) {
                    bool znaleziono = false;
                    // The label must have the declared text and also name this field as its buddy.
                    // A correct caption attached to a neighbouring field therefore still fails.
                    for (QLabel* l : strona->findChildren<QLabel*>())
                        if (l->buddy() == w && l->text() == QString::fromUtf8(p.etykieta)) znaleziono = true;
                    QVERIFY2(znaleziono, p.pole);
                }
                if (p.edytor == Edytor::PrzyciskWykazu) {
                    // No list has any rows in this run, so the caption has to show a count of
                    // zero.
                    QCOMPARE(qobject_cast<QPushButton*>(w)->text(), QStringLiteral("liczba=0 -> wykaz"));
                    QVERIFY2(w->isEnabled(), p.pole);  // list buttons work in view mode
                }
                if (p.edytor == Edytor::Combo)
                    QCOMPARE(qobject_cast<QComboBox*>(w)->count(), int(p.elementy.size()));
                // Row 0 of the grid holds the headings, which are compared with those built from
                // opis.siatka. A descriptor with a Siatka field must therefore have opis.siatka
                // set.
                if (p.edytor == Edytor::Siatka) {
                    auto* g = qobject_cast<TStringGridPR2*>(w);
                    QVERIFY(g);
                    QCOMPARE(g->Tag, 1);
                    const QStringList nagl = naglowkiSiatki(*opis.siatka);
                    QCOMPARE(g->ColCount(), nagl.size());
                    // The load puts the sort marker on column 0.
                    QCOMPARE(g->Cells(0, 0), QStringLiteral("* ") + nagl[0]);
                    for (int c = 1; c < nagl.size(); ++c) QCOMPARE(g->Cells(c, 0), nagl[c]);
                }
            }
            // The name is built from the section number padded to two digits plus the sub-page, if
            // there is one: index 7 with t81 gives sekcja_08_t81.png, index 21 without a sub-page
            // gives sekcja_22.png. The folder must exist beforehand, since saving a pixmap does
            // not create it.
            if (!zrzuty.isEmpty())
                o.f->grab().save(QStringLiteral("%1/sekcja_%2%3.png")
                                     .arg(zrzuty)
                                     .arg(i + 1, 2, 10, QLatin1Char('0'))
                                     .arg(opis.podstrona ? QStringLiteral("_") + QLatin1String(opis.podstrona)
                                                         : QString()));
        }
        // Form pages open in view mode: edit button shown, save and discard hidden.
        if (StronySekcji::Strona* st = o.s->pokazanaStrona(); st && st->zapisz) {
            QVERIFY(st->edycja->isVisible());
            QVERIFY(!st->zapisz->isVisible());
            QVERIFY(!st->pomin->isVisible());
        }
    }
    // Browsing through the sections in view mode must not raise a single question.
    QCOMPARE(o.odp.zadane.size(), 0);
    // Input limits come from the declared column lengths.
    QCOMPARE(o.k<QLineEdit>(QStringLiteral("e241"))->maxLength(), 60);
    QCOMPARE(o.k<QLineEdit>(QStringLiteral("e003"))->maxLength(), 14);
    QVERIFY(o.k(QStringLiteral("me361")));
    // me361 is a total filled in by the program, as sumySekcji3 shows, so the user must not be
    // able to type in it. me363 shows that an amount starts as a zero with a decimal comma and two
    // places.
    QVERIFY(qobject_cast<QLineEdit*>(o.k(QStringLiteral("me361")))->isReadOnly());
    QCOMPARE(qobject_cast<QLineEdit*>(o.k(QStringLiteral("me363")))->text(), QStringLiteral("0,00"));
    // Checks presence alone; the failure message is the name of the missing control.
    for (const char* n : {"lv021", "lb022", "BitBtn3", "BitBtn4", "Edit2", "BitBtn9", "rb031", "rb032", "lv031",
                          "lb032", "BitBtn1", "BitBtn2", "Edit1", "BitBtn8", "m231", "bb221", "bb222", "bb223",
                          "m251", "bb241", "bb242", "bb243"})
        QVERIFY2(o.k(QLatin1String(n)), n);
}

// Takes one page from view to edit and back by discarding, then a second page from view to edit
// and back by saving. The reload at the end shows that the saved text reached the database.
void TestOkno::trybPodgladuIEdycji()
{
    Okno o;
    o.wybierz(22);  // section 23
    auto* e = o.k<QLineEdit>(QStringLiteral("e241"));
    QVERIFY(!e->isEnabled());
    QCOMPARE(tlo(e), PODGLAD);
    QVERIFY(!o.f->kontekst().zmiany_w_toku);
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb232")), Qt::LeftButton);
    QVERIFY(e->isEnabled());
    QCOMPARE(tlo(e), QColor(Qt::white));
    // The flag is raised by entering edit mode, before anything is typed. Leaving a page that was
    // opened for editing therefore asks notice 3 even if no value was changed.
    QVERIFY(o.f->kontekst().zmiany_w_toku);
    QVERIFY(o.k(QStringLiteral("bb231"))->isVisible());
    QVERIFY(o.k(QStringLiteral("bb233"))->isVisible());
    QVERIFY(!o.k(QStringLiteral("bb232"))->isVisible());
    // Save and discard carry the same tag, so the tag identifies the page and not the action. The
    // edit button has 0.
    QCOMPARE(o.k(QStringLiteral("bb231"))->property("tag").toInt(), 24);
    QCOMPARE(o.k(QStringLiteral("bb233"))->property("tag").toInt(), 24);
    QCOMPARE(o.k(QStringLiteral("bb232"))->property("tag").toInt(), 0);
    e->setText(QStringLiteral("Nowak"));
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb233")), Qt::LeftButton);  // discard
    QVERIFY(!e->isEnabled());
    // Discarding brings back the stored value, which is empty in a fresh database, and not the
    // typed text.
    QCOMPARE(e->text(), QString());
    QVERIFY(!o.f->kontekst().zmiany_w_toku);
    // The memo page of section 22 follows the same model.
    o.wybierz(21);
    auto* m = o.k<QPlainTextEdit>(QStringLiteral("m231"));
    QVERIFY(!m->isEnabled());
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb222")), Qt::LeftButton);
    QVERIFY(m->isEnabled());
    m->setPlainText(QStringLiteral("  Osiągnięcie roku  "));
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb221")), Qt::LeftButton);
    QVERIFY(!m->isEnabled());
    // Saving a page is separate from saving the data file, so after a page save this flag must
    // read false.
    QVERIFY(!o.f->kontekst().dane_zapisane);
    // The argument is the page's own number, which can differ from the section number: the memo of
    // section 22 loads as 23, section 4 as 4 and sub-page t01 as 101. The reloaded text also shows
    // that the blanks around it were stripped.
    o.s->wczytaj(23);
    QCOMPARE(m->toPlainText(), QStringLiteral("Osiągnięcie roku"));
}

void TestOkno::notice3PrzyZmianieSekcji_data()
{
    QTest::addColumn<int>("stan");  // state of notice 3: 1 asked, 2 silent "Tak", 0 silent "Nie"
    QTest::addColumn<int>("odpowiedz");
    // Expected content of me41 after leaving the page: 15 if the entry was saved, 0 if it was
    // thrown away and the stored value came back.
    QTest::addColumn<QString>("poPowrocie");
    QTest::newRow("Tak zapisuje") << 1 << WYNIK_PIERWSZY << QStringLiteral("15");
    QTest::newRow("Nie odrzuca") << 1 << WYNIK_DRUGI << QStringLiteral("0");
    // With the notice silenced no answer is queued, so the 0 in the answer column of this row and
    // the next is a filler that the test does not use.
    QTest::newRow("wyciszony z Tak zapisuje") << 2 << 0 << QStringLiteral("15");
    QTest::newRow("wyciszony z Nie odrzuca") << 0 << 0 << QStringLiteral("0");
}

void TestOkno::notice3PrzyZmianieSekcji()
{
    QFETCH(int, stan);
    QFETCH(int, odpowiedz);
    QFETCH(QString, poPowrocie);
    Okno o;
    // The index is the number of the notice. It is set after the window has started, so it
    // replaces whatever state the start-up put there.
    o.f->kontekst().komunikaty[3] = stan;
    o.wybierz(3);  // section 4
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb42")), Qt::LeftButton);
    auto* me41 = o.k<QLineEdit>(QStringLiteral("me41"));
    me41->setText(QStringLiteral("15"));
    // The reply must be queued before the section changes, because the question is asked and
    // answered inside that call. For the silenced states the queue stays empty, and the checks
    // below confirm that nothing was asked.
    if (stan == 1) o.odp.dodaj(odpowiedz);
    o.wybierz(4);  // section 5
    QCOMPARE(o.ileNotice3(), stan == 1 ? 1 : 0);
    QCOMPARE(o.odp.zadane.size(), stan == 1 ? 1 : 0);
    if (stan == 1) QCOMPARE(o.odp.zadane.first().przyciski, TAK | NIE);
    // Both answers let the change of section go ahead; they differ in what happens to the entry.
    QCOMPARE(o.f->strony()->currentIndex(), 4);
    QVERIFY(!o.f->kontekst().zmiany_w_toku);
    QCOMPARE(me41->text(), poPowrocie);
    QVERIFY(!me41->isEnabled());
    // Without pending changes nothing is asked.
    o.wybierz(3);
    QCOMPARE(o.odp.zadane.size(), stan == 1 ? 1 : 0);
    // A fresh load from the database rules out that the field merely kept its text on screen.
    o.s->wczytaj(4);
    QCOMPARE(me41->text(), poPowrocie);
}

// Leaves two tab controls in turn and then runs the exit check, with one scripted answer for each
// question. The edits must be settled before the next step, or the question would appear earlier
// than the test expects.
void TestOkno::notice3PrzyZmianiePodstrony()
{
    Okno o;
    auto* pc = o.k<QTabWidget>(QStringLiteral("PageControl1"));
    QCOMPARE(pc->currentWidget()->objectName(), QStringLiteral("t05"));
    pc->setCurrentWidget(o.k(QStringLiteral("t01")));
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb002")), Qt::LeftButton);
    o.k<QLineEdit>(QStringLiteral("e001"))->setText(QStringLiteral("Instytut Łączności"));
    o.odp.dodaj(WYNIK_PIERWSZY);
    pc->setCurrentWidget(o.k(QStringLiteral("t02")));
    QCOMPARE(o.ileNotice3(), 1);
    QVERIFY(!o.f->kontekst().zmiany_w_toku);
    // The edit mode of t01 must not carry over to the sub-page now shown.
    QVERIFY(!o.k(QStringLiteral("e011"))->isEnabled());
    o.s->wczytaj(101);
    QCOMPARE(o.k<QLineEdit>(QStringLiteral("e001"))->text(), QStringLiteral("Instytut Łączności"));
    // Section 8: t81..t83 never ask; leaving t84 with changes asks.
    o.wybierz(7);
    auto* pc2 = o.k<QTabWidget>(QStringLiteral("PageControl2"));
    QCOMPARE(pc2->currentWidget()->objectName(), QStringLiteral("t81"));
    pc2->setCurrentWidget(o.k(QStringLiteral("t84")));
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb82")), Qt::LeftButton);
    o.odp.dodaj(WYNIK_DRUGI);
    pc2->setCurrentWidget(o.k(QStringLiteral("t81")));
    // One question came from t01 and one from t84, which makes two. Nothing was typed on t84;
    // being in edit mode was enough.
    QCOMPARE(o.ileNotice3(), 2);
    // The exit sequence settles pending changes too (menu Koniec path).
    o.wybierz(22);
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb232")), Qt::LeftButton);
    o.odp.dodaj(WYNIK_DRUGI);
    // Answering "Nie" discards the entry but still counts as settled, so the result is true and
    // the exit may continue.
    QVERIFY(o.f->ZatwierdzZmiany());
    QCOMPARE(o.ileNotice3(), 3);
    QVERIFY(!o.k(QStringLiteral("e241"))->isEnabled());
}

void TestOkno::kontrolaPola_data()
{
    // Here sekcja is the combo index, so 4 stands for section 5 and 5 for section 6.
    QTest::addColumn<int>("sekcja");
    QTest::addColumn<QString>("edycja");
    QTest::addColumn<QString>("pole");
    QTest::addColumn<QString>("wpis");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("wynik");
    QTest::newRow("kwota z kropka") << 4 << "bb52" << "me51" << "12.5" << false << "12.5";
    // The decimal separator is the comma, and an accepted amount is padded to two places: 12,5
    // becomes 12,50. The row above shows that 12.5 is refused and left as typed.
    QTest::newRow("kwota z przecinkiem") << 4 << "bb52" << "me51" << "12,5" << true << "12,50";
    QTest::newRow("pusta kwota") << 4 << "bb52" << "me51" << "" << false << "";
    // An integer field may be left empty, while the amount field in the row above may not.
    QTest::newRow("puste calkowite") << 5 << "bb62" << "me61" << "" << true << "";
    QTest::newRow("calkowite z litera") << 5 << "bb62" << "me61" << "1a" << false << "1a";
}

void TestOkno::kontrolaPola()
{
    QFETCH(int, sekcja);
    QFETCH(QString, edycja);
    QFETCH(QString, pole);
    QFETCH(QString, wpis);
    QFETCH(bool, ok);
    QFETCH(QString, wynik);
    Okno o;
    QApplication::setActiveWindow(o.f.get());
    // Keyboard focus is given to widgets of the active window, so without this wait the focus
    // checks could fail for reasons unrelated to the field check.
    QVERIFY(QTest::qWaitForWindowActive(o.f.get()));
    o.wybierz(sekcja);
    QTest::mouseClick(o.k<QPushButton>(edycja), Qt::LeftButton);
    auto* e = o.k<QLineEdit>(pole);
    e->setFocus();
    QTRY_VERIFY(e->hasFocus());
    e->setText(wpis);
    // Swaps the last digit of the edit button's name for 3, which gives the discard button of the
    // same page: bb52 becomes bb53. The button receives the focus but is not clicked, so the field
    // is left without discarding the entry.
    o.k<QPushButton>(edycja.left(edycja.size() - 1) + QLatin1Char('3'))->setFocus();  // leave the field
    QApplication::processEvents();
    QCOMPARE(e->text(), wynik);
    QCOMPARE(o.odp.zadane.size(), ok ? 0 : 1);
    if (!ok) {
        QCOMPARE(o.odp.zadane.first().tekst, QStringLiteral("Podana wartość jest nieprawidłowa"));
        QCOMPARE(o.odp.zadane.first().przyciski, int(DALEJ));
        // Polls instead of checking once, because the focus may return to the field only after
        // further events have been processed.
        QTRY_VERIFY(e->hasFocus());  // the field keeps the focus
    }
}

void TestOkno::sumySekcji3()
{
    Okno o;
    QApplication::setActiveWindow(o.f.get());
    QVERIFY(QTest::qWaitForWindowActive(o.f.get()));
    o.wybierz(2);
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb32")), Qt::LeftButton);
    auto* me311 = o.k<QLineEdit>(QStringLiteral("me311"));
    auto* me321 = o.k<QLineEdit>(QStringLiteral("me321"));
    // A blank addend is set up on purpose. After the move to the next field it must read 0, and
    // the total in me361 must be 7 + 0 = 7, without any notice about the empty field.
    me321->setText(QString());
    me311->setFocus();
    QTRY_VERIFY(me311->hasFocus());
    me311->setText(QStringLiteral("7"));
    QTest::keyClick(me311, Qt::Key_Return);  // Enter moves along the row
    QTRY_VERIFY(o.k(QStringLiteral("me312"))->hasFocus());
    QCOMPARE(me321->text(), QStringLiteral("0"));
    QCOMPARE(o.k<QLineEdit>(QStringLiteral("me361"))->text(), QStringLiteral("7"));
    QCOMPARE(o.odp.zadane.size(), 0);
}

// Saving is refused when the second amount exceeds the first by more than 0,01. With 100,00
// against 100,02 the difference is 0,02 and the save stops; with 100,01 it is 0,01 and the save
// goes through.
void TestOkno::sprawdzFinansePrzedZapisem()
{
    Okno o;
    o.wybierz(16);  // section 17
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb172")), Qt::LeftButton);
    o.k<QLineEdit>(QStringLiteral("me1801"))->setText(QStringLiteral("100,00"));
    o.k<QLineEdit>(QStringLiteral("me1802"))->setText(QStringLiteral("100,02"));
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb171")), Qt::LeftButton);
    QCOMPARE(o.odp.zadane.size(), 1);
    QVERIFY(o.odp.zadane.first().tekst.contains(QStringLiteral("ogółem (bez amortyzacji środków trwałych)*")));
    // A refused save must leave the page open for correction, with the pending changes still
    // flagged.
    QVERIFY(o.k(QStringLiteral("me1801"))->isEnabled());  // still in edit mode
    QVERIFY(o.f->kontekst().zmiany_w_toku);
    o.k<QLineEdit>(QStringLiteral("me1802"))->setText(QStringLiteral("100,01"));
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb171")), Qt::LeftButton);
    // Still one question in total, so the second save raised none.
    QCOMPARE(o.odp.zadane.size(), 1);
    QVERIFY(!o.k(QStringLiteral("me1801"))->isEnabled());
    QVERIFY(!o.f->kontekst().zmiany_w_toku);
}

void TestOkno::enterPrzechodzi()
{
    Okno o;
    QApplication::setActiveWindow(o.f.get());
    QVERIFY(QTest::qWaitForWindowActive(o.f.get()));
    o.wybierz(22);
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb232")), Qt::LeftButton);
    QTRY_VERIFY(o.k(QStringLiteral("e241"))->hasFocus());  // UstawFokus
    QTest::keyClick(o.k(QStringLiteral("e241")), Qt::Key_Return);
    QTRY_VERIFY(o.k(QStringLiteral("e242"))->hasFocus());
    o.k(QStringLiteral("e245"))->setFocus();
    QTest::keyClick(o.k(QStringLiteral("e245")), Qt::Key_Return);
    // After the last field Enter moves on to the save button, so the page can be filled in and
    // saved from the keyboard.
    QTRY_VERIFY(o.k(QStringLiteral("bb231"))->hasFocus());
    // Section 5: a heading row is passed over.
    o.odp.dodaj(WYNIK_DRUGI);
    // Section 23 is still in edit mode, so this call raises notice 3 and uses up the answer queued
    // above.
    o.wybierz(4);
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb52")), Qt::LeftButton);
    o.k(QStringLiteral("me53"))->setFocus();
    QTest::keyClick(o.k(QStringLiteral("me53")), Qt::Key_Return);
    QTRY_VERIFY(o.k(QStringLiteral("me54"))->hasFocus());
}

void TestOkno::wyborDyscyplinIPKD()
{
    Okno o;
    auto* pc = o.k<QTabWidget>(QStringLiteral("PageControl1"));
    pc->setCurrentWidget(o.k(QStringLiteral("t03")));
    auto* lv = o.k<QTreeWidget>(QStringLiteral("lv021"));
    auto* lb = o.k<QListWidget>(QStringLiteral("lb022"));
    QCOMPARE(lv->topLevelItemCount(), katalog_dyscyplin().size());
    QCOMPARE(lv->headerItem()->text(1), QStringLiteral("* dyscyplina"));
    QCOMPARE(lv->topLevelItem(0)->text(1), QStringLiteral("agronomia"));  // sorted by name
    // The catalogue and the chosen list follow the same view and edit modes as ordinary fields.
    QVERIFY(!lv->isEnabled());
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb022")), Qt::LeftButton);
    QCOMPARE(o.k<QPushButton>(QStringLiteral("bb022"))->text(), QStringLiteral("dodaj, usuń lub zmień"));
    QVERIFY(lv->isEnabled());
    // The search matches part of a name and ignores case: INFORMAT finds informatyka, whose code
    // is 28.
    o.k<QLineEdit>(QStringLiteral("Edit2"))->setText(QStringLiteral("INFORMAT"));
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("BitBtn9")), Qt::LeftButton);
    QCOMPARE(lv->currentItem()->text(0), QStringLiteral("28"));
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("BitBtn3")), Qt::LeftButton);
    // Adding the same discipline a second time must not create a duplicate, hence the count of 1
    // below.
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("BitBtn3")), Qt::LeftButton);
    QCOMPARE(lb->count(), 1);
    QCOMPARE(lb->item(0)->text(), QStringLiteral("28 - informatyka"));
    // An empty search text counts as not found; it must not match the first row.
    o.k<QLineEdit>(QStringLiteral("Edit2"))->setText(QString());
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("BitBtn9")), Qt::LeftButton);
    QCOMPARE(o.odp.zadane.size(), 1);
    QCOMPARE(o.odp.zadane.first().tekst, QStringLiteral("Nie znaleziono dyscypliny zawierającej podany ciąg znaków"));
    // Sorting by code, then clicking the same heading again changes nothing.
    StronySekcji::sortujListe(lv, 0);
    // Sorting moves the asterisk from the old column heading to the new one, so the old heading
    // must be back to its plain text.
    QCOMPARE(lv->headerItem()->text(0), QStringLiteral("* kod"));
    QCOMPARE(lv->headerItem()->text(1), QStringLiteral("dyscyplina"));
    QCOMPARE(lv->topLevelItem(0)->text(0), QStringLiteral("01"));
    // The save also ends edit mode, so the later switch to t04 raises no notice 3.
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb021")), Qt::LeftButton);  // save
    o.s->wczytaj(103);
    QCOMPARE(lb->count(), 1);

    // PKD: the edition switch empties the chosen list and refills the table.
    pc->setCurrentWidget(o.k(QStringLiteral("t04")));
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb032")), Qt::LeftButton);
    auto* lv31 = o.k<QTreeWidget>(QStringLiteral("lv031"));
    auto* lb32 = o.k<QListWidget>(QStringLiteral("lb032"));
    lv31->setCurrentItem(lv31->topLevelItem(0));
    // The row is made current and also selected, so the test does not depend on which of the two
    // the add button reads.
    lv31->topLevelItem(0)->setSelected(true);
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    QCOMPARE(lb32->count(), 1);
    o.k<QRadioButton>(QStringLiteral("rb031"))->click();
    QCOMPARE(lb32->count(), 0);
    QCOMPARE(lv31->topLevelItemCount(), katalog_PKD_2004().size());
    o.k<QLineEdit>(QStringLiteral("Edit1"))->setText(QStringLiteral("żadnej takiej działalności"));
    // Enter in the search field starts the search without a click on a button.
    QTest::keyClick(o.k(QStringLiteral("Edit1")), Qt::Key_Return);
    QCOMPARE(o.odp.zadane.last().tekst, QStringLiteral("Nie znaleziono opisu działalności zawierającej podany ciąg znaków"));
    // The entry is put in directly because the edition switch has just emptied the list. Removal
    // needs a selected row to act on.
    lb32->addItem(QStringLiteral("x"));
    lb32->item(0)->setSelected(true);
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("BitBtn2")), Qt::LeftButton);
    QCOMPARE(lb32->count(), 0);
}

void TestOkno::siatkaSekcji()
{
    Okno o;
    o.wybierz(1);  // section 2
    auto* g = o.k<TStringGridPR2>(QStringLiteral("StringGridPR1"));
    QVERIFY(g->isVisible());
    // The new rows replace the whole content including row 0, so the existing heading row is
    // passed back in first.
    g->ustawWiersze({g->wiersze().at(0), {"Zając Ewa", "dyrektor", "1", "a@b"}, {"adamski Jan", "z-ca", "2", ""},
                     {"Ćwik Anna", "", "", ""}});
    // Aims at the middle of the second heading. A press close to its edge could start a column
    // resize instead of a sort.
    const QPoint p(g->horizontalHeader()->sectionViewportPosition(1) + g->columnWidth(1) / 2, 5);
    QTest::mousePress(g->horizontalHeader()->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(g->horizontalHeader()->viewport(), Qt::LeftButton, {}, p);
    QCOMPARE(g->Cells(0, 0), QStringLiteral("Nazwisko i imię"));
    QCOMPARE(g->Cells(1, 0), QStringLiteral("* Stanowisko służbowe"));
    // Empty cells sort before any text, so the row of Ćwik Anna, which has no position, comes
    // first and dyrektor second.
    QCOMPARE(g->Cells(1, 1), QString());
    QCOMPARE(g->Cells(1, 2), QStringLiteral("dyrektor"));
    g->sortujPoNaglowku(0);
    // Names follow Polish order and ignore case. Plain character codes would give Zając, adamski,
    // Ćwik instead, with the capital Z before the small a and Ć last.
    QCOMPARE(g->Cells(0, 1), QStringLiteral("adamski Jan"));
    QCOMPARE(g->Cells(0, 2), QStringLiteral("Ćwik Anna"));
    QCOMPARE(g->Cells(0, 3), QStringLiteral("Zając Ewa"));
    // No popup menu on a section grid; no edit mode either (save/discard never shown).
    QVERIFY(!o.k(QStringLiteral("bb21"))->isVisible());
    QVERIFY(!o.k(QStringLiteral("bb23"))->isVisible());
    // The edit button opens the list window with the page's list kind.
    int otwarty = -1;
    // Replaces the opening of the list window with a recorder of the requested kind. An empty
    // result stands for a window closed without a new count.
    o.s->otworzWykaz = [&](int rodzaj) -> std::optional<int> {
        otwarty = rodzaj;
        return std::nullopt;
    };
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb22")), Qt::LeftButton);
    QCOMPARE(otwarty, 0);
    QCOMPARE(o.k<QPushButton>(QStringLiteral("bb22"))->text(), QStringLiteral("dodaj, usuń lub zmień"));
    QVERIFY(!o.f->kontekst().zmiany_w_toku);
    // List buttons: caption after OK, sums into me8.
    o.wybierz(7);
    o.s->otworzWykaz = [&](int rodzaj) -> std::optional<int> {
        otwarty = rodzaj;
        return rodzaj == 3 ? std::optional<int>(12) : std::nullopt;
    };
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb801")), Qt::LeftButton);
    QCOMPARE(otwarty, 3);
    QCOMPARE(o.k<QPushButton>(QStringLiteral("bb801"))->text(), QStringLiteral("liczba=12 -> wykaz"));
    QCOMPARE(o.k<QLineEdit>(QStringLiteral("me8"))->text(), QStringLiteral("12"));
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb802")), Qt::LeftButton);
    QCOMPARE(otwarty, 4);
    QCOMPARE(o.k<QPushButton>(QStringLiteral("bb802"))->text(), QStringLiteral("liczba=0 -> wykaz"));
    // The second button got no count, so its caption stays at 0 and the sum stays at 12 + 0 = 12.
    QCOMPARE(o.k<QLineEdit>(QStringLiteral("me8"))->text(), QStringLiteral("12"));
    // Section 14: project count from both captions; section 15: licence counts by fee after OK.
    o.wybierz(13);
    // Kind 25 reports 3 and the other kind 4, so me1501 must show 3 + 4 = 7.
    o.s->otworzWykaz = [](int rodzaj) -> std::optional<int> { return rodzaj == 25 ? 3 : 4; };
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb1501")), Qt::LeftButton);
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb1502")), Qt::LeftButton);
    QCOMPARE(o.k<QLineEdit>(QStringLiteral("me1501"))->text(), QStringLiteral("7"));
    QSqlQuery q(o.f->baza().ankieta());
    // The fees sit on the edges of the three ranges: 499999.99 falls below the middle one, 500000
    // and 1000000 both belong to it, and 1000000.5 lies above. The expected counts are therefore
    // 1, 2 and 1.
    QVERIFY(q.exec(QStringLiteral("insert into dane_wykaz_licencji (nazwa_opis, oplata) values ('a', 499999.99), "
                                  "('b', 500000), ('c', 1000000), ('d', 1000000.5)")));
    o.wybierz(14);
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb1619")), Qt::LeftButton);
    QCOMPARE(o.k<QLineEdit>(QStringLiteral("me1519_1"))->text(), QStringLiteral("1"));
    QCOMPARE(o.k<QLineEdit>(QStringLiteral("me1519_2"))->text(), QStringLiteral("2"));
    QCOMPARE(o.k<QLineEdit>(QStringLiteral("me1519_3"))->text(), QStringLiteral("1"));
}

// The inner block destroys the first window before the second one opens the same folder, so the
// values can pass between them only through what was stored on disk.
void TestOkno::zapisIPonowneWczytanie()
{
    test::TestHome dom;
    {
        Okno o(dom.katalog());
        o.wybierz(22);
        QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb232")), Qt::LeftButton);
        o.k<QLineEdit>(QStringLiteral("e241"))->setText(QStringLiteral("Źrebięcka"));
        o.k<QLineEdit>(QStringLiteral("e243"))->setText(QStringLiteral("  22 123 45 67 "));
        QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb231")), Qt::LeftButton);
        QVERIFY(!o.f->kontekst().zmiany_w_toku);
        QVERIFY(!o.k(QStringLiteral("e241"))->isEnabled());
        o.wybierz(3);
        QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb42")), Qt::LeftButton);
        o.k<QLineEdit>(QStringLiteral("me41"))->setText(QStringLiteral("31"));
        o.odp.dodaj(WYNIK_PIERWSZY);  // notice 1: end the program
        o.odp.dodaj(WYNIK_PIERWSZY);  // notice 3: save the pending changes
        o.odp.dodaj(WYNIK_DRUGI);     // no data file save
        o.odp.dodaj(WYNIK_DRUGI);     // notice 2
        // Closing takes the four queued answers in the order they were added. If the program asked
        // its questions in another order, an answer would go to the wrong one.
        o.f->close();
        QCOMPARE(o.ileNotice3(), 1);
        // Zero means that no question came up without a scripted answer.
        QCOMPARE(o.odp.brakOdpowiedzi, 0);
    }
    Okno nowe(dom.katalog());
    // No section is selected in the new window, so the start itself must have loaded the pages.
    // The phone number also comes back without its outer blanks.
    QCOMPARE(nowe.k<QLineEdit>(QStringLiteral("e241"))->text(), QStringLiteral("Źrebięcka"));
    QCOMPARE(nowe.k<QLineEdit>(QStringLiteral("e243"))->text(), QStringLiteral("22 123 45 67"));
    QCOMPARE(nowe.k<QLineEdit>(QStringLiteral("me41"))->text(), QStringLiteral("31"));
}

void TestOkno::menuPolaSekcji()
{
    Okno o;
    // Every text field of the section pages has the field menu instead of the built-in one.
    int pola = 0;
    for (QWidget* w : o.f->strony()->findChildren<QWidget*>()) {
        if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QPlainTextEdit*>(w)) continue;
        // Combo boxes and spin boxes contain a line edit of their own, which is not a field of the
        // section pages.
        if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget())) continue;
        QVERIFY2(w->contextMenuPolicy() == Qt::CustomContextMenu, qPrintable(w->objectName()));
        ++pola;
    }
    // Guards against an empty pass: if the search found no fields, the loop above would succeed
    // without checking anything.
    QVERIFY(pola > 100);

    // The menu of the memo of section 22 in edit mode pastes into it.
    o.wybierz(21);
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb222")), Qt::LeftButton);
    auto* m231 = o.k<QPlainTextEdit>(QStringLiteral("m231"));
    QVERIFY(m231);
    QVERIFY(!m231->isReadOnly() && m231->isEnabled());
    QApplication::clipboard()->setText(QStringLiteral("Wklejone osiągnięcie"));
    // A text edit receives its mouse and menu events on the viewport, so the event is sent there
    // with a position in viewport coordinates.
    QContextMenuEvent klik(QContextMenuEvent::Mouse, QPoint(5, 5), m231->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(m231->viewport(), &klik);
    // The menu must be opened without blocking. With a blocking menu, sendEvent would not return
    // and the test would stop at the line above.
    QMenu* menu = m231->findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    QVERIFY(menu);
    QStringList napisy;
    for (QAction* a : menu->actions()) napisy << a->text();
    QCOMPARE(napisy, (QStringList{"Wytnij", "Kopiuj", "Wklej", "Usuń"}));
    // Index 2 is Wklej, as the comparison above has just confirmed. Triggering the action does not
    // close the menu, so that is done separately.
    menu->actions().at(2)->trigger();
    menu->close();
    QCOMPARE(m231->toPlainText(), QStringLiteral("Wklejone osiągnięcie"));
}

void TestOkno::liczbyWykazowPoStarcie()
{
    test::TestHome dom;
    QVERIFY(dom.ok());
    {
        // The rows are written and the connection object is gone before the window opens the same
        // database.
        Baza baza;
        QVERIFY(baza.otworzAnkiete(dom.sciezkaBazy()));
        QVERIFY(test::zapiszProbneWykazy(baza));
    }
    // Started as the program starts: the list windows attached before the first load.
    OdpowiedziZeSkryptu odp;
    Tf_main f(dom.katalog());
    // The window keeps a pointer to the answer script, so odp is declared before f and is
    // destroyed after it.
    f.ustawOdpowiadajacego(&odp);
    new OknaWykazow(&f);
    f.resize(1280, 800);
    f.show();
    QVERIFY(f.uruchom({QStringLiteral("velmira")}));
    StronySekcji* s = f.stronySekcji();
    QVERIFY(s);
    const struct {
        const char* przycisk;
        const char* podpis;
    } oczekiwane[] = {
        {"bb801", "liczba=2 -> wykaz"},     // kind 3: two publications
        {"bb802", "liczba=0 -> wykaz"},     // kind 4: none
        {"BitBtn36", "liczba=4 -> wykaz"},  // kind 1: 3 + 1 disciplines
        {"BitBtn37", "liczba=0 -> wykaz"},  // kind 2: none
        {"bb1402", "liczba=1 -> wykaz"},    // kind 22: one paper
        {"bb1401", "liczba=0 -> wykaz"},    // kind 21: none
    };
    // No section is selected and no list window is opened first, so these captions can only come
    // from the load at start-up.
    for (const auto& o : oczekiwane) {
        auto* b = s->kontrolka<QPushButton>(QString::fromLatin1(o.przycisk));
        QVERIFY2(b, o.przycisk);
        QCOMPARE(b->text(), QString::fromUtf8(o.podpis));
    }
}

// A stored name longer than its column (a merged or older file) is shown whole; saving the
// page asks before shortening it, and "Nie" saves nothing.
void TestOkno::dlugiTekstPokazanyCaly()
{
    test::TestHome dom;
    // 290 letters plus the 10 characters of the ending make 300. The last letter takes two bytes
    // in UTF-8, so the 300 expected in the question shows that characters are counted, not bytes.
    const QString nazwa300 = QString(290, QLatin1Char('n')) + QStringLiteral("Instytut Ż");
    // Reads the name through a connection of its own, so the result does not depend on what the
    // window holds in memory. If opening or reading fails it returns an empty string, which the
    // comparisons below reject.
    auto nazwaWBazie = [&] {
        QString t;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dlugi_tekst"));
            db.setDatabaseName(dom.sciezkaBazy());
            if (db.open()) {
                QSqlQuery q(db);
                if (q.exec(QStringLiteral("select nazwa from dane_podstawowe")) && q.next()) t = q.value(0).toString();
            }
        }
        // Qt requires that no database or query object still uses a connection when it is removed,
        // hence the inner block above.
        QSqlDatabase::removeDatabase(QStringLiteral("dlugi_tekst"));
        return t;
    };
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dlugi_tekst"));
        db.setDatabaseName(dom.sciezkaBazy());
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.prepare(QStringLiteral("update dane_podstawowe set nazwa = ?")));
        q.addBindValue(nazwa300);
        QVERIFY(q.exec());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("dlugi_tekst"));

    Okno o(dom.katalog());
    auto* e001 = o.k<QLineEdit>(QStringLiteral("e001"));
    // QLineEdit cuts text to its maximum length when it is set, so the usual limit of 255 has to
    // be raised for this value to appear whole.
    QCOMPARE(e001->text(), nazwa300);
    o.odp.dodaj(WYNIK_DRUGI);
    // Page 101 is the sub-page t01. "Nie" makes the save report failure and leaves both the
    // database and the field at 300 characters.
    QVERIFY(!o.s->zapiszZmiany(101));
    QCOMPARE(o.odp.zadane.size(), 1);
    QVERIFY2(o.odp.zadane[0].tekst.contains(QStringLiteral("\n - Pełna nazwa jednostki: 300 / 255\n")),
             qPrintable(o.odp.zadane[0].tekst));
    QCOMPARE(o.odp.zadane[0].przyciski, int(TAK | NIE));
    QCOMPARE(nazwaWBazie(), nazwa300);
    QCOMPARE(e001->text(), nazwa300);
    o.odp.dodaj(WYNIK_PIERWSZY);
    QVERIFY(o.s->zapiszZmiany(101));
    // The first 255 characters are kept. The distinctive ending starts after character 290, so the
    // remainder consists of the letter n alone.
    QCOMPARE(nazwaWBazie(), QString(255, QLatin1Char('n')));
    QCOMPARE(e001->text(), QString(255, QLatin1Char('n')));
    // Once the value fits its column, the field goes back to the normal limit.
    QCOMPARE(e001->maxLength(), 255);
}

// The test class is declared in a .cpp file, so its moc output has to be included below for the
// slots to be found and linked.
QTEST_MAIN(TestOkno)
#include "test_okno.moc"
