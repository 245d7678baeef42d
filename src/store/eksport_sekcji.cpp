#include "store/eksport_sekcji.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QFileDevice>
#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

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

namespace {

// liczbyPochodne with the count of a list kind from `liczbaWykazu`.
QVector<QPair<QString, QString>> liczbyPochodneZ(const Baza& baza, const std::function<int(int)>& liczbaWykazu)
{
    auto suma = [&](std::initializer_list<const char*> przyciski) {
        int n = 0;
        for (const char* przycisk : przyciski) {
            const PoleSekcji* p = znajdzPole(QString::fromLatin1(przycisk));
            if (!p || p->edytor != Edytor::PrzyciskWykazu) continue;
            n += liczbaWykazu(p->rodzajWykazu);
        }
        return QString::number(n);
    };
    QVector<QPair<QString, QString>> wynik{{QStringLiteral("me8"), suma({"bb801", "bb802", "bb803", "bb804"})},
                                           {QStringLiteral("me1501"), suma({"bb1501", "bb1502"})}};
    wynik += liczbyLicencjiPol(baza);
    return wynik;
}

}  // namespace

QVector<QPair<QString, QString>> liczbyPochodne(const Baza& baza) {
    // A list that cannot be read counts 0, as on its button.
    return liczbyPochodneZ(baza, [&](int rodzaj) { return LiczbaPozycjiWykazu(baza, rodzaj).value_or(0); });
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
// that no tree of the whole survey is ever built. The bytes gather in a buffer written out in
// large pieces, always between whole values (a QTextStream without a device gets whole UTF-8).
class PisarzJson {
public:
    explicit PisarzJson(QTextStream& out) : m_out(out), m_urzadzenie(out.device())
    {
        if (m_urzadzenie) m_out.flush();
        m_bufor.resize(ROZMIAR_BUFORA + 4096);
    }
    ~PisarzJson() { oproznij(); }

    void surowe(const char* s) { surowe(QByteArrayView(s)); }
    void surowe(const QByteArray& s) { surowe(QByteArrayView(s)); }
    void surowe(QByteArrayView s)
    {
        char* o = miejsce(s.size());
        if (!s.isEmpty()) memcpy(o, s.data(), size_t(s.size()));
        m_n += s.size();
    }
    void wciecie(int poziom)
    {
        const qsizetype n = qsizetype(4) * poziom;
        memset(miejsce(n), ' ', size_t(n));
        m_n += n;
    }
    void liczba(qint64 n) { surowe(QByteArray::number(n)); }

    // A string in quotes, escaped as QJsonDocument escapes it: the two-character escapes of
    // JSON, other control characters as \u00xx, a lone surrogate as \uxxxx, the rest UTF-8.
    // Written straight into the buffer, room made first for the longest form (six bytes a
    // UTF-16 unit).
    void tekst(const QString& s)
    {
        char* const poczatek = miejsce(6 * s.size() + 2);
        char* o = poczatek;
        *o++ = '"';
        const char16_t* z = reinterpret_cast<const char16_t*>(s.constData());
        const char16_t* const koniec = z + s.size();
        while (z != koniec) {
            const char16_t u = *z++;
            if (u < 0x80) {
                o = znakAscii(o, u);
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
                for (int przesun = 12; przesun >= 0; przesun -= 4) *o++ = CYFRY[(u >> przesun) & 0xf];
            } else {
                *o++ = char(0xe0 | (u >> 12));
                *o++ = char(0x80 | ((u >> 6) & 0x3f));
                *o++ = char(0x80 | (u & 0x3f));
            }
        }
        *o++ = '"';
        m_n += o - poczatek;
    }

    // The same string as tekst() of its characters, written from UTF-8 bytes without a
    // QString: true when the bytes are valid UTF-8 of none of the characters a QString made from
    // database text may get otherwise (U+FEFF, U+FFFD..U+FFFF); false, nothing written, when they
    // are not (the caller writes the QString).
    bool tekstUtf8(QByteArrayView s)
    {
        char* const poczatek = miejsce(6 * s.size() + 2);
        char* o = poczatek;
        *o++ = '"';
        const uchar* z = reinterpret_cast<const uchar*>(s.data());
        const uchar* const koniec = z + s.size();
        while (z != koniec) {
            // Eight bytes at a time while none of them needs more than a copy.
            while (koniec - z >= 8) {
                quint64 v;
                memcpy(&v, z, 8);
                if (!zwykleBajty(v)) break;
                memcpy(o, z, 8);
                o += 8;
                z += 8;
            }
            if (z == koniec) break;
            const uchar c = *z;
            if (c < 0x80) {
                o = znakAscii(o, c);
                ++z;
                continue;
            }
            const qsizetype n = c < 0xc2 ? 0 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : c < 0xf5 ? 4 : 0;
            if (n == 0 || koniec - z < n) return false;
            for (qsizetype i = 1; i < n; ++i)
                if ((z[i] & 0xc0) != 0x80) return false;
            if ((c == 0xe0 && z[1] < 0xa0) ||                    // too long a form
                (c == 0xed && z[1] >= 0xa0) ||                   // a surrogate
                (c == 0xef && z[1] == 0xbf && z[2] >= 0xbd) ||   // U+FFFD..U+FFFF
                (c == 0xef && z[1] == 0xbb && z[2] == 0xbf) ||   // U+FEFF
                (c == 0xf0 && z[1] < 0x90) ||                    // too long a form
                (c == 0xf4 && z[1] >= 0x90))                     // beyond U+10FFFF
                return false;
            memcpy(o, z, size_t(n));
            o += n;
            z += n;
        }
        *o++ = '"';
        m_n += o - poczatek;
        return true;
    }

    // "klucz": at the given level.
    void klucz(int poziom, const QString& k)
    {
        wciecie(poziom);
        tekst(k);
        surowe(": ");
    }

    // An array of strings as a value at the given level.
    void tablica(int poziom, const QStringList& elementy)
    {
        surowe("[\n");
        for (qsizetype i = 0; i < elementy.size(); ++i) {
            wciecie(poziom + 1);
            tekst(elementy[i]);
            surowe(i + 1 < elementy.size() ? ",\n" : "\n");
        }
        wciecie(poziom);
        surowe("]");
    }

    // A list row as tablica() writes its texts, the cells taken as UTF-8 where they can be.
    void tablica(int poziom, const KomorkiWykazu& w)
    {
        surowe("[\n");
        for (int i = 0; i < w.liczba(); ++i) {
            wciecie(poziom + 1);
            QByteArrayView b;
            if (!w.bajty(i, &b) || !tekstUtf8(b)) tekst(w.tekst(i));
            surowe(i + 1 < w.liczba() ? ",\n" : "\n");
        }
        wciecie(poziom);
        surowe("]");
    }

    // A small object made as a tree, as a value at the given level.
    void obiekt(int poziom, const QJsonObject& o)
    {
        const QByteArray calosc = QJsonDocument(o).toJson(QJsonDocument::Indented);
        const QByteArray wciecieLinii = QByteArray("\n") + QByteArray(qsizetype(4) * poziom, ' ');
        QByteArray t = calosc.endsWith('\n') ? calosc.chopped(1) : calosc;
        surowe(t.replace('\n', wciecieLinii));
    }

    void oproznij()
    {
        if (m_n == 0) return;
        if (m_urzadzenie)
            m_urzadzenie->write(m_bufor.data(), m_n);
        else
            m_out << QString::fromUtf8(m_bufor.data(), m_n);
        m_n = 0;
    }

private:
    static constexpr qsizetype ROZMIAR_BUFORA = 1 << 20;
    static constexpr char CYFRY[] = "0123456789abcdef";

    // Room for n more bytes at the end of what is gathered: what is gathered is written out
    // first when the buffer is full or lacks the room; only a value longer than the whole
    // buffer makes it grow.
    char* miejsce(qsizetype n)
    {
        if (m_n >= ROZMIAR_BUFORA || m_n + n > qsizetype(m_bufor.size())) oproznij();
        if (n > qsizetype(m_bufor.size())) m_bufor.resize(size_t(n));
        return m_bufor.data() + m_n;
    }

    // True when each of the eight bytes of `v` is a character tekst() writes as it is: code
    // 0x20..0x7f other than '"' and '\\'.
    static bool zwykleBajty(quint64 v)
    {
        constexpr quint64 jedynki = 0x0101010101010101ull;
        constexpr quint64 gorne = 0x8080808080808080ull;
        const auto zerowy = [](quint64 x) { return (x - jedynki) & ~x & gorne; };
        return ((v | (v - 0x20 * jedynki)) & gorne) == 0 && !zerowy(v ^ (0x22 * jedynki)) && !zerowy(v ^ (0x5c * jedynki));
    }

    // A character below 0x80 as tekst() writes it.
    static char* znakAscii(char* o, char16_t u)
    {
        if (u >= 0x20 && u != 0x22 && u != 0x5c) {
            *o++ = char(u);
            return o;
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
            *o++ = CYFRY[u >> 4];
            *o++ = CYFRY[u & 0xf];
        }
        return o;
    }

    QTextStream& m_out;
    QIODevice* m_urzadzenie;
    std::vector<char> m_bufor;  // its size is the room; m_n bytes of it are gathered
    qsizetype m_n = 0;
};

// True when every cell of the row is blank (nothing but characters of code 32 or less), as
// wykazPusty takes a list's only row.
bool wierszPusty(const KomorkiWykazu& w)
{
    for (int i = 0; i < w.liczba(); ++i) {
        QByteArrayView b;
        if (w.bajty(i, &b)) {
            // Such characters are single bytes of UTF-8; any other byte is part of another one.
            for (const char c : b)
                if (uchar(c) > 32) return false;
        } else if (!przytnij(w.tekst(i)).isEmpty()) {
            return false;
        }
    }
    return true;
}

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
    // A list that cannot be read stops the export before anything is written. The counts come
    // before the rows in each list and before the lists in the fields (me8, me1501): each
    // list is counted here, so that its rows are written as they are read.
    QVector<int> numery;
    for (const OpisRodzajuWykazu* r : rodzaje) {
        if (const std::optional<QString> b = bladOdczytuWykazu(baza, r->rodzaj)) {
            err << "Błąd odczytu bazy danych: " << *b << "\n";
            return 1;
        }
        numery << r->rodzaj;
    }
    const std::optional<QHash<int, int>> liczbyWykazow = LiczbyPozycjiWykazow(baza, numery);
    if (!liczbyWykazow) {
        err << "Błąd odczytu bazy danych: nie można policzyć pozycji wykazów.\n";
        return 1;
    }
    const QHash<int, int>& liczby = *liczbyWykazow;

    const QJsonObject w = sekcjeJson(dane);
    QJsonObject pola = w.value(QStringLiteral("fields")).toObject();
    const auto liczbaWykazu = [&](int rodzaj) {
        const auto n = liczby.constFind(rodzaj);
        return n != liczby.cend() ? *n : LiczbaPozycjiWykazu(baza, rodzaj).value_or(0);
    };
    for (const auto& [pole, wartosc] : liczbyPochodneZ(baza, liczbaWykazu)) pola.insert(pole, wartosc);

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
        p.klucz(3, QStringLiteral("count"));
        p.liczba(liczby.value(r.rodzaj));
        p.surowe(",\n");
        p.klucz(3, QStringLiteral("rows"));
        p.surowe("[\n");
        // A list whose only row is blank is an empty list: a blank first row waits for a second.
        int wczytane = 0;
        int wypisane = 0;
        bool pierwszyCzeka = false;
        QStringList pierwszyPusty;
        const std::optional<QString> bladWierszy = CzytajWierszeWykazu(baza, r.rodzaj, [&](const KomorkiWykazu& wiersz) {
            if (++wczytane == 1 && wierszPusty(wiersz)) {
                for (int i = 0; i < wiersz.liczba(); ++i) pierwszyPusty << wiersz.tekst(i);
                pierwszyCzeka = true;
                return;
            }
            if (wczytane == 2 && pierwszyCzeka) {
                p.wciecie(4);
                p.tablica(4, pierwszyPusty);
                ++wypisane;
            }
            if (wypisane++ > 0) p.surowe(",\n");
            p.wciecie(4);
            p.tablica(4, wiersz);
        });
        if (bladWierszy) {
            // Only a database that fails between the check above and here: the output is cut.
            p.oproznij();
            err << "Błąd odczytu bazy danych: " << *bladWierszy << "\n";
            return 1;
        }
        if (wypisane > 0) p.surowe("\n");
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
