#pragma once

// Asks whether to leave a running instance alone (true) or end it (false).
// VISTREL_DUPLICATE_RUN_ANSWER=leave|end answers without a box, for tests.
bool AskLeaveRunningInstanceAlone();
