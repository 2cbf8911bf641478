#include "recording/widgets/RecordingResources.h"

#include <QtGlobal>

static void initOnce()
{
    Q_INIT_RESOURCE(recording);
}

void InitRecordingResources()
{
    static const bool done = [] {
        initOnce();
        return true;
    }();
    Q_UNUSED(done)
}
