/*
 * Runs the save of a stopped recording and then tells the user how it went. save() gathers a
 * request from the recording's state and the settings, runs the job with hooks that answer through
 * signals, and stores the outcome in the recording controller. finished() reads that stored
 * outcome, so it may run only after save() has ended: it unlocks the window, puts the view back,
 * and then goes to the warning, the automatic stop's action or the finished dialog. The view
 * snapshot also lives in the recording's state, taken by a hook in the middle of the job and
 * dropped when it is restored.
 */
#include "recording/RecordSaveFlow.h"

#include "core/language/LanguageTexts.h"
#include "core/util/iUtil.h"
#include "drawing/CueMarkLog.h"
#include "drawing/DrawingEngine.h"
#include "mainwindow/FormController.h"
#include "pages/BoardController.h"
#include "pages/view/ViewController.h"
#include "panels/backdrops/Backdrops.h"
#include "panels/progress/Note_ProgressWidget2.h"
#include "platform/kestrum/KestrumEngine.h"
#include "recording/config/RecordConfig.h"
#include "recording/control/RecordingController.h"
#include "recording/controls/SelectDlg.h"
#include "recording/restore/RecordRestoreFlow.h"
#include "recording/restore/RecordingRestore.h"
#include "recording/save/RecordSaveJob.h"
#include "settings/SettingsController.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/overlay/WindowModeController.h"

#include <QDebug>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QUrl>

namespace
{
// "Saving ..."
constexpr int kSavingText = 181;
// "The recording has no sound ..."
constexpr int kNoSoundText = 290;
} // namespace

// The pointers in Parts are copied, not what they point to, so the window's parts must outlive
// this object. The reads are owned here.
RecordSaveFlow::RecordSaveFlow(const Parts& parts, std::unique_ptr<Reads> reads)
    : m_parts(parts), m_reads(std::move(reads))
{
}

RecordSaveFlow::~RecordSaveFlow() = default;

void RecordSaveFlow::takeViewSnapshot()
{
    DrawingEngine& e = m_reads->draw();
    // The selection is let go and the page redrawn before the images are copied; otherwise the
    // snapshot would bring the selection marks back with the page.
    if (m_reads->hasSelection()) {
        emit selectionCleared();
        emit redrawWanted(true, false);
    }
    RecordingState::RecViewSnapshot snap;
    // The flag restoreViewSnapshot() tests: without it the restore leaves the view alone.
    snap.taken = true;
    snap.baseImage = e.m_init_image;
    snap.pageImage = e.m_curr_image;
    snap.note = m_parts.board->state().m_curr_note;
    snap.scale = m_parts.view->state().m_scale;
    const QPoint scroll = m_reads->scroll();
    snap.hScroll = scroll.x();
    snap.vScroll = scroll.y();
    m_parts.recording->setViewSnapshot(snap);
}

void RecordSaveFlow::restoreViewSnapshot()
{
    if (!m_parts.recording->state().m_recSnapshot.taken)
        return;
    // Copied by value because the next line drops the snapshot held in the state, while its fields
    // are still needed down to the zoom. Dropping it first also makes a second restore do nothing.
    const RecordingState::RecViewSnapshot snap = m_parts.recording->state().m_recSnapshot;
    m_parts.recording->dropViewSnapshot();
    DrawingEngine& e = m_reads->draw();
    e.m_curr_image = snap.pageImage;
    e.m_init_image = snap.baseImage;
    m_parts.board->setCurrentNote(snap.note);
    m_parts.view->setScale(snap.scale);
    // The images, the note and the scale are back in place before the page is asked to show; the
    // base image, the zoom with its scroll position and the navigator follow.
    emit pageShowWanted(m_parts.board->state().m_curr_note);
    e.setBaseImage(e.m_init_image);
    emit zoomWanted(snap.scale, snap.hScroll, snap.vScroll);
    m_parts.window->repaint();
    emit naviPlaceWanted();
}

// What the save of the stopped recording needs to know.
recsave::SaveRequest RecordSaveFlow::request(const QString& progressText)
{
    const RecordingState& rec = m_parts.recording->state();
    const ConfigInfo& config = m_parts.settings->config();
    recsave::SaveRequest req;
    req.recordType = rec.m_nRecType;
    req.workFolder = m_parts.settings->paths().m_temp_folder;
    req.baseName = rec.m_rec_file;
    req.pauseCount = rec.m_nPauseCount;
    req.recExtension = config.RecExtesion;
    req.recordingsFolder = config.Path;
    req.stamp = m_reads->stamp();
    req.promptPath = rec.m_qdc_SaveAs_PathName;
    req.progressText = progressText;
    req.recEndTime = rec.m_nRecEndTime;
    req.recPauseTime = rec.recPauseTime;
    req.abnormalStop = rec.m_bAbnormalStop;
    for (const auto& mark : qAsConst(m_parts.marks->marks()))
        req.cueMarks.append({mark.first, mark.second});
    req.pcSoundRecord = config.rec_pcsound;
    req.recordedArea = rec.m_rtScreenArea;
    // A failure noted before the save travels with the request. When the recording is fine so far,
    // the field keeps its default.
    if (!rec.m_bRecSaveOk)
        req.failure = rec.m_strRecSaveError;
    return req;
}

