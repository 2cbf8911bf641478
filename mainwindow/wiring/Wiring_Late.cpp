// The tables of the objects made after start-up, each applied where its
// object is made. Rows keep each connection's type as it was.

#include "mainwindow/wiring/LateWire.h"

#include "documents/Note_PDFLoadWidget.h"
#include "mainwindow/tray/TrayEntries.h"
#include "online/account/Note_LoginWidget.h"
#include "online/upload/ContentServerClient.h"
#include "pages/objects/ObjectGuideWindow.h"
#include "pages/objects/ObjectMenuWindow.h"
#include "pages/objects/SelectToolWindow.h"
#include "pages/spotblind/SpotBlindWindow.h"
#include "pages/view/ZoomRenderWindow.h"
#include "platform/talvane/Talvane.h"
#include "popups/capture/Note_CaptureAreaWidget.h"
#include "recording/controls/RecordAreaWidget.h"
#include "recording/restore/RestoreProgressRelay.h"
#include "recording/widgets/CountDownWidget.h"
#include "recording/widgets/MonitorSelectDlg.h"
#include "recording/widgets/MonitorSelectDlg2.h"
#include "storage/ProjectTaskProgress.h"

#include <QAction>
#include <QCoreApplication>
#include <QNetworkReply>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTimer>

// Connects objects that come into being while the program runs, such as dialogs, overlays,
// animations, tray entries and network replies, to the main window's slots. Rows for one sender
// class are grouped in arrays, and each array becomes a named table that is applied to an object
// of that class; a row can make its connection or break it. Two helpers work outside the tables:
// one cuts everything a given object sends to the window, the other connects a network reply. The
// cut covers one direction and one receiver only, so signals from the window to the object, or
// from the object to another receiver, stay connected.
void wiring::unwireAll(M& w, const QObject* obj)
{
    QObject::disconnect(obj, nullptr, &w, nullptr);
}

// Hands the reply back so that a request can be sent, connected and stored in one expression. It
// takes no ownership and deletes nothing.
QNetworkReply* wiring::answer(M& w, QNetworkReply* reply, Answer slot, AnswerError error)
{
    // A null reply passes through as null with nothing connected, so neither slot will ever run
    // for it; a caller that waits for an answer has to test the result.
    if (!reply)
        return nullptr;
    // The error slot is optional. Without one a failure still reaches the answer slot, because
    // finished is emitted for failed requests as well.
    if (error)
        QObject::connect(reply, &QNetworkReply::errorOccurred, &w, error);
    QObject::connect(reply, &QNetworkReply::finished, &w, slot);
    return reply;
}

