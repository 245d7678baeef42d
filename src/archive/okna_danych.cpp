/*
 * Builds the windows and menu commands that save, load, merge, back up and restore the survey
 * data; the work on the archives and the database is done by functions called from here. The
 * drive, folder and file browser PanelPlikow is shared by the save, load, choose and merge windows
 * and reports a click or choice as a full path. OperacjeNaDanych creates the windows, hands
 * callbacks to the main window and runs the commands: pending edits are settled first, then come
 * the question, the restore point and the window itself. The session state is in
 * KontekstAplikacji: ostatni_plik is the target of a plain save, ostatni_folder is where most
 * windows open, and dane_zapisane decides whether loading asks first.
 */
#include "okna_danych.h"

#include <QKeySequence>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QStorageInfo>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

#include "archive/laczenie.h"
#include "archive/tzlbarchive.h"
#include "archive/zgodnosc_pliku.h"
#include "shell/czcionka_okna.h"
#include "shell/rozmiar_okna.h"
#include "shell/stan_okna.h"
#include "shell/tf_main.h"
#include "shell/tprogressfrm.h"
#include "store/arkusz_ankiety.h"

namespace velmira {

namespace {

const QString KOM_BRAK_PLIKU = komunikatBrakPliku();
const QString KOM_NIE_ZAPISANO = QStringLiteral(
    "Uwaga! Z jakiegoś powodu zbiór nie został zapisany.\nProsze spróbować zapisać go w innym miejscu lub na innym "
    "nośniku.");

// The message of the step that failed, with the technical reason after it.
QString zeSzczegolami(const QString& komunikat, const QString& szczegoly)
{
    // With no details the message stays as it is, so the user does not see a "Szczegóły:" heading
    // with nothing after it.
    return szczegoly.isEmpty() ? komunikat : komunikat + QStringLiteral("\nSzczegóły: ") + szczegoly;
}

// Why a restore point could not be written into the folder `katalog`, in words a user can act on;
// `techniczny` is the archive component's own message, kept after the reason.
QString powodBrakuPunktu(const QString& katalog, const QString& bazaAnkiety, const QString& techniczny)
{
    // The reasons are tried from the most basic up: a folder that is missing, then one that cannot
    // be written, then a full disk. The order matters, because a missing folder would also fail
    // the write test and be reported as a lack of rights.
    const QFileInfo folder(katalog);
    const QString nazwa = QDir::toNativeSeparators(folder.absoluteFilePath());
    QString powod;
    if (!folder.isDir())
        powod = QStringLiteral("nie można utworzyć folderu kopii zapasowych %1").arg(nazwa);
    else if (!folder.isWritable())
        powod = QStringLiteral("brak prawa zapisu w folderze %1").arg(nazwa);
    else {
        const QStorageInfo wolumin(folder.absoluteFilePath());
        // bytesAvailable() is -1 when the size is unknown, hence the test for >= 0. The size of
        // the survey database serves as the estimate of the space needed: with 3 MB free and a
        // database of 5 MB the disk is named as the reason. A database file that does not exist
        // has size 0, so the general reason below is used.
        if (wolumin.isValid() && wolumin.bytesAvailable() >= 0 && wolumin.bytesAvailable() < QFileInfo(bazaAnkiety).size())
            powod = QStringLiteral("brak wolnego miejsca na dysku (folder %1)").arg(nazwa);
        else
            powod = QStringLiteral("zapis do folderu %1 nie powiódł się").arg(nazwa);
    }
    if (!techniczny.isEmpty()) powod += QStringLiteral(" (") + techniczny + QLatin1Char(')');
    return powod;
}

// True when `plik` is a restore point (a backup archive, *.nar). Those are written only as new
// restore points, never by "Zapisz dane".
bool punktPrzywracania(const QString& plik)
{
    // Only the part after the last dot counts, in either letter case: "a.b.NAR" is a restore
    // point, "a.nar.dvx" is not. An empty path has no suffix and gives false.
    return QFileInfo(plik).suffix().compare(QLatin1String("nar"), Qt::CaseInsensitive) == 0;
}

// A restore point name not yet taken: the minute's name, or with the seconds when a point of
// that minute exists already.
QString wolnaNazwaPunktu(const QString& katalog, const QDateTime& chwila)
{
    const QString nazwa = katalog + QLatin1Char('/') + nazwaKopiiZapasowej(chwila);
    if (!QFileInfo::exists(nazwa)) return nazwa;
    QString zSekundami = nazwa;
    // The seconds go in front of the last four characters, so the name must end in an extension of
    // three letters with its dot. "x.nar" has 5 characters; at second 7 the text "_07" is inserted
    // at position 1 and gives "x_07.nar".
    zSekundami.insert(zSekundami.size() - 4, QStringLiteral("_%1").arg(chwila.time().second(), 2, 10, QLatin1Char('0')));
    return zSekundami;
}

// Wait cursor for the life of the object.
struct Klepsydra {
    // Qt keeps override cursors on a stack, so these objects may be nested. Put one in a block of
    // its own around the work: the destructor then restores the cursor on a return or an exception
    // too, and before the code after the block shows its message.
    Klepsydra() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Klepsydra() { QApplication::restoreOverrideCursor(); }
};

QPushButton* przycisk(const QString& napis, const char* nazwa, QWidget* rodzic)
{
    auto* b = new QPushButton(napis, rodzic);
    b->setObjectName(QLatin1String(nazwa));
    return b;
}

// The bottom row of a window: one button at the left edge, the other at the right.
QHBoxLayout* rzadPrzyciskow(QPushButton* lewy, QPushButton* prawy)
{
    auto* rzad = new QHBoxLayout;
    rzad->addWidget(lewy);
    rzad->addStretch(1);
    rzad->addWidget(prawy);
    return rzad;
}

}  // namespace

// Wraps the progress window in the three callbacks that long operations take: start with a title
// and a maximum, one step with a label, and the end. The lambdas hold the bare pointer, so the
// result must not be used after that window is gone.
Postep postepOkna(Tf_main& f)
{
    TProgressFrm* p = f.progress();
    return {[p](const QString& tytul, int maks) { p->rozpocznij(tytul, maks, 0); },
            [p](const QString& etykieta) { p->krok(etykieta); }, [p] { p->zakoncz(); }};
}

// ------------------------------------------------------------------ PanelPlikow

namespace {
// True when the folder lies on the volume mounted at `korzen` (drive letters compared without case).
bool naWoluminie(const QString& katalog, const QString& korzen)
{
    // A root ending in a slash, such as "C:/", matches "C:/Dane" by prefix and also "C:" without
    // the slash. A root such as "/mnt/usb" is compared with a slash added, otherwise
    // "/mnt/usb2/dane" would count as lying on it.
    if (korzen.endsWith(QLatin1Char('/'))) return katalog.startsWith(korzen, Qt::CaseInsensitive) ||
                                                  katalog.compare(korzen.chopped(1), Qt::CaseInsensitive) == 0;
    return katalog.compare(korzen, Qt::CaseInsensitive) == 0 ||
           katalog.startsWith(korzen + QLatin1Char('/'), Qt::CaseInsensitive);
}
}  // namespace

namespace {

// The folder list: its entries are indented by blanks, which type-ahead looks past, so typing
// "do" finds "    dokumenty".
class ListaFolderow : public QListWidget {
public:
    using QListWidget::QListWidget;
    // Typed letters gather in m_szukane until the pause exceeds the system's keyboard interval.
    // Typing "d" in a fresh search looks from the row after the current one; "o" soon after makes
    // "do" and looks from the current row itself, so an entry that already fits stays chosen. A
    // second "d" instead leaves the text at "d" and moves on. Without a match the current row
    // stays.
    void keyboardSearch(const QString& tekst) override
    {
        if (tekst.isEmpty() || count() == 0) return;
        // The timer is invalid until its first start, so the first key begins a new search just as
        // one after a long pause does.
        if (!m_czas.isValid() || m_czas.elapsed() > QApplication::keyboardInputInterval()) m_szukane.clear();
        m_czas.start();
        // The same letter again moves on to the next entry with it; a longer text refines the one found.
        const bool nastepny = m_szukane.isEmpty() || m_szukane == tekst;
        if (m_szukane != tekst) m_szukane += tekst;
        const int poczatek = std::max(currentRow(), 0) + (nastepny ? 1 : 0);
        for (int i = 0; i < count(); ++i) {
            // The remainder wraps the search round the end and visits each row once. With 5 rows
            // and the last one current, a repeated letter starts at 5, which is row 0, and comes
            // to row 4 itself last.
            const int r = (poczatek + i) % count();
            if (item(r)->text().trimmed().startsWith(m_szukane, Qt::CaseInsensitive)) {
                setCurrentRow(r);
                return;
            }
        }
    }

private:
    QString m_szukane;
    QElapsedTimer m_czas;
};

}  // namespace

// Sees the keys of both lists before the lists do, because the constructor installs it on them.
// Returning true swallows the key, also when the list has no current item; whatever is not a plain
// Enter takes the normal way.
bool PanelPlikow::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(o, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    // Enter on the numeric keypad carries KeypadModifier, which is masked out so that it works
    // like Return. With Ctrl, Shift or Alt held the key is not handled here.
    if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || (k->modifiers() & ~Qt::KeypadModifier))
        return QWidget::eventFilter(o, e);
    // Enter on a folder opens it and goes no further: the window's default button is not pressed.
    if (o == DirectoryListBox1) {
        // The path is taken out of the item as a string of its own before the call, since
        // ustawKatalog() rebuilds the list and deletes the item.
        if (QListWidgetItem* it = DirectoryListBox1->currentItem()) ustawKatalog(it->data(Qt::UserRole).toString());
        return true;
    }
    // Enter on a file is a double click on it.
    if (o == FileListBox1) {
        if (QListWidgetItem* it = FileListBox1->currentItem()) {
            // Selected before the signal goes out, because wybranyPlik() ignores a current item
            // that is not selected and Tf_import answers this signal by asking for wybranyPlik().
            it->setSelected(true);
            Q_EMIT plikWybrany(QDir(m_katalog).filePath(it->text()));
        }
        return true;
    }
    return QWidget::eventFilter(o, e);
}

