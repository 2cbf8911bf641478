#pragma once

// Carries a project task's progress to the window's signals. The task holds
// only this and its job, never the window: a window that goes first takes
// its connections along, and the task runs on unharmed.

#include "storage/Archiver.h"

#include <QObject>
#include <QString>

class ProjectTaskProgress : public QObject
{
    Q_OBJECT
public:
    // The archiver's progress, told on the task's thread as it comes.
    void follow(Archiver& archiver)
    {
        connect(&archiver, &Archiver::progress, this, &ProjectTaskProgress::value, Qt::DirectConnection);
    }

signals:
    void status(QString text, int value, int total);
    void text(QString text);
    void value(int value);
};
