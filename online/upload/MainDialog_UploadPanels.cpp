// The main window's side of the upload panels: their creation, wiring and
// slides, and the [iStream] settings they show.

#include "mainwindow/Note_MainDialog.h"
#include "mainwindow/startup/PanelSetUps.h"

#include "online/input/Note_InputWidget.h"
#include "online/upload/Note_ContentsUploadInfoWidget.h"
#include "online/upload/Note_ContentsUploadLoginWidget.h"
#include "online/upload/Note_ContentsUploadSetWidget.h"
#include "online/upload/Note_ContentsUploadWidget.h"
#include "online/upload/UploadFileRules.h"
#include "online/web/OnlineSettings.h"
#include "panels/config/Note_ConfigWidget.h"
#include "panels/menu/Note_MenuWidget.h"
#include "panels/progress/Note_ProgressWidget2.h"

#include <QDebug>

void Note_MainDialog::SetUploadPanelsConfigData()
{
    // Panels not built yet show the record when they are built.
    if (ContentsUploadSetWidget.made())
        creation::setups::uploadServerSettings(*this, *ContentsUploadSetWidget.get());
    if (ContentsUploadLoginWidget.made())
        creation::setups::uploadLoginSettings(*this, *ContentsUploadLoginWidget.get());
}

// The menu's upload entry opens the hub.
void Note_MainDialog::OptContentsUpload()
{
    OptContentsUploadWidget();
}

void Note_MainDialog::OptContentsUploadWidget()
{
    const int menuW = MenuWidget ? MenuWidget->width() : m_metrics.menuWidth;
    OptMenuAniWidget(ContentsUploadWidget, QStringLiteral("ContentsUploadWidget"), int(240 * dpiRatio), 2,
                     menuW - 1, 0, 0);
}

void Note_MainDialog::OptContentsUploadLoginWidget()
{
    if (ContentsUploadLoginWidget)
        ContentsUploadLoginWidget->SetConnectionEncrypted(Online().contentServerTls);
    const int menuW = MenuWidget ? MenuWidget->width() : m_metrics.menuWidth;
    const int hubW = ContentsUploadWidget ? ContentsUploadWidget->width() : int(240 * dpiRatio);
    OptMenuAniWidget(ContentsUploadLoginWidget, QStringLiteral("ContentsUploadLoginWidget"),
                     int(335 * dpiRatio), 3, menuW - 1, hubW - 1, 0);
}

void Note_MainDialog::OptContentsUploadInfoWidget()
{
    // The details open with the last recording, unless a file was chosen
    // after that recording was offered.
    if (ContentsUploadInfoWidget && !Upload().uploading()) {
        Note_ContentsUploadInfoWidget* info = ContentsUploadInfoWidget;
        const QString file = online::upload::fileToOffer(info->contentsFile(), Rec().m_strQDC_fullpath,
                                                         info->offeredRecording());
        if (file == Rec().m_strQDC_fullpath)
            info->SetOfferedRecording(file);
        if (file != info->contentsFile())
            info->SetContentsFile(file);
    }
    const int menuW = MenuWidget ? MenuWidget->width() : m_metrics.menuWidth;
    const int hubW = ContentsUploadWidget ? ContentsUploadWidget->width() : int(240 * dpiRatio);
    OptMenuAniWidget(ContentsUploadInfoWidget, QStringLiteral("ContentsUploadInfoWidget"),
                     int(335 * dpiRatio), 3, menuW - 1, hubW - 1, 0);
}

void Note_MainDialog::OptContentsUploadSetWidget()
{
    const int menuW = MenuWidget ? MenuWidget->width() : m_metrics.menuWidth;
    const int configW = ConfigWidget ? ConfigWidget->width() : m_metrics.sidePanelWidth;
    OptMenuAniWidget(ContentsUploadSetWidget, QStringLiteral("ContentsUploadSetWidget"), int(335 * dpiRatio),
                     3, menuW - 1, configW - 1, 0);
}

void Note_MainDialog::OptContentsUploadWidget_Hide()
{
    if (ContentsUploadWidget)
        ContentsUploadWidget->hide();
}

void Note_MainDialog::OptContentsUploadLoginWidget_Hide()
{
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
