// The list window, the detail window and the journal list window driven by their object
// names on a copy of the shipped databases; questions are answered by a script.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

#include "lists/lista_czasopism.h"
#include "lists/rodzaje_wykazow.h"
#include "lists/tf_lista_delvas.h"
#include "lists/tf_popupy.h"
#include "lists/tf_wykazy.h"
#include "lists/tstringgridpr2.h"
#include "shell/komunikaty.h"
#include "store/baza.h"
#include "store/zapis_wykazu.h"
#include "testhome.h"

using namespace velmira;

// Drives the list window, the detail window and the journal list through their widget names, on
// databases made anew for each test. A test opens a list by its kind number, fills the grid or the
// detail window, then checks the grid rows, the questions asked and the stored records. Modal
// steps run without a user: function hooks stand in for showing a window, and replies queued in
// the script answer the questions. A reply therefore has to be queued before the call that asks.
// In the grid, row 0 holds the column titles and items start at row 1.
class TestOknaWykazow : public QObject {
    Q_OBJECT

    test::TestHome* dom = nullptr;
    Baza* baza = nullptr;
    KontekstAplikacji* k = nullptr;
    // Replies are queued with dodaj() and the questions are kept in zadane. WYNIK_PIERWSZY stands
    // for the first button of a question and WYNIK_DRUGI for the second, which in the yes/no
    // questions here are "Tak" and "Nie".
    OdpowiedziZeSkryptu* skrypt = nullptr;
    Komunikaty* kom = nullptr;
    ListaCzasopism* lista = nullptr;
    Tf_lista_delvas* delvas = nullptr;
    Tf_popupy* popupy = nullptr;
    Tf_wykazy* wykazy = nullptr;

    // The detail window as a user fills it: fields by name, then "zapamiętaj zmiany".
    std::function<void(Tf_popupy&)> wypelnij;
    // Counts how often the list window asked for the detail window, so a test can also prove that
    // it was not opened.
    int pokazano = 0;

