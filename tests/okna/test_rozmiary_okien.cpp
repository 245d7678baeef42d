// First-use sizes on a fresh program folder (no velmira.ini) on a 1600×1000 screen, at the
// default font and at the largest: the report view at least at the size of the settings, every
// print entry visible, a dozen rows of a list, a dozen lines of the import text, the detail
// window's page whole, and the preview windows in the user's font.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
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
    // The text import of the publication list (kind 3), shown; nullptr when the list does not open.
    Tf_import_wykazu* pokazImportPublikacji() {
        f->kontekst().komunikaty[24] = 0;
        Tf_wykazy* w = okna->f_wykazy();
        if (!w->otworz(3)) return nullptr;
        auto* i = f->findChild<OknaImportu*>()->f_import_wykazu();
        i->otworz(3, w->wiersze()[0], {}, 2008);
        i->show();
        QApplication::processEvents();
        return i;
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
    void importPolaMapowaniaCale_data();
    void importPolaMapowaniaCale();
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
    Tf_import_wykazu* f = p.pokazImportPublikacji();
    QVERIFY(f);
    const int linie = f->RichEdit1->viewport()->height() / f->RichEdit1->fontMetrics().lineSpacing();
    QVERIFY2(linie >= 12, qPrintable(QString::number(linie)));
    QVERIFY(f->screen()->availableGeometry().contains(f->frameGeometry()));
}

void TestRozmiaryOkien::importPolaMapowaniaCale_data() {
    QTest::addColumn<int>("czcionka");
    QTest::addColumn<QSize>("zapamietany");  // the size an earlier run left in the settings
    QTest::newRow("12 pt") << 12 << QSize();
    QTest::newRow("16 pt") << 16 << QSize();
    QTest::newRow("16 pt, zapamiętane 700x450") << 16 << QSize(700, 450);
}

void TestRozmiaryOkien::importPolaMapowaniaCale() {
    // Each of the twelve mapping boxes shows every column title whole, the longest of the
    // publications ("Czasopismo z listy Delvas.") included, and lies whole inside the window.
    QFETCH(int, czcionka);
    QFETCH(QSize, zapamietany);
    Program p(czcionka);
    if (zapamietany.isValid()) p.f->kontekst().okna[OKNO_IMPORT_WYKAZU] = {zapamietany.height(), zapamietany.width(), 20, 20};
    Tf_import_wykazu* f = p.pokazImportPublikacji();
    QVERIFY(f);
    f->layout()->activate();
    QCOMPARE(f->strona(), int(Tf_import_wykazu::STRONA_STRUKTURY));
    for (QComboBox* c : f->ComboBox) {
        QVERIFY(c->findText(QStringLiteral("Czasopismo z listy Delvas.")) > 0);
        QCOMPARE(c->font().pointSize(), czcionka);
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        opt.frame = c->hasFrame();
        opt.subControls = QStyle::SC_All;
        // The label is drawn one pixel in from each side of the edit field.
        const int miejsce = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width() - 2;
        for (int i = 0; i < c->count(); ++i) {
            const int tekst = c->fontMetrics().horizontalAdvance(c->itemText(i));
            QVERIFY2(tekst <= miejsce, qPrintable(QStringLiteral("%1: \"%2\" %3 > %4")
                                                      .arg(c->objectName(), c->itemText(i))
                                                      .arg(tekst)
                                                      .arg(miejsce)));
        }
        QCOMPARE(c->visibleRegion().boundingRect(), c->rect());
    }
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
