// The writer bars' slots; the bars and their popups are WriterBarPopups'.

#include "mainwindow/Note_MainDialog.h"

#include "toolbar/multiwrite/WriterBarPopups.h"

Note_MultiWriteBtnsWidgetNew* Note_MainDialog::WriterBar(int InstanceNum) const
{
    return WriterPopups().writerBar(InstanceNum);
}

void Note_MainDialog::ShowWriterChoice(int InstanceNum, const QString& draw_name)
{
    WriterPopups().showChoice(InstanceNum, draw_name);
}

void Note_MainDialog::OptInstancePen(int InstanceNum, bool BtnChecked, QPoint pPos)
{
    WriterPopups().pen(InstanceNum, BtnChecked, pPos);
}

void Note_MainDialog::OptInstanceColor(int InstanceNum, bool BtnChecked, QPoint pPos)
{
    WriterPopups().colour(InstanceNum, BtnChecked, pPos);
}

void Note_MainDialog::OptInstanceEraser(int InstanceNum, bool BtnChecked, QPoint pPos)
{
    WriterPopups().eraser(InstanceNum, BtnChecked, pPos);
}

void Note_MainDialog::OptInstanceFigure(int InstanceNum, bool BtnChecked, QPoint pPos)
{
    WriterPopups().figure(InstanceNum, BtnChecked, pPos);
}
