#include "platform/talvane/X11Input.h"

#include <QDebug>
#include <QSocketNotifier>
#include <QTimer>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xinput.h>

#define XK_MISCELLANY
#define XK_LATIN1
#include <X11/keysymdef.h>

#include <bitset>
#include <cstdlib>

namespace talvane
{

struct X11Input::Private {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = 0;
    uint8_t xiOpcode = 0;
    xcb_key_symbols_t* syms = nullptr;
    // Key codes of the modifiers, read from the server's modifier map: raw
    // events carry no modifier state, so it is kept from the keys held.
    QVector<xcb_keycode_t> shiftCodes, ctrlCodes, altCodes;

    struct Watch {
        QVector<xcb_keycode_t> codes;
        uint16_t mods; // of XCB_MOD_MASK_CONTROL, _SHIFT and _1
        QString keyInfo;
    };
    QVector<Watch> watches;
    QStringList combinations;
    QStringList watched;
    bool pointer = false;
    QPoint lastPos;
    // Keys down now, by key code, and the time each went down; a press of
    // one already down is a repeat.
    std::bitset<256> held;
    xcb_timestamp_t downAt[256] = {};
    // The last press reported, by its server time: our focused window gets
    // the same press once more.
    QString lastInfo;
    xcb_timestamp_t lastTime = 0;

    ~Private()
    {
        if (syms)
            xcb_key_symbols_free(syms);
        if (c)
            xcb_disconnect(c);
    }

    QVector<xcb_keycode_t> keycodes(xcb_keysym_t sym) const
    {
        QVector<xcb_keycode_t> out;
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(syms, sym);
        for (xcb_keycode_t* k = codes; k && *k != XCB_NO_SYMBOL; ++k)
            out.append(*k);
        std::free(codes);
        return out;
    }

    void readModifierMap()
    {
        shiftCodes.clear();
        ctrlCodes.clear();
        altCodes.clear();
        xcb_get_modifier_mapping_reply_t* map =
            xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr);
        if (!map)
            return;
        const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(map);
        const int per = map->keycodes_per_modifier;
        // The map's rows: Shift, Lock, Control, Mod1 (Alt), ...
        const struct {
            int row;
            QVector<xcb_keycode_t>* into;
        } rows[] = {{0, &shiftCodes}, {2, &ctrlCodes}, {3, &altCodes}};
        for (const auto& r : rows)
            for (int i = 0; i < per; ++i)
                if (const xcb_keycode_t code = codes[r.row * per + i])
                    r.into->append(code);
        std::free(map);
    }

    bool anyHeld(const QVector<xcb_keycode_t>& codes) const
    {
        for (xcb_keycode_t code : codes)
            if (held.test(code))
                return true;
        return false;
    }

    uint16_t heldMods() const
    {
        return (anyHeld(ctrlCodes) ? XCB_MOD_MASK_CONTROL : 0) |
               (anyHeld(shiftCodes) ? XCB_MOD_MASK_SHIFT : 0) | (anyHeld(altCodes) ? XCB_MOD_MASK_1 : 0);
    }
};

std::unique_ptr<X11Input> X11Input::open(QObject* parent)
{
    auto d = std::make_unique<Private>();
    int screenNumber = 0;
    d->c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(d->c))
        return nullptr;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(d->c));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem)
        return nullptr;
    d->root = it.data->root;

    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(d->c, &xcb_input_id);
    if (!ext || !ext->present)
        return nullptr;
    d->xiOpcode = ext->major_opcode;
    // 2.1 and later deliver raw events to the root window even while another
    // client holds a grab.
    xcb_input_xi_query_version_reply_t* version =
        xcb_input_xi_query_version_reply(d->c, xcb_input_xi_query_version(d->c, 2, 2), nullptr);
    const bool xi2 = version && version->major_version >= 2;
    std::free(version);
    if (!xi2)
        return nullptr;

    d->syms = xcb_key_symbols_alloc(d->c);
    if (!d->syms)
        return nullptr;
    d->readModifierMap();
    return std::unique_ptr<X11Input>(new X11Input(std::move(d), parent));
}

