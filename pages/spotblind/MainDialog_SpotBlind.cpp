// The spotlight and blind openers: each cover opens over the whole window
// with the settings it was last closed with.

#include "mainwindow/Note_MainDialog.h"

#include "panels/blind/Note_BlindWidget.h"
#include "panels/spot/Note_SpotWidget.h"

#include <QDebug>

void Note_MainDialog::OptSpot()
{
    qDebug() << "call OptSpot()";
    if (!SpotWidget)
        return;
    CountUse(1036);
    Widget_Clear(QStringLiteral("Spot"));
    SpotWidget->SetSpotArea(4, width(), height());
    SpotWidget->show();
    SpotWidget->sliderTransL_valueChanged(config_info.SpotTrans);
    SpotWidget->sliderTransR_valueChanged(config_info.SpotTrans);
    SpotWidget->sliderSizeL_valueChanged(config_info.SpotSize);
    SpotWidget->sliderSizeR_valueChanged(config_info.SpotSize);
    if (config_info.SpotType == 1)
        SpotWidget->btnCircle_clicked();
    else
        SpotWidget->btnRect_clicked();
}

void Note_MainDialog::OptSpotClose(int nSpotTrans, int nSpotSize, int nSpotType)
{
    qDebug() << "call OptSpotClose()" << nSpotTrans << nSpotSize << nSpotType;
    config_info.SpotTrans = nSpotTrans;
    config_info.SpotSize = nSpotSize;
    config_info.SpotType = nSpotType;
    if (SpotWidget)
        SpotWidget->close();
}

void Note_MainDialog::OptBlind()
{
    qDebug() << "call OptBlind()";
    if (!BlindWidget)
        return;
    CountUse(1035);
    Widget_Clear(QStringLiteral("Blind"));
    BlindWidget->SetBlindArea(4, width(), height());
    BlindWidget->show();
}

void Note_MainDialog::StoreSpotBlindSettings()
{
    if (SpotWidget) {
        config_info.SpotTrans = SpotWidget->GetSpotTrans();
        config_info.SpotSize = SpotWidget->GetSpotSize();
        config_info.SpotType = SpotWidget->isCircleType() ? 1 : 2;
    }
    if (BlindWidget)
        config_info.BlindTrans = BlindWidget->GetBlindTrans();
}
