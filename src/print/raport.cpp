/*
 * Turns the survey's values into a formatted text document, and can load those values straight
 * from the database. BudujRaport walks a fixed table of entries in order, skips what is not ticked
 * and has Renderer append headings and content at the end of the document. Fields, grids and
 * choices lie ready in ZrodloRaportu, while the lists behind buttons are fetched through its wykaz
 * callback. zrodloZBazy fills such a source from the database and wykazListy serves single lists;
 * both prepare the rows the same way. Positions in the table tie together ticks, groups and screen
 * sections.
 */
#include "print/raport.h"

#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <array>

#include "lists/rodzaje_wykazow.h"
#include "print/trichedit.h"
#include "store/baza.h"
#include "store/eksport_sekcji.h"
#include "store/sekcje.h"

namespace velmira {

namespace {

using T = TrescWpisu;

// The index of an entry is its identity: ticks use it, and grupa holds the parent's index, or -1.
// Children must follow their parent without a gap, because the loops over a group stop at the
// first other grupa. Inserting an entry means adjusting whatever refers to later positions: grupa
// values, the WPIS_ constants, the offsets in wpisWidocznegoZakresu and the literal 3 in
// BudujRaport. The source column is a page name for Strona, and otherwise a key into wybory,
// siatki or pola.
constexpr std::array<WpisWydruku, LICZBA_WPISOW_WYDRUKU> WPISY = {{
    {"1. Informacje o jednostce naukowej", T::Grupa, nullptr, -1},
    {"  - dane podstawowe", T::Strona, "t01", 0},
    {"  - dane adresowe", T::Strona, "t02", 0},
    {"  - dyscypliny nauki", T::Lista, "lb022", 0},
    {"  - Polska Klasyfikacja Działalności", T::Lista, "lb032", 0},
    {"2. Informacje o kierowniku jednostki naukowej ", T::Siatka, "StringGridPR1", -1},
    {"3. Zatrudnienie w działalności B+R (badania naukowe i prace rozwojowe) ", T::Strona, "t2", -1},
    {"4. Ogólna liczba osób, dla których jednostka jest podstawowym miejscem pracy ", T::Strona, "t3", -1},
    {"5. Warunki lokalowe", T::Strona, "t4", -1},
    {"6. Dane o bazie bibliotecznej", T::Strona, "t5", -1},
    {"7. Uprawnienia do nadawania stopni naukowych", T::Strona, "t6", -1},
    {"8. Dane o publikacjach naukowych i monografiach", T::Grupa, nullptr, -1},
    {"  - wykazy publikacji", T::Strona, "t81", 11},
    {"  - wykazy monografii", T::Strona, "t82", 11},
    {"  - redaktorzy naczelni publikacji i monografii", T::Strona, "t83", 11},
    {"  - liczba cytowań publikacji z afiliacją jednostki", T::Strona, "t84", 11},
    {"9. Wydawnictwa własne", T::Siatka, "StringGridPR3", -1},
    {"10. Członkostwo z wyboru w organizacjach naukowych i komitetach redakcyjnych czasopism naukowych o zasięgu "
     "światowym",
     T::Siatka, "StringGridPR4", -1},
    {"11. Udział w międzynarodowych programach naukowych", T::Strona, "t10", -1},
    {"12. Udział w sieciach naukowych lub konsorcjach naukowo-przemysłoych", T::Strona, "t11", -1},
    {"13. Konferencje naukowe ", T::Strona, "t12", -1},
    {"14. Zrealizowane projekty badawcze, projekty celowe, projekty rozwojowe, umowy z innymi podmiotami", T::Strona,
     "t13", -1},
    {"15. Patenty i wdrożenia", T::Grupa, nullptr, -1},
    {"  - patenty", T::Strona, "t151", 22},
    {"  - prawa ochronne i autorskie", T::Strona, "t152", 22},
    {"  - wdrożenia, licencje, nowe produkty i technologie", T::Strona, "t153", 22},
    {"  - dokonania twórcze", T::Strona, "t155", 22},
    {"16. Nagrody i wyróżnienia", T::Strona, "t15", -1},
    {"17. Dane finansowe dotyczące działalności B+R ", T::Strona, "t16", -1},
    {"18. Przychody ogółem ", T::Strona, "t17", -1},
    {"19. Środki trwałe ", T::Strona, "t18", -1},
    {"20. Laboratoria badawcze posiadające akredytację polskiego centrum akredytacji", T::Grupa, nullptr, -1},
    {"  - laboratoria badawcze", T::Siatka, "StringGridPR5", 31},
    {"  - wdrożone systemy jakości", T::Strona, "t202", 31},
    {"21. Aparatura naukowo-badawcza zakupiona w roku, którego dotyczy velmira i wartość jednostkowa zakupu "
     "(brutto), jeżeli wynosi powyżej 500.000 zł ",
     T::Siatka, "StringGridPR6", -1},
    {"22. Informacja o najważniejszym osiągnięciu jednostki w roku, którego dotyczy velmira", T::Notatka, "m231", -1},
    {"23. Informacje o osobie odpowiedzialnej za sporządzenie ankiety", T::Strona, "t22", -1},
    {"Inne ważne informacje", T::Notatka, "m251", -1},
}};

// Positions in WPISY, counted from 0; each must keep pointing at its entry, as 22 does at "15.
// Patenty i wdrożenia".
constexpr int WPIS_SEKCJI_1 = 0;
constexpr int WPIS_SEKCJI_8 = 11;
constexpr int WPIS_SEKCJI_15 = 22;
constexpr int WPIS_SEKCJI_20 = 31;
constexpr int WPIS_LABORATORIOW = 32;
constexpr int WPIS_SYSTEMOW_JAKOSCI = 33;

constexpr int ROZMIAR = 10;
const QString KONIEC_WIERSZA = QStringLiteral("\r\n");

QString u8(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

// The page of a page or sub-page name.
const SekcjaOpis* stronaONazwie(const char* nazwa) {
    // A page with a sub-page name is matched by that name alone; its strona is not compared.
    for (const SekcjaOpis& s : sekcje()) {
        const char* n = s.podstrona ? s.podstrona : s.strona;
        if (qstrcmp(n, nazwa) == 0) return &s;
    }
    return nullptr;
}

// The kinds that may add a value after the first field of a row; combos, memos and buttons in
// those places print nothing.
bool poleTekstowe(Edytor e) {
    return e == Edytor::Edit || e == Edytor::MaskEdit || e == Edytor::Licznik || e == Edytor::Suma;
}

class Renderer {
public:
    // The source is kept by reference and must outlive the renderer. Writing starts at the end of
    // the document and the cursor moves on with each insertion, so calls must come in report
    // order.
    Renderer(QTextDocument* dokument, const ZrodloRaportu& zrodlo, const QString& czcionka)
        : m_kursor(dokument), m_zrodlo(zrodlo), m_czcionka(czcionka) {
        m_kursor.movePosition(QTextCursor::End);
    }

    void dopisz(const QString& tekst, Styl styl) { DopiszTekst(m_kursor, tekst, ROZMIAR, styl, m_czcionka); }

    // A heading: its paragraph is kept on one page with the line that follows it.
    void naglowek(const QString& tekst, Styl styl) {
        // The block number is taken first, since a line break in the text moves the cursor into a
        // later paragraph. The property is set after the insertion, so the paragraphs opened by it
        // do not inherit the mark.
        const int blok = m_kursor.block().blockNumber();
        dopisz(tekst, styl);
        QTextCursor c(m_kursor.document()->findBlockByNumber(blok));
        QTextBlockFormat f = c.blockFormat();
        f.setProperty(TRZYMAJ_Z_NASTEPNYM, true);
        c.setBlockFormat(f);
    }

    // RaportListy: the entries separated by ", ", then a line break.
    void RaportListy(const QStringList& wpisy) {
        dopisz(wpisy.join(QStringLiteral(", ")), Styl::Normalny);
        dopisz(KONIEC_WIERSZA, Styl::Normalny);
    }

    // RaportNotatki: every line of the memo followed by a line break.
    void RaportNotatki(const QString& tekst) {
        // The order of the replacements matters: treating \r first would turn \r\n into two
        // breaks. The text "a\r\nb\n" prints two lines, a and b, and an empty memo prints none.
        QString t = tekst;
        t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (t.isEmpty()) return;
        QStringList linie = t.split(QLatin1Char('\n'));
        if (t.endsWith(QLatin1Char('\n'))) linie.removeLast();  // a final line break opens no line
        for (const QString& l : std::as_const(linie)) dopisz(l + KONIEC_WIERSZA, Styl::Normalny);
    }

    // The title line of a grid: "/ " titles "; " " /".
    void tytulySiatki(const QStringList& tytuly) {
        // A title that starts with '*' carries the sort mark and loses its first two characters:
        // "* Nazwa" prints as "Nazwa".
        QStringList t;
        for (const QString& s : tytuly) t << (s.startsWith(QLatin1Char('*')) ? s.mid(2) : s);
        dopisz(QStringLiteral("/ ") + t.join(QStringLiteral("; ")) + QStringLiteral(" /") + KONIEC_WIERSZA,
               Styl::Kursywa);
    }

    // RaportSiatki: the title line, then " - " cells "; " per data row; nothing more for a
    // single data row of empty cells.
    void RaportSiatki(const Wykaz& wiersze) {
        tytulySiatki(wiersze.value(0));
        // The test covers a lone data row only; among several rows an empty one is still printed.
        if (wiersze.size() == 2) {
            bool puste = true;
            for (const QString& c : wiersze[1]) puste = puste && c.isEmpty();
            if (puste) return;
        }
        // Row 0 holds the titles, so data starts at 1; the cells A and B print as " - A; B".
        for (qsizetype i = 1; i < wiersze.size(); ++i) {
            dopisz(QStringLiteral(" - "), Styl::Kursywa);
            dopisz(wiersze[i].join(QStringLiteral("; ")), Styl::Normalny);
            dopisz(KONIEC_WIERSZA, Styl::Kursywa);
        }
    }

    // RaportWykazu: the list of a list button as the list window loads it.
    void RaportWykazu(int rodzaj) {
        // Without a callback, or when it returns nothing, pustyWykaz supplies the rows for this
        // kind.
        Wykaz w = m_zrodlo.wykaz ? m_zrodlo.wykaz(rodzaj) : Wykaz();
        if (w.isEmpty()) w = pustyWykaz(rodzaj);
        // The count leaves out the title row, so titles and three data rows print "Liczba: 3". An
        // empty list prints 0 and its titles.
        const bool pusty = w.size() < 2 || wykazPusty(w);
        dopisz(KONIEC_WIERSZA + QStringLiteral("Liczba: "), Styl::Kursywa);
        dopisz(QString::number(pusty ? 0 : w.size() - 1) + KONIEC_WIERSZA, Styl::Normalny);
        dopisz(QStringLiteral("Wykaz: "), Styl::Kursywa);
        if (pusty)
            tytulySiatki(w.value(0));
        else
            RaportSiatki(w);
    }

    // RaportStrony: the rows of a page in screen order.
    void RaportStrony(const SekcjaOpis& opis) {
        const auto pola = opis.pola;
        size_t i = 0;
        // ciagWiersza marks a field that continues the row before it. The flags no, yes, yes, no
        // give one row of three fields and one of a single field; the first field of a page opens
        // a row whatever its flag.
        while (i < pola.size()) {
            size_t koniec = i + 1;
            while (koniec < pola.size() && pola[koniec].ciagWiersza) ++koniec;
            wiersz(pola.subspan(i, koniec - i));
            i = koniec;
        }
    }

private:
    QString wartosc(const PoleSekcji& p) const { return m_zrodlo.dane.pola.value(u8(p.pole)); }

    // The label and ": "; a label that already ends in a colon gets only the blank.
    static QString etykieta(const PoleSekcji& p) {
        // Both "Razem" and "Razem:" come out as "Razem: ".
        const QString e = u8(p.etykieta);
        return e.endsWith(QLatin1Char(':')) ? e + QLatin1Char(' ') : e + QStringLiteral(": ");
    }

    // The first field decides the form of the whole row. A title row prints labels only and
    // returns early; another row prints one label, its value and then the values of the fields
    // beside it.
    void wiersz(std::span<const PoleSekcji> w) {
        const PoleSekcji& pierwszy = w.front();
        if (pierwszy.edytor == Edytor::Tytul) {
            if (w.size() == 1) {
                // A row holding only its label.
                dopisz(etykieta(pierwszy), Styl::PogrubionaKursywa);
            } else {
                // A title row of labels.
                dopisz(QStringLiteral("/ "), Styl::Kursywa);
                // The last label is left to the statement after the loop, because it closes with "
                // /" instead of "; ". The labels A, B and C print as "/ A; B; C /".
                for (size_t i = 0; i + 1 < w.size(); ++i)
                    dopisz(u8(w[i].etykieta) + QStringLiteral("; "), Styl::Normalny);
                dopisz(u8(w.back().etykieta) + QStringLiteral(" /"), Styl::Normalny);
            }
            dopisz(KONIEC_WIERSZA, Styl::Normalny);
            return;
        }
        // The label is the row's first control, the field the second.
        const bool wykaz = w.size() == 1 && pierwszy.edytor == Edytor::PrzyciskWykazu;
        dopisz(etykieta(pierwszy), wykaz ? Styl::PogrubionaKursywa : Styl::Kursywa);
        switch (pierwszy.edytor) {
            case Edytor::Edit:
            case Edytor::MaskEdit:
            case Edytor::Licznik:
            case Edytor::Suma:
                dopisz(wartosc(pierwszy), Styl::Normalny);
                break;
            case Edytor::Combo: {
                const QString wybrany = wartosc(pierwszy);
                // The first element of a combo stands for no choice, so when it is selected the
                // label is printed without a value, just as for an empty value.
                const QString brak = pierwszy.elementy.empty() ? QString() : u8(pierwszy.elementy.front());
                if (!wybrany.isEmpty() && wybrany != brak) dopisz(wybrany, Styl::Normalny);
                break;
            }
            case Edytor::PrzyciskWykazu:
                RaportWykazu(pierwszy.rodzajWykazu);
                break;
            case Edytor::Memo:
                dopisz(KONIEC_WIERSZA, Styl::PogrubionaKursywa);
                RaportNotatki(wartosc(pierwszy));
                break;
            default:
                break;
        }
        // Only the second to fourth fields are considered, and their own labels are not printed.
        // The values 12, 5 and 7 print as "12; 5; 7".
        for (size_t i = 1; i < w.size() && i < 4; ++i)
            if (poleTekstowe(w[i].edytor)) dopisz(QStringLiteral("; ") + wartosc(w[i]), Styl::Normalny);
        // RaportWykazu ends with its own line break, so a row made up of just a list button gets
        // no second one. After a memo alone in its row, this break leaves a blank line.
        if (!wykaz) dopisz(KONIEC_WIERSZA, Styl::Normalny);
    }

    QTextCursor m_kursor;
    const ZrodloRaportu& m_zrodlo;
    QString m_czcionka;
};

// A group's heading depends on its children, not on the group's own tick. Group 31 looks at entry
// 32 alone, while the others need at least one ticked child. value() gives false past the end of a
// short vector.
bool grupaWymagana(const QVector<bool>& z, int grupa) {
    if (grupa == WPIS_SEKCJI_20) return z.value(WPIS_LABORATORIOW);
    for (int i = grupa + 1; i < LICZBA_WPISOW_WYDRUKU && WPISY[i].grupa == grupa; ++i)
        if (z.value(i)) return true;
    return false;
}

}  // namespace

std::span<const WpisWydruku> wpisyWydruku() { return WPISY; }

QStringList tekstyWpisowWydruku() {
    QStringList w;
    for (const WpisWydruku& p : WPISY) w << u8(p.tekst);
    return w;
}

// Setting a group passes the state on to its children, so entry 11 also sets 12 to 15; setting a
// child leaves its group as it was. An index out of range, such as -1 from wpisWidocznegoZakresu,
// changes nothing. A short vector grows to full length with the new entries unticked.
void zaznaczWpis(QVector<bool>& zaznaczone, int wpis, bool stan) {
    if (wpis < 0 || wpis >= LICZBA_WPISOW_WYDRUKU) return;
    if (zaznaczone.size() < LICZBA_WPISOW_WYDRUKU) zaznaczone.resize(LICZBA_WPISOW_WYDRUKU);
    zaznaczone[wpis] = stan;
    if (WPISY[wpis].tresc != TrescWpisu::Grupa) return;
    for (int i = wpis + 1; i < LICZBA_WPISOW_WYDRUKU && WPISY[i].grupa == wpis; ++i) zaznaczone[i] = stan;
}

// Maps a screen position to an index in WPISY, or to -1 where nothing matches. Sections without
// sub-pages use a fixed offset that grows past each group: 1 gives 5, 8 gives 16 and 15 gives 27.
// Sections 0, 7, 14 and 19 are groups, so the sub-page picks the child: section 14 with sub-page 1
// gives 24.
int wpisWidocznegoZakresu(int sekcja, int podstrona) {
    auto podstrony = [podstrona](int pierwszy, int ile) {
        return podstrona >= 0 && podstrona < ile ? pierwszy + podstrona : -1;
    };
    // Here the sub-page number is the entry index itself, so sub-page 0, which would name the
    // group, gives -1.
    if (sekcja == 0) return podstrona >= 1 && podstrona <= 4 ? podstrona : -1;
    if (sekcja >= 1 && sekcja <= 6) return sekcja + 4;
    if (sekcja == 7) return podstrony(12, 4);
    if (sekcja >= 8 && sekcja <= 13) return sekcja + 8;
    if (sekcja == 14) return podstrony(23, 4);
    if (sekcja >= 15 && sekcja <= 18) return sekcja + 12;
    if (sekcja == 19) return podstrony(32, 2);
    if (sekcja >= 20 && sekcja <= 23) return sekcja + 14;
    return -1;
}

// Weight and slant are decided separately, so PogrubionaKursywa gets both. The format is built
// anew on each call, so no style carries over from the text before.
void DopiszTekst(QTextCursor& kursor, const QString& tekst, int rozmiar, Styl styl, const QString& czcionka) {
    QTextCharFormat f;
    f.setFontFamilies({czcionka});
    f.setFontPointSize(rozmiar);
    f.setFontWeight(styl == Styl::Pogrubiony || styl == Styl::PogrubionaKursywa ? QFont::Bold : QFont::Normal);
    f.setFontItalic(styl == Styl::Kursywa || styl == Styl::PogrubionaKursywa);
    kursor.setCharFormat(f);
    QString t = tekst;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    kursor.insertText(t, f);
}

void ustawUkladRaportu(TRichEditPR3& k, int rok) {
    k.header_height = 15;
    k.header_line = 100;
    QFont naglowek(QStringLiteral("Times New Roman"));
    naglowek.setPointSize(9);
    naglowek.setBold(true);
    k.header_Font = naglowek;
    k.header_align = mal_center;
    k.footer_text = QStringLiteral("strona &p");
    k.footer_height = 15;
    k.footer_line = 70;
    QFont stopka(QStringLiteral("Times New Roman"));
    stopka.setPointSize(8);
    k.footer_Font = stopka;
    k.footer_align = mal_center;
    k.Margin_left = k.Margin_right = k.Margin_top = k.Margin_bottom = 20;
    // BudujRaport starts the document title with this text, so the layout has to be set before the
    // title is put together.
    k.header_text = QStringLiteral("Velmira jednostki za rok ") + QString::number(rok);
}

// Replaces the whole content of kontrolka. A vector shorter than the table is accepted, its absent
// entries counting as unticked, and any callback left unset in postep is skipped.
void BudujRaport(TRichEditPR3& kontrolka, const QVector<bool>& zaznaczone, const ZrodloRaportu& zrodlo, int rok,
                 const QString& czcionka, const PostepRaportu& postep) {
    int ile = 0;
    for (int i = 0; i < LICZBA_WPISOW_WYDRUKU; ++i) ile += zaznaczone.value(i) ? 1 : 0;
    if (postep.start) postep.start(ile);

    kontrolka.wyczysc();
    ustawUkladRaportu(kontrolka, rok);
    // The title of the print job and of a PDF: the header and the unit's name.
    const QString jednostka = zrodlo.dane.pola.value(QStringLiteral("e001")).trimmed();
    // For the year 2010 and the name "Instytut" the title reads "Velmira jednostki za rok 2010 –
    // Instytut"; a name of blanks leaves the header text alone.
    kontrolka.tytul_dokumentu =
        kontrolka.header_text + (jednostka.isEmpty() ? QString() : QStringLiteral(" – ") + jednostka);
    QTextDocument* dok = kontrolka.dokument();
    QFont domyslna(czcionka);
    domyslna.setPointSize(ROZMIAR);
    dok->setDefaultFont(domyslna);
    Renderer r(dok, zrodlo, czcionka);

    for (int i = 0; i < LICZBA_WPISOW_WYDRUKU; ++i) {
        const WpisWydruku& w = WPISY[i];
        const QString tekst = u8(w.tekst);
        if (w.tresc == TrescWpisu::Grupa) {
            // A group prints nothing but its heading. Its children come next as entries of their
            // own, and the continue below keeps the group away from the content and spacing steps.
            if (!grupaWymagana(zaznaczone, i)) continue;
            if (postep.krok) postep.krok(tekst);
            if (i == WPIS_SEKCJI_1) {
                r.naglowek(tekst + KONIEC_WIERSZA + KONIEC_WIERSZA, Styl::Pogrubiony);
            } else {
                r.naglowek(tekst + KONIEC_WIERSZA, Styl::Pogrubiony);
                if (i == WPIS_SEKCJI_8 || i == WPIS_SEKCJI_15) r.dopisz(KONIEC_WIERSZA, Styl::PogrubionaKursywa);
            }
            continue;
        }
        if (!zaznaczone.value(i)) continue;
        if (postep.krok) postep.krok(tekst);

        // Top-level entries are headed by their own text, children of section 1 by the title of
        // their screen page, and the quality systems entry by its shortened text. The remaining
        // children go straight to their content.
        if (w.grupa < 0) {
            r.naglowek(tekst + KONIEC_WIERSZA, Styl::Pogrubiony);
        } else if (w.grupa == WPIS_SEKCJI_1) {
            // The source of a list entry is a key into wybory, not a page name, so its page is
            // named here: t03 for entry 3 and t04 for entry 4.
            const SekcjaOpis* s = stronaONazwie(w.tresc == TrescWpisu::Lista ? (i == 3 ? "t03" : "t04") : w.zrodlo);
            r.naglowek(u8(s ? s->tytulPodstrony : "") + QStringLiteral(":") + KONIEC_WIERSZA, Styl::PogrubionaKursywa);
        } else if (i == WPIS_SYSTEMOW_JAKOSCI) {
            // Drops the four characters "  - " and raises the first letter, which gives "Wdrożone
            // systemy jakości".
            QString podtytul = tekst.mid(4);
            if (!podtytul.isEmpty()) podtytul[0] = podtytul[0].toUpper();
            r.naglowek(podtytul + KONIEC_WIERSZA, Styl::PogrubionaKursywa);
        }

        switch (w.tresc) {
            case TrescWpisu::Strona:
                if (const SekcjaOpis* s = stronaONazwie(w.zrodlo)) r.RaportStrony(*s);
                break;
            case TrescWpisu::Lista:
                r.RaportListy(zrodlo.dane.wybory.value(u8(w.zrodlo)));
                break;
            case TrescWpisu::Siatka: {
                Wykaz wiersze = zrodlo.dane.siatki.value(u8(w.zrodlo));
                // A grid that the source does not hold is replaced by its titles and one row of
                // empty cells, the form for which RaportSiatki prints the titles alone.
                if (wiersze.isEmpty())
                    if (const SiatkaSekcji* s = siatka(u8(w.zrodlo)))
                        wiersze = {naglowkiSiatki(*s), QStringList(qsizetype(s->kolumny.size()))};
                r.RaportSiatki(wiersze);
                break;
            }
            case TrescWpisu::Notatka:
                r.RaportNotatki(zrodlo.dane.pola.value(u8(w.zrodlo)));
                break;
            case TrescWpisu::Grupa:
                break;
        }

        if (w.grupa == WPIS_SEKCJI_15) {
            bool dalszy = false;
            // Looks for a later ticked child. With 23 and 25 ticked, 23 adds no break and 25 adds
            // the one that closes the group.
            for (int j = i + 1; j < LICZBA_WPISOW_WYDRUKU && WPISY[j].grupa == WPIS_SEKCJI_15; ++j)
                dalszy = dalszy || zaznaczone.value(j);
            if (!dalszy) r.dopisz(KONIEC_WIERSZA, Styl::PogrubionaKursywa);  // one break after the whole group
        } else {
            r.dopisz(KONIEC_WIERSZA, Styl::PogrubionaKursywa);
        }
    }
    if (postep.koniec) postep.koniec();
}

namespace {

// The loaded rows as the list window shows them: the sort mark on the first title, rows
// sorted by the first column.
Wykaz jakWOknieWykazu(const Wykaz& wczytany, int rodzaj) {
    Wykaz wykaz = wczytany;
    // Fewer than two rows means there is no data row. pustyWykaz must supply at least a title row,
    // because wykaz[0] is read below without a check.
    if (wykaz.size() < 2) wykaz = pustyWykaz(rodzaj);
    // A title that already contains '*' gets no second mark.
    if (!wykaz[0].isEmpty() && !wykaz[0][0].contains(QLatin1Char('*')))
        wykaz[0][0] = QString::fromLatin1(ZnacznikSortowania) + wykaz[0][0];
    sortujWierszeSiatki(wykaz, 0);
    return wykaz;
}

}  // namespace

// On failure the caller gets both the message and a list it can still print. blad is left
// untouched on success, so it has to be empty beforehand if the caller tells the two cases apart
// by it.
Wykaz wykazListy(const Baza& baza, int rodzaj, QString* blad) {
    const WynikWczytaniaWykazu w = WczytajWykaz(baza, rodzaj);
    if (!w.ok) {
        if (blad) *blad = w.blad;
        return pustyWykaz(rodzaj);
    }
    return jakWOknieWykazu(w.wykaz, rodzaj);
}

// zrodlo is written only in the last steps, so a failed load leaves it as it was. Unlike in
// wykazListy, one unreadable list stops everything.
bool zrodloZBazy(Baza& baza, KontekstAplikacji& k, ZrodloRaportu* zrodlo, QString* blad) {
    DaneSekcji dane;
    if (!WczytajWszystkieDane(baza, &dane, k, blad)) return false;
    QHash<int, Wykaz> wykazy;
    QHash<int, int> liczby;
    for (const OpisRodzajuWykazu& r : rodzajeWykazu()) {
        // A kind skipped here is absent from the callback's lists; asking for it gives an empty
        // Wykaz, which RaportWykazu replaces with pustyWykaz.
        if (r.rodzaj < PIERWSZY_WYKAZ || r.rodzaj > OSTATNI_WYKAZ || r.wSekcji()) continue;
        const WynikWczytaniaWykazu w = WczytajWykaz(baza, r.rodzaj);
        if (!w.ok) {
            if (blad) *blad = w.blad;
            return false;
        }
        liczby.insert(r.rodzaj, w.liczba);
        wykazy.insert(r.rodzaj, jakWOknieWykazu(w.wykaz, r.rodzaj));
    }
    // The counters the main window derives from the list buttons after a load.
    int publikacje = 0;
    // A kind that was not loaded counts as 0. Counts of 4, 0, 2 and 1 for the kinds 3 to 6 make
    // me8 "7".
    for (int r = 3; r <= 6; ++r) publikacje += liczby.value(r);
    dane.pola.insert(QStringLiteral("me8"), QString::number(publikacje));
    dane.pola.insert(QStringLiteral("me1501"), QString::number(liczby.value(25) + liczby.value(26)));
    const LiczbyLicencji l = baza.liczbyLicencji();
    dane.pola.insert(QStringLiteral("me1519_1"), QString::number(l.do500));
    dane.pola.insert(QStringLiteral("me1519_2"), QString::number(l.od500do1mln));
    dane.pola.insert(QStringLiteral("me1519_3"), QString::number(l.od1mln));
    zrodlo->dane = dane;
    // The lists are captured by value because the local wykazy ends with this function, while the
    // callback lives on in zrodlo.
    zrodlo->wykaz = [wykazy](int rodzaj) { return wykazy.value(rodzaj); };
    return true;
}

}  // namespace velmira
