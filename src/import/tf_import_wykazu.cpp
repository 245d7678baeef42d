/*
 * Builds a four-page dialog that turns free text into rows of a list: notice, structure, preview,
 * errors. Text enters from a file, the clipboard or typing, is parsed on the structure page with
 * the chosen separator and column mapping, and lands in the preview grid, where it is checked
 * before the dialog is accepted. The dialog is reusable: otworz must run before each showing,
 * since it sets the list's kind, titles and limits and clears what the last import left. One flag,
 * import_zatwierdzony, decides whether closing the window asks for confirmation first.
 */
#include "import/tf_import_wykazu.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QVBoxLayout>

#include "import/identyfikacja.h"
#include "lists/siatka_dane.h"
#include "lists/tstringgridpr2.h"
#include "shell/czcionka_okna.h"
#include "shell/komunikaty.h"
#include "shell/opis_bledu.h"
#include "shell/rozmiar_okna.h"
#include "shell/stan_okna.h"
#include "shell/tprogressfrm.h"
#include "store/zapis_sekcji.h"

namespace velmira {

namespace {

// The literals here are UTF-8 bytes and go through QString::fromUtf8 where they are used; a
// Latin-1 conversion would garble the Polish letters.
const char TEKST_UWAGI[] =
    "Tekst importowany do wykazu musi spełniać następujące warunki:\n\n"
    "- daty muszą być zapisane w formacie dd/mm/rrrr (np. 05/03/2008),\n"
    "- liczby całkowite muszą być zapisane bez żadnych dodatkowych znaków,\n"
    "- w liczbach ułamkowych część dziesiętna musi być oddzielona przecinkiem,\n"
    "- pola obowiązkowe, które nie zostaną zaimportowane, trzeba po imporcie uzupełnić, edytując każdą "
    "pozycję wykazu,\n"
    "- pola jednej pozycji muszą być oddzielone jednolitym separatorem (jednym lub kilkoma znakami), który nie "
    "występuje wewnątrz żadnego pola, albo każde pole musi zajmować osobną linię.";
const char PYTANIE_WYJSCIA[] = "Czy na pewno chcesz pominąć wprowadzone zmiany?";
// Passed along with the leave question; the plain error messages of this window pass 0 in the same
// place.
constexpr int NR_PYTANIA_WYJSCIA = 18;
// Index into the context's komunikaty: the value 1 makes otworz start on the notice page, and the
// notice's check box writes 0 there.
constexpr int NR_STRONY_UWAGI = 24;

// Auto-default is switched off because a QDialog otherwise makes its push buttons candidates for
// Enter, and Enter in a separator or line-count field would then click one of them.
QPushButton* przycisk(const QString& napis, const char* nazwa, QWidget* rodzic)
{
    auto* b = new QPushButton(napis, rodzic);
    b->setObjectName(QLatin1String(nazwa));
    b->setAutoDefault(false);
    return b;
}

QLabel* etykieta(const QString& tekst, QWidget* rodzic, bool pogrubiona = false)
{
    auto* l = new QLabel(tekst, rodzic);
    if (pogrubiona) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// The text area: what is pasted into it directly is bounded as the paste button is.
class PoleTekstuImportu : public QPlainTextEdit {
public:
    // The area has no access to the dialog's message service, so the refusal text is handed out
    // through this callback.
    PoleTekstuImportu(QWidget* rodzic, std::function<void(const QString&)> komunikat)
        : QPlainTextEdit(rodzic), m_komunikat(std::move(komunikat))
    {
    }

protected:
    // Qt routes both keyboard paste and drag and drop through this method, so one check covers the
    // two. A refused insertion leaves the area as it was.
    void insertFromMimeData(const QMimeData* zrodlo) override
    {
        if (zrodlo && zrodlo->hasText()) {
            // The limit applies to the whole text, not to one paste: with 300 characters present
            // and 200 coming in, 500 are checked. Without the sum, repeated small pastes could
            // pass the bound.
            const qint64 razem = qint64(toPlainText().size()) + zrodlo->text().size();
            if (const std::optional<QString> m = sprawdzRozmiarWklejanego(razem)) {
                m_komunikat(*m);
                return;
            }
        }
        QPlainTextEdit::insertFromMimeData(zrodlo);
    }

private:
    std::function<void(const QString&)> m_komunikat;
};

// A mapping box: never narrower than its longest entry at its own font, so that every column
// title can be read whole; the window grows with the boxes.
class PoleMapowania : public QComboBox {
public:
    using QComboBox::QComboBox;
    QSize sizeHint() const override { return naTresc(QComboBox::sizeHint()); }
    QSize minimumSizeHint() const override { return naTresc(QComboBox::minimumSizeHint()); }

private:
    // Widens a size hint to fit the longest entry and keeps the height. Both hints go through
    // here, so a layout can neither prefer nor squeeze the box below that width.
    QSize naTresc(QSize s) const
    {
        const QFontMetrics fm = fontMetrics();
        int tekst = 0;
        for (int i = 0; i < count(); ++i) tekst = std::max(tekst, fm.horizontalAdvance(itemText(i)));
        // What the style takes beside the text field (frame, arrow), measured on a wide box;
        // the text is drawn one pixel in from each side of the field.
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        constexpr int PROBA = 1000;
        // The style is asked where the text field would lie in a box 1000 wide; what is missing
        // from 1000 is the frame and arrow. If the field comes out 970 wide and the longest title
        // takes 200, the box needs 200 + 2 + 30 = 232 pixels.
        opt.rect = QRect(0, 0, PROBA, s.height());
        const QRect pole = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
        return {std::max(s.width(), tekst + 2 + PROBA - pole.width()), s.height()};
    }
};

// Shows the wait cursor for as long as the object lives. Qt stacks override cursors, so each set
// needs its restore; the destructor supplies it however the scope is left.
struct Klepsydra {
    Klepsydra() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Klepsydra() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// The pages are built first, then stacked, then connected, and the starting separator mode is set
// last so that its handlers find every widget in place. Widgets without a member variable are
// reached by their object names.
Tf_import_wykazu::Tf_import_wykazu(Komunikaty& komunikaty, KontekstAplikacji& kontekst, QWidget* parent)
    : QDialog(parent), m_kom(komunikaty), m_k(kontekst)
{
    setObjectName(QStringLiteral("f_import_wykazu"));
    setWindowTitle(QStringLiteral("Import wykazu"));
    strony = new QStackedWidget(this);
    strony->setObjectName(QStringLiteral("PageControl1"));

    // 1. Notice page.
    auto* uwaga = new QWidget(strony);
    uwaga->setObjectName(QStringLiteral("TabSheet1"));
    auto* tekstUwagi = new QPlainTextEdit(QString::fromUtf8(TEKST_UWAGI), uwaga);
    tekstUwagi->setObjectName(QStringLiteral("Memo2"));
    tekstUwagi->setReadOnly(true);
    CheckBox1 = new QCheckBox(QStringLiteral("nie pokazuj więcej tego komunikatu"), uwaga);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    auto* dalej = przycisk(QStringLiteral("dalej"), "bDalej", uwaga);
    auto* lu = new QVBoxLayout(uwaga);
    lu->addWidget(etykieta(QStringLiteral("Uwaga!"), uwaga, true));
    lu->addWidget(tekstUwagi, 1);
    auto* du = new QHBoxLayout;
    du->addWidget(CheckBox1);
    du->addStretch();
    du->addWidget(dalej);
    lu->addLayout(du);

    // 2. Structure page.
    auto* struktura = new QWidget(strony);
    struktura->setObjectName(QStringLiteral("TabSheet2"));
    auto* usun = przycisk(QStringLiteral("usuń cały tekst"), "bUsunTekst", struktura);
    auto* zPliku = przycisk(QStringLiteral("wczytaj tekst z pliku"), "bWczytajPlik", struktura);
    auto* zeSchowka = przycisk(QStringLiteral("wklej tekst ze schowka systemowego"), "bWklej", struktura);
    cbKodowanie = new QComboBox(struktura);
    cbKodowanie->setObjectName(QStringLiteral("cbKodowanie"));
    // Each entry carries its Kodowanie value as item data, and lookups go through that data, so
    // the order of the entries can change freely.
    for (Kodowanie k : {Kodowanie::Utf8, Kodowanie::Utf16LE, Kodowanie::Utf16BE, Kodowanie::Cp1250})
        cbKodowanie->addItem(nazwaKodowania(k), int(k));
    // Enabled only while the bytes of a loaded file are held, because pasted or typed text has
    // nothing to decode again.
    cbKodowanie->setEnabled(false);
    cbKodowanie->setToolTip(QStringLiteral("Kodowanie znaków wczytanego pliku; zmień, jeśli polskie litery są "
                                           "wyświetlane nieprawidłowo."));
    auto* gora = new QHBoxLayout;
    gora->addWidget(usun);
    gora->addWidget(zPliku);
    gora->addWidget(zeSchowka);
    gora->addStretch();
    auto* kodowanie = new QHBoxLayout;
    kodowanie->addWidget(new QLabel(QStringLiteral("Kodowanie wczytanego pliku:"), struktura));
    kodowanie->addWidget(cbKodowanie);
    kodowanie->addStretch();
    RichEdit1 = new PoleTekstuImportu(struktura, [this](const QString& m) { m_kom.Komunikat(m, DALEJ, 0); });
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit1->setMinimumHeight(160);
    // Tab moves on to the next control (a tab separator is chosen by "tabulator"); at first use
    // the area shows a dozen lines.
    RichEdit1->setTabChangesFocus(true);
    RichEdit1->setProperty(WIDOCZNE_WIERSZE, 12);

    auto* definicja = new QWidget(struktura);
    definicja->setObjectName(QStringLiteral("Panel2"));
    auto* ld = new QVBoxLayout(definicja);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->addWidget(etykieta(QStringLiteral("Definicja struktury wykazu"), definicja, true));
    auto* sep = new QHBoxLayout;
    sep->addWidget(new QLabel(QStringLiteral("Separator pól:"), definicja));
    RadioButton1 = new QRadioButton(QStringLiteral("znak/znaki:"), definicja);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    Edit1 = new QLineEdit(QStringLiteral(";"), definicja);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaximumWidth(80);
    // Text copied from a spreadsheet is separated by tabs, which cannot be typed into the field.
    auto* tabulator = new QCheckBox(QStringLiteral("tabulator"), definicja);
    // trybSeparatora and wczytajDoStruktury find this check box by its object name, so the name
    // must stay the same in all three places.
    tabulator->setObjectName(QStringLiteral("CheckBoxTabulator"));
    RadioButton2 = new QRadioButton(QStringLiteral("koniec linii"), definicja);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    auto* opis = new QLabel(QStringLiteral(" - opis obejmuje"), definicja);
    opis->setObjectName(QStringLiteral("Label5"));
    Edit2 = new QLineEdit(QStringLiteral("1"), definicja);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaximumWidth(50);
    auto* linii = new QLabel(QStringLiteral("linii"), definicja);
    linii->setObjectName(QStringLiteral("Label6"));
    // Kept so that trybSeparatora can grey the two labels together with Edit2.
    m_etykietyLinii[0] = opis;
    m_etykietyLinii[1] = linii;
    sep->addWidget(RadioButton1);
    sep->addWidget(Edit1);
    sep->addSpacing(24);
    sep->addWidget(RadioButton2);
    sep->addWidget(opis);
    sep->addWidget(Edit2);
    sep->addWidget(linii);
    sep->addStretch();
    ld->addLayout(sep);
    // Under the separator field, on a line of its own so that the window fits a small screen at
    // the largest font.
    auto* sepTab = new QHBoxLayout;
    // The gap is the radio button's own width, which puts the check box roughly under Edit1.
    sepTab->addSpacing(RadioButton1->sizeHint().width());
    sepTab->addWidget(tabulator);
    sepTab->addStretch();
    ld->addLayout(sepTab);
    auto* opcje = new QHBoxLayout;
    cbNaglowek = new QCheckBox(QStringLiteral("pierwszy wiersz to nagłówek"), definicja);
    cbNaglowek->setObjectName(QStringLiteral("cbNaglowek"));
    cbNaglowek->setToolTip(QStringLiteral("Pierwsza pozycja tekstu zawiera nazwy pól: nie zostanie wczytana, a jej "
                                          "nazwy pojawią się w tytułach kolumn podglądu."));
    cbCudzyslowy = new QCheckBox(QStringLiteral("pola w cudzysłowach"), definicja);
    cbCudzyslowy->setObjectName(QStringLiteral("cbCudzyslowy"));
    cbCudzyslowy->setToolTip(QStringLiteral("Pole ujęte w cudzysłów (tak zapisują je arkusze kalkulacyjne) może "
                                            "zawierać separator i koniec linii; \"\" oznacza jeden znak \"."));
    opcje->addWidget(cbNaglowek);
    opcje->addSpacing(24);
    opcje->addWidget(cbCudzyslowy);
    opcje->addStretch();
    ld->addLayout(opcje);
    ld->addWidget(etykieta(QStringLiteral("Kolejność pól"), definicja, true));
    auto* siatkaPol = new QGridLayout;
    for (int n = 0; n < LICZBA_POL_IMPORTU; ++n) {
        ComboBox[n] = new PoleMapowania(definicja);
        ComboBox[n]->setObjectName(QStringLiteral("ComboBox%1").arg(n + 1));
        // New entries (another list's titles) ask the layout again.
        ComboBox[n]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // Three fields to a row, each taking a label column and a box column. For n = 4 the label
        // "5." goes to row 1, column 2, and ComboBox5 to row 1, column 3; only the box columns
        // stretch.
        siatkaPol->addWidget(new QLabel(QStringLiteral("%1.").arg(n + 1), definicja), n / 3, (n % 3) * 2);
        siatkaPol->addWidget(ComboBox[n], n / 3, (n % 3) * 2 + 1);
        siatkaPol->setColumnStretch((n % 3) * 2 + 1, 1);
    }
    ld->addLayout(siatkaPol);
    auto* doStruktury = przycisk(QStringLiteral("wczytaj tekst do struktury"), "bWczytajDoStruktury", struktura);
    auto* wrocPrzycisk = przycisk(QStringLiteral("wróć"), "bWroc", struktura);
    auto* ls = new QVBoxLayout(struktura);
    ls->addLayout(gora);
    ls->addWidget(RichEdit1, 1);
    ls->addLayout(kodowanie);
    ls->addWidget(definicja);
    auto* dols = new QHBoxLayout;
    dols->addStretch();
    dols->addWidget(doStruktury);
    dols->addWidget(wrocPrzycisk);
    dols->addStretch();
    ls->addLayout(dols);

    // 3. Preview page.
    auto* podgladStrona = new QWidget(strony);
    podgladStrona->setObjectName(QStringLiteral("TabSheet3"));
    LabelPodgladu = etykieta(naglowekPodgladu(0), podgladStrona, true);
    LabelPodgladu->setObjectName(QStringLiteral("Label3"));
    StringGridPR1 = new TStringGridPR2(podgladStrona);
    StringGridPR1->setObjectName(QStringLiteral("StringGridPR1"));
    auto* wprowadzPrzycisk = przycisk(QStringLiteral("wprowadź wykaz do bazy"), "bWprowadz", podgladStrona);
    auto* doDefinicji = przycisk(QStringLiteral("wróć do definicji struktury"), "bWrocDoStruktury", podgladStrona);
    auto* lp = new QVBoxLayout(podgladStrona);
    lp->addWidget(LabelPodgladu);
    lp->addWidget(StringGridPR1, 1);
    auto* dolp = new QHBoxLayout;
    dolp->addStretch();
    dolp->addWidget(wprowadzPrzycisk);
    dolp->addWidget(doDefinicji);
    dolp->addStretch();
    lp->addLayout(dolp);

    // 4. Error page.
    auto* bledy = new QWidget(strony);
    bledy->setObjectName(QStringLiteral("TabSheet4"));
    Memo1 = new QPlainTextEdit(bledy);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* doWeryfikacji = przycisk(QStringLiteral("wróć do weryfikacji wyników i ładowania danych"),
                                   "bWrocDoWeryfikacji", bledy);
    auto* lb = new QVBoxLayout(bledy);
    lb->addWidget(etykieta(QStringLiteral("W importowanych danych znaleziono błędy."), bledy, true));
    auto* nieMoga = new QLabel(QStringLiteral("Dane nie mogą zostać wprowadzone do bazy danych - najpierw błędy "
                                              "muszą zostać poprawione."),
                               bledy);
    nieMoga->setWordWrap(true);
    lb->addWidget(nieMoga);
    lb->addWidget(Memo1, 1);
    auto* dolb = new QHBoxLayout;
    dolb->addStretch();
    dolb->addWidget(doWeryfikacji);
    dolb->addStretch();
    lb->addLayout(dolb);

    // The order of these calls must match the enum Strona, whose values are used directly as page
    // indexes.
    strony->addWidget(uwaga);
    strony->addWidget(struktura);
    strony->addWidget(podgladStrona);
    strony->addWidget(bledy);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(strony);

    connect(dalej, &QPushButton::clicked, this, [this] {
        // Leaving the box unticked writes nothing, so the stored setting stays as it is.
        if (CheckBox1->isChecked()) m_k.komunikaty[NR_STRONY_UWAGI] = 0;
        strony->setCurrentIndex(STRONA_STRUKTURY);
    });
    connect(usun, &QPushButton::clicked, this, &Tf_import_wykazu::usunTekst);
    connect(zPliku, &QPushButton::clicked, this, [this] {
        // Without a chooser the button does nothing, and a cancelled choice leaves the present
        // text alone.
        if (!wybierzPlik) return;
        if (const std::optional<QString> p = wybierzPlik()) wczytajPlik(*p);
    });
    connect(zeSchowka, &QPushButton::clicked, this, &Tf_import_wykazu::wklejZeSchowka);
    // activated comes only from the user's choice, so the setCurrentIndex inside ustawKodowanie
    // does not start a second decoding.
    connect(cbKodowanie, &QComboBox::activated, this,
            [this](int i) { ustawKodowanie(Kodowanie(cbKodowanie->itemData(i).toInt())); });
    // Switching modes toggles both radio buttons, one off and one on; reacting only to the one
    // turned on runs trybSeparatora once with the right mode.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool z) {
        if (z) trybSeparatora(true);
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool z) {
        if (z) trybSeparatora(false);
    });
    connect(Edit2, &QLineEdit::editingFinished, this, &Tf_import_wykazu::opuszczonoEdit2);
    // Ticking the tab option changes whether Edit1 is usable but not the mode, so the current mode
    // is passed on again.
    connect(tabulator, &QCheckBox::toggled, this, [this] { trybSeparatora(RadioButton1->isChecked()); });
    connect(doStruktury, &QPushButton::clicked, this, &Tf_import_wykazu::wczytajDoStruktury);
    connect(wrocPrzycisk, &QPushButton::clicked, this, &Tf_import_wykazu::wroc);
    connect(wprowadzPrzycisk, &QPushButton::clicked, this, &Tf_import_wykazu::wprowadz);
    connect(doDefinicji, &QPushButton::clicked, this, [this] { strony->setCurrentIndex(STRONA_STRUKTURY); });
    connect(doWeryfikacji, &QPushButton::clicked, this, [this] { strony->setCurrentIndex(STRONA_PODGLADU); });

    RadioButton1->setChecked(true);
    trybSeparatora(true);
    PrzygotowujPrzyPokazaniu(this, &m_k);
    PilnujStanuOkna(this, &m_k, OKNO_IMPORT_WYKAZU);
}

void Tf_import_wykazu::otworz(int rodzaj, const QStringList& tytuly, const QHash<QString, int>& limity,
                              int rokSprawozdania)
{
    // A closed import leaves this flag true; without the reset the next opening would close
    // without asking.
    import_zatwierdzony = false;
    strony->setCurrentIndex(m_k.komunikaty[NR_STRONY_UWAGI] == 1 ? STRONA_UWAGI : STRONA_STRUKTURY);
    CheckBox1->setChecked(false);
    m_rodzaj = rodzaj;
    m_limity = limity;
    m_rok = rokSprawozdania;
    m_tytuly.clear();
    for (const QString& t : tytuly) m_tytuly << bezZnacznika(t);
    const int zestaw = zestawKolumn(rodzaj);
    // The mapping boxes are refilled only when the column set changes, so the user's mapping
    // survives a further import into the same set. The separator, header and quote settings are
    // not reset here either.
    if (zestaw != 0 && zestaw != m_zestaw) {
        m_zestaw = zestaw;
        for (QComboBox* c : ComboBox) {
            c->clear();
            // The skip entry comes first and is selected, so an input field the user does not map
            // starts as skipped.
            c->addItem(QString::fromUtf16(POMIN));
            c->addItems(m_tytuly);
            c->setCurrentIndex(0);
        }
    }
    usunTekst();
    StringGridPR1->setColCount(int(m_tytuly.size()));
    // The preview starts with the titles and one blank row of the same width, which also removes
    // the rows of an earlier import.
    StringGridPR1->ustawWiersze(Wykaz{m_tytuly, QStringList(QVector<QString>(m_tytuly.size()))});
    m_raport.clear();
    Memo1->clear();
}

int Tf_import_wykazu::strona() const { return strony->currentIndex(); }

Wykaz Tf_import_wykazu::podglad() const
{
    Wykaz w = StringGridPR1->wiersze();
    // After an import with a header line, the grid's row 0 also shows the names from the text; the
    // list's own titles are put back before the rows are checked or handed on.
    if (!w.isEmpty()) w[0] = m_tytuly;
    return w;
}

// The area is compared with m_pokazany rather than m_tekst, because the area itself alters some
// characters and untouched text would otherwise look edited. An edit that is undone again counts
// as untouched.
QString Tf_import_wykazu::tekstDoParsowania() const
{
    // The text area shows the text; as long as it shows what was loaded, the loaded text is
    // parsed (the area's plain text turns no-break spaces into spaces and U+2028 into line
    // breaks).
    if (RichEdit1->toPlainText() == m_pokazany) return m_tekst;
    // Changed by the user: the document's own characters, its paragraph ends as line feeds.
    QString t = RichEdit1->document()->toRawText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return t;
}

// Entry n is the title chosen for input field n + 1, or the skip text; the order of the boxes is
// the order of the fields in the text.
QStringList Tf_import_wykazu::wybory() const
{
    QStringList w;
    for (const QComboBox* c : ComboBox) w << c->currentText();
    return w;
}

// m_pokazany has to be read back right after setPlainText: it records what the area made of the
// text, and tekstDoParsowania relies on it to notice edits.
void Tf_import_wykazu::pokazTekst(const QString& tekst)
{
    m_tekst = tekst;
    RichEdit1->setPlainText(tekst);
    m_pokazany = RichEdit1->toPlainText();
    QFont f = RichEdit1->font();
    f.setFamily(m_k.czcionkaNazwa);
    f.setPointSize(m_k.czcionkaRozmiar);
    RichEdit1->setFont(f);
    // The caret goes to the start so that a long text is shown from its first line.
    QTextCursor c = RichEdit1->textCursor();
    c.movePosition(QTextCursor::Start);
    RichEdit1->setTextCursor(c);
    RichEdit1->ensureCursorVisible();
}

// The stored bytes are replaced only after the whole file was read, so a file that cannot be
// opened or is refused leaves the earlier text and its encoding choice usable.
void Tf_import_wykazu::wczytajPlik(const QString& sciezka)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly)) {
        m_kom.Komunikat(powodNieotwarciaPliku(sciezka, f), DALEJ, 0);
        return;
    }
    QByteArray bajty;
    if (const std::optional<QString> m = czytajPlikImportu(f, &bajty)) {
        m_kom.Komunikat(*m, DALEJ, 0);
        return;
    }
    m_bajtyPliku = bajty;
    ustawKodowanie(rozpoznajKodowanie(m_bajtyPliku));
}

