#pragma once
// Tf_wykazy: the list window. Shows one list kind in a TStringGridPR2, adds, changes and
// deletes items through the detail window, gives a journal to several publications at once,
// and saves the list (refusing identical rows) or discards the changes.

#include <QDialog>
#include <functional>

#include "shell/komunikaty.h"
#include "store/zapis_wykazu.h"

class QLabel;
class QPushButton;
class QFrame;

namespace velmira {

class Baza;
class TStringGridPR2;
class Tf_popupy;
class Tf_lista_delvas;

class Tf_wykazy : public QDialog {
    Q_OBJECT
public:
    Tf_wykazy(Baza& baza, Komunikaty& komunikaty, KontekstAplikacji& kontekst, Tf_popupy* popupy,
              Tf_lista_delvas* oknoListy, QWidget* parent = nullptr);

    // The opening step for a kind: caption, columns and rows. Kinds kept in a section grid of
    // the main window take that grid's rows and the section's caption from the caller; the
    // others are read from the survey database. Also run without showing the window.
    bool otworz(int rodzaj, const Wykaz& siatkaSekcji = {}, const QString& podpisSekcji = {});

    void dodaj();                 // bb1
    void zmien();                 // bb2, double click
    void usunZaznaczone();        // bb3
    void usunWszystko();          // bb4
    void zapisz();                // Button1 "zapisz zmiany"
    void pomin();                 // Button2 "pomiń zmiany"
    void GrupowaIdentyfikacja();  // BitBtn2

    int rodzaj() const { return m_rodzaj; }
    TStringGridPR2* siatka() const { return m_siatka; }
    Wykaz wiersze() const;
    QString tytul() const;  // the heading the window shows (Label0)
    const WynikWczytaniaWykazu& ostatnieWczytanie() const { return m_wczytanie; }

    int liczba_pozycji = 0;
    // Cells of an item to select once the next opening has sorted the list (the survey check
    // takes the user to an item); cleared by that opening.
    QStringList pozycjaDoZaznaczenia;
    bool wykaz_zatwierdzony = false;

    // Hooks: the section save of the kinds kept in section grids (true when stored), how the
    // detail and journal list windows are shown, and the import and export windows.
    std::function<bool(int identyfikator, const Wykaz& wiersze)> zapiszSekcje;
    std::function<int(Tf_popupy&)> pokazSzczegoly;
    std::function<int(Tf_lista_delvas&)> pokazListeCzasopism;
    std::function<void(Tf_wykazy&)> importTekstu;
    std::function<void(Tf_wykazy&)> eksportXml;
    std::function<void(Tf_wykazy&)> importXml;
    std::function<void(Tf_wykazy&)> eksportArkusza;  // BitBtn5 "eksport do arkusza"

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool pusty() const;
    void dopasuj();

    Baza& m_baza;
    Komunikaty& m_kom;
    KontekstAplikacji& m_k;
    Tf_popupy* m_popupy;
    Tf_lista_delvas* m_oknoListy;
    TStringGridPR2* m_siatka;
    QLabel* m_label0;
    QPushButton* m_grupowa;
    QFrame* m_panelPodpowiedzi;
    WynikWczytaniaWykazu m_wczytanie;
    int m_rodzaj = -1;
};

}  // namespace velmira
