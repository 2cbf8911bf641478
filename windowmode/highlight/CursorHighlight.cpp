#include "windowmode/highlight/CursorHighlight.h"

#include "settings/SettingsController.h"
#include "windowmode/highlight/HighlightRules.h"
#include "windowmode/highlight/HighlightWidget.h"

#include <QCursor>

CursorHighlight::CursorHighlight(HighlightWidget* const& widget, const SettingsController& settings,
                                 const double& dpiRatio)
    : m_widget(widget), m_settings(settings), m_dpiRatio(dpiRatio)
{
}

void CursorHighlight::centreOnCursor() const
{
    if (!m_widget)
        return;
    const int d = HighlightRules::Diameter(m_settings.config().cursor_highlight_size, m_dpiRatio);
    m_widget->setGeometry(HighlightRules::CenteredOn(QCursor::pos(), d));
}

QColor CursorHighlight::colourFor(const QColor& penColor) const
{
    const ConfigInfo& c = m_settings.config();
    return HighlightRules::Color(c.cursor_highlight_pen_check, penColor, c.cursor_highlight_color,
                                 c.cursor_highlight_color_tran);
}
