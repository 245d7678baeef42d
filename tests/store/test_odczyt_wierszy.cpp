// Rows read on SQLite's own statement come out as the SQL driver gives them: the same types,
// the same texts, malformed UTF-8 included.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "store/odczyt_wierszy.h"

using namespace velmira;

// Runs the same SQL on one SQLite connection in two ways, through a plain QSqlQuery and through
// OdczytWierszy or ZapisWierszy wrapped around a prepared QSqlQuery, and asks for equal results.
// initTestCase opens the connection m_db on a file in a temporary folder and creates the table t,
// which the later tests share. A test that uses t therefore empties it first, and ids start again
// at 1. The data methods feed one value for each run, and the failure cases have their own checks
// on blad().
class TestOdczytWierszy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void jakSterownik_data();
    void jakSterownik();
    void wartosciZapytaniaIBledy();
    void zapisJakSterownik_data();
    void zapisJakSterownik();
    void bledyZapisu();

private:
    QTemporaryDir m_katalog;
    QSqlDatabase m_db;
};

void TestOdczytWierszy::initTestCase()
{
    QVERIFY(m_katalog.isValid());
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("odczyt"));
    m_db.setDatabaseName(m_katalog.filePath(QStringLiteral("t.db")));
    QVERIFY(m_db.open());
    QSqlQuery q(m_db);
    // The column v has no declared type, so SQLite keeps each value in the storage class it came
    // in. With a text type, 42 would come back as '42' and the type checks would mean nothing.
    QVERIFY(q.exec("create table t (id integer primary key, v)"));
}

void TestOdczytWierszy::cleanupTestCase()
{
    m_db.close();
    // The member has to let go of the connection before removeDatabase; while a copy of the handle
    // is alive, Qt warns that the connection is still in use.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("odczyt"));
}

void TestOdczytWierszy::jakSterownik_data()
{
    // The stored value as an SQL expression, and what the driver gives for it where it is
    // plain to write out (an invalid QVariant: compared with the driver only).
    QTest::addColumn<QString>("wyrazenie");
    QTest::addColumn<QVariant>("oczekiwana");
    QTest::newRow("ascii") << "'Kowalski Jan'" << QVariant(QStringLiteral("Kowalski Jan"));
    QTest::newRow("polskie litery") << "'Żółć gęślą jaźń'" << QVariant(QStringLiteral("Żółć gęślą jaźń"));
    QTest::newRow("poza płaszczyzną podstawową") << "'a 😀 b'" << QVariant(QStringLiteral("a 😀 b"));
    // An empty text is not null. The null row that jakSterownik adds covers the other case, and
    // the isNull comparison keeps the two apart.
    QTest::newRow("pusty tekst") << "''" << QVariant(QStringLiteral(""));
    // The four bytes are a, NUL, b, NUL. The length 4 is passed because fromUtf16 without it would
    // stop at the first zero; a reader that trusted the terminator would return just "a".
    QTest::newRow("znak NUL w środku") << "cast(x'61006200' as text)" << QVariant(QString::fromUtf16(u"a\0b\0", 4));
    QTest::newRow("U+FFFD zapisany") << "'x\uFFFDy'" << QVariant(QString::fromUtf16(u"x\uFFFDy"));
    QTest::newRow("liczba całkowita") << "42" << QVariant(qlonglong(42));
    // This is 2^53 + 1, which a double cannot hold: a reader going through double would return
    // 9007199254740992.
    QTest::newRow("duża liczba całkowita") << "9007199254740993" << QVariant(qlonglong(9007199254740993LL));
    QTest::newRow("liczba rzeczywista") << "12.5" << QVariant(12.5);
    // The length is needed because the first byte is zero; without it the QByteArray would be
    // empty.
    QTest::newRow("blob") << "x'00ff41'" << QVariant(QByteArray("\x00\xff\x41", 3));
    // Malformed or unusual UTF-8: SQLite's own conversion decides, as in the driver.
    QTest::newRow("samotny bajt kontynuacji") << "cast(x'418042' as text)" << QVariant();
    // c5 opens a two-byte sequence and the text ends before the second byte.
    QTest::newRow("urwana sekwencja na końcu") << "cast(x'41c5' as text)" << QVariant();
    // c0 af is the overlong two-byte form of 2f, the slash.
    QTest::newRow("za długi zapis") << "cast(x'c0af' as text)" << QVariant();
    // ed a0 80 would decode to U+D800, a surrogate, which UTF-8 does not allow.
    QTest::newRow("zakodowany surogat") << "cast(x'eda080' as text)" << QVariant();
    QTest::newRow("U+FFFE") << "cast(x'efbfbe' as text)" << QVariant();
    // f4 90 80 80 would decode to U+110000, one past the last code point.
    QTest::newRow("ponad U+10FFFF") << "cast(x'f4908080' as text)" << QVariant();
    QTest::newRow("bajty Windows-1250") << "cast(x'bf6f6cb1' as text)" << QVariant();
}

