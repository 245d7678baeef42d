/*
 * Gives the controls of a window the user's font and works out the sizes that depend on it.
 * UstawCzcionke walks from a container down to its children, setting each font before measuring
 * with it; UlozKontrolki then walks again from the deepest children up, repeats the size rules and
 * lets the layouts run. PrzygotujOkno joins the two in that order, and an event filter can run it
 * whenever a window is shown. Both passes share zastosujRozmiary, which picks the rule by control
 * type and may run many times on the same control.
 */
#include "czcionka_okna.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include "lists/tstringgridpr2.h"
#include "shell/kontekst.h"
#include "shell/klawisze.h"

namespace velmira {

namespace {

constexpr const char* WYSOKOSC_POZYCJI = "wysokoscPozycji";

// Item height of plain list views and combo pop-ups, taken from the view's property.
class DelegatWysokosci : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The height is read from the view at each call, so changing the property is enough to change
    // the rows. Without a view, or with a property that is missing or not above 0, the stock
    // height stays.
    QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& idx) const override {
        QSize s = QStyledItemDelegate::sizeHint(opt, idx);
        const QWidget* w = opt.widget;
        const int h = w ? w->property(WYSOKOSC_POZYCJI).toInt() : 0;
        if (h > 0) s.setHeight(h);
        return s;
    }
};

// A missing property, or one that does not convert to a number, does not count as -1, so such a
// control is treated normally.
bool pominiety(const QWidget* w) {
    const QVariant t = w->property("tag");
    return t.isValid() && t.toInt() == -1;
}

// The name test needs a digit in the third place: "me1" passes, "memo" and plain "me" do not.
bool jestPolemMaski(const QLineEdit* e) {
    if (!e->inputMask().isEmpty()) return true;
    const QString n = e->objectName();
    return n.size() > 2 && n.startsWith(QLatin1String("me")) && n.at(2).isDigit();
}

QString bezAkceleratora(QString t) {
    // A doubled ampersand stands for a visible one, so it is parked as \x01 while the single marks
    // are removed: "A && &B" becomes "A & B". Measuring the raw text would count marks that are
    // not drawn.
    t.replace(QLatin1String("&&"), QLatin1String("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

void ustawWysokoscPozycji(QAbstractItemView* v, int h) {
    v->setProperty(WYSOKOSC_POZYCJI, h);
    // Only a view with the stock delegate gets ours; owner-drawn lists keep their own.
    QAbstractItemDelegate* d = v->itemDelegate();
    // setItemDelegate does not take ownership, so the new delegate is made a child of the view and
    // goes with it.
    if (!d || qstrcmp(d->metaObject()->className(), "QStyledItemDelegate") == 0 ||
        qstrcmp(d->metaObject()->className(), "QItemDelegate") == 0)
        v->setItemDelegate(new DelegatWysokosci(v));
    if (auto* lv = qobject_cast<QListView*>(v)) lv->setUniformItemSizes(true);
    // Changing a dynamic property does not make the view measure its items again, so the layout is
    // asked for here.
    v->doItemsLayout();
}

// Size rules of one control, measured with its own font.
void zastosujRozmiary(QWidget* w) {
    // The branches below go by type and each one returns, so at most one rule applies. Every
    // measure uses the control's own font, which must therefore be set before this runs.
    if (pominiety(w)) return;
    const QFontMetrics fm(w->font());
    const int th = wysokoscTekstu(w->font());

    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (jestPolemMaski(e)) {
            e->setFixedWidth(szerokoscPolaMaski(e));
            // An amount longer than the widest one the rule counts on widens its edit, so
            // that it shows whole rather than only its tail.
            if (!e->property("szerokoscWgTekstu").toBool()) {
                // The rules run again at each showing; this flag keeps the signal connected just
                // once per edit. The tag is tested again inside the handler because it may have
                // been set to -1 since.
                e->setProperty("szerokoscWgTekstu", true);
                QObject::connect(e, &QLineEdit::textChanged, e, [e] {
                    if (!pominiety(e)) e->setFixedWidth(szerokoscPolaMaski(e));
                });
            }
        }
        return;
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        // With a text height of 20 the pop-up rows are 23 high and the combo box at least 29.
        const int wys = th + 3;
        c->view()->setFont(c->font());
        if (c->objectName() != QLatin1String("ComboBox1")) ustawWysokoscPozycji(c->view(), wys);
        c->setMinimumHeight(wys + 6);
        return;
    }
    if (auto* r = qobject_cast<QRadioButton*>(w)) {
        // A caption 80 wide with a text height of 20 gives a minimum of 112 by 30. It is only a
        // minimum, so a layout may still stretch the button.
        r->setMinimumSize(fm.horizontalAdvance(bezAkceleratora(r->text())) + 32, th + 10);
        return;
    }
    if (qobject_cast<QCheckBox*>(w)) return;
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        DopasujDoNapisu(b);
        return;
    }
    if (auto* t = qobject_cast<QTableView*>(w)) {
        t->verticalHeader()->setDefaultSectionSize(th + 10);
        if (auto* g = qobject_cast<TStringGridPR2*>(t)) {
            DopasujSiatkeGdyWidoczna(g);
        } else {
            // The method is looked up by its signature at run time, so this code needs no
            // knowledge of the grid's class. A grid that does not offer it gets only the row
            // height.
            const int i = t->metaObject()->indexOfMethod("DopasujSiatke()");
            if (i >= 0) t->metaObject()->method(i).invoke(t);
        }
        return;
    }
    if (auto* lv = qobject_cast<QListView*>(w)) {
        // A list whose grandparent is a combo box is that combo's pop-up. Its row height belongs
        // to the combo branch above, and setting it here would undo the exception made for
        // ComboBox1.
        if (lv->parentWidget() && qobject_cast<QComboBox*>(lv->parentWidget()->parentWidget())) return;
        ustawWysokoscPozycji(lv, th + 3);
        return;
    }
    if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) {
        w->setMinimumHeight(th + 6);
        return;
    }
}

