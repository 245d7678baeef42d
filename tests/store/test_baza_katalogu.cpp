// The commands that work on a program folder's database open it through one helper: the
// survey database always, the journal list where the command needs it. A missing file ends
// the command with the database's message and exit status 1.
#include <QtTest>

#include "cli.h"
#include "testhome.h"

using namespace velmira::test;

class TestBazaKatalogu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void brakujacaBaza_data() {
        QTest::addColumn<QStringList>("polecenie");
        QTest::addColumn<QString>("usuniety");  // the file taken away from dane/
        QTest::addColumn<int>("kod");

        const QStringList probka{"sample", "--scale", "1"};
        const QStringList wykazy{"lists", "export-xml", "3", "%D/wykaz.xml"};
        const QStringList eksport{"export", "--json"};
        QTest::newRow("sample bez ankiety") << probka << "velmira.mdb" << 1;
        QTest::newRow("lists bez ankiety") << wykazy << "velmira.mdb" << 1;
        QTest::newRow("export bez ankiety") << eksport << "velmira.mdb" << 1;
        QTest::newRow("sample bez listy czasopism") << probka << "lista_czasopism.mdb" << 1;
        QTest::newRow("lists bez listy czasopism") << wykazy << "lista_czasopism.mdb" << 1;
        // The export reads the survey alone.
        QTest::newRow("export bez listy czasopism") << eksport << "lista_czasopism.mdb" << 0;
    }
    void brakujacaBaza() {
        QFETCH(QStringList, polecenie);
        QFETCH(QString, usuniety);
        QFETCH(int, kod);
        TestHome dom;
        QVERIFY(dom.ok());
        QVERIFY(QFile::remove(dom.sciezka(QStringLiteral("dane/") + usuniety)));
        QStringList args{QStringLiteral("--home"), dom.katalog()};
        for (const QString& a : polecenie) args << QString(a).replace(QStringLiteral("%D"), dom.katalog());
        const WynikCli r = uruchomCli(args);
        QCOMPARE(r.kod, kod);
        if (kod == 0) {
            QVERIFY(r.err.isEmpty());
            QVERIFY(r.out.startsWith("{"));
            return;
        }
        QCOMPARE(QString::fromUtf8(r.err),
                 QStringLiteral("Nie można otworzyć bazy danych:\n%1\nPlik nie istnieje lub nie jest bazą danych "
                                "programu.\n")
                     .arg(dom.sciezka(QStringLiteral("dane/") + usuniety)));
        QVERIFY(r.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestBazaKatalogu)
#include "test_baza_katalogu.moc"
