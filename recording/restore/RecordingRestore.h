#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// The rescue of recordings a crash left in the work folder: the pieces of
// one recording are found by their base name, cut files are repaired, the
// pieces of a paused recording merged, and every result moved into the
// recordings folder under the name the file-name prompt gave it, or else as
// "Vistrel_Restore_<name>".
namespace restore
{

// Names of the plain files directly in the folder (no links, no folders)
// whose complete suffix is exactly "mp4", "flv" or "mp3", in name order.
QStringList leftoverFiles(const QString& workFolder);

// One recording: its first piece is "<base>.<ext>", the piece after the n-th
// pause "<base>_<n>.<ext>".
struct Recording {
    QString base;
    QString ext;
    QStringList pieces; // in recording order: the first, then by number (B_2 before B_10)
    QStringList extra;  // unfinished merge or repair outputs of the recording, redone here

    bool paused() const { return pieces.size() > 1; }
};

// Groups leftover names into recordings. A name "<x>_<digits>.<ext>" is a
// piece of recording x, also when x's first piece is missing.
QVector<Recording> groupLeftovers(const QStringList& names);

// What the task needs from outside; each call is bounded.
struct Services {
    // Length in ms; > 0 for a whole file, 0 for a cut one, -1 unreadable.
    std::function<qint64(const QString& path)> duration;
    // Copies what `broken` holds into `output`; true once the new file reads.
    std::function<bool(const QString& broken, const QString& output)> repair;
    // Joins the pieces (full paths, in order) into `output`.
    std::function<bool(const QStringList& pieces, const QString& output)> merge;
    // Progress in per cent of the whole task, rising as each step of each
    // recording ends (looked at, repaired, merged, moved).
    std::function<void(int percent)> progress;
};

struct Restored {
    QString fullPath;
    QString folder;
    QString fileName;
};

struct Outcome {
    QVector<Restored> restored; // in the order the recordings were handled
    QStringList failed;         // base names of recordings left in the work folder
};

// "<folder>/Vistrel_Restore_<name>", or the first free "..._<n>" variant.
QString restoredPath(const QString& recordingsFolder, const QString& name);
// "<folder>/<name>" under the name the file-name prompt gave, or the first
// free "<stem>_<n><suffix>" variant.
QString promptedPath(const QString& recordingsFolder, const QString& name);

// The name the file-name prompt gave a recording, kept beside its pieces in
// "<base>.name" while it runs, so that a restore after a crash keeps it.
// Only a plain file name is kept (no folders, no leading dots).
bool keepChosenName(const QString& workFolder, const QString& base, const QString& fileName);
QString chosenName(const QString& workFolder, const QString& base);
void forgetChosenName(const QString& workFolder, const QString& base);

// Restores every recording found in the work folder. A recording whose
// repair or merge fails stays in the work folder as it was; the others go on.
Outcome run(const QString& workFolder, const QString& recordingsFolder, const Services& services);

} // namespace restore
