/*
 * Carries the main window into window mode and back, and owns the two desktop-covering views, the
 * drawing overlay and the laser view. enter() sets up colour, pens and bar, minimises the window,
 * then marks the mode active; showBoardWindow() undoes this. Drawings are cleared by replacing a
 * view with a fresh hidden one, so m_.overlay and m_.laser change during a session and other
 * holders must follow overlayRebuilt and laserRebuilt. Many steps test m_bWindowModeActive, which
 * makes the point where it is switched significant.
 */
#include "windowmode/overlay/WindowModeWindow.h"

#include "camera/devices/DevicesController.h"
#include "camera/preview/Note_CamPreviewWidget.h"
#include "core/util/iUtil.h"
#include "mainwindow/FormController.h"
#include "platform/winmsg/WinMsg.h"
#include "popups/menus/widgets/MoveCloseLabel.h"
#include "recording/control/RecordingController.h"
#include "settings/SettingsController.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/highlight/CursorHighlight.h"
#include "windowmode/highlight/HighlightWidget.h"
#include "windowmode/laser/GraphicsView.h"
#include "windowmode/laser/WindowModeLaserWidget.h"
#include "windowmode/older/Note_WindowModeFloatingWidget.h"
#include "windowmode/overlay/Note_WindowModeDialog.h"
#include "windowmode/overlay/WindowModeController.h"
#include "windowmode/overlay/WindowModeRules.h"

#include <QDebug>
#include <QTimer>

namespace
{
constexpr quint32 kDriverModeMessage = 2025;
} // namespace

WindowModeWindow::WindowModeWindow(WindowModeWindowParts parts) : m_(std::move(parts)) {}

WindowModeWindow::~WindowModeWindow() = default;

// ---- creation --------------------------------------------------------------

Note_WindowModeDialog* WindowModeWindow::makeOverlay(const QRect& geometry)
{
    auto* overlay = new Note_WindowModeDialog(nullptr);
    overlay->setGeometry(geometry);
    overlay->InitWidget(m_.dpiRatio);
    overlay->hide();
    // The overlay receives the address of the live settings, not a copy made here.
    overlay->SetConfig(&m_.settings.config());
    return overlay;
}

Note_WindowModeDialog* WindowModeWindow::createOverlay()
{
    // One pixel more than the screens, so that the layer (one less) covers them.
    Note_WindowModeDialog* overlay =
        makeOverlay(WindowModeRules::OverlayWidgetGeometry(m_.mode.state().m_rtWindowModeOverlay));
    // reset destroys an overlay owned before at once; rebuildOverlay releases its old one first to
    // avoid exactly that.
    m_overlayOwner.reset(overlay);
    m_.overlay = overlay;
    return overlay;
}

WindowModeLaserWidget* WindowModeWindow::createLaserView()
{
    auto* laser = new WindowModeLaserWidget(nullptr);
    // The laser view takes the overlay's rectangle so both cover the same area; without an overlay
    // it falls back to the stored screen rectangle.
    laser->InitWidget(m_.overlay ? m_.overlay->geometry() : m_.mode.state().m_rtWindowModeOverlay, m_.dpiRatio);
    laser->SetCursorView(m_.settings.config().cursor);
    laser->hide();
    m_laserOwner.reset(laser);
    m_.laser = laser;
    return laser;
}

// ---- the pen driver and the tablet --------------------------------------------

void WindowModeWindow::sendDriveMode(const QString& mode)
{
    // Nothing is sent before a driver was found or announced itself.
    const auto& driver = m_.form.state().m_hDriverWnd;
    if (driver.isNull())
        return;
    // "Window" posts 0 and "Panser" posts 1; another name gives -1, which is logged below but not
    // posted.
    const int lParam = WindowModeRules::DriveModeParam(mode);
    if (lParam >= 0) {
        winmsg::Message m;
        m.message = kDriverModeMessage;
        m.wParam = 0;
        m.lParam = lParam;
        winmsg::postMessage(driver.windowClass, driver.title, m);
    }
    qDebug() << "SendDriveMode" << mode;
}

