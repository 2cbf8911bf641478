/*
 * Watches a PulseAudio server for sources that appear, vanish or become the default, and reports
 * them through a Qt signal. start() sets up a threaded main loop and a context; once that is
 * ready, onState() subscribes on the loop's thread and asks for the current default. onEvent()
 * filters what then arrives, onServerInfo() compares defaults, and both report through post(),
 * which crosses to the object's own thread. stop() undoes it all, so that a later start() begins
 * afresh.
 */
#include "platform/devices/AudioEndpointMonitor.h"

#include <QMetaObject>

#include <pulse/pulseaudio.h>

namespace devices
{

AudioEndpointMonitor::AudioEndpointMonitor(QObject* parent) : QObject(parent) {}

AudioEndpointMonitor::~AudioEndpointMonitor()
{
    // The callbacks hold a bare pointer to this object, so the loop's thread must end before the
    // members go.
    stop();
}

// Runs on the sound server's thread with the main loop locked.
void AudioEndpointMonitor::onState(pa_context* ctx, void* user)
{
    auto* self = static_cast<AudioEndpointMonitor*>(user);
    switch (pa_context_get_state(ctx)) {
    case PA_CONTEXT_READY: {
        // Set before subscribing, so that no event finds the handler missing. The lambda turns the
        // enum into the int onEvent() takes, which keeps the PulseAudio headers out of the class
        // header.
        pa_context_set_subscribe_callback(
            ctx,
            [](pa_context* c, pa_subscription_event_type_t t, uint32_t i, void* u) {
                onEvent(c, static_cast<int>(t), i, u);
            },
            self);
        const auto mask = pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SERVER);
        // m_subscribed means the request was sent, not that the server has confirmed it. The unref
        // gives up our reference only; the operation still runs.
        if (pa_operation* op = pa_context_subscribe(ctx, mask, nullptr, nullptr)) {
            pa_operation_unref(op);
            self->m_subscribed = true;
        } else {
            self->m_failed = true;
        }
        // The default source at start, so later server changes are compared to it.
        if (pa_operation* op = pa_context_get_server_info(ctx, &AudioEndpointMonitor::onServerInfo, self))
            pa_operation_unref(op);
        break;
    }
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        self->m_subscribed = false;
        self->m_failed = true;
        break;
    default:
        break;
    }
}

// Only sources coming and going and a new default source matter: volume and
// port changes arrive as "change" events by the hundred and are dropped.
void AudioEndpointMonitor::onEvent(pa_context* ctx, int type, unsigned index, void* user)
{
    auto* self = static_cast<AudioEndpointMonitor*>(user);
    const int facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    const int kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    // A server event does not say what changed, so the server info is fetched again and
    // onServerInfo() decides whether the default source differs.
    if (facility == PA_SUBSCRIPTION_EVENT_SERVER) {
        if (pa_operation* op = pa_context_get_server_info(ctx, &AudioEndpointMonitor::onServerInfo, self))
            pa_operation_unref(op);
        return;
    }
    if (facility != PA_SUBSCRIPTION_EVENT_SOURCE || kind == PA_SUBSCRIPTION_EVENT_CHANGE)
        return;
    self->post(kind == PA_SUBSCRIPTION_EVENT_NEW ? QStringLiteral("new") : QStringLiteral("remove"),
               static_cast<int>(index));
}

void AudioEndpointMonitor::onServerInfo(pa_context*, const pa_server_info* info, void* user)
{
    auto* self = static_cast<AudioEndpointMonitor*>(user);
    const QString source = info && info->default_source_name ? QString::fromUtf8(info->default_source_name)
                                                             : QString();
    // The first answer after a start is only the baseline and is not reported: answers "a", "a",
    // "b" post once, for "b". A missing name counts as an empty one.
    const bool first = !self->m_defaultKnown;
    self->m_defaultKnown = true;
    if (source == self->m_defaultSource)
        return;
    self->m_defaultSource = source;
    if (!first)
        self->post(QStringLiteral("default"), -1);
}

void AudioEndpointMonitor::post(const QString& what, int index)
{
    // With this object as context, Qt drops calls still queued when it is destroyed. The lambda
    // holds its own copy of the text.
    QMetaObject::invokeMethod(
        this, [this, what, index] { emit endpointChanged(what, index); }, Qt::QueuedConnection);
}

bool AudioEndpointMonitor::start()
{
    // After a lost connection the context still exists, so this returns false until stop() has
    // cleared it.
    if (m_context)
        return !m_failed;
    m_failed = false;
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop) {
        m_failed = true;
        return false;
    }
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Vistrel endpoints");
    bool ok = m_context != nullptr;
    if (ok) {
        pa_context_set_state_callback(m_context, &AudioEndpointMonitor::onState, this);
        // The loop's thread starts last, so the setup above needs no lock.
        ok = pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0 &&
             pa_threaded_mainloop_start(m_loop) >= 0;
    }
    if (!ok) {
        stop();
        m_failed = true;
    }
    return ok;
}

void AudioEndpointMonitor::stop()
{
    // The thread is stopped first; from here on no callback can run beside the teardown.
    if (m_loop)
        pa_threaded_mainloop_stop(m_loop);
    if (m_context) {
        // Callbacks are detached before disconnecting, since the disconnect itself changes the
        // state and onState() would record it as a failure.
        pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }
    // The context works through the loop's API, so the loop is freed after it.
    if (m_loop) {
        pa_threaded_mainloop_free(m_loop);
        m_loop = nullptr;
    }
    m_subscribed = false;
    m_defaultKnown = false;
    m_defaultSource.clear();
}

} // namespace devices
