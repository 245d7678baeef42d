// The session's data file and the restore points, through the started main window with
// scripted answers: a data file that was not loaded never becomes the session's file, a restore
// leaves the session's file as it was and first keeps the current data as a restore point of
// their own, and a backup that cannot be made is explained and asked about before a command
// replaces the data. Files are compared byte for byte before and after.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>
#include <QtWidgets>
#include <memory>

#include "archive/okna_danych.h"
#include "archive/tzlbarchive.h"
#include "przy_pokazaniu.h"
#include "shell/komunikaty.h"
#include "shell/strony_sekcji.h"
#include "shell/tf_main.h"
#include "testhome.h"

using namespace velmira;
using test::PrzyPokazaniu;

namespace {

const QString TYTUL = QStringLiteral("Velmira jednostki");
const QString KOM_STARSZA_WERSJA = QStringLiteral(
    "Uwaga!\nWczytywany plik danych pochodzi z wcześniejszej wersji programu - dane mogą zostać wczytane "
    "nieprawidłowo.\nCzy chcesz kontynuować?");
const QString KOM_USZKODZONY = QStringLiteral("Skompresowany zbiór jest uszkodzony");
const QString KOM_WCZYTANIE = QStringLiteral(
    "Uwaga!!!\nWczytanie nowego zbioru danych spowoduje całkowite usunięcie wprowadzonych danych!\nCzy chcesz "
    "kontynuować?");
const QString KOM_PUNKT_UTWORZONY = QStringLiteral("Punkt przywracania danych został pomyślnie utworzony.");
const QString BRAK_WIERSZA = QStringLiteral("<brak wiersza>");

QByteArray bajty(const QString& sciezka) {
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool zapiszBajty(const QString& sciezka, const QByteArray& b) {
    QFile f(sciezka);
    return f.open(QIODevice::WriteOnly) && f.write(b) == b.size();
}

// A data file made from the shipped survey database with `nazwisko` as the person filling in
// the survey; bezWersji: the database of an earlier program version (no table `wersja`).
bool plikDanych(const QString& plik, const QString& nazwisko, bool bezWersji) {
    QTemporaryDir d;
    const QString baza = d.filePath(QStringLiteral("velmira.mdb"));
    if (!QFile::copy(QStringLiteral(VELMIRA_PRISTINE_DANE "/velmira.mdb"), baza)) return false;
    QFile(baza).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plik_danych"));
        db.setDatabaseName(baza);
        ok = db.open();
        {
            QSqlQuery q(db);
            if (ok && bezWersji) ok = q.exec(QStringLiteral("drop table wersja"));
            ok = ok && q.prepare(QStringLiteral("insert into dane_szczegolowe (Wypelniajacy_nazwisko) values (?)"));
            q.addBindValue(nazwisko);
            ok = ok && q.exec();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("plik_danych"));
    QFile::remove(plik);
    if (!zapiszBajty(plik, QByteArray())) return false;
    TZLBArchive a;
    a.OpenArchive(plik);
    ok = ok && a.AddFile(baza);
    a.CloseArchive();
    return ok;
}

// A started main window over a fresh program folder, answering from a script; started with a
// command line of its own, the answers added before the start answer the start-up questions.
struct Sesja {
    test::TestHome dom;
    OdpowiedziZeSkryptu odp;
    std::unique_ptr<Tf_main> f;
    OperacjeNaDanych* o = nullptr;

    void uruchom(const QStringList& argumenty = {QStringLiteral("velmira")}) {
        f = std::make_unique<Tf_main>(dom.katalog());
        f->ustawOdpowiadajacego(&odp);
        f->resize(1280, 800);
        f->show();
        QVERIFY(f->uruchom(argumenty));
        o = f->findChild<OperacjeNaDanych*>(QStringLiteral("OperacjeNaDanych"));
        QVERIFY(o);
    }
    ~Sesja() {
        if (!f) return;
        f->ustawOdpowiadajacego(nullptr);
        f.reset();
    }
    KontekstAplikacji& k() { return f->kontekst(); }
    void wyczysc() {
        odp.zadane.clear();
        odp.brakOdpowiedzi = 0;
    }
    void menu(const char* nazwa) {
        QAction* a = f->findChild<QAction*>(QLatin1String(nazwa));
        QVERIFY2(a, nazwa);
        a->trigger();
        QApplication::processEvents();
    }
    QStringList pytania() const {
        QStringList l;
        for (const auto& p : odp.zadane) l << p.tekst;
        return l;
    }
    // Section 23: the surname typed and the section saved, as the user does.
    void wpiszNazwisko(const QString& nazwisko) {
        StronySekcji* s = f->stronySekcji();
        f->comboSekcji()->setCurrentIndex(22);
        Q_EMIT f->comboSekcji()->activated(22);
        QTest::mouseClick(s->kontrolka<QPushButton>(QStringLiteral("bb232")), Qt::LeftButton);
        s->kontrolka<QLineEdit>(QStringLiteral("e241"))->setText(nazwisko);
        QTest::mouseClick(s->kontrolka<QPushButton>(QStringLiteral("bb231")), Qt::LeftButton);
    }
    QString nazwisko() {
        QSqlQuery q(f->baza().ankieta());
        if (!q.exec(QStringLiteral("select Wypelniajacy_nazwisko from dane_szczegolowe")) || !q.next())
            return BRAK_WIERSZA;
        return q.value(0).toString();
    }
    // "zapisz" in the save window with the folder and name of `plik`.
    void zapiszJako(const QString& plik) {
        o->f_eksport->panel->ustawKatalog(QFileInfo(plik).absolutePath());
        o->f_eksport->Edit1->setText(QFileInfo(plik).completeBaseName());
        o->f_eksport->zapisz();
    }
    QString archiwum() const { return dom.sciezka(QStringLiteral("archiwum")); }
    QStringList punkty() const {
        return QDir(archiwum()).entryList({QStringLiteral("*.nar")}, QDir::Files, QDir::Name);
    }
};

// The surname held by a data file or restore point, read by loading it in another session.
QString nazwiskoWPliku(const QString& plik) {
    Sesja inna;
    inna.uruchom();
    if (!inna.f->LoadDataFile(plik)) return QStringLiteral("<nie wczytano>");
    return inna.nazwisko();
}

}  // namespace

class TestDaneSesji : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nieWczytanyPlikNieJestPlikiemSesji_data();
    void nieWczytanyPlikNieJestPlikiemSesji();
    void przywrocenieZostawiaPlikSesji();
    void punktZTejSamejMinutyZostaje();
    void punktNieJestZapisywanyPrzezZapiszDane();
    void nieudanaKopiaZapasowa_data();
    void nieudanaKopiaZapasowa();
};

