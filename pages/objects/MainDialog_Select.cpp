// The select tool in the main window: its hooks in the pointer pipeline, the
// rubber band, and the tool and delete slots. The work is done by SelectTool;
// the guide buttons at the corners of the frame are ObjectGuideWindow's.

#include "mainwindow/Note_MainDialog.h"

#include "core/records/EventKind.h"
#include "drawing/DrawingEngine.h"
#include "mainwindow/wiring/LateWire.h"
#include "pages/objects/ObjectGuideWindow.h"
#include "pages/objects/SelectTool.h"
#include "toolbar/BarToolGroup.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/DockedLayout.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "ui_Note_MainDialog.h"

#include <QDebug>
#include <QRubberBand>
#include <QScrollBar>

#include <utility>

QVector<QWidget*> Note_MainDialog::ObjectGuideWidgets() const
{
    return Selection().state().m_objectGuides ? Selection().state().m_objectGuides->buttons()
                                              : QVector<QWidget*>();
}

void Note_MainDialog::Init_obj_select_btns(double ratio)
{
    qDebug() << "call Init_obj_select_btns() | " << ratio;
    if (!Selection().state().m_objectGuides)
        Selection().setObjectGuides(MakeObjectGuides(ratio));
}

SelectTool& Note_MainDialog::Select()
{
    if (Selection().state().m_selectTool)
        return *Selection().state().m_selectTool;
    Selection().setSelectTool(std::make_shared<SelectTool>(Draw()));
    SelectTool& t = *Selection().state().m_selectTool;
    t.hooks.guides = [this](bool show, QRect frame, double angle) {
        if (Selection().state().m_objectGuides)
            Selection().state().m_objectGuides->place(show, frame, angle);
    };
    t.hooks.onGuide = [this](QPoint p) {
        return Selection().state().m_objectGuides && Selection().state().m_objectGuides->hits(p);
    };
    t.hooks.rotateGuideShown = [this] {
        return Selection().state().m_objectGuides && Selection().state().m_objectGuides->rotateShown();
    };
    t.hooks.band = [this](bool show, QRect r) {
        if (!m_rubberBand)
            m_rubberBand = new QRubberBand(QRubberBand::Rectangle, this);
        if (show) {
            m_rubberBand->setGeometry(r);
            m_rubberBand->show();
        } else {
            m_rubberBand->hide();
        }
    };
    t.hooks.moveCursor = [this] { setCursor(m_cursors.set().m_cursorSizeAll); };
    t.hooks.lassoCursor = [this] { OptSetCursor(); };
    return t;
}

void Note_MainDialog::InstallSelectTool()
{
    DrawingEngine& e = *m_draw;
    e.hooks.toolPress = [this](int pen, int kind, QPoint pos) { Select().press(pen, kind, pos); };
    e.hooks.toolMove = [this](int pen, int kind, QPoint pos) {
        if (kind == ekMoveAll) {
            ScrollByPointerMove(pen, false);
            return;
        }
        if (kind == ekZoomRect) {
            Zoom().showBand(m_draw->m_sp[pen], pos);
            return;
        }
        // The pipeline moves the previous point on only after this call.
        Select().move(pen, kind, pos, m_draw->m_sp[pen]);
    };
    e.hooks.toolRelease = [this](int pen, int kind, QPoint pos) {
        if (kind == ekMoveAll) {
            ScrollByPointerMove(pen, true);
            m_board.markChanged();
            return;
        }
        if (kind == ekZoomRect) {
            if (m_rubberBand)
                m_rubberBand->hide();
            View().setRecordZoom(true);
            const QPoint press = m_draw->m_sp[pen];
            ZoomAnimation(press.x(), press.y(), pos.x(), pos.y());
            // Zoomed or refused, the next drag draws with the bar's tool again.
            Zoom().restoreBarTool();
            return;
        }
        // A drag of the selection has moved its start along; the press point stays.
        const QPoint press = kind == ekMove ? m_draw->m_press_pos.toPoint() : m_draw->m_sp[pen];
        Select().release(pen, kind, pos, press);
        // A moved, turned or resized object shows in the navigator of a zoomed page.
        if (View().state().m_scale > 1.0)
            UpdateNaviImage();
    };
    // Undo and redo change the records under the selection: it goes.
    auto undoState = e.hooks.undoStateChanged;
    e.hooks.undoStateChanged = [this, undoState] {
        if (undoState)
            undoState();
        if (Selection().state().m_selectTool && Selection().state().m_selectTool->busy == 0 &&
            !Selection().state().m_selectTool->sel.isEmpty())
            Selection().state().m_selectTool->clearSelection();
    };
    if (!Selection().state().m_objectGuides)
        Init_obj_select_btns(dpiRatio);
    if (ui)
        wiring::wire(*this, this, wiring::kObjectButtonRows);
}

