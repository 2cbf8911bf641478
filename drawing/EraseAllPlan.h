#pragma once

// What an erase-all of the page takes away: every live object of the note
// on screen but its pictures, pen by pen in store order.

#include <QString>
#include <QVector>

class EventStore;

namespace EraseAllPlan
{

struct Target {
    int pen = -1;
    int em = -1; // index of the object's mark record
    int ed = -1; // index of its first data record
};

bool operator==(const Target& a, const Target& b);

// Objects of other notes, pictures, objects already erased and marks without
// data are left alone.
QVector<Target> targets(const EventStore& store, const QString& noteKey);

// The eraser popup's kind by name: 2 for the object eraser, else 1 (area).
int eraseType(const QString& eraserName);

} // namespace EraseAllPlan
