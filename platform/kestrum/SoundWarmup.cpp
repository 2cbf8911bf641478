/*
 * Keeps sound sources running ahead of a recording by opening them on the PulseAudio server and
 * throwing away what they deliver. A hold starts a detached thread that looks up the sources and
 * runs one reader for each. The readers end at the deadline or once the shared stop flag is set,
 * which releasing does without waiting for them.
 */
#include "platform/kestrum/SoundWarmup.h"

#include "platform/devices/DeviceList.h"
#include "platform/devices/DeviceLog.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <chrono>
#include <thread>
#include <vector>

namespace kestrum
{

namespace
{
constexpr int kRate = 48000;
// 48000 / 50 = 960 frames, times 2 channels and 2 bytes: 3840 bytes.
constexpr int kFragmentBytes = kRate / 50 * 2 * 2; // 20 ms of 16-bit stereo, as the encoder asks

void readUntilStopped(const std::string& source, std::shared_ptr<std::atomic<bool>> stop,
                      std::chrono::steady_clock::time_point until)
{
    const pa_sample_spec spec{PA_SAMPLE_S16LE, kRate, 2};
    pa_buffer_attr attr;
    // The value -1 leaves a field to the server's default; fragsize alone is chosen here.
    attr.maxlength = uint32_t(-1);
    attr.tlength = uint32_t(-1);
    attr.prebuf = uint32_t(-1);
    attr.minreq = uint32_t(-1);
    attr.fragsize = kFragmentBytes;
    int error = 0;
    pa_simple* s = pa_simple_new(nullptr, "Vistrel", PA_STREAM_RECORD, source.c_str(), "recording warm-up",
                                 &spec, nullptr, &attr, &error);
    if (!s)
        return;
    std::vector<char> buffer(kFragmentBytes);
    // Flag and deadline are looked at between reads, so a stop takes effect after the current read
    // returns.
    while (!stop->load() && std::chrono::steady_clock::now() < until)
        if (pa_simple_read(s, buffer.data(), buffer.size(), &error) < 0)
            break;
    pa_simple_free(s);
}
} // namespace

SoundSourceNames soundSourceNames(const devices::AudioSources& audio, const QString& microphone, bool pcSound,
                                  const QString& pcSoundDevice)
{
    SoundSourceNames names;
    if (!microphone.isEmpty() && microphone != QLatin1String("none")) {
        const int at = audio.inputs.indexOf(microphone);
        names.microphone = at >= 0 ? audio.inputNames.value(at) : QString();
    }
    if (pcSound) {
        // An empty monitor must not match an empty pcSoundDevice, hence the check before the
        // comparison.
        const bool isMonitor = pcSoundDevice == QLatin1String(devices::kPcSoundName) ||
                               (!audio.monitor.isEmpty() && pcSoundDevice == audio.monitor);
        names.pcSound = isMonitor ? audio.monitorName : QString();
    }
    return names;
}

void SoundWarmup::hold(const QString& microphone, bool pcSound, const QString& pcSoundDevice, int holdMs)
{
    release();
    const bool wantsMic = !microphone.isEmpty() && microphone != QLatin1String("none");
    if (!wantsMic && !pcSound)
        return;
    // Each hold has its own flag, shared with its threads, so they can outlive this object and a
    // new hold cannot revive old readers.
    auto stop = std::make_shared<std::atomic<bool>>(false);
    m_stop = stop;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(holdMs);
    // Detached: a sound server that does not answer keeps only its thread.
    std::thread([=] {
        const devices::AudioSources audio = devices::audioSources();
        // The lookup may take a while; a release during it means no source is opened.
        if (!audio.ok || stop->load())
            return;
        const SoundSourceNames names = soundSourceNames(audio, microphone, pcSound, pcSoundDevice);
        std::vector<std::string> sources;
        for (const QString& name : {names.microphone, names.pcSound})
            if (!name.isEmpty())
                sources.push_back(name.toStdString());
        // Reads block, so each source gets its own thread and a silent one cannot hold up the
        // other.
        std::vector<std::thread> readers;
        for (const std::string& source : sources)
            readers.emplace_back(readUntilStopped, source, stop, until);
        for (std::thread& t : readers)
            t.join();
    }).detach();
}

void SoundWarmup::release()
{
    if (m_stop)
        m_stop->store(true);
    m_stop.reset();
}

} // namespace kestrum
