// The whole questionnaire with N publications: BudujRaport, then the print engine writing the
// PDF (header, footer, page numbers), beside Qt's own QTextDocument::print of the same
// document to a PDF in the same run. Run for 1,250, 2,500 and 5,000 publications to show
// that the time grows linearly with the rows. Goal: engine <= 1.5 x Qt's print.
// With a program folder (bench_druk KATALOG_PROGRAMU ROZMIAR), the whole report of that
// folder's survey instead, printed for bench/run.sh as
//   WYNIK raport_pdf <ROZMIAR> <engine->PDF ms> <Qt print->PDF ms>
//   WYNIK raport_budowa <ROZMIAR> <ms: survey read + BudujRaport>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextStream>

#include <QDir>

#include "print/raport.h"
#include "store/baza.h"
#include "shell/kontekst.h"
#include "print/trichedit.h"

using namespace velmira;

namespace {

ZrodloRaportu zrodlo(int publikacje) {
    Wykaz w{{"* Czasopismo", "Tytuł", "Autor (Autorzy)", "Rok, nr, str.", "Czasopismo z listy Delvas.", "L.punktów"}};
    for (int i = 0; i < publikacje; ++i)
        w << QStringList{QStringLiteral("Czasopismo %1").arg(i % 700, 3, 10, QLatin1Char('0')),
                         QStringLiteral("Tytuł publikacji numer %1 o badaniach gęślą jaźń").arg(i),
                         QStringLiteral("Kowalski J., Nowak A., Wiśniewska Z."),
                         QStringLiteral("2008, %1, 1-12").arg(i),
                         QStringLiteral("Czasopismo z listy %1").arg(i % 700),
                         QStringLiteral("%1,00").arg(i % 40)};
    ZrodloRaportu z;
    z.wykaz = [w](int rodzaj) { return rodzaj == 3 ? w : Wykaz{{"* Kolumna"}, {""}}; };
    z.dane.pola.insert(QStringLiteral("e001"), QStringLiteral("Instytut Badań Przykładowych"));
    return z;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QVector<bool> wszystkie(LICZBA_WPISOW_WYDRUKU, true);
    if (argc > 2) {
        // The whole report of a program folder's survey.
        KontekstAplikacji k;
        k.katalog_programu = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');
        k.sciezka_bazy = k.katalog_programu + QStringLiteral("dane/velmira.mdb");
        const QString rozmiar = QString::fromLocal8Bit(argv[2]);
        Baza baza;
        QString blad;
        QElapsedTimer t;
        t.start();
        ZrodloRaportu z;
        if (!baza.otworz(k.sciezka_bazy, k.sciezkaListyCzasopism(), &blad) || !zrodloZBazy(baza, k, &z, &blad)) {
            out << blad << "\n";
            return 1;
        }
        TRichEditPR3 kontrolka;
        BudujRaport(kontrolka, wszystkie, z, k.rok_sprawozdania, QStringLiteral("Arial"));
        const double msBudowa = t.nsecsElapsed() / 1e6;
        t.restart();
        const int strony = zapiszPdf(dir.filePath(QStringLiteral("silnik.pdf")), kontrolka, {}, &blad);
        const double msSilnik = t.nsecsElapsed() / 1e6;
        t.restart();
        {
            QPdfWriter pdf(dir.filePath(QStringLiteral("qt.pdf")));
            pdf.setResolution(DPI_PDF);
            pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                          QPageLayout::Millimeter));
            kontrolka.dokument()->print(&pdf);
        }
        const double msQt = t.nsecsElapsed() / 1e6;
        if (strony <= 0) {
            out << "Błąd: " << blad << "\n";
            return 1;
        }
        out << "strony: " << strony << "\n";
        out << "WYNIK raport_pdf " << rozmiar << ' ' << msSilnik << ' ' << msQt << "\n";
        out << "WYNIK raport_budowa " << rozmiar << ' ' << msBudowa << "\n";
        return 0;
    }
    out << "publikacje  budowa[ms]  silnik->PDF[ms]  Qt print->PDF[ms]  stosunek  strony  silnik/1000 wierszy[ms]\n";
    for (int n : {1250, 2500, 5000}) {
        const ZrodloRaportu z = zrodlo(n);
        TRichEditPR3 k;
        QElapsedTimer t;
        t.start();
        BudujRaport(k, wszystkie, z, 2008, QStringLiteral("Arial"));
        const qint64 msBudowa = t.elapsed();

        QString blad;
        t.restart();
        const int strony = zapiszPdf(dir.filePath(QStringLiteral("silnik.pdf")), k, {}, &blad);
        const qint64 msSilnik = t.elapsed();

        // Qt's own: the same document printed onto a PDF writer of the same page and resolution.
        t.restart();
        {
            QPdfWriter pdf(dir.filePath(QStringLiteral("qt.pdf")));
            pdf.setResolution(DPI_PDF);
            pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                          QPageLayout::Millimeter));
            k.dokument()->print(&pdf);
        }
        const qint64 msQt = t.elapsed();
        if (strony <= 0) {
            out << "Błąd: " << blad << "\n";
            return 1;
        }
        out << QStringLiteral("%1  %2  %3  %4  %5  %6  %7\n")
                   .arg(n, 10)
                   .arg(msBudowa, 10)
                   .arg(msSilnik, 15)
                   .arg(msQt, 17)
                   .arg(double(msSilnik) / qMax<qint64>(1, msQt), 8, 'f', 2)
                   .arg(strony, 6)
                   .arg(1000.0 * msSilnik / n, 10, 'f', 1);
        out.flush();
    }
    return 0;
}
