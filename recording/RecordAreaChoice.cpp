/*
 * Turns a choice of monitor or a dragged frame into the area to record, which goes to the
 * recording controller and, clamped, into the settings. The area tool runs through toggleAreaFrame
 * or chooseMonitor and ends in areaMoved, which calls storeArea. The window-mode flow starts in
 * resetFlowArea, which makes its frame at once on a single screen and otherwise waits for
 * flowMonitorChosen. Its dialogs are kept by the controller, those of the area tool by
 * MonitorChooserSet. setParts must run first, as the methods use its pointers directly.
 */
#include "recording/RecordAreaChoice.h"

#include "core/language/LanguageTexts.h"
#include "core/util/ScreenRects.h"
#include "core/util/iUtil.h"
#include "panels/backdrops/Backdrops.h"
#include "popups/record/Note_ScreenSelectWidgetNew.h"
#include "recording/MonitorChooserSet.h"
#include "recording/config/RecordConfig.h"
#include "recording/control/AreaRules.h"
#include "recording/control/RecordingController.h"
#include "recording/controls/RecordAreaWidget.h"
#include "recording/widgets/MonitorSelectDlg.h"
#include "settings/SettingsController.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace
{
void monitorIndexError(QWidget* parent, int index)
{
    QMessageBox::information(parent, QStringLiteral("Information"),
                             QStringLiteral("Error - Monitor Index : %1").arg(index), QMessageBox::Ok);
}

void showFrame(RecordAreaWidget* frame)
{
    frame->ResetDragState();
    frame->show();
    frame->raise();
    frame->activateWindow();
}
} // namespace

RecordAreaChoice::RecordAreaChoice(QObject* parent) : QObject(parent) {}

RecordAreaChoice::~RecordAreaChoice() = default;

void RecordAreaChoice::setParts(Parts parts, std::unique_ptr<Reads> reads)
{
    m_parts = parts;
    m_reads = std::move(reads);
}

void RecordAreaChoice::toggleScreenPopup(QPoint pressed)
{
    Note_ScreenSelectWidgetNew* popup = m_reads->screenPopup();
    Note_WindowModeFloatingWidgetNew* bar = m_reads->windowModeBar();
    if (!popup || !bar)
        return;
    if (popup->isVisible()) {
        popup->hide();
        return;
    }
    // The popup names itself as the panel to spare; instance 5 is the one that serves the
    // window-mode bar.
    emit panelsCleared(QStringLiteral("ScreenSelectWidgetNew"), 0, 5);
    const QRect barRect = bar->geometry();
    const QList<QScreen*> screens = QGuiApplication::screens();
    // A negative index falls back to the first screen, and the next line gives an empty rectangle
    // if there are no screens at all.
    const int idx = qMax(0, iUtil::GetScreenIndexAt(barRect.center()));
    const QRect screen = idx < screens.size() ? screens[idx]->geometry() : QRect();
    const double dpi = m_reads->dpiRatio();
    // The distances 10 and 40 grow with the DPI ratio and are cut to whole pixels: a ratio of 1.25
    // gives 12 and 50.
    popup->move(arearules::screenPopupPos(barRect, screen, popup->size(), pressed.y(), int(10 * dpi), int(40 * dpi)));
    popup->show();
    popup->raise();
}

void RecordAreaChoice::toggleAreaFrame()
{
    qDebug() << "=>call GetRecordAreaForScreenRecord()";
    RecordAreaWidget* frame = m_reads->areaFrame().get();
    if (!frame)
        return;
    if (frame->isVisible()) {
        qDebug() << "=> m_RecordAreaWidget | Visible True => False";
        frame->hide();
        return;
    }
    const RecordingState& rec = m_parts.recording->state();
    // The first show places the frame on the recorded monitor; later shows keep the geometry it
    // already has. An index out of range returns before setAreaShown, so the frame is not marked
    // as shown.
    if (rec.m_bRecordAreaFirstShow) {
        qDebug() << "=> m_RecordAreaWidget | FIRST SHOW ~";
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (rec.m_RecordMonitorIdx < 0 || rec.m_RecordMonitorIdx >= screens.size()) {
            monitorIndexError(m_parts.window, rec.m_RecordMonitorIdx);
            return;
        }
        frame->setGeometry(arearules::firstAreaRect(screens[rec.m_RecordMonitorIdx]->geometry()));
    } else {
        qDebug() << "=> m_RecordAreaWidget | SHOW ~";
    }
    showFrame(frame);
    m_parts.recording->setAreaShown();
    if (Note_ScreenSelectWidgetNew* popup = m_reads->screenPopup())
        popup->hide();
    // Hands the rectangle on even if the user never drags the frame, so the controller and the
    // setting match what is on screen.
    areaMoved(frame->geometry());
}

