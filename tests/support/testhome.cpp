/*
 * Fills the temporary folder with copies of the two databases from the directory compiled in as
 * VELMIRA_PRISTINE_DANE, so a test can change them without touching the source files.
 */
#include "testhome.h"

#include <QDir>
#include <QFile>

namespace velmira::test {

TestHome::TestHome()
{
    // m_ok stays false, which ok() reports.
    if (!m_dir.isValid()) return;
    QDir().mkpath(m_dir.filePath(QStringLiteral("dane")));
    const QString zrodlo = QStringLiteral(VELMIRA_PRISTINE_DANE);
    // True when both copies succeed; a failed first copy skips the second.
    m_ok = QFile::copy(zrodlo + QStringLiteral("/velmira.mdb"), m_dir.filePath(QStringLiteral("dane/velmira.mdb"))) &&
           QFile::copy(zrodlo + QStringLiteral("/lista_czasopism.mdb"),
                       m_dir.filePath(QStringLiteral("dane/lista_czasopism.mdb")));
    // Copies of read-only files stay writable for the test.
    for (const char* n : {"dane/velmira.mdb", "dane/lista_czasopism.mdb"})
        QFile(m_dir.filePath(QLatin1String(n)))
            .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
}

QString TestHome::katalog() const { return QDir(m_dir.path()).absolutePath() + QLatin1Char('/'); }

QString katalogBin() { return QStringLiteral(VELMIRA_BIN_DIR) + QLatin1Char('/'); }

}  // namespace velmira::test
