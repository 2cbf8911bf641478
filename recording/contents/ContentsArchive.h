#pragma once

#include "recording/contents/ContentsJob.h"
#include "recording/contents/ContentsPages.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

// A camera or sound recording packed with the pages it was made over into a
// recorded-contents archive (".qdc"): a 7z file whose members lie in one
// folder named by the recording's base name.
namespace contentsarchive
{

// Texts of the progress steps.
struct Texts {
    QString noteList; // the notes and the event files
    QString pages;    // the page PDF
    QString strData;  // the attached files
    QString packing;  // the archive
};

struct Job {
    QString workFolder; // holds the contents folder
    QString baseName;   // the recording's base name: the contents folder
    bool sound = false; // a sound recording: "audio.mp3", else "video.mp4"
    QString mediaFile;  // the recording, moved into the folder

    QString saveAsPath;       // the name given at the prompt; empty: the stamp
    QString recordingsFolder; // where a stamp-named archive goes
    QString stamp;            // "yyyy-mm-dd_hhmmss"

    QVector<NoteInfo> notes;
    RecordedVisits visits;
    ContentsEvents events;
    QStringList strDatas; // attached files, full paths
    int viewWidth = 0;
    int viewHeight = 0;
    int pageWidth = 0;
    int pageHeight = 0;
    double dpiRatio = 1.0;
    QString bgFile;
    QColor whiteBoard = QColor(255, 255, 255);
    QString boardColor; // the board colour setting, names white boards in the note list

    Texts texts;
    contentspages::Libraries libraries;
    contentspages::PageSource pageSource;
    std::function<void()> storeCurrentPage;       // writes the shown page's picture first
    std::function<void(const QString&)> debugLog; // the debug overlay
    QString archiver;                             // 7za; empty: the system's
    std::shared_ptr<TaskPdfStop> renderStop;      // ends the page renders (a close)
};

struct Result {
    bool packed = false;
    QString fullPath; // the archive
    QString folder;
    QString fileName;
    bool mediaMoved = false;
    bool pdfOk = true;
    QString pdfError;
    QString keptFolder; // after a failed pack: where the contents are
    QString error;      // for the user; empty when everything went right
};

// Where a stamp-named archive goes: "<folder>/<stamp>.qdc", or, when a file
// of that name exists already, the first free "<stamp>_<n>.qdc".
QString stampArchivePath(const QString& recordingsFolder, const QString& stamp);

// Writes the contents folder and packs it. On success the folder is gone;
// after a failed pack it is moved next to the archive's place and named in
// the result, so nothing of the recording is lost.
Result pack(const Job& job, const ContentsProgress& progress = {});

} // namespace contentsarchive
