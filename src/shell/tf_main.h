#pragma once
// The main window: the application context, the two database connections, the
// section combo and page control, the menus, and the start-up and exit sequences.

#include <QMainWindow>
#include <functional>
#include <memory>

#include "shell/komunikaty.h"
#include "shell/kontekst.h"
#include "store/baza.h"

class QComboBox;
class QTabWidget;
class QLabel;
class QMenu;

namespace velmira {

class TProgressFrm;
class OknaDrobne;
class StronySekcji;

class Tf_main : public QMainWindow {
    Q_OBJECT
public:
    // katalog: the program folder (with a trailing separator).
    explicit Tf_main(const QString& katalog, QWidget* parent = nullptr);
    ~Tf_main() override;

    // The start-up sequence; false when the survey database cannot be opened (the
    // message naming the file has been shown and the program should end).
    bool uruchom(const QStringList& argumenty);

    int Komunikat(const QString& tekst, int przyciski, int nr);
    int Komunikat(int nr);
    Komunikaty& komunikaty() { return *m_komunikaty; }
    void ustawOdpowiadajacego(Odpowiadajacy* o);

    KontekstAplikacji& kontekst() { return m_k; }
    Baza& baza() { return m_baza; }
    TProgressFrm* progress() const { return m_progress; }
    QComboBox* comboSekcji() const { return m_combo; }
    QTabWidget* strony() const { return m_tmain; }

    void CzytajUstawienia();
    void ZapiszUstawienia();
    void WczytajWszystkieSekcje();
    // After the whole data set was replaced: section 1 with its first sub-page shown in view
    // mode, then every section and list loaded again.
    void PokazSekcje1();
    // Shows section page `indeks` (0..23) as choosing it in the combo does, without settling
    // pending changes first.
    void pokazSekcje(int indeks);
    void AutomatycznyPunktPrzywracania();
    // Settles the pending changes of the shown section; true when the caller may go on.
    bool ZatwierdzZmiany();

    // Hooks filled in by the parts that own them.
    std::function<bool()> zapiszDane;            // "Zapisz dane"
    std::function<void()> pokazOknoZapisu;       // save window, asked at exit
    std::function<bool()> MakeBackup;            // backup archive of the survey database
    std::function<bool(const QString&)> LoadDataFile;
    // Whether the survey database already holds exactly what the data file holds (nothing
    // changed in either since one was loaded from or saved into the other).
    std::function<bool(const QString&)> bazaZgodnaZPlikiem;
    std::function<void(int)> wczytajKrokSekcji;  // one step (1..26) of WczytajWszystkieSekcje
    std::function<bool()> zatwierdzZmianySekcji; // the shown section's own ZatwierdzZmiany
    std::function<void(int)> pokazanoSekcje;     // a section page was shown through the combo
    std::function<void()> przeczytanoUstawienia; // velmira.ini was read into the context
    std::function<void()> zapisywanieUstawien;   // the context is about to be written to velmira.ini
    // Start-up update check and installation (given the command line); true when the program
    // must end (the updater was started or a web page explains the update).
    std::function<bool(const QStringList&)> sprawdzAktualizacje;
    // Unsaved work of a run that did not end normally, asked about once the update check is
    // done and before the survey database is opened (given its state as it is then). True when
    // the survey database is kept as it is: it holds saved work the last data file does not,
    // so that file is not loaded over it.
    std::function<bool(const QString& odciskBazy)> sprawdzNiezapisane;
    // Just before the last data file is loaded at start-up; false: it is not loaded.
    std::function<bool()> przedWczytaniemPliku;
    // The start-up sequence has ended and the window is ready for work.
    std::function<void()> poUruchomieniu;

    // The settings file as read at start-up (the update installer records versions in it).
    PlikIni& ini() { return m_ini; }
    // Ends the program without the exit questions and without writing the settings (the
    // updater replaces it); also the outcome of a start-up that ended for an update.
    void zakonczPoAktualizacji();
    bool zakonczonoPoAktualizacji() const { return m_poAktualizacji; }

    StronySekcji* stronySekcji() const { return m_stronySekcji; }

    void ustawTytul();

    // Font, hints, about, edit and help windows.
    OknaDrobne* drobne() const { return m_drobne; }
    void PokazPodpowiedz(int n);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void zbudujMenu();
    bool sekwencjaZamkniecia();

    KontekstAplikacji m_k;
    Baza m_baza;
    std::unique_ptr<Odpowiadajacy> m_okno;
    std::unique_ptr<Komunikaty> m_komunikaty;
    PlikIni m_ini;
    QComboBox* m_combo = nullptr;
    QTabWidget* m_tmain = nullptr;
    TProgressFrm* m_progress = nullptr;
    OknaDrobne* m_drobne = nullptr;
    StronySekcji* m_stronySekcji = nullptr;
    bool m_zamykanie = false;
    bool m_zakonczone = false;
    bool m_poAktualizacji = false;
};

}  // namespace velmira
