// The drawing folder's window classes, handed the panels and controllers
// they work on, and their connections to the window.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/window/WindowInput.h"
#include "mainwindow/wiring/LateWire.h"

void Note_MainDialog::MakeWindowInput()
{
    m_input = std::make_shared<WindowInput>(WindowInputParts{
        *this,
        ui,
        [this]() -> DrawingEngine& { return Draw(); },
        m_pointer,
        m_gestures,
        m_view,
        m_settings,
        m_cursors,
        m_touchSlots,
        m_tapRecord,
        m_rubberBand,
        [this](const QString& name) { return Panel(name); },
        [this](const QString& name) { return BuiltPanel(name); },
        [this] { return ObjectGuideWidgets(); },
        FloatingWidgetNew,
        HorizontalWidget,
        HorizontalWidget2,
        BottomToolbarWidget,
        MultiWriteBtnsWidgetNew,
        PenWidgetNew,
        FigureWidgetNew,
        EraseWidgetNew,
        ColorWidgetNew,
        ToolWidgetNew,
        ZoomSelectWidgetNew,
        RedoWidget,
        AddMenuWidget,
        RightMenuWidgetNew,
        RightMenuWidgetNew2,
        ImageSelectWidget,
        PageWidget,
        BgWidget3,
        BgWidget_Disp_Rotate,
        ProgressWidget2,
        SpotWidget,
        BlindWidget,
        m_ToolDlg_Ruler,
        m_ToolDlg_Compass,
        m_ToolDlg_Protractor,
    });
    wiring::wire(*this, m_input.get(), wiring::kWindowInputRows);
}
