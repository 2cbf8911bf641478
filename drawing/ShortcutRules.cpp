#include "drawing/ShortcutRules.h"

#include <QLatin1String>

namespace ShortcutRules
{

bool isEscape(const ShortcutTable::Keys& k)
{
    return !k.ctrl && !k.shift && !k.alt && k.key == QLatin1String("ESC");
}

Route route(const ShortcutTable::Keys& k, const Facts& f)
{
    if (f.settingsOpen)
        return Route::SettingsField;
    if (f.windowMode)
        return Route::WindowMode;
    const bool escape = isEscape(k);
    if (f.active && f.loginShown && escape)
        return Route::LoginClose;
    // The page list is a window of its own: Escape there closes it as well.
    const bool pageList = f.pageListActive && f.pageListActive();
    if (escape && pageList)
        return Route::PageListEscape;
    // Escape still closes the file dialog when the focus is on the page behind it.
    if (!f.active || f.loginShown || f.noticeShown || (f.fileDialogShown && !escape))
        return Route::Ignored;
    return Route::Board;
}

bool operator==(const Step& a, const Step& b)
{
    return a.kind == b.kind && a.floating == b.floating && a.docked == b.docked &&
           a.raiseOverlay == b.raiseOverlay;
}

namespace
{

Step bar(int floating, int docked)
{
    Step s;
    s.kind = Step::BarCommand;
    s.floating = floating;
    s.docked = docked;
    return s;
}

Step of(Step::Kind kind, int command = -1, bool raise = false)
{
    Step s;
    s.kind = kind;
    s.floating = command;
    s.raiseOverlay = raise;
    return s;
}

} // namespace

Step boardStep(int n)
{
    switch (n) {
    case 1:
        return of(Step::Record);
    case 2:
        return of(Step::Pause);
    case 3:
        return bar(3, 3);
    case 4:
        return of(Step::EraseObject);
    case 5:
        return of(Step::EraseArea);
    case 6:
        return of(Step::EraseAll);
    case 7:
        return bar(10, 12);
    case 8:
        return of(Step::WindowMode);
    case 12:
        return bar(6, 6);
    case 13:
        return of(Step::Redo);
    case 14:
        return bar(8, 8);
    case 15:
        return bar(9, 9);
    case 16:
        return of(Step::Paste);
    case 17:
        return of(Step::CueStart);
    case 18:
        return of(Step::CueEnd);
    default:
        return {};
    }
}

Step windowModeStep(int n, bool paused, bool laser, bool switchBusy)
{
    switch (n) {
    case 1:
        return of(Step::Record);
    case 2:
        return of(Step::BarCommand, 7);
    case 3:
        return paused ? Step() : of(Step::BarCommand, 2);
    case 4:
        return paused || laser ? Step() : of(Step::EraseObject, 3, true);
    case 5:
        return paused || laser ? Step() : of(Step::EraseArea, 3, true);
    case 6:
        return paused || laser ? Step() : of(Step::EraseAll, 4, true);
    case 7:
        return paused ? Step() : of(Step::BarCommand, 9);
    case 8:
        return paused || switchBusy ? Step() : of(Step::WindowMode, 10);
    case 9:
        return paused ? Step() : of(Step::PenOrMouse);
    case 10:
        return of(Step::TrayToggle);
    case 11:
        return of(Step::Highlight);
    case 17:
        return of(Step::CueStart);
    case 18:
        return of(Step::CueEnd);
    default:
        return {};
    }
}

} // namespace ShortcutRules
