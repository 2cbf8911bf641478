// The configuration hub in the main window, and the stored settings shown on
// the hub's folder and language panels.

#include "mainwindow/Note_MainDialog.h"

#include "panels/config/Note_ConfigWidget.h"
#include "panels/folder/Note_FolderWidget.h"
#include "panels/language/Note_LanguageWidget.h"
#include "panels/menu/Note_MenuWidget.h"
#include "panels/useenv/Note_UseEnvWidget.h"

#include <QDebug>

void Note_MainDialog::OptConfigWidget()
{
    qDebug() << "call Note_MainDialog::OptConfigWidget()";
    if (!ConfigWidget)
        return;
    const int menuWidth = MenuWidget ? MenuWidget->width() : m_metrics.menuWidth;
    OptMenuAniWidget(ConfigWidget, QStringLiteral("ConfigWidget"), int(240 * dpiRatio), 2, menuWidth - 1, 0,
                     0);
}

void Note_MainDialog::OptConfigWidget_Hide()
{
    if (ConfigWidget)
        ConfigWidget->hide();
    SaveConfigData();
}

void Note_MainDialog::OptConfigWidgetMenuWidgetHide()
{
    qDebug() << "call OptConfigWidgetMenuWidgetHide()";
    Widget_Clear(QString());
}

void Note_MainDialog::SetMenuPanelsConfigData()
{
    if (FolderWidget) {
        FolderWidget->SetProjectPath(Config().proj);
        FolderWidget->SetContentsPath(Config().Path);
        FolderWidget->SetNotePath(Config().savenote);
    }
    if (UseEnvWidget)
        UseEnvWidget->SetUseEnv(Config().useenv);
    if (LanguageWidget)
        LanguageWidget->BtnLangCheck(Config().language);
}
