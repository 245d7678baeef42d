// The menu "Operacje na danych" end to end on a started main window: a section value is
// typed and saved, the data go into a data file, a new unit empties the pages, and loading
// the file shows the value again. Menu items are triggered by their object names; the save
// and load windows are filled in by their object names once they are shown, and questions
// are answered by a scripted responder.
#include <QSqlQuery>
#include <QtTest>
#include <QtWidgets>
#include <functional>

#include "archive/okna_danych.h"
#include "okno_glowne.h"
#include "przy_pokazaniu.h"
#include "shell/komunikaty.h"
#include "shell/strony_sekcji.h"
#include "shell/tf_main.h"
#include "testhome.h"

using namespace velmira;

namespace {

using test::PrzyPokazaniu;

// A started main window (see OknoGlowne) with its data menu.
struct Okno : test::OknoGlowne {
    OperacjeNaDanych* o = nullptr;

    Okno() { o = f->findChild<OperacjeNaDanych*>(QStringLiteral("OperacjeNaDanych")); }
    ~Okno() {
        // No questions on the way out.
        f->ustawOdpowiadajacego(nullptr);
        f.reset();
    }
    void menu(const char* nazwa) {
        QAction* a = f->findChild<QAction*>(QLatin1String(nazwa));
        QVERIFY2(a, nazwa);
        a->trigger();
        QApplication::processEvents();
    }
    QStringList pytania() const {
        QStringList l;
        for (const auto& p : odp.zadane) l << p.tekst;
        return l;
    }
    QString wartosc(const QString& kolumna) {
        QSqlQuery q(f->baza().ankieta());
        if (!q.exec(QStringLiteral("select ") + kolumna + QStringLiteral(" from dane_szczegolowe")) || !q.next())
            return QStringLiteral("<brak wiersza>");
        return q.value(0).toString();
    }
    // In the shown load window: the file chosen in its file list and "wczytaj" clicked.
    void wczytajZOkna(const QString& sciezka) {
        PanelPlikow* p = o->f_import->panel;
        p->ustawKatalog(QFileInfo(sciezka).absolutePath());
        const auto znalezione = p->FileListBox1->findItems(QFileInfo(sciezka).fileName(), Qt::MatchExactly);
        QCOMPARE(znalezione.size(), 1);
        p->FileListBox1->setCurrentItem(znalezione.first());
        znalezione.first()->setSelected(true);
        QTest::mouseClick(o->f_import->Button1, Qt::LeftButton);
    }
    // Section 1 shown again, on its first sub-page, in view mode.
    void sprawdzSekcje1() {
        QCOMPARE(f->comboSekcji()->currentIndex(), 0);
        QCOMPARE(f->strony()->currentWidget()->objectName(), QStringLiteral("t0"));
        auto* pc = k<QTabWidget>(QStringLiteral("PageControl1"));
        QVERIFY(pc);
        QCOMPARE(pc->currentWidget()->objectName(), QStringLiteral("t05"));
        QVERIFY(k(QStringLiteral("bb0002"))->isVisibleTo(f.get()));
        QVERIFY(!k(QStringLiteral("bb0001"))->isVisibleTo(f.get()));
        QVERIFY(!f->kontekst().zmiany_w_toku);
    }
};

}  // namespace

class TestMenuDanych : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void zapiszNowaJednostkaWczytaj();
    void zapiszDaneZapisujeRok();
    void resetPoWczytaniuJakoStartowe();
};