void TestDaneSesji::nieWczytanyPlikNieJestPlikiemSesji_data() {
    QTest::addColumn<QString>("skad");    // how the file is named: argument, velmira.ini, "Wczytaj dane"
    QTest::addColumn<bool>("bezWersji");  // older version answered "Nie"; else a damaged file
    QTest::newRow("argument, starsza wersja") << "argument" << true;
    QTest::newRow("argument, uszkodzony") << "argument" << false;
    QTest::newRow("velmira.ini, starsza wersja") << "ini" << true;
    QTest::newRow("Wczytaj dane, starsza wersja") << "menu" << true;
    QTest::newRow("Wczytaj dane, uszkodzony") << "menu" << false;
}

void TestDaneSesji::nieWczytanyPlikNieJestPlikiemSesji() {
    QFETCH(QString, skad);
    QFETCH(bool, bezWersji);
    QTemporaryDir pliki;
    const QString plik = pliki.filePath(QStringLiteral("jednostka.dvx"));
    QVERIFY(plikDanych(plik, QStringLiteral("Z pliku"), bezWersji));
    if (!bezWersji) {
        QByteArray b = bajty(plik);
        b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x10);
        QVERIFY(zapiszBajty(plik, b));
    }
    const QByteArray plikPrzed = bajty(plik);

    Sesja s;
    QStringList argumenty{QStringLiteral("velmira")};
    if (skad == QLatin1String("argument")) argumenty << plik;
    if (skad == QLatin1String("ini"))
        QVERIFY(zapiszBajty(s.dom.sciezka(QStringLiteral("velmira.ini")), "[Dane]\nObiekt=" + plik.toUtf8() + "\n"));
    if (skad != QLatin1String("menu") && bezWersji) s.odp.dodaj(WYNIK_DRUGI);  // "Nie" to the older version
    s.uruchom(argumenty);
    if (skad == QLatin1String("menu")) {
        s.wpiszNazwisko(QStringLiteral("Nowak"));  // the program's own data, not in any file
        s.wyczysc();
        s.odp.dodaj(WYNIK_PIERWSZY);  // go on although the data are not saved
        if (bezWersji) s.odp.dodaj(WYNIK_DRUGI);
        PrzyPokazaniu wczytanie(s.o->f_import, [&] {
            PanelPlikow* p = s.o->f_import->panel;
            p->ustawKatalog(pliki.path());
            const auto znalezione = p->FileListBox1->findItems(QStringLiteral("jednostka.dvx"), Qt::MatchExactly);
            QCOMPARE(znalezione.size(), 1);
            p->FileListBox1->setCurrentItem(znalezione.first());
            znalezione.first()->setSelected(true);
            QTest::mouseClick(s.o->f_import->Button1, Qt::LeftButton);
        });
        s.menu("WczytajDane");
        QVERIFY(wczytanie.wykonano);
        QCOMPARE(s.pytania().first(), KOM_WCZYTANIE);
    }
    QVERIFY2(s.pytania().contains(bezWersji ? KOM_STARSZA_WERSJA : KOM_USZKODZONY), qPrintable(s.pytania().join('|')));

    // Neither the session's file nor the caption's; the database keeps what it had.
    QCOMPARE(s.f->windowTitle(), TYTUL);
    QCOMPARE(s.k().ostatni_plik, QString());
    QVERIFY(!s.k().dane_zapisane);
    QCOMPARE(s.nazwisko(), skad == QLatin1String("menu") ? QStringLiteral("Nowak") : BRAK_WIERSZA);

    // "Zapisz dane" asks for a name (the save window, left with "zrezygnuj"); the file is untouched.
    s.wyczysc();
    PrzyPokazaniu zapis(s.o->f_eksport, [&] { QTest::mouseClick(s.o->f_eksport->BitBtn2, Qt::LeftButton); });
    s.menu("ZapiszDane");
    QVERIFY(zapis.wykonano);
    QCOMPARE(s.odp.zadane.size(), 0);
    QCOMPARE(bajty(plik), plikPrzed);
    QCOMPARE(s.k().ostatni_plik, QString());
}

