// The Parts' slots of the background PDF render and the one-page PDF
// preload; the work is the zoom renderer's (pages/view/ZoomRenderWindow.h).

#include "mainwindow/Note_MainDialog.h"

#include "pages/view/ZoomRenderWindow.h"

void Note_MainDialog::StopBackgroundRenders()
{
    // Works on the member itself and does nothing while it is null, unlike the slots that go
    // through ZoomRenderer().
    if (m_zoomRender)
        m_zoomRender->stop();
}

void Note_MainDialog::PDFRenderCancel_Part()
{
    ZoomRenderer().cancelPart();
}

void Note_MainDialog::PDFRenderCancel_All()
{
    ZoomRenderer().cancelAll();
}

// The last, unnamed bool is part of the signature only; the eight arguments before it are passed
// on in the same order.
void Note_MainDialog::StartPDFRenderBackground(bool render, bool bUseScrollPos, QPoint scrollPos, bool bDisplayTempZoom,
                                               double prevScale, double pw, double ph, int invert, bool)
{
    ZoomRenderer().start(render, bUseScrollPos, scrollPos, bDisplayTempZoom, prevScale, pw, ph, invert);
}

void Note_MainDialog::PDFRenderFinished_Part()
{
    ZoomRenderer().takePart();
}

void Note_MainDialog::ZoomByScaleFinish_Part(bool bPdfSize)
{
    ZoomRenderer().finishPart(bPdfSize);
}

void Note_MainDialog::PDFRenderFinished_All()
{
    ZoomRenderer().takeAll();
}

void Note_MainDialog::ZoomByScaleFinish_All()
{
    ZoomRenderer().finishAll();
}

void Note_MainDialog::PdfPreloadNote(int index)
{
    ZoomRenderer().preloadNote(index);
}

void Note_MainDialog::PdfPreloadStart()
{
    ZoomRenderer().preloadStart();
}

void Note_MainDialog::PdfPreloadStop()
{
    // The same null test as in StopBackgroundRenders(): without a renderer there is no preload to
    // stop.
    if (m_zoomRender)
        m_zoomRender->preloadStop();
}

void Note_MainDialog::FinishZoomAfterHeldPress()
{
    ZoomRenderer().finishAfterHeldPress();
}

// Returns a non-const reference, so what a caller writes goes straight into the state
// renderState() hands out. w is used unchecked and must not be null.
PdfRenderState& pdfRenderState(Note_MainDialog* w)
{
    return w->ZoomRenderer().renderState();
}
