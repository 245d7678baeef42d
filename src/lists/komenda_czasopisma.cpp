/*
 * Imports a journal list from the command line. The arguments, the input file and the target
 * database are checked in turn before anything is opened, and `wczytajListeCzasopism` then does
 * the reading and writing over a named SQLite connection. The return value is the exit code: 2 for
 * wrong usage, 1 for a failed check or import, 0 for success.
 */
#include "lists/komenda_czasopisma.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>

#include "shell/odmiana.h"
#include "store/baza.h"
#include "store/tworzenie_bazy.h"

namespace velmira {

int komendaCzasopisma(const QString& katalog, const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.size() != 2 || args[0] != QLatin1String("import")) {
        err << "Użycie: velmira-cli journals import PLIK\n";
        return 2;
    }
    const QString plik = args[1];
    if (!QFileInfo(plik).isFile()) {
        err << "Nie można otworzyć pliku " << plik << ".\n";
        return 1;
    }
    // `katalog` is joined without a separator, so it must already end with one.
    const QString sciezka = katalog + QStringLiteral("dane/lista_czasopism.mdb");
    if (!QFileInfo(sciezka).isFile() || !Baza::czyBazaDanych(sciezka)) {
        err << "Brak bazy listy czasopism: " << sciezka << "\n";
        return 1;
    }
    const QString nazwa = QStringLiteral("import_listy_czasopism");
    int wynik = 0;
    {
        // The block ends the life of `db` before `removeDatabase`: Qt wants no handle left on a
        // connection that is being removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nazwa);
        db.setDatabaseName(sciezka);
        if (!db.open()) {
            err << "Nie można otworzyć bazy danych:\n" << sciezka << "\n" << db.lastError().text() << "\n";
            wynik = 1;
        } else {
            QString blad;
            int liczba = 0;
            if (wczytajListeCzasopism(db, plik, &blad, &liczba)) {
                out << "Wczytano " << liczbaZOdmiana(liczba, CZASOPISMO) << " do listy " << sciezka << ".\n";
            } else {
                err << blad << "\nLista czasopism nie została zmieniona.\n";
                wynik = 1;
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nazwa);
    return wynik;
}

}  // namespace velmira
