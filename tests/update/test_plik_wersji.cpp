// Version numbers, the version file's lines, digests and signatures.
#include <QTemporaryDir>
#include <QtTest>

#include "update/plik_wersji.h"

using namespace velmira;

namespace {

// QVERIFY leaves only this function, not the test that called it: the failure is recorded but the
// caller goes on. The file is closed on return, so it can be read at once.
void zapisz(const QString& sciezka, const QByteArray& dane) {
    QFile f(sciezka);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(dane);
}

// A file that cannot be opened reads as empty. QVERIFY could not be used here, since it returns
// without a value.
QByteArray czytaj(const QString& sciezka) {
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// SHA-256 of "abc" and of the empty file, as published for the algorithm.
const char* SHA_ABC = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
const char* SHA_PUSTY = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

}  // namespace

class TestPlikWersji : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void liczbaWersji_data() {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("liczba");  // -1: not a dotted version
        QTest::newRow("program") << "2.2.1.2" << 2212;
        QTest::newRow("składnik dwucyfrowy równy 2.2.1.2") << "2.2.0.12" << 2212;
        QTest::newRow("2.2.1.10 nowsza") << "2.2.1.10" << 2220;
        QTest::newRow("2.2.10.0 równa 2.3.0.0") << "2.2.10.0" << 2300;
        QTest::newRow("zera") << "0.0.0.0" << 0;
        QTest::newRow("odstęp z przodu") << " 1.0.0.0" << 1000;
        QTest::newRow("trzy części") << "2.2.1" << -1;
        QTest::newRow("pięć części") << "2.2.1.2.3" << -1;
        QTest::newRow("pusta część") << "2.2..1" << -1;
        QTest::newRow("litery") << "a.b.c.d" << -1;
        QTest::newRow("znak minus") << "-1.0.0.0" << -1;
        QTest::newRow("pusty") << "" << -1;
    }
    void liczbaWersji() {
        QFETCH(QString, tekst);
        QFETCH(int, liczba);
        // The qualifier is needed: the test slot has the same name and would hide the function.
        const std::optional<int> w = velmira::liczbaWersji(tekst);
        // value_or(-1) turns a missing result into a failed comparison instead of an exception, as
        // the expected number is never negative in that branch.
        if (liczba < 0)
            QVERIFY(!w.has_value());
        else
            QCOMPARE(w.value_or(-1), liczba);
    }

    void tekstWersji_data() {
        QTest::addColumn<int>("liczba");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("2212") << 2212 << "2.2.1.2";
        QTest::newRow("2220") << 2220 << "2.2.2.0";
        QTest::newRow("0") << 0 << "0.0.0.0";
        QTest::newRow("12345") << 12345 << "12.3.4.5";
        QTest::newRow("1009") << 1009 << "1.0.0.9";
    }
    void tekstWersji() {
        QFETCH(int, liczba);
        QFETCH(QString, tekst);
        QCOMPARE(velmira::tekstWersji(liczba), tekst);
    }

    // Each text is a heading and a single object line. Fields are found by position and not by
    // label, which is why "rodzaj: 0" and "r:1" both work.
    void linia_data() {
        QTest::addColumn<QString>("plik");
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<int>("wersja");
        QTest::addColumn<int>("rodzaj");
        QTest::addColumn<QString>("pakiet");
        QTest::addColumn<QString>("strona");
        QTest::addColumn<QString>("podkatalog");
        QTest::addColumn<QString>("skrot");
        QTest::newRow("odstępy przed wartościami") << "nagłówek\nprogram: 2.2.1.10; rodzaj: 0; pakiet: velmira.zlb; "
                                                      "strona:; katalog:;"
                                                   << "program" << 2220 << 0 << "velmira.zlb"
                                                   << ""
                                                   << ""
                                                   << "";
        // Unlike the values, the name keeps its surrounding blanks.
        QTest::newRow("nazwa bez przycinania") << "x\n pomoc :1.0.0.0;r:1;p:pomoc.zlb;s:;k:pomoc;"
                                               << " pomoc " << 1000 << 1 << "pomoc.zlb"
                                               << ""
                                               << "pomoc"
                                               << "";
        // Only the first colon separates label from value, so the colons inside the address
        // survive.
        QTest::newRow("strona z dwukropkiem") << "x\nplik:1.0.0.1;r:1;p:;s:http://a.example/opis;k:;"
                                              << "plik" << 1001 << 1 << ""
                                              << "http://a.example/opis"
                                              << ""
                                              << "";
        // Text after the fifth semicolon that is not a digest field neither spoils the line nor
        // sets a digest.
        QTest::newRow("tekst po piątym średniku pominięty")
            << "x\nplik:1.0.0.1;r:1;p:a.zlb;s:;k:;komentarz bez znaczenia"
            << "plik" << 1001 << 1 << "a.zlb"
            << ""
            << ""
            << "";
        QTest::newRow("szóste pole: skrót, małymi literami")
            << "x\nplik:1.0.0.1;r:1;p:a.zlb;s:;k:;sha256: "
               "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD;"
            << "plik" << 1001 << 1 << "a.zlb"
            << ""
            << "" << SHA_ABC;
        // Eight hex digits instead of 64: the digest stays empty, but the line is still accepted.
        QTest::newRow("skrót za krótki") << "x\nplik:1.0.0.1;r:1;p:a.zlb;s:;k:;sha256:ba7816bf;"
                                         << "plik" << 1001 << 1 << "a.zlb"
                                         << ""
                                         << ""
                                         << "";
        QTest::newRow("końce wierszy CRLF") << "x\r\ndane:1.0.0.2;r:3;p:baza.zlb;s:;k:dane;\r\n"
                                            << "dane" << 1002 << 3 << "baza.zlb"
                                            << ""
                                            << "dane"
                                            << "";
    }
    void linia() {
        QFETCH(QString, plik);
        const std::optional<QVector<obiekt_aktualizacji>> l = czytajPlikWersji(plik);
        QVERIFY(l.has_value());
        QCOMPARE(l->size(), 1);
        const obiekt_aktualizacji& o = l->first();
        // QTEST compares with the column of the given name in the current row.
        QTEST(o.nazwa, "nazwa");
        QTEST(o.dostepna, "wersja");
        QTEST(o.rodzaj, "rodzaj");
        QTEST(o.pakiet, "pakiet");
        QTEST(o.strona, "strona");
        QTEST(o.podkatalog, "podkatalog");
        QTEST(o.skrot, "skrot");
        // The file tells only what is available, so the installed version and the up-to-date flag
        // keep their starting values after reading.
        QCOMPARE(o.zainstalowana, 0);
        QVERIFY(!o.aktualny);
    }

