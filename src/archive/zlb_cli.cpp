/*
 * Carries out the zlb, merge and export commands. Wrong arguments end with 2 and failed work with
 * 1, with the reason on `err`. Merge, and export when it is given data files, work through
 * WczytanyPlik, which copies the program folder's dane/ to a temporary folder and loads the file
 * there. Commands that change an archive or a data file hold its BlokadaPliku from before the
 * first read until they return. The archive code reports some failures by throwing BladArchiwum,
 * which is turned into a message here.
 */
#include "zlb_cli.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <QTemporaryDir>

#include "archive/laczenie.h"
#include "archive/pliki_danych.h"
#include "archive/tzlbarchive.h"
#include "archive/zapis_plikow.h"
#include "shell/komunikaty.h"
#include "shell/kontekst.h"
#include "store/baza.h"
#include "store/dziennik_niezapisanych.h"
#include "store/arkusz_ankiety.h"
#include "store/eksport_sekcji.h"

namespace velmira {

namespace {

struct NazwaPoziomu {
    const char* nazwa;
    TFileCompressionLevel poziom;
};
// The words are compared exactly, so "None" or "MAXIMUM" is refused.
constexpr NazwaPoziomu POZIOMY[] = {
    {"none", fcNone}, {"fastest", fcFastest}, {"default", fcDefault}, {"maximum", fcMaximum}};

QString bezwzgledna(const QString& sciezka) { return QFileInfo(sciezka).absoluteFilePath(); }

// Returns the exit code, so a caller can print the usage and leave in one statement.
int zlyArgument(QTextStream& err, const QString& tekst)
{
    err << tekst << "\n"
        << "Użycie: zlb list ARCHIWUM | zlb add ARCHIWUM PLIK [--level none|fastest|default|maximum]"
           " | zlb replace ARCHIWUM INDEKS PLIK | zlb extract ARCHIWUM KATALOG [--check-crc]\n";
    return 2;
}

// Prints one line per entry with tabs between the columns: index, name, original size, stored
// size, raw or compressed, and the CRC as eight hex digits (255 gives 000000ff). The caller has
// made sure that `a` has one element.
int lista(const QStringList& a, QTextStream& out)
{
    TZLBArchive arch;
    arch.OpenArchive(bezwzgledna(a[0]));
    for (int i = 0; i < arch.FileCount(); ++i) {
        const TZLBFileEntry w = arch.GetFileEntry(i);
        // Folder and name are joined as they stand; no separator is put between them.
        const QString nazwa = w.FilePath.isEmpty() ? w.nazwa() : w.sciezka() + w.nazwa();
        out << i << '\t' << nazwa << '\t' << w.UncompressedSize << '\t' << w.StoredSize << '\t'
            << (w.StoredRaw == 1 ? "raw" : "compressed") << '\t'
            << QStringLiteral("%1").arg(w.FileCrc, 8, 16, QLatin1Char('0')) << '\n';
    }
    arch.CloseArchive();
    return 0;
}

// Works on its own copy of the list, because the option and its value are cut out wherever they
// stand: "a.zlb --level none p.txt" has i = 1, loses elements 1 and 2 and leaves the two names
// expected below.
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
    // Declared before `arch`, so that the lock is released only after the archive object is gone.
    BlokadaPliku blokada(archiwum);
    QString komunikat;
    if (!blokada.zablokuj(&komunikat)) {
        err << komunikat << "\n";
        return 1;
    }
    // Asked only once the lock is held. Asked earlier, an archive made by another process during
    // the wait would count as new and be deleted when this command fails.
    const bool nowe = !QFileInfo::exists(archiwum);
    if (nowe) {
        // An empty file is put in place for OpenArchive to open; `f` closes at the end of this
        // block, before that call.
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
        // AddFile can fail by returning false or by throwing. Both ways remove the archive if this
        // command created it; one that existed before is not deleted.
        if (!arch.AddFile(plik)) {
            err << arch.ostatniBlad() << "\n";
            arch.CloseArchive();
            if (nowe) QFile::remove(archiwum);
            return 1;
        }
    } catch (const BladArchiwum&) {
        if (nowe) QFile::remove(archiwum);
        // Passed on to cliZlb, which prints the message with the archive's name in front.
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
    // Only the form is checked: "x" or "1.5" is refused here, while any whole number that fits an
    // int is passed on as given.
    if (!ok) return zlyArgument(err, QStringLiteral("INDEKS musi być liczbą: %1").arg(a[1]));
    // Taken before the archive is opened, so that no other writer changes it between the reading
    // of its entries and the replacement.
    BlokadaPliku blokada(bezwzgledna(a[0]));
    QString komunikat;
    if (!blokada.zablokuj(&komunikat)) {
        err << komunikat << "\n";
        return 1;
    }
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
    // The option may stand anywhere and be repeated; the count tells whether it was there, and the
    // removal leaves just the names to be counted.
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
    // One try surrounds all the commands, so the functions above may let BladArchiwum pass without
    // naming the file themselves.
    try {
        if (polecenie == QLatin1String("list")) {
            if (a.size() != 1) return zlyArgument(err, QStringLiteral("Podaj ARCHIWUM"));
            return lista(a, out);
        }
        if (polecenie == QLatin1String("add")) return dodaj(a, err);
        if (polecenie == QLatin1String("replace")) return zastap(a, err);
        if (polecenie == QLatin1String("extract")) return rozpakuj(a, err);
    } catch (const BladArchiwum& b) {
        // The archive's messages do not say which file they are about: the first argument
        // that is not an option (or an option's value) names it.
        for (qsizetype i = 0; i < a.size(); ++i) {
            // In "add --level none a.zlb p.txt" this steps over "none", and a.zlb is the name
            // printed.
            if (a[i] == QLatin1String("--level")) {
                ++i;
                continue;
            }
            if (a[i].startsWith(QLatin1String("--"))) continue;
            err << QDir::toNativeSeparators(bezwzgledna(a[i])) << ": ";
            break;
        }
        err << b.komunikat() << "\n";
        return 1;
    }
    // Reached only by an unknown command, as each known one returns above or ends in the catch.
    return zlyArgument(err, QStringLiteral("Nieznane polecenie zlb: %1").arg(polecenie));
}

namespace {

// Messages of the load and the merge: kept for the report, questions answered "Tak".
class OdpowiedziMerge : public Odpowiadajacy {
public:
    explicit OdpowiedziMerge(QTextStream& err) : m_err(err) {}
    // Each message gets the same first answer, whichever buttons it offers. Those with a Tak
    // button are echoed to `err`, so that the user can see what was agreed to on their behalf.
    Odpowiedz pokaz(const QString& tekst, int przyciski, bool) override
    {
        ostatni = tekst;
        if (przyciski & TAK) m_err << tekst << "\n(odpowiedź: Tak)\n";
        return {WYNIK_PIERWSZY, false};
    }
    // The latest message shown. It serves as the reason when a load or merge ends without success
    // but also without an error text.
    QString ostatni;

private:
    QTextStream& m_err;
};

// A program folder in the system temporary folder holding copies of the files of the
// program folder's dane/, so that work on it leaves the user's survey database as it was.
class KatalogProgramuTymczasowy {
public:
    bool przygotuj(const QString& katalogProgramu, QTextStream& err)
    {
        // The folder is made together with the object, where a failure cannot be returned, so it
        // is checked here before the first use.
        if (!m_dir->isValid()) {
            err << "Nie można utworzyć katalogu tymczasowego\n";
            return false;
        }
        const QString dane = katalog() + QStringLiteral("dane/");
        QDir().mkpath(dane);
        // The program folder's path must end with a slash, because "dane" is appended directly.
        const QDir zrodlo(katalogProgramu + QStringLiteral("dane"));
        // Takes the plain files directly in dane/, without subfolders or hidden files. A
        // database's journals beside it are copied too, so that changes still kept in them are not
        // lost. A missing or empty dane/ gives an empty list and is no failure.
        for (const QString& f : zrodlo.entryList(QDir::Files)) {
            if (!QFile::copy(zrodlo.filePath(f), dane + f)) {
                err << QStringLiteral("nie można otworyć pliku (%1)").arg(zrodlo.filePath(f)) << "\n";
                return false;
            }
            // QFile::copy takes over the mode of the source; without this a read-only original
            // would give a copy that cannot be opened for writing.
            QFile::setPermissions(dane + f, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                                QFileDevice::WriteUser);
        }
        return true;
    }
    // Ends with a slash, as code that appends "dane/" to a program folder expects.
    QString katalog() const { return QDir(m_dir->path()).absolutePath() + QLatin1Char('/'); }

private:
    // Holds a copy of the unit's data: readable by its owner only.
    std::unique_ptr<QTemporaryDir> m_dir = utworzKatalogTymczasowy();
};

// A data file loaded into a temporary program folder (see KatalogProgramuTymczasowy), with
// the load's questions answered "Tak" and reported on `err`.
class WczytanyPlik {
public:
    // `kom` is given k.komunikaty and the address of `odpowiedzi`, so both must be declared before
    // it. The object is of use only after wczytaj() has returned true.
    explicit WczytanyPlik(QTextStream& err) : odpowiedzi(err), kom(k.komunikaty, &odpowiedzi) {}
    // False when the file is missing or refused, or the copy cannot be made; the reason is on `err`.
    bool wczytaj(const QString& katalogProgramu, const QString& plik, QTextStream& err)
    {
        // Checked first, so that a mistyped name does not cost a copy of the whole dane/ folder.
        if (!QFileInfo(plik).isFile()) {
            err << plik << ": " << komunikatBrakPliku() << "\n";
            return false;
        }
        if (!tymczasowy.przygotuj(katalogProgramu, err)) return false;
        // The context has to point into the temporary folder before the database is opened; with
        // the user's own folder here, the load would overwrite their survey.
        k.katalog_programu = tymczasowy.katalog();
        k.sciezka_bazy = sciezkaBazyAnkiety(k.katalog_programu);
        QString blad;
        if (!baza.otworzAnkiete(k.sciezka_bazy, &blad)) {
            err << blad << "\n";
            return false;
        }
        try {
            const WynikWczytania w = LoadDataFile(baza, k, kom, plik, false, {}, &blad);
            if (w != WynikWczytania::Wczytano) {
                // With the result Blad the reason is in `blad`; otherwise the load was turned down
                // through a message, which `odpowiedzi` has kept.
                err << plik << ": " << (w == WynikWczytania::Blad ? blad : odpowiedzi.ostatni) << "\n";
                return false;
            }
        } catch (const BladArchiwum& b) {
            // Archive errors end here as a plain false, so eksportJsonl can skip a damaged file
            // and go on with the next without a try of its own.
            err << plik << ": " << b.komunikat() << "\n";
            return false;
        }
        return true;
    }

