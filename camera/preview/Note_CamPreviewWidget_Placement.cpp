/*
 * Sizes, places and masks the separate window that carries the camera picture during a screen
 * recording, and keeps an assist widget centred on it. The arithmetic lies in PreviewGeometry; the
 * methods here feed it live geometry and apply the result. Init_CameraPreviewPos_ScreenRecord sets
 * m_rtPreview_Old and m_top_left_pos, which OnWindowReleased renews and stores after a drag. A new
 * shape or a finished rubber band goes through MakeShapeRegion, which resizes the window, masks it
 * and then brings up the assist widget.
 */
#include "camera/preview/Note_CamPreviewWidget.h"

#include "camera/preview/PreviewGeometry.h"
#include "camera/preview/PreviewWindow.h"
#include "camera/preview/ScreenRecordBackWidget.h"
#include "camera/preview/ScreenRecordPreviewWidget.h"
#include "core/util/ScreenRects.h"
#include "core/util/iUtil.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace G = PreviewGeometry;

QSize Note_CamPreviewWidget::GetAdJustPreviewSize(int camW, int camH, const QRect& area) const
{
    const QSize s = G::adjustPreviewSize(QSize(camW, camH), area);
    qDebug() << "=>call GetAdJustPreviewSize() | " << camW << camH << area
             << "Adjusted Value => newW2 :" << s.width() << " , newH2 : " << s.height();
    return s;
}

// Without a screen or settings nothing changes. A 640x480 camera on a 1920x1080 screen at 0,0
// gives 288x216 and, with no usable stored rectangle, the top-left 1581,813.
void Note_CamPreviewWidget::Init_CameraPreviewPos_ScreenRecord(QScreen* screen, SettingsController* settings)
{
    if (!screen || !settings)
        return;
    const ConfigInfo* config = &settings->config();
    qDebug() << "=====>call Init_CameraPreviewPos_ScreenRecord |  config.rec_videoratio : "
             << config->rec_videoratio;
    // Remembered so that RecordCamPreview::showForScreenRecord can compare it with the configured
    // ratio and tell whether the size has to change.
    m_nPreviewRatio = config->rec_videoratio;
    QSize cam = G::frameSize(m_nPreviewRatio);
    if (!cam.isValid())
        cam = QSize(320, 240);
    const QRect geo = screen->geometry();
    const QSize s = GetAdJustPreviewSize(cam.width(), cam.height(), geo);
    m_mainLabel->setGeometry(QRect(QPoint(0, 0), s));
    resize(s);
    const QRect stored = iUtil::StringToRect(config->OpencvPreviewRT);
    qDebug() << "Init_CameraPreviewPos_ScreenRecord | srn geo : " << geo
             << " | srn opencv_pw_rt : " << stored;
    // A usable stored rectangle keeps its own size, which may differ from s. The outcome is
    // written back below, so the settings hold a place even before the first drag.
    m_rtPreview_Old = G::initialRect(stored, geo, s);
    m_top_left_pos = m_rtPreview_Old.topLeft();
    settings->setCaptureOption(&ConfigInfo::OpencvPreviewRT, iUtil::RectToString(m_rtPreview_Old));
    qDebug() << "==> Init m_top_left_pos : " << m_top_left_pos;
}

// A missing config becomes ratio -1, which finds no camera size and ends in an m_ready_size of
// 0x0. Without a screen the area falls back to rect even when useScreen is set.
void Note_CamPreviewWidget::ReadyWidgetSize(bool useScreen, QScreen* screen, const QRect& rect,
                                            const ConfigInfo* config, const CamDeviceInfo* camCaps)
{
    qDebug() << "call ReadyWidgetSize | " << useScreen << screen << rect;
    const QRect area = useScreen && screen ? screen->geometry() : rect;
    const QSize cam = G::readyCameraSize(config ? config->rec_videoratio : -1, camCaps);
    m_ready_size = G::adjustPreviewSize(cam, area);
    qDebug() << "call ReadyWidgetSize | m_ready_size : " << m_ready_size;
}

QSize Note_CamPreviewWidget::MaxPreviewSizeAt(QPoint globalPoint) const
{
    QScreen* screen = QGuiApplication::screenAt(globalPoint);
    const QRect geo = screen ? screen->geometry() : QRect();
    return G::maxPreviewSize(QSize(m_cam_w, m_cam_h), screen ? &geo : nullptr);
}

