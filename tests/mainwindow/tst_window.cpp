// The main window in-process on the offscreen platform: construction,
// messages from a second process over the real channel, closing and teardown.

#include "mainwindow/Note_MainDialog.h"
#include "ui_Note_MainDialog.h"

#include "core/install/InstallLayout.h"
#include "core/log/Log.h"
#include "core/settings/ConfigDefaults.h"
#include "documents/PdfLibraryBinding.h"
#include "drawing/DrawingEngine.h"
#include "panels/CustomScrollBar.h"
#include "panels/Note_BgWidget_Disp_Rotate.h"
#include "platform/crash/CrashHandler.h"
#include "platform/talvane/Talvane.h"
#include "tests/common/PrivateWorld.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QMutex>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtConcurrent>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// The window's tasks log from their own threads too.
class CapturedLog
{
public:
    // Runs inside the message handler, on whichever thread logged the line.
    void append(const QString& line)
    {
        QMutexLocker lock(&m_mutex);
        m_lines.append(line);
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_lines.clear();
    }
    // Returns a copy of the matching lines, so callers can count them after the lock is released.
    // Tests use the count to show that something was logged exactly once.
    QStringList filter(const QString& needle) const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines.filter(needle);
    }
    // The result is a position since the last clear, so two results can be compared to prove the
    // order of two steps. It is -1 when no line matches, also when `from` lies past the end.
    int indexOf(const QString& needle, int from) const
    {
        QMutexLocker lock(&m_mutex);
        for (int i = from; i < m_lines.size(); ++i)
            if (m_lines[i].contains(needle))
                return i;
        return -1;
    }

private:
    // Mutable because the const readers have to lock it too.
    mutable QMutex m_mutex;
    QStringList m_lines;
};

// Global because a Qt message handler is a plain function and cannot carry an object.
CapturedLog g_log;
// Null until initTestCase stores the handler that capture replaces; capture calls it in verbose
// runs.
QtMessageHandler g_previous = nullptr;

// Keeps only the bare text, without type or category, so tests match on the words alone. The lines
// reach the test output only when VISTREL_TEST_VERBOSE is set.
void capture(QtMsgType type, const QMessageLogContext& ctx, const QString& text)
{
    g_log.append(text);
    if (qEnvironmentVariableIsSet("VISTREL_TEST_VERBOSE"))
        g_previous(type, ctx, text);
}

int logIndex(const QString& needle, int from = 0)
{
    return g_log.indexOf(needle, from);
}

// Runs the helper program that plays the second process. The first argument picks what it sends:
// "copydata" with a kind and a path, "message" with a number and a parameter, or "close".
bool send(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(SENDER_PATH), args);
    if (!p.waitForStarted(5000))
        return false;
    // The window answers on this thread: keep its event loop turning.
    QElapsedTimer t;
    t.start();
    // Alternates up to 20 ms of this thread's events with up to 10 ms of waiting for the helper.
    // One long waitForFinished would block the window the helper is waiting for, and both would
    // stand still until the timeout.
    while (p.state() != QProcess::NotRunning && t.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        p.waitForFinished(10);
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Answers the next message box with `button`; `seen` tells whether one came.
void answerNextBox(QMessageBox::StandardButton button, bool* seen)
{
    // Call this before the step that opens the box: a modal box blocks its caller in a nested
    // event loop, and only a timer already running can reach it there. The timer belongs to qApp
    // so that it outlives this function, and `seen` must stay valid until a box has come.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, button, seen] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            *seen = true;
            // A box without the wanted button is rejected, so that the blocked caller still gets
            // control back.
            if (QAbstractButton* b = box->button(button))
                b->click();
            else
                box->reject();
            // Ends the polling after one answer; each further box needs its own call.
            timer->deleteLater();
        }
    });
    timer->start(20);
}

// Rejects any other modal dialog (a file dialog of a subsystem, say), so that
// no test waits on a window nobody answers.
void rejectStrayDialogs()
{
    auto* guard = new QTimer(qApp);
    QObject::connect(guard, &QTimer::timeout, guard, [] {
        QWidget* modal = QApplication::activeModalWidget();
        // Message boxes are left alone, since answerNextBox and the tests answer those themselves.
        if (modal && !qobject_cast<QMessageBox*>(modal)) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
    });
    guard->start(50);
}

} // namespace

