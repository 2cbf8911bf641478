// The main window's side of the upload panels: their creation, wiring and
// slides, and the [iStream] settings they show.

#include "mainwindow/Note_MainDialog.h"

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

void Note_MainDialog::CreateUploadPanels()
{
    const int hubWidth = int(240 * dpiRatio);
    const int panelWidth = int(335 * dpiRatio);
    ContentsUploadWidget = new Note_ContentsUploadWidget(this);
    ContentsUploadWidget->setGeometry(0, 0, hubWidth, height());
    ContentsUploadWidget->InitWidget(dpiRatio, m_lang_menu, m_lang_upload, m_strFont, m_nFontSize);
    ContentsUploadWidget->hide();
    ContentsUploadLoginWidget = new Note_ContentsUploadLoginWidget(this);
    ContentsUploadLoginWidget->setGeometry(0, 0, panelWidth, height());
    ContentsUploadLoginWidget->InitWidget(dpiRatio, m_lang_upload, m_strFont, m_nFontSize);
    ContentsUploadLoginWidget->hide();
    ContentsUploadInfoWidget = new Note_ContentsUploadInfoWidget(this);
    ContentsUploadInfoWidget->setGeometry(0, 0, panelWidth, height());
    ContentsUploadInfoWidget->InitWidget(dpiRatio, m_lang_upload, m_strFont, m_nFontSize);
    ContentsUploadInfoWidget->SetShareUrlMaker(
        [this](const QString& pathAndQuery) { return Online().shareUrl(pathAndQuery); });
    ContentsUploadInfoWidget->hide();
    ContentsUploadSetWidget = new Note_ContentsUploadSetWidget(this);
    ContentsUploadSetWidget->setGeometry(0, 0, panelWidth, height());
    ContentsUploadSetWidget->InitWidget(dpiRatio, m_lang_config, m_strFont, m_nFontSize);
    ContentsUploadSetWidget->hide();
    RegisterPanel(QStringLiteral("ContentsUploadWidget"), ContentsUploadWidget);
    RegisterPanel(QStringLiteral("ContentsUploadLoginWidget"), ContentsUploadLoginWidget);
    RegisterPanel(QStringLiteral("ContentsUploadInfoWidget"), ContentsUploadInfoWidget);
    RegisterPanel(QStringLiteral("ContentsUploadSetWidget"), ContentsUploadSetWidget);
}

void Note_MainDialog::ConnectUploadPanels()
{
    using M = Note_MainDialog;
    using H = Note_ContentsUploadWidget;
    connect(ContentsUploadWidget, &H::Signal_ContentsUploadLogin, this, &M::OptContentsUploadLoginWidget);
    connect(ContentsUploadWidget, &H::Signal_ContentsUploadInfo, this, &M::OptContentsUploadInfoWidget);
    connect(ContentsUploadWidget, &H::Signal_Menu, this, &M::OptContentsUploadWidget);
    using S = Note_ContentsUploadSetWidget;
    connect(ContentsUploadSetWidget, &S::Signal_Menu, this, &M::OptContentsUploadSetWidget);
    connect(ContentsUploadSetWidget, &S::Signal_InputWidget, this,
            [this](QString title, QLabel* label, QRect rect) { OptInputWidget(title, label, rect); });
    connect(ContentsUploadSetWidget, &S::Signal_InputWidgetClose, this, &M::OptInputWidgetClose);
    using L = Note_ContentsUploadLoginWidget;
    connect(ContentsUploadLoginWidget, &L::Signal_IStreamLogin, this, &M::OptIStreamLogin);
    connect(ContentsUploadLoginWidget, &L::Signal_Menu, this, &M::OptContentsUploadLoginWidget);
    using D = Note_ContentsUploadInfoWidget;
    connect(ContentsUploadInfoWidget, &D::Signal_IStreamFileSelect, this, &M::OptIStreamFileSelect);
    connect(ContentsUploadInfoWidget, &D::Signal_IStreamUpload, this, &M::OptIStreamUpload);
    connect(ContentsUploadInfoWidget, &D::Signal_Menu, this, &M::OptContentsUploadInfoWidget);
    connect(ContentsUploadInfoWidget, &D::Signal_InputWidget, this, &M::OptInputWidget);
    connect(ContentsUploadInfoWidget, &D::Signal_InputWidgetClose, this, &M::OptInputWidgetClose);
    if (InputWidget) {
        connect(InputWidget, &Note_InputWidget::Signal_SubmitEnableCheck, ContentsUploadInfoWidget,
                &D::OptSubmitEnableCheck);
        connect(InputWidget, &Note_InputWidget::Signal_UploadCategory, ContentsUploadInfoWidget,
                &D::OptSetUploadCategory);
    }
    if (ConfigWidget)
        connect(ConfigWidget, &Note_ConfigWidget::Signal_ContentsUploadSet, this,
                &M::OptContentsUploadSetWidget);
    if (MenuWidget)
        connect(MenuWidget, &Note_MenuWidget::Signal_ContentsUpload, this, &M::OptContentsUpload);
    // The upload's progress is shown in the window-free popup.
    if (ProgressWidget2Top)
        connect(ProgressWidget2Top, &Note_ProgressWidget2::Signal_ProgressWidgetCancel, this,
                &M::OptIStreamUploadCancel);
}

void Note_MainDialog::SetUploadPanelsConfigData()
{
    if (ContentsUploadSetWidget) {
        ContentsUploadSetWidget->SetServer(config_info.Server);
        ContentsUploadSetWidget->SetPort(config_info.Port);
    }
    if (ContentsUploadLoginWidget && config_info.SaveID)
        ContentsUploadLoginWidget->SetID(config_info.ID);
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
    if (ContentsUploadInfoWidget && !m_bUploading) {
        Note_ContentsUploadInfoWidget* info = ContentsUploadInfoWidget;
        const QString file = online::upload::fileToOffer(info->contentsFile(), m_strQDC_fullpath,
                                                         info->offeredRecording());
        if (file == m_strQDC_fullpath)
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
