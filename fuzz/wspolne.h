#pragma once
// Shared pieces of the fuzz targets: the Qt application object the SQL driver and the
// file system layer need, a scratch folder of the process, and a check that aborts with
// a readable message (libFuzzer keeps the input that made it fail).

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace velmira::fuzz {

// Once per process, from LLVMFuzzerInitialize (wspolne.cpp, linked into every target). The application object keeps a reference to
// its argument count and lives until the process ends (it is never destroyed: the exit
// handlers of the fuzzer run after main).
inline void uruchomQt(int* argc, char*** argv)
{
    static int liczba = *argc;
    static QCoreApplication* app = nullptr;
    if (!app) app = new QCoreApplication(liczba, *argv);
}

// The scratch folder of the process (removed at exit), with a trailing '/'.
inline QString katalogRoboczy()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/velmira-fuzz-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "Nie można utworzyć katalogu roboczego.\n");
        std::abort();
    }
    return dir.path() + QLatin1Char('/');
}

[[noreturn]] inline void blad(const char* co, const QString& szczegoly = QString())
{
    std::fprintf(stderr, "BŁĄD: %s %s\n", co, szczegoly.toUtf8().constData());
    std::abort();
}

#define VELMIRA_SPRAWDZ(warunek, szczegoly) \
    do { \
        if (!(warunek)) ::velmira::fuzz::blad("warunek niespełniony: " #warunek, (szczegoly)); \
    } while (0)

inline bool zapiszPlik(const QString& sciezka, const QByteArray& dane)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(dane) == dane.size();
}

// Every file and folder below `katalog` (relative paths, sorted).
inline QStringList zawartosc(const QString& katalog)
{
    QStringList wynik;
    QDirIterator it(katalog, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir baza(katalog);
    while (it.hasNext()) wynik << baza.relativeFilePath(it.next());
    wynik.sort();
    return wynik;
}

// A program folder in the scratch folder: dane/ with copies of the databases as built
// (VELMIRA_PRISTINE_DANE), made once. Returned with a trailing '/'.
inline QString katalogProgramu()
{
    static const QString katalog = [] {
        const QString k = katalogRoboczy() + QStringLiteral("program/");
        QDir().mkpath(k + QStringLiteral("dane"));
        for (const char* n : {"velmira.mdb", "lista_czasopism.mdb"}) {
            const QString cel = k + QStringLiteral("dane/") + QLatin1String(n);
            if (!QFile::copy(QStringLiteral(VELMIRA_PRISTINE_DANE "/") + QLatin1String(n), cel))
                blad("brak bazy wzorcowej", QLatin1String(n));
            QFile::setPermissions(cel, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        return k;
    }();
    return katalog;
}

}  // namespace velmira::fuzz
