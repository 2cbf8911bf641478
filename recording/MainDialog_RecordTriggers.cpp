// What leads from a record button, a shortcut or the window-mode bar to a
// recording start or stop: the pre-start checks, the file-name prompt and the
// countdown.

#include "mainwindow/Note_MainDialog.h"

#include "camera/preview/Note_CamPreviewWidget.h"
#include "core/util/DialogRules.h"
#include "core/util/ScreenRects.h"
#include "core/util/iUtil.h"
#include "mainwindow/wiring/LateWire.h"
#include "popups/RecordKindRules.h"
#include "popups/older/Note_RecordSelectWidget.h"
#include "popups/record/Note_RecordSelectWidgetNew.h"
#include "recording/config/RecordConfig.h"
#include "recording/controls/Note_FileNameWidget.h"
#include "recording/controls/RecordAreaWidget.h"
#include "recording/widgets/CountDownWidget.h"
#include "recording/widgets/MonitorSelectDlg.h"
#include "toolbar/BoardToolBar.h"
#include "ui_Note_MainDialog.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/overlay/Note_WindowModeDialog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

void Note_MainDialog::OptNewRecord(int px, int py)
{
    Widget_Clear(QStringLiteral("RecordSelectWidgetNew"));
    qDebug() << "OptNewRecord :" << px << py << " | isRec : " << Rec().isRec << " | isRecScreen : " << Rec().isRecScreen;
    Note_RecordSelectWidgetNew* popup = RecordSelectWidgetNew;
    switch (RecordKindRules::press(Rec().isRec || Rec().isRecScreen, popup && popup->isVisible())) {
    case RecordKindRules::Press::StopRecording:
        qDebug() << "OptNewRecord | rec stop";
        RecAreaWidgetAllHide();
        ClosePreviewCam();
        OptRecordStop();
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
        const bool preview = CamPreviewWidget.isShown();
        if (preview)
            qDebug() << "=>OptNewRecord | FFF";
        const RecordKindRules::Kinds k = RecordKindRules::offered(
            !Devices().state().device_cam.isEmpty(), !Devices().state().device_mic.isEmpty(), preview);
        popup->SetEnableBtn(k.camera, k.microphone, k.screen);
        // Beside the pressed button, clear of its bar, towards the page.
        const int B = int(40 * dpiRatio);
        const QPoint at(px + B / 2, py + B / 2);
        QRect barRect(at, QSize(1, 1));
        for (const BoardToolBar* bar : MenuBars())
            if (bar->geometry().contains(at))
                barRect = bar->geometry();
        popup->setGeometry(RecordKindRules::popupPlace(QRect(px, py, B, B), barRect, popup->size(), rect(),
                                                       int(10 * dpiRatio)));
        popup->show();
        popup->raise();
        break;
    }
    }
    qDebug() << "OptReccord end";
}

void Note_MainDialog::OptRecord(bool clicked, int nflag)
{
    // The older record button: it opens or closes its record-kind popup, or
    // stops the recording that runs.
    qDebug() << "=>Note_MainDialog::OptRecord() | clicked : " << clicked << nflag << Rec().isRec << Rec().isRecScreen;
    Widget_Clear(QStringLiteral("RecordSelectWidget"));
    const bool recording = Rec().isRec || Rec().isRecScreen || Rec().isRecSound;
    if (RecordSelectWidget) {
        if (RecordSelectWidget.isShown()) {
            qDebug() << "isVisible>>";
            RecordSelectWidget->hide();
        } else if (!recording) {
            const QWidget* rec = ui ? static_cast<QWidget*>(ui->Btn_Rec) : nullptr;
            const int y = rec ? rec->geometry().bottom() + m_metrics.gapY : m_metrics.btnHeight + m_metrics.gapY;
            RecordSelectWidget->move(rec ? rec->x() : 0, y);
            RecordSelectWidget->show();
            RecordSelectWidget->raise();
        }
    }
    if (nflag == 0 && !recording && RecordSelectWidget)
        RecordSelectWidget->SetEnableBtn(!Devices().state().device_cam.isEmpty() &&
                                             !Devices().state().device_mic.isEmpty(),
                                         !Devices().state().device_mic.isEmpty(), true);
    if (nflag == 0 && recording) {
        RecAreaWidgetAllHide();
        ClosePreviewCam();
        OptRecordStop();
    }
    qDebug() << "OptReccord end";
}

