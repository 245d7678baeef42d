#pragma once
// The survey database of a program folder, opened for one command of velmira-cli.

#include <QString>

class QTextStream;

namespace velmira {

class Baza;
struct KontekstAplikacji;

// Fills the context for the program folder `katalog` (ending with '/'): the folder and its
// survey database dane/velmira.mdb, and opens that database, with the journal list of the
// folder too when `zListaCzasopism`. False when a file cannot be opened; the message is then
// written to `err`.
bool otworzBazeKatalogu(const QString& katalog, KontekstAplikacji& k, Baza& baza, bool zListaCzasopism,
                        QTextStream& err);

}  // namespace velmira