// Decodes from the kept bytes, not from the shown text, so a wrong choice loses nothing and
// another can be tried. Edits made in the text area are replaced by the fresh decoding.
void Tf_import_wykazu::ustawKodowanie(Kodowanie k)
{
    // The bytes are null after a paste or after the text was removed; there is then nothing to
    // decode.
    if (m_bajtyPliku.isNull()) return;
    const WynikDekodowania d = dekodujTekst(m_bajtyPliku, k);
    cbKodowanie->setEnabled(true);
    cbKodowanie->setCurrentIndex(cbKodowanie->findData(int(k)));
    pokazTekst(d.tekst);
    // A positive number is the first line that does not fit the encoding. The text is shown before
    // the message, so the user can judge it and pick another encoding.
    if (d.wierszBledu > 0)
        m_kom.Komunikat(QStringLiteral("Plik nie jest zapisany w kodowaniu %1 (pierwszy błędny wiersz: %2). Sprawdź "
                                       "tekst i w razie potrzeby wybierz inne kodowanie.")
                            .arg(nazwaKodowania(k))
                            .arg(d.wierszBledu),
                        DALEJ, 0);
}

// Replaces the whole text, unlike a paste made inside the area, which inserts at the caret. The
// size is checked before anything is cleared, so a refusal keeps the old text.
void Tf_import_wykazu::wklejZeSchowka()
{
    const QString tekst = QApplication::clipboard()->text();
    if (const std::optional<QString> m = sprawdzRozmiarWklejanego(tekst)) {
        m_kom.Komunikat(*m, DALEJ, 0);
        return;
    }
    m_bajtyPliku.clear();
    cbKodowanie->setEnabled(false);
    pokazTekst(tekst);
}

