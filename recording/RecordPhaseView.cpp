#include "recording/RecordPhaseView.h"

#include "camera/devices/DevicesController.h"
#include "camera/panels/RecordSettingsRules.h"
#include "camera/preview/Note_CamPreviewWidget.h"
#include "camera/preview/PreviewWindow.h"
#include "core/brand/Brand.h"
#include "core/language/LanguageTexts.h"
#include "core/records/EventKind.h"
#include "core/util/iUtil.h"
#include "drawing/CueMarkLog.h"
#include "drawing/DrawingEngine.h"
#include "mainwindow/FormController.h"
#include "pages/BoardController.h"
#include "pages/notes/PageLogController.h"
#include "pages/view/ViewController.h"
#include "panels/menu/Note_MenuWidget.h"
#include "panels/pagelist/PageListQmlWidget.h"
#include "platform/kestrum/EncoderCommand.h"
#include "platform/kestrum/KestrumEngine.h"
#include "platform/registry/Registry.h"
#include "platform/talvane/Talvane.h"
#include "popups/insert/Note_ImageSelectWidget.h"
#include "popups/record/Note_RecordSelectWidgetNew.h"
#include "recording/RecordAreaChoice.h"
#include "recording/RecordTimeView.h"
#include "recording/clock/EventTimes.h"
#include "recording/clock/RecordTimes.h"
#include "recording/config/RecordConfig.h"
#include "recording/control/RecordWindowRules.h"
#include "recording/controls/Note_PauseWidget.h"
#include "recording/controls/RecordAreaWidget.h"
#include "recording/widgets/RecordingResources.h"
#include "settings/SettingsController.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/highlight/HighlightWidget.h"
#include "windowmode/overlay/Note_WindowModeDialog.h"
#include "windowmode/overlay/WindowModeController.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDebug>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMovie>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QThread>
#include <QtConcurrent>

namespace
{
bool camPreviewShown(Note_CamPreviewWidget* preview)
{
    const PreviewWindow* window = preview ? preview->previewWindow() : nullptr;
    return preview && preview->m_bPreviewThread && window && window->isVisible();
}

void relocate(BoardToolBar* bar, int type, bool previewSet, bool recording)
{
    if (auto* h = qobject_cast<Note_HorizontalWidget*>(bar))
        h->RecBtnRelocation(type, previewSet, recording);
    else if (auto* f = qobject_cast<Note_FloatingWidgetNew*>(bar))
        f->RecBtnRelocation(type, previewSet, recording);
}
} // namespace

RecordPhaseView::RecordPhaseView(QObject* parent) : QObject(parent) {}

RecordPhaseView::~RecordPhaseView() = default;

void RecordPhaseView::setParts(Parts parts, std::unique_ptr<Reads> reads)
{
    m_parts = parts;
    m_reads = std::move(reads);
}

QVector<BoardToolBar*> RecordPhaseView::allBars() const
{
    QVector<BoardToolBar*> bars{*m_parts.dockedBar, *m_parts.dockedBar2, *m_parts.floatingBar};
    bars.removeAll(nullptr);
    return bars;
}

QVector<BoardToolBar*> RecordPhaseView::recordBars() const
{
    const recwindow::Bars which = recwindow::recordBars(config().menu_location);
    QVector<BoardToolBar*> bars;
    if (which.first)
        bars.append(*m_parts.dockedBar);
    if (which.floating)
        bars.append(*m_parts.floatingBar);
    if (which.second)
        bars.append(*m_parts.dockedBar2);
    bars.removeAll(nullptr);
    return bars;
}

bool RecordPhaseView::windowModeActive() const
{
    return m_parts.windowMode->state().m_bWindowModeActive;
}

const ConfigInfo& RecordPhaseView::config() const
{
    return m_parts.settings->config();
}

void RecordPhaseView::appendMark(int kind, int mediaPos, quint16 stringData, bool withScroll)
{
    EventMaster em;
    em.KD = kind;
    em.MP = mediaPos;
    em.SD = stringData;
    em.SC = m_parts.view->state().m_scale;
    if (withScroll)
        if (const std::optional<QPoint> scroll = m_reads->scroll()) {
            em.VS = quint16(scroll->y());
            em.HS = quint16(scroll->x());
        }
    em.NoteName = m_parts.board->state().m_curr_note.create_data;
    eventtimes::AppendMark(m_reads->draw().store, em);
}

