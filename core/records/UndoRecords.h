#pragma once

#include <QMetaType>
#include <QRect>
#include <QString>
#include <QVector>

#include "core/records/EventKind.h"
#include "core/records/EventRecords.h"

// Kind of one undo entry.
enum UndoRedoKind : qint32 {
    ukNone = 0,
    ukAdd = 1,
    ukDelete = 2,
    ukMove = 3,
    ukResize = 4,
    ukRotate = 5,
    ukRotateGrp = 6,
    ukResizeGrp = 7,
};

// Change kinds of the group entries; they have no name and never reach a file.
constexpr qint32 kChangeKindRotateGrp = 42;
constexpr qint32 kChangeKindResizeGrp = 43;

// The event-kind number an undo entry of the given kind records as its change.
inline qint32 undoChangeKind(qint32 uk)
{
    switch (uk) {
    case ukMove:
        return ekMove;
    case ukResize:
        return ekResize;
    case ukRotate:
        return ekRotate;
    case ukRotateGrp:
        return kChangeKindRotateGrp;
    case ukResizeGrp:
        return kChangeKindResizeGrp;
    default:
        return 0;
    }
}

// Timeline record of an object that disappeared, passed with every undo entry.
struct ErasePoint {
    quint16 EI = 0;
    qint32 MP = 0;
    qint32 EK = 0; // erase kind
    QRect B;       // bound rectangle
    float AG = 0;
    qint32 GI = 0; // position in the group, 1-based
    qint32 GT = 0; // group size
    QRect GroupRect;
};

// Geometry of an object before a change.
struct PreData {
    double MX = 0, MY = 0, CX = 0, CY = 0;
    QRect B;
    float AG = 0;
};

// One entry of the undo list.
struct UndoRedo {
    qint32 UK = ukNone;
    QString NoteName; // creation stamp of the current note
    qint32 PenIdx = 0;
    qint32 GI = 0; // undo group number
    qint32 nGroup_CurIdx = 0;
    qint32 nGroup_Total = 0;
    qint32 KD = 0; // tool kind of the pen instance
    qint32 MK = 0; // change kind, undoChangeKind(UK)
    qint32 EK = 0; // erase value of the ErasePoint
    quint16 EI = 0;
    double pMX = 0, pMY = 0, pCX = 0, pCY = 0; // before the change
    QRect pB;
    float pAG = 0;
    double MX = 0, MY = 0, CX = 0, CY = 0; // after the change
    QRect B;
    quint16 SD = 0;
    float AG = 0;
    quint8 BD = 0;
    quint8 Modified = 0;
    qint32 fpp_MX = 0, fpp_MY = 0;    // point offset of a moved stroke
    QVector<MultiSelData> undo_datas; // group kinds only
    QVector<MultiSelData> redo_datas;
};

Q_DECLARE_METATYPE(ErasePoint)
Q_DECLARE_METATYPE(PreData)
Q_DECLARE_METATYPE(UndoRedo)