void Note_MainDialog::RunCountDown(int mode, QScreen* screen)
{
    if (!m_CountDownWidget || !screen)
        return;
    m_CountDownWidget->m_savedCursor = cursor();
    wiring::rewire(*this, m_CountDownWidget.get(), wiring::kCountDownRows);
    m_CountDownWidget->m_bAreaRec = mode == 1;
    // The sound sources open while the countdown runs, so the encoder finds
    // them answering when the countdown asks for the recording.
    if (Rec().m_recEngine)
        Rec().m_recEngine->PrepareSound(
            recconfig::microphoneValue(Devices().state().m_strMicDevice, text(LangGroup::Config, 428)),
            Config().rec_pcsound, Devices().state().m_stereo_mix_device);
    m_CountDownWidget->RunCountDownNew(screen, 5, GetCountDownData());
    QCoreApplication::processEvents();
}

void Note_MainDialog::OptCountDownStart(int type)
{
    qDebug() << "=>call OptCountDownStart() | type : " << type
             << " | use_countdown : " << Config().use_countdown_recScreen;
    // One road at a time: a press during another road's question, choice,
    // frame, countdown or save starts nothing.
    if (m_recordRoad.underWay(RecordRoadFacts())) {
        qDebug() << "OptCountDownStart | a record road is under way";
        return;
    }
    if (WindowMode().state().m_bWindowModeActive && type == 3) {
        PrepareRecScreen();
        return;
    }
    if (!SetCheck_PreRecStart(type))
        return;
    if (type == 0 || type == 1 || !Config().use_countdown_recScreen) {
        OptRecStart(type);
        return;
    }
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* screen = nullptr;
    int mode = 0;
    if (type == 2) {
        const int i = recconfig::screenAt(screenRects(), geometry().center());
        screen = screens.value(i, nullptr);
        if (screen)
            qDebug() << "OptCountDownStart | main widget center screen found | screen rt : "
                     << screen->geometry();
    } else {
        if (WindowModeDialog)
            WindowModeDialog->setEnabled(false);
        mode = 1;
        if (m_RecordAreaWidget2.isShown())
            screen = screens.value(
                recconfig::screenAt(screenRects(), m_RecordAreaWidget2->geometry().center()), nullptr);
        if (!screen)
            screen = screens.value(Config().Select_monitor, nullptr);
    }
    RunCountDown(mode, screen);
}

QStringList Note_MainDialog::GetCountDownData()
{
    qDebug() << "call GetCountDownData()";
    const QString mic =
        IsMicrophoneNone(Devices().state().m_strMicDevice) ? QString() : Devices().state().m_strMicDevice;
    const QString cam =
        IsMicrophoneNone(Devices().state().m_strCamDevice) ? QString() : Devices().state().m_strCamDevice;
    qDebug() << "mic_dev : " << mic;
    const QString pc = Config().rec_pcsound ? QStringLiteral("use_pc_sound") : QString();
    QString autoStop;
    const int total = Config().ASHour * 3600 + Config().ASMinute * 60 + Config().ASSecond;
    if (Config().AutoStop == 2 && total != 0)
        autoStop = QStringLiteral("%1:%2:%3")
                       .arg(Config().ASHour, 2, 10, QLatin1Char('0'))
                       .arg(Config().ASMinute, 2, 10, QLatin1Char('0'))
                       .arg(Config().ASSecond, 2, 10, QLatin1Char('0'));
    qDebug() << "hour :" << Config().ASHour << " | miniute :" << Config().ASMinute
             << " | second :" << Config().ASSecond;
    return {mic, cam, pc, autoStop};
}

