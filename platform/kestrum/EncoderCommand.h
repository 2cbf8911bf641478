#pragma once

// The encoder's command lines, built from the configuration and from inputs
// that were already mapped to our own ids and checked: a device node, a
// sound-server source name, an X display. Nothing here starts a process.

#include "platform/kestrum/HardwareEncoder.h"
#include "platform/kestrum/KestrumEngine.h"

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace kestrum
{

// "test" records ffmpeg's lavfi sources instead of the screen and devices.
extern const char* const kInputProfileEnv; // VISTREL_RECORD_INPUT
bool testInputProfile();

// The area a capture rectangle stands for (it is inset by one pixel at the
// top left), with its sizes rounded down to even numbers for the encoder.
QRect captureAreaOf(const QRect& captureRect);

int framesPerSecond(int frameRateIndex); // 5, 10, 15, 20, 25, 30
int audioKbps(int audioBitRateIndex);    // 96, 128, 192, 256, 320
constexpr int kSoundRate = 48000;        // what the sound server is asked for
QString encoderPreset(int preset);

// Accepted forms of the ids that reach a command line.
bool isVideoNode(const QString& node);       // /dev/videoN
bool isSoundSourceName(const QString& name); // a sound-server source name
bool isDisplayName(const QString& display);  // ":99", "host:0.0"
bool isSizeText(const QString& size);        // "1280x720"

// Where one piece records from.
struct Inputs {
    bool test = false;
    QString display;          // screen types
    QString cameraNode;       // type 0; "test" for the test camera
    QString microphone;       // source name; empty: none
    QString pcSound;          // monitor source name; empty: none
    QString watermark;        // image file, screen types; empty: none
    HardwareEncoder hardware; // empty: libx264
    QSize preview;            // type 0: raw RGB frames of this size also go to stdout
    // The wall clock's ms since the epoch where the piece's time starts; 0:
    // each input starts the file's time at its own first frame.
    qint64 originMs = 0;
};

// The size of the camera frames handed to the preview: at most 640 wide.
QSize previewFrameSize(const QString& cameraSize);

struct Command {
    bool ok = false;
    QString error;
    QStringList arguments;
    // The inputs keep their own wall-clock stamps and are laid out from
    // `Inputs::originMs`: the file's time is the wall clock less the origin.
    // The encoder's reported time then counts from its first report, so the
    // video's position is read from its frame count.
    bool wallClockTimes = false;
};

// One piece of a recording of `recordType` written to `output`.
Command encoderCommand(int recordType, const EngineConfig& config, const Inputs& inputs,
                       const QString& output);

// The concat list of the pieces, and the merge of it into `output`. A piece
// with an out point (ms, > 0) in `outPointsMs` ends there.
QByteArray concatList(const QStringList& pieces, const QList<qint64>& outPointsMs = {});
// `fps` > 0 puts the video of an mp4 on a time base of whole frames, so the
// joins between pieces fall on frame boundaries; of `stamped` pieces (frames
// at their own moments) on thousandths of a frame, so each frame keeps its moment.
QStringList mergeArguments(const QString& listFile, const QString& output, int fps = 0, bool stamped = false);

// A length as the engine reports it: "hh:mm:ss.cc".
QString durationText(qint64 ms);

// The file name of the watermark image of an edition.
QString watermarkFileName(const QString& brandCode);

} // namespace kestrum
