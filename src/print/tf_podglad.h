#pragma once
// View window `Tf_podglad` ("Dane szczegółowe"): the report read-only in `RichEditPR31`, the
// printer choice and the buttons "drukuj" and "podgląd wydruku", the menu "Drukuj",
// "Podgląd wydruku", "Ustawienia" -> "czcionka", "Powrót".
//
// The printers are the installed ones followed by PLIK_PDF, which writes the pages into a
// PDF file the user names: printing is possible on a machine without a printer too.

#include <QDialog>
#include <functional>
#include <optional>

#include "print/trichedit.h"

class QComboBox;
class QTextEdit;
class QToolButton;
class QAction;

namespace velmira {

class UkladStron;

class Komunikaty;
class Tf_RichEditPR3_Preview;
class Tf_setfont;
struct KontekstAplikacji;

inline constexpr const char* PLIK_PDF = "Plik PDF";

// The installed printers followed by the PDF file target.
QStringList dostepneDrukarki(const QStringList& zainstalowane);
// The installed printers as the system lists them (an empty list when asking fails).
QStringList zainstalowaneDrukarki();

// 1 when there is a printer to print on, else 2 after the message.
int CzyJestDrukarka(const QStringList& drukarki, Komunikaty& kom);

class Tf_podglad : public QDialog {
    Q_OBJECT
public:
    Tf_podglad(KontekstAplikacji* k, Komunikaty* kom, QWidget* parent = nullptr);
    ~Tf_podglad() override;

    TRichEditPR3& raport() { return m_raport; }
    QTextEdit* RichEditPR31() const { return m_edycja; }
    // After BudujRaport: shows the new document from its start.
    void pokazRaport();

    void drukuj();    // "drukuj"
    void podglad();   // "podgląd wydruku"
    void czcionka();  // "czcionka"
    // The whole report takes the font's name and size; bold and italic runs keep their style.
    void zastosujCzcionke(const QString& nazwa, int rozmiar);
    // Prints pages (all without `strony`) on a printer or, for PLIK_PDF, into a PDF file; false
    // when nothing was printed.
    // Prints on the printer (or the PDF target); `uklad`: the pages the preview shows, printed
    // as shown.
    bool drukujNa(const QString& drukarka, const std::optional<QVector<int>>& strony,
                  const UkladStron* uklad = nullptr);

    // Hooks with defaults for the program; tests replace them.
    std::function<QStringList()> drukarkiSystemu;               // zainstalowaneDrukarki
    std::function<QString()> zapytajOPlikPdf;                   // a save dialog; "" when cancelled
    std::function<Tf_setfont*()> oknoCzcionki;                  // the program's font window
    std::function<void(Tf_RichEditPR3_Preview&)> pokazPodglad;  // exec
    QString biezacaDrukarka() const { return m_biezaca; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void wypelnijDrukarki();
    void komunikat(const QString& tekst, int przyciski, int nr);
    MiaryUrzadzenia miaryDrukarki(const QString& drukarka) const;

    KontekstAplikacji* m_k;
    Komunikaty* m_kom;
    TRichEditPR3 m_raport;
    QTextEdit* m_edycja;
    QComboBox* m_drukarki;
    QToolButton* m_drukuj;
    QToolButton* m_podglad;
    QAction* m_aDrukuj;
    QAction* m_aPodglad;
    QString m_biezaca;  // the current printer
};

}  // namespace velmira
