// The Parts' slots of the spotlight and blind covers; the work is the
// covers' own (pages/spotblind/SpotBlindWindow.h).

#include "mainwindow/Note_MainDialog.h"

#include "pages/spotblind/SpotBlindWindow.h"

void Note_MainDialog::OptSpot()
{
    SpotBlind().openSpot();
}

void Note_MainDialog::OptSpotClose(int nSpotTrans, int nSpotSize, int nSpotType)
{
    SpotBlind().closeSpot(nSpotTrans, nSpotSize, nSpotType);
}

void Note_MainDialog::OptBlind()
{
    SpotBlind().openBlind();
}
