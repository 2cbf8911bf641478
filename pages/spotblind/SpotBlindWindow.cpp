/*
 * Opens the spotlight and blind covers at the window's size and carries the spotlight's values
 * between its panel and the settings. Opening looks the panel up, emits the signals that count the
 * use and clear other panels, then sizes and shows it. Closing the spotlight, or storing both
 * covers, writes the values back for a later opening to read.
 */
#include "pages/spotblind/SpotBlindWindow.h"

#include "mainwindow/startup/LazyPanel.h"
#include "panels/blind/Note_BlindWidget.h"
#include "panels/spot/Note_SpotWidget.h"
#include "settings/SettingsController.h"

#include <QDebug>
#include <QWidget>

SpotBlindWindow::SpotBlindWindow(Parts parts) : m(parts) {}

void SpotBlindWindow::openSpot()
{
    qDebug() << "call OptSpot()";
    Note_SpotWidget* spot = *m.spot;
    if (!spot)
        return;
    // Both signals come after the null check, so a missing panel neither counts a use nor closes
    // the others.
    emit useCounted(1036);
    emit panelsCleared(QStringLiteral("Spot"), 0, 0);
    const ConfigInfo& c = m.settings->config();
    spot->SetSpotArea(4, m.window->width(), m.window->height());
    spot->show();
    spot->sliderTransL_valueChanged(c.SpotTrans);
    spot->sliderTransR_valueChanged(c.SpotTrans);
    spot->sliderSizeL_valueChanged(c.SpotSize);
    spot->sliderSizeR_valueChanged(c.SpotSize);
    // Type 1 is the circle. Any other stored value opens the rectangle, including the 2 that
    // storeSettings() writes for it.
    if (c.SpotType == 1)
        spot->btnCircle_clicked();
    else
        spot->btnRect_clicked();
}

void SpotBlindWindow::closeSpot(int trans, int size, int type)
{
    qDebug() << "call OptSpotClose()" << trans << size << type;
    // Stored before the panel is looked up, so the values are kept even when there is no panel to
    // close.
    m.settings->setSpot(trans, size, type);
    if (Note_SpotWidget* spot = *m.spot)
        spot->close();
}

void SpotBlindWindow::openBlind()
{
    qDebug() << "call OptBlind()";
    Note_BlindWidget* blind = *m.blind;
    if (!blind)
        return;
    emit useCounted(1035);
    emit panelsCleared(QStringLiteral("Blind"), 0, 0);
    blind->SetBlindArea(4, m.window->width(), m.window->height());
    blind->show();
}

// Reads only the panels that exist; a null one leaves its stored settings as they were.
void SpotBlindWindow::storeSettings()
{
    if (Note_SpotWidget* spot = *m.spot)
        m.settings->setSpot(spot->GetSpotTrans(), spot->GetSpotSize(), spot->isCircleType() ? 1 : 2);
    if (Note_BlindWidget* blind = *m.blind)
        m.settings->setToolChoice(&ConfigInfo::BlindTrans, blind->GetBlindTrans());
}
