#include "recording/controls/ControlResources.h"

#include <QtGlobal>

static void initOnce()
{
    Q_INIT_RESOURCE(recording_controls);
}

void InitRecordingControlResources()
{
    static const bool done = (initOnce(), true);
    Q_UNUSED(done)
}
