// The Parts' slots of the page view; the work is the view's own
// (pages/PageViewWindow.h).

#include "mainwindow/Note_MainDialog.h"

#include "pages/PageComposer.h"
#include "pages/PageViewWindow.h"
#include "toolbar/docked/DockedLayout.h"

void Note_MainDialog::paintEvent(QPaintEvent* ev)
{
    PageViewer().paint(ev);
}

int Note_MainDialog::FittedPageBarDepth() const
{
    return DockedLayout::CoveredDepth(dpiRatio);
}

// Matches the choice composePdf makes when it fits a page: a page of the view's own size gets no
// free bands, so its depth is 0, and a page of another size gets the bar's depth. The sizes
// compared are those at zoom 1.0.
int Note_MainDialog::FittedPageBarDepth(double pw, double ph) const
{
    const bool whole = PageComposer::isWholeViewPage(QSizeF(pw, ph), QSize(m_view_width, m_view_height));
    return whole ? 0 : FittedPageBarDepth();
}

void Note_MainDialog::SetInitImage(QString path, int page, int type, bool bLoad, int pageOption,
                                   int pageBatch, bool isInvert, bool isGrayScaleInvert, double zoom)
{
    PageViewer().showPage(path, page, type, bLoad, pageOption, pageBatch, isInvert, isGrayScaleInvert, zoom);
}
