// The usage-environment panel beside the configuration hub.

#include "mainwindow/Note_MainDialog.h"

#include "panels/config/Note_ConfigWidget.h"
#include "panels/menu/Note_MenuWidget.h"
#include "panels/useenv/Note_UseEnvWidget.h"

#include <QDebug>

void Note_MainDialog::OptConfig_UseEnvWidget()
{
    qDebug() << "call Note_MainDialog::OptConfig_UseEnvWidget()";
    if (!UseEnvWidget)
        return;
    const int menuWidth = MenuWidget ? MenuWidget->width() : m_metrics.menuWidth;
    const int configWidth = ConfigWidget ? ConfigWidget->width() : m_metrics.sidePanelWidth;
    OptMenuAniWidget(UseEnvWidget, QStringLiteral("UseEnvWidget"), int(335 * dpiRatio), 3, menuWidth - 1,
                     configWidth - 1, 0);
}

void Note_MainDialog::OptConfig_UseEnvWidget_Hide()
{
    if (UseEnvWidget)
        UseEnvWidget->hide();
}
