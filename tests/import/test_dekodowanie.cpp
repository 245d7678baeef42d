// Encoding detection of text files users bring: byte-order marks, strict UTF-8, Windows-1250.
#include "import/dekodowanie.h"

#include <QtTest>

using namespace velmira;

class TestDekodowanie : public QObject {
    Q_OBJECT
private slots:
    void rozpoznaje_data();
    void rozpoznaje();
    void wskazujeBlednyWiersz_data();
    void wskazujeBlednyWiersz();
    void wyborUzytkownika();
};

void TestDekodowanie::rozpoznaje_data()
{
    QTest::addColumn<QByteArray>("bajty");
    QTest::addColumn<int>("kodowanie");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<QString>("tekst");

    // "Zażółć" in each encoding, written out byte by byte.
    QTest::newRow("utf8 bez BOM") << QByteArray("Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\n") << int(Kodowanie::Utf8) << false
                                  << QString::fromUtf8("Zażółć\n");
    QTest::newRow("utf8 z BOM") << QByteArray("\xEF\xBB\xBFZa\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87") << int(Kodowanie::Utf8) << true
                                << QString::fromUtf8("Zażółć");
    QTest::newRow("utf16 LE") << QByteArray("\xFF\xFEZ\0a\0\x7C\x01\xF3\0\x42\x01\x07\x01", 14) << int(Kodowanie::Utf16LE)
                              << true << QString::fromUtf8("Zażółć");
    QTest::newRow("utf16 BE") << QByteArray("\xFE\xFF\0Z\0a\x01\x7C\0\xF3\x01\x42\x01\x07", 14) << int(Kodowanie::Utf16BE)
                              << true << QString::fromUtf8("Zażółć");
    QTest::newRow("cp1250") << QByteArray("Za\xBF\xF3\xB3\xE6 \xA5\x8C") << int(Kodowanie::Cp1250) << false
                            << QString::fromUtf8("Zażółć ĄŚ");
    QTest::newRow("ascii") << QByteArray("abc\t1\n") << int(Kodowanie::Utf8) << false << QStringLiteral("abc\t1\n");
    QTest::newRow("pusty") << QByteArray() << int(Kodowanie::Utf8) << false << QString();
    // A byte-order mark opening a later line is dropped there, as at the start of the file.
    QTest::newRow("utf8 z BOM w drugim wierszu") << QByteArray("a\n\xEF\xBB\xBF\xC5\xBC\n") << int(Kodowanie::Utf8) << false
                                                 << QString::fromUtf8("a\nż\n");
    QTest::newRow("cp1250 z ostatnim bajtem urwanej sekwencji") << QByteArray("Za\xBF\xF3\xC5") << int(Kodowanie::Cp1250)
                                                                << false << QString::fromUtf8("ZażóĹ");
}

void TestDekodowanie::rozpoznaje()
{
    QFETCH(QByteArray, bajty);
    QFETCH(int, kodowanie);
    QFETCH(bool, bom);
    QFETCH(QString, tekst);
    QCOMPARE(int(rozpoznajKodowanie(bajty)), kodowanie);
    const WynikDekodowania w = dekodujTekst(bajty);
    QCOMPARE(int(w.kodowanie), kodowanie);
    QCOMPARE(w.zBom, bom);
    QCOMPARE(w.tekst, tekst);
    QCOMPARE(w.wierszBledu, 0);
}

void TestDekodowanie::wskazujeBlednyWiersz_data()
{
    QTest::addColumn<QByteArray>("bajty");
    QTest::addColumn<int>("kodowanie");
    QTest::addColumn<int>("wiersz");

    // A Windows-1250 byte inside a file that starts with a UTF-8 mark.
    QTest::newRow("utf8 BOM, wiersz 3") << QByteArray("\xEF\xBB\xBF" "a\nb\nc\xB3\n") << int(Kodowanie::Utf8) << 3;
    // Undefined Windows-1250 byte 0x98 on line 2.
    QTest::newRow("cp1250 niezdefiniowany") << QByteArray("a\xB3\nb\x98\n") << int(Kodowanie::Cp1250) << 2;
    QTest::newRow("cp1250 bajt zerowy") << QByteArray("a\nb\nc\0d", 7) << int(Kodowanie::Cp1250) << 3;
    // Lone low surrogate on the second line of a UTF-16 LE file.
    QTest::newRow("utf16 samotny surogat") << QByteArray("\xFF\xFE" "a\0\n\0\x00\xDC\n\0", 10) << int(Kodowanie::Utf16LE) << 2;
}

void TestDekodowanie::wskazujeBlednyWiersz()
{
    QFETCH(QByteArray, bajty);
    QFETCH(int, kodowanie);
    QFETCH(int, wiersz);
    const WynikDekodowania w = dekodujTekst(bajty);
    QCOMPARE(int(w.kodowanie), kodowanie);
    QCOMPARE(w.wierszBledu, wiersz);
}

void TestDekodowanie::wyborUzytkownika()
{
    // Valid UTF-8 read as Windows-1250 when the user says so: "ż" (C5 BC) becomes "ĹĽ".
    const QByteArray bajty("\xC5\xBC");
    QCOMPARE(dekodujTekst(bajty, Kodowanie::Cp1250).tekst, QString::fromUtf8("ĹĽ"));
    QCOMPARE(dekodujTekst(bajty, Kodowanie::Utf8).tekst, QString::fromUtf8("ż"));
    QCOMPARE(nazwaKodowania(Kodowanie::Cp1250), QStringLiteral("Windows-1250"));
    QCOMPARE(nazwaKodowania(Kodowanie::Utf16LE), QStringLiteral("UTF-16 LE"));
}

QTEST_GUILESS_MAIN(TestDekodowanie)
#include "test_dekodowanie.moc"
