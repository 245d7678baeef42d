#include "pobieranie.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>

#ifndef VELMIRA_SERWER_AKTUALIZACJI
#define VELMIRA_SERWER_AKTUALIZACJI ""
#endif

namespace velmira {

namespace {

constexpr int LIMIT_CZASU_MS = 60000;  // no byte for this long: the transfer is given up

QNetworkAccessManager& menedzer() {
    static QNetworkAccessManager* m = [] {
        QNetworkProxyFactory::setUseSystemConfiguration(true);
        return new QNetworkAccessManager;
    }();
    return *m;
}

}  // namespace

bool PobierzDane(const QString& adres, QByteArray* dane, const PostepPobierania& postep) {
    dane->clear();
    const QUrl url(adres);
    if (!url.isValid() || url.scheme().isEmpty()) return false;
    QNetworkRequest zadanie(url);
    zadanie.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("internet"));
    zadanie.setTransferTimeout(LIMIT_CZASU_MS);
    QNetworkReply* odp = menedzer().get(zadanie);
    QEventLoop petla;
    QObject::connect(odp, &QNetworkReply::finished, &petla, &QEventLoop::quit);
    if (postep) QObject::connect(odp, &QNetworkReply::downloadProgress, &petla, postep);
    if (!odp->isFinished()) petla.exec(QEventLoop::ExcludeUserInputEvents);
    const int status = odp->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = odp->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    if (ok) *dane = odp->readAll();
    odp->deleteLater();
    return ok;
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

bool PobierzPlik(const QString& adres, const QString& plik, const PostepPobierania& postep) {
    QByteArray dane;
    if (!PobierzDane(adres, &dane, postep)) return false;
    QDir().mkpath(QFileInfo(plik).absolutePath());
    QSaveFile f(plik);
    return f.open(QIODevice::WriteOnly) && f.write(dane) == dane.size() && f.flush() && f.commit();
}

QString adresSerwera() {
    QString a = qEnvironmentVariable("VELMIRA_SERWER_AKTUALIZACJI").trimmed();
    if (a.isEmpty()) a = QStringLiteral(VELMIRA_SERWER_AKTUALIZACJI);
    while (a.endsWith(QLatin1Char('/'))) a.chop(1);
    return a;
}

QString adresPlikuWersji() { return adresSerwera() + QStringLiteral("/download/velmira_update/velmira_version.conf"); }

QString adresPobierania() { return adresSerwera() + QStringLiteral("/download/"); }

}  // namespace velmira
