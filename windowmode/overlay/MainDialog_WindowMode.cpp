// The main window's side of window mode: entering and leaving it, mouse and
// pen mode, the pen settings of the overlay and the laser view, and the
// rebuilds that discard their drawings.

#include "mainwindow/Note_MainDialog.h"
#include "mainwindow/wiring/Wire.h"

#include "camera/preview/Note_CamPreviewWidget.h"

#include "core/util/iUtil.h"
#include "main/SingleApplication.h"
#include "platform/winmsg/WinMsg.h"
#include "popups/menus/widgets/MoveCloseLabel.h"
#include "popups/widgets/Note_ColorWidgetNew.h"
#include "popups/widgets/Note_PenWidgetNew.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/highlight/HighlightWidget.h"
#include "windowmode/laser/GraphicsView.h"
#include "windowmode/laser/WindowModeLaserWidget.h"
#include "windowmode/older/Note_WindowModeFloatingWidget.h"
#include "windowmode/overlay/LabelState.h"
#include "windowmode/overlay/Note_WindowModeDialog.h"
#include "windowmode/overlay/WindowModeRules.h"

#include <QDebug>
#include <QTimer>

namespace
{
constexpr int kWindowModeInstance = 5;
constexpr quint32 kDriverModeMessage = 2025;
} // namespace

// ---- creation --------------------------------------------------------------

void Note_MainDialog::CreateWindowModeOverlay()
{
    // One pixel more than the screens, so that the layer (one less) covers them.
    auto* overlay = new Note_WindowModeDialog(nullptr);
    overlay->setGeometry(WindowModeRules::OverlayWidgetGeometry(WindowMode().state().m_rtWindowModeOverlay));
    overlay->InitWidget(dpiRatio);
    overlay->hide();
    overlay->SetConfig(&Config());
    m_winModeOverlayOwner.reset(overlay);
    WindowModeDialog = overlay;
    RegisterPanel(QStringLiteral("WindowModeDialog"), overlay);
}

void Note_MainDialog::CreateLaserView()
{
    auto* laser = new WindowModeLaserWidget(nullptr);
    laser->InitWidget(WindowModeDialog ? WindowModeDialog->geometry() : WindowMode().state().m_rtWindowModeOverlay, dpiRatio);
    laser->SetCursorView(Config().cursor);
    laser->hide();
    m_laserOwner.reset(laser);
    m_laser_widget = laser;
    RegisterPanel(QStringLiteral("m_laser_widget"), laser);
}

// ---- the pen driver and the tablet --------------------------------------------

__attribute__((weak)) void Note_MainDialog::SendDriveMode(const QString& mode)
{
    // Nothing is sent before a driver was found or announced itself.
    if (Form().state().m_hDriverWnd.isNull())
        return;
    const int lParam = WindowModeRules::DriveModeParam(mode);
    if (lParam >= 0) {
        winmsg::Message m;
        m.message = kDriverModeMessage;
        m.wParam = 0;
        m.lParam = lParam;
        winmsg::postMessage(Form().state().m_hDriverWnd.windowClass, Form().state().m_hDriverWnd.title, m);
    }
    qDebug() << "SendDriveMode" << mode;
}

void Note_MainDialog::WindowModeTabletProximity(bool enter)
{
    if (WindowModeDialog && WindowModeDialog->isVisible()) {
        if (enter)
            WindowModeDialog->setTabletEnter();
        else
            WindowModeDialog->setTabletLeave();
    }
    if (m_laser_widget && m_laser_widget->m_view) {
        if (enter)
            m_laser_widget->m_view->setTabletEnter();
        else
            m_laser_widget->m_view->setTabletLeave();
    }
}

// ---- entering window mode -------------------------------------------------------

