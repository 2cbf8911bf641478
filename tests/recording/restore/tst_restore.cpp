// The rescue of recordings left in the work folder: how leftovers are found
// and grouped, what happens to each kind, and the repair by stream copy with
// the real ffmpeg on files it makes itself.

#include "platform/untrunc/Untrunc.h"
#include "recording/restore/RecordingRestore.h"
#include "tests/common/Files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

using Groups = QStringList; // "base.ext: piece piece ... [+ extra ...]"

// Turns each group into one line of text, so a single compare checks the order of groups, pieces
// and extras together. The " + " part appears only when there are extras.
QStringList describe(const QVector<restore::Recording>& recs)
{
    QStringList out;
    for (const restore::Recording& r : recs) {
        QString line = QStringLiteral("%1.%2: %3").arg(r.base, r.ext, r.pieces.join(' '));
        if (!r.extra.isEmpty())
            line += QStringLiteral(" + ") + r.extra.join(' ');
        out.append(line);
    }
    return out;
}

// Services that stand in for the tools: a file whose text starts with "cut"
// has no length, "bad" cannot be repaired; a merge joins the texts.
struct FakeTools {
    // Each call in the order it came, with the bare file name, so a test can also check that a
    // tool was not used.
    QStringList calls;
    // The lambdas keep a pointer to this object, so it must outlive the returned Services and must
    // not be moved while they are in use. No progress callback is set here; tests that need one
    // add it.
    restore::Services services()
    {
        restore::Services s;
        s.duration = [this](const QString& p) {
            calls << "probe " + QFileInfo(p).fileName();
            const QByteArray t = readAll(p);
            // "bad" has no length either: otherwise such a file would count as whole and its
            // failing repair would never be tried.
            return t.startsWith("cut") || t.startsWith("bad") ? qint64(0) : qint64(1000);
        };
        s.repair = [this](const QString& in, const QString& out) {
            calls << "repair " + QFileInfo(in).fileName();
            const QByteArray t = readAll(in);
            // For "bad" the && stops before the write, so a failed repair makes no output. "cut c"
            // becomes "fixed cut c", which later shows that the file went through the repair.
            return !t.startsWith("bad") && writeText(out, "fixed " + t);
        };
        s.merge = [this](const QStringList& pieces, const QString& out) {
            QByteArray all;
            QStringList names;
            for (const QString& p : pieces) {
                // The ";" closes each piece, so the merged text shows both the order and the
                // borders of the pieces.
                all += readAll(p) + ";";
                names << QFileInfo(p).fileName();
            }
            calls << "merge " + names.join(' ');
            return writeText(out, all);
        };
        return s;
    }
};

bool runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // The wait also fails when the program cannot be started or needs more than 60 s. The exit
    // status is checked before the code because the code means nothing after a crash.
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

