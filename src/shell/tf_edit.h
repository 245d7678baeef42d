#pragma once
// Edit window `Tf_edit` ("Edycja"): a long text edited in a large memo, kept with
// "zapamiętaj zmiany" or dropped with "pomiń zmiany". The hints panel shows a hint in it read-only.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QFrame;

namespace velmira {

struct KontekstAplikacji;

class Tf_edit : public QDialog {
    Q_OBJECT
public:
    // k: the application context (font, window state); may be null in tests.
    explicit Tf_edit(KontekstAplikacji* k, QWidget* parent = nullptr);

    // Edits `tekst` under the title `tytul`; true and the new text in `tekst` after
    // "zapamiętaj zmiany", false (tekst unchanged) otherwise.
    bool edytuj(const QString& tytul, QString& tekst);
    // Shows `tekst` read-only on a background colour, without the buttons; afterwards the
    // window is editable, white and has its buttons again.
    void pokazDoOdczytu(const QString& tytul, const QString& tekst, const QColor& tlo);

    // Puts the window into read-only or editing form (used by the two calls above).
    void ustawTylkoDoOdczytu(bool tylkoOdczyt, const QColor& tlo = Qt::white);
    void przygotuj(const QString& tytul, const QString& tekst);

    QPlainTextEdit* editor() const { return m_editor; }
    QLabel* tytul() const { return m_label; }
    QFrame* panelPrzyciskow() const { return m_panel11; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QFrame* m_panel185;
    QLabel* m_label;
    QPlainTextEdit* m_editor;
    QFrame* m_panel11;
    QPushButton* m_ok;
    QPushButton* m_anuluj;
};

}  // namespace velmira
