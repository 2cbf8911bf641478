#pragma once
// What ffprobe reads from a recording: its length and its video stream.

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

struct MediaInfo {
    bool ok = false;
    double seconds = 0;
    int width = 0;
    int height = 0;
    QString frameRate; // "15/1"
    bool hasAudio = false;
    QString format; // "mov,mp4,m4a,3gp,3g2,mj2", "flv", "mp3"
};

inline MediaInfo probeMedia(const QString& file)
{
    MediaInfo info;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/ffprobe"),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_format"),
             QStringLiteral("-show_streams"), QStringLiteral("-of"), QStringLiteral("json"),
             QStringLiteral("file:") + file});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return info;
    const QJsonObject root = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    info.seconds = root.value(QStringLiteral("format"))
                       .toObject()
                       .value(QStringLiteral("duration"))
                       .toString()
                       .toDouble();
    info.format =
        root.value(QStringLiteral("format")).toObject().value(QStringLiteral("format_name")).toString();
    for (const QJsonValue& v : root.value(QStringLiteral("streams")).toArray()) {
        const QJsonObject s = v.toObject();
        if (s.value(QStringLiteral("codec_type")).toString() == QLatin1String("video")) {
            info.width = s.value(QStringLiteral("width")).toInt();
            info.height = s.value(QStringLiteral("height")).toInt();
            info.frameRate = s.value(QStringLiteral("r_frame_rate")).toString();
        } else if (s.value(QStringLiteral("codec_type")).toString() == QLatin1String("audio")) {
            info.hasAudio = true;
        }
    }
    info.ok = info.seconds > 0;
    return info;
}

// Frame `n` of a recording's video, decoded; null when there is none.
inline QImage decodeFrame(const QString& file, int n)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/ffmpeg"),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-nostdin"), QStringLiteral("-i"),
             QStringLiteral("file:") + file, QStringLiteral("-vf"),
             QStringLiteral("select=eq(n\\,%1)").arg(n), QStringLiteral("-frames:v"), QStringLiteral("1"),
             QStringLiteral("-f"), QStringLiteral("image2pipe"), QStringLiteral("-c:v"),
             QStringLiteral("png"), QStringLiteral("pipe:1")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QImage();
    return QImage::fromData(p.readAllStandardOutput(), "PNG");
}

// Where a recording's picture first turns bright (mean luma over 128), in
// seconds of the file; -1 when it never does.
inline double firstBrightFrameSeconds(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/ffmpeg"),
            {QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"), QStringLiteral("-nostats"),
             QStringLiteral("-i"), QStringLiteral("file:") + file, QStringLiteral("-an"),
             QStringLiteral("-vf"), QStringLiteral("signalstats,metadata=print:key=lavfi.signalstats.YAVG"),
             QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    // "frame:N pts:P pts_time:T" lines, each followed by its "YAVG=Y".
    double at = -1;
    for (const QByteArray& line : p.readAllStandardError().split('\n')) {
        const int t = line.indexOf("pts_time:");
        if (t >= 0)
            at = line.mid(t + 9).trimmed().toDouble();
        const int y = line.indexOf("YAVG=");
        if (y >= 0 && line.mid(y + 5).trimmed().toDouble() > 128)
            return at;
    }
    return -1;
}

// Where a recording's sound first stops being silent, in seconds of the
// file; -1 when it is silent throughout or has no sound.
inline double firstSoundSeconds(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/ffmpeg"),
            {QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"), QStringLiteral("-nostats"),
             QStringLiteral("-i"), QStringLiteral("file:") + file, QStringLiteral("-vn"),
             QStringLiteral("-af"), QStringLiteral("silencedetect=n=-30dB:d=0.1"), QStringLiteral("-f"),
             QStringLiteral("null"), QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    for (const QByteArray& line : p.readAllStandardError().split('\n')) {
        const int e = line.indexOf("silence_end: ");
        if (e >= 0)
            return line.mid(e + 13).split(' ').value(0).toDouble();
    }
    return -1;
}