// Starts from the control's own font and replaces only family and point size, so a bold or italic
// label keeps its style.
void ustawCzcionkeKontrolki(QWidget* w, const QFont& c) {
    QFont f = w->font();
    f.setFamily(c.family());
    f.setPointSize(c.pointSize());
    w->setFont(f);
}

void ustawRekurencyjnie(QWidget* kontener, const QFont& c) {
    const auto dzieci = kontener->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* w : dzieci) {
        // Skipping a control here skips everything inside it as well, since the recursion below is
        // not reached.
        if (w->isWindow() || pominiety(w)) continue;  // dialogs owned by a window take the font when shown
        ustawCzcionkeKontrolki(w, c);
        // Composite controls (combo pop-ups, scroll area viewports, tab bars) are walked too,
        // so that their parts take the font; the size rules pick what they apply to.
        ustawRekurencyjnie(w, c);
        // Runs after the control and its descendants have the new font, because the rules measure
        // with it.
        zastosujRozmiary(w);
    }
}

void ulozRekurencyjnie(QWidget* w) {
    const auto dzieci = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* d : dzieci)
        if (!d->isWindow()) ulozRekurencyjnie(d);
    // Deepest first: the children's sizes are settled before their container's rules run.
    if (w->metaObject()->indexOfMethod("przyZmianieRozmiaru()") >= 0)
        QMetaObject::invokeMethod(w, "przyZmianieRozmiaru");
    zastosujRozmiary(w);
    // Tells the parent's layout that the size hints may have changed, while the next line drops
    // the hints cached by the control's own layout.
    w->updateGeometry();
    if (QLayout* l = w->layout()) l->invalidate();
    w->update();
}

class PrzygotowaniePrzyPokazaniu : public QObject {
public:
    // The filter is a child of the window it watches and dies with it. It keeps only a pointer to
    // the context, which must outlive the window; the font is read from it at each showing, so a
    // later change is picked up.
    PrzygotowaniePrzyPokazaniu(QWidget* okno, const KontekstAplikacji* k) : QObject(okno), m_k(k) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o == parent() && m_k) PrzygotujOkno(static_cast<QWidget*>(o), *m_k);
        // The event is never consumed, so the window still handles its own showing, after the
        // fonts and sizes are set.
        return false;
    }

