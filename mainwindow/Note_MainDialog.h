#pragma once

// The one main window of Vistrel. Every feature keeps its state here and adds its
// methods in a MainDialog_*.cpp file of its own folder; the blocks below say
// which subsystem owns which members.

#include <QAudioDeviceInfo>
#include <QColor>
#include <QCursor>
#include <QDialog>
#include <QFuture>
#include <QFutureWatcher>
#include <QHash>
#include <QImage>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QPalette>
#include <QNetworkReply>
#include <QMap>
#include <QPainterPath>
#include <QPointer>
#include <QRect>
#include <QSplashScreen>
#include <QSystemTrayIcon>
#include <QString>
#include <QStringList>
#include <QTabletEvent>
#include <QTime>
#include <QVector>

#include <memory>
#include <functional>

#include "mainwindow/buttons/ButtonData.h"
#include "mainwindow/startup/ScreenLayout.h"

#include "camera/devices/DevicesController.h"
#include "core/brand/Brand.h"
#include "core/language/LanguageTexts.h"
#include "core/records/CamDeviceInfo.h"
#include "core/records/NoteInfo.h"
#include "core/records/UserLogData.h"
#include "core/settings/ConfigInfo.h"
#include "mainwindow/startup/LazyPanel.h"
#include "settings/SettingsController.h"
#include "drawing/CueMarkLog.h"
#include "drawing/InputController.h"
#include "drawing/ToolCursors.h"
#include "online/upload/UploadController.h"
#include "online/web/OnlineSession.h"
#include "online/web/UpdateOffer.h"
#include "pages/BoardController.h"
#include "pages/gestures/GestureController.h"
#include "pages/gestures/GestureWindow.h"
#include "pages/images/PictureController.h"
#include "pages/images/PictureInsertWindow.h"
#include "pages/notes/NotePagesWindow.h"
#include "pages/notes/PageLogController.h"
#include "pages/objects/ContextBarWindow.h"
#include "pages/objects/SelectionController.h"
#include "pages/view/PageRenderController.h"
#include "pages/view/ViewController.h"
#include "pages/objects/ObjectMenuWindow.h"
#include "pages/objects/SelectToolWindow.h"
#include "pages/view/ZoomRenderWindow.h"
#include "pages/view/ZoomWindow.h"
#include "pages/PageViewWindow.h"
#include "pages/capture/CaptureWindow.h"
#include "pages/multiwrite/MultiWriteWindow.h"
#include "pages/spotblind/SpotBlindWindow.h"
#include "recording/clock/RecordClock.h"
#include "recording/control/EncoderWait.h"
#include "recording/control/RecordingController.h"
#include "recording/control/RecordRoad.h"
#include "recording/MonitorChooserSet.h"
#include "recording/CountDownEnd.h"
#include "recording/contents/ContentsPackRun.h"
#include "recording/RecordAreaChoice.h"
#include "recording/RecordPhaseView.h"
#include "recording/RecordTimeView.h"
#include "recording/restore/RecordRestoreFlow.h"
#include "storage/OpenProjectPath.h"
#include "storage/ProjectSession.h"
#include "storage/ProjectStore.h"
#include "mainwindow/WindowTasks.h"
#include "mainwindow/FormController.h"
#include "documents/ExportController.h"
#include "documents/ImportController.h"
#include "documents/filedlg/FileDialogPlace.h"
#include "documents/office/ConversionController.h"
#include "mainwindow/tray/TrayEntries.h"
#include "storage/ProjectTypes.h"
#include "windowmode/highlight/CursorHighlight.h"
#include "windowmode/overlay/WindowModeController.h"
#include "windowmode/overlay/WindowModeWindow.h"

#include <atomic>

class QAction;
class QAudioInput;
class AudioInfo;
class QMenu;
class QCloseEvent;
class QRubberBand;
class QScrollBar;
class QScreen;
class QLabel;
class QPushButton;
class QTimer;
class QGestureEvent;
enum class LabelState : int;

namespace Ui {
class Note_MainDialog;
}
namespace devices {
class DeviceMonitor;
class AudioEndpointMonitor;
}
namespace winmsg {
struct Message;
class Receiver;
}
namespace online {
class WebForm;
class WebReply;
struct OnlineSettings;
}
namespace ferrowen {
class Bridge;
}

// Panels, bars, popups and dialogs of the other subsystems; each is created in
// mainwindow/startup/MainDialog_Panels.cpp once its class exists.
class BackGroundWidget;
class ReadyCameraWidget;
class RecordAreaWidget;
class CountDownWidget;
class MonitoringDlg;
class MasterModedlg;
class HighlightWidget;
class WindowModeLaserWidget;
class PageListQmlWidget;
class PageListAniWidget;
class ControlWidget;
class EnvSetDlg;
class SettingsFlow;
class UpdateFlow;
class PenDriverLink;
class AccountForms;
class AccountFlow;
class InputPopup;
class UploadPanels;
class UsageReportSend;
class NoticeFlow;
class CrashLogUpload;
class FileEnvSetDlg;
class NoticeDlg;
class MonitorSelectDlg;
class MonitorSelectDlg2;
class ToolDlg_Ruler;
class ToolDlg_Protractor;
class ToolDlg_Compass;
class clipart;
class StrokeSmoother;
class DocConverter;
struct PdfRendererApi;
class Note_ToolWidget;
class Note_ToolWidgetNew;
class Note_RightMenuWidget;
class Note_RightMenuWidgetNew;
class Note_FloatingWidget;
class Note_FloatingWidgetNew;
class BoardToolBar;
class Note_MultiWriteBtnsWidget;
class Note_MultiWriteBtnsWidgetNew;
class Note_HorizontalWidget;
class Note_BottomToolbarWidget;
class Note_AddMenuWidget;
class Note_RedoWidget;
class Note_BgWidget;
class Note_BgWidget2;
class Note_BgWidget3;
class Note_BgWidget_Disp_Rotate;
class Note_MenuWidget;
class Note_PDFLoadWidget;
class Note_ImageLoadWidget;
class Note_PageExportWidget;
class Note_ContentsUploadWidget;
class Note_ContentsUploadLoginWidget;
class Note_ContentsUploadInfoWidget;
class Note_ContentsUploadSetWidget;
class Note_MultiWrite;
class Note_PenWidget;
class Note_PenWidgetNew;
class Note_FigureWidget;
class Note_FigureWidgetNew;
class Note_EraseWidget;
class Note_EraseWidgetNew;
class Note_ColorWidget;
class Note_ColorWidgetNew;
class Note_RecordSelectWidget;
class Note_RecordSelectWidgetNew;
class Note_PageWidget;
class Note_ConfigWidget;
class Note_ZoomSelectWidget;
class Note_ZoomSelectWidgetNew;
class Note_InfoWidget;
class Note_UseEnvWidget;
class Note_FolderWidget;
class Note_ContentsSetWidget;
class Note_RecCameraSetWidget;
class Note_RecMicSetWidget;
class Note_RecScreenSetWidget;
class Note_OptionWidget;
class Note_LanguageWidget;
class Note_SpotWidget;
class Note_BlindWidget;
class Note_WindowModeDialog;
class Note_WindowModeFloatingWidget;
class Note_WindowModeFloatingWidgetNew;
class Note_ScreenSelectWidget;
class Note_ScreenSelectWidgetNew;
class Note_NaviWidget;
class Note_InputWidget;
class Note_FileNameWidget;
class Note_PageSelectWidget;
class Note_CaptureFloatingWidget;
class Note_CaptureFloatingWidgetNew;
class Note_CaptureAreaWidget;
class Note_CamPreviewWidget;
class Note_ImageSelectWidget;
class Note_LoadingWidget;
class Note_PauseWidget;
class Note_LoginWidget;
class Note_NotifyWidget;
class Note_MailInputWidget;
class DeleteAccountWidget;
class Note_ProgressWidget2;
class SelectDlg;
namespace kestrum
{
class KestrumEngine;
}

class Note_MainDialog : public QDialog, public LanguageTexts
{
    Q_OBJECT

public:
    Note_MainDialog(QWidget* parent, bool bUpdate);
    ~Note_MainDialog() override;

    Note_MainDialog(const Note_MainDialog&) = delete;
    Note_MainDialog& operator=(const Note_MainDialog&) = delete;

    // ---- construction and geometry (mainwindow/) ---------------------------
    void InitDialog1(bool bFlag);
    void InitDialog2(bool bUpdate);
    // Steps of the construction and of InitDialog2 (mainwindow/MainDialog_Construction.cpp).
    void SetUpForm();
    void WatchScreenTurns();
    void ListenToOtherPrograms();
    // Steps of the teardown (mainwindow/MainDialog_Teardown.cpp).
    void StopOutsideServices();
    void KeepOrForgetProjectForRecovery();
    void InitScreenMetrics();
    void MakeCursors();
    void MakeRotationCover();
    void StyleScrollBars();
    void StyleRecordLabels();
    void TakeTouchAndPenInput();
    QString GetDisplayOrientation() const;
    void CollectTouchWidgets(QVector<QWidget*>& list);
    // Panels by member name, for the code that treats many panels alike (the
    // back key, the restore from window mode). A panel registers where it is
    // created; a name nobody registered is a panel this build does not have.
    void RegisterPanel(const QString& name, QWidget* panel);
    // A panel built when first used: its maker, and its name when listed.
    void KeepPanelMaker(const char* name, std::unique_ptr<PanelMaker> maker);
    void UnregisterPanel(const QString& name);
    QStringList PanelNames() const;
    // The tray icon and its menu; a second create does nothing.
    void createTrayIcon();
    void updateTrayMenu(bool recording);
    void RemoveTrayIcon();
    QString TrayEntryText(int key, int shortcut) const;
    void FillTrayMenu(bool recording);
    QWidget* Panel(const QString& name) const;
    QWidget* BuiltPanel(const QString& name) const; // none when not built yet
    bool PanelVisible(const QString& name) const;
    void HidePanel(const QString& name);
    // The restore of a minimised window ends window mode's panels.
    void RestoreFromWindowMode();

    // ---- button skins (mainwindow/buttons) ---------------------------------
    void InsertBtnData(const QString& key, const QString& folder, const QString& image,
                       const QString& toolTip, const QString& suffix);
    QString GetBtnStyleSheet(const QString& key, QString& toolTip) const;
    void SetBtnStyle(QWidget* button, int width, int height, const QString& key);
    void SetButtonDatas();
    void SetMainBtnImages();
    // Shows or hides the window's own bar widgets.
    void updateBtnsVisible(bool visible);

    // Text of key `key` of a language group, by the language file's index rule.
    QString LangText(const QString& group, int key) const;

