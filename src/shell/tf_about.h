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

inline constexpr const char* TEKST_WSPARCIA =
    "Pomoc techniczna dla użytkowników programu:\n"
    "e-mail: wsparcie@velmira.example\n"
    "w dni robocze w godzinach 8:00–16:00.\n"
    "W wiadomości prosimy podać wersje składników programu widoczne obok oraz opis problemu; "
    "wiele odpowiedzi można też znaleźć w pomocy do programu (menu „Pomoc”).";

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
