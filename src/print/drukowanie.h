#pragma once
// The menu "Drukowanie" of the main window and its windows: "Widoczny zakres danych",
// "Wybraną część ankiety" (the selection window) and "Całą ankietę". Each first settles the
// pending changes of the main window; the report is built from what the main window shows.

#include <QObject>
#include <QVector>
#include <functional>

namespace velmira {

class Tf_main;
class Tf_wydruk;
class Tf_podglad;
struct ZrodloRaportu;

class OknaWydruku : public QObject {
    Q_OBJECT
public:
    explicit OknaWydruku(Tf_main& f_main);

    Tf_wydruk* f_wydruk() const { return m_wydruk; }
    Tf_podglad* f_podglad() const { return m_podglad; }

    void widocznyZakres();  // "Widoczny zakres danych"
    void wybranaCzesc();    // "Wybraną część ankiety"
    void calaAnkieta();     // "Całą ankietę"

    // BudujRaport of the ticked entries into the view window, with the progress window.
    void BudujRaport(const QVector<bool>& zaznaczone);
    // BudujRaport, then the view window shown modally.
    void drukuj(const QVector<bool>& zaznaczone);
    // The values the main window shows now, and its lists.
    ZrodloRaportu zrodlo();

    // Shows the view window (modally; tests replace it).
    std::function<void()> pokazPodglad;
    // Shows the selection window (modally; tests replace it).
    std::function<void()> pokazWybor;

private:
    Tf_main& m_main;
    Tf_wydruk* m_wydruk;
    Tf_podglad* m_podglad;
};

// Creates the windows and puts the menu "Drukowanie" into the main window's menu bar, before
// its item "Koniec".
OknaWydruku* zbudujDrukowanie(Tf_main& f_main);

}  // namespace velmira
