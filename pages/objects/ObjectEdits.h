#pragma once

#include "pages/objects/ObjectSelection.h"

#include <QPoint>
#include <QPointF>
#include <QSizeF>

class DrawingEngine;

// Commits of a move, resize or rotation of the selection into the event
// records, each with its undo entry and, while recording, its timeline records.
namespace ObjectEdits
{

// Shifts every selected object by (dxs, dys) page units: one ukMove entry per
// object, all in one group. Keys that name no object are skipped.
void commitMove(DrawingEngine& e, ObjectSelection& sel, double dxs, double dys);

// Scales the single selected object into the frame of sel.m_obj_after_pt (page units).
// False when nothing was changed.
bool commitResizeSingle(DrawingEngine& e, ObjectSelection& sel);

// The resized group frame as the drag leaves it, in view pixels.
struct GroupResize {
    QPoint pts[4];  // corners after turning by the group angle
    QSizeF oldSize; // frame before the resize
    QSizeF newSize; // frame after, measured between the corners
    QPointF afterCentre;
};
// Scales every selected object about the frame's top-left corner; one ukResizeGrp entry.
void commitResizeGroup(DrawingEngine& e, ObjectSelection& sel, GroupResize g);

// Gives the single selected object the snapped angle. False when it already had it.
bool commitRotateSingle(DrawingEngine& e, ObjectSelection& sel, double angle);

// Turns every selected object about cp by the change of the group angle to
// sel.m_apply_degree; one ukRotateGrp entry. cp in page units.
void commitRotateGroup(DrawingEngine& e, ObjectSelection& sel, QPointF cp);

// Scales one coordinate from the old extent into the new one; a zero old extent
// leaves it alone.
double scaleAxis(double v, int fromPos, int fromLen, int toPos, int toLen);

} // namespace ObjectEdits
