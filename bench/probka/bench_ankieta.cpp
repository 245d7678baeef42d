// Operations on a filled-in survey (velmira-cli sample): the whole-questionnaire load and
// merging sub-unit data files. Prints one machine-readable line per repetition:
//   WYNIK <operation> <size> <ms>
// Run:
//   bench_ankieta wczytanie KATALOG_PROGRAMU SKALA [POWTÓRZENIA]
//       every section and every list loaded as the main window and the list windows load them
//   bench_ankieta sprawdzenie KATALOG_PROGRAMU SKALA [POWTÓRZENIA]
//       the check of the whole survey ("Sprawdź ankietę", velmira-cli check); printed with its
//       anchor, the load of every section and list measured just before it:
//       WYNIK sprawdzenie <size> <ms> <anchor ms>
//   bench_ankieta laczenie KATALOG_PROGRAMU PLIKI [POWTÓRZENIA]
//       the survey of KATALOG_PROGRAMU saved as a data file, then merged PLIKI times into an
//       empty survey (all entries ticked); the time is of the merges only
//   bench_ankieta laczenie_rozne KATALOG_PROGRAMU PLIKI [POWTÓRZENIA]
//       PLIKI different sub-unit files (the survey of KATALOG_PROGRAMU, each with publication
//       titles of its own) merged in one run into an empty survey, as `velmira-cli merge` does:
//       WYNIK laczenie_rozne <PLIKI> <ms> and WYNIK laczenie_rozne_cpu <PLIKI> <CPU ms>
//       (VELMIRA_BENCH_BEZ_INDEKSU set: the target keyed anew for every file, for comparison)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QSqlQuery>
#include <cstdio>
#include <sys/resource.h>

#include "archive/laczenie.h"
#include "archive/pliki_danych.h"
#include "lists/rodzaje_wykazow.h"
#include "shell/komunikaty.h"
#include "shell/kontekst.h"
#include "shell/sprawdzenie_ankiety.h"
#include "store/baza.h"
#include "store/zapis_sekcji.h"
#include "store/zapis_wykazu.h"
#include "czas_procesora.h"

using namespace velmira;
using velmira::bench::cpuMs;

