// The data-file windows and the menu "Operacje na danych", driven offscreen by object
// names, with questions answered by a scripted responder.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLockFile>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QComboBox>
#include <QStorageInfo>
#include <QtTest>

#include "archive/okna_danych.h"
#include "archive/pliki_danych.h"
#include "archive/tzlbarchive.h"
#include "shell/tf_main.h"
#include "shell/tprogressfrm.h"
#include "store/baza.h"
#include "store/dziennik_niezapisanych.h"
#include "testhome.h"

using namespace velmira;

namespace {

// Gives -1 when the query fails, so a missing table or a closed database can't pass for an empty
// table, which gives 0. The table name is pasted into the SQL as it stands, so pass only plain
// identifiers.
int liczba(const QSqlDatabase& db, const QString& tabela)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("select count(*) from ") + tabela) && q.next() ? q.value(0).toInt() : -1;
}

// Hands back exec's result instead of checking it here: callers wrap the call in QVERIFY, so a
// failed set-up statement stops the test at its own line.
bool wykonaj(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    return q.exec(sql);
}

// A file that can't be opened and an empty file both come back as an empty array. Where the
// difference matters, check that the file exists first, as oknoZapisu() does.
QByteArray czytaj(const QString& sciezka)
{
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The folder is set before the search because the list shows the files of the current folder. The
// match is on the exact file name, so the panel's mask must let that name through.
void wybierzPlik(PanelPlikow* panel, const QString& sciezka)
{
    panel->ustawKatalog(QFileInfo(sciezka).absolutePath());
    const auto znalezione = panel->FileListBox1->findItems(QFileInfo(sciezka).fileName(), Qt::MatchExactly);
    // Guards first() below, which must not be called on an empty list. QVERIFY returns from this
    // helper only; the calling test runs on, already marked as failed.
    QVERIFY(!znalezione.isEmpty());
    panel->FileListBox1->setCurrentItem(znalezione.first());
    znalezione.first()->setSelected(true);
}

// A complete main window on its own temporary home, with scripted answers. Member order matters:
// home is built before f, which takes its folder in the initializer, and is destroyed after it, so
// the folder outlives the window.
struct Okno {
    test::TestHome home;
    Tf_main f{home.katalog()};
    OdpowiedziZeSkryptu odp;
    // Not owned here: it is a child found in f by object name, and stays null when no such child
    // exists. menu() checks it; the other tests use it straight away.
    OperacjeNaDanych* o = nullptr;
    Okno()
    {
        // The responder goes in before the database is opened, so that a question asked from here
        // on can be answered and recorded in odp.
        f.ustawOdpowiadajacego(&odp);
        f.baza().otworzAnkiete(home.sciezkaBazy());
        o = f.findChild<OperacjeNaDanych*>(QStringLiteral("OperacjeNaDanych"));
    }
    QSqlDatabase db() { return f.baza().ankieta(); }
    // Texts of the questions and notices so far, oldest first. The list grows for the life of the
    // Okno, so tests compare it whole only while its full content is known and look at last()
    // afterwards.
    QStringList pytania() const
    {
        QStringList l;
        for (const auto& p : odp.zadane) l << p.tekst;
        return l;
    }
};

}  // namespace