namespace
{

using namespace wiring;

// ---- dialogs and overlays ---------------------------------------------------

// The settings' monitor choice: one dialog per screen.
using D2 = MonitorSelectDlg2;
// The table is applied to each screen's dialog separately, so a choice or a cancel in any one of
// them reaches the same window slot.
const LateRow<D2> monitorChoice[] = {
    on<D2, &D2::Signal_MonitorSelected, &M::Slot_MonitorSelected>,
    on<D2, &D2::Signal_MonitorCanceled, &M::Slot_ClearSelectMonitor>,
};

// The screen recording's monitor choice, its area flow's choice, and the
// screen-information dialogs shown before a screen recording.
using D = MonitorSelectDlg;
// The record flow and the area flow use the same dialog class and the same two signals but end in
// different slots, hence separate tables. Applying both to one dialog would run both flows on a
// single choice.
const LateRow<D> recordMonitor[] = {
    on<D, &D::sig_UserSelectMonitor, &M::Slot_RecordMonitorSelected>,
    on<D, &D::Signal_RecordMonitorCanceled, &M::Slot_RecordMonitorCanceled>,
};
const LateRow<D> areaMonitor[] = {
    on<D, &D::sig_UserSelectMonitor, &M::Slot_UserMonitorSelected>,
    on<D, &D::Signal_RecordMonitorCanceled, &M::Slot_ScreenInfoCancel>,
};
// A cancel here ends in the same slot as a cancel of the area flow's monitor choice. The dialog's
// monitor selection signal is left unconnected in this table.
const LateRow<D> screenInfo[] = {
    on<D, &D::sig_StartRec, &M::Slot_StartRec>,
    on<D, &D::sig_ResetArea, &M::Slot_ResetArea>,
    on<D, &D::Signal_RecordMonitorCanceled, &M::Slot_ScreenInfoCancel>,
    on<D, &D::Signal_FunctionLog_Count, &M::Slot_FunctionLog_Count>,
};

// The frame of window mode's record-screen flow.
using RA = RecordAreaWidget;
// Start and cancel share their slots with the screen-information dialogs, so a change to
// Slot_StartRec or Slot_ScreenInfoCancel affects both ways into a recording.
const LateRow<RA> flowFrame[] = {
    on<RA, &RA::Signal_RecordAreaRectChangedNew, &M::Slot_Set_ScreenRecordInfo>,
    on<RA, &RA::Signal_StartRecScreen, &M::Slot_StartRec>,
    on<RA, &RA::Signal_ExitRecScreen, &M::Slot_ScreenInfoCancel>,
    on<RA, &RA::Signal_FunctionLog_Count, &M::Slot_FunctionLog_Count>,
};

// The countdown's end, made afresh at each countdown.
const LateRow<CountDownWidget> countDown[] = {
    on<CountDownWidget, &CountDownWidget::Signal_CountDownCompleted, &M::Slot_CountDownCompleted>,
};

// The capture overlays: over the page, and over the screen in window mode.
using CA = Note_CaptureAreaWidget;
// Page and screen capture use the same overlay class with different signals, so each table
// connects only the pair that belongs to its mode.
const LateRow<CA> pageCapture[] = {
    on<CA, &CA::Signal_GrapAreaInQuenda, &M::GrapAreaInQuenda>,
    on<CA, &CA::Signal_ShowHiddenWidget, &M::ShowHiddenWidget>,
};
const LateRow<CA> screenCapture[] = {
    on<CA, &CA::Signal_GrabArea, &M::OptGrabArea>,
    on<CA, &CA::Signal_ShowWinModeWidget, &M::ShowWinModeWidget>,
};

// The PDF import panel of a PDF opened from outside. Its requests carry
// fewer arguments than the slots take.
using P = Note_PDFLoadWidget;
// The lambda's five parameters are those the signal carries; AddDocuments fills any further ones
// from its defaults. Binding the slot directly would not compile, as Qt wants at least as many
// signal arguments as slot parameters.
void directAddDocuments(M& w, P& p, Op op)
{
    // The break names no slot because the lambda can't be named, so every connection from this
    // signal to the window goes.
    if (op == Op::Break) {
        QObject::disconnect(&p, &P::Signal_AddDocuments, &w, nullptr);
        return;
    }
    QObject::connect(&p, &P::Signal_AddDocuments, &w,
                     [&w](QString f, int page, bool last, int bPage, bool inv) {
                         w.AddDocuments(f, page, last, bPage, inv);
                     });
}
void directPreview(M& w, P& p, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&p, &P::Signal_MakePDFPreviewImage, &w, nullptr);
        return;
    }
    QObject::connect(&p, &P::Signal_MakePDFPreviewImage, &w,
                     [&w](int page, QSize box, int option) { w.MakePDFPreviewImage(page, box, option); });
}
// Only the text and the rectangle come from the panel; whatever else OptProgressWidget takes is
// left at its default.
void directProgress(M& w, P& p, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&p, &P::Signal_ProgressWidget, &w, nullptr);
        return;
    }
    QObject::connect(&p, &P::Signal_ProgressWidget, &w,
                     [&w](QString t, QRect r) { w.OptProgressWidget(t, r); });
}
// The into row runs the other way, from a window signal to the panel's slot, so unwireAll on the
// panel does not remove it. qOverload is needed where the window has several methods of one name,
// since a bare member pointer would be ambiguous.
const LateRow<P> directPdf[] = {
    on<P, &P::Signal_PDFLoadWidget, &M::OptPDFLoadWidget>,
    on<P, &P::Signal_OpenDocuments, &M::OpenDocuments>,
    directAddDocuments,
    into<P, &M::Signal_AddDocumentFinished, &P::AddDocumentFinished>,
    on<P, &P::Signal_AddFinished, &M::AddFinished>,
    directPreview,
    directProgress,
    on<P, &P::Signal_ProgressWidgetValue, qOverload<int>(&M::OptProgressWidgetValue)>,
    on<P, &P::Signal_ProgressWidgetClose, &M::OptProgressWidgetClose>,
    on<P, &P::Signal_PageSelectWidget, &M::OptPageSelectWidget>,
    on<P, &P::Signal_save_proj, &M::Optsaveproj>,
    on<P, &P::Signal_FunctionLog_Count, &M::Slot_FunctionLog_Count>,
};

