// The journal of unsaved work on the typing path. The real main window over a program folder,
// section 1 "Dane podstawowe" in edit mode, key presses (each with its text, Polish letters
// included) into field e001 and the repaint they ask for:
//   - with the journal's watcher (NiezapisaneZmiany) listening, and without it (its application
//     event filter taken out): the same window, the same field, rounds interleaved, the field
//     emptied before each round; CPU time (user+system) of the process per key;
//   - the journal timer's work (NiezapisaneZmiany::zapiszTeraz(): collecting what is on the
//     screen and handing it to the writing thread), which runs on the GUI thread about once a
//     second while typing goes on: per call, CPU time of the GUI thread, for the section in edit
//     mode and for the list window holding WIERSZE unsaved rows; the writing thread's work is
//     waited for outside the measurement and reported apart (CPU time of the process per write).
// Run: QT_QPA_PLATFORM=offscreen bench_niezapisane [KLAWISZE [WIERSZE]]
// Prints, for bench/run.sh:
//   WYNIK klawisz <KLAWISZE> <µs per key, journal on> <µs per key, journal off>
//   WYNIK dziennik_sekcja 1 <µs per call>
//   WYNIK dziennik_wykaz <WIERSZE> <µs per call>
//   WYNIK dziennik_wykaz_zapis <WIERSZE> <ms per write on the writing thread>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

#include "lists/niezapisane_zmiany.h"
#include "lists/okna_wykazow.h"
#include "lists/tf_popupy.h"
#include "lists/tf_wykazy.h"
#include "lists/tstringgridpr2.h"
#include "shell/komunikaty.h"
#include "shell/strony_sekcji.h"
#include "shell/tf_main.h"
#include "store/zapis_wykazu.h"
#include "czas_procesora.h"

using namespace velmira;
using velmira::bench::cpuMs;

