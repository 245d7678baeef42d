// Secondary windows started from a real velmira.ini: size, position and maximized flag applied
// when shown and written back at exit, the detail window's panels, and the user font.
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "archive/okna_danych.h"
#include "lists/okna_wykazow.h"
#include "lists/tf_lista_delvas.h"
#include "lists/tf_popupy.h"
#include "lists/tf_wykazy.h"
#include "shell/plik_ini.h"
#include "shell/tf_main.h"
#include "testhome.h"

using namespace velmira;

namespace {

// True only when the file opened and write accepted every byte; Truncate drops whatever an earlier
// file held. Callers run it before Tf_main is started, so the start reads these settings.
bool zapiszIni(const test::TestHome& dom, const QByteArray& tekst)
{
    QFile f(dom.sciezka(QStringLiteral("velmira.ini")));
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(tekst) == tekst.size();
}

// Parses the file again from disk into a fresh PlikIni, so the checks compare what was really
// written and not the program's own memory.
PlikIni czytajIni(const test::TestHome& dom)
{
    PlikIni ini;
    ini.wczytaj(dom.sciezka(QStringLiteral("velmira.ini")));
    return ini;
}

// Any name other than the first two falls through to f_lista_delvas, so a data row for another
// section needs its own branch here.
QWidget* oknoWykazow(OknaWykazow* okna, const QString& sekcja)
{
    if (sekcja == QLatin1String("f_wykazy")) return okna->f_wykazy();
    if (sekcja == QLatin1String("f_popupy")) return okna->f_popupy();
    return okna->f_lista_delvas();
}

}  // namespace