    // The order of the members matters: they are destroyed from the last to the first, so the
    // database is closed before `tymczasowy` deletes the folder it lies in.
    KatalogProgramuTymczasowy tymczasowy;
    KontekstAplikacji k;
    Baza baza;
    OdpowiedziMerge odpowiedzi;
    Komunikaty kom;
};

int zlyArgumentMerge(QTextStream& err, const QString& tekst)
{
    err << tekst << "\nUżycie: merge DOCELOWY.dvx ZRODLOWY.dvx... [--sections 1,2,...,22,inne] [--force]\n";
    return 2;
}

}  // namespace

// Merges the source files into the target in the order given. All the work is done on a temporary
// database and the target is written once, after the last source, so a failure at any source
// leaves the target file unchanged.
int cliMerge(const QString& katalog, const QStringList& args, QTextStream& /*out*/, QTextStream& err)
{
    QStringList a = args;
    // --force: unsaved work of an interrupted run in the program folder is kept in archiwum/
    // and the merge goes on.
    const bool wymus = a.removeAll(QStringLiteral("--force")) > 0;
    const int liczbaWpisow = static_cast<int>(wpisyLaczenia().size());
    // Without --sections everything is merged; the option clears this and marks only what it
    // lists.
    QVector<bool> zaznaczone(liczbaWpisow, true);
    const qsizetype s = a.indexOf(QStringLiteral("--sections"));
    if (s >= 0) {
        if (s + 1 >= a.size()) return zlyArgumentMerge(err, QStringLiteral("Brak listy --sections"));
        zaznaczone.fill(false);
        // Sections 1..22 by number and "inne" for the last entry; 23 (the person filling in
        // the questionnaire) is never merged, so its number is not accepted.
        const QStringList lista = a[s + 1].split(QLatin1Char(','), Qt::SkipEmptyParts);
        bool ktoras = false;
        for (const QString& c : lista) {
            // SkipEmptyParts drops the empty pieces of "1,,2" but not a piece made of spaces,
            // which is passed over here. A list with nothing else in it leaves `ktoras` false and
            // is refused below.
            if (c.trimmed().isEmpty()) continue;
            bool ok = false;
            int n = c.trimmed().toInt(&ok);
            // The last entry cannot be chosen by number, only by name. With 23 entries the numbers
            // 1 to 22 are accepted and "inne" becomes 23; "3,5,inne" then marks indexes 2, 4 and
            // 22.
            if (!ok || n < 1 || n >= liczbaWpisow) ok = false;
            if (c.trimmed().compare(QLatin1String("inne"), Qt::CaseInsensitive) == 0) {
                n = liczbaWpisow;
                ok = true;
            }
            if (!ok) return zlyArgumentMerge(err, QStringLiteral("Nieznana sekcja: %1").arg(c));
            zaznaczone[n - 1] = true;
            ktoras = true;
        }
        if (!ktoras) return zlyArgumentMerge(err, QStringLiteral("Pusta lista --sections"));
        // Takes out the option with its list, so that what remains is the target followed by the
        // sources.
        a.remove(s, 2);
    }
    if (a.size() < 2) return zlyArgumentMerge(err, QStringLiteral("Podaj plik docelowy i co najmniej jeden źródłowy"));
    // Comes after all the argument checks, so a mistyped command does not touch unsaved work, and
    // before the lock, so a refusal here keeps no other writer waiting.
    if (!pozwolMimoNiezapisanych(katalog, wymus, err)) return 1;
    const QString cel = bezwzgledna(a[0]);
    QStringList zrodla;
    for (qsizetype i = 1; i < a.size(); ++i) zrodla << bezwzgledna(a[i]);
    // The target is locked from its reading to its replacement: a second writer waits
    // (or gives up) rather than have one of the two results lost.
    BlokadaPliku blokada(cel);
    QString komunikat;
    if (!blokada.zablokuj(&komunikat)) {
        err << komunikat << "\n";
        return 1;
    }
    // A program folder of its own, so that the user's survey database is not touched.
    WczytanyPlik wczytany(err);
    // The reason is already on `err`. The temporary folder lives as long as `wczytany`, that is
    // until this function returns, and the references below point into that object.
    if (!wczytany.wczytaj(katalog, cel, err)) return 1;
    Baza& baza = wczytany.baza;
    const QString program = wczytany.k.katalog_programu;
    OdpowiedziMerge& odpowiedzi = wczytany.odpowiedzi;
    QString blad;
    // Names the file in hand for the catch below, since BladArchiwum does not carry it. It must be
    // moved on before each call that can throw.
    QString biezacy = cel;
    IndeksyLaczenia indeksy;  // the target's lists keyed once for all the sources
    try {
        for (const QString& zrodlo : zrodla) {
            biezacy = zrodlo;
            // Cleared so that a message from the target or an earlier source is not reported as
            // the reason for this one.
            odpowiedzi.ostatni.clear();
            const WynikLaczenia r = PolaczDane(baza, program, wczytany.kom, zrodlo, zaznaczone, {}, &blad, &indeksy);
            if (r != WynikLaczenia::Polaczono) {
                err << zrodlo << ": " << (r == WynikLaczenia::Blad ? blad : odpowiedzi.ostatni) << "\n";
                return 1;
            }
        }
        biezacy = cel;
        // The lock taken above is still held here, so the file being replaced is the one that was
        // read, as far as other holders of the lock are concerned.
        if (!zapiszPlikDanych(baza, program, cel, &blad)) {
            err << cel << ": Uwaga! Z jakiegoś powodu zbiór nie został zapisany - plik pozostał bez zmian.\nSzczegóły: "
                << blad << "\n";
            return 1;
        }
    } catch (const BladArchiwum& b) {
        err << biezacy << ": " << b.komunikat() << "\n";
        return 1;
    }
    return 0;
}

namespace {

const char UZYCIE_EKSPORTU[] =
    "Użycie: velmira-cli export [--home KATALOG] [PLIK.dvx] --json\n"
    "        velmira-cli export [--home KATALOG] [PLIK.dvx] --xlsx WYJSCIE.xlsx\n"
    "        velmira-cli export [--home KATALOG] --jsonl WYJSCIE.jsonl PLIK.dvx...\n";

// One line of the table of many data files: the object of export --json with the file's
// name and the unit's name and REGON from section 1 beside it.
QByteArray liniaJsonl(QJsonObject ankieta, const QString& plik)
{
    // A field that is missing or is not a string gives an empty text. Compact JSON has no line
    // breaks and escapes those inside values, so each record stays on one line.
    const QJsonObject pola = ankieta.value(QStringLiteral("fields")).toObject();
    ankieta.insert(QStringLiteral("file"), plik);
    ankieta.insert(QStringLiteral("unit_name"), pola.value(QStringLiteral("e001")).toString());
    ankieta.insert(QStringLiteral("unit_regon"), pola.value(QStringLiteral("e003")).toString());
    return QJsonDocument(ankieta).toJson(QJsonDocument::Compact) + '\n';
}

// A file that cannot be read is skipped and the rest still written, but the result is 0 only when
// none was skipped. With three files of which one is refused, two lines are saved, "2 z 3" is
// reported and the exit code is 1.
int eksportJsonl(const QString& katalog, const QString& wyjscie, const QStringList& pliki, QTextStream& out,
                 QTextStream& err)
{
    // Opened before the first load, so that an output folder without write access is found before
    // any long work. Each early return below destroys `cel`, which removes the temporary file and
    // leaves an older output as it was.
    PlikObokCelu cel(wyjscie);
    if (!cel.ok()) {
        err << "Nie można zapisać pliku " << wyjscie << ": " << cel.blad() << "\n";
        return 1;
    }
    int zapisane = 0;
    // One data file at a time, each in a program folder of its own that goes with it.
    for (const QString& plik : pliki) {
        // Declared outside the block so that only the JSON outlives it: the database and its
        // temporary folder are gone before the line is written, and no more than one copy exists
        // at a time.
        std::optional<QJsonObject> ankieta;
        {
            WczytanyPlik wczytany(err);
            if (wczytany.wczytaj(katalog, bezwzgledna(plik), err)) {
                QString blad;
                ankieta = ankietaJson(wczytany.baza, wczytany.k, &blad);
                if (!ankieta) err << plik << ": " << blad << "\n";
            }
        }
        if (!ankieta) {
            err << plik << ": pominięty.\n";
            continue;
        }
        const QByteArray linia = liniaJsonl(std::move(*ankieta), plik);
        // A short write, as on a full disk, counts as a failure of the whole export; going on
        // would leave a broken line in the middle.
        if (cel.plik().write(linia) != linia.size()) {
            err << "Nie można zapisać pliku " << wyjscie << ": " << cel.plik().errorString()
                << "\nPlik pozostał bez zmian.\n";
            return 1;
        }
        ++zapisane;
    }
    const int pominiete = int(pliki.size()) - zapisane;
    // Returns before zastap(), so a run that read nothing does not replace an earlier export with
    // an empty file.
    if (zapisane == 0) {
        err << "Żaden zbiór nie został odczytany; plik " << wyjscie << " pozostał bez zmian.\n";
        return 1;
    }
    QString blad;
    // flush() comes first because zastap() closes the file without reporting a failed write. If
    // flush() fails, `blad` is still empty and the message comes from the file itself.
    if (!cel.plik().flush() || !cel.zastap(&blad)) {
        err << "Nie można zapisać pliku " << wyjscie << ": " << (blad.isEmpty() ? cel.plik().errorString() : blad)
            << "\nPlik pozostał bez zmian.\n";
        return 1;
    }
    out << "Zapisano " << zapisane << " z " << pliki.size() << " zbiorów do pliku " << wyjscie << ".\n";
    if (pominiete > 0) {
        err << "Pominięto zbiorów: " << pominiete << ".\n";
        return 1;
    }
    return 0;
}

}  // namespace

int cliEksport(const QString& katalog, const QStringList& args, QTextStream& out, QTextStream& err)
{
    QStringList a = args;
    const qsizetype jsonl = a.indexOf(QStringLiteral("--jsonl"));
    const qsizetype xlsx = a.indexOf(QStringLiteral("--xlsx"));
    const bool json = a.contains(QStringLiteral("--json"));
    // Exactly one of the three modes must be given; both none and two of them show the usage. A
    // mode given twice counts once here, and its second copy is caught later by bezOpcji().
    if (int(jsonl >= 0) + int(xlsx >= 0) + int(json) != 1) {
        err << UZYCIE_EKSPORTU;
        return 2;
    }
    // Cuts an option and its value out of `a` and returns the value, or nothing when the list ends
    // or another option follows. Index 0 in "--xlsx o.xlsx d.dvx" returns o.xlsx and leaves d.dvx.
    // The removal shifts later elements, so an index found earlier must not be used after a call.
    auto opcja = [&a](qsizetype i) -> std::optional<QString> {
        if (i + 1 >= a.size() || a[i + 1].startsWith(QLatin1String("--"))) return std::nullopt;
        const QString wartosc = a[i + 1];
        a.remove(i, 2);
        return wartosc;
    };
    // To be asked after the known option has been cut out: whatever still begins with "--" is then
    // unknown or repeated.
    auto bezOpcji = [&a] {
        for (const QString& x : a)
            if (x.startsWith(QLatin1String("--"))) return false;
        return true;
    };
    if (jsonl >= 0) {
        const std::optional<QString> wyjscie = opcja(jsonl);
        // This form needs at least one data file; it does not fall back on the program's own
        // survey database as the other two do.
        if (!wyjscie || a.isEmpty() || !bezOpcji()) {
            err << UZYCIE_EKSPORTU;
            return 2;
        }
        return eksportJsonl(katalog, *wyjscie, a, out, err);
    }
    if (xlsx >= 0) {
        const std::optional<QString> wyjscie = opcja(xlsx);
        if (!wyjscie || a.size() > 1 || !bezOpcji()) {
            err << UZYCIE_EKSPORTU;
            return 2;
        }
        // Checked before any data are loaded, so a wrong ending costs no time.
        if (formatArkusza(*wyjscie) != FormatArkusza::Xlsx) {
            err << "Plik skoroszytu musi mieć rozszerzenie .xlsx: " << *wyjscie << "\n";
            return 2;
        }
        // value(0) gives an empty string when no file was named, which naDanychAnkiety takes as
        // the program folder's own database.
        return naDanychAnkiety(katalog, a.value(0), err, [&](Baza& baza, KontekstAplikacji& k) {
            QString blad;
            if (!zapiszAnkieteXlsx(baza, k, *wyjscie, &blad)) {
                err << blad << "\n";
                return 1;
            }
            out << QString::fromUtf8("Eksport został zakończony: ") << *wyjscie << ".\n";
            return 0;
        });
    }
    // Removes a single copy, so a repeated --json is refused by bezOpcji() below.
    a.removeOne(QStringLiteral("--json"));
    if (a.size() > 1 || !bezOpcji()) {
        err << UZYCIE_EKSPORTU;
        return 2;
    }
    if (a.isEmpty()) return eksportSekcji(katalog, {QStringLiteral("--json")}, out, err);

    // The data file is loaded into a copy of the program's databases; the survey database
    // of the program folder is only copied, never opened.
    WczytanyPlik wczytany(err);
    if (!wczytany.wczytaj(katalog, bezwzgledna(a[0]), err)) return 1;
    return eksportBazy(wczytany.baza, wczytany.k, out, err);
}

// Runs `praca` on the data file, or on the program folder's own database when `plik` is empty, and
// returns its exit code. The objects passed to `praca` live only until it returns, so it must not
// keep references to them.
int naDanychAnkiety(const QString& katalog, const QString& plik, QTextStream& err,
                    const std::function<int(Baza&, KontekstAplikacji&)>& praca)
{
    if (!plik.isEmpty()) {
        // Changes made by `praca` in this branch go to the temporary copy and vanish with it.
        WczytanyPlik wczytany(err);
        if (!wczytany.wczytaj(katalog, bezwzgledna(plik), err)) return 1;
        return praca(wczytany.baza, wczytany.k);
    }
    // Here the user's database is opened in place, without a copy, so whatever `praca` writes to
    // it stays.
    KontekstAplikacji k;
    k.katalog_programu = katalog;
    k.sciezka_bazy = sciezkaBazyAnkiety(katalog);
    Baza baza;
    QString blad;
    if (!baza.otworzAnkiete(k.sciezka_bazy, &blad)) {
        err << blad << "\n";
        return 1;
    }
    return praca(baza, k);
}

}  // namespace velmira