// Bytes, loaded text, area and its recorded copy are emptied together; a leftover in one of them
// would let old text be decoded or parsed again.
void Tf_import_wykazu::usunTekst()
{
    m_bajtyPliku.clear();
    cbKodowanie->setEnabled(false);
    m_tekst.clear();
    RichEdit1->clear();
    m_pokazany.clear();
}

// Enables the inputs of the chosen mode: with znaki true the tab box is active and Edit1 too
// unless the tab box is ticked; with false only Edit2 and its labels are.
void Tf_import_wykazu::trybSeparatora(bool znaki)
{
    auto* tabulator = findChild<QCheckBox*>(QStringLiteral("CheckBoxTabulator"));
    if (tabulator) tabulator->setEnabled(znaki);
    Edit1->setEnabled(znaki && !(tabulator && tabulator->isChecked()));
    Edit2->setEnabled(!znaki);
    for (QWidget* w : m_etykietyLinii) w->setEnabled(!znaki);
}

// editingFinished also fires when the field loses focus, which the message window itself can
// cause. The m_sprawdzamEdit2 flag stops that second signal from raising the same message again.
void Tf_import_wykazu::opuszczonoEdit2()
{
    if (m_sprawdzamEdit2) return;
    const std::optional<QString> blad = sprawdzIloscLinii(Edit2->text());
    if (!blad) return;
    m_sprawdzamEdit2 = true;
    m_kom.Komunikat(*blad, DALEJ, 0);
    Edit2->setFocus();
    m_sprawdzamEdit2 = false;
}

