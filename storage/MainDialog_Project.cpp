// Saving and opening projects and starting a new lecture: the window's slots
// hand over to its project roads (ProjectFlow).

#include "mainwindow/Note_MainDialog.h"

#include "storage/ProjectFlow.h"

int Note_MainDialog::GetTotalObjectCount()
{
    return ProjectRoads().objectCount();
}

void Note_MainDialog::SaveCurrentPageImage(bool redraw)
{
    ProjectRoads().storeCurrentPage(redraw);
}

void Note_MainDialog::Optsaveproj()
{
    m_board.markChanged();
}

void Note_MainDialog::OptFileName(QString name)
{
    if (!name.isEmpty())
        m_store.nameNextRecording(name);
}

void Note_MainDialog::OptSaveAsFile()
{
    ProjectRoads().saveAs();
}

void Note_MainDialog::OptSaveFile(bool bSaveAs)
{
    ProjectRoads().save(bSaveAs);
}

void Note_MainDialog::SaveProjectFile()
{
    ProjectRoads().runSaveHere();
}

void Note_MainDialog::ThreadSaveFileFinished()
{
    ProjectRoads().saveFinished();
}

void Note_MainDialog::OptOpenFile()
{
    ProjectRoads().open();
}

void Note_MainDialog::OpenQDSFile(QString filename)
{
    ProjectRoads().openForwarded(filename);
}

void Note_MainDialog::OpenFileInThread(QString path)
{
    ProjectRoads().openInBackground(path);
}

void Note_MainDialog::LoadProject()
{
    ProjectRoads().runLoadHere();
}

void Note_MainDialog::ThreadLoadFileFinished()
{
    ProjectRoads().loadFinished();
}

void Note_MainDialog::OptNewLecture()
{
    ProjectRoads().newLecture();
}
