// The pointer pipeline of the main window: thin forwarding into DrawingEngine.

#include "mainwindow/Note_MainDialog.h"

#include "documents/PdfLibraryBinding.h"
#include "drawing/DrawingEngine.h"
#include "drawing/TouchInput.h"
#include "mainwindow/wiring/LateWire.h"
#include "pages/objects/SelectTool.h"
#include "ui_Note_MainDialog.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

DrawingEngine& Note_MainDialog::Draw()
{
    if (m_draw)
        return *m_draw;
    m_draw = std::make_shared<DrawingEngine>();
    m_touchSlots = std::make_shared<TouchSlots>();
    m_tapRecord = std::make_shared<TapRecord>();
    DrawingEngine& e = *m_draw;
    e.tools.load(Config());
    e.hooks.repaint = [this](const QRect& r) { update(r); };
    e.hooks.repaintAll = [this] { update(); };
    // Events are dated by the record clock; -1 while no recording runs.
    e.hooks.recordingClock = [this] { return RecClockElapsed(); };
    e.hooks.modified = [this] {
        // The view now holds drawing the page image and the thumbnails lack.
        m_board.markChanged();
        PageRender().setViewChanged(true);
        PageRender().setNewObjectDrawn(true);
        PageRender().setPageModified(true);
    };
    e.hooks.setPenCursor = [this] { setCursor(m_cursors.drawCursor(Config().cursor)); };
    e.hooks.undoStateChanged = [this] { SetUndoRedoBtnState(); };
    e.hooks.recognizeSmartShape = [this](int pen) { RecognizeSmartShape(pen); };
    // The select tool and the object erasers take the non-drawing kinds.
    InstallSelectTool();
    if (ui)
        wiring::wire(*this, this, wiring::kUndoButtonRows);
    SyncViewToDrawing();
    return e;
}

void Note_MainDialog::SyncViewToDrawing()
{
    DrawingEngine& e = *m_draw;
    e.view.scale = View().state().m_scale;
    e.view.viewWidth = m_view_width > 0 ? m_view_width : e.m_init_image.width();
    e.view.viewHeight = m_view_height > 0 ? m_view_height : e.m_init_image.height();
    e.view.windowSize = size();
    if (ui) {
        e.view.hScroll = ui->horizontalScrollBar->value();
        e.view.vScroll = ui->verticalScrollBar->value();
        e.view.vScrollVisible = ui->verticalScrollBar->isVisible();
    }
    e.settings.pentipType = Config().PentipType;
    e.settings.usePressure = Config().UsePressure;
    e.settings.zoomPenThickFix = Config().ZoomPenThickFix;
    e.settings.useenv = Config().useenv;
    e.settings.antialiasing = m_settings.switches().m_bAntialiasing;
    e.settings.interpolation = m_settings.switches().m_bInterpolation;
    e.settings.penStyle = e.tools.state().m_pen_style;
    e.settings.penCap = e.tools.state().m_pen_cap;
    e.settings.penJoin = e.tools.state().m_pen_join;
    e.useMultiWrite = Config().UseMultiWrite;
    e.tablet.tablet = m_pointer.state().m_bTabletEvent;
    e.tablet.pressure = m_pointer.state().m_tabletPressure;
    e.tablet.prevPressure = m_pointer.state().m_tabletPrevPressure;
}

bool Note_MainDialog::IsDrawOperation(int penIdx)
{
    return Draw().IsDrawOperation(penIdx);
}

// The pen picture under the first finger, while the cursor-image switch is on.
bool Note_MainDialog::PenTipMarkerFollows(int penIdx) const
{
    return penIdx == 0 && m_settings.switches().m_bCursorImg && m_pointer.state().m_bTouchFlag &&
           m_cursor_img_label;
}

void Note_MainDialog::MousePressOpt(int penIdx, int x, int y, bool useStoredTime, bool synthetic)
{
    // The overlay's pointer label and the press stopwatch.
    if (m_settings.switches().m_bDebugMode) {
        DebugPenPos(1, penIdx, x, y);
        m_debug_time.start();
        AddDebugLog(0, QStringLiteral("---Start MousePressOpt"), penIdx);
    }
    DrawingEngine& e = Draw();
    SyncViewToDrawing();
    const bool counted = penIdx >= 0 && penIdx < DrawingEngine::kPens && (penIdx == 0 || Config().UseMultiWrite);
    // A press in a writer's strip closes that writer's popups.
    if (counted && e.tools.state().m_writerCount != 0)
        Widget_Clear(QString(), 0, e.writerOf(x));
    e.MousePressOpt(penIdx, x, y, useStoredTime, synthetic);
    if (m_settings.switches().m_bDebugMode)
        ShowDebugPosition(QPoint(x, y));
    if (counted && PenTipMarkerFollows(penIdx) && e.m_is_draw[0] && e.tools.state().event_kind[0] == ekFree) {
        m_cursor_img_label->setGeometry(x - 16, y - 16, 32, 32);
        m_cursor_img_label->show();
    }
}

