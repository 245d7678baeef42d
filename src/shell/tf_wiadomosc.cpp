/*
 * Builds a message window with up to two buttons and an optional check box, sized to its text and
 * centred on the primary screen. The constructor measures the text with the given font,
 * obliczUklad turns the measurements into plain coordinates without touching a widget, and the
 * constructor then places the panels, label and buttons by them. The buttons end the dialog
 * through done() with their own result codes, while Escape and closing by the system both arrive
 * at reject(), which tells them apart by m_zamykanieSystemowe. OdpowiadajacyOkno::pokaz runs the
 * window modally and turns the outcome into an Odpowiedz.
 */
#include "tf_wiadomosc.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace velmira {

namespace {
constexpr int SZEROKOSC_PRZYCISKU = 77;
constexpr int MAKS_SZEROKOSC_ETYKIETY = 400;
const QColor KOLOR_TLA(254, 248, 224);
const QColor KOLOR_PANELI(253, 239, 196);
}  // namespace

// For a text 300 wide and 19 high, a button panel 35 high and no check box, the client area is 348
// by 70 and the label stands at 24, 8.
UkladWiadomosci obliczUklad(const WymiaryWiadomosci& w)
{
    UkladWiadomosci u;
    if (w.szerokoscTekstu <= MAKS_SZEROKOSC_ETYKIETY) {
        u.etykietaSzerokosc = w.szerokoscTekstu;
        u.etykietaWysokosc = w.wysokoscTekstuBezZaw;
        u.zawijanie = false;
    } else {
        u.etykietaSzerokosc = MAKS_SZEROKOSC_ETYKIETY;
        u.etykietaWysokosc = w.wysokoscTekstuZaw400;
        u.zawijanie = true;
    }
    u.przyciskWysokosc = w.wysokoscTj + 8;
    // The indicator is taken to be as wide as the box is high, with 4 to spare.
    u.poleSzerokosc = w.szerokoscNapisuPola + w.wysokoscPola + 4;

    u.szerokoscKlienta = u.etykietaSzerokosc + 48;
    // A short text must not cut the check box: with a text 100 wide and a box 264 wide the client
    // grows from 148 to 272.
    if (w.zPolem && u.szerokoscKlienta < u.poleSzerokosc + 8) u.szerokoscKlienta = u.poleSzerokosc + 8;
    u.etykietaLewo = (u.szerokoscKlienta - u.etykietaSzerokosc) / 2;

    u.wysokoscKlienta = u.etykietaWysokosc + w.wysokoscPaneluPrzyciskow + 16;
    u.etykietaGora = (u.wysokoscKlienta - w.wysokoscPaneluPrzyciskow - u.etykietaWysokosc) / 2;
    if (w.zPolem) {
        u.wysokoscKlienta += w.wysokoscPaneluPola;
        u.etykietaGora = (u.wysokoscKlienta - w.wysokoscPaneluPrzyciskow - w.wysokoscPaneluPola - u.etykietaWysokosc) / 2;
    }

    if (w.liczbaPrzyciskow == 1) {
        u.przycisk1Lewo = (u.szerokoscKlienta - SZEROKOSC_PRZYCISKU) / 2;
        // With one button both positions are the same, so it is centred whichever of the two
        // carries the caption.
        u.przycisk2Lewo = u.przycisk1Lewo;
    } else {
        // The pair is centred with a gap of 8: at a client width of 348 the buttons start at 93
        // and 178.
        u.przycisk1Lewo = u.szerokoscKlienta / 2 - SZEROKOSC_PRZYCISKU - 4;
        u.przycisk2Lewo = u.przycisk1Lewo + SZEROKOSC_PRZYCISKU + 8;
    }
    u.poleLewo = (u.szerokoscKlienta - u.poleSzerokosc) / 2;
    return u;
}

