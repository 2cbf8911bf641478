// The save of a stopped recording: merge, length, the result's name and
// place, the cue file, the hand-over to the packing, and what a failure
// keeps. The engine is a fake whose merge joins the pieces' bytes.

#include "recording/save/RecordSaveJob.h"

#include <QtTest>

using namespace recsave;

namespace
{

// Keeps what SetMergeParam hands over and acts on it in MergeRecording, which writes the joined
// file and then a report; ReadLineMergeDataKeyword looks for its keyword in that report. So the
// order is SetMergeParam, MergeRecording, then the reading. The other overrides return fixed
// values and do no work.
class FakeEngine : public kestrum::KestrumEngine
{
public:
    QString folder;
    QString firstPiece;
    // When false, MergeRecording still counts the call but writes neither a result nor a report,
    // so a caller waiting for the keyword gets an empty string each time.
    bool mergeWorks = true;
    // Reads as 90,500 ms: one minute is 60,000 and 30.50 s is 30,500. The sound test computes its
    // event shift from it.
    QString duration = QStringLiteral("0:01:30.50");
    int merges = 0;

    void ConfigSetting(const kestrum::EngineConfig&) override {}
    int StartRecording(int) override { return 1; }
    int StopRecording() override { return 1; }
    QString ReadLineData() override { return QString(); }
    QString ReadLineMergeData() override { return QString(); }
    // Reads the whole report again on each call and hands the keyword back if it occurs anywhere
    // in the text. A report that does not exist yet gives an empty string, the same answer as a
    // report without the keyword.
    QString ReadLineMergeDataKeyword(QString keyword) override
    {
        QFile report(folder + QStringLiteral("/mergereport.log"));
        if (!report.open(QIODevice::ReadOnly))
            return QString();
        const QString text = QString::fromUtf8(report.readAll());
        return text.contains(keyword) ? keyword : QString();
    }
    void DeviceSave(QString) override {}
    QString GetDeviceList() override { return QString(); }
    QString GetDurationTime(QString) override { return duration; }
    int SuspendRecording() override { return 1; }
    int ResumeRecording(int, int) override { return 1; }
    void MergeRecording(int pauseCount) override
    {
        ++merges;
        if (!mergeWorks)
            return;
        // Splits at the first dot: 1765950000123.mp3 gives the base 1765950000123 and the
        // extension mp3. A base with a dot in it would lose its tail to the extension.
        const QString base = firstPiece.section('.', 0, 0);
        const QString ext = firstPiece.section('.', 1);
        QFile out(QStringLiteral("%1/%2_merge.%3").arg(folder, base, ext));
        out.open(QIODevice::WriteOnly);
        // There is one piece more than there are pauses. The first has no suffix and the later
        // ones end in _1, _2 and so on, so three pauses join four pieces, in recording order.
        for (int i = 0; i <= pauseCount; ++i) {
            QFile piece(i == 0 ? QStringLiteral("%1/%2").arg(folder, firstPiece)
                               : QStringLiteral("%1/%2_%3.%4").arg(folder, base).arg(i).arg(ext));
            piece.open(QIODevice::ReadOnly);
            out.write(piece.readAll());
        }
        // Both files close when the function returns, so a caller that finds the keyword
        // afterwards also finds the finished result.
        QFile report(folder + QStringLiteral("/mergereport.log"));
        report.open(QIODevice::WriteOnly);
        // Has the form of ffmpeg's closing statistics. A keyword that does not occur in this line
        // is never found, and the merge then looks unfinished.
        report.write("video:1kB audio:1kB subtitle:0kB other streams:0kB global headers:0kB\n");
    }
    void DeviceAvailableSetting(QString, QString, int) override {}
    bool GPUHardwareCheck(QString, int) override { return false; }
    void SetAbnormalRecStop() override {}
    // Must come before MergeRecording and before the report is read, since both build their paths
    // from the folder kept here.
    void SetMergeParam(QString f, QString first) override
    {
        folder = f;
        firstPiece = first;
    }
    bool IsEncoderRunning() const override { return false; }
};

// A missing file and an empty one both give an empty array, so only a comparison with some bytes
// also proves that the file exists.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces what the file held; the folder must exist already. A failed QVERIFY leaves only this
// helper: the test is marked as failed, but its caller runs on.
void write(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

// Each test fills the work folder through request(), takes the hooks it needs from hooks() and
// runs a RecordSaveJob, then looks at the outcome and at the files on disk. The temporary folder
// is shared by all tests, so init() and request() clear its two subfolders.
class TestRecordSave : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Ends in a slash, while recordings() does not; the paths put together in the tests depend on
    // this difference.
    QString work() const { return m_dir.path() + QStringLiteral("/work/"); }
    QString recordings() const { return m_dir.path() + QStringLiteral("/Recordings"); }

    // Writes the pieces a recording with this many pauses leaves, each holding its own number as
    // its content. After a merge the bytes show which pieces went in and in what order: "0123" for
    // three pauses.
    SaveRequest request(int type, int pauses, const QString& ext)
    {
        // Also removes the mergereport.log of an earlier run. If it stayed, the fake would find
        // the keyword in it and a merge that did nothing would look finished.
        QDir(work()).removeRecursively();
        QDir().mkpath(work());
        SaveRequest r;
        r.recordType = type;
        r.workFolder = work();
        r.baseName = QStringLiteral("1765950000123");
        r.pauseCount = pauses;
        r.recExtension = ext == QLatin1String("flv") ? 1 : 0;
        r.recordingsFolder = recordings();
        // A fixed stamp makes the result's name predictable and lets two saves in one test compete
        // for it.
        r.stamp = QStringLiteral("2026-12-17_051500");
        r.progressText = QStringLiteral("Saving");
        r.mergeTimeoutMs = 500;
        for (int i = 0; i <= pauses; ++i)
            write(work() + (i == 0 ? QStringLiteral("%1.%2").arg(r.baseName, ext)
                                   : QStringLiteral("%1_%2.%3").arg(r.baseName).arg(i).arg(ext)),
                  QByteArray::number(i));
        return r;
    }

    // Replaces the outside world: a file with any content probes as 1000, an empty or missing one
    // as -1, sleeping returns at once and the clock stands at 20,000 ms. Tests override single
    // hooks on the returned copy.
    static SaveHooks hooks()
    {
        SaveHooks h;
        h.probe = [](const QString& file) { return QFileInfo(file).size() > 0 ? qint64(1000) : qint64(-1); };
        h.sleepMs = [](int) {};
        h.clockMs = [] { return 20000; };
        return h;
    }

private slots:
    // Runs before each test and each data row, so the default names are free again. The folder is
    // not made anew: a test that needs it beforehand has to create it.
    void init() { QDir(recordings()).removeRecursively(); }

    void screenRecordingGetsAFreeNameAndItsCueFile()
    {
        FakeEngine engine;
        SaveRequest r = request(2, 0, QStringLiteral("mp4"));
        // The times are in milliseconds and the cue file shows seconds with three decimals: 12345
        // becomes 12.345, and 17000.5 comes out as 17.000.
        r.cueMarks = {
            {12345, QStringLiteral("S")}, {15000, QStringLiteral("E")}, {17000.5, QStringLiteral("S")}};
        SaveOutcome out = RecordSaveJob(engine, r, hooks()).run();
        QVERIFY2(out.ok, qPrintable(out.error));
        QCOMPARE(engine.merges, 0); // one piece: nothing to merge
        QCOMPARE(out.fullPath, recordings() + QStringLiteral("/Vistrel_2026-12-17_051500.mp4"));
        QCOMPARE(out.fileName, QStringLiteral("Vistrel_2026-12-17_051500.mp4"));
        QCOMPARE(readAll(out.fullPath), QByteArray("0"));
        // The piece is moved to its new name, not copied.
        QVERIFY(!QFile::exists(work() + QStringLiteral("1765950000123.mp4")));
        // The last marker was a start: an end 350 ms after the clock follows.
        QCOMPARE(readAll(out.cuePath), QByteArray("    12.345\t\tS\n    15.000\t\tE\n    17.000\t\tS\n"
                                                  "    20.350\t\tE\n"));

        // A second recording in the same second takes the next free name.
        r = request(2, 0, QStringLiteral("mp4"));
        // This list ends with an end marker, so no closing line is added and the file has just
        // these two.
        r.cueMarks = {{1000, QStringLiteral("S")}, {2000, QStringLiteral("E")}};
        out = RecordSaveJob(engine, r, hooks()).run();
        QVERIFY(out.ok);
        // The number goes before the extension, and the cue file takes the same number, so the
        // pair stays together.
        QCOMPARE(out.fullPath, recordings() + QStringLiteral("/Vistrel_2026-12-17_051500_2.mp4"));
        QCOMPARE(out.cuePath, recordings() + QStringLiteral("/Vistrel_2026-12-17_051500_2.cue"));
        QCOMPARE(readAll(out.cuePath), QByteArray("     1.000\t\tS\n     2.000\t\tE\n"));
    }

    void cueLag_data()
    {
        QTest::addColumn<bool>("pc");
        QTest::addColumn<QSize>("area");
        QTest::addColumn<int>("lag");
        // Without pc sound the size does not count: even a 4k area keeps the plain 350 ms.
        QTest::newRow("no pc sound") << false << QSize(3840, 2160) << 350;
        QTest::newRow("4k") << true << QSize(3840, 2160) << 1350;
        QTest::newRow("beyond 4k") << true << QSize(5120, 2880) << 1350;
        QTest::newRow("1080p") << true << QSize(1920, 1080) << 1150;
        QTest::newRow("720p") << true << QSize(1280, 720) << 950;
        // One pixel narrower than the 720p row at the same height, which is enough to drop from
        // 950 to 850 ms.
        QTest::newRow("small") << true << QSize(1279, 720) << 850;
    }
    void cueLag()
    {
        QFETCH(bool, pc);
        QFETCH(QSize, area);
        // QTEST compares with the "lag" column of the current row, so that column is not fetched
        // above.
        QTEST(cueLagMs(pc, QRect(QPoint(0, 0), area)), "lag");
    }

    void pausedFlvRecordingIsMergedAndItsPiecesGo()
    {
        FakeEngine engine;
        QVector<int> values;
        SaveHooks h = hooks();
        h.status = [&](const QString&, int v, int) { values << v; };
        // The lambda in h writes into the local values list, so the job has to run while that list
        // is alive, as it does here.
        const SaveOutcome out = RecordSaveJob(engine, request(3, 3, QStringLiteral("flv")), h).run();
        QVERIFY2(out.ok, qPrintable(out.error));
        QCOMPARE(out.fileName, QStringLiteral("Vistrel_2026-12-17_051500.flv"));
        QCOMPARE(readAll(out.fullPath), QByteArray("0123"));
        QCOMPARE(values.last(), 100);
        // Neither the four pieces nor the merged file may stay in the work folder.
        QCOMPARE(QDir(work()).entryList({QStringLiteral("*.flv")}, QDir::Files), QStringList());
        QVERIFY(out.cuePath.isEmpty()); // no markers, no cue file
    }

    // Runs the same request twice against one existing target, first with a merge that fails and
    // then with one that works. The old lesson has to survive the first run and give way in the
    // second.
    void promptNameReplacesAnOldFileOnlyOnSuccess()
    {
        FakeEngine engine;
        QDir().mkpath(recordings());
        const QString named = recordings() + QStringLiteral("/lesson.flv");
        write(named, "old lesson");

        engine.mergeWorks = false; // the merge never reports
        SaveRequest r = request(2, 2, QStringLiteral("flv"));
        r.promptPath = named;
        SaveOutcome out = RecordSaveJob(engine, r, hooks()).run();
        QVERIFY(!out.ok);
        QVERIFY(out.error.contains(QStringLiteral("kept")));
        QCOMPARE(readAll(named), QByteArray("old lesson"));
        // Two pauses make three pieces. Here they are moved to a folder below the recordings,
        // unlike after a failed stop, where they stay in the work folder.
        QCOMPARE(out.keptFiles.size(), 3);
        for (const QString& f : out.keptFiles)
            QVERIFY2(f.startsWith(out.keptFolder) && QFile::exists(f), qPrintable(f));
        QVERIFY(out.keptFolder.startsWith(recordings()));

        engine.mergeWorks = true;
        // The pieces have to be written again, because the failed run took them out of the work
        // folder.
        r = request(2, 2, QStringLiteral("flv"));
        r.promptPath = named;
        out = RecordSaveJob(engine, r, hooks()).run();
        QVERIFY2(out.ok, qPrintable(out.error));
        QCOMPARE(out.fullPath, named);
        QCOMPARE(readAll(named), QByteArray("012"));
        QCOMPARE(QDir(recordings()).entryList({QStringLiteral("*.replaced")}, QDir::Files), QStringList());
    }

    void unplayableRecordingIsKeptNotReported()
    {
        FakeEngine engine;
        SaveRequest r = request(2, 0, QStringLiteral("mp4"));
        // Truncates the piece request() has just written. The probe then gives -1 and the job must
        // not report a result.
        write(work() + QStringLiteral("1765950000123.mp4"), QByteArray()); // cut to nothing
        const SaveOutcome out = RecordSaveJob(engine, r, hooks()).run();
        QVERIFY(!out.ok);
        QVERIFY(out.fullPath.isEmpty());
        QCOMPARE(out.keptFiles.size(), 1);
        QVERIFY(QFile::exists(out.keptFiles.first()));
    }

    void failedStopLeavesEveryPieceForTheRepair()
    {
        FakeEngine engine;
        SaveRequest r = request(2, 2, QStringLiteral("mp4"));
        r.failure = QStringLiteral("the encoder did not close the recording");
        bool ended = false;
        SaveHooks h = hooks();
        h.recordingEnded = [&] { ended = true; };
        // The expectation has to be set before the job runs. QTest fails the test if no such
        // warning comes, so this also checks that the failure is logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("did not close"));
        const SaveOutcome out = RecordSaveJob(engine, r, h).run();
        QVERIFY(!out.ok);
        // The end of the recording is announced even though the save did not take place.
        QVERIFY(ended);
        QCOMPARE(out.error, r.failure);
        QCOMPARE(engine.merges, 0);
        QCOMPARE(out.keptFolder, work());
        QCOMPARE(out.keptFiles.size(), 3);
        for (const QString& f : out.keptFiles)
            QVERIFY2(f.startsWith(work()) && QFile::exists(f), qPrintable(f));
        // The recordings folder need not exist at all, since nothing was to be stored in it.
        QVERIFY(!QDir(recordings()).exists() || QDir(recordings()).isEmpty());
    }

    void soundRecordingIsRetimedAndHandedToThePacking()
    {
        FakeEngine engine;
        SaveRequest r = request(1, 2, QStringLiteral("mp3"));
        // The two times leave 100,000 - 10,000 = 90,000 ms. The file's length is 90,500 ms, so the
        // events have to move by the 500 ms between them, plus the addition for the abnormal stop.
        r.recEndTime = 100000;
        r.recPauseTime = 10000;
        r.abnormalStop = true;
        QVector<int> shifts;
        QString packed;
        bool ended = false;
        SaveHooks h = hooks();
        h.shiftEvents = [&](int s) { shifts << s; };
        h.recordingEnded = [&] { ended = true; };
        // The content is read inside the hook, so the merged file must be complete when the
        // packing is called and not just when run() returns.
        h.pack = [&](const QString& media) {
            packed = media;
            PackOutcome p;
            p.ok = readAll(media) == "012";
            p.fullPath = recordings() + QStringLiteral("/x.qdc");
            return p;
        };
        SaveOutcome out = RecordSaveJob(engine, r, h).run();
        QVERIFY2(out.ok, qPrintable(out.error));
        QVERIFY(ended);
        QCOMPARE(shifts, QVector<int>{850}); // 90 500 - 90 000 + 350 after an abnormal stop
        QCOMPARE(packed, work() + QStringLiteral("1765950000123_merge.mp3"));
        QCOMPARE(out.fullPath, recordings() + QStringLiteral("/x.qdc"));
        // The question mark stands for exactly one character: the pattern finds the pieces _1 and
        // _2 but not the _merge file.
        QCOMPARE(QDir(work()).entryList({QStringLiteral("1765950000123_?.mp3")}, QDir::Files), QStringList());

        // An unusable length moves nothing; a failed packing is no success.
        engine.duration = QStringLiteral("90.5");
        // Drops the 850 of the first run; otherwise the check for no shift below could not hold.
        shifts.clear();
        h.pack = [](const QString&) {
            PackOutcome p;
            p.error = QStringLiteral("7za failed");
            return p;
        };
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unreadable"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("7za failed"));
        out = RecordSaveJob(engine, request(1, 0, QStringLiteral("mp3")), h).run();
        QVERIFY(!out.ok);
        QVERIFY(shifts.isEmpty());
        QVERIFY(out.error.contains(QStringLiteral("7za failed")));
        QCOMPARE(out.keptFiles.size(), 1);
    }
};

// Runs on a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestRecordSave)
#include "tst_record_save.moc"
