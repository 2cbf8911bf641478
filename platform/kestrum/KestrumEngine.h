#pragma once

// The recording engine: records the screen, a camera and sound by running the
// system encoder as a child process, one piece per pause, and merges the
// pieces at the end. The window talks to it only through this interface, so
// tests can put a fake engine in its place.

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace kestrum
{

// What the next start records and how, in the engine's argument order.
struct EngineConfig {
    QString brandCode;
    QString folder;   // the work folder, no trailing "/"
    QString fileName; // "<ms since epoch>.<ext>"
    QString camera;   // type 0 only
    QString microphone; // "none" when no microphone is used
    QString resolution; // "WxH", empty for sound only
    int preset = 0;
    int videoBitRate = 0; // kbps
    int frameRateIndex = 0;
    int audioBitRateIndex = 0;
    bool watermark = false;
    int hardwareEncoding = 0;
    bool mjpegCamera = false;
    int cameraIndex = 0;
    QRect captureRect; // screen types: the area inset by one pixel at the top left
    int reserved = 0;
    bool pcSound = false;
    QString pcSoundDevice;
    // The PC sound was asked for, also when no source for it was found (and
    // pcSound is off): a video without it says so.
    bool pcSoundWanted = false;
};

class KestrumEngine
{
public:
    virtual ~KestrumEngine() = default;

    virtual void ConfigSetting(const EngineConfig& config) = 0;
    // Non-zero when the encoder started.
    virtual int StartRecording(int recordType) = 0;
    // Zero when the stop failed; on return the file is closed and playable.
    virtual int StopRecording() = 0;
    // The stop without waiting for the encoder: `done` gets StopRecording's
    // result once the file is closed, from the event loop of the caller's
    // thread. Engines that close at once answer before returning.
    virtual void StopRecordingLater(std::function<void(int)> done) { done(StopRecording()); }
    // The encoder's latest output line.
    virtual QString ReadLineData() = 0;
    virtual QString ReadLineMergeData() = 0;
    // Holds `keyword` once the merge is done.
    virtual QString ReadLineMergeDataKeyword(QString keyword) = 0;
    // "deviceinfo.log" complete in `folder` on return.
    virtual void DeviceSave(QString folder) = 0;
    virtual QString GetDeviceList() = 0;
    // The recorded length as "h:m:s.fraction".
    virtual QString GetDurationTime(QString folder) = 0;
    virtual int SuspendRecording() = 0;
    // The pause without waiting for the encoder to close its piece: `done`
    // gets SuspendRecording's result as StopRecordingLater's gets its own.
    virtual void SuspendRecordingLater(std::function<void(int)> done) { done(SuspendRecording()); }
    virtual int ResumeRecording(int recordType, int pauseCount) = 0;
    // Merges the pieces into "<base>_merge.<ext>" in the work folder; the
    // pieces stay; progress in "mergereport.log".
    virtual void MergeRecording(int pauseCount) = 0;
    // That camera's capability log complete in `folder` on return.
    virtual void DeviceAvailableSetting(QString folder, QString cameraName, int cameraIndex) = 0;
    virtual bool GPUHardwareCheck(QString folder, int option) = 0;
    // Whether GPUHardwareCheck answers without waiting for trial encodes; when
    // not, they are started in the background and a later call answers.
    virtual bool HardwareCheckReady() { return true; }
    // The next recording's sound sources, opened ahead (during a countdown)
    // so the encoder's own open of them does not wait; the start lets go.
    virtual void PrepareSound(const QString& /*microphone*/, bool /*pcSound*/, const QString& /*pcSoundDevice*/) {}
    virtual void SetAbnormalRecStop() = 0;
    virtual void SetMergeParam(QString folder, QString firstPieceName) = 0;

    // Whether the encoder child of the running recording is still alive.
    virtual bool IsEncoderRunning() const = 0;
    // The sound sources the last recording went without (no sound server,
    // a device gone); empty when it had all it asked for.
    virtual QStringList MissingSound() const { return {}; }
};

} // namespace kestrum
