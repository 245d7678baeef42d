#pragma once
// The update in the program: the start-up check and installation, the download progress,
// the menu item "Aktualizacja programu bez dostępu do internetu" with its file chooser, and
// the update objects handed to the about window's version grid.

#include <QObject>
#include <memory>

#include "update/aktualizacja.h"

namespace velmira {

class Tf_main;

class OknaAktualizacji : public QObject {
    Q_OBJECT
public:
    explicit OknaAktualizacji(Tf_main* main);
    ~OknaAktualizacji() override;

    // Start-up step: a note left by the updater, the check and, when something is newer, the
    // installation. True when the program must end.
    bool krokStartowy(const QStringList& argumenty);
    // "Aktualizacja programu bez dostępu do internetu".
    void aktualizacjaBezInternetu();

    Aktualizacja& aktualizacja() { return *m_a; }

private:
    void postep(const QString& pakiet, qint64 odebrane, qint64 razem);
    Tf_main* m_main;
    std::unique_ptr<Aktualizacja> m_a;
    bool m_postepPokazany = false;
    int m_procent = 0;
};

}  // namespace velmira
