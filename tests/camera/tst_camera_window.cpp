// The camera and devices inside the real main window, on a private X server
// and a private sound server, with the test camera: the device lists, the
// recording-settings panels, the level meter, a still into the page and the
// shaped picture-in-picture of a screen recording.

#include "mainwindow/Note_MainDialog.h"

#include "camera/panels/Note_ContentsSetWidget.h"
#include "camera/panels/Note_RecCameraSetWidget.h"
#include "camera/panels/Note_RecMicSetWidget.h"
#include "camera/panels/Note_RecScreenSetWidget.h"
#include "camera/preview/Note_CamPreviewWidget.h"
#include "camera/preview/PreviewGeometry.h"
#include "camera/preview/PreviewWindow.h"
#include "camera/preview/ScreenRecordPreviewWidget.h"
#include "camera/preview/ScreenRecordShapeWidget.h"
#include "panels/config/Note_ConfigWidget.h"
#include "platform/devices/DeviceLog.h"
#include "tests/camera/PulseServer.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

// The test slots share one main window, built once in initTestCase, and Qt Test runs them in
// declaration order, so each starts from the settings the one before it left. Where a result
// arrives through the event loop the checks wait with the QTRY_ macros; where it must hold as soon
// as the call returns they compare directly.
class TestCameraWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;

    // The listed microphone the sound server knows by that source name.
    QString micOf(const QString& source) const
    {
        // The window's setters take listed names, while main knows its sources only by source
        // name, so each listed name is translated with DeviceNode until one matches. An unmatched
        // source gives an empty string, which devicesAreListed rules out for both sources before
        // the level test uses them.
        for (const QString& name : w->Devices().state().device_mic)
            if (w->DeviceNode(name) == source)
                return name;
        return QString();
    }

    int maxLevelOver(int ms)
    {
        // Starting at 0 means that no signal at all and nothing but zero levels give the same
        // answer.
        int best = 0;
        QMetaObject::Connection c = connect(w.get(), &Note_MainDialog::Signal_MicLevel, this,
                                            [&best](int p) { best = qMax(best, p); });
        QTest::qWait(ms);
        // The lambda holds a reference to the local best, so the connection must end before this
        // function returns; a later signal would otherwise write into a dead stack frame.
        disconnect(c);
        return best;
    }

