#include "rozmiar_okna.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLayout>
#include <QListView>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QTextDocument>
#include <QTreeView>
#include <algorithm>

#include "lists/tstringgridpr2.h"

namespace velmira {

namespace {

// Above this many rows a list is not measured item by item (the journal list has tens of thousands).
constexpr int NAJWIECEJ_MIERZONYCH = 2000;

int ramkaIPasek(const QAbstractScrollArea* v)
{
    int w = 2 * v->frameWidth();
    if (v->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        w += v->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, v);
    return w;
}

int dlugoscNaglowka(const QHeaderView* h)
{
    int w = 0;
    for (int i = 0; i < h->count(); ++i)
        if (!h->isSectionHidden(i)) w += std::max(h->sectionSize(i), h->sectionSizeHint(i));
    return w;
}

// Height the whole text of a read-only text control takes at its current width.
int wysokoscTekstu(const QPlainTextEdit* p)
{
    const qreal margines = p->document()->documentMargin();
    const int szer = std::max(p->viewport()->width() - int(2 * margines) - 4, 10);
    const QRect r = p->fontMetrics().boundingRect(QRect(0, 0, szer, 1 << 20), Qt::TextWordWrap, p->toPlainText());
    return r.height() + int(2 * margines) + 2 * p->frameWidth() + 4;
}

// Height a view or text area needs to show the number of rows or lines its property
// WIDOCZNE_WIERSZE asks for (0 when it asks for none): rows of a list at their own heights,
// rows of a grid at its default row height, lines of a text at its font.
int wysokoscWierszy(const QAbstractScrollArea* w)
{
    const int n = w->property(WIDOCZNE_WIERSZE).toInt();
    if (n <= 0) return 0;
    // Frame, and room for a horizontal scroll bar that long lines or wide columns may bring.
    int h = 2 * w->frameWidth();
    if (w->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        h += w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w);
    if (auto* t = qobject_cast<const QTableView*>(w)) {
        if (!t->horizontalHeader()->isHidden()) h += t->horizontalHeader()->sizeHint().height();
        return h + n * t->verticalHeader()->defaultSectionSize();
    }
    if (auto* l = qobject_cast<const QListView*>(w)) {
        const QAbstractItemModel* m = l->model();
        const int wierszy = m ? std::min(n, m->rowCount()) : 0;
        for (int i = 0; i < wierszy; ++i)
            h += std::max(l->sizeHintForRow(i), 1) + 2 * l->spacing();
        return h;
    }
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return h + n * p->fontMetrics().lineSpacing() + int(2 * p->document()->documentMargin()) + 4;
    return 0;
}

class StrazTekstu : public QObject {
public:
    StrazTekstu(QPlainTextEdit* p, double czesc) : QObject(p), m_p(p), m_czesc(czesc) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_p && (e->type() == QEvent::Resize || e->type() == QEvent::FontChange || e->type() == QEvent::Show))
            dopasuj();
        return false;
    }
    void dopasuj()
    {
        const QWidget* okno = m_p->window();
        const int granica = std::max(int(okno->height() * m_czesc), m_p->fontMetrics().height() * 3);
        const int h = m_p->toPlainText().isEmpty() ? 0 : std::min(wysokoscTekstu(m_p), granica);
        if (h != m_p->minimumHeight()) m_p->setMinimumHeight(h);
    }

private:
    QPlainTextEdit* m_p;
    double m_czesc;
};

}  // namespace

QRect dostepnyEkran(const QWidget* okno)
{
    const QWidget* wzgledem = okno->parentWidget() ? okno->parentWidget()->window() : okno;
    QScreen* ekran = wzgledem->screen();
    if (!ekran) ekran = QGuiApplication::primaryScreen();
    return ekran ? ekran->availableGeometry() : QRect(0, 0, 1024, 768);
}

int potrzebnaSzerokoscWidoku(const QAbstractItemView* widok)
{
    if (auto* g = qobject_cast<const TStringGridPR2*>(widok)) {
        const int naglowek = g->verticalHeader()->isHidden() ? 0 : g->verticalHeader()->width();
        return szerokoscNaturalnaSiatki(g) + naglowek + ramkaIPasek(g);
    }
    if (auto* t = qobject_cast<const QTableView*>(widok)) {
        const int naglowek = t->verticalHeader()->isHidden() ? 0 : t->verticalHeader()->sizeHint().width();
        return dlugoscNaglowka(t->horizontalHeader()) + naglowek + ramkaIPasek(t);
    }
    if (auto* d = qobject_cast<const QTreeView*>(widok)) {
        int w = d->isHeaderHidden() ? 0 : dlugoscNaglowka(d->header());
        if (d->model() && d->model()->rowCount() <= NAJWIECEJ_MIERZONYCH)
            w = std::max(w, static_cast<const QAbstractItemView*>(d)->sizeHintForColumn(0) + d->indentation());
        return w + ramkaIPasek(d);
    }
    if (auto* l = qobject_cast<const QListView*>(widok)) {
        if (!l->model() || l->model()->rowCount() > NAJWIECEJ_MIERZONYCH) return 0;
        return l->sizeHintForColumn(0) + 2 * l->spacing() + ramkaIPasek(l) + 4;
    }
    return 0;
}