void RecordPhaseView::startFailed()
{
    showBusy(false);
    showStarting(false);
    m_parts.window->setEnabled(true);
    m_parts.areaChoice->hideFrames();
    emit camPreviewCloseWanted();
    for (BoardToolBar* bar : allBars())
        bar->SetBtnChanged(2, QStringLiteral("Record"));
    if (auto* wb = windowModeBar()) {
        wb->SetExitBtnEnable(true);
        wb->SetBtnChanged(2, QStringLiteral("RecScreenW"));
        wb->SetBtnDisable(1, false);
        wb->RecBtnRelocation(false);
    }
    QMessageBox::warning(m_parts.window, QStringLiteral("Recording"),
                         m_parts.texts->text(LangGroup::Messages, 100), QMessageBox::Yes);
    qWarning() << "recording start fail~~";
}

void RecordPhaseView::showBusy(bool show)
{
    QWidget* window = m_parts.window;
    if (!show) {
        delete rec().m_recBusyLabel.data();
        return;
    }
    if (rec().m_recBusyLabel)
        return;
    auto* label = new QLabel(window);
    label->setObjectName(QStringLiteral("RecBusyLabel"));
    auto* movie = new QMovie(QStringLiteral(":/Etc/Loading"), QByteArray(), label);
    label->setMovie(movie);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(100, 100, qMax(0, window->width() - 200), qMax(0, window->height() - 200));
    movie->start();
    m_parts.recording->setBusyLabel(label);
    window->setEnabled(false);
    label->show();
    label->raise();
}

// While a start or a resume waits for the encoder the bars' clicks are kept
// for it.
void RecordPhaseView::showStarting(bool starting)
{
    m_parts.timeView->showText(starting ? rectime::StartingText()
                                        : rectime::TimeText(qMax(0, rec().m_recTime.elapsed())));
}

void RecordPhaseView::start(int type)
{
    if (m_parts.recordSelect->isShown())
        (*m_parts.recordSelect)->hide();
    m_parts.recording->start(type);
}

// Before anything of the start runs: the popups go, the overlay comes
// forward, the camera picture keeps its place, the PDF preload stops and the
// board's events are marked for the recording.
void RecordPhaseView::prepare(int type)
{
    emit panelsCleared(QString(), 0, 0);
    bringOverlayForward(type);
    if (Note_CamPreviewWidget* preview = *m_parts.camPreview) {
        preview->SaveOpencvPreviewRT();
        preview->m_nPreviewRatio = config().rec_videoratio;
    }
    emit preloadStop();
    markStartEvents();
    for (BoardToolBar* bar : allBars())
        bar->SetBtnDisable(4, false);
}

// The window's steps of a start, as the controller reaches them.
void RecordPhaseView::showStartStep(RecordStartStep step)
{
    const int type = rec().m_nRecType;
    if (step == RecordStartStep::Planned) {
        showPlanned(type, rec().m_startPlan);
    } else if (step == RecordStartStep::NoScreen) {
        QMessageBox::warning(m_parts.window, QStringLiteral("ERROR"),
                             QStringLiteral("Fail to Find Main Screen"), QMessageBox::Ok);
    } else if (step == RecordStartStep::EncoderStarted) {
        showButtonsStarted(type);
        // The encoder's first position is awaited from the event loop: the
        // countdown hides on time and the bars take their clicks meanwhile.
        if (recwindow::busyWhileEncoderStarts(type, config().use_countdown_recScreen))
            showBusy(true);
        showStarting(true);
    }
}

