// Zoom and scroll of the page view. The page is composed again at the new
// zoom; the view is the part of it the scroll bars choose.

#include "mainwindow/Note_MainDialog.h"

#include "core/records/EventKind.h"
#include "documents/PdfLibraryBinding.h"
#include "drawing/DrawingEngine.h"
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

// Sets a bar's range and value without running its value slot.
void setBar(QScrollBar* bar, int pageStep, int max, int value)
{
    const QSignalBlocker block(bar);
    bar->setPageStep(pageStep);
    bar->setRange(0, std::max(0, max));
    bar->setValue(value);
}

} // namespace

bool Note_MainDialog::BarButtonChecked(int which) const
{
    // which: 1 pen, 5 figure, 6 move all.
    for (const BoardToolBar* bar : MenuBars()) {
        const bool checked = which == 1 ? bar->isPenBtnChecked()
                                        : (which == 5 ? bar->isFigureBtnChecked() : bar->isMoveAllBtnChecked());
        if (checked)
            return true;
    }
    return false;
}

void Note_MainDialog::RestoreBarDrawingTool()
{
    OptSetMode(!BarButtonChecked(1) && BarButtonChecked(5) ? QStringLiteral("Figure") : QStringLiteral("Pen"));
}

void Note_MainDialog::ClickZoomBtn(QString zoom_name, bool bSetData_Contents)
{
    qDebug() << "call ClickZoomBtn | " << zoom_name << bSetData_Contents;
    m_bRecordZoom = bSetData_Contents;
    m_curr_zoombtn = zoom_name;
    OptZoomBtn();
    if (m_scale > 1.0) {
        m_multisel_mid_hs = int((m_view_width * m_scale - m_view_width) * 0.5);
        m_multisel_mid_vs = int((m_view_height * m_scale - m_view_height) * 0.5);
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
    qDebug() << "call OptZoomBtn() | m_curr_zoombtn : " << m_curr_zoombtn;
    m_zoom_repeat_count = 0;
    DrawingEngine& e = Draw();
    e.m_back_image = e.m_curr_image;
    const int kind = ZoomRules::kindOf(m_curr_zoombtn);
    int before[10];
    for (int i = 0; i < 10; ++i) {
        before[i] = e.tools.state().event_kind[i];
        e.tools.setKind(i, kind);
    }

    const ZoomRules::Decision d = ZoomRules::decide(kind, m_scale, m_fit_scale, m_view_width, m_view_height);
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
        setCursor(m_cursorZoomRect);
        break;
    case ZoomRules::Decision::None:
        break;
    }

    // After the zoom the pens draw with what the bar shows; the rectangle
    // tool waits for its drag, move-all keeps the zoom kind.
    if (kind != ekZoomRect) {
        if (BarButtonChecked(6) && !BarButtonChecked(1) && !BarButtonChecked(5))
            OptSetMode(QStringLiteral("MoveAll"));
        else
            RestoreBarDrawingTool();
    }
    SelectListClear();
    ChangeNaviPosition();
    MenuMoveAdjust();
    qDebug() << "OptZoomBtn() | VISTREL | BBB | call before MenuWidgetAdjustForVistrel";
    MenuWidgetAdjustForVistrel();
    qDebug() << "=>call |  OptZoomBtn | DONE | m_scale : " << m_scale;
}

