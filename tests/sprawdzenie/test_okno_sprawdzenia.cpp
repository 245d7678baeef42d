// Window "Sprawdzenie ankiety": opened from "Sprawdź ankietę" of the data menu, it lists the
// planted survey's findings grouped with their counts; Enter goes to the field (focused on its
// page) or opens the list window with the item selected; the list prints through the print
// engine; a clean survey says there is nothing to mend.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "lists/okna_wykazow.h"
#include "lists/tf_wykazy.h"
#include "lists/tstringgridpr2.h"
#include "okno_glowne.h"
#include "print/tf_podglad.h"
#include "przy_pokazaniu.h"
#include "shell/tf_sprawdzenie.h"
#include "zasiana_ankieta.h"

using namespace velmira;
using namespace velmira::test;

namespace {

// Drives the check window through the real main window and its menu action. Zasiane opens a
// survey, plants the faults if asked, then builds the main window over it and finds the dialog and
// the action. A test first sets a PrzyPokazaniu step, which runs once the dialog is shown, and
// then triggers the action; the step has to close the dialog, and the results are examined after
// the trigger returns. The helpers here read the group captions and find a finding in the
// two-level tree.
QStringList grupy(const QTreeWidget* l)
{
    QStringList g;
    for (int i = 0; i < l->topLevelItemCount(); ++i) g << l->topLevelItem(i)->text(0);
    return g;
}

// The item of a finding whose place reads `miejsce` in the group starting with `grupa`.
QTreeWidgetItem* pozycja(const QTreeWidget* l, const QString& grupa, const QString& miejsce)
{
    // Groups are matched by the start of their caption, so a caller can leave out the rest of a
    // long title and the count at its end; the first matching item wins.
    for (int i = 0; i < l->topLevelItemCount(); ++i) {
        QTreeWidgetItem* g = l->topLevelItem(i);
        if (!g->text(0).startsWith(grupa)) continue;
        for (int j = 0; j < g->childCount(); ++j)
            if (g->child(j)->text(0) == miejsce) return g->child(j);
    }
    // Callers must test for null: inside a step they close the dialog instead of selecting an
    // item.
    return nullptr;
}

}  // namespace

// Each slot makes its own Zasiane, so edits started through one main window do not carry over to
// the next test.
class TestOknoSprawdzenia : public QObject {
    Q_OBJECT

