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

// Asks the running instance to close as its user would (its save question
// included). One with unsaved changes is left to that question and never
// ended by force; one without, or one that does not answer, is ended when it
// has not gone within graceMs. Only the holder is touched, and only when it
// runs as this user and is this same program. True when it is gone.
bool EndRunningInstance(const instance::SingleInstance& key, int graceMs = 10000);

// Texts of the duplicate-run question, from the language file of the language
// stored in the settings file (the system's language when none is stored).
struct DuplicateRunTexts {
    QString title, text, leave, end;
};
DuplicateRunTexts LoadDuplicateRunTexts(const QString& configFile, const QString& languageFolder);

// The duplicate-run question: true for "leave it alone" (Yes).
using DuplicateRunQuestion = std::function<bool()>;

// The whole second-instance road; returns the exit code.
int RunSecondInstance(const LaunchArgs& args, const instance::SingleInstance& key,
                      const DuplicateRunQuestion& askLeaveAlone);
