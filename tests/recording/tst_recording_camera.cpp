// Recordings with the camera picture on the real engine, recording the
// encoder's test sources, with the test camera: a picture shown before REC
// stays with the screen recording, and a window-mode pause hides it; a camera
// recording's preview shows the encoder's frames, the camera being busy; the
// camera picture open on the board goes along with an area recording.

#include "mainwindow/Note_MainDialog.h"
#include "tests/recording/StartRecording.h"

#include "camera/preview/Note_CamPreviewWidget.h"
#include "camera/preview/PreviewWindow.h"
#include "platform/camera/SharedFrames.h"
#include "platform/devices/DeviceLog.h"
#include "platform/kestrum/EncoderCommand.h"
#include "tests/common/CloseWatch.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Counts the message boxes that come up.
struct BoxCounter : QObject {
    int boxes = 0;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && qobject_cast<QMessageBox*>(o))
            ++boxes;
        return false;
    }
};

class TestRecordingCamera : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;
    QTemporaryDir recordings;

    bool pictureShown() const
    {
        const PreviewWindow* win = w->CamPreviewWidget ? w->CamPreviewWidget->previewWindow() : nullptr;
        return win && win->isVisible();
    }
    void stopAndSave()
    {
        w->OptRecordStop();
        QTRY_VERIFY_WITH_TIMEOUT(!w->Tasks().m_ThreadSave.isRunning() && !w->Rec().isRec && !w->Rec().isRecScreen, 120000);
        QTRY_VERIFY(!w->CamPreviewWidget->workerRunning());
    }

private slots:
    void initTestCase()
    {
        w = makeTestWindow(this);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        if (!w->RecordingEngine())
            QSKIP("no encoder on this machine");
        QVERIFY(!w->Devices().state().device_cam.isEmpty());
        w->Settings().setRecordFolder(recordings.path());
        w->Settings().setRecordOption(&ConfigInfo::use_countdown_recScreen, false);
        w->Settings().setRecordOption(&ConfigInfo::use_preview_recScreen, true);
        w->Settings().setCaptureOption(&ConfigInfo::rec_preview_shape, 1);
        w->Settings().setRecordOption(&ConfigInfo::Name, false);
        w->Settings().setBoardOption(&ConfigInfo::dual, false);
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, 1);
    }
    void cleanupTestCase() { w.reset(); }

    void pictureShownBeforeRecStaysOn()
    {
        w->OptPreviewSH(true);
        QTRY_VERIFY(pictureShown());
        QVERIFY(startRecording(*w, 2));
        QTRY_VERIFY_WITH_TIMEOUT(w->Rec().isRecScreen, 20000);
        QVERIFY(w->Rec().is_cam_preview_show);
        // The first press of the preview button hides what is shown.
        emit w->HorizontalWidget->Signal_PreviewSH(true);
        QVERIFY(!pictureShown());
        QVERIFY(!w->Rec().is_cam_preview_show);
        stopAndSave();
    }

    void cameraRecordingPreviewsTheEncodersFrames()
    {
        // The test camera refuses a second open while the encoder holds it,
        // as a real one does.
        const QString node = QString::fromLatin1(devices::kTestCameraNode);
        BoxCounter counter;
        qApp->installEventFilter(&counter);
        const quint64 before = camera::framesPublished(node);
        QVERIFY(startRecording(*w, 0));
        QVERIFY(w->Rec().isRec && w->Rec().isRecActive);
        QVERIFY(camera::isHeld(node));
        QVERIFY(w->CamPreviewWidget->m_bPreviewThread);
        QTRY_VERIFY(pictureShown());
        QTRY_VERIFY(w->CamPreviewWidget->previewWindow()->framesShown() > 5);
        // The picture stands still between the encoder's frames, which a busy
        // machine hands on slowly.
        QTRY_VERIFY_WITH_TIMEOUT(camera::framesPublished(node) > before + 5, 30000);
        stopAndSave();
        qApp->removeEventFilter(&counter);
        QCOMPARE(counter.boxes, 0);
        QVERIFY(!camera::isHeld(node));
    }

    void windowModePauseHidesThePicture()
    {
        w->OptWindowMode();
        QVERIFY(w->WindowMode().state().m_bWindowModeActive);
        Note_WindowModeFloatingWidgetNew* bar = w->WindowModeFloatingWidgetNew;
        QVERIFY(bar);
        CloseWatch closes(w.get());
        bar->OptPreviewSH();
        QTRY_VERIFY(pictureShown());
        QVERIFY(startRecording(*w, 2));
        QTRY_VERIFY_WITH_TIMEOUT(w->Rec().isRecScreen, 20000);
        QVERIFY(w->Rec().is_cam_preview_show);

        w->OptRecordPause();
        QVERIFY(w->Rec().isRecPause);
        QVERIFY(!pictureShown());
        w->OptRecordPause();
        QTRY_VERIFY_WITH_TIMEOUT(!w->Rec().isRecPause, 20000);
        QVERIFY(pictureShown());
        QVERIFY(w->Rec().is_cam_preview_show);
        stopAndSave();
        // The stop closes the picture while the main window is hidden.
        QVERIFY2(closes.asked().isEmpty(), qPrintable(closes.asked()));
        w->OptMainDlgShow();
        QTRY_VERIFY(!w->WindowMode().state().m_bWindowModeActive);
        QVERIFY2(closes.asked().isEmpty(), qPrintable(closes.asked()));
    }

    void boardPictureGoesAlongWithAnAreaRecording()
    {
        w->OptCamCapture();
        QTRY_VERIFY(w->CamPreviewWidget->isVisible());
        QVERIFY(!pictureShown());
        w->WindowModeFloatingWidgetNew->SetCamPreview(false);
        w->Recording().setScreenArea(QRect(200, 150, 640, 360));
        QVERIFY(startRecording(*w, 3));
        QTRY_VERIFY_WITH_TIMEOUT(w->Rec().isRecScreen, 20000);
        // The same camera, now in the picture-in-picture window over the recording.
        QVERIFY(!w->CamPreviewWidget->isVisible());
        QVERIFY(pictureShown());
        QVERIFY(w->Rec().is_cam_preview_show);
        QVERIFY(w->WindowModeFloatingWidgetNew->m_preview_show);
        const int frames = w->CamPreviewWidget->previewWindow()->framesShown();
        QTRY_VERIFY(w->CamPreviewWidget->previewWindow()->framesShown() > frames + 5);
        stopAndSave();
        QVERIFY(!pictureShown());
    }
};

int main(int argc, char** argv)
{
    PrivateWorld world;
    qputenv(devices::kTestCameraEnv, "1");
    qputenv(kestrum::kInputProfileEnv, "test");
    QApplication app(argc, argv);
    TestRecordingCamera t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_recording_camera.moc"
