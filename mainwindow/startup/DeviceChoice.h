#pragma once

#include <QString>
#include <QStringList>

// Which camera and microphone the recording panels start with.
namespace DeviceChoice
{

// The saved camera when it is still attached, else the first one, else none.
QString chooseCamera(const QStringList& cameras, const QString& saved);

// "NONE" stays "NONE" (the user switched the microphone off); otherwise as for
// the camera. `savedAtRead` is the setting as the file held it.
QString chooseMicrophone(const QStringList& microphones, const QString& saved, const QString& savedAtRead);

} // namespace DeviceChoice