// Each test builds its own windows and databases, but m_dir is shared by the whole class. Files
// and subfolders made in it need names no other test uses, or one test would find another's
// leftovers.
class TestOknaDanych : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void menu()
    {
        Okno w;
        QVERIFY(w.o);
        const QList<QAction*> glowne = w.f.menuBar()->actions();
        QVERIFY(!glowne.isEmpty());
        QCOMPARE(glowne.first()->text(), QStringLiteral("&Operacje na danych"));
        QStringList pozycje;
        // Separators become "-", so the comparison below also pins the grouping of the entries,
        // not just their texts and order. The texts include the "&" that marks the shortcut
        // letter.
        for (QAction* a : glowne.first()->menu()->actions())
            pozycje << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(pozycje, (QStringList{"&Nowa jednostka", "&Wczytaj dane", "Wczytaj dane jako dane &startowe", "&Zapisz dane",
                                       "Zapisz dane &jako ...", "Sprawdź &ankietę", "&Eksport ankiety do arkusza", "-", "Łączenie &danych", "-", "Zrób &kopię zapasową danych",
                                       "-", "&Przywracanie danych"}));
        QStringList pod;
        for (QAction* a : glowne.first()->menu()->actions().last()->menu()->actions()) pod << a->text();
        QCOMPARE(pod, (QStringList{"&Przywróć wcześniej zapisane dane", "&Utwórz punkt przywracania danych"}));
        // These are callable members of the main window; here it is enough that each one is set.
        // Later tests call some of them.
        QVERIFY(w.f.zapiszDane && w.f.pokazOknoZapisu && w.f.MakeBackup && w.f.LoadDataFile);
    }

    void oknoZapisu()
    {
        Okno w;
        Tf_eksport* e = w.o->f_eksport;
        QCOMPARE(e->windowTitle(), QStringLiteral("Zapisywanie danych"));
        QCOMPARE(e->Edit1->text(), QString());  // no name offered: never "*.dvx" as a name
        const QString katalog = m_dir.filePath(QStringLiteral("zapis"));
        QDir().mkpath(katalog);
        e->panel->ustawKatalog(katalog);
        // With no name typed, the click must end in one message and leave the folder empty.
        QTest::mouseClick(e->BitBtn1, Qt::LeftButton);
        QCOMPARE(w.pytania(), QStringList{"Proszę podać nazwę pliku, w którym mają zostać zapisane dane."});
        QVERIFY(QDir(katalog).entryList(QDir::Files).isEmpty());

        // The typed extension is replaced, not kept or appended to: "jednostka.txt" must be saved
        // as "jednostka.dvx".
        e->Edit1->setText(QStringLiteral("jednostka.txt"));
        QTest::mouseClick(e->BitBtn1, Qt::LeftButton);
        const QString cel = katalog + QStringLiteral("/jednostka.dvx");
        QVERIFY(QFileInfo::exists(cel));
        QCOMPARE(w.pytania().last(), QStringLiteral("Zbiór został pomyślnie zapisany."));
        QCOMPARE(w.f.kontekst().ostatni_plik, cel);
        QVERIFY(w.f.kontekst().dane_zapisane);
        QCOMPARE(w.f.windowTitle(), QStringLiteral("Velmira jednostki - ") + cel);
        QVERIFY(w.f.baza().ankietaOtwarta());
        QCOMPARE(e->result(), int(QDialog::Accepted));

        // An existing file: "Nie" writes nothing, "Tak" replaces it.
        const QByteArray przed = czytaj(cel);
        // The new row makes the database differ from the saved file. Without it, a replaced file
        // could hold the same bytes as before and the last comparison would prove nothing.
        QVERIFY(wykonaj(w.db(), QStringLiteral("insert into dane_dyscypliny values ('astronomia')")));
        // Cleared by hand so that both outcomes show: the refused save must leave it false, the
        // accepted one must set it to true.
        w.f.kontekst().dane_zapisane = false;
        w.odp.dodaj(WYNIK_DRUGI);
        e->zapisz();
        QCOMPARE(w.pytania().last(), QStringLiteral("Uwaga! Wskazany zbiór już istnieje.\nCzy na pewno chcesz zmienić jego zawartość?"));
        QCOMPARE(czytaj(cel), przed);
        QVERIFY(!w.f.kontekst().dane_zapisane);
        // Two answers are queued because the success notice goes through the responder as well:
        // the first is for the overwrite question, the second for the notice.
        w.odp.dodaj(WYNIK_PIERWSZY);
        w.odp.dodaj(WYNIK_PIERWSZY);
        e->zapisz();
        QVERIFY(czytaj(cel) != przed);
        QVERIFY(w.f.kontekst().dane_zapisane);
    }

    void zapiszDaneIKopie()
    {
        Okno w;
        const QString cel = m_dir.filePath(QStringLiteral("zapisz_dane.dvx"));
        w.o->f_eksport->panel->ustawKatalog(m_dir.path());
        // The name has no extension here; the expected path shows that ".dvx" is added. This first
        // save also sets ostatni_plik, the file that zapiszDane() then writes to without asking
        // for a name.
        w.o->f_eksport->Edit1->setText(QStringLiteral("zapisz_dane"));
        w.o->f_eksport->zapisz();
        QCOMPARE(w.f.kontekst().ostatni_plik, cel);
        // Counted after the window's own save, whose notice is already in the list, so any later
        // growth comes from zapiszDane().
        const int pytaniaPrzed = static_cast<int>(w.odp.zadane.size());
        QVERIFY(wykonaj(w.db(), QStringLiteral("insert into dane_wykaz_nagrod (typ) values ('medal')")));
        w.f.kontekst().dane_zapisane = false;
        int rok = 0;
        // Stands in for the hook that zapiszDane() has to call exactly once per save.
        w.o->zapiszRokSprawozdania = [&] { ++rok; };
        QVERIFY(w.f.zapiszDane());
        QCOMPARE(rok, 1);
        QVERIFY(w.f.kontekst().dane_zapisane);
        QCOMPARE(w.odp.zadane.size(), pytaniaPrzed);  // no message on success
        QVERIFY(w.f.baza().ankietaOtwarta());
        // A second window with a separate home and database: the row can only reach it through the
        // file, which proves that the save wrote it.
        Okno inne;
        QVERIFY(inne.f.LoadDataFile(cel));
        QCOMPARE(liczba(inne.db(), QStringLiteral("dane_wykaz_nagrod")), 1);

        // "Utwórz punkt przywracania danych": the backup and notice 7.
        w.o->UtworzPunktPrzywracania();
        QCOMPARE(w.pytania().last(), QStringLiteral("Punkt przywracania danych został pomyślnie utworzony."));
        // Exactly one, so the two saves above left no backup of this kind; only the restore point
        // did.
        QCOMPARE(QDir(w.home.sciezka(QStringLiteral("archiwum"))).entryList({"a_*.nar"}, QDir::Files).size(), 1);
    }

    void wczytywanie()
    {
        Okno w;
        Tf_import* im = w.o->f_import;
        QCOMPARE(im->windowTitle(), QStringLiteral("Wczytaj dane za rok"));
        QTest::mouseClick(im->Button1, Qt::LeftButton);
        QCOMPARE(w.pytania(), QStringList{"Dane nie mogą zostać wczytane - nie wskazano skompresowanego zbioru z "
                                          "danymi lub zbiór nie istnieje."});
        const QString zly = m_dir.filePath(QStringLiteral("zly.dvx"));
        QFile f(zly);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100, 'x'));
        // Closed before loading, so that the buffered bytes are on disk when the file is read.
        f.close();
        // A marker in the current data: the count of 1 after the failed load shows that the
        // database wasn't emptied or replaced.
        QVERIFY(wykonaj(w.db(), QStringLiteral("insert into dane_dyscypliny values ('geologia')")));
        QVERIFY(!im->LoadDataFile(zly));
        QCOMPARE(w.pytania().last(), QStringLiteral("Skompresowany zbiór jest uszkodzony"));
        QCOMPARE(liczba(w.db(), QStringLiteral("dane_dyscypliny")), 1);
        QVERIFY(!w.f.progress()->isVisible());
    }

    void przywracanie()
    {
        Okno w;
        Tf_przywroc_dane* p = w.o->f_przywroc_dane;
        p->odswiez();
        QCOMPARE(p->ListBox1->count(), 0);
        p->przywrocDane();
        QCOMPARE(w.pytania(), QStringList{"Nie wybrano żadnego punktu przywracania danych"});

        QVERIFY(wykonaj(w.db(), QStringLiteral("insert into dane_wykaz_publikacji (Tytul) values ('Zachowana')")));
        QVERIFY(w.f.MakeBackup());
        // Deleted after the backup, so the row counted at the end can only have come from the
        // restore.
        QVERIFY(wykonaj(w.db(), QStringLiteral("delete from dane_wykaz_publikacji")));
        // The lists are filled on request; the backup made above appears only after this call.
        p->odswiez();
        QCOMPARE(p->ListBox1->count(), 1);
        QCOMPARE(p->FileListBox1->count(), 1);
        // The two lists run in parallel: the hidden one holds the file names, the visible one
        // their display texts, and row n of one belongs to row n of the other. Sorting or
        // filtering just one of them would break the pairing.
        QVERIFY(p->FileListBox1->isHidden());
        QCOMPARE(p->ListBox1->item(0)->text(), nazwaWyswietlanaPunktu(p->FileListBox1->item(0)->text()));
        QVERIFY(p->ListBox1->item(0)->text().startsWith(QStringLiteral("dzień: ")));
        // Nothing is preselected after a refresh, so restoring takes a deliberate choice.
        QVERIFY(p->ListBox1->selectedItems().isEmpty());
        p->ListBox1->setCurrentRow(0);
        p->przywrocDane();
        QCOMPARE(p->result(), int(QDialog::Accepted));
        QCOMPARE(liczba(w.db(), QStringLiteral("dane_wykaz_publikacji")), 1);
        // A restore point never becomes the session's data file.
        QCOMPARE(w.f.kontekst().ostatni_plik, QString());
        QCOMPARE(w.f.windowTitle(), QStringLiteral("Velmira jednostki"));
    }

    void nowaJednostka()
    {
        Okno w;
        QVERIFY(wykonaj(w.db(), QStringLiteral("insert into dane_wykaz_publikacji (Tytul) values ('x')")));
        // A second row beside the one with id -1. After the reset, a count of 1 and an id of -1
        // together show that this row went and the standard one is there.
        QVERIFY(wykonaj(w.db(), QStringLiteral("insert into dane_podstawowe (id) values (5)")));
        w.f.kontekst().ostatni_plik = QStringLiteral("/stary.dvx");
        w.f.kontekst().dane_zapisane = true;
        // First a refusal, which must leave the data alone; the same call is then repeated with
        // consent.
        w.odp.dodaj(WYNIK_DRUGI);
        w.o->NowaJednostka();
        QCOMPARE(w.pytania(), QStringList{"Utworzenie nowej jednostki spowoduje usunięcie wszystkich danych!\nCzy chcesz kontynuować?"});
        QCOMPARE(liczba(w.db(), QStringLiteral("dane_wykaz_publikacji")), 1);
        w.odp.dodaj(WYNIK_PIERWSZY);
        w.o->NowaJednostka();
        QCOMPARE(liczba(w.db(), QStringLiteral("dane_wykaz_publikacji")), 0);
        QCOMPARE(liczba(w.db(), QStringLiteral("dane_podstawowe")), 1);
        QSqlQuery q(w.db());
        QVERIFY(q.exec(QStringLiteral("select id from dane_podstawowe")) && q.next());
        QCOMPARE(q.value(0).toInt(), -1);
        QCOMPARE(liczba(w.db(), QStringLiteral("wersja")), 1);
        QVERIFY(w.f.kontekst().ostatni_plik.isEmpty());
        QVERIFY(!w.f.kontekst().dane_zapisane);
        QCOMPARE(w.f.windowTitle(), QStringLiteral("Velmira jednostki"));
        // One archive after two calls: the accepted reset backs up the old data first, and the
        // refused one makes no backup.
        QCOMPARE(QDir(w.home.sciezka(QStringLiteral("archiwum"))).entryList({"*.nar"}, QDir::Files).size(), 1);
    }

    void laczenie()
    {
        // The source file comes from a separate window and home, so the row merged below can't
        // already be in the target database.
        Okno zrodlo;
        QVERIFY(wykonaj(zrodlo.db(), QStringLiteral("insert into dane_wykaz_konferencji values (1, 'Konf', 'Ref')")));
        const QString plik = m_dir.filePath(QStringLiteral("laczenie/pod.dvx"));
        QDir().mkpath(QFileInfo(plik).absolutePath());
        QVERIFY(zapiszPlikDanych(zrodlo.f.baza(), zrodlo.home.katalog(), plik));

        Okno w;
        Tf_laczenie* l = w.o->f_laczenie;
        QCOMPARE(l->windowTitle(), QStringLiteral("Łączenie danych"));
        QCOMPARE(l->CheckListBox1->count(), 23);
        l->show();
        QVERIFY(QTest::qWaitForWindowExposed(l));
        QCOMPARE(l->strony->currentIndex(), 0);
        QTest::mouseClick(l->wszystkie, Qt::LeftButton);
        for (int i = 0; i < 23; ++i) QCOMPARE(l->CheckListBox1->item(i)->checkState(), Qt::Checked);
        QTest::mouseClick(l->zaden, Qt::LeftButton);
        for (int i = 0; i < 23; ++i) QCOMPARE(l->CheckListBox1->item(i)->checkState(), Qt::Unchecked);
        // Rows count from 0 and sections from 1, so row 12 is section 13. It is the only one
        // ticked, and it matches the table filled in the source.
        l->CheckListBox1->item(12)->setCheckState(Qt::Checked);  // 13. Konferencje naukowe
        QTest::mouseClick(l->dalej, Qt::LeftButton);
        QCOMPARE(l->strony->currentIndex(), 1);
        QTest::mouseClick(l->wroc2, Qt::LeftButton);
        QCOMPARE(l->strony->currentIndex(), 0);
        // Jumps straight to the file page; the buttons between the pages were tried just above.
        l->strony->setCurrentIndex(1);
        l->panel->ustawKatalog(QFileInfo(plik).absolutePath());
        // The folder is set but no file is selected, so the merge must stop with a message. The
        // same page is then used again with a file chosen.
        l->polaczDane();
        QVERIFY(w.pytania().last().startsWith(QStringLiteral("Dane nie mogą zostać wczytane")));
        wybierzPlik(l->panel, plik);
        QTest::mouseClick(l->polacz, Qt::LeftButton);
        QCOMPARE(l->result(), int(QDialog::Accepted));
        QCOMPARE(liczba(w.db(), QStringLiteral("dane_wykaz_konferencji")), 1);
    }

    void wskazZbior()
    {
        Okno w;
        Tf_otworz* o = w.o->f_otworz;
        o->przygotuj(QStringLiteral("Import"), QStringLiteral("*.xml"), QStringLiteral("importuj"), true, true);
        QCOMPARE(o->windowTitle(), QStringLiteral("Import"));
        QCOMPARE(o->Button1->text(), QStringLiteral("importuj"));
        QVERIFY(o->windowFlags() & Qt::WindowStaysOnTopHint);
        QTest::mouseClick(o->Button1, Qt::LeftButton);
        QCOMPARE(w.pytania(), QStringList{"Eksport nie jest możliwy - nie podano prawidłowej nazwy pliku wynikowego"});
        QDir().mkpath(m_dir.filePath(QStringLiteral("xml")));
        QFile f(m_dir.filePath(QStringLiteral("xml/lista.xml")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Empty files will do, since only their names matter to the list and its mask.
        f.close();
        QFile g(m_dir.filePath(QStringLiteral("xml/inny.txt")));
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.close();
        o->panel->ustawKatalog(m_dir.filePath(QStringLiteral("xml")));
        QCOMPARE(o->panel->FileListBox1->count(), 1);  // the mask applies
        // Item views take mouse events on their viewport, and visualItemRect() uses the viewport's
        // coordinates, so the click lands in the middle of the first row.
        QTest::mouseClick(o->panel->FileListBox1->viewport(), Qt::LeftButton, {},
                          o->panel->FileListBox1->visualItemRect(o->panel->FileListBox1->item(0)).center());
        QCOMPARE(o->wybranyPlik(), m_dir.filePath(QStringLiteral("xml/lista.xml")));
    }

    void dyskiToWoluminy()
    {
        Okno w;
        QComboBox* dyski = w.o->f_otworz->panel->DriveComboBox1;
        QStringList korzenie;
        // Each entry carries its volume's root path as item data; the comparisons use that, not
        // the visible text.
        for (int i = 0; i < dyski->count(); ++i) korzenie << dyski->itemData(i).toString();
        // Every mounted volume is offered once, and the one holding the chosen folder is selected.
        for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
            if (v.isValid() && v.isReady()) QCOMPARE(korzenie.count(v.rootPath()), 1);
        const QString katalog = QDir(m_dir.path()).absolutePath();
        w.o->f_otworz->panel->ustawKatalog(katalog);
        QCOMPARE(dyski->currentData().toString(), QStorageInfo(katalog).rootPath());
    }

    // "Zapisz dane" while another writer holds the file: the save's own message with the
    // reason after it; the file and the unsaved state stay as they were.
    // The start with the last data file: not copied in again while the survey database holds
    // it unchanged; copied in as soon as the database was changed after the save.
    void startZOstatnimPlikiem()
    {
        // No Okno here: the test opens the database itself and starts the main window several
        // times on the same home.
        test::TestHome home;
        const QString plik = m_dir.filePath(QStringLiteral("start_ostatni.dvx"));
        const QString nazwa = QStringLiteral("select nazwa from dane_podstawowe where id=-1");
        // "<brak>" stands for a failed query or a missing row, which keeps both apart from a name
        // that is merely empty.
        auto wartosc = [](const QSqlDatabase& db, const QString& sql) {
            QSqlQuery q(db);
            return q.exec(sql) && q.next() ? q.value(0).toString() : QStringLiteral("<brak>");
        };
        {
            // The inner scope closes this Baza before uruchom opens the same database file.
            Baza b;
            QVERIFY(b.otworzAnkiete(home.sciezkaBazy()));
            QVERIFY(wykonaj(b.ankieta(), QStringLiteral("update dane_podstawowe set nazwa='Instytut Żółwi' where id=-1")));
            QVERIFY(zapiszPlikDanych(b, home.katalog(), plik));
        }
        // One full program start with the data file as argument, after the program name. Whether
        // or not the file is copied in, the session must end up the same: file remembered, data
        // marked as saved, title set, no question asked. Only the database fingerprint, compared
        // outside, tells the two cases apart.
        auto uruchom = [&](const QString& oczekiwanaNazwa) {
            Tf_main f(home.katalog());
            OdpowiedziZeSkryptu odp;
            f.ustawOdpowiadajacego(&odp);
            QVERIFY(f.uruchom({QStringLiteral("velmira"), plik}));
            QCOMPARE(f.kontekst().ostatni_plik, plik);
            QVERIFY(f.kontekst().dane_zapisane);
            QCOMPARE(f.windowTitle(), QStringLiteral("Velmira jednostki - ") + plik);
            QCOMPARE(wartosc(f.baza().ankieta(), nazwa), oczekiwanaNazwa);
            QVERIFY(odp.zadane.isEmpty());
        };
        // Taken after the file was written, so it describes the state in which file and database
        // agree.
        const QString zapisana = odciskBazy(home.sciezkaBazy());
        uruchom(QStringLiteral("Instytut Żółwi"));
        QCOMPARE(odciskBazy(home.sciezkaBazy()), zapisana);  // nothing was copied in
        uruchom(QStringLiteral("Instytut Żółwi"));
        QCOMPARE(odciskBazy(home.sciezkaBazy()), zapisana);

        {
            Baza b;
            QVERIFY(b.otworzAnkiete(home.sciezkaBazy()));
            // Changed behind the main window's back, after the save. The next start must notice it
            // from the database alone and bring back the name from the file.
            QVERIFY(wykonaj(b.ankieta(), QStringLiteral("update dane_podstawowe set nazwa='Zmieniona' where id=-1")));
        }
        uruchom(QStringLiteral("Instytut Żółwi"));  // the file was loaded over the change
        QVERIFY(odciskBazy(home.sciezkaBazy()) != zapisana);
        // Loading rewrote the database, so the old fingerprint no longer serves. This new one is
        // the baseline for showing that the next start copies nothing.
        const QString poWczytaniu = odciskBazy(home.sciezkaBazy());
        uruchom(QStringLiteral("Instytut Żółwi"));  // and agrees with the database again
        QCOMPARE(odciskBazy(home.sciezkaBazy()), poWczytaniu);
    }

    void zapiszDaneZajetyPlik()
    {
        Okno w;
        const QString cel = m_dir.filePath(QStringLiteral("zajety.dvx"));
        w.o->f_eksport->panel->ustawKatalog(m_dir.path());
        w.o->f_eksport->Edit1->setText(QStringLiteral("zajety"));
        w.o->f_eksport->zapisz();
        QCOMPARE(w.f.kontekst().ostatni_plik, cel);
        const QByteArray przed = czytaj(cel);
        QVERIFY(wykonaj(w.db(), QStringLiteral("insert into dane_wykaz_nagrod (typ) values ('medal')")));
        w.f.kontekst().dane_zapisane = false;
        // Plays the other writer. The name must be the data file's path plus ".lock", the same
        // lock the save tries to take, or the two would never meet.
        QLockFile inny(cel + QStringLiteral(".lock"));
        QVERIFY(inny.tryLock(0));
        // Set only around the save and removed before the checks: a failing QVERIFY returns at
        // once and would otherwise leave the variable set for the rest of the process.
        qputenv("VELMIRA_CZEKANIE_NA_BLOKADE", "100");
        const bool zapisano = w.f.zapiszDane();
        qunsetenv("VELMIRA_CZEKANIE_NA_BLOKADE");
        QVERIFY(!zapisano);
        QVERIFY(!w.f.kontekst().dane_zapisane);
        QVERIFY(w.f.baza().ankietaOtwarta());
        QCOMPARE(czytaj(cel), przed);
        const QString tekst = w.pytania().last();
        QVERIFY2(tekst.startsWith(QStringLiteral("Uwaga! Z jakiegoś powodu zbiór nie został zapisany.\nProsze spróbować "
                                                 "zapisać go w innym miejscu lub na innym nośniku.\nSzczegóły: Plik ")),
                 qPrintable(tekst));
        // The general message comes first and the reason after it, so the user learns that the
        // file is busy, not just that saving failed.
        QVERIFY2(tekst.contains(QStringLiteral("jest właśnie zapisywany przez inny program")), qPrintable(tekst));
    }
};

// These tests create widgets, so they need the macro that sets up a full application object; the
// guiless variant would not do.
QTEST_MAIN(TestOknaDanych)
#include "test_okna_danych.moc"
