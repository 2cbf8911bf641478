#pragma once

#include "core/records/NoteInfo.h"
#include "storage/ProjectTypes.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>

// What a project save writes and a project load reads: the notes, their
// objects, the string-data list and the view they were drawn in. A save task
// gets a copy of it, so the board may not change under the writer.
struct ProjectSnapshot {
    QVector<NoteInfo> notes;
    int noteIndex = 0;      // current note
    int thumbnailNote = -1; // note whose page picture becomes the thumbnail
    QStringList strDatas;
    ProjectEvents events;
    PageView view;
};

// Progress callbacks of the three passes of a save (notes, page files,
// string data) and of a load.
struct ProjectProgress {
    ProgressFn pageFiles;
    ProgressFn noteList;
    ProgressFn strData;
};

namespace pageevents
{
class Prefetch;
}

namespace projectfolder
{

// Writes the thumbnail, "Event_%1.xml" for every note, "Notes.xml" and
// "StrData.dat" with the files they name into `folder` (created when
// missing). False when the folder or one of the lists could not be written.
bool write(const QString& folder, const ProjectSnapshot& project, const ProjectProgress& progress = {});

// "thumbnail_<key>.jpg": the page picture scaled into 640 wide and as high as
// the view's shape gives. False when there is no picture or it can't be saved.
bool writeThumbnail(const QString& folder, const NoteInfo& note, const PageView& view);

struct LoadResult {
    ProjectSnapshot project; // noteIndex holds the last note index read
    bool oldFormat = false;
    QVector<int> unreadNotes; // notes whose page file is broken; what it held up to the fault is read
    bool listBroken = false;  // the note list ends in a fault: later notes are missing
    // After a fault in the note list: the notes taken from whole page files
    // beyond it (a note whose element was lost becomes a white board with
    // its ink), and the page numbers the project had for page files beyond
    // it that are not whole, which are left out.
    QVector<int> recoveredNotes;
    QVector<int> lostPages;
    bool damaged() const { return listBroken || !unreadNotes.isEmpty(); }
};

// Reads an unpacked project folder. `view` gives the current page view; the
// result's view holds the fit to it. Picture and PDF sources are copied into
// `workFolder`; board templates come from `paperFolder`. `prefetch` holds
// page files parsed while they were unpacked.
LoadResult read(const QString& folder, const QString& workFolder, const QString& paperFolder,
                const PageView& view, const ProjectProgress& progress = {},
                pageevents::Prefetch* prefetch = nullptr);

// Writes the current page picture into its note's page image file. Returns
// the index of the note it belongs to, or -1 (nothing written) when no note
// has the key of `current`; the note's saved flag is set.
int storePageImage(QVector<NoteInfo>& notes, const NoteInfo& current, const QImage& image);

} // namespace projectfolder
