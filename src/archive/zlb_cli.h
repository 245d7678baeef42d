#pragma once
// velmira-cli subcommands of the archive subsystem.
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

namespace velmira {

// zlb list ARCHIWUM | zlb add ARCHIWUM PLIK [--level none|fastest|default|maximum]
// | zlb replace ARCHIWUM INDEKS PLIK | zlb extract ARCHIWUM KATALOG [--check-crc]
int cliZlb(const QString& katalog, const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace velmira

namespace velmira {

// merge TARGET.dvx SOURCE.dvx... [--sections LIST]: TARGET loaded into a temporary program
// folder built from the shipped dane/, every SOURCE merged into it (LIST: entry numbers
// 1..22 and "inne", comma-separated; all by default), TARGET replaced in one rename. A
// refused SOURCE is named with its message; TARGET is then left unchanged.
int cliMerge(const QString& katalog, const QStringList& args, QTextStream& out, QTextStream& err);

// export [PLIK.dvx] --json: the sections as JSON, of the program folder's survey database or,
// with PLIK.dvx, of that data file (loaded into a temporary copy of the program's databases).
// export [PLIK.dvx] --xlsx OUT.xlsx: the same survey as a workbook (arkusz_ankiety.h).
// export --jsonl OUT.jsonl PLIK.dvx...: one line per data file, the object of --json with
// "file", "unit_name" and "unit_regon"; a file that cannot be read is named on `err` and
// skipped (status 1), the others are written.
// 0 on success, 1 when a file or the database cannot be read, 2 on wrong arguments.
int cliEksport(const QString& katalog, const QStringList& args, QTextStream& out, QTextStream& err);

class Baza;
struct KontekstAplikacji;

// Runs `praca` on the survey database of the program folder `katalog` or, when `plik` is not
// empty, on that data file loaded into a temporary copy of the program's databases (the
// program folder's survey database is then only copied). 1 when the database or the file
// cannot be read (the reason on `err`), otherwise what `praca` returns.
int naDanychAnkiety(const QString& katalog, const QString& plik, QTextStream& err,
                    const std::function<int(Baza&, KontekstAplikacji&)>& praca);

}  // namespace velmira
