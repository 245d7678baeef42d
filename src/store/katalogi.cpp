/*
 * Supplies three catalogues of (code, name) pairs, one from an array in the code and two from
 * tab-separated Qt resources, and finds entries in them. Each catalogue is built on the first call
 * of its function and then kept, so the references handed out stay good for later calls. The
 * searches are linear and return pointers into the vector they were given. wpisKatalogu fixes the
 * text that szukajWpisu compares with, so changing its separator changes which entries are found.
 */
#include "store/katalogi.h"

#include <QFile>
#include <array>

namespace velmira {

namespace {

struct Para {
    const char* kod;
    const char* nazwa;
};

// The size is part of the type: an extra row does not compile, but a missing one leaves a pair of
// null pointers at the end, which katalog_dyscyplin would turn into an entry with empty code and
// name.
constexpr std::array<Para, 64> DYSCYPLINY = {{
    {"01", "nauki filozoficzne"},
    {"02", "nauki teologiczne"},
    {"03", "nauki filologiczne"},
    {"04", "nauki o sztukach pięknych"},
    {"05", "psychologia"},
    {"06", "pedagogika"},
    {"07", "nauki historyczne"},
    {"08", "socjologia"},
    {"09", "nauki o polityce"},
    {"10", "organizacja i zarządzanie"},
    {"11", "nauki prawne"},
    {"12", "ekonomia"},
    {"13", "nauki wojskowe"},
    {"14", "bibliotekoznawstwo i informacja naukowo-techniczna"},
    {"15", "geografia"},
    {"16", "geologia"},
    {"17", "geofizyka"},
    {"18", "oceanologia"},
    {"19", "geodezja i kartografia"},
    {"20", "biologia"},
    {"21", "nauki medyczne"},
    {"22", "nauki farmaceutyczne"},
    {"23", "nauki weterynaryjne"},
    {"24", "matematyka"},
    {"25", "fizyka"},
    {"26", "nauki chemiczne"},
    {"27", "astronomia"},
    {"28", "informatyka"},
    {"29", "architektura i urbanistyka"},
    {"30", "budownictwo"},
    {"31", "automatyka i robotyka"},
    {"32", "elektronika"},
    {"33", "biocybernetyka i inżynieria biomedyczna"},
    {"34", "elektrotechnika"},
    {"35", "telekomunikacja"},
    {"36", "górnictwo i geologia inżynierska"},
    {"37", "inżynieria materiałowa"},
    {"38", "metalurgia"},
    {"39", "inżynieria i ochrona środowiska"},
    {"40", "inżynieria chemiczna"},
    {"41", "technologia chemiczna"},
    {"42", "włókiennictwo"},
    {"43", "mechanika"},
    {"44", "budowa i eksploatacja maszyn"},
    {"45", "transport"},
    {"46", "technologia drewna"},
    {"47", "towaroznawstwo"},
    {"48", "agronomia"},
    {"49", "technika rolnicza"},
    {"50", "melioracje wodne"},
    {"51", "ogrodnictwo"},
    {"52", "rybactwo"},
    {"53", "technologia żywności i żywienia"},
    {"54", "zootechnika"},
    {"55", "nauki leśne"},
    {"56", "medycyna"},
    {"57", "biologia medyczna"},
    {"58", "pielęgniarstwo"},
    {"59", "stomatologia"},
    {"60", "nauki kultury fizycznej"},
    {"61", "energetyka"},
    {"62", "technika nawigacji"},
    {"63", "kształtowanie środowiska"},
    {"64", "interdyscyplinarne"},
}};

// A compiled-in "code<TAB>name" file, one pair a line.
QVector<klas_pkd> wczytajTsv(const QString& zasob)
{
    QVector<klas_pkd> w;
    QFile f(zasob);
    // A resource that cannot be opened gives an empty catalogue and no error; the callers keep
    // that result in a static, so it is not tried again.
    if (!f.open(QIODevice::ReadOnly)) return w;
    const QList<QByteArray> linie = f.readAll().split('\n');
    w.reserve(linie.size());
    for (const QByteArray& l : linie) {
        const int tab = l.indexOf('\t');
        // Skips lines with no tab (-1) and lines with an empty code (0), among them the empty
        // piece that split leaves after a final newline.
        if (tab <= 0) continue;
        QByteArray nazwa = l.mid(tab + 1);
        // split cuts at the newline only, so a CRLF line still ends in a carriage return; left
        // there, it would make szukajWpisu miss the entry.
        if (nazwa.endsWith('\r')) nazwa.chop(1);
        w.append({QString::fromUtf8(l.left(tab)), QString::fromUtf8(nazwa)});
    }
    return w;
}

}  // namespace

const QVector<klas_pkd>& katalog_dyscyplin()
{
    static const QVector<klas_pkd> k = [] {
        QVector<klas_pkd> w;
        for (const Para& p : DYSCYPLINY) w.append({QString::fromUtf8(p.kod), QString::fromUtf8(p.nazwa)});
        return w;
    }();
    return k;
}

const QVector<klas_pkd>& katalog_PKD_2004()
{
    static const QVector<klas_pkd> k = wczytajTsv(QStringLiteral(":/velmira/pkd/pkd2004.tsv"));
    return k;
}

const QVector<klas_pkd>& katalog_PKD_2007()
{
    static const QVector<klas_pkd> k = wczytajTsv(QStringLiteral(":/velmira/pkd/pkd2007.tsv"));
    return k;
}

const QVector<klas_pkd>& katalogPKD(int rok) { return rok == 2004 ? katalog_PKD_2004() : katalog_PKD_2007(); }

QString wpisKatalogu(const klas_pkd& k) { return k.kod + QStringLiteral(" - ") + k.nazwa; }

namespace {
const QString BEZ_NAZWY = QStringLiteral(" - (brak nazwy w katalogu)");
}

QString wpisBezNazwy(const QString& kod) { return kod + BEZ_NAZWY; }

QString kodWpisuBezNazwy(const QString& wpis)
{
    if (!wpis.endsWith(BEZ_NAZWY)) return {};
    return wpis.left(wpis.size() - BEZ_NAZWY.size()).trimmed();
}

bool rowneBezWielkosciAZ(const QString& a, const QString& b)
{
    // Equal lengths also keep b[i] within range in the loop.
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        // Only a-z move to capitals ('a' is 97 and becomes 65), so "80.10.a" equals "80.10.A" but
        // "ą" differs from "Ą".
        if (x >= u'a' && x <= u'z') x = char16_t(x - 32);
        if (y >= u'a' && y <= u'z') y = char16_t(y - 32);
        if (x != y) return false;
    }
    return true;
}

// The pointer leads into `katalog` itself, so the vector must outlive it and stay unchanged while
// it is used.
const klas_pkd* szukajWpisu(const QVector<klas_pkd>& katalog, const QString& wpis)
{
    for (const klas_pkd& k : katalog)
        if (rowneBezWielkosciAZ(wpisKatalogu(k), wpis)) return &k;
    return nullptr;
}

const klas_pkd* szukajKodu(const QVector<klas_pkd>& katalog, const QString& kod)
{
    for (const klas_pkd& k : katalog)
        if (rowneBezWielkosciAZ(k.kod, kod)) return &k;
    return nullptr;
}

}  // namespace velmira
