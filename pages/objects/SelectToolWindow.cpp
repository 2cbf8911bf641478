/*
 * Connects the select tool to the engine's pointer pipeline and to the window's bars, cursor,
 * guide buttons and rubber band. The tool is built on first request and kept in the selection
 * state. Once install has run, pointer events arrive through the engine's hooks: moves and
 * releases of the move-all and zoom kinds leave as signals, the rest go to the select tool. The
 * tool and menu entries set the kind of every pen, which decides the path the next drag takes.
 */
#include "pages/objects/SelectToolWindow.h"

#include "core/records/EventKind.h"
#include "drawing/DrawingEngine.h"
#include "drawing/ToolCursors.h"
#include "pages/BoardController.h"
#include "pages/objects/ObjectGuideWindow.h"
#include "pages/objects/SelectTool.h"
#include "pages/objects/SelectionController.h"
#include "pages/view/ViewController.h"
#include "settings/SettingsController.h"
#include "toolbar/BarToolGroup.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/DockedLayout.h"
#include "toolbar/docked/Note_HorizontalWidget.h"

#include <QDebug>
#include <QRubberBand>

#include <utility>

SelectToolWindow::SelectToolWindow(SelectToolWindowParts parts) : m_(std::move(parts)) {}

SelectTool& SelectToolWindow::tool()
{
    // The tool lives in the selection state, not here, so later calls find the same one and its
    // selection and drag state last between calls.
    if (!m_.selection.state().m_selectTool)
        m_.selection.setSelectTool(makeTool());
    return *m_.selection.state().m_selectTool;
}

std::shared_ptr<SelectTool> SelectToolWindow::makeTool()
{
    auto tool = std::make_shared<SelectTool>(m_.draw());
    SelectTool& t = *tool;
    SelectionController& selection = m_.selection;
    // The guide window is looked up at each call, so it may be set or replaced after the tool is
    // made. Without one, placing does nothing and both queries below answer false. The controller
    // is held by reference and must outlive the tool.
    t.hooks.guides = [&selection](bool show, QRect frame, double angle) {
        if (selection.state().m_objectGuides)
            selection.state().m_objectGuides->place(show, frame, angle);
    };
    t.hooks.onGuide = [&selection](QPoint p) {
        return selection.state().m_objectGuides && selection.state().m_objectGuides->hits(p);
    };
    t.hooks.rotateGuideShown = [&selection] {
        return selection.state().m_objectGuides && selection.state().m_objectGuides->rotateShown();
    };
    t.hooks.band = [this](bool show, QRect r) {
        // The band is shared with the window through a reference to its pointer, and the window is
        // its Qt parent. Even a call that hides creates it when it is still null.
        if (!m_.rubberBand)
            m_.rubberBand = new QRubberBand(QRubberBand::Rectangle, &m_.window);
        if (show) {
            m_.rubberBand->setGeometry(r);
            m_.rubberBand->show();
        } else {
            m_.rubberBand->hide();
        }
    };
    t.hooks.moveCursor = [this] { m_.window.setCursor(m_.cursors.set().m_cursorSizeAll); };
    t.hooks.lassoCursor = [this] { emit cursorBack(); };
    return tool;
}

void SelectToolWindow::install(DrawingEngine& e)
{
    e.hooks.toolPress = [this](int pen, int kind, QPoint pos) { m_.select().press(pen, kind, pos); };
    e.hooks.toolMove = [this, &e](int pen, int kind, QPoint pos) {
        // Move-all steps bypass the select tool. They pass false as recTime; the release passes
        // true and marks the board changed.
        if (kind == ekMoveAll) {
            emit pointerScrolled(pen, false);
            return;
        }
        if (kind == ekZoomRect) {
            emit zoomBandShown(e.m_sp[pen], pos);
            return;
        }
        // The pipeline moves the previous point on only after this call.
        m_.select().move(pen, kind, pos, e.m_sp[pen]);
    };
    e.hooks.toolRelease = [this, &e](int pen, int kind, QPoint pos) {
        if (kind == ekMoveAll) {
            emit pointerScrolled(pen, true);
            m_.board.markChanged();
            return;
        }
        if (kind == ekZoomRect) {
            if (m_.rubberBand)
                m_.rubberBand->hide();
            // Set before zoomAsked, so a directly connected handler already finds it on. The
            // corners go out as press and release, unsorted: a drag from (200, 150) to (10, 20)
            // sends x1 = 200 and x2 = 10.
            m_.view.setRecordZoom(true);
            const QPoint press = e.m_sp[pen];
            emit zoomAsked(press.x(), press.y(), pos.x(), pos.y());
            // Zoomed or refused, the next drag draws with the bar's tool again.
            emit barToolBack();
            return;
        }
        // A drag of the selection has moved its start along; the press point stays.
        const QPoint press = kind == ekMove ? e.m_press_pos.toPoint() : e.m_sp[pen];
        m_.select().release(pen, kind, pos, press);
        // A moved, turned or resized object shows in the navigator of a zoomed page.
        if (m_.view.state().m_scale > 1.0)
            emit naviImageWanted();
    };
    // Undo and redo change the records under the selection: it goes.
    SelectionController& selection = m_.selection;
    // Reads the state directly, so an undo change never creates a tool. While busy is above 0 the
    // tool is adding its own undo entries, and clearing then would lose the selection it is
    // working on.
    QObject::connect(&e, &DrawingEngine::undoStateChanged, this, [&selection] {
        const std::shared_ptr<SelectTool>& t = selection.state().m_selectTool;
        if (t && t->busy == 0 && !t->sel.isEmpty())
            t->clearSelection();
    });
}

