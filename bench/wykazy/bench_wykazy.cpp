// Save and load of a 10,000-item publication list, and identification of 10,000 journal
// names against the full journal list, on copies of the shipped databases.
// The anchor: the same rows inserted (one prepared statement, one transaction) and selected
// through the same Qt SQLite driver, into and from a plain table of the same columns.
// Run: bench_wykazy [N] (default 10000). For bench/run.sh:
//   WYNIK wykaz_zapis <N> <ms> <anchor ms>
//   WYNIK wykaz_odczyt <N> <ms> <anchor ms>
//   WYNIK wykaz_duplikaty[_cpu] <N> <ms>          the duplicate check of "zapisz zmiany", no duplicates
//   WYNIK wykaz_zapis_okna[_cpu] <N> <ms> <anchor ms>  that check and the save, as the list window
//                                                  does it; anchor: the plain insert
// (_cpu: user+system CPU time of this process over the same work.)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

#include "lists/lista_czasopism.h"
#include "lists/operacje_wykazu.h"
#include "store/baza.h"
#include "store/zapis_wykazu.h"
#include "czas_procesora.h"

using namespace velmira;
using velmira::bench::cpuMs;

namespace {
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString dane = QStringLiteral(VELMIRA_PRISTINE_DANE "/");
    const QString ankieta = dir.filePath(QStringLiteral("velmira.mdb"));
    const QString lista = dir.filePath(QStringLiteral("lista_czasopism.mdb"));
    if (!QFile::copy(dane + QStringLiteral("velmira.mdb"), ankieta) ||
        !QFile::copy(dane + QStringLiteral("lista_czasopism.mdb"), lista)) {
        out << "Brak baz w " << dane << "\n";
        return 1;
    }
    QFile(ankieta).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Baza baza;
    QString blad;
    if (!baza.otworz(ankieta, lista, &blad)) {
        out << blad << "\n";
        return 1;
    }

    const int N = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    Wykaz w = pustyWykaz(3);
    w.removeLast();
    for (int i = 0; i < N; ++i)
        w << QStringList{QStringLiteral("Czasopismo %1").arg(i % 700), QStringLiteral("Tytuł publikacji numer %1").arg(i),
                         QStringLiteral("Kowalski J., Nowak A., Wiśniewska Z."), QStringLiteral("2008, %1, 1-12").arg(i),
                         QStringLiteral("Czasopismo z listy %1").arg(i % 700), QStringLiteral("%1").arg(i % 40)};

