#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

// Window-free arithmetic of the start-up layout: which monitor, how large the
// view, how strongly everything is scaled. All sizes truncate toward zero.
namespace ScreenLayout
{

// Pixel sizes derived from the DPI ratio, each constant times the ratio.
struct Metrics {
    int btnWidth = 0;         // 40
    int btnHeight = 0;        // 40
    int colorBtnWidth = 0;    // 32
    int colorBtnHeight = 0;   // 32
    int gapX = 0;             // 10
    int gapY = 0;             // 10
    int topBarWidth = 0;      // 215
    int menuWidth = 0;        // 245
    int recSetPanelWidth = 0; // 340
    int popupWidth = 0;       // 480
    int popupHeight = 0;      // 260
    int subPopupWidth = 0;    // 255
    int sidePanelWidth = 0;   // 240
    int subPanelWidth = 0;    // 335
    int listPanelWidth = 0;   // 314
    int edgeGap = 0;          // 10
    int barMargin = 0;        // 20
    int minWidth = 0;         // 705
    int minHeight = 0;        // 400
};

Metrics metricsFor(double dpiRatio);

// UI font family by three-letter language code.
QString uiFontFor(const QString& languageCode);

// True when every screen matches screen 0 in size, top and bottom and none lies
// left of x = 0: only then can the window span two monitors.
bool dualLayoutPossible(const QVector<QRect>& screens);

// The restored (normal) geometry: at most 1340 x 680, centred on the selected
// screen's view, and never below the window's minimum (which at 200 % is
// larger: the window would be made larger anyway, later, by a resize).
QRect normalGeometry(const QRect& selectedScreen, int viewWidth, int viewHeight, const QSize& minimum = QSize());

// The saved monitor index, or the primary one when the number of screens has
// changed or the index names no screen.
int validMonitorIndex(int savedIndex, int savedCount, int screenCount, int primaryIndex);

// Splash picture by screen width.
QString splashImageFor(int screenWidth);

// A saved floating-bar position off the chosen monitor comes back near its middle.
int fixFloatingX(int x, const QRect& screen, double dpiRatio);
int fixFloatingY(int y, const QRect& screen, double dpiRatio);

// The desktop overlay of window mode: the bounding rectangle of all screens.
QRect overlayGeometry(const QVector<QRect>& screens);

// Home of the window-mode tool bars on the selected screen.
QPoint windowModeBarPos(const QRect& selectedScreen);

// The navigator in the view's lower right corner.
QRect navigatorGeometry(int viewWidth, int viewHeight, double dpiRatio);

// Where a child of the window stands after the window went from one size to
// another: what spanned the window's full height from its top, or its full
// width from its left edge, spans it again; everything else stays.
QRect followWindow(const QRect& child, const QSize& from, const QSize& to);

// Whether the board is made again at the window's size: the window
// manager's maximise came after the board had been made at the size the
// window had then. Only a board with nothing on it follows; an open project
// keeps the page geometry its ink was placed in.
bool boardFollowsWindow(const QSize& view, const QSize& window, bool maximised, bool boardUntouched);

// The rotation notice shows while the display is turned between landscape and
// portrait relative to how it stood at start.
bool rotationNoticeVisible(bool portraitAtStart, const QString& orientation);

} // namespace ScreenLayout
