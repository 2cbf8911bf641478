/*
 * Carries pointer events and redraw requests from the window into the drawing engine. The engine
 * keeps its own copy of the view, settings and tablet state, so most entry points call syncView()
 * before the engine call, while move() refreshes just the tablet part. After the engine has
 * worked, the pipeline updates the pen-tip picture and debug labels and emits signals for the
 * navigator and selection frame. Outside pens and geometry strokes go through the same press(),
 * move() and release(), and a recognised shape is recorded through insert().
 */
#include "drawing/window/PointerPipeline.h"

#include "core/records/EventKind.h"
#include "documents/PdfLibraryBinding.h"
#include "drawing/DrawingEngine.h"
#include "drawing/InputController.h"
#include "drawing/SmartShape.h"
#include "drawing/TouchInput.h"
#include "pages/BoardController.h"
#include "pages/objects/SelectTool.h"
#include "pages/objects/SelectionController.h"
#include "pages/view/ViewController.h"
#include "settings/SettingsController.h"
#include "ui_Note_MainDialog.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QLabel>
#include <QScrollBar>

namespace
{

// Hands the object descriptions of a page export to the PDF exporter library.
class TpxExportSink : public PageRedraw::ExportSink
{
public:
    // Holds the function table by reference, so the table must outlive the sink; redraw() keeps
    // the sink on its stack for a single export.
    explicit TpxExportSink(const PdfExporterApi& api) : m_api(api) {}
    void savePage() override { m_api.TPX_PainterSetPage_Save(); }
    void finishRestore() override { m_api.TPX_PainterFinishPage_Restore(); }
    void setPenColor(const QColor& c) override { m_api.TPX_SetPenColor(c); }
    void setPenStyle(double w, int style, int cap, int join) override
    {
        m_api.TPX_SetPenStyle(w, style, cap, join);
    }
    void setBrushColor(const QColor& c) override { m_api.TPX_SetBrushColor(c); }
    void rotate(QPointF c, double angle) override { m_api.TPX_Rotate(c.x(), c.y(), angle); }
    void drawFreePen(const QVector<QPointF>& pts) override { m_api.TPX_DrawFreePen(pts); }
    void drawRect(QPointF a, QPointF b, bool filled) override { m_api.TPX_DrawRect(a, b, filled); }
    void drawEllipse(QPointF a, QPointF b, bool filled) override { m_api.TPX_DrawEllipse(a, b, filled); }
    void drawCircle(QPointF c, double r, bool filled) override { m_api.TPX_DrawCircle(c, r, filled); }
    void drawTriangle(QPointF a, QPointF b, bool filled, bool right) override
    {
        m_api.TPX_DrawTriangle(a, b, filled, right);
    }
    void drawImage(QPointF at, const QImage& img) override { m_api.TPX_DrawImage(at.x(), at.y(), img); }

private:
    const PdfExporterApi& m_api;
};

} // namespace

PointerPipeline::PointerPipeline(PointerPipelineParts parts, std::unique_ptr<Reads> reads)
    : m_(std::move(parts)), m_reads(std::move(reads))
{
}

void PointerPipeline::syncView()
{
    // Copies values one way, from the window's controllers to the engine. Anything written to
    // these engine fields elsewhere lasts until the next call.
    DrawingEngine& e = m_reads->draw();
    const ConfigInfo& config = m_.settings.config();
    e.view.scale = m_.view.state().m_scale;
    // A size of 0 means the page view is not laid out yet, so the engine's initial image gives the
    // size instead.
    e.view.viewWidth = m_.viewWidth > 0 ? m_.viewWidth : e.m_init_image.width();
    e.view.viewHeight = m_.viewHeight > 0 ? m_.viewHeight : e.m_init_image.height();
    e.view.windowSize = m_.window.size();
    // Without the form the scroll values in the engine stay as they were.
    if (m_.ui) {
        e.view.hScroll = m_.ui->horizontalScrollBar->value();
        e.view.vScroll = m_.ui->verticalScrollBar->value();
        e.view.vScrollVisible = m_.ui->verticalScrollBar->isVisible();
    }
    e.settings.pentipType = config.PentipType;
    e.settings.usePressure = config.UsePressure;
    e.settings.zoomPenThickFix = config.ZoomPenThickFix;
    e.settings.useenv = config.useenv;
    e.settings.antialiasing = m_.settings.switches().m_bAntialiasing;
    e.settings.interpolation = m_.settings.switches().m_bInterpolation;
    // The pen style, cap and join come from the engine's own tool state, not from the settings
    // controller.
    e.settings.penStyle = e.tools.state().m_pen_style;
    e.settings.penCap = e.tools.state().m_pen_cap;
    e.settings.penJoin = e.tools.state().m_pen_join;
    e.useMultiWrite = config.UseMultiWrite;
    e.tablet.tablet = m_.pointer.state().m_bTabletEvent;
    e.tablet.pressure = m_.pointer.state().m_tabletPressure;
    e.tablet.prevPressure = m_.pointer.state().m_tabletPrevPressure;
}

