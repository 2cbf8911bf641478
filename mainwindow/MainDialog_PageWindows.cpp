// The page folder's window classes the window makes on first use, handed
// what they work on and wired by their tables.

#include "mainwindow/Note_MainDialog.h"

#include "mainwindow/wiring/LateWire.h"
#include "pages/PageViewWindow.h"
#include "pages/capture/CaptureWindow.h"
#include "pages/multiwrite/MultiWriteWindow.h"
#include "pages/view/ZoomWindow.h"
#include "ui_Note_MainDialog.h"

namespace
{

// What each window class asks of the window, answered by the window's own readers.
class CaptureReads final : public CaptureWindow::Reads
{
public:
    explicit CaptureReads(Note_MainDialog& w) : w(w) {}
    DrawingEngine& draw() override { return w.Draw(); }
    ToolOpeners& openers() override { return w.Openers(); }
    QVector<BoardToolBar*> menuBars() const override { return w.MenuBars(); }
    // The adapter holds a reference, and const does not reach through it: this const reader may
    // call a window method that is not const.
    QString stamp() const override { return w.GetCurTimeString(); }

private:
    Note_MainDialog& w;
};

class ZoomReads final : public ZoomWindow::Reads
{
public:
    explicit ZoomReads(Note_MainDialog& w) : w(w) {}
    DrawingEngine& draw() override { return w.Draw(); }
    // The first call through here also builds and wires the zoom renderer, so asking for it is not
    // a plain read.
    ZoomRenderWindow& renderer() override { return w.ZoomRenderer(); }
    int objectCount() const override { return w.GetCurrentPageObjectCount(); }
    int barDepth(double pw, double ph) const override { return w.FittedPageBarDepth(pw, ph); }
    QImage boardImage(const QString& board) override { return w.CreateBackgroundImage(board); }

private:
    Note_MainDialog& w;
};

// Reads the engine without making it.
class PageViewReads final : public PageViewWindow::Reads
{
public:
    PageViewReads(Note_MainDialog& w, const std::shared_ptr<DrawingEngine>& engine) : w(w), engine(engine) {}
    // Null as long as m_draw is empty, so a caller must test it; draw() below goes through the
    // window's Draw() and returns a reference instead.
    DrawingEngine* drawn() const override { return engine.get(); }
    DrawingEngine& draw() override { return w.Draw(); }
    ZoomRenderWindow& renderer() override { return w.ZoomRenderer(); }
    int barDepth() const override { return w.FittedPageBarDepth(); }

private:
    Note_MainDialog& w;
    // A reference to the window's own shared_ptr, not a copy: a copy taken while it was empty
    // would stay empty after the engine is made. It adds no owner, so it is valid just as long as
    // the window's member.
    const std::shared_ptr<DrawingEngine>& engine;
};

class MultiWriteReads final : public MultiWriteWindow::Reads
{
public:
    explicit MultiWriteReads(Note_MainDialog& w) : w(w) {}
    DrawingEngine& draw() override { return w.Draw(); }
    Note_MultiWriteBtnsWidgetNew* writerBar(int writer) const override { return w.WriterBar(writer); }
    QVector<BoardToolBar*> menuBars() const override { return w.MenuBars(); }
    ToolOpeners& openers() override { return w.Openers(); }

private:
    Note_MainDialog& w;
};

} // namespace

// Returns the kept capture part, or builds it on the first call. The member is set before the
// wiring, so a call back into Capture() while the rows are wired finds the finished object instead
// of building a second one.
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
    p.areaChoice = &CaptureAreaWidget;
    p.captureBar = &CaptureFloatingWidgetNew;
    p.camPreview = &CamPreviewWidget;
    p.imageSelect = &ImageSelectWidget;
    p.cameraSet = &RecCameraSetWidget;
    p.bottomBar = &BottomToolbarWidget;
    p.floating = &FloatingWidgetNew;
    // The address of the pointer itself is handed over, so a bar that is created or replaced after
    // this call is still found.
    p.horizontal = &HorizontalWidget;
    p.horizontal2 = &HorizontalWidget2;
    p.windowModeDialog = &WindowModeDialog;
    p.windowModeBar = &WindowModeFloatingWidgetNew;
    m_capture = std::make_unique<CaptureWindow>(std::move(p), std::make_unique<CaptureReads>(*this));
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
    // The band starts as null and may be made later; through the member's address it is shared
    // with the select tool's part, which is handed the same m_rubberBand.
    p.band = &m_rubberBand;
    p.view = &m_view;
    p.render = &m_pageRender;
    p.board = &m_board;
    p.gestures = &m_gestures;
    p.recording = &m_recording;
    p.selection = &m_selection;
    p.cursors = &m_cursors;
    // The window derives from LanguageTexts, so it can stand for the texts itself.
    p.texts = this;
    p.viewWidth = &m_view_width;
    p.viewHeight = &m_view_height;
    m_zoom = std::make_unique<ZoomWindow>(std::move(p), std::make_unique<ZoomReads>(*this));
    wiring::wire(*this, m_zoom.get(), wiring::kZoomRows);
    return *m_zoom;
}

// Builds the page view's part once and hands it the engine's holder rather than the engine. Going
// through Draw() here would make the engine just because a page view was asked for.
PageViewWindow& Note_MainDialog::PageViewer()
{
    if (m_pageView)
        return *m_pageView;
    PageViewWindow::Parts p;
    p.window = this;
    p.hbar = ui ? ui->horizontalScrollBar : nullptr;
    p.vbar = ui ? ui->verticalScrollBar : nullptr;
    p.view = &m_view;
    p.board = &m_board;
    p.settings = &m_settings;
    p.exporter = &m_export;
    p.form = &m_form;
    p.viewWidth = &m_view_width;
    p.viewHeight = &m_view_height;
    // m_draw is declared before m_pageView in the window, so the members' reverse destruction
    // order removes this reader before the pointer it refers to.
    m_pageView =
        std::make_unique<PageViewWindow>(std::move(p), std::make_unique<PageViewReads>(*this, m_draw));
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
        // The index is the number in the line's name less two: 2P goes to 0, 3P to 1 and 4P to 2.
        p.lines[0] = ui->line_multi_2P;
        p.lines[1] = ui->line_multi_3P;
        p.lines[2] = ui->line_multi_4P;
        p.closeLeft = ui->Btn_MultiCloseL;
        p.closeRight = ui->Btn_MultiCloseR;
    }
    // This is the address of the whole array of four bars, not of its first element, so the
    // array's length stays part of the type.
    p.bars = &MultiWriteBtnsWidgetNew;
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
    m_multiWriter =
        std::make_unique<MultiWriteWindow>(std::move(p), std::make_unique<MultiWriteReads>(*this));
    wiring::wire(*this, m_multiWriter.get(), wiring::kMultiWriteRows);
    return *m_multiWriter;
}
