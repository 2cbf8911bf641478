// Every panel and connection the window makes at start-up, checked in the
// built window: each panel exists hidden with its parent; each row's sender
// exists and its signal has as many connections as rows are listed for it, so
// a row the window does not make fails with its table, sender and signal even
// beside another row of the same signal; the row counts guard the list.

#include "mainwindow/Note_MainDialog.h"

#include "camera/panels/Note_ContentsSetWidget.h"
#include "camera/panels/Note_RecCameraSetWidget.h"
#include "camera/panels/Note_RecMicSetWidget.h"
#include "camera/panels/Note_RecScreenSetWidget.h"
#include "camera/preview/Note_CamPreviewWidget.h"
#include "camera/DeviceProbe.h"
#include "camera/MicLevelMeter.h"
#include "camera/panels/RecordSettingsPanels.h"
#include "camera/preview/RecordCamPreview.h"
#include "documents/DocumentImportRun.h"
#include "documents/Note_PDFLoadWidget.h"
#include "documents/Note_PageExportWidget.h"
#include "documents/PageExportRun.h"
#include "documents/filedlg/FileEnvSetDlg.h"
#include "drawing/DrawingEngine.h"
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
#include "main/SingleApplication.h"
#include "mainwindow/diagnostics/widgets/MasterModedlg.h"
#include "mainwindow/diagnostics/widgets/MonitoringDlg.h"
#include "mainwindow/tray/TrayEntries.h"
#include "mainwindow/wiring/LateWire.h"
#include "mainwindow/wiring/LateWireOnline.h"
#include "mainwindow/wiring/LateWireRecording.h"
#include "mainwindow/wiring/LateWirePanels.h"
#include "mainwindow/wiring/LateWireStorage.h"
#include "mainwindow/wiring/Wire.h"
#include "online/account/Note_LoginWidget.h"
#include "online/account/Note_MailInputWidget.h"
#include "online/account/Note_NotifyWidget.h"
#include "online/info/Note_InfoWidget.h"
#include "online/input/Note_InputWidget.h"
#include "online/notice/NoticeDlg.h"
#include "online/UpdateFlow.h"
#include "online/account/AccountFlow.h"
#include "online/account/AccountForms.h"
#include "online/notice/NoticeFlow.h"
#include "online/crash/CrashLogUpload.h"
#include "online/upload/UploadPanels.h"
#include "online/upload/ContentServerClient.h"
#include "pages/objects/ObjectGuideWindow.h"
#include "pages/objects/SelectTool.h"
#include "online/upload/Note_ContentsUploadInfoWidget.h"
#include "online/upload/Note_ContentsUploadLoginWidget.h"
#include "online/upload/Note_ContentsUploadSetWidget.h"
#include "online/upload/Note_ContentsUploadWidget.h"
#include "panels/Note_BgWidget_Disp_Rotate.h"
#include "panels/backdrops/Backdrops.h"
#include "panels/blind/Note_BlindWidget.h"
#include "panels/clipart/ClipartPlacement.h"
#include "panels/clipart/clipart.h"
#include "panels/config/ConfigPanels.h"
#include "panels/config/Note_ConfigWidget.h"
#include "panels/folder/Note_FolderWidget.h"
#include "panels/imageload/Note_ImageLoadWidget.h"
#include "panels/language/Note_LanguageWidget.h"
#include "panels/menu/Note_MenuWidget.h"
#include "panels/menu/SidePanelSlide.h"
#include "panels/navi/Note_NaviWidget.h"
#include "panels/options/Note_OptionWidget.h"
#include "panels/options/OptionPanel.h"
#include "panels/pagechooser/Note_PageSelectWidget.h"
#include "panels/pagelist/PageListOpener.h"
#include "panels/pagelist/PageListQmlWidget.h"
#include "panels/pagelistani/PageListAniWidget.h"
#include "panels/progress/Note_ProgressWidget2.h"
#include "panels/progress/ProgressPopups.h"
#include "panels/spot/Note_SpotWidget.h"
#include "panels/tuning/ControlWidget.h"
#include "panels/useenv/Note_UseEnvWidget.h"
#include "platform/talvane/Talvane.h"
#include "popups/capture/Note_CaptureAreaWidget.h"
#include "popups/capture/Note_CaptureFloatingWidgetNew.h"
#include "popups/geometry/GeometryChooser.h"
#include "popups/geometry/ToolDlg_Compass.h"
#include "popups/geometry/ToolDlg_Protractor.h"
#include "popups/geometry/ToolDlg_Ruler.h"
#include "popups/PopupOpeners.h"
#include "popups/insert/Note_ImageSelectWidget.h"
#include "popups/menus/widgets/MoveCloseLabel.h"
#include "popups/menus/widgets/Note_PageWidget.h"
#include "popups/menus/widgets/Note_RedoWidget.h"
#include "popups/menus/widgets/Note_RightMenuWidgetNew.h"
#include "popups/menus/widgets/Note_ZoomSelectWidgetNew.h"
#include "popups/older/Note_CaptureFloatingWidget.h"
#include "popups/older/Note_ColorWidget.h"
#include "popups/older/Note_EraseWidget.h"
#include "popups/older/Note_FigureWidget.h"
#include "popups/older/Note_PenWidget.h"
#include "popups/older/Note_RecordSelectWidget.h"
#include "popups/older/Note_RightMenuWidget.h"
#include "popups/older/Note_ScreenSelectWidget.h"
#include "popups/older/Note_ToolWidget.h"
#include "popups/older/Note_ZoomSelectWidget.h"
#include "popups/record/Note_RecordSelectWidgetNew.h"
#include "popups/record/Note_ScreenSelectWidgetNew.h"
#include "popups/widgets/Note_ColorWidgetNew.h"
#include "popups/widgets/Note_EraseWidgetNew.h"
#include "popups/widgets/Note_FigureWidgetNew.h"
#include "popups/widgets/Note_PenWidgetNew.h"
#include "recording/RecordSaveFlow.h"
#include "recording/RecordStartFlow.h"
#include "recording/MonitorChooserSet.h"
#include "recording/RecordAreaChoice.h"
#include "recording/RecordPhaseView.h"
#include "recording/contents/ContentsPackRun.h"
#include "recording/controls/Note_FileNameWidget.h"
#include "recording/controls/Note_PauseWidget.h"
#include "recording/controls/RecordAreaWidget.h"
#include "recording/restore/RestoreProgressRelay.h"
#include "recording/widgets/CountDownWidget.h"
#include "recording/widgets/MonitorSelectDlg.h"
#include "recording/widgets/MonitorSelectDlg2.h"
#include "settings/dialog/EnvSetDlg.h"
#include "settings/flow/SettingsFlow.h"
#include "storage/ProjectFlow.h"
#include "toolbar/docked/DockedBarPlaces.h"
#include "toolbar/multiwrite/WriterBarPopups.h"
#include "storage/ProjectTaskProgress.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "tests/mainwindow/wiring/WireRows.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_BottomToolbarWidget.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "toolbar/multiwrite/Note_MultiWrite.h"
#include "toolbar/multiwrite/Note_MultiWriteBtnsWidgetNew.h"
#include "toolbar/older/Note_FloatingWidget.h"
#include "toolbar/older/Note_MultiWriteBtnsWidget.h"
#include "ui_Note_MainDialog.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/highlight/HighlightWidget.h"
#include "windowmode/laser/WindowModeLaserWidget.h"
#include "windowmode/older/Note_WindowModeFloatingWidget.h"
#include "windowmode/overlay/LabelState.h"
#include "windowmode/overlay/Note_WindowModeDialog.h"

