// The recording's engine and detached runner, which tests replace; the
// recording classes' parts are made in mainwindow/startup/MainDialog_Recording.cpp.

#include "mainwindow/Note_MainDialog.h"

#include "platform/kestrum/KestrumEngine.h"

void Note_MainDialog::SetRecordingEngine(std::unique_ptr<kestrum::KestrumEngine> engine)
{
    Recording().setEngine(std::move(engine));
}

void Note_MainDialog::SetDetachedRunner(std::function<bool(const QString&, const QStringList&)> runner)
{
    Recording().setDetachedRunner(std::move(runner));
}
