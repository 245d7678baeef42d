#pragma once
// One decoder for text files a user brings (journal lists, list imports): byte-order marks
// first (UTF-8, UTF-16 LE/BE), then strict UTF-8, else Windows-1250.

#include <QByteArray>
#include <QString>

namespace velmira {

enum class Kodowanie { Utf8, Utf16LE, Utf16BE, Cp1250 };

struct WynikDekodowania {
    QString tekst;             // decoded text, without the byte-order mark
    Kodowanie kodowanie = Kodowanie::Utf8;
    bool zBom = false;         // the bytes began with a byte-order mark
    int wierszBledu = 0;       // first line (1-based) not valid in the encoding; 0 when all are
};

// Guesses the encoding of raw bytes: a byte-order mark decides; otherwise UTF-8 when the
// bytes are valid UTF-8, else Windows-1250.
Kodowanie rozpoznajKodowanie(const QByteArray& bajty);

// Decodes with the guessed encoding.
WynikDekodowania dekodujTekst(const QByteArray& bajty);

// Decodes with the given encoding (the user's choice); a byte-order mark of that encoding is
// skipped.
WynikDekodowania dekodujTekst(const QByteArray& bajty, Kodowanie kodowanie);

// Name shown to the user: "UTF-8", "UTF-16 LE", "UTF-16 BE", "Windows-1250".
QString nazwaKodowania(Kodowanie kodowanie);

}  // namespace velmira
