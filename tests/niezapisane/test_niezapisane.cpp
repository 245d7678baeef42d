// The journal of unsaved work: its file (round trip, damage, links, keeping in archiwum/), the
// command-line refusal, and the program killed with SIGKILL half a second after the last key
// while a section is in edit mode, and while a list window holds an added item with the detail
// window of the next one half typed. The next start asks, "Tak" brings back every typed value,
// "Nie" keeps the work as a file and leaves the survey as it was.
#include <QComboBox>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QThread>
#include <QtTest>

#include "cli.h"
#include "lists/niezapisane_zmiany.h"
#include "lists/okna_wykazow.h"
#include "lists/tf_popupy.h"
#include "lists/tf_wykazy.h"
#include "lists/tstringgridpr2.h"
#include "przy_pokazaniu.h"
#include "shell/strony_sekcji.h"
#include "shell/tf_main.h"
#include "archive/pliki_danych.h"
#include "store/baza.h"
#include "store/dziennik_niezapisanych.h"
#include "testhome.h"

using namespace velmira;

namespace {

// Polish letters in the value make the journal, the survey and the restored field all prove that
// they keep them.
const QString NAZWA = QStringLiteral("Instytut Żółwi Ślężańskich");
// The double quotes are stored escaped in the JSON journal, so a search of its raw text for this
// whole value would fail.
const QString SKROT = QStringLiteral("IŻŚ \"stary\"");
// A full list row of six cells. Only the first four are typed, into e181 to e184; the empty cell
// and "0" are what the program itself must put in the row, as the restored row is compared with
// the whole list.
const QStringList POZYCJA = {QStringLiteral("Fizyka Dziś"), QStringLiteral("O cieple"), QStringLiteral("Lis K."),
                             QStringLiteral("2008, 1, 1-4"), QString(), QStringLiteral("0")};
// The second item stops after two fields, so e183 and e184 must come back empty.
const QString CZASOPISMO_W_TOKU = QStringLiteral("Acta Żółw");
const QString TYTUL_W_TOKU = QStringLiteral("Tytuł w toku");

// Typed key by key, Polish letters included (each a key press carrying its text).
void wpisz(QWidget* w, const QString& tekst)
{
    // The key code stays Key_unknown because a line edit inserts the text carried by the event, so
    // no keyboard layout with these letters is needed.
    for (const QChar c : tekst) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Plain concatenation: the folder must be passed with its closing slash, as TestHome gives it. The
// same holds for the helpers below that take a folder.
QString dziennik(const QString& katalog) { return katalog + QStringLiteral("dane/niezapisane.json"); }

// SHA-256 in hex, for checking that a file kept its bytes. A file that cannot be opened gives an
// empty array, which equals no real digest.
QByteArray skrotPliku(const QString& sciezka)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

// Only the names of kept journals, without the folder. The restore points (*.nar) lie in the same
// folder, and the name filter keeps them out of the counts.
QStringList plikiArchiwum(const QString& katalog)
{
    return QDir(katalog + QStringLiteral("archiwum")).entryList({QStringLiteral("niezapisane_*.json")}, QDir::Files);
}

// Polls the condition and handles events between the tries, so timers and queued calls of this
// process can bring it about. The condition is tried before the clock is looked at: one that
// already holds returns true with no event handled.
bool czekajNa(const std::function<bool()>& warunek, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!warunek()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The short sleep keeps the loop from using a whole processor while nothing happens.
        QThread::msleep(10);
    }
    return true;
}

// Searches the raw bytes read as UTF-8, not the parsed JSON, so the text must hold nothing that
// JSON escapes, such as quotes or backslashes. A journal not yet written gives false, which lets
// czekajNa poll for it.
bool dziennikZawiera(const QString& katalog, const QString& tekst)
{
    QFile f(dziennik(katalog));
    return f.open(QIODevice::ReadOnly) && QString::fromUtf8(f.readAll()).contains(tekst);
}

// The program's windows as main() builds them, over a program folder.
struct Program {
    // Declared before the window on purpose: members are destroyed in reverse order, so the
    // responder outlives the window that was given its address.
    OdpowiedziZeSkryptu odp;
    std::unique_ptr<Tf_main> f;
    // This pointer and the two below it are not deleted here. They belong with the window in f and
    // must not be used once f is reset.
    OknaWykazow* okna = nullptr;
    NiezapisaneZmiany* nz = nullptr;
    StronySekcji* s = nullptr;

