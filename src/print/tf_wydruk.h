#pragma once
// Print selection window `Tf_wydruk` ("Wydruk"): the entries of the report in `CheckListBox1`,
// "wszystkie" and "żaden" above it, "drukuj" and "wróć" below it.

#include <QDialog>
#include <QVector>
#include <functional>

class QListWidget;

namespace velmira {

struct KontekstAplikacji;

class Tf_wydruk : public QDialog {
    Q_OBJECT
public:
    explicit Tf_wydruk(KontekstAplikacji* k, QWidget* parent = nullptr);

    QVector<bool> zaznaczone() const;
    // Ticks or unticks an entry; a group entry gives its sub-entries the same state.
    void zaznacz(int wpis, bool stan);
    void zaznaczWszystkie(bool stan);

    // "drukuj": builds the report of the ticked entries and shows the view window.
    std::function<void(const QVector<bool>& zaznaczone)> drukuj;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ustaw(const QVector<bool>& z);
    QListWidget* m_lista;
    bool m_wZmianie = false;
};

}  // namespace velmira
