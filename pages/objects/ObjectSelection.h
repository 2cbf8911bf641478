#pragma once

#include "pages/objects/ObjectGeometry.h"

#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QStringList>
#include <QVector>

class DrawingEngine;
class EventStore;

// The selected objects of the page and the frame drawn round them.
class ObjectSelection
{
public:
    QStringList m_select_list; // object keys in the order they were selected
    EventMaster selectedEM;    // event mark of the object selected last
    float m_sel_angle = 0;     // its angle; 0 while several are selected
    QPoint m_obj_before_pt[4]; // bound-rectangle corners before and after an edit, page units
    QPoint m_obj_after_pt[4];
    int selPen = 0; // pen instance of the last key the frame met

    QRect m_selected_boundary; // view pixels, unturned
    QPolygon framePolygon;     // frame corners top-left, top-right, bottom-right, bottom-left

    // A multi-object selection turned as a group.
    bool groupRotated = false;
    QRect m_multisel_rotate_rt;
    double m_multisel_preAngle = 0;
    double m_apply_degree = 0; // angle of the rotation in progress
    QPoint m_frame_corner_pts[4];

    bool isEmpty() const { return m_select_list.isEmpty(); }
    int size() const { return m_select_list.size(); }

    // Empties the selection and clears the selected flags of its objects.
    void clear(EventStore& store);
    // Adds one object found by a finder.
    void select(EventStore& store, const ObjectRef& o);

    // Works out the frame round the selection (view pixels). False when nothing is selected.
    bool computeFrame(const EventStore& store, const ViewMap& map);

    // The frame as a press sees it, turned with the selection.
    QPolygon pressPolygon() const;
    // Whether pt lies inside the frame (a group is tested unturned).
    bool contains(QPoint pt) const;

    // Copies of the records of the keys, checked as clearing checks them.
    static QVector<SelectListItem> items(const EventStore& store, const QStringList& keys);
};

// Erases one object as object k of a group of n, with its undo entry and,
// while recording (t >= 0), its timeline record.
void eraseObject(DrawingEngine& e, const ObjectRef& o, int k, int n, int eraseKind, int t);

// Deletes the object at mark m and data d of instance pen as object pos of a
// group of n listed objects: its undo entry and, while recording (t >= 0), its
// timeline record; an object already deleted gets the entry only.
void deleteListedObject(DrawingEngine& e, int pen, int m, int d, int pos, int n, int t);

// The recording clock of the engine, -1 when no recording runs.
int recordingTime(const DrawingEngine& e);

// The group rectangle of timeline records: object pos of n adds its rectangle.
QRect groupRectStep(DrawingEngine& e, const QRect& r, float angle, int pos, int n);
