#pragma once

#include "platform/kestrum/KestrumEngine.h"

#include <memory>

namespace kestrum
{

// The engine over the ffmpeg program at `ffmpegPath` (absolute). With an
// empty or unusable path every start fails. `probeCacheFile` keeps the
// hardware-encoder check's answer between runs (empty: nothing kept).
std::unique_ptr<KestrumEngine> makeEngine(const QString& ffmpegPath, const QString& probeCacheFile = QString());

} // namespace kestrum