    // ---- settings and language (settings/, panels/language) -----------------
    void LoadConfigInfoData(bool bInit, bool bKeepOnline);
    void SetPathInfo();
    void LoadLanguageFile();
    void SetConfigData();
    // developer tools: debug overlay, master-mode dialog, event monitor (mainwindow/diagnostics)
    void SetDebugOverlay();
    // The debug overlay's labels while it is shown: the pointers' (0..10) and
    // the window and screen positions.
    const QLabel* DebugPenLabel(int pointer) const;
    const QLabel* DebugPosLabel() const;
    const QLabel* DebugGlobalPosLabel() const;
    void DebugPenPos(int action, int pointer, int x, int y);
    void setModelItem(class QStandardItemModel* model, int row, int column, QString text);

    // ---- drawing engine (drawing/) ------------------------------------------
    void MultiPointerAll(int penid, int event, int xpnt, int ypnt);
    void ClickColorBtnNew(int colorIndex, int flag);
    void AddDebugLog(int target, QString text, int value);
    // The pointer pipeline, event records, tools and undo list of this window
    // (drawing/DrawingEngine.h), made on first use.
    class DrawingEngine& Draw();
    // The paths, filters and developer switches of the settings and the
    // user settings of the run (settings/); Config() reads the latter.
    SettingsController& Settings() { return m_settings; }
    const SettingsController& Settings() const { return m_settings; }
    const ConfigInfo& Config() const { return m_settings.config(); }
    // The settings window's opening and closing and the record's writing
    // with what the window knows (settings/flow).
    class SettingsFlow& SettingsWindowFlow() { return *m_settingsFlow; }
    void MakeFlows();
    // The input state between events, the tool cursors and the recording's
    // cue marks.
    InputController& Pointer() { return m_pointer; }
    const InputController& Pointer() const { return m_pointer; }
    const ToolCursors& Cursors() const { return m_cursors; }
    CueMarkLog& Marks() { return m_cueMarks; }
    const CueMarkLog& Marks() const { return m_cueMarks; }
    void MousePressOpt(int penIdx, int x, int y, bool useStoredTime = false, bool synthetic = false);
    void MouseMoveOpt(int penIdx, int x, int y, bool useStoredTime = false, bool synthetic = false);
    void MouseReleaseOpt(int penIdx, int x, int y, bool useStoredTime = false);
    bool IsDrawOperation(int penIdx);
    bool InsertEventData(int index, int sd);
    void RedrawFromEventData(bool bAll = true, bool bExport = false);
    void RedrawFromEventData_ViewOnly(bool useGivenScroll = false, int h = 0, int v = 0, QImage* target = nullptr,
                                      bool repaint = true, double scale = -1.0);
    bool IsTouchOnButtonOrWidget(int x, int y);
    void SetUndoRedoBtnState();
    void OptDrawBtn(int nPenIdx = 0, bool bFlag_SocketSend = true, bool b_Flag_setCheck = true, int nLevel = -1);
    void SetMultiWriteDraw(int idx, int InstanceNum);
    void ApplyPenWidth(bool bFlag_SocketSend = true);
    void SyncViewToDrawing();
    // The bar in use when it is the floating bar (drawing/MainDialog_Openers.cpp).
    Note_FloatingWidgetNew* SourceBar(int px) const;
    // The tool buttons' popups, their places and their closing
    // (drawing/window/ToolOpeners.h), made on first use.
    class ToolOpeners& Openers()
    {
        if (!m_openers)
            MakeToolOpeners();
        return *m_openers;
    }
    void MakeToolOpeners();
    // Double tap and double click on the page (drawing/MainDialog_DoubleTap.cpp).
    void SetDoubleTabState(QPoint dtab_pos, bool run_undo);
    void DoubleTabMoveFloatingMenu(int x, int y, bool run_undo);
    // Shortcut keys (drawing/MainDialog_Shortcuts.cpp).
    void ShortCutKeyQuenda(bool ctrl, bool shift, bool alt, QString key);
    void ShortCutKeyWindowMode(bool ctrl, bool shift, bool alt, QString key);
    // Takes the window-mode shortcuts from other programs while window mode
    // lasts, and gives them back when it ends.
    void UpdateGlobalShortcutKeys();
    // The shortcuts of the board and of window mode (drawing/window/ShortcutKeys.h), made on first use.
    class ShortcutKeys& Keys()
    {
        if (!m_keys)
            MakeShortcutKeys();
        return *m_keys;
    }
    void MakeShortcutKeys();
    // Eraser choice and erase all (drawing/MainDialog_Eraser.cpp).
    void OptEraseBtn(bool bFlag_SocketSend = true);
    void NoteClear(bool is_delete);
    // The eraser's choices and erase-all (drawing/window/EraserChoice.h), made on first use.
    class EraserChoice& Eraser()
    {
        if (!m_eraser)
            MakeEraserChoice();
        return *m_eraser;
    }
    void MakeEraserChoice();
    // Tool, colour and width choices (drawing/window/ToolChoice.h), made on first use.
    class ToolChoice& Tools()
    {
        if (!m_tools)
            MakeToolChoice();
        return *m_tools;
    }
    void MakeToolChoice();
    // The older row of mode buttons (drawing/window/OldToolButtons.h), made on first use.
    class OldToolButtons& OldButtons()
    {
        if (!m_oldButtons)
            MakeOldToolButtons();
        return *m_oldButtons;
    }
    void MakeOldToolButtons();
    // Undo and redo and their buttons (drawing/window/UndoButtons.h), made on first use.
    class UndoButtons& Undo()
    {
        if (!m_undo)
            MakeUndoButtons();
        return *m_undo;
    }
    void MakeUndoButtons();
    // The pointer pipeline and the page's redraws (drawing/window/PointerPipeline.h), made on first use.
    class PointerPipeline& Pipeline()
    {
        if (!m_pipeline)
            MakePointerPipeline();
        return *m_pipeline;
    }
    void MakePointerPipeline();
    // The engine and its hooks into the window (mainwindow/startup/MainDialog_DrawingParts.cpp).
    class DrawingEngine& MakeDrawingEngine();
    // Drops onto the page (drawing/window/PageDrop.h), made on first use.
    class PageDrop& Drop()
    {
        if (!m_drop)
            MakePageDrop();
        return *m_drop;
    }
    void MakePageDrop();
    // Closes the popups a press misses; m_isClear then says whether it must stop.
    void CloseOpenSubButtons(QPoint pos);
    // The window's mouse, touch and tablet events (drawing/window/WindowInput.h),
    // made first thing in the window's construction (mainwindow/startup/MainDialog_DrawingParts.cpp).
    class WindowInput* Input() const { return m_input.get(); }
    // The wheel and the window's moves, resizes and state changes (drawing/window/WindowChanges.h).
    class WindowChanges* Changes() const { return m_changes.get(); }
    void MakeWindowInput();
    // Puts back the window cursor the recording countdown kept.
    void RestoreCountDownCursor();
    // Drops (drawing/MainDialog_Drop.cpp).
    void ShowDebugPosition(QPoint pos);
    void SetBtnChecked(int kind, bool check);
    void RecognizeSmartShape(int slot);

    // ---- objects, pages and view (pages/) -----------------------------------
    void ChangeNaviPosition();
    // zoom and scroll of the page view (pages/view)
    void ZoomByScale(float scale, bool bKeepPos, int x, int y, bool bFlag);
    void ZoomAnimation(int x1, int y1, int x2, int y2);
    void UpdateImageByScrollBar(int hor, int ver);
    void ScrollByPointerMove(int index, bool bRecTime);
    bool CheckValidImage(QImage* image, QString name);
    // The zoom commands, their band and the drag of a zoomed page, made on first use.
    class ZoomWindow& Zoom();
    // The select tool's zoom band and its way back to the bar's drawing tool.
    void ShowZoomBand(QPoint press, QPoint current);
    void RestoreBarDrawingTool();
    int GetCurrentPageObjectCount() const;
    void StartPdfDropTimer();
    void PdfPreloadStop();
    // background PDF render and preload (pages/view/ZoomRenderWindow.h)
    void StartPDFRenderBackground(bool render, bool bUseScrollPos, QPoint scrollPos, bool bDisplayTempZoom,
                                  double prevScale, double pageWidth, double pageHeight, int invert, bool unused);
    void ZoomByScaleFinish_Part(bool bPdfSize);
    void ZoomByScaleFinish_All();
    // A zoom whose render finished while a press held the page ends at the release.
    void FinishZoomAfterHeldPress();
    void PdfPreloadStart();
    void PdfPreloadNote(int index);
    // Made on first use, with the PDF renders' state.
    class ZoomRenderWindow& ZoomRenderer();
    // Pages (file, 0-based page) the renderer shows but whose one-page PDF
    // could not be made: the user is told and offered a repair (documents/).
    void TellUnpreparedPages(const QVector<QPair<QString, int>>& failed);
    // Stops both zoom renders and waits for them (before the PDF library goes).
    void StopBackgroundRenders();
    void UpdateImageByScrollBarWithImage(int hor, int ver, QImage* pImage);
    void UpdateNaviImage();
    // touch gestures (pages/gestures), made on first use
    class GestureWindow& TouchGestures();
    void RouteGesture(QGestureEvent* event);
    void processPinchZoom(QGestureEvent* event);
    void processPinchZoomFinish();
    void GestureTransformObject(double scale, double angle);
    void GestureTransformObject_Up(double angle);
    void GestureResizeObject_Up(double scale);
    // The touch ended before an object gesture finished: commits it and
    // releases pen 0 at (x, y). False when no object gesture was active.
    bool CommitObjectGestureOnTouchEnd(int x, int y);
    // The show-view flag: clear while the pinch preview covers the view.
    void SetShowView(bool show);
    void Init_obj_select_btns(double ratio);
    // The selection frame's guide buttons, children of the window.
    class ObjectGuideWindow* MakeObjectGuides(double ratio);
    QVector<QWidget*> ObjectGuideWidgets() const;
    void InitNewBoardNote(int kind);
    // notes and page navigation (pages/notes), their window steps made on first use
    class NotePagesWindow& Notes();
    void ShowNotePage();
    void OpenNotePage(int type, QString name, QString path, bool page_option);
    void DisplayPageNumber(bool redraw);
    void SetNextPageBtn();
    QImage CreateBackgroundImage(QString name);
    QString GetCurTimeString();
    QString GetDateTimeString();
    // selecting and changing drawn objects (pages/objects)
    class SelectTool& Select();
    void InstallSelectTool();
    void SelectListClear();
    void DrawSelectObjectArea();
    void FindObjectFromPoint(int x, int y, int x2, int y2, int type);
    void FindObjectFromArea(int x1, int y1, int x2, int y2, int type);
    void OptLassoToolOnOff(bool is_on);
    // multi-writer mode (pages/multiwrite)
    void OptMultiWriteHide();
    // The mode's strips, bars and buttons, made on first use.
    class MultiWriteWindow& MultiWriter();
    // The selection's context bar, made on first use.
    class ContextBarWindow& ContextBar();
    void OptRightMenu(QPoint pt);
    bool IsPointInBoundaryArea(QPoint pt);
    void CopyObject(bool bCut);
    void PasteObject();
    // Counts a use of a function unless the window is handed over.
    void CountUse(int code);
    // Makes the select tool current on the bars of the menu location in use.
    void SelectToolOnActiveBars(bool checked);
    // Copy, cut, paste and the page inversions of the context bar
    // (pages/objects/ObjectMenuWindow.h), made on first use.
    class ObjectMenuWindow& ObjectMenu();
    // The select tool's hooks and tool entries (pages/objects/SelectToolWindow.h), made on first use.
    class SelectToolWindow& SelectWindow();
    // The copy buffer holds objects to paste.
    bool HasCopiedObjects() const;
    // picture objects and captures (pages/images, pages/capture): a picture
    // file becomes an object of pen touchidx; false when nothing was added
    // Pictures put on the page as objects (pages/images), made on first use.
    class PictureInsertWindow& PictureInsert();
    bool CreateImageFile(QString source, int select, QString name);
    bool RunCaptureInQuenda(QRect capRect);

