#pragma once

#include <QStringList>

class EventStore;
struct EventMaster;
class UndoList;

// Media positions of the event records around a recording.
namespace eventtimes
{

// At a recording start the note's existing events count as made before it:
// their marks and points get -1, those of deleted objects -2; every object's
// current geometry becomes its recording snapshot, and the eraser and
// modification records of earlier recordings go.
void MarkRecordStart(EventStore& store, UndoList& undo);

// A pause found that the engine recorded `shift` ms more (or less) than the
// clock measured: every event of the piece that began at `pieceStart` moves by
// that much, and so do the times at which notes were shown during it.
void ShiftEventTimes(EventStore& store, UndoList& undo, int pieceStart, int shift, QStringList& accessTimes);

// A recording's own mark (start, pause, end, a page's inversion) as the next
// object of the board's instance; false when every event id is in use.
bool AppendMark(EventStore& store, EventMaster mark);

} // namespace eventtimes
