#pragma once
// Where the events of a recording fall in its picture and in its sound, read
// back through ffmpeg's own timeline (both streams decoded by one program, so
// the file's start offsets apply to both alike): the picture turning bright,
// and a tone starting after silence.

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cmath>

namespace avsync
{

struct Level {
    double at = 0; // s, the decoded frame's time
    double value = 0;
};

// One metadata value per decoded frame ("frame:N pts:P pts_time:T" lines,
// each followed by its "key=value").
inline QList<Level> levels(const QString& file, bool audio, const QString& filter, const QByteArray& key)
{
    QList<Level> out;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/ffmpeg"),
            {QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"), QStringLiteral("-nostats"),
             QStringLiteral("-i"), QStringLiteral("file:") + file,
             audio ? QStringLiteral("-vn") : QStringLiteral("-an"),
             audio ? QStringLiteral("-af") : QStringLiteral("-vf"), filter, QStringLiteral("-f"),
             QStringLiteral("null"), QStringLiteral("-")});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return out;
    double at = 0;
    for (const QByteArray& line : p.readAllStandardError().split('\n')) {
        const int t = line.indexOf("pts_time:");
        if (t >= 0)
            at = line.mid(t + 9).trimmed().toDouble();
        const int k = line.indexOf(key + '=');
        if (k >= 0) {
            const QByteArray v = line.mid(k + key.size() + 1).trimmed();
            out.append({at, v == "-inf" ? -200.0 : v.toDouble()});
        }
    }
    return out;
}

// An event in the picture: the last dark frame before it and the first bright one.
struct PictureEdge {
    double lastDark = 0;
    double firstBright = 0;
};

inline QList<PictureEdge> brightEdges(const QString& file)
{
    QList<PictureEdge> edges;
    const QList<Level> luma =
        levels(file, false, QStringLiteral("signalstats,metadata=print:key=lavfi.signalstats.YAVG"),
               "lavfi.signalstats.YAVG");
    for (int i = 1; i < luma.size(); ++i)
        if (luma[i - 1].value < 64 && luma[i].value > 192)
            edges.append({luma[i - 1].at, luma[i].at});
    return edges;
}

// Starts of a tone after at least 100 ms of silence, to about a millisecond.
inline QList<double> toneOnsets(const QString& file)
{
    QList<double> onsets;
    const QList<Level> rms =
        levels(file, true,
               QStringLiteral("aformat=channel_layouts=mono,asetnsamples=n=48:p=0,astats=metadata=1:reset=1,"
                              "ametadata=print:key=lavfi.astats.Overall.RMS_level"),
               "lavfi.astats.Overall.RMS_level");
    double quietSince = -1;
    for (const Level& l : rms) {
        if (l.value < -50) {
            if (quietSince < 0)
                quietSince = l.at;
        } else if (l.value > -30) {
            if (quietSince >= 0 && l.at - quietSince >= 0.1)
                onsets.append(l.at);
            quietSince = -1;
        }
    }
    return onsets;
}

// Each tone's offset from the picture event nearest to it, in ms: positive
// when the sound comes after the picture's first bright frame.
inline QList<double> offsetsMs(const QList<PictureEdge>& picture, const QList<double>& sound)
{
    QList<double> out;
    for (double s : sound) {
        double best = 1e9;
        for (const PictureEdge& e : picture)
            if (std::fabs(s - e.firstBright) < std::fabs(best))
                best = s - e.firstBright;
        if (std::fabs(best) < 1.0)
            out.append(best * 1000.0);
    }
    return out;
}

} // namespace avsync
