#pragma once

// The engine's texts the recording acts on: the encoder's progress lines,
// the merge report and the recorded length.

#include <QString>

namespace recconfig
{

// The waits for the encoder's first position, at a start and after a resume:
// a poll every 10 ms, at most 1000 of them.
constexpr int kEncoderPollMs = 10;
constexpr int kEncoderPolls = 1000;

// One encoder line as the start's wait reads it.
struct EncoderLine {
    enum Kind { Nothing, Progress, DeviceError };
    Kind kind = Nothing;
    QString timeText; // the 11 characters after the last "time=" ("00:00:01.52")
};
// "time=" wins over "Could not" in the same line.
EncoderLine parseStartLine(const QString& line);

// The resume's wait: true once a line has "time=" after its first character
// and the time text holds no "-" (a piece's first lines report negative or
// unknown times). `timeText` takes the text whenever "time=" was found.
bool parseResumeLine(const QString& line, QString* timeText);

// ms recorded by a time text: its seconds with hundredths (characters 6 to
// 10) times 1000, 0 when they are not a number.
double encoderOffsetMs(const QString& timeText);

// The merge is done once the report text holds the keyword (case-sensitive).
extern const char* const kMergeKeyword; // "global headers:"
bool mergeDone(const QString& reportText);

// The engine's length text "h:m:s.ff" in ms. Parts are read as the save task
// reads them: hours and minutes as ints, the seconds as a float. False (and
// 0) when the text has fewer than three parts.
bool durationMs(const QString& text, int* ms);

// How the events of the last piece move once the engine's length is known.
struct Shift {
    bool valid = false; // false: the length text was unusable, nothing moves
    int engineMs = 0;
    int programMs = 0;
    int addMs = 0; // engine - program
    int shift = 0; // what the events move by
};
// The save: the last piece ran from `pauseTime` to `endTime` on the clock;
// events move by the difference plus 100 ms, or 350 ms after an abnormal stop.
Shift saveShift(const QString& durationText, int endTime, int pauseTime, bool abnormalStop);
// A pause: the piece the clock measured as `spanMs`; events move by the
// difference plus 200 ms. An unusable text moves nothing and counts the
// piece as the clock measured it (`engineMs` = span).
Shift pauseShift(const QString& durationText, int spanMs);

} // namespace recconfig
