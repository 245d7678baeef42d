/*
 * Runs the list commands of velmira-cli: text import, XML import, XML export and spreadsheet
 * export. komendaWykazy picks a handler by the first argument, opens the database, reads section
 * 100 and only then calls the handler. Each handler checks its arguments and reads the current
 * list through WykazWBazie, which hides whether the kind is kept by the list store or in a section
 * grid. Results go to `out` and errors to `err`. The exit code is 2 for a command line that cannot
 * be interpreted, 1 for a failure in the structure, file, data or database, and 0 otherwise.
 */
#include "import/komenda_wykazy.h"

#include <QFile>
#include <QFileInfo>

#include "import/dekodowanie.h"
#include "import/identyfikacja.h"
#include "import/import_tekstu.h"
#include "import/wykaz_xml.h"
#include "lists/arkusz.h"
#include "lists/lista_czasopism.h"
#include "lists/rodzaje_wykazow.h"
#include "lists/siatka_dane.h"
#include "shell/odmiana.h"
#include "shell/opis_bledu.h"
#include "store/baza.h"
#include "store/baza_katalogu.h"
#include "store/sekcje.h"
#include "store/zapis_sekcji.h"
#include "store/zapis_wykazu.h"

namespace velmira {

namespace {

const char UZYCIE[] =
    "Użycie:\n"
    "  velmira-cli lists import-text RODZAJ PLIK --columns K1,K2,... (--separator S | --lines N)\n"
    "                                [--encoding auto|utf-8|utf-16|cp1250] [--header] [--quoted]\n"
    "  velmira-cli lists export-xml RODZAJ PLIK.xml\n"
    "  velmira-cli lists import-xml RODZAJ PLIK.xml\n"
    "  velmira-cli lists export RODZAJ PLIK.xlsx|PLIK.csv\n";

// One list of the survey database, kept either by the list store or in a section grid.
class WykazWBazie {
public:
    WykazWBazie(Baza& baza, KontekstAplikacji& k, int rodzaj) : m_baza(baza), m_k(k), m_rodzaj(rodzaj) {}

    // Gives the titles in row 0 and the items below. It also remembers the length limits, so
    // limity() is empty until this has succeeded. For a kind kept in a section it must run before
    // zapisz, which writes back the section data read here.
    bool wczytaj(Wykaz* wykaz, QString* blad)
    {
        // The pointer is used without a test because rodzajZArgumentu has already refused kinds
        // that rodzajWykazu does not know.
        const OpisRodzajuWykazu* r = rodzajWykazu(m_rodzaj);
        if (!r->wSekcji()) {
            const WynikWczytaniaWykazu w = WczytajWykaz(m_baza, m_rodzaj);
            if (!w.ok) {
                *blad = w.blad;
                return false;
            }
            *wykaz = w.wykaz;
            m_limity = w.limity;
            return true;
        }
        const SekcjaOpis* s = sekcja(r->identyfikatorZapisu);
        if (!s || !s->siatka || !WczytajSekcje(m_baza, r->identyfikatorZapisu, &m_dane, m_k, blad)) return false;
        m_siatka = QString::fromLatin1(s->siatka->nazwa);
        Wykaz w = m_dane.siatki.value(m_siatka);
        // value() gives an empty Wykaz when the section holds no grid of that name, and the lines
        // below read w[0], so a blank list has to take its place first.
        if (w.isEmpty()) w = pustyWykaz(m_rodzaj);
        // Titles lose their marker before anyone compares or writes them. The loop after this adds
        // blank rows as wide as the titles, so a grid with titles alone becomes two rows and
        // callers can count on one data row.
        for (QString& t : w[0]) t = bezZnacznika(t);
        while (w.size() < 2) w << QStringList(QVector<QString>(w[0].size()));
        *wykaz = w;
        m_limity = limityRodzaju(m_baza, m_rodzaj);
        return true;
    }

