// A screen recording in the running window on the real engine, recording the
// encoder's test picture: record, pause, resume, stop; the video lands in the
// recordings folder, plays, has even sides, the chosen frame rate and the
// length the clock shows, without the pause.

#include "mainwindow/Note_MainDialog.h"

#include "platform/kestrum/KestrumEngine.h"
#include "popups/record/Note_RecordSelectWidgetNew.h"
#include "recording/controls/Note_PauseWidget.h"
#include "recording/widgets/RecordingResources.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "tests/platform/kestrum/MediaProbe.h"
#include "toolbar/docked/Note_HorizontalWidget.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace
{
// Mean difference of the colour channels over `r`.
double meanDiff(const QImage& a, const QImage& b, const QRect& r)
{
    double sum = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * r.width() * r.height());
}
} // namespace

class TestRecordingReal : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;
    QTemporaryDir recordings;

    // A short screen recording into its own folder; its eighth frame.
    QImage recordFrame(bool watermark)
    {
        QTemporaryDir folder;
        w->Settings().setRecordFolder(folder.path());
        w->Settings().setRecordOption(&ConfigInfo::use_watermark_recScreen, watermark);
        // The bar's record button offers the kinds; the screen is chosen.
        w->HorizontalWidget->OptRecord();
        w->RecordSelectWidgetNew->button(2)->click();
        if (!QTest::qWaitFor([this] { return w->Rec().isRecScreen; }, 20000))
            return QImage();
        QTest::qWait(1500);
        w->HorizontalWidget->OptRecord();
        if (!QTest::qWaitFor([this] { return !w->Tasks().m_ThreadSave.isRunning() && !w->Rec().isRecScreen; }, 120000))
            return QImage();
        QTest::qWait(200);
        const QStringList videos = QDir(folder.path()).entryList({"Vistrel_*.mp4"}, QDir::Files);
        w->Settings().setRecordFolder(recordings.path());
        return videos.size() == 1 ? decodeFrame(QDir(folder.path()).filePath(videos.first()), 8)
                                        .convertToFormat(QImage::Format_RGB32)
                                  : QImage();
    }

private slots:
    void initTestCase()
    {
        qputenv("VISTREL_RECORD_INPUT", "test");
        w = makeTestWindow(this);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        if (!w->RecordingEngine())
            QSKIP("no encoder on this machine");
        w->Settings().setRecordFolder(recordings.path());
        w->Settings().setRecordOption(&ConfigInfo::use_countdown_recScreen, false);
        w->Settings().setRecordOption(&ConfigInfo::Name, false);
        w->Settings().setBoardOption(&ConfigInfo::dual, false);
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, 1);
        w->Settings().setCaptureOption(&ConfigInfo::ScreenFrameRate, 2); // 15 frames per second
    }
    void cleanupTestCase() { w.reset(); }

    void watermarkInTheVideo()
    {
        // The same frame of the test picture with the setting on and off.
        const QImage on = recordFrame(true);
        const QImage off = recordFrame(false);
        QVERIFY(!on.isNull() && !off.isNull());
        QCOMPARE(on.size(), off.size());
        InitRecordingResources();
        const QImage mark(QStringLiteral(":/Recording/watermark"));
        QVERIFY(!mark.isNull());
        // The picture sits 16 pixels in from the bottom right corner.
        const QRect at(QPoint(on.width() - mark.width() - 16, on.height() - mark.height() - 16), mark.size());
        QImage expected = off;
        QPainter(&expected).drawImage(at.topLeft(), mark);
        const double onToMarked = meanDiff(on, expected, at);
        const double offToMarked = meanDiff(off, expected, at);
        const double elsewhere = meanDiff(on, off, QRect(0, 0, on.width(), at.top()));
        qInfo("mark region: on %.1f, off %.1f from the marked picture; above it %.1f", onToMarked,
              offToMarked, elsewhere);
        QVERIFY(onToMarked < 10);
        QVERIFY(offToMarked > 3 * onToMarked + 10);
        QVERIFY(elsewhere < 6);
    }

    void recordPauseResumeStop()
    {
        // The bar's record button offers the kinds; the screen is chosen.
        w->HorizontalWidget->OptRecord();
        w->RecordSelectWidgetNew->button(2)->click();
        QTRY_VERIFY_WITH_TIMEOUT(w->Rec().isRecScreen, 20000);
        QTest::qWait(2500);

        // The guard of the test window would answer the pause dialog with
        // stop; the pause overlay answers it with resume first.
        for (QTimer* t : findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
            t->stop();
        QElapsedTimer paused;
        QTimer::singleShot(1500, this, [this] { w->PauseWidget->resumeButton()->click(); });
        paused.start();
        w->OptRecordPause();
        const qint64 pausedMs = paused.elapsed();
        for (QTimer* t : findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
            t->start(50);
        // The resume waits for the encoder's first position in its new piece.
        QTRY_VERIFY_WITH_TIMEOUT(!w->Rec().isRecPause, 20000);
        QVERIFY(pausedMs >= 1000);

        QTest::qWait(2500);
        const int clockAtStop = w->Rec().m_recTime.elapsed();
        w->HorizontalWidget->OptRecord();
        QTRY_VERIFY_WITH_TIMEOUT(!w->Tasks().m_ThreadSave.isRunning() && !w->Rec().isRecScreen, 120000);
        QTest::qWait(200);

        QVERIFY2(w->Rec().m_bRecSaveOk, qPrintable(w->Rec().m_strRecSaveError));
        const QStringList videos = QDir(recordings.path()).entryList({"Vistrel_*.mp4"}, QDir::Files);
        QCOMPARE(videos.size(), 1);
        const MediaInfo info = probeMedia(QDir(recordings.path()).filePath(videos.first()));
        QVERIFY(info.ok);
        QCOMPARE(info.width % 2, 0);
        QCOMPARE(info.height % 2, 0);
        QCOMPARE(info.frameRate, QStringLiteral("15/1"));
        // The resume set the clock back to the pause position: the video is as
        // long as the clock, and the paused span is in neither.
        const double clock = clockAtStop / 1000.0;
        qInfo("video %.3f s, clock %.3f s", info.seconds, clock);
        QVERIFY2(qAbs(info.seconds - clock) <= 0.5,
                 qPrintable(QStringLiteral("video %1 s, clock %2 s").arg(info.seconds).arg(clock)));
        QVERIFY(info.seconds < clock + pausedMs / 1000.0 - 0.5);
    }
};

VISTREL_WINDOW_TEST_MAIN(TestRecordingReal)
#include "tst_recording_real.moc"
