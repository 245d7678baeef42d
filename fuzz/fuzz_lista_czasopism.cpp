// The import of the ministry's journal list (velmira-cli journals import): a text file of
// any bytes read into the list database. A refused file leaves the list exactly as it was;
// an accepted one gives the rows the import promises, and the program's in-memory journal
// list reads them.

#include <QSqlDatabase>
#include <QSqlQuery>

#include "lists/lista_czasopism.h"
#include "store/tworzenie_bazy.h"
#include "wspolne.h"

using namespace velmira;
using namespace velmira::fuzz;

namespace {

// Flattens the table into one string, fields split by tabs and rows by newlines, so that two
// states compare with a plain ==. Ordering by rowid makes a changed row order show up as a
// difference too.
QString stanListy(QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select czasopismo, punkty, rodzaj, skrot, issn from lista_ministerstwa order by rowid")))
        blad("odczyt listy");
    QString t;
    while (q.next())
        for (int i = 0; i < 5; ++i) t += q.value(i).toString() + QLatin1Char(i < 4 ? '\t' : '\n');
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar)
{
    static const QString plik = katalogRoboczy() + QStringLiteral("lista.tsv");
    // Built on the first call and kept for all later inputs, so the rows of an accepted file are
    // the starting list of the next input. The one-row list loaded here gives even the first
    // refused input something to leave intact.
    static QSqlDatabase db = [] {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fuzz_lista"));
        d.setDatabaseName(QStringLiteral(":memory:"));
        if (!d.open()) blad("baza w pamięci");
        QFile schemat(QStringLiteral(VELMIRA_SOURCE_DIR "/data/schema/lista_czasopism.sql"));
        if (!schemat.open(QIODevice::ReadOnly)) blad("brak schematu listy czasopism");
        QString b;
        if (!wykonajSkrypt(d, QString::fromUtf8(schemat.readAll()), &b)) blad("schemat", b);
        if (!zapiszPlik(plik, "czasopismo\tpunkty\trodzaj\tskrot\nActa Physica Polonica A\t15\t0\tActa Phys. Pol. A\n"))
            blad("plik listy");
        if (!wczytajListeCzasopism(d, plik, &b)) blad("lista startowa", b);
        return d;
    }();

    if (!zapiszPlik(plik, QByteArray(reinterpret_cast<const char*>(dane), static_cast<qsizetype>(rozmiar))))
        blad("nie można zapisać pliku listy");
    const QString przed = stanListy(db);
    QString komunikat;
    // Stays -1 if an accepted import never sets it, which the liczba > 0 check below then catches.
    int liczba = -1;
    const bool ok = wczytajListeCzasopism(db, plik, &komunikat, &liczba);
    const QString po = stanListy(db);
    if (!ok) {
        VELMIRA_SPRAWDZ(komunikat.startsWith(QLatin1String("Wiersz ")), komunikat);
        VELMIRA_SPRAWDZ(po == przed, komunikat);
        return 0;
    }
    QSqlQuery q(db);
    VELMIRA_SPRAWDZ(q.exec(QStringLiteral("select count(*) from lista_ministerstwa")) && q.next(), QString());
    // The count covers the whole table, so an import has to replace the old rows: 3 rows accepted
    // over a list of 1 must give 3, not 4.
    VELMIRA_SPRAWDZ(liczba > 0 && q.value(0).toInt() == liczba, QString::number(liczba));
    VELMIRA_SPRAWDZ(q.exec(QStringLiteral("select count(*) from lista_ministerstwa where rodzaj not in (0, 1, 2) "
                                          "or length(punkty) not between 1 and 10 or trim(czasopismo) = ''")) &&
                        q.next() && q.value(0).toInt() == 0,
                    po.left(500));
    // Drops the last count query, which was not read to its end, so that no open statement stays
    // on the shared connection.
    q = QSqlQuery();

    ListaCzasopism lista;
    QString b;
    VELMIRA_SPRAWDZ(lista.wczytaj(db, &b), b);
    VELMIRA_SPRAWDZ(lista.liczbaWszystkich() == liczba, QString::number(lista.liczbaWszystkich()));
    // Row 0 exists because liczba > 0 and the sizes matched; the copy stays unaffected by the
    // filter changes below.
    const Czasopismo pierwsze = lista.pozycja(0);
    VELMIRA_SPRAWDZ(lista.identyfikuj(pierwsze.czasopismo).has_value(), pierwsze.czasopismo);
    // The results are not checked here: the filters and the search only have to run through, the
    // search with filter 3 still set.
    for (int f = 0; f <= 3; ++f) lista.ustawFiltr(f);
    (void)lista.szukajFragmentu(pierwsze.czasopismo.left(3));
    return 0;
}