    // Stores the list in one transaction; the number of items stored.
    bool zapisz(const Wykaz& wykaz, int* liczba, QString* blad)
    {
        const OpisRodzajuWykazu* r = rodzajWykazu(m_rodzaj);
        if (!r->wSekcji()) {
            const WynikZapisuWykazu w = ZapiszWykaz(m_baza, m_rodzaj, wykaz, &m_k);
            *liczba = w.liczba;
            *blad = w.blad;
            return w.ok;
        }
        // ZapiszSekcje gets the whole section, so only this grid is replaced in the data wczytaj
        // read. Without that read, the section's other contents would be handed over empty.
        m_dane.siatki[m_siatka] = wykaz;
        // A refused section may come with several messages, which are joined one per line; the
        // single error text is used only when there are none. The count leaves out the titles: a
        // grid of 4 rows is 3 items, a blank one 0.
        const WynikZapisu w = ZapiszSekcje(m_baza, r->identyfikatorZapisu, m_dane, m_k);
        *blad = w.komunikaty.isEmpty() ? w.blad : w.komunikaty.join(QLatin1Char('\n'));
        *liczba = wykazPusty(wykaz) ? 0 : int(wykaz.size()) - 1;
        return w.zapisano;
    }

    const QHash<QString, int>& limity() const { return m_limity; }

private:
    Baza& m_baza;
    KontekstAplikacji& m_k;
    int m_rodzaj;
    // Filled only for kinds kept in a section; for the others m_dane and m_siatka stay empty and
    // unused.
    DaneSekcji m_dane;
    QString m_siatka;
    QHash<QString, int> m_limity;
};

// The list kind of a command's first argument; an unknown kind is told on `err`.
std::optional<int> rodzajZArgumentu(const QString& tekst, QTextStream& err)
{
    qint64 n = -1;
    if (!czytajCalkowita(tekst, &n) || !rodzajWykazu(int(n))) {
        err << "Nieznany rodzaj wykazu: " << tekst << " (0..50).\n";
        return std::nullopt;
    }
    return int(n);
}

// The journal list, every journal whatever its list kind.
bool wczytajCzasopisma(Baza& baza, IdentyfikacjaCzasopism* id, QString* blad)
{
    return id->wczytaj(baza.lista(), blad);
}

// The encoding named by --encoding (not "auto", which the decode recognises itself).
std::optional<Kodowanie> kodowanieZArgumentu(const QString& t, const QByteArray& bajty)
{
    // The names match only in lower case as written here. Anything else gives no value, which
    // importTekstu reports as an unknown encoding.
    if (t == QLatin1String("utf-8")) return Kodowanie::Utf8;
    if (t == QLatin1String("cp1250")) return Kodowanie::Cp1250;
    // One option name covers both byte orders: a file that starts with the bytes FE FF is read as
    // big endian, and one that starts with FF FE or has no mark as little endian.
    if (t == QLatin1String("utf-16"))
        return bajty.startsWith("\xFE\xFF") ? Kodowanie::Utf16BE : Kodowanie::Utf16LE;
    return std::nullopt;
}

// The report of faulty rows; nothing is stored.
int bledyImportu(const QString& raport, QTextStream& err)
{
    err << "W importowanych danych znaleziono błędy.\n";
    // Each line of the report is preceded by CR LF, so a split yields an empty first part.
    // Skipping empty parts turns "\r\nA\r\nB" into just A and B.
    for (const QString& linia : raport.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) err << linia << "\n";
    err << "Dane nie zostały wprowadzone do bazy danych.\n";
    return 1;
}

// A file without items is not an error: the exit code is 0, and the caller must have left the list
// as it was.
int brakPozycji(int rodzaj, QTextStream& out)
{
    out << "Plik nie zawiera żadnej pozycji; wykaz " << rodzaj << " nie został zmieniony.\n";
    return 0;
}

// `wczytane` counts the rows of this file and `liczba` the whole list after storing: 3 items
// appended to a list of 5 are reported as 3 read and 8 in the list.
void podsumowanieImportu(Kodowanie kod, bool automatycznie, int wczytane, int rodzaj, int liczba, bool publikacje,
                         int zidentyfikowane, QTextStream& out)
{
    out << "Kodowanie pliku: " << nazwaKodowania(kod) << (automatycznie ? " (rozpoznane)" : "") << ".\n";
    out << "Wczytano " << liczbaZOdmiana(wczytane, POZYCJE) << "; wykaz " << rodzaj << " liczy "
        << liczbaZOdmiana(liczba, POZYCJE) << ".\n";
    if (publikacje)
        out << "Czasopisma zidentyfikowane na liście ministerstwa: " << zidentyfikowane << " z " << wczytane << ".\n";
}

// Goes from options to structure, to file and decoding, and then to the rows. Failures in the
// first three return before anything is written, so only the row stage has to deal with undoing.
int importTekstu(Baza& baza, KontekstAplikacji& k, const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.size() < 2) {
        err << UZYCIE;
        return 2;
    }
    const std::optional<int> rodzaj = rodzajZArgumentu(args[0], err);
    if (!rodzaj) return 2;
    const QString plik = args[1];
    QString kolumny, separator, linie, kodowanie = QStringLiteral("auto");
    bool jestSeparator = false, saLinie = false, saKolumny = false, naglowek = false, cudzyslowy = false;
    // Flags use up one argument, the other options two, the `++i` stepping over the value. When an
    // option is repeated, the last value counts.
    for (int i = 2; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--header")) {
            naglowek = true;
            continue;
        }
        if (a == QLatin1String("--quoted")) {
            cudzyslowy = true;
            continue;
        }
        // Every option still possible here needs a value after it, so the last argument cannot be
        // one of them; an unknown word in the last place ends here too.
        if (i + 1 >= args.size()) {
            err << UZYCIE;
            return 2;
        }
        if (a == QLatin1String("--columns")) {
            kolumny = args[++i];
            saKolumny = true;
        } else if (a == QLatin1String("--separator")) {
            separator = args[++i];
            jestSeparator = true;
        } else if (a == QLatin1String("--lines")) {
            linie = args[++i];
            saLinie = true;
        } else if (a == QLatin1String("--encoding")) {
            kodowanie = args[++i];
        } else {
            err << UZYCIE;
            return 2;
        }
    }
    // The two flags are equal when both or neither of --separator and --lines were given, so this
    // accepts exactly one of them, together with the required --columns.
    if (!saKolumny || jestSeparator == saLinie) {
        err << UZYCIE;
        return 2;
    }

