/*
 * Stores, reads and counts lists of survey items, where a kind's description (OpisRodzajuWykazu)
 * names the table, the columns and the rule for turning each grid cell into a stored value and
 * back. A list is a grid with headings in row 0 and data from row 1. A save must go rozpocznij,
 * dodaj for each data row, zakoncz: one transaction that deletes the kind's old rows and inserts
 * the new ones, its state kept in Stan. A load builds one select from the description and passes
 * the rows through KomorkiWykazu to a callback. Counts follow the load's rules, so that a list
 * button shows the same number either way.
 */
#include "shell/opis_bledu.h"
#include "store/zapis_wykazu.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <functional>

#include "lists/rodzaje_wykazow.h"
#include "shell/kontekst.h"
#include "store/baza.h"
#include "store/odczyt_wierszy.h"
#include "store/zapis_sekcji.h"

namespace velmira {

namespace {

// The name goes between the quotes as it is, so it must hold no double quote itself. Names passed
// here come from the kind descriptions, not from what the user types.
QString cytuj(const char* nazwa) { return QLatin1Char('"') + QLatin1String(nazwa) + QLatin1Char('"'); }

// Qt tells a null string from an empty one, and its SQL classes store a null one as NULL; this
// keeps an empty cell an empty text.
QString niepusty(const QString& s) { return s.isNull() ? QString(QLatin1String("")) : s; }

// Kinds 1 and 2 count the disciplines of the scope: its ";" or 1 when there is none.
int liczbaZakresu(const QString& zakres)
{
    // The semicolons are counted, not the pieces between them: "a;b;" gives 2, while "a;b" and an
    // empty scope both give 1.
    const int n = int(przytnij(zakres).count(QLatin1Char(';')));
    return n > 0 ? n : 1;
}

// Returns -1 when the kind has no such column. A column without a field name is passed over, since
// qstrcmp accepts a null pointer.
int indeksZakresu(const OpisRodzajuWykazu& r)
{
    for (int i = 0; i < r.liczbaKolumn(); ++i)
        if (qstrcmp(r.kolumny[i].pole, "zakres") == 0) return i;
    return -1;
}

// True when the text holds a character other than those `przytnij` removes (code 32 or less).
bool niepustyPoPrzycieciu(const QString& s)
{
    for (const QChar c : s)
        if (c.unicode() > 32) return true;
    return false;
}

// Bit i of `pomijane` marks grid column i, and a row is left out when its marked columns are all
// blank. With mask 5 (columns 0 and 2) the row " ", "abc", "" is left out although column 1 has
// text. A mask of 0 leaves out any row, so a kind that is to store something needs a bit set.
bool wierszPominiety(const OpisRodzajuWykazu& r, const QStringList& wiersz)
{
    for (int i = 0; i < 32; ++i) {
        if (!(r.pomijane & (1u << i))) continue;
        // A row shorter than the grid counts as blank in the cells it lacks.
        if (i < wiersz.size() && niepustyPoPrzycieciu(wiersz[i])) return false;
    }
    return true;
}

// The inserts, the deletes and the where conditions take the value from here, so that rows written
// for a kind are found again under the same value and type.
QVariant wartoscDyskryminatora(const OpisRodzajuWykazu& r)
{
    const QString w = QString::fromLatin1(r.wartosc);
    if (r.dyskryminatorTekstowy) return w;
    return w.toInt();
}

// Kinds 1 and 2 share their table and tell their rows apart by a text: a row is the kind's
// when its text, trimmed, equals the kind's value exactly. The load shows and the save
// replaces the same rows by this one rule.
bool wierszRodzaju(const OpisRodzajuWykazu& r, const QVariant& dyskryminator)
{
    // Only the stored text is trimmed. The kind's own value must therefore have no blanks at its
    // ends, or no row would match it.
    return przytnij(dyskryminator.toString()) == QString::fromLatin1(r.wartosc ? r.wartosc : "");
}

// These four rules are the ones ZapisWykazu::dodaj stores through tekstDoZapisu and fits to the
// column length. A new text rule has to be added both here and in that switch, or the warning
// about long texts would differ from the save.
bool tekstowy(const KolumnaWykazu& k)
{
    return k.zapis == Zapis::Szeroki || k.zapis == Zapis::WaskiNieprzyciety || k.zapis == Zapis::SzerokiPrzyciety ||
           k.zapis == Zapis::Waski;
}

// A cell as a text column stores it (trimmed by the narrow and trimmed rules).
QString tekstDoZapisu(const KolumnaWykazu& k, const QString& komorka)
{
    const bool przyciety = k.zapis == Zapis::SzerokiPrzyciety || k.zapis == Zapis::Waski;
    return niepusty(przyciety ? przytnij(komorka) : komorka);
}

// Keys are in lower case because SQL column names ignore case and the description may spell them
// differently from the table. Look-ups must lower the name too; a column the table lacks then
// gives 0.
QHash<QString, int> dlugosciKolumn(const QSqlDatabase& db, const OpisRodzajuWykazu& r)
{
    QHash<QString, int> w;
    for (const KolumnaInfo& k : Baza::kolumny(db, QString::fromLatin1(r.tabela))) w.insert(k.nazwa.toLower(), k.limit);
    return w;
}

// rozpocznij uses this test to list the insert's columns and dodaj to bind their values. Both must
// use the same one, or values would shift into neighbouring columns.
bool zapisywany(const KolumnaWykazu& k) { return k.pole && k.zapis != Zapis::Brak; }
// Group points are left out because their text comes from the kind's description, not from the
// table. A column can be read without being written, and the other way round.
bool czytany(const KolumnaWykazu& k) { return k.pole && k.odczyt != Odczyt::Brak && k.odczyt != Odczyt::PunktyGrupy; }

QString tekstKomorki(const KolumnaWykazu& k, const QVariant& v, const OpisRodzajuWykazu& r)
{
    switch (k.odczyt) {
    case Odczyt::Szeroki:
    case Odczyt::Zwykly:
        return v.isNull() ? QString(QLatin1String("")) : v.toString();
    case Odczyt::Waski:
        return v.isNull() ? QString(QLatin1String("")) : przytnij(v.toString());
    case Odczyt::Calkowity:
        // Whole numbers skip the way through double, which cannot hold each integer above 2^53
        // exactly.
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) return QString::number(v.toLongLong());
        // A null or a text that is not a number shows as "0"; a stored 12,5 shows as "12", as
        // halves go to the even neighbour.
        return QString::number(zaokraglij(liczbaZBazy(v).value_or(0.0)));
    case Odczyt::DwaMiejsca:
        return liczbaDwaMiejsca(liczbaZBazy(v).value_or(0.0));
    case Odczyt::PunktyGrupy:
        return QString::fromLatin1(r.punktyGrupy ? r.punktyGrupy : "");
    case Odczyt::Brak:
        break;
    }
    return QString(QLatin1String(""));
}

// The select of a kind's stored items in stored order: the columns read into the grid (their
// grid columns in *kolumnaPola), then a text discriminator; a number discriminator is bound.
QString zapytanieWykazu(const OpisRodzajuWykazu& r, QVector<int>* kolumnaPola)
{
    // *kolumnaPola must come in empty: its entry j is then the grid column of select field j. If
    // columns 0 and 2 are read and the kind has a text discriminator, the vector is {0, 2} and the
    // discriminator is field 2, right behind them, where czytajKomorki looks for it.
    QStringList pola;
    for (int i = 0; i < r.liczbaKolumn(); ++i)
        if (czytany(r.kolumny[i])) {
            pola << cytuj(r.kolumny[i].pole);
            *kolumnaPola << i;
        }
    if (r.dyskryminator && r.dyskryminatorTekstowy) pola << cytuj(r.dyskryminator);
    // A select needs at least one field, even for a kind with no column to read, so that its rows
    // can still be counted.
    if (pola.isEmpty()) pola << QStringLiteral("rowid");
    QString sql = QStringLiteral("select %1 from %2").arg(pola.join(QLatin1Char(',')), cytuj(r.tabela));
    if (r.dyskryminator && !r.dyskryminatorTekstowy) sql += QStringLiteral(" where %1 = ?").arg(cytuj(r.dyskryminator));
    // Without an order SQLite may return rows as its query plan finds them; rowid keeps the stored
    // order of the list.
    return sql + QStringLiteral(" order by rowid");
}

}  // namespace

