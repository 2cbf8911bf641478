/*
 * Decides what a press on a record control does and leads a screen recording from that press to
 * its start. start() picks a route: ignore the press, choose a screen, start at once or count
 * down. Choosing a screen only puts up the choosers and returns; screenChosen() carries on later
 * from the area stored in the settings. Either way checkBeforeStart() must agree before
 * startWanted is emitted or the countdown runs. The recording itself is started and stopped by
 * whoever handles the signals. roadFacts() gathers the state that keeps a second press from
 * starting another road, so a new stage of the start has to show up there.
 */
#include "recording/RecordStartFlow.h"

#include "camera/devices/DevicesController.h"
#include "camera/preview/Note_CamPreviewWidget.h"
#include "core/brand/Brand.h"
#include "core/language/LanguageTexts.h"
#include "core/util/ScreenRects.h"
#include "core/util/iUtil.h"
#include "mainwindow/WindowTasks.h"
#include "popups/RecordKindRules.h"
#include "popups/older/Note_RecordSelectWidget.h"
#include "popups/record/Note_RecordSelectWidgetNew.h"
#include "recording/MonitorChooserSet.h"
#include "recording/RecordAreaChoice.h"
#include "recording/config/RecordConfig.h"
#include "recording/control/RecordStartRules.h"
#include "recording/control/RecordingController.h"
#include "recording/controls/Note_FileNameWidget.h"
#include "recording/controls/RecordAreaWidget.h"
#include "recording/widgets/CountDownWidget.h"
#include "recording/widgets/MonitorSelectDlg.h"
#include "settings/SettingsController.h"
#include "storage/ProjectStore.h"
#include "toolbar/BoardToolBar.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/overlay/Note_WindowModeDialog.h"
#include "windowmode/overlay/WindowModeController.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <memory>

namespace
{
// "none" in the microphone list
constexpr int kNoMicrophoneText = 428;
// "No microphone is chosen. Record without sound?"
constexpr int kNoMicrophoneQuestion = 182;
// "A monitor recording cannot run with two writers."
constexpr int kDualRefusal = 101;
} // namespace

RecordStartFlow::RecordStartFlow(const Parts& parts, std::unique_ptr<Reads> reads)
    : m_parts(parts), m_reads(std::move(reads))
{
}

RecordStartFlow::~RecordStartFlow() = default;

bool RecordStartFlow::microphoneNone(const QString& name) const
{
    // The name is judged together with the current language's "none" entry, because the list shows
    // that word translated and a fixed word would miss it.
    return !recconfig::microphoneUsed(
        recconfig::microphoneValue(name, m_parts.texts->text(LangGroup::Config, kNoMicrophoneText)));
}

void RecordStartFlow::enableWindowModeBar(bool rec, bool exit)
{
    // The bar is looked up through the window's pointer at each call, since it may not exist; then
    // nothing is switched.
    if (auto* wb = *m_parts.windowModeBar) {
        wb->SetRecBtnEnable(rec);
        wb->SetExitBtnEnable(exit);
    }
}

