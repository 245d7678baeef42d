#include "import/wykaz_xml.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>

#include "import/identyfikacja.h"
#include "import/import_tekstu.h"
#include "shell/opis_bledu.h"
#include "store/zapis_sekcji.h"

namespace velmira {

qsizetype pierwszyZnakSpozaXml(QStringView tekst)
{
    const qsizetype n = tekst.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = tekst[i].unicode();
        if (c >= 0x20 && c < 0xD800) continue;
        if (c == u'\t' || c == u'\n' || c == u'\r') continue;
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(tekst[i + 1].unicode())) {
            ++i;
            continue;
        }
        if (c >= 0xE000 && c <= 0xFFFD) continue;
        return i;
    }
    return -1;
}

bool brakDanychDoEksportu(const Wykaz& wykaz)
{
    if (wykaz.size() != 2) return wykaz.size() < 2;
    for (const QString& c : wykaz[1])
        if (!c.isEmpty()) return false;
    return true;
}

namespace {

// The cell inside CDATA: "]]>" is split between two sections, a carriage return (which a
// reader turns into a line feed inside a section) is written as a character reference
// between sections.
QByteArray cdata(const QString& tekst)
{
    QByteArray b = tekst.toUtf8();
    b.replace("]]>", "]]]]><![CDATA[>");
    b.replace("\r", "]]>&#13;<![CDATA[");
    return "<![CDATA[" + b + "]]>";
}

}  // namespace

QByteArray wykazDoXml(const Wykaz& wykaz, int* zmienioneKomorki)
{
    int zmienione = 0;
    // A character XML cannot hold becomes a space (a surrogate pair stays whole).
    const auto czysta = [&zmienione](const QString& tekst) {
        qsizetype i = pierwszyZnakSpozaXml(tekst);
        if (i < 0) return tekst;
        ++zmienione;
        QString t = tekst;
        while (i >= 0) {
            t[i] = QLatin1Char(' ');
            const qsizetype dalej = pierwszyZnakSpozaXml(QStringView(t).mid(i + 1));
            i = dalej < 0 ? -1 : i + 1 + dalej;
        }
        return t;
    };
    QByteArray x;
    x += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    x += "<eksport>\r\n";
    for (qsizetype r = 1; r < wykaz.size(); ++r) {
        x += "<rekord>\r\n";
        for (qsizetype c = 0; c < wykaz[r].size(); ++c) {
            const QByteArray n = QByteArray::number(c + 1);
            x += " <kolumna_" + n + ">" + cdata(czysta(wykaz[r][c])) + "</kolumna_" + n + ">\r\n";
        }
        x += "</rekord>\r\n";
    }
    x += "</eksport>\r\n";
    if (zmienioneKomorki) *zmienioneKomorki = zmienione;
    return x;
}

bool zapiszWykazXml(const QString& sciezka, const Wykaz& wykaz, QString* blad, int* zmienioneKomorki)
{
    const QByteArray x = wykazDoXml(wykaz, zmienioneKomorki);
    // The program writes no file that its own import would refuse.
    if (x.size() > MAKS_ROZMIAR_PLIKU_XML) {
        if (blad)
            *blad = QStringLiteral("Wykaz jest za duży do eksportu: plik XML miałby %1 MB, a import wykazu wczytuje "
                                   "pliki do %2 MB. Plik nie został zapisany.")
                        .arg((x.size() + 1024 * 1024 - 1) / (1024 * 1024))
                        .arg(MAKS_ROZMIAR_PLIKU_XML / (1024 * 1024));
        return false;
    }
    QSaveFile f(sciezka);
    // commit() does not see a failed write of the buffer (a full disk): flush it first.
    if (!f.open(QIODevice::WriteOnly) || f.write(x) < 0 || !f.flush() || !f.commit()) {
        if (blad) *blad = powodNiezapisaniaPliku(sciezka, f);
        return false;
    }
    return true;
}

QString komunikatZmienionychKomorek(int zmienioneKomorki)
{
    if (zmienioneKomorki <= 0) return {};
    return QStringLiteral("Komórki wykazu ze znakami sterującymi, których plik XML nie może zawierać: %1. W pliku "
                          "te znaki zastąpiono spacjami.")
        .arg(zmienioneKomorki);
}

