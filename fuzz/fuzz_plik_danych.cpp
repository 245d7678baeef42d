// Loading a data file (.dvx) into the survey database: the input is the database file the
// data file carries; it is packed as the single entry "velmira.mdb" of a data file and loaded
// into a program folder's survey database. Whatever the file holds, a load that does not
// succeed leaves the survey database as it was; a load that succeeds is undone before the
// next input by putting the database as built back.

#include <QSqlQuery>

#include "archive/pliki_danych.h"
#include "archive/tzlbarchive.h"
#include "shell/komunikaty.h"
#include "shell/kontekst.h"
#include "store/baza.h"
#include "wspolne.h"

using namespace velmira;
using namespace velmira::fuzz;

namespace {

// A data file of one stored entry, laid out as the archive writer lays out a raw entry.
QByteArray plikDanych(const QByteArray& baza)
{
    TZLBFileEntry w;
    w.FileName = NAZWA_WPISU_BAZY;
    w.UncompressedSize = static_cast<qint32>(baza.size());
    w.StoredSize = static_cast<qint32>(baza.size());
    w.DataOffset = 0;
    w.FileCrc = crc32(baza);
    w.StoredRaw = 1;
    QByteArray a = baza + w.bajty();
    TZLBTrailer t;
    t.EntryCount = 1;
    t.FormatVersion = 1;
    t.DirectoryOffset = static_cast<qint32>(baza.size());
    t.ArchiveCrc = crc32(a);
    return a + t.bajty();
}

// Row counts of every table and the version row: what a failed load must not change.
QString stanAnkiety(const Baza& baza)
{
    const QSqlDatabase db = baza.ankieta();
    QString t;
    for (const QString& tabela : Baza::tabeleUzytkownika(db)) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("select count(*) from \"%1\"").arg(tabela)) || !q.next()) blad("stan ankiety", tabela);
        t += tabela + QLatin1Char('=') + q.value(0).toString() + QLatin1Char(' ');
    }
    t += Baza::wersja(db).value_or(QStringLiteral("?"));
    return t;
}

// The survey database of the harness is scratch: no journal on disk, no syncs and one lock held
// for the whole run spare each input the file-system calls that are not what is tested here.
void otworzAnkiete(Baza& baza, const QString& sciezka)
{
    QString b;
    if (!baza.otworzAnkiete(sciezka, &b)) blad("baza ankiety", b);
    QSqlQuery q(baza.ankieta());
    for (const char* p : {"pragma journal_mode=memory", "pragma synchronous=off", "pragma locking_mode=exclusive"})
        if (!q.exec(QLatin1String(p))) blad("pragma", QLatin1String(p));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar)
{
    static const QString katalog = katalogProgramu();
    static const QString sciezkaAnkiety = katalog + QStringLiteral("dane/velmira.mdb");
    static const QString wzorzec = katalogRoboczy() + QStringLiteral("velmira-wzorzec.mdb");
    static const QString plik = katalogRoboczy() + QStringLiteral("dane.dvx");
    // Never destroyed: the connection registry it uses is gone when exit handlers run.
    static Baza& baza = *new Baza;
    static QString stanPoczatkowy;
    if (!baza.ankietaOtwarta()) {
        QFile::copy(sciezkaAnkiety, wzorzec);
        otworzAnkiete(baza, sciezkaAnkiety);
        stanPoczatkowy = stanAnkiety(baza);
    }

    const QByteArray bajty(reinterpret_cast<const char*>(dane), static_cast<qsizetype>(rozmiar));
    if (!zapiszPlik(plik, plikDanych(bajty))) blad("nie można zapisać pliku danych");

    KontekstAplikacji k;
    k.katalog_programu = katalog;
    k.sciezka_bazy = sciezkaAnkiety;
    OdpowiedziZeSkryptu odp;  // answers every question with its first button ("Tak")
    Komunikaty kom(k.komunikaty, &odp);
    QString opis;
    WynikWczytania wynik = WynikWczytania::Blad;
    try {
        wynik = LoadDataFile(baza, k, kom, plik, false, {}, &opis);
    } catch (const BladArchiwum& b) {
        blad("poprawny plik danych odrzucony przez archiwum", b.komunikat());
    }
    VELMIRA_SPRAWDZ(baza.ankietaOtwarta(), QString());
    if (wynik == WynikWczytania::Wczytano) {
        VELMIRA_SPRAWDZ(k.ostatni_plik == plik, k.ostatni_plik);
        // Back to the database as built for the next input.
        baza.zamknijAnkiete();
        QFile::remove(sciezkaAnkiety);
        if (!QFile::copy(wzorzec, sciezkaAnkiety)) blad("przywrócenie bazy ankiety");
        QFile::setPermissions(sciezkaAnkiety, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        otworzAnkiete(baza, sciezkaAnkiety);
    } else {
        VELMIRA_SPRAWDZ(wynik != WynikWczytania::Blad || !opis.isEmpty(), QString());
        VELMIRA_SPRAWDZ(k.ostatni_plik.isEmpty(), k.ostatni_plik);
    }
    VELMIRA_SPRAWDZ(stanAnkiety(baza) == stanPoczatkowy, opis);
    // The working folder of the load is gone.
    for (const QString& p : zawartosc(katalog))
        VELMIRA_SPRAWDZ(p == QLatin1String("dane") || p.startsWith(QLatin1String("dane/")),
                        QStringLiteral("pozostałość wczytywania: %1").arg(p));
    return 0;
}
