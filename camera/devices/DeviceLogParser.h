#pragma once

// Reading the engine's device logs: the device listing ("deviceinfo.log") and
// one capability listing per camera ("devicesetting_<n>.log").

#include "core/records/CamDeviceInfo.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace DeviceLogParser
{

struct Listing {
    QStringList cameras;
    QStringList microphones;
    QString pcSound; // the PC-sound capture device; empty when none
    // What opens a device (its "Alternative name" line), by device name.
    QHash<QString, QString> altNames;
};

// The lines of a UTF-8 text file, line endings removed; `exists` tells
// whether the file was there.
QStringList readLines(const QString& path, bool* exists = nullptr);

// `onCamera` runs right after each camera is listed, with its name and its
// position in the camera list (the engine writes its capability log then).
Listing parseDeviceInfo(const QStringList& lines,
                        const std::function<void(const QString&, int)>& onCamera = {});

// One camera's sizes, frame-rate ranges and preferred codec.
CamDeviceInfo parseCapabilities(const QStringList& lines);

// The log lines of a record, as the probing writes them after parsing.
QStringList describe(const CamDeviceInfo& info);

} // namespace DeviceLogParser
