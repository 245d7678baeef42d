#include "tf_main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "archive/okna_danych.h"
#include "print/drukowanie.h"
#include "shell/drobne.h"
#include "shell/klawisze.h"
#include "shell/strony_sekcji.h"
#include "shell/tprogressfrm.h"
#include "shell/tf_sprawdzenie.h"
#include "shell/tf_wiadomosc.h"
#include "shell/tytuly_sekcji.h"
#include "store/dziennik_niezapisanych.h"

namespace velmira {

namespace {

// Items of the section combo: the selected one white on the highlight colour,
// the others navy on the combo's colour, text 4 pixels from the left edge.
class RysowanieSekcji : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        const bool wybrany = opt.state & QStyle::State_Selected;
        p->save();
        p->fillRect(opt.rect, wybrany ? opt.palette.color(QPalette::Highlight) : opt.palette.color(QPalette::Base));
        p->setPen(wybrany ? QColor(Qt::white) : QColor(0, 0, 128));
        p->setFont(opt.font);
        p->drawText(opt.rect.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                    idx.data().toString());
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(opt, idx);
        s.setHeight(qMax(16, s.height()));
        return s;
    }
};

// The section page control. Its tabs are hidden and pages change only through the section
// combo: the keys that would switch its pages (Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgUp, Ctrl+PgDn)
// only settle the pending changes of the shown section and leave the page as it is.
class StronySekcjiTmain : public QTabWidget {
public:
    StronySekcjiTmain(std::function<void()> zatwierdz, QWidget* rodzic)
        : QTabWidget(rodzic), m_zatwierdz(std::move(zatwierdz)) {}

    static bool klawiszZmianyStrony(const QKeyEvent* e)
    {
        if (!(e->modifiers() & Qt::ControlModifier)) return false;
        switch (e->key()) {
        case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_PageUp: case Qt::Key_PageDown: return true;
        default: return false;
        }
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!klawiszZmianyStrony(e)) {
            QTabWidget::keyPressEvent(e);
            return;
        }
        e->accept();
        if (m_zatwierdz) m_zatwierdz();
    }

private:
    std::function<void()> m_zatwierdz;
};

}  // namespace

Tf_main::Tf_main(const QString& katalog, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("f_main"));
    setWindowTitle(QStringLiteral("Velmira jednostki"));
    m_k.katalog_programu = katalog;
    m_okno = std::make_unique<OdpowiadajacyOkno>(&m_k);
    EnterNaPrzyciskach();
    m_komunikaty = std::make_unique<Komunikaty>(m_k.komunikaty, m_okno.get());

    auto* srodek = new QWidget(this);
    auto* uklad = new QVBoxLayout(srodek);
    uklad->setContentsMargins(4, 4, 4, 4);
    auto* gora = new QHBoxLayout;
    auto* label72 = new QLabel(QStringLiteral("Zakres danych:"), srodek);
    label72->setObjectName(QStringLiteral("Label72"));
    m_combo = new QComboBox(srodek);
    m_combo->setObjectName(QStringLiteral("ComboBox1"));
    m_combo->setMaxVisibleItems(26);
    m_combo->setItemDelegate(new RysowanieSekcji(m_combo));
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_combo->setMinimumContentsLength(40);
    for (const char* t : TYTULY_SEKCJI) m_combo->addItem(QString::fromUtf8(t));
    gora->addWidget(label72);
    gora->addWidget(m_combo, 1);
    uklad->addLayout(gora);

    m_tmain = new StronySekcjiTmain([this] { ZatwierdzZmiany(); }, srodek);
    m_tmain->setObjectName(QStringLiteral("tmain"));
    for (int i = 0; i < LICZBA_SEKCJI; ++i) {
        auto* strona = new QWidget(m_tmain);
        strona->setObjectName(QStringLiteral("t%1").arg(i));
        m_tmain->addTab(strona, QString::number(i + 1));
    }
    for (const char* n : {"TabSheet1", "TabSheet2"}) {
        auto* strona = new QWidget(m_tmain);
        strona->setObjectName(QLatin1String(n));
        m_tmain->addTab(strona, QString());
    }
    m_tmain->tabBar()->hide();  // sections are chosen with the combo, never with tabs
    // Nor with Tab: from the combo Tab goes straight to the shown page's fields.
    m_tmain->setFocusPolicy(Qt::NoFocus);
    m_tmain->tabBar()->setFocusPolicy(Qt::NoFocus);
    m_tmain->setDocumentMode(true);
    uklad->addWidget(m_tmain, 1);
    setCentralWidget(srodek);

    connect(m_combo, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        if (!ZatwierdzZmiany()) {
            // The shown section kept its pending changes: the combo names it again.
            if (m_tmain->currentIndex() < LICZBA_SEKCJI) m_combo->setCurrentIndex(m_tmain->currentIndex());
            return;
        }
        pokazSekcje(i);
    });

    m_progress = new TProgressFrm(this);
    m_stronySekcji = new StronySekcji(this);
    zbudujMenu();
    m_drobne = new OknaDrobne(this);
}

