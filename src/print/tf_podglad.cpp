/*
 * Shows a finished report and sends it to a printer, a PDF file or the page preview. The editor
 * displays the very document owned by m_raport, so a font change reaches screen and paper alike.
 * Both buttons check the printer list first; drukuj then prints the whole report through drukujNa,
 * while podglad lays out the pages for the current printer, opens the preview on them and gets
 * page ranges back through a callback that ends in drukujNa too. m_biezaca carries the printer
 * choice between these steps.
 */
#include "print/tf_podglad.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "print/tf_richeditpr3_preview.h"
#include "shell/czcionka_okna.h"
#include "shell/komunikaty.h"
#include "shell/kontekst.h"
#include "shell/stan_okna.h"
#include "shell/tf_setfont.h"

namespace velmira {

// The PDF target comes last, so the result has an entry even when no printer is installed, and a
// real printer is preferred wherever the first entry is taken.
QStringList dostepneDrukarki(const QStringList& zainstalowane) {
    return zainstalowane + QStringList{QString::fromUtf8(PLIK_PDF)};
}

QStringList zainstalowaneDrukarki() { return QPrinterInfo::availablePrinterNames(); }

// The number is the answer, not a truth value: 2 means no printer, so callers must compare with 1.
int CzyJestDrukarka(const QStringList& drukarki, Komunikaty& kom) {
    if (!drukarki.isEmpty()) return 1;
    kom.Komunikat(QStringLiteral("Przygotowanie podglądu wydruku oraz wydruk nie sa możliwe.\nW systemie nie została "
                                 "zainstalowana żadna drukarka"),
                  DALEJ, 0);
    return 2;
}

Tf_podglad::Tf_podglad(KontekstAplikacji* k, Komunikaty* kom, QWidget* parent)
    : QDialog(parent, Qt::Window), m_k(k), m_kom(kom) {
    setObjectName(QStringLiteral("f_podglad"));
    setWindowTitle(QStringLiteral("Dane szczegółowe"));
    setModal(true);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);

    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MainMenu1"));
    v->setMenuBar(menu);
    m_aDrukuj = menu->addAction(QStringLiteral("&Drukuj"));
    m_aDrukuj->setObjectName(QStringLiteral("Drukuj1"));
    m_aPodglad = menu->addAction(QStringLiteral("&Podgląd wydruku"));
    m_aPodglad->setObjectName(QStringLiteral("Podgladwydruku1"));
    QMenu* ustawienia = menu->addMenu(QStringLiteral("&Ustawienia"));
    ustawienia->setObjectName(QStringLiteral("Ustawienia1"));
    QAction* aCzcionka = ustawienia->addAction(QStringLiteral("&czcionka"));
    aCzcionka->setObjectName(QStringLiteral("czcionka1"));
    QAction* aPowrot = menu->addAction(QStringLiteral("Po&wrót"));
    aPowrot->setObjectName(QStringLiteral("Powrot1"));

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* h = new QHBoxLayout(panel);
    h->setContentsMargins(8, 4, 8, 4);
    m_drukarki = new QComboBox(panel);
    m_drukarki->setObjectName(QStringLiteral("ComboBox1"));
    m_drukarki->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_drukuj = new QToolButton(panel);
    m_drukuj->setObjectName(QStringLiteral("SpeedButton1"));
    m_drukuj->setText(QStringLiteral("Drukuj"));
    m_drukuj->setToolTip(QStringLiteral("drukuj"));
    m_podglad = new QToolButton(panel);
    m_podglad->setObjectName(QStringLiteral("SpeedButton2"));
    m_podglad->setText(QStringLiteral("Podgląd"));
    m_podglad->setToolTip(QStringLiteral("podgląd wydruku"));
    h->addWidget(m_drukarki);
    h->addWidget(m_drukuj);
    h->addWidget(m_podglad);
    h->addStretch(1);
    v->addWidget(panel);

