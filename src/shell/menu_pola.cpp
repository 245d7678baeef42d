/*
 * Gives text fields a context menu with cut, copy, paste and delete. Installing it on a window
 * finds its text fields and connects each one once; every request then builds a fresh menu whose
 * enabled commands match the field at that moment. The commands work through helpers that try the
 * three supported field classes in turn, as these share no common editing interface.
 */
#include "menu_pola.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace velmira {

namespace {

struct StanPola {
    bool tylkoOdczyt = false;
    bool zaznaczenie = false;
};

StanPola stanPola(QWidget* pole) {
    if (auto* e = qobject_cast<QLineEdit*>(pole)) return {e->isReadOnly(), e->hasSelectedText()};
    if (auto* m = qobject_cast<QPlainTextEdit*>(pole)) return {m->isReadOnly(), m->textCursor().hasSelection()};
    if (auto* t = qobject_cast<QTextEdit*>(pole)) return {t->isReadOnly(), t->textCursor().hasSelection()};
    // Any other widget counts as read-only with no selection, which disables all four commands.
    return {true, false};
}

void kopiuj(QWidget* pole) {
    if (auto* e = qobject_cast<QLineEdit*>(pole))
        e->copy();
    else if (auto* m = qobject_cast<QPlainTextEdit*>(pole))
        m->copy();
    else if (auto* t = qobject_cast<QTextEdit*>(pole))
        t->copy();
}

// QLineEdit::del without a selection would remove the character after the cursor, hence the test.
// For the other two classes textCursor returns a copy, so the changed cursor is set back. Edits
// through a cursor ignore the read-only flag; the disabled menu entries are what protects such a
// field.
void usun(QWidget* pole) {
    if (auto* e = qobject_cast<QLineEdit*>(pole)) {
        if (e->hasSelectedText()) e->del();
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(pole)) {
        QTextCursor c = m->textCursor();
        c.removeSelectedText();
        m->setTextCursor(c);
    } else if (auto* t = qobject_cast<QTextEdit*>(pole)) {
        QTextCursor c = t->textCursor();
        c.removeSelectedText();
        t->setTextCursor(c);
    }
}

// A QTextEdit gets the clipboard as plain text, so no foreign formatting enters the field.
void wklej(QWidget* pole) {
    if (auto* e = qobject_cast<QLineEdit*>(pole))
        e->paste();
    else if (auto* m = qobject_cast<QPlainTextEdit*>(pole))
        m->paste();
    else if (auto* t = qobject_cast<QTextEdit*>(pole))
        t->insertPlainText(QApplication::clipboard()->text());
}

bool jestPolemTekstowym(QWidget* w) {
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
}

}  // namespace

QMenu* utworzMenuPola(QWidget* pole, QWidget* rodzic) {
    auto* menu = new QMenu(rodzic);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    // The state is read once, here, so a menu kept for later would show outdated commands.
    const StanPola s = stanPola(pole);
    QAction* wytnij = menu->addAction(QStringLiteral("Wytnij"));
    QAction* kopiujA = menu->addAction(QStringLiteral("Kopiuj"));
    QAction* wklejA = menu->addAction(QStringLiteral("Wklej"));
    QAction* usunA = menu->addAction(QStringLiteral("Usuń"));
    wytnij->setEnabled(!s.tylkoOdczyt && s.zaznaczenie);
    kopiujA->setEnabled(s.zaznaczenie);
    wklejA->setEnabled(!s.tylkoOdczyt);
    usunA->setEnabled(!s.tylkoOdczyt && s.zaznaczenie);
    // Copying comes first because deleting removes the selection. The field is the context object
    // of these connections, so they end with it and the captured pointer is not used afterwards.
    QObject::connect(wytnij, &QAction::triggered, pole, [pole] {
        kopiuj(pole);
        usun(pole);
    });
    QObject::connect(kopiujA, &QAction::triggered, pole, [pole] { kopiuj(pole); });
    QObject::connect(wklejA, &QAction::triggered, pole, [pole] { wklej(pole); });
    QObject::connect(usunA, &QAction::triggered, pole, [pole] { usun(pole); });
    return menu;
}

void zainstalujMenuPola(QWidget* pole) {
    // The property marks a field already served; a second connection would open two menus for one
    // click.
    if (!pole || !jestPolemTekstowym(pole) || pole->property("menuPola").toBool()) return;
    pole->setProperty("menuPola", true);
    pole->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(pole, &QWidget::customContextMenuRequested, pole, [pole](const QPoint& p) {
        QMenu* menu = utworzMenuPola(pole, pole);
        // Each request creates a new menu, which would otherwise pile up as children of the field.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QPoint gdzie = p;
        // Scroll areas report the point in viewport coordinates. With a frame of 1 pixel, (10, 10)
        // becomes (11, 11) in the field.
        if (auto* sa = qobject_cast<QAbstractScrollArea*>(pole)) gdzie = sa->viewport()->mapTo(pole, p);
        menu->popup(pole->mapToGlobal(gdzie));
    });
}

void zainstalujMenuPolWszedzie(QWidget* okno) {
    if (!okno) return;
    for (QWidget* w : okno->findChildren<QWidget*>()) {
        if (!jestPolemTekstowym(w)) continue;
        QWidget* r = w->parentWidget();
        // The inner editors of combos and spin boxes keep their own menus.
        if (r && (qobject_cast<QComboBox*>(r) || qobject_cast<QAbstractSpinBox*>(r))) continue;
        zainstalujMenuPola(w);
    }
}

}  // namespace velmira
