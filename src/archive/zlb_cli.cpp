#include "zlb_cli.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QTemporaryDir>

#include "archive/laczenie.h"
#include "archive/pliki_danych.h"
#include "archive/tzlbarchive.h"
#include "shell/komunikaty.h"
#include "shell/kontekst.h"
#include "store/baza.h"

namespace velmira {

namespace {

struct NazwaPoziomu {
    const char* nazwa;
    TFileCompressionLevel poziom;
};
constexpr NazwaPoziomu POZIOMY[] = {
    {"none", fcNone}, {"fastest", fcFastest}, {"default", fcDefault}, {"maximum", fcMaximum}};

QString bezwzgledna(const QString& sciezka) { return QFileInfo(sciezka).absoluteFilePath(); }

int zlyArgument(QTextStream& err, const QString& tekst)
{
    err << tekst << "\n"
        << "Użycie: zlb list ARCHIWUM | zlb add ARCHIWUM PLIK [--level none|fastest|default|maximum]"
           " | zlb replace ARCHIWUM INDEKS PLIK | zlb extract ARCHIWUM KATALOG [--check-crc]\n";
    return 2;
}

int lista(const QStringList& a, QTextStream& out)
{
    TZLBArchive arch;
    arch.OpenArchive(bezwzgledna(a[0]));
    for (int i = 0; i < arch.FileCount(); ++i) {
        const TZLBFileEntry w = arch.GetFileEntry(i);
        const QString nazwa = w.FilePath.isEmpty() ? w.nazwa() : w.sciezka() + w.nazwa();
        out << i << '\t' << nazwa << '\t' << w.UncompressedSize << '\t' << w.StoredSize << '\t'
            << (w.StoredRaw == 1 ? "raw" : "compressed") << '\t'
            << QStringLiteral("%1").arg(w.FileCrc, 8, 16, QLatin1Char('0')) << '\n';
    }
    arch.CloseArchive();
    return 0;
}

int dodaj(QStringList a, QTextStream& err)
{
    TFileCompressionLevel poziom = fcDefault;
    const qsizetype i = a.indexOf(QStringLiteral("--level"));
    if (i >= 0) {
        if (i + 1 >= a.size()) return zlyArgument(err, QStringLiteral("Brak wartości --level"));
        bool znany = false;
        for (const NazwaPoziomu& p : POZIOMY)
            if (a[i + 1] == QLatin1String(p.nazwa)) {
                poziom = p.poziom;
                znany = true;
            }
        if (!znany) return zlyArgument(err, QStringLiteral("Nieznany poziom kompresji: %1").arg(a[i + 1]));
        a.remove(i, 2);
    }
    if (a.size() != 2) return zlyArgument(err, QStringLiteral("Podaj ARCHIWUM i PLIK"));
    const QString archiwum = bezwzgledna(a[0]);
    const QString plik = bezwzgledna(a[1]);
    const bool nowe = !QFileInfo::exists(archiwum);
    if (nowe) {
        QFile f(archiwum);
        if (!f.open(QIODevice::WriteOnly)) {
            err << QStringLiteral("nie można otworyć pliku (%1)").arg(archiwum) << "\n";
            return 1;
        }
    }
    TZLBArchive arch;
    arch.CompressionLevel = poziom;
    try {
        arch.OpenArchive(archiwum);
        if (!arch.AddFile(plik)) {
            err << arch.ostatniBlad() << "\n";
            arch.CloseArchive();
            if (nowe) QFile::remove(archiwum);
            return 1;
        }
    } catch (const BladArchiwum&) {
        if (nowe) QFile::remove(archiwum);
        throw;
    }
    arch.CloseArchive();
    return 0;
}

int zastap(const QStringList& a, QTextStream& err)
{
    if (a.size() != 3) return zlyArgument(err, QStringLiteral("Podaj ARCHIWUM, INDEKS i PLIK"));
    bool ok = false;
    const int indeks = a[1].toInt(&ok);
    if (!ok) return zlyArgument(err, QStringLiteral("INDEKS musi być liczbą: %1").arg(a[1]));
    TZLBArchive arch;
    arch.OpenArchive(bezwzgledna(a[0]));
    if (!arch.ReplaceFile(bezwzgledna(a[2]), indeks)) {
        err << arch.ostatniBlad() << "\n";
        return 1;
    }
    arch.CloseArchive();
    return 0;
}

int rozpakuj(QStringList a, QTextStream& err)
{
    const bool sprawdz = a.removeAll(QStringLiteral("--check-crc")) > 0;
    if (a.size() != 2) return zlyArgument(err, QStringLiteral("Podaj ARCHIWUM i KATALOG"));
    TZLBArchive arch;
    arch.CheckCRC = sprawdz;
    arch.OpenArchive(bezwzgledna(a[0]));
    arch.ExtractAll(bezwzgledna(a[1]));
    arch.CloseArchive();
    return 0;
}

}  // namespace

int cliZlb(const QString& /*katalog*/, const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.isEmpty()) return zlyArgument(err, QStringLiteral("Brak polecenia zlb"));
    const QString polecenie = args[0];
    const QStringList a = args.mid(1);
    try {
        if (polecenie == QLatin1String("list")) {
            if (a.size() != 1) return zlyArgument(err, QStringLiteral("Podaj ARCHIWUM"));
            return lista(a, out);
        }
        if (polecenie == QLatin1String("add")) return dodaj(a, err);
        if (polecenie == QLatin1String("replace")) return zastap(a, err);
        if (polecenie == QLatin1String("extract")) return rozpakuj(a, err);
    } catch (const BladArchiwum& b) {
        err << b.komunikat() << "\n";
        return 1;
    }
    return zlyArgument(err, QStringLiteral("Nieznane polecenie zlb: %1").arg(polecenie));
}

