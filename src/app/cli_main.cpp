// velmira-cli: the command-line tool. Every subcommand works on the program folder
// given by --home DIR, else VELMIRA_HOME, else the folder of the program.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstring>
#include <memory>

#include "app/cli_komendy.h"
#include "archive/zapis_plikow.h"
#include "shell/katalog.h"

namespace {

QtMessageHandler poprzedniaObsluga = nullptr;

// Qt's notice that XDG_RUNTIME_DIR is not set (it falls back to a folder of its own) says
// nothing to a user of the command line; every other message passes.
void obslugaKomunikatow(QtMsgType typ, const QMessageLogContext& kontekst, const QString& tekst)
{
    if (tekst.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
    if (poprzedniaObsluga) poprzedniaObsluga(typ, kontekst, tekst);
}

}  // namespace

int main(int argc, char** argv)
{
    poprzedniaObsluga = qInstallMessageHandler(obslugaKomunikatow);
    // The report needs fonts, hence a GUI application; it never needs a screen: it runs
    // offscreen unless a platform is asked for by name (a display that is set but cannot be
    // reached would otherwise end the program).
    bool raport = false;
    for (int i = 1; i < argc; ++i) raport = raport || std::strcmp(argv[i], "report") == 0;
    std::unique_ptr<QCoreApplication> aplikacja;
    if (raport) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        aplikacja = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        aplikacja = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication& app = *aplikacja;
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString katalog = velmira::katalogProgramu(app.arguments());
    QStringList args = velmira::bezOpcjiHome(app.arguments());
    args.removeFirst();
    if (args.isEmpty() || args[0] == QLatin1String("--help") || args[0] == QLatin1String("help")) {
        velmira::cli::uzycie(out);
        return args.isEmpty() ? 2 : 0;
    }
    velmira::usunPozostalosciProgramu(katalog);  // what a crashed run left behind
    const QString komenda = args.takeFirst();
    for (const velmira::cli::Komenda& k : velmira::cli::komendy()) {
        if (komenda == QLatin1String(k.nazwa)) return k.wykonaj(katalog, args, out, err);
    }
    err << "Nieznane polecenie: " << komenda << "\n";
    velmira::cli::uzycie(err);
    return 2;
}
