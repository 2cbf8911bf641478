#include "storage/ProjectStore.h"

#include "core/state/SetAndTell.h"

#include <utility>

void ProjectStore::startSave(std::shared_ptr<ProjectSaveJob> job)
{
    m_state.m_saveJob = std::move(job);
    emit jobsChanged();
}

std::shared_ptr<ProjectSaveJob> ProjectStore::takeSave()
{
    std::shared_ptr<ProjectSaveJob> job = std::move(m_state.m_saveJob);
    m_state.m_saveJob.reset();
    if (job)
        emit jobsChanged();
    return job;
}

void ProjectStore::startLoad(std::shared_ptr<ProjectLoadJob> job)
{
    m_state.m_loadJob = std::move(job);
    emit jobsChanged();
}

std::shared_ptr<ProjectLoadJob> ProjectStore::takeLoad()
{
    std::shared_ptr<ProjectLoadJob> job = std::move(m_state.m_loadJob);
    m_state.m_loadJob.reset();
    if (job)
        emit jobsChanged();
    return job;
}

void ProjectStore::loaded(int count, const PageView& view, int lastNoteIndex)
{
    m_state.m_loaded_note_count = count;
    if (count > 0) {
        m_state.m_pagebox = view;
        m_state.m_last_note_index_read = lastNoteIndex;
    }
    emit pagesChanged();
}

void ProjectStore::setPageBox(const PageView& view)
{
    m_state.m_pagebox = view;
    emit pagesChanged();
}

void ProjectStore::nameNextRecording(const QString& name)
{
    if (setAndTell(m_state.m_rec_file_name, name))
        emit recordingNameChanged(name);
}

QString ProjectStore::takeRecordingName()
{
    const QString name = std::exchange(m_state.m_rec_file_name, QString());
    if (!name.isEmpty())
        emit recordingNameChanged(QString());
    return name;
}

void ProjectStore::setAutosave(std::shared_ptr<WorkAutosave> autosave)
{
    if (setAndTell(m_state.m_autosave, std::move(autosave)))
        emit autosaveChanged();
}

bool ProjectStore::tellAutosaveKept(bool kept)
{
    if (kept == !m_state.m_bAutosaveLossTold)
        return false;
    m_state.m_bAutosaveLossTold = !kept;
    emit noticesChanged();
    return true;
}

bool ProjectStore::warnWorkFolder()
{
    if (m_state.m_bWorkFolderWarned)
        return false;
    m_state.m_bWorkFolderWarned = true;
    emit noticesChanged();
    return true;
}