Tf_main::~Tf_main() = default;

void Tf_main::zbudujMenu()
{
    // "Operacje na danych", its windows and the data-file hooks; a data file always holds
    // the reporting year chosen on the page, saved or not.
    OperacjeNaDanych* operacje = zbudujOperacjeNaDanych(*this);
    operacje->zapiszRokSprawozdania = [this] { m_stronySekcji->zapiszRokSprawozdania(); };
    QMenu* ustawienia = menuBar()->addMenu(QStringLiteral("&Ustawienia"));
    ustawienia->setObjectName(QStringLiteral("mUstawienia"));
    QAction* przywroc = ustawienia->addAction(QStringLiteral("&Przywróć wszystkie komunikaty programu"));
    przywroc->setObjectName(QStringLiteral("PrzywrocKomunikaty"));
    connect(przywroc, &QAction::triggered, this, [this] {
        if (!ZatwierdzZmiany()) return;
        m_komunikaty->przywrocWszystkie();
    });
    QAction* koniec = menuBar()->addAction(QStringLiteral("&Koniec"));
    koniec->setObjectName(QStringLiteral("Koniec"));
    connect(koniec, &QAction::triggered, this, &QWidget::close);
    zbudujDrukowanie(*this);
    zbudujSprawdzenie(*this);
}

void Tf_main::ustawOdpowiadajacego(Odpowiadajacy* o) { m_komunikaty->ustawOdpowiadajacego(o ? o : m_okno.get()); }

int Tf_main::Komunikat(const QString& tekst, int przyciski, int nr) { return m_komunikaty->Komunikat(tekst, przyciski, nr); }
int Tf_main::Komunikat(int nr) { return m_komunikaty->Komunikat(nr); }

void Tf_main::PokazPodpowiedz(int n) { m_drobne->PokazPodpowiedz(n); }

void Tf_main::CzytajUstawienia()
{
    m_ini.wczytaj(m_k.sciezkaUstawien());
    velmira::CzytajUstawienia(m_ini, m_k);
    if (przeczytanoUstawienia) przeczytanoUstawienia();
}

void Tf_main::ZapiszUstawienia()
{
    if (zapisywanieUstawien) zapisywanieUstawien();
    velmira::ZapiszUstawienia(m_ini, m_k);
    m_ini.zapisz(m_k.sciezkaUstawien());
}

bool Tf_main::ZatwierdzZmiany()
{
    if (!m_k.zmiany_w_toku) return true;
    return zatwierdzZmianySekcji ? zatwierdzZmianySekcji() : true;
}

void Tf_main::pokazSekcje(int indeks)
{
    if (indeks < 0 || indeks >= LICZBA_SEKCJI) return;
    m_tmain->setCurrentIndex(indeks);
    if (pokazanoSekcje) pokazanoSekcje(indeks);
}

void Tf_main::PokazSekcje1()
{
    m_combo->setCurrentIndex(0);
    pokazSekcje(0);  // page t0, sub-page t05 and its change step
    WczytajWszystkieSekcje();
}

void Tf_main::ustawTytul()
{
    setWindowTitle(m_k.ostatni_plik.isEmpty() ? QStringLiteral("Velmira jednostki")
                                              : QStringLiteral("Velmira jednostki - ") + m_k.ostatni_plik);
}