class TestStanOkien : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stanPrzezIni_data()
    {
        QTest::addColumn<QString>("sekcja");
        QTest::addColumn<bool>("maksymalne");
        QTest::newRow("lista normalna") << "f_wykazy" << false;
        QTest::newRow("lista zmaksymalizowana") << "f_wykazy" << true;
        QTest::newRow("szczegoly normalne") << "f_popupy" << false;
        QTest::newRow("szczegoly zmaksymalizowane") << "f_popupy" << true;
        QTest::newRow("lista czasopism") << "f_lista_delvas" << false;
    }
    void stanPrzezIni()
    {
        QFETCH(QString, sekcja);
        QFETCH(bool, maksymalne);
        test::TestHome dom;
        QVERIFY(dom.ok());
        // The key "left" and the value "wsmaximized" differ in case from the "Left" and
        // "wsMaximized" read back below, so the test passes only if the start ignores case in
        // both.
        QVERIFY(zapiszIni(dom, QStringLiteral("[%1]\r\nHeight=520\r\nWidth=760\r\nleft=30\r\nTop=40\r\nState=%2\r\n")
                                   .arg(sekcja, maksymalne ? "wsmaximized" : "wsNormal")
                                   .toUtf8()));
        // Declared outside the block because f is handed a pointer to it and must be destroyed
        // first.
        OdpowiedziZeSkryptu odp;
        {
            // The block ends the main window's life before the file is read back.
            Tf_main f(dom.katalog());
            auto* okna = new OknaWykazow(&f);
            f.ustawOdpowiadajacego(&odp);
            QVERIFY(f.uruchom({QStringLiteral("velmira")}));
            QWidget* okno = oknoWykazow(okna, sekcja);

            okno->show();
            QApplication::processEvents();
            QCOMPARE(okno->isMaximized(), maksymalne);
            // A maximized window takes its geometry from the screen, so the stored 760x520 at
            // 30,40 can be compared only in the normal state.
            if (!maksymalne) {
                QCOMPARE(okno->size(), QSize(760, 520));
                QCOMPARE(okno->pos(), QPoint(30, 40));
                // The user moves and resizes it, then closes it.
                okno->move(50, 60);  // outer corner
                // resize sets the size without the frame, the same measure size() gave above. For
                // the normal rows 780x540 at 50,60 must then reach the file in place of 760x520 at
                // 30,40.
                okno->resize(780, 540);
                QApplication::processEvents();
            }
            okno->hide();
            QVERIFY(!okno->isMaximized());  // back to the normal state once closed
            // Runs after hide, so the state of an already closed window has to be kept until the
            // settings are written.
            f.ZapiszUstawienia();
        }
        const PlikIni ini = czytajIni(dom);
        QCOMPARE(ini.czytaj(sekcja, QStringLiteral("State")),
                 maksymalne ? QStringLiteral("wsMaximized") : QStringLiteral("wsNormal"));
        // A maximized window keeps the normal size it was opened with.
        QCOMPARE(ini.czytajLiczbe(sekcja, QStringLiteral("Width"), -1), maksymalne ? 760 : 780);
        QCOMPARE(ini.czytajLiczbe(sekcja, QStringLiteral("Height"), -1), maksymalne ? 520 : 540);
        QCOMPARE(ini.czytajLiczbe(sekcja, QStringLiteral("Left"), -1), maksymalne ? 30 : 50);
        QCOMPARE(ini.czytajLiczbe(sekcja, QStringLiteral("Top"), -1), maksymalne ? 40 : 60);
    }

    void panelePrzezIni_data()
    {
        QTest::addColumn<QByteArray>("panele");
        QTest::addColumn<bool>("pokazane");
        QTest::addColumn<int>("wysokosc");  // of Panel102 after the start, -1: not fixed
        QTest::newRow("zapisane, okno otwarte") << QByteArray("p102=57;") << true << 57;
        QTest::newRow("zapisane, okno nieotwierane") << QByteArray("p102=57;") << false << 57;
        // The unknown p999 must neither disturb p102 nor come back: "p999=20;p102=61;" is written
        // out as "p102=61;".
        QTest::newRow("nieznany panel pominięty") << QByteArray("p999=20;p102=61;") << true << 61;
        QTest::newRow("brak, okno nieotwierane") << QByteArray() << false << -1;
    }
    void panelePrzezIni()
    {
        QFETCH(QByteArray, panele);
        QFETCH(bool, pokazane);
        QFETCH(int, wysokosc);
        test::TestHome dom;
        QVERIFY(dom.ok());
        // With empty panele the Panels key is still there, only without a value.
        QVERIFY(zapiszIni(dom, "[f_popupy]\r\nPanels=" + panele + "\r\n"));
        OdpowiedziZeSkryptu odp;
        {
            Tf_main f(dom.katalog());
            auto* okna = new OknaWykazow(&f);
            f.ustawOdpowiadajacego(&odp);
            QVERIFY(f.uruchom({QStringLiteral("velmira")}));
            auto* panel = okna->f_popupy()->findChild<QWidget*>(QStringLiteral("Panel102"));
            QVERIFY(panel);
            // A fixed height shows as equal minimum and maximum. It is checked before the window
            // is first shown, so the start itself must have applied it.
            if (wysokosc >= 0) {
                QCOMPARE(panel->minimumHeight(), wysokosc);
                QCOMPARE(panel->maximumHeight(), wysokosc);
            } else {
                QVERIFY(panel->minimumHeight() != panel->maximumHeight());
            }
            // Showing the window lays it out, which decides below whether the heights are written
            // anew or the text that was read is kept.
            if (pokazane) {
                okna->f_popupy()->show();
                QApplication::processEvents();
                okna->f_popupy()->hide();
            }
            f.ZapiszUstawienia();
        }
        const QString zapisane = czytajIni(dom).czytaj(QStringLiteral("f_popupy"), QStringLiteral("Panels"));
        if (pokazane)
            QCOMPARE(zapisane, QStringLiteral("p102=%1;").arg(wysokosc));
        else
            QCOMPARE(zapisane, QString::fromUtf8(panele));  // kept as read, not the unlaid-out heights
    }

    void czcionkaPoZmianie()
    {
        test::TestHome dom;
        QVERIFY(dom.ok());
        OdpowiedziZeSkryptu odp;
        Tf_main f(dom.katalog());
        auto* okna = new OknaWykazow(&f);
        f.ustawOdpowiadajacego(&odp);
        QVERIFY(f.uruchom({QStringLiteral("velmira")}));
        auto* import = new Tf_import(f);
        // Tf_przywroc_dane takes the import window by reference, so that one is made first and the
        // same object is listed here. All the windows exist before the font changes.
        const QList<QDialog*> okienka{okna->f_wykazy(), okna->f_popupy(), okna->f_lista_delvas(),
                                      new Tf_laczenie(f), new Tf_eksport(f), import,
                                      new Tf_otworz(f), new Tf_przywroc_dane(f, *import)};
        // Grows the font, then shrinks it on the same windows, so a font applied only at creation
        // or at the first show would fail at 9.
        for (int rozmiar : {20, 9}) {
            f.kontekst().czcionkaRozmiar = rozmiar;  // the font window changed the user font
            for (QDialog* d : okienka) {
                d->show();
                QApplication::processEvents();
                const QString nazwa = QString::fromLatin1(d->metaObject()->className());
                QVERIFY2(d->font().pointSize() == rozmiar, qPrintable(nazwa));
                const auto przyciski = d->findChildren<QPushButton*>();
                // Without this check a window with no buttons would pass the loop below with
                // nothing tested.
                QVERIFY2(!przyciski.isEmpty(), qPrintable(nazwa));
                // Each button is checked by itself, since a widget with a font of its own does not
                // follow its window's.
                for (QPushButton* b : przyciski)
                    QVERIFY2(b->font().pointSize() == rozmiar, qPrintable(nazwa + QLatin1Char(' ') + b->objectName()));
                // Hidden again so that the next size meets a real show and not an already visible
                // window.
                d->hide();
            }
        }
    }
};

// Supplies main with a QApplication and runs each private slot as a test, once per row where a
// matching _data slot exists.
QTEST_MAIN(TestStanOkien)
#include "test_stan_okien.moc"
