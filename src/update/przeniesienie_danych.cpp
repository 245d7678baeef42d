/*
 * Replaces the survey database with a new one while carrying the unit's data over. The data travel
 * through a backup: it is made first, then loaded into a working copy of the new database, and the
 * copy takes the old file's place only after its integrity and row counts have been checked. Until
 * that last step the old file stays where it is. A guard object clears away the working copy on
 * return and reopens the database where due.
 */
#include "przeniesienie_danych.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "archive/tzlbarchive.h"
#include "archive/zapis_plikow.h"
#include "shell/komunikaty.h"
#include "shell/kontekst.h"
#include "store/baza.h"

namespace velmira {

namespace {

// Rows of every table of a database file (and its integrity), read through a connection of its own.
struct Przeglad {
    bool otwarta = false;
    QString integralnosc;
    QMap<QString, qint64> wiersze;  // table name (lower case) -> rows
};

Przeglad przejrzyj(const QString& plik, bool sprawdzIntegralnosc) {
    Przeglad p;
    // Connection names are global in Qt, and reusing one would replace the connection that holds
    // it.
    const QString nazwa = QStringLiteral("przeglad-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nazwa);
        db.setDatabaseName(plik);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        p.otwarta = db.open();
        if (p.otwarta) {
            QSqlQuery q(db);
            if (sprawdzIntegralnosc && q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next())
                p.integralnosc = q.value(0).toString();
            for (const QString& t : Baza::tabeleUzytkownika(db)) {
                QSqlQuery l(db);
                // Quotes inside a table name are doubled, as SQL requires: a"b becomes "a""b". A
                // failed count is stored as -1, which no real count equals.
                if (l.exec(QStringLiteral("select count(*) from \"%1\"").arg(QString(t).replace(u'"', QStringLiteral("\"\"")))) &&
                    l.next())
                    p.wiersze[t.toLower()] = l.value(0).toLongLong();
                else
                    p.wiersze[t.toLower()] = -1;
            }
        }
        db.close();
    }
    // Called outside the block because the QSqlDatabase and its queries must be gone before the
    // connection is removed.
    QSqlDatabase::removeDatabase(nazwa);
    return p;
}

}  // namespace

WynikPrzeniesienia zastapBazeAnkiety(Baza& baza, KontekstAplikacji& k, Komunikaty& kom, const QString& nowaBaza,
                                     const QDateTime& chwila, const Postep& postep) {
    WynikPrzeniesienia w;
    const QString cel = k.sciezka_bazy;
    const QString robocza = cel + QLatin1String(KONCOWKA_NOWEJ_BAZY);
    const bool byla = baza.ankietaOtwarta();
    struct Koniec {
        Baza& baza;
        QString cel, robocza;
        bool otworz;
        // After a failure this reopens the survey only if it was open at the start; after success
        // it does so in either case.
        ~Koniec() {
            usunBazeZDziennikami(robocza);
            if (otworz && !baza.ankietaOtwarta()) baza.otworzAnkiete(cel);
        }
    } koniec{baza, cel, robocza, byla};

    // 1. The restore point: without it nothing is touched.
    QString powod;
    try {
        if (!MakeBackup(baza, k.katalog_programu, chwila, &powod)) {
            w.blad = QStringLiteral("Nie można wykonać kopii zapasowej danych jednostki: %1").arg(powod);
            return w;
        }
    } catch (const BladArchiwum& b) {
        w.blad = QStringLiteral("Nie można wykonać kopii zapasowej danych jednostki: %1").arg(b.komunikat());
        return w;
    }
    // Set as soon as the backup exists, so later failures also tell the caller where it lies. The
    // name comes from the same chwila that MakeBackup received.
    w.kopia = k.katalogArchiwum() + QLatin1Char('/') + nazwaKopiiZapasowej(chwila);

    // 2. The new database beside the old one, the unit's data loaded into it.
    usunBazeZDziennikami(robocza);
    if (!QFile::copy(nowaBaza, robocza)) {
        w.blad = QStringLiteral("Nie można zapisać nowej bazy ankiety %1 (brak miejsca na dysku?).")
                     .arg(QDir::toNativeSeparators(robocza));
        return w;
    }
    // The copy inherits the source's permissions, and a read-only one could not take the data.
    QFile::setPermissions(robocza, QFile::permissions(robocza) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    const Przeglad przed = przejrzyj(cel, false);
    {
        Baza nowa;
        QString blad;
        if (!nowa.otworzAnkiete(robocza, &blad)) {
            w.blad = QStringLiteral("Nowa baza ankiety nie daje się otworzyć: %1").arg(blad);
            return w;
        }
        // A copy of the context pointing at the working file, so k keeps the path of the real
        // database during loading.
        KontekstAplikacji kn = k;
        kn.sciezka_bazy = robocza;
        WynikWczytania r = WynikWczytania::Blad;
        try {
            r = LoadDataFile(nowa, kn, kom, w.kopia, false, postep, &blad);
        } catch (const BladArchiwum& b) {
            blad = b.komunikat();
        }
        nowa.zamknij();
        if (r != WynikWczytania::Wczytano) {
            w.blad = QStringLiteral("Nie można przenieść danych jednostki do nowej bazy ankiety%1")
                         .arg(blad.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + blad);
            return w;
        }
    }

    // 3. What was carried over is whole.
    const Przeglad po = przejrzyj(robocza, true);
    if (!po.otwarta || po.integralnosc != QLatin1String("ok")) {
        w.blad = QStringLiteral("Nowa baza ankiety jest uszkodzona po przeniesieniu danych (%1).").arg(po.integralnosc);
        return w;
    }
    for (auto it = przed.wiersze.cbegin(); it != przed.wiersze.cend(); ++it) {
        // Apart from wersja, tables present in both files are compared; one missing from the new
        // database is no error. A table with 120 rows before and 118 after stops the replacement.
        if (it.key() == QLatin1String("wersja") || !po.wiersze.contains(it.key())) continue;
        if (po.wiersze.value(it.key()) != it.value()) {
            w.blad = QStringLiteral("Nowa baza ankiety ma w tabeli %1 %2 wierszy zamiast %3; dane nie zostały przeniesione.")
                         .arg(it.key())
                         .arg(po.wiersze.value(it.key()))
                         .arg(it.value());
            return w;
        }
    }

    // 4. Flushed, then renamed over the old database in one step.
    baza.zamknijAnkiete();
    if (!zastapPlik(robocza, cel, &powod)) {
        w.blad = QStringLiteral("Nie można zastąpić bazy ankiety: %1").arg(powod);
        return w;
    }
    // The guard opens the new file only after w is complete, so ok tells that the file was
    // replaced, not that it is open.
    koniec.otworz = true;
    w.ok = true;
    return w;
}

}  // namespace velmira
