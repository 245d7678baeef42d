/*
 * Journals unsaved work while the user types and offers it back after a run that did not end
 * normally. An application-wide event filter starts a timer on input; when it fires, `stan`
 * collects the values from the windows and the writer stores them. Once nothing is unsaved, the
 * journal is removed. At start-up `zapytajPrzyStarcie` decides the fate of an old journal, and its
 * answer steers the later hooks through `m_kopiaPrzedWczytaniem` and `m_doPrzywrocenia`. Watching
 * begins with `poUruchomieniu`, so the old journal is not overwritten before the question is
 * settled.
 */
#include "lists/niezapisane_zmiany.h"

#include <QApplication>
#include <QDir>
#include <QEvent>

#include "lists/tf_popupy.h"
#include "lists/tf_wykazy.h"
#include "lists/tstringgridpr2.h"
#include "shell/strony_sekcji.h"
#include "shell/tf_main.h"

namespace velmira {

NiezapisaneZmiany::NiezapisaneZmiany(Tf_main* okno, Tf_wykazy* wykazy, Tf_popupy* popupy)
    : QObject(okno), m_okno(okno), m_wykazy(wykazy), m_popupy(popupy),
      m_zapis(std::make_unique<ZapisDziennikaWTle>(okno->kontekst().katalog_programu))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(OPOZNIENIE_MS);
    connect(&m_timer, &QTimer::timeout, this, &NiezapisaneZmiany::zapiszTeraz);
    okno->sprawdzNiezapisane = [this](const QString& odcisk) { return zapytajPrzyStarcie(odcisk); };
    okno->przedWczytaniemPliku = [this] {
        // The survey database had saved work the file does not hold: it is kept as a restore
        // point before the file is loaded over it, or the file is not loaded.
        if (!m_kopiaPrzedWczytaniem) return true;
        m_kopiaPrzedWczytaniem = false;
        // An unset `MakeBackup` counts as a failed one: without a restore point the load is
        // refused.
        if (m_okno->MakeBackup && m_okno->MakeBackup()) return true;
        m_okno->Komunikat(QStringLiteral("Nie można zapisać punktu przywracania z obecnym stanem ankiety, więc plik danych "
                                         "nie został wczytany. Ankieta pozostaje taka, jaka była."),
                          DALEJ, 0);
        return false;
    };
    okno->poUruchomieniu = [this] {
        m_wlaczony = true;
        // The zero timer puts the restoring off until the event loop runs, after this start-up
        // callback has returned.
        if (m_doPrzywrocenia) QTimer::singleShot(0, this, &NiezapisaneZmiany::przywroc);
    };
    // Installed on the application, the filter sees input to the list and detail windows as well
    // as to the main window.
    qApp->installEventFilter(this);
}

// The journal is removed only if watching had begun. A run that ends earlier leaves the journal of
// the previous run for the next start.
NiezapisaneZmiany::~NiezapisaneZmiany()
{
    qApp->removeEventFilter(this);
    // The program ends normally: the exit settled the pages, so no work is left unsaved.
    if (m_wlaczony) m_zapis->usun();
}

bool NiezapisaneZmiany::cosNiezapisane() const
{
    const KontekstAplikacji& k = m_okno->kontekst();
    // Data not yet saved to a file count only when there is a last file to compare with.
    if (!k.dane_zapisane && !k.ostatni_plik.isEmpty()) return true;
    if (StronySekcji* s = m_okno->stronySekcji(); s && s->stronaWEdycji()) return true;
    // An open detail window counts as unsaved work even if nothing in it was changed.
    if (m_popupy && m_popupy->isVisible()) return true;
    return m_wykazy && m_wykazy->isVisible() && m_wykazy->zmieniony();
}

