#include "shell/klawisze.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace velmira {

namespace {

class EnterPrzycisku : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
        // Only a plain Enter or the keypad's; Ctrl+Enter and the like stay with the window.
        if (k->modifiers() & ~Qt::KeypadModifier) return false;
        auto* b = qobject_cast<QAbstractButton*>(o);
        if (!b || (!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b))) return false;
        if (!b->isEnabled() || !b->isVisible()) return false;  // key events come to the focused widget
        if (!k->isAutoRepeat()) b->click();
        return true;
    }
};

QPointer<EnterPrzycisku> g_filtr;

}  // namespace

void EnterNaPrzyciskach() {
    if (g_filtr || !qApp) return;
    g_filtr = new EnterPrzycisku(qApp);
    qApp->installEventFilter(g_filtr);
}

}  // namespace velmira
