// Parts of the board the window makes on first use, handed what they work on
// and wired by their tables.

#include "mainwindow/Note_MainDialog.h"

#include "mainwindow/wiring/LateWire.h"
#include "pages/gestures/GestureWindow.h"
#include "pages/notes/NotePagesWindow.h"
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
    p.texts = this;
    p.viewWidth = &m_view_width;
    p.viewHeight = &m_view_height;
    m_notes = std::make_unique<NotePagesWindow>(std::move(p));
    wiring::wire(*this, m_notes.get(), wiring::kNotePageRows);
    return *m_notes;
}
