// The side panels' and progress popups' window classes, made on first use
// from the window's parts.

#include "mainwindow/Note_MainDialog.h"

#include "documents/PdfPageTasks.h"
#include "drawing/DrawingEngine.h"
#include "panels/menu/SidePanelSlide.h"
#include "panels/options/OptionPanel.h"
#include "panels/progress/ProgressPopups.h"

ProgressPopups& Note_MainDialog::Progress()
{
    if (m_progressPopups)
        return *m_progressPopups;
    ProgressPopups::Parts parts;
    parts.window = this;
    parts.backdrop = &BgWidget2;
    parts.popup = &ProgressWidget2;
    parts.ownWindowPopup = &ProgressWidget2Top;
    parts.pdfLoad = &PDFLoadWidget;
    parts.directPdfLoad = &m_directPDFLoadWidget;
    parts.fileDialog = &m_FileEnvSetDlg;
    ProgressPopups::Hooks hooks;
    hooks.endImport = [this] { return PdfTasks().endImport(); };
    hooks.importFinished = [this] { AddFinished(); };
    m_progressPopups = std::make_shared<ProgressPopups>(parts, std::move(hooks));
    return *m_progressPopups;
}

SidePanelSlide& Note_MainDialog::SidePanelSlides()
{
    if (m_sidePanelSlide)
        return *m_sidePanelSlide;
    SidePanelSlide::Parts parts;
    parts.window = this;
    parts.board = &m_board;
    parts.settings = &m_settings;
    parts.pointer = &m_pointer;
    parts.dpiRatio = &dpiRatio;
    parts.menu = &MenuWidget;
    parts.backdrop = &BgWidget;
    parts.pageExport = &PageExportWidget;
    SidePanelSlide::Hooks hooks;
    hooks.clearPopups = [this](const QString& open, int level) { Widget_Clear(open, level, 0); };
    hooks.countUse = [this](int function) { Slot_FunctionLog_Count(function); };
    hooks.builtPanel = [this](const QString& member) { return BuiltPanel(member); };
    hooks.panelVisible = [this](const QString& name) { return PanelVisible(name); };
    hooks.hidePanel = [this](const QString& name) { HidePanel(name); };
    hooks.storeConfig = [this] { SaveConfigData(); };
    m_sidePanelSlide = std::make_shared<SidePanelSlide>(parts, std::move(hooks));
    return *m_sidePanelSlide;
}

OptionPanel& Note_MainDialog::OptionsPanel()
{
    if (m_optionPanel)
        return *m_optionPanel;
    OptionPanel::Parts parts;
    parts.panel = &OptionWidget;
    parts.menu = &MenuWidget;
    parts.hub = &ConfigWidget;
    parts.settings = &m_settings;
    parts.session = &m_session;
    parts.metrics = &m_metrics;
    parts.windowMode = &m_windowMode;
    parts.laser = &m_laser_widget;
    parts.overlay = &WindowModeDialog;
    OptionPanel::Hooks hooks;
    hooks.slide = [this](QWidget* panel, const QString& name, int width, int level, int o1, int o2, int o3) {
        OptMenuAniWidget(panel, name, width, level, o1, o2, o3);
    };
    hooks.penKind = [this] { return Draw().tools.state().event_kind[0]; };
    hooks.applyCursor = [this] { OptSetCursor(); };
    m_optionPanel = std::make_shared<OptionPanel>(parts, std::move(hooks));
    return *m_optionPanel;
}
