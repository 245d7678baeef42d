#pragma once
// Shared by loading and merging: the working folder dane.tmp with the unpacked data file,
// and the read-only connection to the database found in it.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

namespace velmira {

// The working folder `dane.tmp` of a program folder. rozpakuj() extracts a data file into
// it (a stale velmira.mdb from an interrupted run, with its log files, is removed first); the
// destructor deletes what was extracted and the database's log files, and removes the folder
// when it is empty.
class KatalogRoboczy {
public:
    explicit KatalogRoboczy(const QString& katalogProgramu);
    ~KatalogRoboczy();
    KatalogRoboczy(const KatalogRoboczy&) = delete;
    KatalogRoboczy& operator=(const KatalogRoboczy&) = delete;

    void rozpakuj(const QString& plikDanych);  // raises BladArchiwum
    QString sciezkaBazy() const;

private:
    QString m_katalog;
    QStringList m_pliki;
};

// A database file opened read-only under its own connection name, closed on destruction.
// otworz() is false when the file is not a database of this program's engine or holds
// triggers or views.
class BazaZrodlowa {
public:
    BazaZrodlowa();
    ~BazaZrodlowa();
    BazaZrodlowa(const BazaZrodlowa&) = delete;
    BazaZrodlowa& operator=(const BazaZrodlowa&) = delete;

    bool otworz(const QString& sciezka);
    void zamknij();
    QSqlDatabase db() const;

private:
    QString m_nazwa;
};

// A declared column type holding text (the narrow and wide text and memo types).
bool typTekstowy(const QString& typ);

struct KolumnaZrodla {
    QString nazwa;
    QString typ;
    bool autonumer = false;  // the table's own row number (INTEGER PRIMARY KEY)
};
QVector<KolumnaZrodla> kolumnyTabeli(const QSqlDatabase& db, const QString& tabela);

// Name of `tabela` as the database spells it, compared without regard to case; empty when absent.
QString nazwaTabeli(const QStringList& tabele, const QString& tabela);

QString cytuj(const QString& nazwa);

// Ends the transaction begun on `db`: commits when `ok`; otherwise, or when the commit fails,
// rolls back and gives the reason (`powod`, or the commit's error) in *blad. True when committed.
bool zakonczTransakcje(QSqlDatabase db, bool ok, const QString& powod, QString* blad);

}  // namespace velmira
