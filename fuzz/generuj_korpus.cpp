// Writes the seed corpus of the fuzz targets (fuzz/korpus/<target>/) with the program's own
// writers: archives made by TZLBArchive, data files of the survey database as built, list
// XML by the exporter, version files signed with the test key, settings as the program
// saves them; and the edge cases next to them that the writers cannot make (damaged or
// hostile files). Usage: velmira-fuzz-korpus KATALOG
//
// A fault the fuzzer found is kept as a file of its own in the corpus (regression case);
// this program does not remove files it did not write.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

#include "archive/cp1250.h"
#include "archive/tzlbarchive.h"
#include "import/wykaz_xml.h"
#include "klucz_testowy.h"
#include "shell/kontekst.h"
#include "shell/plik_ini.h"
#include "update/plik_wersji.h"
#include "wspolne.h"

using namespace velmira;
using namespace velmira::fuzz;

namespace {

// Root folder of the corpus. main sets it from the command line before the first korpus...
// function runs, because zapisz builds every output path from it.
QString g_korpus;

// Writes one seed to <corpus root>/<cel>/<nazwa>. The folder is made on demand, and an existing
// file of that name is truncated, so a second run refreshes the seeds in place. A folder that
// could not be made shows up as a failed write, which aborts the program. Both names pass through
// QLatin1String, so keep them plain ASCII.
void zapisz(const char* cel, const char* nazwa, const QByteArray& dane)
{
    const QString k = g_korpus + QLatin1Char('/') + QLatin1String(cel);
    QDir().mkpath(k);
    if (!zapiszPlik(k + QLatin1Char('/') + QLatin1String(nazwa), dane)) blad("zapis", QLatin1String(nazwa));
}

// Returns the whole file. A file that cannot be opened aborts the program, so it does not silently
// become an empty seed.
QByteArray czytaj(const QString& sciezka)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly)) blad("odczyt", sciezka);
    return f.readAll();
}

// An archive of the given files (name -> content) written by TZLBArchive.
QByteArray archiwum(const QVector<QPair<QString, QByteArray>>& pliki, TFileCompressionLevel poziom, bool zSciezkami)
{
    const QString k = katalogRoboczy() + QStringLiteral("arch/");
    // All calls share this folder, so it is emptied first; otherwise the previous archive and its
    // input files would still be lying there.
    QDir(k).removeRecursively();
    QDir().mkpath(k + QStringLiteral("pliki"));
    const QString nazwa = k + QStringLiteral("a.zlb");
    // The archive starts as an existing file of zero length, which the AddFile calls then fill.
    zapiszPlik(nazwa, QByteArray());
    TZLBArchive a;
    a.CompressionLevel = poziom;
    a.SavePaths = zSciezkami;
    a.OpenArchive(nazwa);
    // Stored folders are those of the names given, relative to the working folder.
    const QString poprzedni = QDir::currentPath();
    // With zSciezkami the files are added by relative names such as "pliki/pomoc/strona.htm",
    // which resolve only while the current folder is k. The current folder belongs to the whole
    // process, so it is put back after the loop.
    QDir::setCurrent(k);
    for (const auto& [plik, tresc] : pliki) {
        const QString sciezka = k + QStringLiteral("pliki/") + plik;
        // A name may carry folders of its own: "pomoc/obrazy/a.txt" needs pliki/pomoc/obrazy to
        // exist, since opening a file for writing does not create its folders.
        QDir().mkpath(QFileInfo(sciezka).path());
        zapiszPlik(sciezka, tresc);
        if (!a.AddFile(zSciezkami ? QStringLiteral("pliki/") + plik : sciezka)) blad("AddFile", a.ostatniBlad());
    }
    QDir::setCurrent(poprzedni);
    a.CloseArchive();
    return czytaj(nazwa);
}

