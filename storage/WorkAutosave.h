#pragma once

#include "storage/ProjectFolder.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

// Unsaved work kept in the work folder: while the board has changes no file
// holds, its project is written into "<work>/Autosave" (the note list, the
// string data, their sources and one page file per note, as a save folder
// has them, plus "Recovery.json"). A run that ends without saving leaves the
// folder, and the next start offers the work back from it.
namespace autosave
{

constexpr const char kFolderName[] = "Autosave";

// What the offer at the next start shows.
struct Info {
    QString project;   // the project file the board belongs to; empty for a new board
    QDateTime changed; // the last change written
    int notes = 0;
};

struct Snapshot {
    ProjectSnapshot project;
    Info info;
};

// Carried from one write to the next: the page files' digests, so that only
// the notes that changed are written again.
struct WriterState {
    QHash<QString, QByteArray> pageDigests; // by file name
};

// Writes the snapshot as the new autosave of `workFolder`. Everything goes
// into a fresh folder beside the old one (unchanged page files and sources
// are linked over, not written); then the two are swapped in one rename, so
// the autosave is always the old or the new one, whole. `written` gets the
// names of the page files that were written.
bool write(const QString& workFolder, const Snapshot& snapshot, WriterState& state,
           QStringList* written = nullptr);

// The names of the autosave's folders in a work folder (the autosave, its
// staged write and its aside copy): what clears the work folder leaves them.
QStringList folderNames();
// The complete autosave of `workFolder`, empty when there is none.
QString folderIn(const QString& workFolder);
// Reads "Recovery.json" of an autosave folder.
bool readInfo(const QString& folder, Info* info);
// Removes the autosave and whatever a cut write left beside it.
bool discard(const QString& workFolder);

} // namespace autosave

// When to write: after a pause in input, at most once per interval, and no
// later than one interval after the first change not yet written.
struct AutosaveTiming {
    int intervalMs = 30000;
    int pauseMs = 2000;

    // VISTREL_AUTOSAVE_INTERVAL_MS and VISTREL_AUTOSAVE_PAUSE_MS replace the
    // defaults (tests set them); the pause is never longer than the interval.
    static AutosaveTiming fromEnvironment();
    // Milliseconds of the clock at which the next write is due. lastWrite < 0:
    // none yet this run.
    qint64 dueAt(qint64 lastChange, qint64 firstPending, qint64 lastWrite) const;
};

// Runs the writes on the task pool, one at a time, so the pen never waits.
// Lives on the GUI thread.
class WorkAutosave : public QObject
{
    Q_OBJECT
public:
    struct Hooks {
        std::function<bool()> modified;    // the board has changes no file holds
        std::function<bool()> boardBusy;   // a load is replacing the board
        std::function<bool()> saveRunning; // a project save may still fail
        std::function<autosave::Snapshot()> take;
        // Called when the work stops being kept (a write failed after one
        // that worked) and when it is kept again: told once each way.
        std::function<void(bool kept)> keepingChanged;
    };

    WorkAutosave(const QString& workFolder, const AutosaveTiming& timing, Hooks hooks,
                 QObject* parent = nullptr);
    ~WorkAutosave() override;

    // The board was changed.
    void changed();
    // The board has no unsaved changes any more (saved, reopened, new).
    void cleaned();
    // Writes at once on this thread, after the write under way; for a close
    // that keeps the work for the next start. False when it could not be written.
    bool flush();
    // End of the run: waits for the write under way; unless `keep`, the
    // autosave is removed.
    void finish(bool keep);

    int writesDone() const { return m_writes; }
    // False from a failed write until the next one that works.
    bool keeping() const { return m_keeping; }
    // Why the last failed write failed: the work folder is full (true) or
    // cannot be written.
    bool lastFailureFull() const { return m_failedFull; }
    QString workFolder() const { return m_workFolder; }

signals:
    void writeFinished(bool ok);

private:
    void schedule(int delayMs);
    void due();
    void startTask(bool discard);
    void taskEnded();
    void written(bool ok);

    QString m_workFolder;
    AutosaveTiming m_timing;
    Hooks m_hooks;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastChange = -1;
    qint64 m_firstPending = -1; // first change not in the autosave yet
    qint64 m_lastWrite = -1;
    QDateTime m_lastChangeTime;
    bool m_taskDiscards = false;
    bool m_cleanCheck = false; // a removal is to be considered
    bool m_finished = false;
    int m_writes = 0;
    bool m_keeping = true;
    bool m_failedFull = false;
    std::shared_ptr<autosave::WriterState> m_state;
    QFutureWatcher<bool> m_task;
};
