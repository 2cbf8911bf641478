// The save of a stopped recording and what follows it: the save job merges the
// pieces and places the video with its cue file or hands the media on for
// packing; then the view comes back and the finished dialog or the action
// chosen for an automatic stop follows.

#include "mainwindow/Note_MainDialog.h"
#include "ui_Note_MainDialog.h"

#include "core/util/iUtil.h"
#include "drawing/DrawingEngine.h"
#include "pages/objects/SelectTool.h"
#include "panels/backdrops/Backdrops.h"
#include "panels/progress/Note_ProgressWidget2.h"
#include "platform/kestrum/KestrumEngine.h"
#include "recording/config/RecordConfig.h"
#include "recording/control/ThreadHandoff.h"
#include "recording/controls/SelectDlg.h"
#include "recording/restore/RecordingRestore.h"
#include "recording/save/RecordSaveJob.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"

#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QUrl>

namespace
{
// "The recording has no sound ..."
constexpr int kNoSoundText = 290;
} // namespace

void Note_MainDialog::RunOnGuiThread(const std::function<void()>& step)
{
    handoff::runOn(this, [this] { return Form().appRunning(); }, step);
}

void Note_MainDialog::ShowVideoInFolder(const QString& folder, const QString& file)
{
    RecordRestoreFlow::showInFolder(this, *this, folder, file);
}

void Note_MainDialog::TakeRecViewSnapshot()
{
    DrawingEngine& e = Draw();
    if (!Select().sel.isEmpty()) {
        SelectListClear();
        RedrawFromEventData(true, false);
    }
    RecordingState::RecViewSnapshot snap;
    snap.taken = true;
    snap.baseImage = e.m_init_image;
    snap.pageImage = e.m_curr_image;
    snap.note = Board().state().m_curr_note;
    snap.scale = View().state().m_scale;
    snap.hScroll = ui ? ui->horizontalScrollBar->value() : 0;
    snap.vScroll = ui ? ui->verticalScrollBar->value() : 0;
    Recording().setViewSnapshot(snap);
}

void Note_MainDialog::RestoreRecViewSnapshot()
{
    if (!Rec().m_recSnapshot.taken)
        return;
    const RecordingState::RecViewSnapshot snap = Rec().m_recSnapshot;
    Recording().dropViewSnapshot();
    DrawingEngine& e = Draw();
    e.m_curr_image = snap.pageImage;
    e.m_init_image = snap.baseImage;
    m_board.setCurrentNote(snap.note);
    View().setScale(snap.scale);
    const NoteInfo& n = Board().state().m_curr_note;
    SetInitImage(n.path, n.page, n.type, false, n.page_option, n.page_batch, n.isInvert, n.isGrayScaleInvert);
    e.setBaseImage(e.m_init_image);
    ZoomByScale(float(snap.scale), true, snap.hScroll, snap.vScroll, true);
    repaint();
    ChangeNaviPosition();
}

// What the save of the stopped recording needs to know.
recsave::SaveRequest Note_MainDialog::RecordSaveRequest(const QString& progressText)
{
    recsave::SaveRequest req;
    req.recordType = Rec().m_nRecType;
    req.workFolder = m_settings.paths().m_temp_folder;
    req.baseName = Rec().m_rec_file;
    req.pauseCount = Rec().m_nPauseCount;
    req.recExtension = Config().RecExtesion;
    req.recordingsFolder = Config().Path;
    req.stamp = GetDateTimeString();
    req.promptPath = Rec().m_qdc_SaveAs_PathName;
    req.progressText = progressText;
    req.recEndTime = Rec().m_nRecEndTime;
    req.recPauseTime = Rec().recPauseTime;
    req.abnormalStop = Rec().m_bAbnormalStop;
    for (const auto& mark : qAsConst(m_cueMarks.marks()))
        req.cueMarks.append({mark.first, mark.second});
    req.pcSoundRecord = Config().rec_pcsound;
    req.recordedArea = Rec().m_rtScreenArea;
    if (!Rec().m_bRecSaveOk)
        req.failure = Rec().m_strRecSaveError;
    return req;
}

