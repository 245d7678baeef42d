// The text import window driven by its object names, and the list window's import and exchange
// buttons on a started main window; questions are answered by a script.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QtTest>

#include "archive/cp1250.h"
#include "import/dekodowanie.h"
#include "import/import_tekstu.h"
#include "import/identyfikacja.h"
#include "import/okna_importu.h"
#include "import/tf_import_wykazu.h"
#include "lists/okna_wykazow.h"
#include "lists/tf_wykazy.h"
#include "lists/tstringgridpr2.h"
#include "okno_glowne.h"
#include "shell/komunikaty.h"
#include "shell/tprogressfrm.h"
#include "store/zapis_wykazu.h"

using namespace velmira;

namespace {

// Literals here hold Polish letters, so they are decoded explicitly as UTF-8; the expected
// messages are compared character by character.
QString u(const char* s) { return QString::fromUtf8(s); }

// The leading "* " is the sort mark: the window offers "* nazwa kontraktu" as "nazwa kontraktu",
// so the choices made in the tests use the bare name.
const QStringList TYTULY_KONTRAKTOW{"* nazwa kontraktu", "symbol", "nr ewidencyjny"};
const QStringList TYTULY_PUBLIKACJI{"* Czasopismo",     "Tytuł", "Autor (Autorzy)", "Rok, nr, str.",
                                    "Czasopismo z listy Delvas.", "L.punktów"};

// The QVERIFY2 macros return from this helper when they fail, so a missing button is not
// dereferenced, but the calling test still runs on. The enabled check matters because click() on a
// disabled button does nothing, and a later comparison would then fail for an unclear reason.
void kliknij(QWidget* okno, const char* nazwa)
{
    auto* b = okno->findChild<QPushButton*>(QLatin1String(nazwa));
    QVERIFY2(b, nazwa);
    QVERIFY2(b->isEnabled(), nazwa);
    b->click();
}

}  // namespace

// Qt Test runs the private slots one by one, with a new context, script and window for each
// function and data row. Most tests open the window for a list kind, fill its fields, press
// buttons by object name and then compare the page, the preview rows and the log of questions. The
// last test works on the list window of a main window instead and leaves these members unused.
class TestOknoImportu : public QObject {
    Q_OBJECT

    KontekstAplikacji* k = nullptr;
    // Answers queued with dodaj are consumed by questions, and what was asked is logged in zadane.
    // A test with several phases clears the log between them, so that a comparison sees the latest
    // phase alone.
    OdpowiedziZeSkryptu* skrypt = nullptr;
    Komunikaty* kom = nullptr;
    Tf_import_wykazu* f = nullptr;

    // Returns the texts in the order they were asked. Comparing the whole list makes an unexpected
    // extra question fail as surely as a missing one.
    QStringList pytania() const
    {
        QStringList t;
        for (const auto& p : skrypt->zadane) t << p.tekst;
        return t;
    }
    // Sets the boxes from the first onwards and leaves the remaining ones as they are. Call it
    // after otworz, which fills the boxes with the titles; a list longer than the number of boxes
    // would run past the array.
    void mapuj(std::initializer_list<const char*> wybory)
    {
        int n = 0;
        for (const char* w : wybory) f->ComboBox[n++]->setCurrentText(u(w));
    }

private Q_SLOTS:
    void init()
    {
        k = new KontekstAplikacji;
        // With flag 24 set to 1, the window opens on the notice page. Tests that need the
        // structure page at once set that flag to 0 before calling otworz.
        k->komunikaty.fill(1);
        skrypt = new OdpowiedziZeSkryptu;
        kom = new Komunikaty(k->komunikaty, skrypt);
        f = new Tf_import_wykazu(*kom, *k);
    }
    void cleanup()
    {
        // Users go before what they use: the window was built on kom and k, and kom on skrypt. The
        // test owns these four objects itself.
        delete f;
        delete kom;
        delete skrypt;
        delete k;
    }

