#pragma once
// For update tests: ZLB archives written straight from the layout (entries stored raw, the
// directory raw), so that a test can also make names the archive component would never write.

#include <QByteArray>
#include <QFile>
#include <QPair>
#include <QVector>
#include <QtEndian>
#include <cstring>

#include "archive/tzlbarchive.h"

namespace velmira::test {

using WpisPakietu = QPair<QByteArray, QByteArray>;  // name (Windows-1250 bytes), content

inline QByteArray archiwumZlb(const QVector<WpisPakietu>& wpisy) {
    QByteArray dane, katalog;
    for (const WpisPakietu& w : wpisy) {
        TZLBFileEntry e;
        e.FileName = w.first;
        e.UncompressedSize = qint32(w.second.size());
        e.StoredSize = qint32(w.second.size());
        e.DataOffset = qint32(dane.size());
        e.FileCrc = crc32(w.second);
        e.StoredRaw = 1;
        katalog += e.bajty();
        dane += w.second;
    }
    TZLBTrailer t;
    t.EntryCount = qint32(wpisy.size());
    t.FormatVersion = 1;
    t.DirectoryOffset = qint32(dane.size());
    t.DirectoryCompressed = 0;
    QByteArray calosc = dane + katalog;
    t.ArchiveCrc = crc32(calosc);
    return calosc + t.bajty();
}

inline bool zapiszPlik(const QString& sciezka, const QByteArray& dane) {
    QFile f(sciezka);
    return f.open(QIODevice::WriteOnly) && f.write(dane) == dane.size();
}

inline QByteArray czytajPlik(const QString& sciezka) {
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace velmira::test