void RecordStartFlow::recordPressed(int px, int py)
{
    emit popupsClearWanted(QStringLiteral("RecordSelectWidgetNew"), 0, 0);
    const RecordingState& rec = m_parts.recording->state();
    qDebug() << "OptNewRecord :" << px << py << " | isRec : " << rec.isRec
             << " | isRecScreen : " << rec.isRecScreen;
    Note_RecordSelectWidgetNew* popup = *m_parts.popup;
    // A popup that was never made counts as not visible, so the null test has to come before
    // isVisible().
    switch (RecordKindRules::press(rec.isRec || rec.isRecScreen, popup && popup->isVisible())) {
    case RecordKindRules::Press::StopRecording:
        qDebug() << "OptNewRecord | rec stop";
        // The frames and the camera preview are taken away before the stop is asked for.
        m_parts.area->hideFrames();
        emit previewCloseWanted();
        emit stopWanted();
        qDebug() << "OptNewRecord | After OptRecordStop()";
        break;
    case RecordKindRules::Press::ClosePopup:
        popup->hide();
        break;
    case RecordKindRules::Press::OpenPopup: {
        if (!popup)
            break;
        // The bar's button offers the three kinds; the record shortcut still
        // starts a screen recording at once.
        const bool preview = m_parts.camPreview->isShown();
        if (preview)
            qDebug() << "=>OptNewRecord | FFF";
        const DevicesState& dev = m_parts.devices->state();
        // What the popup offers follows from which device lists are non-empty and whether the
        // camera preview is showing, worked out anew at each opening, so a device plugged in or
        // removed since is taken into account.
        const RecordKindRules::Kinds k =
            RecordKindRules::offered(!dev.device_cam.isEmpty(), !dev.device_mic.isEmpty(), preview);
        popup->SetEnableBtn(k.camera, k.microphone, k.screen);
        // Beside the pressed button, clear of its bar, towards the page.
        const double dpi = *m_parts.dpiRatio;
        // The button's side in scaled pixels: at a ratio of 1.5 it is 60, so the point tested
        // against the bars is the button's middle, px + 30 and py + 30.
        const int B = int(40 * dpi);
        const QPoint at(px + B / 2, py + B / 2);
        // Stands in when no bar holds the button: a single pixel at its middle, so the placing
        // still has something to keep clear of.
        QRect barRect(at, QSize(1, 1));
        for (const BoardToolBar* bar : m_reads->menuBars())
            if (bar->geometry().contains(at))
                barRect = bar->geometry();
        // Button, bars and limits are all in the window's coordinates, so px and py must be too.
        // The last value is the gap, 15 pixels at a ratio of 1.5.
        popup->setGeometry(RecordKindRules::popupPlace(QRect(px, py, B, B), barRect, popup->size(),
                                                       m_parts.window->rect(), int(10 * dpi)));
        popup->show();
        popup->raise();
        break;
    }
    }
    qDebug() << "OptReccord end";
}

void RecordStartFlow::olderRecordPressed(bool clicked, int nflag)
{
    // The older record button: it opens or closes its record-kind popup, or
    // stops the recording that runs.
    const RecordingState& rec = m_parts.recording->state();
    qDebug() << "=>Note_MainDialog::OptRecord() | clicked : " << clicked << nflag << rec.isRec
             << rec.isRecScreen;
    emit popupsClearWanted(QStringLiteral("RecordSelectWidget"), 0, 0);
    const bool recording = rec.isRec || rec.isRecScreen || rec.isRecSound;
    LazyPanel<Note_RecordSelectWidget>& popup = *m_parts.olderPopup;
    // Tested before use, as the lazy panel may not have been made yet. A shown popup is hidden
    // even during a recording, but a hidden one opens only when nothing records.
    if (popup) {
        if (popup.isShown()) {
            qDebug() << "isVisible>>";
            popup->hide();
        } else if (!recording) {
            const QWidget* button = m_reads->olderRecordButton();
            const ScreenLayout::Metrics& m = *m_parts.metrics;
            // Just under the button, or under where a button of standard height would end. With
            // height 40 at the top and a gap of 4 that is 43 or 44, since QRect's bottom() is the
            // last row inside.
            const int y = button ? button->geometry().bottom() + m.gapY : m.btnHeight + m.gapY;
            popup->move(button ? button->x() : 0, y);
            popup->show();
            popup->raise();
        }
    }
    const DevicesState& dev = m_parts.devices->state();
    // The first kind needs both a camera and a microphone, the second only a microphone, and the
    // third is open at all times. A non-zero nflag leaves the buttons as they are.
    if (nflag == 0 && !recording && popup)
        popup->SetEnableBtn(!dev.device_cam.isEmpty() && !dev.device_mic.isEmpty(), !dev.device_mic.isEmpty(),
                            true);
    // Only a press with nflag 0 stops the recording; other values do no more than show or hide the
    // popup.
    if (nflag == 0 && recording) {
        m_parts.area->hideFrames();
        emit previewCloseWanted();
        emit stopWanted();
    }
    qDebug() << "OptReccord end";
}

