#pragma once
// The periphery of the main window: the user font and the font window, the hints panel,
// the about window with its version grid, the edit window, the help viewer and the menu
// entries that reach them ("Ustawienia", "Pomoc").

#include <QObject>
#include <QPointer>
#include <QVector>
#include <functional>

#include "shell/wersje.h"

class QSplitter;
class QAction;

namespace velmira {

class Tf_main;
class Tf_edit;
class Tf_about;
class Tf_setfont;
class Tf_pomoc;
class TPanelPodpowiedzi;

class OknaDrobne : public QObject {
    Q_OBJECT
public:
    // Builds the windows, puts the hints panel under the section pages and adds the menu entries.
    explicit OknaDrobne(Tf_main* main);
    ~OknaDrobne() override;

    // Hint n in the hints panel, or the panel hidden when the hints are off or n has no text.
    void PokazPodpowiedz(int n);
    // Hint of the shown page (and of its shown sub-page, for the pages that have them).
    void pokazPodpowiedzStrony();
    int biezacaPodpowiedz() const { return m_biezaca; }

    // "Czcionka": settles pending changes, shows the font window and, after OK, applies the font.
    void polecenieCzcionka();
    // What follows OK in the font window: the main window takes the font and is laid out again.
    void zastosujCzcionke();
    // Start-up: the user font on the main window, the lists' first columns, the field menus.
    void przygotujGlowneOkno();

    // The version grid of the about window, filled once at start-up.
    void wypelnijWersje();
    // Update objects of the last update check (name, installed version); set by the updater part.
    std::function<QVector<WersjaObiektu>()> obiektyAktualizacji;

    // "Pomoc do programu" and the closing of the help viewer at exit.
    void otworzPomoc();
    void zamknijPomoc();
    Tf_pomoc* pomoc() const;

    Tf_edit* edit() const { return m_edit; }
    Tf_about* about() const { return m_about; }
    Tf_setfont* setfont() const { return m_setfont; }
    TPanelPodpowiedzi* panelPodpowiedzi() const { return m_panel; }
    QSplitter* splitter() const { return m_splitter; }

private Q_SLOTS:
    void podstronaZmieniona(int indeks);

private:
    void zbudujPanelPodpowiedzi();
    void zbudujMenu();
    void podlaczPodstrony();
    void pokazPodpowiedzWEdycji();

    Tf_main* m_main;
    Tf_edit* m_edit = nullptr;
    Tf_about* m_about = nullptr;
    Tf_setfont* m_setfont = nullptr;
    QPointer<Tf_pomoc> m_pomoc;
    TPanelPodpowiedzi* m_panel = nullptr;
    QSplitter* m_splitter = nullptr;
    int m_biezaca = 0;
};

}  // namespace velmira
