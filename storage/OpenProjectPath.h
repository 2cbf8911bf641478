#pragma once

#include "platform/crash/CrashHandler.h"

#include <QFile>
#include <QString>

// The path of the open project file, empty for a board never saved. A
// crashed run cannot write its settings, so the crash marker carries the
// project to the next start instead: every change of the path is handed to
// the crash handler at once. Reads go through the plain QString.
class OpenProjectPath
{
public:
    OpenProjectPath& operator=(const QString& path)
    {
        m_path = path;
        crash::setRecoveryNote(QFile::encodeName(path));
        return *this;
    }
    void clear() { *this = QString(); }

    bool isEmpty() const { return m_path.isEmpty(); }
    const QString& path() const { return m_path; }
    operator const QString&() const { return m_path; }

private:
    QString m_path;
};
