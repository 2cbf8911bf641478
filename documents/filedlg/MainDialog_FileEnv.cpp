// The main window's side of the file dialog: making it, opening and closing
// it, and its connections.

#include "mainwindow/Note_MainDialog.h"

#include "documents/filedlg/FileEnvSetDlg.h"
#include "panels/backdrops/Backdrops.h"

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>

bool Note_MainDialog::FileEnvShown() const
{
    return m_FileEnvSetDlg.isShown();
}

void Note_MainDialog::Slot_FileEnv()
{
    qDebug() << "call Slot_FileEnv()";
    Widget_Clear(QString());
    if (!m_FileEnvSetDlg)
        return;
    Slot_FunctionLog_Count(400);
    if (BgWidget3) {
        BgWidget3->SetBackGround(width(), height(), 1);
        BgWidget3->show();
        BgWidget3->raise();
    }
    m_FileEnvSetDlg->ShowDlg(geometry(), Rec().isRec, Board().state().m_note_datas.size());
    m_FileEnvSetDlg->raise();
}

void Note_MainDialog::FileEnvClose()
{
    if (BgWidget3)
        BgWidget3->hide();
    if (m_FileEnvSetDlg)
        m_FileEnvSetDlg->hide();
    setFocus(Qt::OtherFocusReason);
}

void Note_MainDialog::CloseFileEnvForProject()
{
    if (FileEnvShown())
        FileEnvClose();
}
