#include "camera/devices/DeviceLogParser.h"

#include <QDebug>
#include <QFile>
#include <QTextStream>

namespace DeviceLogParser
{

namespace
{

const char* const kVideoHeader = "DirectShow video devices";
const char* const kAudioHeader = "DirectShow audio devices";
const char* const kAltName = "Alternative name";
const char* const kScreenSource = "screen-capture-recorder";
const char* const kExit = "dummy: Immediate exit requested";
const char* const kNoAudio = "Could not enumerate audio only devices (or none found)";
const char* const kSizeNames[CamDeviceInfo::kSizeCount] = {"160x120", "320x240", "432x240",  "640x360",
                                                           "640x480", "864x480", "1280x720", "1920x1080"};

bool has(const QString& line, const char* text)
{
    return line.contains(QLatin1String(text));
}

// Between the first double quote and the next; a line without quotes whole.
QString quotedName(const QString& line)
{
    const int first = line.indexOf(QLatin1Char('"'));
    if (first < 0)
        return line;
    const int second = line.indexOf(QLatin1Char('"'), first + 1);
    return line.mid(first + 1, second < 0 ? -1 : second - first - 1);
}

float number(const QString& text)
{
    bool ok = false;
    const float v = text.trimmed().toFloat(&ok);
    return ok ? v : 0.0f;
}

QString span(const QString& line, int from, int to)
{
    if (from < 0 || from > line.size())
        return QString();
    return to < 0 ? line.mid(from) : line.mid(from, qMax(0, to - from));
}

struct Texts {
    QString min, max, size;
};

// "... min s=640x480 fps=5 max s=640x480 fps=30": the two rates and the size.
Texts texts(const QString& line)
{
    Texts t;
    const int first = line.indexOf(QLatin1String("fps="));
    if (first >= 0) {
        const int start = first + 4;
        const int max = line.indexOf(QLatin1String("max"), start);
        t.min = max < 0 ? QString() : span(line, start, max - 1);
        const int second = line.indexOf(QLatin1String("fps="), start);
        t.max = second < 0 ? QString() : line.mid(second + 4);
    }
    const int sizeAt = line.lastIndexOf(QLatin1String("max s="));
    const int lastFps = line.lastIndexOf(QLatin1String("fps="));
    if (sizeAt >= 0 && lastFps > sizeAt)
        t.size = span(line, sizeAt + 6, lastFps - 1);
    return t;
}

int sizeIndex(const QString& size)
{
    for (int i = 0; i < CamDeviceInfo::kSizeCount; ++i)
        if (size == QLatin1String(kSizeNames[i]))
            return i;
    return -1;
}

} // namespace

QStringList readLines(const QString& path, bool* exists)
{
    QStringList lines;
    QFile file(path);
    const bool open = file.open(QIODevice::ReadOnly | QIODevice::Text);
    if (exists)
        *exists = open;
    if (!open)
        return lines;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    while (!in.atEnd())
        lines.append(in.readLine());
    return lines;
}

Listing parseDeviceInfo(const QStringList& lines, const std::function<void(const QString&, int)>& onCamera)
{
    Listing out;
    int v = 0, a = 0;
    QString last; // the device an "Alternative name" line belongs to
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (has(line, kVideoHeader))
            v = i + 1;
        if (i == v && i != 0) {
            if (!has(line, kAudioHeader) && !has(line, kAltName) && !has(line, kScreenSource)) {
                const QString name = quotedName(line);
                qDebug() << "getDeviceInfo | video |  " << name << v;
                out.cameras.append(name);
                last = name;
                qDebug() << "device_cam size:" << out.cameras.size();
                if (onCamera)
                    onCamera(name, out.cameras.size() - 1);
                ++v;
            } else if (has(line, kAltName) || has(line, kScreenSource)) {
                if (has(line, kScreenSource))
                    last.clear();
                else if (!last.isEmpty())
                    out.altNames.insert(last, quotedName(line));
                ++v;
            } else if (has(line, kAudioHeader)) {
                v = 0;
                a = i + 1;
                last.clear();
            }
        }
        if (i == a && i != 0) {
            if (!has(line, kAltName) && !has(line, kExit) && !has(line, kNoAudio)) {
                const QString name = quotedName(line);
                qDebug() << "getDeviceInfo | audio | " << name << a;
                last.clear();
                if (name.contains(QStringLiteral("스테레오 믹스")) ||
                    name.contains(QLatin1String("Stereo Mix"))) {
                    qDebug() << "getDeviceInfo | Found Mix Device | deviceString : " << name;
                } else if (name.contains(QLatin1String("virtual-audio-capturer"))) {
                    qDebug() << "getDeviceInfo | Found virtual-audio-capturer | deviceString : " << name;
                    out.pcSound = name;
                    last = name;
                } else {
                    out.microphones.append(name);
                    last = name;
                }
                ++a;
            } else if (has(line, kAltName) || has(line, kNoAudio)) {
                if (has(line, kAltName) && !last.isEmpty())
                    out.altNames.insert(last, quotedName(line));
                ++a;
            } else if (has(line, kExit)) {
                v = 0;
                a = 0;
            }
        }
    }
    return out;
}

