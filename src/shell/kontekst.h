#pragma once
// Application context shared by every window, and the settings file that persists it.

#include <QDate>
#include <QString>
#include <array>

#include "plik_ini.h"

namespace velmira {

// Secondary windows that remember size, position and the maximized flag, in flag order.
enum OknoPomocnicze {
    OKNO_POPUPY = 0,
    OKNO_WYKAZY,
    OKNO_IMPORT_WYKAZU,
    OKNO_LISTA_DELVAS,
    OKNO_LACZENIE,
    OKNO_WYDRUK,
    OKNO_PODGLAD,
    OKNO_EDIT,
    LICZBA_OKIEN
};
inline constexpr std::array<const char*, LICZBA_OKIEN> NAZWY_OKIEN = {
    "f_popupy", "f_wykazy", "f_import_wykazu", "f_lista_delvas", "f_laczenie", "f_wydruk", "f_podglad", "f_edit"};

struct StanOkna {
    int height = 400;
    int width = 600;
    int left = 0;
    int top = 0;
};

inline constexpr int LICZBA_KOMUNIKATOW = 26;

struct KontekstAplikacji {
    QString katalog_programu;  // ends with '/'
    QString sciezka_bazy;
    QString ostatni_plik;
    QString ostatni_folder;  // folder last used in the save and load windows
    bool dane_zapisane = false;
    bool zmiany_w_toku = false;
    bool dane_startowe = false;
    int rok_sprawozdania = 2007;  // reporting year, 2007 or 2008; set by the load of section 1
    QString czcionkaNazwa = QStringLiteral("Arial");
    int czcionkaRozmiar = 12;
    std::array<bool, LICZBA_OKIEN> okno_zmaksymalizowane{};
    std::array<StanOkna, LICZBA_OKIEN> okna{};
    QString panele;  // `Panels` of the detail window
    std::array<int, LICZBA_KOMUNIKATOW + 1> komunikaty{};  // index 1..26

    KontekstAplikacji();
    QString sciezkaUstawien() const { return katalog_programu + QStringLiteral("velmira.ini"); }
    QString sciezkaListyCzasopism() const { return katalog_programu + QStringLiteral("dane/lista_czasopism.mdb"); }
    QString katalogArchiwum() const { return katalog_programu + QStringLiteral("archiwum"); }
};

// `Visible` of section `Messages`: character i is the state of notice i; missing ones are 1.
void komunikatyZTekstu(const QString& tekst, std::array<int, LICZBA_KOMUNIKATOW + 1>& komunikaty);
QString komunikatyDoTekstu(const std::array<int, LICZBA_KOMUNIKATOW + 1>& komunikaty);

// Reads and writes the keys of velmira.ini into and from the context.
void CzytajUstawienia(const PlikIni& ini, KontekstAplikacji& k);
void ZapiszUstawienia(PlikIni& ini, const KontekstAplikacji& k);

// Date of a restore point a_YYYY_MM_DD-HH_MM.nar; invalid when the name does not fit.
QDate dataPunktuPrzywracania(const QString& nazwaPliku);
// True when a weekly restore point is due: the newest date among the names (1 January
// 1980 when there is none) lies more than seven whole days before `dzis`.
bool potrzebnyPunktPrzywracania(const QStringList& nazwyArchiwow, const QDate& dzis);

}  // namespace velmira
