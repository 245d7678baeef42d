/*
 * Runs the `update` commands of velmira-cli. cliUpdate takes the command off the arguments: keygen
 * and sign return at once without using the program folder, while check, install and offline work
 * through a Stanowisko, which sets up the context, database object, messages and settings that
 * Aktualizacja is built from. For install and offline the lock is tested before that set-up, and
 * unsaved work is asked about before anything is installed. The exit code is 0 for success or
 * nothing new, 1 for a failure or refusal and 2 for wrong arguments, which also print the usage
 * text to err.
 */
#include "update_cli.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "archive/pliki_danych.h"
#include "archive/tzlbarchive.h"
#include "shell/komunikaty.h"
#include "shell/blokada.h"
#include "shell/kontekst.h"
#include "shell/plik_ini.h"
#include "store/baza.h"
#include "store/dziennik_niezapisanych.h"
#include "update/aktualizacja.h"
#include "update/pobieranie.h"

namespace velmira {

namespace {

constexpr const char* UZYCIE =
    "Użycie: velmira-cli update keygen PLIK_KLUCZA\n"
    "        velmira-cli update sign --key PLIK_KLUCZA KATALOG\n"
    "        velmira-cli update check | install [--force]\n"
    "        velmira-cli update offline PLIK.dat [--force]\n";

// Messages printed as text; every question answered with its first button.
class OdpowiedziNaWyjscie : public Odpowiadajacy {
public:
    explicit OdpowiedziNaWyjscie(QTextStream& out) : m_out(out) {}
    // Flushed after each message, so that the text is out before the next step of the installation
    // starts.
    Odpowiedz pokaz(const QString& tekst, int, bool) override {
        m_out << tekst << "\n";
        m_out.flush();
        return {WYNIK_PIERWSZY, false};
    }

private:
    QTextStream& m_out;
};

// The program's context on a program folder, as the installer needs it.
struct Stanowisko {
    explicit Stanowisko(const QString& katalog, QTextStream& out) : odpowiedzi(out), kom(k.komunikaty, &odpowiedzi) {
        k.katalog_programu = katalog;
        k.sciezka_bazy = sciezkaBazyAnkiety(katalog);
        // The settings are read before Aktualizacja gets `ini`; the path comes from `k`, so the
        // program folder has to be set first.
        ini.wczytaj(k.sciezkaUstawien());
        a = std::make_unique<Aktualizacja>(k, baza, kom, ini);
        a->zArgumentami = true;  // as when started with arguments: no consent question
    }
    KontekstAplikacji k;
    Baza baza;
    OdpowiedziNaWyjscie odpowiedzi;
    Komunikaty kom;
    PlikIni ini;
    std::unique_ptr<Aktualizacja> a;
};

// One rejected component is enough for exit code 1, even when others were installed; an empty
// result gives 0.
int wypiszWynik(const WynikInstalacji& w, QTextStream& out) {
    for (const QString& n : w.zainstalowane) out << "zainstalowano: " << n << "\n";
    for (const QString& n : w.odrzucone) out << "odrzucono: " << n << "\n";
    if (w.uruchomionoAktualizator) out << "uruchomiono program aktualizujący\n";
    return w.odrzucone.isEmpty() ? 0 : 1;
}

QByteArray czytajKlucz(const QString& plik, QTextStream& err) {
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly)) {
        err << "Nie można odczytać klucza: " << plik << "\n";
        return {};
    }
    // The key is stored as text: 64 bytes make 128 hex digits, and the newline that keygen adds is
    // trimmed before counting. An empty return means failure, with the reason already written to
    // err.
    const QByteArray hex = f.readAll().trimmed();
    const QByteArray klucz = QByteArray::fromHex(hex);
    if (hex.size() != 128 || klucz.size() != 64) {
        err << "Plik " << plik << " nie zawiera klucza prywatnego (128 cyfr szesnastkowych)\n";
        return {};
    }
    return klucz;
}

int keygen(const QStringList& a, QTextStream& out, QTextStream& err) {
    if (a.size() != 1) {
        err << UZYCIE;
        return 2;
    }
    // An existing file is never overwritten here, since a lost private key cannot be worked out
    // again from the public one.
    if (QFileInfo::exists(a[0])) {
        err << "Plik " << a[0] << " już istnieje; klucz nie został zastąpiony\n";
        return 1;
    }
    const ParaKluczy p = nowaParaKluczy();
    // QSaveFile writes to a temporary file and takes the final name only in commit(), so a failed
    // write leaves no half key under that name.
    QSaveFile f(a[0]);
    const QByteArray hex = p.tajny.toHex() + '\n';
    if (p.tajny.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(hex) != hex.size()) {
        err << "Nie można zapisać pliku " << a[0] << "\n";
        return 1;
    }
    // Set before flush() and commit(), while the file does not yet have its final name.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!f.flush() || !f.commit()) {
        err << "Nie można zapisać pliku " << a[0] << "\n";
        return 1;
    }
    out << "Klucz prywatny zapisano w " << a[0] << " (nie umieszczać w repozytorium ani na serwerze).\n";
    out << "Klucz publiczny (VELMIRA_KLUCZ_PUBLICZNY przy budowaniu, VELMIRA_KLUCZ_AKTUALIZACJI):\n";
    out << QString::fromLatin1(p.publiczny.toHex()) << "\n";
    return 0;
}