X11Input::X11Input(std::unique_ptr<Private> priv, QObject* parent) : QObject(parent), d(std::move(priv))
{
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(d->c), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11Input::readEvents);
    m_poll = new QTimer(this);
    m_poll->setInterval(40);
    connect(m_poll, &QTimer::timeout, this, [this] {
        reportPointer();
        readEvents();
    });
}

void X11Input::reportPointer()
{
    xcb_query_pointer_reply_t* at = xcb_query_pointer_reply(d->c, xcb_query_pointer(d->c, d->root), nullptr);
    if (!at)
        return;
    const QPoint pos(at->root_x, at->root_y);
    std::free(at);
    if (d->pointer && pos != d->lastPos) {
        d->lastPos = pos;
        emit pointerMoved(pos);
    }
}

X11Input::~X11Input()
{
    // Selections end with the connection.
    delete m_notifier;
}

void X11Input::selectRawEvents()
{
    uint32_t mask = 0;
    if (d->pointer)
        mask |= XCB_INPUT_XI_EVENT_MASK_RAW_MOTION | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS |
                XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE;
    // Releases too, while anything is watched or a key pressed then is still
    // down: they say which keys are up.
    if (!d->watches.isEmpty() || d->held.any())
        mask |= XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE;
    struct {
        xcb_input_event_mask_t head;
        uint32_t mask;
    } select = {{XCB_INPUT_DEVICE_ALL, 1}, mask};
    xcb_input_xi_select_events(d->c, d->root, 1, &select.head);
    xcb_flush(d->c);
}

void X11Input::setPointerReports(bool on)
{
    if (d->pointer == on)
        return;
    d->pointer = on;
    selectRawEvents();
    // A program that warps the pointer makes no raw event; a slow look at
    // the pointer catches that too.
    if (on) {
        d->lastPos = QPoint(-1, -1);
        m_poll->start();
    } else {
        m_poll->stop();
    }
}

unsigned X11Input::keysymOf(const QString& name)
{
    if (name.size() == 1) {
        const QChar ch = name.at(0);
        if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))
            return XK_a + (ch.unicode() - 'A');
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            return XK_0 + (ch.unicode() - '0');
        return 0;
    }
    if (name.startsWith(QLatin1Char('F'))) {
        bool ok = false;
        const int n = name.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= 24)
            return XK_F1 + unsigned(n - 1);
    }
    static const struct {
        const char* name;
        unsigned sym;
    } named[] = {
        {"ESC", XK_Escape},     {"Space", XK_space},         {"Page Up", XK_Prior},
        {"Page Down", XK_Next}, {"Home", XK_Home},           {"End", XK_End},
        {"Left", XK_Left},      {"Right", XK_Right},         {"Up", XK_Up},
        {"Down", XK_Down},      {"Insert", XK_Insert},       {"Delete", XK_Delete},
        {"Enter", XK_Return},   {"Backspace", XK_BackSpace}, {"Tab", XK_Tab},
    };
    for (const auto& n : named)
        if (name == QLatin1String(n.name))
            return n.sym;
    return 0;
}

void X11Input::setKeys(const QStringList& combinations)
{
    d->combinations = combinations;
    d->watches.clear();
    d->watched.clear();
    for (const QString& text : combinations) {
        QStringList parts = text.split(QLatin1Char('+'));
        bool down[3] = {false, false, false};
        const char* const mods[] = {"Ctrl", "Shift", "Alt"};
        for (int m = 0; m < 3 && parts.size() > 1; ++m) {
            if (parts.first() == QLatin1String(mods[m])) {
                down[m] = true;
                parts.removeFirst();
            }
        }
        const QString name = parts.join(QLatin1Char('+'));
        const unsigned sym = keysymOf(name);
        const QVector<xcb_keycode_t> codes = sym ? d->keycodes(sym) : QVector<xcb_keycode_t>();
        if (codes.isEmpty())
            continue;
        const uint16_t m = (down[0] ? XCB_MOD_MASK_CONTROL : 0) | (down[1] ? XCB_MOD_MASK_SHIFT : 0) |
                           (down[2] ? XCB_MOD_MASK_1 : 0);
        const QString info =
            QStringLiteral("%1#%2#%3#%4").arg(int(down[0])).arg(int(down[1])).arg(int(down[2])).arg(name);
        d->watches.append({codes, m, info});
        d->watched.append(text);
    }
    selectRawEvents();
}

