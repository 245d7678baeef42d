/*
 * Turns rows of text into a spreadsheet file, either an XLSX workbook built with libxlsxwriter or
 * CSV bytes. For a list, the titles are cleaned first, then the extension of the path picks the
 * format; XLSX also gets a sheet name, a title line and column types, which CSV does without. A
 * cell is converted to a number or date when its text reads as the column's type, and otherwise
 * stays text. Both formats end the same way: the data goes into a PlikObokCelu, and zastap puts it
 * in the target's place after the writing has succeeded, so a failure before that step leaves the
 * target alone.
 */
#include "lists/arkusz.h"

#include <xlsxwriter.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>

#include "archive/zapis_plikow.h"
#include "lists/pola_szczegolow.h"
#include "lists/rodzaje_wykazow.h"
#include "lists/siatka_dane.h"
#include "shell/tytuly_sekcji.h"
#include "store/zapis_wykazu.h"

namespace velmira {

namespace {

// Limits of the XLSX format.
constexpr int DLUGOSC_NAZWY_ARKUSZA = 31;
// Counted in UTF-16 units; zapiszArkusz cuts a longer text to this length.
constexpr qsizetype DLUGOSC_KOMORKI = 32767;
// The title line, when there is one, counts towards this limit as well as the header and the data.
constexpr qsizetype WIERSZE_ARKUSZA = 1048576;
// Column widths in characters: no column narrower or, however long its texts, wider.
constexpr int SZEROKOSC_MIN = 6;
constexpr int SZEROKOSC_MAX = 60;

// Trims blanks and control characters (codes up to 32) at both ends. Unlike QString::trimmed it
// leaves a no-break space, so a cell holding one does not read as a number or a date.
QString przyciety(const QString& t) {
    qsizetype a = 0, b = t.size();
    while (a < b && t.at(a).unicode() <= 32) ++a;
    while (b > a && t.at(b - 1).unicode() <= 32) --b;
    return t.mid(a, b - a);
}

// A whole number of up to 15 digits (a double holds it exactly), with an optional sign.
std::optional<double> calkowita(const QString& t) {
    const QString s = przyciety(t);
    qsizetype i = (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) ? 1 : 0;
    // A lone sign has no digits and is refused. So are 16 digits or more: the cell then stays text
    // and keeps its digits, where a double could round them.
    if (s.size() - i < 1 || s.size() - i > 15) return std::nullopt;
    for (qsizetype j = i; j < s.size(); ++j)
        if (s.at(j) < QLatin1Char('0') || s.at(j) > QLatin1Char('9')) return std::nullopt;
    return s.toDouble();
}

// Reads "dd/mm/yyyy" with fixed positions: "05/03/2021" gives 5 March 2021, while "5/3/2021" (8
// characters) and "31/02/2021" (no such day) give nothing and end up as text.
std::optional<QDate> data(const QString& t) {
    const QString s = przyciety(t);
    if (s.size() != 10 || s.at(2) != QLatin1Char('/') || s.at(5) != QLatin1Char('/')) return std::nullopt;
    // isDigit also accepts digits of other scripts, hence the second test that keeps the positions
    // to ASCII.
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!s.at(i).isDigit() || s.at(i).unicode() > 127) return std::nullopt;
    const QDate d(s.mid(6, 4).toInt(), s.mid(3, 2).toInt(), s.left(2).toInt());
    // Spreadsheets count days from 1900.
    if (!d.isValid() || d.year() < 1900) return std::nullopt;
    return d;
}

// Width of a cell's text in characters: its longest line.
int szerokoscTekstu(const QString& t) {
    // "ab\r\ncde" gives 3: the line feed closes the line of 2, the carriage return is not counted,
    // and the last line, which no line feed closes, is compared on return.
    int najdluzsza = 0, biezaca = 0;
    for (QChar c : t) {
        if (c == QLatin1Char('\n')) {
            najdluzsza = std::max(najdluzsza, biezaca);
            biezaca = 0;
        } else if (c != QLatin1Char('\r')) {
            ++biezaca;
        }
    }
    return std::max(najdluzsza, biezaca);
}

// Decides on the separator, the quote and line breaks alone; blanks at the ends of a field do not
// cause quoting.
bool wymagaCudzyslowu(const QString& t) {
    for (QChar c : t)
        if (c == QLatin1Char(';') || c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return true;
    return false;
}

QString komunikatZapisu(const QString& sciezka, const QString& powod) {
    return QStringLiteral("Nie można zapisać pliku %1:\n%2").arg(QDir::toNativeSeparators(sciezka), powod);
}

// Lets a unique_ptr close the workbook on an early return, which also frees its sheets and
// formats. The result of the close is lost here, so the successful path in zapiszXlsx closes it by
// hand.
struct ZamknijSkoroszyt {
    void operator()(lxw_workbook* s) const {
        if (s) workbook_close(s);
    }
};

// The cell formats of one workbook. The workbook owns them, so the pointers end with
// workbook_close and cannot serve another workbook.
struct Formaty {
    lxw_format* tytul;
    lxw_format* naglowek;
    lxw_format* tekst;
    lxw_format* zawijany;
    lxw_format* kwota;
    lxw_format* data;
};

// Writes one sheet; a libxlsxwriter error code.
lxw_error zapiszArkusz(lxw_workbook* skoroszyt, const ArkuszDanych& a, const Formaty& f, QString* blad) {
    lxw_worksheet* arkusz = workbook_add_worksheet(skoroszyt, a.nazwa.toUtf8().constData());
    if (!arkusz) {
        *blad = QStringLiteral("nieprawidłowa nazwa arkusza \"%1\"").arg(a.nazwa);
        // The code just marks the failure; zapiszXlsx shows the text in `blad` and asks
        // lxw_strerror when that text is empty.
        return LXW_ERROR_SHEETNAME_ALREADY_USED;
    }
    // Sheet row of the header: 1 below a title line, 0 without one. Data rows, frozen panes and
    // the filter are all counted from it.
    const lxw_row_t poczatek = a.tytul.isEmpty() ? 0 : 1;
    if (qsizetype(poczatek) + a.wiersze.size() > WIERSZE_ARKUSZA) {
        *blad = QStringLiteral("arkusz \"%1\" miałby więcej wierszy, niż pozwala format XLSX (%2)")
                    .arg(a.nazwa)
                    .arg(WIERSZE_ARKUSZA);
        return LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
    }
    // Rows may differ in length, so the widest one sets the number of columns.
    int kolumn = 0;
    for (const QStringList& w : a.wiersze) kolumn = std::max(kolumn, int(w.size()));
    kolumn = std::min(kolumn, int(LXW_COL_MAX));
    // Width is the longest line plus 2, held between the two limits: 3 characters give 6, 20 give
    // 22, 75 give 60.
    QVector<int> szerokosci(kolumn, SZEROKOSC_MIN);
    for (const QStringList& w : a.wiersze)
        for (int c = 0; c < w.size() && c < kolumn; ++c)
            szerokosci[c] = std::max(szerokosci[c], std::min(SZEROKOSC_MAX, szerokoscTekstu(w[c]) + 2));

    lxw_error e = LXW_NO_ERROR;
    // Shared writer for text cells. It does nothing once `e` holds an error, so the first error is
    // the one returned, and an empty text leaves no cell behind. A text with a line feed and no
    // format of its own gets the wrapping format, without which it would show on one line.
    auto tekst = [&](lxw_row_t r, lxw_col_t c, const QString& t, lxw_format* fmt) {
        if (e != LXW_NO_ERROR || t.isEmpty()) return;
        // The library refuses a string over the limit, and that error would end the whole export;
        // cutting the text keeps it going.
        const QString s = t.size() > DLUGOSC_KOMORKI ? t.left(DLUGOSC_KOMORKI) : t;
        if (!fmt && s.contains(QLatin1Char('\n'))) fmt = f.zawijany;
        e = worksheet_write_string(arkusz, r, c, s.toUtf8().constData(), fmt);
    };
    if (!a.tytul.isEmpty()) tekst(0, 0, a.tytul, f.tytul);
    // Rows must go out from top to bottom: with constant_memory set, libxlsxwriter flushes a row
    // when a later one begins and cannot return to it.
    for (qsizetype i = 0; i < a.wiersze.size() && e == LXW_NO_ERROR; ++i) {
        const lxw_row_t r = poczatek + lxw_row_t(i);
        const QStringList& w = a.wiersze[i];
        for (int c = 0; c < w.size() && c < kolumn && e == LXW_NO_ERROR; ++c) {
            const QString& komorka = w[c];
            if (i == 0) {
                tekst(r, lxw_col_t(c), bezZnacznika(komorka), f.naglowek);
                continue;
            }
            // A list of types shorter than the row is allowed; the columns past its end are text.
            const TypKolumny typ = c < a.typy.size() ? a.typy[c] : TypKolumny::Tekst;
            if (typ == TypKolumny::Calkowita) {
                if (const std::optional<double> d = calkowita(komorka)) {
                    e = worksheet_write_number(arkusz, r, lxw_col_t(c), *d, nullptr);
                    continue;
                }
            } else if (typ == TypKolumny::Kwota) {
                if (const std::optional<double> d = liczbaZTekstu(przyciety(komorka))) {
                    e = worksheet_write_number(arkusz, r, lxw_col_t(c), *d, f.kwota);
                    continue;
                }
            } else if (typ == TypKolumny::Data) {
                if (const std::optional<QDate> d = data(komorka)) {
                    lxw_datetime dt{d->year(), d->month(), d->day(), 0, 0, 0.0};
                    e = worksheet_write_datetime(arkusz, r, lxw_col_t(c), &dt, f.data);
                    continue;
                }
            }
            // Reached by text columns and by cells whose conversion failed, so "brak" in an amount
            // column is kept as written, and an empty cell is skipped.
            tekst(r, lxw_col_t(c), komorka, nullptr);
        }
    }
    if (e != LXW_NO_ERROR) return e;
    for (int c = 0; c < kolumn; ++c) {
        e = worksheet_set_column(arkusz, lxw_col_t(c), lxw_col_t(c), szerokosci[c], nullptr);
        if (e != LXW_NO_ERROR) return e;
    }
    // The filter range needs at least one column and the header row; without this test `kolumn -
    // 1` and the last row would fall below zero.
    if (kolumn > 0 && !a.wiersze.isEmpty()) {
        // Freezes what lies above the first data row, so the title line stays in view together
        // with the header.
        worksheet_freeze_panes(arkusz, poczatek + 1, 0);
        // With a title, a header and 3 data rows, `poczatek` is 1 and the range runs from row 1 to
        // row 4, leaving the title out of the filter.
        e = worksheet_autofilter(arkusz, poczatek, 0, poczatek + lxw_row_t(a.wiersze.size() - 1),
                                 lxw_col_t(kolumn - 1));
    }
    return e;
}

}  // namespace

// Looks first at how the list reads the column, and turns to the check on the matching detail
// field only if that settles nothing. An unknown kind, a column out of range or a column without a
// field gives text, the type that changes nothing in the cell.
TypKolumny typKolumny(int rodzaj, int kolumna) {
    const OpisRodzajuWykazu* r = rodzajWykazu(rodzaj);
    if (!r || kolumna < 0 || kolumna >= r->liczbaKolumn()) return TypKolumny::Tekst;
    switch (r->kolumny[kolumna].odczyt) {
        case Odczyt::DwaMiejsca:
            return TypKolumny::Kwota;
        case Odczyt::Calkowity:
        case Odczyt::PunktyGrupy:
            return TypKolumny::Calkowita;
        default:
            break;
    }
    const QStringList pola = mapowaniePol(rodzaj);
    const PoleSzczegolow* p = kolumna < pola.size() ? poleSzczegolow(pola[kolumna]) : nullptr;
    if (!p) return TypKolumny::Tekst;
    switch (p->sprawdzenie) {
        case Sprawdzenie::Calkowita:
        case Sprawdzenie::Rok1930:
        case Sprawdzenie::Rok1950:
            return TypKolumny::Calkowita;
        case Sprawdzenie::Kwota:
        case Sprawdzenie::Kwota500000:
        case Sprawdzenie::Kwota10000:
            return TypKolumny::Kwota;
        case Sprawdzenie::Data:
            return TypKolumny::Data;
        case Sprawdzenie::Brak:
            break;
    }
    return TypKolumny::Tekst;
}

// Empty for an unknown kind, which zapiszArkusz treats as text throughout.
QVector<TypKolumny> typyKolumn(int rodzaj) {
    QVector<TypKolumny> t;
    const OpisRodzajuWykazu* r = rodzajWykazu(rodzaj);
    for (int c = 0; r && c < r->liczbaKolumn(); ++c) t << typKolumny(rodzaj, c);
    return t;
}

// `zajete` holds case-folded names, so "Wykaz" followed by "WYKAZ" gives "WYKAZ (2)". One set has
// to be passed for all sheets of a workbook; with a null pointer no uniqueness is checked.
QString nazwaArkusza(const QString& tytul, QSet<QString>* zajete) {
    QString baza = przyciety(tytul);
    for (QChar& c : baza)
        if (QStringLiteral("[]:*?/\\").contains(c) || c.unicode() < 32) c = QLatin1Char('_');
    // A sheet name may neither begin nor end with an apostrophe.
    while (baza.startsWith(QLatin1Char('\''))) baza.remove(0, 1);
    if (baza.isEmpty()) baza = QStringLiteral("Arkusz");
    // Cuts first and cleans the end afterwards, since the cut itself can expose a blank or an
    // apostrophe as the last character.
    auto obciety = [](QString s, int dlugosc) {
        if (s.size() > dlugosc) s.truncate(dlugosc);
        // A cut through a surrogate pair leaves half a character.
        if (!s.isEmpty() && s.back().isHighSurrogate()) s.chop(1);
        while (!s.isEmpty() && (s.back().unicode() <= 32 || s.back() == QLatin1Char('\''))) s.chop(1);
        return s;
    };
    QString nazwa = obciety(baza, DLUGOSC_NAZWY_ARKUSZA);
    for (int n = 2; zajete && zajete->contains(nazwa.toCaseFolded()); ++n) {
        const QString koncowka = QStringLiteral(" (%1)").arg(n);
        // The base is cut again to make room for the ending: " (2)" takes 4 characters and leaves
        // 27, " (10)" takes 5 and leaves 26, so the total stays within 31.
        nazwa = obciety(baza, DLUGOSC_NAZWY_ARKUSZA - int(koncowka.size())) + koncowka;
    }
    if (zajete) zajete->insert(nazwa.toCaseFolded());
    return nazwa;
}

// Order matters here: create the temporary file, fill the workbook, close it, then replace the
// target. `blad` may be null, whereas zapiszArkusz writes through its pointer unchecked, which is
// why it is handed the local `powod`.
bool zapiszXlsx(const QString& sciezka, const QVector<ArkuszDanych>& arkusze, QString* blad) {
    PlikObokCelu tymczasowy(sciezka);
    if (!tymczasowy.ok()) {
        if (blad) *blad = komunikatZapisu(sciezka, tymczasowy.blad());
        return false;
    }
    // libxlsxwriter opens the file by its path and writes it itself, so the handle held here is
    // closed first.
    tymczasowy.plik().close();
    // Rows go to the sheets' temporary files as they are written: memory stays small
    // however long the lists.
    lxw_workbook_options opcje{};
    opcje.constant_memory = LXW_TRUE;
    // Declared before the workbook so that the bytes behind `tmpdir` outlive it, including when
    // the deleter closes the workbook on an early return.
    const QByteArray katalogTymczasowy = QDir::tempPath().toLocal8Bit();
    opcje.tmpdir = const_cast<char*>(katalogTymczasowy.constData());
    std::unique_ptr<lxw_workbook, ZamknijSkoroszyt> skoroszyt(
        workbook_new_opt(QFile::encodeName(tymczasowy.sciezka()).constData(), &opcje));
    if (!skoroszyt) {
        if (blad) *blad = komunikatZapisu(sciezka, QStringLiteral("nie można utworzyć skoroszytu"));
        return false;
    }
    Formaty f{};
    f.tytul = workbook_add_format(skoroszyt.get());
    format_set_bold(f.tytul);
    format_set_font_size(f.tytul, 12);
    f.naglowek = workbook_add_format(skoroszyt.get());
    format_set_bold(f.naglowek);
    format_set_text_wrap(f.naglowek);
    format_set_align(f.naglowek, LXW_ALIGN_VERTICAL_TOP);
    f.zawijany = workbook_add_format(skoroszyt.get());
    format_set_text_wrap(f.zawijany);
    format_set_align(f.zawijany, LXW_ALIGN_VERTICAL_TOP);
    f.kwota = workbook_add_format(skoroszyt.get());
    // The point belongs to the format code; a spreadsheet with Polish settings shows 1234.5 as
    // "1234,50".
    format_set_num_format(f.kwota, "0.00");
    f.data = workbook_add_format(skoroszyt.get());
    format_set_num_format(f.data, "dd/mm/yyyy");

    QString powod;
    for (const ArkuszDanych& a : arkusze) {
        const lxw_error e = zapiszArkusz(skoroszyt.get(), a, f, &powod);
        if (e != LXW_NO_ERROR) {
            if (powod.isEmpty()) powod = QString::fromUtf8(lxw_strerror(e));
            if (blad) *blad = komunikatZapisu(sciezka, powod);
            return false;
        }
    }
    // The file is assembled during the close, so a full disk may show up only here and the result
    // has to be checked. release() gives up ownership first, as workbook_close frees the workbook
    // and the deleter would otherwise close it again.
    const lxw_error e = workbook_close(skoroszyt.release());
    if (e != LXW_NO_ERROR) {
        if (blad) *blad = komunikatZapisu(sciezka, QString::fromUtf8(lxw_strerror(e)));
        return false;
    }
    if (!tymczasowy.zastap(&powod)) {
        if (blad) *blad = komunikatZapisu(sciezka, powod);
        return false;
    }
    return true;
}

// A field a;"b" is written as "a;""b""". No rows give the byte-order mark alone. The mark lets
// spreadsheets such as Excel recognise UTF-8, without which Polish letters may come out garbled.
QByteArray wierszeDoCsv(const QVector<QStringList>& wiersze) {
    QString tekst;
    for (const QStringList& w : wiersze) {
        for (qsizetype c = 0; c < w.size(); ++c) {
            if (c > 0) tekst += QLatin1Char(';');
            const QString& pole = w[c];
            if (wymagaCudzyslowu(pole)) {
                QString p = pole;
                p.replace(QLatin1Char('"'), QStringLiteral("\"\""));
                tekst += QLatin1Char('"') + p + QLatin1Char('"');
            } else {
                tekst += pole;
            }
        }
        tekst += QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + tekst.toUtf8();
}

bool zapiszPlikPrzezTymczasowy(const QString& sciezka, const QByteArray& dane, QString* blad) {
    PlikObokCelu tymczasowy(sciezka);
    if (!tymczasowy.ok()) {
        if (blad) *blad = komunikatZapisu(sciezka, tymczasowy.blad());
        return false;
    }
    QFile& f = tymczasowy.plik();
    // write may only fill QFile's buffer; the flush brings out an error such as a full disk before
    // the target is replaced.
    if (f.write(dane) != dane.size() || !f.flush()) {
        if (blad) *blad = komunikatZapisu(sciezka, f.errorString());
        return false;
    }
    QString powod;
    if (!tymczasowy.zastap(&powod)) {
        if (blad) *blad = komunikatZapisu(sciezka, powod);
        return false;
    }
    return true;
}

bool zapiszCsv(const QString& sciezka, const QVector<QStringList>& wiersze, QString* blad) {
    return zapiszPlikPrzezTymczasowy(sciezka, wierszeDoCsv(wiersze), blad);
}

FormatArkusza formatArkusza(const QString& sciezka) {
    // suffix() takes what follows the last dot, so "dane.csv.xlsx" counts as XLSX.
    const QString rozszerzenie = QFileInfo(sciezka).suffix().toLower();
    if (rozszerzenie == QLatin1String("xlsx")) return FormatArkusza::Xlsx;
    if (rozszerzenie == QLatin1String("csv")) return FormatArkusza::Csv;
    return FormatArkusza::Nieznany;
}

QString sciezkaArkusza(const QString& nazwa, const QString& katalog, bool csv) {
    QString s = przyciety(nazwa);
    if (s.isEmpty()) return {};
    if (!QDir::isAbsolutePath(s)) s = QDir(katalog).filePath(s);
    // An extension that is not accepted is kept and extended: "raport.csv" with `csv` false
    // becomes "raport.csv.xlsx", and "stan 1.2" becomes "stan 1.2.xlsx", so the dot in a name cuts
    // nothing off.
    const FormatArkusza f = formatArkusza(s);
    if (f == FormatArkusza::Xlsx || (csv && f == FormatArkusza::Csv)) return s;
    return s + QStringLiteral(".xlsx");
}

QString tytulWykazu(int rodzaj) {
    const OpisRodzajuWykazu* r = rodzajWykazu(rodzaj);
    if (!r) return {};
    if (!r->wSekcji()) return r->podpis();
    // "20, Laboratoria badawcze": the section's number leads.
    const int numer = QString::fromUtf8(r->sekcja).section(QLatin1Char(','), 0, 0).trimmed().toInt();
    // Section numbers start at 1 and the table at 0, so section 20 reads entry 19. A text that is
    // no number gives 0 from toInt and is stopped here too.
    if (numer < 1 || numer > LICZBA_SEKCJI) return {};
    return przyciety(QString::fromUtf8(TYTULY_SEKCJI[numer - 1]));
}

bool zapiszWykazArkusz(const QString& sciezka, int rodzaj, const QString& tytul, const QVector<QStringList>& wykaz,
                       QString* blad) {
    QVector<QStringList> wiersze;
    if (!wykaz.isEmpty()) {
        QStringList tytuly = wykaz[0];
        // zapiszArkusz strips the marker from headers itself, but the CSV path has no such step
        // and relies on this one.
        for (QString& t : tytuly) t = bezZnacznika(t);
        wiersze << tytuly;
        // An empty list still holds one blank row, which would otherwise be exported as an item.
        if (!wykazPusty(wykaz)) wiersze += wykaz.mid(1);
    }
    switch (formatArkusza(sciezka)) {
        case FormatArkusza::Csv:
            return zapiszCsv(sciezka, wiersze, blad);
        case FormatArkusza::Xlsx: {
            QSet<QString> zajete;
            // The workbook has a single sheet, so `zajete` starts empty and the name gets no
            // number. The title line keeps the full title, while the sheet name may be shortened.
            const ArkuszDanych a{nazwaArkusza(tytul, &zajete), przyciety(tytul), wiersze, typyKolumn(rodzaj)};
            return zapiszXlsx(sciezka, {a}, blad);
        }
        case FormatArkusza::Nieznany:
            break;
    }
    if (blad)
        *blad = QStringLiteral("Nieznany rodzaj arkusza: %1 (dozwolone rozszerzenia: .xlsx, .csv).")
                    .arg(QDir::toNativeSeparators(sciezka));
    return false;
}

}  // namespace velmira