void WindowModeWindow::tabletProximity(bool enter)
{
    // The overlay hears of the pen only while visible, whereas the laser's inner view is told even
    // when hidden.
    if (m_.overlay && m_.overlay->isVisible()) {
        if (enter)
            m_.overlay->setTabletEnter();
        else
            m_.overlay->setTabletLeave();
    }
    if (m_.laser && m_.laser->m_view) {
        if (enter)
            m_.laser->m_view->setTabletEnter();
        else
            m_.laser->m_view->setTabletLeave();
    }
}

// ---- entering window mode -------------------------------------------------------

void WindowModeWindow::enter()
{
    // Order matters throughout: pens are set before mouse mode is chosen, the window's maximized
    // flag is read before it is minimised, and the mode becomes active only near the end.
    const ConfigInfo& config = m_.settings.config();
    const RecordingState& rec = m_.recording.state();
    // The flag is still false on a first entry, so entering again while already in window mode is
    // not counted.
    if (m_.window.isVisible() && !m_.mode.state().m_bWindowModeActive)
        emit useCounted(1040);
    qDebug() << "OptWindowMode | Before Color Info | " << config.winmode_color_info;
    Note_WindowModeFloatingWidgetNew* bar = m_.bar;
    // With "2/7/1" both bar buttons are filled from 2 and 7 and the pen takes colour 2; with
    // "2/7/2" it takes colour 7. If the text is not valid, the colour of the bar's checked button
    // is used instead.
    const WindowModeRules::ColorChoice choice = WindowModeRules::ParseColorInfo(config.winmode_color_info);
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
    // With no valid stored text and no checked button the colour stays invalid, and both views
    // keep the colour they have.
    if (colour.isValid()) {
        if (m_.overlay)
            m_.overlay->SetPenColor(colour);
        if (m_.laser)
            m_.laser->SetPenColor(colour);
    }

    // This can put the overlay into a drawing kind, so it has to come before the switch to mouse
    // mode further down.
    applyPenData();
    qDebug() << "XXXXX | is_cam_preview_show :  " << rec.is_cam_preview_show;

    // A still-capture preview closes; a screen recording's picture-in-picture stays.
    if (m_.camPreview && m_.camPreview->previewType() == PREVIEW_BASE_MODE && m_.camPreview.isShown())
        m_.camPreview->BtnClose();
    // Must be read before showMinimized; showBoardWindow uses it to choose between showMaximized
    // and showNormal.
    m_.mode.setMainMaximized(m_.window.isMaximized());
    emit panelsCleared(QString(), 0, 0);
    // Raised before the minimise so that whatever reacts to the state change already sees it; the
    // timer at the end lowers it.
    m_.mode.setMinimising(true);
    m_.window.showMinimized();

    // The bar's current pen wins over the stored one. Type 4 is the laser, for which the eraser
    // button is switched off.
    const int penType = bar ? bar->m_nPenType : config.winmode_pen_type;
    qDebug() << "OptWindowMode | WindowModeFloatingWidgetNew->m_nPenType : " << penType;
    m_.mode.setLaserMode(penType == 4);
    const int recState = WindowModeRules::RecordState(rec.isRec, rec.isRecSound, rec.isRecScreen);
    if (bar) {
        bar->m_laser_mode = penType == 4;
        bar->EraserBtnOnOff(penType != 4);
        bar->SetBtnChecked(2);
        // Mouse mode through the bar's own signals: overlay, then GotoWindowMode.
        bar->OptMouse();
    } else if (m_.overlay) {
        m_.overlay->OptMouseMode();
        // Replaces the laser view with a hidden one; deleteAll being false, the overlay's
        // visibility is left alone.
        showLaserView(false, false);
    }
    qDebug() << "FFF | OptWindowMode | " << rec.isRec << rec.isRecSound << rec.isRecScreen << recState
             << rec.is_cam_preview_show;

    if (bar) {
        bar->SetCamPreview(rec.is_cam_preview_show);
        bar->OptSetWidget(recState, config.use_preview_recScreen);
        bar->show();
        if (rec.isRecScreen) {
            bar->RecBtnRelocation(true);
            bar->SetExitBtnEnable(false);
        }
        bar->SetBtnChanged(3, WindowModeRules::PreviewButtonImage(rec.is_cam_preview_show));
        bar->m_preview_show = rec.is_cam_preview_show;
        bar->activateWindow();
    }
    if (m_.camPreview && rec.is_cam_preview_show)
        m_.camPreview->setPreviewWindowVisible(true);
    // Has to precede gotoWindowMode, which otherwise stops after the driver message and neither
    // clears drawings nor shows the highlight.
    m_.mode.setActive(true);
    emit shortcutsChanged();
    gotoWindowMode();
    // Board mode may be back before the delay is over: the window then stays.
    QTimer::singleShot(200, this, [this] {
        if (m_.mode.state().m_bWindowModeActive)
            emit minimiseWanted();
        else
            m_.mode.setSwitchBusy(false);
        m_.mode.setMinimising(false);
    });
}

