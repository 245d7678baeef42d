// Keys in the main window. In a Tak/Nie message window the first button has the focus, so
// Enter answers it, and Escape answers nothing; Ctrl+Tab and the other page keys never change
// the section page behind the section combo. The real message window is driven with keys.
#include <QPointer>
#include <QSqlQuery>
#include <QtTest>
#include <QtWidgets>

#include "akceleratory.h"
#include "archive/okna_danych.h"
#include "okno_glowne.h"
#include "shell/komunikaty.h"
#include "shell/strony_sekcji.h"
#include "shell/tf_main.h"
#include "shell/tf_wiadomosc.h"
#include "update/okna_aktualizacji.h"

using namespace velmira;

namespace {

const QString KOM_3 = QStringLiteral(
    "Dane widoczne na ekranie zostały zmienione.\nUwaga! Nie zapisane zmiany zostaną utracone.\nCzy chcesz zapisać "
    "zmiany?");
const QString KOM_1 = QStringLiteral("Czy na pewno chcesz zakończyć pracę programu?");
const QString KOM_ZAPISAC_PRZED_ZAMKNIECIEM = QStringLiteral(
    "Wprowadzone dane nie zostały zapisane i z chwilą zamknięcia programu zostaną utracone.\nCzy przed zamknięciem "
    "programu chcesz zapisać dane?");
const QString BRAK_WIERSZA = QStringLiteral("<brak wiersza>");

using Klawisze = QList<int>;

// Presses keys in the message windows as they are shown, one list of keys per window, each key
// sent to the widget that has the window's focus (where a user's key press goes). A window
// still open after its keys is closed by the system (result 2) and noted.
class Klawiatura : public QObject {
public:
    struct Okienko {
        QString tekst;
        QString fokus;  // object name of the focused widget when shown
        bool otwartePoEscape = false;
        bool zostaloOtwarte = false;
    };
    explicit Klawiatura(QList<Klawisze> klawisze) : m_klawisze(std::move(klawisze)) { qApp->installEventFilter(this); }
    ~Klawiatura() override { qApp->removeEventFilter(this); }
    QList<Okienko> okienka;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = e->type() == QEvent::Show ? qobject_cast<Tf_wiadomosc*>(o) : nullptr;
        if (!w) return false;
        okienka.append({w->etykieta()->text(), {}, false, false});
        const int i = int(okienka.size()) - 1;
        const Klawisze klawisze = m_klawisze.isEmpty() ? Klawisze{} : m_klawisze.takeFirst();
        QPointer<Tf_wiadomosc> okno(w);
        QMetaObject::invokeMethod(
            this,
            [this, okno, klawisze, i] {
                if (!okno) return;
                okienka[i].fokus = okno->focusWidget() ? okno->focusWidget()->objectName() : QString();
                for (int k : klawisze) {
                    if (!okno || !okno->isVisible()) return;
                    QTest::keyClick(okno->focusWidget() ? okno->focusWidget() : okno.data(), Qt::Key(k));
                    if (k == Qt::Key_Escape) okienka[i].otwartePoEscape = okno && okno->isVisible();
                }
                if (okno && okno->isVisible()) {
                    okienka[i].zostaloOtwarte = true;
                    okno->close();
                }
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QList<Klawisze> m_klawisze;
};

struct Okno : test::OknoGlowne {
    ~Okno() {
        f->ustawOdpowiadajacego(nullptr);
        f.reset();
    }
    QString nazwisko() {
        QSqlQuery q(f->baza().ankieta());
        if (!q.exec(QStringLiteral("select Wypelniajacy_nazwisko from dane_szczegolowe")) || !q.next())
            return BRAK_WIERSZA;
        return q.value(0).toString();
    }
    // Section 23 in edit mode with the surname typed, not saved.
    QLineEdit* wpiszNazwisko(const QString& n) {
        wybierz(22);
        QTest::mouseClick(k<QPushButton>(QStringLiteral("bb232")), Qt::LeftButton);
        auto* e241 = k<QLineEdit>(QStringLiteral("e241"));
        e241->setFocus();
        QTest::keyClicks(e241, n);
        return e241;
    }
};

QByteArray bajty(const QString& sciezka) {
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestKlawiatura : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void powiadomienie3_data();
    void powiadomienie3();
    void pytaniaPrzyZamknieciu_data();
    void pytaniaPrzyZamknieciu();
    void klawiszeStronNieZmieniajaSekcji_data();
    void klawiszeStronNieZmieniajaSekcji();
    void niepokazaneStronyWPodgladzie();
    void enterNaPrzyciskachStrony_data();
    void enterNaPrzyciskachStrony();
    void kolejnoscTab();
    void koniecNajpierwZmianyStrony_data();
    void koniecNajpierwZmianyStrony();
    void kontrolaPoBledzie_data();
    void kontrolaPoBledzie();
    void odmowaZapisuZostajeWSekcji_data();
    void odmowaZapisuZostajeWSekcji();
    void skrotyDanych();
    void literyMenu();
    void altOtwieraMenu_data();
    void altOtwieraMenu();
};

void TestKlawiatura::powiadomienie3_data() {
    QTest::addColumn<Klawisze>("klawisze");
    QTest::addColumn<bool>("zapisano");
    QTest::newRow("Enter") << Klawisze{Qt::Key_Return} << true;
    QTest::newRow("Enter z klawiatury numerycznej") << Klawisze{Qt::Key_Enter} << true;
    QTest::newRow("Escape nie odpowiada, potem Enter") << Klawisze{Qt::Key_Escape, Qt::Key_Return} << true;
    QTest::newRow("Tab na Nie, Enter") << Klawisze{Qt::Key_Tab, Qt::Key_Return} << false;
}

void TestKlawiatura::powiadomienie3() {
    QFETCH(Klawisze, klawisze);
    QFETCH(bool, zapisano);
    Okno o;
    o.wpiszNazwisko(QStringLiteral("Kowalska"));
    o.f->ustawOdpowiadajacego(nullptr);  // the real message window
    Klawiatura k({klawisze});
    o.wybierz(0);  // leaving the section asks notice 3
    o.f->ustawOdpowiadajacego(&o.odp);

    QCOMPARE(k.okienka.size(), 1);
    QCOMPARE(k.okienka[0].tekst, KOM_3);
    QCOMPARE(k.okienka[0].fokus, QStringLiteral("SpeedButtonPR1"));
    QVERIFY(!k.okienka[0].zostaloOtwarte);
    if (klawisze.contains(Qt::Key_Escape)) QVERIFY(k.okienka[0].otwartePoEscape);
    QCOMPARE(o.nazwisko(), zapisano ? QStringLiteral("Kowalska") : BRAK_WIERSZA);
    QCOMPARE(o.f->comboSekcji()->currentIndex(), 0);
    QVERIFY(!o.f->kontekst().zmiany_w_toku);
}

void TestKlawiatura::pytaniaPrzyZamknieciu_data() {
    QTest::addColumn<Klawisze>("koniec");       // notice 1
    QTest::addColumn<Klawisze>("zapisDanych");  // "Czy przed zamknięciem programu chcesz zapisać dane?"
    QTest::addColumn<bool>("zapisano");
    QTest::newRow("Enter, Enter") << Klawisze{Qt::Key_Return} << Klawisze{Qt::Key_Return} << true;
    QTest::newRow("Escape nie odpowiada")
        << Klawisze{Qt::Key_Escape, Qt::Key_Return} << Klawisze{Qt::Key_Escape, Qt::Key_Return} << true;
    QTest::newRow("Nie klawiaturą") << Klawisze{Qt::Key_Return} << Klawisze{Qt::Key_Tab, Qt::Key_Return} << false;
}

void TestKlawiatura::pytaniaPrzyZamknieciu() {
    QFETCH(Klawisze, koniec);
    QFETCH(Klawisze, zapisDanych);
    QFETCH(bool, zapisano);
    QTemporaryDir pliki;
    const QString plik = pliki.filePath(QStringLiteral("jednostka.dvx"));
    Okno o;
    auto* operacje = o.f->findChild<OperacjeNaDanych*>(QStringLiteral("OperacjeNaDanych"));
    operacje->f_eksport->panel->ustawKatalog(pliki.path());
    operacje->f_eksport->Edit1->setText(QStringLiteral("jednostka"));
    operacje->f_eksport->zapisz();
    QCOMPARE(o.f->kontekst().ostatni_plik, plik);
    o.wpiszNazwisko(QStringLiteral("Kowalska"));
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb231")), Qt::LeftButton);
    QVERIFY(!o.f->kontekst().dane_zapisane);
    const QByteArray przed = bajty(plik);
    o.f->komunikaty().stany()[2] = 0;  // the backup reminder answered "Nie" for good

    o.f->ustawOdpowiadajacego(nullptr);
    Klawiatura k({koniec, zapisDanych});
    o.f->close();

    QCOMPARE(k.okienka.size(), 2);
    QCOMPARE(k.okienka[0].tekst, KOM_1);
    QCOMPARE(k.okienka[1].tekst, KOM_ZAPISAC_PRZED_ZAMKNIECIEM);
    for (const auto& w : k.okienka) {
        QCOMPARE(w.fokus, QStringLiteral("SpeedButtonPR1"));
        QVERIFY(!w.zostaloOtwarte);
    }
    if (koniec.contains(Qt::Key_Escape)) QVERIFY(k.okienka[0].otwartePoEscape);
    if (zapisDanych.contains(Qt::Key_Escape)) QVERIFY(k.okienka[1].otwartePoEscape);
    QVERIFY(!o.f->isVisible());  // the program ended
    if (!zapisano) {
        QCOMPARE(bajty(plik), przed);
        return;
    }
    QVERIFY(bajty(plik) != przed);
    Okno inne;
    QVERIFY(inne.f->LoadDataFile(plik));
    QCOMPARE(inne.nazwisko(), QStringLiteral("Kowalska"));
}

void TestKlawiatura::klawiszeStronNieZmieniajaSekcji_data() {
    QTest::addColumn<int>("klawisz");
    QTest::addColumn<int>("modyfikatory");
    QTest::addColumn<int>("odpowiedz");  // to notice 3
    QTest::newRow("Ctrl+Tab, Tak") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << WYNIK_PIERWSZY;
    QTest::newRow("Ctrl+Tab, Nie") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << WYNIK_DRUGI;
    QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                    << WYNIK_PIERWSZY;
    QTest::newRow("Ctrl+PgDn") << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << WYNIK_PIERWSZY;
    QTest::newRow("Ctrl+PgUp") << int(Qt::Key_PageUp) << int(Qt::ControlModifier) << WYNIK_DRUGI;
}

void TestKlawiatura::klawiszeStronNieZmieniajaSekcji() {
    QFETCH(int, klawisz);
    QFETCH(int, modyfikatory);
    QFETCH(int, odpowiedz);
    Okno o;
    QLineEdit* e241 = o.wpiszNazwisko(QStringLiteral("Kowalska"));
    QCOMPARE(e241->text(), QStringLiteral("Kowalska"));
    o.odp.dodaj(odpowiedz);
    QTest::keyClick(e241, Qt::Key(klawisz), Qt::KeyboardModifiers(modyfikatory));
    QApplication::processEvents();

    // Still section 23 in the combo and on the page; the pending change was settled by notice 3.
    QCOMPARE(o.f->comboSekcji()->currentIndex(), 22);
    QCOMPARE(o.f->strony()->currentWidget()->objectName(), QStringLiteral("t22"));
    QCOMPARE(o.odp.zadane.size(), 1);
    QCOMPARE(o.odp.zadane[0].tekst, KOM_3);
    QVERIFY(!o.f->kontekst().zmiany_w_toku);
    QVERIFY(!e241->isEnabled());  // view mode
    const bool tak = odpowiedz == WYNIK_PIERWSZY;
    QCOMPARE(o.nazwisko(), tak ? QStringLiteral("Kowalska") : BRAK_WIERSZA);
    QCOMPARE(e241->text(), tak ? QStringLiteral("Kowalska") : QString());
}

void TestKlawiatura::niepokazaneStronyWPodgladzie() {
    // Right after the start only section 1 was shown; every other page is in view mode too.
    Okno o;
    int pola = 0;
    for (int i = 1; i < 24; ++i) {
        QWidget* strona = o.f->strony()->widget(i);
        for (QWidget* w : strona->findChildren<QWidget*>()) {
            auto* e = qobject_cast<QLineEdit*>(w);
            const bool pole = (e && !e->isReadOnly() && !qobject_cast<QComboBox*>(w->parentWidget())) ||
                              qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QComboBox*>(w);
            if (!pole) continue;
            ++pola;
            QVERIFY2(!w->isEnabled(), qPrintable(strona->objectName() + QLatin1Char('/') + w->objectName()));
        }
    }
    QVERIFY(pola > 0);
    // Among them fields of sections 3, 17, 22 and 23.
    for (const char* n : {"me311", "me1801", "m231", "e241"}) {
        QVERIFY2(o.k(QLatin1String(n)), n);
        QVERIFY2(!o.k(QLatin1String(n))->isEnabled(), n);
    }
}

void TestKlawiatura::enterNaPrzyciskachStrony_data() {
    QTest::addColumn<int>("klawisz");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Enter z klawiatury numerycznej") << int(Qt::Key_Enter);
}

void TestKlawiatura::enterNaPrzyciskachStrony() {
    // The page's buttons answer Enter when focused: "zmień dane" opens the page for editing,
    // "zapisz zmiany" saves it.
    QFETCH(int, klawisz);
    Okno o;
    o.wybierz(22);
    auto* e241 = o.k<QLineEdit>(QStringLiteral("e241"));
    auto* zmien = o.k<QPushButton>(QStringLiteral("bb232"));
    QVERIFY(!e241->isEnabled());
    zmien->setFocus();
    QTest::keyClick(zmien, Qt::Key(klawisz));
    QVERIFY(e241->isEnabled());
    e241->setFocus();
    QTest::keyClicks(e241, QStringLiteral("Nowak"));
    auto* zapisz = o.k<QPushButton>(QStringLiteral("bb231"));
    zapisz->setFocus();
    QTest::keyClick(zapisz, Qt::Key(klawisz));
    QCOMPARE(o.nazwisko(), QStringLiteral("Nowak"));
    QVERIFY(!o.f->kontekst().zmiany_w_toku);
    QVERIFY(!e241->isEnabled());
}

void TestKlawiatura::kolejnoscTab() {
    // Section 23 in edit mode: Tab from the section combo goes through the page's fields in
    // order, then to "zapisz zmiany" and "pomiń zmiany", and back to the combo; Shift+Tab back.
    Okno o;
    o.wybierz(22);
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb232")), Qt::LeftButton);
    o.f->activateWindow();
    o.f->comboSekcji()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), o.f->comboSekcji());
    QStringList naprzod;
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* w = QApplication::focusWidget();
        naprzod << (w ? w->objectName() : QString());
        if (w == o.f->comboSekcji()) break;
    }
    QCOMPARE(naprzod, (QStringList{"e241", "e242", "e243", "e244", "e245", "bb231", "bb233", "ComboBox1"}));
    QStringList wstecz;
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QWidget* w = QApplication::focusWidget();
        wstecz << (w ? w->objectName() : QString());
        if (w == o.f->comboSekcji()) break;
    }
    QCOMPARE(wstecz, (QStringList{"bb233", "bb231", "e245", "e244", "e243", "e242", "e241", "ComboBox1"}));
    QCOMPARE(o.f->comboSekcji()->currentIndex(), 22);
}

