#include "store/eksport_sekcji.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QFileDevice>
#include <algorithm>

#include "lists/rodzaje_wykazow.h"
#include "store/baza.h"
#include "store/baza_katalogu.h"
#include "store/dziennik_niezapisanych.h"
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
            n += LiczbaPozycjiWykazu(baza, p->rodzajWykazu).value_or(0);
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
    return eksportBazy(baza, k, out, err, DziennikNiezapisanych(katalog).istnieje());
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

namespace {

// Writes the export as it is read, list by list, in exactly the bytes QJsonDocument's indented
// form would give for the whole tree (keys in its order, four blanks a level, its escapes), so
// that no tree of the whole survey is ever built.
class PisarzJson {
public:
    explicit PisarzJson(QTextStream& out) : m_out(out), m_urzadzenie(out.device())
    {
        if (m_urzadzenie) m_out.flush();
        m_bufor.reserve(ROZMIAR_BUFORA + 4096);
    }
    ~PisarzJson() { oproznij(); }

    void surowe(const char* s) { m_bufor += s; }
    void surowe(const QByteArray& s) { m_bufor += s; }
    void wciecie(int poziom) { m_bufor.append(qsizetype(4) * poziom, ' '); }
    void liczba(qint64 n) { m_bufor += QByteArray::number(n); }

    // A string in quotes, escaped as QJsonDocument escapes it: the two-character escapes of
    // JSON, other control characters as \u00xx, a lone surrogate as \uxxxx, the rest UTF-8.
    // Written straight into the buffer, room made first for the longest form (six bytes a
    // UTF-16 unit).
    void tekst(const QString& s)
    {
        static const char cyfry[] = "0123456789abcdef";
        const qsizetype poczatek = m_bufor.size();
        m_bufor.resize(poczatek + 6 * s.size() + 2);
        char* o = m_bufor.data() + poczatek;
        *o++ = '"';
        const char16_t* z = reinterpret_cast<const char16_t*>(s.constData());
        const char16_t* const koniec = z + s.size();
        while (z != koniec) {
            const char16_t u = *z++;
            if (u < 0x80) {
                if (u >= 0x20 && u != 0x22 && u != 0x5c) {
                    *o++ = char(u);
                    continue;
                }
                *o++ = '\\';
                switch (u) {
                case 0x22: *o++ = '"'; break;
                case 0x5c: *o++ = '\\'; break;
                case 0x8: *o++ = 'b'; break;
                case 0xc: *o++ = 'f'; break;
                case 0xa: *o++ = 'n'; break;
                case 0xd: *o++ = 'r'; break;
                case 0x9: *o++ = 't'; break;
                default:
                    *o++ = 'u';
                    *o++ = '0';
                    *o++ = '0';
                    *o++ = cyfry[u >> 4];
                    *o++ = cyfry[u & 0xf];
                }
            } else if (u < 0x800) {
                *o++ = char(0xc0 | (u >> 6));
                *o++ = char(0x80 | (u & 0x3f));
            } else if (QChar::isHighSurrogate(u) && z != koniec && QChar::isLowSurrogate(*z)) {
                const char32_t c = QChar::surrogateToUcs4(u, *z++);
                *o++ = char(0xf0 | (c >> 18));
                *o++ = char(0x80 | ((c >> 12) & 0x3f));
                *o++ = char(0x80 | ((c >> 6) & 0x3f));
                *o++ = char(0x80 | (c & 0x3f));
            } else if (QChar::isSurrogate(u)) {
                *o++ = '\\';
                *o++ = 'u';
                for (int przesun = 12; przesun >= 0; przesun -= 4) *o++ = cyfry[(u >> przesun) & 0xf];
            } else {
                *o++ = char(0xe0 | (u >> 12));
                *o++ = char(0x80 | ((u >> 6) & 0x3f));
                *o++ = char(0x80 | (u & 0x3f));
            }
        }
        *o++ = '"';
        m_bufor.resize(o - m_bufor.constData());
        if (!m_przechwytywanie && m_bufor.size() >= ROZMIAR_BUFORA) oproznij();
    }

    // From here the output is kept aside (what came before is written out) until
    // przechwycone() hands it over: a part whose heading needs what is learnt while writing it.
    void przechwytuj()
    {
        oproznij();
        m_przechwytywanie = true;
    }
    QByteArray przechwycone()
    {
        m_przechwytywanie = false;
        QByteArray b;
        b.swap(m_bufor);
        m_bufor.reserve(ROZMIAR_BUFORA + 4096);
        return b;
    }