#include <QAction>
#include <QGuiApplication>
#include <QHash>
#include <QMetaMethod>
#include <QNetworkReply>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace
{

// Rows the window does not make yet, each with what is missing for it.
struct NotMade {
    // The sender and signal texts must match a listed row's character for character, since rows
    // are recognised by the two joined with a space. A signature spelled differently would leave
    // the row under the normal checks.
    const char* sender;
    const char* signal;
    // Read by no code here; it tells the maintainer what has to appear before the entry can go.
    const char* why;
};
// A row matching an entry may lack its connection. The entry is held to account the other way
// round: once its signal has a receiver, everyConnectionIsLive fails until the entry is taken off.
// listedGroups leaves these rows out of its counts as well.
const NotMade kNotMade[] = {
    {"m_NoticeDlg", "sigNoticeClose()", "the notice window and its close are made when a notice comes"},
    {"WindowModeFloatingWidgetNew", "Signal_Menu()",
     "the window-mode bar has no menu button and declares no menu signal"},
};

// isSignalConnected and receivers are protected; a derived class may name
// them for any object.
struct SignalProbe : QObject {
    static bool connected(const QObject* o, const QMetaMethod& m)
    {
        // Naming the member through the derived class passes the access check, while the pointer's
        // type stays a member of QObject. That is why it can be applied to an object that is no
        // SignalProbe, and no SignalProbe is ever made.
        return (o->*(&SignalProbe::isSignalConnected))(m);
    }
    static int receiversOf(const QObject* o, const QMetaMethod& m)
    {
        // receivers() wants the text the SIGNAL() macro would produce, which is the signal code as
        // a digit in front of the normalized signature, for example "2clicked(bool)". Without the
        // digit the signal would not be recognised and the count would be of no use.
        const QByteArray code = QByteArray::number(QSIGNAL_CODE) + m.methodSignature();
        return (o->*(&SignalProbe::receivers))(code.constData());
    }
};

using Resolve = std::function<QObject*(Note_MainDialog*, int)>;

// Turns the member names used in the row lists into live objects. The int matters only to members
// that are arrays; the other entries ignore it. Entries that return a pointer member can give
// null, while those taking the address of an accessor's result cannot. Reading a panel that is
// built on first use builds it, so a look-up here can change the window.
const QHash<QString, Resolve>& members()
{
    // Built once, on the first call, and kept for the rest of the run, so the returned reference
    // stays valid. A member renamed in the window has to be renamed here and in the row lists
    // together, as nothing but the text links them.
    static const QHash<QString, Resolve> table = {
        {QStringLiteral("AddMenuWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->AddMenuWidget; }},
        {QStringLiteral("BgWidget"), [](Note_MainDialog* w, int) -> QObject* { return w->BgWidget; }},
        {QStringLiteral("Board"), [](Note_MainDialog* w, int) -> QObject* { return &w->Board(); }},
        {QStringLiteral("Recording"), [](Note_MainDialog* w, int) -> QObject* { return &w->Recording(); }},
        {QStringLiteral("RestoreFlow"), [](Note_MainDialog* w, int) -> QObject* { return &w->RestoreFlow(); }},
        {QStringLiteral("ProjectRoads"), [](Note_MainDialog* w, int) -> QObject* { return &w->ProjectRoads(); }},
        {QStringLiteral("Devices"), [](Note_MainDialog* w, int) -> QObject* { return &w->Devices(); }},
        {QStringLiteral("Uploader"), [](Note_MainDialog* w, int) -> QObject* { return &w->Uploader(); }},
        {QStringLiteral("Settings"), [](Note_MainDialog* w, int) -> QObject* { return &w->Settings(); }},
        {QStringLiteral("AccountFormViews"),
         [](Note_MainDialog* w, int) -> QObject* { return &w->AccountFormViews(); }},
        {QStringLiteral("Updates"), [](Note_MainDialog* w, int) -> QObject* { return &w->Updates(); }},
        {QStringLiteral("Account"), [](Note_MainDialog* w, int) -> QObject* { return &w->Account(); }},
        {QStringLiteral("Notices"), [](Note_MainDialog* w, int) -> QObject* { return &w->Notices(); }},
        {QStringLiteral("CrashLogs"), [](Note_MainDialog* w, int) -> QObject* { return &w->CrashLogs(); }},
        {QStringLiteral("UploadViews"), [](Note_MainDialog* w, int) -> QObject* { return &w->UploadViews(); }},
        {QStringLiteral("SettingsWindowFlow"),
         [](Note_MainDialog* w, int) -> QObject* { return &w->SettingsWindowFlow(); }},
        {QStringLiteral("BgWidget2"), [](Note_MainDialog* w, int) -> QObject* { return w->BgWidget2; }},
        {QStringLiteral("BgWidget3"), [](Note_MainDialog* w, int) -> QObject* { return w->BgWidget3; }},
        {QStringLiteral("BgWidget_Disp_Rotate"),
         [](Note_MainDialog* w, int) -> QObject* { return w->BgWidget_Disp_Rotate; }},
        {QStringLiteral("BlindWidget"), [](Note_MainDialog* w, int) -> QObject* { return w->BlindWidget; }},
        {QStringLiteral("BottomToolbarWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->BottomToolbarWidget; }},
        {QStringLiteral("CamPreviewWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->CamPreviewWidget; }},
        {QStringLiteral("CaptureAreaWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->CaptureAreaWidget; }},
        {QStringLiteral("CaptureFloatingWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->CaptureFloatingWidget; }},
        {QStringLiteral("CaptureFloatingWidgetNew"),
         [](Note_MainDialog* w, int) -> QObject* { return w->CaptureFloatingWidgetNew; }},
        {QStringLiteral("ColorWidget"),
         [](Note_MainDialog* w, int i) -> QObject* { return w->ColorWidget[i]; }},
        {QStringLiteral("ColorWidgetNew"),
         [](Note_MainDialog* w, int i) -> QObject* { return w->ColorWidgetNew[i]; }},
        {QStringLiteral("ConfigWidget"), [](Note_MainDialog* w, int) -> QObject* { return w->ConfigWidget; }},
        {QStringLiteral("ContentsSetWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->ContentsSetWidget; }},
        {QStringLiteral("ContentsUploadInfoWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->ContentsUploadInfoWidget; }},
        {QStringLiteral("ContentsUploadLoginWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->ContentsUploadLoginWidget; }},
        {QStringLiteral("ContentsUploadSetWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->ContentsUploadSetWidget; }},
        {QStringLiteral("ContentsUploadWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->ContentsUploadWidget; }},
        {QStringLiteral("EraseWidget"),
         [](Note_MainDialog* w, int i) -> QObject* { return w->EraseWidget[i]; }},
        {QStringLiteral("EraseWidgetNew"),
         [](Note_MainDialog* w, int i) -> QObject* { return w->EraseWidgetNew[i]; }},
        {QStringLiteral("FigureWidget"),
         [](Note_MainDialog* w, int i) -> QObject* { return w->FigureWidget[i]; }},
        {QStringLiteral("FigureWidgetNew"),
         [](Note_MainDialog* w, int i) -> QObject* { return w->FigureWidgetNew[i]; }},
        {QStringLiteral("FileNameWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->FileNameWidget; }},
        {QStringLiteral("FloatingWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->FloatingWidget; }},
        {QStringLiteral("FloatingWidgetNew"),
         [](Note_MainDialog* w, int) -> QObject* { return w->FloatingWidgetNew; }},
        {QStringLiteral("FolderWidget"), [](Note_MainDialog* w, int) -> QObject* { return w->FolderWidget; }},
        {QStringLiteral("HorizontalWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->HorizontalWidget; }},
        {QStringLiteral("HorizontalWidget2"),
         [](Note_MainDialog* w, int) -> QObject* { return w->HorizontalWidget2; }},
        {QStringLiteral("ImageLoadWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->ImageLoadWidget; }},
        {QStringLiteral("ImageSelectWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->ImageSelectWidget; }},
        {QStringLiteral("InfoWidget"), [](Note_MainDialog* w, int) -> QObject* { return w->InfoWidget; }},
        {QStringLiteral("InputWidget"), [](Note_MainDialog* w, int) -> QObject* { return w->InputWidget; }},
        {QStringLiteral("LanguageWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->LanguageWidget; }},
        {QStringLiteral("LoginWidget"), [](Note_MainDialog* w, int) -> QObject* { return w->LoginWidget; }},
        {QStringLiteral("MailInputWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->MailInputWidget; }},
        {QStringLiteral("MenuWidget"), [](Note_MainDialog* w, int) -> QObject* { return w->MenuWidget; }},
        {QStringLiteral("MultiWrite"), [](Note_MainDialog* w, int) -> QObject* { return w->MultiWrite; }},
        {QStringLiteral("MultiWriteBtnsWidget"),
         [](Note_MainDialog* w, int i) -> QObject* { return w->MultiWriteBtnsWidget[i]; }},
        {QStringLiteral("MultiWriteBtnsWidgetNew"),
         [](Note_MainDialog* w, int i) -> QObject* { return w->MultiWriteBtnsWidgetNew[i]; }},
        {QStringLiteral("NaviWidget"), [](Note_MainDialog* w, int) -> QObject* { return w->NaviWidget; }},
        {QStringLiteral("NotifyWidget"), [](Note_MainDialog* w, int) -> QObject* { return w->NotifyWidget; }},
        {QStringLiteral("OptionWidget"), [](Note_MainDialog* w, int) -> QObject* { return w->OptionWidget; }},
        {QStringLiteral("PDFLoadWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->PDFLoadWidget; }},
        {QStringLiteral("PageExportWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->PageExportWidget; }},
        {QStringLiteral("PageSelectWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->PageSelectWidget; }},
        {QStringLiteral("PageWidget"), [](Note_MainDialog* w, int) -> QObject* { return w->PageWidget; }},
        {QStringLiteral("PauseWidget"), [](Note_MainDialog* w, int) -> QObject* { return w->PauseWidget; }},
        {QStringLiteral("PenWidget"), [](Note_MainDialog* w, int i) -> QObject* { return w->PenWidget[i]; }},
        {QStringLiteral("PenWidgetNew"),
         [](Note_MainDialog* w, int i) -> QObject* { return w->PenWidgetNew[i]; }},
        {QStringLiteral("ProgressWidget2"),
         [](Note_MainDialog* w, int) -> QObject* { return w->ProgressWidget2; }},
        {QStringLiteral("ProgressWidget2Top"),
         [](Note_MainDialog* w, int) -> QObject* { return w->ProgressWidget2Top; }},
        {QStringLiteral("RecCameraSetWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->RecCameraSetWidget; }},
        {QStringLiteral("RecMicSetWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->RecMicSetWidget; }},
        {QStringLiteral("RecScreenSetWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->RecScreenSetWidget; }},
        {QStringLiteral("RecordSelectWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->RecordSelectWidget; }},
        {QStringLiteral("RecordSelectWidgetNew"),
         [](Note_MainDialog* w, int) -> QObject* { return w->RecordSelectWidgetNew; }},
        {QStringLiteral("RedoWidget"), [](Note_MainDialog* w, int) -> QObject* { return w->RedoWidget; }},
        {QStringLiteral("RightMenuWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->RightMenuWidget; }},
        {QStringLiteral("RightMenuWidgetNew"),
         [](Note_MainDialog* w, int) -> QObject* { return w->RightMenuWidgetNew; }},
        {QStringLiteral("RightMenuWidgetNew2"),
         [](Note_MainDialog* w, int) -> QObject* { return w->RightMenuWidgetNew2; }},
        {QStringLiteral("ScreenSelectWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->ScreenSelectWidget; }},
        {QStringLiteral("ScreenSelectWidgetNew"),
         [](Note_MainDialog* w, int) -> QObject* { return w->ScreenSelectWidgetNew; }},
        {QStringLiteral("SpotWidget"), [](Note_MainDialog* w, int) -> QObject* { return w->SpotWidget; }},
        {QStringLiteral("ToolWidget"), [](Note_MainDialog* w, int) -> QObject* { return w->ToolWidget; }},
        {QStringLiteral("ToolWidgetNew"),
         [](Note_MainDialog* w, int) -> QObject* { return w->ToolWidgetNew; }},
        {QStringLiteral("UseEnvWidget"), [](Note_MainDialog* w, int) -> QObject* { return w->UseEnvWidget; }},
        {QStringLiteral("WindowModeDialog"),
         [](Note_MainDialog* w, int) -> QObject* { return w->WindowModeDialog; }},
        {QStringLiteral("WindowModeFloatingWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->WindowModeFloatingWidget; }},
        {QStringLiteral("WindowModeFloatingWidgetNew"),
         [](Note_MainDialog* w, int) -> QObject* { return w->WindowModeFloatingWidgetNew; }},
        {QStringLiteral("ZoomSelectWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->ZoomSelectWidget; }},
        {QStringLiteral("ZoomSelectWidgetNew"),
         [](Note_MainDialog* w, int) -> QObject* { return w->ZoomSelectWidgetNew; }},
        {QStringLiteral("loadingWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->loadingWidget; }},
        {QStringLiteral("m_BackGroundWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->m_BackGroundWidget; }},
        {QStringLiteral("m_ControlWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->m_ControlWidget; }},
        {QStringLiteral("m_CountDownWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->m_CountDownWidget; }},
        {QStringLiteral("m_FileEnvSetDlg"),
         [](Note_MainDialog* w, int) -> QObject* { return w->m_FileEnvSetDlg; }},
        {QStringLiteral("m_HighlightWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->m_HighlightWidget; }},
        {QStringLiteral("m_MasterModedlg"),
         [](Note_MainDialog* w, int) -> QObject* { return w->m_MasterModedlg; }},
        {QStringLiteral("m_MonitoringDlg"),
         [](Note_MainDialog* w, int) -> QObject* { return w->m_MonitoringDlg; }},
        {QStringLiteral("m_NoticeDlg"), [](Note_MainDialog* w, int) -> QObject* { return w->m_NoticeDlg; }},
        {QStringLiteral("m_PageListAniWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->m_PageListAniWidget; }},
        {QStringLiteral("m_PageListQmlWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->m_PageListQmlWidget; }},
        {QStringLiteral("m_ReadyCameraWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->m_ReadyCameraWidget; }},
        {QStringLiteral("m_RecordAreaWidget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->m_RecordAreaWidget; }},
        {QStringLiteral("m_RecordAreaWidget2"),
         [](Note_MainDialog* w, int) -> QObject* { return w->m_RecordAreaWidget2; }},
        {QStringLiteral("m_ThreadAudioOutputPeak"),
         [](Note_MainDialog* w, int) -> QObject* { return &w->Tasks().m_ThreadAudioOutputPeak; }},
        {QStringLiteral("m_ThreadConvertPDFProgress"),
         [](Note_MainDialog* w, int) -> QObject* { return &w->Tasks().m_ThreadConvertPDFProgress; }},
        {QStringLiteral("m_ThreadLoad"),
         [](Note_MainDialog* w, int) -> QObject* { return &w->Tasks().m_ThreadLoad; }},
        {QStringLiteral("m_ThreadNoteSave"),
         [](Note_MainDialog* w, int) -> QObject* { return &w->Tasks().m_ThreadNoteSave; }},
        {QStringLiteral("m_ThreadRecTime"),
         [](Note_MainDialog* w, int) -> QObject* { return &w->Tasks().m_ThreadRecTime; }},
        {QStringLiteral("m_ThreadRecordFileRestore"),
         [](Note_MainDialog* w, int) -> QObject* { return &w->Tasks().m_ThreadRecordFileRestore; }},
        {QStringLiteral("m_ThreadRecordSave"),
         [](Note_MainDialog* w, int) -> QObject* { return &w->Tasks().m_ThreadRecordSave; }},
        {QStringLiteral("m_ThreadSave"),
         [](Note_MainDialog* w, int) -> QObject* { return &w->Tasks().m_ThreadSave; }},
        {QStringLiteral("m_ToolDlg_Compass"),
         [](Note_MainDialog* w, int) -> QObject* { return w->m_ToolDlg_Compass; }},
        {QStringLiteral("m_ToolDlg_Protractor"),
         [](Note_MainDialog* w, int) -> QObject* { return w->m_ToolDlg_Protractor; }},
        {QStringLiteral("m_ToolDlg_Ruler"),
         [](Note_MainDialog* w, int) -> QObject* { return w->m_ToolDlg_Ruler; }},
        {QStringLiteral("m_clipart"), [](Note_MainDialog* w, int) -> QObject* { return w->m_clipart; }},
        {QStringLiteral("m_envset_dlg"), [](Note_MainDialog* w, int) -> QObject* { return w->m_envset_dlg; }},
        {QStringLiteral("m_laser_widget"),
         [](Note_MainDialog* w, int) -> QObject* { return w->m_laser_widget; }},
    };
    return table;
}

// Finds the object a listed row names as its sender. The reserved words and the "form:" prefix are
// tried before the member table, and a name that fits nothing gives null, which the callers report
// or skip.
QObject* senderOf(Note_MainDialog* w, const WireRow& row)
{
    const QString name = QLatin1String(row.sender);
    if (name == QLatin1String("window"))
        return w;
    // The screen is the toolkit's own object, so other listeners can be connected to it; see
    // sharedWithToolkit for how its count is judged.
    if (name == QLatin1String("screen"))
        return QGuiApplication::primaryScreen();
    if (name == QLatin1String("application"))
        return QCoreApplication::instance();
    // The prefix is five characters long, so "form:Btn_IWB" searches for a child called "Btn_IWB".
    // The search goes through the whole tree below the window and gives null when no child has
    // that object name.
    if (name.startsWith(QLatin1String("form:")))
        return w->findChild<QObject*>(name.mid(5));
    // value() gives an empty function for an unknown name, which tests false below and turns into
    // a null sender instead of a call that throws.
    const Resolve resolve = members().value(name);
    // A negative instance marks a member that is not an array. It is raised to 0, so -1 becomes
    // index 0, and resolvers of single members never look at it.
    return resolve ? resolve(w, qMax(row.instance, 0)) : nullptr;
}

// Live when any signal of that name on the sender has a receiver; a signal
// whose arguments changed is still the same row.
bool live(const QObject* sender, const QByteArray& name, bool* known)
{
    *known = false;
    // The meta-object of the object's real class, whose methodCount() includes inherited methods.
    // Starting at index 0 therefore also finds signals declared in base classes.
    const QMetaObject* mo = sender->metaObject();
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.methodType() != QMetaMethod::Signal || m.name() != name)
            continue;
        *known = true;
        // One connected overload is enough. By now known is set, so a false result with known true
        // means the signal exists and nobody listens, and with known false that the class has no
        // such signal. The failure text depends on that difference.
        if (SignalProbe::connected(sender, m))
            return true;
    }
    return false;
}

// Connections of every signal of that name on the sender (each overload; a
// signal's forms without its default arguments are the same signal).
int connections(const QObject* sender, const QByteArray& name)
{
    // Sums over overloads because a row is matched by name alone: a signal with two separate
    // overloads, one with 1 receiver and one with 2, counts as 3.
    int n = 0;
    const QMetaObject* mo = sender->metaObject();
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        // moc lists a signal with a default argument once in full and once more, marked Cloned,
        // for each shorter form. Both forms lead to the same connections, so a single connection
        // to clicked(bool) would be counted twice if clicked() were added too.
        if (m.methodType() == QMetaMethod::Signal && m.name() == name &&
            !(m.attributes() & QMetaMethod::Cloned))
            n += SignalProbe::receiversOf(sender, m);
    }
    return n;
}

// Cuts a signature at its parenthesis, so "clicked(bool)" becomes "clicked". Rows are compared by
// this bare name, which keeps them valid when only the arguments of a signal change. The text has
// to contain the parenthesis for the cut to work.
QByteArray signalName(const char* signal)
{
    const QByteArray s(signal);
    return s.left(s.indexOf('('));
}

// Senders the toolkit also listens to: their counts are at least the rows'.
bool sharedWithToolkit(const char* sender)
{
    // Compares the row's text, not the object, so only rows that literally name "screen" get the
    // looser check.
    return qstrcmp(sender, "screen") == 0;
}

// A signal of one sender, with the rows listed for it.
struct Group {
    // Not owned. Together with the signal name this is the identity of the group, so rows that
    // reach the same object under different names fall into one group.
    QObject* sender = nullptr;
    QByteArray signal;
    QString name; // sender, instance and signal, for the report
    // How many connections the listed rows call for on this signal of this sender.
    int rows = 0;
    // True when the count may be higher than the rows, because others connect to the same sender.
    // False asks for exactly as many connections as rows.
    bool atLeast = false;
};

// The listed rows gathered by sender object and signal name.
QVector<Group> listedGroups(Note_MainDialog* w, const QSet<QString>& notMade)
{
    // Filled in the order of the first row of each group. countsOf returns its numbers in the same
    // order, and the callers pair the two by index.
    QVector<Group> groups;
    // Holds positions in the vector and not pointers, because appending can move the groups in
    // memory.
    QHash<QPair<QObject*, QByteArray>, int> at;
    for (const WireRow& row : kWireRows) {
        // The text is put together exactly as in notMadeKeys; the two formats have to stay alike
        // or the exceptions stop matching. A skipped row adds nothing to the expected number.
        if (notMade.contains(
                QStringLiteral("%1 %2").arg(QLatin1String(row.sender), QLatin1String(row.signal))))
            continue;
        QObject* sender = senderOf(w, row);
        // A row without a sender has nothing to count. It is not lost, as everyConnectionIsLive
        // reports it with "(no sender)" when it walks the rows itself.
        if (!sender)
            continue;
        // The key holds the object's address, so instances 0 and 1 of an array member form
        // separate groups even though their rows have the same sender text.
        const QPair<QObject*, QByteArray> key(sender, signalName(row.signal));
        auto it = at.find(key);
        if (it == at.end()) {
            Group g;
            g.sender = sender;
            g.signal = key.second;
            // Taken from the first row that opens the group. Instance 2 of ColorWidgetNew gives
            // "ColorWidgetNew 2 " followed by the signal name, and a member with a negative
            // instance shows no number.
            g.name = QStringLiteral("%1%2 %3").arg(QLatin1String(row.sender),
                                                   row.instance >= 0 ? QStringLiteral(" %1").arg(row.instance)
                                                                     : QString(),
                                                   QLatin1String(key.second));
            g.atLeast = sharedWithToolkit(row.sender);
            // The size is read before the append on the next line, so it is exactly the index the
            // new group receives. Swapping the two lines would make every entry point one place
            // too far.
            it = at.insert(key, groups.size());
            groups.append(g);
        }
        // Reached both for a new group, which goes from 0 to 1, and for one already there, so two
        // rows for the same sender and signal end with 2.
        ++groups[*it].rows;
    }
    return groups;
}

// Takes a snapshot of the connection counts, one for each group and in the same order. Two
// snapshots can be compared as whole vectors, which is how everyTableRowIsCounted sees whether a
// call connected anything.
QVector<int> countsOf(const QVector<Group>& groups)
{
    QVector<int> counts;
    counts.reserve(groups.size());
    for (const Group& g : groups)
        counts.append(connections(g.sender, g.signal));
    return counts;
}

// Gives the exceptions as "sender signal" texts, with the full signature and not the bare name.
// listedGroups and everyConnectionIsLive build the same text from a row to look it up.
QSet<QString> notMadeKeys()
{
    QSet<QString> open;
    for (const NotMade& gap : kNotMade)
        open.insert(QStringLiteral("%1 %2").arg(QLatin1String(gap.sender), QLatin1String(gap.signal)));
    return open;
}

// ---- the tables of objects made later ----------------------------------------

// A reply no network made: the tables need only its signals.
struct StubReply : QNetworkReply {
    // Both functions are pure virtual in the base classes, so they must exist before an object can
    // be made. There is no transfer behind the reply, and so nothing to stop.
    void abort() override {}
    // A result of -1 tells QIODevice that there is nothing more to read.
    qint64 readData(char*, qint64) override { return -1; }
};

// One late table applied to an object the test makes (or, for the hook, the
// program's end and the window's form, to the one there is).
struct LateCase {
    // Virtual because cases are deleted through a pointer to this type, and some do work at that
    // point: TableCase frees the object it owns and ApplicationCase takes its rows back.
    virtual ~LateCase() = default;
    // The object a row means when it writes "object" as its sender or receiver.
    virtual QObject* object() = 0;
    // Gives a part of the case by name. The default null sends lateEnd on to the window's own
    // members, so only cases with named parts of their own override it.
    virtual QObject* member(const QString&) { return nullptr; }
    // Make adds the connections of the case's table and Break takes them off. lateTableFaults
    // calls both in turn, so a case must stand being wired and unwired repeatedly.
    virtual void apply(Note_MainDialog& w, wiring::Op op) = 0;
    // Decides which checks lateTableFaults can make. A fresh object lets it disconnect the listed
    // receivers and expect nothing left over. With false, the rows must already be standing before
    // the test touches them, and they are put back at the end.
    bool fresh = true; // made by the test: nothing else listens to it
};

// The usual case: one object and one table whose rows speak of that object. The object's type is
// the table's type, so a mismatched pair does not compile.
template <class T> struct TableCase : LateCase {
    TableCase(T* o, const wiring::LateTable<T>& t, bool own) : obj(o), table(t)
    {
        // Ownership and freshness go together here: an object the case owns is one the test has
        // just made, and a borrowed one belongs to the window or the program and already has its
        // table.
        fresh = own;
        if (own)
            owned.reset(o);
    }
    QObject* object() override { return obj; }
    void apply(Note_MainDialog& w, wiring::Op op) override
    {
        op == wiring::Op::Make ? wiring::wire(w, obj, table) : wiring::unwire(w, obj, table);
    }
    T* obj;
    // Only a reference, so the table must outlive the case. The tables handed in are the named row
    // tables that lateCases picks from, not temporaries.
    const wiring::LateTable<T>& table;
    // Stays empty for a borrowed object, so destroying the case leaves the window's object alone.
    // Held as QObject, whose virtual destructor runs that of the real class.
    std::unique_ptr<QObject> owned;
};

// Makes the object with its default constructor, the type being read off the table. Classes whose
// constructor needs arguments go through own or madeWith.
template <class T> std::unique_ptr<LateCase> made(const wiring::LateTable<T>& t)
{
    return std::make_unique<TableCase<T>>(new T, t, true);
}

// For an object that already exists and is owned elsewhere. The pointer is borrowed, and the case
// is marked as not fresh so that the object keeps its connections afterwards.
template <class T> std::unique_ptr<LateCase> shared(T* o, const wiring::LateTable<T>& t)
{
    return std::make_unique<TableCase<T>>(o, t, false);
}

// The window's form: its widgets are the senders.
struct FormCase : LateCase {
    FormCase(Note_MainDialog* w, const wiring::LateTable<Note_MainDialog>& t) : w(w), table(t)
    {
        // The window is the object here and has had this table applied during its own set-up, so
        // the checks for standing rows apply.
        fresh = false;
    }
    // The window itself, so "object" and "window" mean the same end in this case's rows.
    QObject* object() override { return w; }
    // Receives the name after "form:" or a plain name, and looks through all the window's
    // descendants. A name that is no child's gives null, after which a plain name is still tried
    // among the window's members.
    QObject* member(const QString& name) override { return w->findChild<QObject*>(name); }
    void apply(Note_MainDialog& win, wiring::Op op) override
    {
        op == wiring::Op::Make ? wiring::wire(win, w, table) : wiring::unwire(win, w, table);
    }
    Note_MainDialog* w;
    const wiring::LateTable<Note_MainDialog>& table;
};

// The tray's icon and entries.
struct TrayCase : LateCase {
    // Builds a whole set of tray entries of its own, so the case stays fresh and the real tray of
    // the window, if it has one, is not touched.
    TrayCase()
    {
        // The icon and the actions are children of owner, which deletes them with the case. The
        // entries structure only points at them.
        entries.m_trayIcon = new QSystemTrayIcon(&owner);
        // The list holds the addresses of the pointer fields, so assigning through a puts a new
        // action into each field. A new action in the entries needs a place here and in the name
        // table below.
        for (QAction** a :
             {&entries.m_menuShowAction, &entries.m_trayCloseAction, &entries.m_recordStartAction,
              &entries.m_recordStopAction, &entries.m_recordPauseAction, &entries.m_panserModeAction,
              &entries.m_settingShowAction})
            *a = new QAction(&owner);
        // The keys are the texts the rows use for these ends. It has to be filled after the loop
        // above, because it copies the pointers and would otherwise copy them before the actions
        // exist.
        named = {{QStringLiteral("m_trayIcon"), entries.m_trayIcon},
                 {QStringLiteral("m_menuShowAction"), entries.m_menuShowAction},
                 {QStringLiteral("m_trayCloseAction"), entries.m_trayCloseAction},
                 {QStringLiteral("m_recordStartAction"), entries.m_recordStartAction},
                 {QStringLiteral("m_recordStopAction"), entries.m_recordStopAction},
                 {QStringLiteral("m_recordPauseAction"), entries.m_recordPauseAction},
                 {QStringLiteral("m_panserModeAction"), entries.m_panserModeAction},
                 {QStringLiteral("m_settingShowAction"), entries.m_settingShowAction}};
    }
    // The parent of all the entries stands in for the object. The table itself is applied to the
    // entries, not to this parent.
    QObject* object() override { return &owner; }
    // An unknown name gives null, and lateEnd then tries the window's members, which is how a row
    // can lead from a tray entry to a window object.
    QObject* member(const QString& name) override { return named.value(name); }
    void apply(Note_MainDialog& w, wiring::Op op) override
    {
        op == wiring::Op::Make ? wiring::wire(w, &entries, wiring::kTrayRows)
                               : wiring::unwire(w, &entries, wiring::kTrayRows);
    }
    // Declared before the entries and the names, so it is destroyed after them. The icon and
    // actions go at that point, when nothing in the case refers to them any more.
    QObject owner;
    TrayEntries entries;
    QHash<QString, QObject*> named;
};

// The program's application: its first window gets the rows where it
// starts, which a test window does not; the case gives them and takes them
// back, so the application's other listeners stay as they are.
struct ApplicationCase : LateCase {
    // Needs the running application to be a SingleApplication, which main provides; the cast gives
    // null for any other kind.
    explicit ApplicationCase(Note_MainDialog* w) : w(w), app(qobject_cast<SingleApplication*>(qApp))
    {
        // The application lives on after the case, so it is treated like one of the window's
        // objects: the rows must be standing at the start and are restored at the end.
        fresh = false;
        // Puts the rows in place before lateTableFaults takes its first count. Without this the
        // check for standing rows would find 0 of them and report each signal of the table.
        wiring::wire(*w, app, wiring::kApplicationRows);
    }
    // Balances the constructor. Over a whole run the rows are added here, broken, made, broken,
    // made again and finally removed, so the application ends with the listeners it began with.
    ~ApplicationCase() override { wiring::unwire(*w, app, wiring::kApplicationRows); }
    QObject* object() override { return app; }
    void apply(Note_MainDialog& win, wiring::Op op) override
    {
        op == wiring::Op::Make ? wiring::wire(win, app, wiring::kApplicationRows)
                               : wiring::unwire(win, app, wiring::kApplicationRows);
    }
    Note_MainDialog* w;
    SingleApplication* app;
};

// An object the test makes with its own parts: nothing else listens to it.
template <class T> std::unique_ptr<LateCase> own(T* o, const wiring::LateTable<T>& t)
{
    return std::make_unique<TableCase<T>>(o, t, true);
}

// Window classes the window makes out of the test's reach, made here with
// nothing to read: the table needs only their signals.
struct NoStartReads final : RecordStartFlow::Reads {
    // Empty answers throughout. The object exists only so that its signals can be wired, and the
    // flow's constructor takes a Reads that has to come from somewhere.
    QVector<BoardToolBar*> menuBars() const override { return {}; }
    QWidget* olderRecordButton() const override { return nullptr; }
};
struct NoMicLevelReads final : MicLevelMeter::Reads {
    QString noMicrophone() const override { return {}; }
};
struct NoCamPreviewReads final : RecordCamPreview::Reads {
    QString deviceNode(const QString&) const override { return {}; }
    // Hands the given colour back unchanged, the plainest answer that is still a valid colour
    // whenever the input is one.
    QColor highlightColor(const QColor& edge) const override { return edge; }
};

// The panel classes the window keeps to itself, made by the test with
// nothing to read: the tables need only their signals.
struct NoProgressReads final : ProgressPopups::Reads {
    // The answers of this and the next two classes are fixed neutral values: false, null or 0. The
    // late-table check never emits a signal; it only counts connections, so no result here decides
    // whether a table passes.
    bool endImport() override { return false; }
};
struct NoSideReads final : SidePanelSlide::Reads {
    QWidget* builtPanel(const QString&) const override { return nullptr; }
    bool panelVisible(const QString&) const override { return false; }
};
struct NoOptionReads final : OptionPanel::Reads {
    int penKind() const override { return 0; }
};

// For classes built from a Parts structure and a Reads object. R appears in no argument and cannot
// be deduced, so the calls name both types. The Parts are value-initialised, which leaves the
// object without the neighbours it would have in the window.
template <class T, class R> std::unique_ptr<LateCase> madeWith(const wiring::LateTable<T>& t)
{
    return std::make_unique<TableCase<T>>(new T(typename T::Parts(), std::make_unique<R>()), t, true);
}

using MakeCase = std::function<std::unique_ptr<LateCase>(Note_MainDialog*)>;

// Says how to get an object for each late table. The keys must equal the table names in the row
// lists; a listed table without an entry is reported by lateTableFaults, so a new late table needs
// a line here. Entries are functions so that an object is made only when its table is tested, and
// is gone before the next one.
const QHash<QString, MakeCase>& lateCases()
{
    using namespace wiring;
    static const QHash<QString, MakeCase> cases = {
        {QStringLiteral("monitor choice"), [](Note_MainDialog*) { return made(kMonitorChoiceRows); }},
        {QStringLiteral("record monitor"), [](Note_MainDialog*) { return made(kRecordMonitorRows); }},
        {QStringLiteral("area monitor"), [](Note_MainDialog*) { return made(kAreaMonitorRows); }},
        {QStringLiteral("screen information"), [](Note_MainDialog*) { return made(kScreenInfoRows); }},
        {QStringLiteral("flow frame"), [](Note_MainDialog*) { return made(kFlowFrameRows); }},
        {QStringLiteral("countdown"), [](Note_MainDialog*) { return made(kCountDownRows); }},
        {QStringLiteral("page capture"), [](Note_MainDialog*) { return made(kPageCaptureRows); }},
        {QStringLiteral("screen capture"), [](Note_MainDialog*) { return made(kScreenCaptureRows); }},
        {QStringLiteral("direct PDF"), [](Note_MainDialog*) { return made(kDirectPdfRows); }},
        {QStringLiteral("guide delete"), [](Note_MainDialog*) { return made(kGuideButtonRows[0]); }},
        {QStringLiteral("guide menu"), [](Note_MainDialog*) { return made(kGuideButtonRows[1]); }},
        {QStringLiteral("guide rotate"), [](Note_MainDialog*) { return made(kGuideButtonRows[2]); }},
        {QStringLiteral("guide resize"), [](Note_MainDialog*) { return made(kGuideButtonRows[3]); }},
        {QStringLiteral("undo buttons"),
         [](Note_MainDialog* w) { return std::make_unique<FormCase>(w, kUndoButtonRows); }},
        {QStringLiteral("object button"),
         [](Note_MainDialog* w) { return std::make_unique<FormCase>(w, kObjectButtonRows); }},
        {QStringLiteral("hook"),
         [](Note_MainDialog*) { return shared(talvane::Hook::instance(), kHookRows); }},
        {QStringLiteral("tray"), [](Note_MainDialog*) { return std::make_unique<TrayCase>(); }},
        {QStringLiteral("quit"),
         [](Note_MainDialog*) { return shared(QCoreApplication::instance(), kQuitRows); }},
        {QStringLiteral("glide"), [](Note_MainDialog*) { return made(kGlideRows); }},
        {QStringLiteral("zoom rect"), [](Note_MainDialog*) { return made(kZoomRectRows); }},
        {QStringLiteral("page list slide"), [](Note_MainDialog*) { return made(kPageListSlideRows); }},
        {QStringLiteral("PDF drop timer"), [](Note_MainDialog*) { return made(kPdfDropTimerRows); }},
        {QStringLiteral("document import"),
         [](Note_MainDialog* w) { return shared(&w->Imports(), kDocumentImportRows); }},
        {QStringLiteral("page export"),
         [](Note_MainDialog* w) { return shared(&w->PageExports(), kPageExportRows); }},
        {QStringLiteral("zoom render"),
         [](Note_MainDialog* w) { return shared(&w->ZoomRenderer(), kZoomRenderRows); }},
        {QStringLiteral("object guides"),
         [](Note_MainDialog* w) {
             // A Reads with a real answer, unlike the empty ones above: it passes on the window's
             // own select tool. It keeps only a borrowed pointer to the window, which outlives the
             // case.
             struct Reads final : ObjectGuideWindow::Reads {
                 Note_MainDialog* w;
                 explicit Reads(Note_MainDialog* w) : w(w) {}
                 SelectTool& select() override { return w->Select(); }
             };
             // Only the view is filled in; the other parts keep their defaults. The structure is
             // moved into the new object on the line below.
             ObjectGuideWindow::Parts p;
             p.view = w;
             auto* guides = new ObjectGuideWindow(std::move(p), std::make_unique<Reads>(w));
             // The guides are made by the test, so the case owns them and counts as fresh although
             // they work on the shared window.
             return std::make_unique<TableCase<ObjectGuideWindow>>(guides, kObjectGuideRows, true);
         }},
        {QStringLiteral("spot blind"),
         [](Note_MainDialog* w) { return shared(&w->SpotBlind(), kSpotBlindRows); }},
        {QStringLiteral("multi-write"),
         [](Note_MainDialog* w) { return shared(&w->MultiWriter(), kMultiWriteRows); }},
        {QStringLiteral("page view"), [](Note_MainDialog* w) { return shared(&w->PageViewer(), kPageViewRows); }},
        {QStringLiteral("capture"), [](Note_MainDialog* w) { return shared(&w->Capture(), kCaptureRows); }},
        {QStringLiteral("zoom"), [](Note_MainDialog* w) { return shared(&w->Zoom(), kZoomRows); }},
        {QStringLiteral("touch gestures"),
         [](Note_MainDialog* w) { return shared(&w->TouchGestures(), kTouchGestureRows); }},
        {QStringLiteral("note pages"), [](Note_MainDialog* w) { return shared(&w->Notes(), kNotePageRows); }},
        {QStringLiteral("context bar"),
         [](Note_MainDialog* w) { return shared(&w->ContextBar(), kContextBarRows); }},
        {QStringLiteral("picture insert"),
         [](Note_MainDialog* w) { return shared(&w->PictureInsert(), kPictureInsertRows); }},
        {QStringLiteral("restore task"), [](Note_MainDialog*) { return made(kRestoreTaskRows); }},
        {QStringLiteral("project progress"), [](Note_MainDialog*) { return made(kProjectProgressRows); }},
        {QStringLiteral("restore progress"), [](Note_MainDialog*) { return made(kRestoreProgressRows); }},
        {QStringLiteral("record start"),
         [](Note_MainDialog*) {
             // The empty braces stand for default parts, so the flow is connected to nothing but
             // what its table gives it.
             return own(new RecordStartFlow({}, std::make_unique<NoStartReads>()), kRecordStartRows);
         }},
        {QStringLiteral("record save"), [](Note_MainDialog* w) { return shared(&w->SaveFlow(), kRecordSaveRows); }},
        {QStringLiteral("device probe"),
         [](Note_MainDialog* w) { return shared(&w->DeviceProbes(), kDeviceProbeRows); }},
        {QStringLiteral("mic level"),
         [](Note_MainDialog*) {
             return own(new MicLevelMeter({}, std::make_unique<NoMicLevelReads>()), kMicLevelRows);
         }},
        {QStringLiteral("camera preview"),
         [](Note_MainDialog*) {
             return own(new RecordCamPreview({}, std::make_unique<NoCamPreviewReads>()), kCamPreviewRows);
         }},
        {QStringLiteral("record panels"),
         [](Note_MainDialog*) { return own(new RecordSettingsPanels({}), kRecordPanelRows); }},
        {QStringLiteral("window input"), [](Note_MainDialog* w) { return shared(w->Input(), kWindowInputRows); }},
        {QStringLiteral("tool openers"), [](Note_MainDialog* w) { return shared(&w->Openers(), kToolOpenerRows); }},
        {QStringLiteral("shortcut keys"), [](Note_MainDialog* w) { return shared(&w->Keys(), kShortcutKeyRows); }},
        {QStringLiteral("eraser"), [](Note_MainDialog* w) { return shared(&w->Eraser(), kEraserRows); }},
        {QStringLiteral("tool choice"), [](Note_MainDialog* w) { return shared(&w->Tools(), kToolChoiceRows); }},
        {QStringLiteral("old tool buttons"),
         [](Note_MainDialog* w) { return shared(&w->OldButtons(), kOldToolButtonRows); }},
        {QStringLiteral("undo and redo"), [](Note_MainDialog* w) { return shared(&w->Undo(), kUndoRows); }},
        {QStringLiteral("pointer pipeline"),
         [](Note_MainDialog* w) { return shared(&w->Pipeline(), kPointerPipelineRows); }},
        {QStringLiteral("page drop"), [](Note_MainDialog* w) { return shared(&w->Drop(), kPageDropRows); }},
        {QStringLiteral("window changes"),
         [](Note_MainDialog* w) { return shared(w->Changes(), kWindowChangesRows); }},
        {QStringLiteral("select tool"),
         [](Note_MainDialog* w) { return shared(&w->SelectWindow(), kSelectToolRows); }},
        {QStringLiteral("object menu"),
         [](Note_MainDialog* w) { return shared(&w->ObjectMenu(), kObjectMenuRows); }},
        {QStringLiteral("window mode window"),
         [](Note_MainDialog* w) { return shared(&w->WinModeWindow(), kWindowModeWindowRows); }},
        {QStringLiteral("record phases"), [](Note_MainDialog*) { return made(kRecordPhaseRows); }},
        {QStringLiteral("monitor choosers"), [](Note_MainDialog*) { return made(kMonitorChooserRows); }},
        {QStringLiteral("record area"), [](Note_MainDialog*) { return made(kRecordAreaRows); }},
        {QStringLiteral("restore flow"),
         [](Note_MainDialog* w) { return shared(&w->RestoreFlow(), kRestoreFlowRows); }},
        {QStringLiteral("contents pack"), [](Note_MainDialog*) { return made(kContentsPackRows); }},
        {QStringLiteral("progress popups"),
         [](Note_MainDialog*) { return madeWith<ProgressPopups, NoProgressReads>(kProgressPopupRows); }},
        {QStringLiteral("side panel slide"),
         [](Note_MainDialog*) { return madeWith<SidePanelSlide, NoSideReads>(kSidePanelSlideRows); }},
        {QStringLiteral("option panel"),
         [](Note_MainDialog*) { return madeWith<OptionPanel, NoOptionReads>(kOptionPanelRows); }},
        {QStringLiteral("clipart placement"),
         [](Note_MainDialog* w) { return shared(&w->ClipartPlaces(), kClipartPlacementRows); }},
        {QStringLiteral("page list opener"),
         [](Note_MainDialog* w) { return shared(&w->PageListOpening(), kPageListOpenerRows); }},
        {QStringLiteral("config panels"),
         [](Note_MainDialog* w) { return shared(&w->SettingPanels(), kConfigPanelRows); }},
        {QStringLiteral("project flow"),
         [](Note_MainDialog* w) { return shared(&w->ProjectRoads(), kProjectFlowRows); }},
        {QStringLiteral("popup openers"),
         [](Note_MainDialog* w) { return shared(&w->Popups(), kPopupOpenerRows); }},
        {QStringLiteral("docked bar places"),
         [](Note_MainDialog* w) { return shared(&w->DockedBars(), kDockedBarRows); }},
        {QStringLiteral("writer bar popups"),
         [](Note_MainDialog* w) { return shared(&w->WriterPopups(), kWriterPopupRows); }},
        {QStringLiteral("drawing engine"), [](Note_MainDialog* w) { return shared(&w->Draw(), kDrawingEngineRows); }},
        {QStringLiteral("login reply"),
         [](Note_MainDialog*) {
             // The template argument is written out because the object is a StubReply while the
             // table is for QNetworkReply. The helper functions deduce one type from both
             // arguments and would find two.
             return std::make_unique<TableCase<QNetworkReply>>(new StubReply, kLoginReplyRows, true);
         }},
        {QStringLiteral("account flow"), [](Note_MainDialog* w) { return shared(&w->Account(), kAccountFlowRows); }},
        {QStringLiteral("account forms"),
         [](Note_MainDialog* w) { return shared(&w->AccountFormViews(), kAccountFormRows); }},
        {QStringLiteral("notice flow"), [](Note_MainDialog* w) { return shared(&w->Notices(), kNoticeFlowRows); }},
        {QStringLiteral("application"), [](Note_MainDialog* w) { return std::make_unique<ApplicationCase>(w); }},
    };
    return cases;
}

// Finds either end of a late row, sender or receiver. The order matters: reserved words first,
// then the case's own parts, then the window's members, so a part of the case wins over a window
// member of the same name.
QObject* lateEnd(Note_MainDialog* w, LateCase& c, const char* name)
{
    const QString n = QLatin1String(name);
    if (n == QLatin1String("object"))
        return c.object();
    // Both words stand for the one window; the rows may use either.
    if (n == QLatin1String("window") || n == QLatin1String("main window"))
        return w;
    // Goes to the case and no further. A case without named parts answers null, and the row is
    // then reported as having no such end.
    if (n.startsWith(QLatin1String("form:")))
        return c.member(n.mid(5));
    if (QObject* m = c.member(n))
        return m;
    const Resolve resolve = members().value(n);
    // Late rows are resolved without an instance, so an array member always gives its first
    // element here.
    return resolve ? resolve(w, 0) : nullptr;
}

// The signal's first declared form of that name, for a disconnect by receiver.
QMetaMethod signalNamed(const QObject* o, const QByteArray& name)
{
    // Walks base classes too and skips the shorter forms of a signal with default arguments, the
    // same selection that connections() uses for counting. An overloaded name gives the overload
    // with the lowest index.
    const QMetaObject* mo = o->metaObject();
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.methodType() == QMetaMethod::Signal && m.name() == name &&
            !(m.attributes() & QMetaMethod::Cloned))
            return m;
    }
    // An invalid method, meaning that no signal of that name was found.
    return QMetaMethod();
}

// What is wrong with one late table: each listed signal gains as many
// connections as its rows when the table is applied and loses them again
// when it is taken off; on an object the test made, the listed receivers
// hold exactly those connections.
QStringList lateTableFaults(Note_MainDialog* w, const QString& table)
{
    // Collects every fault instead of stopping at the first, so one run shows all the rows of a
    // table that are wrong.
    QStringList faults;
    const MakeCase make = lateCases().value(table);
    // Returns before any object is made or any connection changed. The message names the table
    // that has no entry in lateCases.
    if (!make)
        return {table + QStringLiteral(": the test builds no object for it")};
    // Held for the whole function. When it goes at the end, a test-made object is deleted with it,
    // and the application's rows are taken back.
    std::unique_ptr<LateCase> c = make(w);
    // One signal of one sender, with the number of rows listed for it. Several rows with the same
    // sender and signal share one entry, as their connections can only be counted together.
    struct Signal {
        QObject* sender;
        QByteArray name;
        QString label; // sender and signal, for the report
        int rows = 0;
        // The count while the table is off. Connections that have nothing to do with the table are
        // in this number, and later counts are judged by their distance from it.
        int before = 0;
    };
    QVector<Signal> signalsOf;
    // Keeps an index and not a pointer, because signalsOf is still growing while this is filled
    // and may move its elements.
    QVector<QPair<int, QObject*>> receiversOf; // signal index, receiver
    for (const LateWireRow& row : kLateRows) {
        if (table != QLatin1String(row.table))
            continue;
        QObject* sender = lateEnd(w, *c, row.sender);
        QObject* receiver = lateEnd(w, *c, row.receiver);
        // A row with a missing end is reported and left out of the counts. If the table makes that
        // connection all the same, it can show up again below as one connection too many for its
        // signal.
        if (!sender || !receiver) {
            faults << QStringLiteral("%1: %2 %3 -> %4: no such end")
                          .arg(table, QLatin1String(row.sender), QLatin1String(row.signal),
                               QLatin1String(row.receiver));
            continue;
        }
        const QByteArray name = signalName(row.signal);
        // Stays -1 when no earlier row had this sender and signal. The object is compared by
        // address, so two names for the same object share an entry.
        int at = -1;
        for (int i = 0; i < signalsOf.size(); ++i)
            if (signalsOf[i].sender == sender && signalsOf[i].name == name)
                at = i;
        if (at < 0) {
            // Rows and before keep their default 0; the row that opened the entry is counted just
            // after, like each later one.
            signalsOf.append(
                {sender, name, QStringLiteral("%1 %2").arg(QLatin1String(row.sender), QLatin1String(name))});
            at = signalsOf.size() - 1;
        }
        ++signalsOf[at].rows;
        receiversOf.append({at, receiver});
    }
    // Counted before the test changes anything, which is the only moment that shows whether the
    // window applied the table itself. It is used for objects the test did not make.
    QVector<int> standing;
    for (const Signal& s : signalsOf)
        standing.append(connections(s.sender, s.name));
    // Takes the table off first so that the baseline is free of it. Making it at once on a window
    // object would double its rows and hide a missing one.
    c->apply(*w, wiring::Op::Break);
    for (Signal& s : signalsOf)
        s.before = connections(s.sender, s.name);
    // The window's own objects had the table applied where the window made
    // or set them up: taking it off takes their rows away.
    if (!c->fresh) {
        // The drop caused by taking the table off must equal the listed rows. With 5 connections
        // standing, 3 left and 2 rows listed all is well; with 4 standing the drop is 1, and the
        // message says it had 1 of its 2 rows.
        for (int i = 0; i < signalsOf.size(); ++i)
            if (standing[i] - signalsOf[i].before != signalsOf[i].rows)
                faults << QStringLiteral("%1: %2 had %3 of its %4 rows before the test applied the table")
                              .arg(table, signalsOf[i].label)
                              .arg(standing[i] - signalsOf[i].before)
                              .arg(signalsOf[i].rows);
    }
    // From here the table is on exactly once for either kind of object, whatever the window had
    // done before.
    c->apply(*w, wiring::Op::Make);
    for (const Signal& s : signalsOf) {
        // With a baseline of 3 and 2 rows listed, the count must now be 5. A count of 4 means the
        // table lacks a row the list has, and 6 that it makes one the list does not know.
        const int added = connections(s.sender, s.name) - s.before;
        if (added != s.rows)
            faults << QStringLiteral("%1: %2 has %3 rows listed, the table made %4")
                          .arg(table, s.label)
                          .arg(s.rows)
                          .arg(added);
    }
    // Checks the receivers, which the counts cannot tell apart. Only done on a fresh object, since
    // cutting all connections between two of the window's objects could take away others that this
    // table would not restore.
    if (c->fresh) {
        for (const auto& r : qAsConst(receiversOf)) {
            const Signal& s = signalsOf[r.first];
            // The empty QMetaMethod as the last argument stands for any slot, so this cuts all
            // connections from the signal to that receiver. Once every listed receiver is cut,
            // whatever remains above the baseline leads to an object no row names.
            QObject::disconnect(s.sender, signalNamed(s.sender, s.name), r.second, QMetaMethod());
        }
        for (const Signal& s : signalsOf)
            if (connections(s.sender, s.name) != s.before)
                faults << QStringLiteral("%1: %2 reaches a receiver no row lists").arg(table, s.label);
        // The loop above removed the connections one by one. They are made again so that the check
        // below tests unwiring on a table that is really applied.
        c->apply(*w, wiring::Op::Make);
    }
    // The second half of the contract: unwire has to take off exactly what wire made. If something
    // stayed, an object wired again later would run the same slot twice for one signal.
    c->apply(*w, wiring::Op::Break);
    for (const Signal& s : signalsOf)
        if (connections(s.sender, s.name) != s.before)
            faults
                << QStringLiteral("%1: %2 keeps connections once the table is taken off").arg(table, s.label);
    // The window's own objects go on as they were.
    if (!c->fresh)
        c->apply(*w, wiring::Op::Make);
    return faults;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and all of them share one window,
// so the order is part of the test. The check for panels not yet built has to come first, because
// later checks build them all, and the one that doubles connections has to come last, because
// exact counts would fail after it.
class TestWiringWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;

private slots:
    // Qt Test calls this once, before the first check. The window is not made anew for each check,
    // so a check that shows or hides something should put it back.
    void initTestCase()
    {
        w = makeTestWindow(this);
        w->resize(1280, 800);
    }
    // Ends the window inside the test run, while the application object still exists, as widgets
    // require.
    void cleanupTestCase() { w.reset(); }

    // Panels nobody used yet are not built; the first use builds one, and a
    // panel built late lies where the table puts it among the window's
    // children, whatever order they are built in. Runs before the check
    // below builds every panel.
    void panelsWaitForFirstUse()
    {
        // made() gives the panel if it is there and null if not, without building it. Using the
        // member itself as a pointer would build the panel and spoil the check.
        QVERIFY(!w->m_clipart.made());
        // Looks at the first and the last of the instances the check below relies on.
        QVERIFY(!w->ColorWidgetNew[0].made() && !w->ColorWidgetNew[5].made());
        QVERIFY(!w->m_ToolDlg_Ruler.made() && !w->m_ToolDlg_Protractor.made() && !w->m_ToolDlg_Compass.made());
        // The counterpart: this bar is built with the window and does not wait for a first use.
        QVERIFY(w->FloatingWidgetNew.made());
        // Asking whether it shows, or hiding it, builds nothing.
        QVERIFY(!w->PanelVisible(QStringLiteral("m_clipart")));
        w->HidePanel(QStringLiteral("m_clipart"));
        // Asked again after both calls above, so either of them building the panel would be caught
        // here.
        QVERIFY(!w->m_clipart.made());
        // The list of names covers panels that are not built yet; otherwise code going through the
        // names would miss them.
        QVERIFY(w->PanelNames().contains(QStringLiteral("m_clipart")));
        // A look-up by name is a use.
        QWidget* clip = w->Panel(QStringLiteral("m_clipart"));
        // The look-up must have stored the panel it built, so that the name and the member lead to
        // the same object and not to two.
        QVERIFY(clip && clip == w->m_clipart.made());
        // Being built by a look-up must not make the panel appear.
        QVERIFY(clip->isHidden());
        // Every instance of a popup row comes at once.
        QVERIFY(w->ColorWidgetNew[2]);
        // Only index 2 was asked for; finding 0 and 5 as well shows that the instances are built
        // together.
        QVERIFY(w->ColorWidgetNew[0].made() && w->ColorWidgetNew[5].made());

        // Built out of order, the geometry tools still lie in table order,
        // above the chooser before them and below the bar after them.
        QWidget* compass = w->m_ToolDlg_Compass;
        // The panels are asked for in an order unlike the expected one: compass, chooser, ruler,
        // protractor. If new panels were simply put last among the children, the comparison below
        // would fail.
        QWidget* chooser = w->ToolWidgetNew;
        QWidget* ruler = w->m_ToolDlg_Ruler;
        QWidget* protractor = w->m_ToolDlg_Protractor;
        // Taken after the tools above are built, and a copy, so it would not show a panel built
        // later. For sibling widgets the position in this list is also the stacking order, with
        // later ones on top.
        const QObjectList children = w->children();
        const auto at = [&](QWidget* p) { return children.indexOf(p); };
        // indexOf gives -1 for a widget that is not in the list. The chain below would accept -1
        // as the smallest value, so the chooser's presence needs a check of its own. The others
        // are covered, since each must be greater than the one before.
        QVERIFY(at(chooser) >= 0);
        QVERIFY2(at(chooser) < at(ruler) && at(ruler) < at(protractor) && at(protractor) < at(compass) &&
                     at(compass) < at(w->FloatingWidgetNew),
                 qPrintable(QStringLiteral("%1 %2 %3 %4 %5")
                                .arg(at(chooser))
                                .arg(at(ruler))
                                .arg(at(protractor))
                                .arg(at(compass))
                                .arg(at(w->FloatingWidgetNew))));
    }

    // Built at start-up with its parent and not shown; the tool bars of the
    // menu location in use are the window's to show.
    void everyPanelIsBuiltHidden()
    {
        // Excused only from the check that they are hidden. They still have to be built and to
        // have the right parent.
        const QSet<QString> shownBars = {
            QStringLiteral("HorizontalWidget"), QStringLiteral("HorizontalWidget2"),
            QStringLiteral("FloatingWidgetNew"), QStringLiteral("BottomToolbarWidget")};
        QStringList wrong;
        int panels = 0;
        for (const PanelRow& row : kPanelRows) {
            const Resolve resolve = members().value(QLatin1String(row.member));
            // A row with 0 instances is a single panel and gets one pass with index 0; a row with
            // 6 gets the indexes 0 to 5.
            for (int i = 0; i < qMax(row.instances, 1); ++i) {
                // Counted before the panel is looked up, so panels that are not built are part of
                // the total in the message.
                ++panels;
                const QString name = QStringLiteral("row %1 %2%3")
                                         .arg(row.row)
                                         .arg(QLatin1String(row.member))
                                         .arg(row.instances ? QStringLiteral(" %1").arg(i) : QString());
                // Resolving the member is what builds a panel that waits for its first use. The
                // cast turns both a missing object and one that is no widget into null.
                auto* panel = resolve ? qobject_cast<QWidget*>(resolve(w.get(), i)) : nullptr;
                if (!panel) {
                    // The notice window is made when a notice comes.
                    if (qstrcmp(row.member, "m_NoticeDlg") != 0)
                        wrong << name + QStringLiteral(" not built");
                    continue;
                }
                // Compares two truths, so it fails in both directions: a panel that should be a
                // child and is not, and one that should stand alone and is a child of the window.
                if ((panel->parentWidget() == w.get()) != row.childOfWindow)
                    wrong << name + (row.childOfWindow ? QStringLiteral(" not a child of the window")
                                                       : QStringLiteral(" not a window of its own"));
                // Both questions are needed. A child of a window that is not on screen is never
                // visible, yet it may not be hidden and would then appear together with the
                // window. isVisible alone would let such a panel pass.
                if (!shownBars.contains(QLatin1String(row.member)) &&
                    (panel->isVisible() || !panel->isHidden()))
                    wrong << name + QStringLiteral(" shown");
            }
        }
        QVERIFY2(wrong.isEmpty(),
                 qPrintable(QStringLiteral("%1 of %2 panels wrong:\n").arg(wrong.size()).arg(panels) +
                            wrong.join(QLatin1Char('\n'))));
    }

    // Guards the list itself. The other checks walk kWireRows, so a row dropped from it would
    // silently make them weaker; here the count of its table no longer agrees. The expected
    // numbers must be changed along with the rows.
    void tablesKeepTheirRows()
    {
        for (const WireTable& t : kWireTables) {
            int n = 0;
            for (const WireRow& row : kWireRows)
                n += qstrcmp(row.table, t.name) == 0 ? 1 : 0;
            // A failure leaves the function at once, so only the first table that disagrees is
            // reported in a run.
            QVERIFY2(n == t.rows, qPrintable(QStringLiteral("table \"%1\": %2 rows listed, %3 expected")
                                                 .arg(QLatin1String(t.name))
                                                 .arg(n)
                                                 .arg(t.rows)));
        }
    }

    // Works in two passes. The first looks at each row alone and names what is missing: the
    // sender, the signal or the connection. The second compares whole counts, which also finds a
    // lost row when another row of the same signal keeps it live. It needs the window's
    // connections undoubled, so it must run before everyTableRowIsCounted.
    void everyConnectionIsLive()
    {
        QStringList missing;
        const QSet<QString> open = notMadeKeys();
        for (const WireRow& row : kWireRows) {
            // Has the same form as the keys from notMadeKeys, with the full signature.
            const QString key =
                QStringLiteral("%1 %2").arg(QLatin1String(row.sender), QLatin1String(row.signal));
            const QString where =
                QStringLiteral("%1: %2%3 %4 -> %5 %6")
                    .arg(QLatin1String(row.table), QLatin1String(row.sender),
                         row.instance >= 0 ? QStringLiteral(" %1").arg(row.instance) : QString(),
                         QLatin1String(row.signal), QLatin1String(row.receiver), QLatin1String(row.slot));
            QObject* sender = senderOf(w.get(), row);
            bool known = false;
            const QByteArray signal = QByteArray(row.signal).left(QByteArray(row.signal).indexOf('('));
            // live is called only when there is a sender, since it reads the object's meta-object.
            // Without one, known stays false, and the missing sender is reported first below.
            const bool made = sender && live(sender, signal, &known);
            // A listed gap is allowed to be missing but not to be filled unnoticed: leaving the
            // entry there would exempt the row from the checks for good.
            if (open.contains(key)) {
                if (made)
                    missing << where + QStringLiteral(" is made now: take it off the list of rows not made");
                continue;
            }
            if (!sender)
                missing << where + QStringLiteral(" (no sender)");
            else if (!made)
                missing << where + (known ? QStringLiteral(" (not connected)")
                                          : QStringLiteral(" (no such signal)"));
        }
        // Each row is one connection: a signal has as many as its rows, so a
        // row lost beside a second row of the same signal is seen too.
        const QVector<Group> groups = listedGroups(w.get(), open);
        // Has one number for each group at the same index, counted after the first pass has
        // resolved each sender and so built any that waited for a first use.
        const QVector<int> counts = countsOf(groups);
        for (int i = 0; i < groups.size(); ++i) {
            const Group& g = groups[i];
            // With 2 rows listed, 1 connection or 3 fail. For the screen, 1 row and 3 connections
            // pass, and only fewer connections than rows would fail.
            if (g.atLeast ? counts[i] >= g.rows : counts[i] == g.rows)
                continue;
            missing << QStringLiteral("%1: %2 rows listed, %3 connections made")
                           .arg(g.name)
                           .arg(g.rows)
                           .arg(counts[i]);
        }
        QVERIFY2(
            missing.isEmpty(),
            qPrintable(
                QStringLiteral("%1 of %2 rows wrong:\n").arg(missing.size()).arg(int(std::size(kWireRows))) +
                missing.join(QLatin1Char('\n'))));
    }

    // Every table of an object made later, applied to one the test makes;
    // the tables of the window's own objects are applied by the window.
    void lateTablesKeepTheirRows()
    {
        // Gathers faults over all tables, so one bad table does not hide the next.
        QStringList faults;
        for (const WireTable& t : kLateTables) {
            int n = 0;
            for (const LateWireRow& row : kLateRows)
                n += qstrcmp(row.table, t.name) == 0 ? 1 : 0;
            // A wrong row count is noted and the table is still tried, as the connections it makes
            // may show which row is missing.
            if (n != t.rows)
                faults << QStringLiteral("table \"%1\": %2 rows listed, %3 expected")
                              .arg(QLatin1String(t.name))
                              .arg(n)
                              .arg(t.rows);
            // The name has to be found in three places: this list, the rows and lateCases. Each
            // call leaves the window's own objects wired as they were, so the tables can be tried
            // one after another on the same window.
            faults << lateTableFaults(w.get(), QLatin1String(t.name));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The menu's entry for the older floating bar (hidden in the menu) turns it on and off.
    void menuEntryTogglesOlderBar()
    {
        // Found by object name, so renaming the button in the form breaks this check and not the
        // build.
        auto* entry = w->MenuWidget->findChild<QPushButton*>(QStringLiteral("Btn_IWB"));
        QVERIFY(entry);
        QVERIFY(w->FloatingWidget->isHidden());
        // click() works on a button that is not on screen, provided it is enabled, so the menu
        // need not be opened.
        entry->click();
        // Asks isHidden and not isVisible, because the bar may be allowed to show while a parent
        // of it is still off screen.
        QVERIFY(!w->FloatingWidget->isHidden());
        entry->click();
        // The second click also leaves the bar as the check found it, hidden, for the checks that
        // follow.
        QVERIFY(w->FloatingWidget->isHidden());
    }

    // Every entry into window mode builds a new overlay: its signals reach the
    // window and the older bar again, the label mode moves the older bar's
    // grip, and the way back to the board brings the window back.
    void rebuiltOverlayKeepsItsRows()
    {
        w->ReCreateWinModePanserDlg();
        // Objects given to deleteLater are normally deleted by the event loop, which does not run
        // between these lines. Sending the delete events here removes them now, so the checks see
        // the window without leftovers from the rebuild.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Read after the rebuild, so it is the new overlay. An earlier pointer would be to the one
        // that was replaced.
        Note_WindowModeDialog* overlay = w->WindowModeDialog;
        QVERIFY(overlay);
        for (const char* signal : {"Signal_WidgetHideAll", "Signal_MainDlgShow",
                                   "Signal_WinMode_LabelMode_Change", "Signal_SetPen"}) {
            bool known = false;
            // Only asks whether each signal has a receiver; what two of them achieve is tried
            // below. The signal's name serves as the failure message.
            QVERIFY2(live(overlay, signal, &known), signal);
        }

        w->WindowModeFloatingWidget->show();
        MoveCloseLabel* grip = w->WindowModeFloatingWidget->moveCloseLabel();
        QVERIFY(grip);
        // Emitted from outside in place of the user's action. The change has to pass through the
        // connection between the overlay and the older bar to reach the grip.
        emit overlay->Signal_WinMode_LabelMode_Change(LabelState::Close);
        QVERIFY(grip->showsClose());
        // Switched back as well, so a grip that is stuck in the closing state does not pass.
        emit overlay->Signal_WinMode_LabelMode_Change(LabelState::Move);
        QVERIFY(!grip->showsClose());
        w->WindowModeFloatingWidget->hide();

        // Hidden first, so that the window being visible afterwards can only come from the signal.
        w->hide();
        emit overlay->Signal_MainDlgShow();
        // Keeps processing events while it waits for up to 30 seconds, since the window may come
        // back after timers or animations and not within the emit itself.
        QTRY_VERIFY_WITH_TIMEOUT(w->isVisible(), 30000);
        // Compares addresses only and does not look into the old overlay, which may already be
        // deleted. The way back must have put another overlay in its place.
        QVERIFY(w->WindowModeDialog != overlay);
    }

    // A row deleted from the table is seen: walked again row by row, each
    // row adds a connection that the counts of everyConnectionIsLive check.
    // (Last: the window keeps the doubled connections.)
    void everyTableRowIsCounted()
    {
        // Gathered once, so the walk compares the same senders and signals throughout. Rows of
        // signals not made yet are left out here too.
        const QVector<Group> groups = listedGroups(w.get(), notMadeKeys());
        const wiring::Table table = wiring::ConnectionTable();
        QStringList unseen;
        // Each entry of the table is a function that makes its connections on the window it is
        // given. The index is kept for the report, which counts rows from 1.
        for (std::size_t i = 0; i < table.size; ++i) {
            // Not a connection: the tool popups take their stored choices
            // between the rows that hear them and the usage counters.
            if (table.rows[i] == &wiring::call<&Note_MainDialog::RestoreToolPopups>)
                continue;
            // The pen's proximity comes from the program's own application,
            // which a test's plain application is not.
            if (table.rows[i] == &wiring::tabletProximity && !qobject_cast<SingleApplication*>(qApp))
                continue;
            // Taken anew for each row, because the rows before it have already raised the counts.
            const QVector<int> before = countsOf(groups);
            // Connecting the same pair again adds a second connection in Qt unless it is asked to
            // be unique. That makes the row visible as a higher count, for example from [2, 1] to
            // [2, 2].
            table.rows[i](*w);
            // If no count moved, the row connects something that no listed row describes. Then
            // deleting it from the table would go unnoticed by everyConnectionIsLive, which is
            // what this check is there to prevent.
            if (countsOf(groups) == before)
                unseen << QStringLiteral("row %1 of %2").arg(i + 1).arg(table.size);
        }
        QVERIFY2(unseen.isEmpty(),
                 qPrintable(QStringLiteral("rows whose connections no listed row counts:\n") +
                            unseen.join(QLatin1Char('\n'))));
    }
};

// The program's own application, whose rows the test checks too.
int main(int argc, char** argv)
{
    // Made before the application and so destroyed after it; whatever it sets up is in place for
    // the application's whole life.
    PrivateWorld world;
    // The program's own class and not a plain QApplication: ApplicationCase wires rows to it, and
    // the tablet proximity row is walked only when the application is of this type. This is why
    // the file has its own main in place of a Qt Test macro.
    SingleApplication app(argc, argv);
    // Declared last, so it goes before the application does, together with anything it still
    // holds.
    TestWiringWindow t;
    // The result is the exit code of the process and is not 0 when a check failed, which is how
    // the test runner learns of it.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_wiring_window.moc"
