#include "recording/config/EncoderLines.h"

#include <QDebug>
#include <QStringList>

namespace recconfig
{

const char* const kMergeKeyword = "global headers:";

namespace
{

QString timeAfterLast(const QString& line, int at)
{
    return line.mid(at + 5, 11);
}

} // namespace

EncoderLine parseStartLine(const QString& line)
{
    EncoderLine out;
    const int at = line.lastIndexOf(QLatin1String("time="));
    if (at >= 0) {
        out.kind = EncoderLine::Progress;
        out.timeText = timeAfterLast(line, at);
    } else if (line.contains(QLatin1String("Could not"))) {
        out.kind = EncoderLine::DeviceError;
    }
    return out;
}

bool parseResumeLine(const QString& line, QString* timeText)
{
    if (line.indexOf(QLatin1String("time=")) <= 0)
        return false;
    const QString text = timeAfterLast(line, line.lastIndexOf(QLatin1String("time=")));
    if (timeText)
        *timeText = text;
    return !text.contains(QLatin1Char('-'));
}

double encoderOffsetMs(const QString& timeText)
{
    bool ok = false;
    const double seconds = timeText.mid(6, 5).toDouble(&ok);
    return ok ? seconds * 1000.0 : 0.0;
}

bool mergeDone(const QString& reportText)
{
    return reportText.contains(QLatin1String(kMergeKeyword), Qt::CaseSensitive);
}

bool durationMs(const QString& text, int* ms)
{
    *ms = 0;
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() < 3)
        return false;
    const float seconds = parts[2].toFloat();
    *ms = parts[0].toInt() * 3600000 + parts[1].toInt() * 60000 + int(seconds * 1000.0f);
    return true;
}

Shift saveShift(const QString& durationText, int endTime, int pauseTime, bool abnormalStop)
{
    Shift s;
    s.programMs = endTime - pauseTime;
    if (!durationMs(durationText, &s.engineMs)) {
        qWarning() << "recording length unreadable, events keep their times | duration text :"
                   << durationText;
        return s;
    }
    s.valid = true;
    s.addMs = s.engineMs - s.programMs;
    s.shift = s.addMs + (abnormalStop ? 350 : 100);
    return s;
}

Shift pauseShift(const QString& durationText, int spanMs)
{
    Shift s;
    s.programMs = spanMs;
    const QStringList parts = durationText.trimmed().split(QLatin1Char(':'));
    if (parts.size() < 3) {
        qWarning() << "piece length unreadable, events keep their times | duration text :" << durationText;
        s.engineMs = spanMs;
        return s;
    }
    s.valid = true;
    s.engineMs = int(parts[0].toDouble() * 3600.0 * 1000.0 + parts[1].toDouble() * 60.0 * 1000.0 +
                     parts[2].toDouble() * 1000.0);
    s.addMs = s.engineMs - s.programMs;
    s.shift = s.addMs + 200;
    return s;
}

} // namespace recconfig
