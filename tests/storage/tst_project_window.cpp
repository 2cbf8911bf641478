// The save question of a new lecture and of the open roads in the real main
// window: the board is replaced only after its save has succeeded; a project
// that fails to open leaves an unnamed board; save and open show their
// progress and close it at the end, also after a failure.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
#include "panels/progress/Note_ProgressWidget2.h"
#include "storage/Archiver.h"
#include "tests/common/ChooseFile.h"
#include "tests/common/Files.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <memory>

namespace
{

// How the next modal dialogs are answered: as soon as one shows, before
// the test window's own guard rejects what is left.
QMessageBox::StandardButton g_answer = QMessageBox::Cancel;
QString g_openPath; // chosen in an open dialog; empty: cancelled
int g_questions = 0;
QStringList g_told; // texts of the message boxes that only tell

void answer(QWidget* modal)
{
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        if (!box->button(QMessageBox::Yes)) {
            box->accept(); // told: its text was taken when it showed
            return;
        }
        ++g_questions;
        if (QAbstractButton* b = box->button(g_answer))
            b->click();
        else
            box->reject();
    } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
        if (files->acceptMode() == QFileDialog::AcceptOpen && !g_openPath.isEmpty()) {
            if (!putIntoChooser(files, g_openPath))
                qWarning() << "chooser holds" << files->selectedFiles() << "not" << g_openPath;
            static_cast<QDialog*>(files)->accept();
        } else {
            files->reject();
        }
    }
}

class DialogAnswerer : public QObject
{
protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(o); box && !box->button(QMessageBox::Yes))
                g_told << box->text();
        if (e->type() == QEvent::Show && (qobject_cast<QMessageBox*>(o) || qobject_cast<QFileDialog*>(o))) {
            QPointer<QWidget> dialog = static_cast<QWidget*>(o);
            QTimer::singleShot(0, dialog, [dialog] {
                if (dialog && dialog->isVisible())
                    answer(dialog);
            });
        }
        return false;
    }
};

} // namespace

class TestProjectWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;
    QTemporaryDir m_out;
    DialogAnswerer m_answerer;

    void stroke(QPoint from)
    {
        w->MousePressOpt(0, from.x(), from.y());
        for (int k = 1; k <= 6; ++k)
            w->MouseMoveOpt(0, from.x() + 8 * k, from.y() + 5 * k, false, true);
        w->MouseReleaseOpt(0, from.x() + 48, from.y() + 30);
    }

    bool progressShown() const { return !w->ProgressWidget2->isHidden(); }

    bool waitForTasks()
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (!w->Tasks().m_ThreadRecordSave.isRunning() && !w->Tasks().m_ThreadLoad.isRunning() && !w->Store().state().m_saveJob &&
                !w->Store().state().m_loadJob && w->isEnabled() && !progressShown())
                return true;
        }
        return false;
    }

    // A path whose folder cannot be made: a file stands in its way.
    QString unwritablePath()
    {
        const QString blocked = m_out.filePath("file");
        QFile f(blocked);
        if (!f.exists() && f.open(QIODevice::WriteOnly))
            f.close();
        return blocked + "/sub/lesson.qdk";
    }

    QString savedProject(const QString& name)
    {
        const QString archive = m_out.filePath(name);
        w->Project().setProjName(archive);
        w->OptSaveFile(false);
        return waitForTasks() && w->Board().state().m_bProjectSaved ? archive : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_out.isValid());
        qApp->installEventFilter(&m_answerer);
    }
    void init()
    {
        g_answer = QMessageBox::Cancel;
        g_openPath.clear();
        g_questions = 0;
        g_told.clear();
        w = makeTestWindow(this);
        // The test program has no language folder beside it: the messages
        // get their texts from the source tree's file.
        QVERIFY(w->readFile(VISTREL_SOURCE_DIR "/resources/Language/ENU.lng"));
        w->InitNewBoardNote(1);
    }
    void cleanup()
    {
        if (!w)
            return;
        w->Board().markSaved();
        w.reset();
    }

    // Closed by another program, nobody answers a question: the file keeps
    // its bytes and the changes stay in the work folder for the next start.
    void outsideCloseLeavesTheFileAndKeepsTheWork()
    {
        if (Archiver::defaultProgram().isEmpty())
            QSKIP("7za is not installed");
        stroke(QPoint(100, 100));
        const QString archive = savedProject("outside.qdk");
        QVERIFY(!archive.isEmpty());
        QFile file(archive);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        file.close();
        stroke(QPoint(200, 100));
        QVERIFY(w->Board().state().is_save_proj);
        w->Form().setCloseFromOutside(true);
        QVERIFY(w->close());
        QCOMPARE(g_questions, 0);
        QVERIFY(w->Form().state().m_bKeepWorkForRecovery);
        QVERIFY(w->Config().LastIsCrash);
        QCOMPARE(w->Config().LastQDKName, archive);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), saved);
    }

    // Yes to the question, then a save that does not happen: the board
    // stays with its changes and its name.
    void unsavedBoardStaysWhenItsSaveFails_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("named"); // false: the save dialog comes and is cancelled
        QTest::newRow("new lecture, save dialog cancelled") << "new" << false;
        QTest::newRow("new lecture, save failed") << "new" << true;
        QTest::newRow("open, save dialog cancelled") << "open" << false;
        QTest::newRow("open, save failed") << "open" << true;
        QTest::newRow("open a given file, save failed") << "given" << true;
    }
    void unsavedBoardStaysWhenItsSaveFails()
    {
        QFETCH(QString, road);
        QFETCH(bool, named);
        // A project that the open roads would otherwise put in the board's place.
        QString other;
        if (road != "new") {
            if (Archiver::defaultProgram().isEmpty())
                QSKIP("7za is not installed");
            stroke(QPoint(400, 300));
            other = savedProject("other.qdk");
            QVERIFY(!other.isEmpty());
            w->Project().clearProjName();
            w->Project().clearProjName();
        }
        stroke(QPoint(100, 100));
        stroke(QPoint(200, 100));
        const int objects = w->GetTotalObjectCount();
        const QString name = named ? unwritablePath() : QString();
        w->Project().setProjName(name);
        QVERIFY(w->Board().state().is_save_proj);

        g_answer = QMessageBox::Yes;
        g_openPath = other;
        if (road == "new")
            w->OptNewLecture();
        else if (road == "open")
            w->OptOpenFile();
        else
            w->OpenQDSFile(other);
        QVERIFY(waitForTasks());
        QCOMPARE(g_questions, 1);
        QCOMPARE(w->GetTotalObjectCount(), objects);
        QCOMPARE(w->Board().state().m_note_datas.size(), 1);
        QVERIFY(w->Board().state().is_save_proj);
        QVERIFY(!w->Board().state().m_bProjectSaved);
        if (road != "given")
            QCOMPARE(w->Project().projName(), name);
    }

    // An archiver that hangs (a stalled network folder) while the open
    // roads wait for the asked save: the window goes on answering, the
    // archiver is stopped after its stall limit, and the save ends as a
    // failed one that is told; the board stays, unsaved, not replaced.
    void stalledSaveEndsAsAFailedOne_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("open") << "open";
        QTest::newRow("open a given file") << "given";
    }
    void stalledSaveEndsAsAFailedOne()
    {
        if (Archiver::defaultProgram().isEmpty())
            QSKIP("7za is not installed");
        QFETCH(QString, road);
        stroke(QPoint(400, 300));
        const QString other = savedProject("other.qdk");
        QVERIFY(!other.isEmpty());
        stroke(QPoint(100, 100));
        const int objects = w->GetTotalObjectCount();
        const QString archive = m_out.filePath("stalled.qdk");
        w->Project().setProjName(archive);

        QTemporaryDir bin;
        const QString hang = bin.filePath("hang7za.sh");
        QVERIFY(writeText(hang, "#!/bin/sh\nexec sleep 30\n"));
        QFile::setPermissions(hang, QFile::permissions(hang) | QFile::ExeOwner);
        qputenv("VISTREL_ARCHIVER", hang.toLocal8Bit());
        qputenv("VISTREL_ARCHIVER_STALL_MS", "1500");
        bool answeredDuringTheSave = false;
        QTimer::singleShot(700, this, [&] { answeredDuringTheSave = w->Tasks().m_ThreadRecordSave.isRunning(); });

        g_answer = QMessageBox::Yes;
        g_openPath = other;
        QElapsedTimer t;
        t.start();
        if (road == "open")
            w->OptOpenFile();
        else
            w->OpenQDSFile(other);
        const qint64 took = t.elapsed();
        QVERIFY(waitForTasks());
        qunsetenv("VISTREL_ARCHIVER");
        qunsetenv("VISTREL_ARCHIVER_STALL_MS");
        QVERIFY(answeredDuringTheSave);
        QVERIFY2(took < 15000, qPrintable(QString::number(took)));
        QCOMPARE(w->GetTotalObjectCount(), objects);
        QVERIFY(w->Board().state().is_save_proj);
        QVERIFY(!w->Board().state().m_bProjectSaved);
        QVERIFY(!QFileInfo::exists(archive));
        QCOMPARE(g_told.size(), 1);
        QVERIFY2(g_told[0].contains(w->text(LangGroup::Messages, 345).section('%', 0, 0)),
                 qPrintable(g_told[0]));
        QVERIFY(g_told[0].contains(QDir::toNativeSeparators(m_out.path())));
    }

    void savedBoardMakesWayForTheNewOne()
    {
        if (Archiver::defaultProgram().isEmpty())
            QSKIP("7za is not installed");
        stroke(QPoint(100, 100));
        w->Project().setProjName(m_out.filePath("kept.qdk"));
        g_answer = QMessageBox::Yes;
        w->OptNewLecture();
        QVERIFY(waitForTasks());
        QVERIFY(QFileInfo(m_out.filePath("kept.qdk")).isFile());
        QCOMPARE(w->GetTotalObjectCount(), 0);
        QVERIFY(w->Project().projName().isEmpty());
    }

    void failedOpenLeavesAnUnnamedBoard()
    {
        const QString bad = m_out.filePath("damaged.qdk");
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("the user's file, not an archive");
        f.close();
        w->OpenQDSFile(bad);
        QVERIFY(waitForTasks());
        QCOMPARE(w->Store().state().m_loaded_note_count, 0);
        QVERIFY(w->Project().projName().isEmpty());
        QVERIFY(w->Project().projName().isEmpty());
        QCOMPARE(g_told.size(), 1);
        QVERIFY(g_told[0].contains(w->text(LangGroup::Messages, 108)));
        QVERIFY(g_told[0].contains(w->text(LangGroup::Messages, 280)));

        // The next save asks for a name (refused here) and leaves the file alone.
        stroke(QPoint(100, 100));
        w->OptSaveFile(false);
        QVERIFY(waitForTasks());
        QVERIFY(!w->Board().state().m_bProjectSaved);
        QVERIFY(w->Project().projName().isEmpty());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("the user's file, not an archive"));
    }

    // A close while an open still reads: the window waits for it and goes
    // without telling that it failed, as no question may hold up the end.
    void openEndingDuringTheCloseTellsNothing()
    {
        const QString bad = m_out.filePath("damaged-at-close.qdk");
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not an archive");
        f.close();
        w->OpenQDSFile(bad);
        w.reset();
        QVERIFY2(g_told.isEmpty(), qPrintable(g_told.join(QLatin1Char('\n'))));
    }

    // A work folder that cannot take the save: the file keeps what it had,
    // the board stays unsaved, and the user is told why.
    void failedSaveKeepsTheFileAndTells()
    {
        if (Archiver::defaultProgram().isEmpty())
            QSKIP("7za is not installed");
        stroke(QPoint(100, 100));
        const QString archive = savedProject("kept.qdk");
        QVERIFY(!archive.isEmpty());
        const QByteArray before = readAll(archive);
        stroke(QPoint(200, 200));
        const QString blocked = unwritablePath();
        w->Settings().setTempFolder(blocked.left(blocked.lastIndexOf("/sub")) + "/work/");
        w->OptSaveFile(false);
        QVERIFY(waitForTasks());
        QVERIFY(!w->Board().state().m_bProjectSaved);
        QVERIFY(w->Board().state().is_save_proj);
        QCOMPARE(readAll(archive), before);
        QCOMPARE(g_told.size(), 1);
        QVERIFY(g_told[0].contains(w->text(LangGroup::Messages, 104)));
        QVERIFY(g_told[0].contains(w->text(LangGroup::Messages, 280)));
        QVERIFY(g_told[0].contains(w->text(LangGroup::Messages, 281).section('\n', 0, 0)));
    }

    // Each write, sync and rename of a save fails in turn (the preloaded
    // shim fails the call for the matching path, in this program and in the
    // archiver it starts): the file keeps its bytes, the board stays unsaved,
    // and the message names the folder that failed and why.
    void failedStepKeepsTheFileAndTells_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("where"); // "work/<pattern>", "out/<pattern>" or "out"
        QTest::addColumn<int>("reason");    // text of the reason, 0: no reason but the folder
        QTest::newRow("page file") << "write" << EIO << "work/*/Event_0.xml" << 341;
        QTest::newRow("note list") << "write" << ENOSPC << "work/*/Notes.xml" << 341;
        QTest::newRow("archive on a full disk") << "write" << ENOSPC << "out/.lesson.qdk.*.tmp" << 340;
        QTest::newRow("archive not writable") << "write" << EACCES << "out/.lesson.qdk.*.tmp" << 281;
        QTest::newRow("archive sync") << "fsync" << EIO << "out/.lesson.qdk.*.tmp" << 341;
        QTest::newRow("rename") << "rename" << EIO << "out/lesson.qdk" << 341;
        QTest::newRow("folder sync") << "fsync" << EIO << "out" << 341;
    }
    void failedStepKeepsTheFileAndTells()
    {
        if (Archiver::defaultProgram().isEmpty())
            QSKIP("7za is not installed");
        if (!qEnvironmentVariableIsSet("LD_PRELOAD"))
            QSKIP("the failing-calls shim is not preloaded");
        QFETCH(QString, call);
        QFETCH(int, error);
        QFETCH(QString, where);
        QFETCH(int, reason);
        const QString out = QDir::cleanPath(m_out.filePath(QTest::currentDataTag()).replace(' ', '_'));
        QVERIFY(QDir().mkpath(out));
        const QString work = QDir::cleanPath(w->Settings().paths().m_temp_folder);
        stroke(QPoint(100, 100));
        const QString archive = out + "/lesson.qdk";
        w->Project().setProjName(archive);
        w->OptSaveFile(false);
        QVERIFY(waitForTasks() && w->Board().state().m_bProjectSaved);
        const QByteArray before = readAll(archive);
        stroke(QPoint(200, 200));

        const QString folder = where.startsWith("work") ? work : out;
        const QString pattern = where == "out" ? out : folder + where.mid(where.indexOf('/'));
        qputenv("VISTREL_FAIL_IO",
                QStringLiteral("%1:%2:%3").arg(call).arg(error).arg(pattern).toLocal8Bit());
        w->OptSaveFile(false);
        const bool ended = waitForTasks();
        qunsetenv("VISTREL_FAIL_IO");
        QVERIFY(ended);
        QVERIFY(!w->Board().state().m_bProjectSaved);
        QVERIFY(w->Board().state().is_save_proj);
        QCOMPARE(readAll(archive), before);
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{"lesson.qdk"});
        QCOMPARE(g_told.size(), 1);
        QVERIFY2(g_told[0].contains(QDir::toNativeSeparators(folder)), qPrintable(g_told[0]));
        QVERIFY2(g_told[0].contains(w->text(LangGroup::Messages, reason).section('\n', 0, 0)),
                 qPrintable(g_told[0]));
        if (reason == 341)
            QVERIFY2(g_told[0].contains(QString::fromLocal8Bit(std::strerror(error))) ||
                         where.startsWith("work"),
                     qPrintable(g_told[0]));
        QVERIFY(g_told[0].contains(w->text(LangGroup::Messages, 280)));

        // Once the disk answers again the same board saves.
        g_told.clear();
        w->OptSaveFile(false);
        QVERIFY(waitForTasks() && w->Board().state().m_bProjectSaved);
        QVERIFY(readAll(archive) != before);
        QVERIFY(g_told.isEmpty());
    }

    // A project forwarded by a second start while the board is being saved
    // is opened once the save has ended, and the save is whole.
    void forwardedOpenWaitsForTheSave()
    {
        if (Archiver::defaultProgram().isEmpty())
            QSKIP("7za is not installed");
        stroke(QPoint(100, 100));
        stroke(QPoint(100, 200));
        stroke(QPoint(100, 300));
        const QString other = savedProject("other.qdk");
        QVERIFY(!other.isEmpty());
        w->InitNewBoardNote(1);
        stroke(QPoint(300, 100));
        const QString archive = m_out.filePath("saved-while-forwarded.qdk");
        w->Project().setProjName(archive);
        w->OptSaveFile(false);
        QVERIFY(w->Tasks().m_ThreadRecordSave.isRunning() || w->Store().state().m_saveJob);
        w->OpenQDSFile(other);
        QVERIFY(QTest::qWaitFor([&] { return waitForTasks() && w->Project().projName() == other; }, 60000));
        QVERIFY(waitForTasks());
        QCOMPARE(w->GetTotalObjectCount(), 3);
        QVERIFY(g_told.isEmpty());

        Archiver archiver;
        QStringList entries;
        QVERIFY(archiver.list(archive, &entries));
        QVERIFY(entries.contains("Event_0.xml"));
        w->OpenQDSFile(archive);
        QVERIFY(waitForTasks());
        QCOMPARE(w->GetTotalObjectCount(), 1);
    }

    // A second, different project handed over during the same save is not
    // taken silently in place of the first: it is refused and the user told
    // which one waits; the first opens once the save has ended.
    void secondForwardDuringTheSaveIsRefused()
    {
        if (Archiver::defaultProgram().isEmpty())
            QSKIP("7za is not installed");
        stroke(QPoint(100, 100));
        const QString first = savedProject("first.qdk");
        QVERIFY(!first.isEmpty());
        stroke(QPoint(100, 200));
        const QString second = savedProject("second.qdk");
        QVERIFY(!second.isEmpty());
        w->InitNewBoardNote(1);
        stroke(QPoint(300, 100));
        w->Project().setProjName(m_out.filePath("saving.qdk"));
        w->OptSaveFile(false);
        QVERIFY(w->Tasks().m_ThreadRecordSave.isRunning() || w->Store().state().m_saveJob);
        w->OpenQDSFile(first);
        w->OpenQDSFile(first); // the same one again is no second project
        w->OpenQDSFile(second);
        QVERIFY(QTest::qWaitFor([&] { return waitForTasks() && w->Project().projName() == first; }, 60000));
        QVERIFY(waitForTasks());
        QCOMPARE(w->GetTotalObjectCount(), 1);
        QCOMPARE(g_told.size(), 1);
        QVERIFY2(g_told[0].contains(QDir::toNativeSeparators(first)) &&
                     g_told[0].contains(QDir::toNativeSeparators(second)),
                 qPrintable(g_told[0]));
        QVERIFY(g_told[0].contains(w->text(LangGroup::Messages, 346).section('\n', 0, 0).section('%', 0, 0)));
    }

    // A file whose archive reports damage opens with what could be read, is
    // said to be damaged, and is not replaced by the next save.
    void damagedOpenIsToldAndNotReplaced()
    {
        if (Archiver::defaultProgram().isEmpty())
            QSKIP("7za is not installed");
        stroke(QPoint(100, 100));
        stroke(QPoint(200, 100));
        const QString archive = savedProject("damaged-later.qdk");
        QVERIFY(!archive.isEmpty());
        QByteArray bytes = readAll(archive);
        const int at = bytes.indexOf("<FP ");
        QVERIFY(at > 0);
        bytes[at + 3] = '"'; // a point of the first stroke: the page no longer parses from there
        QFile f(archive);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();

        w->InitNewBoardNote(1);
        w->OpenQDSFile(archive);
        QVERIFY(waitForTasks());
        QVERIFY(w->Store().state().m_loaded_note_count > 0);
        QCOMPARE(g_told.size(), 1);
        QVERIFY(w->Project().projName().isEmpty());
        QVERIFY(w->Board().state().is_save_proj);
        // The next save asks for a new name (cancelled here): the file stays.
        w->OptSaveFile(false);
        QVERIFY(waitForTasks());
        QCOMPARE(readAll(archive), bytes);
    }

    void saveAndOpenShowTheirProgress()
    {
        if (Archiver::defaultProgram().isEmpty())
            QSKIP("7za is not installed");
        stroke(QPoint(100, 100));
        const QString archive = m_out.filePath("progress.qdk");
        w->Project().setProjName(archive);
        w->OptSaveFile(false);
        QVERIFY(progressShown());
        QCOMPARE(w->ProgressWidget2->label_Title->text(), w->text(LangGroup::Menu, 802));
        QVERIFY(!w->isEnabled());
        QVERIFY(waitForTasks());
        QVERIFY(w->Board().state().m_bProjectSaved);

        w->OpenQDSFile(archive);
        QVERIFY(progressShown());
        QCOMPARE(w->ProgressWidget2->label_Title->text(), w->text(LangGroup::Menu, 801));
        QVERIFY(waitForTasks());
        QCOMPARE(w->Store().state().m_loaded_note_count, 1);
        QCOMPARE(w->ProgressWidget2->progressBar->value(), 100);

        // A failed save closes it as well.
        stroke(QPoint(200, 200));
        w->Project().setProjName(unwritablePath());
        w->OptSaveFile(false);
        QVERIFY(waitForTasks());
        QVERIFY(!w->Board().state().m_bProjectSaved);
    }

    // Save answered to a close: the window stays, disabled under the save's
    // progress, while the events go on; it closes only once the save has
    // ended, and the file is whole.
    void closeAnsweredSaveClosesOnceSaved()
    {
        if (Archiver::defaultProgram().isEmpty())
            QSKIP("7za is not installed");
        w->show();
        for (int i = 0; i < 6; ++i)
            stroke(QPoint(100 + 60 * i, 100 + 40 * i));
        const QString archive = m_out.filePath("closing.qdk");
        w->Project().setProjName(archive);
        QVERIFY(w->Board().state().is_save_proj);

        int ticksWhileSaving = 0;
        bool savedBeforeHidden = true;
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&] {
            if (w->isVisible() && progressShown())
                ++ticksWhileSaving;
            if (!w->isVisible() && w->Tasks().m_ThreadRecordSave.isRunning())
                savedBeforeHidden = false;
        });
        tick.start(0);
        g_answer = QMessageBox::Yes;
        QVERIFY(!w->close());
        QCOMPARE(g_questions, 1);
        QVERIFY(w->isVisible());
        QVERIFY(progressShown());
        QVERIFY(!w->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 60000);
        tick.stop();
        QVERIFY(savedBeforeHidden);
        QVERIFY(ticksWhileSaving > 0);
        QVERIFY(!w->WindowTasksRunning());
        QVERIFY(w->Board().state().m_bProjectSaved);
        QVERIFY(!w->Board().state().is_save_proj);
        Archiver archiver;
        QStringList entries;
        QVERIFY(archiver.list(archive, &entries));
        QVERIFY2(entries.contains("Event_0.xml"), qPrintable(entries.join(' ')));
        QVERIFY(g_told.isEmpty());
    }
};

VISTREL_WINDOW_TEST_MAIN(TestProjectWindow)

#include "tst_project_window.moc"
