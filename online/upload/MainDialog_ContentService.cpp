// The main window's side of the content service: the chain of requests that
// publishes the last saved contents archive or video runs in the upload
// controller; it shows nothing.

#include "mainwindow/Note_MainDialog.h"

#include <QDebug>

void Note_MainDialog::OptFolderList()
{
    m_upload.requestFolders();
}

void Note_MainDialog::OptContentsUploadLink(int site, int auth, QString ext, QString title,
                                            QString description, QString pass, QStringList folderIdxArray)
{
    m_upload.requestLink(site, auth, ext, title, description, pass, folderIdxArray);
}

void Note_MainDialog::VimeoUploadCheck()
{
    m_upload.pollVideo();
}

void Note_MainDialog::UploadClose()
{
    qDebug() << "upload close~~";
}

void Note_MainDialog::OpenQDCFile(QString filename)
{
    qDebug() << "OpenQDCFile" << filename;
}
