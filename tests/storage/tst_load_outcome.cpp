// What the board becomes after an open: saved or changed, which file a save
// writes to, and whether the user is told of what could not be read.

#include "storage/ProjectLoadTask.h"

#include <QtTest>

// The jobs are filled by hand and given to outcome and failureMessage, so a row sets just the
// fields it is about. No archive is created: the path is only text, and whether the file exists is
// passed in as an argument.
class TestLoadOutcome : public QObject
{
    Q_OBJECT

private slots:
    void outcome_data()
    {
        QTest::addColumn<int>("notes");
        QTest::addColumn<bool>("fromFolder"); // work kept by an earlier run
        QTest::addColumn<bool>("contents");
        QTest::addColumn<bool>("unreadNote"); // a page file broken
        QTest::addColumn<bool>("problems");   // contents with complaints
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("name");
        QTest::addColumn<bool>("tell");
        QTest::addColumn<bool>("contentsSaved");

        using O = projectload::Outcome;
        QTest::newRow("project read whole") << 3 << false << false << false << false << true << int(O::KeepName)
                                            << false << false;
        QTest::newRow("project with a broken page")
            << 3 << false << false << true << false << false << int(O::ClearName) << true << false;
        // No unread page is reported here, so the zero count alone must clear the name and tell
        // the user.
        QTest::newRow("nothing read") << 0 << false << false << false << false << false << int(O::ClearName)
                                      << true << false;
        // Kept work counts as changed even when read whole; a broken page, in the next row, turns
        // RestoreName into ClearName.
        QTest::newRow("kept work") << 2 << true << false << false << false << false << int(O::RestoreName)
                                   << false << false;
        QTest::newRow("kept work, broken page")
            << 2 << true << false << true << false << false << int(O::ClearName) << true << false;
        QTest::newRow("contents read whole")
            << 2 << false << true << false << false << true << int(O::KeepName) << false << true;
        // Complaints make the user be told but, unlike a broken page, leave the board saved and
        // named.
        QTest::newRow("contents with complaints")
            << 2 << false << true << false << true << true << int(O::KeepName) << true << true;
        QTest::newRow("contents, nothing read")
            << 0 << false << true << false << false << false << int(O::ClearName) << true << false;
    }

    void outcome()
    {
        QFETCH(int, notes);
        QFETCH(bool, fromFolder);
        QFETCH(bool, contents);
        QFETCH(bool, unreadNote);
        QFETCH(bool, problems);
        ProjectLoadJob job;
        job.archive = QStringLiteral("/tmp/lesson.qdk");
        // True in every row, so no difference between rows can come from a half unpacked archive.
        job.opened.unpacked = true;
        if (fromFolder)
            job.folder = QStringLiteral("/tmp/work/kept");
        job.contents = contents;
        job.opened.loaded.project.notes.resize(notes);
        if (unreadNote)
            job.opened.loaded.unreadNotes = {1};
        if (problems)
            job.contentsProblems = QStringList{QStringLiteral("the recording is missing")};
        const projectload::Outcome o = projectload::outcome(&job);
        QCOMPARE(o.notes, notes);
        QTEST(o.saved, "saved");
        QTEST(int(o.name), "name");
        QTEST(o.tell, "tell");
        QTEST(o.contentsSaved, "contentsSaved");
        // The recording is offered for contents even when no note was read, so the flag is
        // compared with the input and needs no column.
        QCOMPARE(o.offerRecording, contents);
    }

    // A load whose job went missing leaves an empty board in no file.
    void noJob()
    {
        const projectload::Outcome o = projectload::outcome(nullptr);
        QCOMPARE(o.notes, 0);
        QCOMPARE(int(o.name), int(projectload::Outcome::ClearName));
        QVERIFY(!o.tell);
    }

    // The message names the file and says why, in the language's texts.
    void failureMessage_data()
    {
        QTest::addColumn<int>("loaded");
        QTest::addColumn<bool>("unpacked");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("expected");
        // With nothing loaded the reason depends on the two flags: a missing file gives 106, one
        // that is there but not unpacked 108, one unpacked without pages 102.
        QTest::newRow("gone") << 0 << false << false << "/tmp/lesson.qdk\n\n[106]\n\n[280]";
        QTest::newRow("not an archive") << 0 << false << true << "/tmp/lesson.qdk\n\n[108]\n\n[280]";
        QTest::newRow("no pages") << 0 << true << true << "/tmp/lesson.qdk\n\n[102]\n\n[280]";
        QTest::newRow("broken page") << 3 << true << true << "/tmp/lesson.qdk\n\n[283 2]";
        // The same page is unread as in the row above, yet the incomplete unpacking decides the
        // text and no page number appears.
        QTest::newRow("broken page, not all unpacked") << 3 << false << true << "/tmp/lesson.qdk\n\n[284]";
    }

    void failureMessage()
    {
        QFETCH(int, loaded);
        QFETCH(bool, unpacked);
        QFETCH(bool, exists);
        ProjectLoadJob job;
        job.archive = QStringLiteral("/tmp/lesson.qdk");
        job.opened.unpacked = unpacked;
        // Entry 1 counts from zero: the row for 283 expects it as page 2.
        if (loaded > 0)
            job.opened.loaded.unreadNotes = {1};
        // Puts the text's number in brackets, so the expected strings show which texts were
        // chosen. 283 keeps a %1 for failureMessage to fill: [283 %1] becomes [283 2].
        auto text = [](int n) { return n == 283 ? QStringLiteral("[283 %1]") : QStringLiteral("[%1]").arg(n); };
        QTEST(projectload::failureMessage(job, loaded, exists, text), "expected");
    }
};

QTEST_MAIN(TestLoadOutcome)
#include "tst_load_outcome.moc"
