#pragma once

#include "core/records/NoteInfo.h"
#include "storage/ProjectTypes.h"

#include <QString>
#include <QVector>

// "Notes.xml": the notes of a project in page order, and the older
// "Notes.inx" of projects in the per-note format.
namespace notelist
{

// Writes "<folder>/Notes.xml" and copies the sources of picture and PDF
// pages beside it; sources of one name from different places get distinct
// entries. False when the list or a source could not be written.
bool save(const QString& folder, const QVector<NoteInfo>& notes, int currentIndex,
          const ProgressFn& progress = {});

struct Loaded {
    QVector<NoteInfo> notes;
    int lastNoteIndex = 0;
    bool oldFormat = false; // read from "Notes.inx"
    bool found = false;     // one of the two files could be opened
    bool broken = false;    // the list ends in a fault
    // Whole note elements found in the text after the fault, in their order,
    // with keys no note read before it has; the list itself is not changed.
    QVector<NoteInfo> salvaged;
};

// Reads "<folder>/Notes.xml", or "Notes.inx" when that is missing. Sources of
// picture and PDF pages are copied into the work folder and the notes point
// at the copies; board templates are looked up in `paperFolder`. Names that
// would lead out of those folders are not followed.
Loaded load(const QString& folder, const QString& workFolder, const QString& paperFolder);

// Board page kinds drawn by the program itself rather than from a template.
bool isPlainBoard(const QString& name);

} // namespace notelist
