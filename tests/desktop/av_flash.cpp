// Events a recording is measured by: each one maps a full-screen white
// window at the instant its tone starts playing on a sound-server sink.
//
//   av_flash SINK[,SINK...] EVENTS FIRST_MS GAP_MS [TONE_HZ]
//
// A black full-screen window lies under everything first. The tone is
// written ahead into a stream that is always playing (silence between the
// events), so the moment it sounds is known from the stream's latency; the
// window is mapped then. With several sinks the events take turns on them.
// A negative FIRST_MS waits for a line on stdin first (the sinks are fed
// meanwhile, so they play at this pace when the recording opens them), then
// starts the events |FIRST_MS| later. Each event prints "event N <epoch us>".

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int kRate = 48000;
constexpr int kChunk = kRate / 400; // 2.5 ms
constexpr int kToneMs = 300;

long long nowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Window fullScreenWindow(Display* d, unsigned long pixel)
{
    const int s = DefaultScreen(d);
    XSetWindowAttributes a;
    a.override_redirect = True;
    a.background_pixel = pixel;
    return XCreateWindow(d, RootWindow(d, s), 0, 0, unsigned(DisplayWidth(d, s)),
                         unsigned(DisplayHeight(d, s)), 0, CopyFromParent, InputOutput, CopyFromParent,
                         CWOverrideRedirect | CWBackPixel, &a);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: av_flash SINK[,SINK...] EVENTS FIRST_MS GAP_MS [TONE_HZ]\n");
        return 2;
    }
    const char* sink = argv[1];
    const int events = std::atoi(argv[2]);
    const int firstMs = std::atoi(argv[3]);
    const int gapMs = std::atoi(argv[4]);
    const double hz = argc > 5 ? std::atof(argv[5]) : 1000.0;

    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "av_flash: no X display\n");
        return 1;
    }
    const int s = DefaultScreen(d);
    const Window black = fullScreenWindow(d, BlackPixel(d, s));
    const Window white = fullScreenWindow(d, WhitePixel(d, s));
    XMapRaised(d, black);
    XSync(d, False);

    pa_sample_spec spec;
    spec.format = PA_SAMPLE_S16LE;
    spec.rate = kRate;
    spec.channels = 1;
    pa_buffer_attr attr;
    std::memset(&attr, 0xff, sizeof attr);
    attr.tlength = kChunk * 2 * 4; // 10 ms ahead at most
    attr.minreq = kChunk * 2;
    attr.prebuf = 0;
    // One stream per sink, each playing all the time from its own thread: fed
    // in turns, a sink whose write blocks would starve the others, and what
    // a starved stream gets late the server drops, its tone with it.
    struct Out {
        pa_simple* stream = nullptr;
        std::atomic<int> tones{0}; // asked for so far
        std::thread feeder;
    };
    std::vector<std::unique_ptr<Out>> outs;
    for (const char* from = sink; *from;) {
        const char* comma = std::strchr(from, ',');
        const std::string name(from, comma ? size_t(comma - from) : std::strlen(from));
        int error = 0;
        auto o = std::make_unique<Out>();
        o->stream = pa_simple_new(nullptr, "av_flash", PA_STREAM_PLAYBACK, name.c_str(), "events", &spec,
                                  nullptr, &attr, &error);
        if (!o->stream) {
            std::fprintf(stderr, "av_flash: %s: %s\n", name.c_str(), pa_strerror(error));
            return 1;
        }
        outs.push_back(std::move(o));
        from = comma ? comma + 1 : from + name.size();
    }

    const std::vector<short> silence(kChunk, 0);
    std::vector<short> tone(size_t(kRate) * kToneMs / 1000);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = short(20000 * std::sin(2 * M_PI * hz * double(i) / kRate));

    std::atomic<long long> mapAt{0};
    std::atomic<bool> done{false};
    // The window is mapped on its own thread, while the streams are fed.
    std::thread mapper([&] {
        Display* md = XOpenDisplay(nullptr);
        int shown = 0;
        while (!done) {
            const long long at = mapAt.load();
            if (at == 0 || nowUs() < at) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                continue;
            }
            mapAt = 0;
            XMapRaised(md, white);
            XSync(md, False);
            std::printf("event %d %lld %lld\n", ++shown, at, nowUs());
            std::fflush(stdout);
        }
        XCloseDisplay(md);
    });

    std::atomic<bool> feeding{true};
    for (auto& op : outs) {
        Out* o = op.get();
        o->feeder = std::thread([o, &feeding, &tone, &silence] {
            int served = 0;
            size_t at = tone.size();
            while (feeding) {
                int error = 0;
                if (at >= tone.size() && o->tones.load() > served) {
                    served = o->tones.load();
                    at = 0;
                }
                if (at < tone.size()) {
                    const size_t n = std::min(size_t(kChunk), tone.size() - at);
                    pa_simple_write(o->stream, tone.data() + at, n * 2, &error);
                    at += n;
                } else {
                    pa_simple_write(o->stream, silence.data(), silence.size() * 2, &error);
                }
            }
        });
    }
    const auto waitUntil = [](long long us) {
        while (nowUs() < us)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    };
    if (firstMs < 0) {
        std::printf("feeding\n");
        std::fflush(stdout);
        char line[64];
        // A closed input starts them too.
        (void)std::fgets(line, sizeof line, stdin);
    }
    const long long begin = nowUs();
    for (int n = 0; n < events; ++n) {
        const long long due = begin + (std::abs(firstMs) + (long long)n * gapMs) * 1000;
        waitUntil(due);
        // Everything written so far plays before the tone's first sample.
        Out& o = *outs[size_t(n) % outs.size()];
        int error = 0;
        const pa_usec_t ahead = pa_simple_get_latency(o.stream, &error);
        o.tones++;
        mapAt = nowUs() + (long long)ahead;
        if (std::getenv("AV_FLASH_DEBUG"))
            std::fprintf(stderr, "ahead %lld us\n", (long long)ahead);
        // The white stays a while, then the black again.
        waitUntil(nowUs() + 400000);
        XUnmapWindow(d, white);
        XSync(d, False);
    }
    // Some silence after the last, so the recording sees it end.
    waitUntil(nowUs() + 500000);
    done = true;
    mapper.join();
    feeding = false;
    for (auto& o : outs) {
        o->feeder.join();
        pa_simple_free(o->stream);
    }
    XCloseDisplay(d);
    return 0;
}
