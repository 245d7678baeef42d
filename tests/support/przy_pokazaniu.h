#pragma once
// For window tests: runs a step inside a modal dialog's own event loop the next time the
// dialog is shown (queued after the show, so exec() is already waiting for it).

#include <QDialog>
#include <QEvent>
#include <QMetaObject>
#include <functional>

namespace velmira::test {

class PrzyPokazaniu : public QObject {
public:
    PrzyPokazaniu(QDialog* okno, std::function<void()> krok) : m_krok(std::move(krok)) { okno->installEventFilter(this); }
    bool wykonano = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && !m_zaplanowano) {
            m_zaplanowano = true;
            o->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    wykonano = true;
                    m_krok();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> m_krok;
    bool m_zaplanowano = false;
};

}  // namespace velmira::test
