// Pictures as page objects: the window's slots, worked by
// pages/images/PictureInsertWindow.

#include "mainwindow/Note_MainDialog.h"

// The unnamed third argument is ignored. The result is the worker's own: false when the picture
// cannot be read, saved or recorded.
bool Note_MainDialog::CreateImageFile(QString source, int select, QString)
{
    return PictureInsert().createImageFile(source, select);
}

void Note_MainDialog::OptLoadImageFile(QString image_file)
{
    PictureInsert().loadImageFile(image_file);
}

void Note_MainDialog::OptImagePasteFromClipboard()
{
    PictureInsert().pasteFromClipboard();
}

void Note_MainDialog::OptImageLoadWidget()
{
    PictureInsert().toggleLoadPanel();
}

// Hides at once, where the toggle lets the panel slide out first.
void Note_MainDialog::OptImageLoadWidget_Hide()
{
    PictureInsert().hideLoadPanel();
}
