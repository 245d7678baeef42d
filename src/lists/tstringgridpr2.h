#pragma once
// TStringGridPR2: the grid that shows every list. A table model holds the cells (row 0 is
// the title row, shown as the horizontal header); the view adds the grid's popup menu `Pop`,
// the Ctrl keys, copy and paste in the grid's clipboard format, deletion of selected rows,
// sorting by a column, the alignment of data cells and word-wrapped cells whose rows grow.

#include <QAbstractTableModel>
#include <QTableView>

#include "lists/siatka_dane.h"

class QMenu;

namespace velmira {

class ModelSiatki : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModelSiatki(QObject* parent = nullptr);

    int rowCount(const QModelIndex& p = {}) const override;     // data rows
    int columnCount(const QModelIndex& p = {}) const override;
    QVariant data(const QModelIndex& i, int rola) const override;
    QVariant headerData(int sekcja, Qt::Orientation o, int rola) const override;

    const WierszeSiatki& wiersze() const { return m_w; }
    // Replaces the whole content; rows are padded or cut to the column count.
    void ustawWiersze(WierszeSiatki w);
    void zmien(const std::function<void(WierszeSiatki&)>& f);  // any change of the content
    int liczbaKolumn() const { return m_kolumny; }
    void ustawLiczbeKolumn(int n);
    void ustawLiczbeWierszy(int n);  // including the title row
    QString komorka(int kol, int wiersz) const;
    void ustawKomorke(int kol, int wiersz, const QString& tekst);
    int wyrownanie = 0;  // ColAlign

private:
    void wyrownaj(WierszeSiatki& w) const;
    WierszeSiatki m_w;
    int m_kolumny = 1;
};

class TStringGridPR2 : public QTableView {
    Q_OBJECT
public:
    explicit TStringGridPR2(QWidget* parent = nullptr);

    // Grid-like access; rows count the title row 0.
    int RowCount() const { return m_model->wiersze().size(); }
    int ColCount() const { return m_model->liczbaKolumn(); }
    void setRowCount(int n) { m_model->ustawLiczbeWierszy(n); }
    void setColCount(int n) { m_model->ustawLiczbeKolumn(n); }
    QString Cells(int kol, int wiersz) const { return m_model->komorka(kol, wiersz); }
    void setCell(int kol, int wiersz, const QString& t) { m_model->ustawKomorke(kol, wiersz, t); }
    const WierszeSiatki& wiersze() const { return m_model->wiersze(); }
    void ustawWiersze(WierszeSiatki w) { m_model->ustawWiersze(std::move(w)); }
    ModelSiatki* model_() const { return m_model; }

    int ColAlign() const { return m_model->wyrownanie; }
    void setColAlign(int a);
    int Tag = 0;  // 1: section grid of the main window, no popup menu

    // Selection in grid rows (title row = 0); top > bottom when nothing is selected.
    struct Zaznaczenie {
        int gora = 1, dol = 0, lewa = 0, prawa = -1;
    };
    Zaznaczenie zaznaczenie() const;
    void zaznacz(int gora, int dol, int lewa, int prawa);

    void SelectAll();
    void CopytoClipboard();
    void PasteFromClipboard(int tryb);
    void DeleteRows();
    void RemoveRow(int wiersz);
    void Sortcol(int kolumna);
    // Moves the sort marker to `kolumna`, sorts by it and selects row 1.
    void sortujPoNaglowku(int kolumna);

    QMenu* Pop = nullptr;

    // Height a cell text needs when word-wrapped in `szerokosc` (margins included).
    int wysokoscTekstu(const QString& t, int szerokosc) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    ModelSiatki* m_model;
};

// Fits column widths and row heights of a list grid to its content and width.
void DopasujSiatke(TStringGridPR2* siatka);
// DopasujSiatke now when the grid is on screen, otherwise once when it is next shown (a hidden
// grid has no width of its own to fit to, and many grids are never shown in a session).
void DopasujSiatkeGdyWidoczna(TStringGridPR2* siatka);
// Sum of the column widths DopasujSiatke gives when the grid has room for all of them: every
// heading whole, every cell on one line up to about 40 characters (longer texts wrap).
int szerokoscNaturalnaSiatki(const TStringGridPR2* siatka);

}  // namespace velmira