// `kolumnaWyboru` gives for each grid column its place in the select, or -1 when it is not
// selected, and must outlive this object. One object serves a whole read: the cells are those of
// the row the reader stands on, so they have to be taken before it moves on.
KomorkiWykazu::KomorkiWykazu(const OpisRodzajuWykazu& r, const OdczytWierszy& q, const int* kolumnaWyboru)
    : m_r(r), m_q(q), m_kolumnaWyboru(kolumnaWyboru), m_liczba(r.liczbaKolumn())
{
}

QString KomorkiWykazu::tekst(int i) const
{
    const KolumnaWykazu& k = m_r.kolumny[i];
    // This comes before the look at the select position, which is -1 for group points and would
    // give an empty text.
    if (k.odczyt == Odczyt::PunktyGrupy) return tekstKomorki(k, {}, m_r);
    const int j = m_kolumnaWyboru[i];
    return j < 0 ? QString(QLatin1String("")) : tekstKomorki(k, m_q.wartosc(j), m_r);
}

// Gives a text cell as its stored UTF-8 without building a QString. It returns false, leaving *b
// untouched, for cells that need formatting or are not selected and when the reader has no bytes
// to give; the caller then falls back on tekst(i). The view owns nothing, so use it before the
// reader moves on.
bool KomorkiWykazu::bajty(int i, QByteArrayView* b) const
{
    const KolumnaWykazu& k = m_r.kolumny[i];
    const int j = m_kolumnaWyboru[i];
    if (j < 0 || (k.odczyt != Odczyt::Szeroki && k.odczyt != Odczyt::Zwykly && k.odczyt != Odczyt::Waski)) return false;
    QByteArrayView t;
    if (!m_q.tekstUtf8(j, &t)) return false;
    if (k.odczyt == Odczyt::Waski) {
        // As przytnij: every byte of code 32 or less is such a character of its own in UTF-8.
        qsizetype a = 0;
        qsizetype z = t.size();
        while (a < z && uchar(t[a]) <= 32) ++a;
        while (z > a && uchar(t[z - 1]) <= 32) --z;
        t = t.sliced(a, z - a);
    }
    *b = t;
    return true;
}