void TestKlawiatura::koniecNajpierwZmianyStrony_data() {
    QTest::addColumn<int>("zmiany");   // answer to notice 3
    QTest::addColumn<int>("koniec");   // answer to notice 1
    QTest::addColumn<bool>("zapisano");
    QTest::newRow("zapisz, nie kończ") << WYNIK_PIERWSZY << WYNIK_DRUGI << true;
    QTest::newRow("pomiń, nie kończ") << WYNIK_DRUGI << WYNIK_DRUGI << false;
    QTest::newRow("zapisz, kończ") << WYNIK_PIERWSZY << WYNIK_PIERWSZY << true;
}

void TestKlawiatura::koniecNajpierwZmianyStrony() {
    // "Koniec" with a page in edit mode settles the page (notice 3) before asking whether to
    // end (notice 1); after "Nie" the page is back in view mode with the settled data.
    QFETCH(int, zmiany);
    QFETCH(int, koniec);
    QFETCH(bool, zapisano);
    Okno o;
    QLineEdit* e241 = o.wpiszNazwisko(QStringLiteral("Kowalska"));
    o.odp.dodaj(zmiany);
    o.odp.dodaj(koniec);
    o.odp.dodaj(WYNIK_DRUGI);  // not saving the data file at the end
    o.odp.dodaj(WYNIK_DRUGI);
    auto* akcja = o.f->findChild<QAction*>(QStringLiteral("Koniec"));
    QVERIFY(akcja);
    akcja->trigger();
    QApplication::processEvents();

    QVERIFY(o.odp.zadane.size() >= 2);
    QCOMPARE(o.odp.zadane[0].tekst, KOM_3);
    QCOMPARE(o.odp.zadane[1].tekst, KOM_1);
    QVERIFY(!o.f->kontekst().zmiany_w_toku);
    QCOMPARE(o.f->isVisible(), koniec != WYNIK_PIERWSZY);
    if (koniec == WYNIK_PIERWSZY) return;  // the database is closed with the program
    QCOMPARE(o.odp.zadane.size(), 2);
    QVERIFY(!e241->isEnabled());
    QCOMPARE(e241->text(), zapisano ? QStringLiteral("Kowalska") : QString());
    QCOMPARE(o.nazwisko(), zapisano ? QStringLiteral("Kowalska") : BRAK_WIERSZA);
}

