// The Parts' slots of the captures into the page and of the desktop; the work
// is the captures' own (pages/capture/CaptureWindow.h).

#include "mainwindow/Note_MainDialog.h"

#include "pages/capture/CaptureWindow.h"

#include <QDebug>

// Brings the bars back without placing them; GrapAreaInQuenda also asks for their placing.
void Note_MainDialog::ShowHiddenWidget()
{
    Capture().showHiddenBars();
}

void Note_MainDialog::OptCapture()
{
    Capture().startPageCapture();
}

// Takes window coordinates and drops the result, which is only logged.
void Note_MainDialog::GrapAreaInQuenda(QRect areaRect)
{
    Capture().takePageArea(areaRect);
}

// Reports the result but leaves the bars hidden, so a caller has to follow with ShowHiddenWidget.
bool Note_MainDialog::RunCaptureInQuenda(QRect capRect)
{
    return Capture().capturePageArea(capRect);
}

void Note_MainDialog::OptAllCapture()
{
    Capture().captureWholeScreen();
}

void Note_MainDialog::OptAreaCapture()
{
    Capture().openAreaChoice();
}

// The position is only logged; it has no effect on where the overlay opens.
void Note_MainDialog::OptBtnCapture(QPoint pPos)
{
    qDebug() << "call Note_MainDialog::OptBtnCapture | pPos : " << pPos;
    Capture().openScreenOverlay();
}

// Takes desktop coordinates, unlike the two page slots above.
void Note_MainDialog::OptGrabArea(QRect areaRect)
{
    Capture().captureScreenArea(areaRect);
}

void Note_MainDialog::OptCaptureUndo()
{
    Capture().undoNewest();
}

void Note_MainDialog::OptCaptureCancel()
{
    Capture().cancelAreaChoice();
}

void Note_MainDialog::OptCaptureImport()
{
    Capture().importPending();
}

void Note_MainDialog::OptCamCapture(int nType)
{
    Capture().toggleCameraPreview(nType);
}

// Passing a QImage by value is cheap, as copies share their pixels until one is changed.
void Note_MainDialog::OptCamCaptureImage(QImage image)
{
    Capture().takeCameraStill(image);
}
