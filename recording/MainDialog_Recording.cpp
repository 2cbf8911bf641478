// Starting, pausing, resuming and stopping a recording in the main window.
// The engine does the recording; this file keeps the window, the bars and the
// event records in step with it.

#include "mainwindow/Note_MainDialog.h"
#include "ui_Note_MainDialog.h"

#include "camera/panels/RecordSettingsRules.h"
#include "camera/preview/Note_CamPreviewWidget.h"
#include "camera/preview/PreviewWindow.h"
#include "core/brand/Brand.h"
#include "core/util/iUtil.h"
#include "drawing/DrawingEngine.h"
#include "panels/menu/Note_MenuWidget.h"
#include "panels/pagelist/PageListQmlWidget.h"
#include "platform/kestrum/EncoderCommand.h"
#include "platform/kestrum/KestrumEngine.h"
#include "platform/registry/Registry.h"
#include "platform/talvane/Talvane.h"
#include "popups/insert/Note_ImageSelectWidget.h"
#include "popups/record/Note_RecordSelectWidgetNew.h"
#include "recording/clock/RecordTimes.h"
#include "recording/config/EncoderLines.h"
#include "recording/config/RecordConfig.h"
#include "recording/control/WorkFolder.h"
#include "recording/controls/Note_PauseWidget.h"
#include "recording/controls/RecordAreaWidget.h"
#include "recording/restore/RecordingRestore.h"
#include "recording/widgets/RecordingResources.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/highlight/HighlightWidget.h"
#include "windowmode/overlay/Note_WindowModeDialog.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMovie>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QtConcurrent>

namespace
{
// The bars the setting MenuLocation shows the recording on.
QVector<BoardToolBar*> recordBars(int location, Note_HorizontalWidget* first, Note_HorizontalWidget* second,
                                  Note_FloatingWidgetNew* floating)
{
    QVector<BoardToolBar*> bars;
    if (location < 5)
        bars = {first};
    else if (location == 5)
        bars = {floating};
    else if (location == 6)
        bars = {first, second};
    bars.removeAll(nullptr);
    return bars;
}

QVector<BoardToolBar*> allBars(Note_HorizontalWidget* first, Note_HorizontalWidget* second,
                               Note_FloatingWidgetNew* floating)
{
    QVector<BoardToolBar*> bars{first, second, floating};
    bars.removeAll(nullptr);
    return bars;
}

bool CamPreviewShown(Note_CamPreviewWidget* preview)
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

bool Note_MainDialog::IsMicrophoneNone(const QString& name) const
{
    return !recconfig::microphoneUsed(recconfig::microphoneValue(name, text(LangGroup::Config, 428)));
}

void Note_MainDialog::EndLeftoverEncoder()
{
    // Only the encoder this program started: the engine knows its child.
    if (m_recEngine && m_recEngine->IsEncoderRunning()) {
        m_recEngine->SetAbnormalRecStop();
        m_recEngine->StopRecording();
    }
}

void Note_MainDialog::AppendRecordMark(int kind, int mediaPos, quint16 stringData, bool withScroll)
{
    DrawingEngine& e = Draw();
    const int id = e.store.nextEventId(0);
    if (id < 0)
        return;
    EventMaster em;
    em.EI = quint16(id);
    em.KD = kind;
    em.MP = mediaPos;
    em.SD = stringData;
    em.SC = View().state().m_scale;
    if (withScroll && ui) {
        em.VS = quint16(ui->verticalScrollBar->value());
        em.HS = quint16(ui->horizontalScrollBar->value());
    }
    em.NoteName = Board().state().m_curr_note.create_data;
    e.store.EMList[0].append(em);
    e.store.advanceEventId(0);
}

void Note_MainDialog::RecStartFailEnding(bool allBarsToo)
{
    RecAreaWidgetAllHide();
    ClosePreviewCam();
    const QVector<BoardToolBar*> bars =
        allBarsToo
            ? allBars(HorizontalWidget, HorizontalWidget2, FloatingWidgetNew)
            : recordBars(config_info.menu_location, HorizontalWidget, HorizontalWidget2, FloatingWidgetNew);
    for (BoardToolBar* bar : bars)
        bar->SetBtnChanged(2, QStringLiteral("Record"));
    if (auto* wb = WindowModeFloatingWidgetNew) {
        wb->SetBtnChanged(2, QStringLiteral("RecScreenW"));
        wb->SetBtnDisable(1, false);
        wb->RecBtnRelocation(false);
    }
    QMessageBox::warning(this, QStringLiteral("Recording"), text(LangGroup::Messages, 100), QMessageBox::Yes);
    qWarning() << "recording start fail~~";
    isRec = false;
    isRecActive = false;
    EndLeftoverEncoder();
}

void Note_MainDialog::ShowRecBusy(bool show)
{
    if (!show) {
        delete m_recBusyLabel;
        return;
    }
    if (m_recBusyLabel)
        return;
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("RecBusyLabel"));
    auto* movie = new QMovie(QStringLiteral(":/Etc/Loading"), QByteArray(), label);
    label->setMovie(movie);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(100, 100, qMax(0, width() - 200), qMax(0, height() - 200));
    movie->start();
    m_recBusyLabel = label;
    setEnabled(false);
    label->show();
    label->raise();
}

