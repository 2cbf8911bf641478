// The restore of cut recordings: the window's slots hand over to its flow.

#include "mainwindow/Note_MainDialog.h"

void Note_MainDialog::OptRecordFileRestore()
{
    m_restoreFlow.ask();
}

void Note_MainDialog::ThreadRestoreFinished()
{
    m_restoreFlow.finished();
}
