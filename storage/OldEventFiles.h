#pragma once

#include "core/records/NoteInfo.h"
#include "storage/ProjectTypes.h"

#include <QString>
#include <QVector>

// The per-pen event files of older projects: "EM_%1.xml", "ED_%1.xml" and
// "FreePts_%1.xml" for pen indexes 0..10, turned into the current records.
namespace oldevents
{

// Kind of the older numbering in the current one; 0 for kinds the current
// format does not keep (the record is dropped).
int convertKind(int oldKind);

// Reads the files of all pen indexes from `folder` into `events`, fitting the
// coordinates to `view`. The first fit also brings the note pictures (the
// files at the notes' paths) to the scale of the view, once per load, and
// copies them into `folder` under the notes' names. False when a file was
// broken: reading stopped there, what came before stays.
bool load(const QString& folder, QVector<NoteInfo>& notes, ProjectEvents& events, PageView& view);

} // namespace oldevents
