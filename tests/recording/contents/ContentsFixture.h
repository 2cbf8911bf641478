#pragma once
// Records of a recording made by hand, in the shape the drawing engine leaves
// them: objects from before the recording carry MP -1 and their snapshot,
// objects drawn during it their own geometry and MP.

#include "core/records/EventKind.h"
#include "recording/contents/ContentsJob.h"

#include <QString>

constexpr const char* kNoteA = "20260101090000001";
constexpr const char* kNoteB = "20260101090000002";

struct ContentsFixture {
    ContentsEvents ev;

    // An object; `mp` -1 gives it the snapshot of the recording start.
    EventDetail& add(int pen, int ei, int kind, int mp, QRect rect, const QString& note = kNoteA, int pw = 2)
    {
        EventMaster em;
        em.EI = quint16(ei);
        em.KD = kind;
        em.MP = mp;
        em.SD = 3;
        em.SC = 1.0;
        em.HS = 11;
        em.VS = 22;
        em.PenIdx = quint16(pen);
        em.NoteName = note;
        ev.EMList[pen].append(em);
        EventDetail ed;
        ed.EI = quint16(ei);
        ed.SX = ed.MX = rect.left();
        ed.SY = ed.MY = rect.top();
        ed.EX = ed.CX = rect.right() + 1;
        ed.EY = ed.CY = rect.bottom() + 1;
        ed.O = ed.B = rect;
        ed.PC = QColor(255, 0, 0);
        ed.PW = quint16(pw);
        ed.PT = 1;
        ed.TP = 255;
        if (mp < 0) {
            ed.ContSX = ed.MX;
            ed.ContSY = ed.MY;
            ed.ContEX = ed.CX;
            ed.ContEY = ed.CY;
            ed.ContO = ed.B;
        }
        ev.EDList[pen].append(ed);
        return ev.EDList[pen].last();
    }

    EventMaster& mark(int pen, int ei, int kind, int mp, const QString& note = kNoteA)
    {
        EventMaster em;
        em.EI = quint16(ei);
        em.KD = kind;
        em.MP = mp;
        em.SD = 1;
        em.SC = 1.5;
        em.HS = 40;
        em.VS = 80;
        em.NoteName = note;
        ev.EMList[pen].append(em);
        return ev.EMList[pen].last();
    }

    void point(int pen, int ei, int mp, int ma, double x, double y, float ps = 0.5f)
    {
        FP fp;
        fp.EI = quint16(ei);
        fp.MP = mp;
        fp.MA = ma;
        fp.SX = fp.MX = x;
        fp.SY = fp.MY = y;
        fp.PS = ps;
        ev.FPList_New[pen].append(fp);
    }

    // A change of one object at `mp` to the new rectangle.
    RecEditEvent& change(int pen, int ei, int kind, int mp, QRect before, QRect after, int pos = 1, int n = 1,
                         int mk = 0)
    {
        RecEditEvent me;
        me.EI = quint16(ei);
        me.MP = mp;
        me.KD = kind;
        me.MK = mk;
        me.MX = after.left();
        me.MY = after.top();
        me.CX = after.right() + 1;
        me.CY = after.bottom() + 1;
        me.B = after;
        me.SD = 3;
        me.P = before;
        me.GI = pos;
        me.GT = n;
        me.GroupRect = QRect(-1, -1, -1, -1);
        ev.MEList[pen].append(me);
        for (EventDetail& ed : ev.EDList[pen])
            if (ed.EI == ei)
                ed.Modified = 1;
        return ev.MEList[pen].last();
    }

    ErasePoint& erase(int pen, int ei, int mp, QRect rect, int ek = 0, int pos = 1, int n = 1)
    {
        ErasePoint ep;
        ep.EI = quint16(ei);
        ep.MP = mp;
        ep.EK = ek;
        ep.B = rect;
        ep.GI = pos;
        ep.GT = n;
        ep.GroupRect = QRect(-1, -1, -1, -1);
        ev.EPList[pen].append(ep);
        for (EventDetail& ed : ev.EDList[pen])
            if (ed.EI == ei)
                ed.Erased = ed.BD = 1;
        return ev.EPList[pen].last();
    }
};

// A record as "KD MP EI | BX BY BW BH | NX NY NW NH | AG PW PT TP", numbers as
// the files write them.
inline QString describe(const TO& t)
{
    auto g = [](float v) { return QString::number(double(v), 'g', 6); };
    return QStringLiteral("%1 %2 %3 | %4 %5 %6 %7 | %8 %9 %10 %11 | %12 %13 %14 %15")
        .arg(t.KD)
        .arg(t.MP)
        .arg(t.EI)
        .arg(g(t.BX), g(t.BY), g(t.BW), g(t.BH), g(t.NX), g(t.NY), g(t.NW), g(t.NH), g(t.AG))
        .arg(g(t.PW))
        .arg(t.PT)
        .arg(t.TP);
}