    m_edycja = new QTextEdit(this);
    m_edycja->setObjectName(QStringLiteral("RichEditPR31"));
    m_edycja->setReadOnly(true);
    m_edycja->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The editor borrows the document; it stays the property of m_raport and has to be detached
    // before m_raport goes.
    m_edycja->setDocument(m_raport.dokument());
    v->addWidget(m_edycja, 1);

    connect(m_aDrukuj, &QAction::triggered, this, &Tf_podglad::drukuj);
    connect(m_drukuj, &QToolButton::clicked, this, &Tf_podglad::drukuj);
    connect(m_aPodglad, &QAction::triggered, this, &Tf_podglad::podglad);
    connect(m_podglad, &QToolButton::clicked, this, &Tf_podglad::podglad);
    connect(aCzcionka, &QAction::triggered, this, &Tf_podglad::czcionka);
    connect(aPowrot, &QAction::triggered, this, &QDialog::accept);

    // oknoCzcionki gets no default here, and until it is set the font command does nothing.
    drukarkiSystemu = [] { return zainstalowaneDrukarki(); };
    zapytajOPlikPdf = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Zapisz wydruk jako plik PDF"), QString(),
                                            QStringLiteral("Pliki PDF (*.pdf)"));
    };
    pokazPodglad = [](Tf_RichEditPR3_Preview& p) { p.exec(); };

    resize(800, 600);
    if (k) {
        PrzygotowujPrzyPokazaniu(this, k);
        PilnujStanuOkna(this, k, OKNO_PODGLAD);
    }
}

// The body runs before m_raport is destroyed, but the editor, a child widget, is deleted later by
// the base class. Without the detaching it would still point at a deleted document.
Tf_podglad::~Tf_podglad() {
    m_edycja->setDocument(nullptr);  // the document belongs to the report control
}

void Tf_podglad::pokazRaport() {
    m_edycja->setDocument(m_raport.dokument());
    m_edycja->moveCursor(QTextCursor::Start);
}

void Tf_podglad::wypelnijDrukarki() {
    const QStringList zainstalowane = drukarkiSystemu ? drukarkiSystemu() : QStringList();
    const QStringList drukarki = dostepneDrukarki(zainstalowane);
    // A choice that is still listed is kept. Otherwise the system's default printer is taken if it
    // is among the installed ones, else the first entry: with nothing installed that is PLIK_PDF.
    if (m_biezaca.isEmpty() || !drukarki.contains(m_biezaca)) {
        const QString domyslna = zainstalowane.isEmpty() ? QString() : QPrinterInfo::defaultPrinterName();
        m_biezaca = zainstalowane.contains(domyslna) ? domyslna : drukarki.value(0);
    }
    m_drukarki->clear();
    m_drukarki->addItems(drukarki);
    m_drukarki->setCurrentIndex(drukarki.indexOf(m_biezaca));
    const bool jest = !drukarki.isEmpty();
    m_drukuj->setEnabled(jest);
    m_aDrukuj->setEnabled(jest);
    m_podglad->setEnabled(jest);
    m_aPodglad->setEnabled(jest);
    // With AdjustToContents the size hint of the combo box follows its longest name, so the
    // minimum width is worked out after the list has been filled.
    setMinimumWidth(m_drukarki->geometry().left() + m_drukarki->sizeHint().width() + m_drukuj->sizeHint().width() +
                    m_podglad->sizeHint().width() + 32);
}

void Tf_podglad::showEvent(QShowEvent* e) {
    // The user's font may have changed since the last showing, so it is read again each time,
    // ahead of wypelnijDrukarki, whose width calculation depends on it.
    if (m_k) {
        QFont f = font();
        f.setFamily(m_k->czcionkaNazwa);
        f.setPointSize(m_k->czcionkaRozmiar);
        setFont(f);
    }
    wypelnijDrukarki();
    QDialog::showEvent(e);
}

