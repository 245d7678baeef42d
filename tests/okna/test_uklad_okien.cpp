// Layout of the secondary windows at the user's font: the size they open with the first
// time (every heading, caption and hint whole, within the screen), a remembered size kept,
// and the save and load windows' start folder and file name.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QTableView>
#include <QtTest>

#include "archive/okna_danych.h"
#include "lists/okna_wykazow.h"
#include "lists/tf_popupy.h"
#include "lists/tf_wykazy.h"
#include "okno_glowne.h"
#include "shell/czcionka_okna.h"
#include "shell/plik_ini.h"

using namespace velmira;

namespace {

QString bezAkceleratora(QString t)
{
    t.replace(QLatin1String("&&"), QLatin1String("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

// What a user would see cut in a shown window: each problem as one line. A window as wide as
// the screen allows (`naSzerokoscEkranu`) may leave wider columns and items to its scroll bar.
QStringList obciete(QWidget* okno, bool naSzerokoscEkranu)
{
    QStringList bledy;
    for (QPushButton* b : okno->findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(okno) || b->text().isEmpty()) continue;
        const int tekst = b->fontMetrics().horizontalAdvance(bezAkceleratora(b->text()));
        if (b->width() < tekst + 4) bledy << QStringLiteral("przycisk \"%1\": %2 < %3").arg(b->text()).arg(b->width()).arg(tekst + 4);
    }
    for (QLabel* l : okno->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(okno) || l->wordWrap() || l->text().isEmpty() || l->textFormat() == Qt::RichText) continue;
        for (const QString& linia : l->text().split(QLatin1Char('\n'))) {
            const int tekst = l->fontMetrics().horizontalAdvance(bezAkceleratora(linia));
            if (l->contentsRect().width() < tekst) bledy << QStringLiteral("etykieta \"%1\": %2 < %3").arg(linia).arg(l->contentsRect().width()).arg(tekst);
        }
    }
    for (QTableView* t : okno->findChildren<QTableView*>()) {
        if (!t->isVisibleTo(okno)) continue;
        QHeaderView* h = t->horizontalHeader();
        const QFontMetrics fm(h->font());
        int prawa = 0;
        for (int i = 0; i < h->count(); ++i) {
            if (h->isSectionHidden(i)) continue;
            const QString napis = t->model()->headerData(i, Qt::Horizontal).toString();
            // A heading may wrap at its blanks; its longest word never.
            int slowo = 0;
            for (const QString& s : napis.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                slowo = std::max(slowo, fm.horizontalAdvance(s));
            if (h->sectionSize(i) < slowo) bledy << QStringLiteral("kolumna \"%1\": %2 < %3").arg(napis).arg(h->sectionSize(i)).arg(slowo);
            prawa = std::max(prawa, h->sectionViewportPosition(i) + h->sectionSize(i));
        }
        if (prawa > t->viewport()->width() && !naSzerokoscEkranu) bledy << QStringLiteral("kolumny %1 poza widokiem %2").arg(prawa).arg(t->viewport()->width());
    }
    for (QListWidget* l : okno->findChildren<QListWidget*>()) {
        if (!l->isVisibleTo(okno)) continue;
        for (int i = 0; i < l->count(); ++i) {
            const int tekst = l->fontMetrics().horizontalAdvance(l->item(i)->text());
            if (!naSzerokoscEkranu && (l->visualItemRect(l->item(i)).width() < tekst || l->viewport()->width() < tekst))
                bledy << QStringLiteral("pozycja \"%1\": %2 < %3").arg(l->item(i)->text()).arg(l->viewport()->width()).arg(tekst);
        }
    }
    for (QPlainTextEdit* p : okno->findChildren<QPlainTextEdit*>()) {
        if (!p->isVisibleTo(okno) || !p->isReadOnly() || p->toPlainText().isEmpty()) continue;
        if (p->verticalScrollBar()->maximum() > 0) bledy << QStringLiteral("tekst \"%1\" przewijany").arg(p->toPlainText().left(30));
    }
    return bledy;
}

// The windows of the lists are made by their own owner, as the program does at start.
QDialog* okno(test::OknoGlowne& o, const QString& nazwa)
{
    if (!o.f->findChild<OknaWykazow*>()) new OknaWykazow(o.f.get());
    return o.f->findChild<QDialog*>(nazwa);
}

}  // namespace

class TestUkladOkien : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pierwszeUzycie_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<int>("czcionka");
        for (const char* n : {"f_wykazy", "f_popupy", "f_lista_delvas", "f_laczenie", "f_eksport", "f_import", "f_otworz",
                              "f_przywroc_dane", "f_import_wykazu", "f_wydruk"})
            for (int c : {8, 12, 16}) QTest::addRow("%s %d pt", n, c) << QString::fromLatin1(n) << c;
    }
    void pierwszeUzycie()
    {
        QFETCH(QString, nazwa);
        QFETCH(int, czcionka);
        test::OknoGlowne o;
        o.f->kontekst().czcionkaRozmiar = czcionka;
        QDialog* d = okno(o, nazwa);
        QVERIFY2(d, qPrintable(nazwa));
        auto* okna = o.f->findChild<OknaWykazow*>();
        QVERIFY(okna);
        if (nazwa == QLatin1String("f_wykazy")) QVERIFY(okna->f_wykazy()->otworz(3));
        if (nazwa == QLatin1String("f_popupy")) okna->f_popupy()->przygotujDodawanie(3);
        d->show();
        QApplication::processEvents();
        const QRect ekran = d->screen()->availableGeometry();
        const QRect r = d->frameGeometry();
        QVERIFY2(ekran.contains(r), qPrintable(QStringLiteral("%1,%2 %3x%4 poza ekranem %5x%6")
                                                   .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                                                   .arg(ekran.width()).arg(ekran.height())));
        // A window with a size in the settings (600×400 until the user sizes it) opens at least
        // that large where the screen has room; the file windows have none and fit their content.
        const bool zUstawien = !QStringList{"f_eksport", "f_import", "f_otworz", "f_przywroc_dane"}.contains(nazwa);
        if (zUstawien) {
            QVERIFY2(d->width() >= std::min(600, ekran.width() - 16), qPrintable(QString::number(d->width())));
            QVERIFY2(d->height() >= std::min(400, ekran.height() - 40), qPrintable(QString::number(d->height())));
        }
        // The first-use size leaves 16 pixels of the screen's width for the window frame.
        const QStringList bledy = obciete(d, d->width() >= ekran.width() - 16);
        QVERIFY2(bledy.isEmpty(), qPrintable(bledy.join(QLatin1Char('\n'))));
        d->hide();
    }

