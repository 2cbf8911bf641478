// The file dialog's slots; its place over the window is FileDialogPlace's.

#include "mainwindow/Note_MainDialog.h"

#include "documents/filedlg/FileDialogPlace.h"

#include <QDebug>

bool Note_MainDialog::FileEnvShown() const
{
    return m_fileDialog.shown();
}

void Note_MainDialog::Slot_FileEnv()
{
    Widget_Clear(QString());
    m_fileDialog.open(Rec().isRec, Board().state().m_note_datas.size(), [this] { Slot_FunctionLog_Count(400); });
}

void Note_MainDialog::FileEnvClose()
{
    m_fileDialog.close();
}

void Note_MainDialog::CloseFileEnvForProject()
{
    if (FileEnvShown())
        FileEnvClose();
}
