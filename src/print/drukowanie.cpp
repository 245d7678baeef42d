/*
 * Runs the print commands of the main window, from menu item to finished report. Once the main
 * window has settled its pending changes, a command ticks entries in a vector, directly or through
 * the selection window, and drukuj builds the report into the view window and then shows it. Field
 * values are collected from the main window's pages, while the lists behind buttons are read from
 * the database when the report reaches them.
 */
#include "print/drukowanie.h"

#include <QApplication>
#include <QComboBox>
#include <QMenuBar>
#include <QTabWidget>

#include "print/raport.h"
#include "print/tf_podglad.h"
#include "print/tf_wydruk.h"
#include "shell/drobne.h"
#include "shell/strony_sekcji.h"
#include "shell/tf_main.h"
#include "shell/tprogressfrm.h"

namespace velmira {

OknaWydruku::OknaWydruku(Tf_main& f_main) : QObject(&f_main), m_main(f_main) {
    setObjectName(QStringLiteral("OknaWydruku"));
    m_wydruk = new Tf_wydruk(&f_main.kontekst(), &f_main);
    m_podglad = new Tf_podglad(&f_main.kontekst(), &f_main.komunikaty(), &f_main);
    // drobne() is asked at each call rather than here, so it may be created after this
    // constructor; until then the callback yields null.
    m_podglad->oknoCzcionki = [this] { return m_main.drobne() ? m_main.drobne()->setfont() : nullptr; };
    m_wydruk->drukuj = [this](const QVector<bool>& z) { drukuj(z); };
    pokazPodglad = [this] { m_podglad->exec(); };
    pokazWybor = [this] { m_wydruk->exec(); };
}

ZrodloRaportu OknaWydruku::zrodlo() {
    ZrodloRaportu z;
    if (StronySekcji* s = m_main.stronySekcji()) {
        // All pages are collected, whatever is ticked; where two pages share a key, the later one
        // wins.
        for (const StronySekcji::Strona& strona : s->strony()) {
            const DaneSekcji d = s->zbierz(*strona.opis);
            for (auto it = d.pola.begin(); it != d.pola.end(); ++it) z.dane.pola.insert(it.key(), it.value());
            for (auto it = d.siatki.begin(); it != d.siatki.end(); ++it) z.dane.siatki.insert(it.key(), it.value());
            for (auto it = d.wybory.begin(); it != d.wybory.end(); ++it) z.dane.wybory.insert(it.key(), it.value());
        }
    }
    Tf_main* main = &m_main;
    // The callback outlives this call inside z, so it captures the window pointer by value. A
    // failed read is reported, and the substitute list from wykazListy lets the report go on.
    z.wykaz = [main](int rodzaj) {
        QString blad;
        Wykaz w = wykazListy(main->baza(), rodzaj, &blad);
        if (!blad.isEmpty()) main->Komunikat(blad, DALEJ, 0);
        return w;
    };
    return z;
}

void OknaWydruku::BudujRaport(const QVector<bool>& zaznaczone) {
    TProgressFrm* postep = m_main.progress();
    PostepRaportu p;
    p.start = [postep](int maksimum) {
        postep->rozpocznij(QStringLiteral("Przygotowanie danych"), maksimum, 0);
        // Override cursors stack, so p.koniec must run once for each p.start.
        QApplication::setOverrideCursor(Qt::WaitCursor);
    };
    p.krok = [postep](const QString& tekst) { postep->krok(tekst); };
    p.koniec = [postep] {
        postep->zakoncz();
        QApplication::restoreOverrideCursor();
    };
    const ZrodloRaportu z = zrodlo();
    // The qualified name is needed because the member BudujRaport hides the free function.
    velmira::BudujRaport(m_podglad->raport(), zaznaczone, z, m_main.kontekst().rok_sprawozdania,
                         m_main.kontekst().czcionkaNazwa, p);
    m_podglad->pokazRaport();
}

void OknaWydruku::drukuj(const QVector<bool>& zaznaczone) {
    BudujRaport(zaznaczone);
    if (pokazPodglad) pokazPodglad();
}

void OknaWydruku::widocznyZakres() {
    if (!m_main.ZatwierdzZmiany()) return;
    const int sekcja = m_main.comboSekcji()->currentIndex();
    int podstrona = 0;
    // Tab widgets nested deeper than a direct child are ignored; a page without tabs keeps
    // sub-page 0.
    if (QWidget* strona = m_main.strony()->widget(sekcja))
        if (auto* pc = strona->findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly))
            podstrona = pc->currentIndex();
    QVector<bool> z(LICZBA_WPISOW_WYDRUKU, false);
    // Section 7 with sub-page 2 ticks entry 14; a result of -1 leaves all entries unticked.
    zaznaczWpis(z, wpisWidocznegoZakresu(sekcja, podstrona), true);
    drukuj(z);
}

void OknaWydruku::wybranaCzesc() {
    if (!m_main.ZatwierdzZmiany()) return;
    if (pokazWybor) pokazWybor();
}

void OknaWydruku::calaAnkieta() {
    if (!m_main.ZatwierdzZmiany()) return;
    drukuj(QVector<bool>(LICZBA_WPISOW_WYDRUKU, true));
}

OknaWydruku* zbudujDrukowanie(Tf_main& f_main) {
    auto* okna = new OknaWydruku(f_main);
    QMenuBar* pasek = f_main.menuBar();
    auto* menu = new QMenu(QStringLiteral("&Drukowanie"), pasek);
    menu->setObjectName(QStringLiteral("mDrukowanie"));
    QAction* koniec = pasek->findChild<QAction*>(QStringLiteral("Koniec"));
    // findChild also searches nested children, so the action must prove to be an item of the bar
    // itself before the menu can go in front of it.
    if (koniec && pasek->actions().contains(koniec))
        pasek->insertMenu(koniec, menu);
    else
        pasek->addMenu(menu);
    QAction* widoczny = menu->addAction(QStringLiteral("&Widoczny zakres danych"));
    widoczny->setObjectName(QStringLiteral("WidocznyZakresDanych"));
    QAction* wybrana = menu->addAction(QStringLiteral("Wybraną część &ankiety"));
    wybrana->setObjectName(QStringLiteral("WybranaCzescAnkiety"));
    QAction* cala = menu->addAction(QStringLiteral("&Całą ankietę"));
    cala->setObjectName(QStringLiteral("CalaAnkiete"));
    QObject::connect(widoczny, &QAction::triggered, okna, &OknaWydruku::widocznyZakres);
    QObject::connect(wybrana, &QAction::triggered, okna, &OknaWydruku::wybranaCzesc);
    QObject::connect(cala, &QAction::triggered, okna, &OknaWydruku::calaAnkieta);
    return okna;
}

}  // namespace velmira
