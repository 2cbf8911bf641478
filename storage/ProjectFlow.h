#pragma once

// Saving and opening projects and starting a new lecture, on the window's
// side: the save question, the file choosers, the save and load tasks handed
// their jobs, and what the board becomes once a task has ended. A task gets
// a job made on the GUI thread, works on it alone and hands it back when its
// watcher reports; only the GUI thread touches the board and the widgets.

#include "storage/ProjectFolder.h"
#include "storage/ProjectTypes.h"

#include <QFutureWatcher>
#include <QObject>
#include <QSize>
#include <QString>

#include <memory>

class BoardController;
class DrawingEngine;
class FormController;
class LanguageTexts;
class ProjectSession;
class ProjectStore;
class ProjectTaskProgress;
class QWidget;
class SettingsController;
struct ProjectLoadJob;
struct ProjectSaveJob;
struct ProjectUsage;

class ProjectFlow : public QObject
{
    Q_OBJECT

public:
    // What the roads work on, all owned by the window.
    struct Parts {
        QWidget* window = nullptr; // the boxes' and choosers' parent, the progress popup's place
        const LanguageTexts* texts = nullptr;
        BoardController* board = nullptr;
        ProjectStore* store = nullptr;
        ProjectSession* project = nullptr;
        ProjectUsage* usage = nullptr;
        FormController* form = nullptr;
        SettingsController* settings = nullptr;
        QFutureWatcher<void>* saveTask = nullptr;
        QFutureWatcher<void>* loadTask = nullptr;
    };
    // What the roads read of the window that shows the board.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        virtual DrawingEngine& draw() = 0;
        virtual QString stamp() = 0; // the save folder's time stamp
        virtual QSize viewSize() const = 0;
        virtual int barDepth() const = 0; // kept free above and below a fitted page
        // Covers the window while a chooser is open; null when none is built.
        virtual QWidget* dialogCover() const = 0;
        // A task's relay, its reports going through the window's late rows;
        // the caller owns it.
        virtual ProjectTaskProgress* newProgress() = 0;
    };

    ProjectFlow(const Parts& parts, std::unique_ptr<Reads> reads, QObject* parent = nullptr);
    ~ProjectFlow() override;

    // The menu's roads.
    void save(bool saveAs);
    void saveAs();
    void open();
    void newLecture();
    // A project handed over by a second start or the file manager.
    void openForwarded(const QString& path);
    void openInBackground(const QString& path);
    // Unsaved work a run left in its work folder: the board is read back in
    // the background and stays unsaved, belonging to `projectPath` (empty:
    // a new board).
    void restoreWork(const QString& folder, const QString& projectPath);

    // The tasks' ends, told by their watchers.
    void saveFinished();
    void loadFinished();
    // The tasks' bodies on the calling thread, for a save while crashed.
    void runSaveHere();
    void runLoadHere();
    // Ends the renders of a running load, from the GUI thread.
    void stopLoadRenders();
    // A finished save task whose archive did not come out complete.
    bool saveLeftUnsaved() const;

    // The current page's picture written to its file (`redraw`: its drawing
    // made again first).
    void storeCurrentPage(bool redraw);
    int objectCount() const;
    // What a save of the board now would write.
    ProjectSnapshot snapshot() const;
    // Reopened contents: their recording is offered to play.
    void offerContentsRecording(const QString& mediaFile);

signals:
    // A use of a function for the usage report.
    void functionUsed(int type);
    // The save before a close has packed the archive: the window closes.
    void windowCloseWanted();
    void fileDialogCloseWanted();
    void preloadStopWanted();
    // The page's drawing made again from its objects.
    void redrawWanted(bool all, bool exportImage);
    void drawingSyncWanted();
    void newBoardWanted(int kind);
    void pageShowWanted();
    void panelsCleared(const QString& popup, int level, int instance);
    // A project handed over brings a minimised window back.
    void openShowWanted();
    void progressOpenWanted(const QString& title);
    void progressStatus(const QString& text, int value, int total);
    void progressCloseWanted();

private:
    bool askSaveFirst(int action, bool saveAs, bool* saving, bool* answeredNo = nullptr);
    bool waitForSave();
    bool askedSaveSucceeded();
    void startLoad(const std::shared_ptr<ProjectLoadJob>& job);
    std::shared_ptr<ProjectTaskProgress> makeProgress();
    void tellSaveFailed(const ProjectSaveJob& job);
    void tellOpenFailed(const ProjectLoadJob& job);
    QString menuText(int key) const;
    QString message(int key) const;

    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
};