    // ---- project storage (storage/) -----------------------------------------
    void OpenFileInThread(QString path);
    // Bodies of the save and load tasks: they work on the job handed to them
    // and never touch a widget.
    void SaveProjectFile();
    void LoadProject();
    void SaveCurrentPageImage(bool redraw);
    // The save, open and new-lecture roads' window side, and the autosave's
    // (mainwindow/startup/MainDialog_Storage.cpp): made on first use.
    class ProjectFlow& ProjectRoads();
    class AutosaveFlow& Autosaves();
    // The clip-art browser's window side (mainwindow/startup/MainDialog_PanelParts.cpp).
    class ClipartPlacement& ClipartPlaces();
    // The page list's opener (mainwindow/startup/MainDialog_PanelParts.cpp).
    class PageListOpener& PageListOpening();
    // The page chooser popup (mainwindow/startup/MainDialog_PanelParts.cpp).
    class PageChooserPopup& PageChooser();
    // The configuration hub and its side panels (mainwindow/startup/MainDialog_PanelParts.cpp).
    class ConfigPanels& SettingPanels();
    // The board's state, changed through its controller's methods.
    BoardController& Board() { return m_board; }
    const BoardController& Board() const { return m_board; }
    // The page view's zoom, scroll, page and PDF; its background render;
    // touch gestures; the selection; pictures and captures; the page log of
    // a running recording: each changed through its controller's methods.
    ViewController& View() { return m_view; }
    const ViewController& View() const { return m_view; }
    PageRenderController& PageRender() { return m_pageRender; }
    const PageRenderController& PageRender() const { return m_pageRender; }
    GestureController& Gestures() { return m_gestures; }
    const GestureController& Gestures() const { return m_gestures; }
    SelectionController& Selection() { return m_selection; }
    const SelectionController& Selection() const { return m_selection; }
    PictureController& Pictures() { return m_pictures; }
    const PictureController& Pictures() const { return m_pictures; }
    PageLogController& PageLog() { return m_pageLog; }
    const PageLogController& PageLog() const { return m_pageLog; }
    // The account and usage session, changed through its methods (online/).
    OnlineSession& Session() { return m_session; }
    const OnlineSession& Session() const { return m_session; }
    // A social login is being polled for its token.
    bool SocialLoginPolling() const;
    // The update manager's bridge; null before start-up made it.
    ferrowen::Bridge* UpdateBridge() const { return m_ferrowen.get(); }
    // The update offer's flags, changed through its methods (online/web/).
    UpdateOffer& Updater() { return m_updateOffer; }
    const UpdateOfferState& UpdateState() const { return m_updateOffer.state(); }
    // The contents upload, changed through its controller's methods (online/upload/).
    UploadController& Uploader() { return m_upload; }
    const UploadState& Upload() const { return m_upload.state(); }
    // Window mode's state, changed through its methods (windowmode/).
    WindowModeController& WindowMode() { return m_windowMode; }
    const WindowModeController& WindowMode() const { return m_windowMode; }
    // A recording's state and its sequence, changed through the controller's methods (recording/).
    RecordingController& Recording() { return m_recording; }
    const RecordingState& Rec() const { return m_recording.state(); }
    // The restore of cut recordings: its question, task and finished dialog.
    RecordRestoreFlow& RestoreFlow() { return m_restoreFlow; }
    // The cameras and microphones, changed through their methods (camera/).
    DevicesController& Devices() { return m_devices; }
    const DevicesController& Devices() const { return m_devices; }

    // The window's own flags (mainwindow/).
    FormController& Form() { return m_form; }
    const FormController& Form() const { return m_form; }
    // Measures of the screen the window was laid out for.
    double DpiRatio() const { return dpiRatio; }
    int ViewWidth() const { return m_view_width; }
    int ViewHeight() const { return m_view_height; }
    const ScreenLayout::Metrics& Metrics() const { return m_metrics; }
    const QString& UiFont() const { return m_strFont; }
    int UiFontSize() const { return m_nFontSize; }
    // The view the board is laid out for, and the scale of everything.
    void SetViewSize(int width, int height);
    void SetDpiRatio(double ratio) { dpiRatio = ratio; }
    // The skins of the window's own buttons.
    const ButtonTable& BtnData() const { return m_vecBtnData; }
    // The tray icon of window mode and its entries.
    const TrayEntries& Tray() const { return m_tray; }
    // Open choosers of the setting "SelectMonitor", and of the recording-area tool.
    const std::vector<MonitorSelectDlg2*>& MonitorChoosers() const { return m_monitorChoosers.settingChoosers(); }
    const std::vector<MonitorSelectDlg*>& RecordMonitorChoosers() const { return m_monitorChoosers.areaChoosers(); }
    // A chooser of "SelectMonitor" joins the set the next choice closes.
    void KeepMonitorChooser(MonitorSelectDlg2* dlg) { m_monitorChoosers.keepSettingChooser(dlg); }
    // The window owns the window-mode bar and the cursor highlight, which have no parent.
    void OwnWindowModeBar(QWidget* bar) { m_winModeBarOwner.reset(bar); }
    void OwnHighlight(QWidget* highlight) { m_highlightOwner.reset(highlight); }

    // The project's path and save road (storage/).
    ProjectSession& Project() { return m_project; }
    const ProjectSession& Project() const { return m_project; }
    // The save and load jobs, the last load and the autosave (storage/).
    ProjectStore& Store() { return m_store; }
    const ProjectStore& Store() const { return m_store; }
    // Watchers of the background tasks.
    WindowTasks& Tasks() { return m_tasks; }
    const WindowTasks& Tasks() const { return m_tasks; }
    int GetTotalObjectCount();
    // Base image of a page (board, template, picture or PDF page) fitted to
    // the view; the note's option, alignment and invert flags come along.
    void SetInitImage(QString path, int page, int type, bool bLoad, int pageOption = 0, int pageBatch = 0,
                      bool isInvert = false, bool isGrayScaleInvert = false, double zoom = 1.0);
    // What a fitted page leaves free along the top and bottom for a docked bar, at zoom 1.0.
    int FittedPageBarDepth() const;
    // The same for a PDF page of pw x ph units: none for a page of the view's own size.
    int FittedPageBarDepth(double pw, double ph) const;
    // The page view's picture and painting, made on first use.
    class PageViewWindow& PageViewer();

    // ---- window mode (windowmode/) ------------------------------------------
    void GotoWindowMode();
    // The way into window mode and back, the overlay and the laser view
    // (windowmode/overlay/WindowModeWindow.h), made on first use.
    class WindowModeWindow& WinModeWindow();
    // Tells the interactive-pen driver "Window" (mouse) or "Panser" (pen).
    void SendDriveMode(const QString& mode);
    // The cursor highlight's place and fill (windowmode/highlight).
    const CursorHighlight& Highlight() const { return m_cursorHighlight; }

    // ---- devices (camera/) ---------------------------------------------------
    void getDeviceInfo();
    void getCameraSettingInfo();
    // The device probe's window side (camera/), made on first use.
    class DeviceProbe& DeviceProbes();
    void CheckUSBDevice();
    // What opens a listed device: its /dev/video node or sound-server source.
    QString DeviceNode(const QString& name) const;
    void initializeAudio(const QString& microphone);
    void Mic_deviceChanged(const QString& strMicName);
    void StopMicLevel();
    void ShowMicLevel(int percent);
    // The stored recording settings onto the hub and its three panels.
    void SetRecordingPanelsConfigData();

    // ---- recording (recording/) ---------------------------------------------
    void ScreenInfoClear();
    void ClearRecordMonitorSelect();
    // The record clock (recording/MainDialog_RecordClock.cpp): the start sets it
    // to the encoder's position, the resume to the pause position plus the
    // encoder's offset; the pause reads it, the stop ends its dating.
    void RecClockStart(double encoderOffsetMs);
    int RecClockPause();
    void RecClockResume(double encoderOffsetMs);
    int RecClockStop();
    // Media position of an event made now: the clock, -1 when no recording runs.
    int RecClockElapsed() const;
    // The note's events count as made before the recording.
    void MarkRecordStartEvents();
    // Events of the piece that began at `from` (recPauseTime) move by shift ms.
    void ShiftEventTimes(int from, int shift);
    // Starts the once-a-second tick of a running recording.
    void StartRecTimeTask();
    // recording start, pause, stop, save and their triggers (recording/)
    void CreateRecordingControls();
    // The engine the recordings run on; tests put a fake in its place.
    void SetRecordingEngine(std::unique_ptr<kestrum::KestrumEngine> engine);
    kestrum::KestrumEngine* RecordingEngine() const { return m_recording.engine(); }
    // A start or a resume waits for the encoder's first position.
    bool RecordStarting() const { return Rec().m_encoderWait.waiting(); }
    // Starts a program detached (power-off, suspend after an automatic stop);
    // tests replace it.
    void SetDetachedRunner(std::function<bool(const QString&, const QStringList&)> runner);
    bool SetCheck_PreRecStart(int type);
    QStringList GetCountDownData();
    void PrepareRecScreen();
    void GetRecordAreaForScreenRecord();
    void SelectMonitorForScreenCapture();
    void RecAreaEdgeWidgetRun(QRect recRT);
    void RecAreaWidgetAllHide();
    void SaveRecData();
    void RecordStopped(bool ok);
    // The window's steps that follow the recording's phase, in one slot.
    void RecordPhaseChanged(RecordPhase phase, RecordPhase before);
    void PauseShiftReported();
    void ShowRecordSaving();
    bool IsMicrophoneNone(const QString& name) const;
    // A camera or sound recording's media, merged in the work folder, packed
    // with its pages into the contents archive.
    void PackRecordedContents(QString mediaFile);
    // The steps of the save that touch widgets, run on the GUI thread while
    // the save task waits.
    void RunOnGuiThread(const std::function<void()>& step);
    // The save of a stopped recording with the view it takes and puts back.
    class RecordSaveFlow& SaveFlow();
    // recorded contents and the restore of cut recordings (recording/contents, recording/restore)
    void ThreadRestoreFinished();

