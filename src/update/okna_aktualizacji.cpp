/*
 * Connects the update engine held in m_a to the main window. The constructor fills the engine's
 * callbacks, so downloads drive the shared progress window, and gives the main window a start-up
 * hook and the help menu an item. Control then enters in one of two ways: krokStartowy takes
 * packages from the server, aktualizacjaBezInternetu takes them from a file the user picks. Both
 * work on the same engine object, whose list of objects also feeds the version grid.
 */
#include "okna_aktualizacji.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

#include "archive/okna_danych.h"
#include "archive/tzlbarchive.h"
#include "shell/drobne.h"
#include "shell/tf_main.h"
#include "shell/tprogressfrm.h"
#include "update/pobieranie.h"

namespace velmira {

OknaAktualizacji::OknaAktualizacji(Tf_main* main) : QObject(main), m_main(main) {
    setObjectName(QStringLiteral("OknaAktualizacji"));
    m_a = std::make_unique<Aktualizacja>(main->kontekst(), main->baza(), main->komunikaty(), main->ini());
    m_a->postepPobierania = [this](const QString& p, qint64 a, qint64 b) { postep(p, a, b); };
    // Closes only a window that postep opened, since a download may end before any progress was
    // reported. Clearing m_postepPokazany makes the next download open the window afresh.
    m_a->koniecPobierania = [this] {
        if (m_postepPokazany && m_main->progress()) {
            m_main->progress()->pokazPrzerwij(false);
            m_main->progress()->zakoncz();
        }
        m_postepPokazany = false;
    };
    m_a->przerwanoPobieranie = [this] { return m_main->progress() && m_main->progress()->przerwano(); };
    m_a->otworzStrone = [](const QString& adres) { QDesktopServices::openUrl(QUrl(adres)); };
    m_a->postepDanych = postepOkna(*m_main);

    // The hook captures this, so the object must live as long as the main window may call it.
    main->sprawdzAktualizacje = [this](const QStringList& argumenty) { return krokStartowy(argumenty); };
    if (OknaDrobne* d = main->drobne()) {
        d->obiektyAktualizacji = [this] {
            QVector<WersjaObiektu> w;
            for (const obiekt_aktualizacji& o : m_a->obiekty) w.append({o.nazwa, tekstWersji(o.zainstalowana)});
            return w;
        };
    }
    if (QMenu* pomoc = main->menuBar()->findChild<QMenu*>(QStringLiteral("mPomoc"))) {
        pomoc->addSeparator();
        QAction* bezInternetu = pomoc->addAction(QStringLiteral("&Aktualizacja programu bez dostępu do internetu"));
        bezInternetu->setObjectName(QStringLiteral("AktualizacjaBezInternetu"));
        connect(bezInternetu, &QAction::triggered, this, &OknaAktualizacji::aktualizacjaBezInternetu);
    }
}

OknaAktualizacji::~OknaAktualizacji() = default;

void OknaAktualizacji::postep(const QString& pakiet, qint64 odebrane, qint64 razem) {
    TProgressFrm* p = m_main->progress();
    if (!p) return;
    const QString tekst = QStringLiteral("Pobieranie: %1").arg(pakiet);
    if (!m_postepPokazany) {
        p->rozpocznij(QStringLiteral("Pobieranie aktualizacji"), 100, 0);
        p->pokazPrzerwij(true);
        p->ustawTekst(tekst);
        m_postepPokazany = true;
        m_procent = 0;
    }
    // An unknown total (-1) or zero counts as 0 %, so the bar stays put. With 300 of 1200 bytes
    // the result is 25; if m_procent was 20, krok gets the difference, 5. Smaller values are
    // ignored, so the bar does not move back.
    const int procent = razem > 0 ? int(odebrane * 100 / razem) : 0;
    if (procent > m_procent) {
        p->krok(tekst, procent - m_procent);
        m_procent = procent;
    }
}

bool OknaAktualizacji::krokStartowy(const QStringList& argumenty) {
    const QString notatka = m_a->odbierzBladAktualizatora();
    if (!notatka.isEmpty()) m_main->Komunikat(notatka, DALEJ, 0);
    m_a->zArgumentami = argumenty.size() > 1;
    // True from the check ends the step with no installation, and the program goes on starting.
    if (m_a->SprawdzAktualizacje(adresPlikuWersji())) return false;
    return m_a->ZainstalujAktualizacje(adresPobierania()).koniecProgramu;
}

void OknaAktualizacji::aktualizacjaBezInternetu() {
    if (!m_main->ZatwierdzZmiany()) return;
    auto* f_otworz = m_main->findChild<Tf_otworz*>(QStringLiteral("f_otworz"));
    if (!f_otworz) return;
    f_otworz->przygotuj(QStringLiteral("Wskaż zbiór zawierający aktualizacje"), QStringLiteral("*.dat"),
                        QStringLiteral("wybierz"), true, false);
    f_otworz->panel->FileListBox1->setStyleSheet(QStringLiteral("background: white;"));
    if (f_otworz->exec() != QDialog::Accepted) return;
    const QString plik = f_otworz->panel->wybranyPlik();
    if (plik.isEmpty()) return;
    WynikInstalacji w;
    WynikAktualizacjiZPliku r = WynikAktualizacjiZPliku::NicNowego;
    try {
        // Override cursors stack, so this one needs one matching restore, made before the message
        // box, which would otherwise show the wait cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        r = aktualizujZPliku(*m_a, plik, &w);
        QApplication::restoreOverrideCursor();
    } catch (const BladArchiwum& b) {
        QApplication::restoreOverrideCursor();
        m_main->Komunikat(b.komunikat(), DALEJ, 0);
        return;
    }
    if (r != WynikAktualizacjiZPliku::Zainstalowano) return;
    // Checked first, because the steps below refresh windows of a program that is about to end.
    if (w.koniecProgramu) {
        m_main->zakonczPoAktualizacji();
        return;
    }
    if (w.zainstalowane.contains(QStringLiteral("dane"), Qt::CaseInsensitive)) m_main->PokazSekcje1();
    if (OknaDrobne* d = m_main->drobne()) d->wypelnijWersje();
    if (!w.zainstalowane.isEmpty()) m_main->Komunikat(potwierdzenieAktualizacji(w.zainstalowane), DALEJ, 0);
}

}  // namespace velmira