    // Builds and starts the program in one go. The start-up question is asked inside uruchom(), so
    // by the time the constructor returns it has been answered and can be read with pytanie().
    explicit Program(const QString& katalog, const QVector<int>& odpowiedzi = {}, const QString& plikDanych = {})
    {
        // Queued before the start, because uruchom() already needs the answer.
        for (int o : odpowiedzi) odp.dodaj(o);
        f = std::make_unique<Tf_main>(katalog);
        okna = new OknaWykazow(f.get());
        // Made before uruchom(), so that it is in place when the start deals with a journal left
        // by the previous run.
        nz = new NiezapisaneZmiany(f.get(), okna->f_wykazy(), okna->f_popupy());
        f->ustawOdpowiadajacego(&odp);
        f->resize(1280, 800);
        f->show();
        // Laid out like argv: the first entry stands for the program name, and a data file, if
        // there is one, follows it. An empty path is left out rather than passed as an empty
        // argument.
        QStringList argumenty{QStringLiteral("velmira")};
        if (!plikDanych.isEmpty()) argumenty << plikDanych;
        f->uruchom(argumenty);
        s = f->stronySekcji();
    }
    QLineEdit* pole(const QString& n) const { return s->kontrolka<QLineEdit>(n); }
    // Section 1, "Dane podstawowe", switched into edit mode by its button.
    StronySekcji::Strona* edytujDanePodstawowe()
    {
        // Returns null when the page or the tab control is not found; the child turns that into
        // exit code 3 and a test into a failed check. 101 is the sub-page "Dane podstawowe" of
        // section 1.
        StronySekcji::Strona* p = s->strona(101);
        auto* pc = s->kontrolka<QTabWidget>(QStringLiteral("PageControl1"));
        if (!p || !pc) return nullptr;
        // The sub-page is brought to the front first, so that its edit button is the one on show
        // when it is clicked.
        pc->setCurrentWidget(p->strona);
        QTest::mouseClick(p->edycja, Qt::LeftButton);
        return p;
    }
    // The text of the start-up question, picked out by its opening words because other notices may
    // be recorded too. Empty when it was not asked, so a contains() check on it then fails.
    QString pytanie() const
    {
        for (const auto& p : odp.zadane)
            if (p.tekst.startsWith(QStringLiteral("Poprzednia praca z programem"))) return p.tekst;
        return {};
    }
    // The button set of the same question, or -1 when it was not asked. It tells a real choice
    // (TAK | NIE) from a mere notice (DALEJ).
    int przyciskiPytania() const
    {
        for (const auto& p : odp.zadane)
            if (p.tekst.startsWith(QStringLiteral("Poprzednia praca z programem"))) return p.przyciski;
        return -1;
    }
};

// Says "GOTOWE" once the journal holds `ostatni` and then goes on handling events until killed;
// false when the journal never got there.
bool ogloscGotowosc(const QString& katalog, const QString& ostatni)
{
    // The only way out of this function: once the text is found it loops for good, so a caller
    // that gets control back knows the journal was not written within ten seconds.
    if (!czekajNa([&] { return dziennikZawiera(katalog, ostatni); })) return false;
    QTextStream out(stdout);
    out << "GOTOWE\n";
    // Standard output to a pipe is buffered. Without the flush the parent would not see the word,
    // and the kill would throw it away.
    out.flush();
    for (;;) {
        // Events are still handled after the announcement, so the kill strikes a program that is
        // running, not one that is frozen.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
}

// The child process: types as a user does, says "GOTOWE" once the journal holds the last key,
// then waits to be killed.
int dziecko(const QString& katalog, const QString& scenariusz)
{
    // The exit code tells which step failed: 2 unknown scenario, 3 edit mode not reached, 4 the
    // journal never held the expected text, 5 the data still counted as saved in the file after a
    // section save.
    if (scenariusz == QLatin1String("plik")) {
        // Started on a data file; a section saved into the survey, the file not saved.
        Program z(katalog, {}, katalog + QStringLiteral("jednostka.dvx"));
        StronySekcji::Strona* s = z.edytujDanePodstawowe();
        if (!s) return 3;
        wpisz(z.pole(QStringLiteral("e001")), NAZWA);
        QTest::mouseClick(s->zapisz, Qt::LeftButton);
        // Saving a section writes to the survey only, so the data file must now count as out of
        // date. If it did not, there would be nothing for the next start to ask about.
        if (z.f->kontekst().dane_zapisane) return 5;
        // The typed name is already in the survey, so the wait is not for the last key but for the
        // journal's entry "plik_danych".
        ogloscGotowosc(katalog, QStringLiteral("plik_danych"));
        return 4;
    }
    // Created only after the branch above, which starts a program of its own, so that two of them
    // do not work on one folder at once.
    Program p(katalog);
    auto gotowe = [&](const QString& ostatni) { return ogloscGotowosc(katalog, ostatni); };
    if (scenariusz == QLatin1String("sekcja")) {
        if (!p.edytujDanePodstawowe()) return 3;
        wpisz(p.pole(QStringLiteral("e001")), NAZWA);
        wpisz(p.pole(QStringLiteral("e002")), SKROT);
        // Waits for the bare word inside the quotes, since the quotes themselves are escaped in
        // the file.
        gotowe(QStringLiteral("stary"));
        return 4;
    }
    if (scenariusz == QLatin1String("wykaz")) {
        Tf_wykazy* w = p.okna->f_wykazy();
        Tf_popupy* d = p.okna->f_popupy();
        // The detail window finds its editors by field name. An editor that is missing or is not a
        // line edit is skipped, and the lack shows later as text that never reaches the journal or
        // the list.
        auto wpiszPole = [d](const QString& pole, const QString& tekst) {
            if (auto* e = qobject_cast<QLineEdit*>(d->edytor(pole))) wpisz(e, tekst);
        };
        // In the list window: one item added through the detail window, then the next one half typed.
        test::PrzyPokazaniu wWykazie(w, [&] {
            // Each handler is set up before the click that shows its window. Both inner ones wait
            // for the same detail window, so the second is created only after the first click has
            // returned and thus meets the next showing.
            test::PrzyPokazaniu pierwsza(d, [&] {
                // Field names are built from the index: i = 0 puts "Fizyka Dziś" into e181, i = 3
                // puts "2008, 1, 1-4" into e184.
                for (int i = 0; i < 4; ++i) wpiszPole(QStringLiteral("e18%1").arg(i + 1), POZYCJA[i]);
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
            });
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("bb1")), Qt::LeftButton);
            test::PrzyPokazaniu druga(d, [&] {
                wpiszPole(QStringLiteral("e181"), CZASOPISMO_W_TOKU);
                wpiszPole(QStringLiteral("e182"), TYTUL_W_TOKU);
                // Does not return once the text is in the journal, so Button1 is not clicked for
                // this item and the kill finds both windows open, with the item unconfirmed.
                gotowe(TYTUL_W_TOKU);
            });
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("bb1")), Qt::LeftButton);
        });
        // Sets the whole chain above going: it shows the list window, whose handler then opens the
        // detail window twice.
        QTest::mouseClick(p.s->kontrolka<QPushButton>(QStringLiteral("bb801")), Qt::LeftButton);
        return 4;
    }
    return 2;
}

}  // namespace

