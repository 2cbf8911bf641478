// The folder panel in the main window: the chosen folders go into the
// settings record at once; the file is written later.

#include "mainwindow/Note_MainDialog.h"

#include "core/settings/ConfigDefaults.h"

#include "panels/config/Note_ConfigWidget.h"
#include "panels/folder/Note_FolderWidget.h"
#include "panels/menu/Note_MenuWidget.h"

#include <QDebug>

void Note_MainDialog::OptFolderWidget()
{
    qDebug() << "call Note_MainDialog::OptFolderWidget()";
    if (!FolderWidget)
        return;
    const int menuWidth = MenuWidget ? MenuWidget->width() : m_metrics.menuWidth;
    const int configWidth = ConfigWidget ? ConfigWidget->width() : m_metrics.sidePanelWidth;
    OptMenuAniWidget(FolderWidget, QStringLiteral("FolderWidget"), int(335 * dpiRatio), 3, menuWidth - 1,
                     configWidth - 1, 0);
}

void Note_MainDialog::OptFolderWidget_Hide()
{
    if (FolderWidget)
        FolderWidget->hide();
}

void Note_MainDialog::OptFolder_Project(QString folder)
{
    qDebug() << "call Note_MainDialog::OptFolder_Project() |" << folder;
    m_settings.setProjectFolder(folder);
}

void Note_MainDialog::OptFolder_Contents(QString folder)
{
    qDebug() << "call Note_MainDialog::OptFolder_Contents() |" << folder;
    m_settings.setRecordFolder(folder);
}

void Note_MainDialog::OptFolder_Note(QString folder)
{
    qDebug() << "call Note_MainDialog::OptFolder_Note() |" << folder;
    m_settings.setNoteFolder(folder);
}

void Note_MainDialog::OptFolder_Init()
{
    qDebug() << "call Note_MainDialog::OptFolder_Init()";
    if (!FolderWidget || !FolderWidget->isVisible())
        return;
    // Only the panel's own folders; every other setting keeps its value.
    m_settings.resetFolders(ConfigEnvironment::current());
    FolderWidget->SetProjectPath(Config().proj);
    FolderWidget->SetContentsPath(Config().Path);
    FolderWidget->SetNotePath(Config().savenote);
    qDebug() << "call Note_MainDialog::OptFolder_Init() | Success";
}
