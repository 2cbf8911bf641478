// Starts the log the way the program does, then: "start" logs one line and
// prints the log folder and the work folder; "fatal" ends in a fatal message;
// "levels" logs a debug, a warning and a critical line; "crash" logs a debug
// line under the crash handler and crashes.

#include "core/log/Log.h"
#include "platform/crash/CrashHandler.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    vlog::startLog();
    if (std::strcmp(argv[1], "fatal") == 0)
        qFatal("boom %d", 7);
    if (std::strcmp(argv[1], "crash") == 0) {
        crash::install(vlog::logFolderPath(), vlog::logFilePath(), vlog::flushForCrash);
        qDebug("the last words");
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    }
    if (std::strcmp(argv[1], "levels") == 0) {
        qDebug("a debug line");
        qWarning("a warning line");
        qCritical("a critical line");
        return 0;
    }
    qInfo("after start");
    std::printf("%s\n%s\n", qPrintable(vlog::logFolderPath()), qPrintable(vlog::workFolderPath()));
    return 0;
}