// `a` is a copy because the option and its value are cut out of it. Both "--key K KATALOG" and
// "KATALOG --key K" leave just KATALOG, and a `--key` with nothing after it gets the usage text.
int sign(QStringList a, QTextStream& out, QTextStream& err) {
    const qsizetype i = a.indexOf(QStringLiteral("--key"));
    if (i < 0 || i + 1 >= a.size()) {
        err << UZYCIE;
        return 2;
    }
    const QString plikKlucza = a[i + 1];
    a.remove(i, 2);
    if (a.size() != 1) {
        err << UZYCIE;
        return 2;
    }
    const QByteArray klucz = czytajKlucz(plikKlucza, err);
    if (klucz.isEmpty()) return 1;
    QString blad;
    if (!podpiszKatalogWydania(a[0], klucz, &blad)) {
        err << blad << "\n";
        return 1;
    }
    out << "Podpisano " << QDir(a[0]).filePath(QLatin1String(PLIK_WERSJI)) << "\n";
    return 0;
}

}  // namespace

int cliUpdate(const QString& katalog, const QStringList& args, QTextStream& out, QTextStream& err) {
    if (args.isEmpty()) {
        err << UZYCIE;
        return 2;
    }
    const QString polecenie = args[0];
    QStringList a = args.mid(1);
    if (polecenie == QLatin1String("keygen")) return keygen(a, out, err);
    if (polecenie == QLatin1String("sign")) return sign(a, out, err);

    // Replacing files under a running program would break its next save: install and offline
    // wait until it has ended.
    const bool instaluje = polecenie == QLatin1String("install") || polecenie == QLatin1String("offline");
    // --force: unsaved work of an interrupted run is kept in archiwum/ and the update goes on.
    const bool wymus = instaluje && a.removeAll(QStringLiteral("--force")) > 0;
    if (instaluje && Blokada::zajeta()) {
        err << "Program Velmira jednostki jest uruchomiony; zamknij go przed instalacją aktualizacji. "
               "Nic nie zostało zmienione.\n";
        return 1;
    }
    // The updater started from here has no screen to show its window on: it works without it.
    if (instaluje) qputenv(ZMIENNA_AKTUALIZATOR_BEZ_OKNA, "1");

    Stanowisko s(katalog, out);
    if (polecenie == QLatin1String("check") || polecenie == QLatin1String("install")) {
        // `--force` is taken out only for install and offline, so "check --force" still has an
        // argument left and ends here.
        if (!a.isEmpty()) {
            err << UZYCIE;
            return 2;
        }
        const bool nicNowego = s.a->SprawdzAktualizacje(adresPlikuWersji());
        // The state is tested before `nicNowego` is used: a check that did not get through must
        // not pass for "nothing new".
        if (s.a->stan != Aktualizacja::Stan::Sprawdzono) return 1;
        if (polecenie == QLatin1String("check")) {
            for (const obiekt_aktualizacji& o : s.a->obiekty)
                out << o.nazwa << "\t" << tekstWersji(o.zainstalowana) << "\t" << tekstWersji(o.dostepna) << "\t"
                    << (o.aktualny ? "aktualny" : "nowszy") << "\n";
            return 0;
        }
        // Nothing new ends the run before unsaved work is asked about.
        if (nicNowego) {
            out << "Brak nowszych składników.\n";
            return 0;
        }
        if (!pozwolMimoNiezapisanych(katalog, wymus, err)) return 1;
        return wypiszWynik(s.a->ZainstalujAktualizacje(adresPobierania()), out);
    }
    if (polecenie == QLatin1String("offline")) {
        if (a.size() != 1) {
            err << UZYCIE;
            return 2;
        }
        // Asked before the package is opened, so unlike install this can stop a run whose package
        // holds nothing new.
        if (!pozwolMimoNiezapisanych(katalog, wymus, err)) return 1;
        WynikInstalacji w;
        try {
            // `w` is printed only for Zainstalowano; an update with nothing new counts as success.
            switch (aktualizujZPliku(*s.a, QFileInfo(a[0]).absoluteFilePath(), &w)) {
                case WynikAktualizacjiZPliku::BrakPlikuWersji:
                case WynikAktualizacjiZPliku::Odrzucono:
                    return 1;
                case WynikAktualizacjiZPliku::NicNowego:
                    return 0;
                case WynikAktualizacjiZPliku::Zainstalowano:
                    return wypiszWynik(w, out);
            }
        } catch (const BladArchiwum& b) {
            err << a[0] << ": " << b.komunikat() << "\n";
            return 1;
        }
        return 0;
    }
    err << UZYCIE;
    return 2;
}

}  // namespace velmira
