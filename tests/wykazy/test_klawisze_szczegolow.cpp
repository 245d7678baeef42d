// Keys and focus in the detail window: Enter on a focused button presses it, and the
// journal field of a publication is entered only through the journal list.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "lists/lista_czasopism.h"
#include "lists/tf_lista_delvas.h"
#include "lists/tf_popupy.h"
#include "shell/komunikaty.h"
#include "store/baza.h"
#include "testhome.h"

using namespace velmira;

namespace {

const QString PUSTE_POLA = QStringLiteral(
    "Pole \"Czasopismo\" nie może być puste\n"
    "Pole \"Tytuł\" nie może być puste\n"
    "Pole \"Autor (Autorzy)\" nie może być puste\n"
    "Pole \"Rok, tom, str.\" nie może być puste");
const QString POMINAC = QStringLiteral("Czy na pewno chcesz pominąć wprowadzone zmiany?");

struct Szczegoly {
    test::TestHome dom;
    Baza baza;
    KontekstAplikacji k;
    OdpowiedziZeSkryptu skrypt;
    Komunikaty kom{k.komunikaty, &skrypt};
    ListaCzasopism lista;
    std::unique_ptr<Tf_lista_delvas> delvas;
    std::unique_ptr<Tf_popupy> p;
    int listaPokazana = 0;

    bool przygotuj(int rodzaj) {
        if (!dom.ok() || !baza.otworz(dom.sciezkaBazy(), dom.sciezkaListy()) || !lista.wczytaj(baza.lista()))
            return false;
        delvas = std::make_unique<Tf_lista_delvas>(lista, kom, k);
        p = std::make_unique<Tf_popupy>(baza, kom, k, lista, delvas.get());
        p->pokazListeCzasopism = [this](Tf_lista_delvas& l) {
            ++listaPokazana;
            l.szukajPoczatku();
            l.przypisz();
            return l.result();
        };
        p->przygotujDodawanie(rodzaj);
        p->show();
        return QTest::qWaitForWindowExposed(p.get());
    }
    ~Szczegoly() {
        if (p) p->hide();
    }
    QPushButton* przycisk(const char* n) const { return p->findChild<QPushButton*>(QLatin1String(n)); }
    QStringList pytania() const {
        QStringList t;
        for (const auto& z : skrypt.zadane) t << z.tekst;
        return t;
    }
};

}  // namespace

class TestKlawiszeSzczegolow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void enterNaPrzycisku_data();
    void enterNaPrzycisku();
};

void TestKlawiszeSzczegolow::enterNaPrzycisku_data() {
    QTest::addColumn<QString>("przycisk");
    QTest::addColumn<int>("klawisz");
    QTest::addColumn<QString>("pytanie");
    QTest::newRow("zapamiętaj zmiany, Enter") << "Button1" << int(Qt::Key_Return) << PUSTE_POLA;
    QTest::newRow("zapamiętaj zmiany, Enter numeryczny") << "Button1" << int(Qt::Key_Enter) << PUSTE_POLA;
    QTest::newRow("zapamiętaj zmiany, spacja") << "Button1" << int(Qt::Key_Space) << PUSTE_POLA;
    QTest::newRow("pomiń zmiany, Enter") << "Button2" << int(Qt::Key_Return) << POMINAC;
}

void TestKlawiszeSzczegolow::enterNaPrzycisku() {
    QFETCH(QString, przycisk);
    QFETCH(int, klawisz);
    QFETCH(QString, pytanie);
    Szczegoly s;
    QVERIFY(s.przygotuj(4));
    QPushButton* b = s.przycisk(przycisk.toLatin1().constData());
    QVERIFY(b);
    b->setFocus();
    QTRY_VERIFY(b->hasFocus());
    s.skrypt.dodaj(WYNIK_DRUGI);  // "Nie" / the only button: the window stays
    QTest::keyClick(b, Qt::Key(klawisz));
    if (klawisz == Qt::Key_Space) QApplication::processEvents();
    QCOMPARE(s.pytania(), QStringList{pytanie});
    QVERIFY(s.p->isVisible());
    QVERIFY(!s.p->pozycja_zatwierdzona);
}

QTEST_MAIN(TestKlawiszeSzczegolow)
#include "test_klawisze_szczegolow.moc"