void TestDaneSesji::przywrocenieZostawiaPlikSesji() {
    QTemporaryDir pliki;
    const QString plik = pliki.filePath(QStringLiteral("jednostka.dvx"));
    Sesja s;
    s.uruchom();
    s.wpiszNazwisko(QStringLiteral("Przed"));
    s.zapiszJako(plik);
    QCOMPARE(s.k().ostatni_plik, plik);

    // A restore point of "Przed", then today's work "Po" in the database only.
    s.wyczysc();
    s.menu("UtworzPunktPrzywracania");
    QCOMPARE(s.pytania(), QStringList{KOM_PUNKT_UTWORZONY});
    const QStringList punktyPrzed = s.punkty();
    QCOMPARE(punktyPrzed.size(), 1);
    const QString punkt = s.archiwum() + QLatin1Char('/') + punktyPrzed.first();
    const QByteArray punktPrzed = bajty(punkt);
    s.wpiszNazwisko(QStringLiteral("Po"));
    QVERIFY(!s.k().dane_zapisane);

    // "Przywróć dane": the window lists the earlier point and a new one of the current data.
    s.wyczysc();
    int linie = -1;
    PrzyPokazaniu wybor(s.o->f_przywroc_dane, [&] {
        Tf_przywroc_dane* w = s.o->f_przywroc_dane;
        linie = w->ListBox1->count();
        for (int i = 0; i < w->FileListBox1->count(); ++i)
            if (w->FileListBox1->item(i)->text() == punktyPrzed.first()) {
                w->ListBox1->setCurrentRow(i);
                w->ListBox1->item(i)->setSelected(true);
            }
        QTest::mouseClick(w->przywroc, Qt::LeftButton);
    });
    s.menu("PrzywrocDane");
    QVERIFY(wybor.wykonano);
    QCOMPARE(linie, 2);
    QCOMPARE(s.odp.zadane.size(), 0);
    QCOMPARE(s.nazwisko(), QStringLiteral("Przed"));
    QCOMPARE(s.k().ostatni_plik, plik);
    QCOMPARE(s.f->windowTitle(), QStringLiteral("Velmira jednostki - ") + plik);
    QVERIFY(!s.k().dane_zapisane);
    QCOMPARE(bajty(punkt), punktPrzed);

    // The data before the restore are a restore point of their own.
    const QStringList punktyPo = s.punkty();
    QCOMPARE(punktyPo.size(), 2);
    QString nowy;
    for (const QString& n : punktyPo)
        if (n != punktyPrzed.first()) nowy = n;
    QCOMPARE(nazwiskoWPliku(s.archiwum() + QLatin1Char('/') + nowy), QStringLiteral("Po"));

    // "Zapisz dane" writes the session's file, never the restore point.
    s.wpiszNazwisko(QStringLiteral("Trzecie"));
    s.wyczysc();
    PrzyPokazaniu oknoZapisu(s.o->f_eksport, [&] { s.o->f_eksport->reject(); });
    s.menu("ZapiszDane");
    QVERIFY(!oknoZapisu.wykonano);
    QCOMPARE(s.odp.zadane.size(), 0);
    QVERIFY(s.k().dane_zapisane);
    QCOMPARE(bajty(punkt), punktPrzed);
    QCOMPARE(nazwiskoWPliku(plik), QStringLiteral("Trzecie"));
    QCOMPARE(nazwiskoWPliku(punkt), QStringLiteral("Przed"));
}