// What the bars show while a start or a resume waits for the encoder: the
// recording is on its way (in the place of the time, as narrow as it), and
// their clicks are kept for it.
const QString Note_MainDialog::kRecordStartingText = QStringLiteral("...");

void Note_MainDialog::ShowRecordStarting(bool starting)
{
    ShowRecTimeText(starting ? kRecordStartingText : rectime::TimeText(qMax(0, m_recTime.elapsed())));
}

void Note_MainDialog::OptRecStart(int type)
{
    qDebug() << "call Note_MainDialog::OptRecStart() | type : " << type;
    if (RecordSelectWidgetNew && RecordSelectWidgetNew->isVisible())
        RecordSelectWidgetNew->hide();
    if (isRec || m_bRecStopping || m_encoderWait.waiting()) {
        qDebug() << "OptRecStart | recording, starting or stopping | return";
        return;
    }
    Widget_Clear(QString());
    BringWindowModeOverlayForward(type);
    if (CamPreviewWidget) {
        CamPreviewWidget->SaveOpencvPreviewRT();
        CamPreviewWidget->m_nPreviewRatio = config_info.rec_videoratio;
    }
    PdfPreloadStop();

    EndLeftoverEncoder();
    MarkRecordStartEvents();
    m_nRecType = type;

    for (BoardToolBar* bar : allBars(HorizontalWidget, HorizontalWidget2, FloatingWidgetNew))
        bar->SetBtnDisable(4, false);
    isRec = true;
    isRecActive = true;

    if (!WorkFolderReadyForRecording()) {
        RecStartFailEnding(true);
        return;
    }

    const recconfig::RecordPlan plan = recconfig::buildRecordPlan(RecordStartInputs(type));
    if (!plan.ok) {
        QMessageBox::warning(this, QStringLiteral("ERROR"), QStringLiteral("Fail to Find Main Screen"),
                             QMessageBox::Ok);
        isRec = false;
        isRecActive = false;
        return;
    }
    if (!StartEncoder(type, plan)) {
        qWarning() << "=== OptRecStart | Fail ===";
        RecStartFailEnding(true);
        return;
    }

    m_recTime.start();
    isRec = true;
    ShowRecordButtonsStarted(type);

    // The encoder's first position is awaited from the event loop: the
    // countdown hides on time and the bars take their clicks meanwhile.
    if (type == 0 || type == 1 || (type == 2 && !config_info.use_countdown_recScreen)) {
        qDebug() << "=== GIF - LOADING ===";
        ShowRecBusy(true);
    }
    ShowRecordStarting(true);
    m_encoderWait.begin(
        EncoderWait::Kind::Start, [this] { return m_recEngine ? m_recEngine->ReadLineData() : QString(); },
        [this, type](const EncoderWait::Result& r) { FinishRecStart(type, r); });
}