// How the save reports back and reaches the window's members.
recsave::SaveHooks Note_MainDialog::RecordSaveHooks()
{
    recsave::SaveHooks hooks;
    hooks.status = [this](const QString& status, int value, int total) {
        emit Signal_ProgressWidgetStatus(status, value, total);
    };
    hooks.shiftEvents = [this](int shift) { ShiftEventTimes(Rec().recPauseTime, shift); };
    hooks.recordingEnded = [this] {
        RunOnGuiThread([this] {
            TakeRecViewSnapshot();
            if (WindowModeFloatingWidgetNew)
                WindowModeFloatingWidgetNew->ShowRecTime(false);
        });
        Recording().recordingEnded();
    };
    // The packing reports through the window's own members.
    hooks.pack = [this](const QString& media) {
        PackRecordedContents(media);
        recsave::PackOutcome packed;
        packed.ok = Rec().m_bRecSaveOk;
        packed.error = Rec().m_strRecSaveError;
        packed.fullPath = Rec().m_strQDC_fullpath;
        packed.folder = Rec().m_strQDC_filepath;
        packed.fileName = Rec().m_strQDC_filename;
        return packed;
    };
    // The clock has stopped; its last reading is the stop's.
    hooks.clockMs = [this] { return Rec().m_nRecEndTime; };
    return hooks;
}

// "Saving ..." over the window, or over the monitor of window mode.
void Note_MainDialog::ShowRecordSaving()
{
    QRect area = geometry();
    if (WindowMode().state().m_bWindowModeActive)
        if (QScreen* s = QGuiApplication::screens().value(Config().Select_monitor, nullptr))
            area = s->geometry();
    qDebug() << "rtTemp =" << area;
    OptProgressWidget(text(LangGroup::Messages, 181), area, 2);
}

void Note_MainDialog::SaveRecData()
{
    const int type = Rec().m_nRecType;
    const QString saving = text(LangGroup::Messages, 181);
    RunOnGuiThread([this] { ShowRecordSaving(); });

    const recsave::SaveRequest req = RecordSaveRequest(saving);
    recsave::SaveHooks hooks = RecordSaveHooks();

    recsave::SaveOutcome out;
    if (Rec().m_recEngine) {
        out = recsave::RecordSaveJob(*Rec().m_recEngine, req, hooks).run();
    } else {
        hooks.recordingEnded();
        out.error = QStringLiteral("no recording engine");
    }

    if (recconfig::isScreenType(type)) {
        restore::forgetChosenName(m_settings.paths().m_temp_folder, Rec().m_rec_file);
        Recording().setVideoOutput(out.fullPath, out.folder, out.fileName);
    }
    Recording().setSaveResult(out.ok, out.error);
    Recording().clearSaveAs();
    m_cueMarks.clear();
    Recording().saveEnded();
}

// The action chosen for the end of an automatic stop: true when it ends the
// window (or sends the machine to sleep) and nothing more is asked.
bool Note_MainDialog::RunAutoStopAction()
{
    switch (Config().ASNextAction) {
    case 1:
        m_form.setAutoExit(true);
        close();
        return true;
    case 2: {
        const bool started = Rec().m_runDetached(QStringLiteral("systemctl"), {QStringLiteral("poweroff")});
        qDebug() << "QProcess::startDetached shutdown| res : " << started;
        m_form.setAutoExit(true);
        close();
        return true;
    }
    case 3: {
        const bool started = Rec().m_runDetached(QStringLiteral("systemctl"), {QStringLiteral("suspend")});
        qDebug() << "QProcess::startDetached Sleep Hibernate| res : " << started;
        return true;
    }
    default:
        break;
    }
    return false;
}