void Note_MainDialog::OptWindowMode()
{
    if (isVisible() && !WindowMode().state().m_bWindowModeActive)
        Slot_FunctionLog_Count(1040);
    qDebug() << "OptWindowMode | Before Color Info | " << Config().winmode_color_info;
    Note_WindowModeFloatingWidgetNew* bar = WindowModeFloatingWidgetNew;
    const WindowModeRules::ColorChoice choice =
        WindowModeRules::ParseColorInfo(Config().winmode_color_info);
    QColor colour;
    if (choice.valid) {
        if (bar) {
            bar->OptColorBtnTemp(choice.color1, choice.color2);
            bar->SetColorBtnChecked(choice.checked);
            bar->OptColorBtn(choice.checked == 1 ? choice.color1 : choice.color2);
        }
        colour = iUtil::PenPaletteColor(choice.checked == 1 ? choice.color1 : choice.color2);
    } else if (bar && (bar->isColorBtnChecked(1) || bar->isColorBtnChecked(2))) {
        colour = bar->CheckedPenColor();
    }
    if (colour.isValid()) {
        if (WindowModeDialog)
            WindowModeDialog->SetPenColor(colour);
        if (m_laser_widget)
            m_laser_widget->SetPenColor(colour);
    }

    SeWindowModePenData();
    qDebug() << "=>call OptWindowMode()";
    qDebug() << "XXXXX | is_cam_preview_show :  " << Rec().is_cam_preview_show;

    // A still-capture preview closes; a screen recording's picture-in-picture stays.
    if (CamPreviewWidget && CamPreviewWidget->previewType() == PREVIEW_BASE_MODE && CamPreviewWidget.isShown())
        CamPreviewWidget->BtnClose();
    WindowMode().setMainMaximized(isMaximized());
    Widget_Clear(QString(), 0, 0);
    WindowMode().setMinimising(true);
    showMinimized();

    const int penType = bar ? bar->m_nPenType : Config().winmode_pen_type;
    qDebug() << "OptWindowMode | WindowModeFloatingWidgetNew->m_nPenType : " << penType;
    WindowMode().setLaserMode(penType == 4);
    const int recState = WindowModeRules::RecordState(Rec().isRec, Rec().isRecSound, Rec().isRecScreen);
    if (bar) {
        bar->m_laser_mode = penType == 4;
        bar->EraserBtnOnOff(penType != 4);
        bar->SetBtnChecked(2);
        // Mouse mode through the bar's own signals: overlay, then GotoWindowMode.
        bar->OptMouse();
    } else if (WindowModeDialog) {
        WindowModeDialog->OptMouseMode();
        Slot_LaserView_ShowHide(false, false);
    }
    qDebug() << "FFF | OptWindowMode | " << Rec().isRec << Rec().isRecSound << Rec().isRecScreen << recState
             << Rec().is_cam_preview_show;

    if (bar) {
        bar->SetCamPreview(Rec().is_cam_preview_show);
        bar->OptSetWidget(recState, Config().use_preview_recScreen);
        bar->show();
        if (Rec().isRecScreen) {
            qDebug() << "OptWindowMode() | call WindowModeFloatingWidgetNew->RecBtnRelocation | true";
            bar->RecBtnRelocation(true);
            bar->SetExitBtnEnable(false);
        }
        bar->SetBtnChanged(3, Rec().is_cam_preview_show ? QStringLiteral("PreviewHide")
                                                  : QStringLiteral("PreviewShow"));
        bar->m_preview_show = Rec().is_cam_preview_show;
        bar->activateWindow();
    }
    if (CamPreviewWidget && Rec().is_cam_preview_show)
        CamPreviewWidget->setPreviewWindowVisible(true);
    WindowMode().setActive(true);
    UpdateGlobalShortcutKeys();
    GotoWindowMode();
    // Board mode may be back before the delay is over: the window then stays.
    QTimer::singleShot(200, this, [this] {
        if (WindowMode().state().m_bWindowModeActive)
            minimize();
        else
            WindowMode().setSwitchBusy(false);
        WindowMode().setMinimising(false);
    });
}

void Note_MainDialog::GotoWindowMode()
{
    SendDriveMode(QStringLiteral("Window"));
    if (!WindowMode().state().m_bWindowModeActive)
        return;
    if (Config().AutoAllClear)
        ReCreateWinModePanserDlg();
    if (Rec().isRecScreen && Config().use_cursorhighlight && m_HighlightWidget &&
        !m_HighlightWidget->isVisible()) {
        CenterHighlightOnCursor();
        m_HighlightWidget->show();
    }
}

void Note_MainDialog::GotoPanserMode()
{
    SendDriveMode(QStringLiteral("Panser"));
    if (Rec().isRecScreen && Config().use_cursorhighlight && m_HighlightWidget && m_HighlightWidget->isVisible())
        m_HighlightWidget->hide();
}

void Note_MainDialog::ReCreateWinModePanserDlg()
{
    Note_WindowModeDialog* old = WindowModeDialog;
    if (!old)
        return;
    const QRect geometry = old->geometry();
    const int kind = old->GetEvent_Kind();
    const int freeWidth = old->FreePenWidth(), brushWidth = old->BrushPenWidth(),
              highlighterWidth = old->HighlighterWidth();
    const QColor pen = old->PenColor();
    const bool highlighter = old->IsHighlighter();

    // The old overlay may still be on the stack of the signal that got here.
    old->hide();
    (void)m_winModeOverlayOwner.release();
    old->deleteLater();

    auto* overlay = new Note_WindowModeDialog(nullptr);
    overlay->setGeometry(geometry);
    overlay->InitWidget(dpiRatio);
    overlay->hide();
    overlay->SetConfig(&Config());
    // The highlighter colour is the pen colour at alpha 127, as before.
    overlay->SetPenColor(pen);
    overlay->SetPenWidths(freeWidth, brushWidth, highlighterWidth);
    overlay->SetHighlighter(highlighter);
    overlay->SetEvent_Kind(kind);
    m_winModeOverlayOwner.reset(overlay);
    WindowModeDialog = overlay;
    RegisterPanel(QStringLiteral("WindowModeDialog"), overlay);

    // The new overlay gets the rows of the connection table the old one had.
    wiring::walk(*this, wiring::OverlayRows());
}

