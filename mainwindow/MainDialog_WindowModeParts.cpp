// The window-mode window, handed the panels and controllers it works on and
// wired by its table.

#include "mainwindow/Note_MainDialog.h"

#include "mainwindow/wiring/LateWire.h"
#include "windowmode/overlay/WindowModeWindow.h"

WindowModeWindow& Note_MainDialog::WinModeWindow()
{
    if (m_winModeWindow)
        return *m_winModeWindow;
    m_winModeWindow = std::make_unique<WindowModeWindow>(WindowModeWindowParts{
        *this, WindowModeDialog, m_laser_widget, WindowModeFloatingWidgetNew, WindowModeFloatingWidget,
        CamPreviewWidget, m_HighlightWidget, HorizontalWidget, HorizontalWidget2, FloatingWidgetNew, m_windowMode,
        m_settings, m_recording, m_form, m_devices, dpiRatio, m_cursorHighlight});
    wiring::wire(*this, m_winModeWindow.get(), wiring::kWindowModeWindowRows);
    return *m_winModeWindow;
}
