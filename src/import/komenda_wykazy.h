#pragma once
// velmira-cli lists: import of a delimited text file into a list, and the list XML export and
// import, on the same logic as the list window.

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace velmira {

int komendaWykazy(const QString& katalog, const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace velmira
