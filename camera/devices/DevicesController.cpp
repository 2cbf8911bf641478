#include "camera/devices/DevicesController.h"

#include "core/state/SetAndTell.h"

#include "camera/devices/DeviceRefresh.h"
#include "platform/devices/AudioEndpointMonitor.h"
#include "platform/devices/DeviceMonitor.h"

DevicesController::DevicesController(QObject* parent) : QObject(parent)
{
    m_recheck.setInterval(DeviceRefresh::kStepMs);
    connect(&m_recheck, &QTimer::timeout, this, &DevicesController::onRecheckStep);
    connect(&m_meter, &LevelMeter::level, this, &DevicesController::setLevel);
}

DevicesController::~DevicesController()
{
    stopWatching();
}

const CamDeviceInfo* DevicesController::capabilitiesAt(int index) const
{
    return index >= 0 && index < m_state.DevAS.size() ? &m_state.DevAS[index] : nullptr;
}

void DevicesController::setLists(const QStringList& cameras, const QStringList& microphones,
                                 const QString& pcSound, const QHash<QString, QString>& nodes)
{
    if (cameras == m_state.device_cam && microphones == m_state.device_mic &&
        pcSound == m_state.m_stereo_mix_device && nodes == m_state.m_device_nodes)
        return;
    m_state.device_cam = cameras;
    m_state.device_mic = microphones;
    m_state.m_stereo_mix_device = pcSound;
    m_state.m_device_nodes = nodes;
    emit listsChanged();
}

void DevicesController::setCapabilities(const QVector<CamDeviceInfo>& inOrder,
                                        const QMap<QString, CamDeviceInfo>& byName)
{
    m_state.DevAS = inOrder;
    m_state.m_cam_map = byName;
    emit capabilitiesChanged();
}

void DevicesController::chooseCamera(const QString& name)
{
    if (setAndTell(m_state.m_strCamDevice, name))
        emit cameraChosen(name);
}

void DevicesController::chooseMicrophone(const QString& name)
{
    if (setAndTell(m_state.m_strMicDevice, name))
        emit microphoneChosen(name);
}

void DevicesController::setGpuOption(int option)
{
    if (setAndTell(m_state.m_nGpuOption, option))
        emit gpuOptionChanged(option);
}

void DevicesController::setPreviewEdgeColor(const QColor& color)
{
    if (setAndTell(m_state.m_previewEdgeColor, color))
        emit previewEdgeColorChanged(color);
}

void DevicesController::setRecScreenPreviewStarted(bool started)
{
    if (setAndTell(m_state.is_rec_screen_preview_started, started))
        emit recScreenPreviewStartedChanged(started);
}

void DevicesController::startRecheck()
{
    if (m_recheck.isActive())
        return;
    m_recheckCount = 0;
    m_recheck.start();
}

void DevicesController::stopRecheck()
{
    m_recheck.stop();
}

void DevicesController::onRecheckStep()
{
    if (!DeviceRefresh::tick(m_recheckCount))
        return;
    m_recheck.stop();
    emit recheckDue();
}

bool DevicesController::watchDevices()
{
    m_pDeviceMonitor = std::make_unique<devices::DeviceMonitor>();
    if (!m_pDeviceMonitor->start())
        return false;
    connect(m_pDeviceMonitor.get(), &devices::DeviceMonitor::deviceChanged, this,
            [this](const QString& subsystem, const QString& action, const QString&) {
                emit deviceNoticed(subsystem + QLatin1Char(' ') + action);
            });
    return true;
}

bool DevicesController::watchSoundServer()
{
    m_pNotifyClient = std::make_unique<devices::AudioEndpointMonitor>();
    connect(
        m_pNotifyClient.get(), &devices::AudioEndpointMonitor::endpointChanged, this,
        [this](const QString& what, int) { emit deviceNoticed(QStringLiteral("audio endpoint ") + what); });
    return m_pNotifyClient->start();
}

void DevicesController::stopWatching()
{
    m_recheck.stop();
    m_pDeviceMonitor.reset();
    if (m_pNotifyClient) {
        m_pNotifyClient->stop();
        m_pNotifyClient.reset();
    }
}

bool DevicesController::watchingDevices() const
{
    return m_pDeviceMonitor && m_pDeviceMonitor->isRunning();
}

void DevicesController::startLevel(const QString& microphone)
{
    m_meter.start(microphone, deviceNode(microphone));
}

void DevicesController::stopLevel()
{
    m_meter.stop();
}

void DevicesController::setLevel(int percent)
{
    m_state.m_nMicLevel = percent;
    emit micLevelChanged(percent);
}
