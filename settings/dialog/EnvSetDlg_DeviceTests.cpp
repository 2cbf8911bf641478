// The device page's microphone test, camera test and the refill after a
// device was plugged in or out.

#include "settings/dialog/EnvSetDlg.h"

#include "core/settings/ConfigInfo.h"
#include "core/util/iUtil.h"
#include "platform/camera/FrameSource.h"
#include "settings/audio/MicSample.h"
#include "settings/rules/SettingsRules.h"
#include "toolbar/controls/Switch.h"
#include "ui_EnvSetDlg.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QMessageBox>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>
#include <QtConcurrent>

namespace
{
// Draws the picture at the button's present size and gives the icon that same size. The button
// therefore needs its final geometry before the call, and a button resized later needs a new call.
void setSvgIcon(QPushButton* b, const QString& path)
{
    b->setIcon(QIcon());
    const QPixmap pm = iUtil::GetSvgPixmap(path, b->size(), QPoint(0, 0), b->size());
    b->setIcon(pm);
    b->setIconSize(pm.size());
}
} // namespace

// The connections belong to the one recorder object m_mic_recorder points to.
// Reset_USBDevice_Change replaces that object and has to call this again, or errors of the new
// recorder would reach no slot.
void EnvSetDlg::ConnectRecorder()
{
    connect(m_mic_recorder, &micsample::Recorder::durationChanged, this,
            &EnvSetDlg::slot_mic_record_updateProgress);
    connect(m_mic_recorder, &micsample::Recorder::error, this,
            &EnvSetDlg::slot_mic_record_displayErrorMessage);
}

// Switches the level bar, the progress bar and the test button together, so that they can't
// disagree about whether a microphone is usable. The old icon and text go in both cases; the test
// picture is drawn again just for the enabled state.
void EnvSetDlg::Set_Mic_Control(bool enable)
{
    QProgressBar* level = ui->m_rec_device_mic_pbar;
    QProgressBar* progress = ui->m_rec_device_test_pbar;
    QPushButton* test = ui->m_rec_device_test_btn;
    // The product is cut to a whole pixel: a ratio of 1.5 gives 7.5 and so 7.
    level->setStyleSheet(GetStyle_MicLevelBar(int(m_dpi_ratio * 5), enable));
    level->setEnabled(enable);
    progress->setStyleSheet(GetStyle_TestProgressBar(0, enable));
    progress->setEnabled(enable);
    test->setIcon(QIcon());
    test->setText(QString());
    test->setStyleSheet(GetStyle_TestButton(enable));
    if (enable)
        setSvgIcon(test, QStringLiteral(":/Env/test_btn"));
    test->setEnabled(enable);
    ui->m_rec_device_rec_msg_lbl->setStyleSheet(
        enable
            ? GetStyle_WhiteLabel(m_font_family, 11)
            : QStringLiteral("QLabel {background: transparent; color: rgba(61,61,61,255);font: %1pt \"%2\";}")
                  .arg(11)
                  .arg(m_font_family));
    // Hidden for both states, because the label belongs to a running test, where
    // slot_timer_blink_update shows it.
    ui->m_rec_device_rec_msg_lbl->hide();
}

// A level that arrives while the bar is disabled or out of sight is dropped. isVisible() is also
// false when a parent is hidden, so a page that isn't showing costs no repainting.
void EnvSetDlg::Set_Mic_Level(int level)
{
    QProgressBar* bar = ui->m_rec_device_mic_pbar;
    if (bar->isEnabled() && bar->isVisible())
        bar->setValue(level);
}

