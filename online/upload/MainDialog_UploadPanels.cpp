// The main window's side of the upload panels: their creation, wiring and
// slides, and the [iStream] settings they show.

#include "mainwindow/Note_MainDialog.h"

#include "online/upload/Note_ContentsUploadInfoWidget.h"
#include "online/upload/Note_ContentsUploadLoginWidget.h"
#include "online/upload/Note_ContentsUploadSetWidget.h"
#include "online/upload/Note_ContentsUploadWidget.h"
#include "online/upload/UploadPanels.h"

// m_uploadPanels is used unchecked here and in the open slots below, so it must exist before any
// of them is called.
void Note_MainDialog::SetUploadPanelsConfigData()
{
    m_uploadPanels->showSettings();
}

// The menu's upload entry opens the hub.
void Note_MainDialog::OptContentsUpload()
{
    OptContentsUploadWidget();
}

void Note_MainDialog::OptContentsUploadWidget()
{
    m_uploadPanels->openHub();
}

void Note_MainDialog::OptContentsUploadLoginWidget()
{
    m_uploadPanels->openLogin();
}

void Note_MainDialog::OptContentsUploadInfoWidget()
{
    m_uploadPanels->openDetails();
}

void Note_MainDialog::OptContentsUploadSetWidget()
{
    m_uploadPanels->openServer();
}

// Does nothing while the panel pointer is still null, so a hide request may come before the panel
// exists. Hiding keeps the widget and what it holds for the next opening.
void Note_MainDialog::OptContentsUploadWidget_Hide()
{
    if (ContentsUploadWidget)
        ContentsUploadWidget->hide();
}

void Note_MainDialog::OptContentsUploadLoginWidget_Hide()
{
    // Hiding a visible login panel also runs its hideEvent, which takes the focus out of the
    // fields so that an empty one shows its hint again.
    if (ContentsUploadLoginWidget)
        ContentsUploadLoginWidget->hide();
}

void Note_MainDialog::OptContentsUploadInfoWidget_Hide()
{
    if (ContentsUploadInfoWidget)
        ContentsUploadInfoWidget->hide();
}

void Note_MainDialog::OptContentsUploadSetWidget_Hide()
{
    if (ContentsUploadSetWidget)
        ContentsUploadSetWidget->hide();
}