    void ustaw(Tf_popupy& p, const QString& pole, const QString& tekst) { p.ustawTekstPola(pole, tekst); }
    // Returns the first column of the first record, or -1 when the query fails or gives no record.
    // A mistyped statement therefore cannot pass for an expected count of 0.
    int liczWierszy(const char* sql)
    {
        QSqlQuery q(baza->ankieta());
        return q.exec(QLatin1String(sql)) && q.next() ? q.value(0).toInt() : -1;
    }
    // Gives the texts in the order they were asked since init(). Tests that compare the whole list
    // thereby also prove that no other question appeared; the others look at last().
    QStringList pytania() const
    {
        QStringList t;
        for (const auto& p : skrypt->zadane) t << p.tekst;
        return t;
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and before each data row. The objects are built
    // from the bottom up, because every window is handed the database, messages, context or
    // journal list made before it.
    void init()
    {
        dom = new test::TestHome;
        QVERIFY(dom->ok());
        baza = new Baza;
        QVERIFY(baza->otworz(dom->sciezkaBazy(), dom->sciezkaListy()));
        k = new KontekstAplikacji;
        skrypt = new OdpowiedziZeSkryptu;
        kom = new Komunikaty(k->komunikaty, skrypt);
        lista = new ListaCzasopism;
        QVERIFY(lista->wczytaj(baza->lista()));
        delvas = new Tf_lista_delvas(*lista, *kom, *k);
        popupy = new Tf_popupy(*baza, *kom, *k, *lista, delvas);
        wykazy = new Tf_wykazy(*baza, *kom, *k, popupy, delvas);
        pokazano = 0;
        // Plays the user's part: shows the window, lets the test fill it, confirms and hands the
        // dialog result back to dodaj() or zmien(). The lambda reads wypelnij when it is called,
        // so a test may set it after init(). With no wypelnij the window is confirmed just as it
        // was prepared.
        wykazy->pokazSzczegoly = [this](Tf_popupy& p) {
            ++pokazano;
            p.show();
            if (wypelnij) wypelnij(p);
            p.zatwierdz();
            p.hide();
            return p.result();
        };
    }
    // Deletes in the reverse order of creation, so no window outlives an object it was given.
    // Clearing wypelnij matters because a test may have captured its own local variables by
    // reference, and these are gone by the time the next test runs.
    void cleanup()
    {
        delete wykazy;
        delete popupy;
        delete delvas;
        delete lista;
        delete kom;
        delete skrypt;
        delete k;
        delete baza;
        delete dom;
        wypelnij = nullptr;
    }

    void przyciskiWymianyTylkoGdyDzialaja()
    {
        // Without the import and exchange work wired in, their buttons are absent.
        QVERIFY(wykazy->otworz(3));
        // isHidden() tells whether the widget itself was hidden. isVisible() would be of no use
        // here, since it is false for every child of a window that has not been shown.
        for (const char* n : {"BitBtn1", "BitBtn3", "BitBtn4"}) QVERIFY2(wykazy->findChild<QPushButton*>(n)->isHidden(), n);
        QVERIFY(!wykazy->findChild<QFrame*>("Panel1")->isHidden());  // group identification stays
        QVERIFY(wykazy->otworz(7));
        QVERIFY(wykazy->findChild<QFrame*>("Panel1")->isHidden());
        // An empty function is enough, as the buttons depend on whether the hook is set and not on
        // what it does. The list is opened again before the check, and for kind 7 both the button
        // and its panel then appear.
        wykazy->eksportXml = [](Tf_wykazy&) {};
        QVERIFY(wykazy->otworz(7));
        QVERIFY(!wykazy->findChild<QPushButton*>("BitBtn3")->isHidden());
        QVERIFY(!wykazy->findChild<QFrame*>("Panel1")->isHidden());
        wykazy->eksportXml = nullptr;
    }

    // Follows one publication from typing to the database and back. The title typed in small
    // letters is matched to the journal list, which supplies the listed spelling and the points.
    void dodanieIZapisPublikacji()
    {
        QVERIFY(wykazy->otworz(3));
        QCOMPARE(wykazy->siatka()->ColCount(), 6);
        QCOMPARE(wykazy->findChild<QLabel*>("Label0")->text(), rodzajWykazu(3)->podpis());
        QVERIFY(!wykazy->findChild<QPushButton*>("BitBtn2")->isHidden());
        wypelnij = [this](Tf_popupy& p) {
            QCOMPARE(p.tekstPola("e187"), QStringLiteral("0"));
            ustaw(p, "e181", "2d materials");
            // "2d materials" finds the entry "2D Materials" in spite of the case. The found title
            // goes to e185 and its points, 140, replace the starting "0" in e187.
            p.AutoIdentyfikacja();
            QCOMPARE(p.tekstPola("e185"), QStringLiteral("2D Materials"));
            QCOMPARE(p.tekstPola("e187"), QStringLiteral("140"));
            QVERIFY(qobject_cast<QLineEdit*>(p.edytor("e185"))->isReadOnly());
            ustaw(p, "e182", "Tytuł");
            ustaw(p, "e183", "Autor");
            ustaw(p, "e184", "2008, 3, 1-5");
        };
        wykazy->dodaj();
        QCOMPARE(pokazano, 1);
        QCOMPARE(wykazy->wiersze().size(), 2);
        // Column 0 keeps the title as the user typed it and column 4 takes the listed one, so
        // identification does not overwrite the user's text.
        QCOMPARE(wykazy->wiersze()[1],
                 (QStringList{"2d materials", "Tytuł", "Autor", "2008, 3, 1-5", "2D Materials", "140"}));
        QVERIFY(k->zmiany_w_toku);
        wykazy->zapisz();
        QVERIFY(wykazy->wykaz_zatwierdzony);
        QCOMPARE(wykazy->result(), int(QDialog::Accepted));
        // The title row is not counted: the grid has 2 rows here and the list has 1 item.
        QCOMPARE(wykazy->liczba_pozycji, 1);
        QVERIFY(!k->zmiany_w_toku);
        QCOMPARE(liczWierszy("select count(*) from dane_wykaz_publikacji where grupa = 1 and Liczba_punktow = 140"), 1);
        // Opening again shows the stored item.
        QVERIFY(wykazy->otworz(3));
        // Points read back from the database carry two decimals, so "140" in the grid before the
        // save becomes "140,00" after reopening. Code comparing points as text must allow for both
        // forms.
        QCOMPARE(wykazy->wiersze()[1][5], QStringLiteral("140,00"));
    }

    // Missing fields are reported together in one question, one line per field, and focus goes to
    // the first of them. The listed title and the points are not among the required fields.
    void pustaPublikacjaWymagaPol()
    {
        QVERIFY(wykazy->otworz(4));
        popupy->przygotujDodawanie(4);
        popupy->show();
        skrypt->dodaj(WYNIK_PIERWSZY);
        popupy->zatwierdz();
        QCOMPARE(popupy->result(), int(QDialog::Rejected));
        // Rejected is also the result a dialog has before anyone confirms it, so the flag is
        // checked as well.
        QVERIFY(!popupy->pozycja_zatwierdzona);
        QCOMPARE(pytania(), QStringList{"Pole \"Czasopismo\" nie może być puste\n"
                                        "Pole \"Tytuł\" nie może być puste\n"
                                        "Pole \"Autor (Autorzy)\" nie może być puste\n"
                                        "Pole \"Rok, tom, str.\" nie może być puste"});
        // Focus may move only after events are processed, so the check is repeated until it holds
        // or times out.
        QTRY_COMPARE(QApplication::focusWidget(), popupy->edytor("e181"));
        popupy->hide();
    }

    // Enter on a title that is not in the journal list opens that list with the typed text in its
    // search field. The starting values of szukane, filtr and zmienialny differ from the expected
    // ones, so the test fails if the hook is never called.
    void nieznaneCzasopismoOtwieraListe()
    {
        QVERIFY(wykazy->otworz(3));
        popupy->przygotujDodawanie(3);
        QString szukane;
        int filtr = -1;
        bool zmienialny = true;
        popupy->pokazListeCzasopism = [&](Tf_lista_delvas& l) {
            szukane = l.findChild<QLineEdit*>("Edit1")->text();
            filtr = l.findChild<QComboBox*>("ComboBox1")->currentIndex();
            zmienialny = l.findChild<QComboBox*>("ComboBox1")->isEnabled();
            // "2D Mat" is only the beginning of a title, so the search by beginning stops at "2D
            // Materials"; przypisz() then accepts it and the detail window takes over its title
            // and points.
            l.szukajPoczatku();
            l.przypisz();
            return l.result();
        };
        popupy->show();
        ustaw(*popupy, "e181", "2D Mat");
        QTest::keyClick(popupy->edytor("e181"), Qt::Key_Return);
        QCOMPARE(szukane, QStringLiteral("2D Mat"));
        QCOMPARE(filtr, 1);  // kind 3: list A, fixed
        QVERIFY(!zmienialny);
        QCOMPARE(popupy->tekstPola("e185"), QStringLiteral("2D Materials"));
        QCOMPARE(popupy->tekstPola("e187"), QStringLiteral("140"));
        QTRY_COMPARE(QApplication::focusWidget(), popupy->edytor("e182"));
        popupy->hide();
    }

    // Rows that differ only in letter case count as duplicates. Agreeing to the question removes
    // the later row and keeps the first spelling, but ends that save without storing anything; a
    // second zapisz() is needed to write the list.
    void duplikatyRozniaceSieWielkosciaLiter()
    {
        QVERIFY(wykazy->otworz(15));
        wykazy->siatka()->ustawWiersze({wykazy->wiersze()[0], {"Kontrakt", "S1", "N1"}, {"KONTRAKT", "s1", "n1"}});
        skrypt->dodaj(WYNIK_PIERWSZY);
        wykazy->zapisz();
        QCOMPARE(skrypt->zadane.size(), 1);
        QVERIFY(skrypt->zadane[0].tekst.startsWith("Uwaga!\nTen wykaz zawiera co najmniej dwie pozycje"));
        QVERIFY(!wykazy->wykaz_zatwierdzony);
        QCOMPARE(wykazy->wiersze().size(), 2);
        QCOMPARE(wykazy->wiersze()[1], (QStringList{"Kontrakt", "S1", "N1"}));
        QCOMPARE(liczWierszy("select count(*) from dane_wykaz_kontraktow"), 0);
        wykazy->zapisz();
        QVERIFY(wykazy->wykaz_zatwierdzony);
        QCOMPARE(wykazy->liczba_pozycji, 1);
        QCOMPARE(liczWierszy("select count(*) from dane_wykaz_kontraktow where rodzaj = 1"), 1);
    }

    // Refusing the removal leaves the three items and the title row in place, 4 rows in all, and
    // the list stays unconfirmed.
    void duplikatyNieUsuwaneNaNie()
    {
        QVERIFY(wykazy->otworz(19));
        wykazy->siatka()->ustawWiersze({wykazy->wiersze()[0], {"a", "b", "c"}, {"a", "b", "c"}, {"a", "b", "c "}});
        skrypt->dodaj(WYNIK_DRUGI);
        wykazy->zapisz();
        QCOMPARE(wykazy->wiersze().size(), 4);
        QVERIFY(!wykazy->wykaz_zatwierdzony);
    }

    // Removing the last item blanks its row instead of taking it away, so the grid still has 2
    // rows. zmien() has to recognise such a row as empty and not open the detail window.
    void usuniecieJedynejPozycji()
    {
        QVERIFY(wykazy->otworz(33));
        wykazy->siatka()->ustawWiersze({wykazy->wiersze()[0], {"Umowa z firmą"}});
        // The arguments are the first and last row, then the first and last column.
        wykazy->siatka()->zaznacz(1, 1, 0, 0);
        skrypt->dodaj(WYNIK_PIERWSZY);
        wykazy->usunZaznaczone();
        QCOMPARE(skrypt->zadane.last().tekst, QStringLiteral("Czy na pewno chcesz usunąć zaznaczoną pozycję?"));
        QCOMPARE(wykazy->wiersze().size(), 2);
        QCOMPARE(wykazy->wiersze()[1], QStringList{""});
        // The list is empty now: changing does nothing.
        wykazy->zmien();
        QCOMPARE(pokazano, 0);
    }

    // A change is written back to the selected row, here row 2, so the row count stays at 3.
    void zmianaNieDodajeWiersza()
    {
        QVERIFY(wykazy->otworz(33));
        wykazy->siatka()->ustawWiersze({wykazy->wiersze()[0], {"Pierwsza"}, {"Druga"}});
        wykazy->siatka()->zaznacz(2, 2, 0, 0);
        wypelnij = [this](Tf_popupy& p) {
            QCOMPARE(p.tekstPola("m15_6_1"), QStringLiteral("Druga"));
            ustaw(p, "m15_6_1", "Druga zmieniona");
        };
        wykazy->zmien();
        QCOMPARE(wykazy->wiersze().size(), 3);
        QCOMPARE(wykazy->wiersze()[2], QStringList{"Druga zmieniona"});
    }

    // A stored text longer than its column: the change mode shows it whole and gives it back
    // whole; the save asks, "Nie" stores nothing, "Tak" stores it shortened.
    void dlugiTekstWTrybieZmiany()
    {
        // 290 letters and the 10 characters of "Kontrakt Ż" make 300, against a column limit of
        // 255. The non-ASCII letter shows that characters are counted: in UTF-8 the same text
        // takes 301 bytes.
        const QString nazwa = QString(290, QLatin1Char('k')) + QStringLiteral("Kontrakt Ż");
        QVERIFY(ZapiszWykaz(*baza, 15, Wykaz{rodzajWykazu(15)->tytuly(), {nazwa, "S1", "N1"}}).ok);
        QVERIFY(wykazy->otworz(15));
        wykazy->siatka()->zaznacz(1, 1, 0, 0);
        wypelnij = [&](Tf_popupy& p) {
            // A QLineEdit cuts text set on it to its maxLength, so the whole name can appear here
            // only if the limit of 255 is lifted in change mode.
            QCOMPARE(p.tekstPola("e81"), nazwa);
            ustaw(p, "e82", "S2");
        };
        wykazy->zmien();
        QCOMPARE(pokazano, 1);
        QCOMPARE(wykazy->wiersze()[1], (QStringList{nazwa, "S2", "N1"}));
        skrypt->dodaj(WYNIK_DRUGI);
        wykazy->zapisz();
        QCOMPARE(pytania().size(), 1);
        QVERIFY2(pytania()[0].contains("\n - nazwa kontraktu, pozycja 1: 300 / 255\n"), qPrintable(pytania()[0]));
        QVERIFY(!wykazy->wykaz_zatwierdzony);
        // The refused save left the earlier record untouched: the symbol is still S1 although the
        // grid already says S2.
        QCOMPARE(liczWierszy("select count(*) from dane_wykaz_kontraktow where symbol = 'S1' and length(nazwa) = 300"), 1);
        skrypt->dodaj(WYNIK_PIERWSZY);
        wykazy->zapisz();
        QVERIFY(wykazy->wykaz_zatwierdzony);
        QCOMPARE(liczWierszy("select count(*) from dane_wykaz_kontraktow where symbol = 'S2' and length(nazwa) = 255"), 1);
        // Saving replaces the stored list, so the record with S1 is gone and does not stand beside
        // the new one.
        QCOMPARE(liczWierszy("select count(*) from dane_wykaz_kontraktow"), 1);
        // A new item is held to the column's length again.
        popupy->przygotujDodawanie(15);
        QCOMPARE(qobject_cast<QLineEdit*>(popupy->edytor("e81"))->maxLength(), 255);
    }

    // A row with an empty column 0 is treated as free even if its other columns hold text. dodaj()
    // writes the new item over it, so the count stays at 2 and "opis" and "jednostki" are lost.
    void dodanieNadpisujeWierszBezKolumnyZero()
    {
        QVERIFY(wykazy->otworz(19));
        wykazy->siatka()->ustawWiersze({wykazy->wiersze()[0], {"", "opis", "jednostki"}});
        wypelnij = [this](Tf_popupy& p) {
            ustaw(p, "e91", "Sieć");
            ustaw(p, "m92", "Opis");
            ustaw(p, "m93", "Jednostki");
        };
        wykazy->dodaj();
        QCOMPARE(wykazy->wiersze().size(), 2);
        QCOMPARE(wykazy->wiersze()[1], (QStringList{"Sieć", "Opis", "Jednostki"}));
    }

    // Closing by the window frame asks the same way as giving up changes, even though nothing was
    // edited here. The second answer keeps the window open; the first lets it close.
    void zamkniecieRamkaINie()
    {
        QVERIFY(wykazy->otworz(20));
        wykazy->show();
        skrypt->dodaj(WYNIK_DRUGI);
        wykazy->close();
        QVERIFY(wykazy->isVisible());
        QCOMPARE(skrypt->zadane.last().tekst, QStringLiteral("Czy na pewno chcesz pominąć wprowadzone zmiany?"));
        skrypt->dodaj(WYNIK_PIERWSZY);
        wykazy->close();
        QVERIFY(!wykazy->isVisible());
    }

    // One choice from the journal list is written to columns 4 and 5 of the selected rows 1 to 3.
    // Row 4 lies outside the selection and must keep its empty title.
    void grupowaIdentyfikacja()
    {
        QVERIFY(wykazy->otworz(5));
        const QStringList w{"Cz", "T", "A", "R", "", "0"};
        wykazy->siatka()->ustawWiersze({wykazy->wiersze()[0], w, w.mid(0, 1) + QStringList{"T2", "A", "R", "", "0"},
                                        w.mid(0, 1) + QStringList{"T3", "A", "R", "", "0"},
                                        QStringList{"Inne", "T4", "A", "R", "", "0"}});
        wykazy->siatka()->zaznacz(1, 3, 0, 5);
        bool bezWyszukiwania = false;
        int filtr = -1;
        wykazy->pokazListeCzasopism = [&](Tf_lista_delvas& l) {
            bezWyszukiwania = l.bez_wyszukiwania;
            filtr = l.findChild<QComboBox*>("ComboBox1")->currentIndex();
            l.findChild<QComboBox*>("ComboBox1")->setCurrentIndex(0);
            // setCurrentIndex() does not emit activated(), so the filter is applied by its own
            // call. The list opened with filter 3 for kind 5, and here it is switched to 0 before
            // the search.
            l.ustawFiltr(0);
            l.findChild<QLineEdit*>("Edit1")->setText("3 Biotech");
            l.szukajPoczatku();
            l.przypisz();
            return l.result();
        };
        wykazy->GrupowaIdentyfikacja();
        QVERIFY(bezWyszukiwania);
        QCOMPARE(filtr, 3);
        for (int r = 1; r <= 3; ++r) {
            QCOMPARE(wykazy->wiersze()[r][4], QStringLiteral("3 Biotech"));
            QCOMPARE(wykazy->wiersze()[r][5], QStringLiteral("70"));
        }
        QCOMPARE(wykazy->wiersze()[4][4], QString());
    }

    void grupowaIdentyfikacjaPustejListy()
    {
        QVERIFY(wykazy->otworz(6));
        wykazy->GrupowaIdentyfikacja();
        QCOMPARE(pytania(), QStringList{"W wykazie brak pozycji do identyfikacji."});
    }

    // The choice in ComboBox5 decides which entries CheckListBox1 offers. Ticked entries are
    // stored in one column, each followed by a semicolon, and change mode has to turn that text
    // back into ticks.
    void uprawnieniaZCheckListy()
    {
        QVERIFY(wykazy->otworz(1));
        wypelnij = [this](Tf_popupy& p) {
            QVERIFY(p.etykietaTeraz("ComboBox5").endsWith("doktora"));
            auto* c = qobject_cast<QComboBox*>(p.edytor("ComboBox5"));
            QCOMPARE(c->itemText(0), QStringLiteral("- wybierz -"));
            c->setCurrentIndex(c->findText("nauk chemicznych"));
            // The signal is emitted by hand because setting the index from code does not send it,
            // and the check list is filled in answer to it.
            Q_EMIT c->activated(c->currentIndex());
            auto* lw = qobject_cast<QListWidget*>(p.edytor("CheckListBox1"));
            QCOMPARE(lw->count(), 4);
            for (int i = 0; i < lw->count(); ++i)
                if (lw->item(i)->text() == "chemii" || lw->item(i)->text() == "biochemii")
                    lw->item(i)->setCheckState(Qt::Checked);
        };
        wykazy->dodaj();
        QCOMPARE(wykazy->wiersze()[1], (QStringList{"nauk chemicznych", "biochemii;chemii;"}));
        // Change mode ticks the same items again.
        wykazy->siatka()->zaznacz(1, 1, 0, 1);
        wypelnij = [this](Tf_popupy& p) {
            QCOMPARE(p.tekstPola("CheckListBox1"), QStringLiteral("biochemii;chemii;"));
        };
        wykazy->zmien();
        QCOMPARE(wykazy->wiersze()[1][1], QStringLiteral("biochemii;chemii;"));
        wykazy->zapisz();
        // The single row counts as 2, because for this kind the ticked entries are counted:
        // biochemii and chemii.
        QCOMPARE(wykazy->liczba_pozycji, 2);
    }

    // A stored value that the combo box does not offer leaves it with no selection, index -1,
    // instead of falling back to the first entry. Confirming then asks for a choice, so the
    // unknown value is not silently replaced.
    void wyborSpozaListyNieokreslony()
    {
        QVERIFY(wykazy->otworz(7));
        popupy->przygotujZmiane(7, {"Nowak", "Czasopismo", "1234-5678", "8.1.z"});
        QCOMPARE(qobject_cast<QComboBox*>(popupy->edytor("c823_4"))->currentIndex(), -1);
        popupy->show();
        skrypt->dodaj(WYNIK_PIERWSZY);
        popupy->zatwierdz();
        QCOMPARE(pytania().last(), QStringLiteral("Pole \"Grupa, do której należy czasopismo (zgodnie z podziałem "
                                                  "zamieszczonym w Rozporządzeniu)\" nie może pozostać nieokreślone"));
        popupy->hide();
    }

    // The check on leaving a field either refuses it and leaves the text for correction, or
    // accepts it and rewrites it in a fixed form: "12,5" becomes "12,50" and "5/3/2007" becomes
    // "05/03/2007". An empty field is accepted.
    void sprawdzeniePolaPrzyWyjsciu()
    {
        popupy->przygotujDodawanie(13);
        popupy->show();
        ustaw(*popupy, "Edit12", "dużo");
        skrypt->dodaj(WYNIK_PIERWSZY);
        QVERIFY(!popupy->sprawdzPrzyWyjsciu("Edit12"));
        QCOMPARE(pytania(), QStringList{"Podana wartość jest nieprawidłowa"});
        QCOMPARE(popupy->tekstPola("Edit12"), QStringLiteral("dużo"));
        ustaw(*popupy, "Edit12", "");
        QVERIFY(popupy->sprawdzPrzyWyjsciu("Edit12"));
        popupy->hide();
        popupy->przygotujDodawanie(25);
        popupy->show();
        QVERIFY(popupy->poleWidoczneTeraz("e136") && !popupy->poleWidoczneTeraz("c136"));
        ustaw(*popupy, "e136", "12,5");
        QVERIFY(popupy->sprawdzPrzyWyjsciu("e136"));
        QCOMPARE(popupy->tekstPola("e136"), QStringLiteral("12,50"));
        ustaw(*popupy, "e133", "5/3/2007");
        QVERIFY(popupy->sprawdzPrzyWyjsciu("e133"));
        QCOMPARE(popupy->tekstPola("e133"), QStringLiteral("05/03/2007"));
        popupy->hide();
    }

    // memo5 can be edited only while "inne" is chosen. Going back to another source locks it and
    // clears it, so no leftover description is stored with that source.
    void zrodloZakupuInne()
    {
        popupy->przygotujDodawanie(50);
        auto* memo5 = qobject_cast<QPlainTextEdit*>(popupy->edytor("memo5"));
        QVERIFY(memo5->isReadOnly());
        auto* zrodlo = qobject_cast<QComboBox*>(popupy->edytor("ComboBox1"));
        zrodlo->setCurrentIndex(zrodlo->findText("inne"));
        Q_EMIT zrodlo->activated(zrodlo->currentIndex());
        QVERIFY(!memo5->isReadOnly());
        memo5->setPlainText("leasing");
        zrodlo->setCurrentIndex(1);
        Q_EMIT zrodlo->activated(1);
        QVERIFY(memo5->isReadOnly());
        QVERIFY(memo5->toPlainText().isEmpty());
    }

    // The entries of c193 depend on c191: "zagraniczna" leaves just the entry for typing a name,
    // and "krajowa" brings the 10 entries back.
    void nagrodyNadajacy()
    {
        popupy->przygotujDodawanie(48);
        auto* c191 = qobject_cast<QComboBox*>(popupy->edytor("c191"));
        auto* c193 = qobject_cast<QComboBox*>(popupy->edytor("c193"));
        QCOMPARE(c193->count(), 10);
        c191->setCurrentIndex(c191->findText("zagraniczna"));
        Q_EMIT c191->activated(c191->currentIndex());
        QCOMPARE(c193->count(), 1);
        QCOMPARE(c193->itemText(0), QStringLiteral("- wpisz -"));
        c191->setCurrentIndex(c191->findText("krajowa"));
        Q_EMIT c191->activated(c191->currentIndex());
        QCOMPARE(c193->count(), 10);
    }

    // The choices for kind 22 come from the saved list of kind 21. Three stored names with "Zjazd
    // B" twice give two distinct names in alphabetical order, which with the entry at index 0
    // makes 3.
    void konferencjeZBazy()
    {
        QVERIFY(ZapiszWykaz(*baza, 21, Wykaz{{"nazwa konferencji"}, {"Zjazd B"}, {"Zjazd A"}, {"Zjazd B"}}).ok);
        popupy->przygotujDodawanie(22);
        auto* c201 = qobject_cast<QComboBox*>(popupy->edytor("c201"));
        QCOMPARE(c201->count(), 3);
        QCOMPARE(c201->itemText(1), QStringLiteral("Zjazd A"));
    }

    // Each row gives the kind, the field where Enter is pressed and the widget that should get
    // focus next. Hidden fields are passed over, read-only ones are not, and after the last field
    // comes the button.
    void enterPrzechodziPoPolach_data()
    {
        QTest::addColumn<int>("rodzaj");
        QTest::addColumn<QString>("z");
        QTest::addColumn<QString>("do_");
        QTest::newRow("chapter title shown") << 9 << "e22" << "e29";
        QTest::newRow("chapter title hidden") << 8 << "e22" << "e23";
        QTest::newRow("read-only points at the end") << 8 << "e24" << "e25";
        QTest::newRow("end of page") << 8 << "e25" << "Button1";
        QTest::newRow("read-only points of a publication") << 3 << "e184" << "e187";
        QTest::newRow("date to date") << 25 << "e133" << "e134";
        QTest::newRow("memo keeps Enter") << 19 << "m92" << "m92";
    }
    void enterPrzechodziPoPolach()
    {
        QFETCH(int, rodzaj);
        QFETCH(QString, z);
        QFETCH(QString, do_);
        popupy->przygotujDodawanie(rodzaj);
        popupy->show();
        // QApplication::focusWidget() is null until the window is active, so keyboard focus cannot
        // be tested earlier.
        QVERIFY(QTest::qWaitForWindowActive(popupy));
        QWidget* start = popupy->findChild<QWidget*>(z);
        start->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), start);
        QTest::keyClick(start, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), do_);
        popupy->hide();
    }

    // A double click on a memo hands its caption and text to edytujDlugiTekst, and the text
    // returned replaces the content, which wiersz() then reports.
    void dlugiTekst()
    {
        popupy->ustawLimity({{"m93", 0}});
        popupy->przygotujZmiane(19, {"Sieć", "Opis", "stary wykaz"});
        popupy->show();
        QString podpis, tekst;
        popupy->edytujDlugiTekst = [&](int, const QString& p, const QString& t) -> std::optional<QString> {
            podpis = p;
            tekst = t;
            return QStringLiteral("nowy wykaz");
        };
        auto* m = qobject_cast<QPlainTextEdit*>(popupy->edytor("m93"));
        // The click goes to the viewport, because that is the child widget of a QPlainTextEdit
        // that receives mouse events.
        QTest::mouseDClick(m->viewport(), Qt::LeftButton);
        QCOMPARE(podpis, QStringLiteral("Wykaz jednostek naukowych tworzących sieć naukową"));
        QCOMPARE(tekst, QStringLiteral("stary wykaz"));
        QCOMPARE(m->toPlainText(), QStringLiteral("nowy wykaz"));
        QCOMPARE(popupy->wiersz(), (QStringList{"Sieć", "Opis", "nowy wykaz"}));
        popupy->hide();
    }

    // Kind 38 hides its first field, so the starting focus has to go to the first one that is
    // shown.
    void pierwszePoleUkryte()
    {
        popupy->przygotujDodawanie(38);
        QVERIFY(!popupy->poleWidoczneTeraz("e15_9_1"));
        QVERIFY(!popupy->poleWidoczneTeraz("m15_9_5"));
        popupy->show();
        QVERIFY(QTest::qWaitForWindowActive(popupy));
        QTRY_COMPARE(QApplication::focusWidget(), popupy->edytor("e15_9_2"));
        popupy->hide();
    }

    // Edit1 searches by the beginning of a title and Edit2 has a search of its own that Button5
    // continues. When no further match exists, the button stays enabled and the current entry
    // stays put, so Button1 still assigns "Architecture_MPS".
    void oknoListyCzasopism()
    {
        delvas->przygotuj("3 bio", 0, true, true);
        delvas->show();
        QTest::keyClick(delvas->findChild<QLineEdit*>("Edit1"), Qt::Key_Return);
        QCOMPARE(lista->biezace()->czasopismo, QStringLiteral("3 Biotech"));
        auto* nastepny = delvas->findChild<QPushButton*>("Button5");
        delvas->findChild<QLineEdit*>("Edit2")->setText("Architecture_MPS");
        QTest::keyClick(delvas->findChild<QLineEdit*>("Edit2"), Qt::Key_Return);
        QVERIFY(nastepny->isEnabled());
        QTest::mouseClick(nastepny, Qt::LeftButton);
        QCOMPARE(pytania(), QStringList{"Nie znaleziono już podanego ciągu znaków"});
        QVERIFY(nastepny->isEnabled());
        QTest::mouseClick(delvas->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        QCOMPARE(delvas->result(), int(QDialog::Accepted));
        QCOMPARE(delvas->wybrane_czasopismo, QStringLiteral("Architecture_MPS"));
    }
};

// The macro creates a QApplication, which widgets need. The .moc file is included below because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestOknaWykazow)
#include "test_okna_wykazow.moc"
