#pragma once

#include "core/cli/Version.h"
#include "core/settings/ConfigInfo.h"

#include <QSize>
#include <QString>

// What the defaults depend on outside the record: the desktop folder and the
// primary screen at the moment the defaults are set.
struct ConfigEnvironment {
    QString desktopFolder;
    QSize primaryScreenSize;

    // The desktop location and the primary screen of this session; a screen
    // size of 0 x 0 when there is no GUI application or no screen.
    static ConfigEnvironment current();
};

// The program version stored as "version" is kConfigProgramVersion.
// Address and port of the content server until the user enters one.
extern const char* const kDefaultContentServer;
extern const char* const kDefaultContentPort;

// The shortcut defaults, 1..18.
QString DefaultShortKeyValue(int n);

// The folder panel's three folders ("proj", "Path", "savenote") to their
// defaults, nothing else.
void ApplyFolderDefaults(ConfigInfo& c, const ConfigEnvironment& env);
// The options panel's values ("BasePage", "PentipType", "MenuLocation",
// "DblFloatingMove", "AutoAllClear", "erase", "ZoomPenThickFix", "cursor",
// "dual", "UseMultiWrite") to their defaults, nothing else.
void ApplyOptionDefaults(ConfigInfo& c);

// Puts the record to its defaults. The fields that only construction sets
// ("SaveID", "ID", the pen RGB values, "LastIsCrash", "LastQDKName") keep
// their values.
//   bInit false: start-up; "language" becomes -1 (not chosen).
//   bInit true: a reset; "language" keeps its value.
//   bKeepOnline false: the content server takes its defaults, and at
//     start-up the account is signed out (a reset keeps it).
//   bKeepOnline true: content server and account are left as they are.
void ApplyConfigDefaults(ConfigInfo& c, const ConfigEnvironment& env, bool bInit, bool bKeepOnline);
