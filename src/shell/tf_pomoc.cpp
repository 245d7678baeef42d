/*
 * Shows local HTML help pages in a window of their own: otworz checks the file, keeps it as the
 * contents page and loads it, and the browser's signals then drive the toolbar buttons and the
 * window title. m_start is empty until otworz has succeeded once, and till then the contents
 * button does nothing.
 */
#include "tf_pomoc.h"

#include <QAction>
#include <QFileInfo>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

namespace velmira {

Tf_pomoc::Tf_pomoc(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("f_pomoc"));
    setWindowTitle(QStringLiteral("Velmira jednostki - pomoc"));
    // An open help window does not keep the program running once its other windows are closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("przegladarka"));
    m_browser->setOpenExternalLinks(true);
    setCentralWidget(m_browser);

    QToolBar* pasek = addToolBar(QStringLiteral("Nawigacja"));
    pasek->setObjectName(QStringLiteral("pasekPomocy"));
    pasek->setMovable(false);
    QAction* wstecz = pasek->addAction(QStringLiteral("◀ Wstecz"));
    QAction* dalej = pasek->addAction(QStringLiteral("Dalej ▶"));
    QAction* spis = pasek->addAction(QStringLiteral("Spis treści"));
    wstecz->setEnabled(false);
    dalej->setEnabled(false);
    connect(wstecz, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(dalej, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(spis, &QAction::triggered, this, [this] {
        if (!m_start.isEmpty()) m_browser->setSource(QUrl::fromLocalFile(m_start));
    });
    connect(m_browser, &QTextBrowser::backwardAvailable, wstecz, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, dalej, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString t = m_browser->documentTitle();
        setWindowTitle(t.isEmpty() ? QStringLiteral("Velmira jednostki - pomoc")
                                   : QStringLiteral("Velmira jednostki - pomoc: ") + t);
    });
    resize(820, 640);
}

// A path that is missing or names a folder returns false before anything changes, so the earlier
// page and m_start stay. The search path is set before setSource, which loads the page at once.
bool Tf_pomoc::otworz(const QString& sciezka) {
    if (!QFileInfo(sciezka).isFile()) return false;
    m_start = QFileInfo(sciezka).absoluteFilePath();
    m_browser->setSearchPaths({QFileInfo(sciezka).absolutePath()});
    m_browser->setSource(QUrl::fromLocalFile(m_start));
    return true;
}

}  // namespace velmira
