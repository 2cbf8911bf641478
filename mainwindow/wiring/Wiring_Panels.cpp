// Rows of the connection table for the settings panels and windows: the
// options panel, the settings window, the file dialog, the upload panels, and the developer tools.

#include "mainwindow/wiring/Wire.h"

#include "documents/filedlg/FileEnvSetDlg.h"
#include "mainwindow/diagnostics/widgets/MasterModedlg.h"
#include "mainwindow/diagnostics/widgets/MonitoringDlg.h"
#include "online/info/Note_InfoWidget.h"
#include "online/input/Note_InputWidget.h"
#include "online/upload/Note_ContentsUploadInfoWidget.h"
#include "online/upload/Note_ContentsUploadLoginWidget.h"
#include "online/upload/Note_ContentsUploadSetWidget.h"
#include "online/upload/Note_ContentsUploadWidget.h"
#include "online/upload/UploadPanels.h"
#include "panels/backdrops/Backdrops.h"
#include "panels/config/Note_ConfigWidget.h"
#include "panels/menu/Note_MenuWidget.h"
#include "panels/options/Note_OptionWidget.h"
#include "panels/progress/Note_ProgressWidget2.h"
#include "settings/dialog/EnvSetDlg.h"
#include "settings/flow/SettingsFlow.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"

#include <QLabel>
#include <QRadioButton>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

