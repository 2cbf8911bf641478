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
#include "recording/controls/Note_PauseWidget.h"
#include "recording/controls/RecordAreaWidget.h"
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

void Note_MainDialog::RecStartFailEnding()
{
    ShowRecBusy(false);
    ShowRecordStarting(false);
    setEnabled(true);
    RecAreaWidgetAllHide();
    ClosePreviewCam();
    for (BoardToolBar* bar : allBars(HorizontalWidget, HorizontalWidget2, FloatingWidgetNew))
        bar->SetBtnChanged(2, QStringLiteral("Record"));
    if (auto* wb = WindowModeFloatingWidgetNew) {
        wb->SetExitBtnEnable(true);
        wb->SetBtnChanged(2, QStringLiteral("RecScreenW"));
        wb->SetBtnDisable(1, false);
        wb->RecBtnRelocation(false);
    }
    QMessageBox::warning(this, QStringLiteral("Recording"), text(LangGroup::Messages, 100), QMessageBox::Yes);
    qWarning() << "recording start fail~~";
}

void Note_MainDialog::ShowRecBusy(bool show)
{
    if (!show) {
        delete Rec().m_recBusyLabel.data();
        return;
    }
    if (Rec().m_recBusyLabel)
        return;
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("RecBusyLabel"));
    auto* movie = new QMovie(QStringLiteral(":/Etc/Loading"), QByteArray(), label);
    label->setMovie(movie);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(100, 100, qMax(0, width() - 200), qMax(0, height() - 200));
    movie->start();
    Recording().setBusyLabel(label);
    setEnabled(false);
    label->show();
    label->raise();
}

// While a start or a resume waits for the encoder the bars' clicks are kept
// for it.
void Note_MainDialog::ShowRecordStarting(bool starting)
{
    m_recTimeView.showText(starting ? rectime::StartingText() : rectime::TimeText(qMax(0, Rec().m_recTime.elapsed())));
}

void Note_MainDialog::OptRecStart(int type)
{
    if (RecordSelectWidgetNew.isShown())
        RecordSelectWidgetNew->hide();
    Recording().start(type);
}

// Before anything of the start runs: the popups go, the overlay comes
// forward, the camera picture keeps its place, the PDF preload stops and the
// board's events are marked for the recording.
void Note_MainDialog::PrepareRecordStart(int type)
{
    Widget_Clear(QString());
    BringWindowModeOverlayForward(type);
    if (CamPreviewWidget) {
        CamPreviewWidget->SaveOpencvPreviewRT();
        CamPreviewWidget->m_nPreviewRatio = Config().rec_videoratio;
    }
    PdfPreloadStop();
    MarkRecordStartEvents();
    for (BoardToolBar* bar : allBars(HorizontalWidget, HorizontalWidget2, FloatingWidgetNew))
        bar->SetBtnDisable(4, false);
}

// The window's steps of a start, as the controller reaches them.
void Note_MainDialog::ShowRecordStartStep(RecordStartStep step)
{
    const int type = Rec().m_nRecType;
    if (step == RecordStartStep::Planned) {
        ShowRecordPlanned(type, Rec().m_startPlan);
    } else if (step == RecordStartStep::NoScreen) {
        QMessageBox::warning(this, QStringLiteral("ERROR"), QStringLiteral("Fail to Find Main Screen"),
                             QMessageBox::Ok);
    } else if (step == RecordStartStep::EncoderStarted) {
        ShowRecordButtonsStarted(type);
        // The encoder's first position is awaited from the event loop: the
        // countdown hides on time and the bars take their clicks meanwhile.
        if (type == 0 || type == 1 || (type == 2 && !Config().use_countdown_recScreen))
            ShowRecBusy(true);
        ShowRecordStarting(true);
    }
}

// The window follows the recording's phase: its bars, tray, popups, the
// camera picture and the highlight.
void Note_MainDialog::RecordPhaseChanged(RecordPhase phase, RecordPhase before)
{
    if (phase == RecordPhase::Starting && before == RecordPhase::Starting) {
        ShowRecordStartStep(Rec().m_startStep);
        return;
    }
    if (phase == before)
        return;
    if (before == RecordPhase::Idle && phase == RecordPhase::Starting) {
        PrepareRecordStart(Rec().m_nRecType);
    } else if (before == RecordPhase::Starting && phase == RecordPhase::Idle) {
        if (Rec().m_bStartFailed)
            RecStartFailEnding();
    } else if (before == RecordPhase::Starting && phase == RecordPhase::Recording) {
        if (Rec().m_bResumeStart)
            ShowRecordResumed();
        else
            ShowRecordStarted(Rec().m_nRecType);
    } else if (before == RecordPhase::Paused && phase == RecordPhase::Starting) {
        ShowRecordResuming();
    } else if (phase == RecordPhase::Paused) {
        ShowRecordPaused();
    } else if (phase == RecordPhase::Saving) {
        ShowRecordStopped();
    }
}

