// awaria_pomocnik: runs one storing operation of the program on a program folder, so that a
// test can kill it at any system call and look at what stayed on the disk.
//   awaria_pomocnik KATALOG OPERACJA [ARGUMENTY]
// Operations: przygotuj, sekcja, wykaz, zapisz-dane PLIK, zapisz-jako PLIK, kopia,
// wczytaj PLIK, polacz PLIK, aktualizuj PROGRAM PAKIET KOPIA,
// nowa-baza PLIK (an empty survey database of a newer version), przenies PLIK (the survey
// database replaced by PLIK with the unit's data carried over, as an update does),
// dziennik TEKST (the journal of unsaved work written with TEKST typed into a section field).
// Exit status 0: done; 1: the operation failed (its message on stderr); 2: bad arguments.
#include <QCoreApplication>
#include <QTimeZone>
#include <QFile>
#include <QSqlQuery>
#include <QTextStream>

#include "archive/laczenie.h"
#include "archive/pliki_danych.h"
#include "archive/tzlbarchive.h"
#include "archive/zapis_plikow.h"
#include "shell/komunikaty.h"
#include "shell/kontekst.h"
#include "store/baza.h"
#include "store/dziennik_niezapisanych.h"
#include "store/zapis_sekcji.h"
#include "store/zapis_wykazu.h"
#include "update/przeniesienie_danych.h"
#include "updater/aktualizator.h"
#include "wykazy_probne.h"

using namespace velmira;

namespace {

int wynik(bool ok, const QString& blad) {
    if (ok) return 0;
    if (!blad.isEmpty()) QTextStream(stderr) << blad << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList a = app.arguments();
    if (a.size() < 3) return 2;
    const QString katalog = a[1].endsWith(QLatin1Char('/')) ? a[1] : a[1] + QLatin1Char('/');
    const QString op = a[2];
    const QString arg = a.value(3);
    usunPozostalosciProgramu(katalog);

    if (op == QLatin1String("aktualizuj")) {
        const WynikAktualizatora w = AktualizujProgram(a.mid(3));
        return wynik(w.wykonano && w.blad.isEmpty(), w.blad);
    }

    Baza baza;
    QString blad;
    if (!baza.otworzAnkiete(sciezkaBazyAnkiety(katalog), &blad)) return wynik(false, blad);
    if (op == QLatin1String("dziennik")) {
        // Fixed time and database mark: the same text gives the same bytes in every folder.
        StanNiezapisany s;
        s.czas = QDateTime(QDate(2026, 12, 18), QTime(14, 5, 9), Qt::UTC);
        s.odciskBazy = QStringLiteral("1:2:3.4:5");
        NiezapisanaSekcja n;
        n.identyfikator = 101;
        n.nazwa = QStringLiteral("1. Informacje o jednostce naukowej – Dane podstawowe");
        n.dane.pola[QStringLiteral("e001")] = arg;
        n.dane.pola[QStringLiteral("e002")] = arg.repeated(200);
        s.sekcja = n;
        QString blad;
        return wynik(DziennikNiezapisanych(katalog).zapisz(zapiszStan(s), &blad), blad);
    }
    KontekstAplikacji k;
    k.katalog_programu = katalog;
    k.sciezka_bazy = sciezkaBazyAnkiety(katalog);
    OdpowiedziZeSkryptu odpowiedzi;  // every question answered with its first button
    Komunikaty kom{k.komunikaty, &odpowiedzi};
    try {
        if (op == QLatin1String("przygotuj")) return wynik(test::zapiszProbneWykazy(baza), QStringLiteral("przygotuj"));
        if (op == QLatin1String("sekcja")) {
            DaneSekcji d;
            d.pola[QStringLiteral("me2001")] = QStringLiteral("1000,25");
            const WynikZapisu z = ZapiszSekcje(baza, 20, d, k);
            return wynik(z.zapisano, z.blad);
        }
        if (op == QLatin1String("wykaz")) {
            const WynikZapisuWykazu z = ZapiszWykaz(
                baza, 3,
                {{"Czasopismo", "Tytuł", "Autor (Autorzy)", "Rok, nr, str.", "Czasopismo z listy Delvas.", "L.punktów"},
                 {"Fizyka Dziś", "O cieple", "Lis K.", "2008, 1, 1-4", "", "6"},
                 {"Acta Physica", "O falach", "Nowak J.", "2008, 12, 1-10", "", "12,5"},
                 {"Optyka", "O świetle", "Kot M.", "2008, 7, 3-8", "", "9"}},
                &k);
            return wynik(z.ok, z.blad);
        }
        if (op == QLatin1String("zapisz-dane")) return wynik(ZapiszDaneDoPliku(baza, katalog, arg, &blad), blad);
        if (op == QLatin1String("zapisz-jako")) return wynik(zapiszPlikDanych(baza, katalog, arg, &blad), blad);
        if (op == QLatin1String("kopia"))
            return wynik(MakeBackup(baza, katalog), QStringLiteral("kopia zapasowa nie powstała"));
        if (op == QLatin1String("wczytaj")) {
            const WynikWczytania w = LoadDataFile(baza, k, kom, arg, false, {}, &blad);
            for (const auto& p : odpowiedzi.zadane) QTextStream(stderr) << p.tekst << "\n";
            return wynik(w == WynikWczytania::Wczytano, blad);
        }
        if (op == QLatin1String("nowa-baza")) {
            baza.zamknij();
            QFile::remove(arg);
            if (!QFile::copy(sciezkaBazyAnkiety(katalog), arg)) return wynik(false, QStringLiteral("kopia bazy"));
            Baza nowa;
            if (!nowa.otworzAnkiete(arg, &blad) || !NowaJednostka(nowa, &blad)) return wynik(false, blad);
            QSqlQuery q(nowa.ankieta());
            return wynik(q.exec(QStringLiteral("update wersja set wersja = '9.0.0.0'")), QStringLiteral("wersja"));
        }
        if (op == QLatin1String("przenies")) {
            const WynikPrzeniesienia w = zastapBazeAnkiety(baza, k, kom, arg);
            return wynik(w.ok, w.blad);
        }
        if (op == QLatin1String("polacz")) {
            const WynikLaczenia w =
                PolaczDane(baza, katalog, kom, arg, QVector<bool>(int(wpisyLaczenia().size()), true), {}, &blad);
            for (const auto& p : odpowiedzi.zadane) QTextStream(stderr) << p.tekst << "\n";
            return wynik(w == WynikLaczenia::Polaczono, blad);
        }
    } catch (const BladArchiwum& b) {
        return wynik(false, b.komunikat());
    }
    return 2;
}
