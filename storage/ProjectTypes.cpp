#include "storage/ProjectTypes.h"

void ProjectEvents::clear()
{
    for (int p = 0; p < kPens; ++p) {
        EMList[p].clear();
        EDList[p].clear();
        FPList_New[p].clear();
        eventId[p] = 0;
    }
    fpMap.clear();
}

void ProjectEvents::raiseEventId(int p, int ei)
{
    if (p >= 0 && p < kPens && ei + 1 > eventId[p])
        eventId[p] = ei + 1;
}
