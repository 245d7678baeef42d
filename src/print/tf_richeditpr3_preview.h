#pragma once
// Print preview `Tf_RichEditPR3_Preview` ("Podgląd wydruku"), the print range window
// `Tf_RichEditPR3_PrintRange` ("Zakres drukowania") and the indicator window
// `Tf_RichEditPR3_wskaznik` shown while the preview's pages are prepared.
//
// The preview shows the pages of a UkladStron one at a time, each drawn at the size it is
// shown in (the layout is kept, not a bitmap of every page), with zoom and page navigation.

#include <QDialog>
#include <QImage>
#include <functional>

#include "print/trichedit.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollArea;
class QToolButton;

namespace velmira {

class TRichEditPR3;

class Tf_RichEditPR3_wskaznik : public QDialog {
    Q_OBJECT
public:
    explicit Tf_RichEditPR3_wskaznik(QWidget* parent = nullptr);
    void ustawStrone(int n);  // "strona " n
    QString tekstStrony() const;

private:
    QLabel* m_strona;
};

class Tf_RichEditPR3_PrintRange : public QDialog {
    Q_OBJECT
public:
    explicit Tf_RichEditPR3_PrintRange(QWidget* parent = nullptr);
    // The state on showing: "wszystko", the first choice, "od" 1 and "do" n, fields disabled.
    void przygotuj(int n);
    // The chosen pages of a document of n pages.
    QVector<int> strony(int n) const;

private:
    void ustawPola();
    QComboBox* m_tryb;
    QRadioButton* m_wszystko;
    QRadioButton* m_strony;
    QLineEdit* m_od;
    QLineEdit* m_do;
    QLabel* m_etykietaOd;
    QLabel* m_etykietaDo;
};

class TStronaPodgladu;

class Tf_RichEditPR3_Preview : public QDialog {
    Q_OBJECT
public:
    // uklad: the pages to show; kontrolka: the document, printed anew for the chosen target.
    Tf_RichEditPR3_Preview(const TRichEditPR3& kontrolka, const UkladStron& uklad, QWidget* parent = nullptr);
    ~Tf_RichEditPR3_Preview() override;

    // Printers of the choice and the one selected; "drukuj" is enabled only with one at least.
    void ustawDrukarki(const QStringList& drukarki, const QString& biezaca);
    // Printing the chosen pages onto the chosen target (the view window's printing).
    std::function<void(const QString& drukarka, const QVector<int>& strony)> drukujStrony;
    // The print range window's answer (tests answer it without showing it).
    std::function<bool(Tf_RichEditPR3_PrintRange& okno)> zapytajOZakres;

    int liczbaStron() const { return m_n; }
    int biezacaStrona() const { return m_i; }
    QRect prostokatStrony() const { return QRect(m_l, m_t, m_w, m_h); }
    QString tekstStatusu() const;

    void pierwsza();
    void poprzednia();
    void nastepna();
    void ostatnia();
    void powieksz();
    void pomniejsz();
    void dopasuj();
    void drukuj();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void otwarcie();
    void przejdz(int i);
    void umiesc();
    void odswiezPrzyciski();
    QSize obszar() const;  // client size of the scroll area

    const TRichEditPR3& m_kontrolka;
    const UkladStron& m_uklad;
    int m_n = 0;
    int m_i = -1;
    int m_t = 0, m_l = 0, m_h = 0, m_w = 0;
    QComboBox* m_drukarki;
    QScrollArea* m_scroll;
    QWidget* m_tlo;
    TStronaPodgladu* m_strona;
    QLabel* m_status;
    QToolButton* m_drukuj;
    QToolButton* m_pierwsza;
    QToolButton* m_poprzednia;
    QToolButton* m_nastepna;
    QToolButton* m_ostatnia;
    QAction* m_aDrukuj;
    QAction* m_aPierwsza;
    QAction* m_aPoprzednia;
    QAction* m_aNastepna;
    QAction* m_aOstatnia;
};

}  // namespace velmira
