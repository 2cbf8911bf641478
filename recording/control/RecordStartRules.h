#pragma once

// What a record press leads to before the engine starts: the road taken by a
// press of a given kind, the window-mode bar's record button, the countdown's
// lines, the file a typed name becomes and the area of a window-mode screen
// recording.

#include <QRect>
#include <QString>
#include <QStringList>

namespace recordstart
{

// A start of a kind: nothing while another road is under way, the monitor
// choice for a window-mode area recording, else (after the pre-start checks)
// the recording at once or the countdown first.
enum class Route { Ignore, ChooseScreen, Start, CountDown };
Route route(bool roadUnderWay, bool windowMode, int type, bool useCountdown);

// The window-mode bar's record button: a start, or the stop of what runs; a
// paused recording in window mode is stopped as cut short.
enum class BarPress { Start, Stop, CutShortStop };
BarPress barPress(bool recording, bool windowMode, bool paused);

// The devices and the automatic stop the countdown shows.
struct CountDownInputs {
    QString microphone;
    bool microphoneNone = true;
    QString camera;
    bool cameraNone = true;
    bool pcSound = false;
    int autoStop = 0; // 2: stops after the time below
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};
// Microphone, camera, "use_pc_sound" and the automatic stop as "hh:mm:ss";
// each empty when not in use.
QStringList countDownLines(const CountDownInputs& in);

// The file a name typed at the prompt becomes: in the recordings folder,
// with the kind's suffix once.
QString typedNamePath(const QString& folder, const QString& name, int type, int recExtension,
                      const QString& contentsExt);

// A window-mode screen recording on a single monitor records the stored
// area when the stored monitor is set and the area lies on it, else the
// whole monitor.
QRect singleMonitorArea(const QRect& monitor, int storedMonitor, const QRect& storedArea);
// An area wider or taller than its monitor.
bool exceedsMonitor(const QRect& area, const QRect& monitor);

} // namespace recordstart
