#pragma once

#include "core/records/CamDeviceInfo.h"

#include <QColor>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <memory>

#include "camera/audio/LevelMeter.h"

namespace devices
{
class DeviceMonitor;
class AudioEndpointMonitor;
} // namespace devices

// The cameras and microphones as the window's parts share them.
struct DevicesState {
    QStringList device_cam;
    QStringList device_mic;
    QString m_stereo_mix_device;            // the PC sound source
    QHash<QString, QString> m_device_nodes; // what opens a device, by its listed name
    QVector<CamDeviceInfo> DevAS;           // per camera whose capability log exists, in camera order
    QMap<QString, CamDeviceInfo> m_cam_map; // the same, by camera name
    QString m_strCamDevice;                 // the selected camera and microphone
    QString m_strMicDevice;
    int m_nGpuOption = 0; // 1: the engine can encode in hardware
    int m_nMicLevel = 0;  // last level shown, per cent
    QColor m_previewEdgeColor = QColor(0x70, 0x70, 0x70);
    bool is_rec_screen_preview_started = false;
    // A camera is listed.
    bool cameraAvailable() const { return !device_cam.isEmpty(); }
};

// Owns the device lists, the chosen camera and microphone, the camera
// capabilities, the re-check after hot-plug notices and the level meter;
// the state changes only through the methods below.
class DevicesController : public QObject
{
    Q_OBJECT

public:
    explicit DevicesController(QObject* parent = nullptr);
    ~DevicesController() override;

    const DevicesState& state() const { return m_state; }
    // What opens a listed device: its /dev/video node or sound-server source.
    QString deviceNode(const QString& name) const { return m_state.m_device_nodes.value(name); }
    // The capabilities of the camera at `index` in the list, if its log was read.
    const CamDeviceInfo* capabilitiesAt(int index) const;

    void setLists(const QStringList& cameras, const QStringList& microphones, const QString& pcSound,
                  const QHash<QString, QString>& nodes);
    void setCapabilities(const QVector<CamDeviceInfo>& inOrder, const QMap<QString, CamDeviceInfo>& byName);
    void chooseCamera(const QString& name);
    void chooseMicrophone(const QString& name);
    void setGpuOption(int option);
    void setPreviewEdgeColor(const QColor& color);
    void setRecScreenPreviewStarted(bool started);

    // A burst of hot-plug notices folds into one re-check, due once the
    // delay has run out; a running delay is left alone.
    void startRecheck();
    void stopRecheck();
    bool recheckRunning() const { return m_recheck.isActive(); }
    int recheckInterval() const { return m_recheck.interval(); }
    int recheckCount() const { return m_recheckCount; }
    void setRecheckCount(int steps) { m_recheckCount = steps; }

    // The kernel's and the sound server's device notices; false where they
    // cannot be followed.
    bool watchDevices();
    bool watchSoundServer();
    void stopWatching();
    bool watchingDevices() const;

    // The level of `microphone` (empty: the default input), measured off the
    // window's thread; the stop leaves the last level shown.
    void startLevel(const QString& microphone);
    void stopLevel();
    bool levelRunning() const { return m_meter.running(); }
    void setLevel(int percent);
    // What asks the sound server for an input (a stand-in in tests).
    void setInputFinder(LevelMeter::Finder finder) { m_meter.setFinder(std::move(finder)); }

signals:
    void listsChanged();
    void capabilitiesChanged();
    void cameraChosen(const QString& name);
    void microphoneChosen(const QString& name);
    void gpuOptionChanged(int option);
    void micLevelChanged(int percent);
    void previewEdgeColorChanged(const QColor& color);
    void recScreenPreviewStartedChanged(bool started);
    void recheckDue();
    // A device came or went: the notice's words.
    void deviceNoticed(const QString& what);

private:
    void onRecheckStep();

    DevicesState m_state;
    QTimer m_recheck;
    int m_recheckCount = 0;
    std::unique_ptr<devices::DeviceMonitor> m_pDeviceMonitor;
    std::unique_ptr<devices::AudioEndpointMonitor> m_pNotifyClient;
    LevelMeter m_meter;
};
