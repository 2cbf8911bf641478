#pragma once

#include "storage/OpenProjectPath.h"

#include <QPair>
#include <QString>
#include <QVector>

#include <utility>

// The state of the save and open roads of the main window, without the
// window: which file the board belongs to, what the next save writes and
// what follows it. The main window asks it what to do and does the showing.
class ProjectSession
{
public:
    // What follows the running save (m_after_save_action).
    enum AfterSave { Nothing = 0, CloseWindow = 1, OpenProject = 2, NewLecture = 3 };

    explicit ProjectSession(const QString& suffix = QStringLiteral(".qdk")) : m_suffix(suffix) {}

    // The archive of the board; empty when never saved. Each change is handed
    // to the crash handler at once (OpenProjectPath).
    const QString& projName() const { return m_projName; }
    void setProjName(const QString& path) { m_projName = path; }
    void clearProjName() { m_projName.clear(); }

    QString prevProjName;   // before a save as
    QString saveFileName;   // time stamp of the current save (its save folder)
    QString targetFolder;   // folder of the chosen archive
    QString lastSaveFolder; // folder last chosen in the save dialog this run
    QString projectFolder;  // the "proj" setting: folder offered by the dialogs
    bool saveDone = false;  // the last save packed the archive completely
    bool oldFormat = false; // the board came from an older project
    int afterSave = Nothing;

    struct SavePlan {
        bool askName = false; // show the save dialog with defaultName
        QString defaultName;
    };

    // Start of a save with time stamp `stamp`. A board from an older project
    // is saved, without asking, into a new file beside the old one.
    SavePlan beginSave(bool saveAs, bool crashed, bool unattended, const QString& stamp);
    // Only when beginSave found no name: the name the dialog gave (empty:
    // cancelled), or the default one when no dialog was shown. False when
    // cancelled; the road then ends at once (finishSave).
    bool nameChosen(const QString& name);
    // True when a name is known and the save task may run.
    bool hasTarget() const { return !m_projName.isEmpty(); }

    // Save as: forget the name, keep it to fall back on.
    void beginSaveAs();

    // End of a save on the GUI thread: the action to carry out; the action
    // is reset. A save as that did not pack returns to the earlier name.
    AfterSave finishSave();

    // A project handed over (by a second start) while a save runs waits for
    // the save's end. One waits at a time: a different second one is
    // refused (false) and `waiting` gets the one that waits; the same one
    // again is taken as asked once.
    bool forwardDuringSave(const QString& path, QString* waiting = nullptr);
    // The waiting project, now that the save has ended; none waits after.
    QString takeForwarded() { return std::exchange(m_forwarded, QString()); }
    const QString& forwarded() const { return m_forwarded; }

    // A project was chosen in the open dialog: the dialogs' folder follows it.
    void openChosen(const QString& path);

    QString suffix() const { return m_suffix; }

    // Current note once a load of `count` notes has ended: by the setting
    // ProjectOpen 0 the note current at saving, 1 the first one, else the
    // current index. A stored index outside the notes gives the nearest note.
    static int noteIndexAfterLoad(int projectOpen, int lastNoteIndex, int currentIndex, int count);

private:
    OpenProjectPath m_projName;
    QString m_suffix;
    bool m_saveAs = false; // the running save is a save as
    QString m_forwarded;   // handed over during the save, opened after it
};

// Usage counters of opened projects and new lectures, read by the usage
// record when the program closes.
struct ProjectUsage {
    int proj_open_cnt = 0;
    QString proj_open_name;
    int last_proj_em_cnt = 0;
    int total_em_cnt = 0;
    QVector<QPair<QString, int>> proj_em_list;
    int proj_open_em_diff = 0;
    int proj_open_btn_cnt = 0;
    int proj_new_after_open_cnt = 0;
    int lecture_em_cnt = 0;
    int lecture_em_sum = 0;

    // A project chosen in the open dialog; `objects` on the board before it.
    void openChosen(const QString& path, int objects);
    // A project has loaded with `objects` on the board.
    void projectLoaded(int objects);
    // A new lecture starts; `objects` on the board, `projName` the board's archive.
    void newLecture(int objects, const QString& projName);
};