Tf_wiadomosc::Tf_wiadomosc(const QString& tekst, int przyciski, bool zPolemWyboru, const QFont& czcionka,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("f_wiadomosc"));
    setWindowTitle(QStringLiteral("Velmira jednostki"));
    setFont(czcionka);
    m_zPolem = zPolemWyboru;
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, KOLOR_TLA);
    setPalette(pal);

    auto panel = [this](const char* nazwa) {
        auto* p = new QFrame(this);
        p->setObjectName(QLatin1String(nazwa));
        p->setAutoFillBackground(true);
        QPalette pp = p->palette();
        pp.setColor(QPalette::Window, KOLOR_PANELI);
        p->setPalette(pp);
        return p;
    };
    m_panel3 = panel("Panel3");
    m_panel1 = panel("Panel1");
    m_panel0 = panel("Panel0");

    m_label = new QLabel(tekst, m_panel3);
    m_label->setObjectName(QStringLiteral("Label1"));
    // Plain text keeps markup characters literal and matches the measurements below, which know
    // nothing of rich text.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setFont(czcionka);

    m_pole = new QCheckBox(QStringLiteral("nie pokazuj więcej tego komunikatu"), m_panel1);
    m_pole->setObjectName(QStringLiteral("CheckBox1"));

    m_p1 = new QPushButton(m_panel0);
    m_p1->setObjectName(QStringLiteral("SpeedButtonPR1"));
    m_p2 = new QPushButton(m_panel0);
    m_p2->setObjectName(QStringLiteral("SpeedButtonPR2"));
    connect(m_p1, &QPushButton::clicked, this, [this] { done(WYNIK_PIERWSZY); });
    connect(m_p2, &QPushButton::clicked, this, [this] { done(WYNIK_DRUGI); });

    const NapisyPrzyciskow napisy = napisyPrzyciskow(przyciski);
    m_p1->setText(napisy.pierwszy);
    m_p2->setText(napisy.drugi);
    m_p1->setVisible(!napisy.pierwszy.isEmpty());
    m_p2->setVisible(!napisy.drugi.isEmpty());

    // Measurements with the window's font.
    const QFontMetrics fm(czcionka);
    QString jednaLinia = tekst;
    // Line breaks are dropped only for the width, so two lines of 250 count as 500 and get the
    // wrapped label 400 wide.
    jednaLinia.remove(QLatin1Char('\n'));
    WymiaryWiadomosci w{};
    w.szerokoscTekstu = fm.horizontalAdvance(jednaLinia);
    w.wysokoscTekstuBezZaw = fm.boundingRect(QRect(0, 0, qMax(1, w.szerokoscTekstu), 100000), 0, tekst).height();
    w.wysokoscTekstuZaw400 =
        fm.boundingRect(QRect(0, 0, MAKS_SZEROKOSC_ETYKIETY, 100000), Qt::TextWordWrap, tekst).height();
    w.wysokoscTj = fm.height();
    const QFontMetrics fmPola(m_pole->font());
    w.szerokoscNapisuPola = fmPola.horizontalAdvance(m_pole->text());
    w.wysokoscPola = m_pole->sizeHint().height();
    const int wysPrzycisku = w.wysokoscTj + 8;
    w.wysokoscPaneluPrzyciskow = wysPrzycisku + 8;  // border 4 above and below
    w.wysokoscPaneluPola = w.wysokoscPola + 16;     // border 8 above and below
    w.liczbaPrzyciskow = qMax(1, napisy.ileWidocznych());
    w.zPolem = zPolemWyboru;
    m_uklad = obliczUklad(w);
    const UkladWiadomosci& u = m_uklad;

    m_label->setWordWrap(u.zawijanie);
    const int wysPaneluPola = zPolemWyboru ? w.wysokoscPaneluPola : 0;
    m_panel1->setVisible(zPolemWyboru);
    // The panels are stacked from the bottom: buttons, then the box, and the text takes what is
    // left. No layout manager is used, hence the fixed size below.
    m_panel0->setGeometry(0, u.wysokoscKlienta - w.wysokoscPaneluPrzyciskow, u.szerokoscKlienta, w.wysokoscPaneluPrzyciskow);
    m_panel1->setGeometry(0, u.wysokoscKlienta - w.wysokoscPaneluPrzyciskow - wysPaneluPola, u.szerokoscKlienta, wysPaneluPola);
    m_panel3->setGeometry(0, 0, u.szerokoscKlienta, u.wysokoscKlienta - w.wysokoscPaneluPrzyciskow - wysPaneluPola);
    m_label->setGeometry(u.etykietaLewo, u.etykietaGora, u.etykietaSzerokosc, u.etykietaWysokosc);
    m_p1->setGeometry(u.przycisk1Lewo, 4, SZEROKOSC_PRZYCISKU, u.przyciskWysokosc);
    m_p2->setGeometry(u.przycisk2Lewo, 4, SZEROKOSC_PRZYCISKU, u.przyciskWysokosc);
    m_pole->setGeometry(u.poleLewo, 8, u.poleSzerokosc, w.wysokoscPola);
    setFixedSize(u.szerokoscKlienta, u.wysokoscKlienta);

    if (QScreen* ekran = QGuiApplication::primaryScreen())
        move(ekran->availableGeometry().center() - QPoint(u.szerokoscKlienta / 2, u.wysokoscKlienta / 2));
    // The window is not shown yet, so the captions (not isVisible) tell which buttons are in use.
    // The first button in use takes the focus and answers Enter; "Nie" does so instead on a
    // question whose "Tak" discards the user's work.
    const bool pierwszyWUzyciu = !napisy.pierwszy.isEmpty();
    QPushButton* pierwszy = pierwszyWUzyciu || napisy.drugi.isEmpty() ? m_p1 : m_p2;
    QPushButton* domyslny = (przyciski & DOMYSLNIE_NIE) && !napisy.drugi.isEmpty() ? m_p2 : pierwszy;
    domyslny->setDefault(true);
    domyslny->setFocus(Qt::OtherFocusReason);
    m_jedenPrzycisk = napisy.ileWidocznych() <= 1 ? pierwszy : nullptr;
}