QSize rozmiarPierwszegoUzycia(QWidget* okno)
{
    if (QLayout* l = okno->layout()) l->activate();
    QSize s = okno->sizeHint().expandedTo(okno->minimumSizeHint()).expandedTo(okno->minimumSize());
    // Lay the window out at that size and see what its views and texts still miss.
    const QSize poprzedni = okno->size();
    okno->resize(s);
    if (QLayout* l = okno->layout()) l->activate();
    int brakSzer = 0, brakWys = 0;
    auto zmierz = [&](bool strony) {
        for (QAbstractItemView* v : okno->findChildren<QAbstractItemView*>()) {
            if (!v->isVisibleTo(okno) || v->window() != okno) continue;
            brakSzer = std::max(brakSzer, potrzebnaSzerokoscWidoku(v) - v->width());
        }
        for (QPlainTextEdit* p : okno->findChildren<QPlainTextEdit*>()) {
            if (!p->isVisibleTo(okno) || p->window() != okno) continue;
            if (p->isReadOnly()) brakWys = std::max(brakWys, wysokoscTekstu(p) - p->height());
            brakWys = std::max(brakWys, wysokoscWierszy(p) - p->height());
        }
        for (QAbstractItemView* v : okno->findChildren<QAbstractItemView*>()) {
            if (!v->isVisibleTo(okno) || v->window() != okno) continue;
            brakWys = std::max(brakWys, wysokoscWierszy(v) - v->height());
        }
        // A scrolled page (the detail window's fields) shows whole when the screen has room; only
        // the page shown counts (the detail window's pages differ widely in length).
        for (QScrollArea* a : strony ? okno->findChildren<QScrollArea*>() : QList<QScrollArea*>()) {
            if (!a->isVisibleTo(okno) || a->window() != okno || !a->widget() || !a->widgetResizable()) continue;
            const int potrzeba = a->widget()->sizeHint().height() + 2 * a->frameWidth();
            brakWys = std::max(brakWys, potrzeba - a->height());
        }
    };
    zmierz(true);
    // The other pages of a stacked window (the import window's steps) count as well: the size is
    // kept once the user closes the window, whichever page it first opened on.
    for (QStackedWidget* stos : okno->findChildren<QStackedWidget*>()) {
        if (stos->window() != okno || !stos->isVisibleTo(okno) || stos->count() < 2) continue;
        const QSignalBlocker cisza(stos);
        const int biezaca = stos->currentIndex();
        for (int i = 0; i < stos->count(); ++i) {
            if (i == biezaca) continue;
            stos->setCurrentIndex(i);
            if (QLayout* l = okno->layout()) l->activate();
            zmierz(false);
        }
        stos->setCurrentIndex(biezaca);
        if (QLayout* l = okno->layout()) l->activate();
    }
    okno->resize(poprzedni);
    s += QSize(std::max(brakSzer, 0), std::max(brakWys, 0));
    const QRect ekran = dostepnyEkran(okno);
    // Room for the window frame the window system adds around it.
    return s.boundedTo(ekran.size() - QSize(16, 40)).expandedTo(QSize(1, 1));
}

void UstawRozmiarPierwszegoUzycia(QWidget* okno, bool tylkoPowieksz, QSize najmniej)
{
    QSize s = rozmiarPierwszegoUzycia(okno);
    if (tylkoPowieksz) s = s.expandedTo(okno->size());
    const QRect ekran = dostepnyEkran(okno);
    if (najmniej.isValid()) s = s.expandedTo(najmniej.boundedTo(ekran.size() - QSize(16, 40)));
    if (QLayout* l = okno->layout()) l->activate();
    okno->resize(s);
    s = okno->size();  // never below the minimum its layout gives it
    const QRect wzgledem = okno->parentWidget() ? okno->parentWidget()->window()->frameGeometry() : ekran;
    QRect r(QPoint(0, 0), s);
    r.moveCenter(wzgledem.center());
    // Within the screen with room for the frame (not known before the first show), the title
    // bar never above it.
    const int lewa = ekran.left() + 8, gorna = ekran.top() + 30;
    r.moveLeft(std::clamp(r.left(), lewa, std::max(lewa, ekran.right() + 1 - s.width() - 8)));
    r.moveTop(std::clamp(r.top(), gorna, std::max(gorna, ekran.bottom() + 1 - s.height() - 10)));
    okno->move(r.topLeft());
}

void PelnyTekst(QPlainTextEdit* tekst, double najwyzejCzescOkna)
{
    auto* straz = new StrazTekstu(tekst, najwyzejCzescOkna);
    tekst->installEventFilter(straz);
    QObject::connect(tekst, &QPlainTextEdit::textChanged, straz, [straz] { straz->dopasuj(); });
}

}  // namespace velmira
