#pragma once
// Tf_wykazy: the list window. Shows one list kind in a TStringGridPR2, adds, changes and
// deletes items through the detail window, gives a journal to several publications at once,
// and saves the list (refusing identical rows) or discards the changes.

#include <QDialog>
#include <functional>

#include "shell/komunikaty.h"
#include "store/dziennik_niezapisanych.h"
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
    // The same with the detail fields filled from `wartosci` (unsaved work brought back).
    void dodaj(const QStringList* wartosci);
    void zmien(int wiersz, const QStringList* wartosci);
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

    // What was done to the list since it was opened (unsaved until "zapisz zmiany").
    bool zmieniony() const { return m_zmieniony; }
    int dodane() const { return m_dodane; }
    int zmienione() const { return m_zmienione; }
    int usuniete() const { return m_usuniete; }
    // While the detail window is shown from here: add mode, or the row it changes (else -1).
    bool szczegolyDodawanie() const { return m_szczegolyDodawanie; }
    int szczegolyWiersz() const { return m_szczegolyWiersz; }
    // Unsaved work to bring back: the next opening takes this grid instead of the stored one
    // (same columns only) and marks it unsaved; the next showing opens the detail window
    // with these fields. Both are cleared by their use.
    std::optional<NiezapisanyWykaz> przywrocenie;
    std::optional<NiezapisaneSzczegoly> szczegolyDoPrzywrocenia;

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
    int liczbaPozycji() const;
    void policzImport(int przed);
    int pokazSzczegolyJako(bool dodawanie, int wiersz);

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
    bool m_zmieniony = false;
    int m_dodane = 0, m_zmienione = 0, m_usuniete = 0;
    bool m_szczegolyDodawanie = true;
    int m_szczegolyWiersz = -1;
};

}  // namespace velmira
