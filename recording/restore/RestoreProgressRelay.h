#pragma once

// Carries the restore task's progress to the window; the task never holds the window.

#include <QObject>
#include <QString>

class RestoreProgressRelay : public QObject
{
    Q_OBJECT
signals:
    void status(QString text, int value, int total);
};
