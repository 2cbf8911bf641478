// The save and open roads' store without a window: each change is told by
// the signal of its aspect, a job is handed back once, the recording's name
// is used once, and the autosave and work-folder notices are told only when
// what the user was told changes.

#include "storage/ProjectStore.h"
#include "storage/WorkAutosave.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The jobs are the window's; the store only holds them.
struct ProjectSaveJob {
    int id = 0;
};
struct ProjectLoadJob {
    int id = 0;
};

class TestProjectStore : public QObject
{
    Q_OBJECT

private slots:
    void jobsAreHandedBackOnce()
    {
        ProjectStore s;
        QSignalSpy jobs(&s, &ProjectStore::jobsChanged);
        auto save = std::make_shared<ProjectSaveJob>();
        auto load = std::make_shared<ProjectLoadJob>();
        s.startSave(save);
        s.startLoad(load);
        QCOMPARE(jobs.count(), 2);
        QCOMPARE(s.state().m_saveJob, save);
        QCOMPARE(s.state().m_loadJob, load);
        QCOMPARE(s.takeSave(), save);
        QVERIFY(!s.state().m_saveJob);
        QVERIFY(!s.takeSave()); // nothing held: not told
        QCOMPARE(s.takeLoad(), load);
        QVERIFY(!s.takeLoad());
        QCOMPARE(jobs.count(), 4);
    }

    void aLoadWithNotesBringsItsView_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("boxWidth"); // the page view after the load
        QTest::addColumn<int>("lastIndex");
        QTest::newRow("with notes") << 3 << 800 << 2;
        QTest::newRow("empty or failed") << 0 << 640 << 1;
    }
    void aLoadWithNotesBringsItsView()
    {
        QFETCH(int, count);
        QFETCH(int, boxWidth);
        QFETCH(int, lastIndex);
        ProjectStore s;
        PageView before;
        before.RWidth = 640;
        s.loaded(2, before, 1);
        QSignalSpy pages(&s, &ProjectStore::pagesChanged);
        PageView view;
        view.RWidth = 800;
        s.loaded(count, view, 2);
        QCOMPARE(pages.count(), 1);
        QCOMPARE(s.state().m_loaded_note_count, count);
        QCOMPARE(s.state().m_pagebox.RWidth, boxWidth);
        QCOMPARE(s.state().m_last_note_index_read, lastIndex);
        s.setPageBox(PageView());
        QCOMPARE(s.state().m_pagebox.RWidth, 0);
        QCOMPARE(pages.count(), 2);
    }

    void theRecordingNameIsUsedOnce()
    {
        ProjectStore s;
        QSignalSpy name(&s, &ProjectStore::recordingNameChanged);
        s.nameNextRecording(QStringLiteral("lesson"));
        s.nameNextRecording(QStringLiteral("lesson"));
        QCOMPARE(name.count(), 1);
        QCOMPARE(s.takeRecordingName(), QStringLiteral("lesson"));
        QVERIFY(s.takeRecordingName().isEmpty());
        QCOMPARE(name.count(), 2);
        QVERIFY(name.at(1).at(0).toString().isEmpty());
    }

    void noticesFollowWhatWasTold()
    {
        ProjectStore s;
        QSignalSpy notices(&s, &ProjectStore::noticesChanged);
        QVERIFY(!s.tellAutosaveKept(true)); // kept from the start: nothing to tell
        QVERIFY(s.tellAutosaveKept(false));
        QVERIFY(!s.tellAutosaveKept(false));
        QVERIFY(s.state().m_bAutosaveLossTold);
        QVERIFY(s.tellAutosaveKept(true)); // "kept again" follows the told loss
        QVERIFY(!s.state().m_bAutosaveLossTold);
        QVERIFY(s.warnWorkFolder());
        QVERIFY(!s.warnWorkFolder());
        QCOMPARE(notices.count(), 3);
    }

    void theAutosaveIsToldWhenReplaced()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        ProjectStore s;
        QSignalSpy autosave(&s, &ProjectStore::autosaveChanged);
        auto a = std::make_shared<WorkAutosave>(dir.path(), AutosaveTiming(), WorkAutosave::Hooks());
        s.setAutosave(a);
        s.setAutosave(a);
        QCOMPARE(autosave.count(), 1);
        QCOMPARE(s.state().m_autosave, a);
    }
};

QTEST_GUILESS_MAIN(TestProjectStore)
#include "tst_project_store.moc"
