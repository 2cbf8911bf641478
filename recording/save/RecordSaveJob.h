#pragma once

// The save of a stopped recording without the window: merges the pieces of a
// paused recording, reads the engine's length of the last piece, and then
// either moves a screen recording into the recordings folder under its name
// (with its cue file) or hands a camera or sound recording to the packing.
// `run` is the body of the save task on the thread pool; what must happen on
// the GUI thread comes through the hooks. A failed save keeps every piece in a
// folder beside the results and never reports success.

#include "platform/kestrum/KestrumEngine.h"
#include "recording/config/EncoderLines.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace recsave
{

struct CueMark {
    double ms = 0;
    QString text; // "S" start, "E" end
};

struct SaveRequest {
    int recordType = 2;
    QString workFolder; // ends with "/"
    QString baseName;   // ms since the epoch of the start
    int pauseCount = 0;
    int recExtension = 0;     // the setting RecExtesion
    QString recordingsFolder; // the setting Path
    QString stamp;            // date-time stamp naming an unnamed result
    QString promptPath;       // full path given at the file-name prompt; empty: none
    QString namePrefix = QStringLiteral("Vistrel_");
    QString progressText; // the merge step's text

    // Clock positions of the last piece (types 0 and 1).
    int recEndTime = 0;
    int recPauseTime = 0;
    bool abnormalStop = false;

    // Screen recordings: the cue markers and what the end marker's lag needs.
    QVector<CueMark> cueMarks;
    bool pcSoundRecord = false;
    QRect recordedArea;

    int mergeTimeoutMs = 300000; // the merge report is polled every 50 ms up to this

    // What went wrong before the save, such as a stop that did not close the
    // file: nothing is merged, placed or packed, and every piece stays in the
    // work folder for the repair.
    QString failure;
};

// What the packing of a camera or sound recording gives back.
struct PackOutcome {
    bool ok = false;
    QString fullPath;
    QString folder;
    QString fileName;
    QString error;
};

struct SaveHooks {
    // "%3 (%1/%2)" progress of the merge: text, value, total.
    std::function<void(const QString& text, int value, int total)> status;
    // Types 0 and 1: moves the events of the last piece by this many ms.
    std::function<void(int shift)> shiftEvents;
    // Runs once merge and length are done, for every type: the window clears
    // its recording state and takes its view snapshot here.
    std::function<void()> recordingEnded;
    // Types 0 and 1: packs the media file (in the work folder) with the pages.
    std::function<PackOutcome(const QString& mediaFile)> pack;
    // The record clock's elapsed ms, for a cue end marker appended at the save.
    std::function<int()> clockMs;
    // Length of a media file in ms (> 0 when it plays to its end); the default
    // asks ffprobe.
    std::function<qint64(const QString& file)> probe;
    // Between polls of the merge report; the default sleeps.
    std::function<void(int ms)> sleepMs;
};

struct SaveOutcome {
    bool ok = false;
    QString error; // for the log and the user; empty on success

    // Where the result went: the video of a screen recording or the archive.
    QString fullPath;
    QString folder;
    QString fileName;
    QString cuePath; // empty when no cue file was written

    QString mediaFile; // the merged or single recording in the work folder
    recconfig::Shift shift;
    QString keptFolder; // after a failure: where the pieces are
    QStringList keptFiles;
};

// End-marker lag by the recorded area when PC sound is recorded.
int cueLagMs(bool pcSoundRecord, const QRect& area);
// One line of the cue file: the seconds right-aligned in 10 with 3
// decimals, two tabs, the text.
QString cueLine(const CueMark& mark);
// "<folder>/<name><ext>", or the first free "<name>_<n><ext>" when taken.
QString freeResultPath(const QString& folder, const QString& name, const QString& ext);

class RecordSaveJob
{
public:
    RecordSaveJob(kestrum::KestrumEngine& engine, SaveRequest request, SaveHooks hooks);

    SaveOutcome run();

    // The pieces in recording order and the file the merge writes.
    QStringList piecePaths() const;
    QString mergedPath() const;

private:
    bool merge(SaveOutcome& out);
    void saveScreen(SaveOutcome& out);
    void saveContents(SaveOutcome& out);
    bool placeResult(const QString& source, const QString& target, QString* error);
    QString writeCue(const QString& resultName);
    void keepPieces(SaveOutcome& out, const QString& name);
    void removePieces();

    kestrum::KestrumEngine& m_engine;
    SaveRequest m_req;
    SaveHooks m_hooks;
    QString m_ext;
};

} // namespace recsave