void TestKlawiatura::kontrolaPoBledzie_data() {
    QTest::addColumn<bool>("pisane");       // typed key by key over the field, else set whole
    QTest::addColumn<int>("klawisz");       // leaves the refused field
    QTest::addColumn<int>("klawiszDalej");  // leaves the corrected field
    QTest::newRow("wstawione, Tab") << false << int(Qt::Key_Tab) << int(Qt::Key_Tab);
    QTest::newRow("pisane, Enter") << true << int(Qt::Key_Return) << int(Qt::Key_Return);
    QTest::newRow("pisane, Tab") << true << int(Qt::Key_Tab) << int(Qt::Key_Return);
}

void TestKlawiatura::kontrolaPoBledzie() {
    // A refused amount (12.5), answered in the real message window with Enter on "Dalej", does
    // not stop the checks: the same field typed again right and the next amounts are still
    // rewritten as the check gives them.
    QFETCH(bool, pisane);
    QFETCH(int, klawisz);
    QFETCH(int, klawiszDalej);
    Okno o;
    QApplication::setActiveWindow(o.f.get());
    QVERIFY(QTest::qWaitForWindowActive(o.f.get()));
    o.wybierz(4);
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb52")), Qt::LeftButton);
    auto* me51 = o.k<QLineEdit>(QStringLiteral("me51"));
    auto* me52 = o.k<QLineEdit>(QStringLiteral("me52"));
    auto* me53 = o.k<QLineEdit>(QStringLiteral("me53"));
    auto* me54 = o.k<QLineEdit>(QStringLiteral("me54"));
    const auto wpisz = [pisane](QLineEdit* e, const QString& tekst) {
        if (!pisane) {
            e->setText(tekst);
            return;
        }
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, tekst);
    };
    QTRY_VERIFY(me51->hasFocus());  // the button opens the page at its first field
    o.f->ustawOdpowiadajacego(nullptr);
    Klawiatura k(QList<Klawisze>{Klawisze{Qt::Key_Return}});
    wpisz(me51, QStringLiteral("12.5"));
    QTest::keyClick(me51, Qt::Key(klawisz));
    QTRY_COMPARE(k.okienka.size(), 1);
    QCOMPARE(k.okienka[0].tekst, QStringLiteral("Podana wartość jest nieprawidłowa"));
    QVERIFY(!k.okienka[0].zostaloOtwarte);
    QApplication::setActiveWindow(o.f.get());  // the offscreen platform does not give it back itself
    QTRY_VERIFY(me51->hasFocus());
    QCOMPARE(me51->text(), QStringLiteral("12.5"));

    wpisz(me51, QStringLiteral("12,5"));
    QTest::keyClick(me51, Qt::Key(klawiszDalej));
    QTRY_VERIFY(me52->hasFocus());
    QCOMPARE(me51->text(), QStringLiteral("12,50"));
    wpisz(me52, QStringLiteral("777"));
    QTest::keyClick(me52, Qt::Key_Return);
    QTRY_VERIFY(me53->hasFocus());
    QCOMPARE(me52->text(), QStringLiteral("777,00"));
    wpisz(me53, QStringLiteral("3"));
    QTest::keyClick(me53, Qt::Key_Tab);
    QTRY_VERIFY(me54->hasFocus());
    QCOMPARE(me53->text(), QStringLiteral("3,00"));
    QCOMPARE(k.okienka.size(), 1);
    o.f->ustawOdpowiadajacego(&o.odp);
}

