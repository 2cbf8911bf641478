#include "core/records/EventKind.h"

#include <iterator>

namespace
{

struct KindName {
    int kind;
    const char* name;
};

// Lookup order of names: ekDotLine sits between ekLine and ekCircle.
constexpr KindName kKindTable[] = {
    {ekNoteChange, "ekNoteChange"},
    {ekImage, "ekImage"},
    {ekFree, "ekFree"},
    {ekBrush, "ekBrush"},
    {ekLine, "ekLine"},
    {ekDotLine, "ekDotLine"},
    {ekCircle, "ekCircle"},
    {ekFillCircle, "ekFillCircle"},
    {ekRect, "ekRect"},
    {ekFillRect, "ekFillRect"},
    {ekEllipse, "ekEllipse"},
    {ekFillEllipse, "ekFillEllipse"},
    {ekBArrow, "ekBArrow"},
    {ekEArrow, "ekEArrow"},
    {ekSelect, "ekSelect"},
    {ekEraseAll, "ekEraseAll"},
    {ekSelEraser, "ekSelEraser"},
    {ekAreaEraser, "ekAreaEraser"},
    {ekZoomFix1, "ekZoomFix1"},
    {ekZoomFix2, "ekZoomFix2"},
    {ekZoomFix3, "ekZoomFix3"},
    {ekZoomFix4, "ekZoomFix4"},
    {ekZoomRect, "ekZoomRect"},
    {ekZoomIn, "ekZoomIn"},
    {ekZoomOut, "ekZoomOut"},
    {ekMove, "ekMove"},
    {ekResize, "ekResize"},
    {ekRotate, "ekRotate"},
    {ekDelAll, "ekDelAll"},
    {ekDel, "ekDel"},
    {ekZoom, "ekZoom"},
    {ekScroll, "ekScroll"},
    {ekMoveAll, "ekMoveAll"},
    {ekPaste, "ekPaste"},
    {ekStartRec, "ekStartRec"},
    {ekEndRec, "ekEndRec"},
    {ekFreeEraser, "ekFreeEraser"},
    {ekTriangle, "ekTriangle"},
    {ekFillTriangle, "ekFillTriangle"},
    {ekRightTriangle, "ekRightTriangle"},
    {ekFillRightTriangle, "ekFillRightTriangle"},
};

} // namespace

namespace EventKinds
{

int fromName(const QString& name)
{
    for (const KindName& entry : kKindTable) {
        if (name == QLatin1String(entry.name))
            return entry.kind;
    }
    return ekFree;
}

QString name(int kind)
{
    for (const KindName& entry : kKindTable) {
        if (entry.kind == kind)
            return QString::fromLatin1(entry.name);
    }
    return QString();
}

bool isValidStored(int kind)
{
    return (kind >= 0 && kind <= 36) || (kind >= 39 && kind <= 41) || (kind >= 45 && kind <= 48);
}

int check(int kind)
{
    return isValidStored(kind) ? kind : int(ekFree);
}

} // namespace EventKinds
