#pragma once

#include <functional>
// A recording engine without an encoder: it writes a short clip where the real
// one writes its pieces, reports progress at once and remembers every call.

#include "platform/kestrum/KestrumEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

class FakeEngine : public kestrum::KestrumEngine
{
public:
    kestrum::EngineConfig config;
    QStringList calls;
    bool running = false;
    int stopResult = 1;
    int startResult = 1;
    QString progressLine = QStringLiteral("frame=   10 fps=30 time=00:00:00.52 bitrate= 800kbits/s");
    QString duration = QStringLiteral("0:00:01.00");
    bool merged = false;

    QString piece(int n) const
    {
        const QFileInfo f(config.fileName);
        const QString base = f.completeBaseName();
        const QString name =
            n == 0 ? config.fileName : QStringLiteral("%1_%2.%3").arg(base).arg(n).arg(f.suffix());
        return QDir(config.folder).filePath(name);
    }
    // The save plays what it places: every piece is a clip ffmpeg made once.
    static QByteArray clip()
    {
        static const QByteArray bytes = [] {
            QTemporaryDir dir;
            const QString file = dir.filePath(QStringLiteral("clip.mkv"));
            QProcess ffmpeg;
            ffmpeg.start(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
                         {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"),
                          QStringLiteral("lavfi"), QStringLiteral("-i"),
                          QStringLiteral("testsrc=size=64x48:rate=5"), QStringLiteral("-t"),
                          QStringLiteral("0.6"), QStringLiteral("-f"), QStringLiteral("matroska"), file});
            ffmpeg.waitForFinished(60000);
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        return bytes;
    }
    static void touch(const QString& path)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(clip());
    }

    // Runs as the encoder is told to start, before its first frame.
    std::function<void()> atStart;

    void ConfigSetting(const kestrum::EngineConfig& c) override
    {
        config = c;
        calls << QStringLiteral("ConfigSetting");
    }
    int StartRecording(int type) override
    {
        calls << QStringLiteral("StartRecording %1").arg(type);
        if (atStart)
            atStart();
        if (!startResult)
            return 0;
        running = true;
        quiet = quietReads;
        touch(piece(0));
        return startResult;
    }
    int StopRecording() override
    {
        calls << QStringLiteral("StopRecording");
        // An encoder catching up before it closes its file.
        if (stopHoldMs > 0)
            QThread::msleep(ulong(stopHoldMs));
        running = false;
        return stopResult;
    }
    int stopHoldMs = 0;
    void StopRecordingLater(std::function<void(int)> done) override
    {
        if (stopHoldMs <= 0) {
            done(StopRecording());
            return;
        }
        calls << QStringLiteral("StopRecordingLater");
        QTimer::singleShot(stopHoldMs, [this, done] {
            running = false;
            done(stopResult);
        });
    }
    // Reads before the encoder of a start or resume reports its first position.
    int quietReads = 0;
    int quiet = 0;
    QString ReadLineData() override
    {
        if (!running)
            return QString();
        return quiet-- > 0 ? QStringLiteral("encoder starting") : progressLine;
    }
    QString ReadLineMergeData() override { return QString(); }
    QString ReadLineMergeDataKeyword(QString keyword) override { return merged ? keyword : QString(); }
    void DeviceSave(QString) override {}
    QString GetDeviceList() override { return QString(); }
    QString GetDurationTime(QString) override { return duration; }
    int SuspendRecording() override
    {
        calls << QStringLiteral("SuspendRecording");
        return 1;
    }
    // An encoder catching up before it closes the paused piece.
    int suspendHoldMs = 0;
    void SuspendRecordingLater(std::function<void(int)> done) override
    {
        if (suspendHoldMs <= 0) {
            done(SuspendRecording());
            return;
        }
        calls << QStringLiteral("SuspendRecordingLater");
        QTimer::singleShot(suspendHoldMs, [done] { done(1); });
    }
    int ResumeRecording(int type, int pauseCount) override
    {
        calls << QStringLiteral("ResumeRecording %1 %2").arg(type).arg(pauseCount);
        quiet = quietReads;
        touch(piece(pauseCount));
        return 1;
    }
    void MergeRecording(int pauseCount) override
    {
        calls << QStringLiteral("MergeRecording %1").arg(pauseCount);
        const QFileInfo f(config.fileName);
        touch(QDir(config.folder)
                  .filePath(QStringLiteral("%1_merge.%2").arg(f.completeBaseName(), f.suffix())));
        merged = true;
    }
    void DeviceAvailableSetting(QString, QString, int) override {}
    // The hardware check's trial encodes still run in the background: asked
    // now, the check would wait for them.
    bool hardwareReady = true;
    bool HardwareCheckReady() override { return hardwareReady; }
    bool GPUHardwareCheck(QString, int) override
    {
        calls << QStringLiteral("GPUHardwareCheck");
        if (!hardwareReady)
            QThread::msleep(1500);
        return false;
    }
    void SetAbnormalRecStop() override { calls << QStringLiteral("SetAbnormalRecStop"); }
    void SetMergeParam(QString, QString) override {}
    bool IsEncoderRunning() const override { return running; }
    QStringList missingSound;
    QStringList MissingSound() const override { return missingSound; }
};
