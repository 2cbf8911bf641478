// The tool bar classes' parts: the bars and controllers each is given, and
// what they ask of the window behind their hooks.

#include "mainwindow/Note_MainDialog.h"
#include "ui_Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
#include "drawing/window/ToolOpeners.h"
#include "popups/PopupOpeners.h"
#include "toolbar/docked/DockedBarPlaces.h"
#include "toolbar/multiwrite/WriterBarPopups.h"

DockedBarPlaces& Note_MainDialog::DockedBars() const
{
    if (m_dockedBars)
        return *m_dockedBars;
    // The places move the bars, which the window owns; the window itself is
    // only read here and moved by the places' own calls.
    auto* self = const_cast<Note_MainDialog*>(this);
    DockedBarPlaces::Parts parts;
    parts.window = self;
    parts.settings = &self->m_settings;
    parts.view = &m_view;
    parts.recording = &m_recording;
    parts.dpiRatio = &dpiRatio;
    parts.dockedBar = &HorizontalWidget;
    parts.dockedBar2 = &HorizontalWidget2;
    parts.floatingBar = &self->FloatingWidgetNew;
    parts.pageBar = &self->BottomToolbarWidget;
    DockedBarPlaces::Hooks hooks;
    hooks.logLocation = [self](int location) { self->m_session.nameToolbar(location); };
    hooks.horizontalScrollBar = [self]() -> QScrollBar* { return self->ui ? self->ui->horizontalScrollBar : nullptr; };
    hooks.tools = [self]() -> const ToolsController& { return self->Draw().tools; };
    m_dockedBars = std::make_shared<DockedBarPlaces>(parts, std::move(hooks));
    return *m_dockedBars;
}

WriterBarPopups& Note_MainDialog::WriterPopups() const
{
    if (m_writerPopups)
        return *m_writerPopups;
    auto* self = const_cast<Note_MainDialog*>(this);
    WriterBarPopups::Parts parts;
    parts.dpiRatio = &dpiRatio;
    parts.writers = self->MultiWriteBtnsWidgetNew;
    parts.pens = self->PenWidgetNew;
    parts.colours = self->ColorWidgetNew;
    parts.erasers = self->EraseWidgetNew;
    parts.figures = self->FigureWidgetNew;
    parts.windowModeBar = &WindowModeFloatingWidgetNew;
    parts.windowModeOverlay = &WindowModeDialog;
    parts.laser = &m_laser_widget;
    WriterBarPopups::Hooks hooks;
    hooks.clearPopups = [self](const QString& popup, int instance) { self->Widget_Clear(popup, 0, instance); };
    hooks.windowModePen = [self] { self->SeWindowModePenData(); };
    hooks.tools = [self]() -> const ToolsController& { return self->Draw().tools; };
    m_writerPopups = std::make_shared<WriterBarPopups>(parts, std::move(hooks));
    return *m_writerPopups;
}

PopupOpeners& Note_MainDialog::Popups()
{
    if (m_popupOpeners)
        return *m_popupOpeners;
    PopupOpeners::Parts parts;
    parts.window = this;
    parts.dpiRatio = &dpiRatio;
    parts.texts = this;
    parts.settings = &m_settings;
    parts.board = &m_board;
    parts.view = &m_view;
    parts.devices = &m_devices;
    parts.recording = &m_recording;
    parts.floatingBar = &FloatingWidgetNew;
    parts.pageBar = &BottomToolbarWidget;
    parts.zoom = &ZoomSelectWidgetNew;
    parts.page = &PageWidget;
    parts.redo = &RedoWidget;
    parts.toolChooser = &ToolWidgetNew;
    parts.addMenu = &AddMenuWidget;
    parts.image = &ImageSelectWidget;
    parts.ruler = &m_ToolDlg_Ruler;
    parts.compass = &m_ToolDlg_Compass;
    parts.protractor = &m_ToolDlg_Protractor;
    PopupOpeners::Hooks hooks;
    hooks.clearPopups = [this](const QString& popup, int level, int instance) { Widget_Clear(popup, level, instance); };
    hooks.placeToolPopup = [this](QWidget* popup, int px, int py, int minX) { Openers().place(popup, px, py, minX); };
    hooks.countUse = [this](int function) { Slot_FunctionLog_Count(function); };
    hooks.checkDockedBars = [this](int kind) { CheckDockedBars(kind); };
    hooks.pinchOff = [this] { Gestures().setPinchZooming(false); };
    hooks.noteButton = [this] { OptNoteBtn(true); };
    hooks.canRedo = [this] { return Draw().undo.canRedo(); };
    hooks.imageButton = [this]() -> QWidget* { return ui->Btn_LoadImg; };
    hooks.text = [this](const QString& group, int key) { return LangText(group, key); };
    m_popupOpeners = std::make_shared<PopupOpeners>(parts, std::move(hooks));
    return *m_popupOpeners;
}
