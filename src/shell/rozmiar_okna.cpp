#include "rozmiar_okna.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLayout>
#include <QListView>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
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
    for (QAbstractItemView* v : okno->findChildren<QAbstractItemView*>()) {
        if (!v->isVisibleTo(okno) || v->window() != okno) continue;
        brakSzer = std::max(brakSzer, potrzebnaSzerokoscWidoku(v) - v->width());
    }
    for (QPlainTextEdit* p : okno->findChildren<QPlainTextEdit*>()) {
        if (!p->isVisibleTo(okno) || !p->isReadOnly() || p->window() != okno) continue;
        brakWys = std::max(brakWys, wysokoscTekstu(p) - p->height());
    }
    okno->resize(poprzedni);
    s += QSize(std::max(brakSzer, 0), std::max(brakWys, 0));
    const QRect ekran = dostepnyEkran(okno);
    // Room for the window frame the window system adds around it.
    return s.boundedTo(ekran.size() - QSize(16, 40)).expandedTo(QSize(1, 1));
}

void UstawRozmiarPierwszegoUzycia(QWidget* okno, bool tylkoPowieksz)
{
    QSize s = rozmiarPierwszegoUzycia(okno);
    if (tylkoPowieksz) s = s.expandedTo(okno->size());
    const QRect ekran = dostepnyEkran(okno);
    okno->resize(s);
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