void korpusZlb()
{
    const char* cel = "fuzz_zlb";
    const QByteArray tekst = "Velmira jednostki\r\nzażółć gęślą jaźń\r\n";
    QByteArray powtorzenia;
    // 200 repeats of 10 bytes give 2000 bytes of a regular pattern, which compresses well, unlike
    // the short text above.
    for (int i = 0; i < 200; ++i) powtorzenia += "0123456789";
    zapisz(cel, "pusty.zlb", QByteArray());
    zapisz(cel, "jeden_skompresowany.zlb", archiwum({{QStringLiteral("dane.txt"), powtorzenia}}, fcMaximum, false));
    zapisz(cel, "jeden_bez_kompresji.zlb", archiwum({{QStringLiteral("dane.txt"), tekst}}, fcNone, false));
    zapisz(cel, "pusty_plik.zlb", archiwum({{QStringLiteral("zero.bin"), QByteArray()}}, fcDefault, false));
    zapisz(cel, "dwa_pliki.zlb",
           archiwum({{QStringLiteral("a.txt"), tekst}, {QStringLiteral("b.txt"), powtorzenia}}, fcFastest, false));
    // A non-empty stored folder is what makes the fuzz_zlb target run its second extraction pass,
    // the one with ExtractWithPath on. The other archives here are written with SavePaths off.
    zapisz(cel, "ze_sciezkami.zlb",
           archiwum({{QStringLiteral("pomoc/strona.htm"), tekst}, {QStringLiteral("pomoc/obrazy/a.txt"), powtorzenia}},
                    fcDefault, true));
    zapisz(cel, "polska_nazwa.zlb", archiwum({{QStringLiteral("zażółć.txt"), tekst}}, fcDefault, false));
    // Edge cases no writer makes: a lone trailer claiming entries, a cut-off archive.
    TZLBTrailer t;
    t.EntryCount = 1;
    t.FormatVersion = 1;
    // ArchiveCrc needs no value here, because the target recomputes that field before it opens the
    // archive.
    zapisz(cel, "sam_trailer.zlb", t.bajty());
    const QByteArray dwa = archiwum({{QStringLiteral("a.txt"), tekst}, {QStringLiteral("b.txt"), tekst}}, fcNone, false);
    // The target takes the last TZLBTrailer::ROZMIAR bytes of its input as the trailer. With ten
    // bytes gone from the end, each trailer field is read from the wrong place.
    zapisz(cel, "obciety.zlb", dwa.left(dwa.size() - 10));
}

