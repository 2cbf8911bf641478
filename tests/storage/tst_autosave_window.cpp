// The autosave of the real main window: strokes on an unsaved board reach the
// work folder without a save, a board in its file has none, an outside close
// keeps the latest work, and work read back stays unsaved under its name.

#include "mainwindow/Note_MainDialog.h"

#include "core/log/Log.h"
#include "drawing/DrawingEngine.h"
#include "storage/AutosaveFlow.h"
#include "storage/ProjectFlow.h"
#include "storage/WorkAutosave.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"

#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Takes the text of every message box as it shows.
class BoxTexts : public QObject
{
public:
    QStringList texts;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(o))
                texts << box->text();
        return false;
    }
};

class TestAutosaveWindow : public QObject
{
    Q_OBJECT

    BoxTexts m_boxes;

    std::unique_ptr<Note_MainDialog> w;
    QTemporaryDir m_out;

    QString work() const { return QDir::cleanPath(w->Settings().paths().m_temp_folder); }

    void stroke(QPoint from)
    {
        w->MousePressOpt(0, from.x(), from.y());
        for (int k = 1; k <= 6; ++k)
            w->MouseMoveOpt(0, from.x() + 8 * k, from.y() + 5 * k, false, true);
        w->MouseReleaseOpt(0, from.x() + 48, from.y() + 30);
    }

    int strokesOnBoard() const { return w->Draw().store.EMList[0].size(); }

    // Strokes the autosave holds; -1 without one.
    int strokesKept(QString* project = nullptr) const
    {
        const QString folder = autosave::folderIn(work());
        if (folder.isEmpty())
            return -1;
        autosave::Info info;
        autosave::readInfo(folder, &info);
        if (project)
            *project = info.project;
        QTemporaryDir scratch;
        return projectfolder::read(folder, scratch.path(), scratch.path(), w->ProjectRoads().snapshot().view)
            .project.events.EMList[0]
            .size();
    }

    bool waitForTasks()
    {
        return QTest::qWaitFor(
            [this] {
                return !w->Tasks().m_ThreadRecordSave.isRunning() && !w->Tasks().m_ThreadLoad.isRunning() && !w->Store().state().m_saveJob &&
                       !w->Store().state().m_loadJob;
            },
            60000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_out.isValid());
        qputenv("VISTREL_AUTOSAVE_INTERVAL_MS", "400");
        qputenv("VISTREL_AUTOSAVE_PAUSE_MS", "50");
    }

    void init()
    {
        w = makeTestWindow(this);
        // The test program has no language folder beside it: the messages
        // get their texts from the source tree's file.
        QVERIFY(w->readFile(VISTREL_SOURCE_DIR "/resources/Language/ENU.lng"));
        w->InitNewBoardNote(1);
    }

    void cleanup() { w.reset(); }

    void unsavedStrokesReachTheWorkFolder()
    {
        QCOMPARE(strokesKept(), -1);
        stroke({200, 200});
        stroke({200, 300});
        QTRY_COMPARE_WITH_TIMEOUT(strokesKept(), 2, 20000);
        QString project;
        strokesKept(&project);
        QCOMPARE(project, QString());

        // Saved into its file: the autosave goes.
        w->Project().setProjName(m_out.filePath("lesson.qdk"));
        w->OptSaveFile(false);
        QVERIFY(waitForTasks());
        QVERIFY(w->Board().state().m_bProjectSaved);
        QTRY_COMPARE_WITH_TIMEOUT(strokesKept(), -1, 20000);

        // Changed again: kept again, under the file's name.
        stroke({200, 400});
        QTRY_COMPARE_WITH_TIMEOUT(strokesKept(&project), 3, 20000);
        QCOMPARE(project, m_out.filePath("lesson.qdk"));
    }

