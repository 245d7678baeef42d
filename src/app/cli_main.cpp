// velmira-cli: the command-line tool. Every subcommand works on the program folder
// given by --home DIR, else VELMIRA_HOME, else the folder of the program.
#include <QCoreApplication>
#include <QTextStream>

#include "app/cli_komendy.h"
#include "archive/zapis_plikow.h"
#include "shell/katalog.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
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
