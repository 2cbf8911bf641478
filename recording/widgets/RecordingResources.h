#pragma once

// The recording pictures live in a static library's resources, which must be
// registered by hand before the first use.
void InitRecordingResources();
