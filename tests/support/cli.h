#pragma once
// For tests of the command-line tool: runs the freshly built velmira-cli and collects what it gave.

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include "testhome.h"

namespace velmira::test {

struct WynikCli {
    int kod = -1;  // exit code; -1 when it did not end in time, -2 when it crashed
    QByteArray out;
    QByteArray err;
};

inline WynikCli uruchomCli(const QStringList& args) {
    QProcess p;
    p.start(katalogBin() + QStringLiteral("velmira-cli"), args);
    WynikCli w;
    if (!p.waitForFinished(60000)) return w;
    w.kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    w.out = p.readAllStandardOutput();
    w.err = p.readAllStandardError();
    return w;
}

}  // namespace velmira::test