    void stronaUwagiIWyborPol()
    {
        f->otworz(15, TYTULY_KONTRAKTOW, {}, 2008);
        QCOMPARE(f->strona(), int(Tf_import_wykazu::STRONA_UWAGI));
        f->CheckBox1->setChecked(true);
        // The order matters: the box has to be ticked before the page is left, because that tick
        // is what turns flag 24 to 0 and suppresses the notice on the next opening.
        kliknij(f, "bDalej");
        QCOMPARE(f->strona(), int(Tf_import_wykazu::STRONA_STRUKTURY));
        QCOMPARE(k->komunikaty[24], 0);

        // Twelve boxes: "- pomiń -" and the titles without the sort mark.
        for (int n = 0; n < LICZBA_POL_IMPORTU; ++n) {
            // Object names count from 1 while the ComboBox array counts from 0, so ComboBox[0] is
            // the widget named ComboBox1.
            QComboBox* c = f->findChild<QComboBox*>(QStringLiteral("ComboBox%1").arg(n + 1));
            QVERIFY(c);
            // Three titles and the skip entry give four items, with the skip entry at index 0 and
            // selected at first.
            QCOMPARE(c->count(), 4);
            QCOMPARE(c->currentText(), u("- pomiń -"));
            QCOMPARE(c->itemText(1), QStringLiteral("nazwa kontraktu"));
        }
        // Index 0 skips the field and index 1 is the first title, so index 2 selects "symbol", the
        // text looked for after reopening.
        f->ComboBox[0]->setCurrentIndex(2);
        f->RichEdit1->setPlainText("stary tekst");

        // Same column set (kinds 15 and 18): the choices stay, the text is cleared, no notice page.
        f->otworz(18, TYTULY_KONTRAKTOW, {}, 2008);
        QCOMPARE(f->strona(), int(Tf_import_wykazu::STRONA_STRUKTURY));
        QCOMPARE(f->ComboBox[0]->currentText(), QStringLiteral("symbol"));
        QVERIFY(f->RichEdit1->toPlainText().isEmpty());
        // Another set: rebuilt with the new titles.
        f->otworz(3, TYTULY_PUBLIKACJI, {}, 2008);
        // Six titles plus the skip entry make seven. The earlier choice "symbol" does not exist in
        // this set, so the box has to fall back to skipping.
        QCOMPARE(f->ComboBox[0]->count(), 7);
        QCOMPARE(f->ComboBox[0]->currentText(), u("- pomiń -"));
        QCOMPARE(f->ComboBox[11]->itemText(1), QStringLiteral("Czasopismo"));
        // The preview grid has a column for each title and none for the skip entry.
        QCOMPARE(f->StringGridPR1->ColCount(), 6);
    }

    void parsowanieIPodglad()
    {
        k->komunikaty[24] = 0;
        f->otworz(15, TYTULY_KONTRAKTOW, {}, 2008);
        // The empty line between the records yields no record, and the second record is one field
        // short. Two rows are expected, the latter padded to d, e and an empty string.
        f->RichEdit1->setPlainText("a;b;c\n\nd;e");
        mapuj({"nazwa kontraktu", "symbol", "nr ewidencyjny"});
        kliknij(f, "bWczytajDoStruktury");
        QCOMPARE(f->strona(), int(Tf_import_wykazu::STRONA_PODGLADU));
        QCOMPARE(f->LabelPodgladu->text(), u("Weryfikacja wyników i ładowanie danych - wczytano 2 pozycji"));
        // Row 0 of the preview holds the titles, so mid(1) compares the data rows alone.
        QCOMPARE(f->podglad().mid(1), (Wykaz{{"a", "b", "c"}, {"d", "e", ""}}));
        QVERIFY(skrypt->zadane.isEmpty());

        kliknij(f, "bWrocDoStruktury");
        f->RichEdit1->clear();
        kliknij(f, "bWczytajDoStruktury");
        // Empty text still counts as one position, not zero.
        QCOMPARE(f->LabelPodgladu->text(), u("Weryfikacja wyników i ładowanie danych - wczytano 1 pozycji"));

        // Line mode, three lines a record.
        kliknij(f, "bWrocDoStruktury");
        f->RadioButton2->setChecked(true);
        // The separator field belongs to separator mode and the line count to line mode; the radio
        // buttons enable one and disable the other.
        QVERIFY(!f->Edit1->isEnabled());
        QVERIFY(f->Edit2->isEnabled());
        f->Edit2->setText("3");
        // Seven lines at three a record give two full records and a third with "7" and two empty
        // fields. The choices made earlier with mapuj still apply after going back to the
        // structure page.
        f->RichEdit1->setPlainText("1\n2\n3\n4\n5\n6\n7");
        kliknij(f, "bWczytajDoStruktury");
        QCOMPARE(f->podglad().mid(1), (Wykaz{{"1", "2", "3"}, {"4", "5", "6"}, {"7", "", ""}}));
        f->RadioButton1->setChecked(true);
        QVERIFY(f->Edit1->isEnabled());
        QVERIFY(!f->Edit2->isEnabled());
    }

