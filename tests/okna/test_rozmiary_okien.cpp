// First-use sizes on a fresh program folder (no velmira.ini) on a 1600×1000 screen, at the
// default font and at the largest: the report view at least at the size of the settings, every
// print entry visible, a dozen rows of a list, a dozen lines of the import text, the detail
// window's page whole, and the preview windows in the user's font.
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include "import/okna_importu.h"
#include "import/tf_import_wykazu.h"
#include "lists/okna_wykazow.h"
#include "lists/tf_popupy.h"
#include "lists/tf_wykazy.h"
#include "lists/tstringgridpr2.h"
#include "okno_glowne.h"
#include "print/raport.h"
#include "print/tf_podglad.h"
#include "print/tf_richeditpr3_preview.h"
#include "print/trichedit.h"

using namespace velmira;

namespace {

struct Program : test::OknoGlowne {
    OknaWykazow* okna = new OknaWykazow(f.get());
    explicit Program(int czcionka) { f->kontekst().czcionkaRozmiar = czcionka; }
    ~Program() {
        for (QWidget* okno : QApplication::topLevelWidgets())
            if (okno != f.get() && okno->isVisible()) okno->hide();
    }
    QDialog* pokaz(const char* nazwa) {
        auto* d = f->findChild<QDialog*>(QLatin1String(nazwa));
        if (!d) return nullptr;
        d->show();
        QApplication::processEvents();
        return d;
    }
};

}  // namespace

class TestRozmiaryOkien : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ekran();
    void podgladDanych_data() { czcionki(); }
    void podgladDanych();
    void wydrukWszystkieWpisy_data() { czcionki(); }
    void wydrukWszystkieWpisy();
    void wykazDwanascieWierszy_data() { czcionki(); }
    void wykazDwanascieWierszy();
    void importTekstu_data() { czcionki(); }
    void importTekstu();
    void szczegolyCalaStrona_data() { czcionki(); }
    void szczegolyCalaStrona();
    void czcionkaPodgladuWydruku();

private:
    void czcionki() {
        QTest::addColumn<int>("czcionka");
        QTest::newRow("12 pt") << 12;
        QTest::newRow("16 pt") << 16;
    }
};

void TestRozmiaryOkien::ekran() {
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1600, 1000));
}

void TestRozmiaryOkien::podgladDanych() {
    // The report view is never smaller than the 600×400 of the settings: its menu shows whole.
    QFETCH(int, czcionka);
    Program p(czcionka);
    QDialog* d = p.pokaz("f_podglad");
    QVERIFY(d);
    QVERIFY2(d->width() >= 600 && d->height() >= 400,
             qPrintable(QStringLiteral("%1x%2").arg(d->width()).arg(d->height())));
    QVERIFY(d->screen()->availableGeometry().contains(d->frameGeometry()));
}

void TestRozmiaryOkien::wydrukWszystkieWpisy() {
    QFETCH(int, czcionka);
    Program p(czcionka);
    QDialog* d = p.pokaz("f_wydruk");
    QVERIFY(d);
    auto* lista = d->findChild<QListWidget*>(QStringLiteral("CheckListBox1"));
    QVERIFY(lista->count() > 30);
    const QRect ekran = d->screen()->availableGeometry();
    QVERIFY(ekran.contains(d->frameGeometry()));
    if (czcionka == 12) {
        // Every entry, the last one included, without scrolling.
        QCOMPARE(lista->verticalScrollBar()->maximum(), 0);
        const QRect ostatni = lista->visualItemRect(lista->item(lista->count() - 1));
        QVERIFY2(ostatni.bottom() < lista->viewport()->height(),
                 qPrintable(QStringLiteral("%1 >= %2").arg(ostatni.bottom()).arg(lista->viewport()->height())));
    } else {
        // All entries at 16 points need more than the screen's height: the window takes all of it.
        QVERIFY2(d->height() >= ekran.height() - 40, qPrintable(QString::number(d->height())));
    }
}

void TestRozmiaryOkien::wykazDwanascieWierszy() {
    QFETCH(int, czcionka);
    Program p(czcionka);
    Tf_wykazy* w = p.okna->f_wykazy();
    QVERIFY(w->otworz(3));
    w->show();
    QApplication::processEvents();
    TStringGridPR2* g = w->siatka();
    const int wiersz = g->verticalHeader()->defaultSectionSize();
    QVERIFY2(g->viewport()->height() >= 12 * wiersz,
             qPrintable(QStringLiteral("%1 < 12 x %2").arg(g->viewport()->height()).arg(wiersz)));
}

void TestRozmiaryOkien::importTekstu() {
    // A dozen lines of text.
    QFETCH(int, czcionka);
    Program p(czcionka);
    p.f->kontekst().komunikaty[24] = 0;
    Tf_wykazy* w = p.okna->f_wykazy();
    QVERIFY(w->otworz(3));
    auto* f = p.f->findChild<OknaImportu*>()->f_import_wykazu();
    f->otworz(3, w->wiersze()[0], {}, 2008);
    f->show();
    QApplication::processEvents();
    const int linie = f->RichEdit1->viewport()->height() / f->RichEdit1->fontMetrics().lineSpacing();
    QVERIFY2(linie >= 12, qPrintable(QString::number(linie)));
    QVERIFY(f->screen()->availableGeometry().contains(f->frameGeometry()));
}

void TestRozmiaryOkien::szczegolyCalaStrona() {
    // The publication page of the detail window shows its last field without scrolling.
    QFETCH(int, czcionka);
    Program p(czcionka);
    Tf_popupy* d = p.okna->f_popupy();
    d->przygotujDodawanie(3);
    d->show();
    QApplication::processEvents();
    int strony = 0;
    for (QScrollArea* a : d->findChildren<QScrollArea*>()) {
        if (!a->isVisible()) continue;
        ++strony;
        QCOMPARE(a->verticalScrollBar()->maximum(), 0);
    }
    QCOMPARE(strony, 1);
}

void TestRozmiaryOkien::czcionkaPodgladuWydruku() {
    // The print preview and its print range window take the user's font, as every window does.
    KontekstAplikacji k;
    k.czcionkaNazwa = QStringLiteral("DejaVu Serif");
    k.czcionkaRozmiar = 15;
    OdpowiedziZeSkryptu odp;
    Komunikaty kom(k.komunikaty, &odp);
    Tf_podglad v(&k, &kom);
    ustawUkladRaportu(v.raport(), 2008);
    v.drukarkiSystemu = [] { return QStringList(); };
    QFont podgladu, zakresu;
    v.pokazPodglad = [&](Tf_RichEditPR3_Preview& p) {
        podgladu = p.font();
        p.zapytajOZakres = [&](Tf_RichEditPR3_PrintRange& z) {
            zakresu = z.font();
            return false;
        };
        p.drukuj();
    };
    v.show();
    v.podglad();
    QCOMPARE(podgladu.family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(podgladu.pointSize(), 15);
    QCOMPARE(zakresu.family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(zakresu.pointSize(), 15);
}

int main(int argc, char** argv) {
    // An offscreen screen of 1600×1000, the size the users' reports name.
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("ekran.json"));
    QFile f(plik);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    f.write(R"({"screens": [{"name": "ekran", "x": 0, "y": 0, "width": 1600, "height": 1000,
                "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(plik));
    QApplication app(argc, argv);
    TestRozmiaryOkien t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "test_rozmiary_okien.moc"
