#pragma once
// The program's help viewer: the HTML pages of pomoc/ in a browser window with back,
// forward and contents buttons.

#include <QMainWindow>

class QTextBrowser;

namespace velmira {

class Tf_pomoc : public QMainWindow {
    Q_OBJECT
public:
    explicit Tf_pomoc(QWidget* parent = nullptr);
    // Opens the page at `sciezka` (a local file); false when it does not exist.
    bool otworz(const QString& sciezka);
    QTextBrowser* przegladarka() const { return m_browser; }

private:
    QTextBrowser* m_browser;
    QString m_start;
};

}  // namespace velmira