// The tests of a killed program share one course: przerwij() runs this executable as a child on a
// fresh folder and kills it, a second Program starts on the same folder with its answer ready, and
// the test compares the question, the pages, the database file and archiwum/. The other tests call
// the journal classes or the command line directly, or write the journal file by hand.
class TestNiezapisane : public QObject {
    Q_OBJECT

    // The answer to the start-up question: "Tak" brings the work back, "Nie" keeps it as a file.
    static void odpowiedziTakNie()
    {
        // Shared by two tests, whose own _data slots call it. The tests turn true into
        // WYNIK_PIERWSZY and false into WYNIK_DRUGI, the first and the second button of the
        // question.
        QTest::addColumn<bool>("przywrocic");
        QTest::newRow("Tak") << true;
        QTest::newRow("Nie") << false;
    }

    // Runs the child on the folder and kills it with SIGKILL half a second after it is ready.
    static bool przerwij(const QString& katalog, const QString& scenariusz)
    {
        QProcess p;
        // The child's warnings go straight to the test's own error output, which leaves standard
        // output free for the ready word.
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The child is this same executable; main() sees "--dziecko" and runs the scenario instead
        // of the tests.
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--dziecko"), katalog, scenariusz});
        if (!p.waitForStarted()) return false;
        QByteArray wyjscie;
        QElapsedTimer t;
        t.start();
        // Ends on the ready word, after 60 seconds, or when the child stops by itself. Waiting in
        // slices of 200 ms lets all three be checked again and again.
        while (!wyjscie.contains("GOTOWE") && t.elapsed() < 60000 && p.state() == QProcess::Running) {
            p.waitForReadyRead(200);
            // Collected rather than checked piece by piece, since the word may arrive split over
            // two reads.
            wyjscie += p.readAllStandardOutput();
        }
        if (!wyjscie.contains("GOTOWE")) {
            p.kill();
            p.waitForFinished();
            qWarning() << "child:" << wyjscie;
            return false;
        }
        QThread::msleep(500);
        // No destructor or closing code runs in the child. That matters because a normal end
        // removes the journal.
        p.kill();  // SIGKILL
        p.waitForFinished();
        // Qt reports a process ended by a signal as CrashExit. A normal exit means the child gave
        // up by itself, so the folder is not that of an interrupted run and the test must not go
        // on.
        return p.exitStatus() == QProcess::CrashExit;
    }

private Q_SLOTS:
    // Fills every part of the state, turns it into bytes and back with zapiszStan and czytajStan,
    // and compares. No file is involved, so a failure here points at the format and not at the
    // disk.
    void stanPrzezPlik()
    {
        StanNiezapisany s;
        // The 250 ms are there so that a time cut to whole seconds would be noticed.
        s.czas = QDateTime(QDate(2026, 12, 18), QTime(14, 5, 9, 250));
        s.odciskBazy = QStringLiteral("11:147456:1797561631.5:3");
        NiezapisanaSekcja n;
        n.identyfikator = 103;
        n.nazwa = QStringLiteral("1. Informacje o jednostce naukowej – Dyscypliny naukowe");
        // Quotes, a line break, a tab and a backslash all need escaping in JSON, and the value
        // must come back exactly.
        n.dane.pola[QStringLiteral("e001")] = QStringLiteral("Zażółć \"gęślą\"\njaźń\t\\");
        // A field that was emptied is not the same as a field left out, so the key has to survive
        // without a value.
        n.dane.pola[QStringLiteral("e002")] = QString();
        // Row 0 is the header. The second row ends in an empty cell, which must be kept so that
        // the columns do not shift.
        n.dane.siatki[QStringLiteral("StringGridPR1")] = {{QStringLiteral("Nazwisko i imię"), QStringLiteral("E-mail")},
                                                          {QStringLiteral("Łoś Ewa"), QString()}};
        n.dane.wybory[QStringLiteral("lb022")] = {QStringLiteral("0101 - matematyka"), QStringLiteral("0102 - fizyka")};
        n.dane.pkd_rok = 2004;
        s.sekcja = n;
        // After the kind, the name and two rows come the counts: 2 added, 1 changed, 4 removed,
        // then the mark that the list was changed. The three counts differ so that swapped ones
        // would show.
        s.wykaz = NiezapisanyWykaz{3, QStringLiteral("8.1.a Publikacje"), {{QStringLiteral("Czasopismo")}, {QString()}},
                                   2, 1, 4, true};
        // The false says that an existing item was being changed, here number 7, and not a new one
        // added.
        s.szczegoly = NiezapisaneSzczegoly{3, false, 7, {QStringLiteral("Acta"), QString(), QStringLiteral("ę")}};

        const std::optional<StanNiezapisany> c = czytajStan(zapiszStan(s), nullptr);
        // Ends the test when nothing could be read; the lines below use the value without asking
        // again.
        QVERIFY(c);
        QCOMPARE(c->czas, QDateTime(QDate(2026, 12, 18), QTime(14, 5, 9, 250)));
        QCOMPARE(c->odciskBazy, QStringLiteral("11:147456:1797561631.5:3"));
        QVERIFY(c->sekcja);
        QCOMPARE(c->sekcja->identyfikator, 103);
        QCOMPARE(c->sekcja->nazwa, QStringLiteral("1. Informacje o jednostce naukowej – Dyscypliny naukowe"));
        QCOMPARE(c->sekcja->dane.pola.value(QStringLiteral("e001")), QStringLiteral("Zażółć \"gęślą\"\njaźń\t\\"));
        // Checked with contains(), because value() gives an empty string for a missing key as
        // well.
        QVERIFY(c->sekcja->dane.pola.contains(QStringLiteral("e002")));
        QCOMPARE(c->sekcja->dane.siatki.value(QStringLiteral("StringGridPR1")).value(1),
                 (QStringList{QStringLiteral("Łoś Ewa"), QString()}));
        QCOMPARE(c->sekcja->dane.wybory.value(QStringLiteral("lb022")),
                 (QStringList{QStringLiteral("0101 - matematyka"), QStringLiteral("0102 - fizyka")}));
        QCOMPARE(c->sekcja->dane.pkd_rok, 2004);
        QVERIFY(c->wykaz);
        QCOMPARE(c->wykaz->rodzaj, 3);
        QCOMPARE(c->wykaz->wiersze.size(), 2);
        QCOMPARE(c->wykaz->dodane, 2);
        QCOMPARE(c->wykaz->zmienione, 1);
        QCOMPARE(c->wykaz->usuniete, 4);
        QVERIFY(c->wykaz->zmieniony);
        QVERIFY(c->szczegoly);
        QVERIFY(!c->szczegoly->dodawanie);
        QCOMPARE(c->szczegoly->wiersz, 7);
        QCOMPARE(c->szczegoly->pola, (QStringList{QStringLiteral("Acta"), QString(), QStringLiteral("ę")}));
        // One description line for each part, in the order section, list, detail window. The
        // numbers 2, 1, 4 and 7 set above come back in the text.
        QCOMPARE(opisStanu(*c), (QStringList{
                                    QStringLiteral("sekcja „1. Informacje o jednostce naukowej – Dyscypliny naukowe” (w trybie edycji)"),
                                    QStringLiteral("wykaz „8.1.a Publikacje”: pozycje dodane: 2, zmienione: 1, usunięte: 4"),
                                    QStringLiteral("zmiana pozycji 7 w oknie „Dane szczegółowe” (nie zatwierdzona)")}));
    }

