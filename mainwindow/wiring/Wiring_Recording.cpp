// Recording's rows of the connection table: the record, pause and preview
// buttons of every bar and popup, the area frames, the prompt, the pause
// overlay and the save's end; the recording-settings hub and its camera,
// microphone and screen panels; the camera preview.

#include "mainwindow/wiring/Wire.h"

#include "camera/panels/Note_ContentsSetWidget.h"
#include "camera/panels/Note_RecCameraSetWidget.h"
#include "camera/panels/Note_RecMicSetWidget.h"
#include "camera/panels/Note_RecScreenSetWidget.h"
#include "camera/preview/Note_CamPreviewWidget.h"
#include "panels/config/Note_ConfigWidget.h"
#include "popups/record/Note_RecordSelectWidgetNew.h"
#include "popups/record/Note_ScreenSelectWidgetNew.h"
#include "recording/controls/Note_FileNameWidget.h"
#include "recording/controls/Note_PauseWidget.h"
#include "recording/controls/RecordAreaWidget.h"
#include "recording/widgets/CountDownWidget.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"

namespace
{

using namespace wiring;
using B = Note_WindowModeFloatingWidgetNew;
using F = Note_FloatingWidgetNew;
using H = Note_HorizontalWidget;

// A row names a sender, its signal and the slot that takes it. The wire rows end in the main
// window, while the two link rows join the window-mode bar and the area frame directly, one in
// each direction. The pause signals of the floating, docked and window-mode bars share
// OptRecordPause, so a change to that slot reaches all of these bars. A start with countdown needs
// two rows: Signal_RecStartWithCountDown leads to OptCountDownStart, and the countdown's own
// Signal_RunOptRecStart leads to Slot_RunOptRecStart. Without the second, the countdown's signal
// would have no receiver from this table.
const Row kRecordingControls[] = {
    // The bars' record and pause buttons.
    wire<&M::FloatingWidgetNew, &F::Signal_Record, &M::OptNewRecord>,
    wire<&M::FloatingWidgetNew, &F::Signal_RecordPause, &M::OptRecordPause>,
    docked<&H::Signal_Record, &M::OptNewRecord>,
    docked<&H::Signal_RecordPause, &M::OptRecordPause>,
    // The window-mode bar: record screen, pause, the screen-source popup and
    // the area frame it brings to the front.
    wire<&M::WindowModeFloatingWidgetNew, &B::Signal_Screen, &M::OptSetBtnScreen>,
    wire<&M::WindowModeFloatingWidgetNew, &B::Signal_WinModeRecordScreen, &M::OptWinModeRecordScreen>,
    wire<&M::WindowModeFloatingWidgetNew, &B::Signal_Pause, &M::OptRecordPause>,
    link<&M::WindowModeFloatingWidgetNew, &B::Signal_ActivateAreaWidget, &M::m_RecordAreaWidget,
         &RecordAreaWidget::Slot_ActivateSelf>,
    link<&M::m_RecordAreaWidget, &RecordAreaWidget::Signal_ActivateWinModeFloating,
         &M::WindowModeFloatingWidgetNew, &B::Slot_ActivateWinModeFloating>,
    wire<&M::m_RecordAreaWidget, &RecordAreaWidget::Signal_RecordAreaRectChanged, &M::Slot_RecordAreaRectChanged>,
    wire<&M::RecordSelectWidgetNew, &Note_RecordSelectWidgetNew::Signal_RecStart, &M::OptRecStart>,
    wire<&M::RecordSelectWidgetNew, &Note_RecordSelectWidgetNew::Signal_RecStartWithCountDown,
         &M::OptCountDownStart>,
    wire<&M::RecordSelectWidgetNew, &Note_RecordSelectWidgetNew::Signal_FunctionLog_Count,
         &M::Slot_FunctionLog_Count>,
    wire<&M::ScreenSelectWidgetNew, &Note_ScreenSelectWidgetNew::Signal_SelectScreen, &M::SlotSelectScreen>,
    wire<&M::ScreenSelectWidgetNew, &Note_ScreenSelectWidgetNew::Signal_SelectRecordArea,
         &M::SlotSelectRecordArea>,
    wire<&M::ScreenSelectWidgetNew, &Note_ScreenSelectWidgetNew::Signal_FunctionLog_Count,
         &M::Slot_FunctionLog_Count>,
    wire<&M::PauseWidget, &Note_PauseWidget::Signal_Resume, &M::OptResume>,
    wire<&M::PauseWidget, &Note_PauseWidget::Signal_SetBtn, &M::OptSetBtn>,
    wire<&M::FileNameWidget, &Note_FileNameWidget::Signal_FileName, &M::OptFileName>,
    wire<&M::m_CountDownWidget, &CountDownWidget::Signal_RunOptRecStart, &M::Slot_RunOptRecStart>,
    wire<&M::m_CountDownWidget, &CountDownWidget::Signal_ScreenInfoCancel, &M::Slot_ScreenInfoCancel>,
    watch<&WindowTasks::m_ThreadSave, &M::ThreadRecordSaveFinished>,
};

using C = Note_RecCameraSetWidget;
using R = Note_RecMicSetWidget;
using S = Note_RecScreenSetWidget;
using T = Note_ContentsSetWidget;

// A panel's Signal_Menu goes to the same slot that opens it: OptRecMicSetWidget, for example,
// takes both the hub's Signal_RecMicSetWidget and the microphone panel's Signal_Menu, so the slot
// has to serve both senders. The hub follows the same pattern with ConfigWidget's
// Signal_ContentsSet. The camera question of the screen panel is a round trip over two rows:
// Signal_CheckCameraExist asks the main window, and the answer returns as Signal_ExistCamera
// through the toPanel row. Dropping either row leaves the panel without its answer. The self row
// joins a signal of the main window to the main window's own slot.
const Row kRecordingPanels[] = {
    wire<&M::ConfigWidget, &Note_ConfigWidget::Signal_ContentsSet, &M::OptContentsSetWidget>,
    // The hub opens its three panels and holds the recording's own choices.
    wire<&M::ContentsSetWidget, &T::Signal_RecCameraSetWidget, &M::OptRecCameraSetWidget>,
    wire<&M::ContentsSetWidget, &T::Signal_RecMicSetWidget, &M::OptRecMicSetWidget>,
    wire<&M::ContentsSetWidget, &T::Signal_RecScreenSetWidget, &M::OptRecScreenSetWidget>,
    wire<&M::ContentsSetWidget, &T::Signal_Menu, &M::OptContentsSetWidget>,
    wire<&M::ContentsSetWidget, &T::Signal_CheckFileName, &M::OptContentsSet_FileName>,
    wire<&M::ContentsSetWidget, &T::Signal_CheckCount, &M::OptConfig_CountDownRecScreen>,
    wire<&M::ContentsSetWidget, &T::Signal_CheckWatermarkRecScreen, &M::OptConfig_WatermarkRecScreen>,
    wire<&M::ContentsSetWidget, &T::Signal_CheckPreviewRecScreen, &M::OptConfig_PreviewRecScreen>,
    wire<&M::ContentsSetWidget, &T::Signal_CheckCursoHighlight, &M::OptConfig_CursorHighlight>,
    wire<&M::RecCameraSetWidget, &C::Signal_SetCameraRatio, &M::OptSetCameraRati>,
    wire<&M::RecCameraSetWidget, &C::Signal_SetCameraVideoQuality, &M::OptSetCameraVideoQuality>,
    wire<&M::RecCameraSetWidget, &C::Signal_SetCameraFrameRate, &M::OptSetCameraFrameRate>,
    wire<&M::RecCameraSetWidget, &C::Signal_SetCameraDevice, &M::OptSetCameraDevice>,
    wire<&M::RecCameraSetWidget, &C::Signal_Menu, &M::OptRecCameraSetWidget>,
    wire<&M::RecCameraSetWidget, &C::Signal_InitRecCam, &M::OptInitRecCam>,
    wire<&M::RecMicSetWidget, &R::Signal_SetMicAudioQuality, &M::OptSetMicAudioQuality>,
    wire<&M::RecMicSetWidget, &R::Signal_SetMicBitRate, &M::OptSetMicBitRate>,
    wire<&M::RecMicSetWidget, &R::Signal_SetMicDevice, &M::OptSetMicDevice>,
    wire<&M::RecMicSetWidget, &R::Signal_Menu, &M::OptRecMicSetWidget>,
    wire<&M::RecMicSetWidget, &R::Signal_InitRecMic, &M::OptInitRecMic>,
    wire<&M::RecMicSetWidget, &R::Signal_Progress_Mic, &M::OptProgressMic>,
    wire<&M::RecMicSetWidget, &R::Signal_PCSound, &M::OptPCSoundSet>,
    wire<&M::RecScreenSetWidget, &S::Signal_SetScreenVideoQuality, &M::OptSetScreenVideoQuality>,
    wire<&M::RecScreenSetWidget, &S::Signal_SetScreenFrameRate, &M::OptSetScreenFrameRate>,
    wire<&M::RecScreenSetWidget, &S::Signal_Menu, &M::OptRecScreenSetWidget>,
    wire<&M::RecScreenSetWidget, &S::Signal_InitRecScreen, &M::OptInitRecScreen>,
    wire<&M::RecScreenSetWidget, &S::Signal_CheckCameraExist, &M::Slot_CheckCameraExist>,
    toPanel<&M::Signal_ExistCamera, &M::RecScreenSetWidget, &S::Slot_ExistCamera>,
    // The level of the computer's own sound, measured while its panel is open.
    self<&M::Signal_AudioOutputPeak, &M::Slot_AudioOutputPeak>,
    watch<&WindowTasks::m_ThreadAudioOutputPeak, &M::ThreadAudioOutputPeakFinished>,
};

using P = Note_CamPreviewWidget;

// The docked and floating bars send one signal, Signal_PreviewSH, for their preview button, while
// the window-mode bar sends separate signals for show and hide, each with its own slot. The camera
// panel's Signal_AllCameraStop belongs here because it closes the preview; its alias is declared
// above kRecordingPanels, so this table has to stay below that declaration.
// Slot_PreviewAssist_SetEdgeColor is also a target in the window mode window's late rows, and a
// change to its parameters must suit both tables.
const Row kCamPreview[] = {
    // Stills into the page, the loading picture, the configured camera.
    wire<&M::CamPreviewWidget, &P::Sig_Camera_Init_Load, &M::Slot_ReadyCameraWidget>,
    wire<&M::CamPreviewWidget, &P::Signal_CamCaptureImage, &M::OptCamCaptureImage>,
    wire<&M::CamPreviewWidget, &P::Signal_LoadingGif_start, &M::OptLoadingGif_start>,
    wire<&M::CamPreviewWidget, &P::Signal_LoadingGif_stop, &M::OptLoadingGif_stop>,
    wire<&M::CamPreviewWidget, &P::Signal_GetConfigCameraIndex, &M::Slot_GetConfigCameraIndex>,
    wire<&M::CamPreviewWidget, &P::Signal_FunctionLog_Count, &M::Slot_FunctionLog_Count>,
    wire<&M::RecCameraSetWidget, &C::Signal_AllCameraStop, &M::ClosePreviewCam>,
    // The picture-in-picture buttons of every bar and the assist frame's colour.
    docked<&H::Signal_PreviewSH, &M::OptPreviewSH>,
    wire<&M::FloatingWidgetNew, &F::Signal_PreviewSH, &M::OptPreviewSH>,
    wire<&M::WindowModeFloatingWidgetNew, &B::Signal_CamPreviewShowForRecScreen,
         &M::Slot_CamPreviewShowForRecScreen>,
    wire<&M::WindowModeFloatingWidgetNew, &B::Signal_CamPreviewHideForRecScreen,
         &M::Slot_CamPreviewHideForRecScreen>,
    wire<&M::WindowModeFloatingWidgetNew, &B::Signal_PreviewAssist_SetColor, &M::Slot_PreviewAssist_SetEdgeColor>,
};

} // namespace

// The row arrays have internal linkage, so other source files reach them through these three
// functions. The array itself is passed without a count, so adding a row needs no change here.
wiring::Table wiring::RecordingControlRows()
{
    return rowsOf(kRecordingControls);
}

// Kept apart from the recording controls, so a caller can ask for the settings rows without the
// rows that start, pause and save a recording.
wiring::Table wiring::RecordingPanelRows()
{
    return rowsOf(kRecordingPanels);
}

// These rows also name the floating, docked and window-mode bars, so they concern more senders
// than the preview widget.
wiring::Table wiring::CamPreviewRows()
{
    return rowsOf(kCamPreview);
}
