// The tool bar classes' parts: the bars and controllers each is given, and
// what they ask of the window behind their hooks.

#include "mainwindow/Note_MainDialog.h"
#include "ui_Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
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
