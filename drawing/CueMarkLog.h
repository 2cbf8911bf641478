#pragma once

#include "drawing/ShortcutTable.h"

#include <QObject>

// The cue marks and the pause count of the running recording: the start
// empties them, the cue-mark keys and the pauses add to them, and the save
// writes them out.
class CueMarkLog : public QObject
{
    Q_OBJECT

public:
    const CueMarks::List& marks() const { return m_cueMarkList; }
    int pauseCount() const { return m_nPauseCount; }

    // A start or end mark at record-clock time t (ms), placed by CueMarks;
    // false when it was not stored.
    bool addMark(bool start, int t, bool pcSound, qint64 area);
    void countPause();
    // The clock starts again: no marks.
    void clearMarks();
    // The recording's save is over: no marks, no pauses.
    void clear();

signals:
    void marksChanged();
    void pausesChanged();

private:
    CueMarks::List m_cueMarkList;
    int m_nPauseCount = 0;
};
