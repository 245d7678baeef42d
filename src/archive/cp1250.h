#pragma once
// Windows-1250 (Central European) <-> Unicode. Archive entry names are stored in this
// code page; characters it cannot hold become '?'.

#include <QByteArray>
#include <QString>

namespace velmira {

QByteArray doCp1250(const QString& tekst);
QString zCp1250(const QByteArray& bajty);

}  // namespace velmira
