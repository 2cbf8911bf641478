#pragma once

// The running main program, reached over the per-user window-message
// channel: its window has the Qt window class and the product title with
// two leading blanks.

#include <QString>

namespace renewel::mainprogram
{

QString windowTitle(const QString& productName);

// Posts WM_CLOSE once per run; later calls do nothing. False when no window
// of that title listens.
bool requestClose(const QString& productName);
bool closeRequested();

bool isRunning(const QString& productName);
// Asks it to close when not done yet, then waits until no window of that
// title answers, at most timeoutMs. True when it is gone.
bool waitForExit(const QString& productName, int timeoutMs);

} // namespace renewel::mainprogram