QString sciezkaEksportu(const QString& nazwa, const QString& katalog)
{
    QString s = nazwa;
    if (!s.contains(katalog)) {
        if (katalog.endsWith(QLatin1Char('/')))
            s = katalog + s;
        else
            s = katalog + QLatin1Char('/') + s;
    }
    const qsizetype ukosnik = s.lastIndexOf(QLatin1Char('/'));
    QString plik = s.mid(ukosnik + 1);
    if (!plik.contains(QLatin1String(".xml"))) {
        const qsizetype kropka = plik.indexOf(QLatin1Char('.'));
        if (kropka >= 0) plik.truncate(kropka);
        plik += QLatin1String(".xml");
    }
    return s.left(ukosnik + 1) + plik;
}

namespace {

// The parser's fault in the program's words; the parser's own text follows as details.
QString opisBleduXml(const QXmlStreamReader& x)
{
    QString powod;
    switch (x.error()) {
    case QXmlStreamReader::PrematureEndOfDocumentError:
        powod = QStringLiteral("plik urywa się przed końcem dokumentu XML");
        break;
    case QXmlStreamReader::UnexpectedElementError:
        powod = QStringLiteral("plik zawiera nieoczekiwany element");
        break;
    case QXmlStreamReader::NotWellFormedError:
    default:
        powod = QStringLiteral("plik nie jest poprawnym dokumentem XML");
        break;
    }
    return QStringLiteral("Nie można wczytać pliku XML: %1 (wiersz %2, kolumna %3).")
               .arg(powod)
               .arg(x.lineNumber())
               .arg(x.columnNumber()) +
           szczegoly(x.errorString());
}

}  // namespace

WynikCzytaniaXml czytajWykazXml(const QByteArray& dane, int liczbaKolumn)
{
    QBuffer b;
    b.setData(dane);
    b.open(QIODevice::ReadOnly);
    return czytajWykazXml(b, liczbaKolumn);
}

WynikCzytaniaXml czytajWykazXml(QIODevice& zrodlo, int liczbaKolumn)
{
    WynikCzytaniaXml w;
    QXmlStreamReader x(&zrodlo);
    QVector<QStringList> wiersze;
    const QStringList pusty(QVector<QString>(qMax(liczbaKolumn, 0)));

    int glebokosc = 0;           // 1 inside the root, 2 in an item, 3 in a cell
    bool pomijajReszte = false;  // a cell name without a number: the rest of the item is skipped
    int kolumna = -1;            // the cell being read, -1 when it is not taken
    QString tekst;
    bool mieszana = false;       // the cell holds an element
    bool jestKorzen = false;

    while (!x.atEnd()) {
        switch (x.readNext()) {
        case QXmlStreamReader::DTD:
            if (!x.entityDeclarations().isEmpty() || !x.notationDeclarations().isEmpty()) {
                w.blad = QStringLiteral(
                    "Plik XML zawiera deklaracje encji w definicji typu dokumentu. Taki plik nie jest plikiem "
                    "wykazu i nie zostanie wczytany.");
                return w;
            }
            break;
        case QXmlStreamReader::StartElement:
            ++glebokosc;
            if (glebokosc == 1) {
                jestKorzen = true;
            } else if (glebokosc == 2) {
                wiersze << pusty;
                pomijajReszte = false;
            } else if (glebokosc == 3) {
                kolumna = -1;
                tekst.clear();
                mieszana = false;
                if (pomijajReszte) break;
                const QString nazwa = x.name().toString();
                const QString numer = przytnij(nazwa.mid(nazwa.indexOf(QLatin1Char('_')) + 1));
                qint64 n = 0;
                if (!czytajCalkowita(numer, &n)) {
                    pomijajReszte = true;
                    break;
                }
                if (n >= 1 && n <= liczbaKolumn) kolumna = int(n - 1);
            } else {
                mieszana = true;
            }
            break;
        case QXmlStreamReader::EndElement:
            if (glebokosc == 3 && kolumna >= 0) wiersze.last()[kolumna] = mieszana ? QString() : tekst;
            --glebokosc;
            break;
        case QXmlStreamReader::EntityReference:
            // Only an entity the document does not declare reaches here (one declared in an
            // external definition, which is never read): its text is unknown.
            w.blad = QStringLiteral("Plik XML zawiera odwołanie do encji \"&%1;\", której nie deklaruje (wiersz %2). "
                                    "Taki plik nie jest plikiem wykazu i nie zostanie wczytany.")
                         .arg(x.name().toString())
                         .arg(x.lineNumber());
            return w;
        case QXmlStreamReader::Characters:
            // Whitespace between elements is not content; a CDATA section always is, and so is
            // a carriage return (the parser turns a literal one into a line feed, so it can only
            // come from a character reference).
            if (glebokosc == 3 && (x.isCDATA() || !x.isWhitespace() || x.text().contains(QLatin1Char('\r'))))
                tekst += x.text();
            break;
        default:
            break;
        }
    }
    if (x.hasError()) {
        w.blad = opisBleduXml(x);
        return w;
    }
    if (!jestKorzen) {
        w.blad = QStringLiteral("Nie można wczytać pliku XML: plik nie zawiera elementu głównego.");
        return w;
    }
    w.liczbaPozycji = int(wiersze.size());
    if (wiersze.isEmpty()) wiersze << pusty;
    w.wiersze = std::move(wiersze);
    w.ok = true;
    return w;
}

