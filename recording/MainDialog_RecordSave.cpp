// The save of a stopped recording and what follows it: the window's slots
// hand over to its save flow (recording/RecordSaveFlow.h).

#include "mainwindow/Note_MainDialog.h"

#include "recording/RecordSaveFlow.h"
#include "recording/control/ThreadHandoff.h"

void Note_MainDialog::RunOnGuiThread(const std::function<void()>& step)
{
    handoff::runOn(
        this, [this] { return Form().appRunning(); }, step);
}

void Note_MainDialog::ShowRecordSaving()
{
    SaveFlow().showSaving();
}

void Note_MainDialog::SaveRecData()
{
    SaveFlow().save();
}

void Note_MainDialog::ThreadRecordSaveFinished()
{
    SaveFlow().finished();
}