private slots:
    void initTestCase()
    {
        w = makeTestWindow(this);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    void cleanupTestCase() { w.reset(); }

    void devicesAreListed()
    {
        QCOMPARE(w->Devices().state().device_cam, QStringList({"Vistrel Test Camera"}));
        QCOMPARE(w->DeviceNode("Vistrel Test Camera"), QString::fromLatin1(devices::kTestCameraNode));
        QCOMPARE(w->Devices().state().DevAS.size(), 1);
        QVERIFY(w->Devices().state().DevAS[0].supported[6]);
        QCOMPARE(w->Devices().state().m_cam_map.value("Vistrel Test Camera").codec, QStringLiteral("mjpeg"));
        // The null sink's monitor is the PC-sound source, not a microphone.
        QCOMPARE(w->Devices().state().m_stereo_mix_device, QString::fromLatin1(devices::kPcSoundName));
        // Two is the number of sources main loads, so any further source listed as a microphone
        // fails the count.
        QCOMPARE(w->Devices().state().device_mic.size(), 2);
        QVERIFY(!micOf("vsine").isEmpty() && !micOf("vsilence").isEmpty());
        QCOMPARE(w->Devices().state().m_strCamDevice, QStringLiteral("Vistrel Test Camera"));
    }

    void panelsChangeTheSettings()
    {
        // The signal is raised directly on the config widget, so what is tested is the window's
        // answer to it and not the control that normally raises it.
        emit w->ConfigWidget->Signal_ContentsSet();
        QTRY_VERIFY(w->ContentsSetWidget->isVisible());
        w->ContentsSetWidget->findChild<QPushButton*>("Btn_Camera")->click();
        QTRY_VERIFY(w->RecCameraSetWidget->isVisible());
        // Every size of the test camera is offered.
        for (QPushButton* b : w->RecCameraSetWidget->sizeButtons())
            QVERIFY(b->isEnabled());
        // The setting stores the button's position and not a size: the button at index 3 gives
        // rec_videoratio 3, which the contents panel shows as 360P.
        w->RecCameraSetWidget->sizeButtons()[3]->click();
        QCOMPARE(w->Config().rec_videoratio, 3);
        QCOMPARE(w->Config().VideoFrameRate, 5);
        QCOMPARE(w->ContentsSetWidget->CameraData()->text(), QStringLiteral("360P"));

        w->ContentsSetWidget->findChild<QPushButton*>("Btn_Screen")->click();
        QTRY_VERIFY(w->RecScreenSetWidget->isVisible());
        // The panels take turns: opening the screen panel must also have hidden the camera panel.
        QTRY_VERIFY(!w->RecCameraSetWidget->isVisible());
        // Again the index is stored, not the rate: button 1 gives ScreenFrameRate 1, shown as
        // 10fps, and the initialize button then brings the setting back to 5.
        w->RecScreenSetWidget->rateButtons()[1]->click();
        QCOMPARE(w->Config().ScreenFrameRate, 1);
        QVERIFY(w->ContentsSetWidget->ScreenData()->text().endsWith("10fps"));
        w->RecScreenSetWidget->findChild<QPushButton*>("Btn_Initialize")->click();
        QCOMPARE(w->Config().ScreenFrameRate, 5);

        w->ContentsSetWidget->findChild<QPushButton*>("Btn_Mic")->click();
        QTRY_VERIFY(w->RecMicSetWidget->isVisible());
        w->RecMicSetWidget->bitRateButtons()[0]->click();
        QCOMPARE(w->Config().AudioBitRate, 0);
        QCOMPARE(w->ContentsSetWidget->MicData()->text(), QStringLiteral("96kbps"));
        w->keyBackClose();
        QTRY_VERIFY(!w->RecMicSetWidget->isVisible());
    }

    void levelMeterFollowsTheSound()
    {
        // Silence comes first, so a high level later can only come from the switch to the sine.
        w->OptSetMicDevice(micOf("vsilence"));
        QCOMPARE(w->Config().rec_micdevice, micOf("vsilence"));
        // A window without any signal passes here too; it is the sine below that proves the meter
        // runs.
        QVERIFY(maxLevelOver(600) < 3);
        w->OptSetMicDevice(micOf("vsine"));
        int best = 0;
        // The input may need time to open, so up to twenty windows of 200 ms are tried, about four
        // seconds in all. Peaks of 0, 0 and 35 would end the loop after the third window.
        for (int i = 0; i < 20 && best <= 20; ++i)
            best = qMax(best, maxLevelOver(200));
        QVERIFY2(best > 20, qPrintable(QString::number(best)));
        w->OptSetMicDevice(QStringLiteral("NONE"));
        QCOMPARE(w->Config().rec_micdevice, QStringLiteral("NONE"));
        // The stored level must drop to 0 as soon as NONE is chosen; the wait after it shows that
        // no late reading raises it again.
        QCOMPARE(w->Devices().state().m_nMicLevel, 0);
        QCOMPARE(maxLevelOver(300), 0);
    }

    void stillGoesIntoThePage()
    {
        const int before = w->GetCurrentPageObjectCount();
        w->OptCamCapture();
        Note_CamPreviewWidget* p = w->CamPreviewWidget;
        QVERIFY(p->isVisible());
        QCOMPARE(p->previewType(), int(PREVIEW_BASE_MODE));
        // More than three frames show a running stream, not just a first picture.
        QTRY_VERIFY(p->framesShown() > 3);
        QVERIFY(!p->mainLabel()->pixmap(Qt::ReturnByValue).isNull());
        p->BtnCapture();
        QTRY_VERIFY(!p->isVisible());
        QTRY_COMPARE(w->GetCurrentPageObjectCount(), before + 1);
        // Waiting for the worker to end keeps this preview's thread from running on into the next
        // test, which uses the same preview widget.
        QTRY_VERIFY(!p->workerRunning());
    }

    void pictureInPictureTakesEveryShape()
    {
        // Only the middle flag changes; the outer two are passed back as they stand. The last line
        // of the test clears it again.
        w->Recording().setKindFlags(w->Rec().isRec, true, w->Rec().isRecSound);
        w->Settings().setRecordOption(&ConfigInfo::use_preview_recScreen, true);
        w->Settings().setCaptureOption(&ConfigInfo::rec_preview_shape, 1);
        // The call works as a switch: this one shows the preview, and the same call with the same
        // argument near the end hides it.
        w->OptPreviewSH(true);
        Note_CamPreviewWidget* p = w->CamPreviewWidget;
        QVERIFY(w->Rec().is_cam_preview_show);
        QVERIFY(p->m_bPreviewThread);
        // The window belongs to the preview widget's side, so a QPointer is held, which turns null
        // if the window is deleted.
        QPointer<PreviewWindow> win = p->previewWindow();
        QVERIFY(win);
        QTRY_VERIFY(win->isVisible());
        QTRY_VERIFY(win->framesShown() > 3);
        QVERIFY(p->m_srp_assist->isVisible());
        // The chooser opened by the assist frame's shape button: each of its
        // six buttons gives its shape at once; its close button ends it.
        const QList<QTimer*> guards = findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
        // Timers owned directly by the test object would go on firing inside the chooser's event
        // loop, so they rest while it is open and are restarted at 50 ms afterwards.
        for (QTimer* t : guards)
            t->stop();
        QVector<int> given;
        bool chooserShown = false;
        // Queued before the click because the click returns only when the chooser is closed: this
        // runs inside the chooser's own event loop, and chooserShown is checked straight after the
        // click.
        QTimer::singleShot(0, this, [&] {
            ScreenRecordShapeWidget* chooser = p->m_srp_assist->shapeWidget();
            chooserShown = chooser && chooser->isVisible();
            if (!chooserShown)
                return;
            for (int shape = 1; shape <= 6; ++shape) {
                chooser->button(shape)->click();
                // The expected shape is worked out after each click, from the window's size at
                // that moment.
                const PreviewGeometry::Shape s = PreviewGeometry::shapeFor(
                    shape, p->cameraSize(), win->width(), win->height(), w->DpiRatio());
                // The stored setting is noted only when the mask fits, so one comparison covers
                // both. A wrong mask for shape 3 would leave 1, 2, 4, 5, 6.
                if (win->mask() == PreviewGeometry::maskFor(s))
                    given.append(w->Config().rec_preview_shape);
            }
            // Without this the chooser's loop would not end and the click below would never
            // return.
            chooser->slot_btn_exit();
        });
        p->m_srp_assist->GetBtnShape()->click();
        for (QTimer* t : guards)
            t->start(50);
        QVERIFY(chooserShown);
        QCOMPARE(given, QVector<int>({1, 2, 3, 4, 5, 6}));
        QVERIFY(!p->m_srp_assist->shapeWidget()->isVisible());
        QVERIFY(p->m_srp_assist->isVisible());

        // A drag moves the window and is remembered.
        const QPoint start = win->pos();
        const QPoint inside = win->mask().boundingRect().center();
        QTest::mousePress(win, Qt::LeftButton, {}, inside);
        // Built by hand so that the move carries the left button as held. Local and global
        // positions shift by the same (-40, -30), which is how far the window must then have
        // moved.
        QMouseEvent move(QEvent::MouseMove, inside + QPoint(-40, -30),
                         win->mapToGlobal(inside) + QPoint(-40, -30), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(win, &move);
        QTest::mouseRelease(win, Qt::LeftButton, {}, inside + QPoint(-40, -30));
        QCOMPARE(win->pos(), start + QPoint(-40, -30));
        QCOMPARE(p->m_rtPreview_Old.topLeft(), win->pos());

        w->OptPreviewSH(true);
        QVERIFY(!w->Rec().is_cam_preview_show);
        QVERIFY(!win->isVisible());
        // Hiding the window is not the end of the camera: the preview thread is ended by this call
        // and may take a moment.
        w->ClosePreviewCam();
        QTRY_VERIFY(!p->m_bPreviewThread);
        QVERIFY(!p->workerRunning());
        w->Recording().setKindFlags(w->Rec().isRec, false, w->Rec().isRecSound);
    }
};

// Locals are destroyed in reverse order, so the test object and the application go before the
// sound server and the private world they depend on.
int main(int argc, char** argv)
{
    PrivateWorld world;
    PulseServer pulse;
    if (!pulse.isRunning()) {
        qWarning("no private sound server");
        return 1;
    }
    // A microphone that hears a sine and one that hears silence.
    if (!pulse.pactl({"load-module", "module-sine-source", "source_name=vsine", "frequency=440"}) ||
        !pulse.pactl({"load-module", "module-null-source", "source_name=vsilence"})) {
        qWarning("sound server refused the test sources");
        return 1;
    }
    // Both variables must be set before the window looks for devices; without PULSE_SERVER the
    // sound library would pick its default server instead of the private one.
    qputenv("PULSE_SERVER", pulse.address());
    qputenv(devices::kTestCameraEnv, "1");
    QApplication app(argc, argv);
    TestCameraWindow t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_camera_window.moc"
