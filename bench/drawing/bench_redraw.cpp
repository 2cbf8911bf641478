// Redraw of a page from its records: 1,000 and 2,000 strokes of 200 points.
#include "core/records/EventKind.h"
#include "drawing/DrawingEngine.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <cmath>
#include <cstdio>

namespace
{

// Fills an engine's store with generated strokes and times RedrawFromEventData on them, at two
// page sizes so that the ratio shows how the cost grows. timeRedraw prepares the engine, calls
// fillPage, redraws once untimed and averages three more redraws. The note key has to be set
// before fillPage, which copies it into each master record.
void fillPage(DrawingEngine& e, int strokes, int points)
{
    for (int s = 0; s < strokes; ++s) {
        const int pen = s % EventStore::kPens;
        // Strokes go to the pens in turn and EI counts up within each pen, so the pair (pen, ei)
        // is unique; it also keys the points in m_fpp_map.
        const int ei = s / EventStore::kPens;
        EventMaster em;
        em.EI = quint16(ei);
        em.KD = ekFree;
        em.PenIdx = quint16(pen);
        em.NoteName = e.noteKey;
        e.store.EMList[pen].append(em);
        EventDetail ed;
        ed.EI = em.EI;
        ed.PC = QColor(0, 0, 0);
        ed.PW = 4;
        ed.TP = 255;
        QVector<FP> pts;
        pts.reserve(points);
        // The remainders keep x0 within 20 to 1519, so 200 points 1.5 apart end by 1818, inside
        // the 1920-wide image.
        const double y0 = 20 + (s * 7) % 1000;
        const double x0 = 20 + (s * 13) % 1500;
        for (int k = 0; k < points; ++k) {
            FP f;
            f.EI = em.EI;
            f.MX = f.SX = x0 + k * 1.5;
            f.MY = f.SY = y0 + 20 * std::sin(k / 15.0);
            pts.append(f);
        }
        // Covers the sine's swing of 20 either side of y0: stroke 0 gives (20, 0, 300, 40).
        ed.B = QRect(int(x0), int(y0 - 20), int(points * 1.5), 40);
        e.store.EDList[pen].append(ed);
        e.store.m_fpp_map.insert(objectKey(pen, ei), pts);
    }
}

double timeRedraw(int strokes)
{
    DrawingEngine e;
    e.noteKey = QStringLiteral("20260101000000000");
    QImage base(1920, 1080, QImage::Format_RGB32);
    base.fill(Qt::white);
    e.setBaseImage(base);
    e.view.viewWidth = 1920;
    e.view.viewHeight = 1080;
    fillPage(e, strokes, 200);
    e.RedrawFromEventData(); // warm up
    QElapsedTimer t;
    t.start();
    const int runs = 3;
    for (int k = 0; k < runs; ++k)
        e.RedrawFromEventData();
    return t.nsecsElapsed() / 1e6 / runs;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    const double t1 = timeRedraw(1000);
    const double t2 = timeRedraw(2000);
    std::printf("redraw 1000 strokes x 200 points: %.1f ms\n", t1);
    std::printf("redraw 2000 strokes x 200 points: %.1f ms (%.2fx)\n", t2, t2 / t1);
    return 0;
}
