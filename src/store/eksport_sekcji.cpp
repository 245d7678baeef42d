#include "store/eksport_sekcji.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "lists/rodzaje_wykazow.h"
#include "store/baza.h"
#include "store/baza_katalogu.h"
#include "store/sekcje.h"
#include "store/zapis_wykazu.h"

namespace velmira {

QJsonObject sekcjeJson(const DaneSekcji& dane) {
    QJsonObject pola;
    QJsonObject siatki;
    for (const SekcjaOpis& s : sekcje()) {
        for (const PoleSekcji& p : s.pola) {
            if (!p.pole) continue;
            const QString nazwa = QString::fromLatin1(p.pole);
            if (p.edytor == Edytor::Siatka) {
                QJsonArray wiersze;
                for (const QStringList& w : dane.siatki.value(nazwa)) wiersze.append(QJsonArray::fromStringList(w));
                siatki.insert(nazwa, wiersze);
            } else if ((p.kolumna && p.edytor != Edytor::Wybor) || p.edytor == Edytor::Suma) {
                pola.insert(nazwa, dane.pola.value(nazwa));
            }
        }
    }
    QJsonObject wybory;
    wybory.insert(QLatin1String(WYBOR_DYSCYPLIN),
                  QJsonArray::fromStringList(dane.wybory.value(QLatin1String(WYBOR_DYSCYPLIN))));
    wybory.insert(QLatin1String(WYBOR_PKD), QJsonArray::fromStringList(dane.wybory.value(QLatin1String(WYBOR_PKD))));
    wybory.insert(QStringLiteral("pkd_rok"), dane.pkd_rok);
    QJsonObject w;
    w.insert(QStringLiteral("fields"), pola);
    w.insert(QStringLiteral("pickers"), wybory);
    w.insert(QStringLiteral("grids"), siatki);
    w.insert(QStringLiteral("rok_sprawozdania"), dane.rok_sprawozdania);
    return w;
}

std::optional<QJsonObject> wykazyJson(const Baza& baza, QString* blad) {
    QJsonObject wykazy;
    for (const OpisRodzajuWykazu& r : rodzajeWykazu()) {
        if (r.rodzaj < PIERWSZY_WYKAZ || r.rodzaj > OSTATNI_WYKAZ || r.wSekcji()) continue;
        const WynikWczytaniaWykazu w = WczytajWykaz(baza, r.rodzaj);
        if (!w.ok) {
            if (blad) *blad = w.blad;
            return std::nullopt;
        }
        QJsonArray wiersze;
        if (!wykazPusty(w.wykaz))
            for (qsizetype i = 1; i < w.wykaz.size(); ++i) wiersze.append(QJsonArray::fromStringList(w.wykaz.at(i)));
        QJsonObject wykaz;
        wykaz.insert(QStringLiteral("caption"), r.podpis());
        wykaz.insert(QStringLiteral("count"), w.liczba);
        wykaz.insert(QStringLiteral("columns"), QJsonArray::fromStringList(w.wykaz.value(0)));
        wykaz.insert(QStringLiteral("rows"), wiersze);
        wykazy.insert(QString::number(r.rodzaj), wykaz);
    }
    return wykazy;
}

QVector<QPair<QString, QString>> liczbyPochodne(const Baza& baza) {
    // A list that cannot be read counts 0, as on its button.
    auto suma = [&](std::initializer_list<const char*> przyciski) {
        int n = 0;
        for (const char* przycisk : przyciski) {
            const PoleSekcji* p = znajdzPole(QString::fromLatin1(przycisk));
            if (!p || p->edytor != Edytor::PrzyciskWykazu) continue;
            const WynikWczytaniaWykazu w = WczytajWykaz(baza, p->rodzajWykazu);
            if (w.ok) n += w.liczba;
        }
        return QString::number(n);
    };
    QVector<QPair<QString, QString>> wynik{{QStringLiteral("me8"), suma({"bb801", "bb802", "bb803", "bb804"})},
                                           {QStringLiteral("me1501"), suma({"bb1501", "bb1502"})}};
    wynik += liczbyLicencjiPol(baza);
    return wynik;
}

int eksportSekcji(const QString& katalog, const QStringList& args, QTextStream& out, QTextStream& err) {
    if (args != QStringList{QStringLiteral("--json")}) {
        err << "Użycie: velmira-cli export [--home KATALOG] --json\n";
        return 2;
    }
    KontekstAplikacji k;
    Baza baza;
    if (!otworzBazeKatalogu(katalog, k, baza, false, err)) return 1;
    return eksportBazy(baza, k, out, err);
}

std::optional<QJsonObject> ankietaJson(Baza& baza, KontekstAplikacji& k, QString* blad) {
    QString powod;
    DaneSekcji dane;
    if (!WczytajWszystkieDane(baza, &dane, k, &powod)) {
        if (blad) *blad = QStringLiteral("Błąd odczytu bazy danych: ") + powod;
        return std::nullopt;
    }
    const std::optional<QJsonObject> wykazy = wykazyJson(baza, &powod);
    if (!wykazy) {
        if (blad) *blad = QStringLiteral("Błąd odczytu bazy danych: ") + powod;
        return std::nullopt;
    }
    QJsonObject w = sekcjeJson(dane);
    QJsonObject pola = w.value(QStringLiteral("fields")).toObject();
    for (const auto& [pole, wartosc] : liczbyPochodne(baza)) pola.insert(pole, wartosc);
    w.insert(QStringLiteral("fields"), pola);
    w.insert(QStringLiteral("lists"), *wykazy);
    return w;
}

int eksportBazy(Baza& baza, KontekstAplikacji& k, QTextStream& out, QTextStream& err) {
    QString blad;
    const std::optional<QJsonObject> w = ankietaJson(baza, k, &blad);
    if (!w) {
        err << blad << "\n";
        return 1;
    }
    out << QString::fromUtf8(QJsonDocument(*w).toJson(QJsonDocument::Indented));
    out.flush();
    return 0;
}

}  // namespace velmira
