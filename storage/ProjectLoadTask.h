#pragma once

// The open's task: unpacks and reads a project (or a recorded-contents
// archive, or work kept in the work folder), then draws every page picture
// again from the objects read. Its job is made on the GUI thread, worked on
// by the task alone and handed back when the task's watcher reports; the
// task tells its progress through the relay only.

#include "drawing/StrokePainter.h"
#include "storage/PagePictures.h"
#include "storage/ProjectArchive.h"
#include "storage/ProjectTaskProgress.h"
#include "storage/ProjectTypes.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct PdfRendererApi;

struct ProjectLoadJob {
    std::shared_ptr<ProjectTaskProgress> progress;
    QString archive;
    QString folder;      // read instead of an archive: unsaved work kept by an earlier run
    QString restoreName; // the project file that work belongs to
    QString workFolder;
    QString paperFolder;
    PageView view;
    int barDepth = 0; // kept free above and below a fitted page
    QColor whiteBoard;
    QString background;
    StrokeSettings strokes;
    const PdfRendererApi* pdf = nullptr;
    // A close while the pages are drawn ends their renders; made with the
    // renderer, before the task starts.
    std::shared_ptr<PagePictures::Stops> renderStops;
    QString noteListText, pageFilesText, strDataText, redrawText;
    projectarchive::OpenResult opened;
    // A recorded-contents archive: its pages and ink come back as a board
    // that belongs to no project file, and its recording beside them.
    bool contents = false;
    QString whiteBoardName;
    QString mediaFile;
    QStringList contentsProblems;
};

namespace projectload
{

// The task's body, on the task's thread; the page pictures are drawn on
// `lanes` threads (0: as many as the read uses).
void run(ProjectLoadJob& job, int lanes = 0);

// Ends the renders of a running load, from the GUI thread.
void stopRenders(const ProjectLoadJob* job);

// What the board becomes once the task has ended, on the GUI thread.
struct Outcome {
    int notes = 0;           // notes read; none: a new empty board
    bool saved = false;      // the board read is all in its file (else it is changed)
    enum Name { KeepName, RestoreName, ClearName };
    Name name = KeepName;    // the project file a save writes to
    // Only while the window runs: the user is told what could not be read
    // (recorded contents: also the recording offered), and contents read
    // count as saved, all of them being in the contents file.
    bool tell = false;
    bool offerRecording = false;
    bool contentsSaved = false;
};
Outcome outcome(const ProjectLoadJob* job);

// What the user is told of an open that read nothing, or not all of the
// file: `text(n)` gives the language's message n, `loadedNotes` the notes
// the board took, `fileExists` whether the archive is still there.
QString failureMessage(const ProjectLoadJob& job, int loadedNotes, bool fileExists,
                       const std::function<QString(int)>& text);

} // namespace projectload
