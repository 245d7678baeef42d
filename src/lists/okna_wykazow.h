#pragma once
// The list windows of the main window: the journal list (read once), the journal list
// window, the detail window and the list window, created once and connected to the list
// buttons and grid pages of the section pages.

#include <QObject>
#include <optional>

#include "lists/lista_czasopism.h"

namespace velmira {

class Tf_main;
class Tf_wykazy;
class Tf_popupy;
class Tf_lista_delvas;

class OknaWykazow : public QObject {
    Q_OBJECT
public:
    explicit OknaWykazow(Tf_main* okno);

    // Opens the list window on a kind; the saved item count when it ended with OK.
    std::optional<int> otworz(int rodzaj);
    // The stored item count of a kind (a list button's caption after a load).
    int liczba(int rodzaj);

    Tf_wykazy* f_wykazy() const { return m_wykazy; }
    Tf_popupy* f_popupy() const { return m_popupy; }
    Tf_lista_delvas* f_lista_delvas() const { return m_delvas; }
    ListaCzasopism& lista() { return m_lista; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void zapewnijListe();

    Tf_main* m_okno;
    ListaCzasopism m_lista;
    Tf_lista_delvas* m_delvas;
    Tf_popupy* m_popupy;
    Tf_wykazy* m_wykazy;
    bool m_popupyPokazane = false;  // the detail window was shown in this session
};

}  // namespace velmira
