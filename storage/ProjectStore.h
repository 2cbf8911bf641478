#pragma once

#include "storage/ProjectTypes.h"

#include <QObject>
#include <QString>

#include <memory>

struct ProjectSaveJob;
struct ProjectLoadJob;
class WorkAutosave;

// What the save and open roads hold between their steps.
struct ProjectStoreState {
    // What a running save or load task works on and hands back; made on the
    // GUI thread before the task starts, taken there again once it has ended.
    std::shared_ptr<ProjectSaveJob> m_saveJob;
    std::shared_ptr<ProjectLoadJob> m_loadJob;
    PageView m_pagebox;             // view the open project's pages are fitted to
    int m_last_note_index_read = 0; // LastNoteIndex of the project last read
    int m_loaded_note_count = 0;    // notes of the last load
    QString m_rec_file_name;        // name of the next recording, from the file-name prompt
    std::shared_ptr<WorkAutosave> m_autosave; // made on the board's first change
    bool m_bAutosaveLossTold = false; // the user was told the work is no longer kept
    bool m_bWorkFolderWarned = false; // the unwritable work folder was told of
};

// Owns the save and open roads' jobs, the last load's facts and the
// autosave; it changes only through the methods below.
class ProjectStore : public QObject
{
    Q_OBJECT

public:
    const ProjectStoreState& state() const { return m_state; }

    void startSave(std::shared_ptr<ProjectSaveJob> job);
    // The ended save's job, handed back; none is held after.
    std::shared_ptr<ProjectSaveJob> takeSave();
    void startLoad(std::shared_ptr<ProjectLoadJob> job);
    std::shared_ptr<ProjectLoadJob> takeLoad();

    // A load ended with `count` notes; a load with notes also brings the
    // view its pages were written for and the note current at its save.
    void loaded(int count, const PageView& view = PageView(), int lastNoteIndex = 0);
    void setPageBox(const PageView& view);

    void nameNextRecording(const QString& name);
    // The name for the recording starting now; it is used once.
    QString takeRecordingName();

    void setAutosave(std::shared_ptr<WorkAutosave> autosave);
    // Whether the user is to be told that the work is kept (`kept`) or no
    // longer kept: only a change from what was told last.
    bool tellAutosaveKept(bool kept);
    // True the first time only: the unwritable work folder is told once.
    bool warnWorkFolder();

signals:
    // A save or a load started or ended (its job held or not).
    void jobsChanged();
    // The last load's facts or the page view changed.
    void pagesChanged();
    void recordingNameChanged(const QString& name);
    void autosaveChanged();
    // What the user was told about the autosave or the work folder.
    void noticesChanged();

private:
    ProjectStoreState m_state;
};
