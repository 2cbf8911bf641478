#include "drawing/InputSources.h"

namespace inputsources
{

Source sourceOf(QEvent::Type t)
{
    switch (t) {
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return Source::Tablet;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return Source::Touch;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return Source::Mouse;
    default:
        return Source::Other;
    }
}

bool excluded(QEvent::Type t, bool touchOn, bool tabletOn)
{
    switch (sourceOf(t)) {
    case Source::Tablet:
    case Source::Mouse:
        return touchOn;
    case Source::Touch:
        return tabletOn;
    case Source::Other:
        return false;
    }
    return false;
}

} // namespace inputsources
