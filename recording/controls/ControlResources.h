#pragma once

// The pictures of the recording controls live in a static library's
// resources, registered by hand before the first use.
void InitRecordingControlResources();
