/*
 * Connects the list window to text import, XML import and the two exports. The constructor
 * prepares the import window and sets the functions that Tf_wykazy calls; each then works on the
 * rows of the window passed to it. The imports put new rows into the grid and set zmiany_w_toku
 * but do not save them. Files are chosen through `wybierz`, which the import window also uses.
 */
#include "import/okna_importu.h"

#include <QApplication>
#include <QLineEdit>

#include "archive/okna_danych.h"
#include "import/identyfikacja.h"
#include "import/import_tekstu.h"
#include "import/tf_import_wykazu.h"
#include "import/wykaz_xml.h"
#include "lists/arkusz.h"
#include "lists/lista_czasopism.h"
#include "lists/tf_wykazy.h"
#include "lists/tstringgridpr2.h"
#include "shell/komunikaty.h"
#include "shell/tf_main.h"
#include "store/zapis_wykazu.h"

namespace velmira {

OknaImportu::OknaImportu(Tf_main& f_main, Tf_wykazy& wykazy, ListaCzasopism& lista)
    : QObject(&f_main), m_main(f_main), m_lista(lista)
{
    m_import = new Tf_import_wykazu(f_main.komunikaty(), f_main.kontekst(), &f_main);
    m_import->postep = f_main.progress();
    // The journal list is read on demand, only if it is not loaded yet and its table is open. Each
    // call then builds the identification from the shared m_lista.
    m_import->czasopisma = [this] {
        if (!m_lista.wczytana() && m_main.baza().listaOtwarta()) m_lista.wczytaj(m_main.baza().lista());
        return IdentyfikacjaCzasopism(m_lista);
    };
    pokazImport = [](Tf_import_wykazu& f) { return f.exec(); };
    // One dialog serves all uses, so it is prepared anew each time. No value means cancelled or no
    // dialog found. Exports build their path from the name and folder, imports take the path of
    // the chosen file.
    wybierz = [this](const QString& tytul, const QString& maska, const QString& przycisk, bool poleNazwy,
                     const QString& nazwa) -> std::optional<WybranyZbior> {
        auto* o = m_main.findChild<Tf_otworz*>();
        if (!o) return std::nullopt;
        o->przygotuj(tytul, maska, przycisk, true, poleNazwy);
        o->Edit1->setText(nazwa);
        if (o->exec() != QDialog::Accepted) return std::nullopt;
        return WybranyZbior{o->Edit1->text(), o->panel->katalog(), o->wybranyPlik()};
    };
    m_import->wybierzPlik = [this]() -> std::optional<QString> {
        const std::optional<WybranyZbior> z = wybierz(QStringLiteral("Wskaż zbiór"), QStringLiteral("*.*"),
                                                      QStringLiteral("wczytaj"), false, QString());
        if (!z || z->sciezka.isEmpty()) return std::nullopt;
        return z->sciezka;
    };
    // These functions hold `this`, so this object must exist as long as the list window can call
    // them.
    wykazy.importTekstu = [this](Tf_wykazy& w) { importTekstu(w); };
    wykazy.eksportXml = [this](Tf_wykazy& w) { eksportXml(w); };
    wykazy.importXml = [this](Tf_wykazy& w) { importXml(w); };
    wykazy.eksportArkusza = [this](Tf_wykazy& w) { eksportArkusza(w); };
}

void OknaImportu::importTekstu(Tf_wykazy& w)
{
    // A working copy: when the import window is cancelled, the grid has not been touched.
    Wykaz wiersze = w.wiersze();
    m_import->otworz(w.rodzaj(), wiersze.value(0), limityRodzaju(m_main.baza(), w.rodzaj()),
                     m_main.kontekst().rok_sprawozdania);
    if (pokazImport(*m_import) != QDialog::Accepted) return;
    dolaczWiersze(wiersze, m_import->podglad());
    w.siatka()->ustawWiersze(wiersze);
    // Only the grid has changed so far; the flag records that there are changes still to be saved.
    m_main.kontekst().zmiany_w_toku = true;
}

void OknaImportu::eksportXml(Tf_wykazy& w)
{
    // The rows come from the window, not from the database as in velmira-cli.
    const Wykaz wiersze = w.wiersze();
    if (brakDanychDoEksportu(wiersze)) {
        m_main.Komunikat(QString::fromUtf8(KOM_BRAK_DANYCH_EKSPORTU), DALEJ, 0);
        return;
    }
    const std::optional<WybranyZbior> z = wybierz(QStringLiteral("Wskaż zbiór do eksportu"), QStringLiteral("*.xml"),
                                                  QStringLiteral("eksportuj"), true, QStringLiteral("eksport.xml"));
    if (!z) return;
    QString blad;
    int zmienione = 0;
    if (!zapiszWykazXml(sciezkaEksportu(z->nazwa, z->katalog), wiersze, &blad, &zmienione)) {
        m_main.Komunikat(blad, DALEJ, 0);
        return;
    }
    if (zmienione > 0) m_main.Komunikat(komunikatZmienionychKomorek(zmienione), DALEJ, 0);
    m_main.Komunikat(QString::fromUtf8(KOM_EKSPORT_ZAKONCZONY), DALEJ, NR_EKSPORT_ZAKONCZONY);
}

void OknaImportu::eksportArkusza(Tf_wykazy& w)
{
    const std::optional<WybranyZbior> z =
        wybierz(QStringLiteral("Wskaż arkusz do eksportu (*.xlsx albo *.csv)"), QStringLiteral("*.xlsx;*.csv"),
                QStringLiteral("eksportuj"), true, QStringLiteral("wykaz.xlsx"));
    if (!z) return;
    const QString sciezka = sciezkaArkusza(z->nazwa, z->katalog, true);
    // Without a path the export ends here and nothing is written.
    if (sciezka.isEmpty()) return;
    QString blad;
    // Override cursors are stacked, so each one set needs one restore. It is done before the
    // result is tested, so the message does not appear under a wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = zapiszWykazArkusz(sciezka, w.rodzaj(), w.tytul(), w.wiersze(), &blad);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        m_main.Komunikat(blad, DALEJ, 0);
        return;
    }
    m_main.Komunikat(QString::fromUtf8(KOM_EKSPORT_ZAKONCZONY), DALEJ, NR_EKSPORT_ZAKONCZONY);
}