// The encoder has reported its first position (or could not start): the
// window enters the recording, and a press made meanwhile takes its turn.
void Note_MainDialog::FinishRecStart(int type, const EncoderWait::Result& r)
{
    if (r.ok)
        qDebug() << "tempString" << r.polls << r.timeText;
    ShowRecBusy(false);
    ShowRecordStarting(false);
    setEnabled(true);
    StartRecordClock(r.timeText);
    if (!r.ok) {
        qWarning() << "=== OptRecStrat | bStart == false ===";
        if (WindowModeFloatingWidgetNew)
            WindowModeFloatingWidgetNew->SetExitBtnEnable(true);
        RecStartFailEnding(false);
        return;
    }

    EnterRecordingState(type);

    for (BoardToolBar* bar :
         recordBars(config_info.menu_location, HorizontalWidget, HorizontalWidget2, FloatingWidgetNew))
        relocate(bar, type, config_info.use_preview_recScreen, true);
    MenuWidgetAdjustForVistrel();
    if (m_tray.m_trayIcon)
        updateTrayMenu(true);
    StartRecTimeTask();

    StartPageVisits();

    setEnabled(true);
    LockForRecording(type);
    StartRecordingHighlight();

    // After this step, so the press meets a recording that runs.
    if (r.held == EncoderWait::Held::Stop) {
        qDebug() << "OptRecStart | stopped while starting";
        QTimer::singleShot(0, this, [this] { OptRecordStop(); });
    } else if (r.held == EncoderWait::Held::Pause) {
        qDebug() << "OptRecStart | paused while starting";
        QTimer::singleShot(0, this, [this] { OptRecordPause(); });
    }
}

// The work folder is private to this user (never record into another's) and
// holds the edition's picture the encoder overlays.
bool Note_MainDialog::WorkFolderReadyForRecording()
{
    // The work folder is private to this user; never record into another's.
    QString folderError;
    if (!workfolder::isPrivate(m_settings.paths().m_temp_folder, &folderError)) {
        qWarning() << "OptRecStart | work folder refused :" << folderError;
        return false;
    }
    // The encoder overlays the edition's picture from the work folder.
    if (!PlaceWatermark(m_settings.paths().m_temp_folder,
                        kestrum::watermarkFileName(brand::current().codeName)))
        qWarning() << "OptRecStart | the watermark picture could not be put into the work folder";
    return true;
}

// The recording clock starts at the encoder's own first time.
void Note_MainDialog::StartRecordClock(const QString& timeText)
{
    m_dRecStartOffset = recconfig::encoderOffsetMs(timeText);
    qDebug() << "AddMsec = " << m_dRecStartOffset << "elapsed = " << m_recTime.elapsed();
    m_cueMarks.clearMarks();
    RecClockStart(m_dRecStartOffset);
    qDebug() << QStringLiteral("Quenda = %1, ffmpeg = %2").arg(m_recTime.elapsed()).arg(timeText);
}

// The start mark and the first page of the recording's page visits.
void Note_MainDialog::StartPageVisits()
{
    AppendRecordMark(ekStartRec, 0, quint16(Board().state().m_curr_note.isInvert), true);
    PageLog().start(Board().state().m_note_idx, Board().state().m_curr_note.name,
                    Board().state().m_curr_note.create_data, QString::number(m_recTime.elapsed()));
}

// A screen recording from window mode with the pen or eraser in hand keeps
// the overlay in front.
void Note_MainDialog::BringWindowModeOverlayForward(int type)
{
    if (WindowMode().state().m_bWindowModeActive && type == 3 && WindowModeDialog && WindowModeDialog->isVisible() &&
        WindowModeFloatingWidgetNew &&
        (WindowModeFloatingWidgetNew->isPenBtnChecked() ||
         WindowModeFloatingWidgetNew->isEraseBtnChecked())) {
        WindowModeDialog->activateWindow();
        WindowModeDialog->raise();
    }
}

// Takes the plan's names and capture area, shows the recorded area and
// starts the encoder; false when it did not start.
bool Note_MainDialog::StartEncoder(int type, const recconfig::RecordPlan& plan)
{
    m_rec_file = plan.baseName;
    m_rec_filename = plan.fileName;
    const kestrum::EngineConfig& engineConfig = plan.config;
    if (recconfig::isScreenType(type)) {
        // A restore after a crash keeps the name the prompt gave.
        if (!m_qdc_SaveAs_FileName.isEmpty() &&
            !restore::keepChosenName(m_settings.paths().m_temp_folder, plan.baseName, m_qdc_SaveAs_FileName))
            qWarning() << "OptRecStart | the chosen name is not kept for a restore";
        m_rtScreenArea = plan.captureArea;
        config_info.ScreenRecordMonitor = plan.screenRecordMonitor;
        if (!recconfig::writeScreenCaptureValues(registry::filePath(brand::settingsFolderPath()),
                                                 plan.registry))
            qWarning() << "OptRecStart | screen-capture values not written";
    }

    if (type == 2 || type == 3)
        RecAreaEdgeWidgetRun(m_rtScreenArea);
    if (!config_info.use_preview_recScreen || Devices().state().device_cam.isEmpty()) {
        for (Note_HorizontalWidget* bar : {HorizontalWidget, HorizontalWidget2})
            if (bar)
                bar->SetBtnDisable(4, true);
    } else if (type == 3 && CamPreviewWidget && CamPreviewWidget->isVisible() &&
               RecordSettingsRules::hasCameraCapability(Devices().state().DevAS)) {
        TakeCameraPictureAlong();
    }

    qDebug() << "file path" << engineConfig.folder << engineConfig.fileName;
    qDebug() << "gpu option =" << Devices().state().m_nGpuOption;
    int started = 0;
    if (m_recEngine) {
        m_recEngine->ConfigSetting(engineConfig);
        started = m_recEngine->StartRecording(type);
    }
    return started != 0;
}

