// The side menu in the main window: its slots hand over to the side panels'
// slide (panels/menu/SidePanelSlide.h).

#include "mainwindow/Note_MainDialog.h"

#include "panels/menu/SidePanelSlide.h"

void Note_MainDialog::OptMenu()
{
    SidePanelSlides().toggleMenu();
}

void Note_MainDialog::Slot_OpenMenuPDF()
{
    SidePanelSlides().openPdfEntry();
}

void Note_MainDialog::OptMenuWidget_Hide()
{
    SidePanelSlides().hideMenu();
}

void Note_MainDialog::OptMenuAniWidget(QWidget* SetQWidget, QString strWidget, int real_Width, int nLevel,
                                       int nWidth1, int nWidth2, int nWidth3)
{
    SidePanelSlides().slide(SetQWidget, strWidget, real_Width, nLevel, nWidth1, nWidth2, nWidth3);
}

void Note_MainDialog::CloseMenuPanels(const QString& name, int MenuLevel)
{
    SidePanelSlides().closeFrom(name, MenuLevel);
}