namespace
{

using namespace wiring;

// ---- options panel

using O = Note_OptionWidget;

// The panel's choice is always logged.
void optionMenuLocation(M& w)
{
    QObject::connect(w.OptionWidget, &O::Signal_MenuLoation, &w,
                     [&w](int value) { w.OptConfig_MenuLocation(value); });
}

const Row kOptionPanel[] = {
    wire<&M::OptionWidget, &O::Signal_Init, &M::OptConfig_Init>,
    wire<&M::OptionWidget, &O::Signal_BasePage, &M::OptConfig_BasePage>,
    wire<&M::OptionWidget, &O::Signal_PentipType, &M::OptConfig_PentipType>,
    optionMenuLocation,
    wire<&M::OptionWidget, &O::Signal_CheckFM, &M::OptConfig_FM>,
    wire<&M::OptionWidget, &O::Signal_CheckAAC, &M::OptConfig_AAC>,
    wire<&M::OptionWidget, &O::Signal_CheckClear, &M::OptConfig_clear>,
    wire<&M::OptionWidget, &O::Signal_CheckZoomPenThickFix, &M::OptConfig_ZoomPenThickFix>,
    wire<&M::OptionWidget, &O::Signal_CheckCursor, &M::OptConfig_cursor>,
    wire<&M::OptionWidget, &O::Signal_CheckDual, &M::OptConfig_dual>,
    wire<&M::OptionWidget, &O::Signal_CheckMultiWrite, &M::OptConfig_multiwrite>,
    // The count comes before the chooser opens.
    wire<&M::OptionWidget, &O::Signal_FunctionLog_Count, &M::Slot_FunctionLog_Count>,
    wire<&M::OptionWidget, &O::Signal_SelectScreen, &M::OptSelectMonitor>,
    wire<&M::OptionWidget, &O::Signal_Menu, &M::OptOptionWidget>,
    // The hub's options entry opens the panel.
    wire<&M::ConfigWidget, &Note_ConfigWidget::Signal_Option, &M::OptOptionWidget>,
};

// ---- settings window

using D = EnvSetDlg;

// The settings window hides for the monitor choice and comes back after it.
void settingsMonitorChoice(M& w)
{
    QObject::connect(w.m_envset_dlg, &D::sig_SelectScreen, &w, [&w] {
        w.m_envset_dlg->m_reopen_after_monitor = true;
        w.OptSelectMonitor();
    });
}

void settingsMenuLocation(M& w)
{
    QObject::connect(w.m_envset_dlg, &D::sig_MenuLoation, &w,
                     [&w](int value) { w.OptConfig_MenuLocation(value); });
}

// The device page follows hot-plug.
void settingsDevices(M& w)
{
    QObject::connect(&w, &M::Signal_DevicesChanged, &w, [&w] {
        if (w.m_envset_dlg)
            w.m_envset_dlg->Reset_USBDevice_Change(
                w.Devices().state().device_mic.toVector(), w.Devices().state().device_cam.toVector(),
                w.Devices().state().m_cam_map, w.Devices().state().m_strMicDevice,
                w.Devices().state().m_strCamDevice);
    });
}

using SF = SettingsFlow;

// Window mode's panels give way to the opening settings window.
void settingsClearsPanels(M& w)
{
    QObject::connect(&w.SettingsWindowFlow(), &SF::panelsCleared, &w,
                     [&w](const QString& name, int level) { w.Widget_Clear(name, level); });
}

const Row kSettingsWindow[] = {
    // Opening asks the preview away and counts; closing writes the record
    // and the saved keys apply.
    from<&M::SettingsWindowFlow, &SF::previewShown, &M::OptPreviewSH>,
    from<&M::SettingsWindowFlow, &SF::functionUsed, &M::Slot_FunctionLog_Count>,
    settingsClearsPanels,
    from<&M::SettingsWindowFlow, &SF::closedAndSaved, &M::UpdateGlobalShortcutKeys>,
    // What the window's build and first load emitted reached nobody; from
    // here on the main window follows every change.
    wire<&M::m_envset_dlg, &D::sig_SetMicDevice, &M::OptSetMicDevice>,
    wire<&M::m_envset_dlg, &D::sig_Progress_Mic, &M::OptProgressMic>,
    wire<&M::m_envset_dlg, &D::sig_SetCameraDevice, &M::OptSetCameraDevice>,
    wire<&M::m_envset_dlg, &D::sig_PCSound, &M::OptPCSoundSet>,
    wire<&M::m_envset_dlg, &D::sig_Change_CamShape, &M::Slot_Change_CamShape>,
    wire<&M::m_envset_dlg, &D::sig_FunctionLog_Count, &M::Slot_FunctionLog_Count>,
    settingsMonitorChoice,
    wire<&M::m_envset_dlg, &D::sig_PentipType, &M::OptConfig_PentipType>,
    wire<&M::m_envset_dlg, &D::sig_BasePage, &M::OptConfig_BasePage>,
    settingsMenuLocation,
    wire<&M::m_envset_dlg, &D::sig_CheckCursor, &M::OptConfig_cursor>,
    wire<&M::m_envset_dlg, &D::sig_LaserShowTime, &M::OptConfig_LaserShowTime>,
    wire<&M::m_envset_dlg, &D::sig_EnvSet_Close, &M::Slot_EnvClose>,
    wire<&M::m_envset_dlg, &D::sig_show_envset, &M::Slot_Show_EnvSet>,
    wire<&M::m_envset_dlg, &D::sig_keyInputStatus, &M::Slot_keyInputStatus>,
    // The settings button of every bar and the window's cover.
    wire<&M::FloatingWidgetNew, &Note_FloatingWidgetNew::sig_env, &M::Slot_Env>,
    docked<&Note_HorizontalWidget::sig_env, &M::Slot_Env>,
    wire<&M::WindowModeFloatingWidgetNew, &Note_WindowModeFloatingWidgetNew::sig_env, &M::Slot_Env>,
    wire<&M::m_BackGroundWidget, &BackGroundWidget::sig_show_envset, &M::Slot_Show_EnvSet>,
    wire<&M::m_BackGroundWidget, &BackGroundWidget::sig_escape, &M::Slot_EnvCoverEscape>,
    // The device page follows hot-plug and the level meter.
    settingsDevices,
    toPanel<&M::Signal_MicLevel, &M::m_envset_dlg, &D::Set_Mic_Level>,
    wire<&M::m_envset_dlg, &D::sig_Logout, &M::OptLogoutWidget>,
    wire<&M::m_envset_dlg, &D::sig_DeleteAccount, &M::Slot_Delete_Account>,
};

// ---- the panels that show the settings record

using S = SettingsController;

// Each panel shows the aspects it holds, whoever changed them: the panels,
// the settings window, a reset or a sign-in. A panel not built yet shows
// the record when it is built.
const Row kSettingsViews[] = {
    settings<&S::userFoldersChanged, &M::SetMenuPanelsConfigData>,
    settings<&S::languageChanged, &M::SetMenuPanelsConfigData>,
    // the usage environment and the options panel
    settings<&S::boardOptionsChanged, &M::SetMenuPanelsConfigData>,
    settings<&S::boardOptionsChanged, &M::SetOptionWidgetData>,
    settings<&S::layoutChanged, &M::SetOptionWidgetData>,
    // the recordings' folder, and the recording panels
    settings<&S::recordOptionsChanged, &M::SetMenuPanelsConfigData>,
    settings<&S::recordOptionsChanged, &M::SetRecordingPanelsConfigData>,
    settings<&S::captureOptionsChanged, &M::SetRecordingPanelsConfigData>,
    settings<&S::accountChanged, &M::SetUploadPanelsConfigData>,
};

// ---- file dialog

using FD = FileEnvSetDlg;

void fileDialogProgress(M& w)
{
    QObject::connect(w.m_FileEnvSetDlg, &FD::Signal_ProgressWidget, &w,
                     [&w](QString t, QRect r) { w.OptProgressWidget(t, r); });
}

void fileDialogSave(M& w)
{
    QObject::connect(w.m_FileEnvSetDlg, &FD::Signal_SaveFile, &w, [&w] { w.OptSaveFile(false); });
}

const Row kFileDialog[] = {
    wire<&M::m_FileEnvSetDlg, &FD::Signal_OpenDocuments, &M::OpenDocuments>,
    wire<&M::m_FileEnvSetDlg, &FD::Signal_AddDocuments, &M::AddDocuments>,
    wire<&M::m_FileEnvSetDlg, &FD::Signal_AddFinished, &M::AddFinished>,
    wire<&M::m_FileEnvSetDlg, &FD::Signal_MakePDFPreviewImage, &M::MakePDFPreviewImage>,
    fileDialogProgress,
    wire<&M::m_FileEnvSetDlg, &FD::Signal_ProgressWidgetValue, qOverload<int>(&M::OptProgressWidgetValue)>,
    wire<&M::m_FileEnvSetDlg, &FD::Signal_ProgressWidgetClose, &M::OptProgressWidgetClose>,
    wire<&M::m_FileEnvSetDlg, &FD::Signal_save_proj, &M::Optsaveproj>,
    wire<&M::m_FileEnvSetDlg, &FD::Signal_FunctionLog_Count, &M::Slot_FunctionLog_Count>,
    wire<&M::m_FileEnvSetDlg, &FD::Signal_ExportOperation, &M::ExportOperation>,
    wire<&M::m_FileEnvSetDlg, &FD::Signal_NewLecture, &M::OptNewLecture>,
    wire<&M::m_FileEnvSetDlg, &FD::Signal_OpenFile, &M::OptOpenFile>,
    fileDialogSave,
    wire<&M::m_FileEnvSetDlg, &FD::Signal_SaveAsFile, &M::OptSaveAsFile>,
    wire<&M::m_FileEnvSetDlg, &FD::Signal_Close, &M::FileEnvClose>,
    toPanel<&M::Signal_FileAddDocumentFinished, &M::m_FileEnvSetDlg, &FD::AddDocumentFinished>,
};

// ---- upload panels

using UH = Note_ContentsUploadWidget;
using US = Note_ContentsUploadSetWidget;
using UL = Note_ContentsUploadLoginWidget;
using UI = Note_ContentsUploadInfoWidget;

// The server panel's input request has no type; the popup's default is meant.
void uploadServerInput(M& w)
{
    QObject::connect(w.ContentsUploadSetWidget, &US::Signal_InputWidget, &w,
                     [&w](QString title, QLabel* label, QRect rect) { w.OptInputWidget(title, label, rect); });
}

// The panels, the popup and the messages follow the upload controller.
void uploadFollows(M& w)
{
    using C = UploadController;
    UploadController* up = &w.Uploader();
    UploadPanels* views = &w.UploadViews();
    QObject::connect(up, &C::loginChanged, views, &UploadPanels::loginChanged);
    QObject::connect(up, &C::phaseChanged, views, &UploadPanels::phaseChanged);
    QObject::connect(up, &C::told, views, &UploadPanels::showMessage);
    QObject::connect(up, &C::statusTold, &w, &M::Signal_ProgressWidgetStatusWin);
}

// What the controller hands a panel builds the panel if nobody opened it
// yet: a panel built later would not have it (the categories add up).
void uploadCategories(M& w)
{
    QObject::connect(&w.Uploader(), &UploadController::categoriesArrived, &w,
                     [&w](const QString& text) { w.InputWidget->insertCategory(text); });
}

void uploadShareUrl(M& w)
{
    QObject::connect(&w.Uploader(), &UploadController::shareUrlArrived, &w,
                     [&w](const QString& text) { w.ContentsUploadInfoWidget->SetShareUrl(text); });
}

// The upload panels slide out as the menu's panels do.
void uploadSlides(M& w)
{
    QObject::connect(&w.UploadViews(), &UploadPanels::slideOpen, &w,
                     [&w](QWidget* panel, const QString& name, int width, int level, int x1, int x2) {
                         w.OptMenuAniWidget(panel, name, width, level, x1, x2, 0);
                     });
}

const Row kUploadPanels[] = {
    uploadFollows,
    uploadSlides,
    from<&M::UploadViews, &UploadPanels::progressShown, &M::OptProgressWidget>,
    from<&M::UploadViews, &UploadPanels::progressClosed, &M::OptProgressWidgetClose>,
    uploadCategories,
    uploadShareUrl,
    wire<&M::ContentsUploadWidget, &UH::Signal_ContentsUploadLogin, &M::OptContentsUploadLoginWidget>,
    wire<&M::ContentsUploadWidget, &UH::Signal_ContentsUploadInfo, &M::OptContentsUploadInfoWidget>,
    wire<&M::ContentsUploadWidget, &UH::Signal_Menu, &M::OptContentsUploadWidget>,
    wire<&M::ContentsUploadSetWidget, &US::Signal_Menu, &M::OptContentsUploadSetWidget>,
    uploadServerInput,
    wire<&M::ContentsUploadSetWidget, &US::Signal_InputWidgetClose, &M::OptInputWidgetClose>,
    wire<&M::ContentsUploadLoginWidget, &UL::Signal_IStreamLogin, &M::OptIStreamLogin>,
    wire<&M::ContentsUploadLoginWidget, &UL::Signal_Menu, &M::OptContentsUploadLoginWidget>,
    wire<&M::ContentsUploadInfoWidget, &UI::Signal_IStreamFileSelect, &M::OptIStreamFileSelect>,
    wire<&M::ContentsUploadInfoWidget, &UI::Signal_IStreamUpload, &M::OptIStreamUpload>,
    wire<&M::ContentsUploadInfoWidget, &UI::Signal_Menu, &M::OptContentsUploadInfoWidget>,
    wire<&M::ContentsUploadInfoWidget, &UI::Signal_InputWidget, &M::OptInputWidget>,
    wire<&M::ContentsUploadInfoWidget, &UI::Signal_InputWidgetClose, &M::OptInputWidgetClose>,
    // The input popup's answers for the upload's details.
    link<&M::InputWidget, &Note_InputWidget::Signal_SubmitEnableCheck, &M::ContentsUploadInfoWidget,
         &UI::OptSubmitEnableCheck>,
    link<&M::InputWidget, &Note_InputWidget::Signal_UploadCategory, &M::ContentsUploadInfoWidget,
         &UI::OptSetUploadCategory>,
    wire<&M::ConfigWidget, &Note_ConfigWidget::Signal_ContentsUploadSet, &M::OptContentsUploadSetWidget>,
    wire<&M::MenuWidget, &Note_MenuWidget::Signal_ContentsUpload, &M::OptContentsUpload>,
    // The upload's progress is shown in the window-free popup.
    wire<&M::ProgressWidget2Top, &Note_ProgressWidget2::Signal_ProgressWidgetCancel, &M::OptIStreamUploadCancel>,
};

// ---- developer tools

using MD = MasterModedlg;
using Form = Ui::Note_MainDialog;

const Row kDeveloperPanels[] = {
    wire<&M::m_MonitoringDlg, &MonitoringDlg::Signal_Monitor, &M::OptMonitoring>,
    wire<&M::m_MonitoringDlg, &MonitoringDlg::Signal_Remove, &M::OptRemoveData>,
    wire<&M::m_MasterModedlg, &MD::Call_Debug, &M::OptDebug>,
    wire<&M::m_MasterModedlg, &MD::Call_Coll, &M::OptColl>,
    wire<&M::m_MasterModedlg, &MD::Call_Cursor, &M::OptCursor>,
    wire<&M::m_MasterModedlg, &MD::Call_Interpolation, &M::OptInterpolation>,
    wire<&M::m_MasterModedlg, &MD::Call_Antialiasing, &M::OptAntialiasing>,
    wire<&M::m_MasterModedlg, &MD::Signal_Monitor, &M::OptMonitoringShow>,
    wire<&M::InfoWidget, &Note_InfoWidget::Call_MasterDlg, &M::MasterDlg_Show>,
    // The master button is shrunk to nothing; its key sequence still clicks it.
    form<&Form::Btn_Master, &QPushButton::clicked, &M::MasterDlg_Show>,
    form<&Form::btn_test_9, &QPushButton::clicked, &M::OptTest>,
    form<&Form::btn_test_10_ListClear, &QPushButton::clicked, &M::OptTest_Listclear>,
    watch<&WindowTasks::m_ThreadNoteSave, &M::NoteSaveFinished>,
    form<&Form::horizontalScrollBar, &QScrollBar::sliderReleased, &M::HorScrollBarReleased>,
    form<&Form::verticalScrollBar, &QScrollBar::sliderReleased, &M::VerScrollBarReleased>,
};

} // namespace

wiring::Table wiring::OptionPanelRows()
{
    return rowsOf(kOptionPanel);
}

wiring::Table wiring::SettingsWindowRows()
{
    return rowsOf(kSettingsWindow);
}

wiring::Table wiring::SettingsViewRows()
{
    return rowsOf(kSettingsViews);
}

wiring::Table wiring::FileDialogRows()
{
    return rowsOf(kFileDialog);
}

wiring::Table wiring::UploadPanelRows()
{
    return rowsOf(kUploadPanels);
}

wiring::Table wiring::DeveloperPanelRows()
{
    return rowsOf(kDeveloperPanels);
}