PanelPlikow::PanelPlikow(Tf_main& f_main, QWidget* parent) : QWidget(parent), m_main(f_main)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    DriveComboBox1 = new QComboBox(this);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    // The drives are the mounted volumes (drive letters on Windows, mount points elsewhere).
    QStringList korzenie;
    // Volumes that are not ready, such as a drive without a disc, are left out, and a root path
    // reported twice is listed once. If nothing remains, QDir::drives() fills the list.
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && !korzenie.contains(v.rootPath())) korzenie << v.rootPath();
    if (korzenie.isEmpty())
        for (const QFileInfo& d : QDir::drives()) korzenie << d.absolutePath();
    // The order is more than looks: ustawKatalog() takes the last root that matches, and sorting
    // puts "/" before "/home".
    korzenie.sort();
    // The user sees the path with the system's separators, while the item data keep Qt's form with
    // "/", which naWoluminie() needs for its comparison.
    for (const QString& k : korzenie) DriveComboBox1->addItem(QDir::toNativeSeparators(k), k);
    DirectoryListBox1 = new ListaFolderow(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    FileListBox1 = new QListWidget(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* dzielnik = new QSplitter(Qt::Vertical, this);
    dzielnik->setObjectName(QStringLiteral("Splitter1"));
    // Each part under its own label, the label naming the part for the keyboard too.
    auto opisana = [dzielnik](const QString& napis, QWidget* czesc) {
        auto* pole = new QWidget(dzielnik);
        auto* u = new QVBoxLayout(pole);
        u->setContentsMargins(0, 0, 0, 0);
        u->setSpacing(2);
        auto* etykieta = new QLabel(napis, pole);
        etykieta->setBuddy(czesc);
        u->addWidget(etykieta);
        // The list was created as a child of the panel; here it moves into the box with its label,
        // and that box becomes one part of the splitter. The calls below therefore fix the order,
        // folders above files.
        czesc->setParent(pole);
        u->addWidget(czesc, 1);
        dzielnik->addWidget(pole);
    };
    opisana(QStringLiteral("&Foldery:"), DirectoryListBox1);
    opisana(QStringLiteral("&Pliki:"), FileListBox1);
    auto* dysk = new QHBoxLayout;
    auto* etykietaDysku = new QLabel(QStringLiteral("&Dysk:"), this);
    etykietaDysku->setBuddy(DriveComboBox1);
    dysk->addWidget(etykietaDysku);
    dysk->addWidget(DriveComboBox1, 1);
    l->addLayout(dysk);
    l->addWidget(dzielnik, 1);

    // activated is sent for a choice by the user and not for setCurrentIndex(). With
    // currentIndexChanged, the calls in ustawKatalog() and zmienDysk() would come back into
    // zmienDysk() and throw the panel to the root of the drive.
    connect(DriveComboBox1, qOverload<int>(&QComboBox::activated), this, &PanelPlikow::zmienDysk);
    connect(DirectoryListBox1, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* it) { ustawKatalog(it->data(Qt::UserRole).toString()); });
    connect(FileListBox1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* it) { Q_EMIT plikKlikniety(QDir(m_katalog).filePath(it->text())); });
    connect(FileListBox1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* it) { Q_EMIT plikWybrany(QDir(m_katalog).filePath(it->text())); });
    // The current file is the selected one, also when the list took the focus or Home was pressed.
    connect(FileListBox1, &QListWidget::currentItemChanged, this, [](QListWidgetItem* it) {
        // The item is null when the list is emptied, which odswiez() does on every change of
        // folder or mask. Selecting the current item keeps it in step with wybranyPlik(), which
        // needs both.
        if (it && !it->isSelected()) it->setSelected(true);
    });
    DirectoryListBox1->installEventFilter(this);
    FileListBox1->installEventFilter(this);
    // Comes last because it fills the lists and sets the drive box, so these must exist by now.
    // Windows that open elsewhere change the folder when they are shown.
    ustawKatalog(f_main.kontekst().katalog_programu);
}