void TestMenuDanych::zapiszNowaJednostkaWczytaj() {
    QTemporaryDir pliki;
    Okno w;
    QVERIFY(w.o);

    // Section 23: type a name and save the section.
    w.wybierz(22);
    QTest::mouseClick(w.k<QPushButton>(QStringLiteral("bb232")), Qt::LeftButton);
    auto* e241 = w.k<QLineEdit>(QStringLiteral("e241"));
    e241->setFocus();
    QTest::keyClicks(e241, QStringLiteral("Kowalska-Nowak"));
    QTest::mouseClick(w.k<QPushButton>(QStringLiteral("bb231")), Qt::LeftButton);
    QCOMPARE(w.wartosc(QStringLiteral("Wypelniajacy_nazwisko")), QStringLiteral("Kowalska-Nowak"));

    // The reporting year is changed on its page but the page is not saved: the data file
    // still gets it.
    auto* c000 = w.k<QComboBox>(QStringLiteral("c000"));
    QVERIFY(c000);
    QCOMPARE(c000->currentText(), QStringLiteral("2007"));
    c000->setCurrentIndex(c000->findText(QStringLiteral("2008")));

    // "Zapisz dane jako ..." into a temporary folder.
    const QString cel = pliki.filePath(QStringLiteral("jednostka.dvx"));
    PrzyPokazaniu zapis(w.o->f_eksport, [&] {
        w.o->f_eksport->panel->ustawKatalog(pliki.path());
        w.o->f_eksport->Edit1->setText(QStringLiteral("jednostka"));
        QTest::mouseClick(w.o->f_eksport->BitBtn1, Qt::LeftButton);
    });
    w.menu("ZapiszDaneJako");
    QVERIFY(zapis.wykonano);
    QVERIFY(QFileInfo::exists(cel));
    QCOMPARE(w.pytania().last(), QStringLiteral("Zbiór został pomyślnie zapisany."));
    QCOMPARE(w.f->kontekst().ostatni_plik, cel);
    QVERIFY(w.f->kontekst().dane_zapisane);
    QCOMPARE(w.wartosc(QStringLiteral("Rok_sprawozdawczy")), QStringLiteral("2008"));

    // "Nowa jednostka": one question, then empty pages and section 1 shown.
    w.odp.zadane.clear();
    w.odp.brakOdpowiedzi = 0;
    w.wybierz(0);
    w.k<QTabWidget>(QStringLiteral("PageControl1"))->setCurrentIndex(2);  // left on another sub-page
    w.wybierz(22);
    w.odp.dodaj(WYNIK_PIERWSZY);
    w.menu("NowaJednostka");
    QCOMPARE(
        w.pytania().first(),
        QStringLiteral("Utworzenie nowej jednostki spowoduje usunięcie wszystkich danych!\nCzy chcesz kontynuować?"));
    QCOMPARE(w.odp.brakOdpowiedzi, 0);
    QVERIFY(e241->text().isEmpty());
    QCOMPARE(w.wartosc(QStringLiteral("Wypelniajacy_nazwisko")), QStringLiteral("<brak wiersza>"));
    QCOMPARE(w.f->windowTitle(), QStringLiteral("Velmira jednostki"));
    QVERIFY(w.f->kontekst().ostatni_plik.isEmpty());
    QVERIFY(!w.f->kontekst().dane_zapisane);
    w.sprawdzSekcje1();

    // "Wczytaj dane" of that file: asked first, since the new unit was not saved.
    w.odp.zadane.clear();
    w.k<QTabWidget>(QStringLiteral("PageControl1"))->setCurrentIndex(3);
    w.wybierz(22);
    w.odp.dodaj(WYNIK_PIERWSZY);
    PrzyPokazaniu wczytanie(w.o->f_import, [&] { w.wczytajZOkna(pliki.filePath(QStringLiteral("jednostka.dvx"))); });
    w.menu("WczytajDane");
    QVERIFY(wczytanie.wykonano);
    QVERIFY(!w.o->f_import->isVisible());
    QCOMPARE(w.pytania().first(),
             QStringLiteral("Uwaga!!!\nWczytanie nowego zbioru danych spowoduje całkowite usunięcie wprowadzonych "
                            "danych!\nCzy chcesz kontynuować?"));
    QCOMPARE(e241->text(), QStringLiteral("Kowalska-Nowak"));
    QCOMPARE(c000->currentText(), QStringLiteral("2008"));
    QCOMPARE(w.f->windowTitle(), QStringLiteral("Velmira jednostki - ") + cel);
    QCOMPARE(w.f->kontekst().ostatni_plik, cel);
    QVERIFY(w.f->kontekst().dane_zapisane);
    w.sprawdzSekcje1();
}

