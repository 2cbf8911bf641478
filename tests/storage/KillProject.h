#pragma once
// The project the kill test saves over and over: 20 notes of a few strokes,
// every point carrying the number of the save that wrote it, so a project
// read back tells which save it came from and whether it is whole.

#include "core/records/EventKind.h"
#include "storage/ProjectFolder.h"

namespace killproject
{

constexpr int kNotes = 20;
constexpr int kStrokes = 12;
constexpr int kPoints = 16;

inline PageView view()
{
    PageView v;
    v.viewWidth = v.RWidth = 1920;
    v.viewHeight = v.RHeight = 1080;
    return v;
}

inline ProjectSnapshot make(int generation)
{
    ProjectSnapshot p;
    p.view = view();
    int ei = 0;
    for (int n = 0; n < kNotes; ++n) {
        NoteInfo note;
        note.type = 1;
        note.name = note.path = QStringLiteral("WhiteBoard");
        note.page = -1;
        note.create_data = QStringLiteral("20261217_%1").arg(n, 9, 10, QLatin1Char('0'));
        p.notes.append(note);
        for (int s = 0; s < kStrokes; ++s, ++ei) {
            EventMaster em;
            em.EI = quint16(ei);
            em.KD = ekFree;
            em.NoteName = note.create_data;
            p.events.EMList[0].append(em);
            EventDetail ed;
            ed.EI = em.EI;
            ed.B = QRect(10, 10, 100, 100);
            ed.PC = QColor(200, 0, 0);
            ed.TP = 255;
            p.events.EDList[0].append(ed);
            QVector<FP> pts;
            for (int k = 0; k < kPoints; ++k) {
                FP fp;
                fp.EI = em.EI;
                fp.MA = k == 0 ? maPress : (k + 1 == kPoints ? maRelease : maMove);
                fp.SX = fp.MX = generation;
                fp.SY = fp.MY = 10 + k;
                pts.append(fp);
            }
            p.events.FPList_New[0] += pts;
            p.events.fpMap.insert(objectKey(0, em.EI), pts);
        }
    }
    p.events.eventId[0] = ei;
    return p;
}

// The save a project read back came from; -1 when it is not whole.
inline int generationOf(const ProjectSnapshot& p)
{
    if (p.notes.size() != kNotes || p.events.EMList[0].size() != kNotes * kStrokes ||
        p.events.FPList_New[0].size() != kNotes * kStrokes * kPoints ||
        p.events.fpMap.size() != kNotes * kStrokes)
        return -1;
    const int g = int(p.events.FPList_New[0].first().SX);
    for (const FP& fp : p.events.FPList_New[0])
        if (int(fp.SX) != g)
            return -1;
    return g;
}

} // namespace killproject