// Collects the page's settings, has them validated, parses the text and shows the result. On a
// settings error the dialog stays on this page, puts the focus on the field at fault where there
// is one, and keeps the earlier preview.
void Tf_import_wykazu::wczytajDoStruktury()
{
    UstawieniaStruktury u;
    u.trybLinii = RadioButton2->isChecked();
    auto* tabulator = findChild<QCheckBox*>(QStringLiteral("CheckBoxTabulator"));
    // The tab box takes precedence over Edit1, whose own text is kept and counts again once the
    // box is unticked.
    u.separator = tabulator && tabulator->isChecked() ? QStringLiteral("\t") : Edit1->text();
    u.iloscLinii = Edit2->text();
    u.wybory = wybory();
    u.naglowek = cbNaglowek->isChecked();
    u.cudzyslowy = cbCudzyslowy->isChecked();
    StrukturaImportu s;
    if (const std::optional<BladStruktury> blad = zbudujStrukture(u, m_tytuly, &s)) {
        m_kom.Komunikat(blad->komunikat, DALEJ, 0);
        if (blad->pole == BladStruktury::SEPARATOR) Edit1->setFocus();
        if (blad->pole == BladStruktury::ILOSC_LINII) Edit2->setFocus();
        return;
    }

    const bool publikacje = m_zestaw == ZESTAW_PUBLIKACJI;
    Wykaz wynik;
    QStringList polaNaglowka;
    {
        // The inner scope ends the wait cursor and the progress display before the messages and
        // the preview come up.
        Klepsydra klepsydra;
        IdentyfikacjaCzasopism lista;
        if (publikacje) {
            // Without a source the journal list stays empty and the parse still runs with it.
            if (czasopisma) lista = czasopisma();
            if (postep) postep->rozpocznij(QString::fromUtf8(TYTUL_POSTEPU_IMPORTU), 100, 0);
        }
        // The bar advances by one a field and starts again at 0 at 100; it is drawn a few
        // times a second, not once a field.
        int pozycja = 0;
        // Redrawing waits for at least 50 ms, so there are at most about 20 updates a second
        // however many fields go by. The position wraps: after 250 fields it is 50.
        QElapsedTimer odswiezenie;
        odswiezenie.start();
        const auto krok = [&] {
            pozycja = (pozycja + 1) % 100;
            if (postep && odswiezenie.elapsed() >= 50) {
                postep->rozpocznij(QString::fromUtf8(TYTUL_POSTEPU_IMPORTU), 100, pozycja);
                odswiezenie.restart();
            }
        };
        // Only publications get a journal list and a progress step; for other sets the null list
        // and the empty function turn both off.
        wynik = parsujTekst(tekstDoParsowania(), s, m_rodzaj, m_tytuly, publikacje ? &lista : nullptr,
                            publikacje ? std::function<void()>(krok) : std::function<void()>(), &polaNaglowka);
        if (publikacje && postep) postep->zakoncz();
    }
    // The header's names are shown beside the titles; the rows keep the list's own titles.
    Wykaz pokazany = wynik;
    if (s.naglowek) pokazany[0] = tytulyZNaglowkiem(m_tytuly, s, polaNaglowka);
    StringGridPR1->ustawWiersze(pokazany);
    if (publikacje) m_kom.Komunikat(QString::fromUtf8(KOM_IDENTYFIKACJA_TEKSTU), DALEJ, NR_IDENTYFIKACJI_TEKSTU);
    // Row 0 holds the titles, so 41 rows are reported as 40 items.
    LabelPodgladu->setText(naglowekPodgladu(int(wynik.size()) - 1));
    // The page must be switched first, because dopasujPodglad skips a grid that is not visible.
    strony->setCurrentIndex(STRONA_PODGLADU);
    dopasujPodglad();
}

