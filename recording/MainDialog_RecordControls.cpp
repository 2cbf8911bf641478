// Wiring of the recording controls into the main window: the record, pause
// and preview buttons of every bar and popup, the area frames, the prompt, the
// pause overlay and the save watcher.

#include "mainwindow/Note_MainDialog.h"

#include "platform/kestrum/KestrumEngine.h"
#include "platform/process/Process.h"
#include "popups/record/Note_RecordSelectWidgetNew.h"
#include "popups/record/Note_ScreenSelectWidgetNew.h"
#include "recording/controls/Note_FileNameWidget.h"
#include "recording/controls/Note_PauseWidget.h"
#include "recording/controls/RecordAreaWidget.h"
#include "recording/widgets/CountDownWidget.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"

#include <QPushButton>

void Note_MainDialog::SetRecordingEngine(std::unique_ptr<kestrum::KestrumEngine> engine)
{
    Recording().setEngine(std::move(engine));
}

void Note_MainDialog::SetDetachedRunner(std::function<bool(const QString&, const QStringList&)> runner)
{
    Recording().setDetachedRunner(std::move(runner));
}

void Note_MainDialog::CreateRecordingControls()
{
    if (!Rec().m_runDetached)
        // By absolute path: a program of the same name earlier on PATH or in
        // the working folder must not be the one that powers the machine off.
        Recording().setDetachedRunner([](const QString& program, const QStringList& args) {
            const QString path = process::findProgram(program);
            return !path.isEmpty() && process::startDetached(path, args);
        });
}

