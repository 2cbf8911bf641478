#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace devices
{

struct VideoDevice {
    QString name; // the driver's card name
    QString node; // its /dev/video path
};

// The video capture devices (/dev/video*), in device-number order. Metadata
// nodes and second capture nodes of one camera (same bus) are left out; two
// cameras of one model stay two entries. `root` is the folder the nodes live
// in; tests point it elsewhere.
QVector<VideoDevice> videoCaptureNodes(const QString& root = QStringLiteral("/dev"));
// Their names, made unique ("Camera", "Camera #2").
QStringList videoCaptureDevices(const QString& root = QStringLiteral("/dev"));

struct AudioSources {
    bool ok = false;      // false: no sound server reached
    QStringList inputs;   // descriptions of the capture sources
    QStringList inputNames; // their source names, what opens them
    QString defaultInput; // description of the default source
    QString defaultInputName;
    QString monitor;      // description of a monitor ("stereo mix") source
    QString monitorName;
};

// The capture sources of the sound server; gives up after `timeoutMs`.
AudioSources audioSources(int timeoutMs = 2000);

} // namespace devices
