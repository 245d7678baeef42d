// Keys in the secondary windows, as a clerk uses them without a mouse: Tab leaves the list grid,
// each list button has its own Alt letter, Enter never throws typed work away nor ticks every
// print entry, and the file chooser opens folders by Enter and finds them by typing.
#include <QPointer>
#include <QtTest>
#include <QtWidgets>

#include "akceleratory.h"
#include "archive/okna_danych.h"
#include "import/okna_importu.h"
#include "import/tf_import_wykazu.h"
#include "lists/okna_wykazow.h"
#include "lists/tf_popupy.h"
#include "lists/tf_wykazy.h"
#include "lists/tstringgridpr2.h"
#include "okno_glowne.h"
#include "print/raport.h"
#include "print/tf_podglad.h"
#include "print/tf_richeditpr3_preview.h"
#include "print/tf_wydruk.h"
#include "shell/tf_wiadomosc.h"

using namespace velmira;

namespace {

const QString POMINAC = QStringLiteral("Czy na pewno chcesz pominąć wprowadzone zmiany?");

// Answers every real message window with the Enter key, sent to the widget with its focus; notes
// each window's text and the name of that widget.
class EnterWKomunikatach : public QObject {
public:
    struct Okienko {
        QString tekst;
        QString fokus;
    };
    EnterWKomunikatach() { qApp->installEventFilter(this); }
    ~EnterWKomunikatach() override { qApp->removeEventFilter(this); }
    QList<Okienko> okienka;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = e->type() == QEvent::Show ? qobject_cast<Tf_wiadomosc*>(o) : nullptr;
        if (!w) return false;
        okienka.append({w->etykieta()->text(), {}});
        const int i = int(okienka.size()) - 1;
        QPointer<Tf_wiadomosc> okno(w);
        QMetaObject::invokeMethod(
            this,
            [this, okno, i] {
                if (!okno) return;
                okienka[i].fokus = okno->focusWidget() ? okno->focusWidget()->objectName() : QString();
                QTest::keyClick(okno->focusWidget() ? okno->focusWidget() : okno.data(), Qt::Key_Return);
                if (okno && okno->isVisible()) okno->close();
            },
            Qt::QueuedConnection);
        return false;
    }
};

struct Wykazy : test::OknoGlowne {
    OknaWykazow* okna = new OknaWykazow(f.get());
    Tf_wykazy* w = okna->f_wykazy();
    ~Wykazy() {
        for (QWidget* okno : QApplication::topLevelWidgets())
            if (okno != f.get() && okno->isVisible()) okno->hide();
    }
    bool pokaz(int rodzaj) {
        if (!w->otworz(rodzaj)) return false;
        w->show();
        QApplication::setActiveWindow(w);
        return QTest::qWaitForWindowActive(w);
    }
};

QString nazwaFokusu() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("<brak>");
}

}  // namespace

class TestKlawiaturaOkien : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tabWychodziZSiatkiWykazu();
    void literyPrzyciskowWykazu();
    void altLiteraNaciskaPrzyciskWykazu_data();
    void altLiteraNaciskaPrzyciskWykazu();
    void wykazZaczynaWSiatce();
    void escapeIEnterZostawiaDane_data();
    void escapeIEnterZostawiaDane();
    void tabWTekscieImportu();
    void enterWWydrukuDrukuje();
    void wyborPlikuKlawiatura();
    void altLiteryWyboruPliku();
    void altLiteryPodgladuDanych();
};

