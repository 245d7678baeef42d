#pragma once
// The section pages of the main window, built from the section tables (store/sekcje.h),
// and their edit model: view and edit mode, the save / edit / discard buttons, the pending
// change guard (notice 3), the field checks when a field is left, Enter moving row by row,
// the list buttons, the section grids and the discipline and activity pickers of section 1.

#include <QHash>
#include <QObject>
#include <QVector>
#include <functional>
#include <optional>

#include "store/sekcje.h"
#include "store/zapis_sekcji.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QWidget;

namespace velmira {

class Tf_main;
class TStringGridPR2;

// Background of fields in view mode (RGB 244, 244, 234) and in edit mode.
inline constexpr unsigned KOLOR_PODGLADU = 0xF4F4EA;
inline constexpr unsigned KOLOR_EDYCJI = 0xFFFFFF;

class StronySekcji : public QObject {
    Q_OBJECT
public:
    explicit StronySekcji(Tf_main* okno);

    // One built (sub-)page of the table.
    struct Strona {
        const SekcjaOpis* opis = nullptr;
        QWidget* strona = nullptr;      // page t0..t23 or sub-page t05, t81, ...
        QWidget* panelPol = nullptr;    // fields panel
        QPushButton* zapisz = nullptr;  // "zapisz zmiany", tag = identyfikator_zapisu
        QPushButton* edycja = nullptr;
        QPushButton* pomin = nullptr;   // "pomiń zmiany", tag = identyfikator_zapisu
        QVector<QVector<QWidget*>> wiersze;  // field controls row by row (labels left out)
        TStringGridPR2* siatka = nullptr;
    };

    // Control of the main window's section pages by its objectName, or nullptr.
    QWidget* kontrolka(const QString& nazwa) const { return m_kontrolki.value(nazwa); }
    template <class T>
    T* kontrolka(const QString& nazwa) const { return qobject_cast<T*>(kontrolka(nazwa)); }
    const QVector<Strona>& strony() const { return m_strony; }
    Strona* strona(int identyfikator);
    // The form page shown now (sub-page of the shown section), or nullptr.
    Strona* pokazanaStrona();

    // Edit model.
    void TrybEdycji(QPushButton* przyciskEdycji);
    void TrybPodgladu(QPushButton* przyciskZapiszLubPomin);
    static void UstawEdycje(QWidget* panel, bool wlaczona);
    void UstawFokus(QWidget* panel);
    bool zapiszZmiany(int identyfikator);  // "zapisz zmiany"; false when nothing was saved
    void pominZmiany(int identyfikator);   // "pomiń zmiany"
    bool ZatwierdzZmiany();
    // Stores the reporting year shown on page t05 (save id 100), as before a data file is written.
    void zapiszRokSprawozdania();
    // Reset of a section to its first view after it was chosen in the combo.
    void pokazanoSekcje(int indeks);

    // The form page in edit mode (its save button shown), or nullptr.
    Strona* stronaWEdycji();
    // The page's name as the user knows it: the section title, with the sub-page's caption.
    QString nazwaStrony(const Strona& s) const;
    // Shows the page `identyfikator` in edit mode with the values `d` (unsaved work brought
    // back): its section is chosen in the combo, the sub-page shown, the values put in.
    bool przywrocEdycje(int identyfikator, const DaneSekcji& d);
    // Opens the list window of kind `rodzaj` as its list button (or its grid page's edit button)
    // does, captions and sums included; false when no control of the pages opens that kind.
    bool otworzWykazRodzaju(int rodzaj);

    // Loads and shows; collects the values of a page.
    void wczytajKrok(int krok);  // one of the 26 steps of WczytajWszystkieSekcje
    void wczytaj(int identyfikator);
    void pokaz(const DaneSekcji& d);
    DaneSekcji zbierz(const SekcjaOpis& opis) const;

    // Applies the user's font to the pages and re-applies the size rules.
    void UstawCzcionke();

    // Pickers of section 1.
    void dodajWybrany(QTreeWidget* lista, QListWidget* wybrane);
    static void usunWybrane(QListWidget* wybrane);
    void szukaj(QTreeWidget* lista, const QString& tekst, const QString& nieZnaleziono);
    void wypelnijPKD(int rok);
    // A heading click: a new sort column moves the sort mark and re-sorts.
    static void sortujListe(QTreeWidget* lista, int kolumna);
    static void posortujElementy(QTreeWidget* lista);  // by the sort column kept in the tag

    // The list window: opens list kind `rodzaj`; gives the saved item count when it ended
    // with OK, nothing otherwise. Not set: list buttons open nothing.
    std::function<std::optional<int>(int rodzaj)> otworzWykaz;
    // Stored item count of a list kind, for the button captions after a load.
    std::function<int(int rodzaj)> liczbaWykazu;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void zbuduj();
    Strona zbudujStrone(const SekcjaOpis& opis, QWidget* rodzic);
    void ustawKolejnoscTab(const Strona& s);
    void zbudujWybor(Strona& s, const PoleSekcji& p);
    void zarejestruj(QWidget* w);
    void klikPrzyciskuWykazu(QPushButton* b);
    void sumyWykazow();
    bool sprawdzPole(QLineEdit* pole);
    void nastepnePole(QWidget* pole);
    void zmianaPodstrony(QTabWidget* t, int nowa);
    Strona* stronaWidgetu(QWidget* w);
    // Where a page stands: its section (0..23, -1 when none) and the sub-page control holding it.
    struct Polozenie {
        int sekcja = -1;
        QTabWidget* podstrony = nullptr;
    };
    Polozenie polozenie(const Strona& s) const;
    static void ustawKolory(QWidget* w, unsigned kolor);

    Tf_main* m_okno;
    QVector<Strona> m_strony;
    QHash<QString, QWidget*> m_kontrolki;
    QHash<QTabWidget*, int> m_poprzedniaPodstrona;
    bool m_wKontroli = false;
};

}  // namespace velmira
