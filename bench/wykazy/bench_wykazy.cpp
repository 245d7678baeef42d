// Save and load of a 10,000-item publication list, and identification of 10,000 journal
// names against the full journal list, on copies of the shipped databases.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include "lists/lista_czasopism.h"
#include "store/baza.h"
#include "store/zapis_wykazu.h"

using namespace velmira;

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

    const int N = 10000;
    Wykaz w = pustyWykaz(3);
    w.removeLast();
    for (int i = 0; i < N; ++i)
        w << QStringList{QStringLiteral("Czasopismo %1").arg(i % 700), QStringLiteral("Tytuł publikacji numer %1").arg(i),
                         QStringLiteral("Kowalski J., Nowak A., Wiśniewska Z."), QStringLiteral("2008, %1, 1-12").arg(i),
                         QStringLiteral("Czasopismo z listy %1").arg(i % 700), QStringLiteral("%1").arg(i % 40)};

    QElapsedTimer t;
    t.start();
    const auto z = ZapiszWykaz(baza, 3, w);
    const qint64 msZapis = t.elapsed();
    t.restart();
    const auto o = WczytajWykaz(baza, 3);
    const qint64 msOdczyt = t.elapsed();
    t.restart();
    const auto z2 = ZapiszWykaz(baza, 3, o.wykaz);  // replacing 10,000 stored items
    const qint64 msZastap = t.elapsed();
    if (!z.ok || !o.ok || !z2.ok || z.liczba != N || o.liczba != N) {
        out << "Błąd: " << z.blad << o.blad << z2.blad << "\n";
        return 1;
    }
    out << "zapis wykazu " << N << " pozycji: " << msZapis << " ms\n";
    out << "wczytanie wykazu " << N << " pozycji: " << msOdczyt << " ms\n";
    out << "ponowny zapis (usunięcie i wstawienie) " << N << " pozycji: " << msZastap << " ms\n";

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
