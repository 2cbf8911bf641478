#pragma once

#include <QString>

#include <functional>

// Texts and rules of the record clock's display tick and of the encoder's
// progress lines.
namespace rectime
{

// "%1:%2:%3" of whole seconds: hours unpadded, minutes and seconds two digits
// (3725 000 ms gives "1:02:05").
QString TimeText(int ms);

// What the bars show in the place of the time while a start or a resume
// waits for the encoder: the recording is on its way, as narrow as the time.
QString StartingText();

// The automatic stop is due once the recording has reached the set time.
// Mode 2 is "stop at the set time"; 0:00:00 never stops.
bool AutoStopDue(int autoStopMode, int hour, int minute, int second, int elapsedSeconds);

// The 11 characters after the last "time=" of an encoder line
// ("00:00:01.52"), or an empty text when the line has none.
QString EncoderTimeText(const QString& line);

// ms the encoder had recorded by a progress text: its seconds with
// hundredths (characters 6 to 10) times 1000; 0 when nothing was read.
double EncoderOffsetMs(const QString& timeText);

// ms of an engine length "h:m:s[.ff]"; -1 when the text has fewer than three
// parts separated by ":".
int DurationMs(const QString& text);

// The once-a-second tick of a running recording: after 100 ms, while
// `active` holds, `tick` runs on every tenth 100 ms pass. `sleepMs` stands in
// for the thread's sleep so tests need not wait.
void RunClockTask(const std::function<bool()>& active, const std::function<void()>& tick,
                  const std::function<void(int)>& sleepMs);

} // namespace rectime
