// The data menu through the main window with scripted answers: what each command asks,
// the backup it leaves behind (opened and read), the unsaved-data flag, the caption and
// the remembered file afterwards, and the pages shown.
#include <QDir>
#include <QSqlQuery>
#include <QtTest>
#include <QtWidgets>

#include "archive/okna_danych.h"
#include "archive/pliki_danych.h"
#include "lists/okna_wykazow.h"
#include "okno_glowne.h"
#include "przy_pokazaniu.h"
#include "shell/komunikaty.h"
#include "shell/tf_main.h"
#include "store/baza.h"
#include "testhome.h"

using namespace velmira;

namespace {

const QString PYTANIE_LACZENIE = QStringLiteral(
    "Uwaga!!!\nŁączenie danych spowoduje zmianę danych obecnie znajdujących się w systemie!\nCzy chcesz kontynuować?");

bool wykonaj(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    return q.exec(sql);
}

QString wartosc(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next()) return QStringLiteral("<brak>");
    return q.value(0).toString();
}

// A program folder of its own with a survey database, for writing sub-unit files and for
// reading backups back.
struct Baza2 {
    test::TestHome home;
    Baza baza;
    KontekstAplikacji k;
    OdpowiedziZeSkryptu odp;
    Komunikaty kom{k.komunikaty, &odp};
    Baza2()
    {
        k.katalog_programu = home.katalog();
        baza.otworzAnkiete(home.sciezkaBazy());
    }
    QSqlDatabase db() const { return baza.ankieta(); }
};

// The publication titles (in stored order) and the achievement text held by a data file
// or backup archive.
QString zawartosc(const QString& plik)
{
    Baza2 b;
    if (LoadDataFile(b.baza, b.k, b.kom, plik, false) != WynikWczytania::Wczytano) return QStringLiteral("<nie wczytano>");
    return wartosc(b.db(), "select group_concat(Tytul, ';') from (select Tytul from dane_wykaz_publikacji order by rowid)") +
           QStringLiteral(" | ") + wartosc(b.db(), "select Najwazniejsze_osiagniecie from dane_szczegolowe");
}

struct Okno : test::OknoGlowne {
    OperacjeNaDanych* o = nullptr;
    Okno()
    {
        o = f->findChild<OperacjeNaDanych*>(QStringLiteral("OperacjeNaDanych"));
        new OknaWykazow(f.get());  // the list counts on the list buttons, as the program has them
    }
    ~Okno()
    {
        f->ustawOdpowiadajacego(nullptr);
        f.reset();
    }
    QSqlDatabase db() { return f->baza().ankieta(); }
    void menu(const char* nazwa)
    {
        QAction* a = f->findChild<QAction*>(QLatin1String(nazwa));
        QVERIFY2(a, nazwa);
        a->trigger();
        QApplication::processEvents();
    }
    QStringList pytania() const
    {
        QStringList l;
        for (const auto& p : odp.zadane) l << p.tekst;
        return l;
    }
    QStringList kopie() const
    {
        return QDir(dom.sciezka(QStringLiteral("archiwum"))).entryList({QStringLiteral("*.nar")}, QDir::Files);
    }
    QString kopia() const { return dom.sciezka(QStringLiteral("archiwum/")) + kopie().value(0); }
    QString napis(const char* przycisk) const { return k<QPushButton>(QLatin1String(przycisk))->text(); }
    // The unit's data saved into a data file of its own: the file becomes the remembered one.
    QString zapiszJako(const QString& katalog, const QString& nazwa)
    {
        o->f_eksport->panel->ustawKatalog(katalog);
        o->f_eksport->Edit1->setText(nazwa);
        o->f_eksport->zapisz();
        return f->kontekst().ostatni_plik;
    }
};

void wybierzPlik(PanelPlikow* panel, const QString& sciezka)
{
    panel->ustawKatalog(QFileInfo(sciezka).absolutePath());
    const auto znalezione = panel->FileListBox1->findItems(QFileInfo(sciezka).fileName(), Qt::MatchExactly);
    QCOMPARE(znalezione.size(), 1);
    panel->FileListBox1->setCurrentItem(znalezione.first());
    znalezione.first()->setSelected(true);
}

}  // namespace

