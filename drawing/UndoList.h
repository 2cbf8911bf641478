#pragma once

#include "core/records/ContentsRecords.h"
#include "core/records/UndoRecords.h"

#include <QPoint>
#include <QRect>
#include <QVector>

class EventStore;

// The timeline record of a changed or reappearing object while recording.
using ModifyPoint = RecEditEvent;

// The undo list of the page on screen: entries grouped by user action, at most
// kMaxGroups complete groups, undone and redone a whole group at a time.
class UndoList
{
public:
    static constexpr int kMaxGroups = 50;
    static constexpr int kPens = 11;

    QVector<UndoRedo> URList;
    int m_URCur_Idx = 0;   // newest entry in effect; -1 when all are undone
    int m_URGroup_Idx = 0; // complete groups, the index of the next group
    QRect m_group_rect;    // shared accumulator of one group's timeline records

    // Recording timeline, per pen instance.
    QVector<ErasePoint> EPList[kPens];
    QVector<ModifyPoint> MPList[kPens];

    // What the undo entry needs beyond its arguments.
    struct Context {
        QString noteKey; // create_data of the current note
        int penKind = 0; // event kind of the entry's pen index
    };

    void InsertURList(const QVector<MultiSelData>& undo_datas, const QVector<MultiSelData>& redo_datas,
                      UndoRedoKind UK, int PenIdx, const EventMaster& em, const EventDetail& ed,
                      const ErasePoint& ep, const PreData& pd, int nGroup_CurIdx, int nGroup_Total,
                      QPoint fpp_add_val, const Context& ctx);

    static QRect Group_Rect(const QRect& preTotal, const QRect& addRect, double addRectAngle);

    bool canUndo() const { return m_URCur_Idx >= 0 && !URList.isEmpty(); }
    bool canRedo() const { return m_URCur_Idx + 1 < URList.size(); }
    void reset();
    void clearTimeline();

    // Timeline of the command: t is the recording clock, -1 when not recording.
    struct Timeline {
        bool recording = false;
        int t = -1;
    };
    // Take back / repeat the newest undone group. False when there was nothing.
    // An object that is no longer in its lists is skipped; the group still ends.
    bool undo(EventStore& store, const Timeline& tl);
    bool redo(EventStore& store, const Timeline& tl);

    // Shifts the points of a moved stroke by the entry's offset (undo: back).
    static void UR_Update_fpp(EventStore& store, const UndoRedo& ur, const EventMaster& em, bool bUndo);

private:
    void applyGroup(EventStore& store, const QVector<MultiSelData>& datas);
    void applySingle(EventStore& store, const UndoRedo& ur, bool undo, int pos, int n, const Timeline& tl);
    QRect groupRectFor(const QRect& r, float angle, int pos, int n);
};