// The pen picture under the first finger, while the cursor-image switch is on.
bool PointerPipeline::penTipFollows(int penIdx) const
{
    return penIdx == 0 && m_.settings.switches().m_bCursorImg && m_.pointer.state().m_bTouchFlag && m_.penTip;
}

void PointerPipeline::press(int penIdx, int x, int y, bool useStoredTime, bool synthetic)
{
    const bool debug = m_.settings.switches().m_bDebugMode;
    // The overlay's pointer label and the press stopwatch.
    if (debug) {
        emit debugPenPos(1, penIdx, x, y);
        m_.pressClock.start();
        emit debugLog(0, QStringLiteral("---Start MousePressOpt"), penIdx);
    }
    DrawingEngine& e = m_reads->draw();
    syncView();
    // Pen 0 counts in any case, a higher index below kPens just with UseMultiWrite on. The range
    // test comes first because the index is used on the engine's arrays elsewhere.
    const bool counted =
        penIdx >= 0 && penIdx < DrawingEngine::kPens && (penIdx == 0 || m_.settings.config().UseMultiWrite);
    // A press in a writer's strip closes that writer's popups.
    if (counted && e.tools.state().m_writerCount != 0)
        emit panelsClose(QString(), 0, e.writerOf(x));
    e.MousePressOpt(penIdx, x, y, useStoredTime, synthetic);
    if (m_.settings.switches().m_bDebugMode)
        showDebugPosition(QPoint(x, y));
    // Tested after MousePressOpt, so m_is_draw[0] tells whether the engine really took up the
    // stroke; the picture comes up for the free pen alone.
    if (counted && penTipFollows(penIdx) && e.m_is_draw[0] && e.tools.state().event_kind[0] == ekFree) {
        // The 32 by 32 picture is centred on the point: a press at 100, 80 puts its corner at 84,
        // 64.
        m_.penTip->setGeometry(x - 16, y - 16, 32, 32);
        m_.penTip->show();
    }
}

void PointerPipeline::move(int penIdx, int x, int y, bool useStoredTime, bool synthetic)
{
    if (m_.settings.switches().m_bDebugMode)
        emit debugPenPos(2, penIdx, x, y);
    DrawingEngine& e = m_reads->draw();
    // A full syncView() is left out here, so scale, scroll and settings stay as the last sync left
    // them; pressure changes during a stroke and must be fresh.
    e.tablet.tablet = m_.pointer.state().m_bTabletEvent;
    e.tablet.pressure = m_.pointer.state().m_tabletPressure;
    e.tablet.prevPressure = m_.pointer.state().m_tabletPrevPressure;
    e.MouseMoveOpt(penIdx, x, y, useStoredTime, synthetic);
    if (m_.settings.switches().m_bDebugMode)
        showDebugPosition(QPoint(x, y));
    // The flag is read after the engine's move, and the picture stays where it was while the flag
    // is off.
    if (penTipFollows(penIdx) && e.m_bMouseEventOptFlag)
        m_.penTip->setGeometry(x - 16, y - 16, 32, 32);
}

void PointerPipeline::release(int penIdx, int x, int y, bool useStoredTime)
{
    if (m_.settings.switches().m_bDebugMode) {
        emit debugPenPos(3, penIdx, x, y);
        emit debugLog(0, QStringLiteral("---End MouseReleaseOpt"), penIdx);
    }
    DrawingEngine& e = m_reads->draw();
    syncView();
    const bool pen = penIdx >= 0 && penIdx < DrawingEngine::kPens;
    // Kind and record count are taken before the engine's release, so the tests below judge the
    // tool that made the stroke and can see whether a record was added. An index outside the pens
    // gives ekNone and 0, and its store is never indexed.
    const int kind = pen ? e.tools.state().event_kind[penIdx] : ekNone;
    const int stored = pen ? e.store.EMList[penIdx].size() : 0;
    e.MouseReleaseOpt(penIdx, x, y, useStoredTime);
    // A stroke or figure stored on a zoomed page shows in the navigator too.
    if (pen && e.store.EMList[penIdx].size() != stored && m_.view.state().m_scale > 1.0)
        emit naviUpdates();
    if (m_.settings.switches().m_bDebugMode)
        showDebugPosition(QPoint(x, y));
    if (penTipFollows(penIdx)) {
        // The picture takes the engine's last point for pen 0, not the release position passed in,
        // before it is hidden.
        const QPoint last = e.m_cur_point[0] - QPoint(16, 16);
        m_.penTip->setGeometry(last.x(), last.y(), 32, 32);
        m_.penTip->hide();
    }
    // Zoomed in or scrolled, the select tool's release rebuilds the page from
    // the records; the frame of the selection goes back on.
    const bool select = kind == ekSelect || kind == ekMove;
    // Fetched after the engine's release, so an empty or missing selection is seen in its final
    // state and emits no frame.
    const SelectTool* tool = m_.selection.state().m_selectTool.get();
    if (select && tool && !tool->sel.isEmpty() && (e.view.scale > 1.0 || e.view.vScrollVisible))
        emit selectionFrame();
}