    // ---- popups and panels (mainwindow/popups) ------------------------------
    // Hides the open popups but the one named; a tool-bar instance 1 to 5
    // limits it to that instance's tool popups.
    void Widget_Clear(const QString& name, int MenuLevel = 0, int MultiWrite_InstanceNum = 0);
    // Stored pen, figure and eraser choices onto the tool popups and back
    // (popups/MainDialog_Popups.cpp).
    void RestoreToolPopups();
    void StorePopupToolChoices();
    void OptMenuAniWidget(QWidget* SetQWidget, QString strWidget, int real_Width, int nLevel = 0,
                          int nWidth1 = 0, int nWidth2 = 0, int nWidth3 = 0);
    // The redo button beside the undo button just pressed, hidden once nothing
    // is left to redo (popups/menus/MainDialog_Menus.cpp).
    void ShowRedoBesideUndo(int px, int py);
    void HideSpentRedo();
    // Colour slots, page buttons and top-bar slots (mainwindow/buttons).
    void SetColorBtn(QColor color);
    void SetColorBtnNew(QColor color, int colorIdx);
    void GetTopBtnCount(int& kind, int& count);

    // ---- writer bars of multi-writer mode (toolbar/multiwrite) ---------------
    // Writer bar of tool-bar instance 1..4, null for any other instance.
    Note_MultiWriteBtnsWidgetNew* WriterBar(int InstanceNum) const;
    // A pen or figure chosen for a writer shows on its bar and becomes its kind.
    void ShowWriterChoice(int InstanceNum, const QString& draw_name);

    // ---- docked tool bars and page bar (toolbar/docked) ----------------------
    // Bars along the edges for the menu location, kept clear of the scroll
    // bars while zoomed and laid out for the recording state.
    void MenuMoveAdjust();
    void MenuWidgetAdjustForVistrel();
    void PlaceBarsAfterResize();
    void InstallBarPlacement();
    // The tool bars of the menu location in use: 1 to 4 the first docked bar,
    // 5 the floating bar, 6 both docked bars; none for any other value.
    QVector<BoardToolBar*> MenuBars() const;
    // The bar in use that a board-mode click at x `px` came from: with both
    // docked bars, the one on that half of the window (neither on the middle
    // line).
    BoardToolBar* MenuBarAt(int px) const;
    void CheckDockedBars(int kind);
    // The bars check the colour slot the tools have chosen.
    void ShowColorSlot();
    // The bars' places (toolbar/docked), made on first use.
    class DockedBarPlaces& DockedBars() const;
    // The writer bars and their popups (toolbar/multiwrite), made on first use.
    class WriterBarPopups& WriterPopups() const;
    class PopupOpeners& Popups(); // the bars' popups opened and closed (popups/)

    // ---- online services (online/) ------------------------------------------
    bool IsOnline();
    void UserLogStart(const QString& userId);
    void UserLogEnd();
    // Takes one count of a usage type back, never below zero (a popup's own
    // signal counted a use the main window does not count).
    void FunctionLog_TakeBack(int type);
    // Counting starts once the bars and popups exist (end of start-up).
    void StartFunctionLog();
    // Account, notice, crash logs, usage report and update offer (online/).
    QString GetMacAddress();
    const online::OnlineSettings& Online();
    // Posts a form to the web service: the reply reaches replySlot, a failure
    // reaches errorSlot first. Null when the form could not be built.
    QNetworkReply* PostWebForm(const online::WebForm& form, void (Note_MainDialog::*replySlot)(),
                               void (Note_MainDialog::*errorSlot)(QNetworkReply::NetworkError) = nullptr);
    void StartAccountCheck();
    // A screen turned, resized, added or removed.
    void OnDisplayChange();
    void OptNoticeCheck(const QString& userId);
    void OptNoticeShow();
    // Restores recordings a previous run left unfinished (recording/).
    void OptRecordFileRestore();
    void SetLogFunction(online::WebForm& form);
    void checkEnableUpdate(int bEnableUpdate, int value);
    // The update question at start-up; the account check follows its answer.
    void StartUpdateCheck(bool bUpdate);
    // The update check and its question (online/UpdateFlow).
    class UpdateFlow& Updates() { return *m_updateFlow; }
    // The session ends: the close that follows comes from outside.
    void OnSessionEnds();
    void Send_Drive();
    // The pen driver's hand-shake (online/PenDriverLink).
    class PenDriverLink& PenDriver() { return *m_penDriver; }

    // ---- spotlight, blind, backdrops, progress (panels/, pages/spotblind) ----
    // The spotlight and blind covers, made on first use.
    class SpotBlindWindow& SpotBlind();
    // The backdrops, and the spotlight while shown, follow the window's size
    // (mainwindow/startup/MainDialog_PanelParts.cpp).
    void InstallCoverPlacement();
    class CoverPlacement& Covers();

    // ---- side menu and its panels (panels/menu, panels/config, panels/folder) --
    // Closes the side panels of the level and deeper but the one named
    // (Widget_Clear's share for the menu panels).
    void CloseMenuPanels(const QString& name, int MenuLevel);
    // The stored folders and language onto the folder and language panels.
    void SetMenuPanelsConfigData();

    // ---- options panel (panels/options) -------------------------------------
    // The stored options onto the panel's setters.
    void SetOptionWidgetData();

signals:
    void Signal_CancelExport();
    void Signal_StartPreview();
    void Signal_SetProgress(int currentPage, int totalPage);
    void Signal_SetMainProgress(QString text, int value, int total);
    void Signal_DrawRecTime();
    void Signal_ProgressWidget(QString text, QRect rect);
    void Signal_ProgressWidgetValue(int value);
    void Signal_ProgressWidgetValue(int value, int total);
    void Signal_ProgressWidgetStatus(QString text);
    void Signal_ProgressWidgetStatus(QString text, int value, int total);
    void Signal_ProgressWidgetStatusOnlyP(QString text, int value);
    void Signal_ProgressWidgetClose();
    // The window's close was accepted: the program ends (main connects it).
    void Signal_ProgramEnds();
    void Signal_ProgressWidgetStatusWin(QString text, int value, int total);
    void Signal_AllCaptureCounter(int counter, bool bUndo);
    void Signal_AreaCaptureCounter(int counter, bool bUndo);
    void Signal_MainDlgClose();
    void Signal_ExistCamera(bool exist);
    void Signal_SocialLogin(QString loginStr, int type);
    void Signal_AudioOutputPeak(float peak);
    void Signal_MicComboboxRefresh(QVector<QString> list);
    // The device lists were probed again after a hot-plug notice.
    void Signal_DevicesChanged();
    // The microphone level in per cent, for every level bar that shows it.
    void Signal_MicLevel(int percent);
    void Signal_AddDocumentFinished();
    void Signal_FileAddDocumentFinished();

public slots:
    // ---- main window (mainwindow/) -------------------------------------------
    void showSplash();
    void OptSetBtn(QPushButton* pBtn, QString strOption, int nWidth = 0, int nHeight = 0);
    void minimize();
    void keyBackClose();
    // The cursor highlight follows the mouse (hook message 2022).
    void FollowCursorHighlight();
    // The tray icon of window mode (mainwindow/tray).
    void Slot_TrayMode();
    void slot_menuShow();
    void slot_recordStart();
    void slot_recordStop();
    void slot_recordPause();
    void slot_panserMode();
    void slot_settingShow();
    void slot_trayClose();
    void slot_iconActivated(QSystemTrayIcon::ActivationReason reason);
    void OptDisplayOrientation();
    void OptScreenOrientationChanged(Qt::ScreenOrientation orientation);
    void OptSelectMonitor();
    void OptVirtureKeyboard();
    void Slot_ShowDeltaTitle(qreal delta);
    // A device appeared or went away (udev, PulseAudio). Components in this
    // process that have a device notice call it queued with a copy of their
    // text, in place of a message carrying a pointer.
    void Slot_DeviceChanged(const QString& what);
    // Bar slides, the second row, the old buttons and small popups
    // (mainwindow/buttons, mainwindow/popups).
    void OptHiddenBtns();
    void OptHiddenBtns_Visible(bool bVisible = false, bool bVisible_onlytrue = false);
    void OptTopBtn_Ani();
    void OptTopBtn_Hide();
    void OptTopBtn_Show();
    void OptBottomBtn_Ani();
    void OptBottomBtn_Hide();
    void OptBottomBtn_Show();
    void OptIWB();
    void OptFloatingColor(); // the older floating bar's colour popup
    void OptObjectClick();   // the older floating bar's object button
    void OptCaptureUndo();
    void OptCaptureCancel();
    void OptClipArt();       // opens or closes the clip-art browser
    void InsertClipArtImage(QString path);
    void BackGroundClipArtImage(QString path);
    void OptPageListNew();   // slides the animated page list in
    void OptFullScreen();
    void ClickObjectBtn(QString object_name, bool bChecked = true);
    void OptPen(int nType = 0);
    void OptErase(int nType = 0);
    void Slot_PageListHideAni();
    void Slot_PageListAniFinished();

    // ---- settings and language (settings/, panels/language) -----------------
    void SaveConfigData();
    void OptInitConfig();
    void OptSetLanguage(QString code);
    void OptLanguageWidget();
    void OptLanguageWidget_Hide();
    // settings window (settings/)
    void Slot_Env();
    void Slot_EnvClose();
    void Slot_Show_EnvSet();
    void Slot_EnvCoverEscape();
    void OptConfig_LaserShowTime(int value);
    void OptConfig_UseEnv(int value);
    // developer tools: debug overlay, master-mode dialog, event monitor (mainwindow/diagnostics)
    void OptDebug(bool on);
    void OptColl(bool on);
    void OptCursor(bool on);
    void OptInterpolation(bool on);
    void OptAntialiasing(bool on);
    void MasterDlg_Show();
    void OptMonitoringShow();
    void OptMonitoring(class QTableView* em, class QTableView* ed, class QTableView* fp, class QTableView* me,
                       class QTableView* ep, class QTableView* ur, class QCheckBox* chkEM, class QCheckBox* chkED,
                       class QCheckBox* chkFP, class QCheckBox* chkME, class QCheckBox* chkEP,
                       class QCheckBox* chkUR, class QRadioButton* qdk, class QRadioButton* qdc, int pen);
    void OptRemoveData();
    void OptTest_Listclear();
    void HorScrollBarReleased();
    void VerScrollBarReleased();

