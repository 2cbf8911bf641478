#pragma once

// Rows for objects the window makes after start-up or per use: dialogs,
// overlays, network replies, timers, animations, the keyboard hook, the
// tray. Each kind has a named table; where the object is made, the table is
// applied to it (wiring::wire(w, dlg, kTable)), and where it goes or its
// connections must be made afresh, taken off again (wiring::unwire). A row
// that needs code is a small named function of the same type.

#include "mainwindow/wiring/Wire.h"

#include <QFutureWatcher>
#include <QNetworkReply>

#include <cstddef>

class CaptureWindow;
class ContextBarWindow;
class CountDownWidget;
class DocumentImportRun;
class DrawingEngine;
class GestureWindow;
class NotePagesWindow;
class ImportController;
class MonitorSelectDlg;
class MonitorSelectDlg2;
class Note_CaptureAreaWidget;
class Note_PDFLoadWidget;
class PageDrop;
class PageExportRun;
class PointerPipeline;
class ProjectTaskProgress;
class QCoreApplication;
class DeviceProbe;
class MicLevelMeter;
class RecordCamPreview;
class RecordSaveFlow;
class RecordSettingsPanels;
class RecordStartFlow;

class QPropertyAnimation;
class QPushButton;
class QTimer;
class RecordAreaWidget;
class MultiWriteWindow;
class ObjectGuideWindow;
class ObjectMenuWindow;
class SelectToolWindow;
class PageViewWindow;
class PictureInsertWindow;
class OldToolButtons;
class RestoreProgressRelay;
class SpotBlindWindow;
class EraserChoice;
class ShortcutKeys;
class ToolChoice;
class ToolOpeners;
class UndoButtons;
class WindowChanges;
class WindowInput;
class WindowModeWindow;
class ZoomRenderWindow;
class ZoomWindow;
struct TrayEntries;
namespace talvane
{
class Hook;
}
namespace online::upload
{
class ContentServerClient;
}