    // Texts named by the users' reports, whole at the largest font.
    void tekstyCale_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("lista czasopism, punkty") << "f_lista_delvas" << "L.punktów";
        QTest::newRow("lista czasopism, rodzaj") << "f_lista_delvas" << "Rodzaj listy";
        QTest::newRow("łączenie, pierwsza sekcja") << "f_laczenie" << "1. Informacje o jednostce naukowej";
        QTest::newRow("wykaz publikacji, czasopismo z listy") << "f_wykazy" << "Czasopismo z listy Delvas.";
        QTest::newRow("wykaz publikacji, autorzy") << "f_wykazy" << "Autor (Autorzy)";
    }
    void tekstyCale()
    {
        QFETCH(QString, nazwa);
        QFETCH(QString, tekst);
        test::OknoGlowne o;
        o.f->kontekst().czcionkaRozmiar = 16;
        QDialog* d = okno(o, nazwa);
        QVERIFY(d);
        if (nazwa == QLatin1String("f_wykazy")) QVERIFY(o.f->findChild<OknaWykazow*>()->f_wykazy()->otworz(3));
        d->show();
        QApplication::processEvents();
        bool znaleziony = false;
        for (QTableView* t : d->findChildren<QTableView*>())
            for (int i = 0; t->isVisibleTo(d) && i < t->horizontalHeader()->count(); ++i)
                if (t->model()->headerData(i, Qt::Horizontal).toString() == tekst) {
                    znaleziony = true;
                    QVERIFY(t->horizontalHeader()->sectionSize(i) >= t->horizontalHeader()->fontMetrics().horizontalAdvance(tekst));
                }
        for (QLabel* l : d->findChildren<QLabel*>())
            if (l->text() == tekst && l->isVisibleTo(d)) {
                znaleziony = true;
                QVERIFY(l->width() >= l->fontMetrics().horizontalAdvance(tekst));
            }
        for (QListWidget* l : d->findChildren<QListWidget*>())
            for (int i = 0; l->isVisibleTo(d) && i < l->count(); ++i)
                if (l->item(i)->text() == tekst) {
                    znaleziony = true;
                    QVERIFY(l->viewport()->width() >= l->fontMetrics().horizontalAdvance(tekst) + 20);
                }
        QVERIFY2(znaleziony, qPrintable(tekst));
    }

    // A size the user gave the window is used as it is, even smaller than the first-use size.
    void zapamietanyRozmiar()
    {
        test::TestHome dom;
        QVERIFY(dom.ok());
        QFile ini(dom.sciezka(QStringLiteral("velmira.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[f_laczenie]\r\nHeight=450\r\nWidth=500\r\nLeft=20\r\nTop=30\r\nState=wsNormal\r\n");
        ini.close();
        test::OknoGlowne o(dom.katalog());
        QDialog* d = okno(o, QStringLiteral("f_laczenie"));
        QVERIFY(d);
        d->show();
        QApplication::processEvents();
        QCOMPARE(d->size(), QSize(500, 450));
        QCOMPARE(d->pos(), QPoint(20, 30));
    }

    // A list button whose count grows to four digits shows its whole caption.
    void przyciskWykazuMiesciLiczbe()
    {
        test::OknoGlowne o;
        o.f->kontekst().czcionkaRozmiar = 16;
        PrzygotujOkno(o.f.get(), o.f->kontekst());
        o.s->liczbaWykazu = [](int) { return 5002; };
        o.s->wczytajKrok(8);  // section 8, the publication lists
        o.wybierz(7);
        auto* b = o.k<QPushButton>(QStringLiteral("bb801"));
        QVERIFY(b);
        QCOMPARE(b->text(), QStringLiteral("liczba=5002 -> wykaz"));
        QVERIFY2(b->width() >= b->fontMetrics().horizontalAdvance(QStringLiteral("liczba=5002 -> wykaz")) + 8,
                 qPrintable(QString::number(b->width())));
    }

    // An amount longer than the widest one the edit is sized for shows whole in view mode.
    void dlugaKwotaCala()
    {
        test::OknoGlowne o;
        o.wybierz(18);  // section 19, fixed assets
        auto* me = o.k<QLineEdit>(QStringLiteral("me2001"));
        QVERIFY(me);
        me->setText(QStringLiteral("99999999999,999"));
        QApplication::processEvents();
        QStyleOptionFrame opt;
        opt.initFrom(me);
        const QRect tekst = me->style()->subElementRect(QStyle::SE_LineEditContents, &opt, me);
        QVERIFY2(me->fontMetrics().horizontalAdvance(QStringLiteral("99999999999,999")) <= tekst.width(),
                 qPrintable(QString::number(tekst.width())));
    }

    // Memos take the row's width, their label above them.
    void memoNaSzerokoscWiersza_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::newRow("systemy jakości") << "m222";
        QTest::newRow("liczba cytowań") << "e86_2";
    }
    void memoNaSzerokoscWiersza()
    {
        QFETCH(QString, memo);
        test::OknoGlowne o;
        auto* m = o.k<QPlainTextEdit>(memo);
        QVERIFY(m);
        // Show the memo's page and the sub-page that holds it.
        for (QWidget* w = m; w && w != o.f.get(); w = w->parentWidget())
            if (auto* stos = qobject_cast<QStackedWidget*>(w->parentWidget())) stos->setCurrentWidget(w);
        QApplication::processEvents();
        QVERIFY(m->isVisible());
        QWidget* wiersz = m->parentWidget();
        QVERIFY2(m->width() >= wiersz->width() * 8 / 10,
                 qPrintable(QStringLiteral("%1 z %2").arg(m->width()).arg(wiersz->width())));
    }

    // The save window starts in the documents folder with no name, then in the folder last used
    // with the current data file's name; the name "*.dvx" is never offered.
    void oknoZapisu()
    {
        qputenv("XDG_DOCUMENTS_DIR", QByteArray());
        test::OknoGlowne o;
        QStandardPaths::setTestModeEnabled(true);
        const QString dokumenty = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QDir().mkpath(dokumenty);
        auto* d = qobject_cast<Tf_eksport*>(okno(o, QStringLiteral("f_eksport")));
        QVERIFY(d);
        d->show();
        QApplication::processEvents();
        QCOMPARE(d->Edit1->text(), QString());
        QCOMPARE(QDir(d->panel->katalog()).absolutePath(), QDir(dokumenty).absolutePath());
        QVERIFY(d->findChild<QLabel*>() != nullptr);
        d->hide();

        QTemporaryDir inny;
        o.f->kontekst().ostatni_folder = inny.path();
        o.f->kontekst().ostatni_plik = inny.filePath(QStringLiteral("jednostka.dvx"));
        d->show();
        QApplication::processEvents();
        QCOMPARE(d->Edit1->text(), QStringLiteral("jednostka.dvx"));
        QCOMPARE(d->panel->katalog(), QDir(inny.path()).absolutePath());
        d->hide();

        // An empty name writes nothing and asks for one.
        d->Edit1->clear();
        d->panel->ustawKatalog(inny.path());
        o.odp.zadane.clear();
        d->zapisz();
        QCOMPARE(QDir(inny.path()).entryList(QDir::Files), QStringList());
        QCOMPARE(o.odp.zadane.size(), 1);
        QCOMPARE(o.odp.zadane.first().tekst, QStringLiteral("Proszę podać nazwę pliku, w którym mają zostać zapisane dane."));
        QStandardPaths::setTestModeEnabled(false);
    }

    // A choice of a few short items (the reporting year) is not stretched across the page.
    void rokNieNaCalaSzerokosc()
    {
        test::OknoGlowne o;
        auto* c = o.k<QComboBox>(QStringLiteral("c000"));
        QVERIFY(c);
        for (QWidget* w = c; w && w != o.f.get(); w = w->parentWidget())
            if (auto* stos = qobject_cast<QStackedWidget*>(w->parentWidget())) stos->setCurrentWidget(w);
        QApplication::processEvents();
        QVERIFY(c->isVisible());
        QCOMPARE(c->itemText(0).size(), 4);
        QVERIFY2(c->width() <= c->fontMetrics().horizontalAdvance(QStringLiteral("0000")) * 4,
                 qPrintable(QString::number(c->width())));
        // Next to its label, not at the far side of the page.
        auto* etykieta = qobject_cast<QLabel*>(o.s->kontrolka(QStringLiteral("c000"))->parentWidget()->findChildren<QLabel*>().value(0));
        QVERIFY(etykieta);
        QCOMPARE(etykieta->text(), QStringLiteral("Sprawozdanie za rok"));
        QVERIFY2(c->x() - (etykieta->x() + etykieta->width()) <= 40,
                 qPrintable(QStringLiteral("%1 %2").arg(c->x()).arg(etykieta->x() + etykieta->width())));
    }
};

QTEST_MAIN(TestUkladOkien)
#include "test_uklad_okien.moc"
