#pragma once

#include "storage/Archiver.h"
#include "storage/ProjectFolder.h"

#include <QString>
#include <QStringList>

// The project archive as a whole: a save writes the project into a save
// folder of the work folder and packs it; an open unpacks an archive into a
// load folder and reads it.
namespace projectarchive
{

// Path of the new archive for a project opened from the older format:
// the part before the first ".qds", "_new" and the suffix.
QString newFormatPath(const QString& oldPath, const QString& suffix);

// Name offered by the save dialog: the folder (with '/'), the stamp and the suffix.
QString defaultSaveName(const QString& lastSaveFolder, const QString& projectFolder, const QString& stamp,
                        const QString& suffix);

// Load folder of an archive: the work folder followed by the archive's base
// name. Empty when the base name is no usable folder name.
QString loadFolderFor(const QString& archivePath, const QString& workFolder);

// Why a save did not replace its file.
enum class SaveFailure {
    None,
    DiskFull,    // a folder it writes to has no room left
    NotWritable, // a folder it writes to cannot be written
    NoArchiver,  // the archiver did not run
    Stalled,     // the archiver made no progress for its limit and was stopped
    NotWritten,  // anything else
};

// A folder with less free room than this counts as full.
constexpr quint64 kFullBelowBytes = 1024 * 1024;

// The likely cause of a failed write into one of `folders`; `which` gets
// the folder it lies in.
SaveFailure failureIn(const QStringList& folders, QString* which = nullptr);
// The cause an errno names: no room, no right to write, or anything else.
SaveFailure failureOfError(int error);

struct SaveResult {
    bool written = false; // the save folder was written
    bool packed = false;  // the archive is complete and in place
    bool started = false; // the archiver ran
    SaveFailure failure = SaveFailure::None;
    QString failedFolder; // the folder the failed write went into
    int error = 0;        // errno of the failed step, 0 when not known
};

// Writes `project` into workFolder/saveFolderName and packs it into
// `archivePath`. Nothing is packed unless every file was written; the
// archive is packed under a temporary name beside the target and replaces
// it only when it holds every file written, so a failed save leaves the
// previous file as it was (and no save folder behind).
SaveResult save(Archiver& archiver, const QString& archivePath, const QString& workFolder,
                const QString& saveFolderName, const ProjectSnapshot& project,
                const ProjectProgress& progress = {});

struct OpenResult {
    bool unpacked = false; // the archiver unpacked everything without a fault
    QString loadFolder;
    projectfolder::LoadResult loaded;
    // Something of the file could not be read: what was read is not all it holds.
    bool damaged() const { return !unpacked || loaded.damaged(); }
};

// Empties the load folder of `archivePath`, unpacks the archive into it and
// reads the project.
OpenResult open(Archiver& archiver, const QString& archivePath, const QString& workFolder,
                const QString& paperFolder, const PageView& view, const ProjectProgress& progress = {});

} // namespace projectarchive

namespace projectarchive
{

// "%3 (%1/%2)": a language text with the item index (from 0) and the count.
QString progressText(const QString& text, int index, int total);

// Progress callbacks that report each pass with its language text through
// `status` (text, value index + 1, total).
using StatusFn = std::function<void(const QString& text, int value, int total)>;
ProjectProgress progressWithTexts(const QString& noteListText, const QString& pageFilesText,
                                  const QString& strDataText, const StatusFn& status);

} // namespace projectarchive