void Tf_wiadomosc::reject()
{
    // Escape never answers a question: with two buttons the user must pick one. A window with a
    // single button is closed by Escape as by that button. Closing by the system still gives 2.
    if (m_zamykanieSystemowe) {
        QDialog::reject();
        return;
    }
    // With two buttons m_jedenPrzycisk is null and the key has no effect. click() goes through the
    // button's own handler, so the result is the same as from the mouse.
    if (m_jedenPrzycisk) m_jedenPrzycisk->click();
}

void Tf_wiadomosc::closeEvent(QCloseEvent* e)
{
    // QDialog::closeEvent calls reject() itself. Without the flag a system close would press the
    // single button, or be refused when there are two.
    m_zamykanieSystemowe = true;
    QDialog::closeEvent(e);
    m_zamykanieSystemowe = false;
}

// The box exists even when it was not asked for, so m_zPolem is checked first.
bool Tf_wiadomosc::zaznaczone() const { return m_zPolem && m_pole->isChecked(); }

Odpowiedz OdpowiadajacyOkno::pokaz(const QString& tekst, int przyciski, bool zPolemWyboru)
{
    QFont f(m_k ? m_k->czcionkaNazwa : QStringLiteral("Arial"));
    f.setPointSize(m_k ? m_k->czcionkaRozmiar : 12);
    Tf_wiadomosc okno(tekst, przyciski, zPolemWyboru, f);
    Odpowiedz o;
    const int r = okno.exec();
    // A code other than those of the two buttons counts as closed, such as the one QDialog::reject
    // leaves.
    o.wynik = (r == WYNIK_PIERWSZY || r == WYNIK_DRUGI) ? r : WYNIK_ZAMKNIETO;
    o.zaznaczone = okno.zaznaczone();
    return o;
}

}  // namespace velmira
