#include "recording/control/RecordFlow.h"

#include "core/brand/Brand.h"
#include "core/settings/ConfigInfo.h"

#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace recflow
{

bool isNoMicrophone(const QString& name, const QString& noneEntry)
{
    return name.isEmpty() || name == noneEntry || name == QLatin1String("NONE");
}

bool isPrivateFolder(const QString& path, QString* why)
{
    struct stat st {
    };
    const QByteArray native = QFile::encodeName(path);
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (why)
            *why = QStringLiteral("not a folder");
        return false;
    }
    if (st.st_uid != ::getuid()) {
        if (why)
            *why = QStringLiteral("owned by another user");
        return false;
    }
    if (st.st_mode & (S_IRWXG | S_IRWXO)) {
        if (why)
            *why = QStringLiteral("open to other users");
        return false;
    }
    return true;
}

QString extensionFor(int type, int recExtension)
{
    if (type == 0)
        return QStringLiteral("mp4");
    if (type == 1)
        return QStringLiteral("mp3");
    return recExtension == 1 ? QStringLiteral("flv") : QStringLiteral("mp4");
}

StartNames names(const StartInput& in)
{
    StartNames n;
    n.base = QString::number(in.msSinceEpoch);
    n.fileName = QStringLiteral("%1.%2").arg(n.base, extensionFor(in.type, in.recExtension));
    return n;
}

namespace
{
struct Rate {
    int kbps;
    int preset;
};

Rate screenRate(int width)
{
    if (width > 1920)
        return {10000, 0};
    if (width > 1280)
        return {5000, 0};
    if (width > 640)
        return {1000, 2};
    return {500, 2};
}

int withQuality(int kbps, int quality)
{
    const double factor = quality == 1 ? 0.7 : quality == 2 ? 0.4 : 1.0;
    return int(kbps * factor);
}

const struct {
    const char* text;
    int kbps;
    int preset;
} kVideoRatio[8] = {{"160x120", 250, 3},   {"320x240", 500, 3},   {"432x240", 750, 3},
                    {"640x360", 1000, 3},  {"640x480", 1000, 3},  {"864x480", 1500, 3},
                    {"1280x720", 2500, 0}, {"1920x1080", 5000, 0}};
} // namespace

kestrum::EngineConfig engineConfig(const StartInput& in)
{
    const ConfigInfo& c = *in.config;
    kestrum::EngineConfig e;
    e.brandCode = brand::current().codeName;
    QString folder = in.workFolder;
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    e.folder = folder;
    e.fileName = names(in).fileName;
    e.microphone = in.microphone.isEmpty() ? QStringLiteral("none") : in.microphone;
    e.audioBitRateIndex = c.AudioBitRate;
    e.hardwareEncoding = in.gpuOption;
    int camIndex = 0;
    for (int i = 0; i < in.cameras.size(); ++i)
        if (in.cameras[i] == in.camera)
            camIndex = i;
    e.cameraIndex = camIndex;
    e.mjpegCamera =
        camIndex < in.cameraInfos.size() && in.cameraInfos[camIndex].codec == QLatin1String("mjpeg");
    if (in.type == 0) {
        const int r = qBound(0, c.rec_videoratio, 7);
        e.camera = in.camera;
        e.resolution = QLatin1String(kVideoRatio[r].text);
        e.preset = kVideoRatio[r].preset;
        e.videoBitRate = withQuality(kVideoRatio[r].kbps, c.VideoQuality);
        e.frameRateIndex = c.VideoFrameRate;
    } else if (in.type >= 2) {
        const Rate rate = screenRate(in.area.width());
        e.resolution = QStringLiteral("%1x%2").arg(in.monitor.width()).arg(in.monitor.height());
        e.preset = rate.preset;
        e.videoBitRate = withQuality(rate.kbps, c.ScreenQuality);
        e.frameRateIndex = c.ScreenFrameRate;
        e.watermark = c.use_watermark_recScreen;
        e.captureRect = QRect(in.area.x() + 1, in.area.y() + 1, in.area.width() - 1, in.area.height() - 1);
    }
    e.captureRect = in.type >= 2 ? e.captureRect : QRect(0, 0, 0, 0);
    e.pcSound = c.rec_pcsound && !in.pcSoundDevice.isEmpty();
    e.pcSoundDevice = in.pcSoundDevice;
    return e;
}

EncoderWait::Step EncoderWait::feed(const QString& line)
{
    const int at = line.lastIndexOf(QLatin1String("time="));
    if (at >= 0) {
        m_time = line.mid(at + 5, 11);
        return Started;
    }
    if (line.contains(QLatin1String("Could not")))
        return DeviceError;
    ++m_polls;
    m_waitedMs += 10;
    return m_waitedMs >= 10000 ? TimedOut : Waiting;
}

bool EncoderWait::feedResume(const QString& line)
{
    const int first = line.indexOf(QLatin1String("time="));
    if (first < 1)
        return false;
    m_time = line.mid(line.lastIndexOf(QLatin1String("time=")) + 5, 11);
    ++m_polls;
    return !m_time.contains(QLatin1Char('-'));
}

double offsetMs(const QString& timeText)
{
    if (timeText.size() < 11)
        return 0;
    bool ok = false;
    const double seconds = timeText.mid(6, 5).toDouble(&ok);
    return ok ? seconds * 1000.0 : 0;
}

PauseShift pauseShift(const QString& duration)
{
    PauseShift s;
    const QStringList parts = duration.split(QLatin1Char(':'));
    s.parts = parts.size();
    if (parts.size() < 3)
        return s;
    bool okH = false, okM = false, okS = false;
    const double h = parts[0].toDouble(&okH);
    const double m = parts[1].toDouble(&okM);
    const double sec = parts[2].toDouble(&okS);
    if (!okH || !okM || !okS)
        return s;
    s.valid = true;
    s.engineMs = h * 3600 * 1000 + m * 60 * 1000 + sec * 1000;
    return s;
}

int stopPosition(int clockMs, bool paused, int pausePosition)
{
    return paused ? pausePosition : clockMs;
}

} // namespace recflow
