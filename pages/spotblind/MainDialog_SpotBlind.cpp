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
    SpotWidget->sliderTransL_valueChanged(Config().SpotTrans);
    SpotWidget->sliderTransR_valueChanged(Config().SpotTrans);
    SpotWidget->sliderSizeL_valueChanged(Config().SpotSize);
    SpotWidget->sliderSizeR_valueChanged(Config().SpotSize);
    if (Config().SpotType == 1)
        SpotWidget->btnCircle_clicked();
    else
        SpotWidget->btnRect_clicked();
}

void Note_MainDialog::OptSpotClose(int nSpotTrans, int nSpotSize, int nSpotType)
{
    qDebug() << "call OptSpotClose()" << nSpotTrans << nSpotSize << nSpotType;
    m_settings.setSpot(nSpotTrans, nSpotSize, nSpotType);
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
        m_settings.setSpot(SpotWidget->GetSpotTrans(), SpotWidget->GetSpotSize(), SpotWidget->isCircleType() ? 1 : 2);
    }
    if (BlindWidget)
        m_settings.setToolChoice(&ConfigInfo::BlindTrans, BlindWidget->GetBlindTrans());
}
