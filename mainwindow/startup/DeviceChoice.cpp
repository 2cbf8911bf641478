/*
 * Matches the saved device name against the attached list and falls back to the first entry; the
 * microphone choice tests for "NONE" first, then reuses the camera rule.
 */
#include "mainwindow/startup/DeviceChoice.h"

namespace DeviceChoice
{

QString chooseCamera(const QStringList& cameras, const QString& saved)
{
    if (cameras.contains(saved))
        return saved;
    return cameras.isEmpty() ? QString() : cameras.first();
}

QString chooseMicrophone(const QStringList& microphones, const QString& saved, const QString& savedAtRead)
{
    if (savedAtRead == QLatin1String("NONE"))
        return QStringLiteral("NONE");
    return chooseCamera(microphones, saved);
}

} // namespace DeviceChoice
