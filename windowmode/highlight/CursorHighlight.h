#pragma once

// The cursor highlight's disc placed on the cursor at its set size, and its
// fill for a pen colour, from the stored settings.

#include <QColor>

class HighlightWidget;
class SettingsController;

class CursorHighlight
{
public:
    // The references follow the window's members: the disc is built later.
    CursorHighlight(HighlightWidget* const& widget, const SettingsController& settings, const double& dpiRatio);

    void centreOnCursor() const;
    // The stored colour, or the pen's when the setting follows the pen.
    QColor colourFor(const QColor& penColor) const;

private:
    HighlightWidget* const& m_widget;
    const SettingsController& m_settings;
    const double& m_dpiRatio;
};
