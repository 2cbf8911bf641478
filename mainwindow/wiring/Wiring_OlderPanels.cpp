// Connections of the older bars and popups, the clip-art browser, the
// animated page list and the glide tuning panel: the last rows of the
// connection table. The older popups reach the same
// main-window slots as the newer ones.

#include "mainwindow/wiring/Wire.h"

#include "panels/clipart/clipart.h"
#include "panels/pagelistani/PageListAniWidget.h"
#include "panels/tuning/ControlWidget.h"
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
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/older/Note_FloatingWidget.h"
#include "toolbar/older/Note_MultiWriteBtnsWidget.h"
#include "windowmode/older/Note_WindowModeFloatingWidget.h"
#include "windowmode/overlay/Note_WindowModeDialog.h"

#include <QPushButton>

namespace
{

using namespace wiring;
using F = Note_FloatingWidget;
using B = Note_WindowModeFloatingWidget;
using C = Note_CaptureFloatingWidget;

// The older bars ask the window for their buttons' pictures at their own size.
template <class Bar> void pictures(M& w, Bar* bar)
{
    QObject::connect(bar, &Bar::Signal_SetBtn, &w,
                     [&w](QPushButton* button, QString image) { w.OptSetBtn(button, image); });
}

void floatingPictures(M& w)
{
    pictures(w, w.FloatingWidget.get());
}

void floatingPages(M& w)
{
    QObject::connect(w.FloatingWidget, &F::Signal_PrePage, &w, [&w] { w.OptPreNoteBtn(); });
    QObject::connect(w.FloatingWidget, &F::Signal_PostPage, &w, [&w] { w.OptPostNoteBtn(); });
}

// The older floating bar's pen and eraser buttons drive the window's own
// older button row, which the tool bars stand in for.
void floatingTools(M& w)
{
    QObject::connect(w.FloatingWidget, &F::Signal_Pen, &w, [&w](int) { w.OptPen(1); });
    QObject::connect(w.FloatingWidget, &F::Signal_Eraser, &w, [&w](int) { w.OptErase(1); });
}

void olderWriterBars(M& w)
{
    using W = Note_MultiWriteBtnsWidget;
    for (W* bar : w.MultiWriteBtnsWidget) {
        QObject::connect(bar, &W::Signal_Pen, &w, &M::OptInstancePen);
        QObject::connect(bar, &W::Signal_Color, &w, &M::OptInstanceColor);
        QObject::connect(bar, &W::Signal_Figure, &w, &M::OptInstanceFigure);
        QObject::connect(bar, &W::Signal_Eraser, &w, &M::OptInstanceEraser);
        pictures(w, bar);
    }
}

void olderPenKind(M& w)
{
    QObject::connect(w.PenWidget[0], &Note_PenWidget::Signal_setDrawKind, &w,
                     [&w](QString kind) { w.ClickDrawBtn(kind); });
}

void olderPenWidths(M& w)
{
    for (Note_PenWidget* pen : w.PenWidget)
        QObject::connect(pen, &Note_PenWidget::Signal_setPenWidth, &w,
                         [&w](int width, int instance) { w.ChangePenWidth(width, instance); });
}

void olderFigureKinds(M& w)
{
    for (Note_FigureWidget* figure : w.FigureWidget)
        QObject::connect(figure, &Note_FigureWidget::Signal_setDrawKind, &w,
                         [&w](QString kind, int instance) { w.ClickDrawBtn(kind, instance); });
}

// The board's colour popup sets the pen; the writers' and window mode's
// colour their own bar's button.
// One row per pair of panels, so each waits only for the panels it joins.
void olderColours(M& w)
{
    QObject::connect(w.ColorWidget[0], &Note_ColorWidget::Signal_setColor, &w,
                     [&w](QColor c) { w.ClickColorBtn(c); });
}

void olderWriterColours(M& w)
{
    for (int i = 0; i < 4; ++i)
        QObject::connect(w.ColorWidget[i + 1], &Note_ColorWidget::Signal_setColor, w.MultiWriteBtnsWidget[i],
                         &Note_MultiWriteBtnsWidget::SetColorBtn);
}

void olderBarColour(M& w)
{
    QObject::connect(w.ColorWidget[5], &Note_ColorWidget::Signal_setColor, w.WindowModeFloatingWidget,
                     &B::SetColorBtn);
}

void screenChoicePictures(M& w)
{
    pictures(w, w.ScreenSelectWidget.get());
}

// The overlay hears the older bar's mode switches before the main window does.
void olderBarOverlay(M& w)
{
    if (!w.WindowModeDialog)
        return;
    QObject::connect(w.WindowModeFloatingWidget, &B::Signal_WriteMode, w.WindowModeDialog,
                     &Note_WindowModeDialog::OptWriteMode);
    QObject::connect(w.WindowModeFloatingWidget, &B::Signal_MouseMode, w.WindowModeDialog,
                     &Note_WindowModeDialog::OptMouseMode);
    QObject::connect(w.WindowModeFloatingWidget, &B::Signal_SetColor, w.WindowModeDialog,
                     &Note_WindowModeDialog::SetPenColor);
}

void olderBarPictures(M& w)
{
    pictures(w, w.WindowModeFloatingWidget.get());
}

void glideTuning(M& w)
{
    QObject::connect(w.m_ControlWidget, &ControlWidget::sig_floatingmenu_apply, w.FloatingWidgetNew,
                     &Note_FloatingWidgetNew::slot_floatingmenu_apply);
}

const Row kOlderConnections[] = {
    // Older floating bar.
    wire<&M::FloatingWidget, &F::Signal_WidgetHideAll, &M::WidgetHideAll>,
    floatingPictures,
    floatingPages,
    wire<&M::FloatingWidget, &F::Signal_Undo, &M::OptUndo>,
    wire<&M::FloatingWidget, &F::Signal_Redo, &M::OptRedo>,
    floatingTools,
    wire<&M::FloatingWidget, &F::Signal_Object, &M::OptObjectClick>,
    wire<&M::FloatingWidget, &F::Signal_Color, &M::OptFloatingColor>,
    olderWriterBars,
    // Older tool popups.
    olderPenKind,
    olderPenWidths,
    wireAt<&M::PenWidget, 0, &Note_PenWidget::Signal_setTrans, &M::OptTransBtnCheck>,
    olderFigureKinds,
    wire<&M::RightMenuWidget, &Note_RightMenuWidget::Signal_setRightMenuKind, &M::ClickRightMenuBtn>,
    wire<&M::ToolWidget, &Note_ToolWidget::Signal_setToolKind, &M::ClickToolBtn>,
    wireEach<&M::EraseWidget, 6, &Note_EraseWidget::Signal_setEraseKind, &M::ClickEraseBtn>,
    olderColours,
    olderWriterColours,
    olderBarColour,
    wire<&M::ZoomSelectWidget, &Note_ZoomSelectWidget::Signal_setZoomKind, &M::ClickZoomBtn>,
    // Older capture bar.
    wire<&M::CaptureFloatingWidget, &C::Signal_AllCapture, &M::OptAllCapture>,
    wire<&M::CaptureFloatingWidget, &C::Signal_AreaCapture, &M::OptAreaCapture>,
    wire<&M::CaptureFloatingWidget, &C::Signal_CaptureUndo, &M::OptCaptureUndo>,
    wire<&M::CaptureFloatingWidget, &C::Signal_CaptureImport, &M::OptCaptureImport>,
    wire<&M::CaptureFloatingWidget, &C::Signal_CaptureCancel, &M::OptCaptureCancel>,
    wire<&M::CaptureFloatingWidget, &C::Signal_WinModeVisible, &M::OptWinModeVisible>,
    // Older record-kind and record-target popups.
    wire<&M::RecordSelectWidget, &Note_RecordSelectWidget::Signal_RecStart, &M::OptRecStart>,
    wire<&M::RecordSelectWidget, &Note_RecordSelectWidget::Signal_RecStartWithCountDown,
         &M::OptCountDownStart>,
    screenChoicePictures,
    wire<&M::ScreenSelectWidget, &Note_ScreenSelectWidget::Signal_RunSelectScreen, &M::SlotSelectScreen>,
    wire<&M::ScreenSelectWidget, &Note_ScreenSelectWidget::Signal_RunSelectRecordArea,
         &M::SlotSelectRecordArea>,
    // Older window-mode bar: back to the board, the two modes, its popups of
    // instance 5, capture and recording.
    wire<&M::WindowModeFloatingWidget, &B::Signal_MainDlgShow, &M::OptMainDlgShow>,
    olderBarOverlay,
    wire<&M::WindowModeFloatingWidget, &B::Signal_WriteMode, &M::GotoPanserMode>,
    wire<&M::WindowModeFloatingWidget, &B::Signal_MouseMode, &M::GotoWindowMode>,
    olderBarPictures,
    wire<&M::WindowModeFloatingWidget, &B::Signal_Pen, &M::OptInstancePen>,
    wire<&M::WindowModeFloatingWidget, &B::Signal_Color, &M::OptInstanceColor>,
    wire<&M::WindowModeFloatingWidget, &B::Signal_Eraser, &M::OptInstanceEraser>,
    wire<&M::WindowModeFloatingWidget, &B::Signal_Screen, &M::OptSetBtnScreen>,
    wire<&M::WindowModeFloatingWidget, &B::Signal_Capture, &M::OptBtnCapture>,
    wire<&M::WindowModeFloatingWidget, &B::Signal_CaptureImport, &M::OptCaptureImport>,
    wire<&M::WindowModeFloatingWidget, &B::Signal_WinModeRecordScreen, &M::OptWinModeRecordScreen>,
    wire<&M::WindowModeFloatingWidget, &B::Signal_Pause, &M::OptRecordPause>,
    wire<&M::WindowModeFloatingWidget, &B::Signal_WidgetHideAll, &M::Widget_Clear>,
    wire<&M::WindowModeFloatingWidget, &B::Signal_setEraseKind, &M::ClickEraseBtn>,
    wire<&M::WindowModeFloatingWidget, &B::Signal_CamPreviewShowForRecScreen,
         &M::Slot_CamPreviewShowForRecScreen>,
    wire<&M::WindowModeFloatingWidget, &B::Signal_CamPreviewHideForRecScreen,
         &M::Slot_CamPreviewHideForRecScreen>,
    // Clip art: the form's button opens the browser; its picture goes onto
    // the page or becomes the page's background.
    form<&Ui::Note_MainDialog::Btn_ClipArt, &QPushButton::clicked, &M::OptClipArt>,
    wire<&M::m_clipart, &clipart::InsertImage, &M::InsertClipArtImage>,
    wire<&M::m_clipart, &clipart::InsertBackGroundImage, &M::BackGroundClipArtImage>,
    // Animated page list: the form's page-list button slides it in; a page
    // chosen or deleted there.
    form<&Ui::Note_MainDialog::Btn_PageList, &QPushButton::clicked, &M::OptPageListNew>,
    wire<&M::m_PageListAniWidget, &PageListAniWidget::sig_change_note, &M::ChangeNote>,
    wire<&M::m_PageListAniWidget, &PageListAniWidget::sig_close_ani, &M::Slot_PageListHideAni>,
    wire<&M::m_PageListAniWidget, &PageListAniWidget::sig_DeleteItem, &M::DeleteNote>,
    // The tuning panel retunes the floating bar's glide.
    glideTuning,
};

} // namespace

wiring::Table wiring::OlderPanelRows()
{
    return rowsOf(kOlderConnections);
}
