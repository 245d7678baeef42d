#pragma once
// velmira-cli subcommands of the archive subsystem.
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace velmira {

// zlb list ARCHIWUM | zlb add ARCHIWUM PLIK [--level none|fastest|default|maximum]
// | zlb replace ARCHIWUM INDEKS PLIK | zlb extract ARCHIWUM KATALOG [--check-crc]
int cliZlb(const QString& katalog, const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace velmira
