// Start-up of the main window over a program folder, from process start to the first
// section shown, and the peak memory of the process at that point. Prints
//   WYNIK start <size> <ms>
//   WYNIK pamiec <size> <MB>
//   WYNIK start_cpu <size> <user+system CPU ms of the process up to that point>
// Process start: the environment variable VELMIRA_BENCH_T0 (nanoseconds since the epoch,
// `date +%s%N` just before the program is started); without it the time is from main().
// Run: QT_QPA_PLATFORM=offscreen bench_start KATALOG_PROGRAMU SKALA [PLIK.dvx]
// With PLIK.dvx that data file is the last one and is loaded at start, as after "Zapisz dane".
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <cstdio>
#include <sys/resource.h>

#include "shell/komunikaty.h"
#include "shell/tf_main.h"

using namespace velmira;

namespace {

// Peak resident memory of this process in MB (VmHWM), 0 when unknown.
double szczytPamieci()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QElapsedTimer odMain;
    odMain.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3) {
        std::printf("Użycie: bench_start KATALOG_PROGRAMU SKALA\n");
        return 2;
    }
    const QString katalog = QDir(a[1]).absolutePath() + QLatin1Char('/');
    OdpowiedziZeSkryptu odp;  // the start-up notices are answered, not waited for
    Tf_main f(katalog);
    f.ustawOdpowiadajacego(&odp);
    if (QScreen* ekran = QGuiApplication::primaryScreen()) f.setGeometry(ekran->availableGeometry());
    f.show();
    QStringList argumenty{QStringLiteral("velmira")};
    if (a.size() > 3) argumenty << QFileInfo(a[3]).absoluteFilePath();
    if (!f.uruchom(argumenty)) return 1;
    QApplication::processEvents();
    double ms = odMain.nsecsElapsed() / 1e6;
    const QByteArray t0 = qgetenv("VELMIRA_BENCH_T0");
    if (!t0.isEmpty()) ms = (QDateTime::currentMSecsSinceEpoch() * 1e6 - t0.toDouble()) / 1e6;
    std::printf("WYNIK start %s %.2f\n", qPrintable(a[2]), ms);
    std::printf("WYNIK pamiec %s %.1f\n", qPrintable(a[2]), szczytPamieci());
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("WYNIK start_cpu %s %.2f\n", qPrintable(a[2]),
                (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3);
    return 0;
}
