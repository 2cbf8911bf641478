#include "camera/devices/DeviceRefresh.h"

namespace DeviceRefresh
{

bool tick(int& counter)
{
    counter += kStepMs;
    if (counter < kDelayMs)
        return false;
    counter = 0;
    return true;
}

bool listsChanged(const QStringList& oldCams, const QStringList& oldMics, const QStringList& newCams,
                  const QStringList& newMics)
{
    return oldCams != newCams || oldMics != newMics;
}

QString chooseCamera(const QStringList& cams, const QString& configured, const QString& current)
{
    if (cams.contains(configured))
        return configured;
    if (current.isEmpty() && !cams.isEmpty())
        return cams.first();
    return current;
}

bool isNoMicrophone(const QString& name, const QString& noneText)
{
    return name.isEmpty() || name == QLatin1String("NONE") || (!noneText.isEmpty() && name == noneText);
}

QString chooseMicrophone(const QStringList& mics, const QString& configured, const QString& noneText)
{
    if (isNoMicrophone(configured, noneText))
        return QStringLiteral("NONE");
    if (mics.contains(configured))
        return configured;
    return mics.isEmpty() ? QString() : mics.first();
}

} // namespace DeviceRefresh
