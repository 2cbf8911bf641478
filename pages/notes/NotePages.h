#pragma once

#include "core/records/EventRecords.h"
#include "core/records/NoteInfo.h"
#include "core/records/UndoRecords.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// The note list of a project without the window: time stamps, the board
// kinds, making a note record, where a new note goes, which note is shown
// after a deletion, and the page log a recording keeps.
namespace notepages
{

// "%04d%02d%02d%02d%02d%02d%03d": the 17-digit key of a note.
QString curTimeString(const QDateTime& t);
// "%04d-%02d-%02d_%02d%02d%02d": saved project and recording names.
QString dateTimeString(const QDateTime& t);

// "WhiteBoard", "BlackBoard", "ChalkBoard": drawn in a plain colour.
bool isPlainBoard(const QString& name);
// The palette index of a pen colour that shows on a board of this colour
// when the pen's own colour would be (almost) invisible on it: black on a
// light board, white on a dark one; -1 when the pen shows as it is.
int visiblePenColorIndex(const QColor& board, const QColor& pen);
// The colour a page shows on the whole (the mean of a grid of its pixels):
// the board colour of a PDF or picture page for the rule above.
QColor pageColor(const QImage& page);
// The eight kinds of the add-page popup: the plain boards and the templates.
bool isBoardKind(const QString& name);
// Usage code of a board kind, 0 for any other name.
int boardUsageCode(const QString& name);
// Usage code of a press of the add-board button: a board kind's code, none
// (0) for "JNote" and any other name.
int addBoardUsageCode(const QString& name);
// Start board of the setting BasePage.
QString basePageBoard(int basePage);
// Kind of the board a next-page press adds at the last page: the last board
// kind in the list, "WhiteBoard" when there is none.
QString quickAddKind(const QVector<NoteInfo>& notes);

// A key for `now` that no note of the list has: when notes come faster than
// the clock's milliseconds, the millisecond after the newest key, so keys stay
// unique and in order without waiting for the clock.
QString freeKey(const QVector<NoteInfo>& notes, const QString& now);

// A new note of `type` with the key `key`; it starts with every invert flag
// clear. Width, height and the saved flag are the caller's.
NoteInfo makeNote(int type, const QString& name, const QString& path, bool pageOption, const QString& key,
                  const QString& paperFolder, const QString& workFolder);

// Index of the note with `key`, -1 when none has it.
int indexOfKey(const QVector<NoteInfo>& notes, const QString& key);

// What follows the removal of the note `deletedKey` from the list by the page
// list: `show` the note at `index`, or only take `index` as current.
struct AfterDelete {
    bool show = false;
    bool empty = false; // no note left: nothing is shown
    int index = 0;
};
// `index` and `count` are the current index and the count before the removal.
AfterDelete afterDelete(const QVector<NoteInfo>& notes, const QString& deletedKey, const QString& currentKey,
                        int index, int count);

// A note opened after `current` during a recording: the recorded indexes
// behind it move up by one, then the new note's index is appended.
void insertRecordedPage(QVector<int>& order, int current);

// Sets both deletion flags of the first live detail of every mark of note
// `key` in one pen's lists; `marked` hears of each object before it changes.
// Returns the number of objects marked.
int markNoteObjectsDeleted(const QVector<EventMaster>& ems, QVector<EventDetail>& eds, const QString& key,
                           const std::function<void(const EventMaster&, const EventDetail&)>& marked = {});

// The timeline record of a recording that turns to or opens a note: event
// `id`, at the recording clock `mediaPos`, the note's invert flag, the view's
// scale and the note's key.
EventMaster noteChangeRecord(int id, int mediaPos, int invert, double scale, const QString& noteKey);
// The erase record a recording keeps for an object of a deleted note, at
// the recording clock `mediaPos`: a whole object, in no group.
ErasePoint deletedObjectErase(const EventMaster& em, const EventDetail& ed, int mediaPos);

// Drawing tools after which a shown page can be drawn on at once.
bool isPenOrFigureKind(int kind);

// The page buttons of the bars for note `index` of `count`: the previous
// button is off on the first page, and the next button adds a page on the
// last one. An empty key leaves the next button's picture as it is.
struct PageButtons {
    bool prevDisabled = true;
    QString dockedNextKey;   // the docked bars and the page bar
    QString floatingNextKey; // the floating bar
};
PageButtons pageButtons(int count, int index);

// A view-sized picture of a board the user cannot touch (the login form lies
// over it) is let go and made again when the form goes: only for the start's
// one untouched board of a plain colour, which the view can paint without it.
struct RestFacts {
    int notes = 0;
    int type = -1;      // the current note's type
    QString path;       // the current note's page (a board's name)
    int objects = 0;    // drawn objects and texts on it
    bool background = false; // a board background picture is set
    double scale = 1.0;
    bool recording = false;
    bool busy = false;  // a project is loading or saving
};
bool boardMayRest(const RestFacts& f);

} // namespace notepages
