// The windows' spreadsheet commands: the list window's "eksport do arkusza" (button and
// Alt+K) and the data menu's "Eksport ankiety do arkusza", driven offscreen; the files are
// read back with openpyxl and Python's csv.
#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "archive/okna_danych.h"
#include "czytnik.h"
#include "import/okna_importu.h"
#include "lists/okna_wykazow.h"
#include "lists/tf_wykazy.h"
#include "lists/tstringgridpr2.h"
#include "okno_glowne.h"
#include "przy_pokazaniu.h"
#include "store/zapis_sekcji.h"

using namespace velmira;
using namespace velmira::test;

// Checks that spreadsheet exports started from the windows produce the right files. Each test
// builds its own main window, starts the export as a user would, answers the file chooser from
// code and reads the result back from a temporary folder. The list test replaces the chooser
// callback outright, while the survey test fills in the real dialog when it appears. Messages
// shown by the program collect in o.odp.zadane, which is cleared before an export whose messages
// are checked.
class TestOknaArkuszy : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eksportZOknaWykazu() {
        OknoGlowne o;
        auto* okna = new OknaWykazow(o.f.get());
        auto* importy = o.f->findChild<OknaImportu*>();
        QVERIFY(importy);
        Tf_wykazy* wykazy = okna->f_wykazy();
        QVERIFY(wykazy->otworz(15));
        auto* przycisk = wykazy->findChild<QPushButton*>(QStringLiteral("BitBtn5"));
        QVERIFY(przycisk);
        QVERIFY(!przycisk->isHidden());
        QCOMPARE(przycisk->text(), QStringLiteral("eksport do ar&kusza"));
        // The cells are chosen to be awkward: a semicolon, quotes, Polish letters, a line break
        // and leading zeros. The header's leading "* " must not reach the file, as the expected
        // row "nazwa kontraktu" shows.
        wykazy->siatka()->ustawWiersze({{"* nazwa kontraktu", "symbol", "nr ewidencyjny"},
                                        {"Sieć; \"Łódź\"", "SYM-1", "00017"},
                                        {"Druga\nlinia", "S2", "18"}});

        QTemporaryDir dir;
        QStringList pytane;
        QString nazwa = QStringLiteral("kontrakty");
        // The lambda holds nazwa and pytane by reference, so assigning nazwa later in the test
        // changes the next answer without installing a new chooser.
        importy->wybierz = [&](const QString& tytul, const QString& maska, const QString& przycisk, bool poleNazwy,
                               const QString& domyslna) -> std::optional<WybranyZbior> {
            // One call adds five entries, so a size of 5 after a clear means the chooser was asked
            // exactly once.
            pytane << tytul << maska << przycisk << (poleNazwy ? "nazwa" : "bez nazwy") << domyslna;
            return WybranyZbior{nazwa, dir.path(), QString()};
        };
        // A name without an extension becomes a workbook.
        o.odp.zadane.clear();
        przycisk->click();
        QCOMPARE(pytane, (QStringList{"Wskaż arkusz do eksportu (*.xlsx albo *.csv)", "*.xlsx;*.csv", "eksportuj",
                                      "nazwa", "wykaz.xlsx"}));
        QCOMPARE(o.odp.zadane.size(), 1);
        QCOMPARE(o.odp.zadane[0].tekst, QStringLiteral("Eksport został zakończony"));
        const QJsonObject s = czytaj(QStringLiteral("xlsx"), dir.filePath(QStringLiteral("kontrakty.xlsx")));
        // The expected name is cut to 31 characters, the longest sheet name Excel accepts.
        QCOMPARE(nazwyArkuszy(s), QStringList{"1) Liczba i wykaz (nazwa, symbo"});
        const QJsonObject a = arkusze(s).at(0).toObject();
        QCOMPARE(wiersz(a, 1), (QStringList{"s:nazwa kontraktu", "s:symbol", "s:nr ewidencyjny"}));
        // "00017" has to come back as text; stored as a number it would lose its zeros and read
        // 17.
        QCOMPARE(wiersz(a, 2), (QStringList{"s:Sieć; \"Łódź\"", "s:SYM-1", "s:00017"}));
        QCOMPARE(wiersz(a, 3), (QStringList{"s:Druga\nlinia", "s:S2", "s:18"}));

