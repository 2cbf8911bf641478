// What leads from a record button, a shortcut or the window-mode bar to a
// recording start or stop: the window's slots hand over to its start flow
// (recording/RecordStartFlow.h).

#include "mainwindow/Note_MainDialog.h"

#include "recording/RecordStartFlow.h"

#include <QDebug>

void Note_MainDialog::OptNewRecord(int px, int py)
{
    StartFlow().recordPressed(px, py);
}

void Note_MainDialog::OptRecord(bool clicked, int nflag)
{
    StartFlow().olderRecordPressed(clicked, nflag);
}

void Note_MainDialog::OptCountDownStart(int type)
{
    StartFlow().start(type);
}

QStringList Note_MainDialog::GetCountDownData()
{
    return StartFlow().countDownLines();
}

bool Note_MainDialog::SetCheck_PreRecStart(int type)
{
    return StartFlow().checkBeforeStart(type);
}

void Note_MainDialog::Slot_RunOptRecStart(int type)
{
    qDebug() << "=>call Slot_RunOptRecStart() | type" << type;
    OptRecStart(type);
}

void Note_MainDialog::OptWinModeRecordScreen()
{
    StartFlow().windowModeRecordPressed();
}

void Note_MainDialog::PrepareRecScreen()
{
    StartFlow().chooseScreen();
}

void Note_MainDialog::Slot_StartRec(QRect rt)
{
    StartFlow().screenChosen(rt);
}