// How the save reports back and reaches the window.
recsave::SaveHooks RecordSaveFlow::saveHooks()
{
    // The hooks capture this object and are called while the job runs, so it must live until run()
    // has returned.
    recsave::SaveHooks hooks;
    hooks.status = [this](const QString& status, int value, int total) {
        emit progressStatus(status, value, total);
    };
    // The pause time is read when the job calls the hook, not when the hook is made.
    hooks.shiftEvents = [this](int shift) { emit eventsShiftWanted(m_parts.recording->state().recPauseTime, shift); };
    hooks.recordingEnded = [this] {
        // Taking the snapshot touches widgets and the drawing, so it goes to the GUI thread. The
        // save task waits for the step, which means the view is already stored when the controller
        // hears that the recording has ended.
        emit guiStepWanted([this] {
            takeViewSnapshot();
            if (auto* bar = *m_parts.windowModeBar)
                bar->ShowRecTime(false);
        });
        m_parts.recording->recordingEnded();
    };
    // The packing reports through the recording's state.
    hooks.pack = [this](const QString& media) {
        // The signal must be handled before emit returns, as the lines below read its result from
        // the state at once. A queued connection would hand the job the values of an earlier
        // moment.
        emit contentsPackWanted(media);
        const RecordingState& rec = m_parts.recording->state();
        recsave::PackOutcome packed;
        packed.ok = rec.m_bRecSaveOk;
        packed.error = rec.m_strRecSaveError;
        packed.fullPath = rec.m_strQDC_fullpath;
        packed.folder = rec.m_strQDC_filepath;
        packed.fileName = rec.m_strQDC_filename;
        return packed;
    };
    // The clock has stopped; its last reading is the stop's.
    hooks.clockMs = [this] { return m_parts.recording->state().m_nRecEndTime; };
    return hooks;
}

void RecordSaveFlow::showSaving()
{
    QRect area = m_parts.window->geometry();
    // In window mode the configured monitor is covered instead of the window. An index outside the
    // list, such as 1 with a single monitor attached, gives null and keeps the window's geometry.
    if (m_parts.windowMode->state().m_bWindowModeActive)
        if (QScreen* s = QGuiApplication::screens().value(m_parts.settings->config().Select_monitor, nullptr))
            area = s->geometry();
    qDebug() << "rtTemp =" << area;
    emit progressShown(m_parts.texts->text(LangGroup::Messages, kSavingText), area, 2);
}

void RecordSaveFlow::save()
{
    RecordingController& recording = *m_parts.recording;
    const int type = recording.state().m_nRecType;
    const QString saving = m_parts.texts->text(LangGroup::Messages, kSavingText);
    emit guiStepWanted([this] { showSaving(); });

    const recsave::SaveRequest req = request(saving);
    recsave::SaveHooks hooks = saveHooks();

    recsave::SaveOutcome out;
    // Without an engine there is no job to call the hooks, so recordingEnded is called by hand:
    // the snapshot and the end of the recording happen on either branch.
    if (recording.state().m_recEngine) {
        out = recsave::RecordSaveJob(*recording.state().m_recEngine, req, hooks).run();
    } else {
        hooks.recordingEnded();
        out.error = QStringLiteral("no recording engine");
    }

    // Only screen recordings get their paths from the job's outcome here. For the packed kinds
    // finished() reads the paths the packing left in the state.
    if (recconfig::isScreenType(type)) {
        restore::forgetChosenName(m_parts.settings->paths().m_temp_folder, recording.state().m_rec_file);
        recording.setVideoOutput(out.fullPath, out.folder, out.fileName);
    }
    recording.setSaveResult(out.ok, out.error);
    // The chosen name and the cue marks belong to this recording alone; left in place they would
    // reach the request of the next one.
    recording.clearSaveAs();
    m_parts.marks->clear();
    recording.saveEnded();
}

bool RecordSaveFlow::runAutoStopAction()
{
    const RecordingState& rec = m_parts.recording->state();
    // True tells finished() to stop there, without a dialog; a setting without an action returns
    // false and the dialog comes as usual. The exit flag is set before close(), so that the
    // closing already finds it.
    switch (m_parts.settings->config().ASNextAction) {
    case 1:
        m_parts.form->setAutoExit(true);
        m_parts.window->close();
        return true;
    case 2: {
        // Whether the command started is only logged; the window closes either way.
        const bool started = rec.m_runDetached(QStringLiteral("systemctl"), {QStringLiteral("poweroff")});
        qDebug() << "QProcess::startDetached shutdown| res : " << started;
        m_parts.form->setAutoExit(true);
        m_parts.window->close();
        return true;
    }
    case 3: {
        const bool started = rec.m_runDetached(QStringLiteral("systemctl"), {QStringLiteral("suspend")});
        qDebug() << "QProcess::startDetached Sleep Hibernate| res : " << started;
        return true;
    }
    default:
        break;
    }
    return false;
}

