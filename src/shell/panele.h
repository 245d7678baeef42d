#pragma once
// `Panels` of the detail window: "name=height;" for every panel, the name written with
// every "Panel" shortened to "p" (Panel12 -> p12).

#include <QString>
#include <QVector>

namespace velmira {

struct WysokoscPanelu {
    QString nazwa;  // full component name, e.g. "Panel12"
    int wysokosc = 0;
    bool operator==(const WysokoscPanelu&) const = default;
};

QString paneleDoTekstu(const QVector<WysokoscPanelu>& panele);
// Items with a name and a whole-number height; each name has every "p" replaced by
// "Panel". Items that are not name=number are skipped.
QVector<WysokoscPanelu> paneleZTekstu(const QString& tekst);

}  // namespace velmira
