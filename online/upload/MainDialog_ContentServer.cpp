// The main window's side of the content server: the login panel's login and
// logout, the details panel's upload and the popup's cancel go to the upload
// controller; the upload panels follow what it tells.

#include "mainwindow/Note_MainDialog.h"

#include "online/upload/UploadPanels.h"

void Note_MainDialog::OptIStreamLogin(QString strID, QString strPW)
{
    m_uploadPanels->login(strID, strPW);
}

void Note_MainDialog::OptIStreamFileSelect()
{
    m_uploadPanels->chooseFile();
}

void Note_MainDialog::OptIStreamUpload(QString file, QString category, QString title, QString description)
{
    m_upload.start(file, category, title, description);
}

void Note_MainDialog::OptIStreamUploadCancel()
{
    m_upload.cancel();
}