bool Note_MainDialog::SetCheck_PreRecStart(int type)
{
    qDebug() << "call SetCheck_PreRecStart | type : " << type
             << " | mic_name : " << Devices().state().m_strMicDevice;
    // Its questions wait in nested event loops, where F12 still arrives.
    RecordRoad::Asking asking(m_recordRoad);
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (type == 3 && IsMicrophoneNone(Devices().state().m_strMicDevice)) {
        QWidget* parent = this;
        std::unique_ptr<QWidget> cover;
        bool ask = true;
        if (WindowMode().state().m_bWindowModeActive && screens.size() > 1 && Config().ScreenRecordMonitor != -1) {
            if (QScreen* s = screens.value(Config().ScreenRecordMonitor, nullptr)) {
                // A window over that monitor, so the question shows there.
                cover = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint);
                cover->setAttribute(Qt::WA_TranslucentBackground);
                cover->setGeometry(s->geometry());
                cover->show();
                parent = cover.get();
            } else {
                ask = false;
            }
        }
        if (ask) {
            const auto answer =
                QMessageBox::question(parent, QStringLiteral("Recording"), text(LangGroup::Messages, 182),
                                      QMessageBox::Yes | QMessageBox::No);
            cover.reset();
            if (!isVisible() && WindowMode().state().m_bWindowModeActive) {
                show();
                QTimer::singleShot(200, this, [this] { showMinimized(); });
            }
            if (answer != QMessageBox::Yes) {
                Slot_ScreenInfoCancel();
                return false;
            }
        }
    }
    if (type == 2 && Config().dual) {
        QMessageBox::warning(this, QStringLiteral("confirm"), text(LangGroup::Messages, 101),
                             QMessageBox::Yes);
        return false;
    }
    if (Config().Name && FileNameWidget) {
        const QString ext = recconfig::isScreenType(type)
                                ? QLatin1Char('.') + recconfig::extension(type, Config().RecExtesion)
                                : brand::current().contentsExt;
        QRect host = geometry();
        if (type == 3)
            if (QScreen* s = screens.value(Config().ScreenRecordMonitor, nullptr))
                host = s->geometry();
        FileNameWidget->move(host.x() + host.width() / 2 - FileNameWidget->width() / 2,
                             host.y() + host.height() / 3 - FileNameWidget->height() / 2);
        m_store.takeRecordingName();
        FileNameWidget->exec();
        const QString name = m_store.takeRecordingName();
        iUtil::CloseOSK();
        if (name.isEmpty())
            return false;
        // A name typed with its suffix keeps it once.
        const QString path =
            QDir::cleanPath(dialogrules::withSuffix(Config().Path + QLatin1Char('/') + name, ext));
        Recording().setSaveAs(path, QFileInfo(path).absolutePath(), QFileInfo(path).fileName());
        // An older file of that name is replaced only once the recording is saved.
    }
    return true;
}

void Note_MainDialog::Slot_RunOptRecStart(int type)
{
    qDebug() << "=>call Slot_RunOptRecStart() | type" << type;
    OptRecStart(type);
}

RecordRoad::Facts Note_MainDialog::RecordRoadFacts() const
{
    RecordRoad::Facts f;
    f.choosing =
        !Rec().m_ScreenInfoDlgs.empty() || m_monitorChoosers.anyOpen();
    f.framed = (Rec().m_RecordAreaWidgetRec && Rec().m_RecordAreaWidgetRec->isVisible()) ||
               (m_RecordAreaWidget2.isShown());
    f.counting = m_CountDownWidget.isShown();
    f.recording = Rec().isRec || Rec().isRecScreen || Rec().isRecSound;
    f.saving = m_tasks.m_ThreadSave.isRunning() || m_tasks.m_ThreadRecordSave.isRunning() || Rec().m_pSelectDlg;
    return f;
}

void Note_MainDialog::OptWinModeRecordScreen()
{
    qDebug() << "=>call OptWinModeRecordScreen()";
    if (!Rec().isRec && !Rec().isRecScreen && !Rec().isRecSound) {
        OptCountDownStart(3);
        return;
    }
    if (WindowMode().state().m_bWindowModeActive && Rec().isRecPause) {
        qDebug() << "=== OptWinModeRecordScreen | bWinMode == true | isRecPause == true |  "
                    "useSetAbnormalRecStop()";
        if (Rec().m_recEngine)
            Rec().m_recEngine->SetAbnormalRecStop();
    }
    qDebug() << "OptWinModeRecordScreen | before call OptRecordStop()";
    OptRecordStop();
}

