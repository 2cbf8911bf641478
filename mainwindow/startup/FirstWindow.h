#pragma once

// The first instance's window: built with what the start found before it,
// handed its arguments, and run until the program ends.

#include <QString>

class SingleApplication;

struct FirstWindowStart {
    bool updateCheck = false;
    // A project or recorded contents to open as a board.
    bool openProject = false;
    QString argumentPath;
    QString pdfPath;
    // The last run crashed, with the note it held (the open project).
    bool lastCrashed = false;
    QString crashNote;
    // The unsaved work question was asked; the autosave to read back, if any.
    bool recoveryOffered = false;
    QString restoreFolder;
    QString restoreProject;
};

// The window is destroyed when this returns; the result is the event loop's.
int RunFirstWindow(SingleApplication& app, const FirstWindowStart& start);
