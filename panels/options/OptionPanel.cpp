/*
 * Connects the options panel with the settings record, the session and the window-mode views.
 * showValues carries settings to the panel, and the setters carry choices the other way, storing
 * each one before telling anyone else. Widgets are reached through m_parts and tested for null
 * before use, so a missing one is simply skipped.
 */
#include "panels/options/OptionPanel.h"

#include "online/web/OnlineSession.h"
#include "panels/config/Note_ConfigWidget.h"
#include "panels/menu/Note_MenuWidget.h"
#include "panels/options/Note_OptionWidget.h"
#include "panels/options/OptionRules.h"
#include "settings/SettingsController.h"
#include "windowmode/laser/WindowModeLaserWidget.h"
#include "windowmode/overlay/Note_WindowModeDialog.h"
#include "windowmode/overlay/WindowModeController.h"

#include <QDebug>

void OptionPanel::showValues()
{
    Note_OptionWidget* panel = m_parts.panel->made();
    if (!panel)
        return;
    // Read afresh on each call, so the panel reflects the record as it stands now.
    const OptionRules::Values v = OptionRules::FromConfig(m_parts.settings->config());
    panel->SetBasePage(v.basePage);
    panel->SetPenTip(v.penTip);
    panel->SetMenuLocation(v.menuLocation);
    panel->SetCheckFM(v.floatingMove);
    panel->SetCheckAAC(v.autoAllClear);
    panel->SetCheckClear(v.clearCheck);
    panel->SetCheckZoomPenThickFix(v.zoomPenThickFix);
    panel->SetCheckCursor(v.cursor);
    panel->SetCheckDual(v.dual);
    panel->SetCheckMultiWrite(v.multiWrite);
}

void OptionPanel::toggle()
{
    qDebug() << "call Note_MainDialog::OptOptionWidget()";
    // Third level: to the right of the menu and the hub, each overlapping the
    // next by one pixel.
    Note_OptionWidget* panel = *m_parts.panel;
    if (!panel)
        return;
    Note_MenuWidget* menu = *m_parts.menu;
    // A missing menu or hub is replaced by its standard width, so the offset still works. A 300
    // pixel menu gives 299.
    const int menuWidth = menu ? menu->width() : m_parts.metrics->menuWidth;
    Note_ConfigWidget* hub = *m_parts.hub;
    const int configWidth = hub ? hub->width() : m_parts.metrics->sidePanelWidth;
    emit menuSlideWanted(panel, QStringLiteral("OptionWidget"), m_parts.metrics->subPanelWidth, 3,
                         menuWidth - 1, configWidth - 1, 0);
}

void OptionPanel::resetOptions()
{
    qDebug() << "call Note_MainDialog::OptConfig_Init()";
    // A reset is ignored unless the panel is on screen.
    if (!m_parts.panel->isShown())
        return;
    // Only the panel's own options; every other setting keeps its value.
    m_parts.settings->resetOptions();
    qDebug() << "call Note_MainDialog::OptConfig_Init() | Success";
}

void OptionPanel::setBasePage(int value)
{
    qDebug() << "call OptConfig_BasePage | value : " << value;
    // Stored first; the session then receives the same number.
    m_parts.settings->setBoardOption(&ConfigInfo::BasePage, value);
    m_parts.session->nameBaseBoard(value);
}

void OptionPanel::setPenTip(int value)
{
    qDebug() << "call OptConfig_PentipType | value : " << value;
    m_parts.settings->setBoardOption(&ConfigInfo::PentipType, value);
    m_parts.session->namePenPoint(value);
}

void OptionPanel::setCursor(bool shown)
{
    qDebug() << "call OptConfig_cursor | bSet : " << shown;
    m_parts.settings->setBoardOption(&ConfigInfo::cursor, shown);
    // Emitted after the store, so a listener that reads the setting finds the new value.
    emit cursorWanted();
    const auto& mode = m_parts.windowMode->state();
    // The window mode, laser mode and pen kind select at most one view to update. With None, the
    // stored setting and the signal are the whole effect.
    switch (OptionRules::CursorViewFor(mode.m_bWindowModeActive, mode.m_bLaserMode, m_reads->penKind())) {
    case OptionRules::CursorView::Laser:
        if (auto* laser = *m_parts.laser)
            laser->SetCursorView(shown);
        break;
    case OptionRules::CursorView::Overlay:
        if (auto* overlay = *m_parts.overlay)
            overlay->SetCursorView(shown);
        break;
    case OptionRules::CursorView::None:
        break;
    }
}
