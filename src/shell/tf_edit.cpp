/*
 * A modal editor for one text, which can also show a text read-only. Both edytuj and
 * pokazDoOdczytu first set the form with ustawTylkoDoOdczytu, then load the title and text with
 * przygotuj and block in exec. Only edytuj hands text back, and only after the window was
 * accepted. The same window can be used again, so pokazDoOdczytu returns it to the editing form
 * when it closes.
 */
#include "tf_edit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/czcionka_okna.h"
#include "shell/kontekst.h"
#include "shell/menu_pola.h"
#include "shell/stan_okna.h"

namespace velmira {

Tf_edit::Tf_edit(KontekstAplikacji* k, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("f_edit"));
    setWindowTitle(QStringLiteral("Edycja"));
    setModal(true);

    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);

    m_panel185 = new QFrame(this);
    m_panel185->setObjectName(QStringLiteral("Panel185"));
    auto* u185 = new QVBoxLayout(m_panel185);
    u185->setContentsMargins(8, 6, 8, 6);
    m_label = new QLabel(m_panel185);
    m_label->setObjectName(QStringLiteral("Label145"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText);
    u185->addWidget(m_label);
    uklad->addWidget(m_panel185);

    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName(QStringLiteral("editor"));
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_editor->installEventFilter(this);
    zainstalujMenuPola(m_editor);
    uklad->addWidget(m_editor, 1);

    m_panel11 = new QFrame(this);
    m_panel11->setObjectName(QStringLiteral("Panel11"));
    auto* u11 = new QHBoxLayout(m_panel11);
    u11->setContentsMargins(4, 4, 4, 4);
    u11->setSpacing(8);  // the two buttons 4 pixels on each side of the middle
    m_ok = new QPushButton(QStringLiteral("zapamiętaj zmiany"), m_panel11);
    m_ok->setObjectName(QStringLiteral("Button1"));
    m_anuluj = new QPushButton(QStringLiteral("pomiń zmiany"), m_panel11);
    m_anuluj->setObjectName(QStringLiteral("Button2"));
    // Buttons in a dialog are auto-default unless told otherwise; switched off, Enter does not
    // press either of them.
    m_ok->setAutoDefault(false);
    m_anuluj->setAutoDefault(false);
    u11->addStretch(1);
    u11->addWidget(m_ok);
    u11->addWidget(m_anuluj);
    u11->addStretch(1);
    uklad->addWidget(m_panel11);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_anuluj, &QPushButton::clicked, this, &QDialog::reject);

    if (k) {
        PrzygotowujPrzyPokazaniu(this, k);
        PilnujStanuOkna(this, k, OKNO_EDIT, true);
    }
    // Comes last because it uses the editor and the button panel, which must exist by now.
    ustawTylkoDoOdczytu(false);
}

bool Tf_edit::eventFilter(QObject* o, QEvent* e) {
    // Enter does not break lines in the memo; Ctrl+Enter does.
    if (o == m_editor && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            // insertPlainText also works on a read-only memo, hence the check. It replaces a
            // selection, as typing would.
            if (k->modifiers() & Qt::ControlModifier && !m_editor->isReadOnly())
                m_editor->insertPlainText(QStringLiteral("\n"));
            // The key is swallowed in every case, with Shift or in a read-only memo too, so the
            // memo never sees it. Line breaks in pasted text are not affected.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void Tf_edit::ustawTylkoDoOdczytu(bool tylkoOdczyt, const QColor& tlo) {
    m_editor->setReadOnly(tylkoOdczyt);
    QPalette p = m_editor->palette();
    p.setColor(QPalette::Base, tlo);
    // Black text is set along with the background, so it does not depend on the desktop's colours.
    p.setColor(QPalette::Text, Qt::black);
    m_editor->setPalette(p);
    m_panel11->setVisible(!tylkoOdczyt);
}

void Tf_edit::przygotuj(const QString& tytul, const QString& tekst) {
    m_label->setText(tytul);
    // setPlainText also clears the undo history, so undo cannot bring back the text shown before.
    m_editor->setPlainText(tekst);
    m_editor->moveCursor(QTextCursor::Start);
    m_editor->setFocus();
}

bool Tf_edit::edytuj(const QString& tytul, QString& tekst) {
    ustawTylkoDoOdczytu(false);
    przygotuj(tytul, tekst);
    // Closing with the title bar or Esc counts as rejection, like the second button, and leaves
    // tekst as it was. Accepting an unchanged text still gives true.
    if (exec() != QDialog::Accepted) return false;
    tekst = m_editor->toPlainText();
    return true;
}

void Tf_edit::pokazDoOdczytu(const QString& tytul, const QString& tekst, const QColor& tlo) {
    ustawTylkoDoOdczytu(true, tlo);
    przygotuj(tytul, tekst);
    exec();
    ustawTylkoDoOdczytu(false);
}

}  // namespace velmira