// The object guides' four buttons, one slot each.
using B = QPushButton;
// Four tables of one row each, because the buttons share a class and a signal; only the table
// applied to a button decides what its click does.
const LateRow<B> guideDelete[] = {on<B, &B::clicked, &M::Slot_ObjSelect_Delete>};
const LateRow<B> guideMenu[] = {on<B, &B::clicked, &M::Slot_ObjSelect_Menu>};
const LateRow<B> guideRotate[] = {on<B, &B::clicked, &M::Slot_ObjSelect_Rotate>};
const LateRow<B> guideResize[] = {on<B, &B::clicked, &M::Slot_ObjSelect_Resize>};

// ---- the window's own form -------------------------------------------------

// Each engine made wires the undo buttons once.
using U = Ui::Note_MainDialog;
// The sender type is the window itself, and the row finds the button through the form.
// UniqueConnection works because the slots are member functions; Qt can't recognise a repeated
// lambda. Without it, wiring twice would make one click undo two steps.
const LateRow<M> undoButtons[] = {
    formOn<&U::Btn_Undo, &QPushButton::clicked, &M::OptUndo, Qt::UniqueConnection>,
    formOn<&U::Btn_Redo, &QPushButton::clicked, &M::OptRedo, Qt::UniqueConnection>,
};
const LateRow<M> objectButton[] = {
    formOn<&U::Btn_Object, &QPushButton::clicked, &M::OptObjectBtn, Qt::UniqueConnection>,
};

// ---- the keyboard hook, the tray, the program's end ----------------------

// The key text is copied into a queued call, so a shortcut never runs inside
// the event filter; the hook's mouse reports keep a shown cursor highlight
// on the cursor.
using Hook = talvane::Hook;
// The reported position is dropped, as the slot takes no arguments. Only the key row is explicitly
// queued; this one uses Qt's default connection type.
void hookMouse(M& w, Hook& h, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&h, &Hook::mouseMoved, &w, nullptr);
        return;
    }
    QObject::connect(&h, &Hook::mouseMoved, &w, [&w](const QPoint&) { w.FollowCursorHighlight(); });
}
// Queued calls run in the order they were posted, so quick key combinations keep their sequence
// even though they run after the filter has returned.
const LateRow<Hook> hook[] = {
    on<Hook, &Hook::keyCombination, &M::ShortCutKey, Qt::QueuedConnection>,
    hookMouse,
};