        // Alt+K does the same; a ".csv" name gives CSV.
        nazwa = QStringLiteral("kontrakty.csv");
        pytane.clear();
        wykazy->show();
        // Qt delivers shortcuts only to the active window, so the key press has to wait for
        // activation.
        QApplication::setActiveWindow(wykazy);
        QVERIFY(QTest::qWaitForWindowActive(wykazy));
        QTest::keyClick(wykazy, Qt::Key_K, Qt::AltModifier);
        QTRY_COMPARE(pytane.size(), 5);  // a mnemonic clicks the button after its press animation
        const QJsonArray rekordy =
            czytaj(QStringLiteral("csv"), dir.filePath(QStringLiteral("kontrakty.csv"))).value("rows").toArray();
        // Three records, though the last one spans two lines of the file: a CSV reader keeps a
        // quoted line break inside its field.
        QCOMPARE(rekordy.size(), 3);
        QCOMPARE(rekordy.at(1).toArray().at(0).toString(), QStringLiteral("Sieć; \"Łódź\""));
        QCOMPARE(rekordy.at(2).toArray().at(0).toString(), QStringLiteral("Druga\nlinia"));
        wykazy->wykaz_zatwierdzony = true;
        wykazy->hide();

        // A blank name writes nothing beside the folder.
        nazwa = QStringLiteral("  ");
        o.odp.zadane.clear();
        // click() works on a hidden button as long as it is enabled, so the window need not be
        // shown again.
        przycisk->click();
        QVERIFY(o.odp.zadane.isEmpty());
        // An empty name joined straight to the folder path would give a file next to the temporary
        // folder, outside what QTemporaryDir removes.
        QVERIFY(!QFileInfo::exists(dir.path() + QStringLiteral(".xlsx")));

        // The chooser cancelled: nothing written, nothing said.
        importy->wybierz = [](const QString&, const QString&, const QString&, bool,
                              const QString&) -> std::optional<WybranyZbior> { return std::nullopt; };
        o.odp.zadane.clear();
        przycisk->click();
        QVERIFY(o.odp.zadane.isEmpty());
        // entryList sorts by name, hence csv before xlsx. The list also proves that neither the
        // blank name nor the cancelled chooser left a file in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"kontrakty.csv", "kontrakty.xlsx"}));
    }

    void eksportAnkietyZMenu() {
        OknoGlowne o;
        auto* operacje = o.f->findChild<OperacjeNaDanych*>(QStringLiteral("OperacjeNaDanych"));
        QVERIFY(operacje);
        QAction* akcja = o.f->menuBar()->findChild<QAction*>(QStringLiteral("EksportAnkietyDoArkusza"));
        QVERIFY(akcja);
        QCOMPARE(akcja->text(), QStringLiteral("&Eksport ankiety do arkusza"));
        {
            KontekstAplikacji k;
            DaneSekcji d;
            d.pola[QStringLiteral("c000")] = QStringLiteral("2008");
            d.pola[QStringLiteral("e001")] = QStringLiteral("Instytut Źródeł");
            // Stored straight into the window's own database, so the export has a known value to
            // find.
            QVERIFY(ZapiszSekcje(o.f->baza(), 101, d, k).zapisano);
        }
        QTemporaryDir dir;
        Tf_otworz* wybor = operacje->f_otworz;
        // Has to be set up before the action is triggered, because it acts when the dialog is
        // shown. A failed check inside the lambda returns from the lambda only, so the test method
        // itself goes on.
        PrzyPokazaniu krok(wybor, [&] {
            QCOMPARE(wybor->Edit1->text(), QStringLiteral("ankieta.xlsx"));
            QCOMPARE(wybor->Button1->text(), QStringLiteral("eksportuj"));
            wybor->panel->ustawKatalog(dir.path());
            // No extension is given, and the file is later expected as "Łódź 2008.xlsx"; the name
            // also tries a space and non-ASCII letters.
            wybor->Edit1->setText(QStringLiteral("Łódź 2008"));
            wybor->Button1->click();
        });
        o.odp.zadane.clear();
        akcja->trigger();
        // Without this, a dialog that never appeared would skip the checks in the lambda
        // unnoticed.
        QVERIFY(krok.wykonano);
        QCOMPARE(o.odp.zadane.size(), 1);
        QCOMPARE(o.odp.zadane[0].tekst, QStringLiteral("Eksport został zakończony"));
        const QJsonObject s = czytaj(QStringLiteral("xlsx"), dir.filePath(QStringLiteral("Łódź 2008.xlsx")));
        QCOMPARE(nazwyArkuszy(s).value(0), QStringLiteral("Sekcje"));
        bool jest = false;
        const QJsonObject sekcje = arkusze(s).at(0).toObject();
        // The row is searched for rather than read at a fixed place, so other rows may come before
        // it; all five cells have to match in one row.
        for (int r = 1; r < sekcje.value(QStringLiteral("max_row")).toInt(); ++r)
            jest = jest || wiersz(sekcje, r) == QStringList{"s:1. Informacje o jednostce naukowej", "s:Dane podstawowe",
                                                            "s:Pełna nazwa jednostki", "s:e001", "s:Instytut Źródeł"};
        QVERIFY(jest);
    }
};

// The windows under test need the QApplication this macro creates; a guiless main would not do.
QTEST_MAIN(TestOknaArkuszy)
#include "test_okna_arkuszy.moc"
