// The main window's connections, made once at start-up: one table of rows
// walked in order, since the slots of one signal run in the order they were
// connected. Plain rows name sender, signal and slot by pointer to member;
// rows that need code are the small named functions above the table.

#include "mainwindow/wiring/Wire.h"

#include "online/UpdateFlow.h"
#include "online/account/AccountFlow.h"
#include "online/account/AccountForms.h"
#include "online/notice/NoticeFlow.h"
#include "online/crash/CrashLogUpload.h"
#include "online/web/WebRequests.h"

#include "documents/Note_PDFLoadWidget.h"
#include "documents/Note_PageExportWidget.h"
#include "documents/office/DocConverter.h"
#include "mainwindow/diagnostics/widgets/MasterModedlg.h"
#include "mainwindow/diagnostics/widgets/MonitoringDlg.h"
#include "mainwindow/startup/ScreenLayout.h"
#include "mainwindow/startup/WindowFollow.h"
#include "online/account/Note_LoginWidget.h"
#include "online/account/Note_MailInputWidget.h"
#include "online/account/Note_NotifyWidget.h"
#include "online/info/Note_InfoWidget.h"
#include "online/input/Note_InputWidget.h"
#include "panels/backdrops/Backdrops.h"
#include "panels/blind/Note_BlindWidget.h"
#include "panels/clipart/clipart.h"
#include "panels/config/Note_ConfigWidget.h"
#include "panels/folder/Note_FolderWidget.h"
#include "panels/imageload/Note_ImageLoadWidget.h"
#include "panels/language/Note_LanguageWidget.h"
#include "panels/menu/Note_MenuWidget.h"
#include "panels/navi/Note_NaviWidget.h"
#include "panels/pagechooser/Note_PageSelectWidget.h"
#include "panels/pagelist/PageListQmlWidget.h"
#include "panels/pagelistani/PageListAniWidget.h"
#include "panels/progress/Note_ProgressWidget2.h"
#include "panels/spot/Note_SpotWidget.h"
#include "panels/tuning/ControlWidget.h"
#include "panels/useenv/Note_UseEnvWidget.h"
#include "popups/capture/Note_CaptureAreaWidget.h"
#include "popups/capture/Note_CaptureFloatingWidgetNew.h"
#include "popups/geometry/GeometryChooser.h"
#include "popups/geometry/ToolDlg_Compass.h"
#include "popups/geometry/ToolDlg_Protractor.h"
#include "popups/geometry/ToolDlg_Ruler.h"
#include "popups/insert/Note_ImageSelectWidget.h"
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
#include "recording/controls/Note_FileNameWidget.h"
#include "recording/controls/Note_PauseWidget.h"
#include "recording/controls/RecordAreaWidget.h"
#include "recording/widgets/CountDownWidget.h"
#include "storage/AutosaveFlow.h"
#include "storage/ProjectFlow.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_BottomToolbarWidget.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "toolbar/multiwrite/Note_MultiWrite.h"
#include "toolbar/multiwrite/Note_MultiWriteBtnsWidgetNew.h"
#include "toolbar/older/Note_FloatingWidget.h"
#include "toolbar/older/Note_MultiWriteBtnsWidget.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/highlight/HighlightWidget.h"
#include "windowmode/older/Note_WindowModeFloatingWidget.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include <vector>

namespace
{

using namespace wiring;
using H = Note_HorizontalWidget;

// Display changes: a screen turned, resized, added or removed.
void displayChanges(M& w)
{
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        QObject::connect(primary, &QScreen::orientationChanged, &w, &M::OptScreenOrientationChanged);
        QObject::connect(primary, &QScreen::geometryChanged, &w, [&w](const QRect&) { w.OnDisplayChange(); });
    }
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, &w, [&w](QScreen*) { w.OnDisplayChange(); });
    QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, &w, [&w](QScreen*) { w.OnDisplayChange(); });
}

// The window-mode bar's tools open the popups of instance 5 beside it; the
// colour chosen there goes to the bar's checked colour button.
void windowModeBarTools(M& w)
{
    auto* bar = w.WindowModeFloatingWidgetNew;
    if (!bar)
        return;
    using B = Note_WindowModeFloatingWidgetNew;
    QObject::connect(bar, &B::Signal_Pen, &w, &M::OptInstancePen);
    QObject::connect(bar, &B::Signal_Color1, &w, &M::OptInstanceColor);
    QObject::connect(bar, &B::Signal_Color2, &w, &M::OptInstanceColor);
    QObject::connect(bar, &B::Signal_Eraser, &w, &M::OptInstanceEraser);
    QObject::connect(bar, &B::Signal_setEraseKind, &w, &M::ClickEraseBtn);
    QObject::connect(bar, &B::Signal_WidgetHideAll, &w, &M::Widget_Clear);
    QObject::connect(bar, &B::Signal_FunctionLog_Count, &w, &M::Slot_FunctionLog_Count);
    QObject::connect(bar, &B::Signal_TrayMode, &w, &M::Slot_TrayMode);
}

// A row of its own: it waits for the colour popup when that is built later.
void windowModeBarColour(M& w)
{
    if (auto* bar = w.WindowModeFloatingWidgetNew)
        QObject::connect(w.ColorWidgetNew[5], &Note_ColorWidgetNew::Signal_setColor, bar,
                         &Note_WindowModeFloatingWidgetNew::OptColorBtn);
}

