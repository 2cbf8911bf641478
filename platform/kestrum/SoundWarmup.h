#pragma once

// Keeps the sound server's sources of the next recording open in short
// fragments while the countdown runs. A source nobody reads (an idle
// output's monitor) is rendered in blocks of up to two seconds, and the
// encoder's own open of it waits for the current block to end: held open
// with a low latency, it answers the encoder at once.

#include <QString>

#include <atomic>
#include <memory>

namespace devices
{
struct AudioSources;
}

namespace kestrum
{

// The sound server's names of the chosen microphone (by its description in
// the device list) and of the PC sound's monitor; empty where not found.
struct SoundSourceNames {
    QString microphone;
    QString pcSound;
};
SoundSourceNames soundSourceNames(const devices::AudioSources& audio, const QString& microphone, bool pcSound,
                                  const QString& pcSoundDevice);

class SoundWarmup
{
public:
    SoundWarmup() = default;
    ~SoundWarmup() { release(); }
    SoundWarmup(const SoundWarmup&) = delete;
    SoundWarmup& operator=(const SoundWarmup&) = delete;

    // Opens the microphone (its description in the device list; empty or
    // "none": no microphone) and, with pcSound, the output's monitor, on
    // threads of their own; the caller never waits for the sound server.
    // Gives up by itself after holdMs.
    void hold(const QString& microphone, bool pcSound, const QString& pcSoundDevice, int holdMs = 15000);
    // Closes what hold opened, without waiting for it.
    void release();

private:
    std::shared_ptr<std::atomic<bool>> m_stop;
};

} // namespace kestrum
