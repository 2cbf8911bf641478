/*
 * Builds a drawing engine filled with known objects, so that object tests need neither a window
 * nor pointer input. Figures and strokes are written into the engine's per-pen record lists, and
 * the key returned for each leads back to its detail record, which a test can read or change in
 * place.
 */
#pragma once

#include "core/records/EventKind.h"
#include "drawing/DrawingEngine.h"
#include "tests/drawing/EngineClock.h"

#include <QImage>

// A drawing engine on a white 400 x 400 page whose objects the tests place
// straight into the records, in page units.
struct ObjectPage {
    DrawingEngine e;
    int clock = -1; // recording clock, -1 when not recording

    ObjectPage()
    {
        QImage base(400, 400, QImage::Format_RGB32);
        base.fill(Qt::white);
        e.setBaseImage(base);
        e.view.viewWidth = e.view.viewHeight = 400;
        e.noteKey = QStringLiteral("20260101000000000");
        // The lambda reads the member through this, so a test may set clock after construction;
        // the page must stay where it was built.
        readClock(e, [this] { return clock; });
    }

    QString add(int pen, int kind, QPointF m, QPointF c, int pw = 1, QRect b = QRect())
    {
        const int id = e.store.nextEventId(pen);
        EventMaster em;
        em.EI = quint16(id);
        em.KD = kind;
        em.PenIdx = quint16(pen);
        em.NoteName = e.noteKey;
        EventDetail ed;
        ed.EI = em.EI;
        ed.SX = ed.MX = m.x();
        ed.SY = ed.MY = m.y();
        ed.EX = ed.CX = c.x();
        ed.EY = ed.CY = c.y();
        ed.PW = quint16(pw);
        // QRect counts both corners as inside: (100, 100) to (149, 139) gives 50 x 40.
        ed.B = ed.O = b.isNull() ? QRect(m.toPoint(), c.toPoint()).normalized() : b;
        e.store.EMList[pen].append(em);
        e.store.EDList[pen].append(ed);
        e.store.advanceEventId(pen);
        return objectKey(pen, id);
    }

    QString stroke(int pen, const QVector<QPointF>& pts, int pw = 1)
    {
        QPolygonF poly(pts);
        const QRect b = poly.boundingRect().toRect();
        const QString key = add(pen, ekFree, pts.first(), pts.last(), pw, b);
        const quint16 ei = e.store.EMList[pen].last().EI;
        QVector<FP> fps;
        for (const QPointF& p : pts) {
            FP fp;
            fp.EI = ei;
            fp.SX = fp.MX = p.x();
            fp.SY = fp.MY = p.y();
            fps.append(fp);
        }
        // The same points go under the stroke's key and onto the pen's running list.
        e.store.m_fpp_map.insert(key, fps);
        e.store.FPList_New[pen] += fps;
        return key;
    }

    // The key has the form pen-id, such as 0-2, and must name an existing record.
    EventDetail& ed(const QString& key)
    {
        const int pen = key.section('-', 0, 0).toInt();
        return *e.store.findED(pen, key.section('-', 1, 1).toInt());
    }
};
