#pragma once

#include "drawing/ShortcutTable.h"

#include <QObject>

// The cue marks of the running recording: the clock's start empties them,
// the cue-mark keys add to them, and the save writes them out. The pauses
// are counted by the recording.
class CueMarkLog : public QObject
{
    Q_OBJECT

public:
    const CueMarks::List& marks() const { return m_cueMarkList; }

    // A start or end mark at record-clock time t (ms) after `pauses` pauses,
    // placed by CueMarks; false when it was not stored.
    bool addMark(bool start, int t, int pauses, bool pcSound, qint64 area);
    // The clock starts again, or the save is over: no marks.
    void clear();

signals:
    void marksChanged();

private:
    CueMarks::List m_cueMarkList;
};