// Offers the saved recording: its folder, or playing it.
void RecordSaveFlow::askAfterSaved(int type, const QString& path, const QString& folder, const QString& file,
                                   double ratio, QScreen* monitor)
{
    RecordingController& recording = *m_parts.recording;
    SelectDlg dlg(m_parts.window);
    // The dialog lives on the stack, so its address may stay in the state only while exec() runs
    // and is cleared right after. In between, a select dialog in the state counts as a save under
    // way in RecordStartFlow's roadFacts().
    recording.setSelectDialog(&dlg);
    dlg.InitWidget(ratio, &m_parts.texts->m_lang_messages, 0);
    dlg.SetFilePath(path);
    // A video recorded without the sound it was set up for says so here,
    // where the user looks next, not only in the log.
    const auto& engine = recording.state().m_recEngine;
    if ((type == 2 || type == 3) && engine && !engine->MissingSound().isEmpty())
        dlg.SetNotice(m_parts.texts->text(LangGroup::Messages, kNoSoundText));
    if (type == 3 && monitor) {
        const QRect s = monitor->geometry();
        // Centred on the monitor: at 1920,0 with 1920x1080, a 600x400 dialog goes to x = 1920 +
        // 960 - 300 = 2580 and y = 540 - 200 = 340.
        dlg.move(s.x() + s.width() / 2 - dlg.width() / 2, s.y() + s.height() / 2 - dlg.height() / 2);
    }
    qDebug() << "finished box | shows :" << path;
    const int result = dlg.exec();
    recording.setSelectDialog(nullptr);
    qDebug() << "ThreadRecordSaveFinished | nRes : " << result
             << " | dlg.m_return_type :" << dlg.m_return_type;
    switch (dlg.m_return_type) {
    case SelectDlg::Folder:
    case SelectDlg::Upload:
        iUtil::FindFile_Wait(folder, file, 50, 300);
        RecordRestoreFlow::showInFolder(m_parts.window, *m_parts.texts, folder, file);
        qDebug() << "filepath : " << folder << "filename : " << file;
        break;
    case SelectDlg::Play: {
        iUtil::FindFile_Wait(folder, file, 50, 300);
        qDebug() << "open" << QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        auto* bar = *m_parts.windowModeBar;
        if (m_parts.windowMode->state().m_bWindowModeActive && bar && (type == 2 || type == 3))
            bar->OptMouse();
        break;
    }
    default:
        break;
    }
}

void RecordSaveFlow::finished()
{
    const RecordingState& rec = m_parts.recording->state();
    const ConfigInfo& config = m_parts.settings->config();
    const int type = rec.m_nRecType;
    if (type == 0 || type == 1) {
        emit progressValue(100);
        QThread::msleep(200);
    }
    qDebug() << "save complete";
    if (Note_BgWidget2* backdrop = *m_parts.backdrop) {
        backdrop->hide();
        backdrop->setEnabled(true);
    }
    m_parts.window->setEnabled(true);
    if (Note_ProgressWidget2* progress = *m_parts.progress)
        progress->hide();
    restoreViewSnapshot();

    // Copied before the mark is cleared, because rec refers to the live state and would read false
    // further down.
    const bool autoStopped = rec.m_bAutoStopped;
    m_parts.recording->markAutoStopped(false);
    // A window that closes once this save is done asks nothing more.
    if (!m_parts.form->appRunning() || m_parts.form->state().m_bCloseWaitsForTasks) {
        emit pdfPreloadWanted();
        return;
    }

    if (!rec.m_bRecSaveOk) {
        // Never a finished dialog for a recording that was not saved.
        QMessageBox::warning(
            m_parts.window, QStringLiteral("Recording"),
            QStringLiteral("The recording could not be saved: %1").arg(rec.m_strRecSaveError),
            QMessageBox::Ok);
        emit pdfPreloadWanted();
        return;
    }

    QString path, folder, file;
    double ratio = *m_parts.dpiRatio;
    QScreen* monitor = QGuiApplication::screens().value(config.ScreenRecordMonitor, nullptr);
    if (type == 2 || type == 3) {
        qDebug() << "Config().ASNextAction :" << config.ASNextAction;
        // All three must hold: the setting, a stop that really was automatic, and an action that
        // ended the matter. A stop by hand skips the action and gets the dialog.
        if (config.AutoStop == 2 && autoStopped && runAutoStopAction())
            return;
        // The dialog is scaled for the recorded monitor: 144 logical dpi gives 144 / 96 = 1.5.
        // Without that monitor the window's own ratio stays.
        if (monitor)
            ratio = monitor->logicalDotsPerInch() / 96.0;
        path = rec.m_strMp4_fullpath;
        folder = rec.m_strMp4_filepath;
        file = rec.m_strMp4_filename;
    } else if (type == 0 || type == 1) {
        path = rec.m_strQDC_fullpath;
        folder = rec.m_strQDC_filepath;
        file = rec.m_strQDC_filename;
    }
    // Also reached by a kind outside 0 to 3, which leaves the path empty: there is nothing to
    // offer.
    if (path.isEmpty()) {
        emit pdfPreloadWanted();
        return;
    }

    askAfterSaved(type, path, folder, file, ratio, monitor);
    emit pdfPreloadWanted();
}