    // "klucz": at the given level.
    void klucz(int poziom, const QString& k)
    {
        wciecie(poziom);
        tekst(k);
        m_bufor += ": ";
    }

    // An array of strings as a value at the given level.
    void tablica(int poziom, const QStringList& elementy)
    {
        m_bufor += "[\n";
        for (qsizetype i = 0; i < elementy.size(); ++i) {
            wciecie(poziom + 1);
            tekst(elementy[i]);
            m_bufor += i + 1 < elementy.size() ? ",\n" : "\n";
        }
        wciecie(poziom);
        m_bufor += ']';
    }

    // A small object made as a tree, as a value at the given level.
    void obiekt(int poziom, const QJsonObject& o)
    {
        const QByteArray calosc = QJsonDocument(o).toJson(QJsonDocument::Indented);
        const QByteArray wciecieLinii = QByteArray("\n") + QByteArray(qsizetype(4) * poziom, ' ');
        QByteArray t = calosc.endsWith('\n') ? calosc.chopped(1) : calosc;
        m_bufor += t.replace('\n', wciecieLinii);
    }

    void oproznij()
    {
        if (m_bufor.isEmpty()) return;
        if (m_urzadzenie)
            m_urzadzenie->write(m_bufor);
        else
            m_out << QString::fromUtf8(m_bufor);
        m_bufor.resize(0);  // the room stays for the next part
    }

private:
    static constexpr qsizetype ROZMIAR_BUFORA = 1 << 16;
    QTextStream& m_out;
    QIODevice* m_urzadzenie;
    QByteArray m_bufor;
    bool m_przechwytywanie = false;
};

// The object of the section grids, the grids named `nazwy` (in key order), as sekcjeJson gives
// it for WczytajWszystkieDane: each grid read, written and let go before the next is read.
bool siatki(PisarzJson& p, Baza& baza, KontekstAplikacji& k, const QStringList& nazwy, QTextStream& err)
{
    // The section each grid comes from; a later section of the same grid would replace it.
    QHash<QString, int> sekcjaSiatki;
    for (int id : kolejnoscWczytywania())
        if (const SekcjaOpis* s = sekcja(id); s && s->rodzaj == RodzajSekcji::Siatka)
            sekcjaSiatki.insert(QString::fromLatin1(s->siatka->nazwa), id);
    p.surowe("{\n");
    for (qsizetype n = 0; n < nazwy.size(); ++n) {
        DaneSekcji dane;
        const auto id = sekcjaSiatki.constFind(nazwy[n]);
        QString blad;
        if (id != sekcjaSiatki.cend() && !WczytajSekcje(baza, *id, &dane, k, &blad)) {
            // Only a database that fails between the check before writing and here: the output is cut.
            p.oproznij();
            err << "Błąd odczytu bazy danych: " << blad << "\n";
            return false;
        }
        const QVector<QStringList> wiersze = dane.siatki.value(nazwy[n]);
        p.klucz(2, nazwy[n]);
        p.surowe("[\n");
        for (qsizetype i = 0; i < wiersze.size(); ++i) {
            p.wciecie(3);
            p.tablica(3, wiersze[i]);
            p.surowe(i + 1 < wiersze.size() ? ",\n" : "\n");
        }
        p.wciecie(2);
        p.surowe(n + 1 < nazwy.size() ? "],\n" : "]\n");
    }
    p.wciecie(1);
    p.surowe("}");
    return true;
}

}  // namespace

