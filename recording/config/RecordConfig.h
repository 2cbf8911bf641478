#pragma once

// What the engine records and how: the record types and their extensions,
// the file names, the camera size table, the screen bit-rate rule, the
// quality factor, the microphone and camera rules, the capture rectangle and
// the registry values of the screen-capture source. `buildRecordPlan` turns
// plain inputs (settings, screens, area, device lists) into one start's
// configuration, so the window only gathers the inputs.

#include "core/records/CamDeviceInfo.h"
#include "platform/kestrum/KestrumEngine.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

namespace recconfig
{

enum RecordType { kCamera = 0, kSound = 1, kMonitor = 2, kArea = 3 };

inline bool isScreenType(int type)
{
    return type == kMonitor || type == kArea;
}

// "mp4", "mp3", or "flv" for screen types when RecExtesion is 1; empty for
// an unknown type.
QString extension(int type, int recExtension);

// Base name and file name of a recording started at `msSinceEpoch`.
QString baseName(qint64 msSinceEpoch);
QString fileName(qint64 msSinceEpoch, const QString& ext);
// Work-folder piece names: the first piece is "<base>.<ext>", the piece after
// the n-th pause "<base>_<n>.<ext>".
QString pieceName(const QString& base, int n, const QString& ext);
QString mergedName(const QString& base, const QString& ext);

struct RateRow {
    QString resolution; // empty for an index outside the table
    int bitRate = 0;    // kbps
    int preset = 0;
};
constexpr int kRatioCount = 8;
// The camera size table by the setting VideoRatio.
RateRow videoRatioRow(int videoRatio);
// Screen recordings: by the capture width.
RateRow screenRateRow(int captureWidth);
// Base rate times the quality factor (0: 1, 1: 0.7, 2: 0.4), truncated.
int qualityBitRate(int baseRate, int quality);

// "none" when no microphone is selected (empty, the list's no-microphone
// entry, or "NONE"), else the name.
QString microphoneValue(const QString& selected, const QString& noMicrophoneText);
inline bool microphoneUsed(const QString& value)
{
    return value != QLatin1String("none");
}

// Position of the last equal name in the camera list, 0 when none is equal.
int cameraIndex(const QStringList& cameraNames, const QString& selected);
bool isMjpegCamera(const QVector<CamDeviceInfo>& caps, int index);

// The capture rectangle handed to the engine keeps the area's right and
// bottom edges: left and top one pixel in.
QRect insetCaptureRect(const QRect& area);

// First screen whose geometry contains `point`; -1 when none does.
int screenAt(const QVector<QRect>& screens, const QPoint& point);

// The registry values of the screen-capture source (area not inset).
struct ScreenCaptureValues {
    int startX = 0;
    int startY = 0;
    int captureWidth = 0;
    int captureHeight = 0;
    int micUse = 0;
    int pcSoundUse = 0;
};
extern const char* const kScreenCaptureKey;
// False when the registry file could not be written.
bool writeScreenCaptureValues(const QString& registryFile, const ScreenCaptureValues& values);
ScreenCaptureValues readScreenCaptureValues(const QString& registryFile);

// What a start is computed from.
struct RecordInputs {
    int type = kMonitor;
    qint64 startMs = 0; // ms since the epoch, taken once
    QString brandCode;
    QString workFolder; // with or without its trailing "/"

    QString selectedCamera;
    QStringList cameraNames;           // the camera list, in order
    QVector<CamDeviceInfo> cameraCaps; // capability records in the same order
    QString selectedMicrophone;
    QString noMicrophoneText; // the list's entry for no microphone
    QString pcSoundDevice;    // empty when none was found

    int videoRatio = 0;
    int videoQuality = 0;
    int videoFrameRate = 0;
    int audioBitRate = 2;
    int screenQuality = 0;
    int screenFrameRate = 0;
    int recExtension = 0;
    bool useWatermark = false;
    bool pcSoundRecord = false;
    int gpuOption = 0;

    QVector<QRect> screens; // in the platform's order
    QPoint windowCentre;    // centre of the main window
    QRect chosenArea;       // type 3: the area tool's rectangle
    int screenRecordMonitor = -1;
};

struct RecordPlan {
    bool ok = false;  // false: no screen contains the window's centre
    QString baseName; // m_rec_file
    QString fileName; // m_rec_filename
    QString extension;
    kestrum::EngineConfig config;
    QRect captureArea; // screen types: what is recorded (not inset)
    int mainScreen = -1;
    int screenRecordMonitor = -1; // the setting's value after the start
    ScreenCaptureValues registry; // written for screen types
};

RecordPlan buildRecordPlan(const RecordInputs& in);

} // namespace recconfig
