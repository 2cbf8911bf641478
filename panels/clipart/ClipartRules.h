#pragma once

#include "core/records/NoteInfo.h"

#include <QString>

// Where a clip-art picture put behind the page goes, and what the note becomes.
namespace clipartrules
{
// The page's own copy of the picture in the work folder, so the project carries it.
QString backgroundCopy(const QString& workFolder, const QString& stamp, const QString& source);
// The note with the copy as its picture page; its other fields stay.
NoteInfo asPicturePage(NoteInfo note, const QString& copy);
} // namespace clipartrules