    // The list is read before --columns is interpreted, because the column numbers are checked
    // against its titles.
    Wykaz lista;
    QString blad;
    WykazWBazie wBazie(baza, k, *rodzaj);
    if (!wBazie.wczytaj(&lista, &blad)) {
        err << blad << "\n";
        return 1;
    }
    // A copy of its own, since `lista` is emptied further down while the titles are still needed
    // for the checks.
    const QStringList tytuly = lista[0];

    // Input fields 1.. -> grid columns, as the twelve choice boxes would hold them.
    const QStringList czesci = kolumny.split(QLatin1Char(','));
    if (czesci.size() > LICZBA_POL_IMPORTU) {
        err << "Opis jednej pozycji może mieć najwyżej " << LICZBA_POL_IMPORTU << " pól.\n";
        return 2;
    }
    QStringList wybory;
    for (const QString& c : czesci) {
        const QString t = c.trimmed();
        qint64 n = -1;
        // With "2,-,0" the first field goes to column 2, the second nowhere and the third to
        // column 0. Fields 4 to 12 are then filled up as skipped.
        if (t == QLatin1String("-")) {
            wybory << QString::fromUtf16(POMIN);
        } else if (czytajCalkowita(t, &n) && n >= 0 && n < tytuly.size()) {
            wybory << bezZnacznika(tytuly[int(n)]);
        } else {
            err << "Nieprawidłowa kolumna \"" << t << "\" w --columns: wykaz " << *rodzaj << " ma kolumny 0.."
                << tytuly.size() - 1 << ".\n";
            return 2;
        }
    }
    while (wybory.size() < LICZBA_POL_IMPORTU) wybory << QString::fromUtf16(POMIN);

