// The loading animation's slots hand over to the covers' placement
// (CoverPlacement).

#include "mainwindow/Note_MainDialog.h"

#include "panels/backdrops/CoverPlacement.h"

void Note_MainDialog::OptLoadingGif_start()
{
    Covers().showLoading();
}

void Note_MainDialog::OptLoadingGif_stop()
{
    Covers().hideLoading();
}
