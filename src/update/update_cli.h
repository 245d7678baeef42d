#pragma once
// velmira-cli update: keys and signatures of releases, the check, the installation and the
// offline update on the program folder.

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace velmira {

int cliUpdate(const QString& katalog, const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace velmira
