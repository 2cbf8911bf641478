#pragma once

#include <QObject>
#include <QString>

#include <atomic>

struct pa_threaded_mainloop;
struct pa_context;
struct pa_server_info;

namespace devices
{

// Capture endpoints (PulseAudio sources) added, removed or changed. The sound
// server calls back on its own thread; the signal is queued to this object's
// thread, so receivers run on the GUI thread.
class AudioEndpointMonitor : public QObject
{
    Q_OBJECT
public:
    explicit AudioEndpointMonitor(QObject* parent = nullptr);
    ~AudioEndpointMonitor() override;

    // Starts connecting without waiting for the server. False when no
    // connection could even be tried; a server that turns out to be missing
    // shows as failed() a moment later.
    bool start();
    void stop();
    bool isSubscribed() const { return m_subscribed; }
    bool failed() const { return m_failed; }

signals:
    // what: "new" or "remove" (a source), "default" (another default source)
    void endpointChanged(const QString& what, int index);

private:
    static void onState(pa_context* ctx, void* user);
    static void onEvent(pa_context* ctx, int type, unsigned index, void* user);
    static void onServerInfo(pa_context* ctx, const pa_server_info* info, void* user);
    // Queued to this object's thread.
    void post(const QString& what, int index);

    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    std::atomic<bool> m_subscribed{false};
    std::atomic<bool> m_failed{false};
    // Touched on the sound server's thread only, with its loop locked.
    bool m_defaultKnown = false;
    QString m_defaultSource;
};

} // namespace devices