// The camera picture open in the window goes along as the area recording's
// picture-in-picture, on the monitor being recorded.
void Note_MainDialog::TakeCameraPictureAlong()
{
    const bool frameShown = m_RecordAreaWidget2 && m_RecordAreaWidget2->isVisible();
    if (frameShown)
        qDebug() << "===> FIND RED BOX ~";
    QScreen* screen = QGuiApplication::screenAt(frameShown ? m_RecordAreaWidget2->geometry().center()
                                                           : m_rtScreenArea.center());
    const int index = qMax(0, Devices().state().device_cam.indexOf(Devices().state().m_strCamDevice));
    const CamDeviceInfo* caps = Devices().capabilitiesAt(index);
    // One worker per camera: the window's picture ends before the other starts.
    const bool ended = CamPreviewWidget->EndPreviewAndWait(5000);
    CamPreviewWidget->m_nCamListIndex = index;
    if (ended && screen &&
        CamPreviewWidget->SetPreviewType(PREVIEW_REC_SCREEN_MODE, &config_info, caps, screen->geometry(),
                                         false, false)) {
        qDebug() << "OptRecStart | 111";
        is_cam_preview_show = true;
        if (WindowModeFloatingWidgetNew)
            WindowModeFloatingWidgetNew->SetCamPreview(true);
        qDebug() << "====> From Window Mode - CamPreviewWidget";
        CamPreviewWidget->ShowFromBeforePos();
    } else {
        qDebug() << "====> No Preview Recording~";
    }
}

// What the recording plan is built from: the devices, the settings and the
// screens.
recconfig::RecordInputs Note_MainDialog::RecordStartInputs(int type)
{
    recconfig::RecordInputs in;
    in.type = type;
    in.startMs = QDateTime::currentMSecsSinceEpoch();
    in.brandCode = brand::current().codeName;
    in.workFolder = m_settings.paths().m_temp_folder;
    in.selectedCamera = Devices().state().m_strCamDevice;
    in.cameraNames = Devices().state().device_cam;
    in.cameraCaps = Devices().state().DevAS;
    in.selectedMicrophone = Devices().state().m_strMicDevice;
    in.noMicrophoneText = text(LangGroup::Config, 428);
    in.pcSoundDevice = Devices().state().m_stereo_mix_device;
    in.videoRatio = config_info.rec_videoratio;
    in.videoQuality = config_info.VideoQuality;
    in.videoFrameRate = config_info.VideoFrameRate;
    in.audioBitRate = config_info.AudioBitRate;
    in.screenQuality = config_info.ScreenQuality;
    in.screenFrameRate = config_info.ScreenFrameRate;
    in.recExtension = config_info.RecExtesion;
    in.useWatermark = config_info.use_watermark_recScreen;
    in.pcSoundRecord = config_info.rec_pcsound;
    // The engine's hardware check runs in the background after start-up; its
    // answer is kept per ffmpeg build. A recording that comes before the
    // answer encodes in software rather than wait for the trial encodes.
    const bool checked = m_recEngine && m_recEngine->HardwareCheckReady();
    if (m_recEngine && !checked)
        qInfo() << "OptRecStart | the hardware check still runs: this recording encodes in software";
    m_devices.setGpuOption(checked && m_recEngine->GPUHardwareCheck(m_settings.paths().m_temp_folder, 0) ? 1
                                                                                                         : 0);
    in.gpuOption = Devices().state().m_nGpuOption;
    for (QScreen* s : QGuiApplication::screens())
        in.screens.append(s->geometry());
    in.windowCentre = geometry().center();
    in.chosenArea = m_rtScreenArea;
    in.screenRecordMonitor = config_info.ScreenRecordMonitor;
    return in;
}

