// Choosing what an area recording captures: the window's slots hand over to
// its area choice (recording/RecordAreaChoice.h).

#include "mainwindow/Note_MainDialog.h"

// Here pPos is the pressed point; just its height reaches the placement, the rest comes from the
// bar's geometry.
void Note_MainDialog::OptSetBtnScreen(QPoint pPos)
{
    m_areaChoice.toggleScreenPopup(pPos);
}

// Works as a switch: a second call while the area frame is visible hides it again.
void Note_MainDialog::SlotSelectRecordArea()
{
    m_areaChoice.toggleAreaFrame();
}

void Note_MainDialog::SlotSelectScreen()
{
    m_areaChoice.chooseMonitor();
}

void Note_MainDialog::GetRecordAreaForScreenRecord()
{
    m_areaChoice.toggleAreaFrame();
}

void Note_MainDialog::SelectMonitorForScreenCapture()
{
    m_areaChoice.chooseMonitor();
}

// The rectangle sent with the choice is dropped, because monitorChosen looks the screen's geometry
// up afresh from the index.
void Note_MainDialog::Slot_RecordMonitorSelected(int mon_idx, QRect)
{
    m_areaChoice.monitorChosen(mon_idx);
}

// Cancelling closes the choosers and leaves the area frame and the recorded monitor as they were.
void Note_MainDialog::Slot_RecordMonitorCanceled()
{
    ClearRecordMonitorSelect();
}

void Note_MainDialog::Slot_RecordAreaRectChanged(QRect rt)
{
    m_areaChoice.areaMoved(rt);
}

// The index is stored as passed, while the clamping goes by the screen under the centre of mon_rt.
void Note_MainDialog::Slot_Set_ScreenRecordInfo(int mon_idx, QRect mon_rt)
{
    m_areaChoice.storeArea(mon_idx, mon_rt);
}

void Note_MainDialog::Slot_ResetArea()
{
    m_areaChoice.resetFlowArea();
}

void Note_MainDialog::Slot_UserMonitorSelected(int mon_idx, QRect)
{
    m_areaChoice.flowMonitorChosen(mon_idx);
}

void Note_MainDialog::Slot_ScreenInfoCancel()
{
    m_areaChoice.cancelFlow();
}

void Note_MainDialog::ScreenInfoClear()
{
    m_areaChoice.clearFlowChoosers();
}

void Note_MainDialog::RecAreaEdgeWidgetRun(QRect recRT)
{
    m_areaChoice.showEdge(recRT);
}

void Note_MainDialog::RecAreaWidgetAllHide()
{
    m_areaChoice.hideFrames();
}
