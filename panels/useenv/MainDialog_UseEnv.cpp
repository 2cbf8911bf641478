// The usage-environment panel's slots beside the configuration hub.

#include "mainwindow/Note_MainDialog.h"

#include "panels/config/ConfigPanels.h"

void Note_MainDialog::OptConfig_UseEnvWidget()
{
    SettingPanels().openUseEnv();
}

void Note_MainDialog::OptConfig_UseEnvWidget_Hide()
{
    SettingPanels().hideUseEnv();
}
