#pragma once
// Built-in catalogues of (code, name) pairs: the 64 scientific disciplines and the Polish
// Classification of Activities (PKD) in its 2004 and 2007 editions, in published order.
// The PKD tables are compiled into the program from data/pkd/*.tsv.

#include <QString>
#include <QVector>

namespace velmira {

struct klas_pkd {
    QString kod;
    QString nazwa;
};

const QVector<klas_pkd>& katalog_dyscyplin();
const QVector<klas_pkd>& katalog_PKD_2004();
const QVector<klas_pkd>& katalog_PKD_2007();
// The PKD catalogue of an edition: 2004 gives katalog_PKD_2004, anything else 2007.
const QVector<klas_pkd>& katalogPKD(int rok);

// The entry shown in the pickers: code + " - " + name.
QString wpisKatalogu(const klas_pkd& k);

// A stored PKD code that the built-in catalogue lacks (its editions are incomplete: "02",
// "80.10.A") is shown by itself and kept: "02 - (brak nazwy w katalogu)".
QString wpisBezNazwy(const QString& kod);
// The code of such an entry ("02"); empty when `wpis` is not one.
QString kodWpisuBezNazwy(const QString& wpis);

// Equality ignoring the case of the letters A-Z only (Polish letters must match exactly).
bool rowneBezWielkosciAZ(const QString& a, const QString& b);

// Save direction: the first pair whose entry text equals `wpis` ignoring A-Z case; nullptr.
const klas_pkd* szukajWpisu(const QVector<klas_pkd>& katalog, const QString& wpis);
// Load direction: the first pair whose code equals `kod` ignoring A-Z case; nullptr.
const klas_pkd* szukajKodu(const QVector<klas_pkd>& katalog, const QString& kod);

}  // namespace velmira
