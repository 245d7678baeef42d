/*
 * Turns the open survey database into the sheets of one workbook. arkuszeAnkiety first loads the
 * data, then walks the section descriptions to build the rows of the sheet "Sekcje", and last adds
 * a sheet for each list with items. The lists are gathered before the fields because the rows of
 * list buttons show their counts. A failed read of the sections or of a list ends the work with no
 * sheets, and zapiszAnkieteXlsx then writes nothing.
 */
#include "store/arkusz_ankiety.h"

#include <QSet>

#include "lists/rodzaje_wykazow.h"
#include "shell/tytuly_sekcji.h"
#include "store/eksport_sekcji.h"
#include "store/sekcje.h"
#include "store/zapis_sekcji.h"
#include "store/zapis_wykazu.h"

namespace velmira {

namespace {

const SiatkaSekcji* siatkaRodzaju(int rodzaj) {
    for (const SiatkaSekcji& s : siatkiSekcji())
        if (s.rodzajWykazu == rodzaj) return &s;
    return nullptr;
}

// Section numbers start at 1; a number outside 1 to 24 gives an empty title.
QString tytulSekcji(int numer) {
    if (numer < 1 || numer > LICZBA_SEKCJI) return {};
    return QString::fromUtf8(TYTULY_SEKCJI[numer - 1]).trimmed();
}

}  // namespace

std::optional<QVector<ArkuszDanych>> arkuszeAnkiety(Baza& baza, KontekstAplikacji& k, QString* blad) {
    QString powod;
    DaneSekcji dane;
    if (!WczytajWszystkieDane(baza, &dane, k, &powod)) {
        if (blad) *blad = QStringLiteral("Błąd odczytu bazy danych: ") + powod;
        return std::nullopt;
    }
    // The lists, read once: their items for their sheets, their counts for the list buttons.
    QHash<int, Wykaz> wykazy;
    QHash<int, int> liczby;
    for (const OpisRodzajuWykazu& r : rodzajeWykazu()) {
        Wykaz w;
        if (r.wSekcji()) {
            const SiatkaSekcji* s = siatkaRodzaju(r.rodzaj);
            if (!s) continue;
            // Lists kept in a section were loaded with the sections; only the others are read from
            // the database here.
            w = dane.siatki.value(QString::fromLatin1(s->nazwa));
            if (w.isEmpty()) continue;
        } else {
            WynikWczytaniaWykazu wynik = WczytajWykaz(baza, r.rodzaj);
            if (!wynik.ok) {
                if (blad) *blad = QStringLiteral("Błąd odczytu bazy danych: ") + wynik.blad;
                return std::nullopt;
            }
            // Stored for empty lists too; a kind with no entry reads as 0 later.
            liczby.insert(r.rodzaj, wynik.liczba);
            w = std::move(wynik.wykaz);
        }
        if (!wykazPusty(w)) wykazy.insert(r.rodzaj, std::move(w));
    }
    QHash<QString, QString> pochodne;
    for (const auto& [pole, wartosc] : liczbyPochodne(baza)) pochodne.insert(pole, wartosc);

    QVector<QStringList> pola{{QStringLiteral("Sekcja"), QStringLiteral("Strona"), QStringLiteral("Pole"),
                               QStringLiteral("Kontrolka"), QStringLiteral("Wartość")}};
    for (const SekcjaOpis& s : sekcje()) {
        const QString sekcja = tytulSekcji(s.numer);
        const QString strona = s.tytulPodstrony ? QString::fromUtf8(s.tytulPodstrony) : QString();
        QString etykietaWiersza;
        for (const PoleSekcji& p : s.pola) {
            // A field that continues its row without a caption of its own keeps the last one; a
            // field that starts a row clears or replaces it. This precedes the skip below, so an
            // entry with no control name can still give its caption to the fields after it.
            if (!p.ciagWiersza || p.etykieta)
                etykietaWiersza = p.etykieta ? QString::fromUtf8(p.etykieta).trimmed() : QString();
            if (!p.pole) continue;
            const QString nazwa = QString::fromLatin1(p.pole);
            QString wartosc;
            switch (p.edytor) {
                case Edytor::Tytul:
                case Edytor::Siatka:
                    continue;
                case Edytor::Wybor:
                    wartosc = dane.wybory.value(nazwa).join(QStringLiteral("; "));
                    break;
                case Edytor::PrzyciskWykazu:
                    wartosc = QString::number(liczby.value(p.rodzajWykazu));
                    break;
                case Edytor::Licznik:
                    wartosc = pochodne.value(nazwa);
                    break;
                default:
                    // Of the remaining editors, fields without a column get no row, except sums.
                    if (!p.kolumna && p.edytor != Edytor::Suma) continue;
                    wartosc = dane.pola.value(nazwa);
                    break;
            }
            pola << QStringList{sekcja, strona, etykietaWiersza, nazwa, wartosc};
        }
    }

    QVector<ArkuszDanych> arkusze;
    QSet<QString> zajete;
    arkusze << ArkuszDanych{nazwaArkusza(QStringLiteral("Sekcje"), &zajete), {}, pola, {}};
    for (const OpisRodzajuWykazu& r : rodzajeWykazu()) {
        // Walking rodzajeWykazu() again fixes the order of the sheets, which the hash would not.
        if (!wykazy.contains(r.rodzaj)) continue;
        const QString tytul = tytulWykazu(r.rodzaj);
        ArkuszDanych a{nazwaArkusza(tytul, &zajete), tytul, wykazy.take(r.rodzaj), typyKolumn(r.rodzaj)};
        arkusze << std::move(a);
    }
    return arkusze;
}

bool zapiszAnkieteXlsx(Baza& baza, KontekstAplikacji& k, const QString& sciezka, QString* blad) {
    const std::optional<QVector<ArkuszDanych>> arkusze = arkuszeAnkiety(baza, k, blad);
    return arkusze && zapiszXlsx(sciezka, *arkusze, blad);
}

}  // namespace velmira
