// Text import of publications identified against the full journal list: reading the journal
// list once, then parsing 5,000 and 10,000 lines (half of them naming journals of the list, in
// changed letter case) and checking the rows. The anchor is the same parse without
// identification, measured in the same run.
// Run: bench_import [N ...] (default 5000 10000). For bench/run.sh, per N:
//   WYNIK import <N> <ms: list read + dictionary + parse with identification> <ms: parse alone>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include "import/identyfikacja.h"
#include "import/import_tekstu.h"
#include "lists/lista_czasopism.h"
#include "lists/rodzaje_wykazow.h"
#include "store/baza.h"

using namespace velmira;

namespace {

QString tekstPublikacji(const ListaCzasopism& lista, int n)
{
    QString t;
    t.reserve(n * 90);
    for (int i = 0; i < n; ++i) {
        QString czasopismo = QStringLiteral("Czasopismo spoza listy %1").arg(i);
        if (i % 2) {
            // In capitals where that keeps the name ("ß" would become "SS").
            czasopismo = lista.pozycja((i * 7919) % lista.liczba()).czasopismo;
            if (czasopismo.toUpper().toCaseFolded() == czasopismo.toCaseFolded()) czasopismo = czasopismo.toUpper();
        }
        t += czasopismo + QStringLiteral("|Tytuł publikacji numer %1|Kowalski J., Nowak A.|2008, %2, 1-12\n").arg(i).arg(i % 12);
    }
    return t;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString lista = dir.filePath(QStringLiteral("lista_czasopism.mdb"));
    if (!QFile::copy(QStringLiteral(VELMIRA_PRISTINE_DANE "/lista_czasopism.mdb"), lista)) {
        out << "Brak listy czasopism w " << VELMIRA_PRISTINE_DANE << "\n";
        return 1;
    }
    Baza baza;
    QString blad;
    ListaCzasopism czasopisma;
    QElapsedTimer t;
    t.start();
    if (!baza.otworzListe(lista, &blad) || !czasopisma.wczytaj(baza.lista(), &blad)) {
        out << blad << "\n";
        return 1;
    }
    const qint64 msOdczytListy = t.elapsed();
    out << "odczyt listy czasopism z bazy (raz, przy pierwszym otwarciu wykazu): " << msOdczytListy << " ms\n";

    StrukturaImportu s;
    s.separator = QStringLiteral("|");  // a few journal names hold ";"
    s.kolumny = {0, 1, 2, 3, -1, -1, -1, -1, -1, -1, -1, -1};
    const QStringList tytuly = rodzajWykazu(3)->tytuly();

    t.restart();
    const IdentyfikacjaCzasopism id(czasopisma);
    const qint64 msLista = t.elapsed();
    out << "lista czasopism: " << czasopisma.liczba() << " pozycji, słownik identyfikacji " << msLista << " ms\n";

    QVector<int> rozmiary;
    for (int i = 1; i < argc; ++i) rozmiary << QString::fromLocal8Bit(argv[i]).toInt();
    if (rozmiary.isEmpty()) rozmiary = {5000, 10000};
    for (int n : rozmiary) {
        const QString tekst = tekstPublikacji(czasopisma, n);
        t.restart();
        const Wykaz bez = parsujTekst(tekst, s, 3, tytuly);
        const qint64 msBez = t.elapsed();
        t.restart();
        const Wykaz z = parsujTekst(tekst, s, 3, tytuly, &id, [] {});
        const qint64 msZ = t.elapsed();
        t.restart();
        const QString raport = SprawdzWiersze(z, 3, {{QStringLiteral("e181"), 255}}, 2008);
        const qint64 msKontrole = t.elapsed();
        int znalezione = 0;
        for (qsizetype r = 1; r < z.size(); ++r)
            if (!z[r][4].isEmpty()) ++znalezione;
        if (z.size() != n + 1 || bez.size() != n + 1 || znalezione != n / 2 || !raport.isEmpty()) {
            out << "Błąd: " << z.size() - 1 << " wierszy, " << znalezione << " zidentyfikowanych\n";
            return 1;
        }
        out << n << " linii: parsowanie " << msBez << " ms, parsowanie z identyfikacją " << msZ
            << " ms (razem ze słownikiem " << msZ + msLista << " ms, cel < 1000 ms), kontrole " << msKontrole
            << " ms\n";
        out << "WYNIK import " << n << ' ' << msOdczytListy + msLista + msZ << ' ' << msBez << "\n";
    }
    return 0;
}