void TestMenuDanych::zapiszDaneZapisujeRok() {
    // "Zapisz dane" into the known file also stores the year shown on its page.
    QTemporaryDir pliki;
    Okno w;
    const QString cel = pliki.filePath(QStringLiteral("rok.dvx"));
    w.o->f_eksport->panel->ustawKatalog(pliki.path());
    w.o->f_eksport->Edit1->setText(QStringLiteral("rok"));
    w.o->f_eksport->zapisz();
    QCOMPARE(w.f->kontekst().ostatni_plik, cel);
    auto* c000 = w.k<QComboBox>(QStringLiteral("c000"));
    c000->setCurrentIndex(c000->findText(QStringLiteral("2008")));
    w.menu("ZapiszDane");
    QVERIFY(w.f->kontekst().dane_zapisane);
    QCOMPARE(w.wartosc(QStringLiteral("Rok_sprawozdawczy")), QStringLiteral("2008"));

    Okno inne;
    QVERIFY(inne.f->LoadDataFile(cel));
    QCOMPARE(inne.wartosc(QStringLiteral("Rok_sprawozdawczy")), QStringLiteral("2008"));
}

void TestMenuDanych::resetPoWczytaniuJakoStartowe() {
    // Starting data: the pages show the loaded data from section 1, not tied to the file.
    QTemporaryDir pliki;
    const QString cel = pliki.filePath(QStringLiteral("start.dvx"));
    {
        Okno zrodlo;
        zrodlo.wybierz(22);
        QTest::mouseClick(zrodlo.k<QPushButton>(QStringLiteral("bb232")), Qt::LeftButton);
        zrodlo.k<QLineEdit>(QStringLiteral("e242"))->setText(QStringLiteral("Łucja"));
        QTest::mouseClick(zrodlo.k<QPushButton>(QStringLiteral("bb231")), Qt::LeftButton);
        QCOMPARE(zrodlo.k<QComboBox>(QStringLiteral("c000"))->currentText(), QStringLiteral("2007"));
        zrodlo.k<QLineEdit>(QStringLiteral("e001"))->setText(QStringLiteral("Instytut Łąk"));
        QVERIFY(zrodlo.s->zapiszZmiany(101));
        zrodlo.o->f_eksport->panel->ustawKatalog(pliki.path());
        zrodlo.o->f_eksport->Edit1->setText(QStringLiteral("start"));
        zrodlo.o->f_eksport->zapisz();
        QVERIFY(QFileInfo::exists(cel));
    }
    Okno w;
    w.wybierz(22);
    w.odp.dodaj(WYNIK_PIERWSZY);  // data not saved: go on
    PrzyPokazaniu wczytanie(w.o->f_import, [&] { w.wczytajZOkna(pliki.filePath(QStringLiteral("start.dvx"))); });
    w.menu("WczytajDaneStartowe");
    QVERIFY(wczytanie.wykonano);
    // The unit's basic data come along; the person filling in the survey does not.
    QCOMPARE(w.k<QLineEdit>(QStringLiteral("e001"))->text(), QStringLiteral("Instytut Łąk"));
    QVERIFY(w.k<QLineEdit>(QStringLiteral("e242"))->text().isEmpty());
    // The file holds the reporting year 2007; the starting data are for the next one.
    QCOMPARE(w.k<QComboBox>(QStringLiteral("c000"))->currentText(), QStringLiteral("2008"));
    QCOMPARE(w.f->kontekst().rok_sprawozdania, 2008);
    QCOMPARE(w.f->windowTitle(), QStringLiteral("Velmira jednostki"));
    QVERIFY(w.f->kontekst().ostatni_plik.isEmpty());
    QVERIFY(w.f->kontekst().dane_zapisane);
    QVERIFY(!w.f->kontekst().dane_startowe);
    w.sprawdzSekcje1();
}

QTEST_MAIN(TestMenuDanych)
#include "test_menu_danych.moc"
