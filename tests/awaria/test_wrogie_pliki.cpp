// Hostile files offered to the program: a data file that is something else or whose database
// is not the survey's (tables or columns added or missing, a trigger, a view), an archive
// claiming a 2 GiB entry, an update package whose names leave its folder, and list XML with
// entity expansion. Each is refused with its message and nothing stored changes.
#include <QtTest>

#include "archive/tzlbarchive.h"
#include "serwer_http.h"
#include "wspolne.h"

using namespace velmira;
using namespace velmira::test;

namespace {

// A survey database changed by `sql`, packed as the one entry "velmira.mdb" of a data file.
QByteArray plikDanychZBaza(const QString& baza, const QStringList& sql) {
    QTemporaryDir d;
    const QString kopia = d.filePath(QStringLiteral("velmira.mdb"));
    if (!QFile::copy(baza, kopia)) return {};
    QFile::setPermissions(kopia, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("wrogi"));
        db.setDatabaseName(kopia);
        if (!db.open()) return {};
        for (const QString& s : sql) {
            QSqlQuery q(db);
            if (!q.exec(s)) return {};
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("wrogi"));
    return archiwumZlb({{"velmira.mdb", czytajPlik(kopia)}});
}

// A minimal ZIP file holding one stored entry "velmira.mdb".
QByteArray plikZip() {
    const QByteArray tresc = "SQLite format 3";
    QByteArray z = QByteArray("PK\x03\x04\x0a\x00\x00\x00\x00\x00", 10) + QByteArray(4, '\0');
    const quint32 crc = crc32(tresc);
    for (int i = 0; i < 4; ++i) z += char((crc >> (8 * i)) & 0xff);
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 4; ++i) z += char((quint32(tresc.size()) >> (8 * i)) & 0xff);
    z += QByteArray("\x0b\x00\x00\x00", 4) + "velmira.mdb" + tresc;
    z += QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');
    return z;
}

// A data file whose one entry claims 2 GiB of data behind a few compressed bytes.
QByteArray plikZOlbrzymimWpisem() {
    QByteArray dane = qCompress(QByteArray(1000, 'a')).mid(4);  // the zlib stream alone
    TZLBFileEntry e;
    e.FileName = "velmira.mdb";
    e.UncompressedSize = 0x7fffffff;
    e.StoredSize = qint32(dane.size());
    e.DataOffset = 0;
    e.FileCrc = 0;
    e.StoredRaw = 0;
    TZLBTrailer t;
    t.EntryCount = 1;
    t.FormatVersion = 1;
    t.DirectoryOffset = qint32(dane.size());
    t.DirectoryCompressed = 0;
    const QByteArray calosc = dane + e.bajty();
    t.ArchiveCrc = crc32(calosc);
    return calosc + t.bajty();
}

const QByteArray STARY_PROGRAM = "#!/bin/sh\nexit 0\n";

// A program folder holding the old program and the update package tmp/velmira.zlb.
bool folderZPakietem(const QString& folder, const QVector<WpisPakietu>& pakiet) {
    QDir().mkpath(folder + QStringLiteral("/tmp"));
    QDir().mkpath(folder + QStringLiteral("/archiwum/program"));
    return zapiszPlik(folder + QStringLiteral("/velmira"), STARY_PROGRAM) &&
           QFile::setPermissions(folder + QStringLiteral("/velmira"),
                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner) &&
           zapiszPlik(folder + QStringLiteral("/tmp/velmira.zlb"), archiwumZlb(pakiet));
}

// The updater's sequence on that folder, as the helper runs it.
WynikProcesu aktualizujFolder(const QString& folder) {
    QTemporaryDir blokady;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELMIRA_LOCK_DIR"), blokady.path());
    return uruchom(pomocnik(), {folder, QStringLiteral("aktualizuj"), folder + QStringLiteral("/velmira"),
                                folder + QStringLiteral("/tmp/velmira.zlb"),
                                folder + QStringLiteral("/archiwum/program/2212.nar")},
                   env);
}

}  // namespace

class TestWrogiePliki : public QObject {
    Q_OBJECT