// Stores the value and then a null, and steps through both rows with the driver and with
// OdczytWierszy side by side. The order by id keeps the two readers on the same row.
void TestOdczytWierszy::jakSterownik()
{
    QFETCH(QString, wyrazenie);
    QFETCH(QVariant, oczekiwana);
    QSqlQuery zapis(m_db);
    QVERIFY(zapis.exec("delete from t"));
    QVERIFY2(zapis.exec("insert into t (v) values (" + wyrazenie + ")"), qPrintable(zapis.lastError().text()));
    // The null row follows the value, so a reader that kept anything from the previous row would
    // be caught.
    QVERIFY(zapis.exec("insert into t (v) values (null)"));

    QSqlQuery sterownik(m_db);
    QVERIFY(sterownik.exec("select v from t order by id"));
    QSqlQuery zapytanie(m_db);
    zapytanie.setForwardOnly(true);
    QVERIFY(zapytanie.prepare("select v from t order by id"));
    OdczytWierszy odczyt(zapytanie);
    QVERIFY(odczyt.wykonaj());
    for (int wiersz = 0; wiersz < 2; ++wiersz) {
        QVERIFY(sterownik.next());
        QVERIFY(odczyt.nastepny());
        const QVariant v = odczyt.wartosc(0);
        const QVariant w = sterownik.value(0);
        // Type and null state are compared on their own because QVariant equality is looser: an
        // integer 42 equals a double 42.0, and a null QString equals an empty one.
        QCOMPARE(v.metaType(), w.metaType());
        QCOMPARE(v.isNull(), w.isNull());
        QCOMPARE(v, w);
        if (wiersz == 0 && oczekiwana.isValid()) {
            QCOMPARE(v.metaType(), oczekiwana.metaType());
            QCOMPARE(v, oczekiwana);
        }
    }
    // The end of the rows and a failure both make nastepny() return false; blad() tells them
    // apart, so it must be invalid here.
    QVERIFY(!odczyt.nastepny());
    QVERIFY(!odczyt.blad().isValid());
    // Stored null: a null text.
    QCOMPARE(sterownik.value(0).metaType(), QMetaType::fromType<QString>());
}

void TestOdczytWierszy::wartosciZapytaniaIBledy()
{
    QSqlQuery zapis(m_db);
    QVERIFY(zapis.exec("delete from t"));
    QVERIFY(zapis.exec("insert into t (v) values (7), ('dr'), (' dr'), (8)"));
    {
        QSqlQuery zapytanie(m_db);
        QVERIFY(zapytanie.prepare("select id, v from t where v = ? or v = ? order by id"));
        OdczytWierszy odczyt(zapytanie);
        // Values fill the question marks in the order they are added, but the rows come by id:
        // 'dr' (id 2) before 8 (id 4). ' dr' with its leading space matches neither value.
        odczyt.dodajWartosc(8);
        odczyt.dodajWartosc(QStringLiteral("dr"));
        QVERIFY(odczyt.wykonaj());
        QVERIFY(odczyt.nastepny());
        QCOMPARE(odczyt.wartosc(1), QVariant(QStringLiteral("dr")));
        QVERIFY(odczyt.nastepny());
        QCOMPARE(odczyt.wartosc(1), QVariant(qlonglong(8)));
        QCOMPARE(odczyt.wartosc(2), QVariant());  // no such column
        QVERIFY(!odczyt.nastepny());
        // Run again, the statement starts over.
        QVERIFY(odczyt.wykonaj());
        QVERIFY(odczyt.nastepny());
        // Nothing was bound between the two runs, so the same first row shows that the earlier
        // values still apply.
        QCOMPARE(odczyt.wartosc(1), QVariant(QStringLiteral("dr")));
    }
    {
        // A failure while stepping is reported, not taken for the end of the rows.
        QSqlQuery zapytanie(m_db);
        // The argument is -2^63, whose absolute value does not fit in 64 bits, so abs() raises an
        // error. wykonaj() still succeeds, and the error appears at the first nastepny().
        QVERIFY(zapytanie.prepare("select abs(-9223372036854775807 - 1) from t"));
        OdczytWierszy odczyt(zapytanie);
        QVERIFY(odczyt.wykonaj());
        QVERIFY(!odczyt.nastepny());
        QVERIFY(odczyt.blad().isValid());
        QVERIFY2(odczyt.blad().databaseText().contains("integer overflow"), qPrintable(odczyt.blad().databaseText()));
    }
}