// Entry is a pointer to a member that itself holds a QAction pointer, so the action must exist by
// the time the row runs. Since the slot is a member function it can be named in the disconnect,
// and a break removes only this connection.
template <QAction* TrayEntries::*Entry, auto Slot> void trayEntry(M& w, TrayEntries& t, Op op)
{
    if (op == Op::Make)
        QObject::connect(t.*Entry, &QAction::triggered, &w, Slot);
    else
        QObject::disconnect(t.*Entry, &QAction::triggered, &w, Slot);
}
// The icon is a member of TrayEntries and not the sender the table is typed for, so this wrapper
// fetches it and passes the operation on. It dereferences the pointer for both making and
// breaking: the icon has to be created before the table is applied and must still exist when it is
// broken.
void trayIcon(M& w, TrayEntries& t, Op op)
{
    on<QSystemTrayIcon, &QSystemTrayIcon::activated, &M::slot_iconActivated>(w, *t.m_trayIcon, op);
}
const LateRow<TrayEntries> tray[] = {
    trayEntry<&TrayEntries::m_menuShowAction, &M::slot_menuShow>,
    trayEntry<&TrayEntries::m_trayCloseAction, &M::slot_trayClose>,
    trayEntry<&TrayEntries::m_recordStartAction, &M::slot_recordStart>,
    trayEntry<&TrayEntries::m_recordStopAction, &M::slot_recordStop>,
    trayEntry<&TrayEntries::m_recordPauseAction, &M::slot_recordPause>,
    trayEntry<&TrayEntries::m_panserModeAction, &M::slot_panserMode>,
    trayEntry<&TrayEntries::m_settingShowAction, &M::slot_settingShow>,
    trayIcon,
};

// The main loop ends before the window and the PDF library go: no band may
// be rendering by then.
const LateRow<QCoreApplication> quit[] = {
    on<QCoreApplication, &QCoreApplication::aboutToQuit, &M::StopBackgroundRenders>,
};

// ---- animations and timers ------------------------------------------------

using A = QPropertyAnimation;
// valueChanged arrives at each step of the glide, finished once when it reaches its end. An
// animation stopped halfway by stop() emits no finished, so the end slot does not run then.
const LateRow<A> glide[] = {
    on<A, &A::valueChanged, &M::Slot_AnimationValueChanged>,
    on<A, &A::finished, &M::Slot_FloatingAniFinished>,
};
const LateRow<A> zoomRect[] = {on<A, &A::finished, &M::Slot_ZoomRectAniFinished>};
const LateRow<A> pageListSlide[] = {on<A, &A::finished, &M::Slot_PageListAniFinished>};

// The import's wait for the window's size; wired again on each wait, once.
const LateRow<ImportController> pdfDrop[] = {
    on<ImportController, &ImportController::dropPoll, &M::DropPdfTimer, Qt::UniqueConnection>};

// ---- background tasks and their progress ------------------------------------

using T = QFutureWatcher<void>;
// The watcher emits finished through the event loop of its own thread and not from the worker, so
// the slot may touch widgets when the watcher lives in the main thread.
const LateRow<T> restoreTask[] = {on<T, &T::finished, &M::ThreadRestoreFinished>};

using Z = ZoomRenderWindow;
// A finished part and the finished whole go to different slots, and so do a full redraw and a
// redraw of the view only. Pointing one at the other's slot would probably still compile, so check
// both pairs when editing.
const LateRow<Z> zoomRender[] = {
    on<Z, &Z::partRendered, &M::PDFRenderFinished_Part>,
    on<Z, &Z::allRendered, &M::PDFRenderFinished_All>,
    on<Z, &Z::redrawWanted, &M::RedrawFromEventData>,
    on<Z, &Z::viewRedrawWanted, &M::RedrawFromEventData_ViewOnly>,
    on<Z, &Z::showViewWanted, &M::SetShowView>,
    on<Z, &Z::drawingSyncWanted, &M::SyncViewToDrawing>,
    on<Z, &Z::selectionFrameWanted, &M::DrawSelectObjectArea>,
    on<Z, &Z::pinchFinishWanted, &M::processPinchZoomFinish>,
    on<Z, &Z::pagesUnprepared, &M::TellUnpreparedPages>,
};