namespace {

bool pustyKatalog(const QString& katalog)
{
    QDir().mkpath(katalog + QStringLiteral("dane"));
    const QString zrodlo = QStringLiteral(VELMIRA_PRISTINE_DANE "/");
    for (const char* n : {"velmira.mdb", "lista_czasopism.mdb"}) {
        const QString cel = katalog + QStringLiteral("dane/") + QLatin1String(n);
        QFile::remove(cel);
        if (!QFile::copy(zrodlo + QLatin1String(n), cel)) return false;
        QFile::setPermissions(cel, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return true;
}

int wczytanie(const QString& katalog, const QString& rozmiar, int powtorzenia)
{
    for (int p = 0; p < powtorzenia; ++p) {
        KontekstAplikacji k;
        k.katalog_programu = katalog;
        k.sciezka_bazy = sciezkaBazyAnkiety(katalog);
        Baza baza;
        QString blad;
        if (!baza.otworz(k.sciezka_bazy, k.sciezkaListyCzasopism(), &blad)) {
            std::printf("%s\n", qPrintable(blad));
            return 1;
        }
        QElapsedTimer t;
        t.start();
        DaneSekcji d;
        if (!WczytajWszystkieDane(baza, &d, k, &blad)) {
            std::printf("%s\n", qPrintable(blad));
            return 1;
        }
        int pozycje = 0;
        for (const OpisRodzajuWykazu& r : rodzajeWykazu()) {
            if (r.wSekcji()) continue;
            const WynikWczytaniaWykazu w = WczytajWykaz(baza, r.rodzaj);
            if (!w.ok) return 1;
            pozycje += w.liczba;
        }
        const double ms = t.nsecsElapsed() / 1e6;
        std::printf("WYNIK wczytanie %s %.2f\n", qPrintable(rozmiar), ms);
        if (p == 0) std::fprintf(stderr, "pozycje wykazów: %d\n", pozycje);
    }
    return 0;
}

int laczenieRozne(const QString& katalog, int pliki, int powtorzenia)
{
    QTemporaryDir dir;
    QStringList plikiDanych;
    for (int i = 0; i < pliki; ++i) {
        const QString kopia = dir.filePath(QStringLiteral("jednostka%1/").arg(i));
        QDir().mkpath(kopia + QStringLiteral("dane"));
        const QString baza = kopia + QStringLiteral("dane/velmira.mdb");
        if (!QFile::copy(sciezkaBazyAnkiety(katalog), baza)) return 1;
        QFile::setPermissions(baza, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Baza zrodlo;
        QString blad;
        if (!zrodlo.otworzAnkiete(baza, &blad)) {
            std::printf("%s\n", qPrintable(blad));
            return 1;
        }
        QSqlQuery q(zrodlo.ankieta());
        q.exec(QStringLiteral("update dane_wykaz_publikacji set Tytul = Tytul || ' (jednostka %1)'").arg(i));
        const QString plik = dir.filePath(QStringLiteral("jednostka%1.dvx").arg(i));
        if (!zapiszPlikDanych(zrodlo, kopia, plik, &blad)) {
            std::printf("%s\n", qPrintable(blad));
            return 1;
        }
        plikiDanych << plik;
    }
    const QString cel = dir.filePath(QStringLiteral("cel/"));
    for (int p = 0; p < powtorzenia; ++p) {
        if (!pustyKatalog(cel)) return 1;
        Baza baza;
        baza.otworzAnkiete(sciezkaBazyAnkiety(cel));
        KontekstAplikacji k;
        k.katalog_programu = cel;
        OdpowiedziZeSkryptu odp;
        Komunikaty kom(k.komunikaty, &odp);
        const double cpu = cpuMs();
        QElapsedTimer t;
        t.start();
        IndeksyLaczenia indeksy;
        // VELMIRA_BENCH_BEZ_INDEKSU=1: every file keys the target anew (for comparison).
        IndeksyLaczenia* wspolne = qEnvironmentVariableIsSet("VELMIRA_BENCH_BEZ_INDEKSU") ? nullptr : &indeksy;
        for (const QString& plik : std::as_const(plikiDanych)) {
            QString blad;
            if (PolaczDane(baza, cel, kom, plik, QVector<bool>(23, true), {}, &blad, wspolne) !=
                WynikLaczenia::Polaczono) {
                std::printf("łączenie nie powiodło się: %s\n", qPrintable(blad));
                return 1;
            }
        }
        std::printf("WYNIK laczenie_rozne %d %.2f\n", pliki, t.nsecsElapsed() / 1e6);
        std::printf("WYNIK laczenie_rozne_cpu %d %.2f\n", pliki, cpuMs() - cpu);
        if (p == 0) {
            QSqlQuery q(baza.ankieta());
            q.exec(QStringLiteral("select count(*) from dane_wykaz_publikacji"));
            if (q.next()) std::fprintf(stderr, "publikacje po połączeniu %d plików: %d\n", pliki, q.value(0).toInt());
        }
    }
    return 0;
}

int sprawdzenie(const QString& katalog, const QString& rozmiar, int powtorzenia)
{
    for (int p = 0; p < powtorzenia; ++p) {
        KontekstAplikacji k;
        k.katalog_programu = katalog;
        k.sciezka_bazy = sciezkaBazyAnkiety(katalog);
        Baza baza;
        QString blad;
        if (!baza.otworz(k.sciezka_bazy, k.sciezkaListyCzasopism(), &blad)) {
            std::printf("%s\n", qPrintable(blad));
            return 1;
        }
        QElapsedTimer t;
        t.start();
        DaneSekcji d;
        if (!WczytajWszystkieDane(baza, &d, k, &blad)) return 1;
        for (const OpisRodzajuWykazu& r : rodzajeWykazu())
            if (!r.wSekcji() && !WczytajWykaz(baza, r.rodzaj).ok) return 1;
        const double kotwica = t.nsecsElapsed() / 1e6;
        t.restart();
        const WynikSprawdzeniaAnkiety w = SprawdzAnkiete(baza, k);
        const double ms = t.nsecsElapsed() / 1e6;
        if (!w.ok) {
            std::printf("%s\n", qPrintable(w.blad));
            return 1;
        }
        std::printf("WYNIK sprawdzenie %s %.2f %.2f\n", qPrintable(rozmiar), ms, kotwica);
        if (p == 0) std::fprintf(stderr, "błędy: %d\n", int(w.uwagi.size()));
    }
    return 0;
}

int laczenie(const QString& katalog, int pliki, int powtorzenia)
{
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("jednostka.dvx"));
    {
        Baza zrodlo;
        QString blad;
        if (!zrodlo.otworzAnkiete(sciezkaBazyAnkiety(katalog), &blad) ||
            !zapiszPlikDanych(zrodlo, katalog, plik, &blad)) {
            std::printf("%s\n", qPrintable(blad));
            return 1;
        }
    }
    const QString cel = dir.filePath(QStringLiteral("cel/"));
    for (int p = 0; p < powtorzenia; ++p) {
        if (!pustyKatalog(cel)) return 1;
        Baza baza;
        baza.otworzAnkiete(sciezkaBazyAnkiety(cel));
        KontekstAplikacji k;
        k.katalog_programu = cel;
        OdpowiedziZeSkryptu odp;
        Komunikaty kom(k.komunikaty, &odp);
        QElapsedTimer t;
        t.start();
        IndeksyLaczenia indeksy;
        for (int i = 0; i < pliki; ++i) {
            QString blad;
            if (PolaczDane(baza, cel, kom, plik, QVector<bool>(23, true), {}, &blad, &indeksy) !=
                WynikLaczenia::Polaczono) {
                std::printf("łączenie nie powiodło się: %s\n", qPrintable(blad));
                return 1;
            }
        }
        std::printf("WYNIK laczenie %d %.2f\n", pliki, t.nsecsElapsed() / 1e6);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4) {
        std::printf("Użycie: bench_ankieta wczytanie|sprawdzenie|laczenie KATALOG_PROGRAMU SKALA|PLIKI [POWTÓRZENIA]\n");
        return 2;
    }
    QString katalog = QDir(a[2]).absolutePath() + QLatin1Char('/');
    const int powtorzenia = a.size() > 4 ? a[4].toInt() : 5;
    if (a[1] == QLatin1String("wczytanie")) return wczytanie(katalog, a[3], powtorzenia);
    if (a[1] == QLatin1String("sprawdzenie")) return sprawdzenie(katalog, a[3], powtorzenia);
    if (a[1] == QLatin1String("laczenie")) return laczenie(katalog, a[3].toInt(), powtorzenia);
    if (a[1] == QLatin1String("laczenie_rozne")) return laczenieRozne(katalog, a[3].toInt(), powtorzenia);
    return 2;
}
