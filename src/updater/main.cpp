// aktualizuj: replaces the main program while it is not running and starts it again.
// Arguments: the program file, the update package, the backup archive to write.
#include <QApplication>

#include "updater/tform1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList argumenty = app.arguments();
    argumenty.removeFirst();
    velmira::TForm1 Form1(argumenty);
    Form1.show();
    return app.exec();
}
