/*
 * Shows laid-out pages one at a time, zooms them and passes a page range to a print callback. The
 * pages come from a UkladStron that the window does not own and that must outlive it. The page
 * index m_i and the rectangle m_l, m_t, m_w, m_h are the shared state: opening, zooming and
 * resizing change the rectangle, umiesc applies it, and przejdz changes the page. A negative m_i
 * means that the window has not been opened yet. The progress indicator and the range window are
 * separate dialogs.
 */
#include "print/tf_richeditpr3_preview.h"

#include <QShortcut>

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "shell/czcionka_okna.h"

namespace velmira {

// ------------------------------------------------------------------ indicator

Tf_RichEditPR3_wskaznik::Tf_RichEditPR3_wskaznik(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog) {
    setObjectName(QStringLiteral("f_RichEditPR3_wskaznik"));
    // The window has no frame of its own style, so the grey of the palette has to be painted by
    // the widget itself.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(p);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(24, 16, 24, 16);
    m_strona = new QLabel(QStringLiteral("strona 1"), this);
    m_strona->setObjectName(QStringLiteral("Label1"));
    m_strona->setAlignment(Qt::AlignCenter);
    auto* opis = new QLabel(QStringLiteral("Generowanie podglądu wydruku"), this);
    opis->setObjectName(QStringLiteral("Label2"));
    opis->setAlignment(Qt::AlignCenter);
    v->addWidget(m_strona);
    v->addWidget(opis);
}

void Tf_RichEditPR3_wskaznik::ustawStrone(int n) {
    m_strona->setText(QStringLiteral("strona ") + QString::number(n));
    // Draws at once. A plain update would wait for the event loop, which does not run between the
    // pages counted up by the caller.
    m_strona->repaint();
}

QString Tf_RichEditPR3_wskaznik::tekstStrony() const { return m_strona->text(); }

// ------------------------------------------------------------------ print range

Tf_RichEditPR3_PrintRange::Tf_RichEditPR3_PrintRange(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("f_RichEditPR3_PrintRange"));
    setWindowTitle(QStringLiteral("Zakres drukowania"));
    auto* v = new QVBoxLayout(this);

    auto* gora = new QHBoxLayout;
    auto* etykieta = new QLabel(QStringLiteral("Drukuj"), this);
    etykieta->setObjectName(QStringLiteral("Label3"));
    m_tryb = new QComboBox(this);
    m_tryb->setObjectName(QStringLiteral("ComboBox1"));
    // The index of the chosen item is cast to TrybZakresu in strony, so the order of the texts
    // must match the order of that enum.
    m_tryb->addItems({QStringLiteral("Wszystkie strony z zakresu"), QStringLiteral("Strony nieparzystte"),
                      QStringLiteral("Strony parzyste")});
    gora->addWidget(etykieta);
    gora->addWidget(m_tryb, 1);
    v->addLayout(gora);

    auto* grupa = new QGroupBox(QStringLiteral("Zakres stron"), this);
    grupa->setObjectName(QStringLiteral("GroupBox1"));
    auto* g = new QGridLayout(grupa);
    m_wszystko = new QRadioButton(QStringLiteral("wszystko"), grupa);
    m_wszystko->setObjectName(QStringLiteral("RadioButton1"));
    m_strony = new QRadioButton(QStringLiteral("strony"), grupa);
    m_strony->setObjectName(QStringLiteral("RadioButton2"));
    m_etykietaOd = new QLabel(QStringLiteral("od"), grupa);
    m_etykietaOd->setObjectName(QStringLiteral("Label1"));
    m_etykietaDo = new QLabel(QStringLiteral("do"), grupa);
    m_etykietaDo->setObjectName(QStringLiteral("Label2"));
    // Up to four digits can be typed, so neither a sign nor a letter reaches the conversion to
    // int.
    auto* cyfry = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{1,4}")), this);
    m_od = new QLineEdit(grupa);
    m_od->setObjectName(QStringLiteral("MaskEdit1"));
    m_od->setValidator(cyfry);
    m_do = new QLineEdit(grupa);
    m_do->setObjectName(QStringLiteral("MaskEdit2"));
    m_do->setValidator(cyfry);
    // Five digits wide, one more than the validator lets in, plus 16 pixels for frame and margins.
    const int szer = m_od->fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 16;
    m_od->setFixedWidth(szer);
    m_do->setFixedWidth(szer);
    g->addWidget(m_wszystko, 0, 0, 1, 5);
    g->addWidget(m_strony, 1, 0);
    g->addWidget(m_etykietaOd, 1, 1);
    g->addWidget(m_od, 1, 2);
    g->addWidget(m_etykietaDo, 1, 3);
    g->addWidget(m_do, 1, 4);
    v->addWidget(grupa);