// A project path no save can create, not even as root: its folder is a file.
static QString unwritableProject(const QString& name)
{
    const QString blocker = QDir::tempPath() + QStringLiteral("/not-a-folder");
    QFile f(blocker);
    // A file left by an earlier call serves as well; opening for writing creates an empty one.
    if (!f.exists() && f.open(QIODevice::WriteOnly))
        f.close();
    return blocker + QLatin1Char('/') + name;
}

// The running copy's note that a handed file does not exist.
static QMessageBox* noSuchFileBox()
{
    // Searches all widgets because the box is not modal and activeModalWidget would not return it.
    // The visibility check passes over a box that was closed but not yet deleted.
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("noSuchFileBox") && w->isVisible())
            return qobject_cast<QMessageBox*>(w);
    return nullptr;
}

// Drives a complete main window through its life: start, messages from a helper process, settings,
// closing and teardown. init builds a new window before each test function and data row, and
// cleanup destroys it, so a test may reset `w` itself to look at what teardown leaves behind. What
// cannot be read from the window is checked through the captured log, which starts empty with each
// window. Paths needed after a reset have to be copied out first.
class TestWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;

    void make()
    {
        // Cleared before the constructor runs, so the start-up lines stay in the log for the test.
        g_log.clear();
        w = std::make_unique<Note_MainDialog>(nullptr, false);
    }

