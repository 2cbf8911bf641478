// The camera preview's slots; its window side is RecordCamPreview's.

#include "mainwindow/Note_MainDialog.h"

#include "camera/preview/RecordCamPreview.h"

// Like the other slots here it only forwards, so preview behaviour is changed behind CamPreview().
void Note_MainDialog::Slot_GetConfigCameraIndex()
{
    CamPreview().takeConfiguredCamera();
}

// The argument is dropped: the outcome depends on the state behind CamPreview(), not on the
// sender's checked state.
void Note_MainDialog::OptPreviewSH(bool)
{
    CamPreview().toggle();
}

void Note_MainDialog::Slot_CamPreviewShowForRecScreen()
{
    CamPreview().showForScreenRecord();
}

void Note_MainDialog::Slot_CamPreviewHideForRecScreen()
{
    CamPreview().hideForScreenRecord();
}

void Note_MainDialog::Slot_Change_CamShape(int shape)
{
    CamPreview().setShape(shape);
}

void Note_MainDialog::Slot_PreviewAssist_SetEdgeColor(QColor color)
{
    CamPreview().setEdgeColor(color);
}

void Note_MainDialog::Slot_ReadyCameraWidget(bool flag)
{
    CamPreview().showLoading(flag);
}

void Note_MainDialog::ClosePreviewCam()
{
    CamPreview().close();
}
