// Starting, pausing, resuming and stopping a recording in the main window.
// The engine does the recording; this file keeps the window, the bars and the
// event records in step with it.

#include "mainwindow/Note_MainDialog.h"
#include "ui_Note_MainDialog.h"

#include "camera/preview/Note_CamPreviewWidget.h"
#include "core/util/iUtil.h"
#include "drawing/DrawingEngine.h"
#include "panels/menu/Note_MenuWidget.h"
#include "panels/pagelist/PageListQmlWidget.h"
#include "platform/kestrum/KestrumEngine.h"
#include "platform/talvane/Talvane.h"
#include "popups/insert/Note_ImageSelectWidget.h"
#include "popups/record/Note_RecordSelectWidgetNew.h"
#include "recording/control/AreaRules.h"
#include "recording/control/RecordFlow.h"
#include "recording/controls/Note_PauseWidget.h"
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
#include <QMessageBox>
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
    return recflow::isNoMicrophone(name, text(LangGroup::Config, 428));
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
    em.SC = m_scale;
    if (withScroll && ui) {
        em.VS = quint16(ui->verticalScrollBar->value());
        em.HS = quint16(ui->horizontalScrollBar->value());
    }
    em.NoteName = m_curr_note.create_data;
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

void Note_MainDialog::OptRecStart(int type)
{
    qDebug() << "call Note_MainDialog::OptRecStart() | type : " << type;
    if (RecordSelectWidgetNew && RecordSelectWidgetNew->isVisible())
        RecordSelectWidgetNew->hide();
    if (isRec) {
        qDebug() << "OptRecStart | isRec == true | return";
        return;
    }
    Widget_Clear(QString());
    if (m_bWindowModeActive && type == 3 && WindowModeDialog && WindowModeDialog->isVisible() &&
        WindowModeFloatingWidgetNew &&
        (WindowModeFloatingWidgetNew->isPenBtnChecked() ||
         WindowModeFloatingWidgetNew->isEraseBtnChecked())) {
        WindowModeDialog->activateWindow();
        WindowModeDialog->raise();
    }
    if (CamPreviewWidget)
        CamPreviewWidget->SaveOpencvPreviewRT();
    PdfPreloadStop();

    EndLeftoverEncoder();
    MarkRecordStartEvents();
    QThread::msleep(400);
    m_nRecType = type;

    for (BoardToolBar* bar : allBars(HorizontalWidget, HorizontalWidget2, FloatingWidgetNew))
        bar->SetBtnDisable(4, false);
    isRec = true;
    isRecActive = true;

    // The work folder is private to this user; never record into another's.
    QString folderError;
    if (!recflow::isPrivateFolder(m_temp_folder, &folderError)) {
        qWarning() << "OptRecStart | work folder refused :" << folderError;
        RecStartFailEnding(true);
        return;
    }

    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QVector<QRect> screens;
    for (QScreen* s : QGuiApplication::screens())
        screens.append(s->geometry());
    const int mainScreen = arearules::screenIndexAt(screens, geometry().center());
    if (mainScreen < 0) {
        QMessageBox::warning(this, QStringLiteral("ERROR"), QStringLiteral("Fail to Find Main Screen"),
                             QMessageBox::Ok);
        isRec = false;
        isRecActive = false;
        return;
    }
    if (type == 2) {
        m_rtScreenArea = screens[mainScreen];
        config_info.ScreenRecordMonitor = mainScreen;
    }
    recflow::StartInput in;
    in.type = type;
    in.msSinceEpoch = now;
    in.workFolder = m_temp_folder;
    in.recExtension = config_info.RecExtesion;
    in.area = m_rtScreenArea;
    in.monitor = screens.value(config_info.ScreenRecordMonitor, screens[mainScreen]);
    in.camera = m_strCamDevice;
    in.cameras = device_cam;
    in.cameraInfos = DevAS;
    in.microphone = IsMicrophoneNone(m_strMicDevice) ? QString() : m_strMicDevice;
    in.config = &config_info;
    in.pcSoundDevice = m_stereo_mix_device;
    in.gpuOption = m_nGpuOption;
    const recflow::StartNames names = recflow::names(in);
    m_rec_file = names.base;
    m_rec_filename = names.fileName;
    const kestrum::EngineConfig engineConfig = recflow::engineConfig(in);

    if (type == 2 || type == 3)
        RecAreaEdgeWidgetRun(m_rtScreenArea);
    if (!config_info.use_preview_recScreen || device_cam.isEmpty())
        for (Note_HorizontalWidget* bar : {HorizontalWidget, HorizontalWidget2})
            if (bar)
                bar->SetBtnDisable(4, true);

    qDebug() << "file path" << engineConfig.folder << engineConfig.fileName;
    qDebug() << "gpu option =" << m_nGpuOption;
    int started = 0;
    if (m_recEngine) {
        m_recEngine->ConfigSetting(engineConfig);
        started = m_recEngine->StartRecording(type);
    }
    if (started == 0) {
        qWarning() << "=== OptRecStart | Fail ===";
        RecStartFailEnding(true);
        return;
    }

    m_recTime.start();
    isRec = true;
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

    // Wait for the encoder's first progress, the window held still meanwhile.
    const bool busy = type == 0 || type == 1 || (type == 2 && !config_info.use_countdown_recScreen);
    if (busy)
        setEnabled(false);
    recflow::EncoderWait wait;
    QString timeText;
    bool startedOk = false;
    while (true) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
        const recflow::EncoderWait::Step step = wait.feed(m_recEngine->ReadLineData());
        if (step == recflow::EncoderWait::Started) {
            timeText = wait.timeText();
            qDebug() << "tempString" << wait.polls() << timeText;
            startedOk = true;
            break;
        }
        if (step == recflow::EncoderWait::DeviceError) {
            qWarning() << "device error~~";
            break;
        }
        if (step == recflow::EncoderWait::TimedOut)
            break;
    }
    setEnabled(true);
    m_dRecStartOffset = recflow::offsetMs(timeText);
    qDebug() << "AddMsec = " << m_dRecStartOffset << "elapsed = " << m_recTime.elapsed();
    m_cueMarkList.clear();
    RecClockStart(m_dRecStartOffset);
    qDebug() << QStringLiteral("Quenda = %1, ffmpeg = %2").arg(m_recTime.elapsed()).arg(timeText);
    if (!startedOk) {
        qWarning() << "=== OptRecStrat | bStart == false ===";
        if (WindowModeFloatingWidgetNew)
            WindowModeFloatingWidgetNew->SetExitBtnEnable(true);
        RecStartFailEnding(false);
        return;
    }

    if (type == 2 || type == 3) {
        isRec = false;
        isRecScreen = true;
        isRecSound = false;
        if (config_info.use_preview_recScreen) {
            is_cam_preview_show = false;
            qDebug() << "ZZZ | Preview Not Show";
        }
    } else if (type == 1) {
        isRecScreen = false;
        isRecSound = true;
    } else {
        isRecScreen = false;
        isRecSound = false;
        OptPreviewSH(true);
    }

    for (BoardToolBar* bar :
         recordBars(config_info.menu_location, HorizontalWidget, HorizontalWidget2, FloatingWidgetNew))
        relocate(bar, type, config_info.use_preview_recScreen, true);
    MenuWidgetAdjustForVistrel();
    if (m_trayIcon)
        updateTrayMenu(true);
    StartRecTimeTask();

    AppendRecordMark(ekStartRec, 0, quint16(m_curr_note.isInvert), true);
    m_rec_page_order = {m_note_idx};
    m_rec_note_times = QStringList(QString::number(m_recTime.elapsed()));
    m_rec_note_names = QStringList(m_curr_note.name);
    m_rec_note_keys = QStringList(m_curr_note.create_data);

    setEnabled(true);
    if (MenuWidget)
        MenuWidget->SetRecordingLock(true);
    if (auto* list = qobject_cast<PageListQmlWidget*>(Panel(QStringLiteral("PageListQmlWidget"))))
        list->setRecordMode(true);
    if (ImageSelectWidget)
        ImageSelectWidget->SetCamCaptureDisabled(true);
    if (type == 0 || type == 1)
        for (BoardToolBar* bar : allBars(HorizontalWidget, HorizontalWidget2, FloatingWidgetNew))
            bar->SetBtnDisable(5, true);
    if (!m_strMicDevice.isEmpty())
        Mic_deviceChanged(m_strMicDevice);

    // The cursor highlight of window mode.
    if (is_hook_set && config_info.use_cursorhighlight && m_HighlightWidget) {
        talvane::SetMouseHook(1);
        CenterHighlightOnCursor();
        QColor pen = PenColorTable[0];
        if (auto* wb = WindowModeFloatingWidgetNew)
            pen = wb->isColorBtnChecked(1)   ? PenColorTable[config_info.PenColor1Index]
                  : wb->isColorBtnChecked(2) ? PenColorTable[config_info.PenColor2Index]
                                             : PenColorTable[0];
        m_HighlightWidget->SetColor(HighlightColorFor(pen));
        const bool show = m_bWindowModeActive && WindowModeFloatingWidgetNew &&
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
    if (!isRec && !isRecSound && !isRecScreen)
        return;
    if (isRecPause) {
        OptRecordResume();
        return;
    }
    const int t = m_recTime.elapsed();
    AppendRecordMark(38, t, 65535, true);
    if (WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->SetBtnChanged(4, QStringLiteral("Record"));
    qDebug() << "<1> OptRecordPause() | isRecPause : " << isRecPause;

    ++m_nPauseCount;
    const int span = t - recPauseTime;
    isRecPause = true;
    RecClockPause();
    const int suspended = m_recEngine ? m_recEngine->SuspendRecording() : 0;
    qDebug() << "SuspendRecording :" << suspended;
    if (m_nRecType == 2 || m_nRecType == 3) {
        recPauseTime = t;
    } else {
        QThread::msleep(100);
        const QString duration =
            m_recEngine ? m_recEngine->GetDurationTime(m_temp_folder.chopped(1)) : QString();
        QThread::msleep(100);
        qDebug() << "OptRecordPause | duration_time : " << duration;
        const recflow::PauseShift shift = recflow::pauseShift(duration);
        qDebug() << "OptRecordPause | strLduration.size()" << shift.parts;
        if (!shift.valid) {
            // Without the engine's length the clock's own stands.
            qWarning() << "OptRecordPause | duration unreadable, events keep their times";
            recPauseTime = t;
        } else {
            qDebug() << "ffmpeg duration = " << shift.engineMs << "quenda5 duration = " << span
                     << "Addmsec = " << shift.engineMs - span;
            ShiftEventTimes(int(shift.engineMs - span + 200));
            recPauseTime = recPauseTime + int(shift.engineMs);
        }
    }
    if (m_bWindowModeActive && is_cam_preview_show && CamPreviewWidget) {
        CamPreviewWidget->PreviewPause();
        CamPreviewWidget->setPreviewWindowVisible(false);
        is_cam_preview_show = false;
    }
    if (WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->SetDrawBtnsEnable(false);
    if (m_bWindowModeActive) {
        if (WindowModeFloatingWidgetNew)
            WindowModeFloatingWidgetNew->SetRecBtnEnable(true);
        if (m_trayIcon && m_recordPauseAction)
            m_recordPauseAction->setText(TrayEntryText(8003, 2));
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
    if (!isRecPause)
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

void Note_MainDialog::OptRecordResume()
{
    qDebug() << "call OptRecordResume()";
    if ((!isRec && !isRecSound && !isRecScreen) || !isRecPause)
        return;
    if (WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->SetBtnChanged(4, QStringLiteral("RecordPause"));
    qDebug() << "OptRecordResume() | isRecPause : " << isRecPause << is_cam_preview_show;
    const int resumed = m_recEngine ? m_recEngine->ResumeRecording(m_nRecType, m_nPauseCount) : 0;
    qDebug() << "ResumeRecording :" << resumed;
    if (m_bWindowModeActive) {
        if (!is_cam_preview_show && CamPreviewWidget && WindowModeFloatingWidgetNew && m_nRecType >= 2 &&
            config_info.use_preview_recScreen && CamPreviewWidget->isVisible()) {
            CamPreviewWidget->PreviewResume();
            CamPreviewWidget->setPreviewWindowVisible(true);
            is_cam_preview_show = true;
        }
        if (m_trayIcon && m_recordPauseAction)
            m_recordPauseAction->setText(TrayEntryText(8004, 2));
    }
    if (WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->SetDrawBtnsEnable(true);
    double offset = 0;
    if (m_nRecType == 0 && m_recEngine) {
        isPreview = true;
        recflow::EncoderWait wait;
        for (int i = 0; i < 1000; ++i) {
            QThread::msleep(10);
            if (wait.feedResume(m_recEngine->ReadLineData()))
                break;
        }
        offset = recflow::offsetMs(wait.timeText());
        qDebug() << "AddMsec = " << offset;
    }
    qDebug() << "resume recPauseTime :" << recPauseTime;
    RecClockResume(offset);
    isRecPause = false;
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
    const int endAt = recflow::stopPosition(m_recTime.elapsed(), isRecPause, recPauseTime);
    isRecActive = false;
    isRecPause = false;
    AppendRecordMark(ekEndRec, endAt, 65535, false);
    RecClockStop();
    m_nRecEndTime = endAt;
    qDebug() << "OptRecordStop | rec_type :" << m_nRecType << " | m_em.MediaPos : " << endAt;

    const int stopped = m_recEngine ? m_recEngine->StopRecording() : 0;
    m_bRecSaveOk = true;
    m_strRecSaveError.clear();
    if (stopped == 0) {
        qWarning() << "dialog :: Recording complete failed";
        m_bRecSaveOk = false;
        m_strRecSaveError = QStringLiteral("the encoder did not close the recording; its file is kept");
        EndLeftoverEncoder();
    }
    if (m_bCrashed && stopped != 0)
        SaveRecData();
    else
        m_ThreadSave.setFuture(QtConcurrent::run([this] { SaveRecData(); }));

    for (BoardToolBar* bar :
         recordBars(config_info.menu_location, HorizontalWidget, HorizontalWidget2, FloatingWidgetNew)) {
        bar->SetBtnChanged(2, QStringLiteral("Record"));
        relocate(bar, m_nRecType, config_info.use_preview_recScreen, false);
    }
    isRecScreen = false;
    MenuWidgetAdjustForVistrel();
    if (m_trayIcon)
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