// Offers the saved recording: its folder, or playing it.
void Note_MainDialog::AskAfterRecordingSaved(int type, const QString& path, const QString& folder,
                                             const QString& file, double ratio, QScreen* monitor)
{
    SelectDlg dlg(this);
    Recording().setSelectDialog(&dlg);
    dlg.InitWidget(ratio, &m_lang_messages, 0);
    dlg.SetFilePath(path);
    // A video recorded without the sound it was set up for says so here,
    // where the user looks next, not only in the log.
    if ((type == 2 || type == 3) && Rec().m_recEngine && !Rec().m_recEngine->MissingSound().isEmpty())
        dlg.SetNotice(text(LangGroup::Messages, kNoSoundText));
    if (type == 3 && monitor) {
        const QRect s = monitor->geometry();
        dlg.move(s.x() + s.width() / 2 - dlg.width() / 2, s.y() + s.height() / 2 - dlg.height() / 2);
    }
    qDebug() << "finished box | shows :" << path;
    const int result = dlg.exec();
    Recording().setSelectDialog(nullptr);
    qDebug() << "ThreadRecordSaveFinished | nRes : " << result
             << " | dlg.m_return_type :" << dlg.m_return_type;
    switch (dlg.m_return_type) {
    case SelectDlg::Folder:
    case SelectDlg::Upload:
        iUtil::FindFile_Wait(folder, file, 50, 300);
        ShowVideoInFolder(folder, file);
        qDebug() << "filepath : " << folder << "filename : " << file;
        break;
    case SelectDlg::Play:
        iUtil::FindFile_Wait(folder, file, 50, 300);
        qDebug() << "open" << QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        if (WindowMode().state().m_bWindowModeActive && WindowModeFloatingWidgetNew && (type == 2 || type == 3))
            WindowModeFloatingWidgetNew->OptMouse();
        break;
    default:
        break;
    }
}

void Note_MainDialog::ThreadRecordSaveFinished()
{
    const int type = Rec().m_nRecType;
    if (type == 0 || type == 1) {
        emit Signal_ProgressWidgetValue(100);
        QThread::msleep(200);
    }
    qDebug() << "save complete";
    if (BgWidget2) {
        BgWidget2->hide();
        BgWidget2->setEnabled(true);
    }
    setEnabled(true);
    if (ProgressWidget2)
        ProgressWidget2->hide();
    RestoreRecViewSnapshot();

    const bool autoStopped = Rec().m_bAutoStopped;
    Recording().markAutoStopped(false);
    // A window that closes once this save is done asks nothing more.
    if (!Form().appRunning() || Form().state().m_bCloseWaitsForTasks) {
        PdfPreloadStart();
        return;
    }

    if (!Rec().m_bRecSaveOk) {
        // Never a finished dialog for a recording that was not saved.
        QMessageBox::warning(this, QStringLiteral("Recording"),
                             QStringLiteral("The recording could not be saved: %1").arg(Rec().m_strRecSaveError),
                             QMessageBox::Ok);
        PdfPreloadStart();
        return;
    }

    QString path, folder, file;
    double ratio = dpiRatio;
    QScreen* monitor = QGuiApplication::screens().value(Config().ScreenRecordMonitor, nullptr);
    if (type == 2 || type == 3) {
        qDebug() << "Config().ASNextAction :" << Config().ASNextAction;
        if (Config().AutoStop == 2 && autoStopped && RunAutoStopAction())
            return;
        if (monitor)
            ratio = monitor->logicalDotsPerInch() / 96.0;
        path = Rec().m_strMp4_fullpath;
        folder = Rec().m_strMp4_filepath;
        file = Rec().m_strMp4_filename;
    } else if (type == 0 || type == 1) {
        path = Rec().m_strQDC_fullpath;
        folder = Rec().m_strQDC_filepath;
        file = Rec().m_strQDC_filename;
    }
    if (path.isEmpty()) {
        PdfPreloadStart();
        return;
    }

    AskAfterRecordingSaved(type, path, folder, file, ratio, monitor);
    PdfPreloadStart();
}
