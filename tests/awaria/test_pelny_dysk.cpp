// Storing on a full disk and into a read-only folder: the program folder lies on a small
// file system of its own (tmpfs in a private mount namespace), filled up before the operation,
// or mounted read-only. The operation fails with its Polish message and a non-zero exit
// status, every file that existed keeps its bytes, and no half-written file stays behind.
// Where no file system may be mounted (or VELMIRA_PELNY_DYSK=limit asks for it), the full
// disk is a limit on the size of the files the operation writes (RLIMIT_FSIZE, "ulimit -f"):
// writes past it fail as on a full disk; the read-only cases need a mount and are skipped.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include "serwer_http.h"
#include "wspolne.h"

using namespace velmira;
using namespace velmira::test;

namespace {

// Set in main before any thread starts (unshare refuses a process with threads).
QString g_bladPrzestrzeni;
// The file-size limit stands for the full disk even where tmpfs could be mounted.
bool g_wymuszonyLimit = false;

enum class Miejsce { PelnyDysk, TylkoDoOdczytu };

}  // namespace

class TestPelnyDysk : public QObject {
    Q_OBJECT

    QTemporaryDir m_punkt;  // the mount point
    QString m_folder;       // the program folder on the small file system
    bool m_limit = false;   // no small file system: a file-size limit instead

