#pragma once
// Subcommands of velmira-cli. Each subsystem adds its own entry to the table in
// cli_komendy.cpp; the functions themselves live with their subsystem.
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <vector>

namespace velmira::cli {

struct Komenda {
    const char* nazwa;
    const char* opis;  // usage lines, UTF-8
    int (*wykonaj)(const QString& katalog, const QStringList& args, QTextStream& out, QTextStream& err);
};

const std::vector<Komenda>& komendy();
void uzycie(QTextStream& out);

}  // namespace velmira::cli
