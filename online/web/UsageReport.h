#pragma once

// The usage report the run sends at its end: the count of the board's
// objects the run made, and the report's form with the settings it names.

#include "online/web/WebForm.h"

#include <functional>

struct ConfigInfo;
struct OnlineSessionState;
struct ProjectUsage;

namespace online::usage
{

// Objects made in the run, from the project usage counters (brought up to
// date here), the double taps (each left two objects that are not the
// user's) and the objects on the board now, asked only when needed.
int totalEvents(ProjectUsage& u, int doubleTaps, const std::function<int()>& objectsNow);

// The report of the session's counters, with the settings it names.
WebForm reportForm(const OnlineSessionState& s, const ConfigInfo& c, int totalEvents, int recSeconds);

} // namespace online::usage
