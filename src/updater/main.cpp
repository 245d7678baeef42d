// aktualizuj: replaces the main program while it is not running and starts it again.
// Arguments: the program file, the update package, the backup archive to write.
// Without a screen (no display, or started by velmira-cli) it works without its window.
#include <QApplication>
#include <QCoreApplication>

#include "update/aktualizacja.h"
#include "updater/aktualizator.h"
#include "updater/tform1.h"

namespace {

// Read once and taken out of the environment, so that the program started again by the
// updater gets its usual screen.
bool bezOkna() {
    const bool zadane = qEnvironmentVariableIsSet(velmira::ZMIENNA_AKTUALIZATOR_BEZ_OKNA);
    qunsetenv(velmira::ZMIENNA_AKTUALIZATOR_BEZ_OKNA);
    if (zadane) return true;
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
           qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return false;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    if (bezOkna()) {
        QCoreApplication app(argc, argv);
        QStringList argumenty = app.arguments();
        argumenty.removeFirst();
        const velmira::WynikAktualizatora w = velmira::AktualizujProgram(argumenty);
        return w.blad.isEmpty() ? 0 : 1;
    }
    QApplication app(argc, argv);
    QStringList argumenty = app.arguments();
    argumenty.removeFirst();
    velmira::TForm1 Form1(argumenty);
    Form1.show();
    return app.exec();
}