StanNiezapisany NiezapisaneZmiany::stan() const
{
    StanNiezapisany s;
    s.czas = QDateTime::currentDateTime();
    const KontekstAplikacji& k = m_okno->kontekst();
    // The fingerprint ties the record to the present content of the database; the next start
    // compares it to see whether the changes still fit.
    s.odciskBazy = odciskBazy(k.sciezka_bazy);
    if (!k.dane_zapisane && !k.ostatni_plik.isEmpty()) s.plikDanych = k.ostatni_plik;
    if (StronySekcji* strony = m_okno->stronySekcji())
        if (StronySekcji::Strona* p = strony->stronaWEdycji())
            s.sekcja = NiezapisanaSekcja{p->opis->identyfikator, strony->nazwaStrony(*p), strony->zbierz(*p->opis)};
    // The detail window is recorded together with its list, even an unchanged one, because
    // `przywroc` reaches the details through the list window.
    const bool szczegoly = m_popupy && m_popupy->isVisible() && m_wykazy && m_wykazy->isVisible();
    if (m_wykazy && m_wykazy->isVisible() && (m_wykazy->zmieniony() || szczegoly)) {
        NiezapisanyWykaz w;
        w.rodzaj = m_wykazy->rodzaj();
        w.tytul = m_wykazy->tytul();
        w.wiersze = m_wykazy->siatka()->wiersze();
        w.dodane = m_wykazy->dodane();
        w.zmienione = m_wykazy->zmienione();
        w.usuniete = m_wykazy->usuniete();
        w.zmieniony = m_wykazy->zmieniony();
        s.wykaz = w;
    }
    // A negative row number is stored as 0.
    if (szczegoly)
        s.szczegoly = NiezapisaneSzczegoly{m_wykazy->rodzaj(), m_wykazy->szczegolyDodawanie(),
                                           std::max(0, m_wykazy->szczegolyWiersz()), m_popupy->wiersz()};
    return s;
}

void NiezapisaneZmiany::zapiszTeraz()
{
    if (!m_wlaczony) return;
    if (!cosNiezapisane()) {
        sprawdzKoniec();
        return;
    }
    // The state is read from the widgets here, before the writer gets it, so the writing thread
    // does not have to touch them.
    m_zapis->zlec(stan());
    m_zapisany = true;
}

void NiezapisaneZmiany::poczekaj() { m_zapis->poczekaj(); }

void NiezapisaneZmiany::sprawdzKoniec()
{
    // The flag is cleared before the early return so that the next input can queue a new check.
    m_sprawdzenie = false;
    if (!m_wlaczony || !m_zapisany || cosNiezapisane()) return;
    // A pending timer has nothing left to write, so it is stopped before the journal goes.
    m_timer.stop();
    m_zapis->usun();
    m_zapisany = false;
}