    // A work folder that stops taking the autosave (full, failing) is told
    // once with the folder, not at every failed write, and told again once
    // the work is kept again.
    void lostAutosaveIsToldOnceEachWay()
    {
        if (!qEnvironmentVariableIsSet("LD_PRELOAD"))
            QSKIP("the failing-calls shim is not preloaded");
        qApp->installEventFilter(&m_boxes);
        m_boxes.texts.clear();
        stroke({200, 200});
        QTRY_COMPARE_WITH_TIMEOUT(strokesKept(), 1, 20000);
        const int writes = w->Autosaves().work().writesDone();

        qputenv("VISTREL_FAIL_IO", ("write:28:" + work() + "/*/Event_*.xml").toLocal8Bit());
        QSignalSpy ended(&w->Autosaves().work(), &WorkAutosave::writeFinished);
        for (int k = 0; k < 3; ++k) {
            stroke({200, 250 + 40 * k});
            QVERIFY(ended.wait(20000));
            QCOMPARE(ended.last().at(0).toBool(), false);
        }
        qunsetenv("VISTREL_FAIL_IO");
        QTRY_COMPARE_WITH_TIMEOUT(m_boxes.texts.size(), 1, 5000);
        const QString folder = QDir::toNativeSeparators(work());
        QVERIFY2(m_boxes.texts[0].contains(folder), qPrintable(m_boxes.texts[0]));
        QVERIFY(m_boxes.texts[0].contains("no longer kept for recovery"));
        QCOMPARE(strokesKept(), 1); // the last good autosave stays

        stroke({200, 400});
        QTRY_VERIFY_WITH_TIMEOUT(w->Autosaves().work().writesDone() > writes, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(m_boxes.texts.size(), 2, 5000);
        QCOMPARE(m_boxes.texts[1], w->text(LangGroup::Messages, 344).arg(folder));
        QCOMPARE(strokesKept(), 5);
        QTest::qWait(300);
        QCOMPARE(m_boxes.texts.size(), 2);
        qApp->removeEventFilter(&m_boxes);
    }

    void outsideCloseKeepsTheLatestWork()
    {
        stroke({300, 200});
        QTRY_COMPARE_WITH_TIMEOUT(strokesKept(), 1, 20000);
        // Drawn right before the close: no timer has written it yet.
        stroke({300, 300});
        const QString folder = work();
        w->Form().setCloseFromOutside(true);
        w->close();
        QCOMPARE(strokesKept(), 2);
        w.reset(); // the window ends; its unsaved work stays for the next start
        QVERIFY(!autosave::folderIn(folder).isEmpty());
        autosave::discard(folder);
    }

    void normalEndRemovesIt()
    {
        stroke({300, 200});
        QTRY_COMPARE_WITH_TIMEOUT(strokesKept(), 1, 20000);
        const QString folder = work();
        w.reset();
        QVERIFY(autosave::folderIn(folder).isEmpty());
    }

    void restoredWorkStaysUnsavedUnderItsName()
    {
        stroke({300, 200});
        stroke({300, 260});
        stroke({300, 320});
        w->Project().setProjName(m_out.filePath("named.qdk"));
        stroke({300, 380});
        QTRY_COMPARE_WITH_TIMEOUT(strokesKept(), 4, 20000);
        // The autosave as a killed run leaves it, read by a new board.
        const QString kept = m_out.filePath("kept");
        QVERIFY(QDir().rename(autosave::folderIn(work()), kept));
        w->Project().clearProjName();
        w->InitNewBoardNote(1);
        w->Board().markSaved();
        QCOMPARE(strokesOnBoard(), 0);

        w->ProjectRoads().restoreWork(kept, m_out.filePath("named.qdk"));
        QVERIFY(waitForTasks());
        QTRY_VERIFY(!w->Store().state().m_loadJob);
        QCOMPARE(strokesOnBoard(), 4);
        QVERIFY(w->Board().state().is_save_proj);
        QCOMPARE(w->Project().projName(), m_out.filePath("named.qdk"));
        // The work is kept anew in this run's own folder.
        QTRY_COMPARE_WITH_TIMEOUT(strokesKept(), 4, 20000);
    }

    // A killed run's autosave holds the picture of a picture page; the next
    // start makes its first board before it restores, and that board's
    // clearing of page pictures must leave the kept work alone.
    void restoredPicturePageKeepsItsPicture()
    {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        const QString source = m_out.filePath("photo.png");
        QVERIFY(picture.save(source));
        autosave::Snapshot s;
        s.project.view = w->ProjectRoads().snapshot().view;
        NoteInfo note;
        note.type = ntPicture;
        note.name = QStringLiteral("photo.png");
        note.path = source;
        note.page = -1;
        note.create_data = QStringLiteral("20260101000000001");
        s.project.notes.append(note);
        autosave::WriterState state;
        QVERIFY(autosave::write(work(), s, state));
        const QString kept = autosave::folderIn(work()) + QStringLiteral("/photo.png");
        QVERIFY(QFileInfo::exists(kept));

        w->InitNewBoardNote(1);
        QVERIFY(QFileInfo::exists(kept));
        w->ProjectRoads().restoreWork(autosave::folderIn(work()), QString());
        QVERIFY(waitForTasks());
        QTRY_VERIFY(!w->Store().state().m_loadJob);
        QCOMPARE(w->Board().state().m_note_datas.size(), 1);
        QCOMPARE(QImage(w->Board().state().m_note_datas[0].path).size(), picture.size());
        autosave::discard(work());
    }
};

VISTREL_WINDOW_TEST_MAIN(TestAutosaveWindow)
#include "tst_autosave_window.moc"
