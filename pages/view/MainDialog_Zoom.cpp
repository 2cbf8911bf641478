// Zoom and scroll of the page view. The page is composed again at the new
// zoom; the view is the part of it the scroll bars choose.

#include "mainwindow/Note_MainDialog.h"

#include "core/records/EventKind.h"
#include "documents/PdfLibraryBinding.h"
#include "drawing/DrawingEngine.h"
#include "mainwindow/wiring/LateWire.h"
#include "pages/PageComposer.h"
#include "pages/objects/SelectTool.h"
#include "pages/view/PdfRenderState.h"
#include "pages/view/ViewEventLog.h"
#include "pages/view/ZoomRules.h"
#include "panels/navi/Note_NaviWidget.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "ui_Note_MainDialog.h"

#include <QDebug>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPalette>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRubberBand>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace
{

constexpr int kImageNote = 2;

} // namespace

void Note_MainDialog::RestoreBarDrawingTool()
{
    const bool figure = Draw().tools.state().toolAfterZoom() == ToolState::BarTool::Figure;
    OptSetMode(figure ? QStringLiteral("Figure") : QStringLiteral("Pen"));
}

void Note_MainDialog::ClickZoomBtn(QString zoom_name, bool bSetData_Contents)
{
    qDebug() << "call ClickZoomBtn | " << zoom_name << bSetData_Contents;
    View().setRecordZoom(bSetData_Contents);
    View().setZoomCommand(zoom_name);
    OptZoomBtn();
    if (View().state().m_scale > 1.0) {
        View().setMultiselMidHs(int((m_view_width * View().state().m_scale - m_view_width) * 0.5));
        View().setMultiselMidVs(int((m_view_height * View().state().m_scale - m_view_height) * 0.5));
    }
}

void Note_MainDialog::ZoomWarning()
{
    RedrawFromEventData(true, false);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Zoom"), LangText(QStringLiteral("Messages"), 126),
                    QMessageBox::Yes, this);
    box.exec();
}

void Note_MainDialog::OptZoomBtn()
{
    qDebug() << "call OptZoomBtn() | m_curr_zoombtn : " << View().state().m_curr_zoombtn;
    View().setZoomRepeatCount(0);
    DrawingEngine& e = Draw();
    e.m_back_image = e.m_curr_image;
    const int kind = ZoomRules::kindOf(View().state().m_curr_zoombtn);
    int before[10];
    for (int i = 0; i < 10; ++i)
        before[i] = e.tools.state().event_kind[i];
    e.tools.startZoom(kind);

    const ZoomRules::Decision d = ZoomRules::decide(kind, View().state().m_scale, View().state().m_fit_scale,
                                                    m_view_width, m_view_height);
    switch (d.kind) {
    case ZoomRules::Decision::Refused:
        // Too large for memory: the page stays as it was, and so do the
        // tools, so the pen goes on drawing.
        for (int i = 0; i < 10; ++i)
            e.tools.setKind(i, before[i]);
        ZoomWarning();
        return;
    case ZoomRules::Decision::Fixed:
        ZoomByScale(float(d.value), false, 0, 0, true);
        break;
    case ZoomRules::Decision::Step:
        ZoomByScale(float(d.value), false, 0, 0, true);
        break;
    case ZoomRules::Decision::RectTool:
        setCursor(m_cursors.set().m_cursorZoomRect);
        break;
    case ZoomRules::Decision::None:
        break;
    }

    // After the zoom the pens draw with the tool chosen before it; the
    // rectangle tool waits for its drag, move-all keeps the zoom kind.
    if (kind != ekZoomRect && e.tools.state().toolAfterZoom() != ToolState::BarTool::MoveAll)
        RestoreBarDrawingTool();
    SelectListClear();
    ChangeNaviPosition();
    MenuMoveAdjust();
    qDebug() << "OptZoomBtn() | VISTREL | BBB | call before MenuWidgetAdjustForVistrel";
    MenuWidgetAdjustForVistrel();
    qDebug() << "=>call |  OptZoomBtn | DONE | m_scale : " << View().state().m_scale;
}

