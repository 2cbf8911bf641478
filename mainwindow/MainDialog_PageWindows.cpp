// The page folder's window classes the window makes on first use, handed
// what they work on and wired by their tables.

#include "mainwindow/Note_MainDialog.h"

#include "mainwindow/wiring/LateWire.h"
#include "pages/PageViewWindow.h"
#include "pages/capture/CaptureWindow.h"
#include "pages/multiwrite/MultiWriteWindow.h"
#include "pages/view/ZoomWindow.h"
#include "ui_Note_MainDialog.h"

#include <QPropertyAnimation>

CaptureWindow& Note_MainDialog::Capture()
{
    if (m_capture)
        return *m_capture;
    CaptureWindow::Parts p;
    p.window = this;
    p.pictures = &m_pictures;
    p.windowMode = &m_windowMode;
    p.settings = &m_settings;
    p.view = &m_view;
    p.devices = &m_devices;
    p.cursors = &m_cursors;
    p.viewWidth = &m_view_width;
    p.viewHeight = &m_view_height;
    p.draw = [this]() -> DrawingEngine& { return Draw(); };
    p.openers = [this]() -> ToolOpeners& { return Openers(); };
    p.menuBars = [this] { return MenuBars(); };
    p.stamp = [this] { return GetCurTimeString(); };
    p.wireOverlay = [this](Note_CaptureAreaWidget* overlay, bool page) {
        wiring::wire(*this, overlay, page ? wiring::kPageCaptureRows : wiring::kScreenCaptureRows);
    };
    p.areaChoice = &CaptureAreaWidget;
    p.captureBar = &CaptureFloatingWidgetNew;
    p.camPreview = &CamPreviewWidget;
    p.imageSelect = &ImageSelectWidget;
    p.cameraSet = &RecCameraSetWidget;
    p.bottomBar = &BottomToolbarWidget;
    p.floating = &FloatingWidgetNew;
    p.horizontal = &HorizontalWidget;
    p.horizontal2 = &HorizontalWidget2;
    p.windowModeDialog = &WindowModeDialog;
    p.windowModeBar = &WindowModeFloatingWidgetNew;
    m_capture = std::make_unique<CaptureWindow>(std::move(p));
    wiring::wire(*this, m_capture.get(), wiring::kCaptureRows);
    return *m_capture;
}

ZoomWindow& Note_MainDialog::Zoom()
{
    if (m_zoom)
        return *m_zoom;
    ZoomWindow::Parts p;
    p.window = this;
    p.hbar = ui ? ui->horizontalScrollBar : nullptr;
    p.vbar = ui ? ui->verticalScrollBar : nullptr;
    p.band = &m_rubberBand;
    p.draw = [this]() -> DrawingEngine& { return Draw(); };
    p.renderer = [this]() -> ZoomRenderWindow& { return ZoomRenderer(); };
    p.view = &m_view;
    p.render = &m_pageRender;
    p.board = &m_board;
    p.gestures = &m_gestures;
    p.recording = &m_recording;
    p.selection = &m_selection;
    p.cursors = &m_cursors;
    p.texts = this;
    p.viewWidth = &m_view_width;
    p.viewHeight = &m_view_height;
    p.objectCount = [this] { return GetCurrentPageObjectCount(); };
    p.barDepth = [this](double pw, double ph) { return FittedPageBarDepth(pw, ph); };
    p.boardImage = [this](const QString& board) { return CreateBackgroundImage(board); };
    p.loadPage = [this](const NoteInfo& n, double s) {
        SetInitImage(n.path, n.page, n.type, true, n.page_option, n.page_batch, n.isInvert,
                     n.isGrayScaleInvert, s);
    };
    p.wireRectAnimation = [this](QPropertyAnimation* ani) {
        wiring::wire(*this, ani, wiring::kZoomRectRows);
    };
    m_zoom = std::make_unique<ZoomWindow>(std::move(p));
    wiring::wire(*this, m_zoom.get(), wiring::kZoomRows);
    return *m_zoom;
}

PageViewWindow& Note_MainDialog::PageViewer()
{
    if (m_pageView)
        return *m_pageView;
    PageViewWindow::Parts p;
    p.window = this;
    p.hbar = ui ? ui->horizontalScrollBar : nullptr;
    p.vbar = ui ? ui->verticalScrollBar : nullptr;
    p.drawn = [this] { return m_draw.get(); };
    p.draw = [this]() -> DrawingEngine& { return Draw(); };
    p.renderer = [this]() -> ZoomRenderWindow& { return ZoomRenderer(); };
    p.view = &m_view;
    p.board = &m_board;
    p.settings = &m_settings;
    p.exporter = &m_export;
    p.form = &m_form;
    p.viewWidth = &m_view_width;
    p.viewHeight = &m_view_height;
    p.barDepth = [this] { return FittedPageBarDepth(); };
    m_pageView = std::make_unique<PageViewWindow>(std::move(p));
    wiring::wire(*this, m_pageView.get(), wiring::kPageViewRows);
    return *m_pageView;
}

MultiWriteWindow& Note_MainDialog::MultiWriter()
{
    if (m_multiWriter)
        return *m_multiWriter;
    MultiWriteWindow::Parts p;
    p.window = this;
    if (ui) {
        p.lines[0] = ui->line_multi_2P;
        p.lines[1] = ui->line_multi_3P;
        p.lines[2] = ui->line_multi_4P;
        p.closeLeft = ui->Btn_MultiCloseL;
        p.closeRight = ui->Btn_MultiCloseR;
    }
    p.bars = &MultiWriteBtnsWidgetNew;
    p.draw = [this]() -> DrawingEngine& { return Draw(); };
    p.writerBar = [this](int writer) { return WriterBar(writer); };
    p.menuBars = [this] { return MenuBars(); };
    p.openers = [this]() -> ToolOpeners& { return Openers(); };
    p.pointer = &m_pointer;
    p.settings = &m_settings;
    p.cursors = &m_cursors;
    p.bottomBar = &BottomToolbarWidget;
    p.floating = &FloatingWidgetNew;
    p.horizontal = &HorizontalWidget;
    p.horizontal2 = &HorizontalWidget2;
    p.viewWidth = &m_view_width;
    p.viewHeight = &m_view_height;
    p.dpiRatio = &dpiRatio;
    m_multiWriter = std::make_unique<MultiWriteWindow>(std::move(p));
    wiring::wire(*this, m_multiWriter.get(), wiring::kMultiWriteRows);
    return *m_multiWriter;
}
