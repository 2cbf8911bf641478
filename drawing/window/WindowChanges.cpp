/*
 * Answers the wheel, scroll bar releases during a recording, and the window's own moves, resizes
 * and state changes. The wheel is gathered into whole notches that scroll or zoom; the other
 * window events are sorted by type to one handler each. A resize is the involved case: it keeps or
 * closes the panels, fits those that stay, then brings back the ones a text entry needs. Flags in
 * InputController carry the keyboard's state from one resize to the next.
 */
#include "drawing/window/WindowChanges.h"

#include "drawing/DrawingEngine.h"
#include "drawing/InputController.h"
#include "drawing/KeyboardRoom.h"
#include "mainwindow/FormController.h"
#include "pages/BoardController.h"
#include "pages/view/ViewController.h"
#include "pages/view/ViewEventLog.h"
#include "panels/pagelist/PageListQmlWidget.h"
#include "popups/capture/Note_CaptureAreaWidget.h"
#include "popups/geometry/ToolDlg_Compass.h"
#include "popups/geometry/ToolDlg_Protractor.h"
#include "popups/geometry/ToolDlg_Ruler.h"
#include "recording/control/RecordingController.h"
#include "settings/SettingsController.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "ui_Note_MainDialog.h"

#include <QDebug>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace
{

// The recording engine's preview window is not ours; it is shown and hidden
// through its native handle.
void setForeignWindowVisible(quintptr handle, bool visible)
{
    // The wrapper lives for this call only. fromWinId can give null, which leaves the window as it
    // is.
    std::unique_ptr<QWindow> window(QWindow::fromWinId(WId(handle)));
    if (!window)
        return;
    window->setVisible(visible);
}

} // namespace

WindowChanges::WindowChanges(WindowChangesParts parts, std::unique_ptr<Reads> reads)
    : m_(std::move(parts)), m_reads(std::move(reads))
{
}

void WindowChanges::wheel(QWheelEvent* ev)
{
    const QPoint angle = ev->angleDelta();
    // The larger of the two axes counts, with its sign: (-120, 30) gives -120. On a tie the
    // vertical one is taken.
    const int delta = std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
    qDebug() << "wheelEvent" << angle << ev->pixelDelta() << delta;
    // Touchpads and fine wheels send parts of a notch; they act once they add up to one.
    const int notches = m_.pointer.addWheelDelta(delta);
    // One call for each whole notch, so -2 scrolls or zooms two steps toward the user.
    for (int n = 0; n < std::abs(notches); ++n)
        wheelNotch(notches < 0);
}

void WindowChanges::wheelNotch(bool towardUser)
{
    const Ui::Note_MainDialog* ui = m_.ui;
    QScrollBar* bar = ui ? ui->verticalScrollBar : nullptr;
    const bool ctrl = m_.pointer.state().m_bCtrlPressed;
    const RecordingState& rec = m_.recording.state();
    // During a recording a plain wheel turn does nothing, as the second branch needs Ctrl. With
    // Ctrl held the wheel zooms, recording or not.
    if (bar && bar->isVisible() && !ctrl && !rec.isRec && !rec.isRecSound) {
        // A notch is a fifth of the scroll range. With a maximum of 1000 and the bar at 900, a
        // turn toward the user asks for 1100 and gets 1000. The lower end needs no check here,
        // since setValue keeps to the bar's range.
        const int step = bar->maximum() / 5;
        const int value = bar->value() + (towardUser ? step : -step);
        bar->setValue(std::min(value, bar->maximum()));
    } else if (ctrl) {
        // Zooming out stops at a scale of 1.0; zooming in has no limit at this point.
        if (towardUser && m_.view.state().m_scale > 1.0)
            emit zoomStep(QStringLiteral("ekZoomOut"), true);
        else if (!towardUser)
            emit zoomStep(QStringLiteral("ekZoomIn"), true);
    }
}

