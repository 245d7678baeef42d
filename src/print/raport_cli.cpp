/*
 * Turns the report command's arguments into a PDF without opening a window. The arguments are
 * checked in full first, so a wrong one ends with code 2 before settings or survey data are read.
 * The font comes from the settings of the program folder, while naDanychAnkiety supplies the
 * database and context from which the source, the report and finally the page count on `out` are
 * made.
 */
#include "print/raport_cli.h"

#include <QFileInfo>

#include "archive/zlb_cli.h"
#include "print/raport.h"
#include "print/trichedit.h"
#include "shell/kontekst.h"
#include "shell/plik_ini.h"
#include "store/baza.h"

namespace velmira {

namespace {

int zleArgumenty(QTextStream& err, const QString& tekst) {
    err << tekst << "\nUżycie: velmira-cli [--home KATALOG] report [PLIK.dvx] --pdf WYJSCIE.pdf [--entries N,N,...]\n";
    return 2;
}

}  // namespace

int cliRaport(const QString& katalog, const QStringList& args, QTextStream& out, QTextStream& err) {
    QString pdf;
    QString plik;
    QVector<bool> zaznaczone(LICZBA_WPISOW_WYDRUKU, true);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--pdf")) {
            if (i + 1 >= args.size()) return zleArgumenty(err, QStringLiteral("Brak nazwy pliku PDF po --pdf."));
            pdf = args[++i];
        } else if (a == QLatin1String("--entries")) {
            if (i + 1 >= args.size()) return zleArgumenty(err, QStringLiteral("Brak numerów pozycji po --entries."));
            // The numbers replace the default of all entries, and a second --entries replaces the
            // first. Within one list the ticks add up: "11,3" gives 11..15 and 3.
            zaznaczone.fill(false);
            for (const QString& n : args[++i].split(QLatin1Char(','))) {
                bool ok = false;
                const int wpis = n.trimmed().toInt(&ok);
                if (!ok || wpis < 0 || wpis >= LICZBA_WPISOW_WYDRUKU)
                    return zleArgumenty(err, QStringLiteral("Nieprawidłowy numer pozycji: \"%1\" (dozwolone 0..%2).")
                                                 .arg(n)
                                                 .arg(LICZBA_WPISOW_WYDRUKU - 1));
                zaznaczWpis(zaznaczone, wpis, true);
            }
        } else if (a.startsWith(QLatin1String("--")) || !plik.isEmpty()) {
            // A second file name ends up here as well, as one run reports one data file.
            return zleArgumenty(err, QStringLiteral("Nieznany argument: %1").arg(a));
        } else {
            plik = a;
        }
    }
    if (pdf.isEmpty()) return zleArgumenty(err, QStringLiteral("Brak opcji --pdf."));

    // The report font is the user's font of the program folder's settings.
    KontekstAplikacji ustawienia;
    ustawienia.katalog_programu = katalog;
    PlikIni ini;
    if (QFileInfo::exists(ustawienia.sciezkaUstawien())) {
        ini.wczytaj(ustawienia.sciezkaUstawien());
        CzytajUstawienia(ini, ustawienia);
    }
    const QString czcionka = ustawienia.czcionkaNazwa;

    return naDanychAnkiety(katalog, plik, err, [&](Baza& baza, KontekstAplikacji& k) {
        ZrodloRaportu zrodlo;
        QString blad;
        if (!zrodloZBazy(baza, k, &zrodlo, &blad)) {
            err << "Błąd odczytu bazy danych: " << blad << "\n";
            return 1;
        }
        TRichEditPR3 raport;
        BudujRaport(raport, zaznaczone, zrodlo, k.rok_sprawozdania, czcionka);
        // The empty braces leave the page range unset, so the whole report is written. Zero pages
        // counts as a failure, like a negative result.
        const int strony = zapiszPdf(pdf, raport, {}, &blad);
        if (strony <= 0) {
            err << blad << "\n";
            return 1;
        }
        out << "strony: " << strony << "\n";
        out.flush();
        return 0;
    });
}

}  // namespace velmira
