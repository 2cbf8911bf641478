#pragma once

#include <QString>
#include <QStringList>

namespace devices
{

// Names of the video capture devices (/dev/video*), in device-number order.
// Metadata nodes and duplicates of one camera are left out. `root` is the
// folder the nodes live in; tests point it elsewhere.
QStringList videoCaptureDevices(const QString& root = QStringLiteral("/dev"));

struct AudioSources {
    bool ok = false;      // false: no sound server reached
    QStringList inputs;   // descriptions of the capture sources
    QString defaultInput; // description of the default source
    QString monitor;      // description of a monitor ("stereo mix") source
};

// The capture sources of the sound server; gives up after `timeoutMs`.
AudioSources audioSources(int timeoutMs = 2000);

} // namespace devices