class TestMenuSkrypt : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_pod;  // a sub-unit: one publication in each of the four lists, an achievement text

private Q_SLOTS:
    void initTestCase()
    {
        Baza2 pod;
        QVERIFY(wykonaj(pod.db(), "insert into dane_wykaz_publikacji (grupa, Tytul) values "
                                  "(1, 'B1'), (2, 'B2'), (3, 'B3'), (4, 'B4')"));
        QVERIFY(wykonaj(pod.db(), "insert into dane_szczegolowe (Najwazniejsze_osiagniecie) values ('Osiągnięcie B.')"));
        m_pod = m_dir.filePath(QStringLiteral("pod.dvx"));
        QVERIFY(zapiszPlikDanych(pod.baza, pod.k.katalog_programu, m_pod));
    }

    // "Łączenie danych": notice 6, a backup of the data before, the merged lists on the
    // pages (the publication total counting all four lists), section 1 shown, the data no
    // longer saved; the caption and the remembered file stay.
    void laczenieDanych()
    {
        Okno w;
        QVERIFY(wykonaj(w.db(), "insert into dane_wykaz_publikacji (grupa, Tytul) values "
                                "(1, 'A1'), (2, 'A2'), (3, 'A3'), (4, 'A4')"));
        QVERIFY(wykonaj(w.db(), "insert into dane_szczegolowe (Najwazniejsze_osiagniecie) values ('Osiągnięcie A.')"));
        const QString plik = w.zapiszJako(m_dir.path(), QStringLiteral("jednostka"));
        QCOMPARE(plik, m_dir.filePath(QStringLiteral("jednostka.dvx")));
        QVERIFY(w.f->kontekst().dane_zapisane);
        const QString tytul = w.f->windowTitle();
        QCOMPARE(tytul, QStringLiteral("Velmira jednostki - ") + plik);
        w.wybierz(21);
        QVERIFY(w.kopie().isEmpty());

        w.odp.zadane.clear();
        w.odp.dodaj(WYNIK_PIERWSZY);
        Tf_laczenie* l = w.o->f_laczenie;
        test::PrzyPokazaniu krok(l, [&] {
            QTest::mouseClick(l->zaden, Qt::LeftButton);
            l->CheckListBox1->item(7)->setCheckState(Qt::Checked);   // 8. publications
            l->CheckListBox1->item(21)->setCheckState(Qt::Checked);  // 22. achievement
            QTest::mouseClick(l->dalej, Qt::LeftButton);
            wybierzPlik(l->panel, m_pod);
            QTest::mouseClick(l->polacz, Qt::LeftButton);
        });
        w.menu("LaczenieDanych");
        QVERIFY(krok.wykonano);
        QCOMPARE(w.odp.zadane.size(), 1);
        QCOMPARE(w.odp.zadane[0].tekst, PYTANIE_LACZENIE);
        QCOMPARE(w.odp.zadane[0].przyciski, int(TAK | NIE));
        QVERIFY(w.odp.zadane[0].zPolemWyboru);  // notice 6 can be suppressed

        QCOMPARE(w.kopie().size(), 1);
        QCOMPARE(zawartosc(w.kopia()), QStringLiteral("A1;A2;A3;A4 | Osiągnięcie A."));
        QCOMPARE(wartosc(w.db(), "select group_concat(Tytul, ';') from "
                                 "(select Tytul from dane_wykaz_publikacji order by rowid)"),
                 QStringLiteral("A1;A2;A3;A4;B1;B2;B3;B4"));
        for (const char* b : {"bb801", "bb802", "bb803", "bb804"}) QCOMPARE(w.napis(b), QStringLiteral("liczba=2 -> wykaz"));
        QCOMPARE(w.k<QLineEdit>(QStringLiteral("me8"))->text(), QStringLiteral("8"));
        QCOMPARE(w.k<QPlainTextEdit>(QStringLiteral("m231"))->toPlainText(),
                 QStringLiteral("Osiągnięcie A.Osiągnięcie B."));
        QCOMPARE(w.f->comboSekcji()->currentIndex(), 0);
        QCOMPARE(w.f->strony()->currentWidget()->objectName(), QStringLiteral("t0"));
        QVERIFY(!w.f->kontekst().dane_zapisane);
        QCOMPARE(w.f->kontekst().ostatni_plik, plik);
        QCOMPARE(w.f->windowTitle(), tytul);
    }

    // Answering "Nie" makes no backup and changes nothing; leaving the merging window with
    // "wróć" keeps the backup already made and changes nothing else.
    void laczeniePrzerwane()
    {
        Okno w;
        QVERIFY(wykonaj(w.db(), "insert into dane_wykaz_publikacji (grupa, Tytul) values (1, 'A1')"));
        const QString plik = w.zapiszJako(m_dir.path(), QStringLiteral("przerwane"));
        w.wybierz(7);
        w.odp.zadane.clear();
        w.odp.dodaj(WYNIK_DRUGI);
        w.menu("LaczenieDanych");
        QCOMPARE(w.pytania(), QStringList{PYTANIE_LACZENIE});
        QVERIFY(w.kopie().isEmpty());

        w.odp.dodaj(WYNIK_PIERWSZY);
        Tf_laczenie* l = w.o->f_laczenie;
        test::PrzyPokazaniu krok(l, [&] { QTest::mouseClick(l->wroc1, Qt::LeftButton); });
        w.menu("LaczenieDanych");
        QVERIFY(krok.wykonano);
        QCOMPARE(w.kopie().size(), 1);
        QCOMPARE(wartosc(w.db(), "select count(*) from dane_wykaz_publikacji"), QStringLiteral("1"));
        QCOMPARE(w.f->comboSekcji()->currentIndex(), 7);
        QVERIFY(w.f->kontekst().dane_zapisane);
        QCOMPARE(w.f->kontekst().ostatni_plik, plik);
    }

    // "Przywróć wcześniej zapisane dane": the chosen point's data come back on the pages,
    // the shown section stays, the data count as not saved.
    void przywrocDane()
    {
        Okno w;
        QVERIFY(wykonaj(w.db(), "insert into dane_wykaz_publikacji (grupa, Tytul) values (1, 'Zachowana')"));
        w.zapiszJako(m_dir.path(), QStringLiteral("przywracana"));
        QVERIFY(w.o->MakeBackup());
        QCOMPARE(w.kopie().size(), 1);
        QVERIFY(wykonaj(w.db(), "delete from dane_wykaz_publikacji"));
        w.f->WczytajWszystkieSekcje();
        QCOMPARE(w.napis("bb801"), QStringLiteral("liczba=0 -> wykaz"));
        w.wybierz(7);

        Tf_przywroc_dane* p = w.o->f_przywroc_dane;
        test::PrzyPokazaniu krok(p, [&] {
            // The older point first, then the one made of the current data just before.
            QCOMPARE(p->ListBox1->count(), 2);
            QVERIFY(p->ListBox1->selectedItems().isEmpty());
            p->ListBox1->setCurrentRow(0);
            QTest::mouseClick(p->przywroc, Qt::LeftButton);
        });
        w.odp.zadane.clear();
        w.menu("PrzywrocDane");
        QVERIFY(krok.wykonano);
        QVERIFY(w.pytania().isEmpty());
        QCOMPARE(wartosc(w.db(), "select Tytul from dane_wykaz_publikacji"), QStringLiteral("Zachowana"));
        QCOMPARE(w.napis("bb801"), QStringLiteral("liczba=1 -> wykaz"));
        QCOMPARE(w.k<QLineEdit>(QStringLiteral("me8"))->text(), QStringLiteral("1"));
        QCOMPARE(w.f->comboSekcji()->currentIndex(), 7);
        QVERIFY(!w.f->kontekst().dane_zapisane);
    }

    void przywracanieAnulowane()
    {
        Okno w;
        QVERIFY(w.o->MakeBackup());
        QVERIFY(wykonaj(w.db(), "insert into dane_wykaz_publikacji (grupa, Tytul) values (1, 'Nowa')"));
        w.zapiszJako(m_dir.path(), QStringLiteral("anulowane"));
        Tf_przywroc_dane* p = w.o->f_przywroc_dane;
        test::PrzyPokazaniu krok(p, [&] {
            p->ListBox1->setCurrentRow(0);
            QTest::mouseClick(p->zrezygnuj, Qt::LeftButton);
        });
        w.menu("PrzywrocDane");
        QVERIFY(krok.wykonano);
        QCOMPARE(wartosc(w.db(), "select Tytul from dane_wykaz_publikacji"), QStringLiteral("Nowa"));
        QVERIFY(w.f->kontekst().dane_zapisane);
    }

    // "Nowa jednostka" over unsaved data: the longer question, a backup holding the data
    // before, the pages emptied, no remembered file.
    void nowaJednostkaZapisujeKopie()
    {
        Okno w;
        QVERIFY(wykonaj(w.db(), "insert into dane_wykaz_publikacji (grupa, Tytul) values (2, 'Stara')"));
        QVERIFY(wykonaj(w.db(), "insert into dane_szczegolowe (Najwazniejsze_osiagniecie) values ('Stare.')"));
        w.f->WczytajWszystkieSekcje();
        w.f->kontekst().dane_zapisane = false;
        w.odp.dodaj(WYNIK_PIERWSZY);
        w.menu("NowaJednostka");
        QCOMPARE(w.pytania(), QStringList{"Uwaga!!!\nUtworzenie danych dla nowej jednostki spowoduje całkowite "
                                          "usunięcie wprowadzonych danych!\nCzy chcesz kontynuować?"});
        QCOMPARE(w.kopie().size(), 1);
        QCOMPARE(zawartosc(w.kopia()), QStringLiteral("Stara | Stare."));
        QCOMPARE(w.napis("bb802"), QStringLiteral("liczba=0 -> wykaz"));
        QVERIFY(w.k<QPlainTextEdit>(QStringLiteral("m231"))->toPlainText().isEmpty());
        QCOMPARE(w.k<QComboBox>(QStringLiteral("c000"))->currentText(), QStringLiteral("2008"));
        QVERIFY(w.f->kontekst().ostatni_plik.isEmpty());
        QVERIFY(!w.f->kontekst().dane_zapisane);
        QCOMPARE(w.f->windowTitle(), QStringLiteral("Velmira jednostki"));
    }

    // "Wczytaj dane" over saved data asks nothing; the backup holds the data before; the file
    // loaded becomes the remembered one and the caption names it.
    void wczytajDaneZapisujeKopie()
    {
        Okno w;
        QVERIFY(wykonaj(w.db(), "insert into dane_wykaz_publikacji (grupa, Tytul) values (3, 'Przed')"));
        QVERIFY(wykonaj(w.db(), "insert into dane_szczegolowe (Najwazniejsze_osiagniecie) values ('Przed.')"));
        w.zapiszJako(m_dir.path(), QStringLiteral("przed"));
        QVERIFY(w.f->kontekst().dane_zapisane);
        w.odp.zadane.clear();
        test::PrzyPokazaniu krok(w.o->f_import, [&] {
            wybierzPlik(w.o->f_import->panel, m_pod);
            QTest::mouseClick(w.o->f_import->Button1, Qt::LeftButton);
        });
        w.menu("WczytajDane");
        QVERIFY(krok.wykonano);
        QVERIFY(w.pytania().isEmpty());
        QCOMPARE(w.kopie().size(), 1);
        QCOMPARE(zawartosc(w.kopia()), QStringLiteral("Przed | Przed."));
        QCOMPARE(w.napis("bb803"), QStringLiteral("liczba=1 -> wykaz"));
        QCOMPARE(w.k<QLineEdit>(QStringLiteral("me8"))->text(), QStringLiteral("4"));
        QCOMPARE(w.f->kontekst().ostatni_plik, m_pod);
        QCOMPARE(w.f->windowTitle(), QStringLiteral("Velmira jednostki - ") + m_pod);
        QVERIFY(w.f->kontekst().dane_zapisane);
    }
};

QTEST_MAIN(TestMenuSkrypt)
#include "test_menu_skrypt.moc"
