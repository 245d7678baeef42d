// The update in the program: the start-up step against a loopback server, the version grid
// of the about window filled from the update objects, the updater's note shown at start-up,
// and the menu item of the offline update.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QtTest>

#include "pakiety.h"
#include "serwer_http.h"
#include "shell/drobne.h"
#include "shell/komunikaty.h"
#include "shell/tf_about.h"
#include "shell/tf_main.h"
#include "testhome.h"
#include "update/okna_aktualizacji.h"

using namespace velmira;
using namespace velmira::test;

namespace {

// The signature is served under the same path with ".sig" added.
const char* SCIEZKA_WERSJI = "/download/velmira_update/velmira_version.conf";

// Publishes a version file signed with a fresh key pair and points the program at it through two
// environment variables. It has to be created, and publikuj() called, before the program's
// uruchom(), and it must live until that returns.
struct Serwer {
    SerwerHttp http;
    ParaKluczy klucz = nowaParaKluczy();
    bool publikuj(const QByteArray& plikWersji) {
        http.ustaw(SCIEZKA_WERSJI, plikWersji);
        // The signature covers the exact bytes served as the version file and is published as hex
        // text. A change to either page alone makes the two disagree.
        http.ustaw(QByteArray(SCIEZKA_WERSJI) + ".sig", podpisz(plikWersji, klucz.tajny).toHex());
        if (!http.uruchom()) return false;
        // The address is read only once the server has been started. The public key goes with it,
        // so that the program checks the signature against this test's key.
        qputenv("VELMIRA_SERWER_AKTUALIZACJI", http.adres().toUtf8());
        qputenv("VELMIRA_KLUCZ_AKTUALIZACJI", klucz.publiczny.toHex());
        return true;
    }
    // Both variables belong to the whole process; left set, they would send the next test to a
    // server that no longer exists.
    ~Serwer() {
        qunsetenv("VELMIRA_SERWER_AKTUALIZACJI");
        qunsetenv("VELMIRA_KLUCZ_AKTUALIZACJI");
    }
};

// The main window in a temporary home, with answers from a script. The order of the members
// matters: they are destroyed in reverse, so the window goes before the answering object it points
// to and before the home folder.
struct Program {
    TestHome dom;
    OdpowiedziZeSkryptu odp;
    std::unique_ptr<Tf_main> f;
    OknaAktualizacji* okna = nullptr;
    QVector<QStringList> uruchomione;
    Program() {
        f = std::make_unique<Tf_main>(dom.katalog());
        f->ustawOdpowiadajacego(&odp);
        okna = new OknaAktualizacji(f.get());
        // Takes the place of really launching the updater. Each call is recorded as the program
        // path followed by its arguments, and true reports a successful start, so the start-up
        // code goes on as if the updater were running.
        okna->aktualizacja().uruchomProgram = [this](const QString& p, const QStringList& a, bool) {
            uruchomione.append(QStringList{p} + a);
            return true;
        };
        f->resize(1024, 700);
        f->show();
    }
    QStringList teksty() const {
        QStringList t;
        for (const auto& p : odp.zadane) t << p.tekst;
        return t;
    }
};

QStringList wierszeSiatki(QTableWidget* g) {
    QStringList w;
    for (int r = 0; r < g->rowCount(); ++r)
        w << (g->item(r, 0) ? g->item(r, 0)->text() : QString()) + QLatin1Char('|') +
                 (g->item(r, 1) ? g->item(r, 1)->text() : QString());
    return w;
}

// Shown in a fresh home once start-up gets past the update step, so its presence or absence in the
// list of questions tells how far start-up went.
const QString KOM_BRAK_PLIKU =
    QStringLiteral("Uwaga! Ostatnio zapisany plik jest niedostępny.\nProgram wczyta dane z tymczasowej bazy danych.");

}  // namespace

