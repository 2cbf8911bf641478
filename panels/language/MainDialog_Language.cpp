// The language panel's slots and the texts' first load hand over to the
// configuration hub's panels (ConfigPanels).

#include "mainwindow/Note_MainDialog.h"

#include "panels/config/ConfigPanels.h"

void Note_MainDialog::LoadLanguageFile()
{
    SettingPanels().loadLanguage();
}

void Note_MainDialog::OptSetLanguage(QString code)
{
    SettingPanels().chooseLanguage(code);
}

void Note_MainDialog::OptLanguageWidget()
{
    SettingPanels().openLanguages();
}

void Note_MainDialog::OptLanguageWidget_Hide()
{
    SettingPanels().hideLanguages();
}
