// The end of a run: settings written, tasks waited for, libraries released,
// work folder removed unless something in it is still needed.

#include "mainwindow/Note_MainDialog.h"

#include "online/PenDriverLink.h"
#include "online/account/AccountFlow.h"
#include "online/account/AccountForms.h"
#include "online/notice/NoticeFlow.h"
#include "online/input/InputPopup.h"
#include "online/upload/UploadPanels.h"
#include "online/UsageReportSend.h"
#include "online/crash/CrashLogUpload.h"
#include "online/UpdateFlow.h"
#include "settings/flow/SettingsFlow.h"
#include "ui_Note_MainDialog.h"

#include "core/log/Log.h"
#include "core/util/SignalWait.h"
#include "documents/PdfLibraryBinding.h"
#include "documents/DocumentImportRun.h"
#include "documents/PdfPageTasks.h"
#include "documents/PdfRepair.h"
#include "documents/TaskPdfPages.h"
#include "drawing/DrawingEngine.h"
#include "mainwindow/Teardown.h"
#include "mainwindow/wiring/LateWire.h"
#include "platform/crash/CrashHandler.h"
#include "platform/devices/AudioEndpointMonitor.h"
#include "platform/devices/DeviceMonitor.h"
#include "platform/kestrum/KestrumEngine.h"
#include "platform/talvane/Talvane.h"
#include "platform/winmsg/WinMsg.h"
#include "storage/AutosaveFlow.h"
#include "storage/ProjectFlow.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

namespace
{
using TprVoidFn = void (*)();
using TprCloseFn = void (*)(int);
} // namespace

Note_MainDialog::~Note_MainDialog()
{
    qDebug() << "call | ~Note_MainDialog()";
    qDebug() << "call | ~Note_MainDialog() | isRec : " << Rec().isRec;
    qDebug() << "call | ~Note_MainDialog() | isRecSound : " << Rec().isRecSound;
    qDebug() << "call | ~Note_MainDialog() | isRecScreen : " << Rec().isRecScreen;
    qDebug() << "call | ~Note_MainDialog() | Config().rec_preview_shape : "
             << Config().rec_preview_shape;

    // No more messages from other programs while we wind down.
    m_msgReceiver.reset();
    // A recording save that ends from now on skips its follow-up work.
    m_form.setAppRunning(false);
    // Every task that holds the window finishes before any part of it goes: a
    // recording's packing is never cut short by a time limit.
    // A start still waiting for its encoder is taken as started, to be stopped.
    Recording().finishWaitNow();
    if (Rec().isRec || Rec().isRecScreen || Rec().isRecActive) {
        OptRecordStop();
        qDebug() << "call | ~Note_MainDialog() | after OptRecordStop()";
    }
    FinishWindowTasks();
    // Page pictures still being written go before the work folder does.
    if (m_imports)
        m_imports->finishImageWrites();

    StopOutsideServices();

    ScreenInfoClear();

    StoreToolChoices();

    KeepOrForgetProjectForRecovery();

    qDebug() << "call | ~Note_MainDialog() | before SaveConfigData()";
    if (!Form().state().m_bConfigSaved)
        SaveConfigData();
    qDebug() << "call | ~Note_MainDialog() | after SaveConfigData()";

    PdfPreloadStop();

    GotoWindowMode();
    qDebug() << "~Note_MainDialog() | 111";
    // Panels are children of the window and go with it; the top-level ones
    // are deleted here by the subsystems that create them.
    qDebug() << "~Note_MainDialog() | 111-1";
    qDebug() << "~Note_MainDialog() | 111-2";
    qDebug() << "~Note_MainDialog() | 111-3";
    qDebug() << "~Note_MainDialog() | 111-4";
    qDebug() << "~Note_MainDialog() | 222";

    // No render may still use the libraries.
    if (PdfPageTasks* tasks = m_imports ? m_imports->tasksMade() : nullptr)
        tasks->stopAll();
    if (PdfRepair* repair = m_imports ? m_imports->repairMade() : nullptr)
        repair->waitForRepair();
    StopBackgroundRenders();
    ReleasePdfLibraries();

    qDebug() << "g_useLog" << g_useLog;
    if (g_useLog) {
        vlog::flush();
        vlog::close();
    }
    qDebug() << "~Note_MainDialog() | 444";

    Autosaves().end();
    RemoveWorkFolder();

    qDebug() << "~Note_MainDialog() | 555";
    qDebug() << "~Note_MainDialog() | 666";
    qDebug() << "~Note_MainDialog() | 777";
    qDebug() << "~Note_MainDialog()-END";
    DisconnectPanels();
    delete ui;
    ui = nullptr;
    if (g_dlg == this)
        g_dlg = nullptr;
}

// The helper window, the input hook, the device watch, the notices and the
// level meter stop before the window's parts go.
void Note_MainDialog::StopOutsideServices()
{
    if (m_pAuxWindow) {
        m_pAuxWindow->close();
        delete m_pAuxWindow;
        m_pAuxWindow = nullptr;
    }

    if (is_hook_set) {
        is_hook_set = false;
        const bool bUnHook = talvane::UnHook();
        qDebug() << "~Note_MainDialog | bUnHook : " << bUnHook;
    }

    // The notices stop and the meter's input closes on its own thread.
    m_devices.stopWatching();
    m_devices.stopLevel();
}

