/*
 * Turns unsaved work into JSON and back, keeps it in one file under the program folder, and
 * decides whether a command may go on while such work is pending. DziennikNiezapisanych does the
 * file work in the caller's thread. ZapisDziennikaWTle wraps it with a thread: zlec() leaves a
 * state in m_oczekujace, and petla() takes it out and writes it. m_mutex guards that slot, both
 * flags and m_blad, and m_cv wakes the writer as well as those waiting for it. m_watek must stay
 * the last member declared, because its thread uses the others as soon as it starts.
 */
#include "store/dziennik_niezapisanych.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>
#include <QTextStream>

#include <sys/stat.h>

#include "archive/zapis_plikow.h"

namespace velmira {

namespace {

// czytajStan accepts this number alone, so raising it makes journals already on disk count as
// unreadable.
constexpr int WERSJA_FORMATU = 1;
const char* const NAZWA_PLIKU = "niezapisane.json";

QJsonArray tablica(const QStringList& l) { return QJsonArray::fromStringList(l); }

// A value that is not an array gives an empty list, and an element that is not a string becomes an
// empty text, so the cells after it keep their positions.
QStringList lista(const QJsonValue& v)
{
    QStringList l;
    for (const QJsonValue& e : v.toArray()) l << e.toString();
    return l;
}

QJsonArray wierszeJson(const QVector<QStringList>& w)
{
    QJsonArray a;
    for (const QStringList& r : w) a.append(tablica(r));
    return a;
}

QVector<QStringList> wiersze(const QJsonValue& v)
{
    QVector<QStringList> w;
    for (const QJsonValue& r : v.toArray()) w << lista(r);
    return w;
}

}  // namespace

// Each optional part is written only when present; czytajStan takes a missing key as "no such
// part". Keys must match the ones read there, since a misspelt one would silently come back as a
// default. Of DaneSekcji, pola, siatki, wybory and pkd_rok are kept, so a new field has to be
// added to both functions.
QByteArray zapiszStan(const StanNiezapisany& s)
{
    QJsonObject o;
    o.insert(QStringLiteral("wersja"), WERSJA_FORMATU);
    o.insert(QStringLiteral("czas"), s.czas.toUTC().toString(Qt::ISODateWithMs));
    o.insert(QStringLiteral("baza"), s.odciskBazy);
    if (s.sekcja) {
        QJsonObject pola, siatki, wybory;
        for (auto it = s.sekcja->dane.pola.begin(); it != s.sekcja->dane.pola.end(); ++it) pola.insert(it.key(), it.value());
        for (auto it = s.sekcja->dane.siatki.begin(); it != s.sekcja->dane.siatki.end(); ++it)
            siatki.insert(it.key(), wierszeJson(it.value()));
        for (auto it = s.sekcja->dane.wybory.begin(); it != s.sekcja->dane.wybory.end(); ++it)
            wybory.insert(it.key(), tablica(it.value()));
        QJsonObject j;
        j.insert(QStringLiteral("id"), s.sekcja->identyfikator);
        j.insert(QStringLiteral("nazwa"), s.sekcja->nazwa);
        j.insert(QStringLiteral("pola"), pola);
        j.insert(QStringLiteral("siatki"), siatki);
        j.insert(QStringLiteral("wybory"), wybory);
        j.insert(QStringLiteral("pkd_rok"), s.sekcja->dane.pkd_rok);
        o.insert(QStringLiteral("sekcja"), j);
    }
    if (s.wykaz) {
        QJsonObject j;
        j.insert(QStringLiteral("rodzaj"), s.wykaz->rodzaj);
        j.insert(QStringLiteral("tytul"), s.wykaz->tytul);
        j.insert(QStringLiteral("wiersze"), wierszeJson(s.wykaz->wiersze));
        j.insert(QStringLiteral("dodane"), s.wykaz->dodane);
        j.insert(QStringLiteral("zmienione"), s.wykaz->zmienione);
        j.insert(QStringLiteral("usuniete"), s.wykaz->usuniete);
        j.insert(QStringLiteral("zmieniony"), s.wykaz->zmieniony);
        o.insert(QStringLiteral("wykaz"), j);
    }
    if (s.szczegoly) {
        QJsonObject j;
        j.insert(QStringLiteral("rodzaj"), s.szczegoly->rodzaj);
        j.insert(QStringLiteral("dodawanie"), s.szczegoly->dodawanie);
        j.insert(QStringLiteral("wiersz"), s.szczegoly->wiersz);
        j.insert(QStringLiteral("pola"), tablica(s.szczegoly->pola));
        o.insert(QStringLiteral("szczegoly"), j);
    }
    if (!s.plikDanych.isEmpty()) o.insert(QStringLiteral("plik_danych"), s.plikDanych);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Strict about the whole and lenient about the parts: bad JSON, a root that is not an object or
// another version gives nullopt, while a missing or mistyped value inside a part takes the default
// named at its line. A part that is present but empty is still restored, filled with defaults.
std::optional<StanNiezapisany> czytajStan(const QByteArray& dane, QString* blad)
{
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(dane, &e);
    // Can precede the error check, because object() of a failed or non-object document is just
    // empty.
    const QJsonObject o = d.object();
    if (e.error != QJsonParseError::NoError || !d.isObject() || o.value(QStringLiteral("wersja")).toInt() != WERSJA_FORMATU) {
        if (blad)
            *blad = e.error != QJsonParseError::NoError
                        ? QStringLiteral("plik jest uszkodzony (%1, bajt %2)").arg(e.errorString()).arg(e.offset)
                        : QStringLiteral("plik nie jest zapisem niezapisanych zmian tego programu");
        return std::nullopt;
    }
    StanNiezapisany s;
    // The time is stored in UTC, so a change of time zone between writing and reading does not
    // shift the moment.
    s.czas = QDateTime::fromString(o.value(QStringLiteral("czas")).toString(), Qt::ISODateWithMs).toLocalTime();
    s.odciskBazy = o.value(QStringLiteral("baza")).toString();
    s.plikDanych = o.value(QStringLiteral("plik_danych")).toString();
    if (const QJsonValue v = o.value(QStringLiteral("sekcja")); v.isObject()) {
        const QJsonObject j = v.toObject();
        NiezapisanaSekcja n;
        n.identyfikator = j.value(QStringLiteral("id")).toInt();
        n.nazwa = j.value(QStringLiteral("nazwa")).toString();
        const QJsonObject pola = j.value(QStringLiteral("pola")).toObject();
        for (auto it = pola.begin(); it != pola.end(); ++it) n.dane.pola.insert(it.key(), it.value().toString());
        const QJsonObject siatki = j.value(QStringLiteral("siatki")).toObject();
        for (auto it = siatki.begin(); it != siatki.end(); ++it) n.dane.siatki.insert(it.key(), wiersze(it.value()));
        const QJsonObject wybory = j.value(QStringLiteral("wybory")).toObject();
        for (auto it = wybory.begin(); it != wybory.end(); ++it) n.dane.wybory.insert(it.key(), lista(it.value()));
        n.dane.pkd_rok = j.value(QStringLiteral("pkd_rok")).toInt(2007);
        s.sekcja = n;
    }
    if (const QJsonValue v = o.value(QStringLiteral("wykaz")); v.isObject()) {
        const QJsonObject j = v.toObject();
        NiezapisanyWykaz w;
        w.rodzaj = j.value(QStringLiteral("rodzaj")).toInt(-1);
        w.tytul = j.value(QStringLiteral("tytul")).toString();
        w.wiersze = wiersze(j.value(QStringLiteral("wiersze")));
        w.dodane = j.value(QStringLiteral("dodane")).toInt();
        w.zmienione = j.value(QStringLiteral("zmienione")).toInt();
        w.usuniete = j.value(QStringLiteral("usuniete")).toInt();
        w.zmieniony = j.value(QStringLiteral("zmieniony")).toBool();
        s.wykaz = w;
    }
    if (const QJsonValue v = o.value(QStringLiteral("szczegoly")); v.isObject()) {
        const QJsonObject j = v.toObject();
        NiezapisaneSzczegoly z;
        z.rodzaj = j.value(QStringLiteral("rodzaj")).toInt(-1);
        z.dodawanie = j.value(QStringLiteral("dodawanie")).toBool(true);
        z.wiersz = j.value(QStringLiteral("wiersz")).toInt();
        z.pola = lista(j.value(QStringLiteral("pola")));
        s.szczegoly = z;
    }
    return s;
}

// Gives a text meant to be compared for equality, not parsed: inode, size, seconds and nanoseconds
// of modification, change counter. The counter tells apart two commits that leave size and time
// alike. A path that cannot be examined gives "brak"; a file that cannot be read, or is too short,
// keeps counter 0.
QString odciskBazy(const QString& sciezkaBazy)
{
    struct stat st {};
    if (::stat(QFile::encodeName(sciezkaBazy).constData(), &st) != 0) return QStringLiteral("brak");
    // SQLite's file change counter: bytes 24..27 of the header, raised by every commit.
    quint32 licznik = 0;
    QFile f(sciezkaBazy);
    if (f.open(QIODevice::ReadOnly) && f.seek(24)) {
        const QByteArray b = f.read(4);
        // The counter is big-endian: bytes 00 00 01 02 give 258. Without the uchar casts a byte of
        // 0x80 or more could be sign-extended and spoil the higher bits.
        if (b.size() == 4)
            licznik = (quint32(uchar(b[0])) << 24) | (quint32(uchar(b[1])) << 16) | (quint32(uchar(b[2])) << 8) | uchar(b[3]);
    }
    return QStringLiteral("%1:%2:%3.%4:%5")
        .arg(qulonglong(st.st_ino))
        .arg(qlonglong(st.st_size))
        .arg(qlonglong(st.st_mtim.tv_sec))
        .arg(qlonglong(st.st_mtim.tv_nsec))
        .arg(licznik);
}

// An empty state gives an empty list. pozwolMimoNiezapisanych joins these lines into its message.
QStringList opisStanu(const StanNiezapisany& s)
{
    QStringList l;
    if (!s.plikDanych.isEmpty())
        l << QStringLiteral("zmiany zapisane w ankiecie, których nie ma jeszcze w pliku danych %1")
                 .arg(QDir::toNativeSeparators(s.plikDanych));
    if (s.sekcja) l << QStringLiteral("sekcja „%1” (w trybie edycji)").arg(s.sekcja->nazwa.trimmed());
    if (s.wykaz) {
        QString t = QStringLiteral("wykaz „%1”").arg(s.wykaz->tytul.trimmed());
        // A list that is open but unchanged gets no counts. They are formatted apart from the
        // title, so a title containing "%1" is not taken for a marker.
        if (s.wykaz->zmieniony)
            t += QStringLiteral(": pozycje dodane: %1, zmienione: %2, usunięte: %3")
                     .arg(s.wykaz->dodane)
                     .arg(s.wykaz->zmienione)
                     .arg(s.wykaz->usuniete);
        l << t;
    }
    if (s.szczegoly)
        l << (s.szczegoly->dodawanie ? QStringLiteral("nowa pozycja w oknie „Dane szczegółowe” (nie zatwierdzona)")
                                     : QStringLiteral("zmiana pozycji %1 w oknie „Dane szczegółowe” (nie zatwierdzona)")
                                           .arg(s.szczegoly->wiersz));
    return l;
}

// ------------------------------------------------------------------ the file

DziennikNiezapisanych::DziennikNiezapisanych(const QString& katalogProgramu)
    : m_katalog(katalogProgramu), m_sciezka(QDir(katalogProgramu).filePath(QStringLiteral("dane/") + QLatin1String(NAZWA_PLIKU)))
{
}

bool DziennikNiezapisanych::zapisz(const QByteArray& dane, QString* blad) const
{
    const QFileInfo folder(QFileInfo(m_sciezka).absolutePath());
    // The link test is needed beside isDir(), which follows links and would accept one that leads
    // to a folder. A missing folder is reported, not created.
    if (folder.isSymLink() || !folder.isDir()) {
        if (blad)
            *blad = folder.isSymLink()
                        ? QStringLiteral("folder %1 jest dowiązaniem symbolicznym; niezapisane zmiany nie są przez nie zapisywane")
                              .arg(QDir::toNativeSeparators(folder.absoluteFilePath()))
                        : QStringLiteral("brak folderu %1").arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
        return false;
    }
    return zapiszObok(folder.absoluteFilePath(), m_sciezka, dane, blad);
}

void DziennikNiezapisanych::usun() const { QFile::remove(m_sciezka); }

// exists() follows links and is false for a dangling one, hence the second test. Anything at the
// path counts, even a folder or an unreadable file.
bool DziennikNiezapisanych::istnieje() const
{
    const QFileInfo i(m_sciezka);
    return i.exists() || i.isSymLink();
}

// *stan is filled only for Jest, and *blad only for Uszkodzony. A link, a folder, a file that
// cannot be opened and bytes czytajStan refuses all count as Uszkodzony, so callers can tell lost
// access from having no work.
DziennikNiezapisanych::Odczyt DziennikNiezapisanych::wczytaj(StanNiezapisany* stan, QString* blad) const
{
    const QFileInfo i(m_sciezka);
    if (!i.exists() && !i.isSymLink()) return Odczyt::Brak;
    if (i.isSymLink() || !i.isFile()) {
        if (blad) *blad = QStringLiteral("w miejscu pliku %1 stoi co innego niż plik").arg(QDir::toNativeSeparators(m_sciezka));
        return Odczyt::Uszkodzony;
    }
    QFile f(m_sciezka);
    if (!f.open(QIODevice::ReadOnly)) {
        if (blad) *blad = QStringLiteral("nie można odczytać pliku %1: %2").arg(QDir::toNativeSeparators(m_sciezka), f.errorString());
        return Odczyt::Uszkodzony;
    }
    std::optional<StanNiezapisany> s = czytajStan(f.readAll(), blad);
    if (!s) return Odczyt::Uszkodzony;
    // A valid journal with no work in it reads as Brak although istnieje() is true for it.
    if (s->pusty()) return Odczyt::Brak;
    if (stan) *stan = std::move(*s);
    return Odczyt::Jest;
}

// On each failure path the journal is still in its place, so the caller can try again.
QString DziennikNiezapisanych::odlozDoArchiwum(const QDateTime& kiedy, QString* blad) const
{
    const QString archiwum = QDir(m_katalog).filePath(QStringLiteral("archiwum"));
    // Tested before mkpath(), which would succeed on a link to an existing folder.
    if (QFileInfo(archiwum).isSymLink()) {
        if (blad)
            *blad = QStringLiteral("folder %1 jest dowiązaniem symbolicznym; nic nie zostało przeniesione")
                        .arg(QDir::toNativeSeparators(archiwum));
        return {};
    }
    if (!QDir().mkpath(archiwum)) {
        if (blad) *blad = QStringLiteral("nie można utworzyć folderu %1").arg(QDir::toNativeSeparators(archiwum));
        return {};
    }
    const QString podstawa = QStringLiteral("niezapisane_") + kiedy.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString cel = QDir(archiwum).filePath(podstawa + QStringLiteral(".json"));
    // Names are precise to a second, so a second journal in that second becomes podstawa_2.json,
    // the next podstawa_3.json. A dangling link also counts as a taken name.
    for (int n = 2; QFileInfo(cel).exists() || QFileInfo(cel).isSymLink(); ++n)
        cel = QDir(archiwum).filePath(QStringLiteral("%1_%2.json").arg(podstawa).arg(n));
    // Whatever the journal holds (also an unreadable one) is kept as it is: a copy flushed to
    // the disk first, the journal removed only after it.
    QFile zrodlo(m_sciezka);
    if (QFileInfo(m_sciezka).isSymLink() || !zrodlo.open(QIODevice::ReadOnly)) {
        if (blad) *blad = QStringLiteral("nie można odczytać pliku %1").arg(QDir::toNativeSeparators(m_sciezka));
        return {};
    }
    if (!zapiszObok(archiwum, cel, zrodlo.readAll(), blad)) return {};
    usun();
    return cel;
}

// An unreadable journal is treated as pending work too: it blocks the command, and with `wymus` it
// is archived byte for byte. `wymus` does not override a failed archiving, which still refuses.
bool pozwolMimoNiezapisanych(const QString& katalogProgramu, bool wymus, QTextStream& err)
{
    const DziennikNiezapisanych d(katalogProgramu);
    if (!d.istnieje()) return true;
    StanNiezapisany s;
    QString powod;
    const DziennikNiezapisanych::Odczyt o = d.wczytaj(&s, &powod);
    // The file is there but holds no work, so it is cleared away without asking.
    if (o == DziennikNiezapisanych::Odczyt::Brak) {
        d.usun();
        return true;
    }
    const QString co = o == DziennikNiezapisanych::Odczyt::Jest ? opisStanu(s).join(QStringLiteral("; "))
                                                                 : QStringLiteral("zapis nieczytelny: ") + powod;
    if (!wymus) {
        err << "W katalogu programu są niezapisane zmiany z przerwanej pracy (" << co
            << "). Uruchom program, aby je przywrócić, albo dodaj --force: zostaną zachowane w folderze archiwum. "
               "Nic nie zostało zmienione.\n";
        return false;
    }
    const QString plik = d.odlozDoArchiwum(QDateTime::currentDateTime(), &powod);
    if (plik.isEmpty()) {
        err << "Nie można zachować niezapisanych zmian: " << powod << ". Nic nie zostało zmienione.\n";
        return false;
    }
    err << "Niezapisane zmiany zachowano w pliku " << QDir::toNativeSeparators(plik) << ".\n";
    return true;
}

// ------------------------------------------------------------------ writing in the background

ZapisDziennikaWTle::ZapisDziennikaWTle(const QString& katalogProgramu)
    : m_dziennik(katalogProgramu), m_watek([this] { petla(); })
{
}

// petla() checks for a waiting state before it ends, so the last one handed over is still written,
// and join() may last as long as that write.
ZapisDziennikaWTle::~ZapisDziennikaWTle()
{
    {
        std::lock_guard<std::mutex> l(m_mutex);
        m_koniec = true;
    }
    m_cv.notify_all();
    m_watek.join();
}

// There is one slot, not a queue: three states handed over during a write lead to a single further
// write, of the third.
void ZapisDziennikaWTle::zlec(const StanNiezapisany& stan)
{
    {
        std::lock_guard<std::mutex> l(m_mutex);
        m_oczekujace = stan;
    }
    m_cv.notify_all();
}

// Emptying the slot first keeps the writer from taking the old state after its current write. The
// file is removed with the mutex held, so no new write can start in between.
void ZapisDziennikaWTle::usun()
{
    std::unique_lock<std::mutex> l(m_mutex);
    m_oczekujace.reset();
    m_cv.wait(l, [this] { return !m_wToku; });
    m_dziennik.usun();
}

// Both conditions are needed: a state may be waiting with no write begun, or being written with
// the slot already empty.
void ZapisDziennikaWTle::poczekaj()
{
    std::unique_lock<std::mutex> l(m_mutex);
    m_cv.wait(l, [this] { return !m_wToku && !m_oczekujace; });
}

QString ZapisDziennikaWTle::ostatniBlad() const
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_blad;
}

// Holds the mutex except during the write itself, so zlec() does not wait for the disk.
void ZapisDziennikaWTle::petla()
{
    std::unique_lock<std::mutex> l(m_mutex);
    for (;;) {
        m_cv.wait(l, [this] { return m_koniec || m_oczekujace; });
        if (!m_oczekujace) return;  // ending with nothing left to write
        const StanNiezapisany stan = std::move(*m_oczekujace);
        // A moved-from optional still has a value; without the reset the loop would write again.
        // The flag is raised under the same lock, so poczekaj() never sees a gap between the two.
        m_oczekujace.reset();
        m_wToku = true;
        l.unlock();
        QString blad;
        const bool ok = m_dziennik.zapisz(zapiszStan(stan), &blad);
        l.lock();
        // A failed write is not repeated; its reason stays until the next write ends.
        m_blad = ok ? QString() : blad;
        m_wToku = false;
        // Wakes all, since usun() and poczekaj() wait on the same variable with different
        // conditions.
        m_cv.notify_all();
    }
}

}  // namespace velmira