// Starts the test's first half, the recording. From there slot_timer_update ends the recording and
// schedules PlayWavFile, and EndMicTest closes the test after the playback. m_micTestRunning stays
// true over both halves, so a click during the playback is turned away just like one during the
// recording.
void EnvSetDlg::slot_btn_mic_test()
{
    if (m_micTestRunning) {
        qDebug() << "slot_btn_mic_test | Already mic recording~";
        return;
    }
    const QString micName = ui->m_rec_device_mic_cbx->currentText();
    const envrules::MicTestFormat want = envrules::micTestFormat(ui->m_rec_device_bitrate_cbx->currentText());
    qDebug() << "call slot_btn_mic_test_btn() | mic_name : " << micName << " | mic_rate : " << want.kbps;
    if (!m_mic_recorder)
        return;
    emit sig_FunctionLog_Count(301);
    // The lookup function is optional; without one the device is searched with an empty source.
    const QString source = m_node_of ? m_node_of(micName) : QString();
    const QAudioDeviceInfo device = micsample::inputDevice(micName, source);
    m_micSamplePath = QStringLiteral("%1%2").arg(m_temp_path, QStringLiteral("mic_record_sample.wav"));
    // The sample of the last test goes first. PlayWavFile judges by the file's existence, and
    // would otherwise play the old sample if this recording wrote none.
    QFile::remove(m_micSamplePath);
    // A null device ends the test before start() is tried. This return comes before
    // m_micTestRunning is set, so after a failure the next click can try again.
    if (device.isNull() || !m_mic_recorder->start(device, want.sampleRate, m_micSamplePath)) {
        qDebug() << "ERROR - Can't Mic Record~" << m_mic_recorder->errorString();
        return;
    }
    qDebug() << "apply_samplerate : " << m_mic_recorder->sampleRate()
             << " | apply_quality : " << want.quality;
    m_micTestRunning = true;
    // One step of the bar is one second of the sample: the 5000 ms set below make 5 steps.
    ui->m_rec_device_test_pbar->setRange(0, 5);
    ui->m_rec_device_test_pbar->setValue(0);
    ui->m_rec_device_test_btn->setText(QString());
    setSvgIcon(ui->m_rec_device_test_btn, QStringLiteral(":/Env/test_record_btn"));
    // A tick comes every 500 ms, so the nominal 5000 ms are reached at the tenth tick. The counter
    // must start at 0, since slot_timer_update works out the elapsed time from it.
    m_micTestStep = 500;
    m_micTestLength = 5000;
    m_micTestTicks = 0;
    m_mic_test_timer->start(m_micTestStep);
    m_blink_timer->start(400);
}

// One tick of the recording half. It moves the bar and, once envrules::micTestDone agrees, stops
// the recording and hands over to the playback.
void EnvSetDlg::slot_timer_update()
{
    ++m_micTestTicks;
    // This is nominal time, counted in ticks and not read from a clock: the third tick gives 500 *
    // 3 = 1500 ms. The length of the recorded sound is kept apart from it, and the rule below
    // weighs both.
    const int val = m_micTestStep * m_micTestTicks;
    qDebug() << "call slot_timer_update() | val : " << val << " | m_timer_num : " << m_micTestTicks;
    // The bar counts the seconds the sample holds, to the nearest.
    const qint64 recorded = m_mic_recorder->recordedMs();
    // Adding 500 before the division rounds to the nearest second: 1499 ms shows 1, 1500 ms shows
    // 2. The cap matters for a long sample: 5600 ms would give 6, and QProgressBar ignores a value
    // beyond its maximum instead of filling up.
    ui->m_rec_device_test_pbar->setValue(
        int(qMin<qint64>((recorded + 500) / 1000, ui->m_rec_device_test_pbar->maximum())));
    if (!envrules::micTestDone(recorded, val, m_micTestLength, m_micTestStep))
        return;
    // The timer stops first, so no further tick comes in for this recording. m_micTestRunning is
    // left true, because the playback still belongs to the test.
    m_mic_test_timer->stop();
    m_mic_recorder->stop();
    qDebug() << "=== timer stop | mic record end === | val : " << val
             << " | m_timer_num : " << m_micTestTicks;
    ui->m_rec_device_test_btn->setText(QString());
    setSvgIcon(ui->m_rec_device_test_btn, QStringLiteral(":/Env/test_play_btn"));
    ui->m_rec_device_test_pbar->setValue(0);
    ui->m_rec_device_test_pbar->setStyleSheet(GetStyle_TestProgressBar(1, true));
    // Zero means that the player has not told its length yet. slot_mic_play_positionChanged leaves
    // the bar alone until then.
    m_micPlayDuration = 0;
    // The playback starts from the event loop, after this slot has returned. With the dialog as
    // context object, the call is dropped if the dialog is destroyed before the 10 ms are over.
    QTimer::singleShot(10, this, [this] { PlayWavFile(m_micSamplePath); });
}