// A crash keeps the project for the next start; a plain end forgets it
// unless work was kept for recovery.
void Note_MainDialog::KeepOrForgetProjectForRecovery()
{
    // The settings file is replaced in one step when it is written, so the old
    // one is never deleted first: a run that dies here keeps its settings.
    if (Form().state().m_bCrashed) {
        OptSaveFile(false);
        m_settings.setLastStatus(true, m_project.projName());
        qDebug() << "~Note_MainDialog() | crashed, project kept :" << m_project.projName();
    } else if (!Form().state().m_bKeepWorkForRecovery) {
        m_settings.setLastStatus(false, QString());
    }
}

bool Note_MainDialog::WindowTasksRunning() const
{
    return m_tasks.m_ThreadSave.isRunning() || m_tasks.m_ThreadRecordSave.isRunning() || m_tasks.m_ThreadLoad.isRunning() ||
           m_tasks.m_ThreadNoteSave.isRunning() || m_tasks.m_ThreadRecordFileRestore.isRunning() ||
           m_conversion.running() || m_tasks.m_ThreadConvertPDFProgress.isRunning();
}

// Closing: the encoder's close is waited for here, so the recording's save
// has started before the window's tasks are counted.
void Note_MainDialog::FinishRecordStop()
{
    if (Rec().m_bRecStopping && Rec().m_recEngine)
        Rec().m_recEngine->StopRecording();
}

void Note_MainDialog::FinishWindowTasks()
{
    FinishRecordStop();
    QElapsedTimer waited;
    waited.start();
    // The clock task ends with the recording; a save's task within the
    // archiver's stall limit, which stops an archiver that hangs.
    while (WindowTasksRunning() || m_tasks.m_ThreadRecTime.isRunning()) {
        // Pages still being drawn for a task are not worth the wait.
        TaskPdfStop::requestAll();
        QThread::msleep(20);
    }
    qDebug() << "~Note_MainDialog() | tasks finished after" << waited.elapsed() << "ms";
}

void Note_MainDialog::CloseWhenTasksEnd(bool fromOutside)
{
    if (!m_form.waitCloseForTasks(fromOutside))
        return;
    qDebug() << "close | waits for the running tasks, from outside:" << Form().state().m_bCloseWaitFromOutside;
    // An open's pages need not be drawn for a window that closes.
    ProjectRoads().stopLoadRenders();
    TaskPdfStop::requestAll();
    util::pollUntil(this, 100, [this] {
        // A project task's finish slot settles what is saved: it runs first.
        if (WindowTasksRunning() || m_store.state().m_saveJob || m_store.state().m_loadJob) {
            ProjectRoads().stopLoadRenders();
            TaskPdfStop::requestAll();
            return false;
        }
        m_form.endCloseWait();
        close();
        return true;
    });
}

void Note_MainDialog::DisconnectPanels()
{
    QList<QObject*> senders = findChildren<QObject*>();
    for (const QPointer<QWidget>& panel : qAsConst(m_panels))
        if (panel && panel->window() != this) {
            senders.append(panel.data());
            senders.append(panel->findChildren<QObject*>());
        }
    for (QObject* sender : qAsConst(senders))
        wiring::unwireAll(*this, sender);
}

void Note_MainDialog::StoreToolChoices()
{
    m_settings.setAccountField(&ConfigInfo::User_Grade, 0);
    // The covers' last values into the settings, before they are written.
    SpotBlind().storeSettings();
    // An engine never made holds just what the settings hold.
    if (m_draw)
        m_settings.keepToolChoices(m_draw->tools);
    // Pen, eraser and figure types come from their popups.
    StorePopupToolChoices();
}

void Note_MainDialog::ReleasePdfLibraries()
{
    PdfLibraryBinding& pdf = PdfLibraryBinding::process();
    if (!pdf.renderer())
        qDebug() << "~Note_MainDialog() | 333";
    const ViewState& v = View().state();
    int page = v.m_nPdfPage, doc = v.m_nPdfDocument, count = v.m_nPdfPageCount, index = v.m_nPdfPageIndex;
    pdf.ReleaseRenderer(page, doc, count, index);
    View().setPdf(doc, page, count, index);
}

void Note_MainDialog::RemoveWorkFolder()
{
    const QString folder = m_settings.paths().m_temp_folder.isEmpty() ? vlog::workFolderPath() : QDir::cleanPath(m_settings.paths().m_temp_folder);
    const bool taskRunning = m_tasks.m_ThreadSave.isRunning() || m_tasks.m_ThreadRecordSave.isRunning() ||
                             m_tasks.m_ThreadNoteSave.isRunning() || m_tasks.m_ThreadRecordFileRestore.isRunning();
    switch (Teardown::workFolderFate(Form().state().m_bCrashed, Form().state().m_bConfigSaved || Form().state().m_bKeepWorkForRecovery, taskRunning)) {
    case Teardown::WorkFolder::Remove:
        break;
    case Teardown::WorkFolder::KeepTaskRunning:
        // A task still writes there: keep it and let the next start recover it.
        qWarning() << "Temporary directory kept: a save task is still running:" << folder;
        m_settings.setLastStatus(true, m_project.projName());
        SaveConfigData();
        return;
    case Teardown::WorkFolder::KeepAfterCrash:
    case Teardown::WorkFolder::KeepSettingsSaved:
        return;
    }
    // The crash reports a normal end leaves behind go with the work folder.
    const QString backup = vlog::logFolderPath() + QLatin1Char('/') + QLatin1String(crash::kBackupFolderName);
    if (QFileInfo(backup).isDir())
        vlog::removeFolderNoFollow(backup);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    qDebug() << "Cleaning up temporary directory:" << folder;
    vlog::releaseWorkFolder();
    if (vlog::removeFolderNoFollow(folder))
        qDebug() << "Temporary directory and files successfully deleted.";
    else
        qWarning() << "Failed to delete temporary directory and files.";
}