    struct Zasiane {
        // The member order matters: members are destroyed in reverse, so the main window goes
        // before the survey whose directory it was opened on.
        Ankieta a;
        std::unique_ptr<OknoGlowne> o;
        // Both plain pointers are found among the children of the main form, which owns them; they
        // are valid only while `o` lives.
        Tf_sprawdzenie* okno = nullptr;
        QAction* akcja = nullptr;
        bool przygotuj(bool bledy)
        {
            // The faults go in before the main window is created, so the window starts on the
            // survey as planted. A false result here must stop the test, since `okno` and `akcja`
            // are then still null.
            if (!a.otworz() || (bledy && !zasiej(a))) return false;
            o = std::make_unique<OknoGlowne>(a.dom.katalog());
            new OknaWykazow(o->f.get());
            okno = o->f->findChild<Tf_sprawdzenie*>(QStringLiteral("f_sprawdzenie"));
            akcja = o->f->menuBar()->findChild<QAction*>(QStringLiteral("SprawdzAnkiete"));
            // findChild gives null for an unknown object name, so a renamed dialog or action makes
            // the preparation fail here rather than crash a test later.
            return okno && akcja;
        }
    };

private Q_SLOTS:
    void menuZSkrotem()
    {
        Zasiane z;
        QVERIFY(z.przygotuj(false));
        // text() keeps the ampersand that marks the mnemonic letter, so it belongs to the expected
        // string.
        QCOMPARE(z.akcja->text(), QStringLiteral("Sprawdź &ankietę"));
        QCOMPARE(z.akcja->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
    }

    void czystaAnkietaBezBledow()
    {
        Zasiane z;
        QVERIFY(z.przygotuj(false));
        QString naglowek;
        // A count of -1 cannot be mistaken for the expected 0 if the step never fills it in.
        int grup = -1;
        // The step only copies values out. QVERIFY and QCOMPARE return from the function they
        // stand in, so inside the lambda a failure would leave the lambda early and the dialog
        // open.
        PrzyPokazaniu krok(z.okno, [&] {
            naglowek = z.okno->findChild<QLabel*>(QStringLiteral("Label0"))->text();
            grup = z.okno->lista()->topLevelItemCount();
            z.okno->reject();
        });
        z.akcja->trigger();
        QVERIFY(krok.wykonano);
        QCOMPARE(naglowek, QStringLiteral("Nie znaleziono błędów w ankiecie."));
        QCOMPARE(grup, 0);
    }

    void enterPrzenosiDoPola()
    {
        Zasiane z;
        QVERIFY(z.przygotuj(true));
        z.o->wybierz(9);  // another section is shown before the check
        QStringList widziane;
        QString tytul;
        PrzyPokazaniu krok(z.okno, [&] {
            widziane = grupy(z.okno->lista());
            tytul = z.okno->windowTitle();
            QTreeWidgetItem* i = pozycja(z.okno->lista(), u("Sekcja 4."),
                                         u("pole „Ogółem liczba osób, dla których jednostka jest głównym miejscem "
                                           "pracy” (me41)"));
            // Without the item the dialog is still closed, so the test goes on to fail at the
            // checks below instead of waiting.
            if (!i) return z.okno->reject();
            z.okno->lista()->setCurrentItem(i);
            QTest::keyClick(z.okno->lista(), Qt::Key_Return);
        });
        z.akcja->trigger();
        QVERIFY(krok.wykonano);
        QVERIFY(!z.okno->isVisible());
        QCOMPARE(tytul, u("Sprawdzenie ankiety - liczba błędów: 7"));
        // Sections come first, then lists. Each caption ends with its number of findings, and the
        // seven ones add up to the 7 in the window title.
        QCOMPARE(widziane,
                 (QStringList{u("Sekcja 1. Informacje o jednostce naukowej, strona „Dane podstawowe” (1)"),
                              u("Sekcja 4. Ogólna liczba osób, dla których jednostka jest głównym miejscem pracy (1)"),
                              u("Sekcja 17. Dane finansowe dotyczące działalności B+R (1)"),
                              u("Wykaz: 8.1.a Publikacje w czasopismach wyróżnionych przez Journal Citation "
                                "Reports (1)"),
                              u("Wykaz: 10. Członkostwo z wyboru w organizacjach naukowych i komitetach "
                                "redakcyjnych czasopism naukowych o zasięgu światowym (1)"),
                              u("Wykaz: Liczba sieci naukowych, w których uczestniczy jednostka, opis specjalności "
                                "naukowej sieci, wykaz jednostek naukowych tworzących sieć naukową (1)"),
                              u("Wykaz: 2) Liczba i wykaz zrealizowanych projektów badawczych (1)")}));
        // The combo box counts from 0, so index 3 is section 4.
        QCOMPARE(z.o->f->comboSekcji()->currentIndex(), 3);
        QWidget* pole = z.o->k(QStringLiteral("me41"));
        QVERIFY(pole);
        // isVisibleTo asks whether the field would be seen if the form were shown, so a field on a
        // hidden page fails while the state of the form itself does not matter.
        QVERIFY(pole->isVisibleTo(z.o->f.get()));
        // The focus may arrive only after further events, so it is polled.
        QTRY_COMPARE(z.o->f->focusWidget(), pole);
        QVERIFY(pole->isEnabled());  // the page is in edit mode
        QVERIFY(z.o->f->kontekst().zmiany_w_toku);
    }

    void enterOtwieraWykazZZaznaczonaPozycja()
    {
        Zasiane z;
        QVERIFY(z.przygotuj(true));
        PrzyPokazaniu wybor(z.okno, [&] {
            QTreeWidgetItem* i = pozycja(z.okno->lista(), u("Wykaz: Liczba sieci"), u("pozycja 2"));
            if (!i) return z.okno->reject();
            z.okno->lista()->setCurrentItem(i);
            // This is the keypad Enter; the previous test uses Return, so both keys are covered.
            QTest::keyClick(z.okno->lista(), Qt::Key_Enter);
        });
        auto* wykazy = z.o->f->findChild<Tf_wykazy*>(QStringLiteral("f_wykazy"));
        QVERIFY(wykazy);
        int rodzaj = -1;
        QStringList zaznaczona;
        // Both steps must exist before the trigger, because the list window opens and closes
        // within the same call.
        PrzyPokazaniu krok(wykazy, [&] {
            rodzaj = wykazy->rodzaj();
            auto* siatka = wykazy->findChild<TStringGridPR2*>(QStringLiteral("StringGridPR"));
            const TStringGridPR2::Zaznaczenie s = siatka->zaznaczenie();
            // The text is taken only when exactly one row is selected; otherwise the list stays
            // empty and the comparison fails. Row 0 holds the titles, so row 2 is item 2.
            if (s.gora == s.dol) zaznaczona = siatka->wiersze().value(s.gora);
            wykazy->done(QDialog::Rejected);
        });
        z.akcja->trigger();
        QVERIFY(krok.wykonano);
        QCOMPARE(rodzaj, 19);
        QCOMPARE(zaznaczona, (QStringList{u("SIEĆ A"), u("OPIS"), u("JEDNOSTKI")}));
    }

    void listaDrukowanaDoPdf()
    {
        Zasiane z;
        QVERIFY(z.przygotuj(true));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("bledy.pdf"));
        bool wydrukowano = false;
        // The two callbacks replace the question for a file name and the preview window, so that
        // printing runs straight to the PDF with nobody at the screen.
        z.okno->f_podglad()->zapytajOPlikPdf = [&] { return pdf; };
        z.okno->pokazPodglad = [&] { wydrukowano = z.okno->f_podglad()->drukujNa(QString::fromLatin1(PLIK_PDF), {}); };
        PrzyPokazaniu krok(z.okno, [&] {
            z.okno->findChild<QPushButton*>(QStringLiteral("Button2"))->click();  // "drukuj listę"
            z.okno->reject();
        });
        z.akcja->trigger();
        QVERIFY(wydrukowano);
        QProcess p;
        // The pdftotext program must be on the path; the final "-" sends its text to standard
        // output.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(60000));
        // Collapsing blanks and line breaks lets a phrase match even where the printed list wraps
        // it.
        const QString tekst = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        for (const char* s : {"Sprawdzenie ankiety", "Liczba znalezionych błędów: 7",
                              "Sekcja 4. Ogólna liczba osób, dla których jednostka jest głównym miejscem pracy (1)",
                              "wartość „1929” – Nieprawidłowa zawartość pola \"Rok wyboru\" (powinien być podany "
                              "tylko rok) - wiersz 1"})
            QVERIFY2(tekst.contains(u(s)), s);
    }
};

// The windows under test need a full QApplication, hence not the GUILESS variant.
QTEST_MAIN(TestOknoSprawdzenia)
#include "test_okno_sprawdzenia.moc"
