#pragma once

// What a first start does before the main window exists: it says so and ends
// when no work folder can be written, offers back the unsaved work an earlier
// run left in its work folder, and then clears away what ended runs left.

#include "core/language/LanguageTexts.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// The texts of the language the settings name, for what is said before the
// window has read them itself.
LanguageTexts LoadStartupTexts();

// The message for folders that cannot be written, and the exit.
void TellFoldersNotWritable(const LanguageTexts& texts, const QStringList& folders);

// Before anything else: an update install that was cut off is undone by the
// updater, and the user is told. False when the program must not start now
// (an update is being installed at this moment).
bool FinishInterruptedUpdate(const LanguageTexts& texts);

struct RecoveryChoice {
    bool offered = false;   // the question was asked at least once
    QString restoreFolder;  // the autosave to read back; empty: nothing to restore
    QString restoreProject; // the project file it belongs to (empty: a new board)
};

// The question for one autosave found: true for Yes.
using RecoveryQuestion = std::function<bool(const QString& project, const QDateTime& changed)>;
RecoveryQuestion AskRecoveryWith(const LanguageTexts& texts);

// Offers the work left in this run's work folder, then in the folders of
// other ended runs; No removes that work. Then the folders those runs left
// (their save and load folders, cut writes) are removed, and an ended run's
// folder that holds nothing else goes altogether. The autosave chosen for
// restoring stays until the board has been read from it.
RecoveryChoice OfferUnsavedWork(const QString& ownWorkFolder, const RecoveryQuestion& ask);
