// Parts of the board the window makes on first use, handed what they work on
// and wired by their tables.

#include "mainwindow/Note_MainDialog.h"

#include "mainwindow/wiring/LateWire.h"
#include "pages/gestures/GestureWindow.h"
#include "pages/images/PictureInsertWindow.h"
#include "pages/notes/NotePagesWindow.h"
#include "pages/objects/ContextBarWindow.h"
#include "ui_Note_MainDialog.h"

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
    p.band = &m_rubberBand;
    p.draw = [this]() -> DrawingEngine& { return Draw(); };
    p.select = [this]() -> SelectTool& { return Select(); };
    p.gestures = &m_gestures;
    p.render = &m_pageRender;
    p.view = &m_view;
    p.board = &m_board;
    p.selection = &m_selection;
    p.settings = &m_settings;
    m_touchGestures = std::make_unique<GestureWindow>(std::move(p));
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
    p.draw = [this]() -> DrawingEngine& { return Draw(); };
    p.zoom = [this]() -> ZoomRenderWindow& { return ZoomRenderer(); };
    p.board = &m_board;
    p.view = &m_view;
    p.pageLog = &m_pageLog;
    p.gestures = &m_gestures;
    p.recording = &m_recording;
    p.settings = &m_settings;
    p.store = &m_store;
    p.texts = this;
    p.viewWidth = &m_view_width;
    p.viewHeight = &m_view_height;
    m_notes = std::make_unique<NotePagesWindow>(std::move(p));
    wiring::wire(*this, m_notes.get(), wiring::kNotePageRows);
    return *m_notes;
}

ContextBarWindow& Note_MainDialog::ContextBar()
{
    if (m_contextBar)
        return *m_contextBar;
    ContextBarWindow::Parts p;
    p.bar = &RightMenuWidgetNew;
    p.menuBar = &RightMenuWidgetNew2;
    p.select = [this]() -> SelectTool& { return Select(); };
    p.toolBars = [this] { return MenuBars(); };
    p.hasCopied = [this] { return HasCopiedObjects(); };
    p.board = &m_board;
    p.viewWidth = &m_view_width;
    p.viewHeight = &m_view_height;
    m_contextBar = std::make_unique<ContextBarWindow>(std::move(p));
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
    p.menuPanel = [this] { return Panel(QStringLiteral("MenuWidget")); };
    p.draw = [this]() -> DrawingEngine& { return Draw(); };
    p.insertEvent = [this](int pen, int sd) { return InsertEventData(pen, sd); };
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
    m_pictureInsert = std::make_unique<PictureInsertWindow>(std::move(p));
    wiring::wire(*this, m_pictureInsert.get(), wiring::kPictureInsertRows);
    return *m_pictureInsert;
}
