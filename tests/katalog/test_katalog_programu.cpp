// The program folder and the build: the build's databases live apart from the unit's data,
// the program folder receives a copy only of a file it lacks, and tests start from the
// databases as built.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "testhome.h"

namespace {

QByteArray czytaj(const QString& sciezka)
{
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool zapisz(const QString& sciezka, const QByteArray& dane)
{
    QFile f(sciezka);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dane) == dane.size();
}

}  // namespace

class TestKatalogProgramu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The step of the build that fills the program folder's dane/.
    void kopiowanieBrakujacych_data()
    {
        QTest::addColumn<QByteArray>("ankietaPrzed");  // empty: no file
        QTest::addColumn<QByteArray>("listaPrzed");
        QTest::addColumn<QByteArray>("ankietaPo");
        QTest::addColumn<QByteArray>("listaPo");
        QTest::newRow("pusty katalog programu") << QByteArray() << QByteArray() << QByteArray("wzorcowa ankieta")
                                                << QByteArray("wzorcowa lista");
        QTest::newRow("baza jednostki zostaje") << QByteArray("dane jednostki") << QByteArray() << QByteArray("dane jednostki")
                                                << QByteArray("wzorcowa lista");
        QTest::newRow("wczytana lista zostaje") << QByteArray() << QByteArray("lista z 2024") << QByteArray("wzorcowa ankieta")
                                                << QByteArray("lista z 2024");
        QTest::newRow("obie zostaja") << QByteArray("dane jednostki") << QByteArray("lista z 2024")
                                      << QByteArray("dane jednostki") << QByteArray("lista z 2024");
    }
    void kopiowanieBrakujacych()
    {
        QFETCH(QByteArray, ankietaPrzed);
        QFETCH(QByteArray, listaPrzed);
        QFETCH(QByteArray, ankietaPo);
        QFETCH(QByteArray, listaPo);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString wzor = dir.filePath("pristine/dane"), cel = dir.filePath("bin/dane");
        QVERIFY(QDir().mkpath(wzor));
        QVERIFY(zapisz(wzor + "/velmira.mdb", "wzorcowa ankieta"));
        QVERIFY(zapisz(wzor + "/lista_czasopism.mdb", "wzorcowa lista"));
        if (!ankietaPrzed.isEmpty() || !listaPrzed.isEmpty()) QVERIFY(QDir().mkpath(cel));
        if (!ankietaPrzed.isEmpty()) QVERIFY(zapisz(cel + "/velmira.mdb", ankietaPrzed));
        if (!listaPrzed.isEmpty()) QVERIFY(zapisz(cel + "/lista_czasopism.mdb", listaPrzed));

        QProcess p;
        p.start(VELMIRA_CMAKE, {"-DZRODLO=" + wzor, "-DCEL=" + cel, "-P", VELMIRA_SOURCE_DIR "/data/kopiuj_brakujace.cmake"});
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAllStandardError().constData());

        QCOMPARE(czytaj(cel + "/velmira.mdb"), ankietaPo);
        QCOMPARE(czytaj(cel + "/lista_czasopism.mdb"), listaPo);
        // Nothing half-copied is left behind.
        QCOMPARE(QDir(cel).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{"lista_czasopism.mdb", "velmira.mdb"}));
    }

    // Tests copy the databases as built, not the program folder's dane/, which holds the
    // unit's data once the program has been used.
    void testyZaczynajaOdBazWzorcowych()
    {
        const QString wzor = QDir(VELMIRA_PRISTINE_DANE).canonicalPath();
        QVERIFY(!wzor.isEmpty());
        QVERIFY(wzor != QDir(velmira::test::katalogBin() + "dane").canonicalPath());
        QVERIFY(!wzor.startsWith(QDir(velmira::test::katalogBin()).canonicalPath() + "/"));
        velmira::test::TestHome home;
        QVERIFY(home.ok());
        QCOMPARE(czytaj(home.sciezkaBazy()), czytaj(wzor + "/velmira.mdb"));
        QCOMPARE(czytaj(home.sciezkaListy()), czytaj(wzor + "/lista_czasopism.mdb"));
        // The pristine survey database is the empty one of the schema.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "wzor");
            db.setDatabaseName(home.sciezkaBazy());
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("select count(*) from dane_wykaz_publikacji") && q.next());
            QCOMPARE(q.value(0).toInt(), 0);
        }
        QSqlDatabase::removeDatabase("wzor");
    }
};

QTEST_GUILESS_MAIN(TestKatalogProgramu)
#include "test_katalog_programu.moc"
