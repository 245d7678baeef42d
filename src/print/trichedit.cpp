/*
 * Lays a rich-text document out into pages for a given device and draws those pages to an image, a
 * paged device or a PDF file. MiaryUrzadzenia turns millimetres into device pixels, TRichEditPR3
 * holds the document with its margins, header and footer, and UkladStron paginates a clone of that
 * document. Drawing goes through UkladStron::rysujStrone whatever the target, so preview and print
 * share line and page breaks when they share a layout. Page numbers are 1-based throughout, except
 * in stronaLinii.
 */
#include "print/trichedit.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

#include "shell/opis_bledu.h"

namespace velmira {

int najblizsza(double x) { return static_cast<int>(std::nearbyint(x)); }  // the default mode rounds halves to even

// The scale is pixels per millimetre, taken from the real size and not from the dpi. An unknown
// size (0 or less) gives scale 0, so lengths in millimetres then come out as 0 pixels instead of
// dividing by zero.
MiaryUrzadzenia MiaryUrzadzenia::z(int W, int H, int dpiX, int dpiY, double szerokoscMm, double wysokoscMm) {
    MiaryUrzadzenia m;
    m.W = W;
    m.H = H;
    m.dpiX = dpiX;
    m.dpiY = dpiY;
    m.mmX = szerokoscMm > 0 ? W / szerokoscMm : 0;
    m.mmY = wysokoscMm > 0 ? H / wysokoscMm : 0;
    return m;
}

// A4 at 300 dpi gives 2480 x 3508 pixels (2480.3 and 3507.9 rounded), and mmX is then 2480 / 210 =
// 11.81.
MiaryUrzadzenia MiaryUrzadzenia::arkusz(double szerokoscMm, double wysokoscMm, int dpi) {
    return z(najblizsza(szerokoscMm * dpi / 25.4), najblizsza(wysokoscMm * dpi / 25.4), dpi, dpi, szerokoscMm,
             wysokoscMm);
}

int MiaryUrzadzenia::poziomo(double mm) const { return najblizsza(mm * mmX); }
int MiaryUrzadzenia::pionowo(double mm) const { return najblizsza(mm * mmY); }

// ------------------------------------------------------------------ TRichEditPR3

TRichEditPR3::TRichEditPR3() : m_dokument(std::make_unique<QTextDocument>()) {
    m_dokument->setUndoRedoEnabled(false);
    // The margins come from the Margin_ fields; Qt's own document margin would be added on top of
    // them.
    m_dokument->setDocumentMargin(0);
    header_Font = m_dokument->defaultFont();
    footer_Font = m_dokument->defaultFont();
}

TRichEditPR3::~TRichEditPR3() = default;

void TRichEditPR3::wyczysc() { m_dokument->clear(); }

// A set PageRect replaces the sheet as the area the margins are taken from. Otherwise the whole W
// x H is used: with W 2480, 210 mm wide and 20 mm margins, l is 236, r is 2244 and the width 2008.
// Nothing here stops wide margins from giving a negative size; UkladStron raises it to 1 for its
// page size.
QRect TRichEditPR3::prostokatTekstu(const MiaryUrzadzenia& m) const {
    if (!PageRect.isEmpty()) {
        return QRect(QPoint(PageRect.left() + m.poziomo(Margin_left), PageRect.top() + m.pionowo(Margin_top)),
                     QPoint(PageRect.right() - m.poziomo(Margin_right), PageRect.bottom() - m.pionowo(Margin_bottom)));
    }
    const int l = m.poziomo(Margin_left);
    const int t = m.pionowo(Margin_top);
    const int r = m.W - m.poziomo(Margin_right);
    const int b = m.H - m.pionowo(Margin_bottom);
    return QRect(l, t, r - l, b - t);
}

// The text area in twips, 1440 to the inch. Without a PageRect, left and top are multiplied out
// before rounding, while right and bottom start from whole pixels. The order matters: 20 mm at 300
// dpi on a 2480-pixel, 210 mm sheet gives 1133 the first way, but 236 pixels would give 1132.
QRect TRichEditPR3::prostokatTekstuTwips(const MiaryUrzadzenia& m) const {
    if (m.dpiX <= 0 || m.dpiY <= 0) return {};
    auto twipsX = [&](qint64 piksele) { return int(piksele * 1440 / m.dpiX); };
    auto twipsY = [&](qint64 piksele) { return int(piksele * 1440 / m.dpiY); };
    if (!PageRect.isEmpty()) {
        const QRect p = prostokatTekstu(m);
        return QRect(QPoint(twipsX(p.left()), twipsY(p.top())), QPoint(twipsX(p.right()), twipsY(p.bottom())));
    }
    const int l = int(qint64(najblizsza(Margin_left * m.mmX * 1440)) / m.dpiX);
    const int t = int(qint64(najblizsza(Margin_top * m.mmY * 1440)) / m.dpiY);
    const int r = twipsX(m.W - m.poziomo(Margin_right));
    const int b = twipsY(m.H - m.pionowo(Margin_bottom));
    return QRect(l, t, r - l, b - t);
}

// The band of header_height millimetres directly above the text area, measured on the whole sheet;
// PageRect plays no part.
QRect TRichEditPR3::prostokatNaglowka(const MiaryUrzadzenia& m) const {
    const int l = m.poziomo(Margin_left);
    const int t = m.pionowo(Margin_top - header_height);
    const int r = m.W - m.poziomo(Margin_right);
    const int b = m.pionowo(Margin_top);
    return QRect(l, t, r - l, b - t);
}

QRect TRichEditPR3::prostokatStopki(const MiaryUrzadzenia& m) const {
    // The footer's text stands in the bottom margin just under its rule (2 mm lower), not at
    // the paper's edge, where office printers do not print.
    const int l = m.poziomo(Margin_left);
    const int t = m.H - m.pionowo(footer_height - 2);
    const int r = m.W - m.poziomo(Margin_right);
    const int b = m.H - m.pionowo(Margin_bottom - footer_height);
    // With Margin_bottom 20 and footer_height 10 the top lies 8 mm and the bottom 10 mm above the
    // paper's end, so the height is held at 0 instead of going negative.
    return QRect(l, t, r - l, qMax(0, b - t));
}

namespace {

// The length is a percentage of the width between the margins, but the line is centred on the
// sheet. For W 2480, 11.81 pixels per mm, margins of 20 and 50 percent, L is 1004 and the line
// runs from 738 to 1742. A percentage of 0 or less gives a null line, which rysujLinie skips.
QLine linia(const MiaryUrzadzenia& m, int procent, int y, int lewy, int prawy) {
    if (procent <= 0) return {};
    const int L = najblizsza((m.W - m.mmX * (lewy + prawy)) * procent / 100.0);
    return QLine((m.W - L) / 2, y, (m.W + L) / 2, y);
}

Qt::Alignment wyrownanie(TMy_Align a) {
    switch (a) {
        case mal_center:
            return Qt::AlignHCenter;
        case mal_right:
            return Qt::AlignRight;
        default:
            return Qt::AlignLeft;
    }
}

void rysujLinie(QPainter& p, const QLine& l, int dpiY) {
    if (l.isNull()) return;
    // The thickness follows the resolution: 4 pixels at 600 dpi, 2 at 300, and never under 1,
    // which a low dpi would otherwise round to 0.
    p.setPen(QPen(Qt::black, qMax(1, najblizsza(dpiY / 150.0))));
    p.drawLine(l);
}

}  // namespace

QLine TRichEditPR3::liniaNaglowka(const MiaryUrzadzenia& m) const {
    return linia(m, header_line, m.pionowo(header_height), Margin_left, Margin_right);
}

QLine TRichEditPR3::liniaStopki(const MiaryUrzadzenia& m) const {
    return linia(m, footer_line, m.H - m.pionowo(footer_height), Margin_left, Margin_right);
}

// Every "&p" becomes the page number; the replacement works on a copy, so footer_text keeps its
// marks for the next page.
QString TRichEditPR3::tekstStopki(int n) const {
    QString t = footer_text;
    return t.replace(QLatin1String("&p"), QString::number(n));
}

// The size is set in pixels so that it depends on the given dpi and not on the device painted on:
// 10 pt at 300 dpi is 41.67, so 42 pixels. A font sized in pixels reports a point size of -1 and
// ends up at 1 pixel. Weights are reduced to bold or normal.
QFont TRichEditPR3::czcionkaUrzadzenia(const QFont& f, int dpiY) {
    QFont w(f.family());
    w.setPixelSize(qMax(1, najblizsza(dpiY * f.pointSizeF() / 72.0)));
    w.setItalic(f.italic());
    w.setUnderline(f.underline());
    w.setStrikeOut(f.strikeOut());
    w.setWeight(f.bold() ? QFont::Bold : QFont::Normal);
    return w;
}

// Works in sheet coordinates, so the painter must not be shifted to the text area. Font and pen
// are restored for the caller.
void TRichEditPR3::RysujNaglowek(QPainter& p, const MiaryUrzadzenia& m) const {
    p.save();
    if (!header_text.isEmpty()) {
        p.setFont(czcionkaUrzadzenia(header_Font, m.dpiY));
        p.setPen(Qt::black);
        // QPainter treats "&" as an ordinary character unless told otherwise.
        p.drawText(prostokatNaglowka(m), wyrownanie(header_align) | Qt::AlignTop | Qt::TextWordWrap, header_text);
    }
    rysujLinie(p, liniaNaglowka(m), m.dpiY);
    p.restore();
}

void TRichEditPR3::RysujStopke(QPainter& p, const MiaryUrzadzenia& m, int n) const {
    p.save();
    if (!footer_text.isEmpty()) {
        p.setFont(czcionkaUrzadzenia(footer_Font, m.dpiY));
        p.setPen(Qt::black);
        p.drawText(prostokatStopki(m), wyrownanie(footer_align) | Qt::AlignTop | Qt::TextWordWrap, tekstStopki(n));
    }
    rysujLinie(p, liniaStopki(m), m.dpiY);
    p.restore();
}

// ------------------------------------------------------------------ UkladStron

UkladStron::UkladStron(const TRichEditPR3& kontrolka, const MiaryUrzadzenia& m)
    : m_kontrolka(kontrolka), m_miary(m), m_urzadzenie(1, 1, QImage::Format_RGB32) {
    // The 1 x 1 image is never drawn on; it only carries the target's resolution, by which the
    // layout measures fonts. QImage takes dots per metre, so 300 dpi becomes 11811.
    m_urzadzenie.setDotsPerMeterX(najblizsza(m.dpiX / 0.0254));
    m_urzadzenie.setDotsPerMeterY(najblizsza(m.dpiY / 0.0254));
    // The layout works on its own clone, because the page size, text options and forced page
    // breaks set here must not reach the control's document.
    m_dokument.reset(kontrolka.dokument()->clone());
    m_dokument->setUndoRedoEnabled(false);
    m_dokument->documentLayout()->setPaintDevice(&m_urzadzenie);
    m_dokument->setDocumentMargin(0);
    QTextOption opcje = m_dokument->defaultTextOption();
    // Design metrics make text widths scale evenly, which suits a layout that is drawn at other
    // sizes too.
    opcje.setUseDesignMetrics(true);
    m_dokument->setDefaultTextOption(opcje);
    m_tekst = kontrolka.prostokatTekstu(m);
    // A page is as tall as the text area, not the sheet. At least 1 keeps the document paginated,
    // since Qt does not split it into pages without a positive height.
    m_dokument->setPageSize(QSizeF(qMax(1, m_tekst.width()), qMax(1, m_tekst.height())));
    trzymajNaglowki();
}

namespace {

// The page (0-based) of a line of a laid-out block: the page holding the line's middle.
int stronaLinii(const QTextBlock& b, int linia, qreal wysokoscStrony) {
    const QTextLayout* l = b.layout();
    const QTextLine t = l->lineAt(linia);
    // For a page height of 1000, a line with its middle at 2310 is on page 2, the third page.
    return int(std::floor((l->position().y() + t.y() + t.height() / 2) / wysokoscStrony));
}

}  // namespace

// Moves a block marked TRZYMAJ_Z_NASTEPNYM to the next page when its last line and the first line
// of the following text fall on different pages. Blocks are taken in document order, because each
// move shifts those after it.
void UkladStron::trzymajNaglowki() {
    const qreal wysokosc = m_dokument->pageSize().height();
    if (wysokosc <= 0) return;
    // The positions read below are those of a finished layout: a partly laid-out document
    // (the layout works lazily) would give stale ones, and a change made then is lost.
    m_dokument->pageCount();
    for (QTextBlock b = m_dokument->begin(); b.isValid(); b = b.next()) {
        if (!b.blockFormat().boolProperty(TRZYMAJ_Z_NASTEPNYM)) continue;
        // The next line with text; empty paragraphs between stay with the heading.
        QTextBlock nastepny = b.next();
        while (nastepny.isValid() && nastepny.text().isEmpty()) nastepny = nastepny.next();
        // Nothing but empty blocks follows, so no later heading can have text to stay with either.
        if (!nastepny.isValid()) break;
        if (!b.layout() || b.layout()->lineCount() == 0 || !nastepny.layout() || nastepny.layout()->lineCount() == 0)
            continue;
        if (stronaLinii(b, b.layout()->lineCount() - 1, wysokosc) == stronaLinii(nastepny, 0, wysokosc)) continue;
        // The heading moves to the next page.
        QTextCursor c(b);
        QTextBlockFormat f = c.blockFormat();
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        c.setBlockFormat(f);
        // Lays the document out again, so that the next headings are judged by positions that
        // include this move.
        m_dokument->pageCount();
    }
}

UkladStron::~UkladStron() = default;

// An empty document still counts as one page, which carries the header and footer.
int UkladStron::liczbaStron() const { return qMax(1, m_dokument->pageCount()); }

// Page n covers the document's heights from gora up to, but not including, dol: with a height of
// 3000, page 2 is 3000 to 6000. The painter is expected in the pixels of m_miary; callers scale it
// beforehand if their target differs.
void UkladStron::rysujStrone(QPainter& p, int n) const {
    m_kontrolka.RysujNaglowek(p, m_miary);
    const qreal wysokosc = m_dokument->pageSize().height();
    const qreal gora = (n - 1) * wysokosc;
    const qreal dol = n * wysokosc;
    p.save();
    // The clip is set before the shift because m_tekst is in sheet coordinates.
    p.setClipRect(m_tekst);
    p.translate(m_tekst.left(), m_tekst.top() - gora);
    p.setPen(Qt::black);
    // Every line is drawn on its own page only. The layout's drawing of a paragraph that runs
    // over a page break also draws the last line of the previous page above the text area:
    // hidden by the clip, but present as text in a PDF (copied, searched, extracted twice).
    // A line belongs to the page that holds its middle.
    for (QTextBlock b = m_dokument->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* l = b.layout();
        if (!l || l->lineCount() == 0) continue;
        const QPointF poz = l->position();
        const QTextLine pierwsza = l->lineAt(0);
        const QTextLine ostatnia = l->lineAt(l->lineCount() - 1);
        // Skips a block lying wholly outside the page without testing its lines.
        if (poz.y() + ostatnia.y() + ostatnia.height() <= gora || poz.y() + pierwsza.y() >= dol) continue;
        for (int i = 0; i < l->lineCount(); ++i) {
            const QTextLine linia = l->lineAt(i);
            const qreal srodek = poz.y() + linia.y() + linia.height() / 2;
            // The lower bound belongs to the page and the upper one does not, so a middle exactly
            // on a border is drawn once, on the later page, in agreement with stronaLinii.
            if (srodek < gora || srodek >= dol) continue;
            linia.draw(&p, poz);
        }
    }
    // The footer needs sheet coordinates again, without the clip that would cut it off.
    p.restore();
    m_kontrolka.RysujStopke(p, m_miary, n);
}

QImage UkladStron::obrazStrony(int n, const QSize& rozmiar) const {
    QImage obraz(rozmiar, QImage::Format_RGB32);
    obraz.setDotsPerMeterX(m_urzadzenie.dotsPerMeterX());
    obraz.setDotsPerMeterY(m_urzadzenie.dotsPerMeterY());
    obraz.fill(Qt::white);
    // Without a sheet size there is no scale to divide by, so the page stays white.
    if (m_miary.W <= 0 || m_miary.H <= 0) return obraz;
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Layout pixels are fitted to the image on each axis separately: a 2480 x 3508 sheet in 620 x
    // 877 is drawn at a quarter. A size of other proportions stretches the page.
    p.scale(double(rozmiar.width()) / m_miary.W, double(rozmiar.height()) / m_miary.H);
    rysujStrone(p, n);
    return obraz;
}

// ------------------------------------------------------------------ printing

QVector<int> stronyZakresu(int a, int b, TrybZakresu tryb, int n) {
    int krok = 1;
    if (tryb == StronyNieparzyste) {
        if (a % 2 == 0) ++a;
        if (b % 2 == 0) --b;
        krok = 2;
    } else if (tryb == StronyParzyste) {
        if (a % 2 != 0) ++a;
        if (b % 2 != 0) --b;
        krok = 2;
    }
    QVector<int> w;
    for (int s = a; s <= b; s += krok)
        if (s >= 1 && s <= n) w << s;
    return w;
}

// The millimetres are those of the paintable area, the same area that width() and height() count
// in pixels; the full paper size would give a wrong scale.
MiaryUrzadzenia miaryUrzadzenia(const QPagedPaintDevice& urzadzenie) {
    const QRectF mm = urzadzenie.pageLayout().paintRect(QPageLayout::Millimeter);
    return MiaryUrzadzenia::z(urzadzenie.width(), urzadzenie.height(), urzadzenie.logicalDpiX(),
                              urzadzenie.logicalDpiY(), mm.width(), mm.height());
}

// Returns the number of pages printed, 0 when none is to be printed, or -1 with blad filled in. No
// strony means all pages; a given list keeps its order and repeats, minus numbers outside the
// document.
int drukujNaUrzadzeniu(QPagedPaintDevice& urzadzenie, const TRichEditPR3& kontrolka,
                       const std::optional<QVector<int>>& strony, QString* blad,
                       const std::function<bool()>& przerwano, const UkladStron* gotowy) {
    std::optional<UkladStron> wlasny;
    if (!gotowy) wlasny.emplace(kontrolka, miaryUrzadzenia(urzadzenie));
    const UkladStron& uklad = gotowy ? *gotowy : *wlasny;
    // A layout made for another page: scaled whole (proportions kept) onto this device's page.
    qreal skala = 1.0;
    // The smaller ratio makes the whole page fit: a 2480 x 3508 layout on a 4960 x 6000 device is
    // scaled by 1.71, not 2. It stays at the top left corner.
    if (gotowy && uklad.miary().W > 0 && uklad.miary().H > 0)
        skala = qMin(qreal(urzadzenie.width()) / uklad.miary().W, qreal(urzadzenie.height()) / uklad.miary().H);
    QVector<int> lista;
    if (!strony) {
        for (int n = 1; n <= uklad.liczbaStron(); ++n) lista << n;
    } else {
        for (int n : *strony)
            if (n >= 1 && n <= uklad.liczbaStron()) lista << n;
    }
    // Checked before the painter begins, since beginning on a printer already starts a job.
    if (lista.isEmpty()) return 0;
    QPainter p;
    if (!p.begin(&urzadzenie)) {
        if (blad) *blad = QStringLiteral("Nie można rozpocząć wydruku.");
        return -1;
    }
    p.setRenderHint(QPainter::TextAntialiasing);
    int wydrukowane = 0;
    for (int n : lista) {
        // The device opens with its first page, so newPage is called only between pages and leaves
        // no blank one at the end. An interruption is therefore asked about from the second page
        // on; pages already drawn stay, and their count is returned.
        if (wydrukowane > 0) {
            if (przerwano && przerwano()) break;
            if (!urzadzenie.newPage()) {
                p.end();
                if (blad) *blad = QStringLiteral("Nie można rozpocząć kolejnej strony wydruku.");
                return -1;
            }
        }
        // Without save and restore the scale would multiply from page to page.
        p.save();
        if (gotowy) p.scale(skala, skala);
        uklad.rysujStrone(p, n);
        p.restore();
        ++wydrukowane;
    }
    p.end();
    return wydrukowane;
}

MiaryUrzadzenia miaryPdf() { return MiaryUrzadzenia::arkusz(210, 297, DPI_PDF); }

// QSaveFile writes aside and replaces the target only on commit, so a failure or an empty range
// leaves an earlier file at sciezka as it was. Returns the page count, 0 for an empty range or -1
// on failure.
int zapiszPdf(const QString& sciezka, const TRichEditPR3& kontrolka, const std::optional<QVector<int>>& strony,
              QString* blad, const UkladStron* uklad) {
    QSaveFile plik(sciezka);
    if (!plik.open(QIODevice::WriteOnly)) {
        if (blad) *blad = powodNiezapisaniaPliku(sciezka, plik);
        return -1;
    }
    int strony_ = 0;
    {
        // The writer lives in its own block so that it is finished with the file before the commit
        // below.
        QPdfWriter pdf(&plik);
        pdf.setResolution(DPI_PDF);
        pdf.setTitle(kontrolka.tytul_dokumentu.isEmpty() ? QStringLiteral("Velmira jednostki")
                                                         : kontrolka.tytul_dokumentu);
        pdf.setCreator(QStringLiteral("Velmira jednostki"));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
        strony_ = drukujNaUrzadzeniu(pdf, kontrolka, strony, blad, {}, uklad);
    }
    // For -1 the message was already set by drukujNaUrzadzeniu; only the empty range gets its text
    // here.
    if (strony_ <= 0) {
        plik.cancelWriting();
        if (strony_ == 0 && blad) *blad = QStringLiteral("W podanym zakresie nie ma żadnej strony do wydrukowania.");
        return strony_ == 0 ? 0 : -1;
    }
    if (!plik.flush() || !plik.commit()) {
        if (blad) *blad = powodNiezapisaniaPliku(sciezka, plik);
        return -1;
    }
    return strony_;
}

}  // namespace velmira
