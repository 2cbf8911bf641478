// Window mode's rows of the connection table: the overlay and the laser view,
// which are built again while the program runs and get their rows again then,
// and the window-mode bar, its popups and the pen's proximity.

#include "mainwindow/wiring/Wire.h"
#include "mainwindow/wiring/LateWire.h"

#include "main/SingleApplication.h"
#include "popups/widgets/Note_ColorWidgetNew.h"
#include "popups/widgets/Note_PenWidgetNew.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/laser/WindowModeLaserWidget.h"
#include "windowmode/older/Note_WindowModeFloatingWidget.h"
#include "windowmode/overlay/Note_WindowModeDialog.h"
#include "windowmode/overlay/WindowModeWindow.h"

namespace
{

using namespace wiring;
using B = Note_WindowModeFloatingWidgetNew;
using O = Note_WindowModeDialog;

// The popups of this instance serve the window-mode bar.
constexpr int kWindowModeInstance = 5;

void overlayHidesAll(M& w)
{
    QObject::connect(
        w.WindowModeDialog, &O::Signal_WidgetHideAll, &w,
        [&w](const QString& notHide, int level, int instance) { w.Widget_Clear(notHide, level, instance); });
}

const Row kOverlay[] = {
    overlayHidesAll,
    wire<&M::WindowModeDialog, &O::Signal_MainDlgShow, &M::OptMainDlgShow>,
    wire<&M::WindowModeDialog, &O::Signal_WinMode_LabelMode_Change, &M::Slot_WinMode_LabelMode_Change>,
    // The overlay's pen choice shows on the older bar.
    link<&M::WindowModeDialog, &O::Signal_SetPen, &M::WindowModeFloatingWidget,
         &Note_WindowModeFloatingWidget::SetBtnChecked_Pen>,
    // The overlay hears the bar's mode switches before the main window does.
    link<&M::WindowModeFloatingWidgetNew, &B::Signal_WriteMode, &M::WindowModeDialog, &O::OptWriteMode>,
    link<&M::WindowModeFloatingWidgetNew, &B::Signal_MouseMode, &M::WindowModeDialog, &O::OptMouseMode>,
    link<&M::WindowModeFloatingWidgetNew, &B::Signal_SetColor, &M::WindowModeDialog, &O::SetPenColor>,
};

void laserHidesAll(M& w)
{
    QObject::connect(
        w.m_laser_widget, &WindowModeLaserWidget::Signal_WidgetHideAll, &w,
        [&w](const QString& notHide, int level, int instance) { w.Widget_Clear(notHide, level, instance); });
}

const Row kLaserView[] = {laserHidesAll};

const Row kWindowMode[] = {
    wire<&M::WindowModeFloatingWidgetNew, &B::Signal_WriteMode, &M::GotoPanserMode>,
    wire<&M::WindowModeFloatingWidgetNew, &B::Signal_MouseMode, &M::GotoWindowMode>,
    wire<&M::WindowModeFloatingWidgetNew, &B::Signal_LaserView_ShowHide, &M::Slot_LaserView_ShowHide>,
    wire<&M::WindowModeFloatingWidgetNew, &B::Signal_LaserView_Color, &M::Slot_LaserView_Color>,
    wire<&M::WindowModeFloatingWidgetNew, &B::Signal_WindowModeColorSet, &M::Slot_WindowModeColorSet>,
    wire<&M::WindowModeFloatingWidgetNew, &B::Signal_MainDlgShow, &M::OptMainDlgShow>,
    wire<&M::WindowModeFloatingWidgetNew, &B::Signal_CloseFromWindowMode, &M::Slot_CloseFromWindowMode>,
    // The pen's proximity reaches the overlay and the laser view.
    tabletProximity,
    wireAt<&M::PenWidgetNew, kWindowModeInstance, &Note_PenWidgetNew::Signal_WindowMode_PenInfo,
           &M::Slot_WindowMode_PenInfo>,
    wireAt<&M::PenWidgetNew, kWindowModeInstance, &Note_PenWidgetNew::Signal_SetLaserMode, &M::Slot_SetLaserMode>,
    wireAt<&M::ColorWidgetNew, kWindowModeInstance, &Note_ColorWidgetNew::Signal_WindowModeColorSet,
           &M::Slot_WindowModeColorSet>,
    wireAt<&M::ColorWidgetNew, kWindowModeInstance, &Note_ColorWidgetNew::Signal_WindowModeColorLog,
           &M::Slot_WindowModeColorLog>,
};

using WW = WindowModeWindow;

// A rebuilt overlay or laser view is registered and gets its rows again.
void overlayRebuilt(M& w, WW& s, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&s, &WW::overlayRebuilt, &w, nullptr);
        return;
    }
    QObject::connect(&s, &WW::overlayRebuilt, &w, [&w](QWidget* overlay) {
        w.RegisterPanel(QStringLiteral("WindowModeDialog"), overlay);
        walk(w, OverlayRows());
    });
}

void laserRebuilt(M& w, WW& s, Op op)
{
    if (op == Op::Break) {
        QObject::disconnect(&s, &WW::laserRebuilt, &w, nullptr);
        return;
    }
    QObject::connect(&s, &WW::laserRebuilt, &w, [&w](QWidget* laser) {
        w.RegisterPanel(QStringLiteral("m_laser_widget"), laser);
        walk(w, LaserViewRows());
    });
}

const LateRow<WW> windowModeWindow[] = {
    on<WW, &WW::useCounted, &M::Slot_FunctionLog_Count>,
    on<WW, &WW::panelsCleared, &M::Widget_Clear>,
    on<WW, &WW::shortcutsChanged, &M::UpdateGlobalShortcutKeys>,
    on<WW, &WW::minimiseWanted, &M::minimize>,
    on<WW, &WW::screenInfoCleared, &M::ScreenInfoClear>,
    on<WW, &WW::previewEdgeColour, &M::Slot_PreviewAssist_SetEdgeColor>,
    on<WW, &WW::cursorBack, &M::OptSetCursor>,
    overlayRebuilt,
    laserRebuilt,
    on<WW, &WW::panelHideWanted, &M::HidePanel>,
    on<WW, &WW::wayBackWanted, &M::RestoreFromWindowMode>,
};

} // namespace

const wiring::LateTable<WindowModeWindow> wiring::kWindowModeWindowRows = late("window mode window", windowModeWindow);

// The program's application reports the pen's proximity; a plain application has none to report.
void wiring::tabletProximity(M& w)
{
    auto* app = qobject_cast<SingleApplication*>(qApp);
    if (!app)
        return;
    QObject::connect(app, &SingleApplication::TabletEnterSignal, &w,
                     [&w](QTabletEvent*) { w.WinModeWindow().tabletProximity(true); });
    QObject::connect(app, &SingleApplication::TabletLeaveSignal, &w,
                     [&w](QTabletEvent*) { w.WinModeWindow().tabletProximity(false); });
}

wiring::Table wiring::OverlayRows()
{
    return rowsOf(kOverlay);
}

wiring::Table wiring::LaserViewRows()
{
    return rowsOf(kLaserView);
}

wiring::Table wiring::WindowModeRows()
{
    return rowsOf(kWindowMode);
}