// The bars' record buttons turn into stop and pause.
void Note_MainDialog::ShowRecordButtonsStarted(int type)
{
    for (BoardToolBar* bar :
         recordBars(config_info.menu_location, HorizontalWidget, HorizontalWidget2, FloatingWidgetNew))
        bar->SetBtnChanged(2, QStringLiteral("RecordStop"));
    if (auto* wb = WindowModeFloatingWidgetNew) {
        qDebug() << "OptRecStart | WindowModeFloatingWidgetNew | BTN Change";
        wb->SetBtnChanged(4, QStringLiteral("RecordPause"));
        wb->SetBtnChanged(2, QStringLiteral("RecordStop"));
        wb->SetBtnDisable(1, true);
        wb->RecBtnRelocation(true);
    }
    if (WindowModeDialog && WindowModeDialog->isVisible())
        WindowModeDialog->SetEvent_Kind(WindowModeDialog->GetEvent_Kind());
    repaint();
    if (type == 0)
        isPreview = true;
}

// The recording flags of the kind, and the camera picture's buttons.
void Note_MainDialog::EnterRecordingState(int type)
{
    if (type == 2 || type == 3) {
        isRec = false;
        isRecScreen = true;
        isRecSound = false;
        if (config_info.use_preview_recScreen) {
            // A picture shown before REC stays, and the buttons say so.
            is_cam_preview_show = CamPreviewShown(CamPreviewWidget);
            qDebug() << (is_cam_preview_show ? "ZZZ | Already Preview ON" : "ZZZ | Preview Not Show");
            if (is_cam_preview_show) {
                for (BoardToolBar* bar : allBars(HorizontalWidget, HorizontalWidget2, FloatingWidgetNew))
                    bar->SetBtnChanged(3, QStringLiteral("PreviewHide"));
                if (WindowMode().state().m_bWindowModeActive && WindowModeFloatingWidgetNew)
                    WindowModeFloatingWidgetNew->SetCamPreview(true);
            }
        }
    } else if (type == 1) {
        isRecScreen = false;
        isRecSound = true;
    } else {
        isRecScreen = false;
        isRecSound = false;
        OptPreviewSH(true);
    }
}

// What a recording locks: the menu, the page list's edits and the camera
// capture, and for camera and sound the bars' capture button.
void Note_MainDialog::LockForRecording(int type)
{
    if (MenuWidget)
        MenuWidget->SetRecordingLock(true);
    if (auto* list = qobject_cast<PageListQmlWidget*>(Panel(QStringLiteral("PageListQmlWidget"))))
        list->setRecordMode(true);
    if (ImageSelectWidget)
        ImageSelectWidget->SetCamCaptureDisabled(true);
    if (type == 0 || type == 1)
        for (BoardToolBar* bar : allBars(HorizontalWidget, HorizontalWidget2, FloatingWidgetNew))
            bar->SetBtnDisable(5, true);
    if (!Devices().state().m_strMicDevice.isEmpty())
        Mic_deviceChanged(Devices().state().m_strMicDevice);
}

// The cursor highlight of window mode follows the mouse while recording.
void Note_MainDialog::StartRecordingHighlight()
{
    if (is_hook_set && config_info.use_cursorhighlight && m_HighlightWidget) {
        talvane::SetMouseHook(1);
        CenterHighlightOnCursor();
        // The window-mode bar's checked colour, not the board bar's.
        const QColor pen = WindowModeFloatingWidgetNew ? WindowModeFloatingWidgetNew->CheckedPenColor()
                                                       : iUtil::PenPaletteColor(0);
        m_HighlightWidget->SetColor(HighlightColorFor(pen));
        const bool show = WindowMode().state().m_bWindowModeActive && WindowModeFloatingWidgetNew &&
                          WindowModeFloatingWidgetNew->isMouseBtnChecked();
        m_HighlightWidget->setVisible(show);
    }
}

