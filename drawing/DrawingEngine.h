#pragma once

#include "drawing/EventStore.h"
#include "drawing/PageRedraw.h"
#include "drawing/StrokePainter.h"
#include "drawing/ToolsController.h"
#include "drawing/UndoList.h"

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

// The pointer pipeline of the page view: press, move and release of each pen
// instance become live painting and, at the release, event records with their
// undo entry. It knows nothing of the window: what it asks of the window goes
// out as the signals below, what it reads of the window comes through Reads,
// and the other subsystems' tools come in through the hooks.
class DrawingEngine : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPens = EventStore::kPens;
    static constexpr qint64 kMoveThrottleMs = 8;

    DrawingEngine();

    EventStore store;
    UndoList undo;
    ToolsController tools;
    StrokeSettings settings;
    TabletState tablet;
    PageRedraw redraw{settings};

    // The page view as the window sees it.
    struct View {
        double scale = 1.0;
        int hScroll = 0;
        int vScroll = 0;
        bool tempZooming = false; // a new zoom renders in the background
        QPoint tempScroll;        // stands in for the scroll values then
        int viewWidth = 0;        // view size at zoom 1.0
        int viewHeight = 0;
        bool vScrollVisible = false;
        QSize windowSize;
    } view;

    // Page images: the base (whole page at the current zoom), the visible part
    // that is shown and drawn on, its clean copy, and the whole drawn page.
    QImage m_init_image;
    QImage m_curr_image;
    QImage m_back_image;
    QImage m_zoom_image;

    QString noteKey;        // create_data of the current note
    QStringList stringData; // embedded files by string-data index
    bool useMultiWrite = true;

    // Per pen instance pointer state.
    bool m_is_draw[kPens] = {};
    QPoint m_sp[kPens];
    QPoint m_cur_point[kPens];
    QPoint m_move_pos[kPens];
    QPoint m_draw_min[kPens];
    QPoint m_draw_max[kPens];
    double m_press_time[kPens] = {};
    qint64 m_move_stamp[kPens] = {};
    QPoint m_preview[kPens][2];
    PenStroke m_stroke[kPens];

    bool m_bMouseEventOptFlag = true;
    bool m_bTouchReleased = false;
    int m_nMoveDistance = 0;
    QPointF m_press_pos;
    bool m_multiPointer = false;
    QVector<QPoint> m_smart_points;
    int m_decimation[3] = {};
    bool m_draw_boundary = false;

    // What the engine reads of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        // Elapsed ms of the recording, -1 while none runs.
        virtual int recordingClock() const = 0;
    };
    // Without reads (an engine of its own, as offscreen) no recording runs.
    // Gives back the reads it had.
    std::unique_ptr<Reads> setReads(std::unique_ptr<Reads> reads);

    struct Hooks {
        std::function<qint64()> now; // monotonic ms; tests set their own
        // Tools of other subsystems (select, erasers, zoom, hand): the pipeline
        // only routes their moves and releases.
        std::function<void(int pen, int kind, QPoint pos)> toolPress;
        std::function<void(int pen, int kind, QPoint pos)> toolMove;
        std::function<void(int pen, int kind, QPoint pos)> toolRelease;
        // Multi-writer mode: kind and colour index of writer k (1..4).
        std::function<int(int writer)> writerKind;
        std::function<int(int writer)> writerColorIdx;
    } hooks;

    bool IsDrawOperation(int pen) const;
    QPointF pagePos(QPoint view) const;
    QPoint scrollValues() const;

    void MousePressOpt(int i, int x, int y, bool useStoredTime = false, bool synthetic = false);
    void MouseMoveOpt(int i, int x, int y, bool useStoredTime = false, bool synthetic = false);
    void MouseReleaseOpt(int i, int x, int y, bool useStoredTime = false);
    // A touch gesture took the press over: its moves and its release draw
    // nothing until the next press.
    void CutPointerInput() { m_bMouseEventOptFlag = false; }
    void LiveDraw(int i, int kind, bool restorePreview, bool useStoredTime);

    // Stores the finished object of instance i and records its undo entry.
    // False when the instance has no free event id left.
    bool InsertEventData(int i, int sd = 0xFFFF);
    // An event mark for a view event or a command, in instance 0's lists.
    void InsertViewEvent(int kind, int sd = 0xFFFF);

    void InsertURList(const QVector<MultiSelData>& undoDatas, const QVector<MultiSelData>& redoDatas,
                      UndoRedoKind uk, int penIdx, const EventMaster& em, const EventDetail& ed,
                      const ErasePoint& ep, const PreData& pd, int cur = 1, int total = 1,
                      QPoint fppAdd = QPoint());

    // Page rebuilt from the records: the whole page, then the visible part.
    // With an exporter the objects are also described to it, and the view
    // images are left as they are.
    void RedrawFromEventData(PageRedraw::ExportSink* exporter = nullptr, bool inverted = false);
    // Only the objects that meet the view; into target when one is given.
    void RedrawFromEventData_ViewOnly(bool useGivenScroll = false, int h = 0, int v = 0,
                                      QImage* target = nullptr, double scale = -1.0);
    bool OptUndo();
    bool OptRedo();
    // A long press takes back what instance 0 has begun: the open stroke's
    // points, or the figure preview. True when something was taken back.
    bool TakeBackPen0();

    // Sets a new base image and the view images from it.
    void setBaseImage(const QImage& base);

    int writerOf(int x) const;

    // Elapsed ms of the recording events are dated by, -1 while none runs.
    int recordingClock() const;
    // A rectangle of the view, or all of it, to paint again.
    void requestRepaint(const QRect& r);
    void requestRepaintAll();
    // An edit of the page's objects: the project has unsaved changes.
    void markModified();

signals:
    void repaintWanted(const QRect& r);
    void repaintAllWanted();
    void modified();
    // A pen stroke ended: the pen's cursor again.
    void penCursorWanted();
    // The undo list changed: the Undo buttons and the redo popup follow.
    void undoStateChanged();
    // Smart-shape recognition of the pen's stroke; with none listening the
    // stroke is kept as drawn.
    void smartShapeWanted(int pen);

private:
    // One step back (undo) or forward (redo) through the undo list, then redraw.
    bool StepUndoList(bool forward);
    qint64 nowMs() const;
    int drawingCount() const;
    QRect pageRectOf(QPoint min, QPoint max) const;
    void storeFreePenEnd(int i, int n, bool useStoredTime);
    void storeBrushEnd(int i);
    void cleanUp(int i, int n);
    FP makePoint(int i, QPoint viewPos, int ma, float ps, int mp) const;

    QElapsedTimer m_clock;
    std::unique_ptr<Reads> m_reads;
};