class TestRestore : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before grouping() and pairs them by the _data suffix. The column names
    // must match those fetched there.
    void grouping_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<Groups>("groups");
        QTest::newRow("pieces") << QStringList{"B.mp4", "B_1.mp4", "B_2.mp4"}
                                << Groups{"B.mp4: B.mp4 B_1.mp4 B_2.mp4"};
        // The names come in text order, where B_10 stands before B_2. Keeping that order would
        // join the tenth piece right after the first.
        QTest::newRow("ten pieces in number order") << QStringList{"B.mp4", "B_1.mp4", "B_10.mp4", "B_2.mp4"}
                                                    << Groups{"B.mp4: B.mp4 B_1.mp4 B_2.mp4 B_10.mp4"};
        QTest::newRow("two recordings")
            << QStringList{"A.mp4", "A_1.mp4", "C.mp4"} << Groups{"A.mp4: A.mp4 A_1.mp4", "C.mp4: C.mp4"};
        // Only a number after the underscore marks a piece, so "_a" stays part of the base name.
        QTest::newRow("no number, no piece") << QStringList{"clip_a.mp4"} << Groups{"clip_a.mp4: clip_a.mp4"};
        QTest::newRow("sound") << QStringList{"S.mp3", "S_1.mp3"} << Groups{"S.mp3: S.mp3 S_1.mp3"};
        QTest::newRow("flv") << QStringList{"F.flv"} << Groups{"F.flv: F.flv"};
        // Outputs of an interrupted repair or merge are listed as extras of B, since its pieces
        // are still there. B_1_fix must not become a recording of its own.
        QTest::newRow("unfinished outputs") << QStringList{"B.mp4", "B_1.mp4", "B_1_fix.mp4", "B_merge.mp4"}
                                            << Groups{"B.mp4: B.mp4 B_1.mp4 + B_1_fix.mp4 B_merge.mp4"};
        // With no piece left, the merge output is the only copy, so it counts as the piece, still
        // under the base B.
        QTest::newRow("merge output alone") << QStringList{"B_merge.mp4"} << Groups{"B.mp4: B_merge.mp4"};
        QTest::newRow("repair output beside its file") << QStringList{"C.mp4", "Vistrel_Restore_C.mp4"}
                                                       << Groups{"C.mp4: C.mp4 + Vistrel_Restore_C.mp4"};
    }
    void grouping()
    {
        QFETCH(QStringList, names);
        QFETCH(Groups, groups);
        QCOMPARE(describe(restore::groupLeftovers(names)), groups);
    }

    void leftoversAreRecordingsDirectlyInTheFolder()
    {
        QTemporaryDir dir;
        // Only the first three names qualify: the extension is matched by case, which drops d.MP4,
        // and the second dot drops e.tar.mp4.
        for (const char* name : {"a.mp4", "b.mp3", "c.flv", "d.MP4", "e.tar.mp4", "f.txt"})
            QVERIFY(writeText(dir.filePath(name), "x"));
        // A folder with a recording's name, a file one level down and a link to a good recording
        // must all be passed over.
        QDir().mkpath(dir.filePath("g.mp4"));
        QDir().mkpath(dir.filePath("h"));
        QVERIFY(writeText(dir.filePath("h/i.mp4"), "x"));
        QVERIFY(QFile::link(dir.filePath("a.mp4"), dir.filePath("j.mp4")));
        QCOMPARE(restore::leftoverFiles(dir.path()), (QStringList{"a.mp4", "b.mp3", "c.flv"}));
    }

    void eachKindOfLeftover()
    {
        QTemporaryDir dir;
        const QString work = dir.filePath("work/");
        const QString out = dir.filePath("recordings/sub"); // made when missing
        QDir().mkpath(work);
        QVERIFY(writeText(work + "A.mp4", "whole")); // moved as it is
        QVERIFY(writeText(work + "C.mp4", "cut c")); // repaired
        QVERIFY(writeText(work + "D.mp4", "bad d")); // repair fails: stays
        QVERIFY(writeText(work + "F.flv", "cut f")); // flv: moved without a look
        QVERIFY(writeText(work + "P.mp4", "p0"));    // three pieces, the last cut
        QVERIFY(writeText(work + "P_1.mp4", "p1"));
        QVERIFY(writeText(work + "P_2.mp4", "cut p2"));
        QVERIFY(writeText(work + "P_merge.mp4", "half a merge")); // redone
        QDir().mkpath(out);
        // Takes the name A would get, so A has to move to the suffix _1 and this file must keep
        // its text.
        QVERIFY(writeText(out + "/Vistrel_Restore_A.mp4", "an older restore"));

        FakeTools tools;
        QStringList percents;
        restore::Services s = tools.services();
        // There are 4 x 3 + 8 = 20 steps, so each is worth 5 percent. The missing 40 belongs to D,
        // whose share still ends at 45, so the total reaches 100.
        s.progress = [&percents](int p) { percents << QString::number(p); };
        const restore::Outcome o = restore::run(work, out, s);

        QStringList restored;
        for (const restore::Restored& r : o.restored) {
            QCOMPARE(r.folder, QDir(out).absolutePath());
            QCOMPARE(r.fullPath, r.folder + "/" + r.fileName);
            restored << r.fileName;
        }
        QCOMPARE(restored, (QStringList{"Vistrel_Restore_A_1.mp4", "Vistrel_Restore_C.mp4",
                                        "Vistrel_Restore_F.flv", "Vistrel_Restore_P.mp4"}));
        // A failure is reported by base name, without the extension, and does not stop the
        // recordings after it.
        QCOMPARE(o.failed, QStringList{"D"});
        // Three steps a single recording, eight for the paused one; the
        // failed repair of D skips its move.
        QCOMPARE(percents, (QStringList{"5", "10", "15", "20", "25", "30", "35", "45", "50", "55", "60", "65",
                                        "70", "75", "80", "85", "90", "95", "100"}));
        QCOMPARE(readAll(out + "/Vistrel_Restore_A.mp4"), QByteArray("an older restore"));
        QCOMPARE(readAll(out + "/Vistrel_Restore_A_1.mp4"), QByteArray("whole"));
        QCOMPARE(readAll(out + "/Vistrel_Restore_C.mp4"), QByteArray("fixed cut c"));
        QCOMPARE(readAll(out + "/Vistrel_Restore_F.flv"), QByteArray("cut f"));
        // Only the cut piece was repaired, and nothing of the old "half a merge" text got in.
        QCOMPARE(readAll(out + "/Vistrel_Restore_P.mp4"), QByteArray("p0;p1;fixed cut p2;"));
        // Only the failed recording is left, as it was.
        QCOMPARE(QDir(work).entryList(QDir::Files), QStringList{"D.mp4"});
        QCOMPARE(readAll(work + "D.mp4"), QByteArray("bad d"));
        // The repaired last piece reaches the merge under its own file name, P_2.mp4, and in
        // number order.
        QVERIFY(tools.calls.contains("merge P.mp4 P_1.mp4 P_2.mp4"));
        // The text of F.flv starts with "cut", so a probe would have reported no length.
        QVERIFY(!tools.calls.contains("probe F.flv"));
        QVERIFY(!tools.calls.contains("repair A.mp4"));
    }

    // One long recording: the progress rises while it is repaired and moved,
    // not only once it is done.
    void oneRecordingReportsAsItGoes()
    {
        QTemporaryDir dir;
        const QString work = dir.filePath("work/");
        QDir().mkpath(work);
        QVERIFY(writeText(work + "L.mp4", "cut l"));
        FakeTools tools;
        QStringList percents;
        restore::Services s = tools.services();
        QStringList seenAtRepair;
        // Keeps the fake repair before s.repair is replaced; the wrapper would otherwise call
        // itself without end.
        const auto repair = s.repair;
        s.repair = [&](const QString& broken, const QString& output) {
            // A copy of the percents at the moment the repair begins, before the later steps add
            // theirs.
            seenAtRepair = percents;
            return repair(broken, output);
        };
        s.progress = [&percents](int p) { percents << QString::number(p); };
        const restore::Outcome o = restore::run(work, dir.filePath("out"), s);
        // The test does not make the out folder, so this also covers a target that is missing at
        // the start.
        QCOMPARE(o.restored.size(), 1);
        // Three steps, rounded down: 100 / 3 gives 33 and 200 / 3 gives 66. Only the first is
        // reported before the repair starts.
        QCOMPARE(percents, (QStringList{"33", "66", "100"}));
        QCOMPARE(seenAtRepair, QStringList{"33"});
    }

    void failedMergeKeepsThePieces()
    {
        QTemporaryDir dir;
        const QString work = dir.filePath("work/");
        QDir().mkpath(work);
        QVERIFY(writeText(work + "B.mp4", "b0"));
        QVERIFY(writeText(work + "B_1.mp4", "b1"));
        FakeTools tools;
        restore::Services s = tools.services();
        // Fails after writing something, like a tool that dies halfway, so there is a partial
        // output to deal with.
        s.merge = [](const QStringList&, const QString& out) {
            writeText(out, "partial");
            return false;
        };
        const restore::Outcome o = restore::run(work, dir.filePath("out"), s);
        QVERIFY(o.restored.isEmpty());
        // One entry for the whole recording, not one for each piece.
        QCOMPARE(o.failed, QStringList{"B"});
        // The exact list shows both that the pieces survive and that no partial output stays in
        // the work folder.
        QCOMPARE(QDir(work).entryList(QDir::Files), (QStringList{"B.mp4", "B_1.mp4"}));
    }

    void repairByStreamCopy()
    {
        if (untrunc::ffmpegProgram().isEmpty() || untrunc::ffprobeProgram().isEmpty())
            QSKIP("ffmpeg is not installed");
        QTemporaryDir dir;
        const QString whole = dir.filePath("whole.mkv");
        // Matroska as a live recording writes it: to a stream, no index.
        QVERIFY(runTool(
            untrunc::ffmpegProgram(),
            {"-nostdin", "-v",      "error",     "-f",   "lavfi", "-i", "testsrc=size=160x120:rate=10",
             "-f",       "lavfi",   "-i",        "sine", "-t",    "4",  "-c:v",
             "libx264",  "-preset", "ultrafast", "-c:a", "aac",   "-f", "matroska",
             "-live",    "1",       "-y",        whole}));
        // Until it is closed such a file has no length.
        QCOMPARE(untrunc::durationMs(whole), qint64(0));
        const untrunc::Repair all = untrunc::repair(whole, dir.filePath("all.mp4"));
        QVERIFY2(all.ok, qPrintable(all.error));
        // The source is 4 s long; the 100 ms either way is one picture at 10 per second.
        QVERIFY2(all.durationMs >= 3900 && all.durationMs <= 4100,
                 qPrintable(QString::number(all.durationMs)));

        // Cut in the middle, as a kill leaves it.
        const QByteArray bytes = readAll(whole);
        // The content is still Matroska although the name says mp4, so the repair cannot rely on
        // the extension.
        const QString cut = dir.filePath("1700000000000.mp4");
        QVERIFY(writeText(cut, bytes.left(bytes.size() * 6 / 10)));
        const QString fixed = dir.filePath("Vistrel_Restore_1700000000000.mp4");
        const untrunc::Repair r = untrunc::repair(cut, fixed);
        QVERIFY2(r.ok, qPrintable(r.error));
        // The range is wide because 60 percent of the bytes is not exactly 60 percent of the time.
        QVERIFY2(r.durationMs > 1000 && r.durationMs < all.durationMs,
                 qPrintable(QString::number(r.durationMs)));
        // The length the repair reports must equal what a fresh probe of its output finds.
        QCOMPARE(untrunc::durationMs(fixed), r.durationMs);
        QCOMPARE(readAll(cut).size(), bytes.size() * 6 / 10); // the broken file is the caller's to delete

        // What cannot be read is no recording: nothing is left behind.
        const QString junk = dir.filePath("junk.mp4");
        QVERIFY(writeText(junk, QByteArray(4096, 'x')));
        // -1 means the file could not be read as media, unlike the 0 above for a readable file
        // without a length. A missing file gives -1 too.
        QCOMPARE(untrunc::durationMs(junk), qint64(-1));
        const untrunc::Repair bad = untrunc::repair(junk, dir.filePath("out.mp4"));
        QVERIFY(!bad.ok);
        QVERIFY(!QFile::exists(dir.filePath("out.mp4")));
        QCOMPARE(untrunc::durationMs(dir.filePath("missing.mp4")), qint64(-1));
    }
};

// Runs without a GUI application, so this test needs no display.
QTEST_GUILESS_MAIN(TestRestore)
#include "tst_restore.moc"
