#pragma once

// What changes on an X screen, told by the server's damage reports on the
// root window (every window's drawing lands there), with the time each report
// was read, and synthetic pointer input through XTest. The benchmarks that
// time what a user sees use it the same way for the program and its peers.

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <poll.h>
#include <time.h>

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <vector>

class ScreenWatch
{
public:
    struct Change {
        qint64 ns; // monotonic clock
        int x, y, width, height;
        qint64 area() const { return qint64(width) * height; }
    };

    ~ScreenWatch()
    {
        if (m_conn)
            xcb_disconnect(m_conn);
    }

    static qint64 now()
    {
        timespec ts;
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
    }

    bool open(const QString& display)
    {
        const QByteArray name = display.toLocal8Bit();
        m_conn = xcb_connect(name.constData(), nullptr);
        if (!m_conn || xcb_connection_has_error(m_conn))
            return false;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(m_conn, &xcb_damage_id);
        const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(m_conn, &xcb_test_id);
        if (!damage || !damage->present || !xtest || !xtest->present)
            return false;
        m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        xcb_damage_query_version_reply_t* v = xcb_damage_query_version_reply(
            m_conn, xcb_damage_query_version(m_conn, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr);
        free(v);
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data;
        m_root = m_screen->root;
        const xcb_damage_damage_t id = xcb_generate_id(m_conn);
        xcb_damage_create(m_conn, id, m_root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(m_conn);
        return !xcb_connection_has_error(m_conn);
    }

    int width() const { return m_screen ? m_screen->width_in_pixels : 0; }
    int height() const { return m_screen ? m_screen->height_in_pixels : 0; }

    // Reads the reports that came, waiting at most waitMs for the first.
    void poll(std::vector<Change>& out, int waitMs)
    {
        const size_t before = out.size();
        drain(out);
        if (out.size() == before && waitMs > 0) {
            pollfd p{xcb_get_file_descriptor(m_conn), POLLIN, 0};
            ::poll(&p, 1, waitMs);
            drain(out);
        }
    }

    void movePointer(int x, int y)
    {
        xcb_test_fake_input(m_conn, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, int16_t(x), int16_t(y), 0);
        xcb_flush(m_conn);
    }
    void button(bool down, int button = 1)
    {
        xcb_test_fake_input(m_conn, down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, uint8_t(button),
                            XCB_CURRENT_TIME, m_root, 0, 0, 0);
        xcb_flush(m_conn);
    }
    // Waits until the server has handled every request sent so far.
    void sync()
    {
        free(xcb_get_input_focus_reply(m_conn, xcb_get_input_focus(m_conn), nullptr));
    }

private:
    void drain(std::vector<Change>& out)
    {
        while (xcb_generic_event_t* e = xcb_poll_for_event(m_conn)) {
            if ((e->response_type & 0x7f) == m_damageEvent) {
                const auto* d = reinterpret_cast<const xcb_damage_notify_event_t*>(e);
                out.push_back({now(), d->area.x + d->geometry.x, d->area.y + d->geometry.y, d->area.width,
                               d->area.height});
            }
            free(e);
        }
    }

    xcb_connection_t* m_conn = nullptr;
    xcb_screen_t* m_screen = nullptr;
    xcb_window_t m_root = 0;
    uint8_t m_damageEvent = 0;
};