    UstawieniaStruktury u;
    u.trybLinii = saLinie;
    u.separator = separator;
    u.iloscLinii = linie;
    u.wybory = wybory;
    u.naglowek = naglowek;
    u.cudzyslowy = cudzyslowy;
    StrukturaImportu s;
    if (const std::optional<BladStruktury> m = zbudujStrukture(u, tytuly, &s)) {
        err << m->komunikat << "\n";
        return 1;
    }

    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly)) {
        err << powodNieotwarciaPliku(plik, f) << "\nWykaz nie został zmieniony.\n";
        return 1;
    }
    QByteArray bajty;
    // No limit is passed, so the default holds: 10 * 1024 * 1024 = 10,485,760 bytes.
    if (const std::optional<QString> m = czytajPlikImportu(f, &bajty)) {
        err << *m << "\nWykaz nie został zmieniony.\n";
        return 1;
    }
    const bool automatycznie = kodowanie == QLatin1String("auto");
    // Resolving utf-16 needs the first bytes of the file, which is why the encoding name is
    // checked only after reading. The test below must come before `*wybrane` is used.
    const std::optional<Kodowanie> wybrane = automatycznie ? std::nullopt : kodowanieZArgumentu(kodowanie, bajty);
    if (!automatycznie && !wybrane) {
        err << "Nieznane kodowanie: " << kodowanie << " (auto, utf-8, utf-16, cp1250).\n";
        return 2;
    }
    // The file is decoded once, "auto" recognising its encoding in the same pass.
    WynikDekodowania tekst = automatycznie ? dekodujTekst(bajty) : dekodujTekst(bajty, *wybrane);
    bajty = QByteArray();  // only the text is needed from here on
    const Kodowanie kod = tekst.kodowanie;
    if (tekst.wierszBledu > 0) {
        err << "Plik nie jest zapisany w kodowaniu " << nazwaKodowania(kod) << " (wiersz " << tekst.wierszBledu
            << ").\n";
        return 1;
    }

    // Only this column set identifies journals. For other kinds the journal list is not read and
    // the parser gets a null pointer, which turns identification off.
    const bool publikacje = zestawKolumn(*rodzaj) == ZESTAW_PUBLIKACJI;
    IdentyfikacjaCzasopism czasopisma;
    if (publikacje && !wczytajCzasopisma(baza, &czasopisma, &blad)) {
        err << "Nie można odczytać listy czasopism: " << blad << "\n";
        return 1;
    }
    // A list kept in a section grid is stored with its section: the rows are parsed and
    // checked together, then the whole section is saved.
    if (rodzajWykazu(*rodzaj)->wSekcji()) {
        const Wykaz podglad = parsujTekst(tekst.tekst, s, *rodzaj, tytuly, publikacje ? &czasopisma : nullptr);
        tekst.tekst = QString();  // the rows hold what is needed
        const QString raport = SprawdzWiersze(podglad, *rodzaj, wBazie.limity(), k.rok_sprawozdania);
        if (!raport.isEmpty()) return bledyImportu(raport, err);
        // An empty text (or one of blank lines) gives one blank row: nothing to append.
        if (wykazPusty(podglad)) return brakPozycji(*rodzaj, out);
        int zidentyfikowane = 0;
        // Counted on the parsed rows, not on the merged list, so that items stored earlier are
        // left out. Row 0 holds the titles.
        if (publikacje)
            for (qsizetype r = 1; r < podglad.size(); ++r)
                if (!podglad[r].value(KOLUMNA_CZASOPISMA_Z_LISTY).isEmpty()) ++zidentyfikowane;

        dolaczWiersze(lista, podglad);
        int liczba = 0;
        if (!wBazie.zapisz(lista, &liczba, &blad)) {
            err << blad << "\nWykaz nie został zmieniony.\n";
            return 1;
        }
        podsumowanieImportu(kod, automatycznie, int(podglad.size()) - 1, *rodzaj, liczba, publikacje, zidentyfikowane,
                            out);
        return 0;
    }

    // Any other list is stored row by row as the rows are parsed and checked, in one
    // transaction: the list's kept rows first, then the new ones. Rows found faulty stop the
    // storing and roll it back; the rows after them are still checked for the report. The
    // faults of the rows come before an empty text and before a failed save, as when the rows
    // are held together.
    ZapisWykazu zapis(baza, *rodzaj);
    // Holds the first storing error. Once it is set, no more rows are added and zakoncz is not
    // called, but parsing and checking go on so that row faults can still be reported first.
    QString bladZapisu;
    if (zapis.rozpocznij()) {
        // A list whose only data row is blank keeps 0 rows, so the loop does not run and the new
        // items take the place of that row.
        const int zachowane = wierszeZachowane(lista);
        for (int r = 1; r <= zachowane && bladZapisu.isEmpty(); ++r)
            if (!zapis.dodaj(lista[r])) bladZapisu = zapis.blad();
    } else {
        bladZapisu = zapis.blad();
    }
    // The kept rows have been handed on, so the old list need not stay in memory during the parse.
    lista = Wykaz();
    const KontrolaWierszy kontrola(*rodzaj, wBazie.limity(), k.rok_sprawozdania, tytuly);
    QVector<BladWiersza> bledy;
    int wczytane = 0, zidentyfikowane = 0;
    bool pierwszyPusty = false;
    parsujTekstWierszami(tekst.tekst, s, *rodzaj, int(tytuly.size()), publikacje ? &czasopisma : nullptr, {}, nullptr,
                         [&](QStringList& wiersz) {
                             ++wczytane;
                             // Only an entirely blank result counts as an empty file, and that is
                             // known after the last row. The first row is therefore judged here
                             // and the decision made below, when `wczytane` turns out to be 1.
                             if (wczytane == 1) pierwszyPusty = wykazPusty(Wykaz{tytuly, wiersz});
                             // `wczytane` also serves as the row number of the report. It is
                             // raised before the check, so the first data row is 1.
                             kontrola.sprawdz(wiersz, wczytane, bledy);
                             if (publikacje && !wiersz.value(KOLUMNA_CZASOPISMA_Z_LISTY).isEmpty()) ++zidentyfikowane;
                             // The row is checked before this test, so a faulty row is never
                             // added, nor is any row after it.
                             if (bledy.isEmpty() && bladZapisu.isEmpty() && !zapis.dodaj(wiersz))
                                 bladZapisu = zapis.blad();
                         });
    tekst.tekst = QString();
    if (!bledy.isEmpty()) {
        zapis.przerwij(QString());
        return bledyImportu(raportBledow(bledy), err);
    }
    // The blank row may already have been added to the transaction, so it has to be abandoned for
    // the list to stay unchanged.
    if (wczytane == 1 && pierwszyPusty) {
        zapis.przerwij(QString());
        return brakPozycji(*rodzaj, out);
    }
    // The transaction is completed only when no earlier step failed; a failure to complete it is
    // reported in the same way as a failed row.
    if (bladZapisu.isEmpty() && !zapis.zakoncz(&k)) bladZapisu = zapis.blad();
    if (!bladZapisu.isEmpty()) {
        err << bladZapisu << "\nWykaz nie został zmieniony.\n";
        return 1;
    }
    podsumowanieImportu(kod, automatycznie, wczytane, *rodzaj, zapis.liczba(), publikacje, zidentyfikowane, out);
    return 0;
}

