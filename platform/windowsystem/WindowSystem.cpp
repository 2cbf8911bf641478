#include "platform/windowsystem/WindowSystem.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDeadlineTimer>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace windowsystem
{

namespace
{

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 1, uint16_t(qstrlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, FreeDeleter> reply(xcb_intern_atom_reply(c, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The window named by a WINDOW property, or none.
xcb_window_t windowProperty(xcb_connection_t* c, xcb_window_t of, xcb_atom_t property)
{
    const xcb_get_property_cookie_t cookie = xcb_get_property(c, 0, of, property, XCB_ATOM_WINDOW, 0, 1);
    std::unique_ptr<xcb_get_property_reply_t, FreeDeleter> reply(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply || reply->type != XCB_ATOM_WINDOW || xcb_get_property_value_length(reply.get()) < 4)
        return XCB_WINDOW_NONE;
    return *static_cast<xcb_window_t*>(xcb_get_property_value(reply.get()));
}

bool onX11()
{
    return QX11Info::isPlatformX11() && QX11Info::connection();
}

// Maximised means the frame the window manager drew fills the screen's work
// area; a few pixels are left to window managers that keep a gap.
constexpr int kGrowAfterMapMs = 2000;

bool fillsArea(const QWidget* window, const QRect& area)
{
    const QRect frame = window->frameGeometry();
    return window->windowHandle() && window->windowHandle()->isExposed() &&
           frame.width() >= area.width() - 8 && frame.height() >= area.height() - 8;
}

} // namespace

bool windowManagerRunning()
{
    if (!onX11())
        return true; // other platforms place their windows themselves
    xcb_connection_t* c = QX11Info::connection();
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    if (check == XCB_ATOM_NONE)
        return false;
    // The window manager names a window of its own that names itself again;
    // a stale property left by one that has ended does not.
    const xcb_window_t wm = windowProperty(c, xcb_window_t(QX11Info::appRootWindow()), check);
    return wm != XCB_WINDOW_NONE && windowProperty(c, wm, check) == wm;
}

bool isCloseRequest(const QByteArray& eventType, const void* message)
{
    if (!message || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* m = static_cast<const xcb_client_message_event_t*>(message);
    static const xcb_atom_t protocols = atom(QX11Info::connection(), "WM_PROTOCOLS");
    static const xcb_atom_t close = atom(QX11Info::connection(), "WM_DELETE_WINDOW");
    return m->format == 32 && m->type == protocols && m->data.data32[0] == close;
}

bool compositorRunning()
{
    if (onX11())
        return QX11Info::isCompositingManagerRunning();
    // Wayland always blends; the offscreen platform of the tests has nobody to show it to.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void setTranslucentIfComposited(QWidget* window)
{
    const bool translucent = compositorRunning();
    window->setAttribute(Qt::WA_TranslucentBackground, translucent);
    window->setAttribute(Qt::WA_NoSystemBackground, translucent);
    window->setAutoFillBackground(!translucent);
}

QString interfaceFontFamily()
{
    return QStringLiteral("Liberation Sans");
}

void installFontSubstitutes()
{
    static const char* const families[] = {
        "Segoe UI",  "Malgun Gothic",
        "맑은 고딕", // the same, named in Korean
        "Meiryo UI", "Microsoft JhengHei UI", "Microsoft YaHei UI", "Tahoma", "Arial"};
    for (const char* family : families)
        QFont::insertSubstitution(QString::fromUtf8(family), interfaceFontFamily());
}

void showMaximizedAndWait(QWidget* window, const QRect& normal, int timeoutMs)
{
    // Elsewhere the platform maximises at once.
    if (!onX11()) {
        window->showMaximized();
        return;
    }
    window->setWindowState(window->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    if (normal.isValid())
        window->setGeometry(normal);
    QScreen* screen = window->windowHandle() ? window->windowHandle()->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::screenAt(window->geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        window->showMaximized();
        return;
    }
    const QRect area = screen->availableGeometry();
    window->showMaximized();
    // Nobody else would make it large: it takes the area itself, without a frame.
    if (!windowManagerRunning())
        window->setGeometry(area);
    // The timer wakes the wait while the X server has nothing to say.
    QTimer tick;
    tick.start(50);
    // The window manager places the window as it maps it, and a loaded one
    // maps late: what is made next is made for the place it gives, so the
    // wait is for the map. Some grow the window only after it.
    const QDeadlineTimer mapped(timeoutMs);
    const auto exposed = [window] { return window->windowHandle() && window->windowHandle()->isExposed(); };
    while (!exposed() && !mapped.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    const qint64 mappedAfter = timeoutMs - mapped.remainingTime();
    const QDeadlineTimer grown(kGrowAfterMapMs);
    while (exposed() && !fillsArea(window, area) && !grown.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    qDebug() << "window placed | shown:" << exposed() << "after" << mappedAfter << "ms | state:" << window->windowState()
             << "| size:" << window->size() << "| the area:" << area.size();
}

} // namespace windowsystem
