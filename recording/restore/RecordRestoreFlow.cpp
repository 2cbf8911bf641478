/*
 * Finds recordings left over in the work folder, asks the user about them, restores them on a
 * worker thread and then offers the last restored one. Control runs from startUp to ask and start
 * on the window's thread, then to runRestore on the thread pool, and back to finished. A shared
 * RecordRestoreJob links the two sides: start fills in the folders, the worker writes the outcome,
 * and finished reads it once the task is over. Progress goes out through signals of the job's
 * relay. setParts must come first; without a window, startUp, ask and finished return at once.
 */
#include "recording/restore/RecordRestoreFlow.h"

#include "core/language/LanguageTexts.h"
#include "core/util/iUtil.h"
#include "panels/progress/Note_ProgressWidget2.h"
#include "platform/kestrum/EncoderCommand.h"
#include "platform/process/Process.h"
#include "platform/untrunc/Untrunc.h"
#include "recording/control/RecordingController.h"
#include "recording/controls/SelectDlg.h"
#include "recording/restore/RecordRestoreJob.h"
#include "recording/restore/RecordingRestore.h"
#include "recording/restore/RestoreProgressRelay.h"
#include "settings/SettingsController.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/overlay/WindowModeController.h"

#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QtConcurrent>

namespace
{

// Merges are stream copies; even hours take well under this.
constexpr int kMergeTimeoutMs = 180000;

// Gives two spellings of a folder one form, so they can be compared as strings: "/tmp/a/../work/"
// becomes "/tmp/work". Symbolic links are not resolved.
QString cleanFolder(const QString& folder)
{
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

// Ends encoders of this user that still write into the work folder: the run
// that started them is gone, and its files must stop growing before they
// are repaired. No other encoder is touched.
void endOrphanEncoders(const QString& workFolder)
{
    const QString ffmpeg = untrunc::ffmpegProgram();
    if (ffmpeg.isEmpty())
        return;
    // Resolves links, so an encoder started through a link to the same program still matches.
    const QString program = QFileInfo(ffmpeg).canonicalFilePath();
    const QString folder = cleanFolder(workFolder);
    for (const process::Info& info : process::list()) {
        if (info.exe.isEmpty() || QFileInfo(info.exe).canonicalFilePath() != program)
            continue;
        bool writesHere = false;
        for (const QString& arg : process::arguments(info.pid)) {
            // Only arguments with this prefix are looked at. From "file:/tmp/work/a.flv" the 5
            // characters are cut and "/tmp/work" is compared, so a file in a subfolder does not
            // match.
            if (!arg.startsWith(QLatin1String("file:")))
                continue;
            writesHere = writesHere || cleanFolder(QFileInfo(arg.mid(5)).absolutePath()) == folder;
        }
        if (!writesHere)
            continue;
        qDebug() << "restore | ending the encoder left running :" << info.pid;
        process::terminate(info.pid, true);
        // Gives the process time to be gone before the next step reads its files; the wait is
        // limited and its result does not stop the restore.
        process::waitForExit(info.pid, 5000);
    }
}

// The pieces joined by stream copy into `output`.
bool mergePieces(const QStringList& pieces, const QString& output)
{
    const QString ffmpeg = untrunc::ffmpegProgram();
    if (ffmpeg.isEmpty() || pieces.isEmpty())
        return false;
    // Lies next to the output: "/v/a.mp4" gives "/v/a_concat.txt". Only the last suffix is
    // dropped, so "a.b.mp4" gives "a.b_concat.txt".
    const QString list = QFileInfo(output).absolutePath() + QLatin1Char('/') +
                         QFileInfo(output).completeBaseName() + QStringLiteral("_concat.txt");
    QFile f(list);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(kestrum::concatList(pieces));
    // Writes out buffered data, so that ffmpeg, a separate process, reads the complete list.
    f.close();
    QByteArray log;
    const int rc = process::run(ffmpeg, kestrum::mergeArguments(list, output), kMergeTimeoutMs, &log);
    QFile::remove(list);
    qDebug() << "restore | merge exit :" << rc;
    // Drops a partly written output, so that it cannot be taken for a finished recording.
    if (rc != 0) {
        qWarning().noquote() << "restore | merge failed :" << QString::fromLocal8Bit(log).right(400);
        QFile::remove(output);
        return false;
    }
    // An exit code of 0 is not enough: the merged file must also have a readable length above
    // zero.
    return untrunc::durationMs(output) > 0;
}

// Runs on a pool thread, so it touches no widget and no settings: its input comes from the job,
// its result goes into job.outcome and its progress leaves as relay signals.
void runRestore(RecordRestoreJob& job)
{
    RestoreProgressRelay* relay = job.relay.get();
    const QString step = job.stepText;
    // The step text is filled in last, so a percent sign in a translation is not taken for a
    // placeholder. With the text "Restoring", 40 gives "Restoring (40/100)".
    const auto report = [relay, step](int p) {
        emit relay->status(QStringLiteral("%3 (%1/%2)").arg(p).arg(100).arg(step), p, 100);
    };
    emit relay->status(step, 0, 1);
    // Has to precede restore::run, or a file could still grow while it is being repaired.
    endOrphanEncoders(job.workFolder);

    // restore::run gets its tools as functions: reading a length, repairing one file, joining
    // pieces and reporting progress. A failed repair is logged here and handed on as false.
    restore::Services s;
    s.duration = [](const QString& path) { return untrunc::durationMs(path); };
    s.repair = [](const QString& broken, const QString& output) {
        const untrunc::Repair r = untrunc::repair(broken, output);
        if (!r.ok)
            qWarning() << "restore | repair :" << r.error;
        return r.ok;
    };
    s.merge = mergePieces;
    s.progress = report;
    job.outcome = restore::run(job.workFolder, job.recordingsFolder, s);
    report(100);
}

} // namespace

RecordRestoreFlow::RecordRestoreFlow(QObject* parent) : QObject(parent) {}

RecordRestoreFlow::~RecordRestoreFlow() = default;

// Takes over ownership of reads, while parts is copied. Whenever the window is set, the code below
// uses settings, recording, task, texts and windowMode without a null check.
void RecordRestoreFlow::setParts(Parts parts, std::unique_ptr<Reads> reads)
{
    m_parts = parts;
    m_reads = std::move(reads);
}

void RecordRestoreFlow::startUp(bool update)
{
    if (!m_parts.window)
        return;
    const ConfigInfo& config = m_parts.settings->config();
    // With a stored login the automatic login leads to the notice step,
    // which asks; otherwise nothing would, so the question comes now.
    const bool noticeFollows = update && !config.User_ID.isEmpty() && config.User_LoginSuccess;
    // Queued, so startUp returns before the modal question opens. Without an update the question
    // is always queued here, whatever login is stored.
    if (!noticeFollows)
        QTimer::singleShot(0, this, &RecordRestoreFlow::ask);
}

// A window hidden before the question goes back to the tray once it is answered.
void RecordRestoreFlow::showWindowAgain()
{
    if (m_parts.window->isVisible())
        return;
    m_parts.window->show();
    // Only reached for a window that was hidden, so one the user had open is not sent away. The
    // timer is bound to this object and dies with it.
    QTimer::singleShot(200, this, [this] { emit windowHideWanted(); });
}

void RecordRestoreFlow::ask()
{
    if (!m_parts.window)
        return;
    RecordingController& rec = *m_parts.recording;
    if (rec.state().m_bRestoreChecked || m_parts.task->isRunning())
        return;
    // Set before the question, because box.exec() runs an event loop in which a second call could
    // arrive. Declining does not clear it, so later calls return early while it stays set.
    rec.setRestoreChecked(true);
    QVector<QString> leftovers;
    for (const QString& name : restore::leftoverFiles(m_parts.settings->paths().m_temp_folder))
        leftovers.append(name);
    rec.setRestoreList(leftovers);
    qDebug() << "flv backup count :" << rec.state().m_RestoreFileList.size();
    if (rec.state().m_RestoreFileList.isEmpty())
        return;

    const LanguageTexts& t = *m_parts.texts;
    QWidget* window = m_parts.window;
    const Qt::WindowFlags flags =
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint;
    // Returns true only for the yes button; closing the box in another way counts as no. NoIcon
    // stands for the logo.
    const auto question = [&t, window, flags](QMessageBox::Icon icon, const QString& text, int yesKey, int noKey) {
        QMessageBox box(icon, t.text(LangGroup::Messages, 217), text, QMessageBox::NoButton, window, flags);
        if (icon == QMessageBox::NoIcon)
            box.setIconPixmap(QPixmap(QStringLiteral(":/Logo/Logo64")));
        QPushButton* yes = box.addButton(t.text(LangGroup::Messages, yesKey), QMessageBox::YesRole);
        box.addButton(t.text(LangGroup::Messages, noKey), QMessageBox::NoRole);
        box.exec();
        return box.clickedButton() == yes;
    };
    const QString first = QStringLiteral("%1\n%2").arg(t.text(LangGroup::Messages, 218),
                                                       QDir::toNativeSeparators(m_parts.settings->config().Path));
    // A yes to the first box starts at once and skips the second. After a no, the warning gives
    // another chance, and only a second no declines.
    if (question(QMessageBox::NoIcon, first, 222, 223) ||
        question(QMessageBox::Warning, t.text(LangGroup::Messages, 226), 224, 225)) {
        start();
        return;
    }
    qDebug() << "restore | declined; the leftovers stay";
    showWindowAgain();
}

void RecordRestoreFlow::start()
{
    emit functionUsed(127);
    const ConfigInfo& config = m_parts.settings->config();
    const LanguageTexts& t = *m_parts.texts;
    QDir().mkpath(config.Path);
    qDebug() << "m_ThreadRecordFileRestore start~";
    QRect area = m_parts.window->geometry();
    // A stored monitor index that no longer exists, such as 2 with two screens, yields null, and
    // the popup then uses the window's rectangle.
    if (QScreen* s = QGuiApplication::screens().value(config.Select_monitor, nullptr))
        area = s->geometry();
    qDebug() << "rtTemp =" << area;
    // The parentless popup: the restore may run while the window is hidden,
    // and the task's reports go to it.
    if (Note_ProgressWidget2* progress = m_reads->progress()) {
        progress->SetInfo(t.text(LangGroup::Messages, 219), area, 3);
        progress->show();
        progress->raise();
    }
    // The worker gets copies of the folders and the text, so later changes to the settings do not
    // affect a running restore.
    auto job = std::make_shared<RecordRestoreJob>();
    job->workFolder = m_parts.settings->paths().m_temp_folder;
    job->recordingsFolder = config.Path;
    job->stepText = t.text(LangGroup::Messages, 219);
    auto* relay = new RestoreProgressRelay;
    // Announced before the task starts, so that receivers can connect without missing the first
    // status.
    emit progressRelayMade(relay);
    // The last reference may be dropped on the worker thread. deleteLater leaves the deletion to
    // the thread the relay was created on, where a plain delete would not.
    job->relay =
        std::shared_ptr<RestoreProgressRelay>(relay, [](RestoreProgressRelay* p) { p->deleteLater(); });
    // Stored before the task is started, since finished() takes the job from there. The lambda
    // below holds its own reference, which keeps the job alive while the worker runs.
    m_parts.recording->setRestoreJob(job);
    m_parts.task->setFuture(QtConcurrent::run([job] { runRestore(*job); }));
}

void RecordRestoreFlow::finished()
{
    if (!m_parts.window)
        return;
    qDebug() << "restore complete";
    if (Note_ProgressWidget2* progress = m_reads->progress())
        progress->hide();
    RecordingController& rec = *m_parts.recording;
    // A copy of the pointer, not a reference: the boxes below run event loops, and the outcome
    // must survive if the stored job is replaced meanwhile.
    const std::shared_ptr<RecordRestoreJob> job = rec.state().m_restoreJob;
    if (!job)
        return;
    const restore::Outcome& out = job->outcome;
    const LanguageTexts& t = *m_parts.texts;
    QWidget* window = m_parts.window;

    // This block and the next are independent: if some files fail and others succeed, the user
    // sees the failure message first and then the finished box.
    if (!out.failed.isEmpty()) {
        qWarning() << "restore | left in the work folder :" << out.failed;
        QMessageBox box(QMessageBox::NoIcon, t.text(LangGroup::Messages, 217), t.text(LangGroup::Messages, 221),
                        QMessageBox::NoButton, window,
                        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint |
                            Qt::CustomizeWindowHint);
        box.setIconPixmap(QPixmap(QStringLiteral(":/Logo/Logo64")));
        box.addButton(t.text(LangGroup::Env, 9158), QMessageBox::AcceptRole);
        box.exec();
        showWindowAgain();
    }
    // Only a recording that was really restored is offered.
    if (!out.restored.isEmpty()) {
        // With several restored files, only the last in the list is offered; the others get no box
        // of their own.
        const restore::Restored& last = out.restored.last();
        rec.setVideoOutput(last.fullPath, last.folder, last.fileName);
        const RecordingState& s = rec.state();

        SelectDlg dlg(window);
        // The dialog lives on the stack, so the controller may hold its address only until exec()
        // returns and is reset right after.
        rec.setSelectDialog(&dlg);
        dlg.InitWidget(m_reads->dpiRatio(), &t.m_lang_messages, 1);
        dlg.SetFilePath(s.m_strMp4_fullpath);
        qDebug() << "finished box | shows :" << s.m_strMp4_fullpath;
        const int result = dlg.exec();
        rec.setSelectDialog(nullptr);
        qDebug() << "ThreadRestoreFinished | BBB | nRes : " << result
                 << " | dlg.m_return_type :" << dlg.m_return_type;
        // The result of exec() is only logged; the choice is in m_return_type. Close and Upload
        // both end in the default branch and do nothing here.
        switch (dlg.m_return_type) {
        case SelectDlg::Folder:
            iUtil::FindFile_Wait(s.m_strMp4_filepath, s.m_strMp4_filename, 50, 20);
            showInFolder(window, t, s.m_strMp4_filepath, s.m_strMp4_filename);
            qDebug() << "m_strMp4_filepath : " << s.m_strMp4_filepath
                     << "m_strMp4_filename : " << s.m_strMp4_filename;
            break;
        case SelectDlg::Play:
            qDebug() << "reply";
            iUtil::FindFile_Wait(s.m_strMp4_filepath, s.m_strMp4_filename, 50, 20);
            qDebug() << "ShellExecuteW" << QDesktopServices::openUrl(QUrl::fromLocalFile(s.m_strMp4_fullpath))
                     << "( 0~32 error )";
            break;
        default:
            break;
        }
    }
    Note_WindowModeFloatingWidgetNew* bar = m_reads->windowModeBar();
    // Runs after the boxes are closed, and also when nothing was restored; the bar may be null.
    if (m_parts.windowMode->state().m_bWindowModeActive && bar)
        bar->OptMouse();
}

void RecordRestoreFlow::showInFolder(QWidget* parent, const LanguageTexts& texts, const QString& folder,
                                     const QString& file)
{
    if (iUtil::ShowSelectedFileInExplorer(folder, file))
        return;
    // Nothing opens folders here: the user learns where the file is instead.
    const QString path = QDir::toNativeSeparators(QDir(folder).filePath(file));
    // The path is made selectable below, so the user can copy it from the message.
    QMessageBox box(QMessageBox::Information, QString(), texts.text(LangGroup::Messages, 216).arg(path),
                    QMessageBox::Ok, parent);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}
