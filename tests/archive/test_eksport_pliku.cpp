// velmira-cli export DATAFILE.dvx --json: the values of a data file, read without touching
// the program folder's survey database.
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include "archive/pliki_danych.h"
#include "cli.h"
#include "store/baza.h"
#include "store/zapis_sekcji.h"
#include "testhome.h"
#include "wykazy_probne.h"

using namespace velmira;

namespace {

// Content of every file of the program folder's dane/, by name.
QMap<QString, QByteArray> skrotyDanych(const test::TestHome& home) {
    // The result is compared as a whole map, so a file added, removed or changed in dane/ makes
    // the two states differ. Hidden files are listed too, and a file that cannot be opened is left
    // out.
    QMap<QString, QByteArray> m;
    const QDir d(home.sciezka(QStringLiteral("dane")));
    for (const QString& f : d.entryList(QDir::Files | QDir::Hidden)) {
        QFile plik(d.filePath(f));
        if (plik.open(QIODevice::ReadOnly))
            m.insert(f, QCryptographicHash::hash(plik.readAll(), QCryptographicHash::Sha256));
    }
    return m;
}

// Saves `d` once for each section number given, through the store's ZapiszSekcje (capital Z), and
// stops at the first one that is not saved. The database object and the context live only for this
// call.
bool zapiszSekcje(const QString& sciezkaBazy, const DaneSekcji& d, std::initializer_list<int> ids) {
    Baza baza;
    if (!baza.otworzAnkiete(sciezkaBazy)) return false;
    KontekstAplikacji k;
    for (int id : ids)
        if (!ZapiszSekcje(baza, id, d, k).zapisano) return false;
    return true;
}

}  // namespace

