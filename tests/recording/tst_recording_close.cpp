// The window closed from outside (a second copy's close message, a logout)
// while its tasks still run: it closes once they have finished, so the
// recording's video and a camera or sound recording's contents archive are
// whole, and nothing of the window is used after it has gone (the sanitizer
// run checks the latter).

#include "mainwindow/Note_MainDialog.h"
#include "tests/recording/StartRecording.h"

#include "platform/devices/DeviceLog.h"
#include "platform/kestrum/KestrumEngine.h"
#include "popups/record/Note_RecordSelectWidgetNew.h"
#include "storage/Archiver.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "tests/documents/OfficeFiles.h"
#include "tests/platform/kestrum/MediaProbe.h"
#include "toolbar/docked/Note_HorizontalWidget.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

// Each case opens its own window through openWindow(), and the closing ones start a long task,
// send the close through closeFromOutside() and let the event loop run until the window hides.
// Only then do they ask whether tasks are left, and they destroy the window before they look at
// the files on disk. One case sends no close and instead clears the running flag under a queued
// step. The recordings folder is shared by the whole run, so a case that counts files of a kind
// needs to be the one that makes them.
class TestRecordingClose : public QObject
{
    Q_OBJECT

    QTemporaryDir recordings;

    // The caller owns the window. It comes back shown but perhaps not yet exposed, so cases that
    // record wait for the exposure themselves. With the countdown and the name prompt off, a
    // recording starts without further input.
    std::unique_ptr<Note_MainDialog> openWindow()
    {
        auto w = makeTestWindow(this);
        w->Settings().setRecordFolder(recordings.path());
        w->Settings().setRecordOption(&ConfigInfo::use_countdown_recScreen, false);
        w->Settings().setRecordOption(&ConfigInfo::Name, false);
        w->Settings().setBoardOption(&ConfigInfo::dual, false);
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, 1);
        w->Settings().setCaptureOption(&ConfigInfo::ScreenFrameRate, 2);
        w->show();
        return w;
    }

    // The flag is set first because close() delivers its close event before it returns, so a flag
    // set afterwards would come too late for the handler.
    static void closeFromOutside(Note_MainDialog& w)
    {
        w.Form().setCloseFromOutside(true);
        w.close();
    }