// Runs on each tick of m_blink_timer, 400 ms apart during a test, through the recording as well as
// the playback. EndMicTest stops the timer and hides the label.
void EnvSetDlg::slot_timer_blink_update()
{
    m_blinkOn = !m_blinkOn;
    ui->m_rec_device_rec_msg_lbl->setVisible(m_blinkOn);
}

// Plays the sample with a new player each time. The test then ends through one of the player's two
// signals, finished or error, and both lead to EndMicTest.
void EnvSetDlg::PlayWavFile(QString wav_file)
{
    qDebug() << "call PlayWavFile() | wav_file : " << wav_file;
    if (!QFile::exists(wav_file)) {
        qDebug() << "ERROR | PlayWavFile | File Not Found | " << wav_file;
        // A test that cannot play back is over: the next click starts anew.
        EndMicTest();
        return;
    }
    // A player that has finished is kept until the next playback replaces it here. That way the
    // slots called by the player's own signals don't delete their sender.
    if (m_mic_player) {
        m_mic_player->stop();
        delete m_mic_player;
    }
    m_mic_player = new micsample::Player(this);
    // All four signals are connected before play(), so that a length or an error reported right at
    // the start is not lost.
    connect(m_mic_player, &micsample::Player::error, this, &EnvSetDlg::slot_mic_play_error);
    connect(m_mic_player, &micsample::Player::durationChanged, this,
            &EnvSetDlg::slot_mic_play_durationChanged);
    connect(m_mic_player, &micsample::Player::positionChanged, this,
            &EnvSetDlg::slot_mic_play_positionChanged);
    connect(m_mic_player, &micsample::Player::finished, this, &EnvSetDlg::slot_mic_play_finished);
    m_mic_player->play(wav_file, 0.5);
}

// Changes the bar from seconds to the player's own unit, so that positions can be set on it
// unconverted. A length of 0 is ignored: QProgressBar takes the range 0 to 0 as a busy indicator.
void EnvSetDlg::slot_mic_play_durationChanged(qint64 duration)
{
    qDebug() << "call slot_mic_play_durationChanged | duration : " << duration;
    if (duration > 0) {
        m_micPlayDuration = duration;
        ui->m_rec_device_test_pbar->setRange(0, int(duration));
        ui->m_rec_device_test_pbar->setValue(0);
    }
}

// Before the length is known the bar still has its range of 0 to 5, where a playback position
// would mean nothing.
void EnvSetDlg::slot_mic_play_positionChanged(qint64 pos)
{
    qDebug() << "call slot_mic_play_positionChanged | pos : " << pos;
    if (m_micPlayDuration > 0 && pos > 0)
        ui->m_rec_device_test_pbar->setValue(int(pos));
}

// The common end of a test, whether the sample was played, failed, was missing or a device change
// broke in. It resets the display, the blinking and the flag, but stops neither m_mic_test_timer
// nor the recorder or player; a caller that breaks off a running test does that first.
void EnvSetDlg::EndMicTest()
{
    ui->m_rec_device_test_pbar->setRange(0, 5);
    ui->m_rec_device_test_pbar->setValue(0);
    ui->m_rec_device_test_pbar->setStyleSheet(GetStyle_TestProgressBar(0, true));
    ui->m_rec_device_test_btn->setIcon(QIcon());
    ui->m_rec_device_test_btn->setStyleSheet(GetStyle_TestButton(true));
    setSvgIcon(ui->m_rec_device_test_btn, QStringLiteral(":/Env/test_btn"));
    m_blink_timer->stop();
    ui->m_rec_device_rec_msg_lbl->hide();
    // From here on slot_btn_mic_test accepts a click again.
    m_micTestRunning = false;
}

void EnvSetDlg::slot_mic_play_finished()
{
    EndMicTest();
    qDebug() << "slot_mic_play_mediaStatusChanged | EndOfMedia";
}

void EnvSetDlg::slot_mic_play_error()
{
    if (!m_mic_player)
        return;
    qDebug() << "call slot_mic_play_error | error : " << m_mic_player->errorString();
    // The sample never reaches its end: the test is over all the same.
    EndMicTest();
}

// The bar is moved by slot_timer_update, which asks the recorder for its length itself, so the
// value reported here is not needed.
void EnvSetDlg::slot_mic_record_updateProgress(qint64 duration)
{
    Q_UNUSED(duration);
}

