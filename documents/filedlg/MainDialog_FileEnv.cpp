// The main window's side of the file dialog: making it, opening and closing
// it, and its connections.

#include "mainwindow/Note_MainDialog.h"

#include "documents/filedlg/FileEnvSetDlg.h"
#include "panels/backdrops/Backdrops.h"

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>

void Note_MainDialog::CreateFileEnvSetDlg()
{
    m_FileEnvSetDlg = new FileEnvSetDlg(this);
    QSize screen(m_view_width, m_view_height);
    if (screen.isEmpty())
        if (QScreen* s = QGuiApplication::primaryScreen())
            screen = s->size();
    m_FileEnvSetDlg->InitFileEnvSet(m_strFont, &config_info, dpiRatio, m_lang_import, m_lang_savenote, m_lang_menu,
                                    screen.width(), screen.height());
    m_FileEnvSetDlg->hide();
    RegisterPanel(QStringLiteral("m_FileEnvSetDlg"), m_FileEnvSetDlg);
}

void Note_MainDialog::ConnectFileEnvSetDlg()
{
    using F = FileEnvSetDlg;
    using M = Note_MainDialog;
    F* dlg = m_FileEnvSetDlg;
    connect(dlg, &F::Signal_OpenDocuments, this, &M::OpenDocuments);
    connect(dlg, &F::Signal_AddDocuments, this, &M::AddDocuments);
    connect(dlg, &F::Signal_AddFinished, this, &M::AddFinished);
    connect(dlg, &F::Signal_MakePDFPreviewImage, this, &M::MakePDFPreviewImage);
    connect(dlg, &F::Signal_ProgressWidget, this, [this](QString t, QRect r) { OptProgressWidget(t, r); });
    connect(dlg, &F::Signal_ProgressWidgetValue, this, qOverload<int>(&M::OptProgressWidgetValue));
    connect(dlg, &F::Signal_ProgressWidgetClose, this, &M::OptProgressWidgetClose);
    connect(dlg, &F::Signal_save_proj, this, &M::Optsaveproj);
    connect(dlg, &F::Signal_FunctionLog_Count, this, &M::Slot_FunctionLog_Count);
    connect(dlg, &F::Signal_ExportOperation, this, &M::ExportOperation);
    connect(dlg, &F::Signal_NewLecture, this, &M::OptNewLecture);
    connect(dlg, &F::Signal_OpenFile, this, &M::OptOpenFile);
    connect(dlg, &F::Signal_SaveFile, this, [this] { OptSaveFile(false); });
    connect(dlg, &F::Signal_SaveAsFile, this, &M::OptSaveAsFile);
    connect(dlg, &F::Signal_Close, this, &M::FileEnvClose);
    connect(this, &M::Signal_FileAddDocumentFinished, dlg, &F::AddDocumentFinished);
}

bool Note_MainDialog::FileEnvShown() const
{
    return m_FileEnvSetDlg && m_FileEnvSetDlg->isVisible();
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
    m_FileEnvSetDlg->ShowDlg(geometry(), isRec, Board().state().m_note_datas.size());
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
