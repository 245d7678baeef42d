#include "import/wykaz_xml.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>

#include "import/identyfikacja.h"
#include "store/zapis_sekcji.h"

namespace velmira {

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

QByteArray wykazDoXml(const Wykaz& wykaz)
{
    QByteArray x;
    x += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    x += "<eksport>\r\n";
    for (qsizetype r = 1; r < wykaz.size(); ++r) {
        x += "<rekord>\r\n";
        for (qsizetype c = 0; c < wykaz[r].size(); ++c) {
            const QByteArray n = QByteArray::number(c + 1);
            x += " <kolumna_" + n + ">" + cdata(wykaz[r][c]) + "</kolumna_" + n + ">\r\n";
        }
        x += "</rekord>\r\n";
    }
    x += "</eksport>\r\n";
    return x;
}

bool zapiszWykazXml(const QString& sciezka, const Wykaz& wykaz, QString* blad)
{
    QSaveFile f(sciezka);
    // commit() does not see a failed write of the buffer (a full disk): flush it first.
    if (!f.open(QIODevice::WriteOnly) || f.write(wykazDoXml(wykaz)) < 0 || !f.flush() || !f.commit()) {
        if (blad) *blad = QStringLiteral("Nie można zapisać pliku %1:\n%2").arg(sciezka, f.errorString());
        return false;
    }
    return true;
}

QString pytanieOZastapieniuWykazu(const Wykaz& wykaz)
{
    if (wykaz.size() < 2 || wykazPusty(wykaz)) return QString();
    return QStringLiteral("Uwaga!\nImport z pliku zastąpi obecną zawartość wykazu - liczba zastępowanych pozycji: "
                          "%1.\nCzy chcesz kontynuować?")
        .arg(wykaz.size() - 1);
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

WynikCzytaniaXml czytajWykazXml(const QByteArray& dane, int liczbaKolumn)
{
    WynikCzytaniaXml w;
    QXmlStreamReader x(dane);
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
    if (x.hasError() || !jestKorzen) {
        const QString powod = x.hasError() ? x.errorString() : QStringLiteral("brak elementu głównego");
        w.blad = QStringLiteral("Nie można wczytać pliku XML (wiersz %1, kolumna %2): %3")
                     .arg(x.lineNumber())
                     .arg(x.columnNumber())
                     .arg(powod);
        return w;
    }
    if (wiersze.isEmpty()) wiersze << pusty;
    w.wiersze = std::move(wiersze);
    w.ok = true;
    return w;
}

WynikCzytaniaXml czytajPlikWykazuXml(const QString& sciezka, int liczbaKolumn)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly)) {
        WynikCzytaniaXml w;
        w.blad = QStringLiteral("Nie można otworzyć pliku %1:\n%2").arg(sciezka, f.errorString());
        return w;
    }
    return czytajWykazXml(f.readAll(), liczbaKolumn);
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