int eksportXml(Baza& baza, KontekstAplikacji& k, const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.size() != 2) {
        err << UZYCIE;
        return 2;
    }
    const std::optional<int> rodzaj = rodzajZArgumentu(args[0], err);
    if (!rodzaj) return 2;
    Wykaz lista;
    QString blad;
    WykazWBazie wBazie(baza, k, *rodzaj);
    if (!wBazie.wczytaj(&lista, &blad)) {
        err << blad << "\n";
        return 1;
    }
    // Tested before the file is written, so a list without data produces no file.
    if (brakDanychDoEksportu(lista)) {
        err << QString::fromUtf8(KOM_BRAK_DANYCH_EKSPORTU) << "\n";
        return 1;
    }
    // The rows in the order the list window shows them: sorted by the first column.
    sortujWgKolumny(lista, 0, 1);
    // Set by zapiszWykazXml to the number of cells it had to change; above 0 the user is told,
    // although the export itself succeeded.
    int zmienione = 0;
    if (!zapiszWykazXml(args[1], lista, &blad, &zmienione)) {
        err << blad << "\n";
        return 1;
    }
    if (zmienione > 0) out << komunikatZmienionychKomorek(zmienione) << "\n";
    out << QString::fromUtf8(KOM_EKSPORT_ZAKONCZONY) << ": " << args[1] << ", "
        << liczbaZOdmiana(lista.size() - 1, POZYCJA_MIANOWNIK) << ".\n";
    return 0;
}