void Tf_podglad::komunikat(const QString& tekst, int przyciski, int nr) {
    if (m_kom) m_kom->Komunikat(tekst, przyciski, nr);
}

// The printer is set up here with the same resolution mode and orientation as in drukujNa. Change
// both together, or the preview is laid out for other page measures than the print uses.
MiaryUrzadzenia Tf_podglad::miaryDrukarki(const QString& drukarka) const {
    if (drukarka == QLatin1String(PLIK_PDF)) return miaryPdf();
    QPrinter p(QPrinterInfo::printerInfo(drukarka), QPrinter::HighResolution);
    p.setPageOrientation(QPageLayout::Portrait);
    return miaryUrzadzenia(p);
}

bool Tf_podglad::drukujNa(const QString& drukarka, const std::optional<QVector<int>>& strony,
                          const UkladStron* uklad) {
    QString blad;
    // An empty range is refused before anything is asked.
    if (strony && strony->isEmpty()) {
        komunikat(QStringLiteral("W podanym zakresie nie ma żadnej strony do wydrukowania."), DALEJ, 0);
        return false;
    }
    if (drukarka == QLatin1String(PLIK_PDF)) {
        QString plik = zapytajOPlikPdf ? zapytajOPlikPdf() : QString();
        // A cancelled file dialog is no error, so it ends without a message.
        if (plik.isEmpty()) return false;
        // "raport" becomes "raport.pdf", while "raport.PDF" is left as it is.
        if (!plik.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) plik += QStringLiteral(".pdf");
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const int n = zapiszPdf(plik, m_raport, strony, &blad, uklad);
        // The wait cursor is taken back before a message can appear, as it would otherwise cover
        // the message window too.
        QApplication::restoreOverrideCursor();
        if (n <= 0) {
            komunikat(blad, DALEJ, 0);
            return false;
        }
        return true;
    }
    QPrinter p(QPrinterInfo::printerInfo(drukarka), QPrinter::HighResolution);
    p.setPageOrientation(QPageLayout::Portrait);
    p.setDocName(m_raport.tytul_dokumentu.isEmpty() ? QStringLiteral("Velmira jednostki") : m_raport.tytul_dokumentu);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The lambda lets the print run find out that the job was aborted on the printer. A negative
    // result is an error explained in blad; zero means that no page was printed.
    const int n =
        drukujNaUrzadzeniu(p, m_raport, strony, &blad, [&p] { return p.printerState() == QPrinter::Aborted; }, uklad);
    QApplication::restoreOverrideCursor();
    if (n <= 0) {
        komunikat(n < 0 ? blad : QStringLiteral("W podanym zakresie nie ma żadnej strony do wydrukowania."), DALEJ, 0);
        return false;
    }
    return true;
}

void Tf_podglad::drukuj() {
    const QStringList drukarki = dostepneDrukarki(drukarkiSystemu ? drukarkiSystemu() : QStringList());
    if (drukarki.isEmpty()) {
        komunikat(QStringLiteral("W systemie nie została zainstalowana żadna drukarka - wydruk nie jest możliwy"),
                  DALEJ, 0);
        return;
    }
    if (m_drukarki->currentIndex() < 0) {
        komunikat(QStringLiteral("Nie została wybrana żadna drukarka - wydruk nie jest możliwy"), DALEJ, 0);
        return;
    }
    // The choice in the combo box becomes the current printer here, before printing, so it holds
    // even if the print fails or is cancelled.
    m_biezaca = m_drukarki->currentText();
    if (m_kom && CzyJestDrukarka(drukarki, *m_kom) != 1) return;
    // The window closes after a successful print; a refusal, a cancelled file dialog or an error
    // leaves it open for another try.
    if (drukujNa(m_biezaca, std::nullopt)) accept();
}