private slots:
    void initTestCase()
    {
        qputenv("VISTREL_RECORD_INPUT", "test");
        qputenv(devices::kTestCameraEnv, "1");
        // The test ends the window itself, after checking it.
        qApp->setQuitOnLastWindowClosed(false);
    }

    void closeDuringTheRecordingSaveKeepsTheVideo()
    {
        auto w = openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        if (!w->RecordingEngine())
            QSKIP("no encoder on this machine");
        // The bar's record button offers the kinds; the screen is chosen.
        w->HorizontalWidget->OptRecord();
        w->RecordSelectWidgetNew->button(2)->click();
        QTRY_VERIFY_WITH_TIMEOUT(w->Rec().isRecScreen, 60000);
        // Two seconds on the clock give the length check below something to measure: with its 0.5
        // s tolerance, an empty or badly cut video fails.
        QTRY_VERIFY_WITH_TIMEOUT(w->Rec().m_recTime.elapsed() >= 2000, 20000);

        // Read before the close, since the window and its clock are gone by the time the video is
        // measured.
        const int clockAtClose = w->Rec().m_recTime.elapsed();
        closeFromOutside(*w);
        QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 240000);
        QVERIFY(!w->WindowTasksRunning());
        w.reset();

        const QStringList videos = QDir(recordings.path()).entryList({"Vistrel_*.mp4"}, QDir::Files);
        QCOMPARE(videos.size(), 1);
        const MediaInfo info = probeMedia(QDir(recordings.path()).filePath(videos.first()));
        QVERIFY(info.ok);
        const double clock = clockAtClose / 1000.0;
        qInfo("video %.3f s, clock at the close %.3f s", info.seconds, clock);
        // Only a lower bound: a clock of 2100 ms asks for at least 1.6 s of video, and a longer
        // one passes.
        QVERIFY2(info.seconds >= clock - 0.5,
                 qPrintable(QStringLiteral("video %1 s, clock %2 s").arg(info.seconds).arg(clock)));
    }

    // A task's step that the window gave up at its end, before it ran, never
    // runs later: it may refer to the task's stack, gone by then.
    void stepGivenUpAtTheEndNeverRuns()
    {
        auto w = openWindow();
        QVERIFY(w->Form().appRunning());
        // The step shares ownership of the counter, so even a step run too late would count in
        // valid memory and fail the comparison, not crash.
        auto ran = std::make_shared<std::atomic<int>>(0);
        std::thread task([&w, ran] { w->RunOnGuiThread([ran] { ++*ran; }); });
        QThread::msleep(200); // the step is queued; no events run here
        w->Form().setAppRunning(false);
        // The join holds the GUI thread, so the queued step cannot run to release the worker;
        // clearing the flag has to make RunOnGuiThread() return, or this would hang.
        task.join();
        // Gives a step still in the queue its chance to run; without this the count would be 0
        // whatever the window did.
        QCoreApplication::processEvents();
        QCOMPARE(ran->load(), 0);
        w->Form().setAppRunning(true);
    }

    void closeDuringAContentsSaveKeepsTheArchive_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("media");
        QTest::newRow("camera recording") << 0 << "video.mp4";
        QTest::newRow("sound recording") << 1 << "audio.mp3";
    }
    void closeDuringAContentsSaveKeepsTheArchive()
    {
        QFETCH(int, type);
        QFETCH(QString, media);
        if (Archiver::defaultProgram().isEmpty())
            QSKIP("7za is not installed");
        // A folder for each row keeps the count of one archive exact. Declared before the window,
        // it also outlives it when a failed check returns early.
        QTemporaryDir folder;
        auto w = openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        if (!w->RecordingEngine())
            QSKIP("no encoder on this machine");
        w->Settings().setRecordFolder(folder.filePath("recordings"));
        // The test input plays a tone for any named microphone.
        w->Devices().chooseMicrophone(QStringLiteral("test microphone"));
        QVERIFY(startRecording(*w, type));
        QVERIFY(w->Rec().isRec && w->Rec().isRecActive);
        QCOMPARE(bool(w->Rec().isRecSound), type == 1);
        // Both names are taken while the window lives, as the expected archive entries are built
        // from them after it is destroyed.
        const QString base = w->Rec().m_rec_file;
        const QString key = w->Board().state().m_curr_note.create_data;
        w->ClickDrawBtn(QStringLiteral("ekFree"));
        w->MousePressOpt(0, 200, 200);
        // Eight moves of (25, 8) lead from (200, 200) to (400, 264), the point where the release
        // follows.
        for (int k = 1; k <= 8; ++k)
            w->MouseMoveOpt(0, 200 + 25 * k, 200 + 8 * k, false, true);
        w->MouseReleaseOpt(0, 400, 264);
        QTRY_VERIFY_WITH_TIMEOUT(w->Rec().m_recTime.elapsed() >= 2000, 20000);

        // The close stops the recording; its save goes on while the window waits.
        const int clockAtClose = w->Rec().m_recTime.elapsed();
        closeFromOutside(*w);
        // close() has returned and the window is still up, so the close was put off and not
        // carried out at once.
        QVERIFY(w->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 240000);
        QVERIFY(!w->WindowTasksRunning());
        QVERIFY2(w->Rec().m_bRecSaveOk, qPrintable(w->Rec().m_strRecSaveError));
        w.reset();

        const QStringList archives = QDir(folder.filePath("recordings")).entryList({"*.qdc"}, QDir::Files);
        QCOMPARE(archives.size(), 1);
        const QString archive = QDir(folder.filePath("recordings")).filePath(archives.first());
        Archiver archiver;
        QStringList entries;
        QVERIFY(archiver.list(archive, &entries));
        QStringList files;
        // The entry equal to the base name is the folder itself and is left out, so that only its
        // contents are compared.
        for (const QString& e : entries)
            if (e != base)
                files << e;
        QStringList expected{"Notes.xml",
                             "StrData.dat",
                             media,
                             base + ".pdf",
                             base + "_0.jpg",
                             key + ".xml",
                             "thumbnail_" + key + ".jpg",
                             "New_Event_p0.xml",
                             "New_EventFP_p0.xml"};
        for (QString& e : expected)
            e = base + "/" + e;
        // Both lists are sorted because the order in the archive does not matter; a missing or an
        // extra file still fails.
        std::sort(files.begin(), files.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(files, expected);

        // The recording in it holds what the clock showed at the close.
        const Archiver::Result unpacked = archiver.unpack(archive, folder.filePath("unpacked"));
        QVERIFY2(unpacked.ok(), qPrintable(unpacked.output));
        const MediaInfo info = probeMedia(folder.filePath("unpacked/" + base + "/" + media));
        QVERIFY(info.ok);
        // A camera recording must have a picture width, a sound recording none.
        QCOMPARE(info.width > 0, type == 0);
        const double clock = clockAtClose / 1000.0;
        qInfo("%s %.3f s, clock at the close %.3f s", qPrintable(media), info.seconds, clock);
        QVERIFY2(info.seconds >= clock - 0.5,
                 qPrintable(QStringLiteral("%1 s, clock %2 s").arg(info.seconds).arg(clock)));
    }

    void closeDuringAConversionWaitsForIt()
    {
        QTemporaryDir dir;
        const QString soffice = office::findSoffice();
        if (soffice.isEmpty())
            QSKIP("LibreOffice is not installed");
        officefiles::write(dir.filePath("letter.fodt"), officefiles::twoPageText());
        const QString docx =
            officefiles::saveAs(soffice, dir.filePath("profile"), dir.filePath("letter.fodt"), "docx");
        QVERIFY(!docx.isEmpty());
        // With the source gone, the letter.pdf looked for at the end has to come from the DOCX.
        QVERIFY(QFile::remove(dir.filePath("letter.fodt")));

        auto w = openWindow();
        QVERIFY(w->Conversion().converter());
        w->StartOfficeConversion(docx, "DOCX");
        QVERIFY(w->Conversion().running());
        // A window that closes has nothing to tell about the conversion.
        QStringList told;
        // A modal box runs its own event loop, in which this timer still fires. Each visible box
        // is noted and answered, so an unexpected one fails the check below and does not stall the
        // wait.
        QTimer boxes;
        connect(&boxes, &QTimer::timeout, [&told] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                    told << box->text();
                    box->done(QMessageBox::Yes);
                }
            }
        });
        boxes.start(20);
        closeFromOutside(*w);
        QVERIFY(w->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 300000);
        QVERIFY(!w->WindowTasksRunning());
        QVERIFY2(told.isEmpty(), qPrintable(told.join("; ")));
        w.reset();
        // Checked after the window is gone: the conversion was waited for and left its result, not
        // cut off by the close.
        QVERIFY(QFileInfo::exists(dir.filePath("letter.pdf")));
    }
};

VISTREL_WINDOW_TEST_MAIN(TestRecordingClose)
#include "tst_recording_close.moc"
