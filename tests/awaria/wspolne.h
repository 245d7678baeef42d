#pragma once
// For the crash, full-disk and hostile-file tests: program folders copied whole, the survey
// database read as text (every table, every row) for exact comparison, and the helper
// program awaria_pomocnik that runs one storing operation.

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QUuid>

#include <csignal>
#include <sys/resource.h>

#include "cli.h"
#include "pakiety.h"
#include "testhome.h"

namespace velmira::test {

inline QString pomocnik() { return QStringLiteral(VELMIRA_AWARIA_POMOCNIK); }

// Copies the tree `z` into `do_` (made when missing); symbolic links are not expected.
inline bool kopiujDrzewo(const QString& z, const QString& do_) {
    QDir().mkpath(do_);
    QDirIterator it(z, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        const QString w = QDir(z).relativeFilePath(p);
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(do_ + QLatin1Char('/') + w)) return false;
        } else if (!QFile::copy(p, do_ + QLatin1Char('/') + w)) {
            return false;
        }
    }
    return true;
}

// Files under `katalog` (relative paths) whose names match one of the wildcards.
inline QStringList plikiWedlugWzoru(const QString& katalog, const QStringList& wzory) {
    QStringList wynik;
    QDirIterator it(katalog, wzory, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) wynik << QDir(katalog).relativeFilePath(it.next());
    wynik.sort();
    return wynik;
}

// Every file under `katalog` (relative path -> content).
inline QMap<QString, QByteArray> plikiDrzewa(const QString& katalog) {
    QMap<QString, QByteArray> m;
    QDirIterator it(katalog, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        m[QDir(katalog).relativeFilePath(p)] = czytajPlik(p);
    }
    return m;
}

struct StanBazy {
    bool otwarta = false;
    QString integralnosc;  // what integrity_check said ("ok")
    QString tresc;         // every table, every row, in name and rowid order
};

// Opens the database file as the program would (a journal a crash left is rolled back) and
// reads it all.
inline StanBazy czytajBaze(const QString& plik) {
    StanBazy s;
    const QString nazwa = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nazwa);
        db.setDatabaseName(plik);
        if (QFileInfo::exists(plik) && db.open()) {
            s.otwarta = true;
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("PRAGMA integrity_check")))
                while (q.next()) s.integralnosc += q.value(0).toString();
            QStringList tabele;
            QSqlQuery t(db);
            t.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"));
            while (t.next()) {
                s.tresc += t.value(0).toString() + QLatin1Char(' ') + t.value(1).toString() + QLatin1Char(' ') +
                           t.value(2).toString() + QLatin1Char('\n');
                if (t.value(0).toString() == QLatin1String("table")) tabele << t.value(1).toString();
            }
            for (const QString& tab : tabele) {
                QSqlQuery r(db);
                r.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(tab));
                while (r.next()) {
                    QStringList w;
                    for (int i = 0; i < r.record().count(); ++i)
                        w << (r.value(i).isNull() ? QStringLiteral("<null>") : r.value(i).toString());
                    s.tresc += tab + QLatin1String(": ") + w.join(QLatin1Char('|')) + QLatin1Char('\n');
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nazwa);
    return s;
}

// The content of a file, or "<brak>" when there is none.
inline QByteArray trescLubBrak(const QString& plik) {
    return QFileInfo::exists(plik) ? czytajPlik(plik) : QByteArrayLiteral("<brak>");
}

struct WynikProcesu {
    bool zabity = false;  // ended by a signal
    int kod = -1;
    QByteArray err;
};

// With `limitPliku` >= 0 the process may not make a file larger than that many bytes (the
// "ulimit -f" of a shell): a write past it fails with EFBIG, SIGXFSZ being ignored, as a write
// to a full disk fails with ENOSPC.
inline void ograniczRozmiarPlikow(QProcess& p, qint64 limitPliku) {
    if (limitPliku < 0) return;
    p.setChildProcessModifier([limitPliku] {
        const rlimit r{rlim_t(limitPliku), rlim_t(limitPliku)};
        setrlimit(RLIMIT_FSIZE, &r);
        signal(SIGXFSZ, SIG_IGN);
    });
}

inline WynikProcesu uruchom(const QString& program, const QStringList& argumenty, const QProcessEnvironment& env,
                            int ms = 60000, qint64 limitPliku = -1) {
    QProcess p;
    p.setProcessEnvironment(env);
    ograniczRozmiarPlikow(p, limitPliku);
    p.start(program, argumenty);
    WynikProcesu w;
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished();
        w.kod = -1;
        return w;
    }
    w.zabity = p.exitStatus() != QProcess::NormalExit;
    w.kod = p.exitCode();
    w.err = p.readAllStandardError();
    return w;
}

// velmira-cli run while this process keeps serving HTTP (the server lives in this thread).
inline WynikProcesu cliZSerwerem(const QStringList& args, const QProcessEnvironment& env, qint64 limitPliku = -1) {
    QProcess p;
    p.setProcessEnvironment(env);
    ograniczRozmiarPlikow(p, limitPliku);
    p.start(katalogBin() + QStringLiteral("velmira-cli"), args);
    QElapsedTimer t;
    t.start();
    while (p.state() != QProcess::NotRunning && t.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        p.waitForFinished(10);
    }
    WynikProcesu w;
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
        return w;
    }
    w.zabity = p.exitStatus() != QProcess::NormalExit;
    w.kod = p.exitCode();
    w.err = p.readAllStandardOutput() + p.readAllStandardError();
    return w;
}

}  // namespace velmira::test
