// Unsaved work kept for the next start: the board's changes are written
// into the work folder's autosave while no file holds them, and a run that
// ends without saving leaves them there to be offered back.

#include "mainwindow/Note_MainDialog.h"

#include "core/log/Log.h"
#include "storage/WorkAutosave.h"

#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>

WorkAutosave& Note_MainDialog::Autosave()
{
    if (!m_store.state().m_autosave) {
        WorkAutosave::Hooks hooks;
        hooks.modified = [this] { return m_board.state().is_save_proj; };
        hooks.boardBusy = [this] { return m_tasks.m_ThreadLoad.isRunning() || m_store.state().m_loadJob != nullptr; };
        hooks.saveRunning = [this] { return m_tasks.m_ThreadRecordSave.isRunning() || m_store.state().m_saveJob != nullptr; };
        hooks.take = [this] {
            autosave::Snapshot s;
            s.project = BoardSnapshot();
            s.info.project = m_project.projName();
            return s;
        };
        hooks.keepingChanged = [this](bool kept) { AutosaveKeepingChanged(kept); };
        const QString folder = m_temp_folder.isEmpty() ? vlog::workFolderPath() : m_temp_folder;
        m_store.setAutosave(std::make_shared<WorkAutosave>(folder, AutosaveTiming::fromEnvironment(), hooks));
    }
    return *m_store.state().m_autosave;
}

void Note_MainDialog::BoardChangeReported(bool changed)
{
    // Nothing is kept before the window has its work folder, nor after the end.
    if (!Form().state().m_bInitDone || !ui)
        return;
    if (!changed) {
        if (m_store.state().m_autosave)
            m_store.state().m_autosave->cleaned();
        return;
    }
    Autosave().changed();
    WarnUnwritableWorkFolder();
}

void Note_MainDialog::WarnUnwritableWorkFolder()
{
    if (!m_store.warnWorkFolder())
        return;
    if (!vlog::unwritableWorkFolders().isEmpty())
        QTimer::singleShot(0, this, &Note_MainDialog::ShowWorkFolderWarning);
}

void Note_MainDialog::ShowWorkFolderWarning()
{
    // Told once the pen is up: a box that opens under a stroke would take its release.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        QTimer::singleShot(200, this, &Note_MainDialog::ShowWorkFolderWarning);
        return;
    }
    QStringList refused;
    for (const QString& f : vlog::unwritableWorkFolders())
        refused << QDir::toNativeSeparators(f);
    const QString kept = QDir::toNativeSeparators(QDir::cleanPath(m_temp_folder));
    qWarning() << "work folder not writable :" << refused << "| work kept in :" << kept;
    QMessageBox::warning(this, text(LangGroup::Messages, 270),
                         text(LangGroup::Messages, 271).arg(refused.join(QLatin1Char('\n')), kept));
}

// Told once when the work stops being kept, and once when it is kept again.
void Note_MainDialog::AutosaveKeepingChanged(bool kept)
{
    if (!Form().appRunning() || !m_store.state().m_autosave)
        return; // at the end the log says it
    QTimer::singleShot(0, this, [this, kept] { ShowAutosaveKeeping(kept); });
}

void Note_MainDialog::ShowAutosaveKeeping(bool kept)
{
    if (!m_store.state().m_autosave || !Form().appRunning() || m_store.state().m_autosave->keeping() != kept)
        return; // changed again meanwhile: that change tells
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        QTimer::singleShot(200, this, [this, kept] { ShowAutosaveKeeping(kept); });
        return;
    }
    // "Kept again" only follows a loss the user was told of.
    if (!m_store.tellAutosaveKept(kept))
        return;
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(m_store.state().m_autosave->workFolder()));
    const int key = kept ? 344 : (m_store.state().m_autosave->lastFailureFull() ? 343 : 347);
    if (kept)
        QMessageBox::information(this, text(LangGroup::Messages, 342),
                                 text(LangGroup::Messages, key).arg(folder));
    else
        QMessageBox::warning(this, text(LangGroup::Messages, 342),
                             text(LangGroup::Messages, key).arg(folder));
}

void Note_MainDialog::FlushAutosave()
{
    if (m_board.state().is_save_proj && !Autosave().flush())
        qWarning() << "FlushAutosave | the unsaved work could not be written";
}

void Note_MainDialog::EndAutosave()
{
    const bool keep = Form().state().m_bCrashed || Form().state().m_bKeepWorkForRecovery || m_tasks.m_ThreadRecordSave.isRunning();
    if (m_store.state().m_autosave)
        m_store.state().m_autosave->finish(keep);
    else if (!keep)
        autosave::discard(m_temp_folder.isEmpty() ? vlog::workFolderPath() : m_temp_folder);
}