// A value bound by ZapisWierszy is stored as the driver stores it: the same storage class and
// the same value.
void TestOdczytWierszy::zapisJakSterownik_data()
{
    QTest::addColumn<QVariant>("wartosc");
    QTest::addColumn<QString>("klasa");  // typeof() of the stored value
    QTest::newRow("brak wartości") << QVariant() << "null";
    // A variant that has a type but no value must be stored as null, not as 0.
    QTest::newRow("pusta liczba") << QVariant(QMetaType(QMetaType::Double)) << "null";
    QTest::newRow("pusty QString") << QVariant(QString()) << "null";
    QTest::newRow("pusty QByteArray") << QVariant(QByteArray()) << "null";
    QTest::newRow("tekst pusty") << QVariant(QStringLiteral("")) << "text";
    QTest::newRow("polskie litery") << QVariant(QStringLiteral("Żółw ćma")) << "text";
    QTest::newRow("poza płaszczyzną podstawową") << QVariant(QStringLiteral("a 😀")) << "text";
    // The literal is split in two because a hex escape takes every hex digit after it, and would
    // swallow the b.
    QTest::newRow("samotny surogat") << QVariant(QString::fromUtf16(u"a\xD800" u"b")) << "text";
    QTest::newRow("int") << QVariant(5) << "integer";
    QTest::newRow("bool") << QVariant(true) << "integer";
    // 4000000000 is above 2147483647, so narrowing it to a signed 32-bit int would change the
    // value. The class would still be integer; the quote() comparison is what shows the
    // difference.
    QTest::newRow("uint") << QVariant(4000000000u) << "integer";
    QTest::newRow("qlonglong") << QVariant(qlonglong(9007199254740993LL)) << "integer";
    QTest::newRow("double") << QVariant(2.5) << "real";
    QTest::newRow("blob") << QVariant(QByteArray("\x00\xff", 2)) << "blob";
}

// Row 1 is written by the driver, rows 2 and 3 by two runs of one ZapisWierszy. All three must
// have the expected class and the same quoted value.
void TestOdczytWierszy::zapisJakSterownik()
{
    QFETCH(QVariant, wartosc);
    QFETCH(QString, klasa);
    QSqlQuery q(m_db);
    QVERIFY(q.exec("delete from t"));
    {
        QSqlQuery sterownik(m_db);
        QVERIFY(sterownik.prepare("insert into t (id, v) values (?, ?)"));
        sterownik.addBindValue(1);
        sterownik.addBindValue(wartosc);
        QVERIFY(sterownik.exec());
    }
    {
        QSqlQuery zapytanie(m_db);
        QVERIFY(zapytanie.prepare("insert into t (id, v) values (?, ?)"));
        ZapisWierszy zapis(zapytanie);
        zapis.dodajWartosc(2);
        zapis.dodajWartosc(wartosc);
        QVERIFY(zapis.wykonaj());
        // The statement runs again with new values.
        zapis.dodajWartosc(3);
        zapis.dodajWartosc(wartosc);
        QVERIFY(zapis.wykonaj());
    }
    // quote() writes a value as an SQL literal, so the text '5' and the integer 5 differ and a
    // blob shows as hex.
    QVERIFY(q.exec("select id, typeof(v), quote(v) from t order by id"));
    QStringList klasy, wartosci;
    while (q.next()) {
        klasy << q.value(1).toString();
        wartosci << q.value(2).toString();
    }
    QCOMPARE(klasy, (QStringList{klasa, klasa, klasa}));
    QCOMPARE(wartosci.size(), 3);
    QCOMPARE(wartosci[1], wartosci[0]);
    QCOMPARE(wartosci[2], wartosci[0]);
}

void TestOdczytWierszy::bledyZapisu()
{
    QSqlQuery q(m_db);
    // The constraint is put on a separate table, since t must accept nulls.
    QVERIFY(q.exec("create table n (a text not null)"));
    QSqlQuery zapytanie(m_db);
    QVERIFY(zapytanie.prepare("insert into n (a) values (?)"));
    ZapisWierszy zapis(zapytanie);
    zapis.dodajWartosc(QVariant());
    QVERIFY(!zapis.wykonaj());
    QVERIFY2(zapis.blad().databaseText().contains("NOT NULL"), qPrintable(zapis.blad().databaseText()));
    QCOMPARE(zapis.blad().nativeErrorCode(), QStringLiteral("1299"));  // SQLITE_CONSTRAINT_NOTNULL
    // Too few values: nothing stored.
    QVERIFY(!zapis.wykonaj());
    // No value was added after the failed run, so the one question mark has nothing new to take.
    QVERIFY(zapis.blad().isValid());
    // After the failures the statement still works.
    zapis.dodajWartosc(QStringLiteral("x"));
    QVERIFY(zapis.wykonaj());
    // group_concat joins all rows with commas, so a plain "x" also proves that neither failed run
    // left a row.
    QVERIFY(q.exec("select group_concat(a) from n"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("x"));
}

QTEST_GUILESS_MAIN(TestOdczytWierszy)
#include "test_odczyt_wierszy.moc"