void RecordPhaseView::phaseChanged(RecordPhase phase, RecordPhase before)
{
    using recwindow::Step;
    switch (recwindow::stepFor(phase, before, rec().m_bStartFailed, rec().m_bResumeStart)) {
    case Step::StartStep:
        showStartStep(rec().m_startStep);
        break;
    case Step::Prepare:
        prepare(rec().m_nRecType);
        break;
    case Step::StartFailed:
        startFailed();
        break;
    case Step::Started:
        showStarted(rec().m_nRecType);
        break;
    case Step::Resumed:
        showResumed();
        break;
    case Step::Resuming:
        showResuming();
        break;
    case Step::Paused:
        showPaused();
        break;
    case Step::Stopped:
        showStopped();
        break;
    case Step::None:
        break;
    }
}

// The encoder has reported its first position: the window enters the
// recording; a press made meanwhile takes its turn after this.
void RecordPhaseView::showStarted(int type)
{
    qDebug() << "AddMsec = " << rec().m_dRecStartOffset << "elapsed = " << rec().m_recTime.elapsed();
    showBusy(false);
    showStarting(false);
    m_parts.window->setEnabled(true);
    m_parts.marks->clear();

    enterRecordingState(type);

    for (BoardToolBar* bar : recordBars())
        relocate(bar, type, config().use_preview_recScreen, true);
    emit barsPlaceWanted();
    if (*m_parts.trayIcon)
        emit trayMenuWanted(true);
    startTimeTask();

    startPageVisits();

    m_parts.window->setEnabled(true);
    lockForRecording(type);
    startHighlight();
}

// The start mark and the first page of the recording's page visits.
void RecordPhaseView::startPageVisits()
{
    const BoardState& board = m_parts.board->state();
    appendMark(ekStartRec, 0, quint16(board.m_curr_note.isInvert), true);
    m_parts.pageLog->start(board.m_note_idx, board.m_curr_note.name, board.m_curr_note.create_data,
                           QString::number(rec().m_recTime.elapsed()));
}

// A screen recording from window mode with the pen or eraser in hand keeps
// the overlay in front.
void RecordPhaseView::bringOverlayForward(int type)
{
    Note_WindowModeDialog* overlay = *m_parts.overlay;
    Note_WindowModeFloatingWidgetNew* wb = windowModeBar();
    if (windowModeActive() && type == 3 && overlay && overlay->isVisible() && wb &&
        (wb->isPenBtnChecked() || wb->isEraseBtnChecked())) {
        overlay->activateWindow();
        overlay->raise();
    }
}

// The plan is taken: the edition's picture for the encoder, the screen
// settings, the recorded area's frame, and the camera picture along.
void RecordPhaseView::showPlanned(int type, const recconfig::RecordPlan& plan)
{
    // The encoder overlays the edition's picture from the work folder.
    if (!PlaceWatermark(m_parts.settings->paths().m_temp_folder,
                        kestrum::watermarkFileName(brand::current().codeName)))
        qWarning() << "OptRecStart | the watermark picture could not be put into the work folder";
    if (recconfig::isScreenType(type)) {
        m_parts.settings->setRecordOption(&ConfigInfo::ScreenRecordMonitor, plan.screenRecordMonitor);
        if (!recconfig::writeScreenCaptureValues(registry::filePath(brand::settingsFolderPath()),
                                                 plan.registry))
            qWarning() << "OptRecStart | screen-capture values not written";
    }
    if (type == 2 || type == 3)
        m_parts.areaChoice->showEdge(rec().m_rtScreenArea);
    const DevicesState& devices = m_parts.devices->state();
    if (!config().use_preview_recScreen || devices.device_cam.isEmpty()) {
        for (Note_HorizontalWidget* bar : {*m_parts.dockedBar, *m_parts.dockedBar2})
            if (bar)
                bar->SetBtnDisable(4, true);
    } else if (type == 3 && m_parts.camPreview->isShown() &&
               RecordSettingsRules::hasCameraCapability(devices.DevAS)) {
        takeCameraPictureAlong();
    }
    qDebug() << "gpu option =" << devices.m_nGpuOption;
}

