#pragma once

#include <QString>

// Kind of an event record or of a pen instance's current tool. The numbers are
// stored in page and contents files, so they never change.
enum EventKind : int {
    ekNone = 0,
    ekNoteChange = 1,
    ekImage = 2,
    ekFree = 3,
    ekBrush = 4,
    ekLine = 5,
    ekCircle = 6,
    ekFillCircle = 7,
    ekRect = 8,
    ekFillRect = 9,
    ekEllipse = 10,
    ekFillEllipse = 11,
    ekBArrow = 12,
    ekEArrow = 13,
    ekSelect = 14,
    ekEraseAll = 15,
    ekSelEraser = 16,
    ekAreaEraser = 17,
    ekZoomFix1 = 18,
    ekZoomFix2 = 19,
    ekZoomFix3 = 20,
    ekZoomFix4 = 21,
    ekZoomRect = 22,
    ekZoomIn = 23,
    ekZoomOut = 24,
    ekMove = 25,
    ekResize = 26,
    ekRotate = 27,
    ekDelAll = 28,
    ekDel = 29,
    ekZoom = 30,
    ekScroll = 31,
    ekMoveAll = 32,
    ekPaste = 33,
    ekStartRec = 34,
    ekEndRec = 35,
    ekFreeEraser = 36,
    ekDotLine = 39,
    ekTriangle = 45,
    ekFillTriangle = 46,
    ekRightTriangle = 47,
    ekFillRightTriangle = 48,
};

namespace EventKinds
{

// Number of a kind name ("ekDotLine" -> 39), compared case-sensitively.
// Any name outside the table (also "ekTrans", "ekSmartFigure") gives ekFree.
int fromName(const QString& name);

// Name of a kind number; empty for numbers without a name (0, 37, 38, 40..44).
QString name(int kind);

// Kinds that may stand in a stored file: 0..36, 39..41, 45..48.
bool isValidStored(int kind);

// The kind itself when it is a valid stored kind, else ekFree.
int check(int kind);

} // namespace EventKinds