void TestKlawiatura::odmowaZapisuZostajeWSekcji_data() {
    QTest::addColumn<QString>("sposob");  // how the user leaves section 5
    QTest::newRow("lista sekcji") << QStringLiteral("combo");
    QTest::newRow("Ctrl+Tab") << QStringLiteral("ctrl+tab");
    QTest::newRow("Ctrl+PgDn") << QStringLiteral("ctrl+pgdn");
    QTest::newRow("Koniec") << QStringLiteral("koniec");
}

void TestKlawiatura::odmowaZapisuZostajeWSekcji() {
    // Section 5 is left with an amount its save refuses; notice 3 is answered "Tak". The one
    // message names the field, the section stays on screen in edit mode with the typed values,
    // the field has the focus, and the change is still pending: leaving again asks again, and
    // "Nie" then lets the user go.
    QFETCH(QString, sposob);
    Okno o;
    QApplication::setActiveWindow(o.f.get());
    QVERIFY(QTest::qWaitForWindowActive(o.f.get()));
    o.wybierz(4);
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb52")), Qt::LeftButton);
    auto* me51 = o.k<QLineEdit>(QStringLiteral("me51"));
    auto* me52 = o.k<QLineEdit>(QStringLiteral("me52"));
    QTRY_VERIFY(me51->hasFocus());
    me51->selectAll();
    QTest::keyClicks(me51, QStringLiteral("4,5"));
    QTest::keyClick(me51, Qt::Key_Return);  // checked: 4,50
    QTRY_VERIFY(me52->hasFocus());
    QCOMPARE(me51->text(), QStringLiteral("4,50"));
    me52->setText(QStringLiteral("12.5"));  // put in without leaving the field

    auto opusc = [&] {
        if (sposob == QLatin1String("combo")) {
            o.wybierz(0);
        } else if (sposob == QLatin1String("ctrl+tab")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        } else if (sposob == QLatin1String("ctrl+pgdn")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
        } else {
            o.f->findChild<QAction*>(QStringLiteral("Koniec"))->trigger();
        }
        QApplication::processEvents();
    };
    o.odp.dodaj(WYNIK_PIERWSZY);  // notice 3: save
    o.odp.dodaj(WYNIK_PIERWSZY);  // the refusal ("Dalej")
    opusc();

    QCOMPARE(o.odp.zadane.size(), 2);
    QCOMPARE(o.odp.zadane[0].tekst, KOM_3);
    QCOMPARE(o.odp.zadane[1].tekst, QStringLiteral("\"12.5\" nie jest prawidłową wartością liczbową."));
    QVERIFY(o.f->isVisible());
    QCOMPARE(o.f->comboSekcji()->currentIndex(), 4);
    QCOMPARE(o.f->strony()->currentWidget()->objectName(), QStringLiteral("t4"));
    QVERIFY(me52->isEnabled());  // edit mode
    QCOMPARE(me52->text(), QStringLiteral("12.5"));
    QCOMPARE(me51->text(), QStringLiteral("4,50"));
    QTRY_VERIFY(me52->hasFocus());
    QVERIFY(o.f->kontekst().zmiany_w_toku);

    // Leaving again asks notice 3 again; "Nie" drops the changes and leaves (Koniec then asks
    // notice 1, answered "Nie" so the test keeps its window).
    o.odp.zadane.clear();
    o.odp.dodaj(WYNIK_DRUGI);
    o.odp.dodaj(WYNIK_DRUGI);
    opusc();
    QVERIFY(!o.odp.zadane.isEmpty());
    QCOMPARE(o.odp.zadane[0].tekst, KOM_3);
    QVERIFY(!o.f->kontekst().zmiany_w_toku);
    QVERIFY(!me52->isEnabled());
    QCOMPARE(me51->text(), QStringLiteral("0,00"));  // reloaded: the refused save stored nothing
    if (sposob == QLatin1String("combo")) {
        QCOMPARE(o.odp.zadane.size(), 1);
        QCOMPARE(o.f->comboSekcji()->currentIndex(), 0);
        QCOMPARE(o.f->strony()->currentWidget()->objectName(), QStringLiteral("t0"));
    } else if (sposob == QLatin1String("koniec")) {
        QCOMPARE(o.odp.zadane.size(), 2);
        QCOMPARE(o.odp.zadane[1].tekst, KOM_1);
    }
}