// The camera picture open in the window goes along as the area recording's
// picture-in-picture, on the monitor being recorded.
void RecordPhaseView::takeCameraPictureAlong()
{
    const bool frameShown = m_parts.edgeFrame->isShown();
    if (frameShown)
        qDebug() << "===> FIND RED BOX ~";
    QScreen* screen = QGuiApplication::screenAt(frameShown ? (*m_parts.edgeFrame)->geometry().center()
                                                           : rec().m_rtScreenArea.center());
    const DevicesState& devices = m_parts.devices->state();
    const int index = qMax(0, devices.device_cam.indexOf(devices.m_strCamDevice));
    const CamDeviceInfo* caps = m_parts.devices->capabilitiesAt(index);
    Note_CamPreviewWidget* preview = *m_parts.camPreview;
    // One worker per camera: the window's picture ends before the other starts.
    const bool ended = preview->EndPreviewAndWait(5000);
    preview->m_nCamListIndex = index;
    if (ended && screen &&
        preview->SetPreviewType(PREVIEW_REC_SCREEN_MODE, &config(), caps, screen->geometry(), false, false)) {
        qDebug() << "OptRecStart | 111";
        m_parts.recording->setCamPreviewShown(true);
        if (windowModeBar())
            windowModeBar()->SetCamPreview(true);
        qDebug() << "====> From Window Mode - CamPreviewWidget";
        preview->ShowFromBeforePos();
    } else {
        qDebug() << "====> No Preview Recording~";
    }
}

recconfig::RecordInputs RecordPhaseView::startInputs(int type)
{
    const ConfigInfo& c = config();
    const DevicesState& devices = m_parts.devices->state();
    const QString& workFolder = m_parts.settings->paths().m_temp_folder;
    recconfig::RecordInputs in;
    in.type = type;
    in.startMs = QDateTime::currentMSecsSinceEpoch();
    in.brandCode = brand::current().codeName;
    in.workFolder = workFolder;
    in.selectedCamera = devices.m_strCamDevice;
    in.cameraNames = devices.device_cam;
    in.cameraCaps = devices.DevAS;
    in.selectedMicrophone = devices.m_strMicDevice;
    in.noMicrophoneText = m_parts.texts->text(LangGroup::Config, 428);
    in.pcSoundDevice = devices.m_stereo_mix_device;
    in.videoRatio = c.rec_videoratio;
    in.videoQuality = c.VideoQuality;
    in.videoFrameRate = c.VideoFrameRate;
    in.audioBitRate = c.AudioBitRate;
    in.screenQuality = c.ScreenQuality;
    in.screenFrameRate = c.ScreenFrameRate;
    in.recExtension = c.RecExtesion;
    in.useWatermark = c.use_watermark_recScreen;
    in.pcSoundRecord = c.rec_pcsound;
    // The engine's hardware check runs in the background after start-up; its
    // answer is kept per ffmpeg build. A recording that comes before the
    // answer encodes in software rather than wait for the trial encodes.
    kestrum::KestrumEngine* engine = m_parts.recording->engine();
    const bool checked = engine && engine->HardwareCheckReady();
    if (engine && !checked)
        qInfo() << "OptRecStart | the hardware check still runs: this recording encodes in software";
    m_parts.devices->setGpuOption(checked && engine->GPUHardwareCheck(workFolder, 0) ? 1 : 0);
    in.gpuOption = devices.m_nGpuOption;
    for (QScreen* s : QGuiApplication::screens())
        in.screens.append(s->geometry());
    in.windowCentre = m_parts.window->geometry().center();
    in.chosenArea = rec().m_rtScreenArea;
    in.screenRecordMonitor = c.ScreenRecordMonitor;
    return in;
}

// The bars' record buttons turn into stop and pause.
void RecordPhaseView::showButtonsStarted(int type)
{
    for (BoardToolBar* bar : recordBars())
        bar->SetBtnChanged(2, QStringLiteral("RecordStop"));
    if (auto* wb = windowModeBar()) {
        qDebug() << "OptRecStart | WindowModeFloatingWidgetNew | BTN Change";
        wb->SetBtnChanged(4, QStringLiteral("RecordPause"));
        wb->SetBtnChanged(2, QStringLiteral("RecordStop"));
        wb->SetBtnDisable(1, true);
        wb->RecBtnRelocation(true);
    }
    Note_WindowModeDialog* overlay = *m_parts.overlay;
    if (overlay && overlay->isVisible())
        overlay->SetEvent_Kind(overlay->GetEvent_Kind());
    m_parts.window->repaint();
    if (type == 0)
        m_parts.recording->setPreview(true);
}

