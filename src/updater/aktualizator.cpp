#include "aktualizator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QThread>

#include "archive/tzlbarchive.h"
#include "shell/blokada.h"
#include "update/aktualizacja.h"
#include "update/miejsca_zapisu.h"

namespace velmira {

namespace {

void ustawWykonywalny(const QString& plik) {
    QFile::setPermissions(plik, QFile::permissions(plik) | QFileDevice::ExeOwner | QFileDevice::ExeUser |
                                    QFileDevice::ExeGroup | QFileDevice::ExeOther);
}

void rozpakuj(const QString& archiwum, const QString& katalog) {
    TZLBArchive a;
    a.OpenArchive(archiwum);
    a.ExtractAll(katalog);
    a.CloseArchive();
}

void zostawNotatke(const QString& katalog, const QString& tekst) {
    if (!przygotujKatalogTmp(katalog)) return;
    QSaveFile f(katalog + QStringLiteral("/tmp/") + QLatin1String(PLIK_BLEDU_AKTUALIZACJI));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(tekst.toUtf8());
        if (f.flush()) f.commit();
    }
}

}  // namespace

WynikAktualizatora AktualizujProgram(const QStringList& argumenty, const std::function<void()>& czekaj) {
    WynikAktualizatora w;
    if (argumenty.size() < 3) return w;
    w.wykonano = true;
    const QString program = argumenty[0];
    const QString pakiet = argumenty[1];
    const QString kopia = argumenty[2];
    const QFileInfo info(program);
    const QString katalog = info.absolutePath();

    while (Blokada::zajeta()) {
        if (czekaj) czekaj();
        QThread::msleep(100);
    }

    // The old program is deleted only once its backup holds it. The backup is written only inside
    // the program folder and never through a folder link.
    bool kopiaJest = false;
    const QString miejsce = sprawdzMiejsceZapisu(katalog, kopia);
    if (miejsce.isEmpty()) QFile::remove(kopia);
    QFile pusty(kopia);
    if (miejsce.isEmpty() && pusty.open(QIODevice::WriteOnly)) {
        pusty.close();
        try {
            TZLBArchive a;
            a.OpenArchive(kopia);
            a.AddFile(program);
            kopiaJest = a.FindFile(info.fileName()) >= 0;
            a.CloseArchive();
        } catch (const BladArchiwum&) {
        }
    }
    bool staryProgram = true;  // the old program stands in the folder
    if (!miejsce.isEmpty()) {
        w.blad = miejsce + QStringLiteral(", program nie został zmieniony");
    } else if (!kopiaJest) {
        QFile::remove(kopia);
        w.blad = QStringLiteral("Nie można zapisać kopii programu w %1; program nie został zmieniony.").arg(kopia);
    } else {
        // Every entry is written beside its file and renamed over it, so the old program stays
        // whole until the new one is complete: a run killed on the way leaves one or the other.
        try {
            TZLBArchive a;
            a.OpenArchive(pakiet);
            if (a.FindFile(info.fileName()) < 0) throw BladArchiwum(QStringLiteral("pakiet nie zawiera pliku programu"));
            a.ExtractAll(katalog);
            a.CloseArchive();
        } catch (const BladDowiazania& b) {
            // A link is neither followed nor replaced: the package stopped before its first file.
            w.blad = opisDowiazania(b, katalog) + QStringLiteral(", program nie został zmieniony");
        } catch (const BladArchiwum& b) {
            w.blad = b.komunikat();
            try {
                rozpakuj(kopia, katalog);
                w.przywrocono = true;
            } catch (const BladArchiwum& b2) {
                w.blad += QStringLiteral("; kopii nie można rozpakować: ") + b2.komunikat();
                staryProgram = false;
            }
        }
    }
    if (!w.blad.isEmpty()) {
        zostawNotatke(katalog,
                      QStringLiteral("Aktualizacja programu nie powiodła się (%1).\n%2")
                          .arg(w.blad, staryProgram
                                           ? QStringLiteral("Uruchomiono poprzednią wersję programu.")
                                           : QStringLiteral("Poprzednią wersję programu zawiera plik ") + kopia));
    }
    if (QFileInfo::exists(program)) {
        ustawWykonywalny(program);
        w.uruchomiono = QProcess::startDetached(program, {QLatin1String(ARGUMENT_PO_AKTUALIZACJI)}, katalog);
    }
    return w;
}

}  // namespace velmira
