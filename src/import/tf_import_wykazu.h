#pragma once
// Tf_import_wykazu: "Import wykazu". Free text from a file or the clipboard becomes rows of the
// list open in the list window: the user says how fields are separated and which input field
// goes into which column, looks at the parsed rows, and, when they pass the kind's checks,
// they are appended to the list window's grid (saved later with the list itself).

#include <QDialog>
#include <QHash>
#include <functional>
#include <optional>

#include "import/dekodowanie.h"
#include "import/import_tekstu.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace velmira {

class IdentyfikacjaCzasopism;
class Komunikaty;
class TProgressFrm;
class TStringGridPR2;
struct KontekstAplikacji;

class Tf_import_wykazu : public QDialog {
    Q_OBJECT
public:
    enum Strona { STRONA_UWAGI = 0, STRONA_STRUKTURY, STRONA_PODGLADU, STRONA_BLEDOW };

    Tf_import_wykazu(Komunikaty& komunikaty, KontekstAplikacji& kontekst, QWidget* parent = nullptr);

    // The opening step for the list window's kind: its grid's titles (row 0), the maximum
    // lengths of the detail fields and the reporting year for the checks.
    void otworz(int rodzaj, const QStringList& tytuly, const QHash<QString, int>& limity, int rokSprawozdania);

    // Structure page commands.
    void wczytajPlik(const QString& sciezka);   // the file's text, decoded with the guessed encoding
    void ustawKodowanie(Kodowanie k);           // decodes the loaded file again
    void wklejZeSchowka();
    void usunTekst();
    void wczytajDoStruktury();                  // "wczytaj tekst do struktury"
    void wprowadz();                            // "wprowadź wykaz do bazy"
    void wroc();                                // "wróć": leave after confirmation

    int strona() const;
    int zestaw() const { return m_zestaw; }
    // The preview grid's rows (row 0 the list's titles, whatever the preview shows there).
    Wykaz podglad() const;
    // The text the parse reads: the decoded file or the clipboard text as it came, or what the
    // user typed into the text area once it was edited.
    QString tekstDoParsowania() const;
    QString raportBledow() const { return m_raport; }

    bool import_zatwierdzony = false;

    // How the file of "wczytaj tekst z pliku" is chosen (the file chooser by default).
    std::function<std::optional<QString>()> wybierzPlik;
    // The journal list for identification, read once per import of publications.
    std::function<IdentyfikacjaCzasopism()> czasopisma;
    // The progress window of the publication import; none: no progress is shown.
    TProgressFrm* postep = nullptr;

    QStackedWidget* strony;
    QCheckBox* CheckBox1;
    QPlainTextEdit* RichEdit1;
    QComboBox* cbKodowanie;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QCheckBox* cbNaglowek;     // "pierwszy wiersz to nagłówek"
    QCheckBox* cbCudzyslowy;   // "pola w cudzysłowach"
    QComboBox* ComboBox[LICZBA_POL_IMPORTU];
    QLabel* LabelPodgladu;
    TStringGridPR2* StringGridPR1;
    QPlainTextEdit* Memo1;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void reject() override;

private:
    void trybSeparatora(bool znaki);
    void opuszczonoEdit2();
    void pokazTekst(const QString& tekst);
    void dopasujPodglad();
    QStringList wybory() const;

    Komunikaty& m_kom;
    KontekstAplikacji& m_k;
    int m_rodzaj = -1;
    int m_zestaw = 0;
    QStringList m_tytuly;
    QHash<QString, int> m_limity;
    int m_rok = 2007;
    QString m_raport;
    QByteArray m_bajtyPliku;  // the loaded file, for decoding it again
    QString m_tekst;          // the text as loaded or pasted; the text area only shows it
    QString m_pokazany;       // the text area's plain text when it showed m_tekst
    bool m_sprawdzamEdit2 = false;
    QWidget* m_etykietyLinii[2] = {nullptr, nullptr};
};

}  // namespace velmira
