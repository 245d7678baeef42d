#pragma once
// Keeps what the user types and has not saved in the journal of unsaved work (see
// store/dziennik_niezapisanych.h): a section page in edit mode, the list window with unsaved
// changes and the open detail window. Input only starts a timer; about a second later the
// values on the screen are handed to a writing thread. At start-up the journal a crashed run
// left is offered back.

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>

#include "store/dziennik_niezapisanych.h"

namespace velmira {

class Tf_main;
class Tf_wykazy;
class Tf_popupy;

class NiezapisaneZmiany : public QObject {
    Q_OBJECT
public:
    // Watches the main window's section pages and the list and detail windows given; hooks
    // itself into the main window's start-up.
    NiezapisaneZmiany(Tf_main* okno, Tf_wykazy* wykazy, Tf_popupy* popupy);
    ~NiezapisaneZmiany() override;

    // The unsaved work on the screen now (empty when there is none).
    StanNiezapisany stan() const;
    bool cosNiezapisane() const;
    // Hands the present state to the writer now (or removes the journal when nothing is
    // unsaved); the timer calls it.
    void zapiszTeraz();
    // Waits until what was handed over is on the disk.
    void poczekaj();

    // Start-up: the journal left by a run that did not end normally is offered back (or kept
    // in archiwum/); `odciskPrzedOtwarciem` is the survey database as it was before this run
    // touched it.
    // True when the survey database is to be kept (not loaded over from the last data file).
    bool zapytajPrzyStarcie(const QString& odciskPrzedOtwarciem);
    // After the start-up: brings back what the user chose to keep working on.
    void przywroc();

    // How long after an input the values are written (milliseconds).
    static constexpr int OPOZNIENIE_MS = 1000;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void sprawdzKoniec();

    Tf_main* m_okno;
    Tf_wykazy* m_wykazy;
    Tf_popupy* m_popupy;
    std::unique_ptr<ZapisDziennikaWTle> m_zapis;
    QTimer m_timer;
    bool m_zapisany = false;       // something was handed to the writer since the last removal
    bool m_sprawdzenie = false;    // a check for finished work is queued
    bool m_wlaczony = false;       // watching (after the start-up question)
    bool m_kopiaPrzedWczytaniem = false;  // a restore point before the last data file is loaded
    std::optional<StanNiezapisany> m_doPrzywrocenia;
};

}  // namespace velmira