void WindowChanges::scrollBarEvent(QEvent* ev)
{
    const Ui::Note_MainDialog* ui = m_.ui;
    // The release is the moment the scroll has settled, so a drag leaves one mark and not one for
    // each step.
    if (ev->type() != QEvent::MouseButtonRelease || !m_.recording.state().isRec || !ui)
        return;
    // The recording's timeline replays the scroll from this mark.
    const auto& note = m_.board.state().m_curr_note;
    ViewEventLog::Append(m_reads->draw(), ekScroll, m_.view.state().m_scale, ui->verticalScrollBar->value(),
                         ui->horizontalScrollBar->value(), note.create_data, note.isInvert ? 1 : 0);
}

void WindowChanges::windowChanged(QEvent* ev)
{
    // The else keeps resizes from before the end of the construction out of all the handlers.
    if (ev->type() == QEvent::Move)
        moved();
    else if (ev->type() == QEvent::WindowStateChange)
        stateChanged();
    else if (ev->type() == QEvent::Resize && m_.form.state().m_bInitDone) // the construction lays out the window it shows
        resized();
}

void WindowChanges::moved()
{
    auto* captureOverlay =
        qobject_cast<Note_CaptureAreaWidget*>(m_reads->panel(QStringLiteral("m_page_capture_overlay")));
    // The overlay is laid out from the window's geometry, so a shown one has to be set up again
    // after a move.
    if (captureOverlay && captureOverlay->isVisible())
        captureOverlay->InitWidgetInQuenda(m_.window.geometry());
    if (m_.pageList && m_.pageList->isVisible()) {
        // WindowInput reads this flag as "a popup was closed" and holds back page input while it
        // is raised.
        m_.pointer.setClear(true);
        m_.pageList->hide();
    }
}

void WindowChanges::stateChanged()
{
    const bool minimized = m_.window.isMinimized();
    const RecordingState& rec = m_.recording.state();
    qDebug() << "eventFilter => isMinimized :" << minimized << rec.m_hEncoderPreviewWnd << rec.isPreview
             << m_.window.winId();
    // Without a preview window the whole handler ends here, the hiding of the page list included.
    if (!rec.m_hEncoderPreviewWnd)
        return;
    // The preview is a window of its own, so it has to be hidden and shown along with this one by
    // hand.
    if (rec.isPreview)
        setForeignWindowVisible(rec.m_hEncoderPreviewWnd, !minimized);
    if (minimized && m_.pageList && m_.pageList->isVisible())
        m_.pageList->hide();
}

void WindowChanges::resized()
{
    qDebug() << "=> resize event | m_bTabletEvent : " << m_.pointer.state().m_bTabletEvent << m_.window.geometry();
    auto* captureOverlay =
        qobject_cast<Note_CaptureAreaWidget*>(m_reads->panel(QStringLiteral("m_page_capture_overlay")));
    if (captureOverlay && captureOverlay->isVisible())
        captureOverlay->InitWidgetInQuenda(m_.window.geometry());
    // The order matters. This step may close the panels and note which set is to return;
    // restoreKeyboardPanels reads that note and shows the set. Swapped, the panels would be closed
    // again right after coming back.
    keepOrClearPanelsOnResize();
    fitPanelsToWindow();
    qDebug() << "QEvent::Resize | VISTREL | AAA | object : " << &m_.window;
    restoreKeyboardPanels();
}