CamDeviceInfo parseCapabilities(const QStringList& lines)
{
    CamDeviceInfo info;
    int h264 = 0;
    bool codecSeen = false;
    for (int n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        if (n == 0)
            continue;
        if (!codecSeen && line.contains(QLatin1String("pixel_format="))) {
            const Texts t = texts(line);
            qDebug() << "<pixel_format> min=" << t.min << "max=" << t.max << "resolution=" << t.size;
            const int i = sizeIndex(t.size);
            if (i >= 0) {
                const float lo = number(t.min), hi = number(t.max);
                float* r = info.frameRate[i];
                if (!info.supported[i]) {
                    info.supported[i] = true;
                    r[0] = lo >= 1.0f ? lo : hi;
                    r[1] = hi;
                } else {
                    if (lo < r[0])
                        r[0] = lo;
                    if (hi > r[1])
                        r[1] = hi;
                }
            }
        }
        const int at = line.indexOf(QLatin1String("vcodec="));
        if (at >= 0) {
            codecSeen = true;
            const int start = at + 7;
            const int min = line.indexOf(QLatin1String("min"), start);
            const QString codec = min < 0 ? line.mid(start) : span(line, start, min - 2);
            if (codec == QLatin1String("mjpeg")) {
                info.codec = codec;
                const Texts t = texts(line);
                qDebug() << "<vcodec> min=" << t.min << "max=" << t.max << "resolution=" << t.size;
                const int i = sizeIndex(t.size);
                if (i >= 0) {
                    info.supported[i] = true;
                    info.frameRate[i][0] = number(t.min);
                    info.frameRate[i][1] = number(t.max);
                }
            } else if (codec == QLatin1String("h264")) {
                ++h264;
            }
        }
    }
    if (h264 > 0 && info.codec != QLatin1String("mjpeg"))
        info.codec = QStringLiteral("h264");
    // A lowest rate above 30 is none the recording can ask for.
    for (auto& r : info.frameRate)
        if (r[0] > 30.0f)
            r[0] = 0.0f;
    return info;
}

QStringList describe(const CamDeviceInfo& info)
{
    QStringList out{QStringLiteral("//-------------------------")};
    for (int i = 0; i < CamDeviceInfo::kSizeCount; ++i)
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(QString::fromLatin1(kSizeNames[i]).replace(QLatin1Char('x'), QLatin1Char(' ')))
                   .arg(int(info.supported[i]))
                   .arg(double(info.frameRate[i][0]))
                   .arg(double(info.frameRate[i][1]));
    out << QStringLiteral("//-------------------------");
    return out;
}

} // namespace DeviceLogParser
