/*
 * Attaches the smaller windows, the hint panel and their menu items to the main window. Changing a
 * page or sub-page picks a hint number, and PokazPodpowiedz shows or hides the panel according to
 * that number and a switch kept in the context, which the panel's close button and a menu item
 * set. The rest applies a newly chosen font to the whole main window, fills in the version rows
 * and opens the help viewer. The constructor builds the dialogs before the menu, whose actions
 * refer to them.
 */
#include "drobne.h"

#include <QAction>
#include <QBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTabWidget>

#include "shell/czcionka_okna.h"
#include "shell/menu_pola.h"
#include "shell/panel_podpowiedzi.h"
#include "shell/plik_ini.h"
#include "shell/podpowiedzi.h"
#include "shell/tf_about.h"
#include "shell/tf_edit.h"
#include "shell/tf_main.h"
#include "shell/tf_pomoc.h"
#include "shell/tf_setfont.h"
#include "shell/tprogressfrm.h"

namespace velmira {

OknaDrobne::OknaDrobne(Tf_main* main) : QObject(main), m_main(main) {
    setObjectName(QStringLiteral("drobne"));
    KontekstAplikacji* k = &main->kontekst();
    m_edit = new Tf_edit(k, main);
    m_about = new Tf_about(k, main);
    m_setfont = new Tf_setfont(k, main);
    // The progress window may be absent, and only an existing one gets the preparation on showing.
    if (main->progress()) PrzygotowujPrzyPokazaniu(main->progress(), k);
    zbudujPanelPodpowiedzi();
    zbudujMenu();
}

// The help window is made without a parent, so nothing else would delete it. If it was never
// opened the pointer is null and delete does nothing.
OknaDrobne::~OknaDrobne() { delete m_pomoc.data(); }

Tf_pomoc* OknaDrobne::pomoc() const { return m_pomoc.data(); }

void OknaDrobne::zbudujPanelPodpowiedzi() {
    QTabWidget* tmain = m_main->strony();
    QWidget* rodzic = tmain->parentWidget();
    m_splitter = new QSplitter(Qt::Vertical, rodzic);
    m_splitter->setObjectName(QStringLiteral("Splitter1"));
    m_splitter->setChildrenCollapsible(false);
    // The splitter takes the place of the page control in the layout, which must happen while the
    // page control is still in it, before addWidget moves it into the splitter. replaceWidget
    // hands back the old layout item, not the widget, and the caller has to delete that item.
    if (QLayout* l = rodzic ? rodzic->layout() : nullptr) delete l->replaceWidget(tmain, m_splitter);
    m_splitter->addWidget(tmain);
    m_panel = new TPanelPodpowiedzi(QStringLiteral("Panel117"), QStringLiteral("Panel118"), m_splitter);
    m_splitter->addWidget(m_panel);
    // Extra window height goes to the pages, while the panel keeps its own.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    m_splitter->setSizes({600, 140});
    m_panel->hide();

    connect(tmain, &QTabWidget::currentChanged, this, [this] { pokazPodpowiedzStrony(); });
    // Closing the panel by its button turns the switch off, so later page changes show no hint
    // until the menu item turns it on again.
    connect(m_panel, &TPanelPodpowiedzi::zamknietoPrzyciskiem, this,
            [this] { m_main->kontekst().komunikaty[PRZELACZNIK_PODPOWIEDZI] = 0; });
    connect(m_panel, &TPanelPodpowiedzi::podwojneKlikniecie, this, &OknaDrobne::pokazPodpowiedzWEdycji);
}

void OknaDrobne::zbudujMenu() {
    QMenuBar* pasek = m_main->menuBar();
    QMenu* ustawienia = pasek->findChild<QMenu*>(QStringLiteral("mUstawienia"));
    if (!ustawienia) ustawienia = pasek->addMenu(QStringLiteral("&Ustawienia"));
    QAction* przywroc = ustawienia->findChild<QAction*>(QStringLiteral("PrzywrocKomunikaty"));

    auto* czcionka = new QAction(QStringLiteral("&Czcionka"), ustawienia);
    czcionka->setObjectName(QStringLiteral("Czcionka"));
    // insertAction with a null position appends, so the item stands before PrzywrocKomunikaty when
    // that action is in this menu and at the end otherwise.
    ustawienia->insertAction(przywroc && ustawienia->actions().contains(przywroc) ? przywroc : nullptr, czcionka);
    connect(czcionka, &QAction::triggered, this, &OknaDrobne::polecenieCzcionka);

    QAction* pokazuj = ustawienia->addAction(QStringLiteral("Pokazuj podpowiedzi i &wyjaśnienia"));
    pokazuj->setObjectName(QStringLiteral("PokazujPodpowiedzi"));
    // This sets only the switch; the panel comes back with the next change of page or sub-page
    // that has a hint to show.
    connect(pokazuj, &QAction::triggered, this, [this] { m_main->kontekst().komunikaty[PRZELACZNIK_PODPOWIEDZI] = 1; });

    // "Pomoc" stands before "Koniec", the last item of the bar.
    auto* pomoc = new QMenu(QStringLiteral("&Pomoc"), pasek);
    pomoc->setObjectName(QStringLiteral("mPomoc"));
    QAction* koniec = pasek->findChild<QAction*>(QStringLiteral("Koniec"));
    if (koniec && pasek->actions().contains(koniec))
        pasek->insertMenu(koniec, pomoc);
    else
        pasek->addMenu(pomoc);
    QAction* pomocProgramu = pomoc->addAction(QStringLiteral("&Pomoc do programu"));
    pomocProgramu->setObjectName(QStringLiteral("PomocDoProgramu"));
    pomocProgramu->setShortcut(QKeySequence(Qt::Key_F1));
    connect(pomocProgramu, &QAction::triggered, this, &OknaDrobne::otworzPomoc);
    QAction* oProgramie = pomoc->addAction(QStringLiteral("&O programie"));
    oProgramie->setObjectName(QStringLiteral("OProgramie"));
    connect(oProgramie, &QAction::triggered, m_about, [this] { m_about->exec(); });
}

void OknaDrobne::podlaczPodstrony() {
    for (int k = 1; k <= LICZBA_KONTROLEK_PODSTRON; ++k) {
        auto* pc = m_main->strony()->findChild<QTabWidget*>(QStringLiteral("PageControl%1").arg(k));
        // May be called again and again: the unique connection ignores controls already connected,
        // and those created since the last call are picked up. Qt supports this flag for member
        // functions but not for lambdas, so the handler is a method that finds its control through
        // sender().
        if (pc) connect(pc, &QTabWidget::currentChanged, this, &OknaDrobne::podstronaZmieniona, Qt::UniqueConnection);
    }
}

void OknaDrobne::pokazPodpowiedzStrony() {
    podlaczPodstrony();
    const int strona = m_main->strony()->currentIndex();
    // The hint of the page itself is the starting value. A sub-page control that belongs to this
    // page and passes the check below replaces it with the hint of its current sub-page; if
    // several do, the last one found wins.
    int n = podpowiedzStrony(strona);
    for (int k = 1; k <= LICZBA_KONTROLEK_PODSTRON; ++k) {
        if (!krokPodstronyPrzyWyborzeSekcji(k) || stronaKontrolkiPodstron(k) != strona) continue;
        if (auto* pc = m_main->strony()->findChild<QTabWidget*>(QStringLiteral("PageControl%1").arg(k)))
            n = podpowiedzPodstrony(k, pc->currentIndex());
    }
    PokazPodpowiedz(n);
}

void OknaDrobne::podstronaZmieniona(int indeks) {
    const QString nazwa = sender() ? sender()->objectName() : QString();
    // The control's number is the rest of its name after the prefix: "PageControl12" gives 12.
    // Renaming these controls would break this and the searches by name.
    const int k = nazwa.mid(int(qstrlen("PageControl"))).toInt();
    // A sub-page control changed while its section is not shown (a reset during loading) says nothing.
    if (stronaKontrolkiPodstron(k) != m_main->strony()->currentIndex()) return;
    PokazPodpowiedz(podpowiedzPodstrony(k, indeks));
}

void OknaDrobne::PokazPodpowiedz(int n) {
    // This is the one place that consults the switch, so callers pass any number without checking
    // it. When nothing is shown the current number goes back to 0.
    if (!podpowiedzDoPokazania(m_main->kontekst().komunikaty[PRZELACZNIK_PODPOWIEDZI], n)) {
        m_panel->hide();
        m_biezaca = 0;
        return;
    }
    m_biezaca = n;
    m_panel->ustawLinie(liniePodpowiedzi(n));
    m_panel->show();
}

void OknaDrobne::pokazPodpowiedzWEdycji() {
    m_edit->pokazDoOdczytu(QStringLiteral("Podpowiedzi i wyjaśnienia"), m_panel->tekst(), KOLOR_PODPOWIEDZI);
}

void OknaDrobne::polecenieCzcionka() {
    // A false result leaves the font dialog unopened and the current font as it is.
    if (!m_main->ZatwierdzZmiany()) return;
    if (m_setfont->exec() == QDialog::Accepted) zastosujCzcionke();
}

void OknaDrobne::zastosujCzcionke() {
    QTabWidget* tmain = m_main->strony();
    const int strona = tmain->currentIndex();
    // TabSheet1, when it exists, is the current page while the fonts change, and the user's page
    // is restored afterwards. Both switches go through currentChanged like any other, so the hint
    // is worked out again.
    if (QWidget* pusta = tmain->findChild<QWidget*>(QStringLiteral("TabSheet1"))) tmain->setCurrentWidget(pusta);
    UstawCzcionke(m_main, czcionkaUzytkownika(m_main->kontekst()));
    tmain->setCurrentIndex(strona);
    // The columns are measured with the lists' own font, so this must follow UstawCzcionke; the
    // layouts run last, with all widths known.
    UstawPierwszeKolumny(m_main);
    UlozKontrolki(m_main);
}

// Follows the same order as zastosujCzcionke, font, then columns, then layout, but leaves the
// current page alone. It also connects the sub-page controls that exist by now.
void OknaDrobne::przygotujGlowneOkno() {
    UstawCzcionke(m_main, czcionkaUzytkownika(m_main->kontekst()));
    UstawPierwszeKolumny(m_main);
    UlozKontrolki(m_main);
    zainstalujMenuPolWszedzie(m_main);
    podlaczPodstrony();
}

void OknaDrobne::wypelnijWersje() {
    PlikIni ini;
    ini.wczytaj(m_main->kontekst().sciezkaUstawien());
    const QString pomoc = ini.czytaj(QStringLiteral("pomoc"), QStringLiteral("wersja"), QStringLiteral("0.0.0.0"));
    // The source of the object list is optional; when it is not set, the rows are built from an
    // empty list and the other versions.
    const QVector<WersjaObiektu> obiekty = obiektyAktualizacji ? obiektyAktualizacji() : QVector<WersjaObiektu>{};
    m_about->ustawWiersze(wierszeWersji(obiekty, m_main->baza().wersjaAnkiety(), m_main->baza().wersjaListy(), pomoc));
}

void OknaDrobne::otworzPomoc() {
    // The file name is appended directly, so katalog_programu must already end with a separator.
    const QString sciezka = m_main->kontekst().katalog_programu + QStringLiteral("pomoc/index.html");
    // The viewer belongs to the desktop, not to the main window: it stays usable beside it.
    if (!m_pomoc) m_pomoc = new Tf_pomoc(nullptr);
    // On failure the viewer object is kept, so the next attempt uses it again and tries the file
    // afresh.
    if (!m_pomoc->otworz(sciezka)) {
        m_main->Komunikat(QStringLiteral("Nie można otworzyć pomocy programu.\nBrak pliku ") + sciezka, DALEJ, 0);
        return;
    }
    // Run at each opening, so a viewer created earlier takes a font chosen since. The raise and
    // activate below bring forward a viewer that is already open behind other windows.
    PrzygotujOkno(m_pomoc, m_main->kontekst());
    m_pomoc->show();
    m_pomoc->raise();
    m_pomoc->activateWindow();
}

void OknaDrobne::zamknijPomoc() {
    if (m_pomoc) m_pomoc->close();
}

}  // namespace velmira
