/*
 * Lists the cameras and sound sources present at the time of the call. Cameras are found by
 * opening the video nodes in number order and asking the driver about each. For sound,
 * audioSources() opens a short-lived PulseAudio connection and pumps its main loop on the calling
 * thread until both answers are in or time is up, while onSource() and onServer() collect into a
 * Query on its stack. The answers are then sorted into inputs, default input and monitor.
 */
#include "platform/devices/DeviceList.h"
#include "platform/devices/DeviceLog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <pulse/pulseaudio.h>

#include <algorithm>

namespace devices
{

QVector<VideoDevice> videoCaptureNodes(const QString& root)
{
    QDir dir(root);
    // Device nodes are listed under QDir::System; QDir::Files lets plain files through as well.
    QStringList nodes = dir.entryList({QStringLiteral("video*")}, QDir::System | QDir::Files);
    static const QRegularExpression number(QStringLiteral("^video(\\d+)$"));
    QList<QPair<int, QString>> ordered;
    for (const QString& node : nodes) {
        const auto match = number.match(node);
        if (match.hasMatch())
            ordered.append({match.captured(1).toInt(), node});
    }
    // Sorting by the parsed number puts video2 before video10, which sorting by name would not.
    std::sort(ordered.begin(), ordered.end());

    QVector<VideoDevice> found;
    QStringList buses;
    for (const auto& entry : ordered) {
        const QString path = dir.filePath(entry.second);
        const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        v4l2_capability cap{};
        const bool queried = ::ioctl(fd, VIDIOC_QUERYCAP, &cap) == 0;
        ::close(fd);
        if (!queried)
            continue;
        // The capabilities field describes the whole device, device_caps just this node. A
        // camera's metadata node is recognised by the latter, as the former still shows video
        // capture.
        const quint32 caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
        if (!(caps & (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_CAPTURE_MPLANE)))
            continue;
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(cap.card)).trimmed();
        const QString bus = QString::fromUtf8(reinterpret_cast<const char*>(cap.bus_info)).trimmed();
        // The lowest-numbered capture node of a bus wins and later ones are skipped. Nodes that
        // report no bus cannot be compared, so they are kept.
        if (name.isEmpty() || (!bus.isEmpty() && buses.contains(bus)))
            continue;
        buses.append(bus);
        found.append({name, path});
    }
    return found;
}

QStringList videoCaptureDevices(const QString& root)
{
    QStringList names;
    for (const VideoDevice& d : videoCaptureNodes(root))
        names.append(d.name);
    return uniqueNames(names);
}

namespace
{

// Filled by the callbacks during one audioSources() call. monitors and monitoredSinks grow
// together, so one index serves both.
struct Query {
    AudioSources result;
    QString defaultName;
    QString defaultSink;
    QList<QPair<QString, QString>> sources; // name, description
    QList<QPair<QString, QString>> monitors;
    QStringList monitoredSinks; // by monitor
    int pending = 0;
    bool failed = false;
};

void onSource(pa_context*, const pa_source_info* info, int eol, void* user)
{
    auto* q = static_cast<Query*>(user);
    // A non-zero eol closes the list and comes without a usable info, so it is tested before info
    // is read.
    if (eol) {
        --q->pending;
        return;
    }
    const QString name = QString::fromUtf8(info->name);
    const QString desc = QString::fromUtf8(info->description ? info->description : info->name);
    // A source that monitors a sink records what that output plays; it is kept apart from the real
    // inputs.
    if (info->monitor_of_sink != PA_INVALID_INDEX) {
        q->monitors.append({name, desc});
        q->monitoredSinks.append(
            QString::fromUtf8(info->monitor_of_sink_name ? info->monitor_of_sink_name : ""));
    } else
        q->sources.append({name, desc});
}

void onServer(pa_context*, const pa_server_info* info, void* user)
{
    auto* q = static_cast<Query*>(user);
    if (info && info->default_source_name)
        q->defaultName = QString::fromUtf8(info->default_source_name);
    if (info && info->default_sink_name)
        q->defaultSink = QString::fromUtf8(info->default_sink_name);
    --q->pending;
}

} // namespace

AudioSources audioSources(int timeoutMs)
{
    Query q;
    pa_mainloop* loop = pa_mainloop_new();
    if (!loop)
        return q.result;
    pa_context* ctx = pa_context_new(pa_mainloop_get_api(loop), "Vistrel device list");
    if (!ctx || pa_context_connect(ctx, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        if (ctx)
            pa_context_unref(ctx);
        pa_mainloop_free(loop);
        return q.result;
    }

    QElapsedTimer clock;
    clock.start();
    bool asked = false;
    bool done = false;
    // The time limit covers connecting as well as both answers.
    while (!done && clock.elapsed() < timeoutMs) {
        // Each round waits at most 50 ms, so a silent server cannot hold us.
        if (pa_mainloop_prepare(loop, 50000) < 0 || pa_mainloop_poll(loop) < 0 ||
            pa_mainloop_dispatch(loop) < 0) {
            q.failed = true;
            break;
        }
        const pa_context_state_t state = pa_context_get_state(ctx);
        if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED) {
            q.failed = true;
            break;
        }
        if (state == PA_CONTEXT_READY && !asked) {
            asked = true;
            // One for the server info and one for the end of the source list. Callbacks run on
            // this thread from the dispatch above, so neither can lower the count before it is
            // set.
            q.pending = 2;
            pa_operation_unref(pa_context_get_server_info(ctx, onServer, &q));
            pa_operation_unref(pa_context_get_source_info_list(ctx, onSource, &q));
        }
        if (asked && q.pending <= 0)
            done = true;
    }
    pa_context_disconnect(ctx);
    pa_context_unref(ctx);
    pa_mainloop_free(loop);

    // Failure and timeout both return ok as false with empty lists, even when part of the answers
    // had arrived.
    if (!done)
        return q.result;
    q.result.ok = true;
    QStringList descriptions;
    for (const auto& s : q.sources)
        descriptions.append(s.second);
    // uniqueNames() keeps order and length, so inputs[i], inputNames[i] and sources[i] are the
    // same source.
    q.result.inputs = uniqueNames(descriptions);
    for (int i = 0; i < q.sources.size(); ++i) {
        q.result.inputNames.append(q.sources[i].first);
        // When the default source is a monitor it is not in this list, and the default input stays
        // empty.
        if (q.sources[i].first == q.defaultName) {
            q.result.defaultInput = q.result.inputs[i];
            q.result.defaultInputName = q.defaultName;
        }
    }
    // The PC sound is what the default output plays.
    if (!q.monitors.isEmpty()) {
        // indexOf() gives -1 when no monitor belongs to the default sink, and qMax turns that into
        // the first monitor. With sinks "a" and "b" and default "b", at is 1.
        const int at = qMax(0, q.monitoredSinks.indexOf(q.defaultSink));
        q.result.monitor = q.monitors[at].second;
        q.result.monitorName = q.monitors[at].first;
    }
    return q.result;
}

} // namespace devices
