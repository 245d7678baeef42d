// Polish wording of file and database failures: one sentence per cause, the system's words
// after "Szczegóły: ".
#include <QFile>
#include <QSqlError>
#include <QTemporaryDir>
#include <QtTest>

#include "shell/opis_bledu.h"

using namespace velmira;

// Compares the Polish messages for database, read and write failures with their exact expected
// wording. The database cases feed made-up QSqlError objects through a table, while the file cases
// provoke real failures in a temporary folder and pass the failed QFile on with its path. A
// message is one sentence for the cause, then a line break and the system's own words.
class TestOpisBledu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bazaDanych_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("komunikat");
        QTest::newRow("zablokowana") << "5" << "database is locked"
                                     << QStringLiteral("Baza danych jest zajęta przez inny program (np. drugą kopię "
                                                       "programu). Spróbuj ponownie, gdy tamten program skończy "
                                                       "pracę.\nSzczegóły: database is locked");
        // An extended code keeps the basic code in its low byte: 517 = 2 * 256 + 5, so it must
        // give the same sentence as 5 above.
        QTest::newRow("kod rozszerzony zablokowanej") << "517" << "database is locked"
                                                      << QStringLiteral("Baza danych jest zajęta przez inny program "
                                                                        "(np. drugą kopię programu). Spróbuj ponownie, "
                                                                        "gdy tamten program skończy pracę.\nSzczegóły: "
                                                                        "database is locked");
        QTest::newRow("tylko do odczytu")
            << "8" << "attempt to write a readonly database"
            << QStringLiteral("Baza danych jest tylko do odczytu: brak uprawnień do zapisu pliku bazy lub jej "
                              "folderu.\nSzczegóły: attempt to write a readonly database");
        QTest::newRow("pełny dysk") << "13" << "database or disk is full"
                                    << QStringLiteral("Brak miejsca na dysku: baza danych nie może zostać "
                                                      "zapisana.\nSzczegóły: database or disk is full");
        // A code without a sentence of its own falls back to the general one, and the system's
        // text is still appended.
        QTest::newRow("inny") << "1" << "no such table: x"
                              << QStringLiteral("Błąd bazy danych.\nSzczegóły: no such table: x");
    }
    void bazaDanych()
    {
        QFETCH(QString, kod);
        QFETCH(QString, tekst);
        QFETCH(QString, komunikat);
        // The code travels as text in the native error code, the fourth argument; the database
        // text is the second, and the driver text stays empty.
        QCOMPARE(powodBleduBazy(QSqlError(QString(), tekst, QSqlError::StatementError, kod)), komunikat);
    }

    void plikDoOdczytu()
    {
        QTemporaryDir dir;
        const QString brak = dir.filePath("brak.txt");
        QFile f(brak);
        // The open has to fail first, because the message is built from the error state that the
        // attempt leaves in f.
        QVERIFY(!f.open(QIODevice::ReadOnly));
        // Just the first line is compared here, as the details after the line break are worded by
        // the system.
        QCOMPARE(powodNieotwarciaPliku(brak, f).section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("Plik %1 nie istnieje.").arg(brak));
        QFile folder(dir.path());
        QVERIFY(!folder.open(QIODevice::ReadOnly));
        const QString m = powodNieotwarciaPliku(dir.path(), folder);
        QCOMPARE(m.section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("Wskazana ścieżka %1 jest folderem, a nie plikiem.").arg(dir.path()));
        // Section 1 to the end is everything after the first line break, so this pins the label
        // and the unchanged system text.
        QCOMPARE(m.section(QLatin1Char('\n'), 1), QStringLiteral("Szczegóły: ") + folder.errorString());
    }

    void plikDoZapisu()
    {
        QTemporaryDir dir;
        // QFile does not create missing parent folders, so opening for writing fails. The sentence
        // must name both the file and the folder that is absent.
        const QString wBrakujacym = dir.filePath("nie_ma/plik.xml");
        QFile f(wBrakujacym);
        QVERIFY(!f.open(QIODevice::WriteOnly));
        QCOMPARE(powodNiezapisaniaPliku(wBrakujacym, f).section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("Nie można zapisać pliku %1: folder %2 nie istnieje.")
                     .arg(wBrakujacym, dir.filePath("nie_ma")));
        QFile folder(dir.path());
        QVERIFY(!folder.open(QIODevice::WriteOnly));
        QCOMPARE(powodNiezapisaniaPliku(dir.path(), folder).section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("Nie można zapisać pliku %1: pod tą nazwą jest folder.").arg(dir.path()));
    }

    // With no system text the result is empty, rather than a "Szczegóły: " label with nothing
    // after it.
    void bezSzczegolow() { QCOMPARE(szczegoly(QString()), QString()); }
};

QTEST_GUILESS_MAIN(TestOpisBledu)
#include "test_opis_bledu.moc"