    QMap<QString, QByteArray> wszystkiePliki() const { return plikiDrzewa(m_folder); }
    QString wypelniacz() const { return m_punkt.path() + QStringLiteral("/wypelniacz"); }
    // Fills the file system, then frees `wolne` bytes of it again.
    bool zapelnij(qint64 wolne) const {
        QFile f(wypelniacz());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
        const QByteArray blok(4096, 'x');
        while (f.write(blok) == blok.size()) {
        }
        f.close();
        return QFile::resize(wypelniacz(), std::max<qint64>(0, QFileInfo(wypelniacz()).size() - wolne));
    }
    WynikProcesu wykonaj(const QStringList& krok, qint64 limitPliku = -1) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELMIRA_CZEKANIE_NA_BLOKADE"), QStringLiteral("1000"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        QStringList args;
        for (const QString& a : krok.mid(1)) args << QString(a).replace(QStringLiteral("%D"), m_folder);
        if (krok[0] == QLatin1String("C"))
            return uruchom(katalogBin() + QStringLiteral("velmira-cli"), QStringList{QStringLiteral("--home"), m_folder} + args, env,
                           60000, limitPliku);
        return uruchom(pomocnik(), QStringList{m_folder} + args, env, 60000, limitPliku);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_punkt.isValid());
        m_folder = m_punkt.path() + QStringLiteral("/dom");
        if (g_wymuszonyLimit) {
            m_limit = true;
            qInfo("full disk as a file-size limit (VELMIRA_PELNY_DYSK=limit)");
        } else if (!g_bladPrzestrzeni.isEmpty()) {
            m_limit = true;
            qInfo("no private mount namespace (%s): full disk as a file-size limit", qPrintable(g_bladPrzestrzeni));
        } else if (mount("tmpfs", QFile::encodeName(m_punkt.path()).constData(), "tmpfs", 0, "size=8m") != 0) {
            m_limit = true;
            qInfo("cannot mount a size-limited tmpfs (%s): full disk as a file-size limit", std::strerror(errno));
        }
    }
    void cleanupTestCase() {
        if (!m_limit) umount2(QFile::encodeName(m_punkt.path()).constData(), MNT_DETACH);
    }

    void init() {
        QDir(m_folder).removeRecursively();
        QFile::remove(wypelniacz());
        TestHome dom;
        QVERIFY(dom.ok());
        QVERIFY(kopiujDrzewo(dom.katalog(), m_folder));
        QDir().mkpath(m_folder + QStringLiteral("/archiwum"));
        QDir().mkpath(m_folder + QStringLiteral("/eksport"));
        QDir().mkpath(m_folder + QStringLiteral("/pliki"));
        for (const QStringList& k : {QStringList{"P", "przygotuj"}, QStringList{"P", "zapisz-jako", "%D/pliki/jednostka.dvx"},
                                     QStringList{"P", "sekcja"}}) {
            const WynikProcesu r = wykonaj(k);
            QVERIFY2(r.kod == 0, r.err.constData());
        }
        QVERIFY(zapiszPlik(m_folder + QStringLiteral("/eksport/wykaz.xml"), "<eksport>dotychczasowy</eksport>\n"));
    }

    void zapisSieNiePowodzi_data() {
        QTest::addColumn<int>("miejsce");
        QTest::addColumn<qint64>("wolne");  // bytes left free on the small file system
        QTest::addColumn<qint64>("limit");  // or the file-size limit standing for it (-1: none)
        QTest::addColumn<QStringList>("krok");
        QTest::addColumn<QString>("komunikat");  // a pattern of the whole message

        const QStringList zapiszDane = {"P", "zapisz-dane", "%D/pliki/jednostka.dvx"};
        const QStringList eksport = {"C", "lists", "export-xml", "3", "%D/eksport/wykaz.xml"};
        // One page free (files up to 2 KB): the lock file is written, the new data file is not.
        QTest::newRow("Zapisz dane, pełny dysk")
            << int(Miejsce::PelnyDysk) << qint64(4096) << qint64(2048) << zapiszDane
            << QStringLiteral("^nie można otworyć pliku \\(%D/pliki/ZLB\\d+_\\w+\\.tmp\\)\n$");
        QTest::newRow("Zapisz dane, nic wolnego")
            << int(Miejsce::PelnyDysk) << qint64(0) << qint64(0) << zapiszDane
            << QStringLiteral("^Nie można zablokować pliku %D/pliki/jednostka\\.dvx do zapisu: nie można utworzyć pliku "
                              "blokady %D/pliki/jednostka\\.dvx\\.lock \\(brak prawa zapisu w katalogu\\?\\) - nic nie "
                              "zostało zmienione\\.\n$");
        QTest::newRow("kopia zapasowa, pełny dysk") << int(Miejsce::PelnyDysk) << qint64(4096) << qint64(2048)
                                                    << QStringList{"P", "kopia"}
                                                    << QStringLiteral("^kopia zapasowa nie powstała\n$");
        QTest::newRow("eksport XML, pełny dysk")
            << int(Miejsce::PelnyDysk) << qint64(0) << qint64(0) << eksport
            << QStringLiteral("^Nie można zapisać pliku %D/eksport/wykaz\\.xml: brak miejsca na dysku albo plik jest za "
                              "duży\\.\nSzczegóły: (No space left on device|File too large)\n$");
        QTest::newRow("Zapisz dane, folder tylko do odczytu")
            << int(Miejsce::TylkoDoOdczytu) << qint64(-1) << qint64(-1) << zapiszDane
            << QStringLiteral("^Nie można zablokować pliku %D/pliki/jednostka\\.dvx do zapisu: nie można utworzyć pliku "
                              "blokady %D/pliki/jednostka\\.dvx\\.lock \\(brak prawa zapisu w katalogu\\?\\) - nic nie "
                              "zostało zmienione\\.\n$");
        QTest::newRow("eksport XML, folder tylko do odczytu")
            << int(Miejsce::TylkoDoOdczytu) << qint64(-1) << qint64(-1) << eksport
            << QStringLiteral("^Nie można zapisać pliku %D/eksport/wykaz\\.xml: brak uprawnień do zapisu\\.\nSzczegóły: "
                              ".+\n$");
    }

    void zapisSieNiePowodzi() {
        QFETCH(int, miejsce);
        QFETCH(qint64, wolne);
        QFETCH(qint64, limit);
        QFETCH(QStringList, krok);
        QFETCH(QString, komunikat);
        if (m_limit && miejsce == int(Miejsce::TylkoDoOdczytu)) QSKIP("a read-only folder needs a mount");

        const QMap<QString, QByteArray> przed = wszystkiePliki();
        QVERIFY(przed.contains(QStringLiteral("pliki/jednostka.dvx")));
        if (!m_limit && miejsce == int(Miejsce::PelnyDysk)) {
            QVERIFY(zapelnij(wolne));
        } else if (!m_limit) {
            // The folders the operation writes into, mounted again read-only over themselves.
            for (const char* k : {"/pliki", "/eksport", "/archiwum"}) {
                const QByteArray p = QFile::encodeName(m_folder + QLatin1String(k));
                QVERIFY(mount(p.constData(), p.constData(), nullptr, MS_BIND, nullptr) == 0);
                QVERIFY2(mount(nullptr, p.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0,
                         std::strerror(errno));
            }
        }
        const WynikProcesu r = wykonaj(krok, m_limit ? limit : -1);
        if (!m_limit && miejsce == int(Miejsce::TylkoDoOdczytu))
            for (const char* k : {"/pliki", "/eksport", "/archiwum"})
                QVERIFY(umount2(QFile::encodeName(m_folder + QLatin1String(k)).constData(), 0) == 0);
        QFile::remove(wypelniacz());

        QVERIFY(!r.zabity);
        QCOMPARE_NE(r.kod, 0);
        const QString wzor = QString(komunikat).replace(QStringLiteral("%D"), QRegularExpression::escape(m_folder));
        const QString err = QString::fromUtf8(r.err);
        QVERIFY2(QRegularExpression(wzor).match(err).hasMatch(), qPrintable(err));
        // Nothing that existed changed, nothing new stayed (the reader's own journal aside).
        const QMap<QString, QByteArray> po = wszystkiePliki();
        QCOMPARE(po.keys(), przed.keys());
        for (auto it = przed.cbegin(); it != przed.cend(); ++it)
            QVERIFY2(po.value(it.key()) == it.value(), qPrintable(it.key()));
    }

    // An update whose package does not fit on the disk: the download fails with its message,
    // nothing is installed and nothing that existed changes.
    void pobranieAktualizacji() {
        QTemporaryDir wydanie;
        QTemporaryDir klucze;
        const QString cli = katalogBin() + QStringLiteral("velmira-cli");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        const WynikCli k = uruchomCli({QStringLiteral("update"), QStringLiteral("keygen"), klucze.filePath("tajny.key")});
        QCOMPARE(k.kod, 0);
        const QByteArray publiczny = k.out.trimmed().split('\n').last();
        QByteArray duzy;
        for (int i = 0; i < 200000; ++i) duzy += char((i * 7919) % 251);
        QVERIFY(zapiszPlik(wydanie.filePath("n.zlb"), archiwumZlb({{"n.dat", duzy}})));
        QVERIFY(zapiszPlik(wydanie.filePath("velmira_version.conf"),
                           "wersje\nnarzedzie:1.0.0.1;rodzaj:1;pakiet:n.zlb;strona:;katalog:dodatki;\n"));
        QCOMPARE(uruchomCli({QStringLiteral("update"), QStringLiteral("sign"), QStringLiteral("--key"),
                             klucze.filePath("tajny.key"), wydanie.path()})
                     .kod,
                 0);
        SerwerHttp serwer;
        for (const QString& n : QDir(wydanie.path()).entryList(QDir::Files))
            serwer.ustaw("/download/velmira_update/" + n.toUtf8(), czytajPlik(wydanie.filePath(n)));
        QVERIFY(serwer.uruchom());
        env.insert(QStringLiteral("VELMIRA_SERWER_AKTUALIZACJI"), serwer.adres());
        env.insert(QStringLiteral("VELMIRA_KLUCZ_AKTUALIZACJI"), QString::fromLatin1(publiczny));

        const QMap<QString, QByteArray> przed = wszystkiePliki();
        if (!m_limit) QVERIFY(zapelnij(64 * 1024));
        const WynikProcesu r = cliZSerwerem(
            {QStringLiteral("--home"), m_folder, QStringLiteral("update"), QStringLiteral("install")}, env,
            m_limit ? 64 * 1024 : -1);
        QFile::remove(wypelniacz());
        QVERIFY(!r.zabity);
        QCOMPARE_NE(r.kod, 0);
        QCOMPARE(QString::fromUtf8(r.err), QStringLiteral("Składnik „narzedzie” nie został zaktualizowany.\n"
                                                          "Nie można pobrać pakietu n.zlb.\n"
                                                          "odrzucono: narzedzie: Nie można pobrać pakietu n.zlb.\n"));
        QCOMPARE(wszystkiePliki().keys(), przed.keys());
        QVERIFY(wszystkiePliki() == przed);
    }
};

int main(int argc, char** argv) {
    // A mount namespace of this process alone, before Qt starts threads.
    g_wymuszonyLimit = qEnvironmentVariable("VELMIRA_PELNY_DYSK") == QLatin1String("limit");
    if (!g_wymuszonyLimit) {
        if (unshare(CLONE_NEWNS) != 0)
            g_bladPrzestrzeni = QString::fromLocal8Bit(std::strerror(errno));
        else if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            g_bladPrzestrzeni = QString::fromLocal8Bit(std::strerror(errno));
    }
    QCoreApplication app(argc, argv);
    TestPelnyDysk t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_pelny_dysk.moc"
