// Font change on a window of the main window's size: 24 pages of rows with labels, mask
// edits and buttons, and a list of 885 entries. Prints the time of UstawCzcionke and
// UlozKontrolki for a few sizes.
#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdio>

#include "shell/czcionka_okna.h"

int main(int argc, char** argv) {
    // QApplication picks its platform plugin while it is constructed, so the variable must be set
    // before that. An unset or empty value becomes "offscreen"; another value is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QWidget okno;
    // The widgets made with new are owned by their parents, so `okno`, which lives on the stack,
    // deletes them all at the end of main.
    auto* l = new QVBoxLayout(&okno);
    auto* strony = new QTabWidget(&okno);
    l->addWidget(strony);
    int kontrolki = 0;
    for (int s = 0; s < 24; ++s) {
        auto* strona = new QWidget(strony);
        auto* ls = new QVBoxLayout(strona);
        for (int w = 0; w < 20; ++w) {
            auto* wiersz = new QWidget(strona);
            wiersz->setObjectName(QStringLiteral("Panel%1_%2").arg(s).arg(w));
            auto* lw = new QHBoxLayout(wiersz);
            lw->addWidget(new QLabel(QStringLiteral("Liczba osób w grupie %1").arg(w), wiersz));
            for (int p = 0; p < 3; ++p) {
                auto* me = new QLineEdit(wiersz);
                me->setObjectName(QStringLiteral("me%1%2%3").arg(s).arg(w).arg(p));
                lw->addWidget(me);
            }
            ls->addWidget(wiersz);
            // Five per row: the row's panel, its label and three edits. This gives 24 * 20 * 5 =
            // 2400; the buttons, the pages and the list are not counted.
            kontrolki += 5;
        }
        auto* b = new QPushButton(QStringLiteral("wpisz/zmień dane"), strona);
        ls->addWidget(b);
        strony->addTab(strona, QString::number(s + 1));
    }
    auto* lv = new QTreeWidget(&okno);
    lv->setObjectName(QStringLiteral("lv031"));
    // Each item is given `lv` as its parent, which inserts and owns it. The last one, i = 884, is
    // "88.4.Z".
    for (int i = 0; i < 885; ++i)
        new QTreeWidgetItem(
            lv, {QStringLiteral("%1.%2.Z").arg(i / 10).arg(i % 10), QStringLiteral("Działalność %1").arg(i)});
    l->addWidget(lv);
    okno.resize(1200, 800);
    okno.show();
    // Handles the events of the first showing now, so that they do not count towards the first
    // font size.
    app.processEvents();

    // The same window is used throughout, so each size starts from the layout the previous one
    // left.
    for (int rozmiar : {8, 12, 16}) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSize(rozmiar);
        QElapsedTimer t;
        t.start();
        velmira::UstawCzcionke(&okno, f);
        // restart() returns the time so far and begins the second measurement in one step.
        const qint64 ustaw = t.restart();
        velmira::UstawPierwszeKolumny(&okno);
        velmira::UlozKontrolki(&okno);
        // Layout and repaint requests are posted as events; handling them here brings their cost
        // into the second time.
        app.processEvents();
        const qint64 uloz = t.elapsed();
        std::printf("rozmiar %2d: %d kontrolek, UstawCzcionke %lld ms, kolumny+UlozKontrolki+układ %lld ms\n", rozmiar,
                    kontrolki, static_cast<long long>(ustaw), static_cast<long long>(uloz));
    }
    return 0;
}
