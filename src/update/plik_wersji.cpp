/*
 * Turns the version file into a list of update objects and handles the signature and digests that
 * go with it. Bytes become text, text becomes lines, and each line is cut into a name and five
 * values before versions and kinds are converted. Signing a release runs through the same parser,
 * adds package digests and signs the exact bytes it writes. A signature therefore belongs to the
 * raw bytes, not to the decoded text. Functions that call libsodium first make sure it is
 * initialised.
 */
#include "plik_wersji.h"

#include <sodium.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include "archive/cp1250.h"

#ifndef VELMIRA_KLUCZ_PUBLICZNY
#define VELMIRA_KLUCZ_PUBLICZNY ""
#endif

namespace velmira {

namespace {

// The exact length matters because QByteArray::fromHex skips characters that are not hex digits;
// unchecked input could give a shorter key or signature.
bool czyHex(const QString& t, int dlugosc) {
    if (t.size() != dlugosc) return false;
    for (QChar c : t)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) return false;
    return true;
}

bool sodiumGotowy() {
    // sodium_init returns 1 when already initialised and -1 on failure. The static keeps the first
    // result for the whole run, so a failure is not retried.
    static const bool gotowy = sodium_init() >= 0;
    return gotowy;
}

struct Linia {
    QString nazwa;
    QString wartosci[5];
    int koniec = 0;  // position after the fifth ';'
};

bool czyOdstep(QChar c) { return c == u' ' || c == u'\t'; }

// name:value;label:value;label:value;label:value;label:value;
std::optional<Linia> rozbierzLinie(const QString& l) {
    Linia w;
    int pos = int(l.indexOf(QLatin1Char(':')));
    if (pos < 0) return std::nullopt;
    w.nazwa = l.left(pos);
    ++pos;
    for (int i = 0; i < 5; ++i) {
        if (i > 0) {
            const int d = int(l.indexOf(QLatin1Char(':'), pos));
            if (d < 0) return std::nullopt;
            pos = d + 1;
        }
        while (pos < l.size() && czyOdstep(l[pos])) ++pos;
        const int e = int(l.indexOf(QLatin1Char(';'), pos));
        if (e < 0) return std::nullopt;
        w.wartosci[i] = l.mid(pos, e - pos);
        pos = e + 1;
    }
    w.koniec = pos;
    return w;
}

// The sixth field "label:digest;" after the fifth ';', when it holds 64 hex digits.
QString skrotZReszty(const QString& reszta) {
    const int d = int(reszta.indexOf(QLatin1Char(':')));
    if (d < 0) return {};
    const int e = int(reszta.indexOf(QLatin1Char(';'), d));
    if (e < 0) return {};
    const QString s = reszta.mid(d + 1, e - d - 1).trimmed();
    // A malformed digest counts as none and does not make the line invalid. Lower case matches
    // what skrotPliku returns.
    return czyHex(s, 64) ? s.toLower() : QString();
}

QStringList linieTekstu(const QString& tekst) {
    // Text ending in a newline gives a last empty entry, which lets podpiszKatalogWydania join the
    // lines again without losing that ending.
    QStringList linie = tekst.split(QLatin1Char('\n'));
    for (QString& l : linie)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    return linie;
}

}  // namespace

std::optional<int> liczbaWersji(const QString& tekst) {
    const QStringList czesci = tekst.trimmed().split(QLatin1Char('.'));
    if (czesci.size() != 4) return std::nullopt;
    static constexpr int WAGI[4] = {1000, 100, 10, 1};
    qint64 suma = 0;
    for (int i = 0; i < 4; ++i) {
        const QString& c = czesci[i];
        // Six digits per part keep the sum at or below 999999 × 1111 = 1110998889, which fits in
        // an int.
        if (c.isEmpty() || c.size() > 6) return std::nullopt;
        for (QChar z : c)
            if (z < u'0' || z > u'9') return std::nullopt;
        suma += c.toLongLong() * WAGI[i];
    }
    if (suma > std::numeric_limits<int>::max()) return std::nullopt;
    return int(suma);
}