void RecordStartFlow::runCountDown(int mode, QScreen* screen)
{
    CountDownWidget* countDown = *m_parts.countDown;
    // Without the widget or a screen nothing is counted, and so no recording is asked for from
    // here.
    if (!countDown || !screen)
        return;
    // Saved before countDownReady is emitted, so the widget already holds the window's cursor when
    // its receivers get it.
    countDown->m_savedCursor = m_parts.window->cursor();
    emit countDownReady(countDown);
    countDown->m_bAreaRec = mode == 1;
    // The sound sources open while the countdown runs, so the encoder finds
    // them answering when the countdown asks for the recording.
    const DevicesState& dev = m_parts.devices->state();
    if (const auto& engine = m_parts.recording->state().m_recEngine)
        engine->PrepareSound(
            recconfig::microphoneValue(dev.m_strMicDevice,
                                       m_parts.texts->text(LangGroup::Config, kNoMicrophoneText)),
            m_parts.settings->config().rec_pcsound, dev.m_stereo_mix_device);
    countDown->RunCountDownNew(screen, 5, countDownLines());
    // Lets the countdown appear before this returns. Other waiting events are handled here too, so
    // the state may have changed afterwards.
    QCoreApplication::processEvents();
}

void RecordStartFlow::start(int type)
{
    const ConfigInfo& config = m_parts.settings->config();
    qDebug() << "=>call OptCountDownStart() | type : " << type
             << " | use_countdown : " << config.use_countdown_recScreen;
    // One road at a time: a press during another road's question, choice,
    // frame, countdown or save starts nothing.
    switch (recordstart::route(m_parts.road->underWay(roadFacts()),
                               m_parts.windowMode->state().m_bWindowModeActive, type,
                               config.use_countdown_recScreen)) {
    case recordstart::Route::Ignore:
        qDebug() << "OptCountDownStart | a record road is under way";
        return;
    case recordstart::Route::ChooseScreen:
        // This road ends here for now; it goes on in screenChosen() once an area has been picked,
        // and the checks are made there.
        chooseScreen();
        return;
    case recordstart::Route::Start:
        if (checkBeforeStart(type))
            emit startWanted(type);
        return;
    case recordstart::Route::CountDown:
        // The questions come before the countdown, so a refusal never leaves one running.
        if (!checkBeforeStart(type))
            return;
        break;
    }
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* screen = nullptr;
    int mode = 0;
    if (type == recconfig::kMonitor) {
        // The monitor under the window's centre. An index outside the list gives null, which
        // runCountDown() takes as nothing to do.
        screen =
            screens.value(recconfig::screenAt(screenRects(), m_parts.window->geometry().center()), nullptr);
        if (screen)
            qDebug() << "OptCountDownStart | main widget center screen found | screen rt : "
                     << screen->geometry();
    } else {
        // The overlay takes no input while the countdown runs over it.
        if (auto* overlay = *m_parts.windowModeOverlay)
            overlay->setEnabled(false);
        mode = 1;
        // The edge frame shows where the recording will be, so the monitor under its centre comes
        // first; the configured monitor is used only when there is no frame or its centre lies on
        // no monitor.
        if (m_parts.edgeFrame->isShown())
            screen = screens.value(
                recconfig::screenAt(screenRects(), m_parts.edgeFrame->made()->geometry().center()), nullptr);
        if (!screen)
            screen = screens.value(m_parts.settings->config().Select_monitor, nullptr);
    }
    runCountDown(mode, screen);
}

QStringList RecordStartFlow::countDownLines() const
{
    qDebug() << "call GetCountDownData()";
    const DevicesState& dev = m_parts.devices->state();
    const ConfigInfo& config = m_parts.settings->config();
    recordstart::CountDownInputs in;
    in.microphone = dev.m_strMicDevice;
    in.microphoneNone = microphoneNone(dev.m_strMicDevice);
    in.camera = dev.m_strCamDevice;
    // The camera is compared with the same "none" text as the microphone, so both lists must use
    // that one word.
    in.cameraNone = microphoneNone(dev.m_strCamDevice);
    in.pcSound = config.rec_pcsound;
    in.autoStop = config.AutoStop;
    in.hours = config.ASHour;
    in.minutes = config.ASMinute;
    in.seconds = config.ASSecond;
    qDebug() << "mic_dev : " << (in.microphoneNone ? QString() : in.microphone);
    qDebug() << "hour :" << config.ASHour << " | miniute :" << config.ASMinute
             << " | second :" << config.ASSecond;
    return recordstart::countDownLines(in);
}