void Note_MainDialog::SeWindowModePenData()
{
    qDebug() << "call Note_MainDialog::SeWindowModePenData() | " << Config().winmode_pen_type
             << Config().winmode_freepen_thick << Config().winmode_brush_thick
             << Config().winmode_trans_thick;
    if (!WindowModeDialog || !m_laser_widget) {
        qDebug() << "SeWindowModePenData | ERROR - Invalid Widget~";
        return;
    }
    const WindowModeRules::PenData d = WindowModeRules::PenDataFor(
        Config().winmode_pen_type, Config().winmode_freepen_thick, Config().winmode_brush_thick,
        Config().winmode_trans_thick, Config().winmode_laserpen_showtime);
    qDebug() << "apply_freepen : " << d.freeWidth << d.brushWidth << d.highlighterWidth << d.laserTimeMs;
    m_laser_widget->SetPenWidth(d.freeWidth);
    if (m_laser_widget->m_view)
        m_laser_widget->m_view->SetEvent_Kind(3);
    m_laser_widget->SetInvisibleTime(d.laserTimeMs);
    if (!d.appliesToOverlay)
        return;
    WindowModeDialog->SetHighlighter(d.highlighter);
    WindowModeDialog->SetEvent_Kind(d.kind);
    WindowModeDialog->SetPenWidths(d.freeWidth, d.brushWidth, d.highlighterWidth);
}

void Note_MainDialog::Slot_WindowMode_PenInfo(int pen_type)
{
    qDebug() << "call Slot_WindowMode_PenInfo()";
    if (!WindowMode().state().m_bWindowModeActive)
        return;
    if (auto* bar = WindowModeFloatingWidgetNew) {
        bar->m_nPenType = pen_type;
        bar->m_laser_mode = pen_type == 4;
        bar->EraserBtnOnOff(pen_type != 4);
        bar->SetBtnChecked(2);
    }
    SeWindowModePenData();
}

void Note_MainDialog::Slot_SetLaserMode(bool flag)
{
    qDebug() << "call Slot_SetLaserMode | flag : " << flag;
    WindowMode().setLaserMode(flag);
    if (auto* bar = WindowModeFloatingWidgetNew) {
        bar->m_laser_mode = flag;
        bar->EraserBtnOnOff(!flag);
        emit bar->Signal_LaserView_ShowHide(flag, true);
    } else {
        Slot_LaserView_ShowHide(flag, true);
    }
}

void Note_MainDialog::Slot_LaserView_ShowHide(bool bFlag, bool bDeleteAll)
{
    // The pen popup reports its choice at start-up too; outside window mode
    // no window may cover the desktop.
    const bool showWindows = WindowMode().state().m_bWindowModeActive;
    if (bFlag) {
        if (bDeleteAll && WindowModeDialog)
            WindowModeDialog->hide();
        if (m_laser_widget && showWindows) {
            if (m_laser_widget->m_view)
                m_laser_widget->m_view->SetEvent_Kind(3);
            m_laser_widget->ShowHide(true);
        }
        if (Rec().isRecScreen && Config().use_cursorhighlight && m_HighlightWidget &&
            m_HighlightWidget->isVisible())
            m_HighlightWidget->hide();
        return;
    }

    // A fresh hidden laser view: its strokes and their timers go with the old one.
    if (m_laser_widget) {
        m_laser_widget->hide();
        (void)m_laserOwner.release();
        m_laser_widget->deleteLater();
        m_laser_widget = nullptr;
    }
    CreateLaserView();
    wiring::walk(*this, wiring::LaserViewRows());
    if (auto* bar = WindowModeFloatingWidgetNew) {
        if (bar->isColorBtnChecked(1) || bar->isColorBtnChecked(2))
            m_laser_widget->SetPenColor(bar->CheckedPenColor());
    } else if (WindowModeDialog) {
        m_laser_widget->SetPenColor(WindowModeDialog->PenColor());
    }
    m_laser_widget->SetPenWidth(Config().winmode_freepen_thick + 1);
    m_laser_widget->SetInvisibleTime(Config().winmode_laserpen_showtime * 1000);
    if (bDeleteAll && WindowModeDialog && showWindows) {
        WindowModeDialog->show();
        WindowModeDialog->setFocus(Qt::OtherFocusReason);
    }
}

