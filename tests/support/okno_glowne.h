#pragma once
// For window tests: a started main window over a fresh program folder (or a given one),
// answering questions from a script, with its section controls reached by object name.

#include <QApplication>
#include <QComboBox>
#include <memory>

#include "shell/komunikaty.h"
#include "shell/strony_sekcji.h"
#include "shell/tf_main.h"
#include "testhome.h"

namespace velmira::test {

struct OknoGlowne {
    TestHome dom;
    OdpowiedziZeSkryptu odp;
    std::unique_ptr<Tf_main> f;
    StronySekcji* s = nullptr;

    explicit OknoGlowne(const QString& katalog = {}) {
        f = std::make_unique<Tf_main>(katalog.isEmpty() ? dom.katalog() : katalog);
        f->ustawOdpowiadajacego(&odp);
        f->resize(1280, 800);
        f->show();
        f->uruchom({QStringLiteral("velmira")});
        odp.zadane.clear();  // the start-up notice about the missing last file
        odp.brakOdpowiedzi = 0;
        s = f->stronySekcji();
    }
    template <class T = QWidget>
    T* k(const QString& n) const {
        return s->kontrolka<T>(n);
    }
    // A section chosen in the combo, as the user does.
    void wybierz(int indeks) {
        f->comboSekcji()->setCurrentIndex(indeks);
        Q_EMIT f->comboSekcji()->activated(indeks);
        QApplication::processEvents();
    }
};

}  // namespace velmira::test
