#pragma once

// Window-free rules of the selection's context bar: which entry a button
// name runs, and where a pasted picture lies in the view.

#include <QPoint>
#include <QString>

namespace ObjectMenuRules
{

enum class Entry { None, Invert, GrayInvert, Cut, Copy, Paste, Delete, All, Reset };

// The entry a context-bar button runs on a note of noteType; the colour
// inversion is offered on PDF pages only.
Entry EntryFor(const QString& button, int noteType);

// A point of the page (page units) in view pixels at scale s, scrolled by
// (hs, vs). Rounded up, so that the point found again from the view lies on
// the object, not just before it.
QPoint PageToView(QPoint page, double s, int hs, int vs);

} // namespace ObjectMenuRules