bool RecordStartFlow::checkBeforeStart(int type)
{
    // The checks run in order: the missing microphone, two writers, then the file name. The first
    // refusal returns false and the later ones are not asked. Only when all pass is a typed name
    // handed to the recording.
    const ConfigInfo& config = m_parts.settings->config();
    const DevicesState& dev = m_parts.devices->state();
    const bool windowMode = m_parts.windowMode->state().m_bWindowModeActive;
    QWidget* window = m_parts.window;
    qDebug() << "call SetCheck_PreRecStart | type : " << type << " | mic_name : " << dev.m_strMicDevice;
    // Its questions wait in nested event loops, where F12 still arrives.
    RecordRoad::Asking asking(*m_parts.road);
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (type == recconfig::kArea && microphoneNone(dev.m_strMicDevice)) {
        QWidget* parent = window;
        std::unique_ptr<QWidget> cover;
        bool ask = true;
        // The cover is needed only in window mode with several monitors and one configured;
        // otherwise the question is asked over the window.
        if (windowMode && screens.size() > 1 && config.ScreenRecordMonitor != -1) {
            if (QScreen* s = screens.value(config.ScreenRecordMonitor, nullptr)) {
                // A window over that monitor, so the question shows there.
                cover = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint);
                cover->setAttribute(Qt::WA_TranslucentBackground);
                cover->setGeometry(s->geometry());
                cover->show();
                parent = cover.get();
            } else {
                // The configured monitor is not attached, for example index 2 with two monitors.
                // The question is left out and the checks go on.
                ask = false;
            }
        }
        if (ask) {
            const auto answer =
                QMessageBox::question(parent, QStringLiteral("Recording"),
                                      m_parts.texts->text(LangGroup::Messages, kNoMicrophoneQuestion),
                                      QMessageBox::Yes | QMessageBox::No);
            // The cover has no Qt parent and is freed here, as soon as the answer is in. Until
            // then it must live, being the parent of the question.
            cover.reset();
            // Window mode is read again instead of using the value from the top, since the nested
            // event loop may have changed it. The window serves as the timer's context, so the
            // minimizing is dropped if the window is destroyed within the 200 ms.
            if (!window->isVisible() && m_parts.windowMode->state().m_bWindowModeActive) {
                window->show();
                QTimer::singleShot(200, window, [window] { window->showMinimized(); });
            }
            // Closing the box counts as No: anything but Yes cancels the whole flow, with its
            // frames and choosers.
            if (answer != QMessageBox::Yes) {
                m_parts.area->cancelFlow();
                return false;
            }
        }
    }
    if (type == recconfig::kMonitor && config.dual) {
        QMessageBox::warning(window, QStringLiteral("confirm"),
                             m_parts.texts->text(LangGroup::Messages, kDualRefusal), QMessageBox::Yes);
        return false;
    }
    // With the name setting off there is no prompt, and no name is set for the save.
    Note_FileNameWidget* prompt = config.Name ? m_parts.fileName->get() : nullptr;
    if (prompt) {
        QRect host = window->geometry();
        if (type == recconfig::kArea)
            if (QScreen* s = screens.value(config.ScreenRecordMonitor, nullptr))
                host = s->geometry();
        // Centred across and a third of the way down: on a 1920x1080 host at 0,0 a 400x200 prompt
        // goes to x = 960 - 200 = 760 and y = 360 - 100 = 260.
        prompt->move(host.x() + host.width() / 2 - prompt->width() / 2,
                     host.y() + host.height() / 3 - prompt->height() / 2);
        // Taken once and thrown away, so a name left from before cannot pass for the answer when
        // this prompt is cancelled.
        m_parts.store->takeRecordingName();
        prompt->exec();
        const QString name = m_parts.store->takeRecordingName();
        iUtil::CloseOSK();
        // An empty name means the prompt was given up, and the recording does not start.
        if (name.isEmpty())
            return false;
        // A name typed with its suffix keeps it once.
        const QString path = recordstart::typedNamePath(config.Path, name, type, config.RecExtesion,
                                                        brand::current().contentsExt);
        m_parts.recording->setSaveAs(path, QFileInfo(path).absolutePath(), QFileInfo(path).fileName());
        // An older file of that name is replaced only once the recording is saved.
    }
    return true;
}

