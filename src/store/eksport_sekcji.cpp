#include "store/eksport_sekcji.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "store/baza.h"
#include "store/sekcje.h"

namespace velmira {

QJsonObject sekcjeJson(const DaneSekcji& dane)
{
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
    wybory.insert(QLatin1String(WYBOR_DYSCYPLIN), QJsonArray::fromStringList(dane.wybory.value(QLatin1String(WYBOR_DYSCYPLIN))));
    wybory.insert(QLatin1String(WYBOR_PKD), QJsonArray::fromStringList(dane.wybory.value(QLatin1String(WYBOR_PKD))));
    wybory.insert(QStringLiteral("pkd_rok"), dane.pkd_rok);
    QJsonObject w;
    w.insert(QStringLiteral("fields"), pola);
    w.insert(QStringLiteral("pickers"), wybory);
    w.insert(QStringLiteral("grids"), siatki);
    w.insert(QStringLiteral("rok_sprawozdania"), dane.rok_sprawozdania);
    return w;
}

int eksportSekcji(const QString& katalog, const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args != QStringList{QStringLiteral("--json")}) {
        err << "Użycie: velmira-cli export [--home KATALOG] --json\n";
        return 2;
    }
    KontekstAplikacji k;
    k.katalog_programu = katalog;
    k.sciezka_bazy = katalog + QStringLiteral("dane/velmira.mdb");
    Baza baza;
    QString blad;
    if (!baza.otworzAnkiete(k.sciezka_bazy, &blad)) {
        err << blad << "\n";
        return 1;
    }
    return eksportBazy(baza, k, out, err);
}

int eksportBazy(Baza& baza, KontekstAplikacji& k, QTextStream& out, QTextStream& err)
{
    QString blad;
    DaneSekcji dane;
    if (!WczytajWszystkieDane(baza, &dane, k, &blad)) {
        err << "Błąd odczytu bazy danych: " << blad << "\n";
        return 1;
    }
    out << QString::fromUtf8(QJsonDocument(sekcjeJson(dane)).toJson(QJsonDocument::Indented));
    out.flush();
    return 0;
}

}  // namespace velmira