QStringList X11Input::watchedKeys() const
{
    return d->watched;
}

bool X11Input::watches(const QString& keyInfo) const
{
    for (const Private::Watch& w : d->watches)
        if (w.keyInfo == keyInfo)
            return true;
    return false;
}

bool X11Input::downBefore(unsigned keyCode, unsigned long time) const
{
    // Server times wrap after 49 days: compared as a signed distance.
    return keyCode < 256 && d->held.test(keyCode) && qint32(xcb_timestamp_t(time) - d->downAt[keyCode]) > 0;
}

bool X11Input::reported(const QString& keyInfo, unsigned long time) const
{
    return !d->lastInfo.isEmpty() && d->lastInfo == keyInfo && d->lastTime == xcb_timestamp_t(time);
}

void X11Input::rawKey(const void* event, bool press)
{
    const auto* key = static_cast<const xcb_input_raw_key_press_event_t*>(event);
    // With every device selected, a key comes once from its keyboard and
    // once more through the master it is attached to.
    if (key->deviceid != key->sourceid || key->detail > 255)
        return;
    const auto code = xcb_keycode_t(key->detail);
    if (!press) {
        d->held.reset(code);
        // Nothing watched and the last key of the watch up: no more keys.
        if (d->watches.isEmpty() && d->held.none())
            selectRawEvents();
        return;
    }
    if (d->watches.isEmpty())
        return;
    const bool repeat = d->held.test(code);
    if (repeat)
        return;
    d->held.set(code);
    d->downAt[code] = key->time;
    const uint16_t mods = d->heldMods();
    for (const Private::Watch& w : d->watches) {
        if (w.mods == mods && w.codes.contains(code)) {
            d->lastInfo = w.keyInfo;
            d->lastTime = key->time;
            emit keyPressed(w.keyInfo);
            return;
        }
    }
}

void X11Input::readEvents()
{
    bool remap = false;
    for (int round = 0; round < 16; ++round) {
        bool moved = false;
        while (xcb_generic_event_t* ev = xcb_poll_for_event(d->c)) {
            switch (ev->response_type & 0x7f) {
            case XCB_GE_GENERIC: {
                const auto* ge = reinterpret_cast<xcb_ge_generic_event_t*>(ev);
                if (ge->extension != d->xiOpcode)
                    break;
                if (ge->event_type == XCB_INPUT_RAW_MOTION || ge->event_type == XCB_INPUT_RAW_BUTTON_PRESS ||
                    ge->event_type == XCB_INPUT_RAW_BUTTON_RELEASE)
                    moved = d->pointer;
                else if (ge->event_type == XCB_INPUT_RAW_KEY_PRESS ||
                         ge->event_type == XCB_INPUT_RAW_KEY_RELEASE)
                    rawKey(ev, ge->event_type == XCB_INPUT_RAW_KEY_PRESS);
                break;
            }
            case XCB_MAPPING_NOTIFY:
                xcb_refresh_keyboard_mapping(d->syms, reinterpret_cast<xcb_mapping_notify_event_t*>(ev));
                remap = true;
                break;
            default:
                break;
            }
            std::free(ev);
        }
        if (!moved)
            break;
        reportPointer();
        // Events read while waiting for the reply are queued inside xcb, where
        // the socket notifier does not see them.
        if (round == 15)
            QTimer::singleShot(0, this, &X11Input::readEvents);
    }
    if (remap) {
        d->readModifierMap();
        setKeys(d->combinations);
    }
    if (xcb_connection_has_error(d->c))
        m_notifier->setEnabled(false);
}

} // namespace talvane
