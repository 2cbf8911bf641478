/*
 * Holds the state that carries a save from its start to its end, and the counters of opened
 * projects. A save runs through beginSave, then nameChosen when no name is known, and ends in
 * finishSave; a save as calls beginSaveAs first, because the cleared name is what makes beginSave
 * plan a new one. In the counters, openChosen and newLecture measure against the object counts
 * that projectLoaded stored.
 */
#include "storage/ProjectSession.h"

#include "storage/ProjectArchive.h"

#include <QDebug>
#include <QFileInfo>

#include <cstdlib>

ProjectSession::SavePlan ProjectSession::beginSave(bool saveAs, bool crashed, bool unattended,
                                                   const QString& stamp)
{
    SavePlan plan;
    saveFileName = stamp;
    // Cleared for each save, so a true left by an earlier one cannot keep finishSave from going
    // back to the former name.
    saveDone = false;
    if (!m_projName.isEmpty()) {
        if (oldFormat) {
            m_projName = projectarchive::newFormatPath(m_projName, m_suffix);
            oldFormat = false;
        }
        // The archive in place is replaced only once the new one is complete.
        targetFolder = QFileInfo(m_projName).absolutePath();
        return plan;
    }
    plan.defaultName = projectarchive::defaultSaveName(lastSaveFolder, projectFolder, stamp, m_suffix);
    // A save as asks unless unattended, even when crashed is set; a plain save asks only when
    // neither flag is set.
    plan.askName = saveAs ? !unattended : !(crashed || unattended);
    return plan;
}

bool ProjectSession::nameChosen(const QString& name)
{
    if (name.isEmpty()) {
        saveDone = false;
        return false;
    }
    targetFolder = QFileInfo(name).absolutePath();
    lastSaveFolder = targetFolder;
    m_projName = name;
    // The chosen name is used as it is; with the flag left set, the next beginSave would change it
    // again.
    oldFormat = false;
    return true;
}

void ProjectSession::beginSaveAs()
{
    // Must be copied before the clear, as finishSave falls back on it.
    prevProjName = m_projName;
    m_projName.clear();
    afterSave = Nothing;
    m_saveAs = true;
}

ProjectSession::AfterSave ProjectSession::finishSave()
{
    // Copied out before the reset below, which keeps the action from being carried out a second
    // time after the next save.
    const AfterSave action = static_cast<AfterSave>(afterSave);
    // Only a save as gives up the earlier name; a failed plain save keeps it.
    if (action == Nothing && m_saveAs && !saveDone)
        m_projName = prevProjName;
    m_saveAs = false;
    afterSave = Nothing;
    return action;
}

int ProjectSession::noteIndexAfterLoad(int projectOpen, int lastNoteIndex, int currentIndex, int count)
{
    int index = currentIndex;
    if (projectOpen == 0)
        index = lastNoteIndex;
    else if (projectOpen == 1)
        index = 0;
    // With no notes the upper bound below would be -1. Otherwise the index is pulled into range: a
    // stored 7 with 5 notes gives 4.
    if (count <= 0)
        return 0;
    return qBound(0, index, count - 1);
}

bool ProjectSession::forwardDuringSave(const QString& path, QString* waiting)
{
    // Filled before the test, so the caller gets the earlier path, or an empty one, on acceptance
    // too.
    if (waiting)
        *waiting = m_forwarded;
    if (!m_forwarded.isEmpty() && m_forwarded != path)
        return false;
    m_forwarded = path;
    return true;
}

void ProjectSession::openChosen(const QString& path)
{
    // "/home/a.qdk" gives "/home"; a path without a slash leaves the folder as it was.
    const int cut = path.lastIndexOf(QLatin1Char('/'));
    if (cut >= 0)
        projectFolder = path.left(cut);
}

void ProjectUsage::openChosen(const QString& path, int objects)
{
    proj_open_name = path;
    ++proj_open_cnt;
    // The first open starts the total and later ones add only the change since the last load.
    // Opening with 10 objects and loading 40 gives 50; opening again at 45 adds 5 and gives 55.
    if (proj_open_cnt == 1)
        total_em_cnt = objects;
    else
        total_em_cnt += std::abs(objects - last_proj_em_cnt);
    qDebug() << "===> OptOpenFile | m_total_em_cnt : " << total_em_cnt;
}

void ProjectUsage::projectLoaded(int objects)
{
    last_proj_em_cnt = objects;
    // The name comes from openChosen, which therefore has to run before the load is counted.
    proj_em_list.append(qMakePair(proj_open_name, last_proj_em_cnt));
    total_em_cnt += last_proj_em_cnt;
    qDebug() << "===> LoadProject | m_last_proj_em_cnt :" << last_proj_em_cnt << proj_open_name
             << total_em_cnt;
}

void ProjectUsage::newLecture(int objects, const QString& projName)
{
    ++proj_open_btn_cnt;
    if (proj_open_cnt < 1) {
        total_em_cnt += objects;
    } else {
        ++proj_new_after_open_cnt;
        // Stays 0 when the project is not in the list, so all its objects count as the difference;
        // 40 stored and 45 now give 5.
        int stored = 0;
        for (const auto& pair : proj_em_list) {
            if (pair.first == projName) {
                stored = pair.second;
                break;
            }
        }
        proj_open_em_diff += std::abs(objects - stored);
        qDebug() << "OptNewLecture | m_proj_open_em_diff : " << proj_open_em_diff;
    }
    lecture_em_sum += total_em_cnt;
    lecture_em_cnt = total_em_cnt;
    // Makes the next open count as a first one again, which starts the total anew.
    proj_open_cnt = 0;
}
