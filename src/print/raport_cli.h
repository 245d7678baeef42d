#pragma once
// velmira-cli report: the survey report written to a PDF file.
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace velmira {

// report [PLIK.dvx] --pdf WYJSCIE.pdf [--entries N,N,...]: the report of the ticked entries
// (numbers 0..37 of the selection list, ticked as in the selection window: a group entry
// ticks its sub-entries; all entries by default, as "Całą ankietę") with header and footer,
// written to WYJSCIE.pdf. With PLIK.dvx the report is of that data file, and the program
// folder's survey database is left untouched. Prints "strony: N". 0 on success, 1 when the
// data cannot be read or the PDF cannot be written, 2 on wrong arguments.
// Needs a QGuiApplication (fonts).
int cliRaport(const QString& katalog, const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace velmira
