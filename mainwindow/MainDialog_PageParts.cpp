// Parts of the page view the window makes on first use, handed what they
// work on and wired by their tables.

#include "mainwindow/Note_MainDialog.h"

#include "mainwindow/wiring/LateWire.h"
#include "pages/objects/ObjectGuideWindow.h"
#include "pages/spotblind/SpotBlindWindow.h"
#include "pages/view/ZoomRenderWindow.h"
#include "ui_Note_MainDialog.h"

#include <QCoreApplication>

namespace
{

// Builds the zoom renderer, the spotlight and blind covers and the selection's guide buttons
// around addresses of the window's members, so that they see later changes to that state. The
// renderer and the guides call back into the window through a small adapter class; the covers are
// given none. Renderer and covers are kept in a member and wired once, at the first call, while
// the guides are built anew on each call and left to the caller to keep.
class ZoomRenderReads final : public ZoomRenderWindow::Reads
{
public:
    explicit ZoomRenderReads(Note_MainDialog& w) : m_w(w) {}
    DrawingEngine& draw() override { return m_w.Draw(); }
    int objectCount() const override { return m_w.GetCurrentPageObjectCount(); }
    int barDepth(double pw, double ph) const override { return m_w.FittedPageBarDepth(pw, ph); }

private:
    Note_MainDialog& m_w;
};

class ObjectGuideReads final : public ObjectGuideWindow::Reads
{
public:
    explicit ObjectGuideReads(Note_MainDialog& w) : m_w(w) {}
    SelectTool& select() override { return m_w.Select(); }

private:
    Note_MainDialog& m_w;
};

} // namespace

ZoomRenderWindow& Note_MainDialog::ZoomRenderer()
{
    if (m_zoomRender)
        return *m_zoomRender;
    ZoomRenderWindow::Parts p;
    p.window = this;
    // The scroll bar pointers are read now, not by address, so the form's bars must be final
    // before the first call; without a form both are null.
    p.hbar = ui ? ui->horizontalScrollBar : nullptr;
    p.vbar = ui ? ui->verticalScrollBar : nullptr;
    p.navi = &NaviWidget;
    p.view = &m_view;
    p.render = &m_pageRender;
    p.board = &m_board;
    p.pointer = &m_pointer;
    p.gestures = &m_gestures;
    p.recording = &m_recording;
    p.selection = &m_selection;
    p.viewWidth = &m_view_width;
    p.viewHeight = &m_view_height;
    p.dpiRatio = &dpiRatio;
    m_zoomRender = std::make_unique<ZoomRenderWindow>(std::move(p), std::make_unique<ZoomRenderReads>(*this));
    wiring::wire(*this, m_zoomRender.get(), wiring::kZoomRenderRows);
    // The main loop ends before the window and the PDF library go: no band
    // may be rendering by then.
    wiring::wire(*this, QCoreApplication::instance(), wiring::kQuitRows);
    return *m_zoomRender;
}

SpotBlindWindow& Note_MainDialog::SpotBlind()
{
    // Both the making and the wiring sit inside the test, so a later call returns the same object
    // without wiring it again.
    if (!m_spotBlind) {
        m_spotBlind = std::make_unique<SpotBlindWindow>(
            SpotBlindWindow::Parts{this, &SpotWidget, &BlindWidget, &m_settings});
        wiring::wire(*this, m_spotBlind.get(), wiring::kSpotBlindRows);
    }
    return *m_spotBlind;
}

ObjectGuideWindow* Note_MainDialog::MakeObjectGuides(double ratio)
{
    ObjectGuideWindow::Parts p;
    p.view = this;
    // The ratio is fixed for these guides when they are made, unlike the zoom renderer's, which is
    // read through the address of dpiRatio.
    p.ratio = ratio;
    p.contextBar = &RightMenuWidgetNew;
    p.menuBar = &RightMenuWidgetNew2;
    p.viewWidth = &m_view_width;
    auto* guides = new ObjectGuideWindow(std::move(p), std::make_unique<ObjectGuideReads>(*this));
    // Button k takes row table k, so kGuideButtonRows must keep the order of ObjectGuideWindow's
    // button values and have a table for each k below Count.
    for (int k = 0; k < ObjectGuideWindow::Count; ++k)
        wiring::wire(*this, guides->button(ObjectGuideWindow::Which(k)), wiring::kGuideButtonRows[k]);
    wiring::wire(*this, guides, wiring::kObjectGuideRows);
    return guides;
}
