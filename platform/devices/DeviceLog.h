#pragma once

// The device listing and the per-camera capability listings the recording
// engine hands the program as text logs: "deviceinfo.log" and
// "devicesetting_<n>.log" in a folder. Cameras come from v4l2, microphones and
// the PC-sound source from the sound server. Each device line carries a
// display name unique in its section; the "Alternative name" line under it
// holds what opens the device (a /dev/video node, a sound-server source name).

#include <QString>
#include <QStringList>
#include <QVector>

namespace devices
{

// Name of the PC-sound entry in the listing; it stands for the sound server's
// monitor source.
extern const char* const kPcSoundName;
// Environment setting that adds the test camera (frames without hardware).
extern const char* const kTestCameraEnv;
// Alternative name of the test camera, what the frame source opens.
extern const char* const kTestCameraNode;

struct FrameRateRange {
    double minFps = 0;
    double maxFps = 0;
};

// What one camera offers in one format: the sizes with their rate ranges.
struct FormatCaps {
    QString name; // "mjpeg", "h264", or a raw pixel format ("yuyv422")
    bool compressed = false;
    struct Size {
        int width = 0;
        int height = 0;
        FrameRateRange rates;
    };
    QVector<Size> sizes;
};

struct DeviceEntry {
    QString name; // display name, unique in its section
    QString node; // what opens it
};

struct Listing {
    QVector<DeviceEntry> cameras;
    QVector<DeviceEntry> microphones;
    QString pcSoundSource; // empty when the server has no monitor source
};

// Names made unique in order: a second "Camera" becomes "Camera #2".
QStringList uniqueNames(const QStringList& names);

// The listing as the log holds it.
QStringList deviceInfoLines(const Listing& listing);
// The capability listing of one camera as the log holds it.
QStringList capabilityLines(const QVector<FormatCaps>& formats);
// The formats the test camera offers: every standard size at 5 to 30 fps.
QVector<FormatCaps> testCameraFormats();

// v4l2: the formats, sizes and rates of the capture device at `node`; empty
// when it cannot be opened.
QVector<FormatCaps> probeCamera(const QString& node);

// Writes "<folder>/deviceinfo.log" from the devices present now and keeps the
// listing for DeviceAvailableSetting. False when the file cannot be written.
bool DeviceSave(const QString& folder);
// Writes "<folder>/devicesetting_<index>.log" for the camera of that name in
// the last DeviceSave. False when the camera is unknown or the file cannot be
// written.
bool DeviceAvailableSetting(const QString& folder, const QString& cameraName, int index);

} // namespace devices