// Every mark of the board's unsaved flag keeps the autosave in step; the
// project roads count their use, and close the window once the save asked
// for by its close has packed the archive.
void boardMarks(M& w)
{
    QObject::connect(&w.Board(), &BoardController::unsavedMarked, &w.Autosaves(), &AutosaveFlow::boardMarked);
    QObject::connect(&w.ProjectRoads(), &ProjectFlow::functionUsed, &w, &M::Slot_FunctionLog_Count);
    QObject::connect(&w.ProjectRoads(), &ProjectFlow::windowCloseWanted, &w, &M::close);
}

// The window follows the recording's phase; the encoder's close starts the save;
// the restore's flow counts its use and hides a window it showed.
void recordingPhases(M& w)
{
    QObject::connect(&w.Recording(), &RecordingController::phaseChanged, &w, &M::RecordPhaseChanged);
    QObject::connect(&w.Recording(), &RecordingController::encoderStopped, &w, &M::RecordStopped);
    QObject::connect(&w.Recording(), &RecordingController::pauseShifted, &w, &M::PauseShiftReported);
    QObject::connect(&w.RestoreFlow(), &RecordRestoreFlow::functionUsed, &w, &M::Slot_FunctionLog_Count);
    QObject::connect(&w.RestoreFlow(), &RecordRestoreFlow::windowHideWanted, &w, &M::minimize);
}

// The devices controller's notices, its re-check and the level it measured.
void deviceNotices(M& w)
{
    QObject::connect(&w.Devices(), &DevicesController::deviceNoticed, &w, &M::Slot_DeviceChanged);
    QObject::connect(&w.Devices(), &DevicesController::recheckDue, &w, &M::OnUSBTimer);
    QObject::connect(&w.Devices(), &DevicesController::micLevelChanged, &w, &M::ShowMicLevel);
}

// Page steps: the slots take an argument the buttons do not send.
void formPageButtons(M& w)
{
    QObject::connect(w.ui->Btn_PrePage, &QPushButton::clicked, &w, [&w] { w.OptPreNoteBtn(); });
    QObject::connect(w.ui->Btn_PostPage, &QPushButton::clicked, &w, [&w] { w.OptPostNoteBtn(); });
}

void floatingPages(M& w)
{
    QObject::connect(w.FloatingWidgetNew, &Note_FloatingWidgetNew::sig_prev, &w, [&w] { w.OptPreNoteBtn(); });
    QObject::connect(w.FloatingWidgetNew, &Note_FloatingWidgetNew::sig_next, &w,
                     [&w] { w.OptPostNoteBtn(); });
}

void dockedPages(M& w)
{
    for (H* bar : {w.HorizontalWidget, w.HorizontalWidget2}) {
        QObject::connect(bar, &H::Signal_Prev, &w, [&w] { w.OptPreNoteBtn(); });
        QObject::connect(bar, &H::Signal_Next, &w, [&w] { w.OptPostNoteBtn(); });
    }
}

void bottomBarPages(M& w)
{
    using T = Note_BottomToolbarWidget;
    QObject::connect(w.BottomToolbarWidget, &T::Signal_Prev, &w, [&w] { w.OptPreNoteBtn(); });
    QObject::connect(w.BottomToolbarWidget, &T::Signal_Next, &w, [&w] { w.OptPostNoteBtn(); });
}

void floatingColor3(M& w)
{
    QObject::connect(w.FloatingWidgetNew, &Note_FloatingWidgetNew::Signal_Color3, &w,
                     [&w](int px, int py) { w.OptNewColor3(px, py); });
}

void dockedColor3(M& w)
{
    for (H* bar : {w.HorizontalWidget, w.HorizontalWidget2})
        QObject::connect(bar, &H::Signal_Color3, &w, [&w](int px, int py) { w.OptNewColor3(px, py); });
}

// Pictures: the insert popup and the image-load page open the file or the camera.
void pictureChoices(M& w)
{
    using I = Note_ImageSelectWidget;
    QObject::connect(w.ImageSelectWidget, &I::Signal_ImageFile, &w, [&w] { w.OptLoadImageFile(); });
    QObject::connect(w.ImageSelectWidget, &I::Signal_CamCapture, &w, [&w] { w.OptCamCapture(); });
}

// The tool choosers' picture button opens the file chooser for pictures.
// One row per panel, so each waits for its own panel only.
void chooserPictures(M& w)
{
    QObject::connect(w.ToolWidgetNew, &Note_ToolWidgetNew::Signal_Picture, &w, [&w] { w.OptLoadImageFile(); });
}

void addMenuPictures(M& w)
{
    QObject::connect(w.AddMenuWidget, &Note_AddMenuWidget::Signal_Picture, &w, [&w] { w.OptLoadImageFile(); });
}

void imageLoadChoices(M& w)
{
    using L = Note_ImageLoadWidget;
    QObject::connect(w.ImageLoadWidget, &L::Signal_ImageLoad, &w, [&w] { w.OptLoadImageFile(); });
    QObject::connect(w.ImageLoadWidget, &L::Signal_DeviceLoad, &w, [&w] { w.OptCamCapture(); });
}

// Progress may be told from a worker thread; it is shown on the GUI thread.
void progressShown(M& w)
{
    QObject::connect(&w, &M::Signal_ProgressWidget, &w,
                     [&w](QString text, QRect rect) { w.OptProgressWidget(text, rect); });
}

// The PDF import panel's requests carry fewer arguments than the slots take.
void documentRequests(M& w)
{
    using P = Note_PDFLoadWidget;
    QObject::connect(w.PDFLoadWidget, &P::Signal_AddDocuments, &w,
                     [&w](QString f, int page, bool last, int bPage, bool inv) {
                         w.AddDocuments(f, page, last, bPage, inv);
                     });
    QObject::connect(w.PDFLoadWidget, &P::Signal_MakePDFPreviewImage, &w,
                     [&w](int page, QSize box, int option) { w.MakePDFPreviewImage(page, box, option); });
    QObject::connect(w.PDFLoadWidget, &P::Signal_ProgressWidget, &w,
                     [&w](QString t, QRect r) { w.OptProgressWidget(t, r); });
}

