// The drawing folder's window classes, handed the panels and controllers
// they work on, and their connections to the window.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
#include "drawing/TouchInput.h"
#include "drawing/window/EraserChoice.h"
#include "drawing/window/OldToolButtons.h"
#include "drawing/window/PageDrop.h"
#include "drawing/window/PointerPipeline.h"
#include "drawing/window/ShortcutKeys.h"
#include "drawing/window/ToolChoice.h"
#include "drawing/window/ToolOpeners.h"
#include "drawing/window/UndoButtons.h"
#include "drawing/window/WindowChanges.h"
#include "drawing/window/WindowInput.h"
#include "mainwindow/wiring/LateWire.h"
#include "recording/RecordStartFlow.h"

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

void Note_MainDialog::MakeShortcutKeys()
{
    m_keys = std::make_shared<ShortcutKeys>(ShortcutKeysParts{
        *this,
        m_settings,
        m_windowMode,
        m_recording,
        m_pointer,
        m_pictures,
        m_cueMarks,
        m_recordRoad,
        [this] { return StartFlow().roadFacts(); },
        [this] { return RecClockElapsed(); },
        dpiRatio,
        [this](const QString& name) { return Panel(name); },
        [this](const QString& name) { return PanelVisible(name); },
        m_envset_dlg,
        m_FileEnvSetDlg,
        FloatingWidgetNew,
        HorizontalWidget,
        HorizontalWidget2,
        RecordSelectWidgetNew,
        EraseWidgetNew,
        RedoWidget,
        WindowModeFloatingWidgetNew,
        WindowModeDialog,
        m_laser_widget,
    });
    wiring::wire(*this, m_keys.get(), wiring::kShortcutKeyRows);
}

void Note_MainDialog::MakeEraserChoice()
{
    m_eraser = std::make_shared<EraserChoice>(EraserChoiceParts{
        *this,
        [this]() -> DrawingEngine& { return Draw(); },
        m_board,
        m_form,
        m_settings,
        m_cursors,
        *this,
        m_view_width,
        m_view_height,
        [this](int instance) { return WriterBar(instance); },
        FloatingWidgetNew,
        HorizontalWidget,
        HorizontalWidget2,
        EraseWidgetNew,
        WindowModeDialog,
        WindowModeFloatingWidgetNew,
        m_laser_widget,
    });
    wiring::wire(*this, m_eraser.get(), wiring::kEraserRows);
}

void Note_MainDialog::MakeToolChoice()
{
    m_tools = std::make_shared<ToolChoice>(ToolChoiceParts{
        *this,
        ui,
        [this]() -> DrawingEngine& { return Draw(); },
        m_view,
        m_windowMode,
        m_settings,
        m_cursors,
        dpiRatio,
        [this](int instance) { return WriterBar(instance); },
        [this]() -> ToolOpeners& { return Openers(); },
        FloatingWidgetNew,
        HorizontalWidget,
        HorizontalWidget2,
        PenWidgetNew,
    });
    wiring::wire(*this, m_tools.get(), wiring::kToolChoiceRows);
}

void Note_MainDialog::MakeOldToolButtons()
{
    m_oldButtons = std::make_shared<OldToolButtons>(OldToolButtonsParts{
        *this,
        ui,
        [this]() -> ToolChoice& { return Tools(); },
        m_cursors,
        m_metrics,
        FloatingWidget,
        PenWidget,
        EraseWidget,
        ColorWidget,
    });
    wiring::wire(*this, m_oldButtons.get(), wiring::kOldToolButtonRows);
}

void Note_MainDialog::MakeUndoButtons()
{
    m_undo = std::make_shared<UndoButtons>(UndoButtonsParts{
        ui,
        [this]() -> DrawingEngine& { return Draw(); },
        m_pointer,
        m_board,
        FloatingWidgetNew,
        HorizontalWidget,
        HorizontalWidget2,
    });
    wiring::wire(*this, m_undo.get(), wiring::kUndoRows);
}

DrawingEngine& Note_MainDialog::MakeDrawingEngine()
{
    m_draw = std::make_shared<DrawingEngine>();
    m_touchSlots = std::make_shared<TouchSlots>();
    m_tapRecord = std::make_shared<TapRecord>();
    DrawingEngine& e = *m_draw;
    e.tools.load(Config());
    e.hooks.repaint = [this](const QRect& r) { update(r); };
    e.hooks.repaintAll = [this] { update(); };
    // Events are dated by the record clock; -1 while no recording runs.
    e.hooks.recordingClock = [this] { return RecClockElapsed(); };
    e.hooks.modified = [this] {
        // The view now holds drawing the page image and the thumbnails lack.
        m_board.markChanged();
        PageRender().setViewChanged(true);
        PageRender().setNewObjectDrawn(true);
        PageRender().setPageModified(true);
    };
    e.hooks.setPenCursor = [this] { setCursor(m_cursors.drawCursor(Config().cursor)); };
    e.hooks.undoStateChanged = [this] { SetUndoRedoBtnState(); };
    e.hooks.recognizeSmartShape = [this](int pen) { RecognizeSmartShape(pen); };
    // The select tool and the object erasers take the non-drawing kinds.
    InstallSelectTool();
    if (ui)
        wiring::wire(*this, this, wiring::kUndoButtonRows);
    SyncViewToDrawing();
    return e;
}

void Note_MainDialog::MakePointerPipeline()
{
    m_pipeline = std::make_shared<PointerPipeline>(PointerPipelineParts{
        *this,
        ui,
        [this]() -> DrawingEngine& { return Draw(); },
        m_view,
        m_settings,
        m_pointer,
        m_board,
        m_selection,
        m_view_width,
        m_view_height,
        m_debug_time,
        m_cursor_img_label,
        m_debug_pos_label,
        m_debug_gpos_label,
    });
    wiring::wire(*this, m_pipeline.get(), wiring::kPointerPipelineRows);
}

void Note_MainDialog::MakePageDrop()
{
    m_drop = std::make_shared<PageDrop>(PageDropParts{
        *this,
        [this]() -> DrawingEngine& { return Draw(); },
        m_pictures,
        [this]() -> OldToolButtons& { return OldButtons(); },
    });
    wiring::wire(*this, m_drop.get(), wiring::kPageDropRows);
}