    void naglowekIPusteWiersze() {
        // The first line is taken as the heading whatever it holds, so even a well-formed object
        // there is ignored. The result is a valid empty list, which differs from the "no value" of
        // an unreadable file.
        const auto tylkoNaglowek = czytajPlikWersji(QStringLiteral("program:9.9.9.9;r:0;p:x;s:;k:;\n"));
        QVERIFY(tylkoNaglowek.has_value());
        QVERIFY(tylkoNaglowek->isEmpty());
        const auto dwa =
            czytajPlikWersji(QStringLiteral("nagłówek\n\na:1.0.0.0;r:1;p:a;s:;k:;\n   \nb:2.0.0.0;r:4;p:b;s:;k:;\n"));
        QVERIFY(dwa.has_value());
        QCOMPARE(dwa->size(), 2);
        QCOMPARE(dwa->at(0).nazwa, QStringLiteral("a"));
        QCOMPARE(dwa->at(1).nazwa, QStringLiteral("b"));
        QCOMPARE(dwa->at(1).rodzaj, 4);
    }

    void nieJestPlikiemWersji_data() {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("wiersz");
        QTest::newRow("brak ostatniego średnika") << "x\na:1.0.0.0;r:1;p:a;s:;k:" << 2;
        QTest::newRow("wersja bez kropek") << "x\na:1.0.0.0;r:1;p:a;s:;k:;\nb:10;r:1;p:a;s:;k:;" << 3;
        QTest::newRow("rodzaj nie liczbą") << "x\na:1.0.0.0;r:plik;p:a;s:;k:;" << 2;
        // An error page sent instead of the file gets past the heading, which may be anything, and
        // is caught on its second line.
        QTest::newRow("strona błędu HTML") << "<!DOCTYPE html>\n<html><body>404 Not Found</body></html>\n" << 2;
        QTest::newRow("brak dwukropka") << "x\ntekst bez pól" << 2;
    }
    void nieJestPlikiemWersji() {
        QFETCH(QString, tekst);
        int w = 0;
        QVERIFY(!czytajPlikWersji(tekst, &w).has_value());
        QTEST(w, "wiersz");
    }

    void tekstPliku() {
        QCOMPARE(tekstPlikuWersji("a\xc5\x82"), QStringLiteral("ał"));     // UTF-8
        // A lone 0xB3 is not valid UTF-8, so the text is read as Windows-1250 instead, where that
        // byte is "ł".
        QCOMPARE(tekstPlikuWersji("a\xb3"), QStringLiteral("ał"));         // Windows-1250
        QCOMPARE(tekstPlikuWersji("\xef\xbb\xbfx"), QStringLiteral("x"));  // UTF-8 with its mark
    }

    void skrotPliku() {
        QTemporaryDir d;
        zapisz(d.filePath("abc"), "abc");
        zapisz(d.filePath("pusty"), "");
        QCOMPARE(velmira::skrotPliku(d.filePath("abc")), QString::fromLatin1(SHA_ABC));
        QCOMPARE(velmira::skrotPliku(d.filePath("pusty")), QString::fromLatin1(SHA_PUSTY));
        // A missing file gives an empty text, which cannot be mistaken for the digest of an empty
        // file checked just above.
        QVERIFY(velmira::skrotPliku(d.filePath("brak")).isEmpty());
    }