private slots:
    // After QTest's own handler, so the lines reach us.
    void initTestCase()
    {
        g_previous = qInstallMessageHandler(capture);
        // A PDF library missing from this build is reported by a box; the
        // tests only need the line.
        PdfLibraryBinding::process().setMessageBox([](QWidget*, const QString&) {});
        rejectStrayDialogs();
    }
    // QTest calls this before every test function and again for each data row.
    void init() { make(); }
    // Does nothing when the test has already destroyed the window.
    void cleanup() { w.reset(); }

    void construction()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("  Vistrel"));
        QVERIFY(!w->windowIcon().isNull());
        QVERIFY(w->Form().state().m_bInitDone);
        QVERIFY(w->Form().appRunning());
        QVERIFY(w->isVisible());
        QCOMPARE(w->minimumSize(), QSize(w->Metrics().minWidth, w->Metrics().minHeight));

        // The form: every named widget, developer controls hidden.
        QCOMPARE(w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size() >= 61, true);
        for (const char* name : {"Btn_Menu", "Btn_PTMode", "label_BottomBar_4", "line_multi_4P",
                                 "progressBar_Mic", "verticalScrollBar", "horizontalScrollBar", "Btn_Master"})
            QVERIFY2(w->findChild<QWidget*>(name), name);
        QVERIFY(w->ui->listWidget_logwindow->isHidden());
        QVERIFY(w->ui->btn_test_9->isHidden());
        QVERIFY(w->ui->Btn_Color1->text().isEmpty());
        QCOMPARE(w->ui->horizontalScrollBar->singleStep(), 80);
        QCOMPARE(w->ui->verticalScrollBar->pageStep(), 80);

        // Scroll bars and form labels take their style sheets at start.
        const int bar = w->Metrics().barMargin;
        const QString vertical =
            QString("QScrollBar:vertical{width:%1px;background: transparent;}QScrollBar::handle:vertical "
                    "{background: rgba(0,0,0,153);border-radius : %2px;}QScrollBar::sub-line:vertical "
                    "{background: "
                    "none;}QScrollBar::add-line:vertical {background: none;}QScrollBar::sub-page:vertical "
                    "{background: rgba(102,102,102,102);border-radius : %2px;}QScrollBar::add-page:vertical "
                    "{background: rgba(102,102,102,102);border-radius : %2px;}")
                .arg(bar)
                .arg(bar / 2);
        // The radius is an integer half of the width: a margin of 15 would give 7. The horizontal
        // sheet differs only in the orientation word, so it too sets its thickness through
        // `width`.
        QCOMPARE(w->ui->verticalScrollBar->styleSheet(), vertical);
        QCOMPARE(w->ui->horizontalScrollBar->styleSheet(),
                 QString(vertical).replace("vertical", "horizontal"));
        QCOMPARE(w->ui->label_CheckColorBtn->styleSheet(),
                 QStringLiteral("QLabel {border-image: url(:/MainBtn/ColorSelectExt);}"));
        QCOMPARE(w->ui->notelistLabel->font().pointSize(), 20);

        // Skins from the button table, at the ratio's button size.
        QVERIFY(w->ui->Btn_Undo->styleSheet().contains("url(:/MainBtn/Undo1)"));
        QVERIFY(w->ui->Btn_Undo->styleSheet().contains("QPushButton:disabled"));
        QCOMPARE(w->ui->Btn_Undo->size(), QSize(w->Metrics().btnWidth, w->Metrics().btnHeight));
        QCOMPARE(w->BtnData().size(), 92);
        QVERIFY(!QPixmap(":/MainBtn/Undo1").isNull());

        // Logged order of the start-up steps.
        const int one = logIndex("call InitDialog1 | DONE");
        const int two = logIndex("call InitDialog2 | DONE");
        // Checking that the first index is not negative and the second is larger proves that both
        // lines were logged.
        QVERIFY(one >= 0 && two > one);
        QVERIFY(logIndex("initDialog2 End~~") < two);

        // Folders and file kinds of this edition. The home folder has no
        // documents folder: it is made along with the edition's folders.
        QCOMPARE(w->Settings().paths().m_proj_ext, QStringLiteral(".qdk"));
        QCOMPARE(w->Settings().paths().m_contents_ext, QStringLiteral(".qdc"));
        QCOMPARE(w->Settings().paths().m_app_folder, QCoreApplication::applicationDirPath());
        // The paper templates and the clip art of the build tree, laid out as installed.
        const QString share = QDir::cleanPath(w->Settings().paths().m_app_folder + "/../share/vistrel");
        QCOMPARE(w->Settings().paths().m_paper_folder, share + "/Paper/");
        QCOMPARE(w->Settings().paths().m_clipart_folder, share + "/Clipart/");
        QVERIFY(QFileInfo(w->Settings().paths().m_paper_folder + "MusicNote.pdf").isFile());
        QVERIFY(QFileInfo(w->Settings().paths().m_clipart_folder + "Shapes/Star.svg").isFile());
        QVERIFY(w->Settings().paths().m_language_folder.endsWith("/Language/"));
        QVERIFY(QFileInfo(QDir::homePath() + "/Documents/Vistrel/Vistrel_Saved_Notes").isDir());
        QCOMPARE(logIndex("cannot create folder"), -1);
        QCOMPARE(w->Settings().paths().rec_type, w->Config().Type);

        // The device timer exists and waits for a device change.
        // (unless a real device came or went meanwhile)
        QVERIFY(!w->Devices().recheckRunning() || !g_log.filter("WM_DEVICECHANGE").isEmpty());
    }

    // Uses one button throughout, so each call also has to replace what the one before it set.
    void optSetBtnSizes()
    {
        QPushButton b;
        w->OptSetBtn(&b, "NextPage", 50, 50);
        QCOMPARE(b.size(), QSize(50, 50));
        QVERIFY(!b.styleSheet().contains(":checked"));
        // A height of 0 makes both sides fall back to the metrics' button size; the width of 50 is
        // not used on its own.
        w->OptSetBtn(&b, "MoveAll", 50, 0);
        QCOMPARE(b.size(), QSize(w->Metrics().btnWidth, w->Metrics().btnHeight));
        b.setToolTip("kept");
        w->OptSetBtn(&b, "FreePen1");
        // This name leaves the button without a skin, and the sheet set for MoveAll has to go. The
        // tool tip is not touched.
        QVERIFY(b.styleSheet().isEmpty());
        QCOMPARE(b.toolTip(), QStringLiteral("kept"));
    }

    void teardownWritesSettingsAndRemovesWorkFolder()
    {
        // Copied now, because the window that knows these paths is gone when they are checked.
        const QString config = w->Settings().paths().m_config_file;
        const QString work = w->Settings().paths().m_temp_folder;
        QVERIFY(!config.isEmpty());
        QVERIFY(QFileInfo(work).isDir());
        // With the old file removed, finding one afterwards proves that teardown wrote it.
        QFile::remove(config);
        // Slots count from 0 and the file's keys from 1, so slot 1 is read back as PenColor2.
        w->Draw().tools.setSlotColor(1, QColor(255, 0, 0), 12);
        // Drops the start-up lines, so the order checked below is that of the teardown alone.
        g_log.clear();
        w.reset();

        QVERIFY(QFileInfo::exists(config));
        QVERIFY(!QFileInfo::exists(work));
        QSettings ini(config, QSettings::IniFormat);
        QCOMPARE(ini.value("PenColor/PenColor2Index").toInt(), 12);
        QCOMPARE(ini.value("PenColor/PenColor2R").toInt(), 255);

        const int before = logIndex("before SaveConfigData()");
        const int after = logIndex("after SaveConfigData()");
        const int pdf = logIndex("~Note_MainDialog() | 333");
        const int clean = logIndex("Cleaning up temporary directory:");
        const int end = logIndex("~Note_MainDialog()-END");
        // The first index is not negative and each one is larger than the last, so all five lines
        // exist and in this order: settings saved, then the PDF step, then the work folder
        // removed.
        QVERIFY(before >= 0 && before < after && after < pdf && pdf < clean && clean < end);
        QVERIFY(logIndex("Temporary directory and files successfully deleted.") > clean);
    }

    // The window goes only after a save that still holds it has finished.
    void teardownWaitsForARunningSave()
    {
        // Atomic because the task's thread and this one both use them.
        std::atomic<bool> closing{false}, finished{false};
        // The task holds on until the teardown is about to start and then works for another 100
        // ms, so the window meets a save that is still running.
        const QFuture<void> task = QtConcurrent::run([&] {
            while (!closing)
                QThread::msleep(5);
            QThread::msleep(100);
            finished = true;
        });
        w->Tasks().m_ThreadSave.setFuture(task);
        closing = true;
        w.reset();
        // Set only at the task's end, so it is true here only if the destructor waited. That wait
        // also keeps the task from outliving the local flags it refers to.
        QVERIFY(finished);
        QVERIFY(logIndex("tasks finished after") >= 0);
    }

    // After a crash the work folder is what the next start can recover from. Teardown must
    // therefore leave it in place and record the project's name, unlike the normal teardown, which
    // deletes it.
    void crashTeardownKeepsProject()
    {
        const QString work = w->Settings().paths().m_temp_folder;
        const QString config = w->Settings().paths().m_config_file;
        w->Form().setCrashed(true);
        const QString project = unwritableProject(QStringLiteral("crashed.qdk"));
        w->Project().setProjName(project);
        w.reset();
        QVERIFY(QFileInfo(work).isDir());
        QSettings ini(config, QSettings::IniFormat);
        QString recorded;
        // allKeys returns names with their group in front, so the key is found by its ending.
        for (const QString& key : ini.allKeys())
            if (key.endsWith("LastQDKName"))
                recorded = ini.value(key).toString();
        QCOMPARE(recorded, project);
    }

    void copyDataFromSecondProcess()
    {
        QTemporaryDir dir;
        const QString project = dir.filePath("lesson.qdk");
        // The upper-case ending is deliberate: the last part of this test expects the file to be
        // accepted as a PDF.
        const QString pdf = dir.filePath("handout.PDF");
        for (const QString& file : {project, pdf, dir.filePath("notes.txt")}) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // A folder with the project ending, to show that the name alone is not enough.
        QVERIFY(QDir(dir.path()).mkdir("folder.qdk"));

        // Another kind is only logged.
        QVERIFY(send({"copydata", "22", project}));
        // Retried because the line may come after the helper has ended.
        QTRY_VERIFY(logIndex("msg2->dwData : 22") >= 0);
        QCOMPARE(logIndex(project), -1);

        // Paths that are not an existing file of the forwarded kind never
        // reach an opener; the sender has its answer once they are refused.
        const QList<QStringList> refused = {
            {"20", "lesson.qdk"},
            {"20", dir.filePath("folder.qdk")},
            {"20", dir.filePath("notes.txt")},
            {"20", pdf},
            {"21", project},
        };
        // Kind 20 stands for projects and 21 for PDFs. The list tries a relative path, a folder, a
        // foreign ending, and each kind with the other's file.
        for (const QStringList& r : refused) {
            g_log.clear();
            QVERIFY(send({"copydata", r[0], r[1]}));
            QCOMPARE(g_log.filter("WM_COPYDATA | refused").size(), 1);
            // Leaves time for an opener started late to log the path. The path must still occur in
            // one line only, the refusal itself.
            QTest::qWait(50);
            QCOMPARE(g_log.filter(r[1]).size(), 1);
        }

        // A missing one is named in the window, not opened, and the board stays usable.
        for (const char* kind : {"20", "21"}) {
            // Wrapped in QByteArray to compare the characters; two const char pointers would
            // compare addresses.
            const QString missing = dir.filePath(kind == QByteArray("20") ? "missing.qdk" : "missing.pdf");
            g_log.clear();
            QVERIFY(send({"copydata", kind, missing}));
            QCOMPARE(g_log.filter("WM_COPYDATA | no such file").size(), 1);
            QMessageBox* box = nullptr;
            QTRY_VERIFY((box = noSuchFileBox()) != nullptr);
            QVERIFY2(box->text().contains(missing), qPrintable(box->text()));
            // A modal box would block the board until somebody answered it.
            QVERIFY(!box->isModal() && box->windowModality() == Qt::NonModal);
            // Its text shows whole: the path, which cannot wrap, fits on its line
            // (on a screen too narrow for it, the line takes most of the screen).
            const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            QVERIFY(label);
            // Caps the demand at three quarters of the screen: on 1920 px a path of 600 px needs
            // its 600, while one of 2000 px needs only 1440.
            const int room = box->screen()->availableGeometry().width() * 3 / 4;
            QTRY_VERIFY2(label->width() >= qMin(label->fontMetrics().horizontalAdvance(missing + "."), room) &&
                             box->rect().contains(label->geometry()),
                         qPrintable(QStringLiteral("%1 in %2").arg(label->width()).arg(box->width())));
            box->close();
            // Waits until the box is gone, so the next kind cannot find this one and take it for
            // its own.
            QTRY_VERIFY(!noSuchFileBox());
        }

        // A project file reaches the project opener, a PDF the PDF import.
        // These files are empty: the opener says so in a box, answered here.
        QTimer answer;
        // Unlike answerNextBox this keeps answering, however many boxes come, and ends with the
        // test because the timer is local.
        connect(&answer, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->reject();
        });
        answer.start(20);
        for (const QStringList& r : {QStringList{"20", project}, QStringList{"21", pdf}}) {
            g_log.clear();
            QVERIFY(send({"copydata", r[0], r[1]}));
            QTRY_VERIFY(!g_log.filter(r[1]).isEmpty());
            QCOMPARE(g_log.filter("refused").size(), 0);
        }
    }

    // The accepted codes start from a different index, so `after` proves a change. For the two
    // refused codes `after` equals `before`.
    void languageChoiceAppliesAtNextStart_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("English") << "ENG" << 5 << 1;
        QTest::newRow("last button") << "HEB" << 0 << 24;
        QTest::newRow("file code, not a button") << "ENU" << 3 << 3;
        QTest::newRow("unknown") << "XYZ" << 7 << 7;
    }

    void languageChoiceAppliesAtNextStart()
    {
        QFETCH(QString, code);
        QFETCH(int, before);
        QFETCH(int, after);
        const QString config = w->Settings().paths().m_config_file;
        const QString loaded = w->m_strLoadLanguage;
        // The value read at the end can then only come from the write that OptSetLanguage makes.
        QFile::remove(config);
        w->Settings().setLanguage(before);

        bool asked = false;
        // Armed first, because OptSetLanguage does not return until its box is answered.
        answerNextBox(QMessageBox::Ok, &asked);
        w->OptSetLanguage(code);
        // The box comes in every row, also for a code that changes nothing, and the file is
        // written in every row too.
        QVERIFY(asked);
        QCOMPARE(w->Config().language, after);
        QCOMPARE(w->m_strLoadLanguage, loaded); // the texts stay until the next start
        QCOMPARE(QSettings(config, QSettings::IniFormat).value("Normal/language").toInt(), after);
    }

    void languagePanelSlidesInBesideTheMenu()
    {
        QWidget* panel = w->Panel(QStringLiteral("LanguageWidget"));
        QVERIFY(panel);
        QVERIFY(panel->isHidden());
        w->OptLanguageWidget();
        // Retried because the panel slides in over time; hiding takes effect at once.
        QTRY_VERIFY(!panel->isHidden());
        w->OptLanguageWidget_Hide();
        QVERIFY(panel->isHidden());
    }

    void resetRestoresDefaultsKeepsLanguageAndAccount()
    {
        // A reference to the live settings, so the checks below read the values after the reset.
        const ConfigInfo& c = w->Config();
        SettingsController& s = w->Settings();
        // Every value set from here on differs from its default, so the checks can tell a reset
        // value from one left alone.
        s.setLanguage(5);
        s.setAccountField(&ConfigInfo::User_ID, QStringLiteral("teacher"));
        s.setAccountField(&ConfigInfo::Server, QStringLiteral("content.example"));
        s.setProjectFolder(QStringLiteral("/elsewhere"));
        s.setRecordOption(&ConfigInfo::Type, 1);
        w->Settings().setRecType(1);
        s.setCaptureOption(&ConfigInfo::rec_videoratio, 0);
        s.setCaptureOption(&ConfigInfo::ScreenFrameRate, 1);
        s.setCaptureOption(&ConfigInfo::AudioBitRate, 0);
        const QString config = w->Settings().paths().m_config_file;
        QFile::remove(config);

        w->OptInitConfig();
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        QCOMPARE(c.language, 5);
        QCOMPARE(c.User_ID, QStringLiteral("teacher"));
        // The server is set like the user name but does not survive the reset: it returns to the
        // built-in default.
        QCOMPARE(c.Server, QString::fromLatin1(kDefaultContentServer));
        QCOMPARE(c.proj, desktop);
        QCOMPARE(c.savenote, desktop + "/Vistrel Notes");
        QCOMPARE(w->Settings().paths().rec_type, 3);
        // The recording control's own reset values.
        QCOMPARE(c.rec_videoratio, 6);
        QCOMPARE(c.ScreenFrameRate, 5);
        QCOMPARE(c.AudioBitRate, 2);
        QVERIFY(!QFileInfo::exists(config)); // written at the next write point only
    }

    void crashReportNamesTheOpenProject()
    {
        QTemporaryDir work;
        QVERIFY(crash::install(work.path(), work.filePath("Quenda5.log")));
        w->Project().setProjName(QStringLiteral("/projects/first.qdk"));
        const QString path = QStringLiteral("/projects/수업 2.qdk");
        // A second name replaces the first, so the crash note must follow the latest project and
        // not the one known first. The non-ASCII characters check that the path's bytes survive
        // the round trip through the marker.
        w->Project().setProjName(path);
        QCOMPARE(w->Project().projName(), path);

        // The crash happens in a forked child, which inherits the installed handler and the note,
        // while the test goes on in the parent and reads the marker.
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Keeps the deliberate crash from leaving a core file.
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            ::raise(SIGSEGV);
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        // Removed before the checks that follow, since a failing one returns from the test at
        // once.
        crash::uninstall();
        // The handler must still let the signal end the process; a child that survived it would
        // reach _exit and count as a normal exit.
        QVERIFY(WIFSIGNALED(status));
        const crash::Marker marker = crash::readMarker(work.path());
        QVERIFY(marker.present);
        QCOMPARE(QFile::decodeName(marker.note), path);
    }

    void deviceChangeStartsOneRecheck()
    {
        QVERIFY(send({"message", "537", "0x8000"}));
        QTRY_VERIFY(w->Devices().recheckRunning());
        QCOMPARE(w->Devices().recheckInterval(), 100);
        // An odd starting value that a restart of the count would wipe out.
        w->Devices().setRecheckCount(3);
        QVERIFY(send({"message", "537", "0x8004"}));
        // A running re-check is left alone: ticks of 100 ms may have passed
        // meanwhile, but the count was not started again.
        QCOMPARE(w->Devices().recheckCount() % 100, 3);
        w->Devices().stopRecheck();

        // Until the window has finished its start-up, device messages must not start a re-check.
        w->Form().setInitDone(false);
        QVERIFY(send({"message", "537", "0x8000"}));
        QVERIFY(!w->Devices().recheckRunning());
        QVERIFY(send({"message", "537", "0x7"}));
        QVERIFY(!w->Devices().recheckRunning());
    }

    void outsideCloseKeepsUnsavedWork()
    {
        w->Board().markChanged();
        // The close cannot save to this path, so the work folder is the only copy of the board and
        // has to survive.
        const QString project = unwritableProject(QStringLiteral("lesson.qdk"));
        w->Project().setProjName(project);
        const QString work = w->Settings().paths().m_temp_folder;
        const QString config = w->Settings().paths().m_config_file;
        QVERIFY(send({"close"}));
        QTRY_VERIFY(!w->isVisible());
        QVERIFY(w->Form().state().m_bConfigSaved);
        QVERIFY(logIndex("MSG CONFIRM") < 0); // nobody was asked

        w.reset();
        QVERIFY(QFileInfo(work).isDir());
        QCOMPARE(g_log.filter("before SaveConfigData()").size(), 1);
        // The log has not been cleared since the start, so a count of one shows that the
        // destructor did not write the settings again after the close.
        QCOMPARE(g_log.filter("call SaveConfigData()").size(), 1); // written once, by the close
        QSettings ini(config, QSettings::IniFormat);
        // A large number of keys shows that the whole configuration was written, not just the
        // project's name.
        QVERIFY(ini.allKeys().size() > 100);
        QString recorded;
        for (const QString& key : ini.allKeys())
            if (key.endsWith("LastQDKName"))
                recorded = ini.value(key).toString();
        QCOMPARE(recorded, project);
    }

    // Goes through the three answers on one window; only the last lets it close, so their order
    // matters.
    void closeWithUnsavedWork()
    {
        w->Board().markChanged();
        bool asked = false;
        answerNextBox(QMessageBox::Cancel, &asked);
        QVERIFY(!w->close());
        QVERIFY(asked);
        QVERIFY(w->isVisible());

        // The board has no file yet: the save asks for a name, and that
        // dialog is refused here. The window closes only after a save that
        // was done, so it stays.
        asked = false;
        answerNextBox(QMessageBox::Yes, &asked);
        QVERIFY(!w->close());
        QVERIFY(asked);
        // Gives the guard from initTestCase, which looks every 50 ms, time to reject the name
        // dialog.
        QTest::qWait(300);
        QVERIFY(w->isVisible());
        QVERIFY(w->Board().state().is_save_proj);

        asked = false;
        answerNextBox(QMessageBox::No, &asked);
        QVERIFY(w->close());
        QVERIFY(asked);
    }

    void formScrollBarsAreReplaced_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("orientation");
        QTest::newRow("horizontal") << "horizontalScrollBar" << int(Qt::Horizontal);
        QTest::newRow("vertical") << "verticalScrollBar" << int(Qt::Vertical);
    }
    void formScrollBarsAreReplaced()
    {
        QFETCH(QString, name);
        QFETCH(int, orientation);
        // Only direct children are searched, by the form's own object name, which the replacement
        // has taken over.
        const QList<QScrollBar*> bars = w->findChildren<QScrollBar*>(name, Qt::FindDirectChildrenOnly);
        QCOMPARE(bars.size(), 1); // the form's own bar is gone
        auto* bar = qobject_cast<CustomScrollBar*>(bars.first());
        QVERIFY(bar);
        // The form's pointers must lead to the new bar as well, or code going through `ui` would
        // reach a deleted one.
        QVERIFY(bar == w->ui->horizontalScrollBar || bar == w->ui->verticalScrollBar);
        QCOMPARE(int(bar->orientation()), orientation);
        QCOMPARE(bar->focusPolicy(), Qt::NoFocus);
        QCOMPARE(bar->singleStep(), 80);
        QCOMPARE(bar->pageStep(), 80);
        QCOMPARE(bar->cursor().shape(), Qt::ArrowCursor);
    }

    void displayChangeShowsNoticeWhenTurnedAgainstStart_data()
    {
        // This display is not turned (Rotate_0).
        QTest::addColumn<bool>("portraitAtStart");
        QTest::addColumn<bool>("shown");
        QTest::newRow("portrait start") << true << true;
        QTest::newRow("landscape start") << false << false;
    }
    void displayChangeShowsNoticeWhenTurnedAgainstStart()
    {
        QFETCH(bool, portraitAtStart);
        QFETCH(bool, shown);
        QCOMPARE(w->GetDisplayOrientation(), QStringLiteral("Rotate_0"));
        QVERIFY(w->BgWidget_Disp_Rotate);
        QVERIFY(w->BgWidget_Disp_Rotate->isHidden());
        // Stands in for the orientation found at start; the display itself stays unturned, so only
        // the `true` row is a mismatch.
        w->Form().setPortrait(portraitAtStart);
        QVERIFY(send({"message", "126", "0"}));
        QTRY_COMPARE(w->BgWidget_Disp_Rotate->isVisible(), shown);
        // The notice is fitted to the window in both rows, even when it stays hidden.
        QCOMPARE(w->BgWidget_Disp_Rotate->geometry(), QRect(0, 0, w->width(), w->height()));
        // In a window of 1280 by 720 the text is 740 wide and starts at 270, 310, which centres it
        // both ways.
        const int textWidth = w->width() / 2 + 100;
        QCOMPARE(w->BgWidget_Disp_Rotate->label_Text->geometry(),
                 QRect(w->width() / 2 - textWidth / 2, w->height() / 2 - 50, textWidth, 100));
    }

    void turningTheDisplayBackIsUnavailable()
    {
        const QString before = w->GetDisplayOrientation();
        w->OptDisplayOrientation();
        // The request is only logged, and the orientation read before must still hold.
        QVERIFY(logIndex("OptDisplayOrientation | turning the display is not available") >= 0);
        QCOMPARE(w->GetDisplayOrientation(), before);
    }

    void hookLivesWithTheWindow()
    {
        QVERIFY(is_hook_set);
        QVERIFY(talvane::Hook::instance());
        // The window owns the hook, so destroying the window also removes the hook, and the global
        // flag has to follow.
        QCOMPARE(talvane::Hook::instance()->parent(), w.get());
        // The hook exists from the start but reports neither mouse nor shortcut keys yet.
        QVERIFY(!talvane::Hook::instance()->mouseReports());
        QVERIFY(!talvane::Hook::instance()->shortKeyInput());
        w.reset();
        QVERIFY(!talvane::Hook::instance());
        QVERIFY(!is_hook_set);
        QVERIFY(logIndex("~Note_MainDialog | bUnHook :  true") >= 0);
    }

    void escapeDoesNotClose()
    {
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QVERIFY(w->isVisible());
        w->Slot_ShowDeltaTitle(0.5);
        QCOMPARE(w->windowTitle(), QStringLiteral("Vistrel - Last Delta : 0.5"));
    }

    void recordingBlocksClose()
    {
        // Only the first flag changes; the other two are passed back as they are, because the call
        // sets all three together.
        w->Recording().setKindFlags(true, w->Rec().isRecScreen, w->Rec().isRecSound);
        bool warned = false;
        answerNextBox(QMessageBox::Yes, &warned);
        // Even Yes must not close the window while a recording runs: the box warns and offers no
        // way through.
        QVERIFY(!w->close());
        QVERIFY(warned);
        QVERIFY(w->isVisible());
        // With the flag cleared the same window closes, so the recording alone was holding it.
        w->Recording().setKindFlags(false, w->Rec().isRecScreen, w->Rec().isRecSound);
        QVERIFY(w->close());
    }
};

VISTREL_WINDOW_TEST_MAIN(TestWindow)

#include "tst_window.moc"