// Tool popups: their choices set the tools of the bar they serve.
void penWidths(M& w)
{
    for (Note_PenWidgetNew* pen : w.PenWidgetNew)
        QObject::connect(pen, &Note_PenWidgetNew::Signal_setPenWidth, &w,
                         [&w](int width, int instance) { w.ChangePenWidth(width, instance); });
}

void penKind(M& w)
{
    QObject::connect(w.PenWidgetNew[0], &Note_PenWidgetNew::Signal_setDrawKind, &w,
                     [&w](const QString& kind) { w.ClickDrawBtn(kind); });
}

void figureKinds(M& w)
{
    for (Note_FigureWidgetNew* figure : w.FigureWidgetNew)
        QObject::connect(figure, &Note_FigureWidgetNew::Signal_setDrawKind, &w,
                         [&w](const QString& kind, int instance) { w.ClickDrawBtn(kind, instance); });
}

void boardColour(M& w)
{
    QObject::connect(w.ColorWidgetNew[0], &Note_ColorWidgetNew::Signal_setColor, &w,
                     [&w](int colorIdx) { w.ClickColorBtnNew(colorIdx, -1); });
}

// Writer bars: their tools open the writer's popups, whose colours go back to the bar.
void writerBars(M& w)
{
    using W = Note_MultiWriteBtnsWidgetNew;
    for (int i = 0; i < 4; ++i) {
        W* bar = w.MultiWriteBtnsWidgetNew[i];
        QObject::connect(bar, &W::Signal_Pen, &w, &M::OptInstancePen);
        QObject::connect(bar, &W::Signal_Color, &w, &M::OptInstanceColor);
        QObject::connect(bar, &W::Signal_Figure, &w, &M::OptInstanceFigure);
        QObject::connect(bar, &W::Signal_Eraser, &w, &M::OptInstanceEraser);
    }
}

// The writers' colour popups, a row of their own: they may be built later than the bars.
void writerColours(M& w)
{
    using W = Note_MultiWriteBtnsWidgetNew;
    for (int i = 0; i < 4; ++i)
        QObject::connect(w.ColorWidgetNew[i + 1], &Note_ColorWidgetNew::Signal_setColor,
                         w.MultiWriteBtnsWidgetNew[i], &W::OptColorBtn);
}

void menuSave(M& w)
{
    QObject::connect(w.MenuWidget, &Note_MenuWidget::Signal_SaveFile, &w, [&w] { w.OptSaveFile(false); });
}

void infoLogin(M& w)
{
    QObject::connect(w.InfoWidget, &Note_InfoWidget::Signal_LoginWidget, &w,
                     [&w] { w.OptLoginWidget(false); });
}

// An address not confirmed yet: its confirmation mail is asked again.
void mailAskedAgain(M& w)
{
    QObject::connect(&w.AccountFormViews(), &AccountForms::mailCheckAgainAsked, &w, [&w](const QString& address) {
        w.PostWebForm(online::requests::emailCertAgain(address), &M::onGetEmailCertReply2, &M::onEmailCertError);
    });
}

// The popups close for the login form the account flow shows.
void accountClearsPanels(M& w)
{
    QObject::connect(&w.Account(), &AccountFlow::panelsClose, &w, [&w] { w.Widget_Clear(QString()); });
}

void reopenAfterCrash(M& w)
{
    QObject::connect(&w.CrashLogs(), &CrashLogUpload::projectReopenAsked, &w, [&w](const QString& path) {
        w.InitNewBoardNote(1);
        w.Board().clearNotes();
        w.OpenFileInThread(path);
    });
}

// The information panel slides out as the menu's panels do.
void accountSlides(M& w)
{
    QObject::connect(&w.Account(), &AccountFlow::slideOpen, &w,
                     [&w](QWidget* panel, const QString& name, int width, int level, int x1, int x2) {
                         w.OptMenuAniWidget(panel, name, width, level, x1, x2, 0);
                     });
}

