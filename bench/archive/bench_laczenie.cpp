// Merges two data files of 5,000 publications each: load the first into a fresh program
// folder, merge the second (all entries ticked), and report the times.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

#include "archive/laczenie.h"
#include "archive/pliki_danych.h"
#include "shell/komunikaty.h"
#include "shell/kontekst.h"
#include "store/baza.h"

using namespace velmira;

namespace {

// `katalog` must end in a slash, because the paths are built by plain appending. The folder must
// also be new: QFile::copy does not overwrite, so a database already there makes the result false.
bool nowyKatalog(const QString& katalog)
{
    QDir().mkpath(katalog + QStringLiteral("dane"));
    const QString zrodlo = QStringLiteral(VELMIRA_PRISTINE_DANE "/");
    for (const char* n : {"velmira.mdb", "lista_czasopism.mdb"}) {
        const QString cel = katalog + QStringLiteral("dane/") + QLatin1String(n);
        if (!QFile::copy(zrodlo + QLatin1String(n), cel)) return false;
        // QFile::copy carries over the permissions of the source, so a copy of a read-only
        // template would be read-only too, and rows are written into these copies.
        QFile::setPermissions(cel, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return true;
}

// n publications; every fifth one of the second unit repeats one of the first in other letter case.
void wypelnij(const QSqlDatabase& db, int n, bool druga)
{
    // transaction() is not const, hence the copy. Copies of a QSqlDatabase share one connection,
    // so the transaction also covers the query made from `db`, and the rows do not pay for a
    // commit each.
    QSqlDatabase d = db;
    d.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into dane_wykaz_publikacji (grupa, Czasopismo, Tytul, Autorzy, Rok_tom_str, "
                             "Liczba_punktow) values (?,?,?,?,?,?)"));
    for (int i = 0; i < n; ++i) {
        // With n = 5000, i = 10 of the second unit gives nr 10, a row of the first unit with its
        // title in capitals; i = 11 gives nr 5011, which the first unit lacks. The other columns
        // follow from nr or are constant, so a shared row differs in the title's letter case
        // alone.
        const bool wspolna = druga && i % 5 == 0;
        const int nr = wspolna ? i : (druga ? n + i : i);
        QString tytul = QStringLiteral("Badania nad żabami, część %1").arg(nr);
        if (wspolna) tytul = tytul.toUpper();
        // Values are bound by position, so their order must follow the column list above. nr =
        // 1234 gives grupa 2, journal 34, "2008, 4, 34-46" and 10 points.
        q.addBindValue(1 + nr % 3);
        q.addBindValue(QStringLiteral("Acta Zoologica %1").arg(nr % 50));
        q.addBindValue(tytul);
        q.addBindValue(QStringLiteral("Kowalski J., Nowak A., Wiśniewska Z."));
        q.addBindValue(QStringLiteral("2008, %1, %2-%3").arg(nr % 30).arg(nr % 400).arg(nr % 400 + 12));
        q.addBindValue(double(nr % 24));
        q.exec();
    }
    d.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a/")), b = dir.filePath(QStringLiteral("b/")),
                  c = dir.filePath(QStringLiteral("c/"));
    if (!nowyKatalog(a) || !nowyKatalog(b) || !nowyKatalog(c)) {
        std::printf("brak baz w %s\n", VELMIRA_PRISTINE_DANE);
        return 1;
    }
    const QString plikA = dir.filePath(QStringLiteral("a.dvx")), plikB = dir.filePath(QStringLiteral("b.dvx"));
    {
        Baza ba, bb;
        ba.otworzAnkiete(sciezkaBazyAnkiety(a));
        bb.otworzAnkiete(sciezkaBazyAnkiety(b));
        wypelnij(ba.ankieta(), n, false);
        wypelnij(bb.ankieta(), n, true);
        if (!zapiszPlikDanych(ba, a, plikA) || !zapiszPlikDanych(bb, b, plikB)) return 1;
    }
    Baza baza;
    baza.otworzAnkiete(sciezkaBazyAnkiety(c));
    KontekstAplikacji k;
    k.katalog_programu = c;
    OdpowiedziZeSkryptu odp;
    Komunikaty kom(k.komunikaty, &odp);
    QElapsedTimer t;
    // Opening the target database stays outside the measured time.
    t.start();
    if (LoadDataFile(baza, k, kom, plikA, false) != WynikWczytania::Wczytano) return 1;
    const double wczytanie = t.nsecsElapsed() / 1e9;
    t.restart();
    QString blad;
    if (PolaczDane(baza, c, kom, plikB, QVector<bool>(23, true), {}, &blad) != WynikLaczenia::Polaczono) {
        std::printf("łączenie nie powiodło się: %s\n", qPrintable(blad));
        return 1;
    }
    const double laczenie = t.nsecsElapsed() / 1e9;
    QSqlQuery q(baza.ankieta());
    q.exec(QStringLiteral("select count(*) from dane_wykaz_publikacji"));
    q.next();
    // For n = 5000 the second file repeats 1,000 rows, so 10,000 - 1,000 = 9,000 are expected. The
    // two counts are printed for comparison; the exit code does not depend on them.
    std::printf("publikacji: %d + %d, po połączeniu %d (oczekiwane %d)\n", n, n, q.value(0).toInt(), 2 * n - n / 5);
    std::printf("wczytanie pliku danych: %.3f s, łączenie: %.3f s\n", wczytanie, laczenie);
    return 0;
}
