#pragma once
// For window tests: the underlined letters (Alt+letter) of a menu bar and its menus.

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

namespace velmira::test {

// The letter after a single '&' of a menu text, lower case; empty when the text has none.
inline QString akcelerator(const QString& tekst) {
    for (qsizetype i = 0; i + 1 < tekst.size(); ++i) {
        if (tekst[i] != QLatin1Char('&')) continue;
        if (tekst[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return tekst[i + 1].toLower();
    }
    return {};
}

// Faults of one level of items (the bar, or one menu) and of every submenu below it: an item
// without an underlined letter, a letter two items share, a shortcut with Ctrl and Alt.
inline QStringList bledyAkceleratorow(const QList<QAction*>& pozycje, const QString& gdzie) {
    QStringList bledy;
    QHash<QString, QString> litery;
    for (QAction* a : pozycje) {
        if (a->isSeparator() || !a->isVisible()) continue;
        const QString l = akcelerator(a->text());
        if (l.isEmpty())
            bledy << gdzie + QStringLiteral(": bez litery: ") + a->text();
        else if (litery.contains(l))
            bledy << gdzie + QStringLiteral(": litera ") + l + QStringLiteral(" w ") + litery[l] +
                         QStringLiteral(" i ") + a->text();
        else
            litery.insert(l, a->text());
        for (const QKeySequence& s : a->shortcuts())
            for (int i = 0; i < s.count(); ++i)
                if ((s[i].keyboardModifiers() & Qt::ControlModifier) && (s[i].keyboardModifiers() & Qt::AltModifier))
                    bledy << gdzie + QStringLiteral(": Ctrl+Alt w ") + a->text();
        if (a->menu()) bledy << bledyAkceleratorow(a->menu()->actions(), gdzie + QStringLiteral(" > ") + a->text());
    }
    return bledy;
}

inline QStringList bledyAkceleratorow(QMenuBar* pasek) {
    return bledyAkceleratorow(pasek->actions(), QStringLiteral("pasek"));
}

// The texts of a bar's items, or of a menu's items ("-" for a separator).
inline QStringList teksty(const QList<QAction*>& pozycje) {
    QStringList t;
    for (QAction* a : pozycje) t << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return t;
}

}  // namespace velmira::test