    // ---- drawing engine (drawing/) ------------------------------------------
    void setTabletEnter(QTabletEvent* event);
    void setTabletLeave(QTabletEvent* event);
    void ShortCutKey(QString keys);
    void ClickDrawBtn(QString draw_name, int InstanceNum = 0, int penIdx = -1);
    void ClickEraseBtn(QString erase_name, int InstanceNum = 0);
    void Slot_keyInputStatus(bool inputting);
    // Tool buttons of the board-mode bars, with the pressed button's position
    // (drawing/MainDialog_Openers.cpp).
    void OptNewPen(int px, int py);
    void OptNewColor1(int px, int py);
    void OptNewColor2(int px, int py);
    void OptNewColor3(int px, int py);
    void OptNewErase(int px, int py);
    void OptNewFigure(int px, int py);
    void OptNewUndo(int px, int py);
    void ClickColorBtn(QColor setColor, int penIdx = -1);
    void OptColorBtn(int penIdx = -1);
    void OptTransBtnCheck(bool bTrans);
    void ChangePenWidth(int val, int InstanceNum = 0, bool bFlag_SocketSend = true);
    void SetDisplayData(int idx);
    void OptSetMode(QString Mode);
    void OptSetCursor();
    void OptPreCheckBtn(QString strBtn = QString());
    void OptPreCheckBtnClick();
    void OptUndo();
    void OptRedo();
    void MultiPointer1(int event, int xpnt, int ypnt);
    void MultiPointer2(int event, int xpnt, int ypnt);
    void MultiPointer3(int event, int xpnt, int ypnt);
    void MultiPointer4(int event, int xpnt, int ypnt);
    void MultiPointer5(int event, int xpnt, int ypnt);
    void MultiPointer6(int event, int xpnt, int ypnt);
    void MultiPointer7(int event, int xpnt, int ypnt);
    void MultiPointer8(int event, int xpnt, int ypnt);
    void MultiPointer9(int event, int xpnt, int ypnt);
    void Widget_Clear_check(QPoint pos);
    // What the ruler, protractor and compass ask to draw (drawing/MainDialog_GeometryDraw.cpp).
    void OptTool_DrawLine(QPoint P1, QPoint P2);
    void OptTool_DrawArc(QRect rt, int nSt, int nEn);
    void OptTool_DrawEllipse(QRect Tool_Rect);

    // ---- geometry tools and their choosers (popups/geometry) -----------------
    void ClickToolBtn(QString tool_name);
    void OptNewTool(int px, int py);
    void OptAddMenu(int px, int py);

    // ---- project storage (storage/) -----------------------------------------
    void OpenQDSFile(QString path);
    void OptSaveFile(bool bSaveAs);
    void OptOpenFile();
    void OptNewLecture();
    void OptSaveAsFile();
    void Optsaveproj();
    void OptFileName(QString name);
    void ThreadSaveFileFinished();
    void ThreadLoadFileFinished();

    // ---- notes and page navigation (pages/notes) ----------------------------
    void OptPreNoteBtn(bool Coll_send_flag = false);
    void OptPostNoteBtn(bool Coll_send_flag = false);
    void OptNoteBtn(bool bFlag_SocketSend = false);
    void ChangeNote(QString note_name);
    void DeleteNote(QString note_name, bool bLast);

    // ---- selecting and changing drawn objects (pages/objects) ---------------
    void OptObjectBtn(bool bChecked);
    void OptNewSelectBtn(int px, QString btnName);
    void ClickRightMenuBtn(QString Btn_name);

    // ---- picture objects and captures (pages/images, pages/capture) ---------
    void OptLoadImageFile(QString image_file = QString());
    void OptImagePasteFromClipboard();
    void OptImageLoadWidget();
    void OptImageLoadWidget_Hide();
    void OptImage(); // the insert popup below the image button (popups/insert)
    void OptCapture();
    void GrapAreaInQuenda(QRect areaRect);
    void OptAllCapture();
    void OptAreaCapture();
    void OptBtnCapture(QPoint pPos);
    void OptGrabArea(QRect areaRect);
    void OptCaptureImport();
    void OptCamCapture(int nType = 0);
    void OptCamCaptureImage(QImage image);
    void ShowHiddenWidget();
    // The captures' grabs, overlays and bars, made on first use.
    class CaptureWindow& Capture();

    // ---- zoom and scroll of the page view (pages/view) -----------------------
    void ClickZoomBtn(QString zoom_name, bool bSetData_Contents = false);
    void OptZoomBtn();
    void Slot_ZoomRectAniFinished();
    void ChangeZoomMaphor(int val);
    void ChangeZoomMapver(int val);
    void UpdateImageByScrollBarHor(int val);
    void UpdateImageByScrollBarVer(int val);
    void HorScrollBarPressed();
    void VerScrollBarPressed();
    void ChangeScrollBar(int width_Value, int height_Value, bool bUpdateNaviImg);
    void ChangeScrollBar_release();
    void PDFRenderFinished_Part();
    void PDFRenderFinished_All();
    void PDFRenderCancel_Part();
    void PDFRenderCancel_All();
    void OptMenuDelete();
    void OptMenuAll();
    void OptMenuReset();
    void OptMenuCopy();
    void OptMenuCut();
    void OptMenuPaste();
    void OptMenuInvert();
    void OptMenuGrayScaleInvert();
    void Slot_ObjSelect_Delete();
    void Slot_ObjSelect_Menu();
    void Slot_ObjSelect_Rotate();
    void Slot_ObjSelect_Resize();

    // ---- multi-writer mode (pages/multiwrite) -------------------------------
    void OptMultiWriteWidget();
    void OptMultiWriteWidget_Hide();
    void OptMultiWrite(int count);
    void OptMultiWriteClose();

    // ---- documents (documents/) ---------------------------------------------
    void DirectLoadExternalPDF(QString path);
    void OpenDocuments();
    // An office document becomes a PDF beside it, off the GUI thread.
    void StartOfficeConversion(const QString& path, const QString& ext);
    void DropPdfTimer();
    void MakePDFPreviewImage(int page, QSize sizePreview, int page_option, int page_batch = 0);
    void AddDocuments(QString strFilePath, int page, bool bLast, int bPage, bool bInvert, int page_batch = 0);
    void AddFinished();
    void OptPDFLoadWidget();
    void OptPDFLoadWidget_Hide();
    void OptPDFLoadPopupWidgetClose();
    void ExportOperation(int type, int exportType, int nStart, int nEnd);
    void PageExportOperation(bool bOverwrite, QString sNotypeFileName, QString sType, int nStartNoteIndex,
                             int nEndNoteIndex, bool bSharing);
    void NoteSaveFinished();
    void Slot_CancelExport();
    void OptPageExportWidget();
    void OptPageExportWidget_Hide();
    void OptPageExportPopupWidgetClose();
    // file dialog, office documents, format and input popup (documents/filedlg,
    // documents/office, online/input)
    void Slot_FileEnv();
    void FileEnvClose();
    void OptFormatSelectWidget(QString strTemp, QRect RectTemp, QString sType, QString sPDFFileName);
    void OptInputWidget(QString strTemp, QLabel* labelTemp, QRect RectTemp, int nType = 1);
    void OptInputWidgetClose();
    void OptInputWidgetClose_Type2(QString sType, QString sPDFFileName);
    void OptPopupWidgetClose();
    void ThreadConvertPDFProgressFinished();
    void ThreadConvertPDFFinished();

public:
    // File dialog, office documents and the input popup (documents/filedlg,
    // documents/office, online/input).
    bool FileEnvShown() const;
    // The project commands close the file dialog when they go ahead.
    void CloseFileEnvForProject();
    // The progress task of an office conversion.
    void ConvertDocumentProgress();
    // An import's state, and an office document's conversion (documents/).
    ImportController& Import() { return m_import; }
    const ImportController& Import() const { return m_import; }
    ConversionController& Conversion() { return m_conversion; }
    const ConversionController& Conversion() const { return m_conversion; }

public:
    // Import and export state (documents/).
    // The PDF renders the window waits for (documents/): made on first use.
    class PdfPageTasks& PdfTasks();
    // The export's window side, and what the document classes ask of the
    // window (mainwindow/startup/MainDialog_Documents.cpp): made on first use.
    class PageExportRun& PageExports();
    class DocumentImportRun& Imports();
    // The running export's state (documents/).
    ExportController& Export() { return m_export; }
    const ExportController& Export() const { return m_export; }
    // Tasks that use the window (saves, conversion, restore, load): the window
    // closes, and is destroyed, only after they have finished.
    bool WindowTasksRunning() const;
    void FinishWindowTasks();
    void FinishRecordStop();
    void CloseWhenTasksEnd(bool fromOutside);
    // Panels going with the window call none of its slots.
    void DisconnectPanels();

public slots:

    // ---- devices (camera/) ---------------------------------------------------
    void OnUSBTimer();
    void OptProgressMic(bool bFlag);
    void OptSetMicDevice(QString strVal);
    // recording-settings hub and panels (camera/panels)
    void OptContentsSetWidget();
    void OptContentsSetWidget_Hide();
    void OptContentsSet_FileName(bool bSet);
    void OptConfig_CountDownRecScreen(bool bSet);
    void OptConfig_PreviewRecScreen(bool bSet);
    void OptConfig_WatermarkRecScreen(bool bSet);
    void OptConfig_CursorHighlight(bool bSet);
    void OptRecCameraSetWidget();
    void OptRecCameraSetWidget_Hide();
    void OptRecMicSetWidget();
    void OptRecMicSetWidget_Hide();
    void OptRecScreenSetWidget();
    void OptRecScreenSetWidget_Hide();
    void OptSetCameraDevice(QString strVal);
    void OptSetCameraRati(int value);
    void OptSetCameraVideoQuality(int value);
    void OptSetCameraFrameRate(int value);
    void OptSetMicAudioQuality(int value);
    void OptSetMicBitRate(int value);
    void OptPCSoundSet(bool bFlag);
    void OptSetScreenVideoQuality(int value);
    void OptSetScreenFrameRate(int value);
    void Slot_AudioOutputPeak(float peak);
    void ThreadAudioOutputPeakFinished();
    void Slot_CheckCameraExist();
    // camera preview and the picture-in-picture of screen recordings (camera/preview)
    void Slot_GetConfigCameraIndex();
    void OptPreviewSH(bool clicked = false);
    void Slot_CamPreviewShowForRecScreen();
    void Slot_CamPreviewHideForRecScreen();
    void Slot_Change_CamShape(int shape);
    void Slot_PreviewAssist_SetEdgeColor(QColor color);
    void Slot_ReadyCameraWidget(bool flag);
    void ClosePreviewCam();

