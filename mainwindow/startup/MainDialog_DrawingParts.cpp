// The drawing folder's window classes, handed the panels and controllers
// they work on, and their connections to the window.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/window/WindowChanges.h"
#include "drawing/window/ToolOpeners.h"
#include "drawing/window/WindowInput.h"
#include "mainwindow/wiring/LateWire.h"

void Note_MainDialog::MakeWindowInput()
{
    m_changes = std::make_shared<WindowChanges>(WindowChangesParts{
        *this,
        ui,
        [this]() -> DrawingEngine& { return Draw(); },
        m_pointer,
        m_recording,
        m_view,
        m_board,
        m_form,
        m_settings,
        [this](const QString& name) { return Panel(name); },
        [this](const QString& name) { return BuiltPanel(name); },
        [this](const QString& name) { return PanelVisible(name); },
        m_PageListQmlWidget,
        FloatingWidgetNew,
        m_ToolDlg_Ruler,
        m_ToolDlg_Protractor,
        m_ToolDlg_Compass,
    });
    wiring::wire(*this, m_changes.get(), wiring::kWindowChangesRows);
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
        *m_changes,
        [this](const QString& name) { return Panel(name); },
        [this](const QString& name) { return BuiltPanel(name); },
        [this] { return ObjectGuideWidgets(); },
        [this](int x) { return SourceBar(x); },
        m_session,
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

void Note_MainDialog::MakeToolOpeners()
{
    m_openers = std::make_shared<ToolOpeners>(ToolOpenersParts{
        *this,
        ui,
        [this]() -> DrawingEngine& { return Draw(); },
        m_pointer,
        m_form,
        m_settings,
        m_cursors,
        m_metrics,
        dpiRatio,
        [this](const QString& name) { return BuiltPanel(name); },
        FloatingWidgetNew,
        PenWidget,
        PenWidgetNew,
        ColorWidget,
        ColorWidgetNew,
        EraseWidget,
        EraseWidgetNew,
        FigureWidget,
        FigureWidgetNew,
        ScreenSelectWidgetNew,
        CaptureFloatingWidget,
        CaptureFloatingWidgetNew,
        m_clipart,
        m_PageListQmlWidget,
        ToolWidget,
        ToolWidgetNew,
        RecordSelectWidgetNew,
        PageWidget,
        ZoomSelectWidget,
        ZoomSelectWidgetNew,
        RightMenuWidget,
        RightMenuWidgetNew,
        RightMenuWidgetNew2,
        MultiWrite,
        ImageSelectWidget,
        AddMenuWidget,
        RedoWidget,
        ImageLoadWidget,
    });
    wiring::wire(*this, m_openers.get(), wiring::kToolOpenerRows);
}
