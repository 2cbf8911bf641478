#pragma once

// Unsaved work kept for the next start, on the window's side: the board's
// changes are written into the work folder's autosave while no file holds
// them, a run that ends without saving leaves them there to be offered
// back, and the user is told when the work stops being kept and again when
// it is kept.

#include "storage/ProjectFolder.h"
#include "storage/ProjectTypes.h"

#include <QFutureWatcher>
#include <QObject>

#include <memory>

class BoardController;
class FormController;
class LanguageTexts;
class ProjectSession;
class ProjectStore;
class QWidget;
class SettingsController;
class WorkAutosave;

class AutosaveFlow : public QObject
{
    Q_OBJECT

public:
    // What the autosave works on, all owned by the window.
    struct Parts {
        QWidget* window = nullptr; // the notices' parent
        const LanguageTexts* texts = nullptr;
        const BoardController* board = nullptr;
        ProjectStore* store = nullptr;
        const ProjectSession* project = nullptr;
        const FormController* form = nullptr;
        const SettingsController* settings = nullptr;
        const QFutureWatcher<void>* saveTask = nullptr;
        const QFutureWatcher<void>* loadTask = nullptr;
    };
    // What the autosave reads of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        // What a save of the board now would write.
        virtual ProjectSnapshot snapshot() const = 0;
        // The window still has its widgets (not yet torn down).
        virtual bool windowBuilt() const = 0;
    };

    AutosaveFlow(const Parts& parts, std::unique_ptr<Reads> reads, QObject* parent = nullptr);

    // The autosave, made on the board's first change.
    WorkAutosave& work();
    // Each mark of the board's unsaved flag keeps the autosave in step.
    void boardMarked(bool changed);
    // Writes the unsaved work at once, for a close that keeps it for the next start.
    void flush();
    // End of the run: the autosave stays only for work kept for recovery.
    void end();

private:
    QString workFolder() const;
    void warnUnwritableWorkFolder();
    void showWorkFolderWarning();
    void keepingChanged(bool kept);
    void showKeeping(bool kept);

    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
};
