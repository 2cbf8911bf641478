// The settings window on a real X server, with a private sound server and
// the test camera: the settings button of every bar opens it and a screen
// grab shows it, Escape and the close button close it, a drag keeps it on
// its screen, the microphone test records five seconds and plays them back,
// and the camera test shows the test camera's frames.

#include "mainwindow/Note_MainDialog.h"

#include "core/util/iUtil.h"
#include "documents/PdfLibraryBinding.h"
#include "platform/devices/DeviceLog.h"
#include "settings/audio/MicSample.h"
#include "settings/dialog/EnvSetDlg.h"
#include "tests/camera/PulseServer.h"
#include "tests/common/PrivateWorld.h"
#include "toolbar/FloatingLayout.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "ui_EnvSetDlg.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestSettingsXvfb : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;
    QTemporaryDir m_shots;

    EnvSetDlg* d() const { return w->m_envset_dlg; }
    Ui::EnvSetDlg* u() const { return w->m_envset_dlg->ui; }

    // The grab of the dialog's place on the screen.
    QImage grabDialog() const
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        return screen->grabWindow(0, d()->x(), d()->y(), d()->width(), d()->height()).toImage();
    }
    void closeDialog()
    {
        d()->slot_btn_close();
        QTRY_VERIFY(!d()->isVisible());
    }
    void send(QEvent::Type type, QPoint local, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        QMouseEvent e(type, local, d()->mapToGlobal(local),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(d(), &e);
    }

private slots:
    void initTestCase()
    {
        PdfLibraryBinding::process().setMessageBox([](QWidget*, const QString&) {});
        auto* guard = new QTimer(this);
        connect(guard, &QTimer::timeout, this, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        guard->start(50);
        w = std::make_unique<Note_MainDialog>(nullptr, false);
        w->resize(1100, 760);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(d());
    }

    void everyBarOpensIt_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::newRow("floating") << "floating";
        QTest::newRow("docked") << "docked";
        QTest::newRow("docked second") << "docked2";
        QTest::newRow("window-mode bar") << "windowmode";
        QTest::newRow("tray entry") << "tray";
    }
    void everyBarOpensIt()
    {
        QFETCH(QString, bar);
        QPushButton* button = nullptr;
        if (bar == QLatin1String("floating"))
            button = w->FloatingWidgetNew->Button(FloatingLayout::Env);
        else if (bar == QLatin1String("docked"))
            button = w->HorizontalWidget->findChild<QPushButton*>(QStringLiteral("Btn_Env"));
        else if (bar == QLatin1String("docked2"))
            button = w->HorizontalWidget2->findChild<QPushButton*>(QStringLiteral("Btn_Env"));
        else if (bar == QLatin1String("windowmode"))
            button = w->WindowModeFloatingWidgetNew->findChild<QPushButton*>(QStringLiteral("Btn_Env"));
        if (button)
            button->click();
        else
            w->slot_settingShow();
        QTRY_VERIFY(d()->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(d()));
        // Always on the devices page, centred over the window.
        QVERIFY(u()->m_rec_device_sa->isVisible());
        QVERIFY(u()->m_btn_rec_set->isChecked());
        QCOMPARE(d()->geometry().center().x() / 4, w->geometry().center().x() / 4);
        if (bar == QLatin1String("floating")) {
            // The grab shows the window: its dark background left, its
            // lighter right panel and the title bar's page buttons.
            QImage shot;
            const QPoint left(d()->k(120), d()->k(420));
            const QPoint right(d()->width() - d()->k(60), d()->height() - d()->k(40));
            QTRY_VERIFY((shot = grabDialog(), shot.pixelColor(left) == QColor(68, 67, 67)));
            QCOMPARE(shot.pixelColor(right), QColor(77, 77, 77));
            QVERIFY(shot.save(m_shots.filePath(QStringLiteral("settings.png"))));
        }
        closeDialog();
    }

    void escapeAndCloseButton()
    {
        w->FloatingWidgetNew->Button(FloatingLayout::Env)->click();
        QTRY_VERIFY(d()->isVisible());
        // The key goes to the dialog itself: without a window manager a
        // loaded X server may never make it the active window.
        d()->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(d()));
        QTest::keyClick(d(), Qt::Key_Escape);
        QTRY_VERIFY(!d()->isVisible());
        w->FloatingWidgetNew->Button(FloatingLayout::Env)->click();
        QTRY_VERIFY(d()->isVisible());
        QTest::mouseClick(u()->m_btn_close, Qt::LeftButton);
        QTRY_VERIFY(!d()->isVisible());
    }

    void dragStaysOnItsScreen()
    {
        w->FloatingWidgetNew->Button(FloatingLayout::Env)->click();
        QTRY_VERIFY(d()->isVisible());
        const QPoint start = d()->pos();
        const QPoint grip(d()->k(120), d()->k(420));
        // 40 pixels of travel do not move it.
        send(QEvent::MouseButtonPress, grip);
        send(QEvent::MouseMove, grip + QPoint(20, 20));
        QCOMPARE(d()->pos(), start);
        // Further on it follows, far past the screen's left edge; the release
        // puts it back inside.
        send(QEvent::MouseMove, grip + QPoint(-3000, 30));
        QVERIFY(d()->x() < start.x() - 1000);
        send(QEvent::MouseButtonRelease, grip, Qt::NoButton);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QTRY_VERIFY(screen.contains(d()->geometry().topLeft()));
        QCOMPARE(d()->x(), screen.x());
        closeDialog();
    }

    void microphoneTestRecordsAndPlaysBack()
    {
        w->FloatingWidgetNew->Button(FloatingLayout::Env)->click();
        QTRY_VERIFY(d()->isVisible());
        QComboBox* mic = u()->m_rec_device_mic_cbx;
        int sine = -1;
        for (int i = 0; i < mic->count(); ++i)
            if (w->DeviceNode(mic->itemText(i)) == QLatin1String("vsine"))
                sine = i;
        QVERIFY2(sine > 0, qPrintable(QStringList(w->Devices().state().device_mic).join(", ")));
        mic->setCurrentIndex(sine);
        QVERIFY(u()->m_rec_device_test_btn->isEnabled());
        u()->m_rec_device_test_btn->click();
        QVERIFY(d()->isMicTestRunning());
        // A second click while it runs changes nothing.
        u()->m_rec_device_test_btn->click();
        QTRY_COMPARE_WITH_TIMEOUT(u()->m_rec_device_test_pbar->maximum() > 5, true, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!d()->isMicTestRunning(), 20000);
        QCOMPARE(u()->m_rec_device_test_pbar->maximum(), 5);
        QAudioFormat format;
        QByteArray samples;
        QVERIFY(micsample::readWav(d()->micSamplePath(), &format, &samples));
        const qint64 ms = format.durationForBytes(samples.size()) / 1000;
        QVERIFY2(ms > 4000 && ms < 6500, qPrintable(QString::number(ms)));
        // The sine is in it, not silence.
        const auto* pcm = reinterpret_cast<const qint16*>(samples.constData());
        int peak = 0;
        for (int i = 0; i < samples.size() / 2; ++i)
            peak = qMax(peak, qAbs(int(pcm[i])));
        QVERIFY(peak > 1000);

        // A sample that cannot be played ends the test all the same.
        QTemporaryDir dir;
        QFile junk(dir.filePath(QStringLiteral("junk.wav")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("RIFF....WAVEjunk");
        junk.close();
        d()->m_micTestRunning = true;
        d()->PlayWavFile(junk.fileName());
        QTRY_VERIFY(!d()->isMicTestRunning());
        d()->m_micTestRunning = true;
        d()->PlayWavFile(dir.filePath(QStringLiteral("missing.wav")));
        QVERIFY(!d()->isMicTestRunning());
        closeDialog();
    }

    void cameraTestShowsFrames()
    {
        w->FloatingWidgetNew->Button(FloatingLayout::Env)->click();
        QTRY_VERIFY(d()->isVisible());
        QVERIFY(u()->m_rec_device_camera_cbx->count() > 0);
        QLabel* label = u()->m_rec_device_real_cam_lbl;
        QTest::mouseClick(label, Qt::LeftButton);
        QVERIFY(d()->isCamTestRunning());
        QImage first;
        auto picture = [label] { return label->pixmap(Qt::ReturnByValue).toImage(); };
        const QImage loading = iUtil::GetSvgPixmap(QStringLiteral(":/Env/cam_loading"), label->size(),
                                                   QPoint(0, 0), label->size())
                                   .toImage();
        QTRY_VERIFY_WITH_TIMEOUT(
            d()->isCamTestRunning() && label->text().isEmpty() &&
                (first = picture(), !first.isNull() && first.size() == label->size() &&
                                        first.convertToFormat(loading.format()) != loading),
            5000);
        // The test source moves: later frames differ.
        QTRY_VERIFY_WITH_TIMEOUT(picture() != first, 5000);
        // A right press stops it and the message comes back.
        QTest::mousePress(label, Qt::RightButton);
        QTRY_VERIFY(!d()->isCamTestRunning());
        QTRY_COMPARE(label->text(), d()->env(9028));
        closeDialog();
    }

    void cleanupTestCase() { w.reset(); }
};

int main(int argc, char** argv)
{
    PrivateWorld world;
    PulseServer pulse;
    if (!pulse.isRunning()) {
        qWarning("no private sound server: %s", pulse.output().constData());
        return 1;
    }
    if (!pulse.pactl({"load-module", "module-sine-source", "source_name=vsine", "frequency=440"})) {
        qWarning("sound server refused the test source");
        return 1;
    }
    qputenv("PULSE_SERVER", pulse.address());
    qputenv(devices::kTestCameraEnv, "1");
    QApplication app(argc, argv);
    TestSettingsXvfb t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_settings_xvfb.moc"
