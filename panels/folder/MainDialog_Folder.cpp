// The folder panel's slots: the chosen folders go into the settings record
// at once; the file is written later.

#include "mainwindow/Note_MainDialog.h"

#include "panels/config/ConfigPanels.h"

#include <QDebug>

void Note_MainDialog::OptFolderWidget()
{
    SettingPanels().openFolders();
}

void Note_MainDialog::OptFolderWidget_Hide()
{
    SettingPanels().hideFolders();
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
    SettingPanels().resetFolders();
}