// The encoder has reported its first position: the window enters the
// recording; a press made meanwhile takes its turn after this.
void Note_MainDialog::ShowRecordStarted(int type)
{
    qDebug() << "AddMsec = " << Rec().m_dRecStartOffset << "elapsed = " << Rec().m_recTime.elapsed();
    ShowRecBusy(false);
    ShowRecordStarting(false);
    setEnabled(true);
    m_cueMarks.clear();

    EnterRecordingState(type);

    for (BoardToolBar* bar :
         recordBars(Config().menu_location, HorizontalWidget, HorizontalWidget2, FloatingWidgetNew))
        relocate(bar, type, Config().use_preview_recScreen, true);
    MenuWidgetAdjustForVistrel();
    if (m_tray.m_trayIcon)
        updateTrayMenu(true);
    StartRecTimeTask();

    StartPageVisits();

    setEnabled(true);
    LockForRecording(type);
    StartRecordingHighlight();
}

// The start mark and the first page of the recording's page visits.
void Note_MainDialog::StartPageVisits()
{
    AppendRecordMark(ekStartRec, 0, quint16(Board().state().m_curr_note.isInvert), true);
    PageLog().start(Board().state().m_note_idx, Board().state().m_curr_note.name,
                    Board().state().m_curr_note.create_data, QString::number(Rec().m_recTime.elapsed()));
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

// The plan is taken: the edition's picture for the encoder, the screen
// settings, the recorded area's frame, and the camera picture along.
void Note_MainDialog::ShowRecordPlanned(int type, const recconfig::RecordPlan& plan)
{
    // The encoder overlays the edition's picture from the work folder.
    if (!PlaceWatermark(m_settings.paths().m_temp_folder,
                        kestrum::watermarkFileName(brand::current().codeName)))
        qWarning() << "OptRecStart | the watermark picture could not be put into the work folder";
    if (recconfig::isScreenType(type)) {
        m_settings.setRecordOption(&ConfigInfo::ScreenRecordMonitor, plan.screenRecordMonitor);
        if (!recconfig::writeScreenCaptureValues(registry::filePath(brand::settingsFolderPath()),
                                                 plan.registry))
            qWarning() << "OptRecStart | screen-capture values not written";
    }
    if (type == 2 || type == 3)
        RecAreaEdgeWidgetRun(Rec().m_rtScreenArea);
    if (!Config().use_preview_recScreen || Devices().state().device_cam.isEmpty()) {
        for (Note_HorizontalWidget* bar : {HorizontalWidget, HorizontalWidget2})
            if (bar)
                bar->SetBtnDisable(4, true);
    } else if (type == 3 && CamPreviewWidget.isShown() &&
               RecordSettingsRules::hasCameraCapability(Devices().state().DevAS)) {
        TakeCameraPictureAlong();
    }
    qDebug() << "gpu option =" << Devices().state().m_nGpuOption;
}

// The camera picture open in the window goes along as the area recording's
// picture-in-picture, on the monitor being recorded.
void Note_MainDialog::TakeCameraPictureAlong()
{
    const bool frameShown = m_RecordAreaWidget2.isShown();
    if (frameShown)
        qDebug() << "===> FIND RED BOX ~";
    QScreen* screen = QGuiApplication::screenAt(frameShown ? m_RecordAreaWidget2->geometry().center()
                                                           : Rec().m_rtScreenArea.center());
    const int index = qMax(0, Devices().state().device_cam.indexOf(Devices().state().m_strCamDevice));
    const CamDeviceInfo* caps = Devices().capabilitiesAt(index);
    // One worker per camera: the window's picture ends before the other starts.
    const bool ended = CamPreviewWidget->EndPreviewAndWait(5000);
    CamPreviewWidget->m_nCamListIndex = index;
    if (ended && screen &&
        CamPreviewWidget->SetPreviewType(PREVIEW_REC_SCREEN_MODE, &Config(), caps, screen->geometry(),
                                         false, false)) {
        qDebug() << "OptRecStart | 111";
        Recording().setCamPreviewShown(true);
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
    in.videoRatio = Config().rec_videoratio;
    in.videoQuality = Config().VideoQuality;
    in.videoFrameRate = Config().VideoFrameRate;
    in.audioBitRate = Config().AudioBitRate;
    in.screenQuality = Config().ScreenQuality;
    in.screenFrameRate = Config().ScreenFrameRate;
    in.recExtension = Config().RecExtesion;
    in.useWatermark = Config().use_watermark_recScreen;
    in.pcSoundRecord = Config().rec_pcsound;
    // The engine's hardware check runs in the background after start-up; its
    // answer is kept per ffmpeg build. A recording that comes before the
    // answer encodes in software rather than wait for the trial encodes.
    const bool checked = Rec().m_recEngine && Rec().m_recEngine->HardwareCheckReady();
    if (Rec().m_recEngine && !checked)
        qInfo() << "OptRecStart | the hardware check still runs: this recording encodes in software";
    m_devices.setGpuOption(checked && Rec().m_recEngine->GPUHardwareCheck(m_settings.paths().m_temp_folder, 0) ? 1 : 0);
    in.gpuOption = Devices().state().m_nGpuOption;
    for (QScreen* s : QGuiApplication::screens())
        in.screens.append(s->geometry());
    in.windowCentre = geometry().center();
    in.chosenArea = Rec().m_rtScreenArea;
    in.screenRecordMonitor = Config().ScreenRecordMonitor;
    return in;
}

// The bars' record buttons turn into stop and pause.
void Note_MainDialog::ShowRecordButtonsStarted(int type)
{
    for (BoardToolBar* bar :
         recordBars(Config().menu_location, HorizontalWidget, HorizontalWidget2, FloatingWidgetNew))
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
        Recording().setPreview(true);
}

// The recording flags of the kind, and the camera picture's buttons.
void Note_MainDialog::EnterRecordingState(int type)
{
    if (type == 2 || type == 3) {
        if (Config().use_preview_recScreen) {
            // A picture shown before REC stays, and the buttons say so.
            Recording().setCamPreviewShown(CamPreviewShown(CamPreviewWidget));
            qDebug() << (Rec().is_cam_preview_show ? "ZZZ | Already Preview ON" : "ZZZ | Preview Not Show");
            if (Rec().is_cam_preview_show) {
                for (BoardToolBar* bar : allBars(HorizontalWidget, HorizontalWidget2, FloatingWidgetNew))
                    bar->SetBtnChanged(3, QStringLiteral("PreviewHide"));
                if (WindowMode().state().m_bWindowModeActive && WindowModeFloatingWidgetNew)
                    WindowModeFloatingWidgetNew->SetCamPreview(true);
            }
        }
    } else if (type == 0) {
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
    if (is_hook_set && Config().use_cursorhighlight && m_HighlightWidget) {
        talvane::SetMouseHook(1);
        Highlight().centreOnCursor();
        // The window-mode bar's checked colour, not the board bar's.
        const QColor pen = WindowModeFloatingWidgetNew ? WindowModeFloatingWidgetNew->CheckedPenColor()
                                                       : iUtil::PenPaletteColor(0);
        m_HighlightWidget->SetColor(Highlight().colourFor(pen));
        const bool show = WindowMode().state().m_bWindowModeActive && WindowModeFloatingWidgetNew &&
                          WindowModeFloatingWidgetNew->isMouseBtnChecked();
        m_HighlightWidget->setVisible(show);
    }
}

void Note_MainDialog::OptRecordPause()
{
    qDebug() << "call Note_MainDialog::OptRecordPause() | isRecPause : " << Rec().isRecPause
             << " | m_nRecType : " << Rec().m_nRecType;
    // A press on a paused recording resumes it (a press while the encoder
    // starts or resumes waits for it, in the controller).
    if (Rec().isRecPause && !Rec().m_encoderWait.waiting() && !Rec().m_bRecStopping) {
        OptRecordResume();
        return;
    }
    if (Recording().pause(m_settings.paths().m_temp_folder) == RecordingController::Press::Held)
        qDebug() << "OptRecordPause | kept until the encoder runs";
}

// The recording is paused: its mark, the bars, the camera picture and, on
// the board, the paused board and its question.
void Note_MainDialog::ShowRecordPaused()
{
    AppendRecordMark(38, Rec().m_nPauseAt, 65535, true);
    if (WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->SetBtnChanged(4, QStringLiteral("Record"));
    if (WindowMode().state().m_bWindowModeActive && Rec().is_cam_preview_show && CamPreviewWidget) {
        CamPreviewWidget->PreviewPause();
        CamPreviewWidget->setPreviewWindowVisible(false);
        Recording().setCamPreviewShown(false);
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
    Recording().setPauseDialogOpen(true);
    box.exec();
    Recording().setPauseDialogOpen(false);
    if (!Rec().isRecPause || Rec().m_encoderWait.waiting() || Rec().m_bResumeAfterSuspend ||
        Rec().m_bStopAfterSuspend)
        return; // resumed or stopped meanwhile, by the overlay or a shortcut
    if (box.clickedButton() == goOn) {
        OptRecordPause();
        qDebug() << "=== rec continue ===";
    } else {
        if (RecordingEngine())
            RecordingEngine()->SetAbnormalRecStop();
        OptRecordStop();
        qDebug() << "=== rec stop ===";
    }
}

// A camera or sound pause's closed piece dates its events by its own length.
void Note_MainDialog::PauseShiftReported()
{
    qDebug() << "OptRecordPause | events move by" << Rec().m_nPauseShift;
    ShiftEventTimes(Rec().m_nPauseShiftFrom, Rec().m_nPauseShift);
}

void Note_MainDialog::OptRecordResume()
{
    qDebug() << "call OptRecordResume()";
    if ((!Rec().isRec && !Rec().isRecSound && !Rec().isRecScreen) || !Rec().isRecPause ||
        Rec().m_encoderWait.waiting())
        return;
    // The paused board leaves the screen before the next piece films it.
    if (PauseWidget.isShown()) {
        PauseWidget->hide();
        repaint();
    }
    if (Recording().resume() == RecordingController::Press::Held) {
        qDebug() << "OptRecordResume | the paused piece is still closing: resumed once it is closed";
        ShowRecordStarting(true);
    }
}

// The encoder opens the next piece: the bars and the camera picture come back.
void Note_MainDialog::ShowRecordResuming()
{
    if (PauseWidget.isShown()) {
        PauseWidget->hide();
        repaint();
    }
    if (WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->SetBtnChanged(4, QStringLiteral("RecordPause"));
    qDebug() << "OptRecordResume() | isRecPause : " << Rec().isRecPause << Rec().is_cam_preview_show;
    if (WindowMode().state().m_bWindowModeActive) {
        // The picture the pause hid comes back while the bar's preview switch is on.
        if (!Rec().is_cam_preview_show && CamPreviewWidget && WindowModeFloatingWidgetNew &&
            Rec().m_nRecType >= 2 && Config().use_preview_recScreen && CamPreviewWidget->m_bPreviewThread &&
            WindowModeFloatingWidgetNew->m_preview_show) {
            CamPreviewWidget->PreviewResume();
            CamPreviewWidget->setPreviewWindowVisible(true);
            Recording().setCamPreviewShown(true);
        }
        if (m_tray.m_trayIcon && m_tray.m_recordPauseAction)
            m_tray.m_recordPauseAction->setText(TrayEntryText(8004, 2));
    }
    if (WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->SetDrawBtnsEnable(true);
    ShowRecordStarting(true);
}

void Note_MainDialog::ShowRecordResumed()
{
    qDebug() << "resume recPauseTime :" << Rec().recPauseTime;
    ShowRecordStarting(false);
    if (PauseWidget)
        PauseWidget->hide();
    OptSetCursor();
}

void Note_MainDialog::OptResume()
{
    // The overlay resumes through the first bar's pause button, as a click would.
    if (HorizontalWidget)
        HorizontalWidget->OptRecordPause();
    else
        OptRecordPause();
    // A pause dialog still open has nothing left to ask.
    if (Rec().m_bPauseDialogOpen)
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->done(0);
}

void Note_MainDialog::OptRecordStop()
{
    qDebug() << "=== Note_MainDialog::OptRecordStop() ===";
    if (Recording().stop() == RecordingController::Press::Held)
        qDebug() << "OptRecordStop | kept until the encoder runs";
}

// The recording has stopped and its file is being closed: its end mark, the
// bars back to record, the locks off, the area frame and picture gone.
void Note_MainDialog::ShowRecordStopped()
{
    if (CamPreviewWidget)
        CamPreviewWidget->SaveOpencvPreviewRT();
    if (is_hook_set && Config().use_cursorhighlight) {
        talvane::SetMouseHook(0);
        if (m_HighlightWidget)
            m_HighlightWidget->hide();
    }
    if (Config().use_preview_recScreen) {
        Recording().setCamPreviewShown(false);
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
    AppendRecordMark(ekEndRec, Rec().m_nRecEndTime, 65535, false);
    qDebug() << "OptRecordStop | rec_type :" << Rec().m_nRecType << " | m_em.MediaPos : " << Rec().m_nRecEndTime;

    // The encoder catches up and closes its file meanwhile; the window goes
    // on painting and answering, the save's progress shown from here.
    ShowRecordSaving();
    for (BoardToolBar* bar :
         recordBars(Config().menu_location, HorizontalWidget, HorizontalWidget2, FloatingWidgetNew)) {
        bar->SetBtnChanged(2, QStringLiteral("Record"));
        relocate(bar, Rec().m_nRecType, Config().use_preview_recScreen, false);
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
void Note_MainDialog::RecordStopped(bool ok)
{
    if (!ok)
        qWarning() << "dialog :: Recording complete failed";
    if (Form().state().m_bCrashed && ok)
        SaveRecData();
    else
        m_tasks.m_ThreadSave.setFuture(QtConcurrent::run([this] { SaveRecData(); }));
}
