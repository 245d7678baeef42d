// Screenshots of the main window's sections and of every secondary window as a user first
// sees them, at a given font size, for looking over the layout:
//   zrzuty_okien KATALOG_WYJSCIA [ROZMIAR_CZCIONKI]
// Works on a fresh copy of the pristine databases; nothing of the user's data is touched.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "import/okna_importu.h"
#include "import/tf_import_wykazu.h"
#include "lists/okna_wykazow.h"
#include "lists/tf_popupy.h"
#include "lists/tf_wykazy.h"
#include "shell/czcionka_okna.h"
#include "shell/komunikaty.h"
#include "shell/tf_main.h"

using namespace velmira;

namespace {

void zapisz(QWidget* w, const QString& plik)
{
    QApplication::processEvents();
    QApplication::processEvents();
    w->grab().save(plik);
    std::fprintf(stderr, "%s %dx%d\n", qPrintable(QFileInfo(plik).fileName()), w->width(), w->height());
}

void pokazIZapisz(QDialog* d, const QString& plik)
{
    d->show();
    zapisz(d, plik);
    d->hide();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "zrzuty_okien KATALOG_WYJSCIA [ROZMIAR_CZCIONKI]\n");
        return 2;
    }
    const QString wyjscie = QString::fromLocal8Bit(argv[1]);
    const int rozmiar = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 12;
    QDir().mkpath(wyjscie);
    QTemporaryDir dom;
    QDir(dom.path()).mkpath(QStringLiteral("dane"));
    for (const char* baza : {"velmira.mdb", "lista_czasopism.mdb"})
        QFile::copy(QStringLiteral(VELMIRA_PRISTINE_DANE "/") + QLatin1String(baza),
                    dom.filePath(QStringLiteral("dane/") + QLatin1String(baza)));
    for (const char* baza : {"velmira.mdb", "lista_czasopism.mdb"})
        QFile(dom.filePath(QStringLiteral("dane/") + QLatin1String(baza)))
            .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    OdpowiedziZeSkryptu odp;
    Tf_main f(dom.path() + QLatin1Char('/'));
    auto* okna = new OknaWykazow(&f);
    f.ustawOdpowiadajacego(&odp);
    f.resize(1280, 1000);
    f.show();
    if (!f.uruchom({QStringLiteral("velmira")})) {
        std::fprintf(stderr, "program nie wystartował\n");
        return 1;
    }
    f.kontekst().czcionkaRozmiar = rozmiar;
    PrzygotujOkno(&f, f.kontekst());
    QComboBox* combo = f.comboSekcji();
    for (int i = 0; i < combo->count(); ++i) {
        combo->setCurrentIndex(i);
        Q_EMIT combo->activated(i);
        zapisz(&f, QStringLiteral("%1/sekcja_%2.png").arg(wyjscie).arg(i, 2, 10, QLatin1Char('0')));
    }
    okna->f_wykazy()->otworz(3);
    pokazIZapisz(okna->f_wykazy(), wyjscie + QStringLiteral("/f_wykazy.png"));
    // The import window as the list of publications opens it, on its structure page.
    Tf_import_wykazu* import = f.findChild<OknaImportu*>()->f_import_wykazu();
    f.kontekst().komunikaty[24] = 0;
    import->otworz(3, okna->f_wykazy()->wiersze().value(0), {}, 2008);
    // Each box shows a title of its own, so that every title can be seen in the picture.
    for (int n = 0; n < LICZBA_POL_IMPORTU; ++n)
        import->ComboBox[n]->setCurrentIndex(std::min(n + 1, import->ComboBox[n]->count() - 1));
    pokazIZapisz(import, wyjscie + QStringLiteral("/f_import_wykazu.png"));
    for (QDialog* d : f.findChildren<QDialog*>()) {
        if (d == okna->f_wykazy() || d == import || d->objectName().isEmpty()) continue;
        pokazIZapisz(d, QStringLiteral("%1/%2.png").arg(wyjscie, d->objectName()));
    }
    return 0;
}
