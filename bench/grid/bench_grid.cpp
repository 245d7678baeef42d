// Sort of 10,000 rows by a text column and fitting of the same grid.
// Run: QT_QPA_PLATFORM=offscreen ./build/bench/bench_grid [rows]
// Also prints, for bench/run.sh: WYNIK siatka_sort <rows> <ms>, WYNIK siatka_dopasuj <rows> <ms>
#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>

#include "lists/tstringgridpr2.h"

using namespace velmira;

int main(int argc, char** argv)
{
    // Has to come before QApplication, which reads the variable in its constructor; a value
    // already set is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    static const char* SYLABY[] = {"ła", "ko", "Źre", "ść", "ba", "Ąm", "ży", "on", "ta", "We", "ęt", "mi"};
    // A fixed seed, so that each run sorts and fits the same rows.
    QRandomGenerator los(20081);
    // Joins `dl` random syllables. They mix Polish letters and both letter cases, so the sort
    // meets more than plain ASCII text.
    auto slowo = [&](int dl) {
        QString s;
        for (int i = 0; i < dl; ++i) s += QString::fromUtf8(SYLABY[los.bounded(12)]);
        return s;
    };
    WierszeSiatki w;
    w.append({"Tytuł", "Autorzy", "Czasopismo", "Rok", "Punkty", "Opis"});
    // About one row in four gets a long description of 60 syllables, with each "a" turned into a
    // space to give it word breaks; the others get 3 syllables.
    for (int i = 0; i < n; ++i)
        w.append({slowo(6), slowo(4) + " " + slowo(5), slowo(8), QString::number(1990 + los.bounded(19)),
                  QString::number(los.bounded(30)), los.bounded(4) == 0 ? slowo(60).replace(u'a', u' ') : slowo(3)});

    TStringGridPR2 s;
    s.resize(1200, 700);
    s.setColCount(6);
    s.ustawWiersze(w);
    s.show();
    // The first painting is done before the clock starts.
    QApplication::processEvents();

    QElapsedTimer t;
    t.start();
    s.Sortcol(0);
    const qint64 sortNs = t.nsecsElapsed();
    const qint64 sort = sortNs / 1000000;
    t.restart();
    // Fits the grid in the order left by the sort above.
    DopasujSiatke(&s);
    const qint64 fitNs = t.nsecsElapsed();
    const qint64 fit = fitNs / 1000000;
    t.restart();
    s.sortujPoNaglowku(2);
    // Makes the repaint part of the third time, which is printed but gets no WYNIK line.
    QApplication::processEvents();
    const qint64 naglowek = t.elapsed();
    std::printf("rows=%d sortcol_ms=%lld dopasuj_ms=%lld sort_naglowek_plus_repaint_ms=%lld\n", n, sort, fit, naglowek);
    // Uses the nanoseconds, because the whole milliseconds above drop the fraction: 12,345,678 ns
    // is 12 there and 12.35 here.
    std::printf("WYNIK siatka_sort %d %.2f\nWYNIK siatka_dopasuj %d %.2f\n", n, sortNs / 1e6, n, fitNs / 1e6);
    return 0;
}
