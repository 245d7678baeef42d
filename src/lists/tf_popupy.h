#pragma once
// Tf_popupy: the detail window in which one list item is typed in or changed. Its 29 pages
// are built from the field table of the detail pages; the list window prepares a page for
// a kind (add or change mode), shows the window and takes the fields back as a grid row.

#include <QDialog>
#include <QHash>
#include <functional>
#include <optional>

#include "lists/pola_szczegolow.h"
#include "shell/komunikaty.h"

class QLabel;
class QTabWidget;
class QPushButton;
class QPlainTextEdit;
class QFrame;

namespace velmira {

class Baza;
class ListaCzasopism;
class Tf_lista_delvas;

class Tf_popupy : public QDialog {
    Q_OBJECT
public:
    Tf_popupy(Baza& baza, Komunikaty& komunikaty, KontekstAplikacji& kontekst, ListaCzasopism& lista,
              Tf_lista_delvas* oknoListy, QWidget* parent = nullptr);

    // Page setup for a kind, then empty fields with the kind's defaults.
    void przygotujDodawanie(int rodzaj);
    // Page setup for a kind, then the fields from a grid row.
    void przygotujZmiane(int rodzaj, const QStringList& wiersz);
    // Puts the cells of a row into the fields of the page prepared for `rodzaj`.
    void wypelnij(int rodzaj, const QStringList& wiersz);
    // The fields as a grid row of the kind (column order).
    QStringList wiersz() const;
    // Maximum input lengths by field (from the loads of the lists and sections).
    void ustawLimity(const QHash<QString, int>& limity);

    int rodzaj() const { return m_rodzaj; }
    int strona() const { return m_strona; }
    QWidget* edytor(const QString& nazwa) const { return m_edytory.value(nazwa); }
    QString tekstPola(const QString& nazwa) const;
    void ustawTekstPola(const QString& nazwa, const QString& tekst);
    bool poleWidoczneTeraz(const QString& nazwa) const;
    QString etykietaTeraz(const QString& nazwa) const;

    void zatwierdz();       // "zapamiętaj zmiany"
    void pomin();           // "pomiń zmiany"
    // The check of a field when it is left; false when it refused the text.
    bool sprawdzPrzyWyjsciu(const QString& nazwa);
    // Enter in a field.
    void enter(const QString& nazwa);
    void AutoIdentyfikacja();
    void wybierzCzasopismoZListy();

    int rok_sprawozdania = 2007;
    bool pozycja_zatwierdzona = false;
    bool bez_wyszukiwania = false;

    // How the journal list window is shown (tests answer it without a modal loop).
    std::function<int(Tf_lista_delvas&)> pokazListeCzasopism;
    // The editor of long texts, opened by a double click on a multi-line field: the field's
    // maximum length (0: none), its label and its text in, the confirmed text out.
    std::function<std::optional<QString>(int limit, const QString& podpis, const QString& tekst)> edytujDlugiTekst;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Wiersz {
        const PoleSzczegolow* pole = nullptr;
        QWidget* panel = nullptr;
        QLabel* etykieta = nullptr;
        QWidget* edytor = nullptr;
    };
    void zbudujStrone(int strona);
    void ustawStrone(int rodzaj);
    void wyczyscStrone();
    void przejdzDalej(const QString& nazwa, bool zWyboru);
    void wybranoWBorze(const QString& nazwa);
    void wypelnijNadajacych(bool krajowa);
    void wypelnijDyscypliny();
    void zrodloZakupu();
    bool opcjonalne(const Wiersz& w) const;
    bool zListyCzasopism(const Wiersz& w) const;
    bool tylkoOdczyt(const QWidget* e) const;
    const Wiersz* wierszPola(const QString& nazwa) const;
    void przewinDoPola(QWidget* edytor);
    void pokazPodpowiedz();

    Baza& m_baza;
    Komunikaty& m_kom;
    KontekstAplikacji& m_k;
    ListaCzasopism& m_lista;
    Tf_lista_delvas* m_oknoListy;
    QTabWidget* m_strony;
    QVector<QLabel*> m_naglowki;
    QVector<QVector<Wiersz>> m_wiersze;
    QHash<QString, QWidget*> m_edytory;
    QHash<QString, int> m_limity;
    QPushButton* m_zapamietaj;
    QFrame* m_panelPodpowiedzi;
    QPlainTextEdit* m_podpowiedz;
    int m_rodzaj = -1;
    int m_strona = -1;
    bool m_sprawdzanie = false;
};

}  // namespace velmira
