#pragma once
// A camera capability record with the given sizes at one rate range.

#include "core/records/CamDeviceInfo.h"

#include <initializer_list>

inline CamDeviceInfo camCaps(std::initializer_list<int> sizes, float lo = 5, float hi = 30)
{
    CamDeviceInfo c;
    for (int s : sizes) {
        c.supported[s] = true;
        c.frameRate[s][0] = lo;
        c.frameRate[s][1] = hi;
    }
    return c;
}
