#pragma once
// About window `Tf_about` ("O programie ..."): product, maker, support contact and the
// versions of the program's components.

#include <QDialog>

#include "shell/wersje.h"

class QTableWidget;
class QPlainTextEdit;
class QPushButton;

namespace velmira {

struct KontekstAplikacji;

// The support text; its e-mail address is the build setting VELMIRA_ADRES_WSPARCIA.
QString tekstWsparcia();

class Tf_about : public QDialog {
    Q_OBJECT
public:
    explicit Tf_about(const KontekstAplikacji* k, QWidget* parent = nullptr);
    void ustawWiersze(const QVector<WierszWersji>& wiersze);
    QTableWidget* siatka() const { return m_grid; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void dopasuj();
    QTableWidget* m_grid;
    QPlainTextEdit* m_memo;
};

}  // namespace velmira