RecordRoad::Facts RecordStartFlow::roadFacts() const
{
    const RecordingState& rec = m_parts.recording->state();
    RecordRoad::Facts f;
    // Each fact is read from the live objects at the moment of the press and none is stored here,
    // so nothing needs resetting when a stage ends.
    f.choosing = !rec.m_ScreenInfoDlgs.empty() || m_parts.choosers->anyOpen();
    f.framed =
        (rec.m_RecordAreaWidgetRec && rec.m_RecordAreaWidgetRec->isVisible()) || m_parts.edgeFrame->isShown();
    f.counting = m_parts.countDown->isShown();
    f.recording = rec.isRec || rec.isRecScreen || rec.isRecSound;
    // The project's save counts as well as the recording's, and so does the finished dialog while
    // it is open, since its nested loop still lets presses through.
    f.saving = m_parts.tasks->m_ThreadSave.isRunning() || m_parts.tasks->m_ThreadRecordSave.isRunning() ||
               rec.m_pSelectDlg;
    return f;
}

void RecordStartFlow::windowModeRecordPressed()
{
    qDebug() << "=>call OptWinModeRecordScreen()";
    const RecordingState& rec = m_parts.recording->state();
    switch (recordstart::barPress(rec.isRec || rec.isRecScreen || rec.isRecSound,
                                  m_parts.windowMode->state().m_bWindowModeActive, rec.isRecPause)) {
    case recordstart::BarPress::Start:
        start(recconfig::kArea);
        return;
    case recordstart::BarPress::CutShortStop:
        qDebug() << "=== OptWinModeRecordScreen | bWinMode == true | isRecPause == true |  "
                    "useSetAbnormalRecStop()";
        // The engine must hear that the stop is an abnormal one before stopWanted goes out; after
        // that this case shares the ordinary stop below.
        if (rec.m_recEngine)
            rec.m_recEngine->SetAbnormalRecStop();
        break;
    case recordstart::BarPress::Stop:
        break;
    }
    qDebug() << "OptWinModeRecordScreen | before call OptRecordStop()";
    emit stopWanted();
}

