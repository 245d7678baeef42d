// Export of many data files to one JSON Lines table, as velmira-cli export --jsonl runs it.
//   bench_eksport KATALOG_PROGRAMU PLIKI
//       the survey of KATALOG_PROGRAMU saved as a data file and copied PLIKI times; then one
//       export of all copies. Prints the time of the export and the process's peak memory
//       (which stays flat in the number of files when they are read one at a time).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

#include "archive/pliki_danych.h"
#include "archive/zlb_cli.h"
#include "store/baza.h"

using namespace velmira;

namespace {

// Peak resident memory of this process in MB (VmHWM), -1 where the system does not tell.
double szczytPamieci() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 3) {
        std::printf("Użycie: bench_eksport KATALOG_PROGRAMU PLIKI\n");
        return 2;
    }
    const QString katalog = QDir(a[1]).absolutePath() + QLatin1Char('/');
    const int pliki = a[2].toInt();
    QTemporaryDir dir;
    const QString wzor = dir.filePath(QStringLiteral("wzor.dvx"));
    {
        Baza zrodlo;
        QString blad;
        if (!zrodlo.otworzAnkiete(sciezkaBazyAnkiety(katalog), &blad) ||
            !zapiszPlikDanych(zrodlo, katalog, wzor, &blad)) {
            std::printf("%s\n", qPrintable(blad));
            return 1;
        }
    }
    QStringList args{QStringLiteral("--jsonl"), dir.filePath(QStringLiteral("jednostki.jsonl"))};
    for (int i = 0; i < pliki; ++i) {
        const QString p = dir.filePath(QStringLiteral("j%1.dvx").arg(i, 3, 10, QLatin1Char('0')));
        if (!QFile::copy(wzor, p)) return 1;
        args << p;
    }
    QString wyjscie, bledy;
    QTextStream out(&wyjscie), err(&bledy);
    QElapsedTimer t;
    t.start();
    const int kod = cliEksport(katalog, args, out, err);
    const double ms = t.nsecsElapsed() / 1e6;
    if (kod != 0) {
        std::printf("eksport nie powiódł się: %s\n", qPrintable(bledy));
        return 1;
    }
    std::printf("WYNIK jsonl %d %.2f\n", pliki, ms);
    std::printf("WYNIK jsonl_pamiec %d %.1f\n", pliki, szczytPamieci());
    return 0;
}