void Tf_podglad::podglad() {
    const QStringList drukarki = dostepneDrukarki(drukarkiSystemu ? drukarkiSystemu() : QStringList());
    if (drukarki.isEmpty()) {
        komunikat(QStringLiteral("W systemie nie została zainstalowana żadna drukarka - wygenerowanie podglądu "
                                 "wydruku nie jest możliwe"),
                  DALEJ, 0);
        return;
    }
    if (m_drukarki->currentIndex() < 0) {
        komunikat(QStringLiteral("Nie została wybrana żadna drukarka - wygenerowanie podglądu wydruku nie jest "
                                 "możliwe"),
                  DALEJ, 0);
        return;
    }
    if (m_kom && CzyJestDrukarka(drukarki, *m_kom) != 1) return;
    // The preview is of the current printer; the choice here is applied by "drukuj" only.
    const MiaryUrzadzenia m = miaryDrukarki(drukarki.contains(m_biezaca) ? m_biezaca : drukarki.value(0));
    // Without page measures there is nothing to lay out or scale, so the preview is refused before
    // the indicator appears.
    if (m.W <= 0 || m.H <= 0) {
        komunikat(QStringLiteral("Dla tego systemu operacyjnego (z przyczyn technicznych) podgląd wydruk nie jest "
                                 "dostępny."),
                  DALEJ, 0);
        return;
    }
    Tf_RichEditPR3_wskaznik wskaznik(this);
    wskaznik.adjustSize();
    wskaznik.move(geometry().center() - wskaznik.rect().center());
    wskaznik.show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The layout below blocks the event loop, so pending events are handled now to get the
    // indicator drawn.
    QApplication::processEvents();
    // Declared before the preview window, which keeps a reference to the layout: it is then
    // destroyed after the window.
    std::unique_ptr<UkladStron> uklad;
    {
        uklad = std::make_unique<UkladStron>(m_raport, m);
        // The pages are not laid out by this loop; it only counts the indicator up. Every 20th
        // page lets the window system catch up, with user input held back so that no button can
        // start a second run.
        for (int n = 1; n <= uklad->liczbaStron(); ++n) {
            wskaznik.ustawStrone(n);
            if (n % 20 == 0) QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    QApplication::restoreOverrideCursor();
    wskaznik.hide();
    Tf_RichEditPR3_Preview p(m_raport, *uklad, this);
    p.ustawDrukarki(drukarki, m_biezaca);
    // The pages printed are the pages shown, whatever the page size of the chosen printer.
    p.drukujStrony = [this, &uklad](const QString& drukarka, const QVector<int>& strony) {
        drukujNa(drukarka, strony, uklad.get());
    };
    if (pokazPodglad) pokazPodglad(p);
}

void Tf_podglad::czcionka() {
    Tf_setfont* okno = oknoCzcionki ? oknoCzcionki() : nullptr;
    // Both are needed: the window to choose in, and the context from which the chosen font is read
    // back.
    if (!okno || !m_k) return;
    if (okno->exec() != QDialog::Accepted) return;
    // The chosen font is the program's user font from now on (the font window stored it).
    zastosujCzcionke(m_k->czcionkaNazwa, m_k->czcionkaRozmiar);
}

void Tf_podglad::zastosujCzcionke(const QString& nazwa, int rozmiar) {
    QTextCursor c(m_raport.dokument());
    // The selection spans the whole document, so a heading of 14 points takes the chosen size as
    // well.
    c.select(QTextCursor::Document);
    QTextCharFormat f;
    f.setFontFamilies({nazwa});
    f.setFontPointSize(rozmiar);
    c.mergeCharFormat(f);  // bold and italic runs keep their style
    QFont domyslna(nazwa);
    domyslna.setPointSize(rozmiar);
    // Text without a font of its own follows the document default, so it is changed together with
    // the existing runs.
    m_raport.dokument()->setDefaultFont(domyslna);
    m_edycja->setFont(domyslna);
    m_edycja->moveCursor(QTextCursor::Start);
    m_edycja->viewport()->update();
}

}  // namespace velmira
