// The list windows connected to a started main window: list button captions after the load,
// a list opened from its button and saved, and a section grid edited in the list window.
#include <QComboBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

#include "lists/okna_wykazow.h"
#include "lists/tf_wykazy.h"
#include "lists/tstringgridpr2.h"
#include "shell/strony_sekcji.h"
#include "shell/tf_main.h"
#include "store/baza.h"
#include "testhome.h"

using namespace velmira;

class TestOknaGlowne : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void przyciskiWykazowISiatkaSekcji()
    {
        test::TestHome dom;
        QVERIFY(dom.ok());
        {
            // Two publications of 8.1.a stored before the start.
            Baza b;
            QVERIFY(b.otworz(dom.sciezkaBazy(), dom.sciezkaListy()));
            QVERIFY(ZapiszWykaz(b, 3, Wykaz{{"a", "b", "c", "d", "e", "f"}, {"Cz1", "T1", "A", "R", "", "20"},
                                            {"Cz2", "T2", "A", "R", "", "40"}})
                        .ok);
        }
        OdpowiedziZeSkryptu odp;
        Tf_main f(dom.katalog());
        auto* okna = new OknaWykazow(&f);
        f.ustawOdpowiadajacego(&odp);
        f.resize(1280, 800);
        f.show();
        f.uruchom({QStringLiteral("velmira")});
        StronySekcji* s = f.stronySekcji();
        auto* bb801 = s->kontrolka<QPushButton>(QStringLiteral("bb801"));
        QVERIFY(bb801);
        QCOMPARE(bb801->text(), QStringLiteral("liczba=2 -> wykaz"));
        QCOMPARE(s->kontrolka<QPushButton>(QStringLiteral("bb802"))->text(), QStringLiteral("liczba=0 -> wykaz"));

        // The list button opens the list window on kind 3; one item is deleted and the list saved.
        int rodzajOkna = -1;
        QTimer::singleShot(0, okna, [&] {
            Tf_wykazy* w = okna->f_wykazy();
            rodzajOkna = w->rodzaj();
            Wykaz wiersze = w->wiersze();
            wiersze.removeLast();
            w->siatka()->ustawWiersze(wiersze);
            w->zapisz();
        });
        Q_EMIT bb801->clicked();
        QCOMPARE(rodzajOkna, 3);
        QCOMPARE(bb801->text(), QStringLiteral("liczba=1 -> wykaz"));
        QSqlQuery q(f.baza().ankieta());
        QVERIFY(q.exec("select count(*) from dane_wykaz_publikacji") && q.next());
        QCOMPARE(q.value(0).toInt(), 1);

        // A section grid (kind 0) is edited in the list window and saved by its section save.
        QTimer::singleShot(0, okna, [&] {
            Tf_wykazy* w = okna->f_wykazy();
            rodzajOkna = w->rodzaj();
            w->siatka()->ustawWiersze({w->wiersze()[0], {"Nowak Jan", "dyrektor", "123", "j@n.pl"}});
            w->zapisz();
        });
        QVERIFY(s->kontrolka<QPushButton>(QStringLiteral("bb22")));
        f.comboSekcji()->setCurrentIndex(1);
        Q_EMIT f.comboSekcji()->activated(1);
        Q_EMIT s->kontrolka<QPushButton>(QStringLiteral("bb22"))->clicked();
        QCOMPARE(rodzajOkna, 0);
        auto* g = s->kontrolka<TStringGridPR2>(QStringLiteral("StringGridPR1"));
        QCOMPARE(g->Cells(0, 1), QStringLiteral("Nowak Jan"));
        QVERIFY(q.exec("select Nazwisko, Stanowisko from dane_kierownictwo") && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Nowak Jan"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("dyrektor"));
        QVERIFY(!q.next());
        f.ustawOdpowiadajacego(nullptr);
    }
};

QTEST_MAIN(TestOknaGlowne)
#include "test_okna_glowne.moc"
