/*
 * Checks the program's components against a signed version file and replaces the outdated ones.
 * SprawdzAktualizacje fills obiekty with what the version file lists and what is installed, and
 * ZainstalujAktualizacje walks that same list, so the check has to run first. Each component
 * passes through zainstalujObiekt: its package is fetched and unpacked beside, the files it
 * replaces are backed up, then the installer of its kind puts the new ones in place; the main
 * program is instead handed to a separate updater process. The tmp/ folder carries the version
 * file, signature and packages between the steps, and a version file already there takes
 * precedence over the server. aktualizujZPliku fills tmp/ from one archive and then runs the same
 * two steps. A refused component is reported through odrzuc and does not stop the others.
 */
#include "aktualizacja.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QSaveFile>
#include <QStorageInfo>

#include "archive/pliki_danych.h"
#include "archive/tzlbarchive.h"
#include "shell/komunikaty.h"
#include "shell/kontekst.h"
#include "shell/plik_ini.h"
#include "shell/wersje.h"
#include "store/baza.h"
#include "archive/zapis_plikow.h"
#include "update/miejsca_zapisu.h"
#include "update/pobieranie.h"
#include "update/przeniesienie_danych.h"

namespace velmira {

namespace {

// Gives the platform's file name of a program: "velmira" becomes "velmira.exe" on Windows and
// stays "velmira" elsewhere.
QString plikWykonywalny(const QString& nazwa) {
#ifdef Q_OS_WIN
    return nazwa + QStringLiteral(".exe");
#else
    return nazwa;
#endif
}

// Built-in component names are compared without regard to case, so "Pomoc" and "pomoc" lead to the
// same branch.
bool czyWbudowana(const QString& nazwa, const char* wbudowana) {
    return nazwa.compare(QLatin1String(wbudowana), Qt::CaseInsensitive) == 0;
}

// Why a file could not be written into `katalog`: the disk is full, or the folder refuses it.
QString powodZapisu(const QString& katalog, qint64 potrzeba = 0) {
    const QStorageInfo s(katalog);
    // At least 1 MB has to be free even when potrzeba is 0 or small: with 800 KB free and 300 KB
    // needed the answer is still a full disk. When the volume cannot be examined, the folder
    // itself is blamed.
    if (s.isValid() && s.bytesAvailable() < std::max<qint64>(potrzeba, 1024 * 1024))
        return QStringLiteral("brak miejsca na dysku");
    return QStringLiteral("nie można zapisać w folderze %1").arg(QDir::toNativeSeparators(QDir::cleanPath(katalog)));
}

// Adds the execute bits to the permissions the file already has, so its read and write bits stay
// as they were.
void ustawWykonywalny(const QString& plik) {
    QFile::setPermissions(plik, QFile::permissions(plik) | QFileDevice::ExeOwner | QFileDevice::ExeUser |
                                    QFileDevice::ExeGroup | QFileDevice::ExeOther);
}

// A file that is missing or cannot be opened gives the same empty array as an empty file; the
// callers here treat the two alike.
QByteArray czytajPlik(const QString& sciezka) {
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads the version from a database and leaves its connection as it was found: one already open is
// used and stays open, one opened here is closed again. A database that cannot be opened, or has
// no readable version, gives 0, so that any version above 0 counts as newer.
int wersjaZBazy(Baza& baza, bool ankieta, const QString& sciezka) {
    const bool otwarta = ankieta ? baza.ankietaOtwarta() : baza.listaOtwarta();
    if (!otwarta) {
        const bool ok = ankieta ? baza.otworzAnkiete(sciezka) : baza.otworzListe(sciezka);
        if (!ok) return 0;
    }
    // Read into a local copy first, because the connection may be closed before the text is
    // converted.
    const std::optional<QString> w = Baza::wersja(ankieta ? baza.ankieta() : baza.lista());
    if (!otwarta) {
        if (ankieta)
            baza.zamknijAnkiete();
        else
            baza.zamknijListe();
    }
    return w ? liczbaWersji(*w).value_or(0) : 0;
}

}  // namespace

// Without waiting, the result says whether the process was started. With waiting, it is true when
// the process ended without crashing; its exit code is not looked at.
bool UruchomProgram(const QString& program, const QStringList& argumenty, bool czekaj) {
    if (!czekaj) return QProcess::startDetached(program, argumenty);
    QProcess p;
    // The child's output goes straight to this process's own output channels, so nothing has to be
    // read from the pipes while waiting.
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(program, argumenty);
    if (!p.waitForStarted()) return false;
    // -1 removes Qt's default time limit, so the call blocks for as long as the child runs.
    p.waitForFinished(-1);
    return p.exitStatus() == QProcess::NormalExit;
}

Aktualizacja::Aktualizacja(KontekstAplikacji& k, Baza& baza, Komunikaty& kom, PlikIni& ini)
    : kluczPubliczny(kluczPublicznyAktualizacji()), m_k(k), m_baza(baza), m_kom(kom), m_ini(ini) {
    // The installers start programs through this member and not by calling the function directly,
    // so assigning another callable redirects both the updater and the packages that are run.
    uruchomProgram = &UruchomProgram;
}

// The paths below are made by plain concatenation, so katalog_programu has to end with '/'.
QString Aktualizacja::katalogProgramu() const { return m_k.katalog_programu; }
// Ends with '/', which callers rely on when they append a file name and cut off again when they
// examine the folder entry itself.
QString Aktualizacja::katalogTmp() const { return m_k.katalog_programu + QStringLiteral("tmp/"); }
QString Aktualizacja::sciezkaProgramu() const {
    return m_k.katalog_programu + plikWykonywalny(QStringLiteral("velmira"));
}
QString Aktualizacja::sciezkaAktualizatora() const {
    return m_k.katalog_programu + plikWykonywalny(QStringLiteral("aktualizuj"));
}
QString Aktualizacja::sciezkaPomocy() const { return m_k.katalog_programu + QStringLiteral("pomoc/index.html"); }

// Hands over the updater's error note once: the text is returned and the file deleted, so a second
// call gives an empty string. A missing note gives an empty string too, as does a link in place of
// the note or of tmp/.
QString Aktualizacja::odbierzBladAktualizatora() {
    const QString plik = katalogTmp() + QLatin1String(PLIK_BLEDU_AKTUALIZACJI);
    if (QFileInfo(katalogTmp().chopped(1)).isSymLink() || QFileInfo(plik).isSymLink() || !QFileInfo::exists(plik))
        return {};
    // At most the first 4096 bytes are passed on, which bounds the message whatever the size of
    // the note.
    const QString tekst = QString::fromUtf8(czytajPlik(plik).left(4096)).trimmed();
    QFile::remove(plik);
    // rmdir removes only an empty folder, so tmp/ stays when it still holds staged files.
    QDir().rmdir(katalogTmp());
    return tekst;
}

// Fills in the installed version and the file path of a component by its name. The built-in ones
// have fixed sources: a constant, the two databases, the settings; any other name is looked up as
// a section of the settings file.
void Aktualizacja::ustalZainstalowane(obiekt_aktualizacji& o) {
    if (czyWbudowana(o.nazwa, "program")) {
        // The optional is dereferenced without a test, so WERSJA_PROGRAMU has to stay a text that
        // liczbaWersji can parse.
        o.zainstalowana = *liczbaWersji(QLatin1String(WERSJA_PROGRAMU));
        o.sciezka = sciezkaProgramu();
    } else if (czyWbudowana(o.nazwa, "dane")) {
        o.zainstalowana = wersjaZBazy(m_baza, true, m_k.sciezka_bazy);
        o.sciezka = m_k.sciezka_bazy;
    } else if (czyWbudowana(o.nazwa, "Lista_czasopism")) {
        o.zainstalowana = wersjaZBazy(m_baza, false, m_k.sciezkaListyCzasopism());
        o.sciezka = m_k.sciezkaListyCzasopism();
    } else if (czyWbudowana(o.nazwa, "pomoc")) {
        o.zainstalowana =
            liczbaWersji(m_ini.czytaj(QStringLiteral("pomoc"), QStringLiteral("wersja"), QStringLiteral("0.0.0.0")))
                .value_or(0);
        o.sciezka = sciezkaPomocy();
    } else {
        o.zainstalowana =
            liczbaWersji(m_ini.czytaj(o.nazwa, QStringLiteral("wersja"), QStringLiteral("0.0.0.0"))).value_or(0);
        // Empty for a component that was never installed. przygotujPakiet then takes the target
        // folder from podkatalog, and the installer makes up the path from the package name.
        o.sciezka = m_ini.czytaj(o.nazwa, QStringLiteral("Obiekt"));
    }
}

// Returns true when there is nothing to install, which includes an unreachable server and a
// refused version file; stan tells these cases apart. False means that at least one entry of
// obiekty is older than the version offered.
bool Aktualizacja::SprawdzAktualizacje(const QString& zrodlo) {
    // Emptied before anything can fail, so that after an early return ZainstalujAktualizacje finds
    // no components of a previous check.
    obiekty.clear();
    stan = Stan::Sprawdzono;
    const QString tmp = katalogTmp();
    // tmp/ is the program's own: a link standing there is removed, never read through.
    if (QFileInfo(tmp.chopped(1)).isSymLink()) przygotujKatalogTmp(m_k.katalog_programu);
    const QString staged = tmp + QLatin1String(PLIK_WERSJI);
    // A version file already in tmp/ is used even when zrodlo is a server address; the server is
    // asked only when none is staged.
    const bool zSerwera = zrodlo != QLatin1String(LOKALNIE) && !QFileInfo::exists(staged);
    QByteArray bajty;
    QByteArray podpis;
    QElapsedTimer czas;
    const QString zaDuzy = QString::fromUtf8(KOM_ZLY_PLIK_WERSJI)
                               .arg(QStringLiteral("jest większy niż %1 KB").arg(LIMIT_PLIKU_WERSJI / 1024));
    if (zSerwera) {
        // One deadline for the version file and its signature: a server that accepts and
        // never answers (or answers a byte at a time) counts as unreachable.
        czas.start();
        OpcjePobierania o;
        o.limitRozmiaru = LIMIT_PLIKU_WERSJI;
        o.limitCzasuMs = LIMIT_CZASU_SPRAWDZENIA_MS;
        const WynikPobierania r = PobierzDane(zrodlo, &bajty, o);
        if (r == WynikPobierania::ZaDuzy) {
            m_kom.Komunikat(zaDuzy, DALEJ, 0);
            stan = Stan::Odrzucono;
            return true;
        }
        // An empty answer is treated like a failed connection, not like a faulty version file.
        if (r != WynikPobierania::Pobrano || bajty.isEmpty()) {
            m_kom.Komunikat(20);
            stan = Stan::BrakPolaczenia;
            return true;
        }
    } else {
        // A staged file is read only up to the limit: a larger one is not a version file.
        QFile f(staged);
        // One byte more than the limit is read: a file of exactly the limit passes the size test
        // below, and a longer one is recognised without being read whole.
        if (f.open(QIODevice::ReadOnly)) bajty = f.read(LIMIT_PLIKU_WERSJI + 1);
        QFile g(tmp + QLatin1String(PLIK_PODPISU));
        if (g.open(QIODevice::ReadOnly)) podpis = g.read(LIMIT_PLIKU_WERSJI + 1);
    }

    // Receives the row the parser stopped at, for the message below.
    int wiersz = 0;
    // An oversized file is not parsed at all. The parsed list is only held here; it reaches
    // obiekty after the signature has been accepted.
    const std::optional<QVector<obiekt_aktualizacji>> lista =
        bajty.size() > LIMIT_PLIKU_WERSJI ? std::nullopt : czytajPlikWersji(tekstPlikuWersji(bajty), &wiersz);
    // The signature is fetched only for a version file, within what is left of the deadline.
    if (zSerwera && lista) {
        OpcjePobierania o;
        o.limitRozmiaru = LIMIT_PLIKU_WERSJI;
        o.limitCzasuMs = int(std::max<qint64>(0, LIMIT_CZASU_SPRAWDZENIA_MS - czas.elapsed()));
        // Only running out of time counts as no connection. Other failures go on to the signature
        // check, which decides on whatever podpis then holds.
        if (PobierzDane(zrodlo + QStringLiteral(".sig"), &podpis, o) == WynikPobierania::CzasMinal) {
            m_kom.Komunikat(20);
            stan = Stan::BrakPolaczenia;
            return true;
        }
    }
    // The signature is checked over the raw bytes as received, not over the decoded text, so bajty
    // must not be altered on the way here.
    const bool podpisOk = podpisPoprawny(bajty, podpisZPliku(podpis), kluczPubliczny);
    if (!lista || !podpisOk) {
        QString tekst;
        // The first reason that applies is shown, so the order matters: an oversized file also has
        // no parsed list, and testing the list first would blame row 0 of a file that was never
        // parsed.
        if (kluczPubliczny.isEmpty())
            tekst = QString::fromUtf8(KOM_BRAK_KLUCZA);
        else if (bajty.size() > LIMIT_PLIKU_WERSJI)
            tekst = zaDuzy;
        else if (!lista)
            tekst = QString::fromUtf8(KOM_ZLY_PLIK_WERSJI)
                        .arg(QStringLiteral("wiersz %1 nie opisuje składnika programu").arg(wiersz));
        else
            tekst = QString::fromUtf8(KOM_ZLY_PODPIS);
        m_kom.Komunikat(tekst, DALEJ, 0);
        // A staged version file that cannot be trusted would be offered again at every start.
        if (!zSerwera) {
            QFile::remove(staged);
            QFile::remove(tmp + QLatin1String(PLIK_PODPISU));
        }
        stan = Stan::Odrzucono;
        return true;
    }

    obiekty = *lista;
    bool wynik = true;
    for (obiekt_aktualizacji& o : obiekty) {
        ustalZainstalowane(o);
        // An equal version counts as current, and so does an installed one that is newer than the
        // one offered, so no component is taken back to an older version.
        o.aktualny = o.zainstalowana >= o.dostepna;
        if (!o.aktualny) wynik = false;
        // The updater did its work: its note of the start is no longer needed.
        if (o.aktualny && czyWbudowana(o.nazwa, "program")) QFile::remove(tmp + QLatin1String(PLIK_PROBY_AKTUALIZATORA));
    }
    // A staged version file serves one check: offering nothing newer, it goes with what it staged.
    if (!zSerwera && wynik) posprzataj();
    // Only an update from a local file says that nothing is newer; a check against the server ends
    // without a message.
    if (zrodlo == QLatin1String(LOKALNIE) && wynik) m_kom.Komunikat(QString::fromUtf8(KOM_NIC_NOWEGO), DALEJ, 0);
    return wynik;
}

// Records the refusal for the caller's summary and shows it at once. It returns false in every
// case, so that an installation step can refuse and leave in a single return statement.
bool Aktualizacja::odrzuc(const obiekt_aktualizacji& o, const QString& powod, WynikInstalacji& w) {
    w.odrzucone << o.nazwa + QStringLiteral(": ") + powod;
    m_kom.Komunikat(QStringLiteral("Składnik „%1” nie został zaktualizowany.\n%2").arg(o.nazwa, powod), DALEJ, 0);
    return false;
}

WynikInstalacji Aktualizacja::ZainstalujAktualizacje(const QString& zrodlo) {
    WynikInstalacji w;
    const bool staged = QFileInfo::exists(katalogTmp() + QLatin1String(PLIK_WERSJI));
    // The user is asked only when the update comes from the server and was not requested by
    // arguments. Any answer but the first button ends here, before obiekty or tmp/ is touched.
    if (!zArgumentami && !staged && m_kom.Komunikat(22) != WYNIK_PIERWSZY) {
        w.przerwano = true;
        return w;
    }
    // Clears a cancellation left by an earlier run, which would otherwise refuse every download of
    // this one.
    m_przerwano = false;
    for (obiekt_aktualizacji& o : obiekty) {
        if (o.zainstalowana >= o.dostepna) continue;
        // A component with a web page is not installed from here: the page is opened when a
        // handler is set, the program is asked to end, and the loop goes on with the remaining
        // components.
        if (!o.strona.isEmpty()) {
            m_kom.Komunikat(QString::fromUtf8(KOM_STRONA), DALEJ, 0);
            if (otworzStrone) otworzStrone(o.strona);
            w.koniecProgramu = true;
            continue;
        }
        // After one cancelled download the remaining packages are not tried. They are listed as
        // refused without a message box for each.
        if (m_przerwano) {
            w.odrzucone << o.nazwa + QStringLiteral(": pobieranie aktualizacji zostało przerwane.");
            continue;
        }
        if (!zainstalujObiekt(o, zrodlo, w)) continue;
        // Brings the entry in memory up to date, so a second run over the same list skips this
        // component. A refused one keeps its old version and stays due.
        o.zainstalowana = o.dostepna;
        o.aktualny = true;
        w.zainstalowane << o.nazwa;
        if (w.uruchomionoAktualizator) return w;  // the program ends; the updater needs tmp/
    }
    posprzataj();
    return w;
}

// The working state of one component's installation, passed from step to step. It refers to the
// entry in obiekty and to the caller's result, so changes to the path or the refusals are seen
// outside. It lives on the stack of zainstalujObiekt, and its destructor removes the unpacked
// files on every way out.
struct Aktualizacja::Instalacja {
    obiekt_aktualizacji& o;
    WynikInstalacji& w;
    QString pakiet;       // tmp/ + package
    QString rozpakowane;  // tmp/<package>.d: the package unpacked, before anything is replaced
    QStringList pliki;    // the package's entries
    QString cel;          // the folder its files go into, with '/'
    QString kopia;        // archiwum/<name>/<version>.nar, when something was backed up
    ~Instalacja() {
        if (!rozpakowane.isEmpty()) usunKatalogBezDowiazan(rozpakowane);
    }
};

// Runs one component through its steps in a fixed order: names checked, package prepared, backup
// made, installer of the kind called. The first step to fail has already reported the reason, so
// false is simply passed on.
bool Aktualizacja::zainstalujObiekt(obiekt_aktualizacji& o, const QString& zrodlo, WynikInstalacji& w) {
    using Instalator = bool (Aktualizacja::*)(Instalacja&);
    static const QHash<int, Instalator> INSTALATORY = {
        {RODZAJ_PROGRAM, &Aktualizacja::instalujProgram},
        {RODZAJ_PLIK, &Aktualizacja::instalujPlik},
        {RODZAJ_LISTA, &Aktualizacja::instalujListe},
        {RODZAJ_BAZA, &Aktualizacja::instalujBaze},
        {RODZAJ_DO_URUCHOMIENIA, &Aktualizacja::instalujDoUruchomienia},
    };
    // These names become parts of paths in tmp/, archiwum/ and the program folder, so they are
    // checked before the first path is built from them.
    if (!bezpiecznaNazwaPliku(o.nazwa) || !bezpiecznaNazwaPliku(o.pakiet) || !bezpiecznyPodkatalog(o.podkatalog))
        return odrzuc(o, QStringLiteral("Plik wersji podaje nieprawidłową nazwę obiektu, pakietu lub katalogu."), w);
    if (!INSTALATORY.contains(o.rodzaj)) return odrzuc(o, QStringLiteral("Nieznany rodzaj obiektu: %1.").arg(o.rodzaj), w);
    // The updater replaces the file at o.sciezka, and ustalZainstalowane sets that to the
    // program's own file only under this name.
    if (o.rodzaj == RODZAJ_PROGRAM && !czyWbudowana(o.nazwa, "program"))
        return odrzuc(o, QStringLiteral("Rodzaj 0 (program główny) może mieć tylko składnik „program”."), w);

    Instalacja i{o, w};
    if (!przygotujPakiet(i, zrodlo)) return false;
    // The main program gets no backup here; instalujProgram passes the path of the backup to the
    // updater.
    if (i.o.rodzaj != RODZAJ_PROGRAM && !zrobKopie(i)) return false;
    return (this->*INSTALATORY.value(o.rodzaj))(i);
}

// Where the object's files go, the package fetched, checked and unpacked beside, and every
// file's place checked: no file lands outside the program folder, through a folder link, or on
// a database that only its own kind replaces.
bool Aktualizacja::przygotujPakiet(Instalacja& i, const QString& zrodlo) {
    obiekt_aktualizacji& o = i.o;
    const QString katalog = m_k.katalog_programu;
    if (o.rodzaj == RODZAJ_PROGRAM) {
        i.cel = katalog;
    } else if (o.rodzaj == RODZAJ_BAZA) {
        // The survey's path is taken from the context whatever the component's name led
        // ustalZainstalowane to set.
        o.sciezka = m_k.sciezka_bazy;
        i.cel = QFileInfo(o.sciezka).absolutePath() + QLatin1Char('/');
    } else if (!o.sciezka.trimmed().isEmpty()) {
        if (!wewnatrzKatalogu(katalog, o.sciezka))
            return odrzuc(o,
                          QStringLiteral("Ustawienia podają dla niego plik %1 poza folderem programu; aktualizacja "
                                         "zapisuje tylko w folderze programu.")
                              .arg(QDir::toNativeSeparators(o.sciezka)),
                          i.w);
        i.cel = QFileInfo(o.sciezka).absolutePath() + QLatin1Char('/');
    } else {
        // Both kinds of separator are accepted and trailing ones dropped: "a\b\" becomes "a/b" and
        // the target the program folder plus "a/b/". A subfolder of separators alone ends up empty
        // and means the program folder itself.
        QString pod = o.podkatalog;
        pod.replace(QLatin1Char('\\'), QLatin1Char('/'));
        while (pod.endsWith(QLatin1Char('/'))) pod.chop(1);
        i.cel = pod.isEmpty() ? katalog : katalog + pod + QLatin1Char('/');
    }
    if (i.cel != katalog) {
        const QString powod = sprawdzMiejsceZapisu(katalog, i.cel, true);
        if (!powod.isEmpty()) return odrzuc(o, powod + QLatin1Char('.'), i.w);
    }
    if (!przygotujKatalogTmp(katalog))
        return odrzuc(o, QStringLiteral("Nie można utworzyć folderu %1.").arg(QDir::toNativeSeparators(katalogTmp())), i.w);

    i.pakiet = katalogTmp() + o.pakiet;
    // A package already in tmp/ is not fetched again. It still has to pass the same checksum test
    // below as a downloaded one.
    if (zrodlo != QLatin1String(LOKALNIE) && !QFileInfo::exists(i.pakiet)) {
        OpcjePobierania op;
        op.limitRozmiaru = LIMIT_PAKIETU;
        op.przerwano = przerwanoPobieranie;
        // The callback holds o by reference, which is valid because op does not outlive this
        // block.
        op.postep = [this, &o](qint64 a, qint64 b) {
            if (postepPobierania) postepPobierania(o.pakiet, a, b);
        };
        // Announces the package before the transfer starts, with -1 in place of the total size.
        if (postepPobierania) postepPobierania(o.pakiet, 0, -1);
        const WynikPobierania r = PobierzPlik(zrodlo + QStringLiteral("velmira_update/") + o.pakiet, i.pakiet, op);
        // Called for every result and before the switch, so the progress display is told to end
        // before a refusal message appears.
        if (koniecPobierania) koniecPobierania();
        switch (r) {
            case WynikPobierania::Pobrano:
                break;
            case WynikPobierania::ZaDuzy:
                return odrzuc(o, QStringLiteral("Pakiet %1 jest większy niż %2 MB; pobieranie zostało przerwane.")
                                     .arg(o.pakiet)
                                     .arg(LIMIT_PAKIETU / (1024 * 1024)),
                              i.w);
            case WynikPobierania::Przerwano:
                // Makes ZainstalujAktualizacje skip the downloads of the components that follow.
                m_przerwano = true;
                return odrzuc(o, QStringLiteral("Pobieranie pakietu %1 zostało przerwane.").arg(o.pakiet), i.w);
            case WynikPobierania::BladZapisu:
                return odrzuc(o,
                              QStringLiteral("Nie można zapisać pakietu %1: %2.").arg(o.pakiet, powodZapisu(katalogTmp())),
                              i.w);
            default:
                return odrzuc(o, QStringLiteral("Nie można pobrać pakietu %1.").arg(o.pakiet), i.w);
        }
    }
    if (!QFileInfo::exists(i.pakiet))
        return odrzuc(o, QStringLiteral("Nie można pobrać pakietu %1.").arg(o.pakiet), i.w);
    // An entry without a checksum is refused just like one that does not match. The package is
    // deleted, so a later run from the server downloads it again instead of reusing the copy in
    // tmp/.
    if (o.skrot.isEmpty() || skrotPliku(i.pakiet) != o.skrot) {
        QFile::remove(i.pakiet);
        return odrzuc(
            o,
            QStringLiteral("Pakiet %1 różni się od opisanego w podpisanym pliku wersji (niezgodna suma kontrolna).")
                .arg(o.pakiet),
            i.w);
    }
    if (o.rodzaj == RODZAJ_PROGRAM) return true;  // the updater unpacks it

    // The whole package is unpacked into a fresh folder of its own first: a damaged entry stops
    // here, before an installed file is touched.
    const QString rozpakowane = katalogTmp() + o.pakiet + QStringLiteral(".d");
    const QString powod = nowyKatalogRoboczy(katalog, rozpakowane);
    if (!powod.isEmpty()) return odrzuc(o, powod + QLatin1Char('.'), i.w);
    // Set only once the folder has been made, because the destructor of Instalacja deletes
    // whatever folder is named here.
    i.rozpakowane = rozpakowane;
    qint64 rozmiar = 0;
    try {
        TZLBArchive arch;
        arch.OpenArchive(i.pakiet);
        for (int n = 0; n < arch.FileCount(); ++n) {
            i.pliki << arch.GetFileEntry(n).nazwa();
            // A negative size in an entry counts as 0, so it cannot lower the sum. The sum is 64
            // bits wide: three entries of 1 GB already exceed what 32 bits with a sign can hold.
            rozmiar += std::max<qint32>(0, arch.GetFileEntry(n).UncompressedSize);
        }
        const QStorageInfo miejsce(rozpakowane);
        // The message rounds the need up and the free space down: 1500 bytes needed read as 2 KB,
        // 1500 bytes free as 1 KB. A volume that cannot be examined is not refused here, and a
        // full disk then shows while unpacking.
        if (miejsce.isValid() && miejsce.bytesAvailable() < rozmiar)
            return odrzuc(o,
                          QStringLiteral("Za mało miejsca na dysku, aby rozpakować pakiet %1 (potrzeba %2 KB, wolne %3 KB).")
                              .arg(o.pakiet)
                              .arg((rozmiar + 1023) / 1024)
                              .arg(miejsce.bytesAvailable() / 1024),
                          i.w);
        arch.ExtractAll(rozpakowane);
        arch.CloseArchive();
    } catch (const BladArchiwum& b) {
        // A file that could not be written (the message names it in the folder) is no damage of
        // the package.
        if (b.komunikat().contains(rozpakowane))
            return odrzuc(o,
                          QStringLiteral("Nie można rozpakować pakietu %1: %2.")
                              .arg(o.pakiet, powodZapisu(rozpakowane, rozmiar)),
                          i.w);
        return odrzuc(o, QStringLiteral("Pakiet %1 jest uszkodzony: %2").arg(o.pakiet, b.komunikat()), i.w);
    }

    const QString bazaAnkiety = QDir::cleanPath(m_k.sciezka_bazy);
    const QString listaCzasopism = QDir::cleanPath(m_k.sciezkaListyCzasopism());
    // instalujBaze takes the first entry as the new database, so there has to be exactly one and
    // it has to bear the survey file's name.
    if (o.rodzaj == RODZAJ_BAZA && i.pliki != QStringList{QFileInfo(bazaAnkiety).fileName()})
        return odrzuc(o, QStringLiteral("Pakiet %1 bazy ankiety musi zawierać tylko plik %2.")
                             .arg(o.pakiet, QFileInfo(bazaAnkiety).fileName()),
                      i.w);
    for (const QString& p : std::as_const(i.pliki)) {
        // Cleaned so that it can be compared with the two database paths, which are cleaned the
        // same way.
        const QString plik = QDir::cleanPath(i.cel + p);
        const QString powodMiejsca = sprawdzMiejsceZapisu(katalog, plik);
        if (!powodMiejsca.isEmpty()) return odrzuc(o, powodMiejsca + QLatin1Char('.'), i.w);
        // Case is ignored because on some file systems names differing only in case are the same
        // file. Each database has its own installer, which closes and reopens the connection
        // around the replacement.
        if ((plik.compare(bazaAnkiety, Qt::CaseInsensitive) == 0 && o.rodzaj != RODZAJ_BAZA) ||
            (plik.compare(listaCzasopism, Qt::CaseInsensitive) == 0 && o.rodzaj != RODZAJ_LISTA))
            return odrzuc(o,
                          QStringLiteral("Pakiet %1 zastąpiłby plik bazy %2, który zastępuje tylko jej własny składnik.")
                              .arg(o.pakiet, QDir::toNativeSeparators(plik)),
                          i.w);
    }
    return true;
}

// What the installation will replace is kept in archiwum/<name>/<version>.nar first: the files
// of the package that already exist, and the object's own file. Nothing there: no backup. A
// backup that cannot be written stops the installation of the object.
bool Aktualizacja::zrobKopie(Instalacja& i) {
    obiekt_aktualizacji& o = i.o;
    QStringList istniejace;
    auto dodaj = [&](const QString& p) {
        const QFileInfo fi(p);
        // Folders and links are left out, and the absolute path keeps a file from being added
        // twice when it is both the component's own file and an entry of the package.
        if (fi.isFile() && !fi.isSymLink() && !istniejace.contains(fi.absoluteFilePath())) istniejace << fi.absoluteFilePath();
    };
    if (!o.sciezka.trimmed().isEmpty() && wewnatrzKatalogu(m_k.katalog_programu, o.sciezka)) dodaj(o.sciezka);
    for (const QString& p : std::as_const(i.pliki)) dodaj(i.cel + p);
    if (istniejace.isEmpty()) return true;

    const QString archiwum = m_k.katalogArchiwum() + QLatin1Char('/') + o.nazwa;
    // Named after the version being replaced, not the new one. A further backup of the same
    // installed version overwrites the earlier one.
    const QString kopia = archiwum + QStringLiteral("/%1.nar").arg(o.zainstalowana);
    QString powod = utworzKatalogAktualizacji(m_k.katalog_programu, archiwum);
    if (powod.isEmpty()) powod = sprawdzMiejsceZapisu(m_k.katalog_programu, kopia);
    if (powod.isEmpty()) {
        // The connection is closed while its file is being copied and opened again below, whether
        // or not the backup succeeded.
        if (o.rodzaj == RODZAJ_BAZA) m_baza.zamknijAnkiete();
        if (o.rodzaj == RODZAJ_LISTA) m_baza.zamknijListe();
        QFile::remove(kopia);
        QFile pusty(kopia);
        // The archive is built on an empty file made here; failing to make it already shows that
        // the folder cannot be written.
        if (!pusty.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            powod = powodZapisu(archiwum);
        } else {
            pusty.close();
            try {
                TZLBArchive arch;
                arch.OpenArchive(kopia);
                for (const QString& p : std::as_const(istniejace))
                    if (!arch.AddFile(p)) {
                        powod = QStringLiteral("%1 (%2)").arg(arch.ostatniBlad(), powodZapisu(archiwum));
                        break;
                    }
                arch.CloseArchive();
            } catch (const BladArchiwum& b) {
                powod = QStringLiteral("%1 (%2)").arg(b.komunikat(), powodZapisu(archiwum));
            }
        }
        if (o.rodzaj == RODZAJ_BAZA && !m_baza.ankietaOtwarta()) m_baza.otworzAnkiete(m_k.sciezka_bazy);
        if (o.rodzaj == RODZAJ_LISTA && !m_baza.listaOtwarta()) m_baza.otworzListe(m_k.sciezkaListyCzasopism());
    }
    // A partly written backup is deleted, so that it is not later taken for a complete one.
    if (!powod.isEmpty()) {
        QFile::remove(kopia);
        return odrzuc(o,
                      QStringLiteral("Nie można zapisać kopii zapasowej %1: %2. Składnik nie został zmieniony.")
                          .arg(QDir::toNativeSeparators(kopia), powod),
                      i.w);
    }
    // Set only for a complete backup: rozmiescPliki takes a non-empty path as proof that the old
    // files can be restored.
    i.kopia = kopia;
    return true;
}

// Every file of the package put in place by a flushed rename. When one fails, the files put
// before it are taken back: the old ones from the backup, the new ones removed.
bool Aktualizacja::rozmiescPliki(Instalacja& i) {
    const QString powodKatalogu = utworzKatalogAktualizacji(m_k.katalog_programu, i.cel);
    // A failure to create the folder matters only for a target other than the program folder.
    if (i.cel != m_k.katalog_programu && !powodKatalogu.isEmpty()) return odrzuc(i.o, powodKatalogu + QLatin1Char('.'), i.w);
    QStringList nowe;  // files that did not exist before
    QString blad;
    QString zly;
    for (const QString& p : std::as_const(i.pliki)) {
        const QString cel = i.cel + p;
        // exists() follows links and is false for one whose target is gone, so links are tested
        // separately. Otherwise such an entry would be counted as new and removed when the files
        // are taken back.
        const bool byl = QFileInfo::exists(cel) || QFileInfo(cel).isSymLink();
        if (!zastapPlik(i.rozpakowane + QLatin1Char('/') + p, cel, &blad)) {
            zly = cel;
            break;
        }
        if (!byl) nowe << cel;
    }
    if (zly.isEmpty()) {
        // The object's own file of an earlier version, when the package does not bring it again.
        if (!i.o.sciezka.isEmpty() && !i.pliki.contains(QFileInfo(i.o.sciezka).fileName()) &&
            QFileInfo(i.o.sciezka).absolutePath() + QLatin1Char('/') == i.cel && !i.kopia.isEmpty())
            QFile::remove(i.o.sciezka);
        return true;
    }
    // The backup holds only files that existed before, so unpacking it cannot undo the new ones;
    // they are removed one by one.
    for (const QString& n : std::as_const(nowe)) QFile::remove(n);
    QString przywrocenie;
    // Without a backup zrobKopie found no regular file to replace, and removing the new files is
    // all there is to undo.
    if (!i.kopia.isEmpty()) {
        try {
            TZLBArchive arch;
            arch.OpenArchive(i.kopia);
            arch.ExtractAll(i.cel);
            arch.CloseArchive();
            przywrocenie = QStringLiteral(" Poprzednie pliki zostały przywrócone z kopii %1.").arg(QDir::toNativeSeparators(i.kopia));
        } catch (const BladArchiwum& b) {
            przywrocenie = QStringLiteral(" Poprzednich plików nie można przywrócić (%1); są w kopii %2.")
                               .arg(b.komunikat(), QDir::toNativeSeparators(i.kopia));
        }
    }
    return odrzuc(i.o, QStringLiteral("Nie można zapisać pliku %1: %2.%3").arg(zly, blad, przywrocenie), i.w);
}

void Aktualizacja::zapiszWersje(const obiekt_aktualizacji& o) {
    // ustalZainstalowane reads the help's version from the section "pomoc" however the component's
    // name is capitalised, so it has to be written there. Other components use their own name in
    // both places.
    const QString sekcja = czyWbudowana(o.nazwa, "pomoc") ? QStringLiteral("pomoc") : o.nazwa;
    m_ini.pisz(sekcja, QStringLiteral("wersja"), tekstWersji(o.dostepna));
    m_ini.pisz(sekcja, QStringLiteral("Obiekt"), o.sciezka);
    m_ini.zapisz(m_k.sciezkaUstawien());
}

// Leaves the replacement to the updater process and asks the program to end. The note of the
// version is written before the start, and the flags are set only after it, so a failed start
// leaves the program running.
bool Aktualizacja::instalujProgram(Instalacja& i) {
    const QString archiwum = m_k.katalogArchiwum() + QStringLiteral("/program");
    const QString powod = utworzKatalogAktualizacji(m_k.katalog_programu, archiwum);
    if (!powod.isEmpty()) return odrzuc(i.o, powod + QLatin1Char('.'), i.w);
    // A program that still reports the old version after the updater ran must not start it again
    // and again: the updater runs once for one version.
    const QString proba = katalogTmp() + QLatin1String(PLIK_PROBY_AKTUALIZATORA);
    const QString wersja = tekstWersji(i.o.dostepna);
    if (QString::fromUtf8(czytajPlik(proba)).trimmed() == wersja) {
        QFile::remove(proba);
        return odrzuc(i.o,
                      QStringLiteral("Program aktualizujący był już uruchomiony dla wersji %1, a program nadal ma "
                                     "wersję %2: pakiet %3 nie zawiera nowszego programu.")
                          .arg(wersja, tekstWersji(i.o.zainstalowana), i.o.pakiet),
                      i.w);
    }
    // QSaveFile replaces the note only on commit, so an interrupted write leaves no half-written
    // version to compare with.
    QSaveFile f(proba);
    if (!f.open(QIODevice::WriteOnly) || f.write(wersja.toUtf8()) < 0 || !f.commit())
        return odrzuc(i.o, QStringLiteral("Nie można zapisać pliku %1: %2.").arg(proba, powodZapisu(katalogTmp())), i.w);
    const QString kopia = archiwum + QStringLiteral("/%1.nar").arg(i.o.zainstalowana);
    // Without the updater the program must not end: it would end without being replaced.
    if (!uruchomProgram(sciezkaAktualizatora(), {i.o.sciezka, i.pakiet, kopia}, false)) {
        QFile::remove(proba);
        return odrzuc(i.o, QStringLiteral("Nie można uruchomić programu aktualizującego %1.").arg(sciezkaAktualizatora()),
                      i.w);
    }
    // Set only after the updater has started. uruchomionoAktualizator makes ZainstalujAktualizacje
    // return before it cleans up, and koniecProgramu tells the caller to end the program.
    m_k.zmiany_w_toku = true;
    i.w.uruchomionoAktualizator = true;
    i.w.koniecProgramu = true;
    return true;
}

bool Aktualizacja::instalujPlik(Instalacja& i) {
    // A first installation has no path in the settings yet. It is fixed before the files are
    // placed, because zapiszWersje stores it for the next check.
    if (i.o.sciezka.trimmed().isEmpty()) i.o.sciezka = i.cel + i.o.pakiet;
    if (!rozmiescPliki(i)) return false;
    // Recorded only after all files are in place, so a failed installation is offered again at the
    // next check.
    zapiszWersje(i.o);
    return true;
}

bool Aktualizacja::instalujListe(Instalacja& i) {
    if (i.o.sciezka.trimmed().isEmpty()) i.o.sciezka = i.cel + i.o.pakiet;
    // The list database is closed while its file is replaced and opened again either way: on the
    // component's path after success, on the context's path after a failure. No version goes into
    // the settings, since the database carries its own.
    m_baza.zamknijListe();
    const bool ok = rozmiescPliki(i);
    m_baza.otworzListe(ok ? i.o.sciezka : m_k.sciezkaListyCzasopism());
    return ok;
}

bool Aktualizacja::instalujDoUruchomienia(Instalacja& i) {
    if (i.o.sciezka.trimmed().isEmpty()) i.o.sciezka = i.cel + i.o.pakiet;
    if (!rozmiescPliki(i)) return false;
    ustawWykonywalny(i.o.sciezka);
    // Waits for the program to end, so the next component is not installed while it is still
    // running.
    uruchomProgram(i.o.sciezka, {}, true);
    // A program run once records its version as a plain file does, so that the next check finds
    // it current.
    zapiszWersje(i.o);
    return true;
}

// The survey database: built beside the old one with the unit's data, checked, then renamed
// over it; on any failure the old one stays.
bool Aktualizacja::instalujBaze(Instalacja& i) {
    // przygotujPakiet has made sure that the package holds this one file, so the first entry is
    // the new database.
    const WynikPrzeniesienia r = zastapBazeAnkiety(m_baza, m_k, m_kom, i.rozpakowane + QLatin1Char('/') + i.pliki.value(0),
                                                   QDateTime::currentDateTime(), postepDanych);
    // The survey is opened again whatever the outcome, so the program goes on with the new
    // database or with the old one.
    if (!m_baza.ankietaOtwarta()) m_baza.otworzAnkiete(m_k.sciezka_bazy);
    if (!r.ok) return odrzuc(i.o, r.blad + QStringLiteral("\nDane jednostki nie zostały zmienione."), i.w);
    return true;
}

// Removes the packages, the version file, its signature and the updater's note. It must not run
// while the updater still needs its package. Files of other names are left alone and keep tmp/ in
// place, as rmdir removes only an empty folder.
void Aktualizacja::posprzataj() {
    const QString tmp = katalogTmp();
    if (QFileInfo(tmp.chopped(1)).isSymLink()) return;
    for (const obiekt_aktualizacji& o : std::as_const(obiekty)) {
        // The list still holds entries whose names zainstalujObiekt refused, so each name is
        // checked again before it becomes part of a path to delete.
        if (bezpiecznaNazwaPliku(o.pakiet)) QFile::remove(tmp + o.pakiet);
    }
    QFile::remove(tmp + QLatin1String(PLIK_WERSJI));
    QFile::remove(tmp + QLatin1String(PLIK_PODPISU));
    QFile::remove(tmp + QLatin1String(PLIK_PROBY_AKTUALIZATORA));
    QDir().rmdir(tmp);
}

// Gives a clause without a capital letter or a full stop, for the caller to set into its own
// sentence.
QString opisDowiazania(const BladDowiazania& b, const QString& katalog) {
    return QStringLiteral("plik %1 w folderze %2 jest dowiązaniem symbolicznym do %3; aktualizacja nie zapisuje przez "
                          "dowiązania")
        .arg(b.plik(), QDir::cleanPath(katalog), b.cel());
}

// Installs from one archive holding the version file, its signature and the packages. A file that
// cannot be unpacked ends in BladArchiwum, the other outcomes in the returned value. *wynik is
// written only with Zainstalowano, which says that the installation was run; components refused on
// the way are listed there.
WynikAktualizacjiZPliku aktualizujZPliku(Aktualizacja& a, const QString& plik, WynikInstalacji* wynik) {
    if (!przygotujKatalogTmp(a.katalogProgramu()))
        throw BladArchiwum(QStringLiteral("Aktualizacja nie została wykonana: nie można utworzyć folderu %1.")
                               .arg(QDir::toNativeSeparators(a.katalogTmp())));
    // The file is unpacked into tmp/ of the program folder; a link there stops it unwritten.
    TZLBArchive arch;
    arch.OpenArchive(plik);
    QStringList wpisy;
    // The names are collected before unpacking, so that usunWpisy can also remove what an
    // interrupted ExtractAll left behind.
    for (int i = 0; i < arch.FileCount(); ++i) wpisy << arch.GetFileEntry(i).nazwa();
    // Only what the signed version file names may stay in tmp/: the rest of the file's entries
    // (and all of them when the file is refused) go again.
    auto usunWpisy = [&](const QStringList& zostaw) {
        for (const QString& n : std::as_const(wpisy))
            if (bezpiecznaNazwaPliku(n) && !zostaw.contains(n) && !QFileInfo(a.katalogTmp() + n).isSymLink())
                QFile::remove(a.katalogTmp() + n);
        QDir().rmdir(a.katalogTmp());
    };
    try {
        arch.ExtractAll(a.katalogTmp());
    } catch (const BladDowiazania& b) {
        throw BladArchiwum(QStringLiteral("Aktualizacja nie została wykonana: ") +
                           opisDowiazania(b, a.katalogTmp()) + QLatin1Char('.'));
    } catch (const BladArchiwum&) {
        usunWpisy({});
        throw;
    }
    arch.CloseArchive();
    if (!QFileInfo::exists(a.katalogTmp() + QLatin1String(PLIK_WERSJI))) {
        usunWpisy({});
        a.komunikaty().Komunikat(QString::fromUtf8(KOM_BRAK_AKTUALIZACJI_W_PLIKU), DALEJ, 0);
        return WynikAktualizacjiZPliku::BrakPlikuWersji;
    }
    // LOKALNIE makes the check read the version file just unpacked into tmp/ and keeps it from
    // asking the server.
    const bool nicNowego = a.SprawdzAktualizacje(QLatin1String(LOKALNIE));
    if (nicNowego) {
        usunWpisy({});
        // True from the check covers both a refused file and one with nothing newer, and stan
        // separates them. BrakPolaczenia cannot occur here, because the server was not asked.
        return a.stan == Aktualizacja::Stan::Odrzucono ? WynikAktualizacjiZPliku::Odrzucono
                                                       : WynikAktualizacjiZPliku::NicNowego;
    }
    // The version file has to stay in tmp/: ZainstalujAktualizacje recognises a staged update by
    // it and leaves out the question to the user. The listed packages stay because przygotujPakiet
    // finds them there instead of downloading them.
    QStringList podpisane = {QLatin1String(PLIK_WERSJI), QLatin1String(PLIK_PODPISU)};
    for (const obiekt_aktualizacji& o : std::as_const(a.obiekty)) podpisane << o.pakiet;
    usunWpisy(podpisane);
    const WynikInstalacji w = a.ZainstalujAktualizacje(QLatin1String(LOKALNIE));
    if (wynik) *wynik = w;
    return WynikAktualizacjiZPliku::Zainstalowano;
}

QString potwierdzenieAktualizacji(const QStringList& zainstalowane)
{
    QStringList nazwy;
    // The names are shown with blanks for underscores, "Lista_czasopism" as "Lista czasopism". The
    // loop takes each name by value because replace changes it in place.
    for (QString n : zainstalowane) nazwy << n.replace(QLatin1Char('_'), QLatin1Char(' '));
    return QStringLiteral("Aktualizacja została zainstalowana.\nZaktualizowane składniki: %1.")
        .arg(nazwy.join(QStringLiteral(", ")));
}

}  // namespace velmira
