// The main window's side of the cursor highlight: placing the disc on the
// cursor and choosing its colour. When it shows is decided by the recording
// and window-mode code; the hook's mouse reports keep it on the cursor.

#include "mainwindow/Note_MainDialog.h"

#include "windowmode/highlight/HighlightRules.h"
#include "windowmode/highlight/HighlightWidget.h"

#include <QCursor>

void Note_MainDialog::CenterHighlightOnCursor()
{
    if (!m_HighlightWidget)
        return;
    const int d = HighlightRules::Diameter(Config().cursor_highlight_size, dpiRatio);
    m_HighlightWidget->setGeometry(HighlightRules::CenteredOn(QCursor::pos(), d));
}

QColor Note_MainDialog::HighlightColorFor(const QColor& penColor) const
{
    return HighlightRules::Color(Config().cursor_highlight_pen_check, penColor,
                                 Config().cursor_highlight_color, Config().cursor_highlight_color_tran);
}