void Note_MainDialog::MouseMoveOpt(int penIdx, int x, int y, bool useStoredTime, bool synthetic)
{
    if (m_settings.switches().m_bDebugMode)
        DebugPenPos(2, penIdx, x, y);
    DrawingEngine& e = Draw();
    e.tablet.tablet = m_pointer.state().m_bTabletEvent;
    e.tablet.pressure = m_pointer.state().m_tabletPressure;
    e.tablet.prevPressure = m_pointer.state().m_tabletPrevPressure;
    e.MouseMoveOpt(penIdx, x, y, useStoredTime, synthetic);
    if (m_settings.switches().m_bDebugMode)
        ShowDebugPosition(QPoint(x, y));
    if (PenTipMarkerFollows(penIdx) && e.m_bMouseEventOptFlag)
        m_cursor_img_label->setGeometry(x - 16, y - 16, 32, 32);
}

void Note_MainDialog::MouseReleaseOpt(int penIdx, int x, int y, bool useStoredTime)
{
    if (m_settings.switches().m_bDebugMode) {
        DebugPenPos(3, penIdx, x, y);
        AddDebugLog(0, QStringLiteral("---End MouseReleaseOpt"), penIdx);
    }
    DrawingEngine& e = Draw();
    SyncViewToDrawing();
    const bool pen = penIdx >= 0 && penIdx < DrawingEngine::kPens;
    const int kind = pen ? e.tools.state().event_kind[penIdx] : ekNone;
    const int stored = pen ? e.store.EMList[penIdx].size() : 0;
    e.MouseReleaseOpt(penIdx, x, y, useStoredTime);
    // A stroke or figure stored on a zoomed page shows in the navigator too.
    if (pen && e.store.EMList[penIdx].size() != stored && View().state().m_scale > 1.0)
        UpdateNaviImage();
    if (m_settings.switches().m_bDebugMode)
        ShowDebugPosition(QPoint(x, y));
    if (PenTipMarkerFollows(penIdx)) {
        const QPoint last = e.m_cur_point[0] - QPoint(16, 16);
        m_cursor_img_label->setGeometry(last.x(), last.y(), 32, 32);
        m_cursor_img_label->hide();
    }
    // Zoomed in or scrolled, the select tool's release rebuilds the page from
    // the records; the frame of the selection goes back on.
    const bool select = kind == ekSelect || kind == ekMove;
    if (select && Selection().state().m_selectTool && !Selection().state().m_selectTool->sel.isEmpty() &&
        (e.view.scale > 1.0 || e.view.vScrollVisible))
        DrawSelectObjectArea();
}

bool Note_MainDialog::InsertEventData(int index, int sd)
{
    DrawingEngine& e = Draw();
    SyncViewToDrawing();
    return e.InsertEventData(index, sd);
}

namespace
{

// Hands the object descriptions of a page export to the PDF exporter library.
class TpxExportSink : public PageRedraw::ExportSink
{
public:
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

void Note_MainDialog::RedrawFromEventData(bool bAll, bool bExport)
{
    Q_UNUSED(bAll)
    DrawingEngine& e = Draw();
    SyncViewToDrawing();
    if (!bExport) {
        e.RedrawFromEventData();
        return;
    }
    const PdfExporterApi* api = PdfLibraryBinding::process().exporter();
    if (!api) {
        qWarning() << "RedrawFromEventData | PDF exporter not available";
        return;
    }
    TpxExportSink sink(*api);
    // White and black ink swap on an inverted page, as the page shows them.
    e.RedrawFromEventData(&sink, Board().state().m_curr_note.isInvert != 0);
}

void Note_MainDialog::RedrawFromEventData_ViewOnly(bool useGivenScroll, int h, int v, QImage* target,
                                                   bool repaint, double scale)
{
    DrawingEngine& e = Draw();
    SyncViewToDrawing();
    e.RedrawFromEventData_ViewOnly(useGivenScroll, h, v, target, scale);
    if (repaint && !target)
        update();
}

void Note_MainDialog::MultiPointerAll(int penid, int event, int xpnt, int ypnt)
{
    const int pen = outsidePenIndex(penid);
    if (pen < 0)
        return;
    const QPoint p = mapFromGlobal(QPoint(xpnt, ypnt));
    switch (outsidePenAction(event)) {
    case 1:
        qDebug() << "MousePressOpt Call 5";
        MousePressOpt(pen, p.x(), p.y());
        break;
    case 2:
        MouseMoveOpt(pen, p.x(), p.y());
        break;
    case 3:
        qDebug() << "MouseReleaseOpt Call 5";
        MouseReleaseOpt(pen, p.x(), p.y());
        break;
    default:
        break;
    }
}

void Note_MainDialog::MultiPointer1(int event, int x, int y)
{
    MultiPointerAll(1, event, x, y);
}
void Note_MainDialog::MultiPointer2(int event, int x, int y)
{
    MultiPointerAll(2, event, x, y);
}
void Note_MainDialog::MultiPointer3(int event, int x, int y)
{
    MultiPointerAll(3, event, x, y);
}
void Note_MainDialog::MultiPointer4(int event, int x, int y)
{
    MultiPointerAll(4, event, x, y);
}
void Note_MainDialog::MultiPointer5(int event, int x, int y)
{
    MultiPointerAll(5, event, x, y);
}
void Note_MainDialog::MultiPointer6(int event, int x, int y)
{
    MultiPointerAll(6, event, x, y);
}
void Note_MainDialog::MultiPointer7(int event, int x, int y)
{
    MultiPointerAll(7, event, x, y);
}
void Note_MainDialog::MultiPointer8(int event, int x, int y)
{
    MultiPointerAll(8, event, x, y);
}
void Note_MainDialog::MultiPointer9(int event, int x, int y)
{
    MultiPointerAll(9, event, x, y);
}