void OknaImportu::importXml(Tf_wykazy& w)
{
    const std::optional<WybranyZbior> z = wybierz(QStringLiteral("Wskaż zbiór do importu"), QStringLiteral("*.xml"),
                                                  QStringLiteral("importuj"), false, QString());
    if (!z || z->sciezka.isEmpty()) return;
    // The function always reports success, as it takes its journals from the source set in the
    // constructor, which returns no error.
    const WynikImportuXml x =
        importujWykazXml(z->sciezka, w.rodzaj(), w.wiersze().value(0), [this](IdentyfikacjaCzasopism* id, QString*) {
            *id = m_import->czasopisma();
            return true;
        });
    if (!x.ok) {
        m_main.Komunikat(x.blad, DALEJ, 0);
        return;
    }
    // Asked only after the file has been read, so a faulty file leads to no question. An empty
    // text means there is nothing to confirm. "No" is the default, and any answer but the first
    // leaves the grid as it was.
    const QString pytanie = pytanieOZastapieniuWykazu(w.wiersze());
    if (!pytanie.isEmpty() && m_main.Komunikat(pytanie, TAK | NIE | DOMYSLNIE_NIE, 0) != WYNIK_PIERWSZY) return;
    w.siatka()->ustawWiersze(x.wykaz);
    m_main.kontekst().zmiany_w_toku = true;
    if (x.publikacje) m_main.Komunikat(QString::fromUtf8(KOM_IDENTYFIKACJA_XML), DALEJ, NR_IDENTYFIKACJA_XML);
    DopasujSiatke(w.siatka());
    m_main.Komunikat(QString::fromUtf8(KOM_IMPORT_ZAKONCZONY), DALEJ, NR_IMPORT_ZAKONCZONY);
}

}  // namespace velmira