namespace {

// Messages of the load and the merge: kept for the report, questions answered "Tak".
class OdpowiedziMerge : public Odpowiadajacy {
public:
    explicit OdpowiedziMerge(QTextStream& err) : m_err(err) {}
    Odpowiedz pokaz(const QString& tekst, int przyciski, bool) override
    {
        ostatni = tekst;
        if (przyciski & TAK) m_err << tekst << "\n(odpowiedź: Tak)\n";
        return {WYNIK_PIERWSZY, false};
    }
    QString ostatni;

private:
    QTextStream& m_err;
};

int zlyArgumentMerge(QTextStream& err, const QString& tekst)
{
    err << tekst << "\nUżycie: merge DOCELOWY.dvx ZRODLOWY.dvx... [--sections 1,2,...,22,inne]\n";
    return 2;
}

}  // namespace

int cliMerge(const QString& katalog, const QStringList& args, QTextStream& /*out*/, QTextStream& err)
{
    QStringList a = args;
    const int liczbaWpisow = static_cast<int>(wpisyLaczenia().size());
    QVector<bool> zaznaczone(liczbaWpisow, true);
    const qsizetype s = a.indexOf(QStringLiteral("--sections"));
    if (s >= 0) {
        if (s + 1 >= a.size()) return zlyArgumentMerge(err, QStringLiteral("Brak listy --sections"));
        zaznaczone.fill(false);
        for (const QString& c : a[s + 1].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            int n = c.trimmed().toInt(&ok);
            if (c.trimmed().compare(QLatin1String("inne"), Qt::CaseInsensitive) == 0) {
                n = liczbaWpisow;
                ok = true;
            }
            if (!ok || n < 1 || n > liczbaWpisow)
                return zlyArgumentMerge(err, QStringLiteral("Nieznana sekcja: %1").arg(c));
            zaznaczone[n - 1] = true;
        }
        a.remove(s, 2);
    }
    if (a.size() < 2) return zlyArgumentMerge(err, QStringLiteral("Podaj plik docelowy i co najmniej jeden źródłowy"));
    const QString cel = bezwzgledna(a[0]);
    QStringList zrodla;
    for (qsizetype i = 1; i < a.size(); ++i) zrodla << bezwzgledna(a[i]);
    if (!QFileInfo(cel).isFile()) {
        err << cel << ": "
            << "Dane nie mogą zostać wczytane - nie wskazano skompresowanego zbioru z danymi lub zbiór nie istnieje."
            << "\n";
        return 1;
    }

    // A program folder of its own, so that the user's survey database is not touched.
    QTemporaryDir tymczasowy;
    if (!tymczasowy.isValid()) {
        err << "Nie można utworzyć katalogu tymczasowego\n";
        return 1;
    }
    const QString program = QDir(tymczasowy.path()).absolutePath() + QLatin1Char('/');
    QDir().mkpath(program + QStringLiteral("dane"));
    const QDir dane(katalog + QStringLiteral("dane"));
    for (const QString& f : dane.entryList(QDir::Files)) {
        if (!QFile::copy(dane.filePath(f), program + QStringLiteral("dane/") + f)) {
            err << QStringLiteral("nie można otworyć pliku (%1)").arg(dane.filePath(f)) << "\n";
            return 1;
        }
        QFile::setPermissions(program + QStringLiteral("dane/") + f,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                  QFileDevice::WriteUser);
    }

    Baza baza;
    QString blad;
    if (!baza.otworzAnkiete(sciezkaBazyAnkiety(program), &blad)) {
        err << blad << "\n";
        return 1;
    }
    KontekstAplikacji k;
    k.katalog_programu = program;
    OdpowiedziMerge odpowiedzi(err);
    Komunikaty kom(k.komunikaty, &odpowiedzi);

    QString biezacy = cel;
    try {
        const WynikWczytania w = LoadDataFile(baza, k, kom, cel, false, {}, &blad);
        if (w != WynikWczytania::Wczytano) {
            err << cel << ": " << (w == WynikWczytania::Blad ? blad : odpowiedzi.ostatni) << "\n";
            return 1;
        }
        for (const QString& zrodlo : zrodla) {
            biezacy = zrodlo;
            odpowiedzi.ostatni.clear();
            const WynikLaczenia r = PolaczDane(baza, program, kom, zrodlo, zaznaczone, {}, &blad);
            if (r != WynikLaczenia::Polaczono) {
                err << zrodlo << ": " << (r == WynikLaczenia::Blad ? blad : odpowiedzi.ostatni) << "\n";
                return 1;
            }
        }
        biezacy = cel;
        if (!zapiszPlikDanych(baza, program, cel, &blad)) {
            err << cel << ": " << blad << "\n";
            return 1;
        }
    } catch (const BladArchiwum& b) {
        err << biezacy << ": " << b.komunikat() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace velmira