const Entry kConnections[] = {
    displayChanges,
    // Window mode: the overlay hears the bar's mode switches before the main
    // window's own slots do, so these come before the bar's other connections.
    OverlayRows,
    LaserViewRows,
    WindowModeRows,
    // The window-mode bar's tools open the popups of instance 5 beside it; the
    // colour chosen there goes to the bar's checked colour button.
    windowModeBarTools,
    windowModeBarColour,
    // (The hook's mouse reports are connected where the hook is made: it does not exist yet.)
    // Project save and load end on the GUI thread; the form's page buttons.
    watch<&WindowTasks::m_ThreadRecordSave, &M::ThreadSaveFileFinished>,
    watch<&WindowTasks::m_ThreadLoad, &M::ThreadLoadFileFinished>,
    boardMarks,
    recordingPhases,
    deviceNotices,
    formPageButtons,
    // Floating bar: dragging, gliding, selection, pages, window mode and tool
    // openers. Its zoom, recording, settings and menu buttons are wired when
    // their main-window slots exist.
    wire<&M::FloatingWidgetNew, &Note_FloatingWidgetNew::Signal_WidgetHideAll, &M::WidgetHideAll>,
    wire<&M::FloatingWidgetNew, &Note_FloatingWidgetNew::Signal_Animation_Move, &M::Slot_Animation_Move>,
    wire<&M::FloatingWidgetNew, &Note_FloatingWidgetNew::Signal_ShowDeltaTitle, &M::Slot_ShowDeltaTitle>,
    wire<&M::FloatingWidgetNew, &Note_FloatingWidgetNew::Signal_OptNewSelectBtn, &M::OptNewSelectBtn>,
    floatingPages,
    wire<&M::FloatingWidgetNew, &Note_FloatingWidgetNew::Signal_WinMode, &M::OptWindowMode>,
    wire<&M::FloatingWidgetNew, &Note_FloatingWidgetNew::Signal_Pen, &M::OptNewPen>,
    wire<&M::FloatingWidgetNew, &Note_FloatingWidgetNew::Signal_Color1, &M::OptNewColor1>,
    wire<&M::FloatingWidgetNew, &Note_FloatingWidgetNew::Signal_Color2, &M::OptNewColor2>,
    floatingColor3,
    wire<&M::FloatingWidgetNew, &Note_FloatingWidgetNew::Signal_Erase, &M::OptNewErase>,
    wire<&M::FloatingWidgetNew, &Note_FloatingWidgetNew::Signal_Figure, &M::OptNewFigure>,
    wire<&M::FloatingWidgetNew, &Note_FloatingWidgetNew::Signal_Undo, &M::OptNewUndo>,
    wire<&M::FloatingWidgetNew, &Note_FloatingWidgetNew::Signal_FunctionLog_Count,
         &M::Slot_FunctionLog_Count>,
    wire<&M::FloatingWidgetNew, &Note_FloatingWidgetNew::Signal_Direct_Cmd, &M::ClickRightMenuBtn>,
    // Docked bars: both reach the slots the floating bar uses; the bar that
    // sent a tool click is told by the click's x. Their capture, page list,
    // recording, settings and menu buttons are wired when those main-window
    // slots exist.
    docked<&Note_HorizontalWidget::Signal_OptNewSelectBtn, &M::OptNewSelectBtn>,
    docked<&Note_HorizontalWidget::Signal_Pen, &M::OptNewPen>,
    docked<&Note_HorizontalWidget::Signal_Color1, &M::OptNewColor1>,
    docked<&Note_HorizontalWidget::Signal_Color2, &M::OptNewColor2>,
    dockedColor3,
    docked<&Note_HorizontalWidget::Signal_Erase, &M::OptNewErase>,
    docked<&Note_HorizontalWidget::Signal_Figure, &M::OptNewFigure>,
    docked<&Note_HorizontalWidget::Signal_Undo, &M::OptNewUndo>,
    dockedPages,
    docked<&Note_HorizontalWidget::Signal_Direct_Cmd, &M::ClickRightMenuBtn>,
    docked<&Note_HorizontalWidget::Signal_WindowMode, &M::OptWindowMode>,
    // Geometry tools: the choosers open from the bars and show or hide a tool;
    // the tools draw through the pointer pipeline.
    docked<&Note_HorizontalWidget::Signal_Tool, &M::OptNewTool>,
    wire<&M::FloatingWidgetNew, &Note_FloatingWidgetNew::Signal_AddMenu, &M::OptAddMenu>,
    wire<&M::ToolWidgetNew, &Note_ToolWidgetNew::Signal_setToolKind, &M::ClickToolBtn>,
    wire<&M::AddMenuWidget, &Note_AddMenuWidget::Signal_setToolKind, &M::ClickToolBtn>,
    // Their picture buttons: a picture file or the clip art onto the page;
    // their menu button: the side menu.
    chooserPictures,
    addMenuPictures,
    wire<&M::ToolWidgetNew, &Note_ToolWidgetNew::Signal_ClipArt, &M::OptClipArt>,
    wire<&M::AddMenuWidget, &Note_AddMenuWidget::Signal_ClipArt, &M::OptClipArt>,
    wire<&M::ToolWidgetNew, &Note_ToolWidgetNew::Signal_Menu, &M::OptMenu>,
    wire<&M::AddMenuWidget, &Note_AddMenuWidget::Signal_Menu, &M::OptMenu>,
    wire<&M::m_ToolDlg_Ruler, &ToolDlg_Ruler::Ruler_DrawLine, &M::OptTool_DrawLine>,
    wire<&M::m_ToolDlg_Protractor, &ToolDlg_Protractor::Protractor_DrawLine, &M::OptTool_DrawLine>,
    wire<&M::m_ToolDlg_Protractor, &ToolDlg_Protractor::Protractor_DrawArc, &M::OptTool_DrawArc>,
    wire<&M::m_ToolDlg_Compass, &ToolDlg_Compass::Compass_DrawArc, &M::OptTool_DrawArc>,
    wire<&M::m_ToolDlg_Compass, &ToolDlg_Compass::Compass_DrawEllipse, &M::OptTool_DrawEllipse>,
    // Page bar: its page list and add-page buttons are wired when the page
    // list and the page-kind popup join.
    // Page list: every bar's page-list button opens it; a page chosen or
    // deleted there is shown, then the list is told the current page.
    wire<&M::FloatingWidgetNew, &Note_FloatingWidgetNew::sig_pagelist, &M::OptPageList>,
    docked<&Note_HorizontalWidget::Signal_PageList, &M::OptPageList>,
    wire<&M::BottomToolbarWidget, &Note_BottomToolbarWidget::Signal_PageList, &M::OptPageList>,
    wire<&M::m_PageListQmlWidget, &PageListQmlWidget::SelectItem, &M::ChangeNote>,
    wire<&M::m_PageListQmlWidget, &PageListQmlWidget::SelectItem, &M::OptPageListSyncCurrent>,
    wire<&M::m_PageListQmlWidget, &PageListQmlWidget::DeleteItem, &M::DeleteNote>,
    wire<&M::m_PageListQmlWidget, &PageListQmlWidget::DeleteItem, &M::OptPageListSyncCurrent>,
    wire<&M::m_PageListQmlWidget, &PageListQmlWidget::Signal_save_proj, &M::Optsaveproj>,
    // Page chooser: the import and export panels open it over the popup
    // backdrop; its answer goes back to the panel that asked.
    wire<&M::PageSelectWidget, &Note_PageSelectWidget::Signal_PageSelectClosed, &M::OptPageSelectWidgetClose>,
    wire<&M::PDFLoadWidget, &Note_PDFLoadWidget::Signal_PageSelectWidget, &M::OptPageSelectWidget>,
    wire<&M::PageExportWidget, &Note_PageExportWidget::Signal_PageSelectWidget, &M::OptPageSelectWidget>,
    bottomBarPages,
    wire<&M::BottomToolbarWidget, &Note_BottomToolbarWidget::Signal_FunctionLog_Count,
         &M::Slot_FunctionLog_Count>,
    // Zoom and page background popups: the bars' buttons open them. The zoom
    // kind reaches the zoom command.
    wire<&M::FloatingWidgetNew, &Note_FloatingWidgetNew::Signal_Zoom, &M::OptNewZoom>,
    wire<&M::FloatingWidgetNew, &Note_FloatingWidgetNew::sig_pageadd, &M::OptNewAddPage3>,
    docked<&Note_HorizontalWidget::Signal_Zoom, &M::OptNewZoom>,
    docked<&Note_HorizontalWidget::Signal_AddPage, &M::OptNewAddPage>,
    wire<&M::BottomToolbarWidget, &Note_BottomToolbarWidget::Signal_AddPage, &M::OptNewAddPage>,
    wire<&M::ZoomSelectWidgetNew, &Note_ZoomSelectWidgetNew::Signal_FunctionLog_Count,
         &M::Slot_FunctionLog_Count>,
    wire<&M::ZoomSelectWidgetNew, &Note_ZoomSelectWidgetNew::Signal_setZoomKind, &M::ClickZoomBtn>,
    // The scroll bars choose the part of the zoomed page the view shows.
    form<&Ui::Note_MainDialog::horizontalScrollBar, &QScrollBar::valueChanged, &M::ChangeZoomMaphor>,
    form<&Ui::Note_MainDialog::verticalScrollBar, &QScrollBar::valueChanged, &M::ChangeZoomMapver>,
    form<&Ui::Note_MainDialog::horizontalScrollBar, &QScrollBar::sliderPressed, &M::HorScrollBarPressed>,
    form<&Ui::Note_MainDialog::verticalScrollBar, &QScrollBar::sliderPressed, &M::VerScrollBarPressed>,
    // The navigator scrolls the view while its rectangle is dragged.
    wire<&M::NaviWidget, &Note_NaviWidget::CallScrollBarPositionChange, &M::ChangeScrollBar>,
    wire<&M::NaviWidget, &Note_NaviWidget::CallScrollBarPositionChange_Release, &M::ChangeScrollBar_release>,
    wire<&M::PageWidget, &Note_PageWidget::Signal_setPage, &M::ClickNoteBtn>,
    // Context bars: the command is carried out, and both bars hidden, there.
    wire<&M::RightMenuWidgetNew, &Note_RightMenuWidgetNew::Signal_setRightMenuKind, &M::ClickRightMenuBtn>,
    wire<&M::RightMenuWidgetNew2, &Note_RightMenuWidgetNew::Signal_setRightMenuKind, &M::ClickRightMenuBtn>,
    // Redo button, also the redo shortcut's way in; it goes once nothing is
    // left to redo. The floating bar reports where its undo button went.
    wire<&M::RedoWidget, &Note_RedoWidget::Signal_Redo, &M::OptRedo>,
    wire<&M::RedoWidget, &Note_RedoWidget::Signal_Redo, &M::HideSpentRedo>,
    wire<&M::FloatingWidgetNew, &Note_FloatingWidgetNew::Signal_RedoWidgetMove, &M::OptRedoWidgetMove>,
    // Spotlight and blind: the docked bars and the add menu open them; the
    // spotlight's close hands back its settings.
    docked<&Note_HorizontalWidget::Signal_Spot, &M::OptSpot>,
    docked<&Note_HorizontalWidget::Signal_Blind, &M::OptBlind>,
    wire<&M::AddMenuWidget, &Note_AddMenuWidget::Signal_Spot, &M::OptSpot>,
    wire<&M::AddMenuWidget, &Note_AddMenuWidget::Signal_Blind, &M::OptBlind>,
    wire<&M::SpotWidget, &Note_SpotWidget::Signal_SpotClose, &M::OptSpotClose>,
    // Pictures and captures: the top bar's image button opens the insert
    // popup; it, the image-load page and the capture buttons of every bar
    // reach the picture and capture commands.
    form<&Ui::Note_MainDialog::Btn_LoadImg, &QPushButton::clicked, &M::OptImage>,
    pictureChoices,
    wire<&M::ImageLoadWidget, &Note_ImageLoadWidget::Signal_FunctionLog_Count, &M::Slot_FunctionLog_Count>,
    imageLoadChoices,
    form<&Ui::Note_MainDialog::Btn_Capture, &QPushButton::clicked, &M::OptCapture>,
    wire<&M::FloatingWidgetNew, &Note_FloatingWidgetNew::Signal_Capture, &M::OptCapture>,
    docked<&Note_HorizontalWidget::Signal_Capture, &M::OptCapture>,
    wire<&M::WindowModeFloatingWidgetNew, &Note_WindowModeFloatingWidgetNew::Signal_Capture,
         &M::OptBtnCapture>,
    wire<&M::WindowModeFloatingWidgetNew, &Note_WindowModeFloatingWidgetNew::Signal_CaptureImport,
         &M::OptCaptureImport>,
    wire<&M::CaptureFloatingWidgetNew, &Note_CaptureFloatingWidgetNew::Signal_AllCapture, &M::OptAllCapture>,
    wire<&M::CaptureFloatingWidgetNew, &Note_CaptureFloatingWidgetNew::Signal_AreaCapture,
         &M::OptAreaCapture>,
    wire<&M::CaptureFloatingWidgetNew, &Note_CaptureFloatingWidgetNew::Signal_CaptureImport,
         &M::OptCaptureImport>,
    wire<&M::CaptureFloatingWidgetNew, &Note_CaptureFloatingWidgetNew::Signal_WinModeVisible,
         &M::OptWinModeVisible>,
    toPanel<&M::Signal_AllCaptureCounter, &M::CaptureFloatingWidgetNew,
            &Note_CaptureFloatingWidgetNew::ChangeAllCaptureCounter>,
    toPanel<&M::Signal_AreaCaptureCounter, &M::CaptureFloatingWidgetNew,
            &Note_CaptureFloatingWidgetNew::ChangeAreaCaptureCounter>,
    wire<&M::CaptureAreaWidget, &Note_CaptureAreaWidget::Signal_GrabArea, &M::OptGrabArea>,
    // Progress popup: the window's progress signals may come from a worker
    // thread and are delivered on the GUI thread. The menu backdrop's close,
    // the popup backdrop's close and the settings backdrop's return are wired
    // when the menu, the popup panels and the settings dialog join.
    progressShown,
    self<qOverload<int>(&M::Signal_ProgressWidgetValue), qOverload<int>(&M::OptProgressWidgetValue)>,
    self<qOverload<int, int>(&M::Signal_ProgressWidgetValue),
         qOverload<int, int>(&M::OptProgressWidgetValue)>,
    self<qOverload<QString>(&M::Signal_ProgressWidgetStatus),
         qOverload<QString>(&M::OptProgressWidgetStatus)>,
    self<qOverload<QString, int, int>(&M::Signal_ProgressWidgetStatus),
         qOverload<QString, int, int>(&M::OptProgressWidgetStatus)>,
    self<&M::Signal_ProgressWidgetStatusOnlyP, &M::OptProgressWidgetStatusOnly>,
    self<&M::Signal_ProgressWidgetStatusWin, &M::OptProgressWidgetStatusWin>,
    self<&M::Signal_ProgressWidgetClose, &M::OptProgressWidgetClose>,
    wire<&M::ProgressWidget2, &Note_ProgressWidget2::Signal_ProgressWidgetCancel,
         &M::OptProgressWidgetCancel>,
    // PDF import panel: its worker's page announcements arrive queued, and
    // each added page lets it go on. The export's cancel deletes what it wrote.
    wire<&M::PDFLoadWidget, &Note_PDFLoadWidget::Signal_PDFLoadWidget, &M::OptPDFLoadWidget>,
    wire<&M::PDFLoadWidget, &Note_PDFLoadWidget::Signal_OpenDocuments, &M::OpenDocuments>,
    documentRequests,
    toPanel<&M::Signal_AddDocumentFinished, &M::PDFLoadWidget, &Note_PDFLoadWidget::AddDocumentFinished>,
    wire<&M::PDFLoadWidget, &Note_PDFLoadWidget::Signal_AddFinished, &M::AddFinished>,
    wire<&M::PDFLoadWidget, &Note_PDFLoadWidget::Signal_ProgressWidgetValue,
         qOverload<int>(&M::OptProgressWidgetValue)>,
    wire<&M::PDFLoadWidget, &Note_PDFLoadWidget::Signal_ProgressWidgetClose, &M::OptProgressWidgetClose>,
    wire<&M::PDFLoadWidget, &Note_PDFLoadWidget::Signal_PopupWidgetClose, &M::OptPDFLoadPopupWidgetClose>,
    wire<&M::PDFLoadWidget, &Note_PDFLoadWidget::Signal_save_proj, &M::Optsaveproj>,
    wire<&M::PDFLoadWidget, &Note_PDFLoadWidget::Signal_FunctionLog_Count, &M::Slot_FunctionLog_Count>,
    self<&M::Signal_CancelExport, &M::Slot_CancelExport>,
    wire<&M::PageExportWidget, &Note_PageExportWidget::Signal_PageExportWidget, &M::OptPageExportWidget>,
    wire<&M::PageExportWidget, &Note_PageExportWidget::Signal_PageExportOperation, &M::PageExportOperation>,
    wire<&M::PageExportWidget, &Note_PageExportWidget::Signal_PopupWidgetClose,
         &M::OptPageExportPopupWidgetClose>,
    wire<&M::PageExportWidget, &Note_PageExportWidget::Signal_FunctionLog_Count, &M::Slot_FunctionLog_Count>,
    wire<&M::PageExportWidget, &Note_PageExportWidget::Signal_FormatSelectWidget, &M::OptFormatSelectWidget>,
    // The input popup's answers; the file button of every bar opens the file
    // dialog, whose signals reach the import, export and project slots.
    wire<&M::InputWidget, &Note_InputWidget::Signal_InputWidgetClose, &M::OptInputWidgetClose>,
    wire<&M::InputWidget, &Note_InputWidget::Signal_InputWidgetClose_Type2, &M::OptInputWidgetClose_Type2>,
    wire<&M::FloatingWidgetNew, &Note_FloatingWidgetNew::sig_file_env, &M::Slot_FileEnv>,
    docked<&Note_HorizontalWidget::sig_file_env, &M::Slot_FileEnv>,
    FileDialogRows,
    // A conversion ends when its progress task does.
    watch<&WindowTasks::m_ThreadConvertPDFProgress, &M::ThreadConvertPDFProgressFinished>,
    // Tool popups: their choices set the tools of the bar they serve. The usage
    // counter, window mode and the writer bars' colour buttons are wired when
    // those subsystems join.
    penWidths,
    penKind,
    wireAt<&M::PenWidgetNew, 0, &Note_PenWidgetNew::Signal_setTrans, &M::OptTransBtnCheck>,
    figureKinds,
    wireEach<&M::EraseWidgetNew, 6, &Note_EraseWidgetNew::Signal_setEraseKind, &M::ClickEraseBtn>,
    boardColour,
    // Writer bars: their tools open the writer's popups, whose colours go
    // back to the bar; the count page starts multi-writer mode.
    writerBars,
    writerColours,
    wire<&M::MultiWrite, &Note_MultiWrite::Signal_MultiWriteNum, &M::OptMultiWrite>,
    wire<&M::MultiWrite, &Note_MultiWrite::Signal_Menu, &M::OptMultiWriteWidget>,
    form<&Ui::Note_MainDialog::Btn_MultiCloseL, &QPushButton::clicked, &M::OptMultiWriteClose>,
    form<&Ui::Note_MainDialog::Btn_MultiCloseR, &QPushButton::clicked, &M::OptMultiWriteClose>,
    call<&M::RestoreToolPopups>,
    // Record clock: the tick task reports on the GUI thread.
    self<&M::Signal_DrawRecTime, &M::DrawRecTime>,
    watch<&WindowTasks::m_ThreadRecTime, &M::ThreadRecTimeFinished>,
    // Recording: every record, pause and screen button, the area frames, the
    // countdown's start request and cancel, and the save's end.
    RecordingControlRows,
    // Usage counters: the popups and overlays report their uses.
    wireEach<&M::PenWidgetNew, 6, &Note_PenWidgetNew::Signal_FunctionLog_Count, &M::Slot_FunctionLog_Count>,
    wireEach<&M::EraseWidgetNew, 6, &Note_EraseWidgetNew::Signal_FunctionLog_Count,
             &M::Slot_FunctionLog_Count>,
    wireEach<&M::FigureWidgetNew, 5, &Note_FigureWidgetNew::Signal_FunctionLog_Count,
             &M::Slot_FunctionLog_Count>,
    wire<&M::m_CountDownWidget, &CountDownWidget::Signal_FunctionLog_Count, &M::Slot_FunctionLog_Count>,
    // Side menu: the bars' menu buttons and the menu's backdrop toggle it; each
    // entry reaches its main-window slot. The program-information entry stays
    // unconnected until its panel joins; the options and recording panels
    // connect their hub entries themselves.
    wire<&M::FloatingWidgetNew, &Note_FloatingWidgetNew::Signal_Menu, &M::OptMenu>,
    docked<&Note_HorizontalWidget::Signal_Menu, &M::OptMenu>,
    wire<&M::BgWidget, &Note_BgWidget::Signal_WidgetClose, &M::OptMenu>,
    // The popup backdrop closes what it covers, the page chooser among them.
    wire<&M::BgWidget2, &Note_BgWidget2::Signal_PopupWidgetClose, &M::OptPopupWidgetClose>,
    wire<&M::MenuWidget, &Note_MenuWidget::Signal_NoteMenu, &M::OptMenu>,
    wire<&M::MenuWidget, &Note_MenuWidget::Signal_NewLecture, &M::OptNewLecture>,
    wire<&M::MenuWidget, &Note_MenuWidget::Signal_OpenFile, &M::OptOpenFile>,
    menuSave,
    wire<&M::MenuWidget, &Note_MenuWidget::Signal_SaveAsFile, &M::OptSaveAsFile>,
    wire<&M::MenuWidget, &Note_MenuWidget::Signal_WindowMode, &M::OptWindowMode>,
    wire<&M::MenuWidget, &Note_MenuWidget::Signal_IWB, &M::OptIWB>,
    wire<&M::MenuWidget, &Note_MenuWidget::Signal_MultiWrite, &M::OptMultiWriteWidget>,
    wire<&M::MenuWidget, &Note_MenuWidget::Signal_PDFLoadWidget, &M::OptPDFLoadWidget>,
    wire<&M::MenuWidget, &Note_MenuWidget::Signal_ImageLoadWidget, &M::OptImageLoadWidget>,
    wire<&M::MenuWidget, &Note_MenuWidget::Signal_PageExportWidget, &M::OptPageExportWidget>,
    wire<&M::MenuWidget, &Note_MenuWidget::Signal_ConfigWidget, &M::OptConfigWidget>,
    wire<&M::MenuWidget, &Note_MenuWidget::Signal_QuendaClose, &M::close>,
    wire<&M::MenuWidget, &Note_MenuWidget::Signal_Hide, &M::OptSetCursor>,
    wire<&M::ConfigWidget, &Note_ConfigWidget::Signal_UseEnvSet, &M::OptConfig_UseEnvWidget>,
    wire<&M::ConfigWidget, &Note_ConfigWidget::Signal_FolderSet, &M::OptFolderWidget>,
    wire<&M::UseEnvWidget, &Note_UseEnvWidget::Signal_UseEnv, &M::OptConfig_UseEnv>,
    wire<&M::ConfigWidget, &Note_ConfigWidget::Signal_Language, &M::OptLanguageWidget>,
    wire<&M::ConfigWidget, &Note_ConfigWidget::Signal_InitConfig, &M::OptInitConfig>,
    wire<&M::ConfigWidget, &Note_ConfigWidget::Signal_Menu, &M::OptConfigWidget>,
    wire<&M::ConfigWidget, &Note_ConfigWidget::Signal_ConfigMenuHide, &M::OptConfigWidgetMenuWidgetHide>,
    wire<&M::FolderWidget, &Note_FolderWidget::Signal_SetConfigProjectFolder, &M::OptFolder_Project>,
    wire<&M::FolderWidget, &Note_FolderWidget::Signal_SetConfigContentsFolder, &M::OptFolder_Contents>,
    wire<&M::FolderWidget, &Note_FolderWidget::Signal_SetConfigNoteFolder, &M::OptFolder_Note>,
    wire<&M::FolderWidget, &Note_FolderWidget::Signal_InitFolder, &M::OptFolder_Init>,
    wire<&M::FolderWidget, &Note_FolderWidget::Signal_Menu, &M::OptFolderWidget>,
    wire<&M::LanguageWidget, &Note_LanguageWidget::Signal_SetLanguage, &M::OptSetLanguage>,
    wire<&M::LanguageWidget, &Note_LanguageWidget::Signal_Menu, &M::OptLanguageWidget>,
    OptionPanelRows,
    // Recording-settings hub and panels: the configuration hub's entry opens
    // the hub; every choice reaches its main-window slot.
    RecordingPanelRows,
    // Camera preview: stills into the page, the loading picture, the
    // picture-in-picture buttons of every bar and the assist frame's colour.
    CamPreviewRows,
    // Account: the menu's information entry, the panel's buttons, the forms.
    wire<&M::MenuWidget, &Note_MenuWidget::Signal_InfoWidget, &M::OptInfoWidget>,
    wire<&M::InfoWidget, &Note_InfoWidget::Signal_DeleteAccount, &M::Slot_Delete_Account>,
    // The account check follows the update check's end.
    from<&M::Updates, &UpdateFlow::accountCheckDue, &M::StartAccountCheck>,
    UploadPanelRows,
    wire<&M::InfoWidget, &Note_InfoWidget::Signal_Menu, &M::OptInfoWidget>,
    infoLogin,
    wire<&M::InfoWidget, &Note_InfoWidget::Signal_LogoutWidget, &M::OptLogoutWidget>,
    wire<&M::InfoWidget, &Note_InfoWidget::Signal_SignupWidget, &M::OptSignupWidget>,
    wire<&M::LoginWidget, &Note_LoginWidget::Signal_OptLogin, &M::OptLogin>,
    wire<&M::LoginWidget, &Note_LoginWidget::Signal_OptSignup, &M::OptSignup>,
    wire<&M::LoginWidget, &Note_LoginWidget::Signal_OptTabSelect, &M::OptTabSelect>,
    wire<&M::LoginWidget, &Note_LoginWidget::Signal_LoginClose, &M::OptLoginClose>,
    wire<&M::LoginWidget, &Note_LoginWidget::Signal_SocialLogin, &M::OptSocialLogin>,
    wire<&M::LoginWidget, &Note_LoginWidget::Signal_OptFindPass, &M::OptFindPassWidget>,
    wire<&M::MailInputWidget, &Note_MailInputWidget::Signal_EmailCertSend, &M::OptEmailCertSend>,
    wire<&M::MailInputWidget, &Note_MailInputWidget::Signal_MailInputClose, &M::OptMailInputClose>,
    wire<&M::NotifyWidget, &Note_NotifyWidget::Signal_NotifyClose, &M::OptNotifyClose>,
    mailAskedAgain,
    self<&M::Signal_SocialLogin, &M::OptLogin>,
    // The account flow's steps that reach beyond the account: the automatic
    // login sent as the form's is, the crash logs or the notice after a
    // login, and the keys and cursor after a logout left window mode.
    from<&M::Account, &AccountFlow::loginDue, &M::OptLogin>,
    accountClearsPanels,
    accountSlides,
    from<&M::Account, &AccountFlow::noticeCheckDue, &M::OptNoticeCheck>,
    from<&M::Account, &AccountFlow::windowModeLeft, &M::UpdateGlobalShortcutKeys>,
    from<&M::Account, &AccountFlow::windowModeLeft, &M::OptSetCursor>,
    // The social login's poll asks the service through the window's slot.
    from<&M::Account, &AccountFlow::socialCheckDue, &M::SocialLoginCheck>,
    // After the notice, or with none to show, window mode comes as chosen.
    from<&M::Notices, &NoticeFlow::windowModeDue, &M::OptWindowMode>,
    // After a crashed run: the notice check follows the crash logs' upload,
    // and the project open at the crash is opened again when asked.
    from<&M::CrashLogs, &CrashLogUpload::noticeCheckDue, &M::OptNoticeCheck>,
    reopenAfterCrash,
    // Settings window: the settings button of every bar, its backdrop, the
    // device page's hot-plug refill and level bar.
    SettingsWindowRows,
    // The panels that show a setting follow the settings record.
    SettingsViewRows,
    // Developer tools, the older bars and popups, the clip art and the
    // animated page list.
    DeveloperPanelRows,
    OlderPanelRows,
};

} // namespace

wiring::Table wiring::ConnectionTable()
{
    static const std::vector<Row> rows = [] {
        std::vector<Row> laidOut;
        for (const Entry& e : kConnections) {
            if (e.row) {
                laidOut.push_back(e.row);
                continue;
            }
            const Table run = e.run();
            laidOut.insert(laidOut.end(), run.rows, run.rows + run.size);
        }
        return laidOut;
    }();
    return {rows.data(), rows.size()};
}

void Note_MainDialog::ConnectPanels()
{
    wiring::walk(*this, wiring::ConnectionTable());
    StartFunctionLog();
}