    // A row describes one wrong setting and the single message it must raise. The remaining fields
    // of the row hold values that cause no message of their own, so the cases do not mask one
    // another.
    void komunikatyStruktury_data()
    {
        QTest::addColumn<bool>("linie");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("iloscLinii");
        QTest::addColumn<QStringList>("wybory");
        QTest::addColumn<QString>("komunikat");
        const QStringList pomin{u("- pomiń -")};
        QTest::newRow("brak separatora") << false << "" << "1" << pomin << u("Nie podano znaku separatora");
        // The count is two spaces rather than an empty string: blanks alone must be treated as no
        // count given.
        QTest::newRow("brak ilości linii") << true << ";" << "  " << pomin
                                           << u("Nie podano ilości linii jaką zajmuje opis jednej pozycji");
        // One above the limit of 12, which is also the number of field boxes.
        QTest::newRow("13 linii") << true << ";" << "13" << pomin
                                  << u("Ilość linii, które obejmują jeden opis, nie może być większa niż 12 (ani "
                                       "mniejsza od 1).");
        // The title repeats in boxes 1 and 3 with a skipped box between them, so the check cannot
        // compare neighbours alone. Skipping may repeat freely: the untouched boxes are all set to
        // skip, and the message names the title.
        QTest::newRow("pierwsza kolumna dwa razy")
            << false << ";" << "1" << QStringList{"nazwa kontraktu", u("- pomiń -"), "nazwa kontraktu"}
            << u("Do conajmniej dwóch pól przypisano taką samą zawartość tematyczną: nazwa kontraktu");
    }
    void komunikatyStruktury()
    {
        QFETCH(bool, linie);
        QFETCH(QString, separator);
        QFETCH(QString, iloscLinii);
        QFETCH(QStringList, wybory);
        QFETCH(QString, komunikat);
        k->komunikaty[24] = 0;
        f->otworz(15, TYTULY_KONTRAKTOW, {}, 2008);
        (linie ? f->RadioButton2 : f->RadioButton1)->setChecked(true);
        f->Edit1->setText(separator);
        f->Edit2->setText(iloscLinii);
        for (int n = 0; n < wybory.size(); ++n) f->ComboBox[n]->setCurrentText(wybory[n]);
        f->RichEdit1->setPlainText("a;b");
        kliknij(f, "bWczytajDoStruktury");
        // Exactly one question is expected, with a single button, and the window stays on the
        // structure page so that the user can correct the setting.
        QCOMPARE(pytania(), QStringList{komunikat});
        QCOMPARE(skrypt->zadane[0].przyciski, int(DALEJ));
        QCOMPARE(f->strona(), int(Tf_import_wykazu::STRONA_STRUKTURY));
    }