// Stores m_rtPreview_Old, not the live geometry, so that field must be brought up to date first,
// as OnWindowReleased does.
void Note_CamPreviewWidget::SaveOpencvPreviewRT()
{
    if (m_settings)
        m_settings->setCaptureOption(&ConfigInfo::OpencvPreviewRT, iUtil::RectToString(m_rtPreview_Old));
}

void Note_CamPreviewWidget::ShowFromBeforePos()
{
    qDebug() << "ShowFromBeforePos | m_top_left_pos" << m_top_left_pos;
    move(m_top_left_pos);
    hide();
    if (m_previewWindow) {
        m_previewWindow->move(m_top_left_pos);
        m_previewWindow->show();
    }
}

void Note_CamPreviewWidget::SetWindowTopMost()
{
    if (m_previewWindow)
        m_previewWindow->raise();
}

void Note_CamPreviewWidget::slot_PreviewOpencv_ToTop()
{
    SetWindowTopMost();
}

void Note_CamPreviewWidget::setPreviewWindowVisible(bool visible)
{
    if (m_previewWindow)
        m_previewWindow->setVisible(visible);
}

void Note_CamPreviewWidget::PlaceWindow(const QRect& rect)
{
    if (!m_previewWindow)
        return;
    m_previewWindow->setGeometry(rect);
    SetTargetSize(rect.size());
}

// x and y fix the top-left corner, but w and h are just input to shapeFor, whose result decides
// the window's size. An index outside 1 to 6 still resizes the window, yet leaves it unmasked and
// the assist widget hidden.
void Note_CamPreviewWidget::MakeShapeRegion(int shape, int x, int y, int w, int h)
{
    qDebug() << "call MakeShapeRegion | " << shape << x << y << w << h;
    if (!m_previewWindow) {
        qDebug() << "MakeShapeRegion | ERROR - previewHWND is invalid";
        return;
    }
    if (m_srp_assist->isVisible())
        m_srp_assist->hide();
    // The old mask was cut for the old size and shape; if it stayed, an index outside 1 to 6 would
    // keep the former outline.
    m_previewWindow->clearMask();
    m_nShape = shape;
    // The gap counts only while slot_final_rubber_rt runs; a plain shape change passes 0, so a
    // past resize does not widen the window again.
    const G::Shape s =
        G::shapeFor(shape, QSize(m_cam_w, m_cam_h), w, h, m_dDpiRatio, m_is_user_resize ? m_43_169_gap : 0);
    PlaceWindow(QRect(QPoint(x, y), s.window));
    if (shape == 0 || shape < 0 || shape > 6) {
        qDebug() << "MakeShapeRegion | 000 | SetWindowRgn | res : " << 1 << 256;
        return;
    }
    m_previewWindow->setMask(G::maskFor(s));
    qDebug() << "SetWindowRgn | res : " << shape << 256;
    ShowPWAssistWidget(s.visible, shape, x, y, w, h);
}

void Note_CamPreviewWidget::ShowPWAssistWidget(const QPainterPath& path, int shape, int x, int y, int w,
                                               int h)
{
    qDebug() << "call ShowPWAssistWidget | " << shape << x << y << w << h;
    if (!m_previewWindow) {
        qDebug() << "ERROR | ShowPWAssistWidget | invalid previewHWND";
        return;
    }
    const QRectF bounds = path.boundingRect();
    const QRect boundRect(int(bounds.x()), int(bounds.y()), int(bounds.width()), int(bounds.height()));
    qDebug() << "path rt : " << bounds << "bound_rt : " << boundRect;
    const QRect win = m_previewWindow->geometry();
    m_srp_assist->InitWidget(m_dDpiRatio, QRect(x, y, w, h), boundRect, true, shape, m_nAssistMargin);
    // InitWidget was given the requested w and h, while shapeFor may have made the window another
    // size, so the assist widget is moved to the window's real centre with its own size kept.
    if (m_srp_assist->geometry().center() != win.center()) {
        QRect g = m_srp_assist->geometry();
        g.moveCenter(win.center());
        m_srp_assist->setGeometry(g);
        qDebug() << "=== assist widget adjusted ===";
    }
    m_srp_assist->show();
    m_srp_assist->update();
    qDebug() << "m_winmode_back_rt : " << m_winmode_back_rt;
    if (m_srp_back)
        m_srp_back->SetShapeRatio(m_nShape);
    // Has to follow show(), so that the preview window is raised above the assist widget.
    SetWindowTopMost();
}