class TestOknaAktualizacji : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // More than three objects: one row each, the last object first, "_" shown as a blank.
    void siatkaWersjiZObiektow() {
        Serwer s;
        QVERIFY(
            s.publikuj("wersje\n"
                       "program:2.2.1.2;r:0;p:velmira.zlb;s:;k:;\n"
                       "dane:1.0.0.0;r:3;p:baza.zlb;s:;k:dane;\n"
                       "Lista_czasopism:1.0.0.0;r:2;p:lista.zlb;s:;k:dane;\n"
                       "pomoc:0.0.0.0;r:1;p:pomoc.zlb;s:;k:pomoc;\n"
                       "Moje_narzedzie:0.0.0.0;r:1;p:n.zlb;s:;k:dodatki;\n"));
        Program p;
        QVERIFY(p.f->uruchom({QStringLiteral("velmira")}));
        QCOMPARE(p.teksty(), QStringList{KOM_BRAK_PLIKU});  // nothing newer: no question
        // Five objects in the file give five rows in reverse order: "Moje_narzedzie", the last
        // line, comes first as "Moje narzedzie", and "program", the first line, comes last.
        QCOMPARE(wierszeSiatki(p.f->drobne()->about()->siatka()),
                 QStringList({QStringLiteral("Moje narzedzie|0.0.0.0"), QStringLiteral("pomoc|0.0.0.0"),
                              QStringLiteral("Lista czasopism|1.0.0.0"), QStringLiteral("dane|1.0.0.0"),
                              QStringLiteral("program|2.2.1.2")}));
    }

    // Three objects or fewer: the four fixed rows.
    void siatkaWersjiStala() {
        Serwer s;
        // The server lists a single object, yet the grid keeps all four rows, so here the rows do
        // not follow the file.
        QVERIFY(s.publikuj("wersje\nprogram:2.2.1.2;r:0;p:velmira.zlb;s:;k:;\n"));
        Program p;
        QVERIFY(p.f->uruchom({QStringLiteral("velmira")}));
        QCOMPARE(wierszeSiatki(p.f->drobne()->about()->siatka()),
                 QStringList({QStringLiteral("dane|1.0.0.0"), QStringLiteral("lista czasopism|1.0.0.0"),
                              QStringLiteral("pomoc|0.0.0.0"), QStringLiteral("program|2.2.1.2")}));
    }

    // A newer program: the updater is started and the start-up ends there, nothing else asked.
    void nowszyProgramKonczyStart() {
        Serwer s;
        const QByteArray pakiet = archiwumZlb({{"velmira", "nowy"}});
        s.http.ustaw("/download/velmira_update/velmira.zlb", pakiet);
        QVERIFY(s.publikuj("wersje\nprogram:2.2.1.10;r:0;p:velmira.zlb;s:;k:;sha256:" +
                           QCryptographicHash::hash(pakiet, QCryptographicHash::Sha256).toHex() + ";\n"));
        Program p;
        // The answer has to be queued beforehand, because the question is asked inside uruchom().
        p.odp.dodaj(WYNIK_PIERWSZY);  // "Tak" to notice 22
        // False means that the program is not to go on running. The remaining checks confirm it:
        // one question, one updater started from the program's own folder, and no survey opened.
        QVERIFY(!p.f->uruchom({QStringLiteral("velmira")}));
        QVERIFY(p.f->zakonczonoPoAktualizacji());
        QVERIFY(p.f->kontekst().zmiany_w_toku);
        QCOMPARE(p.odp.zadane.size(), 1);
        QVERIFY(p.odp.zadane[0].tekst.startsWith(QStringLiteral("Program 'Velmira jednostki' wykrył istnienie")));
        QCOMPARE(p.uruchomione.size(), 1);
        QCOMPARE(p.uruchomione[0].value(0), p.dom.sciezka(QStringLiteral("aktualizuj")));
        QVERIFY(!p.f->baza().ankietaOtwarta());
    }

    // The server cannot be reached: notice 20, then the program starts normally.
    void brakSerweraIStartDalej() {
        QTcpServer zamkniety;
        // Port 0 lets the system pick a free port. It is read before close(), because a closed
        // server reports port 0; afterwards nobody listens there and the connection fails.
        QVERIFY(zamkniety.listen(QHostAddress::LocalHost, 0));
        qputenv("VELMIRA_SERWER_AKTUALIZACJI",
                QStringLiteral("http://127.0.0.1:%1").arg(zamkniety.serverPort()).toUtf8());
        zamkniety.close();
        Program p;
        QVERIFY(p.f->uruchom({QStringLiteral("velmira")}));
        // There is no Serwer in this test whose destructor would remove the variable.
        qunsetenv("VELMIRA_SERWER_AKTUALIZACJI");
        // The order counts: the failed check is reported first, then the usual start-up message
        // follows and the survey is opened all the same.
        QCOMPARE(p.teksty(), QStringList({QStringLiteral("Nie można sprawdzić czy istnieją aktualizacje programu.\n"
                                                         "Błąd połączenia z serwerem Tarnel."),
                                          KOM_BRAK_PLIKU}));
        QVERIFY(p.f->baza().ankietaOtwarta());
    }

    // What the updater left about a failed update is shown first, and only once.
    void notatkaAktualizatora() {
        Serwer s;
        // A heading with no objects is a valid file, so the update step has nothing to offer and
        // the note is tested alone.
        QVERIFY(s.publikuj("wersje\n"));
        Program p;
        QDir().mkpath(p.dom.sciezka(QStringLiteral("tmp")));
        QVERIFY(
            zapiszPlik(p.dom.sciezka(QStringLiteral("tmp/aktualizacja_blad.txt")),
                       QStringLiteral("Aktualizacja programu nie powiodła się (Skompresowany zbiór jest uszkodzony).\n"
                                      "Uruchomiono poprzednią wersję programu.")
                           .toUtf8()));
        QVERIFY(p.f->uruchom({QStringLiteral("velmira")}));
        // value(0) checks the first message and yields an empty text if none was shown. With the
        // whole tmp folder gone afterwards, the next start has no note left to repeat.
        QCOMPARE(p.teksty().value(0), QStringLiteral("Aktualizacja programu nie powiodła się (Skompresowany zbiór jest "
                                                     "uszkodzony).\nUruchomiono poprzednią wersję programu."));
        QVERIFY(!QFileInfo::exists(p.dom.sciezka(QStringLiteral("tmp"))));
    }

    // The menu is checked without calling uruchom(), so its items must be in place as soon as the
    // window and the update object are built.
    void pozycjaMenu() {
        Program p;
        QMenu* pomoc = p.f->menuBar()->findChild<QMenu*>(QStringLiteral("mPomoc"));
        QVERIFY(pomoc);
        const QList<QAction*> a = pomoc->actions();
        // A wrong count ends the test here, before the indexing below could go past the end of the
        // list.
        QCOMPARE(a.size(), 4);
        QCOMPARE(a[0]->text(), QStringLiteral("&Pomoc do programu"));
        QCOMPARE(a[1]->text(), QStringLiteral("&O programie"));
        QVERIFY(a[2]->isSeparator());
        QCOMPARE(a[3]->text(), QStringLiteral("&Aktualizacja programu bez dostępu do internetu"));
        QCOMPARE(a[3]->objectName(), QStringLiteral("AktualizacjaBezInternetu"));
    }
};

// The full application is needed because these tests create and show the real main window.
QTEST_MAIN(TestOknaAktualizacji)
#include "test_okna_aktualizacji.moc"
