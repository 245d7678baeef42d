#include "tworzenie_bazy.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>

namespace velmira {

static QStringList instrukcje(const QString& skrypt)
{
    QString bezKomentarzy;
    const QStringList linie = skrypt.split(QLatin1Char('\n'));
    for (const QString& l : linie) {
        const QString t = l.trimmed();
        if (t.startsWith(QLatin1String("--"))) continue;
        bezKomentarzy += l + QLatin1Char('\n');
    }
    QStringList wynik;
    for (const QString& s : bezKomentarzy.split(QLatin1Char(';'))) {
        const QString t = s.trimmed();
        if (!t.isEmpty()) wynik << t;
    }
    return wynik;
}

bool wykonajSkrypt(QSqlDatabase& db, const QString& skrypt, QString* blad)
{
    db.transaction();
    QSqlQuery q(db);
    for (const QString& s : instrukcje(skrypt)) {
        if (!q.exec(s)) {
            if (blad) *blad = QStringLiteral("%1\n%2").arg(s, q.lastError().text());
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

bool utworzBazeZeSchematu(const QString& sciezka, const QString& schemat, QString* blad)
{
    QFile::remove(sciezka);
    const QString nazwa = QStringLiteral("tworzenie_%1").arg(quintptr(&sciezka));
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nazwa);
        db.setDatabaseName(sciezka);
        if (!db.open()) {
            if (blad) *blad = db.lastError().text();
        } else {
            ok = wykonajSkrypt(db, schemat, blad);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nazwa);
    return ok;
}

bool wczytajListeCzasopism(QSqlDatabase& db, const QString& plikTsv, QString* blad, int* liczbaPozycji)
{
    QFile f(plikTsv);
    if (!f.open(QIODevice::ReadOnly)) {
        if (blad) *blad = QStringLiteral("Nie można otworzyć pliku %1.").arg(plikTsv);
        return false;
    }
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    QString naglowek = in.readLine();
    if (naglowek.startsWith(QChar(0xFEFF))) naglowek.remove(0, 1);
    const QStringList nazwy = naglowek.split(QLatin1Char('\t'));
    auto kolumna = [&](const char* n) {
        for (int i = 0; i < nazwy.size(); ++i)
            if (nazwy[i].trimmed().compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return i;
        return -1;
    };
    const int kCz = kolumna("czasopismo"), kPkt = kolumna("punkty"), kRodz = kolumna("rodzaj"),
              kSkr = kolumna("skrot"), kIssn = kolumna("issn");
    if (kCz < 0 || kPkt < 0 || kRodz < 0 || kSkr < 0) {
        if (blad)
            *blad = QStringLiteral("Wiersz 1: nagłówek musi zawierać kolumny czasopismo, punkty, rodzaj i skrot.");
        return false;
    }
    const int potrzebne = std::max({kCz, kPkt, kRodz, kSkr});

    if (!db.transaction()) {
        if (blad) *blad = db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("delete from lista_ministerstwa"))) {
        if (blad) *blad = q.lastError().text();
        db.rollback();
        return false;
    }
    const bool maIssn = kIssn >= 0 && [&] {
        QSqlQuery t(db);
        return t.exec(QStringLiteral("select issn from lista_ministerstwa limit 0"));
    }();
    q.prepare(maIssn ? QStringLiteral("insert into lista_ministerstwa (czasopismo, punkty, rodzaj, skrot, issn) values (?,?,?,?,?)")
                     : QStringLiteral("insert into lista_ministerstwa (czasopismo, punkty, rodzaj, skrot) values (?,?,?,?)"));
    int nr = 1, ile = 0;
    while (!in.atEnd()) {
        const QString linia = in.readLine();
        ++nr;
        if (linia.trimmed().isEmpty()) continue;
        const QStringList p = linia.split(QLatin1Char('\t'));
        auto zle = [&](const QString& co) {
            if (blad) *blad = QStringLiteral("Wiersz %1: %2").arg(nr).arg(co);
            db.rollback();
            return false;
        };
        if (p.size() <= potrzebne) return zle(QStringLiteral("za mało kolumn."));
        bool okPkt = false, okRodz = false;
        QString punkty = p[kPkt].trimmed();
        punkty.replace(QLatin1Char(','), QLatin1Char('.'));
        punkty.toDouble(&okPkt);
        const int rodzaj = p[kRodz].trimmed().toInt(&okRodz);
        if (!okPkt) return zle(QStringLiteral("liczba punktów nie jest liczbą."));
        if (!okRodz) return zle(QStringLiteral("rodzaj nie jest liczbą."));
        if (p[kCz].trimmed().isEmpty()) return zle(QStringLiteral("brak nazwy czasopisma."));
        q.addBindValue(p[kCz].trimmed());
        q.addBindValue(p[kPkt].trimmed());
        q.addBindValue(rodzaj);
        q.addBindValue(p[kSkr].trimmed());
        if (maIssn) q.addBindValue(kIssn < p.size() ? p[kIssn].trimmed() : QString());
        if (!q.exec()) return zle(q.lastError().text());
        ++ile;
    }
    if (!db.commit()) {
        if (blad) *blad = db.lastError().text();
        db.rollback();
        return false;
    }
    if (liczbaPozycji) *liczbaPozycji = ile;
    return true;
}

}  // namespace velmira