void TestDaneSesji::punktZTejSamejMinutyZostaje() {
    // A restore point of this very minute (made just before, e.g. by "Wczytaj dane") is not
    // replaced by the point "Przywróć dane" makes first.
    Sesja s;
    s.uruchom();
    s.wpiszNazwisko(QStringLiteral("Biezace"));
    QVERIFY(QDir().mkpath(s.archiwum()));
    const QString tejMinuty = s.archiwum() + QStringLiteral("/a_") +
                              QDateTime::currentDateTime().toString(QStringLiteral("yyyy_MM_dd-HH_mm")) +
                              QStringLiteral(".nar");
    QVERIFY(plikDanych(tejMinuty, QStringLiteral("Wczesniejsze"), false));
    const QByteArray przed = bajty(tejMinuty);

    s.wyczysc();
    int linie = -1;
    PrzyPokazaniu okno(s.o->f_przywroc_dane, [&] {
        linie = s.o->f_przywroc_dane->ListBox1->count();
        QTest::mouseClick(s.o->f_przywroc_dane->zrezygnuj, Qt::LeftButton);
    });
    s.menu("PrzywrocDane");
    QVERIFY(okno.wykonano);
    QCOMPARE(linie, 2);
    QCOMPARE(bajty(tejMinuty), przed);
    QCOMPARE(s.punkty().size(), 2);
    for (const QString& n : s.punkty())
        QCOMPARE(nazwiskoWPliku(s.archiwum() + QLatin1Char('/') + n), s.archiwum() + QLatin1Char('/') + n == tejMinuty
                                                                          ? QStringLiteral("Wczesniejsze")
                                                                          : QStringLiteral("Biezace"));
    // Cancelled: the data and the session are as they were.
    QCOMPARE(s.nazwisko(), QStringLiteral("Biezace"));
    QCOMPARE(s.f->windowTitle(), TYTUL);
}

void TestDaneSesji::punktNieJestZapisywanyPrzezZapiszDane() {
    // A restore point named as the session's file (settings of an earlier version did so) is not
    // written by "Zapisz dane": the save window asks for a name instead.
    Sesja s;
    s.uruchom();
    s.wpiszNazwisko(QStringLiteral("Nowak"));
    s.menu("UtworzPunktPrzywracania");
    QCOMPARE(s.punkty().size(), 1);
    const QString punkt = s.archiwum() + QLatin1Char('/') + s.punkty().first();
    const QByteArray przed = bajty(punkt);
    s.k().ostatni_plik = punkt;
    s.wpiszNazwisko(QStringLiteral("Kowalski"));
    s.wyczysc();
    PrzyPokazaniu zapis(s.o->f_eksport, [&] { QTest::mouseClick(s.o->f_eksport->BitBtn2, Qt::LeftButton); });
    s.menu("ZapiszDane");
    QVERIFY(zapis.wykonano);
    QCOMPARE(bajty(punkt), przed);
}

void TestDaneSesji::nieudanaKopiaZapasowa_data() {
    QTest::addColumn<QString>("polecenie");
    QTest::addColumn<bool>("pytanieWstepne");  // the command's own question comes first
    QTest::addColumn<QString>("okno");         // the command's window, shown when it goes on
    QTest::addColumn<QString>("przeszkoda");   // "plik": a file named archiwum; "odczyt": read-only folder
    QTest::addColumn<int>("odpowiedz");

    QTest::newRow("Nowa jednostka, Nie") << "NowaJednostka" << true << ""
                                         << "plik" << WYNIK_DRUGI;
    QTest::newRow("Nowa jednostka, Tak") << "NowaJednostka" << true << ""
                                         << "plik" << WYNIK_PIERWSZY;
    QTest::newRow("Wczytaj dane, Nie") << "WczytajDane" << true << "f_import"
                                       << "plik" << WYNIK_DRUGI;
    QTest::newRow("Wczytaj dane, Tak") << "WczytajDane" << true << "f_import"
                                       << "plik" << WYNIK_PIERWSZY;
    QTest::newRow("Wczytaj dane, folder tylko do odczytu") << "WczytajDane" << true << "f_import"
                                                           << "odczyt" << WYNIK_DRUGI;
    QTest::newRow("dane startowe, Nie") << "WczytajDaneStartowe" << true << "f_import"
                                        << "plik" << WYNIK_DRUGI;
    QTest::newRow("Łączenie danych, Nie") << "LaczenieDanych" << true << "f_laczenie"
                                          << "plik" << WYNIK_DRUGI;
    QTest::newRow("Łączenie danych, Tak") << "LaczenieDanych" << true << "f_laczenie"
                                          << "plik" << WYNIK_PIERWSZY;
    QTest::newRow("Przywróć dane, Nie") << "PrzywrocDane" << false << "f_przywroc_dane"
                                        << "plik" << WYNIK_DRUGI;
}

