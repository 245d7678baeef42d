// Build tool: creates a database file from a schema and, for the journal list, a data file.
//   velmira-mkdb SCHEMA.sql OUT.mdb [JOURNALS.tsv]
#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QTextStream>

#include "store/tworzenie_bazy.h"

// Builds the database in a side file and gives it the final name at the very end, so a schema or
// list that fails leaves an existing output file as it was. Exit code 2 means wrong usage, 1 a
// failed step.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    QTextStream err(stderr);
    if (a.size() < 3) {
        err << "użycie: velmira-mkdb SCHEMAT.sql WYNIK.mdb [LISTA.tsv]\n";
        return 2;
    }
    QFile s(a[1]);
    if (!s.open(QIODevice::ReadOnly)) {
        err << "brak pliku " << a[1] << "\n";
        return 1;
    }
    const QString tymczasowy = a[2] + QStringLiteral(".tmp");
    QString blad;
    if (!velmira::utworzBazeZeSchematu(tymczasowy, QString::fromUtf8(s.readAll()), &blad)) {
        err << blad << "\n";
        return 1;
    }
    if (a.size() > 3) {
        // The inner braces destroy db before removeDatabase() below: Qt warns that a connection is
        // still in use while a handle to it exists.
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mkdb"));
            db.setDatabaseName(tymczasowy);
            ok = db.open() && velmira::wczytajListeCzasopism(db, a[3], &blad);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("mkdb"));
        if (!ok) {
            err << blad << "\n";
            QFile::remove(tymczasowy);
            return 1;
        }
    }
    // QFile::rename() does not overwrite, so the old output has to go first.
    QFile::remove(a[2]);
    if (!QFile::rename(tymczasowy, a[2])) {
        err << "nie można zapisać " << a[2] << "\n";
        return 1;
    }
    return 0;
}