void RecordAreaChoice::chooseMonitor()
{
    qDebug() << "=>call SelectMonitorForScreenCapture()";
    m_parts.choosers->closeAreaChoosers();
    const QList<QScreen*> screens = QGuiApplication::screens();
    qDebug() << "screen count : " << screens.size();
    if (screens.size() == 1) {
        monitorChosen(0);
        return;
    }
    for (int i = 0; i < screens.size(); ++i) {
        auto* dlg = new MonitorSelectDlg(nullptr);
        dlg->init(i, screens[i], m_parts.texts->m_lang_messages);
        dlg->show();
        dlg->raise();
        emit recordMonitorChooserMade(dlg);
        // From here the chooser set closes and deletes the dialog.
        m_parts.choosers->keepAreaChooser(dlg);
    }
}

void RecordAreaChoice::monitorChosen(int index)
{
    qDebug() << "=>call Slot_RecordMonitorSelected() | mon_idx : " << index;
    // The dialog whose signal led here is among those closed; it survives the call because the set
    // deletes with deleteLater.
    m_parts.choosers->closeAreaChoosers();
    if (RecordAreaWidget* frame = m_reads->areaFrame().get())
        frame->hide();
    if (Note_ScreenSelectWidgetNew* popup = m_reads->screenPopup())
        popup->hide();
    m_parts.recording->setRecordMonitor(index);
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (index < 0 || index >= screens.size()) {
        monitorIndexError(m_parts.window, index);
        return;
    }
    qDebug() << "=> curScreen geo : " << screens[index]->geometry();
    RecordAreaWidget* frame = m_reads->areaFrame().get();
    if (!frame)
        return;
    // The choice takes the whole monitor as the area, which the user can then change on the frame.
    frame->setGeometry(screens[index]->geometry());
    showFrame(frame);
    areaMoved(frame->geometry());
}

void RecordAreaChoice::areaMoved(const QRect& area)
{
    qDebug() << "=>call Slot_RecordAreaRectChanged() | rt : " << area;
    // The centre decides the monitor. With two 1920 wide screens side by side, an area from x 1800
    // and 400 wide has its centre at 1999 and belongs to the second. A negative result leaves
    // controller and setting unchanged.
    const int i = recconfig::screenAt(screenRects(), area.center());
    if (i < 0)
        return;
    m_parts.recording->setScreenArea(area);
    storeArea(i, area);
}

void RecordAreaChoice::storeArea(int monitor, const QRect& area)
{
    // Until start-up is done, the stored area is not overwritten.
    if (!m_reads->initDone())
        return;
    qDebug() << "call Slot_Set_ScreenRecordInfo | " << monitor << area;
    const QVector<QRect> screens = screenRects();
    const int i = recconfig::screenAt(screens, area.center());
    if (i < 0)
        return;
    // The controller keeps the area as drawn; the clamped copy goes into the setting, in text
    // form.
    const QRect stored = arearules::clampToScreenSize(area, screens[i]);
    m_parts.settings->setScreenRecordArea(monitor, iUtil::RectToString(stored));
    qDebug() << "call Slot_Set_ScreenRecordInfo | APPLY => " << monitor << stored;
}

// ---- the record-screen flow of window mode ----------------------------------

RecordAreaWidget* RecordAreaChoice::makeFlowFrame(QScreen* screen, const QRect& area)
{
    // Deletes the frame of an earlier round; on the first round the pointer is null and nothing
    // happens. The caller must pass the new frame to setAreaWidget at once, so that the state
    // stops pointing to the old one.
    delete m_parts.recording->state().m_RecordAreaWidgetRec;
    auto* frame = new RecordAreaWidget(nullptr);
    // Without a parent the frame is a window of its own, so its lifetime is tied to the main
    // window here.
    DeleteWithOwner(m_parts.window, frame);
    // 96 dots per inch count as ratio 1, so a screen at 120 gives 1.25 and one at 144 gives 1.5.
    frame->InitWidget(0, screen->logicalDotsPerInch() / 96.0, m_parts.texts->m_lang_hint);
    frame->setGeometry(area);
    showFrame(frame);
    emit flowFrameMade(frame);
    return frame;
}

void RecordAreaChoice::resetFlowArea()
{
    RecordingController& rec = *m_parts.recording;
    if (rec.state().m_RecordAreaWidgetRec)
        rec.state().m_RecordAreaWidgetRec->hide();
    if (RecordAreaWidget* edge = m_reads->edgeFrame().get())
        edge->hide();
    clearFlowChoosers();
    qDebug() << "call Slot_ResetArea()";
    const ConfigInfo& config = m_parts.settings->config();
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() == 1) {
        QScreen* s = screens.first();
        const int stored = config.ScreenRecordMonitor;
        const QRect r = iUtil::StringToRect(config.ScreenRecordMonitorRT);
        qDebug() << "Slot_ResetArea | config info : " << stored << r << r.center();
        // The stored area is reused if it was kept for monitor 0 and its centre is on the screen;
        // otherwise the whole screen is taken. On a 1920 wide screen, an area from x 1000 and 1200
        // wide has its centre at 1599 and stays, though it reaches past the edge.
        const QRect area = stored == 0 && s->geometry().contains(r.center()) ? r : s->geometry();
        rec.setAreaWidget(makeFlowFrame(s, area));
        storeArea(0, area);
    } else {
        for (int i = 0; i < screens.size(); ++i) {
            auto* dlg = new MonitorSelectDlg(nullptr);
            dlg->init(i, screens[i], m_parts.texts->m_lang_messages);
            dlg->show();
            dlg->raise();
            emit areaMonitorChooserMade(dlg);
            // No frame yet: it is made in flowMonitorChosen once a monitor is picked.
            rec.addScreenInfoDlg(dlg);
        }
    }
    qDebug() << "call Slot_ResetArea() | DONE | screen_cnt : " << screens.size();
}