void TestDaneSesji::nieudanaKopiaZapasowa() {
    QFETCH(QString, polecenie);
    QFETCH(bool, pytanieWstepne);
    QFETCH(QString, okno);
    QFETCH(QString, przeszkoda);
    QFETCH(int, odpowiedz);

    Sesja s;
    s.uruchom();
    s.wpiszNazwisko(QStringLiteral("Nowak"));
    const QString archiwum = s.archiwum();
    QString powod;
    if (przeszkoda == QLatin1String("plik")) {
        QVERIFY(zapiszBajty(archiwum, "to nie jest folder"));
        powod = QStringLiteral("nie można utworzyć folderu kopii zapasowych ") + QDir::toNativeSeparators(archiwum);
    } else {
        QVERIFY(QDir().mkpath(archiwum));
        QVERIFY(QFile::setPermissions(archiwum, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        if (QFileInfo(archiwum).isWritable()) {
            QFile::setPermissions(archiwum, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QSKIP("the folder stays writable for this user (root)");
        }
        powod = QStringLiteral("brak prawa zapisu w folderze ") + QDir::toNativeSeparators(archiwum);
    }
    const QByteArray bazaPrzed = bajty(s.dom.sciezkaBazy());
    const QByteArray archiwumPrzed = przeszkoda == QLatin1String("plik") ? bajty(archiwum) : QByteArray();

    s.wyczysc();
    if (pytanieWstepne) s.odp.dodaj(WYNIK_PIERWSZY);
    s.odp.dodaj(odpowiedz);
    auto* oknoPolecenia = okno.isEmpty() ? nullptr : s.f->findChild<QDialog*>(okno);
    QVERIFY(okno.isEmpty() || oknoPolecenia);
    std::unique_ptr<PrzyPokazaniu> pokazano;
    if (oknoPolecenia)
        pokazano = std::make_unique<PrzyPokazaniu>(oknoPolecenia, [oknoPolecenia] { oknoPolecenia->reject(); });
    s.menu(polecenie.toLatin1().constData());

    const int nr = pytanieWstepne ? 1 : 0;
    QVERIFY(s.odp.zadane.size() > nr);
    QCOMPARE(s.odp.zadane[nr].tekst,
             QStringLiteral("Uwaga!!!\nNie można utworzyć punktu przywracania danych - ") + powod +
                 QStringLiteral(".\nBez niego obecnych danych nie będzie można później przywrócić.\nCzy chcesz "
                                "kontynuować bez punktu przywracania danych?"));
    QCOMPARE(s.odp.zadane[nr].przyciski, int(TAK | NIE));
    QCOMPARE(s.odp.zadane[nr].zPolemWyboru, false);
    if (odpowiedz == WYNIK_DRUGI) {
        // Nothing changed and nothing more shown.
        QCOMPARE(s.odp.zadane.size(), nr + 1);
        if (pokazano) QVERIFY(!pokazano->wykonano);
        QCOMPARE(bajty(s.dom.sciezkaBazy()), bazaPrzed);
        QCOMPARE(s.nazwisko(), QStringLiteral("Nowak"));
    } else if (pokazano) {
        QVERIFY(pokazano->wykonano);  // the command goes on with its window
    } else {
        QCOMPARE(s.nazwisko(), BRAK_WIERSZA);  // the new unit was made
    }
    if (przeszkoda == QLatin1String("plik"))
        QCOMPARE(bajty(archiwum), archiwumPrzed);
    else
        QFile::setPermissions(archiwum, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QTEST_MAIN(TestDaneSesji)
#include "test_dane_sesji.moc"