QImage Note_MainDialog::ComposeZoomedPage(double s)
{
    const QSize zoomed(int(m_view_width * s), int(m_view_height * s));
    if (Board().state().m_curr_note.type == kImageNote) {
        // A picture page grows from its page at zoom 1.0.
        return m_init_image_org.scaled(zoomed, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (PageComposer::isBoardName(Board().state().m_curr_note.path)) {
        const double keep = std::exchange(m_scale, s);
        QImage board = CreateBackgroundImage(Board().state().m_curr_note.path);
        m_scale = keep;
        return board;
    }
    // PDF and template pages are rendered again at the new size, so they stay sharp.
    const double fit = m_fit_scale;
    const QSize page = m_page_size;
    const QRect placement = m_page_rect;
    SetInitImage(Board().state().m_curr_note.path, Board().state().m_curr_note.page, Board().state().m_curr_note.type, true, Board().state().m_curr_note.page_option,
                 Board().state().m_curr_note.page_batch, Board().state().m_curr_note.isInvert, Board().state().m_curr_note.isGrayScaleInvert, s);
    // The fit and the placement stay those of zoom 1.0.
    m_fit_scale = fit;
    m_page_size = page;
    m_page_rect = placement;
    return std::exchange(m_load_image, QImage());
}

void Note_MainDialog::ZoomByScale(float scale, bool bKeepPos, int x, int y, bool bFlag)
{
    qDebug() << "call ZoomByScale | " << scale << bKeepPos << x << y << bFlag;
    qDebug() << "ZoomByScale() - 1";
    if (!m_bPinchZooming && m_bLiveView && !BarButtonChecked(1) && !BarButtonChecked(5))
        OptSetMode(QStringLiteral("Pen"));
    SelectListClear();
    if (!m_bTempZooming) {
        m_p_zoom_image_back.reset();
        m_zoom_image_back_scale = m_scale;
    }

    const double old = m_scale;
    const double s = scale < 1.0 ? old + scale : double(scale);
    qDebug() << "ZoomByScale | m_scale :" << s << "m_curr_note.type :" << Board().state().m_curr_note.type;
    if (ZoomInBackground(s, old, bKeepPos, QPoint(x, y), bFlag))
        return;
    QImage page = ComposeZoomedPage(s);
    if (!CheckValidImage(&page, QStringLiteral("ZoomByScale(): page"))) {
        qDebug() << "ERROR-ERROR";
        return;
    }
    m_scale = s;
    DrawingEngine& e = Draw();
    e.m_init_image = page;
    SetZoomBars(s, page.size(), bKeepPos, QPoint(x, y));
    SyncViewToDrawing();
    e.RedrawFromEventData();
    m_zoom_image_org = s == 1.0 ? e.m_zoom_image : m_zoom_image_org;
    QScrollBar* hb = ui->horizontalScrollBar;
    QScrollBar* vb = ui->verticalScrollBar;
    m_last_scroll = QPoint(hb->value(), vb->value());
    ShowZoomNavigator(s, page.size());
    ChangeNaviPosition();
    update();
    if (m_p_curr_image_back && !m_bPinchPreviewHeld)
        processPinchZoomFinish();

    if (Rec().isRec && m_bRecordZoom) {
        // The replay zooms at this moment.
        ViewEventLog::Append(e, ekZoom, m_scale, vb->value(), hb->value(), Board().state().m_curr_note.name,
                             m_is_invert ? Board().state().m_curr_note.isInvert
                                         : (m_is_gray_invert ? Board().state().m_curr_note.isGrayScaleInvert : 0));
    }
    m_bRecordZoom = false;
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
    const bool bRenderThread = s != 1.0 || m_bTempZooming || BackgroundRenderRunning();
    qDebug() << "ZoomByScale | bRenderThread : " << bRenderThread
             << " | m_curr_note.page_option :" << Board().state().m_curr_note.page_option;
    const PdfRendererApi* api = PdfLibraryBinding::process().renderer();
    if (!bRenderThread || !api || m_nPdfPage <= 0)
        return false;
    const double pw = api->TPR_GetPageWidth(m_nPdfPage), ph = api->TPR_GetPageHeight(m_nPdfPage);
    if (Board().state().m_curr_note.page_option == 1 && pw > 0)
        m_fit_scale = m_view_width / pw;
    else if (pw > 0 && ph > 0) {
        const QRect box =
            PageComposer::fittedBox(QSize(m_view_width, m_view_height), FittedPageBarDepth(pw, ph));
        m_fit_scale = std::min(box.width() / pw, box.height() / ph);
    }
    qDebug() << (Board().state().m_curr_note.page_option == 1 ? "ZoomByScale | CCC | call StartPDFRenderBackground() | "
                                                "m_bPageModified : "
                                              : "ZoomByScale | BBB | call StartPDFRenderBackground() | "
                                                "m_bPageModified : ")
             << m_bPageModified << " | m_bTempZooming : " << m_bTempZooming;
    m_scale = s;
    StartPDFRenderBackground(true, bKeepPos, at, bFlag, old, pw, ph, Board().state().m_curr_note.isInvert, s >= 1.0);
    return true;
}

void Note_MainDialog::SetZoomBars(double s, QSize page, bool bKeepPos, QPoint at)
{
    const bool byWidth = Board().state().m_curr_note.page_option == 1 && Board().state().m_curr_note.type != kImageNote &&
                         !PageComposer::isBoardName(Board().state().m_curr_note.path);
    const ZoomRules::Bars bars = ZoomRules::zoomBars(s, page, QSize(m_view_width, m_view_height), byWidth,
                                                     QSizeF(m_page_size), m_fit_scale, bKeepPos, at);
    QScrollBar* hb = ui->horizontalScrollBar;
    QScrollBar* vb = ui->verticalScrollBar;
    setBar(vb, bars.v.pageStep, bars.v.max, bars.v.value);
    setBar(hb, bars.h.pageStep, bars.h.max, bars.h.value);
    vb->setVisible(bars.v.visible);
    hb->setVisible(bars.h.visible);
    if (!byWidth && s <= 1.0 && NaviWidget)
        NaviWidget->hide();
}

// The navigator shows the zoomed page; at 1.0 and below it goes.
void Note_MainDialog::ShowZoomNavigator(double s, QSize page)
{
    if (!NaviWidget)
        return;
    if (s <= 1.0) {
        NaviWidget->hide();
        return;
    }
    DrawingEngine& e = Draw();
    NaviWidget->setNaviSize(page.width(), page.height(), float(s));
    NaviWidget->setNaviImage(ui->horizontalScrollBar->value(), ui->verticalScrollBar->value(),
                             &e.m_zoom_image);
    pdfRenderState(this).naviObjects = GetCurrentPageObjectCount();
    NaviWidget->show();
}

void Note_MainDialog::ZoomAnimation(int x1, int y1, int x2, int y2)
{
    DrawingEngine& e = Draw();
    const ZoomRules::RectZoom z = ZoomRules::zoomRect(x1, y1, x2, y2, m_scale, m_fit_scale, m_view_width,
                                                      m_view_height, e.m_curr_image.size());
    qDebug() << "width --->" << z.sw << " height --->" << z.sh;
    qDebug() << "scale" << std::min(z.sw, z.sh) << "real scale" << std::min(z.sw, z.sh) * m_fit_scale;
    if (!z.ok) {
        ZoomWarning();
        return;
    }
    m_zoom_rect = z.rect;
    const QImage copy = e.m_curr_image.copy(z.rect).convertToFormat(QImage::Format_RGB32);
    delete m_zoomLabel;
    m_zoomLabel = new QLabel(this);
    m_zoomLabel->setGeometry(z.rect);
    m_zoomLabel->setPixmap(QPixmap::fromImage(copy));
    m_zoomLabel->setScaledContents(true);
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    m_zoomLabel->show();
    auto* ani = new QPropertyAnimation(m_zoomLabel, "geometry", m_zoomLabel);
    ani->setDuration(250);
    ani->setEasingCurve(QEasingCurve::Linear);
    ani->setStartValue(z.rect);
    ani->setEndValue(z.end);
    connect(ani, &QPropertyAnimation::finished, this, &Note_MainDialog::Slot_ZoomRectAniFinished);
    ani->start(QAbstractAnimation::DeleteWhenStopped);
}

void Note_MainDialog::Slot_ZoomRectAniFinished()
{
    if (m_zoomLabel)
        m_zoomLabel->hide();
    const QRect& r = m_zoom_rect;
    const double sw = m_view_width / (r.width() / m_scale), sh = m_view_height / (r.height() / m_scale);
    const double s = std::min(sw, sh);
    const QPoint at = ZoomRules::rectScroll(r, m_scale, s, ui->horizontalScrollBar->value(),
                                            ui->verticalScrollBar->value(), m_view_width, m_view_height);
    ZoomByScale(float(s), true, at.x(), at.y(), true);
}

void Note_MainDialog::UpdateImageByScrollBar(int hor, int ver)
{
    DrawingEngine& e = Draw();
    if (m_bTempZooming) {
        // The new zoom is still rendering: cut the view from the page at zoom 1.0.
        SetTempZoom(true, QPoint(hor, ver));
        if (!m_zoom_image_org.isNull() && m_scale > 0) {
            const QRect cut(int(hor / m_scale), int(ver / m_scale), int(m_view_width / m_scale),
                            int(m_view_height / m_scale));
            e.m_curr_image = m_zoom_image_org.copy(cut).scaled(m_view_width, m_view_height,
                                                               Qt::IgnoreAspectRatio, Qt::FastTransformation);
        }
        SetShowView(true);
        m_bTempViewShown = true;
        update();
        m_last_scroll = QPoint(hor, ver);
        m_is_multisel_scroll_oper = false;
        return;
    }
    if (e.m_zoom_image.isNull())
        return;
    const bool framed = e.m_draw_boundary;
    if (framed) {
        // The frame is painted into the view; the page is drawn again without it.
        SyncViewToDrawing();
        e.RedrawFromEventData();
        DrawSelectObjectArea();
    } else if (!e.m_curr_image.isNull() && e.m_curr_image.size() != e.m_zoom_image.size()) {
        // What was drawn into the view since the last cut goes into the page first.
        QPainter p(&e.m_zoom_image);
        p.drawImage(m_last_scroll, e.m_curr_image);
    }
    if (!framed) {
        e.m_back_image = e.m_zoom_image;
        e.m_curr_image = e.m_zoom_image.copy(hor, ver, m_view_width, m_view_height);
    }
    if (NaviWidget) {
        // The thumbnail is made again only when the page's drawing changed.
        PdfRenderState& st = pdfRenderState(this);
        const int objects = GetCurrentPageObjectCount();
        if (m_view_changed || objects != st.naviObjects) {
            NaviWidget->setNaviImage(hor, ver, &e.m_zoom_image);
            st.naviObjects = objects;
        } else {
            NaviWidget->setNaviPos(hor, ver, &e.m_zoom_image);
        }
    }
    m_view_changed = false;
    m_multisel_diff_hs = m_multisel_mid_hs - hor;
    m_multisel_diff_vs = m_multisel_mid_vs - ver;
    qDebug().noquote() << QStringLiteral("call UpdateImageByScrollBar()  | m_multisel_mid_hs : %1(%3) , "
                                         "m_multisel_mid_vs : %2(%4)")
                              .arg(m_multisel_mid_hs)
                              .arg(m_multisel_mid_vs)
                              .arg(m_multisel_diff_hs)
                              .arg(m_multisel_diff_vs);
    if (e.tools.state().event_kind[0] == ekSelect && m_selectTool && !m_selectTool->sel.isEmpty() &&
        !framed) {
        // A turned group frame follows the scroll.
        m_is_multisel_scroll_oper =
            m_scale > 1.0 && m_selectTool->sel.size() > 1 && m_selectTool->sel.groupRotated;
        SyncViewToDrawing();
        DrawSelectObjectArea();
    }
    m_last_scroll = QPoint(hor, ver);
    m_is_multisel_scroll_oper = false;
    SyncViewToDrawing();
    update();
}

void Note_MainDialog::UpdateImageByScrollBarHor(int val)
{
    if (m_new_object_drawn) {
        m_view_changed = true;
        UpdateImageByScrollBar(ui->horizontalScrollBar->value(), ui->verticalScrollBar->value());
        m_new_object_drawn = false;
    }
    UpdateImageByScrollBar(val, ui->verticalScrollBar->value());
}

void Note_MainDialog::UpdateImageByScrollBarVer(int val)
{
    if (m_new_object_drawn) {
        m_view_changed = true;
        UpdateImageByScrollBar(ui->horizontalScrollBar->value(), ui->verticalScrollBar->value());
        m_new_object_drawn = false;
        qDebug() << "1. VerScrollBar";
    }
    UpdateImageByScrollBar(ui->horizontalScrollBar->value(), val);
}

void Note_MainDialog::HorScrollBarPressed()
{
    if (m_new_object_drawn) {
        m_view_changed = true;
        UpdateImageByScrollBar(ui->horizontalScrollBar->value(), ui->verticalScrollBar->value());
        m_new_object_drawn = false;
    }
}

void Note_MainDialog::VerScrollBarPressed()
{
    if (m_new_object_drawn) {
        m_view_changed = true;
        UpdateImageByScrollBar(ui->horizontalScrollBar->value(), ui->verticalScrollBar->value());
        m_new_object_drawn = false;
        qDebug() << "2. VerScrollBarPressed";
    }
}

void Note_MainDialog::UpdateNaviImage()
{
    m_view_changed = true;
    UpdateImageByScrollBar(ui->horizontalScrollBar->value(), ui->verticalScrollBar->value());
}

void Note_MainDialog::UpdateImageByScrollBarWithImage(int hor, int ver, QImage* pImage)
{
    DrawingEngine& e = Draw();
    if (NaviWidget && pImage) {
        // The picture shown stands for a page of the zoomed size.
        NaviWidget->setNaviImage(hor, ver, &e.m_zoom_image, pImage);
    }
    m_view_changed = false;
    if (e.tools.state().event_kind[0] == ekSelect && m_selectTool && !m_selectTool->sel.isEmpty()) {
        qDebug() << "ccc - call UpdateImageByScrollBarWithImage()";
        DrawSelectObjectArea();
    }
    m_last_scroll = QPoint(hor, ver);
}

void Note_MainDialog::ChangeScrollBar(int width_Value, int height_Value, bool bUpdateNaviImg)
{
    Widget_Clear(QString());
    QScrollBar* hb = ui->horizontalScrollBar;
    QScrollBar* vb = ui->verticalScrollBar;
    {
        const QSignalBlocker bh(hb), bv(vb);
        vb->setValue(height_Value);
        hb->setValue(width_Value);
    }
    if (bUpdateNaviImg)
        m_view_changed = true;
    UpdateImageByScrollBar(hb->value(), vb->value());
}

void Note_MainDialog::ChangeScrollBar_release()
{
    if (!Rec().isRec)
        return;
    ViewEventLog::Append(Draw(), ekScroll, m_scale, ui->verticalScrollBar->value(),
                         ui->horizontalScrollBar->value(), Board().state().m_curr_note.create_data, Board().state().m_curr_note.isInvert);
}

void Note_MainDialog::ChangeZoomMaphor(int val)
{
    UpdateImageByScrollBar(val, ui->verticalScrollBar->value());
}

void Note_MainDialog::ChangeZoomMapver(int val)
{
    UpdateImageByScrollBar(ui->horizontalScrollBar->value(), val);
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
    const int dx = ZoomRules::snapDrag(d.x(), m_scale);
    const int dy = ZoomRules::snapDrag(d.y(), m_scale);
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
    if (!ui)
        return;
    const int t = int(dpiRatio * 20);
    const int W = width(), H = height();
    ui->horizontalScrollBar->setGeometry(0, H - t, W - t, t);
    ui->verticalScrollBar->setGeometry(W - t, 0, t, H - t);
    if (!NaviWidget)
        return;
    if (m_bMoveNaviFirst) {
        qDebug() << "m_bMoveNaviFirst";
        NaviWidget->move(W - t - NaviWidget->width(), H - t - NaviWidget->height());
        m_bMoveNaviFirst = false;
    } else if (NaviWidget->isVisible()) {
        qDebug() << "NaviWidget->isVisible()";
        // Kept inside the bars after a resize.
        QPoint p = NaviWidget->pos();
        if (NaviWidget->geometry().right() + 1 >= W - t)
            p.setX(W - t - NaviWidget->width());
        if (NaviWidget->geometry().bottom() + 1 >= H - t)
            p.setY(H - t - NaviWidget->height());
        NaviWidget->move(p);
    }
    const int vw = W - (ui->verticalScrollBar->isVisible() ? t : 0);
    const int vh = H - (ui->horizontalScrollBar->isVisible() ? t : 0);
    NaviWidget->setViewRects({QRect(0, 0, vw, vh)});
}

bool Note_MainDialog::CheckValidImage(QImage* image, QString name)
{
    if (image && image->width() > 0 && image->height() > 0)
        return true;
    qWarning() << "Invalid Image:" << name;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Invalid Image"), name, QMessageBox::Ok, this);
    box.exec();
    return false;
}

void Note_MainDialog::ShowZoomBand(QPoint press, QPoint current)
{
    if (!m_rubberBand)
        m_rubberBand = new QRubberBand(QRubberBand::Rectangle, this);
    m_rubberBand->setGeometry(QRect(press, current).normalized());
    // Red while the rectangle would zoom beyond what is allowed.
    const int dx = std::max(1, std::abs(press.x() - current.x()));
    const int dy = std::max(1, std::abs(press.y() - current.y()));
    const float f = std::min(float(m_view_width / (dx / m_scale)), float(m_view_height / (dy / m_scale)));
    const bool refused =
        f * m_fit_scale > ZoomRules::kCeiling || !ZoomRules::fitsMemory(m_view_width, m_view_height, f);
    QPalette pal = m_rubberBand->palette();
    pal.setBrush(QPalette::Highlight, QBrush(refused ? Qt::darkRed : Qt::darkBlue));
    m_rubberBand->setPalette(pal);
    m_rubberBand->show();
}
