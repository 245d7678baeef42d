// velmira-cli merge --sections: which section numbers are accepted. Section 23 (the person
// filling in the questionnaire) is never merged; an empty list chooses nothing.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "cli.h"
#include "testhome.h"

using namespace velmira;

class TestMergeArgumenty : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listaSekcji_data()
    {
        QTest::addColumn<QString>("sekcje");
        QTest::addColumn<bool>("przyjeta");
        QTest::newRow("23") << "23" << false;
        QTest::newRow("23 wsrod innych") << "1,23,inne" << false;
        QTest::newRow("pusta") << "" << false;
        QTest::newRow("same przecinki") << " , ," << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("24") << "24" << false;
        QTest::newRow("1 i 22") << "1,22" << true;
        QTest::newRow("inne") << "inne" << true;
    }
    void listaSekcji()
    {
        QFETCH(QString, sekcje);
        QFETCH(bool, przyjeta);
        test::TestHome home;
        QVERIFY(home.ok());
        // Two files that are not data files: an accepted list gets past the arguments and
        // fails on them (exit 1); a refused one stops at the usage text (exit 2).
        const QByteArray tresc("to nie jest plik danych");
        for (const char* n : {"cel.dvx", "zrodlo.dvx"}) {
            QFile f(home.sciezka(QLatin1String(n)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(tresc);
        }
        const test::WynikCli w = test::uruchomCli({"--home", home.katalog(), "merge", home.sciezka("cel.dvx"),
                                                   home.sciezka("zrodlo.dvx"), "--sections", sekcje});
        const QString bledy = QString::fromUtf8(w.err);
        if (przyjeta) {
            QCOMPARE(w.kod, 1);
            QVERIFY2(!bledy.contains("Użycie: merge"), qPrintable(bledy));
        } else {
            QCOMPARE(w.kod, 2);
            QVERIFY2(bledy.contains("Użycie: merge DOCELOWY.dvx ZRODLOWY.dvx... [--sections 1,2,...,22,inne] [--force]"),
                     qPrintable(bledy));
        }
        QFile f(home.sciezka("cel.dvx"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), tresc);
    }
};

QTEST_GUILESS_MAIN(TestMergeArgumenty)
#include "test_merge_argumenty.moc"
