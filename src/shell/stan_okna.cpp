/*
 * Restores a window's size, position and maximized flag when it is shown and stores them when it
 * is hidden, in the context entry picked by the window's index. An event filter drives both steps,
 * so PilnujStanuOkna has to be called before the first show. Panel heights travel separately, as
 * text, and are matched to widgets by object name.
 */
#include "stan_okna.h"

#include <QEvent>
#include <QSplitter>
#include <QWidget>

#include "shell/czcionka_okna.h"
#include "shell/kontekst.h"
#include "shell/panele.h"
#include "shell/rozmiar_okna.h"

namespace velmira {

namespace {

// A child of the window, so Qt deletes it with the window; the context is only pointed to and must
// outlive the window's last show or hide.
class StrazStanuOkna : public QObject {
public:
    StrazStanuOkna(QWidget* okno, KontekstAplikacji* k, int indeks, bool domyslnie)
        : QObject(okno), m_k(k), m_indeks(indeks), m_domyslnie(domyslnie) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != parent() || !m_k) return false;
        auto* okno = static_cast<QWidget*>(o);
        // Spontaneous events come from the window system and are ignored. The flag is set before
        // the restore, so a Show raised meanwhile does not restore again.
        if (e->type() == QEvent::Show && !e->spontaneous() && !m_pokazane) {
            m_pokazane = true;
            przywrocStanOkna(okno, *m_k, m_indeks, m_pierwszy && m_domyslnie);
            m_pierwszy = false;
        } else if (e->type() == QEvent::Hide && !e->spontaneous() && m_pokazane) {
            m_pokazane = false;
            zapamietajStanOkna(okno, *m_k, m_indeks);
        }
        return false;
    }

private:
    KontekstAplikacji* m_k;
    int m_indeks;
    bool m_domyslnie;
    // Limits maximizing by default to the first show; later shows follow the flag stored at the
    // last hide.
    bool m_pierwszy = true;
    bool m_pokazane = false;
};

bool jestPanelem(const QWidget* w) { return w->objectName().startsWith(QLatin1String("Panel")); }

// Reads the same splitter entry that ZastosujPanele writes.
int wysokoscPanelu(const QWidget* p) {
    if (auto* s = qobject_cast<const QSplitter*>(p->parentWidget())) {
        const int i = s->indexOf(const_cast<QWidget*>(p));
        if (i >= 0 && s->orientation() == Qt::Vertical) return s->sizes().value(i, p->height());
    }
    return p->height();
}

// Does not descend into a panel, so a panel nested in another is not recorded.
void zbierz(const QWidget* w, QVector<WysokoscPanelu>& wynik) {
    for (const QWidget* d : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (d->isWindow()) continue;
        if (jestPanelem(d))
            wynik.append({d->objectName(), wysokoscPanelu(d)});
        else
            zbierz(d, wynik);
    }
}

}  // namespace

// A window left exactly at the default values counts as never stored too.
bool stanNiezapamietany(const StanOkna& s) {
    const StanOkna domyslny;
    return s.width == domyslny.width && s.height == domyslny.height && s.left == domyslny.left &&
           s.top == domyslny.top;
}

void przywrocStanOkna(QWidget* okno, const KontekstAplikacji& k, int indeks, bool maksymalizuj) {
    if (indeks < 0 || indeks >= LICZBA_OKIEN) return;
    const StanOkna& s = k.okna[indeks];
    // Cleared first and set again last, so that the size and position applied in between become
    // the normal geometry.
    okno->setWindowState(okno->windowState() & ~Qt::WindowMaximized);
    if (stanNiezapamietany(s)) {
        // Never sized by the user: fit the content at the user's font, never below the
        // default size of the settings.
        PrzygotujOkno(okno, k);
        UstawRozmiarPierwszegoUzycia(okno, false, QSize(s.width, s.height));
    } else {
        okno->resize(s.width, s.height);
        okno->move(s.left, s.top);
    }
    if (k.okno_zmaksymalizowane[indeks] || maksymalizuj)
        okno->setWindowState(okno->windowState() | Qt::WindowMaximized);
}

void zapamietajStanOkna(QWidget* okno, KontekstAplikacji& k, int indeks) {
    if (indeks < 0 || indeks >= LICZBA_OKIEN) return;
    const bool maks = okno->windowState() & Qt::WindowMaximized;
    k.okno_zmaksymalizowane[indeks] = maks;
    // Size is the client area, position the outer corner (what move() takes). A maximized
    // window reports its normal client rectangle; its frame offset is taken before it returns
    // to the normal state, so the stored position does not creep by the title bar.
    const QPoint ramka = okno->geometry().topLeft() - okno->frameGeometry().topLeft();
    const QRect r = maks ? okno->normalGeometry() : okno->geometry();
    if (maks) okno->setWindowState(okno->windowState() & ~Qt::WindowMaximized);
    // With the client area at (108, 131) and the frame at (100, 100), the offset is (8, 31) and
    // 100, 100 is stored. An invalid rectangle keeps the previous values.
    if (r.isValid()) {
        StanOkna& s = k.okna[indeks];
        s.width = r.width();
        s.height = r.height();
        s.left = r.x() - ramka.x();
        s.top = r.y() - ramka.y();
    }
}

void PilnujStanuOkna(QWidget* okno, KontekstAplikacji* k, int indeks, bool domyslnieZmaksymalizowane) {
    okno->installEventFilter(new StrazStanuOkna(okno, k, indeks, domyslnieZmaksymalizowane));
}

QString ZapiszPanele(const QWidget* okno) {
    QVector<WysokoscPanelu> panele;
    if (okno) zbierz(okno, panele);
    return paneleDoTekstu(panele);
}

void ZastosujPanele(QWidget* okno, const QString& tekst) {
    if (!okno) return;
    for (const WysokoscPanelu& p : paneleZTekstu(tekst)) {
        auto* w = okno->findChild<QWidget*>(p.nazwa);
        if (!w || p.wysokosc < 0) continue;
        // Only this panel's entry is replaced; the splitter fits the list to its own total height.
        // Panels elsewhere get a fixed height.
        if (auto* s = qobject_cast<QSplitter*>(w->parentWidget()); s && s->orientation() == Qt::Vertical) {
            QList<int> rozmiary = s->sizes();
            const int i = s->indexOf(w);
            if (i >= 0 && i < rozmiary.size()) {
                rozmiary[i] = p.wysokosc;
                s->setSizes(rozmiary);
                continue;
            }
        }
        w->setFixedHeight(p.wysokosc);
    }
}

}  // namespace velmira