QString tekstWersji(int v) {
    return QStringLiteral("%1.%2.%3.%4").arg(v / 1000).arg((v % 1000) / 100).arg((v % 100) / 10).arg(v % 10);
}

std::optional<QVector<obiekt_aktualizacji>> czytajPlikWersji(const QString& tekst, int* wiersz) {
    QVector<obiekt_aktualizacji> wynik;
    const QStringList linie = linieTekstu(tekst);
    for (int i = 1; i < linie.size(); ++i) {
        const QString& l = linie[i];
        if (l.trimmed().isEmpty()) continue;
        const std::optional<Linia> r = rozbierzLinie(l);
        std::optional<int> wersja;
        bool rodzajOk = false;
        int rodzaj = 0;
        if (r) {
            wersja = liczbaWersji(r->wartosci[0]);
            rodzaj = r->wartosci[1].trimmed().toInt(&rodzajOk);
        }
        // One bad line rejects the whole text, so callers do not get a partial list. The index i
        // counts from 0, hence i + 1 for the line number.
        if (!r || !wersja || !rodzajOk) {
            if (wiersz) *wiersz = i + 1;
            return std::nullopt;
        }
        obiekt_aktualizacji o;
        o.nazwa = r->nazwa;
        o.dostepna = *wersja;
        o.rodzaj = rodzaj;
        o.pakiet = r->wartosci[2];
        o.strona = r->wartosci[3];
        o.podkatalog = r->wartosci[4];
        o.skrot = skrotZReszty(l.mid(r->koniec));
        wynik.append(o);
    }
    return wynik;
}

QString tekstPlikuWersji(const QByteArray& bajty) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString t = utf8.decode(bajty);
    // hasError is meaningful only after the conversion above. One invalid sequence sends all the
    // bytes through Windows-1250, so the two encodings are not mixed.
    if (utf8.hasError()) return zCp1250(bajty);
    if (t.startsWith(QChar(0xFEFF))) t.remove(0, 1);
    return t;
}

QString skrotPliku(const QString& sciezka) {
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f)) return {};
    return QString::fromLatin1(h.result().toHex());
}

QByteArray kluczPublicznyAktualizacji() {
    QString hex = qEnvironmentVariable("VELMIRA_KLUCZ_AKTUALIZACJI").trimmed();
    // Only a blank variable falls back to the built-in key; one that is set but malformed gives an
    // empty result.
    if (hex.isEmpty()) hex = QStringLiteral(VELMIRA_KLUCZ_PUBLICZNY).trimmed();
    if (!czyHex(hex, 64)) return {};
    return QByteArray::fromHex(hex.toLatin1());
}

ParaKluczy nowaParaKluczy() {
    ParaKluczy p;
    if (!sodiumGotowy()) return p;
    p.tajny.resize(crypto_sign_SECRETKEYBYTES);
    p.publiczny.resize(crypto_sign_PUBLICKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(p.publiczny.data()),
                        reinterpret_cast<unsigned char*>(p.tajny.data()));
    return p;
}

