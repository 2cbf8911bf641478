/*
 * Turns settings and window facts into the decisions around a recording's start. Nothing here
 * keeps state, so the functions can be called in any order.
 */
#include "recording/control/RecordStartRules.h"

#include "core/util/DialogRules.h"
#include "recording/config/RecordConfig.h"

#include <QDir>

namespace recordstart
{

Route route(bool roadUnderWay, bool windowMode, int type, bool useCountdown)
{
    if (roadUnderWay)
        return Route::Ignore;
    // Comes before the countdown test, so a window-mode area recording gives ChooseScreen whatever
    // useCountdown says.
    if (windowMode && type == recconfig::kArea)
        return Route::ChooseScreen;
    if (!recconfig::isScreenType(type) || !useCountdown)
        return Route::Start;
    return Route::CountDown;
}

BarPress barPress(bool recording, bool windowMode, bool paused)
{
    if (!recording)
        return BarPress::Start;
    return windowMode && paused ? BarPress::CutShortStop : BarPress::Stop;
}

QStringList countDownLines(const CountDownInputs& in)
{
    const QString mic = in.microphoneNone ? QString() : in.microphone;
    const QString cam = in.cameraNone ? QString() : in.camera;
    const QString pc = in.pcSound ? QStringLiteral("use_pc_sound") : QString();
    QString autoStop;
    // A zero total leaves the entry empty even in mode 2; 1 hour, 5 minutes and 9 seconds give
    // 3909 and the text "01:05:09".
    const int total = in.hours * 3600 + in.minutes * 60 + in.seconds;
    if (in.autoStop == 2 && total != 0)
        autoStop = QStringLiteral("%1:%2:%3")
                       .arg(in.hours, 2, 10, QLatin1Char('0'))
                       .arg(in.minutes, 2, 10, QLatin1Char('0'))
                       .arg(in.seconds, 2, 10, QLatin1Char('0'));
    // The list has four entries in a fixed order, so a reader can go by position; an unused one is
    // empty, not left out.
    return {mic, cam, pc, autoStop};
}

QString typedNamePath(const QString& folder, const QString& name, int type, int recExtension,
                      const QString& contentsExt)
{
    const QString ext = recconfig::isScreenType(type)
                            ? QLatin1Char('.') + recconfig::extension(type, recExtension)
                            : contentsExt;
    return QDir::cleanPath(dialogrules::withSuffix(folder + QLatin1Char('/') + name, ext));
}

QRect singleMonitorArea(const QRect& monitor, int storedMonitor, const QRect& storedArea)
{
    // contains() needs the whole area inside, so an area one pixel over the edge gives the full
    // monitor.
    return storedMonitor != -1 && monitor.contains(storedArea) ? storedArea : monitor;
}

bool exceedsMonitor(const QRect& area, const QRect& monitor)
{
    return area.width() > monitor.width() || area.height() > monitor.height();
}

} // namespace recordstart
