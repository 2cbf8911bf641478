#pragma once

// The rules of a device refresh after a hot-plug notice: when the lists need
// probing again, which camera and microphone stay selected, and the delay
// that folds a burst of notices into one refresh.

#include <QString>
#include <QStringList>

namespace DeviceRefresh
{

// The refresh runs this many milliseconds after the first notice of a burst,
// counted in timer steps of kStepMs.
constexpr int kDelayMs = 500;
constexpr int kStepMs = 100;

// Property of the main window holding the user's camera-preview preference
// while no camera is attached and the preview is off.
constexpr const char* kPreviewPreference = "vistrel_preview_preference";

// One step of the delay counter; true (and the counter back at 0) when the
// delay has run out.
bool tick(int& counter);

// A different set or order of cameras or microphones: a camera swapped for
// another keeps the counts equal and still counts as a change.
bool listsChanged(const QStringList& oldCams, const QStringList& oldMics, const QStringList& newCams,
                  const QStringList& newMics);

// The configured camera while it is listed; else the current one stays, and
// an empty choice takes the first camera.
QString chooseCamera(const QStringList& cams, const QString& configured, const QString& current);

// A microphone name that means none: empty, "NONE" or the list's own "none"
// entry (`noneText`).
bool isNoMicrophone(const QString& name, const QString& noneText);

// The configured microphone while it is listed, else the first one, else
// none (empty); a configured "none" stays "NONE".
QString chooseMicrophone(const QStringList& mics, const QString& configured, const QString& noneText);

} // namespace DeviceRefresh