int eksportBazy(Baza& baza, KontekstAplikacji& k, QTextStream& out, QTextStream& err, std::optional<bool> niezapisane) {
    QString blad;
    DaneSekcji dane;
    // The section grids are read one at a time as they are written; here only whether they read.
    if (!WczytajDaneBezSiatek(baza, &dane, k, &blad)) {
        err << "Błąd odczytu bazy danych: " << blad << "\n";
        return 1;
    }
    // The lists in the order of their keys in a JSON object ("1", "10", "11", ..., "2", ...).
    QVector<const OpisRodzajuWykazu*> rodzaje;
    for (const OpisRodzajuWykazu& r : rodzajeWykazu())
        if (r.rodzaj >= PIERWSZY_WYKAZ && r.rodzaj <= OSTATNI_WYKAZ && !r.wSekcji()) rodzaje << &r;
    std::stable_sort(rodzaje.begin(), rodzaje.end(), [](const OpisRodzajuWykazu* a, const OpisRodzajuWykazu* b) {
        return QString::number(a->rodzaj) < QString::number(b->rodzaj);
    });
    // A list that cannot be read stops the export before anything is written.
    for (const OpisRodzajuWykazu* r : rodzaje) {
        if (const std::optional<QString> b = bladOdczytuWykazu(baza, r->rodzaj)) {
            err << "Błąd odczytu bazy danych: " << *b << "\n";
            return 1;
        }
    }

    const QJsonObject w = sekcjeJson(dane);
    QJsonObject pola = w.value(QStringLiteral("fields")).toObject();
    for (const auto& [pole, wartosc] : liczbyPochodne(baza)) pola.insert(pole, wartosc);

    PisarzJson p(out);
    p.surowe("{\n");
    p.klucz(1, QStringLiteral("fields"));
    p.obiekt(1, pola);
    p.surowe(",\n");
    p.klucz(1, QStringLiteral("grids"));
    if (!siatki(p, baza, k, w.value(QStringLiteral("grids")).toObject().keys(), err)) return 1;
    p.surowe(",\n");
    p.klucz(1, QStringLiteral("lists"));
    p.surowe("{\n");
    for (qsizetype n = 0; n < rodzaje.size(); ++n) {
        const OpisRodzajuWykazu& r = *rodzaje[n];
        const QStringList tytuly = r.tytuly();
        p.klucz(2, QString::number(r.rodzaj));
        p.surowe("{\n");
        p.klucz(3, QStringLiteral("caption"));
        p.tekst(r.podpis());
        p.surowe(",\n");
        p.klucz(3, QStringLiteral("columns"));
        p.tablica(3, tytuly);
        p.surowe(",\n");
        // The count comes before the rows in the object and is learnt while reading them (one
        // pass over the table): the rows of this one list are kept aside until it is known.
        p.przechwytuj();
        // A list whose only row is blank is an empty list: the first row waits for a second.
        int wczytane = 0;
        QStringList pierwszy;
        auto wypisz = [&](const QStringList& wiersz, bool pierwszyWypisany) {
            if (!pierwszyWypisany) p.surowe(",\n");
            p.wciecie(4);
            p.tablica(4, wiersz);
        };
        int liczba = 0;
        const std::optional<QString> bladWierszy = CzytajWierszeWykazu(
            baza, r.rodzaj,
            [&](QStringList& wiersz) {
                if (++wczytane == 1) {
                    pierwszy = std::move(wiersz);
                    return;
                }
                if (wczytane == 2) wypisz(pierwszy, true);
                wypisz(wiersz, false);
            },
            &liczba);
        if (bladWierszy) {
            // Only a database that fails between the check above and here: the output is cut.
            p.przechwycone();
            err << "Błąd odczytu bazy danych: " << *bladWierszy << "\n";
            return 1;
        }
        const bool saWiersze = wczytane > 1 || (wczytane == 1 && !wykazPusty(Wykaz{tytuly, pierwszy}));
        if (wczytane == 1 && saWiersze) wypisz(pierwszy, true);
        if (saWiersze) p.surowe("\n");
        const QByteArray wiersze = p.przechwycone();
        p.klucz(3, QStringLiteral("count"));
        p.liczba(liczba);
        p.surowe(",\n");
        p.klucz(3, QStringLiteral("rows"));
        p.surowe("[\n");
        p.surowe(wiersze);
        p.wciecie(3);
        p.surowe("]\n");
        p.wciecie(2);
        p.surowe(n + 1 < rodzaje.size() ? "},\n" : "}\n");
    }
    p.wciecie(1);
    p.surowe("},\n");
    p.klucz(1, QStringLiteral("pickers"));
    p.obiekt(1, w.value(QStringLiteral("pickers")).toObject());
    p.surowe(",\n");
    p.klucz(1, QStringLiteral("rok_sprawozdania"));
    p.liczba(dane.rok_sprawozdania);
    if (niezapisane) {
        p.surowe(",\n");
        p.klucz(1, QStringLiteral("unsaved_work"));
        p.surowe(*niezapisane ? "true" : "false");
    }
    p.surowe("\n}\n");
    p.oproznij();
    out.flush();
    if (auto* plik = qobject_cast<QFileDevice*>(out.device())) plik->flush();
    return 0;
}

}  // namespace velmira
