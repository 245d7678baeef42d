// Adds a generated 50 MB file to a new ZLB archive and extracts it again, and compares
// the time with gzip -6 / gunzip on the same file.
// Run: bench_zlb [MB]   (default 50); the last lines, for bench/run.sh:
//   WYNIK zlb_dodanie <MB> <ms> <gzip -6 ms>
//   WYNIK zlb_rozpakowanie <MB> <ms> <gunzip ms>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

#include "archive/tzlbarchive.h"

using namespace velmira;

namespace {
// Text-like data: rows of survey-ish words and numbers, compressible roughly like a database.
void generuj(const QString& sciezka, qint64 rozmiar)
{
    static const char* slowa[] = {"publikacja", "monografia", "czasopismo", "Kowalski", "Nowak", "2008",
                                  "Warszawa", "Kraków", "projekt", "umowa", "patent", "wdrożenie", "laboratorium"};
    // The fixed seed gives the same data on each run, so times of different runs stay comparable.
    QRandomGenerator g(2026);
    QFile f(sciezka);
    if (!f.open(QIODevice::WriteOnly)) return;
    QByteArray blok;
    // Counts the bytes already written plus those waiting in `blok`, since rows reach the file in
    // blocks of just over 1 MiB.
    while (f.size() + blok.size() < rozmiar) {
        for (int i = 0; i < 12; ++i) {
            // The bound must equal the number of entries in `slowa`.
            blok += slowa[g.bounded(13)];
            blok += ' ';
            blok += QByteArray::number(g.bounded(100000));
            blok += ';';
        }
        blok += '\n';
        if (blok.size() > (1 << 20)) {
            f.write(blok);
            blok.clear();
        }
    }
    // The last block usually overshoots by part of a row, so it is cut to the bytes still lacking.
    f.write(blok.left(rozmiar - f.size()));
}

// Returns wall-clock seconds, the start of the process included. The command must write its result
// to standard output, which goes straight into the file `wyjscie` without passing through this
// process.
double uruchom(const QString& polecenie, const QStringList& args, const QString& wyjscie)
{
    QProcess p;
    p.setStandardOutputFile(wyjscie);
    QElapsedTimer t;
    t.start();
    p.start(polecenie, args);
    // -1 waits without a limit; the default of 30 seconds could cut off the measurement of a large
    // file.
    p.waitForFinished(-1);
    return t.nsecsElapsed() / 1e9;
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("dane.bin"));
    const qint64 mb = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 50;
    generuj(plik, mb * 1024 * 1024);
    std::printf("plik: %lld bajtów\n", static_cast<long long>(QFileInfo(plik).size()));

    const QString a = dir.filePath(QStringLiteral("dane.dvx"));
    // Leaves an empty file for OpenArchive; the temporary QFile closes it at the end of the
    // statement.
    QFile(a).open(QIODevice::WriteOnly);
    QElapsedTimer t;
    // The time of adding includes opening the archive, as gzip's time includes its start.
    t.start();
    TZLBArchive arch;
    arch.OpenArchive(a);
    if (!arch.AddFile(plik)) {
        std::printf("AddFile nie powiodło się: %s\n", qPrintable(arch.ostatniBlad()));
        return 1;
    }
    const double dodanie = t.nsecsElapsed() / 1e9;
    t.restart();
    // Set before ExtractAll, so that the timed extraction runs with the flag on.
    arch.CheckCRC = true;
    arch.ExtractAll(dir.filePath(QStringLiteral("wyjscie")));
    const double rozpakowanie = t.nsecsElapsed() / 1e9;
    // Closed before its size is read below, and after both times have been taken.
    arch.CloseArchive();
    std::printf("ZLB:  dodanie %.2f s, rozpakowanie %.2f s, archiwum %lld bajtów\n", dodanie, rozpakowanie,
                static_cast<long long>(QFileInfo(a).size()));

    const QString gzip = QStandardPaths::findExecutable(QStringLiteral("gzip"));
    // Without gzip there is nothing to compare with: the run still ends with 0, but prints no
    // WYNIK lines.
    if (gzip.isEmpty()) {
        std::printf("brak gzip\n");
        return 0;
    }
    const QString gz = dir.filePath(QStringLiteral("dane.bin.gz"));
    // -c keeps the input file in place and sends the result to standard output. The second run
    // reads the file made by the first, so the order matters.
    const double kompresja = uruchom(gzip, {"-6", "-c", plik}, gz);
    const double dekompresja = uruchom(gzip, {"-d", "-c", gz}, dir.filePath(QStringLiteral("gunzip.bin")));
    std::printf("gzip: kompresja %.2f s, dekompresja %.2f s, plik %lld bajtów\n", kompresja, dekompresja,
                static_cast<long long>(QFileInfo(gz).size()));
    // The joint ratio divides the sums and is no average of the other two: 3 s and 1 s against 2 s
    // and 0.5 s give 1.50, 2.00 and 4 / 2.5 = 1.60.
    std::printf("stosunek czasu ZLB / gzip: dodanie %.2f, rozpakowanie %.2f, razem %.2f\n", dodanie / kompresja,
                rozpakowanie / dekompresja, (dodanie + rozpakowanie) / (kompresja + dekompresja));
    std::printf("WYNIK zlb_dodanie %lld %.2f %.2f\n", mb, dodanie * 1e3, kompresja * 1e3);
    std::printf("WYNIK zlb_rozpakowanie %lld %.2f %.2f\n", mb, rozpakowanie * 1e3, dekompresja * 1e3);
    return 0;
}