void Note_MainDialog::Slot_LaserView_Color(QColor color)
{
    if (!m_laser_widget)
        return;
    qDebug() << "call Slot_LaserView_Color | color  " << color;
    m_laser_widget->SetPenColor(color);
}

void Note_MainDialog::Slot_WindowModeColorSet()
{
    qDebug() << "call Slot_WindowModeColorSet()";
    if (auto* bar = WindowModeFloatingWidgetNew)
        m_settings.setToolChoice(&ConfigInfo::winmode_color_info,
                                 WindowModeRules::FormatColorInfo(bar->m_color1_idx, bar->m_color2_idx,
                                                                  bar->isColorBtnChecked(1) ? 1 : 2));
    qDebug() << "Slot_WindowModeColorSet | Config().winmode_color_info :"
             << Config().winmode_color_info;
}

void Note_MainDialog::Slot_WindowModeColorLog()
{
    qDebug() << "call Slot_WindowModeColorLog()";
    if (WindowMode().state().m_bWindowModeActive)
        Slot_FunctionLog_Count(114);
}

void Note_MainDialog::Slot_WinMode_LabelMode_Change(LabelState state)
{
    if (WindowModeFloatingWidget.isShown())
        if (MoveCloseLabel* grip = WindowModeFloatingWidget->moveCloseLabel())
            grip->SetShowClose(state == LabelState::Close);
}

void Note_MainDialog::OptWinModeVisible(bool visible)
{
    if (WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->setVisible(visible);
}

void Note_MainDialog::ShowWinModeWidget()
{
    qDebug() << "call Note_MainDialog::ShowWinModeWidget()";
    if (WindowMode().state().m_bWindowModeActive && WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->show();
}

void Note_MainDialog::Slot_CloseFromWindowMode(QRect screen_rt)
{
    qDebug() << "call Slot_CloseFromWindowMode | screen_rt : " << screen_rt;
    WindowMode().askCloseFromWindowMode(screen_rt);
    close();
}

// ---- leaving window mode --------------------------------------------------------

void Note_MainDialog::OptMainDlgShow()
{
    qDebug() << "=>call Note_MainDialog::OptMainDlgShow() | isRecScreen :" << Rec().isRecScreen
             << Config().use_preview_recScreen;
    if (!Rec().isRecScreen) {
        HidePanel(QStringLiteral("m_RecordAreaWidget"));
        HidePanel(QStringLiteral("m_RecordAreaWidget2"));
        ScreenInfoClear();
    }
    // Every window-mode drawing goes with the old overlay.
    ReCreateWinModePanserDlg();
    if (CamPreviewWidget && CamPreviewWidget->parentWidget() != this)
        CamPreviewWidget->setParent(this);
    Slot_PreviewAssist_SetEdgeColor(Devices().state().m_previewEdgeColor);
    qDebug() << "VISTREL | OptMainDlgShow | " << Rec().isRec << Rec().isRecSound << Rec().isRecScreen << Rec().is_cam_preview_show;
    if (Config().use_preview_recScreen) {
        const QString image =
            Rec().is_cam_preview_show ? QStringLiteral("PreviewHide") : QStringLiteral("PreviewShow");
        qDebug() << (Rec().is_cam_preview_show ? "AAAAA" : "BBBBB");
        const int location = Config().menu_location;
        if (location < 5 && HorizontalWidget)
            HorizontalWidget->SetBtnChanged(3, image);
        else if (location == 5 && FloatingWidgetNew)
            FloatingWidgetNew->SetBtnChanged(3, image);
        else if (location == 6) {
            if (HorizontalWidget)
                HorizontalWidget->SetBtnChanged(3, image);
            if (HorizontalWidget2)
                HorizontalWidget2->SetBtnChanged(3, image);
        }
    }
    if (WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->hide();
    WindowMode().setActive(false);
    UpdateGlobalShortcutKeys();
    OptSetCursor();
    Widget_Clear(QString(), 0, 0);
    // Shown again from minimised, the window's state change runs the way back
    // to board mode; a late word of the window system that was not taken for
    // a restore left the state unminimised, so the way back is run here.
    const bool wayBackOwed = !(windowState() & Qt::WindowMinimized);
    if (WindowMode().state().m_bMainMaximized)
        showMaximized();
    else
        showNormal();
    if (wayBackOwed)
        RestoreFromWindowMode();
    activateWindow();
    WindowMode().setSwitchBusy(false);
}
