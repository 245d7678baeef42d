/*
 * Finds the program folder and strips the option that sets it from an argument list.
 */
#include "katalog.h"

#include <QCoreApplication>
#include <QDir>

namespace velmira {

QString zSeparatorem(const QString& katalog)
{
    QString k = QDir::fromNativeSeparators(katalog);
    if (!k.endsWith(QLatin1Char('/'))) k += QLatin1Char('/');
    return k;
}

QString katalogProgramu(const QStringList& args)
{
    // Starts at 1 to skip the program's own name; the i + 1 bound means a final "--home" with no
    // value is ignored.
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("--home")) return zSeparatorem(QDir(args[i + 1]).absolutePath());
    const QString env = qEnvironmentVariable("VELMIRA_HOME");
    if (!env.isEmpty()) return zSeparatorem(QDir(env).absolutePath());
    return zSeparatorem(QCoreApplication::applicationDirPath());
}

QStringList bezOpcjiHome(const QStringList& args)
{
    QStringList wynik;
    for (int i = 0; i < args.size(); ++i) {
        // A final "--home" without a value stays in the result.
        if (args[i] == QLatin1String("--home") && i + 1 < args.size()) {
            ++i;
            continue;
        }
        wynik << args[i];
    }
    return wynik;
}

}  // namespace velmira
