#pragma once

// Hardware H.264 encoding through ffmpeg: which of the encoders we know the
// installed ffmpeg offers, and which of them really encodes on this machine.

#include <QString>
#include <QStringList>

namespace kestrum
{

struct HardwareEncoder {
    QString name;       // "h264_vaapi", "h264_nvenc", "h264_qsv"; empty: software
    QString renderNode; // h264_vaapi: the render node it encodes on
    bool isEmpty() const { return name.isEmpty(); }
};

// The known encoders that `ffmpeg -encoders` lists, in the order they are tried.
QStringList listedHardwareEncoders(const QString& encodersOutput);

// The first render node of the folder ("/dev/dri/renderD128"); empty when none.
QString firstRenderNode(const QString& driFolder = QStringLiteral("/dev/dri"));

// Options before the inputs, and the video filter the frames pass before the
// encoder (empty: none).
QStringList hardwareDeviceArguments(const HardwareEncoder& encoder);
QString hardwareUploadFilter(const HardwareEncoder& encoder);

// The one-second encode of a test source that tells whether `encoder` works.
QStringList trialArguments(const HardwareEncoder& encoder);

// Asks `ffmpeg` (absolute path) for its encoders and tries each known one;
// the first that encodes, or none.
HardwareEncoder findHardwareEncoder(const QString& ffmpeg,
                                    const QString& driFolder = QStringLiteral("/dev/dri"));

// The same answer kept in `cacheFile` for one ffmpeg build (its path, size
// and time) and the render nodes the machine has: the trial encodes run only
// when no answer for them is kept. An empty cacheFile keeps nothing.
HardwareEncoder cachedHardwareEncoder(const QString& ffmpeg, const QString& cacheFile,
                                      const QString& driFolder = QStringLiteral("/dev/dri"));
// Only the kept answer, without a trial: false when none is kept for them.
bool keptHardwareEncoder(const QString& ffmpeg, const QString& cacheFile, HardwareEncoder* out,
                         const QString& driFolder = QStringLiteral("/dev/dri"));

} // namespace kestrum
