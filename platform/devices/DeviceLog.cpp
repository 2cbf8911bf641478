/*
 * Turns the devices found into text listings and writes them to a folder. DeviceSave() gathers
 * cameras and sound sources into a Listing, keeps a copy in g_last and writes it out.
 * DeviceAvailableSetting() looks a camera name up in that copy, so it depends on an earlier
 * DeviceSave(); it then probes the node through v4l2, or takes a fixed set for the test camera,
 * and writes the formats. The line builders touch neither files nor devices, and g_lastMutex
 * guards the shared copy.
 */
#include "platform/devices/DeviceLog.h"

#include "platform/devices/DeviceList.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSaveFile>
#include <QSize>
#include <QTextStream>

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

namespace devices
{

const char* const kPcSoundName = "virtual-audio-capturer";
const char* const kTestCameraEnv = "VISTREL_TEST_CAMERA";
const char* const kTestCameraNode = "test";

namespace
{

const QString kPrefix = QStringLiteral("[devices @ list] ");

// The standard sizes a stepwise or continuous range is sampled at.
const QSize kStandardSizes[] = {{160, 120}, {320, 240}, {432, 240},  {640, 360},
                                {640, 480}, {864, 480}, {1280, 720}, {1920, 1080}};

// Six significant digits without trailing zeros: 30 gives "30" and 30000/1001 gives "29.97".
QString num(double v)
{
    return QString::number(v, 'g', 6);
}

// A name never breaks the quoted field it is written in.
QString quoted(const QString& s)
{
    QString clean = s;
    clean.replace(QLatin1Char('"'), QLatin1Char('\''));
    clean.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QLatin1Char('"') + clean + QLatin1Char('"');
}

// Guards g_last. It is held just for the copy or the lookup, not while devices are probed or files
// written.
QMutex g_lastMutex;
Listing g_last; // what DeviceAvailableSetting looks camera names up in

// QSaveFile writes to a temporary file and puts it in place on commit(), so a reader finds the old
// listing or the complete new one, not half of it.
bool writeLines(const QString& path, const QStringList& lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    out.setCodec("UTF-8");
    for (const QString& line : lines)
        out << line << '\n';
    // The stream has its own buffer, which must reach the file before commit().
    out.flush();
    return file.commit();
}

QString fourccName(quint32 f, bool* compressed)
{
    *compressed = false;
    switch (f) {
    case V4L2_PIX_FMT_MJPEG:
    case V4L2_PIX_FMT_JPEG:
        *compressed = true;
        return QStringLiteral("mjpeg");
    case V4L2_PIX_FMT_H264:
        *compressed = true;
        return QStringLiteral("h264");
    case V4L2_PIX_FMT_YUYV:
        return QStringLiteral("yuyv422");
    case V4L2_PIX_FMT_NV12:
        return QStringLiteral("nv12");
    case V4L2_PIX_FMT_YUV420:
        return QStringLiteral("yuv420p");
    default: {
        // A fourcc holds its first character in the lowest byte, so 'R','G','B','3' becomes
        // "rgb3". Trimming removes the spaces that pad shorter codes.
        const char c[5] = {char(f & 0xff), char((f >> 8) & 0xff), char((f >> 16) & 0xff),
                           char((f >> 24) & 0xff), 0};
        return QString::fromLatin1(c).trimmed().toLower();
    }
    }
}

// Gives the slowest and fastest rate at one size, or 0 and 0 when the driver lists no usable
// interval.
FrameRateRange rates(int fd, quint32 format, int w, int h)
{
    FrameRateRange r;
    v4l2_frmivalenum iv{};
    iv.pixel_format = format;
    iv.width = quint32(w);
    iv.height = quint32(h);
    bool any = false;
    // The driver reports seconds per frame, so the fraction is turned over: 1/30 gives 30 fps. The
    // first value sets both ends, as otherwise the initial 0 would remain the minimum.
    auto take = [&](const v4l2_fract& f) {
        if (f.numerator == 0 || f.denominator == 0)
            return;
        const double fps = double(f.denominator) / double(f.numerator);
        r.minFps = any ? std::min(r.minFps, fps) : fps;
        r.maxFps = any ? std::max(r.maxFps, fps) : fps;
        any = true;
    };
    for (iv.index = 0; ::ioctl(fd, VIDIOC_ENUM_FRAMEINTERVALS, &iv) == 0; ++iv.index) {
        if (iv.type == V4L2_FRMIVAL_TYPE_DISCRETE) {
            take(iv.discrete);
        } else {
            // The shortest interval is the highest rate: a range from 1/30 to 1/5 ends up as 5 to
            // 30 fps. A range is a single entry, so the loop stops here.
            take(iv.stepwise.min);
            take(iv.stepwise.max);
            break;
        }
    }
    return r;
}

} // namespace

// Tries rising numbers until the name is free, also against names that already look numbered:
// "Camera #2", "Camera", "Camera" becomes "Camera #2", "Camera", "Camera #3". The result has the
// order and length of the input, which callers rely on to match it by index.
QStringList uniqueNames(const QStringList& names)
{
    QStringList out;
    for (const QString& name : names) {
        QString candidate = name;
        for (int n = 2; out.contains(candidate); ++n)
            candidate = QStringLiteral("%1 #%2").arg(name).arg(n);
        out.append(candidate);
    }
    return out;
}

QStringList deviceInfoLines(const Listing& listing)
{
    QStringList lines;
    lines << kPrefix + QStringLiteral("DirectShow video devices (some may be both video and audio devices)");
    for (const DeviceEntry& cam : listing.cameras) {
        lines << kPrefix + QStringLiteral(" ") + quoted(cam.name);
        lines << kPrefix + QStringLiteral("    Alternative name ") + quoted(cam.node);
    }
    lines << kPrefix + QStringLiteral("DirectShow audio devices");
    for (const DeviceEntry& mic : listing.microphones) {
        lines << kPrefix + QStringLiteral(" ") + quoted(mic.name);
        lines << kPrefix + QStringLiteral("    Alternative name ") + quoted(mic.node);
    }
    // The monitor source is listed among the audio devices under a fixed name; its real source
    // name goes in the line below.
    if (!listing.pcSoundSource.isEmpty()) {
        lines << kPrefix + QStringLiteral(" ") + quoted(QString::fromLatin1(kPcSoundName));
        lines << kPrefix + QStringLiteral("    Alternative name ") + quoted(listing.pcSoundSource);
    }
    if (listing.microphones.isEmpty() && listing.pcSoundSource.isEmpty())
        lines << kPrefix + QStringLiteral("Could not enumerate audio only devices (or none found).");
    // The closing line is the one without the prefix.
    lines << QStringLiteral("dummy: Immediate exit requested");
    return lines;
}

QStringList capabilityLines(const QVector<FormatCaps>& formats)
{
    QStringList lines;
    lines << kPrefix + QStringLiteral("DirectShow video device options (from video devices)");
    // Raw formats first: once a compressed format is listed, readers take no
    // further raw line.
    QVector<FormatCaps> ordered = formats;
    // The sort is stable, so formats keep their given order within each group: mjpeg, yuyv422,
    // nv12 becomes yuyv422, nv12, mjpeg.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const FormatCaps& a, const FormatCaps& b) { return !a.compressed && b.compressed; });
    for (const FormatCaps& f : ordered) {
        const QString key = f.compressed ? QStringLiteral("vcodec=") : QStringLiteral("pixel_format=");
        for (const FormatCaps::Size& s : f.sizes) {
            const QString size = QStringLiteral("%1x%2").arg(s.width).arg(s.height);
            // One line per size, such as "pixel_format=yuyv422  min s=640x480 fps=5 max s=640x480
            // fps=30". The size fills both places marked %3. Passing the texts in one arg() call
            // keeps a percent sign in a format name from being taken as a placeholder.
            lines << kPrefix + QStringLiteral("  %1%2  min s=%3 fps=%4 max s=%3 fps=%5")
                                   .arg(key, f.name, size, num(s.rates.minFps), num(s.rates.maxFps));
        }
    }
    return lines;
}

// Two formats, one raw and one compressed, with the eight standard sizes each.
QVector<FormatCaps> testCameraFormats()
{
    QVector<FormatCaps> formats(2);
    formats[0].name = QStringLiteral("yuyv422");
    formats[1].name = QStringLiteral("mjpeg");
    formats[1].compressed = true;
    for (FormatCaps& f : formats)
        for (const QSize& s : kStandardSizes)
            f.sizes.append({s.width(), s.height(), {5, 30}});
    return formats;
}

QVector<FormatCaps> probeCamera(const QString& node)
{
    QVector<FormatCaps> formats;
    const int fd = ::open(node.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return formats;
    v4l2_fmtdesc desc{};
    desc.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    // The driver ends each enumeration by failing the ioctl at the first index past its last
    // entry.
    for (desc.index = 0; ::ioctl(fd, VIDIOC_ENUM_FMT, &desc) == 0; ++desc.index) {
        FormatCaps caps;
        caps.name = fourccName(desc.pixelformat, &caps.compressed);
        v4l2_frmsizeenum fs{};
        fs.pixel_format = desc.pixelformat;
        for (fs.index = 0; ::ioctl(fd, VIDIOC_ENUM_FRAMESIZES, &fs) == 0; ++fs.index) {
            if (fs.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
                const int w = int(fs.discrete.width), h = int(fs.discrete.height);
                caps.sizes.append({w, h, rates(fd, desc.pixelformat, w, h)});
                continue;
            }
            const auto& sw = fs.stepwise;
            // A range could hold thousands of sizes, so just the standard ones that fit are
            // listed.
            for (const QSize& s : kStandardSizes) {
                const quint32 w = quint32(s.width()), h = quint32(s.height());
                const bool inRange =
                    w >= sw.min_width && w <= sw.max_width && h >= sw.min_height && h <= sw.max_height;
                // Steps count from the minimum: with a minimum width of 32 and a step of 64, 640
                // fails because 608 % 64 is 32. The subtraction is unsigned and wraps below the
                // minimum, but inRange rejects those sizes. A step of 0 is accepted first, since
                // the remainder by 0 is undefined.
                const bool onStep = (sw.step_width == 0 || (w - sw.min_width) % sw.step_width == 0) &&
                                    (sw.step_height == 0 || (h - sw.min_height) % sw.step_height == 0);
                if (inRange && onStep)
                    caps.sizes.append(
                        {s.width(), s.height(), rates(fd, desc.pixelformat, s.width(), s.height())});
            }
            break;
        }
        // A format without a listed size would yield no line, so it is left out.
        if (!caps.sizes.isEmpty())
            formats.append(caps);
    }
    ::close(fd);
    return formats;
}

bool DeviceSave(const QString& folder)
{
    Listing listing;
    const QVector<VideoDevice> video = videoCaptureNodes();
    QStringList names;
    for (const VideoDevice& d : video)
        names.append(d.name);
    if (!qEnvironmentVariableIsEmpty(kTestCameraEnv))
        names.append(QStringLiteral("Vistrel Test Camera"));
    // Made unique after the test camera is added, so a real camera of the same name keeps it and
    // the test camera gets "#2".
    names = uniqueNames(names);
    // Real cameras come first in the same order as video, so an index past its end can only be the
    // test camera.
    for (int i = 0; i < names.size(); ++i)
        listing.cameras.append(
            {names[i], i < video.size() ? video[i].node : QString::fromLatin1(kTestCameraNode)});

    // Blocks the caller while the sound server answers, up to the default time limit. Without a
    // server the lists are empty and the log says so.
    const AudioSources audio = audioSources();
    for (int i = 0; i < audio.inputs.size(); ++i)
        listing.microphones.append({audio.inputs[i], audio.inputNames.value(i)});
    listing.pcSoundSource = audio.monitorName;

    {
        // Stored before the file is written, so camera lookups work on the new listing even when
        // writing fails.
        QMutexLocker lock(&g_lastMutex);
        g_last = listing;
    }
    return writeLines(QDir(folder).filePath(QStringLiteral("deviceinfo.log")), deviceInfoLines(listing));
}

// cameraName must be the display name from the listing, including a suffix such as "#2". The index
// goes into the file name and does not select the camera.
bool DeviceAvailableSetting(const QString& folder, const QString& cameraName, int index)
{
    QString node;
    {
        QMutexLocker lock(&g_lastMutex);
        for (const DeviceEntry& cam : g_last.cameras)
            if (cam.name == cameraName)
                node = cam.node;
    }
    // Nothing was copied out: the name is unknown or no listing has been made yet.
    if (node.isEmpty())
        return false;
    // Probing runs on the copied node after the lock is released, so a slow driver does not hold
    // up DeviceSave(). A camera that cannot be opened gives no formats, and the file then holds
    // the heading alone.
    const QVector<FormatCaps> formats =
        node == QLatin1String(kTestCameraNode) ? testCameraFormats() : probeCamera(node);
    return writeLines(QDir(folder).filePath(QStringLiteral("devicesetting_%1.log").arg(index)),
                      capabilityLines(formats));
}

} // namespace devices
