#include "dekodowanie.h"

#include "archive/cp1250.h"

#include <QStringDecoder>

namespace velmira {

namespace {

bool maBom(const QByteArray& b, Kodowanie k)
{
    switch (k) {
    case Kodowanie::Utf8: return b.startsWith("\xEF\xBB\xBF");
    case Kodowanie::Utf16LE: return b.startsWith("\xFF\xFE");
    case Kodowanie::Utf16BE: return b.startsWith("\xFE\xFF");
    case Kodowanie::Cp1250: return false;
    }
    return false;
}

int dlugoscBom(Kodowanie k) { return k == Kodowanie::Utf8 ? 3 : (k == Kodowanie::Cp1250 ? 0 : 2); }

// The UTF-16 decoder passes an unpaired surrogate through; it is not text.
bool maSamotnySurogat(const QString& s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate()) return true;
    }
    return false;
}

// True when a decoded text is not taken as it is: an unpaired surrogate (the UTF-16 decoder
// passes one through, and it is not text) or a U+FEFF at the start of a line (the decoder
// drops it at the start of each piece, so such a text goes line by line). One pass: nearly
// every character is below the surrogates and costs one comparison.
bool dekodowacLiniami(const QString& s)
{
    const char16_t* z = reinterpret_cast<const char16_t*>(s.constData());
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = z[i];
        if (c < 0xD800) continue;
        if (c <= 0xDBFF) {  // high surrogate: paired only with a low one after it
            if (i + 1 < n && z[i + 1] >= 0xDC00 && z[i + 1] <= 0xDFFF) {
                ++i;
                continue;
            }
            return true;
        }
        if (c <= 0xDFFF) return true;  // a low surrogate without its high one
        if (c == 0xFEFF && (i == 0 || z[i - 1] == u'\n')) return true;
    }
    return false;
}

// Decodes line by line so that the first invalid line can be named.
WynikDekodowania dekodujUnicode(const QByteArray& dane, QStringConverter::Encoding enc, int szerokosc)
{
    WynikDekodowania w;
    {
        // A valid file is decoded in one piece: the same text as line by line, since a line
        // break never falls inside a character. Only a line starting with U+FEFF differs (the
        // decoder drops it at the start of each piece), and such a file goes line by line.
        QStringDecoder calosc(enc, QStringConverter::Flag::Stateless);
        QString tekst = calosc.decode(dane);
        if (!calosc.hasError() && !dekodowacLiniami(tekst) && (szerokosc == 1 || dane.size() % 2 == 0)) {
            w.tekst = std::move(tekst);
            return w;
        }
    }
    QStringDecoder dekoder(enc, QStringConverter::Flag::Stateless);
    int wiersz = 1;
    qsizetype poczatek = 0;
    while (poczatek < dane.size()) {
        // Find the end of the line: a '\n' code unit of the encoding's width.
        qsizetype koniec = poczatek;
        bool nowaLinia = false;
        while (koniec + szerokosc <= dane.size()) {
            bool lf;
            if (szerokosc == 1) lf = dane.at(koniec) == '\n';
            else if (enc == QStringConverter::Utf16LE) lf = dane.at(koniec) == '\n' && dane.at(koniec + 1) == 0;
            else lf = dane.at(koniec) == 0 && dane.at(koniec + 1) == '\n';
            koniec += szerokosc;
            if (lf) { nowaLinia = true; break; }
        }
        if (!nowaLinia) koniec = dane.size();
        const QByteArray kawalek = dane.mid(poczatek, koniec - poczatek);
        QStringDecoder d(enc, QStringConverter::Flag::Stateless);
        const QString linia = d.decode(kawalek);
        w.tekst += linia;
        if ((d.hasError() || maSamotnySurogat(linia)) && w.wierszBledu == 0) w.wierszBledu = wiersz;
        poczatek = koniec;
        ++wiersz;
    }
    return w;
}

}  // namespace

Kodowanie rozpoznajKodowanie(const QByteArray& bajty)
{
    for (Kodowanie k : {Kodowanie::Utf8, Kodowanie::Utf16LE, Kodowanie::Utf16BE})
        if (maBom(bajty, k)) return k;
    QStringDecoder dekoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // A zero byte is valid UTF-8 but never text: such a file is not taken for UTF-8.
    if (bajty.contains('\0')) return Kodowanie::Cp1250;
    const QString tekst = dekoder.decode(bajty);  // the decoder runs when its result becomes a QString
    Q_UNUSED(tekst);
    return dekoder.hasError() ? Kodowanie::Cp1250 : Kodowanie::Utf8;
}

WynikDekodowania dekodujTekst(const QByteArray& bajty)
{
    for (Kodowanie k : {Kodowanie::Utf8, Kodowanie::Utf16LE, Kodowanie::Utf16BE})
        if (maBom(bajty, k)) return dekodujTekst(bajty, k);
    if (bajty.contains('\0')) return dekodujTekst(bajty, Kodowanie::Cp1250);
    // The recognising decode is the decode: a valid UTF-8 file is decoded once. The few texts
    // dekodujUnicode takes line by line (a line starting with U+FEFF) go that way.
    QStringDecoder dekoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString tekst = dekoder.decode(bajty);
    if (dekoder.hasError()) return dekodujTekst(bajty, Kodowanie::Cp1250);
    if (dekodowacLiniami(tekst)) return dekodujTekst(bajty, Kodowanie::Utf8);
    WynikDekodowania w;
    w.tekst = std::move(tekst);
    w.kodowanie = Kodowanie::Utf8;
    return w;
}

WynikDekodowania dekodujTekst(const QByteArray& bajty, Kodowanie kodowanie)
{
    const bool bom = maBom(bajty, kodowanie);
    const QByteArray dane = bom ? bajty.mid(dlugoscBom(kodowanie)) : bajty;
    WynikDekodowania w;
    switch (kodowanie) {
    case Kodowanie::Utf8: w = dekodujUnicode(dane, QStringConverter::Utf8, 1); break;
    case Kodowanie::Utf16LE:
    case Kodowanie::Utf16BE: {
        const auto enc = kodowanie == Kodowanie::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
        w = dekodujUnicode(dane, enc, 2);
        if (dane.size() % 2 != 0 && w.wierszBledu == 0) w.wierszBledu = int(w.tekst.count(QLatin1Char('\n'))) + 1;
        break;
    }
    case Kodowanie::Cp1250: {
        w.tekst = zCp1250(dane);
        // The five bytes the code page leaves undefined make the file invalid.
        int wiersz = 1;
        for (char c : dane) {
            const auto b = static_cast<unsigned char>(c);
            if (b == '\n') ++wiersz;
            else if (b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98 || b == 0) {
                w.wierszBledu = wiersz;
                break;
            }
        }
        break;
    }
    }
    w.kodowanie = kodowanie;
    w.zBom = bom;
    return w;
}

QString nazwaKodowania(Kodowanie kodowanie)
{
    switch (kodowanie) {
    case Kodowanie::Utf8: return QStringLiteral("UTF-8");
    case Kodowanie::Utf16LE: return QStringLiteral("UTF-16 LE");
    case Kodowanie::Utf16BE: return QStringLiteral("UTF-16 BE");
    case Kodowanie::Cp1250: return QStringLiteral("Windows-1250");
    }
    return {};
}

}  // namespace velmira
