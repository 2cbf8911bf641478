// The options panel in the main window: its slots hand over to the panel's
// window side (panels/options/OptionPanel.h); the plain choices land in the
// settings record. Nothing is written to "Config.ini" here; the hub's close
// and the exit write it.

#include "mainwindow/Note_MainDialog.h"

#include "panels/options/Note_OptionWidget.h"
#include "panels/options/OptionPanel.h"

void Note_MainDialog::SetOptionWidgetData()
{
    OptionsPanel().showValues();
}

void Note_MainDialog::OptOptionWidget()
{
    OptionsPanel().toggle();
}

void Note_MainDialog::OptOptionWidget_Hide()
{
    if (OptionWidget)
        OptionWidget->hide();
}

void Note_MainDialog::OptConfig_Init()
{
    OptionsPanel().resetOptions();
}

void Note_MainDialog::OptConfig_BasePage(int value)
{
    OptionsPanel().setBasePage(value);
}

void Note_MainDialog::OptConfig_PentipType(int value)
{
    OptionsPanel().setPenTip(value);
}

void Note_MainDialog::OptConfig_FM(bool bSet)
{
    m_settings.setBoardOption(&ConfigInfo::floating_move, bSet);
}

void Note_MainDialog::OptConfig_AAC(bool bSet)
{
    m_settings.setBoardOption(&ConfigInfo::AutoAllClear, bSet);
}

void Note_MainDialog::OptConfig_clear(bool bSet)
{
    m_settings.setBoardOption(&ConfigInfo::erase, bSet);
}

void Note_MainDialog::OptConfig_ZoomPenThickFix(bool bSet)
{
    m_settings.setBoardOption(&ConfigInfo::ZoomPenThickFix, bSet);
}

void Note_MainDialog::OptConfig_dual(bool bSet)
{
    m_settings.setBoardOption(&ConfigInfo::dual, bSet);
}

void Note_MainDialog::OptConfig_multiwrite(bool bSet)
{
    m_settings.setBoardOption(&ConfigInfo::UseMultiWrite, bSet);
}

void Note_MainDialog::OptConfig_cursor(bool bSet)
{
    OptionsPanel().setCursor(bSet);
}
