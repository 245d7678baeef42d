/*
 * Decides, from path text and from what is on disk, whether a place under the program folder may
 * be written, and prepares folders there. The functions returning a QString use an empty result
 * for success and a Polish reason for refusal. Both folder-making functions go through
 * sprawdzMiejsceZapisu, which first tests containment as text and then walks the path looking for
 * links. No state is kept between calls, so an answer describes the disk only at the moment of the
 * call.
 */
#include "miejsca_zapisu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmira {

namespace {

QString oczyszczona(const QString& s) {
    QString t = s;
    t.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(t);
}

QString opisLinku(const QString& sciezka) {
    return QStringLiteral("folder %1 jest dowiązaniem symbolicznym do %2; aktualizacja nie zapisuje przez dowiązania")
        .arg(QDir::toNativeSeparators(sciezka), QDir::toNativeSeparators(QFileInfo(sciezka).symLinkTarget()));
}

}  // namespace

bool bezpiecznaNazwaPliku(const QString& n) {
    if (n.isEmpty() || n == QLatin1String(".") || n == QLatin1String("..")) return false;
    for (QChar c : n)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 32) return false;
    return true;
}

bool bezpiecznyPodkatalog(const QString& k) {
    QString t = k;
    t.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Must come before the split: SkipEmptyParts would drop the leading blank part and turn "/etc"
    // into the acceptable "etc".
    if (t.startsWith(QLatin1Char('/'))) return false;
    for (const QString& czesc : t.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (!bezpiecznaNazwaPliku(czesc)) return false;
    return true;
}

bool wewnatrzKatalogu(const QString& katalogProgramu, const QString& sciezka) {
    const QString baza = oczyszczona(katalogProgramu);
    const QString s = oczyszczona(sciezka);
    // The added '/' keeps a sibling out: with "/opt/app", the path "/opt/app2/x" does not match.
    // The program folder itself does not count as inside.
    return s.startsWith(baza + QLatin1Char('/')) && s.size() > baza.size() + 1;
}

QString sprawdzMiejsceZapisu(const QString& katalogProgramu, const QString& sciezka, bool katalog) {
    const QString baza = oczyszczona(katalogProgramu);
    const QString s = oczyszczona(sciezka);
    if (!wewnatrzKatalogu(baza, s))
        return QStringLiteral("%1 leży poza folderem programu %2; aktualizacja zapisuje tylko w folderze programu")
            .arg(QDir::toNativeSeparators(s), QDir::toNativeSeparators(baza));
    // For "/opt/app" and "/opt/app/a/b.txt", mid(9) gives "a/b.txt", so the loop looks at
    // "/opt/app/a" and then "/opt/app/a/b.txt".
    const QStringList czesci = s.mid(baza.size() + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString droga = baza;
    for (qsizetype i = 0; i < czesci.size(); ++i) {
        droga += QLatin1Char('/') + czesci[i];
        const bool ostatni = i + 1 == czesci.size();
        const QFileInfo fi(droga);
        // Tested before exists(), which follows links and is false for a dangling one; the loop
        // would then stop and accept the path.
        if (fi.isSymLink()) {
            if (ostatni && !katalog) return {};  // a file's own link is replaced by the rename
            return opisLinku(droga);
        }
        // Nothing lies below a missing folder or a file (writing there fails on its own).
        if (!fi.exists() || !fi.isDir()) break;
    }
    return {};
}

QString utworzKatalogAktualizacji(const QString& katalogProgramu, const QString& katalog) {
    const QString powod = sprawdzMiejsceZapisu(katalogProgramu, katalog, true);
    if (!powod.isEmpty()) return powod;
    if (!QDir().mkpath(katalog) || !QFileInfo(katalog).isDir())
        return QStringLiteral("nie można utworzyć folderu %1").arg(QDir::toNativeSeparators(katalog));
    return {};
}

void usunKatalogBezDowiazan(const QString& katalog) {
    const QFileInfo fi(katalog);
    if (fi.isSymLink() || (fi.exists() && !fi.isDir())) {
        QFile::remove(katalog);
        return;
    }
    // QDir::removeRecursively removes links inside as links; only the top must not be one.
    if (fi.isDir()) QDir(katalog).removeRecursively();
}

QString nowyKatalogRoboczy(const QString& katalogProgramu, const QString& katalog) {
    const QString nadrzedny = QFileInfo(oczyszczona(katalog)).path();
    if (!wewnatrzKatalogu(katalogProgramu, katalog))
        return sprawdzMiejsceZapisu(katalogProgramu, katalog, true);
    // A parent equal to the program folder skips the check, which would refuse it as not lying
    // strictly inside.
    if (oczyszczona(nadrzedny) != oczyszczona(katalogProgramu)) {
        const QString powod = sprawdzMiejsceZapisu(katalogProgramu, nadrzedny, true);
        if (!powod.isEmpty()) return powod;
    }
    usunKatalogBezDowiazan(katalog);
    // The removal reports nothing, so its effect is checked here; isSymLink() catches a dangling
    // link that exists() misses.
    if (QFileInfo::exists(katalog) || QFileInfo(katalog).isSymLink())
        return QStringLiteral("nie można usunąć %1").arg(QDir::toNativeSeparators(katalog));
    if (!QDir().mkpath(katalog))
        return QStringLiteral("nie można utworzyć folderu %1").arg(QDir::toNativeSeparators(katalog));
    return {};
}

bool przygotujKatalogTmp(const QString& katalogProgramu) {
    const QString tmp = oczyszczona(katalogProgramu) + QStringLiteral("/tmp");
    const QFileInfo fi(tmp);
    if (fi.isSymLink() || (fi.exists() && !fi.isDir())) QFile::remove(tmp);
    QDir().mkpath(tmp);
    // A new QFileInfo is needed because `fi` may hold cached results from before the removal and
    // mkpath.
    const QFileInfo po(tmp);
    return po.isDir() && !po.isSymLink();
}

}  // namespace velmira