namespace {

// The count of a kind 1 or 2 row: the ";" of its scope, 1 when there is none. A ";" is the
// same byte in the stored UTF-8 whatever else the text holds.
int liczbaZakresuKomorki(const KomorkiWykazu& w, int iZakres)
{
    // Counting in the bytes saves a conversion for each row. Both ways must keep the same result,
    // including 1 for a scope without a semicolon.
    QByteArrayView b;
    if (!w.bajty(iZakres, &b)) return liczbaZakresu(w.tekst(iZakres));
    const int n = int(b.count(';'));
    return n > 0 ? n : 1;
}

}  // namespace

// The stored items of a kind in stored order, each row handed over as its cells, as the grid
// shows them; *liczba gets the count the list button shows. The reason on a failure.
std::optional<QString> czytajKomorki(const OpisRodzajuWykazu& r, const QSqlDatabase& db,
                                     const std::function<void(const KomorkiWykazu&)>& dalej, int* liczbaWynik)
{
    QVector<int> kolumnaPola;  // grid column of each selected field
    QSqlQuery zapytanie(db);
    zapytanie.setForwardOnly(true);
    if (!zapytanie.prepare(zapytanieWykazu(r, &kolumnaPola))) return powodBleduBazy(zapytanie.lastError());
    OdczytWierszy q(zapytanie);
    const bool filtrTekstowy = r.dyskryminator && r.dyskryminatorTekstowy;
    // Only a number discriminator has a "?" in the select; a text one is compared row by row
    // below, so binding it here would not match the statement.
    if (r.dyskryminator && !r.dyskryminatorTekstowy) q.dodajWartosc(wartoscDyskryminatora(r));
    if (!q.wykonaj()) return powodBleduBazy(q.blad());

    // Turns the list of selected fields round: with four grid columns and kolumnaPola {0, 2} this
    // becomes {0, -1, 1, -1}.
    QVector<int> kolumnaWyboru(r.liczbaKolumn(), -1);
    for (int j = 0; j < kolumnaPola.size(); ++j) kolumnaWyboru[kolumnaPola[j]] = j;
    const KomorkiWykazu komorki(r, q, kolumnaWyboru.constData());
    const int iZakres = r.liczZakres ? indeksZakresu(r) : -1;
    const int iDyskr = int(kolumnaPola.size());
    int liczba = 0;
    while (q.nastepny()) {
        // Rows of the other kind in the same table are dropped before they are counted or handed
        // over.
        if (filtrTekstowy && !wierszRodzaju(r, q.wartosc(iDyskr))) continue;
        liczba += iZakres >= 0 ? liczbaZakresuKomorki(komorki, iZakres) : 1;
        dalej(komorki);
    }
    // The loop ends in the same way after the last row and after a failure, so the error has to be
    // asked for. Rows may already have been handed over by then; the caller must discard them. The
    // count is set only on success.
    if (q.blad().isValid()) return powodBleduBazy(q.blad());
    *liczbaWynik = liczba;
    return std::nullopt;
}

namespace {

// The stored items of a kind in stored order, each row as the grid shows it, handed to
// `wiersz` one by one; *liczba gets the count the list button shows. The reason on a failure.
std::optional<QString> czytajWiersze(const OpisRodzajuWykazu& r, const QSqlDatabase& db,
                                     const std::function<void(QStringList&)>& dalej, int* liczbaWynik)
{
    // Each row gets a list of its own, passed by non-const reference so that the receiver may move
    // it away.
    return czytajKomorki(
        r, db,
        [&](const KomorkiWykazu& w) {
            QStringList wiersz;
            wiersz.reserve(w.liczba());
            for (int i = 0; i < w.liczba(); ++i) wiersz << w.tekst(i);
            dalej(wiersz);
        },
        liczbaWynik);
}

}  // namespace

// liczbaZPodpisu and liczbaMiedzyZnakami read the number back out of this caption, so a change of
// its form must be made in them as well.
QString podpisLiczby(int liczba) { return QStringLiteral("liczba=%1 -> wykaz").arg(liczba); }