    QElapsedTimer t;
    t.start();
    const auto z = ZapiszWykaz(baza, 3, w);
    const qint64 msZapisNs = t.nsecsElapsed();
    const qint64 msZapis = msZapisNs / 1000000;
    t.restart();
    const auto o = WczytajWykaz(baza, 3);
    const qint64 msOdczytNs = t.nsecsElapsed();
    const qint64 msOdczyt = msOdczytNs / 1000000;
    t.restart();
    const auto z2 = ZapiszWykaz(baza, 3, o.wykaz);  // replacing 10,000 stored items
    const qint64 msZastap = t.elapsed();
    if (!z.ok || !o.ok || !z2.ok || z.liczba != N || o.liczba != N) {
        out << "Błąd: " << z.blad << o.blad << z2.blad << "\n";
        return 1;
    }
    // "zapisz zmiany" of the list window: the duplicate check over all rows (none identical,
    // so every row is looked at), then the save.
    double cpu = cpuMs();
    t.restart();
    const bool duplikaty = pierwszeDuplikaty(w).has_value();
    const double msDuplikaty = t.nsecsElapsed() / 1e6, cpuDuplikaty = cpuMs() - cpu;
    const auto z3 = ZapiszWykaz(baza, 3, w);
    const double msZapisOkna = t.nsecsElapsed() / 1e6, cpuZapisOkna = cpuMs() - cpu;
    if (duplikaty || !z3.ok) {
        out << "Błąd kontroli duplikatów lub zapisu: " << z3.blad << "\n";
        return 1;
    }
    // Anchor: SQLite's own bulk insert and select of the same rows through the same driver.
    QSqlDatabase db = baza.ankieta();
    QSqlQuery q(db);
    q.exec(QStringLiteral("create table kotwica as select * from dane_wykaz_publikacji where 0"));
    cpu = cpuMs();
    t.restart();
    db.transaction();
    q.prepare(QStringLiteral("insert into kotwica (grupa, Czasopismo, Tytul, Autorzy, Rok_tom_str, Czasopismo_Delvas, "
                             "Liczba_punktow, lista) values (?,?,?,?,?,?,?,?)"));
    for (int i = 1; i < w.size(); ++i) {
        const QStringList& r = w[i];
        q.addBindValue(1);
        for (int c = 0; c < 5; ++c) q.addBindValue(r[c]);
        q.addBindValue(r[5].toDouble());
        q.addBindValue(QStringLiteral("2009"));
        q.exec();
    }
    db.commit();
    const double msKotwicaZapis = t.nsecsElapsed() / 1e6, cpuKotwicaZapis = cpuMs() - cpu;
    t.restart();
    QVector<QStringList> wiersze;
    q.exec(QStringLiteral("select Czasopismo, Tytul, Autorzy, Rok_tom_str, Czasopismo_Delvas, Liczba_punktow from kotwica"));
    while (q.next()) {
        QStringList r;
        for (int c = 0; c < 6; ++c) r << q.value(c).toString();
        wiersze << r;
    }
    const double msKotwicaOdczyt = t.nsecsElapsed() / 1e6;
    if (wiersze.size() != N) {
        out << "Błąd kotwicy: " << wiersze.size() << " wierszy\n";
        return 1;
    }
    out << "zapis wykazu " << N << " pozycji: " << msZapis << " ms\n";
    out << "wczytanie wykazu " << N << " pozycji: " << msOdczyt << " ms\n";
    out << "ponowny zapis (usunięcie i wstawienie) " << N << " pozycji: " << msZastap << " ms\n";
    out << "kotwica (insert/select przez ten sam sterownik): " << msKotwicaZapis << " ms / " << msKotwicaOdczyt << " ms\n";
    out << "WYNIK wykaz_zapis " << N << ' ' << msZapisNs / 1e6 << ' ' << msKotwicaZapis << "\n";
    out << "WYNIK wykaz_odczyt " << N << ' ' << msOdczytNs / 1e6 << ' ' << msKotwicaOdczyt << "\n";
    out << "kontrola duplikatów " << N << " pozycji: " << msDuplikaty << " ms (CPU " << cpuDuplikaty << " ms)\n";
    out << "WYNIK wykaz_duplikaty " << N << ' ' << msDuplikaty << "\n";
    out << "WYNIK wykaz_duplikaty_cpu " << N << ' ' << cpuDuplikaty << "\n";
    out << "WYNIK wykaz_zapis_okna " << N << ' ' << msZapisOkna << ' ' << msKotwicaZapis << "\n";
    out << "WYNIK wykaz_zapis_okna_cpu " << N << ' ' << cpuZapisOkna << ' ' << cpuKotwicaZapis << "\n";
    out.flush();

    ListaCzasopism l;
    t.restart();
    if (!l.wczytaj(baza.lista(), &blad)) {
        out << blad << "\n";
        return 1;
    }
    const qint64 msLista = t.elapsed();
    QStringList nazwy;
    QRandomGenerator los(2008);
    for (int i = 0; i < N; ++i) {
        const Czasopismo& c = l.pozycja(int(los.bounded(l.liczba())));
        switch (i % 4) {
        case 0: nazwy << c.czasopismo; break;
        case 1: nazwy << c.czasopismo.toUpper(); break;
        case 2: nazwy << (c.skrot.isEmpty() ? c.czasopismo.toLower() : c.skrot); break;
        default: nazwy << c.czasopismo + QStringLiteral(" (nieznane)"); break;
        }
    }
    t.restart();
    int znalezione = 0;
    for (const QString& n : nazwy) znalezione += l.AutoIdentyfikacja(n).has_value();
    const qint64 msIdent = t.elapsed();
    t.restart();
    int fragmenty = 0;
    for (int i = 0; i < 100; ++i) fragmenty += l.szukajFragmentu(nazwy[i].left(6)).wynik == ListaCzasopism::Wynik::Znaleziono;
    const qint64 msFragment = t.elapsed();
    out << "wczytanie listy czasopism (" << l.liczbaWszystkich() << " pozycji): " << msLista << " ms\n";
    out << "identyfikacja " << N << " nazw: " << msIdent << " ms, zidentyfikowano " << znalezione << "\n";
    out << "100 wyszukiwań fragmentu: " << msFragment << " ms (" << fragmenty << " znalezionych)\n";
    return 0;
}
