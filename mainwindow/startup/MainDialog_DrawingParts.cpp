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

namespace
{

// What the drawing engine reads of the window.
class EngineReads final : public DrawingEngine::Reads
{
public:
    explicit EngineReads(const Note_MainDialog& w) : m_w(w) {}
    int recordingClock() const override { return m_w.RecClockElapsed(); }

private:
    const Note_MainDialog& m_w;
};

class ChangesReads final : public WindowChanges::Reads
{
public:
    explicit ChangesReads(Note_MainDialog& w) : m_w(w) {}
    DrawingEngine& draw() override { return m_w.Draw(); }
    QWidget* panel(const QString& name) const override { return m_w.Panel(name); }
    QWidget* builtPanel(const QString& name) const override { return m_w.BuiltPanel(name); }
    bool panelVisible(const QString& name) const override { return m_w.PanelVisible(name); }

private:
    Note_MainDialog& m_w;
};

class InputReads final : public WindowInput::Reads
{
public:
    explicit InputReads(Note_MainDialog& w) : m_w(w) {}
    DrawingEngine& draw() override { return m_w.Draw(); }
    QWidget* panel(const QString& name) const override { return m_w.Panel(name); }
    QWidget* builtPanel(const QString& name) const override { return m_w.BuiltPanel(name); }
    QVector<QWidget*> objectGuides() const override { return m_w.ObjectGuideWidgets(); }
    Note_FloatingWidgetNew* sourceBar(int x) const override { return m_w.SourceBar(x); }

private:
    Note_MainDialog& m_w;
};

class OpenerReads final : public ToolOpeners::Reads
{
public:
    explicit OpenerReads(Note_MainDialog& w) : m_w(w) {}
    DrawingEngine& draw() override { return m_w.Draw(); }
    QWidget* builtPanel(const QString& name) const override { return m_w.BuiltPanel(name); }

private:
    Note_MainDialog& m_w;
};

class EraserReads final : public EraserChoice::Reads
{
public:
    explicit EraserReads(Note_MainDialog& w) : m_w(w) {}
    DrawingEngine& draw() override { return m_w.Draw(); }
    Note_MultiWriteBtnsWidgetNew* writerBar(int instance) const override { return m_w.WriterBar(instance); }

private:
    Note_MainDialog& m_w;
};

class ToolReads final : public ToolChoice::Reads
{
public:
    explicit ToolReads(Note_MainDialog& w) : m_w(w) {}
    DrawingEngine& draw() override { return m_w.Draw(); }
    Note_MultiWriteBtnsWidgetNew* writerBar(int instance) const override { return m_w.WriterBar(instance); }
    ToolOpeners& openers() override { return m_w.Openers(); }

private:
    Note_MainDialog& m_w;
};

class OldButtonReads final : public OldToolButtons::Reads
{
public:
    explicit OldButtonReads(Note_MainDialog& w) : m_w(w) {}
    ToolChoice& tools() override { return m_w.Tools(); }

private:
    Note_MainDialog& m_w;
};

class UndoReads final : public UndoButtons::Reads
{
public:
    explicit UndoReads(Note_MainDialog& w) : m_w(w) {}
    DrawingEngine& draw() override { return m_w.Draw(); }

private:
    Note_MainDialog& m_w;
};

class PipelineReads final : public PointerPipeline::Reads
{
public:
    explicit PipelineReads(Note_MainDialog& w) : m_w(w) {}
    DrawingEngine& draw() override { return m_w.Draw(); }

private:
    Note_MainDialog& m_w;
};

class DropReads final : public PageDrop::Reads
{
public:
    explicit DropReads(Note_MainDialog& w) : m_w(w) {}
    DrawingEngine& draw() override { return m_w.Draw(); }
    OldToolButtons& oldButtons() override { return m_w.OldButtons(); }

private:
    Note_MainDialog& m_w;
};

} // namespace

void Note_MainDialog::MakeWindowInput()
{
    WindowChangesParts changes{
        *this,
        ui,
        m_pointer,
        m_recording,
        m_view,
        m_board,
        m_form,
        m_settings,
        m_PageListQmlWidget,
        FloatingWidgetNew,
        m_ToolDlg_Ruler,
        m_ToolDlg_Protractor,
        m_ToolDlg_Compass,
    };
    m_changes = std::make_shared<WindowChanges>(std::move(changes), std::make_unique<ChangesReads>(*this));
    wiring::wire(*this, m_changes.get(), wiring::kWindowChangesRows);
    WindowInputParts input{
        *this,
        ui,
        m_pointer,
        m_gestures,
        m_view,
        m_settings,
        m_cursors,
        m_touchSlots,
        m_tapRecord,
        m_rubberBand,
        *m_changes,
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
    };
    m_input = std::make_shared<WindowInput>(std::move(input), std::make_unique<InputReads>(*this));
    wiring::wire(*this, m_input.get(), wiring::kWindowInputRows);
}

