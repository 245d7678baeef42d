#pragma once
// The two database connections of the program: the survey database (read and write)
// and the journal list database (read only), both SQLite files.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

namespace velmira {

struct KolumnaInfo {
    QString nazwa;
    QString typ;    // declared type as written in the schema (e.g. "VARCHAR(120)", "INTEGER")
    int limit = 0;  // declared length of a VARCHAR/CHAR column, 0 when unbounded
};

// A whole table read in stored (insertion) order.
struct Tabela {
    QStringList kolumny;
    QVector<QVector<QVariant>> wiersze;
    int indeks(const QString& kolumna) const;  // case-insensitive, -1 when absent
};

struct LiczbyLicencji {
    int do500 = 0;       // oplata < 500000
    int od500do1mln = 0; // 500000 <= oplata <= 1000000
    int od1mln = 0;      // oplata > 1000000
};

class Baza {
public:
    Baza();
    ~Baza();
    Baza(const Baza&) = delete;
    Baza& operator=(const Baza&) = delete;

    // Opens the survey database at sciezkaAnkiety and the journal list database at
    // sciezkaListy (each only when not yet open). A file that is missing or is not a
    // database gives false and a Polish message naming the file in *blad.
    bool otworz(const QString& sciezkaAnkiety, const QString& sciezkaListy, QString* blad = nullptr);
    bool otworzAnkiete(const QString& sciezka, QString* blad = nullptr);
    bool otworzListe(const QString& sciezka, QString* blad = nullptr);
    void zamknij();
    void zamknijAnkiete();
    void zamknijListe();
    bool ankietaOtwarta() const;
    bool listaOtwarta() const;

    QSqlDatabase ankieta() const;
    QSqlDatabase lista() const;
    QString sciezkaAnkiety() const { return m_sciezkaAnkiety; }
    QString sciezkaListy() const { return m_sciezkaListy; }

    // Checks that a file is an SQLite database holding at least one table.
    static bool czyBazaDanych(const QString& sciezka);

    // --- operations on the survey database ---
    static QVector<KolumnaInfo> kolumny(const QSqlDatabase& db, const QString& tabela);
    static int limitKolumny(const QSqlDatabase& db, const QString& tabela, const QString& kolumna);
    static Tabela czytajTabele(const QSqlDatabase& db, const QString& tabela);
    static QStringList tabeleUzytkownika(const QSqlDatabase& db);
    // First column of the first row of `wersja`; nullopt when the statement fails.
    static std::optional<QString> wersja(const QSqlDatabase& db);

    Tabela publikacjeGrupy(int grupa) const;
    LiczbyLicencji liczbyLicencji() const;
    QStringList nazwyKonferencjiMiedzynarodowych() const;
    QString wersjaAnkiety() const;  // "0.0.0.0" when it cannot be read
    QString wersjaListy() const;    // "0.0.0.0" when it cannot be read

private:
    bool otworzPolaczenie(const QString& nazwa, const QString& sciezka, bool tylkoOdczyt, QString* blad);
    QString m_nazwaAnkiety;
    QString m_nazwaListy;
    QString m_sciezkaAnkiety;
    QString m_sciezkaListy;
};

}  // namespace velmira