namespace wiring
{

enum class Op { Make, Break };

template <class T> using LateRow = void (*)(M&, T&, Op);

template <class T> struct LateTable {
    const char* name;
    const LateRow<T>* rows;
    std::size_t size;
};

template <class T, std::size_t N> constexpr LateTable<T> late(const char* name, const LateRow<T> (&rows)[N])
{
    return {name, rows, N};
}

template <class T> void wire(M& w, T* obj, const LateTable<T>& t)
{
    if (!obj)
        return;
    for (std::size_t i = 0; i < t.size; ++i)
        t.rows[i](w, *obj, Op::Make);
}

template <class T> void unwire(M& w, T* obj, const LateTable<T>& t)
{
    if (!obj)
        return;
    for (std::size_t i = 0; i < t.size; ++i)
        t.rows[i](w, *obj, Op::Break);
}

// Made again: a row already made moves behind the other receivers.
template <class T> void rewire(M& w, T* obj, const LateTable<T>& t)
{
    unwire(w, obj, t);
    wire(w, obj, t);
}

// Every connection of the object to the window, whichever table made it.
void unwireAll(M& w, const QObject* obj);

// A signal of the object to a slot of the window.
template <class T, auto Signal, auto Slot, Qt::ConnectionType Type = Qt::AutoConnection>
void on(M& w, T& s, Op op)
{
    if (op == Op::Make)
        QObject::connect(&s, Signal, &w, Slot, Type);
    else
        QObject::disconnect(&s, Signal, &w, Slot);
}

// A signal of the window to a slot of the object.
template <class T, auto Signal, auto Slot> void into(M& w, T& r, Op op)
{
    if (op == Op::Make)
        QObject::connect(&w, Signal, &r, Slot);
    else
        QObject::disconnect(&w, Signal, &r, Slot);
}

// A widget of the window's form (the object is the window itself).
template <auto Widget, auto Signal, auto Slot, Qt::ConnectionType Type = Qt::AutoConnection>
void formOn(M& w, M&, Op op)
{
    if (op == Op::Make)
        QObject::connect(w.ui->*Widget, Signal, &w, Slot, Type);
    else
        QObject::disconnect(w.ui->*Widget, Signal, &w, Slot);
}

// A network answer to the window's slot that reads it (the slot is the
// request's own, so it comes with the reply), and to its error slot if any.
using Answer = void (M::*)();
using AnswerError = void (M::*)(QNetworkReply::NetworkError);
QNetworkReply* answer(M& w, QNetworkReply* reply, Answer slot, AnswerError error = nullptr);

// Dialogs and overlays.
extern const LateTable<MonitorSelectDlg2> kMonitorChoiceRows;
extern const LateTable<MonitorSelectDlg> kRecordMonitorRows;
extern const LateTable<MonitorSelectDlg> kAreaMonitorRows;
extern const LateTable<MonitorSelectDlg> kScreenInfoRows;
extern const LateTable<RecordAreaWidget> kFlowFrameRows;
extern const LateTable<CountDownWidget> kCountDownRows;
extern const LateTable<Note_CaptureAreaWidget> kPageCaptureRows;
extern const LateTable<Note_CaptureAreaWidget> kScreenCaptureRows;
extern const LateTable<Note_PDFLoadWidget> kDirectPdfRows;
// The object guides' buttons: delete, menu, rotate, resize.
extern const LateTable<QPushButton> kGuideButtonRows[4];
// Their drags, as pointer 0, and the cursor once the pointer leaves one.
extern const LateTable<ObjectGuideWindow> kObjectGuideRows;
// The context bar's edits: what they ask of the window.
extern const LateTable<ObjectMenuWindow> kObjectMenuRows;
// The select tool's drags and entries: what they ask of the window.
extern const LateTable<SelectToolWindow> kSelectToolRows;

// The window's mouse, touch and tablet routing and its wheel and window
// changes, wired when they are made.
extern const LateTable<WindowInput> kWindowInputRows;
extern const LateTable<WindowChanges> kWindowChangesRows;
// The tool buttons' popups, wired when they are first used.
extern const LateTable<ToolOpeners> kToolOpenerRows;
// The shortcut keys' steps of the window, wired when they are first used.
extern const LateTable<ShortcutKeys> kShortcutKeyRows;
// The eraser's steps of the window, wired when it is first used.
extern const LateTable<EraserChoice> kEraserRows;
// The tool choices' steps of the window, wired when they are first used.
extern const LateTable<ToolChoice> kToolChoiceRows;
// The older row of mode buttons, wired when it is first used.
extern const LateTable<OldToolButtons> kOldToolButtonRows;
// Undo and redo's steps of the window, wired when they are first used.
extern const LateTable<UndoButtons> kUndoRows;
// The pointer pipeline's steps of the window, wired when it is first used.
extern const LateTable<PointerPipeline> kPointerPipelineRows;
// The page's drops, wired when the first one comes.
extern const LateTable<PageDrop> kPageDropRows;

// The drawing engine's asks of the window, wired when it is made.
extern const LateTable<DrawingEngine> kDrawingEngineRows;

// The window's own form, wired once its engine or select tool exists.
extern const LateTable<M> kUndoButtonRows;
extern const LateTable<M> kObjectButtonRows;

// The keyboard hook, the tray, the program's end.
extern const LateTable<talvane::Hook> kHookRows;
extern const LateTable<TrayEntries> kTrayRows;
extern const LateTable<QCoreApplication> kQuitRows;

// Animations.
extern const LateTable<QPropertyAnimation> kGlideRows;
extern const LateTable<QPropertyAnimation> kZoomRectRows;
extern const LateTable<QPropertyAnimation> kPageListSlideRows;

// Timers.
extern const LateTable<ImportController> kPdfDropTimerRows;

// The import and the export: what they ask of the window as they run.
extern const LateTable<DocumentImportRun> kDocumentImportRows;
extern const LateTable<PageExportRun> kPageExportRows;

// Background tasks whose end is heard only while one runs.
extern const LateTable<QFutureWatcher<void>> kRestoreTaskRows;

// The PDF zoom's renders: their ends and what they ask of the window.
extern const LateTable<ZoomRenderWindow> kZoomRenderRows;
// The page's touch gestures: the zoom, redraws and release they ask for.
extern const LateTable<GestureWindow> kTouchGestureRows;
// The notes' steps: the page's base image, redraws, tool, colour and panels they ask for.
extern const LateTable<NotePagesWindow> kNotePageRows;
// The selection's context bar: the object search under the press, the panels closed.
extern const LateTable<ContextBarWindow> kContextBarRows;
// Pictures put on the page: the drawing's view, the object search, the zoom and panels.
extern const LateTable<PictureInsertWindow> kPictureInsertRows;
// The spotlight and blind covers: what they ask of the window as they open.
extern const LateTable<SpotBlindWindow> kSpotBlindRows;
// Multi-writer mode: what the window does as it starts and ends.
extern const LateTable<MultiWriteWindow> kMultiWriteRows;
// The page view: a page shown again once its stopped render may run.
extern const LateTable<PageViewWindow> kPageViewRows;
// The captures: the steps of other parts of the window they ask for.
extern const LateTable<CaptureWindow> kCaptureRows;
// The zoom commands: what the window does after a zoom.
extern const LateTable<ZoomWindow> kZoomRows;

// Window mode's way in and back: what it asks of the window, and its
// overlay and laser view registered and wired again when built anew.
extern const LateTable<WindowModeWindow> kWindowModeWindowRows;

// The recording's start and save flows and the camera's window classes:
// the window's steps they ask for.
extern const LateTable<RecordStartFlow> kRecordStartRows;
extern const LateTable<RecordSaveFlow> kRecordSaveRows;
extern const LateTable<DeviceProbe> kDeviceProbeRows;
extern const LateTable<MicLevelMeter> kMicLevelRows;
extern const LateTable<RecordCamPreview> kCamPreviewRows;
extern const LateTable<RecordSettingsPanels> kRecordPanelRows;

// Task progress relays.
extern const LateTable<ProjectTaskProgress> kProjectProgressRows;
extern const LateTable<RestoreProgressRelay> kRestoreProgressRows;

// Network: replies.
extern const LateTable<QNetworkReply> kLoginReplyRows;

} // namespace wiring