    void podpisy() {
        const ParaKluczy p = nowaParaKluczy();
        QCOMPARE(p.tajny.size(), 64);
        QCOMPARE(p.publiczny.size(), 32);
        const QByteArray dane = "nagłówek\nprogram:2.2.1.10;r:0;p:v.zlb;s:;k:;\n";
        const QByteArray podpis = podpisz(dane, p.tajny);
        QCOMPARE(podpis.size(), 64);
        QVERIFY(podpisPoprawny(dane, podpis, p.publiczny));

        QByteArray zmienione = dane;
        zmienione[20] = zmienione[20] ^ 1;
        QVERIFY(!podpisPoprawny(zmienione, podpis, p.publiczny));
        // Each call makes a new pair, so this is a valid key that merely belongs to someone else.
        // The lines after it require that an empty signature or an empty key is refused as well.
        QVERIFY(!podpisPoprawny(dane, podpis, nowaParaKluczy().publiczny));
        QVERIFY(!podpisPoprawny(dane, QByteArray(), p.publiczny));
        QVERIFY(!podpisPoprawny(dane, podpis, QByteArray()));
        QVERIFY(podpisz(dane, QByteArray("krótki")).isEmpty());

        // A signature file may hold hex digits, with a line end after them, or the 64 raw bytes;
        // anything else gives an empty signature, which the check above refuses.
        QCOMPARE(podpisZPliku(podpis.toHex() + "\r\n"), podpis);
        QCOMPARE(podpisZPliku(podpis), podpis);
        QVERIFY(podpisZPliku("nie podpis").isEmpty());
    }

    void kluczZeZmiennej() {
        // 64 hex digits of either case make a 32-byte key. A wrong length gives an empty key, and
        // so do 64 characters that are not hex, so the length alone does not decide. With an empty
        // key no signature passes podpisPoprawny().
        const QByteArray hex = "00112233445566778899aabbccddeeff00112233445566778899AABBCCDDEEFF";
        qputenv("VELMIRA_KLUCZ_AKTUALIZACJI", hex);
        QCOMPARE(kluczPublicznyAktualizacji(), QByteArray::fromHex(hex));
        qputenv("VELMIRA_KLUCZ_AKTUALIZACJI", "0011");
        QVERIFY(kluczPublicznyAktualizacji().isEmpty());
        qputenv("VELMIRA_KLUCZ_AKTUALIZACJI", QByteArray(64, 'g'));
        QVERIFY(kluczPublicznyAktualizacji().isEmpty());
        qunsetenv("VELMIRA_KLUCZ_AKTUALIZACJI");
    }

    // Releases: the sixth field written (an earlier one replaced), the signature beside it.
    void podpisanieWydania() {
        QTemporaryDir d;
        zapisz(d.filePath("a.zlb"), "abc");
        // Three cases in one file: a heading with a Windows-1250 byte, a package line whose
        // existing digest must be replaced, and a line without a package, which gets no digest and
        // loses the text after its fifth semicolon.
        zapisz(d.filePath("velmira_version.conf"),
               "wersje \xb3\r\n"
               "plik:1.0.0.1;r:1;p:a.zlb;s:;k:;sha256:0000000000000000000000000000000000000000000000000000000000000000;"
               "\r\n"
               "strona:1.0.0.1;r:1;p:;s:http://a.example/;k:; stary komentarz\r\n");
        const ParaKluczy p = nowaParaKluczy();
        QString blad;
        QVERIFY2(podpiszKatalogWydania(d.path(), p.tajny, &blad), qPrintable(blad));
        const QByteArray wynik = czytaj(d.filePath("velmira_version.conf"));
        // A Windows-1250 file stays Windows-1250.
        QCOMPARE(wynik, QByteArray("wersje \xb3\r\n"
                                   "plik:1.0.0.1;r:1;p:a.zlb;s:;k:;sha256:") +
                            SHA_ABC +
                            ";\r\n"
                            "strona:1.0.0.1;r:1;p:;s:http://a.example/;k:;\r\n");
        // The signature must fit the bytes as they lie on disk, after the digests were written in;
        // signing the earlier contents would fail here.
        QVERIFY(podpisPoprawny(wynik, podpisZPliku(czytaj(d.filePath("velmira_version.conf.sig"))), p.publiczny));
        QCOMPARE(czytajPlikWersji(tekstPlikuWersji(wynik))->first().skrot, QString::fromLatin1(SHA_ABC));
    }

    void podpisanieBezPakietu() {
        QTemporaryDir d;
        zapisz(d.filePath("velmira_version.conf"), "w\nplik:1.0.0.1;r:1;p:brak.zlb;s:;k:;\n");
        QString blad;
        // A listed package that is missing stops the signing. The message names it, and no
        // signature file is left behind that would make the incomplete release look finished.
        QVERIFY(!podpiszKatalogWydania(d.path(), nowaParaKluczy().tajny, &blad));
        QVERIFY(blad.contains(QStringLiteral("brak.zlb")));
        QVERIFY(!QFileInfo::exists(d.filePath("velmira_version.conf.sig")));
    }
};

QTEST_GUILESS_MAIN(TestPlikWersji)
#include "test_plik_wersji.moc"
