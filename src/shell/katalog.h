#pragma once
#include <QString>
#include <QStringList>

namespace velmira {

// The program folder (`katalog_programu`), always ending with a separator.
// Taken from "--home DIR" in args, else the environment variable VELMIRA_HOME,
// else the folder of the executable.
QString katalogProgramu(const QStringList& args);

// Removes "--home DIR" from args (for programs that parse the rest themselves).
QStringList bezOpcjiHome(const QStringList& args);

// Ensures a trailing separator.
QString zSeparatorem(const QString& katalog);

}  // namespace velmira
