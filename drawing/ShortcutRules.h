#pragma once

// Where a key combination of the keyboard hook goes, and what each of the
// configurable shortcuts does on the board and in window mode. The window
// code (drawing/window/ShortcutKeys.h) runs the answers.

#include "drawing/ShortcutTable.h"

#include <functional>

namespace ShortcutRules
{

enum class Route {
    SettingsField,  // the settings dialog records the keys
    WindowMode,     // window mode's shortcuts
    LoginClose,     // Escape takes the login form away
    PageListEscape, // Escape on the page list's own window
    Ignored,        // keys meant for another window of the program
    Board,          // the board's shortcuts
};

struct Facts {
    bool settingsOpen = false;
    bool windowMode = false;
    bool active = false; // the main window is the active window
    bool loginShown = false;
    bool noticeShown = false;
    bool fileDialogShown = false;
    // Asked only for keys past the settings, window mode and the login form
    // (looking builds the page list).
    std::function<bool()> pageListActive;
};

Route route(const ShortcutTable::Keys& keys, const Facts& facts);

// Plain Escape, no modifier held.
bool isEscape(const ShortcutTable::Keys& keys);

// What a shortcut's number does. Bar steps carry the command numbers of the
// bar they go to (-1: none for that bar).
struct Step {
    enum Kind {
        None,
        Record,      // board: stop a screen recording or start one; window mode: the record road
        Pause,       // the recording pauses or goes on
        BarCommand,  // a command of the bar in use
        EraseObject, // the object eraser (in window mode after the bar's eraser command)
        EraseArea,   // the area eraser (likewise)
        EraseAll,    // everything drawn goes (in window mode the bar's command)
        WindowMode,  // window mode starts or ends, once per press
        Redo,
        Paste,      // a picture from the clipboard
        PenOrMouse, // window mode: pen and mouse swap
        TrayToggle, // window mode: the bar goes to the tray or comes back
        Highlight,  // window mode: the cursor highlight flashes
        CueStart,
        CueEnd,
    };
    Kind kind = None;
    int floating = -1; // the floating bar's command, or window mode's bar command
    int docked = -1;   // the docked bar's command
    // Window mode: the overlay comes on top for the step and goes back after.
    bool raiseOverlay = false;
};

bool operator==(const Step& a, const Step& b);

// Shortcut n (1..18) on the board.
Step boardStep(int n);
// Shortcut n in window mode, with the recording paused, the laser pen chosen
// on the bar and a window-mode switch already under way.
Step windowModeStep(int n, bool paused, bool laser, bool switchBusy);

} // namespace ShortcutRules
