#pragma once
// Building the shipped database files from the schema text and the journal list data.

#include <QSqlDatabase>
#include <QString>

namespace velmira {

// Runs the statements of a schema file (separated by ';', '--' comments allowed)
// against an empty database file created at sciezka (an existing file is replaced).
bool utworzBazeZeSchematu(const QString& sciezka, const QString& schemat, QString* blad);

// Executes every statement of a schema text on an open connection.
bool wykonajSkrypt(QSqlDatabase& db, const QString& skrypt, QString* blad);

// Replaces the rows of lista_ministerstwa with the rows of a tab-separated text file
// whose first line names the columns czasopismo, punkty, rodzaj, skrot (in any order;
// issn is kept when present, other columns are ignored). The encoding is recognised as by
// dekodujTekst (byte-order mark, strict UTF-8, else Windows-1250); a file not valid in it
// is refused. Points are a number that is not negative, with "." or "," before the
// fraction, stored in the comma form ("12,5") and no longer than the column; the kind is
// 0, 1 or 2; a file without a single journal is refused. The whole replacement is one
// transaction: on any fault the old list stays and *blad begins "Wiersz N: " with the
// offending line (counted from 1, the header being line 1).
bool wczytajListeCzasopism(QSqlDatabase& db, const QString& plikTsv, QString* blad, int* liczbaPozycji = nullptr);

}  // namespace velmira
