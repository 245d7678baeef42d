#pragma once
// Font window `Tf_setfont` ("Wybierz czcionkę"): the installed fonts and the sizes 8..16.

#include <QDialog>

class QListWidget;
class QLineEdit;

namespace velmira {

struct KontekstAplikacji;

class Tf_setfont : public QDialog {
    Q_OBJECT
public:
    explicit Tf_setfont(KontekstAplikacji* k, QWidget* parent = nullptr);
    // Fills the lists and the edits from the context (done when shown).
    void wypelnij();
    QString nazwa() const;
    int rozmiar() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void zastosuj();
    KontekstAplikacji* m_k;
    QListWidget* m_czcionki;
    QListWidget* m_rozmiary;
    QLineEdit* m_nazwa;
    QLineEdit* m_rozmiar;
};

}  // namespace velmira