QSqlDatabase otworzKopie(const QString& nazwa, const QString& sciezka)
{
    // QFile::copy refuses to overwrite, so the copy left by the previous call has to go first.
    QFile::remove(sciezka);
    if (!QFile::copy(QStringLiteral(VELMIRA_PRISTINE_DANE "/velmira.mdb"), sciezka)) blad("kopia bazy");
    // The copy takes over the permissions of its source. Without this, a read-only source would
    // give a database that the statements cannot change.
    QFile::setPermissions(sciezka, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The connection stays registered under nazwa after the return; the caller has to close it and
    // remove it.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nazwa);
    db.setDatabaseName(sciezka);
    if (!db.open()) blad("otwarcie kopii", db.lastError().text());
    return db;
}

// The survey database as built, changed by the statements and packed small (512-byte pages).
QByteArray bazaAnkiety(const QStringList& polecenia)
{
    const QString sciezka = katalogRoboczy() + QStringLiteral("ankieta.mdb");
    const QString nazwa = QStringLiteral("korpus_ankieta");
    {
        // The inner block ends the life of db and q before removeDatabase is called. Qt warns that
        // a connection is still in use if either of them outlives it.
        QSqlDatabase db = otworzKopie(nazwa, sciezka);
        QSqlQuery q(db);
        for (const QString& p : polecenia)
            if (!q.exec(p)) blad("polecenie", p + QLatin1Char(' ') + q.lastError().text());
        // In SQLite a new page size for an existing database takes effect only when vacuum
        // rebuilds the file, so the order of the two statements matters. 512 bytes is the smallest
        // page SQLite allows.
        if (!q.exec(QStringLiteral("pragma page_size=512")) || !q.exec(QStringLiteral("vacuum"))) blad("vacuum");
        // Replacing the query with an empty one releases its statement before the connection is
        // closed.
        q = QSqlQuery();
        db.close();
    }
    // Frees the connection name, which the next call registers again.
    QSqlDatabase::removeDatabase(nazwa);
    return czytaj(sciezka);
}

// The seeds are bare database files, not .dvx files: the target wraps its input into a data file
// of one entry by itself.
void korpusPlikuDanych()
{
    const char* cel = "fuzz_plik_danych";
    zapisz(cel, "ankieta_wzorcowa.mdb", bazaAnkiety({}));
    zapisz(cel, "ankieta_z_danymi.mdb",
           bazaAnkiety({QStringLiteral("insert into dane_podstawowe (id, nazwa) values (-1, 'Instytut Badań Próbnych')"),
                        QStringLiteral("insert into dane_wykaz_publikacji (grupa, Czasopismo, Tytul) values (1, 'Acta Physica Polonica A', 'O pomiarach')")}));
    zapisz(cel, "starsza_wersja.mdb", bazaAnkiety({QStringLiteral("drop table wersja")}));
    zapisz(cel, "nowsza_wersja.mdb", bazaAnkiety({QStringLiteral("update wersja set wersja = '9.0.0.0'")}));
    zapisz(cel, "wersja_poza_zakresem.mdb", bazaAnkiety({QStringLiteral("update wersja set wersja = '2147483647.99.0.0'")}));
    zapisz(cel, "nieznana_tabela.mdb", bazaAnkiety({QStringLiteral("create table nowa_tabela (a text)")}));
    // The trigger empties the version table as soon as a row goes into dane_podstawowe. The
    // version is part of the state the target compares after each input.
    zapisz(cel, "wyzwalacz.mdb",
           bazaAnkiety({QStringLiteral("create trigger t after insert on dane_podstawowe begin "
                                       "delete from wersja; end")}));
    zapisz(cel, "nie_baza.mdb", "To nie jest baza danych.\n");
    zapisz(cel, "pusty.mdb", QByteArray());
}

void korpusXml()
{
    const char* cel = "fuzz_wykaz_xml";
    Wykaz w;
    w << QStringList{QStringLiteral("Czasopismo"), QStringLiteral("Autorzy"), QStringLiteral("Tytuł"),
                     QStringLiteral("Rok")};
    w << QStringList{QStringLiteral("Acta Physica Polonica A"), QStringLiteral("Kowalski J."),
                     QStringLiteral("O zażółconej gęśli"), QStringLiteral("2007")};
    // Values that are hard to carry through XML: "]]>" would end a CDATA section, a bare carriage
    // return is normalised away by a parser, and there are an empty cell and one with spaces at
    // both ends.
    w << QStringList{QStringLiteral("a]]>b"), QStringLiteral("linia 1\r\nlinia 2"), QString(), QStringLiteral(" 2008 ")};
    zapisz(cel, "eksport.xml", wykazDoXml(w));
    Wykaz pusty;
    pusty << w[0] << QStringList{QString(), QString(), QString(), QString()};
    zapisz(cel, "eksport_pusty.xml", wykazDoXml(pusty));
    // Columns out of order, missing, without a number, with nested markup, and numbered 99, which
    // lies beyond both widths the target reads (4 and 13).
    zapisz(cel, "kolejnosc_i_braki.xml",
           "<?xml version=\"1.0\"?><e><r><k_3>trzy</k_3><k_1>jeden</k_1></r><r><x>bez numeru</x><k_2>b</k_2></r>"
           "<r><k_2>mieszana <b>treść</b></k_2><k_99>poza</k_99></r></e>");
    // Nested entities: b stands for four times a, so the cell expands to 40 characters.
    zapisz(cel, "encje.xml",
           "<?xml version=\"1.0\"?><!DOCTYPE e [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
           "<e><r><k_1>&b;</k_1></r></e>");
    zapisz(cel, "niedomkniety.xml", "<?xml version=\"1.0\"?><e><r><k_1>x</k_1>");
    zapisz(cel, "odwolania.xml", "<e><r><k_1>a&#13;b&amp;c&#x105;</k_1></r></e>");
}

void korpusImportuTekstu()
{
    const char* cel = "fuzz_import_tekstu";
    // Puts four one-byte parameters in front of the text, in the order of the arguments. Each int
    // is narrowed to a single byte, so values have to fit in one.
    auto wejscie = [](int rodzaj, int flagi, int separator, int przesuniecie, const QByteArray& tekst) {
        QByteArray b;
        b += char(rodzaj);
        b += char(flagi);
        b += char(separator);
        b += char(przesuniecie);
        return b + tekst;
    };
    zapisz(cel, "publikacje_srednik.txt",
           wejscie(3, 0, 0, 1,
                   "Acta Physica Polonica A;Kowalski J., Nowak A.;O pomiarach;2007;;;\r\n"
                   "Żywność. Nauka. Technologia. Jakość;Wiśniewska Z.;Jakość;2008\r\n\r\nNieznane;X;Y;1999\r\n"));
    // The flags 1 | (2 << 1) make 5: the lowest bit set, and the value 2 in the bits above it.
    zapisz(cel, "publikacje_linie.txt",
           wejscie(3, 1 | (2 << 1), 0, 1, "Acta Physica Polonica A\nKowalski J.\nO pomiarach\nInne\nAutor\nTytuł\n"));
    zapisz(cel, "wykaz0_tab.txt", wejscie(0, 0, 1, 1, "jeden\tdwa\ttrzy\ncztery\t\tsześć\n"));
    zapisz(cel, "punkty_stale.txt", wejscie(9, 0x20, 0, 1, "a;b;c;d;e;f;g;h\n"));
    zapisz(cel, "cp1250.txt", wejscie(5, 0, 0, 1, doCp1250(QStringLiteral("Zażółć;gęślą;jaźń;2007\r\n"))));
    QByteArray utf16("\xFF\xFE", 2);
    const QString t16 = QStringLiteral("Łódź;Kraków;2007\r\n");
    // size() counts 16-bit units, hence the doubling: the 18 units here become 36 bytes. They are
    // copied in the byte order of the machine, which agrees with the FF FE mark on a little-endian
    // one.
    utf16.append(reinterpret_cast<const char*>(t16.utf16()), t16.size() * 2);
    zapisz(cel, "utf16.txt", wejscie(4, 0, 0, 1, utf16));
    zapisz(cel, "pusty.txt", wejscie(1, 0, 0, 0, QByteArray()));
}

void korpusListyCzasopism()
{
    const char* cel = "fuzz_lista_czasopism";
    // The rows mix a decimal comma (9,5) with a decimal point (4.5), and the last one has an empty
    // final column. The same table is stored below in several encodings.
    const QString lista = QStringLiteral(
        "czasopismo\tpunkty\trodzaj\tskrot\n"
        "Acta Physica Polonica A\t15\t0\tActa Phys. Pol. A\n"
        "Żywność. Nauka. Technologia. Jakość\t9,5\t1\tŻywn. Nauka Technol. Jakość\n"
        "Zeszyty Naukowe\t4.5\t2\t\n");
    zapisz(cel, "utf8.tsv", lista.toUtf8());
    zapisz(cel, "utf8_bom.tsv", "\xEF\xBB\xBF" + lista.toUtf8());
    zapisz(cel, "cp1250.tsv", doCp1250(lista));
    QByteArray utf16("\xFF\xFE", 2);
    utf16.append(reinterpret_cast<const char*>(lista.utf16()), lista.size() * 2);
    zapisz(cel, "utf16.tsv", utf16);
    // Columns are in another order, with an additional issn column and CRLF line ends.
    zapisz(cel, "kolejnosc_issn_crlf.tsv",
           "skrot\tissn\trodzaj\tczasopismo\tpunkty\r\nA\t1234-5678\t0\tAlfa\t10\r\n");
    zapisz(cel, "zle_punkty.tsv", "czasopismo\tpunkty\trodzaj\tskrot\nA\t-3\t0\t\nB\tdużo\t0\t\n");
    zapisz(cel, "zly_rodzaj.tsv", "czasopismo\tpunkty\trodzaj\tskrot\nA\t3\t7\t\n");
    zapisz(cel, "dlugie_punkty.tsv", "czasopismo\tpunkty\trodzaj\tskrot\nA\t12345678901,5\t0\t\n");
    zapisz(cel, "sam_naglowek.tsv", "czasopismo\tpunkty\trodzaj\tskrot\n");
    zapisz(cel, "zly_naglowek.tsv", "nazwa\tpunkty\nA\t1\n");
    // In UTF-8 the byte C5 opens a two-byte sequence and needs a continuation byte after it. Here
    // another C5 and then a tab follow, so neither is valid.
    zapisz(cel, "zle_utf8.tsv", "czasopismo\tpunkty\trodzaj\tskrot\n\xC5\xC5\t1\t0\t\n");
}

void korpusPlikuWersji()
{
    const char* cel = "fuzz_plik_wersji";
    const KluczTestowy k = kluczTestowy();
    // kluczTestowy returns empty keys when libsodium fails to initialise; nothing could be signed
    // with them.
    if (k.tajny.isEmpty()) blad("klucz testowy");
    const QByteArray wersja =
        "velmira_version.conf\r\n"
        "program:2.2.1.10;rodzaj:0;pakiet:velmira.zlb;strona:;katalog:;skrot:"
        "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef;\r\n"
        "Lista_czasopism: 1.0.0.3; rodzaj: 2; pakiet: lista.zlb; strona: ; katalog: dane;\r\n"
        "pomoc:1.0.0.0;rodzaj:1;pakiet:pomoc.zlb;strona:https://aktualizacje.velmira.example/pomoc;katalog:pomoc;\r\n";
    const QByteArray podpis = podpisz(wersja, k.tajny);
    // The target splits its input at the last zero byte. Hex digits and the newline contain none,
    // so the split falls exactly on the separator.
    zapisz(cel, "podpisany_hex.conf", wersja + SEPARATOR_PODPISU + podpis.toHex() + "\n");
    zapisz(cel, "podpisany_surowy.conf", wersja + SEPARATOR_PODPISU + podpis);
    zapisz(cel, "bez_podpisu.conf", wersja);
    // 128 hex digits stand for 64 bytes, so this signature has the right length and only its value
    // is wrong.
    zapisz(cel, "zly_podpis.conf", wersja + SEPARATOR_PODPISU + QByteArray(128, 'a'));
    const QByteArray cp = "nagłówek\nprogram:1.0.0.0;r:0;p:v.zlb;s:;k:;\n";
    // The signature is made over the CP1250 bytes, not the UTF-8 text, because the target checks
    // it against the bytes as they stand in the file.
    zapisz(cel, "cp1250.conf", doCp1250(QString::fromUtf8(cp)) + SEPARATOR_PODPISU + podpisz(doCp1250(QString::fromUtf8(cp)), k.tajny).toHex());
    zapisz(cel, "zla_wersja.conf", "x\nprogram:1.0.0;rodzaj:0;pakiet:a;strona:;katalog:;\n");
    zapisz(cel, "duze_liczby.conf", "x\nprogram:999999.999999.999999.999999;rodzaj:99999999999;pakiet:a;strona:;katalog:;\n");
    zapisz(cel, "smieci.conf", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR");
}

void korpusUstawien()
{
    const char* cel = "fuzz_ustawienia";
    KontekstAplikacji k;
    k.ostatni_plik = QStringLiteral("/home/jednostka/dane 2007/ankieta.dvx");
    k.czcionkaNazwa = QStringLiteral("DejaVu Sans");
    k.czcionkaRozmiar = 10;
    k.okno_zmaksymalizowane[OKNO_WYKAZY] = true;
    k.okna[OKNO_EDIT] = {300, 500, -20, 40};
    k.panele = QStringLiteral("1,0,1");
    k.komunikaty[3] = 0;
    k.komunikaty[7] = 2;
    PlikIni ini;
    // The context is saved by the program's own writer, so this seed follows the format whenever
    // that writer changes.
    ZapiszUstawienia(ini, k);
    zapisz(cel, "zapisane.ini", ini.doTekstu().toUtf8());
    zapisz(cel, "bom_crlf.ini", "\xEF\xBB\xBF[Font]\r\nName=Arial\r\nSize=12\r\n[Messages]\r\nVisible=10201\r\n");
    // Among the oddities are a key repeated in another letter case, a number too large for 32
    // bits, a non-ASCII digit in Visible, an empty section name and a section header that is never
    // closed.
    zapisz(cel, "dziwne.ini",
           "; komentarz\nklucz=bez sekcji\n[ font ]\n size = 99999999999 \nSIZE=-7\n=pusty klucz\n[f_popupy]\n"
           "Panels=a=b=c\n[Dane]\nObiekt=  spacje  \n[Messages]\nVisible=x٣9\n[]\n[niedomknieta\n");
    zapisz(cel, "cp1250.ini", doCp1250(QStringLiteral("[Dane]\nObiekt=C:\\Dane\\Łódź.dvx\n")));
    zapisz(cel, "pusty.ini", QByteArray());
}

}  // namespace

int main(int argc, char** argv)
{
    // Must come before the database work, since the SQL driver needs the application object. Qt is
    // given its own copy of the count, so the check below still sees argc as passed.
    uruchomQt(&argc, &argv);
    if (argc != 2) {
        std::fprintf(stderr, "Użycie: velmira-fuzz-korpus KATALOG\n");
        return 2;
    }
    g_korpus = QString::fromLocal8Bit(argv[1]);
    // Only this group uses TZLBArchive, which reports errors by throwing. The catch turns them
    // into the same message and abort as other failures.
    try {
        korpusZlb();
    } catch (const BladArchiwum& b) {
        blad("archiwum", b.komunikat());
    }
    korpusPlikuDanych();
    korpusXml();
    korpusImportuTekstu();
    korpusListyCzasopism();
    korpusPlikuWersji();
    korpusUstawien();
    return 0;
}