// A shape equal to m_nShape or outside 1 to 6 returns before the settings or the window are
// touched. The window's current rectangle goes in, so its top-left corner stays put.
void Note_CamPreviewWidget::slot_change_pw_shape(int shape)
{
    qDebug() << "call slot_change_pw_shape | " << shape << m_nShape;
    if (!m_previewWindow) {
        qDebug() << "ERROR - previewHWND is Invalid~";
        return;
    }
    if (shape == m_nShape) {
        qDebug() << "Not Need Change shape~";
        return;
    }
    if (shape < 1 || shape > 6)
        return;
    if (m_settings) {
        m_settings->setCaptureOption(&ConfigInfo::rec_preview_shape, shape);
        qDebug() << "slot_change_pw_shape | rec_preview_shape : " << shape;
    }
    const QRect win = m_previewWindow->geometry();
    MakeShapeRegion(shape, win.x(), win.y(), win.width(), win.height());
    qDebug() << "Changed Shape~";
}

// The band's height leads, the width follows from the camera's aspect, and what is left of the
// band's width becomes the gap. With a 640x480 camera, shape 3 and a 534x300 band, w is 400 and
// the gap 134; shapeFor then builds a 534x400 window whose visible strip is about 300 high, as
// drawn.
void Note_CamPreviewWidget::slot_final_rubber_rt(QRect rubber_rt)
{
    if (!m_previewWindow)
        return;
    const float a = float(m_cam_w) / float(m_cam_h);
    qDebug() << "call slot_final_rubber_rt | rubber_rt : " << rubber_rt << m_cam_w << m_cam_h << a;
    const QPoint topLeft = m_previewWindow->geometry().topLeft();
    const int h = rubber_rt.height();
    const int w = int(std::floor(float(h) * a));
    PlaceWindow(QRect(topLeft, QSize(w, h)));
    m_is_user_resize = true;
    m_43_169_gap = rubber_rt.width() - w;
    qDebug() << "<3> slot_final_rubber_rt | m_43_169_gap : " << m_43_169_gap;
    MakeShapeRegion(m_nShape, topLeft.x(), topLeft.y(), w, h);
    m_is_user_resize = false;
}

void Note_CamPreviewWidget::OnWindowMoved()
{
    if (!m_srp_assist->isVisible())
        return;
    m_srp_assist->Slot_BtnShowHide(true);
    if (PreviewWindow::s_dragging) {
        QRect g = m_srp_assist->geometry();
        g.moveCenter(m_previewWindow->geometry().center());
        m_srp_assist->setGeometry(g);
    }
}

void Note_CamPreviewWidget::OnWindowReleased()
{
    if (!m_previewWindow)
        return;
    const QRect win = m_previewWindow->geometry();
    const QVector<QRect> screens = screenRects();
    const int found = G::nearestScreen(screens, win.center());
    if (found >= 0) {
        qDebug() << "Found Screen | " << found << screens[found];
        // With the assist widget hidden the whole window is kept on the screen. With it showing,
        // the shape's box plus margin is tested instead, so masked-out sides of the window may
        // hang past the left or right edge.
        QRect visible = win;
        int offset = 0;
        if (m_srp_assist->isVisible()) {
            const QRect bounds = m_srp_assist->shapeRect();
            const int m = m_srp_assist->margin();
            visible = QRect(QPoint(0, 0), bounds.size());
            visible.moveCenter(m_srp_assist->geometry().center());
            visible.adjust(-m, -m, m, m);
            offset = bounds.x() + m;
        }
        m_previewWindow->move(G::keepOnScreen(win, visible, offset, screens[found]));
    }
    // Read again because the move above may have changed the place; win still holds the rectangle
    // from before it.
    m_top_left_pos = m_previewWindow->geometry().topLeft();
    m_rtPreview_Old = m_previewWindow->geometry();
    qDebug() << "MMM | " << m_top_left_pos << m_rtPreview_Old;
    SaveOpencvPreviewRT();
    if (m_srp_assist->isVisible()) {
        QRect g = m_srp_assist->geometry();
        g.moveCenter(m_rtPreview_Old.center());
        m_srp_assist->setGeometry(g);
        m_srp_assist->Slot_BtnShowHide(true);
        m_srp_assist->update();
    }
}