// initTestCase writes one data file that wartosciPliku and zleArgumenty share, while bledy makes
// its own bad files beside it. Each test row works on a fresh TestHome, so no row sees what
// another left in a program folder.
class TestEksportPliku : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_plik;  // data file with known values

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        test::TestHome zrodlo;
        DaneSekcji d;
        d.pola["c000"] = "2008";
        d.pola["e001"] = "Instytut Łączności";
        d.pola["e241"] = "Źrebięcka";
        d.pola["m231"] = "Najważniejsze osiągnięcie";
        d.wybory["lb022"] = QStringList{"28 - informatyka"};
        // Row 0 holds the headings and row 1 the person. The test later reads cells 0 and 3 of row
        // 1, on both sides of the empty phone cell, so a dropped empty cell would shift the e-mail
        // and show.
        d.siatki["StringGridPR1"] = {{"Nazwisko i imię", "Stanowisko służbowe", "Telefon służbowy", "E-mail"},
                                     {"Żółw Jan", "dyrektor", "", "jan@x.pl"}};
        QVERIFY(zapiszSekcje(zrodlo.sciezkaBazy(), d, {100, 101, 103, 23, 24, 2}));
        m_plik = m_dir.filePath(QStringLiteral("jednostka.dvx"));
        Baza baza;
        QVERIFY(baza.otworzAnkiete(zrodlo.sciezkaBazy()));
        // The lists go in after the sections and before zapiszPlikDanych, which has to find both
        // in the database.
        QVERIFY(test::zapiszProbneWykazy(baza));
        QVERIFY(zapiszPlikDanych(baza, zrodlo.katalog(), m_plik));
    }

    // The file name is accepted before or after `--json`; both orders run the same checks.
    void wartosciPliku_data() {
        QTest::addColumn<bool>("plikNajpierw");
        QTest::newRow("PLIK --json") << true;
        QTest::newRow("--json PLIK") << false;
    }
    void wartosciPliku() {
        QFETCH(bool, plikNajpierw);
        // The program folder holds other data, which must neither be shown nor changed.
        test::TestHome home;
        // Two of the fields that m_plik also fills, with other values: if the export read the
        // wrong database, e241 would be "Kowalski" instead of "Źrebięcka".
        DaneSekcji inne;
        inne.pola["e001"] = "Inna jednostka";
        inne.pola["e241"] = "Kowalski";
        QVERIFY(zapiszSekcje(home.sciezkaBazy(), inne, {101, 24}));
        // Taken after the folder's own data are saved, so that only the export can make a
        // difference.
        const auto przed = skrotyDanych(home);
        const QFileInfo info(home.sciezkaBazy());
        const QDateTime zmiana = info.lastModified();

        const QStringList args = plikNajpierw ? QStringList{"--home", home.katalog(), "export", m_plik, "--json"}
                                              : QStringList{"--home", home.katalog(), "export", "--json", m_plik};
        const test::WynikCli w = test::uruchomCli(args);
        QCOMPARE(w.kod, 0);
        QJsonParseError blad;
        const QJsonObject o = QJsonDocument::fromJson(w.out, &blad).object();
        // A failed parse gives an empty object, so the error is checked before the values. It also
        // fails when other text is mixed into the output, which must be JSON and nothing else.
        QCOMPARE(blad.error, QJsonParseError::NoError);
        QCOMPARE(o.value("rok_sprawozdania").toInt(), 2008);
        const QJsonObject f = o.value("fields").toObject();
        QCOMPARE(f.value("e001").toString(), QStringLiteral("Instytut Łączności"));
        QCOMPARE(f.value("e241").toString(), QStringLiteral("Źrebięcka"));
        QCOMPARE(f.value("m231").toString(), QStringLiteral("Najważniejsze osiągnięcie"));
        QCOMPARE(o.value("pickers").toObject().value("lb022").toArray(), QJsonArray({"28 - informatyka"}));
        const QJsonArray siatka = o.value("grids").toObject().value("StringGridPR1").toArray();
        QCOMPARE(siatka.size(), 2);
        QCOMPARE(siatka.at(1).toArray().at(0).toString(), QStringLiteral("Żółw Jan"));
        QCOMPARE(siatka.at(1).toArray().at(3).toString(), QStringLiteral("jan@x.pl"));
        // The lists are the file's, read as the list windows read them.
        const QJsonObject wykazy = o.value("lists").toObject();
        // The default of -1 tells a missing count from a real one. It matters most for list 4
        // below, where 0 is the expected value and a missing list would otherwise pass.
        QCOMPARE(wykazy.value("3").toObject().value("count").toInt(-1), 2);
        QCOMPARE(wykazy.value("3").toObject().value("rows").toArray().at(0).toArray().at(5).toString(),
                 QStringLiteral("12,50"));
        QCOMPARE(wykazy.value("1").toObject().value("count").toInt(-1), 4);
        // QJsonValue(...) keeps the row nested: clang reads a lone QJsonArray in braces as a copy.
        QCOMPARE(wykazy.value("22").toObject().value("rows").toArray(),
                 QJsonArray({QJsonValue(QJsonArray({"Konferencja Optyki 2008", "Lasery włóknowe"}))}));
        // A list without rows is still written, with count 0 and an empty array.
        QCOMPARE(wykazy.value("4").toObject().value("count").toInt(-1), 0);
        QCOMPARE(wykazy.value("4").toObject().value("rows").toArray().size(), 0);

        QCOMPARE(skrotyDanych(home), przed);
        // Equal hashes do not show a rewrite with the same bytes, but the modification time does.
        // A new QFileInfo is made because `info` may still hold the old time in its cache.
        QCOMPARE(QFileInfo(home.sciezkaBazy()).lastModified(), zmiana);
        QVERIFY(!QFileInfo::exists(home.sciezka(QStringLiteral("dane.tmp"))));

        // The program folder's own export still shows its own data.
        const test::WynikCli wlasne = test::uruchomCli({"--home", home.katalog(), "export", "--json"});
        QCOMPARE(wlasne.kod, 0);
        const QJsonObject wlasneO = QJsonDocument::fromJson(wlasne.out).object();
        QCOMPARE(wlasneO.value("fields").toObject().value("e241").toString(), QStringLiteral("Kowalski"));
        // List 3 has two rows in the data file and none here, so rows left behind by the first
        // export would be noticed.
        QCOMPARE(wlasneO.value("lists").toObject().value("3").toObject().value("count").toInt(-1), 0);
    }

    void bledy_data() {
        QTest::addColumn<QByteArray>("zawartosc");  // empty: the file does not exist
        QTest::addColumn<QString>("komunikat");
        QTest::addColumn<int>("kod");
        // 300 equal bytes are no archive, so the file exists but cannot be read as one.
        QTest::newRow("uszkodzony") << QByteArray(300, 'x') << QStringLiteral("Skompresowany zbiór jest uszkodzony")
                                    << 1;
        QTest::newRow("brak pliku") << QByteArray()
                                    << QStringLiteral(
                                           "Dane nie mogą zostać wczytane - nie wskazano skompresowanego "
                                           "zbioru z danymi lub zbiór nie istnieje.")
                                    << 1;
    }
    void bledy() {
        QFETCH(QByteArray, zawartosc);
        QFETCH(QString, komunikat);
        QFETCH(int, kod);
        test::TestHome home;
        const auto przed = skrotyDanych(home);
        // The row's name is part of the file name, so the damaged file of the first row cannot
        // stand in for the missing one of the second.
        const QString plik = m_dir.filePath(QStringLiteral("zly_%1.dvx").arg(QTest::currentDataTag()));
        // `f` goes out of scope at the end of this block, which closes it and writes its buffer
        // out before the command reads the file.
        if (!zawartosc.isEmpty()) {
            QFile f(plik);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(zawartosc);
        }
        const test::WynikCli w = test::uruchomCli({"--home", home.katalog(), "export", plik, "--json"});
        QCOMPARE(w.kod, kod);
        QVERIFY2(QString::fromUtf8(w.err).contains(komunikat), w.err.constData());
        // On failure nothing goes to standard output, so a script reading JSON from it never gets
        // a partial document.
        QVERIFY(w.out.isEmpty());
        QCOMPARE(skrotyDanych(home), przed);
    }

    void zleArgumenty_data() {
        QTest::addColumn<QStringList>("args");
        // m_plik is already set here, as QtTest runs initTestCase before the data functions. The
        // file is a good one, so only the arguments can cause the refusal.
        QTest::newRow("bez --json") << QStringList{m_plik};
        QTest::newRow("dwa pliki") << QStringList{m_plik, m_plik, "--json"};
        QTest::newRow("nieznana opcja") << QStringList{"--xml", "--json"};
    }
    void zleArgumenty() {
        QFETCH(QStringList, args);
        test::TestHome home;
        const test::WynikCli w = test::uruchomCli(QStringList{"--home", home.katalog(), "export"} + args);
        // Wrong arguments give 2 and the usage text, while the unreadable files in bledy give 1.
        QCOMPARE(w.kod, 2);
        QVERIFY(QString::fromUtf8(w.err).contains(QStringLiteral("Użycie")));
    }
};

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestEksportPliku)
#include "test_eksport_pliku.moc"