QImage Note_MainDialog::ComposeZoomedPage(double s)
{
    const QSize zoomed(int(m_view_width * s), int(m_view_height * s));
    if (Board().state().m_curr_note.type == kImageNote) {
        // A picture page grows from its page at zoom 1.0.
        return View().state().m_init_image_org.scaled(zoomed, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (PageComposer::isBoardName(Board().state().m_curr_note.path)) {
        const double keep = View().state().m_scale;
        View().setScale(s);
        QImage board = CreateBackgroundImage(Board().state().m_curr_note.path);
        View().setScale(keep);
        return board;
    }
    // PDF and template pages are rendered again at the new size, so they stay sharp.
    const double fit = View().state().m_fit_scale;
    const QSize page = View().state().m_page_size;
    const QRect placement = View().state().m_page_rect;
    SetInitImage(Board().state().m_curr_note.path, Board().state().m_curr_note.page, Board().state().m_curr_note.type, true, Board().state().m_curr_note.page_option,
                 Board().state().m_curr_note.page_batch, Board().state().m_curr_note.isInvert, Board().state().m_curr_note.isGrayScaleInvert, s);
    // The fit and the placement stay those of zoom 1.0.
    View().setFitScale(fit);
    View().setPageSize(page);
    View().setPageRect(placement);
    return View().takeLoadImage();
}

void Note_MainDialog::ZoomByScale(float scale, bool bKeepPos, int x, int y, bool bFlag)
{
    qDebug() << "call ZoomByScale | " << scale << bKeepPos << x << y << bFlag;
    qDebug() << "ZoomByScale() - 1";
    const ToolState::BarTool tool = Draw().tools.state().toolAfterZoom();
    if (!Gestures().state().m_bPinchZooming && PageRender().state().m_bLiveView && tool != ToolState::BarTool::Pen &&
        tool != ToolState::BarTool::Figure)
        OptSetMode(QStringLiteral("Pen"));
    SelectListClear();
    if (!View().state().m_bTempZooming) {
        PageRender().setZoomImageBack(nullptr);
        PageRender().setZoomImageBackScale(View().state().m_scale);
    }

    const double old = View().state().m_scale;
    const double s = scale < 1.0 ? old + scale : double(scale);
    qDebug() << "ZoomByScale | m_scale :" << s << "m_curr_note.type :" << Board().state().m_curr_note.type;
    if (ZoomInBackground(s, old, bKeepPos, QPoint(x, y), bFlag))
        return;
    QImage page = ComposeZoomedPage(s);
    if (!CheckValidImage(&page, QStringLiteral("ZoomByScale(): page"))) {
        qDebug() << "ERROR-ERROR";
        return;
    }
    View().setScale(s);
    DrawingEngine& e = Draw();
    e.m_init_image = page;
    ZoomRenderer().setZoomBars(s, page.size(), bKeepPos, QPoint(x, y));
    SyncViewToDrawing();
    e.RedrawFromEventData();
    View().setZoomImageOrg(s == 1.0 ? e.m_zoom_image : View().state().m_zoom_image_org);
    QScrollBar* hb = ui->horizontalScrollBar;
    QScrollBar* vb = ui->verticalScrollBar;
    View().setLastScroll(QPoint(hb->value(), vb->value()));
    ZoomRenderer().showZoomNavigator(s, page.size());
    ChangeNaviPosition();
    update();
    if (Gestures().state().m_p_curr_image_back && !Gestures().state().m_bPinchPreviewHeld)
        processPinchZoomFinish();

    if (Rec().isRec && View().state().m_bRecordZoom) {
        // The replay zooms at this moment.
        ViewEventLog::Append(
            e, ekZoom, View().state().m_scale, vb->value(), hb->value(), Board().state().m_curr_note.name,
            Selection().state().m_is_invert
                ? Board().state().m_curr_note.isInvert
                : (Selection().state().m_is_gray_invert ? Board().state().m_curr_note.isGrayScaleInvert : 0));
    }
    View().setRecordZoom(false);
    qDebug() << "ZoomByScale() - E";
}

// A PDF page at another zoom renders in the background; the view shows the
// old picture scaled meanwhile. False where the page is composed here.
bool Note_MainDialog::ZoomInBackground(double s, double old, bool bKeepPos, QPoint at, bool bFlag)
{
    if (Board().state().m_curr_note.type == kImageNote || Board().state().m_curr_note.path.isEmpty() ||
        PageComposer::isBoardName(Board().state().m_curr_note.path))
        return false;
    qDebug() << "ZoomByScale | !m_curr_note.path.isEmpty() | m_curr_note.path : " << Board().state().m_curr_note.path;
    const bool bRenderThread = s != 1.0 || View().state().m_bTempZooming || ZoomRenderer().running();
    qDebug() << "ZoomByScale | bRenderThread : " << bRenderThread
             << " | m_curr_note.page_option :" << Board().state().m_curr_note.page_option;
    const PdfRendererApi* api = PdfLibraryBinding::process().renderer();
    if (!bRenderThread || !api || View().state().m_nPdfPage <= 0)
        return false;
    const double pw = api->TPR_GetPageWidth(View().state().m_nPdfPage),
                 ph = api->TPR_GetPageHeight(View().state().m_nPdfPage);
    if (Board().state().m_curr_note.page_option == 1 && pw > 0)
        View().setFitScale(m_view_width / pw);
    else if (pw > 0 && ph > 0) {
        const QRect box =
            PageComposer::fittedBox(QSize(m_view_width, m_view_height), FittedPageBarDepth(pw, ph));
        View().setFitScale(std::min(box.width() / pw, box.height() / ph));
    }
    qDebug() << (Board().state().m_curr_note.page_option == 1
                     ? "ZoomByScale | CCC | call StartPDFRenderBackground() | "
                       "m_bPageModified : "
                     : "ZoomByScale | BBB | call StartPDFRenderBackground() | "
                       "m_bPageModified : ")
             << PageRender().state().m_bPageModified
             << " | m_bTempZooming : " << View().state().m_bTempZooming;
    View().setScale(s);
    StartPDFRenderBackground(true, bKeepPos, at, bFlag, old, pw, ph, Board().state().m_curr_note.isInvert, s >= 1.0);
    return true;
}

void Note_MainDialog::ZoomAnimation(int x1, int y1, int x2, int y2)
{
    DrawingEngine& e = Draw();
    const ZoomRules::RectZoom z =
        ZoomRules::zoomRect(x1, y1, x2, y2, View().state().m_scale, View().state().m_fit_scale, m_view_width,
                            m_view_height, e.m_curr_image.size());
    qDebug() << "width --->" << z.sw << " height --->" << z.sh;
    qDebug() << "scale" << std::min(z.sw, z.sh) << "real scale"
             << std::min(z.sw, z.sh) * View().state().m_fit_scale;
    if (!z.ok) {
        ZoomWarning();
        return;
    }
    View().setZoomRect(z.rect);
    const QImage copy = e.m_curr_image.copy(z.rect).convertToFormat(QImage::Format_RGB32);
    delete View().state().m_zoomLabel;
    auto* label = new QLabel(this);
    View().setZoomLabel(label);
    label->setGeometry(z.rect);
    label->setPixmap(QPixmap::fromImage(copy));
    label->setScaledContents(true);
    label->setAlignment(Qt::AlignCenter);
    label->show();
    auto* ani = new QPropertyAnimation(label, "geometry", label);
    ani->setDuration(250);
    ani->setEasingCurve(QEasingCurve::Linear);
    ani->setStartValue(z.rect);
    ani->setEndValue(z.end);
    wiring::wire(*this, ani, wiring::kZoomRectRows);
    ani->start(QAbstractAnimation::DeleteWhenStopped);
}

void Note_MainDialog::Slot_ZoomRectAniFinished()
{
    if (View().state().m_zoomLabel)
        View().state().m_zoomLabel->hide();
    const QRect& r = View().state().m_zoom_rect;
    const double sw = m_view_width / (r.width() / View().state().m_scale),
                 sh = m_view_height / (r.height() / View().state().m_scale);
    const double s = std::min(sw, sh);
    const QPoint at = ZoomRules::rectScroll(r, View().state().m_scale, s, ui->horizontalScrollBar->value(),
                                            ui->verticalScrollBar->value(), m_view_width, m_view_height);
    ZoomByScale(float(s), true, at.x(), at.y(), true);
}

void Note_MainDialog::UpdateImageByScrollBar(int hor, int ver)
{
    ZoomRenderer().cutView(hor, ver);
}

void Note_MainDialog::UpdateImageByScrollBarHor(int val)
{
    ZoomRenderer().takeNewDrawing();
    ZoomRenderer().cutView(val, ui->verticalScrollBar->value());
}

void Note_MainDialog::UpdateImageByScrollBarVer(int val)
{
    ZoomRenderer().takeNewDrawing();
    ZoomRenderer().cutView(ui->horizontalScrollBar->value(), val);
}

void Note_MainDialog::HorScrollBarPressed()
{
    ZoomRenderer().takeNewDrawing();
}

void Note_MainDialog::VerScrollBarPressed()
{
    ZoomRenderer().takeNewDrawing();
}

void Note_MainDialog::UpdateNaviImage()
{
    ZoomRenderer().refreshView();
}

void Note_MainDialog::UpdateImageByScrollBarWithImage(int hor, int ver, QImage* pImage)
{
    ZoomRenderer().cutViewWithImage(hor, ver, pImage);
}

void Note_MainDialog::ChangeScrollBar(int width_Value, int height_Value, bool bUpdateNaviImg)
{
    Widget_Clear(QString());
    ZoomRenderer().scrollTo(width_Value, height_Value, bUpdateNaviImg);
}

void Note_MainDialog::ChangeScrollBar_release()
{
    ZoomRenderer().scrollReleased();
}

void Note_MainDialog::ChangeZoomMaphor(int val)
{
    ZoomRenderer().cutView(val, ui->verticalScrollBar->value());
}

void Note_MainDialog::ChangeZoomMapver(int val)
{
    ZoomRenderer().cutView(ui->horizontalScrollBar->value(), val);
}

void Note_MainDialog::ScrollByPointerMove(int index, bool)
{
    DrawingEngine& e = Draw();
    if (index < 0 || index >= DrawingEngine::kPens)
        return;
    // A board with nothing on it has nothing to look at elsewhere.
    if (PageComposer::isBoardName(Board().state().m_curr_note.path) && GetCurrentPageObjectCount() == 0)
        return;
    const QPoint d = e.m_cur_point[index] - e.m_sp[index];
    const int dx = ZoomRules::snapDrag(d.x(), View().state().m_scale);
    const int dy = ZoomRules::snapDrag(d.y(), View().state().m_scale);
    QScrollBar* hb = ui->horizontalScrollBar;
    QScrollBar* vb = ui->verticalScrollBar;
    if (!hb->isVisible() && !vb->isVisible())
        return;
    hb->setValue(std::min(hb->maximum(), hb->value() - dx));
    vb->setValue(std::min(vb->maximum(), vb->value() - dy));
}

int Note_MainDialog::GetCurrentPageObjectCount() const
{
    if (!m_draw)
        return 0;
    int n = 0;
    for (int i = 0; i < DrawingEngine::kPens; ++i)
        for (const EventMaster& em : m_draw->store.EMList[i])
            n += em.NoteName == Board().state().m_curr_note.create_data ? 1 : 0;
    return n;
}

void Note_MainDialog::ChangeNaviPosition()
{
    if (ui)
        ZoomRenderer().placeNavigator();
}

bool Note_MainDialog::CheckValidImage(QImage* image, QString name)
{
    return ZoomRenderer().checkImage(image, name);
}

void Note_MainDialog::ShowZoomBand(QPoint press, QPoint current)
{
    if (!m_rubberBand)
        m_rubberBand = new QRubberBand(QRubberBand::Rectangle, this);
    m_rubberBand->setGeometry(QRect(press, current).normalized());
    // Red while the rectangle would zoom beyond what is allowed.
    const int dx = std::max(1, std::abs(press.x() - current.x()));
    const int dy = std::max(1, std::abs(press.y() - current.y()));
    const float f = std::min(float(m_view_width / (dx / View().state().m_scale)),
                             float(m_view_height / (dy / View().state().m_scale)));
    const bool refused = f * View().state().m_fit_scale > ZoomRules::kCeiling ||
                         !ZoomRules::fitsMemory(m_view_width, m_view_height, f);
    QPalette pal = m_rubberBand->palette();
    pal.setBrush(QPalette::Highlight, QBrush(refused ? Qt::darkRed : Qt::darkBlue));
    m_rubberBand->setPalette(pal);
    m_rubberBand->show();
}