// The error is just logged. The test goes on ticking until slot_timer_update finds it done, and
// PlayWavFile then deals with a missing sample.
void EnvSetDlg::slot_mic_record_displayErrorMessage()
{
    if (m_mic_recorder)
        qDebug() << "call slot_mic_record_displayErrorMessage | " << m_mic_recorder->errorString();
}

void EnvSetDlg::slot_test_thread_started()
{
    qDebug() << "call slot_test_thread_started()";
}

void EnvSetDlg::slot_test_thread_finished()
{
    qDebug() << "call slot_test_thread_finished()";
}

void EnvSetDlg::slot_cam_test_thread_started()
{
    qDebug() << "call slot_cam_test_thread_started()";
}

void EnvSetDlg::slot_cam_test_thread_finished()
{
    qDebug() << "call slot_cam_test_thread_finished()";
    GetStyle_PreviewMsgLabel();
    // Lets the label repaint at once. Other waiting events are handled too, so further slots can
    // run before this one returns.
    QCoreApplication::processEvents();
}

// The camera worker passes a QImage, which can be used in any thread. The step to QPixmap is made
// here, because a pixmap belongs to the GUI thread.
void EnvSetDlg::ShowCamFrame(const QImage& image)
{
    // A picture that arrives after the test was stopped is not shown.
    if (m_is_cam_test_running)
        ui->m_rec_device_real_cam_lbl->setPixmap(QPixmap::fromImage(image));
}

// Opens the camera in the calling thread and then reads it in a pool thread until
// m_is_cam_test_running turns false. That flag must already be false on entry when an earlier
// worker exists: the wait below lasts until that worker's loop has ended.
void EnvSetDlg::RunCamWorking()
{
    qDebug() << "call RunCamWorking()";
    QComboBox* cam = ui->m_rec_device_camera_cbx;
    if (cam->count() == 0) {
        qDebug() << "ERROR | Camera not found~";
        return;
    }
    // The worker of an earlier test must be gone before the capture is reused.
    m_cam_test_watcher.waitForFinished();
    QLabel* label = ui->m_rec_device_real_cam_lbl;
    // The worker gets the preview size as copied numbers, because widgets must not be touched from
    // its thread.
    const int index = cam->currentIndex();
    const int w = label->width(), h = label->height();
    qDebug() << "RunCamWorking | cam_idx : " << index << " | preview_w : " << w << " | preview_h : " << h;
    label->setText(QString());
    label->setPixmap(
        iUtil::GetSvgPixmap(QStringLiteral(":/Env/cam_loading"), label->size(), QPoint(0, 0), label->size()));
    // Brings the loading picture to the screen before open(), which holds up this thread while it
    // runs.
    QCoreApplication::processEvents();
    const QString node = m_node_of ? m_node_of(cam->currentText()) : QString();
    m_cam_capture = camera::createFrameSource(node);
    if (!m_cam_capture || !m_cam_capture->open(node, QSize(w, h), 30)) {
        qDebug() << "ERROR | Can't open camera!";
        m_cam_capture.reset();
        QMessageBox::warning(this, QStringLiteral("Device Error"), env(9029), QMessageBox::Ok);
        GetStyle_PreviewMsgLabel();
        return;
    }
    // Set before the worker starts, since its loop tests the flag first and would otherwise end
    // without reading a frame.
    m_is_cam_test_running = true;
    // The worker holds a plain pointer, so m_cam_capture must keep the source until the worker has
    // ended. The wait at the top ensures this when a new test replaces the source.
    camera::FrameSource* source = m_cam_capture.get();
    m_cam_test_watcher.setFuture(QtConcurrent::run([this, source, w, h] {
        qDebug() << "call RunCamThreadWork() | " << w << h;
        while (m_is_cam_test_running) {
            QImage frame;
            // A failed read or an empty picture is skipped and the loop goes on. A good frame is
            // stretched to the preview size without regard to its proportions.
            if (source->read(frame) && !frame.isNull())
                emit sig_CamTestFrame(frame.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation));
            // The pause limits the preview to about 33 frames a second. It also delays the moment
            // at which a cleared flag is noticed.
            QThread::msleep(30);
        }
        // The worker releases the source itself, after its last read, so that the device isn't
        // closed under a read in progress.
        source->release();
    }));
}