WynikCzytaniaXml czytajPlikWykazuXml(const QString& sciezka, int liczbaKolumn, qint64 limit)
{
    QFile f(sciezka);
    WynikCzytaniaXml w;
    if (!f.open(QIODevice::ReadOnly)) {
        w.blad = powodNieotwarciaPliku(sciezka, f);
        return w;
    }
    const auto zaDuzy = [&] {
        w.blad = QStringLiteral("Plik %1 jest za duży: plik XML wykazu może mieć najwyżej %2 MB. Plik nie został "
                                "wczytany.")
                     .arg(sciezka)
                     .arg(limit / (1024 * 1024));
        return w;
    };
    if (f.size() > limit) return zaDuzy();
    if (f.isSequential()) {
        // A pipe or a device says no size: read at most the limit, then parse.
        QByteArray bajty;
        if (const std::optional<QString> m = czytajPlikImportu(f, &bajty, limit)) {
            if (bajty.isEmpty() && f.error() == QFileDevice::NoError) return zaDuzy();
            w.blad = *m;
            return w;
        }
        return czytajWykazXml(bajty, liczbaKolumn);
    }
    return czytajWykazXml(f, liczbaKolumn);
}

WynikImportuXml importujWykazXml(const QString& sciezka, int rodzaj, const QStringList& tytuly,
                                 const std::function<bool(IdentyfikacjaCzasopism*, QString*)>& czasopisma)
{
    WynikImportuXml w;
    const WynikCzytaniaXml x = czytajPlikWykazuXml(sciezka, int(tytuly.size()));
    if (!x.ok) {
        w.blad = x.blad;
        return w;
    }
    w.wykaz = Wykaz{tytuly};
    w.wykaz += x.wiersze;
    w.liczbaPozycji = x.liczbaPozycji;
    w.publikacje = zestawKolumn(rodzaj) == ZESTAW_PUBLIKACJI;
    if (w.publikacje) {
        IdentyfikacjaCzasopism lista;
        QString blad;
        if (czasopisma && !czasopisma(&lista, &blad)) {
            w.blad = QStringLiteral("Nie można odczytać listy czasopism.") + szczegoly(blad);
            return w;
        }
        w.zidentyfikowane = identyfikujPoImporcie(w.wykaz, lista);
    }
    w.ok = true;
    return w;
}

int identyfikujPoImporcie(Wykaz& wykaz, const IdentyfikacjaCzasopism& czasopisma)
{
    int liczba = 0;
    for (qsizetype r = 1; r < wykaz.size(); ++r) {
        QStringList& w = wykaz[r];
        if (!przytnij(w.value(KOLUMNA_CZASOPISMA_Z_LISTY)).isEmpty()) continue;
        // The name is looked up trimmed; the row keeps its cells but columns 4 and 5.
        QStringList kopia{przytnij(w.value(KOLUMNA_CZASOPISMA))};
        if (czasopisma.identyfikuj(kopia)) ++liczba;
        while (w.size() <= KOLUMNA_PUNKTOW) w << QString();
        w[KOLUMNA_CZASOPISMA_Z_LISTY] = kopia[KOLUMNA_CZASOPISMA_Z_LISTY];
        w[KOLUMNA_PUNKTOW] = kopia[KOLUMNA_PUNKTOW];
    }
    return liczba;
}

}  // namespace velmira
