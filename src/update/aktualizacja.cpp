#include "aktualizacja.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "archive/pliki_danych.h"
#include "archive/tzlbarchive.h"
#include "shell/komunikaty.h"
#include "shell/kontekst.h"
#include "shell/plik_ini.h"
#include "shell/wersje.h"
#include "store/baza.h"
#include "update/pobieranie.h"

namespace velmira {

namespace {

QString plikWykonywalny(const QString& nazwa) {
#ifdef Q_OS_WIN
    return nazwa + QStringLiteral(".exe");
#else
    return nazwa;
#endif
}

bool czyWbudowana(const QString& nazwa, const char* wbudowana) {
    return nazwa.compare(QLatin1String(wbudowana), Qt::CaseInsensitive) == 0;
}

// A name used as a file or folder name under the program folder: no separators, no drive,
// no "." or "..".
bool bezpiecznaNazwaPliku(const QString& n) {
    if (n.isEmpty() || n == QLatin1String(".") || n == QLatin1String("..")) return false;
    for (QChar c : n)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 32) return false;
    return true;
}

// A folder relative to the program folder: parts that are safe names (empty = the folder itself).
bool bezpiecznyPodkatalog(const QString& k) {
    QString t = k;
    t.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (t.startsWith(QLatin1Char('/'))) return false;
    for (const QString& czesc : t.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (!bezpiecznaNazwaPliku(czesc)) return false;
    return true;
}

void ustawWykonywalny(const QString& plik) {
    QFile::setPermissions(plik, QFile::permissions(plik) | QFileDevice::ExeOwner | QFileDevice::ExeUser |
                                    QFileDevice::ExeGroup | QFileDevice::ExeOther);
}

QByteArray czytajPlik(const QString& sciezka) {
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int wersjaZBazy(Baza& baza, bool ankieta, const QString& sciezka) {
    const bool otwarta = ankieta ? baza.ankietaOtwarta() : baza.listaOtwarta();
    if (!otwarta) {
        const bool ok = ankieta ? baza.otworzAnkiete(sciezka) : baza.otworzListe(sciezka);
        if (!ok) return 0;
    }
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

bool UruchomProgram(const QString& program, const QStringList& argumenty, bool czekaj) {
    if (!czekaj) return QProcess::startDetached(program, argumenty);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(program, argumenty);
    if (!p.waitForStarted()) return false;
    p.waitForFinished(-1);
    return p.exitStatus() == QProcess::NormalExit;
}

Aktualizacja::Aktualizacja(KontekstAplikacji& k, Baza& baza, Komunikaty& kom, PlikIni& ini)
    : kluczPubliczny(kluczPublicznyAktualizacji()), m_k(k), m_baza(baza), m_kom(kom), m_ini(ini) {
    uruchomProgram = &UruchomProgram;
    wczytajDane = [this](const QString& plik) {
        try {
            return LoadDataFile(m_baza, m_k, m_kom, plik, false) == WynikWczytania::Wczytano;
        } catch (const BladArchiwum& b) {
            m_kom.Komunikat(b.komunikat(), DALEJ, 0);
            return false;
        }
    };
}

QString Aktualizacja::katalogTmp() const { return m_k.katalog_programu + QStringLiteral("tmp/"); }
QString Aktualizacja::sciezkaProgramu() const {
    return m_k.katalog_programu + plikWykonywalny(QStringLiteral("velmira"));
}
QString Aktualizacja::sciezkaAktualizatora() const {
    return m_k.katalog_programu + plikWykonywalny(QStringLiteral("aktualizuj"));
}
QString Aktualizacja::sciezkaPomocy() const { return m_k.katalog_programu + QStringLiteral("pomoc/index.html"); }

QString Aktualizacja::odbierzBladAktualizatora() {
    const QString plik = katalogTmp() + QLatin1String(PLIK_BLEDU_AKTUALIZACJI);
    if (!QFileInfo::exists(plik)) return {};
    const QString tekst = QString::fromUtf8(czytajPlik(plik)).trimmed();
    QFile::remove(plik);
    QDir().rmdir(katalogTmp());
    return tekst;
}

void Aktualizacja::ustalZainstalowane(obiekt_aktualizacji& o) {
    if (czyWbudowana(o.nazwa, "program")) {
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
        o.sciezka = m_ini.czytaj(o.nazwa, QStringLiteral("Obiekt"));
    }
}

bool Aktualizacja::SprawdzAktualizacje(const QString& zrodlo) {
    obiekty.clear();
    stan = Stan::Sprawdzono;
    const QString tmp = katalogTmp();
    const QString staged = tmp + QLatin1String(PLIK_WERSJI);
    const bool zSerwera = zrodlo != QLatin1String(LOKALNIE) && !QFileInfo::exists(staged);
    QByteArray bajty;
    QByteArray podpis;
    if (zSerwera) {
        if (!PobierzDane(zrodlo, &bajty) || bajty.isEmpty() || !czytajPlikWersji(tekstPlikuWersji(bajty))) {
            m_kom.Komunikat(20);
            stan = Stan::BrakPolaczenia;
            return true;
        }
        PobierzDane(zrodlo + QStringLiteral(".sig"), &podpis);
    } else {
        bajty = czytajPlik(staged);
        podpis = czytajPlik(tmp + QLatin1String(PLIK_PODPISU));
    }

    const std::optional<QVector<obiekt_aktualizacji>> lista = czytajPlikWersji(tekstPlikuWersji(bajty));
    const bool podpisOk = podpisPoprawny(bajty, podpisZPliku(podpis), kluczPubliczny);
    if (!lista || !podpisOk) {
        m_kom.Komunikat(QString::fromUtf8(kluczPubliczny.isEmpty() ? KOM_BRAK_KLUCZA : KOM_ZLY_PODPIS), DALEJ, 0);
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
        o.aktualny = o.zainstalowana >= o.dostepna;
        if (!o.aktualny) wynik = false;
    }
    if (zrodlo == QLatin1String(LOKALNIE) && wynik) m_kom.Komunikat(QString::fromUtf8(KOM_NIC_NOWEGO), DALEJ, 0);
    return wynik;
}

void Aktualizacja::odrzuc(const obiekt_aktualizacji& o, const QString& powod, WynikInstalacji& w) {
    w.odrzucone << o.nazwa + QStringLiteral(": ") + powod;
    m_kom.Komunikat(QStringLiteral("Składnik „%1” nie został zaktualizowany.\n%2").arg(o.nazwa, powod), DALEJ, 0);
}

WynikInstalacji Aktualizacja::ZainstalujAktualizacje(const QString& zrodlo) {
    WynikInstalacji w;
    const bool staged = QFileInfo::exists(katalogTmp() + QLatin1String(PLIK_WERSJI));
    if (!zArgumentami && !staged && m_kom.Komunikat(22) != WYNIK_PIERWSZY) {
        w.przerwano = true;
        return w;
    }
    QString kopiaBazy;
    for (obiekt_aktualizacji& o : obiekty) {
        if (o.zainstalowana >= o.dostepna) continue;
        if (!o.strona.isEmpty()) {
            m_kom.Komunikat(QString::fromUtf8(KOM_STRONA), DALEJ, 0);
            if (otworzStrone) otworzStrone(o.strona);
            w.koniecProgramu = true;
            continue;
        }
        if (!zainstalujObiekt(o, zrodlo, w, kopiaBazy)) {
            if (w.uruchomionoAktualizator) return w;  // the program ends; nothing is cleaned up
            continue;
        }
        o.zainstalowana = o.dostepna;
        o.aktualny = true;
        w.zainstalowane << o.nazwa;
        if (w.uruchomionoAktualizator) return w;
    }
    if (!kopiaBazy.isEmpty() && wczytajDane) wczytajDane(kopiaBazy);
    posprzataj();
    return w;
}

bool Aktualizacja::zainstalujObiekt(obiekt_aktualizacji& o, const QString& zrodlo, WynikInstalacji& w,
                                    QString& kopiaBazy) {
    if (!bezpiecznaNazwaPliku(o.nazwa) || !bezpiecznaNazwaPliku(o.pakiet) || !bezpiecznyPodkatalog(o.podkatalog)) {
        odrzuc(o, QStringLiteral("Plik wersji podaje nieprawidłową nazwę obiektu, pakietu lub katalogu."), w);
        return false;
    }
    if (o.rodzaj < RODZAJ_PROGRAM || o.rodzaj > RODZAJ_DO_URUCHOMIENIA) {
        odrzuc(o, QStringLiteral("Nieznany rodzaj obiektu: %1.").arg(o.rodzaj), w);
        return false;
    }
    const QString tmp = katalogTmp();
    const QString pakiet = tmp + o.pakiet;
    if (zrodlo != QLatin1String(LOKALNIE) && !QFileInfo::exists(pakiet)) {
        PobierzPlik(zrodlo + QStringLiteral("velmira_update/") + o.pakiet, pakiet, [this, &o](qint64 a, qint64 b) {
            if (postepPobierania) postepPobierania(o.pakiet, a, b);
        });
        if (koniecPobierania) koniecPobierania();
    }
    if (!QFileInfo::exists(pakiet)) {
        odrzuc(o, QStringLiteral("Nie można pobrać pakietu %1.").arg(o.pakiet), w);
        return false;
    }
    if (o.skrot.isEmpty() || skrotPliku(pakiet) != o.skrot) {
        QFile::remove(pakiet);
        odrzuc(o,
               QStringLiteral("Pakiet %1 różni się od opisanego w podpisanym pliku wersji (niezgodna suma kontrolna).")
                   .arg(o.pakiet),
               w);
        return false;
    }

    // The whole package is unpacked next to it first: a damaged entry or a name leaving the
    // folder stops here, before the installed file is touched.
    QDir rozpakowane(tmp + o.pakiet + QStringLiteral(".d"));
    rozpakowane.removeRecursively();
    struct Sprzatanie {
        QDir& d;
        ~Sprzatanie() { d.removeRecursively(); }
    } sprzatanie{rozpakowane};
    QStringList pliki;
    try {
        TZLBArchive arch;
        arch.OpenArchive(pakiet);
        arch.ExtractAll(rozpakowane.path());
        for (int i = 0; i < arch.FileCount(); ++i) pliki << arch.GetFileEntry(i).nazwa();
        arch.CloseArchive();
    } catch (const BladArchiwum& b) {
        odrzuc(o, QStringLiteral("Pakiet %1 jest uszkodzony: %2").arg(o.pakiet, b.komunikat()), w);
        return false;
    }

    const QString archiwum = m_k.katalogArchiwum() + QLatin1Char('/') + o.nazwa;
    const QString kopia = archiwum + QStringLiteral("/%1.nar").arg(o.zainstalowana);
    if (o.rodzaj == RODZAJ_BAZA) m_baza.zamknijAnkiete();
    if (o.rodzaj == RODZAJ_LISTA) m_baza.zamknijListe();
    if (!o.sciezka.trimmed().isEmpty() && o.rodzaj != RODZAJ_PROGRAM) {
        QDir().mkpath(archiwum);
        QFile pusty(kopia);
        if (pusty.open(QIODevice::WriteOnly | QIODevice::Truncate)) pusty.close();
        try {
            TZLBArchive arch;
            arch.OpenArchive(kopia);
            arch.AddFile(o.sciezka);
            arch.CloseArchive();
        } catch (const BladArchiwum&) {
            // As in the archive's own sequence: a backup that could not be written is not fatal.
        }
    }

    if (o.rodzaj == RODZAJ_PROGRAM) {
        QDir().mkpath(archiwum);
        // Without the updater the program must not end: it would end without being replaced.
        if (!uruchomProgram(sciezkaAktualizatora(), {o.sciezka, pakiet, kopia}, false)) {
            odrzuc(o, QStringLiteral("Nie można uruchomić programu aktualizującego %1.").arg(sciezkaAktualizatora()),
                   w);
            return false;
        }
        m_k.zmiany_w_toku = true;
        w.uruchomionoAktualizator = true;
        w.koniecProgramu = true;
        return true;
    }

    if (o.rodzaj == RODZAJ_BAZA) {
        const QDateTime chwila = QDateTime::currentDateTime();
        try {
            MakeBackup(m_baza, m_k.katalog_programu, chwila);
        } catch (const BladArchiwum& b) {
            m_baza.otworzAnkiete(m_k.sciezka_bazy);
            odrzuc(o, QStringLiteral("Nie można wykonać kopii zapasowej danych: %1").arg(b.komunikat()), w);
            return false;
        }
        kopiaBazy = m_k.katalogArchiwum() + QLatin1Char('/') + nazwaKopiiZapasowej(chwila);
        m_baza.zamknijAnkiete();
        o.sciezka = m_k.sciezka_bazy;
    }

    if (!o.sciezka.isEmpty()) {
        QFile::remove(o.sciezka);
    } else {
        QString pod = o.podkatalog;
        pod.replace(QLatin1Char('\\'), QLatin1Char('/'));
        while (pod.endsWith(QLatin1Char('/'))) pod.chop(1);
        const QString folder = pod.isEmpty() ? m_k.katalog_programu : m_k.katalog_programu + pod + QLatin1Char('/');
        QDir().mkpath(folder);
        o.sciezka = folder + o.pakiet;
    }
    const QString cel = QFileInfo(o.sciezka).absolutePath() + QLatin1Char('/');
    QDir().mkpath(cel);
    QString blad;
    for (const QString& p : pliki) {
        if (!zamienPlikAtomowo(rozpakowane.filePath(p), cel + p, &blad)) {
            // The old file comes back from its backup.
            if (QFileInfo::exists(kopia)) {
                try {
                    TZLBArchive arch;
                    arch.OpenArchive(kopia);
                    arch.ExtractAll(cel);
                    arch.CloseArchive();
                } catch (const BladArchiwum&) {
                }
            }
            if (o.rodzaj == RODZAJ_BAZA) m_baza.otworzAnkiete(m_k.sciezka_bazy);
            if (o.rodzaj == RODZAJ_LISTA) m_baza.otworzListe(m_k.sciezkaListyCzasopism());
            if (o.rodzaj == RODZAJ_BAZA) kopiaBazy.clear();
            odrzuc(o, QStringLiteral("Nie można zapisać pliku %1: %2").arg(cel + p, blad), w);
            return false;
        }
    }

    switch (o.rodzaj) {
        case RODZAJ_LISTA:
            m_baza.otworzListe(o.sciezka);
            break;
        case RODZAJ_BAZA:
            m_baza.otworzAnkiete(m_k.sciezka_bazy);
            break;
        case RODZAJ_DO_URUCHOMIENIA:
            ustawWykonywalny(o.sciezka);
            uruchomProgram(o.sciezka, {}, true);
            [[fallthrough]];
        case RODZAJ_PLIK:
            // A program run once records its version as a plain file does, so that the next
            // check finds it current.
            m_ini.pisz(czyWbudowana(o.nazwa, "pomoc") ? QStringLiteral("pomoc") : o.nazwa, QStringLiteral("wersja"),
                       tekstWersji(o.dostepna));
            m_ini.pisz(czyWbudowana(o.nazwa, "pomoc") ? QStringLiteral("pomoc") : o.nazwa, QStringLiteral("Obiekt"),
                       o.sciezka);
            m_ini.zapisz(m_k.sciezkaUstawien());
            break;
        default:
            break;
    }
    return true;
}

void Aktualizacja::posprzataj() {
    const QString tmp = katalogTmp();
    for (const obiekt_aktualizacji& o : obiekty) {
        if (bezpiecznaNazwaPliku(o.pakiet)) QFile::remove(tmp + o.pakiet);
    }
    QFile::remove(tmp + QLatin1String(PLIK_WERSJI));
    QFile::remove(tmp + QLatin1String(PLIK_PODPISU));
    QDir().rmdir(tmp);
}

QString opisDowiazania(const BladDowiazania& b, const QString& katalog) {
    return QStringLiteral("plik %1 w folderze %2 jest dowiązaniem symbolicznym do %3; aktualizacja nie zapisuje przez "
                          "dowiązania")
        .arg(b.plik(), QDir::cleanPath(katalog), b.cel());
}

WynikAktualizacjiZPliku aktualizujZPliku(Aktualizacja& a, const QString& plik, WynikInstalacji* wynik) {
    // The file is unpacked into tmp/ of the program folder; a link there stops it unwritten.
    TZLBArchive arch;
    arch.OpenArchive(plik);
    try {
        arch.ExtractAll(a.katalogTmp());
    } catch (const BladDowiazania& b) {
        throw BladArchiwum(QStringLiteral("Aktualizacja nie została wykonana: ") +
                           opisDowiazania(b, a.katalogTmp()) + QLatin1Char('.'));
    }
    arch.CloseArchive();
    if (!QFileInfo::exists(a.katalogTmp() + QLatin1String(PLIK_WERSJI))) {
        a.komunikaty().Komunikat(QString::fromUtf8(KOM_BRAK_AKTUALIZACJI_W_PLIKU), DALEJ, 0);
        return WynikAktualizacjiZPliku::BrakPlikuWersji;
    }
    if (a.SprawdzAktualizacje(QLatin1String(LOKALNIE)))
        return a.stan == Aktualizacja::Stan::Odrzucono ? WynikAktualizacjiZPliku::Odrzucono
                                                       : WynikAktualizacjiZPliku::NicNowego;
    const WynikInstalacji w = a.ZainstalujAktualizacje(QLatin1String(LOKALNIE));
    if (wynik) *wynik = w;
    return WynikAktualizacjiZPliku::Zainstalowano;
}

QString potwierdzenieAktualizacji(const QStringList& zainstalowane)
{
    QStringList nazwy;
    for (QString n : zainstalowane) nazwy << n.replace(QLatin1Char('_'), QLatin1Char(' '));
    return QStringLiteral("Aktualizacja została zainstalowana.\nZaktualizowane składniki: %1.")
        .arg(nazwy.join(QStringLiteral(", ")));
}

}  // namespace velmira