using OG = ObjectGuideWindow;
// Pointer events on the guides feed the same three slots as the window's own input, so a drag that
// starts on a guide takes the same path as one on the page. These signals carry all the arguments
// the slots take.
const LateRow<OG> objectGuides[] = {
    on<OG, &OG::cursorLeft, &M::OptSetCursor>,
    on<OG, &OG::pointerPressed, &M::MousePressOpt>,
    on<OG, &OG::pointerMoved, &M::MouseMoveOpt>,
    on<OG, &OG::pointerReleased, &M::MouseReleaseOpt>,
};

using OM = ObjectMenuWindow;
// Delete, select all and reset are carried out by the window; the menu only asks for them.
const LateRow<OM> objectMenu[] = {
    on<OM, &OM::useCounted, &M::CountUse>,
    on<OM, &OM::drawingSyncWanted, &M::SyncViewToDrawing>,
    on<OM, &OM::redrawWanted, &M::RedrawFromEventData>,
    on<OM, &OM::selectToolShown, &M::SelectToolOnActiveBars>,
    on<OM, &OM::pageImageWanted, &M::SetInitImage>,
    on<OM, &OM::naviPlaced, &M::ChangeNaviPosition>,
    on<OM, &OM::deleteWanted, &M::OptMenuDelete>,
    on<OM, &OM::selectAllWanted, &M::OptMenuAll>,
    on<OM, &OM::resetWanted, &M::OptMenuReset>,
};

using ST = SelectToolWindow;
// cursorBack and barToolBack are separate signals: one restores the cursor, the other the drawing
// tool shown on the bar.
const LateRow<ST> selectTool[] = {
    on<ST, &ST::useCounted, &M::CountUse>,
    on<ST, &ST::drawingSyncWanted, &M::SyncViewToDrawing>,
    on<ST, &ST::panelsCleared, &M::Widget_Clear>,
    on<ST, &ST::cursorBack, &M::OptSetCursor>,
    on<ST, &ST::pointerScrolled, &M::ScrollByPointerMove>,
    on<ST, &ST::zoomBandShown, &M::ShowZoomBand>,
    on<ST, &ST::zoomAsked, &M::ZoomAnimation>,
    on<ST, &ST::barToolBack, &M::RestoreBarDrawingTool>,
    on<ST, &ST::naviImageWanted, &M::UpdateNaviImage>,
};

using SB = SpotBlindWindow;
const LateRow<SB> spotBlind[] = {
    on<SB, &SB::useCounted, &M::CountUse>,
    on<SB, &SB::panelsCleared, &M::Widget_Clear>,
};

using PP = ProjectTaskProgress;
// The window has two members called Signal_ProgressWidgetStatus, so the argument list picks one: a
// text with two numbers goes to the first, a text alone to the second.
const LateRow<PP> projectProgress[] = {
    on<PP, &PP::status, qOverload<QString, int, int>(&M::Signal_ProgressWidgetStatus)>,
    on<PP, &PP::text, qOverload<QString>(&M::Signal_ProgressWidgetStatus)>,
    on<PP, &PP::value, qOverload<int>(&M::Signal_ProgressWidgetValue)>,
};
// Restore progress goes to a separate member ending in Win, so it does not mix with the project
// progress above.
const LateRow<RestoreProgressRelay> restoreProgress[] = {
    on<RestoreProgressRelay, &RestoreProgressRelay::status, &M::Signal_ProgressWidgetStatusWin>,
};

// ---- network -------------------------------------------------------------

// The login form waits for its answer with its buttons off.
void loginFormFree(M& w, QNetworkReply& r, Op op)
{
    // With no login form there is nothing to free, and the row does nothing for making or
    // breaking.
    if (!w.LoginWidget)
        return;
    if (op == Op::Break) {
        // The receiver is the form and not the window, so unwireAll on the reply would leave this
        // connection in place; it has to be broken here.
        QObject::disconnect(&r, &QNetworkReply::finished, w.LoginWidget, nullptr);
        return;
    }
    // The form is the context object, so if it is destroyed before the answer comes Qt drops the
    // connection and the captured pointer is never used. As finished also follows a failure, the
    // buttons come back either way.
    QObject::connect(&r, &QNetworkReply::finished, w.LoginWidget,
                     [form = w.LoginWidget.get()] { form->SetBusy(false); });
}
const LateRow<QNetworkReply> loginReply[] = {loginFormFree};

} // namespace