void Note_MainDialog::PrepareRecScreen()
{
    ScreenInfoClear();
    const QList<QScreen*> screens = QGuiApplication::screens();
    qDebug() << "call PrepareRecScreen() | use_countdown : " << Config().use_countdown_recScreen
             << " | screen_cnt : " << screens.size();
    if (auto* wb = WindowModeFloatingWidgetNew) {
        wb->SetRecBtnEnable(false);
        wb->SetExitBtnEnable(false);
    }
    QRect rect = iUtil::StringToRect(Config().ScreenRecordMonitorRT);
    int index = Config().ScreenRecordMonitor;
    qDebug() << "config info : " << index << rect;
    if (screens.isEmpty())
        return;
    if (screens.size() == 1) {
        const QRect s = screens.first()->geometry();
        if (index != -1 && s.contains(rect)) {
            qDebug() << "PrepareRecScreen | screen_cnt == 1 | BBB | mainScreen geo : " << s;
            Slot_Set_ScreenRecordInfo(0, rect);
        } else {
            qDebug() << "PrepareRecScreen | screen_cnt == 1 | AAA | mainScreen geo : " << s;
            Slot_Set_ScreenRecordInfo(0, s);
        }
        Slot_ResetArea();
        return;
    }
    QScreen* chosen = nullptr;
    if (index == -1) {
        qDebug() << "PrepareRecScreen | screen_cnt > 1 | AAA | config_mon_idx == 0";
        chosen = screens.first();
        Slot_Set_ScreenRecordInfo(0, chosen->geometry());
        rect = iUtil::StringToRect(Config().ScreenRecordMonitorRT);
        index = 0;
    } else {
        qDebug() << "PrepareRecScreen | screen_cnt > 1 | BBB | config_mon_idx : " << index;
        chosen = screens.value(index, screens.first());
    }
    const QRect s = chosen->geometry();
    if (rect.width() > s.width() || rect.height() > s.height()) {
        rect.setSize(s.size());
        qDebug() << "PrepareRecScreen | ADJUST |  config_rec_rt => adjust_rt | " << rect;
        Slot_Set_ScreenRecordInfo(index, s);
    }
    RecAreaEdgeWidgetRun(rect);
    QCoreApplication::processEvents();
    for (int i = 0; i < screens.size(); ++i) {
        auto* dlg = new MonitorSelectDlg(nullptr);
        dlg->InitNew(rect, screens[i] == chosen, i, screens[i], m_lang_messages);
        dlg->show();
        dlg->raise();
        wiring::wire(*this, dlg, wiring::kScreenInfoRows);
        Recording().addScreenInfoDlg(dlg);
    }
    qDebug() << "call PrepareRecScreen() | Screen Show | DONE";
}

void Note_MainDialog::Slot_StartRec(QRect rt)
{
    ScreenInfoClear();
    qDebug() << "call Slot_StartRec() | rt : " << rt;
    Recording().setScreenArea(iUtil::StringToRect(Config().ScreenRecordMonitorRT));
    const int index = Config().ScreenRecordMonitor;
    qDebug() << "Slot_StartRec | config_mon_idx : " << index
             << " | config_rec_rt : " << Config().ScreenRecordMonitorRT
             << " | m_rtScreenArea : " << Rec().m_rtScreenArea;
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* monitor = screens.value(index, nullptr);
    if (monitor && monitor->geometry().contains(Rec().m_rtScreenArea.center())) {
        if (!SetCheck_PreRecStart(3)) {
            Slot_ScreenInfoCancel();
            qDebug() << "Slot_StartRec | SetCheck_PreRecStart | return~";
            if (auto* wb = WindowModeFloatingWidgetNew) {
                wb->SetRecBtnEnable(true);
                wb->SetExitBtnEnable(true);
            }
            return;
        }
        if (WindowModeFloatingWidgetNew)
            WindowModeFloatingWidgetNew->SetRecBtnEnable(true);
        if (Config().use_countdown_recScreen) {
            if (WindowModeDialog)
                WindowModeDialog->setEnabled(false);
            RunCountDown(1, monitor);
        } else {
            OptRecStart(3);
        }
        return;
    }
    QMessageBox::information(this, QStringLiteral("Info"),
                             QStringLiteral("Monitor and Record Area is not Match. Please Reset Area!"),
                             QMessageBox::Ok);
    if (WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->SetRecBtnEnable(true);
}
