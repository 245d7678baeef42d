#pragma once
// Tf_lista_delvas: the ministry journal list, narrowed by list kind, with searches by the
// beginning of a name and by a fragment; "przypisz" returns the chosen journal and points.

#include <QAbstractTableModel>
#include <QDialog>

#include "lists/lista_czasopism.h"
#include "shell/komunikaty.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class QLabel;

namespace velmira {

class ModelListyCzasopism : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModelListyCzasopism(ListaCzasopism& lista, QObject* parent = nullptr);
    int rowCount(const QModelIndex& p = {}) const override;
    int columnCount(const QModelIndex& p = {}) const override;
    QVariant data(const QModelIndex& i, int rola) const override;
    QVariant headerData(int sekcja, Qt::Orientation o, int rola) const override;
    void odswiez();

private:
    ListaCzasopism& m_lista;
};

class Tf_lista_delvas : public QDialog {
    Q_OBJECT
public:
    Tf_lista_delvas(ListaCzasopism& lista, Komunikaty& komunikaty, KontekstAplikacji& kontekst,
                    QWidget* parent = nullptr);

    // Openers: the name searched for, the list kind item (0..3), whether it may be changed,
    // and whether the window shall search by itself when it opens.
    void przygotuj(const QString& nazwa, int pozycjaListy, bool zmienialna, bool bezWyszukiwania);
    void ustawFiltr(int pozycja);  // chooses the item of `ComboBox1` and applies its filter

    void szukajPoczatku();   // Button3, Enter in Edit1, the timer
    void szukajFragmentu();  // Button4, Enter in Edit2
    void szukajNastepnego(); // Button5
    void przypisz();         // Button1, double click
    void wroc();             // Button2

    ListaCzasopism& lista() { return m_lista; }

    QString wybrane_czasopismo;
    QString wybrane_punkty;
    bool bez_wyszukiwania = false;
    bool lista_zatwierdzona = false;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void pokazBiezacy();

    ListaCzasopism& m_lista;
    Komunikaty& m_kom;
    KontekstAplikacji& m_k;
    ModelListyCzasopism* m_model;
    QComboBox* m_combo;
    QLineEdit* m_edit1;
    QLineEdit* m_edit2;
    QPushButton* m_znajdz1;
    QPushButton* m_znajdz2;
    QPushButton* m_nastepny;
    QTableView* m_grid;
    QTimer* m_timer;
};

}  // namespace velmira
