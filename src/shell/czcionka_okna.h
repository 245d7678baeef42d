#pragma once
// The user's font on every window: `UstawCzcionke` gives the controls the font and the
// sizes that follow from it, `UlozKontrolki` lets the layouts run again.
//
// Conventions read by the size rules:
// - a control whose dynamic property "tag" is -1 is left alone;
// - a line edit with an input mask, or named me<digit>..., is a mask edit;
// - a list grid (TStringGridPR2) is fitted with DopasujSiatke after its default row height
//   was set; another grid (QTableView) may offer `Q_INVOKABLE void DopasujSiatke()` for that; a container may offer `Q_INVOKABLE void przyZmianieRozmiaru()`
//   (its own resize handler: re-centring buttons and the like, never a call back into
//   UlozKontrolki), run by `UlozKontrolki` deepest first;
// - list views get the item height in the property "wysokoscPozycji" (custom delegates may
//   read it; plain views get a delegate that applies it).

#include <QFont>

class QWidget;
class QLineEdit;
class QPushButton;

namespace velmira {

struct KontekstAplikacji;

// czcionka: name and size of the context, plain style.
QFont czcionkaUzytkownika(const KontekstAplikacji& k);
// Text height used by the size rules (height of "Tj").
int wysokoscTekstu(const QFont& f);
// Width of a mask edit: room for "999999999,99" (or its text, when longer) in its font plus
// the edit's frame.
int szerokoscPolaMaski(const QLineEdit* pole);
// A captioned push button's size: its caption in its font with a margin (called again when
// the caption changes, e.g. a list count growing to four digits).
void DopasujDoNapisu(QPushButton* przycisk);

void UstawCzcionke(QWidget* kontener, const QFont& czcionka);
void UlozKontrolki(QWidget* kontener);
// What every window does when it is shown: UstawCzcionke with the user's font, then UlozKontrolki.
void PrzygotujOkno(QWidget* okno, const KontekstAplikacji& k);
// Makes `okno` run PrzygotujOkno each time it is shown.
void PrzygotowujPrzyPokazaniu(QWidget* okno, const KontekstAplikacji* k);

// First columns of the discipline and activity lists (lv021, lv031) when the window has them:
// the larger of (heading width + 8) and the widest item, plus 8.
void UstawPierwszeKolumny(QWidget* okno);

}  // namespace velmira