    // ---- recording (recording/) ---------------------------------------------
    void OptRecordStop();
    void OptInitRecCam();
    void OptInitRecMic();
    void OptInitRecScreen();
    void Slot_MonitorSelected(int index);
    void Slot_ClearSelectMonitor();
    void DrawRecTime();
    void ThreadRecTimeFinished();
    void Slot_CountDownCompleted(int mode);
    // recording start, pause, stop and their triggers (recording/)
    void OptRecStart(int type);
    void OptRecordPause();
    void OptRecordResume();
    void OptResume();
    void OptNewRecord(int px, int py);
    void OptRecord(bool clicked, int nflag = 0);
    void OptCountDownStart(int type);
    void Slot_RunOptRecStart(int type);
    void OptWinModeRecordScreen();
    void Slot_StartRec(QRect rt);
    void ThreadRecordSaveFinished();
    // area tool and record-screen area choice (recording/)
    void OptSetBtnScreen(QPoint pPos);
    void SlotSelectRecordArea();
    void SlotSelectScreen();
    void Slot_RecordMonitorSelected(int mon_idx, QRect rect);
    void Slot_RecordMonitorCanceled();
    void Slot_RecordAreaRectChanged(QRect rt);
    void Slot_Set_ScreenRecordInfo(int mon_idx, QRect mon_rt);
    void Slot_ResetArea();
    void Slot_UserMonitorSelected(int mon_idx, QRect mon_rt);
    void Slot_ScreenInfoCancel();

    // ---- online services (online/) ------------------------------------------
    void Slot_FunctionLog_Count(int type);
    // account, notice, crash logs, usage report (online/)
    void OptLogin(QString loginStr, int type);
    void onGetLoginReply();
    void onLoginError(QNetworkReply::NetworkError error);
    void OptLoginWidget(bool bFirst = false);
    void OptTabSelect(int type);
    // The login form closed without a login: the board is used without an account.
    void OptLoginClose();
    void OptSignupWidget();
    void OptLogoutWidget();
    void OptSignup(QString signupStr);
    void onGetSignupReply();
    void onSignupError(QNetworkReply::NetworkError error);
    void OptEmailCertSend(QString strMail, int nType);
    void onGetEmailCertReply();
    void onGetEmailCertReply2();
    void onEmailCertError(QNetworkReply::NetworkError error);
    void onGetFindPassReply();
    void onFindPassError(QNetworkReply::NetworkError error);
    void OptFindPassWidget();
    void OptMailInputClose();
    void OptNotifyClose();
    // The account forms' answers on their panels (online/account).
    class AccountForms& AccountFormViews() { return *m_accountForms; }
    // The login form, the login's answer, the start-up check and the logout (online/account).
    class AccountFlow& Account() { return *m_account; }
    // The start notice's answer, window and close (online/notice).
    class NoticeFlow& Notices() { return *m_notice; }
    // The crash logs' upload after a crashed run (online/crash).
    class CrashLogUpload& CrashLogs() { return *m_crashLogs; }
    // The upload's panels, following the upload controller (online/upload).
    class UploadPanels& UploadViews() { return *m_uploadPanels; }
    void OptSocialLogin(int type);
    void SocialLoginCheck();
    void onGetSocialLoginReply();
    void onSocialLoginError(QNetworkReply::NetworkError error);
    void InitialLoginCheck();
    void Slot_Delete_Account();
    void onDeleteAccountReplay();
    void onDeleteAccountReplayError(QNetworkReply::NetworkError error);
    void onGetNoticeCheckReply();
    void onNoticeCheckError(QNetworkReply::NetworkError error);
    void NoticeClose();
    void onGetCrashLogUploadReply();
    void onCrashLogUploadError(QNetworkReply::NetworkError error);
    void CrashLogUploadProgress(qlonglong current, qlonglong total);
    void onGetUserLogReply();
    void OptInfoWidget();
    void OptInfoWidget_Hide();
    void OptTest();
    // contents upload: panels, content server and content service (online/upload)
    void OptContentsUpload();
    void OptContentsUploadWidget();
    void OptContentsUploadWidget_Hide();
    void OptContentsUploadLoginWidget();
    void OptContentsUploadLoginWidget_Hide();
    void OptContentsUploadInfoWidget();
    void OptContentsUploadInfoWidget_Hide();
    void OptContentsUploadSetWidget();
    void OptContentsUploadSetWidget_Hide();
    void OptIStreamLogin(QString strID, QString strPW);
    void OptIStreamFileSelect();
    void OptIStreamUpload(QString file, QString category, QString title, QString description);
    void OptFolderList();
    void OptContentsUploadLink(int site, int auth, QString ext, QString title, QString description, QString pass,
                               QStringList folderIdxArray);
    void VimeoUploadCheck();
    void UploadClose();
    void OpenQDCFile(QString filename);

public:
    // [iStream] onto the server and login panels.
    void SetUploadPanelsConfigData();
    // The popup's cancel: the transfer stops at once, and the message says it was cancelled.
    void OptIStreamUploadCancel();
    // The upload panels and popup follow the upload controller (online/upload/MainDialog_ContentServer.cpp).
    // The login panel's logout: the details panel starts again.

public slots:

    // ---- spotlight, blind, backdrops, progress (panels/, pages/spotblind) ----
    void OptSpot();
    void OptSpotClose(int nSpotTrans, int nSpotSize, int nSpotType);
    void OptBlind();
    void OptLoadingGif_start();
    void OptLoadingGif_stop();
    void OptProgressWidget(QString strTemp, QRect RectTemp, int nType = 1);
    void OptProgressWidgetValue(int value);
    void OptProgressWidgetValue(int value, int total);
    void OptProgressWidgetStatus(QString value);
    void OptProgressWidgetStatus(QString str, int value, int total);
    void OptProgressWidgetStatusOnly(QString str, int value);
    void OptProgressWidgetStatusWin(QString str, int value, int total);
    void OptProgressWidgetClose();
    void OptProgressWidgetCancel();
    void SetProgressValue(QString text, int value, int total);

    // ---- side menu and its panels (panels/menu, panels/config, panels/folder) --
    void OptMenu();
    void OptMenuWidget_Hide();
    void Slot_OpenMenuPDF();
    void OptConfigWidget();
    void OptConfigWidget_Hide();
    void OptConfigWidgetMenuWidgetHide();
    void OptFolderWidget();
    void OptFolderWidget_Hide();
    void OptFolder_Project(QString folder);
    void OptFolder_Contents(QString folder);
    void OptFolder_Note(QString folder);
    void OptFolder_Init();
    // usage-environment panel (panels/useenv)
    void OptConfig_UseEnvWidget();
    void OptConfig_UseEnvWidget_Hide();
    // page list and page chooser (panels/pagelist, panels/pagechooser)
    void OptPageList();
    void OptPageListSyncCurrent(); // after a page change the list came from
    // The list's thumbnail size; empty before the list is made.
    QSize PageListThumbSize() const;
    void OptPageSelectWidget(QRect RectTemp, int nPageCount, int nCurStart, int nCurEnd, int nSelectType, int nType);
    void OptPageSelectWidgetClose(bool bSelect, int nCurStart, int nCurEnd, int nSelectType, int nType);

    // ---- options panel (panels/options) -------------------------------------
    void OptOptionWidget();
    void OptOptionWidget_Hide();
    void OptConfig_Init();
    void OptConfig_BasePage(int value);
    void OptConfig_PentipType(int value);
    void OptConfig_FM(bool bSet);
    void OptConfig_AAC(bool bSet);
    void OptConfig_clear(bool bSet);
    void OptConfig_ZoomPenThickFix(bool bSet);
    void OptConfig_cursor(bool bSet);
    void OptConfig_dual(bool bSet);
    void OptConfig_multiwrite(bool bSet);

    // ---- window mode (windowmode/overlay, windowmode/laser) ------------------
    void OptWindowMode();
    void GotoPanserMode();
    void ReCreateWinModePanserDlg();
    void SeWindowModePenData();
    void Slot_WindowMode_PenInfo(int pen_type);
    void Slot_SetLaserMode(bool flag);
    void Slot_LaserView_ShowHide(bool bFlag, bool bDeleteAll);
    void Slot_LaserView_Color(QColor color);
    void Slot_WindowModeColorSet();
    void Slot_WindowModeColorLog();
    void Slot_WinMode_LabelMode_Change(LabelState state);
    void OptWinModeVisible(bool visible);
    void ShowWinModeWidget();
    void Slot_CloseFromWindowMode(QRect screen_rt);
    void OptMainDlgShow();

    // ---- floating tool bar (toolbar/) ----------------------------------------
    void WidgetHideAll();
    void Slot_Animation_Move(QPoint sPt, QPoint ePt, qreal distance);
    void Slot_AnimationValueChanged(const QVariant& value);
    void Slot_FloatingAniFinished();

    // ---- writer bars of multi-writer mode (toolbar/multiwrite) ---------------
    void OptInstancePen(int InstanceNum, bool BtnChecked, QPoint pPos);
    void OptInstanceColor(int InstanceNum, bool BtnChecked, QPoint pPos);
    void OptInstanceEraser(int InstanceNum, bool BtnChecked, QPoint pPos);
    void OptInstanceFigure(int InstanceNum, bool BtnChecked, QPoint pPos);

    // ---- zoom, page and redo popups (popups/menus) --------------------------
    void OptNewZoom(int px, int py);
    void OptNewAddPage(int px, int py);
    void OptNewAddPage3();
    void ClickNoteBtn(QString note_name);
    void OptRedoWidgetMove(int px, int py);