QByteArray podpisz(const QByteArray& dane, const QByteArray& tajny) {
    if (!sodiumGotowy() || tajny.size() != crypto_sign_SECRETKEYBYTES) return {};
    QByteArray podpis(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(podpis.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(dane.constData()), quint64(dane.size()),
                         reinterpret_cast<const unsigned char*>(tajny.constData()));
    return podpis;
}

bool podpisPoprawny(const QByteArray& dane, const QByteArray& podpis, const QByteArray& publiczny) {
    // libsodium reads fixed lengths through bare pointers, so the sizes are checked before the
    // call.
    if (!sodiumGotowy() || podpis.size() != crypto_sign_BYTES || publiczny.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(podpis.constData()),
                                       reinterpret_cast<const unsigned char*>(dane.constData()), quint64(dane.size()),
                                       reinterpret_cast<const unsigned char*>(publiczny.constData())) == 0;
}

QByteArray podpisZPliku(const QByteArray& zawartosc) {
    const QByteArray t = zawartosc.trimmed();
    if (czyHex(QString::fromLatin1(t), 2 * crypto_sign_BYTES)) return QByteArray::fromHex(t);
    // The raw form is measured untrimmed, since a binary signature may itself begin or end with a
    // byte that looks like a blank.
    if (zawartosc.size() == crypto_sign_BYTES) return zawartosc;
    return {};
}

bool podpiszKatalogWydania(const QString& katalog, const QByteArray& tajny, QString* blad) {
    auto porazka = [blad](const QString& t) {
        if (blad) *blad = t;
        return false;
    };
    const QDir dir(katalog);
    const QString sciezkaWersji = dir.filePath(QLatin1String(PLIK_WERSJI));
    QFile plik(sciezkaWersji);
    if (!plik.open(QIODevice::ReadOnly)) return porazka(QStringLiteral("Brak pliku %1").arg(sciezkaWersji));
    const QByteArray bajty = plik.readAll();
    plik.close();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString proba = utf8.decode(bajty);  // decoding happens only on conversion to QString
    Q_UNUSED(proba);
    const bool wUtf8 = !utf8.hasError();
    const QString tekst = tekstPlikuWersji(bajty);
    const bool crlf = tekst.contains(QLatin1String("\r\n"));
    QStringList linie = linieTekstu(tekst);
    int w = 0;
    // Passing this check is what makes the dereference of rozbierzLinie below valid, as both see
    // the same lines.
    if (!czytajPlikWersji(tekst, &w))
        return porazka(QStringLiteral("Wiersz %1 pliku %2 nie opisuje obiektu aktualizacji").arg(w).arg(sciezkaWersji));
    for (int i = 1; i < linie.size(); ++i) {
        if (linie[i].trimmed().isEmpty()) continue;
        const Linia r = *rozbierzLinie(linie[i]);
        // Cutting at koniec drops an earlier digest, so repeated signing does not pile up fields.
        QString nowa = linie[i].left(r.koniec);
        const QString pakiet = r.wartosci[2];
        if (!pakiet.isEmpty()) {
            const QString skrot = skrotPliku(dir.filePath(pakiet));
            if (skrot.isEmpty())
                return porazka(QStringLiteral("Nie można odczytać pakietu %1").arg(dir.filePath(pakiet)));
            nowa += QStringLiteral("sha256:") + skrot + QLatin1Char(';');
        }
        linie[i] = nowa;
    }
    const QString wynik = linie.join(crlf ? QStringLiteral("\r\n") : QStringLiteral("\n"));
    const QByteArray nowe = wUtf8 ? wynik.toUtf8() : doCp1250(wynik);
    // Signed before anything is written, so a key of the wrong size leaves the folder untouched.
    const QByteArray podpis = podpisz(nowe, tajny);
    if (podpis.isEmpty()) return porazka(QStringLiteral("Nieprawidłowy klucz prywatny"));
    QSaveFile zapis(sciezkaWersji);
    if (!zapis.open(QIODevice::WriteOnly) || zapis.write(nowe) != nowe.size() || !zapis.flush() || !zapis.commit())
        return porazka(QStringLiteral("Nie można zapisać pliku %1").arg(sciezkaWersji));
    // Committed after the version file, so a failure from here on returns false with that file
    // already replaced.
    QSaveFile zapisPodpisu(dir.filePath(QLatin1String(PLIK_PODPISU)));
    const QByteArray hex = podpis.toHex() + '\n';
    if (!zapisPodpisu.open(QIODevice::WriteOnly) || zapisPodpisu.write(hex) != hex.size() || !zapisPodpisu.flush() ||
        !zapisPodpisu.commit())
        return porazka(QStringLiteral("Nie można zapisać pliku %1").arg(dir.filePath(QLatin1String(PLIK_PODPISU))));
    return true;
}

}  // namespace velmira
