#pragma once

// What a second start does while another instance holds the key: hand its
// argument to the running window, or ask the user and end the running one.

#include <QString>

#include <functional>

struct LaunchArgs;

namespace instance
{
class SingleInstance;
}

// Forward a path to the running window as WM_COPYDATA (dwData 20 or 21),
// waiting for it to be taken. False when no window answered.
bool SendProjectToRunningInstance(const QString& path);
bool PdfFileProcess(const QString& path);

// Asks the running instance to close, then ends its process when it does not
// go within graceMs. Only the holder is touched, and only when it runs as
// this user and is this same program. True when it is gone.
bool EndRunningInstance(const instance::SingleInstance& key, int graceMs = 3000);

// The duplicate-run question: true for "leave it alone" (Yes).
using DuplicateRunQuestion = std::function<bool()>;

// The whole second-instance road; returns the exit code.
int RunSecondInstance(const LaunchArgs& args, const instance::SingleInstance& key,
                      const DuplicateRunQuestion& askLeaveAlone);