    void opuszczenieEdit2_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QStringList>("komunikaty");
        QTest::newRow("litery") << "dwa" << QStringList{u("Podana wartość jest nieprawidłowa")};
        QTest::newRow("0") << "0"
                           << QStringList{u("Ilość linii, które obejmują jeden opis, nie może być większa niż 12 (ani "
                                            "mniejsza od 1).")};
        // The upper bound itself is accepted.
        QTest::newRow("12") << "12" << QStringList{};
        // Leaving the field empty raises no message at this point; a blank count is reported when
        // the structure is loaded, as in the previous test.
        QTest::newRow("puste") << "" << QStringList{};
    }
    void opuszczenieEdit2()
    {
        QFETCH(QString, tekst);
        QFETCH(QStringList, komunikaty);
        f->otworz(15, TYTULY_KONTRAKTOW, {}, 2008);
        f->RadioButton2->setChecked(true);
        f->Edit2->setText(tekst);
        // setText does not emit editingFinished, so the signal is emitted by hand to imitate the
        // user leaving the field.
        Q_EMIT f->Edit2->editingFinished();
        QCOMPARE(pytania(), komunikaty);
    }

    void bledyIWprowadzenie()
    {
        k->komunikaty[24] = 0;
        // The third argument limits a field's length, here to 5 characters. "P-1" fits, while
        // "P-2-dlugi" with its 9 characters is reported as too long.
        f->otworz(25,
                  {"* numer projektu", "tytuł projektu", "data rozpoczęcia", "data zakończenia", "kierownik projektu",
                   u("nakłady")},
                  {{"e131", 5}}, 2008);
        // Row 1 writes its start date as 1/1/2008, without the two-digit day and month, and row 2
        // has the overlong number. Errors in both rows must be gathered in one report, so checking
        // may not stop at the first.
        f->RichEdit1->setPlainText("P-1;T;1/1/2008;31/12/2008;K;12,5\nP-2-dlugi;T;01/01/2008;31/12/2008;K;12.5");
        mapuj({"numer projektu", "tytuł projektu", "data rozpoczęcia", "data zakończenia", "kierownik projektu",
               "nakłady"});
        kliknij(f, "bWczytajDoStruktury");
        kliknij(f, "bWprowadz");
        QCOMPARE(f->strona(), int(Tf_import_wykazu::STRONA_BLEDOW));
        const QString raport =
            u("\r\nBłędnie podana lub pusta data (powinna mieć format dd/mm/rrrr) w polu \"Data rozpoczęcia\" - wiersz 1"
              "\r\nZbyt długie pole \"Numer projektu\" - wiersz 2"
              "\r\nBłędnie podana wartość zmiennoprzecinkowa (jako separator części dziesiętnej musi być użyta kropka) "
              "w polu \"nakłady\" - wiersz 2");
        QCOMPARE(f->raportBledow(), raport);
        // The report uses CRLF line ends, but a plain text widget returns LF, so the expected text
        // is converted before the comparison.
        QCOMPARE(f->Memo1->toPlainText(), QString(raport).replace("\r\n", "\n"));
        // Leaving the error page returns to the preview and must not mark the import as confirmed.
        kliknij(f, "bWrocDoWeryfikacji");
        QCOMPARE(f->strona(), int(Tf_import_wykazu::STRONA_PODGLADU));
        QVERIFY(!f->import_zatwierdzony);

        // The user corrects the text; then the rows go in and the window closes with OK.
        kliknij(f, "bWrocDoStruktury");
        f->RichEdit1->setPlainText("P-1;T;01/01/2008;31/12/2008;K;12,5");
        kliknij(f, "bWczytajDoStruktury");
        // The window has to be visible first: a window that was not shown would pass the isVisible
        // check below without having been closed.
        f->show();
        kliknij(f, "bWprowadz");
        QVERIFY(f->import_zatwierdzony);
        QCOMPARE(f->result(), int(QDialog::Accepted));
        QVERIFY(!f->isVisible());
    }

    // The first answer leaves the window and the second keeps it open.
    void wyjscie_data()
    {
        QTest::addColumn<int>("odpowiedz");
        QTest::addColumn<bool>("zamkniete");
        QTest::newRow("Tak") << WYNIK_PIERWSZY << true;
        QTest::newRow("Nie") << WYNIK_DRUGI << false;
    }
    void wyjscie()
    {
        QFETCH(int, odpowiedz);
        QFETCH(bool, zamkniete);
        k->komunikaty[24] = 0;
        f->otworz(15, TYTULY_KONTRAKTOW, {}, 2008);
        // The button and the window's own close must ask the same question and obey the answer in
        // the same way.
        for (const char* sposob : {"wróć", "zamknięcie okna"}) {
            skrypt->zadane.clear();
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f));
            skrypt->dodaj(odpowiedz);
            // Wrapping in QByteArray compares the characters; comparing two char pointers would
            // compare addresses.
            if (QByteArray(sposob) == "wróć")
                kliknij(f, "bWroc");
            else
                f->close();
            QCOMPARE(pytania(), QStringList{u("Czy na pewno chcesz pominąć wprowadzone zmiany?")});
            QCOMPARE(skrypt->zadane[0].przyciski, int(TAK | NIE));
            QCOMPARE(f->isVisible(), !zamkniete);
            // After the answer Tak this flag is true although the entered data was dropped, so it
            // does not by itself mean that rows were accepted. The dialog result tells the two
            // apart: Rejected here, Accepted after bWprowadz.
            QCOMPARE(f->import_zatwierdzony, zamkniete);
            if (zamkniete) {
                QCOMPARE(f->result(), int(QDialog::Rejected));
                f->otworz(15, TYTULY_KONTRAKTOW, {}, 2008);  // the next opening starts unconfirmed
                QVERIFY(!f->import_zatwierdzony);
            }
        }
        // In the Nie case the window is still open and unconfirmed here, so it is marked confirmed
        // and hidden before cleanup deletes it.
        f->import_zatwierdzony = true;
        f->hide();
    }

    void publikacjeZIdentyfikacjaIPostepem()
    {
        k->komunikaty[24] = 0;
        TProgressFrm postep;
        // The window receives a pointer to a local object, which therefore has to outlive the
        // clicks below. The same holds for the counter captured by reference in the next callback.
        f->postep = &postep;
        int odczytyListy = 0;
        // Supplies the journal list and counts how often it is asked for. Loading 151 rows must
        // request it once, not once a row.
        f->czasopisma = [&] {
            ++odczytyListy;
            IdentyfikacjaCzasopism id;
            id.dodaj("Chemik", "20");
            return id;
        };
        f->otworz(3, TYTULY_PUBLIKACJI, {}, 2008);
        QString linie;
        // The 150 rows here and the unknown one after the loop exceed the progress bar's maximum
        // of 100, and the position must still stay below that maximum.
        for (int i = 0; i < 150; ++i) linie += QStringLiteral("chemik;Tytuł %1;Autor\n").arg(i);
        linie += "Nieznane;T;A\n";
        f->RichEdit1->setPlainText(linie);
        mapuj({"Czasopismo", "Tytuł", "Autor (Autorzy)"});
        kliknij(f, "bWczytajDoStruktury");
        QCOMPARE(odczytyListy, 1);
        QCOMPARE(postep.windowTitle(), u("Wczytywanie i identyfikacja publikacji"));
        QCOMPARE(postep.maksimum(), 100);
        QVERIFY(postep.pozycja() < 100);
        QVERIFY(!postep.isVisible());
        QCOMPARE(pytania(), QStringList{u("Uwaga!\nPrzeprowadzona została automatyczna identyfikacja czasopism z listy "
                                          "ministerstwa. Ponieważ jednak wymaga ona, aby nazwa czasopisma była W PEŁNI "
                                          "ZGODNA z zapisem na liście, identyfikacja może być niekompletna.")});
        QCOMPARE(f->LabelPodgladu->text(), u("Weryfikacja wyników i ładowanie danych - wczytano 151 pozycji"));
        const Wykaz w = f->podglad();
        // "chemik" matches "Chemik" regardless of case. The typed name stays in column 0, while
        // the list's name and points go to columns 4 and 5; column 3 was not mapped and stays
        // empty.
        QCOMPARE(w[1], (QStringList{"chemik", u("Tytuł 0"), "Autor", "", "Chemik", "20"}));
        // A journal missing from the list gets an empty name and "0" points, not an empty points
        // field.
        QCOMPARE(w[151], (QStringList{"Nieznane", "T", "A", "", "", "0"}));

        // An empty import of publications still warns.
        skrypt->zadane.clear();
        kliknij(f, "bWrocDoStruktury");
        f->RichEdit1->clear();
        kliknij(f, "bWczytajDoStruktury");
        QCOMPARE(skrypt->zadane.size(), 1);
        QCOMPARE(skrypt->zadane[0].tekst.left(7), QStringLiteral("Uwaga!\n"));
    }

    void plikIKodowanie()
    {
        QTemporaryDir dir;
        const QString sciezka = dir.filePath("lista.txt");
        {
            QFile p(sciezka);
            QVERIFY(p.open(QIODevice::WriteOnly));
            p.write(doCp1250(u("Żółw;Łódź\r\nŚląsk;Gdańsk\r\n")));
        }
        f->otworz(15, TYTULY_KONTRAKTOW, {}, 2008);
        // Replaces the file chooser, so that pressing bWczytajPlik does not wait for a user.
        f->wybierzPlik = [&] { return std::optional<QString>(sciezka); };
        kliknij(f, "bWczytajPlik");
        QCOMPARE(f->RichEdit1->toPlainText(), u("Żółw;Łódź\nŚląsk;Gdańsk\n"));
        // The encoding box is usable while the window holds text from a file; clearing the text at
        // the end of this test disables it again.
        QVERIFY(f->cbKodowanie->isEnabled());
        QCOMPARE(f->cbKodowanie->currentText(), QStringLiteral("Windows-1250"));
        QVERIFY(skrypt->zadane.isEmpty());
        QCOMPARE(f->RichEdit1->font().family(), k->czcionkaNazwa);
        // The user says it is UTF-8: told which line is not, and shown what that gives.
        f->ustawKodowanie(Kodowanie::Utf8);
        QCOMPARE(pytania(), QStringList{u("Plik nie jest zapisany w kodowaniu UTF-8 (pierwszy błędny wiersz: 1). "
                                          "Sprawdź tekst i w razie potrzeby wybierz inne kodowanie.")});
        QVERIFY(f->RichEdit1->toPlainText().contains(QChar(0xFFFD)));
        // Switching back restores the letters, so decoding has to start from the file's bytes. The
        // text on display already holds replacement characters and could not be converted back.
        f->ustawKodowanie(Kodowanie::Cp1250);
        QCOMPARE(f->RichEdit1->toPlainText(), u("Żółw;Łódź\nŚląsk;Gdańsk\n"));
        kliknij(f, "bUsunTekst");
        QVERIFY(f->RichEdit1->toPlainText().isEmpty());
        QVERIFY(!f->cbKodowanie->isEnabled());
    }

    // The window parses the decoded file as velmira-cli does (no-break spaces and U+2028 kept
    // as they are), with the header and quoted fields of a spreadsheet's export.
    void tenSamTekstCoWierszPolecenia()
    {
        QTemporaryDir dir;
        const QString sciezka = dir.filePath("arkusz.csv");
        // The rows cover doubled quotes, a separator inside quotes, a no-break space, U+2028 and a
        // line break inside quotes.
        const QByteArray bajty = u("Tytuł;Symbol\r\n\"Analiza \"\"smart grid\"\"\";\"S;1\"\r\nA\u00a0B;x\u2028y\r\n"
                                   "\"Dwie\r\nlinie\";S2\r\n")
                                     .toUtf8();
        {
            QFile p(sciezka);
            QVERIFY(p.open(QIODevice::WriteOnly));
            p.write(bajty);
        }
        k->komunikaty[24] = 0;
        f->otworz(15, TYTULY_KONTRAKTOW, {}, 2008);
        QVERIFY(!f->cbNaglowek->isChecked());
        QVERIFY(!f->cbCudzyslowy->isChecked());
        QCOMPARE(f->cbNaglowek->text(), u("pierwszy wiersz to nagłówek"));
        QCOMPARE(f->cbCudzyslowy->text(), u("pola w cudzysłowach"));
        f->wybierzPlik = [&] { return std::optional<QString>(sciezka); };
        kliknij(f, "bWczytajPlik");
        f->cbNaglowek->setChecked(true);
        f->cbCudzyslowy->setChecked(true);
        mapuj({"nazwa kontraktu", "symbol"});
        kliknij(f, "bWczytajDoStruktury");
        // The doubled quotes become single ones, "S;1" stays one field and the quoted CRLF
        // survives. The text widget could not deliver this: toPlainText turns no-break spaces into
        // plain spaces and U+2028 into a newline, so an unedited file must be parsed from its
        // decoded text.
        const Wykaz oczekiwany{{u("Analiza \"smart grid\""), "S;1", ""},
                               {u("A\u00a0B"), u("x\u2028y"), ""},
                               {"Dwie\r\nlinie", "S2", ""}};
        QCOMPARE(f->podglad().mid(1), oczekiwany);
        QCOMPARE(f->LabelPodgladu->text(), u("Weryfikacja wyników i ładowanie danych - wczytano 3 pozycji"));
        // The same rows from the function velmira-cli calls on the decoded bytes.
        UstawieniaStruktury us;
        // These settings repeat by hand what was set in the window. The choices are padded with
        // skip entries to the full number of boxes.
        us.separator = ";";
        us.wybory = QStringList{"nazwa kontraktu", "symbol"};
        while (us.wybory.size() < LICZBA_POL_IMPORTU) us.wybory << u("- pomiń -");
        us.naglowek = us.cudzyslowy = true;
        StrukturaImportu s;
        // A false result means that the structure was built and s is filled. The titles are passed
        // here without the sort mark, while parsujTekst receives them with it.
        QVERIFY(!zbudujStrukture(us, {"nazwa kontraktu", "symbol", "nr ewidencyjny"}, &s));
        QCOMPARE(parsujTekst(dekodujTekst(bajty).tekst, s, 15, TYTULY_KONTRAKTOW).mid(1), oczekiwany);
        // The header's names beside the titles in the preview; the rows keep the list's titles.
        QCOMPARE(f->StringGridPR1->Cells(0, 0), u("nazwa kontraktu (w pliku: Tytuł)"));
        // Cells takes the column first and then the row, so this is the second column of the title
        // row.
        QCOMPARE(f->StringGridPR1->Cells(1, 0), u("symbol (w pliku: Symbol)"));
        // This column was not mapped to anything in the file, so its title stands alone.
        QCOMPARE(f->StringGridPR1->Cells(2, 0), u("nr ewidencyjny"));
        QCOMPARE(f->podglad().value(0), (QStringList{"nazwa kontraktu", "symbol", "nr ewidencyjny"}));
        kliknij(f, "bWprowadz");
        QVERIFY(f->import_zatwierdzony);

        // Text the user changes in the text area is what is parsed.
        f->otworz(15, TYTULY_KONTRAKTOW, {}, 2008);
        kliknij(f, "bWczytajPlik");
        // The file chooser and the field choices from the first opening still apply. The edit made
        // after loading must win over the file's text; otherwise the rows of arkusz.csv would
        // appear here.
        f->RichEdit1->setPlainText("x;y\nz;w");
        // With the header option on, "x;y" would be taken as titles and one row would be lost.
        f->cbNaglowek->setChecked(false);
        f->cbCudzyslowy->setChecked(false);
        kliknij(f, "bWczytajDoStruktury");
        QCOMPARE(f->podglad().mid(1), (Wykaz{{"x", "y", ""}, {"z", "w", ""}}));
    }

    void schowekZaDuzy()
    {
        f->otworz(15, TYTULY_KONTRAKTOW, {}, 2008);
        f->RichEdit1->setPlainText("a;b");
        // One character above 10 * 1024 * 1024, the smallest text that must be refused.
        QApplication::clipboard()->setText(QString(10 * 1024 * 1024 + 1, QLatin1Char('x')));
        kliknij(f, "bWklej");
        QCOMPARE(pytania(), QStringList{u("Tekst w schowku jest za duży: tekst importowany do wykazu może mieć najwyżej "
                                          "10 MB. Tekst nie został wklejony.")});
        QCOMPARE(f->RichEdit1->toPlainText(), QStringLiteral("a;b"));
        // Pasted into the text area directly: the same bound.
        f->RichEdit1->paste();
        QCOMPARE(pytania().size(), 2);
        QCOMPARE(pytania().value(1), pytania().value(0));
        QCOMPARE(f->RichEdit1->toPlainText(), QStringLiteral("a;b"));
        QApplication::clipboard()->setText(QStringLiteral("c;d"));
        kliknij(f, "bWklej");
        // An accepted paste through the button replaces the previous "a;b" rather than adding to
        // it.
        QCOMPARE(f->RichEdit1->toPlainText(), QStringLiteral("c;d"));
    }

    // A file above the import's size limit (here 100 MB, sparse) is refused before it is read:
    // the message names the limit and the text already in the window stays.
    void plikZaDuzy()
    {
        QTemporaryDir dir;
        const QString sciezka = dir.filePath("ogromny.txt");
        {
            QFile p(sciezka);
            QVERIFY(p.open(QIODevice::WriteOnly));
            // resize gives the file its length without writing 100 MB of data.
            QVERIFY(p.resize(qint64(100) * 1024 * 1024));
        }
        f->otworz(15, TYTULY_KONTRAKTOW, {}, 2008);
        f->RichEdit1->setPlainText(u("Żółw;Łódź"));
        f->wybierzPlik = [&] { return std::optional<QString>(sciezka); };
        kliknij(f, "bWczytajPlik");
        QCOMPARE(pytania(), QStringList{u("Plik %1 jest za duży: plik tekstowy importowany do wykazu może mieć "
                                          "najwyżej 10 MB. Plik nie został wczytany.")
                                            .arg(sciezka)});
        QCOMPARE(f->RichEdit1->toPlainText(), u("Żółw;Łódź"));
        // A refused file must not count as loaded, so the encoding box stays disabled.
        QVERIFY(!f->cbKodowanie->isEnabled());
    }

    void przyciskiOknaWykazu()
    {
        // This test uses a main window with its own context and its own question log o.odp, so
        // flags are set through kontekst() and not through k.
        test::OknoGlowne o;
        auto* okna = new OknaWykazow(o.f.get());
        auto* importy = o.f->findChild<OknaImportu*>();
        QVERIFY(importy);
        Tf_wykazy* wykazy = okna->f_wykazy();
        QVERIFY(wykazy->otworz(3));
        // isHidden asks about the button's own state; isVisible would also depend on whether the
        // window around it is shown.
        for (const char* n : {"BitBtn1", "BitBtn3", "BitBtn4"}) QVERIFY2(!wykazy->findChild<QPushButton*>(n)->isHidden(), n);

        // Text import into the blank list: the blank row is replaced.
        o.f->kontekst().komunikaty[24] = 0;
        // Takes the place of running the dialog: it fills the window, loads and confirms as a user
        // would, and hands the result back to the list window.
        importy->pokazImport = [&](Tf_import_wykazu& fi) {
            fi.RichEdit1->setPlainText("chemik;O solach;Żak\nNieznane;T;A");
            fi.ComboBox[0]->setCurrentText("Czasopismo");
            fi.ComboBox[1]->setCurrentText(u("Tytuł"));
            fi.ComboBox[2]->setCurrentText("Autor (Autorzy)");
            kliknij(&fi, "bWczytajDoStruktury");
            kliknij(&fi, "bWprowadz");
            return fi.result();
        };
        kliknij(wykazy, "BitBtn1");
        QCOMPARE(wykazy->wiersze().mid(1), (Wykaz{{"chemik", "O solach", u("Żak"), "", "Chemik", "20"},
                                                  {"Nieznane", "T", "A", "", "", "0"}}));

        // Export: the name "wykaz.txt" becomes wykaz.xml in the chooser's folder. Row 1 lost its
        // journal from the list; row 2 has one typed by hand.
        wykazy->siatka()->setCell(4, 1, "");
        // The 7 is left beside an empty journal name. On import, the empty name causes a new
        // identification, and the points come back as 20.
        wykazy->siatka()->setCell(5, 1, "7");
        wykazy->siatka()->setCell(4, 2, u("Ręcznie"));
        wykazy->siatka()->setCell(5, 2, "3,5");
        QTemporaryDir dir;
        o.odp.zadane.clear();
        // One callback serves both choosers and tells them apart by title. With unexpected
        // arguments it returns nothing, so the export or import does not take place and the checks
        // after it fail.
        importy->wybierz = [&](const QString& tytul, const QString& maska, const QString& przycisk, bool poleNazwy,
                               const QString& nazwa) -> std::optional<WybranyZbior> {
            if (tytul == u("Wskaż zbiór do eksportu")) {
                if (maska != "*.xml" || przycisk != "eksportuj" || !poleNazwy || nazwa != "eksport.xml") return {};
                // Export gets a typed name and a folder, from which the program has to build the
                // path; the import branch below returns a full path instead.
                return WybranyZbior{"wykaz.txt", dir.path(), QString()};
            }
            if (maska != "*.xml" || przycisk != "importuj" || poleNazwy || !nazwa.isEmpty()) return {};
            return WybranyZbior{QString(), dir.path(), dir.filePath("wykaz.xml")};
        };
        kliknij(wykazy, "BitBtn3");
        QCOMPARE(o.odp.zadane.size(), 1);
        QCOMPARE(o.odp.zadane[0].tekst, u("Eksport został zakończony"));
        QVERIFY(QFileInfo::exists(dir.filePath("wykaz.xml")));

        // The import replaces the list: row 1 is identified again, row 2 keeps its own journal.
        wykazy->siatka()->setCell(0, 2, "Inna zmiana");
        o.odp.zadane.clear();
        kliknij(wykazy, "BitBtn4");
        QCOMPARE(wykazy->wiersze().mid(1), (Wykaz{{"chemik", "O solach", u("Żak"), "", "Chemik", "20"},
                                                  {"Nieznane", "T", "A", "", u("Ręcznie"), "3,5"}}));
        // The identification warning must come before the closing message.
        QCOMPARE(o.odp.zadane.size(), 2);
        QCOMPARE(o.odp.zadane[0].tekst, u("Uwaga!\nPrzeprowadzona została automatyczna identyfikacja czasopism z list "
                                          "ministerstwa. Ponieważ jednak wymaga ona, aby nazwa czasopisma była W PEŁNI "
                                          "ZGODNA z zapisem na liście, identyfikacja może być niekompletna."));
        QCOMPARE(o.odp.zadane[1].tekst, u("Import został zakończony.\nPonieważ program nie kontroluje poprawności "
                                          "importu, pzed zapisaniem danych proszę upewnić się, że zostały one "
                                          "wczytane prawidłowo."));

        // A refused file leaves the list as it was.
        {
            // Overwrites the exported file, because the import chooser keeps returning that path.
            // The block closes the file, so its content is written out before the import reads it.
            QFile zly(dir.filePath("wykaz.xml"));
            QVERIFY(zly.open(QIODevice::WriteOnly));
            zly.write("<!DOCTYPE e [<!ENTITY a \"x\">]><e><r><k_1>&a;</k_1></r></e>");
        }
        // The rows are copied before the attempt, so a partial import would show up as a
        // difference.
        const Wykaz przed = wykazy->wiersze();
        o.odp.zadane.clear();
        kliknij(wykazy, "BitBtn4");
        QCOMPARE(wykazy->wiersze(), przed);
        QCOMPARE(o.odp.zadane.size(), 1);
        QVERIFY(o.odp.zadane[0].tekst.startsWith(u("Plik XML zawiera deklaracje encji")));

        // Nothing to export in a blank list.
        QVERIFY(wykazy->otworz(21));
        o.odp.zadane.clear();
        kliknij(wykazy, "BitBtn3");
        QCOMPARE(o.odp.zadane.size(), 1);
        QCOMPARE(o.odp.zadane[0].tekst, u("W wykazie brak danych do eksportu."));
    }
};

// Supplies main with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestOknoImportu)
#include "test_okno_importu.moc"
