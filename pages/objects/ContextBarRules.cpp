/*
 * Works out button states from plain values and shifts the bar's corner to fit the view.
 */
#include "pages/objects/ContextBarRules.h"

namespace contextbar
{
namespace
{
constexpr int kPdfNote = 3;
}

Enables enables(int selected, bool copied, int noteType)
{
    Enables e;
    e.cut = e.copy = e.remove = selected > 0;
    e.all = true;
    e.reset = selected == 1;
    e.paste = copied;
    e.invert = noteType == kPdfNote;
    return e;
}

QPoint placeInside(QPoint pt, QSize bar, QSize view)
{
    QPoint at = pt;
    // A 200 wide bar pressed at x 700 in an 800 wide view opens at 600.
    if (pt.x() + bar.width() >= view.width())
        at.setX(view.width() - bar.width());
    if (pt.y() + bar.height() >= view.height())
        at.setY(view.height() - bar.height());
    return at;
}

} // namespace contextbar