// The filter only observes: the event goes on to its receiver through the base class result.
bool NiezapisaneZmiany::eventFilter(QObject* o, QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonRelease:
    case QEvent::InputMethod:
    case QEvent::Drop:
        // Input during start-up, such as the answer to the restore question, starts nothing.
        if (!m_wlaczony) break;
        // A running timer is not restarted, so steady typing cannot keep putting the write off:
        // input at 0, 400 and 900 ms leads to one write at about 1000 ms.
        if (!m_timer.isActive()) m_timer.start();
        // A save or a discard ends the work at once: checked when the event is handled.
        if (m_zapisany && !m_sprawdzenie) {
            // The filter runs before the receiver handles the event, so the check is queued behind
            // it. The flag keeps a burst of input from queuing more than one.
            m_sprawdzenie = true;
            QTimer::singleShot(0, this, &NiezapisaneZmiany::sprawdzKoniec);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(o, e);
}

// Returns true only when the user takes the changes back and the record names a data file; loading
// that file would overwrite the work kept in the database. In the other cases the start-up may
// load the file.
bool NiezapisaneZmiany::zapytajPrzyStarcie(const QString& odciskPrzedOtwarciem)
{
    const DziennikNiezapisanych& d = m_zapis->dziennik();
    StanNiezapisany s;
    QString powod;
    switch (d.wczytaj(&s, &powod)) {
    case DziennikNiezapisanych::Odczyt::Brak:
        d.usun();  // an empty journal
        return false;
    case DziennikNiezapisanych::Odczyt::Uszkodzony: {
        QString blad;
        // An empty file name means the move failed; the message then gives the reason from `blad`.
        const QString plik = d.odlozDoArchiwum(QDateTime::currentDateTime(), &blad);
        m_okno->Komunikat(
            QStringLiteral("Zapisu niezapisanych zmian z poprzedniej pracy nie można odczytać: %1.\n").arg(powod) +
                (plik.isEmpty() ? QStringLiteral("Nie można go też przenieść do folderu archiwum: %1.").arg(blad)
                                : QStringLiteral("Zapis przeniesiono do pliku %1.").arg(QDir::toNativeSeparators(plik))),
            DALEJ, 0);
        return false;
    }
    case DziennikNiezapisanych::Odczyt::Jest:
        break;
    }
    QString tekst = QStringLiteral("Poprzednia praca z programem nie została zakończona normalnie. Pozostały niezapisane zmiany:\n");
    for (const QString& l : opisStanu(s)) tekst += QStringLiteral("– ") + l + QLatin1Char('\n');
    if (s.czas.isValid())
        tekst += QStringLiteral("Ostatnio wpisywane: %1.\n").arg(s.czas.toString(QStringLiteral("dd.MM.yyyy, 'godz.' HH:mm")));
    // Changes recorded against a different database content are not offered, only archived.
    const bool zmieniona = s.odciskBazy != odciskPrzedOtwarciem;
    // Set before the question because both refusing and a changed database lead to loading the
    // file; accepting clears it again.
    m_kopiaPrzedWczytaniem = !s.plikDanych.isEmpty();
    if (!zmieniona) {
        tekst += QStringLiteral("\nCzy przywrócić niezapisane zmiany?\n");
        tekst += s.plikDanych.isEmpty()
                     ? QStringLiteral("(„Nie”: zmiany zostaną zachowane w pliku w folderze archiwum, a ankieta pozostanie bez zmian.)")
                     : QStringLiteral("(„Tak”: program nie wczyta pliku danych, ankieta zostanie taka, jaka była.\n"
                                      "„Nie”: niezapisane zmiany zostaną zachowane w pliku w folderze archiwum, a obecny stan "
                                      "ankiety jako punkt przywracania; potem program wczyta plik danych.)");
        if (m_okno->Komunikat(tekst, TAK | NIE, 0) == WYNIK_PIERWSZY) {
            // The journal stays until the work brought back is saved, discarded or written anew.
            m_doPrzywrocenia = s;
            // The old journal counts as written by this run, so `sprawdzKoniec` can remove it once
            // the restored work is finished.
            m_zapisany = true;
            m_kopiaPrzedWczytaniem = false;
            return !s.plikDanych.isEmpty();
        }
    } else {
        tekst += QStringLiteral("\nOd tego czasu ankieta w bazie programu została zmieniona (wczytano zbiór danych, "
                                "przywrócono kopię danych albo zainstalowano aktualizację), więc tych zmian nie można "
                                "przywrócić. Zostaną zachowane w pliku w folderze archiwum.");
        if (!s.plikDanych.isEmpty())
            tekst += QStringLiteral(" Obecny stan ankiety zostanie zapisany jako punkt przywracania, zanim program wczyta "
                                    "plik danych.");
        m_okno->Komunikat(tekst, DALEJ, 0);
    }
    QString blad;
    // Reached after "Nie" and after a changed database: in both cases the record is moved to the
    // archive.
    const QString plik = d.odlozDoArchiwum(QDateTime::currentDateTime(), &blad);
    if (plik.isEmpty())
        m_okno->Komunikat(QStringLiteral("Nie można zachować niezapisanych zmian w folderze archiwum: %1.").arg(blad), DALEJ, 0);
    return false;
}

void NiezapisaneZmiany::przywroc()
{
    // Taking the value out empties the member, so a second call restores nothing.
    const std::optional<StanNiezapisany> s = std::exchange(m_doPrzywrocenia, std::nullopt);
    if (!s) return;
    StronySekcji* strony = m_okno->stronySekcji();
    if (!strony) return;
    if (s->sekcja) strony->przywrocEdycje(s->sekcja->identyfikator, s->sekcja->dane);
    zapiszTeraz();  // the journal now holds what is on the screen
    if (s->wykaz && m_wykazy) {
        // The list window gets its rows and details before it is opened, since they are waiting
        // for that opening. Details of another kind than the list are left out.
        m_wykazy->przywrocenie = *s->wykaz;
        if (s->szczegoly && s->szczegoly->rodzaj == s->wykaz->rodzaj) m_wykazy->szczegolyDoPrzywrocenia = *s->szczegoly;
        if (!strony->otworzWykazRodzaju(s->wykaz->rodzaj)) {
            // If the list did not open, the waiting values are dropped so that a later opening
            // does not pick them up.
            m_wykazy->przywrocenie.reset();
            m_wykazy->szczegolyDoPrzywrocenia.reset();
        }
    }
}

}  // namespace velmira