bool WindowModeWindow::highlightFollows() const
{
    // The last operand is the null check that lets callers dereference m_.highlight once this
    // returns true.
    return m_.recording.state().isRecScreen && m_.settings.config().use_cursorhighlight && m_.highlight;
}

void WindowModeWindow::gotoWindowMode()
{
    // The driver is told first, whether or not window mode is active.
    sendDriveMode(QStringLiteral("Window"));
    if (!m_.mode.state().m_bWindowModeActive)
        return;
    // Clearing means replacing the overlay: the new one starts without strokes but keeps tool,
    // colour and widths.
    if (m_.settings.config().AutoAllClear)
        rebuildOverlay();
    if (highlightFollows() && !m_.highlight->isVisible()) {
        // Moved before it is shown, so it does not first appear at its previous place.
        m_.cursorHighlight.centreOnCursor();
        m_.highlight->show();
    }
}

void WindowModeWindow::gotoPanserMode()
{
    sendDriveMode(QStringLiteral("Panser"));
    if (highlightFollows() && m_.highlight->isVisible())
        m_.highlight->hide();
}

void WindowModeWindow::rebuildOverlay()
{
    Note_WindowModeDialog* old = m_.overlay;
    if (!old)
        return;
    // The tool state is carried over through these locals, so any further setting that must
    // survive a rebuild has to be read here and set again below.
    const QRect geometry = old->geometry();
    const int kind = old->GetEvent_Kind();
    const int freeWidth = old->FreePenWidth(), brushWidth = old->BrushPenWidth(),
              highlighterWidth = old->HighlighterWidth();
    const QColor pen = old->PenColor();
    const bool highlighter = old->IsHighlighter();

    // The old overlay may still be on the stack of the signal that got here.
    old->hide();
    (void)m_overlayOwner.release();
    // Ownership was given up just above without deleting, because the later reset would otherwise
    // destroy the old overlay immediately. deleteLater waits for control to return to the event
    // loop.
    old->deleteLater();

    // makeOverlay leaves the new overlay hidden and this method does not call show on it; that is
    // left to others.
    Note_WindowModeDialog* overlay = makeOverlay(geometry);
    // The highlighter colour is the pen colour at alpha 127, as before.
    overlay->SetPenColor(pen);
    overlay->SetPenWidths(freeWidth, brushWidth, highlighterWidth);
    overlay->SetHighlighter(highlighter);
    overlay->SetEvent_Kind(kind);
    m_overlayOwner.reset(overlay);
    m_.overlay = overlay;
    // Emitted only after m_.overlay points to the new overlay, so a listener calling back into
    // this class reaches the right one.
    emit overlayRebuilt(overlay);
}