void TestKlawiaturaOkien::tabWychodziZSiatkiWykazu() {
    // Tab from the grid goes to "zapisz zmiany" and Enter there saves; Shift+Tab comes back.
    Wykazy o;
    QVERIFY(o.pokaz(3));
    QTRY_COMPARE(nazwaFokusu(), QStringLiteral("StringGridPR"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(nazwaFokusu(), QStringLiteral("Button1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(nazwaFokusu(), QStringLiteral("StringGridPR"));
    // The arrow keys still move between the cells.
    o.w->siatka()->ustawWiersze({o.w->wiersze()[0], {"A", "T1", "X", "R", "", "20"}, {"B", "T2", "Y", "R", "", "40"}});
    o.w->siatka()->zaznacz(1, 1, 0, 5);
    o.w->siatka()->setCurrentIndex(o.w->siatka()->model()->index(0, 0));
    QTest::keyClick(o.w->siatka(), Qt::Key_Down);
    QCOMPARE(o.w->siatka()->currentIndex().row(), 1);
    QCOMPARE(nazwaFokusu(), QStringLiteral("StringGridPR"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(nazwaFokusu(), QStringLiteral("Button1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!o.w->isVisible());
    QCOMPARE(o.w->result(), int(QDialog::Accepted));
    QCOMPARE(o.w->liczba_pozycji, 2);
    QVERIFY(o.odp.zadane.isEmpty());
}

void TestKlawiaturaOkien::literyPrzyciskowWykazu() {
    // Every button of the list window of publications has its own letter, none of them a letter
    // of the main window's menu bar ("&Operacje na danych", "&Ustawienia", "&Drukowanie",
    // "&Pomoc", "&Koniec"), so that no letter means two things.
    Wykazy o;
    QVERIFY(o.pokaz(3));
    QMap<QString, QString> litery;
    for (QPushButton* b : o.w->findChildren<QPushButton*>())
        if (b->isVisibleTo(o.w)) litery.insert(b->objectName(), test::akcelerator(b->text()));
    const QMap<QString, QString> oczekiwane{{"BitBtn1", "t"}, {"BitBtn2", "g"}, {"BitBtn3", "e"}, {"BitBtn4", "x"}, {"BitBtn5", "k"},
                                            {"bb1", "n"},     {"bb2", "m"},     {"bb3", "s"},     {"bb4", "w"},
                                            {"Button1", "z"}, {"Button2", "i"}};
    QCOMPARE(litery, oczekiwane);
    for (QPushButton* b : o.w->findChildren<QPushButton*>())
        if (b->isVisibleTo(o.w))
            QCOMPARE(QKeySequence::mnemonic(b->text()),
                     QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(litery[b->objectName()].toUpper()[0].unicode()))));
}

void TestKlawiaturaOkien::altLiteraNaciskaPrzyciskWykazu_data() {
    QTest::addColumn<int>("klawisz");
    QTest::addColumn<QString>("przycisk");
    QTest::addColumn<QString>("skutek");
    QTest::newRow("Alt+T") << int(Qt::Key_T) << "BitBtn1" << "import tekstu";
    QTest::newRow("Alt+G") << int(Qt::Key_G) << "BitBtn2" << "lista czasopism";
    QTest::newRow("Alt+E") << int(Qt::Key_E) << "BitBtn3" << "eksport xml";
    QTest::newRow("Alt+X") << int(Qt::Key_X) << "BitBtn4" << "import xml";
    QTest::newRow("Alt+K") << int(Qt::Key_K) << "BitBtn5" << "eksport do arkusza";
    QTest::newRow("Alt+N") << int(Qt::Key_N) << "bb1" << "szczegóły: dodawanie";
    QTest::newRow("Alt+M") << int(Qt::Key_M) << "bb2" << "szczegóły: B";
    QTest::newRow("Alt+S") << int(Qt::Key_S) << "bb3" << "Czy na pewno chcesz usunąć zaznaczoną pozycję?";
    QTest::newRow("Alt+W") << int(Qt::Key_W) << "bb4" << "Czy na pewno chcesz usunąć wszystkie pozycje z wykazu?";
    QTest::newRow("Alt+Z") << int(Qt::Key_Z) << "Button1" << "zapisano 2";
    QTest::newRow("Alt+I") << int(Qt::Key_I) << "Button2" << "Czy na pewno chcesz pominąć wprowadzone zmiany?";
}

void TestKlawiaturaOkien::altLiteraNaciskaPrzyciskWykazu() {
    // A real Alt+letter press, with the focus in the grid as every opening leaves it, presses
    // that one button and does its work; no other button of the window is pressed.
    QFETCH(int, klawisz);
    QFETCH(QString, przycisk);
    QFETCH(QString, skutek);
    Wykazy o;
    QStringList skutki;
    o.w->importTekstu = [&](Tf_wykazy&) { skutki << QStringLiteral("import tekstu"); };
    o.w->eksportXml = [&](Tf_wykazy&) { skutki << QStringLiteral("eksport xml"); };
    o.w->importXml = [&](Tf_wykazy&) { skutki << QStringLiteral("import xml"); };
    o.w->eksportArkusza = [&](Tf_wykazy&) { skutki << QStringLiteral("eksport do arkusza"); };
    o.w->pokazSzczegoly = [&](Tf_popupy& p) {
        skutki << QStringLiteral("szczegóły: ") + (p.wiersz().value(0).isEmpty() ? QStringLiteral("dodawanie") : p.wiersz().value(0));
        return int(QDialog::Rejected);
    };
    o.w->pokazListeCzasopism = [&](Tf_lista_delvas&) {
        skutki << QStringLiteral("lista czasopism");
        return int(QDialog::Rejected);
    };
    QVERIFY(o.pokaz(3));
    o.w->siatka()->ustawWiersze({o.w->wiersze()[0], {"A", "T1", "X", "R", "", "20"}, {"B", "T2", "Y", "R", "", "40"}});
    o.w->siatka()->zaznacz(2, 2, 0, 5);
    o.w->siatka()->setCurrentIndex(o.w->siatka()->model()->index(1, 0));
    QTRY_COMPARE(nazwaFokusu(), QStringLiteral("StringGridPR"));

    QMap<QString, QSignalSpy*> spies;
    for (QPushButton* b : o.w->findChildren<QPushButton*>()) spies.insert(b->objectName(), new QSignalSpy(b, &QAbstractButton::clicked));
    QVERIFY(spies.contains(przycisk));
    o.odp.dodaj(WYNIK_DRUGI);  // "Nie" to a question: the list stays as it is
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(klawisz), Qt::AltModifier);
    QTRY_COMPARE(spies[przycisk]->count(), 1);
    QTest::qWait(150);  // a second, wrong press would come as late as the first
    for (auto i = spies.cbegin(); i != spies.cend(); ++i)
        QVERIFY2(i.value()->count() == (i.key() == przycisk ? 1 : 0), qPrintable(i.key()));
    qDeleteAll(spies);

    for (const auto& p : o.odp.zadane) skutki << p.tekst;
    if (!o.w->isVisible() && o.w->result() == QDialog::Accepted) skutki << QStringLiteral("zapisano %1").arg(o.w->liczba_pozycji);
    QCOMPARE(skutki, QStringList{skutek});
}

void TestKlawiaturaOkien::wykazZaczynaWSiatce() {
    // Whatever had the focus when the window closed, the next opening starts in the grid.
    Wykazy o;
    QVERIFY(o.pokaz(3));
    o.w->findChild<QPushButton*>(QStringLiteral("Button2"))->setFocus();
    QTRY_COMPARE(nazwaFokusu(), QStringLiteral("Button2"));
    o.odp.dodaj(WYNIK_PIERWSZY);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // "pomiń zmiany", "Tak"
    QVERIFY(!o.w->isVisible());
    QVERIFY(o.pokaz(3));
    QTRY_COMPARE(nazwaFokusu(), QStringLiteral("StringGridPR"));
}

void TestKlawiaturaOkien::escapeIEnterZostawiaDane_data() {
    QTest::addColumn<QString>("okno");
    QTest::newRow("wykaz") << "f_wykazy";
    QTest::newRow("szczegóły pozycji") << "f_popupy";
    QTest::newRow("import z pliku tekstowego") << "f_import_wykazu";
}

void TestKlawiaturaOkien::escapeIEnterZostawiaDane() {
    // Escape asks whether to discard; Enter right after answers "Nie": the window and what was
    // typed stay.
    QFETCH(QString, okno);
    Wykazy o;
    QDialog* d = nullptr;
    std::function<QString()> dane;
    if (okno == QLatin1String("f_wykazy")) {
        QVERIFY(o.pokaz(3));
        o.w->siatka()->setCell(0, 1, QStringLiteral("Wpisane"));
        d = o.w;
        dane = [&o] { return o.w->siatka()->Cells(0, 1); };
    } else if (okno == QLatin1String("f_popupy")) {
        o.okna->f_popupy()->przygotujDodawanie(3);
        d = o.okna->f_popupy();
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QTest::keyClicks(d->focusWidget(), QStringLiteral("Wpisane"));
        dane = [&o] { return o.okna->f_popupy()->wiersz().value(0); };
    } else {
        auto* f = o.f->findChild<OknaImportu*>()->f_import_wykazu();
        o.f->kontekst().komunikaty[24] = 0;  // straight to the text page
        QVERIFY(o.w->otworz(3));
        f->otworz(3, o.w->wiersze()[0], {}, 2008);
        d = f;
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        f->RichEdit1->setFocus();
        QTest::keyClicks(f->RichEdit1, QStringLiteral("Wpisane"));
        dane = [f] { return f->RichEdit1->toPlainText(); };
    }
    QCOMPARE(dane(), QStringLiteral("Wpisane"));
    o.f->ustawOdpowiadajacego(nullptr);  // the real message window
    EnterWKomunikatach enter;
    QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
    o.f->ustawOdpowiadajacego(&o.odp);
    QCOMPARE(enter.okienka.size(), 1);
    QCOMPARE(enter.okienka[0].tekst, POMINAC);
    QCOMPARE(enter.okienka[0].fokus, QStringLiteral("SpeedButtonPR2"));  // "Nie"
    QVERIFY(d->isVisible());
    QCOMPARE(dane(), QStringLiteral("Wpisane"));
}

void TestKlawiaturaOkien::tabWTekscieImportu() {
    // Tab in the text area moves on and inserts nothing; "tabulator" makes the tab the separator.
    Wykazy o;
    auto* f = o.f->findChild<OknaImportu*>()->f_import_wykazu();
    o.f->kontekst().komunikaty[24] = 0;
    QVERIFY(o.w->otworz(3));
    f->otworz(3, o.w->wiersze()[0], {}, 2008);
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    f->RichEdit1->setFocus();
    QTest::keyClicks(f->RichEdit1, QStringLiteral("a"));
    QTest::keyClick(f->RichEdit1, Qt::Key_Tab);
    QCOMPARE(f->RichEdit1->toPlainText(), QStringLiteral("a"));
    QVERIFY(!f->RichEdit1->hasFocus());

    auto* tabulator = f->findChild<QCheckBox*>(QStringLiteral("CheckBoxTabulator"));
    QVERIFY(tabulator);
    QCOMPARE(tabulator->text(), QStringLiteral("tabulator"));
    // Text as a spreadsheet copies it: a semicolon inside a field is no separator then.
    f->RichEdit1->setPlainText(QStringLiteral("Chemik;nowy\tO solach\tŻak\nFizyk\tO falach\tNowak"));
    tabulator->setChecked(true);
    QVERIFY(!f->Edit1->isEnabled());
    f->ComboBox[0]->setCurrentText(QStringLiteral("Czasopismo"));
    f->ComboBox[1]->setCurrentText(QStringLiteral("Tytuł"));
    f->ComboBox[2]->setCurrentText(QStringLiteral("Autor (Autorzy)"));
    o.odp.zadane.clear();
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("bWczytajDoStruktury")), Qt::LeftButton);
    const Wykaz podglad = f->podglad();
    QCOMPARE(podglad.size(), 3);
    QCOMPARE(podglad[1].mid(0, 3), (QStringList{"Chemik;nowy", "O solach", "Żak"}));
    QCOMPARE(podglad[2].mid(0, 3), (QStringList{"Fizyk", "O falach", "Nowak"}));
    tabulator->setChecked(false);
    QVERIFY(f->Edit1->isEnabled());
    QCOMPARE(f->Edit1->text(), QStringLiteral(";"));
}

void TestKlawiaturaOkien::enterWWydrukuDrukuje() {
    // Enter in the list of entries prints the ticked ones; the ticks stay as they were.
    KontekstAplikacji k;
    Tf_wydruk w(&k);
    QVector<bool> wydrukowane;
    int wydruki = 0;
    w.drukuj = [&](const QVector<bool>& z) {
        wydrukowane = z;
        ++wydruki;
    };
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.zaznacz(6, true);
    auto* lista = w.findChild<QListWidget*>(QStringLiteral("CheckListBox1"));
    lista->setFocus();
    lista->setCurrentRow(6);
    QTest::keyClick(lista, Qt::Key_Return);
    QCOMPARE(wydruki, 1);
    QVector<bool> oczekiwane(lista->count(), false);
    oczekiwane[6] = true;
    QCOMPARE(wydrukowane, oczekiwane);
    QCOMPARE(w.zaznaczone(), oczekiwane);
}

void TestKlawiaturaOkien::wyborPlikuKlawiatura() {
    test::OknoGlowne o;
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("dokumenty")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("dane")));
    {
        QFile p(dir.filePath(QStringLiteral("dokumenty/wykaz.xml")));
        QVERIFY(p.open(QIODevice::WriteOnly));
    }
    o.f->kontekst().ostatni_folder = dir.path();
    auto* f = o.f->findChild<Tf_otworz*>(QStringLiteral("f_otworz"));
    QVERIFY(f);

    // With the name field: typing "dok" finds the folder past its indentation, Enter opens it and
    // the chooser stays open.
    f->przygotuj(QStringLiteral("Wskaż zbiór do eksportu"), QStringLiteral("*.xml"), QStringLiteral("eksportuj"), true,
                 true);
    f->Edit1->setText(QStringLiteral("eksport.xml"));
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QListWidget* foldery = f->panel->DirectoryListBox1;
    foldery->setFocus();
    QTest::keyClicks(foldery, QStringLiteral("dok"));
    QVERIFY(foldery->currentItem());
    QCOMPARE(foldery->currentItem()->text().trimmed(), QStringLiteral("dokumenty"));
    QTest::keyClick(foldery, Qt::Key_Return);
    QVERIFY(f->isVisible());
    QCOMPARE(f->panel->katalog(), dir.filePath(QStringLiteral("dokumenty")));
    QCOMPARE(f->panel->FileListBox1->count(), 1);
    QVERIFY(o.odp.zadane.isEmpty());
    f->reject();

    // Without it: the button does nothing until a file is chosen; Home in a one-file list
    // selects that file, and Enter on it chooses it.
    o.f->kontekst().ostatni_folder = dir.filePath(QStringLiteral("dokumenty"));
    f->przygotuj(QStringLiteral("Wskaż zbiór do importu"), QStringLiteral("*.xml"), QStringLiteral("importuj"), true,
                 false);
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    f->Button1->click();
    QVERIFY(f->isVisible());
    QVERIFY(o.odp.zadane.isEmpty());
    QListWidget* pliki = f->panel->FileListBox1;
    pliki->setFocus();
    QTest::keyClick(pliki, Qt::Key_Home);
    QCOMPARE(f->wybranyPlik(), dir.filePath(QStringLiteral("dokumenty/wykaz.xml")));
    QTest::keyClick(pliki, Qt::Key_Return);
    QVERIFY(!f->isVisible());
    QCOMPARE(f->result(), int(QDialog::Accepted));
    QCOMPARE(f->wybranyPlik(), dir.filePath(QStringLiteral("dokumenty/wykaz.xml")));
    QVERIFY(o.odp.zadane.isEmpty());
}

void TestKlawiaturaOkien::altLiteryWyboruPliku() {
    // The chooser's labels take the focus to their parts by Alt+letter, from wherever it is.
    test::OknoGlowne o;
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("dane")));
    {
        QFile p(dir.filePath(QStringLiteral("wykaz.xml")));
        QVERIFY(p.open(QIODevice::WriteOnly));
    }
    o.f->kontekst().ostatni_folder = dir.path();
    auto* f = o.f->findChild<Tf_otworz*>(QStringLiteral("f_otworz"));
    QVERIFY(f);
    f->przygotuj(QStringLiteral("Wskaż zbiór do eksportu"), QStringLiteral("*.xml"), QStringLiteral("eksportuj"), true,
                 true);
    f->show();
    QApplication::setActiveWindow(f);
    QVERIFY(QTest::qWaitForWindowActive(f));
    const struct {
        Qt::Key klawisz;
        const char* fokus;
    } przypadki[] = {{Qt::Key_P, "FileListBox1"},
                     {Qt::Key_F, "DirectoryListBox1"},
                     {Qt::Key_Z, "Edit1"},
                     {Qt::Key_D, "DriveComboBox1"},
                     {Qt::Key_F, "DirectoryListBox1"}};
    for (const auto& p : przypadki) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f, p.klawisz, Qt::AltModifier);
        QCOMPARE(nazwaFokusu(), QLatin1String(p.fokus));
    }
    QVERIFY(f->isVisible());
    QVERIFY(o.odp.zadane.isEmpty());
    f->reject();
}