// Handles the user's choice of a drive. A readable one is opened at its root; for an unreadable
// one there is a message, the drive box goes to the drive of the program folder and the two lists
// are not reloaded.
void PanelPlikow::zmienDysk(int indeks)
{
    const QString dysk = DriveComboBox1->itemData(indeks).toString();
    if (!QDir(dysk).isReadable()) {
        m_main.Komunikat(QStringLiteral("Dysk jest niedostępny"), DALEJ, 0);
        const QString programu = QDir(m_main.kontekst().katalog_programu).absolutePath();
        for (int i = 0; i < DriveComboBox1->count(); ++i)
            if (naWoluminie(programu, DriveComboBox1->itemData(i).toString()))
                DriveComboBox1->setCurrentIndex(i);
        return;
    }
    ustawKatalog(dysk);
}

// Takes one mask or several separated by semicolons, for example "*.dvx;*.xlsx", and lists the
// files again at once. The folder stays the same, but an earlier choice of file is lost.
void PanelPlikow::ustawMaske(const QString& maska)
{
    m_maska = maska;
    odswiez();
}

void PanelPlikow::ustawKatalog(const QString& katalog)
{
    const QDir d(katalog);
    // A folder that does not exist is ignored without a message: the folder shown before stays,
    // with its lists.
    if (!d.exists()) return;
    m_katalog = d.absolutePath();
    // The loop runs on after a match on purpose. With the roots "/" and "/home" the folder
    // "/home/dane" lies on both, and the later, longer root is the one that must stay chosen.
    for (int i = 0; i < DriveComboBox1->count(); ++i)
        if (naWoluminie(m_katalog, DriveComboBox1->itemData(i).toString()))
            DriveComboBox1->setCurrentIndex(i);
    odswiez();
}

// Rebuilds both lists from m_katalog and m_maska. The folder list holds the path down to the open
// folder and then its sub-folders, with the full path of an entry in UserRole, since the text
// shown is only an indented name.
void PanelPlikow::odswiez()
{
    DirectoryListBox1->clear();
    // The folder's ancestors from the root down, then its sub-folders.
    QStringList przodkowie;
    // Climbs until cdUp() fails at the root, putting each folder in front. For "/home/dane" the
    // list becomes "/", "/home", "/home/dane".
    for (QDir d(m_katalog);;) {
        przodkowie.prepend(d.absolutePath());
        if (!d.cdUp()) break;
    }
    int wciecie = 0;
    for (const QString& p : przodkowie) {
        // A root has no file name, so its whole path is shown; otherwise its entry would be blank.
        const QString nazwa = QFileInfo(p).fileName().isEmpty() ? QDir::toNativeSeparators(p) : QFileInfo(p).fileName();
        // Two blanks for each level: "/" gets none, "home" 2, "dane" 4, and the sub-folders of
        // "dane" 6, because wciecie has gone up once more by then. ListaFolderow trims them off
        // when searching.
        auto* it = new QListWidgetItem(QString(wciecie * 2, QLatin1Char(' ')) + nazwa, DirectoryListBox1);
        it->setData(Qt::UserRole, p);
        ++wciecie;
    }
    // Must stand before the sub-folders are added: at this point the last row is the open folder
    // itself.
    DirectoryListBox1->setCurrentRow(DirectoryListBox1->count() - 1);
    const QDir d(m_katalog);
    for (const QString& pod : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* it = new QListWidgetItem(QString(wciecie * 2, QLatin1Char(' ')) + pod, DirectoryListBox1);
        it->setData(Qt::UserRole, d.filePath(pod));
    }
    // Emptying the list also drops the chosen file, so wybranyPlik() returns nothing until the
    // user picks one in the new list.
    FileListBox1->clear();
    FileListBox1->addItems(d.entryList(m_maska.split(QLatin1Char(';')), QDir::Files, QDir::Name | QDir::IgnoreCase));
}

// Full path of the chosen file, or an empty string. An item can be current without being selected,
// for instance after it was deselected, and such an item is not taken for a choice.
QString PanelPlikow::wybranyPlik() const
{
    const QListWidgetItem* it = FileListBox1->currentItem();
    if (!it || !it->isSelected()) return QString();
    return QDir(m_katalog).filePath(it->text());
}

// The last folder used is checked for existence, since it may have been on a drive that is no
// longer there. The documents folder comes next, then the home folder.
QString folderStartowy(const KontekstAplikacji& k)
{
    if (!k.ostatni_folder.isEmpty() && QFileInfo(k.ostatni_folder).isDir()) return k.ostatni_folder;
    const QString dokumenty = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!dokumenty.isEmpty() && QFileInfo(dokumenty).isDir()) return dokumenty;
    return QDir::homePath();
}

namespace {
// The file name the save window offers: that of the data file in use (a restore point is not
// one), else nothing.
QString nazwaProponowana(const KontekstAplikacji& k)
{
    if (k.ostatni_plik.isEmpty() || punktPrzywracania(k.ostatni_plik)) return QString();
    return QFileInfo(k.ostatni_plik).fileName();
}

// Every show but the first grows the window when the font has grown since; the first fits it.
void dopasujRozmiar(QWidget* okno, bool& pierwszy)
{
    // expandedTo() takes the larger value for width and height separately: a window of 600 x 400
    // with a wanted size of 520 x 480 becomes 600 x 480. A window the user has enlarged is
    // therefore not made smaller on a later show.
    if (pierwszy)
        UstawRozmiarPierwszegoUzycia(okno, true);
    else
        okno->resize(okno->size().expandedTo(rozmiarPierwszegoUzycia(okno)));
    pierwszy = false;
}
}  // namespace

// ------------------------------------------------------------------ Tf_eksport

Tf_eksport::Tf_eksport(Tf_main& f_main) : QDialog(&f_main), m_main(f_main)
{
    setObjectName(QStringLiteral("f_eksport"));
    setWindowTitle(QStringLiteral("Zapisywanie danych"));
    auto* l = new QVBoxLayout(this);
    panel = new PanelPlikow(f_main, this);
    panel->ustawMaske(QStringLiteral("*.dvx"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setPlaceholderText(QStringLiteral("nazwa pliku (.dvx)"));
    auto* nazwa = new QHBoxLayout;
    auto* etykietaNazwy = new QLabel(QStringLiteral("&Nazwa pliku:"), this);
    etykietaNazwy->setBuddy(Edit1);
    nazwa->addWidget(etykietaNazwy);
    nazwa->addWidget(Edit1, 1);
    BitBtn1 = przycisk(QStringLiteral("zapisz"), "BitBtn1", this);
    BitBtn1->setDefault(true);
    BitBtn2 = przycisk(QStringLiteral("zrezygnuj"), "BitBtn2", this);
    auto* dol = rzadPrzyciskow(BitBtn1, BitBtn2);
    l->addWidget(panel, 1);
    l->addLayout(nazwa);
    l->addLayout(dol);
    connect(panel, &PanelPlikow::plikKlikniety, this, [this](const QString& p) { Edit1->setText(QFileInfo(p).fileName()); });
    // Unlike in the load window, a double click here just fills in the name, as a click does.
    // Saving still takes the button, or Enter as its default key.
    connect(panel, &PanelPlikow::plikWybrany, this, [this](const QString& p) { Edit1->setText(QFileInfo(p).fileName()); });
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_eksport::zapisz);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 480);
}