void RecordAreaChoice::flowMonitorChosen(int index)
{
    clearFlowChoosers();
    qDebug() << "call Slot_UserMonitorSelected() | " << index;
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (index < 0 || index >= screens.size()) {
        qWarning() << "ERROR - Slot_UserMonitorSelected | monitor idx invalid~";
        return;
    }
    const ConfigInfo& config = m_parts.settings->config();
    const int stored = config.ScreenRecordMonitor;
    const QRect r = iUtil::StringToRect(config.ScreenRecordMonitorRT);
    qDebug() << "config info : " << stored << r;
    // Stricter than the single-screen case: the whole stored rectangle must lie on the chosen
    // monitor, not just its centre.
    const QRect area = stored == index && screens[index]->geometry().contains(r) ? r : screens[index]->geometry();
    qDebug() << "Slot_UserMonitorSelected | apply_rt : " << area;
    m_parts.recording->setAreaWidget(makeFlowFrame(screens[index], area));
    // The frame reports its own monitor at its first release.
    storeArea(stored, area);
    qDebug() << "call Slot_UserMonitorSelected() | DONE | config_mon_idx : " << stored << " | apply_rt : " << area;
}

void RecordAreaChoice::cancelFlow()
{
    qDebug() << "call Slot_ScreenInfoCancel()";
    // Both frames are only hidden; makeFlowFrame and showEdge delete them when they make new ones.
    if (RecordAreaWidget* frame = m_parts.recording->state().m_RecordAreaWidgetRec)
        frame->hide();
    if (RecordAreaWidget* edge = m_reads->edgeFrame().get())
        edge->hide();
    clearFlowChoosers();
    if (Note_WindowModeFloatingWidgetNew* bar = m_reads->windowModeBar()) {
        // The flow ends without a recording, so the bar must offer record and exit again.
        bar->SetRecBtnEnable(true);
        bar->SetExitBtnEnable(true);
    }
    qDebug() << "call Slot_ScreenInfoCancel()-DONE";
}

void RecordAreaChoice::clearFlowChoosers()
{
    qDebug() << "call ScreenInfoClear()";
    for (MonitorSelectDlg* dlg : m_parts.recording->state().m_ScreenInfoDlgs) {
        emit chooserClosing(dlg);
        dlg->hide();
        // Deleted later: this may run inside one of these dialogs' signals.
        dlg->deleteLater();
    }
    // Emptied before events run, so a nested call finds no dialogs to close twice.
    m_parts.recording->clearScreenInfoDlgs();
    // Lets the hidden dialogs leave the screen now. Other slots may run inside this call, so
    // callers read screens and settings after it.
    QCoreApplication::processEvents();
}

// ---- the frames around the recording ------------------------------------------

void RecordAreaChoice::showEdge(const QRect& area)
{
    qDebug() << "=>call Note_MainDialog::RecAreaEdgeWidgetRun()";
    if (RecordAreaWidget* frame = m_reads->areaFrame().get())
        frame->hide();
    if (RecordAreaWidget* flow = m_parts.recording->state().m_RecordAreaWidgetRec)
        flow->hide();
    delete m_reads->edgeFrame().get();
    auto* edge = new RecordAreaWidget(nullptr);
    // The panel slot must take the new frame straight away, because the one it held has just been
    // deleted.
    m_reads->edgeFrame() = edge;
    DeleteWithOwner(m_parts.window, edge);
    edge->InitWidget(1, m_reads->dpiRatio(), m_parts.texts->m_lang_hint);
    // Kept hidden until its geometry is set, so it does not flash at a default place.
    edge->hide();
    edge->SetEdgeGeometry(area);
    edge->show();
    edge->raise();
}

void RecordAreaChoice::hideFrames()
{
    qDebug() << "=>call Note_MainDialog::RecAreaWidgetAllHide()";
    // Uses made() rather than get(), which would build a frame just to hide it; one not built yet
    // is null and skipped. The flow frame is not covered, since showEdge has already hidden it.
    for (RecordAreaWidget* frame : {m_reads->areaFrame().made(), m_reads->edgeFrame().made()})
        if (frame && frame->isVisible())
            frame->hide();
}
