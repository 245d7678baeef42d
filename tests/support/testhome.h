#pragma once
// A fresh program folder for one test: a temporary directory holding copies of the
// shipped database files under dane/.

#include <QString>
#include <QTemporaryDir>

namespace velmira::test {

class TestHome {
public:
    TestHome();
    bool ok() const { return m_ok; }
    QString katalog() const;  // with a trailing '/'
    QString sciezka(const QString& wzgledna) const { return katalog() + wzgledna; }
    QString sciezkaBazy() const { return sciezka(QStringLiteral("dane/velmira.mdb")); }
    QString sciezkaListy() const { return sciezka(QStringLiteral("dane/lista_czasopism.mdb")); }

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};

// Folder of the freshly built program (bin/), where velmira-cli and dane/ live.
QString katalogBin();

}  // namespace velmira::test
