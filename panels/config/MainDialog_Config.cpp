// The configuration hub's slots hand over to its panels (ConfigPanels).

#include "mainwindow/Note_MainDialog.h"

#include "panels/config/ConfigPanels.h"

void Note_MainDialog::OptConfigWidget()
{
    SettingPanels().openHub();
}

void Note_MainDialog::OptConfigWidget_Hide()
{
    SettingPanels().hideHub();
}

void Note_MainDialog::OptConfigWidgetMenuWidgetHide()
{
    SettingPanels().closeMenu();
}

void Note_MainDialog::SetMenuPanelsConfigData()
{
    SettingPanels().showStored();
}
