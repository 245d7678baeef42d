/*
 * Creates the list windows once and connects them to the main window's sections, settings and text
 * editor. The section pages call `otworz` and `liczba` through two callbacks. `otworz` prepares
 * the journal list and the limits, fills the list window either from a section grid or by kind
 * alone, runs it as a modal dialog and returns the new item count. The settings hooks carry the
 * panel layout of the detail window between sessions.
 */
#include "lists/okna_wykazow.h"

#include <QComboBox>
#include <QEvent>

#include "import/okna_importu.h"
#include "lists/rodzaje_wykazow.h"
#include "lists/tf_lista_delvas.h"
#include "lists/tf_popupy.h"
#include "lists/tf_wykazy.h"
#include "lists/tstringgridpr2.h"
#include "shell/drobne.h"
#include "shell/stan_okna.h"
#include "shell/strony_sekcji.h"
#include "shell/tf_edit.h"
#include "shell/tf_main.h"

namespace velmira {

OknaWykazow::OknaWykazow(Tf_main* okno) : QObject(okno), m_okno(okno)
{
    Komunikaty& kom = okno->komunikaty();
    KontekstAplikacji& k = okno->kontekst();
    // The order matters: the detail window takes the `m_delvas` pointer, and the list window takes
    // both earlier ones.
    m_delvas = new Tf_lista_delvas(m_lista, kom, k, okno);
    m_popupy = new Tf_popupy(okno->baza(), kom, k, m_lista, m_delvas, okno);
    m_wykazy = new Tf_wykazy(okno->baza(), kom, k, m_popupy, m_delvas, okno);
    new OknaImportu(*okno, *m_wykazy, m_lista);  // the list window's import and exchange commands
    if (OknaDrobne* d = okno->drobne(); d && d->edit()) {
        Tf_edit* edycja = d->edit();
        // Cancelling gives no value, which differs from an emptied text. A positive limit cuts the
        // result, so limit 5 turns "abcdefg" into "abcde"; 0 or less means no limit.
        m_popupy->edytujDlugiTekst = [edycja](int limit, const QString& podpis,
                                              const QString& tekst) -> std::optional<QString> {
            QString t = tekst;
            if (!edycja->edytuj(podpis, t)) return std::nullopt;
            return limit > 0 ? t.left(limit) : t;
        };
    }
    // `Panels` of the detail window: applied once the settings are read, taken back at exit.
    // A detail window not opened in this session has only its unlaid-out heights, so the
    // stored value is then kept as read.
    m_popupy->installEventFilter(this);
    // The handler already set is moved into the capture before the assignment replaces it and is
    // called first, so hooks installed earlier keep working. Saving below is chained in the same
    // way.
    okno->przeczytanoUstawienia = [this, poprzedni = std::move(okno->przeczytanoUstawienia)] {
        if (poprzedni) poprzedni();
        const QString& panele = m_okno->kontekst().panele;
        if (!panele.isEmpty()) ZastosujPanele(m_popupy, panele);
    };
    okno->zapisywanieUstawien = [this, poprzedni = std::move(okno->zapisywanieUstawien)] {
        if (poprzedni) poprzedni();
        if (m_popupyPokazane) m_okno->kontekst().panele = ZapiszPanele(m_popupy);
    };
    if (StronySekcji* s = okno->stronySekcji()) {
        s->otworzWykaz = [this](int rodzaj) { return otworz(rodzaj); };
        s->liczbaWykazu = [this](int rodzaj) { return liczba(rodzaj); };
    }
}

bool OknaWykazow::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_popupy && e->type() == QEvent::Show) m_popupyPokazane = true;
    return QObject::eventFilter(o, e);
}

void OknaWykazow::zapewnijListe()
{
    // Does nothing once the list is loaded. After a failed read, or while the list database is
    // closed, the next opening of a list window tries again.
    if (!m_lista.wczytana() && m_okno->baza().listaOtwarta()) m_lista.wczytaj(m_okno->baza().lista());
}

int OknaWykazow::liczba(int rodzaj)
{
    // Only the count: the list button does not need the items.
    const std::optional<int> n = LiczbaPozycjiWykazu(m_okno->baza(), rodzaj);
    // A count that cannot be read shows as 0 and leaves the limits of the detail window as they
    // were.
    if (!n) return 0;
    m_popupy->ustawLimity(limityRodzaju(m_okno->baza(), rodzaj));
    return *n;
}

std::optional<int> OknaWykazow::otworz(int rodzaj)
{
    const OpisRodzajuWykazu* r = rodzajWykazu(rodzaj);
    if (!r) return std::nullopt;
    zapewnijListe();
    m_popupy->rok_sprawozdania = m_okno->kontekst().rok_sprawozdania;
    m_popupy->ustawLimity(limityRodzaju(m_okno->baza(), rodzaj));
    StronySekcji* strony = m_okno->stronySekcji();
    if (r->wSekcji()) {
        StronySekcji::Strona* s = strony ? strony->strona(r->identyfikatorZapisu) : nullptr;
        // A kind kept in a section is edited from the rows of the page's grid, so it cannot open
        // without that page and grid.
        if (!s || !s->siatka) return std::nullopt;
        const QString podpis = m_okno->comboSekcji() ? m_okno->comboSekcji()->currentText() : QString();
        if (!m_wykazy->otworz(rodzaj, s->siatka->wiersze(), podpis)) return std::nullopt;
        // On saving, the edited rows go back into the page's grid first, with the column count of
        // the first row, because `zapiszZmiany` is given only the section identifier.
        m_wykazy->zapiszSekcje = [strony, s](int identyfikator, const Wykaz& w) {
            s->siatka->setColCount(int(w.value(0).size()));
            s->siatka->ustawWiersze(w);
            return strony->zapiszZmiany(identyfikator);
        };
    } else {
        // Removes the callback a section kind may have left from an earlier opening; this list
        // must not be written into that section's grid.
        m_wykazy->zapiszSekcje = nullptr;
        if (!m_wykazy->otworz(rodzaj)) return std::nullopt;
    }
    if (m_wykazy->exec() != QDialog::Accepted) {
        // A discarded section grid shows its stored rows again.
        if (r->wSekcji() && strony) strony->wczytaj(r->identyfikatorZapisu);
        return std::nullopt;
    }
    return m_wykazy->liczba_pozycji;
}

}  // namespace velmira