void TestKlawiatura::skrotyDanych() {
    // Ctrl+S is "Zapisz dane" (into the session's file, no window), Ctrl+O "Wczytaj dane".
    QTemporaryDir pliki;
    const QString plik = pliki.filePath(QStringLiteral("jednostka.dvx"));
    Okno o;
    auto* operacje = o.f->findChild<OperacjeNaDanych*>(QStringLiteral("OperacjeNaDanych"));
    operacje->f_eksport->panel->ustawKatalog(pliki.path());
    operacje->f_eksport->Edit1->setText(QStringLiteral("jednostka"));
    operacje->f_eksport->zapisz();
    QCOMPARE(o.f->kontekst().ostatni_plik, plik);
    o.wpiszNazwisko(QStringLiteral("Kowalska"));
    QTest::mouseClick(o.k<QPushButton>(QStringLiteral("bb231")), Qt::LeftButton);
    QVERIFY(!o.f->kontekst().dane_zapisane);
    const QByteArray przed = bajty(plik);
    QApplication::setActiveWindow(o.f.get());
    QVERIFY(QTest::qWaitForWindowActive(o.f.get()));

    QTest::keyClick(o.f.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(o.f->kontekst().dane_zapisane);
    QVERIFY(bajty(plik) != przed);
    Okno inne;
    QVERIFY(inne.f->LoadDataFile(plik));
    QCOMPARE(inne.nazwisko(), QStringLiteral("Kowalska"));

    auto* wczytaj = o.f->findChild<QAction*>(QStringLiteral("WczytajDane"));
    QVERIFY(wczytaj);
    // Only which action the keys reach: its window (a modal loop) is tested with the data menu.
    QObject::disconnect(wczytaj, &QAction::triggered, nullptr, nullptr);
    QSignalSpy wczytano(wczytaj, &QAction::triggered);
    inne.f->hide();
    QApplication::setActiveWindow(o.f.get());
    QVERIFY(QTest::qWaitForWindowActive(o.f.get()));
    QTest::keyClick(o.f.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(wczytano.size(), 1);
}

void TestKlawiatura::literyMenu() {
    // Every item of the bar and of its menus has an underlined letter, none shared within one
    // menu, and no shortcut uses Ctrl with Alt (that is AltGr, which types Polish letters).
    Okno o;
    new OknaAktualizacji(o.f.get());  // as the program adds the update item to "Pomoc"
    QCOMPARE(test::teksty(o.f->menuBar()->actions()),
             (QStringList{"&Operacje na danych", "&Ustawienia", "&Drukowanie", "&Pomoc", "&Koniec"}));
    auto menu = [&](const char* n) { return test::teksty(o.f->menuBar()->findChild<QMenu*>(QLatin1String(n))->actions()); };
    QCOMPARE(menu("mDrukowanie"),
             (QStringList{"&Widoczny zakres danych", "Wybraną część &ankiety", "&Całą ankietę"}));
    QCOMPARE(menu("mUstawienia"), (QStringList{"&Czcionka", "&Przywróć wszystkie komunikaty programu",
                                               "Pokazuj podpowiedzi i &wyjaśnienia"}));
    QCOMPARE(menu("mPomoc"), (QStringList{"&Pomoc do programu", "&O programie", "-",
                                          "&Aktualizacja programu bez dostępu do internetu"}));
    const QStringList bledy = test::bledyAkceleratorow(o.f->menuBar());
    QVERIFY2(bledy.isEmpty(), qPrintable(bledy.join(QLatin1Char('\n'))));
}

void TestKlawiatura::altOtwieraMenu_data() {
    QTest::addColumn<int>("litera");
    QTest::addColumn<QString>("menu");
    QTest::newRow("Alt+O") << int(Qt::Key_O) << QStringLiteral("mOperacjeNaDanych");
    QTest::newRow("Alt+D") << int(Qt::Key_D) << QStringLiteral("mDrukowanie");
    QTest::newRow("Alt+U") << int(Qt::Key_U) << QStringLiteral("mUstawienia");
    QTest::newRow("Alt+P") << int(Qt::Key_P) << QStringLiteral("mPomoc");
}

void TestKlawiatura::altOtwieraMenu() {
    // Alt+letter opens the menu; in it a letter alone chooses the item ("Zapisz dane jako ..."
    // by J in "Operacje na danych", whose action is only watched here).
    QFETCH(int, litera);
    QFETCH(QString, menu);
    Okno o;
    QApplication::setActiveWindow(o.f.get());
    QVERIFY(QTest::qWaitForWindowActive(o.f.get()));
    auto* m = o.f->menuBar()->findChild<QMenu*>(menu);
    QVERIFY(m);
    QVERIFY(!m->isVisible());
    QTest::keyClick(o.f.get(), Qt::Key(litera), Qt::AltModifier);
    QTRY_VERIFY(m->isVisible());
    if (menu != QLatin1String("mOperacjeNaDanych")) {
        QTest::keyClick(m, Qt::Key_Escape);
        QTRY_VERIFY(!m->isVisible());
        return;
    }
    auto* jako = m->findChild<QAction*>(QStringLiteral("ZapiszDaneJako"));
    QVERIFY(jako);
    QObject::disconnect(jako, &QAction::triggered, nullptr, nullptr);
    QSignalSpy wybrano(jako, &QAction::triggered);
    QTest::keyClick(m, Qt::Key_J);
    QTRY_COMPARE(wybrano.size(), 1);
    QTRY_VERIFY(!m->isVisible());
}

QTEST_MAIN(TestKlawiatura)
#include "test_klawiatura.moc"
