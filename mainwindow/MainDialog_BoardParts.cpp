// Parts of the board the window makes on first use, handed what they work on
// and wired by their tables.

#include "mainwindow/Note_MainDialog.h"

#include "mainwindow/wiring/LateWire.h"
#include "pages/gestures/GestureWindow.h"
#include "pages/images/PictureInsertWindow.h"
#include "pages/notes/NotePagesWindow.h"
#include "pages/objects/ContextBarWindow.h"
#include "ui_Note_MainDialog.h"

namespace
{

// What each part asks of the window, answered by the window's own readers.
class GestureReads final : public GestureWindow::Reads
{
public:
    // Making the reader calls nothing on the window; Draw() and Select() run only when the part
    // asks, and anew each time.
    explicit GestureReads(Note_MainDialog& w) : w(w) {}
    DrawingEngine& draw() override { return w.Draw(); }
    SelectTool& select() override { return w.Select(); }

private:
    Note_MainDialog& w;
};

class NotePagesReads final : public NotePagesWindow::Reads
{
public:
    explicit NotePagesReads(Note_MainDialog& w) : w(w) {}
    DrawingEngine& draw() override { return w.Draw(); }
    ZoomRenderWindow& zoom() override { return w.ZoomRenderer(); }

private:
    Note_MainDialog& w;
};

class ContextBarReads final : public ContextBarWindow::Reads
{
public:
    explicit ContextBarReads(Note_MainDialog& w) : w(w) {}
    SelectTool& select() override { return w.Select(); }
    // Asked of the window at each call, like hasCopied, so the answer is the one that holds now,
    // not when the bar was made.
    QVector<BoardToolBar*> toolBars() const override { return w.MenuBars(); }
    bool hasCopied() const override { return w.HasCopiedObjects(); }

private:
    Note_MainDialog& w;
};

class PictureInsertReads final : public PictureInsertWindow::Reads
{
public:
    explicit PictureInsertReads(Note_MainDialog& w) : w(w) {}
    // Looked up by name at each call rather than kept as a pointer.
    QWidget* menuPanel() const override { return w.Panel(QStringLiteral("MenuWidget")); }
    DrawingEngine& draw() override { return w.Draw(); }
    bool insertEvent(int pen, int sd) override { return w.InsertEventData(pen, sd); }

private:
    Note_MainDialog& w;
};

} // namespace

// Makes the part on the first call and returns the same one while m_touchGestures holds it. The
// test takes no lock, so call it from the GUI thread, where widgets belong.
GestureWindow& Note_MainDialog::TouchGestures()
{
    if (m_touchGestures)
        return *m_touchGestures;
    GestureWindow::Parts p;
    p.window = this;
    p.hbar = ui->horizontalScrollBar;
    p.vbar = ui->verticalScrollBar;
    p.prevPage = ui->Btn_PrePage;
    p.nextPage = ui->Btn_PostPage;
    // Members go in by address, not as copies, so the part works on the window's live state.
    p.band = &m_rubberBand;
    p.gestures = &m_gestures;
    p.render = &m_pageRender;
    p.view = &m_view;
    p.board = &m_board;
    p.selection = &m_selection;
    p.settings = &m_settings;
    // The pointer is stored before the wiring runs, so a call to TouchGestures() made during it
    // finds this part instead of making a second one.
    m_touchGestures = std::make_unique<GestureWindow>(std::move(p), std::make_unique<GestureReads>(*this));
    wiring::wire(*this, m_touchGestures.get(), wiring::kTouchGestureRows);
    return *m_touchGestures;
}

NotePagesWindow& Note_MainDialog::Notes()
{
    if (m_notes)
        return *m_notes;
    NotePagesWindow::Parts p;
    p.window = this;
    p.hbar = ui->horizontalScrollBar;
    p.vbar = ui->verticalScrollBar;
    p.pageLabel = ui->notelistLabel;
    p.docked[0] = &HorizontalWidget;
    p.docked[1] = &HorizontalWidget2;
    p.bottomBar = &BottomToolbarWidget;
    p.floatingBar = &FloatingWidgetNew;
    p.board = &m_board;
    p.view = &m_view;
    p.pageLog = &m_pageLog;
    p.gestures = &m_gestures;
    p.recording = &m_recording;
    p.settings = &m_settings;
    p.store = &m_store;
    p.texts = this;
    // Addresses, not values: a width of 1280 at the first use that later becomes 1920 is read as
    // 1920 through the same pointer.
    p.viewWidth = &m_view_width;
    p.viewHeight = &m_view_height;
    m_notes = std::make_unique<NotePagesWindow>(std::move(p), std::make_unique<NotePagesReads>(*this));
    // Reached only by the call that made the part, so its rows are not wired again on later calls.
    wiring::wire(*this, m_notes.get(), wiring::kNotePageRows);
    return *m_notes;
}

ContextBarWindow& Note_MainDialog::ContextBar()
{
    if (m_contextBar)
        return *m_contextBar;
    // This part is handed no window, scroll bars or settings; the selection, the tool bars and the
    // copy state come through ContextBarReads.
    ContextBarWindow::Parts p;
    p.bar = &RightMenuWidgetNew;
    p.menuBar = &RightMenuWidgetNew2;
    p.board = &m_board;
    p.viewWidth = &m_view_width;
    p.viewHeight = &m_view_height;
    m_contextBar = std::make_unique<ContextBarWindow>(std::move(p), std::make_unique<ContextBarReads>(*this));
    wiring::wire(*this, m_contextBar.get(), wiring::kContextBarRows);
    return *m_contextBar;
}

PictureInsertWindow& Note_MainDialog::PictureInsert()
{
    if (m_pictureInsert)
        return *m_pictureInsert;
    PictureInsertWindow::Parts p;
    p.window = this;
    p.loadPanel = &ImageLoadWidget;
    p.pictures = &m_pictures;
    p.board = &m_board;
    p.view = &m_view;
    p.pointer = &m_pointer;
    p.windowMode = &m_windowMode;
    p.settings = &m_settings;
    p.cursors = &m_cursors;
    p.texts = this;
    p.metrics = &m_metrics;
    p.dpiRatio = &dpiRatio;
    p.viewWidth = &m_view_width;
    p.viewHeight = &m_view_height;
    // p is moved from here, so its fields must be filled in above; one set afterwards would not
    // reach the part.
    m_pictureInsert =
        std::make_unique<PictureInsertWindow>(std::move(p), std::make_unique<PictureInsertReads>(*this));
    wiring::wire(*this, m_pictureInsert.get(), wiring::kPictureInsertRows);
    return *m_pictureInsert;
}