    auto* dol = new QHBoxLayout;
    auto* drukuj = new QPushButton(QStringLiteral("drukuj"), this);
    drukuj->setObjectName(QStringLiteral("Button1"));
    drukuj->setDefault(true);
    auto* wroc = new QPushButton(QStringLiteral("wróć"), this);
    wroc->setObjectName(QStringLiteral("Button2"));
    dol->addStretch(1);
    dol->addWidget(drukuj);
    dol->addWidget(wroc);
    dol->addStretch(1);
    v->addLayout(dol);

    connect(drukuj, &QPushButton::clicked, this, &QDialog::accept);
    connect(wroc, &QPushButton::clicked, this, &QDialog::reject);
    // Switching between the radio buttons toggles both, so ustawPola runs twice; it derives
    // everything from the current state, which makes the repetition harmless.
    connect(m_wszystko, &QRadioButton::toggled, this, [this] { ustawPola(); });
    connect(m_strony, &QRadioButton::toggled, this, [this] { ustawPola(); });
}

// Presets the window for a document of n pages: all of them, with fields 1 and n. Call it before
// each showing.
void Tf_RichEditPR3_PrintRange::przygotuj(int n) {
    m_wszystko->setChecked(true);
    m_tryb->setCurrentIndex(0);
    m_od->setText(QStringLiteral("1"));
    m_do->setText(QString::number(n));
    // Called directly because setChecked sends no signal when the button was checked already, and
    // the fields would keep their former state.
    ustawPola();
}

void Tf_RichEditPR3_PrintRange::ustawPola() {
    // The page numbers and their labels can be used just while "strony" is chosen.
    const bool wlaczone = m_strony->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(m_od), static_cast<QWidget*>(m_do), static_cast<QWidget*>(m_etykietaOd),
                       static_cast<QWidget*>(m_etykietaDo)})
        w->setEnabled(wlaczone);
}

QVector<int> Tf_RichEditPR3_PrintRange::strony(int n) const {
    const int a = m_od->text().toInt();
    const int b = m_do->text().toInt();
    // n goes along as the page count of the document, so the range can be matched against the
    // pages that exist.
    return stronyZakresu(a, b, TrybZakresu(m_tryb->currentIndex()), n);
}

// ------------------------------------------------------------------ preview

// One page of the preview, drawn at the size it is shown in.
class TStronaPodgladu : public QWidget {
public:
    TStronaPodgladu(const UkladStron& uklad, QWidget* parent) : QWidget(parent), m_uklad(uklad) {
        setObjectName(QStringLiteral("Image1"));
        // paintEvent covers the whole widget with the page image, so Qt can leave out erasing the
        // background, which would flicker.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void ustawStrone(int n) {
        // Setting the page already shown costs no repaint. The image is not made here but at the
        // next painting.
        if (n == m_n) return;
        m_n = n;
        update();
    }
    int strona() const { return m_n; }

protected:
    void paintEvent(QPaintEvent*) override {
        // Rendering a page is the costly step, so the image is kept and made anew when the page or
        // the widget size differs. Scrolling and uncovering just draw it again.
        if (m_obraz.size() != size() || m_obrazStrony != m_n) {
            m_obraz = m_uklad.obrazStrony(m_n, size());
            m_obrazStrony = m_n;
        }
        QPainter p(this);
        p.drawImage(0, 0, m_obraz);
    }

private:
    // A reference, not a copy: the layout has to live as long as this widget.
    const UkladStron& m_uklad;
    int m_n = 1;
    QImage m_obraz;
    // Page numbers start at 1, so 0 matches no page and the first painting renders.
    int m_obrazStrony = 0;
};

namespace {

QToolButton* przycisk(QWidget* rodzic, const char* nazwa, const QString& napis, const QString& podpowiedz) {
    auto* b = new QToolButton(rodzic);
    b->setObjectName(QLatin1String(nazwa));
    b->setText(napis);
    b->setToolTip(podpowiedz);
    // Keeps the buttons with a single sign, such as "<" and "+", from becoming too narrow to hit.
    b->setMinimumWidth(28);
    return b;
}

}  // namespace

