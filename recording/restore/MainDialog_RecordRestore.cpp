// The rescue of recordings an earlier run left in the work folder: the
// question at start-up, the repair and merge on a pool thread, and the
// finished dialog that offers the result.

#include "mainwindow/Note_MainDialog.h"

#include "core/util/iUtil.h"
#include "mainwindow/wiring/LateWire.h"
#include "panels/progress/Note_ProgressWidget2.h"
#include "platform/kestrum/EncoderCommand.h"
#include "platform/process/Process.h"
#include "platform/untrunc/Untrunc.h"
#include "recording/controls/SelectDlg.h"
#include "recording/restore/RecordRestoreJob.h"
#include "recording/restore/RecordingRestore.h"
#include "recording/restore/RestoreProgressRelay.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"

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
#include <QtConcurrent>

namespace
{

// Merges are stream copies; even hours take well under this.
constexpr int kMergeTimeoutMs = 180000;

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
    const QString program = QFileInfo(ffmpeg).canonicalFilePath();
    const QString folder = cleanFolder(workFolder);
    for (const process::Info& info : process::list()) {
        if (info.exe.isEmpty() || QFileInfo(info.exe).canonicalFilePath() != program)
            continue;
        bool writesHere = false;
        for (const QString& arg : process::arguments(info.pid)) {
            if (!arg.startsWith(QLatin1String("file:")))
                continue;
            writesHere = writesHere || cleanFolder(QFileInfo(arg.mid(5)).absolutePath()) == folder;
        }
        if (!writesHere)
            continue;
        qDebug() << "restore | ending the encoder left running :" << info.pid;
        process::terminate(info.pid, true);
        process::waitForExit(info.pid, 5000);
    }
}

// The pieces joined by stream copy into `output`.
bool mergePieces(const QStringList& pieces, const QString& output)
{
    const QString ffmpeg = untrunc::ffmpegProgram();
    if (ffmpeg.isEmpty() || pieces.isEmpty())
        return false;
    const QString list = QFileInfo(output).absolutePath() + QLatin1Char('/') +
                         QFileInfo(output).completeBaseName() + QStringLiteral("_concat.txt");
    QFile f(list);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(kestrum::concatList(pieces));
    f.close();
    QByteArray log;
    const int rc = process::run(ffmpeg, kestrum::mergeArguments(list, output), kMergeTimeoutMs, &log);
    QFile::remove(list);
    qDebug() << "restore | merge exit :" << rc;
    if (rc != 0) {
        qWarning().noquote() << "restore | merge failed :" << QString::fromLocal8Bit(log).right(400);
        QFile::remove(output);
        return false;
    }
    return untrunc::durationMs(output) > 0;
}

