#include "platform/devices/AudioEndpointMonitor.h"

#include <QMetaObject>

#include <pulse/pulseaudio.h>

namespace devices
{

AudioEndpointMonitor::AudioEndpointMonitor(QObject* parent) : QObject(parent) {}

AudioEndpointMonitor::~AudioEndpointMonitor()
{
    stop();
}

// Runs on the sound server's thread with the main loop locked.
void AudioEndpointMonitor::onState(pa_context* ctx, void* user)
{
    auto* self = static_cast<AudioEndpointMonitor*>(user);
    switch (pa_context_get_state(ctx)) {
    case PA_CONTEXT_READY: {
        pa_context_set_subscribe_callback(
            ctx,
            [](pa_context* c, pa_subscription_event_type_t t, uint32_t i, void* u) {
                onEvent(c, static_cast<int>(t), i, u);
            },
            self);
        if (pa_operation* op = pa_context_subscribe(ctx, PA_SUBSCRIPTION_MASK_SOURCE, nullptr, nullptr)) {
            pa_operation_unref(op);
            self->m_subscribed = true;
        } else {
            self->m_failed = true;
        }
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

void AudioEndpointMonitor::onEvent(pa_context*, int type, unsigned index, void* user)
{
    if ((type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) != PA_SUBSCRIPTION_EVENT_SOURCE)
        return;
    const int kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    const QString what = kind == PA_SUBSCRIPTION_EVENT_NEW      ? QStringLiteral("new")
                         : kind == PA_SUBSCRIPTION_EVENT_REMOVE ? QStringLiteral("remove")
                                                                : QStringLiteral("change");
    auto* self = static_cast<AudioEndpointMonitor*>(user);
    const int idx = static_cast<int>(index);
    QMetaObject::invokeMethod(
        self, [self, what, idx] { emit self->endpointChanged(what, idx); }, Qt::QueuedConnection);
}

bool AudioEndpointMonitor::start()
{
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
    if (m_loop)
        pa_threaded_mainloop_stop(m_loop);
    if (m_context) {
        pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }
    if (m_loop) {
        pa_threaded_mainloop_free(m_loop);
        m_loop = nullptr;
    }
    m_subscribed = false;
}

} // namespace devices