    // ---- docked tool bars and page bar (toolbar/docked) ----------------------
    void OptConfig_MenuLocation(int value, bool is_log_include = true);

protected:
    // Escape must not close the main window: keys go to QWidget directly.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Its steps: the outside close, the recording warning, the question about
    // unsaved changes and the save before the close.
    void CloseFromOutside(QCloseEvent* event);
    void WarnRecordingOnClose(QCloseEvent* event);
    int AskSaveOnClose();
    void SaveBeforeClose();
    void ClosePreviewAndPopups();
    void StayOpenAfterClose(QCloseEvent* event);
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, long* result) override;
    void OnCopyData(const winmsg::Message& m);
    bool OnCloseMessage(const winmsg::Message& m, long* result);
    void changeEvent(QEvent* event) override;

    // ---- drawing engine (drawing/): input overrides --------------------------
    // event, eventFilter, mouse*, wheelEvent, keyReleaseEvent, tabletEvent,
    // dragEnterEvent, dragMoveEvent, dropEvent are declared here by drawing/.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // ---- objects, pages and view (pages/): paintEvent -----------------------
    void paintEvent(QPaintEvent* event) override;

public:
    // ======================================================================
    // Form and window (mainwindow/)
    // ======================================================================
    Ui::Note_MainDialog* ui = nullptr;
    // The window's own flags: Form().state(); its screen measures, buttons,
    // tray and the windows it owns are private below.

    // ======================================================================
    // Settings, paths and language (core/, settings/)
    // ======================================================================
    // the user settings: Config(), changed through Settings()
    // the language text lists m_lang_* and m_strLoadLanguage come from LanguageTexts

private:
    // The paths, the file choosers' filters, the developer switches
    // (mainwindow/diagnostics) and the user settings: Settings().paths(),
    // Settings().switches(), Config().
    SettingsController m_settings;
    std::unique_ptr<SettingsFlow> m_settingsFlow;
    // developer tools: the debug overlay's pointer labels and the monitor's models
    QPointer<QLabel> m_debug_pen_labels[11];
    QFont m_debug_font;
    QPalette m_debug_palettes[11];
    QElapsedTimer m_debug_time; // since the last reported press; invalid before the first
    double m_debug_last_msec = 0.0;
    int m_debug_move_cnt = 0;
    QPointer<class QStandardItemModel> m_monitorModels[6]; // EM, ED, ME, EP, FP, UR

public:
    // ======================================================================
    // Panels and windows (created in mainwindow/startup/MainDialog_Panels.cpp)
    // ======================================================================
    QWidget* m_pAuxWindow = nullptr;
    LazyPanel<BackGroundWidget> m_BackGroundWidget;
    LazyPanel<ReadyCameraWidget> m_ReadyCameraWidget;
    LazyPanel<RecordAreaWidget> m_RecordAreaWidget;
    LazyPanel<RecordAreaWidget> m_RecordAreaWidget2;
    LazyPanel<CountDownWidget> m_CountDownWidget;
    LazyPanel<MonitoringDlg> m_MonitoringDlg;
    LazyPanel<MasterModedlg> m_MasterModedlg;
    HighlightWidget* m_HighlightWidget = nullptr;
    WindowModeLaserWidget* m_laser_widget = nullptr;
    LazyPanel<PageListQmlWidget> m_PageListQmlWidget;
    LazyPanel<PageListAniWidget> m_PageListAniWidget;
    LazyPanel<ControlWidget> m_ControlWidget;
    LazyPanel<EnvSetDlg> m_envset_dlg;
    LazyPanel<FileEnvSetDlg> m_FileEnvSetDlg;
    QWidget* m_NoticeDlg = nullptr; // the notice window, made by its module
    LazyPanel<ToolDlg_Ruler> m_ToolDlg_Ruler;
    LazyPanel<ToolDlg_Protractor> m_ToolDlg_Protractor;
    LazyPanel<ToolDlg_Compass> m_ToolDlg_Compass;
    LazyPanel<clipart> m_clipart;
    LazyPanel<Note_ToolWidget> ToolWidget;
    LazyPanel<Note_ToolWidgetNew> ToolWidgetNew;
    LazyPanel<Note_RightMenuWidget> RightMenuWidget;
    LazyPanel<Note_RightMenuWidgetNew> RightMenuWidgetNew;
    LazyPanel<Note_RightMenuWidgetNew> RightMenuWidgetNew2;
    LazyPanel<Note_FloatingWidget> FloatingWidget;
    LazyPanel<Note_FloatingWidgetNew> FloatingWidgetNew;
    LazyPanel<Note_MultiWriteBtnsWidget> MultiWriteBtnsWidget[4];
    LazyPanel<Note_MultiWriteBtnsWidgetNew> MultiWriteBtnsWidgetNew[4];
    Note_HorizontalWidget* HorizontalWidget = nullptr;
    Note_HorizontalWidget* HorizontalWidget2 = nullptr;
    LazyPanel<Note_BottomToolbarWidget> BottomToolbarWidget;
    LazyPanel<Note_AddMenuWidget> AddMenuWidget;
    LazyPanel<Note_RedoWidget> RedoWidget;
    LazyPanel<Note_BgWidget> BgWidget;
    LazyPanel<Note_BgWidget2> BgWidget2;
    LazyPanel<Note_BgWidget3> BgWidget3;
    Note_BgWidget_Disp_Rotate* BgWidget_Disp_Rotate = nullptr;
    LazyPanel<Note_MenuWidget> MenuWidget;
    LazyPanel<Note_PDFLoadWidget> PDFLoadWidget;
    LazyPanel<Note_ImageLoadWidget> ImageLoadWidget;
    LazyPanel<Note_PageExportWidget> PageExportWidget;
    LazyPanel<Note_ContentsUploadWidget> ContentsUploadWidget;
    LazyPanel<Note_ContentsUploadLoginWidget> ContentsUploadLoginWidget;
    LazyPanel<Note_ContentsUploadInfoWidget> ContentsUploadInfoWidget;
    LazyPanel<Note_ContentsUploadSetWidget> ContentsUploadSetWidget;
    LazyPanel<Note_MultiWrite> MultiWrite;
    LazyPanel<Note_PenWidget> PenWidget[6];
    LazyPanel<Note_PenWidgetNew> PenWidgetNew[6];
    LazyPanel<Note_FigureWidget> FigureWidget[5];
    LazyPanel<Note_FigureWidgetNew> FigureWidgetNew[5];
    LazyPanel<Note_EraseWidget> EraseWidget[6];
    LazyPanel<Note_EraseWidgetNew> EraseWidgetNew[7];
    LazyPanel<Note_ColorWidget> ColorWidget[6];
    LazyPanel<Note_ColorWidgetNew> ColorWidgetNew[6];
    LazyPanel<Note_RecordSelectWidget> RecordSelectWidget;
    LazyPanel<Note_RecordSelectWidgetNew> RecordSelectWidgetNew;
    LazyPanel<Note_PageWidget> PageWidget;
    LazyPanel<Note_ConfigWidget> ConfigWidget;
    LazyPanel<Note_ZoomSelectWidget> ZoomSelectWidget;
    LazyPanel<Note_ZoomSelectWidgetNew> ZoomSelectWidgetNew;
    LazyPanel<Note_InfoWidget> InfoWidget;
    LazyPanel<Note_UseEnvWidget> UseEnvWidget;
    LazyPanel<Note_FolderWidget> FolderWidget;
    LazyPanel<Note_ContentsSetWidget> ContentsSetWidget;
    LazyPanel<Note_RecCameraSetWidget> RecCameraSetWidget;
    LazyPanel<Note_RecMicSetWidget> RecMicSetWidget;
    LazyPanel<Note_RecScreenSetWidget> RecScreenSetWidget;
    LazyPanel<Note_OptionWidget> OptionWidget;
    LazyPanel<Note_LanguageWidget> LanguageWidget;
    LazyPanel<Note_SpotWidget> SpotWidget;
    LazyPanel<Note_BlindWidget> BlindWidget;
    Note_WindowModeDialog* WindowModeDialog = nullptr;
    LazyPanel<Note_WindowModeFloatingWidget> WindowModeFloatingWidget;
    Note_WindowModeFloatingWidgetNew* WindowModeFloatingWidgetNew = nullptr;
    LazyPanel<Note_ScreenSelectWidget> ScreenSelectWidget;
    LazyPanel<Note_ScreenSelectWidgetNew> ScreenSelectWidgetNew;
    LazyPanel<Note_NaviWidget> NaviWidget;
    LazyPanel<Note_InputWidget> InputWidget;
    LazyPanel<Note_FileNameWidget> FileNameWidget;
    LazyPanel<Note_PageSelectWidget> PageSelectWidget;
    LazyPanel<Note_CaptureFloatingWidget> CaptureFloatingWidget;
    LazyPanel<Note_CaptureFloatingWidgetNew> CaptureFloatingWidgetNew;
    LazyPanel<Note_CaptureAreaWidget> CaptureAreaWidget;
    LazyPanel<Note_CamPreviewWidget> CamPreviewWidget;
    LazyPanel<Note_ImageSelectWidget> ImageSelectWidget;
    LazyPanel<Note_LoadingWidget> loadingWidget;
    LazyPanel<Note_ProgressWidget2> ProgressWidget2;    // child of the window
    LazyPanel<Note_ProgressWidget2> ProgressWidget2Top; // parentless status popup
    LazyPanel<Note_PauseWidget> PauseWidget;
    LazyPanel<Note_LoginWidget> LoginWidget;
    LazyPanel<Note_NotifyWidget> NotifyWidget;
    LazyPanel<Note_MailInputWidget> MailInputWidget;
    LazyPanel<QLabel> m_cursor_img_label;

    // ======================================================================
    // Pen palette and tools (drawing/)
    // ======================================================================
    // The tools live in the drawing engine (Draw().tools), the input state
    // between events in Pointer(), the tool cursors in Cursors() and the
    // recording's cue marks in Marks().
private:
    std::shared_ptr<class DrawingEngine> m_draw;
    std::shared_ptr<class TouchSlots> m_touchSlots;
    std::shared_ptr<class TapRecord> m_tapRecord;
    InputController m_pointer;
    ToolCursors m_cursors;
    CueMarkLog m_cueMarks;

    // Position labels of the debug overlay, made and removed by it.
    QPointer<QLabel> m_debug_pos_label;
    QPointer<QLabel> m_debug_gpos_label;
    // The band of a select drag or a zoom rectangle over the page, made at its
    // first use.
    QRubberBand* m_rubberBand = nullptr;

public:

    // ======================================================================
    // Notes, objects and view (pages/): owned by their controllers, read
    // through Board(), View(), PageRender(), Gestures(), Selection(),
    // Pictures() and PageLog()
    // ======================================================================

    // ======================================================================
    // Recording (recording/)
    // ======================================================================
    // its state: Rec(), changed through Recording() (recording/control/RecordingController.h)

    // ======================================================================
    // Devices (mainwindow/startup, camera/)
    // ======================================================================
    // the lists, the chosen camera and microphone, the capabilities and the
    // level meter: Devices().state()

    // ======================================================================
    // Online services (online/)
    // ======================================================================
    // The account, the usage counts and the service settings: Session().state().

    // ======================================================================
    // Project storage (storage/)
    // ======================================================================
    // The project's path and save road: Project(); the save and load jobs,
    // the last load and the autosave: Store().state().

    // ======================================================================
    // Background tasks
    // ======================================================================
    // Their watchers: Tasks().

