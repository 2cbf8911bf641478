#pragma once

#include <QPoint>
#include <QSize>

// The selection's context bar without the window: which of its buttons work
// and where it opens.
namespace contextbar
{

struct Enables {
    bool cut = false;
    bool copy = false;
    bool remove = false;
    bool all = true;
    bool reset = false; // one object only
    bool paste = false;
    bool invert = false; // a PDF page only
};
// With `selected` objects chosen, objects copied or not, on a note of `noteType`.
Enables enables(int selected, bool copied, int noteType);

// The bar's top left for a press at `pt`: it ends at the view's right and
// bottom edges at most.
QPoint placeInside(QPoint pt, QSize bar, QSize view);

} // namespace contextbar
