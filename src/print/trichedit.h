#pragma once
// The print engine of the report: a rich-text document with a page header, a page footer
// and margins, laid out page by page for one device (a PDF file, a printer, a preview image).
//
// TRichEditPR3 holds the document and the page settings; UkladStron is that document laid
// out for the measures of one device and draws any of its pages with header and footer.
// Lengths of the settings are millimetres, converted to device pixels with the device's
// pixels per millimetre, rounded to the nearest integer, halves to even.

#include <QFont>
#include <QImage>
#include <QLine>
#include <QRect>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

namespace velmira {

// A block format property of a heading's paragraph: it stands on the page of the line after it.
inline constexpr int TRZYMAJ_Z_NASTEPNYM = 0x100000 + 1;  // QTextFormat::UserProperty + 1

enum TMy_Align { mal_left, mal_center, mal_right };

// Measures of the target device: printable width and height in device pixels, pixels per
// inch, and pixels per millimetre of the printable area.
struct MiaryUrzadzenia {
    int W = 0;
    int H = 0;
    int dpiX = 0;
    int dpiY = 0;
    double mmX = 0;
    double mmY = 0;

    // From the printable area in pixels and in millimetres.
    static MiaryUrzadzenia z(int W, int H, int dpiX, int dpiY, double szerokoscMm, double wysokoscMm);
    // A sheet of szerokoscMm x wysokoscMm printed whole at `dpi`.
    static MiaryUrzadzenia arkusz(double szerokoscMm, double wysokoscMm, int dpi);
    int poziomo(double mm) const;  // n mm as pixels across
    int pionowo(double mm) const;  // n mm as pixels down
};

// x rounded to the nearest integer, halves to even.
int najblizsza(double x);

class TRichEditPR3 {
public:
    TRichEditPR3();
    ~TRichEditPR3();
    TRichEditPR3(const TRichEditPR3&) = delete;
    TRichEditPR3& operator=(const TRichEditPR3&) = delete;

    QTextDocument* dokument() const { return m_dokument.get(); }
    // Empties the document (the page settings stay).
    void wyczysc();

    // Published properties.
    QString tytul_dokumentu;  // the title of a print job and of a PDF file
    QString header_text;    // nothing is drawn when empty
    int header_height = 0;  // mm
    TMy_Align header_align = mal_left;
    QFont header_Font;
    int header_line = 0;  // rule under the header, per cent of the width between the margins
    QString footer_text;  // every "&p" becomes the page number
    int footer_height = 0;
    TMy_Align footer_align = mal_left;
    QFont footer_Font;
    int footer_line = 0;
    int Margin_left = 0;
    int Margin_right = 0;
    int Margin_top = 0;
    int Margin_bottom = 0;
    // Optional part of the page in device pixels; used instead of the printable area when not empty.
    QRect PageRect;

    // Text rectangle of a page in device pixels.
    QRect prostokatTekstu(const MiaryUrzadzenia& m) const;
    // The same in twips (1/1440 inch), as the layout rectangle is given to a rich-text engine.
    QRect prostokatTekstuTwips(const MiaryUrzadzenia& m) const;
    QRect prostokatNaglowka(const MiaryUrzadzenia& m) const;
    QRect prostokatStopki(const MiaryUrzadzenia& m) const;
    // Rules under the header and above the footer; a null line when the width is 0 or less.
    QLine liniaNaglowka(const MiaryUrzadzenia& m) const;
    QLine liniaStopki(const MiaryUrzadzenia& m) const;
    // The footer text of page n.
    QString tekstStopki(int n) const;
    // A property font made for a device of dpiY: pixel height nearest(dpiY x size / 72),
    // style and weight (bold 700, otherwise 400) from the property font.
    static QFont czcionkaUrzadzenia(const QFont& f, int dpiY);

    void RysujNaglowek(QPainter& p, const MiaryUrzadzenia& m) const;
    void RysujStopke(QPainter& p, const MiaryUrzadzenia& m, int n) const;

private:
    std::unique_ptr<QTextDocument> m_dokument;
};

// The document of a TRichEditPR3 laid out for one device. The layout is made on a copy of
// the document, so the control's document may change afterwards.
class UkladStron {
public:
    UkladStron(const TRichEditPR3& kontrolka, const MiaryUrzadzenia& m);
    ~UkladStron();
    int liczbaStron() const;
    const MiaryUrzadzenia& miary() const { return m_miary; }
    // Draws page n (from 1) onto a painter whose device has the measures of the layout:
    // header, the page's text in the text rectangle, footer.
    void rysujStrone(QPainter& p, int n) const;
    // Page n drawn whole into an image of the given size (white background).
    QImage obrazStrony(int n, const QSize& rozmiar) const;

private:
    // A heading whose next line would start the next page goes to that page as well.
    void trzymajNaglowki();
    const TRichEditPR3& m_kontrolka;
    MiaryUrzadzenia m_miary;
    QImage m_urzadzenie;  // 1x1 image carrying the device resolution for the layout
    std::unique_ptr<QTextDocument> m_dokument;
    QRect m_tekst;
};

// Pages a print range gives: from a to b with step 1 (tryb 0, all pages), odd pages (tryb 1:
// an even a is raised, an even b lowered, step 2) or even pages (tryb 2: an odd a is raised,
// an odd b lowered, step 2); pages outside 1..n are left out.
enum TrybZakresu { WszystkieStrony = 0, StronyNieparzyste = 1, StronyParzyste = 2 };
QVector<int> stronyZakresu(int a, int b, TrybZakresu tryb, int n);

// Measures of a paged device from its page layout (printable area in pixels and millimetres).
MiaryUrzadzenia miaryUrzadzenia(const QPagedPaintDevice& urzadzenie);

// Prints pages of the document onto a paged device that is not yet painted on: all pages
// without `strony`, otherwise those listed (pages outside the document are left out; an
// empty list prints nothing).
// `przerwano` is asked before every further page; true ends the job. Returns the number of
// pages printed, -1 with *blad set when the device cannot be painted on.
// With `uklad` (the pages a preview shows) those pages are printed as they were laid out,
// scaled whole onto the device's page, instead of laying the document out for the device.
int drukujNaUrzadzeniu(QPagedPaintDevice& urzadzenie, const TRichEditPR3& kontrolka,
                       const std::optional<QVector<int>>& strony, QString* blad,
                       const std::function<bool()>& przerwano = {}, const UkladStron* uklad = nullptr);

// Resolution of the PDF target and of its preview pages.
inline constexpr int DPI_PDF = 300;
// Measures of the PDF target: an A4 sheet printed whole at DPI_PDF.
MiaryUrzadzenia miaryPdf();

// Writes the pages (all without `strony`) into a PDF file on A4, replacing it whole only when
// everything was written. Returns the number of pages; 0 when the list holds no page of the
// document (no file is written), -1 on failure; *blad says why in both cases.
int zapiszPdf(const QString& sciezka, const TRichEditPR3& kontrolka, const std::optional<QVector<int>>& strony,
              QString* blad, const UkladStron* uklad = nullptr);

}  // namespace velmira