void TestKlawiaturaOkien::altLiteryPodgladuDanych() {
    // The report view's menu bar by Alt+letter: "&Podgląd wydruku" opens the preview,
    // "Po&wrót" closes the view.
    KontekstAplikacji k;
    OdpowiedziZeSkryptu odp;
    Komunikaty kom(k.komunikaty, &odp);
    Tf_podglad v(&k, &kom);
    ustawUkladRaportu(v.raport(), 2008);
    v.drukarkiSystemu = [] { return QStringList(); };
    int podglady = 0;
    v.pokazPodglad = [&](Tf_RichEditPR3_Preview&) { ++podglady; };
    v.show();
    QApplication::setActiveWindow(&v);
    QVERIFY(QTest::qWaitForWindowActive(&v));
    QWidget* fokus = QApplication::focusWidget() ? QApplication::focusWidget() : &v;
    QTest::keyClick(fokus, Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(podglady, 1);
    QVERIFY(v.isVisible());
    // Back from the preview the view is the active window again (offscreen has no window
    // manager to hand the activation back).
    QApplication::setActiveWindow(&v);
    QVERIFY(QTest::qWaitForWindowActive(&v));
    fokus = QApplication::focusWidget() ? QApplication::focusWidget() : &v;
    QTest::keyClick(fokus, Qt::Key_W, Qt::AltModifier);
    QTRY_VERIFY(!v.isVisible());
    QCOMPARE(v.result(), int(QDialog::Accepted));
    QCOMPARE(podglady, 1);
}

QTEST_MAIN(TestKlawiaturaOkien)
#include "test_klawiatura_okien.moc"