// A resize made by the on-screen keyboard of a text entry keeps the panels
// (noting which set stays); any other resize closes them.
void WindowChanges::keepOrClearPanelsOnResize()
{
    InputController& pointer = m_.pointer;
    const auto shown = [this](const QString& name) { return m_reads->panelVisible(name); };
    // Both parts are needed: the pen is in use and a text entry is open. The return below then
    // skips the closing of the panels.
    if (pointer.state().m_bTabletEvent &&
        (shown(QStringLiteral("InputWidget")) || shown(QStringLiteral("PageSelectWidget")))) {
        // A negative case means none of the known sets is open; the panels stay then too, but
        // nothing is noted for later.
        const int which = keyboardroom::openCase(shown);
        if (which >= 0) {
            qDebug().nospace() << "===> pass WidgetHideAll() | tablet ON | m_is_tablet_func" << which + 1;
            pointer.setTabletFunc(which, true);
        }
        return;
    }
    // All three panels open together mark a login in progress, whose resize must not close them.
    if (shown(QStringLiteral("MenuWidget")) && shown(QStringLiteral("ContentsUploadWidget")) &&
        shown(QStringLiteral("ContentsUploadLoginWidget"))) {
        qDebug() << "===> Login Oper | ContentsUploadWidget | ContentsUploadLoginWidget";
        pointer.setResizeLoginOper(true);
    }
    // The flag spares the panels for one resize and is lowered at once, so it must be raised again
    // for the next.
    if (pointer.state().m_bResizeLoginOper) {
        qDebug() << "===> pass WidgetHideAll() | Login Oper";
        pointer.setResizeLoginOper(false);
    } else {
        emit panelsClose();
    }
    // A set noted while the keyboard was open was just passed over by the closing or swept away by
    // it. The "before" flag makes restoreKeyboardPanels show it in this same resize, even if its
    // entry panel is still visible.
    for (int i = 0; i < keyboardroom::kCases; ++i) {
        if (pointer.state().m_is_tablet_func[i]) {
            pointer.setTabletFuncBefore(i, true);
            break;
        }
    }
}

void WindowChanges::fitPanelsToWindow()
{
    const int W = m_.window.width();
    const int H = m_.window.height();
    // Panels not built yet take the window's size when they are built.
    if (QWidget* menu = m_reads->builtPanel(QStringLiteral("MenuWidget")))
        menu->setGeometry(menu->x(), menu->y(), menu->width(), H);
    // Entries may be null for panels not made yet; the loop skips them.
    QWidget* fullWindow[] = {m_reads->builtPanel(QStringLiteral("PauseWidget")), m_.ruler.made(),
                             m_.protractor.made(), m_.compass.made()};
    for (QWidget* w : fullWindow)
        if (w)
            w->setGeometry(0, 0, W, H);
    emit naviPlaced();

    // Only the right and bottom edges are checked. With W at 800, a bar 200 wide at x 700 moves to
    // 600. The second test reads the position after the first move, so both corrections hold.
    if (m_.settings.config().menu_location == 5 && m_.floating && m_.floating->isVisible()) {
        // The floating bar comes back inside the smaller window.
        QWidget* bar = m_.floating;
        if (bar->x() + bar->width() > W)
            bar->move(W - bar->width(), bar->y());
        if (bar->y() + bar->height() > H)
            bar->move(bar->x(), H - bar->height());
    }
}

// The panels of a text entry whose keyboard has gone come back.
void WindowChanges::restoreKeyboardPanels()
{
    InputController& pointer = m_.pointer;
    for (int i = 0; i < keyboardroom::kCases; ++i) {
        // A set comes back when it was noted and its entry panel is gone, or when this resize
        // passed it on through the "before" flag.
        if (!((pointer.state().m_is_tablet_func[i] && !m_reads->panelVisible(keyboardroom::entryPanel(i))) ||
              pointer.state().m_is_tablet_func_before[i]))
            continue;
        qDebug().nospace() << "==> call m_bTabletEvent | func" << i + 1 << " | m_is_tablet_func" << i + 1 << " : "
                           << pointer.state().m_is_tablet_func[i] << " | m_is_tablet_func" << i + 1
                           << "_before : " << pointer.state().m_is_tablet_func_before[i];
        // Both flags are lowered before the panels show, so the next resize does not bring them
        // back once more.
        pointer.setTabletFunc(i, false);
        pointer.setTabletFuncBefore(i, false);
        for (const QString& name : keyboardroom::panelsToRestore(i, pointer.state().m_bTabletEvent))
            if (QWidget* w = m_reads->panel(name))
                w->show();
        // At most one set is restored by a resize, the one with the lowest index.
        break;
    }
}
