#pragma once

#include "core/records/CamDeviceInfo.h"
#include "platform/kestrum/KestrumEngine.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

struct ConfigInfo;

// The rules of a recording's start, pause and stop that need no window.
namespace recflow
{

// No microphone: an empty name, the list's entry for none, or "NONE".
bool isNoMicrophone(const QString& name, const QString& noneEntry);

// The work folder may hold a recording only when it is a folder of this user
// that nobody else can read or write.
bool isPrivateFolder(const QString& path, QString* why);

// What the start knows when it builds the engine's configuration.
struct StartInput {
    int type = 2;
    qint64 msSinceEpoch = 0;
    QString workFolder; // ends with "/"
    int recExtension = 0;
    QRect area;    // the capture area of types 2 and 3
    QRect monitor; // the monitor numbered by ScreenRecordMonitor
    QString camera;
    QStringList cameras;
    QVector<CamDeviceInfo> cameraInfos;
    QString microphone; // empty: none
    const ConfigInfo* config = nullptr;
    QString pcSoundDevice;
    int gpuOption = 0;
};

struct StartNames {
    QString base;     // ms since the epoch
    QString fileName; // base.ext
};
QString extensionFor(int type, int recExtension);
StartNames names(const StartInput& in);
kestrum::EngineConfig engineConfig(const StartInput& in);

// The wait for the encoder's first progress line: at most 1000 polls of 10 ms.
class EncoderWait
{
public:
    enum Step { Waiting, Started, DeviceError, TimedOut };
    Step feed(const QString& line);
    // The resume's wait: true once a position without "-" was read.
    bool feedResume(const QString& line);
    QString timeText() const { return m_time; }
    int polls() const { return m_polls; }

private:
    QString m_time;
    int m_polls = 0;
    int m_waitedMs = 0;
};

// The encoder's position in ms from "hh:mm:ss.cc": the seconds with hundredths.
double offsetMs(const QString& timeText);

// A pause of a camera or sound recording reads the engine's length of the piece.
struct PauseShift {
    bool valid = false; // the text had hours, minutes and seconds
    int parts = 0;
    double engineMs = 0;
};
PauseShift pauseShift(const QString& duration);

// The media position of the stop: a stop while paused ends where the pause began.
int stopPosition(int clockMs, bool paused, int pausePosition);

} // namespace recflow
