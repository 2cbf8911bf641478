/*
 * Runs ffmpeg and ffprobe as child processes to rebuild a media file and to measure one. repair()
 * checks its tool and its input, lets ffmpeg write the output, then hands that output to
 * durationMs(), whose answer decides whether the result counts. Tools are looked up again on each
 * call, and no state is kept between calls. Failures come back in the return value: -1 as a
 * length, or a Repair with ok false and a text in error.
 */
#include "platform/untrunc/Untrunc.h"

#include "platform/process/Process.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace untrunc
{

namespace
{

QString systemProgram(const QString& name)
{
    // With a folder list given, findExecutable() does not consult PATH; it returns an empty string
    // when no folder holds the program.
    return QStandardPaths::findExecutable(
        name, {QStringLiteral("/usr/bin"), QStringLiteral("/bin"), QStringLiteral("/usr/local/bin")});
}

} // namespace

QString ffmpegProgram()
{
    return systemProgram(QStringLiteral("ffmpeg"));
}

QString ffprobeProgram()
{
    return systemProgram(QStringLiteral("ffprobe"));
}

qint64 durationMs(const QString& file, int timeoutMs)
{
    const QString probe = ffprobeProgram();
    if (probe.isEmpty() || !QFileInfo(file).isFile())
        return -1;
    QByteArray out;
    // "file:" keeps a name that looks like an option or a protocol a name.
    const int rc = process::run(probe,
                                {QStringLiteral("-v"), QStringLiteral("error"),
                                 QStringLiteral("-show_entries"), QStringLiteral("format=duration"),
                                 QStringLiteral("-of"), QStringLiteral("default=noprint_wrappers=1:nokey=1"),
                                 QStringLiteral("file:") + QFileInfo(file).absoluteFilePath()},
                                timeoutMs, &out);
    if (rc != 0)
        return -1;
    // Warnings share the output; the length is the line that is a number.
    double seconds = 0;
    // The last number wins. "12.5\n" splits into "12.5" and an empty line, which does not parse
    // and so leaves 12.5 standing.
    for (const QString& line : QString::fromLatin1(out).split(QLatin1Char('\n'))) {
        bool ok = false;
        const double value = line.trimmed().toDouble(&ok);
        if (ok)
            seconds = value;
    }
    // The cast cuts the fraction: 12.3456 s gives 12345 ms. Output without a number gives 0, kept
    // apart from the -1 of a failed probe.
    return seconds > 0 ? qint64(seconds * 1000.0) : 0;
}

Repair repair(const QString& broken, const QString& output, int timeoutMs)
{
    Repair r;
    const QString ffmpeg = ffmpegProgram();
    if (ffmpeg.isEmpty()) {
        r.error = QStringLiteral("ffmpeg is not installed");
        return r;
    }
    if (!QFileInfo(broken).isFile()) {
        r.error = QStringLiteral("no such file: %1").arg(broken);
        return r;
    }
    const QString in = QStringLiteral("file:") + QFileInfo(broken).absoluteFilePath();
    const QString out = QStringLiteral("file:") + QFileInfo(output).absoluteFilePath();
    QByteArray log;
    // What a cut file holds is read up to its last whole packet.
    const int rc = process::run(ffmpeg,
                                {QStringLiteral("-nostdin"), QStringLiteral("-hide_banner"),
                                 QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-err_detect"),
                                 QStringLiteral("ignore_err"), QStringLiteral("-i"), in, QStringLiteral("-c"),
                                 QStringLiteral("copy"), QStringLiteral("-y"), out},
                                timeoutMs, &log);
    qDebug() << "repair |" << broken << "->" << output << "| exit :" << rc;
    // By now ffmpeg may have written part of the output, so it is removed. The earlier returns
    // leave a file already at that path alone.
    if (rc != 0) {
        r.error = QStringLiteral("ffmpeg failed (%1): %2").arg(rc).arg(QString::fromLocal8Bit(log).trimmed());
        QFile::remove(output);
        return r;
    }
    // ffmpeg was told to ignore errors, so its exit code alone does not show a usable file. This
    // probe runs under its own default time limit, on top of timeoutMs.
    r.durationMs = durationMs(output);
    if (r.durationMs <= 0) {
        r.error = QStringLiteral("the repaired file cannot be read");
        QFile::remove(output);
        return r;
    }
    r.ok = true;
    return r;
}

} // namespace untrunc