void runRestore(RecordRestoreJob& job)
{
    RestoreProgressRelay* relay = job.relay.get();
    const QString step = job.stepText;
    const auto report = [relay, step](int p) {
        emit relay->status(QStringLiteral("%3 (%1/%2)").arg(p).arg(100).arg(step), p, 100);
    };
    emit relay->status(step, 0, 1);
    endOrphanEncoders(job.workFolder);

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

void Note_MainDialog::StartUpRecordRestore(bool bUpdate)
{
    wiring::wire(*this, &m_tasks.m_ThreadRecordFileRestore, wiring::kRestoreTaskRows);
    // With a stored login the automatic login leads to the notice step,
    // which asks; otherwise nothing would, so the question comes now.
    const bool noticeFollows = bUpdate && !Config().User_ID.isEmpty() && Config().User_LoginSuccess;
    if (!noticeFollows)
        QTimer::singleShot(0, this, &Note_MainDialog::OptRecordFileRestore);
}

void Note_MainDialog::OptRecordFileRestore()
{
    if (Rec().m_bRestoreChecked || m_tasks.m_ThreadRecordFileRestore.isRunning())
        return;
    Recording().setRestoreChecked(true);
    QVector<QString> leftovers;
    for (const QString& name : restore::leftoverFiles(m_settings.paths().m_temp_folder))
        leftovers.append(name);
    Recording().setRestoreList(leftovers);
    qDebug() << "flv backup count :" << Rec().m_RestoreFileList.size();
    if (Rec().m_RestoreFileList.isEmpty())
        return;

    const Qt::WindowFlags flags =
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint;
    const auto ask = [this, flags](QMessageBox::Icon icon, const QString& question, int yesKey, int noKey) {
        QMessageBox box(icon, text(LangGroup::Messages, 217), question, QMessageBox::NoButton, this, flags);
        if (icon == QMessageBox::NoIcon)
            box.setIconPixmap(QPixmap(QStringLiteral(":/Logo/Logo64")));
        QPushButton* yes = box.addButton(text(LangGroup::Messages, yesKey), QMessageBox::YesRole);
        box.addButton(text(LangGroup::Messages, noKey), QMessageBox::NoRole);
        box.exec();
        return box.clickedButton() == yes;
    };
    const QString first = QStringLiteral("%1\n%2").arg(text(LangGroup::Messages, 218),
                                                       QDir::toNativeSeparators(Config().Path));
    if (ask(QMessageBox::NoIcon, first, 222, 223) ||
        ask(QMessageBox::Warning, text(LangGroup::Messages, 226), 224, 225)) {
        StartRecordFileRestore();
        return;
    }
    qDebug() << "restore | declined; the leftovers stay";
    if (!isVisible()) {
        show();
        QTimer::singleShot(200, this, &Note_MainDialog::minimize);
    }
}

void Note_MainDialog::StartRecordFileRestore()
{
    Slot_FunctionLog_Count(127);
    QDir().mkpath(Config().Path);
    qDebug() << "m_ThreadRecordFileRestore start~";
    QRect area = geometry();
    if (QScreen* s = QGuiApplication::screens().value(Config().Select_monitor, nullptr))
        area = s->geometry();
    qDebug() << "rtTemp =" << area;
    // The parentless popup: the restore may run while the window is hidden,
    // and the task's reports go to it.
    if (ProgressWidget2Top) {
        ProgressWidget2Top->SetInfo(text(LangGroup::Messages, 219), area, 3);
        ProgressWidget2Top->show();
        ProgressWidget2Top->raise();
    }
    auto job = std::make_shared<RecordRestoreJob>();
    job->workFolder = m_settings.paths().m_temp_folder;
    job->recordingsFolder = Config().Path;
    job->stepText = text(LangGroup::Messages, 219);
    auto* relay = new RestoreProgressRelay;
    wiring::wire(*this, relay, wiring::kRestoreProgressRows);
    job->relay =
        std::shared_ptr<RestoreProgressRelay>(relay, [](RestoreProgressRelay* p) { p->deleteLater(); });
    Recording().setRestoreJob(job);
    m_tasks.m_ThreadRecordFileRestore.setFuture(QtConcurrent::run([job] { runRestore(*job); }));
}

void Note_MainDialog::ThreadRestoreFinished()
{
    qDebug() << "restore complete";
    if (ProgressWidget2Top)
        ProgressWidget2Top->hide();
    const std::shared_ptr<RecordRestoreJob> job = Rec().m_restoreJob;
    if (!job)
        return;
    const restore::Outcome& out = job->outcome;

    if (!out.failed.isEmpty()) {
        qWarning() << "restore | left in the work folder :" << out.failed;
        QMessageBox box(QMessageBox::NoIcon, text(LangGroup::Messages, 217), text(LangGroup::Messages, 221),
                        QMessageBox::NoButton, this,
                        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint |
                            Qt::CustomizeWindowHint);
        box.setIconPixmap(QPixmap(QStringLiteral(":/Logo/Logo64")));
        box.addButton(text(LangGroup::Env, 9158), QMessageBox::AcceptRole);
        box.exec();
        if (!isVisible()) {
            show();
            QTimer::singleShot(200, this, &Note_MainDialog::minimize);
        }
    }
    // Only a recording that was really restored is offered.
    if (!out.restored.isEmpty()) {
        const restore::Restored& last = out.restored.last();
        Recording().setVideoOutput(last.fullPath, last.folder, last.fileName);

        SelectDlg dlg(this);
        Recording().setSelectDialog(&dlg);
        dlg.InitWidget(dpiRatio, &m_lang_messages, 1);
        dlg.SetFilePath(Rec().m_strMp4_fullpath);
        qDebug() << "finished box | shows :" << Rec().m_strMp4_fullpath;
        const int result = dlg.exec();
        Recording().setSelectDialog(nullptr);
        qDebug() << "ThreadRestoreFinished | BBB | nRes : " << result
                 << " | dlg.m_return_type :" << dlg.m_return_type;
        switch (dlg.m_return_type) {
        case SelectDlg::Folder:
            iUtil::FindFile_Wait(Rec().m_strMp4_filepath, Rec().m_strMp4_filename, 50, 20);
            ShowVideoInFolder(Rec().m_strMp4_filepath, Rec().m_strMp4_filename);
            qDebug() << "m_strMp4_filepath : " << Rec().m_strMp4_filepath
                     << "m_strMp4_filename : " << Rec().m_strMp4_filename;
            break;
        case SelectDlg::Play:
            qDebug() << "reply";
            iUtil::FindFile_Wait(Rec().m_strMp4_filepath, Rec().m_strMp4_filename, 50, 20);
            qDebug() << "ShellExecuteW" << QDesktopServices::openUrl(QUrl::fromLocalFile(Rec().m_strMp4_fullpath))
                     << "( 0~32 error )";
            break;
        default:
            break;
        }
    }
    if (WindowMode().state().m_bWindowModeActive && WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->OptMouse();
}
