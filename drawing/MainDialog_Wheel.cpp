// The mouse wheel, the release of a scroll bar while recording, and the
// window's own moves, resizes and state changes. The docked bars, the page bar
// and the dimmed backgrounds follow a resize through their own watchers
// (PlaceBarsAfterResize, PlaceCoversAfterResize); what is left lives here.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
#include "drawing/KeyboardRoom.h"
#include "pages/view/ViewEventLog.h"
#include "panels/pagelist/PageListQmlWidget.h"
#include "popups/capture/Note_CaptureAreaWidget.h"
#include "popups/geometry/ToolDlg_Compass.h"
#include "popups/geometry/ToolDlg_Protractor.h"
#include "popups/geometry/ToolDlg_Ruler.h"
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
    std::unique_ptr<QWindow> window(QWindow::fromWinId(WId(handle)));
    if (!window)
        return;
    window->setVisible(visible);
}

} // namespace

void Note_MainDialog::wheelEvent(QWheelEvent* ev)
{
    const QPoint angle = ev->angleDelta();
    const int delta = std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
    qDebug() << "wheelEvent" << angle << ev->pixelDelta() << delta;
    // Touchpads and fine wheels send parts of a notch; they act once they add up to one.
    const int notches = m_pointer.addWheelDelta(delta);
    for (int n = 0; n < std::abs(notches); ++n)
        WheelNotch(notches < 0);
}

void Note_MainDialog::WheelNotch(bool towardUser)
{
    QScrollBar* bar = ui ? ui->verticalScrollBar : nullptr;
    if (bar && bar->isVisible() && !m_pointer.state().m_bCtrlPressed && !Rec().isRec && !Rec().isRecSound) {
        const int step = bar->maximum() / 5;
        const int value = bar->value() + (towardUser ? step : -step);
        bar->setValue(std::min(value, bar->maximum()));
    } else if (m_pointer.state().m_bCtrlPressed) {
        if (towardUser && View().state().m_scale > 1.0)
            ClickZoomBtn(QStringLiteral("ekZoomOut"), true);
        else if (!towardUser)
            ClickZoomBtn(QStringLiteral("ekZoomIn"), true);
    }
}

void Note_MainDialog::ScrollBarEvent(QObject*, QEvent* ev)
{
    if (ev->type() != QEvent::MouseButtonRelease || !Rec().isRec || !ui)
        return;
    // The recording's timeline replays the scroll from this mark.
    ViewEventLog::Append(Draw(), ekScroll, View().state().m_scale, ui->verticalScrollBar->value(),
                         ui->horizontalScrollBar->value(), Board().state().m_curr_note.create_data,
                         Board().state().m_curr_note.isInvert ? 1 : 0);
}

void Note_MainDialog::WindowChangeEvent(QEvent* ev)
{
    if (ev->type() == QEvent::Move)
        WindowMoved();
    else if (ev->type() == QEvent::WindowStateChange)
        WindowStateChanged();
    else if (ev->type() == QEvent::Resize && Form().state().m_bInitDone) // the construction lays out the window it shows
        WindowResized();
}

void Note_MainDialog::WindowMoved()
{
    auto* captureOverlay =
        qobject_cast<Note_CaptureAreaWidget*>(Panel(QStringLiteral("m_page_capture_overlay")));
    if (captureOverlay && captureOverlay->isVisible())
        captureOverlay->InitWidgetInQuenda(geometry());
    if (m_PageListQmlWidget && m_PageListQmlWidget->isVisible()) {
        m_pointer.setClear(true);
        m_PageListQmlWidget->hide();
    }
}

void Note_MainDialog::WindowStateChanged()
{
    const bool minimized = isMinimized();
    qDebug() << "eventFilter => isMinimized :" << minimized << Rec().m_hEncoderPreviewWnd << Rec().isPreview << winId();
    if (!Rec().m_hEncoderPreviewWnd)
        return;
    if (Rec().isPreview)
        setForeignWindowVisible(Rec().m_hEncoderPreviewWnd, !minimized);
    if (minimized && m_PageListQmlWidget && m_PageListQmlWidget->isVisible())
        m_PageListQmlWidget->hide();
}

