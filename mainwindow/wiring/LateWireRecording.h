#pragma once

// The recording classes' tables: what each asks of the window, applied where
// the window hands the class its parts.

#include "mainwindow/wiring/LateWire.h"

class ContentsPackRun;
class MonitorChooserSet;
class RecordAreaChoice;
class RecordPhaseView;
class RecordRestoreFlow;

namespace wiring
{

// The window's side of a recording's phases.
extern const LateTable<RecordPhaseView> kRecordPhaseRows;
// The monitor choosers: each made gets its rows, each closed loses them.
extern const LateTable<MonitorChooserSet> kMonitorChooserRows;
// The recorded area's choice: its popups, and its choosers and frames as for
// the monitor choosers.
extern const LateTable<RecordAreaChoice> kRecordAreaRows;
// The restore of a cut recording: its progress relay.
extern const LateTable<RecordRestoreFlow> kRestoreFlowRows;
// The contents pack: its steps on the GUI thread and its progress.
extern const LateTable<ContentsPackRun> kContentsPackRows;

} // namespace wiring