void SelectToolWindow::setEveryKind(int kind)
{
    DrawingEngine& e = m_.draw();
    // All ten pen slots get the same kind, which is why chooseTool can read slot 0 back for all of
    // them.
    for (int i = 0; i < 10; ++i)
        e.tools.setKind(i, kind);
}

void SelectToolWindow::chooseObjectTool()
{
    setEveryKind(ekSelect);
    m_.window.setCursor(m_.cursors.set().m_cursorArrow);
}

void SelectToolWindow::chooseTool(int px, const QString& button)
{
    qDebug() << "OptNewSelectBtn |" << px << button;
    if (button == QLatin1String("ekSelect") || button == QLatin1String("ekMoveAll"))
        emit useCounted(button == QLatin1String("ekSelect") ? 1001 : 1030);
    // The other bars show the same tool as the one pressed.
    const bool moveAll = button == QLatin1String("ekMoveAll");
    const DockedLayout::Followers follow =
        DockedLayout::SelectFollowers(m_.settings.config().menu_location, px, m_.window.width());
    for (const auto& bar : {std::make_pair(follow.floating, static_cast<BoardToolBar*>(m_.floating)),
                            std::make_pair(follow.docked1, static_cast<BoardToolBar*>(m_.docked)),
                            std::make_pair(follow.docked2, static_cast<BoardToolBar*>(m_.docked2))})
        if (bar.first && bar.second)
            bar.second->SetBtnChecked(moveAll ? BarToolGroup::MoveAll : BarToolGroup::Select, true);
    DrawingEngine& e = m_.draw();
    // Only move-all drops the selection, and it asks for the drawing sync first; choosing select
    // keeps what is selected.
    if (moveAll && !m_.select().sel.isEmpty()) {
        emit drawingSyncWanted();
        m_.select().dropSelection();
    }
    emit panelsCleared(button, 0, 0);
    setEveryKind(EventKinds::fromName(button));
    // Decided by the kind the name was turned into, not by the name: anything but ekMoveAll gets
    // the lasso cursor and turns the lasso on.
    if (e.tools.state().event_kind[0] == ekMoveAll) {
        m_.window.setCursor(m_.cursors.set().m_cursorSizeAll);
    } else {
        m_.window.setCursor(m_.cursors.set().m_cursorLasso);
        m_.select().lassoOn = true;
    }
}

void SelectToolWindow::deleteSelection()
{
    // Only the use count depends on a selection; the sync and the delete call run even when it is
    // empty.
    if (!m_.select().sel.isEmpty())
        emit useCounted(1058);
    emit drawingSyncWanted();
    m_.select().deleteSelection();
}

void SelectToolWindow::selectAll()
{
    // The sync request precedes the search, and the pens switch to select afterwards, so the next
    // drag acts on the new selection.
    emit useCounted(1059);
    emit drawingSyncWanted();
    m_.select().selectAll();
    setEveryKind(ekSelect);
    // Every bar shows the select tool; the bars in use also report it.
    for (BoardToolBar* bar : {static_cast<BoardToolBar*>(m_.docked), static_cast<BoardToolBar*>(m_.docked2),
                              static_cast<BoardToolBar*>(m_.floating)})
        if (bar)
            bar->SetBtnChecked(3, true);
    for (BoardToolBar* bar : m_.menuBars())
        bar->ChangeSelectBtn(QStringLiteral("ekSelect"));
    emit cursorBack();
}

void SelectToolWindow::resetSelection()
{
    if (m_.select().sel.isEmpty())
        return;
    // Reached only with a selection, so an empty one is neither counted nor synced.
    emit useCounted(1060);
    emit drawingSyncWanted();
    m_.select().resetSelection();
}

void SelectToolWindow::showOnActiveBars(bool checked)
{
    // Bars outside the menu location in use are left alone, unlike in selectAll.
    for (BoardToolBar* bar : m_.menuBars()) {
        bar->SetBtnChecked(3, checked);
        bar->ChangeSelectBtn(QStringLiteral("ekSelect"), checked);
    }
}