void WindowModeWindow::applyPenData()
{
    const ConfigInfo& config = m_.settings.config();
    qDebug() << "SeWindowModePenData | " << config.winmode_pen_type << config.winmode_freepen_thick
             << config.winmode_brush_thick << config.winmode_trans_thick;
    // Both views are required: if one is absent, the other is not updated either.
    if (!m_.overlay || !m_.laser) {
        qDebug() << "SeWindowModePenData | ERROR - Invalid Widget~";
        return;
    }
    const WindowModeRules::PenData d =
        WindowModeRules::PenDataFor(config.winmode_pen_type, config.winmode_freepen_thick, config.winmode_brush_thick,
                                    config.winmode_trans_thick, config.winmode_laserpen_showtime);
    // The laser shares the free pen's width: a stored thickness of 2 gives 3 for both.
    m_.laser->SetPenWidth(d.freeWidth);
    if (m_.laser->m_view)
        m_.laser->m_view->SetEvent_Kind(3);
    m_.laser->SetInvisibleTime(d.laserTimeMs);
    // For the laser pen the overlay keeps its previous kind, highlighter flag and widths.
    if (!d.appliesToOverlay)
        return;
    m_.overlay->SetHighlighter(d.highlighter);
    m_.overlay->SetEvent_Kind(d.kind);
    m_.overlay->SetPenWidths(d.freeWidth, d.brushWidth, d.highlighterWidth);
}

void WindowModeWindow::choosePen(int penType)
{
    if (!m_.mode.state().m_bWindowModeActive)
        return;
    if (Note_WindowModeFloatingWidgetNew* bar = m_.bar) {
        bar->m_nPenType = penType;
        bar->m_laser_mode = penType == 4;
        bar->EraserBtnOnOff(penType != 4);
        bar->SetBtnChecked(2);
    }
    // applyPenData reads the pen type from the settings, not from penType, so the setting must
    // already hold the new type when this method is called.
    applyPenData();
}

void WindowModeWindow::setLaserMode(bool laser)
{
    m_.mode.setLaserMode(laser);
    if (Note_WindowModeFloatingWidgetNew* bar = m_.bar) {
        bar->m_laser_mode = laser;
        bar->EraserBtnOnOff(!laser);
        // With a bar the request travels as the bar's own signal; without one showLaserView is
        // called directly with the same two values.
        emit bar->Signal_LaserView_ShowHide(laser, true);
    } else {
        showLaserView(laser, true);
    }
}

void WindowModeWindow::showLaserView(bool show, bool deleteAll)
{
    // The pen popup reports its choice at start-up too; outside window mode
    // no window may cover the desktop.
    const bool showWindows = m_.mode.state().m_bWindowModeActive;
    // deleteAll only decides whether the overlay is hidden or shown in exchange for the laser
    // view. When show is false, the laser view is replaced whatever deleteAll says.
    if (show) {
        if (deleteAll && m_.overlay)
            m_.overlay->hide();
        if (m_.laser && showWindows) {
            if (m_.laser->m_view)
                m_.laser->m_view->SetEvent_Kind(3);
            m_.laser->ShowHide(true);
        }
        // The cursor highlight gives way while the laser view is wanted.
        if (highlightFollows() && m_.highlight->isVisible())
            m_.highlight->hide();
        return;
    }

    // A fresh hidden laser view: its strokes and their timers go with the old one.
    if (m_.laser) {
        m_.laser->hide();
        (void)m_laserOwner.release();
        // Deferred like the old overlay's deletion, after ownership has been released. The pointer
        // is then cleared so that it does not name a dying widget while the new one is built.
        m_.laser->deleteLater();
        m_.laser = nullptr;
    }
    WindowModeLaserWidget* laser = createLaserView();
    // Listeners get the view before its width and fade time are set, so values they set in a
    // direct slot are overwritten below.
    emit laserRebuilt(laser);
    // A new view does not inherit the old one's colour. It comes from the bar's checked button or,
    // without a bar, from the overlay's pen; a bar with neither button checked sets none.
    if (Note_WindowModeFloatingWidgetNew* bar = m_.bar) {
        if (bar->isColorBtnChecked(1) || bar->isColorBtnChecked(2))
            laser->SetPenColor(bar->CheckedPenColor());
    } else if (m_.overlay) {
        laser->SetPenColor(m_.overlay->PenColor());
    }
    const ConfigInfo& config = m_.settings.config();
    // The same conversions as in PenDataFor, thickness plus one and seconds to milliseconds; keep
    // the two in step.
    laser->SetPenWidth(config.winmode_freepen_thick + 1);
    laser->SetInvisibleTime(config.winmode_laserpen_showtime * 1000);
    if (deleteAll && m_.overlay && showWindows) {
        m_.overlay->show();
        m_.overlay->setFocus(Qt::OtherFocusReason);
    }
}