Tf_RichEditPR3_Preview::Tf_RichEditPR3_Preview(const TRichEditPR3& kontrolka, const UkladStron& uklad, QWidget* parent)
    : QDialog(parent, Qt::Window), m_kontrolka(kontrolka), m_uklad(uklad), m_n(uklad.liczbaStron()) {
    setObjectName(QStringLiteral("f_RichEditPR3_Preview"));
    setWindowTitle(QStringLiteral("Podgląd wydruku"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MainMenu1"));
    v->setMenuBar(menu);
    m_aDrukuj = menu->addAction(QStringLiteral("&Drukuj"));
    m_aDrukuj->setObjectName(QStringLiteral("Drukuj1"));
    QMenu* widok = menu->addMenu(QStringLiteral("&Widok"));
    widok->setObjectName(QStringLiteral("Widok1"));
    QAction* aPowieksz = widok->addAction(QStringLiteral("Po&większ"));
    aPowieksz->setObjectName(QStringLiteral("Powieksz1"));
    QAction* aDopasuj = widok->addAction(QStringLiteral("&Dopasuj do strony"));
    aDopasuj->setObjectName(QStringLiteral("Dopasujdostrony1"));
    QAction* aPomniejsz = widok->addAction(QStringLiteral("Po&mniejsz"));
    aPomniejsz->setObjectName(QStringLiteral("Pomniejsz1"));
    QMenu* strona = menu->addMenu(QStringLiteral("&Strona"));
    strona->setObjectName(QStringLiteral("Strona1"));
    // Qt shows the part after the tab in the shortcut column of the menu; it is text only and
    // binds no key.
    m_aPierwsza = strona->addAction(QStringLiteral("&Pierwsza\tHome"));
    m_aPierwsza->setObjectName(QStringLiteral("Pierwsza1"));
    m_aPoprzednia = strona->addAction(QStringLiteral("Pop&rzednia\tPgUp"));
    m_aPoprzednia->setObjectName(QStringLiteral("Poprzednia1"));
    m_aNastepna = strona->addAction(QStringLiteral("&Następna\tPgDown"));
    m_aNastepna->setObjectName(QStringLiteral("Nastepna1"));
    m_aOstatnia = strona->addAction(QStringLiteral("&Ostatnia\tEnd"));
    m_aOstatnia->setObjectName(QStringLiteral("Ostatnia1"));
    QAction* aZamknij = menu->addAction(QStringLiteral("&Zamknij"));
    aZamknij->setObjectName(QStringLiteral("Zamknij1"));
    // The keys are shortcuts of the window; the menu names them itself ("Home", not a
    // translation of the key's name).
    const std::pair<QAction*, Qt::Key> klawisze[] = {{m_aPierwsza, Qt::Key_Home},
                                                    {m_aPoprzednia, Qt::Key_PageUp},
                                                    {m_aNastepna, Qt::Key_PageDown},
                                                    {m_aOstatnia, Qt::Key_End}};
    for (const auto& para : klawisze) {
        // The pointer is copied out of the local array because the lambda runs long after the
        // constructor has returned.
        QAction* a = para.first;
        auto* skrot = new QShortcut(QKeySequence(para.second), this);
        // The shortcut works across the window, so paging does not depend on the page area having
        // the focus.
        skrot->setContext(Qt::WindowShortcut);
        connect(skrot, &QShortcut::activated, a, [a] {
            if (a->isEnabled()) a->trigger();
        });
    }

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* h = new QHBoxLayout(panel);
    h->setContentsMargins(8, 4, 8, 4);
    h->setSpacing(2);
    m_drukarki = new QComboBox(panel);
    m_drukarki->setObjectName(QStringLiteral("ComboBox1"));
    m_drukarki->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_drukuj = przycisk(panel, "SpeedButton5", QStringLiteral("Drukuj"), QStringLiteral("drukuj"));
    QToolButton* powieksz = przycisk(panel, "SpeedButton3", QStringLiteral("+"), QStringLiteral("powiększ"));
    QToolButton* dopasujB = przycisk(panel, "SpeedButton9", QStringLiteral("[ ]"), QStringLiteral("dopasuj do okna"));
    QToolButton* pomniejsz = przycisk(panel, "SpeedButton4", QStringLiteral("-"), QStringLiteral("pomniejsz"));
    m_pierwsza = przycisk(panel, "SpeedButton1", QStringLiteral("|<"), QStringLiteral("pierwsza strona"));
    m_poprzednia = przycisk(panel, "SpeedButton6", QStringLiteral("<"), QStringLiteral("poprzednia strona"));
    m_nastepna = przycisk(panel, "SpeedButton7", QStringLiteral(">"), QStringLiteral("następna strona"));
    m_ostatnia = przycisk(panel, "SpeedButton8", QStringLiteral(">|"), QStringLiteral("ostatnia strona"));
    h->addWidget(m_drukarki);
    h->addSpacing(8);
    h->addWidget(m_drukuj);
    h->addSpacing(8);
    h->addWidget(powieksz);
    h->addWidget(dopasujB);
    h->addWidget(pomniejsz);
    h->addSpacing(8);
    h->addWidget(m_pierwsza);
    h->addWidget(m_poprzednia);
    h->addWidget(m_nastepna);
    h->addWidget(m_ostatnia);
    h->addStretch(1);
    v->addWidget(panel);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollBox1"));
    // The scroll area must not stretch its content: umiesc alone sets the size, and with it when
    // scroll bars appear.
    m_scroll->setWidgetResizable(false);
    m_scroll->setBackgroundRole(QPalette::Dark);
    QPalette sz = m_scroll->palette();
    sz.setColor(QPalette::Dark, QColor(128, 128, 128));
    m_scroll->setPalette(sz);
    // Created without a parent, as setWidget below hands it over to the scroll area, which then
    // deletes it.
    m_tlo = new QWidget;
    m_tlo->setObjectName(QStringLiteral("tlo"));
    m_tlo->setAutoFillBackground(false);
    m_strona = new TStronaPodgladu(m_uklad, m_tlo);
    m_scroll->setWidget(m_tlo);
    // Zoom and centring depend on the viewport, not the window, so its resize events are watched
    // in eventFilter.
    m_scroll->viewport()->installEventFilter(this);
    v->addWidget(m_scroll, 1);

    auto* pasek = new QStatusBar(this);
    pasek->setObjectName(QStringLiteral("StatusBar1"));
    pasek->setSizeGripEnabled(false);
    m_status = new QLabel(pasek);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setAlignment(Qt::AlignCenter);
    pasek->addWidget(m_status, 1);
    v->addWidget(pasek);

    connect(m_aDrukuj, &QAction::triggered, this, &Tf_RichEditPR3_Preview::drukuj);
    connect(m_drukuj, &QToolButton::clicked, this, &Tf_RichEditPR3_Preview::drukuj);
    connect(aPowieksz, &QAction::triggered, this, &Tf_RichEditPR3_Preview::powieksz);
    connect(powieksz, &QToolButton::clicked, this, &Tf_RichEditPR3_Preview::powieksz);
    connect(aDopasuj, &QAction::triggered, this, &Tf_RichEditPR3_Preview::dopasuj);
    connect(dopasujB, &QToolButton::clicked, this, &Tf_RichEditPR3_Preview::dopasuj);
    connect(aPomniejsz, &QAction::triggered, this, &Tf_RichEditPR3_Preview::pomniejsz);
    connect(pomniejsz, &QToolButton::clicked, this, &Tf_RichEditPR3_Preview::pomniejsz);
    connect(m_aPierwsza, &QAction::triggered, this, &Tf_RichEditPR3_Preview::pierwsza);
    connect(m_pierwsza, &QToolButton::clicked, this, &Tf_RichEditPR3_Preview::pierwsza);
    connect(m_aPoprzednia, &QAction::triggered, this, &Tf_RichEditPR3_Preview::poprzednia);
    connect(m_poprzednia, &QToolButton::clicked, this, &Tf_RichEditPR3_Preview::poprzednia);
    connect(m_aNastepna, &QAction::triggered, this, &Tf_RichEditPR3_Preview::nastepna);
    connect(m_nastepna, &QToolButton::clicked, this, &Tf_RichEditPR3_Preview::nastepna);
    connect(m_aOstatnia, &QAction::triggered, this, &Tf_RichEditPR3_Preview::ostatnia);
    connect(m_ostatnia, &QToolButton::clicked, this, &Tf_RichEditPR3_Preview::ostatnia);
    connect(aZamknij, &QAction::triggered, this, &QDialog::accept);

    // Printing stays disabled until the caller passes a list that has at least one printer.
    ustawDrukarki({}, QString());
    setWindowState(windowState() | Qt::WindowMaximized);
}

Tf_RichEditPR3_Preview::~Tf_RichEditPR3_Preview() = default;

void Tf_RichEditPR3_Preview::ustawDrukarki(const QStringList& drukarki, const QString& biezaca) {
    m_drukarki->clear();
    m_drukarki->addItems(drukarki);
    // A printer missing from the list gives -1, which becomes 0, the first entry. On an empty list
    // the box stays without a choice.
    m_drukarki->setCurrentIndex(qMax(0, drukarki.indexOf(biezaca)));
    const bool jest = !drukarki.isEmpty();
    m_drukuj->setEnabled(jest);
    m_aDrukuj->setEnabled(jest);
}

QSize Tf_RichEditPR3_Preview::obszar() const { return m_scroll->viewport()->size(); }

QString Tf_RichEditPR3_Preview::tekstStatusu() const { return m_status->text(); }

void Tf_RichEditPR3_Preview::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The first showing sets page and size; afterwards m_i is 0 or more, so hiding and showing
    // again keeps both. The base class goes first.
    if (m_i < 0) otwarcie();
}

// Starts on the first page at a height 8 pixels below that of the viewport, with the width
// following the page ratio. A viewport of 1000 x 808 and a page of 2100 x 2970 give m_h 800, m_w
// about 566 and m_l 217. A page height of 0 gives width 0 instead of a division by zero.
void Tf_RichEditPR3_Preview::otwarcie() {
    const MiaryUrzadzenia& m = m_uklad.miary();
    m_i = 0;
    const QSize o = obszar();
    m_t = 4;
    m_h = o.height() - 8;
    m_w = m.H > 0 ? najblizsza(double(m.W) * m_h / m.H) : 0;
    m_l = (o.width() - m_w) / 2;
    przejdz(0);
}

void Tf_RichEditPR3_Preview::przejdz(int i) {
    // With no pages the upper bound would be -1, below the lower one, so nothing is changed.
    if (m_n <= 0) return;
    // The index counts from 0 and is clamped, while the page widget and the status text count from
    // 1: przejdz(5) in a document of 3 pages sets m_i to 2 and shows "strona 3/3".
    m_i = qBound(0, i, m_n - 1);
    m_strona->ustawStrone(m_i + 1);
    umiesc();
    m_status->setText(QStringLiteral("strona %1/%2").arg(m_i + 1).arg(m_n));
    odswiezPrzyciski();
}

// Applies the current rectangle. The background is at least as large as the viewport and otherwise
// ends 8 pixels beyond the page: a page 1200 wide at m_l 8 in a viewport of 1000 makes it 1216
// wide, so it scrolls. The page itself keeps at least one pixel each way.
void Tf_RichEditPR3_Preview::umiesc() {
    const QSize o = obszar();
    m_tlo->resize(qMax(o.width(), m_l + m_w + 8), qMax(o.height(), m_t + m_h + 8));
    m_strona->setGeometry(m_l, m_t, qMax(1, m_w), qMax(1, m_h));
}

void Tf_RichEditPR3_Preview::odswiezPrzyciski() {
    // On a single page both are false, so all four directions are disabled.
    const bool wstecz = m_i > 0;
    const bool dalej = m_i < m_n - 1;
    for (QAction* a : {m_aPierwsza, m_aPoprzednia}) a->setEnabled(wstecz);
    for (QAction* a : {m_aNastepna, m_aOstatnia}) a->setEnabled(dalej);
    m_pierwsza->setEnabled(wstecz);
    m_poprzednia->setEnabled(wstecz);
    m_nastepna->setEnabled(dalej);
    m_ostatnia->setEnabled(dalej);
}

// The four page commands check the bounds themselves, so a call at the first or last page changes
// nothing and does not place the page again.
void Tf_RichEditPR3_Preview::pierwsza() {
    if (m_i > 0) przejdz(0);
}
void Tf_RichEditPR3_Preview::poprzednia() {
    if (m_i > 0) przejdz(m_i - 1);
}
void Tf_RichEditPR3_Preview::nastepna() {
    if (m_i < m_n - 1) przejdz(m_i + 1);
}
void Tf_RichEditPR3_Preview::ostatnia() {
    if (m_i < m_n - 1) przejdz(m_n - 1);
}

void Tf_RichEditPR3_Preview::powieksz() {
    const QSize o = obszar();
    // Each step multiplies both sides by 1.2, so the page ratio is kept apart from rounding: 566 x
    // 800 becomes about 679 x 960.
    m_w = najblizsza(m_w * 1.2);
    m_h = najblizsza(m_h * 1.2);
    // The page is centred in a direction as long as it is smaller than the viewport there. Once it
    // is larger, the last offset stays, as centring would make it negative and put the edge out of
    // reach of the scroll bars.
    if (m_h < o.height()) m_t = (o.height() - m_h) / 2;
    if (m_w < o.width()) m_l = (o.width() - m_w) / 2;
    umiesc();
}

void Tf_RichEditPR3_Preview::pomniejsz() {
    const QSize o = obszar();
    const MiaryUrzadzenia& m = m_uklad.miary();
    m_w = najblizsza(m_w / 1.2);
    m_h = najblizsza(m_h / 1.2);
    // In a viewport 808 high, a page of 960 shrinks to 800, which is below the limit, so it is
    // fitted instead: height 792 and, for a 2100 x 2970 page, width 560. The width is taken from
    // the page measures again, which also removes rounding errors gathered by zooming.
    if (m_h < o.height()) {
        // Fitting to the window is the lower limit.
        m_h = o.height() - 16;
        m_w = m.H > 0 ? najblizsza(double(m.W) * m_h / m.H) : 0;
        m_t = 8;
    }
    if (m_w < o.width()) m_l = (o.width() - m_w) / 2;
    umiesc();
}

// Leaves 8 pixels above and below the page, whatever the zoom was. The width is not limited, so a
// wide page in a narrow window can still need scrolling.
void Tf_RichEditPR3_Preview::dopasuj() {
    const QSize o = obszar();
    const MiaryUrzadzenia& m = m_uklad.miary();
    m_t = 8;
    m_h = o.height() - 16;
    m_w = m.H > 0 ? najblizsza(double(m.W) * m_h / m.H) : 0;
    m_l = (o.width() - m_w) / 2;
    umiesc();
}

bool Tf_RichEditPR3_Preview::eventFilter(QObject* o, QEvent* e) {
    // Resizes before the opening are ignored because no rectangle has been set yet. Scroll bars
    // that appear or vanish resize the viewport as well, so umiesc can lead back here.
    if (o == m_scroll->viewport() && e->type() == QEvent::Resize && m_i >= 0) {
        const QSize s = obszar();
        const MiaryUrzadzenia& m = m_uklad.miary();
        m_t = 8;
        m_l = 8;
        // A page smaller than the fitted size grows with the window; a page enlarged beyond it
        // keeps its zoom, and only its place is set anew.
        if (m_h < s.height() - 16) {
            m_h = s.height() - 16;
            m_w = m.H > 0 ? najblizsza(double(m.W) * m_h / m.H) : 0;
        }
        if (m_w < s.width()) m_l = (s.width() - m_w) / 2;
        umiesc();
    }
    // The event is passed on, not consumed, so the scroll area still handles its own resize.
    return QDialog::eventFilter(o, e);
}

void Tf_RichEditPR3_Preview::drukuj() {
    // The slot can also be called directly, so the state of the button is checked for an empty
    // printer list.
    if (!m_drukuj->isEnabled()) return;
    const QString drukarka = m_drukarki->currentText();
    Tf_RichEditPR3_PrintRange zakres(this);
    // The range window is a window of its own: it takes the preview's font (the user's) itself.
    UstawCzcionke(&zakres, font());
    UlozKontrolki(&zakres);
    zakres.przygotuj(m_n);
    // The hook stands in for the modal window and answers like it: true prints, false cancels.
    const bool ok = zapytajOZakres ? zapytajOZakres(zakres) : zakres.exec() == QDialog::Accepted;
    if (!ok) return;
    // The range may turn out empty, for example even pages of a one-page document. It is passed on
    // all the same, and the receiver has to deal with it.
    if (drukujStrony) drukujStrony(drukarka, zakres.strony(m_n));
}

}  // namespace velmira
