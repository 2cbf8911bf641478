// The panel classes' parts: the panels and controllers each is given, and
// the window's page view behind what they read; made on first use and wired
// by their tables.

#include "mainwindow/Note_MainDialog.h"

#include "documents/PdfPageTasks.h"
#include "drawing/DrawingEngine.h"
#include "mainwindow/wiring/LateWirePanels.h"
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

#include <memory>

namespace
{

class ProgressReads final : public ProgressPopups::Reads
{
public:
    explicit ProgressReads(Note_MainDialog& w) : w(w) {}
    bool endImport() override { return w.PdfTasks().endImport(); }

private:
    Note_MainDialog& w;
};

class SideReads final : public SidePanelSlide::Reads
{
public:
    explicit SideReads(Note_MainDialog& w) : w(w) {}
    QWidget* builtPanel(const QString& member) const override { return w.BuiltPanel(member); }
    bool panelVisible(const QString& name) const override { return w.PanelVisible(name); }

private:
    Note_MainDialog& w;
};

class OptionReads final : public OptionPanel::Reads
{
public:
    explicit OptionReads(Note_MainDialog& w) : w(w) {}
    int penKind() const override { return w.Draw().tools.state().event_kind[0]; }

private:
    Note_MainDialog& w;
};

class ClipartReads final : public ClipartPlacement::Reads
{
public:
    explicit ClipartReads(Note_MainDialog& w) : w(w) {}
    QString workFolder() const override { return w.Settings().paths().m_temp_folder; }
    QString stamp() const override { return w.GetCurTimeString(); }
    DrawingEngine& draw() const override { return w.Draw(); }
    bool addPicture(const QString& path) const override { return w.CreateImageFile(path, 1, QString()); }

private:
    Note_MainDialog& w;
};

class PageListReads final : public PageListOpener::Reads
{
public:
    explicit PageListReads(Note_MainDialog& w) : w(w) {}
    bool zoomedOrScrolled() const override
    {
        return w.ui && (w.ui->verticalScrollBar->value() != 0 || w.ui->horizontalScrollBar->isVisible());
    }

private:
    Note_MainDialog& w;
};

class ChooserReads final : public PageChooserPopup::Reads
{
public:
    explicit ChooserReads(Note_MainDialog& w) : w(w) {}
    bool penNear() const override { return w.Pointer().state().m_bTabletEvent; }

private:
    Note_MainDialog& w;
};

class ConfigReads final : public ConfigPanels::Reads
{
public:
    explicit ConfigReads(Note_MainDialog& w) : w(w) {}
    int menuWidth() const override { return w.Metrics().menuWidth; }
    int hubWidth() const override { return w.Metrics().sidePanelWidth; }

private:
    Note_MainDialog& w;
};

} // namespace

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
    m_progressPopups = std::make_shared<ProgressPopups>(parts, std::make_unique<ProgressReads>(*this));
    wiring::wire(*this, m_progressPopups.get(), wiring::kProgressPopupRows);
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
    m_sidePanelSlide = std::make_shared<SidePanelSlide>(parts, std::make_unique<SideReads>(*this));
    wiring::wire(*this, m_sidePanelSlide.get(), wiring::kSidePanelSlideRows);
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
    m_optionPanel = std::make_shared<OptionPanel>(parts, std::make_unique<OptionReads>(*this));
    wiring::wire(*this, m_optionPanel.get(), wiring::kOptionPanelRows);
    return *m_optionPanel;
}

ClipartPlacement& Note_MainDialog::ClipartPlaces()
{
    if (m_clipartPlacement)
        return *m_clipartPlacement;
    ClipartPlacement::Parts parts;
    parts.window = this;
    parts.browser = &m_clipart;
    parts.board = &m_board;
    parts.view = &m_view;
    parts.cursors = &m_cursors;
    m_clipartPlacement =
        std::make_shared<ClipartPlacement>(std::move(parts), std::make_unique<ClipartReads>(*this));
    wiring::wire(*this, m_clipartPlacement.get(), wiring::kClipartPlacementRows);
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
    m_pageListOpener =
        std::make_shared<PageListOpener>(std::move(parts), std::make_unique<PageListReads>(*this));
    wiring::wire(*this, m_pageListOpener.get(), wiring::kPageListOpenerRows);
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
    m_pageChooser =
        std::make_shared<PageChooserPopup>(std::move(parts), std::make_unique<ChooserReads>(*this));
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
    m_configPanels = std::make_shared<ConfigPanels>(std::move(parts), std::make_unique<ConfigReads>(*this));
    wiring::wire(*this, m_configPanels.get(), wiring::kConfigPanelRows);
    return *m_configPanels;
}