void Note_MainDialog::OptRecordPause()
{
    qDebug() << "call Note_MainDialog::OptRecordPause() | isRecPause : " << isRecPause
             << " | m_nRecType : " << m_nRecType;
    qDebug() << "call Note_MainDialog::OptRecordPause() | " << isRec << isRecSound << isRecScreen
             << m_nRecType;
    // A stopped recording whose file is still closing has nothing to pause.
    if ((!isRec && !isRecSound && !isRecScreen) || m_bRecStopping)
        return;
    // While the encoder starts or resumes, the press waits for it.
    if (m_encoderWait.waiting()) {
        qDebug() << "OptRecordPause | kept until the encoder runs";
        m_encoderWait.hold(EncoderWait::Held::Pause);
        return;
    }
    if (isRecPause) {
        OptRecordResume();
        return;
    }
    const int t = m_recTime.elapsed();
    AppendRecordMark(38, t, 65535, true);
    if (WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->SetBtnChanged(4, QStringLiteral("Record"));
    qDebug() << "<1> OptRecordPause() | isRecPause : " << isRecPause;

    m_cueMarks.countPause();
    const int span = t - recPauseTime;
    isRecPause = true;
    RecClockPause();
    if (m_nRecType == 2 || m_nRecType == 3)
        recPauseTime = t;
    // The encoder catches up and closes its piece from the event loop; the
    // clock stood still at the press. A camera or sound piece's events take
    // the closed piece's own length once it is known.
    m_bRecSuspending = true;
    const bool byPieceLength = m_nRecType != 2 && m_nRecType != 3;
    auto closed = [this, span, byPieceLength](int suspended) {
        if (byPieceLength)
            PieceLengthAtPause(span);
        RecordSuspended(suspended);
    };
    if (m_recEngine)
        m_recEngine->SuspendRecordingLater(closed);
    else
        closed(0);
    if (WindowMode().state().m_bWindowModeActive && is_cam_preview_show && CamPreviewWidget) {
        CamPreviewWidget->PreviewPause();
        CamPreviewWidget->setPreviewWindowVisible(false);
        is_cam_preview_show = false;
    }
    // The hidden bar of a board-mode recording is only locked: its mouse
    // button would count a use and switch the pen driver to window mode.
    if (WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->SetDrawBtnsEnable(false, WindowMode().state().m_bWindowModeActive);
    if (WindowMode().state().m_bWindowModeActive) {
        if (WindowModeFloatingWidgetNew)
            WindowModeFloatingWidgetNew->SetRecBtnEnable(true);
        if (m_tray.m_trayIcon && m_tray.m_recordPauseAction)
            m_tray.m_recordPauseAction->setText(TrayEntryText(8003, 2));
        return;
    }
    if (PauseWidget) {
        PauseWidget->show();
        PauseWidget->raise();
    }
    QMessageBox box(QMessageBox::Information, QString(), text(LangGroup::Messages, 190),
                    QMessageBox::NoButton, this, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    QPushButton* goOn = box.addButton(text(LangGroup::Hint, 938), QMessageBox::YesRole);
    box.addButton(text(LangGroup::Hint, 940), QMessageBox::RejectRole);
    m_bPauseDialogOpen = true;
    box.exec();
    m_bPauseDialogOpen = false;
    if (!isRecPause || m_encoderWait.waiting() || m_bResumeAfterSuspend || m_bStopAfterSuspend)
        return; // resumed or stopped meanwhile, by the overlay or a shortcut
    if (box.clickedButton() == goOn) {
        OptRecordPause();
        qDebug() << "=== rec continue ===";
    } else {
        if (m_recEngine)
            m_recEngine->SetAbnormalRecStop();
        OptRecordStop();
        qDebug() << "=== rec stop ===";
    }
}

// The closed piece's length from the engine dates its events; without it
// the clock's own stands.
void Note_MainDialog::PieceLengthAtPause(int span)
{
    const QString duration =
        m_recEngine ? m_recEngine->GetDurationTime(m_settings.paths().m_temp_folder.chopped(1)) : QString();
    qDebug() << "OptRecordPause | duration_time : " << duration;
    const recconfig::Shift shift = recconfig::pauseShift(duration, span);
    if (shift.valid) {
        qDebug() << "ffmpeg duration = " << shift.engineMs << "quenda5 duration = " << span
                 << "Addmsec = " << shift.addMs;
        ShiftEventTimes(shift.shift);
    }
    recPauseTime += shift.engineMs;
}

// The pause's piece is closed: a resume or a stop pressed meanwhile follows.
void Note_MainDialog::RecordSuspended(int suspended)
{
    qDebug() << "SuspendRecording :" << suspended;
    m_bRecSuspending = false;
    if (m_bStopAfterSuspend) {
        m_bStopAfterSuspend = false;
        m_bResumeAfterSuspend = false;
        QTimer::singleShot(0, this, [this] { OptRecordStop(); });
    } else if (m_bResumeAfterSuspend) {
        m_bResumeAfterSuspend = false;
        QTimer::singleShot(0, this, [this] { OptRecordResume(); });
    }
}

void Note_MainDialog::OptRecordResume()
{
    qDebug() << "call OptRecordResume()";
    if ((!isRec && !isRecSound && !isRecScreen) || !isRecPause || m_encoderWait.waiting())
        return;
    // The paused board leaves the screen before the next piece films it.
    if (PauseWidget && PauseWidget->isVisible()) {
        PauseWidget->hide();
        repaint();
    }
    if (m_bRecSuspending) {
        qDebug() << "OptRecordResume | the paused piece is still closing: resumed once it is closed";
        m_bResumeAfterSuspend = true;
        ShowRecordStarting(true);
        return;
    }
    if (WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->SetBtnChanged(4, QStringLiteral("RecordPause"));
    qDebug() << "OptRecordResume() | isRecPause : " << isRecPause << is_cam_preview_show;
    const int resumed = m_recEngine ? m_recEngine->ResumeRecording(m_nRecType, m_cueMarks.pauseCount()) : 0;
    qDebug() << "ResumeRecording :" << resumed;
    if (WindowMode().state().m_bWindowModeActive) {
        // The picture the pause hid comes back while the bar's preview switch is on.
        if (!is_cam_preview_show && CamPreviewWidget && WindowModeFloatingWidgetNew && m_nRecType >= 2 &&
            config_info.use_preview_recScreen && CamPreviewWidget->m_bPreviewThread &&
            WindowModeFloatingWidgetNew->m_preview_show) {
            CamPreviewWidget->PreviewResume();
            CamPreviewWidget->setPreviewWindowVisible(true);
            is_cam_preview_show = true;
        }
        if (m_tray.m_trayIcon && m_tray.m_recordPauseAction)
            m_tray.m_recordPauseAction->setText(TrayEntryText(8004, 2));
    }
    if (WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->SetDrawBtnsEnable(true);
    // Camera and screen alike: the new piece counts from the encoder's first
    // position in it, so a slow start of the encoder is not missing from the
    // video. It is awaited from the event loop; a press meanwhile is kept.
    if (m_nRecType == 0)
        isPreview = true;
    if (!m_recEngine) {
        FinishRecordResume(EncoderWait::Result{});
        return;
    }
    ShowRecordStarting(true);
    m_encoderWait.begin(
        EncoderWait::Kind::Resume, [this] { return m_recEngine ? m_recEngine->ReadLineData() : QString(); },
        [this](const EncoderWait::Result& r) { FinishRecordResume(r); });
}

void Note_MainDialog::FinishRecordResume(const EncoderWait::Result& r)
{
    qDebug() << "tempString" << r.polls << r.timeText;
    if (!r.ok && m_recEngine)
        qWarning() << "OptRecordResume | no position from the encoder; the clock goes on from the pause";
    const double offset = recconfig::encoderOffsetMs(r.timeText);
    qDebug() << "AddMsec = " << offset;
    qDebug() << "resume recPauseTime :" << recPauseTime;
    RecClockResume(offset);
    isRecPause = false;
    ShowRecordStarting(false);
    if (PauseWidget)
        PauseWidget->hide();
    OptSetCursor();
    if (r.held == EncoderWait::Held::Stop)
        QTimer::singleShot(0, this, [this] { OptRecordStop(); });
    else if (r.held == EncoderWait::Held::Pause)
        QTimer::singleShot(0, this, [this] { OptRecordPause(); });
}

void Note_MainDialog::OptResume()
{
    // The overlay resumes through the first bar's pause button, as a click would.
    if (HorizontalWidget)
        HorizontalWidget->OptRecordPause();
    else
        OptRecordPause();
    // A pause dialog still open has nothing left to ask.
    if (m_bPauseDialogOpen)
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->done(0);
}

void Note_MainDialog::OptRecordStop()
{
    qDebug() << "=== Note_MainDialog::OptRecordStop() ===";
    // Once stopped, a recording is saving or saved: a second stop has nothing to end.
    if (!isRecActive)
        return;
    // While the encoder starts or resumes, the stop waits for it.
    if (m_encoderWait.waiting()) {
        qDebug() << "OptRecordStop | kept until the encoder runs";
        m_encoderWait.hold(EncoderWait::Held::Stop);
        return;
    }
    // A camera or sound recording ends at its paused piece's length, known
    // once the piece is closed.
    if (m_bRecSuspending && m_nRecType != 2 && m_nRecType != 3) {
        qDebug() << "OptRecordStop | kept until the paused piece is closed";
        m_bStopAfterSuspend = true;
        return;
    }
    if (CamPreviewWidget)
        CamPreviewWidget->SaveOpencvPreviewRT();
    if (is_hook_set && config_info.use_cursorhighlight) {
        talvane::SetMouseHook(0);
        if (m_HighlightWidget)
            m_HighlightWidget->hide();
    }
    m_nRecSecondsTotal += m_nRecSeconds;
    m_nRecSeconds = 0;
    if (config_info.use_preview_recScreen) {
        is_cam_preview_show = false;
        for (BoardToolBar* bar : allBars(HorizontalWidget, HorizontalWidget2, FloatingWidgetNew))
            bar->SetBtnChanged(3, QStringLiteral("PreviewShow"));
    }
    for (BoardToolBar* bar : allBars(HorizontalWidget, HorizontalWidget2, FloatingWidgetNew))
        bar->SetBtnDisable(5, false);
    if (auto* wb = WindowModeFloatingWidgetNew) {
        wb->SetDrawBtnsEnable(true);
        wb->SetBtnChanged(3, QStringLiteral("PreviewShow"));
        wb->SetCamPreview(false);
        wb->SetExitBtnEnable(true);
        wb->SetBtnChanged(2, QStringLiteral("RecScreenW"));
        wb->SetBtnDisable(1, false);
        wb->RecBtnRelocation(false);
    }
    StopMicLevel();
    if (PauseWidget)
        PauseWidget->hide();
    // A stop while paused ends at the pause: the paused span is not recorded.
    const int endAt = isRecPause ? recPauseTime : m_recTime.elapsed();
    m_bResumeAfterSuspend = false;
    isRecActive = false;
    isRecPause = false;
    AppendRecordMark(ekEndRec, endAt, 65535, false);
    RecClockStop();
    m_nRecEndTime = endAt;
    qDebug() << "OptRecordStop | rec_type :" << m_nRecType << " | m_em.MediaPos : " << endAt;

    // The encoder catches up and closes its file meanwhile; the window goes
    // on painting and answering, the save's progress shown from here.
    m_bRecStopping = true;
    ShowRecordSaving();
    if (m_recEngine)
        m_recEngine->StopRecordingLater([this](int stopped) { RecordStopped(stopped); });
    else
        RecordStopped(0);

    for (BoardToolBar* bar :
         recordBars(config_info.menu_location, HorizontalWidget, HorizontalWidget2, FloatingWidgetNew)) {
        bar->SetBtnChanged(2, QStringLiteral("Record"));
        relocate(bar, m_nRecType, config_info.use_preview_recScreen, false);
    }
    MenuWidgetAdjustForVistrel();
    if (m_tray.m_trayIcon)
        updateTrayMenu(false);
    if (MenuWidget)
        MenuWidget->SetRecordingLock(false);
    if (auto* list = qobject_cast<PageListQmlWidget*>(Panel(QStringLiteral("PageListQmlWidget"))))
        list->setRecordMode(false);
    if (ImageSelectWidget)
        ImageSelectWidget->SetCamCaptureDisabled(false);
    RecAreaWidgetAllHide();
    ClosePreviewCam();
}

// The encoder has closed the recording (or failed to): the save follows.
void Note_MainDialog::RecordStopped(int stopped)
{
    // A screen recording lasts until its file is closed; the save takes it on.
    m_bRecStopping = false;
    isRecScreen = false;
    m_bRecSaveOk = true;
    m_strRecSaveError.clear();
    if (stopped == 0) {
        qWarning() << "dialog :: Recording complete failed";
        m_bRecSaveOk = false;
        m_strRecSaveError = QStringLiteral("the encoder did not close the recording; its file is kept");
        EndLeftoverEncoder();
    }
    if (Form().state().m_bCrashed && stopped != 0)
        SaveRecData();
    else
        m_tasks.m_ThreadSave.setFuture(QtConcurrent::run([this] { SaveRecData(); }));
}
