// The tool popups' slots; their stored choices are ToolPopupChoices'.

#include "mainwindow/Note_MainDialog.h"

#include "popups/ToolPopupChoices.h"

void Note_MainDialog::RestoreToolPopups()
{
    ToolPopupChoices({&m_settings, PenWidgetNew, FigureWidgetNew, EraseWidgetNew}).restore();
}

void Note_MainDialog::StorePopupToolChoices()
{
    ToolPopupChoices({&m_settings, PenWidgetNew, FigureWidgetNew, EraseWidgetNew}).store();
}
