// The panel classes' parts: the panels and controllers each is given, and
// the window's page view behind their hooks; made on first use.

#include "mainwindow/Note_MainDialog.h"

#include "core/records/EventKind.h"
#include "documents/PdfPageTasks.h"
#include "drawing/DrawingEngine.h"
#include "panels/backdrops/CoverPlacement.h"
#include "panels/clipart/ClipartPlacement.h"
#include "panels/config/ConfigPanels.h"
#include "panels/menu/SidePanelSlide.h"
#include "panels/options/OptionPanel.h"
#include "panels/pagechooser/PageChooserPopup.h"
#include "panels/pagelist/PageListOpener.h"
#include "panels/progress/ProgressPopups.h"

#include "ui_Note_MainDialog.h"

#include <QScrollBar>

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

ClipartPlacement& Note_MainDialog::ClipartPlaces()
{
    if (m_clipartPlacement)
        return *m_clipartPlacement;
    ClipartPlacement::Parts parts;
    parts.browser = &m_clipart;
    parts.board = &m_board;
    parts.view = &m_view;
    parts.workFolder = [this] { return m_settings.paths().m_temp_folder; };
    ClipartPlacement::WindowHooks h;
    h.clearPopups = [this](const QString& keep) { Widget_Clear(keep); };
    h.zoomFit = [this] { ClickZoomBtn(QStringLiteral("ekZoomFix1"), true); };
    h.stamp = [this] { return GetCurTimeString(); };
    h.addPicture = [this](const QString& path) {
        DrawingEngine& e = Draw();
        for (int i = 0; i < 10; ++i)
            e.tools.setKind(i, ekImage);
        return CreateImageFile(path, 1, QString());
    };
    h.selectAdded = [this] {
        SetBtnChecked(3, true);
        SelectToolOnActiveBars(true);
        setCursor(m_cursors.set().m_cursorLasso);
    };
    h.showPage = [this](const NoteInfo& note) {
        SetInitImage(note.path, note.page, note.type, false, note.page_option, note.page_batch, note.isInvert,
                     note.isGrayScaleInvert);
        DrawingEngine& e = Draw();
        e.setBaseImage(e.m_init_image);
        RedrawFromEventData(true, false);
        update();
    };
    m_clipartPlacement = std::make_shared<ClipartPlacement>(std::move(parts), std::move(h));
    return *m_clipartPlacement;
}

void Note_MainDialog::InstallCoverPlacement()
{
    Covers().follow();
}

CoverPlacement& Note_MainDialog::Covers()
{
    if (m_covers)
        return *m_covers;
    CoverPlacement::Parts parts;
    parts.window = this;
    parts.menuBackdrop = &BgWidget;
    parts.popupBackdrop = &BgWidget2;
    parts.dialogBackdrop = &BgWidget3;
    parts.rotation = &BgWidget_Disp_Rotate;
    parts.pause = &PauseWidget;
    parts.spot = &SpotWidget;
    parts.loading = &loadingWidget;
    m_covers = std::make_shared<CoverPlacement>(parts);
    return *m_covers;
}

PageListOpener& Note_MainDialog::PageListOpening()
{
    if (m_pageListOpener)
        return *m_pageListOpener;
    PageListOpener::Parts parts;
    parts.window = this;
    parts.list = &m_PageListQmlWidget;
    parts.board = &m_board;
    parts.view = &m_view;
    parts.dpiRatio = &dpiRatio;
    PageListOpener::WindowHooks h;
    h.countUse = [this](int code) { CountUse(code); };
    h.zoomedOrScrolled = [this] {
        return ui && (ui->verticalScrollBar->value() != 0 || ui->horizontalScrollBar->isVisible());
    };
    h.zoomFit = [this] { ClickZoomBtn(QStringLiteral("ekZoomFix1"), false); };
    h.clearPopups = [this](const QString& keep) { Widget_Clear(keep); };
    h.storeCurrentPage = [this] { SaveCurrentPageImage(true); };
    h.hidePageNumber = [this] { DisplayPageNumber(false); };
    m_pageListOpener = std::make_shared<PageListOpener>(std::move(parts), std::move(h));
    return *m_pageListOpener;
}

PageChooserPopup& Note_MainDialog::PageChooser()
{
    if (m_pageChooser)
        return *m_pageChooser;
    PageChooserPopup::Parts parts;
    parts.chooser = &PageSelectWidget;
    parts.backdrop = &BgWidget2;
    parts.importPanel = &PDFLoadWidget;
    parts.exportPanel = &PageExportWidget;
    parts.penNear = [this] { return m_pointer.state().m_bTabletEvent; };
    m_pageChooser = std::make_shared<PageChooserPopup>(std::move(parts));
    return *m_pageChooser;
}

ConfigPanels& Note_MainDialog::SettingPanels()
{
    if (m_configPanels)
        return *m_configPanels;
    ConfigPanels::Parts parts;
    parts.window = this;
    parts.texts = this;
    parts.settings = &m_settings;
    parts.menu = &MenuWidget;
    parts.hub = &ConfigWidget;
    parts.folders = &FolderWidget;
    parts.useEnv = &UseEnvWidget;
    parts.languages = &LanguageWidget;
    parts.dpiRatio = &dpiRatio;
    parts.menuWidth = [this] { return m_metrics.menuWidth; };
    parts.hubWidth = [this] { return m_metrics.sidePanelWidth; };
    ConfigPanels::WindowHooks h;
    h.slide = [this](QWidget* panel, const QString& name, int width, int level, int besideMenu, int besideHub) {
        OptMenuAniWidget(panel, name, width, level, besideMenu, besideHub, 0);
    };
    h.clearPopups = [this] { Widget_Clear(QString()); };
    h.storeSettings = [this] { SaveConfigData(); };
    m_configPanels = std::make_shared<ConfigPanels>(std::move(parts), std::move(h));
    return *m_configPanels;
}