// Takes over new device lists: it ends a running camera test, refills both combo boxes, selects
// the given devices where they still exist, ends a running microphone test and replaces the
// recorder.
void EnvSetDlg::Reset_USBDevice_Change(QVector<QString> mic_devices, QVector<QString> cam_devices,
                                       QMap<QString, CamDeviceInfo> cam_map, QString mic, QString cam)
{
    // Held until the method returns, and so also while the combo boxes below run the slots
    // connected to them.
    QMutexLocker lock(&m_device_mutex);
    if (m_is_cam_test_running) {
        qDebug() << "call CamThreadStop()";
        m_is_cam_test_running = false;
        GetStyle_PreviewMsgLabel();
        // Gives the worker time to get past its 30 ms pause and see the flag. The wait for its
        // real end is in RunCamWorking.
        QThread::msleep(50);
    }
    qDebug() << "call Reset_USBDevice_Change | mic_devices : " << mic_devices;
    qDebug() << "call Reset_USBDevice_Change | cam_deivces : " << cam_devices;
    qDebug() << "call Reset_USBDevice_Change | cam_map size() : " << cam_map.size();
    qDebug() << "call Reset_USBDevice_Change | mic : " << mic << " | cam : " << cam;
    m_device_mic = mic_devices;
    m_device_cam = cam_devices;
    m_device_cam_map = cam_map;

    QComboBox* micBox = ui->m_rec_device_mic_cbx;
    // Marks the clearing and filling as the program's own changes for slots that check the flag.
    // It is down again before the selection below, which therefore counts as a real change.
    m_is_page_building = true;
    micBox->clear();
    micBox->addItem(cfg(428));
    for (const QString& name : qAsConst(m_device_mic))
        micBox->addItem(name);
    m_is_page_building = false;
    qDebug() << "call Reset_USBDevice_Change | mic_cnt : " << micBox->count();
    const bool noMic = mic == cfg(428) || mic.isEmpty() || mic == QLatin1String("NONE");
    if (noMic) {
        // Without a wanted microphone the first real device is taken. Entry 0 is the cfg(428)
        // text: two microphones make a count of 3 and select index 1, while a count of 1 means
        // there is no device and leaves index 0.
        micBox->setCurrentIndex(micBox->count() == 1 ? 0 : 1);
    } else {
        const int i = micBox->findText(mic, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // A microphone that is no longer listed leaves the selection at entry 0, where filling the
        // empty box had put it.
        if (i >= 0)
            micBox->setCurrentIndex(i);
    }

    QComboBox* camBox = ui->m_rec_device_camera_cbx;
    camBox->clear();
    // The resolutions belong to one camera, so they go together with the camera list.
    ui->m_rec_device_resoluton_cbx->clear();
    for (const QString& name : qAsConst(m_device_cam))
        camBox->addItem(name);
    qDebug() << "call Reset_USBDevice_Change | cam_cnt : " << camBox->count();
    if (!(cam == cfg(428) || cam.isEmpty() || cam == QLatin1String("NONE"))) {
        const int i = camBox->findText(cam, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i >= 0) {
            camBox->setCurrentIndex(i);
            // The list of resolutions has to be filled before the stored one can be selected in
            // it.
            GetCameraSupportResolutions(cam);
            SetIndex_CamreaResolution_cbx(m_config_info->rec_videoratio);
        }
    }
    ChangeStyle_CameraShape();

    // Must come before the recorder is replaced, because slot_timer_update uses m_mic_recorder on
    // each tick. The test may be in either half, so both the timer and the player are stopped.
    if (m_micTestRunning) {
        m_mic_test_timer->stop();
        if (m_mic_player)
            m_mic_player->stop();
        EndMicTest();
    }
    if (m_mic_recorder) {
        // Cut off first, so that signals caused by stop() don't reach the dialog. deleteLater()
        // leaves the deletion to the event loop, in case the old recorder is still in use further
        // up the call chain.
        m_mic_recorder->disconnect(this);
        m_mic_recorder->stop();
        m_mic_recorder->deleteLater();
    }
    m_mic_recorder = new micsample::Recorder(this);
    ConnectRecorder();
}