std::optional<int> liczbaZPodpisu(const QString& podpis)
{
    // Skips the seven characters of "liczba=" without checking them, then reads up to the next
    // blank: "liczba=12 -> wykaz" leaves "12 -> wykaz" and gives 12.
    QString t = przytnij(podpis.mid(7));
    const int spacja = int(t.indexOf(QLatin1Char(' ')));
    if (spacja >= 0) t.truncate(spacja);
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

std::optional<int> liczbaMiedzyZnakami(const QString& podpis)
{
    const int rowna = int(podpis.indexOf(QLatin1Char('=')));
    const int strzalka = int(podpis.indexOf(QLatin1String("->")));
    // The arrow must follow the "=". For "liczba=12 -> wykaz" they stand at 6 and 10, so the three
    // characters from 7 on, "12 ", are trimmed and read as 12. The words before the "=" do not
    // matter here.
    if (rowna < 0 || strzalka <= rowna) return std::nullopt;
    bool ok = false;
    const int n = przytnij(podpis.mid(rowna + 1, strzalka - rowna - 1)).toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

std::optional<double> liczbaZTekstu(const QString& tekst)
{
    // The same number form as the section saves: sign, digits, "," and digits.
    double d = 0;
    if (!czytajLiczbe(tekst, &d)) return std::nullopt;
    return d;
}

// There are two rows even for an unknown kind, whose rows are just without cells, so row 1 can be
// taken without a check.
Wykaz pustyWykaz(int rodzaj)
{
    Wykaz w;
    const OpisRodzajuWykazu* r = rodzajWykazu(rodzaj);
    const QStringList tytuly = r ? r->tytuly() : QStringList();
    w << tytuly;
    QStringList pusty;
    for (int i = 0; i < tytuly.size(); ++i) pusty << QString(QLatin1String(""));
    w << pusty;
    return w;
}

bool wykazPusty(const Wykaz& wykaz)
{
    // Only a grid with a single data row is looked into, since a blank one is what an empty list
    // shows. Two or more data rows count as content even when their cells are blank.
    if (wykaz.size() != 2) return wykaz.size() < 2;
    for (const QString& c : wykaz[1])
        if (!przytnij(c).isEmpty()) return false;
    return true;
}

// What a save keeps between its calls. `wiersze` works on the statement in `dodaj`, so it is
// declared after it and is destroyed first. A text in `blad` keeps rozpocznij from starting.
struct ZapisWykazu::Stan {
    const OpisRodzajuWykazu* r = nullptr;
    QSqlDatabase db;
    bool skrocDlugie = false;
    QVector<int> limity;               // declared length of each grid column's table column
    QVector<QVariant> stalaKolumny;    // the fixed text of a grid column stored as one
    QVariant dyskryminator;
    QStringList stale;                 // the fixed texts of the extra columns
    int iZakres = -1;
    std::optional<QSqlQuery> dodaj;
    std::optional<ZapisWierszy> wiersze;
    bool otwarta = false;              // the transaction is open
    int nr = 0;                        // the data row last given
    int liczba = 0;
    QString blad;
};

// A constructor has no result to return, so a kind that belongs to a section or a closed database
// leaves its reason in `blad`, and rozpocznij then refuses.
ZapisWykazu::ZapisWykazu(Baza& baza, int rodzaj, bool skrocDlugie) : m(std::make_unique<Stan>())
{
    m->r = rodzajWykazu(rodzaj);
    m->skrocDlugie = skrocDlugie;
    if (!m->r || m->r->wSekcji()) {
        m->blad = QStringLiteral("Wykaz rodzaju %1 nie jest zapisywany jako wykaz.").arg(rodzaj);
        return;
    }
    m->db = baza.ankieta();
    if (!m->db.isOpen()) m->blad = QStringLiteral("Baza danych ankiety nie jest otwarta.");
}

ZapisWykazu::~ZapisWykazu()
{
    // A save given up before zakoncz must not leave its transaction open: the rows deleted by
    // rozpocznij come back with the rollback.
    if (m->otwarta) przerwij(QString());
}

// The one way out for a failure once the transaction is open. The writer goes first because it
// uses the statement, then the statement is finished, and only then is the work rolled back. It
// returns false so that callers can pass its result on, and later calls of dodaj and zakoncz fail
// because the save is no longer open.
bool ZapisWykazu::przerwij(const QString& blad)
{
    m->wiersze.reset();
    if (m->dodaj) m->dodaj->finish();
    if (m->otwarta) m->db.rollback();
    m->otwarta = false;
    m->blad = blad;
    m->liczba = 0;
    return false;
}

bool ZapisWykazu::rozpocznij()
{
    if (!m->blad.isEmpty()) return false;
    const OpisRodzajuWykazu* r = m->r;
    QSqlDatabase& db = m->db;

    QStringList pola;
    // The insert's columns stand in this order: discriminator, saved grid columns, extra fixed
    // columns. dodaj binds values by position, so it has to follow the same order. With
    // discriminator d, columns a and b and a fixed s, the statement takes d, a, b, s and four "?".
    if (r->dyskryminator) pola << cytuj(r->dyskryminator);
    for (const KolumnaWykazu& k : r->kolumny)
        if (zapisywany(k)) pola << cytuj(k.pole);
    for (const StalaKolumna& s : r->stale) pola << cytuj(s.pole);
    QStringList znaki;
    for (int i = 0; i < pola.size(); ++i) znaki << QStringLiteral("?");

    // What does not depend on the row is worked out once: the declared length of each grid
    // column's table column, the discriminator and the fixed texts.
    const QHash<QString, int> dlugosci = dlugosciKolumn(db, *r);
    m->limity = QVector<int>(r->liczbaKolumn(), 0);
    m->stalaKolumny = QVector<QVariant>(r->liczbaKolumn());
    for (int i = 0; i < r->liczbaKolumn(); ++i) {
        const KolumnaWykazu& k = r->kolumny[i];
        if (!zapisywany(k)) continue;
        m->limity[i] = dlugosci.value(QString::fromLatin1(k.pole).toLower());
        if (k.zapis == Zapis::Stala) m->stalaKolumny[i] = QString::fromUtf8(k.stala ? k.stala : "");
    }
    m->dyskryminator = r->dyskryminator ? wartoscDyskryminatora(*r) : QVariant();
    for (const StalaKolumna& s : r->stale) m->stale << niepusty(QString::fromUtf8(s.wartosc));
    m->iZakres = r->liczZakres ? indeksZakresu(*r) : -1;

    // The transaction opens before the deletes, so a failure in any later step brings the old rows
    // back.
    if (!db.transaction()) {
        m->blad = powodBleduBazy(db.lastError());
        return false;
    }
    m->otwarta = true;

    QSqlQuery usun(db);
    if (r->dyskryminator && r->dyskryminatorTekstowy) {
        // The trimmed comparison is done in code, so the matching rowids are collected first. The
        // select is finished before the first delete, as SQLite does not define what a running
        // select sees of rows changed under it.
        QVector<qint64> wiersze;
        QSqlQuery szukaj(db);
        szukaj.setForwardOnly(true);
        if (!szukaj.exec(QStringLiteral("select rowid, %1 from %2").arg(cytuj(r->dyskryminator), cytuj(r->tabela))))
            return przerwij(powodBleduBazy(szukaj.lastError()));
        while (szukaj.next())
            if (wierszRodzaju(*r, szukaj.value(1))) wiersze << szukaj.value(0).toLongLong();
        szukaj.finish();
        usun.prepare(QStringLiteral("delete from %1 where rowid = ?").arg(cytuj(r->tabela)));
        for (const qint64 rowid : std::as_const(wiersze)) {
            usun.addBindValue(rowid);
            if (!usun.exec()) return przerwij(powodBleduBazy(usun.lastError()));
        }
    } else {
        if (r->dyskryminator) {
            usun.prepare(QStringLiteral("delete from %1 where %2 = ?").arg(cytuj(r->tabela), cytuj(r->dyskryminator)));
            usun.addBindValue(wartoscDyskryminatora(*r));
        } else {
            // A kind without a discriminator owns its whole table, so all rows go.
            usun.prepare(QStringLiteral("delete from %1").arg(cytuj(r->tabela)));
        }
        if (!usun.exec()) return przerwij(powodBleduBazy(usun.lastError()));
    }

    // Prepared once and used again for each row; it has to stay in place as long as the writer
    // built on it.
    m->dodaj.emplace(db);
    if (!m->dodaj->prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                               .arg(cytuj(r->tabela), pola.join(QLatin1Char(',')), znaki.join(QLatin1Char(',')))))
        return przerwij(powodBleduBazy(m->dodaj->lastError()));
    m->wiersze.emplace(*m->dodaj);
    return true;
}

bool ZapisWykazu::dodaj(const QStringList& wiersz)
{
    if (!m->otwarta) return false;
    const OpisRodzajuWykazu* r = m->r;
    ZapisWierszy& wiersze = *m->wiersze;
    // Rows left out are numbered too, so that the position in an error message is the row's place
    // in the grid.
    const int nr = ++m->nr;
    // A blank row is no failure: it returns true, stores nothing and adds nothing to the count.
    if (wierszPominiety(*r, wiersz)) return true;
    if (r->dyskryminator) wiersze.dodajWartosc(m->dyskryminator);
    for (int i = 0; i < r->liczbaKolumn(); ++i) {
        const KolumnaWykazu& k = r->kolumny[i];
        if (!zapisywany(k)) continue;
        static const QString brak;
        // A row shorter than the kind's columns is filled up with empty cells, since each "?"
        // needs its value. The static empty text gives the reference something lasting to point
        // at.
        const QString& komorka = i < wiersz.size() ? wiersz[i] : brak;
        switch (k.zapis) {
        case Zapis::Szeroki:
        case Zapis::WaskiNieprzyciety:
        case Zapis::SzerokiPrzyciety:
        case Zapis::Waski:
            wiersze.dodajTekst(dopasujDoKolumny(tekstDoZapisu(k, komorka), m->limity[i], m->skrocDlugie, nullptr));
            break;
        // An empty cell is stored as null, "12,5" as 12.5, and a text such as "abc" refuses the
        // whole save, naming the position and the column.
        case Zapis::TekstLiczby: {
            const QString t = przytnij(komorka);
            if (t.isEmpty()) {
                // Null has to be bound like a value, or the ones after it would move one place to
                // the left.
                wiersze.dodajWartosc(QVariant(QMetaType(QMetaType::Double)));
                break;
            }
            const std::optional<double> d = liczbaZTekstu(t);
            if (!d)
                return przerwij(QStringLiteral("\"%1\" nie jest prawidłową wartością liczbową (pozycja %2, kolumna \"%3\").")
                                    .arg(t)
                                    .arg(nr)
                                    .arg(QString::fromUtf8(k.tytul)));
            wiersze.dodajWartosc(*d);
            break;
        }
        // Unlike the rule above, this one refuses nothing: an empty cell or a text that is not a
        // number is stored as 0.
        case Zapis::LiczbaLubZero:
            wiersze.dodajWartosc(liczbaZTekstu(przytnij(komorka)).value_or(0.0));
            break;
        // The text in the grid is ignored; the kind's fixed text, made once in rozpocznij, is
        // stored instead.
        case Zapis::Stala:
            wiersze.dodajWartosc(m->stalaKolumny[i]);
            break;
        case Zapis::Brak:
            break;
        }
    }
    // Last, as in the column list of the insert.
    for (const QString& s : std::as_const(m->stale)) wiersze.dodajTekst(s);
    if (!wiersze.wykonaj()) return przerwij(powodBleduBazy(wiersze.blad()));
    const int iZakres = m->iZakres;
    // A kind that counts scopes adds the semicolons of the scope cell, others add 1 for each row
    // stored. A scope "a;b;" therefore raises the count by 2.
    m->liczba += iZakres >= 0 ? liczbaZakresu(iZakres < wiersz.size() ? wiersz[iZakres] : QString()) : 1;
    return true;
}

bool ZapisWykazu::zakoncz(KontekstAplikacji* kontekst)
{
    if (!m->otwarta) return false;
    // The writer and the statement are let go before the commit, in the same order as in przerwij.
    m->wiersze.reset();
    m->dodaj->finish();
    if (!m->db.commit()) {
        // Read before przerwij, whose rollback could replace the connection's last error.
        const QString blad = powodBleduBazy(m->db.lastError());
        return przerwij(blad);
    }
    m->otwarta = false;
    // Touched only after the commit has succeeded, so a failed save leaves the flag as it was.
    if (kontekst) kontekst->dane_zapisane = false;
    return true;
}

int ZapisWykazu::liczba() const { return m->liczba; }
QString ZapisWykazu::blad() const { return m->blad; }

// Row 0 holds the headings and is passed over; the first refused row ends the loop and the whole
// save. A list with headings only still deletes the kind's stored rows and so saves an empty list.
// `kontekst` may be null.
WynikZapisuWykazu ZapiszWykaz(Baza& baza, int rodzaj, const Wykaz& wykaz, KontekstAplikacji* kontekst, bool skrocDlugie)
{
    WynikZapisuWykazu wynik;
    ZapisWykazu zapis(baza, rodzaj, skrocDlugie);
    bool ok = zapis.rozpocznij();
    for (int nr = 1; ok && nr < wykaz.size(); ++nr) ok = zapis.dodaj(wykaz[nr]);
    if (ok) ok = zapis.zakoncz(kontekst);
    wynik.ok = ok;
    wynik.liczba = ok ? zapis.liczba() : 0;
    wynik.blad = ok ? QString() : zapis.blad();
    return wynik;
}

// Goes through the rows as ZapisWykazu::dodaj would, with the same blank-row test, text rule and
// column length, but stores nothing. An unknown kind, one kept in a section or a closed survey
// gives an empty result.
QVector<DlugiTekst> DlugieTekstyWykazu(const Baza& baza, int rodzaj, const Wykaz& wykaz)
{
    QVector<DlugiTekst> wynik;
    const OpisRodzajuWykazu* r = rodzajWykazu(rodzaj);
    if (!r || r->wSekcji() || !baza.ankietaOtwarta()) return wynik;
    const QHash<QString, int> dlugosci = dlugosciKolumn(baza.ankieta(), *r);
    for (int nr = 1; nr < wykaz.size(); ++nr) {
        if (wierszPominiety(*r, wykaz[nr])) continue;
        for (int i = 0; i < r->liczbaKolumn(); ++i) {
            const KolumnaWykazu& k = r->kolumny[i];
            if (!zapisywany(k) || !tekstowy(k)) continue;
            const int limit = dlugosci.value(QString::fromLatin1(k.pole).toLower());
            bool dlugi = false;
            // Shortening is off here, so the size reported below is the full length of the text as
            // it would be stored.
            const QString t = dopasujDoKolumny(tekstDoZapisu(k, wykaz[nr].value(i)), limit, false, &dlugi);
            if (dlugi) wynik.append({QStringLiteral("%1, pozycja %2").arg(QString::fromUtf8(k.tytul)).arg(nr), {}, int(t.size()), limit});
        }
    }
    return wynik;
}

// Pairs of field name and text for the three licence totals; WczytajWykaz hands them on for kinds
// whose follow-up is Licencje.
QVector<QPair<QString, QString>> liczbyLicencjiPol(const Baza& baza)
{
    const LiczbyLicencji l = baza.liczbyLicencji();
    return {{QStringLiteral("me1519_1"), QString::number(l.do500)},
            {QStringLiteral("me1519_2"), QString::number(l.od500do1mln)},
            {QStringLiteral("me1519_3"), QString::number(l.od1mln)}};
}

QHash<QString, int> limityRodzaju(const Baza& baza, int rodzaj)
{
    QHash<QString, int> limity;
    const OpisRodzajuWykazu* r = rodzajWykazu(rodzaj);
    if (!r) return limity;
    QHash<QString, int> dlugosci;
    for (const KolumnaInfo& k : Baza::kolumny(baza.ankieta(), QString::fromLatin1(r->tabela)))
        dlugosci.insert(k.nazwa.toLower(), k.limit);
    for (const KolumnaWykazu& k : r->kolumny) {
        if (!k.limit || !k.pole) continue;
        const int dl = dlugosci.value(QString::fromLatin1(k.pole).toLower(), 0);
        // `limit` can name several fields parted by blanks, and each gets the length of the same
        // column: "e01 edit13" makes two entries. The length is 0 when the table has no such
        // column.
        for (const QString& pole : QString::fromLatin1(k.limit).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            limity.insert(pole, dl);
    }
    return limity;
}

// Hands the rows to the caller one at a time instead of building the grid. On a failure the count
// is 0, but rows already given to `wiersz` are not taken back. `liczbaWynik` may be null.
std::optional<QString> CzytajWierszeWykazu(const Baza& baza, int rodzaj,
                                           const std::function<void(const KomorkiWykazu&)>& wiersz, int* liczbaWynik)
{
    const OpisRodzajuWykazu* r = rodzajWykazu(rodzaj);
    if (!r || r->wSekcji()) return QStringLiteral("Wykaz rodzaju %1 nie jest wczytywany jako wykaz.").arg(rodzaj);
    const QSqlDatabase db = baza.ankieta();
    if (!db.isOpen()) return QStringLiteral("Baza danych ankiety nie jest otwarta.");
    int liczba = 0;
    std::optional<QString> blad = czytajKomorki(*r, db, wiersz, &liczba);
    if (liczbaWynik) *liczbaWynik = blad ? 0 : liczba;
    return blad;
}

// Only compiles the load's select and reads no rows, so a table that is missing shows up cheaply.
// Errors that arise while stepping through rows are not found here.
std::optional<QString> bladOdczytuWykazu(const Baza& baza, int rodzaj)
{
    const OpisRodzajuWykazu* r = rodzajWykazu(rodzaj);
    if (!r || r->wSekcji()) return QStringLiteral("Wykaz rodzaju %1 nie jest wczytywany jako wykaz.").arg(rodzaj);
    const QSqlDatabase db = baza.ankieta();
    if (!db.isOpen()) return QStringLiteral("Baza danych ankiety nie jest otwarta.");
    QVector<int> kolumnaPola;
    QSqlQuery q(db);
    if (!q.prepare(zapytanieWykazu(*r, &kolumnaPola))) return powodBleduBazy(q.lastError());
    return std::nullopt;
}

// No value means that the count failed, which callers must keep apart from 0, an empty list.
std::optional<int> LiczbaPozycjiWykazu(const Baza& baza, int rodzaj)
{
    const OpisRodzajuWykazu* r = rodzajWykazu(rodzaj);
    if (!r || r->wSekcji()) return std::nullopt;
    const QSqlDatabase db = baza.ankieta();
    if (!db.isOpen()) return std::nullopt;
    // Kinds 1 and 2 count disciplines and pick their rows by a trimmed text: of each row only
    // the scope and the kind's text are read, by the rules of the load (which fails, counting
    // nothing, when its select of every column does not compile).
    if (r->liczZakres || (r->dyskryminator && r->dyskryminatorTekstowy)) {
        if (bladOdczytuWykazu(baza, rodzaj)) return std::nullopt;
        const int iZakres = r->liczZakres ? indeksZakresu(*r) : -1;
        const bool zakresCzytany = iZakres >= 0 && czytany(r->kolumny[iZakres]);
        const bool filtrTekstowy = r->dyskryminator && r->dyskryminatorTekstowy;
        // rowid comes first, so the scope, when read, is field 1 and a text discriminator is the
        // last field: 2 with a scope before it, otherwise 1. The loop below relies on these
        // places.
        QStringList pola{QStringLiteral("rowid")};
        if (zakresCzytany) pola << cytuj(r->kolumny[iZakres].pole);
        if (filtrTekstowy) pola << cytuj(r->dyskryminator);
        QString sql = QStringLiteral("select %1 from %2").arg(pola.join(QLatin1Char(',')), cytuj(r->tabela));
        if (r->dyskryminator && !filtrTekstowy) sql += QStringLiteral(" where %1 = ?").arg(cytuj(r->dyskryminator));
        QSqlQuery zapytanie(db);
        zapytanie.setForwardOnly(true);
        if (!zapytanie.prepare(sql)) return std::nullopt;
        OdczytWierszy q(zapytanie);
        if (r->dyskryminator && !filtrTekstowy) q.dodajWartosc(wartoscDyskryminatora(*r));
        if (!q.wykonaj()) return std::nullopt;
        int liczba = 0;
        while (q.nastepny()) {
            if (filtrTekstowy && !wierszRodzaju(*r, q.wartosc(int(pola.size()) - 1))) continue;
            if (iZakres < 0)
                ++liczba;
            else
                liczba += liczbaZakresu(zakresCzytany ? tekstKomorki(r->kolumny[iZakres], q.wartosc(1), *r)
                                       : r->kolumny[iZakres].odczyt == Odczyt::PunktyGrupy
                                           ? tekstKomorki(r->kolumny[iZakres], {}, *r)
                                           : QString());
        }
        if (q.blad().isValid()) return std::nullopt;
        return liczba;
    }
    // For other kinds each stored row is one item, so SQLite can count them without handing the
    // rows over.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    QString sql = QStringLiteral("select count(*) from %1").arg(cytuj(r->tabela));
    if (r->dyskryminator) sql += QStringLiteral(" where %1 = ?").arg(cytuj(r->dyskryminator));
    if (!q.prepare(sql)) return std::nullopt;
    if (r->dyskryminator) q.addBindValue(wartoscDyskryminatora(*r));
    if (!q.exec() || !q.next()) return std::nullopt;
    return q.value(0).toInt();
}

// Counts several kinds with as few passes over the tables as it can. If one kind cannot be counted
// there is no result at all, not a partial one.
std::optional<QHash<int, int>> LiczbyPozycjiWykazow(const Baza& baza, const QVector<int>& rodzaje)
{
    QHash<int, int> wynik;
    // The kinds counted by a count query, by table, in the order given.
    QVector<QPair<QByteArray, QVector<const OpisRodzajuWykazu*>>> tabele;
    for (const int rodzaj : rodzaje) {
        const OpisRodzajuWykazu* r = rodzajWykazu(rodzaj);
        if (!r || r->wSekcji()) return std::nullopt;
        // These need each row's text, which a sum in SQL would not treat by the same rules, so
        // they are counted one by one.
        if (r->liczZakres || (r->dyskryminator && r->dyskryminatorTekstowy)) {
            const std::optional<int> n = LiczbaPozycjiWykazu(baza, rodzaj);
            if (!n) return std::nullopt;
            wynik.insert(rodzaj, *n);
            continue;
        }
        auto t = std::find_if(tabele.begin(), tabele.end(), [&](const auto& t) { return t.first == r->tabela; });
        if (t == tabele.end()) t = tabele.insert(tabele.end(), {QByteArray(r->tabela), {}});
        t->second << r;
    }
    const QSqlDatabase db = baza.ankieta();
    if (!db.isOpen()) return std::nullopt;
    for (const auto& [tabela, wykazy] : std::as_const(tabele)) {
        // One pass: a kind's count is the number of rows where its discriminator equals its
        // value, the condition of LiczbaPozycjiWykazu's query, summed (null where it is null).
        QStringList liczniki;
        // A comparison in SQLite gives 1 or 0, so its sum is the number of matching rows: with
        // values 3 and 4 asked for and rows 3, 3, 4 the result is 2 and 1.
        for (const OpisRodzajuWykazu* r : wykazy)
            liczniki << (r->dyskryminator ? QStringLiteral("sum(%1 = ?)").arg(cytuj(r->dyskryminator))
                                          : QStringLiteral("count(*)"));
        QSqlQuery q(db);
        q.setForwardOnly(true);
        bool ok = q.prepare(QStringLiteral("select %1 from %2").arg(liczniki.join(QLatin1Char(',')), cytuj(tabela.constData())));
        // Values are bound in the order of the counters; a kind counted with count(*) has no "?"
        // and is passed over.
        if (ok)
            for (const OpisRodzajuWykazu* r : wykazy)
                if (r->dyskryminator) q.addBindValue(wartoscDyskryminatora(*r));
        if (ok && q.exec() && q.next()) {
            // On an empty table the sum is null, which toInt turns into 0.
            for (int i = 0; i < wykazy.size(); ++i) wynik.insert(wykazy[i]->rodzaj, q.value(i).toInt());
            continue;
        }
        // A column one of the kinds names is missing: each is counted on its own.
        for (const OpisRodzajuWykazu* r : wykazy) {
            const std::optional<int> n = LiczbaPozycjiWykazu(baza, r->rodzaj);
            if (!n) return std::nullopt;
            wynik.insert(r->rodzaj, *n);
        }
    }
    return wynik;
}

WynikWczytaniaWykazu WczytajWykaz(const Baza& baza, int rodzaj)
{
    WynikWczytaniaWykazu wynik;
    const OpisRodzajuWykazu* r = rodzajWykazu(rodzaj);
    if (!r || r->wSekcji()) {
        wynik.blad = QStringLiteral("Wykaz rodzaju %1 nie jest wczytywany jako wykaz.").arg(rodzaj);
        return wynik;
    }
    const QSqlDatabase db = baza.ankieta();
    if (!db.isOpen()) {
        wynik.blad = QStringLiteral("Baza danych ankiety nie jest otwarta.");
        return wynik;
    }

    // Set before the rows are read, so the limits are there even when the read then fails.
    wynik.limity = limityRodzaju(baza, rodzaj);

    wynik.wykaz << r->tytuly();
    int liczba = 0;
    if (const std::optional<QString> b =
            czytajWiersze(*r, db, [&](QStringList& wiersz) { wynik.wykaz << std::move(wiersz); }, &liczba)) {
        wynik.blad = *b;
        // Rows taken before the failure are thrown away, so that part of a list is not shown as
        // the whole.
        wynik.wykaz.clear();
        return wynik;
    }
    // The grid gets one blank row to type into when nothing is stored; `liczba` stays 0, and
    // wykazPusty sees such a list as empty.
    if (wynik.wykaz.size() < 2) wynik.wykaz << pustyWykaz(rodzaj).at(1);

    wynik.ok = true;
    wynik.liczba = liczba;
    wynik.przycisk = QString::fromLatin1(r->przycisk);
    wynik.podpis = podpisLiczby(liczba);
    // Nothing is recalculated here: the result only names the total to work out again, or carries
    // the field texts to show, and the caller has to act on it.
    switch (r->nastepstwo) {
    case Nastepstwo::SumaPublikacji:
        wynik.nastepstwo.etykietaTytulu = QString::fromLatin1(r->etykietaTytulu);
        wynik.nastepstwo.przeliczenie = QStringLiteral("me8");
        break;
    case Nastepstwo::SumaProjektow:
        wynik.nastepstwo.przeliczenie = QStringLiteral("me1501");
        break;
    case Nastepstwo::Licencje:
        wynik.nastepstwo.pola = liczbyLicencjiPol(baza);
        break;
    case Nastepstwo::Brak:
        break;
    }
    return wynik;
}

}  // namespace velmira
