#include "recording/clock/RecordTimes.h"

#include <QStringList>

namespace rectime
{

QString TimeText(int ms)
{
    const int seconds = qMax(0, ms) / 1000;
    const int hours = seconds / 3600;
    const int minutes = (seconds / 60) % 60;
    return QStringLiteral("%1:%2:%3")
        .arg(hours)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString StartingText()
{
    return QStringLiteral("...");
}

bool AutoStopDue(int autoStopMode, int hour, int minute, int second, int elapsedSeconds)
{
    if (autoStopMode != 2 || (hour == 0 && minute == 0 && second == 0))
        return false;
    // Compared as one duration: a tick missed at the set time stops at the
    // next one, not when each field on its own has caught up again.
    const qint64 target = qint64(hour) * 3600 + qint64(minute) * 60 + second;
    return elapsedSeconds >= target;
}

QString EncoderTimeText(const QString& line)
{
    const int at = line.lastIndexOf(QLatin1String("time="));
    if (at < 0)
        return QString();
    return line.mid(at + 5, 11);
}

double EncoderOffsetMs(const QString& timeText)
{
    bool ok = false;
    const double seconds = timeText.mid(6, 5).toDouble(&ok);
    return ok ? seconds * 1000.0 : 0.0;
}

int DurationMs(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() < 3)
        return -1;
    const double h = parts[0].toDouble();
    const double m = parts[1].toDouble();
    const double s = parts[2].toDouble();
    return int(h * 3600.0 * 1000.0 + m * 60.0 * 1000.0 + s * 1000.0);
}

void RunClockTask(const std::function<bool()>& active, const std::function<void()>& tick,
                  const std::function<void(int)>& sleepMs)
{
    sleepMs(100);
    int pass = 0;
    while (active()) {
        if (pass == 9) {
            tick();
            pass = 0;
        } else {
            ++pass;
        }
        sleepMs(100);
    }
}

} // namespace rectime
