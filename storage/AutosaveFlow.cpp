#include "storage/AutosaveFlow.h"

#include "core/language/LanguageTexts.h"
#include "core/log/Log.h"
#include "mainwindow/FormController.h"
#include "pages/BoardController.h"
#include "settings/SettingsController.h"
#include "storage/ProjectRoadRules.h"
#include "storage/ProjectSession.h"
#include "storage/ProjectStore.h"
#include "storage/WorkAutosave.h"

#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>

#include <utility>

AutosaveFlow::AutosaveFlow(const Parts& parts, std::unique_ptr<Reads> reads, QObject* parent)
    : QObject(parent), m_parts(parts), m_reads(std::move(reads))
{
}

QString AutosaveFlow::workFolder() const
{
    const QString& temp = m_parts.settings->paths().m_temp_folder;
    return temp.isEmpty() ? vlog::workFolderPath() : temp;
}

WorkAutosave& AutosaveFlow::work()
{
    ProjectStore& store = *m_parts.store;
    if (!store.state().m_autosave) {
        WorkAutosave::Hooks hooks;
        hooks.modified = [this] { return m_parts.board->state().is_save_proj; };
        hooks.boardBusy = [this] { return m_parts.loadTask->isRunning() || m_parts.store->state().m_loadJob != nullptr; };
        hooks.saveRunning = [this] {
            return m_parts.saveTask->isRunning() || m_parts.store->state().m_saveJob != nullptr;
        };
        hooks.take = [this] {
            autosave::Snapshot s;
            s.project = m_reads->snapshot();
            s.info.project = m_parts.project->projName();
            return s;
        };
        hooks.keepingChanged = [this](bool kept) { keepingChanged(kept); };
        store.setAutosave(std::make_shared<WorkAutosave>(workFolder(), AutosaveTiming::fromEnvironment(), hooks));
    }
    return *store.state().m_autosave;
}

void AutosaveFlow::boardMarked(bool changed)
{
    // Nothing is kept before the window has its work folder, nor after the end.
    if (!m_parts.form->state().m_bInitDone || !m_reads->windowBuilt())
        return;
    if (!changed) {
        if (m_parts.store->state().m_autosave)
            m_parts.store->state().m_autosave->cleaned();
        return;
    }
    work().changed();
    warnUnwritableWorkFolder();
}

void AutosaveFlow::warnUnwritableWorkFolder()
{
    if (!m_parts.store->warnWorkFolder())
        return;
    if (!vlog::unwritableWorkFolders().isEmpty())
        QTimer::singleShot(0, this, &AutosaveFlow::showWorkFolderWarning);
}

void AutosaveFlow::showWorkFolderWarning()
{
    // Told once the pen is up: a box that opens under a stroke would take its release.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        QTimer::singleShot(200, this, &AutosaveFlow::showWorkFolderWarning);
        return;
    }
    QStringList refused;
    for (const QString& f : vlog::unwritableWorkFolders())
        refused << QDir::toNativeSeparators(f);
    const QString kept = QDir::toNativeSeparators(QDir::cleanPath(m_parts.settings->paths().m_temp_folder));
    qWarning() << "work folder not writable :" << refused << "| work kept in :" << kept;
    const LanguageTexts& t = *m_parts.texts;
    QMessageBox::warning(m_parts.window, t.text(LangGroup::Messages, 270),
                         t.text(LangGroup::Messages, 271).arg(refused.join(QLatin1Char('\n')), kept));
}

// Told once when the work stops being kept, and once when it is kept again.
void AutosaveFlow::keepingChanged(bool kept)
{
    if (!m_parts.form->appRunning() || !m_parts.store->state().m_autosave)
        return; // at the end the log says it
    QTimer::singleShot(0, this, [this, kept] { showKeeping(kept); });
}

void AutosaveFlow::showKeeping(bool kept)
{
    const std::shared_ptr<WorkAutosave>& autosave = m_parts.store->state().m_autosave;
    if (!autosave || !m_parts.form->appRunning() || autosave->keeping() != kept)
        return; // changed again meanwhile: that change tells
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        QTimer::singleShot(200, this, [this, kept] { showKeeping(kept); });
        return;
    }
    // "Kept again" only follows a loss the user was told of.
    if (!m_parts.store->tellAutosaveKept(kept))
        return;
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(autosave->workFolder()));
    const int key = projectroads::autosaveNoticeKey(kept, autosave->lastFailureFull());
    const LanguageTexts& t = *m_parts.texts;
    if (kept)
        QMessageBox::information(m_parts.window, t.text(LangGroup::Messages, 342),
                                 t.text(LangGroup::Messages, key).arg(folder));
    else
        QMessageBox::warning(m_parts.window, t.text(LangGroup::Messages, 342),
                             t.text(LangGroup::Messages, key).arg(folder));
}

void AutosaveFlow::flush()
{
    if (m_parts.board->state().is_save_proj && !work().flush())
        qWarning() << "FlushAutosave | the unsaved work could not be written";
}

void AutosaveFlow::end()
{
    const FormState& form = m_parts.form->state();
    const bool keep = form.m_bCrashed || form.m_bKeepWorkForRecovery || m_parts.saveTask->isRunning();
    if (m_parts.store->state().m_autosave)
        m_parts.store->state().m_autosave->finish(keep);
    else if (!keep)
        autosave::discard(workFolder());
}
