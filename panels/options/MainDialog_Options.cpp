// The options panel in the main window: it slides in beside the menu and the
// configuration hub, and its choices land in the settings record. Nothing is
// written to "Config.ini" here; the hub's close and the exit write it.

#include "mainwindow/Note_MainDialog.h"

#include "core/records/EventKind.h"
#include "core/settings/ConfigDefaults.h"
#include "drawing/DrawingEngine.h"
#include "panels/config/Note_ConfigWidget.h"
#include "panels/menu/Note_MenuWidget.h"
#include "panels/options/Note_OptionWidget.h"
#include "panels/options/OptionRules.h"
#include "windowmode/laser/WindowModeLaserWidget.h"
#include "windowmode/overlay/Note_WindowModeDialog.h"

#include <QDebug>

void Note_MainDialog::SetOptionWidgetData()
{
    // The panel shows the record when it is built.
    if (!OptionWidget.made())
        return;
    const OptionRules::Values v = OptionRules::FromConfig(Config());
    OptionWidget->SetBasePage(v.basePage);
    OptionWidget->SetPenTip(v.penTip);
    OptionWidget->SetMenuLocation(v.menuLocation);
    OptionWidget->SetCheckFM(v.floatingMove);
    OptionWidget->SetCheckAAC(v.autoAllClear);
    OptionWidget->SetCheckClear(v.clearCheck);
    OptionWidget->SetCheckZoomPenThickFix(v.zoomPenThickFix);
    OptionWidget->SetCheckCursor(v.cursor);
    OptionWidget->SetCheckDual(v.dual);
    OptionWidget->SetCheckMultiWrite(v.multiWrite);
}

void Note_MainDialog::OptOptionWidget()
{
    qDebug() << "call Note_MainDialog::OptOptionWidget()";
    // Third level: to the right of the menu and the hub, each overlapping the
    // next by one pixel.
    if (!OptionWidget)
        return;
    const int menuWidth = MenuWidget ? MenuWidget->width() : m_metrics.menuWidth;
    const int configWidth = ConfigWidget ? ConfigWidget->width() : m_metrics.sidePanelWidth;
    OptMenuAniWidget(OptionWidget, QStringLiteral("OptionWidget"), m_metrics.subPanelWidth, 3, menuWidth - 1,
                     configWidth - 1, 0);
}

void Note_MainDialog::OptOptionWidget_Hide()
{
    if (OptionWidget)
        OptionWidget->hide();
}

void Note_MainDialog::OptConfig_Init()
{
    qDebug() << "call Note_MainDialog::OptConfig_Init()";
    if (!OptionWidget.isShown())
        return;
    // Only the panel's own options; every other setting keeps its value.
    m_settings.resetOptions();
    qDebug() << "call Note_MainDialog::OptConfig_Init() | Success";
}

void Note_MainDialog::OptConfig_BasePage(int value)
{
    qDebug() << "call OptConfig_BasePage | value : " << value;
    m_settings.setBoardOption(&ConfigInfo::BasePage, value);
    m_session.nameBaseBoard(value);
}

void Note_MainDialog::OptConfig_PentipType(int value)
{
    qDebug() << "call OptConfig_PentipType | value : " << value;
    m_settings.setBoardOption(&ConfigInfo::PentipType, value);
    m_session.namePenPoint(value);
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
    qDebug() << "call OptConfig_cursor | bSet : " << bSet;
    m_settings.setBoardOption(&ConfigInfo::cursor, bSet);
    OptSetCursor();
    const int kind = Draw().tools.state().event_kind[0];
    if (!WindowMode().state().m_bWindowModeActive || (kind != ekFree && kind != ekBrush))
        return;
    if (WindowMode().state().m_bLaserMode) {
        if (m_laser_widget)
            m_laser_widget->SetCursorView(bSet);
    } else if (WindowModeDialog) {
        WindowModeDialog->SetCursorView(bSet);
    }
}