namespace wiring
{

// The row arrays live in this file's unnamed namespace outside wiring, so a wiring member of the
// same name would hide them here.
const LateTable<MonitorSelectDlg2> kMonitorChoiceRows = late("monitor choice", monitorChoice);
const LateTable<MonitorSelectDlg> kRecordMonitorRows = late("record monitor", recordMonitor);
const LateTable<MonitorSelectDlg> kAreaMonitorRows = late("area monitor", areaMonitor);
const LateTable<MonitorSelectDlg> kScreenInfoRows = late("screen information", screenInfo);
const LateTable<RecordAreaWidget> kFlowFrameRows = late("flow frame", flowFrame);
const LateTable<CountDownWidget> kCountDownRows = late("countdown", countDown);
const LateTable<Note_CaptureAreaWidget> kPageCaptureRows = late("page capture", pageCapture);
const LateTable<Note_CaptureAreaWidget> kScreenCaptureRows = late("screen capture", screenCapture);
const LateTable<Note_PDFLoadWidget> kDirectPdfRows = late("direct PDF", directPdf);
// The position is the only link between a table and its button: 0 is delete, 1 menu, 2 rotate and
// 3 resize. Code that indexes this array has to use the same order.
const LateTable<QPushButton> kGuideButtonRows[4] = {
    late("guide delete", guideDelete), late("guide menu", guideMenu), late("guide rotate", guideRotate),
    late("guide resize", guideResize)};
// Typed for the window, because the rows look up the buttons in its form; it can be applied again
// without doubling a click.
const LateTable<M> kUndoButtonRows = late("undo buttons", undoButtons);
const LateTable<M> kObjectButtonRows = late("object button", objectButton);
const LateTable<talvane::Hook> kHookRows = late("hook", hook);
// Apply this only after the tray icon and its actions exist, since the rows read them from
// TrayEntries when they run.
const LateTable<TrayEntries> kTrayRows = late("tray", tray);
const LateTable<QCoreApplication> kQuitRows = late("quit", quit);
const LateTable<QPropertyAnimation> kGlideRows = late("glide", glide);
const LateTable<QPropertyAnimation> kZoomRectRows = late("zoom rect", zoomRect);
const LateTable<QPropertyAnimation> kPageListSlideRows = late("page list slide", pageListSlide);
// Safe to apply at each new wait, as its single row is a unique connection.
const LateTable<ImportController> kPdfDropTimerRows = late("PDF drop timer", pdfDrop);
const LateTable<QFutureWatcher<void>> kRestoreTaskRows = late("restore task", restoreTask);
const LateTable<ZoomRenderWindow> kZoomRenderRows = late("zoom render", zoomRender);
const LateTable<ObjectGuideWindow> kObjectGuideRows = late("object guides", objectGuides);
const LateTable<ObjectMenuWindow> kObjectMenuRows = late("object menu", objectMenu);
const LateTable<SelectToolWindow> kSelectToolRows = late("select tool", selectTool);
const LateTable<SpotBlindWindow> kSpotBlindRows = late("spot blind", spotBlind);
const LateTable<ProjectTaskProgress> kProjectProgressRows = late("project progress", projectProgress);
const LateTable<RestoreProgressRelay> kRestoreProgressRows = late("restore progress", restoreProgress);
// This table only gives the form its buttons back; it does not read the answer.
const LateTable<QNetworkReply> kLoginReplyRows = late("login reply", loginReply);

} // namespace wiring