// Checks the rows as they stand in the preview grid. Any report text sends the user to the error
// page and nothing is accepted; an empty report closes the dialog as accepted, with the rows still
// readable through podglad.
void Tf_import_wykazu::wprowadz()
{
    m_raport = SprawdzWiersze(podglad(), m_rodzaj, m_limity, m_rok);
    if (!m_raport.isEmpty()) {
        Memo1->setPlainText(m_raport);
        strony->setCurrentIndex(STRONA_BLEDOW);
        return;
    }
    // Set before closing, so that neither closeEvent nor reject puts the leave question.
    import_zatwierdzony = true;
    accept();
}

// Any answer but the first button keeps the window open. The flag set here only means that closing
// is allowed; whether rows were accepted shows in the dialog result, which is Rejected on this
// path.
void Tf_import_wykazu::wroc()
{
    if (m_kom.Komunikat(QString::fromUtf8(PYTANIE_WYJSCIA), TAK | NIE, NR_PYTANIA_WYJSCIA) != WYNIK_PIERWSZY) return;
    import_zatwierdzony = true;
    QDialog::reject();
}

// Escape arrives here in a QDialog, so it gets the same question as the back button; once the flag
// is set the call goes straight to the base class.
void Tf_import_wykazu::reject()
{
    if (!import_zatwierdzony) {
        wroc();
        return;
    }
    QDialog::reject();
}

void Tf_import_wykazu::closeEvent(QCloseEvent* e)
{
    if (!import_zatwierdzony) {
        // The event is refused first, since the answer is not yet known and a "no" must leave the
        // window standing.
        e->ignore();
        wroc();  // closes the window when the user confirms
        return;
    }
    QDialog::closeEvent(e);
}

void Tf_import_wykazu::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    dopasujPodglad();
}

// A grid on a hidden page is left alone; wczytajDoStruktury calls this again when the preview
// appears, and resizeEvent while it is open.
void Tf_import_wykazu::dopasujPodglad()
{
    if (StringGridPR1->isVisible()) DopasujSiatke(StringGridPR1);
}

}  // namespace velmira