// Unlike the XML export, this one accepts an empty list and does not sort the rows. The file
// extension decides the format and is checked before the list is read.
int eksportArkusza(Baza& baza, KontekstAplikacji& k, const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.size() != 2) {
        err << UZYCIE;
        return 2;
    }
    const std::optional<int> rodzaj = rodzajZArgumentu(args[0], err);
    if (!rodzaj) return 2;
    if (formatArkusza(args[1]) == FormatArkusza::Nieznany) {
        err << "Plik arkusza musi mieć rozszerzenie .xlsx albo .csv: " << args[1] << "\n";
        return 2;
    }
    Wykaz lista;
    QString blad;
    WykazWBazie wBazie(baza, k, *rodzaj);
    if (!wBazie.wczytaj(&lista, &blad)) {
        err << blad << "\n";
        return 1;
    }
    if (!zapiszWykazArkusz(args[1], *rodzaj, tytulWykazu(*rodzaj), lista, &blad)) {
        err << blad << "\n";
        return 1;
    }
    // A blank list still has two rows, the titles and one empty row, so size minus one would
    // report 1 item; the test makes it 0.
    const int pozycji = wykazPusty(lista) ? 0 : int(lista.size()) - 1;
    out << QString::fromUtf8(KOM_EKSPORT_ZAKONCZONY) << ": " << args[1] << ", "
        << liczbaZOdmiana(pozycji, POZYCJA_MIANOWNIK) << ".\n";
    return 0;
}

// Replaces the list, where the text import appends to it, and does so without asking. The old list
// is read for its titles and, for a kind kept in a section, for the section data that zapisz
// writes back.
int importXml(Baza& baza, KontekstAplikacji& k, const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.size() != 2) {
        err << UZYCIE;
        return 2;
    }
    const std::optional<int> rodzaj = rodzajZArgumentu(args[0], err);
    if (!rodzaj) return 2;
    Wykaz lista;
    QString blad;
    WykazWBazie wBazie(baza, k, *rodzaj);
    if (!wBazie.wczytaj(&lista, &blad)) {
        err << blad << "\n";
        return 1;
    }
    // The journals are passed as a function, so they are read from the database only if
    // importujWykazXml calls it.
    const WynikImportuXml x = importujWykazXml(args[1], *rodzaj, lista[0], [&baza](IdentyfikacjaCzasopism* id, QString* b) {
        return wczytajCzasopisma(baza, id, b);
    });
    if (!x.ok) {
        err << x.blad << "\nWykaz nie został zmieniony.\n";
        return 1;
    }
    const Wykaz& nowa = x.wykaz;
    int liczba = 0;
    if (!wBazie.zapisz(nowa, &liczba, &blad)) {
        err << blad << "\nWykaz nie został zmieniony.\n";
        return 1;
    }
    out << "Wczytano " << liczbaZOdmiana(x.liczbaPozycji, POZYCJE) << "; wykaz " << *rodzaj << " liczy "
        << liczbaZOdmiana(liczba, POZYCJE) << ".\n";
    if (x.publikacje)
        out << "Zidentyfikowano na liście ministerstwa " << liczbaZOdmiana(x.zidentyfikowane, CZASOPISMO) << ".\n";
    return 0;
}

}  // namespace

int komendaWykazy(const QString& katalog, const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.isEmpty()) {
        err << UZYCIE;
        return 2;
    }
    const QString polecenie = args[0];
    const QStringList reszta = args.mid(1);
    using Funkcja = int (*)(Baza&, KontekstAplikacji&, const QStringList&, QTextStream&, QTextStream&);
    // The command is resolved before the database is opened, so a mistyped name ends with the
    // usage text and touches no data.
    Funkcja f = nullptr;
    if (polecenie == QLatin1String("import-text")) f = importTekstu;
    if (polecenie == QLatin1String("export-xml")) f = eksportXml;
    if (polecenie == QLatin1String("import-xml")) f = importXml;
    if (polecenie == QLatin1String("export")) f = eksportArkusza;
    if (!f) {
        err << UZYCIE;
        return 2;
    }
    KontekstAplikacji k;
    Baza baza;
    if (!otworzBazeKatalogu(katalog, k, baza, true, err)) return 1;
    QString blad;
    // The reporting year bounds the years typed in lists.
    DaneSekcji rok;
    // Has to precede the handler, because importTekstu passes k.rok_sprawozdania to the row
    // checks. The section data in `rok` is not used further.
    if (!WczytajSekcje(baza, 100, &rok, k, &blad)) {
        err << "Błąd odczytu bazy danych: " << blad << "\n";
        return 1;
    }
    const int wynik = f(baza, k, reszta, out, err);
    // The streams may hold buffered text; flushing them here makes the messages complete before
    // the exit code is returned.
    out.flush();
    err.flush();
    return wynik;
}

}  // namespace velmira