bool PointerPipeline::insert(int index, int sd)
{
    DrawingEngine& e = m_reads->draw();
    syncView();
    return e.InsertEventData(index, sd);
}

void PointerPipeline::redraw(bool bExport)
{
    DrawingEngine& e = m_reads->draw();
    syncView();
    if (!bExport) {
        e.RedrawFromEventData();
        return;
    }
    // The exporter is looked up at each export. When it is missing, the export ends with a warning
    // and the engine is not asked to redraw.
    const PdfExporterApi* api = PdfLibraryBinding::process().exporter();
    if (!api) {
        qWarning() << "RedrawFromEventData | PDF exporter not available";
        return;
    }
    TpxExportSink sink(*api);
    // White and black ink swap on an inverted page, as the page shows them.
    e.RedrawFromEventData(&sink, m_.board.state().m_curr_note.isInvert != 0);
}

void PointerPipeline::redrawViewOnly(bool useGivenScroll, int h, int v, QImage* target, bool repaint,
                                     double scale)
{
    DrawingEngine& e = m_reads->draw();
    syncView();
    e.RedrawFromEventData_ViewOnly(useGivenScroll, h, v, target, scale);
    // A redraw into a caller's image leaves the window unchanged, so an update is asked for just
    // when no target is given.
    if (repaint && !target)
        m_.window.update();
}

void PointerPipeline::outsidePointer(int penid, int event, int xpnt, int ypnt)
{
    // A negative index means no pen slot for this id, and the event is dropped before its point is
    // mapped.
    const int pen = outsidePenIndex(penid);
    if (pen < 0)
        return;
    // Outside pens report screen points, while press(), move() and release() expect window
    // coordinates.
    const QPoint p = m_.window.mapFromGlobal(QPoint(xpnt, ypnt));
    switch (outsidePenAction(event)) {
    case 1:
        qDebug() << "MousePressOpt Call 5";
        press(pen, p.x(), p.y(), false, false);
        break;
    case 2:
        move(pen, p.x(), p.y(), false, false);
        break;
    case 3:
        qDebug() << "MouseReleaseOpt Call 5";
        release(pen, p.x(), p.y(), false);
        break;
    default:
        break;
    }
}

void PointerPipeline::showDebugPosition(QPoint pos)
{
    if (!m_.settings.switches().m_bDebugMode)
        return;
    // The label shows the pointer and then the window: pointer 10, 20 with the window at 100, 50
    // reads "10 - 20, 100 : 50".
    const QPoint at = m_.window.pos();
    const QString format = QStringLiteral("%1 - %2, %3 : %4");
    if (m_.debugPos)
        m_.debugPos->setText(format.arg(pos.x()).arg(pos.y()).arg(at.x()).arg(at.y()));
    if (m_.debugGlobalPos) {
        // The window's position is mapped as a point of the window, so its
        // offset counts twice.
        const QPoint g = m_.window.mapToGlobal(pos);
        const QPoint w = m_.window.mapToGlobal(at);
        m_.debugGlobalPos->setText(format.arg(g.x()).arg(g.y()).arg(w.x()).arg(w.y()));
    }
}

void PointerPipeline::runGeometry(const GeometryStrokes::Plan& plan)
{
    DrawingEngine& e = m_reads->draw();
    // The callbacks send every step as pen 0 through the normal entry points. press() and move()
    // copy the tablet state from the input controller into the engine again, so a value put into
    // e.tablet before such a call does not outlast it.
    GeometryStrokes::Pointer pointer;
    // Synthetic calls: no move is dropped for coming too soon.
    pointer.press = [this](QPoint p, bool stored) { press(0, p.x(), p.y(), stored, true); };
    pointer.move = [this](QPoint p, bool stored) { move(0, p.x(), p.y(), stored, true); };
    pointer.release = [this](QPoint p, bool stored) { release(0, p.x(), p.y(), stored); };
    GeometryStrokes::run(plan, e.tools, e.tablet, m_.pointer.state().m_bTabletEvent, pointer);
}

void PointerPipeline::smartShape(int slot)
{
    DrawingEngine& e = m_reads->draw();
    if (slot < 0 || slot >= DrawingEngine::kPens)
        return;
    // Recognition works on the engine's collected smart points, not on the slot's stored record.
    // Kind 0 means no figure was found, and the slot is left untouched.
    const SmartShape::Result shape = SmartShape::Recognize(e.m_smart_points);
    if (shape.kind == 0)
        return;
    // Kind and corner points must be in place before insert(), which hands the slot to the engine
    // for recording. A shape without corners keeps the slot's present points.
    e.tools.setKind(slot, shape.kind);
    if (shape.corners) {
        e.m_sp[slot] = shape.sp;
        e.m_cur_point[slot] = shape.cur;
    }
    insert(slot, 0xFFFF);
}
