// The clip-art browser's slots hand over to its placement (ClipartPlacement).

#include "mainwindow/Note_MainDialog.h"

#include "panels/clipart/ClipartPlacement.h"

void Note_MainDialog::OptClipArt()
{
    ClipartPlaces().toggle();
}

void Note_MainDialog::InsertClipArtImage(QString path)
{
    ClipartPlaces().insert(path);
}

void Note_MainDialog::BackGroundClipArtImage(QString path)
{
    ClipartPlaces().putBehind(path);
}
