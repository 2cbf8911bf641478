#pragma once

// A recorded-contents archive opened again: its pages, the ink drawn on them
// and its recording. The notes become pages of a project folder (boards stay
// boards, every other page is its page of the contents PDF), the note event
// files give back the objects as they stood when the recording stopped, and
// the project load reads that folder as it reads any project.

#include "storage/Archiver.h"
#include "storage/ProjectArchive.h"
#include "storage/ProjectFolder.h"

#include <QString>
#include <QStringList>

namespace contentsopen
{

struct Result {
    projectarchive::OpenResult opened;
    QString mediaFile;    // "video.mp4" or "audio.mp3" of the contents; empty when it is missing
    QStringList problems; // what is wrong with the file, one line each
    bool damaged() const { return !problems.isEmpty() || opened.damaged(); }
};

// What `whiteBoardName` is: the board name the colour setting gives a white
// board, which the note list writes in place of "WhiteBoard".
struct Options {
    QString whiteBoardName = QStringLiteral("WhiteBoard");
};

// Reads an unpacked contents folder (the folder named by the recording,
// holding "Notes.xml") into a snapshot of the project it was recorded over.
// `problems` gets what is missing or unreadable; what can be read is read.
ProjectSnapshot readFolder(const QString& contentsFolder, const Options& options, QStringList* problems,
                           QString* mediaFile);

// Empties the archive's load folder in the work folder, unpacks the archive
// into it and reads it: the contents become the project folder "project"
// beside the unpacked files, which the project load then reads.
Result open(Archiver& archiver, const QString& archivePath, const QString& workFolder,
            const QString& paperFolder, const PageView& view, const Options& options = {},
            const ProjectProgress& progress = {});

// The archiver's complaints as lines a user can read: the member whose data
// is damaged, or that the file cannot be read as an archive at all.
QStringList archiveProblems(const Archiver::Result& result);

} // namespace contentsopen