void RecordStartFlow::chooseScreen()
{
    RecordAreaChoice& area = *m_parts.area;
    const ConfigInfo& config = m_parts.settings->config();
    // Choosers of an earlier round go first, so that only one set is ever open.
    area.clearFlowChoosers();
    const QList<QScreen*> screens = QGuiApplication::screens();
    qDebug() << "call PrepareRecScreen() | use_countdown : " << config.use_countdown_recScreen
             << " | screen_cnt : " << screens.size();
    // The bar is locked while an area is being chosen; screenChosen() gives the record button
    // back.
    enableWindowModeBar(false, false);
    QRect rect = iUtil::StringToRect(config.ScreenRecordMonitorRT);
    int index = config.ScreenRecordMonitor;
    qDebug() << "config info : " << index << rect;
    if (screens.isEmpty())
        return;
    // With one monitor there is nothing to choose: its area is stored, the flow's area is reset,
    // and no chooser is made.
    if (screens.size() == 1) {
        const QRect s = screens.first()->geometry();
        qDebug() << "PrepareRecScreen | screen_cnt == 1 | mainScreen geo : " << s;
        area.storeArea(0, recordstart::singleMonitorArea(s, index, rect));
        area.resetFlowArea();
        return;
    }
    QScreen* chosen = nullptr;
    // -1 means no monitor has been configured. The first is stored, and the rectangle is read
    // again from the settings because storing has just changed it.
    if (index == -1) {
        qDebug() << "PrepareRecScreen | screen_cnt > 1 | AAA | config_mon_idx == 0";
        chosen = screens.first();
        area.storeArea(0, chosen->geometry());
        rect = iUtil::StringToRect(m_parts.settings->config().ScreenRecordMonitorRT);
        index = 0;
    } else {
        qDebug() << "PrepareRecScreen | screen_cnt > 1 | BBB | config_mon_idx : " << index;
        chosen = screens.value(index, screens.first());
    }
    const QRect s = chosen->geometry();
    if (recordstart::exceedsMonitor(rect, s)) {
        rect.setSize(s.size());
        qDebug() << "PrepareRecScreen | ADJUST |  config_rec_rt => adjust_rt | " << rect;
        area.storeArea(index, s);
    }
    area.showEdge(rect);
    // Lets the edge frame be drawn before the choosers come up over it.
    QCoreApplication::processEvents();
    for (int i = 0; i < screens.size(); ++i) {
        // Made without a parent, one for each monitor, and handed to the recording's state. As
        // long as that list is not empty, roadFacts() reports a choice under way.
        auto* dlg = new MonitorSelectDlg(nullptr);
        dlg->InitNew(rect, screens[i] == chosen, i, screens[i], m_parts.texts->m_lang_messages);
        dlg->show();
        dlg->raise();
        emit screenChooserMade(dlg);
        m_parts.recording->addScreenInfoDlg(dlg);
    }
    qDebug() << "call PrepareRecScreen() | Screen Show | DONE";
}

void RecordStartFlow::screenChosen(const QRect& chosenArea)
{
    m_parts.area->clearFlowChoosers();
    const ConfigInfo& config = m_parts.settings->config();
    qDebug() << "call Slot_StartRec() | rt : " << chosenArea;
    // The argument is only logged: the area recorded is the one in the settings, so it must have
    // been stored before this is called.
    m_parts.recording->setScreenArea(iUtil::StringToRect(config.ScreenRecordMonitorRT));
    const int index = config.ScreenRecordMonitor;
    const QRect recorded = m_parts.recording->state().m_rtScreenArea;
    qDebug() << "Slot_StartRec | config_mon_idx : " << index
             << " | config_rec_rt : " << config.ScreenRecordMonitorRT << " | m_rtScreenArea : " << recorded;
    QScreen* monitor = QGuiApplication::screens().value(index, nullptr);
    // Only the centre has to lie on the monitor. An area at 2000,100 of 800x600 has its centre at
    // 2399,399, which fits a monitor at 1920,0 of 1920x1080, and an area reaching slightly over an
    // edge still passes. A missing monitor counts as no match.
    if (monitor && monitor->geometry().contains(recorded.center())) {
        if (!checkBeforeStart(recconfig::kArea)) {
            m_parts.area->cancelFlow();
            qDebug() << "Slot_StartRec | SetCheck_PreRecStart | return~";
            // A refusal ends the flow, so both buttons locked by chooseScreen() come back.
            enableWindowModeBar(true, true);
            return;
        }
        // Given back before the start, as the same button also stops the recording.
        if (auto* wb = *m_parts.windowModeBar)
            wb->SetRecBtnEnable(true);
        if (m_parts.settings->config().use_countdown_recScreen) {
            if (auto* overlay = *m_parts.windowModeOverlay)
                overlay->setEnabled(false);
            runCountDown(1, monitor);
        } else {
            emit startWanted(recconfig::kArea);
        }
        return;
    }
    QMessageBox::information(m_parts.window, QStringLiteral("Info"),
                             QStringLiteral("Monitor and Record Area is not Match. Please Reset Area!"),
                             QMessageBox::Ok);
    // The mismatch starts nothing, but the button works again so that the area can be chosen anew.
    if (auto* wb = *m_parts.windowModeBar)
        wb->SetRecBtnEnable(true);
}