private:
    const KontekstAplikacji* m_k;
};

}  // namespace

QFont czcionkaUzytkownika(const KontekstAplikacji& k) {
    QFont f(k.czcionkaNazwa);
    // A size of 0 or less would be refused by setPointSize, so 12 points stand in for it.
    f.setPointSize(k.czcionkaRozmiar > 0 ? k.czcionkaRozmiar : 12);
    f.setBold(false);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    return f;
}

// This is ascent plus descent of the font, the same whatever the text is.
int wysokoscTekstu(const QFont& f) { return QFontMetrics(f).height(); }

int szerokoscPolaMaski(const QLineEdit* pole) {
    // The text width of the widest amount, turned into a widget width the way QLineEdit
    // sizes itself: its text margins, the 2-pixel inner margin on each side and the frame.
    const QFontMetrics fm(pole->font());
    // The sample amount sets the least width, so a short text never narrows the edit; a longer
    // text takes over.
    const int tekst = std::max(fm.horizontalAdvance(QStringLiteral("999999999,99")), fm.horizontalAdvance(pole->text()));
    const QMargins tm = pole->textMargins();
    const QMargins cm = pole->contentsMargins();
    const int w = tekst + 2 * 2 + tm.left() + tm.right() + cm.left() + cm.right();
    const int h = fm.height() + tm.top() + tm.bottom() + cm.top() + cm.bottom();
    QStyleOptionFrame opt;
    // The option is filled by hand because QLineEdit's own initStyleOption is protected. The style
    // adds the frame to the size passed in, and of the result only the width is used.
    opt.initFrom(pole);
    opt.rect = pole->rect();
    opt.lineWidth = pole->hasFrame() ? pole->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, pole) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    opt.features = QStyleOptionFrame::None;
    return pole->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(w, h), pole).width();
}

void DopasujDoNapisu(QPushButton* b) {
    if (b->text().isEmpty()) return;  // a glyph-only button only takes the font
    const QFontMetrics fm(b->font());
    // A caption 60 wide with a text height of 20 gives 76 by 28; a 16-pixel icon makes it 96 wide.
    // The size is fixed, so a changed caption needs another call.
    int szer = fm.horizontalAdvance(bezAkceleratora(b->text())) + 16;
    if (!b->icon().isNull()) szer += b->iconSize().width() + 4;
    b->setFixedSize(szer, wysokoscTekstu(b->font()) + 8);
}

void UstawCzcionke(QWidget* kontener, const QFont& czcionka) {
    if (!kontener) return;
    ustawCzcionkeKontrolki(kontener, czcionka);
    ustawRekurencyjnie(kontener, czcionka);
}

void UlozKontrolki(QWidget* kontener) {
    if (!kontener) return;
    ulozRekurencyjnie(kontener);
    // Lays the container out at once instead of waiting for the posted layout request, so the
    // geometry is settled on return.
    if (QLayout* l = kontener->layout()) l->activate();
}

void PrzygotujOkno(QWidget* okno, const KontekstAplikacji& k) {
    UstawCzcionke(okno, czcionkaUzytkownika(k));
    UlozKontrolki(okno);
}

void PrzygotowujPrzyPokazaniu(QWidget* okno, const KontekstAplikacji* k) {
    EnterNaPrzyciskach();
    okno->installEventFilter(new PrzygotowaniePrzyPokazaniu(okno, k));
}

void UstawPierwszeKolumny(QWidget* okno) {
    for (const char* nazwa : {"lv021", "lv031"}) {
        auto* lv = okno->findChild<QTreeWidget*>(QLatin1String(nazwa));
        if (!lv) continue;
        const QFontMetrics fm(lv->font());
        // With a heading 50 wide and a widest item of 70, the larger of 58 and 70 is 70 and the
        // column gets 78. Only top-level items are measured, in the list's current font, so the
        // font must be set first.
        int szer = fm.horizontalAdvance(lv->headerItem()->text(0)) + 8;
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            szer = qMax(szer, fm.horizontalAdvance(lv->topLevelItem(i)->text(0)));
        lv->setColumnWidth(0, szer + 8);
    }
}

}  // namespace velmira
