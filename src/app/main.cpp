// velmira: the main program.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

#include "archive/zapis_plikow.h"
#include "lists/niezapisane_zmiany.h"
#include "lists/okna_wykazow.h"
#include "shell/blokada.h"
#include "shell/katalog.h"
#include "shell/tf_main.h"
#include "update/okna_aktualizacji.h"
#include "updater/aktualizator.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmira jednostki"));

    velmira::Blokada blokada;
    if (!blokada.zajmij()) return 0;  // another instance runs: end silently
    velmira::usunPozostalosciProgramu(velmira::katalogProgramu(app.arguments()));  // left by a crashed run

    QTranslator qtPl;
    if (qtPl.load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtPl);

    QStringList argumenty = velmira::bezOpcjiHome(app.arguments());
    // Restarted by the updater: that argument stands for no argument at all.
    if (argumenty.size() == 2 && argumenty[1] == QLatin1String(velmira::ARGUMENT_PO_AKTUALIZACJI))
        argumenty.removeLast();
    velmira::Tf_main f_main(velmira::katalogProgramu(app.arguments()));
    // Without a window manager "maximized" means nothing: start with the whole screen.
    if (QScreen* ekran = QGuiApplication::primaryScreen()) f_main.setGeometry(ekran->availableGeometry());
    auto* wykazy = new velmira::OknaWykazow(&f_main);  // owned by the main window
    new velmira::NiezapisaneZmiany(&f_main, wykazy->f_wykazy(), wykazy->f_popupy());
    new velmira::OknaAktualizacji(&f_main);  // owned by the main window
    f_main.show();
    if (!f_main.uruchom(argumenty)) return f_main.zakonczonoPoAktualizacji() ? 0 : 1;
    f_main.showMaximized();
    const int wynik = app.exec();
    blokada.zwolnij();
    return wynik;
}
