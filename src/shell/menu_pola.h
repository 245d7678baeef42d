#pragma once
// `PopupMenu1`, the context menu of the text fields: "Wytnij", "Kopiuj", "Wklej", "Usuń".

class QMenu;
class QWidget;

namespace velmira {

// The menu for one field (QLineEdit, QPlainTextEdit or QTextEdit), its commands acting on it;
// commands that would change a read-only field are disabled, as are those without a selection.
QMenu* utworzMenuPola(QWidget* pole, QWidget* rodzic);
// Gives the field this menu instead of the built-in one. Other widgets are left as they are.
void zainstalujMenuPola(QWidget* pole);
// Installs the menu on every text field inside `okno` (fields inside combos and spin boxes excepted).
void zainstalujMenuPolWszedzie(QWidget* okno);

}  // namespace velmira
