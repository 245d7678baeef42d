#pragma once
// Windows of the data-file commands: save (Tf_eksport), load (Tf_import), the general file
// chooser (Tf_otworz), restore points (Tf_przywroc_dane), merging (Tf_laczenie), and the
// menu "Operacje na danych" of the main window (OperacjeNaDanych).

#include <QDialog>
#include <QObject>
#include <functional>

#include "archive/pliki_danych.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;

namespace velmira {

class Tf_main;
struct KontekstAplikacji;
struct Postep;

// The progress of a long operation shown in the main window's progress window.
Postep postepOkna(Tf_main& f);

// Drive choice, folder list and file list linked together (the file list shows the files
// of the folder that match the mask).
// Where the save and load windows start: the folder last used in them (kept in the settings),
// else the user's documents folder, else the home folder.
QString folderStartowy(const KontekstAplikacji& k);

class PanelPlikow : public QWidget {
    Q_OBJECT
public:
    explicit PanelPlikow(Tf_main& f_main, QWidget* parent = nullptr);
    QComboBox* DriveComboBox1;
    QListWidget* DirectoryListBox1;
    QListWidget* FileListBox1;

    void ustawMaske(const QString& maska);
    void ustawKatalog(const QString& katalog);
    QString katalog() const { return m_katalog; }
    QString wybranyPlik() const;  // full path, empty when none
    void odswiez();

Q_SIGNALS:
    void plikKlikniety(const QString& sciezka);
    void plikWybrany(const QString& sciezka);  // double click or Enter

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void zmienDysk(int indeks);
    Tf_main& m_main;
    QString m_katalog;
    QString m_maska = QStringLiteral("*.*");
};

class Tf_eksport : public QDialog {
    Q_OBJECT
public:
    explicit Tf_eksport(Tf_main& f_main);
    PanelPlikow* panel;
    QLineEdit* Edit1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    void zapisz();  // "zapisz"

protected:
    void showEvent(QShowEvent* e) override;

private:
    Tf_main& m_main;
    bool m_pierwszy = true;  // not shown yet
};

class Tf_import : public QDialog {
    Q_OBJECT
public:
    explicit Tf_import(Tf_main& f_main);
    PanelPlikow* panel;
    QPushButton* Button1;
    QPushButton* Button2;
    bool daneStartowe = false;
    void ustawMaske(const QString& maska);
    void wczytaj();  // "wczytaj"
    // Loads a data file into the survey database with the progress window and wait cursor;
    // true when loaded. Messages (also of a damaged file) are shown through Komunikat.
    // plikSesji: the file becomes ostatni_plik and the caption's file (not so for a restore
    // point, which leaves both as they were).
    bool LoadDataFile(const QString& sciezka, bool plikSesji = true);

protected:
    void showEvent(QShowEvent* e) override;

private:
    Tf_main& m_main;
    bool m_pierwszy = true;  // not shown yet
};

class Tf_otworz : public QDialog {
    Q_OBJECT
public:
    explicit Tf_otworz(Tf_main& f_main);
    PanelPlikow* panel;
    QWidget* Panel3;
    QLineEdit* Edit1;
    QPushButton* Button1;
    QPushButton* Button2;
    // What callers set before showing it.
    void przygotuj(const QString& tytul, const QString& maska, const QString& napisPrzycisku, bool listaPlikow,
                   bool poleNazwy);
    QString wybranyPlik() const;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int wynik) override;  // OK remembers the folder of the chosen file

private:
    Tf_main& m_main;
    bool m_pierwszy = true;  // not shown yet
};

class Tf_przywroc_dane : public QDialog {
    Q_OBJECT
public:
    explicit Tf_przywroc_dane(Tf_main& f_main, Tf_import& f_import);
    QListWidget* ListBox1;
    QListWidget* FileListBox1;  // hidden: the file behind each line
    QPushButton* przywroc;
    QPushButton* zrezygnuj;
    void odswiez();
    void przywrocDane();

protected:
    void showEvent(QShowEvent* e) override;

private:
    Tf_main& m_main;
    bool m_pierwszy = true;  // not shown yet
    Tf_import& m_import;
};

class Tf_laczenie : public QDialog {
    Q_OBJECT
public:
    explicit Tf_laczenie(Tf_main& f_main);
    QStackedWidget* strony;
    QListWidget* CheckListBox1;
    PanelPlikow* panel;
    QPushButton* wszystkie;
    QPushButton* zaden;
    QPushButton* dalej;
    QPushButton* wroc1;
    QPushButton* polacz;
    QPushButton* wroc2;
    void polaczDane();  // "połącz dane"

protected:
    void showEvent(QShowEvent* e) override;

private:
    Tf_main& m_main;
};

// The menu "Operacje na danych", its windows, and the main window's hooks for saving,
// backups and loading.
class OperacjeNaDanych : public QObject {
    Q_OBJECT
public:
    explicit OperacjeNaDanych(Tf_main& f_main);
    Tf_eksport* f_eksport;
    Tf_import* f_import;
    Tf_otworz* f_otworz;
    Tf_przywroc_dane* f_przywroc_dane;
    Tf_laczenie* f_laczenie;
    // Saves the reporting year (section save of page 100) before a data file is written;
    // set by the section store.
    std::function<void()> zapiszRokSprawozdania;

    void NowaJednostka();
    void WczytajDane(bool jakoStartowe);
    bool ZapiszDane();
    void ZapiszDaneJako();
    // "Eksport ankiety do arkusza": the whole survey to an XLSX workbook chosen in Tf_otworz.
    void EksportAnkietyDoArkusza();
    void LaczenieDanych();
    void ZrobKopie();
    void PrzywrocDane();
    void UtworzPunktPrzywracania();
    bool MakeBackup();
    // The restore point made before a command replaces or changes the data. When it cannot be
    // made the user is told why and asked whether to go on without it; true to go on.
    // nowyPunkt: a point of the same minute is kept and the new one named with the seconds too.
    bool KopiaPrzedZmiana(bool nowyPunkt = false);

private:
    Tf_main& m_main;
};

// Builds the menu as the first one of the main window's menu bar.
OperacjeNaDanych* zbudujOperacjeNaDanych(Tf_main& f_main);

}  // namespace velmira
