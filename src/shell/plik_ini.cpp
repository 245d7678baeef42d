/*
 * Holds an INI file in memory as an ordered list of sections, each with an ordered list of key and
 * value texts. Loading parses the file into that list, the read and write methods work on the list
 * alone, and changes reach the disk only when zapisz is called. Names are compared without regard
 * to case in every lookup, and both the parser and pisz search before they append, so a section or
 * key is not stored twice. Numbers are a thin layer over the text methods.
 */
#include "plik_ini.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace velmira {

bool PlikIni::wczytaj(const QString& sciezka)
{
    // Cleared before the file is touched, so after a failed open the object is empty and holds
    // nothing from an earlier load.
    m_sekcje.clear();
    QFile f(sciezka);
    if (!f.exists()) return true;
    if (!f.open(QIODevice::ReadOnly)) return false;
    QByteArray dane = f.readAll();
    if (dane.startsWith("\xEF\xBB\xBF")) dane.remove(0, 3);
    zTekstu(QString::fromUtf8(dane));
    return true;
}

// Replaces the whole content with what the text holds. Comment lines, blank lines, lines without a
// key and entries before the first section header are not stored, so a later doTekstu won't write
// them back.
void PlikIni::zTekstu(const QString& tekst)
{
    m_sekcje.clear();
    Sekcja* biezaca = nullptr;
    for (QString linia : tekst.split(QLatin1Char('\n'))) {
        // Also removes the carriage return left by Windows line ends, which would otherwise stop a
        // header from ending in "]". Spaces at the end of a value go with it.
        linia = linia.trimmed();
        if (linia.isEmpty() || linia.startsWith(QLatin1Char(';'))) continue;
        if (linia.startsWith(QLatin1Char('[')) && linia.endsWith(QLatin1Char(']'))) {
            const QString nazwa = linia.mid(1, linia.size() - 2).trimmed();
            // Reset before the search, so an unknown section name can't leave entries going into
            // the previous section. A header that appears again continues the section already
            // stored under that name.
            biezaca = nullptr;
            for (Sekcja& s : m_sekcje)
                if (s.nazwa.compare(nazwa, Qt::CaseInsensitive) == 0) biezaca = &s;
            if (!biezaca) {
                m_sekcje.append({nazwa, {}});
                // Appending may move the vector's storage, so the pointer is taken afresh from the
                // new last element and never kept across an append.
                biezaca = &m_sekcje.last();
            }
            continue;
        }
        const int rown = linia.indexOf(QLatin1Char('='));
        // Position 0 means an empty key and -1 means no equals sign.
        if (rown <= 0 || !biezaca) continue;
        const QString klucz = linia.left(rown).trimmed();
        // Only the first equals sign splits the line and the space after it is kept: "a= x=y"
        // gives key "a" and value " x=y".
        const QString wartosc = linia.mid(rown + 1);
        bool jest = false;
        for (Wpis& w : biezaca->wpisy)
            if (w.klucz.compare(klucz, Qt::CaseInsensitive) == 0) {
                // A repeated key takes the later value but keeps its first place and spelling.
                w.wartosc = wartosc;
                jest = true;
            }
        if (!jest) biezaca->wpisy.append({klucz, wartosc});
    }
}

// Writes sections and keys in stored order, with a blank line after each section. A section
// without keys still gets its header, so it survives being written and read again.
QString PlikIni::doTekstu() const
{
    QString t;
    for (const Sekcja& s : m_sekcje) {
        t += QLatin1Char('[') + s.nazwa + QLatin1String("]\n");
        for (const Wpis& w : s.wpisy) t += w.klucz + QLatin1Char('=') + w.wartosc + QLatin1Char('\n');
        t += QLatin1Char('\n');
    }
    return t;
}

// QSaveFile writes to a temporary file and puts it in place of the target only in commit(). When
// an earlier step fails, the function returns without committing and the previous file stays as it
// was.
bool PlikIni::zapisz(const QString& sciezka) const
{
    QSaveFile f(sciezka);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(doTekstu().toUtf8());
    return f.flush() && f.commit();  // commit() alone misses a failed write of the buffer
}

// Gives nullptr for an unknown section. The pointer leads into m_sekcje, so it must not be held
// across a call that adds or clears sections.
const PlikIni::Sekcja* PlikIni::znajdz(const QString& nazwa) const
{
    for (const Sekcja& s : m_sekcje)
        if (s.nazwa.compare(nazwa, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

// Tells a key that is present with an empty value from one that is absent, a difference that
// czytaj with its standard default can't show.
bool PlikIni::zawiera(const QString& sekcja, const QString& klucz) const
{
    const Sekcja* s = znajdz(sekcja);
    if (!s) return false;
    for (const Wpis& w : s->wpisy)
        if (w.klucz.compare(klucz, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The default covers a missing section and a missing key alike. A key stored with an empty value
// returns that empty text, not the default.
QString PlikIni::czytaj(const QString& sekcja, const QString& klucz, const QString& domyslna) const
{
    const Sekcja* s = znajdz(sekcja);
    if (!s) return domyslna;
    for (const Wpis& w : s->wpisy)
        if (w.klucz.compare(klucz, Qt::CaseInsensitive) == 0) return w.wartosc;
    return domyslna;
}

int PlikIni::czytajLiczbe(const QString& sekcja, const QString& klucz, int domyslna) const
{
    if (!zawiera(sekcja, klucz)) return domyslna;
    bool ok = false;
    const int v = czytaj(sekcja, klucz).trimmed().toInt(&ok);
    // Text that isn't a whole number, is empty or doesn't fit an int gives the default: with a
    // default of 5, "12" gives 12, while "abc" and "99999999999" give 5.
    return ok ? v : domyslna;
}

// Creates the section and the key when they are missing, each at the end of its list. An existing
// key gets only a new value: writing "WIDTH" over a stored "Width" leaves the spelling "Width" and
// its position.
void PlikIni::pisz(const QString& sekcja, const QString& klucz, const QString& wartosc)
{
    Sekcja* s = nullptr;
    for (Sekcja& x : m_sekcje)
        if (x.nazwa.compare(sekcja, Qt::CaseInsensitive) == 0) s = &x;
    if (!s) {
        m_sekcje.append({sekcja, {}});
        // Taken after the append for the same reason as in zTekstu: the vector may have moved its
        // elements.
        s = &m_sekcje.last();
    }
    for (Wpis& w : s->wpisy)
        if (w.klucz.compare(klucz, Qt::CaseInsensitive) == 0) {
            w.wartosc = wartosc;
            return;
        }
    s->wpisy.append({klucz, wartosc});
}

void PlikIni::piszLiczbe(const QString& sekcja, const QString& klucz, int wartosc)
{
    pisz(sekcja, klucz, QString::number(wartosc));
}

}  // namespace velmira
