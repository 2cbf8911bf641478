#pragma once

#include <QRect>
#include <QString>

// Window-free rules of entering and running window mode.
namespace WindowModeRules
{

// The overlay widget over the screens' bounding rectangle: one pixel larger
// each way, so that its layer (one pixel smaller) covers every screen.
QRect OverlayWidgetGeometry(const QRect& screens);

// lParam of the pen driver's mode message: 0 "Window", 1 "Panser", -1 for any
// other name (nothing is sent).
int DriveModeParam(const QString& mode);

// "c1/c2/sel": the palette indexes of the bar's two colour buttons and the
// checked one (1, anything else meaning 2).
struct ColorChoice {
    bool valid = false;
    int color1 = 0;
    int color2 = 0;
    int checked = 1;
};
ColorChoice ParseColorInfo(const QString& info);
QString FormatColorInfo(int color1, int color2, int checked);

// Whether a window's way back from minimised is the user's restore. The
// window system's answer to the program's own minimise may come late, first
// telling the state from before it; such a late word, while that minimise is
// under way or for a window the program has hidden, is not a restore.
bool IsUserRestore(bool fromWindowSystem, bool minimising, bool visible);

// What the bar shows of the recording: 0 camera, 1 microphone, 2 screen, 4 none.
int RecordState(bool camera, bool microphone, bool screen);

// The window-mode pen settings as the overlay and the laser view take them.
struct PenData {
    int freeWidth = 0;        // setting + 1, also the laser pen's width
    int brushWidth = 0;       // setting + 1
    int highlighterWidth = 0; // setting + 6
    int laserTimeMs = 0;
    bool appliesToOverlay = false; // false for the laser pen
    bool highlighter = false;
    int kind = 3;
};
PenData PenDataFor(int penType, int freeThick, int brushThick, int transThick, int laserSeconds);

// The name of the preview button's picture: what a press would do.
QString PreviewButtonImage(bool previewShown);

// Which bars show the preview button for the menu's place: the docked bar
// (places below 5), the floating bar (5), or both docked bars (6).
struct PreviewButtonBars {
    bool docked = false;
    bool docked2 = false;
    bool floating = false;
};
PreviewButtonBars PreviewButtonBarsAt(int menuLocation);

} // namespace WindowModeRules
