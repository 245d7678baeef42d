/*
 * Fetches update files over HTTP while a local event loop keeps the caller waiting. Downloads into
 * memory and into a file both pass a sink to one common GET routine, which feeds it the body piece
 * by piece and turns limits, user cancellation and network errors into one result. Only a complete
 * body survives: on another result the buffer is cleared or the half-written file is discarded.
 * The address helpers build on a single base address.
 */
#include "pobieranie.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <optional>
#include <QUrl>

#ifndef VELMIRA_SERWER_AKTUALIZACJI
#define VELMIRA_SERWER_AKTUALIZACJI ""
#endif

namespace velmira {

namespace {

constexpr int LIMIT_CZASU_MS = 60000;  // no byte for this long: the transfer is given up

QNetworkAccessManager& menedzer() {
    // Created on first use and kept until the process ends. A manager may be used only in the
    // thread it was made in, so downloads must all run in one thread.
    static QNetworkAccessManager* m = [] {
        QNetworkProxyFactory::setUseSystemConfiguration(true);
        return new QNetworkAccessManager;
    }();
    return *m;
}

}  // namespace

namespace {

// Runs one GET; every piece of the body that arrives goes to `dalej` (false there stops the
// transfer as a write failure).
WynikPobierania pobierz(const QString& adres, const OpcjePobierania& o, const std::function<bool(const QByteArray&)>& dalej) {
    const QUrl url(adres);
    if (!url.isValid() || url.scheme().isEmpty()) return WynikPobierania::BladPolaczenia;
    if (o.przerwano && o.przerwano()) return WynikPobierania::Przerwano;
    QNetworkRequest zadanie(url);
    zadanie.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("internet"));
    zadanie.setTransferTimeout(LIMIT_CZASU_MS);
    QNetworkReply* odp = menedzer().get(zadanie);
    // The loop is also the context of the connections below. The lambdas refer to local variables,
    // and destroying the loop on return cuts them off although the reply lives on until
    // deleteLater takes effect.
    QEventLoop petla;
    std::optional<WynikPobierania> przerwanie;
    auto przerwij = [&](WynikPobierania w) {
        // The first reason wins and is stored before abort, which emits finished and leaves a
        // cancelled error that would otherwise read as CzasMinal.
        if (!przerwanie) przerwanie = w;
        odp->abort();
    };
    QObject::connect(odp, &QNetworkReply::finished, &petla, &QEventLoop::quit);
    qint64 odebrane = 0;
    QObject::connect(odp, &QNetworkReply::readyRead, &petla, [&] {
        if (przerwanie) return;
        if (o.przerwano && o.przerwano()) return przerwij(WynikPobierania::Przerwano);
        const QByteArray kawalek = odp->readAll();
        odebrane += kawalek.size();
        // Counted before the piece is passed on, so the sink does not get bytes beyond the limit:
        // with a limit of 1000, a body of 1000 bytes passes and one of 1001 is stopped.
        if (o.limitRozmiaru >= 0 && odebrane > o.limitRozmiaru) return przerwij(WynikPobierania::ZaDuzy);
        if (!dalej(kawalek)) przerwij(WynikPobierania::BladZapisu);
    });
    QObject::connect(odp, &QNetworkReply::metaDataChanged, &petla, [&] {
        const QVariant dlugosc = odp->header(QNetworkRequest::ContentLengthHeader);
        if (o.limitRozmiaru >= 0 && dlugosc.isValid() && dlugosc.toLongLong() > o.limitRozmiaru)
            przerwij(WynikPobierania::ZaDuzy);
    });
    if (o.postep) QObject::connect(odp, &QNetworkReply::downloadProgress, &petla, o.postep);
    QTimer termin;
    if (o.limitCzasuMs >= 0) {
        termin.setSingleShot(true);
        QObject::connect(&termin, &QTimer::timeout, &petla, [&] { przerwij(WynikPobierania::CzasMinal); });
        termin.start(o.limitCzasuMs);
    }
    QTimer pytanie;
    if (o.przerwano) {
        QObject::connect(&pytanie, &QTimer::timeout, &petla, [&] {
            if (o.przerwano()) przerwij(WynikPobierania::Przerwano);
        });
        // Asked every 100 ms as well, so cancelling works while no data arrive.
        pytanie.start(100);
    }
    // A reply that has already finished would not emit finished again, and the loop would not end.
    // Without przerwano, user input is held back during the wait.
    if (!odp->isFinished())
        petla.exec(o.przerwano ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    WynikPobierania w = WynikPobierania::Pobrano;
    if (przerwanie) {
        w = *przerwanie;
    } else {
        const int status = odp->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // No reason was recorded in przerwanie, so a cancelled reply here points to the idle limit
        // set on the request.
        if (odp->error() == QNetworkReply::OperationCanceledError || odp->error() == QNetworkReply::TimeoutError)
            w = WynikPobierania::CzasMinal;
        else if (odp->error() != QNetworkReply::NoError || status < 200 || status >= 300)
            w = WynikPobierania::BladPolaczenia;
        else {
            // Bytes may remain that no readyRead handed over; they fall under the same limit.
            const QByteArray reszta = odp->readAll();
            odebrane += reszta.size();
            if (o.limitRozmiaru >= 0 && odebrane > o.limitRozmiaru)
                w = WynikPobierania::ZaDuzy;
            else if (!reszta.isEmpty() && !dalej(reszta))
                w = WynikPobierania::BladZapisu;
        }
    }
    odp->deleteLater();
    return w;
}

}  // namespace

WynikPobierania PobierzDane(const QString& adres, QByteArray* dane, const OpcjePobierania& opcje) {
    dane->clear();
    const WynikPobierania w = pobierz(adres, opcje, [dane](const QByteArray& k) {
        dane->append(k);
        return true;
    });
    if (w != WynikPobierania::Pobrano) dane->clear();
    return w;
}

bool PobierzDane(const QString& adres, QByteArray* dane, const PostepPobierania& postep) {
    OpcjePobierania o;
    o.postep = postep;
    return PobierzDane(adres, dane, o) == WynikPobierania::Pobrano;
}

QString PobierzTekst(const QString& adres) {
    QByteArray dane;
    if (!PobierzDane(adres, &dane)) return {};
    QString tekst;
    for (QByteArray linia : dane.split('\n')) {
        if (linia.endsWith('\r')) linia.chop(1);
        tekst += QString::fromUtf8(linia) + QLatin1Char('\n');
    }
    if (dane.endsWith('\n')) tekst.chop(1);  // the split's last, empty piece
    return tekst;
}

WynikPobierania PobierzPlik(const QString& adres, const QString& plik, const OpcjePobierania& opcje) {
    QDir().mkpath(QFileInfo(plik).absolutePath());
    QSaveFile f(plik);
    if (!f.open(QIODevice::WriteOnly)) return WynikPobierania::BladZapisu;
    const WynikPobierania w =
        pobierz(adres, opcje, [&f](const QByteArray& k) { return f.write(k) == k.size(); });
    if (w != WynikPobierania::Pobrano) {
        f.cancelWriting();
        return w;
    }
    // The target is replaced only at commit, so a failure up to that point leaves an earlier file
    // as it was.
    return f.flush() && f.commit() ? WynikPobierania::Pobrano : WynikPobierania::BladZapisu;
}

bool PobierzPlik(const QString& adres, const QString& plik, const PostepPobierania& postep) {
    OpcjePobierania o;
    o.postep = postep;
    return PobierzPlik(adres, plik, o) == WynikPobierania::Pobrano;
}

QString adresSerwera() {
    QString a = qEnvironmentVariable("VELMIRA_SERWER_AKTUALIZACJI").trimmed();
    // Trailing slashes are removed below because the paths appended to the base start with one.
    if (a.isEmpty()) a = QStringLiteral(VELMIRA_SERWER_AKTUALIZACJI);
    while (a.endsWith(QLatin1Char('/'))) a.chop(1);
    return a;
}

QString adresPlikuWersji() { return adresSerwera() + QStringLiteral("/download/velmira_update/velmira_version.conf"); }

QString adresPobierania() { return adresSerwera() + QStringLiteral("/download/"); }

}  // namespace velmira
