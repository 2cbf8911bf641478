#pragma once

// How far the fixed zoom levels may go on a page: the page composer gives the
// level from the page's fit scale, so that no fixed level enlarges the page
// picture beyond eight times its own pixels.
namespace ZoomFixCap
{

// Which of the fixed levels 200, 300 and 400 per cent stay pressable under a
// level; 100 per cent always does. 2 disables all three, 3 the upper two,
// 4 only 400 per cent, anything else none.
struct Enabled {
    bool fix2 = true;
    bool fix3 = true;
    bool fix4 = true;
};
Enabled enabledFor(int level);

} // namespace ZoomFixCap
