#pragma once

// The repair of recordings cut off by a crash. Recordings are written in a
// container that survives a cut, so a repair is a stream copy of what the
// file holds into a new, properly closed file; nothing is re-encoded. The
// tools are Debian's ffmpeg and ffprobe, started by absolute path.

#include <QString>

namespace untrunc
{

// The tools from the system folders; empty when not installed.
QString ffmpegProgram();
QString ffprobeProgram();

// Time allowed for one look at a file.
constexpr int kProbeTimeoutMs = 15000;
// Time allowed for one repair; a stream copy of an hour takes seconds.
constexpr int kRepairTimeoutMs = 180000;

// Length of a media file in ms: > 0 for a file a player can read to its
// end, 0 when it has no length (a cut file), -1 when it cannot be read at
// all or ffprobe is missing or did not answer in time.
qint64 durationMs(const QString& file, int timeoutMs = kProbeTimeoutMs);

struct Repair {
    bool ok = false;
    qint64 durationMs = 0; // of the new file
    QString error;
};

// Copies the streams of `broken` into `output` (replacing it). Succeeds only
// when ffmpeg ended with success and ffprobe reads a length from the new
// file; a failed output is removed. `broken` is never touched.
Repair repair(const QString& broken, const QString& output, int timeoutMs = kRepairTimeoutMs);

} // namespace untrunc