private:
    // ---- form and window (mainwindow/) -------------------------------------
    FormController m_form; // the window's own flags
    QSplashScreen m_splash;
    int m_nHScrollLeft = 0;
    int m_view_width = 0;
    int m_view_height = 0;
    double dpiRatio = 1.0;
    ScreenLayout::Metrics m_metrics;
    QString m_strFont;
    int m_nFontSize = 13;
    QString m_strRotation;

    // button table (mainwindow/buttons)
    ButtonTable m_vecBtnData;
    QString m_strEraserKey;
    QString m_strFigureKeyPrefix;
    // the old select button's popup name (drawing/)
    QString m_strObjectName;
    // the animated page list's slide (mainwindow/)
    std::shared_ptr<class QPropertyAnimation> m_pageListHideAni;
    // The animated page list slides between its two rectangles, bouncing at the end.
    void SlidePageList(const QRect& from, const QRect& to);

    // messages from other programs (mainwindow/events)
    std::unique_ptr<winmsg::Receiver> m_msgReceiver;

    // window mode (windowmode/overlay): its state is WindowMode().state(); the
    // window-mode window owns the overlay and the laser view, which have no parent.
    std::unique_ptr<WindowModeWindow> m_winModeWindow;
    CursorHighlight m_cursorHighlight{m_HighlightWidget, m_settings, dpiRatio};
    // window mode (windowmode/bar, windowmode/highlight): the tool bar and the
    // cursor highlight have no parent either; these own them.
    std::unique_ptr<QWidget> m_winModeBarOwner;
    std::unique_ptr<QWidget> m_highlightOwner;
    MonitorChooserSet m_monitorChoosers; // of the setting "SelectMonitor" and of the recording-area tool
    RecordAreaChoice m_areaChoice;       // the recorded area's frames and their monitor choice
    QHash<QString, QPointer<QWidget>> m_panels; // see RegisterPanel
    QHash<QString, PanelMaker*> m_unmadePanels;  // listed panels not built yet
    std::vector<std::unique_ptr<PanelMaker>> m_panelMakers;
    // The tray icon of window mode and its entries: Tray().
    TrayEntries m_tray;

    BoardController m_board;                        // the board's unsaved flag (pages/)
    ViewController m_view;
    PageRenderController m_pageRender;
    std::unique_ptr<ZoomRenderWindow> m_zoomRender; // the PDF zoom's renders, made on first use
    std::unique_ptr<ObjectMenuWindow> m_objectMenu;  // the context bar's edits, made on first use
    std::unique_ptr<SelectToolWindow> m_selectWindow; // the select tool's window part, made on first use
    std::unique_ptr<SpotBlindWindow> m_spotBlind;
    std::unique_ptr<CaptureWindow> m_capture;
    std::unique_ptr<ZoomWindow> m_zoom;
    std::unique_ptr<PageViewWindow> m_pageView;
    std::unique_ptr<MultiWriteWindow> m_multiWriter;
    GestureController m_gestures;
    std::unique_ptr<GestureWindow> m_touchGestures; // the gestures' window steps, made on first use
    std::unique_ptr<NotePagesWindow> m_notes;        // the notes' window steps, made on first use
    std::unique_ptr<ContextBarWindow> m_contextBar;  // the selection's context bar, made on first use
    std::unique_ptr<PictureInsertWindow> m_pictureInsert; // pictures put on the page, made on first use
    SelectionController m_selection;
    PictureController m_pictures;
    PageLogController m_pageLog;
    ProjectSession m_project{brand::info(brand::kCode).projectExt}; // the project's path (storage/)
    // Before the store and the tasks they work on, so they go after them.
    std::shared_ptr<class ProjectFlow> m_projectFlow;   // the save and open roads (storage/)
    std::shared_ptr<class AutosaveFlow> m_autosaveFlow; // unsaved work kept (storage/)
    std::shared_ptr<class ClipartPlacement> m_clipartPlacement; // the clip-art browser's window side (panels/clipart)
    std::shared_ptr<class CoverPlacement> m_covers; // the covers follow the window's size (panels/backdrops)
    std::shared_ptr<class PageListOpener> m_pageListOpener; // the page list opened and closed (panels/pagelist)
    std::shared_ptr<class PageChooserPopup> m_pageChooser; // the page chooser shown and answered (panels/pagechooser)
    std::shared_ptr<class ConfigPanels> m_configPanels; // the configuration hub's panels (panels/config)
    ProjectUsage m_projUsage;                       // opened projects, for the usage record (storage/)
    ProjectStore m_store;                           // save and load jobs, autosave (storage/)
    WindowTasks m_tasks;                            // the background tasks' watchers
    OnlineSession m_session;                        // the account and usage session (online/)
    UpdateOffer m_updateOffer;                      // the update offer's flags (online/)
    UploadController m_upload;                      // the contents upload (online/upload/)
    // The update bridge and the online flows (online/).
    std::shared_ptr<ferrowen::Bridge> m_ferrowen;
    std::unique_ptr<UpdateFlow> m_updateFlow;
    std::unique_ptr<PenDriverLink> m_penDriver;
    std::unique_ptr<AccountForms> m_accountForms;
    std::unique_ptr<NoticeFlow> m_notice;
    std::unique_ptr<CrashLogUpload> m_crashLogs;
    std::unique_ptr<AccountFlow> m_account;
    std::unique_ptr<InputPopup> m_inputPopup; // the input popup over the popup backdrop (online/input)
    std::unique_ptr<UploadPanels> m_uploadPanels;
    std::unique_ptr<UsageReportSend> m_usageReport; // the usage report at the close (online/)
    WindowModeController m_windowMode;              // window mode's state (windowmode/)
    RecordingController m_recording;                // a recording's state and sequence (recording/)
    RecordRestoreFlow m_restoreFlow;                // the restore of a cut recording (recording/restore)
    RecordTimeView m_recTimeView;                   // the time on the bars and in the tray (recording/)
    RecordPhaseView m_recordPhases;                 // the window following the recording's phase (recording/)
    CountDownEnd m_countDownEnd;                    // the window at the recording countdown's end (recording/)
    ContentsPackRun m_contentsPack;                 // a recording packed into its contents (recording/contents)
    DevicesController m_devices;                    // cameras, microphones, level meter (camera/)
    std::shared_ptr<class DocumentImportRun> m_imports; // the import's pages, renders and repairs
    std::shared_ptr<class RecordCamPreview> m_camPreview; // the camera preview's window side (camera/preview)
    std::shared_ptr<class DeviceProbe> m_deviceProbe;     // the device lists read and refreshed (camera/)
    std::shared_ptr<class RecordSettingsPanels> m_recordPanels; // the recording-settings panels (camera/panels)
    class RecordSettingsPanels& RecordPanels();
    std::shared_ptr<class MicLevelMeter> m_micLevel;       // the microphone level on the bars (camera/)
    class MicLevelMeter& MicLevel();
    mutable std::shared_ptr<class DockedBarPlaces> m_dockedBars; // the docked bars' places (toolbar/docked)
    mutable std::shared_ptr<class WriterBarPopups> m_writerPopups; // the writer bars' popups (toolbar/multiwrite)
    std::shared_ptr<class PopupOpeners> m_popupOpeners; // the bars' popups opened and closed (popups/)
    class RecordCamPreview& CamPreview();
    FileDialogPlace m_fileDialog{{this, &m_FileEnvSetDlg, &BgWidget3}}; // the file dialog over the window
    ImportController m_import;                      // an import's state (documents/)
    ConversionController m_conversion;              // an office document's conversion (documents/office)
    ExportController m_export;                      // the running export (documents/)
    std::shared_ptr<class PageExportRun> m_pageExports; // its pages made and written
    QPointer<Note_PDFLoadWidget> m_directPDFLoadWidget; // the panel of the last external PDF
    void BindOutsideLibraries();
    void ReplaceScrollBar(QScrollBar*& formBar, int orientation);
    void InstallHook();
    void LoadPdfLibraries();
    void ReleasePdfLibraries();
    void CreatePanels();
    void ConnectPanels();
    void SetupDevices();
    void ChooseDevices();
    void RegisterDeviceNotifications();
    void PlaceAndShowWindow();
    void StoreToolChoices();
    void RemoveWorkFolder();
    void HandleWinMsg(int message, quintptr wParam, const QByteArray& data);
    void StartDeviceRecheck();
    void PostUsageRecord(QCloseEvent* event);
    void FinalCloseCleanup(QCloseEvent* event);
    void AcceptProgramClose(QCloseEvent* event);
    RecordRoad m_recordRoad;
    // From a record press to the start or the stop (recording/).
    std::shared_ptr<class RecordStartFlow> m_startFlow;
    class RecordStartFlow& StartFlow();
    // The save of a stopped recording (recording/).
    std::shared_ptr<class RecordSaveFlow> m_saveFlow;
    // The progress popups, the side panels' slide and the options panel (panels/).
    std::shared_ptr<class ProgressPopups> m_progressPopups;
    class ProgressPopups& Progress();
    std::shared_ptr<class SidePanelSlide> m_sidePanelSlide;
    class SidePanelSlide& SidePanelSlides();
    std::shared_ptr<class OptionPanel> m_optionPanel;
    class OptionPanel& OptionsPanel();
    void HandlePenMessage(int instance, quint64 wParam, qint64 lParam);
    // A shrunk window-mode bar opens out before it is hidden.
    void ExpandWindowModeBar();

private:
    // The drawing folder's window classes read the members above, so they
    // are declared last and go first.
    std::shared_ptr<class WindowInput> m_input;
    std::shared_ptr<class WindowChanges> m_changes;
    std::shared_ptr<class ToolOpeners> m_openers;
    std::shared_ptr<class ShortcutKeys> m_keys;
    std::shared_ptr<class EraserChoice> m_eraser;
    std::shared_ptr<class ToolChoice> m_tools;
    std::shared_ptr<class OldToolButtons> m_oldButtons;
    std::shared_ptr<class UndoButtons> m_undo;
    std::shared_ptr<class PointerPipeline> m_pipeline;
    std::shared_ptr<class PageDrop> m_drop;
};

// The one main window of the process.
extern Note_MainDialog* g_pMainDialog;
extern Note_MainDialog* g_dlg;
// Ferrowen's callback: whether a newer version is there.
void SetEnableUpdate(int bEnableUpdate, int value);
// The hook is installed (Talvane).
extern bool is_hook_set;
