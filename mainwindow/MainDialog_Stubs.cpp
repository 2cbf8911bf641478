// Stand-ins for Note_MainDialog methods that other subsystems own, each doing
// the least its caller in the main window needs. They are weak symbols: the
// owner's own definition replaces one without any edit here, and the stand-in
// is then deleted.

#include "mainwindow/Note_MainDialog.h"

#include "camera/panels/Note_ContentsSetWidget.h"
#include "panels/config/Note_ConfigWidget.h"
#include "panels/menu/Note_MenuWidget.h"

#include <QDebug>
#include <QTimer>

#define VISTREL_STAND_IN __attribute__((weak))

// ---- drawing engine ---------------------------------------------------------

// ---- objects, pages and view ------------------------------------------------


// ---- devices and recording --------------------------------------------------


// ---- online services --------------------------------------------------------

// The recording-settings hub slides in beside the configuration panel.
VISTREL_STAND_IN void Note_MainDialog::OptContentsSetWidget()
{
    const int menuW = MenuWidget ? MenuWidget->width() : m_metrics.menuWidth;
    const int configW = ConfigWidget ? ConfigWidget->width() : m_metrics.sidePanelWidth;
    OptMenuAniWidget(ContentsSetWidget, QStringLiteral("ContentsSetWidget"), m_metrics.subPanelWidth, 3,
                     menuW - 1, configW - 1, 0);
}
VISTREL_STAND_IN void Note_MainDialog::OptContentsSetWidget_Hide()
{
    if (ContentsSetWidget)
        ContentsSetWidget->hide();
}
VISTREL_STAND_IN void Note_MainDialog::OptContentsSet_FileName(bool bSet)
{
    config_info.Name = bSet;
}
