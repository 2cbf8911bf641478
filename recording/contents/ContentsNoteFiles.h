#pragma once

#include "recording/contents/ContentsJob.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

// The members of a contents folder that come straight from the board: the
// note list "Notes.xml" with one entry per visit, an event file and a
// thumbnail per note, and "StrData.dat" with the attached files.
namespace contentsnotes
{

struct NoteListInput {
    RecordedVisits visits;
    QVector<NoteInfo> notes;
    const ContentsEvents* events = nullptr;
    int viewWidth = 0;
    int viewHeight = 0;
    QString boardColor; // the white board's colour setting ("color" of the note settings)
    QString baseName;   // names the folder's PDF
};

// "<stamp>.xml" of a note; empty when the stamp can't name a member.
QString noteEventFileName(const QString& stamp);

// Where each note's marks and each id's records stand in the event lists,
// made once for all the notes' files: a file then reads its own entries, not
// every list whole (which made the packing grow with the square of the notes).
struct EventListIndex {
    explicit EventListIndex(const ContentsEvents& events);
    static constexpr int kPens = ContentsEvents::kPens;
    QHash<QString, QVector<int>> marksOfNote[kPens];
    QHash<quint16, QVector<int>> details[kPens], erasePoints[kPens], edits[kPens], points[kPens];
};

// Writes the note event file of one note: its marks and, per pen, the
// objects, eraser records, changes and points that belong to them.
bool writeNoteEventFile(const QString& path, const QString& noteKey, int viewWidth, int viewHeight,
                        const ContentsEvents& events);
bool writeNoteEventFile(const QString& path, const QString& noteKey, int viewWidth, int viewHeight,
                        const ContentsEvents& events, const EventListIndex& index);

// Writes "Notes.xml", the note event files and the thumbnails. False when
// "Notes.xml" could not be written; nothing else is written then.
bool writeNoteList(const QString& folder, const NoteListInput& in, const QString& stepText,
                   const ContentsProgress& progress = {});

// Writes "StrData.dat" and copies the attached files beside it. Each file is
// stored under a name no other member of the folder has (nor will have: the
// names in `reserved`), so every line names the file it was made for.
// Returns the stored names, one per entry; an entry whose file could not be
// copied keeps its line.
QStringList writeStrData(const QString& folder, const QStringList& entries, const QSet<QString>& reserved,
                         const QString& stepText, const ContentsProgress& progress = {});

// Member names the packing writes after the attached files.
bool isLaterMember(const QString& name);

} // namespace contentsnotes
