#pragma once
// HTTP GET from the update server on Qt Network: the system's proxy settings, user agent
// "internet", no other headers. Waits in a local event loop, so the windows stay responsive.

#include <QByteArray>
#include <QString>
#include <functional>

namespace velmira {

// Called while a body arrives: bytes received and the total (-1 when unknown).
using PostepPobierania = std::function<void(qint64 odebrane, qint64 razem)>;

// Limits of one transfer.
struct OpcjePobierania {
    qint64 limitRozmiaru = -1;  // bytes; a longer body is stopped while it arrives (-1: none)
    int limitCzasuMs = -1;      // the whole transfer, connection included (-1: only the idle limit)
    PostepPobierania postep;
    // Polled while the transfer runs; true stops it. When set, the wait also passes the user's
    // input on (to a modal progress window with its "Przerwij").
    std::function<bool()> przerwano;
};

enum class WynikPobierania {
    Pobrano,
    BladPolaczenia,  // no connection, a failed request or a status other than 2xx
    ZaDuzy,          // the body is longer than limitRozmiaru
    CzasMinal,       // limitCzasuMs passed, or no byte arrived for a minute
    Przerwano,       // stopped by the user
    BladZapisu,      // the file could not be written (PobierzPlik)
};

// The body of a GET within the limits; *dane is empty unless Pobrano.
WynikPobierania PobierzDane(const QString& adres, QByteArray* dane, const OpcjePobierania& opcje);
// Streams the body into `plik` (written beside it and renamed at the end, its folder made when
// missing); nothing is left unless Pobrano.
WynikPobierania PobierzPlik(const QString& adres, const QString& plik, const OpcjePobierania& opcje);

// The body of a GET; false when the connection or the request failed or the server answered
// with a status other than 2xx (then *dane is empty).
bool PobierzDane(const QString& adres, QByteArray* dane, const PostepPobierania& postep = {});

// The body's lines, each followed by "\n"; empty when the request failed.
QString PobierzTekst(const QString& adres);

// Writes the body into `plik` (its folder made when missing; an existing file replaced).
// When the request fails nothing is written and false is returned.
bool PobierzPlik(const QString& adres, const QString& plik, const PostepPobierania& postep = {});

// Base address of the update server: VELMIRA_SERWER_AKTUALIZACJI when set, else the build
// setting. Without a trailing '/'.
QString adresSerwera();
// The version file on the server: base + "/download/velmira_update/velmira_version.conf".
QString adresPlikuWersji();
// The download folder: base + "/download/"; packages lie at folder + "velmira_update/" + name.
QString adresPobierania();

}  // namespace velmira
