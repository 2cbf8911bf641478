// The end of the recording countdown: the window's slots hand over to
// recording/CountDownEnd.h.

#include "mainwindow/Note_MainDialog.h"

void Note_MainDialog::Slot_CountDownCompleted(int mode)
{
    m_countDownEnd.completed(mode);
}

void Note_MainDialog::RestoreCountDownCursor()
{
    m_countDownEnd.restoreCursor();
}