void Note_MainDialog::SelectListClear()
{
    Select().clearSelection();
}

void Note_MainDialog::DrawSelectObjectArea()
{
    SyncViewToDrawing();
    Select().drawFrame();
}

void Note_MainDialog::FindObjectFromPoint(int x, int y, int, int, int type)
{
    SyncViewToDrawing();
    Select().findAtPoint(QPoint(x, y), type);
}

void Note_MainDialog::FindObjectFromArea(int x1, int y1, int x2, int y2, int type)
{
    SyncViewToDrawing();
    Select().findInArea(QPoint(x1, y1), QPoint(x2, y2), type);
}

void Note_MainDialog::OptLassoToolOnOff(bool is_on)
{
    qDebug() << "call OptLassoToolOnOff() | is_on : " << is_on;
    Select().lassoOn = is_on;
}

void Note_MainDialog::OptObjectBtn(bool bChecked)
{
    qDebug() << "call OptObjectBtn | bChecked : " << bChecked;
    DrawingEngine& e = Draw();
    for (int i = 0; i < 10; ++i)
        e.tools.setKind(i, ekSelect);
    setCursor(m_cursors.set().m_cursorArrow);
}

void Note_MainDialog::OptNewSelectBtn(int px, QString btnName)
{
    qDebug() << "call OptNewSelectBtn | " << px << btnName << Form().state().m_nClientLevel;
    if (btnName == QLatin1String("ekSelect") || btnName == QLatin1String("ekMoveAll"))
        CountUse(btnName == QLatin1String("ekSelect") ? 1001 : 1030);
    // The other bars show the same tool as the one pressed.
    const bool moveAll = btnName == QLatin1String("ekMoveAll");
    const DockedLayout::Followers follow = DockedLayout::SelectFollowers(Config().menu_location, px, width());
    for (const auto& bar : {std::make_pair(follow.floating, static_cast<BoardToolBar*>(FloatingWidgetNew)),
                            std::make_pair(follow.docked1, static_cast<BoardToolBar*>(HorizontalWidget)),
                            std::make_pair(follow.docked2, static_cast<BoardToolBar*>(HorizontalWidget2))})
        if (bar.first && bar.second)
            bar.second->SetBtnChecked(moveAll ? BarToolGroup::MoveAll : BarToolGroup::Select, true);
    DrawingEngine& e = Draw();
    if (moveAll && !Select().sel.isEmpty()) {
        SyncViewToDrawing();
        Select().dropSelection();
    }
    Widget_Clear(btnName);
    const int kind = EventKinds::fromName(btnName);
    for (int i = 0; i < 10; ++i)
        e.tools.setKind(i, kind);
    if (e.tools.state().event_kind[0] == ekMoveAll) {
        setCursor(m_cursors.set().m_cursorSizeAll);
    } else {
        setCursor(m_cursors.set().m_cursorLasso);
        qDebug() << "=== <A> OptLassoToolOnOff | ON ===";
        OptLassoToolOnOff(true);
    }
}

void Note_MainDialog::OptMenuDelete()
{
    if (!Select().sel.isEmpty())
        CountUse(1058);
    SyncViewToDrawing();
    Select().deleteSelection();
}

void Note_MainDialog::OptMenuAll()
{
    CountUse(1059);
    SyncViewToDrawing();
    Select().selectAll();
    DrawingEngine& e = Draw();
    for (int i = 0; i < 10; ++i)
        e.tools.setKind(i, ekSelect);
    // Every bar shows the select tool; the bars in use also report it.
    for (BoardToolBar* bar : {static_cast<BoardToolBar*>(HorizontalWidget),
                              static_cast<BoardToolBar*>(HorizontalWidget2),
                              static_cast<BoardToolBar*>(FloatingWidgetNew)})
        if (bar)
            bar->SetBtnChecked(3, true);
    for (BoardToolBar* bar : MenuBars())
        bar->ChangeSelectBtn(QStringLiteral("ekSelect"));
    OptSetCursor();
}

void Note_MainDialog::OptMenuReset()
{
    if (Select().sel.isEmpty())
        return;
    CountUse(1060);
    SyncViewToDrawing();
    Select().resetSelection();
}

void Note_MainDialog::Slot_ObjSelect_Delete()
{
    qDebug() << "call Slot_ObjSelect_Delete";
    OptMenuDelete();
}

void Note_MainDialog::Slot_ObjSelect_Menu()
{
    if (Selection().state().m_objectGuides)
        Selection().state().m_objectGuides->toggleMenuBar();
}

void Note_MainDialog::Slot_ObjSelect_Rotate()
{
    qDebug() << "call Slot_ObjSelect_Rotate";
}

void Note_MainDialog::Slot_ObjSelect_Resize()
{
    qDebug() << "call Slot_ObjSelect_Resize";
}