// Each show starts afresh from the session state: the folder last used and the name of the current
// data file, replacing what was typed before.
void Tf_eksport::showEvent(QShowEvent* e)
{
    PrzygotujOkno(this, m_main.kontekst());
    panel->ustawKatalog(folderStartowy(m_main.kontekst()));
    Edit1->setText(nazwaProponowana(m_main.kontekst()));
    dopasujRozmiar(this, m_pierwszy);
    QDialog::showEvent(e);
    // Set after the window has been fitted, so width() is the final width and the user can widen
    // the window but not make it narrower than it opened.
    setMinimumWidth(width());
    setMinimumHeight(BitBtn1->sizeHint().height() + 2 * Edit1->sizeHint().height() + 50);
}

// Writes the data under the typed name. A missing name, a name with "*" and any answer but the
// first to the overwrite question all return with the window still open, so another name can be
// tried; so does a failed write. The session state changes only after a successful write.
void Tf_eksport::zapisz()
{
    const QString nazwa = Edit1->text().trimmed();
    if (nazwa.isEmpty() || nazwa.contains(QLatin1Char('*'))) {
        m_main.Komunikat(QStringLiteral("Proszę podać nazwę pliku, w którym mają zostać zapisane dane."), DALEJ, 0);
        Edit1->setFocus();
        return;
    }
    const QString cel = sciezkaPlikuDanych(panel->katalog(), nazwa);
    // The old file is replaced only once the new one is complete.
    if (QFileInfo::exists(cel) &&
        m_main.Komunikat(QStringLiteral("Uwaga! Wskazany zbiór już istnieje.\nCzy na pewno chcesz zmienić jego zawartość?"),
                         TAK | NIE, 0) != WYNIK_PIERWSZY)
        return;
    KontekstAplikacji& k = m_main.kontekst();
    bool ok = false;
    QString blad;
    {
        Klepsydra klepsydra;
        // The write can fail in two ways, by returning false with a text in blad or by throwing
        // BladArchiwum. Both are brought to the same two variables, so one message below serves
        // them.
        try {
            ok = zapiszPlikDanych(m_main.baza(), k.katalog_programu, cel, &blad);
        } catch (const BladArchiwum& b) {
            ok = false;
            blad = b.komunikat();
        }
    }
    if (!ok) {
        m_main.Komunikat(zeSzczegolami(KOM_NIE_ZAPISANO, blad), DALEJ, 0);
        return;
    }
    m_main.Komunikat(QStringLiteral("Zbiór został pomyślnie zapisany."), DALEJ, 0);
    // From here on "Zapisz dane" writes to this file without asking.
    // OperacjeNaDanych::ZapiszDane() reads dane_zapisane after this window closes to learn whether
    // the save took place.
    k.ostatni_plik = cel;
    k.ostatni_folder = panel->katalog();
    k.dane_zapisane = true;
    m_main.ustawTytul();
    panel->odswiez();
    accept();
}

// ------------------------------------------------------------------ Tf_import