namespace {

// CPU time of the calling thread so far, in ms.
double cpuWatkuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

bool kopiujBazy(const QString& katalog)
{
    const QString wzor = QStringLiteral(VELMIRA_PRISTINE_DANE "/");
    if (!QDir().mkpath(katalog + QStringLiteral("dane"))) return false;
    for (const char* n : {"velmira.mdb", "lista_czasopism.mdb"}) {
        const QString cel = katalog + QStringLiteral("dane/") + QLatin1String(n);
        if (!QFile::copy(wzor + QLatin1String(n), cel)) return false;
        QFile(cel).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return true;
}

// Runs `krok` inside the modal window's own event loop once it is shown.
class PoPokazaniu : public QObject {
public:
    PoPokazaniu(QWidget* okno, std::function<void()> krok) : m_krok(std::move(krok)) { okno->installEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show) {
            o->removeEventFilter(this);
            QMetaObject::invokeMethod(this, m_krok, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> m_krok;
};

const QString TEKST = QStringLiteral("Instytut Żółwi Ślężańskich im. Łucji Gęś-Źdźbło, zakład pracy ");

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int klawisze = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    const int wiersze = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 10000;
    QTemporaryDir dom;
    const QString katalog = dom.path() + QLatin1Char('/');
    if (!dom.isValid() || !kopiujBazy(katalog)) {
        std::printf("Brak baz w %s\n", VELMIRA_PRISTINE_DANE);
        return 1;
    }

    // The windows as main() builds them; the start-up notices are answered, not waited for.
    OdpowiedziZeSkryptu odp;
    Tf_main f(katalog);
    auto* okna = new OknaWykazow(&f);
    auto* nz = new NiezapisaneZmiany(&f, okna->f_wykazy(), okna->f_popupy());
    f.ustawOdpowiadajacego(&odp);
    f.resize(1280, 800);
    f.show();
    if (!f.uruchom({QStringLiteral("velmira")})) return 1;
    QApplication::processEvents();
    StronySekcji* s = f.stronySekcji();
    StronySekcji::Strona* p = s ? s->strona(101) : nullptr;
    auto* zakladki = s ? s->kontrolka<QTabWidget>(QStringLiteral("PageControl1")) : nullptr;
    if (!p || !zakladki || !p->edycja) {
        std::printf("Brak sekcji 1 (101)\n");
        return 1;
    }
    zakladki->setCurrentWidget(p->strona);
    p->edycja->click();
    QApplication::processEvents();
    auto* pole = s->kontrolka<QLineEdit>(QStringLiteral("e001"));
    if (!s->stronaWEdycji() || !pole || pole->isReadOnly()) {
        std::printf("Sekcja 1 nie jest w trybie edycji\n");
        return 1;
    }
    pole->setFocus();

    // One round: `n` keys typed into the emptied field, each handled with the repaint it asks
    // for (posted events only: the journal's timer does not fire inside a round).
    auto runda = [&](int n) {
        pole->clear();
        QApplication::processEvents();
        nz->poczekaj();
        const double c0 = cpuMs();
        for (int i = 0; i < n; ++i) {
            const QString znak(TEKST[i % TEKST.size()]);
            QKeyEvent wcisniecie(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, znak);
            QApplication::sendEvent(pole, &wcisniecie);
            QKeyEvent puszczenie(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, znak);
            QApplication::sendEvent(pole, &puszczenie);
            QCoreApplication::sendPostedEvents();
        }
        return cpuMs() - c0;
    };
    const int RUNDY = 10;
    const int naRunde = std::max(1, klawisze / RUNDY);
    double z = 0, bez = 0;
    runda(naRunde);  // warm-up, with the journal on
    for (int r = 0; r < RUNDY; ++r) {
        // Alternating which goes first, so that a drift of the machine falls on both.
        for (int k = 0; k < 2; ++k) {
            const bool zDziennikiem = (k == 0) == (r % 2 == 0);
            if (!zDziennikiem) qApp->removeEventFilter(nz);
            (zDziennikiem ? z : bez) += runda(naRunde);
            if (!zDziennikiem) qApp->installEventFilter(nz);
        }
    }
    const int wpisane = naRunde * RUNDY;
    const double usZ = z * 1000 / wpisane, usBez = bez * 1000 / wpisane;
    if (!s->stronaWEdycji() || pole->text() != TEKST.repeated(naRunde / TEKST.size() + 1).left(naRunde)) {
        std::printf("Pole e001 nie zawiera wpisanego tekstu\n");
        return 1;
    }

    // The keys started the journal's timer: within its delay the journal holds the typed text.
    const QString dziennik = katalog + QStringLiteral("dane/niezapisane.json");
    QElapsedTimer czekanie;
    czekanie.start();
    auto zawiera = [&] {
        QFile plik(dziennik);
        return plik.open(QIODevice::ReadOnly) && QString::fromUtf8(plik.readAll()).contains(pole->text());
    };
    while (!zawiera() && czekanie.elapsed() < 10000) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!zawiera()) {
        std::printf("Dziennik nie zawiera wpisanego tekstu po %d ms\n", int(czekanie.elapsed()));
        return 1;
    }

    // The timer's work for the section in edit mode.
    auto pracaTimera = [&](int razy, double* zapisMs) {
        double gui = 0, caly = 0;
        for (int i = 0; i < razy; ++i) {
            nz->poczekaj();
            const double c0 = cpuMs(), w0 = cpuWatkuMs();
            nz->zapiszTeraz();
            gui += cpuWatkuMs() - w0;
            nz->poczekaj();
            caly += cpuMs() - c0;
        }
        if (zapisMs) *zapisMs = (caly - gui) / razy;
        return gui / razy;
    };
    const double msSekcja = pracaTimera(50, nullptr);
    // "pomiń zmiany": nothing is left unsaved, the next timer run removes the journal.
    s->pominZmiany(101);
    QApplication::processEvents();
    nz->zapiszTeraz();
    nz->poczekaj();
    if (s->stronaWEdycji() || QFile::exists(dziennik)) {
        std::printf("Po \"pomiń zmiany\" sekcja jest w edycji albo dziennik został\n");
        return 1;
    }

    // The list window of publications (kind 3) holding `wiersze` rows added and not saved, as
    // after bringing such work back.
    const WynikWczytaniaWykazu pusty = WczytajWykaz(f.baza(), 3);
    if (!pusty.ok || pusty.wykaz.isEmpty()) {
        std::printf("Nie można wczytać wykazu 3: %s\n", qPrintable(pusty.blad));
        return 1;
    }
    NiezapisanyWykaz w;
    w.rodzaj = 3;
    w.tytul = QStringLiteral("8.1.a Publikacje");
    w.wiersze.append(pusty.wykaz[0]);
    QRandomGenerator los(2929);
    auto slowa = [&](int n) {
        static const char* SYLABY[] = {"ła", "ko", "Źre", "ść", "ba", "Ąm", "ży", "on", "ta", "We", "ęt", "mi"};
        QString t;
        for (int i = 0; i < n; ++i) {
            if (i && i % 3 == 0) t += QLatin1Char(' ');
            t += QString::fromUtf8(SYLABY[los.bounded(12)]);
        }
        return t;
    };
    for (int i = 0; i < wiersze; ++i)
        w.wiersze.append({slowa(9), slowa(15), slowa(6) + QStringLiteral(" A., ") + slowa(5) + QStringLiteral(" B."),
                          QStringLiteral("2008, %1, %2-%3").arg(1 + i % 12).arg(i % 300).arg(i % 300 + 9), QString(),
                          QString::number(los.bounded(30))});
    w.dodane = wiersze;
    w.zmieniony = true;
    Tf_wykazy* okno = okna->f_wykazy();
    okno->przywrocenie = w;
    double msWykaz = -1, msZapisWykazu = -1;
    bool wykazOk = false;
    PoPokazaniu przyPokazaniu(okno, [&] {
        wykazOk = okno->zmieniony() && okno->siatka()->RowCount() == wiersze + 1;
        if (wykazOk) msWykaz = pracaTimera(20, &msZapisWykazu);
        wykazOk = wykazOk && QFile::exists(dziennik);
        okno->pomin();
    });
    s->otworzWykazRodzaju(3);
    if (!wykazOk) {
        std::printf("Okno wykazu nie pokazało %d niezapisanych wierszy albo dziennik nie powstał\n", wiersze);
        return 1;
    }

    std::printf("klawisze=%d z dziennikiem %.1f us/klawisz, bez %.1f us/klawisz; praca timera: sekcja %.3f ms, "
                "wykaz %d wierszy %.3f ms (wątek GUI), zapis w tle %.3f ms\n",
                wpisane, usZ, usBez, msSekcja, wiersze, msWykaz, msZapisWykazu);
    std::printf("WYNIK klawisz %d %.2f %.2f\n", klawisze, usZ, usBez);
    std::printf("WYNIK dziennik_sekcja 1 %.2f\n", msSekcja * 1000);
    std::printf("WYNIK dziennik_wykaz %d %.2f\n", wiersze, msWykaz * 1000);
    std::printf("WYNIK dziennik_wykaz_zapis %d %.3f\n", wiersze, msZapisWykazu);
    std::fflush(stdout);
    return 0;
}