    WynikProcesu pomocnikW(const QString& folder, const QStringList& args) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        return uruchom(pomocnik(), QStringList{folder} + args, env);
    }

private Q_SLOTS:
    void plikDanych_data() {
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<QString>("wczytanie");  // the whole output of "Wczytaj dane"
        QTest::addColumn<QString>("laczenie");   // and of merging the file

        const QString uszkodzony = QStringLiteral("Skompresowany zbiór jest uszkodzony\n");
        const QString zlyFormat =
            QStringLiteral("Zbiór danych nie może być wczytany - nieprawidłowy format bazy danych.\n");
        const QString nieprawidlowy = QStringLiteral(
            "Uwaga!\nWczytywany plik danych nie jest prwidłowym plikiem danych tej wersji programu (może być uszkodzony "
            "lub pochodzić z wcześniejszej jego wersji) - dane nie mogą zostać połączone.\nJeżeli plik pochodzi z "
            "wcześniejszej wersji programu należy:\n - do innej lokalizacji danych wczytać dane, które mają zostać "
            "połączone,\n - sprawdzić poprawność wczystkich wczytanych danych,\n - zapisać te dane jako plik dla "
            "Tarnel,\n - wykonać łączenie.\n");
        const QString nowsza = QStringLiteral(
            "Uwaga!\nWczytywany plik danych pochodzi z nowszej wersji programu (wersja danych: 1.0.0.0, wersja tego "
            "programu: 1.0.0.0) - dane nie mogą zostać wczytane, bo ta wersja programu nie zna części z nich i "
            "utraciłaby je.\nNależy zainstalować nowszą wersję programu.\nNieznane tabele i kolumny: %1.\n");

        QTest::newRow("ZIP zamiast pliku danych") << "zip" << uszkodzony << uszkodzony;
        QTest::newRow("wpis 2 GiB") << "olbrzym" << QStringLiteral("Plik (0) jest uszkodzony\n")
                                    << QStringLiteral("Plik (0) jest uszkodzony\n");
        QTest::newRow("wpis nie jest bazą") << "tekst" << zlyFormat << nieprawidlowy;
        const QString innaWersja = QStringLiteral(
            "Uwaga!\nWczytywany plik danych ma inną wersję niż aktualnie używany - dane nie mogą zostać połączone.\n"
            "Aby dokonać połączenia należy:\n - do innej lokalizacji danych wczytać dane, które mają zostać "
            "połączone,\n - zapisać te dane jako plik dla Tarnel,\n - wykonać łączenie.\n");
        QTest::newRow("inna baza SQLite") << "lista" << nowsza.arg(QStringLiteral("lista_ministerstwa")) << innaWersja;
        QTest::newRow("wyzwalacz")
            << "CREATE TRIGGER t AFTER INSERT ON dane_wykaz_konferencji BEGIN DELETE FROM dane_wykaz_publikacji; END"
            << zlyFormat << nieprawidlowy;
        QTest::newRow("widok") << "CREATE VIEW v AS SELECT * FROM dane_wykaz_publikacji" << zlyFormat << nieprawidlowy;
        QTest::newRow("dodatkowa tabela") << "CREATE TABLE obca(x TEXT)" << nowsza.arg(QStringLiteral("obca"))
                                          << innaWersja;
        QTest::newRow("dodatkowa kolumna") << "ALTER TABLE dane_wykaz_konferencji ADD COLUMN obca TEXT"
                                           << nowsza.arg(QStringLiteral("dane_wykaz_konferencji.obca")) << innaWersja;
    }

    // "Wczytaj dane" and merging refuse the file and leave the survey database as it was.
    void plikDanych() {
        QFETCH(QString, rodzaj);
        QFETCH(QString, wczytanie);
        QFETCH(QString, laczenie);
        TestHome dom;
        QVERIFY(dom.ok());
        QVERIFY(pomocnikW(dom.katalog(), {QStringLiteral("przygotuj")}).kod == 0);
        QTemporaryDir pliki;
        const QString plik = pliki.filePath(QStringLiteral("wrogi.dvx"));
        QByteArray tresc;
        if (rodzaj == QLatin1String("zip"))
            tresc = plikZip();
        else if (rodzaj == QLatin1String("olbrzym"))
            tresc = plikZOlbrzymimWpisem();
        else if (rodzaj == QLatin1String("tekst"))
            tresc = archiwumZlb({{"velmira.mdb", QByteArray("to nie jest baza danych\n").repeated(100)}});
        else if (rodzaj == QLatin1String("lista"))
            tresc = archiwumZlb({{"velmira.mdb", czytajPlik(dom.sciezkaListy())}});
        else
            tresc = plikDanychZBaza(dom.sciezkaBazy(), {rodzaj});
        QVERIFY(!tresc.isEmpty());
        QVERIFY(zapiszPlik(plik, tresc));

        const StanBazy przed = czytajBaze(dom.sciezkaBazy());
        for (const auto& [op, komunikat] : {std::pair{"wczytaj", wczytanie}, std::pair{"polacz", laczenie}}) {
            const WynikProcesu r = pomocnikW(dom.katalog(), {QLatin1String(op), plik});
            QVERIFY(!r.zabity);
            QCOMPARE(r.kod, 1);
            QVERIFY2(QString::fromUtf8(r.err) == komunikat, r.err.constData());
            const StanBazy po = czytajBaze(dom.sciezkaBazy());
            QCOMPARE(po.integralnosc, QStringLiteral("ok"));
            QVERIFY2(po.tresc == przed.tresc, op);
        }
        QCOMPARE(czytajPlik(plik), tresc);
    }

    // A file lacking a table or a column is read as one of an earlier layout: "Wczytaj dane"
    // leaves what it lacks empty (the survey database then holds the file, no mixture); merging
    // a file without a list table stops with its message and changes nothing.
    void brakujaceCzesci() {
        TestHome dom;
        QVERIFY(dom.ok());
        QVERIFY(pomocnikW(dom.katalog(), {QStringLiteral("przygotuj")}).kod == 0);
        QTemporaryDir pliki;
        const QString bezTabeli = pliki.filePath(QStringLiteral("bez_tabeli.dvx"));
        const QString bezKolumny = pliki.filePath(QStringLiteral("bez_kolumny.dvx"));
        QVERIFY(zapiszPlik(bezTabeli, plikDanychZBaza(dom.sciezkaBazy(), {"DROP TABLE dane_wykaz_konferencji"})));
        QVERIFY(zapiszPlik(bezKolumny, plikDanychZBaza(dom.sciezkaBazy(),
                                                       {"ALTER TABLE dane_wykaz_konferencji DROP COLUMN tytul_referatu"})));
        const StanBazy przed = czytajBaze(dom.sciezkaBazy());
        QVERIFY2(przed.tresc.contains(QStringLiteral("dane_wykaz_konferencji: 2|Konferencja Optyki 2008|Lasery włóknowe\n")),
                 qPrintable(przed.tresc));

        const WynikProcesu polacz = pomocnikW(dom.katalog(), {QStringLiteral("polacz"), bezTabeli});
        QCOMPARE(polacz.kod, 1);
        QCOMPARE(QString::fromUtf8(polacz.err),
                 QStringLiteral("Uwaga! Dane nie zostały połączone - błąd podczas łączenia danych (konferencje). "
                                "Dotychczasowe dane pozostały bez zmian.\nSzczegóły: dane_wykaz_konferencji: no such "
                                "table: dane_wykaz_konferencji Unable to execute statement\n"));
        QCOMPARE(czytajBaze(dom.sciezkaBazy()).tresc, przed.tresc);

        QCOMPARE(pomocnikW(dom.katalog(), {QStringLiteral("wczytaj"), bezKolumny}).kod, 0);
        QString po = czytajBaze(dom.sciezkaBazy()).tresc;
        QVERIFY2(po.contains(QStringLiteral("dane_wykaz_konferencji: 2|Konferencja Optyki 2008|<null>\n")), qPrintable(po));
        QCOMPARE(pomocnikW(dom.katalog(), {QStringLiteral("wczytaj"), bezTabeli}).kod, 0);
        po = czytajBaze(dom.sciezkaBazy()).tresc;
        QVERIFY(!po.contains(QStringLiteral("dane_wykaz_konferencji: ")));
        QVERIFY(po.contains(QStringLiteral("dane_wykaz_publikacji: ")));
    }

    // A data file whose database is in write-ahead-log mode loads and merges like any other.
    // Afterwards the working folder is gone, with the log and index files the engine keeps
    // beside such a database, also when an interrupted run had left files of those names there.
    void plikDanychWTrybieWal() {
        TestHome dom;
        QVERIFY(dom.ok());
        QVERIFY(pomocnikW(dom.katalog(), {QStringLiteral("przygotuj")}).kod == 0);
        QTemporaryDir pliki;
        const QString plik = pliki.filePath(QStringLiteral("wal.dvx"));
        QVERIFY(zapiszPlik(plik, plikDanychZBaza(dom.sciezkaBazy(), {"PRAGMA journal_mode=WAL"})));
        {
            // The packed database itself says so: bytes 18 and 19 of its header are 2.
            TZLBArchive a;
            a.OpenArchive(plik);
            a.ExtractAll(pliki.filePath(QStringLiteral("sprawdzenie")));
            const QByteArray naglowek = czytajPlik(pliki.filePath(QStringLiteral("sprawdzenie/velmira.mdb"))).left(20);
            QCOMPARE(naglowek.mid(18, 2), QByteArray("\x02\x02", 2));
        }
        const StanBazy przed = czytajBaze(dom.sciezkaBazy());
        const QString roboczy = dom.sciezka(QStringLiteral("dane.tmp"));
        for (const char* op : {"wczytaj", "polacz"}) {
            QVERIFY(QDir().mkpath(roboczy));
            QVERIFY(zapiszPlik(roboczy + QStringLiteral("/velmira.mdb-wal"), "pozostałość przerwanego wczytania\n"));
            QVERIFY(zapiszPlik(roboczy + QStringLiteral("/velmira.mdb-shm"), QByteArray(32768, '\x01')));
            const WynikProcesu r = pomocnikW(dom.katalog(), {QLatin1String(op), plik});
            QVERIFY2(r.kod == 0, r.err.constData());
            QVERIFY2(!QFileInfo::exists(roboczy), qPrintable(QStringList(plikiDrzewa(roboczy).keys()).join(QStringLiteral(", "))));
            const StanBazy po = czytajBaze(dom.sciezkaBazy());
            QCOMPARE(po.integralnosc, QStringLiteral("ok"));
            QCOMPARE(po.tresc, przed.tresc);
        }
    }

    // List XML with nested entities (each level ten times the one below): refused at once,
    // the list unchanged.
    void xmlZEncjami() {
        TestHome dom;
        QVERIFY(dom.ok());
        QVERIFY(pomocnikW(dom.katalog(), {QStringLiteral("przygotuj")}).kod == 0);
        QByteArray xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE eksport [\n<!ENTITY a \"" + QByteArray(50, 'a') + "\">\n";
        for (char c = 'b'; c <= 'j'; ++c) {
            xml += "<!ENTITY " + QByteArray(1, c) + " \"";
            for (int i = 0; i < 10; ++i) xml += "&" + QByteArray(1, char(c - 1)) + ";";
            xml += "\">\n";
        }
        xml += "]>\n<eksport>\n<rekord>\n <kolumna_1>&j;</kolumna_1>\n <kolumna_2>x</kolumna_2>\n</rekord>\n</eksport>\n";
        QTemporaryDir pliki;
        const QString plik = pliki.filePath(QStringLiteral("encje.xml"));
        QVERIFY(zapiszPlik(plik, xml));
        const StanBazy przed = czytajBaze(dom.sciezkaBazy());
        const WynikCli r = uruchomCli({QStringLiteral("--home"), dom.katalog(), QStringLiteral("lists"),
                                       QStringLiteral("import-xml"), QStringLiteral("3"), plik});
        QCOMPARE(r.kod, 1);
        QCOMPARE(QString::fromUtf8(r.err),
                 QStringLiteral("Plik XML zawiera deklaracje encji w definicji typu dokumentu. Taki plik nie jest plikiem "
                                "wykazu i nie zostanie wczytany.\nWykaz nie został zmieniony.\n"));
        QCOMPARE(czytajBaze(dom.sciezkaBazy()).tresc, przed.tresc);
    }

    // A text import far above what a unit's list can be (a 100 MB file, sparse, and a device
    // that never ends): refused before it is read, with the limit in the message, the list
    // unchanged.
    void duzyImportTekstu_data() {
        QTest::addColumn<QString>("plik");  // "" for the 100 MB file
        QTest::newRow("100 MB") << QString();
        QTest::newRow("urządzenie bez końca") << QStringLiteral("/dev/zero");
    }
    void duzyImportTekstu() {
        QFETCH(QString, plik);
        TestHome dom;
        QVERIFY(dom.ok());
        QVERIFY(pomocnikW(dom.katalog(), {QStringLiteral("przygotuj")}).kod == 0);
        QTemporaryDir pliki;
        if (plik.isEmpty()) {
            plik = pliki.filePath(QStringLiteral("publikacje.txt"));
            QFile f(plik);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write("Fizyka Dziś;O cieple;Lis K.\n") > 0);
            QVERIFY(f.resize(qint64(100) * 1024 * 1024));
        }
        const StanBazy przed = czytajBaze(dom.sciezkaBazy());
        const WynikCli r = uruchomCli({QStringLiteral("--home"), dom.katalog(), QStringLiteral("lists"),
                                       QStringLiteral("import-text"), QStringLiteral("3"), plik,
                                       QStringLiteral("--columns"), QStringLiteral("0,1,2"),
                                       QStringLiteral("--separator"), QStringLiteral(";")});
        QCOMPARE(r.kod, 1);
        QCOMPARE(QString::fromUtf8(r.err),
                 QStringLiteral("Plik %1 jest za duży: plik tekstowy importowany do wykazu może mieć najwyżej 10 MB. "
                                "Plik nie został wczytany.\nWykaz nie został zmieniony.\n")
                     .arg(plik));
        QVERIFY(r.out.isEmpty());
        const StanBazy po = czytajBaze(dom.sciezkaBazy());
        QCOMPARE(po.integralnosc, QStringLiteral("ok"));
        QCOMPARE(po.tresc, przed.tresc);
    }

    // The update server answers the version file with something else: random bytes, an HTML
    // error page (with and without an error status), an empty body, or a version file whose
    // signature is garbage. Checking and installing stop with the message, a non-zero exit
    // status, nothing is fetched after the version file and the program folder stays as it was.
    void plikWersjiZeSmieci_data() {
        QTest::addColumn<QByteArray>("tresc");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("podpis");  // of the version file; empty: none served
        QTest::addColumn<QString>("komunikat");

        const QString brakPolaczenia = QStringLiteral(
            "Nie można sprawdzić czy istnieją aktualizacje programu.\nBłąd połączenia z serwerem Tarnel.\n");
        QByteArray losowe;
        quint32 x = 12345;
        for (int i = 0; i < 4096; ++i) {
            x = x * 1103515245u + 12345u;
            losowe += char(x >> 24);
        }
        const QByteArray html = "<!DOCTYPE html>\n<html><head><title>500 Internal Server Error</title></head>\n"
                                "<body><h1>Internal Server Error</h1></body>\n</html>\n";
        // A body that arrived but is no version file is said to be malformed.
        const QString nieprawidlowy = QStringLiteral("Aktualizacje programu nie zostaną zainstalowane: plik wersji jest "
                                                     "nieprawidłowy (wiersz 2 nie opisuje składnika programu).\n");
        QTest::newRow("losowe bajty") << losowe << 200 << QByteArray() << nieprawidlowy;
        QTest::newRow("strona HTML, 200") << html << 200 << QByteArray() << nieprawidlowy;
        QTest::newRow("strona HTML, 500") << html << 500 << QByteArray() << brakPolaczenia;
        QTest::newRow("pusta odpowiedź") << QByteArray() << 200 << QByteArray() << brakPolaczenia;
        QTest::newRow("podpis ze śmieci")
            << QByteArray("wersje\nnarzedzie:9.0.0.0;rodzaj:1;pakiet:n.zlb;strona:;katalog:dodatki;\n") << 200
            << losowe.left(64).toHex() << QStringLiteral("Aktualizacje programu nie zostaną zainstalowane: plik wersji "
                                                          "nie ma prawidłowego podpisu (mógł zostać zmieniony albo "
                                                          "pochodzi z niezaufanego źródła).\n");
    }
    void plikWersjiZeSmieci() {
        QFETCH(QByteArray, tresc);
        QFETCH(int, status);
        QFETCH(QByteArray, podpis);
        QFETCH(QString, komunikat);
        TestHome dom;
        QVERIFY(dom.ok());
        QTemporaryDir klucze;
        const WynikCli k = uruchomCli({QStringLiteral("update"), QStringLiteral("keygen"), klucze.filePath("tajny.key")});
        QCOMPARE(k.kod, 0);
        const QByteArray publiczny = k.out.trimmed().split('\n').last();

        SerwerHttp serwer;
        serwer.ustaw("/download/velmira_update/velmira_version.conf", tresc, status, "text/html");
        if (!podpis.isEmpty()) serwer.ustaw("/download/velmira_update/velmira_version.conf.sig", podpis);
        serwer.ustaw("/download/velmira_update/n.zlb", archiwumZlb({{"n.dat", "pakiet\n"}}));
        QVERIFY(serwer.uruchom());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("VELMIRA_SERWER_AKTUALIZACJI"), serwer.adres());
        env.insert(QStringLiteral("VELMIRA_KLUCZ_AKTUALIZACJI"), QString::fromLatin1(publiczny));

        const QMap<QString, QByteArray> przed = plikiDrzewa(dom.katalog());
        for (const char* polecenie : {"check", "install"}) {
            serwer.zadania.clear();
            const WynikProcesu r = cliZSerwerem(
                {QStringLiteral("--home"), dom.katalog(), QStringLiteral("update"), QLatin1String(polecenie)}, env);
            QVERIFY(!r.zabity);
            QCOMPARE(r.kod, 1);
            QCOMPARE(QString::fromUtf8(r.err), komunikat);
            QVERIFY(!serwer.zadania.isEmpty());
            for (const SerwerHttp::Zadanie& z : serwer.zadania)
                QVERIFY2(z.sciezka.startsWith("/download/velmira_update/velmira_version.conf"), z.sciezka.constData());
            const QMap<QString, QByteArray> po = plikiDrzewa(dom.katalog());
            QCOMPARE(po.keys(), przed.keys());
            QVERIFY2(po == przed, polecenie);
        }
    }

    // An update package whose entry names leave the program folder: nothing is written outside
    // it, the installation fails with its message and the old program stays (put back).
    void pakietPozaFolder_data() {
        QTest::addColumn<QByteArray>("nazwa");
        QTest::newRow("../") << QByteArray("../poza.txt");
        QTest::newRow("..\\") << QByteArray("..\\poza.txt");
        QTest::newRow("ścieżka bezwzględna") << QByteArray("/tmp/velmira-awaria-poza.txt");
        QTest::newRow("podfolder") << QByteArray("lib/poza.txt");
        QTest::newRow("litera dysku") << QByteArray("C:poza.txt");
        QTest::newRow("litera dysku i \\") << QByteArray("C:\\poza.txt");
    }
    void pakietPozaFolder() {
        QFETCH(QByteArray, nazwa);
        QTemporaryDir zewnatrz;
        const QString folder = zewnatrz.filePath(QStringLiteral("program"));
        QVERIFY(folderZPakietem(folder, {{nazwa, "poza folderem\n"}, {"velmira", "#!/bin/sh\necho nowy\n"}}));
        QFile::remove(QStringLiteral("/tmp/velmira-awaria-poza.txt"));

        const WynikProcesu r = aktualizujFolder(folder);
        QCOMPARE(r.kod, 1);
        QCOMPARE(QString::fromUtf8(r.err), QStringLiteral("Plik (0) jest uszkodzony\n"));
        QCOMPARE(czytajPlik(folder + QStringLiteral("/velmira")), STARY_PROGRAM);
        QVERIFY(QFileInfo(folder + QStringLiteral("/velmira")).isExecutable());
        QVERIFY(!QFileInfo::exists(zewnatrz.filePath(QStringLiteral("poza.txt"))));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/velmira-awaria-poza.txt")));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/lib/poza.txt")));
        // The note the program shows at its next start.
        QCOMPARE(QString::fromUtf8(czytajPlik(folder + QStringLiteral("/tmp/aktualizacja_blad.txt"))),
                 QStringLiteral("Aktualizacja programu nie powiodła się (Plik (0) jest uszkodzony).\n"
                                "Uruchomiono poprzednią wersję programu."));
    }

    // An update package with an entry named like a symbolic link in the program folder (to a
    // file or a folder outside it, or to nothing yet): the updater neither writes where the
    // link points nor replaces the link; it refuses, the old program stays and the outside is
    // untouched.
    void pakietPrzezDowiazanie_data() {
        QTest::addColumn<QString>("cel");  // what the link points at, in the outside folder
        QTest::newRow("plik poza folderem") << QStringLiteral("plik.txt");
        QTest::newRow("folder poza folderem") << QStringLiteral("folder");
        QTest::newRow("nieistniejący plik") << QStringLiteral("brak.txt");
    }
    void pakietPrzezDowiazanie() {
        QFETCH(QString, cel);
        QTemporaryDir zewnatrz;
        const QString poza = zewnatrz.filePath(QStringLiteral("poza"));
        QDir().mkpath(poza + QStringLiteral("/folder"));
        QVERIFY(zapiszPlik(poza + QStringLiteral("/plik.txt"), "nie do ruszenia\n"));
        QVERIFY(zapiszPlik(poza + QStringLiteral("/folder/w_folderze.txt"), "też nie\n"));
        const QMap<QString, QByteArray> pozaPrzed = plikiDrzewa(poza);

        const QString folder = zewnatrz.filePath(QStringLiteral("program"));
        QVERIFY(folderZPakietem(folder, {{"velmira", "#!/bin/sh\necho nowy\n"}, {"dodatek.txt", "z pakietu\n"}}));
        const QString link = folder + QStringLiteral("/dodatek.txt");
        QVERIFY(QFile::link(poza + QLatin1Char('/') + cel, link));

        const WynikProcesu r = aktualizujFolder(folder);
        const QString powod =
            QStringLiteral("plik dodatek.txt w folderze %1 jest dowiązaniem symbolicznym do %2; aktualizacja nie "
                           "zapisuje przez dowiązania, program nie został zmieniony")
                .arg(folder, poza + QLatin1Char('/') + cel);
        QCOMPARE(r.kod, 1);
        QCOMPARE(QString::fromUtf8(r.err), powod + QLatin1Char('\n'));
        QCOMPARE(czytajPlik(folder + QStringLiteral("/velmira")), STARY_PROGRAM);
        QCOMPARE(QFileInfo(link).symLinkTarget(), poza + QLatin1Char('/') + cel);
        QCOMPARE(plikiDrzewa(poza), pozaPrzed);
        QCOMPARE(QString::fromUtf8(czytajPlik(folder + QStringLiteral("/tmp/aktualizacja_blad.txt"))),
                 QStringLiteral("Aktualizacja programu nie powiodła się (%1).\nUruchomiono poprzednią wersję programu.")
                     .arg(powod));
    }

    // An offline update file is unpacked into tmp/ of the program folder: an entry named like a
    // symbolic link there is refused before anything is written, the outside untouched.
    void aktualizacjaZPlikuPrzezDowiazanie() {
        TestHome dom;
        QVERIFY(dom.ok());
        QTemporaryDir zewnatrz;
        const QString poza = zewnatrz.filePath(QStringLiteral("ustawienia.conf"));
        QVERIFY(zapiszPlik(poza, "nie do ruszenia\n"));
        QVERIFY(QDir().mkpath(dom.sciezka(QStringLiteral("tmp"))));
        QVERIFY(QFile::link(poza, dom.sciezka(QStringLiteral("tmp/velmira_version.conf"))));
        const QString plik = zewnatrz.filePath(QStringLiteral("aktualizacja.dat"));
        QVERIFY(zapiszPlik(plik, archiwumZlb({{"velmira_version.conf",
                                                "wersje\nnarzedzie:9.0.0.0;rodzaj:1;pakiet:n.zlb;strona:;katalog:;\n"}})));
        const QMap<QString, QByteArray> przed = plikiDrzewa(dom.katalog());

        const WynikCli r = uruchomCli({QStringLiteral("--home"), dom.katalog(), QStringLiteral("update"),
                                       QStringLiteral("offline"), plik});
        QCOMPARE(r.kod, 1);
        QCOMPARE(QString::fromUtf8(r.err),
                 QStringLiteral("%1: Aktualizacja nie została wykonana: plik velmira_version.conf w folderze %2 jest "
                                "dowiązaniem symbolicznym do %3; aktualizacja nie zapisuje przez dowiązania.\n")
                     .arg(plik, dom.sciezka(QStringLiteral("tmp")), poza));
        QCOMPARE(czytajPlik(poza), QByteArray("nie do ruszenia\n"));
        QCOMPARE(plikiDrzewa(dom.katalog()), przed);
    }

    // A plain component's file is put in place by a rename: a symbolic link of its name in the
    // target folder is replaced itself, the file it points at outside stays as it was.
    void skladnikZastepujeDowiazanie() {
        TestHome dom;
        QVERIFY(dom.ok());
        QTemporaryDir zewnatrz;
        const QString poza = zewnatrz.filePath(QStringLiteral("n.dat"));
        QVERIFY(zapiszPlik(poza, "nie do ruszenia\n"));
        QVERIFY(QDir().mkpath(dom.sciezka(QStringLiteral("dodatki"))));
        QVERIFY(QFile::link(poza, dom.sciezka(QStringLiteral("dodatki/n.dat"))));

        const WynikCli k = uruchomCli({QStringLiteral("update"), QStringLiteral("keygen"),
                                       zewnatrz.filePath(QStringLiteral("tajny.key"))});
        QCOMPARE(k.kod, 0);
        const QString wydanie = zewnatrz.filePath(QStringLiteral("wydanie"));
        QVERIFY(QDir().mkpath(wydanie));
        QVERIFY(zapiszPlik(wydanie + QStringLiteral("/n.zlb"), archiwumZlb({{"n.dat", "z pakietu\n"}})));
        QVERIFY(zapiszPlik(wydanie + QStringLiteral("/velmira_version.conf"),
                           "wersje\nnarzedzie:1.0.0.1;rodzaj:1;pakiet:n.zlb;strona:;katalog:dodatki;\n"));
        QCOMPARE(uruchomCli({QStringLiteral("update"), QStringLiteral("sign"), QStringLiteral("--key"),
                             zewnatrz.filePath(QStringLiteral("tajny.key")), wydanie})
                     .kod,
                 0);
        QVector<WpisPakietu> dat;
        for (const char* n : {"velmira_version.conf", "velmira_version.conf.sig", "n.zlb"})
            dat.append({n, czytajPlik(wydanie + QLatin1Char('/') + QLatin1String(n))});
        const QString plik = zewnatrz.filePath(QStringLiteral("aktualizacja.dat"));
        QVERIFY(zapiszPlik(plik, archiwumZlb(dat)));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELMIRA_KLUCZ_AKTUALIZACJI"), QString::fromLatin1(k.out.trimmed().split('\n').last()));
        const WynikProcesu r = uruchom(katalogBin() + QStringLiteral("velmira-cli"),
                                       {QStringLiteral("--home"), dom.katalog(), QStringLiteral("update"),
                                        QStringLiteral("offline"), plik},
                                       env);
        QVERIFY2(r.kod == 0, r.err.constData());
        QCOMPARE(czytajPlik(poza), QByteArray("nie do ruszenia\n"));
        const QFileInfo zainstalowany(dom.sciezka(QStringLiteral("dodatki/n.dat")));
        QVERIFY(!zainstalowany.isSymLink());
        QCOMPARE(czytajPlik(zainstalowany.filePath()), QByteArray("z pakietu\n"));
    }
};

QTEST_GUILESS_MAIN(TestWrogiePliki)
#include "test_wrogie_pliki.moc"
