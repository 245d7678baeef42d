// Polish plural forms after a count.
#include <QtTest>

#include "shell/odmiana.h"

using namespace velmira;

// Checks that a count is joined to the right Polish noun form. formy_data() builds a table in
// which each row holds a number and the full expected text for two nouns; Qt Test then calls
// formy() once per row, so a failing row does not hide the others. Both nouns go through the same
// liczbaZOdmiana(), which differs between them by the set of forms it is given.
class TestOdmiana : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formy_data();
    void formy();
};

void TestOdmiana::formy_data() {
    // Column names and types must match the QFETCH calls in formy(). The rows wrap their numbers
    // in qint64(), since a plain int would not match the column type.
    QTest::addColumn<qint64>("liczba");
    QTest::addColumn<QString>("czasopisma");
    QTest::addColumn<QString>("pozycje");
    QTest::newRow("0") << qint64(0) << "0 czasopism" << "0 pozycji";
    // The singular belongs to 1 alone: 21, 101 and 1001 below also end in 1 but take the same form
    // as 5.
    QTest::newRow("1") << qint64(1) << "1 czasopismo" << "1 pozycję";
    QTest::newRow("2") << qint64(2) << "2 czasopisma" << "2 pozycje";
    QTest::newRow("3") << qint64(3) << "3 czasopisma" << "3 pozycje";
    QTest::newRow("4") << qint64(4) << "4 czasopisma" << "4 pozycje";
    QTest::newRow("5") << qint64(5) << "5 czasopism" << "5 pozycji";
    QTest::newRow("10") << qint64(10) << "10 czasopism" << "10 pozycji";
    QTest::newRow("11") << qint64(11) << "11 czasopism" << "11 pozycji";
    // 12 to 14 end in 2 to 4 yet take the form of 5, unlike 22 and 24.
    QTest::newRow("12") << qint64(12) << "12 czasopism" << "12 pozycji";
    QTest::newRow("13") << qint64(13) << "13 czasopism" << "13 pozycji";
    QTest::newRow("14") << qint64(14) << "14 czasopism" << "14 pozycji";
    QTest::newRow("15") << qint64(15) << "15 czasopism" << "15 pozycji";
    QTest::newRow("21") << qint64(21) << "21 czasopism" << "21 pozycji";
    QTest::newRow("22") << qint64(22) << "22 czasopisma" << "22 pozycje";
    QTest::newRow("24") << qint64(24) << "24 czasopisma" << "24 pozycje";
    QTest::newRow("25") << qint64(25) << "25 czasopism" << "25 pozycji";
    QTest::newRow("101") << qint64(101) << "101 czasopism" << "101 pozycji";
    QTest::newRow("102") << qint64(102) << "102 czasopisma" << "102 pozycje";
    QTest::newRow("111") << qint64(111) << "111 czasopism" << "111 pozycji";
    // The teens exception looks at the last two digits: 112 leaves 12 and gives "czasopism", while
    // 122 leaves 22 and gives "czasopisma".
    QTest::newRow("112") << qint64(112) << "112 czasopism" << "112 pozycji";
    QTest::newRow("114") << qint64(114) << "114 czasopism" << "114 pozycji";
    QTest::newRow("122") << qint64(122) << "122 czasopisma" << "122 pozycje";
    QTest::newRow("1001") << qint64(1001) << "1001 czasopism" << "1001 pozycji";
    QTest::newRow("1012") << qint64(1012) << "1012 czasopism" << "1012 pozycji";
    QTest::newRow("29037") << qint64(29037) << "29037 czasopism" << "29037 pozycji";
    QTest::newRow("29033") << qint64(29033) << "29033 czasopisma" << "29033 pozycje";
}

void TestOdmiana::formy() {
    QFETCH(qint64, liczba);
    QFETCH(QString, czasopisma);
    QFETCH(QString, pozycje);
    QCOMPARE(liczbaZOdmiana(liczba, CZASOPISMO), czasopisma);
    QCOMPARE(liczbaZOdmiana(liczba, POZYCJE), pozycje);
}

QTEST_MAIN(TestOdmiana)
#include "test_odmiana.moc"