    // Four ways of being unusable: no content, JSON cut off inside a string, valid JSON that is
    // not an object, and a well-formed object with another version number.
    void uszkodzonyZapis_data()
    {
        QTest::addColumn<QByteArray>("bajty");
        QTest::newRow("pusty") << QByteArray();
        QTest::newRow("ucięty") << QByteArray("{\"wersja\":1,\"sekcja\":{\"id\":101,\"pola\":{\"e001\":\"Inst");
        QTest::newRow("tablica") << QByteArray("[1,2]");
        QTest::newRow("inna wersja") << QByteArray("{\"wersja\":2,\"sekcja\":{\"id\":101}}");
    }
    // The same bytes are tried twice: czytajStan must refuse them and give a reason, and the
    // journal class must call the file damaged. This includes the empty file, which is not taken
    // for a missing journal.
    void uszkodzonyZapis()
    {
        QFETCH(QByteArray, bajty);
        QString blad;
        QVERIFY(!czytajStan(bajty, &blad));
        QVERIFY(!blad.isEmpty());
        test::TestHome dom;
        QFile f(dziennik(dom.katalog()));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bajty);
        f.close();
        QCOMPARE(DziennikNiezapisanych(dom.katalog()).wczytaj(nullptr), DziennikNiezapisanych::Odczyt::Uszkodzony);
    }

    void zapisBezDowiazan()
    {
        test::TestHome dom;
        const DziennikNiezapisanych d(dom.katalog());
        QVERIFY(d.zapisz("pierwszy"));
        // The second text is the shorter one on purpose: written over the first without cutting
        // the file, it would leave "drugiszy".
        QVERIFY(d.zapisz("drugi"));
        QFile f(d.sciezka());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("drugi"));
        f.close();

        // A link in the journal's place is replaced, the file it points at stays as it was.
        QTemporaryDir obcy;
        const QString cudzy = obcy.filePath(QStringLiteral("cudzy.txt"));
        QFile c(cudzy);
        QVERIFY(c.open(QIODevice::WriteOnly) && c.write("cudzy") == 5);
        c.close();
        // A link cannot be created under a name that is taken, so the journal is removed first;
        // the same goes for the whole dane/ folder further down.
        QVERIFY(QFile::remove(d.sciezka()));
        QVERIFY(QFile::link(cudzy, d.sciezka()));
        QVERIFY(d.zapisz("trzeci"));
        QVERIFY(!QFileInfo(d.sciezka()).isSymLink());
        // Proves that the write did not pass through the link: the outside file still has its
        // first content.
        QCOMPARE(skrotPliku(cudzy), QCryptographicHash::hash("cudzy", QCryptographicHash::Sha256).toHex());

        // dane/ that is a link to another folder is not written through.
        test::TestHome drugi;
        const QString dane = drugi.sciezka(QStringLiteral("dane"));
        QVERIFY(QDir(dane).removeRecursively());
        QVERIFY(QFile::link(obcy.path(), dane));
        QString blad;
        QVERIFY(!DziennikNiezapisanych(drugi.katalog()).zapisz("x", &blad));
        QVERIFY2(blad.contains(QStringLiteral("dowiązaniem symbolicznym")), qPrintable(blad));
        // Besides the refusal and its message, nothing may have appeared in the folder the link
        // leads to.
        QVERIFY(!QFileInfo::exists(obcy.filePath(QStringLiteral("niezapisane.json"))));
    }

    void odlozenieDoArchiwum()
    {
        test::TestHome dom;
        const DziennikNiezapisanych d(dom.katalog());
        // The same moment is used for both moves to force a clash of names: the second file gets
        // "_2" and the first is not overwritten.
        const QDateTime kiedy(QDate(2026, 12, 18), QTime(14, 5, 9));
        QVERIFY(d.zapisz("praca 1"));
        QCOMPARE(d.odlozDoArchiwum(kiedy), dom.sciezka(QStringLiteral("archiwum/niezapisane_2026-12-18_14-05-09.json")));
        // The journal is moved, not copied, so the next start would find nothing pending.
        QVERIFY(!d.istnieje());
        QVERIFY(d.zapisz("praca 2"));
        QCOMPARE(d.odlozDoArchiwum(kiedy), dom.sciezka(QStringLiteral("archiwum/niezapisane_2026-12-18_14-05-09_2.json")));
        QFile f(dom.sciezka(QStringLiteral("archiwum/niezapisane_2026-12-18_14-05-09_2.json")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("praca 2"));
    }

    // merge and update offline refuse while work is pending; with --force the work is kept first.
    void wierszPolecenOdmawia()
    {
        test::TestHome dom;
        const QString cel = dom.sciezka(QStringLiteral("cel.dvx"));
        const QString zrodlo = dom.sciezka(QStringLiteral("zrodlo.dvx"));
        QVERIFY(test::uruchomCli({QStringLiteral("--home"), dom.katalog(), QStringLiteral("export"), QStringLiteral("--json")}).kod == 0);
        // Two data files to merge, written by the program's own save.
        {
            // The block closes this database object before the command line works on the same
            // folder.
            Baza b;
            QVERIFY(b.otworz(dom.sciezkaBazy(), dom.sciezkaListy()));
            QString blad;
            for (const QString& p : {cel, zrodlo}) QVERIFY2(zapiszPlikDanych(b, dom.katalog(), p, &blad), qPrintable(blad));
        }
        QVERIFY(QFileInfo::exists(cel) && QFileInfo::exists(zrodlo));
        // Taken before the refused merge, to show afterwards that the target file was not touched.
        const QByteArray przed = skrotPliku(cel);
        // Written by hand with only a version and a section; that is enough for the work to count
        // as pending and for the refusal to name the section.
        QVERIFY(DziennikNiezapisanych(dom.katalog()).zapisz("{\"wersja\":1,\"sekcja\":{\"id\":5,\"nazwa\":\"5. Warunki lokalowe*\",\"pola\":{}}}"));

        // export --json of the program folder says so; of a data file it says nothing of it.
        const test::WynikCli e = test::uruchomCli({QStringLiteral("--home"), dom.katalog(), QStringLiteral("export"), QStringLiteral("--json")});
        QCOMPARE(e.kod, 0);
        QVERIFY2(e.out.endsWith("    \"rok_sprawozdania\": 2007,\n    \"unsaved_work\": true\n}\n"), e.out.right(80).constData());
        const test::WynikCli ep = test::uruchomCli({QStringLiteral("--home"), dom.katalog(), QStringLiteral("export"), cel, QStringLiteral("--json")});
        QCOMPARE(ep.kod, 0);
        // For a data file the key is missing altogether, not false: pending work belongs to a
        // program folder.
        QVERIFY(!ep.out.contains("unsaved_work"));

        // The refusal has to leave everything in place: exit code 1, the target byte for byte the
        // same, and the journal still there.
        const test::WynikCli m = test::uruchomCli({QStringLiteral("--home"), dom.katalog(), QStringLiteral("merge"), cel, zrodlo});
        QCOMPARE(m.kod, 1);
        QVERIFY2(QString::fromUtf8(m.err).contains(QStringLiteral("W katalogu programu są niezapisane zmiany z przerwanej pracy (sekcja „5. Warunki lokalowe*” (w trybie edycji)).")),
                 m.err.constData());
        QCOMPARE(skrotPliku(cel), przed);
        QVERIFY(QFileInfo::exists(dziennik(dom.katalog())));

        // The update file named here is not created by the test, yet the message checked is the
        // one about pending work.
        const test::WynikCli u = test::uruchomCli(
            {QStringLiteral("--home"), dom.katalog(), QStringLiteral("update"), QStringLiteral("offline"), dom.sciezka(QStringLiteral("brak.dat"))});
        QCOMPARE(u.kod, 1);
        QVERIFY2(QString::fromUtf8(u.err).contains(QStringLiteral("niezapisane zmiany z przerwanej pracy")), u.err.constData());

        // With --force the merge goes through, but the journal is first moved to archiwum/, so the
        // count of kept files goes from 0 to 1.
        const test::WynikCli w = test::uruchomCli(
            {QStringLiteral("--home"), dom.katalog(), QStringLiteral("merge"), cel, zrodlo, QStringLiteral("--force")});
        QVERIFY2(w.kod == 0, w.err.constData());
        QVERIFY2(QString::fromUtf8(w.err).contains(QStringLiteral("Niezapisane zmiany zachowano w pliku")), w.err.constData());
        QVERIFY(!QFileInfo::exists(dziennik(dom.katalog())));
        QCOMPARE(plikiArchiwum(dom.katalog()).size(), 1);
        const test::WynikCli po = test::uruchomCli({QStringLiteral("--home"), dom.katalog(), QStringLiteral("export"), QStringLiteral("--json")});
        // For the program folder the key stays in the output and turns false once nothing is
        // pending.
        QVERIFY(po.out.endsWith("    \"unsaved_work\": false\n}\n"));
    }

    void przerwanaEdycjaSekcji_data() { odpowiedziTakNie(); }
    void przerwanaEdycjaSekcji()
    {
        QFETCH(bool, przywrocic);
        test::TestHome dom;
        QVERIFY(przerwij(dom.katalog(), QStringLiteral("sekcja")));
        QVERIFY(QFileInfo::exists(dziennik(dom.katalog())));
        // Taken after the kill and before the next start, so for "Nie" it shows whether starting
        // and closing the program changed a single byte of the survey.
        const QByteArray baza = skrotPliku(dom.sciezkaBazy());

        Program p(dom.katalog(), {przywrocic ? WYNIK_PIERWSZY : WYNIK_DRUGI});
        // Lets work that the start left in the event queue finish before the pages are looked at.
        QCoreApplication::processEvents();
        QVERIFY2(p.pytanie().contains(QStringLiteral("– sekcja „1. Informacje o jednostce naukowej – Dane podstawowe” (w trybie edycji)")),
                 qPrintable(p.pytanie()));
        QVERIFY(p.pytanie().contains(QStringLiteral("Czy przywrócić niezapisane zmiany?")));
        QCOMPARE(p.przyciskiPytania(), TAK | NIE);
        if (!przywrocic) {
            QCOMPARE(p.s->stronaWEdycji(), nullptr);
            QCOMPARE(p.pole(QStringLiteral("e001"))->text(), QString());
            QVERIFY(!QFileInfo::exists(dziennik(dom.katalog())));
            const QStringList archiwum = plikiArchiwum(dom.katalog());
            QCOMPARE(archiwum.size(), 1);
            QFile f(dom.katalog() + QStringLiteral("archiwum/") + archiwum[0]);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(QString::fromUtf8(f.readAll()).contains(NAZWA));
            // The program is ended first, so the digest below also covers whatever closing does to
            // the database.
            p.f.reset();
            QCOMPARE(skrotPliku(dom.sciezkaBazy()), baza);
            return;
        }
        StronySekcji::Strona* s = p.s->stronaWEdycji();
        QVERIFY(s);
        QCOMPARE(s->opis->identyfikator, 101);
        QCOMPARE(p.pole(QStringLiteral("e001"))->text(), NAZWA);
        QCOMPARE(p.pole(QStringLiteral("e002"))->text(), SKROT);
        // Was not typed in the child, so the restore must leave it empty.
        QCOMPARE(p.pole(QStringLiteral("e003"))->text(), QString());
        QVERIFY(p.f->kontekst().zmiany_w_toku);
        // Saved as usual: the journal goes with the save.
        QTest::mouseClick(s->zapisz, Qt::LeftButton);
        // Polled, since the journal need not be gone the moment the click returns.
        QVERIFY(czekajNa([&] { return !QFileInfo::exists(dziennik(dom.katalog())); }, 3000));
        QSqlQuery q(p.f->baza().ankieta());
        DaneSekcji d;
        // Read again from the database into a fresh structure: the fields on the page would show
        // the values even if the save had failed.
        QVERIFY(WczytajSekcje(p.f->baza(), 101, &d, p.f->kontekst()));
        QCOMPARE(d.pole(QStringLiteral("e001")), NAZWA);
        QCOMPARE(d.pole(QStringLiteral("e002")), SKROT);
    }

    void przerwanyWykazZOtwartymiSzczegolami()
    {
        test::TestHome dom;
        QVERIFY(przerwij(dom.katalog(), QStringLiteral("wykaz")));
        QStringList wierszeWOknie, polaSzczegolow;
        // After the start: the list window with the added item, then the detail window with the
        // half-typed one, completed and confirmed; the list is saved.
        auto prg = std::make_unique<Program>(dom.katalog(), QVector<int>{WYNIK_PIERWSZY});
        Program* p = prg.get();
        Tf_wykazy* w = p->okna->f_wykazy();
        Tf_popupy* d = p->okna->f_popupy();
        int wierszy = 0;
        // Both handlers are set up after the start has returned. They work because the restored
        // windows open later, from the event loop that czekajNa runs below.
        test::PrzyPokazaniu wWykazie(w, [&] {
            // The first row is the header, so the number of items is one less than the number of
            // rows.
            wierszy = int(w->wiersze().size()) - 1;
            wierszeWOknie = w->wiersze().value(1);
        });
        test::PrzyPokazaniu wSzczegolach(d, [&] {
            for (const char* n : {"e181", "e182", "e183", "e184"})
                polaSzczegolow << qobject_cast<QLineEdit*>(d->edytor(QLatin1String(n)))->text();
            // Fills in the two fields the user had not reached; the restored ones are left as they
            // are.
            wpisz(qobject_cast<QLineEdit*>(d->edytor(QStringLiteral("e183"))), QStringLiteral("Kot M."));
            wpisz(qobject_cast<QLineEdit*>(d->edytor(QStringLiteral("e184"))), QStringLiteral("2008, 7, 3-8"));
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
            // Back in the list window, which is marked unsaved, the list is saved.
            QTimer::singleShot(0, w, [w] {
                // Without the changed mark nothing is saved, the window stays open and the wait
                // for it to close runs out.
                if (w->zmieniony()) w->zapisz();
            });
        });
        QVERIFY(p->pytanie().contains(QStringLiteral("– wykaz „8.1.a Publikacje w czasopismach")));
        // Only the confirmed item counts as added; the half-typed one has its own line in the
        // question.
        QVERIFY2(p->pytanie().contains(QStringLiteral("pozycje dodane: 1, zmienione: 0, usunięte: 0")), qPrintable(p->pytanie()));
        QVERIFY(p->pytanie().contains(QStringLiteral("– nowa pozycja w oknie „Dane szczegółowe” (nie zatwierdzona)")));
        QVERIFY(czekajNa([&] { return wSzczegolach.wykonano; }, 10000));
        QCOMPARE(wierszy, 1);
        QCOMPARE(wierszeWOknie, POZYCJA);
        QCOMPARE(polaSzczegolow, (QStringList{CZASOPISMO_W_TOKU, TYTUL_W_TOKU, QString(), QString()}));
        QVERIFY(czekajNa([&] { return !w->isVisible(); }, 10000));
        // Two items: the one confirmed before the kill and the one finished after it.
        QCOMPARE(p->s->kontrolka<QPushButton>(QStringLiteral("bb801"))->text(), QStringLiteral("liczba=2 -> wykaz"));
        QSqlQuery q(p->f->baza().ankieta());
        // Sorted by journal name, so the check does not depend on the order in which the rows were
        // stored.
        QVERIFY(q.exec(QStringLiteral("select czasopismo, tytul from dane_wykaz_publikacji order by czasopismo")));
        QStringList zapisane;
        while (q.next()) zapisane << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
        QCOMPARE(zapisane, (QStringList{QStringLiteral("Acta Żółw|Tytuł w toku"), QStringLiteral("Fizyka Dziś|O cieple")}));
        QVERIFY(czekajNa([&] { return !QFileInfo::exists(dziennik(dom.katalog())); }, 3000));
    }

    // A section saved into the survey but not into the data file the run had loaded: "Tak" keeps
    // the survey (the file is not loaded over it), "Nie" loads the file after a restore point.
    void zapisaneAleNieWPliku_data() { odpowiedziTakNie(); }
    void zapisaneAleNieWPliku()
    {
        QFETCH(bool, przywrocic);
        test::TestHome dom;
        const QString plik = dom.sciezka(QStringLiteral("jednostka.dvx"));
        {
            // The data file must exist before the child starts, as the child opens it by this same
            // path. It is saved while e001 is still empty, which is what "Nie" must bring back.
            Baza b;
            QVERIFY(b.otworz(dom.sciezkaBazy(), dom.sciezkaListy()));
            QString blad;
            QVERIFY2(zapiszPlikDanych(b, dom.katalog(), plik, &blad), qPrintable(blad));
        }
        QVERIFY(przerwij(dom.katalog(), QStringLiteral("plik")));
        Program p(dom.katalog(), {przywrocic ? WYNIK_PIERWSZY : WYNIK_DRUGI}, plik);
        QCoreApplication::processEvents();
        QVERIFY2(p.pytanie().contains(QStringLiteral("– zmiany zapisane w ankiecie, których nie ma jeszcze w pliku danych ") + plik),
                 qPrintable(p.pytanie()));
        // Holds for both answers: the program stays tied to the file even when it does not load
        // it.
        QCOMPARE(p.f->kontekst().ostatni_plik, plik);
        const QStringList punkty = QDir(dom.sciezka(QStringLiteral("archiwum"))).entryList({QStringLiteral("a_*.nar")}, QDir::Files);
        if (przywrocic) {
            QCOMPARE(p.pole(QStringLiteral("e001"))->text(), NAZWA);
            // The restored name is in the survey but not in the file, so the data must still count
            // as unsaved.
            QVERIFY(!p.f->kontekst().dane_zapisane);
            QVERIFY(punkty.isEmpty());
        } else {
            QCOMPARE(p.pole(QStringLiteral("e001"))->text(), QString());
            QVERIFY(p.f->kontekst().dane_zapisane);
            QCOMPARE(punkty.size(), 1);  // the survey as it was, before the file was loaded
            // The journal is kept as well, next to the restore point.
            QCOMPARE(plikiArchiwum(dom.katalog()).size(), 1);
        }
    }

    // The survey database changed after the work stopped: the work is only kept as a file.
    void zmienionaAnkieta()
    {
        test::TestHome dom;
        QVERIFY(przerwij(dom.katalog(), QStringLiteral("sekcja")));
        {
            Baza b;
            QVERIFY(b.otworz(dom.sciezkaBazy(), dom.sciezkaListy()));
            // Saves one item straight into the survey, the first row being the header, so the
            // database no longer matches the one the journal was written for.
            QVERIFY(ZapiszWykaz(b, 3, Wykaz{{"a", "b", "c", "d", "e", "f"}, {"Cz1", "T1", "A", "R", "", "20"}}).ok);
        }
        Program p(dom.katalog());
        QVERIFY2(p.pytanie().contains(QStringLiteral("Od tego czasu ankieta w bazie programu została zmieniona")),
                 qPrintable(p.pytanie()));
        // There is no choice to offer here, so the message has a single button and no answer needs
        // to be queued.
        QCOMPARE(p.przyciskiPytania(), int(DALEJ));
        QCoreApplication::processEvents();
        QCOMPARE(p.s->stronaWEdycji(), nullptr);
        QCOMPARE(plikiArchiwum(dom.katalog()).size(), 1);
        QVERIFY(!QFileInfo::exists(dziennik(dom.katalog())));
    }

    void nieczytelnyZapisNieZatrzymujeStartu()
    {
        test::TestHome dom;
        QFile f(dziennik(dom.katalog()));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Cut off in the middle of a number, like a write that was interrupted.
        f.write("{\"wersja\":1,\"sekcja\":{\"id\":10");
        f.close();
        Program p(dom.katalog());
        bool zgloszono = false;
        for (const auto& z : p.odp.zadane)
            zgloszono = zgloszono || z.tekst.startsWith(QStringLiteral("Zapisu niezapisanych zmian z poprzedniej pracy nie można odczytać"));
        QVERIFY(zgloszono);
        QCOMPARE(p.f->comboSekcji()->currentIndex(), 0);  // the start-up went on
        const QStringList archiwum = plikiArchiwum(dom.katalog());
        QCOMPARE(archiwum.size(), 1);
        // Kept byte for byte: although it cannot be read, the file is moved aside and not
        // rewritten or thrown away.
        QCOMPARE(skrotPliku(dom.katalog() + QStringLiteral("archiwum/") + archiwum[0]),
                 QCryptographicHash::hash("{\"wersja\":1,\"sekcja\":{\"id\":10", QCryptographicHash::Sha256).toHex());
    }

    // Saving, discarding and a normal end leave no journal behind.
    void koniecPracyUsuwaZapis_data()
    {
        QTest::addColumn<QString>("jak");
        QTest::newRow("zapisz zmiany") << QStringLiteral("zapisz");
        QTest::newRow("pomiń zmiany") << QStringLiteral("pomin");
        QTest::newRow("zamknięcie programu") << QStringLiteral("koniec");
    }
    void koniecPracyUsuwaZapis()
    {
        QFETCH(QString, jak);
        test::TestHome dom;
        // Held by a pointer so that the third case can end the program in the middle of the test.
        auto p = std::make_unique<Program>(dom.katalog());
        StronySekcji::Strona* s = p->edytujDanePodstawowe();
        QVERIFY(s);
        wpisz(p->pole(QStringLiteral("e001")), NAZWA);
        // The journal must be seen on disk first. Otherwise the check that it is gone would also
        // pass if it had never been written.
        QVERIFY(czekajNa([&] { return dziennikZawiera(dom.katalog(), NAZWA); }, 5000));
        if (jak == QLatin1String("zapisz"))
            QTest::mouseClick(s->zapisz, Qt::LeftButton);
        else if (jak == QLatin1String("pomin"))
            QTest::mouseClick(s->pomin, Qt::LeftButton);
        else
            p.reset();
        QVERIFY(czekajNa([&] { return !QFileInfo::exists(dziennik(dom.katalog())); }, 3000));
        // In the closing case the program no longer exists, so there is no page to ask about.
        if (p) QCOMPARE(p->s->stronaWEdycji(), nullptr);
    }
};

int main(int argc, char** argv)
{
    // Created before the branch, because the child needs it for its windows and the tests need it
    // to find their own executable.
    QApplication app(argc, argv);
    // Needs the folder and the scenario after the switch; with fewer arguments the normal test run
    // starts.
    if (argc >= 4 && QByteArray(argv[1]) == "--dziecko") return dziecko(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestNiezapisane t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_niezapisane.moc"
