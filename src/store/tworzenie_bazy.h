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

// Replaces the rows of lista_ministerstwa with the rows of a tab-separated UTF-8 file
// whose first line names the columns czasopismo, punkty, rodzaj, skrot (in any order;
// issn is kept when present, other columns are ignored). Points and kind must be numbers.
// The whole replacement is one transaction: on any fault the old list stays and
// *blad names the offending line (counted from 1, the header being line 1).
bool wczytajListeCzasopism(QSqlDatabase& db, const QString& plikTsv, QString* blad, int* liczbaPozycji = nullptr);

}  // namespace velmira
