#pragma once

class QByteArray;
class QRect;
class QString;
class QWidget;

// What the desktop the program runs on does for its windows. On X11 neither a
// window manager nor a compositor can be taken for granted: without the first
// nobody maximises a window, without the second a translucent window shows
// whatever its buffer last held.
namespace windowsystem
{

// A window manager runs and places and maximises top-level windows.
bool windowManagerRunning();

// Windows with an alpha channel are blended over what lies under them.
bool compositorRunning();

// Makes a top-level widget translucent where a compositor blends it, and
// opaque (filled with its palette's window colour) where none does.
void setTranslucentIfComposited(QWidget* window);

// Shows the window maximised and waits until it has its maximised size: the
// window manager's answer comes later than the request, and without a window
// manager the window is given the screen's available area here. On X11 the
// window first gets `normal`, the geometry it restores to. Waits up to
// timeoutMs for the window manager to map the window, then a moment for it
// to grow, and leaves the window as it is then.
void showMaximizedAndWait(QWidget* window, const QRect& normal, int timeoutMs = 30000);

// The native event is the window manager asking a window to close (its
// title bar's close, Alt+F4): what is logged when a close seems lost.
bool isCloseRequest(const QByteArray& eventType, const void* message);

// The interface names the font families of another desktop ("Segoe UI",
// "Malgun Gothic", ...); they are drawn with the installed family of like
// metrics (fonts-liberation2), since the panels' widths were made for them.
// Texts in other scripts fall back through fontconfig as usual.
void installFontSubstitutes();

// The family the interface's fonts are drawn with.
QString interfaceFontFamily();

} // namespace windowsystem