void Note_MainDialog::MakeToolOpeners()
{
    ToolOpenersParts openers{
        *this,
        ui,
        m_pointer,
        m_form,
        m_settings,
        m_cursors,
        m_metrics,
        dpiRatio,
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
    };
    m_openers = std::make_shared<ToolOpeners>(std::move(openers), std::make_unique<OpenerReads>(*this));
    wiring::wire(*this, m_openers.get(), wiring::kToolOpenerRows);
}

void Note_MainDialog::MakeShortcutKeys()
{
    // Local to the maker: the record road's facts come from a private part.
    class KeyReads final : public ShortcutKeys::Reads
    {
    public:
        explicit KeyReads(Note_MainDialog& w) : m_w(w) {}
        RecordRoad::Facts roadFacts() override { return m_w.StartFlow().roadFacts(); }
        int recordClock() const override { return m_w.RecClockElapsed(); }
        QWidget* panel(const QString& name) const override { return m_w.Panel(name); }
        bool panelVisible(const QString& name) const override { return m_w.PanelVisible(name); }

    private:
        Note_MainDialog& m_w;
    };
    ShortcutKeysParts keys{
        *this,
        m_settings,
        m_windowMode,
        m_recording,
        m_pointer,
        m_pictures,
        m_cueMarks,
        m_recordRoad,
        dpiRatio,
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
    };
    m_keys = std::make_shared<ShortcutKeys>(std::move(keys), std::make_unique<KeyReads>(*this));
    wiring::wire(*this, m_keys.get(), wiring::kShortcutKeyRows);
}

void Note_MainDialog::MakeEraserChoice()
{
    EraserChoiceParts eraser{
        *this,
        m_board,
        m_form,
        m_settings,
        m_cursors,
        *this,
        m_view_width,
        m_view_height,
        FloatingWidgetNew,
        HorizontalWidget,
        HorizontalWidget2,
        EraseWidgetNew,
        WindowModeDialog,
        WindowModeFloatingWidgetNew,
        m_laser_widget,
    };
    m_eraser = std::make_shared<EraserChoice>(std::move(eraser), std::make_unique<EraserReads>(*this));
    wiring::wire(*this, m_eraser.get(), wiring::kEraserRows);
}

void Note_MainDialog::MakeToolChoice()
{
    ToolChoiceParts tools{
        *this,
        ui,
        m_view,
        m_windowMode,
        m_settings,
        m_cursors,
        dpiRatio,
        FloatingWidgetNew,
        HorizontalWidget,
        HorizontalWidget2,
        PenWidgetNew,
    };
    m_tools = std::make_shared<ToolChoice>(std::move(tools), std::make_unique<ToolReads>(*this));
    wiring::wire(*this, m_tools.get(), wiring::kToolChoiceRows);
}

void Note_MainDialog::MakeOldToolButtons()
{
    OldToolButtonsParts buttons{
        *this, ui, m_cursors, m_metrics, FloatingWidget, PenWidget, EraseWidget, ColorWidget,
    };
    m_oldButtons =
        std::make_shared<OldToolButtons>(std::move(buttons), std::make_unique<OldButtonReads>(*this));
    wiring::wire(*this, m_oldButtons.get(), wiring::kOldToolButtonRows);
}

void Note_MainDialog::MakeUndoButtons()
{
    UndoButtonsParts undo{
        ui, m_pointer, m_board, FloatingWidgetNew, HorizontalWidget, HorizontalWidget2,
    };
    m_undo = std::make_shared<UndoButtons>(std::move(undo), std::make_unique<UndoReads>(*this));
    wiring::wire(*this, m_undo.get(), wiring::kUndoRows);
}

DrawingEngine& Note_MainDialog::MakeDrawingEngine()
{
    m_draw = std::make_shared<DrawingEngine>();
    m_touchSlots = std::make_shared<TouchSlots>();
    m_tapRecord = std::make_shared<TapRecord>();
    DrawingEngine& e = *m_draw;
    e.tools.load(Config());
    // Events are dated by the record clock; -1 while no recording runs.
    e.setReads(std::make_unique<EngineReads>(*this));
    wiring::wire(*this, &e, wiring::kDrawingEngineRows);
    // The select tool and the object erasers take the non-drawing kinds.
    InstallSelectTool();
    if (ui)
        wiring::wire(*this, this, wiring::kUndoButtonRows);
    SyncViewToDrawing();
    return e;
}

void Note_MainDialog::MakePointerPipeline()
{
    PointerPipelineParts pipeline{
        *this,
        ui,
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
    };
    m_pipeline =
        std::make_shared<PointerPipeline>(std::move(pipeline), std::make_unique<PipelineReads>(*this));
    wiring::wire(*this, m_pipeline.get(), wiring::kPointerPipelineRows);
}

void Note_MainDialog::MakePageDrop()
{
    PageDropParts drop{
        *this,
        m_pictures,
    };
    m_drop = std::make_shared<PageDrop>(std::move(drop), std::make_unique<DropReads>(*this));
    wiring::wire(*this, m_drop.get(), wiring::kPageDropRows);
}
