#pragma once
// Window "Sprawdzenie ankiety" (`f_sprawdzenie`): the findings of the whole-survey check
// grouped by section page and list, each group with its count; Enter or a double click takes
// the user to the place (the field focused on its page, or the list window with the item
// selected); the list can be printed or saved as PDF through the report's view window.
// Opened from "Sprawdź ankietę" of the menu "Operacje na danych".

#include <QDialog>
#include <functional>

#include "shell/sprawdzenie_ankiety.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmira {

class Tf_main;
class Tf_podglad;

class Tf_sprawdzenie : public QDialog {
    Q_OBJECT
public:
    explicit Tf_sprawdzenie(Tf_main& f_main);

    // "Sprawdź ankietę": settles the pending changes, runs the check with the progress window,
    // shows the findings modally and, when one was chosen, goes to its place.
    void sprawdz();
    // The findings shown (grouped as they come).
    void pokaz(const QVector<UwagaSprawdzenia>& uwagi);
    const QVector<UwagaSprawdzenia>& uwagi() const { return m_uwagi; }
    QTreeWidget* lista() const { return m_lista; }
    // The finding of the current item, nullptr on a group or nothing.
    const UwagaSprawdzenia* biezaca() const;
    // Goes to the place of a finding (the window is closed first).
    void przejdz(const UwagaSprawdzenia& u);
    // The list into the view window of the print engine ("drukuj").
    void drukuj();
    Tf_podglad* f_podglad() const { return m_podglad; }

    // Shows this window modally (tests replace it); and the view window.
    std::function<int()> pokazOkno;
    std::function<void()> pokazPodglad;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void wybrano();

    Tf_main& m_main;
    QVector<UwagaSprawdzenia> m_uwagi;
    QLabel* m_naglowek;
    QTreeWidget* m_lista;
    QPushButton* m_przejdz;
    QPushButton* m_drukuj;
    Tf_podglad* m_podglad;
    int m_wybrana = -1;
};

// Creates the window and puts "Sprawdź ankietę" (Ctrl+K) into the menu "Operacje na danych",
// after "Zapisz dane jako ...".
Tf_sprawdzenie* zbudujSprawdzenie(Tf_main& f_main);

}  // namespace velmira