// The recording flags of the kind, and the camera picture's buttons.
void RecordPhaseView::enterRecordingState(int type)
{
    if (type == 2 || type == 3) {
        if (config().use_preview_recScreen) {
            // A picture shown before REC stays, and the buttons say so.
            m_parts.recording->setCamPreviewShown(camPreviewShown(*m_parts.camPreview));
            qDebug() << (rec().is_cam_preview_show ? "ZZZ | Already Preview ON" : "ZZZ | Preview Not Show");
            if (rec().is_cam_preview_show) {
                for (BoardToolBar* bar : allBars())
                    bar->SetBtnChanged(3, QStringLiteral("PreviewHide"));
                if (windowModeActive() && windowModeBar())
                    windowModeBar()->SetCamPreview(true);
            }
        }
    } else if (type == 0) {
        emit camPreviewWanted(true);
    }
}

// What a recording locks: the menu, the page list's edits and the camera
// capture, and for camera and sound the bars' capture button.
void RecordPhaseView::lockForRecording(int type)
{
    if (Note_MenuWidget* menu = *m_parts.menu)
        menu->SetRecordingLock(true);
    if (PageListQmlWidget* list = m_reads->pageList())
        list->setRecordMode(true);
    if (Note_ImageSelectWidget* images = *m_parts.imageSelect)
        images->SetCamCaptureDisabled(true);
    if (type == 0 || type == 1)
        for (BoardToolBar* bar : allBars())
            bar->SetBtnDisable(5, true);
    const QString& microphone = m_parts.devices->state().m_strMicDevice;
    if (!microphone.isEmpty())
        emit microphoneChanged(microphone);
}

// The cursor highlight of window mode follows the mouse while recording.
void RecordPhaseView::startHighlight()
{
    HighlightWidget* highlight = *m_parts.highlight;
    if (m_reads->mouseHookSet() && config().use_cursorhighlight && highlight) {
        talvane::SetMouseHook(1);
        emit highlightCentreWanted();
        Note_WindowModeFloatingWidgetNew* wb = windowModeBar();
        // The window-mode bar's checked colour, not the board bar's.
        const QColor pen = wb ? wb->CheckedPenColor() : iUtil::PenPaletteColor(0);
        highlight->SetColor(m_reads->highlightColor(pen));
        highlight->setVisible(windowModeActive() && wb && wb->isMouseBtnChecked());
    }
}

void RecordPhaseView::pause()
{
    qDebug() << "call Note_MainDialog::OptRecordPause() | isRecPause : " << rec().isRecPause
             << " | m_nRecType : " << rec().m_nRecType;
    // A press on a paused recording resumes it (a press while the encoder
    // starts or resumes waits for it, in the controller).
    if (recwindow::pausePressResumes(recwindow::factsOf(rec()))) {
        resume();
        return;
    }
    if (m_parts.recording->pause(m_parts.settings->paths().m_temp_folder) == RecordingController::Press::Held)
        qDebug() << "OptRecordPause | kept until the encoder runs";
}