Tf_import::Tf_import(Tf_main& f_main) : QDialog(&f_main), m_main(f_main)
{
    setObjectName(QStringLiteral("f_import"));
    setWindowTitle(QStringLiteral("Wczytaj dane za rok"));
    auto* l = new QVBoxLayout(this);
    auto* naglowek = new QLabel(
        QStringLiteral("Wybierz położenie wczytywanych danych (skompresowane zbiory o rozszerzeniu .dvx)"), this);
    naglowek->setObjectName(QStringLiteral("Label1"));
    naglowek->setWordWrap(true);
    QFont pogrubiona = naglowek->font();
    pogrubiona.setBold(true);
    naglowek->setFont(pogrubiona);
    panel = new PanelPlikow(f_main, this);
    Button1 = przycisk(QStringLiteral("wczytaj"), "Button1", this);
    Button2 = przycisk(QStringLiteral("wróć"), "Button2", this);
    auto* dol = rzadPrzyciskow(Button1, Button2);
    l->addWidget(naglowek);
    l->addWidget(panel, 1);
    l->addLayout(dol);
    connect(Button1, &QPushButton::clicked, this, &Tf_import::wczytaj);
    connect(panel, &PanelPlikow::plikWybrany, this, [this](const QString&) { wczytaj(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 480);
}

void Tf_import::ustawMaske(const QString& maska) { panel->ustawMaske(maska); }

void Tf_import::showEvent(QShowEvent* e)
{
    PrzygotujOkno(this, m_main.kontekst());
    panel->ustawKatalog(folderStartowy(m_main.kontekst()));
    dopasujRozmiar(this, m_pierwszy);
    QDialog::showEvent(e);
}

void Tf_import::wczytaj()
{
    const QString plik = panel->wybranyPlik();
    // The file is checked again on disk because the list shows the folder as it was when last
    // read, and the file may have been removed since.
    if (plik.isEmpty() || !QFileInfo(plik).isFile()) {
        m_main.Komunikat(KOM_BRAK_PLIKU, DALEJ, 0);
        return;
    }
    m_main.kontekst().ostatni_folder = panel->katalog();
    // A refused or failed load closes with cancel, so the caller does not treat it as loaded.
    if (LoadDataFile(plik))
        accept();
    else
        reject();
}

// Loads one file into the survey database and returns true only for WynikWczytania::Wczytano. The
// flag daneStartowe keeps its value from call to call, so a caller must set it first. With
// plikSesji false, the session's data file is the same after a successful load as before it.
bool Tf_import::LoadDataFile(const QString& sciezka, bool plikSesji)
{
    KontekstAplikacji& k = m_main.kontekst();
    const QString poprzedniPlik = k.ostatni_plik;
    QString blad;
    WynikWczytania w = WynikWczytania::Blad;
    QString komunikat;
    {
        Klepsydra klepsydra;
        try {
            // The qualifier is needed: inside the class the plain name would find this method and
            // not the function of the namespace.
            w = velmira::LoadDataFile(m_main.baza(), m_main.kontekst(), m_main.komunikaty(), sciezka, daneStartowe,
                                      postepOkna(m_main), &blad);
        } catch (const BladArchiwum& b) {
            komunikat = b.komunikat();
        }
    }
    // The text of a caught BladArchiwum is carried out of the block and shown here, after the wait
    // cursor is gone.
    if (!komunikat.isEmpty()) {
        m_main.Komunikat(komunikat, DALEJ, 0);
        return false;
    }
    if (w == WynikWczytania::Blad) {
        m_main.Komunikat(blad, DALEJ, 0);
        return false;
    }
    if (w != WynikWczytania::Wczytano) return false;
    // The load is given the context and may set ostatni_plik to the file just read. For a restore
    // point the earlier value is put back, so that a later save still goes to the user's own data
    // file.
    if (!plikSesji) k.ostatni_plik = poprzedniPlik;
    m_main.ustawTytul();
    return true;
}

// ------------------------------------------------------------------ Tf_otworz

Tf_otworz::Tf_otworz(Tf_main& f_main) : QDialog(&f_main), m_main(f_main)
{
    setObjectName(QStringLiteral("f_otworz"));
    setWindowTitle(QStringLiteral("Wskaż zbiór"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* l = new QVBoxLayout(this);
    panel = new PanelPlikow(f_main, this);
    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* p3 = new QHBoxLayout(Panel3);
    p3->setContentsMargins(0, 0, 0, 0);
    auto* etykietaZbioru = new QLabel(QStringLiteral("&Zbiór:"), Panel3);
    p3->addWidget(etykietaZbioru);
    Edit1 = new QLineEdit(QStringLiteral("*.*"), Panel3);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    etykietaZbioru->setBuddy(Edit1);  // Alt+Z: back to the name from the lists
    p3->addWidget(Edit1, 1);
    Button1 = przycisk(QStringLiteral("wczytaj"), "Button1", this);
    Button2 = przycisk(QStringLiteral("wróć"), "Button2", this);
    auto* dol = rzadPrzyciskow(Button1, Button2);
    l->addWidget(panel, 1);
    l->addWidget(Panel3);
    l->addLayout(dol);
    connect(panel, &PanelPlikow::plikKlikniety, this, [this](const QString& p) { Edit1->setText(p); });
    // A double click accepts at once and skips the check made by the button, which is not needed
    // for a full path taken from the list.
    connect(panel, &PanelPlikow::plikWybrany, this, [this](const QString& p) {
        Edit1->setText(p);
        accept();
    });
    connect(Button1, &QPushButton::clicked, this, [this] {
        // With the name field: a name must be typed. Without it: a file must be selected, and
        // without one the button does nothing.
        if (!Panel3->isHidden()) {
            if (Edit1->text().contains(QLatin1Char('*')) || Edit1->text().trimmed().isEmpty()) {
                m_main.Komunikat(
                    QStringLiteral("Eksport nie jest możliwy - nie podano prawidłowej nazwy pliku wynikowego"), DALEJ, 0);
                return;
            }
        } else if (panel->wybranyPlik().isEmpty()) {
            return;
        }
        accept();
    });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 480);
}

// Sets the window up for one use. The same window serves again and again, so call this before
// exec(); a name to be offered has to be set afterwards, because the name field is reset here.
void Tf_otworz::przygotuj(const QString& tytul, const QString& maska, const QString& napisPrzycisku, bool listaPlikow,
                          bool poleNazwy)
{
    setWindowTitle(tytul);
    Edit1->setText(QStringLiteral("*.*"));  // nothing of an earlier use is taken for a choice
    panel->ustawMaske(maska);
    Button1->setText(napisPrzycisku);
    panel->FileListBox1->setEnabled(listaPlikow);
    panel->FileListBox1->setStyleSheet(listaPlikow ? QString() : QStringLiteral("background: #d4d0c8;"));
    Panel3->setVisible(poleNazwy);
}

QString Tf_otworz::wybranyPlik() const
{
    // isHidden() tells whether the name row was switched off by przygotuj(). isVisible() would
    // also be false while the whole window is closed, and a call after exec() would then look in
    // the wrong place.
    if (Panel3->isHidden()) return panel->wybranyPlik();
    const QString t = Edit1->text().trimmed();
    // A full path is taken as typed; a bare name belongs to the folder shown, so "ankieta.xlsx"
    // with "C:/Dane" open gives "C:/Dane/ankieta.xlsx". The initial "*.*" contains "*" and gives
    // an empty string.
    if (!t.isEmpty() && !t.contains(QLatin1Char('*')))
        return QFileInfo(t).isAbsolute() ? t : QDir(panel->katalog()).filePath(t);
    return QString();
}

void Tf_otworz::showEvent(QShowEvent* e)
{
    PrzygotujOkno(this, m_main.kontekst());
    panel->ustawKatalog(folderStartowy(m_main.kontekst()));
    dopasujRozmiar(this, m_pierwszy);
    QDialog::showEvent(e);
}

// Both accept() and reject() end here, so the folder is remembered in one place, and only for an
// accepted choice. A typed full path may point outside the folder shown, hence the file's own
// folder is preferred.
void Tf_otworz::done(int wynik)
{
    if (wynik == QDialog::Accepted) {
        const QString plik = wybranyPlik();
        m_main.kontekst().ostatni_folder = plik.isEmpty() ? panel->katalog() : QFileInfo(plik).absolutePath();
    }
    QDialog::done(wynik);
}

// ------------------------------------------------------------------ Tf_przywroc_dane

Tf_przywroc_dane::Tf_przywroc_dane(Tf_main& f_main, Tf_import& f_import)
    : QDialog(&f_main), m_main(f_main), m_import(f_import)
{
    setObjectName(QStringLiteral("f_przywroc_dane"));
    setWindowTitle(QStringLiteral("Przywracanie danych"));
    auto* l = new QVBoxLayout(this);
    auto* ostrzezenie = new QWidget(this);
    ostrzezenie->setObjectName(QStringLiteral("Panel1"));
    auto* o = new QVBoxLayout(ostrzezenie);
    auto* uwaga = new QLabel(QStringLiteral("Uwaga !!!"), ostrzezenie);
    QFont f = uwaga->font();
    f.setBold(true);
    uwaga->setFont(f);
    auto* tekst = new QLabel(QStringLiteral("Przywracanie danych powoduje usunięcie wszelkich zmian w danych dokonanych  "
                                            "od wybranego punktu przywracania systemu."),
                             ostrzezenie);
    tekst->setWordWrap(true);
    o->addWidget(uwaga);
    o->addWidget(tekst);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    FileListBox1 = new QListWidget(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    // Hidden from the user: it holds the real file names, row for row with the readable names in
    // ListBox1.
    FileListBox1->hide();
    przywroc = przycisk(QStringLiteral("przywróć dane"), "Button1", this);
    przywroc->setDefault(true);
    zrezygnuj = przycisk(QStringLiteral("zrezygnuj"), "Button2", this);
    auto* dol = rzadPrzyciskow(przywroc, zrezygnuj);
    l->addWidget(ostrzezenie);
    l->addWidget(ListBox1, 1);
    l->addWidget(FileListBox1);
    l->addLayout(dol);
    connect(przywroc, &QPushButton::clicked, this, &Tf_przywroc_dane::przywrocDane);
    connect(zrezygnuj, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 400);
}

// Fills both lists in the same pass, so that row i of one belongs to row i of the other.
// przywrocDane() finds the file by this row number; sorting or filtering just one of the lists
// would restore a different point.
void Tf_przywroc_dane::odswiez()
{
    FileListBox1->clear();
    ListBox1->clear();
    for (const QString& n : punktyPrzywracania(m_main.kontekst().katalog_programu)) {
        FileListBox1->addItem(n);
        ListBox1->addItem(nazwaWyswietlanaPunktu(n));
    }
    // Nothing is chosen beforehand. The restore button is the default one, so Enter without a
    // choice ends in the message of przywrocDane() and not in a restore.
    ListBox1->setCurrentRow(-1);
    ListBox1->clearSelection();
}

void Tf_przywroc_dane::showEvent(QShowEvent* e)
{
    odswiez();
    PrzygotujOkno(this, m_main.kontekst());
    dopasujRozmiar(this, m_pierwszy);
    QDialog::showEvent(e);
}

void Tf_przywroc_dane::przywrocDane()
{
    const int wiersz = ListBox1->currentRow();
    if (wiersz < 0 || !ListBox1->item(wiersz)->isSelected()) {
        m_main.Komunikat(QStringLiteral("Nie wybrano żadnego punktu przywracania danych"), DALEJ, 0);
        return;
    }
    const QString plik = m_main.kontekst().katalogArchiwum() + QLatin1Char('/') + FileListBox1->item(wiersz)->text();
    m_import.daneStartowe = false;  // a restore brings back every table
    // A restore point never becomes the session's data file: "Zapisz dane" must not write into it.
    if (m_import.LoadDataFile(plik, false))
        accept();
    else
        reject();
}

// ------------------------------------------------------------------ Tf_laczenie

Tf_laczenie::Tf_laczenie(Tf_main& f_main) : QDialog(&f_main), m_main(f_main)
{
    setObjectName(QStringLiteral("f_laczenie"));
    setWindowTitle(QStringLiteral("Łączenie danych"));
    auto* l = new QVBoxLayout(this);
    strony = new QStackedWidget(this);
    strony->setObjectName(QStringLiteral("PageControl1"));
    l->addWidget(strony);

    auto* s1 = new QWidget(strony);
    s1->setObjectName(QStringLiteral("TabSheet1"));
    s1->setWindowTitle(QStringLiteral("zakres łączonych danych"));
    auto* l1 = new QVBoxLayout(s1);
    wszystkie = przycisk(QStringLiteral("wszystkie"), "Button3", s1);
    zaden = przycisk(QStringLiteral("żaden"), "Button4", s1);
    auto* gora = new QHBoxLayout;
    gora->addWidget(wszystkie);
    gora->addWidget(zaden);
    gora->addStretch(1);
    CheckListBox1 = new QListWidget(s1);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    // Row i of the list is entry i of wpisyLaczenia(). polaczDane() passes the ticks on by
    // position, so the rows must keep this order.
    for (const WpisLaczenia& w : wpisyLaczenia()) {
        auto* it = new QListWidgetItem(QString::fromUtf8(w.tytul), CheckListBox1);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        it->setCheckState(Qt::Unchecked);
    }
    dalej = przycisk(QStringLiteral("dalej"), "Button1", s1);
    wroc1 = przycisk(QStringLiteral("wróć"), "Button2", s1);
    auto* dol1 = rzadPrzyciskow(dalej, wroc1);
    l1->addLayout(gora);
    l1->addWidget(CheckListBox1, 1);
    l1->addLayout(dol1);

    auto* s2 = new QWidget(strony);
    s2->setObjectName(QStringLiteral("TabSheet2"));
    s2->setWindowTitle(QStringLiteral("wybór zbioru"));
    auto* l2 = new QVBoxLayout(s2);
    auto* n1 = new QLabel(QStringLiteral("Wybierz położenie łączonych danych"), s2);
    auto* n2 = new QLabel(QStringLiteral("(skompresowane zbiory o rozszerzeniu .dvx)"), s2);
    panel = new PanelPlikow(f_main, s2);
    panel->ustawMaske(QStringLiteral("*.dvx"));
    polacz = przycisk(QStringLiteral("połącz dane"), "Button5", s2);
    wroc2 = przycisk(QStringLiteral("wróć"), "Button6", s2);
    auto* dol2 = rzadPrzyciskow(polacz, wroc2);
    l2->addWidget(n1);
    l2->addWidget(n2);
    l2->addWidget(panel, 1);
    l2->addLayout(dol2);

    strony->addWidget(s1);
    strony->addWidget(s2);

    // The two connections below keep their own copies of this lambda, so it may be a local
    // variable; it captures just the window's pointer.
    auto zaznacz = [this](Qt::CheckState stan) {
        for (int i = 0; i < CheckListBox1->count(); ++i) CheckListBox1->item(i)->setCheckState(stan);
    };
    connect(wszystkie, &QPushButton::clicked, this, [zaznacz] { zaznacz(Qt::Checked); });
    connect(zaden, &QPushButton::clicked, this, [zaznacz] { zaznacz(Qt::Unchecked); });
    connect(dalej, &QPushButton::clicked, this, [this] { strony->setCurrentIndex(1); });
    connect(wroc1, &QPushButton::clicked, this, &QDialog::reject);
    connect(wroc2, &QPushButton::clicked, this, [this] { strony->setCurrentIndex(0); });
    connect(polacz, &QPushButton::clicked, this, &Tf_laczenie::polaczDane);
    resize(820, 560);
    PilnujStanuOkna(this, &f_main.kontekst(), OKNO_LACZENIE);
}

void Tf_laczenie::showEvent(QShowEvent* e)
{
    PrzygotujOkno(this, m_main.kontekst());
    // The window starts on the first page again, but the ticks of an earlier merge are kept, since
    // the list is filled once in the constructor.
    strony->setCurrentIndex(0);
    // Reads the folder anew, as files may have come or gone since the last show. The folder itself
    // stays the one left open the last time, at first the program folder.
    panel->odswiez();
    QDialog::showEvent(e);
}

void Tf_laczenie::polaczDane()
{
    QVector<bool> zaznaczone;
    // One value for each row, in row order, as PolaczDane() expects. Unticked rows need their
    // false too, otherwise the later ticks would move to other entries.
    for (int i = 0; i < CheckListBox1->count(); ++i) zaznaczone << (CheckListBox1->item(i)->checkState() == Qt::Checked);
    QString blad, komunikat;
    WynikLaczenia w = WynikLaczenia::Blad;
    {
        Klepsydra klepsydra;
        try {
            // Without a chosen file the path is empty and the result is BrakPliku. No shared
            // IndeksyLaczenia is passed, because this call merges a single file.
            w = PolaczDane(m_main.baza(), m_main.kontekst().katalog_programu, m_main.komunikaty(), panel->wybranyPlik(),
                           zaznaczone, postepOkna(m_main), &blad);
        } catch (const BladArchiwum& b) {
            komunikat = b.komunikat();
        }
    }
    if (!komunikat.isEmpty()) {
        m_main.Komunikat(komunikat, DALEJ, 0);
        return;
    }
    if (w == WynikLaczenia::Blad) {
        m_main.Komunikat(blad, DALEJ, 0);
        return;
    }
    // With the remaining results the window stays open, so the user can pick another file;
    // PolaczDane() gives its messages through the object passed to it.
    if (w == WynikLaczenia::Polaczono) accept();
}

// ------------------------------------------------------------------ OperacjeNaDanych

OperacjeNaDanych::OperacjeNaDanych(Tf_main& f_main) : QObject(&f_main), m_main(f_main)
{
    setObjectName(QStringLiteral("OperacjeNaDanych"));
    // The windows are children of the main window, which deletes them. f_import must be created
    // before f_przywroc_dane, which keeps a reference to it and loads through it.
    f_eksport = new Tf_eksport(f_main);
    f_import = new Tf_import(f_main);
    f_otworz = new Tf_otworz(f_main);
    f_przywroc_dane = new Tf_przywroc_dane(f_main, *f_import);
    f_laczenie = new Tf_laczenie(f_main);

    // The main window reaches these operations through function objects. They hold this object's
    // pointer, which is good as long as this child of the main window lives.
    f_main.zapiszDane = [this] { return ZapiszDane(); };
    f_main.pokazOknoZapisu = [this] { f_eksport->exec(); };
    f_main.MakeBackup = [this] { return MakeBackup(); };
    f_main.LoadDataFile = [this](const QString& p) {
        // An earlier load of starting data leaves the flag set, so it is cleared before a load
        // asked for by the main window.
        f_import->daneStartowe = false;
        return f_import->LoadDataFile(p);
    };
    f_main.bazaZgodnaZPlikiem = [this](const QString& p) {
        return velmira::bazaZgodnaZPlikiem(m_main.kontekst().katalog_programu, p);
    };
}

// Shows the message of a BladArchiwum itself. A plain false from the function called comes back
// without a message, so the caller has to report it.
bool OperacjeNaDanych::MakeBackup()
{
    QString komunikat;
    try {
        return velmira::MakeBackup(m_main.baza(), m_main.kontekst().katalog_programu);
    } catch (const BladArchiwum& b) {
        komunikat = b.komunikat();
    }
    m_main.Komunikat(komunikat, DALEJ, 0);
    return false;
}

// Makes a restore point before an operation that replaces or changes the data. True means the
// caller may go on: the point exists, or the user chose to continue without one. With nowyPunkt a
// file of its own is written, so an existing point is not replaced.
bool OperacjeNaDanych::KopiaPrzedZmiana(bool nowyPunkt)
{
    KontekstAplikacji& k = m_main.kontekst();
    const QString katalog = k.katalogArchiwum();
    QString techniczny;
    bool ok = false;
    {
        Klepsydra klepsydra;
        try {
            if (nowyPunkt) {
                QDir().mkpath(katalog);
                // If the folder could not be made, nothing is written and techniczny stays empty;
                // powodBrakuPunktu() then finds the missing folder by itself and names it as the
                // reason.
                ok = QFileInfo(katalog).isDir() &&
                     zapiszPlikDanych(m_main.baza(), k.katalog_programu,
                                      wolnaNazwaPunktu(katalog, QDateTime::currentDateTime()), &techniczny);
            } else {
                // Calls the function of the namespace and not this class's MakeBackup(), which
                // would show a message of its own before the question below.
                ok = velmira::MakeBackup(m_main.baza(), k.katalog_programu);
            }
        } catch (const BladArchiwum& b) {
            techniczny = b.komunikat();
        }
    }
    if (ok) return true;
    const QString powod = powodBrakuPunktu(katalog, sciezkaBazyAnkiety(k.katalog_programu), techniczny);
    return m_main.Komunikat(QStringLiteral("Uwaga!!!\nNie można utworzyć punktu przywracania danych - %1.\n"
                                           "Bez niego obecnych danych nie będzie można później przywrócić.\n"
                                           "Czy chcesz kontynuować bez punktu przywracania danych?")
                                .arg(powod),
                            TAK | NIE, 0) == WYNIK_PIERWSZY;
}

// Empties the database for a new unit. The order protects the old data: pending edits are settled,
// the user agrees, a restore point is made, and only then are the data removed. Stopping at any of
// these steps leaves the session flags as they were.
void OperacjeNaDanych::NowaJednostka()
{
    if (!m_main.ZatwierdzZmiany()) return;
    KontekstAplikacji& k = m_main.kontekst();
    const QString pytanie =
        k.dane_zapisane
            ? QStringLiteral("Utworzenie nowej jednostki spowoduje usunięcie wszystkich danych!\nCzy chcesz kontynuować?")
            : QStringLiteral("Uwaga!!!\nUtworzenie danych dla nowej jednostki spowoduje całkowite usunięcie "
                             "wprowadzonych danych!\nCzy chcesz kontynuować?");
    if (m_main.Komunikat(pytanie, TAK | NIE, 0) == WYNIK_DRUGI) return;
    if (!KopiaPrzedZmiana()) return;
    QString blad;
    bool ok;
    {
        Klepsydra klepsydra;
        ok = velmira::NowaJednostka(m_main.baza(), &blad);
    }
    if (!ok) {
        m_main.Komunikat(blad, DALEJ, 0);
        return;
    }
    // Set just while the sections are shown again, and cleared a few lines below.
    k.dane_startowe = true;
    m_main.PokazSekcje1();
    // Without this, "Zapisz dane" would write the new unit over the previous unit's file; with no
    // file known it opens the save window instead.
    k.ostatni_plik.clear();
    m_main.ustawTytul();
    k.dane_startowe = false;
    k.dane_zapisane = false;
}

void OperacjeNaDanych::WczytajDane(bool jakoStartowe)
{
    if (!m_main.ZatwierdzZmiany()) return;
    KontekstAplikacji& k = m_main.kontekst();
    // Saved data are still in their file, so the question is asked only when there are unsaved
    // ones. The restore point below is made in both cases.
    if (!k.dane_zapisane) {
        const QString pytanie =
            jakoStartowe ? QStringLiteral("Uwaga!!!\nWczytanie nowego zbioru danych spowoduje całkowite usunięcie "
                                          "wprowadzonych zmian danych!\nCzy chcesz kontynuować?")
                         : QStringLiteral("Uwaga!!!\nWczytanie nowego zbioru danych spowoduje całkowite usunięcie "
                                          "wprowadzonych danych!\nCzy chcesz kontynuować?");
        if (m_main.Komunikat(pytanie, TAK | NIE, 0) == WYNIK_DRUGI) return;
    }
    if (!KopiaPrzedZmiana()) return;
    f_import->ustawMaske(QStringLiteral("*.dvx"));
    f_import->daneStartowe = jakoStartowe;
    // Must be set before exec(), because the load runs inside the window and is given the context.
    // It stays set while the sections are shown and is cleared at the end, also after a cancel.
    if (jakoStartowe) k.dane_startowe = true;
    if (f_import->exec() == QDialog::Accepted) {
        m_main.PokazSekcje1();
        if (jakoStartowe) {
            // The file that supplied the starting data must not become the target of "Zapisz
            // dane", so the next save asks for a name.
            k.ostatni_plik.clear();
            m_main.ustawTytul();
            k.dane_zapisane = true;
        }
    }
    k.dane_startowe = false;
}

// Saves to the session's data file without asking. With no such file, or with a restore point in
// its place, the save window takes over. True means the data are saved, so a caller can stop an
// action that would lose them.
bool OperacjeNaDanych::ZapiszDane()
{
    if (!m_main.ZatwierdzZmiany()) return false;
    KontekstAplikacji& k = m_main.kontekst();
    if (k.ostatni_plik.isEmpty() || punktPrzywracania(k.ostatni_plik)) {
        f_eksport->exec();
        // The flag is returned and not the result of exec(): Tf_eksport::zapisz() sets it on
        // success, and after a cancel it still tells whether there was anything unsaved.
        return k.dane_zapisane;
    }
    bool ok = false;
    QString blad;
    {
        Klepsydra klepsydra;
        // An optional hook that may be empty. It runs before the write so that whatever it stores
        // in the database gets into the file.
        if (zapiszRokSprawozdania) zapiszRokSprawozdania();
        try {
            ok = ZapiszDaneDoPliku(m_main.baza(), k.katalog_programu, k.ostatni_plik, &blad);
        } catch (const BladArchiwum& b) {
            ok = false;
            blad = b.komunikat();
        }
    }
    if (!ok) {
        m_main.Komunikat(zeSzczegolami(KOM_NIE_ZAPISANO, blad), DALEJ, 0);
        return false;
    }
    k.dane_zapisane = true;
    return true;
}

void OperacjeNaDanych::ZapiszDaneJako()
{
    if (!m_main.ZatwierdzZmiany()) return;
    if (zapiszRokSprawozdania) zapiszRokSprawozdania();
    f_eksport->exec();
}

void OperacjeNaDanych::EksportAnkietyDoArkusza()
{
    if (!m_main.ZatwierdzZmiany()) return;
    f_otworz->przygotuj(QStringLiteral("Wskaż skoroszyt do eksportu ankiety (*.xlsx)"), QStringLiteral("*.xlsx"),
                        QStringLiteral("eksportuj"), true, true);
    // Has to follow przygotuj(), which sets the field back to "*.*"; the other way round the
    // offered name would be lost and the button would refuse the field.
    f_otworz->Edit1->setText(QStringLiteral("ankieta.xlsx"));
    if (f_otworz->exec() != QDialog::Accepted) return;
    const QString sciezka = sciezkaArkusza(f_otworz->Edit1->text(), f_otworz->panel->katalog(), false);
    // An empty path means that no usable file name came out of the field, and the export ends here
    // without a message.
    if (sciezka.isEmpty()) return;
    QString blad;
    bool ok;
    {
        Klepsydra klepsydra;
        ok = zapiszAnkieteXlsx(m_main.baza(), m_main.kontekst(), sciezka, &blad);
    }
    if (!ok) {
        m_main.Komunikat(blad, DALEJ, 0);
        return;
    }
    m_main.Komunikat(QStringLiteral("Eksport został zakończony"), DALEJ, 13);
}

// Confirms, makes a restore point and then opens the merge window, so the state before the merge
// can be brought back. After a merge the database no longer matches the data file, hence
// dane_zapisane is cleared.
void OperacjeNaDanych::LaczenieDanych()
{
    if (!m_main.ZatwierdzZmiany()) return;
    if (m_main.Komunikat(6) == WYNIK_DRUGI) return;
    if (!KopiaPrzedZmiana()) return;
    if (f_laczenie->exec() == QDialog::Accepted) {
        m_main.PokazSekcje1();
        m_main.kontekst().dane_zapisane = false;
    }
}

void OperacjeNaDanych::ZrobKopie()
{
    if (!m_main.ZatwierdzZmiany()) return;
    f_eksport->exec();
}

void OperacjeNaDanych::PrzywrocDane()
{
    if (!m_main.ZatwierdzZmiany()) return;
    // The current data become a restore point first, listed with the others, so that restoring
    // the wrong point loses nothing. It never replaces a point made in the same minute.
    if (!KopiaPrzedZmiana(true)) return;
    if (f_przywroc_dane->exec() == QDialog::Accepted) {
        // The sections on screen still hold the old values, so they are read again. The restored
        // data count as unsaved, because the session's data file, which the restore leaves in
        // place, has other contents.
        m_main.WczytajWszystkieSekcje();
        m_main.kontekst().dane_zapisane = false;
    }
}

void OperacjeNaDanych::UtworzPunktPrzywracania()
{
    bool ok;
    {
        Klepsydra klepsydra;
        // Returning from inside the block is fine: the destructor of klepsydra gives the cursor
        // back here as well.
        if (!m_main.ZatwierdzZmiany()) return;
        ok = MakeBackup();
    }
    if (ok)
        m_main.Komunikat(7);
    else
        m_main.Komunikat(QStringLiteral("Błąd!!!\nPunkt przywracania danych nie został utworzony."), DALEJ, 0);
}

// Creates the operations object as a child of the main window and puts its menu first on the menu
// bar. The returned pointer is owned by the main window, so the caller must not delete it.
OperacjeNaDanych* zbudujOperacjeNaDanych(Tf_main& f_main)
{
    auto* o = new OperacjeNaDanych(f_main);
    QMenuBar* pasek = f_main.menuBar();
    auto* menu = new QMenu(QStringLiteral("&Operacje na danych"), pasek);
    menu->setObjectName(QStringLiteral("mOperacjeNaDanych"));
    // The object o is the context of the connection, so Qt drops the connection when o is
    // destroyed. The name given to the action is what findChild() looks for below.
    auto dodaj = [o](QMenu* m, const QString& napis, const char* nazwa, auto&& dzialanie) {
        QAction* a = m->addAction(napis);
        a->setObjectName(QLatin1String(nazwa));
        QObject::connect(a, &QAction::triggered, o, dzialanie);
    };
    dodaj(menu, QStringLiteral("&Nowa jednostka"), "NowaJednostka", [o] { o->NowaJednostka(); });
    dodaj(menu, QStringLiteral("&Wczytaj dane"), "WczytajDane", [o] { o->WczytajDane(false); });
    dodaj(menu, QStringLiteral("Wczytaj dane jako dane &startowe"), "WczytajDaneStartowe", [o] { o->WczytajDane(true); });
    dodaj(menu, QStringLiteral("&Zapisz dane"), "ZapiszDane", [o] { o->ZapiszDane(); });
    dodaj(menu, QStringLiteral("Zapisz dane &jako ..."), "ZapiszDaneJako", [o] { o->ZapiszDaneJako(); });
    dodaj(menu, QStringLiteral("&Eksport ankiety do arkusza"), "EksportAnkietyDoArkusza",
          [o] { o->EksportAnkietyDoArkusza(); });
    // Ctrl with a letter only: Ctrl+Alt combinations are AltGr, which types Polish letters.
    menu->findChild<QAction*>(QStringLiteral("WczytajDane"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    menu->findChild<QAction*>(QStringLiteral("ZapiszDane"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    menu->addSeparator();
    dodaj(menu, QStringLiteral("Łączenie &danych"), "LaczenieDanych", [o] { o->LaczenieDanych(); });
    menu->addSeparator();
    dodaj(menu, QStringLiteral("Zrób &kopię zapasową danych"), "KopiaZapasowa", [o] { o->ZrobKopie(); });
    menu->addSeparator();
    QMenu* przywracanie = menu->addMenu(QStringLiteral("&Przywracanie danych"));
    przywracanie->setObjectName(QStringLiteral("mPrzywracanieDanych"));
    dodaj(przywracanie, QStringLiteral("&Przywróć wcześniej zapisane dane"), "PrzywrocDane", [o] { o->PrzywrocDane(); });
    dodaj(przywracanie, QStringLiteral("&Utwórz punkt przywracania danych"), "UtworzPunktPrzywracania",
          [o] { o->UtworzPunktPrzywracania(); });
    const QList<QAction*> obecne = pasek->actions();
    // insertMenu() puts the menu before the given action; with null, on an empty bar, it is added
    // at the end.
    pasek->insertMenu(obecne.isEmpty() ? nullptr : obecne.first(), menu);
    return o;
}

}  // namespace velmira
