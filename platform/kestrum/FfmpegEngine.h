#pragma once

// The recording engine over the system's ffmpeg: one child process per
// piece, started by absolute path with an argument list. A pause closes the
// piece and a resume starts the next one; the merge joins the pieces by
// stream copy.

#include "platform/kestrum/EncoderCommand.h"
#include "platform/kestrum/KestrumEngine.h"
#include "platform/kestrum/SoundWarmup.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QProcess>
#include <QVector>

#include <future>
#include <memory>

namespace kestrum
{

class FfmpegEngine : public QObject, public KestrumEngine
{
public:
    // probeCacheFile keeps the hardware check's answer between runs; empty:
    // asked anew each run.
    explicit FfmpegEngine(const QString& ffmpegPath, const QString& probeCacheFile = QString());
    ~FfmpegEngine() override;

    void ConfigSetting(const EngineConfig& config) override;
    int StartRecording(int recordType) override;
    QStringList MissingSound() const override { return m_soundMissing; }
    int StopRecording() override;
    void StopRecordingLater(std::function<void(int)> done) override;
    QString ReadLineData() override;
    QString ReadLineMergeData() override;
    QString ReadLineMergeDataKeyword(QString keyword) override;
    void DeviceSave(QString folder) override;
    QString GetDeviceList() override;
    QString GetDurationTime(QString folder) override;
    int SuspendRecording() override;
    void SuspendRecordingLater(std::function<void(int)> done) override;
    int ResumeRecording(int recordType, int pauseCount) override;
    void MergeRecording(int pauseCount) override;
    void DeviceAvailableSetting(QString folder, QString cameraName, int cameraIndex) override;
    bool GPUHardwareCheck(QString folder, int option) override;
    bool HardwareCheckReady() override;
    void PrepareSound(const QString& microphone, bool pcSound, const QString& pcSoundDevice) override;
    void SetAbnormalRecStop() override;
    void SetMergeParam(QString folder, QString firstPieceName) override;
    bool IsEncoderRunning() const override;

    // The hardware encoder the check found; empty: software encoding.
    HardwareEncoder hardwareEncoder() const;
    // The encoder's pid while one runs, else 0.
    qint64 encoderPid() const;
    // When the piece's first frame was grabbed (ms since the epoch), once the
    // encoder has said; -1 before, or for sources without wall-clock stamps.
    double firstFrameAtMs() const;
    // Bounds of the stop: after "q" the encoder gets this long to close the
    // file before it is ended by its pid.
    static constexpr int kStopWaitMs = 15000;
    static constexpr int kMergeWaitMs = 600000;
    // Before "q" the encoder may catch up with what the clock showed, as long
    // as it keeps moving, for at most this long.
    static constexpr int kCatchUpWaitMs = 20000;
    static constexpr int kCatchUpStallMs = 2000;
    // How long after the engine is made the hardware check runs when no
    // answer is kept.
    static constexpr int kLateProbeMs = 8000;

private:
    bool startPiece(int pieceNumber);
    bool endPiece();
    // The end of a piece in steps, so a stop can run without blocking:
    // catching up with the clock, then "q" and the wait for the file's close.
    void beginEnd();
    bool stepEnd(int waitMs); // true once the encoder has ended
    bool finishEnd();         // the piece playable
    void endStepLater();
    void endLater(std::function<void(int)> done, bool releases);
    double clockPositionMs() const;
    bool behindTarget() const;
    void pull(int waitMs = 0) const;
    void consume(const QByteArray& data) const;
    void takeFrames(const QByteArray& data) const;
    void holdCamera(const QString& node);
    void releaseCamera();
    bool resolveInputs(Inputs* inputs, QString* error) const;
    QString piecePath(int n) const;

    QString m_ffmpeg;
    EngineConfig m_config;
    int m_type = -1;
    QString m_base;
    QString m_ext;
    bool m_abnormal = false;
    QString m_probeCacheFile;
    bool m_hardwareChecked = false;
    std::future<HardwareEncoder> m_hardwareProbe; // the late check, once started
    HardwareEncoder m_hardware;

    mutable std::unique_ptr<QProcess> m_proc;
    mutable QByteArray m_partial;
    QSize m_previewSize; // frames on stdout; invalid: none
    mutable QByteArray m_frameBytes;
    QString m_heldNode; // the camera this recording holds
    mutable QString m_lastLine;
    mutable QString m_summaryLine;
    mutable bool m_steady = false; // the piece's time runs with the wall clock
    mutable SoundWarmup m_warmup;  // the sources held open until the encoder reads them
    struct Sample {
        qint64 wallMs;
        double mediaMs;
    };
    mutable QVector<Sample> m_samples;
    mutable double m_mediaMs = -1;    // the encoder's last reported time
    mutable qint64 m_mediaWallMs = 0; // and when it came (m_wall)
    // A screen grab stamps its frames with the wall clock: the first frame's
    // time (ms since the epoch) is where the piece's media time starts.
    mutable double m_originMs = 0;
    mutable bool m_expectOrigin = false;
    bool m_aligned = false;           // the inputs are laid out from m_originMs
    mutable double m_videoLeadMs = 0; // from the origin to the first frame
    int m_framesPerSecond = 0;        // > 0: the piece's position is its frame count
    bool m_paced = false;             // test sources read at their own rate: no start-up burst
    QElapsedTimer m_wall;
    QString m_startError;
    mutable bool m_soundMissingSaid = false;
    mutable QStringList m_soundMissing; // of the running recording, all its pieces

    mutable QMutex m_mutex; // what the save thread reads: the merge's pieces and the last piece
    QString m_mergeFolder;
    QString m_mergeFirst;
    QString m_lastPiece;
    // A screen piece's length when it was told to end, by piece number: the
    // encoder goes on for a moment after that, which the clock does not count.
    QHash<int, qint64> m_pieceEndMs;
    int m_piece = 0;

    enum class Ending { None, CatchingUp, Closing, Terminating, Killing };
    Ending m_ending = Ending::None;
    double m_endTarget = -1;  // the position to catch up with; <= 0: none
    double m_endSeen = -1;
    QElapsedTimer m_endWaited; // since the end began
    QElapsedTimer m_endStill;  // since the encoder last moved on
    QElapsedTimer m_endPhase;  // since the phase began
    std::function<void(int)> m_endDone; // a stop or pause without blocking waits for it
    bool m_endReleasesCamera = true;    // a stop frees the camera, a pause keeps it
};

} // namespace kestrum