bool Tf_main::uruchom(const QStringList& argumenty)
{
    m_k.zmiany_w_toku = false;
    CzytajUstawienia();
    m_k.sciezka_bazy = m_k.katalog_programu + QStringLiteral("dane/velmira.mdb");

    if (sprawdzAktualizacje && sprawdzAktualizacje(argumenty)) {
        m_zakonczone = true;
        m_poAktualizacji = true;
        return false;
    }

    const bool zachowajBaze = sprawdzNiezapisane && sprawdzNiezapisane(odciskBazy(m_k.sciezka_bazy));

    QString blad;
    if (!m_baza.otworz(m_k.sciezka_bazy, m_k.sciezkaListyCzasopism(), &blad)) {
        Komunikat(blad + QStringLiteral("\nProgram zostanie zamknięty."), DALEJ, 0);
        m_zakonczone = true;
        return false;
    }

    m_drobne->wypelnijWersje();

    if (argumenty.size() > 1 && argumenty[1].contains(QLatin1String(".dvx"))) m_k.ostatni_plik = argumenty[1];
    if (m_k.ostatni_plik.isEmpty() || !QFileInfo(m_k.ostatni_plik).isFile()) {
        Komunikat(QStringLiteral("Uwaga! Ostatnio zapisany plik jest niedostępny.\nProgram wczyta dane z tymczasowej bazy danych."),
                  DALEJ, 0);
        m_k.ostatni_plik.clear();
    }
    m_k.dane_startowe = false;
    // A file that was not loaded (refused, damaged, older version declined) is not the session's
    // file: the survey database does not hold its data, so nothing may be saved into it.
    const bool plikDoWczytania = !m_k.ostatni_plik.isEmpty() && !m_k.ostatni_plik.contains(QLatin1String(".mdb")) &&
                                 m_k.ostatni_plik.contains(QLatin1String(".dvx"));
    if (plikDoWczytania && (zachowajBaze || (przedWczytaniemPliku && !przedWczytaniemPliku()))) {
        // The survey database keeps the saved work the file does not hold yet; it stays tied
        // to that file, unsaved.
        m_k.dane_zapisane = false;
    } else if (plikDoWczytania && bazaZgodnaZPlikiem && bazaZgodnaZPlikiem(m_k.ostatni_plik)) {
        // Loading would copy in what the database holds already.
        m_k.dane_zapisane = true;
    } else if (plikDoWczytania && LoadDataFile && LoadDataFile(m_k.ostatni_plik)) {
        m_k.dane_zapisane = true;
    } else {
        m_k.ostatni_plik.clear();
        m_k.dane_zapisane = false;
    }
    ustawTytul();
    WczytajWszystkieSekcje();

    m_tmain->setCurrentIndex(LICZBA_SEKCJI);  // blank page while the window is prepared
    m_drobne->przygotujGlowneOkno();
    m_combo->setCurrentIndex(0);
    pokazSekcje(0);
    if (poUruchomieniu) poUruchomieniu();
    return true;
}

void Tf_main::zakonczPoAktualizacji()
{
    m_zakonczone = true;
    m_poAktualizacji = true;
    close();
}

void Tf_main::WczytajWszystkieSekcje()
{
    // 26 steps: sections 1..24, with 22 and 24 shown for two steps each.
    static constexpr int SEKCJA_KROKU[26] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                             14, 15, 16, 17, 18, 19, 20, 21, 22, 22, 23, 24, 24};
    m_progress->rozpocznij(QStringLiteral("Wczytywanie danych"), 24, 0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (int krok = 1; krok <= 26; ++krok) {
        m_progress->krok(QString::fromUtf8(TYTULY_SEKCJI[SEKCJA_KROKU[krok - 1] - 1]));
        if (wczytajKrokSekcji) wczytajKrokSekcji(krok);
    }
    m_progress->zakoncz();
    QApplication::restoreOverrideCursor();
}

void Tf_main::AutomatycznyPunktPrzywracania()
{
    QDir().mkpath(m_k.katalogArchiwum());
    const QStringList nazwy = QDir(m_k.katalogArchiwum()).entryList({QStringLiteral("*.nar")}, QDir::Files);
    if (potrzebnyPunktPrzywracania(nazwy, QDate::currentDate()) && MakeBackup) MakeBackup();
}

bool Tf_main::sekwencjaZamkniecia()
{
    // The page being edited is settled first (saved or dropped), so that answering "Nie" to
    // closing leaves no page half-way in edit mode.
    if (!ZatwierdzZmiany()) return false;
    if (Komunikat(1) != WYNIK_PIERWSZY) return false;
    if (!m_k.dane_zapisane && zapiszDane) {
        if (Komunikat(QStringLiteral("Wprowadzone dane nie zostały zapisane i z chwilą zamknięcia programu zostaną utracone.\nCzy przed zamknięciem programu chcesz zapisać dane?"),
                      TAK | NIE, 0) == WYNIK_PIERWSZY)
            zapiszDane();
    }
    if (Komunikat(2) == WYNIK_PIERWSZY && pokazOknoZapisu) pokazOknoZapisu();
    ZapiszUstawienia();
    m_drobne->zamknijPomoc();
    m_baza.zamknij();
    AutomatycznyPunktPrzywracania();
    return true;
}

void Tf_main::closeEvent(QCloseEvent* e)
{
    if (m_zakonczone || m_zamykanie) {
        e->accept();
        return;
    }
    m_zamykanie = true;
    const bool zamknij = sekwencjaZamkniecia();
    m_zamykanie = false;
    if (zamknij) {
        m_zakonczone = true;
        e->accept();
    } else {
        e->ignore();
    }
}

}  // namespace velmira