// The recording is paused: its mark, the bars, the camera picture and, on
// the board, the paused board and its question.
void RecordPhaseView::showPaused()
{
    appendMark(38, rec().m_nPauseAt, 65535, true);
    Note_WindowModeFloatingWidgetNew* wb = windowModeBar();
    if (wb)
        wb->SetBtnChanged(4, QStringLiteral("Record"));
    if (windowModeActive() && rec().is_cam_preview_show && m_parts.camPreview->get()) {
        Note_CamPreviewWidget* preview = *m_parts.camPreview;
        preview->PreviewPause();
        preview->setPreviewWindowVisible(false);
        m_parts.recording->setCamPreviewShown(false);
    }
    // The hidden bar of a board-mode recording is only locked: its mouse
    // button would count a use and switch the pen driver to window mode.
    if (wb)
        wb->SetDrawBtnsEnable(false, windowModeActive());
    if (windowModeActive()) {
        if (wb)
            wb->SetRecBtnEnable(true);
        if (*m_parts.trayIcon && *m_parts.trayPause)
            (*m_parts.trayPause)->setText(m_reads->trayText(8003, 2));
        return;
    }
    if (Note_PauseWidget* board = *m_parts.pauseBoard) {
        board->show();
        board->raise();
    }
    const LanguageTexts& texts = *m_parts.texts;
    QMessageBox box(QMessageBox::Information, QString(), texts.text(LangGroup::Messages, 190),
                    QMessageBox::NoButton, m_parts.window,
                    Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    QPushButton* goOn = box.addButton(texts.text(LangGroup::Hint, 938), QMessageBox::YesRole);
    box.addButton(texts.text(LangGroup::Hint, 940), QMessageBox::RejectRole);
    m_parts.recording->setPauseDialogOpen(true);
    box.exec();
    m_parts.recording->setPauseDialogOpen(false);
    if (!recwindow::pauseAnswerStands(recwindow::factsOf(rec())))
        return; // resumed or stopped meanwhile, by the overlay or a shortcut
    if (box.clickedButton() == goOn) {
        pause();
        qDebug() << "=== rec continue ===";
    } else {
        if (kestrum::KestrumEngine* engine = m_parts.recording->engine())
            engine->SetAbnormalRecStop();
        stop();
        qDebug() << "=== rec stop ===";
    }
}

// A camera or sound pause's closed piece dates its events by its own length.
void RecordPhaseView::pauseShifted()
{
    qDebug() << "OptRecordPause | events move by" << rec().m_nPauseShift;
    shiftEventTimes(rec().m_nPauseShiftFrom, rec().m_nPauseShift);
}

void RecordPhaseView::markStartEvents()
{
    DrawingEngine& e = m_reads->draw();
    eventtimes::MarkRecordStart(e.store, e.undo);
}

void RecordPhaseView::shiftEventTimes(int from, int shift)
{
    DrawingEngine& e = m_reads->draw();
    QStringList times = m_parts.pageLog->state().m_rec_note_times;
    eventtimes::ShiftEventTimes(e.store, e.undo, from, shift, times);
    m_parts.pageLog->setTimes(times);
}

void RecordPhaseView::startTimeTask()
{
    RecordingController* recording = m_parts.recording;
    m_parts.timeTask->setFuture(QtConcurrent::run([this, recording] {
        rectime::RunClockTask([recording] { return recording->state().isRecActive.load(); },
                              [this] { emit clockTicked(); }, [](int ms) { QThread::msleep(ulong(ms)); });
    }));
}

void RecordPhaseView::resume()
{
    qDebug() << "call OptRecordResume()";
    if (!recwindow::resumeAllowed(recwindow::factsOf(rec())))
        return;
    // The paused board leaves the screen before the next piece films it.
    if (m_parts.pauseBoard->isShown()) {
        (*m_parts.pauseBoard)->hide();
        m_parts.window->repaint();
    }
    if (m_parts.recording->resume() == RecordingController::Press::Held) {
        qDebug() << "OptRecordResume | the paused piece is still closing: resumed once it is closed";
        showStarting(true);
    }
}

// The encoder opens the next piece: the bars and the camera picture come back.
void RecordPhaseView::showResuming()
{
    if (m_parts.pauseBoard->isShown()) {
        (*m_parts.pauseBoard)->hide();
        m_parts.window->repaint();
    }
    Note_WindowModeFloatingWidgetNew* wb = windowModeBar();
    if (wb)
        wb->SetBtnChanged(4, QStringLiteral("RecordPause"));
    qDebug() << "OptRecordResume() | isRecPause : " << rec().isRecPause << rec().is_cam_preview_show;
    if (windowModeActive()) {
        // The picture the pause hid comes back while the bar's preview switch is on.
        Note_CamPreviewWidget* preview = nullptr;
        if (!rec().is_cam_preview_show && (preview = *m_parts.camPreview) && wb && rec().m_nRecType >= 2 &&
            config().use_preview_recScreen && preview->m_bPreviewThread && wb->m_preview_show) {
            preview->PreviewResume();
            preview->setPreviewWindowVisible(true);
            m_parts.recording->setCamPreviewShown(true);
        }
        if (*m_parts.trayIcon && *m_parts.trayPause)
            (*m_parts.trayPause)->setText(m_reads->trayText(8004, 2));
    }
    if (wb)
        wb->SetDrawBtnsEnable(true);
    showStarting(true);
}

void RecordPhaseView::showResumed()
{
    qDebug() << "resume recPauseTime :" << rec().recPauseTime;
    showStarting(false);
    if (Note_PauseWidget* board = *m_parts.pauseBoard)
        board->hide();
    emit cursorBack();
}

void RecordPhaseView::resumeFromOverlay()
{
    // The overlay resumes through the first bar's pause button, as a click would.
    if (Note_HorizontalWidget* bar = *m_parts.dockedBar)
        bar->OptRecordPause();
    else
        pause();
    // A pause dialog still open has nothing left to ask.
    if (rec().m_bPauseDialogOpen)
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->done(0);
}

void RecordPhaseView::stop()
{
    qDebug() << "=== Note_MainDialog::OptRecordStop() ===";
    if (m_parts.recording->stop() == RecordingController::Press::Held)
        qDebug() << "OptRecordStop | kept until the encoder runs";
}

// The recording has stopped and its file is being closed: its end mark, the
// bars back to record, the locks off, the area frame and picture gone.
void RecordPhaseView::showStopped()
{
    if (Note_CamPreviewWidget* preview = *m_parts.camPreview)
        preview->SaveOpencvPreviewRT();
    if (m_reads->mouseHookSet() && config().use_cursorhighlight) {
        talvane::SetMouseHook(0);
        if (HighlightWidget* highlight = *m_parts.highlight)
            highlight->hide();
    }
    if (config().use_preview_recScreen) {
        m_parts.recording->setCamPreviewShown(false);
        for (BoardToolBar* bar : allBars())
            bar->SetBtnChanged(3, QStringLiteral("PreviewShow"));
    }
    for (BoardToolBar* bar : allBars())
        bar->SetBtnDisable(5, false);
    if (auto* wb = windowModeBar()) {
        wb->SetDrawBtnsEnable(true);
        wb->SetBtnChanged(3, QStringLiteral("PreviewShow"));
        wb->SetCamPreview(false);
        wb->SetExitBtnEnable(true);
        wb->SetBtnChanged(2, QStringLiteral("RecScreenW"));
        wb->SetBtnDisable(1, false);
        wb->RecBtnRelocation(false);
    }
    emit micLevelStopWanted();
    if (Note_PauseWidget* board = *m_parts.pauseBoard)
        board->hide();
    appendMark(ekEndRec, rec().m_nRecEndTime, 65535, false);
    qDebug() << "OptRecordStop | rec_type :" << rec().m_nRecType
             << " | m_em.MediaPos : " << rec().m_nRecEndTime;

    // The encoder catches up and closes its file meanwhile; the window goes
    // on painting and answering, the save's progress shown from here.
    emit savingShown();
    for (BoardToolBar* bar : recordBars()) {
        bar->SetBtnChanged(2, QStringLiteral("Record"));
        relocate(bar, rec().m_nRecType, config().use_preview_recScreen, false);
    }
    emit barsPlaceWanted();
    if (*m_parts.trayIcon)
        emit trayMenuWanted(false);
    if (Note_MenuWidget* menu = *m_parts.menu)
        menu->SetRecordingLock(false);
    if (PageListQmlWidget* list = m_reads->pageList())
        list->setRecordMode(false);
    if (Note_ImageSelectWidget* images = *m_parts.imageSelect)
        images->SetCamCaptureDisabled(false);
    m_parts.areaChoice->hideFrames();
    emit camPreviewCloseWanted();
}

// The encoder has closed the recording (or failed to): the save follows.
void RecordPhaseView::encoderStopped(bool ok)
{
    if (!ok)
        qWarning() << "dialog :: Recording complete failed";
    if (m_parts.form->state().m_bCrashed && ok) {
        emit saveWanted();
    } else {
        m_parts.saveTask->setFuture(QtConcurrent::run([this] { emit saveWanted(); }));
    }
}
