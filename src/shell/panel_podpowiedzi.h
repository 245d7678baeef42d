#pragma once
// Hints panel: a title bar "Podpowiedzi i wyjaśnienia" with a close button "X" and a
// read-only yellow memo. The main window has one (Panel117/Panel118); other windows may
// make their own with other names.

#include <QFrame>

class QPlainTextEdit;
class QToolButton;
class QLabel;

namespace velmira {

inline const QColor KOLOR_PODPOWIEDZI(255, 255, 225);

class TPanelPodpowiedzi : public QFrame {
    Q_OBJECT
public:
    TPanelPodpowiedzi(const QString& nazwaPanelu, const QString& nazwaPaska, QWidget* parent = nullptr);
    // Lines of a hint into the memo, scrolled to its beginning.
    void ustawLinie(const QStringList& linie);
    QString tekst() const;
    QPlainTextEdit* memo() const { return m_memo; }
    QToolButton* zamknij() const { return m_x; }

Q_SIGNALS:
    void zamknietoPrzyciskiem();  // "X"
    void podwojneKlikniecie();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QFrame* m_pasek;
    QLabel* m_tytul;
    QToolButton* m_x;
    QPlainTextEdit* m_memo;
};

}  // namespace velmira