void Note_MainDialog::WindowResized()
{
    qDebug() << "=> resize event | m_bTabletEvent : " << m_pointer.state().m_bTabletEvent << geometry();
    auto* captureOverlay =
        qobject_cast<Note_CaptureAreaWidget*>(Panel(QStringLiteral("m_page_capture_overlay")));
    if (captureOverlay && captureOverlay->isVisible())
        captureOverlay->InitWidgetInQuenda(geometry());
    KeepOrClearPanelsOnResize();
    FitPanelsToWindow();
    qDebug() << "QEvent::Resize | VISTREL | AAA | object : " << this;
    RestoreKeyboardPanels();
}

// A resize made by the on-screen keyboard of a text entry keeps the panels
// (noting which set stays); any other resize closes them.
void Note_MainDialog::KeepOrClearPanelsOnResize()
{
    const auto shown = [this](const QString& name) { return PanelVisible(name); };
    if (m_pointer.state().m_bTabletEvent &&
        (shown(QStringLiteral("InputWidget")) || shown(QStringLiteral("PageSelectWidget")))) {
        const int which = keyboardroom::openCase(shown);
        if (which >= 0) {
            qDebug().nospace() << "===> pass WidgetHideAll() | tablet ON | m_is_tablet_func" << which + 1;
            m_pointer.setTabletFunc(which, true);
        }
        return;
    }
    if (shown(QStringLiteral("MenuWidget")) && shown(QStringLiteral("ContentsUploadWidget")) &&
        shown(QStringLiteral("ContentsUploadLoginWidget"))) {
        qDebug() << "===> Login Oper | ContentsUploadWidget | ContentsUploadLoginWidget";
        m_pointer.setResizeLoginOper(true);
    }
    if (m_pointer.state().m_bResizeLoginOper) {
        qDebug() << "===> pass WidgetHideAll() | Login Oper";
        m_pointer.setResizeLoginOper(false);
    } else {
        Widget_Clear(QString());
    }
    for (int i = 0; i < keyboardroom::kCases; ++i) {
        if (m_pointer.state().m_is_tablet_func[i]) {
            m_pointer.setTabletFuncBefore(i, true);
            break;
        }
    }
}

void Note_MainDialog::FitPanelsToWindow()
{
    const int W = width();
    const int H = height();
    if (QWidget* menu = Panel(QStringLiteral("MenuWidget")))
        menu->setGeometry(menu->x(), menu->y(), menu->width(), H);
    QWidget* fullWindow[] = {Panel(QStringLiteral("PauseWidget")), m_ToolDlg_Ruler, m_ToolDlg_Protractor,
                             m_ToolDlg_Compass};
    for (QWidget* w : fullWindow)
        if (w)
            w->setGeometry(0, 0, W, H);
    ChangeNaviPosition();

    if (Config().menu_location == 5 && FloatingWidgetNew && FloatingWidgetNew->isVisible()) {
        // The floating bar comes back inside the smaller window.
        QWidget* bar = FloatingWidgetNew;
        if (bar->x() + bar->width() > W)
            bar->move(W - bar->width(), bar->y());
        if (bar->y() + bar->height() > H)
            bar->move(bar->x(), H - bar->height());
    }
}

// The panels of a text entry whose keyboard has gone come back.
void Note_MainDialog::RestoreKeyboardPanels()
{
    for (int i = 0; i < keyboardroom::kCases; ++i) {
        if (!((m_pointer.state().m_is_tablet_func[i] && !PanelVisible(keyboardroom::entryPanel(i))) ||
              m_pointer.state().m_is_tablet_func_before[i]))
            continue;
        qDebug().nospace() << "==> call m_bTabletEvent | func" << i + 1 << " | m_is_tablet_func" << i + 1
                           << " : " << m_pointer.state().m_is_tablet_func[i] << " | m_is_tablet_func" << i + 1
                           << "_before : " << m_pointer.state().m_is_tablet_func_before[i];
        m_pointer.setTabletFunc(i, false);
        m_pointer.setTabletFuncBefore(i, false);
        for (const QString& name : keyboardroom::panelsToRestore(i, m_pointer.state().m_bTabletEvent))
            if (QWidget* w = Panel(name))
                w->show();
        break;
    }
}