void WindowModeWindow::setLaserColour(const QColor& colour)
{
    if (m_.laser)
        m_.laser->SetPenColor(colour);
}

void WindowModeWindow::keepColourChoice()
{
    // Indexes 2 and 7 with the first button checked are stored as "2/7/1", the text enter() parses
    // next time. If the first button is not checked, 2 is stored.
    if (Note_WindowModeFloatingWidgetNew* bar = m_.bar)
        m_.settings.setToolChoice(&ConfigInfo::winmode_color_info,
                                  WindowModeRules::FormatColorInfo(bar->m_color1_idx, bar->m_color2_idx,
                                                                   bar->isColorBtnChecked(1) ? 1 : 2));
}

void WindowModeWindow::countColourUse()
{
    if (m_.mode.state().m_bWindowModeActive)
        emit useCounted(114);
}

void WindowModeWindow::labelModeChanged(LabelState state)
{
    if (m_.olderBar.isShown())
        if (MoveCloseLabel* grip = m_.olderBar->moveCloseLabel())
            grip->SetShowClose(state == LabelState::Close);
}

void WindowModeWindow::setBarVisible(bool visible)
{
    // Follows the caller whatever the mode is, unlike showBar, which needs window mode to be
    // active.
    if (m_.bar)
        m_.bar->setVisible(visible);
}

void WindowModeWindow::showBar()
{
    if (m_.mode.state().m_bWindowModeActive && m_.bar)
        m_.bar->show();
}

// ---- leaving window mode --------------------------------------------------------

void WindowModeWindow::showBoardWindow()
{
    const ConfigInfo& config = m_.settings.config();
    const RecordingState& rec = m_.recording.state();
    qDebug() << "OptMainDlgShow | isRecScreen :" << rec.isRecScreen << config.use_preview_recScreen;
    // While the screen is being recorded, the recording area panels and the screen information
    // stay.
    if (!rec.isRecScreen) {
        emit panelHideWanted(QStringLiteral("m_RecordAreaWidget"));
        emit panelHideWanted(QStringLiteral("m_RecordAreaWidget2"));
        emit screenInfoCleared();
    }
    // Every window-mode drawing goes with the old overlay.
    rebuildOverlay();
    // Brings the preview back under the main window. The parent is compared first because
    // QWidget::setParent hides the widget even when the parent is unchanged.
    if (m_.camPreview && m_.camPreview->parentWidget() != &m_.window)
        m_.camPreview->setParent(&m_.window);
    emit previewEdgeColour(m_.devices.state().m_previewEdgeColor);
    if (config.use_preview_recScreen) {
        const QString image = WindowModeRules::PreviewButtonImage(rec.is_cam_preview_show);
        // Place 6 updates both docked bars, 5 only the floating one, and 2, for example, only the
        // first docked bar.
        const WindowModeRules::PreviewButtonBars bars = WindowModeRules::PreviewButtonBarsAt(config.menu_location);
        if (bars.docked && m_.docked)
            m_.docked->SetBtnChanged(3, image);
        if (bars.docked2 && m_.docked2)
            m_.docked2->SetBtnChanged(3, image);
        if (bars.floating && m_.floating)
            m_.floating->SetBtnChanged(3, image);
    }
    if (m_.bar)
        m_.bar->hide();
    // If this runs within 200 ms of enter(), the timer there finds the mode inactive and does not
    // ask for the window to be minimised again.
    m_.mode.setActive(false);
    emit shortcutsChanged();
    emit cursorBack();
    emit panelsCleared(QString(), 0, 0);
    // Shown again from minimised, the window's state change runs the way back
    // to board mode; a late word of the window system that was not taken for
    // a restore left the state unminimised, so the way back is run here.
    const bool wayBackOwed = !(m_.window.windowState() & Qt::WindowMinimized);
    if (m_.mode.state().m_bMainMaximized)
        m_.window.showMaximized();
    else
        m_.window.showNormal();
    if (wayBackOwed)
        emit wayBackWanted();
    m_.window.activateWindow();
    // Cleared last, so the switch still counts as busy while the slots and state changes above
    // run.
    m_.mode.setSwitchBusy(false);
}
