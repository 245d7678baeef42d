#pragma once
// velmira-cli journals: maintenance of the journal list database.
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace velmira {

// "journals import FILE": replaces the journal list of dane/lista_czasopism.mdb by the rows
// of a tab-separated file (header czasopismo, punkty, rodzaj, skrot). On any fault the old
// list stays and the offending line is reported.
int komendaCzasopisma(const QString& katalog, const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace velmira
